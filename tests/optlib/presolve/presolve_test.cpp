/*
 * presolve_test.cpp - the general presolve on small LPs made to trigger one
 * reduction each: the postsolved solution of the original model is primal
 * and dual feasible, complementary, agrees with the solve without presolve,
 * and carries a consistent basis; infeasibility and unboundedness found in
 * presolve give their statuses; a model's basis is carried into the reduced
 * model; random small LPs and netlib LPs reach the same optimum with presolve
 * on and off.
 */
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/model.h"
#include "base/optimize.h"
#include "../../support/model_fixture.h"
#include "pexor.h"
#include "pnplib/presolve.h"

namespace {

const double kInf = 1e30;

struct Lp {
  const char *name;
  int sense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;  // dense rows
  std::vector<double> b;
  const char *types;
  std::vector<double> lb, ub;
  double obj;        // known optimum
  int expect_op;     // op code the reduction must leave on the stack
  const char *pass = nullptr;  // pass code the reduction must log, if any
};

class Presolve : public ::testing::Test {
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
  void load(const Lp &k, int level) {
    if (model_) (void)PXdeleteModel(&model_);
    int err = 0;
    model_ = PXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    const int m = static_cast<int>(k.A.size()), n = static_cast<int>(k.c.size());
    std::vector<int> beg, idx;
    std::vector<double> val;
    pxtest::dense_columns(k.A, n, beg, idx, val);
    if (idx.empty()) {
      idx.push_back(0);
      val.push_back(0.0);
    }
    std::vector<double> c = k.c, b = k.b, lb = k.lb, ub = k.ub;
    if (b.empty()) b.push_back(0.0);
    std::string t = k.types;
    ASSERT_EQ(PXloadLPData(model_, m, n, k.sense, 0.0, c.data(), b.data(), t.data(), beg[n],
                           beg.data(), nullptr, val.data(), idx.data(), lb.data(), ub.data()),
              0);
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, level), 0);
  }
  int solve() { return pnp_presolve_solve_lp(model_, PX_METHOD_PSIMPLEX, pxi_lp_solve_path); }
  bool stack_has(int op) const {
    auto *s = static_cast<const pnp_stack *>(model_->presolve_state);
    if (!s) return false;
    return std::find(s->idata.begin(), s->idata.end(), op) != s->idata.end();
  }
  // Feasibility, dual feasibility, complementary slackness and basis count
  // of the model's solution against the data of k (d = c - A'y).
  void check_optimal(const Lp &k, bool with_basis = true) {
    const sol_t *s = model_->sol;
    const int m = static_cast<int>(k.A.size()), n = static_cast<int>(k.c.size());
    const double tol = 1e-7, e = k.sense == -1 ? -1.0 : 1.0;
    double obj = 0;
    int basic = 0;
    for (int j = 0; j < n; ++j) {
      const double x = s->primal[j];
      obj += k.c[j] * x;
      EXPECT_GE(x, k.lb[j] - tol) << "column " << j;
      EXPECT_LE(x, k.ub[j] + tol) << "column " << j;
      double d = k.c[j];
      for (int i = 0; i < m; ++i) d -= k.A[i][j] * s->dual[i];
      EXPECT_NEAR(d, s->redcost[j], 1e-7) << "column " << j;
      const bool atl = x <= k.lb[j] + tol, atu = x >= k.ub[j] - tol;
      if (!atl) {
        EXPECT_LE(e * d, tol) << "reduced cost sign, column " << j;
      }
      if (!atu) {
        EXPECT_GE(e * d, -tol) << "reduced cost sign, column " << j;
      }
      if (s->var_basis[j] >= 0) ++basic;
    }
    for (int i = 0; i < m; ++i) {
      double ax = 0;
      for (int j = 0; j < n; ++j) ax += k.A[i][j] * s->primal[j];
      EXPECT_NEAR(s->slack[i], k.b[i] - ax, 1e-7);
      const char t = k.types[i];
      const double y = e * s->dual[i];
      if (t == 'L' || t == 'E') {
        EXPECT_LE(ax, k.b[i] + tol) << "row " << i;
      }
      if (t == 'G' || t == 'E') {
        EXPECT_GE(ax, k.b[i] - tol) << "row " << i;
      }
      if (t == 'L') {
        EXPECT_LE(y, tol) << "dual sign, row " << i;
      }
      if (t == 'G') {
        EXPECT_GE(y, -tol) << "dual sign, row " << i;
      }
      if (t == 'N') {
        EXPECT_NEAR(s->dual[i], 0.0, tol) << "free row dual";
      }
      if (t == 'L' || t == 'G') {
        EXPECT_NEAR(s->dual[i] * (k.b[i] - ax), 0.0, 1e-7) << "row " << i;
      }
      if (s->con_basis[i] >= 0) ++basic;
    }
    EXPECT_NEAR(obj, k.obj, 1e-7);
    EXPECT_NEAR(s->pobj, k.obj, 1e-7);
    if (with_basis) {
      EXPECT_EQ(basic, m) << "basic count";
    }
  }

  PXenv *env_ = nullptr;
  PXmodel *model_ = nullptr;
};

