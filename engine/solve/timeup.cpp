// TIMEUP: true once the whole seconds of the run time reach the working time
// limit (TIMLIM, whole seconds; 0 or less means no limit).
#include "neighbours.h"
#include "tvqtype.h"

namespace {
constexpr int32_t kTimLim = 10;  // SET parameter number of TIMLIM
}

bool TIMEUP(TVQTYPE *t) {
  int32_t limit = t->wsInt[kTimLim];
  if (limit <= 0) return false;
  double now = 0;
  CLOCKSECS(&now);
  int32_t day = 0;
  DAYNUMBER(&day);
  double run = now - t->startSecs + 86400.0 * (day - t->startDay);
  return static_cast<int64_t>(run) >= limit;
}
