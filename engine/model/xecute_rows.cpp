/*
 * xecute_rows.cpp - statements and rows in the statement executor: the
 * operand pushes (constants, elements, subscripted elements, index values,
 * texts, member names, row references), the statement frame codes, the
 * generation-pass bookkeeping that decides in which pass a row is complete,
 * the recording of completed rows with their index frames and variables,
 * and the calc assignment target = expression.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "hostcb.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/symtab.h"
#include "model/xecute_int.h"

namespace tavr::xec {
namespace {

using namespace tavr::comp;

void trace(TVQTYPE *t, const char *text) {
  core_say(t, t->curOut, text);
  PRINTB();
}

// Makes list l hold at least `need` entries: twice the need, at least 16.
bool grow_list(XecList &l, int32_t need) {
  if (need <= l.cap && l.cell != 0) return true;
  int32_t want = 2 * need < 16 ? 16 : 2 * need, st = 0, type = 2;
  CREALLOC(&type, &want, &l.cell, &st);
  if (st != 0) return false;
  l.cap = want;
  return true;
}

void clear_marks(Frame &f) {
  if (f.mark != nullptr && f.markList != nullptr)
    for (int32_t i = 0; i < f.nmark; ++i) f.mark[f.markList[i] - 1] = 0;
  f.nmark = 0;
}

// Appends the completed row to the row lists (generation mode).
Next record_row(Frame &f, int32_t type) {
  XecList *r = f.rows;
  if (r == nullptr) return fail(f, 19);
  *f.numdef += 1;
  int32_t n = *f.numdef;
  if (f.t->traceLevel >= 3) {
    char text[96];
    std::snprintf(text, sizeof text, "      HAVE A NEW ROW, NUMDEF FOR THIS EXPRESSION=%12d", n);
    trace(f.t, text);
  }
  // index frame
  int32_t label = *f.rowLabel;
  int32_t words = f.nidx;
  if (label != 0)
    for (int32_t k = 1; k <= f.nloop; ++k) words += f.loops[k].step < 0 ? 1 : f.loops[k].step;
  XecList &fr = r[XL_FRAME];
  if (!grow_list(fr, fr.used + words)) return fail(f, 19);
  int32_t *w = xec_data(fr) + fr.used;
  if (label != 0)
    for (int32_t k = 1; k <= f.nloop; ++k) {
      const Loop &l = f.loops[k];
      if (l.step < 0) {
        *w++ = l.set;
      } else {
        for (int32_t j = 1; j <= l.step; ++j) *w++ = set_index_set(f.wh, f.t, l.set, j);
      }
    }
  for (int32_t k = 1; k <= f.nidx; ++k) *w++ = f.idx[k];
  fr.used += words;
  // per-row entries
  for (int32_t k : {XL_START, XL_LABEL, XL_TYPE, XL_FRAMEEND, XL_VAREND})
    if (!grow_list(r[k], n)) return fail(f, 19);
  if (std::abs(type) == 2) {
    if (*f.objRow != 0) {
      f.ctx->iw[2] = f.rowStart;
      return fail(f, 15);
    }
    *f.objRow = n;
  }
  XecList &vl = r[XL_VARS];
  if (!grow_list(vl, vl.used + f.nmark)) return fail(f, 19);
  if (f.markList != nullptr) {
    std::memcpy(xec_data(vl) + vl.used, f.markList, sizeof(int32_t) * f.nmark);
    vl.used += f.nmark;
  }
  clear_marks(f);
  xec_data(r[XL_START])[n - 1] = f.rowStart;
  xec_data(r[XL_LABEL])[n - 1] = label;
  xec_data(r[XL_TYPE])[n - 1] = type;
  xec_data(r[XL_FRAMEEND])[n - 1] = fr.used;
  xec_data(r[XL_VAREND])[n - 1] = vl.used;
  for (int32_t k : {XL_START, XL_LABEL, XL_TYPE, XL_FRAMEEND, XL_VAREND}) r[k].used = n;
  return Next::Step;
}

void clear_statement(Frame &f) {
  f.notdfl = false;
  f.assigned = f.hasTarget = false;
  f.stmtLevel = false;
}

Next end_of_row(Frame &f) {
  int32_t type = f.operand();
  bool nurow = !f.notdfl && (f.ipass == f.nailrw + 1 || (f.calc && f.ipass == f.nailrw));
  if (f.notdfl) *f.notFinished = -1;
  if (f.sp >= 1 && f.ndefer >= 1 && f.err[f.sp] >= 1) {
    int32_t st = 0;
    bool constant = false;
    fetch(f, f.err[f.sp], &st, &constant);
    if (constant) return fail(f, st);
  }
  int32_t n = statement_entries(f);
  for (int32_t k = 0; k < n; ++k) {
    if (f.kind[f.sp] == XK_TEXT) drop_text(f, f.ref[f.sp]);
    f.sp -= 1;
  }
  f.ip += 1;
  if (type == 3 || type == 4) {
    clear_statement(f);
    return Next::Step;
  }
  if (f.t->traceLevel >= 3) {
    char text[128];
    std::snprintf(text, sizeof text, "      END OF CON IN XECUTES, NUROW=%3s", nurow ? "T" : "F");
    trace(f.t, text);
    std::snprintf(text, sizeof text, "      NAILRW, IPASS, NOTDFL=%12d%12d%3s", f.nailrw, f.ipass,
                  f.notdfl ? "T" : "F");
    trace(f.t, text);
  }
  if (nurow) {
    if (f.calc) {
      if (!f.assigned) return fail(f, 18);
      if (f.hasTarget) {
        int32_t p = f.target;
        f.values()[p - 1] = f.assignValue;
        f.states()[p - 1] = 6;
        f.passes()[p - 1] = f.ipass - 1;
        f.t->exec.calcAssignments += 1;
      }
    } else if (Next r = record_row(f, type); r == Next::Exit) {
      return r;
    }
  }
  clear_statement(f);
  return Next::Step;
}

// Whether the rounded index values of the d entries ending at the top all
// lie within their index sets (a tuple that fails only its membership).
bool indices_in_range(Frame &f, int32_t s, int32_t d) {
  for (int32_t k = 1; k <= d; ++k) {
    double v = std::trunc(f.val[f.sp - d + k] + 0.5);
    int32_t size = tavr::gen::tab_get(f.wh, f.t, ihsm_nmems(f.t->comp), set_index_set(f.wh, f.t, s, k));
    if (v < 1 || v > size) return false;
  }
  return true;
}

// Element by subscripts (code 3): attribute a of set s.
Next push_subscripted(Frame &f) {
  int32_t a = f.operand(1), s = f.operand(2);
  if (int32_t st = ensure_set(f, s); st != 0) return fail(f, st);
  int32_t positions = set_positions(f.wh, f.t, s);
  int32_t d = positions > 1 ? positions : 1;
  if (f.sp < d) return fail(f, 58);
  int32_t lo = f.sp - d + 1;
  f.ip += 2;
  if (!plain(f, lo)) {
    carry_tags(f, lo, d);
    f.sp = lo;
    return Next::Step;
  }
  int32_t mode = 0, last = f.sp;
  int32_t slot = TUPLEPOS(f.wh, f.t, &a, &s, &mode, f.val + 1, f.kind + 1, &last);
  if (slot < 1) {
    if (!f.calc && positions >= 1 && indices_in_range(f, s, d)) {
      // Not a member of a sparse set: a zero that carries no error record.
      f.sp = lo;
      f.val[lo] = 0.0;
      f.kind[lo] = XK_ERRVAL;
      f.ref[lo] = -1;
      f.err[lo] = 0;
      return Next::Step;
    }
    bool constant = true;
    for (int32_t i = lo; i <= f.sp; ++i)
      if (f.kind[i] != XK_NUM) constant = false;
    f.ctx->iw[0] = tavr::gen::tab_get(f.wh, f.t, last_ub(f.t->comp), s) + a - 1;
    f.ctx->iw[1] = s;
    f.ctx->iw[2] = f.ip - 2;
    f.ctx->iw[3] = d <= 5 ? d : 0;
    for (int32_t k = 0; k < 5; ++k) f.ctx->dv[k] = k < d && d <= 5 ? f.val[lo + k] : 0.0;
    int32_t tag = carry_tags(f, lo, d);
    f.sp = lo;
    if (tag >= 1) return Next::Step;
    return defer(f, lo, 2, constant);
  }
  f.sp = lo;
  f.val[lo] = f.values()[slot - 1];
  f.kind[lo] = XK_ELEM;
  f.ref[lo] = slot;
  f.err[lo] = 0;
  if (!f.calc) reference_rules(f, slot);
  return Next::Step;
}

// Member name text (code 15) of set s for the index values on top.
Next push_member_text(Frame &f) {
  int32_t s = f.operand();
  f.ip += 1;
  if (int32_t st = ensure_set(f, s); st != 0) return fail(f, st);
  int32_t positions = set_positions(f.wh, f.t, s);
  int32_t d = positions > 1 ? positions : 1;
  if (f.sp < d) return fail(f, 58);
  int32_t lo = f.sp - d + 1;
  for (int32_t i = lo; i <= f.sp; ++i)
    if (f.kind[i] == XK_TEXT) return fail(f, 4);
  if (carry_tags(f, lo, d) >= 1) {
    f.sp = lo;
    f.kind[lo] = XK_ERRVAL;
    f.ref[lo] = -1;
    return Next::Step;
  }
  int32_t zero = 0, mode = 0, last = f.sp;
  int32_t pos = TUPLEPOS(f.wh, f.t, &zero, &s, &mode, f.val + 1, f.kind + 1, &last);
  if (pos < 1) {
    f.ctx->iw[1] = s;
    f.ctx->iw[2] = f.ip - 1;
    f.sp = lo;
    return defer(f, lo, 28, true);
  }
  int32_t member = positions == 0 ? static_cast<int32_t>(std::floor(std::fabs(f.val[lo]) + 0.5))
                                  : (pos - 1) / positions + 1;
  char text[800];
  int32_t len = 800, st = 0;
  MEMBERLABEL(f.wh, f.t, &s, &member, text, &len, &st);
  if (st != 0) return fail(f, 22);
  int32_t blk = new_text(f, len);
  if (blk == 0) return Next::Exit;
  std::memcpy(blk_c(f.wh, f.t, blk), text, len);
  f.sp = lo;
  f.val[lo] = len;
  f.kind[lo] = XK_TEXT;
  f.ref[lo] = blk;
  f.err[lo] = 0;
  return Next::Step;
}

// Row reference (code 16) of row symbol r.
Next push_row(Frame &f) {
  int32_t r = f.operand();
  f.ip += 1;
  int32_t d = iget(f.wh, f.t, f.t->comp.rowDim, r);
  if (d < 0) d = 0;
  if (f.sp < d) return fail(f, 58);
  int32_t lo = f.sp - d + 1;
  for (int32_t i = lo; i <= f.sp; ++i)
    if (f.kind[i] == XK_TEXT) return fail(f, 4);
  int32_t tag = 0;
  if (f.ndefer >= 1)
    for (int32_t i = lo; i <= f.sp; ++i) tag = std::max(tag, f.err[i]);
  if (!f.calc) {
    if (!push(f, 0.0, XK_ROW, r)) return overflow(f);
    f.err[f.sp] = tag;
    return Next::Step;
  }
  int32_t last = f.sp;
  int32_t row = tag >= 1 ? 0 : FINDROW(f.wh, f.t, &r, nullptr, f.val + 1, &last);
  if (d == 0) {
    if (!push(f, 0.0, XK_ERRVAL, -1)) return overflow(f);
    lo = f.sp;
  }
  f.sp = lo;
  if (row >= 1) {
    const int32_t blk = f.t->genDblBlk[GR_VALUE];
    f.val[lo] = blk > 0 ? blk_d(f.wh, f.t, blk)[row - 1] : 0.0;
    f.kind[lo] = XK_ROW;
    f.ref[lo] = row;
    f.err[lo] = 0;
    return Next::Step;
  }
  f.ctx->iw[0] = 0;
  if (tag >= 1) {
    f.err[lo] = tag;
    f.kind[lo] = XK_ERRVAL;
    return Next::Step;
  }
  return defer(f, lo, 25, true);
}

}  // namespace

void reference_rules(Frame &f, int32_t p) {
  int32_t pass = f.passes()[p - 1];
  // A given value (data or calc) is known from the start even where its
  // store left the definition pass unset.
  if (pass == kNever && f.states()[p - 1] >= 5) pass = 0;
  if (f.region > 0 && pass == kNever) {
    f.notdfl = true;
    f.ctx->iw[1] = *f.rowLabel;
    f.ctx->iw[2] = f.ip;
    return;
  }
  if (f.stmtLevel) {
    if (f.region > 0) {
      if (pass > f.nailrw) f.nailrw = pass;
    } else {
      int32_t st = f.states()[p - 1];
      if (st != 5 && st != 6 && f.mark != nullptr && f.markList != nullptr && f.mark[p - 1] == 0) {
        f.mark[p - 1] = 1;
        f.markList[f.nmark++] = p;
      }
    }
  } else if (f.depth > 1 && pass != kNever) {
    if (pass > f.framePass[f.depth]) f.framePass[f.depth] = pass;
  }
}

Next do_push(Frame &f, int32_t code) {
  TVQTYPE *t = f.t;
  switch (code) {
    case 1: {
      double v = 0;
      GETINLINENUM(t, blk_i(f.wh, t, t->comp.ilist) + f.ip, &v);
      if (!push(f, v, XK_NUM)) return overflow(f);
      f.ip += t->wordsPerDbl > 0 ? t->wordsPerDbl : 2;
      return Next::Step;
    }
    case 2: {
      int32_t p = f.operand();
      if (p < 1 || p > t->varCap) return fail(f, 58);
      if (!push(f, f.values()[p - 1], XK_ELEM, p)) return overflow(f);
      f.ip += 1;
      if (!f.calc) reference_rules(f, p);
      return Next::Step;
    }
    case 3:
      return push_subscripted(f);
    case 4: {
      int32_t k = f.operand() + (t->exec.procDepth > 0 ? t->exec.procIndexBase : 0);
      if (k < 1 || k > kIndexSlots) return fail(f, 58);
      if (!push(f, f.idx[k], XK_NUM)) return overflow(f);
      f.ip += 1;
      return Next::Step;
    }
    case 11:
      if (!push(f, t->inf, XK_NUM)) return overflow(f);
      return Next::Step;
    case 13: {
      int32_t len = f.operand();
      if (len < 0) len = 0;
      if (f.sp >= kStackMax) return overflow(f);
      int32_t blk = new_text(f, len);
      if (blk == 0) return Next::Exit;
      std::memcpy(blk_c(f.wh, t, blk), blk_i(f.wh, t, t->comp.ilist) + f.ip + 1, len);
      push(f, len, XK_TEXT, blk);
      f.ip += 1 + (len + 3) / 4;
      return Next::Step;
    }
    case 15:
      return push_member_text(f);
    case 16:
      return push_row(f);
    default:
      return fail(f, 58);
  }
}

Next do_frame_code(Frame &f, int32_t code) {
  switch (code) {
    case 0:
      return end_of_row(f);
    case -1:
      clear_marks(f);
      f.rowStart = f.ip;
      *f.rowLabel = 0;
      f.nailrw = f.framePass[f.depth];
      f.stmtLevel = true;
      f.notdfl = false;
      f.assigned = f.hasTarget = false;
      return Next::Step;
    case -2:
      if (f.depth > 1) f.depth -= 1;
      return Next::Step;
    case -3:
      if (f.depth >= kFrames) {
        f.ctx->iw[2] = f.ip;
        return fail(f, 13);
      }
      f.framePass[f.depth + 1] = f.framePass[f.depth];
      f.frameCond[f.depth + 1] = f.frameCond[f.depth];
      f.depth += 1;
      f.stmtLevel = false;
      return Next::Step;
    case -4: {
      if (f.region > 0) f.region -= 1;
      if (f.sp >= 1) {
        combine(f, f.sp, 1);
        if (f.kind[f.sp] != XK_NUM && !f.calc) {
          *f.notFinished = -1;
          f.val[f.sp] = 0.0;
          f.kind[f.sp] = XK_NUM;
          if (f.stmtLevel) {
            f.notdfl = true;
            f.ctx->iw[1] = *f.rowLabel;
            f.ctx->iw[2] = f.ip;
          } else {
            f.frameCond[f.depth] = false;
          }
        }
      }
      if (f.ip + 5 <= f.iend && f.word(f.ip + 1) == 9 && f.word(f.ip + 3) == -1 && f.word(f.ip + 4) == -7)
        *f.rowLabel = f.word(f.ip + 5);
      return Next::Step;
    }
    case -5:
      f.region += 1;
      return Next::Step;
    case -7:
      *f.rowLabel = f.operand();
      f.rowStart = f.ip + 2;
      f.ip += 1;
      return Next::Step;
    case -15:
      f.ip += 1;
      return Next::Step;
    case -16:
      *f.line = f.operand();
      f.ip += 1;
      return Next::Step;
    default:
      return fail(f, 58);
  }
}

// The calc assignment target = expression, recognised at its "-" (code 32)
// when the statement ends right after it.
Next calc_assignment(Frame &f) {
  int32_t q = f.ip + 1;
  while (q + 1 <= f.iend && f.word(q) == -16) q += 2;
  if (q + 1 > f.iend || f.word(q) != 0 || f.word(q + 1) != 0) return Next::Step;
  int32_t n = statement_entries(f);
  if (n == 0) {
    f.assigned = true;
    f.hasTarget = false;
    return Next::Step;
  }
  if (n != 2 || f.sp < 2) return Next::Step;
  int32_t tk = f.kind[f.sp - 1], vk = f.kind[f.sp];
  if (tk == XK_SUBMODEL || vk == XK_SUBMODEL) return fail(f, 115);
  if (tk == XK_ELEM && vk != XK_TEXT) {
    if (f.ndefer >= 1 && f.err[f.sp] >= 1) {
      int32_t st = 0;
      bool constant = false;
      fetch(f, f.err[f.sp], &st, &constant);
      return fail(f, st);
    }
    f.target = f.ref[f.sp - 1];
    f.hasTarget = true;
  } else {
    f.hasTarget = false;
  }
  f.assignValue = f.val[f.sp];
  f.assigned = true;
  return Next::Step;
}

}  // namespace tavr::xec
