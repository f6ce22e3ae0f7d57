// Dense matrix functions against hand results: eigenpairs satisfy A v = λ v,
// factors reproduce their matrix, inverses give the identity, regression
// recovers known coefficients; plus the error codes of bad input.
#include <gtest/gtest.h>

#include <pexor.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using Mat = std::vector<double>;
using cd = std::complex<double>;
constexpr int kSingular = 2598;

// Row-major product of an m x k and a k x n matrix.
Mat mul(const Mat &a, const Mat &b, int m, int k, int n) {
  Mat c(static_cast<size_t>(m) * n, 0.0);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
      for (int l = 0; l < k; ++l) c[i * n + j] += a[i * k + l] * b[l * n + j];
  return c;
}

Mat transpose(const Mat &a, int m, int n) {
  Mat t(a.size());
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) t[j * m + i] = a[i * n + j];
  return t;
}

void expect_near_mat(const Mat &a, const Mat &b, double tol = 1e-10) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], tol) << "element " << k;
}

Mat identity(int n) {
  Mat e(static_cast<size_t>(n) * n, 0.0);
  for (int i = 0; i < n; ++i) e[i * n + i] = 1.0;
  return e;
}

// --- symmetric eigenvalues ---------------------------------------------------

TEST(DenseEigs, TridiagonalSpectrumFromEitherTriangle) {
  // Eigenvalues 2 - sqrt 2, 2, 2 + sqrt 2. The triangle not named holds
  // garbage, which must not be read.
  const Mat full = {2, -1, 0, -1, 2, -1, 0, -1, 2};
  const Mat lower = {2, 99, 99, -1, 2, 99, 0, -1, 2};
  const Mat upper = {2, -1, 0, 99, 2, -1, 99, 99, 2};
  const double s = std::sqrt(2.0);
  for (auto [letter, src] : {std::pair{'L', lower}, std::pair{'U', upper}, std::pair{'l', lower}}) {
    Mat a = src, w(3), z(9);
    int info = -9;
    ASSERT_EQ(PXgetEigs(3, letter, a.data(), w.data(), z.data(), &info), 0) << letter;
    EXPECT_EQ(info, 0);
    EXPECT_NEAR(w[0], 2 - s, 1e-12);
    EXPECT_NEAR(w[1], 2, 1e-12);
    EXPECT_NEAR(w[2], 2 + s, 1e-12);
    EXPECT_EQ(a, src);  // input untouched
    for (int k = 0; k < 3; ++k) {
      const Mat v(z.begin() + 3 * k, z.begin() + 3 * k + 3);
      const Mat av = mul(full, v, 3, 3, 1);
      double norm = 0;
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(av[i], w[k] * v[i], 1e-10);
        norm += v[i] * v[i];
      }
      EXPECT_NEAR(norm, 1.0, 1e-12);
    }
  }
  // Eigenvalues only.
  Mat a = full, w(3);
  EXPECT_EQ(PXgetEigs(3, 'U', a.data(), w.data(), nullptr, nullptr), 0);
  EXPECT_NEAR(w[2], 2 + s, 1e-12);
}

