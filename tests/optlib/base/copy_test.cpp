// Model copies: data, names, types, start points and parameters travel; the
// copy is independent of its source afterwards.
#include <gtest/gtest.h>

#include <string>

#include "base/model.h"
#include "pexor.h"

namespace {

TEST(Copy, CopyHoldsTheSourceAndStaysIndependent) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  PXmodel *m = PXcreateModel(env, &err);
  double c[2] = {1, 2}, b[2] = {3, 4}, a[3] = {1, 1, 1}, lo[2] = {0, 0}, up[2] = {1, 9};
  int beg[3] = {0, 2, 3}, len[2] = {2, 1}, rows[3] = {0, 1, 1};
  char t[3] = "LE";
  ASSERT_EQ(PXloadLPData(m, 2, 2, -1, 5, c, b, t, 3, beg, len, a, rows, lo, up), 0);
  char *vn[] = {(char *)"u", (char *)"v"};
  ASSERT_EQ(PXloadNameData(m, (char *)"orig", nullptr, nullptr, nullptr, nullptr, nullptr, vn, nullptr), 0);
  char vt[3] = "BI";
  ASSERT_EQ(PXloadVarType(m, vt), 0);
  double x0[2] = {1, 4};
  ASSERT_EQ(PXloadMIPVarStartPoint(m, x0), 0);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_MIP_PRINTLEVEL, 6), 0);
  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_OBJPRINTMUL, 2.0), 0);

  PXmodel *k = PXcopyModel(m, &err);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(err, 0);
  int sense = 0, kb[3], kl[2], kr[3];
  double oc = 0, kc[2], ka[3];
  ASSERT_EQ(PXgetLPData(k, &sense, &oc, kc, nullptr, nullptr, kb, kl, ka, kr, nullptr, nullptr), 0);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(oc, 5);
  EXPECT_EQ(kc[1], 2);
  EXPECT_EQ(kb[2], 3);
  EXPECT_EQ(kr[2], 1);
  char name[16];
  ASSERT_EQ(PXgetVariableNamej(k, 1, name), 0);
  EXPECT_STREQ(name, "v");
  char types[2];
  ASSERT_EQ(PXgetVarType(k, types), 0);
  EXPECT_EQ(std::string(types, 2), "BI");
  double x[2];
  ASSERT_EQ(PXgetMIPVarStartPoint(k, x), 0);
  EXPECT_EQ(x[1], 4);
  int v = 0;
  double d = 0;
  EXPECT_EQ(PXgetModelIntParameter(k, PX_IPARAM_MIP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 6);
  EXPECT_EQ(PXgetModelDouParameter(k, PX_DPARAM_OBJPRINTMUL, &d), 0);
  EXPECT_EQ(d, 2.0);
  // Independent afterwards.
  int zero = 0;
  double nc = 7;
  ASSERT_EQ(PXmodifyObjective(m, 1, &zero, &nc), 0);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_MIP_PRINTLEVEL, 1), 0);
  ASSERT_EQ(PXgetLPData(k, nullptr, nullptr, kc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr),
            0);
  EXPECT_EQ(kc[0], 1);
  EXPECT_EQ(PXgetModelIntParameter(k, PX_IPARAM_MIP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 6);
  int n = 0;
  EXPECT_EQ(PXgetEnvModelCount(env, &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(PXcopyModel(nullptr, &err), nullptr);
  EXPECT_EQ(err, PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

// Rows (2, 0, 1) and columns (1, 0) of a 3 x 2 model: every row keeps its
// right-hand side, type, name and entries under its new number; bad indices
// are refused with their own codes.
TEST(Copy, PermutedCopyRenumbersRowsAndColumns) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  PXmodel *m = PXcreateModel(env, &err);
  // rows: r0: x <= 1, r1: x + 2y >= 2, r2: 3y = 3
  double c[2] = {1, 5}, b[3] = {1, 2, 3}, a[4] = {1, 1, 2, 3}, lo[2] = {0, -1}, up[2] = {4, 8};
  int beg[3] = {0, 2, 4}, rows[4] = {0, 1, 1, 2};
  char t[4] = "LGE";
  ASSERT_EQ(PXloadLPData(m, 3, 2, 1, 0, c, b, t, 4, beg, nullptr, a, rows, lo, up), 0);
  char *vn[] = {(char *)"x", (char *)"y"}, *cn[] = {(char *)"r0", (char *)"r1", (char *)"r2"};
  ASSERT_EQ(PXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, cn, vn, nullptr), 0);
  char vt[3] = "CI";
  ASSERT_EQ(PXloadVarType(m, vt), 0);
  int rp[3] = {2, 0, 1}, cp[2] = {1, 0};
  PXmodel *k = PXcopyPermutedModel(m, 0, rp, cp, &err, nullptr);
  ASSERT_NE(k, nullptr) << err;
  EXPECT_EQ(k->rhs[0], 3);
  EXPECT_EQ(k->con_type[0], 'E');
  EXPECT_EQ(k->con_type[2], 'G');
  EXPECT_EQ(k->cost[0], 5);
  EXPECT_EQ(k->lb[0], -1);
  EXPECT_EQ(k->var_type[0], 'I');
  char name[16];
  ASSERT_EQ(PXgetVariableNamej(k, 0, name), 0);
  EXPECT_STREQ(name, "y");
  ASSERT_EQ(PXgetConstraintNamei(k, 1, name), 0);
  EXPECT_STREQ(name, "r0");
  // New column 0 (y) has 3 in new row 0 (r2) and 2 in new row 2 (r1), sorted by row.
  ASSERT_EQ(k->col_len[0], 2);
  EXPECT_EQ(k->row_idx[k->col_beg[0]], 0);
  EXPECT_EQ(k->a_coef[k->col_beg[0]], 3);
  EXPECT_EQ(k->row_idx[k->col_beg[0] + 1], 2);
  EXPECT_EQ(k->a_coef[k->col_beg[0] + 1], 2);
  // Both copies solve to the same optimum: min x + 5y with y = 1, x + 2 >= 2 -> 5.
  int st = 0;
  double z1 = 0, z2 = 0;
  ASSERT_EQ(PXoptimize(m, PX_METHOD_FREE, &st), 0);
  ASSERT_EQ(PXoptimize(k, PX_METHOD_FREE, &st), 0);
  ASSERT_EQ(PXgetInfo(m, PX_DINFO_POBJ, &z1), 0);
  ASSERT_EQ(PXgetInfo(k, PX_DINFO_POBJ, &z2), 0);
  EXPECT_NEAR(z1, 5, 1e-9);
  EXPECT_NEAR(z2, 5, 1e-9);
  int bad_r[3] = {0, 3, 1}, bad_c[2] = {0, -1};
  EXPECT_EQ(PXcopyPermutedModel(m, 0, bad_r, cp, &err, nullptr), nullptr);
  EXPECT_EQ(err, PXERR_ROW_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXcopyPermutedModel(m, 0, rp, bad_c, &err, nullptr), nullptr);
  EXPECT_EQ(err, PXERR_COLUMN_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

}  // namespace
