// The explicit dual of a linear model: its layout (row types, bound duals,
// bounds, signs, names) for every kind of column bound and both senses, the
// dual basis a primal basis gives, strong duality on small LPs with known
// optima and on netlib instances, the solve through the dual, and the dual
// MPS and PTX writers read back and solved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "../../support/model_fixture.h"
#include "../../support/netlib.h"
#include "base/dualmodel.h"
#include "base/model.h"
#include "pexor.h"

namespace {

constexpr double INF = 1e30;

struct Lp {
  const char *what;
  int sense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<double> b;
  std::string types;
  std::vector<double> lb, ub;
  double opt;  // known optimum (hand-solved)
};

// Small LPs covering every kind of column bound, both senses and all row types.
const std::vector<Lp> &small_lps() {
  static const std::vector<Lp> lps = {
      {"min_cover", 1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {INF, INF}, 1.0},
      {"max_two_rows_upper", -1, {3, 2}, {{1, 1}, {1, 3}}, {4, 6}, "LL", {0, 0}, {3, INF}, 11.0},
      {"min_boxed_and_free", 1, {-1, -1}, {{1, 2}, {1, -1}}, {4, -3}, "LG", {-2, -INF}, {2, INF}, -3.0},
      {"min_nonpositive_and_upper_only", 1, {1, 1}, {{1, 1}, {1, -1}}, {-5, 1}, "GE", {-10, -INF},
       {0, 2}, -5.0},
      {"min_fixed_zero_lower_only_boxed", 1, {2, 1, 1}, {{1, 1, 1}}, {3}, "G", {1, 0, 0.5},
       {INF, 0, 4}, 4.0},
      {"max_equality_free", -1, {1, 1}, {{1, 2}, {1, -1}}, {4, 1}, "EL", {0, -INF}, {INF, INF}, 3.0},
      {"max_nonpositive_boxed", -1, {-1, 2}, {{1, 1}}, {3}, "L", {-2, 0}, {0, 4}, 10.0},
      {"min_nonpositive_column", 1, {1, 1}, {{1, 1}, {-1, 0}}, {-2, 3}, "GL", {-INF, 0},
       {0, INF}, -2.0},
  };
  return lps;
}

class Dual : public pxtest::ModelFixture {
 protected:
  void TearDown() override {
    if (dual_) (void)PXdeleteModel(&dual_);
    ModelFixture::TearDown();
  }
  void load_lp(const Lp &lp) { load(lp.sense, lp.c, lp.A, lp.b, lp.types, lp.lb, lp.ub); }
  pPXmodel make_dual(pPXmodel primal) {
    int err = 0;
    if (dual_) (void)PXdeleteModel(&dual_);
    dual_ = PXcreateModel(env_, &err);
    EXPECT_NE(dual_, nullptr);
    EXPECT_EQ(PXgetDualModel(primal, dual_), 0);
    return dual_;
  }
  static double solve(pPXmodel m, int *status, int method = PX_METHOD_FREE) {
    double obj = NAN;
    EXPECT_EQ(PXoptimize(m, method, status), 0);
    (void)PXgetObjective(m, &obj);
    return obj;
  }
  pPXmodel dual_ = nullptr;
};

std::vector<std::string> names_of(const char *text, const int *off, int n) {
  std::vector<std::string> v;
  if (!text || !off) return v;
  for (int k = 0; k < n; ++k) v.emplace_back(text + off[k]);
  return v;
}

// ---- Layout -----------------------------------------------------------------

TEST_F(Dual, OneBoxedColumnAndAnAtLeastRow) {
  load(1, {7}, {{2}}, {3}, "G", {0}, {5});
  pPXmodel d = make_dual(model_);
  ASSERT_EQ(d->n_cons, 1);
  ASSERT_EQ(d->n_vars, 2);
  EXPECT_EQ(d->obj_sense, -1);
  EXPECT_EQ(d->con_type[0], 'L');
  EXPECT_EQ(d->rhs[0], 7);
  // row dual: objective 3, entry 2, bounds [0, inf)
  EXPECT_EQ(d->cost[0], 3);
  EXPECT_EQ(d->lb[0], 0);
  EXPECT_GE(d->ub[0], INF);
  // upper-bound dual: objective 5, entry 1, bounds (-inf, 0]
  EXPECT_EQ(d->cost[1], 5);
  EXPECT_LE(d->lb[1], -INF);
  EXPECT_EQ(d->ub[1], 0);
  ASSERT_EQ(d->n_nonzeros, 2);
  EXPECT_EQ(d->a_coef[d->col_beg[0]], 2);
  EXPECT_EQ(d->a_coef[d->col_beg[1]], 1);
  EXPECT_EQ(d->obj_const, 0);
}

struct BoundCase {
  double l, u;
  char rowtype;       // dual row type for a minimizing primal
  const char *duals;  // bound duals in order: "L" lower, "U" upper
};

TEST_F(Dual, RowTypeAndBoundDualsPerColumnBoundBothSenses) {
  const BoundCase cases[] = {
      {0, INF, 'L', ""},    {-INF, 0, 'G', ""},   {-INF, INF, 'E', ""}, {0, 5, 'L', "U"},
      {-4, 0, 'G', "L"},    {2, INF, 'E', "L"},   {-INF, 3, 'E', "U"},  {-1, 6, 'E', "LU"},
      {0, 0, 'E', "LU"},    {2, 2, 'E', "LU"},
  };
  for (int sense : {1, -1}) {
    for (const BoundCase &bc : cases) {
      SCOPED_TRACE("sense " + std::to_string(sense) + " bounds [" + std::to_string(bc.l) + ", " +
                   std::to_string(bc.u) + "]");
      ModelFixture::TearDown();
      ModelFixture::SetUp();
      dual_ = nullptr;
      load(sense, {1.5}, {{2}}, {10}, "L", {bc.l}, {bc.u});
      pPXmodel d = make_dual(model_);
      const std::string bd = bc.duals;
      ASSERT_EQ(d->n_vars, 1 + static_cast<int>(bd.size()));
      char want = bc.rowtype;
      if (sense == -1) want = want == 'L' ? 'G' : want == 'G' ? 'L' : want;
      EXPECT_EQ(d->con_type[0], want);
      EXPECT_EQ(d->obj_sense, -sense);
      for (size_t k = 0; k < bd.size(); ++k) {
        const int j = 1 + static_cast<int>(k);
        const bool lower = bd[k] == 'L';
        EXPECT_EQ(d->cost[j], lower ? bc.l : bc.u);
        double lo = lower ? 0 : -INF, up = lower ? INF : 0;
        if (sense == -1) std::swap(lo, up), lo = -lo, up = -up;
        EXPECT_EQ(d->lb[j], lo);
        EXPECT_EQ(d->ub[j], up);
        ASSERT_EQ(d->col_beg[j + 1] - d->col_beg[j], 1);
        EXPECT_EQ(d->row_idx[d->col_beg[j]], 0);
        EXPECT_EQ(d->a_coef[d->col_beg[j]], 1.0);
      }
      // the row dual of the 'L' row: (-inf, 0], mirrored [0, inf)
      EXPECT_EQ(sense == 1 ? d->ub[0] : d->lb[0], 0);
    }
  }
}

TEST_F(Dual, NamesFollowThePrimalsNames) {
  load(1, {1, 2}, {{1, 1}, {1, -1}}, {1, 0}, "GL", {0, -1}, {4, 3});
  char x[] = "X", y[] = "Y", r1[] = "CAP", r2[] = "BAL", title[] = "TINY";
  char *cn[] = {x, y}, *rn[] = {r1, r2};
  ASSERT_EQ(PXloadNameData(model_, title, nullptr, nullptr, nullptr, nullptr, rn, cn, nullptr), 0);
  pPXmodel d = make_dual(model_);
  EXPECT_EQ(names_of(d->con_name_text, d->con_name_off, d->n_cons),
            (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(names_of(d->var_name_text, d->var_name_off, d->n_vars),
            (std::vector<std::string>{"CAP", "BAL", "YU_X", "YL_Y", "YU_Y"}));
  ASSERT_NE(d->title, nullptr);
  EXPECT_STREQ(d->title, "TINY");

  // row names only: dual columns named, bound duals after the column index;
  // no dual row names
  ModelFixture::TearDown();
  ModelFixture::SetUp();
  load(1, {1, 2}, {{1, 1}, {1, -1}}, {1, 0}, "GL", {0, -1}, {4, 3});
  ASSERT_EQ(PXloadNameData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, rn, nullptr, nullptr), 0);
  dual_ = nullptr;
  d = make_dual(model_);
  EXPECT_TRUE(names_of(d->con_name_text, d->con_name_off, d->n_cons).empty());
  EXPECT_EQ(names_of(d->var_name_text, d->var_name_off, d->n_vars),
            (std::vector<std::string>{"CAP", "BAL", "YU_X0000000", "YL_X0000001", "YU_X0000001"}));

  // column names only: dual rows named, dual columns not
  ModelFixture::TearDown();
  ModelFixture::SetUp();
  load(1, {1, 2}, {{1, 1}, {1, -1}}, {1, 0}, "GL", {0, -1}, {4, 3});
  ASSERT_EQ(PXloadNameData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, cn, nullptr), 0);
  dual_ = nullptr;
  d = make_dual(model_);
  EXPECT_EQ(names_of(d->con_name_text, d->con_name_off, d->n_cons),
            (std::vector<std::string>{"X", "Y"}));
  EXPECT_TRUE(names_of(d->var_name_text, d->var_name_off, d->n_vars).empty());
}

TEST_F(Dual, Errors) {
  int err = 0;
  pPXmodel target = PXcreateModel(env_, &err);
  EXPECT_EQ(PXgetDualModel(nullptr, target), 2010);
  EXPECT_EQ(PXgetDualModel(model_, target), 2009);  // primal holds no data
  (void)PXdeleteModel(&target);
  EXPECT_EQ(pxi_solve_lp_via_dual(nullptr, 0, nullptr), 2010);
  EXPECT_EQ(pxi_solve_lp_via_dual(model_, 0, nullptr), 2031);
}

TEST(DualTranspose, RowsInAscendingColumnOrderWithAndWithoutLengths) {
  // 3 x 3, column 1 stored with a gap after it (lengths given)
  const int beg[] = {0, 2, 5, 6}, len[] = {2, 1, 1};
  const int idx[] = {2, 0, 1, 9, 9, 2};
  const double val[] = {1, 2, 3, 0, 0, 4};
  int rbeg[4], cidx[4];
  double rval[4];
  ASSERT_EQ(pxi_transpose_sparse(3, 3, beg, len, idx, val, rbeg, cidx, rval), 0);
  EXPECT_EQ(std::vector<int>(rbeg, rbeg + 4), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(std::vector<int>(cidx, cidx + 4), (std::vector<int>{0, 1, 0, 2}));
  EXPECT_EQ(std::vector<double>(rval, rval + 4), (std::vector<double>{2, 3, 1, 4}));
  const int beg2[] = {0, 2, 3, 4}, idx2[] = {2, 0, 1, 2};
  const double val2[] = {1, 2, 3, 4};
  ASSERT_EQ(pxi_transpose_sparse(3, 3, beg2, nullptr, idx2, val2, rbeg, cidx, rval), 0);
  EXPECT_EQ(std::vector<int>(cidx, cidx + 4), (std::vector<int>{0, 1, 0, 2}));
  EXPECT_EQ(std::vector<double>(rval, rval + 4), (std::vector<double>{2, 3, 1, 4}));
}

// ---- Strong duality and bases ---------------------------------------------

TEST_F(Dual, PrimalAndDualOptimaAgreeOnSmallLps) {
  for (const Lp &lp : small_lps()) {
    SCOPED_TRACE(lp.what);
    ModelFixture::TearDown();
    ModelFixture::SetUp();
    dual_ = nullptr;
    load_lp(lp);
    // dual built before any solve: no basis, still built
    pPXmodel d = make_dual(model_);
    EXPECT_TRUE(!d->sol || d->sol->basic_status != PX_STATUS_LOADED);
    int st = 0;
    EXPECT_NEAR(solve(d, &st), lp.opt, 1e-7);
    EXPECT_TRUE(st == PX_STATUS_OPTIMAL || st == PX_STATUS_BASIC_OPTIMAL) << st;
    EXPECT_NEAR(solve(model_, &st), lp.opt, 1e-7);
  }
}

// A dual basis taken from an optimal primal basis has one basic entry per
// dual row and nonbasic statuses at bounds the dual columns have; the dual
// solved from it reaches the same optimum.
TEST_F(Dual, DualBasisFromAnOptimalPrimalBasis) {
  for (const Lp &lp : small_lps()) {
    SCOPED_TRACE(lp.what);
    ModelFixture::TearDown();
    ModelFixture::SetUp();
    dual_ = nullptr;
    load_lp(lp);
    int st = 0;
    solve(model_, &st, PX_METHOD_PSIMPLEX);
    ASSERT_NE(model_->sol, nullptr);
    ASSERT_EQ(model_->sol->basic_status, PX_STATUS_BASIC_OPTIMAL);
    pPXmodel d = make_dual(model_);
    ASSERT_NE(d->sol, nullptr);
    ASSERT_EQ(d->sol->basic_status, PX_STATUS_LOADED);
    int basic = 0;
    for (int j = 0; j < d->n_vars; ++j) {
      const int s = d->sol->var_basis[j];
      if (s >= 0) {
        ++basic;
        continue;
      }
      if (s == -1) EXPECT_GT(d->lb[j], -INF) << "column " << j;
      else if (s == -2) EXPECT_LT(d->ub[j], INF) << "column " << j;
      else if (s == -3) EXPECT_TRUE(d->lb[j] <= -INF && d->ub[j] >= INF) << "column " << j;
      else ADD_FAILURE() << "column " << j << " status " << s;
    }
    for (int i = 0; i < d->n_cons; ++i) {
      const int s = d->sol->con_basis[i];
      EXPECT_TRUE(s == 0 || s == -1) << "row " << i << " status " << s;
      if (s >= 0) ++basic;
    }
    EXPECT_EQ(basic, d->n_cons);
    EXPECT_NEAR(solve(d, &st), lp.opt, 1e-7);
  }
}

TEST_F(Dual, SolveThroughTheDual) {
  for (const Lp &lp : small_lps()) {
    for (int method : {PX_METHOD_PSIMPLEX, PX_METHOD_DSIMPLEX}) {
      SCOPED_TRACE(std::string(lp.what) + " method " + std::to_string(method));
      ModelFixture::TearDown();
      ModelFixture::SetUp();
      dual_ = nullptr;
      load_lp(lp);
      ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_PROB_TO_SOLVE, 2), 0);
      ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_SCALE, 1), 0);
      int pre = 0;
      ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, &pre), 0);
      int st = 0;
      ASSERT_EQ(pxi_solve_lp_via_dual(model_, method, &st), 0);
      EXPECT_TRUE(st == PX_STATUS_OPTIMAL || st == PX_STATUS_BASIC_OPTIMAL) << st;
      double obj = NAN;
      ASSERT_EQ(PXgetObjective(model_, &obj), 0);
      EXPECT_NEAR(obj, lp.opt, 1e-7);
      int v = 0;
      ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_PROB_TO_SOLVE, &v), 0);
      EXPECT_EQ(v, 2);
      ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_SCALE, &v), 0);
      EXPECT_EQ(v, 1);
      ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, &v), 0);
      EXPECT_EQ(v, pre);
      // The optimize entry takes the same route when the parameter asks.
      obj = NAN;
      ASSERT_EQ(PXoptimize(model_, method, &st), 0);
      EXPECT_TRUE(st == PX_STATUS_OPTIMAL || st == PX_STATUS_BASIC_OPTIMAL) << st;
      ASSERT_EQ(PXgetObjective(model_, &obj), 0);
      EXPECT_NEAR(obj, lp.opt, 1e-7);
    }
  }
}

