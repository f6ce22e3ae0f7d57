/*
 * optimize_lp.cpp - the linear solve path of the optimize entry: hands the
 * model's LP to the primal simplex driver or to the dual simplex (with a
 * primal clean-up), installs the result in the model's solution record, and
 * re-solves with the primal simplex when the dual leaves "INFEASIBLE OR
 * UNBOUNDED" and the caller asked for a settled status.
 */
#include "base/model.h"
#include "base/optimize.h"
#include "simplex/simplex_model.h"

int pxi_lp_simplex_solve(PXmodel *m, int method) {
  if (!m) return 2010;
  if (m->n_vars <= 0 || !m->col_beg) return 2031;
  return spx_lp_driver(m, method);
}

int pxi_lp_solve_path(PXmodel *m, int method) {
  if (!m) return 2010;
  int rc = pxi_lp_simplex_solve(m, method);
  // an undecided status is settled by the primal simplex when asked to
  if (rc == 0 && m->sol && m->sol->model_status == PX_STATUS_INFORUNB && m->lp_param &&
      m->lp_param->solver_iusol && method != PX_METHOD_PSIMPLEX) {
    pxi_log_model(m, "\nEnforcing reoptimization ...");
    rc = pxi_lp_simplex_solve(m, PX_METHOD_PSIMPLEX);
  }
  return rc;
}
