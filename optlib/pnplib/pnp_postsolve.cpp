/*
 * pnp_postsolve.cpp - the replay of the postsolve stack: rebuilds the full
 * solution of the original model (values, slacks, duals, reduced costs and
 * basis statuses) from the reduced model's solution, record by record from
 * the top of the stack.
 */
#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

double bounded(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Splits the value o of a merged column x_j + mu x_k back into x_j (returned)
// given the bounds of both parts: x_j takes the upper end of the range that
// k's bounds leave it when that end is within its own bounds, else the lower
// end, else its own bound.
double split_merged(double o, double mu, double lbk, double ubk, double lbj, double ubj) {
  const double lo_k = lbk <= -PNP_ACT_INF ? -PNP_INF : lbk;
  const double up_k = ubk >= PNP_ACT_INF ? PNP_INF : ubk;
  double t, u;
  if (mu > 0) {
    t = up_k >= PNP_INF ? -PNP_INF : o - mu * up_k;
    u = lo_k <= -PNP_INF ? PNP_INF : o - mu * lo_k;
  } else {
    t = lo_k <= -PNP_INF ? -PNP_INF : o - mu * lo_k;
    u = up_k >= PNP_INF ? PNP_INF : o - mu * up_k;
  }
  // a part fixed at its lower bound keeps it
  if (std::fabs(lbj) < PNP_ACT_INF && std::fabs(ubj) < PNP_ACT_INF &&
      std::fabs(ubj - lbj) <= 1e-9 && lbj > t && u <= lbj + 1e-9)
    return lbj;
  if (u <= ubj + 1e-6 && u < PNP_ACT_INF) return u;
  if (lbj < t) return t;
  if (lbj > -PNP_ACT_INF) return lbj;
  if (ubj <= u && ubj < PNP_ACT_INF) return ubj;
  return 0.0;
}

// The part of each original column's reduced cost that the records of a
// quadratic model do not hold: the quadratic gradient of the Lagrangian and
// the linear entries in the rows with quadratic terms (which presolve kept
// out of its matrix and the reduced model carries as they are), at the point
// of the primal replay with the duals of those rows from the row map. Empty
// for a linear model.
std::vector<double> quadratic_share(pnp_stack *stk, PXmodel *m, const double *rx,
                                    const double *rslack, const double *ry) {
  std::vector<double> g;
  const bool nonlinear = pnp_model_nonlinear(m);
  if (m->n_qc_nonzeros <= 0 && !nonlinear) return g;
  const int n_orig = stk->n_orig, mr = stk->m_orig;
  const int n = std::max(stk->n_work, n_orig);
  // presolve solved the model: every value comes from the records
  const std::vector<double> none(rx ? 0 : n + 1, 0.0);
  if (!rx) rx = none.data();
  std::vector<double> wx(static_cast<size_t>(n) + mr, 0.0), v(mr + 1, 0.0), y(mr, 0.0);
  const long pi = static_cast<long>(stk->idata.size());
  if (pi >= 2 && stk->idata[pi - 1] == PNP_OP_ROW_MAP) {
    const int cnt = stk->idata[pi - 2];
    for (int k = 0; k < cnt; ++k) {
      const int r = stk->idata[pi - 2 - cnt + k];
      if (ry) y[r] = ry[k];
      if (rslack) v[r] = rslack[k];
    }
  }
  if (!genpre_expand_point(stk, m, wx.data(), rx, v.data(), nullptr)) return g;
  if (nonlinear) {
    // the nonlinear objective's gradient in place of the cost, and the
    // nonlinear rows (kept out of presolve whole) weighted by their duals
    std::vector<double> yk(mr, 0.0), d(std::max(n_orig, 1), 0.0);
    for (int i = 0; i < mr; ++i)
      if (m->nlp_row_count && m->nlp_row_count[i] > 0) yk[i] = y[i];
    if (genpre_reduced_costs(m, wx.data(), d.data(), yk.data()) != 0) return g;
    g.assign(n_orig, 0.0);
    for (int j = 0; j < n_orig; ++j) g[j] = d[j] - (m->cost ? m->cost[j] : 0.0);
    return g;
  }
  std::vector<char> qrow(mr, 0);
  {
    const int nq = m->n_qc_nonzeros;
    std::vector<int> r(nq), c1(nq), c2(nq);
    std::vector<double> q(nq);
    if (PXgetQCData(m, r.data(), c1.data(), c2.data(), q.data()) != 0) return g;
    for (int t = 0; t < nq; ++t)
      if (r[t] >= 0) qrow[r[t]] = 1;
  }
  g.assign(n_orig, 0.0);
  genpre_quadratic_reduced_costs(m, wx.data(), g.data(), y.data());
  for (int j = 0; j < n_orig; ++j) {
    const int beg = m->col_beg[j];
    const int end = m->col_len ? beg + m->col_len[j] : m->col_beg[j + 1];
    for (int p = beg; p < end; ++p)
      if (qrow[m->row_idx[p]]) g[j] -= m->a_coef[p] * y[m->row_idx[p]];
  }
  return g;
}

}  // namespace

