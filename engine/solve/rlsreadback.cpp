// RLSREADBACK: releases the model read back from the library.
#include "neighbours.h"
#include "tvqtype.h"

void RLSREADBACK(int32_t *, TVQTYPE *) {}
