/*
 * parseexpr.cpp - the compiler's actions for the expression part of a
 * statement: operands and their implicit subscripts, operators by priority,
 * relations, function calls, set loops with their index lists and
 * conditions, and the closing step at ":" and ")". Also the parts of a CALC
 * statement that live in its expressions: receiving names before "=", data
 * links and multi-result functions after it, and empty arguments.
 */
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "errmsh.h"
#include "model/compiler_state.h"
#include "model/instrcode.h"
#include "model/parse_int.h"
#include "model/parsetables.h"
#include "model/symtab.h"
#include "model/tokens.h"
#include "tvqtype.h"

namespace tavr::comp::parse {

// ------------------------------------------------------------- operands

// The position of a member name within its primitive set (the first set
// that has it), or 0.
int32_t member_position(Parse &p, const char *name) {
  TvqCompiler &c = p.c;
  int32_t k = name_find(p.wh, p.t, c.kpName, c.numPrimNames, name);
  if (k == 0) return 0;
  for (int32_t s = 1; s <= num_sets(c); ++s) {
    if (set_positions(p.wh, p.t, s) != 0) continue;
    int32_t first = iget(p.wh, p.t, inx_ntr(c), s), n = iget(p.wh, p.t, ihsm_nmems(c), s);
    if (first >= 1 && k >= first && k < first + n) return k - first + 1;
  }
  return 0;
}

// True when the next non-blank characters after position pos of the scan
// buffer spell the token's text (upper-cased; blanks between its characters
// are skipped as the scanner skips them). Nothing is consumed.
static bool key_ahead(Parse &p, int32_t pos, int32_t token) {
  std::string_view text = token_text(token);
  int32_t line = p.c.srcLine;
  bool match = true;
  for (char want : text) {
    if (want == ' ') continue;
    char ch;
    GETKX2(p.t, ' ', p.c.buff, pos, p.c.buffLen, ch);
    if (std::toupper(static_cast<unsigned char>(ch)) != want) {
      match = false;
      break;
    }
  }
  p.c.srcLine = line;
  return match;
}

// In a CALC statement, the first receiving name followed by '=' takes the
// whole attribute when a function that fills whole attributes follows.
static bool whole_attribute_function_follows(Parse &p) {
  static const int32_t kFill[] = {T_OLE, T_TEXT, T_READLN, T_READRM, T_INPUT, T_R, T_ODBC, 326, 327,
                                  T_POINTER, T_STM2YMDHMS, T_EIGEN, T_CHOLESKY, T_INVERSE, T_TRANSPOSE,
                                  T_QRFACTOR, T_REGRESS, T_DETERMINANT, 291, T_QRAND};
  int32_t pos = p.c.buffPtr;
  int32_t line = p.c.srcLine;
  char ch;
  GETKX2(p.t, ' ', p.c.buff, pos, p.c.buffLen, ch);  // the '='
  p.c.srcLine = line;
  if (ch != '=') return false;
  for (int32_t t : kFill)
    if (key_ahead(p, pos, t)) return true;
  return false;
}

// The innermost frame is a matrix function, which takes whole attributes.
static bool in_matrix_call(const Parse &p) {
  if (p.ops.size() < 2 || p.ops.back().kind != 0) return false;
  int32_t t = p.ops.back().value;
  return t >= T_EIGEN && t <= T_QRFACTOR;
}

// An attribute named without '(' stands for the whole attribute.
static bool whole_attribute(Parse &p, bool receiving) {
  if (p.relCode == 4) return true;
  if (!p.ops.empty() && p.ops.back().kind == 4) return true;
  if (!p.calcFlag) return false;
  char ch = peek(p);
  if ((p.relCode != -16 || p.c.outNest > 0) && (ch == ')' || ch == ',') && in_matrix_call(p)) return true;
  if (!receiving) return false;
  if (p.lhsCount >= 1) return true;
  return ch == ',' || (ch == '=' && whole_attribute_function_follows(p));
}

bool operand_name(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  // A CALC statement may begin with a list of receiving names.
  const bool receiving = p.calcFlag && p.relCode == -16 && p.lhsCount >= 0;
  switch (kind) {
    case NK_NONE: {
      if (c.usePnm >= 1) {
        // A primitive-set member stands for its position in its set.
        int32_t pos = member_position(p, name_of(p));
        if (pos > 0) {
          emit(p, C_PUSHN);
          emit_double(p, pos);
          p.lastCode = C_PUSHN;
          p.subscriptable = false;
          return true;
        }
      }
      if (int32_t st = add_scalar(p, name_of(p), idx); st) return fail(p, st);
      [[fallthrough]];
    }
    case NK_SCALAR:
      emit(p, C_PUSHV);
      emit(p, idx);
      p.lastCode = C_PUSHV;
      p.subscriptable = false;
      if (receiving) {
        char ch = peek(p);
        if (ch == ',' || ch == '=') p.lhsCount += 1;
      }
      return true;
    case NK_SET: {
      if (receiving && c.outNest == 0) {
        p.lhsCount += 1;
        emit_code(p, kPshStRef);
        emit(p, idx);
        p.subscriptable = false;
        return true;
      }
      int32_t d = set_dim(p.wh, p.t, idx);
      if (peek(p) == '(') {
        push(p, d, 1);
        push(p, idx, 1);
      } else {
        if (!implicit_subscripts(p, d)) return false;
        emit(p, C_PUSHSETN);
        emit(p, idx);
        p.lastCode = C_PUSHSETN;
        p.threadSafe = 0;
      }
      p.subscriptable = true;
      return true;
    }
    case NK_INDEX:
      if (p.relCode == -16) {
        if (p.calcFlag && p.lhsCount >= 1) return fail(p, 1);
        p.lhsCount = -1;
      }
      emit(p, C_PUSHX);
      emit(p, c.indexSlot[idx - 1]);
      p.lastCode = C_PUSHX;
      p.subscriptable = false;
      return true;
    case NK_ATTR: {
      int32_t s = iget(p.wh, p.t, c.idOwnr, idx);
      int32_t d = set_dim(p.wh, p.t, s);
      if (peek(p) == '(') {
        push(p, d, 0);
        push(p, idx, 2);
        p.lhsCount = -1;
      } else if (whole_attribute(p, receiving)) {
        // The attribute as a whole: an argument of a distribution table, of
        // a CALC command or of a matrix function, or a receiving name.
        if (receiving) p.lhsCount += 1;
        emit_code(p, kPshAtRef);
        emit(p, idx);
      } else {
        if (p.loopLevel() == 0) return fail(p, 11);
        if (!implicit_subscripts(p, d)) return false;
        emit(p, C_PUSHS);
        emit(p, idx - iget(p.wh, p.t, last_ub(c), s) + 1);
        emit(p, s);
        p.lastCode = C_PUSHS;
      }
      p.subscriptable = true;
      return true;
    }
    case NK_ROW: {
      bool allowed = p.calcFlag || c.outNest > 0 || c.inSets;
      for (size_t k = 1; k < p.ops.size(); k += 1)
        if (p.ops[k].kind == 0 && (p.ops[k].value == T_SPSTGROW || p.ops[k].value == T_SPCHANCE ||
                                   p.ops[k].value == T_BLOCKROW))
          allowed = true;
      if (!allowed) return fail(p, 18);
      p.lhsCount = -1;
      int32_t d = iget(p.wh, p.t, c.rowDim, idx);
      if (p.calcFlag && p.relCode == 4 && peek(p) != '(') {
        // A CALC command takes the row as a whole.
        emit_code(p, kRowVec);
        emit(p, idx);
        p.subscriptable = true;
        return true;
      }
      if (peek(p) == '(' && d >= 1) {
        push(p, d, 3);
        push(p, idx, 3);
      } else {
        if (d >= 1 && !implicit_subscripts(p, d)) return false;
        emit(p, C_PUSHSR);
        emit(p, idx);
        p.lastCode = C_PUSHSR;
      }
      p.subscriptable = true;
      return true;
    }
    case NK_SUBMODEL:
      if (!p.calcFlag) return fail(p, 237);
      emit_code(p, kPushSubm);
      emit(p, idx);
      p.subscriptable = false;
      return true;
    case NK_PROC:  // calc: a procedure call or reference
      return calc_proc_operand(p, idx);
    case NK_PARAM:  // calc: a parameter of the procedure being compiled
      return calc_param_operand(p, idx);
    default:
      return fail(p, 1);
  }
}

bool action_operand(Parse &p) {
  if (p.curToken == TK_NUMBER) {
    emit(p, C_PUSHN);
    emit_double(p, p.sym.val);
    p.lastCode = C_PUSHN;
    p.subscriptable = false;
    return true;
  }
  if (p.curToken == TK_QUOTED) {
    emit(p, C_PUSHSTR);
    emit_text(p, p.sym.text);
    p.lastCode = C_PUSHSTR;
    p.threadSafe = 0;
    p.subscriptable = false;
    return true;
  }
  return operand_name(p);
}

// ----------------------------------------------------------- operators

bool action_binary(Parse &p) {
  int32_t t = p.curToken;
  while (!p.ops.empty() && p.ops.back().kind == 0 && p.ops.back().value < 38 && p.ops.back().value >= 3 &&
         op_priority(p.ops.back().value) >= op_priority(t)) {
    emit_code(p, op_code(p.ops.back().value));
    p.ops.pop_back();
  }
  push(p, t, 0);
  return true;
}

bool action_unary(Parse &p) {
  if (p.curToken == T_PLUS) return true;
  push(p, p.curToken == T_MINUS ? T_UMINUS : T_NOT, 0);
  return true;
}

bool action_relation(Parse &p) {
  int32_t t = p.curToken;
  if (p.c.inSetCond && p.c.inSets) return fail(p, 1);
  if (p.relCode == -16 && (p.ops.empty() || top_is_body_frame(p))) p.rowCount += 1;
  // A CALC statement assigns: "=" only (no curvature relation either).
  if (p.calcFlag && t != T_EQ) return fail(p, 215);
  if (p.relCode != -16) return fail(p, 12);
  if (p.c.outNest > 0) return fail(p, 199);
  p.relCode = (t == T_LE || t == T_LCE || t == T_LT) ? 1 : (t == T_EQ || t == T_ECE) ? 0 : -1;
  if (!end_flush(p, true)) return false;
  if (t == T_LCE) emit_code(p, C_CONVEXROW);
  if (t == T_ECE) emit_code(p, C_QCONVEXROW);
  if (t == T_GCE) emit_code(p, C_CONCAVEROW);
  return true;
}

bool action_objective(Parse &p) {
  if (p.calcFlag) return fail(p, 215);
  p.relCode = p.curToken == T_MAXEQ ? 2 : -2;
  return true;
}

// Reads the one symbol `token` that must come next; false with status 1
// (or an include failure) when it does not.
bool consume(Parse &p, int32_t token) {
  const int32_t cand[] = {token};
  Symbol s;
  int32_t nerr = 0;
  GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), cand, 1, s, -1, false, nerr);
  if (nerr > 0) return fail(p, nerr + 35);
  if (s.index != 1) return fail(p, 1);
  return true;
}

