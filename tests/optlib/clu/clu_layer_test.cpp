/*
 * clu_layer_test.cpp - the LU layer with the CLU engine selected: engine
 * choice by code, what the layer answers for CLU (rank, estimates,
 * dependent pairs, information ids, the pivot tolerance), solves and an
 * update through the layer, and a small LP solved by both simplex methods.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"
#include "simplex/glp.h"
#include "simplex/lu/clu.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/simplex.h"

namespace {

// 3x + 2y + 4z over x + y + 2z <= 4, 2x + z <= 5, x + 3y + z >= 3, x, y, z >= 0.
// Maximized: 10.5 at x = 2.5, y = 1.5, z = 0 (row duals 2 and 0.5, the
// reduced cost of z is -0.5).
struct SmallLp {
  std::vector<int> beg{0, 3, 5, 8};
  std::vector<int> ind{0, 1, 2, 0, 2, 0, 1, 2};
  std::vector<double> val{1, 2, 1, 1, 3, 2, 1, 1};
  std::vector<double> cost{3, 2, 4};
  std::vector<double> rhs{4, 5, 3};
  std::vector<char> type{'L', 'L', 'G'};
  pxi::spx_lp_data data(int osense) const {
    pxi::spx_lp_data d;
    d.m = 3;
    d.n = 3;
    d.osense = osense;
    d.cost = cost.data();
    d.colbeg = beg.data();
    d.rowind = ind.data();
    d.val = val.data();
    d.rhs = rhs.data();
    d.rowtype = type.data();
    return d;
  }
};

struct Glp {
  pxi::GLP *g = nullptr;
  int err = -1;
  explicit Glp(int lucore) {
    SmallLp lp;
    pxi::spx_lp_params par;
    par.lu_core = lucore;
    pxi::spx_lp_data d = lp.data(1);
    g = pxi::spx_glp_create(&par, &d, &err);
  }
  ~Glp() { pxi::spx_free_glp(&g); }
};

// The engine code picks the engine; GLU and XLU and unknown codes are
// refused at creation.
TEST(CluLayer, EngineCodeSelectsEngine) {
  struct {
    int code;
    int err;
    bool clu, slu;
  } cases[] = {{3, 0, true, false}, {0, 0, false, true}, {4, 0, false, true},
               {5, 2029, false, false}, {6, 2029, false, false}, {7, 2029, false, false}};
  for (const auto &k : cases) {
    Glp G(k.code);
    EXPECT_EQ(G.err, k.err) << k.code;
    if (k.err) {
      EXPECT_EQ(G.g, nullptr) << k.code;
      continue;
    }
    ASSERT_NE(G.g, nullptr);
    EXPECT_EQ(G.g->clu != nullptr, k.clu) << k.code;
    EXPECT_EQ(G.g->slu != nullptr, k.slu) << k.code;
  }
}

// What the layer answers with CLU on a structural basis: solves through the
// layer agree with the matrix, the estimates are 1, the rank is m, there are
// no dependent pairs, and the information ids map to CLU's counters.
TEST(CluLayer, AnswersForClu) {
  Glp G(3);
  ASSERT_NE(G.g, nullptr);
  pxi::GLP *g = G.g;
  const int m = g->m, n = g->n;
  // basis: the three structurals
  for (int k = 0; k < m; ++k) {
    g->rbas[k] = k;
    g->cbas[k] = k;
  }
  for (int i = 0; i < m; ++i) g->cbas[n + i] = pxi::CBAS_LOWER;
  EXPECT_EQ(pxi::spx_lu_status(g), 5);
  ASSERT_EQ(pxi::spx_lu_factor(g), 0);
  EXPECT_EQ(pxi::spx_lu_status(g), 0);
  EXPECT_EQ(g->nofact, 0);
  EXPECT_EQ(g->cond2est, 1.0);
  EXPECT_EQ(g->cond4est_B, 1.0);
  EXPECT_EQ(g->rcond, 1.0);
  EXPECT_EQ(pxi::spx_lu_rank(g), m);
  int col = 0, row = 0;
  EXPECT_EQ(pxi::spx_lu_get_dependent(g, &col, &row, 0), 2009);
  EXPECT_EQ(col, -1);
  EXPECT_EQ(row, -1);
  int ndef = -1;
  EXPECT_EQ(pxi::spx_lu_get_deficiency(g, &ndef), 0);
  EXPECT_EQ(ndef, 0);
  int v = -1;
  EXPECT_EQ(pxi::spx_lu_get_info(g, 21500, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(pxi::spx_lu_get_info(g, 21502, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(pxi::spx_lu_get_info(g, 21503, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(pxi::spx_lu_get_info(g, 21504, &v), 2009);
  EXPECT_EQ(pxi::spx_lu_set_dou_option(g, 1103, 0.3), 0);
  EXPECT_EQ(g->mkweps, 0.3);

  // B x = b through the layer, checked by multiplying back (the working
  // LP may hold scaled or flipped columns: its own column table is B)
  auto Bmul = [&](const std::vector<double> &x) {
    std::vector<double> r(m, 0.0);
    for (int k = 0; k < m; ++k) {
      int j = g->rbas[k];
      for (int t = g->cbeg[j]; t < g->cbeg[j] + g->clen[j]; ++t) r[g->cind[t]] += g->cval[t] * x[k];
    }
    return r;
  };
  std::vector<double> b{1.0, -2.0, 0.5};
  pxi::spx_vec v1;
  v1.val = b;
  ASSERT_EQ(pxi::spx_lu_ftran(g, &v1, &v1, 1), 0);
  EXPECT_EQ(v1.ndense, 1);
  std::vector<double> back = Bmul(v1.val);
  for (int i = 0; i < m; ++i) EXPECT_NEAR(back[i], b[i], 1e-12);

  // replace position 1 by the first logical and solve again
  const int q = n;
  for (double &x : g->pcol.val) x = 0.0;
  g->pcol.val[g->cind[g->cbeg[q]]] = g->cval[g->cbeg[q]];
  ASSERT_EQ(pxi::spx_lu_ftran(g, &g->pcol, &g->pcol, 1), 0);
  g->pivi = 1;
  g->pivcoe = g->pcol.val[1];
  ASSERT_GT(std::fabs(g->pivcoe), 1e-9);
  ASSERT_EQ(pxi::spx_lu_update(g), 0);
  EXPECT_EQ(pxi::spx_lu_num_updates(g), 1);
  g->cbas[g->rbas[1]] = pxi::CBAS_LOWER;
  g->rbas[1] = q;
  g->cbas[q] = 1;
  pxi::spx_vec v2;
  v2.val = b;
  ASSERT_EQ(pxi::spx_lu_ftran(g, &v2, &v2, 0), 0);
  back = Bmul(v2.val);
  for (int i = 0; i < m; ++i) EXPECT_NEAR(back[i], b[i], 1e-12);
  // B^T y = c
  std::vector<double> c{0.25, 1.0, -1.0};
  pxi::spx_vec v3;
  v3.val = c;
  ASSERT_EQ(pxi::spx_lu_btran(g, &v3, &v3), 0);
  for (int k = 0; k < m; ++k) {
    int j = g->rbas[k];
    double s = 0.0;
    for (int t = g->cbeg[j]; t < g->cbeg[j] + g->clen[j]; ++t) s += g->cval[t] * v3.val[g->cind[t]];
    EXPECT_NEAR(s, c[k], 1e-12) << k;
  }
  EXPECT_EQ(pxi::spx_lu_need_refactor(g), 0);
  pxi::spx_lu_reset_work(g);
  EXPECT_EQ(pxi::spx_lu_rebuild(g), 0);
  EXPECT_EQ(pxi::spx_lu_num_updates(g), 0);
}

// A small LP by primal and dual on CLU reaches its optimum.
TEST(CluLayer, SmallLpSolvesByBothMethods) {
  SmallLp lp;
  pxi::spx_lp_data d = lp.data(-1);
  for (int dual = 0; dual < 2; ++dual) {
    pxi::spx_lp_params par;
    par.lu_core = 3;
    pxi::spx_lp_result res;
    int rc = dual ? pxi::spx_solve_lp_dual(&par, &d, nullptr, &res)
                  : pxi::spx_solve_lp(&par, &d, nullptr, &res);
    ASSERT_EQ(rc, 0) << dual;
    EXPECT_EQ(res.xstat, pxi::XSTAT_OPT) << dual;
    EXPECT_LE(res.pinf, 1e-9) << dual;
    EXPECT_NEAR(res.obj, 10.5, 1e-9) << dual;
    ASSERT_EQ(res.x.size(), 3u);
    EXPECT_NEAR(res.x[0], 2.5, 1e-9) << dual;
    EXPECT_NEAR(res.x[1], 1.5, 1e-9) << dual;
    EXPECT_NEAR(res.x[2], 0.0, 1e-9) << dual;
  }
}

// The model's LU-core parameter set to CLU: the optimize entry solves by
// both simplex methods.
class CluModel : public pxtest::ModelFixture {};

TEST_F(CluModel, LuCoreParameterReachesTheSimplex) {
  load(-1, {3, 2, 4}, {{1, 1, 2}, {2, 0, 1}, {1, 3, 1}}, {4, 5, 3}, "LLG", {0, 0, 0},
       {1e30, 1e30, 1e30});
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LU_CORE, 3), 0);
  for (int method : {PX_METHOD_PSIMPLEX, PX_METHOD_DSIMPLEX}) {
    int st = -1;
    ASSERT_EQ(PXoptimize(model_, method, &st), 0) << method;
    EXPECT_TRUE(st == PX_STATUS_OPTIMAL || st == PX_STATUS_BASIC_OPTIMAL) << method << " " << st;
    double obj = 0.0;
    ASSERT_EQ(PXgetInfo(model_, PX_DINFO_POBJ, &obj), 0);
    EXPECT_NEAR(obj, 10.5, 1e-9) << method;
  }
}

}  // namespace
