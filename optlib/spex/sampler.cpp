/*
 * sampler.cpp - samplers (PXsampCreate, PXsampDelete, PXsampSetDistrParam,
 * PXsampGetDistrParam, PXsampEvalDistr) and the parametric distributions
 * they evaluate. Continuous families have closed forms where one exists;
 * the others invert their cumulative distribution by bisection (the
 * symmetric stable law integrates its density and distribution numerically).
 * A triangular or uniform distribution whose limits meet puts all its mass
 * on one point: density 1e30 there, a step for the distribution. Discrete
 * families are evaluated on the integers (the point is truncated toward
 * zero) and their inverse is the smallest integer whose cumulative value
 * reaches the probability.
 */
#include "spex/sampler.h"

#include <cmath>
#include <functional>
#include <new>

#include "base/env.h"
#include "base/lock.h"
#include "base/param_services.h"
#include "pexor.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kOk = 0;
constexpr int kBadParam = PXERR_STOC_PARAMETERS_INVALID_GIVEN_DISTRIBUTION;
constexpr int kBadProb = PXERR_STOC_VALUE_INVALID;

// ---- special functions ------------------------------------------------------

// Regularized lower incomplete gamma P(a, x), a > 0.
double gammp(double a, double x) {
  if (x <= 0) return 0;
  const double lpre = -x + a * std::log(x) - std::lgamma(a);
  if (x < a + 1) {
    double ap = a, del = 1 / a, sum = del;
    for (int n = 0; n < 10000; ++n) {
      ap += 1;
      del *= x / ap;
      sum += del;
      if (std::fabs(del) < std::fabs(sum) * 1e-16) break;
    }
    return sum * std::exp(lpre);
  }
  const double tiny = 1e-300;
  double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
  for (int i = 1; i < 10000; ++i) {
    const double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < 1e-16) break;
  }
  return 1 - std::exp(lpre) * h;
}

// Continued fraction of the incomplete beta function.
double betacf(double a, double b, double x) {
  const double tiny = 1e-300;
  const double qab = a + b, qap = a + 1, qam = a - 1;
  double c = 1, d = 1 - qab * x / qap;
  if (std::fabs(d) < tiny) d = tiny;
  d = 1 / d;
  double h = d;
  for (int m = 1; m < 10000; ++m) {
    const int m2 = 2 * m;
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    h *= d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < 1e-16) break;
  }
  return h;
}

// Regularized incomplete beta I_x(a, b).
double betai(double a, double b, double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const double bt =
      std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
  if (x < (a + 1) / (a + b + 2)) return bt * betacf(a, b, x) / a;
  return 1 - bt * betacf(b, a, 1 - x) / b;
}

double lbeta(double a, double b) { return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b); }
double lchoose(double n, double k) { return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1); }

double norm_cdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// Inverse of a continuous, nondecreasing cdf on [lo, hi] (infinite ends
// widen from `start` until they bracket u).
double invert(const std::function<double(double)> &cdf, double u, double lo, double hi, double start) {
  double a = std::isfinite(lo) ? lo : start - 1, b = std::isfinite(hi) ? hi : start + 1;
  for (int k = 0; k < 2000 && !std::isfinite(lo) && cdf(a) > u; ++k) a = start - 2 * (start - a) - 1;
  for (int k = 0; k < 2000 && !std::isfinite(hi) && cdf(b) < u; ++k) b = start + 2 * (b - start) + 1;
  for (int it = 0; it < 400; ++it) {
    const double m = 0.5 * (a + b);
    if (m <= a || m >= b) break;
    if (cdf(m) < u) a = m;
    else b = m;
    // a cdf that integrates numerically is costly: stop at full precision
    if (b - a <= 1e-15 * std::fmax(1.0, std::fabs(m))) break;
  }
  return 0.5 * (a + b);
}

// ---- symmetric stable law ---------------------------------------------------
// Characteristic function exp(-|t|^alpha): alpha 1 is the standard Cauchy,
// alpha 2 the normal with variance 2. Other indices use the integral form
// of the density and distribution over (0, pi/2) for x > 0, with symmetry
// for x < 0.

