/*
 * dual_ratio.cpp - the bound-flipping ratio test of the dual simplex: walks
 * the breakpoints of the dual objective along the pivot row in order, lets
 * boxed variables pass to their other bound while the slope stays positive,
 * and picks the entering variable inside the last group of breakpoints by
 * the largest pivot (Harris' tolerance decides the group).
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "simplex/dual.h"

namespace pxi {

namespace {

struct breakpoint {
  int j;
  double ratio;    // d_j / |alpha_j|, clamped at 0
  double relaxed;  // (d_j + ceps) / |alpha_j|
  double absa;
};

}  // namespace

int spx_dual_bfrt(const GLP *g, double delta, spx_dual_state *ds, double *t) {
  const int N = g->n + g->m;
  const double sgn = delta < 0 ? -1.0 : 1.0;
  const double inf = g->ratinf;
  const double *prow = g->prow.val.data();
  ds->flips.clear();
  std::vector<breakpoint> bp;
  // pivots small against the row's largest entry make the basis ill-conditioned
  double amax = 0.0;
  for (int j = 0; j < N; ++j)
    if (g->cbas[j] < 0) amax = std::max(amax, std::fabs(prow[j]));
  const double pivtol = std::max(g->pvteps, 1e-9 * amax);
  for (int j = 0; j < N; ++j) {
    const int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED || (g->cmask[j] & CMASK_REJECTED)) continue;
    const double a = sgn * prow[j];
    if (std::fabs(a) <= pivtol) continue;
    double dsig;  // reduced cost in the direction that the step consumes
    if (s == CBAS_LOWER) {
      if (a < 0) continue;
      dsig = g->dj[j];
    } else if (s == CBAS_UPPER) {
      if (a > 0) continue;
      dsig = -g->dj[j];
    } else {
      dsig = a > 0 ? g->dj[j] : -g->dj[j];
    }
    const double aa = std::fabs(a);
    bp.push_back({j, std::max(dsig, 0.0) / aa, (std::max(dsig, 0.0) + g->ceps) / aa, aa});
  }
  if (bp.empty()) return -1;
  std::sort(bp.begin(), bp.end(),
            [](const breakpoint &x, const breakpoint &y) { return x.ratio < y.ratio; });
  const int k = static_cast<int>(bp.size());
  std::vector<double> sufmin(k + 1, 1e300);
  for (int i = k - 1; i >= 0; --i) sufmin[i] = std::min(sufmin[i + 1], bp[i].relaxed);
  double slope = std::fabs(delta);
  int start = 0;
  while (start < k) {
    const double thmax = sufmin[start];
    int end = start;
    double drop = 0.0;
    bool unboxed = false;
    while (end < k && bp[end].ratio <= thmax) {
      const int j = bp[end].j;
      const double range = g->cub[j] - g->clb[j];
      if (g->clb[j] <= -inf || g->cub[j] >= inf || range >= g->bndinf) unboxed = true;
      else drop += bp[end].absa * range;
      ++end;
    }
    if (end == start) end = start + 1;  // guard: the group holds its first breakpoint
    if (unboxed || slope - drop <= 0.0 || end == k) {
      if (!unboxed && slope - drop > 0.0) {
        // every remaining breakpoint passes and the slope stays positive:
        // no variable can stop the dual ray
        for (int i = start; i < k; ++i) ds->flips.push_back(bp[i].j);
        return -1;
      }
      int best = start;
      for (int i = start; i < end; ++i)
        if (bp[i].absa > bp[best].absa) best = i;
      *t = bp[best].ratio;
      // the other members of earlier groups flip; members of this group
      // stay, their reduced costs move within the tolerance
      return bp[best].j;
    }
    for (int i = start; i < end; ++i) ds->flips.push_back(bp[i].j);
    slope -= drop;
    start = end;
  }
  return -1;
}

}  // namespace pxi
