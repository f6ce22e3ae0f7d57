/*
 * stoppoll.cpp - the stop poll of the engine's long loops. One stop-reason
 * word (1 user interrupt, 2 run-time limit, 3 iteration limit, 4 the second
 * kind of user interrupt) holds the first reason found; a later reason never
 * replaces it, so once set a poll costs one comparison and asks nobody.
 */
#include <omp.h>

#include "hostcb.h"
#include "model/gen.h"
#include "tvqtype.h"

bool TIMEUP(TVQTYPE *t);

// The host is asked only on the engine's own thread: a poll from a worker
// thread of a parallel region sees the recorded reason and the time limit.
int32_t CHKINTR(TVQTYPE *t) {
  int32_t recorded = __atomic_load_n(&t->interruptFlag, __ATOMIC_RELAXED);
  if (recorded > 0) return recorded;
  if (omp_get_thread_num() == 0) {
    int32_t request = 0;
    USERINTERRUPT(&t->hostContext, &request);
    if (request > 0) {
      __atomic_store_n(&t->interruptFlag, request, __ATOMIC_RELAXED);
      return request;
    }
  }
  if (TIMEUP(t)) {
    __atomic_store_n(&t->interruptFlag, 2, __ATOMIC_RELAXED);
    return 2;
  }
  return __atomic_load_n(&t->interruptFlag, __ATOMIC_RELAXED);
}

int32_t NOTESTOP(TVQTYPE *t, int32_t *code) {
  if (t->interruptFlag > 0) return t->interruptFlag;
  switch (*code) {
    case 2016: t->interruptFlag = 3; break;
    case 2017: t->interruptFlag = 2; break;
    case 2023: USERINTERRUPT(&t->hostContext, &t->interruptFlag); break;
    default: break;
  }
  return t->interruptFlag;
}
