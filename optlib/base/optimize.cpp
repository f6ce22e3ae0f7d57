/*
 * optimize.cpp - the optimize entry: checks the model and the method, keeps
 * the solution record's statuses and counters, sends a linear model down the
 * linear solve path (or solves a model without rows or columns in closed
 * form), records the elapsed time and the last error, and makes the
 * end-of-solve callback; also the general callback and its setters.
 */
#include <algorithm>
#include <chrono>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/model.h"
#include "base/dualmodel.h"
#include "base/optimize.h"
#include "pnplib/presolve.h"

namespace {

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// In-callback flag per model: information queries answer live values while set.
thread_local PXmodel *g_in_callback = nullptr;

bool has_nonlinear_parts(const PXmodel *m) {
  return m->n_qc_nonzeros > 0 || m->n_cone_nonzeros > 0 || m->n_posd > 0 ||
         (m->n_nlp_nonzeros + m->n_nlp_obj_vars) > 0 || m->has_instr;
}

}  // namespace

int pxi_prefer_explicit_dual(const PXmodel *m, int method) {
  if (!m) return 0;
  const int p = m->lp_param ? m->lp_param->prob_to_solve : 0;
  const bool xsolver = m->lp_param && m->lp_param->splex_use_external != 0 && m->env && m->env->xsolver;
  if ((method == PX_METHOD_BARRIER || xsolver) && p == 0) return 0;
  if (p == 2) return method != PX_METHOD_BARRIER;
  if (p == 1) return 0;
  const int rows = m->n_cons, cols = m->n_vars;
  if (rows < 2501 || cols <= 0 || !m->col_beg) return 0;
  // the shape figures of the decision: densest row and column, columns and
  // rows with one or two entries, boxed and fixed columns, ranged rows
  std::vector<int> rcnt(static_cast<size_t>(rows), 0);
  long long dcol = 0, drow = 0, c1 = 0, c2 = 0, r1 = 0, r2 = 0, boxed = 0, fixed = 0, ranged = 0;
  const double inf = PXI_INF;
  for (int j = 0; j < cols; ++j) {
    const int beg = m->col_beg[j];
    const int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    int k = 0;
    for (int e = beg; e < beg + len; ++e) {
      if (m->a_coef[e] == 0.0) continue;
      ++k;
      ++rcnt[static_cast<size_t>(m->row_idx[e])];
    }
    dcol = std::max<long long>(dcol, k);
    if (k == 1) ++c1;
    if (k == 2) ++c2;
    const double l = m->lb ? m->lb[j] : 0.0, u = m->ub ? m->ub[j] : inf;
    if (l == u) ++fixed;
    else if (l > -inf && u < inf) ++boxed;
  }
  for (int i = 0; i < rows; ++i) {
    const int k = rcnt[static_cast<size_t>(i)];
    drow = std::max<long long>(drow, k);
    if (k == 1) ++r1;
    if (k == 2) ++r2;
    if (m->con_range && m->con_range[i] != 0.0) ++ranged;
  }
  const long long mm = rows, n = cols;
  const bool tall = mm > 3 * n || (n > 100000 && mm - c2 - r2 - r1 > 2 * (n - c1 - r2 - c2) &&
                                   (n >= boxed + fixed + ranged || 2 * mm >= 3 * n));
  if (method == PX_METHOD_BARRIER) return 0;
  if (0.9 * mm < n && n < 1.1 * mm) {
    const double e = static_cast<double>(dcol) / mm, f = static_cast<double>(drow) / n;
    return (!tall && f > 0.1 && f > 10.0 * e) || (tall && !(e > 0.1 && e > 10.0 * f));
  }
  return tall;
}

void pxi_log_model(PXmodel *m, const char *text) {
  if (m && m->log_fn) m->log_fn(m, const_cast<char *>(text), m->log_data);
}

int pxi_progress_callback(PXmodel *m, int location) {
  if (!m || !m->callback_fn) return 0;
  PXmodel *outer = g_in_callback;
  g_in_callback = m;
  int r = m->callback_fn(m, location, m->callback_data);
  g_in_callback = outer;
  if (r != 0 && m->last_error == 0) m->last_error = 2023;
  return r;
}

