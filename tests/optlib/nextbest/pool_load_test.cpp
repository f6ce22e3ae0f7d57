/*
 * pool_load_test.cpp - the continuous pool's load callback on a running
 * working LP: the current vertex is pooled for each objective level reached,
 * each with its own objective value and the duals of its own costs; a point
 * already pooled is not added again in next-best-solution mode; the statuses
 * follow the pool's optimal-points flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../support/model_fixture.h"
#include "base/model.h"
#include "base/objpool.h"
#include "pexor.h"
#include "simplex/glp.h"
#include "simplex/nextbest.h"
#include "simplex/psimplex.h"
#include "simplex/simplex_model.h"

namespace {

class PoolLoad : public pxtest::ModelFixture {
 protected:
  // min x + y (+ constant), x + y >= 2, x - y <= 1: optimal on the edge from
  // (1.5, 0.5) to (0, 2) with value 2
  void SetUp() override {
    ModelFixture::SetUp();
    load(1, {1, 1}, {{1, 1}, {1, -1}}, {2, 1}, "GL", {0, 0}, {1e30, 1e30});
  }
  void TearDown() override {
    if (model_) model_->glp = nullptr;
    pxi::spx_free_glp(&glp_);
    ModelFixture::TearDown();
  }
  // Runs the primal simplex on the model's LP and leaves it running for the
  // callback, as the LP driver does.
  void run_simplex() {
    std::vector<char> types;
    pxi::spx_lp_data d = spx_model_lp_data(model_, types);
    pxi::spx_lp_params par = spx_model_lp_params(model_);
    int err = 0;
    glp_ = pxi::spx_glp_create(&par, &d, &err);
    ASSERT_NE(glp_, nullptr) << err;
    ASSERT_EQ(pxi::spx_primal_simplex(glp_), 0);
    ASSERT_EQ(glp_->xstat, pxi::XSTAT_OPT);
    model_->glp = glp_;
  }
  pxi_solpool *pool() { return static_cast<pxi_solpool *>(model_->sol_pool); }
  int load_cb() {
    PXmodel *out = reinterpret_cast<PXmodel *>(this);
    int rc = pool()->load_cb(model_, nullptr, nullptr, &out);
    EXPECT_EQ(out, nullptr);
    return rc;
  }
  // Reduced costs of a pooled record agree with its duals for costs c:
  // d_j = c_j - sum_i a_ij y_i, zero on basic columns.
  static void expect_priced_by(const pxi_pooled_sol *s, const double *c) {
    const double A[2][2] = {{1, 1}, {1, -1}};
    for (int j = 0; j < 2; ++j) {
      const double d = c[j] - A[0][j] * s->dual[0] - A[1][j] * s->dual[1];
      EXPECT_NEAR(s->redcost[j], d, 1e-9) << "column " << j;
      if (s->var_basis[j] >= 0) {
        EXPECT_NEAR(s->redcost[j], 0.0, 1e-9) << "column " << j;
      }
    }
  }
  pxi::GLP *glp_ = nullptr;
};

TEST_F(PoolLoad, EachLevelGetsThePointWithItsOwnObjective) {
  double c1[2] = {1, 0};
  ASSERT_EQ(PXaddObjPool(model_, c1, 1, 1, -1), 0);
  pxi_objrec *r = pool()->objrec;
  ASSERT_EQ(r->n_obj, 2);
  r->n_levels = 2;  // a lexicographic solve has reached the second objective
  run_simplex();

  // one record per level (outside next-best mode points are not merged)
  ASSERT_EQ(load_cb(), 0);
  ASSERT_EQ(pxi_solpool_count(pool()), 2);
  ASSERT_EQ(r->entries[0].n_sol, 1);
  ASSERT_EQ(r->entries[1].n_sol, 1);
  const pxi_pooled_sol *own = r->entries[0].sols[0], *second = r->entries[1].sols[0];
  ASSERT_NE(own, second);
  const double x = own->primal[0], y = own->primal[1];
  // an optimal vertex of the edge, with the slacks b - a x
  EXPECT_TRUE((std::fabs(x - 1.5) < 1e-9 && std::fabs(y - 0.5) < 1e-9) ||
              (std::fabs(x) < 1e-9 && std::fabs(y - 2) < 1e-9));
  EXPECT_NEAR(own->slack[0], 2 - (x + y), 1e-9);
  EXPECT_NEAR(own->slack[1], 1 - (x - y), 1e-9);
  EXPECT_NEAR(second->primal[0], x, 1e-12);
  EXPECT_NEAR(second->primal[1], y, 1e-12);
  EXPECT_NEAR(own->pobj, 2.0, 1e-9);
  EXPECT_NEAR(second->pobj, x, 1e-9);
  EXPECT_NEAR(r->entries[1].obj_value, x, 1e-9);
  // the own objective's duals are the LP's: y = (1, 0)
  EXPECT_NEAR(own->dual[0], 1.0, 1e-9);
  EXPECT_NEAR(own->dual[1], 0.0, 1e-9);
  double c0[2] = {1, 1};
  expect_priced_by(own, c0);
  expect_priced_by(second, c1);
  EXPECT_EQ(own->primal_status, PX_STATUS_FEASIBLE);  // pool not flagged optimal

  // the second level's solution loads with its value and duals
  ASSERT_EQ(PXloadSolutionAt(model_, 1, 0), 0);
  double dual[2];
  ASSERT_EQ(PXgetDualSolution(model_, dual), 0);
  EXPECT_NEAR(dual[0], second->dual[0], 1e-12);
  EXPECT_NEAR(dual[1], second->dual[1], 1e-12);

  // in next-best mode the same point is not stored again
  pool()->flags |= pxi::kPoolNextBestMode;
  ASSERT_EQ(load_cb(), 0);
  EXPECT_EQ(pxi_solpool_count(pool()), 2);
}

TEST_F(PoolLoad, WithoutObjectivesThePointCarriesTheObjectiveConstant) {
  ASSERT_EQ(PXmodifyObjConstant(model_, 3.0), 0);
  int err = 0;
  void *p = pxi_solpool_create(model_, 1, &err);
  ASSERT_NE(p, nullptr) << err;
  static_cast<pxi_solpool *>(p)->load_cb = cbObjPoolLoad;
  static_cast<pxi_solpool *>(p)->flags = pxi::kPoolNextBestMode | pxi::kPoolOptimalPoints;
  model_->sol_pool = p;
  run_simplex();

  ASSERT_EQ(load_cb(), 0);
  ASSERT_EQ(pxi_solpool_count(p), 1);
  const pxi_pooled_sol *s = pool()->sols[0];
  EXPECT_NEAR(s->pobj, 5.0, 1e-9);
  EXPECT_EQ(s->primal_status, PX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(s->model_status, PX_STATUS_BASIC_OPTIMAL);
  double c[2] = {1, 1};
  expect_priced_by(s, c);
  ASSERT_EQ(load_cb(), 0);
  EXPECT_EQ(pxi_solpool_count(p), 1);
}

TEST_F(PoolLoad, WithoutARunningSimplexNothingIsAdded) {
  double c1[2] = {1, 0};
  ASSERT_EQ(PXaddObjPool(model_, c1, 1, 1, -1), 0);
  ASSERT_EQ(load_cb(), 0);
  EXPECT_EQ(pxi_solpool_count(pool()), 0);
}

}  // namespace
