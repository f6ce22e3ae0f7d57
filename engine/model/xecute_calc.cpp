/*
 * xecute_calc.cpp - the statements with which CALC code hands control to
 * the solve driver (@SOLVE, @GEN, @PIC, @STATS, @GENDUAL, @GENXDET, @DEBUG)
 * and the procedure call with its parameter references and return, as the
 * statement executor runs them in calc mode.
 *
 * A procedure's code lives in the procedure store: a call switches the
 * instruction list the executor reads (the compiled model's current list)
 * to the store and back at its ENDPROC; a solve statement switches it to
 * the model's own list while the generator runs.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "model/xecute_int.h"
#include "neighbours.h"
#include "solve/solve.h"

namespace tavr::xec {

namespace {

constexpr int32_t kMaxProcDepth = 32;
constexpr int32_t kKillsc = 102, kTatslv = 103;  // SET parameters

// What a procedure call saves: argument base, return position, the caller's
// index-frame base, its end of code, its statement base and its list.
struct ProcCall {
  int32_t argBase, ret, indexBase, iend, stackBase, list, textMark;
};
thread_local ProcCall g_calls[kMaxProcDepth + 1];

int32_t request_of(int32_t code) {
  switch (code) {
    case 17: return 8;    // solve the (sub)models
    case 153: return 9;   // formulation display
    case 151: return 10;  // matrix picture
    case 163: return 15;  // explicit deterministic equivalent
    case 164: return 17;  // dual model
    case 168: return 21;  // statistics
    default: return 8;
  }
}

// The working time limit saved around a solve, lowered to the per-solve
// deadline inside scripts (TATSLV seconds, 0 = none).
struct SolveLimit {
  TVQTYPE *t;
  int32_t saved;
  explicit SolveLimit(TVQTYPE *tv) : t(tv), saved(tv->wsInt[10]) {
    const int32_t per = t->wsInt[kTatslv];
    if (per > 0) {
      const int32_t deadline = static_cast<int32_t>(CLOCKGETRUNTIME(t) + 0.5 + per);
      if (t->wsInt[10] == 0 || t->wsInt[10] >= deadline) t->wsInt[10] = deadline;
    }
  }
  ~SolveLimit() { t->wsInt[10] = saved; }
};

// A solve statement: code, n, n submodel numbers; the driver generates the
// named submodels (all of the model for n = 0) and runs the request.
Next solve_statement(Frame &f, int32_t code) {
  TVQTYPE *t = f.t;
  TvqCompiler &c = t->comp;
  TvqExec &x = t->exec;
  const int32_t n = f.operand(1);
  if (n < 0 || f.sp + n >= kStackMax + 1) return overflow(f);
  std::vector<int32_t> ids(static_cast<size_t>(n > 0 ? n : 1), 0);
  for (int32_t k = 0; k < n; ++k) ids[static_cast<size_t>(k)] = f.word(f.ip + 2 + k);
  const int32_t next = f.ip + 2 + n;
  const int32_t tatslv = t->wsInt[kTatslv];
  const int32_t deadline = static_cast<int32_t>(CLOCKGETRUNTIME(t) + 0.5 + tatslv);
  // The generator reads the model's own list and runs its own executor
  // frames: no procedure is active for it.
  const int32_t keepList = c.ilist, keepDepth = x.procDepth, keepBase = x.procStackBase,
                keepIndex = x.procIndexBase, keepSaved = x.procSavedWord, keepRunning = x.calcRunning;
  if (x.procDepth > 0) c.ilist = x.procSavedWord;
  x.procDepth = 0;
  x.procStackBase = 0;
  x.procIndexBase = 0;
  x.calcRunning = 0;
  const int32_t oldCap = t->varCap, oldHigh = t->varCap - t->varTail;
  // The overall limit, before the per-solve deadline lowers it.
  const int32_t workLimit = t->wsInt[10];
  {
    SolveLimit limit(t);
    int32_t mode = request_of(code), count = n, zero = 0, option = 0, flags = 0;
    (void)SOLVER(f.wh, t, &mode, &count, ids.data(), &zero, &option, " ", 1, &flags);
  }
  x.procSavedWord = keepSaved;
  x.procDepth = keepDepth;
  x.procStackBase = keepBase;
  x.procIndexBase = keepIndex;
  x.calcRunning = keepRunning;
  c.ilist = keepList;
  // Element storage that grew moved its attribute region: references on
  // the stack (procedure arguments) move along.
  const int32_t shift = t->varCap - oldCap;
  if (shift != 0)
    for (int32_t i = 1; i <= f.sp; ++i)
      if (f.kind[i] == XK_ELEM && f.ref[i] > oldHigh) f.ref[i] += shift;
  PRINTB();
  const int32_t reason = t->interruptFlag;
  const bool kill = t->wsInt[kKillsc] >= 1;
  if (code == 17) {
    if (reason == 1) return fail(f, 10);
    if (reason == 2 && (tatslv == 0 || (workLimit != 0 && deadline >= workLimit) || kill)) return fail(f, 32);
    if (reason == 3 && kill) return fail(f, 33);
  } else if (reason == 1 || reason == 4) {
    return fail(f, 10);
  } else if (reason == 2) {
    return fail(f, 32);
  } else if (reason == 3) {
    return fail(f, 33);
  }
  CLRINTERRUPT(t);
  f.ip = next;
  return Next::Jump;
}

bool argument_kind(int32_t k) {
  return k == XK_NUM || k == XK_ROW || k == XK_ELEM || k == XK_TEXT || k == XK_VARDEP || k == XK_ATTRREF ||
         k == XK_NAMEDROW || k == XK_ERRVAL;
}

Next call_procedure(Frame &f) {
  TVQTYPE *t = f.t;
  TvqCompiler &c = t->comp;
  TvqExec &x = t->exec;
  const int32_t p = f.operand();
  if (x.procDepth + 1 > kMaxProcDepth) {
    f.ctx->iw[0] = kMaxProcDepth;
    return fail(f, 7);
  }
  if (p < 1 || p > c.numProc || c.procStart <= 0 || c.procList <= 0) return fail(f, 136);
  const int32_t nargs = tavr::comp::iget(f.wh, t, c.procArgs, p);
  if (nargs > statement_entries(f)) return fail(f, 136);
  for (int32_t i = f.sp - nargs + 1; i <= f.sp; ++i)
    if (!argument_kind(f.kind[i])) return fail(f, 136);
  const int32_t depth = x.procDepth + 1;
  ProcCall &call = g_calls[depth];
  call.argBase = f.sp - nargs;
  call.ret = f.ip + 2;
  call.indexBase = x.procIndexBase;
  call.iend = f.iend;
  call.stackBase = x.procStackBase;
  call.list = c.ilist;
  call.textMark = f.ntmp;
  if (depth == 1) x.procSavedWord = c.ilist;  // the model's own list
  x.procDepth = depth;
  x.procIndexBase = f.nidx;
  x.procStackBase = f.sp;
  c.ilist = c.procList;
  f.ip = tavr::comp::iget(f.wh, t, c.procStart, p);
  f.iend = tavr::comp::iget(f.wh, t, c.procStart, p + 1) - 1;
  f.stmtLevel = true;
  return Next::Jump;
}

Next procedure_parameter(Frame &f) {
  TvqExec &x = f.t->exec;
  if (x.procDepth < 1) return fail(f, 136);
  const int32_t k = f.operand();
  const int32_t at = g_calls[x.procDepth].argBase + k;
  if (k < 1 || at < 1 || at > f.sp) return fail(f, 136);
  if (!push(f, f.val[at], f.kind[at], f.ref[at])) return overflow(f);
  f.err[f.sp] = f.err[at];
  f.ip += 1;
  return Next::Step;
}

Next procedure_return(Frame &f) {
  TVQTYPE *t = f.t;
  TvqExec &x = t->exec;
  if (x.procDepth < 1) return Next::Step;
  const ProcCall &call = g_calls[x.procDepth];
  t->comp.ilist = call.list;
  x.procIndexBase = call.indexBase;
  x.procStackBase = call.stackBase;
  f.iend = call.iend;
  f.sp = call.argBase;
  f.ip = call.ret;
  x.procDepth -= 1;
  return Next::Jump;
}

}  // namespace

bool calc_code(int32_t c) {
  switch (c) {
    case 17: case 150: case 151: case 153: case 163: case 164: case 168: case 254: case 321: case 322:
    case 14: case 85: case 86: case 87: case 88: case 89: case 90: case 91: case 92: case 93: case 94:
    case 100: case 103:
      return true;
    default:
      return false;
  }
}

Next do_calc(Frame &f, int32_t code) {
  switch (code) {
    case 17: case 151: case 153: case 163: case 164: case 168:
      if (!f.calc) return fail(f, 58);
      return solve_statement(f, code);
    case 150:
      // The debugger of infeasible models is not part of this build: the
      // model is solved as @SOLVE does.
      if (!f.calc) return fail(f, 58);
      return solve_statement(f, 17);
    case 254:
      if (!f.calc) return fail(f, 58);
      return call_procedure(f);
    case 321: return procedure_parameter(f);
    case 322: return procedure_return(f);
    default: return do_output(f, code);
  }
}

int32_t calc_text_floor(const Frame &f) {
  const int32_t d = f.t->exec.procDepth;
  return d >= 1 && d <= kMaxProcDepth ? g_calls[d].textMark : 0;
}

void calc_abandon(TVQTYPE *t) {
  TvqExec &x = t->exec;
  if (x.procDepth > 0 && x.procSavedWord > 0) t->comp.ilist = x.procSavedWord;
  x.procDepth = 0;
  x.procStackBase = 0;
  x.procIndexBase = 0;
  x.procSavedWord = 0;
}

}  // namespace tavr::xec
