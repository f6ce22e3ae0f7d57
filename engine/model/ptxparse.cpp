/*
 * ptxparse.cpp - the compiler for models written in the library's classic
 * text format (an objective after MAX or MIN, rows after ST up to END, then
 * INT, GIN, FREE, SUB and SLB lines): PTXPARSE compiles one unit per call
 * (the objective, one row, or one type or bound line) into the same
 * instruction list the modelling-language compiler writes, so that
 * generation treats both alike. A small predictive state machine of its
 * own over the compiler's symbol scanner.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "model/compiler_state.h"
#include "model/instrcode.h"
#include "model/modelparse.h"
#include "model/parse_int.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace tavr::comp {

namespace {

using parse::Parse;

// Token numbers of this format.
enum : int32_t {
  P_NUM = 1, P_NAME = 2, P_PLUS = 3, P_MINUS = 4, P_MAX = 5, P_MIN = 6, P_ST1 = 7, P_ST2 = 8, P_ST3 = 9,
  P_END = 10, P_LE = 11, P_LT = 12, P_EQ = 13, P_GE = 14, P_GT = 15, P_TITLE = 16, P_INT = 17, P_GIN = 18,
  P_FREE = 19, P_SUB = 20, P_SLB = 21, P_MAXIMIZE = 22, P_MINIMIZE = 23
};

const char kTexts[] = "!1!2+-MAXMINS.T.STSUBJECTTOEND<=<=>=>TITLEINTGINFREESUBSLBMAXIMIZEMINIMIZE";
// Start of token k's text at entry k - 1; the last entry ends the texts.
const int16_t kStarts[24] = {1, 3, 5, 6, 7, 10, 13, 17, 19, 28, 31, 33, 34, 35, 37, 38, 43, 46, 49, 53, 56, 59, 67, 75};

// The grammar: per state the tokens in the order of trial and the states
// they lead to.
struct Entry {
  int32_t token, next;
};
struct State {
  int32_t n;
  Entry e[10];
};
const State kGrammar[16] = {
    {0, {}},
    {10, {{P_NUM, 9}, {P_MAXIMIZE, 2}, {P_MINIMIZE, 2}, {P_TITLE, 11}, {P_END, 5}, {P_MAX, 2}, {P_MIN, 2},
          {P_NAME, 3}, {P_MINUS, 10}, {P_PLUS, 10}}},
    {8, {{P_END, 5}, {P_NUM, 9}, {P_ST1, 4}, {P_ST2, 4}, {P_ST3, 4}, {P_NAME, 3}, {P_PLUS, 10}, {P_MINUS, 10}}},
    {10, {{P_PLUS, 8}, {P_MINUS, 8}, {P_LE, 6}, {P_LT, 6}, {P_EQ, 6}, {P_GE, 6}, {P_GT, 6}, {P_ST1, 4},
          {P_ST2, 4}, {P_ST3, 4}}},
    {5, {{P_END, 5}, {P_NUM, 9}, {P_NAME, 3}, {P_PLUS, 10}, {P_MINUS, 10}}},
    {6, {{P_END, 5}, {P_INT, 12}, {P_GIN, 12}, {P_FREE, 12}, {P_SUB, 12}, {P_SLB, 12}}},
    {3, {{P_NUM, 7}, {P_PLUS, 10}, {P_MINUS, 10}}},
    {5, {{P_END, 5}, {P_NUM, 9}, {P_NAME, 3}, {P_PLUS, 10}, {P_MINUS, 10}}},
    {4, {{P_NUM, 9}, {P_NAME, 3}, {P_PLUS, 10}, {P_MINUS, 10}}},
    {1, {{P_NAME, 3}}},
    {4, {{P_NUM, 9}, {P_NAME, 3}, {P_PLUS, 10}, {P_MINUS, 10}}},
    {8, {{P_NUM, 9}, {P_MAXIMIZE, 2}, {P_MINIMIZE, 2}, {P_MAX, 2}, {P_MIN, 2}, {P_NAME, 3}, {P_MINUS, 10},
         {P_PLUS, 10}}},
    {2, {{P_NAME, 13}, {P_NUM, 14}}},
    {8, {{P_INT, 12}, {P_GIN, 12}, {P_FREE, 12}, {P_SUB, 12}, {P_SLB, 12}, {P_NUM, 14}, {P_PLUS, 15},
         {P_MINUS, 15}}},
    {5, {{P_INT, 12}, {P_GIN, 12}, {P_FREE, 12}, {P_SUB, 12}, {P_SLB, 12}}},
    {3, {{P_NUM, 14}, {P_PLUS, 15}, {P_MINUS, 15}}},
};

// Instruction codes of the variable declarations and bounds.
constexpr int32_t kGin = -6, kFree = -10, kBin = -11, kSlb = -13, kSub = -14;
constexpr int32_t kTypeRow = 3;  // ENDROW type of a declaration

// The working state of one call.
struct Ptx {
  Parse &p;
  double coef = 1.0;
  int32_t terms = 0;
  bool rhsDue = false;
  int32_t keyword = 0;
  bool named = false;  // the name of a SUB or SLB line was read
  explicit Ptx(Parse &pp) : p(pp) {}

  // The next non-blank character, not consumed.
  char peek() const { return parse::peek(p); }
  // Consumes the next non-blank character (the ')' of a row name or number).
  void consume() {
    char ch;
    GETKX2(p.t, ' ', p.c.buff, p.c.buffPtr, p.c.buffLen, ch);
  }
  // Skips the rest of a keyword up to the next blank (INTEGER reads as INT).
  void skip_word() {
    for (;;) {
      int32_t q = p.c.buffPtr;
      if (q >= p.c.buffLen) return;
      char ch = GETRAWCH(p.t, p.c.buff, q, p.c.buffLen, 0);
      if (ch == ' ' || ch == '\0') return;
      p.c.buffPtr = q;
    }
  }
  void push_number(double v) {
    parse::emit(p, C_PUSHN);
    parse::emit_double(p, v);
  }
  void end_row(int32_t type) {
    parse::emit(p, C_ENDROW);
    parse::emit(p, type);
    p.lastCode = C_ENDROW;
  }
  // A term of the current row: the name, a scalar variable (made when new).
  bool term() {
    if (coef == 0.0) {  // a zero term is dropped, its name not entered
      coef = 1.0;
      return true;
    }
    int32_t kind = 0, idx = 0;
    find_name(p.wh, p.t, parse::name_of(p), kind, idx);
    if (kind == NK_NONE) {
      if (int32_t st = parse::add_scalar(p, parse::name_of(p), idx); st) return parse::fail(p, st);
    } else if (kind != NK_SCALAR) {
      return parse::fail(p, 1);
    }
    const double c = std::fabs(coef);
    if (c != 1.0) push_number(c);
    parse::emit(p, C_PUSHV);
    parse::emit(p, idx);
    if (c != 1.0) parse::emit(p, C_MUL);
    if (terms == 0) {
      if (coef < 0) parse::emit(p, C_NEGATE);
    } else {
      parse::emit(p, coef > 0 ? C_ADD : C_SUB);
    }
    terms += 1;
    coef = 1.0;
    return true;
  }
  // The right-hand side number ends the row.
  void rhs(double v) {
    push_number(std::fabs(v));
    if (coef < 0) parse::emit(p, C_NEGATE);
    parse::emit(p, C_SUB);
    end_row(p.relCode);
  }
  bool title() {
    std::string text;
    for (;;) {
      int32_t q = p.c.buffPtr;
      if (q >= p.c.buffLen) break;
      char ch = GETRAWCH(p.t, p.c.buff, q, p.c.buffLen, 0);
      if (ch == '\0') break;  // the line ends
      p.c.buffPtr = q;
      if (text.size() < 800) text.push_back(ch);
    }
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return true;
    TvqCompiler &c = p.c;
    const size_t n = text.size() < sizeof c.title ? text.size() : sizeof c.title;
    std::memset(c.title, ' ', sizeof c.title);
    std::memcpy(c.title, text.data(), n);
    c.titleLen = static_cast<int32_t>(n);
    return true;
  }
  static bool unit_start(int32_t prev) { return prev == 1 || prev == 2 || prev == 4 || prev == 7; }
  static bool whole(double v) { return std::fabs(v - std::round(v)) <= 1e-8; }

  // Runs the action of the state just entered; false ends the call (status
  // in p.nerr, 0 for a compiled unit).
  bool action(int32_t token) {
    switch (p.state) {
      case 1: case 5: return true;
      case 2:
        p.relCode = (token == P_MAX || token == P_MAXIMIZE) ? 2 : -2;
        coef = 1.0;
        return true;
      case 3:
        if (unit_start(p.prevState) && peek() == ')') {
          consume();
          if (!parse::action_rowname(p)) return false;
          p.state = 1;
          return true;
        }
        return term();
      case 4:
        end_row(p.relCode);
        return false;
      case 6:
        if (rhsDue) return parse::fail(p, 12);
        p.relCode = token == P_LE || token == P_LT ? 1 : token == P_EQ ? 0 : -1;
        coef = 1.0;
        rhsDue = true;
        return true;
      case 7:
        rhs(p.sym.val);
        return false;
      case 8:
        if (token == P_MINUS) coef = -1.0;
        return true;
      case 9:
        if (rhsDue) {
          rhs(p.sym.val);
          return false;
        }
        if (unit_start(p.prevState) && peek() == ')' && whole(p.sym.val)) {
          consume();
          p.state = 1;
          return true;
        }
        coef = coef == -1.0 ? -p.sym.val : p.sym.val;
        return true;
      case 10: case 15:
        if (token == P_MINUS) coef = -coef;
        return true;
      case 11: return title();
      case 12:
        keyword = token;
        named = false;
        coef = 1.0;
        return true;
      case 13: {
        int32_t kind = 0, idx = 0;
        find_name(p.wh, p.t, parse::name_of(p), kind, idx);
        if (kind != NK_SCALAR) return parse::fail(p, 1);
        parse::emit(p, C_PUSHV);
        parse::emit(p, idx);
        named = true;
        if (keyword == P_SUB || keyword == P_SLB) return true;
        parse::emit(p, keyword == P_INT ? kBin : keyword == P_GIN ? kGin : kFree);
        end_row(kTypeRow);
        return false;
      }
      case 14: {
        double v = coef < 0 ? -p.sym.val : p.sym.val;
        if (keyword == P_SUB || keyword == P_SLB) {  // the bound after the name
          if (!named) return parse::fail(p, 1);
          push_number(v);
          parse::emit(p, keyword == P_SUB ? kSub : kSlb);
          end_row(kTypeRow);
          return false;
        }
        // INT n or GIN n: the first n scalar variables.
        const int32_t nvars = p.c.numScalars;
        if (!(keyword == P_INT || keyword == P_GIN) || !whole(v) || v < 1 || v > nvars) return parse::fail(p, 1);
        const int32_t n = static_cast<int32_t>(std::lround(v));
        for (int32_t k = 1; k <= n; ++k) {
          parse::emit(p, C_PUSHV);
          parse::emit(p, k);
          parse::emit(p, keyword == P_INT ? kBin : kGin);
          end_row(kTypeRow);
        }
        return false;
      }
      default: {
        int32_t m = 9999;
        ERRMSH(p.wh, p.t, &m);
        p.done = true;
        return false;
      }
    }
  }
};

}  // namespace

void PTXPARSE(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &state, int32_t &symStart,
              int32_t &nerr) {
  Parse p(wh, tvq, mt, modptr);
  TvqCompiler &c = tvq->comp;
  p.state = state;
  p.relCode = -16;
  p.entryMark = c.numIns;
  nerr = 0;
  Ptx x(p);
  parse::emit(p, C_BEGROW);
  bool first = true;
  for (;;) {
    if (p.nerr != 0) break;
    if (p.state < 1 || p.state > 15) {
      int32_t m = 9999;
      ERRMSH(wh, tvq, &m);
      break;
    }
    if (c.numIns >= c.ilistCap - 64) {
      int32_t cap = c.ilistCap;
      if (grow_ints(wh, tvq, c.ilist, cap, cap * 2 > 1000 ? cap * 2 : 1000, 1000) != 0) {
        p.nerr = 41;
        break;
      }
      c.ilistCap = cap;
    }
    if (tvq->traceLevel >= 4) {
      char line[96];
      std::snprintf(line, sizeof line, " CALL GETSYM, ISTATE, MFREE=%d %d", p.state, tvq->bt.freeWords);
      core_say(tvq, tvq->curOut, "");
      core_say(tvq, tvq->curOut, line);
    }
    const State &st = kGrammar[p.state];
    int32_t cand[10];
    for (int32_t k = 0; k < st.n; ++k) cand[k] = st.e[k].token;
    const int32_t saved = p.modptr;
    int32_t scanErr = 0;
    p.sym = Symbol();
    GETSYM(wh, tvq, mt, p.modptr, kTexts, kStarts, cand, st.n, p.sym, -1, false, scanErr);
    p.symStart = p.sym.start;
    if (first || c.srcLine > c.lastLine) {
      parse::emit_linemark(p);
      first = false;
    }
    if (p.sym.index == -1) {
      p.nerr = -1;
      break;
    }
    if (tvq->traceLevel >= 4) {
      char line[160];
      std::snprintf(line, sizeof line, " BACK FROM GETSYM: SYM INDEX, DVAL, KWRK200B, NERR= %d %.15g %.20s %d",
                    p.sym.index, p.sym.val, p.sym.name, scanErr);
      core_say(tvq, tvq->curOut, line);
    }
    if (scanErr >= 1) {
      p.modptr = saved;
      p.nerr = scanErr + 35;
      break;
    }
    if (p.sym.index == 0) {
      p.nerr = 1;
      break;
    }
    const Entry &e = st.e[p.sym.index - 1];
    p.prevState = p.state;
    p.state = e.next;
    if (tvq->traceLevel >= 2) core_say(tvq, tvq->curOut, ("NEXT COMPILER STATE=" + std::to_string(p.state)).c_str());
    if (e.token >= P_INT && e.token <= P_SLB) x.skip_word();
    if (!x.action(e.token)) break;
  }
  if (p.nerr == -1) c.numIns = p.entryMark;  // the text ended: no unit
  state = p.state;
  symStart = p.symStart;
  nerr = p.nerr;
}

}  // namespace tavr::comp
