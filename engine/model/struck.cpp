/*
 * struck.cpp - the structural analysis STRUCK_P: runs the statement
 * executor over every model expression in generation mode, in parallel
 * passes, merges the rows each expression generated into the generated
 * model's row tables, applies the row declarations (@BLOCKROW, @SPSTGROW,
 * @SPCHANCE), classifies the rows, lets the fixed-variable reduction fix the
 * variables that equality rows determine, and gives the final row and
 * variable orders. Also ADDSTAGES, which makes stage numbers known.
 */
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core.h"
#include "errmsh.h"
#include "gen_int.h"
#include "genmodel.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "model/xecute.h"
#include "neighbours.h"
#include "tvqtype.h"

namespace {

using tavr::gen::fld;
using tavr::gen::kSUBOUT;
using tavr::gen::tr;

// Result of one expression's executor run, kept until the merge.
struct ExprCell {
  XecList rows[XL_COUNT];
  int32_t numdef = 0;
};

class Analysis {
 public:
  Analysis(int32_t *wh, TVQTYPE *t) : wh_(wh), t_(t), g_(t->gm) {}
  ~Analysis() { release(); }
  int32_t run(int32_t nsel, const int32_t *sel);

 private:
  int32_t *wh_;
  TVQTYPE *t_;
  TvqGenModel &g_;
  int32_t nexp_ = 0, nv_ = 0;
  std::vector<int32_t> start_;   // expression starts, sign = done mark
  std::vector<int32_t> safe_;    // thread-safety flags
  std::vector<char> serialOnly_; // met a need for a new block on a worker
  std::vector<ExprCell> cells_;
  std::vector<std::vector<int32_t>> marks_, markLists_;
  std::vector<int32_t> reexec_;
  int32_t reexecCount_ = 0, finalPass_ = 0;
  int32_t undefined_ = 0;
  int32_t lastNF_ = 0, lastNFw2_ = 0, lastNFw3_ = 0;
  int32_t objExpr_ = 0;
  int32_t status40_ = 0;
  bool blockFlag_ = false, stageFlag_ = false, chanceFlag_ = false;

