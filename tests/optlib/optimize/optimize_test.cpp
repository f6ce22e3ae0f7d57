/*
 * optimize_test.cpp - the optimize entry on library models: argument and
 * load checks, method choice, primal and dual agreeing on small LPs with
 * known answers (optimal, infeasible, unbounded, ranged, free and boxed
 * columns), models without rows or columns, and callbacks that stop a solve.
 */
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"

namespace {

constexpr double kInf = 1e30;

class Optimize : public pxtest::ModelFixture {};

TEST_F(Optimize, RejectsNullAndUnloadedModels) {
  int st = -7;
  EXPECT_EQ(PXoptimize(nullptr, 0, &st), 2010);
  EXPECT_EQ(st, -7);
  EXPECT_EQ(PXoptimize(model_, 0, &st), 2031);
  EXPECT_EQ(st, -7);
  EXPECT_EQ(PXsetCallback(nullptr, nullptr, nullptr), 2010);
}

TEST_F(Optimize, UnknownMethodIsRejected) {
  load(1, {1}, {{1}}, {1}, "G", {0}, {kInf});
  EXPECT_EQ(PXoptimize(model_, 13, nullptr), 2006);
  EXPECT_EQ(PXoptimize(model_, -1, nullptr), 2006);
}

// Small LPs with hand-worked answers, solved under every simplex method.
struct Case {
  const char *name;
  int sense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<double> b;
  const char *types;
  std::vector<double> lb, ub;
  int status;
  double obj;
};

const std::vector<Case> &cases() {
  static const std::vector<Case> all = {
      {"max_two_rows", -1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, kInf},
       PX_STATUS_BASIC_OPTIMAL, 11.0},
      // min x + y, x + y >= 2, x - y = 0 -> 2
      {"equality_and_ge", 1, {1, 1}, {{1, 1}, {1, -1}}, {2, 0}, "GE", {0, 0}, {kInf, kInf},
       PX_STATUS_BASIC_OPTIMAL, 2.0},
      // free column: min x, x >= -5 as a row -> -5
      {"free_column", 1, {1, 0}, {{1, 1}, {0, 1}}, {-5, 0}, "GE", {-kInf, 0}, {kInf, 0},
       PX_STATUS_BASIC_OPTIMAL, -5.0},
      // boxed columns that must flip: max x + y + z, x + y + z <= 2.5, all in [0, 1]
      {"boxed_flips", -1, {1, 1, 1}, {{1, 1, 1}}, {2.5}, "L", {0, 0, 0}, {1, 1, 1},
       PX_STATUS_BASIC_OPTIMAL, 2.5},
      // column bounded only from above: min -x, x <= 4 (bound), x + y >= 1 -> -4
      {"upper_only", 1, {-1, 0}, {{1, 1}}, {1}, "G", {-kInf, 0}, {4, kInf},
       PX_STATUS_BASIC_OPTIMAL, -4.0},
      {"infeasible", 1, {1, 1}, {{1, 1}, {1, 1}}, {1, 2}, "LG", {0, 0}, {kInf, kInf},
       PX_STATUS_INFEASIBLE, 0.0},
      {"infeasible_bounds", 1, {1}, {{1}}, {5}, "G", {0}, {3}, PX_STATUS_INFEASIBLE, 0.0},
      {"unbounded", -1, {1, 1}, {{1, -1}}, {1}, "L", {0, 0}, {kInf, kInf},
       PX_STATUS_UNBOUNDED, 0.0},
  };
  return all;
}

