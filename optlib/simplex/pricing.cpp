/*
 * pricing.cpp - primal pricing: row duals and reduced costs for the current
 * phase, the choice of the entering variable by devex reference weights, and
 * the weight and reduced-cost updates after a pivot.
 */
#include <algorithm>
#include <cmath>
#include <span>

#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/psimplex.h"

namespace pxi {

void spx_eval_primal(GLP *g) {
  const int m = g->m;
  int np = 0;
  double sum = 0.0, mx = 0.0;
  for (int i = 0; i < m; ++i) {
    int j = g->rbas[i];
    double x = g->xb[i], v = 0.0;
    if (x < g->clb[j] - g->reps) v = g->clb[j] - x;
    else if (x > g->cub[j] + g->reps) v = x - g->cub[j];
    if (v > 0.0) {
      ++np;
      sum += v;
      mx = std::max(mx, v);
    }
  }
  g->npinf = np;
  g->pinfsum = sum;
  g->pinfmax = mx;
  g->phase = np > 0 ? 1 : 2;
}

void spx_primal_price(GLP *g) {
  const int m = g->m, N = g->n + g->m;
  std::vector<double> &y = g->rho.val;
  for (int i = 0; i < m; ++i) {
    int j = g->rbas[i];
    if (g->phase == 1) {
      double x = g->xb[i];
      y[i] = x < g->clb[j] - g->reps ? -1.0 : x > g->cub[j] + g->reps ? 1.0 : 0.0;
    } else {
      y[i] = g->cost[j];
    }
  }
  g->rho.nnz = -1;  // filled dense (LU hook: sparse solves)
  (void)spx_lu_btran(g, &g->rho, &g->rho);
  for (int i = 0; i < m; ++i) g->y[i] = y[i];
  int nd = 0;
  double dsum = 0.0, dmax = 0.0;
  for (int j = 0; j < N; ++j) {
    if (g->cbas[j] >= 0) {
      g->dj[j] = 0.0;
      continue;
    }
    double d = g->phase == 1 ? 0.0 : g->cost[j];
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) d -= g->y[g->cind[k]] * g->cval[k];
    g->dj[j] = d;
    double inf = 0.0;
    switch (g->cbas[j]) {
      case CBAS_LOWER: inf = -d; break;
      case CBAS_UPPER: inf = d; break;
      case CBAS_FREE: inf = std::fabs(d); break;
      default: break;
    }
    if (inf > g->ceps) {
      ++nd;
      dsum += inf;
      dmax = std::max(dmax, inf);
    }
  }
  g->ndinf = nd;
  g->dinfsum = dsum;
  g->dinfmax = dmax;
}

int spx_primal_chuzc(GLP *g) {
  const int N = g->n + g->m;
  int best = -1;
  double bestscore = 0.0;
  for (int j = 0; j < N; ++j) {
    int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED || (g->cmask[j] & CMASK_REJECTED)) continue;
    double d = g->dj[j], inf;
    if (s == CBAS_LOWER) inf = -d;
    else if (s == CBAS_UPPER) inf = d;
    else inf = std::fabs(d);
    if (inf <= g->ceps) continue;
    double score = inf * inf / g->refw[j];
    if (score > bestscore) {
      bestscore = score;
      best = j;
    }
  }
  return best;
}

void spx_build_row_copy(GLP *g) {
  const int m = g->m, N = g->n + g->m;
  g->rbeg.assign(m + 1, 0);
  for (int k = 0; k < g->cbeg[N]; ++k) g->rbeg[g->cind[k] + 1]++;
  for (int i = 0; i < m; ++i) g->rbeg[i + 1] += g->rbeg[i];
  g->rind.assign(g->cbeg[N], 0);
  g->rval.assign(g->cbeg[N], 0.0);
  std::vector<int> fill(g->rbeg.begin(), g->rbeg.end() - 1);
  for (int j = 0; j < N; ++j)
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) {
      int i = g->cind[k];
      g->rind[fill[i]] = j;
      g->rval[fill[i]++] = g->cval[k];
    }
}