double simpson(const std::function<double(double)> &f, double a, double b, double fa, double fm, double fb,
               double whole, double eps, int depth) {
  const double m = 0.5 * (a + b), lm = 0.5 * (a + m), rm = 0.5 * (m + b);
  const double flm = f(lm), frm = f(rm);
  const double left = (m - a) / 6 * (fa + 4 * flm + fm), right = (b - m) / 6 * (fm + 4 * frm + fb);
  if (depth <= 0 || std::fabs(left + right - whole) <= 15 * eps) return left + right + (left + right - whole) / 15;
  return simpson(f, a, m, fa, flm, fm, left, eps / 2, depth - 1) +
         simpson(f, m, b, fm, frm, fb, right, eps / 2, depth - 1);
}

// Adaptive Simpson over [a, b], split in parts so that a narrow peak is seen.
double integrate(const std::function<double(double)> &f, double a, double b) {
  const int parts = 16;
  double sum = 0;
  for (int i = 0; i < parts; ++i) {
    const double u = a + (b - a) * i / parts, v = a + (b - a) * (i + 1) / parts;
    const double fu = f(u), fv = f(v), fm = f(0.5 * (u + v));
    sum += simpson(f, u, v, fu, fm, fv, (v - u) / 6 * (fu + 4 * fm + fv), 1e-13, 40);
  }
  return sum;
}

// log of V(theta) x^(alpha / (alpha - 1)), the exponent of the integrands;
// in logs because the power overflows for an index close to 1.
double stable_logv(double al, double lx, double th) {
  const double c = std::cos(th), s = std::sin(al * th);
  return al / (al - 1) * (lx + std::log(c) - std::log(s)) + std::log(std::cos((al - 1) * th) / c);
}

// The angle where the exponent passes 0: the integrands' peak or step, which
// narrows as the index nears 1. It is monotone in the angle, so bisect.
double stable_split(double al, double lx) {
  double a = 0, b = kPi / 2;
  const bool falls = al > 1;  // +infinity at 0 for alpha > 1, -infinity for alpha < 1
  for (int it = 0; it < 200; ++it) {
    const double m = 0.5 * (a + b);
    if (m <= a || m >= b) break;
    const double z = stable_logv(al, lx, m);
    if ((z > 0) == falls) a = m;
    else b = m;
  }
  return 0.5 * (a + b);
}

bool near_index(double al, double v) { return std::fabs(al - v) < 1e-9; }

double stable_pdf(double al, double x) {
  x = std::fabs(x);
  if (near_index(al, 1)) return 1 / (kPi * (1 + x * x));
  if (near_index(al, 2)) return std::exp(-x * x / 4) / std::sqrt(4 * kPi);
  if (x < 1e-12) return std::exp(std::lgamma(1 + 1 / al)) / kPi;
  const double lx = std::log(x);
  auto g = [&](double th) {  // v exp(-v)
    if (th <= 0 || th >= kPi / 2) return 0.0;
    const double z = stable_logv(al, lx, th);
    return z > 700 ? 0.0 : std::exp(z - std::exp(z));
  };
  const double mid = stable_split(al, lx);
  return al / (kPi * std::fabs(al - 1) * x) * (integrate(g, 0, mid) + integrate(g, mid, kPi / 2));
}

double stable_cdf(double al, double x) {
  if (near_index(al, 1)) return 0.5 + std::atan(x) / kPi;
  if (near_index(al, 2)) return norm_cdf(x / std::sqrt(2.0));
  const double ax = std::fabs(x);
  if (ax < 1e-300) return 0.5;
  const double lx = std::log(ax);
  auto g = [&](double th) {  // exp(-v)
    // the limits at the ends: v goes to 0 or to infinity
    if (th <= 0) return al < 1 ? 1.0 : 0.0;
    if (th >= kPi / 2) return al < 1 ? 0.0 : 1.0;
    const double z = stable_logv(al, lx, th);
    return z > 700 ? 0.0 : std::exp(-std::exp(z));
  };
  const double mid = stable_split(al, lx);
  const double I = integrate(g, 0, mid) + integrate(g, mid, kPi / 2);
  const double F = al < 1 ? 0.5 + I / kPi : 1 - I / kPi;
  return x >= 0 ? F : 1 - F;
}