TEST_F(Dual, UnboundedPrimalThroughAnInfeasibleDual) {
  // min -x s.t. x - y <= 1, x, y >= 0 with y free to grow: unbounded
  load(1, {-1, 0}, {{1, -1}}, {1}, "L", {0, 0}, {INF, INF});
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_IUSOL, 0), 0);
  int st = 0;
  ASSERT_EQ(pxi_solve_lp_via_dual(model_, PX_METHOD_DSIMPLEX, &st), 0);
  ASSERT_NE(model_->sol, nullptr);
  EXPECT_EQ(model_->sol->model_status, PX_STATUS_UNBOUNDED);
  EXPECT_EQ(st, PX_STATUS_UNBOUNDED);
}

class DualNetlib : public ::testing::TestWithParam<const char *> {};

TEST_P(DualNetlib, DualOptimumIsTheReference) {
  const std::string path = pxtest::netlib_file(GetParam());
  if (path.empty()) GTEST_SKIP() << "netlib data not present";
  const double ref = pxtest::netlib_references().at(GetParam());
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  ASSERT_NE(env, nullptr);
  pPXmodel p = PXcreateModel(env, &err), d = PXcreateModel(env, &err);
  ASSERT_EQ(PXreadMPSFile(p, const_cast<char *>(path.c_str()), 0), 0);
  ASSERT_EQ(PXgetDualModel(p, d), 0);
  int st = 0;
  ASSERT_EQ(PXoptimize(d, PX_METHOD_FREE, &st), 0);
  double obj = NAN;
  ASSERT_EQ(PXgetObjective(d, &obj), 0);
  // the dual carries no objective constant
  EXPECT_NEAR(obj + p->obj_const, ref, 1e-6 * std::max(1.0, std::fabs(ref)));
  // and the solve through the dual reaches the reference too
  ASSERT_EQ(pxi_solve_lp_via_dual(p, PX_METHOD_DSIMPLEX, &st), 0);
  ASSERT_EQ(PXgetObjective(p, &obj), 0);
  EXPECT_NEAR(obj, ref, 1e-6 * std::max(1.0, std::fabs(ref)));
  (void)PXdeleteModel(&d);
  (void)PXdeleteModel(&p);
  (void)PXdeleteEnv(&env);
}