  void trace(const std::string &s, int32_t level = 1) { tavr::gen::trace(t_, level, s); }
  int32_t *rowtab(GenRowTable k) { return tavr::gm::row_tab(wh_, t_, k); }
  int32_t stop_status() {
    int32_t r = CHKINTR(t_);
    return r == 1 || r == 4 ? 12 : r == 2 ? 34 : r == 3 ? 35 : 0;
  }
  int32_t no_room(int32_t loc) {
    t_->msg.iarg[0] = loc;
    return 1;
  }
  int32_t location() const { return g_.reduceDone ? 5 : 0; }
  int32_t build_every_set();
  void release();
  int32_t sym_exec(int32_t threads, bool rerun, std::atomic<int32_t> &started, std::atomic<int32_t> &processed);
  int32_t pass();
  int32_t merge(int32_t F);
  int32_t declarations();
  int32_t find_row(int32_t label, const int32_t *values, int32_t d);
  int32_t final_order();
};

void Analysis::release() {
  for (ExprCell &c : cells_) XECFREELISTS(c.rows);
  cells_.clear();
  cells_.shrink_to_fit();
  marks_.clear();
  markLists_.clear();
  // The done marks go back into the compiled model's expression table.
  if (!start_.empty() && t_->comp.expPtr > 0)
    for (int32_t e = 1; e <= nexp_; ++e) blk_i(wh_, t_, t_->comp.expPtr)[e - 1] = start_[e];
  start_.clear();
  // The frame list keeps only what it uses.
  if (g_.frameBlk > 0) {
    int32_t type = 2, size = g_.frameUsed + 1, st = 0;
    SETBLK(&type, &size, wh_, t_, &g_.frameBlk, &st);
    if (st == 0) g_.frameCap = size;
  }
}

// Builds the sets still unbuilt; a failure gives the status the executor
// gives when it cannot build a set it meets (the builder has reported why).
int32_t Analysis::build_every_set() {
  const int32_t n = tavr::comp::num_sets(t_->comp);
  for (int32_t s = 1; s <= n; ++s) {
    if (tavr::gen::tab_get(wh_, t_, t_->comp.setBuilt, s) != 0) continue;
    int32_t st = 0;
    BUILDSET(wh_, t_, &s, &st);
    if (st != 0) {
      t_->msg.iarg[1] = s;
      return 51 + 5;
    }
  }
  return 0;
}

int32_t Analysis::run(int32_t nsel, const int32_t *sel) {
  TvqCompiler &c = t_->comp;
  trace("ENTER STRUCTURAL ANALYZER...");
  t_->genRows = 0;
  g_.frameUsed = g_.vlistUsed = 0;
  g_.nfix = 0;
  g_.objRow = 0;
  g_.nuRootCount = 0;
  g_.saPass = 0;
  g_.nIneq = g_.nSingle = g_.nOtherEq = 0;
  g_.transFlag = 0;
  g_.reduceDone = 0;
  t_->blockStruct = 0;
  nexp_ = c.numExp;
  // Every set is built before any expression runs. Building a set on demand
  // inside the sweep could grow the element storage, which moves the
  // attribute elements up: element numbers already kept in other rows'
  // lists, in the element orders and in the mark arrays (sized here) would
  // go stale; and in a parallel sweep the block moves of a build would pull
  // the work array from under the threads reading it. Building in set order
  // is what the generator and the compiler do, so the element numbers are
  // the same as theirs and the same for any thread count.
  if (int32_t st = build_every_set(); st != 0) return st;
  nv_ = t_->varCap;
  try {
    start_.assign(nexp_ + 2, 0);
    safe_.assign(nexp_ + 1, 1);
    serialOnly_.assign(nexp_ + 1, 0);
    cells_.resize(std::max(nexp_, 16) + 1);
    int32_t threads = std::max(1, GETNTHREADS(t_));
    marks_.assign(threads, std::vector<int32_t>(std::max(nv_, 1), 0));
    markLists_.assign(threads, std::vector<int32_t>(std::max(nv_, 1), 0));
    reexec_.assign(nexp_ + 1, 0);
  } catch (const std::bad_alloc &) {
    return 21;
  }
  if (c.expPtr > 0)
    for (int32_t e = 1; e <= nexp_ + 1; ++e) start_[e] = blk_i(wh_, t_, c.expPtr)[e - 1];
  if (c.expSafe > 0)
    for (int32_t e = 1; e <= nexp_; ++e) safe_[e] = blk_i(wh_, t_, c.expSafe)[e - 1];
  // The element order starts as the identity (the generator sets it up;
  // a caller that did not gets it here).
  if (g_.nv != nv_ || g_.varOrderBlk <= 0 || g_.varInvBlk <= 0) {
    int32_t type = 2, size = std::max(nv_, 1), st = 0, st2 = 0;
    SETBLK(&type, &size, wh_, t_, &g_.varOrderBlk, &st);
    size = std::max(nv_, 1);
    SETBLK(&type, &size, wh_, t_, &g_.varInvBlk, &st2);
    if (st != 0 || st2 != 0) return no_room(0);
    g_.nv = nv_;
    for (int32_t j = 1; j <= nv_; ++j) {
      tavr::gm::var_order(wh_, t_)[j - 1] = j;
      tavr::gm::var_inverse(wh_, t_)[j - 1] = j;
    }
  }
  {
    int32_t type = 2, size = 512, st = 0;
    SETBLK(&type, &size, wh_, t_, &g_.vlistBlk, &st);
    if (st != 0) return no_room(0);
    g_.vlistCap = size;
  }
  // Expression selection: without a selection only the expressions outside
  // every submodel run; with one only those of the selected submodels.
  auto range = [&](int32_t s, int32_t &lo, int32_t &hi) {
    lo = hi = 0;
    if (c.submExp > 0 && s >= 1 && s <= c.numSubm) {
      lo = blk_i(wh_, t_, c.submExp)[2 * (s - 1)];
      hi = blk_i(wh_, t_, c.submExp)[2 * (s - 1) + 1];
    }
  };
  if (nsel < 1) {
    for (int32_t e = 1; e <= nexp_; ++e) start_[e] = -std::abs(start_[e]);
    for (int32_t s = 1; s <= c.numSubm; ++s) {
      int32_t lo, hi;
      range(s, lo, hi);
      for (int32_t e = std::max(lo, 1); e <= std::min(hi, nexp_); ++e) start_[e] = std::abs(start_[e]);
    }
  } else {
    for (int32_t e = 1; e <= nexp_; ++e) start_[e] = std::abs(start_[e]);
    for (int32_t k = 0; k < nsel; ++k) {
      int32_t lo, hi;
      range(sel[k], lo, hi);
      for (int32_t e = std::max(lo, 1); e <= std::min(hi, nexp_); ++e) start_[e] = -std::abs(start_[e]);
    }
  }
  for (;;) {
    int32_t st = pass();
    if (st < 0) continue;  // next pass
    return st;
  }
}

// One sweep of the executor over the expressions. Returns the first
// executor failure (shifted) or 0. The host hears only from the engine's
// own thread (thread 0): trace lines of other threads are not written.
int32_t Analysis::sym_exec(int32_t threads, bool rerun, std::atomic<int32_t> &started,
                           std::atomic<int32_t> &processed) {
  std::atomic<int32_t> deferred{0}, rows{t_->genRows};
  int32_t errorCell = 0, stopCell = 0, sharedLine = 0;
  int32_t pass = g_.saPass;
  TvqGenModel &g = g_;
  int32_t *wh = wh_;
  TVQTYPE *t = t_;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads) if (threads > 1)
  for (int32_t e = 1; e <= nexp_; ++e) {
    started.fetch_add(1);
    const bool unsafe = safe_[e] != 1 || serialOnly_[e] != 0;
    bool skip = false;
    if (rerun) skip = !unsafe;
    else if (threads >= 2 && unsafe) {
      deferred.fetch_add(1);
      skip = true;
    }
    if (skip) continue;
    int32_t err, stop;
#pragma omp atomic read
    err = errorCell;
#pragma omp atomic read
    stop = stopCell;
    if (err == 0 && stop == 0) {
      if (t->traceLevel >= 1 && omp_get_thread_num() == 0) {
#pragma omp critical(gen_trace)
        trace(tr("PERFORM SYM EXEC FOR EXP:", {e}));
      }
      if (start_[e] < 1) {
        int32_t tid = omp_get_thread_num();
        if (tid >= (int32_t)marks_.size()) tid = 0;
        int32_t ip = std::abs(start_[e]), iend = std::abs(start_[e + 1]) - 1, calc = 0;
        int32_t nf = 0, numdef = 0, objRow = 0, declDef = 0, ipass = pass, label = 0, line = 0, st = 0;
        double result = 0.0;
        XERRCTX ctx{};
        ExprCell &cell = cells_[e];
        XECUTES_P(wh, t, wh, &ip, &iend, &calc, &nf, &numdef, marks_[tid].data(), markLists_[tid].data(), &objRow,
                  &declDef, &ipass, &result, &label, cell.rows, &line, &ctx, &st);
        if (st == XEC_SERIAL_ONLY) {
          if (omp_in_parallel()) {
            // Nothing of the run was kept: it runs again alone after the
            // sweep, as the not thread-safe expressions do.
            serialOnly_[e] = 1;
            continue;
          }
          st = 58;  // cannot happen outside a parallel region
        }
#pragma omp critical(gen_line)
        sharedLine = line;
        if (t->traceLevel >= 1 && omp_get_thread_num() == 0) {
#pragma omp critical(gen_trace)
          {
            trace(tr("BACK FROM XECUTES_P, NEXP, NERR2, NUMDEF=", {e, st, numdef}));
            for (int32_t j = 1; j <= numdef; ++j) {
              trace(tr("FRAME FOR NEWLY DEFINED ROW: ", {j}));
              const int32_t *ends = xec_data(cell.rows[XL_FRAMEEND]);
              int32_t from = j > 1 ? ends[j - 2] : 0;
              for (int32_t k = from; k < ends[j - 1]; ++k) trace(tr("", {xec_data(cell.rows[XL_FRAME])[k]}));
            }
          }
        }
        if (declDef != 0) {
          if (finalPass_ >= 1) {
#pragma omp atomic write
            status40_ = 40;
          }
          if (reexec_[e] == 0) {
            reexec_[e] = 1;
#pragma omp atomic
            reexecCount_ += 1;
          }
        }
        if (cell.rows[XL_BLOCKROW].used > 0) blockFlag_ = true;
        if (cell.rows[XL_STAGEROW].used > 0) stageFlag_ = true;
        if (cell.rows[XL_CHANCEROW].used > 0) chanceFlag_ = true;
        cell.numdef = numdef;
        if (objRow != 0 && st == 0) {
#pragma omp critical(gen_objective)
          {
            if (g.objRow != 0) {
              st = 15;
            } else {
              objExpr_ = e;
              g.objRow = objRow;
            }
          }
        }
        rows.fetch_add(numdef);
        int32_t stopNow;
#pragma omp atomic read
        stopNow = stopCell;
        if (stopNow == 0 && omp_get_thread_num() == 0) {
          // The host is polled from the engine's own thread only.
          int32_t reason = stop_status();
          if (reason != 0) {
#pragma omp critical(gen_stop)
            if (stopCell == 0) stopCell = reason;
#pragma omp flush
          }
        }
        if (st > 0 && st != 25) {
#pragma omp critical(gen_error)
          if (errorCell == 0) {
            errorCell = st <= 36 ? st + 2 : st + 5;
            for (int k = 0; k < 4; ++k) t->msg.iarg[k] = ctx.iw[k];
            for (int k = 0; k < 5; ++k) t->msg.narg[k] = ctx.dv[k];
            std::memcpy(t->msg.text1, ctx.text1, 800);
            std::memcpy(t->msg.text2, ctx.text2, 800);
          }
#pragma omp flush
        }
        if (nf != 0) {
          if (t->traceLevel >= 1 && omp_get_thread_num() == 0) {
#pragma omp critical(gen_trace)
            trace("EXPRESSION NOT FINISHED, REQUIRES ANOTHER PASS...");
          }
#pragma omp critical(gen_notfinished)
          {
            undefined_ = -1;
            lastNF_ = e;
            lastNFw2_ = ctx.iw[1];
            lastNFw3_ = ctx.iw[2];
          }
        } else {
          if (t->traceLevel >= 1 && omp_get_thread_num() == 0) {
#pragma omp critical(gen_trace)
            trace("MARKING EXPRESSION AS DONE...");
          }
          start_[e] = std::abs(start_[e]);
        }
      } else if (t->traceLevel >= 1 && omp_get_thread_num() == 0) {
#pragma omp critical(gen_trace)
        trace("THIS EXPRESSION IS ALREADY DONE. SKIPPING...");
      }
    }
    int32_t done = processed.fetch_add(1) + 1;
    if (omp_get_thread_num() == 0) {
      int32_t code = 2, r = rows.load();
      TSBUPDT(&done);
      STATUPD(&t->hostContext, &code, &r);
    }
  }
  t_->genRows = rows.load();
  t_->gen.curLine = sharedLine;
  t_->msg.statementLine = sharedLine;
  trace("EXIT FROM SYM EXEC LOOP...");
  if (stopCell != 0 && errorCell == 0) return stopCell;
  return errorCell;
}

