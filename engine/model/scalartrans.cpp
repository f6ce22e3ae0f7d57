/*
 * scalartrans.cpp - the row translator: the compiled expression of one
 * generated row, with the row's frame of index values, becomes the row's
 * postfix list of scalar instructions. Set loops are unrolled, fixed
 * variables become constants, @IN, @INDEX and @SIZE become numbers, and the
 * evaluation regions the compiler marks are computed and enter the list as
 * constants. One machine serves both variants: ROWTOSCALAR appends to the
 * scalar model's own arrays, ROWTOSCALAR_P (reentrant, run by the parallel
 * scalarizer) writes into buffers of its own.
 */
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core.h"
#include "model/eval.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "model/symtab.h"
#include "usrfn.h"
#include "tvqtype.h"

using tavr::gen::tab_get;

namespace {

constexpr int32_t kStack = 512, kLoops = 20, kFrame = 60, kTexts = 256, kMaxArgs = 128;

// Scalar opcode of a compiled operator or function code at fold depth 0 (0:
// none). Distribution codes 171..242 come from kDistOp.
int32_t opcode_of(int32_t c) {
  switch (c) {
    case 21: return 1017;
    case 22: return 1014;
    case 51: return 1018;
    case 52: return 1023;
    case 53: return 1024;
    case 54: return 1025;
    case 55: return 1021;
    case 56: return 1030;
    case 57: return 1040;
    case 58: return 1041;
    case 59: return 1035;
    case 60: return 1036;
    case 61: return 1167;
    case 62: return 1042;
    case 63: return 1043;
    case 64: return 1044;
    case 65: return 1045;
    case 66: return 1050;
    case 67: return 1046;
    case 68: return 1047;
    case 69: return 1051;
    case 70: return 1037;
    case 71: return 1038;
    case 72: return 1039;
    case 73: return 1052;
    case 74: return 1048;
    case 77: return 1053;
    case 80: return 1034;
    case 81: return 1019;
    case 82: return 1005;
    case 83: return 1077;
    case 84: return 1031;
    case 107: return 1088;
    case 108: return 1020;
    case 109: return 1022;
    case 110: return 1026;
    case 111: return 1027;
    case 112: return 1028;
    case 113: return 1029;
    case 114: return 1064;
    case 115: return 1065;
    case 116: return 1066;
    case 117: return 1067;
    case 118: return 1068;
    case 126: return 1084;
    case 296: return 1089;
    case 297: return 1163;
    case 298: return 1164;
    case 299: return 1165;
    case 330: return 1178;
    case 331: return 1179;
    case 332: return 1182;
    default: break;
  }
  if (c >= 31 && c <= 43) return 1001 + (c - 31);
  if (c >= 120 && c <= 125) return 1078 + (c - 120);
  static const int32_t kDistOp[72] = {
      1139, 1141, 1142, 1143, 1144, 1145, 1147, 1149, 1151, 1152, 1154, 1155, 1157, 1158, 1159, 1160, 1140, 1146,
      1148, 1150, 1153, 1156,  // densities 171..192
      1101, 1104, 1105, 1136, 1107, 1109, 1113, 1116, 1120, 1122, 1134, 1127, 1129, 1135, 1137, 1133, 1102, 1111,
      1114, 1118, 1124, 1128,  // inverses 193..214
      1100, 1103, 1047, 1106, 1051, 1108, 1112, 1115, 1119, 1121, 1125, 1126, 1046, 1130, 1131, 1132, 1049, 1110,
      1052, 1117, 1123, 1044,                // cumulatives 215..236
      1170, 1169, 1168, 1172, 1173, 1171};  // beta-binomial, symmetric stable 237..242
  if (c >= 171 && c <= 242) return kDistOp[c - 171];
  return 0;
}

// Codes a row may not contain.
bool forbidden(int32_t c, bool serial) {
  if (c == -61 || c == -60 || (c >= -57 && c <= -18)) return true;
  if (c == 12 || c == 14 || (c >= 16 && c <= 20) || (c >= 23 && c <= 30) || (c >= 46 && c <= 50)) return true;
  if ((c >= 85 && c <= 94) || (c >= 96 && c <= 106) || (c >= 127 && c <= 160) || (c >= 163 && c <= 170))
    return true;
  if ((c >= 243 && c <= 249) || (c >= 253 && c <= 279) || (c >= 289 && c <= 295) || (c >= 300 && c <= 329))
    return true;
  if (serial && ((c >= 240 && c <= 242) || (c >= 280 && c <= 288))) return true;
  return false;
}

struct Level {
  int32_t set, step, cur, last, pending, slots;
};

struct Translator {
  int32_t *wh;
  TVQTYPE *t;
  bool serial;
  // outputs
  int32_t stage = -1, prop = 0, rnd = 0, status = 0;
  // row buffers (thread-safe variant)
  intptr_t ibuf = 0, cbuf = 0;
  int32_t icount = 0, icap = 0, ccount = 0, ccap = 0;
  // working state
  double val[kStack + 1];
  int32_t kind[kStack + 1];
  intptr_t txt[kStack + 1];
  int32_t top = 0, depth = 0;
  Level lv[kLoops];
  int32_t nlv = 0;
  int32_t frame[kFrame + 1];
  int32_t nframe = 0;
  intptr_t texts[kTexts];
  int32_t ntexts = 0;
  int32_t p = 0;  // position of the current code

