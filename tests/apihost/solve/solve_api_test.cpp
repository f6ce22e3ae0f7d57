// The solve driver's optimize step and solution report in the API build:
// output lines only (no progress-bar caption in the report, the optimize
// step's caption as a line), the report's values, and a report interrupted
// through the callable API's interrupt flag ending with "<...truncated...>".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve/solve.h"
#include "testhost.h"
#include "../testhost/api_engine_fixture.h"

namespace {

class ApiSolve : public ApiEngineTest {
 protected:
  ApiSolve() : ApiEngineTest(1u << 18) {}
  void SetUp() override {
    ApiEngineTest::SetUp();
    logToFile();
    ASSERT_EQ(CREATEPEXOR(t()), 1);
    int32_t err = -1;
    t()->pxModel = pxw_create_model(t(), &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    tavr::solve::release_solution(heap.data(), t());
    (void)pxw_delete_model(t());
    (void)pxw_delete_env(t());
    ApiEngineTest::TearDown();
  }
  // min sum x_j subject to x_j >= 1 for j = 1..n: optimum n, every row binding.
  void loadCover(int32_t n) {
    int32_t m = n, sense = 1, nz = n;
    double oc = 0;
    std::vector<double> c(n, 1.0), b(n, 1.0), a(n, 1.0), lb(n, 0.0), ub(n, 1e30);
    std::string types(n, 'G');
    std::vector<int32_t> beg(n + 1), rows(n);
    for (int32_t j = 0; j <= n; ++j) beg[j] = j;
    for (int32_t j = 0; j < n; ++j) rows[j] = j;
    ASSERT_EQ(pxw_load_lp_data(t(), &m, &n, &sense, &oc, c.data(), b.data(), types.data(), &nz, beg.data(),
                               nullptr, a.data(), rows.data(), lb.data(), ub.data()),
              0);
  }
  void report() {
    int32_t all = 1, summary = -1, kind = 0;
    OUTSOL(heap.data(), t(), &all, " ", 0, " ", 0, &summary, &kind);
  }
};

TEST_F(ApiSolve, ReportIsOutputLinesOnly) {
  loadCover(3);
  ASSERT_EQ(SOLVEIT(heap.data(), t()), 0);
  EXPECT_NEAR(t()->solve.objValue, 3.0, 1e-7);
  report();
  const std::string o = written();
  EXPECT_NE(o.find(" Solving ..."), std::string::npos) << o;  // the caption became a line
  EXPECT_EQ(o.find("Building solution report"), std::string::npos);
  EXPECT_NE(o.find("Reduced Cost"), std::string::npos);
  EXPECT_NE(o.find("Dual Price"), std::string::npos);
  EXPECT_EQ(testhost::count("RECVAR"), 0);
}

TEST_F(ApiSolve, InterruptEndsALongReportAtAPollingPoint) {
  loadCover(150);
  ASSERT_EQ(SOLVEIT(heap.data(), t()), 0);
  ASSERT_NE(t()->solutionHeld, 0);
  testhost::state().interruptCalls = 0;
  testhost::state().interruptAfter = 0;  // every poll from now on asks to stop
  report();
  const std::string o = written();
  EXPECT_NE(o.find("<...truncated...>"), std::string::npos) << o;
  EXPECT_EQ(o.find("Slack or Surplus"), std::string::npos);  // stopped among the variables
  EXPECT_NE(o.find("[Error Code:   73]"), std::string::npos);
}

}  // namespace