int genpre_postsolve_full(pnp_stack *stk, PXmodel *m, double *x_out, double *slack, double *y,
                          double *d_out, int *cbas_out, int *rbas, const double *rx,
                          const double *rslack, const double *ry, const double *rd,
                          const int *rcbas, const int *rrbas) {
  const int n_orig = stk->n_orig, mr = stk->m_orig;
  const int n = std::max(stk->n_work, n_orig);
  // working columns: the original ones followed by the inserted slack columns
  std::vector<double> xw(n, 0.0), dw(n, 0.0);
  std::vector<int> cw(n, -1);
  // bounds of the working columns at the time of the record being replayed,
  // known once a record that stores them has been replayed
  std::vector<double> stage_lb(n, -PNP_INF), stage_ub(n, PNP_INF);
  double *x = xw.data(), *d = dw.data();
  int *cbas = cbas_out ? cw.data() : nullptr;
  double tp = 1e-7, td = 1e-7;
  pnp_tolerances(m, &tp, &td);
  const double s = stk->osense;
  const bool basis = cbas && rbas;
  if (basis) {
    for (int j = 0; j < n; ++j) cbas[j] = -1;
    for (int i = 0; i < mr; ++i) rbas[i] = -1;
  }
  const int *I = stk->idata.data();
  const double *R = stk->rdata.data();
  // A quadratic model: a column fixed in presolve owes its reduced cost also
  // to the quadratic terms and the rows kept out of presolve, which depend
  // on the whole point; the point comes first from the primal replay.
  const std::vector<double> g = quadratic_share(stk, m, rx, rslack, ry);
  long pi = static_cast<long>(stk->idata.size()), pr = static_cast<long>(stk->rdata.size());
  while (pi > 0) {
    const int op = I[pi - 1];
    switch (op) {
      case PNP_OP_ROW_MAP: {
        const int cnt = I[pi - 2];
        const int *rows = I + pi - 2 - cnt;
        for (int i = 0; i < mr; ++i) y[i] = 0.0;
        for (int k = 0; k < cnt; ++k) {
          const int r = rows[k];
          y[r] = ry ? ry[k] : 0.0;
          slack[r] = rslack ? rslack[k] : 0.0;
          if (basis && rrbas) rbas[r] = rrbas[k] >= 0 ? 0 : rrbas[k];
        }
        pi -= cnt + 2;
        break;
      }
      case PNP_OP_COL_MAP: {
        const int cnt = I[pi - 2];
        const int *cols = I + pi - 2 - cnt;
        for (int j = 0; j < n; ++j) x[j] = 0.0;
        for (int k = 0; k < cnt; ++k) {
          const int c = cols[k];
          x[c] = rx ? rx[k] : 0.0;
          d[c] = rd ? rd[k] : 0.0;
          if (basis && rcbas) cbas[c] = rcbas[k] >= 0 ? 0 : rcbas[k];
        }
        pi -= cnt + 2;
        break;
      }
      case PNP_OP_ROW_REMOVED: {
        const int r = I[pi - 2];
        y[r] = 0.0;
        slack[r] = 0.0;
        if (basis) rbas[r] = 0;
        pi -= 2;
        break;
      }
      case PNP_OP_COL_FIXED: {
        const int j = I[pi - 2], forcing = I[pi - 3], nprime = I[pi - 4];
        const int up = I[pi - 5], lo = I[pi - 6];
        const int c = nprime >= 0 ? nprime : ~nprime;
        const int *rows = I + pi - 6 - c;
        const double xv = R[pr - 1], cj = R[pr - 2], oub = R[pr - 3], olb = R[pr - 4];
        const double *coef = R + pr - 4 - c;
        x[j] = xv;
        double w = cj + (j < static_cast<int>(g.size()) ? g[j] : 0.0), alo = 0.0, aup = 0.0,
               aforce = 0.0;
        for (int k = 0; k < c; ++k) {
          const int r = rows[k];
          if (r == forcing) aforce = coef[k];
          if (r == lo) alo = coef[k];
          if (r == up) aup = coef[k];
          if (r != lo && r != up) w -= coef[k] * y[r];
        }
        // The rows that gave the column its bounds take over the part of its
        // reduced cost that its own bounds cannot carry at x.
        double dj = w;
        if (lo >= 0) dj -= alo * y[lo];
        if (up >= 0 && up != lo) dj -= aup * y[up];
        const bool at_lo = xv <= olb + tp, at_up = xv >= oub - tp;
        const double big = td * (std::fabs(w) + 1);
        if (lo >= 0 && lo == up) {
          y[lo] = w / alo;
          dj = 0.0;
        } else if (s * dj < -big && !at_up && up >= 0) {
          y[up] = (w - (lo >= 0 ? alo * y[lo] : 0.0)) / aup;
          dj = 0.0;
        } else if (s * dj > big && !at_lo && lo >= 0) {
          y[lo] = (w - (up >= 0 ? aup * y[up] : 0.0)) / alo;
          dj = 0.0;
        }
        const double v = dj;
        if (forcing >= 0) dj += aforce * y[forcing];
        d[j] = dj;
        if (basis) {
          const bool atl = xv <= olb + tp, atu = xv >= oub - tp;
          int stc = atl ? -1 : -4;
          if (atu && !(atl && s * v > 0)) stc = -2;
          if (!atl && !atu && olb <= -PNP_INF && oub >= PNP_INF && std::fabs(xv) <= tp) stc = -3;
          if (nprime < 0 && up >= 0) {
            const bool swap = atu ? std::fabs(v) < td : (!atl || std::fabs(v) < td);
            if (swap) {
              rbas[up] = -1;
              stc = 0;
            }
          }
          cbas[j] = stc;
        }
        stage_lb[j] = olb;
        stage_ub[j] = oub;
        pi -= c + 6;
        pr -= c + 4;
        break;
      }
      case PNP_OP_COL_SUBST: {
        const int row = I[pi - 2], second = I[pi - 3], j = I[pi - 4];
        const int K = I[pi - 5], L = I[pi - 6];
        // the second column's part sits between the header and j's part
        const int e = second >= 0 ? I[pi - 7] : 0;
        const long si = second >= 0 ? e : 0, sr = second >= 0 ? e + 2 : 0;
        const int *korows = I + pi - 7 - (e - 1);
        const int *orows = I + pi - 6 - si - (K - 1);
        const int *cols = orows - L;
        const double lbj = R[pr - 1], ubj = R[pr - 2], b = R[pr - 3], cj = R[pr - 4];
        const double lbk = second >= 0 ? R[pr - 5] : 0.0, ubk = second >= 0 ? R[pr - 6] : 0.0;
        const double ck = second >= 0 ? R[pr - 7] : 0.0;
        const double *kocoef = R + pr - 7 - (e - 1);
        const double *ocoef = R + pr - 4 - sr - (K - 1);
        const double *rcoef = ocoef - L;
        double r = b, aj = 0.0, ak = 0.0;
        for (int k = 0; k < L; ++k) {
          if (cols[k] == j) aj = rcoef[k];
          else r -= rcoef[k] * x[cols[k]];
          if (cols[k] == second) ak = rcoef[k];
        }
        if (aj == 0.0) return 0;
        x[j] = bounded(r / aj, lbj, ubj);
        double w = cj;
        for (int k = 0; k < K - 1; ++k) w -= ocoef[k] * y[orows[k]];
        y[row] = w / aj;
        d[j] = 0.0;
        if (basis) {
          rbas[row] = -1;
          cbas[j] = 0;
        }
        if (second >= 0 && ak != 0.0) {
          // x_k's bounds at the time of the substitution were [lbk, ubk];
          // tighter bounds it had only through x_j must not carry a reduced
          // cost: then the row's dual makes d_k zero and x_j goes nonbasic
          const int k = second;
          double wk = ck;
          for (int q = 0; q < e - 1; ++q) wk -= kocoef[q] * y[korows[q]];
          const double dk = wk - ak * y[row];
          const bool atl = x[k] <= lbk + tp, atu = x[k] >= ubk - tp;
          const double tol = td * (1.0 + std::fabs(wk));
          bool swap;
          if (atl && atu) swap = false;
          else if (atl) swap = s * dk < -tol;
          else if (atu) swap = s * dk > tol;
          else swap = std::fabs(dk) > tol;
          if (basis && cbas[k] < 0 && !atl && !atu) swap = true;
          if (basis && cbas[k] >= 0) swap = false;  // basic: d_k is zero already
          if (swap) {
            y[row] = wk / ak;
            d[k] = 0.0;
            d[j] = w - aj * y[row];
            if (basis) {
              const bool jl = x[j] <= lbj + tp, ju = x[j] >= ubj - tp;
              cbas[k] = 0;
              cbas[j] = jl ? -1 : (ju ? -2 : -4);
            }
          } else {
            d[k] = dk;
            if (basis && cbas[k] < 0) cbas[k] = atl ? -1 : -2;
          }
          stage_lb[k] = lbk;
          stage_ub[k] = ubk;
        }
        stage_lb[j] = lbj;
        stage_ub[j] = ubj;
        pi -= L + K + 5 + si;
        pr -= L + K + 3 + sr;
        break;
      }
      case PNP_OP_QUAD_SUBST: {
        // ints: row columns (L), j's other rows (K - 1), L, K, j, p, row;
        // reals: row coefficients (L), j's other coefficients (K - 1), q_j,
        // c_j, rhs, ub_j, lb_j
        const int row = I[pi - 2], p = I[pi - 3], j = I[pi - 4], K = I[pi - 5], L = I[pi - 6];
        const int *orows = I + pi - 6 - (K - 1);
        const int *cols = orows - L;
        const double lbj = R[pr - 1], ubj = R[pr - 2], b = R[pr - 3], cj = R[pr - 4];
        const double qv = R[pr - 5];
        const double *ocoef = R + pr - 5 - (K - 1);
        const double *rcoef = ocoef - L;
        double r = b, aj = 0.0;
        for (int k = 0; k < L; ++k) {
          if (cols[k] == j) aj = rcoef[k];
          else r -= rcoef[k] * x[cols[k]];
        }
        if (aj != 0.0) {
          x[j] = bounded(r / aj, lbj, ubj);
          double w = qv * x[p] + cj;
          for (int k = 0; k < K - 1; ++k) w -= ocoef[k] * y[orows[k]];
          y[row] = w / aj;
        }
        d[j] = 0.0;
        pi -= L + K + 5;
        pr -= L + K + 4;
        break;
      }
      case PNP_OP_MERGE: {
        const int j = I[pi - 2], k = I[pi - 3];
        const double mu = R[pr - 1], ubj = R[pr - 2], lbj = R[pr - 3];
        const double ubk = R[pr - 4], lbk = R[pr - 5];
        const double o = x[j];
        x[j] = split_merged(o, mu, lbk, ubk, lbj, ubj);
        x[k] = (o - x[j]) / mu;
        d[k] = mu * d[j];
        if (basis) {
          auto status_of = [&](double v, double lo, double hi) {
            if (v >= hi - tp && v != lo) return -2;
            if (v <= lo + tp) return -1;
            if (std::fabs(v) <= tp && lo <= -PNP_INF && hi >= PNP_INF) return -3;
            return -4;
          };
          const int merged = cbas[j];
          const int sj = status_of(x[j], lbj, ubj);
          if (merged >= 0 && sj == -4) {
            const int sk = status_of(x[k], lbk, ubk);
            if (sk == -4) {  // both strictly inside: k takes the basic slot
              cbas[k] = 0;
              cbas[j] = -4;
            } else {
              cbas[j] = 0;
              cbas[k] = sk;
            }
          } else {
            if (merged >= 0) cbas[k] = 0;
            else cbas[k] = x[k] <= lbk + tp ? -1 : (x[k] >= ubk - tp ? -2 : -4);
            cbas[j] = sj;
          }
        }
        stage_lb[j] = lbj;
        stage_ub[j] = ubj;
        stage_lb[k] = lbk;
        stage_ub[k] = ubk;
        pi -= 3;
        pr -= 6;
        break;
      }
      case PNP_OP_DUAL_ROW: {
        // row r_b was replaced by r_a - rho r_b: y_a += w, y_b = -rho w
        const int rb = I[pi - 3], ra = I[pi - 4], c = I[pi - 5];
        const int *listed = I + pi - 5 - c;
        const double rho = R[pr - 1];
        const double w = y[rb];
        y[ra] += w;
        y[rb] = -w * rho;
        if (basis) {
          bool any_basic = false;
          for (int q = 0; q < c; ++q) any_basic = any_basic || cbas[listed[q]] >= 0;
          if (any_basic && rbas[ra] >= 0 && rbas[rb] < 0) {
            rbas[rb] = rbas[ra];
            rbas[ra] = -1;
          }
        }
        pi -= c + 5;
        pr -= 1;
        break;
      }
      case PNP_OP_FORCING: {
        // A forcing row fixed its columns at the bounds of one end of its
        // activity; their reduced costs were computed without it. Its dual
        // is the value nearest 0 that gives every column a reduced cost of
        // the sign its bound allows; the column that limits it becomes basic.
        const int r1 = I[pi - 2], r2 = I[pi - 3], a = I[pi - 4];
        const long ni = r2 >= 0 ? a + I[pi - 5] + 5 : a + 4;
        const long nr = r2 >= 0 ? a + I[pi - 5] : a;
        if (r2 < 0) {
          const int *cols = I + pi - 4 - a;
          const double *coef = R + pr - a;
          double tlo = -PNP_INF, thi = PNP_INF;  // range of s * y_r1
          int klo = -1, khi = -1;
          for (int q = 0; q < a; ++q) {
            const int k = cols[q];
            const double ak = coef[q], sw = s * d[k];
            const bool atl = x[k] <= stage_lb[k] + tp, atu = x[k] >= stage_ub[k] - tp;
            if (atl && atu) continue;
            const double v = sw / ak;
            // at the lower bound s d_k >= 0, i.e. ak t <= s w_k; at the upper
            // bound ak t >= s w_k; strictly between both
            const bool upper_limit = atl ? ak > 0 : (atu ? ak < 0 : true);
            const bool lower_limit = atl ? ak < 0 : (atu ? ak > 0 : true);
            if (upper_limit && v < thi) {
              thi = v;
              khi = q;
            }
            if (lower_limit && v > tlo) {
              tlo = v;
              klo = q;
            }
          }
          double t = 0.0;
          int kb = -1;
          if (tlo > 0.0) {
            t = tlo;
            kb = klo;
          } else if (thi < 0.0) {
            t = thi;
            kb = khi;
          }
          const double yr = s * t;
          y[r1] = yr;
          for (int q = 0; q < a; ++q) d[cols[q]] -= coef[q] * yr;
          if (kb >= 0) {
            d[cols[kb]] = 0.0;
            if (basis && rbas[r1] >= 0) {
              cbas[cols[kb]] = 0;
              rbas[r1] = -1;
            }
          }
        }
        pi -= ni;
        pr -= nr;
        break;
      }
      case PNP_OP_SLACK_ADDED: {
        const int t = I[pi - 4], row = I[pi - 3], sc = I[pi - 2];
        slack[row] = x[sc] * (t < 0 ? -1.0 : 1.0);
        // The row's logical stands for the slack column; a row that is itself
        // basic in the working basis (e.g. removed as redundant) stays basic.
        if (basis && rbas[row] < 0) rbas[row] = cbas[sc] >= 0 ? 0 : (cbas[sc] == -4 ? -4 : -1);
        pi -= 4;
        break;
      }
      case PNP_OP_SLACK_REMOVED: {
        const int t = I[pi - 4], row = I[pi - 3], sc = I[pi - 2];
        const double u = R[pr - 2], b = R[pr - 1];
        x[sc] = (b * u + slack[row]) / u;
        if (basis) {
          // the bound moved into the row was the lower one when the row's
          // sense agrees with the sign of u
          const bool lower_used = (t == 1) == (u > 0);
          cbas[sc] = rbas[row] >= 0 ? 0 : (lower_used ? -1 : -2);
        }
        pi -= 4;
        pr -= 2;
        break;
      }
      default:
        return 0;
    }
  }
  for (int j = 0; j < n_orig; ++j) {
    x_out[j] = x[j];
    d_out[j] = d[j];
    if (cbas_out) cbas_out[j] = cbas[j];
  }
  x = x_out;
  d = d_out;
  cbas = cbas_out;
  const double *lbv = m->lb, *ubv = m->ub;
  if (basis)
    for (int j = 0; j < n_orig; ++j) {
      if (cbas[j] == -1 && lbv && lbv[j] > -PNP_INF) x[j] = lbv[j];
      else if (cbas[j] == -2 && ubv && ubv[j] < PNP_INF) x[j] = ubv[j];
    }
  // slacks and reduced costs from the original data
  for (int i = 0; i < mr; ++i) slack[i] = m->rhs ? m->rhs[i] : 0.0;
  for (int j = 0; j < n_orig; ++j) {
    double dj = m->cost ? m->cost[j] : 0.0;
    const int beg = m->col_beg[j];
    const int end = m->col_len ? beg + m->col_len[j] : m->col_beg[j + 1];
    for (int p = beg; p < end; ++p) {
      const int i = m->row_idx[p];
      slack[i] -= m->a_coef[p] * x[j];
      dj -= m->a_coef[p] * y[i];
    }
    d[j] = dj;
  }
  if (m->n_qc_nonzeros > 0) {
    std::vector<double> qrow(mr, 0.0);
    (void)pnp_quad_values(m, x, qrow.data());
    for (int i = 0; i < mr; ++i) slack[i] -= qrow[i];
    genpre_quadratic_reduced_costs(m, x, d, y);
  }
  if (pnp_model_nonlinear(m)) {
    // a nonlinear row's value is its evaluation at x; the reduced costs take
    // the gradients of the nonlinear parts (a failed evaluation leaves the
    // linear values)
    for (int i = 0; i < mr; ++i) {
      if (!m->nlp_row_count || m->nlp_row_count[i] <= 0) continue;
      double g = 0.0;
      if (pnp_eval_nl_row(m, i, x, &g) == 0) slack[i] = (m->rhs ? m->rhs[i] : 0.0) - g;
    }
    (void)genpre_reduced_costs(m, x, d, y);
  }
  return 1;
}

