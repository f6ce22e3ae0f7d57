/*
 * nlpf_mathfuncs.cpp - point evaluators of the special-function operators:
 * inverse hyperbolics, integer and general powers, the standard normal cdf,
 * density, linear loss and quantile, log gamma and the error function.
 */
#include "nlpf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace pxnlp {

double nlpf_asinh(double x) { return std::log(std::sqrt(x * x + 1.0) + x); }
double nlpf_acosh(double x) { return std::log(std::sqrt(x * x - 1.0) + x); }
double nlpf_atanh(double x) { return 0.5 * std::log((1.0 + x) / (1.0 - x)); }

double nlpf_int_power(double x, int n) {
  double r = 1.0;
  unsigned k = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  for (unsigned i = 0; i < k; ++i) r *= x;
  return n < 0 ? 1.0 / r : r;
}

// The library's error function. The C library's erf is accurate to an ulp
// or two over the whole line and is odd; it serves every caller here.
double nlpf_erf(double x) { return std::erf(x); }

double nlpf_expmodiv(double x) {
  if (std::fabs(x) <= 2.220446049250313e-14) return 1.0;
  return std::expm1(x) / x;
}

int nlpf_floor(const double *x, double *value, double *deriv) {
  double v = *x;
  double a = std::fabs(v);
  int k = 0;
  if (a > 2.220446049250313e-16) k = static_cast<int>(std::log10(a));
  double tol = 1.1 * std::pow(10.0, k - 14);
  double ip;
  std::modf(v, &ip);
  // A value just short of the next integer away from zero is taken as it.
  double next = v >= 0 ? ip + 1.0 : ip - 1.0;
  if (std::fabs(next - v) <= tol) ip = next;
  if (value) *value = ip;
  if (deriv) *deriv = 1.0;
  return 0;
}

int nlpf_power(int mode, double x, double y, double dx, double dy, const nlp_num_record *rec,
               double *value, double *d_dir, double *d_x, double *d_y) {
  const double tol = rec ? rec->zero_tol : 5e-15;
  const double L = std::log(DBL_MAX);
  if (std::fabs(x) <= tol) {
    if (y <= tol) return 11;
    *value = x > 0 ? std::pow(x, y) : 0.0;
    if (mode != 2) return 0;
    if (y > 1) {
      if (d_x) *d_x = 0.0;
      if (d_y) *d_y = 0.0;
      if (d_dir) *d_dir = 0.0;
      return 0;
    }
    double g = std::min(1e30, std::pow(tol, y) / tol);
    if (d_x) *d_x = g;
    if (d_y) *d_y = 0.0;
    if (d_dir) *d_dir = std::min(1e30, g * dx);
    return 0;
  }
  double ip;
  if (x < 0 && std::modf(y, &ip) != 0.0) return 11;
  double ay = std::fabs(y);
  if (ay > 1 && x > 0) {
    double t = x >= 1 ? x : 1.0 / x;
    if ((t / 4 + 1) * ay / L > 1 && ay * std::log(t) / L > 1) {
      bool tiny = (x < 1) == (y > 0);  // the power underflows
      if (tiny) {
        *value = 0.0;
        if (mode == 2) {
          if (d_x) *d_x = 0.0;
          if (d_y) *d_y = 0.0;
          if (d_dir) *d_dir = 0.0;
        }
        return 0;
      }
      if (mode == 0) return 11;
    }
  }
  double r = std::pow(x, y);
  if (r >= DBL_MAX) {
    *value = DBL_MAX;
    return 11;
  }
  if (r <= -DBL_MAX) {
    *value = -DBL_MAX;
    return 11;
  }
  *value = r;
  if (mode != 2) return 0;
  double lx = x >= 0 ? std::log(x) : 0.0;
  if (d_x) *d_x = r * y / x;
  if (d_y) *d_y = lx * r;
  if (d_dir) *d_dir = (dx * y / x + lx * dy) * r;
  return 0;
}

int nlpf_std_normal(const double *z, double *cdf, double *pdf, double *loss) {
  double v = *z;
  double e = nlpf_erf(-v / 1.4142135623730951);
  double p = std::exp(-v * v / 2) * 0.3989422804014327;
  if (cdf) *cdf = (1 - e) * 0.5;
  if (pdf) *pdf = p;
  if (loss) *loss = std::max(4.450147717014403e-308, p - 0.5 * v * (e + 1));
  return 0;
}

