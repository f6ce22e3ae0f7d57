/*
 * ivl_nary.cpp - interval images of the operators over n operands (sum,
 * mean, minimum, maximum) and of the wrapped index of the lookup operators.
 * The n-operand forms take the operands' lower ends and upper ends as two
 * arrays and write the result into the first slot of each.
 */
#include <algorithm>

#include "ivl.h"

namespace pxnlp {

void ivl_sum_n(double *lo, double *hi, int n) {
  if (!lo || !hi || n <= 0) return;
  double l = lo[0], h = hi[0];
  for (int i = 1; i < n; ++i) ivl_add(l, h, lo[i], hi[i], &l, &h);
  lo[0] = l;
  hi[0] = h;
}

void ivl_avg_n(double *lo, double *hi, int n) {
  if (!lo || !hi || n <= 0) return;
  ivl_sum_n(lo, hi, n);
  // An infinite end stays infinite: 1e300 / n would read as a finite bound.
  double l = lo[0], h = hi[0];
  double dn = static_cast<double>(n);
  ivl_div(l, h, dn, dn, &lo[0], &hi[0]);
  if (l <= -kIvlInf) lo[0] = -kIvlInf;
  if (h >= kIvlInf) hi[0] = kIvlInf;
}

void ivl_min_n(double *lo, double *hi, int n) {
  if (!lo || !hi || n <= 0) return;
  lo[0] = *std::min_element(lo, lo + n);
  hi[0] = *std::min_element(hi, hi + n);
}

void ivl_max_n(double *lo, double *hi, int n) {
  if (!lo || !hi || n <= 0) return;
  lo[0] = *std::max_element(lo, lo + n);
  hi[0] = *std::max_element(hi, hi + n);
}

void ivl_wrap_index(double ilo, double ihi, double slo, double shi, double *lo, double *hi) {
  // index - size * trunc((index - 1) / size), step by step; every step
  // rounds outward, so the composition encloses the image.
  double l, h;
  ivl_sub(ilo, ihi, 1.0, 1.0, &l, &h);
  ivl_div(l, h, slo, shi, &l, &h);
  ivl_trunc(l, h, &l, &h);
  ivl_mul(l, h, slo, shi, &l, &h);
  ivl_sub(ilo, ihi, l, h, &l, &h);
  if (lo) *lo = l;
  if (hi) *hi = h;
}

}  // namespace pxnlp
