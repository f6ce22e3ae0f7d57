// Entries inserted into columns that have no room left: every column keeps its
// own entries when earlier columns are moved to make space.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "pexor.h"

namespace {

using Matrix = std::map<std::pair<int, int>, double>;  // (row, col) -> value

Matrix read_matrix(pPXmodel m, int ncons, int nvars) {
  std::vector<int> beg(nvars + 1), len(nvars), rows(64);
  std::vector<double> val(64);
  EXPECT_EQ(PXgetLPData(m, nullptr, nullptr, nullptr, nullptr, nullptr, beg.data(), len.data(),
                        val.data(), rows.data(), nullptr, nullptr),
            0);
  Matrix a;
  for (int j = 0; j < nvars; ++j)
    for (int k = beg[j]; k < beg[j] + len[j]; ++k) {
      EXPECT_GE(rows[k], 0);
      EXPECT_LT(rows[k], ncons);
      a[{rows[k], j}] = val[k];
    }
  return a;
}

TEST(ColumnSpace, InsertionsIntoFullColumnsKeepEveryColumnIntact) {
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  ASSERT_EQ(err, 0);
  pPXmodel m = PXcreateModel(env, &err);
  ASSERT_EQ(err, 0);
  // 2 rows, 8 columns, one entry per column packed without gaps.
  const int ncons = 2, nvars = 8;
  std::vector<double> c(nvars, 1.0), b = {10, 10}, lb(nvars, 0.0), ub(nvars, 1e30),
      coef(nvars);
  std::vector<int> beg(nvars + 1), len(nvars, 1), rows(nvars);
  char types[] = "LL";
  Matrix want;
  for (int j = 0; j < nvars; ++j) {
    beg[j] = j;
    rows[j] = j % 2;
    coef[j] = j + 1.0;
    want[{j % 2, j}] = j + 1.0;
  }
  beg[nvars] = nvars;
  ASSERT_EQ(PXloadLPData(m, ncons, nvars, 1, 0.0, c.data(), b.data(), types, nvars, beg.data(),
                         len.data(), coef.data(), rows.data(), lb.data(), ub.data()),
            0);
  // Insert the missing entry of column 2, then of column 0, then of the last.
  for (int j : {2, 0, 7}) {
    int r = 1 - j % 2;
    double v = 100.0 + j;
    ASSERT_EQ(PXmodifyAj(m, j, 1, &r, &v), 0) << "column " << j;
    want[{r, j}] = v;
    EXPECT_EQ(read_matrix(m, ncons, nvars), want) << "after column " << j;
  }
  EXPECT_EQ(PXdeleteModel(&m), 0);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

}  // namespace
