/*
 * rlssymdata.cpp - RLSSYMDATA: releases the data blocks that the compiled
 * model keeps per symbol (set) in the set tables: a member data block
 * (a positive entry of the full-product/member-data column; negative
 * entries are marks and stay) and the list of members added since the set
 * was last packed. Each released entry is set to 0, so that a later
 * release of the tables themselves leaves no block behind.
 */
#include "core.h"
#include "neighbours.h"
#include "tvqtype.h"

void RLSSYMDATA(int32_t *wh, TVQTYPE *t) {
  const int32_t n = t->setCount;  // read once: releasing never changes it
  if (n < 1) return;
  const int32_t data = t->setBlk[SB_ITSDNS], added = t->setBlk[SB_ADDLIST], count = t->setBlk[SB_ADDED];
  for (int32_t i = 1; i <= n; ++i) {
    if (data > 0 && t->bt.size[data] >= i) {
      int32_t id = blk_i(wh, t, data)[i - 1];
      if (id > 0) {
        RLSBLK(t, &id);
        blk_i(wh, t, data)[i - 1] = 0;
      }
    }
    if (added > 0 && t->bt.size[added] >= i) {
      int32_t id = blk_i(wh, t, added)[i - 1];
      if (id > 0) {
        RLSBLK(t, &id);
        blk_i(wh, t, added)[i - 1] = 0;
        if (count > 0 && t->bt.size[count] >= i) blk_i(wh, t, count)[i - 1] = 0;
      }
    }
  }
}