int32_t Analysis::pass() {
  g_.saPass += 1;
  const int32_t passFix = g_.nfix;
  {
    std::string cap = "Structural analysis, pass " + std::to_string(g_.saPass) + " ...";
    cap.push_back('\0');
    TSBREMV();
    int32_t steps = nexp_;
    TSBPOST(t_, &steps, cap.data(), (int32_t)cap.size());
  }
  if (t_->traceLevel >= 1) {
    core_blank(t_, t_->curOut, 1);
    trace(std::string(78, '-'));
    trace("BEGIN S.A. PASS:" + fld(g_.saPass, 6));
    trace(std::string(78, '-'));
  }
  const int32_t F = t_->genRows;
  undefined_ = 0;
  if (t_->genRowCap < 1) {
    int32_t n = 8, st = 0;
    GROWROWS(wh_, t_, &n, &st);
    if (st != 0) return no_room(location());
  }
  rowtab(GR_FRAME)[0] = 1;
  // Symbolic execution, then the not thread-safe expressions alone.
  int32_t threads = std::max(1, GETNTHREADS(t_));
  std::atomic<int32_t> started{0}, processed{0};
  bool rerun = false;
  for (;;) {
    int32_t err = sym_exec(threads, rerun, started, processed);
    if (err != 0) {
      // The rows of the failed pass are dropped; earlier passes' rows stay.
      t_->genRows = F;
      if (objExpr_ != 0) g_.objRow = 0;
      return err;
    }
    if (int32_t stop = stop_status(); stop != 0) {
      t_->genRows = F;
      return stop;
    }
    int32_t code = -2, r = t_->genRows;
    STATUPD(&t_->hostContext, &code, &r);
    trace(" NUMBER OF NEW ROWS DEFINED:" + fld(t_->genRows - F, 6) + "   TOTAL ROWS DEFINED:" + fld(t_->genRows, 6));
    trace(" INDEX OF OBJECTIVE (0 IF NONE) =" + fld(g_.objRow, 5));
    if (threads >= 2 && !rerun && processed.load() < started.load()) {
      rerun = true;
      threads = 1;
      started = 0;
      processed = 0;
      continue;
    }
    break;
  }
  if (t_->genRows == F && undefined_ != 0) {
    trace("MODEL IS ILL-DEFINED.  EXITING...");
    int32_t st;
    if (lastNFw2_ == -1) {
      st = 10;
      t_->msg.iarg[0] = 0;
      t_->msg.iarg[1] = 0;
    } else {
      st = 2;
      t_->msg.iarg[0] = lastNF_;
      t_->msg.iarg[1] = lastNFw2_;
    }
    t_->msg.iarg[2] = lastNFw3_;
    return st;
  }
  if (t_->genRows >= t_->genRowCap) {
    int32_t n = 2 * t_->genRows, st = 0;
    GROWROWS(wh_, t_, &n, &st);
    if (st != 0) {
      t_->genRows = F;
      return no_room(location());
    }
  }
  if (F == 0) {
    rowtab(GR_FRAME)[0] = 1;
    rowtab(GR_VSTART)[0] = 1;
  }
  if (int32_t st = merge(F); st != 0) return st;
  if (int32_t st = declarations(); st != 0) return st;
  const int32_t R = t_->genRows;
  if (R > F) {
    trace("BUILDING COLUMN LISTS FOR NEWLY DEFINED ROWS...");
    trace(tr("NDFSAV, NUMCON=", {F, R}));
    for (int32_t r = F + 1; r <= R; ++r) {
      int32_t kind = rowtab(GR_KIND)[r - 1];
      int32_t n = kind != 0 ? 0 : rowtab(GR_VSTART)[r] - rowtab(GR_VSTART)[r - 1];
      rowtab(GR_UNKNOWN)[r - 1] = n;
      const char *what;
      int32_t count;
      if (n == 0) {
        count = ++g_.nIneq;
        what = "   INEQUALITY:";
      } else if (n == 1) {
        count = ++g_.nSingle;
        what = "   SINGLETON EQUALITY:";
      } else {
        count = ++g_.nOtherEq;
        what = "   NON-SINGLETON EQUALITY:";
      }
      if (t_->traceLevel >= 2) {
        trace(tr("   I, NRTYPE( I):", {r, kind}), 2);
        trace(tr("   NUMBER OF VARS IN THE ROW:", {n}), 2);
        trace(tr(what, {count}), 2);
      }
    }
  }
  const int32_t neq = g_.nSingle + g_.nOtherEq;
  trace(tr("EQUALITIES, SNF EQ, INEQUALITIES:", {neq, g_.nSingle, g_.nIneq}));
  if (neq >= 1 && t_->wsInt[kSUBOUT] != 0) {
    int32_t st = 0;
    FIXVARS(wh_, t_, &st);
    if (st != 0) return st;
  } else if (neq >= 1) {
    trace("SKIPPING REDUCTION DUE TO SUBOUT OPTION...");
  }
  // End of pass.
  if (undefined_ != 0) {
    trace("UNDEFINED EXPRESSIONS REMAIN.  TRY AGAIN...");
    if (int32_t st = stop_status(); st != 0) return st;
    return -1;
  }
  if (g_.transFlag != 0 && g_.nfix > passFix) {
    trace("ADDITIONAL FIXED VARS FOUND IN LINEAR RED MODE...TRY AGAIN...");
    return -1;
  }
  finalPass_ += 1;
  if (finalPass_ == 1 && reexecCount_ >= 1) {
    for (int32_t e = 1; e <= nexp_; ++e)
      start_[e] = reexec_[e] != 0 ? -std::abs(start_[e]) : std::abs(start_[e]);
    return -1;
  }
  return final_order();
}

