// The optimize step, the result summary and the solution report over small
// LPs loaded straight into the library model of the engine state: values,
// reduced costs, slacks and dual prices against the known solution, the
// statuses of infeasible and unbounded models, the short (NONZ) form, the
// name filter, and the held-solution test.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve/solve.h"

namespace {

constexpr int32_t kMax = -1, kMin = 1;
constexpr double kInf = 1e30;

// Numbers on the report line that begins (after blanks) with `name`.
std::vector<double> numbers_of(const std::string &out, const std::string &name) {
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first != name) continue;
    std::vector<double> v;
    double d;
    while (words >> d) v.push_back(d);
    return v;
  }
  return {};
}

// The number after `label` on the first line holding it.
double value_after(const std::string &out, const std::string &label) {
  size_t p = out.find(label);
  if (p == std::string::npos) return NAN;
  return std::strtod(out.c_str() + p + label.size(), nullptr);
}

class SolveReport : public LibraryEngineTest {
 protected:
  void TearDown() override {
    tavr::solve::release_solution(heap.data(), t);
    LibraryEngineTest::TearDown();
  }
  // Loads an LP given column-wise; names X1.. and R1.. when named.
  void load(int32_t sense, std::vector<double> c, std::vector<double> b, std::string types,
            std::vector<int32_t> beg, std::vector<int32_t> rows, std::vector<double> a, std::vector<double> lb,
            std::vector<double> ub, std::vector<std::string> vnames, std::vector<std::string> cnames) {
    int32_t m = static_cast<int32_t>(b.size()), n = static_cast<int32_t>(c.size()), nz = static_cast<int32_t>(a.size());
    double oc = 0;
    ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c.data(), b.data(), types.data(), &nz, beg.data(), nullptr,
                               a.data(), rows.data(), lb.data(), ub.data()),
              0);
    std::vector<char *> vp, cp;
    for (auto &s : vnames) vp.push_back(s.data());
    for (auto &s : cnames) cp.push_back(s.data());
    if (!vp.empty()) {
      ASSERT_EQ(pxw_load_var_names(t, vp.data()), 0);
    }
    if (!cp.empty()) {
      ASSERT_EQ(pxw_load_con_names(t, cp.data()), 0);
    }
  }
  /* max 3X + 2Y  s.t.  CAP: X + Y <= 4,  LAB: X + 3Y <= 7,  0 <= X <= 3, Y >= 0.
   * Optimum 11 at (3, 1): CAP binding with dual 2, LAB slack 1 with dual 0;
   * X at its upper bound with reduced cost 1, Y basic. */
  void loadProductMix() {
    load(kMax, {3, 2}, {4, 7}, "LL", {0, 2, 4}, {0, 1, 0, 1}, {1, 1, 1, 3}, {0, 0}, {3, kInf}, {"X", "Y"},
         {"CAP", "LAB"});
  }
  int32_t solve() {
    t->solve.solveCount += 1;  // as the driver counts a finished solve
    return SOLVEIT(heap.data(), t);
  }
  void report(int32_t all, const std::string &names = "") {
    int32_t summary = -1, kind = 0;
    OUTSOL(heap.data(), t, &all, " ", 0, names.c_str(), static_cast<int32_t>(names.size()), &summary, &kind);
  }
};

