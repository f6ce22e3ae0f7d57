/*
 * clu_netlib_test.cpp - the primal and the dual simplex on netlib LPs with
 * the CLU engine selected: both reach the published optimal objective
 * (relative 1e-6) with a primal feasible point. Skipped when the netlib
 * folder is absent.
 */
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <cmath>
#include <string>

#include "../simplex/mps_loader.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace {

// Small and medium instances: degenerate, badly scaled, with free
// variables, ranged rows and fixed columns among them.
const char *const kCluSubset[] = {
    "afiro", "adlittle", "blend", "sc105", "share2b", "boeing1", "israel", "bandm",
    "scagr25", "e226", "degen2", "ship04s", "brandy", "agg2"};

// Watches, from the solve's log lines, which engine the working LP runs on.
struct EngineProbe {
  void *live = nullptr;
  int clu = 0, other = 0;
  static void log(void *data, const char *) {
    auto *p = static_cast<EngineProbe *>(data);
    auto *g = static_cast<const pxi::GLP *>(p->live);
    if (!g) return;
    if (g->lucore == 3 && g->clu && !g->slu) ++p->clu;
    else ++p->other;
  }
};

class CluNetlib : public ::testing::TestWithParam<const char *> {};

TEST_P(CluNetlib, PrimalAndDualReachPublishedObjective) {
  auto ref = pxtest::netlib_references();
  std::string name = GetParam();
  if (ref.empty() || !ref.count(name)) GTEST_SKIP() << "netlib data absent";
  std::string path = pxtest::netlib_file(name);
  if (path.empty()) GTEST_SKIP() << name << " absent";
  pxtest::MpsLp lp;
  ASSERT_EQ(pxtest::read_mps(path, &lp), "");
  pxi::spx_lp_params par;
  par.lu_core = 3;
  par.printlevel = 2;
  pxi::spx_lp_data d = lp.view();
  const double want = ref[name];
  const double tol = 1e-6 * std::max(1.0, std::fabs(want));

  EngineProbe probe;
  pxi::spx_solve_hooks hooks;
  hooks.log = EngineProbe::log;
  hooks.logdata = &probe;
  hooks.live = &probe.live;

  pxi::spx_lp_result primal;
  ASSERT_EQ(pxi::spx_solve_lp(&par, &d, &hooks, &primal), 0);
  EXPECT_EQ(primal.xstat, pxi::XSTAT_OPT);
  EXPECT_LE(std::fabs(primal.obj - want), tol) << name << ": primal " << primal.obj << ", want " << want;
  EXPECT_LE(primal.pinf, 1e-6);

  pxi::spx_lp_result dual;
  ASSERT_EQ(pxi::spx_solve_lp_dual(&par, &d, &hooks, &dual), 0);
  EXPECT_EQ(dual.xstat, pxi::XSTAT_OPT);
  EXPECT_LE(std::fabs(dual.obj - want), tol) << name << ": dual " << dual.obj << ", want " << want;
  EXPECT_LE(dual.pinf, 1e-6);
  EXPECT_GT(probe.clu, 0);
  EXPECT_EQ(probe.other, 0);
}

INSTANTIATE_TEST_SUITE_P(Subset, CluNetlib, ::testing::ValuesIn(kCluSubset),
                         pxtest::netlib_test_name<::testing::TestParamInfo<const char *>>);

}  // namespace
