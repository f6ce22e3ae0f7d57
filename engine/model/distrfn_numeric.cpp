/*
 * distrfn_numeric.cpp - the engine's own evaluation of the 24 distribution
 * families (density or probability, cumulative, inverse cumulative), used by
 * EVALDISTR when this build of the optimization library carries no sampler
 * functions. Parameters follow the library's distribution definitions in
 * argument order (see the table in distr_eval); discrete points and integer
 * parameters are truncated toward zero as the library does, and a discrete
 * inverse delivers an integer.
 *
 * Every routine is pure and thread-safe. A refused parameter, an unsupported
 * kind or a quantile that is not finite gives a nonzero code (the value is
 * then 0).
 */
#include <cmath>
#include <cstdint>
#include <functional>

#include "probfn.h"

namespace {

using tavr::prob::ibeta;
using tavr::prob::lgam;

constexpr int32_t kOk = 0, kBad = 2348, kUnsupported = 2029;
constexpr double kPi = 3.141592653589793;

// ---- special functions -------------------------------------------------------

// Regularized lower incomplete gamma P(a, x).
double gammp(double a, double x) {
  if (x <= 0) return 0;
  const double lpre = -x + a * std::log(x) - lgam(a);
  if (x < a + 1) {
    double ap = a, del = 1 / a, sum = del;
    for (int n = 0; n < 100000; ++n) {
      ap += 1;
      del *= x / ap;
      sum += del;
      if (std::fabs(del) < std::fabs(sum) * 1e-16) break;
    }
    return sum * std::exp(lpre);
  }
  const double fpmin = 1e-300;
  double b = x + 1 - a, c = 1 / fpmin, d = 1 / b, h = d;
  for (int i = 1; i < 100000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < fpmin) d = fpmin;
    c = b + an / c;
    if (std::fabs(c) < fpmin) c = fpmin;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < 1e-16) break;
  }
  return 1 - std::exp(lpre) * h;
}

double norm_cdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }
double norm_pdf(double z) { return std::exp(-0.5 * z * z) / std::sqrt(2 * kPi); }

