// TSTOPT: whether the held solution is optimal or feasible for the current
// model text. Until the solve driver keeps solutions, none is held.
#include "neighbours.h"
#include "tvqtype.h"

void TSTOPT(int32_t *, TVQTYPE *, int32_t *result) { *result = 0; }