  int32_t code(int32_t q) const { return blk_i(wh, t, t->comp.ilist)[q - 1]; }

  bool fail(int32_t st) {
    status = st;
    return false;
  }

  void emit(int32_t w) {
    if (serial) EMITSCALAR(t, &w);
    else EMITROWWORD(&ibuf, &w, &icount);
  }

  bool emit_const(double v) {
    emit(SO_PUSHNUM);
    int32_t st = 0;
    if (serial) ADDSCALARCONST(wh, t, &v, &st);
    else ADDROWCONST(t, &v, &ibuf, &icount, &cbuf, &ccount, &ccap, &st);
    if (st != 0) return fail(st == 1 ? 1 : 6);
    return true;
  }

  bool push(double v) {
    if (top >= kStack) return fail(2);
    ++top;
    val[top] = v, kind[top] = TAG_NUMBER, txt[top] = 0;
    return true;
  }

  // A number that is pushed when folding and emitted as a constant otherwise.
  bool value(double v) { return depth > 0 ? push(v) : emit_const(v); }

  // Room for the words of one step.
  bool reserve() {
    if (serial) {
      int32_t n = 8, st = 0;
      RESERVESCALAR(wh, t, &n, &st);
      if (st != 0) return fail(st == 1 ? 1 : 6);
      return true;
    }
    if (icount < icap - 8) return true;
    int64_t cap = icap >= 240000000 ? static_cast<int64_t>(static_cast<float>((icount + 8) * 1.1f))
                                    : 2LL * icap + 16;
    if (cap < 64) cap = 64;
    int32_t type = 2, count = static_cast<int32_t>(cap), st = 0;
    CREALLOC(&type, &count, &ibuf, &st);
    if (st != 0) return fail(6);
    icap = count;
    if (t->traceLevel >= 1) {
      char line[96];
      std::snprintf(line, sizeof line, " SUCCESSFUL SCALAR INS ALLOCATION OF: %lld", static_cast<long long>(cap));
#pragma omp critical(scal_trace)
      core_say(t, t->curOut, line);
    }
    return true;
  }

  // A refused fold: status 5 with the position of the refusing code.
  bool refuse() {
#pragma omp critical(scal_stop)
    {
      t->scal.errPos = p;
      t->scal.errPos2 = p;
    }
    return fail(5);
  }

  bool numbers_only(int32_t n) {
    for (int32_t i = top - n + 1; i <= top; ++i)
      if (kind[i] == TAG_TEXT) return fail(15);
    return true;
  }

  void replace(int32_t n, double v) {
    top -= n - 1;
    val[top] = v, kind[top] = TAG_NUMBER, txt[top] = 0;
  }

  void release_text(intptr_t id) {
    if (ntexts > 0 && texts[ntexts - 1] == id) {
      CFREE(&texts[ntexts - 1]);
      --ntexts;
    }
  }

