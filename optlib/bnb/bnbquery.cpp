/*
 * bnbquery.cpp - queries that follow a MIP solve: row slacks at the MIP
 * point, dual values from the LP re-solved with the integer columns fixed at
 * their MIP values, and the next best solution of a 0-1 model reached by
 * excluding the current one with a contra-cut row.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/model.h"
#include "base/optimize.h"
#include "bnb/bnb.h"

namespace {

bool usable(const PXmodel *m) {
  if (!m->mipsol || !m->mipsol->primal) return false;
  const int st = m->mipsol->MIPstatus;
  return st == PX_STATUS_OPTIMAL || st == PX_STATUS_FEASIBLE || st == PX_STATUS_LOCAL_OPTIMAL;
}

bool is_int(const PXmodel *m, int j) {
  return m->var_type && (m->var_type[j] == 'I' || m->var_type[j] == 'B');
}

int dou_param(PXmodel *m, int id, double *v) { return PXgetModelDouParameter(m, id, v); }

// The box a non-continuous column is held in for the re-solve: its integer
// value when x is one within t, else the interval between x and the integer
// toward zero; clamped into the column's bounds.
void fixed_box(double x, double l, double u, double K, double t, double *a, double *b) {
  const double c = std::trunc(std::fabs(x) + K);
  const double v = x < 0 ? -c : c;
  if (std::fabs(std::fabs(x) - c) < t) {
    *a = *b = v;
  } else {
    *a = std::min(x, v);
    *b = std::max(x, v);
  }
  *a = std::min(std::max(*a, l), u);
  *b = std::min(std::max(*b, l), u);
}

struct saved_bound {
  int col;
  double lb, ub;
};

int set_box(PXmodel *m, int j, double a, double b) {
  // lower first when the box moves up, upper first when it moves down
  if (a > m->ub[j]) {
    int rc = PXmodifyUpperBounds(m, 1, &j, &b);
    return rc ? rc : PXmodifyLowerBounds(m, 1, &j, &a);
  }
  int rc = PXmodifyLowerBounds(m, 1, &j, &a);
  return rc ? rc : PXmodifyUpperBounds(m, 1, &j, &b);
}

}  // namespace

int PXgetMIPSlacks(pPXmodel m, double *padSlacks) {
  if (!m || !padSlacks) return PXERR_ILLEGAL_NULL_POINTER;
  if (!usable(m)) return PXERR_INFO_NOT_AVAILABLE;
  const double *x = m->mipsol->primal;
  std::vector<double> act(static_cast<size_t>(m->n_cons > 0 ? m->n_cons : 1), 0.0);
  for (int j = 0; j < m->n_vars; ++j) {
    const int beg = m->col_beg[j];
    const int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k) act[m->row_idx[k]] += m->a_coef[k] * x[j];
  }
  for (int i = 0; i < m->n_cons; ++i) padSlacks[i] = (m->rhs ? m->rhs[i] : 0.0) - act[i];
  return 0;
}

int PXgetDualMIPsolution(pPXmodel m, double *padPrimal, double *padDual, double *padRedcosts,
                         int *panCstatus, int *panRstatus) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED) return PXERR_NO_MODEL_LOADED;
  int P = 0;
  (void)PXgetModelIntParameter(m, PX_IPARAM_MIP_PRINTLEVEL, &P);
  if (P != 0)
    pxi_log_model(m, "\nComputing a dual MIP solution by resolving the model with\n"
                     "integer variables fixed at their optimal MIP values.");
  if (!usable(m)) {
    if (P != 0) pxi_log_model(m, "\nComputation of dual MIP solution FAILED (2009)\n");
    return PXERR_INFO_NOT_AVAILABLE;
  }
  const int n = m->n_vars, mr = m->n_cons;
  double K = 1e-6, feastol = 1e-7;
  (void)dou_param(m, PX_DPARAM_MIP_INTTOL, &K);
  (void)dou_param(m, PX_DPARAM_SOLVER_FEASTOL, &feastol);
  const double t = 1e-7;
  std::vector<double> x(m->mipsol->primal, m->mipsol->primal + n);
  // detach both records: the bound changes below release a model's results
  sol_t *kept_sol = m->sol;
  mipsol_t *kept_mip = m->mipsol;
  m->sol = nullptr;
  m->mipsol = nullptr;
  const int kept_sc = m->sc_reformulated;
  m->sc_reformulated = 1;  // the bound setters then accept semicontinuous columns

  std::vector<saved_bound> saved;
  int rc = 0;
  for (int j = 0; j < n && rc == 0; ++j) {
    double a, b;
    if (is_int(m, j)) {
      fixed_box(x[j], m->lb[j], m->ub[j], K, t, &a, &b);
    } else if (m->sc_pos && m->sc_pos[j] > 0) {
      const double L = m->sc_lower[m->sc_pos[j] - 1];
      if (x[j] < L - t) a = b = 0.0;
      else {
        a = L;
        b = m->ub[j];
      }
    } else {
      continue;
    }
    saved.push_back({j, m->lb[j], m->ub[j]});
    rc = set_box(m, j, a, b);
  }
  // continuous members of sets that are zero at the MIP point stay zero
  for (int k = 0; k < m->n_sets && rc == 0; ++k)
    for (int p = m->set_beg[k]; p < m->set_beg[k] + m->set_len[k] && rc == 0; ++p) {
      const int j = m->set_cols[p];
      if (is_int(m, j) || std::fabs(x[j]) >= t || m->lb[j] > 0) continue;
      saved.push_back({j, m->lb[j], m->ub[j]});
      rc = set_box(m, j, m->lb[j], 0.0);
    }

  std::vector<double> xp(static_cast<size_t>(n)), y(static_cast<size_t>(mr > 0 ? mr : 1)),
      dj(static_cast<size_t>(n));
  std::vector<int> cst(static_cast<size_t>(n)), rst(static_cast<size_t>(mr > 0 ? mr : 1));
  if (rc == 0) {
    int topopt = 0, scale = -1, status = PX_STATUS_UNKNOWN;
    (void)PXgetModelIntParameter(m, PX_IPARAM_MIP_TOPOPT, &topopt);
    (void)PXgetModelIntParameter(m, PX_IPARAM_LP_SCALE, &scale);
    const int method = topopt == 1 || topopt == 2 ? topopt : PX_METHOD_FREE;
    if (P >= 1) pxi_log_model(m, "\nOptimizing the restricted LP for dual values...");
    rc = PXoptimize(m, method, &status);
    auto bad = [](int st) {
      return st == PX_STATUS_INFEASIBLE || st == PX_STATUS_UNBOUNDED ||
             st == PX_STATUS_NUMERICAL_ERROR || st == PX_STATUS_INFORUNB;
    };
    if ((rc == 0 || rc == 2019) && bad(status)) {
      int zero = 0;
      double looser = std::min(1e-5, 10.0 * feastol);
      (void)PXsetModelIntParameter(m, PX_IPARAM_LP_SCALE, zero);
      (void)PXsetModelDouParameter(m, PX_DPARAM_SOLVER_FEASTOL, looser);
      rc = PXoptimize(m, method, &status);
      (void)PXsetModelIntParameter(m, PX_IPARAM_LP_SCALE, scale);
      if ((rc == 0 || rc == 2019) && bad(status))
        rc = PXoptimize(m, topopt == 0 ? PX_METHOD_DSIMPLEX : PX_METHOD_FREE, &status);
      (void)PXsetModelDouParameter(m, PX_DPARAM_SOLVER_FEASTOL, feastol);
    }
    if (rc == 0 || rc == 2019) {
      if (status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL ||
          status == PX_STATUS_FEASIBLE || status == 7 ||
          status == PX_STATUS_LOCAL_OPTIMAL) {
        rc = PXgetPrimalSolution(m, xp.data());
        if (rc == 0) rc = PXgetReducedCosts(m, dj.data());
        if (rc == 0 && mr > 0) rc = PXgetDualSolution(m, y.data());
        if (rc == 0 && PXgetBasis(m, cst.data(), rst.data()) != 0) {
          // no basis: statuses from the values against the bounds
          for (int j = 0; j < n; ++j) {
            double l = m->lb[j], u = m->ub[j];
            cst[j] = std::fabs(xp[j] - l) < feastol ? -1 : std::fabs(xp[j] - u) < feastol ? -2 : -4;
          }
          std::vector<double> slack(static_cast<size_t>(mr > 0 ? mr : 1));
          if (mr > 0 && PXgetSlacks(m, slack.data()) == 0)
            for (int i = 0; i < mr; ++i) {
              const char ty = m->con_type[i];
              rst[i] = ty == 'G' ? (slack[i] < -feastol ? -4 : -1)
                       : ty == 'L' ? (slack[i] > feastol ? -4 : -1) : -1;
            }
        } else if (rc == 0) {
          // a fixed column that came back nonbasic: its status from its value
          for (const saved_bound &s : saved)
            if (cst[s.col] < 0) {
              const double l = s.lb, u = s.ub;
              cst[s.col] = std::fabs(xp[s.col] - l) < feastol   ? -1
                           : std::fabs(xp[s.col] - u) < feastol ? -2 : -4;
            }
        }
      } else if (status == 10) {  // cutoff
        rc = 0;
      } else {
        rc = PXERR_NUMERIC_INSTABILITY;
      }
    }
  }
  // put back the bounds (newest change first) and the records
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    int j = it->col;
    double l = it->lb, u = it->ub;
    const int r1 = PXmodifyLowerBounds(m, 1, &j, &l);
    const int r2 = PXmodifyUpperBounds(m, 1, &j, &u);
    if (rc == 0) rc = r1 ? r1 : r2;
  }
  m->sc_reformulated = kept_sc;
  pxi_free_sol(&m->sol);
  pxi_free_mipsol(&m->mipsol);
  m->sol = kept_sol;
  m->mipsol = kept_mip;
  if (rc == 0) {
    if (padPrimal) std::memcpy(padPrimal, xp.data(), sizeof(double) * static_cast<size_t>(n));
    if (padRedcosts) std::memcpy(padRedcosts, dj.data(), sizeof(double) * static_cast<size_t>(n));
    if (panCstatus) std::memcpy(panCstatus, cst.data(), sizeof(int) * static_cast<size_t>(n));
    if (padDual && mr > 0) std::memcpy(padDual, y.data(), sizeof(double) * static_cast<size_t>(mr));
    if (panRstatus && mr > 0) std::memcpy(panRstatus, rst.data(), sizeof(int) * static_cast<size_t>(mr));
  }
  if (P != 0) {
    char line[96];
    std::snprintf(line, sizeof line, "\nComputation of dual MIP solution %s (%d)\n",
                  rc == 0 ? "SUCCEEDED" : "FAILED", rc);
    pxi_log_model(m, line);
  }
  return rc;
}

int PXgetNextBestMIPSol(pPXmodel m, int *pnStatus) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (pnStatus) *pnStatus = PX_STATUS_UNKNOWN;
  if (m->model_state == PX_STATUS_UNLOADED) return PXERR_NO_MODEL_LOADED;
  if (!usable(m)) return bnb_solve_mip_serial(m, pnStatus);
  // contra-cut: sum over 0-1 columns at 0 minus sum over those at 1 >= 1 - (ones)
  const double *x = m->mipsol->primal;
  std::vector<int> cols;
  std::vector<double> coef;
  double rhs = 1.0;
  for (int j = 0; j < m->n_vars; ++j) {
    if (!is_int(m, j) || m->lb[j] != 0.0 || m->ub[j] != 1.0) continue;
    const bool one = std::fabs(x[j] - m->ub[j]) <= 0.1;
    cols.push_back(j);
    coef.push_back(one ? -1.0 : 1.0);
    if (one) rhs -= m->ub[j];
  }
  if (cols.empty()) return 0;  // no 0-1 column: nothing to exclude, status stays unknown
  double kept = 0.0;
  const bool have_threshold = dou_param(m, PX_DPARAM_MIP_OBJ_THRESHOLD, &kept) == 0;
  (void)PXsetModelDouParameter(m, PX_DPARAM_MIP_OBJ_THRESHOLD, m->mipsol->mip_obj);
  char type = 'G';
  int beg[2] = {0, static_cast<int>(cols.size())};
  int rc = PXaddConstraints(m, 1, &type, nullptr, beg, coef.data(), cols.data(), &rhs);
  if (rc == 0) rc = bnb_solve_mip_serial(m, pnStatus);
  if (have_threshold) (void)PXsetModelDouParameter(m, PX_DPARAM_MIP_OBJ_THRESHOLD, kept);
  return rc;
}
