/*
 * pnp_postsolve.cpp - the replay of the postsolve stack: rebuilds the full
 * solution of the original model (values, slacks, duals, reduced costs and
 * basis statuses) from the reduced model's solution, record by record from
 * the top of the stack.
 */
#include <cmath>
#include <cstring>

#include "pnplib/pnp_int.h"

namespace {

double bounded(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int genpre_postsolve_full(pnp_stack *stk, PXmodel *m, double *x, double *slack, double *y,
                          double *d, int *cbas, int *rbas, const double *rx,
                          const double *rslack, const double *ry, const double *rd,
                          const int *rcbas, const int *rrbas) {
  const int n = stk->n_orig, mr = stk->m_orig;
  const pxi_lp_param *par = m->lp_param;
  const double tp = par && par->solver_feastol > 0 ? par->solver_feastol : 1e-7;
  const double td = par && par->solver_opttol > 0 ? par->solver_opttol : 1e-7;
  const double s = stk->osense;
  const bool basis = cbas && rbas;
  if (basis) {
    for (int j = 0; j < n; ++j) cbas[j] = -1;
    for (int i = 0; i < mr; ++i) rbas[i] = -1;
  }
  const int *I = stk->idata.data();
  const double *R = stk->rdata.data();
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
        double w = cj, alo = 0.0, aup = 0.0, aforce = 0.0;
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
        pi -= c + 6;
        pr -= c + 4;
        break;
      }
      case PNP_OP_COL_SUBST: {
        const int row = I[pi - 2], second = I[pi - 3], j = I[pi - 4];
        const int K = I[pi - 5], L = I[pi - 6];
        if (second >= 0) return 0;  // two-column records are not written by this presolve
        const int *orows = I + pi - 6 - (K - 1);
        const int *cols = orows - L;
        const double lbj = R[pr - 1], ubj = R[pr - 2], b = R[pr - 3], cj = R[pr - 4];
        const double *ocoef = R + pr - 4 - (K - 1);
        const double *rcoef = ocoef - L;
        double r = b, aj = 0.0;
        for (int k = 0; k < L; ++k) {
          if (cols[k] == j) aj = rcoef[k];
          else r -= rcoef[k] * x[cols[k]];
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
        pi -= L + K + 5;
        pr -= L + K + 3;
        break;
      }
      default:
        return 0;
    }
  }
  const double *lbv = m->lb, *ubv = m->ub;
  if (basis)
    for (int j = 0; j < n; ++j) {
      if (cbas[j] == -1 && lbv && lbv[j] > -PNP_INF) x[j] = lbv[j];
      else if (cbas[j] == -2 && ubv && ubv[j] < PNP_INF) x[j] = ubv[j];
    }
  // slacks and reduced costs from the original data
  for (int i = 0; i < mr; ++i) slack[i] = m->rhs ? m->rhs[i] : 0.0;
  for (int j = 0; j < n; ++j) {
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
  return 1;
}
