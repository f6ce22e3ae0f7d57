/*
 * nullset.cpp - emptying a derived set at run time (@NULLSET): the named set
 * and, transitively, every set derived from it lose their members, member
 * data and member hashes, so that a procedure can rebuild them.
 */
#include <cstring>

#include "core.h"
#include "../model/gen.h"

namespace {

constexpr int32_t kMaxSets = 256;

int32_t get(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i) {
  if (blk <= 0 || i < 1) return 0;
  return blk_i(wh, t, blk)[i - 1];
}
void put(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i, int32_t v) {
  if (blk > 0 && i >= 1) blk_i(wh, t, blk)[i - 1] = v;
}

int32_t index_sets(int32_t *wh, TVQTYPE *t, int32_t s) {
  return get(wh, t, t->setBlk[SB_LXSTUB], s + 1) - get(wh, t, t->setBlk[SB_LXSTUB], s);
}

/* Empties set j: member data, members, inserted-member bookkeeping and hash. */
[[nodiscard]] int32_t empty_set(int32_t *wh, TVQTYPE *t, int32_t j, bool named) {
  TvqCompiler &c = t->comp;
  // Member data: a positive entry is a block of data kept for the members;
  // the negative marks (every combination of the parents) no longer hold
  // for an emptied set, which from now on holds just the members inserted.
  int32_t data = get(wh, t, t->setBlk[SB_ITSDNS], j);
  if (data > 0) RLSBLK(t, &data);
  put(wh, t, t->setBlk[SB_ITSDNS], j, 0);
  put(wh, t, c.setBuilt, j, 0);
  put(wh, t, t->setBlk[SB_IHSMNMEMS], j, 0);
  put(wh, t, c.setBuilt, j, named ? 1 : 0);
  int32_t added = get(wh, t, t->setBlk[SB_ADDLIST], j);
  if (added > 0) RLSBLK(t, &added);
  put(wh, t, t->setBlk[SB_ADDLIST], j, 0);
  put(wh, t, t->setBlk[SB_ADDED], j, 0);
  put(wh, t, t->gen.insCnt, j, 0);
  int32_t st = 0, s = j;
  SET_HASH_INIT(wh, t, &s, &st);
  return st != 0 ? 1 : 0;
}

}  // namespace

void NULLSETRUN(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *status) {
  const int32_t n = t->setCount;
  const int32_t s = *set;
  if (s < 1 || s > n || index_sets(wh, t, s) == 0) {
    *status = 3;
    return;
  }
  int32_t zero = 0, st = 0;
  PACKVARS(wh, t, &zero, &st);
  if (st != 0) {
    *status = 1;
    return;
  }
  // Breadth-first closure over "derived from": a set that lists a listed set
  // among its parents joins the list once per such entry.
  int32_t list[kMaxSets];
  int32_t len = 1;
  list[0] = s;
  const TvqCompiler &c = t->comp;
  for (int32_t q = 0; q < len; ++q) {
    for (int32_t j = 1; j <= n; ++j) {
      int32_t from = get(wh, t, c.parentStart, j), to = get(wh, t, c.parentStart, j + 1);
      for (int32_t k = from; k < to; ++k) {
        if (get(wh, t, c.setParents, k) != list[q]) continue;
        if (len >= kMaxSets) {
          *status = 4;
          return;
        }
        list[len++] = j;
      }
    }
  }
  t->solStatus = 12; /* no solution report for the old members */
  for (int32_t q = 0; q < len; ++q) {
    if (empty_set(wh, t, list[q], list[q] == s) != 0) {
      *status = 1;
      return;
    }
  }
  PACKVARS(wh, t, &zero, &st);
  *status = st;
}
