/*
 * pnp_doubleton.cpp - doubleton equality rows of the general presolve: an
 * equality a x_j + b x_k = rhs in which x_j is a column singleton is used to
 * substitute x_j out; x_j's bounds move onto x_k and its cost onto x_k's cost
 * and the objective constant. A singleton inequality row, once it carries its
 * slack column, is such a row, so this is also where those rows become column
 * bounds.
 */
#include <cmath>

#include "pnplib/pnp_int.h"

namespace {

// Largest magnitude a bound moved onto the partner column may take: beyond
// it the substitution is left alone rather than creating badly scaled bounds.
constexpr double kMaxMovedBound = 1e9;

}  // namespace

// Row r: a x_j + b x_k = rhs with x_j a continuous column singleton.
// Transformation: x_j = (rhs - b x_k) / a; x_k gets the bounds that
// lb_j <= x_j <= ub_j imply, cost c_k - c_j b / a, the objective constant
// grows by c_j rhs / a; row r and column j leave the model.
// Postsolve (op 5 with k as second column): x_j from the row, clamped into
// its bounds. The row dual is first y_r = c_j / a (x_j basic, d_j = 0); when
// that leaves x_k a reduced cost of the wrong sign for its own bounds, or x_k
// sits nonbasic at a bound it only had through x_j, y_r = w_k / b instead, so
// that x_k becomes basic with d_k = 0 and x_j nonbasic at its bound.
// Returns 0 (not applicable), 1 (substituted) or -1 (the moved bounds cross).
int genpre_push_row_doubleton(pnp_state *st, int r) {
  if (st->rowdel[r] || st->rowtype[r] != 0) return 0;
  int col[2] = {-1, -1};
  double coef[2] = {0.0, 0.0};
  int cnt = 0;
  for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
    const int k = st->rind[p];
    if (st->colcnt[k] < 0 || st->rval[p] == 0.0) continue;
    if (cnt < 2) {
      col[cnt] = k;
      coef[cnt] = st->rval[p];
    }
    ++cnt;
  }
  if (cnt != 2) return 0;
  if (std::fabs(coef[0]) <= st->tol_fix || std::fabs(coef[1]) <= st->tol_fix) return 0;
  // the column to substitute: a continuous singleton, the one with the larger
  // coefficient when both are, so that the division is the better scaled one
  int pick = -1;
  for (int t = 0; t < 2; ++t) {
    if (st->colcnt[col[t]] != 1 || !pnp_movable(st, col[t])) continue;
    if (pick < 0 || std::fabs(coef[t]) > std::fabs(coef[pick])) pick = t;
  }
  if (pick < 0) return 0;
  const int j = col[pick], k = col[1 - pick];
  const double a = coef[pick], b = coef[1 - pick];
  // an integer partner would need rounded bounds; a frozen one keeps its cost
  if (!pnp_movable(st, k)) return 0;
  const double rhs = st->rhs[r];
  const double rho = a / b, base = rhs / b;
  const double lbj = st->lb[j], ubj = st->ub[j];
  // x_k = base - rho x_j over x_j in [lbj, ubj]
  const double at_lbj = lbj <= -PNP_INF ? NAN : base - rho * lbj;
  const double at_ubj = ubj >= PNP_INF ? NAN : base - rho * ubj;
  double tlo, thi;
  if (rho > 0) {
    tlo = std::isnan(at_ubj) ? -PNP_INF : at_ubj;
    thi = std::isnan(at_lbj) ? PNP_INF : at_lbj;
  } else {
    tlo = std::isnan(at_lbj) ? -PNP_INF : at_lbj;
    thi = std::isnan(at_ubj) ? PNP_INF : at_ubj;
  }
  const double lbk = st->lb[k], ubk = st->ub[k];
  double nlb = lbk, nub = ubk;
  if (tlo > nlb) {
    if (std::fabs(tlo) > kMaxMovedBound) return 0;
    nlb = tlo;
  }
  if (thi < nub) {
    if (std::fabs(thi) > kMaxMovedBound) return 0;
    nub = thi;
  }
  if (nlb > nub + st->tol_feas * (1.0 + std::fabs(nub))) return -1;
  if (nlb > nub) nlb = nub = (nlb + nub) / 2;

  // record: the row's entries, j's other rows (none), k's other rows with
  // k's count, then L, K, j, k, r, 5; reals in the same order with k's cost
  // and bounds and then j's cost, the right-hand side and j's bounds
  pnp_stack *s = st->stk;
  const double cj = st->cost[j], ck = st->cost[k];
  s->idata.push_back(col[0]);
  s->idata.push_back(col[1]);
  s->rdata.push_back(coef[0]);
  s->rdata.push_back(coef[1]);
  int e = 1;  // k's count, the row r included
  for (int p = st->cbeg[k]; p < st->cend[k]; ++p) {
    const int i = st->cind[p];
    if (i == r || st->rowdel[i] || st->cval[p] == 0.0) continue;
    s->idata.push_back(i);
    s->rdata.push_back(st->cval[p]);
    ++e;
  }
  s->idata.insert(s->idata.end(), {e, 2, 1, j, k, r, PNP_OP_COL_SUBST});
  s->rdata.insert(s->rdata.end(), {ck, ubk, lbk, cj, rhs, ubj, lbj});

  st->cost[k] = ck - cj * b / a;
  st->objconst += cj * rhs / a;
  st->lb[k] = nlb;
  st->ub[k] = nub;
  pnp_mark_column_rows(st, k);
  st->rowdel[r] = 1;
  st->rowcnt[r] = 0;
  if (!st->act_stale.empty()) st->act_stale[r] = 1;
  st->counts.rows--;
  st->colcnt[k]--;
  st->colcnt[j] = -1;
  st->counts.cols--;
  st->counts.nnz -= 2;
  return 1;
}
