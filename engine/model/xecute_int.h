/*
 * xecute_int.h - inside the statement executor: the frame of one run (value
 * stack, index frame, loop records, temporary texts, deferred errors,
 * statement state) and the helpers its handler files share. Only the
 * xecute*.cpp files include it.
 */
#ifndef TAVR_XECUTE_INT_H
#define TAVR_XECUTE_INT_H

#include <stdint.h>

#include "core.h"
#include "model/xecute.h"
#include "tvqtype.h"

namespace tavr::xec {

constexpr int32_t kStackMax = 495;     // entries 1..495; the 496th is never written
constexpr int32_t kTextHandles = 128;  // temporary text blocks
constexpr int32_t kIndexSlots = 60;
constexpr int32_t kLoops = 20;
constexpr int32_t kFrames = 32;        // nested statement frames
constexpr int32_t kNever = 2147483640; // definition pass of an element never defined
constexpr int32_t kNoMember = -2147483640;
constexpr double kTiny = 1e-30;

// What a handler asks the dispatch loop to do next.
enum class [[nodiscard]] Next { Step, Jump, Exit };

struct Loop {
  int32_t pos, step, limit, set;
};

struct Frame {
  int32_t *wh;
  TVQTYPE *t;
  bool calc;
  int32_t ipass;
  int32_t ip, iend;

  // value stack, 1-based
  double val[kStackMax + 2];
  int32_t kind[kStackMax + 2], ref[kStackMax + 2], err[kStackMax + 2];
  int32_t sp;
  double rval;   // copy of the top entry before the handler ran
  int32_t rkind;

  int32_t tmp[kTextHandles];
  int32_t ntmp;

  int32_t idx[kIndexSlots + 1];  // 1-based
  int32_t nidx;
  Loop loops[kLoops + 1];
  int32_t nloop;
  int32_t jumps;

  // deferred error records: 6 integers and 6 doubles each
  intptr_t defI, defD;
  int32_t ndefer, defCap;
  bool allowDefer;

  // statement state
  bool stmtLevel;
  int32_t region;        // value-region depth
  int32_t nailrw;
  bool notdfl;
  int32_t depth;         // statement-frame depth, 1 at entry
  int32_t framePass[kFrames + 2];
  bool frameCond[kFrames + 2];
  bool assigned, hasTarget;
  int32_t target;
  double assignValue;
  int32_t rowStart;
  int32_t nmark;

  // the caller's cells
  int32_t *notFinished, *numdef, *mark, *markList, *objRow, *declDeferred, *rowLabel, *line;
  XecList *rows;
  XERRCTX *ctx;
  int32_t status;

  // ---- instruction words
  int32_t word(int32_t pos) const { return blk_i(wh, t, t->comp.ilist)[pos - 1]; }
  int32_t operand(int32_t k = 1) const { return word(ip + k); }

  // ---- element storage
  int32_t *states() const { return blk_i(wh, t, t->varBlk[VT_STATUS]); }
  int32_t *passes() const { return blk_i(wh, t, t->varBlk[VT_INDEX]); }
  double *values() const { return blk_d(wh, t, t->varBlk[VT_VALUE]); }
};

// Ends the run with `status`.
inline Next fail(Frame &f, int32_t status) {
  f.status = status;
  return Next::Exit;
}

// Stack overflow: message 85 now, status 100 for the caller.
Next overflow(Frame &f);

// Pushes one entry (overflow when the stack is full).
bool push(Frame &f, double v, int32_t kind, int32_t ref = -1);

// Records a deferred error for the entry at `pos` (status, the error
// context as it stands, the current line, the constant flag) and tags the
// entry; when deferral is not allowed or the lists cannot grow the run ends.
Next defer(Frame &f, int32_t pos, int32_t status, bool constant);
// Reads deferred record `tag` back: its status and constant flag; the
// error context and line of the record become the run's.
void fetch(Frame &f, int32_t tag, int32_t *status, bool *constant);

// Combined kind of the n entries from `lo` on, written to entry lo (ref -1).
void combine(Frame &f, int32_t lo, int32_t n);
// True when the entry is a number after COMBINEKINDS (a number, or an
// element whose value is fixed or given).
bool plain(Frame &f, int32_t pos);

// Largest error tag among the n entries from lo; while deferred errors
// exist the result position takes it.
int32_t carry_tags(Frame &f, int32_t lo, int32_t n);

// Temporary texts: a new block of len characters (plus a NUL); 0 on
// failure with the run's status set (21 too many, 22 no room).
// True on the threads of an active parallel region, where no work-array
// block may be made (status XEC_SERIAL_ONLY instead).
bool in_parallel_sweep();
[[nodiscard]] int32_t new_text(Frame &f, int32_t len);
// Releases text block `blk` when it is the last one made.
void drop_text(Frame &f, int32_t blk);
// Characters of a text entry (valid until the next allocation).
inline char *text_of(Frame &f, int32_t pos) { return blk_c(f.wh, f.t, f.ref[pos]); }

// Builds set s when it is not built yet, keeping the stack's element
// references valid when the per-element storage grows; 0 or 51.
[[nodiscard]] int32_t ensure_set(Frame &f, int32_t s);

// Stack entries that belong to the current statement.
int32_t statement_entries(const Frame &f);

// Skips line marks from ip on, recording their line; returns the position
// of the next other instruction.
int32_t skip_linemarks(Frame &f, int32_t pos);

// Handlers by family. Each reads its operands at f.ip and leaves f.ip on
// its last operand word (Next::Step) or at the next instruction (Jump).
Next do_loop_code(Frame &f, int32_t code);      // 5 .. 10
Next do_push(Frame &f, int32_t code);           // 1, 2, 3, 4, 11, 13, 15, 16
Next do_frame_code(Frame &f, int32_t code);     // -1 .. -7, 0
Next do_operator(Frame &f, int32_t code);       // 21, 22, 31 .. 45, 51 .. 84
Next do_declaration(Frame &f, int32_t code);    // the declaration codes
Next do_reference(Frame &f, int32_t code);      // 140, 155, 156, 160, 161, 162, 167, 170

// The calc assignment recognised at a "-" (code 32 in calc mode).
Next calc_assignment(Frame &f);

// calc: solve statements, procedure calls and the output and solution
// functions of CALC code (xecute_calc.cpp, xecute_output.cpp).
bool calc_code(int32_t code);
Next do_calc(Frame &f, int32_t code);
Next do_output(Frame &f, int32_t code);  // 14, 85 .. 94, 100
// A run that failed inside a procedure: the model's own list comes back and
// no procedure stays active.
void calc_abandon(TVQTYPE *t);
// Temporary texts made before the running procedure was called (its
// arguments among them): the procedure's statements leave them alone.
int32_t calc_text_floor(const Frame &f);

// dlcomp: message statements, @DIVERT(, @RELEASE( and the data links of
// calc code (xecute_links.cpp).
bool link_code(int32_t code);
Next do_link(Frame &f, int32_t code);

// Generation-mode reference rules after element p was pushed.
void reference_rules(Frame &f, int32_t p);

}  // namespace tavr::xec

#endif
