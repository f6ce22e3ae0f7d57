/*
 * refactor_test.cpp - both simplex methods under both basis updates and
 * under short refactorization intervals: refactoring every iteration or
 * every few iterations exercises the paths that rebuild the factors,
 * recompute the basic values and restart the pricing, and the
 * Forrest-Tomlin update must follow the same bases as the product form; a
 * run must end at the published netlib optimum instead of circling between
 * refactorizations. Skipped when the netlib folder is absent.
 */
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <cctype>
#include <cmath>
#include <string>
#include <tuple>

#include "mps_loader.h"
#include "simplex/dual.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace {

// instance, refactorization interval, dual (1) or primal (0), basis update
// (0 product form, 1 Forrest-Tomlin)
using Case = std::tuple<const char *, int, int, int>;

class ShortRefactorInterval : public ::testing::TestWithParam<Case> {};

TEST_P(ShortRefactorInterval, ReachesPublishedObjective) {
  const auto [name, interval, dual, update_type] = GetParam();
  auto ref = pxtest::netlib_references();
  if (ref.empty() || !ref.count(name)) GTEST_SKIP() << "netlib data absent";
  std::string path = pxtest::netlib_file(name);
  if (path.empty()) GTEST_SKIP() << name << " absent";
  pxtest::MpsLp lp;
  ASSERT_EQ(pxtest::read_mps(path, &lp), "");
  pxi::spx_lp_params par;
  par.refacfrq = interval;
  par.lu_update_type = update_type;
  par.timlmt = 120;  // a circling run ends as a failure, not a hung suite
  pxi::spx_lp_data d = lp.view();
  pxi::spx_lp_result res;
  int rc = dual ? pxi::spx_solve_lp_dual(&par, &d, nullptr, &res)
                : pxi::spx_solve_lp(&par, &d, nullptr, &res);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(res.xstat, pxi::XSTAT_OPT);
  const double want = ref[name];
  EXPECT_LE(std::fabs(res.obj - want), 1e-6 * std::max(1.0, std::fabs(want)))
      << name << ": got " << res.obj << ", want " << want;
  EXPECT_LE(res.pinf, 1e-6);
  // each iteration refactors at most once, plus the checks of a verdict:
  // far more factorizations than iterations would mean a refactorization loop
  EXPECT_LE(res.nfact, 2.0 * res.iter + 20.0) << res.iter << " iterations";
}

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
  std::string s = std::get<0>(info.param);
  for (char &c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s + "_every" + std::to_string(std::get<1>(info.param)) +
         (std::get<2>(info.param) ? "_dual" : "_primal") +
         (std::get<3>(info.param) ? "_ft" : "_pf");
}

// Small and degenerate or badly scaled instances, each a few hundred
// iterations, so that refactoring at every step stays quick.
INSTANTIATE_TEST_SUITE_P(
    Netlib, ShortRefactorInterval,
    ::testing::Combine(::testing::Values("afiro", "sc105", "scagr7", "boeing2", "bore3d",
                                         "israel", "degen2", "bandm"),
                       ::testing::Values(1, 7), ::testing::Values(0, 1), ::testing::Values(0, 1)),
    case_name);

// The product form at the usual interval on the whole test subset (the
// other netlib tests run the default, the Forrest-Tomlin update).
INSTANTIATE_TEST_SUITE_P(
    ProductForm, ShortRefactorInterval,
    ::testing::Combine(::testing::ValuesIn(pxtest::kNetlibSubset), ::testing::Values(200),
                       ::testing::Values(0, 1), ::testing::Values(0)),
    case_name);

}  // namespace
