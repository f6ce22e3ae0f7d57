/*
 * slu_sparse_solve_test.cpp - the sparse-result solves of the SLU engine
 * agree with its dense solves and with the matrix itself on random sparse
 * matrices through a run of column replacements (product form, and the
 * Forrest-Tomlin update in its sweep and its heap mode); the small cases a
 * pattern-following solve can get wrong; and netlib LPs solved to their
 * published optima with every solve forced onto the sparse path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "../../support/netlib.h"
#include "../simplex/mps_loader.h"
#include "simplex/glp.h"
#include "simplex/lu/slu.h"
#include "simplex/simplex.h"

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

// Sparse nonsingular matrix: a permuted diagonal plus random entries, with
// a share of unit columns so that solves of sparse right-hand sides stay
// sparse (as with the logicals of a simplex basis).
Mat random_matrix(int n, double density, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> U(-1.0, 1.0), P(0.0, 1.0);
  std::vector<int> perm(n);
  for (int i = 0; i < n; ++i) perm[i] = i;
  std::shuffle(perm.begin(), perm.end(), rng);
  Mat m;
  m.n = n;
  m.ind.resize(n);
  m.val.resize(n);
  for (int j = 0; j < n; ++j) {
    const bool unit = P(rng) < 0.3;
    for (int i = 0; i < n; ++i) {
      double v = 0.0;
      if (i == perm[j]) v = unit ? 1.0 : 4.0 + U(rng);
      else if (!unit && P(rng) < density) v = U(rng);
      if (v != 0.0) {
        m.ind[j].push_back(i);
        m.val[j].push_back(v);
      }
    }
  }
  return m;
}

// A work vector of n values with the given entries listed (sparse) or not.
pxi::spx_vec make_vec(int n, const std::vector<int> &idx, const std::vector<double> &v,
                      bool sparse) {
  pxi::spx_vec x;
  x.val.assign(n, 0.0);
  x.ind.assign(n, 0);
  for (size_t k = 0; k < idx.size(); ++k) {
    x.val[idx[k]] = v[k];
    x.ind[k] = idx[k];
  }
  x.nnz = sparse ? static_cast<int>(idx.size()) : -1;
  return x;
}

// Checks the pattern contract of a result: the listed indices are distinct
// and every value outside the list is zero.
::testing::AssertionResult pattern_ok(const pxi::spx_vec &x, int n) {
  if (x.nnz < 0) return ::testing::AssertionSuccess();
  std::vector<char> listed(n, 0);
  for (int k = 0; k < x.nnz; ++k) {
    if (listed[x.ind[k]]) return ::testing::AssertionFailure() << "index " << x.ind[k] << " twice";
    listed[x.ind[k]] = 1;
  }
  for (int i = 0; i < n; ++i)
    if (!listed[i] && x.val[i] != 0.0)
      return ::testing::AssertionFailure() << "value at unlisted index " << i;
  return ::testing::AssertionSuccess();
}

double max_diff(const std::vector<double> &a, const std::vector<double> &b, int n) {
  double d = 0.0;
  for (int i = 0; i < n; ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

struct Case {
  int n;
  double density;
  int update_type;       // 0 product form, 1 Forrest-Tomlin
  double spvtol_update;  // Forrest-Tomlin: 0 always sweeps, 1 uses the heap
};

void PrintTo(const Case &c, std::ostream *os) {
  *os << "n=" << c.n << " density=" << c.density << " update type " << c.update_type
      << " spvtol_update " << c.spvtol_update;
}

class SparseSolves : public ::testing::TestWithParam<Case> {};

// Sparse right-hand sides of one to three entries are solved by both forms
// after every column replacement; the results must agree with each other
// and solve the current matrix. Replacements take their entering column
// from a flagged sparse or dense ftran in turn.
TEST_P(SparseSolves, AgreeWithDenseSolvesThroughColumnReplacements) {
  const Case cs = GetParam();
  const int n = cs.n;
  Mat B = random_matrix(n, cs.density, 31u + n);
  int err = -1;
  pxi::SLU *e = pxi::slu_create(n, &B, Mat::getcol, &err);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(pxi::slu_set_iparam(e, pxi::SLU_IPAR_UPDATE_TYPE, cs.update_type), 0);
  ASSERT_EQ(pxi::slu_set_dparam(e, pxi::SLU_DPAR_SPVTOL_UPDATE, cs.spvtol_update), 0);
  ASSERT_EQ(pxi::slu_factor(e), pxi::SLU_OK);
  std::mt19937 rng(7u + n);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  int nupd = 0;
  for (int round = 0; round < 40; ++round) {
    for (int t = 0; t < 3; ++t) {
      std::vector<int> idx;
      std::vector<double> v;
      const int k = 1 + static_cast<int>(rng() % 3);
      while (static_cast<int>(idx.size()) < k && static_cast<int>(idx.size()) < n) {
        const int i = static_cast<int>(rng() % n);
        if (std::find(idx.begin(), idx.end(), i) != idx.end()) continue;
        idx.push_back(i);
        v.push_back(U(rng));
      }
      std::vector<double> b(n, 0.0);
      for (size_t q = 0; q < idx.size(); ++q) b[idx[q]] = v[q];
      // ftran: both forms, against B x = b
      pxi::spx_vec xs = make_vec(n, idx, v, true), xd = make_vec(n, idx, v, true);
      ASSERT_EQ(pxi::slu_ftran_sparse(e, &xs, &xs, 0), 0);
      ASSERT_EQ(pxi::slu_ftran_dense(e, &xd, &xd, 0), 0);
      ASSERT_GE(xs.nnz, 0);
      ASSERT_EQ(xd.nnz, -1);
      ASSERT_TRUE(pattern_ok(xs, n));
      ASSERT_LT(max_diff(xs.val, xd.val, n), 1e-9) << "ftran, round " << round;
      ASSERT_LT(max_diff(B.mul(xs.val), b, n), 1e-9) << "ftran residual, round " << round;
      // btran into a separate output vector, against B' y = b
      pxi::spx_vec ys_in = make_vec(n, idx, v, true), yd_in = make_vec(n, idx, v, true);
      pxi::spx_vec ys = make_vec(n, {}, {}, false), yd = make_vec(n, {}, {}, false);
      ASSERT_EQ(pxi::slu_btran_sparse(e, &ys_in, &ys), 0);
      ASSERT_EQ(pxi::slu_btran_dense(e, &yd_in, &yd), 0);
      ASSERT_TRUE(pattern_ok(ys, n));
      ASSERT_LT(max_diff(ys.val, yd.val, n), 1e-9) << "btran, round " << round;
      ASSERT_LT(max_diff(B.tmul(ys.val), b, n), 1e-9) << "btran residual, round " << round;
      for (int i = 0; i < n; ++i) ASSERT_EQ(ys_in.val[i], 0.0) << "right-hand side not consumed";
    }
    // replace a random column through the update: the old column with its
    // values changed and a few entries added, so that the basis stays
    // regular while the spike reaches new rows
    const int p = static_cast<int>(rng() % n);
    std::vector<int> ni = B.ind[p];
    std::vector<double> nv = B.val[p];
    for (double &v : nv) v *= 1.0 + 0.3 * U(rng);
    for (int t = 0; t < 3; ++t) {
      const int i = static_cast<int>(rng() % n);
      if (std::find(ni.begin(), ni.end(), i) != ni.end()) continue;
      ni.push_back(i);
      nv.push_back(0.5 * U(rng));
    }
    pxi::spx_vec a = make_vec(n, ni, nv, round % 2 == 0);
    ASSERT_EQ(round % 2 == 0 ? pxi::slu_ftran_sparse(e, &a, &a, 1)
                             : pxi::slu_ftran_dense(e, &a, &a, 1),
              0);
    if (std::fabs(a.val[p]) < 1e-2) continue;  // nearly singular: keep B
    ASSERT_EQ(pxi::slu_update(e, p, a.val.data()), 0) << "round " << round;
    B.ind[p] = ni;
    B.val[p] = nv;
    ++nupd;
  }
  EXPECT_GT(nupd, 20);
  pxi::slu_free(&e);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SparseSolves,
                         ::testing::Values(Case{1, 0.0, 1, 0.001}, Case{6, 0.3, 0, 0.001},
                                           Case{6, 0.3, 1, 1.0}, Case{60, 0.05, 0, 0.001},
                                           Case{60, 0.05, 1, 0.0}, Case{60, 0.05, 1, 1.0},
                                           Case{400, 0.005, 0, 0.001},
                                           Case{400, 0.005, 1, 0.0},
                                           Case{400, 0.005, 1, 1.0},
                                           Case{400, 0.05, 1, 1.0}));

// The identity: every form returns its right-hand side. A right-hand side
// whose entries are all at the drop tolerance gives the zero vector (2015
// from the sparse form), and a zero right-hand side gives nnz = 0.
TEST(SparseSolves, IdentityTinyAndZeroRightHandSides) {
  const int n = 5;
  Mat I;
  I.n = n;
  for (int j = 0; j < n; ++j) {
    I.ind.push_back({j});
    I.val.push_back({1.0});
  }
  int err = -1;
  pxi::SLU *e = pxi::slu_create(n, &I, Mat::getcol, &err);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(pxi::slu_factor(e), pxi::SLU_OK);
  pxi::spx_vec x = make_vec(n, {3, 1}, {2.5, -1.0}, true);
  ASSERT_EQ(pxi::slu_ftran_sparse(e, &x, &x, 0), 0);
  EXPECT_EQ(x.nnz, 2);
  EXPECT_EQ(x.val, (std::vector<double>{0.0, -1.0, 0.0, 2.5, 0.0}));
  pxi::spx_vec y = make_vec(n, {4}, {7.0}, true);
  ASSERT_EQ(pxi::slu_btran_sparse(e, &y, &y), 0);
  EXPECT_EQ(y.nnz, 1);
  EXPECT_EQ(y.ind[0], 4);
  EXPECT_EQ(y.val[4], 7.0);

  const double tol = 2.22044604925032e-16;
  pxi::spx_vec t = make_vec(n, {0, 2}, {tol, -tol}, true);
  EXPECT_EQ(pxi::slu_ftran_sparse(e, &t, &t, 0), 2015);
  EXPECT_EQ(t.nnz, 0);
  EXPECT_EQ(t.val, std::vector<double>(n, 0.0));
  pxi::spx_vec tb = make_vec(n, {1}, {tol / 2}, true);
  EXPECT_EQ(pxi::slu_btran_sparse(e, &tb, &tb), 2015);
  EXPECT_EQ(tb.nnz, 0);

  pxi::spx_vec z = make_vec(n, {}, {}, true);
  EXPECT_EQ(pxi::slu_ftran_dense(e, &z, &z, 0), 0);
  EXPECT_EQ(z.nnz, 0);
  pxi::slu_free(&e);
}

// instance, dual (1) or primal (0), basis update (0 product form, 1
// Forrest-Tomlin)
using NetlibCase = std::tuple<const char *, int, int>;

class SparseSolvesNetlib : public ::testing::TestWithParam<NetlibCase> {};

// Thresholds just below 1 put every solve of a sparse right-hand side on the
// sparse path (a dense result on the way does not switch it off).
TEST_P(SparseSolvesNetlib, ReachesPublishedObjective) {
  const auto [name, dual, update_type] = GetParam();
  auto ref = pxtest::netlib_references();
  if (ref.empty() || !ref.count(name)) GTEST_SKIP() << "netlib data absent";
  std::string path = pxtest::netlib_file(name);
  if (path.empty()) GTEST_SKIP() << name << " absent";
  pxtest::MpsLp lp;
  ASSERT_EQ(pxtest::read_mps(path, &lp), "");
  pxi::spx_lp_params par;
  par.lu_update_type = update_type;
  par.lu_spvtol_ftran = 0.999;
  par.lu_spvtol_btran = 0.999;
  par.lu_spvtol_update = 0.999;
  par.timlmt = 120;
  pxi::spx_lp_data d = lp.view();
  pxi::spx_lp_result res;
  const int rc = dual ? pxi::spx_solve_lp_dual(&par, &d, nullptr, &res)
                      : pxi::spx_solve_lp(&par, &d, nullptr, &res);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(res.xstat, pxi::XSTAT_OPT);
  const double want = ref[name];
  EXPECT_LE(std::fabs(res.obj - want), 1e-6 * std::max(1.0, std::fabs(want)))
      << name << ": got " << res.obj << ", want " << want;
  EXPECT_LE(res.pinf, 1e-6);
}

std::string netlib_case_name(const ::testing::TestParamInfo<NetlibCase> &info) {
  std::string s = std::get<0>(info.param);
  for (char &c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s + (std::get<1>(info.param) ? "_dual" : "_primal") +
         (std::get<2>(info.param) ? "_ft" : "_pf");
}

INSTANTIATE_TEST_SUITE_P(Netlib, SparseSolvesNetlib,
                         ::testing::Combine(::testing::Values("afiro", "sc205", "scagr25",
                                                              "israel", "bandm", "stocfor2",
                                                              "degen2", "ship08l"),
                                            ::testing::Values(0, 1), ::testing::Values(0, 1)),
                         netlib_case_name);

}  // namespace
