/*
 * lp_install.cpp - the LP driver on a library model: reads the model's
 * loaded LP and its LP parameter block, solves it with the primal or the dual
 * simplex under the model's log function, progress callback and time limit,
 * and installs the
 * result (status, objective, values, slacks, duals, reduced costs, basis) in
 * the model's LP solution record.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/alloc.h"
#include "base/model.h"
#include "base/optimize.h"
#include "base/param_services.h"
#include "simplex/dual.h"
#include "simplex/glp.h"
#include "simplex/psimplex.h"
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
    p.dual_phase = b->splex_dual_phase;
    p.feastol = b->solver_feastol > 0 ? b->solver_feastol : 1e-7;
    p.opttol = b->solver_opttol > 0 ? b->solver_opttol : 1e-7;
    p.piv_zerotol = b->lp_piv_zerotol > 0 ? b->lp_piv_zerotol : 1e-8;
    p.ratrange = b->lp_ratrange;
    p.bigm = b->lp_bigm;
    p.prtfg = b->lp_prtfg;
    p.iusol = b->solver_iusol;
    p.usecutoff = b->solver_usecutoffval;
    p.cutoffval = b->solver_cutoffval;
    p.printlevel = b->lp_printlevel;
    p.callbackfreq = b->callbackfreq;
    p.lu_num_candits = b->lu_num_candits;
    p.lu_max_updates = b->lu_max_updates;
    p.lu_update_type = b->lu_update_type;
    p.lu_eps_nonz = b->lu_eps_nonz;
    p.lu_eps_diag = b->lu_eps_diag;
    p.lu_eps_pivrel = b->lu_eps_pivrel > 0 ? b->lu_eps_pivrel : 0.5;
    p.lu_ini_rcond = b->lu_ini_rcond;
    p.lu_spvtol_update = b->lu_spvtol_update;  // sparse-or-dense switches of the LU solves
    p.lu_spvtol_ftran = b->lu_spvtol_ftran;
    p.lu_spvtol_btran = b->lu_spvtol_btran;
    p.lu_core = b->lu_core;
  }
  if (m->model_defaults) p.timlmt = m->model_defaults->solver_timlmt;
  return p;
}

struct model_hooks {
  PXmodel *m;
  int location;
};

void model_log(void *data, const char *text) {
  PXmodel *m = static_cast<model_hooks *>(data)->m;
  if (m->log_fn) m->log_fn(m, const_cast<char *>(text), m->log_data);
}

int model_poll(void *data) {
  auto *h = static_cast<model_hooks *>(data);
  return pxi_progress_callback(h->m, h->location);
}

// Solution status and call result of a final working-LP status.
void map_status(int xstat, int *status, int *result) {
  *result = 0;
  switch (xstat) {
    case pxi::XSTAT_OPT: *status = PX_STATUS_BASIC_OPTIMAL; break;
    case pxi::XSTAT_INF: *status = PX_STATUS_INFEASIBLE; break;
    case pxi::XSTAT_INFORUNB: *status = PX_STATUS_INFORUNB; break;
    case pxi::XSTAT_UNB: *status = PX_STATUS_UNBOUNDED; break;
    case pxi::XSTAT_CUTOFF: *status = 10; break;
    case pxi::XSTAT_ITERLIM: *status = PX_STATUS_LOADED; *result = 2016; break;
    case pxi::XSTAT_TIMELIM: *status = PX_STATUS_LOADED; *result = 2017; break;
    case pxi::XSTAT_CTRLC: *status = PX_STATUS_LOADED; *result = 2023; break;
    case pxi::XSTAT_CONT: *status = PX_STATUS_LOADED; break;
    default: *status = -1; *result = 2015; break;
  }
}

}  // namespace

pxi::spx_lp_params spx_model_lp_params(const PXmodel *m) { return params_of(m); }

int spx_install_result(PXmodel *m, const pxi::spx_lp_result *res) {
  if (!m) return 0;
  int status, result;
  map_status(res->xstat, &status, &result);
  if (status < 0) return result;
  int rc = pxi_alloc_sol(m);
  if (rc) return rc;
  sol_t *s = m->sol;
  const int n = m->n_vars, mr = m->n_cons;
  const bool have_point = res->xstat != pxi::XSTAT_CONT && !res->x.empty();
  if (have_point) {
    for (int j = 0; j < n; ++j) {
      s->primal[j] = res->x[j];
      s->redcost[j] = res->redcost[j];
      int st = res->cbas[j];
      s->var_basis[j] = st >= 0 ? st : st == -4 ? -1 : st;
    }
    for (int i = 0; i < mr; ++i) {
      s->slack[i] = res->slack[i];
      s->dual[i] = res->dual[i];
      int st = res->cbas[n + i];
      s->con_basis[i] = st >= 0 ? st : -1;
    }
  }
  s->pobj = res->obj;
  s->dobj = res->obj;
  s->pinfeas = res->pinf;
  s->dinfeas = res->dinf;
  s->sim_iter = static_cast<int>(std::min(res->iter, 2147483647.0));
  s->solve_method = 1 + 1;  // primal simplex, stored plus 1
  s->model_status = status;
  s->basic_status = status;
  s->primal_status = status;
  s->dual_status = status;
  return result;
}

pxi::spx_lp_data spx_model_lp_data(const PXmodel *m, std::vector<char> &types) {
  const int mr = m->n_cons;
  types.assign(static_cast<size_t>(mr > 0 ? mr : 0), 'L');
  for (int i = 0; i < mr; ++i) types[i] = m->con_type ? m->con_type[i] : 'L';
  pxi::spx_lp_data d;
  d.m = mr;
  d.n = m->n_vars;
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
  return d;
}

int spx_lp_driver(PXmodel *m, int method) {
  if (!m) return 2010;
  m->last_error = 0;
  if (m->n_cons < 0 || m->n_vars <= 0 || !m->col_beg) return 2031;
  const bool dual = method != PX_METHOD_PSIMPLEX;
  const int mr = m->n_cons, n = m->n_vars;
  std::vector<char> types;
  pxi::spx_lp_data d = spx_model_lp_data(m, types);
  // warm start from the stored basis (a loaded one, or the last optimal one)
  // unless the caller asked for a cold start
  const sol_t *sol = m->sol;
  if (sol && sol->var_basis && sol->con_basis && m->lp_param && m->lp_param->solver_restart != 1 &&
      (sol->basic_status == PX_STATUS_BASIC_OPTIMAL || sol->basic_status == PX_STATUS_LOADED) &&
      sol->size_vars >= n && sol->size_rows >= mr) {
    d.start_cstat = sol->var_basis;
    d.start_rstat = sol->con_basis;
  }
  pxi::spx_lp_params par = params_of(m);
  model_hooks mh{m, dual ? PXI_CBLOC_DSIMPLEX : PXI_CBLOC_PSIMPLEX};
  pxi::spx_solve_hooks hooks;
  hooks.log = model_log;
  hooks.logdata = &mh;
  hooks.poll = model_poll;
  hooks.polldata = &mh;
  // callbacks read the running values and change limits through the model
  void *outer_glp = m->glp;
  hooks.live = &m->glp;
  hooks.model = m;
  pxi::spx_lp_result res;
  int rc = dual ? pxi::spx_solve_lp_dual(&par, &d, &hooks, &res)
                : pxi::spx_solve_lp(&par, &d, &hooks, &res);
  m->glp = outer_glp;
  if (rc == 0) {
    rc = spx_install_result(m, &res);
    if (m->sol) m->sol->solve_method = (dual ? PX_METHOD_DSIMPLEX : PX_METHOD_PSIMPLEX) + 1;
  } else if (m->sol) {
    m->sol->model_status = PX_STATUS_LOADED;
  }
  if (m->last_error == 0) m->last_error = rc;
  return rc;
}

int spx_live_info(const void *glp, int item, void *out) {
  const auto *g = static_cast<const pxi::GLP *>(glp);
  if (!g || !out) return 2009;
  const double iter = g->iter + g->iter0;
  switch (item) {
    case 21001: *static_cast<int *>(out) = static_cast<int>(std::min(iter, 2147483647.0)); return 0;
    case 21002: *static_cast<double *>(out) = iter; return 0;
    case 21003:
    case 21004: {
      if (g->xb.size() < static_cast<size_t>(g->m) || g->cbas.size() < static_cast<size_t>(g->n))
        return 2009;
      double obj = 0.0;
      for (int j = 0; j < g->n; ++j) {
        const int s = g->cbas[j];
        obj += g->cost[j] * (s >= 0 ? g->xb[s] : pxi::spx_nbval(g, j));
      }
      *static_cast<double *>(out) = (obj + g->objconst) * g->osense;
      return 0;
    }
    case 21005: *static_cast<double *>(out) = g->npinf > 0 ? g->pinfsum : 0.0; return 0;
    case 21006: *static_cast<double *>(out) = g->dinfsum; return 0;
    default: return 2009;
  }
}

// Settings that a callback changes while the simplex runs take effect at once.
void pxi_glp_apply_param(void *glp, int setting, double value) {
  auto *g = static_cast<pxi::GLP *>(glp);
  if (!g) return;
  switch (setting) {
    case PXI_GLP_ITER_LIMIT: g->ilim = value; break;
    case PXI_GLP_TIME_LIMIT: g->tlim = value; break;
    case PXI_GLP_CUTOFF_FLAG: g->usecutoff = value != 0.0; break;
    case PXI_GLP_CUTOFF_VALUE: g->cutoffval = value; break;
    case PXI_GLP_FEASTOL:
      if (value > 0) g->reps = g->reps0 = value;
      break;
    case PXI_GLP_OPTTOL:
      if (value > 0) g->ceps = g->ceps0 = value;
      break;
    default: break;
  }
}
