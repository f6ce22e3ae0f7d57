// RLSCBUFS: frees the generated model's heap buffers.
#include "neighbours.h"
#include "tvqtype.h"

void RLSCBUFS(int32_t *, TVQTYPE *) {}
