/*
 * scalardriver.cpp - the scalarizer: every generated row of the model is
 * translated in parallel into buffers of its own, then a second parallel
 * pass copies the buffers into the scalar model at offsets found by one
 * prefix sum. Also the row frame loading, the serial one-row entry of the
 * row-wise build, and the variable types and bounds handed to the library.
 */
#include <omp.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "solve/solve.h"
#include "tvqtype.h"

namespace {

constexpr int32_t kFrameMax = 60;

void trace(TVQTYPE *t, const char *line) {
#pragma omp critical(scal_trace)
  {
    core_say(t, t->curOut, line);
    PRINTB();
  }
}

// Copies the row's frame: only the second half of a named row's values.
int32_t load_frame(int32_t *wh, TVQTYPE *t, int32_t row, int32_t *frame, int32_t *n, bool traced) {
  const int32_t *fs = tavr::gm::row_tab(wh, t, GR_FRAME);
  int32_t first = fs[row - 1], len = fs[row] - fs[row - 1];
  if (len >= 1 && tavr::gm::row_tab(wh, t, GR_LABEL)[row - 1] > 0) {
    len /= 2;
    first += len;
  }
  if (len > kFrameMax) return 4;
  if (len < 0) len = 0;
  const int32_t *fv = len > 0 ? tavr::gm::frames(wh, t) : nullptr;
  for (int32_t i = 0; i < len; ++i) frame[i] = fv[first - 1 + i];
  *n = len;
  if (traced && t->traceLevel >= 1) {
    char line[200];
    std::snprintf(line, sizeof line, "LOADING FRAME FOR ROW, FRAME LENGTH = %d %d", row, len);
    int32_t k = std::snprintf(line + 100, 100, "FRAME: ");
    for (int32_t i = 0; i < len && i < 5; ++i) k += std::snprintf(line + 100 + k, 100 - k, " %d", frame[i]);
#pragma omp critical(scal_trace)
    {
      core_say(t, t->curOut, line);
      core_say(t, t->curOut, line + 100);
      PRINTB();
    }
  }
  return 0;
}

char row_letter(int32_t code) { return code == -1 ? 'G' : code == 1 ? 'L' : 'E'; }

// Fills the variable arrays (n + 1 entries); entry n + 1 is the dummy variable.
void fill_types(int32_t *wh, TVQTYPE *t, bool parallel) {
  TvqScalar &s = t->scal;
  const int32_t n = t->gm.nExplicit, nfix = t->gm.nfix;
  char *ty = reinterpret_cast<char *>(s.varType);
  double *lo = reinterpret_cast<double *>(s.lb), *up = reinterpret_cast<double *>(s.ub);
  const int32_t *order = n > 0 ? tavr::gm::var_order(wh, t) : nullptr;
  const int32_t *intf = t->varBlk[VT_INTFLAG] > 0 ? blk_i(wh, t, t->varBlk[VT_INTFLAG]) : nullptr;
  const double *lbs = t->varBlk[VT_LB] > 0 ? blk_d(wh, t, t->varBlk[VT_LB]) : nullptr;
  const double *ubs = t->varBlk[VT_UB] > 0 ? blk_d(wh, t, t->varBlk[VT_UB]) : nullptr;
  const double inf = t->inf;
  std::atomic<int32_t> nInt{0}, nBin{0};
  int32_t threads = parallel ? GETNTHREADS(t) : 1;
#pragma omp parallel for schedule(static) num_threads(threads) if (parallel)
  for (int32_t i = 1; i <= n; ++i) {
    int32_t v = order[nfix + i - 1];
    double l = lbs ? lbs[v - 1] : 0.0, u = ubs ? ubs[v - 1] : inf;
    if (l == 0.0 && u == -inf) l = -inf, u = inf;
    char c = 'C';
    if (intf && intf[v - 1] != 0) {
      nInt.fetch_add(1, std::memory_order_relaxed);
      if (l == 0.0 && u == 1.0) {
        c = 'B';
        nBin.fetch_add(1, std::memory_order_relaxed);
      } else {
        c = 'I';
      }
    }
    ty[i - 1] = c, lo[i - 1] = l, up[i - 1] = u;
  }
  ty[n] = 'C', lo[n] = 0.0, up[n] = inf;
  s.nInt = nInt.load(), s.nBin = nBin.load();
}

int32_t size_types(TVQTYPE *t) {
  TvqScalar &s = t->scal;
  s.nInt = s.nBin = 0;
  int32_t n = t->gm.nExplicit + 1, st = 0, type = 1, c = n;
  CREALLOC(&type, &c, &s.varType, &st);
  if (st != 0) return 2;
  type = 6, c = n;
  CREALLOC(&type, &c, &s.lb, &st);
  if (st != 0) return 2;
  c = n;
  CREALLOC(&type, &c, &s.ub, &st);
  return st != 0 ? 2 : 0;
}

}  // namespace

