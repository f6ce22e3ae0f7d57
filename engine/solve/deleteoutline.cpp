// DELETEOUTLINE: frees the model outline.
#include "neighbours.h"
#include "tvqtype.h"

void DELETEOUTLINE(int32_t *, TVQTYPE *) {}
