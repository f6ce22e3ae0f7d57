/*
 * dual_tiny_test.cpp - the dual simplex on small LPs worked out by hand:
 * starts that are dual infeasible for free, lower-bounded and upper-bounded
 * columns (the dual's own phase 1 must reach the optimum without the primal),
 * infeasible and unbounded LPs, the objective cutoff in both senses, and
 * the primal simplex's feasibility-first variant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "simplex/dual.h"
#include "../../support/model_fixture.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace {

constexpr double kInf = 1e30;

struct Dense {
  int osense = 1;
  std::vector<double> c;
  std::vector<std::vector<double>> A;  // rows
  std::vector<char> type;
  std::vector<double> b, lb, ub;
};

struct Solved {
  int rc = 0;
  pxi::spx_lp_result res;
};

Solved solve_dual(const Dense &p, int usecutoff = 0, double cutoff = 0.0, int dual_phase = 0) {
  const int m = static_cast<int>(p.A.size()), n = static_cast<int>(p.c.size());
  std::vector<int> beg, ind;
  std::vector<double> val;
  pxtest::dense_columns(p.A, n, beg, ind, val);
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
  d.lb = lb.data();
  d.ub = ub.data();
  pxi::spx_lp_params par;
  par.usecutoff = usecutoff;
  par.cutoffval = cutoff;
  par.dual_phase = dual_phase;
  Solved s;
  s.rc = pxi::spx_solve_lp_dual(&par, &d, nullptr, &s.res);
  return s;
}

// min -x1 - 2 x2, x1 + x2 <= 4, x1 + 3 x2 <= 6, x >= 0: optimum -5 at (3, 1).
Dense lower_bounded() {
  Dense p;
  p.c = {-1, -2};
  p.A = {{1, 1}, {1, 3}};
  p.type = {'L', 'L'};
  p.b = {4, 6};
  return p;
}

struct OptCase {
  const char *name;
  Dense lp;
  double obj;
  std::vector<double> x;
};

std::vector<OptCase> opt_cases() {
  std::vector<OptCase> v;
  v.push_back({"lower_bounded_wrong_sign", lower_bounded(), -5.0, {3, 1}});
  {
    // min -x1 with x1 free: x1 + x2 <= 5, x1 - x2 <= 1 -> x = (3, 2), -3
    Dense p;
    p.c = {-1, 0};
    p.A = {{1, 1}, {1, -1}};
    p.type = {'L', 'L'};
    p.b = {5, 1};
    p.lb = {-kInf, 0};
    p.ub = {kInf, kInf};
    v.push_back({"free_column", p, -3.0, {3, 2}});
  }
  {
    // max x1 + x2, x1 in [0, 2], x2 <= 3 (no lower bound), x1 + x2 <= 4 -> 4
    Dense p;
    p.osense = -1;
    p.c = {1, 1};
    p.A = {{1, 1}, {1, -1}};
    p.type = {'L', 'G'};
    p.b = {4, -10};
    p.lb = {0, -kInf};
    p.ub = {2, 3};
    v.push_back({"upper_bounded_max", p, 4.0, {}});
  }
  {
    // min x1 + x2 + x3, equalities x1 - x2 = 1, x2 - x3 = 1 with free x2:
    // x3 >= 0 gives x = (2, 1, 0) and 3
    Dense p;
    p.c = {1, 1, 1};
    p.A = {{1, -1, 0}, {0, 1, -1}};
    p.type = {'E', 'E'};
    p.b = {1, 1};
    p.lb = {-kInf, -kInf, 0};
    p.ub = {kInf, kInf, kInf};
    v.push_back({"free_chain_of_equalities", p, 3.0, {2, 1, 0}});
  }
  return v;
}

TEST(DualTiny, PhaseOneReachesTheOptimumWithoutThePrimal) {
  for (const OptCase &c : opt_cases()) {
    SCOPED_TRACE(c.name);
    Solved s = solve_dual(c.lp);
    ASSERT_EQ(s.rc, 0);
    EXPECT_EQ(s.res.xstat, pxi::XSTAT_OPT);
    EXPECT_EQ(s.res.dual_xstat, pxi::XSTAT_OPT);
    EXPECT_NEAR(s.res.obj, c.obj, 1e-9);
    EXPECT_LE(s.res.pinf, 1e-9);
    for (size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(s.res.x[j], c.x[j], 1e-9);
  }
}

TEST(DualTiny, ArtificialBoundsPhaseGivesTheSameAnswers) {
  for (const OptCase &c : opt_cases()) {
    SCOPED_TRACE(c.name);
    Solved s = solve_dual(c.lp, 0, 0.0, 3);
    ASSERT_EQ(s.rc, 0);
    EXPECT_EQ(s.res.xstat, pxi::XSTAT_OPT);
    EXPECT_NEAR(s.res.obj, c.obj, 1e-9);
    EXPECT_LE(s.res.pinf, 1e-9);
    for (size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(s.res.x[j], c.x[j], 1e-9);
  }
  Dense inf;  // x1 + x2 >= 5 and x1 + x2 <= 3
  inf.c = {1, 1};
  inf.A = {{1, 1}, {1, 1}};
  inf.type = {'G', 'L'};
  inf.b = {5, 3};
  EXPECT_EQ(solve_dual(inf, 0, 0.0, 3).res.xstat, pxi::XSTAT_INF);
  Dense unb;  // min -x1 - x2, x1 - x2 <= 1 with a free x2: unbounded
  unb.c = {-1, -1};
  unb.A = {{1, -1}};
  unb.type = {'L'};
  unb.b = {1};
  unb.lb = {0, -kInf};
  unb.ub = {kInf, kInf};
  EXPECT_EQ(solve_dual(unb, 0, 0.0, 3).res.xstat, pxi::XSTAT_UNB);
}

TEST(DualTiny, InfeasibleAndUnboundedStatuses) {
  Dense inf;  // x1 + x2 >= 5 and x1 + x2 <= 3
  inf.c = {1, 1};
  inf.A = {{1, 1}, {1, 1}};
  inf.type = {'G', 'L'};
  inf.b = {5, 3};
  Solved s = solve_dual(inf);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.res.xstat, pxi::XSTAT_INF);

  Dense unb;  // min -x1 - x2, x1 - x2 <= 1: the ray x1 = x2 is unbounded
  unb.c = {-1, -1};
  unb.A = {{1, -1}};
  unb.type = {'L'};
  unb.b = {1};
  s = solve_dual(unb);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.res.xstat, pxi::XSTAT_UNB);

  Dense unb_free = unb;  // the same with a free column that has no row entry
  unb_free.c = {0, 0, 1};
  unb_free.A = {{1, -1, 0}};
  unb_free.lb = {0, 0, -kInf};
  unb_free.ub = {kInf, kInf, kInf};
  s = solve_dual(unb_free);
  ASSERT_EQ(s.rc, 0);
  EXPECT_EQ(s.res.xstat, pxi::XSTAT_UNB);
}

TEST(DualTiny, CutoffStopsOnlyBeyondTheOptimum) {
  struct Cut {
    int osense;
    double cutoff;
    int want;
  };
  // the optimum is -5 (minimization) and 5 once the costs are negated for a
  // maximization: a cutoff better than the optimum stops, a worse one does not
  const Cut cases[] = {{1, -6.0, pxi::XSTAT_CUTOFF}, {1, -4.0, pxi::XSTAT_OPT},
                       {-1, 6.0, pxi::XSTAT_CUTOFF}, {-1, 4.0, pxi::XSTAT_OPT}};
  for (const Cut &c : cases) {
    SCOPED_TRACE(testing::Message() << "sense " << c.osense << " cutoff " << c.cutoff);
    Dense p = lower_bounded();
    p.osense = c.osense;
    if (c.osense < 0)
      for (double &v : p.c) v = -v;
    Solved s = solve_dual(p, 1, c.cutoff);
    ASSERT_EQ(s.rc, 0);
    EXPECT_EQ(s.res.xstat, c.want);
    if (c.want == pxi::XSTAT_OPT) {
      EXPECT_NEAR(s.res.obj, 5.0 * -c.osense, 1e-9);
    }
  }
}

}  // namespace

namespace {

// The primal simplex under iusol looks for a feasible point with zero costs
// first and then optimizes: same optimum, and an infeasible LP stays so.
TEST(FeasibilityFirst, SameAnswersAsThePlainPrimal) {
  for (int iusol : {0, 1}) {
    SCOPED_TRACE(iusol);
    Dense p = lower_bounded();
    const int m = 2, n = 2;
    std::vector<int> beg = {0, 2, 4}, ind = {0, 1, 0, 1};
    std::vector<double> val = {1, 1, 1, 3}, lb(n, 0.0), ub(n, kInf);
    pxi::spx_lp_data d;
    d.m = m;
    d.n = n;
    d.cost = p.c.data();
    d.colbeg = beg.data();
    d.rowind = ind.data();
    d.val = val.data();
    d.rhs = p.b.data();
    d.rowtype = p.type.data();
    d.lb = lb.data();
    d.ub = ub.data();
    pxi::spx_lp_params par;
    par.iusol = iusol;
    pxi::spx_lp_result res;
    ASSERT_EQ(pxi::spx_solve_lp(&par, &d, nullptr, &res), 0);
    EXPECT_EQ(res.xstat, pxi::XSTAT_OPT);
    EXPECT_NEAR(res.obj, -5.0, 1e-9);

    const char ge_le[] = {'G', 'L'};
    const double b_inf[] = {7, 6};  // x1 + x2 >= 7 but x1 + 3 x2 <= 6
    d.rowtype = ge_le;
    d.rhs = b_inf;
    ASSERT_EQ(pxi::spx_solve_lp(&par, &d, nullptr, &res), 0);
    EXPECT_EQ(res.xstat, pxi::XSTAT_INF);
  }
}

}  // namespace
