/*
 * presolve_quadratic_test.cpp - the general presolve on models with
 * quadratic terms in the objective and the rows: terms of fixed columns
 * become constants, costs and linear entries, the other terms reach the
 * reduced model renumbered, and the postsolved solution satisfies the
 * optimality conditions of the quadratic model (stationarity with the
 * quadratic gradients, feasibility, complementary slackness).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "base/model.h"
#include "base/optimize.h"
#include "pexor.h"
#include "pnplib/presolve.h"

namespace {

const double kInf = 1e30;

// A term adds q x_i x_j to its row (row -1 the objective), q x_i^2 / 2 when i = j.
struct Term {
  int row, i, j;
  double q;
};

struct Qp {
  std::vector<double> c;
  std::vector<std::vector<double>> A;
  std::vector<double> b;
  std::string types;
  std::vector<double> lb, ub;
  std::vector<Term> terms;
};

class PresolveQuadratic : public pxtest::ModelFixture {
 protected:
  void TearDown() override {
    if (red_) (void)PXdeleteModel(&red_);
    pxtest::ModelFixture::TearDown();
  }
  void load_qp(const Qp &k) {
    load(1, k.c, k.A, k.b, k.types, k.lb, k.ub);
    std::vector<int> r, c1, c2;
    std::vector<double> v;
    for (const Term &t : k.terms) {
      r.push_back(t.row);
      c1.push_back(t.i);
      c2.push_back(t.j);
      v.push_back(t.q);
    }
    ASSERT_EQ(PXloadQCData(model_, static_cast<int>(r.size()), r.data(), c1.data(), c2.data(),
                           v.data()),
              0);
  }
  int presolve() {
    int status = 0;
    EXPECT_EQ(gen_pre(model_, &red_, &stk_, 254, 1000, 0, -1, &status, 1, 1, 1, 0, 1), 0);
    return status;
  }
  // Quadratic part of row r (-1 the objective) at x, and its gradient added
  // to grad with weight w.
  static double quad(const Qp &k, int r, const std::vector<double> &x, double w,
                     std::vector<double> *grad) {
    double v = 0;
    for (const Term &t : k.terms) {
      if (t.row != r) continue;
      if (t.i == t.j) {
        v += 0.5 * t.q * x[t.i] * x[t.i];
        if (grad) (*grad)[t.i] += w * t.q * x[t.i];
      } else {
        v += t.q * x[t.i] * x[t.j];
        if (grad) {
          (*grad)[t.i] += w * t.q * x[t.j];
          (*grad)[t.j] += w * t.q * x[t.i];
        }
      }
    }
    return v;
  }
  // The model's solution against the optimality conditions of k
  // (minimization): d = c + grad f - sum_i y_i (a_i + grad g_i).
  // With want_x empty the point is not compared and want_obj is ignored
  // (the model's objective is checked against the point's).
  void check_kkt(const Qp &k, const std::vector<double> &want_x, double want_obj) {
    const sol_t *s = model_->sol;
    ASSERT_NE(s, nullptr);
    const int n = static_cast<int>(k.c.size()), m = static_cast<int>(k.A.size());
    const double tol = 1e-7;
    std::vector<double> x(s->primal, s->primal + n), y(s->dual, s->dual + m);
    for (size_t j = 0; j < want_x.size(); ++j) {
      EXPECT_NEAR(x[j], want_x[j], 1e-7) << "column " << j;
    }
    std::vector<double> d(k.c);
    double obj = quad(k, -1, x, 1.0, &d);
    for (int j = 0; j < n; ++j) obj += k.c[j] * x[j];
    for (int i = 0; i < m; ++i) {
      double g = quad(k, i, x, -y[i], &d);
      for (int j = 0; j < n; ++j) {
        g += k.A[i][j] * x[j];
        d[j] -= y[i] * k.A[i][j];
      }
      EXPECT_NEAR(s->slack[i], k.b[i] - g, 1e-7) << "row " << i;
      const char t = k.types[i];
      if (t == 'L' || t == 'E') {
        EXPECT_LE(g, k.b[i] + tol) << "row " << i;
      }
      if (t == 'G' || t == 'E') {
        EXPECT_GE(g, k.b[i] - tol) << "row " << i;
      }
      if (t == 'L') {
        EXPECT_LE(y[i], tol) << "dual sign, row " << i;
      }
      if (t == 'G') {
        EXPECT_GE(y[i], -tol) << "dual sign, row " << i;
      }
      if (t != 'E') {
        EXPECT_NEAR(y[i] * (k.b[i] - g), 0.0, 1e-7) << "row " << i;
      }
    }
    for (int j = 0; j < n; ++j) {
      EXPECT_NEAR(s->redcost[j], d[j], 1e-7) << "column " << j;
      if (x[j] > k.lb[j] + tol) {
        EXPECT_LE(d[j], tol) << "reduced cost sign, column " << j;
      }
      if (x[j] < k.ub[j] - tol) {
        EXPECT_GE(d[j], -tol) << "reduced cost sign, column " << j;
      }
    }
    if (!want_x.empty()) {
      EXPECT_NEAR(obj, want_obj, 1e-7);
    }
    EXPECT_NEAR(s->pobj, obj, 1e-7 * (1 + std::fabs(obj)));
  }
  pnp_stack stk_;
  PXmodel *red_ = nullptr;
};

TEST_F(PresolveQuadratic, FixedColumnTurnsItsTermsLinear) {
  // min y + 3 z + x^2 + x y, x = 2, x y + z >= 4, x, y, z >= 0: with x fixed
  // the reduced model is the LP min 3 y + 3 z + 4, 2 y + z >= 4, whose
  // optimum y = 2, z = 0 gives 10; x's reduced cost comes back through its
  // row's dual with the quadratic gradients (y_0 = 3, y_1 = 1.5)
  const Qp k{{0, 1, 3},
             {{1, 0, 0}, {0, 0, 1}},
             {2, 4},
             "EG",
             {0, 0, 0},
             {kInf, kInf, kInf},
             {{-1, 0, 0, 2}, {-1, 0, 1, 1}, {1, 0, 1, 1}}};
  load_qp(k);
  ASSERT_EQ(presolve(), 1);
  ASSERT_NE(red_, nullptr);
  ASSERT_EQ(red_->n_vars, 2);
  ASSERT_EQ(red_->n_cons, 1);
  EXPECT_EQ(red_->n_qc_nonzeros, 0);  // every term touched the fixed column
  EXPECT_NEAR(red_->obj_const, 4.0, 1e-12);
  EXPECT_NEAR(red_->cost[0], 3.0, 1e-12);  // y: 1 + x
  EXPECT_NEAR(red_->a_coef[red_->col_beg[0]], 2.0, 1e-12);  // x y in row 1 with x = 2
  EXPECT_NEAR(red_->rhs[0], 4.0, 1e-12);
  ASSERT_EQ(pxi_lp_solve_path(red_, PX_METHOD_PSIMPLEX), 0);
  ASSERT_EQ(genpre_install_solution(red_, model_, &stk_, 0), 0);
  check_kkt(k, {2, 2, 0}, 10.0);
  EXPECT_NEAR(model_->sol->dual[0], 3.0, 1e-9);
  EXPECT_NEAR(model_->sol->dual[1], 1.5, 1e-9);
}

TEST_F(PresolveQuadratic, KeptTermsReachTheReducedModelAndPostsolve) {
  // min x^2 + y^2 + x z, x + y >= 2, z = 1 (a fixed column through a
  // singleton row): the reduced model is min x^2 + y^2 + x, x + y >= 2, with
  // optimum x = 0.75, y = 1.25 and row dual 2.5 (worked by hand and handed
  // to the postsolve as the reduced solution)
  const Qp k{{0, 0, 0},
             {{1, 1, 0}, {0, 0, 1}},
             {2, 1},
             "GE",
             {0, 0, 0},
             {kInf, kInf, kInf},
             {{-1, 0, 0, 2}, {-1, 1, 1, 2}, {-1, 0, 2, 1}}};
  load_qp(k);
  ASSERT_EQ(presolve(), 1);
  ASSERT_NE(red_, nullptr);
  ASSERT_EQ(red_->n_vars, 2);
  ASSERT_EQ(red_->n_cons, 1);
  EXPECT_NEAR(red_->cost[0], 1.0, 1e-12);  // x z with z = 1
  ASSERT_EQ(red_->n_qc_nonzeros, 2);
  std::vector<int> r(2), c1(2), c2(2);
  std::vector<double> v(2);
  ASSERT_EQ(PXgetQCData(red_, r.data(), c1.data(), c2.data(), v.data()), 0);
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(r[t], -1);
    EXPECT_EQ(c1[t], c2[t]);
    EXPECT_EQ(v[t], 2.0);
  }
  EXPECT_NE(c1[0], c1[1]);
  ASSERT_EQ(red_->con_type[0], 'G');
  ASSERT_EQ(pxi_realloc_sol(red_), 0);
  sol_t *rs = red_->sol;
  rs->primal[0] = 0.75;
  rs->primal[1] = 1.25;
  rs->dual[0] = 2.5;
  rs->slack[0] = red_->rhs[0] - 2.0;
  rs->redcost[0] = rs->redcost[1] = 0.0;
  rs->model_status = rs->primal_status = rs->dual_status = PX_STATUS_OPTIMAL;
  rs->basic_status = PX_STATUS_UNLOADED;
  ASSERT_EQ(genpre_install_solution(red_, model_, &stk_, 0), 0);
  check_kkt(k, {0.75, 1.25, 1}, 2.875);
  EXPECT_NEAR(model_->sol->dual[1], 0.75, 1e-9);  // z's row takes x z's share
}

TEST_F(PresolveQuadratic, QuadraticRowsStayOutOfTheReductions) {
  // x^2 + y^2 <= 2 (a quadratic row) and x + y + w = 2 with w in [0, 0]: w
  // goes, the quadratic row stays whole, and the doubleton x + y = 2 stays
  // too: x and y are frozen, no substitution may take them
  const Qp k{{-1, -1, 0},
             {{0, 0, 0}, {1, 1, 1}},
             {2, 2},
             "LE",
             {0, 0, 0},
             {kInf, kInf, 0},
             {{0, 0, 0, 2}, {0, 1, 1, 2}}};
  load_qp(k);
  const int status = presolve();
  ASSERT_EQ(status, 1);
  ASSERT_NE(red_, nullptr);
  EXPECT_EQ(red_->n_vars, 2);
  EXPECT_EQ(red_->n_cons, 2);
  ASSERT_EQ(red_->n_qc_nonzeros, 2);
  std::vector<int> r(2), c1(2), c2(2);
  std::vector<double> v(2);
  ASSERT_EQ(PXgetQCData(red_, r.data(), c1.data(), c2.data(), v.data()), 0);
  EXPECT_GE(r[0], 0);
  EXPECT_EQ(red_->con_type[r[0]], 'L');
  EXPECT_NEAR(red_->rhs[r[0]], 2.0, 1e-12);
}

TEST_F(PresolveQuadratic, SubstitutionThroughAnEqualityRow) {
  // min x^2 + y^2 - x z, x + y + z = 4, x - y <= 10, all free: z (a singleton
  // whose only term is -x z) goes out through the first row, leaving
  // min 2 x^2 + y^2 + x y - 4 x, x - y <= 10, whose optimum x = 8/7,
  // y = -4/7 (objective -16/7) is worked by hand and handed to the
  // postsolve; z = 24/7 and the row dual -8/7 must come back
  const Qp k{{0, 0, 0},
             {{1, 1, 1}, {1, -1, 0}},
             {4, 10},
             "EL",
             {-kInf, -kInf, -kInf},
             {kInf, kInf, kInf},
             {{-1, 0, 0, 2}, {-1, 1, 1, 2}, {-1, 0, 2, -1}}};
  load_qp(k);
  std::string log;
  auto fn = [](pPXmodel, char *text, void *data) { *static_cast<std::string *>(data) += text; };
  ASSERT_EQ(PXsetModelLogfunc(model_, fn, &log), 0);
  int status = 0;
  ASSERT_EQ(gen_pre(model_, &red_, &stk_, 254, 1000, 1, -1, &status, 1, 1, 1, 0, 1), 0);
  ASSERT_EQ(status, 1);
  EXPECT_NE(log.find("\n spq "), std::string::npos) << log;
  ASSERT_NE(red_, nullptr);
  ASSERT_EQ(red_->n_vars, 2);
  ASSERT_EQ(red_->n_cons, 1);
  EXPECT_NEAR(red_->cost[0], -4.0, 1e-12);
  ASSERT_EQ(red_->n_qc_nonzeros, 3);
  std::vector<int> r(3), c1(3), c2(3);
  std::vector<double> v(3);
  ASSERT_EQ(PXgetQCData(red_, r.data(), c1.data(), c2.data(), v.data()), 0);
  double xx = 0, yy = 0, xy = 0;
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(r[t], -1);
    if (c1[t] == 0 && c2[t] == 0) xx += v[t];
    else if (c1[t] == 1 && c2[t] == 1) yy += v[t];
    else xy += v[t];
  }
  EXPECT_NEAR(xx, 4.0, 1e-12);  // 2 x^2
  EXPECT_NEAR(yy, 2.0, 1e-12);  // y^2
  EXPECT_NEAR(xy, 1.0, 1e-12);  // x y
  ASSERT_EQ(pxi_realloc_sol(red_), 0);
  sol_t *rs = red_->sol;
  rs->primal[0] = 8.0 / 7;
  rs->primal[1] = -4.0 / 7;
  rs->dual[0] = 0.0;
  rs->slack[0] = red_->rhs[0] - 12.0 / 7;
  rs->redcost[0] = rs->redcost[1] = 0.0;
  rs->model_status = rs->primal_status = rs->dual_status = PX_STATUS_OPTIMAL;
  rs->basic_status = PX_STATUS_UNLOADED;
  ASSERT_EQ(genpre_install_solution(red_, model_, &stk_, 0), 0);
  check_kkt(k, {8.0 / 7, -4.0 / 7, 24.0 / 7}, -16.0 / 7);
  EXPECT_NEAR(model_->sol->dual[0], -8.0 / 7, 1e-9);
  // with the term's sign the other way the new diagonal term would point
  // against the objective: no substitution
  Qp k2 = k;
  k2.terms[2].q = 1;
  if (red_) (void)PXdeleteModel(&red_);
  (void)PXdeleteModel(&model_);
  int err = 0;
  model_ = PXcreateModel(env_, &err);
  load_qp(k2);
  stk_ = pnp_stack();
  EXPECT_EQ(presolve(), 0);
}

// Random models whose quadratic terms (in the objective and in the rows)
// all touch a column that a singleton row fixes: the reduced model is an LP,
// and the postsolved solution must satisfy the optimality conditions of the
// quadratic model, with and without a basis carried.
TEST_F(PresolveQuadratic, RandomModelsWithFixedQuadraticColumns) {
  unsigned seed = 99;
  auto rnd = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  int solved = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int nf = 1 + rnd(3), nk = 2 + rnd(5), n = nf + nk;  // fixed, kept columns
    Qp k;
    std::vector<double> x0(n);
    for (int j = 0; j < n; ++j) {
      k.c.push_back(rnd(7) - 3);
      if (j < nf) {
        k.lb.push_back(-5);
        k.ub.push_back(5);
        x0[j] = rnd(5) - 2;
      } else {
        k.lb.push_back(0);
        k.ub.push_back(rnd(3) ? 4 : kInf);
        x0[j] = rnd(3);
      }
    }
    // singleton rows fix the first nf columns at x0
    for (int j = 0; j < nf; ++j) {
      std::vector<double> row(n, 0.0);
      row[j] = rnd(2) ? 1 : -2;
      k.A.push_back(row);
      k.b.push_back(row[j] * x0[j]);
      k.types += 'E';
    }
    const int mq = 1 + rnd(3);
    for (int i = 0; i < mq; ++i) {
      std::vector<double> row(n, 0.0);
      for (int j = nf; j < n; ++j)
        if (rnd(2)) row[j] = rnd(2) ? rnd(3) + 1 : -(rnd(3) + 1);
      k.A.push_back(row);
      k.types += rnd(2) ? 'L' : 'G';
      k.b.push_back(0);
    }
    // terms: each between a fixed column and any column, in the objective
    // or in one of the rows after the singleton rows
    const int nt = 1 + rnd(5);
    for (int t = 0; t < nt; ++t) {
      const int i = rnd(nf), j = rnd(n);
      const int row = rnd(2) ? -1 : nf + rnd(mq);
      bool dup = false;  // one term per row and column pair
      for (const Term &e : k.terms)
        dup = dup || (e.row == row && std::min(e.i, e.j) == std::min(i, j) &&
                      std::max(e.i, e.j) == std::max(i, j));
      if (!dup) k.terms.push_back({row, i, j, static_cast<double>(rnd(5) - 2)});
    }
    // right-hand sides that x0 satisfies with some room
    for (int i = nf; i < nf + mq; ++i) {
      double g = quad(k, i, x0, 0.0, nullptr);
      for (int j = 0; j < n; ++j) g += k.A[i][j] * x0[j];
      k.b[i] = k.types[i] == 'L' ? g + rnd(3) : g - rnd(3);
    }
    for (int mode : {1, 0}) {
      SCOPED_TRACE("basis mode " + std::to_string(mode));
      if (red_) (void)PXdeleteModel(&red_);
      if (model_) (void)PXdeleteModel(&model_);
      int err = 0;
      model_ = PXcreateModel(env_, &err);
      load_qp(k);
      stk_ = pnp_stack();
      int status = 0;
      ASSERT_EQ(gen_pre(model_, &red_, &stk_, 254, 1000, 0, -1, &status, mode, 1, 1, 0, 1), 0);
      if (status == -2) continue;  // a column whose cost runs off unbounded
      ASSERT_GE(status, 1) << "x0 is feasible";
      if (red_) {
        EXPECT_EQ(red_->n_qc_nonzeros, 0);
      }
      const int src = red_ ? pxi_lp_solve_path(red_, PX_METHOD_PSIMPLEX) : 0;
      ASSERT_EQ(src, 0);
      if (red_ && red_->sol->model_status != PX_STATUS_BASIC_OPTIMAL) {
        EXPECT_EQ(red_->sol->model_status, PX_STATUS_UNBOUNDED);
        continue;
      }
      ASSERT_EQ(genpre_install_solution(red_, model_, &stk_, src), 0);
      check_kkt(k, {}, 0);
      ++solved;
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(solved, 300);
}

TEST_F(PresolveQuadratic, ConstantQuadraticRowIsChecked) {
  // x = 2 fixes the only column; x^2 <= 3 then reads 4 <= 3
  Qp k{{1}, {{1}, {0}}, {2, 3}, "EL", {0}, {kInf}, {{1, 0, 0, 2}}};
  load_qp(k);
  EXPECT_EQ(presolve(), -1);
  // with x^2 <= 5 the model is solved in presolve
  if (red_) (void)PXdeleteModel(&red_);
  if (model_) (void)PXdeleteModel(&model_);
  int err = 0;
  model_ = PXcreateModel(env_, &err);
  k.b[1] = 5;
  load_qp(k);
  stk_ = pnp_stack();
  ASSERT_EQ(presolve(), 2);
  ASSERT_EQ(genpre_install_solution(nullptr, model_, &stk_, 0), 0);
  EXPECT_NEAR(model_->sol->primal[0], 2.0, 1e-12);
  EXPECT_NEAR(model_->sol->pobj, 2.0, 1e-12);
  EXPECT_NEAR(model_->sol->slack[1], 1.0, 1e-12);  // 5 - x^2
}

}  // namespace
