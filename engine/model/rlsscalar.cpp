// RLSSCALAR: releases the scalar model's arrays.
#include "neighbours.h"
#include "tvqtype.h"

void RLSSCALAR(int32_t *, TVQTYPE *) {}