namespace {

// Lengths of the record whose op code sits at I[pi - 1]; false for an
// unknown op code.
bool record_len(const int *I, long pi, long *ni, long *nr) {
  const int op = I[pi - 1];
  switch (op) {
    case PNP_OP_ROW_REMOVED: *ni = 2; *nr = 0; return true;
    case PNP_OP_COL_FIXED: {
      const int c = I[pi - 4] >= 0 ? I[pi - 4] : ~I[pi - 4];
      *ni = c + 6;
      *nr = c + 4;
      return true;
    }
    case PNP_OP_COL_SUBST: {
      const int L = I[pi - 6], K = I[pi - 5];
      *ni = L + K + 5;
      *nr = L + K + 3;
      if (I[pi - 3] >= 0) {
        const int e = I[pi - 7];
        *ni += e;
        *nr += e + 2;
      }
      return true;
    }
    case PNP_OP_COL_MAP:
    case PNP_OP_ROW_MAP: *ni = I[pi - 2] + 2; *nr = 0; return true;
    case 8: *ni = 3; *nr = 6; return true;
    case 12: {
      const int a = I[pi - 4];
      if (I[pi - 3] >= 0) {
        const int b = I[pi - 5];
        *ni = a + b + 5;
        *nr = a + b;
      } else {
        *ni = a + 4;
        *nr = a;
      }
      return true;
    }
    case 13: *ni = I[pi - 5] + 5; *nr = 1; return true;
    case 14: *ni = 4; *nr = 0; return true;
    case 15: *ni = 4; *nr = 2; return true;
    case 16: {
      const int L = I[pi - 6], K = I[pi - 5];
      *ni = L + K + 5;
      *nr = L + K + 4;
      return true;
    }
    default: return false;
  }
}

}  // namespace

