/*
 * lu_layer_choice_test.cpp - the LU layer's choice between the sparse-result
 * and the dense-result solves of SLU: the running averages of the entering
 * columns and pivot rows since the last factorization decide, the caller's
 * sparse_req forces the sparse form, and a result is described sparse only
 * when its right-hand side was given sparse. The basis is lower bidiagonal,
 * so that solves with the last unit vector stay sparse and solves with the
 * first one fill every row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/psimplex.h"
#include "simplex/simplex.h"

namespace {

constexpr int kM = 40;

class LayerChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int j = 0; j < kM; ++j) {
      beg_.push_back(static_cast<int>(ind_.size()));
      ind_.push_back(j);
      val_.push_back(1.0);
      if (j + 1 < kM) {
        ind_.push_back(j + 1);
        val_.push_back(-0.5);
      }
    }
    beg_.push_back(static_cast<int>(ind_.size()));
    cost_.assign(kM, 0.0);
    rhs_.assign(kM, 1.0);
    type_.assign(kM, 'E');
    pxi::spx_lp_data d;
    d.m = kM;
    d.n = kM;
    d.cost = cost_.data();
    d.colbeg = beg_.data();
    d.rowind = ind_.data();
    d.val = val_.data();
    d.rhs = rhs_.data();
    d.rowtype = type_.data();
    pxi::spx_lp_params par;
    int err = -1;
    g_ = pxi::spx_glp_create(&par, &d, &err);
    ASSERT_NE(g_, nullptr);
    ASSERT_EQ(pxi::spx_slack_basis(g_), 0);
    for (int i = 0; i < kM; ++i) {  // every structural basic: B is bidiagonal
      pxi::spx_nonbasic_status(g_, g_->rbas[i]);
      g_->rbas[i] = i;
      g_->cbas[i] = i;
    }
    ASSERT_EQ(pxi::spx_lu_factor(g_), 0);
  }
  void TearDown() override { pxi::spx_free_glp(&g_); }

  // B x, with the basis columns of the working LP
  std::vector<double> bmul(const std::vector<double> &x) const {
    std::vector<double> r(kM, 0.0);
    for (int p = 0; p < kM; ++p) {
      const int j = g_->rbas[p];
      for (int k = g_->cbeg[j]; k < g_->cbeg[j] + g_->clen[j]; ++k)
        r[g_->cind[k]] += g_->cval[k] * x[p];
    }
    return r;
  }

  // ftran of unit vector i through v, given sparse or dense
  void ftran_unit(pxi::spx_vec *v, int i, bool sparse, int save) {
    pxi::spx_lu_load_unit(g_, v, i);
    if (!sparse) v->nnz = -1;
    (void)pxi::spx_lu_ftran(g_, v, v, save);
  }

  std::vector<int> beg_, ind_;
  std::vector<double> val_, cost_, rhs_;
  std::vector<char> type_;
  pxi::GLP *g_ = nullptr;
};

TEST_F(LayerChoice, EnteringColumnAverageChoosesTheForm) {
  pxi::spx_vec &v = g_->pcol;
  // a sparse right-hand side with a one-entry solution: sparse form
  ftran_unit(&v, kM - 1, true, 1);
  EXPECT_EQ(v.nsparse, 1);
  ASSERT_EQ(v.nnz, 1);
  EXPECT_EQ(v.ind[0], kM - 1);
  EXPECT_DOUBLE_EQ(g_->pcolal, 1.0);
  // the same given dense: still the sparse form inside, described dense
  ftran_unit(&v, kM - 1, false, 0);
  EXPECT_EQ(v.nsparse, 2);
  EXPECT_EQ(v.nnz, -1);
  std::vector<double> e(kM, 0.0);
  e[kM - 1] = 1.0;
  EXPECT_EQ(bmul(v.val), e);
  // entering columns that fill every row lift the average past 0.2 m ...
  for (int k = 0; k < 3; ++k) ftran_unit(&v, 0, true, 1);
  EXPECT_GT(g_->pcolal, 0.2 * kM);
  const int ndense = v.ndense;
  // ... and the next solve is dense-result, described dense
  ftran_unit(&v, kM - 1, true, 1);
  EXPECT_EQ(v.ndense, ndense + 1);
  EXPECT_EQ(v.nnz, -1);
  EXPECT_EQ(bmul(v.val), e);
  // a new factorization starts the average afresh
  ASSERT_EQ(pxi::spx_lu_factor(g_), 0);
  EXPECT_EQ(g_->pcolal, 0.0);
  ftran_unit(&v, kM - 1, true, 1);
  EXPECT_GE(v.nnz, 0);
}

TEST_F(LayerChoice, PivotRowAverageAndSparseRequest) {
  // B' y = e_0 reaches only row 0; B' y = e_(m-1) reaches every row
  pxi::spx_vec &rho = g_->rho;
  for (int k = 0; k < 3; ++k) {
    pxi::spx_lu_load_unit(g_, &rho, kM - 1);
    (void)pxi::spx_lu_btran(g_, &rho, &rho);
  }
  EXPECT_GT(g_->rho_avg, 0.1 * kM);
  pxi::spx_lu_load_unit(g_, &rho, 0);
  (void)pxi::spx_lu_btran(g_, &rho, &rho);
  EXPECT_EQ(rho.nnz, -1);  // dense-result form chosen
  EXPECT_DOUBLE_EQ(rho.val[0], 1.0);
  // the caller's request overrides the average
  rho.sparse_req = 1;
  pxi::spx_lu_load_unit(g_, &rho, 0);
  (void)pxi::spx_lu_btran(g_, &rho, &rho);
  ASSERT_EQ(rho.nnz, 1);
  EXPECT_EQ(rho.ind[0], 0);
  EXPECT_DOUBLE_EQ(rho.val[0], 1.0);
  for (int i = 1; i < kM; ++i) EXPECT_EQ(rho.val[i], 0.0) << i;
  // a share of 0 never chooses the sparse form without a request
  rho.sparse_req = 0;
  g_->lu_spvtol_btran = 0.0;
  ASSERT_EQ(pxi::spx_lu_factor(g_), 0);
  pxi::spx_lu_load_unit(g_, &rho, 0);
  (void)pxi::spx_lu_btran(g_, &rho, &rho);
  EXPECT_EQ(rho.nnz, -1);
}

}  // namespace
