// Row-wise build of linear models: a small LP built row by row reaches the
// model store with its exact coefficients and solves to its known optimum;
// the calls' order and count checks give their codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nlp_test_util.h"
#include "pexor.h"
#include "simplex/simplex.h"

namespace {

// Postfix text to code; numbers are written as number references (#k).
std::vector<int> code(const std::string &t) {
  std::vector<double> unused;
  return nlptest::rpn(t, unused);
}

struct Env {
  pPXenv env = nullptr;
  pPXmodel model = nullptr;
  Env() {
    int rc = 0;
    env = PXcreateEnv(&rc, nullptr);
    model = PXcreateModel(env, &rc);
  }
  ~Env() {
    if (model) (void)PXdeleteModel(&model);
    if (env) (void)PXdeleteEnv(&env);
  }
};

}  // namespace

TEST(RowWiseBuild, SmallLpReachesTheStoreAndSolvesToItsOptimum) {
  Env e;
  ASSERT_NE(e.model, nullptr);
  pPXmodel m = e.model;
  double lb[2] = {0, 0}, ub[2] = {3, 1e30};
  ASSERT_EQ(PXloadLPInstRowWise(m, 3, 1, 2, nullptr, nullptr, nullptr, lb, ub), 0);
  double n1[2] = {3, 2}, n2[3] = {4, 3, 6};
  int i1[2], i2[3];
  ASSERT_EQ(PXaddLRWNumbers(m, 2, n1, i1), 0);
  ASSERT_EQ(PXaddLRWNumbers(m, 3, n2, i2), 0);
  EXPECT_EQ(i1[0], 0);
  EXPECT_EQ(i1[1], 1);
  EXPECT_EQ(i2[0], 2);
  EXPECT_EQ(i2[2], 4);
  // max 3 x0 + 2 x1 + 5 (the constant is carried into the objective)
  auto obj = code("#0 x0 * #1 x1 * + #2 #-6 + +");
  // x0 + x1 - 4 <= 0;  x0 + 3 x1 <= 6;  x0 - x1 >= 0 (as -1 * x1 + x0)
  auto c0 = code("x0 x1 + #2 -");
  auto c1 = code("x0 #3 x1 * + #4 -");
  auto c2 = code("#-7 x1 * x0 +");
  int row = -1;
  ASSERT_EQ(PXaddLRWconstraint(m, 'L', (int)c0.size(), c0.data(), &row), 0);
  EXPECT_EQ(row, 0);
  ASSERT_EQ(PXaddLRWobjective(m, -1, (int)obj.size(), obj.data(), &row), 0);
  ASSERT_EQ(PXaddLRWconstraint(m, 'L', (int)c1.size(), c1.data(), &row), 0);
  ASSERT_EQ(PXaddLRWconstraint(m, 'G', (int)c2.size(), c2.data(), &row), 0);
  EXPECT_EQ(row, 2);
  ASSERT_EQ(PXbuildLRWModel(m), 0);

  int sense = 0;
  double oc = 0, c[2], b[3], lo[2], up[2], coef[6];
  char types[3];
  int beg[3], len[2], rows[6];
  ASSERT_EQ(PXgetLPData(m, &sense, &oc, c, b, types, beg, len, coef, rows, lo, up), 0);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(oc, 5.0);
  EXPECT_EQ(c[0], 3.0);
  EXPECT_EQ(c[1], 2.0);
  EXPECT_EQ(b[0], 4.0);
  EXPECT_EQ(b[1], 6.0);
  EXPECT_EQ(b[2], 0.0);
  EXPECT_EQ(std::string(types, 3), "LLG");
  ASSERT_EQ(len[0], 3);
  ASSERT_EQ(len[1], 3);
  const int want_rows[6] = {0, 1, 2, 0, 1, 2};
  const double want_coef[6] = {1, 1, 1, 1, 3, -1};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(rows[k], want_rows[k]) << k;
    EXPECT_EQ(coef[k], want_coef[k]) << k;
  }
  EXPECT_EQ(up[0], 3.0);

  // The stored model solves to max 3*3 + 2*1 + 5 = 16 at (3, 1).
  beg[2] = 6;
  pxi::spx_lp_params par;
  pxi::spx_lp_data lp;
  lp.m = 3;
  lp.n = 2;
  lp.osense = sense;
  lp.objconst = oc;
  lp.cost = c;
  lp.colbeg = beg;
  lp.rowind = rows;
  lp.val = coef;
  lp.rhs = b;
  lp.rowtype = types;
  lp.lb = lo;
  lp.ub = up;
  pxi::spx_lp_result res;
  ASSERT_EQ(pxi::spx_solve_lp(&par, &lp, nullptr, &res), 0);
  EXPECT_NEAR(res.obj, 16.0, 1e-9);
  ASSERT_EQ(res.x.size(), 2u);
  EXPECT_NEAR(res.x[0], 3.0, 1e-9);
  EXPECT_NEAR(res.x[1], 1.0, 1e-9);
  // Further calls find a loaded model.
  EXPECT_EQ(PXaddLRWconstraint(m, 'L', (int)c0.size(), c0.data(), &row), 2030);
  EXPECT_EQ(PXbuildLRWModel(m), 2030);
}

