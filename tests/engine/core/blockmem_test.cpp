// Block memory of the work array: rounding, statuses, compaction and growth
// rules, and the table's invariants under a long random sequence of calls
// checked against a plain reference model of the live blocks.
#include <map>
#include <random>

#include "engine_fixture.h"

namespace {

class BlockMem : public EngineTest {
 protected:
  int32_t make(int32_t type, int32_t size, int32_t *status = nullptr) {
    int32_t id = 0, st = 0;
    SETBLK(&type, &size, heap.data(), t, &id, &st);
    if (status) *status = st;
    return id;
  }
  int32_t resize(int32_t id, int32_t type, int32_t size, int32_t *granted = nullptr) {
    int32_t st = 0;
    SETBLK(&type, &size, heap.data(), t, &id, &st);
    if (granted) *granted = size;
    return st;
  }
  /* Walks the address list and checks every invariant of the table. */
  void check_table() {
    const TvqBlockTable &b = t->bt;
    ASSERT_EQ(b.start[1], 1);
    ASSERT_EQ(b.size[1], 0);
    int64_t used = 0;
    int32_t live = 0, prev = 0, end = 1;
    for (int32_t x = b.firstBlock; x != 0; x = b.next[x]) {
      ASSERT_EQ(b.prev[x], prev);
      ASSERT_GE(b.start[x], end) << "block " << x << " overlaps its predecessor";
      end = b.start[x] + b.size[x];
      used += b.size[x];
      ++live;
      prev = x;
      ASSERT_LE(live, b.slotCount);
    }
    ASSERT_EQ(prev, 2);
    ASSERT_EQ(b.start[2], b.totalWords + 1);
    ASSERT_EQ(b.freeWords, b.totalWords - used);
    ASSERT_EQ(b.freeIds, b.slotCount - live);
    int32_t freeChain = 0;
    for (int32_t x = b.freeHead; x != 0; x = b.next[x]) {
      ASSERT_EQ(b.start[x], 0);
      ++freeChain;
    }
    ASSERT_EQ(freeChain, b.freeIds);
    ASSERT_LE(b.freeLow, b.freeWords);
    if (b.compactFlag == 1) {
      /* no hole between blocks */
      int32_t pos = 1;
      for (int32_t x = b.firstBlock; x != 2; x = b.next[x]) {
        ASSERT_EQ(b.start[x], pos);
        pos += b.size[x];
      }
    }
  }
};

TEST_F(BlockMem, RequestsRoundUpToWholeEightByteUnits) {
  struct Case { int32_t type, size, words, granted; };
  const Case cases[] = {{1, 1, 2, 8}, {6, 3, 6, 3}, {2, 5, 6, 6}, {1, 9, 4, 16}, {7, 8, 16, 8}, {2, 2, 2, 2}};
  for (const Case &c : cases) {
    int32_t type = c.type, size = c.size, id = 0, st = 0;
    SETBLK(&type, &size, heap.data(), t, &id, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(t->bt.size[id], c.words) << "type " << c.type << " size " << c.size;
    EXPECT_EQ(size, c.granted);
    check_table();
  }
}

TEST_F(BlockMem, FirstBlockStartsAtWordOneAndMemoryReportCountsIt) {
  words = 1000;
  heap.assign(words, 0);
  int32_t bytes = words * 4;
  TAVRHEAPSZ(t, &bytes);
  INTMEM(heap.data(), t);
  int32_t id = make(2, 10);
  EXPECT_EQ(t->bt.start[id], 1);
  intptr_t addr = 0;
  GETBLKADDR(heap.data(), t, &id, &addr);
  EXPECT_EQ(addr, reinterpret_cast<intptr_t>(heap.data()));
  MEMSTATS(t);
  EXPECT_NE(out().find("  Peak generator memory usage               40"), std::string::npos) << out();
  EXPECT_NE(out().find("  Current handle usage                       3"), std::string::npos);
  EXPECT_NE(out().find("  Total generator memory                  4000"), std::string::npos);
  EXPECT_GT(testhost::count("STSMEM"), 0);
}

TEST_F(BlockMem, SizeZeroReleasesAndIdZeroSizeZeroDoesNothing) {
  int32_t id = make(2, 10);
  ASSERT_GT(id, 2);
  int32_t type = 2, size = 0, st = 9;
  SETBLK(&type, &size, heap.data(), t, &id, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(id, 0);
  int32_t none = 0;
  st = 9;
  SETBLK(&type, &size, heap.data(), t, &none, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(none, 0);
  check_table();
}

TEST_F(BlockMem, ReleasingTheLastBlockKeepsCompactFlagAndCompactionSlidesLaterBlocks) {
  int32_t a = make(2, 100), b = make(2, 100), c = make(2, 100);
  for (int32_t i = 0; i < 100; ++i) blk_i(heap.data(), t, c)[i] = 7000 + i;
  RLSBLK(t, &c);
  EXPECT_EQ(t->bt.compactFlag, 1);
  c = make(2, 100);
  for (int32_t i = 0; i < 100; ++i) blk_i(heap.data(), t, c)[i] = 9000 + i;
  RLSBLK(t, &a);
  EXPECT_EQ(t->bt.compactFlag, 0);
  CMPACT(heap.data(), t);
  EXPECT_EQ(t->bt.compactions, 1);
  EXPECT_EQ(t->bt.blockMoves, 2); /* b and c moved down */
  EXPECT_EQ(t->bt.start[b], 1);
  EXPECT_EQ(blk_i(heap.data(), t, c)[99], 9099);
  check_table();
}

TEST_F(BlockMem, GrowthStaysInPlaceWhenFollowedByFreeWordsAndSkipsAnExactHole) {
  int32_t g = make(2, 100);
  int32_t s0 = t->bt.start[g];
  EXPECT_EQ(resize(g, 2, 300), 0);
  EXPECT_EQ(t->bt.start[g], s0);

  words = 900;
  heap.assign(words, 0);
  int32_t bytes = words * 4;
  TAVRHEAPSZ(t, &bytes);
  INTMEM(heap.data(), t);
  /* a | hole of exactly 300 | c | b | d | 200 free: growing b by 200 needs a
   * hole strictly larger than 300, so it compacts and shifts d up instead */
  int32_t a = make(2, 100), x = make(2, 300), c = make(2, 100), b = make(2, 100), d = make(2, 100);
  RLSBLK(t, &x);
  for (int32_t i = 0; i < 100; ++i) {
    blk_i(heap.data(), t, b)[i] = i;
    blk_i(heap.data(), t, d)[i] = 500 + i;
  }
  EXPECT_EQ(resize(b, 2, 300), 0);
  EXPECT_EQ(t->bt.compactions, 1);
  EXPECT_EQ(t->bt.start[a], 1);
  EXPECT_EQ(t->bt.start[c], 101);
  EXPECT_EQ(t->bt.start[b], 201);
  EXPECT_EQ(t->bt.start[d], 501);
  EXPECT_EQ(blk_i(heap.data(), t, b)[99], 99);
  EXPECT_EQ(blk_i(heap.data(), t, d)[99], 599);
  check_table();
}

TEST_F(BlockMem, GrowthBeyondFreeSpaceGrantsWhatIsLeftWithStatusOne) {
  words = 1000;
  heap.assign(words, 0);
  int32_t bytes = words * 4;
  TAVRHEAPSZ(t, &bytes);
  INTMEM(heap.data(), t);
  int32_t a = make(2, 400);
  int32_t granted = 0;
  EXPECT_EQ(resize(a, 6, 1000, &granted), 1);
  EXPECT_EQ(t->bt.size[a], 1000);
  EXPECT_EQ(granted, 500); /* 1000 words hold 500 doubles */
  EXPECT_EQ(t->bt.freeWords, 0);
  int32_t st = 0;
  EXPECT_EQ(make(2, 1, &st), 0);
  EXPECT_EQ(st, 2);
  check_table();
}

TEST_F(BlockMem, RunningOutOfIdsReportsStatusThree) {
  t->bt.slotCount = 5; /* sentinels 1 and 2, then ids 3..5 */
  INTMEM(heap.data(), t);
  for (int i = 0; i < 3; ++i) EXPECT_GT(make(2, 4), 0);
  int32_t st = 0, type = 2, size = 4, id = 0;
  SETBLK(&type, &size, heap.data(), t, &id, &st);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(size, 4); /* SETBLK gives the asked size back */
  check_table();
}

TEST_F(BlockMem, StaleIdsAreRefusedWithoutTouchingTheTable) {
  int32_t a = make(2, 10), stale = a;
  RLSBLK(t, &a);
  EXPECT_EQ(resize(stale, 2, 50), 4);
  RLSBLK(t, &stale);
  check_table();
}

TEST_F(BlockMem, DuplicateCopiesWordForWord) {
  int32_t src = make(2, 50), tgt = 0, st = 0;
  for (int32_t i = 0; i < 50; ++i) blk_i(heap.data(), t, src)[i] = 3 * i + 1;
  DUPBLK(heap.data(), t, &src, &tgt, &st);
  ASSERT_EQ(st, 0);
  ASSERT_GT(tgt, 0);
  EXPECT_EQ(t->bt.size[tgt], t->bt.size[src]);
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(blk_i(heap.data(), t, tgt)[i], 3 * i + 1);
}

TEST_F(BlockMem, RandomSequenceKeepsInvariantsAndContents) {
  words = 60000;
  heap.assign(words, 0);
  int32_t bytes = words * 4;
  TAVRHEAPSZ(t, &bytes);
  INTMEM(heap.data(), t);
  std::mt19937 rng(12345);
  std::map<int32_t, int32_t> model; /* id -> words written with the pattern */
  auto fill = [&](int32_t id, int32_t from) {
    int32_t *w = blk_i(heap.data(), t, id);
    for (int32_t i = from; i < t->bt.size[id]; ++i) w[i] = id * 100003 + i;
  };
  auto verify = [&]() {
    for (auto [id, n] : model) {
      ASSERT_EQ(t->bt.size[id], n) << "id " << id;
      const int32_t *w = blk_i(heap.data(), t, id);
      for (int32_t i = 0; i < n; ++i) ASSERT_EQ(w[i], id * 100003 + i) << "id " << id << " word " << i;
    }
  };
  const int32_t types[] = {1, 2, 6, 7};
  for (int step = 0; step < 3000; ++step) {
    int op = (int)(rng() % 10);
    if (op < 4 || model.empty()) {
      int32_t type = types[rng() % 4], size = 1 + (int32_t)(rng() % 3000), st = 0;
      int32_t id = make(type, size, &st);
      if (st == 0 || st == 1) {
        ASSERT_GT(id, 2);
        ASSERT_EQ(model.count(id), 0u);
        model[id] = t->bt.size[id];
        fill(id, 0);
      } else {
        ASSERT_EQ(id, 0);
        ASSERT_TRUE(st == 2 || st == 3);
      }
    } else {
      auto it = model.begin();
      std::advance(it, rng() % model.size());
      int32_t id = it->first;
      if (op < 7) {
        int32_t newSize = (int32_t)(rng() % 4000), old = it->second;
        int32_t st = resize(id, 2, newSize);
        if (newSize == 0) {
          ASSERT_EQ(st, 0);
          model.erase(id);
        } else if (st == 2) {
          ASSERT_EQ(t->bt.size[id], old);
        } else {
          int32_t keep = std::min(old, t->bt.size[id]);
          model[id] = t->bt.size[id];
          fill(id, keep);
        }
      } else if (op < 9) {
        int32_t gone = id;
        RLSBLK(t, &gone);
        ASSERT_EQ(gone, 0);
        model.erase(id);
      } else {
        CMPACT(heap.data(), t);
        ASSERT_EQ(t->bt.compactFlag, 1);
      }
    }
    check_table();
    if (HasFatalFailure()) return;
    verify();
    if (HasFatalFailure()) return;
  }
}

}  // namespace