// One model per reduction; the known optimum is checked with presolve on and
// off, and the stack must hold the reduction's record.
const std::vector<Lp> &reduction_cases() {
  static const std::vector<Lp> all = {
      // free row: min x + y, x + y >= 2, x - y free row
      {"free_row", 1, {1, 1}, {{1, 1}, {1, -1}}, {2, 0}, "GN", {0, 0}, {kInf, kInf}, 2.0, 2},
      // redundant row: x + y <= 10 can never bind with x, y in [0, 3]
      // (its slack column is implied free and is substituted out with the row)
      {"redundant_row", -1, {1, 2}, {{1, 1}, {1, 3}}, {10, 6}, "LL", {0, 0}, {3, 3}, 5.0, 5},
      // singleton equality 2 x = 3 fixes x at 1.5; the row dual comes back
      {"singleton_equality", 1, {3, 1}, {{2, 0}, {1, 1}}, {3, 4}, "EG", {0, 0}, {kInf, kInf},
       7.0, 3},
      // empty column z with positive cost sits at its lower bound 1
      {"empty_column", 1, {1, 1, 2}, {{1, 1, 0}}, {2}, "G", {0, 0, 1}, {kInf, kInf, 5}, 4.0,
       3},
      // fixed column y = 2 (bounds [2, 2]) moves into the right-hand side
      {"fixed_column", -1, {1, 1}, {{1, 1}, {1, 0}}, {5, 4}, "LL", {0, 2}, {kInf, 2}, 5.0, 3},
      // >= rows keep their form: fixing z leaves both rows, whose slack
      // columns (coefficient -1) are taken out again at the end
      {"ge_rows_slacks", 1, {1, 1, 1}, {{1, 1, 1}, {1, 2, 0}}, {5, 4}, "GG", {0, 0, 2},
       {kInf, kInf, 2}, 5.0, 15},
      // implied free singleton z in x + y + z = 4 (z in [0, 10] cannot leave
      // its bounds given x, y in [0, 2]); its cost moves onto x and y
      {"implied_free_singleton", 1, {1, 3, 2}, {{1, 1, 1}, {1, -1, 0}}, {4, 1}, "EL",
       {0, 0, 0}, {2, 2, 10}, 7.0, 5},
      // forcing row: x + y <= 0 with x, y >= 0 fixes both at 0; the row's
      // dual must come back as -2 so that y's reduced cost keeps its sign
      {"forcing_row", 1, {-1, -2, 1}, {{1, 1, 0}, {1, 0, 1}}, {0, 3}, "LG", {0, 0, 0},
       {kInf, kInf, kInf}, 3.0, 12, "spb"},
      // singleton row x <= 3 becomes a bound through its slack (doubleton);
      // x ends at that bound, so postsolve makes x basic and the slack
      // nonbasic, with row duals 1 and 1
      {"singleton_row_to_bound", -1, {2, 1}, {{1, 1}, {1, 0}}, {4, 3}, "LL", {0, 0},
       {kInf, kInf}, 7.0, 5},
      // doubleton equality 2 x - y = 0 with y in [0, 3] a singleton: x gets
      // the bounds [0, 1.5]
      {"doubleton_equality", 1, {-1, 0, -1}, {{2, -1, 0}, {1, 0, 1}}, {0, 4}, "EL",
       {0, 0, 0}, {kInf, 3, 1}, -2.5, 5},
      // doubleton x + y = 3 with y in [0, 2]: x in [1, 3] ends at the moved
      // lower bound, y at its upper bound with reduced cost -1
      {"doubleton_negative_ratio", 1, {1, 0, 0}, {{1, 1, 0}, {1, 0, 1}}, {3, 2}, "EG",
       {0, 0, 0}, {kInf, 2, kInf}, 1.0, 5},
      // dominated columns: x (cost 1, singleton in row 0) bounds the dual of
      // row 0 by 1, so w (cost 3) and z (cost 2) have positive reduced cost
      // for every dual solution and are fixed at 0
      {"dominated_columns", 1, {1, 3, 2}, {{1, 1, 1}, {0, 1, 2}}, {2, 6}, "GL", {0, 0, 0},
       {kInf, kInf, kInf}, 2.0, 3, "dcp"},
      // elimination: z = x + y (implied free in row 0) is substituted into
      // row 1, which becomes x + y + w >= 2; the dual of row 0 comes back
      // from z's other row
      {"elimination", 1, {1, 2, 1, 1}, {{1, 1, -1, 0}, {0, 0, 1, 1}, {1, -1, 0, 0}},
       {0, 2, 1}, "EGL", {0, 0, 0, 0}, {3, 3, 10, kInf}, 2.0, 5, "eli"},
      // parallel rows x + y <= 4 and 2 x + 2 y <= 6: the second becomes a
      // row of the two slacks; its dual (-0.5) comes back on the second row
      {"parallel_rows", 1, {-1, -1}, {{1, 1}, {2, 2}, {1, -1}}, {4, 6, 1}, "LLL", {0, 0},
       {kInf, kInf}, -3.0, 13, "drp"},
      // parallel singletons u and v of row 0 (cost 2 per unit of the row
      // each) merge into u + 2 v in [0, 2]; the split must give u = 1 and
      // v = 0.5 back with v's reduced cost twice u's
      {"merged_singletons", 1, {2, 4, 1, 1}, {{1, 2, 1, 0}, {0, 0, 1, 1}}, {3, 1}, "GL",
       {0, 0, 0, 0}, {1, 0.5, kInf, kInf}, 5.0, 8},
      // the same with a negative ratio: u - 2 v in [-1, 1]
      {"merged_singletons_negative", 1, {2, -4, 1, 1}, {{1, -2, 1, 0}, {0, 0, 1, 1}}, {1, 1},
       "GL", {0, 0, 0, 0}, {1, 0.5, kInf, kInf}, 1.0, 8},
  };
  return all;
}

