// DEFVARBND: default bounds of a VARTABLE slot.
#include "core.h"
#include "neighbours.h"

void DEFVARBND(int32_t *wh, TVQTYPE *t, int32_t *slot) {
  blk_d(wh, t, t->varBlk[VT_LB])[*slot - 1] = 0.0;
  blk_d(wh, t, t->varBlk[VT_UB])[*slot - 1] = t->wsInt[P_NONNEG] == 1 ? t->inf : -t->inf;
}
