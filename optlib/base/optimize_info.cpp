/*
 * optimize_info.cpp - the one-call summary of a model's continuous solution
 * record: method, time, iteration counts, statuses, objectives and
 * infeasibilities, each through an optional out-argument.
 */
#include <algorithm>
#include <cmath>

#include "base/model.h"

namespace {

template <class T>
void put(T *out, T value) {
  if (out) *out = value;
}

int trunc_count(double v) {
  if (!(v > 0)) return 0;
  return static_cast<int>(std::min(v, 2147483647.0));
}

}  // namespace

int PXgetSolutionInfo(pPXmodel pModel, int *pnMethod, int *pnElapsed, int *pnSimIter,
                      int *pnBarIter, int *pnNlpIter, int *pnPrimalStatus, int *pnDualStatus,
                      int *pnBasicStatus, double *pdPobj, double *pdDobj, double *pdPinf,
                      double *pdDinf) {
  if (!pModel) return 2010;
  const sol_t *s = pModel->sol;
  if (!s) return 2009;
  const int elapsed = static_cast<int>(static_cast<long long>(s->elapsed_time) & 0xffffffffLL);
  const int ps = s->primal_status;
  if (ps == PX_STATUS_UNLOADED || ps == PX_STATUS_LOADED ||
      (ps == PX_STATUS_UNKNOWN && s->solve_method == 0)) {
    // presolve may settle a status without a solver run (method code -1)
    if (s->solve_method != -1) return 2009;
    put(pnMethod, -1);
    put(pnElapsed, elapsed);
    put(pnSimIter, 0);
    put(pnBarIter, 0);
    put(pnNlpIter, 0);
    put(pnPrimalStatus, static_cast<int>(PX_STATUS_UNLOADED));
    put(pnDualStatus, static_cast<int>(PX_STATUS_UNLOADED));
    put(pnBasicStatus, static_cast<int>(PX_STATUS_UNLOADED));
    put(pdPobj, 0.0);
    put(pdDobj, 0.0);
    put(pdPinf, 0.0);
    put(pdDinf, 0.0);
    return 0;
  }
  put(pnMethod, std::max(-1, s->solve_method - 1));
  put(pnElapsed, elapsed);
  put(pnSimIter, trunc_count(s->sim_iter));
  put(pnBarIter, trunc_count(s->bar_iter));
  put(pnNlpIter, trunc_count(s->nlp_iter));
  put(pnPrimalStatus, s->primal_status);
  put(pnDualStatus, s->dual_status);
  put(pnBasicStatus, s->basic_status);
  put(pdPobj, s->pobj);
  put(pdDobj, s->dobj);
  put(pdPinf, s->pinfeas);
  put(pdDinf, s->dinfeas);
  return 0;
}