TEST_F(Presolve, EachReductionPostsolvesToAnOptimalSolution) {
  for (const Lp &k : reduction_cases()) {
    SCOPED_TRACE(k.name);
    // every level bit switched off on its own still gives the optimum
    for (int level : {254, 0, 2, 254 & ~4, 254 & ~16, 254 & ~32}) {
      SCOPED_TRACE("level " + std::to_string(level));
      load(k, level);
      std::string log;
      auto fn = [](pPXmodel, char *text, void *data) {
        *static_cast<std::string *>(data) += text;
      };
      ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRINTLEVEL, 1), 0);
      ASSERT_EQ(PXsetModelLogfunc(model_, fn, &log), 0);
      ASSERT_EQ(solve(), 0);
      ASSERT_EQ(model_->sol->model_status, PX_STATUS_BASIC_OPTIMAL);
      check_optimal(k);
      if (level == 254) {
        EXPECT_TRUE(stack_has(k.expect_op)) << "reduction did not run";
        if (k.pass) {
          EXPECT_NE(log.find(std::string("\n ") + k.pass + " "), std::string::npos) << log;
        }
        // an inequality row that survives gets its slack column back out
        if (std::string(k.name) == "ge_rows_slacks") {
          EXPECT_TRUE(stack_has(PNP_OP_SLACK_ADDED));
        }
      }
    }
  }
}

