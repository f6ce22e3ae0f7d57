/*
 * rowsolve.cpp - solving one generated row for one variable: the one-step
 * root finder ROOTER (secant steps, steps away from a kept point, bracketing
 * with bisection), the row solver SECSLV that iterates it inside the
 * variable's bounds and probes whether the root is unique, the row
 * evaluation EVALROW, the forward-difference derivative FDDERIV and the
 * clamped integer roundings.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "gen_int.h"
#include "genmodel.h"
#include "model/eval.h"
#include "model/printnames.h"
#include "model/symexec.h"
#include "tvqtype.h"

namespace {

constexpr double kTol = static_cast<double>(1e-12f);   // row tolerance
constexpr double kE17 = static_cast<double>(1e-17f);
constexpr double kE14 = static_cast<double>(1e-14f);
constexpr double kE7 = static_cast<double>(1e-7f);
constexpr double kStep = static_cast<double>(0.01f);
constexpr double kGrow = static_cast<double>(1.1f);
constexpr double kClamp = 2147483640.0;
constexpr int32_t kIterations = 120;

int32_t sign_of(double f) { return f >= 0 ? 1 : -1; }

double clamp(double x, double lo, double up) { return x < lo ? lo : (x > up ? up : x); }

// The current point becomes the kept point X[1].
void keep_current(RootState &s) {
  s.X[1] = s.X[0];
  s.F[1] = s.F[0];
  s.D[1] = s.D[0];
  s.S1 = s.S0;
}

// A secant step through substitute values where signs are missing.
double substitute_secant(RootState &s) {
  double d0 = s.D[0], d1 = s.D[1];
  if (d0 == 0) {
    if (d1 != 0) d0 = d1 > 0 ? kE7 : -kE7;
  } else if (d1 == 0) {
    d1 = d0 > 0 ? kE7 : -kE7;
    s.D[1] = d1;
  }
  if (std::fabs(d0 - d1) > kE17) {
    const double x = (s.X[1] * d0 - d1 * s.X[0]) / (d0 - d1);
    if (std::fabs(d0) < std::fabs(d1)) keep_current(s);
    return x;
  }
  const double x = -4 * s.X[0];
  return x == 0 ? 16 : x;
}

double secant(RootState &s, bool halving) {
  s.M = 3;
  double base = 0;
  if (halving) {
    if (std::fabs(s.F[0]) < std::fabs(s.F[1])) {
      s.F[1] = (s.F[0] + s.F[1]) / 2;
      base = s.X[0];
    } else {
      base = s.X[1];
    }
  }
  if (std::fabs(s.F[0] - s.F[1]) <= kE17) return substitute_secant(s);
  double x = (s.F[0] * s.X[1] - s.F[1] * s.X[0]) / (s.F[0] - s.F[1]);
  const double shift = std::fabs(base) * kE7;
  if (std::fabs(s.F[0]) < std::fabs(s.F[1])) {
    x += s.X[1] <= s.X[0] ? shift : -shift;  // away from X[1]
    keep_current(s);
  } else {
    x += s.X[1] <= s.X[0] ? -shift : shift;  // toward X[1]
  }
  return x;
}

double step_away(RootState &s, int k) {
  double kx, kf, kd, ox, of, od;
  int32_t ks;
  if (k == 1) {
    kx = s.X[0], kf = s.F[0], kd = s.D[0], ks = s.S0;
    ox = s.X[1], of = s.F[1], od = s.D[1];
  } else {
    kx = s.X[1], kf = s.F[1], kd = s.D[1], ks = s.S1;
    ox = s.X[0], of = s.F[0], od = s.D[0];
  }
  s.X[2] = ox, s.F[2] = of, s.D[2] = od, s.S2 = 0;
  s.X[1] = kx, s.F[1] = kf, s.D[1] = kd, s.S1 = ks;
  s.M = 2;
  return 1.0078125 * s.X[1] - 0.0078125 * s.X[2];
}

double retreat(RootState &s) {
  s.M = 3;
  s.X[2] = s.X[0];
  s.D[2] = s.D[0];
  return 0.25 * s.X[0] + 0.75 * s.X[1];
}

double guard(const RootState &s, double x0, double x) {
  if (x0 <= s.X[2]) return x <= s.X[2] ? x : (s.X[1] + s.X[2]) / 2;
  return x >= s.X[1] ? x : (s.X[1] + s.X[2]) / 2;
}

double bracket(RootState &s) {
  // X[0] and X[1] have opposite signs: they become the ends.
  double lx = s.X[0], lf = s.F[0], hx = s.X[1], hf = s.F[1];
  int32_t hs = s.S1;
  if (lx > hx) {
    std::swap(lx, hx);
    std::swap(lf, hf);
    hs = s.S0;
  }
  s.X[1] = lx, s.F[1] = lf;
  s.X[2] = hx, s.F[2] = hf, s.S2 = hs;
  s.S1 = 0;
  s.M = 4;
  return (s.X[1] * s.F[2] - s.X[2] * s.F[1]) / (s.F[2] - s.F[1]);
}

void bracketed(RootState &s) {
  double x = 0;
  bool taken = false;
  if (s.S0 == s.S1) {
    x = s.S0 == s.S2 ? 0.5 * (s.X[0] + s.X[1]) : 0.5 * (s.X[0] + s.X[2]);
    taken = true;
  }
  double cand = 0;
  bool haveCand = false;
  if (!taken) {
    const bool useHigh = std::fabs(s.F[2]) < std::fabs(s.F[1]);
    const double ex = useHigh ? s.X[2] : s.X[1], ef = useHigh ? s.F[2] : s.F[1];
    if (ef != s.F[0]) {
      cand = (s.X[0] * ef - ex * s.F[0]) / (ef - s.F[0]);
      haveCand = true;
    }
  }
  if (s.S0 == s.S2) {
    s.X[2] = s.X[0];
    s.F[2] = s.F[0];
  } else {
    s.X[1] = s.X[0];
    s.F[1] = s.F[0];
  }
  if (!taken && haveCand && cand > std::fmin(s.X[1], s.X[2]) && cand < std::fmax(s.X[1], s.X[2])) {
    x = cand;
    taken = true;
  }
  if (!taken) x = (s.X[1] * s.F[2] - s.X[2] * s.F[1]) / (s.F[2] - s.F[1]);
  s.X[0] = x;
  if (std::fabs(x) < kE17) {
    if (std::fabs(x - s.X[2]) <= kE17) s.M = 0;
    return;
  }
  if (std::fabs(s.X[1] - s.X[2]) <= std::fabs(x) * kE14) s.M = 0;
  s.S1 = s.S0;
}

}  // namespace

void ROOTER(RootState *sp) {
  RootState &s = *sp;
  const int32_t P = s.S0 * s.S1;
  if (s.S0 != 0 && std::fabs(s.F[0]) <= (std::fabs(s.X[0]) + 1) * kE17 && s.F[0] <= kE14) {
    s.M = 0;
    return;
  }
  const double x0 = s.X[0];
  double x;
  switch (s.M) {
    case 0:
      s.X[3] = s.X[1];
      s.F[3] = s.F[1];
      s.D[2] = s.D[3] = s.D[1];
      if (s.S1 != 0 && std::fabs(s.F[1]) <= kE17) {
        s.X[2] = s.X[1], s.F[2] = s.F[1], s.S2 = s.S1;
        s.X[0] = s.X[1];
        s.M = 0;
        return;
      }
      if (P == 1) {
        s.X[2] = s.X[1], s.F[2] = s.F[1], s.S2 = s.S1;
        x = secant(s, false);
      } else if (P == -1) {
        x = bracket(s);
      } else {
        s.X[2] = s.X[1], s.F[2] = s.F[1];
        if (s.S1 != 0) {
          x = step_away(s, 2);
        } else if (s.S0 != 0) {
          x = step_away(s, 1);
        } else {
          s.S2 = 0;
          s.M = 1;
          x = substitute_secant(s);
        }
      }
      break;
    case 1:
      s.F[3] = s.F[0];
      x = s.S0 != 0 ? step_away(s, 1) : substitute_secant(s);
      break;
    case 2:
      s.F[3] = s.F[0];
      if (P == -1) x = bracket(s);
      else if (P == 1) x = secant(s, true);
      else x = retreat(s);
      break;
    case 3:
      s.F[3] = s.F[0];
      if (P == -1) {
        x = bracket(s);
      } else if (P == 1) {
        x = guard(s, x0, secant(s, true));
      } else if (std::fabs(s.D[0]) + kE17 < std::fabs(s.D[2])) {
        x = (s.X[2] * s.D[0] - s.D[2] * s.X[0]) / (s.D[0] - s.D[2]);
        s.X[2] = s.X[0];
        s.D[2] = s.D[0];
      } else {
        x = guard(s, x0, retreat(s));
      }
      break;
    case 4:
      s.F[3] = s.F[0];
      bracketed(s);
      return;
    default:
      return;
  }
  s.X[0] = x;
}

int32_t ROUNDINT(double *xp) {
  const double x = *xp;
  if (x > kClamp) return static_cast<int32_t>(kClamp);
  if (x <= -kClamp) return -static_cast<int32_t>(kClamp);
  return static_cast<int32_t>(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

int32_t ROUNDUPINT(double *xp) {
  const double x = *xp;
  if (x >= kClamp) return static_cast<int32_t>(kClamp);
  if (x < -kClamp) return -static_cast<int32_t>(kClamp);
  int32_t r = ROUNDINT(xp);
  return r < x ? r + 1 : r;
}

int32_t ROUNDDOWNINT(double *xp) {
  const double x = *xp;
  if (x > kClamp) return static_cast<int32_t>(kClamp);
  if (x < -kClamp) return -static_cast<int32_t>(kClamp);
  int32_t r = ROUNDINT(xp);
  return r > x ? r - 1 : r;
}

namespace tavr::sym {

SolveResult solve_row(const RowEval &eval, double L, double U, bool integer, double x0, double flftol,
                      double inf, const std::function<void(int32_t, const RootState &)> &trace) {
  SolveResult r;
  if (L == 0 && U == -inf) {
    L = -inf;
    U = inf;
  }
  if (integer) {
    L = ROUNDUPINT(&L);
    U = ROUNDDOWNINT(&U);
  }
  if (L > U) {
    r.status = 1;
    r.store = false;
    return r;
  }
  double aux = 0, f = 0, x = x0;
  if (integer) x = ROUNDINT(&x);
  x = clamp(x, L, U);
  RootState s{};
  int32_t st = eval(x, &f, &aux);
  bool found = false;
  if (st == 0 && std::fabs(f) <= kTol) {
    found = true;
  } else if (st == 0) {
    s.D[0] = aux, s.S0 = sign_of(f);
  } else {
    s.D[0] = f, s.S0 = 0;
    if (st == 5) ++r.errors;
  }
  // A row that defines the variable (x = expression) gives its root at once.
  if (!found) {
    double g = 0, a = 0;
    int32_t sg = eval(0.0, &g, &a);
    if (sg == 5) ++r.errors;
    if (sg == 0) {
      double tv = -g;
      if (std::fabs(tv - x) <= 1e-11) tv += kStep;
      double ft = 0;
      int32_t stt = eval(tv, &ft, &a);
      if (stt == 5) ++r.errors;
      if (stt == 0 && std::fabs(ft) <= kTol && tv >= L && tv <= U) {
        x = tv, f = ft;
        found = true;
      }
    }
  }
  if (!found) {
    double x1 = kGrow * x + kStep;
    if (std::fabs(x1 - x) <= 1e-11) x1 = x + kStep;
    double f1 = 0, a1 = 0;
    int32_t s1 = eval(x1, &f1, &a1);
    if (s1 != 0 || x1 < L || x1 > U) {
      s.D[1] = f1, s.S1 = 0;
      if (s1 == 5) ++r.errors;
    } else {
      s.D[1] = a1, s.S1 = sign_of(f1);
    }
    s.X[0] = x, s.F[0] = f, s.X[1] = x1, s.F[1] = f1, s.M = 0;
    for (int32_t i = 1; i <= kIterations && !found; ++i) {
      ROOTER(&s);
      double fi = 0, ai = 0;
      int32_t si = eval(s.X[0], &fi, &ai);
      s.F[0] = fi;
      if (si != 0) {
        s.D[0] = s.X[0] - 1, s.S0 = 0;
        if (si == 5) ++r.errors;
      } else if (s.X[0] > U + flftol) {
        s.S0 = 0;
        s.D[0] = s.X[0] - std::fmax(L, U - 1e-5 / i);
      } else if (s.X[0] < L - flftol) {
        s.S0 = 0;
        s.D[0] = std::fmin(U, L + 1e-5 / i) - s.X[0];
      } else {
        s.D[0] = ai, s.S0 = sign_of(fi);
      }
      if (trace) trace(i, s);
      if (s.M == 0) {
        x = s.X[0], f = s.F[0];
        found = true;
      } else if (s.M < 0 || i == kIterations) {
        break;
      }
    }
  }
  r.x = x, r.f = f;
  if (!found) {
    r.status = 1;
    return r;
  }
  if (integer && std::fabs(x - ROUNDINT(&x)) > kTol) {
    r.status = 1;
    return r;
  }
  r.status = 0;
  // Uniqueness probes: scaling, then shifting.
  if (!integer && std::fabs(x) > kTol) {
    for (double w : {1.1, 1 / 1.1}) {
      const double tv = clamp(x * w, L, U);
      if (std::fabs(tv - x) <= kTol) continue;
      double ft = 0, a = 0;
      int32_t stt = eval(tv, &ft, &a);
      if (stt == 0) {
        r.status = std::fabs(ft) > kTol ? 0 : -1;
        return r;
      }
      if (stt == 5) ++r.errors;
    }
  }
  const double d = integer ? 1 : 0.1;
  for (double dd : {d, -d}) {
    const double tv = clamp(x + dd, L, U);
    if (std::fabs(tv - x) <= kTol) continue;
    double ft = 0, a = 0;
    int32_t stt = eval(tv + dd, &ft, &a);
    if (stt == 0) {
      r.status = std::fabs(ft) > kTol ? 0 : -1;
      return r;
    }
    if (stt == 5) ++r.errors;
  }
  return r;
}

}  // namespace tavr::sym

/* ---- engine routines over the generated model ---------------------------- */

