/*
 * blockmem.cpp - the block memory of the work array: numbered blocks of
 * 4-byte words in WORKHEAP, made, resized, released, copied and compacted
 * through the block table of TVQTYPE; heap arrays held in pointer cells; the
 * memory statistics report of the MEM command.
 *
 * One re-entrant lock guards the whole table, so the routines exclude each
 * other whichever thread calls them and may nest (SETBLK -> GETBLK -> CMPACT).
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "hostcb.h"

namespace {

std::recursive_mutex &table_lock() {
  static std::recursive_mutex m;
  return m;
}

const int32_t kElemSize[10] = {0, 1, 4, 2, 4, 4, 8, 8, 8, 260};

void note_low(TvqBlockTable &b) { b.freeLow = std::min(b.freeLow, b.freeWords); }

void report_mem(TvqBlockTable &b) { STSMEM(&b.freeWords, &b.totalWords); }

bool live(const TvqBlockTable &b, int32_t id) {
  return id >= 1 && id <= b.slotCount && b.start[id] >= 1;
}

/* Rounds size up to whole 8-byte units of the type and returns the words. */
int32_t round_words(int32_t type, int32_t &size) {
  int32_t e = core_elemsize(type);
  if (e <= 8) {
    int32_t unit = 8 / e;
    int64_t s = ((int64_t)(size - 1) / unit + 1) * unit;
    if (s > TVQ_MAXINT) s = TVQ_MAXINT / unit * unit;
    size = (int32_t)s;
    return (int32_t)((int64_t)e * size / 4);
  }
  /* 260-byte elements: whole elements, padded to an even word count */
  int64_t w = (int64_t)e * size / 4;
  if (w % 2) ++w;
  return (int32_t)std::min<int64_t>(w, TVQ_MAXINT);
}

/* First fit from the low end; the caller ensured free words >= words. */
bool place_first_fit(TvqBlockTable &b, int32_t id, int32_t words) {
  int32_t p = 1;
  while (p != 0) {
    int32_t c = b.next[p];
    if (c == 0) break;
    int32_t hole = b.start[c] - (b.start[p] + b.size[p]);
    if (hole >= words) {
      b.start[id] = b.start[p] + b.size[p];
      b.size[id] = words;
      b.prev[id] = p;
      b.next[id] = c;
      b.next[p] = id;
      b.prev[c] = id;
      b.freeWords -= words;
      return true;
    }
    p = c;
  }
  return false;
}

}  // namespace

int32_t core_elemsize(int32_t type) { return (type >= 1 && type <= 9) ? kElemSize[type] : 4; }

int32_t TAVRHEAPSZ(TVQTYPE *t, int32_t *bytes) {
  int64_t b = *bytes > 0 ? *bytes : 0;
  t->bt.totalWords = (int32_t)((b / 8 * 8) / 4);
  return t->bt.totalWords;
}

