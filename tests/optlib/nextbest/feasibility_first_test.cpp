/*
 * feasibility_first_test.cpp - the primal simplex run feasibility first (the
 * model asks to improve a user solution): feasible LPs reach their known
 * optima, infeasible and unbounded ones their statuses, and an infeasible
 * verdict raises bigM from the largest cost before the second pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"
#include "simplex/glp.h"
#include "simplex/psimplex.h"
#include "simplex/simplex.h"
#include "simplex/simplex_model.h"

namespace {

constexpr double kInf = 1e30;

struct FeasCase {
  const char *name;
  int sense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<double> b;
  const char *types;
  std::vector<double> lb, ub;
  int status;
  double obj;  // checked for optimal cases
};

void PrintTo(const FeasCase &fc, std::ostream *os) { *os << fc.name; }

const FeasCase kCases[] = {
    // min 2x + 3y, x + y >= 4, x + 3y >= 6, x <= 10: (3, 1), value 9
    {"ge_rows", 1, {2, 3}, {{1, 1}, {1, 3}}, {4, 6}, "GG", {0, 0}, {10, kInf},
     PX_STATUS_BASIC_OPTIMAL, 9},
    // max 3x + 2y, x + y <= 4, x + 3y <= 7, x <= 3: (3, 1), value 11
    {"le_rows", -1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, kInf},
     PX_STATUS_BASIC_OPTIMAL, 11},
    // min x - y, x + y = 5, x - y >= -1: (2, 3), value -1
    {"equality", 1, {1, -1}, {{1, 1}, {1, -1}}, {5, -1}, "EG", {0, 0}, {kInf, kInf},
     PX_STATUS_BASIC_OPTIMAL, -1},
    {"infeasible", 1, {1, 1}, {{1, 1}, {1, 1}}, {1, 3}, "LG", {0, 0}, {kInf, kInf},
     PX_STATUS_INFEASIBLE, 0},
    {"unbounded", 1, {-1, -1}, {{1, -1}}, {1}, "L", {0, 0}, {kInf, kInf},
     PX_STATUS_UNBOUNDED, 0},
};

class FeasibilityFirstLp : public pxtest::ModelFixture,
                         public ::testing::WithParamInterface<FeasCase> {};

TEST_P(FeasibilityFirstLp, ReachesTheKnownOutcome) {
  const FeasCase &fc = GetParam();
  load(fc.sense, fc.c, fc.A, fc.b, fc.types, fc.lb, fc.ub);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_IUSOL, 1), 0);
  ASSERT_EQ(spx_lp_driver(model_, PX_METHOD_PSIMPLEX), 0);
  int st = 0;
  ASSERT_EQ(PXgetSolutionStatus(model_, &st), 0);
  EXPECT_EQ(st, fc.status);
  if (fc.status != PX_STATUS_BASIC_OPTIMAL) return;
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, fc.obj, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Lps, FeasibilityFirstLp, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An infeasible verdict with a user solution to improve: bigM grows to
// 100 / ceps times the largest cost, at most 1e10, and the second pass
// confirms the infeasibility.
TEST(FeasibilityFirstBigM, InfeasibleVerdictRaisesBigM) {
  struct {
    double cmax, bigm;
  } table[] = {{5.0, 5e9}, {1e5, 1e10}};
  for (const auto &t : table) {
    const std::vector<std::vector<double>> A = {{1, 1}, {1, 1}};
    std::vector<int> beg, idx;
    std::vector<double> val;
    pxtest::dense_columns(A, 2, beg, idx, val);
    const double c[2] = {1, t.cmax}, b[2] = {1, 3}, lb[2] = {0, 0}, ub[2] = {kInf, kInf};
    const char types[] = "LG";
    pxi::spx_lp_data d;
    d.m = 2;
    d.n = 2;
    d.cost = c;
    d.colbeg = beg.data();
    d.rowind = idx.data();
    d.val = val.data();
    d.rhs = b;
    d.rowtype = types;
    d.lb = lb;
    d.ub = ub;
    pxi::spx_lp_params par;
    par.iusol = 1;
    par.scale = 0;
    int err = 0;
    pxi::GLP *g = pxi::spx_glp_create(&par, &d, &err);
    ASSERT_NE(g, nullptr) << err;
    ASSERT_EQ(g->bigM, 1e6);
    EXPECT_EQ(pxi::spx_primal_feasfirst(g), 0);
    EXPECT_EQ(g->xstat, pxi::XSTAT_INF);
    EXPECT_NEAR(g->bigM, t.bigm, 1e-6 * t.bigm) << "cmax " << t.cmax;
    // the true costs are back in place
    EXPECT_EQ(g->cost[0], 1.0);
    EXPECT_EQ(g->cost[1], t.cmax);
    pxi::spx_free_glp(&g);
  }
}

}  // namespace
