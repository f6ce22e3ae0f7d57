/*
 * phase3_test.cpp - the artificial-bounds dual phase: its pricing (bound
 * moves before the first iteration, cost shifts after, the negated storage
 * of reduced costs at upper bounds), the ratio test walking the max-heap of
 * breakpoints with bound flips, the reduced-cost update and the degenerate
 * step, and small LPs with dual infeasible starts that the phase itself
 * solves to their known optima or proves infeasible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../support/model_fixture.h"
#include "simplex/dual.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace {

constexpr double kInf = 1e30;

// A working LP of n structurals and m logicals holding only what the
// phase-3 steps read.
pxi::GLP bare_glp(int n, int m) {
  pxi::GLP g;
  g.n = n;
  g.m = m;
  const size_t N = static_cast<size_t>(n + m);
  g.cbas.assign(N, pxi::CBAS_LOWER);
  g.clb.assign(N, 0.0);
  g.cub.assign(N, 1.0);
  g.dj.assign(N, 0.0);
  g.cost.assign(N, 0.0);
  g.cmask.assign(N, 0);
  g.rbas.assign(static_cast<size_t>(m), -1);
  g.xb.assign(static_cast<size_t>(m), 0.0);
  return g;
}

struct PriceCase {
  const char *name;
  int status;
  double ub, dj;
  bool first;       // before the first iteration of the phase
  int status_after;
  double dj_lo, dj_hi;  // stored reduced cost afterwards
  int ndinf;
  bool shifted;
};

TEST(Phase3Pricing, MovesBeforeTheFirstIterationShiftsAfterAndStoresUpperNegated) {
  const double ceps = 1e-7, d0 = std::min(100 * ceps, 1e-6);
  const PriceCase cases[] = {
      {"lower_wrong_sign_moves_up", pxi::CBAS_LOWER, 10, -1.0, true, pxi::CBAS_UPPER, 1.0, 1.0, 1, false},
      {"lower_wrong_sign_shifted_later", pxi::CBAS_LOWER, 10, -1.0, false, pxi::CBAS_LOWER, d0, 10 * d0, 1, true},
      {"upper_right_sign_negated", pxi::CBAS_UPPER, 10, -0.5, false, pxi::CBAS_UPPER, 0.5, 0.5, 0, false},
      {"upper_wrong_sign_moves_down", pxi::CBAS_UPPER, 10, 2.0, true, pxi::CBAS_LOWER, 2.0, 2.0, 1, false},
      {"upper_wrong_sign_shifted_later", pxi::CBAS_UPPER, 10, 2.0, false, pxi::CBAS_UPPER, d0, 10 * d0, 1, true},
      {"artificial_upper_tiny_dj_to_lower", pxi::CBAS_UPPER, 1e20, 1e-12, false, pxi::CBAS_LOWER, 1e-12, 1e-12, 0, false},
      {"lower_right_sign_kept", pxi::CBAS_LOWER, 10, 3.0, false, pxi::CBAS_LOWER, 3.0, 3.0, 0, false},
  };
  for (const PriceCase &c : cases) {
    SCOPED_TRACE(c.name);
    pxi::GLP g = bare_glp(1, 0);
    g.ceps = ceps;
    g.cbas[0] = c.status;
    g.cub[0] = c.ub;
    g.dj[0] = c.dj;
    g.iter = 5;
    pxi::spx_dual_state ds;
    ds.iter3start = c.first ? 5 : 0;
    (void)pxi::spx_price_phase3(&g, &ds);
    EXPECT_EQ(g.cbas[0], c.status_after);
    EXPECT_GE(g.dj[0], c.dj_lo);
    EXPECT_LE(g.dj[0], c.dj_hi);
    EXPECT_EQ(g.ndinf, c.ndinf);
    EXPECT_EQ(g.perturb != 0, c.shifted);
    if (c.shifted) {
      // the shifted cost makes the plain reduced cost the stored one
      const double plain = c.dj + g.cost[0];
      EXPECT_NEAR(c.status == pxi::CBAS_UPPER ? -plain : plain, g.dj[0], 1e-15);
    }
  }
}

// One row, leaving to its upper bound 0 from x = 10, four candidates at
// their lower bounds with oriented entries and reduced costs as below.
struct WalkFixture {
  pxi::GLP g = bare_glp(4, 1);
  pxi::spx_dual_state ds;
  WalkFixture(std::vector<double> alpha, std::vector<double> dj, std::vector<double> range) {
    g.rbas[0] = 4;
    g.cbas[4] = 0;
    g.clb[4] = -kInf;
    g.cub[4] = 0.0;
    g.xb[0] = 10.0;
    ds.prow3.assign(5, 0.0);
    for (int j = 0; j < 4; ++j) {
      ds.prow3[j] = alpha[j];
      g.dj[j] = dj[j];
      g.cub[j] = range[j];
    }
    ds.prow3[4] = 1.0;
  }
};

TEST(Phase3Ratio, WalkFlipsShortRangesAndEntersWhereTheInfeasibilityIsUsedUp) {
  // breakpoints 0.1, 0.2, 0.5, 5: flipping x0 (range 2) and x1 (range 3)
  // brings x from 10 to 5, x2 (range 100) would pass the bound: x2 enters
  WalkFixture f({-1, -1, -2, -1}, {0.1, 0.2, 1.0, 5.0}, {2, 3, 100, 1});
  const int q = pxi::spx_dual_ratio_bfrt3(&f.g, &f.ds, 0, 1);
  ASSERT_EQ(q, 2);
  EXPECT_EQ(f.ds.flips, (std::vector<int>{0, 1}));
  EXPECT_EQ(f.ds.nbrk, 4);
  EXPECT_EQ(f.ds.nflip, 3);
  EXPECT_NEAR(f.g.mrat, -0.5, 1e-6);
  EXPECT_DOUBLE_EQ(f.ds.pivcoe3, -2.0);

  // the dual step 0.5 along the oriented row; passed breakpoints hold |dj|
  pxi::spx_dual_update_dj3(&f.g, &f.ds, q, 4);
  EXPECT_NEAR(f.g.dj[0], 0.4, 1e-12);
  EXPECT_NEAR(f.g.dj[1], 0.3, 1e-12);
  EXPECT_NEAR(f.g.dj[2], 0.0, 1e-12);
  EXPECT_NEAR(f.g.dj[3], 4.5, 1e-12);
  EXPECT_NEAR(f.g.dj[4], 0.5, 1e-12);
}

TEST(Phase3Ratio, LastBreakpointEntersAndNoCandidateMeansNoPivot) {
  // one candidate: it enters however short its range
  WalkFixture one({-1, 0, 0.5, 0}, {0.3, 1, 1, 1}, {1, 1, 1, 1});
  EXPECT_EQ(pxi::spx_dual_ratio_bfrt3(&one.g, &one.ds, 0, 1), 0);
  EXPECT_TRUE(one.ds.flips.empty());
  // entries that are not negative (or too small) offer no breakpoint
  WalkFixture none({1e-12, 0, 0.5, 2}, {0.3, 1, 1, 1}, {1, 1, 1, 1});
  EXPECT_EQ(pxi::spx_dual_ratio_bfrt3(&none.g, &none.ds, 0, 1), -1);
}

TEST(Phase3Ratio, DegenerateStepUnderPerturbationZeroesTheReducedCostAndSkipsTheUpdate) {
  WalkFixture f({-1, -1, -2, -1}, {1e-9, 0.2, 1.0, 5.0}, {0.5, 10, 100, 1});
  f.g.perturb = 1;
  const int q = pxi::spx_dual_ratio_bfrt3(&f.g, &f.ds, 0, 1);
  ASSERT_EQ(q, 1);  // x0 passed (range 0.5), x1 enters
  f.g.dj[1] = 1e-9;  // as if its reduced cost were within the tolerance
  pxi::spx_dual_degenerate3(&f.g, &f.ds, q);
  EXPECT_EQ(f.g.dj[1], 0.0);
  EXPECT_NEAR(f.g.cost[1], -1e-9, 1e-18);
  EXPECT_EQ(f.ds.degrun, 1);
  const std::vector<double> before = f.g.dj;
  pxi::spx_dual_update_dj3(&f.g, &f.ds, q, 4);
  EXPECT_EQ(f.g.dj, before);  // not even the passed breakpoint changes
}

// Small LPs solved by the dual with the artificial-bounds phase.
struct Lp {
  const char *name;
  int osense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<char> type;
  std::vector<double> b, lb, ub;
  int xstat;
  double obj;
};

pxi::spx_lp_result solve_phase3(const Lp &p) {
  const int m = static_cast<int>(p.A.size()), n = static_cast<int>(p.c.size());
  std::vector<int> beg, ind;
  std::vector<double> val;
  pxtest::dense_columns(p.A, n, beg, ind, val);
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
  d.lb = p.lb.data();
  d.ub = p.ub.data();
  pxi::spx_lp_params par;
  par.dual_phase = 3;
  pxi::spx_lp_result res;
  EXPECT_EQ(pxi::spx_solve_lp_dual(&par, &d, nullptr, &res), 0);
  return res;
}

TEST(Phase3Lp, DualInfeasibleStartsSolvedByThePhaseItself) {
  const Lp cases[] = {
      // max x1 + 2 x2 + 3 x3, x1 + x2 + x3 <= 2, x in [0, 1]: 5 at (0, 1, 1)
      {"boxed_costs_of_the_wrong_sign", -1, {1, 2, 3}, {{1, 1, 1}}, {'L'}, {2}, {0, 0, 0}, {1, 1, 1},
       pxi::XSTAT_OPT, 5.0},
      // min -x1 with x1 free: x1 + x2 <= 5, x1 - x2 <= 1: -3 at (3, 2)
      {"free_column", 1, {-1, 0}, {{1, 1}, {1, -1}}, {'L', 'L'}, {5, 1}, {-kInf, 0}, {kInf, kInf},
       pxi::XSTAT_OPT, -3.0},
      // min x1 + x2 + x3, x1 - x2 = 1, x2 - x3 = 1, x1 and x2 free: 3
      {"free_chain", 1, {1, 1, 1}, {{1, -1, 0}, {0, 1, -1}}, {'E', 'E'}, {1, 1}, {-kInf, -kInf, 0},
       {kInf, kInf, kInf}, pxi::XSTAT_OPT, 3.0},
      // min -2 x1 - x2 + x3, x1 + x2 + x3 >= 2, x1 + 2 x2 <= 3, x1 in [0, 1],
      // x2 in [-1, 4], x3 in [0, 5]: x = (1, 1, 0), -3
      {"boxed_and_ranged_mix", 1, {-2, -1, 1}, {{1, 1, 1}, {1, 2, 0}}, {'G', 'L'}, {2, 3}, {0, -1, 0},
       {1, 4, 5}, pxi::XSTAT_OPT, -3.0},
      // x1 + x2 >= 5 with x in [0, 2]: infeasible, proved on true bounds
      {"infeasible_boxed", 1, {1, -1}, {{1, 1}}, {'G'}, {5}, {0, 0}, {2, 2}, pxi::XSTAT_INF, 0.0},
  };
  for (const Lp &c : cases) {
    SCOPED_TRACE(c.name);
    const pxi::spx_lp_result r = solve_phase3(c);
    EXPECT_EQ(r.xstat, c.xstat);
    EXPECT_EQ(r.dual_xstat, c.xstat);  // no primal clean-up was needed
    if (c.xstat == pxi::XSTAT_OPT) {
      EXPECT_NEAR(r.obj, c.obj, 1e-9);
      EXPECT_LE(r.pinf, 1e-9);
    }
  }
}

TEST(Phase3Lp, VerdictsThatLeanOnArtificialBoundsGoToThePrimal) {
  // min -x1 - x2, x1 - x2 <= 1, x2 free: the bounded problem stops at the
  // artificial bound of x2, the true LP is unbounded
  const Lp unb{"unbounded", 1, {-1, -1}, {{1, -1}}, {'L'}, {1}, {0, -kInf}, {kInf, kInf}, pxi::XSTAT_UNB, 0};
  const pxi::spx_lp_result r = solve_phase3(unb);
  EXPECT_EQ(r.xstat, pxi::XSTAT_UNB);
  EXPECT_EQ(r.dual_xstat, pxi::XSTAT_SWITCH);
}

}  // namespace