// Appends the rows of every expression, in expression order, behind the F
// rows of earlier passes.
int32_t Analysis::merge(int32_t F) {
  int32_t r0 = F;
  for (int32_t e = 1; e <= nexp_; ++e) {
    WINDOZ();
    ExprCell &cell = cells_[e];
    const int32_t n = cell.numdef;
    if (n < 1) {
      // Declaration lists stay for their own step.
      continue;
    }
    cell.numdef = 0;
    if (e == objExpr_) {
      g_.objRow = r0 + g_.objRow;
      objExpr_ = 0;
    }
    const int32_t fwords = cell.rows[XL_FRAME].used, vwords = cell.rows[XL_VARS].used;
    if (g_.frameBlk <= 0 || g_.frameUsed + fwords >= g_.frameCap) {
      int32_t type = 2, size = std::max(2 * fwords + 2 * g_.frameCap, 512), st = 0;
      SETBLK(&type, &size, wh_, t_, &g_.frameBlk, &st);
      if (st != 0) {
        t_->genRows = r0;
        return no_room(location());
      }
      g_.frameCap = size;
    }
    if (g_.vlistUsed + vwords >= g_.vlistCap) {
      int32_t cap = g_.vlistCap, need = vwords;
      if (!GROWCAP(&cap, &need)) {
        t_->genRows = r0;
        return 127;
      }
      int32_t type = 2, size = std::max(cap, 512), st = 0;
      SETBLK(&type, &size, wh_, t_, &g_.vlistBlk, &st);
      if (st != 0) {
        t_->genRows = r0;
        return no_room(location());
      }
      g_.vlistCap = size;
    }
    const int32_t *fr = xec_data(cell.rows[XL_FRAME]);
    const int32_t *fend = xec_data(cell.rows[XL_FRAMEEND]);
    const int32_t *vars = xec_data(cell.rows[XL_VARS]);
    const int32_t *vend = xec_data(cell.rows[XL_VAREND]);
    int32_t *frames = tavr::gm::frames(wh_, t_);
    int32_t *vlist = tavr::gm::var_list(wh_, t_);
    int32_t fprev = 0, vprev = 0;
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t r = r0 + j;
      for (int32_t k = fprev; k < fend[j - 1]; ++k) frames[g_.frameUsed++] = fr[k];
      for (int32_t k = vprev; k < vend[j - 1]; ++k) vlist[g_.vlistUsed++] = vars[k];
      fprev = fend[j - 1];
      vprev = vend[j - 1];
      rowtab(GR_FRAME)[r] = g_.frameUsed + 1;
      rowtab(GR_VSTART)[r] = g_.vlistUsed + 1;
      rowtab(GR_CODE)[r - 1] = xec_data(cell.rows[XL_START])[j - 1];
      rowtab(GR_LABEL)[r - 1] = xec_data(cell.rows[XL_LABEL])[j - 1];
      rowtab(GR_KIND)[r - 1] = xec_data(cell.rows[XL_TYPE])[j - 1];
    }
    r0 += n;
    for (int32_t k = XL_START; k <= XL_VARS; ++k) {
      CFREE(&cell.rows[k].cell);
      cell.rows[k].used = cell.rows[k].cap = 0;
    }
  }
  return 0;
}