// The function-opening step.
bool open_function(Parse &p, int32_t token, int32_t relCode) {
  if (relCode == -16) {
    if (p.lhsCount >= 2) return fail(p, 1);
    p.lhsCount = -1;
  }
  push(p, arg_count(token), 0);
  push(p, token, 0);
  p.parenDepth += 1;
  if (token == T_WRITE || token == T_OKBOX || token == T_STOP || token == T_PAUSE) p.c.outNest += 1;
  if (token >= 125 && token <= 132) emit(p, C_STOPGEN);
  if (token == T_OLE && peek(p) == ',') {
    // An omitted workbook name: an empty text, and the ',' separates it
    // from the next argument as after an operand.
    emit(p, C_PUSHSTR);
    emit(p, 0);
    p.lastCode = C_PUSHSTR;
    p.threadSafe = 0;
    p.state = 3;
  }
  if (token == T_TEXT || token == T_READLN || token == T_READRM) {
    // An omitted file name takes its default; the closing step counts it.
    p.defArgDone = 0;
    char ch = peek(p);
    if (ch == ',' || ch == ')') {
      emit_code(p, kPushDefArg);
      p.defArgDone = 1;
      if (ch == ',' && !consume(p, TK_COMMA)) return false;
    }
  }
  return true;
}

bool action_function(Parse &p) {
  int32_t token = p.curToken;
  if (token == T_USER && !(p.t->platform == 13 || p.t->platform == 14)) return fail(p, 115);
  return open_function(p, token, p.relCode);
}

