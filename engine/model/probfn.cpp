/*
 * probfn.cpp - the classic probability and queueing functions that the engine
 * computes itself: standard normal and its loss, log-gamma, Erlang loss and
 * busy probabilities, Poisson, binomial and hypergeometric cumulatives, the
 * finite-source queue, the pseudo-random number and the Student t,
 * chi-square and F cumulatives.
 *
 * Discrete sums are taken over terms relative to the mode and swept outward
 * until a term falls below a small threshold, so the work grows with the
 * standard deviation, not with the argument. Sums are streamed: nothing is
 * allocated and nothing is kept between calls.
 */
#include <cmath>
#include <cstdint>

#include "probfn.h"

namespace {

// Thresholds held in single precision, widened to double.
const double kT14 = static_cast<double>(1e-14f);
const double kT13 = static_cast<double>(1e-13f);
const double kT12 = static_cast<double>(1e-12f);
const double kT11 = static_cast<double>(1e-11f);
const double kT8 = static_cast<double>(1e-8f);
constexpr double k2p30 = 1073741824.0;
constexpr double k2p31 = 2147483648.0;

double phi(double x) {
  double v, c;
  PSNFN(&x, &v, &c);
  return v;
}

// Streaming accumulator of a cumulative over relative terms t_k: total S,
// partial S_L = sum of t_k for k <= L, the term at L + 1, and
// W = sum over k <= L of (x - k) t_k.
struct CumSum {
  double x, L;
  double S = 0, SL = 0, tL1 = 0, W = 0;
  CumSum(double xx) : x(xx), L(std::floor(xx)) {}
  void add(double k, double t) {
    S += t;
    if (k <= L) {
      SL += t;
      W += (x - k) * t;
    } else if (k == L + 1) {
      tL1 = t;
    }
  }
  double cumulative() const { return (SL + tL1 * (x - L)) / S; }
};

// Binomial cumulative at an integral n.
double binom_inner(double n, double p, double x) {
  double pen = 0;
  if (n < 0) pen = 100 * n - 0.5;
  if (p < 0) pen += 100 * p - 0.5;
  if (p > 1) pen += -0.5 - 100 * p;
  if (pen < 0) return pen;
  if (x < 0) return 0;
  if (n <= x) return 1;
  const double r = p / (1 - p);
  const double i = std::floor(n * p);
  CumSum cs(x);
  cs.add(i, 1.0);
  double t = 1;
  for (double k = i; k >= 1 && t > kT8; k -= 1) {
    t = t * k / ((n - k + 1) * r);
    cs.add(k - 1, t);
  }
  t = 1;
  long steps = 0;
  for (double k = i + 1; k <= n && t > kT8 && steps < 10000000; k += 1, ++steps) {
    t = t * r * (n - k + 1) / k;
    cs.add(k, t);
  }
  return cs.cumulative();
}

// Hypergeometric cumulative at an integral sample size n.
void hypg_inner(double P, double G, double n, double x, double *result, double *dev) {
  double pen = n < 0 ? 100 * n - 0.5 : 0;
  if (P < n) pen += -0.5 + 100 * (P - n);
  if (G < 0) pen += -0.5 + 100 * G;
  if (P < G) pen += -10 - 100 * (G - P);
  if (pen < 0) {
    *result = pen;
    *dev = 0;
    return;
  }
  if (x < 0) {
    *result = 0;
    *dev = -x + 1e-5;
    return;
  }
  if (x >= n) {
    *result = 1;
    *dev = x - (P > 0 ? n * G / P : 0) + 1e-5;
    return;
  }
  if (x >= G) {
    *result = 1;
    *dev = x - G + 1e-5;
    return;
  }
  const double i = std::floor(n * G / P);
  CumSum cs(x);
  cs.add(i, 1.0);
  // downward: p(k-1)/p(k) = k (P - G - n + k) / ((G - k + 1)(n - k + 1))
  double downSteps = i;
  if (P - n - G + i < i) downSteps = std::floor(P - n - G + i + 0.9999);
  double t = 1, k = i;
  for (double s = 0; s < downSteps && t > kT13; s += 1) {
    t = t * k * (P - G - n + k) / ((G - k + 1) * (n - k + 1));
    k -= 1;
    cs.add(k, t);
  }
  const double kLow = k;
  // upward: p(k+1)/p(k) = (G - k)(n - k) / ((k + 1)(P - G - n + k + 1))
  const double top = G < n ? std::floor(G + 0.9999) : n;
  t = 1;
  k = i;
  bool early = false;
  while (k < top) {
    if (t <= kT13) {
      early = true;
      break;
    }
    t = t * (G - k) * (n - k) / ((k + 1) * (P - G - n + k + 1));
    k += 1;
    cs.add(k, t);
  }
  if (x < kLow - 1) {
    *result = 0;
    *dev = (kLow - 1) - x;
    return;
  }
  *dev = (early && x > k) ? x - k : 0;
  *result = cs.cumulative();
}

// Stationary mean of the finite-source birth-death chain with c servers and
// N sources (relative terms swept from the start state k0).
double fs_inner(double c, double N, double A, double k0) {
  double S = 1, SJ = k0, t = 1;
  const double jmax = std::fmin(N - 1, 32766.0);
  for (double j = k0; j <= jmax; j += 1) {
    t = t * (1 - j / N) * A / std::fmin(j + 1, c);
    if (t < kT12) break;
    S += t;
    SJ += (j + 1) * t;
  }
  t = 1;
  for (double j = k0; j >= 1; j -= 1) {
    t = t * std::fmin(j, c) / ((1 - (j - 1) / N) * A);
    if (t < kT12) break;
    S += t;
    SJ += (j - 1) * t;
  }
  return SJ / S;
}

// Student t cumulative at integral degrees of freedom (exact finite series).
double stut_int(double x, double nu, bool *err) {
  if (nu < 1) {
    *err = true;
    return 0;
  }
  if (nu >= 100000) return phi(x);
  const double o = std::fabs(x) / std::sqrt(nu);
  const double c2 = 1 / (1 + o * o);  // cos^2 theta
  const double s = o * std::sqrt(c2);  // sin theta
  const long v = static_cast<long>(nu);
  double A;  // P(|T| <= |x|)
  if (v % 2 == 1) {
    const double theta = std::atan(o);
    double sum = 0;
    if (v > 1) {
      double term = std::sqrt(c2);  // cos theta
      sum = term;
      for (long k = 2; k <= v - 3; k += 2) {
        term = term * c2 * static_cast<double>(k) / static_cast<double>(k + 1);
        sum += term;
      }
    }
    A = 0.6366197723675813 * (theta + s * sum);
  } else {
    double term = 1, sum = 1;
    for (long k = 1; k <= v - 3; k += 2) {
      term = term * c2 * static_cast<double>(k) / static_cast<double>(k + 1);
      sum += term;
    }
    A = s * sum;
  }
  double b = 1 - A;
  if (b < 0) b = 0;
  return x >= 0 ? 1 - b / 2 : b / 2;
}

// Chi-square cumulative at integral degrees of freedom (upper tail by the
// series of Hill and Pike).
double chis_int(double nu, double x, bool *err) {
  if (nu < 1) {
    *err = true;
    return 0;
  }
  if (x <= 0) return 0;
  const double w = 5 * std::sqrt(2 * nu);
  if (x <= nu - w) return 0;
  if (x >= nu + w) return 1;
  const double a = x / 2;
  const bool even = std::fmod(nu, 2.0) == 0;
  const double y = a > 20 ? 0 : std::exp(-a);
  double s = even ? y : 2 * phi(-std::sqrt(x));
  if (a > 20) s = even ? std::exp(-a) : s;
  double Q = s;
  if (nu > 2) {
    const double xx = 0.5 * (nu - 1);
    double z = even ? 1 : 0.5;
    if (a > 20) {
      double e = even ? 0 : 0.5723649263381958;
      const double c = std::log(a);
      while (z <= xx) {
        e = std::log(z) + e;
        s = std::exp(c * z - a - e) + s;
        z += 1;
      }
      Q = s;
    } else {
      double e = even ? 1 : 0.564189612865448 / std::sqrt(a);
      double c = 0;
      while (z <= xx) {
        e = e * a / z;
        c = c + e;
        z += 1;
      }
      Q = c * y + s;
    }
  }
  double r = 1 - Q;
  if (r < 0) r = 0;
  if (r > 1) r = 1;
  return r;
}

// Regularized incomplete beta I_w(a, b) by its continued fraction.
double betacf(double a, double b, double w) {
  const double fpmin = 1e-300;
  double qab = a + b, qap = a + 1, qam = a - 1;
  double c = 1, d = 1 - qab * w / qap;
  if (std::fabs(d) < fpmin) d = fpmin;
  d = 1 / d;
  double h = d;
  for (int m = 1; m <= 10000; ++m) {
    const int m2 = 2 * m;
    double aa = m * (b - m) * w / ((qam + m2) * (a + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < fpmin) d = fpmin;
    c = 1 + aa / c;
    if (std::fabs(c) < fpmin) c = fpmin;
    d = 1 / d;
    h *= d * c;
    aa = -(a + m) * (qab + m) * w / ((a + m2) * (qap + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < fpmin) d = fpmin;
    c = 1 + aa / c;
    if (std::fabs(c) < fpmin) c = fpmin;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < 1e-15) break;
  }
  return h;
}


}  // namespace

double tavr::prob::lgam(double x) {
  int sg;
  return lgamma_r(x, &sg);
}

// Regularized incomplete beta function, shared with the distribution code.
double tavr::prob::ibeta(double a, double b, double w) {
  if (w <= 0) return 0;
  if (w >= 1) return 1;
  const double lbt = lgam(a + b) - lgam(a) - lgam(b) + a * std::log(w) + b * std::log1p(-w);
  const double bt = std::exp(lbt);
  if (w < (a + 1) / (a + b + 2)) return bt * betacf(a, b, w) / a;
  return 1 - bt * betacf(b, a, 1 - w) / b;
}

namespace {

// F cumulative at integral degrees of freedom.
double fdst_int(double n1, double n2, double x, double *dev) {
  *dev = x - 1;
  if (x <= 0) return 0;
  const double y = x * n1 / n2;
  const double q = 1 / (1 + y);
  return tavr::prob::ibeta(n1 / 2, n2 / 2, 1 - q);
}

// Interpolation weight cut shared by the t and chi-square routines.
template <class F> double interp_df(double df, F inner) {
  const double d = std::floor(df), f = df - d;
  const double hi = f > kT8 ? inner(d + 1) : 0;
  const double lo = 1 - f > kT8 ? inner(d) : 0;
  return (1 - f) * lo + f * hi;
}

}  // namespace

void PSNFN(double *x, double *value, double *xcopy) {
  const double xv = *x;
  const double t = std::fmin(std::fabs(xv), 8.0);
  const double f = 1 / (1 + 0.2316419 * t);
  const double Q = 0.3989422803 * std::exp(-t * t / 2) * f *
                   (0.31938153 + f * (-0.356563782 + f * (1.781477937 + f * (-1.821255978 + f * 1.330274429))));
  const double g = std::fmax(0.5, 1 - Q);
  *value = xv >= 0 ? g : 1 - g;
  *xcopy = xv;
}

double PSLVALUE(double x) { return 0.3989422803 * std::exp(-x * x / 2) - (1 - phi(x)) * x; }

void LGMFN(double *x, double *value, double *penalty) {
  const double y = *x > 1e31 ? 1e31 : *x;  // a NaN passes through unchecked
  if (y <= 8e-8) {
    *value = 16.635549545288086;
    *penalty = 1 - y + 8e-8;
    return;
  }
  *penalty = 0;
  double g = 0, f = y;
  if (y < 7) {
    double prod = 1;
    while (f < 7) {
      prod *= f;
      f += 1;
    }
    g = -std::log(prod);
  }
  const double s = 1 / (f * f);
  *value = (f - 0.5) * std::log(f) + 0.918938533204673 - f + g +
           (0.083333333333333 - s * (0.002777777777778 - s * (0.000793650793651 - 0.000595238095238 * s))) / f;
}

// Erlang terms relative to the mode, summed up to n = floor(c). Returns false
// when the upward sweep underflows before n (the probability is then 0).
static bool erlang_terms(double A, double c, double *tn, double *S) {
  const double i = std::floor(A), n = std::floor(c);
  double t = 1, sum = 1, start = i, startTerm = 1;
  if (i < n) {
    for (double k = i + 1; k <= n; k += 1) {
      t = t * A / k;
      sum += t;
      if (t <= kT14 && k < n) return false;
    }
    *tn = t;
  } else {
    start = n;
    *tn = 1;
  }
  t = startTerm;
  for (double k = start; k > 0 && t > kT14; k -= 1) {
    t = t * k / A;
    sum += t;
  }
  *S = sum;
  return true;
}

void PELFN(double *Ap, double *cp, double *result, double *dev) {
  const double A = *Ap, c = *cp;
  *dev = c - A;
  double pen = 0;
  if (c < 0) pen += 10 * c;
  if (A < 0) pen += 10 * A;
  if (pen < 0 || A <= 0) {
    *result = pen;
    return;
  }
  double r;
  bool done = false;
  if (c > 6 || A >= k2p31) {
    const double z = (c - A) / std::sqrt(A);
    if (z >= 6) {
      r = 0;
      done = true;
    } else if (c >= k2p31 || A >= k2p31) {
      const double p = phi(z);
      r = p <= kT14 ? 1 : std::exp(-z * z / 2) / (std::sqrt(A) * 2.5066282749176025 * p);
      done = true;
    }
  }
  if (!done) {
    double tn, S;
    if (!erlang_terms(A, c, &tn, &S)) {
      r = 0;
    } else {
      const double n = std::floor(c);
      const double tn1 = tn * A / (n + 1);
      r = (n + 1 - c) * tn / S + (c - n) * tn1 / (tn1 + S);
    }
  }
  *result = r;
  if (r > kT14 && r < 1 - kT14) *dev = 0;
}

void PEBFN(double *Ap, double *cp, double *result, double *dev) {
  const double A = *Ap, c = *cp;
  *dev = (c - 1) - A;
  double pen = 0;
  if (c < 0) pen += 10 * c;
  if (A < 0) pen += 10 * A;
  if (pen < 0) {
    *result = pen;
    return;
  }
  double r;
  if (c <= A) {
    r = 1;
  } else if (c > 6 && (A <= 0 || (c - A) / std::sqrt(A) >= 6)) {
    r = 0;
  } else if (c >= k2p31) {
    // Halfin-Whitt: P(wait) ~ 1 / (1 + z Phi(z) / phi(z)), z = (c - A)/sqrt(A).
    const double z = (c - A) / std::sqrt(A);
    const double dens = 0.3989422803 * std::exp(-z * z / 2);
    r = dens <= 0 ? 0 : 1 / (1 + z * phi(z) / dens);
    if (r < 0) r = 0;
    if (r > 1) r = 1;
  } else if (A <= 0) {
    r = 0;
  } else {
    double tn, S;
    if (!erlang_terms(A, c, &tn, &S)) {
      r = 0;
    } else {
      const double n = std::floor(c);
      const double w = (tn * A / c) / (1 - A / c);
      r = ((n + 1 - c) * tn + w) / (S + w);
    }
  }
  *result = r;
  if (r > kT14 && r < 1 - kT14) *dev = 0;
}

void PPSFN(double *mp, double *xp, double *cum, double *loss, double *dev) {
  const double m = *mp, x = *xp;
  *dev = x - m;
  if (m < 0) {
    *cum = *loss = 1000 * m - 0.5;
    return;
  }
  if (m == 0) {
    *cum = x < 0 ? 0 : 1;
    *loss = x < 0 ? -x : 0;
    return;
  }
  if (x < 0) {
    *cum = 0;
    *loss = m - x;
    return;
  }
  const double sm = std::sqrt(m);
  const double z = (x - m) / sm;
  if (z >= 6 && m > 6) {
    *cum = 1;
    *loss = 0;
    return;
  }
  if (z <= -5) {
    *cum = 0;
    *loss = m - x;
    return;
  }
  if (m + 6 * sm > k2p30) {
    *cum = phi(z);
    *loss = std::fmax(0.0, sm * PSLVALUE(z));
    *dev = z;
    return;
  }
  const double i = std::floor(m);
  CumSum cs(x);
  cs.add(i, 1.0);
  double t = 1;
  for (double k = i; k >= 1 && t > kT11; k -= 1) {
    t = t * k / m;
    cs.add(k - 1, t);
  }
  t = 1;
  const double top = std::floor(m + 6 * sm + 6);
  for (double k = i + 1; k <= top && t > kT11; k += 1) {
    t = t * m / k;
    cs.add(k, t);
  }
  *cum = cs.cumulative();
  *loss = std::fmax(0.0, (m - x) + cs.W / cs.S);
  *dev = (cs.SL <= 0 || cs.SL >= cs.S) ? x - m : 0;
}

void PBNFN(double *np, double *pp, double *xp, double *result, double *dev) {
  const double n = *np, p = *pp, x = *xp;
  const double mu = n * p, var = n * p * (1 - p);
  *dev = (x - mu) * (x - mu) >= 4 * var ? std::fabs(x - mu) : 0;
  if (var > 0 && mu + 5 * std::sqrt(var) > k2p30) {
    *result = phi((x - mu) / std::sqrt(var));
    return;
  }
  const double n0 = n < k2p30 ? std::trunc(n) : n;
  double r = binom_inner(n0, p, x);
  if (n0 < n) r = (n0 + 1 - n) * r + (n - n0) * binom_inner(n0 + 1, p, x);
  *result = r;
}

void PHGFN(double *Pp, double *Gp, double *np, double *xp, double *result, double *dev) {
  const double P = *Pp, G = *Gp, n = *np, x = *xp;
  if (n > 2147483646.0) {
    *result = 2147483646.0 - n;
    *dev = 0;
    return;
  }
  const double n0 = std::floor(n);
  double r0, d0;
  hypg_inner(P, G, n0, x, &r0, &d0);
  if (n0 < n) {
    const double w = static_cast<double>(static_cast<float>(n - n0));
    double r1, d1;
    hypg_inner(P, G, n0 + 1, x, &r1, &d1);
    r0 = (1 - w) * r0 + w * r1;
    d0 = (1 - w) * d0 + w * d1;
  }
  *result = r0;
  *dev = d0;
}

void PFSFN(double *cp, double *Np, double *Ap, double *result, double *dev) {
  const double c = *cp, N = *Np, A = *Ap;
  double pen = c < 1 ? 100 * c - 101 : 0;
  if (N < 0) pen += -1000 * (1 - N);
  if (A < 0) pen += -1000 * (1 - A);
  if (pen < 0) {
    *result = pen;
    *dev = 0;
    return;
  }
  const double E = A + N > 0 ? A * N / (A + N) : 0;
  if (N <= c) {
    *dev = c - N;
    *result = E;
    return;
  }
  *dev = 0;
  const double Ep = A > 0 ? std::fmax(E, N * (1 - c / A)) : E;
  if ((Ep <= c && Ep + 4 * std::sqrt(Ep) <= c) || (Ep > c + 25 && A * (1 / c - 1 / N) > 15) || c > 32700) {
    *result = Ep;
    return;
  }
  const bool bigN = N > 32700;
  const double c0 = std::floor(c), N0 = bigN ? N : std::floor(N);
  const double u = static_cast<double>(static_cast<float>(c - c0));
  const double v = bigN ? 0 : static_cast<double>(static_cast<float>(N - N0));
  const double k0 = std::fmin(std::floor(1 + Ep), N);
  auto R = [&](double ci, double Ni) { return fs_inner(ci, Ni, A, std::fmin(k0, Ni)); };
  const double R00 = R(c0, N0);
  const double R11 = (u > 0 && v > 0) ? R(c0 + 1, N0 + 1) : 0;
  if (u >= v) {
    const double R10 = u > 0 ? R(c0 + 1, N0) : 0;
    *result = R00 + u * (R10 - R00) + v * (R11 - R10);
  } else {
    const double R01 = R(c0, N0 + 1);
    *result = R00 + v * (R01 - R00) + u * (R11 - R01);
  }
}

void RANDFN(double *seed, double *result) {
  const double a = std::fabs(*seed);
  const double u = a - std::trunc(a);
  *seed = u;
  const int64_t m = 2147483647;
  int64_t k = static_cast<int64_t>(std::floor(u * k2p31));
  if (k < 1 || k == m) k = 1;
  k = 21309 * (k % 100778) - 5245 * (k / 100778);
  if (k < 0) k += m;
  k = 34865 * (k % 61594) - 8837 * (k / 61594);
  if (k < 0) k += m;
  *result = static_cast<double>(k) / k2p31;
}

void PTDFN(double *xp, double *dfp, double *result, double *dev) {
  const double x = *xp, df = *dfp;
  if (df >= 214748000.0) {
    *result = phi(x);
    return;
  }
  if (df < 1) {
    *result = df - 1;
    *dev = 1 - df;
    return;
  }
  bool err = false;
  *result = interp_df(df, [&](double nu) { return stut_int(x, nu, &err); });
  *dev = std::fabs(x) > 3 ? x : 0;
}

void PCXFN(double *dfp, double *xp, double *result, double *dev) {
  const double df = *dfp, x = *xp;  // result may share storage with df
  if (df < 1) {
    *result = df - 1;
    *dev = 1 - df;
    return;
  }
  *dev = x - df;
  if (df >= 214748000.0) {
    *result = phi((x - df) / std::sqrt(2 * df));
    return;
  }
  bool err = false;
  *result = interp_df(df, [&](double nu) { return chis_int(nu, x, &err); });
}

void PFDFN(double *d1p, double *d2p, double *xp, double *result, double *dev) {
  const double d1 = *d1p, d2 = *d2p, x = *xp;
  double pen = d1 < 1 ? d1 - 1 : 0;
  if (d2 < 1) pen += d2 - 1;
  if (pen < 0) {
    *result = pen;
    *dev = 0;
    return;
  }
  *dev = (x - 1) * (d1 + d2);
  if (x <= 0) {
    *result = 0;
    return;
  }
  if (d1 > 9999999 || d2 > 9999999) {
    *result = x > 1 ? 1 : 0;
    return;
  }
  if (d1 >= 500 && d2 >= 500) {
    *result = phi((x - 1) / std::sqrt(2 / d1 + 2 / d2));
    return;
  }
  double r, dd;
  if (d2 >= 750 * d1) {
    double a = d1, b = d1 * x;
    PCXFN(&a, &b, &r, &dd);
    *result = r;
    return;
  }
  if (d1 >= 750 * d2) {
    double a = d2, b = d2 / x;
    PCXFN(&a, &b, &r, &dd);
    *result = 1 - r;
    return;
  }
  const double a = std::floor(d1), b = std::floor(d2), u = d1 - a, v = d2 - b;
  double res = 0, dsum = 0;
  auto corner = [&](double w, double n1, double n2) {
    if (w <= kT8) return;
    double dv;
    res += w * fdst_int(n1, n2, x, &dv);
    dsum += w * dv;
  };
  if (u + v <= 1 - kT8) {
    corner(1 - u - v, a, b);
    corner(u, a + 1, b);
    corner(v, a, b + 1);
  } else {
    const double s = u + v;
    double mixed = 0, dmixed = 0;
    auto part = [&](double w, double n1, double n2) {
      if (w <= kT8) return;
      double dv;
      mixed += w * fdst_int(n1, n2, x, &dv);
      dmixed += w * dv;
    };
    part(u, a + 1, b);
    part(v, a, b + 1);
    mixed /= s;
    dmixed /= s;
    if (s <= 1 + kT8) {
      res = mixed;
      dsum = dmixed;
    } else {
      double dv;
      const double r11 = fdst_int(a + 1, b + 1, x, &dv);
      res = (s - 1) * r11 + (2 - s) * mixed;
      dsum = (s - 1) * dv + (2 - s) * dmixed;
    }
  }
  *result = res;
  *dev = dsum;
}
