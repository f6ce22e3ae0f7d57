/*
 * evalcond.cpp - the numeric evaluator EVALLIST: one compiled expression
 * computed on a value stack for one index tuple, for calc, procedure and data
 * statements, output operations and set membership conditions. Set loops run
 * over the members of a set; an error inside the expression is kept as a
 * deferred record on the value it spoils and surfaces only when the final
 * value depends on it. Also the deferred-record routines and RELOCSTACK.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "core.h"
#include "model/eval.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "service.h"
#include "solve/solve.h"
#include "usrfn.h"
#include "tvqtype.h"

using tavr::gen::tab_get;

namespace tavr::evalsol {

// Reduced cost of variable slot v in the held solution: its library
// column's value for an explicit variable, else the variable's own second
// value (0 for a variable fixed in advance).
double reduced_cost(int32_t *wh, TVQTYPE *t, int32_t v) {
  const TvqGenModel &g = t->gm;
  const TvqSolve &s = t->solve;
  if (g.varInvBlk > 0 && v >= 1 && v <= g.nv && s.djBlk > 0) {
    const int32_t k = tavr::gm::var_inverse(wh, t)[v - 1] - g.nfix - 1;
    if (k >= 0 && k < g.nExplicit && k < s.nCols) return blk_d(wh, t, s.djBlk)[k];
  }
  if (t->varBlk[VT_VALUE2] > 0 && v >= 1 && v <= t->varCap) return blk_d(wh, t, t->varBlk[VT_VALUE2])[v - 1];
  return 0;
}

// Dual price of generated row r in the held solution.
double row_dual(int32_t *wh, TVQTYPE *t, int32_t r) {
  if (t->genDblBlk[GR_VALUE2] <= 0 || r < 1 || r > t->genRows) return 0;
  return tavr::gm::row_dbl(wh, t, GR_VALUE2)[r - 1];
}

// Ranges answer only for a held solution of a model without integer
// variables whose ranges were computed (dual computations with ranges),
// as the RANGE command requires.
bool ranges_held(const TVQTYPE *t) {
  const TvqGenModel &g = t->gm;
  return t->solutionHeld >= 1 && t->nIntVars == 0 && g.xvarIncBlk > 0 && g.xvarDecBlk > 0 && g.xrowIncBlk > 0 &&
         g.xrowDecBlk > 0;
}

// Probability of scenario s (1-based) of a stochastic model from the
// library; 0 for a model that is not stochastic, an index that is not a
// scenario's, or a library failure.
double scenario_probability(TVQTYPE *t, double s) {
  const int32_t c = t->gm.sp.scenarioCount;
  if (t->stochFlag < 0 || c < 1 || s < 1 || s > c || std::fabs(s - std::trunc(s)) > 1e-6) return 0;
  int32_t index = static_cast<int32_t>(std::lround(s)) - 1;
  double p = 0;
  if (int32_t rc = pxw_get_stoc_par_outcomes(t, &index, &p); rc != 0) {
    t->pxLastError = rc;
    return 0;
  }
  return p;
}

}  // namespace tavr::evalsol

using namespace tavr::evalsol;

namespace {

constexpr int32_t kMaxCode = 340;

// Codes that name statements or functions the evaluator does not run.
bool not_run_here(int32_t c) {
  if ((c >= 18 && c <= 20) || (c >= 23 && c <= 30) || (c >= 46 && c <= 50)) return true;
  if (c >= 96 && c <= 106) return true;  // @NONZ .. @APISET: statements of the executor
  if (c == 129 || c == 130 || (c >= 133 && c <= 160)) return true;
  if (c >= 163 && c <= 170) return true;
  if ((c >= 243 && c <= 279) || (c >= 289 && c <= 295) || (c >= 300 && c <= 329) || c >= 333) return true;
  return false;
}

struct Loop {
  int32_t set, counter, step, limit, slots;
};

// One evaluation: the call's frame.
struct Eval {
  int32_t *wh;
  TVQTYPE *t;
  int32_t codeBlk;
  // value stack, 1-based
  double val[EVAL_STACK + 2];
  int32_t tag[EVAL_STACK + 2], ref[EVAL_STACK + 2], dfr[EVAL_STACK + 2];
  int32_t top = 0;
  int32_t idx[EVAL_TUPLE + 1];
  int32_t nidx = 0;
  Loop loops[EVAL_LOOPS];
  int32_t nloops = 0;
  int32_t texts[EVAL_TEXTS];
  int32_t ntexts = 0;
  int32_t iblk = 0, dblk = 0, dcount = 0, dcap = 0;
  int32_t status = 0;
  int32_t flag = 0;
  double acc = 0;
  int32_t pos = 0;
  bool stop = false;    // the evaluation ends at once (final release)
  bool marked = false;  // an end marker set the stop position
  int32_t lfOnly = 0;   // @NEWLINE writes line feeds only
  const int32_t *cand = nullptr;

  int32_t word(int32_t p) const { return blk_i(wh, t, codeBlk)[p - 1]; }

  void overflow() {
    int32_t n = 85;
    ERRMSH(wh, t, &n);
    status = 8;
    stop = true;
  }

  void push(double v, int32_t tg = TAG_NUMBER, int32_t r = -1, int32_t d = 0) {
    ++top;
    val[top] = v;
    tag[top] = tg;
    ref[top] = r;
    dfr[top] = d;
  }

  // Marks the top entry undefined with a new deferred record of status st.
  void defer(int32_t st) {
    status = st;
    tag[top] = TAG_UNDEFINED;
    ref[top] = 0;
    double spare = 0;
    if (SAVEDEFER(wh, t, &st, &iblk, &dblk, &dcount, &dcap, dfr, &top, &spare) == 0) {
      status = 7;
      stop = true;
    }
  }

  // Puts an undefined result in the slot of the first of n arguments.
  void defer_result(int32_t n, int32_t st) {
    top -= n - 1;
    if (n == 0) push(0);
    val[top] = 0;
    defer(st);
  }

  void domain(int32_t n, double penalty) {
    t->scal.errVals[0] = penalty;
    defer_result(n, 5);
  }

  // The largest deferred record among the top n entries.
  int32_t worst(int32_t n) const {
    int32_t w = 0;
    for (int32_t i = top - n + 1; i <= top; ++i)
      if (dfr[i] > w) w = dfr[i];
    return w;
  }

  // Propagates an undefined argument: true when the result is undefined.
  bool undefined_args(int32_t n) {
    if (dcount == 0) return false;
    int32_t w = worst(n);
    if (w < 1) return false;
    top -= n - 1;
    val[top] = 0;
    tag[top] = TAG_UNDEFINED;
    ref[top] = -1;
    dfr[top] = w;
    return true;
  }

  bool any_text(int32_t n) const {
    for (int32_t i = top - n + 1; i <= top; ++i)
      if (tag[i] == TAG_TEXT) return true;
    return false;
  }

  void set_number(int32_t n, double v) {
    top -= n - 1;
    val[top] = v;
    tag[top] = TAG_NUMBER;
    ref[top] = -1;
    dfr[top] = 0;
  }

  const char *text_of(int32_t i) const { return blk_c(wh, t, ref[i]); }

  // A new temporary text of n characters; 0 when none could be made.
  int32_t new_text(int32_t n) {
    if (ntexts >= EVAL_TEXTS) {
      status = 6;
      t->scal.errObj = pos;
      stop = true;
      return 0;
    }
    int32_t type = 1, size = n + 1, id = 0, st = 0;
    SETBLK(&type, &size, wh, t, &id, &st);
    if (st != 0) {
      if (id > 0) RLSBLK(t, &id);
      status = 7;
      stop = true;
      return 0;
    }
    texts[ntexts++] = id;
    return id;
  }

  // Releases text block id when it is the newest temporary text.
  void drop_text(int32_t id) {
    if (ntexts > 0 && texts[ntexts - 1] == id) {
      RLSBLK(t, &texts[ntexts - 1]);
      --ntexts;
    }
  }

  // Builds set s when needed; false (status 9 deferred on the result slot of
  // n arguments) when it cannot be built.
  bool ensure_set(int32_t s, int32_t n) {
    if (build_set(s)) return true;
    t->scal.errObj = s;
    defer_result(n, 9);
    return false;
  }

  // Builds set s when it is not built; variable references on the stack
  // follow a growth of the variable area. False when the build failed.
  bool build_set(int32_t s) {
    int32_t capBefore = t->varCap, st = 0;
    BUILDSET(wh, t, &s, &st);
    int32_t growth = t->varCap - capBefore;
    if (growth != 0) RELOCSTACK(wh, t, ref, tag, &top, &growth);
    return st == 0;
  }

  void unsupported(int32_t c) {
    std::string line = "UNSUPPORTED FUNCTION: " + std::to_string(c);
    std::string buf = line + std::string(TVQ_LINE_CAP + 2 - line.size(), ' ');
    WRITELINE(t, &t->termOut, buf.data(), static_cast<int32_t>(line.size()));
    push(0);
    defer(2);
  }

  int32_t members(int32_t s) const { return tab_get(wh, t, tavr::comp::ihsm_nmems(t->comp), s); }

  double var_value(int32_t v) {
    if (v < 1 || v > t->varCap) return 0;
    if (blk_i(wh, t, t->varBlk[VT_STATUS])[v - 1] < 4) flag = -1;
    return blk_d(wh, t, t->varBlk[VT_VALUE])[v - 1];
  }

  void run(int32_t first, int32_t last, int32_t *stopPos);
  void element(int32_t a, int32_t s);
  void open_loop(int32_t s);
  bool next_member();
  void op_binary(int32_t c);
  void op_unary(int32_t c);
  void function(int32_t c);
  void set_membership(int32_t c, int32_t s);
  void variadic(int32_t c, int32_t n);
  void iff();
  void text_literal(int32_t n);
  bool push_text(const char *chars, int32_t n);
  void member_text(int32_t s);
  void newline(bool lfOnly);
  void name_of();
  void format();
  bool gather(int32_t w);
  void row_value(int32_t c);
};

void Eval::element(int32_t a, int32_t s) {
  int32_t d = tavr::comp::set_positions(wh, t, s);
  int32_t k = d < 1 ? 1 : d;
  if (top < k) {
    push(0);
    defer(2);
    return;
  }
  if (!ensure_set(s, k)) return;
  if (undefined_args(k)) return;
  int32_t mode = 0, last = top;
  int32_t p = TUPLEPOS(wh, t, &a, &s, &mode, val + 1, tag + 1, &last);
  if (p < 1) {
    TvqScalar &e = t->scal;
    e.errObj = s, e.errObj2 = a, e.errPos = p, e.errHasVals = 0;
    if (k <= 5) {
      for (int32_t i = 0; i < k; ++i) e.errVals[i] = val[top - k + 1 + i];
      e.errHasVals = 1;
    }
    defer_result(k, 2);
    return;
  }
  double v = var_value(p);
  top -= k - 1;
  val[top] = v, tag[top] = TAG_VARIABLE, ref[top] = p, dfr[top] = 0;
}

void Eval::open_loop(int32_t s) {
  if (!build_set(s)) {
    // The set cannot be built: the value being accumulated is spoilt.
    t->scal.errObj = s;
    if (top < 1) push(0);
    defer(9);
    if (stop) return;
  }
  if (nloops >= EVAL_LOOPS) return overflow();
  int32_t d = tavr::comp::set_positions(wh, t, s), n = members(s);
  Loop &l = loops[nloops];
  l.set = s;
  l.slots = d < 1 ? 1 : d;
  // The counter runs over member ordinals; a derived set's members are read
  // by ordinal, so its step is the dimension and its limit d x n.
  if (d >= 1) l.counter = 1 - d, l.step = d, l.limit = d * n;
  else l.counter = 0, l.step = -1, l.limit = n;
  if (n < 1) l.limit -= 1;
  if (nidx + l.slots >= EVAL_TUPLE + 1) return overflow();
  for (int32_t i = 0; i < l.slots; ++i) idx[nidx++] = EVAL_NOMEMBER;
  ++nloops;
}

bool Eval::next_member() {
  Loop &l = loops[nloops - 1];
  l.counter += std::abs(l.step);
  if (l.counter > l.limit) return false;
  if (l.step < 0) {
    idx[nidx - 1] = l.counter;
  } else {
    int32_t d = l.step, ordinal = (l.counter - 1) / d + 1, sub[48];
    tavr::gen::member_tuple(wh, t, l.set, ordinal, sub);
    for (int32_t i = 0; i < d; ++i) idx[nidx - d + i] = sub[i];
  }
  return true;
}

void Eval::op_binary(int32_t c) {
  if (top < 2) {
    push(0);
    defer(2);
    return;
  }
  bool ta = tag[top - 1] == TAG_TEXT, tb = tag[top] == TAG_TEXT;
  if (ta || tb) {
    if (c == 31 && ta && tb) {
      if (undefined_args(2)) return;
      int32_t la = static_cast<int32_t>(val[top - 1]), lb = static_cast<int32_t>(val[top]);
      int32_t id = new_text(la + lb);
      if (id == 0) return;
      std::string s = std::string(text_of(top - 1), la) + std::string(text_of(top), lb);
      std::memcpy(blk_c(wh, t, id), s.c_str(), s.size() + 1);
      top -= 1;
      val[top] = la + lb, tag[top] = TAG_TEXT, ref[top] = id, dfr[top] = 0;
      return;
    }
    if (c == 33 && !ta && tb) {
      if (undefined_args(2)) return;
      int32_t times = static_cast<int32_t>(val[top - 1]), lb = static_cast<int32_t>(val[top]);
      if (times < 0) times = 0;
      int32_t id = new_text(times * lb);
      if (id == 0) return;
      std::string one(text_of(top), lb), s;
      for (int32_t i = 0; i < times; ++i) s += one;
      std::memcpy(blk_c(wh, t, id), s.c_str(), s.size() + 1);
      top -= 1;
      val[top] = static_cast<double>(s.size()), tag[top] = TAG_TEXT, ref[top] = id, dfr[top] = 0;
      return;
    }
    if (c >= 36 && c <= 41 && ta && tb) {
      if (undefined_args(2)) return;
      int32_t k = TEXTCMP(wh, t, &ref[top - 1], &ref[top]);
      bool r = c == 36 ? k == 0 : c == 37 ? k != 0 : c == 38 ? k != 1 : c == 39 ? k != -1 : c == 40 ? k == -1 : k == 1;
      return set_number(2, r ? 1.0 : 0.0);
    }
    // A text where only numbers go: subtraction and the set steps stop,
    // every other operator defers a mismatch.
    if (c == 32 || c == 44 || c == 45) {
      status = 4;
      stop = true;
      return;
    }
    defer_result(2, 15);
    return;
  }
  if (undefined_args(2)) return;
  double a = val[top - 1], b = val[top], r = 0;
  switch (c) {
    case 31: r = a + b; break;
    case 32: r = a - b; break;
    case 33: r = a * b; break;
    case 34:
      if (std::fabs(b) < 1 && std::fabs(a) > std::fabs(b) * t->inf) return domain(2, -std::fabs(1 - b));
      r = a / b;
      break;
    case 35: {
      if (tavr::evalfn::power(a, b, t->lnInf, false, &r) != tavr::evalfn::FN_OK) return domain(2, r);
      break;
    }
    case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43:
      r = tavr::evalfn::relational(c, a, b);
      break;
    case 44: r = a > b ? a : b; break;
    case 45: r = a < b ? a : b; break;
  }
  set_number(2, r);
}

void Eval::op_unary(int32_t c) {
  if (top < 1) {
    push(0);
    defer(2);
    return;
  }
  if (tag[top] == TAG_TEXT) return defer_result(1, 15);
  if (undefined_args(1)) return;
  double x = val[top];
  set_number(1, c == 21 ? -x : (x == 0 ? 1.0 : 0.0));
}

void Eval::iff() {
  if (top < 3) {
    push(0);
    defer(2);
    return;
  }
  int32_t c = top - 2;
  if (tag[c] == TAG_TEXT) {
    status = 4;
    stop = true;
    return;
  }
  if (tag[c] == TAG_UNDEFINED || dfr[c] > 0) {
    top = c;  // the condition's own entry is the result
    return;
  }
  int32_t pick = val[c] != 0 ? c + 1 : c + 2;
  val[c] = val[pick], tag[c] = tag[pick], ref[c] = ref[pick], dfr[c] = dfr[pick];
  top = c;
}

void Eval::variadic(int32_t c, int32_t n) {
  if (n < 0 || top < n) {
    push(0);
    defer(2);
    return;
  }
  if (any_text(n)) {
    if (c == 119) return defer_result(n, 15);
    status = 4;
    stop = true;
    return;
  }
  if (undefined_args(n)) return;
  const double *x = val + top - n + 1;
  if (c == 75 || c == 76) {
    double r = n > 0 ? x[0] : 0;
    for (int32_t i = 1; i < n; ++i) r = c == 75 ? (x[i] > r ? x[i] : r) : (x[i] < r ? x[i] : r);
    return set_number(n, r);
  }
  if (c == 78) {
    double args[EVAL_STACK];
    for (int32_t i = 0; i < n; ++i) args[i] = x[i];
    int32_t cnt = n;
    double r = USERFN(t, &cnt, args);
    return set_number(n, r);
  }
  // @MULTINV: p, k probabilities, k values
  double p = x[0];
  int32_t k = (n - 1) / 2;
  if (p < 0 || p > 1) return domain(n, -std::fabs(p - 0.5));
  if (k < 1) return set_number(n, n > 1 ? x[1] : 0);
  double sum = 0, r = x[1 + k];
  if (p > 0) {
    for (int32_t i = 1; i <= k; ++i) {
      double q = x[i];
      if (q < 0 || q > 1) return domain(n, -std::fabs(q - 0.5));
      sum += q;
      r = x[k + i];
      if (sum >= p) break;
    }
  }
  set_number(n, r);
}

void Eval::set_membership(int32_t c, int32_t s) {
  if (s == 0) {  // @INDEX of a member name among all primitive sets
    if (top < 1) return push(0);
    if (tag[top] != TAG_TEXT) return set_number(1, 0);
    char name[GEN_NAMEW + 2];
    std::memset(name, ' ', sizeof name);
    int32_t len = static_cast<int32_t>(val[top]);
    if (len > GEN_NAMEW) len = GEN_NAMEW;
    for (int32_t i = 0; i < len; ++i) name[i] = static_cast<char>(std::toupper(text_of(top)[i]));
    drop_text(ref[top]);
    int32_t set = 0, position = 0;
    FINDMEMBER(wh, t, name, &set, &position);
    return set_number(1, position);
  }
  int32_t d = tavr::comp::set_positions(wh, t, s), k = d < 1 ? 1 : d;
  if (top < k) {
    push(0);
    defer(2);
    return;
  }
  if (!ensure_set(s, k)) return;
  // Member names become ordinals in the primitive set of their position.
  for (int32_t i = 0; i < k; ++i) {
    int32_t e = top - k + 1 + i;
    if (tag[e] != TAG_TEXT) continue;
    char name[GEN_NAMEW + 2];
    std::memset(name, ' ', sizeof name);
    int32_t len = static_cast<int32_t>(val[e]);
    if (len > GEN_NAMEW) len = GEN_NAMEW;
    for (int32_t j = 0; j < len; ++j) name[j] = static_cast<char>(std::toupper(text_of(e)[j]));
    int32_t prim = d < 1 ? s : tavr::comp::set_index_set(wh, t, s, i + 1), position = 0;
    drop_text(ref[e]);
    FINDMEMBER(wh, t, name, &prim, &position);
    val[e] = position, tag[e] = TAG_NUMBER, ref[e] = -1;
  }
  if (undefined_args(k)) return;
  int32_t ordinal = 0;
  if (d < 1) {
    double v = val[top];
    double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    ordinal = r >= 1 && r <= members(s) ? static_cast<int32_t>(r) : 0;
  } else {
    int32_t zero = 0, mode = 0, last = top;
    int32_t q = TUPLEPOS(wh, t, &zero, &s, &mode, val + 1, tag + 1, &last);
    ordinal = q >= 1 ? (d + q - 1) / d : 0;
  }
  set_number(k, c == 79 ? (ordinal >= 1 ? 1.0 : 0.0) : ordinal);
}

void Eval::text_literal(int32_t n) {
  int32_t id = new_text(n);
  if (id == 0) return;
  char *dst = blk_c(wh, t, id);
  const char *src = reinterpret_cast<const char *>(blk_i(wh, t, codeBlk) + pos);  // words after n
  std::memcpy(dst, src, static_cast<size_t>(n));
  dst[n] = '\0';
  push(n, TAG_TEXT, id);
}

void Eval::function(int32_t c) {
  int32_t n = tavr::evalfn::arity(c);
  if (n < 0) return unsupported(c);  // not a numeric function
  if (top < n) {
    push(0);
    defer(2);
    return;
  }
  if (any_text(n)) {
    bool mismatch = c == 84 || c == 330 || c == 331 || c == 35 || c == 82 || c == 332;
    if (mismatch) return defer_result(n, 15);
    status = 4;
    stop = true;
    return;
  }
  if (undefined_args(n)) return;
  tavr::evalfn::Limits lim{t->inf, t->lnInf, t};
  double r = 0, args[6] = {0, 0, 0, 0, 0, 0};
  for (int32_t i = 0; i < n; ++i) args[i] = val[top - n + 1 + i];
  int32_t rc = tavr::evalfn::compute(c, args, n, lim, &r, &acc);
  if (rc == tavr::evalfn::FN_OK) return set_number(n, r);
  if (rc == tavr::evalfn::FN_SAMPLER) {
    status = 17;
    stop = true;
    return;
  }
  if (c == 330 || c == 331) return defer_result(n, 5);  // the penalty stays as it was
  domain(n, r);
}

bool Eval::push_text(const char *chars, int32_t n) {
  int32_t id = new_text(n);
  if (id == 0) return false;
  char *dst = blk_c(wh, t, id);
  if (n > 0) std::memcpy(dst, chars, static_cast<size_t>(n));
  dst[n] = '\0';
  push(n, TAG_TEXT, id);
  return true;
}

void Eval::member_text(int32_t s) {
  int32_t d = tavr::comp::set_positions(wh, t, s), k = d < 1 ? 1 : d;
  if (top < k) {
    push(0);
    defer(2);
    return;
  }
  if (!ensure_set(s, k)) return;
  if (undefined_args(k)) return;
  int32_t ordinal = 0;
  if (d < 1) {
    double v = val[top];
    double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    ordinal = r >= 1 && r <= members(s) ? static_cast<int32_t>(r) : 0;
  } else {
    int32_t zero = 0, mode = 0, last = top, set = s;
    int32_t q = TUPLEPOS(wh, t, &zero, &set, &mode, val + 1, tag + 1, &last);
    ordinal = q >= 1 ? (q + d - 1) / d : 0;
  }
  if (ordinal < 1) {
    t->scal.errObj = s;
    return defer_result(k, 10);
  }
  char buf[TVQ_LINE_CAP];
  int32_t len = TVQ_LINE_CAP, st = 0, set = s;
  MEMBERLABEL(wh, t, &set, &ordinal, buf, &len, &st);
  if (st != 0) {
    t->scal.errObj = s;
    return defer_result(k, 10);
  }
  top -= k;
  push_text(buf, len);
}

void Eval::newline(bool lineFeedOnly) {
  if (top < 1 || tag[top] != TAG_NUMBER) {
    status = 4;
    stop = true;
    return;
  }
  double v = val[top--];
  int32_t k = v < 1 ? 0 : (v > 256 ? 256 : static_cast<int32_t>(v));
  std::string s;
  for (int32_t i = 0; i < k; ++i) s += lineFeedOnly ? "\n" : "\r\n";
  push_text(s.data(), static_cast<int32_t>(s.size()));
}

void Eval::name_of() {
  if (top < 1) {
    push(0);
    defer(2);
    return;
  }
  char buf[400];
  int32_t len = 399, obj = ref[top];
  if (tag[top] == TAG_VARIABLE) {
    MKVARNAME(wh, t, &obj, buf, &len);
  } else if (tag[top] == TAG_ROW) {
    MKROWNAME(wh, t, &obj, buf, &len);
  } else {
    t->scal.errObj = 4;
    return defer_result(1, 12);
  }
  --top;
  push_text(buf, len < 0 ? 0 : (len > 399 ? 399 : len));
}

void Eval::format() {
  if (top < 2) {
    status = 16;
    stop = true;
    return;
  }
  int32_t a = top - 1, b = top;
  bool ta = tag[a] == TAG_TEXT, tb = tag[b] == TAG_TEXT;
  if (!ta && !tb) {
    status = 16;
    stop = true;
    return;
  }
  // The format is the text argument; with two texts the second is tried first.
  int32_t f = tb ? b : a, v = f == b ? a : b;
  bool textConv = ta && tb;
  char fmt[40], out[1600];
  for (int32_t attempt = 0;; ++attempt) {
    if (tag[f] == TAG_UNDEFINED || dfr[f] > 0) {
      status = 16;
      stop = true;
      return;
    }
    tavr::evaltext::c_format(text_of(f), static_cast<int32_t>(val[f]), fmt);
    int32_t numeric = textConv ? 0 : -1;
    if (CHKFMTTEMPLATE(fmt, static_cast<int32_t>(sizeof fmt), &numeric) != 0) break;
    if (textConv && attempt == 0) {
      std::swap(f, v);
      continue;
    }
    status = 16;
    stop = true;
    return;
  }
  if (textConv) {
    std::string value(text_of(v), static_cast<size_t>(val[v]) < 799 ? static_cast<size_t>(val[v]) : 799);
    std::snprintf(out, sizeof out, fmt, value.c_str());
    drop_text(ref[v]);
  } else {
    double x = val[v];
    if (tag[v] == TAG_VARIABLE) x = var_value(ref[v]);
    if (x == 0) x = 0.0;
    std::snprintf(out, sizeof out, fmt, x);
  }
  drop_text(ref[f]);
  top -= 2;
  push_text(out, static_cast<int32_t>(std::strlen(out)));
}

// False when an undefined entry ends the evaluation (normally, so that its
// deferred error is reported).
bool Eval::gather(int32_t w) {
  TvqScalar &s = t->scal;
  if (top < 1) {
    s.outDest = 0;
  } else {
    s.outDest = w;
    for (int32_t i = 1; i <= top; ++i) {
      if (tag[i] == TAG_UNDEFINED || dfr[i] > 0) {
        top = i;  // its deferred error surfaces at the end
        return false;
      }
      int32_t rc = tag[i] == TAG_TEXT
                       ? tavr::evaltext::add_item(wh, t, true, text_of(i), static_cast<int32_t>(val[i]), 0)
                       : tavr::evaltext::add_item(wh, t, false, nullptr, 0, val[i]);
      if (rc != 0) {
        status = 7;
        stop = true;
        return false;
      }
    }
  }
  top = 0;
  for (int32_t i = 0; i < ntexts; ++i) RLSBLK(t, &texts[i]);
  ntexts = 0;
  return true;
}

// The generated row of constraint c whose index values are on top of the
// stack: a named row keeps its constraint's index values in the first half of
// its frame. Pushes the row's value, tag TAG_ROW.
void Eval::row_value(int32_t c) {
  const int32_t rows = t->genRows;
  const int32_t *label = rows > 0 && t->genIntBlk[GR_LABEL] > 0 ? tavr::gm::row_tab(wh, t, GR_LABEL) : nullptr;
  int32_t k = -1;
  for (int32_t r = 1; label && r <= rows && k < 0; ++r)
    if (label[r - 1] == c) {
      const int32_t *fs = tavr::gm::row_tab(wh, t, GR_FRAME);
      k = (fs[r] - fs[r - 1]) / 2;
    }
  if (k < 0 || top < k) {
    t->scal.errObj = c;
    if (k > 0 && top >= k) return defer_result(k, 11);
    push(0);
    return defer(11);
  }
  if (undefined_args(k)) return;
  int32_t found = 0;
  const int32_t *fs = tavr::gm::row_tab(wh, t, GR_FRAME);
  const int32_t *fv = k > 0 ? tavr::gm::frames(wh, t) : nullptr;
  for (int32_t r = 1; r <= rows && found == 0; ++r) {
    if (label[r - 1] != c || (fs[r] - fs[r - 1]) / 2 != k) continue;
    bool same = true;
    for (int32_t i = 0; i < k && same; ++i) {
      double v = val[top - k + 1 + i];
      double rv = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
      same = fv[fs[r - 1] - 1 + i] == rv;
    }
    if (same) found = r;
  }
  if (found == 0) {
    t->scal.errObj = c;
    if (k == 0) push(0);
    return defer_result(k == 0 ? 1 : k, 11);
  }
  double v = t->genDblBlk[GR_VALUE] > 0 ? tavr::gm::row_dbl(wh, t, GR_VALUE)[found - 1] : 0.0;
  if (k == 0) push(0);
  top -= (k == 0 ? 1 : k) - 1;
  val[top] = v, tag[top] = TAG_ROW, ref[top] = found, dfr[top] = 0;
}

// @STATUS code of the engine's solution status.
int32_t status_class(int32_t s) {
  switch (s) {
    case 1: return 0;
    case 3: return 1;
    case 4: return 2;
    case 6: return 5;
    case 8: return 6;
    case 9: return 7;
    case 10: return 8;
    case 11: return 9;
    case 5: return 4;
    default: return 3;
  }
}

void Eval::run(int32_t first, int32_t last, int32_t *stopPos) {
  const bool lineFeedOnly = (lfOnly & 1) != 0;
  bool itemEnd = *stopPos >= 1;
  pos = first - 1;
  for (;;) {
    ++pos;
    if (pos > last) break;
    if (top >= EVAL_STACK) return overflow();
    int32_t c = word(pos);
    if (c <= 0) {
      if (c == 0) {
        *stopPos = pos + 2;
        marked = true;
        break;
      }
      if (c == -1 && itemEnd) {
        *stopPos = pos;
        marked = true;
        break;
      }
      if (c == -15) ++pos;
      if (c == -16) t->gen.curLine = word(++pos);
      continue;
    }
    if (c > kMaxCode || not_run_here(c)) {
      unsupported(c);
      if (stop) return;
      continue;
    }
    int32_t p = pos;
    switch (c) {
      case 1: {
        double v = 0;
        GETINLINENUM(t, blk_i(wh, t, codeBlk) + pos, &v);
        pos += t->wordsPerDbl;
        push(v);
        break;
      }
      case 2: {
        int32_t v = word(++pos);
        push(var_value(v), TAG_VARIABLE, v);
        break;
      }
      case 3: {
        int32_t a = word(pos + 1), s = word(pos + 2);
        pos += 2;
        element(a, s);
        break;
      }
      case 4: {
        int32_t k = word(++pos);
        push(k >= 1 && k <= nidx ? idx[k - 1] : 0);
        break;
      }
      case 5: {
        int32_t n = word(++pos);
        if (top + n >= EVAL_STACK + 1) return overflow();
        for (int32_t i = 0; i < n; ++i) push(0);
        break;
      }
      case 6: open_loop(word(++pos)); break;
      case 7: {
        int32_t d = word(++pos);
        if (nloops < 1 || !next_member()) pos = p + 1 + d - 1;
        break;
      }
      case 8: pos = p + 1 + word(p + 1) - 1; break;
      case 9: {
        int32_t d = word(++pos);
        if (top < 1) break;
        if (tag[top] == TAG_TEXT) {
          status = 4;
          stop = true;
          break;
        }
        if (tag[top] == TAG_UNDEFINED || dfr[top] > 0) {
          // The undefined condition is the final value: its error surfaces.
          return;
        }
        double v = val[top--];
        if (v == 0) pos = p + 1 + d - 1;
        break;
      }
      case 10:
        if (nloops > 0) {
          Loop &l = loops[--nloops];
          nidx -= l.slots;
          if (nidx < 0) nidx = 0;
        }
        break;
      case 11: push(t->inf); break;
      case 12: {
        int32_t k = word(++pos);
        push(cand && k >= 1 ? cand[k - 1] : 0);
        break;
      }
      case 13: {
        int32_t n = word(++pos);
        text_literal(n);
        pos += (n + 3) / 4;
        break;
      }
      case 14: case 94:
        if (!gather(word(++pos))) return;
        break;
      case 15: member_text(word(++pos)); break;
      case 89: format(); break;
      case 91: newline(lineFeedOnly); break;
      case 93: name_of(); break;
      case 16:
        row_value(word(++pos));
        break;
      case 161: {
        int32_t s = word(++pos);
        push(0);
        if (!ensure_set(s, 1)) break;
        val[top] = members(s);
        break;
      }
      case 162:
        if (top >= 1) push(val[top], tag[top], ref[top], dfr[top]);
        break;
      case 250: case 251: case 252: break;
      case 21: case 22: op_unary(c); break;
      case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41:
      case 42: case 43: case 44: case 45:
        op_binary(c);
        break;
      case 75: case 76: case 78: case 119: variadic(c, word(++pos)); break;
      case 79: case 95: set_membership(c, word(++pos)); break;
      case 80: iff(); break;
      case 83:  // @SQR: the top entry duplicated and multiplied
        if (top >= 1) push(val[top], tag[top], ref[top], dfr[top]);
        op_binary(33);
        break;
      case 85: {  // @DUAL
        if (undefined_args(1)) break;
        if (t->solutionHeld < 1) {
          defer_result(1, 13);
          break;
        }
        if (top < 1 || (tag[top] != TAG_VARIABLE && tag[top] != TAG_ROW)) {
          status = 4;
          stop = true;
          break;
        }
        set_number(1, tag[top] == TAG_VARIABLE ? reduced_cost(wh, t, ref[top]) : row_dual(wh, t, ref[top]));
        break;
      }
      case 87: case 88: {  // @RANGEU, @RANGED
        if (undefined_args(1)) break;
        if (!ranges_held(t)) {
          defer_result(1, 14);
          break;
        }
        if (top < 1 || (tag[top] != TAG_VARIABLE && tag[top] != TAG_ROW)) {
          t->scal.errObj = c == 87 ? 2 : 3;
          defer_result(1, 12);
          break;
        }
        double value = 0, inc = 0, dec = 0;
        int32_t item = ref[top], clean = 0;
        if (tag[top] == TAG_VARIABLE) (void)GETVARVALS(wh, t, &item, &clean, &value, &inc, &dec);
        else (void)GETROWVALS(wh, t, &item, &clean, &value, &inc, &dec);
        set_number(1, c == 87 ? inc : dec);
        break;
      }
      case 86: push(status_class(t->solStatus)); break;
      case 90:  // @STRLEN
        if (top < 1 || tag[top] != TAG_TEXT) {
          status = 3;
          stop = true;
          break;
        }
        drop_text(ref[top]);
        set_number(1, val[top]);
        break;
      case 92: push(t->progInt[0]); break;
      case 127: push(CLOCKGETRUNTIME(t)); break;
      case 128: push(t->progDbl[2]); break;
      case 131: push(t->gm.sp.scenarioCount); break;
      case 132:  // @SPPRBSCENE
        if (top < 1 || undefined_args(1)) break;
        set_number(1, tag[top] == TAG_TEXT ? 0.0 : scenario_probability(t, val[top]));
        break;
      default: function(c); break;
    }
    if (stop) return;
  }
}

}  // namespace

void RELOCSTACK(int32_t *, TVQTYPE *t, int32_t *refs, const int32_t *tags, int32_t *count, int32_t *growth) {
  if (*growth == 0 || *count <= 0) return;
  for (int32_t i = 1; i <= *count; ++i)
    if (tags[i] == TAG_VARIABLE && refs[i] > t->varRegular) refs[i] += *growth;
}

int32_t SAVEDEFER(int32_t *wh, TVQTYPE *t, int32_t *status, int32_t *iblk, int32_t *dblk, int32_t *count,
                  int32_t *cap, int32_t *defers, int32_t *top, double *spare) {
  if (6 * *count + 22 >= *cap) {
    int32_t want = 24 * *count + 24, type = 2, size = want, st = 0;
    SETBLK(&type, &size, wh, t, iblk, &st);
    if (st != 0) return 0;
    type = 6;
    size = want;
    SETBLK(&type, &size, wh, t, dblk, &st);
    if (st != 0) return 0;
    *cap = want;
  }
  *count += 1;
  defers[*top] = *count;
  int32_t *iw = blk_i(wh, t, *iblk) + 6 * (*count - 1);
  double *dw = blk_d(wh, t, *dblk) + 6 * (*count - 1);
  const TvqScalar &e = t->scal;
  iw[0] = *status, iw[1] = e.errObj, iw[2] = e.errObj2, iw[3] = e.errPos, iw[4] = e.errHasVals;
  iw[5] = t->gen.curLine;
  for (int32_t i = 0; i < 5; ++i) dw[i] = e.errVals[i];
  dw[5] = *spare;
  return -1;
}

int32_t RESTOREDEFER(int32_t *wh, TVQTYPE *t, int32_t *status, int32_t *iblk, int32_t *dblk, int32_t *defers,
                     int32_t *top, double *spare) {
  int32_t k = defers[*top];
  if (k < 1 || *iblk <= 0 || *dblk <= 0) return 0;
  const int32_t *iw = blk_i(wh, t, *iblk) + 6 * (k - 1);
  const double *dw = blk_d(wh, t, *dblk) + 6 * (k - 1);
  TvqScalar &e = t->scal;
  *status = iw[0], e.errObj = iw[1], e.errObj2 = iw[2], e.errPos = iw[3], e.errHasVals = iw[4];
  t->gen.curLine = iw[5];
  for (int32_t i = 0; i < 5; ++i) e.errVals[i] = dw[i];
  *spare = dw[5];
  return static_cast<int32_t>(dw[5]);
}

int32_t EVALLIST(int32_t *wh, TVQTYPE *t, int32_t *codeBlk, int32_t *first, int32_t *last, const int32_t *tuple,
                 int32_t *ntuple, const int32_t *cand, int32_t *stopPos, int32_t *lfOnly, int32_t *status,
                 double *acc, double *result) {
  Eval e;
  e.lfOnly = *lfOnly;
  e.wh = wh, e.t = t, e.codeBlk = *codeBlk, e.cand = cand;
  e.top = 0, e.nidx = 0, e.nloops = 0, e.ntexts = 0;
  e.iblk = e.dblk = e.dcount = e.dcap = 0;
  e.status = 0, e.flag = 0, e.acc = 0, e.stop = false, e.marked = false;
  e.val[1] = 0;
  t->scal.errVals[0] = 0;
  t->scal.outItemCount = t->scal.outCharCount = t->scal.outNumCount = 0;
  if (*ntuple > EVAL_TUPLE) {
    e.overflow();
  } else {
    for (int32_t i = 0; i < *ntuple; ++i) e.idx[i] = tuple[i];
    e.nidx = *ntuple > 0 ? *ntuple : 0;
    int32_t stopAt = *stopPos;
    e.run(*first, *last, &stopAt);
    *stopPos = e.marked ? stopAt : e.pos;
    if (!e.stop) {
      e.status = 0;
      if (e.top >= 1 && e.dcount > 0 && e.dfr[e.top] > 0) {
        double spare = 0;
        RESTOREDEFER(wh, t, &e.status, &e.iblk, &e.dblk, e.dfr, &e.top, &spare);
      }
    }
  }
  double r = e.val[1];
  if (e.status == 5) r = t->scal.errVals[0];
  if (e.status == 9) r = t->scal.errObj;
  for (int32_t i = 0; i < e.ntexts; ++i) RLSBLK(t, &e.texts[i]);
  RLSBLK(t, &e.iblk);
  RLSBLK(t, &e.dblk);
  *status = e.status;
  *acc = e.acc;
  *result = r;
  return e.flag;
}