// @WARN( reads its message text at once.
bool action_warn(Parse &p) {
  if (!open_function(p, T_WARN, p.relCode)) return false;
  Symbol s;
  int32_t nerr = 0;
  static const int32_t kQuoted[] = {TK_QUOTED};
  GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), kQuoted, 1, s, -1, false, nerr);
  if (nerr > 0) return fail(p, nerr + 35);
  if (s.index != 1) return fail(p, 1);
  emit(p, C_PUSHSTR);
  emit_text(p, s.text);
  p.threadSafe = 0;
  p.state = 59;  // the ',' before the condition follows
  return true;
}

// ---------------------------------------------------------------- loops

bool loop_push(Parse &p, int32_t token) {
  p.parenDepth += 1;
  push(p, token == T_WRITEFOR ? -1 : 1, 0);
  push(p, token, 0);
  if (token == T_FOR && p.calcFlag == 0 && p.ops.size() > 2) {
    for (size_t k = 1; k < p.ops.size(); k += 2)
      if (!(p.ops[k].kind == 0 && p.ops[k].value == T_FOR)) return fail(p, 40);
  }
  return true;
}

bool action_aggregate(Parse &p) {
  switch (p.curToken) {
    case T_SUM:
      emit_code(p, C_PUSHZ);
      emit(p, 1);
      break;
    case T_MAX:
      emit_code(p, C_PUSHINF);
      emit_code(p, C_NEGATE);
      break;
    case T_MIN:
      emit_code(p, C_PUSHINF);
      break;
    case T_PROD:
      emit_code(p, C_PUSHN);
      emit_double(p, 1.0);
      break;
    case T_WRITEFOR:
      if (!p.c.inData && !p.calcFlag) return fail(p, 198);
      // A database or memory link writes whole columns, not a loop's lines.
      if (p.calcFlag && p.outState != -1 && (p.calcLinkToken == T_ODBC || p.calcLinkToken == T_POINTER))
        return fail(p, 74);
      p.c.outNest += 1;
      break;
    default:
      break;
  }
  return loop_push(p, p.curToken);
}

bool action_for(Parse &p) {
  emit_code(p, C_BEGFOR);
  return loop_push(p, T_FOR);
}

bool action_loop_set(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t s = name_find(p.wh, p.t, ks_name(c), num_sets(c), name_of(p));
  if (s == 0) return fail(p, 14);
  int32_t d = set_dim(p.wh, p.t, s);
  if (p.loopLevel() >= kMaxLoops) return fail(p, 8);
  Loop l;
  l.set = l.openSet = s;
  l.counterAtOpen = p.loopVars;
  l.depth = p.parenDepth - 1;
  l.firstIndex = c.indexCount + 1;
  p.openConds += 1;
  emit(p, C_SETUP);
  emit(p, s);
  emit(p, C_GETNEXT);
  emit(p, -1);
  l.start = c.numIns;
  emit_linemark(p);
  p.lastCode = C_GETNEXT;
  p.loops.push_back(l);
  if (peek(p) != '(') {
    if (c.indexCount + d > kMaxIndex) return fail(p, 7);
    for (int32_t k = 0; k < d; ++k) {
      c.indexCount += 1;
      std::memset(c.indexNames[c.indexCount - 1], ' ', TVQ_NAMEW);
      c.indexNames[c.indexCount - 1][0] = c.commentChar ? c.commentChar : '!';
      c.indexAlias[c.indexCount - 1] = 0;
      p.loopVars += 1;
      c.indexSlot[c.indexCount - 1] = p.loopVars;
    }
  } else {
    if (p.loops.size() >= kMaxLoops + 1) return fail(p, 8);
    Loop counting;
    counting.counting = true;
    counting.expect = d;
    p.loops.push_back(counting);
  }
  return true;
}

