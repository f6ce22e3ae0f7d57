/*
 * pnp_install.cpp - installs the solution of the reduced model onto the
 * original model after the reduced solve: statuses and counters from the
 * reduced record, values, slacks, duals, reduced costs and basis from the
 * postsolve replay, then objective, dual objective, violations and the basis
 * count measured on the original model.
 */
#include <algorithm>
#include <cmath>

#include "pnplib/pnp_int.h"

namespace {

double objective_at(const PXmodel *m, const double *x) {
  double v = m->obj_const;
  if (m->n_nlp_obj_vars > 0) {
    // a nonlinear objective is its evaluation at x
    double f = 0.0;
    if (pnp_eval_nl_row(const_cast<PXmodel *>(m), -1, x, &f) == 0) return v + f;
  }
  for (int j = 0; j < m->n_vars; ++j) v += (m->cost ? m->cost[j] : 0.0) * x[j];
  if (m->n_qc_nonzeros > 0) v += pnp_quad_values(const_cast<PXmodel *>(m), x, nullptr);
  return v;
}

double dual_objective(const PXmodel *m, const sol_t *s) {
  double v = m->obj_const;
  for (int i = 0; i < m->n_cons; ++i) v += (m->rhs ? m->rhs[i] : 0.0) * s->dual[i];
  for (int j = 0; j < m->n_vars; ++j) {
    const double d = s->redcost[j];
    const double lo = m->lb[j], hi = m->ub[j];
    const double e = m->obj_sense == -1 ? -d : d;
    if (e > 0 && lo > -PNP_INF) v += d * lo;
    else if (e < 0 && hi < PNP_INF) v += d * hi;
  }
  return v;
}

bool primal_ok(int st) {
  return st == 1 || st == 2 || st == 5 || st == 7 || st == 8 || st == 12;
}

// Full postsolve of the record's arrays; with_basis rebuilds statuses.
int replay(PXmodel *red, PXmodel *m, pnp_stack *stk, bool with_basis) {
  sol_t *s = m->sol;
  const sol_t *rs = red ? red->sol : nullptr;
  // a reduced model without rows may have no row-status array
  const bool rb = with_basis && rs && rs->var_basis && (rs->con_basis || red->n_cons == 0);
  const int ok = genpre_postsolve_full(
      stk, m, s->primal, s->slack, s->dual, s->redcost, with_basis ? s->var_basis : nullptr,
      with_basis ? s->con_basis : nullptr, rs ? rs->primal : nullptr, rs ? rs->slack : nullptr,
      rs ? rs->dual : nullptr, rs ? rs->redcost : nullptr, rb ? rs->var_basis : nullptr,
      rb ? rs->con_basis : nullptr);
  return ok ? 0 : 2015;
}

}  // namespace

int genpre_solution_violation(PXmodel *m, int with_dual, int derive_basis, double *pviol,
                              double *dviol) {
  sol_t *s = m->sol;
  double pv = 0.0, dv = 0.0;
  for (int j = 0; j < m->n_vars; ++j) {
    const double x = s->primal[j];
    pv = std::max(pv, std::max(m->lb[j] - x, x - m->ub[j]));
    if (derive_basis) {
      if (m->lb[j] > -PNP_INF && std::fabs(x - m->lb[j]) < 1e-10) s->var_basis[j] = -1;
      else if (m->ub[j] < PNP_INF && std::fabs(x - m->ub[j]) < 1e-10) s->var_basis[j] = -2;
      else s->var_basis[j] = -4;
    }
    if (with_dual) {
      const double e = m->obj_sense == -1 ? -1.0 : 1.0, d = s->redcost[j];
      const bool lf = m->lb[j] > -PNP_INF, uf = m->ub[j] < PNP_INF;
      if (!lf && !uf) dv = std::max(dv, std::fabs(d));
      else if (!lf && e * d > 0) dv = std::max(dv, std::fabs(d));
      else if (!uf && e * d < 0) dv = std::max(dv, std::fabs(d));
    }
  }
  for (int i = 0; i < m->n_cons; ++i) {
    const char t = m->con_type ? m->con_type[i] : 'L';
    const double sl = s->slack[i];
    if (t == 'G' && sl > 0) pv = std::max(pv, sl);
    else if (t == 'L' && sl < 0) pv = std::max(pv, -sl);
    else if (t == 'E') pv = std::max(pv, std::fabs(sl));
    if (derive_basis) s->con_basis[i] = std::fabs(sl) < 1e-10 ? (t == 'N' ? -3 : -1) : -4;
    if (with_dual) {
      const double v = m->obj_sense == -1 ? -s->dual[i] : s->dual[i];
      if ((t == 'L' && v > 0) || (t == 'G' && v < 0)) dv = std::max(dv, std::fabs(v));
    }
  }
  if (derive_basis) s->basic_status = PX_STATUS_LOADED;
  if (pviol) *pviol = pv;
  if (dviol) *dviol = dv;
  return 0;
}

