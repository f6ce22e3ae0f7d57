/*
 * presolve_cutoff_test.cpp - the LP objective cutoff through the optimize
 * entry with presolve on and off: a model presolve settles by itself and a
 * reduced model (also one whose reductions moved part of the objective into
 * its constant) stop at the cutoff exactly when the simplex alone does, with
 * the same status and the same objective rules, in both senses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/model.h"
#include "../../support/model_fixture.h"
#include "pexor.h"

namespace {

const double kInf = 1e30;

struct CutLp {
  const char *name;
  int sense;
  double objconst;
  std::vector<double> c;
  std::vector<std::vector<double>> A;  // dense rows
  std::vector<double> b;
  const char *types;
  std::vector<double> lb, ub;
  double obj;    // known optimum, constant included
  bool settled;  // presolve solves the whole model
};

// Each model is solved with a cutoff beyond its optimum (the run must stop
// at the cutoff) and one the optimum reaches (it must stay optimal).
const std::vector<CutLp> &cutoff_cases() {
  static const std::vector<CutLp> all = {
      // max 2x + y, x + y <= 4, x <= 3: 7 at (3, 1), settled by presolve
      {"settled_max", -1, 0.0, {2, 1}, {{1, 1}}, {4}, "L", {0, 0}, {3, kInf}, 7.0, true},
      // min x - y + 1, x = 1, y <= 3: -1 at (1, 3), settled by presolve
      {"settled_min", 1, 1.0, {1, -1}, {{1, 0}}, {1}, "E", {0, 0}, {kInf, 3}, -1.0, true},
      // min x + 2y + 3w, x + y + w >= 4, x - y <= 1, y + 2w >= 3, w - x <= 1,
      // and a singleton row x <= 10 for presolve to take out: 7 at (2, 1, 1),
      // the rest is left to the simplex
      {"reduced_min", 1, 0.0, {1, 2, 3},
       {{1, 1, 1}, {1, -1, 0}, {0, 1, 2}, {-1, 0, 1}, {1, 0, 0}}, {4, 1, 3, 1, 10}, "GLGLL",
       {0, 0, 0}, {kInf, kInf, kInf}, 7.0, false},
      // the same as a maximization of the negated costs: -7
      {"reduced_max", -1, 0.0, {-1, -2, -3},
       {{1, 1, 1}, {1, -1, 0}, {0, 1, 2}, {-1, 0, 1}, {1, 0, 0}}, {4, 1, 3, 1, 10}, "GLGLL",
       {0, 0, 0}, {kInf, kInf, kInf}, -7.0, false},
      // the first four rows of reduced_min with z fixed at 2 (cost 5) in every
      // row and a constant of 3: presolve moves 10 into the constant, the
      // optimum is 20
      {"moved_constant", 1, 3.0, {1, 2, 3, 5},
       {{1, 1, 1, 1}, {1, -1, 0, 1}, {0, 1, 2, 1}, {-1, 0, 1, 1}}, {6, 3, 5, 3}, "GLGL",
       {0, 0, 0, 2}, {kInf, kInf, kInf, 2}, 20.0, false},
  };
  return all;
}

class PresolveCutoff : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env_ = PXcreateEnv(&err, nullptr);
    ASSERT_NE(env_, nullptr);
  }
  void TearDown() override {
    if (model_) (void)PXdeleteModel(&model_);
    if (env_) (void)PXdeleteEnv(&env_);
  }
  void load(const CutLp &k, int level) {
    if (model_) (void)PXdeleteModel(&model_);
    int err = 0;
    model_ = PXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    const int m = static_cast<int>(k.A.size()), n = static_cast<int>(k.c.size());
    std::vector<int> beg, idx;
    std::vector<double> val;
    pxtest::dense_columns(k.A, n, beg, idx, val);
    std::vector<double> c = k.c, b = k.b, lb = k.lb, ub = k.ub;
    std::string t = k.types;
    ASSERT_EQ(PXloadLPData(model_, m, n, k.sense, k.objconst, c.data(), b.data(), t.data(),
                           beg[n], beg.data(), nullptr, val.data(), idx.data(), lb.data(),
                           ub.data()),
              0);
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, level), 0);
  }

  struct Outcome {
    int rc = -1, status = -1;
    double obj = 0.0;
    bool reduced = false;
  };
  Outcome run(const CutLp &k, int level, double cutoff, int method) {
    Outcome o;
    load(k, level);
    if (HasFatalFailure()) return o;
    EXPECT_EQ(PXsetModelDouParameter(model_, PX_DPARAM_SOLVER_CUTOFFVAL, cutoff), 0);
    o.rc = PXoptimize(model_, method, &o.status);
    if (PXgetObjective(model_, &o.obj) != 0) o.obj = std::nan("");
    o.reduced = model_->presolved_model != nullptr;
    return o;
  }

  PXenv *env_ = nullptr;
  PXmodel *model_ = nullptr;
};

TEST_F(PresolveCutoff, SameStatusAndObjectiveWithPresolveOnAndOff) {
  for (const CutLp &k : cutoff_cases()) {
    // beyond the optimum the dual simplex stops at the cutoff; short of it
    // the cutoff never bites
    for (const double gap : {1.5, -1.5}) {
      const double cutoff = k.obj - k.sense * gap;
      const bool stops = gap > 0;
      SCOPED_TRACE(testing::Message() << k.name << " cutoff " << cutoff);
      for (const int method : {PX_METHOD_DSIMPLEX, PX_METHOD_FREE}) {
        SCOPED_TRACE(testing::Message() << "method " << method);
        const Outcome off = run(k, 0, cutoff, method);
        const Outcome on = run(k, 254, cutoff, method);
        ASSERT_EQ(off.rc, 0);
        ASSERT_EQ(on.rc, 0);
        EXPECT_EQ(on.reduced, !k.settled) << "the case no longer exercises its path";
        EXPECT_EQ(off.status, stops ? 10 : PX_STATUS_BASIC_OPTIMAL);
        EXPECT_EQ(on.status, off.status);
        if (stops) {
          // the reported objective is that of the point where the run
          // stopped: never short of the cutoff
          EXPECT_GT(k.sense * (on.obj - cutoff), 0.0) << on.obj;
          EXPECT_GT(k.sense * (off.obj - cutoff), 0.0) << off.obj;
        } else {
          EXPECT_NEAR(on.obj, k.obj, 1e-7);
          EXPECT_NEAR(off.obj, k.obj, 1e-7);
        }
      }
    }
  }
}

TEST_F(PresolveCutoff, StoppedSolutionCarriesAllStatuses) {
  // model, primal and dual statuses all read "cutoff", as the simplex alone
  // reports them, and the point still has every value
  for (const CutLp &k : cutoff_cases()) {
    SCOPED_TRACE(k.name);
    const Outcome on = run(k, 254, k.obj - k.sense * 1.5, PX_METHOD_DSIMPLEX);
    ASSERT_EQ(on.rc, 0);
    ASSERT_NE(model_->sol, nullptr);
    EXPECT_EQ(model_->sol->model_status, 10);
    EXPECT_EQ(model_->sol->primal_status, 10);
    EXPECT_EQ(model_->sol->dual_status, 10);
    double obj = 0.0;
    for (size_t j = 0; j < k.c.size(); ++j) obj += k.c[j] * model_->sol->primal[j];
    EXPECT_NEAR(obj + k.objconst, on.obj, 1e-7);
  }
}

TEST_F(PresolveCutoff, PrimalSimplexIgnoresTheCutoffEitherWay) {
  // the primal simplex has no cutoff test, so a model presolve settles
  // stays optimal under it as well
  const CutLp &k = cutoff_cases()[0];
  const double cutoff = k.obj + 1.5;  // beyond the maximum
  const Outcome off = run(k, 0, cutoff, PX_METHOD_PSIMPLEX);
  const Outcome on = run(k, 254, cutoff, PX_METHOD_PSIMPLEX);
  ASSERT_EQ(off.rc, 0);
  ASSERT_EQ(on.rc, 0);
  EXPECT_EQ(off.status, PX_STATUS_BASIC_OPTIMAL);
  EXPECT_EQ(on.status, off.status);
  EXPECT_NEAR(on.obj, k.obj, 1e-7);
}

}  // namespace
