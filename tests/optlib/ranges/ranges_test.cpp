/*
 * ranges_test.cpp - sensitivity ranges of small LPs worked by hand: objective
 * coefficient ranges of basic and nonbasic variables, right-hand-side ranges
 * of binding and slack rows, unlimited ranges as 1e30, minimisation and
 * maximisation; a coefficient moved inside its range keeps the optimal
 * vertex, one moved past it changes it; argument and status errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "../../support/netlib.h"
#include "base/model.h"
#include "pexor.h"

namespace {

constexpr double kTol = 1e-7;

class Ranges : public pxtest::ModelFixture {
 protected:
  // max 3x + 2y, x + y <= 4, x + 3y <= 7, 0 <= x <= 3 -> x = 3 (upper), y = 1.
  void load_max() { load(-1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, 1e30}); }
  // min 2x + 3y + 5z, x + y + z >= 10, x <= 6 -> x = 6, y = 4, z = 0.
  void load_min() { load(1, {2, 3, 5}, {{1, 1, 1}, {1, 0, 0}}, {10, 6}, "GL", {0, 0, 0}, {1e30, 1e30, 1e30}); }
  void solve() {
    int st = 0;
    ASSERT_EQ(PXoptimize(model_, 0, &st), 0);
    ASSERT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
  }
  std::vector<double> primal(int n) {
    std::vector<double> x(n);
    EXPECT_EQ(PXgetPrimalSolution(model_, x.data()), 0);
    return x;
  }
  struct Case {
    const char *what;
    int index;
    double dec, inc;
  };
  void check(int (*fn)(pPXmodel, double *, double *), int count, const std::vector<Case> &cases) {
    std::vector<double> dec(count, -7), inc(count, -7);
    ASSERT_EQ(fn(model_, dec.data(), inc.data()), 0);
    for (const Case &c : cases) {
      EXPECT_NEAR(dec[c.index], c.dec, kTol * (1 + c.dec)) << c.what << " decrease";
      EXPECT_NEAR(inc[c.index], c.inc, kTol * (1 + c.inc)) << c.what << " increase";
    }
  }
};

TEST_F(Ranges, MaximisationRangesWorkedByHand) {
  load_max();
  solve();
  check(PXgetObjectiveRanges, 2,
        {{"x nonbasic at its upper bound", 0, 1.0, 1e30}, {"y basic", 1, 2.0, 1.0}});
  check(PXgetConstraintRanges, 2,
        {{"binding row", 0, 1.0, 1.0 / 3.0}, {"row with slack 1", 1, 1.0, 1e30}});
}

TEST_F(Ranges, MinimisationRangesWorkedByHand) {
  load_min();
  solve();
  check(PXgetObjectiveRanges, 3,
        {{"x basic, capped by its row", 0, 1e30, 1.0},
         {"y basic", 1, 1.0, 2.0},
         {"z at lower bound, reduced cost 2", 2, 2.0, 1e30}});
  check(PXgetConstraintRanges, 2,
        {{">= row, binding", 0, 4.0, 1e30}, {"<= row, binding", 1, 6.0, 4.0}});
  // a basic variable's bound ranges come from its value and bounds alone
  check(PXgetBoundRanges, 3, {{"x basic", 0, 1e30, 6.0}});
}

// An equality row binds in both directions; the free direction of the other
// row stays unlimited.
TEST_F(Ranges, EqualityRowRanges) {
  // min x + 2y, x + y = 5, x <= 3 -> x = 3, y = 2
  load(1, {1, 2}, {{1, 1}, {1, 0}}, {5, 3}, "EL", {0, 0}, {1e30, 1e30});
  solve();
  check(PXgetConstraintRanges, 2, {{"equality", 0, 2.0, 1e30}, {"<= row", 1, 3.0, 2.0}});
  check(PXgetObjectiveRanges, 2, {{"x basic", 0, 1e30, 1.0}, {"y basic", 1, 1.0, 1e30}});
}

// A variable bounded only from above (x <= 4, no lower bound) is basic here;
// its basis row must come out in the model's terms.
TEST_F(Ranges, BasicVariableBoundedOnlyFromAbove) {
  // max x + 3y, x + y <= 5, x in (-inf, 4], y in [0, 2] -> y = 2 (upper), x = 3
  load(-1, {1, 3}, {{1, 1}}, {5}, "L", {-1e30, 0}, {4, 2});
  solve();
  check(PXgetObjectiveRanges, 2, {{"x basic", 0, 1.0, 2.0}, {"y at its upper bound", 1, 2.0, 1e30}});
  check(PXgetConstraintRanges, 1, {{"binding row", 0, 1e30, 1.0}});
}

// The basis record may name its basic items without distinct positions, or
// name too few of them: the analysis orders the basic items itself, or
// renews the basis by a re-solve, and the ranges stay the same.
TEST_F(Ranges, BasisRecordWithoutUsablePositions) {
  load_max();
  solve();
  sol_t *s = model_->sol;
  ASSERT_NE(s, nullptr);
  for (int j = 0; j < 2; ++j)
    if (s->var_basis[j] >= 0) s->var_basis[j] = 0;
  for (int i = 0; i < 2; ++i)
    if (s->con_basis[i] >= 0) s->con_basis[i] = 0;
  check(PXgetConstraintRanges, 2, {{"binding row", 0, 1.0, 1.0 / 3.0}, {"row with slack 1", 1, 1.0, 1e30}});
  for (int j = 0; j < 2; ++j) s->var_basis[j] = PX_BASTYPE_ATLO;
  for (int i = 0; i < 2; ++i) s->con_basis[i] = PX_BASTYPE_ATLO;
  check(PXgetObjectiveRanges, 2, {{"x nonbasic at its upper bound", 0, 1.0, 1e30}, {"y basic", 1, 2.0, 1.0}});
}

// Moving a coefficient to 90% of its allowable change keeps the optimal
// vertex; moving it 10% beyond the range leaves it.
TEST_F(Ranges, PerturbedCoefficientsConfirmTheRanges) {
  load_min();
  solve();
  std::vector<double> cdec(3), cinc(3), bdec(2), binc(2);
  ASSERT_EQ(PXgetObjectiveRanges(model_, cdec.data(), cinc.data()), 0);
  ASSERT_EQ(PXgetConstraintRanges(model_, bdec.data(), binc.data()), 0);
  const std::vector<double> x0 = primal(3);
  const double c[3] = {2, 3, 5};
  struct Move {
    int var;
    double delta;
    bool same;
  };
  // y's cost: range [2, 5]; z's: [3, inf)
  for (const Move &mv : {Move{1, 0.9 * cinc[1], true}, Move{1, -0.9 * cdec[1], true},
                         Move{1, 1.1 * cinc[1], false}, Move{1, -1.1 * cdec[1], false},
                         Move{2, -0.9 * cdec[2], true}, Move{2, -1.1 * cdec[2], false}}) {
    int var = mv.var;
    double coef = c[var] + mv.delta;
    ASSERT_EQ(PXmodifyObjective(model_, 1, &var, &coef), 0);
    solve();
    const std::vector<double> x = primal(3);
    bool same = true;
    for (int j = 0; j < 3; ++j) same = same && std::abs(x[j] - x0[j]) < 1e-7;
    EXPECT_EQ(same, mv.same) << "variable " << mv.var << " cost moved by " << mv.delta;
    coef = c[var];
    ASSERT_EQ(PXmodifyObjective(model_, 1, &var, &coef), 0);
  }
  // right-hand side of the second row: within its range the same rows bind
  // (x follows the rhs, y stays basic and nonnegative)
  int row = 1;
  double b = 6 + 0.9 * binc[1];
  ASSERT_EQ(PXmodifyRHS(model_, 1, &row, &b), 0);
  solve();
  std::vector<double> x = primal(3);
  EXPECT_NEAR(x[0], b, 1e-7);
  EXPECT_GT(x[1], 1e-7);
  b = 6 + 1.1 * binc[1];
  ASSERT_EQ(PXmodifyRHS(model_, 1, &row, &b), 0);
  solve();
  x = primal(3);
  EXPECT_NEAR(x[0], 10.0, 1e-7);  // the row no longer binds
}

// On netlib LPs, every finite range is confirmed by a re-solve: moving a
// right-hand side or a cost halfway through its range keeps the basis, so
// the objective moves by the dual price or the variable's value times the
// change.
class NetlibRanges : public pxtest::ModelFixture, public ::testing::WithParamInterface<const char *> {
 protected:
  void solve() {
    int st = 0;
    ASSERT_EQ(PXoptimize(model_, 0, &st), 0);
    ASSERT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
  }
  std::vector<double> primal(int n) {
    std::vector<double> x(n);
    EXPECT_EQ(PXgetPrimalSolution(model_, x.data()), 0);
    return x;
  }
};

TEST_P(NetlibRanges, RangesHoldOnReSolve) {
  std::string path = pxtest::netlib_file(GetParam());
  if (path.empty()) GTEST_SKIP() << "netlib data absent";
  ASSERT_EQ(PXreadMPSFile(model_, path.data(), -1), 0);
  solve();
  int m = 0, n = 0;
  ASSERT_EQ(PXgetIntInfo(model_, PX_IINFO_NUM_CONS, &m), 0);
  ASSERT_EQ(PXgetIntInfo(model_, PX_IINFO_NUM_VARS, &n), 0);
  double obj0 = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj0), 0);
  std::vector<double> y(m), x = primal(n), b(m), c(n), bdec(m), binc(m), cdec(n), cinc(n);
  ASSERT_EQ(PXgetDualSolution(model_, y.data()), 0);
  ASSERT_EQ(PXgetConstraintRanges(model_, bdec.data(), binc.data()), 0);
  ASSERT_EQ(PXgetObjectiveRanges(model_, cdec.data(), cinc.data()), 0);
  ASSERT_EQ(PXgetLPData(model_, nullptr, nullptr, c.data(), b.data(), nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  auto objective = [&]() {
    solve();
    double v = 0;
    EXPECT_EQ(PXgetObjective(model_, &v), 0);
    return v;
  };
  int checked = 0;
  for (int i = 0; i < m; ++i)
    for (double delta : {0.5 * binc[i], -0.5 * bdec[i]}) {
      if (delta == 0 || std::fabs(delta) > 1e6) continue;
      double v = b[i] + delta;
      ASSERT_EQ(PXmodifyRHS(model_, 1, &i, &v), 0);
      EXPECT_NEAR(objective(), obj0 + y[i] * delta, 1e-6 * (1 + std::fabs(obj0))) << "row " << i;
      ASSERT_EQ(PXmodifyRHS(model_, 1, &i, &b[i]), 0);
      ++checked;
    }
  for (int j = 0; j < n; ++j)
    for (double delta : {0.5 * cinc[j], -0.5 * cdec[j]}) {
      if (delta == 0 || std::fabs(delta) > 1e6) continue;
      double v = c[j] + delta;
      ASSERT_EQ(PXmodifyObjective(model_, 1, &j, &v), 0);
      EXPECT_NEAR(objective(), obj0 + x[j] * delta, 1e-6 * (1 + std::fabs(obj0))) << "column " << j;
      ASSERT_EQ(PXmodifyObjective(model_, 1, &j, &c[j]), 0);
      ++checked;
    }
  EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Small, NetlibRanges, ::testing::Values("afiro", "adlittle", "blend", "sc50a"));

TEST_F(Ranges, ArgumentsAndStatusErrors) {
  double d[2], u[2];
  EXPECT_EQ(PXgetConstraintRanges(nullptr, d, u), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXgetObjectiveRanges(model_, nullptr, u), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXgetBoundRanges(model_, d, nullptr), PXERR_ILLEGAL_NULL_POINTER);
  load_max();
  EXPECT_EQ(PXgetObjectiveRanges(model_, d, u), PXERR_INFO_NOT_AVAILABLE);  // not solved
  // an infeasible model has no optimal basis to analyse
  int row = 0;
  double b = -1;
  ASSERT_EQ(PXmodifyRHS(model_, 1, &row, &b), 0);
  int st = 0;
  ASSERT_EQ(PXoptimize(model_, 0, &st), 0);
  ASSERT_EQ(st, PX_STATUS_INFEASIBLE);
  EXPECT_EQ(PXgetConstraintRanges(model_, d, u), PXERR_INFO_NOT_AVAILABLE);
  int nst = -1;
  EXPECT_EQ(PXgetNLPRanges(model_, &nst, d, u, nullptr, nullptr, nullptr, nullptr),
            PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(nst, 0);
}

}  // namespace
