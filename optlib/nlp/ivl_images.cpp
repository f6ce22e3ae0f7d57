/*
 * ivl_images.cpp - forward interval images of the elementary functions, the
 * power, and the truth intervals of comparisons, logic and the conditional.
 * Monotone pieces are evaluated at the ends and rounded outward; ends outside
 * a function's domain show as -1e300 or 1e300.
 */
#include <algorithm>
#include <cmath>

#include "ivl.h"
#include "nlpf.h"

namespace pxnlp {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

inline void inc(double (*f)(double), double a, double b, double *lo, double *hi) {
  double l = f(a), h = f(b);
  *lo = ivl_round_down(l);
  *hi = ivl_round_up(h);
}

// True when some x = base + k*period lies in [a, b] (tested with a small
// slack so that a point near an end is counted: the image only widens).
bool contains_periodic(double a, double b, double base, double period) {
  double k = std::ceil((a - base) / period - 1e-9);
  double x = base + k * period;
  return x <= b + 1e-9 * (1.0 + std::fabs(b));
}

double sinh_f(double x) { return std::sinh(x); }
double tanh_f(double x) { return std::tanh(x); }
double atan_f(double x) { return std::atan(x); }
double exp_f(double x) { return std::exp(x); }
double erf_f(double x) { return nlpf_erf(x); }
double asinh_f(double x) { return std::asinh(x); }

}  // namespace

void ivl_abs(double a, double b, double *lo, double *hi) {
  double l, h;
  if (a >= 0) { l = a; h = b; }
  else if (b <= 0) { l = -b; h = -a; }
  else { l = 0.0; h = std::max(-a, b); }
  *lo = l;
  *hi = h;
}

void ivl_exp(double a, double b, double *lo, double *hi) {
  inc(exp_f, a, b, lo, hi);
  if (*lo < 0) *lo = 0.0;
}

int ivl_log(double a, double b, double *lo, double *hi) {
  double l = a <= 0 ? -kIvlInf : ivl_round_down(std::log(a));
  double h = b <= 0 ? -kIvlInf : ivl_round_up(std::log(b));
  *lo = l;
  *hi = h;
  return 0;
}

int ivl_log10(double a, double b, double *lo, double *hi) {
  double l = a <= 0 ? -kIvlInf : ivl_round_down(std::log10(a));
  double h = b <= 0 ? -kIvlInf : ivl_round_up(std::log10(b));
  *lo = l;
  *hi = h;
  return 0;
}

int ivl_sqrt(double a, double b, double *lo, double *hi) {
  double l = a < 0 ? -kIvlInf : ivl_round_down(std::sqrt(a));
  double h = b < 0 ? kIvlInf : ivl_round_up(std::sqrt(b));
  *lo = l;
  *hi = h;
  return 0;
}

void ivl_sin(double a, double b, double *lo, double *hi) {
  if (!(b - a < kTwoPi) || std::fabs(a) >= 1e15 || std::fabs(b) >= 1e15) {
    *lo = -1.0;
    *hi = 1.0;
    return;
  }
  double sa = std::sin(a), sb = std::sin(b);
  double l = ivl_round_down(std::min(sa, sb)), h = ivl_round_up(std::max(sa, sb));
  if (contains_periodic(a, b, kPi / 2, kTwoPi)) h = 1.0;
  if (contains_periodic(a, b, -kPi / 2, kTwoPi)) l = -1.0;
  *lo = std::max(l, -1.0);
  *hi = std::min(h, 1.0);
}

void ivl_cos(double a, double b, double *lo, double *hi) {
  if (!(b - a < kTwoPi) || std::fabs(a) >= 1e15 || std::fabs(b) >= 1e15) {
    *lo = -1.0;
    *hi = 1.0;
    return;
  }
  double ca = std::cos(a), cb = std::cos(b);
  double l = ivl_round_down(std::min(ca, cb)), h = ivl_round_up(std::max(ca, cb));
  if (contains_periodic(a, b, 0.0, kTwoPi)) h = 1.0;
  if (contains_periodic(a, b, kPi, kTwoPi)) l = -1.0;
  *lo = std::max(l, -1.0);
  *hi = std::min(h, 1.0);
}

void ivl_tan(double a, double b, double *lo, double *hi) {
  if (!(b - a < kPi) || std::fabs(a) >= 1e15 || std::fabs(b) >= 1e15 ||
      contains_periodic(a, b, kPi / 2, kPi)) {
    *lo = -kIvlInf;
    *hi = kIvlInf;
    return;
  }
  *lo = ivl_round_down(std::tan(a));
  *hi = ivl_round_up(std::tan(b));
}

void ivl_atan(double a, double b, double *lo, double *hi) { inc(atan_f, a, b, lo, hi); }

void ivl_asin(double a, double b, double *lo, double *hi) {
  if (a > 1 || b < -1) {
    *lo = -kIvlInf;
    *hi = kIvlInf;
    return;
  }
  double l = std::max(a, -1.0), h = std::min(b, 1.0);
  *lo = ivl_round_down(std::asin(l));
  *hi = ivl_round_up(std::asin(h));
}

