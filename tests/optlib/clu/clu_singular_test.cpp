/*
 * clu_singular_test.cpp - singular bases on the CLU engine: the rank and
 * the dependent columns and free rows the layer reports after a singular
 * factorization, the repair that puts logicals in their place, and LPs
 * started from a singular basis that still reach their optimum by both
 * simplex methods.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/psimplex.h"
#include "simplex/simplex.h"

namespace {

// Four rows, six columns chosen for their dependencies:
//   c0 = (1,2,0,0)  c1 = c0  c2 = 0  c3 = (0,1,1,0)  c4 = c0 + c3  c5 = e3
struct DepLp {
  std::vector<int> beg{0, 2, 4, 4, 6, 9, 10};
  std::vector<int> ind{0, 1, 0, 1, 1, 2, 0, 1, 2, 3};
  std::vector<double> val{1, 2, 1, 2, 1, 1, 1, 3, 1, 1};
  std::vector<double> cost{1, 1, 1, 1, 1, 1};
  std::vector<double> rhs{4, 4, 4, 4};
  std::vector<char> type{'L', 'L', 'L', 'L'};
  pxi::GLP *g = nullptr;
  DepLp() {
    pxi::spx_lp_data d;
    d.m = 4;
    d.n = 6;
    d.cost = cost.data();
    d.colbeg = beg.data();
    d.rowind = ind.data();
    d.val = val.data();
    d.rhs = rhs.data();
    d.rowtype = type.data();
    pxi::spx_lp_params par;
    par.lu_core = 3;
    int err = -1;
    g = pxi::spx_glp_create(&par, &d, &err);
  }
  ~DepLp() { pxi::spx_free_glp(&g); }
  // basis of the given variables (n + i is the logical of row i)
  void set_basis(const std::vector<int> &vars) {
    ASSERT_EQ(pxi::spx_slack_basis(g), 0);
    for (int j = 0; j < g->n + g->m; ++j)
      if (g->cbas[j] >= 0) pxi::spx_nonbasic_status(g, j);
    for (int k = 0; k < g->m; ++k) {
      g->rbas[k] = vars[k];
      g->cbas[vars[k]] = k;
    }
  }
};

TEST(CluSingular, RankAndDependentSets) {
  const int n = 6;
  struct Case {
    const char *what;
    std::vector<int> basis;
    int rank;
    // basis positions any of which may be reported dependent (one per
    // deficiency must come from each group)
    std::vector<std::vector<int>> groups;
  } cases[] = {
      {"duplicate columns", {0, 1, n + 2, n + 3}, 3, {{0, 1}}},
      {"zero column", {0, 2, 3, 5}, 3, {{1}}},
      {"dependent combination", {0, 3, 4, 5}, 3, {{0, 1, 2}}},
      {"duplicate and zero", {0, 1, 2, 5}, 2, {{0, 1}, {2}}},
      {"zero column among logicals", {n + 0, n + 1, 2, n + 3}, 3, {{2}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    DepLp lp;
    ASSERT_NE(lp.g, nullptr);
    pxi::GLP *g = lp.g;
    ASSERT_EQ(g->m, 4);
    ASSERT_EQ(g->n, n);
    lp.set_basis(c.basis);
    ASSERT_EQ(pxi::spx_lu_factor(g), 1);
    EXPECT_EQ(pxi::spx_lu_rank(g), c.rank);
    int ndef = -1;
    ASSERT_EQ(pxi::spx_lu_get_deficiency(g, &ndef), 0);
    ASSERT_EQ(ndef, g->m - c.rank);
    std::vector<int> cols, rows;
    for (int k = 0; k < ndef; ++k) {
      int col = -2, row = -2;
      ASSERT_EQ(pxi::spx_lu_get_dependent(g, &col, &row, k), 0);
      ASSERT_GE(col, 0);
      ASSERT_LT(col, g->m);
      ASSERT_GE(row, 0);
      ASSERT_LT(row, g->m);
      cols.push_back(col);
      rows.push_back(row);
    }
    // past the last pair: nothing
    int col = 0, row = 0;
    EXPECT_EQ(pxi::spx_lu_get_dependent(g, &col, &row, ndef), 0);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
    for (const auto &grp : c.groups) {
      int hits = 0;
      for (int p : cols) hits += std::count(grp.begin(), grp.end(), p) > 0;
      EXPECT_EQ(hits, 1);
    }
    // the free rows are distinct, and their logicals in place of the
    // dependent columns make a basis that factors
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<int> repaired = c.basis;
    for (int k = 0; k < ndef; ++k) repaired[cols[k]] = n + rows[k];
    lp.set_basis(repaired);
    ASSERT_EQ(pxi::spx_lu_factor(g), 0);
    EXPECT_EQ(pxi::spx_lu_rank(g), g->m);
    EXPECT_EQ(pxi::spx_lu_get_dependent(g, &col, &row, 0), 2009);
  }
}

// The simplex's refactorization repairs a singular CLU basis by itself.
TEST(CluSingular, RefactorRepairsWithLogicals) {
  DepLp lp;
  ASSERT_NE(lp.g, nullptr);
  pxi::GLP *g = lp.g;
  lp.set_basis({0, 1, 2, 5});
  ASSERT_EQ(pxi::spx_refactor(g), 0);
  EXPECT_EQ(pxi::spx_lu_status(g), 0);
  EXPECT_EQ(pxi::spx_lu_rank(g), g->m);
  // two structurals gave way to logicals; statuses and header agree
  int nlog = 0;
  for (int k = 0; k < g->m; ++k) {
    EXPECT_EQ(g->cbas[g->rbas[k]], k);
    nlog += g->rbas[k] >= g->n;
  }
  EXPECT_EQ(nlog, 2);
}

// 3x + 2y + 4z + 3w over x + y + 2z + w <= 4, 2x + z + 2w <= 5,
// x + 3y + z + w >= 3, all >= 0, maximized: w duplicates x, so the optimum
// is 10.5 (x + w = 2.5, y = 1.5, z = 0). The start basis {x, w, y} is
// singular.
TEST(CluSingular, LpFromSingularStartBasisSolves) {
  std::vector<int> beg{0, 3, 5, 8, 11};
  std::vector<int> ind{0, 1, 2, 0, 2, 0, 1, 2, 0, 1, 2};
  std::vector<double> val{1, 2, 1, 1, 3, 2, 1, 1, 1, 2, 1};
  std::vector<double> cost{3, 2, 4, 3};
  std::vector<double> rhs{4, 5, 3};
  std::vector<char> type{'L', 'L', 'G'};
  std::vector<int> cstat{0, 2, -1, 1};
  std::vector<int> rstat{-1, -1, -1};
  pxi::spx_lp_data d;
  d.m = 3;
  d.n = 4;
  d.osense = -1;
  d.cost = cost.data();
  d.colbeg = beg.data();
  d.rowind = ind.data();
  d.val = val.data();
  d.rhs = rhs.data();
  d.rowtype = type.data();
  d.start_cstat = cstat.data();
  d.start_rstat = rstat.data();
  for (int dual = 0; dual < 2; ++dual) {
    SCOPED_TRACE(dual ? "dual" : "primal");
    pxi::spx_lp_params par;
    par.lu_core = 3;
    par.prtfg = 1;  // the repair announces itself in the log
    std::string log;
    pxi::spx_solve_hooks hooks;
    hooks.log = [](void *data, const char *text) { *static_cast<std::string *>(data) += text; };
    hooks.logdata = &log;
    pxi::spx_lp_result res;
    int rc = dual ? pxi::spx_solve_lp_dual(&par, &d, &hooks, &res)
                  : pxi::spx_solve_lp(&par, &d, &hooks, &res);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(res.warm, 1);
    EXPECT_NE(log.find("singular basis, 1 column(s) replaced by logicals"), std::string::npos);
    EXPECT_EQ(res.xstat, pxi::XSTAT_OPT);
    EXPECT_NEAR(res.obj, 10.5, 1e-9);
    ASSERT_EQ(res.x.size(), 4u);
    const double *x = res.x.data();
    for (int j = 0; j < 4; ++j) EXPECT_GE(x[j], -1e-9);
    EXPECT_LE(x[0] + x[1] + 2 * x[2] + x[3], 4 + 1e-9);
    EXPECT_LE(2 * x[0] + x[2] + 2 * x[3], 5 + 1e-9);
    EXPECT_GE(x[0] + 3 * x[1] + x[2] + x[3], 3 - 1e-9);
    EXPECT_NEAR(x[0] + x[3], 2.5, 1e-9);
    EXPECT_NEAR(x[1], 1.5, 1e-9);
  }
}

}  // namespace