void EVALROW(int32_t *wh, TVQTYPE *t, int32_t *row, double *value, int32_t *status, double *aux) {
  const int32_t r = *row;
  int32_t start = tavr::gm::row_tab(wh, t, GR_CODE)[r - 1];
  const int32_t *fr = tavr::gm::row_tab(wh, t, GR_FRAME);
  int32_t from = fr[r - 1], count = fr[r] - fr[r - 1];
  // A labelled row's frame holds the loop sets, then the index values.
  if (tavr::gm::row_tab(wh, t, GR_LABEL)[r - 1] != 0) {
    from += count / 2;
    count /= 2;
  }
  *aux = 0;
  if (count > EVAL_TUPLE) {
    *status = 8;
    return;
  }
  int32_t tuple[EVAL_TUPLE + 1];
  const int32_t *frames = count > 0 ? tavr::gm::frames(wh, t) : nullptr;
  for (int32_t k = 0; k < count; ++k) tuple[k] = frames[from - 1 + k];
  int32_t blk = t->comp.ilist, last = EVAL_TO_END, stopPos = 0, lf = 0, st = 0;
  double v = 0, acc = 0;
  EVALLIST(wh, t, &blk, &start, &last, tuple, &count, nullptr, &stopPos, &lf, &st, &acc, &v);
  *value = v;
  *aux = acc;
  *status = st < 1 ? 0 : st;
}