void BUILDVTYPEARRAY_P(int32_t *wh, TVQTYPE *t, int32_t *status) {
  *status = size_types(t);
  if (*status != 0) return;
  int32_t t0 = 0, t1 = 0;
  CLOCKTICKS(&t0);
  fill_types(wh, t, t->gm.nExplicit > 100);
  CLOCKTICKS(&t1);
  if (t->traceLevel >= 1) {
    char line[96];
    std::snprintf(line, sizeof line, " Buildvtypearray loop time: %.2f", (t1 - t0) / 100.0);
    core_say(t, t->curOut, line);
    core_blank(t, t->curOut);
    PRINTB();
  }
}

void BUILDVTYPEARRAY(int32_t *wh, TVQTYPE *t, int32_t *status) {
  *status = size_types(t);
  if (*status == 0) fill_types(wh, t, false);
}

void LOADROWFRAME(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *stage, int32_t *prop, int32_t *rndflag,
                  intptr_t *ibuf, int32_t *icount, intptr_t *cbuf, int32_t *ccount, int32_t *status) {
  *prop = *rndflag = 0;
  *ibuf = *cbuf = 0;
  *icount = *ccount = 0;
  int32_t frame[kFrameMax], n = 0;
  *status = load_frame(wh, t, *row, frame, &n, true);
  if (*status != 0) return;
  int32_t start = tavr::gm::row_tab(wh, t, GR_CODE)[*row - 1];
  ROWTOSCALAR_P(wh, t, &start, frame, &n, stage, prop, rndflag, ibuf, icount, cbuf, ccount, status);
}

void SCALARIZEROW(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *stage, int32_t *prop, int32_t *rndflag,
                  int32_t *status) {
  *prop = *rndflag = 0;
  int32_t frame[kFrameMax], n = 0;
  *status = load_frame(wh, t, *row, frame, &n, false);
  if (*status != 0) return;
  int32_t start = tavr::gm::row_tab(wh, t, GR_CODE)[*row - 1];
  ROWTOSCALAR(wh, t, &start, frame, &n, stage, prop, rndflag, status);
}

