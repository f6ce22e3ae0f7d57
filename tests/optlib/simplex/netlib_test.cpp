/*
 * netlib_test.cpp - the primal simplex on a subset of the netlib LPs against
 * their published optimal objective values (relative 1e-6). Skipped when
 * the netlib folder is absent.
 */
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "mps_loader.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace {

class Netlib : public ::testing::TestWithParam<const char *> {};

TEST_P(Netlib, SolvesToPublishedObjective) {
  auto ref = pxtest::netlib_references();
  std::string name = GetParam();
  if (ref.empty() || !ref.count(name)) GTEST_SKIP() << "netlib data absent";
  std::string path = pxtest::netlib_file(name);
  if (path.empty()) GTEST_SKIP() << name << " absent";
  pxtest::MpsLp lp;
  ASSERT_EQ(pxtest::read_mps(path, &lp), "");
  pxi::spx_lp_params par;
  pxi::spx_lp_data d = lp.view();
  pxi::spx_lp_result res;
  ASSERT_EQ(pxi::spx_solve_lp(&par, &d, nullptr, &res), 0);
  EXPECT_EQ(res.xstat, pxi::XSTAT_OPT);
  double want = ref[name];
  EXPECT_LE(std::fabs(res.obj - want), 1e-6 * std::max(1.0, std::fabs(want)))
      << name << ": got " << res.obj << ", want " << want;
  EXPECT_LE(res.pinf, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Subset, Netlib, ::testing::ValuesIn(pxtest::kNetlibSubset),
                         pxtest::netlib_test_name<::testing::TestParamInfo<const char *>>);

}  // namespace