TEST_F(Presolve, WithoutBasisTheImpliedBoundsFixColumns) {
  // without a basis kept the primal pass fixes the columns whose implied
  // bounds meet (x and y by x + y <= 0); their reduced costs go to the row
  const Lp &k = reduction_cases()[7];
  ASSERT_STREQ(k.name, "forcing_row");
  load(k, 254);
  pnp_stack stk;
  PXmodel *red = nullptr;
  int status = 0;
  ASSERT_EQ(gen_pre(model_, &red, &stk, 254, 1000, 0, -1, &status, 1, 1, 1, 0, 1), 0);
  ASSERT_GE(status, 1);
  EXPECT_EQ(std::find(stk.idata.begin(), stk.idata.end(), PNP_OP_FORCING), stk.idata.end());
  const int src = red ? pxi_lp_solve_path(red, PX_METHOD_PSIMPLEX) : 0;
  ASSERT_EQ(genpre_install_solution(red, model_, &stk, src), 0);
  check_optimal(k, false);
  if (red) (void)PXdeleteModel(&red);
}

TEST_F(Presolve, ModelSolvedInPresolveGetsFullSolution) {
  // every column fixed by singleton rows and its cost: min x - y, x = 1, y <= 3 (bound)
  Lp k{"all_fixed", 1, {1, -1}, {{1, 0}}, {1}, "E", {0, 0}, {kInf, 3}, -2.0, 3};
  load(k, 254);
  ASSERT_EQ(solve(), 0);
  EXPECT_EQ(model_->presolved_model, nullptr);
  EXPECT_EQ(model_->sol->model_status, PX_STATUS_BASIC_OPTIMAL);
  check_optimal(k);
}

TEST_F(Presolve, InfeasibleOrUnboundedFoundInPresolve) {
  struct Case {
    Lp lp;
    int status;
  };
  const std::vector<Case> cases = {
      // 2 x = 3 with x in [0, 1]
      {{"singleton_out_of_bounds", 1, {1}, {{2}}, {3}, "E", {0}, {1}, 0, 0},
       PX_STATUS_INFEASIBLE},
      // empty <= row with rhs -1e-6 beyond the feasibility tolerance 1e-7
      {{"empty_row", 1, {1}, {{0}, {1}}, {-1e-6, 5}, "LL", {0}, {kInf}, 0, 0},
       PX_STATUS_INFEASIBLE},
      // row activity range misses the right-hand side: x + y >= 5, x, y in [0, 2]
      {{"activity", 1, {1, 1}, {{1, 1}}, {5}, "G", {0, 0}, {2, 2}, 0, 0},
       PX_STATUS_INFEASIBLE},
      // empty column whose cost pulls it to an infinite bound
      {{"empty_column_unbounded", 1, {-1, 1}, {{0, 1}}, {1}, "G", {0, 0}, {kInf, kInf}, 0, 0},
       PX_STATUS_UNBOUNDED},
      // 2 x - y = 0 with y in [0, 3] leaves x at most 1.5, below its bound 2
      {{"doubleton_bounds_cross", 1, {1, 0, 1}, {{2, -1, 0}, {1, 0, 1}}, {0, 9}, "EL",
        {2, 0, 0}, {kInf, 3, kInf}, 0, 0},
       PX_STATUS_INFEASIBLE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lp.name);
    load(c.lp, 254);
    ASSERT_EQ(solve(), 0);
    EXPECT_EQ(model_->sol->model_status, c.status);
  }
  // within the tolerance the empty row is only removed
  Lp ok{"empty_row_within_tol", 1, {1}, {{0}, {1}}, {-1e-8, 5}, "LG", {0}, {kInf}, 5, 2};
  load(ok, 254);
  ASSERT_EQ(solve(), 0);
  EXPECT_EQ(model_->sol->model_status, PX_STATUS_BASIC_OPTIMAL);
  EXPECT_NEAR(model_->sol->pobj, 5.0, 1e-9);
}

