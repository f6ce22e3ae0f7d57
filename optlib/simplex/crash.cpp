/*
 * crash.cpp - the primal start: the slack basis with every structural at a
 * finite bound, improved by a triangular crash that brings free columns and
 * columns of equality rows into the basis in place of logicals. The crashed
 * part stays lower triangular in pivot order, so the start basis is never
 * singular.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "simplex/glp.h"
#include "simplex/psimplex.h"

namespace pxi {

void spx_nonbasic_status(GLP *g, int j) {
  const double inf = g->ratinf;
  if (g->clb[j] > -inf && g->cub[j] < inf && g->clb[j] == g->cub[j]) g->cbas[j] = CBAS_FIXED;
  else if (g->clb[j] > -inf) g->cbas[j] = CBAS_LOWER;
  else if (g->cub[j] < inf) g->cbas[j] = CBAS_UPPER;
  else g->cbas[j] = CBAS_FREE;
}

int spx_slack_basis(GLP *g) {
  const int m = g->m, n = g->n;
  for (int j = 0; j < n; ++j) spx_nonbasic_status(g, j);
  for (int i = 0; i < m; ++i) {
    g->rbas[i] = n + i;
    g->cbas[n + i] = i;
  }
  g->nofact = 1;
  return 0;
}

// Triangular crash: a structural enters in place of the logical of row i
// when it has no entry in a row already pivoted by the crash. Rows whose
// logical is fixed are replaced first, by free columns first.
int spx_crash_basis(GLP *g) {
  const int m = g->m, n = g->n;
  const double inf = g->ratinf;
  std::vector<char> rowdone(m, 0);
  std::vector<int> order;
  order.reserve(n);
  // free columns first, then the rest by increasing length
  for (int j = 0; j < n; ++j)
    if (!(g->cmask[j] & CMASK_EMPTY) && g->clb[j] != g->cub[j]) order.push_back(j);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    bool fa = g->clb[a] <= -inf && g->cub[a] >= inf;
    bool fb = g->clb[b] <= -inf && g->cub[b] >= inf;
    if (fa != fb) return fa;
    return g->clen[a] < g->clen[b];
  });
  int ncrash = 0;
  for (int j : order) {
    bool isfree = g->clb[j] <= -inf && g->cub[j] >= inf;
    double amax = 0.0;
    bool ok = true;
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) {
      if (rowdone[g->cind[k]]) {
        ok = false;
        break;
      }
      amax = std::max(amax, std::fabs(g->cval[k]));
    }
    if (!ok || amax == 0.0) continue;
    int best = -1;
    double bestv = 0.0;
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) {
      int i = g->cind[k];
      int lj = n + i;
      bool fixed_logical = g->clb[lj] == g->cub[lj];
      if (!fixed_logical && !isfree) continue;
      double a = std::fabs(g->cval[k]);
      if (a < 0.1 * amax) continue;
      // prefer rows whose logical is fixed, then the largest entry
      double score = a / amax + (fixed_logical ? 1.0 : 0.0);
      if (score > bestv) {
        bestv = score;
        best = i;
      }
    }
    if (best < 0) continue;
    int lj = n + best;
    g->rbas[best] = j;
    g->cbas[j] = best;
    spx_nonbasic_status(g, lj);
    rowdone[best] = 1;
    ++ncrash;
  }
  g->nofact = 1;
  return ncrash;
}

int psetbas(GLP *g, const int *basis) {
  if (basis) {
    int nb = 0;
    for (int j = 0; j < g->n + g->m; ++j) {
      g->cbas[j] = basis[j];
      if (basis[j] >= 0) {
        if (basis[j] >= g->m) return 1;
        g->rbas[basis[j]] = j;
        ++nb;
      }
    }
    return nb == g->m ? 0 : 1;
  }
  (void)spx_slack_basis(g);
  (void)spx_crash_basis(g);
  g->kcycle = 5;
  return 0;
}

}  // namespace pxi
