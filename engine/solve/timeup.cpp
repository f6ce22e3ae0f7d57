// TIMEUP: true once the whole seconds of the run time reach the working time
// limit (TIMLIM, whole seconds; 0 or less means no limit). The run time is
// the engine clock that the solve driver starts; before any solve has
// started it, the time since the engine started stands in.
#include "neighbours.h"
#include "solve.h"
#include "tvqtype.h"

namespace {
constexpr int32_t kTimLim = 10;  // SET parameter number of TIMLIM

double since_engine_start(const TVQTYPE *t) {
  double now = 0;
  CLOCKSECS(&now);
  int32_t day = 0;
  DAYNUMBER(&day);
  return now - t->startSecs + 86400.0 * (day - t->startDay);
}
}  // namespace

bool TIMEUP(TVQTYPE *t) {
  int32_t limit = t->wsInt[kTimLim];
  if (limit <= 0) return false;
  double run = t->clkStart > 0.0 ? CLOCKGETRUNTIME(t) : since_engine_start(t);
  return static_cast<int64_t>(run) >= limit;
}
