// RLSGENBLKS: releases the generator's own blocks.
#include "neighbours.h"
#include "tvqtype.h"

void RLSGENBLKS(int32_t *, TVQTYPE *) {}
