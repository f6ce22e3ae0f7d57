/*
 * modelparse.cpp - MODELPARSE, the table-driven compiler of the modelling
 * language. Each state lists the tokens that may come next; the scanner
 * returns which one matched, the matched entry names the next state, and
 * entering a state runs its action, which emits postfix instructions, works
 * on the operator stack or fills the model tables. Syntax errors are a
 * failure of the scanner to match; semantic errors come from the actions.
 *
 * This file holds the driver loop, instruction emission, the statement end
 * and the whole-text compilation; the actions are in parseexpr.cpp (the
 * expression part of a statement), parsesets.cpp (row names, set references
 * and the SETS section) and parsedata.cpp (DATA and INIT sections).
 */
#include <cctype>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "errmsh.h"
#include "model/compiler_state.h"
#include "model/gen.h"
#include "model/instrcode.h"
#include "model/modelparse.h"
#include "model/parse_int.h"
#include "model/parsetables.h"
#include "model/symtab.h"
#include "model/tokens.h"
#include "tvqtype.h"

namespace tavr::comp::parse {

// ---------------------------------------------------------------- emission

void emit(Parse &p, int32_t word) {
  TvqCompiler &c = p.c;
  if (c.numIns + 1 > c.ilistCap) {
    int32_t cap = c.ilistCap;
    if (grow_ints(p.wh, p.t, c.ilist, cap, c.numIns + 1, 1000) != 0) {
      if (p.nerr == 0) p.nerr = 41;
      return;
    }
    c.ilistCap = cap;
  }
  c.numIns += 1;
  iput(p.wh, p.t, c.ilist, c.numIns, word);
}

void emit_code(Parse &p, int32_t code) {
  emit(p, code);
  p.lastCode = code;
}

void emit_double(Parse &p, double v) {
  int32_t w[2];
  std::memcpy(w, &v, sizeof v);
  emit(p, w[0]);
  emit(p, w[1]);
}

void emit_text(Parse &p, const std::string &s) {
  emit(p, static_cast<int32_t>(s.size()));
  for (size_t k = 0; k < s.size(); k += 4) {
    int32_t w = 0;
    std::memcpy(&w, s.data() + k, s.size() - k < 4 ? s.size() - k : 4);
    emit(p, w);
  }
}

void patch(Parse &p, int32_t pos, int32_t v) { iput(p.wh, p.t, p.c.ilist, pos, v); }

void emit_linemark(Parse &p) {
  emit(p, C_LINEMARK);
  emit(p, p.c.srcLine);
  p.c.lastLine = p.c.srcLine;
}

// ----------------------------------------------------------- small helpers

bool fail(Parse &p, int32_t status) {
  p.nerr = status;
  p.done = true;
  return false;
}

// The next non-blank character of the buffer, not consumed.
char peek(Parse &p) {
  int32_t pos = p.c.buffPtr;
  int32_t line = p.c.srcLine;
  char ch;
  GETKX2(p.t, ' ', p.c.buff, pos, p.c.buffLen, ch);
  p.c.srcLine = line;
  return ch;
}

void push(Parse &p, int32_t value, int32_t kind) { p.ops.push_back({value, kind}); }

bool top_is_token(const Parse &p, int32_t token) {
  return !p.ops.empty() && p.ops.back().kind == 0 && p.ops.back().value == token;
}

bool top_is_body_frame(const Parse &p) {
  return top_is_token(p, T_FOR) || top_is_token(p, T_IFC) || top_is_token(p, T_ELSE) ||
         top_is_token(p, T_WHILE);
}

int32_t op_code(int32_t token) { return token <= 4 ? token + 18 : token + 26; }

// Pops and emits every operator on top of the stack.
void flush(Parse &p) {
  while (!p.ops.empty() && (p.ops.back().kind == 0 || p.ops.back().kind == 4) &&
         p.ops.back().value < 38 && p.ops.back().value >= 3) {
    emit_code(p, op_code(p.ops.back().value));
    p.ops.pop_back();
  }
}

const char *name_of(const Parse &p) { return p.sym.name; }

void put_text2(Parse &p, const char *name, int32_t n) {
  std::memset(p.t->msg.text2, ' ', sizeof p.t->msg.text2);
  std::memcpy(p.t->msg.text2, name, n);
}

void name_in_use(Parse &p) {
  int32_t n = 0;
  while (n < TVQ_NAMEW && p.sym.name[n] != ' ') ++n;
  put_text2(p, p.sym.name, n);
  std::memset(p.t->msg.text1, ' ', sizeof p.t->msg.text1);
  std::memcpy(p.t->msg.text1, p.sym.name, n);
}

// ------------------------------------------------------ set table helpers

// Room for set number `need` - 1 and its end entries: the engine state's set
// tables grow through GROWSYMTAB, the compiler's own per-set tables by doubling.
[[nodiscard]] int32_t grow_set_tables(Parse &p, int32_t need) {
  TvqCompiler &c = p.c;
  while (ks_name(c) <= 0 || num_sets(c) >= p.t->setCap - 1) {
    int32_t st = 0;
    GROWSYMTAB(p.wh, p.t, &st);
    if (st != 0) return 41;
  }
  if (c.tupleBlk > 0 && need <= c.setCap) return 0;
  int32_t *tabs[] = {&c.tupleBlk, &c.setBuilt, &c.parentStart, &c.setCondPtr};
  int32_t newCap = c.setCap;
  for (int32_t *b : tabs) {
    int32_t cap = c.setCap;
    if (*b > 0 && need <= cap) continue;
    if (*b <= 0) cap = 0;
    if (grow_ints(p.wh, p.t, *b, cap, need, 64) != 0) return 41;
    newCap = cap;
  }
  c.setCap = newCap;
  return 0;
}

int32_t set_members(Parse &p, int32_t s) { return iget(p.wh, p.t, ihsm_nmems(p.c), s); }

// A dense derived set whose members are not simply every combination of its
// index sets' members: it has a membership condition, or a derived parent
// that is not such a full product (sparse, or still to be generated). Such a
// set is generated member by member in the set builder.
static bool needs_generation(Parse &p, int32_t s) {
  TvqCompiler &c = p.c;
  if (iget(p.wh, p.t, c.setCondPtr, s + 1) > iget(p.wh, p.t, c.setCondPtr, s)) return true;
  // Parents come before their children, so this looks only at earlier sets.
  for (int32_t k = iget(p.wh, p.t, c.parentStart, s); k < iget(p.wh, p.t, c.parentStart, s + 1); ++k) {
    int32_t q = iget(p.wh, p.t, c.setParents, k);
    if (q < 1 || q >= s || set_positions(p.wh, p.t, q) == 0) continue;
    if (iget(p.wh, p.t, its_dns(c), q) >= 0) return true;
    if (iget(p.wh, p.t, c.setBuilt, q) != 1 && needs_generation(p, q)) return true;
  }
  return false;
}

// Makes the members of a set known where they follow from its parents: a
// primitive set with its list, a dense derived set over built parents. A set
// that needs generating is left alone while its declaration is read (its
// condition may read data given later) and built by the set builder when a
// DATA statement needs its members, so data fill its actual members in order.
int32_t build_set(Parse &p, int32_t s) {
  TvqCompiler &c = p.c;
  if (s < 1 || s > num_sets(c)) return 0;
  if (iget(p.wh, p.t, c.setBuilt, s) == 1) return 0;
  int32_t pos = set_positions(p.wh, p.t, s);
  if (pos == 0) {
    if (set_members(p, s) < 1) return 0;
  } else if (iget(p.wh, p.t, its_dns(c), s) < 0) {
    int64_t n = 1;
    for (int32_t k = 1; k <= pos; ++k) {
      int32_t q = set_index_set(p.wh, p.t, s, k);
      if (set_members(p, q) < 1) return 0;
      n *= set_members(p, q);
      if (n > TVQ_MAXINT) return 167;
    }
    if (needs_generation(p, s)) {
      if (c.inSets) return 0;
      int32_t st = 0;
      BUILDSET(p.wh, p.t, &s, &st);
      return st != 0 ? 167 : 0;
    }
    iput(p.wh, p.t, ihsm_nmems(c), s, static_cast<int32_t>(n));
  }
  iput(p.wh, p.t, c.setBuilt, s, 1);
  return alloc_elements(p, s) != 0 ? 167 : 0;
}

// Element slots for every attribute of a set whose members are known, taken
// downward from the top of the variable table.
int32_t alloc_elements(Parse &p, int32_t s) {
  TvqCompiler &c = p.c;
  TVQTYPE *t = p.t;
  if (iget(p.wh, t, ina_ntr(c), s) > 0) return 0;
  int32_t attrs = iget(p.wh, t, last_ub(c), s + 1) - iget(p.wh, t, last_ub(c), s);
  int64_t need = static_cast<int64_t>(set_members(p, s)) * attrs;
  if (need <= 0) return 0;
  if (need > TVQ_MAXINT / 2) return 41;
  while (t->varCap - t->varRegular - t->varTail < need) {
    int32_t wanted = t->varCap > static_cast<int32_t>(need) ? t->varCap : static_cast<int32_t>(need);
    int32_t st = 0;
    GROWVARS(p.wh, t, &wanted, &st);
    if (st != 0) return 41;
  }
  int32_t first = t->varCap - t->varTail - static_cast<int32_t>(need) + 1;
  t->varTail += static_cast<int32_t>(need);
  iput(p.wh, t, ina_ntr(c), s, first);
  if (c.vars < t->varCap) c.vars = t->varCap;
  return 0;
}

// A new scalar variable: its name and the next slot from the bottom of the
// variable table.
int32_t add_scalar(Parse &p, const char *name, int32_t &index) {
  TvqCompiler &c = p.c;
  TVQTYPE *t = p.t;
  if (t->varRegular + t->varTail >= t->varCap) {
    int32_t wanted = t->varCap > 256 ? t->varCap : 256;
    int32_t st = 0;
    GROWVARS(p.wh, t, &wanted, &st);
    if (st != 0) return 41;
  }
  if (int32_t st = name_add(p.wh, t, c.scalarNames, c.numScalars, c.scalarCap, name); st) return st;
  t->varRegular += 1;
  index = c.numScalars;
  if (c.vars < t->varCap) c.vars = t->varCap;
  return 0;
}

// ------------------------------------------------------ implicit subscripts

bool implicit_subscripts(Parse &p, int32_t d) {
  TvqCompiler &c = p.c;
  if (c.indexCount < d) return fail(p, 16);
  emit(p, -59);
  for (int32_t k = c.indexCount - d + 1; k <= c.indexCount; ++k) {
    emit(p, C_PUSHX);
    emit(p, c.indexSlot[k - 1]);
  }
  emit(p, -58);
  return true;
}

// ----------------------------------------------------------- row closing

bool statement_closing_code(int32_t code) {
  switch (code) {
    case -2: case 8: case 0: case 17: case 154: case 141: case 142: case 143: case 324:
    case 325: case 159: case 129: case 130: case 105: case 253: case 254: case 255: case 305:
    case 311: case 312: case 313: case 314: case 315: case 294: case 316: case 318: case 319:
    case 320: case 140: case 323: case 326: case 327: case 328: case 329: case 333: case 335:
    case 337:
      return true;
    default:
      return false;
  }
}

bool calc_statement_code(int32_t code) {
  return code == 100 || code == 106 || code == 153 || code == 151 || code == 152 || code == 165 ||
         code == 101 || code == 169 || code == 104 || code == -60 || (code >= 256 && code <= 275);
}

// End-of-statement check: nothing may be left open.
void end_check(Parse &p) {
  if (!p.ops.empty() || p.loopLevel() > 0) {
    fail(p, 1);
    return;
  }
  p.nerr = 0;
  p.done = true;
}

// The flush of the statement end; false when the statement cannot end here.
bool end_flush(Parse &p, bool forRelation) {
  flush(p);
  if (p.ops.empty()) {
    if (p.parenDepth == 0) return true;
    return fail(p, 2);
  }
  // calc: a statement directly in the body of an @IFC( (its condition closed).
  if (top_is_token(p, T_IFC) && !p.ifc.empty() && p.ifc.back().depth == p.parenDepth) {
    if (p.ifc.back().state == 1) return fail(p, 1);
    return true;
  }
  Loop *l = p.innerLoop();
  if (l != nullptr && p.parenDepth == l->depth + 1) {
    if (l->start < 0) return fail(p, 1);
    if (forRelation && !(p.ops.back().kind == 0 && top_is_body_frame(p))) return fail(p, 2);
    return true;
  }
  return fail(p, 2);
}

void clear_row(Parse &p) {
  p.rowStarted = false;
  p.rowDeferred = false;
  p.relCode = -16;
  p.rowCount = 0;
  p.lhsCount = 0;
  p.calcOutput = false;  // calc
}

bool action_set_end(Parse &p);

// The statement-end step for ';' and END.
void statement_end(Parse &p, bool atEnd) {
  if (!end_flush(p, false)) return;
  if (atEnd) {
    end_check(p);
    return;
  }
  if (!statement_closing_code(p.lastCode)) {
    if (p.c.inSets && p.c.inSetCond) {
      // The membership condition ends with the declaration.
      p.rowStarted = p.rowDeferred = false;
      p.relCode = -16;
      p.openConds = 0;
      p.state = 44;
      if (action_set_end(p)) end_check(p);
      return;
    }
    if (p.prevState == 1 && p.relCode == -16 && p.lastCode == -1) {
      // An empty statement: the loop goes on as if the unit began here.
      clear_row(p);
      // calc: a CALC unit keeps the statements before the empty one.
      if (!p.calcFlag) p.c.numIns = p.entryMark;
      p.curToken = 0;
      return;
    }
    // calc: an output call (@WRITE(, @WRITEFOR( ...) is a statement of its own.
    if (!p.c.inData && p.relCode == -16 && p.c.outNest == 0 && !(p.calcFlag && p.calcOutput)) {
      fail(p, 5);
      return;
    }
    if (p.relCode == 0 || p.relCode == 1 || p.relCode == -1) emit_code(p, C_SUB);
    if (p.c.outNest == 0 && p.relCode != -16) {
      if (p.relCode == 4 && !calc_statement_code(p.lastCode)) {
        fail(p, 245);
        return;
      }
      emit(p, C_ENDROW);
      emit(p, p.relCode);
      p.lastCode = 0;
    }
  }
  p.relCode = -16;
  if (p.openConds > 0) {
    fail(p, 1);
    return;
  }
  if (p.loopLevel() == 0 && p.calcFlag == 0) {
    end_check(p);
    return;
  }
  clear_row(p);
}


// ---------------------------------------------------------------- driver

bool action_semicolon(Parse &p) {
  if (p.prevState == 60) {
    p.nerr = 0;
    p.done = true;
    return false;
  }
  if (peek(p) == ')' && !p.c.inData) return true;
  p.lhsCount = 0;
  p.rowCount = 0;
  statement_end(p, false);
  return !p.done;
}

bool action_end(Parse &p) {
  if (!p.ops.empty() || p.loopLevel() > 0 || p.parenDepth > 0) return fail(p, 2);
  if (p.c.inData || p.calcFlag || p.c.inSubm) return fail(p, 1);  // calc: also an open submodel
  statement_end(p, true);
  return false;
}

bool no_action_state(int32_t s) {
  switch (s) {
    case 48: case 53: case 77: case 93: case 107: case 114: case 115: case 119: case 120: case 121:
      return true;
    default:
      return false;
  }
}

bool state_only(int32_t s) {
  switch (s) {
    case 29: case 33: case 37: case 39: case 40: case 43: case 47: case 51: case 76: case 82:
    case 87: case 103: case 123: case 124: case 127: case 148: case 153: case 156:
    case 158: case 159: case 165:
      return true;
    default:
      return false;
  }
}

// Runs the action of the state just entered; false ends the call.
bool run_action(Parse &p) {
  switch (p.state) {
    case 1: return action_semicolon(p);
    case 2: return action_unary(p);
    case 3: return action_operand(p);
    case 4: return action_binary(p);
    case 5: return action_objective(p);
    case 6: return action_relation(p);
    case 7: return action_function(p);
    case 8: return action_aggregate(p);
    case 9: return action_loop_set(p);
    case 10: return action_index_open(p);
    case 11: return action_index_name(p);
    case 12: return action_index_comma(p);
    case 13: return action_index_close(p);
    case 14: return action_colon(p);
    case 15: return action_end(p);
    case 16: return action_subscript_open(p);
    case 17: return action_comma(p);
    case 18: return action_rparen(p);
    case 19: return action_for(p);
    case 20: return action_condition(p);
    case 21: return action_rowname_open(p);
    case 22: return action_rowname(p);
    case 23: return action_rowname_close(p);
    case 24: return action_size(p);
    case 25: case 26: case 27: case 28: case 30: case 31: case 32: case 34: case 58: case 85:
    case 95: case 96: case 97:
      return data_action(p);
    // dlcomp: data-link inputs, member lists from links and output statements
    case 62: case 63: case 64: case 65: case 66: case 67: case 68: case 69: case 70: case 71:
    case 72: case 73: case 74: case 75: case 78: case 79: case 86: case 101: case 102: case 104:
    case 136: case 137: case 138:
      return link_action(p);
    case 140: return action_distribution_table(p);
    case 141: case 142: case 152: return action_empty_argument(p);
    case 134: return action_link_value(p);
    case 135: return action_link_output(p);
    case 151: return action_matrix_function(p);
    case 146: case 147: case 149: return action_posd(p);  // gen: @POSD(
    case 35: return action_sets_open(p);
    case 36: return action_set_name(p);
    case 38: return action_parent(p);
    case 41: return action_set_colon(p);
    case 42: return action_attribute(p);
    case 44:
      if (!action_set_end(p)) return false;
      end_check(p);
      return false;
    case 45: return action_primitive_list(p);
    case 46: return action_primitive_member(p);
    case 49: return action_derived_list(p);
    case 50: return action_derived_member(p);
    case 52: return action_list_close(p);
    case 88: return action_set_range(p);
    case 55: return action_sets_close(p);
    case 56: return action_set_condition(p);
    case 57: return action_parent_index(p);
    case 59: return action_in(p);
    case 60: return action_title(p);
    case 61: return action_warn(p);
    case 129:
      p.nerr = 0;
      p.done = true;
      return false;
    // calc: CALC sections, submodels, procedures and control statements
    case 99: case 100: case 105: case 108: case 109: case 110: case 111: case 112: case 116:
    case 117: case 139: case 143: case 144: case 145: case 157: case 160: case 106: case 113:
    case 122: case 125: case 128:
      return calc_action(p);
    default:
      if (state_only(p.state)) return true;
      if (no_action_state(p.state)) {
        int32_t n = 99999;
        ERRMSH(p.wh, p.t, &n);
        p.done = true;
        return false;
      }
      return fail(p, kNotBuilt);
  }
}

void prologue(Parse &p, int32_t token) {
  if (p.rowStarted) return;
  if (p.state == 25 || p.state == 35 || p.state == 105) {
    p.rowStarted = true;
    return;
  }
  if (p.rowDeferred) return;
  if (token == T_FOR || token == T_IFC || token == T_SUBMODEL || token == T_WHILE) {
    p.rowDeferred = true;
    return;
  }
  if (token == T_CALC || token == T_CALCB || token == T_ELSE || token == T_ENDSUBMODEL || token == T_END)
    return;
  if (p.state >= 127 && p.state <= 129) return;
  emit(p, C_BEGROW);
  p.lastCode = C_BEGROW;
  if (p.c.srcLine > p.c.lastLine) emit_linemark(p);
  p.rowStarted = true;
}

// Only LINEMARK pairs and BEGROW words since the mark: nothing to keep.
bool empty_unit(Parse &p) {
  TvqCompiler &c = p.c;
  if (c.numIns - p.entryMark <= 1) return true;
  for (int32_t q = p.entryMark + 1; q <= c.numIns;) {
    int32_t w = iget(p.wh, p.t, c.ilist, q);
    if (w == C_BEGROW) {
      q += 1;
    } else if (w == C_LINEMARK) {
      q += 2;
    } else {
      return false;
    }
  }
  return true;
}

// The symbol loop: reads one symbol among those the current state expects,
// moves to the state it leads to and runs that state's action, until an
// action ends the unit or a status stops it.
void symbol_loop(Parse &p) {
  TvqCompiler &c = p.c;
  const int16_t *starts = state_start();
  const int16_t *tokens = state_tokens();
  const int16_t *nexts = state_next();
  int32_t cand[512];
  for (;;) {
    if (p.state < 1 || p.state >= kNumStates) {
      int32_t n = 99999;
      ERRMSH(p.wh, p.t, &n);
      break;
    }
    if (c.numIns >= c.ilistCap - 256) {
      int32_t cap = c.ilistCap;
      int32_t want = cap * 2 > 1000 ? cap * 2 : 1000;
      if (grow_ints(p.wh, p.t, c.ilist, cap, want, 1000) != 0) {
        p.nerr = 41;
        break;
      }
      c.ilistCap = cap;
    }
    int32_t first = starts[p.state], count = starts[p.state + 1] - first;
    if (count > 512) count = 512;
    for (int32_t k = 0; k < count; ++k) cand[k] = tokens[first + k];
    int32_t savedModptr = p.modptr;
    int32_t scanErr = 0;
    p.sym = Symbol();
    GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), cand, count, p.sym, T_END, data_nonum(p),
           scanErr);
    p.symStart = p.sym.start;
    if (p.t->traceLevel >= 4) {
      char line[160];
      std::snprintf(line, sizeof line, " BACK FROM GETSYM: SYM INDEX, VAL8, KWRK200B, NERR= %d %.15g %.20s %d",
                    p.sym.index, p.sym.val, p.sym.name, scanErr);
      core_say(p.t, p.t->curOut, line);
      core_say(p.t, p.t->curOut, "");
    }
    if (scanErr >= 1) {
      p.modptr = savedModptr;
      p.nerr = scanErr + 35;
      break;
    }
    if (p.curToken != 0 && c.srcLine > c.lastLine) emit_linemark(p);
    if (p.sym.index < 1) {
      char ch = peek(p);
      p.nerr = (ch == ' ' && p.parenDepth >= 1) ? 2 : 1;
      break;
    }
    int32_t t = cand[p.sym.index - 1];
    p.curToken = t;
    if (p.calcFlag == 0 && c.outNest == 0 && !c.inData && !c.inSets && !c.inInit && t >= 44 &&
        !model_allowed(t)) {
      p.nerr = 73;
      break;
    }
    if (p.threadSafe == 1 && !thread_safe(t)) p.threadSafe = 0;
    if ((t == T_R || t == T_RCMD) && !(p.t->platform >= 11 && p.t->platform <= 14)) {
      p.nerr = 142;
      break;
    }
    p.prevState = p.state;
    p.state = nexts[first + p.sym.index - 1];
    if (p.t->traceLevel >= 4) {
      char line[40];
      std::snprintf(line, sizeof line, " NEW STATE: %d", p.state);
      core_say(p.t, p.t->curOut, line);
    }
    prologue(p, t);
    if (!run_action(p) || p.done || p.nerr != 0) break;
    if (static_cast<int32_t>(p.ops.size()) >= kOpStackLimit) {
      p.nerr = 4;
      break;
    }
  }
}

}  // namespace tavr::comp::parse

