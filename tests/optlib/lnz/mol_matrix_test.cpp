// Row-wise copies and row-wise indices of column-wise matrices against a
// dense transpose, their argument errors, and the integrality test.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "nlp/lnz_int.h"

namespace {

using namespace pxnlp;

// A random sparse m x n matrix in columns (some rows and columns empty),
// with its dense copy.
struct Sparse {
  int m, n;
  std::vector<int> beg, len, row;
  std::vector<double> val, dense;
  Sparse(int m_, int n_, unsigned seed) : m(m_), n(n_), dense(m_ * n_, 0.0) {
    std::mt19937 g(seed);
    for (int j = 0; j < n; ++j) {
      beg.push_back(static_cast<int>(row.size()));
      for (int i = m - 1; i >= 0; --i)  // rows out of order within a column
        if (i != 2 && j != 1 && g() % 3 == 0) {
          row.push_back(i);
          val.push_back(1 + static_cast<int>(g() % 9));
          dense[i * n + j] = val.back();
        }
      len.push_back(static_cast<int>(row.size()) - beg.back());
    }
    beg.push_back(static_cast<int>(row.size()));
  }
};

TEST(MolMatrix, TransposeMatchesDense) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    Sparse a(7, 5, seed);
    size_t nz = a.row.size();
    std::vector<int> rb(a.m + 2), ci(nz + 1), rb2(a.m + 2), ci2(nz + 1), cof(nz + 1),
        pos(nz + 1), rb3(a.m + 2);
    std::vector<double> rv(nz + 1), rv2(nz + 1);
    ASSERT_EQ(mol_csc_transpose(a.m, a.n, a.beg.data(), a.len.data(), a.row.data(),
                                a.val.data(), rb.data(), ci.data(), rv.data()), 0);
    ASSERT_EQ(mol_csc_transpose_beg(a.m, a.n, a.beg.data(), a.row.data(), a.val.data(),
                                    rb2.data(), ci2.data(), rv2.data()), 0);
    ASSERT_EQ(mol_row_index(a.m, a.n, a.beg.data(), a.len.data(), a.row.data(), rb3.data(),
                            cof.data(), pos.data()), 0);
    EXPECT_EQ(rb[0], 0);
    EXPECT_EQ(rb[a.m], static_cast<int>(nz));
    for (int i = 0; i < a.m; ++i) {
      std::vector<double> got(a.n, 0.0);
      for (int k = rb[i]; k < rb[i + 1]; ++k) {
        if (k > rb[i]) {
          EXPECT_LT(ci[k - 1], ci[k]);
        }
        got[ci[k]] = rv[k];
        EXPECT_EQ(a.row[pos[k]], i);
        EXPECT_EQ(cof[k], ci[k]);
        EXPECT_EQ(a.val[pos[k]], rv[k]);
      }
      for (int j = 0; j < a.n; ++j) EXPECT_EQ(got[j], a.dense[i * a.n + j]) << i << "," << j;
    }
    EXPECT_EQ(rb, rb2);
    EXPECT_EQ(rb, rb3);
    EXPECT_EQ(ci, ci2);
    EXPECT_EQ(rv, rv2);
  }
}

TEST(MolMatrix, ArgumentErrors) {
  Sparse a(4, 3, 7);
  std::vector<int> rb(6), ci(a.row.size() + 1), pos(a.row.size() + 1);
  std::vector<double> rv(a.row.size() + 1);
  ASSERT_GT(a.row.size(), 0u);
  EXPECT_EQ(mol_csc_transpose(4, 3, nullptr, a.len.data(), a.row.data(), a.val.data(), rb.data(),
                              ci.data(), rv.data()), 2010);
  EXPECT_EQ(mol_csc_transpose(4, 3, a.beg.data(), a.len.data(), a.row.data(), a.val.data(),
                              nullptr, ci.data(), rv.data()), 2010);
  EXPECT_EQ(mol_csc_transpose(4, 3, a.beg.data(), a.len.data(), a.row.data(), a.val.data(),
                              rb.data(), nullptr, rv.data()), 2010);
  EXPECT_EQ(mol_row_index(4, 3, a.beg.data(), a.len.data(), nullptr, rb.data(), ci.data(),
                          pos.data()), 2010);
  // A row index outside the matrix is refused, not written past the arrays.
  std::vector<int> badrow(a.row);
  badrow[0] = 4;
  EXPECT_EQ(mol_csc_transpose(4, 3, a.beg.data(), a.len.data(), badrow.data(), a.val.data(),
                              rb.data(), ci.data(), rv.data()), 2012);
  // Without entries only the row starts are written, and they are zero.
  std::vector<int> zb = {0, 0, 0}, zl = {0, 0};
  std::vector<int> out(4, 9);
  EXPECT_EQ(mol_csc_transpose(3, 2, zb.data(), zl.data(), nullptr, nullptr, out.data(), nullptr,
                              nullptr), 0);
  EXPECT_EQ(out, (std::vector<int>{0, 0, 0, 0}));
}

TEST(MolMatrix, IntegralWithinTolerance) {
  struct Case {
    double x, tol, limit;
    int want;
  };
  for (const Case &c : std::vector<Case>{{3.0000001, 1e-6, 1e5, 1},
                                         {-4.0000002, 1e-6, 1e5, 1},
                                         {2.5, 1e-6, 1e5, 0},
                                         {2.9999999, 1e-6, 1e5, 0},
                                         {2e5, 1e-6, 1e5, 0},
                                         {-1e5, 1e-6, 1e5, 0},
                                         {0.0, 0.0, 1e5, 1}})
    EXPECT_EQ(mol_is_integral_tol(c.x, c.tol, c.limit), c.want) << c.x;
}

}  // namespace
