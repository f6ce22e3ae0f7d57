/*
 * scaling.cpp - scaling of the working LP by powers of two: alternating
 * geometric-mean passes over rows and columns, then the factors are rounded
 * to powers of two so that scaling loses no digits. Logical columns keep
 * their unit coefficient (their scale is the reciprocal of the row's).
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "simplex/glp.h"
#include "simplex/scaling.h"

namespace pxi {

static double pow2_round(double s) {
  int e;
  std::frexp(s, &e);
  // nearest power of two in the log sense
  double lo = std::ldexp(1.0, e - 1), hi = std::ldexp(1.0, e);
  return (s / lo < hi / s) ? lo : hi;
}

void spx_scale_glp(GLP *g) {
  const int m = g->m, n = g->n;
  if (g->scal == 0 || m == 0 || n == 0) return;
  std::vector<double> r(m, 1.0), c(n, 1.0), rmin(m), rmax(m);
  for (int pass = 0; pass < 8; ++pass) {
    // row pass
    std::fill(rmin.begin(), rmin.end(), 1e300);
    std::fill(rmax.begin(), rmax.end(), 0.0);
    for (int j = 0; j < n; ++j)
      for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) {
        int i = g->cind[k];
        double a = std::fabs(g->cval[k]) * c[j];
        rmin[i] = std::min(rmin[i], a);
        rmax[i] = std::max(rmax[i], a);
      }
    double worst = 0.0;
    for (int i = 0; i < m; ++i)
      if (rmax[i] > 0) {
        worst = std::max(worst, rmax[i] / rmin[i]);
        r[i] = 1.0 / std::sqrt(rmin[i] * rmax[i]);
      }
    // column pass
    for (int j = 0; j < n; ++j) {
      double lo = 1e300, hi = 0.0;
      for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) {
        double a = std::fabs(g->cval[k]) * r[g->cind[k]];
        lo = std::min(lo, a);
        hi = std::max(hi, a);
      }
      if (hi > 0) c[j] = 1.0 / std::sqrt(lo * hi);
    }
    if (worst < 16.0) break;
  }
  // final equilibration of columns to largest entry ~ 1, then powers of two
  for (int i = 0; i < m; ++i) r[i] = pow2_round(r[i]);
  for (int j = 0; j < n; ++j) {
    double hi = 0.0;
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k)
      hi = std::max(hi, std::fabs(g->cval[k]) * r[g->cind[k]]);
    c[j] = hi > 0 ? pow2_round(1.0 / hi) : 1.0;
  }
  // apply: a'_ij = a_ij r_i c_j, x' = x / c_j, cost' = cost c_j, rhs' = rhs r_i
  for (int j = 0; j < n; ++j) {
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k)
      g->cval[k] *= r[g->cind[k]] * c[j];
    g->cost[j] *= c[j];
    if (g->clb[j] > -g->ratinf) g->clb[j] /= c[j];
    if (g->cub[j] < g->ratinf) g->cub[j] /= c[j];
    g->cscale[j] = c[j];
  }
  for (int i = 0; i < m; ++i) {
    int j = n + i;
    // logical keeps coefficient +-1: its scale is 1 / r_i
    if (g->clb[j] > -g->ratinf) g->clb[j] *= r[i];
    if (g->cub[j] < g->ratinf) g->cub[j] *= r[i];
    g->cscale[j] = 1.0 / r[i];
    g->rhs[i] *= r[i];
    g->rscale[i] = r[i];
  }
  g->scaled = 1;
}

}  // namespace pxi