TEST(RowWiseBuild, CallOrderAndCountCodes) {
  auto lin = code("#-6 x0 * #-7 +");
  auto prod = code("x0 x1 *");
  {
    Env e;
    EXPECT_EQ(PXloadLPInstRowWise(e.model, 1, 2, 2, nullptr, nullptr, nullptr, nullptr, nullptr),
              2064);
    EXPECT_EQ(PXloadLPInstRowWise(e.model, 0, 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr),
              2064);
    double x = 1;
    EXPECT_EQ(PXaddLRWNumbers(e.model, 1, &x, nullptr), 2031);
    EXPECT_EQ(PXbuildLRWModel(e.model), 2031);
    double lb[2] = {1, 0}, ub[2] = {0, 1};
    EXPECT_EQ(PXloadLPInstRowWise(e.model, 1, 1, 2, nullptr, nullptr, nullptr, lb, ub), 2066);
    EXPECT_EQ(PXloadLPInstRowWise(nullptr, 1, 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr),
              2010);
  }
  {
    Env e;
    pPXmodel m = e.model;
    ASSERT_EQ(PXloadLPInstRowWise(m, 2, 1, 2, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(PXaddLRWNumbers(m, 0, nullptr, nullptr), 2064);
    EXPECT_EQ(PXaddLRWobjective(m, 0, (int)lin.size(), lin.data(), nullptr), 2007);
    EXPECT_EQ(PXaddLRWobjective(m, 1, (int)lin.size(), lin.data(), nullptr), 2064);
    EXPECT_EQ(PXaddLRWconstraint(m, 'X', (int)lin.size(), lin.data(), nullptr), 2004);
    EXPECT_EQ(PXaddLRWconstraint(m, 'L', 0, lin.data(), nullptr), 2064);
    EXPECT_EQ(PXaddLRWconstraint(m, 'L', (int)prod.size(), prod.data(), nullptr), 2054);
    EXPECT_EQ(PXaddLRWconstraint(m, 'L', (int)lin.size(), lin.data(), nullptr), 2064);
    EXPECT_EQ(PXbuildLRWModel(m), 2005);
  }
  {
    // nCons - 1 constraints only: inconsistent.
    Env e;
    pPXmodel m = e.model;
    ASSERT_EQ(PXloadLPInstRowWise(m, 2, 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(PXaddLRWobjective(m, 1, (int)lin.size(), lin.data(), nullptr), 0);
    ASSERT_EQ(PXaddLRWconstraint(m, 'L', (int)lin.size(), lin.data(), nullptr), 0);
    EXPECT_EQ(PXbuildLRWModel(m), 2005);
  }
}

TEST(RowWiseBuild, ConstantGoesToRhsAndLooseBinaryBecomesInteger) {
  Env e;
  pPXmodel m = e.model;
  char vt[2] = {'B', 'B'};
  double lb[2] = {0, 0}, ub[2] = {0.5, 1};
  ASSERT_EQ(PXloadLPInstRowWise(m, 1, 1, 2, vt, nullptr, nullptr, lb, ub), 0);
  double n[2] = {2, 3};
  auto obj = code("x0 x1 +");
  ASSERT_EQ(PXaddLRWNumbers(m, 2, n, nullptr), 0);
  auto con = code("#0 x0 * #1 +");
  ASSERT_EQ(PXaddLRWobjective(m, 1, (int)obj.size(), obj.data(), nullptr), 0);
  ASSERT_EQ(PXaddLRWconstraint(m, 'L', (int)con.size(), con.data(), nullptr), 0);
  ASSERT_EQ(PXbuildLRWModel(m), 0);
  double b = 0, coef[2];
  char t;
  int nnz = 0, var[2];
  ASSERT_EQ(PXgetLPConstraintDatai(m, 0, &t, &b, &nnz, var, coef), 0);
  EXPECT_EQ(b, -3.0);
  ASSERT_EQ(nnz, 1);
  EXPECT_EQ(coef[0], 2.0);
  char types[3] = {0, 0, 0};
  ASSERT_EQ(PXgetVarType(m, types), 0);
  EXPECT_EQ(types[0], 'I');
  EXPECT_EQ(types[1], 'B');
}
