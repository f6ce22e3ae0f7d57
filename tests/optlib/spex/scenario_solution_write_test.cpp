// The scenario solution report of a solved two-stage program: its layout,
// the hand-worked values of each scenario, and the refused calls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pexor.h"

namespace {

constexpr double kInf = 1e30;

std::string slurp(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}


class ScenarioSolutionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    int rc = -1;
    env = PXcreateEnv(&rc, nullptr);
    ASSERT_EQ(rc, 0);
    m = PXcreateModel(env, &rc);
    ASSERT_EQ(rc, 0);
    path = ::testing::TempDir() + "/scensol_" + std::to_string(::getpid()) + ".txt";
    std::remove(path.c_str());
  }
  void TearDown() override {
    (void)PXdeleteEnv(&env);
    std::remove(path.c_str());
  }

  /* Newsvendor: order x at stage 0 at cost 1, sell y <= min(x, d) at stage 1
   * for price -c. d is 1 (p 0.3) or 3 (p 0.7); c is -2 or -3 (p 0.5 each).
   * Optimum x = 3, y = d. Scenario s = 2 * (demand index) + (price index):
   * objectives 1, 0, -3, -6; probabilities 0.15, 0.15, 0.35, 0.35;
   * slack of y - x <= 0 is 3 - d, of y <= d is 0. */
  void loadAndSolve() {
    double c[] = {1, -2}, b[] = {0, 3}, lb[] = {0, 0}, ub[] = {kInf, kInf}, a[] = {-1, 1, 1};
    char types[] = "LL";
    int beg[] = {0, 1, 3}, rows[] = {0, 0, 1};
    ASSERT_EQ(PXloadLPData(m, 2, 2, 1, 0, c, b, types, 3, beg, nullptr, a, rows, lb, ub), 0);
    int cst[] = {0, 1}, rst[] = {1, 1};
    ASSERT_EQ(PXloadStageData(m, 2, rst, cst), 0);
    ASSERT_EQ(PXloadStocParData(m, nullptr, nullptr), 0);
    double p[] = {0.3, 0.7}, d[] = {1, 3};
    ASSERT_EQ(PXaddDiscreteIndep(m, 1, -5, 0, 2, p, d, 0), 0);
    double q[] = {0.5, 0.5}, v[] = {-2, -3};
    int start[] = {0, 1, 2}, br[] = {-1, -1}, bc[] = {1, 1};
    ASSERT_EQ(PXaddDiscreteBlocks(m, 1, 2, q, start, br, bc, nullptr, v, 0), 0);
    int status = -1;
    ASSERT_EQ(PXsolveSP(m, &status), 0);
    ASSERT_TRUE(status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL) << status;
  }

  pPXenv env = nullptr;
  pPXmodel m = nullptr;
  std::string path;
};

struct Expected {
  int s;
  double prob, obj, demand, price;
};
const Expected kScen[] = {{0, 0.15, 1, 1, -2}, {1, 0.15, 0, 1, -3}, {2, 0.35, -3, 3, -2}, {3, 0.35, -6, 3, -3}};

// Checks one scenario's block starting at line `at` (its separator line) and
// returns the line after it.
size_t checkScenario(const std::vector<std::string> &lines, size_t at, const Expected &e) {
  auto num = [](const std::string &t) { return std::stod(t); };
  EXPECT_EQ(lines.at(at), "!/////////////////////////////////////////////////////////////////");
  char head[128];
  std::snprintf(head, sizeof head, "Scenario %d <_SC%06d>, Probability = %g", e.s, e.s, e.prob);
  EXPECT_EQ(lines.at(at + 1), head);
  EXPECT_EQ(lines.at(at + 2), "");
  double obj = 0;
  EXPECT_EQ(std::sscanf(lines.at(at + 3).c_str(), "Objective Value = %lf", &obj), 1) << lines.at(at + 3);
  EXPECT_NEAR(obj, e.obj, 1e-7);

  // Stochastic parameters: the demand (rhs of row 1), then the price.
  EXPECT_EQ(lines.at(at + 5), "Stochastic Parameters");
  char hdr[128];
  std::snprintf(hdr, sizeof hdr, "%12s %16s %16s", "Index", "StocParam", "Outcome");
  EXPECT_EQ(lines.at(at + 7), hdr);
  const double outcome[] = {e.demand, e.price};
  for (int i = 0; i < 2; ++i) {
    const std::string &l = lines.at(at + 9 + (size_t)i);
    EXPECT_EQ(l.size(), 12u + 1 + 16 + 1 + 16) << l;
    EXPECT_EQ(std::stoi(l.substr(0, 12)), i);
    EXPECT_NEAR(num(l.substr(30)), outcome[i], 1e-9);
  }

  size_t k = at + 12;
  EXPECT_EQ(lines.at(k), "Primal Solution");
  std::snprintf(hdr, sizeof hdr, "%12s %16s %16s %16s", "Period", "Variable", "Value/Activity", "Reduced Cost");
  EXPECT_EQ(lines.at(k + 2), hdr);
  const char *period[] = {"TIME0000", "TIME0001"};
  const double x[] = {3, e.demand};
  for (int j = 0; j < 2; ++j) {
    const std::string &l = lines.at(k + 4 + (size_t)j);
    EXPECT_EQ(l.size(), 12u + 3 * 17) << l;
    std::istringstream ls(l);
    std::string per, name, val, rc;
    ls >> per >> name >> val >> rc;
    EXPECT_EQ(per, period[j]);
    EXPECT_FALSE(name.empty());
    EXPECT_NEAR(num(val), x[j], 1e-7) << l;
  }
  k += 7;
  EXPECT_EQ(lines.at(k), "Dual Solution");
  std::snprintf(hdr, sizeof hdr, "%12s %16s %16s %16s", "Period", "Constraint", "Value/Activity", "Slacks");
  EXPECT_EQ(lines.at(k + 2), hdr);
  const double slack[] = {3 - e.demand, 0};
  for (int i = 0; i < 2; ++i) {
    const std::string &l = lines.at(k + 4 + (size_t)i);
    std::istringstream ls(l);
    std::string per, name, y, sl;
    ls >> per >> name >> y >> sl;
    EXPECT_EQ(per, "TIME0001");
    EXPECT_NEAR(std::fabs(num(sl)), slack[i], 1e-7) << l;
  }
  return k + 6;
}