namespace tavr::comp {
using namespace parse;

void MODELPARSE(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &state,
                int32_t &symStart, int32_t &calcFlag, int32_t &procFlag, int32_t &submodelFlag,
                int32_t outlineMode, int32_t &threadSafe, int32_t &nerr) {
  Parse p(wh, tvq, mt, modptr);
  p.outlineMode = outlineMode;
  TvqCompiler &c = tvq->comp;
  threadSafe = 1;
  calcFlag = 0;
  procFlag = 0;
  nerr = 0;
  c.outNest = 0;
  c.indexCount = 0;
  tvq->nameScanMode = 11;
  p.entryMark = c.numIns;
  p.state = state;
  set_unary_minus_priority(c.unaryM != 0);
  symbol_loop(p);
  if (empty_unit(p)) c.numIns = p.entryMark;
  tvq->nameScanMode = 11;
  state = p.state;
  symStart = p.symStart;
  threadSafe = p.threadSafe;
  nerr = p.nerr;
  // calc: what the caller does with the unit (run it, store a procedure) and
  // whether a submodel is still open.
  calcFlag = p.calcFlag;
  procFlag = p.procFlag;
  submodelFlag = c.inSubm;
}

void begin_compilation(int32_t *wh, TVQTYPE *tvq) {
  clear_model_tables(wh, tvq);
  reset_reader(tvq);
}

namespace {
// True when nothing but blanks remains of the model text.
bool text_exhausted(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &nerr) {
  TvqCompiler &c = tvq->comp;
  for (;;) {
    int32_t pos = c.buffPtr;
    int32_t line = c.srcLine;
    char ch;
    GETKX2(tvq, ' ', c.buff, pos, c.buffLen, ch);
    c.srcLine = line;
    if (ch != ' ') return false;
    if ((modptr >= mt.len || c.eofSeen) && tvq->ft.current == 0) return true;
    FILBUF(wh, tvq, mt, modptr, nerr);
    if (nerr != 0) return false;
  }
}

[[nodiscard]] int32_t record_expression(int32_t *wh, TVQTYPE *tvq, int32_t firstWord, int32_t safe) {
  TvqCompiler &c = tvq->comp;
  if (c.numExp + 2 > c.expCap || c.expPtr <= 0) {
    int32_t cap = c.expCap, cap2 = c.expCap;
    int32_t need = c.numExp + 2 > 2 * c.expCap ? c.numExp + 2 : 2 * c.expCap;
    if (grow_ints(wh, tvq, c.expPtr, cap, need, 64) != 0) return 41;
    if (grow_ints(wh, tvq, c.expSafe, cap2, need, 64) != 0) return 41;
    c.expCap = cap;
  }
  c.numExp += 1;
  iput(wh, tvq, c.expPtr, c.numExp, firstWord);
  iput(wh, tvq, c.expPtr, c.numExp + 1, c.numIns + 1);
  iput(wh, tvq, c.expSafe, c.numExp, safe);
  return 0;
}
}  // namespace

int32_t compile_text(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &symStart, int32_t outlineMode) {
  begin_compilation(wh, tvq);
  TvqCompiler &c = tvq->comp;
  // The settings the compiler reads stay as they were when it started.
  c.unaryM = tvq->wsInt[96];
  c.usePnm = tvq->wsInt[35];
  c.loopOp = tvq->wsInt[119];
  int32_t modptr = 0, state = kStartState;
  tvq->msg.sourceReading = 1;
  int32_t status = 0;
  for (;;) {
    int32_t readErr = 0;
    if (text_exhausted(wh, tvq, mt, modptr, readErr)) break;
    if (readErr != 0) {
      status = readErr + 35;
      break;
    }
    int32_t mark = c.numIns;
    int32_t calcFlag = 0, procFlag = 0, submodelFlag = 0, safe = 1, nerr = 0;
    MODELPARSE(wh, tvq, mt, modptr, state, symStart, calcFlag, procFlag, submodelFlag, outlineMode, safe,
               nerr);
    if (nerr != 0) {
      status = nerr;
      break;
    }
    if (c.numIns > mark) {
      if (int32_t st = record_expression(wh, tvq, mark + 1, safe); st != 0) {
        status = st;
        break;
      }
    }
    if (state == 15) break;  // END
  }
  if (status != 0) {
    // The message points at the failing symbol while the source is still there.
    tvq->msg.iarg[0] = symStart;
    int32_t number = status + 10;
    ERRMSH(wh, tvq, &number);
  } else if (c.bigNumCount > 0) {
    int32_t number = 234;
    ERRMSH(wh, tvq, &number);
  }
  tvq->msg.sourceReading = 0;
  return status;
}

int32_t compile_model(int32_t *wh, TVQTYPE *tvq, int32_t &symStart, int32_t outlineMode) {
  std::vector<int32_t> starts;
  std::string text;
  int32_t lines = tvq->modelLines;
  if (lines > 0 && tvq->lineBlk > 0 && tvq->textBlk > 0) {
    const int32_t *tab = blk_i(wh, tvq, tvq->lineBlk);
    starts.assign(tab, tab + lines + 1);
    int32_t len = starts[lines] - 1;
    text.assign(blk_c(wh, tvq, tvq->textBlk), len > 0 ? static_cast<size_t>(len) : 0);
  } else {
    lines = 0;
    starts.push_back(1);
  }
  ModelText mt;
  mt.text = text.data();
  mt.len = static_cast<int32_t>(text.size());
  mt.lineStart = starts.data();
  mt.lines = lines;
  return compile_text(wh, tvq, mt, symStart, outlineMode);
}

}  // namespace tavr::comp
