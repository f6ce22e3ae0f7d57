/*
 * presolve_nl_test.cpp - presolve of nonlinear models: the linear part is
 * reduced while the nonlinear rows stay exact; the reduced model's
 * callbacks (values, first derivatives, directional second derivatives)
 * against the original's evaluation at the expanded point and against
 * finite differences; the linear fast path, point reuse and the objective
 * shift with a user callback; per-thread callbacks; the postsolve of a
 * hand-given reduced solution; models that presolve settles alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "../nlp/nlp_test_util.h"
#include "../../support/model_fixture.h"
#include "base/model.h"
#include "pexor.h"
#include "pnplib/presolve.h"

namespace {

const double kInf = 1e30;

// An instruction-list model: objective row first, then constraint rows.
struct Rows {
  std::vector<int> code;
  std::vector<double> nums;
  std::vector<int> obeg, olen, cbeg, clen;
  std::string ctypes;
  Rows(const std::string &obj, const std::vector<std::pair<char, std::string>> &cons) {
    add(obj, obeg, olen);
    for (const auto &c : cons) {
      add(c.second, cbeg, clen);
      ctypes.push_back(c.first);
    }
  }
  void add(const std::string &t, std::vector<int> &b, std::vector<int> &l) {
    std::vector<int> c = nlptest::rpn(t, nums);
    b.push_back(static_cast<int>(code.size()));
    l.push_back(static_cast<int>(c.size()));
    code.insert(code.end(), c.begin(), c.end());
  }
  int load(pPXmodel m, std::vector<double> lb, std::vector<double> ub) {
    const int ncons = static_cast<int>(clen.size()), nvars = static_cast<int>(lb.size());
    int sense = 1;
    return PXloadNLPCode(m, ncons, 1, nvars, static_cast<int>(nums.size()), &sense,
                         ctypes.data(), nullptr, code.data(), static_cast<int>(code.size()),
                         nullptr, nums.data(), nullptr, obeg.data(), olen.data(), cbeg.data(),
                         clen.data(), lb.data(), ub.data());
  }
};

// Value and gradient of an original row (-1 the objective) by its instruction list.
double orig_value(pPXmodel m, int row, std::vector<double> x) {
  double v = 0;
  EXPECT_EQ(PXexecuteInstruct(m, 1, row < 0 ? 0 : 1, row < 0 ? 0 : row, 0, 0, 0, x.data(),
                              nullptr, nullptr, &v, nullptr, nullptr, nullptr),
            0);
  return v;
}
std::vector<double> orig_gradient(pPXmodel m, int row, std::vector<double> x) {
  std::vector<double> g(x.size(), 0.0);
  double v = 0;
  EXPECT_EQ(PXexecuteInstruct(m, -2, row < 0 ? 0 : 1, row < 0 ? 0 : row, 0, 0, 0, x.data(),
                              nullptr, nullptr, &v, g.data(), nullptr, nullptr),
            0);
  return g;
}

class PresolveNl : public pxtest::ModelFixture {
 protected:
  void TearDown() override {
    if (red_) (void)PXdeleteModel(&red_);
    stk_ = pnp_stack();
    pxtest::ModelFixture::TearDown();
  }
  // gen_pre as the nonlinear path calls it (no basis, continuous, bounds
  // kept, linear flag 0); the reduced model is kept in red_.
  int presolve(int linear = 0) {
    int status = 0;
    EXPECT_EQ(gen_pre(model_, &red_, &stk_, 254, 1000, 0, -1, &status, 1, 1, 1, 0, linear), 0);
    return status;
  }
  pnp_nl_link *link() { return &stk_.nl->links.front(); }
  // The reduced model's callbacks, as a solver calls them.
  double value(int row, std::vector<double> x, int newpt = 1) {
    double v = 0;
    int err = 0;
    EXPECT_EQ(genpre_fde_callback(red_, red_->fde_data, 0, row, 1, x.data(), newpt, nullptr, 0,
                                  &v, nullptr, &err),
              0);
    EXPECT_EQ(err, 0);
    return v;
  }
  std::vector<double> gradient(int row, std::vector<double> x) {
    std::vector<int> vars(red_->n_vars);
    for (int k = 0; k < red_->n_vars; ++k) vars[k] = k;
    std::vector<double> g(red_->n_vars, 0.0);
    double v = 0;
    int err = 0;
    EXPECT_EQ(genpre_fde_callback(red_, red_->fde_data, 0, row, 2, x.data(), 1, vars.data(),
                                  red_->n_vars, &v, g.data(), &err),
              0);
    EXPECT_EQ(err, 0);
    return g;
  }
  // The original point of reduced point xr (which lists the reduced columns
  // in the order of the column map).
  std::vector<double> orig_point(const std::vector<double> &xr, std::vector<double> fixed) {
    for (size_t k = 0; k < xr.size(); ++k)
      if (stk_.nl->red_col[k] < static_cast<int>(fixed.size())) fixed[stk_.nl->red_col[k]] = xr[k];
    return fixed;
  }
  PXmodel *red_ = nullptr;
  pnp_stack stk_;
};

// min sin(x0 x1) + x2 x2 + 3 x3
//   r0: x3 = 2                       linear singleton: fixes x3
//   r1: exp(x0) + x1 + x3 <= 10      nonlinear; x3 fixed in it
//   r2: x4 = 1                       fixes x4
//   r3: x2 x4 + x0 <= 4              nonlinear; stays nonlinear through x2
//   r4: x1 + x2 >= 1                 linear, kept
//   r5: x5 + x1 = 3                  x5 free singleton: substituted out
//   r6: exp(x4) + x1 <= 5            nonlinear only in the fixed x4: linear
// x0 in [-1, 2], x1 in [-5, 5], x2 in [0, 3], x3 in [0, 10], x4 in [0, 5], x5 free.
class MixedModel : public PresolveNl {
 protected:
  void SetUp() override {
    PresolveNl::SetUp();
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_NLP_QUADCHK, 0), 0);
    Rows r("x0 x1 * EP_SIN x2 x2 * + 3 x3 * +",
           {{'E', "x3 2 -"},
            {'L', "x0 EP_EXP x1 + x3 + 10 -"},
            {'E', "x4 1 -"},
            {'L', "x2 x4 * x0 + 4 -"},
            {'G', "x1 x2 + 1 -"},
            {'E', "x5 x1 + 3 -"},
            {'L', "x4 EP_EXP x1 + 5 -"}});
    ASSERT_EQ(r.load(model_, {-1, -5, 0, 0, 0, -kInf}, {2, 5, 3, 10, 5, kInf}), 0);
    ASSERT_EQ(presolve(), 1);
    ASSERT_NE(red_, nullptr);
    ASSERT_NE(stk_.nl, nullptr);
  }
  // x3 = 2, x4 = 1, x5 = 3 - x1
  std::vector<double> full(const std::vector<double> &xr) {
    std::vector<double> x = orig_point(xr, {0, 0, 0, 2, 1, 0});
    x[5] = 3 - x[1];
    return x;
  }
  // Reduced points: the original columns from p, any slack columns at 0.5.
  std::vector<double> reduced(std::vector<double> p) {
    std::vector<double> xr(red_->n_vars, 0.5);
    for (int k = 0; k < red_->n_vars; ++k)
      if (stk_.nl->red_col[k] < 3) xr[k] = p[stk_.nl->red_col[k]];
    return xr;
  }
};

TEST_F(MixedModel, LinearPartIsReducedAndTheNonlinearRowsStay) {
  // x3, x4, x5 and rows r0, r2, r5 go; x0, x1, x2 stay with r1, r3, r4, r6.
  std::vector<int> cols;
  for (int c : stk_.nl->red_col)
    if (c < 6) cols.push_back(c);
  EXPECT_EQ(cols, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(stk_.nl->red_row, (std::vector<int>{1, 3, 4, 6}));
  // the reduced rows r1 and r3 keep their nonlinear entries, r4 and r6 have none
  int cnt = -1;
  ASSERT_EQ(PXgetNLPConstraintDatai(red_, 0, &cnt, nullptr, nullptr), 0);
  EXPECT_GE(cnt, 1);
  ASSERT_EQ(PXgetNLPConstraintDatai(red_, 1, &cnt, nullptr, nullptr), 0);
  EXPECT_GE(cnt, 1);
  ASSERT_EQ(PXgetNLPConstraintDatai(red_, 2, &cnt, nullptr, nullptr), 0);
  EXPECT_EQ(cnt, 0);
  ASSERT_EQ(PXgetNLPConstraintDatai(red_, 3, &cnt, nullptr, nullptr), 0);
  EXPECT_EQ(cnt, 0);
  ASSERT_EQ(PXgetNLPObjectiveData(red_, &cnt, nullptr, nullptr), 0);
  EXPECT_EQ(cnt, 3);
}

TEST_F(MixedModel, CallbacksMatchTheOriginalAtTheExpandedPoint) {
  const std::vector<std::vector<double>> points = {
      {0.3, 0.7, 1.1}, {-0.5, 2.5, 0.2}, {1.9, -4, 2.9}};
  for (const auto &p : points) {
    const std::vector<double> xr = reduced(p), x = full(xr);
    // the objective's total (reduced constant plus callback) is the original's
    EXPECT_NEAR(value(-1, xr) + red_->obj_const, orig_value(model_, -1, x) + model_->obj_const,
                1e-12);
    for (int d = 0; d < 2; ++d)
      EXPECT_NEAR(value(d, xr), orig_value(model_, stk_.nl->red_row[d], x), 1e-12) << d;
    // the linear row is answered from the reduced model: minus its row value
    double act = 0;
    for (int j = 0; j < red_->n_vars; ++j)
      for (int p2 = red_->col_beg[j]; p2 < red_->col_beg[j] + red_->col_len[j]; ++p2)
        if (red_->row_idx[p2] == 2) act += red_->a_coef[p2] * xr[j];
    EXPECT_NEAR(value(2, xr), act - red_->rhs[2], 1e-12);
    // r6 became linear: exp(1) left its right-hand side, so the reduced
    // model's own row gives the original value
    EXPECT_NEAR(value(3, xr), orig_value(model_, 6, x), 1e-12);
  }
}

TEST_F(MixedModel, DerivativesAgreeWithFiniteDifferences) {
  const std::vector<double> xr = reduced({0.3, 0.7, 1.1});
  const int n = red_->n_vars;
  for (int row : {-1, 0, 1}) {
    const std::vector<double> g = gradient(row, xr);
    const std::vector<double> want = orig_gradient(
        model_, row < 0 ? -1 : stk_.nl->red_row[row], full(xr));
    for (int k = 0; k < n; ++k) {
      std::vector<double> xp = xr, xm = xr;
      const double h = 1e-6;
      xp[k] += h;
      xm[k] -= h;
      const double fd = (value(row, xp) - value(row, xm)) / (2 * h);
      // columns the row does not see nonlinearly have no listed derivative
      if (stk_.nl->red_col[k] < 3) {
        EXPECT_NEAR(g[k], want[stk_.nl->red_col[k]], 1e-12) << row << " " << k;
        EXPECT_NEAR(g[k], fd, 1e-6) << row << " " << k;
      }
    }
    // directional second derivatives against differences of the gradient
    std::vector<double> dir(n, 0.0);
    std::vector<int> vars(n);
    for (int k = 0; k < n; ++k) {
      vars[k] = k;
      if (stk_.nl->red_col[k] < 3) dir[k] = 0.5 + k;
    }
    std::vector<double> out(n, -1.0);
    ASSERT_EQ(genpre_hess_callback(red_, red_->hesscalc_data, row, const_cast<double *>(xr.data()),
                                   dir.data(), nullptr, 0, 0, n, vars.data(), out.data()),
              0);
    std::vector<double> xp = xr, xm = xr;
    const double h = 1e-5;
    for (int k = 0; k < n; ++k) {
      xp[k] += h * dir[k];
      xm[k] -= h * dir[k];
    }
    const std::vector<double> gp = gradient(row, xp), gm = gradient(row, xm);
    for (int k = 0; k < n; ++k) {
      if (stk_.nl->red_col[k] < 3) {
        EXPECT_NEAR(out[k], (gp[k] - gm[k]) / (2 * h), 1e-5) << row << " " << k;
      }
    }
  }
}

TEST_F(MixedModel, OneBasedListsWriteTheirOwnPositions) {
  const std::vector<double> xr = reduced({0.3, 0.7, 1.1});
  const std::vector<double> g0 = gradient(0, xr);
  std::vector<int> vars;
  for (int k = 0; k < red_->n_vars; ++k) vars.push_back(k + 1);
  std::vector<double> g1(red_->n_vars + 1, -7.0);
  double v = 0;
  int err = 0;
  std::vector<double> x = xr;
  ASSERT_EQ(genpre_fde_callback(red_, red_->fde_data, 1, 1, 3, x.data(), 1, vars.data(),
                                red_->n_vars, &v, g1.data(), &err),
            0);
  EXPECT_EQ(g1[0], -7.0);
  for (int k = 0; k < red_->n_vars; ++k) {
    if (stk_.nl->red_col[k] < 3) {
      EXPECT_EQ(g1[k + 1], g0[k]) << k;
    }
  }
  EXPECT_NEAR(v, value(0, xr), 1e-15);
}

TEST_F(MixedModel, WorkerThreadsUseTheirOwnBuffers) {
  int err = 0;
  PXmodel *workers[2] = {PXcopyModel(red_, &err), PXcopyModel(red_, &err)};
  ASSERT_NE(workers[0], nullptr);
  ASSERT_NE(workers[1], nullptr);
  ASSERT_EQ(genpre_prepare_threads(&stk_, 2, workers), 0);
  EXPECT_EQ(workers[0]->fde_fn, reinterpret_cast<void *>(&genpre_fde_callback_mt));
  EXPECT_NE(workers[0]->fde_data, workers[1]->fde_data);
  // each thread walks its own points; answers equal the single-thread ones
  std::vector<std::vector<double>> pts[2];
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < 40; ++i)
      pts[t].push_back(reduced({-0.9 + 0.07 * i, 0.1 * i - 2 + t, 0.05 * i + t * 0.5}));
  std::vector<double> got[2];
  auto work = [&](int t) {
    for (auto p : pts[t])
      for (int row : {-1, 0, 1}) {
        double v = 0;
        int e = 0;
        (void)genpre_fde_callback_mt(workers[t], workers[t]->fde_data, 0, row, 1, p.data(), 0,
                                     nullptr, 0, &v, nullptr, &e);
        got[t].push_back(v);
      }
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  for (int t = 0; t < 2; ++t) {
    size_t q = 0;
    for (const auto &p : pts[t])
      for (int row : {-1, 0, 1}) EXPECT_NEAR(got[t][q++], value(row, p), 1e-12);
  }
  pnp_stack_release(&stk_, workers);
  EXPECT_EQ(workers[1]->fde_fn, reinterpret_cast<void *>(&genpre_fde_callback));
  EXPECT_EQ(workers[1]->fde_data, static_cast<void *>(link()));
  for (PXmodel *&w : workers) (void)PXdeleteModel(&w);
}

TEST_F(MixedModel, PostsolveOfAHandGivenReducedSolution) {
  const std::vector<double> xr = reduced({0.4, 1.5, 0.8});
  ASSERT_EQ(pxi_realloc_sol(red_), 0);
  sol_t *rs = red_->sol;
  for (int k = 0; k < red_->n_vars; ++k) {
    rs->primal[k] = xr[k];
    rs->redcost[k] = 0.0;
  }
  const double y[4] = {-0.25, 0.0, 0.5, 0.125};
  for (int i = 0; i < red_->n_cons; ++i) {
    rs->dual[i] = y[i];
    rs->slack[i] = 0.0;
  }
  rs->model_status = rs->primal_status = rs->dual_status = PX_STATUS_LOCAL_OPTIMAL;
  rs->basic_status = PX_STATUS_UNLOADED;
  ASSERT_EQ(genpre_install_solution(red_, model_, &stk_, 0), 0);
  const sol_t *s = model_->sol;
  const std::vector<double> x = full(xr);
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(s->primal[j], x[j], 1e-12) << j;
  EXPECT_NEAR(s->pobj, orig_value(model_, -1, x), 1e-12);
  EXPECT_EQ(s->primal_status, PX_STATUS_LOCAL_OPTIMAL);
  // slacks are minus the rows' values; reduced costs the gradient of the
  // Lagrangian with the postsolved duals
  std::vector<double> d(6);
  for (int j = 0; j < 6; ++j) d[j] = orig_gradient(model_, -1, x)[j];
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(s->slack[i], -orig_value(model_, i, x), 1e-12) << i;
    const std::vector<double> g = orig_gradient(model_, i, x);
    for (int j = 0; j < 6; ++j) d[j] -= s->dual[i] * g[j];
  }
  EXPECT_EQ(s->dual[1], y[0]);
  EXPECT_EQ(s->dual[4], y[2]);
  EXPECT_EQ(s->dual[6], y[3]);
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(s->redcost[j], d[j], 1e-12) << j;
  // the rows that fixed x3 and x4 and substituted x5 out take their duals so
  // that those columns' reduced costs vanish, nonlinear rows included
  for (int j = 3; j < 6; ++j) EXPECT_NEAR(s->redcost[j], 0.0, 1e-12) << j;
}

// A model given by user callbacks (LP data, nonlinear structure, evaluation
// callback on the model): min x0^2 + 5 x1 + 0.5 x2 + 1 with r0: x0 x1 <= 4 (user),
// r1: x1 = 2, r2: x0 + x2 >= 1.
struct Calls {
  int count = 0;
  std::vector<int> newpt;
  std::vector<double> last;
};

int user_fde(PXmodel *, void *data, int base, int row, int kind, double *x, int newpt, int *vars,
             int nvars, double *value, double *deriv, int *) {
  auto *c = static_cast<Calls *>(data);
  c->count++;
  c->newpt.push_back(newpt);
  c->last.assign(x, x + 3);
  const int r = row - base;
  if (kind == 1 || kind == 3) *value = r < 0 ? x[0] * x[0] + 5 * x[1] : x[0] * x[1];
  for (int k = 0; kind >= 2 && k < nvars; ++k) {
    const int j = vars[k] - base;
    deriv[vars[k]] = r < 0 ? (j == 0 ? 2 * x[0] : j == 1 ? 5.0 : 0.0)
                           : (j == 0 ? x[1] : j == 1 ? x[0] : 0.0);
  }
  return 0;
}

class UserModel : public PresolveNl {
 protected:
  void SetUp() override {
    PresolveNl::SetUp();
    std::vector<double> c = {0, 5, 0.5}, b = {4, 2, 1}, lb = {-3, 0, 0}, ub = {3, 5, 5};
    std::vector<int> beg = {0, 2, 4, 5}, idx = {0, 2, 0, 1, 2};
    std::vector<double> val = {0, 1, 0, 1, 1};
    char sense[] = "LEG";
    ASSERT_EQ(PXloadLPData(model_, 3, 3, 1, 1.0, c.data(), b.data(), sense, 5, beg.data(),
                           nullptr, val.data(), idx.data(), lb.data(), ub.data()),
              0);
    std::vector<int> nbeg = {0, 1, 2, 2}, nlen = {1, 1, 0}, nrows = {0, 0, 0}, obj = {0};
    ASSERT_EQ(PXloadNLPData(model_, nbeg.data(), nlen.data(), nullptr, nrows.data(), 1,
                            obj.data(), nullptr),
              0);
    model_->fde_fn = reinterpret_cast<void *>(&user_fde);
    model_->fde_data = &calls_;
    ASSERT_EQ(presolve(), 1);
    ASSERT_NE(red_, nullptr);
  }
  Calls calls_;
};

TEST_F(UserModel, FastPathPointReuseAndObjectiveShift) {
  ASSERT_EQ(red_->n_cons, 2);  // r0 and r2; x1 fixed at 2 by r1
  std::vector<double> xr(red_->n_vars, 0.0);
  for (int k = 0; k < red_->n_vars; ++k) {
    const int c = stk_.nl->red_col[k];
    xr[k] = c == 0 ? 1.5 : c == 2 ? 0.25 : 0.0;
  }
  // the nonlinear row reaches the user with the fixed x1 in place
  EXPECT_DOUBLE_EQ(value(0, xr, 0), 3.0);
  EXPECT_EQ(calls_.last[1], 2.0);
  EXPECT_DOUBLE_EQ(value(0, xr, 0), 3.0);
  EXPECT_EQ(calls_.newpt, (std::vector<int>{1, 0}));  // expanded once
  // the linear row r2 never reaches the user
  const int before = calls_.count;
  const double v = value(1, xr, 0);
  EXPECT_EQ(calls_.count, before);
  double act = 0;
  for (int j = 0; j < red_->n_vars; ++j)
    for (int p = red_->col_beg[j]; p < red_->col_beg[j] + red_->col_len[j]; ++p)
      if (red_->row_idx[p] == 1) act += red_->a_coef[p] * xr[j];
  EXPECT_DOUBLE_EQ(v, act - red_->rhs[1]);
  // presolve moved 5 x1 = 10 into the reduced constant: the user's value is
  // shifted by the difference of the two constants
  EXPECT_DOUBLE_EQ(red_->obj_const, 11.0);
  EXPECT_DOUBLE_EQ(value(-1, xr, 0), 1.5 * 1.5 + 10 - 11.0 + 1.0);
}

TEST_F(PresolveNl, ModelsPresolveSettlesOrLeaves) {
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_NLP_QUADCHK, 0), 0);
  // x0 = 1, x1 = 2 fix everything; the nonlinear row is checked at that point
  struct Case {
    const char *row;
    int status;
  } cases[] = {{"x0 EP_EXP x1 + 10 -", 2}, {"x0 EP_EXP x1 + 3 -", -1}};
  for (const Case &c : cases) {
    if (red_) (void)PXdeleteModel(&red_);
    (void)PXdeleteModel(&model_);
    int err = 0;
    model_ = PXcreateModel(env_, &err);
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_NLP_QUADCHK, 0), 0);
    Rows r("x0 EP_SIN x1 +", {{'E', "x0 1 -"}, {'E', "x1 2 -"}, {'L', c.row}});
    ASSERT_EQ(r.load(model_, {-5, -5}, {5, 5}), 0);
    stk_ = pnp_stack();
    EXPECT_EQ(presolve(1), 0) << "the linear path leaves a nonlinear model alone";
    EXPECT_EQ(red_, nullptr);
    stk_ = pnp_stack();
    ASSERT_EQ(presolve(), c.status) << c.row;
    EXPECT_EQ(red_, nullptr);
    if (c.status != 2) continue;
    ASSERT_EQ(genpre_install_solution(nullptr, model_, &stk_, 0), 0);
    EXPECT_EQ(model_->sol->primal[0], 1.0);
    EXPECT_EQ(model_->sol->primal[1], 2.0);
    EXPECT_NEAR(model_->sol->pobj, std::sin(1.0) + 2.0, 1e-12);
    EXPECT_NEAR(model_->sol->slack[2], -(std::exp(1.0) + 2 - 10), 1e-12);
  }
}

}  // namespace
