/*
 * pnp_primal.cpp - the primal pass of the general presolve that runs while a
 * basis is kept: forcing rows, whose activity can only meet the right-hand
 * side with every column at one of its bounds.
 */
#include <cmath>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

// Coefficients below this magnitude make a row unfit to force its columns:
// the bound they would be fixed at says little about the row.
constexpr double kMinForcingCoef = 1e-8;

}  // namespace

// Forcing row r (an equality after slack insertion) whose minimum activity
// equals its right-hand side: every column sits at the bound that gives its
// smallest contribution (lower bound for a > 0, upper for a < 0); likewise
// at the maximum. Transformation: op 12 lists the row's columns and
// coefficients, each column is fixed (op 3 naming r as forcing row), r is
// removed (op 2).
// Postsolve: the columns' reduced costs are first computed without r; op 12
// then gives r the dual nearest 0 for which every column's reduced cost has
// the sign its bound allows, and the column that limits that dual becomes
// basic in place of the row.
// Returns 0 (no change), 1 (rows removed).
int genpre_forcing_rows(pnp_state *st) {
  int changed = 0;
  std::vector<int> cols;
  std::vector<double> coef;
  for (int i = 0; i < st->m; ++i) {
    if (st->rowdel[i] || st->rowtype[i] != 0 || st->rowcnt[i] <= 0) continue;
    double lo, hi;
    int nlo, nhi;
    pnp_row_activity(st, i, -1, &lo, &nlo, &hi, &nhi);
    const double b = st->rhs[i];
    int dir = 0;  // -1: forced at the minimum activity, +1 at the maximum
    if (nlo == 0 && std::fabs(lo - b) <= st->tol_feas) dir = -1;
    else if (nhi == 0 && std::fabs(hi - b) <= st->tol_feas) dir = 1;
    if (dir == 0) continue;
    if (nlo == 0 && nhi == 0 && hi - lo < st->tol_mat) continue;  // redundant: the row pass
    cols.clear();
    coef.clear();
    bool fit = true;
    for (int p = st->rbeg[i]; p < st->rbeg[i + 1] && fit; ++p) {
      const int k = st->rind[p];
      if (st->colcnt[k] < 0 || st->rval[p] == 0.0) continue;
      if (std::fabs(st->rval[p]) < kMinForcingCoef) fit = false;
      cols.push_back(k);
      coef.push_back(st->rval[p]);
    }
    if (!fit || cols.empty()) continue;
    if (!st->colbas.empty()) {
      // a row with more than one basic column is left alone: the postsolve
      // gives the basic slot back to one of them only
      int basic = 0;
      for (int k : cols) basic += st->colbas[k] >= 0;
      if (basic > 1) continue;
    }
    pnp_stack *s = st->stk;
    const int a = static_cast<int>(cols.size());
    s->idata.insert(s->idata.end(), cols.begin(), cols.end());
    s->idata.insert(s->idata.end(), {a, -1, i, PNP_OP_FORCING});
    s->rdata.insert(s->rdata.end(), coef.begin(), coef.end());
    for (int q = 0; q < a; ++q) {
      const int k = cols[q];
      const bool low = (dir < 0) == (coef[q] > 0);
      const double lb = st->lb[k], ub = st->ub[k];
      genpre_fix_column(st, k, low ? lb : ub, -1, -1, lb, ub, i);
    }
    genpre_delete_row(st, i);
    changed = 1;
  }
  return changed;
}