TEST_F(Optimize, PrimalAndDualAgreeOnKnownAnswers) {
  for (const Case &k : cases()) {
    for (int method : {PX_METHOD_FREE, PX_METHOD_PSIMPLEX, PX_METHOD_DSIMPLEX}) {
      SCOPED_TRACE(std::string(k.name) + " method " + std::to_string(method));
      (void)PXdeleteModel(&model_);
      int err = 0;
      model_ = PXcreateModel(env_, &err);
      ASSERT_NE(model_, nullptr);
      load(k.sense, k.c, k.A, k.b, k.types, k.lb, k.ub);
      int st = -1;
      ASSERT_EQ(PXoptimize(model_, method, &st), 0);
      EXPECT_EQ(st, k.status);
      if (k.status != PX_STATUS_BASIC_OPTIMAL) continue;
      double obj = 0;
      ASSERT_EQ(PXgetObjective(model_, &obj), 0);
      EXPECT_NEAR(obj, k.obj, 1e-8);
      // the point satisfies its rows and bounds
      std::vector<double> x(k.c.size());
      ASSERT_EQ(PXgetPrimalSolution(model_, x.data()), 0);
      for (size_t j = 0; j < x.size(); ++j) {
        EXPECT_GE(x[j], k.lb[j] - 1e-9);
        EXPECT_LE(x[j], k.ub[j] + 1e-9);
      }
      for (size_t i = 0; i < k.A.size(); ++i) {
        double ax = 0;
        for (size_t j = 0; j < x.size(); ++j) ax += k.A[i][j] * x[j];
        if (k.types[i] != 'G') {
          EXPECT_LE(ax, k.b[i] + 1e-9);
        }
        if (k.types[i] != 'L') {
          EXPECT_GE(ax, k.b[i] - 1e-9);
        }
      }
      int used = -1;
      ASSERT_EQ(PXgetInfo(model_, PX_IINFO_METHOD, &used), 0);
      EXPECT_EQ(used, method == PX_METHOD_PSIMPLEX ? PX_METHOD_PSIMPLEX : PX_METHOD_DSIMPLEX);
    }
  }
}

TEST_F(Optimize, MethodParameterChoosesTheSimplex) {
  load(-1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, kInf});
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_METHOD, PX_METHOD_PSIMPLEX), 0);
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_FREE, nullptr), 0);
  int used = -1;
  ASSERT_EQ(PXgetInfo(model_, PX_IINFO_METHOD, &used), 0);
  EXPECT_EQ(used, PX_METHOD_PSIMPLEX);
  // MIP is no simplex choice: method 0 stays the default (dual)
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_METHOD, PX_METHOD_MIP), 0);
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_FREE, nullptr), 0);
  ASSERT_EQ(PXgetInfo(model_, PX_IINFO_METHOD, &used), 0);
  EXPECT_EQ(used, PX_METHOD_DSIMPLEX);
}

TEST_F(Optimize, ModelsWithoutRowsOrColumns) {
  // no rows, minimizing, cost 1 on a column without lower bound: unbounded
  load(1, {1, 2}, {}, {}, "", {-kInf, 1}, {kInf, 5});
  int st = 0;
  ASSERT_EQ(PXoptimize(model_, 0, &st), 0);
  EXPECT_EQ(st, PX_STATUS_UNBOUNDED);
  double obj = 0;
  ASSERT_EQ(PXgetInfo(model_, PX_DINFO_POBJ, &obj), 0);
  EXPECT_EQ(obj, -kInf);
  // bounded version: objective at the bounds
  (void)PXdeleteModel(&model_);
  int err = 0;
  model_ = PXcreateModel(env_, &err);
  load(-1, {1, -2}, {}, {}, "", {0, 1}, {3, 5});
  ASSERT_EQ(PXoptimize(model_, 0, &st), 0);
  EXPECT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, 3.0 - 2.0, 1e-12);
}

struct Counter {
  int calls = 0;
  int stop_at = 1 << 30;
  int end_answer = 0;
  int last_location = -1;
};

int count_cb(pPXmodel, int loc, void *data) {
  auto *c = static_cast<Counter *>(data);
  c->last_location = loc;
  if (loc == 11) return c->end_answer;
  return ++c->calls >= c->stop_at ? 1 : 0;
}

// A chain LP that needs many iterations: min sum -x_j, x_j + x_{j+1} <= 1 + j.
void load_chain(pPXmodel model, int n) {
  std::vector<double> c(n, -1.0), b(n - 1), lb(n, 0.0), ub(n, kInf), val;
  std::vector<int> beg(n + 1, 0), rows;
  std::string types(n - 1, 'L');
  for (int i = 0; i < n - 1; ++i) b[i] = 1.0 + (i % 7);
  for (int j = 0; j < n; ++j) {
    if (j > 0) { rows.push_back(j - 1); val.push_back(1.0); }
    if (j < n - 1) { rows.push_back(j); val.push_back(1.0); }
    beg[j + 1] = static_cast<int>(rows.size());
  }
  ASSERT_EQ(PXloadLPData(model, n - 1, n, 1, 0.0, c.data(), b.data(), types.data(),
                         static_cast<int>(val.size()), beg.data(), nullptr, val.data(),
                         rows.data(), lb.data(), ub.data()),
            0);
}