// The generated row of a row label with the given index values (FINDROW).
int32_t Analysis::find_row(int32_t label, const int32_t *values, int32_t d) {
  double v[48];
  if (d > 48) return 0;
  for (int32_t k = 0; k < d; ++k) v[k] = values[k];
  int32_t k = label, last = d;
  return FINDROW(wh_, t_, &k, nullptr, v, &last);
}

int32_t Analysis::declarations() {
  if (!blockFlag_ && !stageFlag_ && !chanceFlag_) return 0;
  TvqCompiler &c = t_->comp;
  for (int32_t e = 1; e <= nexp_; ++e) {
    for (int32_t kind : {XL_BLOCKROW, XL_STAGEROW, XL_CHANCEROW}) {
      XecList &l = cells_[e].rows[kind];
      if (l.used <= 0) continue;
      std::vector<int32_t> list(xec_data(l), xec_data(l) + l.used);
      CFREE(&l.cell);
      l.used = l.cap = 0;
      size_t p = 0;
      while (p < list.size() && list[p] >= 1) {
        const int32_t label = list[p];
        const int32_t value = p + 1 < list.size() ? list[p + 1] : 0;
        int32_t d = c.rowDim > 0 ? blk_i(wh_, t_, c.rowDim)[label - 1] : 0;
        if (d < 0) d = 0;
        if (p + 2 + d >= list.size()) break;
        const int32_t *vals = list.data() + p + 2;
        const int32_t line = list[p + 2 + d];
        p += 3 + d;
        t_->gen.curLine = line;
        t_->msg.statementLine = line;
        if (kind == XL_BLOCKROW) {
          int32_t r = find_row(label, vals, d);
          if (r == 0) return 124;
          t_->blockStruct += 1;
          if (t_->blockStruct == 1) {
            int32_t n = t_->genRowCap, st = 0;
            RESIZEROWS(wh_, t_, &n, &st);
            if (st != 0 || t_->genBlockBlk <= 0) return no_room(location());
            std::fill_n(blk_i(wh_, t_, t_->genBlockBlk), n, 0);
          }
          blk_i(wh_, t_, t_->genBlockBlk)[r - 1] = value;
        } else if (kind == XL_STAGEROW) {
          int32_t stage = value, st = 0;
          ADDSTAGES(wh_, t_, &stage, &st);
          if (st != 0) return no_room(location());
          int32_t r = find_row(label, vals, d);
          if (r == 0) return 85;
          int32_t *rs = blk_i(wh_, t_, t_->genStochBlk[GR_STAGE]);
          if (rs[r - 1] != TVQ_MAXINT) return 87;
          rs[r - 1] = stage;
          blk_i(wh_, t_, t_->genStochBlk[GR_STAGEFLAG])[r - 1] = 1;
        } else {
          int32_t r = find_row(label, vals, d);
          if (r == 0) return 116;
          TvqGenStoch &s = g_.sp;
          s.chanceCount += 1;
          if (s.chanceCount > s.chanceCap) {
            int32_t cap = 2 * s.chanceCount + 64, type = 2, sz = cap, st = 0, st2 = 0;
            SETBLK(&type, &sz, wh_, t_, &s.chanceRowBlk, &st);
            sz = cap;
            SETBLK(&type, &sz, wh_, t_, &s.chanceSetBlk, &st2);
            if (st != 0 || st2 != 0) return no_room(location());
            s.chanceCap = cap;
          }
          blk_i(wh_, t_, s.chanceRowBlk)[s.chanceCount - 1] = r;
          blk_i(wh_, t_, s.chanceSetBlk)[s.chanceCount - 1] = value;
        }
      }
    }
  }
  blockFlag_ = stageFlag_ = chanceFlag_ = false;
  return 0;
}