int genpre_check_lp_solution(PXmodel *m, sol_t *s) {
  const double t = m->lp_param && m->lp_param->solver_feastol > 0 ? m->lp_param->solver_feastol
                                                                   : 1e-7;
  const double e = m->obj_sense == -1 ? -1.0 : 1.0;
  double pv = 0.0, dv = 0.0, dobj = m->obj_const;
  int basic = 0;
  for (int j = 0; j < m->n_vars; ++j) {
    const double x = s->primal[j], d = s->redcost[j], lo = m->lb[j], hi = m->ub[j];
    pv = std::max(pv, std::max(lo - x, x - hi));
    const int st = s->var_basis[j];
    if (st >= 0) {
      ++basic;
      dv += std::fabs(d);
      continue;
    }
    double bnd = 0.0;
    if (st == -1) bnd = lo;
    else if (st == -2) bnd = hi;
    else if (st == -4) bnd = lo > -PNP_INF ? lo : (hi < PNP_INF ? hi : 0.0);
    if (std::fabs(bnd) < PNP_INF) dobj += d * bnd;
    if (st == -1 && e * d < -t) dv += std::fabs(d);
    if (st == -2 && e * d > t) dv += std::fabs(d);
  }
  for (int i = 0; i < m->n_cons; ++i) {
    const char tp = m->con_type ? m->con_type[i] : 'L';
    const double sl = s->slack[i], y = s->dual[i];
    if (tp == 'G' && sl > t) pv = std::max(pv, sl);
    if (tp == 'L' && sl < -t) pv = std::max(pv, -sl);
    if (tp == 'E' && std::fabs(sl) > t) pv = std::max(pv, std::fabs(sl));
    dobj += (m->rhs ? m->rhs[i] : 0.0) * y;
    const int st = s->con_basis[i];
    if (st < -4) return 2015;
    if (st >= 0) {
      ++basic;
      dv += std::fabs(y);
    }
  }
  s->dobj = dobj;
  s->dinfeas = dv;
  s->pinfeas = pv;
  return basic == m->n_cons ? 0 : 2015;
}

int genpre_install_solution(PXmodel *red, PXmodel *m, pnp_stack *stk, int solve_rc) {
  int rc = pxi_realloc_sol(m);
  if (rc) return rc;
  sol_t *s = m->sol;
  const sol_t *rs = red ? red->sol : nullptr;
  const pxi_lp_param *par = m->lp_param;
  double tp = 1e-7, td = 1e-7;
  pnp_tolerances(m, &tp, &td);
  if (rs) {
    s->model_status = rs->model_status;
    s->sim_iter += rs->sim_iter;
    s->bar_iter += rs->bar_iter;
    s->nlp_iter += rs->nlp_iter;
    s->solve_method = rs->solve_method;
    s->size_rows = red->n_cons;
    s->size_vars = red->n_vars;
  } else {
    s->size_rows = s->size_vars = 0;
  }
  if (red && !rs) {
    s->model_status = PX_STATUS_LOADED;
    return solve_rc ? solve_rc : 2015;
  }
  int result = 0;
  if (solve_rc != 0) {
    const int ms = rs->model_status;
    if (ms == 1 || ms == 2 || ms == 5 || ms == 8) {
      result = (solve_rc == 2019 || solve_rc == 2021) ? 0 : solve_rc;
    } else {
      s->model_status = PX_STATUS_LOADED;
      return solve_rc;
    }
  }
  if (!red) {  // presolve solved the whole model
    if (stk->basis_kept) {
      s->basic_status = PX_STATUS_BASIC_OPTIMAL;
      if (replay(nullptr, m, stk, true)) return 2015;
      if (genpre_check_lp_solution(m, s)) s->basic_status = PX_STATUS_UNLOADED;
    } else {
      if (replay(nullptr, m, stk, false)) return 2015;
      s->dobj = dual_objective(m, s);
      (void)genpre_solution_violation(m, 1, 1, &s->pinfeas, &s->dinfeas);
      s->basic_status = PX_STATUS_UNLOADED;
    }
    s->pobj = objective_at(m, s->primal);
    if (pnp_model_nonlinear(m)) s->dobj = s->pobj;
    const int st = s->basic_status == PX_STATUS_BASIC_OPTIMAL ? 2 : 1;
    s->model_status = s->primal_status = s->dual_status = st;
    if (s->pinfeas > tp) s->primal_status = PX_STATUS_UNKNOWN;
    if (s->dinfeas > td) s->dual_status = PX_STATUS_UNKNOWN;
    return 0;
  }
  const int ps = rs->primal_status;
  const bool iusol = par && par->solver_iusol;
  // a stop at the objective cutoff still ends on a dual feasible basis: its
  // values, duals and basis come back with the "cutoff" statuses, as the
  // simplex reports them on the model itself
  if (primal_ok(ps) || ps == PNP_STATUS_CUTOFF ||
      (iusol && (ps == 3 || ps == 4 || ps == 6 || ps == 9))) {
    if (rs->basic_status != PX_STATUS_UNLOADED && stk->basis_kept) {
      s->basic_status = ps;
      if (replay(red, m, stk, true)) return 2015;
      if (genpre_check_lp_solution(m, s)) s->basic_status = PX_STATUS_UNLOADED;
    } else {
      if (replay(red, m, stk, false)) return 2015;
      (void)genpre_solution_violation(m, 1, rs->basic_status != PX_STATUS_UNLOADED, &s->pinfeas,
                                      &s->dinfeas);
      s->dobj = dual_objective(m, s);
    }
    s->pobj = objective_at(m, s->primal);
    if (pnp_model_nonlinear(m)) s->dobj = s->pobj;
    s->primal_status = rs->primal_status;
    s->dual_status = rs->dual_status;
  } else {
    if (rs->model_status != PX_STATUS_UNLOADED && rs->model_status != PX_STATUS_LOADED) {
      if (replay(red, m, stk, false)) return 2015;
      s->pobj = objective_at(m, s->primal);
      (void)genpre_solution_violation(m, 1, 0, &s->pinfeas, &s->dinfeas);
    }
    s->primal_status = rs->primal_status;
    s->basic_status = PX_STATUS_UNLOADED;
    s->dual_status = PX_STATUS_UNLOADED;
    s->dobj = 0.0;
    s->dinfeas = 0.0;
  }
  return result;
}
