/*
 * pnp_dual.cpp - the dual column pass of the general presolve: bounds on the
 * row duals, read from the column singletons that have an infinite bound,
 * fix the sign of other columns' reduced costs; such a dominated column sits
 * at the bound its reduced cost pushes it to.
 */
#include <cmath>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

// A reduced cost counts as of fixed sign when its whole range lies this far
// beyond zero (relative to 1 + |c_j|).
constexpr double kStrictDual = 1e-9;

}  // namespace

// Dual bounds: with t_i = s y_i (s the objective sense), a continuous column
// singleton k in row i (coefficient a, cost c) needs s d_k = s c - a t_i >= 0
// when it has no upper bound and <= 0 when it has no lower bound; slack
// columns give every former inequality its dual sign this way. A column j
// whose s d_j = s c_j - sum a_ij t_i is positive over the whole box of t is
// at its lower bound in every optimal solution (negative: at its upper
// bound); it is fixed there (op 3 without bound rows).
// Postsolve: op 3 computes d_j = c_j - sum a_ij y_i, which keeps its sign
// because the postsolved duals respect the singletons' bounds.
// Returns 0 (no change) or 1 (columns fixed).
int genpre_dual_columns(pnp_state *st) {
  const double s = st->osense;
  std::vector<double> tlo(st->m, -PNP_INF), thi(st->m, PNP_INF);
  for (int k = 0; k < st->n; ++k) {
    if (st->colcnt[k] != 1 || !pnp_movable(st, k)) continue;
    const bool no_up = st->ub[k] >= PNP_INF, no_lo = st->lb[k] <= -PNP_INF;
    if (!no_up && !no_lo) continue;
    for (int p = st->cbeg[k]; p < st->cend[k]; ++p) {
      const int i = st->cind[p];
      const double a = st->cval[p];
      if (st->rowdel[i] || a == 0.0) continue;
      const double v = s * st->cost[k] / a;
      // no upper bound: a t <= s c; no lower bound: a t >= s c
      if (no_up) {
        if (a > 0) thi[i] = std::min(thi[i], v);
        else tlo[i] = std::max(tlo[i], v);
      }
      if (no_lo) {
        if (a > 0) tlo[i] = std::max(tlo[i], v);
        else thi[i] = std::min(thi[i], v);
      }
      break;
    }
  }
  for (int i = 0; i < st->m; ++i) {
    if (st->rowdel[i]) continue;
    if (st->rowtype[i] == -2) tlo[i] = thi[i] = 0.0;
    if (tlo[i] > thi[i]) {  // no dual feasible value: leave the row to the solver
      tlo[i] = -PNP_INF;
      thi[i] = PNP_INF;
    }
  }
  int changed = 0;
  for (int j = 0; j < st->n; ++j) {
    if (st->colcnt[j] <= 0 || !pnp_movable(st, j)) continue;
    const double lb = st->lb[j], ub = st->ub[j];
    if (ub - lb <= st->tol_fix) continue;
    double dmin = s * st->cost[j], dmax = dmin;
    bool min_fin = true, max_fin = true;
    for (int p = st->cbeg[j]; p < st->cend[j]; ++p) {
      const int i = st->cind[p];
      const double a = st->cval[p];
      if (st->rowdel[i] || a == 0.0) continue;
      // a t over [tlo, thi]
      const double at_lo = tlo[i] <= -PNP_INF ? (a > 0 ? -PNP_INF : PNP_INF) : a * tlo[i];
      const double at_hi = thi[i] >= PNP_INF ? (a > 0 ? PNP_INF : -PNP_INF) : a * thi[i];
      const double amin = std::min(at_lo, at_hi), amax = std::max(at_lo, at_hi);
      if (amax >= PNP_INF) min_fin = false;
      else dmin -= amax;
      if (amin <= -PNP_INF) max_fin = false;
      else dmax -= amin;
      if (!min_fin && !max_fin) break;
    }
    const double eps = kStrictDual * (1.0 + std::fabs(st->cost[j]));
    if (min_fin && dmin > eps && lb > -PNP_INF) {
      genpre_fix_column(st, j, lb, -1, -1, lb, ub, -1);
      changed = 1;
    } else if (max_fin && dmax < -eps && ub < PNP_INF) {
      genpre_fix_column(st, j, ub, -1, -1, lb, ub, -1);
      changed = 1;
    }
  }
  return changed;
}
