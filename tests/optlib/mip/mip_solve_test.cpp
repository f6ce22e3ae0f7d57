// MIP solves of small hand-checked models (statuses, optima, feasibility of
// the point), a cross-check of random small integer programs against
// enumeration, the new-incumbent callback, limits, the post-solve queries
// and MIPLIB instances against their reference optima.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"

namespace {

using pxtest::ModelFixture;

struct MipCase {
  const char *name;
  int sense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<double> b;
  std::string rows;
  std::vector<double> lb, ub;
  std::string vars;
  int status;       // expected MIP status
  double objective; // expected optimum (status 1 only)
};

const MipCase kCases[] = {
    // LP relaxation 46.5 (x3 = 0.5); the best subset is {1, 4}.
    {"knapsack", -1, {16, 19, 23, 28}, {{2, 3, 4, 5}}, {7}, "L", {0, 0, 0, 0}, {1, 1, 1, 1},
     "BBBB", PX_STATUS_OPTIMAL, 44},
    // 2x + 2y = 3 has LP solutions but no integer one.
    {"integer infeasible", 1, {1, 1}, {{2, 2}}, {3}, "E", {0, 0}, {5, 5}, "II",
     PX_STATUS_INFEASIBLE, 0},
    // x + y >= 3 with two binaries: even the relaxation is infeasible.
    {"lp infeasible", 1, {1, 1}, {{1, 1}}, {3}, "G", {0, 0}, {1, 1}, "BB",
     PX_STATUS_INFEASIBLE, 0},
    {"unbounded relaxation", -1, {1, 1}, {{1, -1}}, {1}, "L", {0, 0}, {1e30, 1e30}, "II",
     PX_STATUS_UNBOUNDED, 0},
    // An improving ray in x, but y >= 1 and y <= 0 leave no point at all.
    {"infeasible with a ray", 1, {-1, 0}, {{0, 1}, {0, 1}}, {1, 0}, "GL", {0, 0}, {1e30, 10},
     "IC", PX_STATUS_INFEASIBLE, 0},
    // Relaxation at (-0.5, 2) = 3.5; y = 2 admits no integer x, so (0, 1) = 2.
    {"negative bounds", -1, {1, 2}, {{2, 2}, {1, -1}}, {3, -2.5}, "LG", {-4, -4}, {3, 3}, "II",
     PX_STATUS_OPTIMAL, 2},
    // 3a + 5b + 7c = 19 with fewest items: b = 1, c = 2.
    {"equality row", 1, {1, 1, 1}, {{3, 5, 7}}, {19}, "E", {0, 0, 0}, {10, 10, 10}, "III",
     PX_STATUS_OPTIMAL, 3},
    // Fixed charge: opening y costs 10, x >= 3 needs y open.
    {"mixed", 1, {10, 1}, {{-5, 1}, {0, 1}}, {0, 3}, "LG", {0, 0}, {1, 1e30}, "BC",
     PX_STATUS_OPTIMAL, 13},
    // A general integer with a continuous partner: x integer, 2x + z >= 7.4, min 3x + 2z.
    // x = 3 gives z = 1.4 (11.8); x = 4 gives 12; x = 2, z = 3.4 gives 12.8.
    {"general and continuous", 1, {3, 2}, {{2, 1}}, {7.4}, "G", {0, 0}, {10, 10}, "IC",
     PX_STATUS_OPTIMAL, 11.8},
};

class MipTable : public ModelFixture, public ::testing::WithParamInterface<MipCase> {};

// Largest violation of rows, bounds and integrality at x.
double violation(const MipCase &k, const std::vector<double> &x) {
  double v = 0;
  for (size_t i = 0; i < k.A.size(); ++i) {
    double a = 0;
    for (size_t j = 0; j < x.size(); ++j) a += k.A[i][j] * x[j];
    const char t = k.rows[i];
    if (t != 'G') v = std::max(v, a - k.b[i]);
    if (t != 'L') v = std::max(v, k.b[i] - a);
  }
  for (size_t j = 0; j < x.size(); ++j) {
    v = std::max({v, k.lb[j] - x[j], x[j] - k.ub[j]});
    if (k.vars[j] != 'C') v = std::max(v, std::fabs(x[j] - std::round(x[j])));
  }
  return v;
}

TEST_P(MipTable, SolvesToKnownAnswer) {
  const MipCase &k = GetParam();
  load(k.sense, k.c, k.A, k.b, k.rows, k.lb, k.ub);
  std::string vars = k.vars;
  ASSERT_EQ(PXloadVarType(model_, vars.data()), 0);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  EXPECT_EQ(status, k.status);
  int info = -1;
  ASSERT_EQ(PXgetIntInfo(model_, PX_IINFO_MIP_STATUS, &info), 0);
  EXPECT_EQ(info, k.status);
  if (k.status != PX_STATUS_OPTIMAL) {
    double obj;
    EXPECT_NE(PXgetMIPSolution(model_, &obj, nullptr), 0);
    return;
  }
  std::vector<double> x(k.c.size());
  double obj = 0;
  ASSERT_EQ(PXgetMIPSolution(model_, &obj, x.data()), 0);
  EXPECT_NEAR(obj, k.objective, 1e-6);
  EXPECT_LT(violation(k, x), 1e-6);
  double bound = 0;
  ASSERT_EQ(PXgetDouInfo(model_, PX_DINFO_MIP_BESTBOUND, &bound), 0);
  EXPECT_NEAR(bound, k.objective, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Small, MipTable, ::testing::ValuesIn(kCases),
                         [](const auto &info) {
                           std::string s = info.param.name;
                           for (char &ch : s)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return s;
                         });

// Random pure integer programs with 4 columns in [-2, 2] and 3 rows, checked
// against enumeration of all 625 points.
TEST_F(ModelFixture, RandomIntegerProgramsMatchEnumeration) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coef(-5, 5), rt(0, 5);
  int infeasible = 0, optimal = 0;
  for (int trial = 0; trial < 150; ++trial) {
    const int n = 4, m = 3;
    MipCase k{"r", trial % 2 ? 1 : -1, {}, {}, {}, "", {}, {}, "", 0, 0};
    for (int j = 0; j < n; ++j) {
      k.c.push_back(coef(rng));
      k.lb.push_back(-2);
      k.ub.push_back(2);
      k.vars += 'I';
    }
    for (int i = 0; i < m; ++i) {
      std::vector<double> row;
      for (int j = 0; j < n; ++j) row.push_back(coef(rng));
      k.A.push_back(row);
      k.b.push_back(coef(rng) + 0.5 * (trial % 3));
      const int r = rt(rng);
      k.rows += r == 0 ? 'E' : r % 2 ? 'L' : 'G';
    }
    // enumeration
    bool found = false;
    double best = 0;
    std::vector<double> x(n);
    for (int code = 0; code < 625; ++code) {
      int c = code;
      for (int j = 0; j < n; ++j, c /= 5) x[j] = c % 5 - 2;
      if (violation(k, x) > 1e-9) continue;
      double v = 0;
      for (int j = 0; j < n; ++j) v += k.c[j] * x[j];
      if (!found || k.sense * v < k.sense * best) best = v;
      found = true;
    }
    TearDown();
    SetUp();
    load(k.sense, k.c, k.A, k.b, k.rows, k.lb, k.ub);
    ASSERT_EQ(PXloadVarType(model_, k.vars.data()), 0);
    int status = -1;
    ASSERT_EQ(PXsolveMIP(model_, &status), 0) << "trial " << trial;
    if (!found) {
      EXPECT_EQ(status, PX_STATUS_INFEASIBLE) << "trial " << trial;
      ++infeasible;
      continue;
    }
    ++optimal;
    ASSERT_EQ(status, PX_STATUS_OPTIMAL) << "trial " << trial;
    double obj = 0;
    ASSERT_EQ(PXgetMIPSolution(model_, &obj, x.data()), 0);
    EXPECT_NEAR(obj, best, 1e-6) << "trial " << trial;
    EXPECT_LT(violation(k, x), 1e-6) << "trial " << trial;
  }
  EXPECT_GT(infeasible, 5);  // both kinds of outcome were exercised
  EXPECT_GT(optimal, 50);
}

// Semicontinuous columns and SOS sets, each of which the relaxation violates.
TEST_F(ModelFixture, SemicontinuousColumnIsZeroOrAboveItsLimit) {
  // min -x - 0.5 z, x + z <= 1.5, x in {0} u [2, 5]: the relaxation takes x = 1.5.
  load(1, {-1, -0.5}, {{1, 1}}, {1.5}, "L", {0, 0}, {5, 10});
  int col = 0;
  double lo = 2, up = 5;
  ASSERT_EQ(PXloadSemiContData(model_, 1, &col, &lo, &up), 0);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  ASSERT_EQ(status, PX_STATUS_OPTIMAL);
  double obj = 0, x[2];
  ASSERT_EQ(PXgetMIPSolution(model_, &obj, x), 0);
  EXPECT_NEAR(obj, -0.75, 1e-7);
  EXPECT_NEAR(x[0], 0.0, 1e-7);
}

TEST_F(ModelFixture, SosSetsLimitTheNonzeroMembers) {
  struct {
    char type;
    std::vector<double> c;
    double optimum;
  } cases[] = {
      {'1', {1, 2, 3}, 3},  // relaxation 5 with two members at 1
      {'2', {3, 1, 3}, 4},  // relaxation 6 with the two outer members
  };
  for (const auto &k : cases) {
    TearDown();
    SetUp();
    load(-1, k.c, {{1, 1, 1}}, {2}, "L", {0, 0, 0}, {1, 1, 1});
    char type = k.type;
    int beg[2] = {0, 3}, cols[3] = {0, 1, 2};
    ASSERT_EQ(PXloadSETSData(model_, 1, &type, nullptr, beg, cols), 0);
    int status = -1;
    ASSERT_EQ(PXsolveMIP(model_, &status), 0) << k.type;
    ASSERT_EQ(status, PX_STATUS_OPTIMAL) << k.type;
    double obj = 0, x[3];
    ASSERT_EQ(PXgetMIPSolution(model_, &obj, x), 0);
    EXPECT_NEAR(obj, k.optimum, 1e-7) << k.type;
    int nz = 0, first = -1, last = -1;
    for (int j = 0; j < 3; ++j)
      if (std::fabs(x[j]) > 1e-7) {
        ++nz;
        if (first < 0) first = j;
        last = j;
      }
    if (k.type == '1') EXPECT_LE(nz, 1);
    else EXPECT_LE(last - first, 1);
  }
}

void load_knapsack(ModelFixture *f, pPXmodel m) {
  (void)f;
  double c[4] = {16, 19, 23, 28}, a[4] = {2, 3, 4, 5}, b = 7, lb[4] = {0, 0, 0, 0},
         ub[4] = {1, 1, 1, 1};
  int beg[5] = {0, 1, 2, 3, 4}, rows[4] = {0, 0, 0, 0};
  char rt[] = "L", vt[] = "BBBB";
  ASSERT_EQ(PXloadLPData(m, 1, 4, -1, 0.0, c, &b, rt, 4, beg, nullptr, a, rows, lb, ub), 0);
  ASSERT_EQ(PXloadVarType(m, vt), 0);
}

struct Incumbents {
  std::vector<double> objs;
  int stop_after = -1;
};

int on_incumbent(pPXmodel, void *data, double obj, double *x) {
  auto *s = static_cast<Incumbents *>(data);
  s->objs.push_back(obj);
  (void)x;
  return s->stop_after > 0 && static_cast<int>(s->objs.size()) >= s->stop_after ? 1 : 0;
}

TEST_F(ModelFixture, IncumbentCallbackSeesImprovingSolutionsAndCanStop) {
  load_knapsack(this, model_);
  Incumbents seen;
  ASSERT_EQ(PXsetMIPCallback(model_, on_incumbent, &seen), 0);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  ASSERT_FALSE(seen.objs.empty());
  for (size_t i = 1; i < seen.objs.size(); ++i) EXPECT_GT(seen.objs[i], seen.objs[i - 1]);
  EXPECT_NEAR(seen.objs.back(), 44, 1e-9);

  // a nonzero answer stops the search with the solution found so far
  Incumbents once;
  once.stop_after = 1;
  ASSERT_EQ(PXsetMIPCallback(model_, on_incumbent, &once), 0);
  EXPECT_EQ(PXsolveMIP(model_, &status), PXERR_USER_INTERRUPT);
  ASSERT_EQ(once.objs.size(), 1u);
  if (once.objs[0] < 44 - 1e-9) {
    EXPECT_EQ(status, PX_STATUS_FEASIBLE);
  }
  double obj = 0;
  ASSERT_EQ(PXgetMIPSolution(model_, &obj, nullptr), 0);
  EXPECT_NEAR(obj, once.objs[0], 1e-9);
}

struct Progress {
  std::vector<int> locations;
  std::vector<int> branches;
  int stop_at = -1;
};

int on_progress(pPXmodel m, int location, void *data) {
  auto *p = static_cast<Progress *>(data);
  p->locations.push_back(location);
  int b = -1;
  if (location == 5 && PXgetCallbackInfo(m, location, PX_IINFO_MIP_BRANCHCOUNT, &b) == 0)
    p->branches.push_back(b);
  return p->stop_at >= 0 && static_cast<int>(p->locations.size()) > p->stop_at ? 1 : 0;
}

// The general callback reports the tree search at location 5 with growing
// branch counts, ends with location 11, and a nonzero answer stops the search.
TEST_F(ModelFixture, ProgressCallbackFollowsTheSearch) {
  // 12 binaries, two knapsack rows: enough branching for several reports
  load(-1, {12, 11, 10, 9, 9, 8, 8, 7, 7, 6, 5, 5},
       {{7, 6, 6, 5, 6, 5, 5, 4, 5, 4, 3, 3}, {3, 5, 4, 6, 4, 5, 3, 6, 4, 5, 4, 4}}, {23.5, 21.5},
       "LL", std::vector<double>(12, 0.0), std::vector<double>(12, 1.0));
  std::string vt(12, 'B');
  ASSERT_EQ(PXloadVarType(model_, vt.data()), 0);
  ASSERT_EQ(PXsetModelDouParameter(model_, PX_DPARAM_CALLBACKFREQ, 1e-9), 0);
  Progress p;
  ASSERT_EQ(PXsetCallback(model_, on_progress, &p), 0);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  EXPECT_EQ(status, PX_STATUS_OPTIMAL);
  ASSERT_FALSE(p.branches.empty());
  for (size_t i = 1; i < p.branches.size(); ++i) EXPECT_GE(p.branches[i], p.branches[i - 1]);
  ASSERT_FALSE(p.locations.empty());
  EXPECT_EQ(p.locations.back(), 11);

  Progress stop;
  stop.stop_at = 0;
  ASSERT_EQ(PXsetCallback(model_, on_progress, &stop), 0);
  EXPECT_EQ(PXsolveMIP(model_, &status), PXERR_USER_INTERRUPT);
  EXPECT_NE(status, PX_STATUS_OPTIMAL);
}

// A limit ends the search with its own code; what was found stays.
TEST_F(ModelFixture, LimitsStopTheSearchWithTheirCodes) {
  struct {
    int param;
    bool dbl;
    double value;
    int rc;
  } cases[] = {
      {PX_IPARAM_MIP_BRANCH_LIMIT, false, 0, PXERR_BRANCH_LIMIT},
      {PX_DPARAM_MIP_TIMLIM, true, 0, PXERR_TIME_LIMIT},
      {PX_DPARAM_MIP_ITRLIM, true, 0, PXERR_ITER_LIMIT},
  };
  for (const auto &k : cases) {
    TearDown();
    SetUp();
    load_knapsack(this, model_);
    ASSERT_EQ(k.dbl ? PXsetModelDouParameter(model_, k.param, k.value)
                    : PXsetModelIntParameter(model_, k.param, static_cast<int>(k.value)),
              0);
    int status = -1;
    EXPECT_EQ(PXsolveMIP(model_, &status), k.rc) << k.param;
    EXPECT_TRUE(status == PX_STATUS_FEASIBLE || status == PX_STATUS_UNKNOWN) << status;
    double obj = 0;
    if (status == PX_STATUS_FEASIBLE) {
      ASSERT_EQ(PXgetMIPSolution(model_, &obj, nullptr), 0);
      EXPECT_LE(obj, 44 + 1e-9);
    } else {
      EXPECT_NE(PXgetMIPSolution(model_, &obj, nullptr), 0);
    }
  }
}

TEST_F(ModelFixture, CutoffHidesSolutionsNoBetterThanIt) {
  load_knapsack(this, model_);
  ASSERT_EQ(PXsetModelDouParameter(model_, PX_DPARAM_MIP_CUTOFFOBJ, 45), 0);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  EXPECT_EQ(status, PX_STATUS_INFEASIBLE);  // nothing reaches 45
  ASSERT_EQ(PXsetModelDouParameter(model_, PX_DPARAM_MIP_CUTOFFOBJ, 40), 0);
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  EXPECT_EQ(status, PX_STATUS_OPTIMAL);
}

TEST_F(ModelFixture, OptimizeSolvesTheContinuousRelaxation) {
  load_knapsack(this, model_);
  int status = -1;
  ASSERT_EQ(PXoptimize(model_, 0, &status), 0);
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, 46.5, 1e-7);
}

