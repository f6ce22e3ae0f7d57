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

}  // namespace
