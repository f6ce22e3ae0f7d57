/*
 * tiny_lp_test.cpp - the primal simplex on small LPs with answers worked out
 * by hand: optimal, infeasible, unbounded, degenerate, ranged rows, free and
 * fixed columns, maximization, and an iteration limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace {

constexpr double kInf = 1e30;

// A small dense LP for the table of cases.
struct Dense {
  int osense = 1;
  std::vector<double> c;
  std::vector<std::vector<double>> A;  // rows
  std::vector<char> type;
  std::vector<double> b, range, lb, ub;
};

struct Solved {
  int rc;
  pxi::spx_lp_result res;
};

Solved solve(const Dense &p, double ilim = -1.0) {
  int m = static_cast<int>(p.A.size()), n = static_cast<int>(p.c.size());
  std::vector<int> beg, ind;
  std::vector<double> val;
  pxtest::dense_columns(p.A, n, beg, ind, val);
  std::vector<double> range = p.range.empty() ? std::vector<double>(m, 0.0) : p.range;
  std::vector<double> lb = p.lb.empty() ? std::vector<double>(n, 0.0) : p.lb;
  std::vector<double> ub = p.ub.empty() ? std::vector<double>(n, kInf) : p.ub;
  pxi::spx_lp_data d;
  d.m = m;
  d.n = n;
  d.osense = p.osense;
  d.cost = p.c.data();
  d.colbeg = beg.data();
  d.rowind = ind.data();
  d.val = val.data();
  d.rhs = p.b.data();
  d.rowtype = p.type.data();
  d.range = range.data();
  d.lb = lb.data();
  d.ub = ub.data();
  pxi::spx_lp_params par;
  par.itrlmt = ilim;
  Solved s;
  s.rc = pxi::spx_solve_lp(&par, &d, nullptr, &s.res);
  return s;
}

struct Case {
  const char *name;
  Dense lp;
  int xstat;
  double obj;
  std::vector<double> x;  // expected values when unique
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class TinyLp : public ::testing::TestWithParam<Case> {};

TEST_P(TinyLp, ReachesKnownAnswer) {
  const Case &c = GetParam();
  Solved s = solve(c.lp);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.res.xstat, c.xstat) << pxi::spx_xstat_name(s.res.xstat);
  if (c.xstat != pxi::XSTAT_OPT) return;
  EXPECT_NEAR(s.res.obj, c.obj, 1e-7 * (1 + std::fabs(c.obj)));
  EXPECT_LE(s.res.pinf, 1e-7);
  for (size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(s.res.x[j], c.x[j], 1e-7) << "x" << j;
}

const Case kCases[] = {
    // max 3x + 2y, x + y <= 4, x + 3y <= 6, x <= 3  -> x=3, y=1, obj 11
    {"max_two_vars", {-1, {3, 2}, {{1, 1}, {1, 3}}, {'L', 'L'}, {4, 6}, {}, {0, 0}, {3, kInf}},
     pxi::XSTAT_OPT, 11.0, {3, 1}},
    // min x + y, x + 2y >= 4, 3x + y >= 6 -> x=1.6, y=1.2, obj 2.8
    {"min_ge_rows", {1, {1, 1}, {{1, 2}, {3, 1}}, {'G', 'G'}, {4, 6}, {}, {}, {}},
     pxi::XSTAT_OPT, 2.8, {1.6, 1.2}},
    // equality and a free column: min -x + y, x + y = 2, x - y <= 1, x free -> x=1.5,y=.5
    {"free_column_equality",
     {1, {-1, 1}, {{1, 1}, {1, -1}}, {'E', 'L'}, {2, 1}, {}, {-kInf, 0}, {kInf, kInf}},
     pxi::XSTAT_OPT, -1.0, {1.5, 0.5}},
    // infeasible: x + y <= 1, x + y >= 3
    {"infeasible", {1, {1, 1}, {{1, 1}, {1, 1}}, {'L', 'G'}, {1, 3}, {}, {}, {}},
     pxi::XSTAT_INF, 0, {}},
    // unbounded: min -x - y, x - y <= 1
    {"unbounded", {1, {-1, -1}, {{1, -1}}, {'L'}, {1}, {}, {}, {}}, pxi::XSTAT_UNB, 0, {}},
    // ranged row 2 <= x + y <= 5 (L row, range 3), min x + 2y -> x=2, y=0
    {"ranged_row", {1, {1, 2}, {{1, 1}}, {'L'}, {5}, {3}, {}, {}}, pxi::XSTAT_OPT, 2.0, {2, 0}},
    // ranged equality with negative range: 1 <= x <= 4 as E row rhs 4 range -3; max x
    {"ranged_equality", {-1, {1}, {{1}}, {'E'}, {4}, {-3}, {}, {}}, pxi::XSTAT_OPT, 4.0, {4}},
    // fixed column and a column bounded only above: min x - y, x fixed 2, y <= 3 (no lb)
    // x + y <= 10 -> y = 3, obj -1
    {"fixed_and_upper_only",
     {1, {1, -1}, {{1, 1}}, {'L'}, {10}, {}, {2, -kInf}, {2, 3}}, pxi::XSTAT_OPT, -1.0, {2, 3}},
    // a column bounded only above that must go negative: min y, y >= -5 via bound, y <= 1
    {"negative_upper_only", {1, {1}, {{1}}, {'L'}, {100}, {}, {-kInf}, {1}}, pxi::XSTAT_UNB, 0, {}},
    // badly scaled: min x + y, 1e4 x + 1e-3 y >= 1e4, 1e-3 x + 1e3 y >= 1 -> x = 1 - tiny
    {"badly_scaled",
     {1, {1, 1}, {{1e4, 1e-3}, {1e-3, 1e3}}, {'G', 'G'}, {1e4, 1}, {}, {}, {}},
     pxi::XSTAT_OPT, 1.0009989999001, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TinyLp, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Beale's classic cycling example: the textbook pivot rule cycles on it;
// the optimum is 1/20 (maximize 3/4 x4 - 150 x5 + 1/50 x6 - 6 x7 in Beale's
// form written as a minimization of the negative).
TEST(TinyLpDegenerate, BealeCyclingExampleReachesOptimum) {
  Dense p;
  p.osense = 1;
  p.c = {-0.75, 150, -0.02, 6};
  p.A = {{0.25, -60, -0.04, 9}, {0.5, -90, -0.02, 3}, {0, 0, 1, 0}};
  p.type = {'L', 'L', 'L'};
  p.b = {0, 0, 1};
  Solved s = solve(p);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.res.xstat, pxi::XSTAT_OPT);
  EXPECT_NEAR(s.res.obj, -0.05, 1e-9);
}

// Duals and reduced costs satisfy c - A'y = d with complementary slackness.
TEST(TinyLpDuals, MaximizationDualsMatchHandSolution) {
  Dense p{-1, {3, 2}, {{1, 1}, {1, 3}}, {'L', 'L'}, {4, 7}, {}, {0, 0}, {3, kInf}};
  Solved s = solve(p);
  ASSERT_EQ(s.res.xstat, pxi::XSTAT_OPT);
  // at x=3 (upper bound), y=1: row 1 tight with dual 2, row 2 slack with dual 0,
  // reduced cost of x = 3 - 2 = 1, of y = 0
  EXPECT_NEAR(s.res.dual[0], 2.0, 1e-9);
  EXPECT_NEAR(s.res.dual[1], 0.0, 1e-9);
  EXPECT_NEAR(s.res.redcost[0], 1.0, 1e-9);
  EXPECT_NEAR(s.res.redcost[1], 0.0, 1e-9);
  EXPECT_NEAR(s.res.slack[1], 1.0, 1e-9);
}

TEST(TinyLpLimits, IterationLimitStopsWithItsStatus) {
  Dense p{1, {-1, -1, -1}, {{1, 2, 3}, {3, 2, 1}, {1, 1, 1}}, {'L', 'L', 'L'}, {10, 10, 5},
          {}, {}, {}};
  Solved s = solve(p, 0.0);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.res.xstat, pxi::XSTAT_ITERLIM);
}

}  // namespace
