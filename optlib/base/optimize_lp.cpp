/*
 * optimize_lp.cpp - the linear solve path of the optimize entry: the simplex
 * solve by method with its acceptance tests (the descaled solution must be
 * primal and dual feasible within the tolerances and the condition of the
 * problem), the bounded sequence of re-solves with scaling, start and
 * method changed when a run is numerically doubtful, and the primal re-solve of
 * "infeasible or unbounded" when the caller asked for a settled status.
 */
#include <algorithm>
#include <vector>
#include <cmath>

#include "base/model.h"
#include "base/dualmodel.h"
#include "base/optimize.h"
#include "simplex/simplex_model.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

double feastol_of(const PXmodel *m) {
  return m->lp_param && m->lp_param->solver_feastol > 0 ? m->lp_param->solver_feastol : 1e-7;
}
double opttol_of(const PXmodel *m) {
  return m->lp_param && m->lp_param->solver_opttol > 0 ? m->lp_param->solver_opttol : 1e-7;
}
int printlevel_of(const PXmodel *m) { return m->lp_param ? m->lp_param->lp_printlevel : 0; }

// The simplex for a first solve (reason -1) or a re-solve: the caller's
// method, the dual for 0; a re-solve takes the primal when the last point is
// primal feasible, else the dual when it is dual feasible, else the primal.
int choose_method(const PXmodel *m, int reason, int method) {
  if (reason < 1) return method == PX_METHOD_FREE ? PX_METHOD_DSIMPLEX : method;
  const sol_t *s = m->sol;
  if (!s) return reason == 4 ? PX_METHOD_PSIMPLEX : PX_METHOD_DSIMPLEX;
  if (feastol_of(m) > s->pinfeas) return PX_METHOD_PSIMPLEX;
  if (s->dinfeas < opttol_of(m)) return PX_METHOD_DSIMPLEX;
  return PX_METHOD_PSIMPLEX;
}

void log_text(PXmodel *m, const char *text) {
  if (printlevel_of(m) > 0) pxi_log_model(m, text);
}

}  // namespace

// Without a working LP kept on the model the tests read the solution record:
// the condition estimate is 1/tol, the violation and its norm are the
// record's infeasibility, and the dual-vector norm is unknown (0).
int pxi_primal_test_fails(const PXmodel *m) {
  const double ftol = feastol_of(m);
  const double pinf = m->sol ? m->sol->pinfeas : 0.0;
  const double tol = ftol;
  const double condest = 1.0 / ftol;
  return pinf > std::max(tol, 10.0 * ftol) && pinf > std::max(kEps * condest, tol);
}

int pxi_dual_test_fails(const PXmodel *m) {
  const double otol = opttol_of(m);
  const double dinf = m->sol ? m->sol->dinfeas : 0.0;
  const double obj = m->sol ? m->sol->pobj : 0.0;
  const double tol = otol;
  const double condest = 1.0 / otol;
  const double bound = 10.0 * std::max(kEps * condest, tol);
  return dinf > std::max(tol, 10.0 * otol) && dinf > bound && dinf > kEps * std::fabs(obj);
}