void INTMEM(int32_t *wh, TVQTYPE *t) {
  std::lock_guard<std::recursive_mutex> g(table_lock());
  t->heapAddr = reinterpret_cast<intptr_t>(wh);
  /* every block-id field of the model state refers to the old table */
  t->textBlk = t->textCap = t->lineBlk = t->lineCap = 0;
  t->modelLines = 0;
  for (int i = 0; i < 3; ++i) t->snapBlk[i] = t->snapLen[i] = 0;
  t->symCount = t->symCap = t->setCount = t->setCap = 0;
  std::memset(t->setBlk, 0, sizeof t->setBlk);
  t->varCap = t->varRegular = t->varTail = t->varRepack = 0;
  std::memset(t->varBlk, 0, sizeof t->varBlk);
  std::memset(t->askLists, 0, sizeof t->askLists);
  t->genRows = t->genRowCap = 0;
  std::memset(t->genIntBlk, 0, sizeof t->genIntBlk);
  std::memset(t->genDblBlk, 0, sizeof t->genDblBlk);
  std::memset(t->genStochBlk, 0, sizeof t->genStochBlk);
  t->genBlockBlk = t->codeBlk = t->codeLen = t->codeCap = 0;
  t->scalarClassBlk = t->stmtPosBlk = t->stmtCount = 0;
  std::memset(t->nameTabCount, 0, sizeof t->nameTabCount);
  std::memset(t->nameTabBlk, 0, sizeof t->nameTabBlk);
  t->customBlk = 0;
  t->blockStructBlk = 0;
  t->dbKeptBlk = t->dbKeptLen = 0;
  tavr::comp::forget_model_blocks(t);
  tavr::gen::forget_blocks(t);
  for (int i = 1; i <= TVQ_NFILES; ++i) t->ft.e[i].bufBlock = 0;

  TvqBlockTable &b = t->bt;
  if (b.slotCount < 3 || b.slotCount > TVQ_BLOCK_SLOTS) b.slotCount = TVQ_BLOCK_SLOTS;
  int32_t n = b.slotCount;
  b.freeIdLow = n - 2;
  b.compactions = b.blockMoves = b.wordsMoved = 0;
  b.totalWords = b.totalWords / 2 * 2;
  if (b.totalWords < 0) b.totalWords = 0;
  b.freeLow = b.totalWords;
  b.start[1] = 1; b.size[1] = 0; b.prev[1] = 0; b.next[1] = 2;
  b.start[2] = b.totalWords + 1; b.size[2] = 0; b.prev[2] = 1; b.next[2] = 0;
  b.firstBlock = 1;
  for (int32_t i = 3; i <= n; ++i) {
    b.start[i] = 0;
    b.size[i] = 0;
    b.next[i] = i + 1;
    b.prev[i] = i - 1;
  }
  b.next[n] = 0;
  b.prev[3] = 0;
  b.freeHead = n >= 3 ? 3 : 0;
  b.freeIds = n - 2;
  b.compactFlag = 1;
  b.freeWords = b.totalWords;
}

void GETBLK(int32_t *type, int32_t *size, int32_t *wh, TVQTYPE *t, int32_t *id, int32_t *status) {
  std::lock_guard<std::recursive_mutex> g(table_lock());
  TvqBlockTable &b = t->bt;
  if ((int64_t)b.freeWords * 4 < 8) {
    *status = 2; *id = 0; *size = 0;
    report_mem(b);
    return;
  }
  if (b.freeHead == 0) {
    *status = 3; *id = 0; *size = 0;
    report_mem(b);
    return;
  }
  *status = 0;
  int32_t nid = b.freeHead;
  b.freeHead = b.next[nid];
  if (b.freeHead) b.prev[b.freeHead] = 0;
  b.freeIds -= 1;
  b.freeIdLow = std::min(b.freeIdLow, b.freeIds);
  *id = nid;
  if (*size < 1) *size = 1;
  int32_t words = round_words(*type, *size);
  if (words > b.freeWords || !place_first_fit(b, nid, words)) {
    CMPACT(wh, t);
    if (b.freeWords < words) {
      int32_t e = core_elemsize(*type);
      *status = 1;
      *size = (int32_t)(((int64_t)b.freeWords * 4 / 8 * 8) / e);
      words = (int32_t)((int64_t)e * *size / 4);
    }
    (void)place_first_fit(b, nid, words);
  }
  note_low(b);
  report_mem(b);
}

