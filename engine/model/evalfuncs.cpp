/*
 * evalfuncs.cpp - the numeric functions of the modelling language as the
 * engine computes them: elementary functions with their domain checks and
 * penalties, the power rules, the probability and queueing functions, the
 * distribution family and the date functions. The numeric evaluator and the
 * row translators both compute through `compute`, so a function folded into
 * a row constant and the same function in a calc statement give one value
 * and refuse the same arguments.
 */
#include <cmath>
#include <cstdlib>

#include "model/eval.h"
#include "model/evaldate.h"
#include "model/probfn.h"
#include "tvqtype.h"

namespace tavr::evalfn {
namespace {

constexpr double kPi = 3.141592653589793;

struct DistRow {
  int32_t id, nparams, dens, inv, cum;
};

// The distribution family: library identifier, parameter count and the
// density, inverse and cumulative codes.
const DistRow kDist[] = {
    {801, 2, 171, 193, 215}, {802, 2, 172, 194, 216}, {803, 1, 173, 195, 217}, {804, 1, 174, 196, 218},
    {805, 2, 175, 197, 219}, {806, 2, 176, 198, 220}, {807, 2, 177, 199, 221}, {808, 2, 178, 200, 222},
    {810, 2, 179, 201, 223}, {809, 2, 180, 202, 224}, {811, 2, 181, 203, 225}, {812, 2, 182, 204, 226},
    {814, 1, 183, 205, 227}, {815, 3, 184, 206, 228}, {816, 2, 185, 207, 229}, {817, 2, 186, 208, 230},
    {701, 2, 187, 209, 231}, {705, 1, 188, 210, 232}, {708, 3, 189, 211, 233}, {707, 1, 190, 212, 234},
    {704, 2, 191, 213, 235}, {706, 1, 192, 214, 236}, {819, 3, 237, 238, 239}, {820, 1, 240, 241, 242}};

// Distribution of a code: the row and the kind (1 density, 2 cumulative, 3 inverse).
const DistRow *dist_of(int32_t code, int32_t *kind) {
  if (code == 67) code = 227;  // @PTD, @PCX, @PFD are cumulatives of the family
  if (code == 68) code = 217;
  if (code == 69) code = 219;
  for (const DistRow &d : kDist) {
    if (d.dens == code) return *kind = 1, &d;
    if (d.cum == code) return *kind = 2, &d;
    if (d.inv == code) return *kind = 3, &d;
  }
  return nullptr;
}

int32_t domain(double *r, double penalty) {
  *r = penalty;
  return FN_DOMAIN;
}

int32_t ok(double *r, double v) {
  *r = v;
  return FN_OK;
}

}  // namespace

int32_t arity(int32_t code) {
  int32_t kind = 0;
  if (const DistRow *d = dist_of(code, &kind)) return d->nparams + 1;
  switch (code) {
    case 109: case 288: return 0;
    case 51: case 52: case 53: case 54: case 55: case 56: case 59: case 60: case 70: case 71: case 72:
    case 77: case 81: case 83: case 107: case 108: case 111: case 112: case 113: case 114: case 120:
    case 121: case 122: case 123: case 124: case 125: case 296: case 281: case 282: case 283: case 284:
    case 285: case 286: case 287:
      return 1;
    case 57: case 58: case 62: case 63: case 64: case 65: case 74: case 82: case 84: case 110: case 117:
    case 126: case 297: case 298: case 299: case 330: case 331: case 332:
      return 2;
    case 61: case 66: case 115: case 118: return 3;
    case 73: case 116: return 4;
    case 280: return 6;
    default: return -1;
  }
}

int32_t power(double x, double y, double L, bool signpower, double *r) {
  bool negate = false;
  double base = x;
  if (signpower) {
    negate = x < 0;
    base = std::fabs(x);
  }
  if (base == 0) {
    if (y > 0) return ok(r, 0.0);
    return domain(r, -std::fabs(base - 1) - std::fabs(y - 1));
  }
  if (base < 0) {
    double m = std::fabs(y - 2 * std::trunc(y / 2));
    if (m != 0 && m != 1) return domain(r, -std::fabs(1 - std::fabs(base)) - std::fabs(1 - y));
    negate = m == 1;
    base = -base;
  }
  if (std::fabs(y) > 1) {
    double u = base >= 1 ? base : 1 / base;
    double s = std::fabs(y) / L;
    if (!(s * (0.25 * u + 1) <= 1 || s * std::log(u) <= 1)) {
      if ((base > 1 && y > 0) || (base < 1 && y < 0)) return domain(r, -2 * std::fabs(y - 1));
      return ok(r, 0.0);
    }
  }
  double v = std::pow(base, y);
  return ok(r, negate ? -v : v);
}

int32_t compute(int32_t code, const double *a, int32_t n, const Limits &lim, double *r, double *acc) {
  auto add = [&](double v) {
    if (acc) *acc += v;
  };
  int32_t kind = 0;
  if (const DistRow *d = dist_of(code, &kind)) {
    double par[3] = {0.5, 0.5, 0.5};
    for (int32_t i = 0; i < d->nparams; ++i) par[i] = a[i];
    double x = a[d->nparams];
    // The chi-square, F and Student cumulatives of @PCX, @PFD and @PTD take
    // their arguments in the family's order.
    int32_t id = d->id, st = 0;
    double v = EVALDISTR(lim.t, &id, par, &kind, &x, &st);
    if (st == 0) return ok(r, v);
    if (st == 1) return FN_SAMPLER;
    return domain(r, -std::fabs(0.5 - par[0]) - std::fabs(0.5 - par[1]) - std::fabs(0.5 - par[2]));
  }
  double x = n > 0 ? a[0] : 0, y = n > 1 ? a[1] : 0;
  switch (code) {
    case 51: return ok(r, std::fabs(x));
    case 52: return ok(r, std::sin(x));
    case 53: return ok(r, std::cos(x));
    case 54: return ok(r, std::tan(x));
    case 55: return x >= 1e-30 ? ok(r, std::log(x)) : domain(r, x - 1);
    case 56:
      if (x <= -lim.expLimit) return ok(r, 1 / lim.inf);
      if (x >= lim.expLimit) return ok(r, lim.inf);
      return ok(r, std::exp(x));
    case 57: case 58:
      if (x < 0 || y < 0) return domain(r, -std::fabs(y - 0.1) - std::fabs(x - 0.1));
      if (code == 58) return ok(r, std::pow(1 + x, -y));
      return ok(r, x == 0 ? y : (1 - std::pow(1 + x, -y)) / x);
    case 59: {
      double v = 0, c = x;
      PSNFN(&c, &v, &c);
      add(x);
      return ok(r, v);
    }
    case 60: {
      double v = 0, c = x;
      PSNFN(&c, &v, &c);
      return ok(r, 0.3989422803 * std::exp(-x * x / 2) - (1 - v) * x);
    }
    case 61: {
      double p1 = a[0], p2 = a[1], p3 = a[2], v = 0, e = 0;
      PBNFN(&p2, &p1, &p3, &v, &e);
      add(e);
      return v < 0 ? domain(r, v - 1) : ok(r, v);
    }
    case 62: case 63: {
      double p1 = a[0], p2 = a[1], v = 0, e = 0;
      if (code == 62) PELFN(&p1, &p2, &v, &e);
      else PEBFN(&p1, &p2, &v, &e);
      add(e);
      return v <= -1e-30 ? domain(r, v - 1) : ok(r, v);
    }
    case 64: case 65: {
      double p1 = a[0], p2 = a[1], cum = 0, loss = 0, e = 0;
      PPSFN(&p1, &p2, &cum, &loss, &e);
      add(e);
      double v = code == 64 ? cum : loss;
      return v <= -1e-30 ? domain(r, v - 1) : ok(r, v);
    }
    case 66: {
      double p1 = a[0], p2 = a[1], p3 = a[2], v = 0, e = 0;
      PFSFN(&p2, &p3, &p1, &v, &e);
      add(e);
      return v < 0 ? domain(r, v - 1) : ok(r, v);
    }
    case 70: {
      double c = x, v = 0, e = 0;
      LGMFN(&c, &v, &e);
      return e != 0 ? domain(r, -std::fabs(e) - 1) : ok(r, v);
    }
    case 71:
      add(x);
      return ok(r, x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0);
    case 72: {
      double i = 0;
      cst_intpart(&x, &i, nullptr);
      return ok(r, i);
    }
    case 73: {
      double p[4] = {a[0], a[1], a[2], a[3]}, v = 0, e = 0;
      PHGFN(&p[0], &p[1], &p[2], &p[3], &v, &e);
      add(e);
      return v <= -1e-30 ? domain(r, -std::fabs(v) - 1) : ok(r, v);
    }
    case 74: {
      if (y < 1e-30) return domain(r, y - 1);
      double w = std::fmod(x - 1, y) + 1;
      return ok(r, w < 1 ? w + y : w);
    }
    case 77: {
      double s = x, v = 0;
      RANDFN(&s, &v);
      return ok(r, v);
    }
    case 81: return x >= 0 ? ok(r, std::sqrt(x)) : domain(r, x - 1);
    case 82: return power(x, y, lim.expLimit, false, r);
    case 83: return ok(r, x * x);
    case 84: {
      if (std::fabs(y) < 1e-30) return domain(r, -std::fabs(y - 1));
      double v = 0;
      cst_fmod(&x, &y, &v);
      return ok(r, v);
    }
    case 107:
      if (x < 0) return domain(r, x - 0.5);
      if (x > 1) return domain(r, 0.5 - x);
      return ok(r, cst_normsinv(&x));
    case 108: return x >= 1e-30 ? ok(r, std::log10(x)) : domain(r, x - 1);
    case 109: return ok(r, kPi);
    case 110:
      if (x == 0 && y == 0) return domain(r, -std::fabs(y - 1) - std::fabs(x - 1));
      return ok(r, std::atan2(y, x));
    case 111: return ok(r, std::atan(x));
    case 112: return ok(r, std::asin(x));
    case 113: return ok(r, std::acos(x));
    case 114: return ok(r, cst_normsdens(&x));
    case 115: {
      double p = a[0], m = a[1], s = a[2];
      if (p < 0) return domain(r, p - 0.5);
      if (p > 1) return domain(r, 0.5 - p);
      if (s < 0) return domain(r, s - 1);
      int32_t err = 0;
      double v = cst_norminv(&p, &m, &s, &err);
      if (err != 0) return domain(r, -std::fabs(p - 0.5) - std::fabs(s - 1) - std::fabs(0.5 - p));
      return ok(r, v);
    }
    case 116: {
      double p = a[0], l = a[1], m = a[2], u = a[3], q = 0;
      if (p < 0) q = p - 0.5;
      else if (p > 1) q = 0.5 - p;
      if (l > u) q += u - l;
      if (l > m) q += m - l;
      if (m > u) q += u - m;
      if (q != 0) return domain(r, q);
      return ok(r, cst_triainv(&p, &l, &m, &u));
    }
    case 117: {
      double p = x, m = y;
      int32_t err = 0;
      double v = 0;
      if (p >= 0 && m >= 0) v = cst_expoinv(&p, &m, &err);
      if (p < 0 || m < 0 || err != 0) return domain(r, std::fmin(p, 0) + std::fmin(m, 0));
      return ok(r, v);
    }
    case 118: {
      double p = a[0], lo = a[1], hi = a[2], q = 0;
      if (lo > hi) q = hi - lo;
      if (p > 1) q += 0.5 - p;
      if (p < 0) q += p - 0.5;
      if (q != 0) return domain(r, q);
      int32_t err = 0;
      double v = cst_unifinv(&p, &lo, &hi, &err);
      return err != 0 ? domain(r, q) : ok(r, v);
    }
    case 120: return ok(r, std::sinh(x));
    case 121: return ok(r, std::cosh(x));
    case 122: return ok(r, std::tanh(x));
    case 123: return ok(r, std::asinh(x));
    case 124: return x > 1 ? ok(r, std::acosh(x)) : domain(r, x - 1.1);
    case 125: return x > -1 && x < 1 ? ok(r, std::atanh(x)) : domain(r, -std::fabs(x));
    case 126:
      if (x > 0 && y > 0 && y != 1) return ok(r, std::log(x) / std::log(y));
      return domain(r, std::fmin(x, 0) + std::fmin(y, 0) - (y == 1 ? 1 : 0));
    case 296: {
      double i = 0;
      cst_intpart(&x, &i, nullptr);
      return ok(r, x < 0 && i != x ? i - 1 : i);
    }
    case 297: return ok(r, cst_round(&x, &y));
    case 298: return ok(r, cst_roundup(&x, &y));
    case 299: return ok(r, cst_rounddown(&x, &y));
    case 330: case 331: {
      double v = 0;
      int32_t rc = code == 330 ? cst_lmtd(&x, &y, &v) : cst_rlmtd(&x, &y, &v);
      // A failed logarithmic mean leaves the penalty as the caller had it.
      if (rc != 0) return FN_DOMAIN;
      return ok(r, v);
    }
    case 332: return power(x, y, lim.expLimit, true, r);
    case 280: {
      double frac = 0;
      for (int32_t i = 0; i < 6; ++i) frac += std::fabs(a[i] - std::trunc(a[i]));
      double fracInt = frac - std::fabs(a[5] - std::trunc(a[5]));
      if (fracInt != 0) return domain(r, -frac);
      int32_t f[5];
      for (int32_t i = 0; i < 5; ++i) f[i] = static_cast<int32_t>(a[i]);
      double sec = a[5], v = 0;
      if (DMY2STM(lim.t, &f[0], &f[1], &f[2], &f[3], &f[4], &sec, &v) == 0) {
        double pen = 0;
        for (int32_t i = 0; i < 6; ++i) pen -= std::fabs(a[i] - 1);
        return domain(r, pen);
      }
      return ok(r, v);
    }
    case 281: case 282: case 283: case 284: case 285: case 286: case 287: {
      double s = x, sec = 0;
      int32_t yr = 0, mo = 0, dy = 0, hr = 0, mi = 0, wd = 0;
      if (STM2DMY(lim.t, &s, &yr, &mo, &dy, &hr, &mi, &sec, &wd) == 0) return domain(r, -std::fabs(x));
      const double parts[7] = {double(yr), double(mo), double(dy), double(hr), double(mi), sec, double(wd)};
      return ok(r, parts[code - 281]);
    }
    case 288: return ok(r, TODAYSECS(lim.t));
    default: return FN_NOTHERE;
  }
}

}  // namespace tavr::evalfn