int32_t Analysis::final_order() {
  trace("ALL EXPRESSIONS NOW DEFINED...RE-PERMUTING...");
  for (ExprCell &c : cells_) XECFREELISTS(c.rows);
  marks_.clear();
  markLists_.clear();
  const int32_t R = t_->genRows, NV = g_.nv > 0 ? g_.nv : nv_, F = g_.nfix;
  int32_t *rord = rowtab(GR_ORDER), *rinv = rowtab(GR_INV);
  int32_t *vord = tavr::gm::var_order(wh_, t_), *vinv = tavr::gm::var_inverse(wh_, t_);
  std::fill_n(rinv, R, 0);
  std::fill_n(vinv, NV, 0);
  for (int32_t u = 1; u <= F; ++u) {
    rinv[rord[u - 1] - 1] = u;
    vinv[vord[u - 1] - 1] = u;
  }
  int32_t p = F;
  for (int32_t r = 1; r <= R; ++r)
    if (rinv[r - 1] == 0) {
      rord[p] = r;
      rinv[r - 1] = ++p;
    }
  p = F;
  for (int32_t v = 1; v <= NV; ++v)
    if (vinv[v - 1] == 0) {
      vord[p] = v;
      vinv[v - 1] = ++p;
    }
  if (t_->stochFlag >= 0 && t_->varBlk[VT_STAGE] > 0) {
    std::vector<int32_t> tmp;
    try {
      tmp.reserve(NV - F);
    } catch (const std::bad_alloc &) {
      return 21;
    }
    const int32_t *stage = blk_i(wh_, t_, t_->varBlk[VT_STAGE]);
    int32_t nrand = 0;
    for (int32_t q = F + 1; q <= NV; ++q)
      if (stage[vord[q - 1] - 1] >= 0) tmp.push_back(vord[q - 1]);
    for (int32_t q = F + 1; q <= NV; ++q)
      if (stage[vord[q - 1] - 1] < 0) {
        tmp.push_back(vord[q - 1]);
        ++nrand;
      }
    for (int32_t q = F + 1; q <= NV; ++q) {
      vord[q - 1] = tmp[q - F - 1];
      vinv[vord[q - 1] - 1] = q;
    }
    g_.nRandom = nrand;
  }
  if (status40_ != 0) return status40_;
  if (g_.nuRootCount >= 1) return 41;
  return 0;
}

}  // namespace

