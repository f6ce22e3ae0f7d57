// The generated model's tables outside the analysis: SOS, cardinality and
// all-different packing into library columns, the lookups between engine
// and library numbering, the compaction of the variable storage, and the
// model-class block of the solution report.
#include <string>
#include <vector>

#include "gen_fixture.h"
#include "model/genmodel.h"

namespace {

struct Tables : GenModel {
  // Slots 1..n with bounds [0, +inf]; order = identity; the first `fixed`
  // positions fixed.
  void slots(int32_t n, int32_t fixed) {
    t()->wsInt[100] = 1;  // NONNEG
    int32_t want = n, st = 0;
    GROWVARS(wh(), t(), &want, &st);
    ASSERT_EQ(st, 0);
    TvqGenModel &g = t()->gm;
    g.varOrderBlk = block(std::vector<int32_t>(n));
    g.varInvBlk = block(std::vector<int32_t>(n));
    for (int32_t j = 1; j <= n; ++j) {
      tavr::gm::var_order(wh(), t())[j - 1] = j;
      tavr::gm::var_inverse(wh(), t())[j - 1] = j;
    }
    g.nv = n;
    g.nfix = fixed;
    g.nExplicit = n - fixed;
  }
  int32_t block(const std::vector<int32_t> &v) {
    int32_t id = 0, type = 2, size = static_cast<int32_t>(v.size()), st = 0;
    SETBLK(&type, &size, wh(), t(), &id, &st);
    EXPECT_EQ(st, 0);
    for (size_t k = 0; k < v.size(); ++k) blk_i(wh(), t(), id)[k] = v[k];
    return id;
  }
  std::vector<int32_t> ints(int32_t id, int32_t n) {
    return std::vector<int32_t>(blk_i(wh(), t(), id), blk_i(wh(), t(), id) + n);
  }
  double &ub(int32_t slot) { return blk_d(wh(), t(), t()->varBlk[VT_UB])[slot - 1]; }
  // Groups by type and cardinality; entries as (slot, group).
  void sos(const std::vector<std::pair<int32_t, int32_t>> &groups,
           const std::vector<std::pair<int32_t, int32_t>> &entries) {
    TvqGenModel &g = t()->gm;
    std::vector<int32_t> types, cards, slots, grp;
    for (auto &p : groups) types.push_back(p.first), cards.push_back(p.second);
    for (auto &e : entries) slots.push_back(e.first), grp.push_back(e.second);
    g.sosCount = static_cast<int32_t>(groups.size());
    g.sosTypeBlk = block(types);
    g.sosCardBlk = block(cards);
    g.sosEntCount = static_cast<int32_t>(entries.size());
    g.sosEntSlotBlk = block(slots);
    g.sosEntGroupBlk = block(grp);
  }
  int32_t pack() {
    int32_t st = -1;
    SOSSETDATA(wh(), t(), &st);
    return st;
  }
};

TEST(SosPacking, GroupsBecomeRunsOfLibraryColumns) {
  Tables m;
  m.slots(5, 1);
  m.sos({{1, -1}, {4, 1}}, {{2, 1}, {4, 2}, {3, 1}, {2, 2}});
  ASSERT_EQ(m.pack(), 0);
  const TvqGenModel &g = m.t()->gm;
  EXPECT_EQ(m.ints(g.sosStartBlk, 3), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(m.ints(g.sosColBlk, 4), (std::vector<int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(blk_c(m.wh(), m.t(), g.sosTypeChBlk)[0], 1);
  EXPECT_EQ(blk_c(m.wh(), m.t(), g.sosTypeChBlk)[1], 4);
}

TEST(SosPacking, RejectedGroups) {
  struct Case {
    const char *what;
    std::vector<std::pair<int32_t, int32_t>> groups, entries;
    double ub3;
    int32_t status, group;
  };
  const std::vector<Case> cases = {
      {"fixed member", {{1, -1}}, {{2, 1}, {1, 1}}, 1e30, 2, 1},
      {"card without cardinality", {{1, -1}, {4, -1}}, {{2, 1}, {3, 2}}, 1e30, 3, 2},
      {"free member", {{2, -1}}, {{2, 1}, {3, 1}}, -1e30, 4, 1},
      {"SOS3 member below 1", {{3, -1}}, {{3, 1}}, 0.5, 4, 1},
  };
  for (const Case &c : cases) {
    Tables m;
    m.slots(4, 1);
    m.ub(3) = c.ub3;
    m.sos(c.groups, c.entries);
    EXPECT_EQ(m.pack(), c.status) << c.what;
    EXPECT_EQ(m.t()->msg.iarg[0], c.group) << c.what;
  }
}

TEST(AllDiffPacking, RangeDefaultsToGroupSize) {
  Tables m;
  m.slots(4, 0);
  TvqGenModel &g = m.t()->gm;
  g.adCount = 2;
  g.adLowBlk = m.block({TVQ_MAXINT, 5});
  g.adHighBlk = m.block({TVQ_MAXINT, 9});
  g.adEntCount = 4;
  g.adEntSlotBlk = m.block({4, 1, 2, 3});
  g.adEntGroupBlk = m.block({2, 1, 1, 1});
  int32_t st = -1;
  ALLDIFFDATA(m.wh(), m.t(), &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(m.ints(g.adLowBlk, 2), (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(m.ints(g.adHighBlk, 2), (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(m.ints(g.adSizeBlk, 2), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(m.ints(g.adStartBlk, 2), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(m.ints(g.adColBlk, 4), (std::vector<int32_t>{0, 1, 2, 3}));
}

// Library rows skip the fixed rows and the objective; library columns skip
// the fixed variables; a fixed row has no stored values.
TEST(Lookups, LibraryNumberingAndStoredValues) {
  Tables m;
  m.slots(4, 1);
  TVQTYPE *t = m.t();
  int32_t rows = 4, st = 0;
  GROWROWS(m.wh(), t, &rows, &st);
  ASSERT_EQ(st, 0);
  t->genRows = 4;
  const int32_t order[4] = {3, 1, 2, 4};  // row 3 fixed, then the objective row 1
  for (int32_t p = 1; p <= 4; ++p) {
    tavr::gm::row_tab(m.wh(), t, GR_ORDER)[p - 1] = order[p - 1];
    tavr::gm::row_tab(m.wh(), t, GR_INV)[order[p - 1] - 1] = p;
  }
  t->gm.objRow = 1;
  int32_t k = 0;
  EXPECT_EQ(LIBROW2ROW(m.wh(), t, &k), 2);
  k = 1;
  EXPECT_EQ(LIBROW2ROW(m.wh(), t, &k), 4);
  k = 0;
  EXPECT_EQ(LIBCOL2VAR(m.wh(), t, &k), 2);
  t->gm.xrowFlagBlk = m.block({0, 1, 0});
  std::vector<int32_t> raw(6);
  t->gm.xrowValBlk = m.block(raw);
  t->gm.xrowIncBlk = m.block(raw);
  t->gm.xrowDecBlk = m.block(raw);
  blk_d(m.wh(), t, t->gm.xrowValBlk)[0] = 7.5;
  blk_d(m.wh(), t, t->gm.xrowValBlk)[2] = 1e-12;
  double v = -1, inc = 0, dec = 0;
  int32_t row = 1, clean = 0;
  EXPECT_EQ(GETROWVALS(m.wh(), t, &row, &clean, &v, &inc, &dec), 0);
  EXPECT_EQ(v, 7.5);
  row = 2;
  EXPECT_EQ(GETROWVALS(m.wh(), t, &row, &clean, &v, &inc, &dec), 1);
  EXPECT_EQ(v, 0.0);
  row = 4;
  clean = 1;
  EXPECT_EQ(GETROWVALS(m.wh(), t, &row, &clean, &v, &inc, &dec), 0);
  EXPECT_EQ(v, 0.0);  // below the display-zero threshold
  row = 3;
  EXPECT_EQ(GETROWVALS(m.wh(), t, &row, &clean, &v, &inc, &dec), 2);
  EXPECT_EQ(inc, 1e30);
  EXPECT_EQ(dec, 1e30);
  RLSBLK(t, &t->genIntBlk[GR_ORDER]);
  EXPECT_EQ(LIBROW2ROW(m.wh(), t, &k), -1);
}

// SLIDEVECS closes the gap between the scalar slots and the set values and
// moves the set bases and the prompted slots with them.
TEST(Compaction, SlideClosesTheGap) {
  Tables m;
  ASSERT_EQ(m.compile({"SETS:", "S /S1 S2 S3/: A;", "ENDSETS", "DATA:", "A = 4 5 6;", "ENDDATA", "X >= 1;"}), 0)
      << m.out();
  TVQTYPE *t = m.t();
  int32_t s = m.set("S"), st = 0;
  BUILDSET(m.wh(), t, &s, &st);
  ASSERT_EQ(st, 0);
  const int32_t low = t->varRegular, high = t->varTail;
  ASSERT_GT(t->varCap, low + high);
  int32_t base = blk_i(m.wh(), t, t->setBlk[SB_INANTR])[s - 1];
  std::vector<double> values(blk_d(m.wh(), t, t->varBlk[VT_VALUE]) + base - 1,
                             blk_d(m.wh(), t, t->varBlk[VT_VALUE]) + base - 1 + 3);
  SLIDEVECS(m.wh(), t);
  EXPECT_EQ(t->varCap, low + high);
  int32_t nbase = blk_i(m.wh(), t, t->setBlk[SB_INANTR])[s - 1];
  EXPECT_EQ(nbase, low + 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(blk_d(m.wh(), t, t->varBlk[VT_VALUE])[nbase - 1 + k], values[k]);
  // No gap left: a second slide changes nothing.
  SLIDEVECS(m.wh(), t);
  EXPECT_EQ(blk_i(m.wh(), t, t->setBlk[SB_INANTR])[s - 1], nbase);
}

TEST(ClassStats, ClassLineAndCounts) {
  Tables m;
  TVQTYPE *t = m.t();
  t->wsInt[23] = 0;
  t->wsInt[73] = 1;
  t->modelClass = GM_MILP;
  intptr_t unit = t->termOut;
  CLASSSTATS(m.wh(), t, &unit);
  std::string out = m.out();
  EXPECT_NE(out.find("  Model Class:" + std::string(34, ' ') + "    MILP"), std::string::npos) << out;
  EXPECT_NE(out.find("  Total variables:        "), std::string::npos);
  EXPECT_EQ(out.find("POSD"), std::string::npos);
  testhost::reset();
  t->wsInt[23] = 1;
  CLASSSTATS(m.wh(), t, &unit);
  EXPECT_EQ(m.out(), "");
}

}  // namespace