TEST_F(SolveReport, OptimalLpReportsValuesReducedCostsSlacksAndDuals) {
  loadProductMix();
  ASSERT_EQ(solve(), 0);
  EXPECT_TRUE(t->solStatus == PX_STATUS_OPTIMAL || t->solStatus == PX_STATUS_BASIC_OPTIMAL);
  EXPECT_NE(t->solutionHeld, 0);
  EXPECT_NEAR(t->solve.objValue, 11.0, 1e-7);

  RESULTSUMMARY(heap.data(), t);
  report(1);
  const std::string o = out();
  EXPECT_NE(o.find("Global optimal solution found."), std::string::npos) << o;
  EXPECT_NEAR(value_after(o, "Objective value:"), 11.0, 1e-6);
  EXPECT_NE(o.find("Model Class:"), std::string::npos);

  auto x = numbers_of(o, "X"), y = numbers_of(o, "Y");
  ASSERT_EQ(x.size(), 2u) << o;
  ASSERT_EQ(y.size(), 2u);
  EXPECT_NEAR(x[0], 3.0, 1e-6);
  EXPECT_NEAR(std::fabs(x[1]), 1.0, 1e-6);  // at its upper bound: one unit of objective per unit
  EXPECT_NEAR(y[0], 1.0, 1e-6);
  EXPECT_NEAR(y[1], 0.0, 1e-9);

  auto obj = numbers_of(o, "1"), cap = numbers_of(o, "CAP"), lab = numbers_of(o, "LAB");
  ASSERT_EQ(obj.size(), 2u) << o;
  ASSERT_EQ(cap.size(), 2u);
  ASSERT_EQ(lab.size(), 2u);
  EXPECT_NEAR(obj[0], 11.0, 1e-6);
  EXPECT_NEAR(obj[1], 1.0, 1e-9);  // a maximized objective's own price
  EXPECT_NEAR(cap[0], 0.0, 1e-9);
  EXPECT_NEAR(cap[1], 2.0, 1e-6);  // one more unit of capacity is worth 2
  EXPECT_NEAR(lab[0], 1.0, 1e-6);
  EXPECT_NEAR(lab[1], 0.0, 1e-9);
  EXPECT_NE(o.find("Slack or Surplus"), std::string::npos);
  EXPECT_NE(o.find("Reduced Cost"), std::string::npos);
  // The GUI gets each reported variable and a progress bar for the report.
  EXPECT_EQ(testhost::count("RECVAR"), 2);
  EXPECT_EQ(testhost::count("TSBREMV"), testhost::count("TSBPOST"));
}

TEST_F(SolveReport, MinimizedModelKeepsSignsOfDualPrices) {
  /* min 2A + 3B  s.t.  NEED: A + B >= 10,  LIM: A <= 6.  Optimum 24 at (6, 4):
   * NEED binding (one more unit costs 3), LIM binding (one more unit saves 1). */
  load(kMin, {2, 3}, {10, 6}, "GL", {0, 2, 3}, {0, 1, 0}, {1, 1, 1}, {0, 0}, {kInf, kInf}, {"A", "B"},
       {"NEED", "LIM"});
  ASSERT_EQ(solve(), 0);
  EXPECT_NEAR(t->solve.objValue, 24.0, 1e-7);
  report(1);
  const std::string o = out();
  auto a = numbers_of(o, "A"), b = numbers_of(o, "B"), need = numbers_of(o, "NEED"), lim = numbers_of(o, "LIM");
  ASSERT_EQ(a.size(), 2u) << o;
  EXPECT_NEAR(a[0], 6.0, 1e-6);
  EXPECT_NEAR(b[0], 4.0, 1e-6);
  ASSERT_EQ(need.size(), 2u);
  ASSERT_EQ(lim.size(), 2u);
  EXPECT_NEAR(need[0], 0.0, 1e-9);
  EXPECT_NEAR(lim[0], 0.0, 1e-9);
  // Raising NEED worsens (raises) a minimum by 3; raising LIM improves it by 1.
  EXPECT_NEAR(std::fabs(need[1]), 3.0, 1e-6);
  EXPECT_NEAR(std::fabs(lim[1]), 1.0, 1e-6);
  EXPECT_LT(need[1] * lim[1], 0.0);
  EXPECT_NEAR(numbers_of(o, "1")[1], -1.0, 1e-9);
}

TEST_F(SolveReport, GreaterOrEqualRowsShowTheirSurplus) {
  /* min A + B  s.t.  LOW: A >= 2,  BIG: A + B >= -3,  CAP: B <= 5.  Optimum 2 at (2, 0):
   * BIG has activity 2 and surplus 5, CAP slack 5; no row shows a negative amount. */
  load(kMin, {1, 1}, {2, -3, 5}, "GGL", {0, 2, 4}, {0, 1, 1, 2}, {1, 1, 1, 1}, {0, 0}, {kInf, kInf}, {"A", "B"},
       {"LOW", "BIG", "CAP"});
  ASSERT_EQ(solve(), 0);
  EXPECT_NEAR(t->solve.objValue, 2.0, 1e-7);
  report(1);
  const std::string o = out();
  auto low = numbers_of(o, "LOW"), big = numbers_of(o, "BIG"), cap = numbers_of(o, "CAP");
  ASSERT_EQ(big.size(), 2u) << o;
  EXPECT_NEAR(low[0], 0.0, 1e-9);
  EXPECT_NEAR(big[0], 5.0, 1e-7);
  EXPECT_NEAR(cap[0], 5.0, 1e-7);
}

