// Solution values as every output reads them: the display-zero rule, the
// sign convention of row slacks by row type, dual prices switched off, the
// rows of one constraint object with their values after a real solve, and
// the @STATUS() code of the last solve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "model/genmodel.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "pexor.h"
#include "solve/link.h"

namespace {

constexpr int32_t kDualco = 46, kCutoff = 51;

class SolutionValues : public EngineTest {
 protected:
  int32_t block(int32_t type, int32_t n) {
    int32_t size = n, st = 0, id = 0;
    SETBLK(&type, &size, heap.data(), t, &id, &st);
    EXPECT_EQ(st, 0);
    return id;
  }
  // Generated rows of the given types with their stored slacks and duals,
  // each row its own library constraint.
  void held_rows(const std::vector<int32_t> &kinds, const std::vector<double> &slacks, const std::vector<double> &duals) {
    const int32_t n = static_cast<int32_t>(kinds.size());
    t->genRows = n;
    t->genIntBlk[GR_KIND] = block(2, n);
    std::memcpy(blk_i(heap.data(), t, t->genIntBlk[GR_KIND]), kinds.data(), n * sizeof(int32_t));
    TvqSolve &s = t->solve;
    s.nRows = n;
    s.rowGenBlk = block(2, n);
    s.slackBlk = block(6, n);
    s.dualBlk = block(6, n);
    for (int32_t i = 0; i < n; ++i) blk_i(heap.data(), t, s.rowGenBlk)[i] = i + 1;
    std::memcpy(blk_d(heap.data(), t, s.slackBlk), slacks.data(), n * sizeof(double));
    std::memcpy(blk_d(heap.data(), t, s.dualBlk), duals.data(), n * sizeof(double));
    t->solutionHeld = 1;
  }
  void TearDown() override {
    t->genIntBlk[GR_KIND] = 0;
    t->genRows = 0;
    EngineTest::TearDown();
  }
  std::pair<double, double> row(int32_t r, bool clean = true) {
    double slack = -99, dual = -99;
    int32_t c = clean ? -1 : 0;
    GETROWSOL(heap.data(), t, &r, &slack, &dual, &c);
    return {slack, dual};
  }
};

TEST_F(SolutionValues, DisplayZeroRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double cutoff, in, out;
  } cases[] = {{1e-9, 1e-9, 0}, {1e-9, -1e-9, 0}, {1e-9, 1.1e-9, 1.1e-9}, {1e-9, nan, 0},
               {0, 1e-300, 1e-300}, {0, 0, 0},      {0, nan, 0}};
  for (const Case &c : cases) {
    t->wsDbl[kCutoff] = c.cutoff;
    double x = c.in;
    CLEANZERO(t, &x);
    EXPECT_EQ(x, c.out) << c.in << " with CUTOFF " << c.cutoff;
  }
}

TEST_F(SolutionValues, SlackSignFollowsTheRowType) {
  // =, =, >=, <=, MIN objective type (not the objective row here).
  held_rows({0, 0, -1, 1, -2}, {3.5, -2, -4, 5, 7}, {1, 2, 3, 4, 5});
  const double want[] = {-3.5, -2, 4, 5, 7};
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(row(r).first, want[r - 1]) << "row " << r;
  EXPECT_EQ(row(3).second, 3.0);
  // With no solution held the stored slack comes back unchanged.
  t->solutionHeld = 0;
  EXPECT_EQ(row(3).first, -4.0);
  EXPECT_EQ(row(1).first, 3.5);
}

TEST_F(SolutionValues, CleaningAndDualsSwitchedOff) {
  held_rows({1, 1}, {1e-12, 2}, {1e-12, 6});
  EXPECT_EQ(row(1).first, 0.0);
  EXPECT_EQ(row(1, false).first, 1e-12);
  EXPECT_EQ(row(1).second, 0.0);
  EXPECT_EQ(row(2).second, 6.0);
  t->wsInt[kDualco] = 0;
  EXPECT_EQ(row(2).second, 0.0);
  EXPECT_EQ(row(2).first, 2.0);
}

TEST_F(SolutionValues, StatusCodeOfTheLastSolve) {
  struct Case {
    int32_t library, code;
  } cases[] = {{PX_STATUS_OPTIMAL, 0}, {PX_STATUS_BASIC_OPTIMAL, 0}, {PX_STATUS_INFEASIBLE, 1},
               {PX_STATUS_UNBOUNDED, 2}, {PX_STATUS_FEASIBLE, 4}, {PX_STATUS_INFORUNB, 5},
               {PX_STATUS_LOCAL_OPTIMAL, 6}, {9, 7}, {10, 8}, {PX_STATUS_NUMERICAL_ERROR, 9},
               {PX_STATUS_UNKNOWN, 3}, {7, 3}, {0, 3}};
  for (const Case &c : cases) {
    t->solve.pxStatus = c.library;
    int32_t code = -1;
    ATTRCLASS(t, &code);
    EXPECT_EQ(code, c.code) << "library status " << c.library;
  }
}

// An engine state large enough to solve, released as the engine does.
class SolvedModel : public SolvingEngineTest {};

// After a real solve: the rows of an object in generated order with their
// surplus, and the statuses of object numbers out of range.
TEST_F(SolvedModel, RowInstancesOfAnObject) {
  run({"MODEL:", "SETS:", "S /1..3/: X;", "ENDSETS", "MIN = @SUM( S( I): X( I));", "@FOR( S( I): [LOW] X( I) >= I);",
       "[TOT] @SUM( S( I): X( I)) >= 2;", "END", "TERSE", "GO"});
  ASSERT_NE(t->solutionHeld, 0) << out();
  int32_t kind = 0, low = 0, tot = 0;
  FINDNAME(heap.data(), t, "LOW", 3, &kind, &low);
  ASSERT_EQ(kind, 2);
  FINDNAME(heap.data(), t, "TOT", 3, &kind, &tot);
  ASSERT_EQ(kind, 2);
  int32_t rows = 0, sl = 0, du = 0, up = 0, dn = 0, count = 0, cap = 0, st = -1;
  GETROWINST(heap.data(), t, &low, &rows, &sl, &du, &up, &dn, &count, &cap, &st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(cap, 3);
  const int32_t *r = blk_i(heap.data(), t, rows);
  EXPECT_LT(r[0], r[1]);
  EXPECT_LT(r[1], r[2]);
  for (int32_t j = 0; j < 3; ++j) {
    EXPECT_EQ(blk_d(heap.data(), t, sl)[j], 0.0);  // every bound holds tight
    EXPECT_NEAR(std::fabs(blk_d(heap.data(), t, du)[j]), 1.0, 1e-9);
    EXPECT_EQ(blk_d(heap.data(), t, up)[j], 0.0);  // no range analysis ran
  }
  for (int32_t *id : {&rows, &sl, &du, &up, &dn}) RLSBLK(t, id);
  cap = 0;
  GETROWINST(heap.data(), t, &tot, &rows, &sl, &du, &up, &dn, &count, &cap, &st);
  ASSERT_EQ(count, 1);
  EXPECT_NEAR(blk_d(heap.data(), t, sl)[0], 4.0, 1e-9);  // surplus 6 - 2, as a positive amount
  for (int32_t *id : {&rows, &sl, &du, &up, &dn}) RLSBLK(t, id);
  for (int32_t k : {0, t->comp.numRowNames + 1}) {
    cap = 0;
    GETROWINST(heap.data(), t, &k, &rows, &sl, &du, &up, &dn, &count, &cap, &st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rows, 0);
  }
}

}  // namespace