bool action_index_open(Parse &p) {
  p.parenDepth += 1;
  return true;
}

bool action_index_name(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  if (kind != NK_NONE && kind != NK_INDEX) return fail(p, 151);
  if (c.indexCount >= kMaxIndex) return fail(p, 7);
  c.indexCount += 1;
  int32_t k = c.indexCount;
  if (kind == NK_NONE) {
    c.indexAlias[k - 1] = 0;
    if (p.c.loopOp == 0) p.loopVars += 1;
  } else {
    c.indexAlias[k - 1] = idx;
    for (auto it = p.loops.rbegin(); it != p.loops.rend(); ++it)
      if (!it->counting) {
        it->kind += 1;
        break;
      }
  }
  std::memcpy(c.indexNames[k - 1], name_of(p), TVQ_NAMEW);
  return true;
}

bool action_index_comma(Parse &p) {
  if (p.loops.empty() || !p.loops.back().counting || p.loops.back().expect < 2) return fail(p, 16);
  p.loops.back().expect -= 1;
  return true;
}

bool action_index_close(Parse &p) {
  TvqCompiler &c = p.c;
  if (p.loops.empty() || !p.loops.back().counting || p.loops.back().expect != 1) return fail(p, 16);
  p.loops.pop_back();
  p.parenDepth -= 1;
  Loop *l = p.innerLoop();
  int32_t d = set_dim(p.wh, p.t, l->set);
  int32_t first = c.indexCount - d + 1;
  if (c.loopOp == 0) {
    for (int32_t k = first; k <= c.indexCount; ++k) c.indexSlot[k - 1] = k;
    return true;
  }
  if (l->kind < 1 || l->kind >= d) {
    for (int32_t k = first; k <= c.indexCount; ++k) {
      p.loopVars += 1;
      c.indexSlot[k - 1] = p.loopVars;
    }
    return true;
  }
  // Some indices are bound outside: loop over the index sets of the free
  // positions only, and test the whole tuple for membership at the ':'.
  Loop base = *l;
  for (auto it = p.loops.end(); it != p.loops.begin();) {
    --it;
    if (!it->counting) {
      p.loops.erase(it);
      break;
    }
  }
  bool withBegfor = top_is_token(p, T_FOR);
  bool reused = false;
  int32_t opened = 0;
  for (int32_t k = 1; k <= d; ++k) {
    int32_t idx = first + k - 1;
    if (c.indexAlias[idx - 1] != 0) {
      c.indexSlot[idx - 1] = c.indexSlot[c.indexAlias[idx - 1] - 1];
      continue;
    }
    if (p.loopLevel() >= kMaxLoops) return fail(p, 8);
    Loop nl = base;
    nl.kind = 0;
    nl.extra = 0;
    nl.set = set_index_set(p.wh, p.t, base.set, k);
    if (!reused) {
      patch(p, base.start - 2, nl.set);
      reused = true;
    } else {
      if (withBegfor) emit(p, C_BEGFOR);
      emit(p, C_SETUP);
      emit(p, nl.set);
      emit(p, C_GETNEXT);
      emit(p, 9999);
      nl.start = c.numIns;
    }
    p.loopVars += 1;
    c.indexSlot[idx - 1] = p.loopVars;
    p.loops.push_back(nl);
    opened += 1;
  }
  Loop &last = p.loops.back();
  last.kind = -1;
  last.extra = opened - 1;
  return true;
}

// The membership test of a split loop: the whole index tuple must be a
// member of the set the loop was opened on.
void emit_membership_test(Parse &p, const Loop &l) {
  TvqCompiler &c = p.c;
  int32_t d = set_dim(p.wh, p.t, l.openSet);
  emit(p, C_STOPGEN);
  for (int32_t k = c.indexCount - d + 1; k <= c.indexCount; ++k) {
    emit(p, C_PUSHX);
    emit(p, c.indexSlot[k - 1]);
  }
  emit(p, C_BEGINGEN);
  emit(p, C_IN);
  emit(p, l.openSet);
}

bool action_condition(Parse &p) {
  Loop *l = p.innerLoop();
  if (l == nullptr) return fail(p, 1);
  emit_code(p, C_BEGCND);
  l->start = -std::abs(l->start);
  l->hadCond = true;
  if (l->kind == -1) {
    emit_membership_test(p, *l);
    emit(p, C_DUPETOS);
    emit(p, C_IFGOTO);
    emit(p, -99999);
    l->condjump = p.c.numIns;
  } else if (l->kind >= 1) {
    int32_t tests = 0;
    for (int32_t i = l->firstIndex; i <= p.c.indexCount; ++i) {
      int32_t j = p.c.indexAlias[i - 1];
      if (j == 0) continue;
      emit(p, C_PUSHX);
      emit(p, p.c.indexSlot[j - 1]);
      emit(p, C_PUSHX);
      emit(p, p.c.indexSlot[i - 1]);
      emit(p, C_CMPEQ);
      if (++tests >= 2) emit(p, C_AND);
    }
    emit(p, C_DUPETOS);
    emit(p, C_IFGOTO);
    emit(p, -99999);
    l->condjump = p.c.numIns;
  }
  return true;
}

