/*
 * evalbridges.cpp - the model functions that the engine computes itself when
 * it folds a row constant or evaluates a calc statement: normal, uniform,
 * triangular and exponential quantiles, the normal density, integer part,
 * decimal rounding, logarithmic means and the remainder. Each gives the value
 * the optimization library gives for the same operator at solve time. Pure
 * functions: no state, no messages, safe inside parallel loops.
 */
#include <cmath>

#include "model/eval.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

// Odeh-Evans rational approximation of the standard normal quantile (AS 70).
double normal_quantile(double p) {
  double q = p > 0.5 ? 1.0 - p : p;
  double z;
  if (q > 1e-18) {
    double y = std::sqrt(-std::log(q * q));
    double P = -0.322232431088 - y - 0.342242088547 * y * y - 0.0204231210245 * y * y * y -
               4.53642210148e-5 * y * y * y * y;
    double Q = 0.099348462606 + 0.588581570495 * y + 0.531103462366 * y * y + 0.10353775285 * y * y * y +
               0.0038560700634 * y * y * y * y;
    z = y + P / Q;
  } else {
    z = 1e30;
  }
  return p < 0.5 ? -z : z;
}

// Integer part with the tolerance that takes a value just short of the next
// integer away from zero as that integer.
double int_part(double x) {
  double a = std::fabs(x);
  int k = a > kEps ? static_cast<int>(std::log10(a)) : 0;
  double tol = 1.1 * std::pow(10.0, k - 14);
  double i = std::trunc(x);
  if (x > 0 && (i + 1) - x < tol) i += 1;
  if (x < 0 && x - (i - 1) < tol) i -= 1;
  return i;
}

// Number of decimals as the rounding routines take it.
double decimals(double n) {
  if (n > 14) n = 14 + 1e-8;
  else if (n < -14) n = -14 - 1e-8;
  else if (n >= 0) n += 1e-8;
  else n -= 1e-8;
  return int_part(n);
}

enum RoundKind { kRound, kUp, kDown };

double round_dec(double x, double n, RoundKind kind) {
  if (x == 0) return 0;
  double d = decimals(n);
  double a = std::fabs(x), s = std::pow(10.0, d);
  double v;
  if (kind == kDown) {
    v = int_part(s * a) / s;
  } else {
    double fl = std::floor(a);
    double t = d >= 0 ? a - fl : fl;
    v = int_part(s * t) / s;
    double w = t - v;
    bool bump;
    if (kind == kRound) {
      double h = 5 * std::pow(10.0, -(d + 1));
      bump = w > h || std::fabs(w - h) < 1e-15;
    } else {
      bump = std::fabs(v - t) > 1e-15;
    }
    if (bump) v = d > 0 ? (v * s + 1) / s : v + std::pow(10.0, -d);
    if (d >= 0) v += fl;
  }
  return x < 0 ? -v : v;
}

}  // namespace

extern "C" {

double cst_norminv(const double *p, const double *mean, const double *sd, int32_t *err) {
  *err = 0;
  return *mean + *sd * normal_quantile(*p);
}

double cst_normsinv(const double *p) { return normal_quantile(*p); }

double cst_unifinv(const double *p, const double *lo, const double *hi, int32_t *err) {
  double amount = 0;
  bool bad = false;
  if (*hi < *lo) amount += *hi - *lo, bad = true;
  if (*p < 0) amount += *p, bad = true;
  else if (*p > 1) amount += 1 - *p, bad = true;
  if (bad) {
    *err = 11;
    return amount;
  }
  *err = 0;
  return *lo + *p * (*hi - *lo);
}

double cst_triainv(const double *p, const double *lo, const double *mode, const double *hi) {
  double amount = 0;
  bool bad = false;
  if (*mode < *lo) amount += *lo - *mode, bad = true;
  if (*mode > *hi) amount += *hi - *mode, bad = true;
  if (*p < 0) amount += *p, bad = true;
  if (*p > 1) amount += 1 - *p, bad = true;
  if (*lo == *hi) return *hi;
  if (bad) return amount;
  double w = *hi - *lo;
  if ((*mode - *lo) / w >= *p) return *lo + std::sqrt(*p * w * (*mode - *lo));
  return *hi - std::sqrt((1 - *p) * w * (*hi - *mode));
}

double cst_expoinv(const double *p, const double *mean, int32_t *err) {
  double amount = 0;
  bool bad = false;
  if (*mean < 0) amount = *mean, bad = true;
  if (*p < 0) amount += *p, bad = true;
  else if (*p > 1) amount += 1 - *p, bad = true;
  if (bad) {
    *err = 11;
    return amount;
  }
  *err = 0;
  double q = 1 - *p;
  if (q == 0) q = 1e-11;
  return -*mean * std::log(q);
}

double cst_normsdens(const double *x) { return 0.3989422804014327 * std::exp(-*x * *x / 2); }

int32_t cst_intpart(const double *x, double *ipart, double *deriv) {
  *ipart = int_part(*x);
  if (deriv) *deriv = 1.0;
  return 0;
}

double cst_round(const double *x, const double *n) { return round_dec(*x, *n, kRound); }
double cst_roundup(const double *x, const double *n) { return round_dec(*x, *n, kUp); }
double cst_rounddown(const double *x, const double *n) { return round_dec(*x, *n, kDown); }

int32_t cst_lmtd(const double *a, const double *b, double *r) {
  const double th = 2.220446049250313e-12;
  if (*a * *b <= 0) {
    *r = 0;
    return 2025;
  }
  if (*a < th || *b < th) *r = 0;
  else if (std::fabs(*a - *b) <= th) *r = (*a + *b) / 2;
  else *r = (*a - *b) / (std::log(*a) - std::log(*b));
  return 0;
}

int32_t cst_rlmtd(const double *a, const double *b, double *r) {
  const double th = 2.220446049250313e-12;
  if (*a * *b <= 0) {
    *r = 0;
    return 2025;
  }
  if (*a < th || *b < th) *r = 1e30;
  else if (std::fabs(*a - *b) <= th) *r = 2 / (*a + *b);
  else *r = (std::log(*a) - std::log(*b)) / (*a - *b);
  return 0;
}

int32_t cst_fmod(const double *a, const double *b, double *r) {
  if (*b == 0) {
    *r = 0;
    return 1;
  }
  double q = *a / *b;
  double k = std::trunc(q);
  if (q < 0) k -= 1;
  *r = *a - *b * k;
  return 0;
}

}  // extern "C"
