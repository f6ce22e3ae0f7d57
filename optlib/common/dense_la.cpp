// dense_la.cpp - small dense matrix functions of the library over LAPACK:
// symmetric and general eigenvalues, Cholesky, determinant, inverse, QR and
// least-squares regression.
//
// Callers hand row-major arrays; LAPACK reads column by column. Each function
// works on a column-major copy (so the caller's matrix is never changed),
// calls one LAPACK routine and maps its `info` to the library's error codes:
// info < 0 (an argument LAPACK refuses, such as n = 0) is 2025, a failed
// computation is 2015, a singular matrix is 2598. Orders LAPACK would refuse
// are refused here first: its error handler prints and stops the process.
#include <pexor.h>

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

extern "C" {
void dsyev_(const char *jobz, const char *uplo, const int *n, double *a, const int *lda,
            double *w, double *work, const int *lwork, int *info);
void dgeev_(const char *jobvl, const char *jobvr, const int *n, double *a, const int *lda,
            double *wr, double *wi, double *vl, const int *ldvl, double *vr, const int *ldvr,
            double *work, const int *lwork, int *info);
void dpotrf_(const char *uplo, const int *n, double *a, const int *lda, int *info);
void dgetrf_(const int *m, const int *n, double *a, const int *lda, int *ipiv, int *info);
void dgetri_(const int *n, double *a, const int *lda, const int *ipiv, double *work,
             const int *lwork, int *info);
void dgeqrf_(const int *m, const int *n, double *a, const int *lda, double *tau, double *work,
             const int *lwork, int *info);
void dorgqr_(const int *m, const int *n, const int *k, double *a, const int *lda,
             const double *tau, double *work, const int *lwork, int *info);
void dgels_(const char *trans, const int *m, const int *n, const int *nrhs, double *a,
            const int *lda, double *b, const int *ldb, double *work, const int *lwork,
            int *info);
}

namespace {

constexpr int kSingularMatrix = 2598;

// The info LAPACK gives an order n <= 0 of a square matrix: the order itself
// when negative, else the leading dimension that follows it.
int bad_order_info(int n, int order_arg, int lda_arg) { return n < 0 ? -order_arg : -lda_arg; }

using Vec = std::vector<double>;

// Allocation failures become 2001 instead of an exception leaving the C API.
template <typename T>
[[nodiscard]] bool alloc(std::vector<T> &v, long long count) {
  try {
    v.assign(static_cast<size_t>(count > 0 ? count : 1), T{});
  } catch (const std::bad_alloc &) {
    return false;
  } catch (const std::length_error &) {
    return false;
  }
  return true;
}

// Column-major copy of a row-major m x n matrix.
void to_col_major(int m, int n, const double *a, double *w) {
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) w[static_cast<size_t>(j) * m + i] = a[static_cast<size_t>(i) * n + j];
}

[[nodiscard]] int map_info(int info, int positive_code) {
  if (info < 0) return PXERR_ERROR_IN_INPUT;
  if (info > 0) return positive_code;
  return 0;
}

void set_info(int *p, int info) {
  if (p != nullptr) *p = info;
}

int upper_letter(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// Workspace size that LAPACK reports for a query (lwork = -1).
int query_size(double w) { return w < 1.0 ? 1 : static_cast<int>(w); }

// Upper tail of the F distribution with d1 and d2 degrees of freedom,
// P(F > f) = I_x(d2/2, d1/2) with x = d2 / (d2 + d1 f), by the continued
// fraction of the regularized incomplete beta function.
double beta_cf(double a, double b, double x) {
  const double tiny = 1e-300;
  double qab = a + b, qap = a + 1.0, qam = a - 1.0;
  double c = 1.0, d = 1.0 - qab * x / qap;
  if (std::fabs(d) < tiny) d = tiny;
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m <= 500; ++m) {
    const int m2 = 2 * m;
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    h *= d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1.0) < 1e-15) break;
  }
  return h;
}

double reg_inc_beta(double a, double b, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  const double lbt = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                     b * std::log(1.0 - x);
  const double bt = std::exp(lbt);
  if (x < (a + 1.0) / (a + b + 2.0)) return bt * beta_cf(a, b, x) / a;
  return 1.0 - bt * beta_cf(b, a, 1.0 - x) / b;
}