// Standard normal quantile: rational first guess refined by Newton steps.
double norm_inv(double p) {
  static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                             1.383577518672690e+02, -3.066479806614716e+01, 2.506628277459239e+00};
  static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                             6.680131188771972e+01, -1.328068155288572e+01};
  static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                             -2.549732539343734e+00, 4.374664141464968e+00, 2.938163982698783e+00};
  static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                             3.754408661907416e+00};
  double x;
  if (p < 0.02425) {
    const double q = std::sqrt(-2 * std::log(p));
    x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else if (p > 1 - 0.02425) {
    const double q = std::sqrt(-2 * std::log1p(-p));
    x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else {
    const double q = p - 0.5, r = q * q;
    x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
        (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
  }
  for (int i = 0; i < 3; ++i) {
    const double dens = norm_pdf(x);
    if (dens <= 0) break;
    x -= (norm_cdf(x) - p) / dens;
  }
  return x;
}

// Inverse of an increasing cumulative on (lo, hi) by bracketing and
// bisection with secant acceleration; lo / hi may be infinite (the bracket
// then grows from `start`).
bool invert(const std::function<double(double)> &cdf, double p, double lo, double hi, double start,
            double *out) {
  double a = lo, b = hi;
  if (!std::isfinite(a)) {
    double step = 1;
    a = std::fmin(start, std::isfinite(b) ? b : start) - step;
    while (cdf(a) > p) {
      step *= 2;
      a -= step;
      if (a < -1e300) return false;
    }
  }
  if (!std::isfinite(b)) {
    double step = 1;
    b = std::fmax(start, a) + step;
    while (cdf(b) < p) {
      step *= 2;
      b += step;
      if (b > 1e300) return false;
    }
  }
  for (int it = 0; it < 400; ++it) {
    const double m = 0.5 * (a + b);
    if (m <= a || m >= b) break;
    if (cdf(m) < p)
      a = m;
    else
      b = m;
    if (b - a <= 1e-15 * std::fmax(1.0, std::fabs(m))) break;
  }
  *out = 0.5 * (a + b);
  return true;
}

// Symmetric stable law S(alpha, 0) in Nolan's integral form, x >= 0.
double simpson(const std::function<double(double)> &f, double a, double b, double fa, double fm, double fb,
               double whole, double eps, int depth) {
  const double m = 0.5 * (a + b), lm = 0.5 * (a + m), rm = 0.5 * (m + b);
  const double flm = f(lm), frm = f(rm);
  const double left = (m - a) / 6 * (fa + 4 * flm + fm), right = (b - m) / 6 * (fm + 4 * frm + fb);
  if (depth <= 0 || std::fabs(left + right - whole) <= 15 * eps)
    return left + right + (left + right - whole) / 15;
  return simpson(f, a, m, fa, flm, fm, left, eps / 2, depth - 1) +
         simpson(f, m, b, fm, frm, fb, right, eps / 2, depth - 1);
}

double integrate(const std::function<double(double)> &f, double a, double b) {
  // split the range so that narrow peaks are seen
  const int parts = 16;
  double sum = 0;
  for (int i = 0; i < parts; ++i) {
    const double u = a + (b - a) * i / parts, v = a + (b - a) * (i + 1) / parts;
    const double fu = f(u), fv = f(v), fm = f(0.5 * (u + v));
    sum += simpson(f, u, v, fu, fm, fv, (v - u) / 6 * (fu + 4 * fm + fv), 1e-13, 40);
  }
  return sum;
}

double stable_V(double al, double th) {
  const double c = std::cos(th), s = std::sin(al * th);
  return std::pow(c / s, al / (al - 1)) * std::cos((al - 1) * th) / c;
}

double stable_pdf(double al, double x) {
  x = std::fabs(x);
  if (std::fabs(al - 1) < 1e-9) return 1 / (kPi * (1 + x * x));
  if (std::fabs(al - 2) < 1e-9) return std::exp(-x * x / 4) / std::sqrt(4 * kPi);
  if (x < 1e-12) return std::exp(lgam(1 + 1 / al)) / kPi;
  const double e = al / (al - 1), xe = std::pow(x, e);
  auto g = [&](double th) {
    if (th <= 0 || th >= kPi / 2) return 0.0;
    const double v = stable_V(al, th) * xe;
    if (!std::isfinite(v)) return 0.0;
    return v * std::exp(-v);
  };
  return al / (kPi * std::fabs(al - 1) * x) * integrate(g, 0, kPi / 2);
}

double stable_cdf(double al, double x) {
  if (std::fabs(al - 1) < 1e-9) return 0.5 + std::atan(x) / kPi;
  if (std::fabs(al - 2) < 1e-9) return norm_cdf(x / std::sqrt(2.0));
  const double ax = std::fabs(x);
  double F;
  if (ax < 1e-300) {
    F = 0.5;
  } else {
    const double e = al / (al - 1), xe = std::pow(ax, e);
    auto g = [&](double th) {
      // the integrand's limits at the ends: V -> 0 or infinity
      if (th <= 0) return al < 1 ? 1.0 : 0.0;
      if (th >= kPi / 2) return al < 1 ? 0.0 : 1.0;
      const double v = stable_V(al, th) * xe;
      return std::isfinite(v) ? std::exp(-v) : 0.0;
    };
    const double I = integrate(g, 0, kPi / 2);
    F = al < 1 ? 0.5 + I / kPi : 1 - I / kPi;
  }
  return x >= 0 ? F : 1 - F;
}

// ---- discrete helpers ------------------------------------------------------------

// Cumulative of a pmf on the integers lo..hi (hi may be huge) at k, summing
// from lo; stops once the tail is negligible.
double discrete_cdf(const std::function<double(double)> &pmf, double lo, double k) {
  if (k < lo) return 0;
  double s = 0;
  for (double i = lo; i <= k; i += 1) {
    const double t = pmf(i);
    s += t;
    if (s >= 1) return 1;
    // a unimodal mass: a term this small relative to the sum lies past the mode
    if (t < 1e-17 * s) break;
  }
  return std::fmin(s, 1.0);
}

// Smallest integer k >= lo with cumulative(k) >= u.
bool discrete_inv(const std::function<double(double)> &pmf, double lo, double hi, double u, double *out) {
  double s = 0;
  for (double i = lo; i <= hi; i += 1) {
    s += pmf(i);
    if (s >= u * (1 - 1e-14)) {
      *out = i;
      return true;
    }
    if (i - lo > 1e8) return false;
  }
  *out = hi;
  return std::isfinite(hi);
}

double lchoose(double n, double k) { return lgam(n + 1) - lgam(k + 1) - lgam(n - k + 1); }

// ---- one family: density, cumulative, inverse ---------------------------------------

struct Family {
  std::function<double(double)> pdf, cdf;
  double lo, hi, start;  // support and a start point for the inverse
  bool discrete;
  bool closedCdf = false;  // a discrete cumulative that costs the same at any point
};

// Smallest integer k in [lo, hi] with cdf(k) >= u, by doubling and bisection.
bool discrete_inv_cdf(const std::function<double(double)> &cdf, double lo, double hi, double u, double *out) {
  const double target = u * (1 - 1e-14);
  if (cdf(lo) >= target) {
    *out = lo;
    return true;
  }
  double a = lo, b = lo + 1, step = 1;
  while (b < hi && cdf(b) < target) {
    a = b;
    step *= 2;
    b = lo + step;
    if (b > 1e15) return false;
  }
  if (b > hi) b = hi;
  while (b - a > 1) {  // cdf(a) < target <= cdf(b)
    const double m = std::floor(0.5 * (a + b));
    if (cdf(m) >= target) b = m;
    else a = m;
  }
  *out = b;
  return true;
}

int32_t finish(const Family &f, int32_t kind, double x, double *value) {
  switch (kind) {
    case 1:
      *value = f.pdf(f.discrete ? std::trunc(x) : x);
      if (!std::isfinite(*value)) {
        *value = 0;
        return kBad;
      }
      return kOk;
    case 2:
      *value = f.cdf(f.discrete ? std::trunc(x) : x);
      return kOk;
    case 3: {
      if (!(x >= 0 && x <= 1)) return kBad;
      double r;
      if (f.discrete) {
        if (x == 1) {
          if (!std::isfinite(f.hi)) return kBad;
          r = f.hi;
        } else if (f.closedCdf ? !discrete_inv_cdf(f.cdf, f.lo, f.hi, x, &r)
                               : !discrete_inv(f.pdf, f.lo, f.hi, x, &r)) {
          return kBad;
        }
      } else {
        if (x == 0) {
          if (!std::isfinite(f.lo)) return kBad;
          r = f.lo;
        } else if (x == 1) {
          if (!std::isfinite(f.hi)) return kBad;
          r = f.hi;
        } else if (!invert(f.cdf, x, f.lo, f.hi, f.start, &r)) {
          return kBad;
        }
      }
      *value = r;
      return kOk;
    }
    default:
      return kUnsupported;
  }
}

constexpr double kInf = INFINITY;

}  // namespace

namespace tavr::distr {

// Evaluates distribution `type` (library code) with parameters p[0..2] at x;
// kind 1 density (probability), 2 cumulative, 3 inverse cumulative.
int32_t distr_eval(int32_t type, const double *p, int32_t kind, double x, double *value) {
  *value = 0;
  const double p0 = p[0], p1 = p[1], p2 = p[2];
  Family f;
  f.discrete = false;
  f.start = 0;
  switch (type) {
    case 801: {  // beta: alpha, beta
      if (!(p0 > 0 && p1 > 0)) return 2343;
      const double lb = lgam(p0) + lgam(p1) - lgam(p0 + p1);
      f.pdf = [=](double t) {
        if (t < 0 || t > 1) return 0.0;
        if ((t == 0 && p0 < 1) || (t == 1 && p1 < 1)) return kInf;
        if ((t == 0 && p0 > 1) || (t == 1 && p1 > 1)) return 0.0;
        return std::exp((p0 - 1) * std::log(t) + (p1 - 1) * std::log1p(-t) - lb);
      };
      f.cdf = [=](double t) { return ibeta(p0, p1, t); };
      f.lo = 0, f.hi = 1, f.start = 0.5;
      break;
    }
    case 802:  // Cauchy: location, scale
      if (!(p1 > 0)) return 2342;
      f.pdf = [=](double t) { const double z = (t - p0) / p1; return 1 / (kPi * p1 * (1 + z * z)); };
      f.cdf = [=](double t) { return 0.5 + std::atan((t - p0) / p1) / kPi; };
      if (kind == 3) {
        if (!(x > 0 && x < 1)) return kBad;
        *value = p0 + p1 * std::tan(kPi * (x - 0.5));
        return kOk;
      }
      f.lo = -kInf, f.hi = kInf, f.start = p0;
      break;
    case 803:  // chi-square: degrees of freedom (gamma, scale 2, shape df/2)
    case 804:  // exponential: rate (gamma, scale 1/rate, shape 1)
    case 806: {  // gamma: scale, shape
      double scale, shape;
      if (type == 803) {
        if (!(p0 > 0)) return kBad;
        scale = 2, shape = p0 / 2;
      } else if (type == 804) {
        if (!(p0 > 0)) return kBad;
        scale = 1 / p0, shape = 1;
      } else {
        if (!(p0 > 0)) return 2342;
        if (!(p1 > 0)) return 2343;
        scale = p0, shape = p1;
      }
      const double lg = lgam(shape);
      f.pdf = [=](double t) {
        if (t < 0) return 0.0;
        if (t == 0) return shape < 1 ? kInf : (shape == 1 ? 1 / scale : 0.0);
        return std::exp((shape - 1) * std::log(t / scale) - t / scale - lg) / scale;
      };
      f.cdf = [=](double t) { return gammp(shape, t / scale); };
      f.lo = 0, f.hi = kInf, f.start = shape * scale;
      break;
    }
    case 805: {  // F: d1, d2
      if (!(p0 > 0 && p1 > 0)) return kBad;
      const double lb = lgam(p0 / 2) + lgam(p1 / 2) - lgam((p0 + p1) / 2);
      f.pdf = [=](double t) {
        if (t < 0) return 0.0;
        if (t == 0) return p0 < 2 ? kInf : (p0 == 2 ? 1.0 : 0.0);
        return std::exp(0.5 * p0 * std::log(p0 * t) + 0.5 * p1 * std::log(p1) -
                        0.5 * (p0 + p1) * std::log(p0 * t + p1) - std::log(t) - lb);
      };
      f.cdf = [=](double t) { return t <= 0 ? 0.0 : ibeta(p0 / 2, p1 / 2, p0 * t / (p0 * t + p1)); };
      f.lo = 0, f.hi = kInf, f.start = 1;
      break;
    }
    case 807:  // Gumbel (largest extreme value): location, scale
      if (!(p1 > 0)) return 2342;
      f.pdf = [=](double t) { const double z = (t - p0) / p1; return std::exp(-z - std::exp(-z)) / p1; };
      f.cdf = [=](double t) { return std::exp(-std::exp(-(t - p0) / p1)); };
      if (kind == 3) {
        if (!(x > 0 && x < 1)) return kBad;
        *value = p0 - p1 * std::log(-std::log(x));
        return kOk;
      }
      f.lo = -kInf, f.hi = kInf, f.start = p0;
      break;
    case 808:  // Laplace: location, scale
      if (!(p1 > 0)) return 2342;
      f.pdf = [=](double t) { return std::exp(-std::fabs(t - p0) / p1) / (2 * p1); };
      f.cdf = [=](double t) {
        const double z = (t - p0) / p1;
        return z < 0 ? 0.5 * std::exp(z) : 1 - 0.5 * std::exp(-z);
      };
      if (kind == 3) {
        if (!(x > 0 && x < 1)) return kBad;
        *value = x < 0.5 ? p0 + p1 * std::log(2 * x) : p0 - p1 * std::log(2 * (1 - x));
        return kOk;
      }
      f.lo = -kInf, f.hi = kInf, f.start = p0;
      break;
    case 809:  // lognormal: mean and standard deviation of the logarithm
      if (!(p1 > 0)) return 2346;
      f.pdf = [=](double t) { return t <= 0 ? 0.0 : norm_pdf((std::log(t) - p0) / p1) / (p1 * t); };
      f.cdf = [=](double t) { return t <= 0 ? 0.0 : norm_cdf((std::log(t) - p0) / p1); };
      if (kind == 3) {
        if (!(x >= 0 && x < 1)) return kBad;
        *value = x == 0 ? 0 : std::exp(p0 + p1 * norm_inv(x));
        return kOk;
      }
      f.lo = 0, f.hi = kInf, f.start = 1;
      break;
    case 810:  // logistic: location, scale
      if (!(p1 > 0)) return 2342;
      f.pdf = [=](double t) {
        const double e = std::exp(-std::fabs(t - p0) / p1);
        return e / (p1 * (1 + e) * (1 + e));
      };
      f.cdf = [=](double t) { return 1 / (1 + std::exp(-(t - p0) / p1)); };
      if (kind == 3) {
        if (!(x > 0 && x < 1)) return kBad;
        *value = p0 + p1 * std::log(x / (1 - x));
        return kOk;
      }
      f.lo = -kInf, f.hi = kInf, f.start = p0;
      break;
    case 811:  // normal: mean, standard deviation
      if (!(p1 > 0)) return 2346;
      f.pdf = [=](double t) { return norm_pdf((t - p0) / p1) / p1; };
      f.cdf = [=](double t) { return norm_cdf((t - p0) / p1); };
      if (kind == 3) {
        if (!(x > 0 && x < 1)) return kBad;
        *value = p0 + p1 * norm_inv(x);
        return kOk;
      }
      f.lo = -kInf, f.hi = kInf, f.start = p0;
      break;
    case 812:  // Pareto: scale, shape
      if (!(p0 > 0)) return 2342;
      if (!(p1 > 0)) return 2343;
      f.pdf = [=](double t) { return t < p0 ? 0.0 : p1 * std::pow(p0, p1) / std::pow(t, p1 + 1); };
      f.cdf = [=](double t) { return t < p0 ? 0.0 : 1 - std::pow(p0 / t, p1); };
      if (kind == 3) {
        if (!(x >= 0 && x < 1)) return kBad;
        *value = p0 / std::pow(1 - x, 1 / p1);
        return kOk;
      }
      f.lo = p0, f.hi = kInf, f.start = p0;
      break;
    case 814: {  // Student t: degrees of freedom
      if (!(p0 > 0)) return kBad;
      const double lc = lgam((p0 + 1) / 2) - lgam(p0 / 2) - 0.5 * std::log(p0 * kPi);
      f.pdf = [=](double t) { return std::exp(lc - (p0 + 1) / 2 * std::log1p(t * t / p0)); };
      f.cdf = [=](double t) {
        const double tail = 0.5 * ibeta(p0 / 2, 0.5, p0 / (p0 + t * t));
        return t >= 0 ? 1 - tail : tail;
      };
      f.lo = -kInf, f.hi = kInf, f.start = 0;
      break;
    }
    case 815: {  // triangular: lower, mode, upper (the language's argument order)
      const double a = p0, c = p1, b = p2;
      if (!(a <= c && c <= b)) return kBad;
      if (a == b) {
        f.pdf = [=](double t) { return t == a ? kInf : 0.0; };
        f.cdf = [=](double t) { return t < a ? 0.0 : 1.0; };
        if (kind == 3) {
          if (!(x >= 0 && x <= 1)) return kBad;
          *value = a;
          return kOk;
        }
      } else {
        f.pdf = [=](double t) {
          if (t < a || t > b) return 0.0;
          if (t < c) return 2 * (t - a) / ((b - a) * (c - a));
          if (t == c) return 2 / (b - a);
          return 2 * (b - t) / ((b - a) * (b - c));
        };
        f.cdf = [=](double t) {
          if (t <= a) return 0.0;
          if (t >= b) return 1.0;
          if (t <= c) return (t - a) * (t - a) / ((b - a) * (c - a));
          return 1 - (b - t) * (b - t) / ((b - a) * (b - c));
        };
        if (kind == 3) {
          if (!(x >= 0 && x <= 1)) return kBad;
          *value = x <= (c - a) / (b - a) ? a + std::sqrt(x * (b - a) * (c - a))
                                          : b - std::sqrt((1 - x) * (b - a) * (b - c));
          return kOk;
        }
      }
      f.lo = a, f.hi = b;
      break;
    }
    case 816:  // uniform: lower, upper
      if (!(p0 <= p1)) return kBad;
      f.pdf = [=](double t) { return (t < p0 || t > p1) ? 0.0 : (p1 > p0 ? 1 / (p1 - p0) : kInf); };
      f.cdf = [=](double t) { return t < p0 ? 0.0 : (t >= p1 ? 1.0 : (t - p0) / (p1 - p0)); };
      if (kind == 3) {
        if (!(x >= 0 && x <= 1)) return kBad;
        *value = p0 + x * (p1 - p0);
        return kOk;
      }
      f.lo = p0, f.hi = p1;
      break;
    case 817:  // Weibull: scale, shape
      if (!(p0 > 0)) return 2342;
      if (!(p1 > 0)) return 2343;
      f.pdf = [=](double t) {
        if (t < 0) return 0.0;
        if (t == 0) return p1 < 1 ? kInf : (p1 == 1 ? 1 / p0 : 0.0);
        const double z = t / p0;
        return p1 / p0 * std::pow(z, p1 - 1) * std::exp(-std::pow(z, p1));
      };
      f.cdf = [=](double t) { return t <= 0 ? 0.0 : -std::expm1(-std::pow(t / p0, p1)); };
      if (kind == 3) {
        if (!(x >= 0 && x < 1)) return kBad;
        *value = p0 * std::pow(-std::log1p(-x), 1 / p1);
        return kOk;
      }
      f.lo = 0, f.hi = kInf;
      break;
    case 820:  // symmetric stable: stability index
      if (!(p0 >= 0.02 && p0 <= 2)) return kBad;
      f.pdf = [=](double t) { return stable_pdf(p0, t); };
      f.cdf = [=](double t) { return stable_cdf(p0, t); };
      f.lo = -kInf, f.hi = kInf, f.start = 0;
      break;

    /* ---- discrete families ---- */
    case 701: {  // binomial: trials (integer), success probability
      const double n = std::trunc(p0), q = p1;
      if (n < 0 || !(q >= 0 && q <= 1)) return kBad;
      f.pdf = [=](double k) {
        if (k < 0 || k > n) return 0.0;
        if (q == 0) return k == 0 ? 1.0 : 0.0;
        if (q == 1) return k == n ? 1.0 : 0.0;
        return std::exp(lchoose(n, k) + k * std::log(q) + (n - k) * std::log1p(-q));
      };
      f.cdf = [=](double k) { return k < 0 ? 0.0 : (k >= n ? 1.0 : ibeta(n - k, k + 1, 1 - q)); };
      f.lo = 0, f.hi = n;
      break;
    }
    case 704: {  // negative binomial: successes r, success probability (failures before the r-th success)
      const double r = p0, q = p1;
      if (!(r > 0) || !(q > 0 && q < 1)) return kBad;
      f.pdf = [=](double k) {
        if (k < 0) return 0.0;
        return std::exp(lgam(k + r) - lgam(k + 1) - lgam(r) + r * std::log(q) + k * std::log1p(-q));
      };
      f.cdf = [=](double k) { return k < 0 ? 0.0 : ibeta(r, k + 1, q); };
      f.lo = 0, f.hi = kInf;
      break;
    }
    case 705: {  // geometric: success probability, mass (1 - p)^x p on 0, 1, ...
      const double q = p0;
      if (!(q > 0 && q <= 1)) return kBad;
      f.pdf = [=](double k) { return k < 0 ? 0.0 : q * std::pow(1 - q, k); };
      f.cdf = [=](double k) { return k < 0 ? 0.0 : 1 - std::pow(1 - q, k + 1); };
      f.lo = 0, f.hi = kInf;
      break;
    }
    case 706: {  // Poisson: mean
      const double m = p0;
      if (!(m >= 0)) return kBad;
      f.pdf = [=](double k) {
        if (k < 0) return 0.0;
        if (m == 0) return k == 0 ? 1.0 : 0.0;
        return std::exp(-m + k * std::log(m) - lgam(k + 1));
      };
      f.cdf = [=](double k) { return k < 0 ? 0.0 : (m == 0 ? 1.0 : 1 - gammp(k + 1, m)); };
      f.lo = 0, f.hi = kInf;
      break;
    }
    case 707: {  // logarithmic: probability
      const double q = p0;
      if (!(q > 0 && q < 1)) return kBad;
      const double l = std::log1p(-q);
      f.pdf = [=](double k) { return k < 1 ? 0.0 : -std::pow(q, k) / (k * l); };
      f.lo = 1, f.hi = kInf;
      break;
    }
    case 708: {  // hypergeometric: sample size, population, successes (integers)
      const double a = std::trunc(p0), N = std::trunc(p1), b = std::trunc(p2);
      if (a < 0 || N < 0 || b < 0 || a > N || b > N) return kBad;
      const double lo = std::fmax(0.0, a + b - N), hi = std::fmin(a, b);
      f.pdf = [=](double k) {
        if (k < lo || k > hi) return 0.0;
        return std::exp(lchoose(b, k) + lchoose(N - b, a - k) - lchoose(N, a));
      };
      f.lo = lo, f.hi = hi;
      break;
    }
    case 819: {  // beta-binomial: trials (integer), alpha, beta
      const double n = std::trunc(p0), al = p1, be = p2;
      if (n < 0 || !(al > 0 && be > 0)) return kBad;
      const double lb = lgam(al) + lgam(be) - lgam(al + be);
      f.pdf = [=](double k) {
        if (k < 0 || k > n) return 0.0;
        return std::exp(lchoose(n, k) + lgam(k + al) + lgam(n - k + be) - lgam(n + al + be) - lb);
      };
      f.lo = 0, f.hi = n;
      break;
    }
    default:
      return kUnsupported;
  }
  f.discrete = type < 800 || type == 819;
  f.closedCdf = f.discrete && static_cast<bool>(f.cdf);
  if (f.discrete && !f.cdf) {
    const double lo = f.lo, hi = f.hi;
    auto pmf = f.pdf;
    f.cdf = [=](double k) { return k >= hi ? 1.0 : discrete_cdf(pmf, lo, k); };
  }
  return finish(f, kind, x, value);
}

}  // namespace tavr::distr
