/*
 * explicit_dual_choice_test.cpp - the optimize entry's choice between an LP
 * and its explicit dual: models on each side of the shape rules (row count,
 * tall, square with a dense row), the forced settings, and the same optimum
 * on both routes. The route is read from the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "base/model.h"
#include "base/optimize.h"

namespace {

// A covering LP: min c x, every row sum_j a_ij x_j >= 1 over a few random
// columns, x >= 0, with c and a in [1, 2]; always feasible and bounded. The
// first dense_row_len columns also form one extra dense row when asked.
struct Shape {
  int m, n, per_row, dense_row_len;
  int fixed = 0;  // further columns fixed at 0, one entry each
};

void load_covering(pPXmodel model, const Shape &s, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> U(1.0, 2.0);
  std::uniform_int_distribution<int> col(0, s.n - 1);
  std::vector<std::vector<std::pair<int, double>>> cols(static_cast<size_t>(s.n));
  const int m = s.m;
  for (int i = 0; i < m; ++i) {
    const bool dense = s.dense_row_len > 0 && i == m - 1;
    const int k = dense ? s.dense_row_len : s.per_row;
    std::vector<char> used(static_cast<size_t>(s.n), 0);
    for (int t = 0; t < k; ++t) {
      int j = dense ? t : col(rng);
      if (used[static_cast<size_t>(j)]) continue;
      used[static_cast<size_t>(j)] = 1;
      cols[static_cast<size_t>(j)].push_back({i, U(rng)});
    }
  }
  const int n = s.n + s.fixed;
  std::uniform_int_distribution<int> row(0, m - 1);
  for (int j = 0; j < s.fixed; ++j) cols.push_back({{row(rng), 1.0}});
  std::vector<int> beg{0}, idx;
  std::vector<double> val, c(static_cast<size_t>(n)), lb(static_cast<size_t>(n), 0.0),
      ub(static_cast<size_t>(n), 1e30), b(static_cast<size_t>(m), 1.0);
  for (int j = s.n; j < n; ++j) ub[static_cast<size_t>(j)] = 0.0;
  for (int j = 0; j < n; ++j) {
    for (auto &e : cols[static_cast<size_t>(j)]) {
      idx.push_back(e.first);
      val.push_back(e.second);
    }
    beg.push_back(static_cast<int>(idx.size()));
    c[static_cast<size_t>(j)] = U(rng);
  }
  std::string types(static_cast<size_t>(m), 'G');
  ASSERT_EQ(PXloadLPData(model, m, n, 1, 0.0, c.data(), b.data(), types.data(),
                         static_cast<int>(val.size()), beg.data(), nullptr, val.data(), idx.data(),
                         lb.data(), ub.data()),
            0);
}

void collect(pPXmodel, char *line, void *data) { static_cast<std::string *>(data)->append(line); }

class ExplicitDualChoice : public pxtest::ModelFixture {
 protected:
  void fresh() {
    if (model_) (void)PXdeleteModel(&model_);
    int err = -1;
    model_ = PXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr) << err;
  }
  struct Run {
    int rc = -1, status = 0;
    double obj = 0.0;
    bool via_dual = false;
  };
  Run solve(int prob_to_solve, int prelevel = 0) {
    Run r;
    std::string log;
    EXPECT_EQ(PXsetModelLogfunc(model_, collect, &log), 0);
    EXPECT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRINTLEVEL, 1), 0);
    EXPECT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, prelevel), 0);
    EXPECT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_PROB_TO_SOLVE, prob_to_solve), 0);
    r.rc = PXoptimize(model_, PX_METHOD_FREE, &r.status);
    EXPECT_EQ(PXgetInfo(model_, PX_DINFO_POBJ, &r.obj), 0);
    r.via_dual = log.find("Constructing the explicit dual model") != std::string::npos;
    EXPECT_EQ(PXsetModelLogfunc(model_, nullptr, nullptr), 0);
    return r;
  }
};

struct ChoiceCase {
  const char *name;
  Shape shape;
  bool dual;  // route chosen with PX_IPARAM_PROB_TO_SOLVE 0
};

TEST_F(ExplicitDualChoice, ShapeRulesPickTheRouteAndBothGiveTheOptimum) {
  const ChoiceCase cases[] = {
      {"tall_but_too_few_rows", {2500, 600, 3, 0}, false},
      {"tall", {2600, 600, 3, 0}, true},
      {"wide_enough_not_tall", {2600, 1200, 3, 0}, false},
      {"square_with_dense_row", {2600, 2600, 3, 400}, true},
      {"square_without_dense_row", {2600, 2600, 3, 0}, false},
      {"square_dense_row_below_tenth", {2600, 2600, 3, 200}, false},
  };
  unsigned seed = 11;
  for (const ChoiceCase &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    load_covering(model_, c.shape, seed++);
    EXPECT_EQ(pxi_prefer_explicit_dual(model_, PX_METHOD_FREE), c.dual ? 1 : 0);
    EXPECT_EQ(pxi_prefer_explicit_dual(model_, PX_METHOD_BARRIER), 0);
    const Run autom = solve(0);
    ASSERT_EQ(autom.rc, 0);
    EXPECT_EQ(autom.via_dual, c.dual);
    EXPECT_EQ(autom.status, PX_STATUS_BASIC_OPTIMAL);
    const Run primal = solve(1);
    ASSERT_EQ(primal.rc, 0);
    EXPECT_FALSE(primal.via_dual);
    EXPECT_EQ(primal.status, PX_STATUS_BASIC_OPTIMAL);
    EXPECT_NEAR(autom.obj, primal.obj, 1e-7 * std::max(1.0, std::fabs(primal.obj)));
    int p = -1;
    ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_PROB_TO_SOLVE, &p), 0);
    EXPECT_EQ(p, 1);  // the route restores the setting it changed
  }
}

TEST_F(ExplicitDualChoice, ForcedSettingsOverrideTheShape) {
  // a small LP goes through its dual when asked; a tall one stays primal
  load_covering(model_, {40, 10, 3, 0}, 5);
  const Run forced = solve(2);
  ASSERT_EQ(forced.rc, 0);
  EXPECT_TRUE(forced.via_dual);
  const Run plain = solve(0);
  ASSERT_EQ(plain.rc, 0);
  EXPECT_FALSE(plain.via_dual);
  EXPECT_NEAR(forced.obj, plain.obj, 1e-7 * std::max(1.0, std::fabs(plain.obj)));
  fresh();
  load_covering(model_, {2600, 600, 3, 0}, 6);
  EXPECT_FALSE(solve(1).via_dual);
}

TEST_F(ExplicitDualChoice, PresolvedModelIsJudgedAgain) {
  // 1000 columns make the full model not tall; presolve removes the 400
  // fixed ones and the reduced model (600 columns) goes through its dual
  load_covering(model_, {2600, 600, 3, 0, 400}, 7);
  EXPECT_EQ(pxi_prefer_explicit_dual(model_, PX_METHOD_FREE), 0);
  int pre = -1;
  ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, &pre), 0);
  ASSERT_GT(pre, 0);
  const Run presolved = solve(0, pre);
  ASSERT_EQ(presolved.rc, 0);
  EXPECT_TRUE(presolved.via_dual);
  EXPECT_EQ(presolved.status, PX_STATUS_BASIC_OPTIMAL);
  int after = -1;
  ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, &after), 0);
  EXPECT_EQ(after, pre);  // the dual route gives the presolve level back
  const Run plain = solve(1, 0);
  ASSERT_EQ(plain.rc, 0);
  EXPECT_FALSE(plain.via_dual);
  EXPECT_NEAR(presolved.obj, plain.obj, 1e-7 * std::max(1.0, std::fabs(plain.obj)));
}

}  // namespace
