/*
 * symexec.cpp - the symbolic executor SYMEXEC: runs a generated row's
 * compiled code over a stack of symbolic entries (constant, other variables
 * only, linear in the chosen variable, mixed, nonlinear, undefined, text) to
 * decide whether the row can be solved for one variable. Constant
 * sub-expressions are folded with the evaluator's own numeric functions, so
 * that X * @LOG(2) is linear with coefficient log 2. Also KINDSCAN.
 *
 * All working state lives in fixed local arrays; only text literals and
 * sets built on demand take work blocks, and the texts are released before
 * the call returns.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "core.h"
#include "gen_int.h"
#include "genmodel.h"
#include "model/eval.h"
#include "model/gen.h"
#include "model/symexec.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "tvqtype.h"
#include "usrfn.h"

namespace {

enum Kind : int32_t { K_TEXT = 0, K_CONST = 1, K_OTHER = 2, K_LINEAR = 3, K_MIXED = 4, K_NONLIN = 5, K_UNDEF = 6 };

constexpr int32_t kDepth = 512, kIndex = 60, kLoops = 20, kTexts = 64;

struct Entry {
  int32_t kind;
  double value, coef;
  int32_t text;  // work block of a text entry
};

struct LoopRec {
  int32_t set, end, step, pos;
};

// Why a run ended before the row's end word.
enum class Stop { None, Unknown, Nonlinear, Internal };

struct Sym {
  int32_t *wh;
  TVQTYPE *t;
  int32_t codeBlk, var;
  Entry st[kDepth + 2];
  int32_t top = 0;
  int32_t idx[kIndex + 1];
  int32_t nidx = 0;
  LoopRec loops[kLoops];
  int32_t nloops = 0;
  int32_t texts[kTexts];
  int32_t ntexts = 0;
  int32_t pos = 0;
  Stop stop = Stop::None;

  int32_t word(int32_t p) const { return blk_i(wh, t, codeBlk)[p - 1]; }

  bool push(int32_t kind, double value = 0, double coef = 0) {
    if (top >= kDepth) {
      stop = Stop::Unknown;
      return false;
    }
    st[++top] = Entry{kind, value, coef, 0};
    return true;
  }

  void internal(const char *text) {
    std::string line = text;
    std::string buf = line + std::string(TVQ_LINE_CAP + 2 - line.size(), ' ');
    WRITELINE(t, &t->termOut, buf.data(), static_cast<int32_t>(line.size()));
    stop = Stop::Internal;
  }

  // The generic combination of two kinds.
  static int32_t generic(int32_t a, int32_t b) {
    const int32_t hi = std::max(a, b), lo = std::min(a, b);
    return hi == K_LINEAR && lo == K_OTHER ? K_MIXED : hi;
  }
  static bool involves(int32_t k) { return k == K_LINEAR || k == K_MIXED || k == K_NONLIN; }

  // Replaces the top n entries by one entry.
  void reduce(int32_t n, int32_t kind, double value = 0, double coef = 0) {
    top -= n - 1;
    st[top] = Entry{kind, value, coef, 0};
  }

  void push_var(int32_t v) {
    if (v == var) {
      push(K_LINEAR, 0, 1);
      return;
    }
    if (v >= 1 && v <= t->varCap && blk_i(wh, t, t->varBlk[VT_STATUS])[v - 1] >= 4) {
      push(K_CONST, blk_d(wh, t, t->varBlk[VT_VALUE])[v - 1]);
      return;
    }
    push(K_OTHER);
  }

  bool build(int32_t s) {
    int32_t status = 0;
    BUILDSET(wh, t, &s, &status);
    return status == 0;
  }
  int32_t members(int32_t s) const { return tavr::gen::tab_get(wh, t, tavr::comp::ihsm_nmems(t->comp), s); }

  void element(int32_t a, int32_t s);
  bool open_loop(int32_t s);
  bool next_member();
  void binary(int32_t c);
  void power(int32_t c);
  void function(int32_t c, int32_t n);
  void membership(int32_t c, int32_t s);
  void iff();
  void text_literal(int32_t n);
  int32_t run(int32_t first);
};

void Sym::element(int32_t a, int32_t s) {
  const int32_t d = tavr::comp::set_positions(wh, t, s), k = d < 1 ? 1 : d;
  if (top < k) {
    internal("CORRUPT SYMBOLIC STACK");
    return;
  }
  bool allConst = true;
  for (int32_t i = top - k + 1; i <= top; ++i) allConst = allConst && st[i].kind == K_CONST;
  if (!allConst || !build(s)) {
    reduce(k, K_UNDEF);
    return;
  }
  double vals[kDepth + 2];
  int32_t tags[kDepth + 2];
  for (int32_t i = 1; i <= top; ++i) vals[i - 1] = st[i].value, tags[i - 1] = TAG_NUMBER;
  int32_t mode = 0, last = top;
  const int32_t p = TUPLEPOS(wh, t, &a, &s, &mode, vals, tags, &last);
  top -= k;
  if (p < 1) {
    push(K_UNDEF);
    return;
  }
  push_var(p);
}

bool Sym::open_loop(int32_t s) {
  if (!build(s) || nloops >= kLoops) return false;
  const int32_t d = tavr::comp::set_positions(wh, t, s), n = members(s);
  const int32_t slots = d < 1 ? 1 : d;
  if (nidx + slots > kIndex) return false;
  LoopRec &l = loops[nloops++];
  l.set = s;
  if (d >= 1) l.step = d, l.end = d * n, l.pos = 1 - d;
  else l.step = -1, l.end = n, l.pos = 0;
  for (int32_t i = 0; i < slots; ++i) idx[nidx++] = 0;
  return true;
}

bool Sym::next_member() {
  LoopRec &l = loops[nloops - 1];
  l.pos += std::abs(l.step);
  if (l.pos > l.end) return false;
  if (l.step < 0) {
    idx[nidx - 1] = l.pos;
  } else {
    const int32_t d = l.step, ordinal = (l.pos - 1) / d + 1;
    int32_t sub[kIndex];
    tavr::gen::member_tuple(wh, t, l.set, ordinal, sub);
    for (int32_t i = 0; i < d; ++i) idx[nidx - d + i] = sub[i];
  }
  return true;
}

void Sym::power(int32_t c) {
  Entry &a = st[top - 1];
  const Entry &b = st[top];
  if (a.kind == K_CONST && b.kind == K_CONST) {
    double r = 0;
    const int32_t rc = tavr::evalfn::power(a.value, b.value, t->lnInf, c == 332, &r);
    if (rc == tavr::evalfn::FN_OK && std::isfinite(r)) reduce(2, K_CONST, r);
    else reduce(2, K_UNDEF);
    return;
  }
  if ((a.kind == K_LINEAR || a.kind == K_MIXED) && b.kind == K_CONST && b.value == 1) {
    top -= 1;  // a stays as it is
    return;
  }
  if (a.kind == K_LINEAR || a.kind == K_MIXED || involves(b.kind) || a.kind == K_NONLIN) {
    reduce(2, K_NONLIN);
    return;
  }
  reduce(2, generic(a.kind, b.kind));
}

void Sym::binary(int32_t c) {
  if (top < 2) {
    internal("CORRUPT SYMBOLIC STACK");
    return;
  }
  Entry a = st[top - 1], b = st[top];
  switch (c) {
    case 32:  // a - b is a + (-b)
      b.value = -b.value;
      if (b.kind == K_LINEAR) b.coef = -b.coef;
      [[fallthrough]];
    case 31: {
      if (a.kind == K_CONST && b.kind == K_CONST) return reduce(2, K_CONST, a.value + b.value);
      const bool lin = (a.kind == K_CONST || a.kind == K_LINEAR) && (b.kind == K_CONST || b.kind == K_LINEAR);
      if (lin) {
        const double coef = (a.kind == K_LINEAR ? a.coef : 0) + (b.kind == K_LINEAR ? b.coef : 0);
        return reduce(2, coef == 0 ? K_CONST : K_LINEAR, a.value + b.value, coef);
      }
      return reduce(2, generic(a.kind, b.kind));
    }
    case 33: {
      if (a.kind == K_CONST && b.kind == K_CONST) return reduce(2, K_CONST, a.value * b.value);
      if ((a.kind == K_CONST && b.kind == K_LINEAR) || (a.kind == K_LINEAR && b.kind == K_CONST)) {
        const Entry &k = a.kind == K_CONST ? a : b, &l = a.kind == K_CONST ? b : a;
        const double coef = l.coef * k.value, value = l.value * k.value;
        return reduce(2, coef != 0 ? K_LINEAR : K_CONST, value, coef);
      }
      if (involves(a.kind) && involves(b.kind)) return reduce(2, K_NONLIN);
      return reduce(2, generic(a.kind, b.kind));
    }
    case 34: {
      if (b.kind == K_CONST) {
        const double d = b.value;
        if (a.kind == K_CONST) return std::fabs(d) >= 1e-30 ? reduce(2, K_CONST, a.value / d) : reduce(2, K_UNDEF);
        if (a.kind == K_LINEAR) {
          // a zero divisor is undefined whatever the constant term
          if (d == 0 || (std::fabs(d) < 1 && std::fabs(a.value) > std::fabs(d) * t->inf)) return reduce(2, K_UNDEF);
          return reduce(2, K_LINEAR, a.value / d, a.coef / d);
        }
        return reduce(2, generic(a.kind, b.kind));
      }
      if (b.kind == K_LINEAR || b.kind == K_MIXED) return reduce(2, K_NONLIN);
      return reduce(2, generic(a.kind, b.kind));
    }
    case 35:
      return power(c);
    default: {  // 36..45: relations, #AND#, #OR#, larger and smaller
      if (a.kind == K_CONST && b.kind == K_CONST) {
        const double x = a.value, y = b.value;
        double r = 0;
        switch (c) {
          case 36: r = x == y; break;
          case 37: r = x != y; break;
          case 38: r = x <= y; break;
          case 39: r = x >= y; break;
          case 40: r = x < y; break;
          case 41: r = x > y; break;
          case 42: r = x != 0 && y != 0; break;
          case 43: r = x != 0 || y != 0; break;
          case 44: r = x > y ? x : y; break;
          case 45: r = x < y ? x : y; break;
        }
        return reduce(2, K_CONST, r);
      }
      if (involves(a.kind) || involves(b.kind))
        return reduce(2, (a.kind == K_UNDEF || b.kind == K_UNDEF) ? K_UNDEF : K_NONLIN);
      return reduce(2, generic(a.kind, b.kind));
    }
  }
}

// A function of n arguments (the top n entries).
void Sym::function(int32_t c, int32_t n) {
  if (top < n) {
    internal("CORRUPT SYMBOLIC STACK");
    return;
  }
  const int32_t lo = top - n + 1;
  bool allConst = true;
  for (int32_t i = lo; i <= top; ++i) allConst = allConst && st[i].kind == K_CONST;
  if (allConst) {
    double args[kDepth], r = 0;
    for (int32_t i = 0; i < 6; ++i) args[i] = 0;
    for (int32_t i = 0; i < n; ++i) args[i] = st[lo + i].value;
    int32_t rc = tavr::evalfn::FN_OK;
    if (c == 75 || c == 76) {
      r = n > 0 ? args[0] : 0;
      for (int32_t i = 1; i < n; ++i) r = c == 75 ? std::max(r, args[i]) : std::min(r, args[i]);
    } else if (c == 78) {
      int32_t cnt = n;
      r = USERFN(t, &cnt, args);
    } else if (c == 119) {
      // @MULTINV: p, k probabilities, k values
      const double p = args[0];
      const int32_t k = (n - 1) / 2;
      if (p < 0 || p > 1) {
        rc = tavr::evalfn::FN_DOMAIN;
      } else if (k < 1) {
        r = n > 1 ? args[1] : 0;
      } else {
        double sum = 0;
        r = args[1 + k];
        if (p > 0)
          for (int32_t i = 1; i <= k; ++i) {
            if (args[i] < 0 || args[i] > 1) {
              rc = tavr::evalfn::FN_DOMAIN;
              break;
            }
            sum += args[i];
            r = args[k + i];
            if (sum >= p) break;
          }
      }
    } else if (c == 56 && args[0] >= t->lnInf) {
      rc = tavr::evalfn::FN_DOMAIN;  // the exponential would overflow
    } else {
      tavr::evalfn::Limits lim{t->inf, t->lnInf, t};
      rc = tavr::evalfn::compute(c, args, n, lim, &r, nullptr);
    }
    if (rc == tavr::evalfn::FN_SAMPLER) {
      stop = Stop::Unknown;
      return;
    }
    if (n == 0) {
      push(rc == tavr::evalfn::FN_OK && std::isfinite(r) ? K_CONST : K_UNDEF, r);
      return;
    }
    if (rc == tavr::evalfn::FN_OK && std::isfinite(r)) reduce(n, K_CONST, r);
    else reduce(n, K_UNDEF);
    return;
  }
  if (n == 1) {
    const int32_t k = st[top].kind;
    reduce(1, involves(k) ? K_NONLIN : k);
    return;
  }
  const bool variadic = c == 75 || c == 76 || c == 78 || c == 119;
  if (n == 2 && !variadic) {
    const int32_t a = st[top - 1].kind, b = st[top].kind;
    if (b == K_LINEAR || b == K_MIXED || a == K_LINEAR) {
      reduce(2, (a == K_UNDEF || b == K_UNDEF) ? K_UNDEF : K_NONLIN);
      return;
    }
    reduce(2, generic(a, b));
    return;
  }
  int32_t hi = 0, low = 0, inv = 0, cnt = n, depth = top;
  int32_t kinds[kDepth + 2];
  for (int32_t i = 1; i <= top; ++i) kinds[i] = st[i].kind;
  if (KINDSCAN(&cnt, &depth, kinds, &hi, &low, &inv) < 0) {
    internal("CORRUPT SYMBOLIC STACK");
    return;
  }
  reduce(n, inv != 0 ? K_NONLIN : hi);
}

void Sym::membership(int32_t c, int32_t s) {
  if (s == 0) {  // the position of a member name among all primitive sets
    if (top < 1) return internal("CORRUPT SYMBOLIC STACK");
    if (st[top].kind != K_TEXT) {
      const int32_t k = st[top].kind;
      return reduce(1, involves(k) ? K_NONLIN : (k == K_CONST ? K_CONST : k), 0);
    }
    char name[GEN_NAMEW + 2];
    std::memset(name, ' ', sizeof name);
    int32_t len = std::min<int32_t>(static_cast<int32_t>(st[top].value), GEN_NAMEW);
    const char *src = blk_c(wh, t, st[top].text);
    for (int32_t i = 0; i < len; ++i) name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(src[i])));
    int32_t set = 0, position = 0;
    FINDMEMBER(wh, t, name, &set, &position);
    return reduce(1, K_CONST, position);
  }
  const int32_t d = tavr::comp::set_positions(wh, t, s), k = d < 1 ? 1 : d;
  if (top < k) return internal("CORRUPT SYMBOLIC STACK");
  if (!build(s)) {
    stop = Stop::Unknown;
    return;
  }
  // Member names become ordinals in the primitive set of their position.
  for (int32_t i = 0; i < k; ++i) {
    Entry &e = st[top - k + 1 + i];
    if (e.kind != K_TEXT) continue;
    char name[GEN_NAMEW + 2];
    std::memset(name, ' ', sizeof name);
    int32_t len = std::min<int32_t>(static_cast<int32_t>(e.value), GEN_NAMEW);
    const char *src = blk_c(wh, t, e.text);
    for (int32_t j = 0; j < len; ++j) name[j] = static_cast<char>(std::toupper(static_cast<unsigned char>(src[j])));
    int32_t prim = d < 1 ? s : tavr::comp::set_index_set(wh, t, s, i + 1), position = 0;
    FINDMEMBER(wh, t, name, &prim, &position);
    e = Entry{K_CONST, static_cast<double>(position), 0, 0};
  }
  bool allConst = true, inv = false;
  int32_t kind = K_CONST;
  for (int32_t i = top - k + 1; i <= top; ++i) {
    allConst = allConst && st[i].kind == K_CONST;
    inv = inv || involves(st[i].kind);
    kind = i == top - k + 1 ? st[i].kind : generic(kind, st[i].kind);
  }
  if (!allConst) return reduce(k, inv ? K_NONLIN : kind);
  int32_t ordinal = 0;
  if (d < 1) {
    const double v = st[top].value;
    const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    ordinal = r >= 1 && r <= members(s) ? static_cast<int32_t>(r) : 0;
  } else {
    double vals[kDepth + 2];
    int32_t tags[kDepth + 2];
    for (int32_t i = 1; i <= top; ++i) vals[i - 1] = st[i].value, tags[i - 1] = TAG_NUMBER;
    int32_t zero = 0, mode = 0, last = top;
    const int32_t q = TUPLEPOS(wh, t, &zero, &s, &mode, vals, tags, &last);
    ordinal = q >= 1 ? (d + q - 1) / d : 0;
  }
  reduce(k, K_CONST, c == 79 ? (ordinal >= 1 ? 1.0 : 0.0) : ordinal);
}

void Sym::iff() {
  if (top < 3) return internal("CORRUPT SYMBOLIC STACK");
  const Entry cnd = st[top - 2], a = st[top - 1], b = st[top];
  if (cnd.kind == K_CONST) {
    top -= 2;
    st[top] = cnd.value != 0 ? a : b;
    return;
  }
  if (involves(cnd.kind)) return reduce(3, K_NONLIN);
  if (cnd.kind == K_UNDEF) return reduce(3, K_UNDEF);
  // An unknown condition mixes the branch with other variables: a linear
  // branch becomes mixed, as in the generic combination.
  const int32_t k = generic(std::min(a.kind, b.kind), K_OTHER);
  reduce(3, k < K_OTHER ? K_OTHER : k);
}

void Sym::text_literal(int32_t n) {
  if (ntexts >= kTexts) {
    stop = Stop::Unknown;
    return;
  }
  int32_t type = 1, size = n + 1, id = 0, status = 0;
  SETBLK(&type, &size, wh, t, &id, &status);
  if (status != 0) {
    if (id > 0) RLSBLK(t, &id);
    stop = Stop::Unknown;
    return;
  }
  texts[ntexts++] = id;
  char *dst = blk_c(wh, t, id);
  std::memcpy(dst, reinterpret_cast<const char *>(blk_i(wh, t, codeBlk) + pos), static_cast<size_t>(n));
  dst[n] = '\0';
  if (push(K_TEXT, n)) st[top].text = id;
}

// Runs the row from `first`; returns the SYMEXEC result.
int32_t Sym::run(int32_t first) {
  pos = first - 1;
  for (;;) {
    ++pos;
    const int32_t c = word(pos);
    if (c <= 0) {
      if (c == 0) break;
      if (c == -15) ++pos;
      else if (c == -16) t->gen.curLine = word(++pos);
      continue;
    }
    if (top >= kDepth) return SYM_UNKNOWN;
    const int32_t p = pos;
    switch (c) {
      case 1: {
        double v = 0;
        GETINLINENUM(t, blk_i(wh, t, codeBlk) + pos, &v);
        pos += t->wordsPerDbl;
        push(K_CONST, v);
        break;
      }
      case 2: push_var(word(++pos)); break;
      case 3: {
        const int32_t a = word(pos + 1), s = word(pos + 2);
        pos += 2;
        element(a, s);
        break;
      }
      case 4: {
        const int32_t k = word(++pos);
        push(K_CONST, k >= 1 && k <= nidx ? idx[k - 1] : 0);
        break;
      }
      case 5: {
        const int32_t n = word(++pos);
        if (top + n > kDepth) return SYM_UNKNOWN;
        for (int32_t i = 0; i < n; ++i) push(K_CONST, 0);
        break;
      }
      case 6:
        if (!open_loop(word(++pos))) return SYM_UNKNOWN;
        break;
      case 7: {
        const int32_t d = word(++pos);
        if (nloops < 1 || !next_member()) pos = p + d;
        break;
      }
      case 8: pos = p + word(p + 1); break;
      case 9: {
        const int32_t d = word(++pos);
        if (top < 1) {
          internal("CORRUPT SYMBOLIC STACK");
          break;
        }
        const Entry e = st[top--];
        if (e.kind == K_CONST) {
          if (e.value == 0) pos = p + d;
        } else if (involves(e.kind)) {
          return SYM_NONLINEAR;
        } else {
          return SYM_UNKNOWN;
        }
        break;
      }
      case 10:
        if (nloops > 0) {
          const LoopRec &l = loops[--nloops];
          nidx -= l.step < 0 ? 1 : l.step;
          if (nidx < 0) nidx = 0;
        }
        break;
      case 11: push(K_CONST, t->inf); break;
      case 13: {
        const int32_t n = word(++pos);
        text_literal(n);
        pos += (n + 3) / 4;
        break;
      }
      case 161: {
        const int32_t s = word(++pos);
        if (!build(s)) return SYM_UNKNOWN;
        push(K_CONST, members(s));
        break;
      }
      case 162:
        if (top >= 1) {
          const Entry e = st[top];
          if (push(e.kind)) st[top] = e;
        }
        break;
      case 250: case 251: case 252: break;
      case 21:
        if (top >= 1 && (st[top].kind == K_CONST || st[top].kind == K_LINEAR)) {
          st[top].value = -st[top].value;
          st[top].coef = -st[top].coef;
        }
        break;
      case 22:  // #NOT#: a logical result, nonlinear in any variable it reads
        if (top >= 1) {
          Entry &e = st[top];
          if (e.kind == K_CONST) e.value = e.value == 0 ? 1.0 : 0.0;
          else if (involves(e.kind)) e = Entry{K_NONLIN, 0, 0, 0};
        }
        break;
      case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41:
      case 42: case 43: case 44: case 45:
        binary(c);
        break;
      case 82: case 332:
        if (top < 2) internal("CORRUPT SYMBOLIC STACK");
        else power(c);
        break;
      case 83:  // @SQR: the top entry duplicated and multiplied
        if (top >= 1) {
          const Entry e = st[top];
          if (push(e.kind)) st[top] = e;
          binary(33);
        }
        break;
      case 75: case 76: case 78: case 119: function(c, word(++pos)); break;
      case 79: case 95: membership(c, word(++pos)); break;
      case 80: iff(); break;
      default: {
        const int32_t n = tavr::evalfn::arity(c);
        if (n < 0) {
          internal("INVALID INSTRUCTION CODE");
          break;
        }
        function(c, n);
        break;
      }
    }
    if (stop != Stop::None) return stop == Stop::Nonlinear ? SYM_NONLINEAR : SYM_UNKNOWN;
  }
  if (top != 1) return SYM_UNKNOWN;
  const Entry &e = st[1];
  switch (e.kind) {
    case K_LINEAR: return std::fabs(e.coef) >= 1e-30 ? SYM_LINEAR : SYM_ABSENT;
    case K_MIXED: return SYM_MIXED;
    case K_NONLIN: return SYM_NONLINEAR;
    case K_UNDEF:
      t->msg.iarg[1] = pos + 2;
      t->msg.iarg[2] = pos + 2;
      return SYM_UNDEFINED;
    default: return SYM_ABSENT;
  }
}

}  // namespace

int32_t KINDSCAN(int32_t *n, int32_t *depth, const int32_t *kinds, int32_t *highest, int32_t *lowest,
                 int32_t *involvesOut) {
  int32_t hi = 0, lo = 100;
  bool other = false;
  for (int32_t i = *depth - *n + 1; i <= *depth; ++i) {
    hi = std::max(hi, kinds[i]);
    lo = std::min(lo, kinds[i]);
    other = other || kinds[i] == K_OTHER;
  }
  *highest = hi;
  *lowest = lo;
  *involvesOut = (hi == K_LINEAR || hi == K_MIXED || hi == K_NONLIN) ? -1 : 0;
  if (hi > K_UNDEF || (*n > 0 && lo < 0)) return -1;
  return hi == K_LINEAR && other ? K_MIXED : hi;
}

void SYMEXEC(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *var, int32_t *codeBlk, int32_t *result) {
  Sym s;
  s.wh = wh, s.t = t, s.codeBlk = *codeBlk, s.var = *var;
  const int32_t r = *row;
  const int32_t start = tavr::gm::row_tab(wh, t, GR_CODE)[r - 1];
  const int32_t *fr = tavr::gm::row_tab(wh, t, GR_FRAME);
  int32_t from = fr[r - 1], count = fr[r] - fr[r - 1];
  if (tavr::gm::row_tab(wh, t, GR_LABEL)[r - 1] != 0) {
    from += count / 2;
    count /= 2;
  }
  if (count > kIndex) {
    *result = SYM_UNKNOWN;
    return;
  }
  const int32_t *frames = count > 0 ? tavr::gm::frames(wh, t) : nullptr;
  for (int32_t k = 0; k < count; ++k) s.idx[k] = frames[from - 1 + k];
  s.nidx = count;
  *result = s.run(start);
  for (int32_t i = 0; i < s.ntexts; ++i) RLSBLK(t, &s.texts[i]);
}
