/*
 * progress.cpp - the solver progress record (PROGRESSREC) and what moves it:
 * its reset, the hand-over to the host, the library's general progress
 * callback with the interrupt answer, the interrupt state, and the solution
 * status read from the library after a solve.
 *
 * Record items used here: integers 0 solution status, 3 iterations, 4 steps,
 * 5 the host's stop flag (1 = stop), 10 phase code, 11 active; doubles 0
 * infeasibility, 1 objective, 2 objective bound, 3 best objective.
 */
#include <cstring>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve.h"
#include "tvqtype.h"

namespace {
constexpr double kUndefined = 1e307;  // objective value while none is known
}

void CLRWATSUP(TVQTYPE *t) {
  for (int i = 0; i < 16; ++i) {
    t->progInt[i] = 0;
    t->progDbl[i] = 0.0;
  }
  t->progInt[1] = -1;
  t->progInt[2] = -1;
  for (int i = 0; i < 4; ++i) t->progDbl[i] = -t->inf;
  for (int i = 0; i < 3; ++i) t->solveBounds[i] = -t->inf;
}

void CLRINTERRUPT(TVQTYPE *t) {
  int32_t zero = 0;
  SETFEINTFLAG(&zero);
  t->progInt[0] = 0;
  t->progInt[5] = 0;
  t->solve.stopRequest = 0;
  t->interruptFlag = 0;
}

void WATSUPSLV(TVQTYPE *t) { NWATSUPC(&t->hostContext, t->progInt, t->progDbl); }

void POSTSOLVESTATUS(TVQTYPE *t) {
  const TvqSolve &s = t->solve;
  t->progInt[0] = t->solStatus;
  t->progInt[3] = s.iterations;
  t->progInt[4] = s.steps;
  t->progInt[10] = 3;  // forces the host to show the final state
  t->progInt[11] = 0;
  t->progDbl[0] = s.infeas;
  t->progDbl[1] = t->solutionHeld ? s.objValue : kUndefined;
  t->progDbl[2] = s.objBound;
  t->progDbl[3] = t->solutionHeld ? s.objValue : -t->inf;
  WATSUPSLV(t);
}

// Called by the library while it solves. Copies the run's progress into the
// record, hands it to the host and answers whether the library should stop:
// -1 while the stop-request flag or a recorded stop reason is set, or when
// the host asks for an interrupt (which is then recorded as reason 1).
extern "C" int SOLVECB(void *model, int location, void *userData) {
  auto *t = static_cast<TVQTYPE *>(userData);
  if (t == nullptr) return 0;
  (void)model;
  int32_t loc = location;
  int32_t q = PX_IINFO_CUR_ITER, iter = 0;
  if (pxw_get_callback_info(t, &loc, &q, &iter) == 0 && iter > t->progInt[3]) t->progInt[3] = iter;
  double v = 0.0;
  q = PX_DINFO_CUR_OBJ;
  if (pxw_get_callback_info(t, &loc, &q, &v) == 0) t->progDbl[1] = v;
  q = PX_DINFO_CUR_BEST_BOUND;
  if (pxw_get_callback_info(t, &loc, &q, &v) == 0) t->progDbl[2] = v;
  t->progInt[11] = 1;
  WATSUPSLV(t);
  int answer = 0;
  if (t->solve.stopRequest != 0 || t->interruptFlag > 0) {
    answer = -1;
  } else if (t->progInt[5] != 0) {
    answer = -1;
  } else {
    int32_t request = 0;
    USERINTERRUPT(&t->hostContext, &request);
    if (request > 0) answer = -1;
  }
  if (answer != 0) {
    const bool first = t->solve.stopRequest == 0;
    if (t->interruptFlag <= 0) t->interruptFlag = 1;
    t->solve.stopRequest = 1;
    // The API build has no status window: the stop shows as an output line.
    if (first && core_api_build()) core_say(t, t->curOut, " Interrupting in callback ...");
  }
  return answer;
}

int32_t GETSOLSTAT(int32_t *, TVQTYPE *t) {
  int32_t status = PX_STATUS_UNKNOWN;
  int32_t rc = t->solve.isInteger ? pxw_get_mip_solution_status(t, &status) : pxw_get_solution_status(t, &status);
  if (rc != 0) status = PX_STATUS_UNKNOWN;
  t->solve.pxStatus = status;
  t->solStatus = status;
  t->progInt[0] = status;
  return rc;
}

int32_t HAVEMODEL(int32_t *wh, TVQTYPE *t, int32_t *report) {
  (void)wh;
  if (t->modelLines >= 1) return 0;
  if (*report != 0) core_msg(t, 5);
  return -1;
}

// The callback the generator installs while it loads a model: lets the host
// process its messages and asks the library to stop once a stop is recorded.
extern "C" int GENCALLBACK(void *, int, void *userData) {
  auto *t = static_cast<TVQTYPE *>(userData);
  WINDOZ();
  return (t != nullptr && t->interruptFlag > 0) ? 1 : 0;
}

// Rows, columns and integer columns that the library model holds beyond the
// counts recorded when the generated model was loaded (the components a
// linearization added); all 0 for a stochastic model or when none is loaded.
void MODELCOUNTS(int32_t *, TVQTYPE *t, int32_t *cons, int32_t *vars, int32_t *ints) {
  *cons = *vars = *ints = 0;
  if (t->pxModel == 0 || t->stochFlag >= 0) return;
  int32_t nv = 0, nc = 0, x[8] = {0};
  if (pxw_get_dimensions(t, &nv, &nc, &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7]) != 0) return;
  int32_t nint = 0;
  if (nv > 0) {
    std::vector<char> types((size_t)nv + 1, 'C');
    if (pxw_get_var_type(t, types.data()) == 0)
      for (int32_t j = 0; j < nv; ++j) nint += types[j] == 'I' || types[j] == 'B';
  }
  const int32_t c = nc - (t->nCons - 1), v = nv - t->nVars, i = nint - t->nIntVars;
  *cons = c > 0 ? c : 0;
  *vars = v > 0 ? v : 0;
  *ints = i > 0 ? i : 0;
}
