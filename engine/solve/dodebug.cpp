// DODEBUG: the model debugger; not available until the query subsystem is built.
#include "neighbours.h"
#include "tvqtype.h"

void DODEBUG(int32_t *, TVQTYPE *, int32_t *, int32_t *, int32_t *) {}