// Quantile: the median is 0 and the law is symmetric, so only the upper
// half is inverted.
double stable_inv(double al, double u) {
  if (u == 0.5) return 0;
  if (u <= 0 || u >= 1) return u <= 0 ? -HUGE_VAL : HUGE_VAL;
  if (near_index(al, 1)) return std::tan(kPi * (u - 0.5));
  const double q = u > 0.5 ? u : 1 - u;
  const double r = invert([al](double x) { return stable_cdf(al, x); }, q, 0, HUGE_VAL, 0);
  return u > 0.5 ? r : -r;
}

// One family: its functions over x, with the support for the inverse.
struct Family {
  std::function<double(double)> pdf, cdf, inv, deriv;
  bool discrete = false;
  double lo = -HUGE_VAL, hi = HUGE_VAL, start = 0;
};

// Smallest integer k in [lo, hi] with cdf(k) >= u.
double discrete_inverse(const Family &f, double u) {
  double k = f.lo;
  if (f.cdf(k) >= u) return k;
  double step = 1;
  double b = k + step;
  while (f.cdf(b) < u && b < f.hi && step < 1e15) {
    k = b;
    step *= 2;
    b = std::fmin(k + step, f.hi);
  }
  if (b > f.hi) b = f.hi;
  while (b - k > 1) {  // cdf(k) < u <= cdf(b)
    const double m = std::floor(0.5 * (k + b));
    if (f.cdf(m) >= u) b = m;
    else k = m;
  }
  return b;
}

// Cumulative mass by summing the mass function from the lower end.
std::function<double(double)> summed_cdf(std::function<double(double)> pmf, double lo) {
  return [pmf, lo](double x) {
    double s = 0;
    for (double k = lo; k <= x; k += 1) s += pmf(k);
    return std::fmin(s, 1.0);
  };
}

