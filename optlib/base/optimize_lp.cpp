/*
 * optimize_lp.cpp - the linear solve path of the optimize entry: hands the
 * model's LP to the primal simplex driver or to the dual simplex (with a
 * primal clean-up), installs the result in the model's solution record, and
 * re-solves with the primal simplex when the dual leaves "INFEASIBLE OR
 * UNBOUNDED" and the caller asked for a settled status.
 */
#include <algorithm>
#include <vector>

#include "base/model.h"
#include "base/optimize.h"
#include "simplex/dual.h"
#include "simplex/simplex.h"
#include "simplex/simplex_model.h"

namespace {

// The model's LP parameter block as the simplex reads it.
pxi::spx_lp_params params_of(const PXmodel *m) {
  pxi::spx_lp_params p;
  const pxi_lp_param *b = m->lp_param;
  if (b) {
    p.itrlmt = b->lp_itrlmt;
    p.oprfree = b->lp_oprfree;
    p.palloc = b->lp_palloc;
    p.refacfrq = b->splex_refacfrq;
    p.scale = b->lp_scale;
    p.ppricing = b->splex_ppricing;
    p.dpricing = b->splex_dpricing;
    p.lp_infinity = b->lp_infinity > 0 ? b->lp_infinity : 1e30;
    p.bndinf = b->lp_bndinf;
    p.feastol = b->solver_feastol > 0 ? b->solver_feastol : 1e-7;
    p.opttol = b->solver_opttol > 0 ? b->solver_opttol : 1e-7;
    p.piv_zerotol = b->lp_piv_zerotol > 0 ? b->lp_piv_zerotol : 1e-8;
    p.ratrange = b->lp_ratrange;
    p.bigm = b->lp_bigm;
    p.prtfg = b->lp_prtfg;
    p.printlevel = b->lp_printlevel;
    p.callbackfreq = b->callbackfreq;
    p.lu_num_candits = b->lu_num_candits;
    p.lu_max_updates = b->lu_max_updates;
    p.lu_update_type = b->lu_update_type;
    p.lu_eps_nonz = b->lu_eps_nonz;
    p.lu_eps_diag = b->lu_eps_diag;
    p.lu_eps_pivrel = b->lu_eps_pivrel > 0 ? b->lu_eps_pivrel : 0.5;
    p.lu_ini_rcond = b->lu_ini_rcond;
    p.lu_core = b->lu_core;
  }
  if (m->model_defaults) p.timlmt = m->model_defaults->solver_timlmt;
  return p;
}

struct lp_hooks {
  PXmodel *m;
  int location;
};

void lp_log(void *data, const char *text) {
  PXmodel *m = static_cast<lp_hooks *>(data)->m;
  if (m->log_fn) m->log_fn(m, const_cast<char *>(text), m->log_data);
}

int lp_poll(void *data) {
  auto *h = static_cast<lp_hooks *>(data);
  return pxi_progress_callback(h->m, h->location);
}

// The dual simplex on the model's LP; the result goes into the solution
// record like the primal driver's.
int dual_solve(PXmodel *m) {
  const int mr = m->n_cons, n = m->n_vars;
  std::vector<char> types(mr, 'L');
  for (int i = 0; i < mr; ++i) types[i] = m->con_type ? m->con_type[i] : 'L';
  pxi::spx_lp_data d;
  d.m = mr;
  d.n = n;
  d.osense = m->obj_sense == -1 ? -1 : 1;
  d.objconst = m->obj_const;
  d.cost = m->cost;
  d.colbeg = m->col_beg;
  d.collen = m->col_len;
  d.rowind = m->row_idx;
  d.val = m->a_coef;
  d.rhs = m->rhs;
  d.rowtype = types.data();
  d.range = m->con_range;
  d.lb = m->lb;
  d.ub = m->ub;
  pxi::spx_lp_params par = params_of(m);
  lp_hooks h{m, PXI_CBLOC_DSIMPLEX};
  pxi::spx_solve_hooks hooks;
  hooks.log = lp_log;
  hooks.logdata = &h;
  hooks.poll = lp_poll;
  hooks.polldata = &h;
  pxi::spx_lp_result res;
  int rc = pxi::spx_solve_lp_dual(&par, &d, &hooks, &res);
  if (rc == 0) {
    rc = spx_install_result(m, &res);
    if (m->sol) m->sol->solve_method = PX_METHOD_DSIMPLEX + 1;
  } else if (m->sol) {
    m->sol->model_status = PX_STATUS_LOADED;
  }
  return rc;
}

}  // namespace

int pxi_lp_simplex_solve(PXmodel *m, int method) {
  if (!m) return 2010;
  if (m->n_vars <= 0 || !m->col_beg) return 2031;
  if (method == PX_METHOD_PSIMPLEX) return spx_lp_driver(m, PX_METHOD_PSIMPLEX);
  return dual_solve(m);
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
