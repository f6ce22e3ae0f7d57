// Reading sensitivity ranges back into the engine (GETRANGES): the four
// range blocks of a solved LP hold the hand-worked ranges at their elements
// (variables by library column, rows after the objective row's element);
// a failing library call, a quadratic model and a full work array.
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "pexor.h"
#include "service.h"
#include "tvqtype.h"


namespace {

constexpr double kInf = 1e30;

class GetRanges : public LibraryEngineTest {
 protected:
  void SetUp() override {
    LibraryEngineTest::SetUp();
    /* min 2x + 3y + 5z, x + y + z >= 10, x <= 6 -> x = 6, y = 4, z = 0 */
    std::vector<double> c{2, 3, 5}, b{10, 6}, a{1, 1, 1, 1}, lb{0, 0, 0}, ub{kInf, kInf, kInf};
    std::vector<int32_t> beg{0, 2, 3, 4}, rows{0, 1, 0, 0};
    std::string types = "GL";
    int32_t m = 2, n = 3, nz = 4, sense = 1;
    double oc = 0;
    ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c.data(), b.data(), types.data(), &nz, beg.data(), nullptr,
                               a.data(), rows.data(), lb.data(), ub.data()),
              0);
    // the counts the generator records after the load: m + 1 with the objective
    t->nVars = 3;
    t->nCons = 3;
    t->gm.objRow = 1;
  }
  void solve() {
    int32_t method = 0, status = 0;
    ASSERT_EQ(pxw_optimize(t, &method, &status), 0);
    ASSERT_EQ(status, PX_STATUS_BASIC_OPTIMAL);
  }
  double at(int32_t blk, int32_t element) { return blk_d(heap.data(), t, blk)[element - 1]; }
  bool released() {
    const TvqGenModel &g = t->gm;
    return g.xvarIncBlk == 0 && g.xvarDecBlk == 0 && g.xrowIncBlk == 0 && g.xrowDecBlk == 0;
  }
};

TEST_F(GetRanges, LinearModelFillsTheFourBlocks) {
  solve();
  int32_t st = -1;
  GETRANGES(heap.data(), t, &st);
  ASSERT_EQ(st, 0);
  const TvqGenModel &g = t->gm;
  ASSERT_GT(g.xvarIncBlk, 0);
  ASSERT_GT(g.xrowDecBlk, 0);
  struct Item {
    int32_t inc, dec, element;
    double up, down;
  };
  const Item items[] = {
      {g.xvarIncBlk, g.xvarDecBlk, 1, 1.0, kInf},  // x basic, capped by its row
      {g.xvarIncBlk, g.xvarDecBlk, 2, 2.0, 1.0},   // y basic
      {g.xvarIncBlk, g.xvarDecBlk, 3, kInf, 2.0},  // z at zero, reduced cost 2
      {g.xrowIncBlk, g.xrowDecBlk, 2, kInf, 4.0},  // constraint 0 (>=)
      {g.xrowIncBlk, g.xrowDecBlk, 3, 4.0, 6.0},   // constraint 1 (<=)
  };
  for (const Item &it : items) {
    EXPECT_NEAR(at(it.inc, it.element), it.up, 1e-7 * (1 + it.up)) << "element " << it.element;
    EXPECT_NEAR(at(it.dec, it.element), it.down, 1e-7 * (1 + it.down)) << "element " << it.element;
  }
}

// Without a solution the library refuses the objective ranges: the
// constraint ranges are not asked for and the blocks are released.
TEST_F(GetRanges, FailingLibraryCallReleasesTheBlocks) {
  int32_t st = -1;
  GETRANGES(heap.data(), t, &st);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(t->pxLastError, PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(std::string(t->msg.routineName, 20), "PXgetObjectiveRanges");
  EXPECT_TRUE(released());
}

TEST_F(GetRanges, QuadraticModelGetsNoRanges) {
  t->gm.nNonlinNz = 1;
  t->nQuadTerms = 1;
  int32_t st = -1;
  GETRANGES(heap.data(), t, &st);  // not solved: any library call for ranges would fail
  EXPECT_EQ(st, 0);
  EXPECT_GT(t->gm.xvarIncBlk, 0);  // the blocks stay
}

TEST_F(GetRanges, NoRoomForTheBlocks) {
  solve();
  int32_t type = 2, size = t->bt.freeWords - 4, id = 0, st = -1;
  SETBLK(&type, &size, heap.data(), t, &id, &st);
  ASSERT_EQ(st, 0);
  GETRANGES(heap.data(), t, &st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(released());
}

}  // namespace