// Builds the family of `type` with parameters p; 0, or 2348 for bad
// parameters, 2029 for a type without parametric evaluation.
int make_family(int type, const double *p, Family *f) {
  const double p0 = p[0], p1 = p[1], p2 = p[2];
  switch (type) {
    case 801: {  // beta: alpha, beta
      if (!(p0 > 0 && p1 > 0)) return kBadParam;
      const double lb = lbeta(p0, p1);
      f->pdf = [=](double x) {
        if (x < 0 || x > 1) return 0.0;
        if ((x == 0 && p0 < 1) || (x == 1 && p1 < 1)) return HUGE_VAL;
        if ((x == 0 && p0 > 1) || (x == 1 && p1 > 1)) return 0.0;
        return std::exp((p0 - 1) * std::log(x) + (p1 - 1) * std::log1p(-x) - lb);
      };
      f->cdf = [=](double x) { return betai(p0, p1, x); };
      f->lo = 0, f->hi = 1, f->start = 0.5;
      return kOk;
    }
    case 802: {  // Cauchy: location, scale
      if (!(p1 > 0)) return kBadParam;
      f->pdf = [=](double x) {
        const double z = (x - p0) / p1;
        return 1 / (kPi * p1 * (1 + z * z));
      };
      f->cdf = [=](double x) { return 0.5 + std::atan((x - p0) / p1) / kPi; };
      f->inv = [=](double u) { return p0 + p1 * std::tan(kPi * (u - 0.5)); };
      f->deriv = [=](double x) {
        const double z = (x - p0) / p1, q = 1 + z * z;
        return -2 * z / (kPi * p1 * p1 * q * q);
      };
      return kOk;
    }
    case 803:    // chi-square: degrees of freedom
    case 804:    // exponential: rate
    case 806: {  // gamma: scale, shape
      double scale = p0, shape = p1;
      if (type == 803) scale = 2, shape = p0 / 2;
      if (type == 804) {
        if (!(p0 > 0)) return kBadParam;
        scale = 1 / p0, shape = 1;
      }
      if (!(scale > 0 && shape > 0)) return kBadParam;
      const double lg = std::lgamma(shape);
      f->pdf = [=](double x) {
        if (x < 0) return 0.0;
        if (x == 0) return shape < 1 ? HUGE_VAL : (shape == 1 ? 1 / scale : 0.0);
        return std::exp((shape - 1) * std::log(x) - x / scale - lg - shape * std::log(scale));
      };
      f->cdf = [=](double x) { return gammp(shape, x / scale); };
      if (type == 804) f->inv = [=](double u) { return u >= 1 ? HUGE_VAL : -std::log1p(-u) * scale; };
      f->lo = 0, f->start = scale * shape;
      return kOk;
    }
    case 805: {  // F: numerator and denominator degrees of freedom
      if (!(p0 > 0 && p1 > 0)) return kBadParam;
      const double lb = lbeta(p0 / 2, p1 / 2);
      f->pdf = [=](double x) {
        if (x <= 0) return 0.0;
        return std::exp(0.5 * (p0 * std::log(p0 * x) + p1 * std::log(p1) - (p0 + p1) * std::log(p0 * x + p1)) -
                        std::log(x) - lb);
      };
      f->cdf = [=](double x) { return x <= 0 ? 0.0 : betai(p0 / 2, p1 / 2, p0 * x / (p0 * x + p1)); };
      f->lo = 0, f->start = 1;
      return kOk;
    }
    case 807: {  // Gumbel: location, scale
      if (!(p1 > 0)) return kBadParam;
      f->pdf = [=](double x) {
        const double z = (x - p0) / p1;
        return std::exp(-(z + std::exp(-z))) / p1;
      };
      f->cdf = [=](double x) { return std::exp(-std::exp(-(x - p0) / p1)); };
      f->inv = [=](double u) { return p0 - p1 * std::log(-std::log(u)); };
      f->deriv = [=](double x) {
        const double z = (x - p0) / p1;
        return std::exp(-(z + std::exp(-z))) / p1 * (std::exp(-z) - 1) / p1;
      };
      f->start = p0;
      return kOk;
    }
    case 808: {  // Laplace: location, scale
      if (!(p1 > 0)) return kBadParam;
      f->pdf = [=](double x) { return std::exp(-std::fabs(x - p0) / p1) / (2 * p1); };
      f->cdf = [=](double x) {
        return x < p0 ? 0.5 * std::exp((x - p0) / p1) : 1 - 0.5 * std::exp(-(x - p0) / p1);
      };
      f->inv = [=](double u) { return u < 0.5 ? p0 + p1 * std::log(2 * u) : p0 - p1 * std::log(2 - 2 * u); };
      f->deriv = [=](double x) {
        const double d = std::exp(-std::fabs(x - p0) / p1) / (2 * p1 * p1);
        return x > p0 ? -d : (x < p0 ? d : 0.0);
      };
      f->start = p0;
      return kOk;
    }
    case 809: {  // lognormal: mean and standard deviation of the logarithm
      if (!(p1 > 0)) return kBadParam;
      f->pdf = [=](double x) {
        if (x <= 0) return 0.0;
        const double z = (std::log(x) - p0) / p1;
        return std::exp(-0.5 * z * z) / (x * p1 * std::sqrt(2 * kPi));
      };
      f->cdf = [=](double x) { return x <= 0 ? 0.0 : norm_cdf((std::log(x) - p0) / p1); };
      f->deriv = [=](double x) {
        if (x <= 0) return 0.0;
        const double z = (std::log(x) - p0) / p1;
        const double d = std::exp(-0.5 * z * z) / (x * p1 * std::sqrt(2 * kPi));
        return -d / x * (1 + z / p1);
      };
      f->lo = 0, f->start = std::exp(p0);
      return kOk;
    }
    case 810: {  // logistic: location, scale
      if (!(p1 > 0)) return kBadParam;
      f->cdf = [=](double x) { return 1 / (1 + std::exp(-(x - p0) / p1)); };
      f->pdf = [=](double x) {
        const double F = 1 / (1 + std::exp(-(x - p0) / p1));
        return F * (1 - F) / p1;
      };
      f->inv = [=](double u) { return p0 + p1 * std::log(u / (1 - u)); };
      f->deriv = [=](double x) {
        const double F = 1 / (1 + std::exp(-(x - p0) / p1));
        return F * (1 - F) * (1 - 2 * F) / (p1 * p1);
      };
      f->start = p0;
      return kOk;
    }
    case 811: {  // normal: mean, standard deviation
      if (!(p1 > 0)) return kBadParam;
      f->pdf = [=](double x) {
        const double z = (x - p0) / p1;
        return std::exp(-0.5 * z * z) / (p1 * std::sqrt(2 * kPi));
      };
      f->cdf = [=](double x) { return norm_cdf((x - p0) / p1); };
      f->start = p0;
      return kOk;
    }
    case 812: {  // Pareto: scale, shape
      if (!(p0 > 0 && p1 > 0)) return kBadParam;
      f->pdf = [=](double x) { return x < p0 ? 0.0 : p1 * std::pow(p0, p1) / std::pow(x, p1 + 1); };
      f->cdf = [=](double x) { return x < p0 ? 0.0 : 1 - std::pow(p0 / x, p1); };
      f->inv = [=](double u) { return u >= 1 ? HUGE_VAL : p0 * std::pow(1 - u, -1 / p1); };
      f->lo = p0, f->start = p0;
      return kOk;
    }
    case 814: {  // Student t: degrees of freedom
      if (!(p0 > 0)) return kBadParam;
      const double lc = std::lgamma((p0 + 1) / 2) - std::lgamma(p0 / 2) - 0.5 * std::log(p0 * kPi);
      f->pdf = [=](double x) { return std::exp(lc - (p0 + 1) / 2 * std::log1p(x * x / p0)); };
      f->cdf = [=](double x) {
        // near the median p0 / (p0 + x^2) rounds to 1: use the complement there
        if (x * x < p0) {
          const double half = 0.5 * betai(0.5, p0 / 2, x * x / (p0 + x * x));
          return x >= 0 ? 0.5 + half : 0.5 - half;
        }
        const double tail = 0.5 * betai(p0 / 2, 0.5, p0 / (p0 + x * x));
        return x >= 0 ? 1 - tail : tail;
      };
      return kOk;
    }
    case 815: {  // triangular: lower, upper, mode
      const double a = p0, b = p1, c = p2;
      if (!(a <= c && c <= b)) return kBadParam;
      if (a == b) {  // all mass at one point: a step distribution
        f->pdf = [=](double x) { return x == a ? 1e30 : 0.0; };
        f->cdf = [=](double x) { return x < a ? 0.0 : 1.0; };
        f->inv = [=](double) { return a; };
        f->deriv = [](double) { return 0.0; };
        f->lo = a, f->hi = b;
        return kOk;
      }
      f->pdf = [=](double x) {
        if (x < a || x > b) return 0.0;
        if (x < c) return 2 * (x - a) / ((b - a) * (c - a));
        if (x == c) return 2 / (b - a);
        return 2 * (b - x) / ((b - a) * (b - c));
      };
      f->cdf = [=](double x) {
        if (x <= a) return 0.0;
        if (x >= b) return 1.0;
        if (x <= c) return (x - a) * (x - a) / ((b - a) * (c - a));
        return 1 - (b - x) * (b - x) / ((b - a) * (b - c));
      };
      f->inv = [=](double u) {
        if (u < (c - a) / (b - a)) return a + std::sqrt(u * (b - a) * (c - a));
        return b - std::sqrt((1 - u) * (b - a) * (b - c));
      };
      f->deriv = [=](double x) {
        if (x > a && x < c) return 2 / ((b - a) * (c - a));
        if (x > c && x < b) return -2 / ((b - a) * (b - c));
        return 0.0;
      };
      f->lo = a, f->hi = b;
      return kOk;
    }
    case 816: {  // uniform: lower, upper
      if (!(p0 <= p1)) return kBadParam;
      if (p0 == p1) {  // all mass at one point, as a degenerate triangle
        f->pdf = [=](double x) { return x == p0 ? 1e30 : 0.0; };
        f->cdf = [=](double x) { return x < p0 ? 0.0 : 1.0; };
        f->inv = [=](double) { return p0; };
        f->lo = p0, f->hi = p1;
        return kOk;
      }
      f->pdf = [=](double x) { return x < p0 || x > p1 ? 0.0 : 1 / (p1 - p0); };
      f->cdf = [=](double x) { return x <= p0 ? 0.0 : (x >= p1 ? 1.0 : (x - p0) / (p1 - p0)); };
      f->inv = [=](double u) { return p0 + u * (p1 - p0); };
      f->lo = p0, f->hi = p1;
      return kOk;
    }
    case 817: {  // Weibull: scale, shape
      if (!(p0 > 0 && p1 > 0)) return kBadParam;
      f->pdf = [=](double x) {
        if (x < 0) return 0.0;
        return p1 / p0 * std::pow(x / p0, p1 - 1) * std::exp(-std::pow(x / p0, p1));
      };
      f->cdf = [=](double x) { return x <= 0 ? 0.0 : -std::expm1(-std::pow(x / p0, p1)); };
      f->inv = [=](double u) { return u >= 1 ? HUGE_VAL : p0 * std::pow(-std::log1p(-u), 1 / p1); };
      f->deriv = [=](double x) {
        if (x <= 0) return 0.0;
        const double d = p1 / p0 * std::pow(x / p0, p1 - 1) * std::exp(-std::pow(x / p0, p1));
        return d * ((p1 - 1) / x - p1 * std::pow(x, p1 - 1) / std::pow(p0, p1));
      };
      f->lo = 0, f->start = p0;
      return kOk;
    }
    case 820: {  // symmetric stable: stability index
      if (!(p0 >= 0.02 && p0 <= 2)) return kBadParam;
      f->pdf = [=](double x) { return stable_pdf(p0, x); };
      f->cdf = [=](double x) { return stable_cdf(p0, x); };
      f->inv = [=](double u) { return stable_inv(p0, u); };
      return kOk;
    }
    case 701: {  // binomial: trials, success probability
      const double n = std::trunc(p0);
      if (!(n >= 0 && p1 >= 0 && p1 <= 1)) return kBadParam;
      f->discrete = true;
      f->pdf = [=](double k) {
        if (k < 0 || k > n) return 0.0;
        if (p1 == 0) return k == 0 ? 1.0 : 0.0;
        if (p1 == 1) return k == n ? 1.0 : 0.0;
        return std::exp(lchoose(n, k) + k * std::log(p1) + (n - k) * std::log1p(-p1));
      };
      f->cdf = [=](double k) { return k < 0 ? 0.0 : (k >= n ? 1.0 : 1 - betai(k + 1, n - k, p1)); };
      f->lo = 0, f->hi = n;
      return kOk;
    }
    case 704: {  // negative binomial: successes r, success probability
      if (!(p0 > 0 && p1 > 0 && p1 < 1)) return kBadParam;
      f->discrete = true;
      f->pdf = [=](double k) {
        if (k < 0) return 0.0;
        return std::exp(std::lgamma(k + p0) - std::lgamma(k + 1) - std::lgamma(p0) + p0 * std::log(p1) +
                        k * std::log1p(-p1));
      };
      f->cdf = [=](double k) { return k < 0 ? 0.0 : betai(p0, k + 1, p1); };
      f->lo = 0;
      return kOk;
    }
    case 705: {  // geometric: success probability, mass on 0, 1, ...
      if (!(p0 > 0 && p0 <= 1)) return kBadParam;
      f->discrete = true;
      f->pdf = [=](double k) { return k < 0 ? 0.0 : std::pow(1 - p0, k) * p0; };
      f->cdf = [=](double k) { return k < 0 ? 0.0 : 1 - std::pow(1 - p0, k + 1); };
      f->lo = 0;
      return kOk;
    }
    case 706: {  // Poisson: mean
      if (!(p0 >= 0)) return kBadParam;
      f->discrete = true;
      f->pdf = [=](double k) {
        if (k < 0) return 0.0;
        if (p0 == 0) return k == 0 ? 1.0 : 0.0;
        return std::exp(k * std::log(p0) - p0 - std::lgamma(k + 1));
      };
      f->cdf = [=](double k) { return k < 0 ? 0.0 : (p0 == 0 ? 1.0 : 1 - gammp(k + 1, p0)); };
      f->lo = 0;
      return kOk;
    }
    case 707: {  // logarithmic: probability
      if (!(p0 > 0 && p0 < 1)) return kBadParam;
      f->discrete = true;
      f->pdf = [=](double k) { return k < 1 ? 0.0 : -std::pow(p0, k) / (k * std::log1p(-p0)); };
      f->cdf = summed_cdf(f->pdf, 1);
      f->lo = 1;
      return kOk;
    }
    case 708: {  // hypergeometric: sample size, population, successes
      const double n = std::trunc(p0), N = std::trunc(p1), K = std::trunc(p2);
      if (!(N >= 0 && n >= 0 && K >= 0 && n <= N && K <= N)) return kBadParam;
      f->discrete = true;
      const double lo = std::fmax(0, n + K - N), hi = std::fmin(n, K);
      f->pdf = [=](double k) {
        if (k < lo || k > hi) return 0.0;
        return std::exp(lchoose(K, k) + lchoose(N - K, n - k) - lchoose(N, n));
      };
      f->cdf = summed_cdf(f->pdf, lo);
      f->lo = lo, f->hi = hi;
      return kOk;
    }
    case 819: {  // beta-binomial: trials, alpha, beta
      const double n = std::trunc(p0);
      if (!(n >= 0 && p1 > 0 && p2 > 0)) return kBadParam;
      f->discrete = true;
      f->pdf = [=](double k) {
        if (k < 0 || k > n) return 0.0;
        return std::exp(lchoose(n, k) + lbeta(k + p1, n - k + p2) - lbeta(p1, p2));
      };
      f->cdf = summed_cdf(f->pdf, 0);
      f->lo = 0, f->hi = n;
      return kOk;
    }
    default:
      return PXERR_NOT_SUPPORTED;
  }
}

}  // namespace

