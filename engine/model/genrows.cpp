/*
 * genrows.cpp - the generated model's per-row tables: sizing and growth over
 * the core's generated-row blocks, and the accessors of the row tables,
 * orders and lists declared in genmodel.h.
 */
#include "core.h"
#include "genmodel.h"

void RESIZEROWS(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *status) {
  // The core sizes the frame start to n + 1; the variable-list start needs the
  // same extra entry (its entry R + 1 closes the last row).
  SIZEGENROWS(wh, t, n, status);
  if (*status != 0) return;
  int32_t type = 2, size = *n + 1, st = 0;
  SETBLK(&type, &size, wh, t, &t->genIntBlk[GR_VSTART], &st);
  if (st > 0) *status = st;
}

void GROWROWS(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *status) {
  GROWGENROWS(wh, t, n, status);
  if (*status != 0) return;
  int32_t type = 2, size = t->genRowCap + 1, st = 0;
  SETBLK(&type, &size, wh, t, &t->genIntBlk[GR_VSTART], &st);
  if (st > 0) *status = st;
}

namespace tavr::gm {

int32_t *row_tab(int32_t *wh, TVQTYPE *t, GenRowTable which) { return blk_i(wh, t, t->genIntBlk[which]); }
double *row_dbl(int32_t *wh, TVQTYPE *t, GenRowDouble which) { return blk_d(wh, t, t->genDblBlk[which]); }
int32_t *var_order(int32_t *wh, TVQTYPE *t) { return blk_i(wh, t, t->gm.varOrderBlk); }
int32_t *var_inverse(int32_t *wh, TVQTYPE *t) { return blk_i(wh, t, t->gm.varInvBlk); }
int32_t *frames(int32_t *wh, TVQTYPE *t) { return blk_i(wh, t, t->gm.frameBlk); }
int32_t *var_list(int32_t *wh, TVQTYPE *t) { return blk_i(wh, t, t->gm.vlistBlk); }

}  // namespace tavr::gm