void SETBLK(int32_t *type, int32_t *size, int32_t *wh, TVQTYPE *t, int32_t *id, int32_t *status) {
  std::lock_guard<std::recursive_mutex> g(table_lock());
  TvqBlockTable &b = t->bt;
  if (*size <= 0) {
    if (*id > 0 && !live(b, *id)) {
      *status = 4;
      return;
    }
    RLSBLK(t, id);
    *status = 0;
    return;
  }
  if (*id <= 0) {
    int32_t asked = *size;
    GETBLK(type, size, wh, t, id, status);
    if (*status == 2 || *status == 3) *size = asked;
    return;
  }
  int32_t bid = *id;
  if (!live(b, bid)) {
    /* a stale id: refuse rather than corrupt the table */
    *status = 4;
    return;
  }
  int32_t words = round_words(*type, *size);
  int32_t diff = words - b.size[bid];
  *status = 0;
  if (diff < 0) {
    b.size[bid] = words;
    b.freeWords += -diff;
    if (b.next[bid] != 2) b.compactFlag = 0;
  } else if (diff > 0) {
    int32_t nx = b.next[bid];
    if (b.start[nx] - b.start[bid] >= words) {
      b.size[bid] = words;
      b.freeWords -= diff;
    } else {
      /* move into the first hole from the high end strictly larger than words */
      bool moved = false;
      int32_t c = 2;
      while (c != 0 && b.prev[c] != 0) {
        int32_t p = b.prev[c];
        int32_t hole = b.start[c] - b.start[p] - b.size[p];
        if (p != bid && hole > words) {
          int32_t dst = b.start[p] + b.size[p], src = b.start[bid], n = b.size[bid];
          MOVBLK(wh, t, &dst, &src, &n);
          b.start[bid] = dst;
          b.blockMoves += 1;
          b.wordsMoved += n;
          if (b.prev[bid] != p) {
            int32_t op = b.prev[bid], on = b.next[bid];
            b.next[op] = on;
            b.prev[on] = op;
            b.prev[bid] = p;
            b.next[bid] = c;
            b.next[p] = bid;
            b.prev[c] = bid;
          }
          b.freeWords -= diff;
          b.size[bid] = words;
          b.compactFlag = 0;
          moved = true;
          break;
        }
        c = p;
      }
      if (!moved) {
        CMPACT(wh, t);
        if (b.freeWords <= 0) {
          *status = 2;
          report_mem(b);
          return;
        }
        if (b.freeWords < diff) {
          words = b.size[bid] + b.freeWords;
          diff = b.freeWords;
          *size = (int32_t)((int64_t)words * 4 / core_elemsize(*type));
          *status = 1;
        }
        /* shift every later block up by diff words, last word first */
        int32_t first = b.next[bid];
        if (first != 2) {
          int32_t last = b.prev[2];
          int32_t lastWord = b.start[last] + b.size[last] - 1;
          int32_t count = lastWord - b.start[first] + 1;
          if (count > 0) {
            int32_t dl = lastWord + diff;
            SHIFTWORDS(wh, &dl, &lastWord, &count);
            b.wordsMoved += count;
          }
        }
        for (int32_t x = first; x != 2 && x != 0; x = b.next[x]) {
          b.start[x] += diff;
          b.blockMoves += 1;
        }
        b.size[bid] = words;
        b.freeWords -= diff;
      }
    }
  }
  note_low(b);
  report_mem(b);
}

void RLSBLK(TVQTYPE *t, int32_t *id) {
  std::lock_guard<std::recursive_mutex> g(table_lock());
  TvqBlockTable &b = t->bt;
  int32_t bid = *id;
  if (bid <= 0) return;
  if (!live(b, bid) || bid <= 2) return; /* a stale id or a sentinel: nothing to release */
  if (!(b.compactFlag == 1 && b.next[bid] == 2)) b.compactFlag = 0;
  b.freeWords += b.size[bid];
  b.start[bid] = 0;
  b.size[bid] = 0;
  int32_t pv = b.prev[bid], nx = b.next[bid];
  if (pv) b.next[pv] = nx;
  else b.firstBlock = nx;
  if (nx) b.prev[nx] = pv;
  b.next[bid] = b.freeHead;
  if (b.freeHead) b.prev[b.freeHead] = bid;
  b.prev[bid] = 0;
  b.freeHead = bid;
  b.freeIds += 1;
  *id = 0;
  report_mem(b);
}

void CMPACT(int32_t *wh, TVQTYPE *t) {
  std::lock_guard<std::recursive_mutex> g(table_lock());
  TvqBlockTable &b = t->bt;
  if (b.compactFlag == 1) return;
  b.compactions += 1;
  int32_t used = 0;
  for (int32_t x = b.firstBlock; x != 2 && x != 0; x = b.next[x]) {
    if (b.start[x] != used + 1) {
      int32_t dst = used + 1, src = b.start[x], n = b.size[x];
      b.start[x] = dst;
      MOVBLK(wh, t, &dst, &src, &n);
      b.wordsMoved += n;
      b.blockMoves += 1;
    }
    used += b.size[x];
  }
  b.compactFlag = 1;
}

