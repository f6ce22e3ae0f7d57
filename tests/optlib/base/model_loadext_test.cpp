// Loading quadratic terms, cones and sets, and reading them back.
#include <gtest/gtest.h>

#include <string>

#include "base/model.h"
#include "pexor.h"

namespace {

class Extra : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    m = PXcreateModel(env, &err);
    // Three variables, two rows ("L" and "E"), one entry per column.
    double c[3] = {0, 0, 0}, b[2] = {1, 1}, a[3] = {1, 1, 1};
    int beg[4] = {0, 1, 2, 3}, rows[3] = {0, 1, 0};
    char t[3] = "LE";
    ASSERT_EQ(PXloadLPData(m, 2, 3, 1, 0, c, b, t, 3, beg, nullptr, a, rows, nullptr, nullptr), 0);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }
  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

TEST_F(Extra, QuadraticTermsAreGroupedOrderedAndMerged) {
  // Objective x0*x1 given twice as (1,0) and (0,1): merged into their mean;
  // a zero term is dropped; row 0 gets x2^2.
  int rows[5] = {-1, 0, -1, -1, 0};
  int c1[5] = {1, 2, 0, 2, 1};
  int c2[5] = {0, 2, 1, 2, 1};
  double v[5] = {2, 3, 4, 0, 5};
  ASSERT_EQ(PXloadQCData(m, 5, rows, c1, c2, v), 0);
  int r[4], a[4], b[4], n = 0;
  double w[4];
  ASSERT_EQ(PXgetQCData(m, r, a, b, w), 0);
  ASSERT_EQ(m->n_qc_nonzeros, 3);
  EXPECT_EQ(r[0], -1);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(w[0], 3);  // mean of 2 and 4
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(a[1], 1);  // row 0 sorted by first column
  EXPECT_EQ(a[2], 2);
  ASSERT_EQ(PXgetQCDatai(m, 0, &n, a, b, w), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(PXgetQCDatai(m, 1, &n, a, b, w), 0);
  EXPECT_EQ(n, 0);
  int badrow[1] = {2}, col[1] = {0};
  double one[1] = {1};
  EXPECT_EQ(PXloadQCData(m, 1, badrow, col, col, one), PXERR_ROW_INDEX_OUT_OF_RANGE);
  int r0[1] = {0}, badcol[1] = {3};
  EXPECT_EQ(PXloadQCData(m, 1, r0, badcol, col, one), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
}

TEST_F(Extra, ConesCheckTheirShapeAndMembership) {
  char types[3] = "QR";
  int beg[3] = {0, 2, 3}, cols[3] = {0, 1, 2};
  EXPECT_EQ(PXloadConeData(m, 2, types, nullptr, beg, cols), PXERR_BAD_COLUMN_LENGTHS);  // R needs 2
  int cols2[3] = {0, 1, 1};
  int beg2[3] = {0, 1, 3};
  EXPECT_EQ(PXloadConeData(m, 2, types, nullptr, beg2, cols2), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
  int cols3[3] = {2, 0, 1};
  ASSERT_EQ(PXloadConeData(m, 2, types, nullptr, beg2, cols3), 0);
  char t;
  double alpha = -1;
  int n, members[3];
  ASSERT_EQ(PXgetConeDatai(m, 1, &t, &alpha, &n, members), 0);
  EXPECT_EQ(t, 'R');
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(members[1], 1);
  char *names[] = {(char *)"soc", (char *)"rot"};
  ASSERT_EQ(PXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, names), 0);
  int idx = -1;
  EXPECT_EQ(PXgetConeIndex(m, (char *)"rot", &idx), 0);
  EXPECT_EQ(idx, 1);
  // Quadratic terms cannot join a model with cones.
  int r[1] = {-1}, c[1] = {0};
  double v[1] = {1};
  EXPECT_EQ(PXloadQCData(m, 1, r, c, c, v), PXERR_ALREADY_LOADED);
}

TEST_F(Extra, SetsRoundTripWithCardinality) {
  char types[3] = {'1', '4', 0};
  int card[2] = {0, 2}, beg[3] = {0, 2, 5}, cols[5] = {0, 1, 0, 1, 2};
  ASSERT_EQ(PXloadSETSData(m, 2, types, card, beg, cols), 0);
  int ns, nnz, cd[2], len[2], b[3], cl[5];
  char k[2];
  ASSERT_EQ(PXgetSETSData(m, &ns, &nnz, k, cd, len, b, cl), 0);
  EXPECT_EQ(ns, 2);
  EXPECT_EQ(nnz, 5);
  EXPECT_EQ(k[1], '4');
  EXPECT_EQ(cd[0], 0);
  EXPECT_EQ(cd[1], 2);
  EXPECT_EQ(b[2], 5);
  int c1 = -1, n1 = 0;
  char k1;
  ASSERT_EQ(PXgetSETSDatai(m, 0, &k1, &c1, &n1, cl), 0);
  EXPECT_EQ(c1, 1);  // an SOS1 reports cardinality 1
  EXPECT_EQ(PXgetSETSDatai(m, 2, &k1, &c1, &n1, cl), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXloadSETSData(m, 2, types, card, beg, cols), PXERR_ALREADY_LOADED);
  // Deleting a variable drops the SOS1 that is left with one member.
  int del = 1;
  ASSERT_EQ(PXdeleteVariables(m, 1, &del), 0);
  ASSERT_EQ(PXgetSETSData(m, &ns, &nnz, k, cd, len, b, cl), 0);
  EXPECT_EQ(ns, 1);
  EXPECT_EQ(nnz, 2);
  EXPECT_EQ(cl[1], 1);  // old x2 renumbered
}

TEST_F(Extra, BlockStructureByBlocksAndByPeriods) {
  int nb = 0, link = 0, rb[2], cb[3];
  EXPECT_EQ(PXgetBlockStructure(m, &nb, rb, cb, &link), PXERR_INFO_NOT_AVAILABLE);
  int rows[2] = {1, 0}, cols[3] = {0, 1, 1};
  ASSERT_EQ(PXloadBlockStructure(m, 2, rows, cols, 4), 0);
  ASSERT_EQ(PXgetBlockStructure(m, &nb, rb, cb, &link), 0);
  EXPECT_EQ(nb, 2);
  EXPECT_EQ(link, 4);
  EXPECT_EQ(rb[0], 1);
  EXPECT_EQ(cb[2], 1);
  EXPECT_EQ(m->block_struct_rec->block_n_cols[1], 2);
  EXPECT_EQ(m->block_struct_rec->block_cols[1][1], 2);
  int bad[3] = {0, 2, 0};
  EXPECT_EQ(PXloadBlockStructure(m, 2, rows, bad, 4), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXgetBlockStructure(m, &nb, rb, cb, &link), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXloadBlockStructure(m, 2, rows, cols, 7), PXERR_ERROR_IN_INPUT);
  // Two periods: row 0 and columns 0-1 first, row 1 and column 2 second.
  int rs[3] = {0, 1, 2}, cs[3] = {0, 2, 3};
  ASSERT_EQ(PXloadTemporalBlockStructure(m, 2, rs, cs, 1), 0);
  ASSERT_EQ(PXgetBlockStructure(m, &nb, rb, cb, &link), 0);
  EXPECT_EQ(rb[1], 1);
  EXPECT_EQ(cb[1], 0);
  EXPECT_EQ(cb[2], 1);
}

}  // namespace