int pxi_resolve_reason(PXmodel *m, int result) {
  if (!m || !m->sol) return 0;
  const sol_t *s = m->sol;
  const double ftol = feastol_of(m), otol = opttol_of(m);
  const int scale = m->lp_param ? m->lp_param->lp_scale : -1;
  const bool scaled = scale != 0;
  char line[256];
  if (s->sim_iter == 0 && result == 2019) return 6;
  if (scale < 0 && scale != -1) return 0;
  if (result == 2019) {
    log_text(m, scaled ? "\nWarning: numerical instability,\nWarning: optimizing unscaled model..."
                       : "\nWarning: numerical instability,\nWarning: optimizing model using another method...");
    return scaled ? 1 : 2;
  }
  const int ps = s->primal_status;
  if (ps == PX_STATUS_BASIC_OPTIMAL || ps == 10) {
    if (ps == PX_STATUS_BASIC_OPTIMAL && s->pinfeas > 10.0 * ftol) {
      std::snprintf(line, sizeof line,
                    scaled ? "\nWarning: descaled solution is not primal feasible (ppfeas=%12.6e)"
                           : "\nWarning: solution to the original model is not primal feasible (ppfeas=%12.6e)",
                    s->pinfeas);
      log_text(m, line);
      if (pxi_primal_test_fails(m)) {
        log_text(m, "\nWarning: optimizing unscaled model...");
        return 3;
      }
      log_text(m, "\nWarning: accepting primal infeasibility");
    }
    if (s->dinfeas > 10.0 * otol) {
      std::snprintf(line, sizeof line,
                    ps == 10 ? "\nWarning: descaled cutoff solution is not dual feasible (ddfeas=%12.6e)"
                    : scaled ? "\nWarning: descaled solution is not dual feasible (ddfeas=%12.6e)"
                             : "\nWarning: solution to the original model is not dual feasible (ddfeas=%12.6e)",
                    s->dinfeas);
      log_text(m, line);
      if (pxi_dual_test_fails(m)) {
        log_text(m, scaled || ps == 10 ? "\nWarning: optimizing unscaled model..."
                                       : "\nWarning: reoptimizing model...");
        return ps == 10 ? 7 : 4;
      }
      log_text(m, "\nWarning: accepting dual infeasibility");
    }
    return 0;
  }
  if (ps == PX_STATUS_INFEASIBLE && scaled) {
    if (ftol > s->pinfeas) {
      std::snprintf(line, sizeof line,
                    "\nWarning: descaled solution is primal feasible (ppfeas=%12.6e, ddfeas=%12.6e),"
                    "\nWarning: optimizing unscaled model...",
                    s->pinfeas, s->dinfeas);
      log_text(m, line);
      return 5;
    }
    const double condest = 1.0 / ftol;
    const double t = std::pow(10.0, std::min(std::floor(std::log10(kEps * condest)) + 1.0, -1.0));
    if (t > s->pinfeas) {
      std::snprintf(line, sizeof line,
                    "\nWarning: scaled solution is near (primal) feasible (ppfeas=%12.6e, ddfeas=%12.6e),"
                    "\nWarning: optimizing unscaled model...",
                    s->pinfeas, s->dinfeas);
      log_text(m, line);
      return 5;
    }
  }
  return 0;
}

namespace {

// Nonzeros per column and per row of the constraint matrix (entries equal to
// zero are not counted), as the working LP will hold them.
void log_nonzero_histograms(PXmodel *m) {
  std::vector<int> col(static_cast<size_t>(m->n_vars), 0), row(static_cast<size_t>(std::max(m->n_cons, 0)), 0);
  for (int j = 0; j < m->n_vars; ++j) {
    const int beg = m->col_beg[j];
    const int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k) {
      if (m->a_coef[k] == 0.0) continue;
      ++col[j];
      ++row[m->row_idx[k]];
    }
  }
  const int colMax = col.empty() ? 0 : *std::max_element(col.begin(), col.end());
  const int rowMax = row.empty() ? 0 : *std::max_element(row.begin(), row.end());
  pxi_log_value_histogram(m, nullptr, col.data(), "Col Nonzero Hist.", colMax, 1.0,
                          row.empty() ? nullptr : row.data(), "Row Nonzero Hist.", rowMax, 1.0, 1, 4);
}

}  // namespace