// ':' after a loop head or condition.
bool action_colon(Parse &p) {
  flush(p);
  TvqCompiler &c = p.c;
  if (top_is_token(p, T_IFC) || top_is_token(p, T_WHILE)) return calc_colon(p);  // calc
  if (c.inSets && p.loopLevel() == 0) {
    if (p.openConds < 1) return fail(p, 1);
    p.openConds -= 1;
    p.state = 41;
    return true;
  }
  Loop *l = p.innerLoop();
  if (l == nullptr) return fail(p, 1);
  if (p.parenDepth != l->depth + 1) return fail(p, 2);
  if (p.openConds < 1) return fail(p, 1);
  p.openConds -= 1;
  l->start = std::abs(l->start);
  auto back_jump = [&]() {
    emit(p, C_IFGOTO);
    emit(p, l->start - (c.numIns + 1) - 1);
  };
  if (!l->hadCond) {
    if (l->kind == -1) {
      emit_code(p, C_BEGCND);
      emit_membership_test(p, *l);
      emit_code(p, C_ENDCND);
      back_jump();
    } else if (l->kind >= 1) {
      emit_code(p, C_BEGCND);
      int32_t tests = 0;
      for (int32_t i = l->firstIndex; i <= c.indexCount; ++i) {
        int32_t j = c.indexAlias[i - 1];
        if (j == 0) continue;
        emit(p, C_PUSHX);
        emit(p, c.indexSlot[j - 1]);
        emit(p, C_PUSHX);
        emit(p, c.indexSlot[i - 1]);
        emit(p, C_CMPEQ);
        if (++tests >= 2) emit(p, C_AND);
      }
      emit_code(p, C_ENDCND);
      back_jump();
    }
  } else {
    if (l->kind != 0) {
      emit(p, C_AND);
      patch(p, l->condjump, c.numIns - l->condjump + 1);
    }
    emit_code(p, C_ENDCND);
    back_jump();
    l->condend = c.numIns;
  }
  if (!p.rowStarted && (top_is_token(p, T_FOR) || top_is_token(p, T_WHILE))) p.rowDeferred = false;
  if (p.calcFlag) p.lhsCount = 0;
  return true;
}

// ---------------------------------------------------------- closing step

// Functions whose instruction carries the argument count.
bool one_operand_count(int32_t token) {
  return token == 280 || token == 333 || token == 334 || (token >= 341 && token <= 360) ||
         token == 98 || token == 104 || token == 102 || token == 213 || token == 282 || token == 364;
}

// The words that end one loop level: GOTO back to its GETNEXT, POPSET, the
// exit distance into the GETNEXT operand, and ENDFOR for @FOR(.
void end_level(Parse &p, const Loop &l, int32_t token) {
  TvqCompiler &c = p.c;
  int32_t pp = c.numIns;
  int32_t s = l.start;
  emit(p, C_GOTO);
  emit(p, s - (pp + 3));
  emit(p, C_POPSET);
  patch(p, s, pp + 3 - s);
  p.lastCode = C_POPSET;
  if (token == T_FOR) emit_code(p, C_ENDFOR);
}

void drop_level(Parse &p) {
  for (auto it = p.loops.end(); it != p.loops.begin();) {
    --it;
    if (!it->counting) {
      p.loops.erase(it);
      return;
    }
  }
}

bool close_loop(Parse &p, int32_t token) {
  TvqCompiler &c = p.c;
  Loop *l = p.innerLoop();
  if (l == nullptr) return fail(p, 1);
  if (l->start < 0) return fail(p, 34);
  Loop level = *l;
  const int32_t popsetAt = c.numIns + 3;
  end_level(p, level, token);
  if (!calc_patch_breaks(p, level, token, popsetAt)) return false;  // calc: @BREAK out of @FOR(
  drop_level(p);
  for (int32_t k = 0; k < level.extra; ++k) {
    Loop *outer = p.innerLoop();
    if (outer == nullptr) break;
    Loop copy = *outer;
    end_level(p, copy, token);
    drop_level(p);
  }
  c.indexCount -= set_dim(p.wh, p.t, level.openSet);
  if (c.indexCount < 0) c.indexCount = 0;
  if (token != T_FOR && token != T_WRITEFOR) {
    emit(p, C_NOPRP);
    emit(p, (token == T_MAX || token == T_MIN) ? 69 : 44);
  }
  p.loopVars = level.counterAtOpen;
  return true;
}