TEST_F(Presolve, PassTableGoesToTheLogOnlyWhenAsked) {
  std::string log;
  auto fn = [](pPXmodel, char *text, void *data) { *static_cast<std::string *>(data) += text; };
  const Lp &k = reduction_cases()[2];
  load(k, 254);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRINTLEVEL, 1), 0);
  ASSERT_EQ(PXsetModelLogfunc(model_, fn, &log), 0);
  ASSERT_EQ(solve(), 0);
  EXPECT_NE(log.find("tpre       ncons      nvars         nnzA      time"), std::string::npos);
  EXPECT_NE(log.find("\n ini "), std::string::npos);
  EXPECT_NE(log.find("\n sp1 "), std::string::npos);
  log.clear();
  load(k, 254);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRINTLEVEL, 0), 0);
  ASSERT_EQ(PXsetModelLogfunc(model_, fn, &log), 0);
  ASSERT_EQ(solve(), 0);
  EXPECT_EQ(log.find("tpre"), std::string::npos);
}

TEST_F(Presolve, PointsCarriedIntoTheReducedModelAndBack) {
  // z substituted out through x + y + z = 4; x and y stay
  const Lp k{"points", 1, {1, 3, 2}, {{1, 1, 1}, {1, -2, 0}, {1, 1, 0}}, {4, 1, 1}, "ELG",
             {0, 0, 0}, {2, 2, 10}, 0, 5};
  load(k, 254);
  double start[3] = {1.5, 0.5, 2};
  ASSERT_EQ(PXloadVarStartPoint(model_, start), 0);
  pnp_stack stk;
  PXmodel *red = nullptr;
  int status = 0;
  ASSERT_EQ(gen_pre(model_, &red, &stk, 254, 1000, 0, -1, &status, 0, 1, 1, 0, 1), 0);
  ASSERT_EQ(status, 1);
  ASSERT_NE(red, nullptr);
  ASSERT_EQ(red->n_vars, 2);
  // the model's start point goes into the reduced model with it
  ASSERT_NE(red->var_start, nullptr);
  EXPECT_DOUBLE_EQ(red->var_start[0], 1.5);
  EXPECT_DOUBLE_EQ(red->var_start[1], 0.5);
  const double x[3] = {2, 1, 1}, rows[3] = {4, 0, 3};
  const size_t nw = static_cast<size_t>(stk.n_work);  // original plus slack columns
  std::vector<double> wx(nw + 3), rx(3, -7);
  std::vector<long> pos(16);
  int nrec = 0;
  ASSERT_EQ(genpre_presolve_point(&stk, wx.data(), x, rows, rx.data(), pos.data(), 16, &nrec), 1);
  EXPECT_DOUBLE_EQ(rx[0], 2);
  EXPECT_DOUBLE_EQ(rx[1], 1);
  // too little room for the record positions
  EXPECT_EQ(genpre_presolve_point(&stk, wx.data(), x, rows, rx.data(), pos.data(), 1, &nrec), 0);
  std::vector<double> back(nw, -7), v(3, -7);
  ASSERT_EQ(genpre_expand_point(&stk, model_, back.data(), rx.data(), v.data(), nullptr), 1);
  EXPECT_NEAR(back[0], 2, 1e-12);
  EXPECT_NEAR(back[1], 1, 1e-12);
  EXPECT_NEAR(back[2], 1, 1e-12);  // from the substitution row
  // an empty stack leaves points as they are
  pnp_stack empty;
  empty.n_orig = 2;
  empty.m_orig = 0;
  const double p2[2] = {3, 4};
  std::vector<double> w2(2), r2(2);
  ASSERT_EQ(genpre_presolve_point(&empty, w2.data(), p2, nullptr, r2.data(), pos.data(), 16,
                                  &nrec), 1);
  EXPECT_EQ(r2, std::vector<double>({3, 4}));
  ASSERT_EQ(genpre_expand_point(&empty, model_, w2.data(), p2, nullptr, nullptr), 1);
  EXPECT_EQ(w2, std::vector<double>({3, 4}));
  (void)PXdeleteModel(&red);
}

