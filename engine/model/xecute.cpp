/*
 * xecute.cpp - the statement executor XECUTES_P: entry, the dispatch loop
 * over the instruction codes, the common exit, and the frame services the
 * handlers share: the value stack, deferred error records, temporary texts,
 * on-demand set building, interrupt polling and the row lists' lifetime.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <omp.h>

#include "hostcb.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "model/xecute_int.h"

namespace tavr::xec {

// The host is called only from the thread that called the engine (thread
// 0 of a parallel region); on other threads the caller's report of the
// status is the only one.
static bool host_thread() { return omp_get_thread_num() == 0; }

Next overflow(Frame &f) {
  if (host_thread()) {
    int32_t n = 85;
    ERRMSH(f.wh, f.t, &n);
  }
  return fail(f, 100);
}

bool push(Frame &f, double v, int32_t kind, int32_t ref) {
  if (f.sp >= kStackMax) return false;
  f.sp += 1;
  f.val[f.sp] = v;
  f.kind[f.sp] = kind;
  f.ref[f.sp] = ref;
  f.err[f.sp] = 0;
  return true;
}

namespace {

// Makes room for one more deferred record; false when the lists cannot grow.
bool grow_deferred(Frame &f) {
  if (6 * f.ndefer + 22 < f.defCap) return true;
  int32_t want = 24 * f.ndefer + 24, st = 0, type = 2;
  int32_t capI = want, capD = want;
  CREALLOC(&type, &capI, &f.defI, &st);
  if (st != 0) return false;
  type = 6;
  CREALLOC(&type, &capD, &f.defD, &st);
  if (st != 0) return false;
  f.defCap = capI < capD ? capI : capD;
  return true;
}

}  // namespace

Next defer(Frame &f, int32_t pos, int32_t status, bool constant) {
  if (!f.allowDefer) return fail(f, status);
  bool ok = true;
  // One named section for every thread that runs the executor: the lists
  // grow through the shared C allocator.
#pragma omp critical(tavr_xecutes_defer)
  {
    ok = grow_deferred(f);
    if (ok) {
      int32_t *ri = reinterpret_cast<int32_t *>(f.defI) + 6 * f.ndefer;
      double *rd = reinterpret_cast<double *>(f.defD) + 6 * f.ndefer;
      ri[0] = status;
      for (int k = 0; k < 4; ++k) ri[1 + k] = f.ctx->iw[k];
      ri[5] = *f.line;
      for (int k = 0; k < 5; ++k) rd[k] = f.ctx->dv[k];
      rd[5] = constant ? 1.0 : 0.0;
      f.ndefer += 1;
    }
  }
  if (!ok) return fail(f, 22);
  f.kind[pos] = XK_ERRVAL;
  f.ref[pos] = 0;
  f.err[pos] = f.ndefer;
  return Next::Step;
}

void fetch(Frame &f, int32_t tag, int32_t *status, bool *constant) {
  if (tag < 1 || tag > f.ndefer) {
    *status = 58;
    *constant = true;
    return;
  }
  const int32_t *ri = reinterpret_cast<const int32_t *>(f.defI) + 6 * (tag - 1);
  const double *rd = reinterpret_cast<const double *>(f.defD) + 6 * (tag - 1);
  *status = ri[0];
  for (int k = 0; k < 4; ++k) f.ctx->iw[k] = ri[1 + k];
  *f.line = ri[5];
  for (int k = 0; k < 5; ++k) f.ctx->dv[k] = rd[k];
  *constant = rd[5] != 0.0;
}

void combine(Frame &f, int32_t lo, int32_t n) { COMBINEKINDS(f.wh, f.t, &f.kind[lo], &f.ref[lo], &n); }

bool plain(Frame &f, int32_t pos) {
  int32_t k = f.kind[pos];
  if (k == XK_NUM || k == XK_ERRVAL) return true;
  return k == XK_ELEM && f.states()[f.ref[pos] - 1] >= 4;
}

int32_t carry_tags(Frame &f, int32_t lo, int32_t n) {
  if (f.ndefer < 1) return 0;
  int32_t tag = 0;
  for (int32_t i = lo; i < lo + n; ++i)
    if (f.err[i] > tag) tag = f.err[i];
  f.err[lo] = tag;
  return tag;
}

bool in_parallel_sweep() { return omp_in_parallel() != 0; }

int32_t new_text(Frame &f, int32_t len) {
  if (in_parallel_sweep()) {
    f.status = XEC_SERIAL_ONLY;
    return 0;
  }
  if (f.ntmp >= kTextHandles) {
    f.ctx->iw[2] = f.ip;
    f.status = 21;
    return 0;
  }
  int32_t type = 1, size = len + 1, id = 0, st = 0;
  SETBLK(&type, &size, f.wh, f.t, &id, &st);
  if (st != 0 || id <= 0) {
    if (id > 0) RLSBLK(f.t, &id);
    f.status = 22;
    return 0;
  }
  f.tmp[f.ntmp++] = id;
  blk_c(f.wh, f.t, id)[len] = '\0';
  return id;
}

void drop_text(Frame &f, int32_t blk) {
  if (f.ntmp >= 1 && f.tmp[f.ntmp - 1] == blk) {
    RLSBLK(f.t, &f.tmp[f.ntmp - 1]);
    f.ntmp -= 1;
  }
}

int32_t ensure_set(Frame &f, int32_t s) {
  TVQTYPE *t = f.t;
  if (tavr::gen::tab_get(f.wh, t, t->comp.setBuilt, s) != 0) return 0;
  if (in_parallel_sweep()) {
    // A build makes and moves blocks that other threads are reading.
    f.ctx->iw[1] = s;
    return XEC_SERIAL_ONLY;
  }
  int32_t oldCap = t->varCap, oldHigh = t->varCap - t->varTail;
  int32_t st = 0;
  BUILDSET(f.wh, t, &s, &st);
  if (st != 0) {
    f.ctx->iw[1] = s;
    return 51;
  }
  // A growth of the per-element storage moves its high-end region (the
  // attribute values) up: element references into it move along.
  int32_t shift = t->varCap - oldCap;
  if (shift != 0) {
    for (int32_t i = 1; i <= f.sp; ++i)
      if (f.kind[i] == XK_ELEM && f.ref[i] > oldHigh) f.ref[i] += shift;
    if (f.hasTarget && f.target > oldHigh) f.target += shift;
  }
  return 0;
}

int32_t statement_entries(const Frame &f) {
  const TvqExec &x = f.t->exec;
  if (x.procDepth < 1) return f.sp;
  int32_t n = f.sp - x.procStackBase;
  return n < 0 ? 0 : n;
}

int32_t skip_linemarks(Frame &f, int32_t pos) {
  while (pos + 1 <= f.iend && f.word(pos) == -16) {
    *f.line = f.word(pos + 1);
    pos += 2;
  }
  return pos;
}

namespace {

bool invalid_code(int32_t c) {
  if (c < -67 || c > 337) return true;
  return c == 12 || (c >= 18 && c <= 20) || (c >= 23 && c <= 30) || (c >= 46 && c <= 50) ||
         (c >= 96 && c <= 99) || (c >= 133 && c <= 139) || (c >= 144 && c <= 149) || c == 157 || c == 158 ||
         (c >= 243 && c <= 249) || (c >= 276 && c <= 279) || (c >= 289 && c <= 293) || c == 300 ||
         (c >= 306 && c <= 310) || c == -9;
}

// The code's number on a line of the terminal output, then status 58.
Next report_invalid(Frame &f, int32_t c) {
  if (!host_thread()) return fail(f, 58);
  char line[32];
  int n = std::snprintf(line, sizeof line, " %d", c);
  std::memset(f.t->outLine, ' ', 802);
  std::memcpy(f.t->outLine, line, n);
  intptr_t unit = f.t->termOut;
  WRITELINE(f.t, &unit, f.t->outLine, 802);
  return fail(f, 58);
}

bool is_declaration(int32_t c) {
  return c == -6 || c == -8 || (c >= -14 && c <= -10) || (c >= -22 && c <= -17) || (c >= -63 && c <= -61) ||
         c == -65 || c == -67 || (c >= 250 && c <= 252);
}

Next dispatch(Frame &f, int32_t c) {
  switch (c) {
    case 0: case -1: case -2: case -3: case -4: case -5: case -7: case -15: case -16:
      return do_frame_code(f, c);
    case -58: case -59:  // subscript brackets: markers without operands
      return Next::Step;
    case 1: case 2: case 3: case 4: case 11: case 13: case 15: case 16:
      return do_push(f, c);
    case 5: case 6: case 7: case 8: case 9: case 10:
      return do_loop_code(f, c);
    case 140: case 155: case 156: case 160: case 161: case 162: case 167: case 170:
      return do_reference(f, c);
    default:
      break;
  }
  if (c == 21 || c == 22 || (c >= 31 && c <= 45) || (c >= 51 && c <= 84) || (c >= 171 && c <= 242))
    return do_operator(f, c);
  if (is_declaration(c)) return do_declaration(f, c);
  if (calc_code(c)) return do_calc(f, c);  // calc: solve, procedure and output statements
  if (link_code(c)) return do_link(f, c);  // dlcomp: messages, diversions and data links
  // Statements of calc sections and the further functions that this build
  // does not run yet end the run as an unexpected code.
  return report_invalid(f, c);
}

void trace_line(TVQTYPE *t, const char *text) {
  core_say(t, t->curOut, text);
  PRINTB();
}

void shrink(XecList &l, int32_t spare) {
  if (l.cell == 0) return;
  int32_t want = l.used + spare, st = 0, type = 2;
  if (want < 1) want = 1;
  int32_t cap = want;
  CREALLOC(&type, &cap, &l.cell, &st);
  if (st == 0) l.cap = cap;
}

void finish(Frame &f) {
  TVQTYPE *t = f.t;
  for (int32_t k = f.ntmp - 1; k >= 0; --k) RLSBLK(t, &f.tmp[k]);
  f.ntmp = 0;
  CFREE(&f.defI);
  CFREE(&f.defD);
  f.ndefer = 0;
  if (f.mark != nullptr && f.markList != nullptr)
    for (int32_t i = 0; i < f.nmark; ++i) f.mark[f.markList[i] - 1] = 0;
  f.nmark = 0;
  if (!f.calc && f.rows != nullptr) {
    if (f.status != 0) {
      XECFREELISTS(f.rows);
      *f.numdef = 0;
    } else {
      for (int32_t k = XL_START; k < XL_COUNT; ++k) {
        XecList &l = f.rows[k];
        if (k <= XL_VARS && l.used == 0) {
          CFREE(&l.cell);
          l.cap = 0;
          continue;
        }
        shrink(l, k == XL_FRAME ? 0 : 1);
      }
    }
  }
  if (f.status > 0 && t->exec.procDepth > 0) calc_abandon(t);  // calc
  if (f.status > 0) *f.notFinished = -1;
}

}  // namespace

}  // namespace tavr::xec

using namespace tavr::xec;

void XECFREELISTS(XecList *rows) {
  for (int32_t k = 0; k < XL_COUNT; ++k) {
    CFREE(&rows[k].cell);
    rows[k].used = rows[k].cap = 0;
  }
}

void XECUTES_P(int32_t *wh, TVQTYPE *t, int32_t * /*code*/, int32_t *ip, int32_t *iend, int32_t *calc,
               int32_t *notFinished, int32_t *numdef, int32_t *mark, int32_t *markList, int32_t *objRow,
               int32_t *declDeferred, int32_t *ipass, double *result, int32_t *rowLabel, XecList *rows,
               int32_t *line, XERRCTX *ctx, int32_t *status) {
  // The frame is large (fixed stacks) and per call: keep it off the caller's
  // thread stack, which may be a small worker stack.
  static thread_local std::unique_ptr<Frame> spare;
  std::unique_ptr<Frame> fp = spare != nullptr ? std::move(spare) : std::make_unique<Frame>();
  Frame &f = *fp;
  *status = 0;
  *notFinished = 0;
  *numdef = 0;
  *objRow = 0;
  *declDeferred = 0;
  *rowLabel = 0;
  *line = 0;
  if (rows != nullptr && *calc == 0)
    for (int32_t k = 0; k < XL_COUNT; ++k) rows[k] = XecList{0, 0, 0};
  f.wh = wh;
  f.t = t;
  f.calc = *calc != 0;
  f.ipass = *ipass;
  f.iend = *iend;
  if (t->traceLevel >= 3) {
    char text[96];
    std::snprintf(text, sizeof text, "      XECUTES: IP, IEND=%12d%12d", *ip - 1, *iend);
    trace_line(t, text);
  }
  f.sp = 0;
  f.val[1] = 0.0;
  f.rval = 0.0;
  f.rkind = XK_NUM;
  f.ntmp = 0;
  f.nidx = 0;
  f.nloop = 0;
  f.jumps = 0;
  f.defI = f.defD = 0;
  f.ndefer = f.defCap = 0;
  f.allowDefer = true;
  f.stmtLevel = true;  // the run's first instruction starts a statement
  f.region = 0;
  f.nailrw = 0;
  f.notdfl = false;
  f.depth = 1;
  f.framePass[1] = 0;
  f.frameCond[1] = true;
  f.assigned = f.hasTarget = false;
  f.target = 0;
  f.assignValue = 0.0;
  f.rowStart = *ip;
  f.nmark = 0;
  f.notFinished = notFinished;
  f.numdef = numdef;
  f.mark = mark;
  f.markList = markList;
  f.objRow = objRow;
  f.declDeferred = declDeferred;
  f.rowLabel = rowLabel;
  f.line = line;
  f.rows = rows;
  f.ctx = ctx;
  f.status = 0;
  f.ip = *ip;
  for (;;) {
    if (f.ip > f.iend) {
      f.status = 0;
      break;
    }
    if (f.sp > kStackMax) {
      (void)overflow(f);  // the exit is taken here
      break;
    }
    if (f.sp >= 1) {
      f.rval = f.val[f.sp];
      f.rkind = f.kind[f.sp];
    }
    int32_t c = f.word(f.ip);
    if (c < -67 || c > 337) {
      if (c == 1070) {
        f.ip += 2;
        continue;
      }
      (void)report_invalid(f, c);
      break;
    }
    if (invalid_code(c)) {
      (void)report_invalid(f, c);
      break;
    }
    Next n = dispatch(f, c);
    if (n == Next::Exit) break;
    if (n == Next::Jump) continue;
    f.ip += 1;
  }
  finish(f);
  *result = f.val[1];
  *status = f.status;
  if (spare == nullptr) spare = std::move(fp);
}