void SCALARIZEMODEL_P(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqScalar &s = t->scal;
  TvqGenModel &g = t->gm;
  *status = 0;
  if (t->scalarMemSwitch == 0) {
    core_say(t, t->curOut, " MUST USE C MEMORY ALLOCATIONS");
    *status = 6;
    TSBREMV();
    return;
  }
  RLSCBUFS(wh, t);
  RLSSCALAR(wh, t);
  const int32_t F = g.nfix, L = g.lastRow, obj = g.objRow;
  // The objective goes first in the row order.
  if (obj > 0) {
    int32_t *order = tavr::gm::row_tab(wh, t, GR_ORDER), *inv = tavr::gm::row_tab(wh, t, GR_INV);
    int32_t p = inv[obj - 1];
    if (p > F + 1) {
      int32_t other = order[F];
      order[F] = obj, order[p - 1] = other;
      inv[obj - 1] = F + 1, inv[other - 1] = p;
    }
  }
  const int32_t n = L - F;
  s.objSense = s.objStart = s.objLen = 0;
  char caption[] = " Scalarizing model ...\0";
  int32_t steps = n;
  TSBPOST(t, &steps, caption, static_cast<int32_t>(sizeof caption - 1));

  std::vector<intptr_t> ibuf(n + 1, 0), cbuf(n + 1, 0);
  std::vector<int32_t> icount(n + 1, 0), ccount(n + 1, 0), woff(n + 2, 0), coff(n + 2, 0);
  std::atomic<int32_t> shared{0}, stopReason{0}, progress{0};
  const int32_t threads = GETNTHREADS(t);
  const bool stochastic = t->stochFlag >= 0;
  int32_t t0 = 0, t1 = 0;
  CLOCKTICKS(&t0);

#pragma omp parallel for schedule(dynamic, 1) num_threads(threads) if (n >= 1)
  for (int32_t pos = F + 1; pos <= L; ++pos) {
    if (shared.load() != 0 || stopReason.load() != 0) continue;
    if (t->traceLevel > 3) {
      char line[64];
      std::snprintf(line, sizeof line, "(row,thread): %d %d", pos, omp_get_thread_num());
      trace(t, line);
    }
    int32_t done = progress.fetch_add(1) + 1;
    if (omp_get_thread_num() == 0) {
      TSBUPDT(&done);
      WATSUPSLV(t);
      if (stopReason.load() == 0) {
        int32_t r = CHKINTR(t);
#pragma omp critical(scal_stop)
        if (r != 0 && stopReason.load() == 0) stopReason.store(r);
      }
    }
    int32_t row = tavr::gm::row_tab(wh, t, GR_ORDER)[pos - 1];
    int32_t j = pos - F, stage = -1, prop = 0, rnd = 0, st = 0;
    LOADROWFRAME(wh, t, &row, &stage, &prop, &rnd, &ibuf[j], &icount[j], &cbuf[j], &ccount[j], &st);
    if (st != 0) shared.store(st);
    if (stochastic && t->genStochBlk[GR_NRANDOM] > 0)
      blk_i(wh, t, t->genStochBlk[GR_NRANDOM])[row - 1] = rnd;
    if (prop > 0) {
      int32_t ps = 0;
#pragma omp critical(scal_prop)
      ADDROWPROP(t, &row, &prop, &ps);
      if (ps != 0) shared.store(6);
    }
  }
  int32_t done = progress.load();
  TSBUPDT(&done);

  int32_t st = shared.load();
  auto finish = [&](int32_t code) {
    TSBREMV();
    if (code != 0) RLSSCALAR(wh, t);
    if (code == 0) TRIMROWPROPS(wh, t);
    else RLSCBUFS(wh, t);
    for (int32_t j = 1; j <= n; ++j) {
      CFREE(&ibuf[j]);
      CFREE(&cbuf[j]);
    }
    *status = code;
  };
  if (st != 0) return finish(st);
  int32_t reason = stopReason.load();
  if (reason != 0) return finish(reason == 2 ? 10 : reason == 3 ? 11 : 9);
  CLOCKTICKS(&t1);
  if (t->traceLevel >= 1) {
    char line[96];
    std::snprintf(line, sizeof line, " SCALARIZATION LOOP 1 TIME: %.2f", (t1 - t0) / 100.0);
    core_say(t, t->curOut, line);
    core_blank(t, t->curOut);
    PRINTB();
  }
  int32_t vs = 0;
  BUILDVTYPEARRAY_P(wh, t, &vs);
  if (vs != 0) return finish(vs == 1 ? 1 : 6);

  int32_t type = 2, cnt = n + 1, as = 0;
  CREALLOC(&type, &cnt, &s.rowStart, &as);
  if (as == 0) cnt = n + 1, CREALLOC(&type, &cnt, &s.rowLen, &as);
  if (as == 0) type = 1, cnt = n + 1, CREALLOC(&type, &cnt, &s.rowType, &as);
  if (as != 0) return finish(6);
  s.insCount = 0;

  // Default objective: the constant 0.
  if (obj == 0) {
    s.objSense = 1, s.objStart = 0, s.objLen = 2;
    if (s.insCap < 2) {
      type = 2, cnt = 256;
      CREALLOC(&type, &cnt, &s.ins, &as);
      if (as != 0) return finish(6);
      s.insCap = cnt;
    }
    int32_t w = SO_PUSHNUM;
    EMITSCALAR(t, &w);
    double zero = 0.0;
    int32_t ccap = s.constCap;
    ADDROWCONST(t, &zero, &s.ins, &s.insCount, &s.consts, &s.constCount, &ccap, &as);
    s.constCap = ccap;
    if (as != 0) return finish(as == 1 ? 1 : 6);
  }
  // Dummy row: the dummy variable alone, when there is no variable or no constraint.
  const int32_t m = n - (obj > 0 ? 1 : 0);
  if (g.nExplicit < 1 || m < 1) {
    s.dummy = 1;
    reinterpret_cast<int32_t *>(s.rowStart)[0] = s.insCount;
    reinterpret_cast<int32_t *>(s.rowLen)[0] = 2;
    reinterpret_cast<char *>(s.rowType)[0] = 'E';
    if (s.insCap - s.insCount < 2) {
      type = 2, cnt = s.insCount + 2;
      CREALLOC(&type, &cnt, &s.ins, &as);
      if (as != 0) return finish(6);
      s.insCap = cnt;
    }
    int32_t w = SO_PUSHVAR;
    EMITSCALAR(t, &w);
    w = g.nExplicit;
    EMITSCALAR(t, &w);
  } else {
    s.dummy = 0;
  }
  // Layout: one prefix sum over the rows.
  int64_t words = s.insCount, nums = s.constCount;
  int32_t objPos = n + 1;
  {
    const int32_t *order = tavr::gm::row_tab(wh, t, GR_ORDER);
    for (int32_t j = 1; j <= n; ++j) {
      if (order[F + j - 1] == obj) objPos = j;
      woff[j] = static_cast<int32_t>(words + 1);
      coff[j] = static_cast<int32_t>(nums + 1);
      words += icount[j];
      nums += ccount[j];
    }
  }
  if (words > TVQ_MAXINT || nums > TVQ_MAXINT) return finish(6);
  type = 2, cnt = static_cast<int32_t>(words);
  CREALLOC(&type, &cnt, &s.ins, &as);
  if (as != 0) return finish(6);
  s.insCap = cnt, s.insCount = static_cast<int32_t>(words);
  type = 6, cnt = static_cast<int32_t>(nums);
  CREALLOC(&type, &cnt, &s.consts, &as);
  if (as != 0) return finish(6);
  s.constCap = cnt, s.constCount = static_cast<int32_t>(nums);
  CLOCKTICKS(&t0);

  int32_t *insArr = tavr::scal::ins(t);
  double *constArr = tavr::scal::consts(t);
  int32_t *rs = reinterpret_cast<int32_t *>(s.rowStart), *rl = reinterpret_cast<int32_t *>(s.rowLen);
  char *rt = reinterpret_cast<char *>(s.rowType);
  const int32_t *kinds = tavr::gm::row_tab(wh, t, GR_KIND);
  const int32_t *order = tavr::gm::row_tab(wh, t, GR_ORDER);
  const int32_t dummy = s.dummy;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads) if (n >= 1)
  for (int32_t j = 1; j <= n; ++j) {
    const int32_t *src = reinterpret_cast<const int32_t *>(ibuf[j]);
    int32_t *dst = insArr + woff[j] - 1;
    const int32_t len = icount[j], rebase = coff[j] - 1;
    for (int32_t k = 0; k < len;) {
      int32_t ops = scalar_operands(src + k);
      dst[k] = src[k];
      if (src[k] == SO_PUSHNUM && k + 1 < len) {
        dst[k + 1] = src[k + 1] + rebase;
      } else {
        for (int32_t q = 1; q <= ops && k + q < len; ++q) dst[k + q] = src[k + q];
      }
      k += 1 + ops;
    }
    CFREE(&ibuf[j]);
    int32_t row = order[F + j - 1], code = kinds[row - 1];
    if (j == objPos) {
      s.objStart = woff[j] - 1;
      s.objLen = len;
      s.objSense = code == -2 ? 1 : -1;
    } else {
      int32_t k = j <= objPos ? j + dummy : j + dummy - 1;
      rs[k - 1] = woff[j] - 1;
      rl[k - 1] = len;
      rt[k - 1] = row_letter(code);
    }
    const double *cs = reinterpret_cast<const double *>(cbuf[j]);
    for (int32_t k = 0; k < ccount[j]; ++k) constArr[coff[j] - 1 + k] = cs[k];
    CFREE(&cbuf[j]);
  }
  CLOCKTICKS(&t1);
  if (t->traceLevel >= 1) {
    char line[96];
    std::snprintf(line, sizeof line, " SCALARIZATION LOOP 2 TIME: %.2f", (t1 - t0) / 100.0);
    core_say(t, t->curOut, line);
    core_blank(t, t->curOut);
    PRINTB();
  }
  finish(0);
}
