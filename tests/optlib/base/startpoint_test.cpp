// Start points, bases and priorities loaded and read back.
#include <gtest/gtest.h>

#include "base/model.h"
#include "pexor.h"

namespace {

class Start : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    m = PXcreateModel(env, &err);
    double c[2] = {1, 1}, b[1] = {1}, a[2] = {1, 1}, lo[2] = {0, -1e30}, up[2] = {5, 1e30};
    int beg[3] = {0, 1, 2}, rows[2] = {0, 0};
    char t[2] = "G";
    ASSERT_EQ(PXloadLPData(m, 1, 2, 1, 0, c, b, t, 2, beg, nullptr, a, rows, lo, up), 0);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }
  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

TEST_F(Start, FullAndPartialPoints) {
  double x[2] = {1.5, -2}, y[2];
  EXPECT_EQ(PXgetVarStartPoint(m, y), PXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(PXloadVarStartPoint(m, x), 0);
  ASSERT_EQ(PXgetVarStartPoint(m, y), 0);
  EXPECT_EQ(y[1], -2);
  ASSERT_EQ(PXloadVarStartPoint(m, nullptr), 0);
  EXPECT_EQ(PXgetVarStartPoint(m, y), PXERR_INFO_NOT_AVAILABLE);
  int idx[1] = {1}, bad[1] = {2}, n = 0, gi[1];
  double v[1] = {3}, gv[1];
  ASSERT_EQ(PXloadVarStartPointPartial(m, 1, idx, v), 0);
  ASSERT_EQ(PXgetVarStartPointPartial(m, &n, gi, gv), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(gi[0], 1);
  EXPECT_EQ(gv[0], 3);
  EXPECT_EQ(PXloadVarStartPointPartial(m, 1, bad, v), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXgetVarStartPointPartial(m, &n, gi, gv), PXERR_INFO_NOT_AVAILABLE);
  // With an integer variable a full point goes to the MIP start.
  int zero = 0;
  char it = 'I';
  ASSERT_EQ(PXmodifyVariableType(m, 1, &zero, &it), 0);
  ASSERT_EQ(PXloadPrimalStartPoint(m, 2, nullptr, x), 0);
  ASSERT_EQ(PXgetMIPVarStartPoint(m, y), 0);
  EXPECT_EQ(y[0], 1.5);
  EXPECT_EQ(PXloadPrimalStartPoint(m, 3, nullptr, x), PXERR_ERROR_IN_INPUT);
  int pi[1] = {0}, pv[1] = {0};
  ASSERT_EQ(PXloadPrimalStartPoint(m, 1, pi, x), 0);  // truncated to 1
  ASSERT_EQ(PXgetMIPVarStartPointPartial(m, &n, gi, pv), 0);
  EXPECT_EQ(pv[0], 1);
}

TEST_F(Start, BasisIsCheckedAgainstTheBounds) {
  int cs[2] = {PX_BASTYPE_ATUP, PX_BASTYPE_FNUL}, rs[1] = {0};
  ASSERT_EQ(PXloadBasis(m, cs, rs), 0);
  int gc[2], gr[1];
  ASSERT_EQ(PXgetBasis(m, gc, gr), 0);
  EXPECT_EQ(gc[0], PX_BASTYPE_ATUP);
  EXPECT_EQ(m->sol->basic_status, PX_STATUS_LOADED);
  int bad[2] = {PX_BASTYPE_ATLO, PX_BASTYPE_ATLO};  // y has no lower bound
  EXPECT_EQ(PXloadBasis(m, bad, rs), PXERR_BAD_VARIABLE_BASIS_VALUE);
  int rbad[1] = {PX_BASTYPE_ATUP};
  EXPECT_EQ(PXloadBasis(m, cs, rbad), PXERR_INTERNAL_ERROR);
  // No statuses removes the basis.
  ASSERT_EQ(PXloadBasis(m, nullptr, nullptr), 0);
  EXPECT_EQ(PXgetBasis(m, gc, gr), PXERR_INFO_NOT_AVAILABLE);
}

TEST_F(Start, Priorities) {
  int p[2] = {3, -1}, g[2];
  EXPECT_EQ(PXloadVarPriorities(m, p), PXERR_INDEX_OUT_OF_RANGE);
  ASSERT_EQ(PXgetVarPriorities(m, g), 0);
  EXPECT_EQ(g[0], 3);
  EXPECT_EQ(g[1], 0);
  ASSERT_EQ(PXloadVarPriorities(m, nullptr), 0);
  EXPECT_EQ(PXgetVarPriorities(m, g), PXERR_INFO_NOT_AVAILABLE);
}

}  // namespace