namespace pxi::sp {

int dist_param_count(int type) {
  switch (type) {
    case 705: case 706: case 707: case 803: case 804: case 814: case 820:
      return 1;
    case 701: case 704: case 801: case 802: case 805: case 806: case 807: case 808: case 809: case 810:
    case 811: case 812: case 816: case 817:
      return 2;
    case 708: case 815: case 819:
      return 3;
    default:
      return -1;
  }
}

int dist_check_params(int type, int nparams, const double *params) {
  const int k = dist_param_count(type);
  if (k < 0) return PXERR_STOC_DISTRIBUTION_TYPE_INVALID_SUPPORTED;
  if (nparams != k) return PXERR_STOC_DISTRIBUTION_INVALID_NUMBER_PARAMETERS;
  if (!params) return PXERR_ILLEGAL_NULL_POINTER;
  double p[3] = {0, 0, 0};
  for (int i = 0; i < k; ++i) p[i] = params[i];
  Family f;
  return make_family(type, p, &f) == 0 ? 0 : kBadParam;
}

int dist_eval(int type, const double *p, int kind, double x, double *out) {
  *out = 0;
  if (kind < 1 || kind > 4) return PXERR_NOT_SUPPORTED;
  Family f;
  if (int rc = make_family(type, p, &f); rc != 0) return rc;
  if (f.discrete && kind != 3) x = std::trunc(x);
  switch (kind) {
    case 1:
      *out = f.pdf(x);
      return 0;
    case 2:
      *out = f.cdf(x);
      return 0;
    case 3: {
      if (!(x >= 0 && x <= 1)) return kBadProb;
      if (f.discrete) {
        if (x == 1 && !std::isfinite(f.hi)) return kBadProb;
        *out = x == 1 ? f.hi : discrete_inverse(f, x);
        return 0;
      }
      if (f.inv) *out = f.inv(x);
      else if (x == 0) *out = f.lo;
      else if (x == 1) *out = f.hi;
      else *out = invert(f.cdf, x, f.lo, f.hi, f.start);
      if (std::isnan(*out)) {
        *out = 0;
        return kBadProb;
      }
      return 0;
    }
    default:
      if (!f.deriv || f.discrete) return PXERR_NOT_SUPPORTED;
      *out = f.deriv(x);
      return 0;
  }
}

}  // namespace pxi::sp

