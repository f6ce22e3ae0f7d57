// The argument records every data link shares: texts kept back to back with
// their NUL ends, names out of 64-character name tables, sets taken column
// by column expanded into their index sets, and the readers of the
// output-operation list and of output text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "model/symtab.h"
#include "solve/link.h"

namespace {

class LinkRecords : public EngineTest {
 protected:
  std::vector<int32_t> ints(int32_t blk, int32_t n) {
    return std::vector<int32_t>(blk_i(heap.data(), t, blk), blk_i(heap.data(), t, blk) + n);
  }
  int32_t int_block(const std::vector<int32_t> &v) {
    int32_t type = 2, size = static_cast<int32_t>(v.size()), st = 0, id = 0;
    SETBLK(&type, &size, heap.data(), t, &id, &st);
    EXPECT_EQ(st, 0);
    std::memcpy(blk_i(heap.data(), t, id), v.data(), v.size() * sizeof(int32_t));
    return id;
  }
};

TEST_F(LinkRecords, StoredTextsReadBackCutAtTheMaximumLength) {
  int32_t blk = 0, pos = 0, cap = 0, st = -1;
  STORELT(heap.data(), t, &blk, &pos, &cap, "", 0, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(pos, 1);  // the NUL of the empty text
  EXPECT_EQ(cap, 256);
  EXPECT_EQ(blk_c(heap.data(), t, blk)[0], '\0');
  // A text of exactly M - 1 characters comes back whole; a longer one is cut
  // to M - 1 and still ends with a NUL (M: the maximum text length, 800).
  const int32_t M = t->lineCapacity;
  std::string whole(M - 1, 'a'), longer(M + 5, 'b');
  int32_t first = pos + 1;
  STORELT(heap.data(), t, &blk, &pos, &cap, whole.data(), static_cast<int32_t>(whole.size()), &st);
  ASSERT_EQ(st, 0);
  int32_t second = pos + 1;
  STORELT(heap.data(), t, &blk, &pos, &cap, longer.data(), static_cast<int32_t>(longer.size()), &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(pos, 1 + M + M + 6);  // each end is the position of its NUL
  std::vector<char> buf(M + 8, 'x');
  int32_t len = 0;
  GETSTRLIT(heap.data(), t, &blk, &first, buf.data(), &len);
  EXPECT_EQ(len, M - 1);
  EXPECT_EQ(std::string(buf.data(), len), whole);
  GETSTRLIT(heap.data(), t, &blk, &second, buf.data(), &len);
  EXPECT_EQ(len, M - 1);
  EXPECT_EQ(buf[M - 1], '\0');
  // A negative length is refused and stores nothing.
  int32_t keep = pos;
  STORELT(heap.data(), t, &blk, &pos, &cap, "x", -1, &st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(pos, keep);
}

TEST_F(LinkRecords, NamesEndAtTheirLastNonBlank) {
  std::string table(3 * 64, ' ');
  table.replace(64, 3, "A B");
  table.replace(128, 64, std::string(64, 'Z'));
  struct Case {
    int32_t index, len;
  } cases[] = {{1, 0}, {2, 3}, {3, 64}};
  for (const Case &c : cases) {
    char buf[64];
    int32_t i = c.index, len = -1;
    GETNAME(table.data(), &i, buf, &len);
    EXPECT_EQ(len, c.len) << "name " << c.index;
    EXPECT_EQ(std::string(buf, 64), table.substr(static_cast<size_t>(c.index - 1) * 64, 64));
  }
}

TEST_F(LinkRecords, SetTakenColumnByColumnBecomesItsIndexSets) {
  run({"MODEL:", "SETS:", "A /1..2/;", "B /1..2/;", "C /1..2/;", "D( A, B, C): W;", "ENDSETS", "MIN = @SUM( D: W);",
       "END", "GEN"});
  int32_t kind = 0, d = 0;
  FINDNAME(heap.data(), t, "D", 1, &kind, &d);
  ASSERT_EQ(kind, 1) << out();
  // An attribute, then the set D of three index sets marked form 5.
  int32_t inIdx = int_block({4, d}), inKind = int_block({4, 12}), inSet = int_block({0, d}),
          inForm = int_block({0, 5});
  int32_t n = 2, nOut = 0, oIdx = 0, oKind = 0, oSet = 0, oForm = 0, st = -1;
  EXPANDSETARGS(heap.data(), t, &n, &nOut, &inIdx, &inKind, &inSet, &inForm, &oIdx, &oKind, &oSet, &oForm, &st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(nOut, 4);
  EXPECT_EQ(ints(oKind, 4), (std::vector<int32_t>{4, 12, 12, 12}));
  EXPECT_EQ(ints(oSet, 4), (std::vector<int32_t>{0, d, d, d}));
  EXPECT_EQ(ints(oForm, 4), (std::vector<int32_t>{0, 5, 5, 5}));
  std::vector<int32_t> idx = ints(oIdx, 4);
  EXPECT_EQ(idx[0], 4);
  for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(idx[j], tavr::comp::set_index_set(heap.data(), t, d, j));
  for (int32_t *id : {&inIdx, &inKind, &inSet, &inForm, &oIdx, &oKind, &oSet, &oForm}) RLSBLK(t, id);
}

TEST_F(LinkRecords, TextListsAndLineFeeds) {
  // Stream: "AB" 0 "C" 0 0 | 0 0 (an empty list counts as one text).
  std::vector<int32_t> words = {'A', 'B', 0, 'C', 0, 0, 0, 0};
  t->comp.outOpStream = int_block(words);
  int32_t pos = 1;
  EXPECT_EQ(COUNTTEXTS(heap.data(), t, &pos), 2);
  pos = 7;
  EXPECT_EQ(COUNTTEXTS(heap.data(), t, &pos), 1);
  RLSBLK(t, &t->comp.outOpStream);

  int32_t type = 1, size = 8, st = 0, blk = 0;
  SETBLK(&type, &size, heap.data(), t, &blk, &st);
  std::memcpy(blk_c(heap.data(), t, blk), "ab\ncd\nef", 8);
  struct Case {
    int32_t first, last, want;
  } cases[] = {{1, 8, 3}, {3, 8, 3}, {4, 8, 6}, {7, 8, 9}, {5, 4, 5}};
  for (const Case &c : cases) {
    int32_t f = c.first, l = c.last;
    EXPECT_EQ(FINDLF(heap.data(), t, &blk, &f, &l), c.want) << c.first << ".." << c.last;
  }
  RLSBLK(t, &blk);
  int32_t n = 4;
  EXPECT_EQ(FIRSTNONBLANK("  x ", &n), 3);
  EXPECT_EQ(FIRSTNONBLANK("    ", &n), 5);
}

}  // namespace
