/*
 * xecute_loops.cpp - the loop codes of the statement executor: loops over
 * the members of a set with one index slot per index set, the next-member
 * step, the jumps (which poll for interrupts once per 1001 jumps taken), the
 * conditional jump of loop filters, and the zero pushes that start
 * aggregates. @FOR, @SUM, @PROD, @MAX, @MIN and @WRITEFOR are all built
 * from these codes by the compiler.
 */
#include "hostcb.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "model/xecute_int.h"

namespace tavr::xec {
namespace {

using tavr::comp::set_positions;

// Takes the jump whose operand is at ip + 1, counting it for polling.
Next jump(Frame &f) {
  f.jumps += 1;
  if (f.jumps > 1000) {
    int32_t r = CHKINTR(f.t);
    if (r == 1 || r == 4) return fail(f, 10);
    if (r == 2) return fail(f, 32);
    if (r == 3) return fail(f, 33);
    f.jumps = 0;
  }
  f.ip = f.ip + 1 + f.operand();
  return Next::Jump;
}

Next open_loop(Frame &f) {
  int32_t s = f.operand();
  if (int32_t st = ensure_set(f, s); st != 0) return fail(f, st);
  if (f.nloop >= kLoops) return overflow(f);
  int32_t n = tavr::gen::tab_get(f.wh, f.t, tavr::comp::ihsm_nmems(f.t->comp), s);
  int32_t d = set_positions(f.wh, f.t, s);
  Loop &l = f.loops[++f.nloop];
  if (d == 0) {
    l.pos = 0;
    l.step = -1;
    l.limit = n;
  } else {
    l.pos = 1 - d;
    l.step = d;
    l.limit = d * n;
  }
  l.set = s;
  int32_t width = d > 1 ? d : 1;
  if (f.nidx + width > kIndexSlots) return overflow(f);
  for (int32_t k = 0; k < width; ++k) f.idx[++f.nidx] = kNoMember;
  if (n <= 0) l.limit -= 1;
  f.ip += 1;
  return Next::Step;
}

Next next_member(Frame &f) {
  Loop &l = f.loops[f.nloop];
  int32_t width = l.step < 0 ? 1 : l.step;
  l.pos += width;
  if (l.pos > l.limit) {
    f.ip = f.ip + 1 + f.operand();
    return Next::Jump;
  }
  int32_t *slots = &f.idx[f.nidx - width + 1];
  if (l.step < 0) {
    slots[0] = l.pos;
  } else {
    int32_t m = (l.pos - 1) / width + 1;
    tavr::gen::member_tuple(f.wh, f.t, l.set, m, slots);
  }
  f.ip += 1;
  return Next::Step;
}

Next conditional_jump(Frame &f) {
  if (f.calc) {
    int32_t code = 1024, value = 0;
    STATUPD(&f.t->hostContext, &code, &value);
  }
  if (f.sp < 1) return fail(f, 58);
  if (f.ndefer >= 1 && f.err[f.sp] >= 1) {
    int32_t st = 0;
    bool constant = false;
    fetch(f, f.err[f.sp], &st, &constant);
    return fail(f, st);
  }
  if (f.kind[f.sp] == XK_TEXT) return fail(f, 4);
  bool truth = f.val[f.sp] != 0.0;
  f.sp -= 1;
  if (f.stmtLevel) {
    if (f.notdfl) truth = false;
  } else if (f.depth > 1 && !f.frameCond[f.depth]) {
    truth = false;
  }
  if (!truth) return jump(f);
  f.ip += 1;
  return Next::Step;
}

}  // namespace

Next do_loop_code(Frame &f, int32_t code) {
  switch (code) {
    case 5: {
      int32_t n = f.operand();
      if (n < 0) n = 0;
      if (f.sp + n > kStackMax) return overflow(f);
      for (int32_t k = 0; k < n; ++k) push(f, 0.0, XK_NUM);
      f.ip += 1;
      return Next::Step;
    }
    case 6:
      return open_loop(f);
    case 7:
      if (f.nloop < 1) return fail(f, 58);
      return next_member(f);
    case 8:
      return jump(f);
    case 9:
      return conditional_jump(f);
    case 10: {
      if (f.nloop < 1) return fail(f, 58);
      Loop &l = f.loops[f.nloop];
      f.nidx -= l.step < 0 ? 1 : l.step;
      if (f.nidx < 0) f.nidx = 0;
      f.nloop -= 1;
      return Next::Step;
    }
    default:
      return fail(f, 58);
  }
}

}  // namespace tavr::xec