bool action_rparen(Parse &p) {
  TvqCompiler &c = p.c;
  p.parenDepth -= 1;
  if (p.parenDepth < 0) return fail(p, 197);
  p.t->nameScanMode = 11;
  flush(p);
  if (p.ops.size() < 2) return fail(p, 197);
  Entry top = p.ops[p.ops.size() - 1];
  Entry counter = p.ops[p.ops.size() - 2];
  int32_t cnt = counter.value;
  int32_t nargs = 0;
  static const int32_t kEmptyCall[] = {7, 63, 105, 114, 116, 134, 135, 139};
  bool empty = false;
  if (cnt == 1 || cnt == -1)
    for (int32_t s : kEmptyCall)
      if (p.prevState == s) empty = true;
  if (empty) {
    // A function of one fixed argument called with none would leave its
    // instruction without an operand on the stack.
    if (cnt == 1 && top.kind == 0 && top.value != T_LPAREN && top.value != T_FOR &&
        top.value != T_SUM && top.value != T_MAX && top.value != T_MIN && top.value != T_PROD)
      return fail(p, 13);
    nargs = 0;
  } else {
    if (cnt >= 1) cnt -= 1;
    if (cnt <= 0)
      nargs = -cnt;
    else
      return fail(p, 13);
  }
  p.ops.pop_back();
  p.ops.pop_back();
  if (top.kind >= 1 && top.kind <= 5 && top.kind != 4) {  // subscripted names
    if (top.kind != 5) emit(p, -58);
    switch (top.kind) {
      case 2: {
        int32_t s = iget(p.wh, p.t, c.idOwnr, top.value);
        emit(p, C_PUSHS);
        emit(p, top.value - iget(p.wh, p.t, last_ub(c), s) + 1);
        emit(p, s);
        p.lastCode = C_PUSHS;
        break;
      }
      case 1:
        emit(p, C_PUSHSETN);
        emit(p, top.value);
        p.lastCode = C_PUSHSETN;
        p.threadSafe = 0;
        break;
      case 3:
        emit(p, C_PUSHSR);
        emit(p, top.value);
        p.lastCode = C_PUSHSR;
        break;
      case 5:  // calc: a procedure call with its arguments
        emit_code(p, 254);
        emit(p, top.value);
        p.state = 1;
        clear_row(p);
        break;
      default:
        return fail(p, kNotBuilt);
    }
    return true;
  }
  int32_t token = top.value;
  if (token == T_LPAREN) {
    emit(p, C_NOPRP);
    emit(p, 44);
    p.lastCode = C_NOPRP;
    return true;
  }
  if (token == T_SUM || token == T_MAX || token == T_MIN || token == T_PROD) {
    emit_code(p, token == T_SUM ? C_ADD : token == T_MAX ? C_MAX : token == T_MIN ? C_MIN : C_MUL);
    return close_loop(p, token);
  }
  if (token == T_WRITEFOR) {
    emit_code(p, C_WRITEFOR);
    emit(p, nargs);
    c.outNest = c.outNest > 0 ? c.outNest - 1 : 0;
    if (p.calcFlag && c.outNest == 0) p.calcOutput = true;  // calc: a statement of its own
    return close_loop(p, token);
  }
  if (token == T_FOR || token == T_WHILE || token == T_IFC) {  // calc: also @WHILE( and @IFC(
    if (token == T_IFC && !p.ifc.empty() && p.ifc.back().state == 1) return fail(p, 232);
    char ch = peek(p);
    if (ch != ')' && ch != ';') return fail(p, 1);
    static const int32_t kClosed[] = {0, -2, 8, 14, 17, 94, 101, 102, 103, 105, 106, 129, 130, 141,
                                      142, 143, 159, 253, 254, 255, 294, 311, 312, 313, 314, 315,
                                      318, 319, 320, 323, 324, 325, 326, 337};
    bool closed = false;
    for (int32_t k : kClosed)
      if (p.lastCode == k) closed = true;
    // calc: an output call, or nothing since the last statement's end.
    if (p.calcFlag && (p.calcOutput || p.lastCode == C_BEGROW || p.lastCode == C_ENDCND)) closed = true;
    if (!closed) {
      if (p.relCode == -16) return fail(p, 5);
      if (std::abs(p.relCode) < 2) emit_code(p, C_SUB);
      if (p.relCode == 4 && !calc_statement_code(p.lastCode)) return fail(p, 245);
      emit(p, C_ENDROW);
      emit(p, p.relCode);
      p.lastCode = 0;
      p.relCode = -16;
    }
    p.calcOutput = false;
    if (token != T_FOR) return calc_close(p, token);  // calc
    return close_loop(p, token);
  }
  if (token == T_BREAKF) return calc_break(p);  // calc: the function form of @BREAK
  if (token == T_SPDISTTABLE) {
    if (p.relCode != -16) return fail(p, 1);
    if (nargs < 2 || nargs > 3) return fail(p, 1);
    p.relCode = 3;
    emit_code(p, token_code(token));
    emit(p, nargs);
    p.rowStarted = true;
    return true;
  }
  int32_t inSet = 0;
  if (token == T_IN || token == T_INSERT) {
    if (p.ops.empty()) return fail(p, 1);
    inSet = p.ops.back().value;
    p.ops.pop_back();
  }
  if (token == T_IN || (token >= 125 && token <= 132)) emit(p, C_BEGINGEN);
  // Declaration functions close a declaration statement.
  int32_t code = token_code(token);
  bool declaration = (token >= 217 && token <= 262) || token == 264 || token == 265 ||
                     token == T_WARN || token == T_BLOCKROW;
  if (declaration) {
    if (p.relCode != -16) return fail(p, 12);
    p.relCode = 3;
    emit_code(p, code);
    return true;
  }
  if (token >= T_SPMEAN && token <= T_SPMAX) {
    emit_code(p, code);
    emit(p, C_NOPRP);
    emit(p, token);
    return true;
  }
  if (token == T_SMPI || token == T_SMPS) {
    if (nargs < 1) return fail(p, 1);
    emit_code(p, code);
    emit(p, nargs);
    return true;
  }
  if (token == T_GENSCENE) {
    if (p.relCode != -16) return fail(p, 12);
    if (nargs < 1) return fail(p, 1);
    emit(p, kGenScen);
    emit(p, nargs);
    p.lastCode = 17;
    p.rowStarted = true;
    return true;
  }
  if (token == T_RCMD) {
    if (p.relCode != -16) return fail(p, 12);
    emit_code(p, code);
    emit(p, nargs);
    p.rowStarted = true;
    return true;
  }
  if (token == T_OLE || token == T_ODBC || token == T_TEXT || token == T_R || token == T_POINTER) {
    // A data link: the receiving names before '=' take what it reads, or a
    // CALC output statement writes its items through it.
    int32_t n = nargs + (token == T_TEXT ? p.defArgDone : 0);
    if (p.lhsCount >= 1) {
      emit_code(p, code);
      emit(p, 0);
      emit(p, p.lhsCount);
      emit(p, n);
      return true;
    }
    if (p.outState != -1) {
      emit_code(p, code);
      emit(p, 1);
      emit(p, n);
      p.linkArgs = n;
      p.state = 66;
      return true;
    }
    return fail(p, 1);
  }
  if (code == kNoCode) return fail(p, kNotBuilt);
  // Argument counts and, for the multi-result functions, the number of
  // receiving names, checked before anything is emitted.
  int32_t rowLimit = -1;
  switch (token) {
    case T_SMAX: case T_SMIN: case T_USER: case T_MULTINV:
      if (nargs < 1) return fail(p, 1);
      break;
    case T_SPCHANCE:
      if (nargs < 2 || nargs > 4) return fail(p, 325);
      break;
    case T_SET:
      if (nargs < 1 || nargs > 3) return fail(p, 244);
      break;
    case T_APISET:
      if (nargs < 1 || nargs > 3) return fail(p, 13);
      break;
    case T_DIVERT: case T_SOLVERLOG:
      if (nargs > (token == T_DIVERT ? 2 : 1)) return fail(p, 13);
      break;
    case T_SOLU:
      if (nargs > 3) return fail(p, 276);
      break;
    case T_QRAND:
      if (nargs > 1) return fail(p, 1);
      break;
    case T_STM2YMDHMS: case T_REGRESS: rowLimit = 7; break;
    case T_EIGEN: rowLimit = 5; break;
    case T_CHOLESKY: case T_INVERSE: case T_DETERMINANT: rowLimit = 2; break;
    case T_TRANSPOSE: rowLimit = 1; break;
    case T_QRFACTOR: rowLimit = 3; break;
    default: break;
  }
  if (rowLimit >= 0 && p.rowCount > rowLimit) return fail(p, 1);
  if (rowLimit >= 0 || token == T_READLN || token == T_READRM || token == T_INPUT) {
    // Such a statement may end an @FOR( body, but no other bracket.
    if (peek(p) == ')' && !(static_cast<int32_t>(p.ops.size()) == 2 * p.parenDepth && top_is_token(p, T_FOR)))
      return fail(p, 1);
  }
  emit_code(p, code);
  if (rowLimit >= 0) emit(p, p.rowCount);
  if (token == T_READLN || token == T_READRM || token == T_INPUT) {
    emit(p, 0);
    emit(p, p.rowCount);
    emit(p, token == T_INPUT ? 1 : nargs + p.defArgDone);
    return true;
  }
  switch (token) {
    case T_IN: case T_INSERT:
      emit(p, inSet);
      break;
    case T_SMAX: case T_SMIN: case T_USER: case T_MULTINV:
      emit(p, nargs);
      if (token == T_USER) c.extRefCount += 1;
      break;
    case T_WRITE: case T_STOP: case T_OKBOX: case T_PAUSE:
      emit(p, nargs);
      c.outNest = c.outNest > 0 ? c.outNest - 1 : 0;
      if (p.calcFlag && c.outNest == 0) p.calcOutput = true;  // calc: a statement of its own
      break;
    default:
      if (one_operand_count(token)) emit(p, nargs);
      break;
  }
  if (p.calcFlag == 0 && !c.inData && token != T_IN) {
    emit(p, C_NOPRP);
    emit(p, token);
  }
  return true;
}

