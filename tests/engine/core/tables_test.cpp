// The file table of a model's open files, and the tables that grow while a
// model is compiled and generated (per-variable storage, generated rows).
#include "engine_fixture.h"

namespace {

class Tables : public EngineTest {};

TEST_F(Tables, FileTableSharesOneStreamPerNameAndClosesDownToAMark) {
  std::vector<intptr_t> streams;
  for (int i = 1; i <= 256; ++i) {
    intptr_t s = reinterpret_cast<intptr_t>(std::tmpfile());
    ASSERT_NE(s, 0);
    std::string name = "FILE" + std::to_string(i);
    ASSERT_EQ(NEWFILE(t, name.c_str(), (int32_t)name.size() + 1, &s), 0);
  }
  intptr_t extra = reinterpret_cast<intptr_t>(std::tmpfile());
  EXPECT_EQ(NEWFILE(t, "ONEMORE", 8, &extra), 1);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(FINDFILE(t, "file17", 7), 17);
  int32_t mark = 200;
  CLOSEFILES(t, &mark);
  EXPECT_EQ(t->ft.usedHead, 200);
  EXPECT_EQ(FINDFILE(t, "FILE201", 8), 0);
  EXPECT_EQ(FINDFILE(t, "FILE200", 8), 200);
  int32_t e = 5;
  FREEFILE(t, &e);
  EXPECT_EQ(FINDFILE(t, "FILE5", 6), 0);
  intptr_t again = reinterpret_cast<intptr_t>(std::tmpfile());
  EXPECT_EQ(NEWFILE(t, "AGAIN", 6, &again), 0);
  EXPECT_EQ(t->ft.current, 5); /* the freed entry is reused first */
  mark = 0;
  CLOSEFILES(t, &mark);
  EXPECT_EQ(t->ft.usedHead, 0);
}

TEST_F(Tables, VariableTableGrowsByAtLeast256AndMovesTheTail) {
  int32_t wanted = 10, st = 9;
  GROWVARS(heap.data(), t, &wanted, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(t->varCap, 256);
  EXPECT_DOUBLE_EQ(blk_d(heap.data(), t, t->varBlk[VT_VALUE])[0], 1.2345678);
  EXPECT_EQ(blk_d(heap.data(), t, t->varBlk[VT_UB])[0], 1e307); /* NONNEG 1 */
  /* two tail slots at the top, owned by set 1 */
  t->varTail = 2;
  blk_d(heap.data(), t, t->varBlk[VT_VALUE])[254] = 5.5;
  blk_i(heap.data(), t, t->varBlk[VT_INDEX])[255] = 42;
  int32_t gst = 0;
  GROWSYMTAB(heap.data(), t, &gst);
  ASSERT_EQ(gst, 0);
  t->setCount = 1;
  blk_i(heap.data(), t, t->setBlk[SB_INANTR])[0] = 255;
  t->wsInt[P_NONNEG] = 0;
  wanted = 1000;
  GROWVARS(heap.data(), t, &wanted, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(t->varCap, 1256);
  EXPECT_DOUBLE_EQ(blk_d(heap.data(), t, t->varBlk[VT_VALUE])[1254], 5.5);
  EXPECT_EQ(blk_i(heap.data(), t, t->varBlk[VT_INDEX])[1255], 42);
  EXPECT_EQ(blk_i(heap.data(), t, t->setBlk[SB_INANTR])[0], 1255);
  EXPECT_EQ(blk_d(heap.data(), t, t->varBlk[VT_UB])[600], -1e307); /* NONNEG 0 for new slots */
  EXPECT_DOUBLE_EQ(blk_d(heap.data(), t, t->varBlk[VT_VALUE])[254], 1.2345678); /* source slot reset */
}

TEST_F(Tables, GeneratedRowCapacityIsAtLeast256AndReleaseEmptiesTheModel) {
  int32_t wanted = 100, st = 9;
  GROWGENROWS(heap.data(), t, &wanted, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(t->genRowCap, 256);
  wanted = 300;
  GROWGENROWS(heap.data(), t, &wanted, &st);
  EXPECT_EQ(t->genRowCap, 300);
  EXPECT_EQ(blk_d(heap.data(), t, t->genDblBlk[0])[299], 0.0);
  RLSCOMPANDGEN(heap.data(), t);
  EXPECT_EQ(t->genIntBlk[0], 0);
  EXPECT_EQ(t->varBlk[VT_VALUE], 0);
  EXPECT_GT(t->codeBlk, 0);
  EXPECT_EQ(t->codeCap, 1000);
}

}  // namespace

namespace {

TEST_F(Tables, SetAndAttributeNamesByIndex) {
  int32_t type = 7, units = 2 * 8, st = 0;
  SETBLK(&type, &units, heap.data(), t, &t->setBlk[SB_KSNAME], &st);
  ASSERT_EQ(st, 0);
  char *names = blk_c(heap.data(), t, t->setBlk[SB_KSNAME]);
  std::memset(names, ' ', 128);
  std::memcpy(names, "PLANTS", 6);
  std::memcpy(names + 64, "LINKS", 5);
  t->setCount = 2;
  char out[64];
  int32_t len = -1, idx = 2;
  GETSETNAME(heap.data(), t, &idx, out, 64, &len);
  EXPECT_EQ(std::string(out, (size_t)len), "LINKS");
  for (int32_t bad : {0, 3}) {
    idx = bad;
    GETSETNAME(heap.data(), t, &idx, out, 64, &len);
    EXPECT_EQ(len, 0);
  }
  idx = 1;
  GTATTR(heap.data(), t, &idx, out, 64, &len); /* no attributes compiled */
  EXPECT_EQ(len, 0);
}

}  // namespace