int nlpf_lgamma(int mode, const double *x, const double *dx, double *value, double *deriv) {
  double c = std::min(*x, 1e31);
  if (c <= 8e-8) {
    if (value) *value = 16.63555;
    if (deriv) *deriv = -12500000.0;
    return 11;
  }
  double z = c, P = 1.0, S = 0.0;
  while (z < 7) {
    P *= z;
    if (mode == 2) S -= 1.0 / z;
    z += 1.0;
  }
  double shift = P != 1.0 ? -std::log(P) : 0.0;
  if (value) {
    double g = 1.0 / (z * z);
    *value = 0.918938533204673 - z + shift +
             (((-0.000595238095238 * g + 0.000793650793651) * g - 0.002777777777778) * g +
              0.083333333333333) / z +
             (z - 0.5) * std::log(z);
  }
  if (mode == 2 && deriv) {
    double z2 = z * z, z4 = z2 * z2, z6 = z4 * z2, z7 = z6 * z, z8 = z4 * z4;
    double s = S + std::log(z) +
               (0.004166666666666 - 0.003968253968255 * z2 + 0.008333333333333 * z4 -
                0.083333333333333 * z6 - 0.5 * z7) / z8;
    *deriv = s * (dx ? *dx : 1.0);
  }
  if (value) {
    double xv = *x;
    if (std::fabs(xv - 1) < 0.001) {
      double g = xv - 1;
      *value = g * ((g - 1.001741928234951) * 2.081626518866269 * (g + 1.736483920992288) /
                        ((g + 1.2433006018858752) * (g + 5.045627410027401)) +
                    std::pow(g, 5) *
                        ((((0.03141928755021455 * g - 0.0259402739872502) * g +
                           0.01931961413960498) * g - 0.01192457083645441) * g +
                         0.004785324257581753));
    } else if (std::fabs(xv - 2) < 0.001) {
      double f = xv - 2;
      *value = f * ((f + 1.0008958347866692) * 2.853379987657819 * (f + 4.209376735287755) /
                        ((f + 2.618851904903217) * (f + 10.857665599009835)) +
                    std::pow(f, 5) *
                        ((((4.0722092786795e-05 * f - 6.93271800931282e-05) * f +
                           0.0001067287169183665) * f - 0.0001365435269792533) * f +
                         0.0001139406357036744));
    }
  }
  return 0;
}

int nlpf_std_normal_inv(int mode, const double *p, const double *mean, const double *sd,
                        const double *dp, const double *dmean, const double *dsd,
                        double *value, double *deriv) {
  *value = 0.0;
  if (mode == 2 && deriv) *deriv = 0.0;
  double pv = *p;
  double c = pv > 0.5 ? 1 - pv : pv;
  double z, zd;
  if (c > 1e-18) {
    double e = std::sqrt(-std::log(c * c));
    double P = -0.322232431088 - e - 0.342242088547 * e * e - 0.0204231210245 * e * e * e -
               4.53642210148e-5 * e * e * e * e;
    double Q = 0.099348462606 + 0.588581570495 * e + 0.531103462366 * e * e +
               0.10353775285 * e * e * e + 0.0038560700634 * e * e * e * e;
    z = e + P / Q;
    double Pd = -1 - 0.684484177094 * e - 0.061269363073500005 * e * e -
                0.0001814568840592 * e * e * e;
    double Qd = 0.588581570495 + 1.062206924732 * e + 0.31061325855 * e * e +
                0.0154242802536 * e * e * e;
    zd = (1 + Pd / Q - P * Qd / (Q * Q)) / (e * c);
  } else {
    z = 1e30;
    zd = 0.0;
  }
  if (pv < 0.5) z = -z;
  double m = mean ? *mean : 0.0, s = sd ? *sd : 1.0;
  *value = m + s * z;
  if (mode == 2 && deriv) {
    *deriv = (dmean ? *dmean : 0.0) + z * (dsd ? *dsd : 0.0) + s * zd * (dp ? *dp : 0.0);
  }
  return 0;
}

}  // namespace pxnlp
