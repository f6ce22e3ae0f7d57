/*
 * genreadback.cpp - what the generator does with the model once it is in
 * the library: the matrix read back (READBACKMODEL), the check of its
 * coefficient range with the poorly-scaled warning (COEFRANGE), and the
 * stage table of a stochastic model's variables and rows (STAGELIST).
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "core.h"
#include "gen_int.h"
#include "gen_steps.h"
#include "genmodel.h"
#include "model/printnames.h"
#include "service.h"
#include "tvqtype.h"

namespace {

constexpr int32_t kInt = 2, kDouble = 6;

bool size_block(int32_t *wh, TVQTYPE *t, int32_t type, int32_t n, int32_t *id) {
  int32_t size = n > 0 ? n : 1, st = 0;
  SETBLK(&type, &size, wh, t, id, &st);
  return st == 0;
}

void release(TVQTYPE *t) {
  for (int32_t &b : t->gm.readBackBlk)
    if (b > 0) RLSBLK(t, &b);
}

}  // namespace

void READBACKMODEL(int32_t *wh, TVQTYPE *t, int32_t *status) {
  *status = 0;
  release(t);
  int32_t n = 0, m = 0, nz = 0, q = 0, cone = 0, nl = 0, nlo = 0, a = 0, b = 0, c = 0;
  if (int32_t rc = pxw_get_dimensions(t, &n, &m, &nz, &q, &cone, &nl, &nlo, &a, &b, &c); rc != 0) {
    t->pxLastError = rc;
    core_setfield(t->gm.failRoutine, 800, "PXgetDimensions");
    *status = 2;
    return;
  }
  int32_t *blk = t->gm.readBackBlk;
  if (!size_block(wh, t, kInt, n + 1, &blk[0]) || !size_block(wh, t, kInt, nz, &blk[1]) ||
      !size_block(wh, t, kDouble, nz, &blk[2]) || !size_block(wh, t, kDouble, n, &blk[3])) {
    release(t);
    *status = 1;
    return;
  }
  int32_t sense = 0;
  double k0 = 0;
  // Blocks do not move between these lookups and the call: nothing allocates.
  int32_t rc = pxw_get_lp_data(t, &sense, &k0, blk_d(wh, t, blk[3]), nullptr, nullptr, blk_i(wh, t, blk[0]), nullptr,
                               blk_d(wh, t, blk[2]), blk_i(wh, t, blk[1]), nullptr, nullptr);
  if (rc != 0) {
    release(t);
    t->pxLastError = rc;
    core_setfield(t->gm.failRoutine, 800, "PXgetLPData");
    *status = 2;
    return;
  }
  blk_i(wh, t, blk[0])[n] = nz;
}

void COEFRANGE(int32_t *wh, TVQTYPE *t, int32_t *blocks, int32_t *warn, double *largest, int32_t *largeRow,
               int32_t *largeVar, double *smallest, int32_t *smallRow, int32_t *smallVar) {
  *largest = *smallest = 0;
  *largeRow = *largeVar = *smallRow = *smallVar = 0;
  const int32_t n = t->nVars, m = t->nCons - 1;
  if (n < 1 || m < 1 || blocks[0] < 2) return;
  const int32_t *start = blk_i(wh, t, blocks[0]);
  const int32_t *rows = blocks[1] >= 2 ? blk_i(wh, t, blocks[1]) : nullptr;
  const double *vals = blocks[2] >= 2 ? blk_d(wh, t, blocks[2]) : nullptr;
  const double *obj = blocks[3] >= 2 ? blk_d(wh, t, blocks[3]) : nullptr;
  const bool dummy = t->scal.dummy != 0;
  bool any = false;
  auto take = [&](double v, int32_t row, int32_t var) {
    v = std::fabs(v);
    if (v == 0) return;
    if (!any || v > *largest) *largest = v, *largeRow = row, *largeVar = var;
    if (!any || v < *smallest) *smallest = v, *smallRow = row, *smallVar = var;
    any = true;
  };
  for (int32_t j = 0; j < n; ++j) {
    int32_t jj = j;
    const int32_t var = LIBCOL2VAR(wh, t, &jj);
    if (var < 1) continue;  // the dummy column
    if (obj != nullptr && t->gm.objRow != 0) take(obj[j], t->gm.objRow, var);
    if (rows == nullptr || vals == nullptr) continue;
    for (int32_t k = start[j]; k < start[j + 1]; ++k) {
      int32_t i = rows[k];
      if (dummy && i == 0) continue;  // the dummy row
      const int32_t row = LIBROW2ROW(wh, t, &i);
      if (row < 1) continue;
      take(vals[k], row, var);
    }
  }
  if (!any || *warn == 0) return;
  int32_t p = 0;
  FINDPARAM(t, "SCALEW", 6, &p);
  const double limit = p >= 1 ? t->wsDbl[p] : 1e12;
  if (*largest / *smallest <= limit) return;
  t->msg.iarg[0] = *largeRow;
  t->msg.iarg[1] = *largeVar;
  t->msg.iarg[2] = *smallRow;
  t->msg.iarg[3] = *smallVar;
  t->msg.narg[0] = *largest;
  t->msg.narg[1] = *smallest;
  tavr::gen::message(wh, t, 205);
}

void STAGELIST(int32_t *wh, TVQTYPE *t) {
  if (t->stochFlag < 0) return;
  const TvqGenModel &g = t->gm;
  auto line = [&](const std::string &s) { core_say(t, t->curOut, s.c_str()); };
  char buf[64];
  line("   VARIABLE  TYPE  STAGE   NAME");
  const int32_t *stage = t->varBlk[VT_STAGE] > 0 ? blk_i(wh, t, t->varBlk[VT_STAGE]) : nullptr;
  const int32_t *state = t->varBlk[VT_STATUS] > 0 ? blk_i(wh, t, t->varBlk[VT_STATUS]) : nullptr;
  for (int32_t v = 1; v <= g.nv; ++v) {
    char name[800];
    int32_t len = 800, vv = v;
    MKVARNAME(wh, t, &vv, name, &len);
    std::snprintf(buf, sizeof buf, "%11d%6d%7d   ", v, state ? state[v - 1] : 0, stage ? stage[v - 1] : 0);
    line(buf + std::string(name, (size_t)(len > 0 ? len : 0)));
  }
  line("   CONSTRAINT STAGE   NAME");
  const int32_t *rstage = t->genStochBlk[0] > 0 ? blk_i(wh, t, t->genStochBlk[0]) : nullptr;
  for (int32_t r = 1; r <= t->genRows; ++r) {
    char name[800];
    int32_t len = 800, rr = r;
    MKROWNAME(wh, t, &rr, name, &len);
    std::snprintf(buf, sizeof buf, "%13d%6d   ", r, rstage ? rstage[r - 1] : 0);
    line(buf + std::string(name, (size_t)(len > 0 ? len : 0)));
  }
}