void ivl_acos(double a, double b, double *lo, double *hi) {
  if (a > 1 || b < -1) {
    *lo = -kIvlInf;
    *hi = kIvlInf;
    return;
  }
  double l = std::max(a, -1.0), h = std::min(b, 1.0);
  double rl = std::acos(h), rh = std::acos(l);
  *lo = ivl_round_down(rl);
  *hi = ivl_round_up(rh);
}

void ivl_sinh(double a, double b, double *lo, double *hi) { inc(sinh_f, a, b, lo, hi); }

void ivl_cosh(double a, double b, double *lo, double *hi) {
  double ca = std::cosh(a), cb = std::cosh(b);
  double l = (a <= 0 && b >= 0) ? 1.0 : ivl_round_down(std::min(ca, cb));
  double h = ivl_round_up(std::max(ca, cb));
  *lo = std::max(l, 1.0);
  *hi = h;
}

void ivl_tanh(double a, double b, double *lo, double *hi) {
  inc(tanh_f, a, b, lo, hi);
  *lo = std::max(*lo, -1.0);
  *hi = std::min(*hi, 1.0);
}

void ivl_asinh(double a, double b, double *lo, double *hi) { inc(asinh_f, a, b, lo, hi); }

void ivl_acosh(double a, double b, double *lo, double *hi) {
  if (b < 1) {
    *lo = -kIvlInf;
    *hi = kIvlInf;
    return;
  }
  double l = std::max(a, 1.0);
  *lo = std::max(0.0, ivl_round_down(std::acosh(l)));
  *hi = ivl_round_up(std::acosh(b));
}

void ivl_atanh(double a, double b, double *lo, double *hi) {
  if (a >= 1 || b <= -1) {
    *lo = -kIvlInf;
    *hi = kIvlInf;
    return;
  }
  *lo = a <= -1 ? -kIvlInf : ivl_round_down(std::atanh(a));
  *hi = b >= 1 ? kIvlInf : ivl_round_up(std::atanh(b));
}

void ivl_erf(double a, double b, double *lo, double *hi) {
  inc(erf_f, a, b, lo, hi);
  *lo = std::max(*lo, -1.0);
  *hi = std::min(*hi, 1.0);
}

void ivl_logit(double a, double b, double *lo, double *hi) {
  auto f = [](double x) { return std::log(x) - std::log(1 - x); };
  *lo = a <= 0 ? -kIvlInf : (a >= 1 ? kIvlInf : ivl_round_down(f(a)));
  *hi = b >= 1 ? kIvlInf : (b <= 0 ? -kIvlInf : ivl_round_up(f(b)));
}

void ivl_expmodiv(double a, double b, double *lo, double *hi) {
  *lo = std::max(0.0, ivl_round_down(nlpf_expmodiv(a)));
  *hi = ivl_round_up(nlpf_expmodiv(b));
}

namespace {
int x_log_image(double a, double b, double scale, double *lo, double *hi) {
  if (b < 0) {
    *lo = -kIvlInf;
    *hi = -kIvlInf;
    return 0;
  }
  const double xmin = 0.36787944117144233;  // 1/e, where x ln x is least
  auto f = [scale](double x) { return x <= 0 ? 0.0 : x * std::log(x) / scale; };
  double l0 = std::max(a, 0.0);
  double fl = f(l0), fh = f(b);
  double l, h;
  if (l0 >= xmin) { l = fl; h = fh; }
  else if (b <= xmin) { l = fh; h = fl; }
  else { l = -xmin / scale; h = std::max(fl, fh); }
  *lo = a < 0 ? -kIvlInf : ivl_round_down(l);
  *hi = ivl_round_up(h);
  return 0;
}
}  // namespace

int ivl_lnx(double a, double b, double *lo, double *hi) { return x_log_image(a, b, 1.0, lo, hi); }
int ivl_logx(double a, double b, double *lo, double *hi) {
  return x_log_image(a, b, std::log(10.0), lo, hi);
}

void ivl_atan2(double xa, double xb, double ya, double yb, double *lo, double *hi) {
  // The angle of (x, y) is continuous on a box that avoids the negative
  // x-axis and the origin; its extremes then lie at the corners.
  if (xa > 0 || ya > 0 || yb < 0) {
    const double v[4] = {std::atan2(ya, xa), std::atan2(ya, xb), std::atan2(yb, xa),
                         std::atan2(yb, xb)};
    double l = *std::min_element(v, v + 4), h = *std::max_element(v, v + 4);
    *lo = ivl_round_down(l);
    *hi = ivl_round_up(h);
    return;
  }
  *lo = ivl_round_down(-kPi);
  *hi = ivl_round_up(kPi);
}

