/*
 * genutil.cpp - trace lines, messages, stop polls and the display-zero rule
 * of the model generator's files.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core.h"
#include "errmsh.h"
#include "gen_int.h"
#include "hostcb.h"
#include "model/gen.h"

namespace tavr::gen {

void trace(TVQTYPE *t, int32_t level, const std::string &line) {
  if (t->traceLevel < level) return;
  core_say(t, t->curOut, line.c_str());
  PRINTB();
}

std::string tr(const char *text, std::initializer_list<long long> values) {
  std::string s = text;
  for (long long v : values) s += " " + std::to_string(v);
  return s;
}

std::string fld(long long n, int width) {
  std::string s = std::to_string(n);
  if ((int)s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

void message(int32_t *wh, TVQTYPE *t, int32_t n) {
  int32_t number = n;
  ERRMSH(wh, t, &number);
}

void lib_error(int32_t *wh, TVQTYPE *t, int32_t code, const char *routine) {
  t->pxLastError = code;
  t->msg.iarg[0] = code;
  if (routine != nullptr) {
    core_setfield(t->msg.text1, 800, routine);
    core_setfield(t->msg.routineName, 800, routine);
    core_setfield(t->gm.failRoutine, 800, routine);
  }
  message(wh, t, 191);
}

bool stop_reported(int32_t *wh, TVQTYPE *t) {
  int32_t r = CHKINTR(t);
  if (r <= 0) return false;
  message(wh, t, r == 2 ? 90 : r == 3 ? 109 : 73);
  return true;
}

double cleanzero(TVQTYPE *t, double v) { return std::fabs(v) > t->wsDbl[kCUTOFF] ? v : 0.0; }

}  // namespace tavr::gen
