// TIMEUP: true once the whole seconds of the run time (the engine clock that
// the solve driver starts) reach the working time limit (TIMLIM, whole
// seconds; 0 or less means no limit).
#include "neighbours.h"
#include "solve.h"
#include "tvqtype.h"

namespace {
constexpr int32_t kTimLim = 10;  // SET parameter number of TIMLIM
}

bool TIMEUP(TVQTYPE *t) {
  int32_t limit = t->wsInt[kTimLim];
  if (limit <= 0) return false;
  return static_cast<int64_t>(CLOCKGETRUNTIME(t)) >= limit;
}