  bool variable(int32_t j);
  bool subscripted(int32_t b, int32_t r);
  bool open_loop(int32_t s);
  bool next_member(int32_t d);
  bool close_loop();
  bool max_step(int32_t c);
  bool combine(int32_t n, bool isMax);
  bool membership(int32_t c, int32_t s);
  bool text_literal(int32_t n);
  bool concat();
  bool operation(int32_t c, int32_t nargs, int32_t operand, bool hasOperand);
  bool step();
  void run(int32_t start, const int32_t *fr, int32_t nfr);
};

bool Translator::variable(int32_t j) {
  int32_t state = blk_i(wh, t, t->varBlk[VT_STATUS])[j - 1];
  bool fixed = state >= 4;
  double fixedValue = fixed ? blk_d(wh, t, t->varBlk[VT_VALUE])[j - 1] : 0.0;
  if (depth > 0) return push(fixedValue);
  if (fixed) return emit_const(fixedValue);
  const TvqGenModel &g = t->gm;
  int32_t c = tavr::gm::var_inverse(wh, t)[j - 1];
  int32_t off = g.nfix, n = g.nExplicit, r = g.nRandom;
  bool stochastic = t->stochFlag >= 0;
  if (!stochastic || c <= n + off - r) {
    emit(SO_PUSHVAR);
    emit(c - off - 1);
  } else {
    emit(SO_PUSHRNDV);
    emit(c + r - off - n - 1);
    rnd = 1;
  }
  if (stochastic && t->varBlk[VT_STAGE] > 0) {
    int32_t s = blk_i(wh, t, t->varBlk[VT_STAGE])[j - 1];
    if (s < TVQ_MAXINT) {
      if (s < 0) s = -s - 1;
      if (s > stage) stage = s;
    }
  }
  return true;
}

bool Translator::subscripted(int32_t b, int32_t r) {
  int32_t d = tavr::comp::set_positions(wh, t, r), k = d < 1 ? 1 : d;
  if (top < k) return fail(2);
  int32_t mode = 0, last = top, attr = b, set = r;
  int32_t j = TUPLEPOS(wh, t, &attr, &set, &mode, val + 1, kind + 1, &last);
  for (int32_t i = top - k + 1; i <= top; ++i)
    if (kind[i] == TAG_TEXT) release_text(txt[i]);
  top -= k;
  if (j >= 1) return variable(j);
  return value(0.0);
}

bool Translator::open_loop(int32_t s) {
  if (nlv >= kLoops) return fail(3);
  int32_t d = tavr::comp::set_positions(wh, t, s);
  int32_t n = tab_get(wh, t, tavr::comp::ihsm_nmems(t->comp), s);
  Level &l = lv[nlv];
  l.set = s, l.pending = 0, l.slots = d < 1 ? 1 : d;
  // Positions count member ordinals: a derived set advances by its dimension.
  if (d < 1) l.step = -1, l.cur = 0, l.last = n;
  else l.step = d, l.cur = 1 - d, l.last = 1 + d * (n - 1);
  if (n < 1) l.last -= 1;
  if (nframe + l.slots > kFrame) return fail(4);
  for (int32_t i = 0; i < l.slots; ++i) frame[nframe++] = EVAL_NOMEMBER;
  ++nlv;
  return true;
}

// Advances the innermost loop; false when it is exhausted.
bool Translator::next_member(int32_t) {
  Level &l = lv[nlv - 1];
  l.cur += l.step < 0 ? 1 : l.step;
  if (l.cur > l.last) return false;
  if (l.step < 0) {
    frame[nframe - 1] = l.cur;
  } else {
    int32_t d = l.step, e = (l.cur - 1) / d + 1, sub[48];
    tavr::gen::member_tuple(wh, t, l.set, e, sub);
    for (int32_t i = 0; i < d; ++i) frame[nframe - d + i] = sub[i];
  }
  return true;
}

bool Translator::combine(int32_t n, bool isMax) {
  if (depth > 0) {
    if (top < n) return fail(2);
    if (!numbers_only(n)) return false;
    double r = val[top - n + 1];
    for (int32_t i = top - n + 2; i <= top; ++i) r = isMax ? (val[i] > r ? val[i] : r) : (val[i] < r ? val[i] : r);
    replace(n, r);
    return true;
  }
  emit(isMax ? SO_MAX : SO_MIN);
  emit(n);
  return true;
}

bool Translator::max_step(int32_t c) {
  if (nlv < 1) return true;
  Level &l = lv[nlv - 1];
  l.pending += c == 44 ? 1 : -1;
  if (l.pending >= kMaxArgs || l.pending <= -kMaxArgs) {
    if (!combine(kMaxArgs, l.pending > 0)) return false;
    l.pending = c == 44 ? 1 : -1;
  }
  return true;
}

bool Translator::close_loop() {
  if (nlv < 1) return true;
  Level &l = lv[nlv - 1];
  int32_t c = l.pending;
  if (c >= 2 || c <= -2) {
    if (!combine(c > 0 ? c : -c, c > 0)) return false;
  } else if (c == 0 && p >= 5) {
    int32_t c3 = code(p - 3), c2 = code(p - 2), c4 = code(p - 4);
    if ((c3 == 44 || c3 == 45) && c2 == 8 && c4 != -15) return fail(12);
  }
  nframe -= l.slots;
  if (nframe < 0) nframe = 0;
  --nlv;
  return true;
}

bool Translator::membership(int32_t c, int32_t s) {
  double result = 0;
  if (s == 0) {
    if (top < 1) return fail(2);
    if (kind[top] == TAG_TEXT) {
      const char *src = reinterpret_cast<const char *>(txt[top]);
      int32_t len = static_cast<int32_t>(val[top]);
      if (!serial) {
        char name[GEN_NAMEW + 2];
        std::memset(name, ' ', sizeof name);
        for (int32_t i = 0; i < len && i < GEN_NAMEW; ++i) name[i] = static_cast<char>(std::toupper(src[i]));
        int32_t set = 0, position = 0;
        FINDMEMBER(wh, t, name, &set, &position);
        result = position;
      }
      release_text(txt[top]);
    }
    --top;
    return value(result);
  }
  int32_t d = tavr::comp::set_positions(wh, t, s), k = d < 1 ? 1 : d;
  if (top < k) return fail(2);
  for (int32_t i = 0; i < k; ++i) {
    int32_t e = top - k + 1 + i;
    if (kind[e] != TAG_TEXT) continue;
    char name[GEN_NAMEW + 2];
    std::memset(name, ' ', sizeof name);
    const char *src = reinterpret_cast<const char *>(txt[e]);
    int32_t len = static_cast<int32_t>(val[e]);
    for (int32_t j = 0; j < len && j < GEN_NAMEW; ++j) name[j] = static_cast<char>(std::toupper(src[j]));
    int32_t prim = d < 1 ? s : tavr::comp::set_index_set(wh, t, s, i + 1), position = 0;
    release_text(txt[e]);
    FINDMEMBER(wh, t, name, &prim, &position);
    val[e] = position, kind[e] = TAG_NUMBER, txt[e] = 0;
  }
  int32_t ordinal = 0;
  if (d < 1) {
    double v = val[top];
    double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    int32_t n = tab_get(wh, t, tavr::comp::ihsm_nmems(t->comp), s);
    ordinal = r >= 1 && r <= n ? static_cast<int32_t>(r) : 0;
  } else {
    int32_t zero = 0, mode = 0, last = top, set = s;
    int32_t q = TUPLEPOS(wh, t, &zero, &set, &mode, val + 1, kind + 1, &last);
    ordinal = q >= 1 ? (q + d - 1) / d : 0;
  }
  top -= k;
  result = c == 79 ? (ordinal >= 1 ? 1.0 : 0.0) : ordinal;
  return value(result);
}

bool Translator::text_literal(int32_t n) {
  if (ntexts >= kTexts) return fail(6);
  intptr_t cell = 0;
  int32_t type = 1, count = n + 1, st = 0;
  CREALLOC(&type, &count, &cell, &st);
  if (st != 0) return fail(6);
  texts[ntexts++] = cell;
  char *dst = reinterpret_cast<char *>(cell);
  std::memcpy(dst, blk_i(wh, t, t->comp.ilist) + p + 1, static_cast<size_t>(n));  // words after n
  dst[n] = '\0';
  if (top >= kStack) return fail(2);
  ++top;
  val[top] = n, kind[top] = TAG_TEXT, txt[top] = cell;
  return true;
}

bool Translator::concat() {
  int32_t la = static_cast<int32_t>(val[top - 1]), lb = static_cast<int32_t>(val[top]);
  intptr_t a = txt[top - 1], b = txt[top];
  // The first text's block grows to hold both; the block stays in the list.
  int32_t idx = -1;
  for (int32_t i = 0; i < ntexts; ++i)
    if (texts[i] == a) idx = i;
  int32_t type = 1, count = la + lb + 1, st = 0;
  intptr_t cell = a;
  CREALLOC(&type, &count, &cell, &st);
  if (st != 0) return fail(6);
  if (idx >= 0) texts[idx] = cell;
  std::memcpy(reinterpret_cast<char *>(cell) + la, reinterpret_cast<const char *>(b), static_cast<size_t>(lb));
  reinterpret_cast<char *>(cell)[la + lb] = '\0';
  release_text(b);
  --top;
  val[top] = la + lb, kind[top] = TAG_TEXT, txt[top] = cell;
  return true;
}

// An operator or function of nargs arguments (an operand word n for the
// variadic ones), emitted at depth 0 and computed when folding.
bool Translator::operation(int32_t c, int32_t nargs, int32_t operand, bool hasOperand) {
  if (depth == 0) {
    int32_t op = c == 75 ? SO_MAX : c == 76 ? SO_MIN : c == 78 ? SO_USER : c == 119 ? SO_MULTINV : opcode_of(c);
    emit(op);
    if (hasOperand) emit(operand);
    if (c == 82) {
      emit(SO_MARKER);
      emit(SM_POW);
    }
    return true;
  }
  if (top < nargs) return fail(2);
  if (c == 31 && nargs == 2 && kind[top - 1] == TAG_TEXT && kind[top] == TAG_TEXT) return concat();
  if (c == 80) {  // @IF: the chosen entry, a text staying a text
    if (kind[top - 2] == TAG_TEXT) return fail(15);
    int32_t pick = val[top - 2] != 0 ? top - 1 : top;
    int32_t dst = top - 2;
    val[dst] = val[pick], kind[dst] = kind[pick], txt[dst] = txt[pick];
    top = dst;
    return true;
  }
  if (!numbers_only(nargs)) return false;
  const double *x = val + top - nargs + 1;
  double r = 0;
  if (c >= 31 && c <= 43) {
    double a = x[0], b = x[1];
    switch (c) {
      case 31: r = a + b; break;
      case 32: r = a - b; break;
      case 33: r = a * b; break;
      case 34:
        if (std::fabs(b) < 1 && std::fabs(a) > std::fabs(b) * t->inf) return refuse();
        r = a / b;
        break;
      case 35:
        if (tavr::evalfn::power(a, b, t->lnInf, false, &r) != tavr::evalfn::FN_OK) return refuse();
        break;
      case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43:
        r = tavr::evalfn::relational(c, a, b);
        break;
    }
  } else if (c == 21 || c == 22) {
    r = c == 21 ? -x[0] : (x[0] == 0 ? 1.0 : 0.0);
  } else if (c == 75 || c == 76) {
    r = nargs > 0 ? x[0] : 0;
    for (int32_t i = 1; i < nargs; ++i) r = c == 75 ? (x[i] > r ? x[i] : r) : (x[i] < r ? x[i] : r);
  } else if (c == 78) {
    double args[kStack];
    for (int32_t i = 0; i < nargs; ++i) args[i] = x[i];
    int32_t cnt = nargs;
    r = USERFN(t, &cnt, args);
  } else if (c == 119) {
    int32_t k = (nargs - 1) / 2;
    double pr = x[0];
    r = nargs > 1 ? x[1 + k] : 0;
    if (pr > 0 && nargs >= 3) {
      double sum = 0;
      for (int32_t i = 1; i <= k; ++i) {
        if (x[i] < 0 || x[i] > 1) return refuse();
        sum += x[i];
        r = x[k + i];
        if (sum >= pr) break;
      }
    }
  } else if (c == 56 && x[0] >= t->lnInf) {
    return refuse();  // a folded exponential may not leave the range
  } else if (c == 56 && x[0] <= -t->lnInf) {
    r = 0;
  } else {
    tavr::evalfn::Limits lim{t->inf, t->lnInf, t};
    double args[6] = {0, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < nargs && i < 6; ++i) args[i] = x[i];
    int32_t rc = tavr::evalfn::compute(c, args, nargs, lim, &r, nullptr);
    if (rc == tavr::evalfn::FN_SAMPLER) return fail(6);
    if (rc != tavr::evalfn::FN_OK) return refuse();
  }
  replace(nargs, r);
  return true;
}

// One code at position p; false when the row ends (status set).
bool Translator::step() {
  int32_t c = code(p);
  while (c == SO_MARKER) c = code(++p);
  if (!reserve()) return false;
  if (c < -63 || c > 332) return fail(14);
  if (forbidden(c, serial)) return fail(14);
  switch (c) {
    case 0: status = 0; return false;
    case -63: case -59: case -5: ++depth; break;
    case -62: case -58: case -4: --depth; break;
    case -16: {
      int32_t w = code(++p);
      if (serial) {
        t->scal.stmtPos = w;
      } else {
#pragma omp critical(scal_stop)
        t->scal.stmtPos = w;
      }
      break;
    }
    case -15: {
      int32_t w = code(++p);
      if (depth == 0 && w == 44) {
        emit(SO_MARKER);
        emit(SM_MAXSTEP);
      }
      break;
    }
    case 1: {
      double v = 0;
      GETINLINENUM(t, blk_i(wh, t, t->comp.ilist) + p, &v);
      p += t->wordsPerDbl;
      if (!value(v)) return false;
      break;
    }
    case 2:
      if (!variable(code(++p))) return false;
      break;
    case 3: {
      int32_t b = code(p + 1), r = code(p + 2);
      p += 2;
      if (!subscripted(b, r)) return false;
      break;
    }
    case 4: {
      int32_t k = code(++p);
      if (!value(k >= 1 && k <= nframe ? frame[k - 1] : 0)) return false;
      break;
    }
    case 5: {
      int32_t n = code(++p);
      if (n != 1) {
#pragma omp critical(scal_trace)
        core_say(t, t->curOut, "MULTIPLE 0 PUSH");
      }
      if (!value(0.0)) return false;
      break;
    }
    case 6:
      if (!open_loop(code(++p))) return false;
      break;
    case 7: {
      int32_t q = ++p, d = code(q);
      if (nlv < 1 || !next_member(d)) p = q + d - 1;
      break;
    }
    case 8: {
      int32_t q = ++p;
      p = q + code(q) - 1;
      break;
    }
    case 9: {
      int32_t q = ++p, d = code(q);
      double v = 0;
      if (top >= 1) v = val[top--];
      if (v == 0) p = q + d - 1;
      break;
    }
    case 10:
      if (!close_loop()) return false;
      break;
    case 11:
      if (code(p + 1) == 21) ++p;
      break;
    case 13: {
      int32_t n = code(++p);
      if (!text_literal(n)) return false;
      p += (n + 3) / 4;
      break;
    }
    case 15: {
      int32_t s = code(++p);
#pragma omp critical(scal_stop)
      t->scal.failSet = s;
      return fail(13);
    }
    case 44: case 45:
      if (!max_step(c)) return false;
      break;
    case 161: {
      int32_t s = code(++p), st = 0;
#pragma omp critical(scal_buildset)
      BUILDSET(wh, t, &s, &st);
      if (st != 0) return fail(6);
      if (!value(tab_get(wh, t, tavr::comp::ihsm_nmems(t->comp), s))) return false;
      break;
    }
    case 162:
      if (top >= 1) {
        if (top >= kStack) return fail(2);
        ++top;
        val[top] = val[top - 1], kind[top] = kind[top - 1], txt[top] = txt[top - 1];
      }
      break;
    case 250: case 251: prop = 1; break;
    case 252: prop = 2; break;
    case 79: case 95:
      if (!membership(c, code(++p))) return false;
      break;
    case 75: case 76: case 78: case 119: {
      int32_t n = code(++p);
      if (!operation(c, n, n, true)) return false;
      break;
    }
    case 109:
      if (depth > 0) {
        if (!push(3.141592653589793)) return false;
      } else {
        emit(SO_PI);
      }
      break;
    case 280: case 281: case 282: case 283: case 284: case 285: case 286: case 287: case 288: {
      // Dates are computed whatever the depth and enter as a constant.
      int32_t n = tavr::evalfn::arity(c);
      if (top < n) return fail(2);
      for (int32_t i = top - n + 1; i <= top; ++i)
        if (kind[i] == TAG_TEXT) return fail(c == 280 ? 14 : 16);
      tavr::evalfn::Limits lim{t->inf, t->lnInf, t};
      double args[6] = {0, 0, 0, 0, 0, 0}, r = 0;
      for (int32_t i = 0; i < n; ++i) args[i] = val[top - n + 1 + i];
      if (tavr::evalfn::compute(c, args, n, lim, &r, nullptr) != tavr::evalfn::FN_OK) return refuse();
      top -= n;
      if (!value(r)) return false;
      break;
    }
    default: {
      if (c < 0) break;  // declarations and markers without effect in a row
      int32_t n = c == 80 ? 3 : (c >= 21 && c <= 43 ? (c <= 22 ? 1 : 2) : tavr::evalfn::arity(c));
      if (n < 0 || (opcode_of(c) == 0)) return fail(14);
      if (!operation(c, n, 0, false)) return false;
    }
  }
  return true;
}

void Translator::run(int32_t start, const int32_t *fr, int32_t nfr) {
  if (!serial) {
    int32_t type = 2, count = 64, st = 0;
    CREALLOC(&type, &count, &ibuf, &st);
    if (st != 0) {
      status = 6;
      return;
    }
    icap = count;
  }
  if (nfr > kFrame) {
    status = 4;
    return;
  }
  for (int32_t i = 0; i < nfr; ++i) frame[i] = fr[i];
  nframe = nfr > 0 ? nfr : 0;
  if (!reserve()) return;
  emit(SO_MARKER);
  emit(SM_ROWOPEN);
  status = 0;
  p = start;
  while (step()) ++p;
}

void finish(Translator &tr) {
  for (int32_t i = 0; i < tr.ntexts; ++i) CFREE(&tr.texts[i]);
  tr.ntexts = 0;
}

}  // namespace