void STRUCK_P(int32_t *wh, TVQTYPE *t, int32_t *nsel, int32_t *selList, int32_t *, int32_t *status) {
  Analysis a(wh, t);
  *status = a.run(*nsel, selList);
  TSBREMV();
  tavr::gen::trace(t, 1, "EXIT SYMBOLIC EXECUTOR");
}

void ADDSTAGES(int32_t *wh, TVQTYPE *t, int32_t *stage, int32_t *status) {
  *status = 0;
  if (*stage < 0) {
    *status = 2;
    return;
  }
  const int32_t old = t->stochFlag;
  TvqGenStoch &s = t->gm.sp;
  if (old < *stage) {
    int32_t type = 2, size = *stage + 1, st = 0;
    SETBLK(&type, &size, wh, t, &s.stageTblBlk, &st);
    if (st != 0) {
      *status = 1;
      return;
    }
    for (int32_t k = std::max(1, old + 2); k <= *stage + 1; ++k) blk_i(wh, t, s.stageTblBlk)[k - 1] = -1;
    if (old < 0) blk_i(wh, t, s.stageTblBlk)[0] = -1;
    t->stochFlag = *stage;
  }
  if (old == -1) {
    int32_t n = t->varCap, st = 0;
    if (SIZEVARTABS(wh, t, &n, &st) != 0) {
      *status = 2;
      return;
    }
    for (int32_t v = 1; v <= t->varCap; ++v) {
      blk_i(wh, t, t->varBlk[VT_STAGE])[v - 1] = TVQ_MAXINT;
      blk_i(wh, t, t->varBlk[VT_STOCH])[v - 1] = 0;
    }
    if (t->genRowCap > 0) {
      int32_t r = t->genRowCap;
      RESIZEROWS(wh, t, &r, &st);
      if (st != 0) {
        *status = 2;
        return;
      }
      for (int32_t k = 1; k <= t->genRowCap; ++k) {
        blk_i(wh, t, t->genStochBlk[GR_STAGE])[k - 1] = TVQ_MAXINT;
        blk_i(wh, t, t->genStochBlk[GR_STAGEFLAG])[k - 1] = 0;
      }
    }
  }
}
