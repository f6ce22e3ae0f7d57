// A primal point loaded into an instruction-list model: slacks, objective
// and infeasibility come from the rows' code, nonlinear terms included.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nlpstore_fixture.h"

using nlpstore::IlModel;
using nlpstore::Lib;

TEST(NlpSolution, PrimalLoadEvaluatesTheRows) {
  const double e = std::exp(1.0), e2 = std::exp(2.0);
  struct Case {
    std::vector<double> x, slack;
    double obj, pinf;
  } cases[] = {
      // exp(x0) + x1 - 5 <= 0;  x0 + x1 + x2 - 1 >= 0;  x1 x2 - 2 = 0
      {{1, 1, 2}, {4 - e, -3, 0}, 3, 0},
      {{2, 1, 1}, {4 - e2, -3, 1}, 3, (e2 - 4) + 1},
  };
  for (Case &c : cases) {
    Lib lib;
    IlModel il = nlpstore::small_model();
    ASSERT_EQ(il.load(lib.m), 0);
    int status = PX_STATUS_FEASIBLE;
    ASSERT_EQ(PXloadPrimalSolution(lib.m, &status, nullptr, c.x.data(), nullptr, nullptr), 0);
    std::vector<double> slack(3);
    ASSERT_EQ(PXgetSlacks(lib.m, slack.data()), 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(slack[i], c.slack[i], 1e-12) << "row " << i;
    double obj = 0, pinf = -1;
    ASSERT_EQ(PXgetInfo(lib.m, PX_DINFO_POBJ, &obj), 0);
    ASSERT_EQ(PXgetInfo(lib.m, PX_DINFO_PINFEAS, &pinf), 0);
    EXPECT_NEAR(obj, c.obj, 1e-12);
    EXPECT_NEAR(pinf, c.pinf, 1e-12);
  }
}
