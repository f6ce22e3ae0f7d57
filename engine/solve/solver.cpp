// SOLVER: the solve driver's entry. Until the solve subsystem is built it does no work and answers false.
#include "neighbours.h"
#include "tvqtype.h"

int32_t SOLVER(int32_t *, TVQTYPE *, int32_t *, int32_t *, int32_t *, int32_t *, int32_t *, const char *,
               int32_t, int32_t *) {
  return 0;
}