TEST_F(Presolve, BasisOfTheModelIsCarriedIntoTheReducedModel) {
  // z goes out through x + y + z = 4; x, y and the two inequality rows stay
  const Lp k{"basis", 1, {1, 3, 2}, {{1, 1, 1}, {1, -2, 0}, {1, 1, 0}}, {4, 1, 1}, "ELG",
             {0, 0, 0}, {2, 2, 10}, 6.5, 5};
  load(k, 0);
  ASSERT_EQ(solve(), 0);  // leaves an optimal basis with the model
  ASSERT_EQ(model_->sol->model_status, PX_STATUS_BASIC_OPTIMAL);
  const std::vector<int> cb(model_->sol->var_basis, model_->sol->var_basis + 3);
  for (int mode : {0, 2}) {
    SCOPED_TRACE("basis mode " + std::to_string(mode));
    pnp_stack stk;
    PXmodel *red = nullptr;
    int status = 0;
    ASSERT_EQ(gen_pre(model_, &red, &stk, 254, 1000, 0, -1, &status, mode, 1, 1, 0, 1), 0);
    ASSERT_EQ(status, 1);
    ASSERT_NE(red, nullptr);
    const bool loaded = red->sol && red->sol->basic_status == PX_STATUS_LOADED;
    EXPECT_EQ(loaded, mode == 0) << "only mode 0 reads the basis";
    if (loaded) {
      // the reduced columns are x and y: the same side of basic/nonbasic
      ASSERT_EQ(red->n_vars, 2);
      for (int j = 0; j < 2; ++j) EXPECT_EQ(red->sol->var_basis[j] >= 0, cb[j] >= 0) << j;
    }
    (void)PXdeleteModel(&red);
  }
  // a re-solve with presolve on starts from the basis and stays optimal
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, 254), 0);
  ASSERT_EQ(solve(), 0);
  ASSERT_EQ(model_->sol->model_status, PX_STATUS_BASIC_OPTIMAL);
  check_optimal(k);
}

TEST_F(Presolve, UnknownRecordStopsThePostsolve) {
  const Lp &k = reduction_cases()[5];
  load(k, 254);
  pnp_stack stk;
  PXmodel *red = nullptr;
  int status = 0;
  ASSERT_EQ(gen_pre(model_, &red, &stk, 254, 1000, 0, -1, &status, 0, 1, 1, 0, 1), 0);
  ASSERT_EQ(status, 1);
  ASSERT_EQ(pxi_lp_solve_path(red, PX_METHOD_PSIMPLEX), 0);
  stk.idata.insert(stk.idata.end(), {7, 99});  // a record this presolve never writes
  EXPECT_EQ(genpre_install_solution(red, model_, &stk, 0), 2015);
  (void)PXdeleteModel(&red);
}

