/*
 * model_lp_test.cpp - the LP driver on library models: an LP loaded through
 * the model store is solved by the primal simplex and its result is read
 * back through the solution queries; infeasible and unbounded models get
 * their statuses; the bit-mask helpers change integer parameters.
 */
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"
#include "simplex/simplex_model.h"

namespace {

class ModelLp : public pxtest::ModelFixture {};

TEST_F(ModelLp, OptimalResultIsReadableThroughTheQueries) {
  // max 3x + 2y, x + y <= 4, x + 3y <= 7, 0 <= x <= 3 -> x=3, y=1, obj 11
  load(-1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, 1e30});
  ASSERT_EQ(spx_lp_driver(model_, PX_METHOD_PSIMPLEX), 0);
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, 11.0, 1e-9);
  int st = 0;
  ASSERT_EQ(PXgetSolutionStatus(model_, &st), 0);
  EXPECT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
  std::vector<double> x(2), y(2), s(2), d(2);
  ASSERT_EQ(PXgetPrimalSolution(model_, x.data()), 0);
  ASSERT_EQ(PXgetDualSolution(model_, y.data()), 0);
  ASSERT_EQ(PXgetSlacks(model_, s.data()), 0);
  ASSERT_EQ(PXgetReducedCosts(model_, d.data()), 0);
  EXPECT_NEAR(x[0], 3.0, 1e-9);
  EXPECT_NEAR(x[1], 1.0, 1e-9);
  EXPECT_NEAR(y[0], 2.0, 1e-9);
  EXPECT_NEAR(y[1], 0.0, 1e-9);
  EXPECT_NEAR(s[1], 1.0, 1e-9);
  EXPECT_NEAR(d[0], 1.0, 1e-9);
  std::vector<int> cs(2), rs(2);
  ASSERT_EQ(PXgetBasis(model_, cs.data(), rs.data()), 0);
  EXPECT_EQ(cs[0], -2);  // x at its upper bound
  EXPECT_GE(cs[1], 0);   // y basic
  EXPECT_EQ(rs[0], -1);  // tight row: logical nonbasic
  EXPECT_GE(rs[1], 0);   // slack row: logical basic
}

TEST_F(ModelLp, InfeasibleAndUnboundedModelsGetTheirStatus) {
  load(1, {1, 1}, {{1, 1}, {1, 1}}, {1, 3}, "LG", {0, 0}, {1e30, 1e30});
  ASSERT_EQ(spx_lp_driver(model_, PX_METHOD_PSIMPLEX), 0);
  int st = 0;
  ASSERT_EQ(PXgetSolutionStatus(model_, &st), 0);
  EXPECT_EQ(st, PX_STATUS_INFEASIBLE);

  ASSERT_EQ(PXdeleteModel(&model_), 0);
  int err;
  model_ = PXcreateModel(env_, &err);
  load(1, {-1, -1}, {{1, -1}}, {1}, "L", {0, 0}, {1e30, 1e30});
  ASSERT_EQ(spx_lp_driver(model_, PX_METHOD_PSIMPLEX), 0);
  ASSERT_EQ(PXgetSolutionStatus(model_, &st), 0);
  EXPECT_EQ(st, PX_STATUS_UNBOUNDED);
}

// A netlib LP read by the library's MPS reader (boeing1 has ranged rows)
// solves to its published objective through the driver.
TEST_F(ModelLp, NetlibFileThroughTheLibraryReader) {
  std::string path = pxtest::netlib_file("boeing1");
  if (path.empty()) GTEST_SKIP() << "netlib data absent";
  ASSERT_EQ(PXreadMPSFile(model_, path.data(), -1), 0);
  ASSERT_EQ(spx_lp_driver(model_, PX_METHOD_PSIMPLEX), 0);
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, -335.21356751, 1e-6 * 335.21356751);
}

TEST_F(ModelLp, ModelWithoutDataIsRefused) {
  EXPECT_EQ(spx_lp_driver(model_, PX_METHOD_PSIMPLEX), 2031);
  EXPECT_EQ(spx_lp_driver(nullptr, PX_METHOD_PSIMPLEX), 2010);
}

TEST_F(ModelLp, BitmaskHelpersSetAndClearBits) {
  int v = -1;
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRTFG, 0x10), 0);
  ASSERT_EQ(PXupdate_bitmask_on(model_, PX_IPARAM_LP_PRTFG, 0x3), 0);
  ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_PRTFG, &v), 0);
  EXPECT_EQ(v, 0x13);
  ASSERT_EQ(PXupdate_bitmask_off(model_, PX_IPARAM_LP_PRTFG, 0x11), 0);
  ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_PRTFG, &v), 0);
  EXPECT_EQ(v, 0x2);
  // a mask with no bit set in the parameter changes nothing
  ASSERT_EQ(PXupdate_bitmask_off(model_, PX_IPARAM_LP_PRTFG, 0x100), 0);
  ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_PRTFG, &v), 0);
  EXPECT_EQ(v, 0x2);
  // an unknown parameter: the getter's error, nothing written
  int e1 = PXgetModelIntParameter(model_, 999999, &v);
  EXPECT_NE(e1, 0);
  EXPECT_EQ(PXupdate_bitmask_on(model_, 999999, 1), e1);
}

}  // namespace
