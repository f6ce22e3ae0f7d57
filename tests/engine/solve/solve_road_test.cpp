// The road of one solve through the command interpreter: a model typed at
// the terminal, GO, the result summary and the solution report; the library
// environment made by the first solve; a changed model text makes the held
// solution stale for the range checks.
#include <cmath>
#include <string>

#include "../core/engine_fixture.h"
#include "neighbours.h"
#include "service.h"

namespace {

// The number after `label` on the first line holding it.
double value_after(const std::string &out, const std::string &label) {
  size_t p = out.find(label);
  if (p == std::string::npos) return NAN;
  return std::strtod(out.c_str() + p + label.size(), nullptr);
}

class SolveRoad : public SolvingEngineTest {};

TEST_F(SolveRoad, FirstSolveCreatesTheLibraryEnvironment) {
  ASSERT_EQ(t->pxEnv, 0);  // nothing at start-up creates it
  run({"SET LINEAR 1", "MODEL:", "[PROFIT] MAX = 3 * X + 2 * Y;", "[CAP] X + Y <= 4;", "[LAB] X + 3 * Y <= 7;",
       "X <= 3;", "END", "GO"});
  EXPECT_NE(t->pxEnv, 0);
  const std::string o = out();
  EXPECT_EQ(msgs(191), 0) << o;
  EXPECT_NEAR(value_after(o, "Objective value:"), 11.0, 1e-6) << o;
  EXPECT_NE(o.find("Global optimal solution found."), std::string::npos);
  EXPECT_NE(o.find("PROFIT"), std::string::npos);  // the objective row by its name
  EXPECT_NE(o.find("Dual Price"), std::string::npos);
  int32_t ok = 0;
  TSTOPT(heap.data(), t, &ok);
  EXPECT_EQ(ok, -1);
  // A new model text: the held solution no longer belongs to it.
  run({"MODEL:", "MAX = Z;", "Z <= 1;", "END"});
  TSTOPT(heap.data(), t, &ok);
  EXPECT_EQ(ok, 0);
}

TEST_F(SolveRoad, StatusesOfInfeasibleAndUnboundedModels) {
  run({"MODEL:", "MIN = X + Y;", "X + Y <= 1;", "X + Y >= 3;", "END", "GO"});
  EXPECT_EQ(msgs(81), 1) << out();
  EXPECT_EQ(out().find("Reduced Cost"), std::string::npos);
  testhost::reset();
  run({"MODEL:", "MAX = X + Y;", "X - Y <= 1;", "END", "GO"});
  EXPECT_EQ(msgs(82), 1) << out();
  EXPECT_EQ(out().find("Reduced Cost"), std::string::npos);
}

}  // namespace