double f_upper_tail(double f, double d1, double d2) {
  if (!(f > 0.0)) return 1.0;
  if (std::isinf(f)) return 0.0;
  return reg_inc_beta(d2 / 2.0, d1 / 2.0, d2 / (d2 + d1 * f));
}

}  // namespace

extern "C" {

int PXgetEigs(int n, char uplo, double *a, double *w, double *z, int *info) {
  const int u = upper_letter(uplo);
  if ((u != 'L' && u != 'U') || a == nullptr || w == nullptr) {
    set_info(info, -1);
    return PXERR_ERROR_IN_INPUT;
  }
  // Copying the named triangle of the row-major array to the same positions
  // makes LAPACK see the transpose, whose stored triangle is the other one.
  if (n <= 0) {
    set_info(info, bad_order_info(n, 3, 5));
    return PXERR_ERROR_IN_INPUT;
  }
  const char lap_uplo = (u == 'L') ? 'U' : 'L';
  const char jobz = (z != nullptr) ? 'V' : 'N';
  Vec work_a;
  Vec work;
  if (n > 0 && !alloc(work_a, static_cast<long long>(n) * n)) return PXERR_OUT_OF_MEMORY;
  if (n > 0) {
    for (int i = 0; i < n; ++i) {
      const int j0 = (u == 'L') ? 0 : i;
      const int j1 = (u == 'L') ? i : n - 1;
      for (int j = j0; j <= j1; ++j)
        work_a[static_cast<size_t>(i) * n + j] = a[static_cast<size_t>(i) * n + j];
    }
  } else if (!alloc(work_a, 1)) {
    return PXERR_OUT_OF_MEMORY;
  }
  int lapinfo = 0;
  double wq = 0.0;
  int lwork = -1;
  const int lda = n;
  dsyev_(&jobz, &lap_uplo, &n, work_a.data(), &lda, w, &wq, &lwork, &lapinfo);
  if (lapinfo == 0) {
    lwork = query_size(wq);
    if (!alloc(work, lwork)) return PXERR_OUT_OF_MEMORY;
    dsyev_(&jobz, &lap_uplo, &n, work_a.data(), &lda, w, work.data(), &lwork, &lapinfo);
  }
  set_info(info, lapinfo);
  if (lapinfo != 0) return map_info(lapinfo, PXERR_INTERNAL_ERROR);
  // Column k of LAPACK's result is eigenvector k: n consecutive values, so
  // read row-major it is row k.
  if (z != nullptr)
    for (size_t k = 0; k < static_cast<size_t>(n) * n; ++k) z[k] = work_a[k];
  return 0;
}

int PXgetEigg(int n, char job, double *a, double *wr, double *wi, double *vr_re,
              double *vr_im, double *vl_re, double *vl_im, int *info) {
  if (a == nullptr || wr == nullptr || wi == nullptr) return PXERR_ERROR_IN_INPUT;
  const bool left = (job == 'B' || job == 'L');
  const bool right = (job == 'B' || job == 'R');
  if (left && (vl_re == nullptr || vl_im == nullptr)) return PXERR_ERROR_IN_INPUT;
  if (right && (vr_re == nullptr || vr_im == nullptr)) return PXERR_ERROR_IN_INPUT;
  if (n <= 0) {
    set_info(info, bad_order_info(n, 3, 5));
    return PXERR_ERROR_IN_INPUT;
  }
  const char jobvl = left ? 'V' : 'N';
  const char jobvr = right ? 'V' : 'N';
  Vec work_a;
  Vec work;
  Vec dummy;
  const long long nn = static_cast<long long>(n) * n;
  if (!alloc(work_a, nn) || !alloc(work, 8LL * (n > 0 ? n : 1)) || !alloc(dummy, 1))
    return PXERR_OUT_OF_MEMORY;
  if (n > 0) to_col_major(n, n, a, work_a.data());
  const int lda = n;
  const int lwork = 8 * (n > 0 ? n : 1);
  // LAPACK wants leading dimensions of at least 1 even for vectors not asked for.
  const int ldvl = left ? n : 1;
  const int ldvr = right ? n : 1;
  int lapinfo = 0;
  dgeev_(&jobvl, &jobvr, &n, work_a.data(), &lda, wr, wi, left ? vl_re : dummy.data(), &ldvl,
         right ? vr_re : dummy.data(), &ldvr, work.data(), &lwork, &lapinfo);
  set_info(info, lapinfo);
  if (lapinfo != 0) return map_info(lapinfo, PXERR_INTERNAL_ERROR);
  // LAPACK packs a conjugate pair's vector as two real vectors (real part,
  // imaginary part); spread them into the real and imaginary arrays.
  const double eps = 2.220446049250313e-16;
  auto unpack = [&](double *re, double *im) {
    const size_t sn = static_cast<size_t>(n);
    int j = 0;
    while (j < n) {
      if (std::fabs(wi[j]) <= eps || j + 1 >= n) {
        for (size_t c = 0; c < sn; ++c) im[j * sn + c] = 0.0;
        j += 1;
      } else {
        for (size_t c = 0; c < sn; ++c) {
          const double rv = re[j * sn + c];
          const double iv = re[(j + 1) * sn + c];
          im[j * sn + c] = iv;
          im[(j + 1) * sn + c] = -iv;
          re[(j + 1) * sn + c] = rv;
        }
        j += 2;
      }
    }
  };
  if (left) unpack(vl_re, vl_im);
  if (right) unpack(vr_re, vr_im);
  return 0;
}

int PXgetMatrixCholFactor(int n, char uplo, double *a, double *l, int *info) {
  if (a == nullptr || l == nullptr) {
    set_info(info, -1);
    return PXERR_ERROR_IN_INPUT;
  }
  const size_t sn = n > 0 ? static_cast<size_t>(n) : 0;
  for (size_t k = 0; k < sn * sn; ++k) l[k] = a[k];
  const int u = upper_letter(uplo);
  if (u != 'L' && u != 'U') {
    set_info(info, -1);
    return PXERR_ERROR_IN_INPUT;
  }
  if (n <= 0) {
    set_info(info, bad_order_info(n, 2, 4));
    return PXERR_ERROR_IN_INPUT;
  }
  const char lap_uplo = (u == 'L') ? 'U' : 'L';
  int lapinfo = 0;
  const int lda = n;
  dpotrf_(&lap_uplo, &n, l, &lda, &lapinfo);
  set_info(info, lapinfo);
  if (lapinfo < 0) return PXERR_ERROR_IN_INPUT;
  if (lapinfo > 0) return PXERR_NOT_CONVEX;
  // A factor is triangular: clear the other triangle, which still holds A.
  for (size_t i = 0; i < sn; ++i)
    for (size_t j = 0; j < sn; ++j)
      if ((u == 'L' && j > i) || (u == 'U' && j < i)) l[i * sn + j] = 0.0;
  return 0;
}

int PXgetMatrixDeterminant(int n, double *a, double *det, int *info) {
  if (a == nullptr || det == nullptr) return PXERR_ERROR_IN_INPUT;
  if (n <= 0) {
    set_info(info, bad_order_info(n, 2, 4));
    return PXERR_ERROR_IN_INPUT;
  }
  Vec work_a;
  std::vector<int> ipiv;
  if (!alloc(work_a, static_cast<long long>(n) * n) || !alloc(ipiv, n)) return PXERR_OUT_OF_MEMORY;
  if (n > 0) to_col_major(n, n, a, work_a.data());
  int lapinfo = 0;
  const int lda = n;
  dgetrf_(&n, &n, work_a.data(), &lda, ipiv.data(), &lapinfo);
  set_info(info, lapinfo);
  if (lapinfo < 0) return PXERR_ERROR_IN_INPUT;
  if (lapinfo > 0) {
    *det = 0.0;
    return 0;
  }
  double d = 1.0;
  for (int i = 0; i < n; ++i) {
    d *= work_a[static_cast<size_t>(i) * n + i];
    if (ipiv[i] != i + 1) d = -d;
  }
  *det = d;
  return 0;
}

int PXgetMatrixInverse(int n, double *a, double *ainv, int *info) {
  if (a == nullptr || ainv == nullptr) return PXERR_ERROR_IN_INPUT;
  if (n <= 0) {
    set_info(info, bad_order_info(n, 2, 4));
    return PXERR_ERROR_IN_INPUT;
  }
  Vec work_a;
  std::vector<int> ipiv;
  if (!alloc(work_a, static_cast<long long>(n) * n) || !alloc(ipiv, n)) return PXERR_OUT_OF_MEMORY;
  // A straight copy makes LAPACK invert Aᵀ; its column-major inverse read
  // row-major is the inverse of A.
  const size_t sn = n > 0 ? static_cast<size_t>(n) : 0;
  for (size_t k = 0; k < sn * sn; ++k) work_a[k] = a[k];
  int lapinfo = 0;
  const int lda = n;
  dgetrf_(&n, &n, work_a.data(), &lda, ipiv.data(), &lapinfo);
  if (lapinfo == 0) {
    double wq = 0.0;
    int lwork = -1;
    dgetri_(&n, work_a.data(), &lda, ipiv.data(), &wq, &lwork, &lapinfo);
    if (lapinfo == 0) {
      Vec work;
      lwork = query_size(wq);
      if (!alloc(work, lwork)) return PXERR_OUT_OF_MEMORY;
      dgetri_(&n, work_a.data(), &lda, ipiv.data(), work.data(), &lwork, &lapinfo);
    }
  }
  set_info(info, lapinfo);
  if (lapinfo < 0) return PXERR_ERROR_IN_INPUT;
  if (lapinfo > 0) {
    // Singular: the output holds the identity, never a partial inverse.
    for (size_t i = 0; i < sn; ++i)
      for (size_t j = 0; j < sn; ++j) ainv[i * sn + j] = (i == j) ? 1.0 : 0.0;
    return kSingularMatrix;
  }
  for (size_t k = 0; k < sn * sn; ++k) ainv[k] = work_a[k];
  return 0;
}

int PXgetMatrixQRFactor(int m, int n, double *a, double *q, double *r, int *info) {
  if (a == nullptr || q == nullptr || r == nullptr) return PXERR_ERROR_IN_INPUT;
  if (m <= 0 || n <= 0) {
    set_info(info, -1);
    return PXERR_ERROR_IN_INPUT;
  }
  const int k = m < n ? m : n;
  const size_t sm = static_cast<size_t>(m);
  const size_t sn = static_cast<size_t>(n);
  Vec work_a;
  Vec tau;
  Vec qw;
  Vec work;
  if (!alloc(work_a, static_cast<long long>(m) * n) || !alloc(tau, k) ||
      !alloc(qw, static_cast<long long>(m) * m))
    return PXERR_OUT_OF_MEMORY;
  to_col_major(m, n, a, work_a.data());
  int lapinfo = 0;
  double wq = 0.0;
  int lwork = -1;
  const int lda = m;
  dgeqrf_(&m, &n, work_a.data(), &lda, tau.data(), &wq, &lwork, &lapinfo);
  if (lapinfo == 0) {
    lwork = query_size(wq);
    if (!alloc(work, lwork)) return PXERR_OUT_OF_MEMORY;
    dgeqrf_(&m, &n, work_a.data(), &lda, tau.data(), work.data(), &lwork, &lapinfo);
  }
  if (lapinfo != 0) {
    set_info(info, lapinfo);
    return map_info(lapinfo, PXERR_INTERNAL_ERROR);
  }
  // R: the factor's upper trapezoid, zeros below.
  for (size_t i = 0; i < sm; ++i)
    for (size_t j = 0; j < sn; ++j) r[i * sn + j] = (j >= i) ? work_a[j * sm + i] : 0.0;
  // Q (m x m) from the k reflectors stored below the diagonal.
  for (size_t j = 0; j < static_cast<size_t>(k); ++j)
    for (size_t i = 0; i < sm; ++i) qw[j * sm + i] = work_a[j * sm + i];
  lwork = -1;
  dorgqr_(&m, &m, &k, qw.data(), &lda, tau.data(), &wq, &lwork, &lapinfo);
  if (lapinfo == 0) {
    lwork = query_size(wq);
    if (!alloc(work, lwork)) return PXERR_OUT_OF_MEMORY;
    dorgqr_(&m, &m, &k, qw.data(), &lda, tau.data(), work.data(), &lwork, &lapinfo);
  }
  set_info(info, lapinfo);
  if (lapinfo != 0) return map_info(lapinfo, PXERR_INTERNAL_ERROR);
  for (size_t i = 0; i < sm; ++i)
    for (size_t j = 0; j < sm; ++j) q[i * sm + j] = qw[j * sm + i];
  return 0;
}

int PXregress(int n, int p, double *y, double *x, double *b, double *b0, double *res,
              double *stats) {
  if (y == nullptr || b == nullptr || (p > 0 && x == nullptr)) return PXERR_ERROR_IN_INPUT;
  const int h = (b0 != nullptr) ? p + 1 : p;
  // More unknowns than observations (or nothing to fit) is refused before
  // anything is written.
  if (n <= 0 || p < 0 || h <= 0 || h > n) return PXERR_ERROR_IN_INPUT;
  const size_t sn = static_cast<size_t>(n);
  const size_t sp = static_cast<size_t>(p);
  Vec design;
  Vec rhs;
  Vec resid;
  Vec work;
  if (!alloc(design, static_cast<long long>(n) * h) || !alloc(rhs, n) || !alloc(resid, n))
    return PXERR_OUT_OF_MEMORY;
  for (size_t i = 0; i < sn; ++i) {
    for (size_t l = 0; l < sp; ++l) design[l * sn + i] = x[i * sp + l];
    if (b0 != nullptr) design[sp * sn + i] = 1.0;
    rhs[i] = y[i];
  }
  const char trans = 'N';
  const int nrhs = 1;
  const int lda = n;
  const int ldb = n;
  int lapinfo = 0;
  double wq = 0.0;
  int lwork = -1;
  dgels_(&trans, &n, &h, &nrhs, design.data(), &lda, rhs.data(), &ldb, &wq, &lwork, &lapinfo);
  if (lapinfo == 0) {
    lwork = query_size(wq);
    if (!alloc(work, lwork)) return PXERR_OUT_OF_MEMORY;
    dgels_(&trans, &n, &h, &nrhs, design.data(), &lda, rhs.data(), &ldb, work.data(), &lwork,
           &lapinfo);
  }
  if (lapinfo < 0) return PXERR_ERROR_IN_INPUT;
  // info > 0: the design matrix has not full column rank; no unique fit.
  if (lapinfo > 0) return kSingularMatrix;
  for (size_t l = 0; l < sp; ++l) b[l] = rhs[l];
  if (b0 != nullptr) *b0 = rhs[sp];
  for (size_t i = 0; i < sn; ++i) {
    double fit = (b0 != nullptr) ? *b0 : 0.0;
    for (size_t l = 0; l < sp; ++l) fit += x[i * sp + l] * b[l];
    resid[i] = y[i] - fit;
  }
  if (res != nullptr)
    for (size_t i = 0; i < sn; ++i) res[i] = resid[i];
  if (stats != nullptr) {
    double mean = 0.0;
    for (size_t i = 0; i < sn; ++i) mean += y[i];
    mean /= n;
    double sse = 0.0;
    double sst = 0.0;
    for (size_t i = 0; i < sn; ++i) {
      sse += resid[i] * resid[i];
      sst += (y[i] - mean) * (y[i] - mean);
    }
    stats[0] = 1.0 - sse / sst;
    const int df = n - p - 1;
    if (df > 0 && p > 0) {
      const double v = sse / static_cast<double>(df);
      const double f = (v > 0.0) ? ((sst - sse) / p) / v : std::numeric_limits<double>::infinity();
      stats[1] = f;
      stats[2] = f_upper_tail(f, p, df);
      stats[3] = v;
    } else {
      // No residual degrees of freedom (or no regressor): the test has no
      // meaning; report no evidence rather than a division by zero.
      stats[1] = 0.0;
      stats[2] = 1.0;
      stats[3] = 0.0;
    }
  }
  return 0;
}

}  // extern "C"
