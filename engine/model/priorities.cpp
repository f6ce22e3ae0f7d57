/*
 * priorities.cpp - what a model says of its structure besides its rows,
 * handed to the library model: the branching priorities of @PRIORITY
 * (PASSPRIORITIES; each entry's variable found in the variable order, of
 * several entries on one variable the last one wins, variables fixed in
 * advance skipped) and the row blocks of @BLOCKROW (PASSBLOCKS; rows in
 * library order, every column in block 0, the library choosing the
 * decomposition).
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "core.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "service.h"
#include "tvqtype.h"


namespace {

// Records a failed library call the way the generator reports it (message
// 191 names the routine and the code).
void record_lib_error(TVQTYPE *t, int32_t code, const char *routine) {
  t->pxLastError = code;
  core_setfield(t->msg.routineName, 800, routine);
  core_setfield(t->msg.text1, 800, routine);
  core_setfield(t->gm.failRoutine, 800, routine);
}

}  // namespace

void PASSPRIORITIES(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqGenModel &g = t->gm;
  if (g.prioCount <= 0) return;
  int32_t ncols = 0, nrows = 0, annz = 0, qnz = 0, cone = 0, nl = 0, nlo = 0, vn = 0, cn = 0, kn = 0;
  if (int32_t rc = pxw_get_dimensions(t, &ncols, &nrows, &annz, &qnz, &cone, &nl, &nlo, &vn, &cn, &kn); rc != 0) {
    record_lib_error(t, rc, "PXgetDimensions");
    *status = 2;
    return;
  }
  int32_t arr = 0, type = 2, size = ncols > 0 ? ncols : 1, st = 0;
  SETBLK(&type, &size, wh, t, &arr, &st);
  if (st != 0) {
    RLSBLK(t, &arr);
    *status = 1;
    return;
  }
  int32_t *prio = blk_i(wh, t, arr);
  for (int32_t k = 0; k < size; ++k) prio[k] = 0;
  // Columns are the explicit variables after the fixed ones; never beyond
  // what the library model holds.
  const int32_t F = g.nfix;
  const int32_t nv = g.nExplicit < ncols ? g.nExplicit : ncols;
  const int32_t *slots = blk_i(wh, t, g.prioVarBlk);
  const int32_t *vals = blk_i(wh, t, g.prioValBlk);
  const int32_t *inv = g.varInvBlk > 0 ? tavr::gm::var_inverse(wh, t) : nullptr;
  for (int32_t i = 0; inv != nullptr && i < g.prioCount; ++i) {
    const int32_t slot = slots[i];
    if (slot < 1 || slot > g.nv) continue;
    const int32_t p = inv[slot - 1];
    if (p > F && p <= F + nv) prio[p - F - 1] = vals[i];
  }
  if (int32_t rc = pxw_load_var_priorities(t, blk_i(wh, t, arr)); rc != 0) {
    record_lib_error(t, rc, "PXloadVarPriorities");
    *status = 2;
  } else {
    *status = 0;
  }
  RLSBLK(t, &arr);
}

void PASSBLOCKS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqGenModel &g = t->gm;
  int32_t ncols = 0, nrows = 0, annz = 0, qnz = 0, cone = 0, nl = 0, nlo = 0, vn = 0, cn = 0, kn = 0;
  if (int32_t rc = pxw_get_dimensions(t, &ncols, &nrows, &annz, &qnz, &cone, &nl, &nlo, &vn, &cn, &kn); rc != 0) {
    record_lib_error(t, rc, "PXgetDimensions");
    *status = 2;
    return;
  }
  int32_t rowArr = 0, colArr = 0, type = 2, st = 0;
  int32_t size = nrows + 1;
  SETBLK(&type, &size, wh, t, &rowArr, &st);
  if (st != 0) {
    RLSBLK(t, &rowArr);
    *status = 1;
    return;
  }
  std::fill_n(blk_i(wh, t, rowArr), nrows + 1, 0);
  // Counted afresh on every call, so that a second load does not inherit the
  // count of the first.
  int32_t nblocks = 0;
  if (t->blockStruct >= 1 && t->genBlockBlk > 0 && g.lastRow >= g.nfix + 1) {
    int32_t api = -1;
    for (int32_t p = g.nfix + 1; p <= g.lastRow; ++p) {
      int32_t row = tavr::gm::row_tab(wh, t, GR_ORDER)[p - 1];
      if (row == g.objRow) continue;
      ++api;
      const int32_t b = blk_i(wh, t, t->genBlockBlk)[row - 1];
      if (api <= nrows) blk_i(wh, t, rowArr)[api] = b;
      nblocks = std::max(nblocks, b);
      if (t->traceLevel >= 2) {
        char name[800];
        int32_t len = 800;
        MKROWNAME(wh, t, &row, name, &len);
        char num[2][16];
        std::snprintf(num[0], sizeof num[0], "%12d", b);
        std::snprintf(num[1], sizeof num[1], "%12d", api);
        std::string line = "  ASSIGN ROW: " + std::string(name, (size_t)(len > 0 ? len : 0)) + " TO BLOCK: " +
                           num[0] + " API ROW INDEX: " + num[1];
        core_say(t, t->curOut, line.c_str());
      }
    }
  }
  t->scal.blockCount = nblocks + 1;
  size = ncols > 0 ? ncols : 1;
  SETBLK(&type, &size, wh, t, &colArr, &st);
  if (st != 0) {
    RLSBLK(t, &rowArr);
    RLSBLK(t, &colArr);
    *status = 1;
    return;
  }
  std::fill_n(blk_i(wh, t, colArr), size, 0);
  int32_t decomposition = 0;  // the library decides
  int32_t rc = pxw_load_block_structure(t, &t->scal.blockCount, blk_i(wh, t, rowArr), blk_i(wh, t, colArr),
                                        &decomposition);
  if (rc != 0) {
    record_lib_error(t, rc, "PXloadBlockStructure");
    *status = 2;
  } else {
    *status = 0;
  }
  RLSBLK(t, &rowArr);
  RLSBLK(t, &colArr);
}
