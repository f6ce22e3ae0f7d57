/*
 * pnp_merge.cpp - merging of parallel column singletons in the general
 * presolve: two singleton columns of one row whose costs are proportional to
 * their coefficients act as one column, so one of them is folded into the
 * other (op 8).
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

struct single {
  int col;
  double a, key;  // coefficient in the row; s c / a, the sort key
};

// Bound of the merged column x_j + mu x_k from one bound of each part; an
// infinite part makes it infinite.
double merged_bound(double bj, double bk, double mu, double inf) {
  if (std::fabs(bj) >= PNP_ACT_INF || std::fabs(bk) >= PNP_ACT_INF) return inf;
  return bj + mu * bk;
}

}  // namespace

// Row r holds continuous column singletons j and k with c_k = mu c_j,
// mu = a_k / a_j (within the matrix tolerance): then a_j x_j + a_k x_k =
// a_j (x_j + mu x_k) and c_j x_j + c_k x_k = c_j (x_j + mu x_k), so x_k is
// folded into x_j' = x_j + mu x_k with bounds [lb_j + mu lb_k, ub_j + mu ub_k]
// (mu > 0; the ends of k swap for mu < 0). Op 8 keeps k, j, c_k and both
// columns' bounds and mu.
// Postsolve: the merged value o is split by the op 8 rule (x_j as close to
// its upper end as k's range allows, x_k = (o - x_j) / mu); d_k = mu d_j;
// a basic merged column leaves one of the two basic.
// Returns 1 when a column was merged, else 0.
int genpre_merge_row_singletons(pnp_state *st, int r) {
  std::vector<single> list;
  for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
    const int k = st->rind[p];
    const double a = st->rval[p];
    if (st->colcnt[k] != 1 || a == 0.0 || !pnp_movable(st, k)) continue;
    if (st->ub[k] - st->lb[k] <= st->tol_fix || std::fabs(a) <= st->tol_fix) continue;
    list.push_back({k, a, st->osense * st->cost[k] / a});
  }
  if (list.size() < 2) return 0;
  std::sort(list.begin(), list.end(), [](const single &u, const single &v) {
    return u.key < v.key || (u.key == v.key && u.col < v.col);
  });
  const double tol = std::max(1e-10, st->tol_fix);
  int merged = 0;
  size_t anchor = 0;
  for (size_t q = 1; q < list.size(); ++q) {
    const int j = list[anchor].col, k = list[q].col;
    const double aj = list[anchor].a, ak = list[q].a, mu = ak / aj;
    if (std::fabs((st->cost[k] - st->cost[j] * mu) * st->osense) > tol) {
      anchor = q;
      continue;
    }
    const double lbj = st->lb[j], ubj = st->ub[j], lbk = st->lb[k], ubk = st->ub[k];
    double nlb, nub;
    if (mu > 0) {
      nlb = merged_bound(lbj, lbk, mu, -PNP_INF);
      nub = merged_bound(ubj, ubk, mu, PNP_INF);
    } else {
      nlb = merged_bound(lbj, ubk, mu, -PNP_INF);
      nub = merged_bound(ubj, lbk, mu, PNP_INF);
    }
    pnp_stack *s = st->stk;
    s->idata.insert(s->idata.end(), {k, j, PNP_OP_MERGE});
    s->rdata.insert(s->rdata.end(), {st->cost[k], lbk, ubk, lbj, ubj, mu});
    st->lb[j] = nlb;
    st->ub[j] = nub;
    if (!st->colbas.empty() && st->colbas[k] >= 0) st->colbas[j] = 0;
    st->colcnt[k] = -1;
    st->rowcnt[r]--;
    st->counts.cols--;
    st->counts.nnz--;
    if (!st->act_stale.empty()) st->act_stale[r] = 1;
    merged = 1;
  }
  return merged;
}
