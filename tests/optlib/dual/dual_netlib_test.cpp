/*
 * dual_netlib_test.cpp - the dual simplex and the primal simplex on a subset
 * of the netlib LPs: both reach the published optimal objective (relative
 * 1e-6) with equal statuses and a primal feasible point. Skipped when the
 * netlib folder is absent.
 */
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "../simplex/mps_loader.h"
#include "simplex/dual.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace {

class DualNetlib : public ::testing::TestWithParam<const char *> {};

TEST_P(DualNetlib, DualAndPrimalReachPublishedObjective) {
  auto ref = pxtest::netlib_references();
  std::string name = GetParam();
  if (ref.empty() || !ref.count(name)) GTEST_SKIP() << "netlib data absent";
  std::string path = pxtest::netlib_file(name);
  if (path.empty()) GTEST_SKIP() << name << " absent";
  pxtest::MpsLp lp;
  ASSERT_EQ(pxtest::read_mps(path, &lp), "");
  pxi::spx_lp_params par;
  pxi::spx_lp_data d = lp.view();
  const double want = ref[name];
  const double tol = 1e-6 * std::max(1.0, std::fabs(want));

  pxi::spx_lp_result dual;
  ASSERT_EQ(pxi::spx_solve_lp_dual(&par, &d, nullptr, &dual), 0);
  EXPECT_EQ(dual.xstat, pxi::XSTAT_OPT);
  EXPECT_LE(std::fabs(dual.obj - want), tol) << name << ": dual " << dual.obj << ", want " << want;
  EXPECT_LE(dual.pinf, 1e-6);

  // The artificial-bounds phase in place of the auxiliary problem.
  pxi::spx_lp_params par3 = par;
  par3.dual_phase = 3;
  pxi::spx_lp_result art;
  ASSERT_EQ(pxi::spx_solve_lp_dual(&par3, &d, nullptr, &art), 0);
  EXPECT_EQ(art.xstat, pxi::XSTAT_OPT);
  EXPECT_LE(std::fabs(art.obj - want), tol) << name << ": artificial bounds " << art.obj;

  pxi::spx_lp_result primal;
  ASSERT_EQ(pxi::spx_solve_lp(&par, &d, nullptr, &primal), 0);
  EXPECT_EQ(primal.xstat, dual.xstat);
  EXPECT_LE(std::fabs(primal.obj - dual.obj), tol) << name << ": primal " << primal.obj;
}

INSTANTIATE_TEST_SUITE_P(Subset, DualNetlib, ::testing::ValuesIn(pxtest::kNetlibSubset),
                         pxtest::netlib_test_name<::testing::TestParamInfo<const char *>>);

}  // namespace
