/*
 * clu_engine_test.cpp - the CLU factorization engine on random sparse
 * matrices against a dense reference: factor and solves, product-form
 * updates, singular matrices, out-of-space retries in the pools and in the
 * eta file, statistics and the refactorization test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "simplex/lu/clu.h"

namespace {

using Mat = std::vector<std::vector<double>>;  // dense, by rows

// Columns of a matrix in the engine's column-table form; variable k is the
// k-th column, the basis header is the identity unless given.
struct Cols {
  std::vector<int> beg, len, ind;
  std::vector<double> val;
  pxi::clu_coltab tab() const {
    pxi::clu_coltab t;
    t.beg = beg.data();
    t.len = len.data();
    t.ind = ind.data();
    t.val = val.data();
    return t;
  }
};

Cols columns_of(const Mat &B) {
  const int m = static_cast<int>(B.size());
  Cols c;
  for (int j = 0; j < m; ++j) {
    c.beg.push_back(static_cast<int>(c.ind.size()));
    for (int i = 0; i < m; ++i)
      if (B[i][j] != 0.0) {
        c.ind.push_back(i);
        c.val.push_back(B[i][j]);
      }
    c.len.push_back(static_cast<int>(c.ind.size()) - c.beg.back());
  }
  return c;
}

// A random sparse nonsingular matrix: a random permutation carries entries
// of magnitude at least 1, the other entries are sparse and of either sign.
Mat random_matrix(int m, double density, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> U(-1.0, 1.0);
  std::uniform_real_distribution<double> P(0.0, 1.0);
  Mat B(m, std::vector<double>(m, 0.0));
  std::vector<int> perm(m);
  for (int i = 0; i < m; ++i) perm[i] = i;
  std::shuffle(perm.begin(), perm.end(), rng);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      if (P(rng) < density) B[i][j] = U(rng);
  for (int i = 0; i < m; ++i) B[i][perm[i]] = (U(rng) < 0 ? -1.0 : 1.0) * (2.0 + 4.0 * P(rng));
  return B;
}

// Dense reference: solves A x = b by Gaussian elimination with partial
// pivoting (transposed when trans is set).
std::vector<double> dense_solve(Mat A, std::vector<double> b, bool trans) {
  const int m = static_cast<int>(A.size());
  if (trans)
    for (int i = 0; i < m; ++i)
      for (int j = i + 1; j < m; ++j) std::swap(A[i][j], A[j][i]);
  for (int k = 0; k < m; ++k) {
    int p = k;
    for (int i = k + 1; i < m; ++i)
      if (std::fabs(A[i][k]) > std::fabs(A[p][k])) p = i;
    std::swap(A[k], A[p]);
    std::swap(b[k], b[p]);
    for (int i = k + 1; i < m; ++i) {
      double f = A[i][k] / A[k][k];
      if (f == 0.0) continue;
      for (int j = k; j < m; ++j) A[i][j] -= f * A[k][j];
      b[i] -= f * b[k];
    }
  }
  std::vector<double> x(m);
  for (int k = m - 1; k >= 0; --k) {
    double s = b[k];
    for (int j = k + 1; j < m; ++j) s -= A[k][j] * x[j];
    x[k] = s / A[k][k];
  }
  return x;
}

std::vector<double> random_vector(int m, unsigned seed, double density = 1.0) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> U(-3.0, 3.0);
  std::uniform_real_distribution<double> P(0.0, 1.0);
  std::vector<double> v(m, 0.0);
  for (auto &x : v)
    if (P(rng) < density) x = U(rng);
  return v;
}

double max_diff(const std::vector<double> &a, const std::vector<double> &b) {
  double d = 0.0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]) / (1.0 + std::fabs(b[i])));
  return d;
}

std::vector<double> ftran(pxi::CLU *e, const std::vector<double> &b) {
  pxi::spx_vec v;
  v.val = b;
  EXPECT_EQ(pxi::clu_ftran(e, &v, &v), 0);
  EXPECT_EQ(v.nnz, -1);
  return v.val;
}

std::vector<double> btran(pxi::CLU *e, const std::vector<double> &c) {
  pxi::spx_vec v, out;
  v.val = c;
  EXPECT_EQ(pxi::clu_btran(e, &v, &out), 0);
  return out.val;
}

struct Engine {
  pxi::CLU *e = nullptr;
  Engine(const Cols &c, int m, int palloc = 0) {
    int err = -1;
    pxi::clu_coltab t = c.tab();
    e = pxi::clu_create(&t, m, m, static_cast<int>(c.ind.size()), palloc, 200, &err);
    EXPECT_EQ(err, 0);
  }
  ~Engine() { pxi::clu_free(&e); }
  int factor(const Cols &c, const std::vector<int> &head) {
    pxi::clu_coltab t = c.tab();
    return pxi::clu_factor(e, &t, head.data());
  }
  int stat(int id) {
    int v = -12345;
    EXPECT_EQ(pxi::clu_get_istat(e, id, &v), 0);
    return v;
  }
};

std::vector<int> identity(int m) {
  std::vector<int> h(m);
  for (int i = 0; i < m; ++i) h[i] = i;
  return h;
}

struct FactorCase {
  int m;
  double density;
  int nlev;
  double drop;
  unsigned seed;
};

class FactorSolve : public ::testing::TestWithParam<FactorCase> {};

// Forward and backward solves of a fresh factorization match the dense
// reference, for dense and sparse right-hand sides.
TEST_P(FactorSolve, SolvesMatchDenseReference) {
  const FactorCase fc = GetParam();
  Mat B = random_matrix(fc.m, fc.density, fc.seed);
  Cols c = columns_of(B);
  Engine E(c, fc.m);
  E.e->nlev = fc.nlev;
  E.e->drop = fc.drop;
  ASSERT_EQ(E.factor(c, identity(fc.m)), 0);
  EXPECT_EQ(E.e->status, pxi::CLU_ST_VALID);
  for (unsigned s = 0; s < 3; ++s) {
    std::vector<double> b = random_vector(fc.m, fc.seed + 100 + s, s == 0 ? 1.0 : 0.1);
    EXPECT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-9) << "ftran " << s;
    EXPECT_LE(max_diff(btran(E.e, b), dense_solve(B, b, true)), 1e-9) << "btran " << s;
  }
  // a sparse right-hand side (positions listed) into a separate output
  std::vector<double> b = random_vector(fc.m, fc.seed + 200, 0.05);
  pxi::spx_vec in, out;
  in.val = b;
  in.nnz = 0;
  for (int i = 0; i < fc.m; ++i)
    if (b[i] != 0.0) in.ind.push_back(i), ++in.nnz;
  ASSERT_EQ(pxi::clu_ftran(E.e, &in, &out), 0);
  EXPECT_EQ(out.nnz, -1);
  EXPECT_LE(max_diff(out.val, dense_solve(B, b, false)), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Random, FactorSolve,
    ::testing::Values(FactorCase{1, 1.0, 4, 2.2e-16, 1}, FactorCase{8, 0.3, 4, 2.2e-16, 2},
                      FactorCase{40, 0.08, 4, 2.2e-16, 3}, FactorCase{60, 0.4, 4, 2.2e-16, 4},
                      FactorCase{120, 0.03, 4, 2.2e-16, 5}, FactorCase{80, 0.1, 1, 2.2e-16, 6},
                      FactorCase{80, 0.1, 8, 2.2e-16, 7}, FactorCase{50, 1.0, 2, 2.2e-16, 8},
                      FactorCase{300, 0.01, 4, 1e-14, 9}));

// A permuted triangular basis goes by singletons alone: no fill, L holds
// only its diagonal and U the entries of B.
TEST(CluFactor, TriangularBasisHasNoFill) {
  const int m = 30;
  std::mt19937 rng(11);
  std::vector<int> rp(m), cp(m);
  for (int i = 0; i < m; ++i) rp[i] = cp[i] = i;
  std::shuffle(rp.begin(), rp.end(), rng);
  std::shuffle(cp.begin(), cp.end(), rng);
  Mat B(m, std::vector<double>(m, 0.0));
  int nnz = 0;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j <= i; ++j)
      if (i == j || (i + 3 * j) % 4 == 0) {
        B[rp[i]][cp[j]] = i == j ? 2.0 + i : 0.5 + 0.1 * j;
        ++nnz;
      }
  Cols c = columns_of(B);
  Engine E(c, m);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  EXPECT_EQ(E.e->lnonz, m);
  EXPECT_EQ(E.e->unonz, nnz);
  std::vector<double> b = random_vector(m, 12);
  EXPECT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-12);
}

// The basis header picks the columns of B out of a larger table.
TEST(CluFactor, BasisHeaderSelectsColumns) {
  const int m = 25;
  Mat A = random_matrix(m, 0.15, 21);
  Mat W = random_matrix(m, 0.15, 22);
  // table: columns of W then of A; basis = A's columns in reverse order
  Cols c;
  for (const Mat *M : {&W, &A}) {
    Cols part = columns_of(*M);
    int off = static_cast<int>(c.ind.size());
    for (int j = 0; j < m; ++j) {
      c.beg.push_back(part.beg[j] + off);
      c.len.push_back(part.len[j]);
    }
    c.ind.insert(c.ind.end(), part.ind.begin(), part.ind.end());
    c.val.insert(c.val.end(), part.val.begin(), part.val.end());
  }
  std::vector<int> head(m);
  Mat B(m, std::vector<double>(m));
  for (int k = 0; k < m; ++k) {
    head[k] = m + (m - 1 - k);
    for (int i = 0; i < m; ++i) B[i][k] = A[i][m - 1 - k];
  }
  Engine E(c, m);
  ASSERT_EQ(E.factor(c, head), 0);
  std::vector<double> b = random_vector(m, 23);
  EXPECT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-9);
  EXPECT_LE(max_diff(btran(E.e, b), dense_solve(B, b, true)), 1e-9);
}

// A run of column replacements keeps both solves equal to the dense
// reference of the current matrix; the update count, the growth figure and
// the refactorization test follow.
TEST(CluUpdate, ReplacementsTrackDenseReference) {
  const int m = 50;
  Mat B = random_matrix(m, 0.08, 31);
  Cols c = columns_of(B);
  Engine E(c, m);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  std::mt19937 rng(32);
  long long growth = 0;
  int refactors = 0;
  for (int it = 0; it < 40; ++it) {
    std::vector<double> a = random_vector(m, 1000 + it, 0.15);
    int pos = static_cast<int>(rng() % m);
    a[pos] += 3.0;  // keeps the new matrix comfortably nonsingular
    std::vector<double> alpha = ftran(E.e, a);
    if (std::fabs(alpha[pos]) < 1e-3) continue;
    pxi::spx_vec av;
    av.val = alpha;
    int rc = pxi::clu_update(E.e, 0, &av, pos, alpha[pos], -1);
    if (rc == pxi::CLU_OUT_OF_SPACE) {  // the update file is full: refactor, as the simplex does
      ++refactors;
      Cols cur = columns_of(B);
      ASSERT_EQ(E.factor(cur, identity(m)), 0);
      growth = 0;
      alpha = ftran(E.e, a);
      av.val = alpha;
      rc = pxi::clu_update(E.e, 0, &av, pos, alpha[pos], -1);
    }
    ASSERT_EQ(rc, 0) << it;
    for (double v : alpha) growth += v != 0.0;
    for (int i = 0; i < m; ++i) B[i][pos] = a[i];
    std::vector<double> b = random_vector(m, 2000 + it);
    ASSERT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-8) << it;
    ASSERT_LE(max_diff(btran(E.e, b), dense_solve(B, b, true)), 1e-8) << it;
  }
  const int nupd = E.stat(pxi::CLU_STAT_NUPD);
  EXPECT_GT(nupd, 5);
  EXPECT_LE(refactors, 3);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_GROWTH), growth);
  EXPECT_EQ(pxi::clu_need_refactor(E.e, nupd, 5), 2);
  EXPECT_EQ(pxi::clu_need_refactor(E.e, nupd + 10, nupd), 0);  // under twice the floor

  // a refactorization of the updated matrix starts an empty update file
  Cols c2 = columns_of(B);
  ASSERT_EQ(E.factor(c2, identity(m)), 0);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_NUPD), 0);
  EXPECT_GT(E.stat(pxi::CLU_STAT_PNONZ), 0);
  std::vector<double> b = random_vector(m, 3000);
  EXPECT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-9);
}

// Dense entering columns on a sparse factorization: once past the floor,
// the refactorization test asks for a new factorization (10).
TEST(CluUpdate, DenseEtasAskForRefactorization) {
  const int m = 40;
  Mat B = random_matrix(m, 0.0, 45);  // a scaled permutation: L + U = 2m
  Cols c = columns_of(B);
  Engine E(c, m);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  EXPECT_EQ(pxi::clu_need_refactor(E.e, 100, 1), 0);
  for (int it = 0; it < 8; ++it) {
    std::vector<double> a = random_vector(m, 4500 + it);
    a[it] += 8.0;
    std::vector<double> alpha = ftran(E.e, a);
    pxi::spx_vec av;
    av.val = alpha;
    ASSERT_EQ(pxi::clu_update(E.e, 0, &av, it, alpha[it], -1), 0);
  }
  EXPECT_EQ(pxi::clu_need_refactor(E.e, 100, 1), 10);
  EXPECT_EQ(pxi::clu_need_refactor(E.e, 100, 4), 0);  // 8 updates: not past twice the floor
  EXPECT_EQ(pxi::clu_need_refactor(E.e, 8, 4), 2);    // the update limit comes first
}

// The sign flag negates the pivot; a zero pivot is refused.
TEST(CluUpdate, SignFlagAndZeroPivot) {
  const int m = 6;
  Mat B = random_matrix(m, 0.3, 41);
  Cols c = columns_of(B);
  Engine E(c, m);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  std::vector<double> a = random_vector(m, 42);
  a[2] += 5.0;
  std::vector<double> alpha = ftran(E.e, a);
  pxi::spx_vec av;
  av.val = alpha;
  EXPECT_EQ(pxi::clu_update(E.e, 0, &av, 2, 0.0, -1), pxi::CLU_SINGULAR);
  // a pivot given with the opposite sign: flag 1 turns it back
  ASSERT_EQ(pxi::clu_update(E.e, 1, &av, 2, -alpha[2], -1), 0);
  for (int i = 0; i < m; ++i) B[i][2] = a[i];
  std::vector<double> b = random_vector(m, 43);
  EXPECT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-10);
}

// An eta file that fills within a few updates is enlarged and answers 4; the
// caller refactors and the updates go on, correct.
TEST(CluUpdate, FullEtaFileAsksForRefactorization) {
  const int m = 10;
  Mat B = random_matrix(m, 0.9, 51);
  Cols c = columns_of(B);
  Engine E(c, m);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  int full_at = -1;
  for (int it = 0; it < 200 && full_at < 0; ++it) {
    std::vector<double> a = random_vector(m, 5000 + it);
    int pos = it % m;
    a[pos] += 6.0;
    std::vector<double> alpha = ftran(E.e, a);
    pxi::spx_vec av;
    av.val = alpha;
    int rc = pxi::clu_update(E.e, 0, &av, pos, alpha[pos], -1);
    if (rc == pxi::CLU_OUT_OF_SPACE) {
      full_at = it;
      break;
    }
    ASSERT_EQ(rc, 0);
    for (int i = 0; i < m; ++i) B[i][pos] = a[i];
  }
  ASSERT_GT(full_at, 0);
  Cols c2 = columns_of(B);
  ASSERT_EQ(E.factor(c2, identity(m)), 0);
  for (int it = 0; it < 25; ++it) {
    std::vector<double> a = random_vector(m, 7000 + it);
    int pos = (3 * it) % m;
    a[pos] += 6.0;
    std::vector<double> alpha = ftran(E.e, a);
    pxi::spx_vec av;
    av.val = alpha;
    ASSERT_EQ(pxi::clu_update(E.e, 0, &av, pos, alpha[pos], -1), 0) << it;
    for (int i = 0; i < m; ++i) B[i][pos] = a[i];
  }
  std::vector<double> b = random_vector(m, 9000);
  EXPECT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-8);
}

// Singular matrices: the kernel's answer 1 leaves the engine failed.
TEST(CluFactor, SingularMatricesAreRefused) {
  const int m = 6;
  struct Case {
    const char *what;
    Mat B;
  };
  Mat base = random_matrix(m, 0.3, 61);
  std::vector<Case> cases;
  {
    Mat B = base;  // an empty row
    for (int j = 0; j < m; ++j) B[3][j] = 0.0;
    cases.push_back({"empty row", B});
  }
  {
    Mat B = base;  // an empty column
    for (int i = 0; i < m; ++i) B[i][4] = 0.0;
    cases.push_back({"empty column", B});
  }
  {
    Mat B = base;  // two columns with their only entry in one row
    for (int i = 0; i < m; ++i) B[i][1] = B[i][2] = 0.0;
    B[0][1] = 1.0;
    B[0][2] = 2.0;
    cases.push_back({"structurally singular", B});
  }
  {
    Mat B = random_matrix(m, 1.0, 62);  // two equal columns, no singletons
    for (int i = 0; i < m; ++i) B[i][5] = B[i][0];
    cases.push_back({"dependent columns", B});
  }
  {
    Mat B = random_matrix(m, 1.0, 63);  // a column whose entries are all tiny
    for (int i = 0; i < m; ++i) B[i][2] = 1e-20 * (i + 1);
    cases.push_back({"column below the drop tolerance", B});
  }
  for (const Case &k : cases) {
    Cols c = columns_of(k.B);
    Engine E(c, m);
    E.e->drop = 1e-12;
    EXPECT_EQ(E.factor(c, identity(m)), pxi::CLU_SINGULAR) << k.what;
    EXPECT_EQ(E.e->status, pxi::CLU_ST_FAILED) << k.what;
    EXPECT_EQ(E.stat(pxi::CLU_STAT_OK), 0) << k.what;
    EXPECT_EQ(E.stat(pxi::CLU_STAT_TOT), 1) << k.what;
  }
}

// Pools too small for the fill: the engine doubles them until the kernel
// fits, and the factors are right.
TEST(CluFactor, OutOfSpaceDoublesThePools) {
  const int m = 60;
  Mat B = random_matrix(m, 0.2, 71);
  Cols c = columns_of(B);
  Engine E(c, m, 0);
  const int initial = E.e->workcap;
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  EXPECT_GT(E.stat(pxi::CLU_STAT_CAPACITY), initial);
  std::vector<double> b = random_vector(m, 72);
  EXPECT_LE(max_diff(ftran(E.e, b), dense_solve(B, b, false)), 1e-9);

  // the kernel itself answers 4 when the pools are short
  pxi::clu_work w;
  w.cap = 64;
  w.ip.assign(w.cap, 0);
  w.dp.assign(w.cap, 0.0);
  std::vector<int> lb(m), ll(m), ub(m), ul(m), rs(m), cs(m);
  pxi::clu_arena arena;
  arena.buf.resize(pxi::clu_arena_need(m) / sizeof(std::max_align_t) + 2);
  pxi::clu_coltab t = c.tab();
  std::vector<int> head = identity(m);
  EXPECT_EQ(pxi::clu_lu_markowitz(m, &t, head.data(), lb.data(), ll.data(), ub.data(), ul.data(),
                                  rs.data(), cs.data(), &w, &arena, 2.2e-16, 4),
            pxi::CLU_OUT_OF_SPACE);
}

// Raising the drop tolerance drops more fill.
TEST(CluFactor, DropToleranceDropsFill) {
  const int m = 80;
  Mat B = random_matrix(m, 0.08, 81);
  for (auto &row : B)
    for (double &v : row)
      if (std::fabs(v) < 1.0 && v != 0.0) v *= 1e-3;  // small couplings
  Cols c = columns_of(B);
  Engine E1(c, m), E2(c, m);
  E2.e->drop = 1e-6;
  ASSERT_EQ(E1.factor(c, identity(m)), 0);
  ASSERT_EQ(E2.factor(c, identity(m)), 0);
  EXPECT_LT(E2.e->lnonz + E2.e->unonz, E1.e->lnonz + E1.e->unonz);
  std::vector<double> b = random_vector(m, 82);
  EXPECT_LE(max_diff(ftran(E1.e, b), dense_solve(B, b, false)), 1e-9);
  EXPECT_LE(max_diff(ftran(E2.e, b), dense_solve(B, b, false)), 1e-4);
}

// Statistics and double settings the engine answers; solves before any
// factorization leave the vector as it is.
TEST(CluEngine, StatisticsAndSettings) {
  const int m = 12;
  Mat B = random_matrix(m, 0.2, 91);
  Cols c = columns_of(B);
  Engine E(c, m);
  EXPECT_EQ(E.e->status, pxi::CLU_ST_NONE);
  std::vector<double> b = random_vector(m, 92);
  EXPECT_EQ(ftran(E.e, b), b);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_OK), 2);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_STAB), 2);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_TOT), 2);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_LOOPS), 1);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_LNONZ), E.e->lnonz);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_UNONZ), E.e->unonz);
  EXPECT_EQ(E.stat(pxi::CLU_STAT_INTERVAL), 10);
  int v = 0;
  EXPECT_EQ(pxi::clu_get_istat(E.e, 3015, &v), -1);
  struct {
    int id;
    double want;
  } dp[] = {{2400, 1e-10}, {2401, 2.220446049250313e-16}, {2402, 1e-12}, {2403, 0.01}};
  for (auto &k : dp) {
    double d = 0.0;
    EXPECT_EQ(pxi::clu_get_dparam(E.e, k.id, &d), 0);
    EXPECT_EQ(d, k.want) << k.id;
  }
  double d = 0.0;
  EXPECT_EQ(pxi::clu_get_dparam(E.e, 1103, &d), 2009);
  EXPECT_EQ(pxi::clu_rcond(E.e), 1.0);
}

// The text dump holds B and the factors, one entry per line.
TEST(CluEngine, WriteDumpsMatrixAndFactors) {
  const int m = 4;
  Mat B = {{4, 0, 1, 0}, {0, 3, 0, 0}, {1, 0, 5, 2}, {0, 1, 0, 6}};
  Cols c = columns_of(B);
  Engine E(c, m);
  ASSERT_EQ(E.factor(c, identity(m)), 0);
  pxi::clu_coltab t = c.tab();
  std::vector<int> head = identity(m);
  std::string file = ::testing::TempDir() + "clu_dump.txt";
  ASSERT_EQ(pxi::clu_write(E.e, file.c_str(), &t, head.data()), 0);
  std::ifstream in(file);
  std::string line;
  int counts[128] = {};
  std::string first;
  while (std::getline(in, line)) {
    if (first.empty()) first = line;
    ++counts[static_cast<unsigned char>(line[0])];
  }
  std::remove(file.c_str());
  char want[64];
  std::snprintf(want, sizeof want, "%s, %5d, %5d, %32.16e", "A", 0, 0, 4.0);
  EXPECT_EQ(first, want);
  EXPECT_EQ(counts['A'], 8);
  EXPECT_EQ(counts['P'], m);
  EXPECT_EQ(counts['Q'], m);
  EXPECT_EQ(counts['D'], m);
  EXPECT_EQ(counts['L'] + m, E.e->lnonz);
  EXPECT_EQ(counts['U'] + m, E.e->unonz);
  EXPECT_EQ(pxi::clu_write(E.e, "/nonexistent-dir/x/clu.txt", &t, head.data()), -1);
}

}  // namespace