namespace {

double &var_value(int32_t *wh, TVQTYPE *t, int32_t v) { return blk_d(wh, t, t->varBlk[VT_VALUE])[v - 1]; }

std::string num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%15.7E", v);
  return b;
}

std::string name60(int32_t *wh, TVQTYPE *t, int32_t what, int32_t k) {
  char buf[1024];
  std::memset(buf, ' ', sizeof buf);
  int32_t len = 0;
  if (what == 0) MKROWNAME(wh, t, &k, buf, &len);
  else MKVARNAME(wh, t, &k, buf, &len);
  std::string s(buf, len > 0 ? std::min<int32_t>(len, 60) : 0);
  s.resize(60, ' ');
  return s;
}

}  // namespace

void SECSLV(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *var, int32_t *errors, int32_t *status) {
  const int32_t r = *row, v = *var;
  const bool tr3 = t->traceLevel >= 3;
  if (tr3)
    tavr::gen::trace(t, 3, " IN SECSLV, ROW, VAR, DTEMP:" + name60(wh, t, 0, r) + name60(wh, t, 1, v) +
                               num(var_value(wh, t, v)));
  const double L = blk_d(wh, t, t->varBlk[VT_LB])[v - 1];
  const double U = blk_d(wh, t, t->varBlk[VT_UB])[v - 1];
  const bool integer = t->varBlk[VT_INTFLAG] > 0 && blk_i(wh, t, t->varBlk[VT_INTFLAG])[v - 1] == 1;
  auto eval = [&](double x, double *f, double *aux) {
    var_value(wh, t, v) = x;
    int32_t st = 0;
    EVALROW(wh, t, row, f, &st, aux);
    return st;
  };
  auto trace = [&](int32_t i, const RootState &s) {
    if (tr3)
      tavr::gen::trace(t, 3, tavr::gen::tr(" AFTER ROOTER, I, X, F( X), ISFZ:", {i}) + num(s.X[0]) + num(s.F[0]) +
                                 tavr::gen::fld(s.M, 6));
  };
  tavr::sym::SolveResult res = tavr::sym::solve_row(eval, L, U, integer, var_value(wh, t, v),
                                                    t->wsDbl[tavr::gen::kFLFTOL], t->inf, trace);
  *errors = res.errors;
  *status = res.status;
  if (res.store) {
    var_value(wh, t, v) = res.x;
    tavr::gm::row_dbl(wh, t, GR_VALUE)[r - 1] = res.f;
  }
  if (tr3)
    tavr::gen::trace(t, 3, tavr::gen::tr(" EXIT SECSLV, NOSOLN, X, F(X):", {res.status}) + num(res.x) + num(res.f));
}

void FDDERIV(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *var, double *deriv, int32_t *status) {
  const double h = 0.000244140625;
  double &x = var_value(wh, t, *var);
  const double x0 = x;
  const double f0 = tavr::gm::row_dbl(wh, t, GR_VALUE)[*row - 1];
  x = x0 + h;
  double f1 = 0, aux = 0;
  int32_t st = 0;
  EVALROW(wh, t, row, &f1, &st, &aux);
  var_value(wh, t, *var) = x0;
  if (st > 0) {
    *status = 1;
    return;
  }
  *deriv = (f1 - f0) / h;
  *status = 0;
}
