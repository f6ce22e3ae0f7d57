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

INSTANTIATE_TEST_SUITE_P(Subset, Netlib,
                         ::testing::Values("afiro", "adlittle", "blend", "sc50a", "sc50b", "sc105",
                                           "sc205", "share2b", "share1b", "kb2", "stocfor1",
                                           "stocfor2", "boeing1", "boeing2", "bore3d",
                                           "recipe", "scagr7", "scagr25", "israel", "capri",
                                           "brandy", "e226", "agg", "agg2", "agg3",
                                           "vtp.base", "lotfi", "finnis", "grow7", "grow15",
                                           "standata", "standmps", "scorpion", "beaconfd",
                                           "degen2", "bandm", "etamacro", "fffff800",
                                           "forplan", "gfrd-pnc", "modszk1", "scfxm1",
                                           "scfxm2", "scrs8", "scsd1", "scsd6", "sctap1",
                                           "sctap2", "seba", "shell", "ship04s", "ship04l",
                                           "ship08s", "sierra", "stair", "tuff", "pilot4",
                                           "fit1d", "25fv47", "bnl1", "czprob", "ganges",
                                           "perold", "wood1p", "maros", "nesm"),
                         [](const auto &info) {
                           std::string s = info.param;
                           for (auto &c : s)
                             if (c == '.' || c == '-') c = '_';
                           return s;
                         });

}  // namespace