TEST_F(Presolve, LevelZeroLeavesTheModelAlone) {
  const Lp &k = reduction_cases()[2];
  load(k, 0);
  pnp_stack stk;
  PXmodel *red = nullptr;
  int status = -5;
  ASSERT_EQ(gen_pre(model_, &red, &stk, 0, 1000, 1, -1, &status, 0, 1, 1, 0, 1), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(red, nullptr);
  EXPECT_TRUE(stk.idata.empty());
}

TEST_F(Presolve, InfeasibleAfterReductionsStillBuildsReducedModelWhenAsked) {
  // the free row goes first, then 2 x = 3 with x <= 1 proves infeasibility
  Lp k{"late_infeasible", 1, {1, 1}, {{1, 1}, {2, 0}, {1, 1}}, {0, 3, 1}, "NEG", {0, 0},
       {1, kInf}, 0, 0};
  for (int iusol : {0, 1}) {
    SCOPED_TRACE("iusol " + std::to_string(iusol));
    load(k, 254);
    pnp_stack stk;
    PXmodel *red = nullptr;
    int status = 0;
    ASSERT_EQ(gen_pre(model_, &red, &stk, 254, 1000, 0, -1, &status, 0, 1, 1, iusol, 1), 0);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(red != nullptr, iusol == 1);
    if (red) (void)PXdeleteModel(&red);
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_IUSOL, iusol), 0);
    ASSERT_EQ(solve(), 0);
    EXPECT_EQ(model_->sol->model_status, PX_STATUS_INFEASIBLE);
  }
}

TEST_F(Presolve, InterruptFromTheCallbackEndsPresolve) {
  load(reduction_cases()[2], 254);
  auto stop = [](pPXmodel, int, void *) { return 1; };
  ASSERT_EQ(PXsetCallback(model_, stop, nullptr), 0);
  pnp_stack stk;
  PXmodel *red = nullptr;
  int status = 0;
  EXPECT_EQ(gen_pre(model_, &red, &stk, 254, 1000, 0, -1, &status, 0, 1, 1, 0, 1), 2023);
  EXPECT_EQ(red, nullptr);
}

// Small random LPs with every row and bound type, singleton rows and
// columns, parallel and proportional columns: presolve on and off agree on
// the status, and an optimal postsolved solution is primal and dual feasible
// on the original model with the same objective and a full basis.
TEST_F(Presolve, RandomModelsAgreeWithAndWithoutPresolve) {
  unsigned seed = 12345;
  auto rnd = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  int optimal = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int m = 2 + rnd(16), n = 2 + rnd(16);
    Lp k{"random", rnd(2) ? 1 : -1, {}, {}, {}, "", {}, {}, 0, 0};
    std::string types;
    std::vector<double> x0(n);
    for (int j = 0; j < n; ++j) {
      k.c.push_back(rnd(7) - 3);
      switch (rnd(6)) {
        case 0: k.lb.push_back(-kInf); k.ub.push_back(kInf); break;
        case 1: k.lb.push_back(-rnd(4)); k.ub.push_back(rnd(5)); break;
        case 2: k.lb.push_back(-kInf); k.ub.push_back(rnd(5)); break;
        case 3: { const double v = rnd(3); k.lb.push_back(v); k.ub.push_back(v); break; }
        default: k.lb.push_back(0); k.ub.push_back(kInf); break;
      }
      const double lo = k.lb[j] > -kInf ? k.lb[j] : -3, hi = k.ub[j] < kInf ? k.ub[j] : 3;
      x0[j] = lo + (hi - lo) * rnd(5) / 4.0;
    }
    for (int i = 0; i < m; ++i) {
      std::vector<double> row(n, 0.0);
      const int kind = rnd(5);  // 0: singleton row, 1: a multiple of row 0
      if (kind == 0) {
        row[rnd(n)] = rnd(2) ? 1 : -2;
      } else if (kind == 1 && i > 0) {
        for (int j = 0; j < n; ++j) row[j] = 2 * k.A[0][j];
      } else {
        for (int j = 0; j < n; ++j)
          if (rnd(3) == 0) row[j] = rnd(2) ? rnd(4) + 1 : -(rnd(4) + 1);
      }
      double ax = 0;
      for (int j = 0; j < n; ++j) ax += row[j] * x0[j];
      const char t = "EELLGGN"[rnd(7)];
      types += t;
      k.b.push_back(t == 'L' ? ax + rnd(3) : t == 'G' ? ax - rnd(3) : ax);
      k.A.push_back(row);
    }
    k.types = types.c_str();
    int status[2] = {0, 0};
    double obj[2] = {0, 0};
    for (int pass = 0; pass < 2; ++pass) {
      load(k, pass == 0 ? 0 : 254);
      ASSERT_EQ(solve(), 0);
      status[pass] = model_->sol->model_status;
      obj[pass] = model_->sol->pobj;
    }
    const bool opt0 = status[0] == PX_STATUS_BASIC_OPTIMAL || status[0] == PX_STATUS_OPTIMAL;
    const bool opt1 = status[1] == PX_STATUS_BASIC_OPTIMAL || status[1] == PX_STATUS_OPTIMAL;
    ASSERT_EQ(opt0, opt1) << "status without presolve " << status[0] << ", with " << status[1];
    if (!opt1) continue;
    ++optimal;
    EXPECT_NEAR(obj[1], obj[0], 1e-7 * (1 + std::fabs(obj[0])));
    k.obj = obj[0];
    check_optimal(k);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(optimal, 300);  // enough of the models must be solvable to mean something
}

