/*
 * xecute_ops.cpp - operators and elementary functions of the statement
 * executor on its value stack: unary minus and #NOT#, arithmetic with its
 * text forms (concatenation, repetition), relational and logical operators,
 * the two-operand maximum and minimum, the functions @ABS to @MOD with their
 * domain checks (undefined operations become deferred errors), the
 * selection @IF and the membership test @IN, and the stack side of the
 * distribution functions (codes 67 to 69 and 171 to 242). The probability
 * mathematics comes from probfn.h.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/eval.h"
#include "model/gen.h"
#include "model/probfn.h"
#include "model/symtab.h"
#include "model/xecute_int.h"
#include "usrfn.h"

namespace tavr::xec {

namespace {

double exp_limit(const Frame &f) { return f.t->lnInf > 0 ? f.t->lnInf : 709.0; }

// All n entries from lo are numbers whose values are constant (numbers,
// or elements whose value is fixed or given).
bool constant_args(Frame &f, int32_t lo, int32_t n) {
  for (int32_t i = lo; i < lo + n; ++i)
    if (!plain(f, i)) return false;
  return true;
}

bool has_text(const Frame &f, int32_t lo, int32_t n) {
  for (int32_t i = lo; i < lo + n; ++i)
    if (f.kind[i] == XK_TEXT) return true;
  return false;
}

// The result of an operation over the n entries from lo: value r with the
// kind COMBINEKINDS gives them.
Next result(Frame &f, int32_t lo, int32_t n, double r) {
  combine(f, lo, n);
  f.val[lo] = r;
  f.sp = lo;
  return Next::Step;
}

// An undefined operation over the n entries from lo: status 5, deferred.
Next undefined(Frame &f, int32_t lo, int32_t n, bool constant) {
  f.ctx->iw[0] = f.ip;
  f.ctx->iw[2] = f.ip;
  f.sp = lo;
  f.val[lo] = 0.0;
  f.ref[lo] = -1;
  (void)n;
  return defer(f, lo, 5, constant);
}

// Computation skipped for a tagged operand (arithmetic form).
Next tagged(Frame &f, int32_t lo) {
  f.sp = lo;
  f.kind[lo] = XK_ERRVAL;
  f.ref[lo] = -1;
  return Next::Step;
}

// Power rule of "^" and @POW; false for an undefined power.
bool power(double a, double b, double limit, double *r) {
  double sign = 1;
  if (a == 0) {
    if (b <= 0) return false;
    *r = 0;
    return true;
  }
  if (a < 0) {
    a = -a;
    double rem = std::fabs(b - 2 * std::trunc(b / 2));
    if (rem == 1) sign = -1;
    else if (rem != 0) return false;
  }
  if (std::fabs(b) > 1) {
    double s = a < 1 ? 1 / a : a;
    double tt = std::fabs(b) / limit;
    if (tt * (s / 4 + 1) > 1 && tt * std::log(s) > 1) {
      if ((a > 1 && b > 0) || (a < 1 && b < 0)) return false;
      *r = 0;
      return true;
    }
  }
  *r = sign * std::pow(a, b);
  return true;
}

Next concatenate(Frame &f, int32_t lo) {
  if (in_parallel_sweep()) return fail(f, XEC_SERIAL_ONLY);
  int32_t lb = f.ref[lo], rb = f.ref[lo + 1];
  int32_t la = static_cast<int32_t>(f.val[lo]), lr = static_cast<int32_t>(f.val[lo + 1]);
  int32_t type = 1, size = la + lr + 1, st = 0;
  SETBLK(&type, &size, f.wh, f.t, &lb, &st);
  if (st != 0) return fail(f, 22);
  char *dst = blk_c(f.wh, f.t, lb);
  std::memmove(dst + la, blk_c(f.wh, f.t, rb), lr);
  dst[la + lr] = '\0';
  drop_text(f, rb);
  f.sp = lo;
  f.val[lo] = la + lr;
  return Next::Step;
}

Next repeat_text(Frame &f, int32_t lo) {
  if (in_parallel_sweep()) return fail(f, XEC_SERIAL_ONLY);
  double c = std::trunc(f.val[lo]);
  int32_t count = c < 1 ? 0 : c > 1e8 ? 100000000 : static_cast<int32_t>(c);
  int32_t blk = f.ref[lo + 1], len = static_cast<int32_t>(f.val[lo + 1]);
  int64_t total = static_cast<int64_t>(count) * len;
  if (total > 100000000) return fail(f, 22);
  int32_t type = 1, size = static_cast<int32_t>(total) + 1, st = 0;
  SETBLK(&type, &size, f.wh, f.t, &blk, &st);
  if (st != 0) return fail(f, 22);
  char *p = blk_c(f.wh, f.t, blk);
  for (int32_t k = 1; k < count; ++k) std::memcpy(p + static_cast<int64_t>(k) * len, p, len);
  p[total] = '\0';
  f.sp = lo;
  f.val[lo] = static_cast<double>(total);
  f.kind[lo] = XK_TEXT;
  f.ref[lo] = blk;
  f.err[lo] = 0;
  return Next::Step;
}

Next binary(Frame &f, int32_t code) {
  if (f.sp < 2) return fail(f, 58);
  if (code == 32 && f.calc) {
    if (Next n = calc_assignment(f); n == Next::Exit) return n;
  }
  int32_t lo = f.sp - 1;
  if (carry_tags(f, lo, 2) >= 1) return tagged(f, lo);
  bool ta = f.kind[lo] == XK_TEXT, tb = f.kind[lo + 1] == XK_TEXT;
  if (ta || tb) {
    if (code == 31 && ta && tb) return concatenate(f, lo);
    if (code == 33 && !ta && tb) return repeat_text(f, lo);
    return fail(f, 4);
  }
  double a = f.val[lo], b = f.val[lo + 1], r = 0;
  switch (code) {
    case 31: r = a + b; break;
    case 32: r = a - b; break;
    case 33: r = a * b; break;
    case 34: {
      bool knownDivisor = plain(f, lo + 1);
      if (std::fabs(b) < 1 && std::fabs(a) > std::fabs(b) * f.t->inf) return undefined(f, lo, 2, knownDivisor);
      // 0 / 0 has no value either.
      if (b == 0) return undefined(f, lo, 2, knownDivisor && plain(f, lo));
      r = a / b;
      break;
    }
    case 35:
      if (!power(a, b, exp_limit(f), &r)) return undefined(f, lo, 2, constant_args(f, lo, 2));
      break;
    case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43:
      r = tavr::evalfn::relational(code, a, b);
      break;
    case 44: r = std::max(a, b); break;
    case 45: r = std::min(a, b); break;
    default: return fail(f, 58);
  }
  return result(f, lo, 2, r);
}

// @IF(condition, then, else).
Next select(Frame &f) {
  if (f.sp < 3) return fail(f, 58);
  int32_t lo = f.sp - 2;
  if (f.kind[lo] == XK_TEXT) return fail(f, 4);
  if (f.ndefer >= 1 && f.err[lo] >= 1) {
    f.sp = lo;
    f.kind[lo] = XK_ERRVAL;
    f.ref[lo] = -1;
    return Next::Step;
  }
  int32_t from = f.val[lo] != 0 ? lo + 1 : lo + 2;
  int32_t drop = from == lo + 1 ? lo + 2 : lo + 1;
  if (f.kind[drop] == XK_TEXT && drop == f.sp) drop_text(f, f.ref[drop]);
  f.val[lo] = f.val[from];
  f.kind[lo] = f.kind[from];
  f.ref[lo] = f.ref[from];
  f.err[lo] = f.ndefer >= 1 ? f.err[from] : 0;
  f.sp = lo;
  return Next::Step;
}

// @IN(set, indices): 1 when the tuple is a member (code 79, set operand).
Next membership(Frame &f) {
  int32_t s = f.operand();
  f.ip += 1;
  int32_t positions = 0;
  if (s >= 1) {
    if (int32_t st = ensure_set(f, s); st != 0) return fail(f, st);
    positions = tavr::comp::set_positions(f.wh, f.t, s);
  }
  int32_t d = positions > 1 ? positions : 1;
  if (f.sp < d) return fail(f, 58);
  int32_t lo = f.sp - d + 1;
  if (carry_tags(f, lo, d) >= 1) return tagged(f, lo);
  for (int32_t k = 0; k < d; ++k) {
    int32_t i = lo + k;
    if (f.kind[i] != XK_TEXT) continue;
    char name[GEN_NAMEW];
    std::memset(name, ' ', GEN_NAMEW);
    int32_t len = std::min(static_cast<int32_t>(f.val[i]), GEN_NAMEW);
    const char *src = text_of(f, i);
    for (int32_t j = 0; j < len; ++j) name[j] = (src[j] >= 'a' && src[j] <= 'z') ? src[j] - 'a' + 'A' : src[j];
    int32_t parent = s < 1 ? 0 : positions == 0 ? s : tavr::comp::set_index_set(f.wh, f.t, s, k + 1);
    int32_t pos = 0;
    FINDMEMBER(f.wh, f.t, name, &parent, &pos);
    f.val[i] = pos;
    f.kind[i] = XK_NUM;
    f.ref[i] = -1;
  }
  if (s < 1) return result(f, lo, d, f.val[lo]);
  bool vardep = !plain(f, lo);
  double r = 0;
  if (!vardep) {
    if (positions == 0) {
      double v = f.val[lo];
      double rounded = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
      int32_t n = tavr::gen::tab_get(f.wh, f.t, tavr::comp::ihsm_nmems(f.t->comp), s);
      r = rounded >= 1 && rounded <= n ? 1 : 0;
    } else {
      int32_t zero = 0, mode = 0, last = f.sp;
      r = TUPLEPOS(f.wh, f.t, &zero, &s, &mode, f.val + 1, f.kind + 1, &last) >= 1 ? 1 : 0;
    }
  }
  return result(f, lo, d, r);
}

// The distribution functions (67..69, 171..242).
Next distribution(Frame &f, int32_t code) {
  int32_t distr = 0, kind = 0, np = 0;
  if (DISTRINFO(&code, &distr, &kind, &np) == 0) return fail(f, 58);
  int32_t n = np + 1;
  if (f.sp < n) return fail(f, 58);
  int32_t lo = f.sp - n + 1;
  double args[4] = {0, 0, 0, 0};
  int32_t known[4] = {0, 0, 0, 0};
  for (int32_t k = 0; k < n && k < 4; ++k) {
    args[k] = f.val[lo + k];
    known[k] = f.kind[lo + k] == XK_NUM ? 1 : 0;
  }
  double reported = 0;
  int32_t chk = DISTRCHECK(&code, args, known, &reported);
  if (chk == 86) {
    f.ctx->dv[0] = reported;
    return fail(f, 86);
  }
  if (chk == 5) return undefined(f, lo, n, true);
  if (carry_tags(f, lo, n) >= 1) return tagged(f, lo);
  if (has_text(f, lo, n)) return fail(f, 4);
  combine(f, lo, n);
  f.sp = lo;
  double params[3] = {0, 0, 0};
  for (int32_t k = 0; k < np && k < 3; ++k) params[k] = args[k];
  double x = args[np];
  int32_t st = 0;
  double v = EVALDISTR(f.t, &distr, params, &kind, &x, &st);
  if (st == 1) return fail(f, 19);
  if (st == 2) {
    if (f.calc) return undefined(f, lo, n, true);
    return Next::Step;
  }
  f.val[lo] = v;
  return Next::Step;
}

// Functions of a fixed number of arguments, 51..84 except @SMAX, @SMIN,
// @USER, @IN and @IF.
int32_t fixed_arity(int32_t code) {
  switch (code) {
    case 57: case 58: case 62: case 63: case 64: case 65: case 67: case 68: case 74: case 82: case 84:
      return 2;
    case 61: case 66: case 69: return 3;
    case 73: return 4;
    default: return 1;
  }
}

Next function(Frame &f, int32_t code) {
  if (code == 80) return select(f);
  if (code == 79) return membership(f);
  if (code >= 67 && code <= 69) return distribution(f, code);
  int32_t n = 0;
  if (code == 75 || code == 76 || code == 78) {
    n = f.operand();
    f.ip += 1;
  } else {
    n = fixed_arity(code);
  }
  if (n < 1 || f.sp < n) return fail(f, 58);
  int32_t lo = f.sp - n + 1;
  if (carry_tags(f, lo, n) >= 1) return tagged(f, lo);
  if (has_text(f, lo, n)) return fail(f, 4);
  const double x = f.val[lo], y = n >= 2 ? f.val[lo + 1] : 0, z = n >= 3 ? f.val[lo + 2] : 0;
  const bool constant = constant_args(f, lo, n);
  double r = 0, dev = 0;
  switch (code) {
    case 51: r = std::fabs(x); break;
    case 52: r = std::sin(x); break;
    case 53: r = std::cos(x); break;
    case 54: r = std::tan(x); break;
    case 55:
      if (x < kTiny) return undefined(f, lo, n, constant);
      r = std::log(x);
      break;
    case 56: {
      double lim = exp_limit(f);
      if (x >= lim) return undefined(f, lo, n, constant);
      r = x <= -lim ? 0 : std::exp(x);
      break;
    }
    case 57: case 58: {
      if (x < 0 || y < 0) {
        bool neg = (x < 0 && plain(f, lo)) || (y < 0 && plain(f, lo + 1));
        return undefined(f, lo, n, neg);
      }
      double p = 0;
      if (!power(1 + x, -y, exp_limit(f), &p)) return undefined(f, lo, n, constant);
      r = code == 58 ? p : x == 0 ? y : (1 - p) / x;
      break;
    }
    case 59: {
      double xc = x, xx = x;
      PSNFN(&xx, &r, &xc);
      break;
    }
    case 60: r = PSLVALUE(x); break;
    case 61: {  // @PBN(p, n, x)
      double p = x, nn = y, xx = z;
      PBNFN(&nn, &p, &xx, &r, &dev);
      if (r < 0) return undefined(f, lo, n, constant);
      break;
    }
    case 62: case 63: {
      double a = x, c = y;
      if (code == 62) PELFN(&a, &c, &r, &dev);
      else PEBFN(&a, &c, &r, &dev);
      if (r <= -kTiny) return undefined(f, lo, n, constant);
      break;
    }
    case 64: case 65: {
      double m = x, xx = y, cum = 0, loss = 0;
      PPSFN(&m, &xx, &cum, &loss, &dev);
      r = code == 64 ? cum : loss;
      if (r <= -kTiny) return undefined(f, lo, n, constant);
      break;
    }
    case 66: {  // @PFS(A, c, N)
      double a = x, c = y, nn = z;
      PFSFN(&c, &nn, &a, &r, &dev);
      if (r < 0) return undefined(f, lo, n, constant);
      break;
    }
    case 70: {
      double xx = x, pen = 0;
      LGMFN(&xx, &r, &pen);
      if (pen >= kTiny) return undefined(f, lo, n, constant);
      break;
    }
    case 71: r = x > 0 ? 1 : x < 0 ? -1 : 0; break;
    case 72: {
      double ip = 0;
      cst_intpart(&x, &ip, nullptr);
      r = (x < 0 && ip != x && ip > x) ? ip - 1 : ip;
      break;
    }
    case 73: {
      double a[4] = {x, y, z, f.val[lo + 3]};
      PHGFN(&a[0], &a[1], &a[2], &a[3], &r, &dev);
      if (r <= -kTiny) return undefined(f, lo, n, constant);
      break;
    }
    case 74: {
      if (y < kTiny) return undefined(f, lo, n, constant);
      r = std::fmod(x - 1, y) + 1;
      if (r < 1) r += y;
      break;
    }
    case 75: case 76: {
      r = x;
      for (int32_t i = lo + 1; i <= f.sp; ++i) r = code == 75 ? std::max(r, f.val[i]) : std::min(r, f.val[i]);
      break;
    }
    case 77: {
      double seed = x;
      RANDFN(&seed, &r);
      break;
    }
    case 78: {
      double vals[64];
      int32_t m = std::min(n, 64);
      for (int32_t i = 0; i < m; ++i) vals[i] = f.val[lo + i];
      r = USERFN(f.t, &m, vals);
      break;
    }
    case 81:
      if (x < 0) return undefined(f, lo, n, constant);
      r = std::sqrt(x);
      break;
    case 82:
      if (!power(x, y, exp_limit(f), &r)) return undefined(f, lo, n, constant);
      break;
    case 83: r = x * x; break;
    case 84:
      if (std::fabs(y) < kTiny) return undefined(f, lo, n, constant);
      r = std::fmod(x, y);
      break;
    default:
      return fail(f, 58);
  }
  return result(f, lo, n, r);
}

}  // namespace

Next do_operator(Frame &f, int32_t code) {
  if (code >= 171 && code <= 242) return distribution(f, code);
  if (code == 21 || code == 22) {
    if (f.sp < 1) return fail(f, 58);
    int32_t lo = f.sp;
    if (carry_tags(f, lo, 1) >= 1) return tagged(f, lo);
    if (f.kind[lo] == XK_TEXT) return fail(f, 4);
    double b = f.val[lo];
    return result(f, lo, 1, code == 21 ? -b : (b == 0 ? 1.0 : 0.0));
  }
  if (code >= 31 && code <= 45) return binary(f, code);
  return function(f, code);
}

}  // namespace tavr::xec
