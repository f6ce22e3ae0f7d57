/*
 * ivl_arith.cpp - interval core: outward rounding of computed ends, sum,
 * difference, product, quotient, square, integer parts, intersection with
 * the touching tolerance, hull and position tests.
 *
 * Rounding never changes the processor's rounding mode: an end computed in
 * round-to-nearest is pushed outward by a relative factor of 2^-51 plus the
 * least normal double, which moves it past the exact result. An end that lies
 * within 100 ulps of an integer is snapped to that integer only when the
 * integer lies on the outward side, so an enclosure never shrinks.
 */
#include "ivl.h"

#include <algorithm>
#include <cmath>

namespace pxnlp {
namespace {

constexpr double kSnapTol = 2.220446049250313e-14;
constexpr double kUp = 1.0000000000000004;
constexpr double kDown = 0.9999999999999996;
constexpr double kTiny = 2.2250738585072014e-308;
constexpr double kTouchTol = 1e-10;

}  // namespace

double ivl_round_down(double x) {
  if (std::isnan(x)) return -kIvlInf;  // nothing is known about a NaN end
  if (x <= -kIvlInf) return -kIvlInf;
  if (x >= kIvlInf) return kIvlInf;
  double n = std::floor(x + 0.5);
  if (n == x) return x;
  if (n < x && x - n <= kSnapTol) return n;
  double r = x < 0 ? x * kUp - kTiny : x * kDown - kTiny;
  if (x > 0 && r <= 0) r = 0.0;
  return r;
}

double ivl_round_up(double x) {
  if (std::isnan(x)) return kIvlInf;
  if (x <= -kIvlInf) return -kIvlInf;
  if (x >= kIvlInf) return kIvlInf;
  double n = std::floor(x + 0.5);
  if (n == x) return x;
  if (n > x && n - x <= kSnapTol) return n;
  double r = x < 0 ? x * kDown + kTiny : x * kUp + kTiny;
  if (x < 0 && r >= 0) r = 0.0;
  return r;
}

double gop_rel_diff(int mode, double a, double b, double tol) {
  double diff = a - b;
  if (mode == 0) return diff;
  if (mode != 1 && mode != 2) return 0.0;
  double mag = std::max(std::fabs(a), std::fabs(b));
  double rel = mag >= tol ? diff / mag : diff;
  if (mode == 1) return rel;
  // Mode 2: the smaller in magnitude of the two, the relative one on a tie.
  return std::fabs(rel) > std::fabs(diff) ? diff : rel;
}

void ivl_add(double a, double b, double c, double d, double *lo, double *hi) {
  double l = (a == -c) ? 0.0 : a + c;
  double h = (b == -d) ? 0.0 : b + d;
  *lo = ivl_round_down(l);
  *hi = ivl_round_up(h);
}

void ivl_sub(double a, double b, double c, double d, double *lo, double *hi) {
  double l = (a == d) ? 0.0 : a - d;
  double h = (b == c) ? 0.0 : b - c;
  *lo = ivl_round_down(l);
  *hi = ivl_round_up(h);
}

void ivl_neg(double a, double b, double *lo, double *hi) {
  double l = 0.0 - b, h = 0.0 - a;
  *lo = l;
  *hi = h;
}

void ivl_mul(double a, double b, double c, double d, double *lo, double *hi) {
  const double p[4] = {a * c, a * d, b * c, b * d};
  double l = kIvlInf, h = -kIvlInf;
  for (double v : p) {
    l = std::min(l, ivl_round_down(v));
    h = std::max(h, ivl_round_up(v));
  }
  *lo = l;
  *hi = h;
}

void ivl_sqr(double a, double b, double *lo, double *hi) {
  double l, h;
  if (a >= 0) {
    l = a * a;
    h = b * b;
  } else if (b <= 0) {
    l = b * b;
    h = a * a;
  } else {
    l = 0.0;
    h = std::max(a * a, b * b);
  }
  *lo = ivl_round_down(l);
  *hi = ivl_round_up(h);
}

void ivl_div(double a, double b, double c, double d, double *lo, double *hi) {
  constexpr double big = 1e30;
  double l = -kIvlInf, h = kIvlInf;
  auto dn = [](double x) { return ivl_round_down(x); };
  auto up = [](double x) { return ivl_round_up(x); };
  if (a >= 0) {
    if (c > 0) { l = dn(a / d); h = up(b / c); }
    else if (d < 0) { l = dn(b / d); h = up(a / c); }
    else if ((c < 0 && d > 0) || (c == 0 && d == 0)) { l = -kIvlInf; h = kIvlInf; }
    else if (c == 0) { l = d >= big ? 0.0 : dn(a / d); h = kIvlInf; }
    else { l = -kIvlInf; h = c <= -big ? 0.0 : up(a / c); }
  } else if (b <= 0) {
    if (c > 0) { l = dn(a / c); h = up(b / d); }
    else if (d < 0) { l = dn(b / c); h = up(a / d); }
    else if ((c < 0 && d > 0) || (c == 0 && d == 0)) { l = -kIvlInf; h = kIvlInf; }
    else if (c == 0) { l = -kIvlInf; h = d >= big ? 0.0 : up(b / d); }
    else { l = c <= -big ? 0.0 : dn(b / c); h = kIvlInf; }
  } else {
    if (c > 0) { l = dn(a / c); h = up(b / c); }
    else if (d < 0) { l = dn(b / d); h = up(a / d); }
    else { l = -kIvlInf; h = kIvlInf; }
  }
  *lo = l;
  *hi = h;
}

void ivl_trunc(double a, double b, double *lo, double *hi) {
  double ip;
  if (lo) { std::modf(a, &ip); *lo = ip; }
  if (hi) { std::modf(b, &ip); *hi = ip; }
}

void ivl_floor(double a, double b, double *lo, double *hi) {
  double ip;
  if (lo) { std::modf(a, &ip); *lo = a < 0 ? ip - 1.0 : ip; }
  if (hi) { std::modf(b, &ip); *hi = b < 0 ? ip - 1.0 : ip; }
}

namespace {
// Applies the touching tolerance: a gap of at most 1e-10 (absolute or
// relative) between the two intervals is closed.
void touch(double a, double b, double &c, double &d) {
  if (a > d && gop_rel_diff(2, d, a, kTouchTol) >= -kTouchTol) d = a;
  if (b < c && gop_rel_diff(2, b, c, kTouchTol) >= -kTouchTol) c = b;
}
}  // namespace

int ivl_intersect(double a, double b, double c, double d, double *lo, double *hi) {
  touch(a, b, c, d);
  if (a > d || b < c) return 3;
  if (lo) *lo = std::max(a, c);
  if (hi) *hi = std::min(b, d);
  return 0;
}

int ivl_intersect_n(int n, const double *lo1, const double *hi1, const double *lo2,
                    const double *hi2, double *lo, double *hi) {
  for (int i = 0; i < n; ++i) {
    if (ivl_intersect(lo1[i], hi1[i], lo2[i], hi2[i], &lo[i], &hi[i]) != 0) return 3;
  }
  return 0;
}

void ivl_hull(double a, double b, double c, double d, double *lo, double *hi) {
  double l = std::min(a, c), h = std::max(b, d);
  *lo = l;
  *hi = h;
}

void ivl_hull_n(int n, const double *lo1, const double *hi1, const double *lo2,
                const double *hi2, double *lo, double *hi) {
  for (int i = 0; i < n; ++i) ivl_hull(lo1[i], hi1[i], lo2[i], hi2[i], &lo[i], &hi[i]);
}

int ivl_overlap_test(double a, double b, double c, double d) {
  touch(a, b, c, d);
  return (a > d || b < c) ? 1 : 5;
}

int ivl_relation(double a, double b, double c, double d) {
  double c2 = c, d2 = d;
  touch(a, b, c2, d2);
  if (a > d2 || b < c2) return a > d ? 2 : 3;
  double l = std::max(a, c2), h = std::min(b, d2);
  if (l == h && l == a) return 6;
  if (l == h && l == b) return 7;
  if (a == c && b == d) return 8;
  if (a >= c && b <= d) return 9;
  if (a <= c && b >= d) return 10;
  return 4;
}

int ivl_exclude(double a, double b, double c, double d, double *lo, double *hi) {
  if (a >= c && b <= d) return 3;
  double l = a, h = b;
  if (c <= a && a <= d) l = d;
  if (c <= b && b <= d) h = c;
  if (l > h) return 3;
  *lo = l;
  *hi = h;
  return 0;
}

int ivl_back_none(double, double, double *, double *, double *, double *) { return 0; }

}  // namespace pxnlp