// ---- netlib: presolve on and off reach the published optimum ----------------

class PresolveNetlib : public Presolve, public ::testing::WithParamInterface<const char *> {};

TEST_P(PresolveNetlib, SameOptimumWithPresolveOnAndOff) {
  std::map<std::string, double> ref = pxtest::netlib_references();
  const std::string name = GetParam();
  if (!ref.count(name)) GTEST_SKIP() << "netlib data absent";
  std::string path = pxtest::netlib_file(name);
  if (path.empty()) GTEST_SKIP() << name << " absent";
  const double want = ref[name], tol = 1e-6 * std::max(1.0, std::fabs(want));
  for (int level : {254, 0}) {
    SCOPED_TRACE("level " + std::to_string(level));
    if (model_) (void)PXdeleteModel(&model_);
    int err = 0;
    model_ = PXcreateModel(env_, &err);
    ASSERT_EQ(PXreadMPSFile(model_, path.data(), 0), 0);
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, level), 0);
    ASSERT_EQ(pnp_presolve_solve_lp(model_, PX_METHOD_DSIMPLEX, pxi_lp_solve_path), 0);
    const sol_t *s = model_->sol;
    EXPECT_EQ(s->model_status, PX_STATUS_BASIC_OPTIMAL);
    EXPECT_LE(std::fabs(s->pobj - want), tol) << name << ": " << s->pobj << ", want " << want;
    if (level == 0) {
      continue;
    }
    // the postsolved solution measured on the original model
    const int n = model_->n_vars, mr = model_->n_cons;
    double pviol = 0, dviol = 0;
    ASSERT_EQ(genpre_solution_violation(model_, 1, 0, &pviol, &dviol), 0);
    EXPECT_LE(pviol, 1e-6);
    EXPECT_LE(dviol, 1e-6);
    int basic = 0;
    for (int j = 0; j < n; ++j) basic += s->var_basis[j] >= 0;
    for (int i = 0; i < mr; ++i) basic += s->con_basis[i] >= 0;
    EXPECT_EQ(basic, mr);
    // complementary slackness
    for (int i = 0; i < mr; ++i)
      EXPECT_LE(std::fabs(s->dual[i] * s->slack[i]), 1e-6 * (1 + std::fabs(want))) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Subset, PresolveNetlib,
                         ::testing::Values("afiro", "adlittle", "blend", "sc50a", "sc50b",
                                           "sc105", "share2b", "kb2", "stocfor1", "recipe",
                                           "scagr7", "boeing2", "bore3d", "israel", "brandy",
                                           "lotfi", "vtp.base", "e226", "agg", "scorpion",
                                           "sc205", "ganges", "scrs8", "tuff", "stair",
                                           "capri", "finnis", "bnl1"));

}  // namespace