std::vector<std::string> lineList(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST_F(ScenarioSolutionFile, OneScenarioReportsItsValues) {
  loadAndSolve();
  for (const Expected &e : kScen) {
    ASSERT_EQ(PXwriteScenarioSolutionFile(m, e.s, path.data()), 0);
    const std::vector<std::string> lines = lineList(slurp(path));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(checkScenario(lines, 1, e), lines.size()) << "nothing follows the scenario";
  }
}

TEST_F(ScenarioSolutionFile, MinusOneReportsEveryScenarioInOrder) {
  loadAndSolve();
  ASSERT_EQ(PXwriteScenarioSolutionFile(m, -1, path.data()), 0);
  const std::vector<std::string> lines = lineList(slurp(path));
  size_t at = 1;
  double total = 0;
  for (const Expected &e : kScen) {
    at = checkScenario(lines, at, e);
    total += e.prob * e.obj;
    if (at < lines.size()) {
      EXPECT_EQ(lines[at], "");
      ++at;
    }
  }
  EXPECT_EQ(at, lines.size());
  EXPECT_NEAR(total, -3, 1e-12);  // the hand-worked values add up to the optimum
}

TEST_F(ScenarioSolutionFile, RefusedCallsWriteNoFile) {
  char *name = path.data();
  EXPECT_EQ(PXwriteScenarioSolutionFile(nullptr, 0, name), 2010);
  EXPECT_EQ(PXwriteScenarioSolutionFile(m, 0, name), 2309);  // no stochastic data
  loadAndSolve();
  EXPECT_EQ(PXwriteScenarioSolutionFile(m, 0, nullptr), 2010);
  EXPECT_EQ(PXwriteScenarioSolutionFile(m, 4, name), 2012);  // index equal to the count
  EXPECT_EQ(PXwriteScenarioSolutionFile(m, -2, name), 2012);
  std::string bad = ::testing::TempDir() + "/no_such_dir_scensol/x.txt";
  EXPECT_EQ(PXwriteScenarioSolutionFile(m, 0, bad.data()), 2002);
  std::ifstream in(path);
  EXPECT_FALSE(in.good());
}

TEST_F(ScenarioSolutionFile, UnsolvedProgramHasNoSolutionToWrite) {
  double c[] = {1}, b[] = {1}, lb[] = {0}, ub[] = {kInf}, a[] = {1};
  char types[] = "G";
  int beg[] = {0, 1}, rows[] = {0};
  ASSERT_EQ(PXloadLPData(m, 1, 1, 1, 0, c, b, types, 1, beg, nullptr, a, rows, lb, ub), 0);
  int cst[] = {0}, rst[] = {1};
  ASSERT_EQ(PXloadStageData(m, 2, rst, cst), 0);
  ASSERT_EQ(PXloadStocParData(m, nullptr, nullptr), 0);
  double p[] = {0.5, 0.5}, d[] = {1, 2};
  ASSERT_EQ(PXaddDiscreteIndep(m, 0, -5, 0, 2, p, d, 0), 0);
  EXPECT_EQ(PXwriteScenarioSolutionFile(m, 0, path.data()), 2009);
  std::ifstream in(path);
  EXPECT_FALSE(in.good());
}

}  // namespace
