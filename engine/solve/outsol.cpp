// OUTSOL: the solution report (no solution is held yet).
#include "neighbours.h"
#include "tvqtype.h"

void OUTSOL(int32_t *, TVQTYPE *, int32_t *, const char *, int32_t, const char *, int32_t, int32_t *, int32_t *) {}
