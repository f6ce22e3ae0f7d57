/*
 * next_best_test.cpp - alternative optima of solved LPs: PXgetNextBestSol
 * hands out every optimal vertex of the optimal face (enumerated by hand for
 * each LP) one call at a time, then wraps with 2009; a unique optimum, the
 * pool limit, calls before a solve and the parameters the search changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "../../support/netlib.h"
#include "pexor.h"

namespace {

using Point = std::vector<double>;

struct FaceCase {
  const char *name;
  int sense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<double> b;
  const char *types;
  std::vector<double> lb, ub;
  double optimum;
  std::vector<Point> vertices;  // every optimal vertex
};

void PrintTo(const FaceCase &fc, std::ostream *os) { *os << fc.name; }

class NextBest : public pxtest::ModelFixture {
 protected:
  void load_case(const FaceCase &fc) {
    load(fc.sense, fc.c, fc.A, fc.b, fc.types, fc.lb, fc.ub);
  }
  void solve() {
    int status = 0;
    ASSERT_EQ(PXoptimize(model_, PX_METHOD_PSIMPLEX, &status), 0);
    ASSERT_EQ(status, PX_STATUS_BASIC_OPTIMAL);
  }
  Point primal() {
    int n = 0;
    EXPECT_EQ(PXgetInfo(model_, PX_IINFO_NUM_VARS, &n), 0);
    Point x(n);
    EXPECT_EQ(PXgetPrimalSolution(model_, x.data()), 0);
    return x;
  }
  static bool same(const Point &a, const Point &b, double tol = 1e-7) {
    for (size_t j = 0; j < a.size(); ++j)
      if (std::fabs(a[j] - b[j]) > tol) return false;
    return true;
  }
  static bool contains(const std::vector<Point> &set, const Point &p, double tol = 1e-7) {
    return std::any_of(set.begin(), set.end(), [&](const Point &q) { return same(p, q, tol); });
  }
  // The loaded solution is feasible for the case's rows and bounds and
  // attains the optimum (within tol).
  void expect_optimal_point(const FaceCase &fc, const Point &x, double tol = 1e-7) {
    double obj = 0;
    ASSERT_EQ(PXgetObjective(model_, &obj), 0);
    EXPECT_NEAR(obj, fc.optimum, tol);
    double cx = 0;
    for (size_t j = 0; j < x.size(); ++j) {
      cx += fc.c[j] * x[j];
      EXPECT_GE(x[j], fc.lb[j] - 1e-7);
      EXPECT_LE(x[j], fc.ub[j] + 1e-7);
    }
    EXPECT_NEAR(cx, fc.optimum, tol);
    std::vector<double> slack(fc.b.size());
    ASSERT_EQ(PXgetSlacks(model_, slack.data()), 0);
    for (size_t i = 0; i < fc.A.size(); ++i) {
      double ax = 0;
      for (size_t j = 0; j < x.size(); ++j) ax += fc.A[i][j] * x[j];
      EXPECT_NEAR(slack[i], fc.b[i] - ax, 1e-7) << "row " << i;
      if (fc.types[i] == 'L') {
        EXPECT_LE(ax, fc.b[i] + 1e-7);
      }
      if (fc.types[i] == 'G') {
        EXPECT_GE(ax, fc.b[i] - 1e-7);
      }
      if (fc.types[i] == 'E') {
        EXPECT_NEAR(ax, fc.b[i], 1e-7);
      }
    }
  }
};

constexpr double kInf = 1e30;

const FaceCase kFaces[] = {
    // max x + y, x + y <= 4, x, y in [0, 3]: the edge from (3,1) to (1,3)
    {"segment", -1, {1, 1}, {{1, 1}}, {4}, "L", {0, 0}, {3, 3}, 4, {{3, 1}, {1, 3}}},
    // max x + y + z on the simplex x + y + z <= 1: its three corners
    {"triangle", -1, {1, 1, 1}, {{1, 1, 1}}, {1}, "L", {0, 0, 0}, {kInf, kInf, kInf}, 1,
     {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    // min x + y, x + y >= 2, x - y <= 1: the edge from (1.5,0.5) to (0,2)
    {"ge_rows", 1, {1, 1}, {{1, 1}, {1, -1}}, {2, 1}, "GL", {0, 0}, {kInf, kInf}, 2,
     {{1.5, 0.5}, {0, 2}}},
    // max x + y, x + y <= 3, x <= 2 with no lower bound, y in [0, 2]
    {"upper_bounded_only", -1, {1, 1}, {{1, 1}}, {3}, "L", {-kInf, 0}, {2, 2}, 3,
     {{2, 1}, {1, 2}}},
    // max 2x + 2y + z, x + y + z <= 2, x + y <= 1 (x, y, z >= 0): the optimal
    // face is the edge x + y = 1, z = 1
    {"two_rows", -1, {2, 2, 1}, {{1, 1, 1}, {1, 1, 0}}, {2, 1}, "LL", {0, 0, 0},
     {kInf, kInf, kInf}, 3, {{1, 0, 1}, {0, 1, 1}}},
};

class NextBestFaces : public NextBest, public ::testing::WithParamInterface<FaceCase> {};

// Each call loads a further optimal vertex until all of them were handed
// out; the next call resets the marker and answers 2009, the one after that
// starts over with the first alternative.
TEST_P(NextBestFaces, HandsOutEveryOptimalVertexOnce) {
  const FaceCase &fc = GetParam();
  load_case(fc);
  solve();
  std::vector<Point> seen{primal()};
  ASSERT_TRUE(contains(fc.vertices, seen[0]));
  for (size_t k = 1; k < fc.vertices.size(); ++k) {
    int status = -7;
    ASSERT_EQ(PXgetNextBestSol(model_, &status), 0) << "call " << k;
    EXPECT_EQ(status, -7);  // basic optimal: left as it was
    Point x = primal();
    EXPECT_TRUE(contains(fc.vertices, x)) << "call " << k;
    EXPECT_FALSE(contains(seen, x)) << "call " << k << " repeats a vertex";
    expect_optimal_point(fc, x);
    int ps = 0;
    ASSERT_EQ(PXgetInfo(model_, PX_IINFO_PRIMAL_STATUS, &ps), 0);
    EXPECT_EQ(ps, PX_STATUS_BASIC_OPTIMAL);
    seen.push_back(x);
  }
  int status = 0;
  EXPECT_EQ(PXgetNextBestSol(model_, &status), PXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(PXgetNextBestSol(model_, &status), 0);
  EXPECT_TRUE(same(primal(), seen[1]));
}

// The edge search finds one further optimum per call, away from the pooled
// ones, until none is left.
TEST_P(NextBestFaces, EdgeSearchFindsTheOtherVertices) {
  const FaceCase &fc = GetParam();
  load_case(fc);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_MODE, PX_SOLVER_MODE_POOLEDGE), 0);
  solve();
  std::vector<Point> seen{primal()};
  for (size_t k = 1; k < fc.vertices.size(); ++k) {
    int status = -7;
    ASSERT_EQ(PXgetNextBestSol(model_, &status), 0) << "call " << k;
    Point x = primal();
    // the optimality cut admits 1e-6 of the objective
    EXPECT_TRUE(contains(fc.vertices, x, 1e-5)) << "call " << k;
    EXPECT_FALSE(contains(seen, x, 1e-5)) << "call " << k << " repeats a vertex";
    expect_optimal_point(fc, x, 1e-5);
    seen.push_back(x);
  }
  int status = 0;
  EXPECT_EQ(PXgetNextBestSol(model_, &status), PXERR_INFO_NOT_AVAILABLE);
  double c[3] = {0, 0, 0};
  ASSERT_EQ(PXgetLPData(model_, nullptr, nullptr, c, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr),
            0);
  for (size_t j = 0; j < fc.c.size(); ++j) EXPECT_EQ(c[j], fc.c[j]);
}

INSTANTIATE_TEST_SUITE_P(Faces, NextBestFaces, ::testing::ValuesIn(kFaces),
                         [](const auto &info) { return std::string(info.param.name); });

void collect_log(pPXmodel, char *line, void *data) {
  static_cast<std::string *>(data)->append(line);
}

TEST_F(NextBest, UniqueOptimumHasNoAlternative) {
  // max x + 2y, x + y <= 4, x, y in [0, 3]: (1, 3) only
  load(-1, {1, 2}, {{1, 1}}, {4}, "L", {0, 0}, {3, 3});
  solve();
  std::string log;
  ASSERT_EQ(PXsetModelLogfunc(model_, collect_log, &log), 0);
  int status = 0;
  EXPECT_EQ(PXgetNextBestSol(model_, &status), PXERR_INFO_NOT_AVAILABLE);
  const char *lines[] = {"\nAdded resident optimal solution to the solution pool.",
                         "\nSearching for alternative optimal solutions...",
                         "\nSolution pool marker has been reset...",
                         "\nNo alternative optimal solutions were found ("};
  size_t at = 0;
  for (const char *l : lines) {
    at = log.find(l, at);
    ASSERT_NE(at, std::string::npos) << l << " missing in " << log;
  }
  // the model keeps its optimal solution
  Point x = primal();
  EXPECT_NEAR(x[0], 1, 1e-9);
  EXPECT_NEAR(x[1], 3, 1e-9);
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, 7, 1e-9);
  EXPECT_EQ(PXgetNextBestSol(model_, &status), PXERR_INFO_NOT_AVAILABLE);
}

TEST_F(NextBest, PoolLimitStopsTheSearchAndAnswers2088) {
  load_case(kFaces[1]);  // three optimal corners
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLPOOL_LIM, 2), 0);
  solve();
  const Point resident = primal();
  int status = 0;
  ASSERT_EQ(PXgetNextBestSol(model_, &status), 0);
  EXPECT_FALSE(same(primal(), resident));
  EXPECT_EQ(PXgetNextBestSol(model_, &status), PXERR_SOLPOOL_FULL);
}

TEST_F(NextBest, StatusesThatKeepTheSearchFromStarting) {
  load(1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {kInf, kInf});
  int status = 0;
  EXPECT_EQ(PXgetNextBestSol(model_, &status), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(status, PX_STATUS_UNKNOWN);
  EXPECT_EQ(PXgetNextBestSol(nullptr, &status), PXERR_ILLEGAL_NULL_POINTER);

  // an infeasible model: its status comes back and nothing is searched
  ASSERT_EQ(PXdeleteModel(&model_), 0);
  int err = 0;
  model_ = PXcreateModel(env_, &err);
  load(1, {1, 1}, {{1, 1}, {1, 1}}, {1, 3}, "LG", {0, 0}, {kInf, kInf});
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_PSIMPLEX, &status), 0);
  ASSERT_EQ(status, PX_STATUS_INFEASIBLE);
  status = 0;
  EXPECT_EQ(PXgetNextBestSol(model_, &status), 0);
  EXPECT_EQ(status, PX_STATUS_INFEASIBLE);
}

TEST_F(NextBest, EdgeSearchRefusesAPoolOfSeveralObjectives) {
  load_case(kFaces[0]);
  solve();
  double other[2] = {1, 0};
  ASSERT_EQ(PXaddObjPool(model_, other, 1, 1, -1), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_MODE, PX_SOLVER_MODE_POOLEDGE), 0);
  int status = 0;
  EXPECT_EQ(PXgetNextBestSol(model_, &status), PXERR_NOT_SUPPORTED);
}

TEST_F(NextBest, SearchLeavesParametersAndObjectiveAsTheyWere) {
  load_case(kFaces[0]);
  solve();
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRINTLEVEL, 5), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_SCALE, 1), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_IUSOL, 1), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SPLEX_USE_EXTERNAL, 1), 0);
  std::string log;
  ASSERT_EQ(PXsetModelLogfunc(model_, collect_log, &log), 0);
  int status = 0;
  ASSERT_EQ(PXgetNextBestSol(model_, &status), 0);
  EXPECT_NE(log.find("\n1 alternative optimal solution(s) were found ("), std::string::npos);
  const std::pair<int, int> expected[] = {{PX_IPARAM_LP_PRINTLEVEL, 5},
                                          {PX_IPARAM_LP_SCALE, 1},
                                          {PX_IPARAM_SOLVER_IUSOL, 1},
                                          {PX_IPARAM_SPLEX_USE_EXTERNAL, 1}};
  for (const auto &[id, value] : expected) {
    int v = -1;
    ASSERT_EQ(PXgetModelIntParameter(model_, id, &v), 0);
    EXPECT_EQ(v, value) << id;
  }
  double c[2] = {0, 0};
  ASSERT_EQ(PXgetLPData(model_, nullptr, nullptr, c, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 1);
}

}  // namespace

namespace {

// Netlib LPs with their published optima: every solution handed out attains
// the optimum, satisfies the rows and bounds, and differs from the others.
TEST(NextBestNetlib, HandedOutSolutionsAreOptimalAndFeasible) {
  const auto ref = pxtest::netlib_references();
  if (ref.empty()) GTEST_SKIP() << "netlib data absent";
  for (const char *name : {"afiro", "sc50a", "kb2", "blend", "adlittle", "share2b", "recipe"}) {
    SCOPED_TRACE(name);
    const std::string path = pxtest::netlib_file(name);
    if (path.empty() || !ref.count(name)) continue;
    const double opt = ref.at(name);
    int err = 0;
    pPXenv env = PXcreateEnv(&err, nullptr);
    pPXmodel m = PXcreateModel(env, &err);
    ASSERT_EQ(PXreadMPSFile(m, const_cast<char *>(path.c_str()), -1), 0);
    int status = 0;
    ASSERT_EQ(PXoptimize(m, PX_METHOD_FREE, &status), 0);
    ASSERT_EQ(status, PX_STATUS_BASIC_OPTIMAL);
    int nr = 0, nc = 0, nz = 0;
    ASSERT_EQ(PXgetInfo(m, PX_IINFO_NUM_CONS, &nr), 0);
    ASSERT_EQ(PXgetInfo(m, PX_IINFO_NUM_VARS, &nc), 0);
    ASSERT_EQ(PXgetInfo(m, PX_IINFO_NUM_NONZ, &nz), 0);
    std::vector<double> c(nc), b(nr), val(nz), lb(nc), ub(nc);
    std::vector<char> types(nr + 1);
    std::vector<int> beg(nc + 1), len(nc), row(nz);
    double objconst = 0;
    ASSERT_EQ(PXgetLPData(m, nullptr, &objconst, c.data(), b.data(), types.data(), beg.data(),
                          len.data(), val.data(), row.data(), lb.data(), ub.data()),
              0);
    std::vector<std::vector<double>> seen;
    int rc = 0;
    for (int call = 0; call < 25 && (rc = PXgetNextBestSol(m, &status)) == 0; ++call) {
      std::vector<double> x(nc), ax(nr, 0.0);
      ASSERT_EQ(PXgetPrimalSolution(m, x.data()), 0);
      double cx = objconst;
      for (int j = 0; j < nc; ++j) {
        cx += c[j] * x[j];
        EXPECT_GE(x[j], lb[j] - 1e-6 * (1 + std::fabs(lb[j]))) << "column " << j;
        EXPECT_LE(x[j], ub[j] + 1e-6 * (1 + std::fabs(ub[j]))) << "column " << j;
        for (int k = beg[j]; k < beg[j] + len[j]; ++k) ax[row[k]] += val[k] * x[j];
      }
      EXPECT_NEAR(cx, opt, 1e-6 * std::max(1.0, std::fabs(opt))) << "call " << call;
      for (int i = 0; i < nr; ++i) {
        const double tol = 1e-6 * (1 + std::fabs(b[i]));
        if (types[i] == 'L') {
          EXPECT_LE(ax[i], b[i] + tol) << "row " << i;
        }
        if (types[i] == 'G') {
          EXPECT_GE(ax[i], b[i] - tol) << "row " << i;
        }
        if (types[i] == 'E') {
          EXPECT_NEAR(ax[i], b[i], tol) << "row " << i;
        }
      }
      for (const auto &y : seen) {
        double d = 0;
        for (int j = 0; j < nc; ++j) d = std::max(d, std::fabs(x[j] - y[j]));
        EXPECT_GT(d, 1e-6) << "call " << call << " repeats a solution";
      }
      seen.push_back(x);
    }
    EXPECT_TRUE(rc == 0 || rc == PXERR_INFO_NOT_AVAILABLE || rc == PXERR_SOLPOOL_FULL) << rc;
    (void)PXdeleteModel(&m);
    (void)PXdeleteEnv(&env);
  }
}

}  // namespace