int pxi_lp_simplex_solve(PXmodel *m, int method) {
  if (!m) return 2010;
  if (m->n_vars <= 0 || !m->col_beg) return 2031;
  if (method == PX_METHOD_BARRIER) return 2029;  // the interior-point route is not built
  if (method != PX_METHOD_FREE && method != PX_METHOD_PSIMPLEX &&
      method != PX_METHOD_DSIMPLEX && method != PX_METHOD_SPRINT)
    return 2006;
  if (method == PX_METHOD_SPRINT) return 2029;
  int chosen = choose_method(m, -1, method);
  pxi_lp_param *par = m->lp_param;
  // Bit 1 of the LP mode asks for the nonzero distribution of the matrix.
  if (par && (par->lp_xmode & 1)) log_nonzero_histograms(m);
  const int scale0 = par ? par->lp_scale : -1;
  const int cold0 = par && par->solver_restart == 1 ? 1 : 0;
  int rc = spx_lp_driver(m, chosen);
  if (par) par->solver_restart = 0;  // a cold start is asked for one solve
  if (rc == 2001 || !par) return rc;
  int e = pxi_resolve_reason(m, rc);
  // A pass whose scaling, method and start repeat a run already made would
  // repeat its answer (the runs are deterministic); such passes are skipped.
  struct run_key {
    int scale, method, cold;
  };
  run_key tried[6];
  int ntried = 0;
  tried[ntried++] = {scale0 != 0 ? 1 : 0, chosen, cold0};
  double iter_total = m->sol ? m->sol->sim_iter : 0.0;
  for (int pass = 0; pass < 4 && e != 0; ++pass) {
    if (m->sol) m->sol->primal_status = m->sol->model_status = PX_STATUS_UNKNOWN;
    int scale = 1, cold = 0;
    bool last = false;
    if (e == 2) {
      last = true;
      cold = 1;
    } else if (e == 6) {
      cold = 1;
    } else {
      static const char *const msgs[] = {"\nWarning: scaling off, warm-start on",
                                         "\nWarning: scaling on, warm-start on",
                                         "\nWarning: scaling on, warm-start off",
                                         "\nWarning: scaling off, warm-start off"};
      scale = pass == 0 || pass == 3 ? 0 : 1;
      cold = pass >= 2 ? 1 : 0;
      log_text(m, msgs[pass]);
    }
    chosen = choose_method(m, e, method);
    const run_key key{scale, chosen, cold};
    bool seen = false;
    for (int k = 0; k < ntried; ++k)
      seen = seen || (tried[k].scale == key.scale && tried[k].method == key.method &&
                      tried[k].cold == key.cold);
    if (seen) {
      if (last) break;
      continue;
    }
    tried[ntried++] = key;
    par->lp_scale = scale ? -1 : 0;
    par->solver_restart = cold;
    rc = spx_lp_driver(m, chosen);
    par->solver_restart = 0;
    if (m->sol) iter_total += m->sol->sim_iter;
    if (rc == 2001) break;
    e = pxi_resolve_reason(m, rc);
    if (last) break;
  }
  par->lp_scale = scale0;
  if (m->sol) m->sol->sim_iter = static_cast<int>(std::min(iter_total, 2147483647.0));
  return rc;
}

int pxi_lp_solve_path(PXmodel *m, int method) {
  if (!m) return 2010;
  pxi_lp_param *par = m->lp_param;
  if (par && par->prob_to_solve == 0 && method != PX_METHOD_BARRIER && pxi_prefer_explicit_dual(m, method)) {
    // the model presolve left (the full model was judged before presolve)
    // may be one whose explicit dual is the easier LP
    const int pre = par->lp_prelevel, scale = par->lp_scale;
    par->lp_prelevel = 0;
    const int rc = pxi_solve_lp_via_dual(m, method, nullptr);
    par->lp_prelevel = pre;
    par->lp_scale = scale;
    return rc;
  }
  int rc = pxi_lp_simplex_solve(m, method);
  // an undecided status is settled by the primal simplex when asked to
  if (rc == 0 && m->sol && m->sol->model_status == PX_STATUS_INFORUNB && m->lp_param &&
      m->lp_param->solver_iusol && method != PX_METHOD_PSIMPLEX) {
    pxi_log_model(m, "\nEnforcing reoptimization ...");
    rc = pxi_lp_simplex_solve(m, PX_METHOD_PSIMPLEX);
  }
  return rc;
}