TEST_F(Optimize, CallbackAskingToStopEndsWithUserInterrupt) {
  for (int method : {PX_METHOD_PSIMPLEX, PX_METHOD_DSIMPLEX}) {
    SCOPED_TRACE(method);
    (void)PXdeleteModel(&model_);
    int err = 0;
    model_ = PXcreateModel(env_, &err);
    load_chain(model_, 400);
    ASSERT_EQ(PXsetModelDouParameter(model_, PX_DPARAM_CALLBACKFREQ, 0.0), 0);
    Counter cnt;
    cnt.stop_at = 1;
    ASSERT_EQ(PXsetCallback(model_, count_cb, &cnt), 0);
    int st = -1;
    EXPECT_EQ(PXoptimize(model_, method, &st), 2023);
    EXPECT_NE(st, PX_STATUS_BASIC_OPTIMAL);
    EXPECT_GE(cnt.calls, 1);
    int last = 0;
    ASSERT_EQ(PXgetInfo(model_, PX_IINFO_ERR_OPTIM, &last), 0);
    EXPECT_EQ(last, 2023);
  }
}

TEST_F(Optimize, EndOfSolveCallbackCanTurnSuccessIntoInterrupt) {
  load(-1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, kInf});
  Counter cnt;
  ASSERT_EQ(PXsetCallback(model_, count_cb, &cnt), 0);
  ASSERT_EQ(PXoptimize(model_, 0, nullptr), 0);
  EXPECT_EQ(cnt.last_location, 11);
  cnt.end_answer = -1;
  int st = 0;
  EXPECT_EQ(PXoptimize(model_, 0, &st), 2023);
  EXPECT_EQ(st, PX_STATUS_BASIC_OPTIMAL);  // the solution is kept
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, 11.0, 1e-9);
}

}  // namespace

namespace {

std::string netlib_file(const std::string &name, double *ref) {
  auto refs = pxtest::netlib_references();
  if (!refs.count(name)) return "";
  *ref = refs[name];
  return pxtest::netlib_file(name);
}

// Read through the library's MPS reader and solved through the optimize
// entry: every method reaches the published optimum with the same status.
TEST_F(Optimize, NetlibThroughTheEntryAgreesAcrossMethods) {
  for (const char *name : {"afiro", "sc205", "bore3d", "etamacro", "ship04s", "degen2"}) {
    SCOPED_TRACE(name);
    double ref = 0;
    std::string path = netlib_file(name, &ref);
    if (path.empty()) GTEST_SKIP() << "netlib data absent";
    for (int method : {PX_METHOD_FREE, PX_METHOD_PSIMPLEX, PX_METHOD_DSIMPLEX}) {
      (void)PXdeleteModel(&model_);
      int err = 0;
      model_ = PXcreateModel(env_, &err);
      ASSERT_EQ(PXreadMPSFile(model_, const_cast<char *>(path.c_str()), 1), 0);
      int st = -1;
      ASSERT_EQ(PXoptimize(model_, method, &st), 0);
      EXPECT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
      double obj = 0;
      ASSERT_EQ(PXgetObjective(model_, &obj), 0);
      EXPECT_LE(std::fabs(obj - ref), 1e-6 * std::max(1.0, std::fabs(ref))) << method;
    }
  }
}

}  // namespace

namespace {

TEST_F(Optimize, SolutionInfoSummarizesTheRecord) {
  load(-1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, kInf});
  int method = -9, simit = -9, ps = -9, ds = -9, bs = -9;
  double pobj = 0, pinf = -1;
  // loaded, never solved: nothing to report
  EXPECT_EQ(PXgetSolutionInfo(model_, &method, nullptr, &simit, nullptr, nullptr, &ps, &ds, &bs,
                              &pobj, nullptr, &pinf, nullptr),
            2009);
  EXPECT_EQ(method, -9);
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_DSIMPLEX, nullptr), 0);
  ASSERT_EQ(PXgetSolutionInfo(model_, &method, nullptr, &simit, nullptr, nullptr, &ps, &ds, &bs,
                              &pobj, nullptr, &pinf, nullptr),
            0);
  EXPECT_EQ(method, PX_METHOD_DSIMPLEX);
  EXPECT_EQ(ps, PX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(bs, PX_STATUS_BASIC_OPTIMAL);
  EXPECT_GE(simit, 1);
  EXPECT_NEAR(pobj, 11.0, 1e-9);
  EXPECT_LE(pinf, 1e-9);
  EXPECT_EQ(PXgetSolutionInfo(model_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
}

}  // namespace
