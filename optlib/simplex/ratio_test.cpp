/*
 * ratio_test.cpp - the primal ratio test: Harris's two passes with the
 * feasibility tolerance, the bound flip of a boxed entering variable, and in
 * the feasibility phase the breakpoints where infeasible basic variables
 * reach their violated bound.
 */
#include <algorithm>
#include <cmath>

#include "simplex/glp.h"
#include "simplex/psimplex.h"

namespace pxi {

void spx_primal_chuzr(GLP *g, int q, int dir, int *leavestat) {
  const int m = g->m;
  const double inf = g->ratinf, tol = g->reps;
  const double *alpha = g->pcol.val.data();
  double amax = 0.0;
  for (int i = 0; i < m; ++i) amax = std::max(amax, std::fabs(alpha[i]));
  const double ptol = std::max(g->pvteps, 1e-9 * amax) ;
  // pass 1: largest step with bounds relaxed by the tolerance
  double tmax = inf;
  for (int i = 0; i < m; ++i) {
    double a = alpha[i];
    if (std::fabs(a) <= ptol) continue;
    double d = -dir * a;  // rate of change of basic i
    int j = g->rbas[i];
    double x = g->xb[i], lb = g->clb[j], ub = g->cub[j], t;
    if (d < 0) {
      if (x > ub + tol) t = (x - ub + tol) / -d;  // infeasible above: reaches ub
      else if (x < lb - tol || lb <= -inf) continue;
      else t = (x - lb + tol) / -d;
    } else {
      if (x < lb - tol) t = (lb + tol - x) / d;
      else if (x > ub + tol || ub >= inf) continue;
      else t = (ub + tol - x) / d;
    }
    if (t < tmax) tmax = t;
  }
  double range = (g->clb[q] > -inf && g->cub[q] < inf) ? g->cub[q] - g->clb[q] : inf;
  if (range < inf && range <= tmax) {
    g->pivi = -1;
    g->mrat = range;
    return;
  }
  if (tmax >= inf) {
    g->pivi = -2;
    g->mrat = inf;
    return;
  }
  // pass 2: among the rows reached within tmax, the largest pivot
  int r = -1;
  double best = 0.0, tr = 0.0;
  int st = CBAS_LOWER;
  for (int i = 0; i < m; ++i) {
    double a = alpha[i];
    if (std::fabs(a) <= ptol) continue;
    double d = -dir * a;
    int j = g->rbas[i];
    double x = g->xb[i], lb = g->clb[j], ub = g->cub[j], t;
    int s;
    if (d < 0) {
      if (x > ub + tol) { t = (x - ub) / -d; s = CBAS_UPPER; }
      else if (x < lb - tol || lb <= -inf) continue;
      else { t = (x - lb) / -d; s = CBAS_LOWER; }
    } else {
      if (x < lb - tol) { t = (lb - x) / d; s = CBAS_LOWER; }
      else if (x > ub + tol || ub >= inf) continue;
      else { t = (ub - x) / d; s = CBAS_UPPER; }
    }
    if (t <= tmax && std::fabs(a) > best) {
      best = std::fabs(a);
      r = i;
      tr = t;
      st = s;
    }
  }
  if (r < 0) {
    g->pivi = -2;
    g->mrat = inf;
    return;
  }
  int j = g->rbas[r];
  if (g->clb[j] == g->cub[j]) st = CBAS_FIXED;
  g->pivi = r;
  g->mrat = tr > 0 ? tr : 0.0;
  *leavestat = st;
}

}  // namespace pxi
