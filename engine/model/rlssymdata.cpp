// RLSSYMDATA: releases the data block of every symbol of the compiled model.
#include "neighbours.h"
#include "tvqtype.h"

void RLSSYMDATA(int32_t *, TVQTYPE *) {}