void ROWTOSCALAR(int32_t *wh, TVQTYPE *t, int32_t *codeStart, const int32_t *frame, int32_t *nframe,
                 int32_t *stage, int32_t *prop, int32_t *rndflag, int32_t *status) {
  auto tr = new Translator;
  tr->wh = wh, tr->t = t, tr->serial = true;
  tr->run(*codeStart, frame, *nframe);
  finish(*tr);
  *stage = tr->stage, *prop = tr->prop, *rndflag = tr->rnd, *status = tr->status;
  delete tr;
}

void ROWTOSCALAR_P(int32_t *wh, TVQTYPE *t, int32_t *codeStart, const int32_t *frame, int32_t *nframe,
                   int32_t *stage, int32_t *prop, int32_t *rndflag, intptr_t *ibuf, int32_t *icount,
                   intptr_t *cbuf, int32_t *ccount, int32_t *status) {
  auto tr = new Translator;
  tr->wh = wh, tr->t = t, tr->serial = false;
  tr->run(*codeStart, frame, *nframe);
  finish(*tr);
  int32_t st = tr->status;
  // Trim the buffers to what the row holds.
  int32_t type = 2, n = tr->icount, rs = 0;
  if (tr->ibuf != 0 && n > 0) {
    CREALLOC(&type, &n, &tr->ibuf, &rs);
    if (rs != 0 && st == 0) st = 6;
  }
  if (tr->cbuf != 0 && tr->ccount > 0) {
    type = 6, n = tr->ccount;
    CREALLOC(&type, &n, &tr->cbuf, &rs);
    if (rs != 0 && st == 0) st = 6;
  }
  *stage = tr->stage, *prop = tr->prop, *rndflag = tr->rnd, *status = st;
  *ibuf = tr->ibuf, *icount = tr->icount, *cbuf = tr->cbuf, *ccount = tr->ccount;
  delete tr;
}