void spx_pivot_row(GLP *g) {
  const int m = g->m, N = g->n + g->m;
  std::vector<double> &rho = g->rho.val;
  // e_r as a sparse right-hand side; a sparse result lists its nonzeros
  // (LU hook: sparse solves)
  spx_lu_load_unit(g, &g->rho, g->pivi);
  (void)spx_lu_btran(g, &g->rho, &g->rho);
  if (g->rho.nnz < 0) {
    int cnt = 0;
    for (int i = 0; i < m; ++i)
      if (rho[i] != 0.0) g->rho.ind[cnt++] = i;
    g->rho.nnz = cnt;
  }
  // sparse rho: accumulate the row through the row-wise copy
  const std::span<const int> nzl(g->rho.ind.data(), static_cast<size_t>(g->rho.nnz));
  // row-wise through the nonzeros of rho when that touches fewer entries
  // than the column-wise product over the whole matrix
  long rowwork = 0;
  if (!g->rbeg.empty() && nzl.size() * 2 < static_cast<size_t>(m))
    for (int i : nzl) rowwork += g->rbeg[i + 1] - g->rbeg[i];
  if (!g->rbeg.empty() && nzl.size() * 2 < static_cast<size_t>(m) &&
      rowwork * 2 < static_cast<long>(g->cbeg[N])) {
    double *pr = g->prow.val.data();
    std::fill(pr, pr + N, 0.0);
    for (int i : nzl) {
      double r = rho[i];
      for (int k = g->rbeg[i]; k < g->rbeg[i + 1]; ++k) pr[g->rind[k]] += r * g->rval[k];
    }
    for (int j = 0; j < N; ++j)
      if (g->cbas[j] >= 0) pr[j] = 0.0;
    return;
  }
  for (int j = 0; j < N; ++j) {
    if (g->cbas[j] >= 0) {
      g->prow.val[j] = 0.0;
      continue;
    }
    double a = 0.0;
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) a += rho[g->cind[k]] * g->cval[k];
    g->prow.val[j] = a;
  }
}

void spx_primal_update_weights(GLP *g, int q, int leaving, int update_dj) {
  const int m = g->m, N = g->n + g->m;
  const double arq = g->pivcoe;
  const double thd = g->dj[q] / arq;
  double wq;
  const double *tau = nullptr;
  if (g->stpedg == 1) {
    // exact reference weights: gamma_q from the entering column itself and
    // tau = B^-T alpha_q for the cross terms
    double s = 1.0;
    for (int i = 0; i < m; ++i) s += g->pcol.val[i] * g->pcol.val[i];
    wq = s;
    g->tau.val = g->pcol.val;
    g->tau.ind = g->pcol.ind;  // with its pattern (LU hook: sparse solves)
    g->tau.nnz = g->pcol.nnz;
    (void)spx_lu_btran(g, &g->tau, &g->tau);
    tau = g->tau.val.data();
  } else {
    wq = std::max(g->refw[q], 1.0);
  }
  for (int j = 0; j < N; ++j) {
    if (g->cbas[j] >= 0 || j == q) continue;
    double a = g->prow.val[j];
    if (a == 0.0) continue;
    double r = a / arq;
    if (tau) {
      double at = 0.0;
      for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) at += g->cval[k] * tau[g->cind[k]];
      double w = g->refw[j] - 2.0 * r * at + r * r * wq;
      g->refw[j] = std::max(w, 1.0 + r * r);
    } else {
      double w = r * r * wq;
      if (w > g->refw[j]) g->refw[j] = w;
    }
    if (update_dj) g->dj[j] -= thd * a;
  }
  g->refw[leaving] = std::max(wq / (arq * arq), 1.0);
  if (update_dj) g->dj[leaving] = -thd;
  g->dj[q] = 0.0;
  if (!tau) {
    double wmax = 0.0;
    for (int j = 0; j < N; ++j)
      if (g->cbas[j] < 0) wmax = std::max(wmax, g->refw[j]);
    if (wmax > 1e7)  // new reference framework
      for (int j = 0; j < N; ++j) g->refw[j] = 1.0;
  }
}

}  // namespace pxi