// Fixed charge: min 10 y + x, x - 5 y <= 0, x >= 3, y binary; optimum y = 1, x = 3.
TEST_F(ModelFixture, SlacksAndDualsOfTheMipSolution) {
  load(1, {10, 1}, {{-5, 1}, {0, 1}}, {0, 3}, "LG", {0, 0}, {1, 1e30});
  char vt[] = "BC";
  ASSERT_EQ(PXloadVarType(model_, vt), 0);
  double s[2];
  EXPECT_EQ(PXgetMIPSlacks(model_, s), PXERR_INFO_NOT_AVAILABLE);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  ASSERT_EQ(status, PX_STATUS_OPTIMAL);
  ASSERT_EQ(PXgetMIPSlacks(model_, s), 0);
  EXPECT_NEAR(s[0], 2.0, 1e-7);  // 0 - (3 - 5)
  EXPECT_NEAR(s[1], 0.0, 1e-7);
  double x[2], y[2], d[2];
  int cs[2], rs[2];
  ASSERT_EQ(PXgetDualMIPsolution(model_, x, y, d, cs, rs), 0);
  EXPECT_NEAR(x[0], 1.0, 1e-9);
  EXPECT_NEAR(x[1], 3.0, 1e-7);
  EXPECT_NEAR(y[0], 0.0, 1e-7);
  EXPECT_NEAR(y[1], 1.0, 1e-7);  // one more unit of demand costs one
  EXPECT_NEAR(d[1], 0.0, 1e-7);
  // the model keeps its bounds and its MIP solution
  double ub = 0;
  ASSERT_EQ(PXgetUpperBoundj(model_, 0, &ub), 0);
  EXPECT_EQ(ub, 1.0);
  double lb = 1;
  ASSERT_EQ(PXgetLowerBoundj(model_, 0, &lb), 0);
  EXPECT_EQ(lb, 0.0);
  double obj = 0;
  ASSERT_EQ(PXgetMIPSolution(model_, &obj, nullptr), 0);
  EXPECT_NEAR(obj, 13, 1e-7);
  // the record's own dual query goes through the same re-solve
  double y2[2];
  ASSERT_EQ(PXgetMIPDualSolution(model_, y2), 0);
  EXPECT_NEAR(y2[1], 1.0, 1e-7);
}