INSTANTIATE_TEST_SUITE_P(Instances, DualNetlib,
                         ::testing::Values("afiro", "adlittle", "blend", "sc50a", "share2b",
                                           "boeing2", "kb2", "israel"),
                         pxtest::netlib_test_name<::testing::TestParamInfo<const char *>>);

// ---- Dual writers -----------------------------------------------------------

std::string temp_name(const char *stem) {
  return ::testing::TempDir() + "/" + stem + "_" + std::to_string(::getpid());
}

TEST_F(Dual, DualMpsAndPtxFilesReadBackAndSolve) {
  for (const Lp &lp : small_lps()) {
    for (int form : {0, 1}) {
     for (int style : {1, 2}) {
      SCOPED_TRACE(std::string(lp.what) + " form " + std::to_string(form) + " style " +
                   std::to_string(style));
      ModelFixture::TearDown();
      ModelFixture::SetUp();
      load_lp(lp);
      // 1: an OBJSENSE card keeps a maximizing dual a maximization;
      // 2: its objective is written with flipped signs and reads as a minimization
      ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_MPS_OBJ_WRITESTYLE, style), 0);
      std::string mps = temp_name("dual") + ".mps", ptx = temp_name("dual") + ".ptx";
      ASSERT_EQ(PXwriteDualMPSFile(model_, mps.data(), form, -1), 0);
      int err = 0;
      pPXmodel back = PXcreateModel(env_, &err);
      ASSERT_EQ(PXreadMPSFile(back, mps.data(), form ? 1 : 0), 0);
      int st = 0;
      double obj = solve(back, &st);
      const bool flipped = style == 2 && lp.sense == 1;
      EXPECT_EQ(back->obj_sense, flipped ? 1 : -lp.sense);
      const double want = flipped ? -lp.opt : lp.opt;
      EXPECT_NEAR(obj, want, 1e-7);
      (void)PXdeleteModel(&back);

      ASSERT_EQ(PXwriteDualPEXORFile(model_, ptx.data(), -1), 0);
      back = PXcreateModel(env_, &err);
      ASSERT_EQ(PXreadPEXORFile(back, ptx.data()), 0);
      EXPECT_EQ(back->obj_sense, -lp.sense);
      EXPECT_NEAR(solve(back, &st), lp.opt, 1e-7);
      (void)PXdeleteModel(&back);
      std::remove(mps.c_str());
      std::remove(ptx.c_str());
     }
    }
  }
}

TEST_F(Dual, DualWriterErrors) {
  std::string mps = temp_name("dual_err") + ".mps";
  EXPECT_EQ(PXwriteDualMPSFile(nullptr, mps.data(), 0, -1), 2010);
  EXPECT_EQ(PXwriteDualMPSFile(model_, mps.data(), 0, -1), 2009);
  load_lp(small_lps()[0]);
  EXPECT_EQ(PXwriteDualMPSFile(model_, mps.data(), 0, 0), 2007);
  EXPECT_EQ(PXwriteDualMPSFile(model_, mps.data(), 0, 2), 2007);
  std::remove(mps.c_str());
}

}  // namespace
