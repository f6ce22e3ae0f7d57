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
  // Groups of breakpoints in increasing order: each group holds the
  // remaining breakpoints whose ratio lies within the smallest relaxed ratio
  // (Harris' tolerance) of those remaining. Partitioning the remaining ones
  // per group avoids sorting all of them when the first groups decide.
  double slope = std::fabs(delta);
  size_t start = 0;
  const size_t k = bp.size();
  while (start < k) {
    double thmax = 1e300;
    for (size_t i = start; i < k; ++i) thmax = std::min(thmax, bp[i].relaxed);
    auto mid = std::partition(bp.begin() + static_cast<long>(start), bp.end(),
                              [thmax](const breakpoint &b) { return b.ratio <= thmax; });
    size_t end = static_cast<size_t>(mid - bp.begin());
    if (end == start) {  // guard: the group holds the smallest breakpoint
      auto it = std::min_element(bp.begin() + static_cast<long>(start), bp.end(),
                                 [](const breakpoint &x, const breakpoint &y) { return x.ratio < y.ratio; });
      std::iter_swap(bp.begin() + static_cast<long>(start), it);
      end = start + 1;
    }
    double drop = 0.0;
    bool unboxed = false;
    for (size_t i = start; i < end; ++i) {
      const int j = bp[i].j;
      const double range = g->cub[j] - g->clb[j];
      if (g->clb[j] <= -inf || g->cub[j] >= inf || range >= g->bndinf) unboxed = true;
      else drop += bp[i].absa * range;
    }
    if (unboxed || slope - drop <= 0.0 || end == k) {
      if (!unboxed && slope - drop > g->reps) {
        // every remaining breakpoint passes and the slope stays positive
        // (beyond the feasibility tolerance: a row that all flips bring to
        // its bound is not infeasible): no variable can stop the dual ray
        for (size_t i = start; i < k; ++i) ds->flips.push_back(bp[i].j);
        return -1;
      }
      size_t best = start;
      for (size_t i = start; i < end; ++i)
        if (bp[i].absa > bp[best].absa ||
            (bp[i].absa == bp[best].absa && bp[i].ratio < bp[best].ratio))
          best = i;
      *t = bp[best].ratio;
      // the members of earlier groups flip; members of this group stay,
      // their reduced costs move within the tolerance
      return bp[best].j;
    }
    for (size_t i = start; i < end; ++i) ds->flips.push_back(bp[i].j);
    slope -= drop;
    start = end;
  }
  return -1;
}

}  // namespace pxi
