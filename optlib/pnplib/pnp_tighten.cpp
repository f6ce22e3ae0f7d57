/*
 * pnp_tighten.cpp - the primal pass of the general presolve for callers that
 * keep neither a basis nor the column bounds: the bounds of continuous
 * columns are tightened from the row activities in rounds, columns whose
 * tightened bounds meet are fixed, and the other bounds mostly go back to
 * their values.
 */
#include <cmath>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

// Magnitudes between these count as "huge" finite bounds that a moderate
// implied bound may replace for good.
constexpr double kHugeBound = 1e8;
constexpr int kRounds = 11;

void set_lb(pnp_state *st, int j, double v) {
  st->lb[j] = v;
  pnp_mark_column_rows(st, j);
}

void set_ub(pnp_state *st, int j, double v) {
  st->ub[j] = v;
  pnp_mark_column_rows(st, j);
}

// One round over the active rows: every continuous column's bounds are
// raised (lowered) to what its rows imply when that gains more than t
// relative to the bound. Returns 1 when a bound moved, 0 when none did, -1
// when a row leaves a column an empty range.
int tighten_round(pnp_state *st, double t) {
  int moved = 0;
  for (int i = 0; i < st->m; ++i) {
    if (st->rowdel[i] || st->rowtype[i] == -2) continue;
    for (int p = st->rbeg[i]; p < st->rbeg[i + 1]; ++p) {
      const int j = st->rind[p];
      const double a = st->rval[p];
      if (st->colcnt[j] < 0 || a == 0.0 || !pnp_continuous(st, j)) continue;
      if (std::fabs(a) <= st->tol_fix) continue;  // tiny entries imply nothing reliable
      double il, iu;
      bool lfin, ufin;
      pnp_implied_from_row(st, i, j, a, &il, &lfin, &iu, &ufin);
      const double lb = st->lb[j], ub = st->ub[j];
      if (lfin && std::fabs(il) < PNP_ACT_INF &&
          (lb <= -PNP_ACT_INF || il > lb + t * (1 + std::fabs(il)))) {
        if (il > ub + st->tol_feas * (1 + std::fabs(ub))) return -1;
        set_lb(st, j, il < ub ? il : ub);
        moved = 1;
      }
      const double lb2 = st->lb[j];
      if (ufin && std::fabs(iu) < PNP_ACT_INF &&
          (ub >= PNP_ACT_INF || iu < ub - t * (1 + std::fabs(iu)))) {
        if (iu < lb2 - st->tol_feas * (1 + std::fabs(lb2))) return -1;
        set_ub(st, j, iu > lb2 ? iu : lb2);
        moved = 1;
      }
    }
  }
  return moved;
}

}  // namespace

// Bound tightening without basis and without bound keeping.
// Transformation: up to 11 rounds of activity-based tightening of the
// continuous columns (the tolerance grows tenfold per changing round after
// the third while it is below 1e-5). Then per active column: a saved bound
// of magnitude in [1e8, 1e30) whose tightened value lies within 1e8 is
// replaced by it; a column whose tightened bounds meet within the fixing
// tolerance is fixed at their midpoint, kept within its saved bounds (op 3);
// otherwise both bounds go back to their saved values, except a lower bound
// tightened to exactly 0, which is kept. Every bound kept is implied by the
// rows, so the feasible set and the optimum stay the same.
// Postsolve: op 3 gives a fixed column its value and its reduced cost from
// its stored entries; kept bounds need no record (the original bounds are
// the model's own).
// Returns 1 when anything changed, 0 none, -1 infeasible.
int genpre_tighten_bounds(pnp_state *st) {
  const std::vector<double> slb = st->lb, sub = st->ub;
  double t = st->tol_feas;
  for (int i = 0; i < kRounds; ++i) {
    const int r = tighten_round(st, t);
    if (r < 0) return -1;
    if (r != 1) break;
    if (i >= 2 && t < 1e-5) t *= 10;
  }
  int changed = 0;
  for (int j = 0; j < st->n; ++j) {
    if (st->colcnt[j] < 0) continue;
    double sl = slb[j], su = sub[j];
    const double tl = st->lb[j], tu = st->ub[j];
    if (tl == sl && tu == su) continue;
    if (std::fabs(su) >= kHugeBound && std::fabs(su) < PNP_INF && std::fabs(tu) < kHugeBound) {
      su = tu;
      changed = 1;
    }
    if (std::fabs(sl) >= kHugeBound && std::fabs(sl) < PNP_INF && std::fabs(tl) < kHugeBound) {
      sl = tl;
      changed = 1;
    }
    if (tu - tl <= st->tol_fix) {
      double x = (tl + tu) / 2;
      if (x < slb[j]) x = slb[j];
      if (x > sub[j]) x = sub[j];
      genpre_fix_column(st, j, x, -1, -1, slb[j], sub[j], -1);
      changed = 1;
      continue;
    }
    if (tu != su) set_ub(st, j, su);
    if (tl != sl) {
      if (tl == 0.0) changed = 1;  // a lower bound tightened to 0 is kept
      else set_lb(st, j, sl);
    }
  }
  return changed;
}
