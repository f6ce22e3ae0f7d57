/*
 * dual_pricing.cpp - dual pricing: steepest-edge weights of the basis rows
 * (the squared norms of the rows of B^-1), the choice of the leaving row by
 * largest squared infeasibility over weight, and the weight update after a
 * pivot.
 */
#include <algorithm>
#include <cmath>

#include "simplex/dual.h"

namespace pxi {

void spx_dual_init_weights(const GLP *g, spx_dual_state *ds) { ds->w.assign(g->m, 1.0); }

int spx_dual_chuzr(const GLP *g, const spx_dual_state *ds, double *delta) {
  const int m = g->m;
  int best = -1;
  double bestscore = 0.0, bestdelta = 0.0;
  for (int i = 0; i < m; ++i) {
    const int j = g->rbas[i];
    const double x = g->xb[i];
    double d;
    if (x < g->clb[j] - g->reps) d = x - g->clb[j];
    else if (x > g->cub[j] + g->reps) d = x - g->cub[j];
    else continue;
    const double score = d * d / ds->w[i];
    if (score > bestscore) {
      bestscore = score;
      best = i;
      bestdelta = d;
    }
  }
  *delta = bestdelta;
  return best;
}

void spx_dual_update_weights(const GLP *g, spx_dual_state *ds, int r, double wr) {
  const int m = g->m;
  const double *alpha = g->pcol.val.data();
  const double arq = alpha[r];
  const double *tau = ds->tau.data();
  for (int i = 0; i < m; ++i) {
    if (i == r || alpha[i] == 0.0) continue;
    const double ratio = alpha[i] / arq;
    double w = ds->w[i] + ratio * (ratio * wr - 2.0 * tau[i]);
    // the exact weight is at least ratio^2 (the entry of the new row r)
    ds->w[i] = std::max(w, std::max(ratio * ratio, 1e-4));
  }
  ds->w[r] = std::max(wr / (arq * arq), 1e-4);
}

}  // namespace pxi