TEST_F(SolveReport, ShortFormKeepsNonzeroVariablesAndBindingRows) {
  /* max X + Y  s.t.  R1: X <= 2,  R2: X + Y <= 2,  R3: Y <= 5: optimum 2 with
   * R2 binding, R3 slack; the optimal vertex sets one of X, Y to zero. */
  load(kMax, {1, 0.5}, {2, 2, 5}, "LLL", {0, 2, 4}, {0, 1, 1, 2}, {1, 1, 1, 1}, {0, 0}, {kInf, kInf},
       {"X", "Y"}, {"R1", "R2", "R3"});
  ASSERT_EQ(solve(), 0);
  EXPECT_NEAR(t->solve.objValue, 2.0, 1e-7);  // X = 2, Y = 0
  report(0);
  const std::string o = out();
  EXPECT_FALSE(numbers_of(o, "X").empty()) << o;
  EXPECT_TRUE(numbers_of(o, "Y").empty());   // zero value
  EXPECT_FALSE(numbers_of(o, "R2").empty()); // binding
  EXPECT_TRUE(numbers_of(o, "R3").empty());  // slack 3
  EXPECT_FALSE(numbers_of(o, "1").empty());  // the objective always shows
}

TEST_F(SolveReport, NameListKeepsOnlyTheNamedObjects) {
  loadProductMix();
  ASSERT_EQ(solve(), 0);
  report(1, "Y LAB");
  const std::string o = out();
  EXPECT_TRUE(numbers_of(o, "X").empty()) << o;
  EXPECT_FALSE(numbers_of(o, "Y").empty());
  EXPECT_FALSE(numbers_of(o, "LAB").empty());
  EXPECT_TRUE(numbers_of(o, "CAP").empty());
}

TEST_F(SolveReport, WithoutDualComputationsOnlyValuesAndSlacksShow) {
  loadProductMix();
  ASSERT_EQ(solve(), 0);
  t->wsInt[46] = 0;  // DUALCO 0
  report(1);
  const std::string o = out();
  EXPECT_EQ(o.find("Dual Price"), std::string::npos) << o;
  EXPECT_EQ(o.find("Reduced Cost"), std::string::npos);
  EXPECT_EQ(numbers_of(o, "X").size(), 1u);
  EXPECT_EQ(numbers_of(o, "LAB").size(), 1u);
}

TEST_F(SolveReport, InfeasibleAndUnboundedModelsHoldNoSolution) {
  struct Case {
    const char *what;
    int32_t sense;
    std::vector<double> c, b;
    std::string types;
    int32_t status;
    const char *text;
  };
  // X + Y <= 1 with X + Y >= 3 is infeasible; max X + Y over X - Y <= 1 is unbounded.
  const Case cases[] = {
      {"infeasible", kMin, {1, 1}, {1, 3}, "LG", PX_STATUS_INFEASIBLE, "No feasible solution found."},
      {"unbounded", kMax, {1, 1}, {1, 1}, "LL", PX_STATUS_UNBOUNDED, "Unbounded solution."},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    int32_t err = -1;
    (void)pxw_delete_model(t);
    t->pxModel = pxw_create_model(t, &err);
    testhost::reset();
    if (k.status == PX_STATUS_INFEASIBLE)
      load(k.sense, k.c, k.b, k.types, {0, 2, 4}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0}, {kInf, kInf}, {"X", "Y"},
           {"A", "B"});
    else
      load(k.sense, k.c, {1, 1e9}, k.types, {0, 1, 2}, {0, 0}, {1, -1}, {0, 0}, {kInf, kInf}, {"X", "Y"},
           {"A", "B"});
    ASSERT_EQ(solve(), 0);
    EXPECT_EQ(t->solStatus, k.status);
    EXPECT_EQ(t->solutionHeld, 0);
    int32_t ok = 1;
    TSTOPT(heap.data(), t, &ok);
    EXPECT_EQ(ok, 0);
    RESULTSUMMARY(heap.data(), t);
    EXPECT_NE(out().find(k.text), std::string::npos) << out();
  }
}

