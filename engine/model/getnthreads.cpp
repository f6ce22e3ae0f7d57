// GETNTHREADS: the number of threads for a parallel region.
#include <cstdlib>

#include <omp.h>

#include "neighbours.h"
#include "tvqtype.h"

int32_t GETNTHREADS(TVQTYPE *t) {
  int32_t n = t->wsInt[P_NTHRDS];
  if (n >= 1) return n;
  if (n == 0) return omp_get_max_threads() > 0 ? omp_get_max_threads() : 1;
  const char *s = std::getenv("OMP_NUM_THREADS");
  if (!s) return 1;
  char *e = nullptr;
  long v = std::strtol(s, &e, 10);
  if (e == s || v < 1) return 1;
  return v > 32 ? 32 : (int32_t)v;
}