void MOVBLK(int32_t *wh, TVQTYPE *, int32_t *dst, int32_t *src, int32_t *count) {
  int32_t n = *count;
  if (n <= 0 || *dst == *src) return;
  /* memmove copies overlapping ranges correctly in either direction */
  std::memmove(wh + (*dst - 1), wh + (*src - 1), (size_t)n * 4);
}

void SHIFTWORDS(int32_t *wh, int32_t *dstLast, int32_t *srcLast, int32_t *count) {
  int32_t n = *count;
  for (int32_t i = 0; i < n; ++i) wh[*dstLast - 1 - i] = wh[*srcLast - 1 - i];
}

void DUPBLK(int32_t *wh, TVQTYPE *t, int32_t *src, int32_t *tgt, int32_t *status) {
  std::lock_guard<std::recursive_mutex> g(table_lock());
  *status = 0;
  if (*src == 0) return;
  int32_t words = t->bt.size[*src];
  int32_t type = 2, size = words, st = 0;
  SETBLK(&type, &size, wh, t, tgt, &st);
  if (words == 0) return;
  if (st > 0) {
    RLSBLK(t, tgt);
    *status = 1;
    return;
  }
  std::memmove(wh + (t->bt.start[*tgt] - 1), wh + (t->bt.start[*src] - 1), (size_t)words * 4);
}

void GETBLKADDR(int32_t *wh, TVQTYPE *t, int32_t *id, intptr_t *addr) {
  *addr = reinterpret_cast<intptr_t>(wh) + (intptr_t)4 * (t->bt.start[*id] - 1);
}

void CREALLOC(int32_t *type, int32_t *count, intptr_t *cell, int32_t *status) {
  int64_t n = ((int64_t)*count + 31) / 32 * 32;
  if (n < 0) n = 0;
  size_t bytes = std::max<size_t>((size_t)core_elemsize(*type) * (size_t)n, 8);
  void *p = std::realloc(reinterpret_cast<void *>(*cell), bytes);
  if (!p) {
    *status = 1;
    *count = 0;
    return;
  }
  *cell = reinterpret_cast<intptr_t>(p);
  *count = (int32_t)std::min<int64_t>(n, TVQ_MAXINT);
  *status = 0;
}

void CFREE(intptr_t *cell) {
  if (*cell) {
    std::free(reinterpret_cast<void *>(*cell));
    *cell = 0;
  }
}

void MEMSTATS(TVQTYPE *t) {
  TvqBlockTable &b = t->bt;
  intptr_t u = t->curOut;
  char line[128];
  core_blank(t, u);
  std::snprintf(line, sizeof line, "  Total generator memory      %16lld", 4LL * b.totalWords);
  core_say(t, u, line);
  std::snprintf(line, sizeof line, "  Peak generator memory usage %16lld", 4LL * (b.totalWords - b.freeLow));
  core_say(t, u, line);
  std::snprintf(line, sizeof line, "  Current generator memory usage%14lld", 4LL * (b.totalWords - b.freeWords));
  core_say(t, u, line);
  core_blank(t, u);
  std::snprintf(line, sizeof line, "  Total handles       %24d", b.slotCount);
  core_say(t, u, line);
  std::snprintf(line, sizeof line, "  Peak handle usage   %24d", b.slotCount - b.freeIdLow);
  core_say(t, u, line);
  std::snprintf(line, sizeof line, "  Current handle usage%24d", b.slotCount - b.freeIds);
  core_say(t, u, line);
  core_blank(t, u);
  std::snprintf(line, sizeof line, "  Total bytes moved   %24lld", 4LL * (uint32_t)b.wordsMoved);
  core_say(t, u, line);
  std::snprintf(line, sizeof line, "  Total blocks moved  %24d", b.blockMoves);
  core_say(t, u, line);
  std::snprintf(line, sizeof line, "  Total heap compacts %24d", b.compactions);
  core_say(t, u, line);
  core_blank(t, u);
  double ratio = 0.0;
  if (b.freeWords > 0) {
    int32_t last = b.prev[2];
    int32_t tailFree = b.totalWords - (b.start[last] + b.size[last] - 1);
    ratio = 1.0 - (double)tailFree / (double)b.freeWords;
  }
  std::snprintf(line, sizeof line, "  Fragmentation ratio           %14.3f", ratio);
  core_say(t, u, line);
  core_blank(t, u);
}