TEST_F(SolveReport, IntegerModelIsSolvedAsAMipRatherThanAsItsRelaxation) {
  // max 3X + 2Y, X + Y <= 4.5, X + 3Y <= 7, X <= 3: the relaxation takes
  // Y = 4/3 (35/3); with Y integer the optimum is X = 3, Y = 1 (11).
  load(kMax, {3, 2}, {4.5, 7}, "LL", {0, 2, 4}, {0, 1, 0, 1}, {1, 1, 1, 3}, {0, 0}, {3, kInf}, {"X", "Y"},
       {"CAP", "LAB"});
  char types[] = "CI";
  ASSERT_EQ(pxw_load_var_type(t, types), 0);
  ASSERT_EQ(solve(), 0);
  EXPECT_EQ(t->solStatus, PX_STATUS_OPTIMAL);
  EXPECT_NE(t->solutionHeld, 0);
  EXPECT_NEAR(t->solve.objValue, 11.0, 1e-7);
  EXPECT_NEAR(t->solve.objBound, 11.0, 1e-7);
  RESULTSUMMARY(heap.data(), t);
  report(1);
  const std::string o = out();
  EXPECT_NEAR(value_after(o, "Objective bound:"), 11.0, 1e-6) << o;
  auto y = numbers_of(o, "Y"), lab = numbers_of(o, "LAB");
  ASSERT_EQ(y.size(), 2u) << o;
  EXPECT_NEAR(y[0], 1.0, 1e-7);
  ASSERT_EQ(lab.size(), 2u) << o;
  EXPECT_NEAR(lab[0], 1.0, 1e-7);  // 7 - (3 + 3)
  EXPECT_EQ(msgs(191), 0);
}

TEST_F(SolveReport, InterruptFromTheHostStopsTheSolve) {
  loadProductMix();
  testhost::state().interruptAfter = 0;
  (void)solve();
  EXPECT_EQ(t->solve.optError, 2023);
  EXPECT_EQ(t->interruptFlag, 1);
}

TEST_F(SolveReport, NoModelIsALibraryError) {
  (void)pxw_delete_model(t);
  t->pxModel = 0;
  EXPECT_EQ(solve(), 2031);
  EXPECT_EQ(msgs(191), 1);
}

TEST_F(SolveReport, ClockCountsRunTimeWithoutPauses) {
  CLOCKSTART(t);
  double a = CLOCKGETRUNTIME(t);
  EXPECT_GE(a, 0.0);
  CLOCKPAUSESTART(t);
  CLOCKPAUSESTOP(t);
  CLOCKSTOP(t);
  double b = CLOCKGETRUNTIME(t);
  EXPECT_GE(b, a);
  EXPECT_DOUBLE_EQ(CLOCKGETRUNTIME(t), b);  // stopped: the stored value
  CLOCKCLEAR(t);
  EXPECT_EQ(CLOCKGETRUNTIME(t), 0.0);
}

TEST_F(SolveReport, TimeLimitCountsFromTheStartOfTheRun) {
  t->wsInt[10] = 1;  // TIMLIM 1 second
  t->startSecs -= 3600.0;  // the engine has been up for an hour
  CLOCKSTART(t);
  EXPECT_FALSE(TIMEUP(t));  // the run has only begun
  t->clkStart -= 2.0;       // two seconds into the run
  EXPECT_TRUE(TIMEUP(t));
  t->wsInt[10] = 0;
  EXPECT_FALSE(TIMEUP(t));  // no limit
}

TEST(SolveFormat, NumbersKeepSevenSignificantDigits) {
  using tavr::solve::fmt_number;
  EXPECT_EQ(fmt_number(14500.0, 0), "14500.00");
  EXPECT_EQ(fmt_number(80.95438113, 0), "80.95438");
  EXPECT_EQ(fmt_number(0.0, 0), "0.000000");
  EXPECT_EQ(fmt_number(1e-15, 0), "0.000000");
  EXPECT_EQ(fmt_number(-2.5, 11), "  -2.500000");
  EXPECT_NE(fmt_number(1.5e14, 0).find('E'), std::string::npos);
}

}  // namespace