namespace {

// The environment's sampler list: nodes {handle, next}, appended at the tail.
// A node's first field is the handle, so the node is itself a handle cell.
struct SampNode {
  pxSample *sampler;
  void *next;  // the list's links are untyped, as the environment's head
};

void lock_env(pxEnv *env) {
  if (env && env->lock_on && env->lock) (void)pxi_mutex_lock(env->lock);
}
void unlock_env(pxEnv *env) {
  if (env && env->lock_on && env->lock) (void)pxi_mutex_unlock(env->lock);
}

}  // namespace

extern "C" {

PXAPI pPXsample PXsampCreate(pPXenv pEnv, int nDistType, int *pnErrorCode) {
  int dummy = 0;
  if (!pnErrorCode) pnErrorCode = &dummy;
  auto *s = new (std::nothrow) pxSample;
  if (!s) {
    *pnErrorCode = PXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  s->dist_type = nDistType;
  for (double &v : s->params) v = kSampUnset;
  s->nparams_set = 0;
  s->nparams_max = kSampMaxParams;
  s->env = pEnv;
  *pnErrorCode = 0;
  if (!pEnv) return s;
  auto *node = new (std::nothrow) SampNode{s, nullptr};
  if (!node) {
    *pnErrorCode = PXERR_OUT_OF_MEMORY;
    return s;
  }
  lock_env(pEnv);
  void **tail = &pEnv->samplers;
  while (*tail) tail = &static_cast<SampNode *>(*tail)->next;
  *tail = node;
  unlock_env(pEnv);
  return s;
}

PXAPI int PXsampDelete(pPXsample *cell) {
  if (!cell || !*cell) return 0;
  pxSample *s = *cell;
  pxEnv *env = s->env;
  SampNode *found = nullptr;
  if (env) {
    lock_env(env);
    for (void **link = &env->samplers; *link; link = &static_cast<SampNode *>(*link)->next) {
      auto *node = static_cast<SampNode *>(*link);
      if (node->sampler == s) {
        found = node;
        *link = node->next;
        break;
      }
    }
    unlock_env(env);
    if (!found) return PXERR_INTERNAL_ERROR;
  }
  // The cell may be the list node's own (the environment's clean-up below):
  // clear it before the node goes.
  *cell = nullptr;
  delete found;
  delete s;
  return 0;
}

PXAPI int PXsampSetDistrParam(pPXsample pSample, int nIndex, double dValue) {
  if (!pSample) return PXERR_ILLEGAL_NULL_POINTER;
  if (nIndex < 0 || nIndex >= pSample->nparams_max) return PXERR_INDEX_OUT_OF_RANGE;
  pSample->params[nIndex] = dValue;
  if (nIndex + 1 > pSample->nparams_set) pSample->nparams_set = nIndex + 1;
  return 0;
}

PXAPI int PXsampGetDistrParam(pPXsample pSample, int nIndex, double *pdValue) {
  if (!pSample || !pdValue) return PXERR_ILLEGAL_NULL_POINTER;
  if (nIndex < 0 || nIndex >= pSample->nparams_max) return PXERR_INDEX_OUT_OF_RANGE;
  *pdValue = pSample->params[nIndex];
  return 0;
}

PXAPI int PXsampEvalDistr(pPXsample pSample, int nFuncType, double dX, double *pdResult) {
  if (!pSample || !pdResult) return PXERR_ILLEGAL_NULL_POINTER;
  *pdResult = 0;
  const int t = pSample->dist_type;
  if (t < 701 || t > 820 || (t >= 709 && t <= 711) || (t >= 713 && t <= 800)) {
    *pdResult = dX;
    return PXERR_NOT_SUPPORTED;
  }
  if (t == 712) return PXERR_USER_FUNCTION_NOT_SET;  // no user distributions in this build
  if (t == 702 || t == 703) return PXERR_INFO_NOT_AVAILABLE;  // no table loaded
  const int k = pxi::sp::dist_param_count(t);
  if (k < 0) return PXERR_NOT_SUPPORTED;
  for (int i = 0; i < k; ++i)
    if (pSample->params[i] == kSampUnset) return PXERR_STOC_DISTRIBUTION_PARAMETERS_SAMPLE_SET;
  return pxi::sp::dist_eval(t, pSample->params, nFuncType, dX, pdResult);
}

}  // extern "C"

// The environment's clean-up: deletes the sampler of the list's first node
// (the environment holds the node; its first field is the handle cell).
int PXsampDelete(void *first) {
  if (!first) return 0;
  return PXsampDelete(&static_cast<SampNode *>(first)->sampler);
}
