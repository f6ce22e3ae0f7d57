// The reduced (presolved) form of a model as a model of its own: smaller
// than the model when it has fixed columns and free rows, solved to the
// model's optimum, written and read back as MPS; and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/model.h"
#include "base/model_store.h"
#include "pexor.h"

namespace {

struct Lib {
  pPXenv env = nullptr;
  pPXmodel m = nullptr;
  Lib() {
    int rc = 0;
    env = PXcreateEnv(&rc, nullptr);
    m = PXcreateModel(env, &rc);
  }
  ~Lib() {
    if (m) (void)PXdeleteModel(&m);
    if (env) (void)PXdeleteEnv(&env);
  }
};

// min -x0 - x1 + x3
//   x0 + 2 x1 + x3 <= 6
//   3 x0 + x1      <= 6
//   x0 + x1 + x2   free row
// x3 fixed at 2, x2 in [0, 10]. Optimum x0 = 1.6, x1 = 1.2: -2.8 + 2 = -0.8.
constexpr double kOptimum = -0.8;

int load(pPXmodel m, const char *vtypes = nullptr) {
  double c[] = {-1, -1, 0, 1}, b[] = {6, 6, 0};
  double l[] = {0, 0, 0, 2}, u[] = {1e30, 1e30, 10, 2};
  char t[] = "LLN";
  int beg[] = {0, 3, 6, 7, 8}, rows[] = {0, 1, 2, 0, 1, 2, 2, 0};
  double a[] = {1, 3, 1, 2, 1, 1, 1, 1};
  int rc = PXloadLPData(m, 3, 4, 1, 0.0, c, b, t, 8, beg, nullptr, a, rows, l, u);
  if (rc == 0 && vtypes) rc = PXloadVarType(m, const_cast<char *>(vtypes));
  if (rc == 0) rc = PXsetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, 254);
  return rc;
}

double solve(pPXmodel m) {
  int status = -1;
  EXPECT_EQ(PXoptimize(m, PX_METHOD_FREE, &status), 0);
  EXPECT_TRUE(status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL) << status;
  double obj = NAN;
  EXPECT_EQ(PXgetObjective(m, &obj), 0);
  return obj;
}

}  // namespace

TEST(ReducedModel, SmallerAndSameOptimum) {
  Lib lib;
  ASSERT_EQ(load(lib.m), 0);
  int err = -1;
  PXmodel *red = pxi_build_reduced_model(lib.m, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(red, nullptr);
  EXPECT_LT(red->n_vars, 4);  // the fixed column goes
  EXPECT_LT(red->n_cons, 3);  // and the free row
  EXPECT_EQ(lib.m->presolved_model, nullptr);  // the caller owns the result
  EXPECT_NEAR(solve(red), kOptimum, 1e-9);
  EXPECT_EQ(PXdeleteModel(&red), 0);
  EXPECT_NEAR(solve(lib.m), kOptimum, 1e-9);
}

TEST(ReducedModel, WrittenAsMpsAndReadBack) {
  Lib lib;
  ASSERT_EQ(load(lib.m), 0);
  const std::string dir = ::testing::TempDir() + "pxred_" + std::to_string(getpid());
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  std::string base = std::string(dir) + "/red.txt", mps = std::string(dir) + "/red.mps",
              ptx = std::string(dir) + "/red.ptx";
  ASSERT_EQ(PXwriteReducedMPSFile(lib.m, base.data(), 1), 0);
  int rc = 0;
  pPXmodel back = PXcreateModel(lib.env, &rc);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(PXreadMPSFile(back, mps.data(), 1), 0);
  int nv = 0;
  ASSERT_EQ(PXgetInfo(back, PX_IINFO_NUM_VARS, &nv), 0);
  EXPECT_LT(nv, 4);
  EXPECT_NEAR(solve(back), kOptimum, 1e-9);
  EXPECT_EQ(PXdeleteModel(&back), 0);
  std::remove(mps.c_str());
  std::remove(ptx.c_str());
  rmdir(dir.c_str());
}

TEST(ReducedModel, Refusals) {
  int err = 0;
  EXPECT_EQ(pxi_build_reduced_model(nullptr, &err), nullptr);
  EXPECT_EQ(err, 2010);
  {
    Lib lib;
    ASSERT_EQ(load(lib.m), 0);
    ASSERT_EQ(PXsetModelIntParameter(lib.m, PX_IPARAM_LP_PRELEVEL, 0), 0);
    EXPECT_EQ(pxi_build_reduced_model(lib.m, &err), nullptr);
    EXPECT_EQ(err, 2009);  // presolve switched off
    EXPECT_EQ(pxi_get_reduced_parent(lib.m, &err), nullptr);
    EXPECT_EQ(err, 2009);  // no parent
  }
  {
    Lib lib;
    ASSERT_EQ(load(lib.m, "ICCC"), 0);
    ASSERT_EQ(PXsetModelIntParameter(lib.m, PX_IPARAM_MIP_PRELEVEL, 254), 0);
    EXPECT_EQ(pxi_build_reduced_model(lib.m, &err), nullptr);
    EXPECT_EQ(err, 2029);  // integer models need the MIP presolve
  }
}

TEST(ReducedModel, NothingToRemoveGivesACopy) {
  // Two dense rows with no slack presolve can use:
  // min -x0 - x1;  x0 + 2 x1 <= 4;  3 x0 + x1 <= 6.
  Lib lib;
  double c[] = {-1, -1}, b[] = {4, 6}, l[] = {0, 0}, u[] = {1e30, 1e30};
  char t[] = "LL";
  int beg[] = {0, 2, 4}, rows[] = {0, 1, 0, 1};
  double a[] = {1, 3, 2, 1};
  ASSERT_EQ(PXloadLPData(lib.m, 2, 2, 1, 0.0, c, b, t, 4, beg, nullptr, a, rows, l, u), 0);
  ASSERT_EQ(PXsetModelIntParameter(lib.m, PX_IPARAM_LP_PRELEVEL, 254), 0);
  int err = -1;
  PXmodel *red = pxi_build_reduced_model(lib.m, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->n_vars, 2);
  EXPECT_EQ(red->n_cons, 2);
  EXPECT_NEAR(solve(red), -2.8, 1e-9);
  EXPECT_EQ(PXdeleteModel(&red), 0);
}
