/*
 * stoppoll.cpp - the stop poll of the engine's long loops. One stop-reason
 * word (1 user interrupt, 2 run-time limit, 3 iteration limit, 4 the second
 * kind of user interrupt) holds the first reason found; a later reason never
 * replaces it, so once set a poll costs one comparison and asks nobody.
 */
#include "hostcb.h"
#include "model/gen.h"
#include "tvqtype.h"

bool TIMEUP(TVQTYPE *t);

int32_t CHKINTR(TVQTYPE *t) {
  if (t->interruptFlag > 0) return t->interruptFlag;
  int32_t request = 0;
  USERINTERRUPT(&t->hostContext, &request);
  if (request > 0) {
    t->interruptFlag = request;
    return request;
  }
  if (TIMEUP(t)) {
    t->interruptFlag = 2;
    return 2;
  }
  return t->interruptFlag;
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