int genpre_expand_point(pnp_stack *stk, PXmodel *m, double *wx, const double *rx, double *v,
                        const double *weights) {
  (void)m;
  (void)weights;
  const int n = std::max(stk->n_work, stk->n_orig);
  const int nr = stk->n_reduced > 0 ? stk->n_reduced : n;
  for (int j = 0; j < n; ++j) wx[j] = j < nr ? rx[j] : 0.0;
  const int *I = stk->idata.data();
  const double *R = stk->rdata.data();
  long pi = static_cast<long>(stk->idata.size()), pr = static_cast<long>(stk->rdata.size());
  while (pi > 0) {
    const int op = I[pi - 1];
    long ni, nrl;
    if (!record_len(I, pi, &ni, &nrl)) return 0;
    switch (op) {
      case PNP_OP_COL_MAP: {
        const int cnt = I[pi - 2];
        for (int j = 0; j < n; ++j) wx[j] = 0.0;
        for (int k = 0; k < cnt; ++k) wx[I[pi - 2 - cnt + k]] = rx[k];
        break;
      }
      case PNP_OP_ROW_REMOVED: v[I[pi - 2]] = 0.0; break;
      case PNP_OP_COL_FIXED: wx[I[pi - 2]] = R[pr - 1]; break;
      case PNP_OP_COL_SUBST:
      case 16: {
        const int j = I[pi - 4], K = I[pi - 5], L = I[pi - 6];
        // a second column's part (its other rows and count; its coefficients,
        // cost and bounds) lies between the header and j's part
        const int e = op == PNP_OP_COL_SUBST && I[pi - 3] >= 0 ? I[pi - 7] : 0;
        const long si = e, sr = e > 0 ? e + 2 : 0;
        const int *cols = I + pi - 6 - si - (K - 1) - L;
        const int top = op == 16 ? 5 : 4;  // reals above the coefficients
        const double lbj = R[pr - 1], ubj = R[pr - 2], b = R[pr - 3];
        const double *rcoef = R + pr - top - sr - (K - 1) - L;
        double r = b, aj = 0.0;
        for (int k = 0; k < L; ++k) {
          if (cols[k] == j) aj = rcoef[k];
          else r -= rcoef[k] * wx[cols[k]];
        }
        if (aj != 0.0) wx[j] = bounded(r / aj, lbj, ubj);
        break;
      }
      case PNP_OP_MERGE: {
        const int k = I[pi - 3], j = I[pi - 2];
        const double lbk = R[pr - 5], ubk = R[pr - 4], lbj = R[pr - 3], ubj = R[pr - 2];
        const double mu = R[pr - 1], o = wx[j];
        wx[j] = split_merged(o, mu, lbk, ubk, lbj, ubj);
        wx[k] = (o - wx[j]) / mu;
        break;
      }
      case 14: {
        const int t = I[pi - 4], row = I[pi - 3], sc = I[pi - 2];
        v[row] = wx[sc] * (t < 0 ? -1.0 : 1.0);
        break;
      }
      case 15: {
        const int row = I[pi - 3], col = I[pi - 2];
        const double u = R[pr - 2], b = R[pr - 1];
        wx[col] = (b * u + v[row]) / u;
        break;
      }
      default: break;  // ops 11, 12, 13 leave the point alone
    }
    pi -= ni;
    pr -= nrl;
  }
  return 1;
}

