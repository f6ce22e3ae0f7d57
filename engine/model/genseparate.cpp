/*
 * genseparate.cpp - the step of the generator that separates the fixed part
 * of the generated model from the explicit part: the row tables and the
 * declaration lists are cut to their used sizes, the rows' variable lists
 * keep only the fixed variables, the reduced costs of the fixed variables
 * are cleared, and the variable order puts the explicit variables before
 * the parameters (variables whose values are given).
 */
#include <algorithm>
#include <vector>

#include "core.h"
#include "gen_int.h"
#include "gen_steps.h"
#include "genmodel.h"
#include "hostcb.h"
#include "tvqtype.h"

namespace {

// Resizes a list block to n elements (at least 1) of `type`.
bool cut(int32_t *wh, TVQTYPE *t, int32_t type, int32_t n, int32_t &id) {
  if (id <= 0) return true;
  int32_t size = std::max(n, 1), st = 0;
  SETBLK(&type, &size, wh, t, &id, &st);
  return st == 0;
}

}  // namespace

namespace tavr::gen {

bool separate_fixed(int32_t *wh, TVQTYPE *t) {
  TvqGenModel &g = t->gm;
  t->msg.statementLine = 0;
  trace(t, 2, "FREEING UP UNUSED CONSTRAINT SPACE...");
  const int32_t NR = t->genRows;
  {
    int32_t n = NR + 1, st = 0;
    RESIZEROWS(wh, t, &n, &st);
    if (st == 0) t->genRowCap = n;
  }
  TvqGenStoch &s = g.sp;
  if (t->stochFlag >= 1) {
    bool ok = cut(wh, t, 7, (s.distCount + 1) * 8, s.distNameBlk) && cut(wh, t, 2, s.distCount + 1, s.distStartBlk) &&
              cut(wh, t, 6, s.distDataLen + 1, s.distDataBlk) && cut(wh, t, 2, s.instCount + 1, s.instStartBlk) &&
              cut(wh, t, 2, s.instListLen + 1, s.instListBlk) && cut(wh, t, 7, (s.instCount + 1) * 8, s.instNameBlk) &&
              cut(wh, t, 6, s.corrLen + 1, s.corrBlk);
    if (!ok) {
      message(wh, t, 0);
      return false;
    }
  }
  if (g.prioCount >= 1) {
    g.prioCap = g.prioCount;
    (void)cut(wh, t, 2, g.prioCount, g.prioVarBlk);
    (void)cut(wh, t, 2, g.prioCount, g.prioValBlk);
  }
  if (s.ccCap >= 1) {
    s.ccCap = s.ccCount;
    (void)cut(wh, t, 2, s.ccCount, s.ccSenseBlk);
    (void)cut(wh, t, 6, s.ccCount, s.ccProbBlk);
  }
  if (s.chanceCap >= 1) {
    s.chanceCap = s.chanceCount;
    (void)cut(wh, t, 2, s.chanceCount, s.chanceRowBlk);
    (void)cut(wh, t, 2, s.chanceCount, s.chanceSetBlk);
  }

  // Rows keep only their fixed variables.
  trace(t, 2, "SEPARATING EXP & FIXED COL LISTS...");
  const int32_t F = g.nfix, NV = g.nv;
  if (NR >= 1 && g.vlistBlk > 0) {
    int32_t *vstart = tavr::gm::row_tab(wh, t, GR_VSTART);
    int32_t *list = tavr::gm::var_list(wh, t);
    const int32_t *Q = tavr::gm::var_inverse(wh, t);
    int32_t c = 0;
    for (int32_t i = 1; i <= NR; ++i) {
      int32_t from = vstart[i - 1], to = vstart[i] - 1;
      vstart[i - 1] = c + 1;
      for (int32_t k = from; k <= to; ++k) {
        int32_t v = list[k - 1];
        if (Q[v - 1] <= F) list[c++] = v;
      }
    }
    vstart[NR] = c + 1;
    g.vlistCap = c + 1;
    (void)cut(wh, t, 2, c + 1, g.vlistBlk);
    g.vlistUsed = c;
  }
  if (t->varBlk[VT_VALUE2] > 0) {
    double *rc = blk_d(wh, t, t->varBlk[VT_VALUE2]);
    const int32_t *P = tavr::gm::var_order(wh, t);
    for (int32_t p = 1; p <= F; ++p) rc[P[p - 1] - 1] = 0.0;
  }

  // Parameters after the explicit variables.
  trace(t, 2, "PERMUTING PARAMS TO END OF VAR LISTS...");
  g.nExplicit = 0;
  g.nParams = 0;
  std::vector<int32_t> scratch;
  try {
    scratch.assign(std::max(NV - F, 0) + 1, 0);
  } catch (const std::bad_alloc &) {
    message(wh, t, 0);
    return false;
  }
  {
    const int32_t *state = blk_i(wh, t, t->varBlk[VT_STATUS]);
    const int32_t *P = tavr::gm::var_order(wh, t);
    for (int32_t p = F + 1; p <= NV; ++p) {
      int32_t v = P[p - 1];
      int32_t k = state[v - 1];
      if (k == 5 || k == 6) {
        scratch[(NV - F) - g.nParams] = v;
        g.nParams += 1;
        int32_t item = 1, value = NV - F - g.nParams;
        STATUPD(&t->hostContext, &item, &value);
      } else {
        g.nExplicit += 1;
        scratch[g.nExplicit] = v;
      }
    }
  }
  {
    int32_t *P = tavr::gm::var_order(wh, t);
    int32_t *Q = tavr::gm::var_inverse(wh, t);
    for (int32_t j = 1; j <= NV - F; ++j) {
      P[F + j - 1] = scratch[j];
      Q[scratch[j] - 1] = F + j;
    }
  }
  int32_t item = -1, value = g.nExplicit;
  STATUPD(&t->hostContext, &item, &value);
  item = -2;
  value = NR - F;
  STATUPD(&t->hostContext, &item, &value);
  g.lastRow = NR;
  return true;
}

}  // namespace tavr::gen
