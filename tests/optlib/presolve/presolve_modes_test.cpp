/*
 * presolve_modes_test.cpp - the general presolve in its other modes: bound
 * tightening for callers that keep neither a basis nor the bounds, integer
 * columns (kept integer, coefficient reduction, integral fixing), the
 * progress fields the callbacks read, and the reduced model's settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "base/model.h"
#include "base/optimize.h"
#include "pexor.h"
#include "pnplib/presolve.h"

namespace {

const double kInf = 1e30;

struct Lp {
  const char *name;
  int sense;
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<double> b;
  std::string types;
  std::vector<double> lb, ub;
  double obj;  // known optimum
};

class PresolveModes : public pxtest::ModelFixture {
 protected:
  void TearDown() override {
    if (red_) (void)PXdeleteModel(&red_);
    pxtest::ModelFixture::TearDown();
  }
  void load_lp(const Lp &k, const char *vartypes = nullptr) {
    if (model_) (void)PXdeleteModel(&model_);
    int err = 0;
    model_ = PXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr);
    load(k.sense, k.c, k.A, k.b, k.types, k.lb, k.ub);
    if (vartypes) {
      std::string t = vartypes;
      ASSERT_EQ(PXloadVarType(model_, t.data()), 0);
    }
  }
  // gen_pre with the given mode; the reduced model (if any) is kept in red_.
  int presolve(int level, int basis_mode, int continuous_only, int keep_bounds) {
    if (red_) (void)PXdeleteModel(&red_);
    stk_ = pnp_stack();
    int status = 0;
    EXPECT_EQ(gen_pre(model_, &red_, &stk_, level, 1000, 0, -1, &status, basis_mode,
                      continuous_only, keep_bounds, 0, 1),
              0);
    return status;
  }
  // Solves the reduced model (as an LP) and maps the solution back.
  void solve_and_install() {
    const int src = red_ ? pxi_lp_solve_path(red_, PX_METHOD_PSIMPLEX) : 0;
    ASSERT_EQ(genpre_install_solution(red_, model_, &stk_, src), 0);
  }
  // The model's solution is feasible on k and has the objective want.
  void check_primal(const Lp &k, double want) {
    const sol_t *s = model_->sol;
    ASSERT_NE(s, nullptr);
    const double tol = 1e-7;
    double obj = 0;
    for (size_t j = 0; j < k.c.size(); ++j) {
      obj += k.c[j] * s->primal[j];
      EXPECT_GE(s->primal[j], k.lb[j] - tol * (1 + std::fabs(k.lb[j]))) << "column " << j;
      EXPECT_LE(s->primal[j], k.ub[j] + tol * (1 + std::fabs(k.ub[j]))) << "column " << j;
    }
    for (size_t i = 0; i < k.A.size(); ++i) {
      double ax = 0, size = 0;  // tolerance relative to the row's terms
      for (size_t j = 0; j < k.c.size(); ++j) {
        ax += k.A[i][j] * s->primal[j];
        size += std::fabs(k.A[i][j] * s->primal[j]);
      }
      const double rt = tol + 1e-12 * size;
      if (k.types[i] == 'L' || k.types[i] == 'E') {
        EXPECT_LE(ax, k.b[i] + rt) << "row " << i;
      }
      if (k.types[i] == 'G' || k.types[i] == 'E') {
        EXPECT_GE(ax, k.b[i] - rt) << "row " << i;
      }
    }
    EXPECT_NEAR(obj, want, 1e-7 * (1 + std::fabs(want)));
    EXPECT_NEAR(s->pobj, want, 1e-7 * (1 + std::fabs(want)));
  }
  pnp_stack stk_;
  PXmodel *red_ = nullptr;
};

// ---- bound tightening (no basis, no bound keeping) ---------------------------

TEST_F(PresolveModes, TightenedBoundsKeepTheOptimum) {
  const std::vector<Lp> cases = {
      // x + y <= 2 and x - y >= 2 squeeze x to 2, then y to 0: both fixed
      {"chain_fixes", 1, {-1, -1}, {{1, 1}, {1, -1}}, {2, 2}, "LG", {0, 0}, {10, kInf}, -2},
      // x <= 3 implied by x + y <= 4, y >= 1: the huge bound 1e9 becomes 3
      // (a bound change alone makes no reduced model: the free row goes too)
      {"huge_bound", 1, {-1, 0}, {{1, 1}, {1, 1}}, {4, 0}, "LN", {0, 1}, {1e9, kInf}, -3},
      // x >= 2 y >= 0 lifts x's lower bound -5 to 0, which stays
      {"lower_to_zero", 1, {1, 1}, {{1, -2}, {1, 1}}, {0, 0}, "GN", {-5, 0}, {10, 4}, 0},
      // an equality with free columns: x = 1 + y, y in [0, 2]
      {"free_column", 1, {1, 2}, {{1, -1}, {0, 1}}, {1, 2}, "EL", {-kInf, 0}, {kInf, kInf}, 1},
  };
  for (const Lp &k : cases) {
    for (int level : {4, 254}) {
      SCOPED_TRACE(std::string(k.name) + " level " + std::to_string(level));
      load_lp(k);
      const int status = presolve(level, 1, 1, 0);
      ASSERT_GE(status, 0);
      if (status == 0) {
        ASSERT_EQ(pxi_lp_solve_path(model_, PX_METHOD_PSIMPLEX), 0);
      } else {
        solve_and_install();
      }
      check_primal(k, k.obj);
      if (level == 4 && std::string(k.name) == "huge_bound") {
        ASSERT_NE(red_, nullptr);
        EXPECT_NEAR(red_->ub[0], 3.0, 1e-9);  // x is reduced column 0
        EXPECT_GE(red_->ub[1], kInf);         // the infinite bound comes back
      }
      if (level == 4 && std::string(k.name) == "lower_to_zero") {
        ASSERT_NE(red_, nullptr);
        EXPECT_EQ(red_->lb[0], 0.0);
        EXPECT_EQ(red_->ub[0], 10.0);  // the upper bound comes back
      }
    }
  }
  // crossing implied bounds: x + y <= 1 and x - y >= 3 need x >= 3 > 2
  load_lp({"crossing", 1, {1, 1}, {{1, 1}, {1, -1}}, {1, 3}, "LG", {0, 0}, {2, kInf}, 0});
  EXPECT_EQ(presolve(4, 1, 1, 0), -1);
}

// Small random LPs presolved without basis and without bound keeping reach
// the optimum of the solve without presolve, with a feasible point.
TEST_F(PresolveModes, RandomModelsWithBoundTightening) {
  unsigned seed = 777;
  auto rnd = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  int optimal = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int m = 2 + rnd(8), n = 2 + rnd(8);
    Lp k{"random", rnd(2) ? 1 : -1, {}, {}, {}, "", {}, {}, 0};
    std::vector<double> x0(n);
    for (int j = 0; j < n; ++j) {
      k.c.push_back(rnd(7) - 3);
      switch (rnd(5)) {
        case 0: k.lb.push_back(-kInf); k.ub.push_back(kInf); break;
        case 1: k.lb.push_back(-rnd(4)); k.ub.push_back(rnd(5)); break;
        case 2: k.lb.push_back(0); k.ub.push_back(1e9); break;
        default: k.lb.push_back(0); k.ub.push_back(kInf); break;
      }
      x0[j] = std::max(k.lb[j], std::min(k.ub[j], static_cast<double>(rnd(3))));
    }
    for (int i = 0; i < m; ++i) {
      std::vector<double> row(n, 0.0);
      for (int j = 0; j < n; ++j)
        if (rnd(2) == 0) row[j] = rnd(2) ? rnd(3) + 1 : -(rnd(3) + 1);
      double ax = 0;
      for (int j = 0; j < n; ++j) ax += row[j] * x0[j];
      const char t = "ELLGG"[rnd(5)];
      k.types += t;
      k.b.push_back(t == 'L' ? ax + rnd(3) : t == 'G' ? ax - rnd(3) : ax);
      k.A.push_back(row);
    }
    load_lp(k);
    ASSERT_EQ(pxi_lp_solve_path(model_, PX_METHOD_PSIMPLEX), 0);
    const int st0 = model_->sol->model_status;
    const double obj0 = model_->sol->pobj;
    load_lp(k);
    const int status = presolve(254, 1, 1, 0);
    const bool opt0 = st0 == PX_STATUS_BASIC_OPTIMAL || st0 == PX_STATUS_OPTIMAL;
    if (status < 0) {
      EXPECT_FALSE(opt0 && status == -1) << "presolve found an optimal model infeasible";
      continue;
    }
    if (status == 0) {
      ASSERT_EQ(pxi_lp_solve_path(model_, PX_METHOD_PSIMPLEX), 0);
    } else {
      solve_and_install();
    }
    const int st1 = model_->sol->model_status;
    const bool opt1 = st1 == PX_STATUS_BASIC_OPTIMAL || st1 == PX_STATUS_OPTIMAL;
    ASSERT_EQ(opt0, opt1) << "status without presolve " << st0 << ", with " << st1;
    if (!opt1) continue;
    ++optimal;
    check_primal(k, obj0);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(optimal, 100);
}

// ---- integer columns ---------------------------------------------------------

TEST_F(PresolveModes, CoefficientReductionTightensTheRelaxation) {
  // max 2 x + y, 2 x + y <= 2.5, x binary, y in [0, 1]: with x = 0 the row
  // cannot bind, so x's coefficient drops to 0.5 and the row to 0.5 x + y <= 1
  const Lp k{"coef", -1, {2, 1}, {{2, 1}}, {2.5}, "L", {0, 0}, {1, 1}, 2.5};
  load_lp(k, "IC");
  std::string log;
  auto fn = [](pPXmodel, char *text, void *data) { *static_cast<std::string *>(data) += text; };
  ASSERT_EQ(PXsetModelLogfunc(model_, fn, &log), 0);
  pnp_stack stk;
  int status = 0;
  ASSERT_EQ(gen_pre(model_, &red_, &stk, 8, 1000, 1, -1, &status, 1, 0, 1, 0, 1), 0);
  stk_ = stk;
  ASSERT_EQ(status, 1);
  EXPECT_NE(log.find("\n sdb "), std::string::npos) << log;
  ASSERT_NE(red_, nullptr);
  ASSERT_EQ(red_->n_vars, 2);
  ASSERT_EQ(red_->n_cons, 1);
  EXPECT_EQ(red_->var_type[0], 'I');  // the integer column stays integer
  EXPECT_EQ(red_->var_type[1], 'C');
  EXPECT_EQ(red_->con_type[0], 'L');
  EXPECT_NEAR(red_->rhs[0], 1.0, 1e-12);
  EXPECT_NEAR(red_->a_coef[red_->col_beg[0]], 0.5, 1e-12);
  // the tightened relaxation's optimum is the integer one, x = 1, y = 0.5
  solve_and_install();
  check_primal(k, 2.5);
  EXPECT_NEAR(model_->sol->primal[0], 1.0, 1e-9);
  // a continuous-only presolve leaves the row alone
  load_lp(k, "IC");
  EXPECT_EQ(presolve(8, 1, 1, 1), 0);
}

// Random integer rows: after coefficient reduction every integer point of
// the box satisfies the reduced rows exactly when it satisfies the original.
TEST_F(PresolveModes, CoefficientReductionKeepsEveryIntegerPoint) {
  unsigned seed = 4242;
  auto rnd = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  int reduced = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int n = 2 + rnd(3), m = 1 + rnd(2);
    Lp k{"ints", 1, std::vector<double>(n, 1.0), {}, {}, "", {}, {}, 0};
    for (int j = 0; j < n; ++j) {
      const int lo = rnd(3) - 1;
      k.lb.push_back(lo);
      k.ub.push_back(lo + 1 + rnd(3));
    }
    for (int i = 0; i < m; ++i) {
      std::vector<double> row(n);
      double hi = 0;
      for (int j = 0; j < n; ++j) {
        row[j] = (rnd(2) ? 1 : -1) * (1 + rnd(9)) * 0.5;
        hi += row[j] > 0 ? row[j] * k.ub[j] : row[j] * k.lb[j];
      }
      const char t = rnd(2) ? 'L' : 'G';
      k.types += t;
      // a right-hand side a little inside the activity range
      k.b.push_back(t == 'L' ? hi - 0.25 - rnd(4) * 0.5 : -hi + 0.75 + rnd(4) * 0.5);
      if (t == 'G')
        for (double &a : row) a = -a;
      k.A.push_back(row);
    }
    load_lp(k, std::string(n, 'I').c_str());
    const int status = presolve(8, 1, 0, 1);
    if (status != 1) continue;
    ASSERT_NE(red_, nullptr);
    ASSERT_EQ(red_->n_vars, n);  // coefficient reduction removes no column
    ++reduced;
    std::vector<int> x(k.lb.begin(), k.lb.end());
    for (;;) {
      bool orig_ok = true, red_ok = true;
      for (int i = 0; i < m; ++i) {
        double ax = 0;
        for (int j = 0; j < n; ++j) ax += k.A[i][j] * x[j];
        orig_ok = orig_ok && (k.types[i] == 'L' ? ax <= k.b[i] + 1e-9 : ax >= k.b[i] - 1e-9);
      }
      std::vector<double> act(red_->n_cons, 0.0);
      for (int j = 0; j < n; ++j)
        for (int p = red_->col_beg[j]; p < red_->col_beg[j + 1]; ++p)
          act[red_->row_idx[p]] += red_->a_coef[p] * x[j];
      for (int i = 0; i < red_->n_cons; ++i) {
        const char t = red_->con_type[i];
        if (t == 'L' || t == 'E') red_ok = red_ok && act[i] <= red_->rhs[i] + 1e-9;
        if (t == 'G' || t == 'E') red_ok = red_ok && act[i] >= red_->rhs[i] - 1e-9;
      }
      ASSERT_EQ(orig_ok, red_ok) << "integer point changes feasibility";
      int j = 0;
      while (j < n && x[j] == static_cast<int>(k.ub[j])) x[j] = static_cast<int>(k.lb[j]), ++j;
      if (j == n) break;
      ++x[j];
    }
  }
  EXPECT_GT(reduced, 30);
}

TEST_F(PresolveModes, IntegerColumnFixedOnlyAtAnIntegerValue) {
  // 2 x = 3: an integer x makes the model infeasible, a continuous one is 1.5
  const Lp k{"integral", 1, {1, 1}, {{2, 0}, {1, 1}}, {3, 5}, "EL", {0, 0}, {5, 5}, 1.5};
  load_lp(k, "IC");
  EXPECT_EQ(presolve(254, 1, 0, 1), -1);
  load_lp(k, "IC");
  ASSERT_GE(presolve(254, 1, 1, 1), 1);
  solve_and_install();
  check_primal(k, 1.5);
  // 2 x = 4 fixes the integer x at 2
  const Lp k2{"integral_ok", 1, {1, 1}, {{2, 0}, {1, 1}}, {4, 5}, "EL", {0, 0}, {5, 5}, 2};
  load_lp(k2, "IC");
  ASSERT_GE(presolve(254, 1, 0, 1), 1);
  solve_and_install();
  check_primal(k2, 2);
}

// ---- progress fields and the reduced model's settings ------------------------

TEST_F(PresolveModes, ProgressFieldsFollowThePasses) {
  // z goes out through x + y + z = 4; x, y and the two inequality rows stay
  const Lp k{"progress", 1, {1, 3, 2}, {{1, 1, 1}, {1, -2, 0}, {1, 1, 0}}, {4, 1, 1}, "ELG",
             {0, 0, 0}, {2, 2, 10}, 6.5};
  load_lp(k);
  struct seen_t {
    int calls = 0, active = 1, min_rows = 1 << 30, max_rows = 0;
  } seen;
  auto cb = [](pPXmodel m, int loc, void *data) {
    auto *s = static_cast<seen_t *>(data);
    if (loc != 12) return 0;
    ++s->calls;
    s->active = std::min(s->active, m->presolve_progress.active);
    s->min_rows = std::min(s->min_rows, m->presolve_progress.rows);
    s->max_rows = std::max(s->max_rows, m->presolve_progress.rows);
    return 0;
  };
  ASSERT_EQ(PXsetCallback(model_, cb, &seen), 0);
  ASSERT_EQ(presolve(254, 0, 1, 1), 1);
  ASSERT_NE(red_, nullptr);
  EXPECT_GE(seen.calls, 2);
  EXPECT_EQ(seen.active, 1) << "polled only while presolve runs";
  EXPECT_EQ(seen.max_rows, 3);  // the "ini" line has every row
  EXPECT_EQ(seen.min_rows, 2);  // the substitution row went
  const auto &p = model_->presolve_progress;
  EXPECT_EQ(p.active, 0);
  EXPECT_EQ(p.passes, seen.calls);
  EXPECT_EQ(p.rows, red_->n_cons);
  EXPECT_TRUE(p.pass_code == 2 || p.pass_code == 4 || p.pass_code == 16 || p.pass_code == 32 ||
              p.pass_code == 64)
      << p.pass_code;
}

TEST_F(PresolveModes, ReducedModelTakesTheModelsSettings) {
  const Lp k{"settings", 1, {1, 3, 2}, {{1, 1, 1}, {1, -2, 0}, {1, 1, 0}}, {4, 1, 1}, "ELG",
             {0, 0, 0}, {2, 2, 10}, 6.5};
  load_lp(k);
  struct dpar {
    int id;
    double value;
  };
  const dpar pars[] = {{PX_DPARAM_SOLVER_FEASTOL, 3e-6},
                       {PX_DPARAM_SOLVER_TIMLMT, 77},
                       {PX_DPARAM_MIP_RELOPTTOL, 0.125},
                       {PX_DPARAM_NLP_FEASTOL, 2e-5}};
  for (const dpar &q : pars) ASSERT_EQ(PXsetModelDouParameter(model_, q.id, q.value), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_ITRLMT, 12345), 0);
  ASSERT_EQ(presolve(254, 0, 1, 1), 1);
  ASSERT_NE(red_, nullptr);
  for (const dpar &q : pars) {
    double v = 0;
    ASSERT_EQ(PXgetModelDouParameter(red_, q.id, &v), 0);
    EXPECT_EQ(v, q.value) << "parameter " << q.id;
  }
  int it = 0;
  ASSERT_EQ(PXgetModelIntParameter(red_, PX_IPARAM_LP_ITRLMT, &it), 0);
  EXPECT_EQ(it, 12345);
}

}  // namespace