int genpre_presolve_point(pnp_stack *stk, double *wx, const double *x, const double *rowvals,
                          double *rx, long *pos, int cap, int *nrec) {
  const int n = std::max(stk->n_work, stk->n_orig);
  const long total = n + stk->m_orig;
  for (long j = 0; j < total; ++j) wx[j] = j < stk->n_orig ? x[j] : 0.0;
  const int *I = stk->idata.data();
  const double *R = stk->rdata.data();
  long pi = static_cast<long>(stk->idata.size());
  int cnt = 0;
  bool overflow = false;
  while (pi > 0) {
    long ni, nrl;
    if (!record_len(I, pi, &ni, &nrl)) break;
    if (cnt < cap) pos[cnt++] = pi;
    else overflow = true;
    pi -= ni;
  }
  if (nrec) *nrec = cnt;
  if (overflow) return 0;
  bool mapped = false;
  long pr = 0;  // reals consumed from the bottom
  for (int r = cnt - 1; r >= 0; --r) {
    const long top = pos[r];
    long ni, nrl;
    (void)record_len(I, top, &ni, &nrl);
    const int op = I[top - 1];
    if (op == 8) {
      wx[I[top - 2]] += R[pr + 5] * wx[I[top - 3]];
    } else if (op == 14) {
      const int t = I[top - 4], row = I[top - 3], sc = I[top - 2];
      wx[sc] = (t < 0 ? -1.0 : 1.0) * rowvals[row];
    } else if (op == PNP_OP_COL_MAP) {
      const int c = I[top - 2];
      for (int k = 0; k < c; ++k) rx[k] = wx[I[top - 2 - c + k]];
      mapped = true;
    }
    pr += nrl;
  }
  if (!mapped)
    for (int j = 0; j < n; ++j) rx[j] = wx[j];
  return 1;
}