int pxi_solve_trivial_model(PXmodel *m) {
  int rc = pxi_realloc_sol(m);
  if (rc) return rc;
  sol_t *s = m->sol;
  const double inf = m->env && m->env->infinity > 0 ? m->env->infinity : PXI_INF;
  const int n = m->n_vars, mr = m->n_cons;
  s->bar_iter = s->sim_iter = 0;
  s->pobj = m->obj_const;
  s->model_status = 0;
  if (n > 0) {
    const int sense = m->obj_sense;
    if (sense != 1 && sense != -1) return 2007;
    for (int j = 0; j < n; ++j) {
      const double c = m->cost ? m->cost[j] : 0.0;
      const double l = m->lb ? m->lb[j] : 0.0, u = m->ub ? m->ub[j] : inf;
      s->redcost[j] = c;
      double x;
      int st;
      const double dir = c * sense;  // > 0: wants the lower bound
      if (dir > 0) {
        x = l;
        st = -1;
        if (l <= -inf) s->model_status = PX_STATUS_UNBOUNDED;
      } else if (dir < 0) {
        x = u;
        st = -2;
        if (u >= inf) s->model_status = PX_STATUS_UNBOUNDED;
      } else if (l <= -inf && u >= inf) {
        x = 0.0;
        st = -3;
      } else if (std::fabs(u) > std::fabs(l)) {
        x = l;
        st = -1;
      } else {
        x = u;
        st = -2;
      }
      s->primal[j] = x;
      s->var_basis[j] = st;
      if (s->model_status != PX_STATUS_UNBOUNDED) s->pobj += c * x;
    }
    if (s->model_status == PX_STATUS_UNBOUNDED) {
      s->primal_status = PX_STATUS_UNBOUNDED;
      s->dual_status = PX_STATUS_INFEASIBLE;
      s->pobj = sense == 1 ? -inf : inf;
    } else {
      s->dobj = s->pobj;
      s->pinfeas = s->dinfeas = 0.0;
    }
  } else {
    s->model_status = PX_STATUS_BASIC_OPTIMAL;
    const double feastol =
        m->lp_param && m->lp_param->solver_feastol > 0 ? m->lp_param->solver_feastol : 1e-7;
    double pinf = 0.0;
    for (int i = 0; i < mr; ++i) {
      const double b = m->rhs ? m->rhs[i] : 0.0;
      const char t = m->con_type ? m->con_type[i] : 'L';
      s->con_basis[i] = i;
      s->slack[i] = b;
      s->dual[i] = 0.0;
      bool bad = (t == 'E' && std::fabs(b) > feastol) || (t == 'G' && b > feastol) ||
                 (t == 'L' && b < -feastol);
      if (bad) {
        pinf = std::max(pinf, std::fabs(b));
        s->model_status = s->primal_status = s->basic_status = PX_STATUS_INFEASIBLE;
        s->dual_status = PX_STATUS_UNBOUNDED;
      }
    }
    s->dobj = s->pobj;
    s->pinfeas = pinf;
    s->dinfeas = 0.0;
  }
  if (s->model_status != PX_STATUS_INFEASIBLE && s->model_status != PX_STATUS_UNBOUNDED) {
    s->model_status = PX_STATUS_BASIC_OPTIMAL;
    s->dual_status = PX_STATUS_OPTIMAL;
    s->primal_status = s->basic_status = PX_STATUS_BASIC_OPTIMAL;
  }
  if (m->callback_fn && pxi_progress_callback(m, PXI_CBLOC_PSIMPLEX) != 0) return 2023;
  return 0;
}

int pxi_optimize(PXmodel *m, int method, int *status) {
  if (!m) return 2010;
  const double t0 = now_seconds();
  if (method == PX_METHOD_FREE && m->model_defaults) {
    const int pm = m->model_defaults->solver_method;
    if (pm == 1 || pm == 2 || pm == 3 || pm == 4 || pm == 6 || pm == 11) method = pm;
  }
  if (m->model_state == PX_STATUS_UNLOADED) {
    m->last_error = 2031;
    return 2031;
  }
  m->last_error = 0;
  if (status) *status = PX_STATUS_UNKNOWN;
  int rc = pxi_realloc_sol(m);
  if (rc) {
    m->last_error = rc;
    return rc;
  }
  sol_t *s = m->sol;
  s->model_status = PX_STATUS_UNKNOWN;
  s->solve_method = 0;
  s->bar_iter = s->sim_iter = s->nlp_iter = 0;
  s->ipm_status = PX_STATUS_UNLOADED;
  if (s->primal_status != PX_STATUS_UNLOADED) s->primal_status = PX_STATUS_LOADED;
  if (s->primal_status != PX_STATUS_UNLOADED) s->dual_status = PX_STATUS_LOADED;

  const bool linear = !has_nonlinear_parts(m);
  if (method < 0 || method > PX_METHOD_GA) {
    rc = 2006;
  } else if ((m->n_cons == 0 && linear) || m->n_vars == 0) {
    rc = pxi_solve_trivial_model(m);
  } else if (!linear) {
    rc = 2029;  // quadratic, conic and nonlinear routes are not part of this build yet
  } else if (method == PX_METHOD_BARRIER || method == PX_METHOD_SPRINT) {
    rc = 2029;
  } else if (pxi_prefer_explicit_dual(m, method)) {
    // asked for, or the LP's shape makes its explicit dual the easier one
    rc = pxi_solve_lp_via_dual(m, method, nullptr);
  } else {
    rc = pnp_presolve_solve_lp(m, method, pxi_lp_solve_path);
  }

  if (m->last_error == 2023) rc = 2023;
  if (rc) m->last_error = rc;
  s = m->sol;
  if (s) {
    s->elapsed_time = now_seconds() - t0;
    if (status) *status = s->model_status;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  if (m->callback_fn && s) {
    PXmodel *outer = g_in_callback;
    g_in_callback = m;
    const int r = m->callback_fn(m, PXI_CBLOC_OPTIMIZE_END, m->callback_data);
    g_in_callback = outer;
    if (r < 0) {
      rc = 2023;
      m->last_error = 2023;
    }
  }
  const int prl = m->lp_param ? m->lp_param->lp_printlevel : 0;
  if (prl > 0 && m->log_fn && s) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "\n\nSolve statistics: status %d, objective %.12g, simplex iterations %d, "
                  "time %.2f s",
                  s->model_status, s->pobj, s->sim_iter, s->elapsed_time);
    pxi_log_model(m, line);
  }
  return rc;
}

int PXoptimize(pPXmodel pModel, int nMethod, int *pnStatus) {
  return pxi_optimize(pModel, nMethod, pnStatus);
}

int PXsetCallback(pPXmodel pModel, PXcallbackFunc pfCallback, void *pUserData) {
  if (!pModel) return 2010;
  pModel->callback_fn = reinterpret_cast<pxi_callback_fn>(pfCallback);
  pModel->callback_data = pUserData;
  return 0;
}
