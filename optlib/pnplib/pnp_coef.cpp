/*
 * pnp_coef.cpp - coefficient reduction of the general presolve: integer
 * columns of inequality rows get smaller coefficients where the row cannot
 * bind once the column leaves its bound, which tightens the continuous
 * relaxation and keeps every integer point.
 */
#include <cmath>

#include "pnplib/pnp_int.h"

namespace {

// The row as "sum a_k x_k <= b" (sign +1) or ">= b" (sign -1): an inequality
// row, or an equality whose slack column is still the row's own (one entry,
// bounds [0, inf), cost 0). slack receives that column or -1. 0 when the row
// is no inequality.
int inequality_sign(const pnp_state *st, int r, int *slack) {
  *slack = -1;
  const int t = st->rowtype[r];
  if (t == 1 || t == -1) return t;
  if (t != 0 || st->row_slack.empty() || st->row_slack[r] <= 0) return 0;
  const int s = st->row_slack[r] - 1;
  if (st->colcnt[s] != 1 || st->lb[s] != 0.0 || st->ub[s] < PNP_INF || st->cost[s] != 0.0)
    return 0;
  for (int p = st->cbeg[s]; p < st->cend[s]; ++p)
    if (st->cind[p] == r && st->cval[p] != 0.0) {
      *slack = s;
      return st->cval[p] > 0 ? 1 : -1;
    }
  return 0;
}

// Writes the new coefficient v of column j in row r into both copies.
void set_coef(pnp_state *st, int r, int j, int row_pos, double v) {
  st->rval[row_pos] = v;
  for (int p = st->cbeg[j]; p < st->cend[j]; ++p)
    if (st->cind[p] == r) {
      st->cval[p] = v;
      break;
    }
}

}  // namespace

// Coefficient reduction on every inequality row with integer columns.
// Transformation, for the row written as sum a_k x_k <= b with maximum
// activity U (all bounds finite) and U > b: an integer column j with a > 0
// and U - a < b (the row cannot bind with x_j <= ub_j - 1) takes a - d and
// the row b - d ub_j, d = b - (U - a); with a < 0 and U + a < b (x_j >=
// lb_j + 1) the column takes a + d and the row b + d lb_j, d = b - (U + a).
// At x_j = ub_j (lb_j) the row is the same, below (above) it still cannot
// bind, so the integer points of the row do not change; U - b stays the same
// and the other columns of the row are checked with the new values.
// Postsolve: no record: the primal values are those of the original, and
// slacks and reduced costs are recomputed from the original rows.
// Returns 1 when any coefficient changed, 0 none.
int genpre_coef_reduction(pnp_state *st) {
  if (st->coltype.empty()) return 0;
  int changed = 0;
  for (int r = 0; r < st->m; ++r) {
    if (st->rowdel[r] || st->rowcnt[r] < 2) continue;
    int slack = -1;
    const int sign = inequality_sign(st, r, &slack);
    if (sign == 0) continue;
    bool has_int = false, finite = true;
    double U = 0.0;
    for (int p = st->rbeg[r]; p < st->rbeg[r + 1] && finite; ++p) {
      const int k = st->rind[p];
      if (k == slack || st->colcnt[k] < 0 || st->rval[p] == 0.0) continue;
      const double a = sign * st->rval[p];
      const double bnd = a > 0 ? st->ub[k] : st->lb[k];
      if (std::fabs(bnd) >= PNP_ACT_INF) finite = false;
      U += a * bnd;
      has_int = has_int || !pnp_continuous(st, k);
    }
    if (!has_int || !finite) continue;
    double b = sign * st->rhs[r];
    const double gap = U - b;  // stays the same through the reductions
    if (gap <= st->tol_feas * (1 + std::fabs(b))) continue;  // redundant: the row pass
    bool row_changed = false;
    for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
      const int k = st->rind[p];
      if (k == slack || st->colcnt[k] < 0 || st->rval[p] == 0.0 || pnp_continuous(st, k))
        continue;
      const double a = sign * st->rval[p], lb = st->lb[k], ub = st->ub[k];
      if (ub - lb < 1.0 - st->tol_feas) continue;  // no room for a unit step
      const double d = a > 0 ? b - (U - a) : b - (U + a);
      if (d <= 1e-7 * (1 + std::fabs(a)) || d <= st->tol_feas * (1 + std::fabs(b))) continue;
      const double anew = a > 0 ? a - d : a + d;
      const double bnd = a > 0 ? ub : lb;
      b -= (a - anew) * bnd;
      U -= (a - anew) * bnd;
      set_coef(st, r, k, p, sign * anew);
      row_changed = true;
    }
    if (row_changed) {
      st->rhs[r] = sign * b;
      st->coef_changed = true;
      if (!st->act_stale.empty()) st->act_stale[r] = 1;
      changed = 1;
    }
  }
  return changed;
}