TEST_F(ModelFixture, NextBestWalksDownTheSolutionList) {
  load_knapsack(this, model_);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  // feasible subsets by value: {1,4} 44, {2,3} 42, {1,3} 39, {1,2} 35, ...
  for (double expect : {42.0, 39.0, 35.0}) {
    ASSERT_EQ(PXgetNextBestMIPSol(model_, &status), 0);
    ASSERT_EQ(status, PX_STATUS_OPTIMAL);
    double obj = 0;
    ASSERT_EQ(PXgetMIPSolution(model_, &obj, nullptr), 0);
    EXPECT_NEAR(obj, expect, 1e-7);
  }
  int rows = 0;
  ASSERT_EQ(PXgetIntInfo(model_, PX_IINFO_NUM_CONS, &rows), 0);
  EXPECT_EQ(rows, 4);  // the three contra-cuts stay
}

TEST_F(ModelFixture, CurrentMipSolutionInfoAfterASolve) {
  int st = 0;
  EXPECT_EQ(PXgetCurrentMIPSolutionInfo(model_, &st, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr),
            PXERR_INFO_NOT_AVAILABLE);
  load_knapsack(this, model_);
  ASSERT_EQ(PXsolveMIP(model_, &st), 0);
  double obj = 0, bound = 0;
  int lps = 0, cols = 0, ints = 0;
  ASSERT_EQ(PXgetCurrentMIPSolutionInfo(model_, &st, &obj, &bound, nullptr, nullptr, nullptr,
                                        &lps, nullptr, nullptr, nullptr, &cols, nullptr, &ints,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(st, PX_STATUS_OPTIMAL);
  EXPECT_NEAR(obj, 44, 1e-9);
  EXPECT_NEAR(bound, 44, 1e-9);
  EXPECT_GE(lps, 1);
  EXPECT_EQ(cols, 4);
  EXPECT_EQ(ints, 4);
  int item = 0;
  EXPECT_EQ(PXgetMIPCallbackInfo(model_, PX_IINFO_NUM_VARS, &item), PXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(PXgetMIPCallbackInfo(model_, PX_IINFO_MIP_STATUS, &item), 0);
  EXPECT_EQ(item, PX_STATUS_OPTIMAL);
}

// ---- MIPLIB ------------------------------------------------------------------

std::string miplib_dir() {
  const char *d = std::getenv("PX_BENCH_DATA");
#ifdef PX_BENCH_DATA_DIR
  if (!d || !*d) d = PX_BENCH_DATA_DIR;
#endif
  if (!d || !*d) return "";
  std::string dir = std::string(d) + "/miplib";
  return std::ifstream(dir + "/reference.tsv").good() ? dir : "";
}

class Miplib : public ModelFixture, public ::testing::WithParamInterface<const char *> {};

TEST_P(Miplib, ReachesReferenceOptimum) {
  const std::string dir = miplib_dir();
  if (dir.empty()) GTEST_SKIP() << "no MIPLIB data";
  std::map<std::string, double> ref;
  {
    std::ifstream in(dir + "/reference.tsv");
    std::string name;
    double v;
    while (in >> name >> v) ref[name] = v;
  }
  const std::string name = GetParam();
  std::string path = dir + "/" + name + ".mps";
  if (!std::ifstream(path).good() || !ref.count(name)) GTEST_SKIP() << name << " absent";
  ASSERT_EQ(PXreadMPSFile(model_, path.data(), -1), 0);
  int status = -1;
  ASSERT_EQ(PXsolveMIP(model_, &status), 0);
  ASSERT_EQ(status, PX_STATUS_OPTIMAL);
  double obj = 0, pfeas = 1, intfeas = 1;
  ASSERT_EQ(PXgetMIPSolution(model_, &obj, nullptr), 0);
  const double r = ref[name];
  EXPECT_LE(std::fabs(obj - r), 1e-4 * std::max(1.0, std::fabs(r))) << obj << " vs " << r;
  ASSERT_EQ(PXgetDouInfo(model_, PX_DINFO_MIP_PFEAS, &pfeas), 0);
  ASSERT_EQ(PXgetDouInfo(model_, PX_DINFO_MIP_INTPFEAS, &intfeas), 0);
  EXPECT_LT(pfeas, 1e-6);
  EXPECT_LT(intfeas, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Small, Miplib,
                         ::testing::Values("p0033", "flugpl", "mod008", "p0201", "stein27",
                                           "lseu"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
