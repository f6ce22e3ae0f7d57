/*
 * slu_test.cpp - the SLU engine: factor, solve and update random sparse
 * matrices and check B x = b and B'y = c by multiplying back; rank
 * deficiency is reported with the dependent columns; settings keep their
 * documented defaults and ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "simplex/lu/slu.h"

namespace {

// A column-stored square matrix handed to the engine through its accessor.
struct Mat {
  int n = 0;
  std::vector<std::vector<int>> ind;
  std::vector<std::vector<double>> val;

  static int getcol(void *u, int j, const int **i, const double **v) {
    Mat *m = static_cast<Mat *>(u);
    *i = m->ind[j].data();
    *v = m->val[j].data();
    return static_cast<int>(m->ind[j].size());
  }
  std::vector<double> mul(const std::vector<double> &x) const {  // B x
    std::vector<double> r(n, 0.0);
    for (int j = 0; j < n; ++j)
      for (size_t k = 0; k < ind[j].size(); ++k) r[ind[j][k]] += val[j][k] * x[j];
    return r;
  }
  std::vector<double> tmul(const std::vector<double> &y) const {  // B' y
    std::vector<double> r(n, 0.0);
    for (int j = 0; j < n; ++j)
      for (size_t k = 0; k < ind[j].size(); ++k) r[j] += val[j][k] * y[ind[j][k]];
    return r;
  }
};

// Random sparse nonsingular matrix: a permuted diagonal plus random entries.
Mat random_matrix(int n, double density, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  std::uniform_real_distribution<double> P(0.0, 1.0);
  std::vector<int> perm(n);
  for (int i = 0; i < n; ++i) perm[i] = i;
  std::shuffle(perm.begin(), perm.end(), rng);
  Mat m;
  m.n = n;
  m.ind.resize(n);
  m.val.resize(n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      double v = 0.0;
      if (i == perm[j]) v = 4.0 + U(rng);
      else if (P(rng) < density) v = U(rng);
      if (v != 0.0) {
        m.ind[j].push_back(i);
        m.val[j].push_back(v);
      }
    }
  return m;
}

double max_diff(const std::vector<double> &a, const std::vector<double> &b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

struct Size {
  int n;
  double density;
  int update_type;  // 0 product form, 1 Forrest-Tomlin
};

void PrintTo(const Size &s, std::ostream *os) {
  *os << "n=" << s.n << " density=" << s.density << " update type " << s.update_type;
}

class SluSolve : public ::testing::TestWithParam<Size> {};

TEST_P(SluSolve, FactorsSolvesAndFollowsColumnReplacements) {
  const Size sz = GetParam();
  Mat B = random_matrix(sz.n, sz.density, 17u + sz.n);
  int err = -1;
  pxi::SLU *e = pxi::slu_create(sz.n, &B, Mat::getcol, &err);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(pxi::slu_set_iparam(e, pxi::SLU_IPAR_UPDATE_TYPE, sz.update_type), 0);
  ASSERT_EQ(pxi::slu_factor(e), pxi::SLU_OK);
  EXPECT_EQ(pxi::slu_rank(e), sz.n);
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  for (int round = 0; round < 30; ++round) {
    std::vector<double> x(sz.n), y(sz.n);
    for (auto &v : x) v = U(rng);
    for (auto &v : y) v = U(rng);
    std::vector<double> b = B.mul(x), c = B.tmul(y);
    pxi::slu_ftran_dense(e, b.data());
    pxi::slu_btran_dense(e, c.data());
    ASSERT_LT(max_diff(b, x), 1e-9) << "ftran, round " << round;
    ASSERT_LT(max_diff(c, y), 1e-9) << "btran, round " << round;
    // replace a column by a random one through the update
    int p = static_cast<int>(rng() % sz.n);
    std::vector<double> a(sz.n, 0.0);
    std::vector<int> ni;
    std::vector<double> nv;
    for (int i = 0; i < sz.n; ++i)
      if (i == p || U(rng) > 0.8) {
        double v = i == p ? 3.0 + U(rng) : U(rng);
        ni.push_back(i);
        nv.push_back(v);
        a[i] = v;
      }
    std::vector<double> alpha = a;
    pxi::slu_ftran_dense(e, alpha.data(), 1);
    if (std::fabs(alpha[p]) < 1e-3) continue;  // would make the matrix nearly singular
    ASSERT_EQ(pxi::slu_update(e, p, alpha.data()), 0);
    B.ind[p] = ni;
    B.val[p] = nv;
  }
  EXPECT_GT(pxi::slu_num_updates(e), 0);
  // a fresh factorization of the changed matrix solves it too
  ASSERT_EQ(pxi::slu_factor(e), pxi::SLU_OK);
  EXPECT_EQ(pxi::slu_num_updates(e), 0);
  std::vector<double> x(sz.n, 1.0), b = B.mul(x);
  pxi::slu_ftran_dense(e, b.data());
  EXPECT_LT(max_diff(b, x), 1e-9);
  pxi::slu_free(&e);
  EXPECT_EQ(e, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SluSolve,
                         ::testing::Values(Size{1, 0.0, 0}, Size{5, 0.3, 0}, Size{40, 0.1, 0},
                                           Size{200, 0.02, 0}, Size{300, 0.3, 0},
                                           Size{1, 0.0, 1}, Size{5, 0.3, 1}, Size{40, 0.1, 1},
                                           Size{200, 0.02, 1}, Size{300, 0.3, 1}));

// Forrest-Tomlin edge cases: a column replaced by itself keeps the solves;
// the last position takes the triangular path; an update with no flagged
// ftran before it, or a spike without entry on or below the diagonal,
// asks for a refactorization instead of corrupting the factor.
TEST(SluForrestTomlin, EdgeCasesOfTheColumnReplacement) {
  Mat B = random_matrix(30, 0.15, 99u);
  int err = -1;
  pxi::SLU *e = pxi::slu_create(B.n, &B, Mat::getcol, &err);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(pxi::slu_set_iparam(e, pxi::SLU_IPAR_UPDATE_TYPE, 1), 0);
  ASSERT_EQ(pxi::slu_factor(e), pxi::SLU_OK);
  auto column = [&](int p) {
    std::vector<double> a(B.n, 0.0);
    for (size_t k = 0; k < B.ind[p].size(); ++k) a[B.ind[p][k]] = B.val[p][k];
    return a;
  };
  auto check = [&](const char *what) {
    std::vector<double> x(B.n);
    for (int i = 0; i < B.n; ++i) x[i] = 1.0 + 0.1 * i;
    std::vector<double> b = B.mul(x), c = B.tmul(x);
    pxi::slu_ftran_dense(e, b.data());
    pxi::slu_btran_dense(e, c.data());
    EXPECT_LT(max_diff(b, x), 1e-9) << what;
    EXPECT_LT(max_diff(c, x), 1e-9) << what;
  };
  for (int p : {0, 7, B.n - 1}) {  // every column by itself, the last one too
    std::vector<double> a = column(p);
    pxi::slu_ftran_dense(e, a.data(), 1);
    ASSERT_EQ(pxi::slu_update(e, p, a.data()), 0) << "position " << p;
    check("column replaced by itself");
  }
  EXPECT_EQ(pxi::slu_num_updates(e), 3);
  // no flagged ftran since the last update: refused, the factor is rebuilt
  std::vector<double> a = column(3);
  pxi::slu_ftran_dense(e, a.data());
  EXPECT_EQ(pxi::slu_update(e, 3, a.data()), 3);
  EXPECT_NE(pxi::slu_status(e), pxi::SLU_OK);
  ASSERT_EQ(pxi::slu_factor(e), pxi::SLU_OK);
  check("after the refactorization");
  // an empty spike cannot replace a column
  std::vector<double> z(B.n, 0.0);
  pxi::slu_ftran_dense(e, z.data(), 1);
  EXPECT_EQ(pxi::slu_update(e, 5, z.data()), 3);
  pxi::slu_free(&e);
}

TEST(SluRank, DependentColumnsAreReportedWithFreeRows) {
  // columns 0 and 2 are equal; row 1 is only reached by the dependent pair
  Mat B;
  B.n = 3;
  B.ind = {{0, 1}, {2}, {0, 1}};
  B.val = {{1.0, 2.0}, {5.0}, {1.0, 2.0}};
  int err;
  pxi::SLU *e = pxi::slu_create(3, &B, Mat::getcol, &err);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(pxi::slu_factor(e), pxi::SLU_RANKDEF);
  int ndef = 0;
  ASSERT_EQ(pxi::slu_get_deficiency(e, &ndef), 0);
  EXPECT_EQ(ndef, 1);
  int col = -1, row = -1;
  ASSERT_EQ(pxi::slu_get_dependent(e, &col, &row, 0), 0);
  EXPECT_TRUE(col == 0 || col == 2);
  EXPECT_TRUE(row == 0 || row == 1);
  // replacing the dependent column by the unit column of the free row repairs it
  B.ind[col] = {row};
  B.val[col] = {1.0};
  EXPECT_EQ(pxi::slu_factor(e), pxi::SLU_OK);
  pxi::slu_free(&e);
}

TEST(SluRank, EmptyColumnIsRankDeficient) {
  Mat B;
  B.n = 2;
  B.ind = {{0}, {}};
  B.val = {{1.0}, {}};
  int err;
  pxi::SLU *e = pxi::slu_create(2, &B, Mat::getcol, &err);
  EXPECT_EQ(pxi::slu_factor(e), pxi::SLU_RANKDEF);
  int col = -1, row = -1;
  ASSERT_EQ(pxi::slu_get_dependent(e, &col, &row, 0), 0);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 1);
  pxi::slu_free(&e);
}

TEST(SluSettings, DefaultsRangesAndUnknownIds) {
  int err;
  pxi::SLU *e = pxi::slu_create(4, nullptr, nullptr, &err);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(pxi::slu_status(e), pxi::SLU_NONE);
  EXPECT_EQ(pxi::slu_num_updates(e), 0);
  int iv = 0;
  double dv = 0.0;
  // NUM_CANDITS 0 is refused and keeps the old value
  EXPECT_EQ(pxi::slu_set_iparam(e, pxi::SLU_IPAR_NUM_CANDITS, 0), 2024);
  ASSERT_EQ(pxi::slu_get_iparam(e, pxi::SLU_IPAR_NUM_CANDITS, &iv), 0);
  EXPECT_EQ(iv, 4);
  // negative values select defaults; MEM_EXP below 2 reads back 5
  const struct { int id, set, want; } ints[] = {
      {pxi::SLU_IPAR_MAX_UPDATES, -7, 500}, {pxi::SLU_IPAR_PRINT_LEVEL, -3, 0},
      {pxi::SLU_IPAR_MEM_EXP, 1, 5},        {pxi::SLU_IPAR_UPDATE_TYPE, 0, 0}};
  for (auto c : ints) {
    ASSERT_EQ(pxi::slu_set_iparam(e, c.id, c.set), 0) << c.id;
    ASSERT_EQ(pxi::slu_get_iparam(e, c.id, &iv), 0);
    EXPECT_EQ(iv, c.want) << c.id;
  }
  // raising the relative pivot tolerance raises the working one; lowering does not
  ASSERT_EQ(pxi::slu_set_dparam(e, pxi::SLU_DPAR_EPS_PIVREL, 0.3), 0);
  EXPECT_DOUBLE_EQ(e->eps_pivcur, 0.5);
  ASSERT_EQ(pxi::slu_set_dparam(e, pxi::SLU_DPAR_EPS_PIVREL, 0.8), 0);
  EXPECT_DOUBLE_EQ(e->eps_pivcur, 0.8);
  ASSERT_EQ(pxi::slu_set_dparam(e, pxi::SLU_DPAR_EPS_PIVREL, -1.0), 0);
  ASSERT_EQ(pxi::slu_get_dparam(e, pxi::SLU_DPAR_EPS_PIVREL, &dv), 0);
  EXPECT_DOUBLE_EQ(dv, 0.5);
  EXPECT_DOUBLE_EQ(e->eps_pivcur, 0.8);
  EXPECT_EQ(pxi::slu_set_iparam(e, 1006, 1), 2011);
  EXPECT_EQ(pxi::slu_get_dparam(e, 1199, &dv), 2011);
  EXPECT_EQ(pxi::slu_set_iparam(nullptr, pxi::SLU_IPAR_MODE, 1), 2010);
  pxi::slu_free(&e);
}

}  // namespace
