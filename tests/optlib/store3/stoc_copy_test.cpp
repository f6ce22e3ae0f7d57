// Stochastic copies of models that carry no stochastic data: the refusals
// and codes a caller sees, and the chance-constrained copy that still comes
// back with its code.
#include <gtest/gtest.h>

#include "pexor.h"

namespace {

struct Lib {
  pPXenv env = nullptr;
  pPXmodel a = nullptr, b = nullptr;
  Lib() {
    int rc = 0;
    env = PXcreateEnv(&rc, nullptr);
    a = PXcreateModel(env, &rc);
    b = PXcreateModel(env, &rc);
  }
  ~Lib() { (void)PXdeleteEnv(&env); }
};

int load(pPXmodel m, int n) {
  double c[] = {1, 1, 1}, rhs[] = {1}, l[] = {0, 0, 0}, u[] = {1e30, 1e30, 1e30};
  char t[] = "G";
  int beg[] = {0, 1, 2, 3}, rows[] = {0, 0, 0};
  double a[] = {1, 1, 1};
  return PXloadLPData(m, 1, n, 1, 0.0, c, rhs, t, n, beg, nullptr, a, rows, l, u);
}

}  // namespace

TEST(StocCopy, ModelsWithoutStochasticData) {
  Lib lib;
  ASSERT_EQ(load(lib.a, 3), 0);
  ASSERT_EQ(load(lib.b, 2), 0);
  EXPECT_EQ(PXcopyTimeData(nullptr, lib.b), 2010);
  EXPECT_EQ(PXcopyTimeData(lib.a, lib.b), 2012);  // sizes differ
  EXPECT_EQ(PXcopyStocData(lib.a, nullptr), 2010);
  EXPECT_EQ(PXcopyStocData(lib.a, lib.b), 2009);

  int mode = -1;
  ASSERT_EQ(PXsetModelIntParameter(lib.a, PX_IPARAM_COPY_MODE, PX_DEEP_COPY), 0);
  int err = 0;
  pPXmodel ccp = PXcopyStocModelAsCCP(lib.a, 0.9, 1.0, &err);
  EXPECT_EQ(err, 2309);
  ASSERT_NE(ccp, nullptr);  // the copy comes back with the code
  int nv = 0;
  ASSERT_EQ(PXgetInfo(ccp, PX_IINFO_NUM_VARS, &nv), 0);
  EXPECT_EQ(nv, 3);
  ASSERT_EQ(PXgetModelIntParameter(lib.a, PX_IPARAM_COPY_MODE, &mode), 0);
  EXPECT_EQ(mode, PX_DEEP_COPY);  // restored
  EXPECT_EQ(PXcopyStocModelAsCCP(nullptr, 0.9, 1.0, &err), nullptr);
  EXPECT_EQ(err, 2010);
}
