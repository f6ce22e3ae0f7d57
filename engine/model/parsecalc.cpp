/*
 * parsecalc.cpp - the compiler's actions for the scripting layer of the
 * language: CALC sections, the commands that take a submodel list
 * (@SOLVE( @GEN( ...), the CALC command functions (@SET( ...), named
 * submodels, procedures with their parameters and calls, and the control
 * statements of CALC code (@IFC( / @ELSE, @WHILE(, @BREAK).
 *
 * A CALC section or procedure body is one unit of MODELPARSE: its
 * statements are compiled in one call while CALCFLAG is set, and the compile
 * driver runs the section (or stores the procedure) when the call returns.
 * Control constructs compile to BEGCND / ENDCND / IFGOTO / GOTO with jump
 * distances relative to the operand word.
 */
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "model/compiler_state.h"
#include "model/instrcode.h"
#include "model/parse_int.h"
#include "model/symtab.h"
#include "model/tokens.h"
#include "tvqtype.h"

namespace tavr::comp::parse {

namespace {

// Token numbers of the CALC layer.
enum : int32_t {
  T_SOLVE = 313, T_DEBUG = 314, T_GEN = 315, T_PIC = 316, T_GENDUAL = 328, T_GENXDET = 329, T_STATS = 332
};

constexpr int32_t kWhileSet = -999;  // the set number that marks a @WHILE( level
constexpr int32_t kSubmEntry = 6;    // OPSTACK kind of a submodel number of a command list
constexpr int32_t kMaxIfc = 63;

constexpr int32_t C_SOLVE = 17, C_ENDPROC = 322, C_EXECPROC = 254, C_PROCPTR = 140,
                  C_PUSHDUMMYVAR = 321;

int32_t list_command_code(int32_t token) {
  switch (token) {
    case T_SOLVE: return 17;
    case T_DEBUG: return 150;
    case T_GEN: return 153;
    case T_PIC: return 151;
    case T_GENXDET: return 163;
    case T_GENDUAL: return 164;
    case T_STATS: return 168;
    default: return 17;
  }
}

// Reads the one symbol `token` that must come next; status 1 (or the
// include failure) when something else follows.
bool expect_symbol(Parse &p, int32_t token) {
  const int32_t cand[] = {token};
  Symbol s;
  int32_t nerr = 0;
  GETSYM(p.wh, p.t, p.mt, p.modptr, token_texts(), token_starts(), cand, 1, s, -1, false, nerr);
  if (nerr > 0) return fail(p, nerr + 35);
  if (s.index != 1) return fail(p, 1);
  return true;
}

// The opening check shared by CALC: and a procedure's ':': the unit becomes
// a CALC unit when nothing else is open.
bool open_section(Parse &p) {
  if (p.parenDepth >= 1) return fail(p, 2);
  TvqCompiler &c = p.c;
  if (p.ops.empty() && !c.inSubm && !c.inData && !c.inInit && !p.calcFlag) {
    p.calcFlag = 1;
    p.state = 1;
    return true;
  }
  return fail(p, 1);
}

// The section-closing checks of ENDCALC and ENDPROCEDURE; a clean close ends
// the unit.
bool close_section(Parse &p) {
  if (p.calcFlag != 1) return fail(p, 1);
  if (!p.ifc.empty()) return fail(p, 235);
  if (p.loopLevel() >= 1 || p.parenDepth >= 1) return fail(p, 2);
  end_check(p);
  return false;
}

// ---------------------------------------------------------------- sections

bool action_calc_open(Parse &p) {
  p.procFlag = 0;
  if (p.calcFlag) return fail(p, 342);
  if (p.curToken == T_CALCB && !named_section(p)) return false;
  return open_section(p);
}

// ---------------------------------------------------- commands with a list

bool action_list_command(Parse &p) {
  if (p.calcFlag != 1) return fail(p, 236);
  emit_code(p, list_command_code(p.curToken));
  emit(p, -1);
  p.subListPos = p.c.numIns;
  p.subListCount = 0;
  p.lastCode = C_SOLVE;
  p.rowStarted = true;
  return true;
}

bool action_list_name(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t s = name_find(p.wh, p.t, c.submName, c.numSubm, name_of(p));
  if (s == 0) return fail(p, 240);
  push(p, s, kSubmEntry);
  p.subListCount += 1;
  return true;
}

bool action_sublist_close(Parse &p) {
  TvqCompiler &c = p.c;
  const int32_t n = p.subListCount;
  if (p.subListPos < 1 || static_cast<int32_t>(p.ops.size()) < n) return fail(p, 1);
  // The names follow the count word directly (a line mark read between
  // them is dropped).
  patch(p, p.subListPos, n);
  c.numIns = p.subListPos;
  const size_t first = p.ops.size() - static_cast<size_t>(n);
  for (int32_t k = 0; k < n; ++k) emit(p, p.ops[first + k].value);
  p.ops.resize(first);
  p.subListPos = 0;
  p.subListCount = 0;
  p.lastCode = C_SOLVE;
  p.state = 1;
  p.relCode = 4;
  return action_semicolon(p);
}

// ----------------------------------------------------- command functions

bool action_command_function(Parse &p) {
  const int32_t token = p.curToken;
  if (p.calcFlag < 1) return fail(p, 243);
  if (p.relCode != -16) return fail(p, 1);
  p.relCode = 4;
  // Charts need a display; the engine built for calling programs has none.
  if ((token == T_CHART || (token >= 341 && token <= 360)) && core_api_build()) return fail(p, 322);
  p.state = 7;
  return open_function(p, token, p.relCode);
}

bool action_stochastic_file(Parse &p) {
  p.state = 7;
  if (p.calcFlag != 1) return fail(p, 236);
  if (p.relCode != -16) return fail(p, 1);
  p.relCode = 4;
  return open_function(p, p.curToken, p.relCode);
}

bool action_genscene(Parse &p) {
  p.state = 7;
  if (p.calcFlag != 1) return fail(p, 236);
  return open_function(p, p.curToken, p.relCode);
}

// -------------------------------------------------------------- submodels

bool action_submodel_open(Parse &p) {
  TvqCompiler &c = p.c;
  if (c.inSubm || c.inInit || c.inData || p.calcFlag) return fail(p, 239);
  if (p.parenDepth >= 1) return fail(p, 2);
  if (!p.ops.empty()) return fail(p, 1);
  c.inSubm = 1;
  return true;
}

bool action_submodel_name(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  if (kind != NK_NONE) {
    name_in_use(p);
    return fail(p, 238);
  }
  if (name_add(p.wh, p.t, c.submName, c.numSubm, c.submCap, name_of(p)) != 0) return fail(p, 41);
  if (!expect_symbol(p, TK_COLON)) return false;
  const int32_t s = c.numSubm;
  // The pair of expression numbers: first and last statement.
  if (grow_ints(p.wh, p.t, c.submExp, c.submExpCap, 2 * s, 16) != 0) return fail(p, 41);
  iput(p.wh, p.t, c.submExp, 2 * s - 1, c.numExp + 1);
  iput(p.wh, p.t, c.submExp, 2 * s, c.numExp);
  // Set-use flags, one word per set of the model; entry 1 stands for the
  // model as a whole.
  int32_t capUse = 0, capN = 0;
  int32_t useBlk = c.submSetUse, nBlk = c.submNSets;
  if (useBlk > 0) capUse = s;  // the tables hold s entries (1 + earlier submodels)
  if (nBlk > 0) capN = s;
  if (grow_ints(p.wh, p.t, useBlk, capUse, s + 1, 8) != 0) return fail(p, 41);
  if (grow_ints(p.wh, p.t, nBlk, capN, s + 1, 8) != 0) return fail(p, 41);
  c.submSetUse = useBlk;
  c.submNSets = nBlk;
  if (s == 1) {
    iput(p.wh, p.t, c.submSetUse, 1, 0);
    iput(p.wh, p.t, c.submNSets, 1, 0);
  }
  const int32_t sets = num_sets(c);
  int32_t flags = 0;
  if (sets > 0) {
    int32_t type = 2, size = sets, st = 0;
    SETBLK(&type, &size, p.wh, p.t, &flags, &st);
    if (st != 0) return fail(p, 41);
    std::memset(blk_i(p.wh, p.t, flags), 0, sizeof(int32_t) * static_cast<size_t>(sets));
  }
  iput(p.wh, p.t, c.submSetUse, s + 1, flags);
  iput(p.wh, p.t, c.submNSets, s + 1, sets);
  p.state = 1;
  p.rowDeferred = false;
  return true;
}

bool action_submodel_close(Parse &p) {
  TvqCompiler &c = p.c;
  if (!c.inSubm) return fail(p, 1);
  c.inSubm = 0;
  if (c.numSubm >= 1) iput(p.wh, p.t, c.submExp, 2 * c.numSubm, c.numExp);
  p.state = 1;
  if (p.loopLevel() >= 1 || p.parenDepth >= 1) return fail(p, 2);
  end_check(p);
  return false;
}

// -------------------------------------------------------------- procedures

bool action_procedure_open(Parse &p) {
  if (p.calcFlag) return fail(p, 342);
  p.paramMark = p.c.numParamNames;
  return true;
}

bool action_procedure_name(Parse &p) {
  TvqCompiler &c = p.c;
  int32_t kind = 0, idx = 0;
  find_name(p.wh, p.t, name_of(p), kind, idx);
  if (kind != NK_NONE) {
    name_in_use(p);
    return fail(p, 238);
  }
  if (name_add(p.wh, p.t, c.procName, c.numProc, c.procCap, name_of(p)) != 0) return fail(p, 41);
  int32_t capA = c.procArgs > 0 ? c.numProc - 1 : 0, capS = c.procParStart > 0 ? c.numProc - 1 : 0;
  if (grow_ints(p.wh, p.t, c.procArgs, capA, c.numProc, 16) != 0) return fail(p, 41);
  if (grow_ints(p.wh, p.t, c.procParStart, capS, c.numProc, 16) != 0) return fail(p, 41);
  iput(p.wh, p.t, c.procArgs, c.numProc, 0);
  iput(p.wh, p.t, c.procParStart, c.numProc, 1);
  return true;
}

bool action_procedure_param(Parse &p) {
  TvqCompiler &c = p.c;
  if (name_add(p.wh, p.t, c.paramNames, c.numParamNames, c.paramCap, name_of(p), 8) != 0) return fail(p, 41);
  return true;
}

bool action_procedure_body(Parse &p) {
  TvqCompiler &c = p.c;
  p.procFlag = c.numProc;
  iput(p.wh, p.t, c.procArgs, c.numProc, c.numParamNames - p.paramMark);
  return open_section(p);
}

bool action_procedure_close(Parse &p) {
  TvqCompiler &c = p.c;
  emit_code(p, C_ENDPROC);
  // The parameter names belong to this procedure only.
  c.numParamNames = 0;
  c.paramCap = 0;
  if (c.paramNames > 0) RLSBLK(p.t, &c.paramNames);
  c.paramNames = 0;
  p.state = 100;
  return close_section(p);
}

// ---------------------------------------------------------- control flow

bool action_ifc(Parse &p) {
  push(p, -1, 0);
  push(p, T_IFC, 0);
  if (p.ifcOpen) return fail(p, 232);
  if (!p.calcFlag) return fail(p, 234);
  emit_code(p, C_BEGCND);
  if (static_cast<int32_t>(p.ifc.size()) >= kMaxIfc) {
    p.t->msg.iarg[1] = kMaxIfc;
    return fail(p, 231);
  }
  p.parenDepth += 1;
  IfcLevel lv;
  lv.state = 1;
  lv.depth = p.parenDepth;
  lv.jump = -1;
  p.ifc.push_back(lv);
  p.openConds += 1;
  p.state = 7;
  p.ifcOpen = true;
  return true;
}

bool action_else(Parse &p) {
  TvqCompiler &c = p.c;
  if (!top_is_token(p, T_IFC) || p.ifc.empty() || p.ifc.back().state != 2) return fail(p, 232);
  IfcLevel &lv = p.ifc.back();
  lv.state = 3;
  if (p.parenDepth != lv.depth) return fail(p, 2);
  emit(p, C_GOTO);
  emit(p, -1);
  // The false branch starts right after this GOTO.
  patch(p, lv.jump, c.numIns - lv.jump + 1);
  lv.jump = c.numIns;
  if (p.prevState == 18 && c.outNest >= 1) c.outNest -= 1;
  clear_row(p);
  p.calcOutput = false;
  p.lastCode = C_GOTO;
  return true;
}

bool action_while(Parse &p) {
  TvqCompiler &c = p.c;
  if (!p.calcFlag) return fail(p, 246);
  emit_code(p, C_BEGCND);
  if (p.loopLevel() + 1 >= kMaxLoops + 1) return fail(p, 8);
  p.parenDepth += 1;
  Loop l;
  l.set = l.openSet = kWhileSet;
  l.isWhile = true;
  l.start = -c.numIns;  // the BEGCND: the loop comes back there
  l.depth = p.parenDepth - 1;
  l.counterAtOpen = p.loopVars;
  l.firstIndex = c.indexCount + 1;
  p.loops.push_back(l);
  p.openConds += 1;
  p.state = 7;
  push(p, -1, 0);
  push(p, T_WHILE, 0);
  return true;
}

}  // namespace

bool calc_break(Parse &p) {
  Loop *l = p.innerLoop();
  if (l == nullptr || !p.calcFlag) return fail(p, 250);
  emit_code(p, C_GOTO);
  emit(p, -1);
  l->breaks.push_back(p.c.numIns);
  return true;
}

bool calc_patch_breaks(Parse &p, const Loop &l, int32_t token, int32_t target) {
  if (l.breaks.empty()) return true;
  if (!l.isWhile && token != T_FOR) return fail(p, 250);
  for (int32_t q : l.breaks) patch(p, q, target - q);
  return true;
}

bool calc_colon(Parse &p) {
  TvqCompiler &c = p.c;
  if (top_is_token(p, T_IFC)) {
    p.state = 124;
    if (p.openConds < 1 || p.ifc.empty()) return fail(p, 1);
    p.openConds -= 1;
    IfcLevel &lv = p.ifc.back();
    if (p.parenDepth != lv.depth) return fail(p, 2);
    lv.state = 2;
    emit_code(p, C_ENDCND);
    flush(p);
    emit(p, C_IFGOTO);
    emit(p, -1);
    lv.jump = c.numIns;
    p.ifcOpen = false;
    p.state = 1;
    clear_row(p);
    return true;
  }
  // The ':' of a @WHILE( condition: leave the loop when it is false.
  Loop *l = p.innerLoop();
  if (l == nullptr || !l->isWhile) return fail(p, 1);
  if (p.parenDepth != l->depth + 1) return fail(p, 2);
  if (p.openConds < 1) return fail(p, 1);
  p.openConds -= 1;
  l->start = std::abs(l->start);
  emit_code(p, C_ENDCND);
  emit(p, C_IFGOTO);
  emit(p, -1);
  l->condend = c.numIns;
  clear_row(p);
  return true;
}

bool calc_close(Parse &p, int32_t token) {
  TvqCompiler &c = p.c;
  if (token == T_IFC) {
    if (p.ifc.empty()) return fail(p, 1);
    IfcLevel lv = p.ifc.back();
    const int32_t pp = c.numIns;
    patch(p, lv.jump, pp - lv.jump + 1);
    p.ifc.pop_back();
    p.lastCode = C_ENDROW;
    return true;
  }
  Loop *l = p.innerLoop();
  if (l == nullptr || !l->isWhile) return fail(p, 1);
  if (l->start < 0) return fail(p, 34);
  Loop level = *l;
  const int32_t pp = c.numIns;
  const int32_t s = std::abs(level.start);
  emit(p, C_GOTO);
  emit(p, s - (pp + 2));
  patch(p, level.condend, (pp + 2) - level.condend + 1);
  if (!calc_patch_breaks(p, level, token, pp + 3)) return false;
  p.loopVars = level.counterAtOpen;
  drop_level(p);
  p.lastCode = C_GOTO;
  return true;
}

bool calc_proc_operand(Parse &p, int32_t idx) {
  TvqCompiler &c = p.c;
  if (!p.calcFlag) return fail(p, 350);
  if (p.ops.empty() && p.lhsCount >= 1) return fail(p, 1);
  if (p.prevState == 14 && !(top_is_token(p, T_FOR) || top_is_token(p, T_WHILE))) return fail(p, 350);
  const bool atStart = p.prevState == 1 || p.prevState == 106 || p.prevState == 14 || p.prevState == 124;
  const int32_t nargs = iget(p.wh, p.t, c.procArgs, idx);
  const char ch = peek(p);
  if (nargs >= 1) {
    if (ch != '(') return fail(p, 13);
    if (!atStart) return fail(p, 350);
    if (!expect_symbol(p, TK_LPAREN)) return false;
    push(p, nargs, 5);
    push(p, idx, 5);
    p.parenDepth += 1;
    p.lhsCount = -1;
    p.state = 7;
    return true;
  }
  if (ch == '(') return fail(p, 13);
  if (atStart) {
    emit_code(p, C_EXECPROC);
    emit(p, idx);
    if (ch == ';' && !expect_symbol(p, TK_SEMI)) return false;
    p.state = 1;
    clear_row(p);
    return true;
  }
  if (p.prevState == 17 || top_is_token(p, T_INTEGRAL)) {
    emit_code(p, C_PROCPTR);
    emit(p, idx);
    return true;
  }
  return fail(p, 350);
}

bool calc_param_operand(Parse &p, int32_t idx) {
  if (!p.calcFlag) return fail(p, 1);
  emit_code(p, C_PUSHDUMMYVAR);
  emit(p, idx);
  p.subscriptable = false;
  return true;
}

bool calc_action(Parse &p) {
  switch (p.state) {
    case 99: return action_calc_open(p);
    case 100: return close_section(p);  // ENDCALC
    case 105: return action_list_command(p);
    case 108: return action_list_name(p);
    case 109: return action_sublist_close(p);
    case 110: return action_submodel_open(p);
    case 111: return action_submodel_close(p);
    case 112: return action_submodel_name(p);
    case 116: return action_command_function(p);
    case 117: return action_stochastic_file(p);
    case 139: return action_genscene(p);
    case 143: return action_procedure_open(p);
    case 144: return action_procedure_close(p);
    case 145: return action_procedure_name(p);
    case 157: return action_procedure_param(p);
    case 160: return action_procedure_body(p);
    case 106: return action_else(p);
    case 113: return action_while(p);
    case 122: return calc_break(p);
    case 125: return action_ifc(p);
    case 128: {
      // MODEL name: the name becomes the model's title.
      TvqCompiler &c = p.c;
      int32_t n = 0;
      while (n < TVQ_NAMEW && p.sym.name[n] != ' ' && p.sym.name[n] != '\0') ++n;
      std::memset(c.title, ' ', sizeof c.title);
      std::memcpy(c.title, p.sym.name, static_cast<size_t>(n));
      c.titleLen = n;
      return true;
    }
    default: return fail(p, kNotBuilt);
  }
}

}  // namespace tavr::comp::parse