TEST(DenseEigs, BadInput) {
  Mat a = {2, 1, 1, 2}, w(2), z(4);
  int info = 0;
  EXPECT_EQ(PXgetEigs(2, 'X', a.data(), w.data(), z.data(), &info), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(info, -1);
  EXPECT_EQ(PXgetEigs(0, 'L', a.data(), w.data(), z.data(), &info), PXERR_ERROR_IN_INPUT);
  EXPECT_LT(info, 0);
  EXPECT_EQ(PXgetEigs(-1, 'L', a.data(), w.data(), z.data(), nullptr), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetEigs(2, 'L', nullptr, w.data(), z.data(), nullptr), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetEigs(2, 'L', a.data(), nullptr, z.data(), nullptr), PXERR_ERROR_IN_INPUT);
}

// --- general eigenvalues -----------------------------------------------------

// Checks A v = λ v (right) or uᴴ A = λ uᴴ (left) for every eigenpair.
void expect_eigenpairs(const Mat &a, int n, const Mat &wr, const Mat &wi, const Mat &re,
                       const Mat &im, bool left) {
  for (int j = 0; j < n; ++j) {
    const cd lambda(wr[j], wi[j]);
    double norm = 0;
    for (int i = 0; i < n; ++i) {
      cd lhs = 0;
      for (int l = 0; l < n; ++l) {
        const cd v(re[j * n + l], im[j * n + l]);
        lhs += left ? a[l * n + i] * std::conj(v) : a[i * n + l] * v;
      }
      const cd vi(re[j * n + i], im[j * n + i]);
      const cd rhs = left ? lambda * std::conj(vi) : lambda * vi;
      EXPECT_NEAR(std::abs(lhs - rhs), 0.0, 1e-10) << "pair " << j << " row " << i;
      norm += std::norm(vi);
    }
    EXPECT_NEAR(norm, 1.0, 1e-10);
  }
}

TEST(DenseEigg, ComplexPairAndRealEigenvalue) {
  // Eigenvalues 1 + 2i, 1 - 2i (adjacent, positive imaginary part first) and 3.
  const Mat a0 = {1, 2, 0, -2, 1, 0, 1, 1, 3};
  Mat a = a0, wr(3), wi(3), vrr(9), vri(9), vlr(9), vli(9);
  ASSERT_EQ(PXgetEigg(3, 'B', a.data(), wr.data(), wi.data(), vrr.data(), vri.data(), vlr.data(),
                      vli.data(), nullptr),
            0);
  EXPECT_EQ(a, a0);
  int real_idx = -1;
  for (int j = 0; j < 3; ++j) {
    if (std::fabs(wi[j]) < 1e-12) {
      real_idx = j;
      EXPECT_NEAR(wr[j], 3.0, 1e-12);
    } else {
      EXPECT_NEAR(wr[j], 1.0, 1e-12);
      EXPECT_NEAR(std::fabs(wi[j]), 2.0, 1e-12);
    }
  }
  ASSERT_GE(real_idx, 0);
  const int pair = real_idx == 0 ? 1 : 0;
  EXPECT_GT(wi[pair], 0.0);
  EXPECT_NEAR(wi[pair + 1], -wi[pair], 1e-12);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(vri[real_idx * 3 + c], 0.0);
  expect_eigenpairs(a0, 3, wr, wi, vrr, vri, false);
  expect_eigenpairs(a0, 3, wr, wi, vlr, vli, true);
}

TEST(DenseEigg, RotationRightVectorsOnly) {
  Mat a = {0, -1, 1, 0}, wr(2), wi(2), vrr(4), vri(4);
  ASSERT_EQ(PXgetEigg(2, 'R', a.data(), wr.data(), wi.data(), vrr.data(), vri.data(), nullptr,
                      nullptr, nullptr),
            0);
  EXPECT_NEAR(wr[0], 0, 1e-12);
  EXPECT_NEAR(wr[1], 0, 1e-12);
  EXPECT_NEAR(wi[0], 1, 1e-12);
  EXPECT_NEAR(wi[1], -1, 1e-12);
  expect_eigenpairs({0, -1, 1, 0}, 2, wr, wi, vrr, vri, false);
}

TEST(DenseEigg, JobLettersAndMissingArrays) {
  Mat a = {2, 0, 0, 5}, wr(2), wi(2), v(4), vi(4);
  // Any other letter (lower case included) asks for eigenvalues only.
  EXPECT_EQ(PXgetEigg(2, 'r', a.data(), wr.data(), wi.data(), nullptr, nullptr, nullptr, nullptr,
                      nullptr),
            0);
  EXPECT_NEAR(wr[0] + wr[1], 7.0, 1e-12);
  EXPECT_EQ(PXgetEigg(2, 'R', a.data(), wr.data(), wi.data(), v.data(), nullptr, nullptr, nullptr,
                      nullptr),
            PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetEigg(2, 'L', a.data(), wr.data(), wi.data(), v.data(), vi.data(), nullptr,
                      nullptr, nullptr),
            PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetEigg(2, 'N', a.data(), nullptr, wi.data(), nullptr, nullptr, nullptr, nullptr,
                      nullptr),
            PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetEigg(0, 'N', a.data(), wr.data(), wi.data(), nullptr, nullptr, nullptr, nullptr,
                      nullptr),
            PXERR_ERROR_IN_INPUT);
}

// --- Cholesky ------------------------------------------------------------------

TEST(DenseChol, FactorReproducesTheMatrix) {
  const Mat a0 = {4, 12, -16, 12, 37, -43, -16, -43, 98};
  const Mat l_known = {2, 0, 0, 6, 1, 0, -8, 5, 3};
  Mat a = a0, l(9);
  int info = -9;
  ASSERT_EQ(PXgetMatrixCholFactor(3, 'L', a.data(), l.data(), &info), 0);
  EXPECT_EQ(info, 0);
  expect_near_mat(l, l_known);  // lower triangular, upper triangle cleared
  expect_near_mat(mul(l, transpose(l, 3, 3), 3, 3, 3), a0);
  EXPECT_EQ(a, a0);

  Mat u(9);
  ASSERT_EQ(PXgetMatrixCholFactor(3, 'u', a.data(), u.data(), &info), 0);
  expect_near_mat(u, transpose(l_known, 3, 3));
  expect_near_mat(mul(transpose(u, 3, 3), u, 3, 3, 3), a0);
}

TEST(DenseChol, Failures) {
  // Leading minor of order 2 is 1*1 - 2*2 < 0.
  Mat a = {1, 2, 0, 2, 1, 0, 0, 0, 1}, l(9);
  int info = 0;
  EXPECT_EQ(PXgetMatrixCholFactor(3, 'L', a.data(), l.data(), &info), PXERR_NOT_CONVEX);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(PXgetMatrixCholFactor(3, 'Q', a.data(), l.data(), &info), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(info, -1);
  EXPECT_EQ(l, a);  // bad letter: the output is a copy of the input
  EXPECT_EQ(PXgetMatrixCholFactor(0, 'L', a.data(), l.data(), &info), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetMatrixCholFactor(3, 'L', nullptr, l.data(), &info), PXERR_ERROR_IN_INPUT);
}

// --- determinant and inverse ---------------------------------------------------

TEST(DenseDeterminant, KnownValues) {
  struct {
    int n;
    Mat a;
    double det;
  } cases[] = {
      {2, {0, 1, 1, 0}, -1.0},
      {2, {1, 2, 1, 2}, 0.0},
      {3, {6, 1, 1, 4, -2, 5, 2, 8, 7}, -306.0},
      {3, {2, 0, 0, 0, 3, 0, 0, 0, 4}, 24.0},
      {1, {-7.5}, -7.5},
  };
  for (auto &c : cases) {
    double det = 123;
    EXPECT_EQ(PXgetMatrixDeterminant(c.n, c.a.data(), &det, nullptr), 0);
    EXPECT_NEAR(det, c.det, 1e-10);
  }
  Mat a = {1};
  double det = 0;
  EXPECT_EQ(PXgetMatrixDeterminant(0, a.data(), &det, nullptr), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetMatrixDeterminant(1, nullptr, &det, nullptr), PXERR_ERROR_IN_INPUT);
}

TEST(DenseInverse, ProductIsIdentity) {
  const Mat a0 = {6, 1, 1, 4, -2, 5, 2, 8, 7};  // not symmetric: a transposed inverse fails
  Mat a = a0, inv(9);
  int info = -9;
  ASSERT_EQ(PXgetMatrixInverse(3, a.data(), inv.data(), &info), 0);
  EXPECT_EQ(info, 0);
  expect_near_mat(mul(a0, inv, 3, 3, 3), identity(3));
  expect_near_mat(mul(inv, a0, 3, 3, 3), identity(3));
  EXPECT_EQ(a, a0);
}

TEST(DenseInverse, SingularAndBadInput) {
  Mat a = {1, 2, 3, 2, 4, 6, 1, 0, 1}, inv(9, 5.0);
  int info = 0;
  EXPECT_EQ(PXgetMatrixInverse(3, a.data(), inv.data(), &info), kSingular);
  EXPECT_GT(info, 0);
  EXPECT_EQ(inv, identity(3));
  EXPECT_EQ(PXgetMatrixInverse(0, a.data(), inv.data(), &info), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetMatrixInverse(3, a.data(), nullptr, &info), PXERR_ERROR_IN_INPUT);
}

// --- QR ------------------------------------------------------------------------

TEST(DenseQR, OrthonormalQAndTrapezoidalR) {
  struct {
    int m, n;
    Mat a;
  } cases[] = {
      {3, 2, {1, 2, 3, 4, 5, 6}},
      {2, 3, {1, 2, 3, 4, 5, 7}},
      {4, 2, {1, 0, 1, 1, 1, 2, 1, 3}},
      {3, 3, {12, -51, 4, 6, 167, -68, -4, 24, -41}},
  };
  for (auto &c : cases) {
    const int m = c.m, n = c.n;
    Mat q(m * m, 7.0), r(m * n + 2, 7.0);  // two guard cells after R
    ASSERT_EQ(PXgetMatrixQRFactor(m, n, c.a.data(), q.data(), r.data(), nullptr), 0);
    EXPECT_EQ(r[m * n], 7.0);
    EXPECT_EQ(r[m * n + 1], 7.0);
    r.resize(m * n);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n && j < i; ++j) EXPECT_EQ(r[i * n + j], 0.0);
    expect_near_mat(mul(transpose(q, m, m), q, m, m, m), identity(m), 1e-12);
    expect_near_mat(mul(q, r, m, m, n), c.a, 1e-10);
  }
  Mat a = {1}, q(1), r(1);
  EXPECT_EQ(PXgetMatrixQRFactor(0, 1, a.data(), q.data(), r.data(), nullptr), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetMatrixQRFactor(1, 0, a.data(), q.data(), r.data(), nullptr), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXgetMatrixQRFactor(1, 1, nullptr, q.data(), r.data(), nullptr), PXERR_ERROR_IN_INPUT);
}

// --- regression ----------------------------------------------------------------

TEST(DenseRegress, ExactDataRecoversCoefficients) {
  // y = 1 + 2 x1 - 3 x2 exactly.
  Mat x = {0, 0, 1, 0, 0, 1, 1, 1, 2, 1, 3, 5};
  Mat y(6);
  for (int i = 0; i < 6; ++i) y[i] = 1 + 2 * x[2 * i] - 3 * x[2 * i + 1];
  Mat b(2), res(6, 9.0), stats(4, 9.0);
  double b0 = 1.0;
  ASSERT_EQ(PXregress(6, 2, y.data(), x.data(), b.data(), &b0, res.data(), stats.data()), 0);
  EXPECT_NEAR(b[0], 2.0, 1e-10);
  EXPECT_NEAR(b[1], -3.0, 1e-10);
  EXPECT_NEAR(b0, 1.0, 1e-10);
  for (double r : res) EXPECT_NEAR(r, 0.0, 1e-10);
  EXPECT_NEAR(stats[0], 1.0, 1e-12);
  EXPECT_NEAR(stats[2], 0.0, 1e-12);  // perfect fit: no chance the slope is zero
  EXPECT_NEAR(stats[3], 0.0, 1e-12);

  // Without an intercept, through the origin: y = 2.5 x.
  Mat x1 = {1, 2, 4}, y1 = {2.5, 5, 10}, b1(1);
  ASSERT_EQ(PXregress(3, 1, y1.data(), x1.data(), b1.data(), nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(b1[0], 2.5, 1e-12);
}

TEST(DenseRegress, NoisyLineStatistics) {
  Mat x = {1, 2, 3, 4, 5}, y = {2.1, 3.9, 6.2, 7.8, 10.1}, b(1), res(5), stats(4);
  double b0 = 1.0;
  ASSERT_EQ(PXregress(5, 1, y.data(), x.data(), b.data(), &b0, res.data(), stats.data()), 0);
  EXPECT_NEAR(b[0], 1.99, 1e-10);
  EXPECT_NEAR(b0, 0.05, 1e-10);
  const double res_known[] = {0.06, -0.13, 0.18, -0.21, 0.10};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(res[i], res_known[i], 1e-10);
  EXPECT_NEAR(stats[0], 1 - 0.107 / 39.708, 1e-10);
  EXPECT_NEAR(stats[1], (39.708 - 0.107) / (0.107 / 3), 1e-6);
  // F(1, 3) = t(3)²: two-sided tail of t = sqrt(F) with 3 degrees of freedom.
  const double t = std::sqrt(stats[1]);
  const double th = std::atan(t / std::sqrt(3.0));
  const double p_t3 = 1 - 2 / M_PI * (th + std::sin(th) * std::cos(th));
  EXPECT_NEAR(stats[2] / p_t3, 1.0, 1e-6);
  EXPECT_NEAR(stats[3], 0.107 / 3, 1e-10);

  // Statistics without a residual array are still formed.
  Mat stats2(4);
  ASSERT_EQ(PXregress(5, 1, y.data(), x.data(), b.data(), &b0, nullptr, stats2.data()), 0);
  expect_near_mat(stats2, stats, 1e-12);
}

TEST(DenseRegress, RefusedInput) {
  Mat x = {1, 2, 3, 4}, y = {1, 2}, b(2, 7.0);
  double b0 = 1.0;
  // Three unknowns (two slopes and the intercept) from two observations.
  EXPECT_EQ(PXregress(2, 2, y.data(), x.data(), b.data(), &b0, nullptr, nullptr),
            PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(b[0], 7.0);
  EXPECT_EQ(PXregress(0, 1, y.data(), x.data(), b.data(), nullptr, nullptr, nullptr),
            PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXregress(2, 1, nullptr, x.data(), b.data(), nullptr, nullptr, nullptr),
            PXERR_ERROR_IN_INPUT);
  // A column of zeros: no unique fit.
  Mat xs = {1, 0, 2, 0, 3, 0}, ys = {1, 2, 3};
  EXPECT_EQ(PXregress(3, 2, ys.data(), xs.data(), b.data(), nullptr, nullptr, nullptr), kSingular);
}

}  // namespace