// ',' between arguments (and between statements' receiving names).
bool action_comma(Parse &p) {
  if (p.relCode == -16) {
    if (p.ops.empty()) {
      p.rowCount += 1;
    } else if (top_is_body_frame(p)) {
      p.rowCount += 1;
    }
  }
  flush(p);
  // Between two receiving names of a CALC statement the ',' only separates.
  if (p.calcFlag && p.lhsCount >= 1 && p.relCode == -16 && (p.ops.empty() || top_is_body_frame(p)))
    return true;
  if (p.ops.empty()) return fail(p, 1);
  if (p.ops.size() < 2) return fail(p, 1);
  Entry &counter = p.ops[p.ops.size() - 2];
  if (counter.value == 1) return fail(p, 13);
  counter.value -= 1;
  return true;
}

bool action_subscript_open(Parse &p) {
  if (!p.subscriptable) return fail(p, 1);
  p.parenDepth += 1;
  emit(p, -59);
  p.lastCode = -59;
  p.subscriptable = false;
  return true;
}

}  // namespace tavr::comp::parse

namespace tavr::comp::parse {

// @SPDISTTABLE( opens a distribution-table frame at the start of a statement.
bool action_distribution_table(Parse &p) {
  if (p.relCode != -16) return fail(p, 1);
  push(p, arg_count(T_SPDISTTABLE), 4);
  push(p, T_SPDISTTABLE, 4);
  p.parenDepth += 1;
  p.state = 7;
  return true;
}

// The frame of the innermost open call is an output call that counts its
// arguments itself: @WRITE(, @CHART( or a chart kind.
static bool in_output_call(const Parse &p) {
  if (p.ops.size() < 2 || p.ops.back().kind != 0) return false;
  int32_t t = p.ops.back().value;
  return t == T_WRITE || t == T_CHART || (t >= 341 && t <= 360);
}

// An empty argument (',' after '(' or ',', ')' after ',') or an empty
// receiving name ('=' after ','): the default-value placeholder, which only
// CALC statements take. State 141 is the ',', 142 the ')', 152 the '='.
bool action_empty_argument(Parse &p) {
  const int32_t which = p.state;
  if (!p.calcFlag) return fail(p, 1);
  emit_code(p, kPushDefArg);
  if (in_output_call(p)) {
    if (which == 141) {
      Entry &counter = p.ops[p.ops.size() - 2];
      counter.value -= 1;
      if (counter.value == 0) return fail(p, 13);
      p.state = 17;
      return true;
    }
    if (which == 142) {
      p.state = 18;
      return action_rparen(p);
    }
    p.state = 6;
    p.rowCount -= 1;
    return action_relation(p);
  }
  if (p.relCode != -16) return fail(p, 1);
  if (p.ops.empty() || top_is_body_frame(p)) {
    p.rowCount += 1;
    if (p.lhsCount >= 0) p.lhsCount += 1;
  }
  if (which == 141) {
    p.state = 17;
    return true;
  }
  if (which == 152) {
    p.state = 6;
    p.rowCount -= 1;
    return action_relation(p);
  }
  p.state = 18;
  return action_rparen(p);
}

// Platform checks of the data links in CALC statements.
static bool link_platform(Parse &p, int32_t token, bool withR) {
  bool supported = p.t->platform >= 11 && p.t->platform <= 14;
  if (supported) return true;
  if (token == T_ODBC) return fail(p, 140);
  if (token == T_OLE) return fail(p, 138);
  if (withR && token == T_R) return fail(p, 142);
  return true;
}

// Action 134: a data link on the right of '=' fills the receiving names.
bool action_link_value(Parse &p) {
  int32_t token = p.curToken;
  if (!link_platform(p, token, true)) return false;
  if (!p.calcFlag) return fail(p, 271);
  if (p.lhsCount < 1) return fail(p, 270);
  if (p.relCode != 0 || p.prevState != 6) return fail(p, 1);
  p.c.extRefCount += 1;
  p.state = 7;
  return open_function(p, token, p.relCode);
}

// Action 135: a statement that begins with a data link writes through it.
bool action_link_output(Parse &p) {
  int32_t token = p.curToken;
  if (!link_platform(p, token, false)) return false;
  p.calcLinkToken = token;
  if (!p.calcFlag) return fail(p, 271);
  if (p.outState != -1) return fail(p, 1);
  p.outCount = 0;
  p.outValues = 0;
  p.outState = 0;
  p.state = 7;
  return open_function(p, token, p.relCode);
}

// Action 151: a function that fills whole attributes, on the right of a
// CALC '='. @STM2YMD( is compiled as @STM2YMDHMS(.
bool action_matrix_function(Parse &p) {
  if (!p.calcFlag || p.relCode != 0) return fail(p, 1);
  int32_t token = p.curToken == T_STM2YMD ? T_STM2YMDHMS : p.curToken;
  p.state = 7;
  return open_function(p, token, p.relCode);
}

// @POSD( attribute ); declares that the square matrix of variables of a
// two-dimensional attribute must be positive semidefinite: state 146 checks
// the place (a statement of its own, outside CALC), 147 takes the attribute
// and appends (attribute, set) to the POSD list, 149 ends the statement.
bool action_posd(Parse &p) {
  TvqCompiler &c = p.c;
  switch (p.state) {
    case 146:
      if (p.calcFlag || p.relCode != -16) return fail(p, 352);
      return true;
    case 147: {
      int32_t kind = 0, idx = 0;
      find_name(p.wh, p.t, name_of(p), kind, idx);
      if (kind != NK_ATTR) return fail(p, 352);
      const int32_t s = iget(p.wh, p.t, c.idOwnr, idx);
      if (set_positions(p.wh, p.t, s) != 2) return fail(p, 352);
      // The set is used by the submodel being compiled.
      if (c.inSubm && c.submSetUse > 0 && c.numSubm >= 1) {
        const int32_t flags = iget(p.wh, p.t, c.submSetUse, c.numSubm + 1);
        if (flags > 0 && s <= num_sets(c)) blk_i(p.wh, p.t, flags)[s - 1] = 1;
      }
      if (grow_ints(p.wh, p.t, c.posdList, c.posdCap, 2 * (c.numPosd + 1), 16) != 0) return fail(p, 41);
      iput(p.wh, p.t, c.posdList, 2 * c.numPosd + 1, idx);
      iput(p.wh, p.t, c.posdList, 2 * c.numPosd + 2, s);
      c.numPosd += 1;
      return true;
    }
    default:  // 149: the ';'
      end_check(p);
      return false;
  }
}

}  // namespace tavr::comp::parse