void ivl_mod(double a, double b, double c, double d, double *lo, double *hi) {
  (void)a;
  (void)b;
  if (c > 0) { *lo = 0.0; *hi = d; }
  else if (d < 0) { *lo = c; *hi = 0.0; }
  else { *lo = std::min(c, 0.0); *hi = std::max(d, 0.0); }
}

int ivl_power(double a, double b, double c, double d, double *lo, double *hi) {
  double ip;
  if (c == d && std::modf(c, &ip) == 0.0 && std::fabs(c) < 1e9) {
    long n = static_cast<long>(c);
    if (n == 0) {
      *lo = 1.0;
      *hi = 1.0;
      return 0;
    }
    long k = n < 0 ? -n : n;
    double pl, ph;
    if (k % 2 == 1) {
      pl = ivl_round_down(std::pow(a, static_cast<double>(k)));
      ph = ivl_round_up(std::pow(b, static_cast<double>(k)));
    } else {
      double m = (a <= 0 && b >= 0) ? 0.0 : std::min(std::fabs(a), std::fabs(b));
      double M = std::max(std::fabs(a), std::fabs(b));
      pl = ivl_round_down(std::pow(m, static_cast<double>(k)));
      ph = ivl_round_up(std::pow(M, static_cast<double>(k)));
    }
    if (n < 0) {
      ivl_div(1.0, 1.0, pl, ph, lo, hi);
    } else {
      *lo = pl;
      *hi = ph;
    }
    return 0;
  }
  if (a < 0) {
    *lo = -kIvlInf;
    *hi = kIvlInf;
    return 0;
  }
  // x^y = exp(y ln x) on a non-negative base.
  double ll, lh, ml, mh;
  int rc = ivl_log(a, b, &ll, &lh);
  if (rc != 0) return rc;
  ivl_mul(ll, lh, c, d, &ml, &mh);
  ivl_exp(ml, mh, lo, hi);
  return 0;
}

void ivl_eq(double a, double b, double c, double d, double *lo, double *hi) {
  double r0 = 0, r1 = 1;
  if (a > d || b < c) r1 = 0;
  else if (a == b && b == c && c == d) r0 = 1;
  *lo = r0;
  *hi = r1;
}

void ivl_ne(double a, double b, double c, double d, double *lo, double *hi) {
  if (a > d || b < c) { *lo = 1; *hi = 1; }
  else { *lo = 0; *hi = 1; }
}

void ivl_ge(double a, double b, double c, double d, double *lo, double *hi) {
  if (a >= d) { *lo = 1; *hi = 1; }
  else if (b < c) { *lo = 0; *hi = 0; }
  else { *lo = 0; *hi = 1; }
}

void ivl_gt(double a, double b, double c, double d, double *lo, double *hi) {
  if (a > d) { *lo = 1; *hi = 1; }
  else if (b <= c) { *lo = 0; *hi = 0; }
  else { *lo = 0; *hi = 1; }
}

void ivl_le(double a, double b, double c, double d, double *lo, double *hi) {
  if (b <= c) { *lo = 1; *hi = 1; }
  else if (a > d) { *lo = 0; *hi = 0; }
  else { *lo = 0; *hi = 1; }
}

void ivl_lt(double a, double b, double c, double d, double *lo, double *hi) {
  if (b < c) { *lo = 1; *hi = 1; }
  else if (a >= d) { *lo = 0; *hi = 0; }
  else { *lo = 0; *hi = 1; }
}

void ivl_and(double a, double b, double c, double d, double *lo, double *hi) {
  auto zero = [](double l, double h) { return l == 0 && h == 0; };
  auto excl = [](double l, double h) { return l > 0 || h < 0; };
  if (zero(a, b) || zero(c, d)) { *lo = 0; *hi = 0; }
  else if (excl(a, b) && excl(c, d)) { *lo = 1; *hi = 1; }
  else { *lo = 0; *hi = 1; }
}

void ivl_or(double a, double b, double c, double d, double *lo, double *hi) {
  auto zero = [](double l, double h) { return l == 0 && h == 0; };
  auto excl = [](double l, double h) { return l > 0 || h < 0; };
  if (excl(a, b) || excl(c, d)) { *lo = 1; *hi = 1; }
  else if (zero(a, b) && zero(c, d)) { *lo = 0; *hi = 0; }
  else { *lo = 0; *hi = 1; }
}

void ivl_not(double a, double b, double *lo, double *hi) {
  if (a > 0 || b < 0) { *lo = 0; *hi = 0; }
  else if (a == 0 && b == 0) { *lo = 1; *hi = 1; }
  else { *lo = 0; *hi = 1; }
}

void ivl_if(double cl, double ch, double pl, double ph, double ql, double qh,
            const double *tol, double *lo, double *hi) {
  double t = tol ? *tol : 0.0;
  t = std::max(t, 2.220446049250313e-16);
  if (cl >= t || ch <= -t) { *lo = pl; *hi = ph; }
  else if (cl > -t && ch < t) { *lo = ql; *hi = qh; }
  else { *lo = std::min(pl, ql); *hi = std::max(ph, qh); }
}

}  // namespace pxnlp
