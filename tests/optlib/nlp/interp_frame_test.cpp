// Instruction-list interpreter frame: error codes of bad code and bad calls,
// out-of-domain operands, the special values of operators, the structure
// pass (linear coefficients, nonlinear marks, quadratic rows) and the
// quadratic-row Hessian cache.
#include <gtest/gtest.h>

#include <cmath>

#include "nlp_test_util.h"

using namespace nlptest;

namespace {

struct Case {
  const char *code;
  double x;
  int rc;        // expected return of a value evaluation
  double value;  // expected value when rc is 0
};

}  // namespace

TEST(InterpreterFrame, ValueEvaluationResultsAndCodes) {
  const Case cases[] = {
      {"x0 EP_SQRT", -1, 2019, 0},
      {"x0 EP_SQRT", 0, 0, 0},
      {"x0 EP_LN", 0, 0, -1e30},
      {"x0 EP_LN", -1, 2019, 0},
      {"1 x0 /", 0, 0, 1e10},
      {"1 x0 /", -0.5e-10, 0, -1e10},
      {"#-3", 0, 2019, 0},
      {"#-6 #-7 + #-8 +", 0, 0, 0},
      {"-8 0.3333333333333333 ^", 0, 2019, 0},
      {"0 x0 EP_SQRT *", -1, 0, 0},
      {"x0 EP_SQRT 0 *", -1, 0, 0},
      {"1 2 3 EP_IF", 0, 0, 2},
      {"0 2 3 EP_IF", 0, 0, 3},
      {"x0 EP_EXP", 709.78, 0, std::exp(709.78)},
      {"x0 EP_EXP", 710, 2019, 0},
      {"x0 EP_ACOSH", 0.5, 2019, 0},
      {"x0 EP_ACOSH", 1, 0, 0},
      {"1 1.000000000000004 EP_EQUAL", 0, 0, 1},
      {"1 1.00000000000002 EP_EQUAL", 0, 0, 0},
      {"5 5 EP_LTOREQ", 0, 0, 1},
      {"5 5 EP_LTHAN", 0, 0, 0},
      {"5 5 EP_GTHAN", 0, 0, 0},
      {"2.5 EP_INT", 0, 0, 2},
      {"-2.5 EP_INT", 0, 0, -3},
      {"-2 EP_INT", 0, 0, -3},
      {"2.9999999999999996 EP_INT", 0, 0, 3},
      {"x0 EP_LOGIT", 1, 2019, 0},
      {"0 EP_EXPMODIV", 0, 0, 1},
      {"180 EP_RADIANS", 0, 0, 3.141592653589793},
      {"x0 EP_ASIN", 1.0000001, 2019, 0},
      {"0 1 EP_ATAN2", 0, 0, std::acos(-1.0) / 2},
      {"0 0 EP_ATAN2", 0, 2019, 0},
      // Malformed code.
      {"x0 x0", 1, 2067, 0},
      {"x0 +", 1, 2067, 0},
      {"1 2 EP_IF", 0, 2067, 0},
      {"x0 w:1000", 1, 2067, 0},
      {"x0 w:1099", 1, 2067, 0},
      {"x0 w:1183 w:1", 1, 2067, 0},
      {"x0 w:-5", 1, 2067, 0},
      {"x5", 1, 2067, 0},
      {"#7", 1, 2067, 0},
      {"#-9", 1, 2067, 0},
      {"w:1062", 1, 2067, 0},
      {"1 2 EP_ATAN2R", 0, 2015, 0},
  };
  for (const Case &c : cases) {
    TestRecord r(1, c.code);
    double v = 12345;
    int rc = run(r.get(), 1, 0, 0, &c.x, &v);
    EXPECT_EQ(rc, c.rc) << c.code << " at " << c.x;
    if (c.rc == 0 && rc == 0) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.code << " at " << c.x;
    }
  }
}

TEST(InterpreterFrame, CallChecks) {
  TestRecord r(2, "x0 x1 +", {"x0 EP_LN"});
  double x[2] = {1, 2}, v = 0, g[2], lo, hi;
  EXPECT_EQ(run(r.get(), 1, 2, 0, x, &v), 2025);               // bad part
  EXPECT_EQ(run(r.get(), 1, 0, 1, x, &v), 2025);               // row beyond capacity
  EXPECT_EQ(run(r.get(), 1, 0, -2, x, &v), 2025);
  EXPECT_EQ(run(r.get(), 2, 0, 0, x, &v, g, 2), 2025);          // iVar out of range
  EXPECT_EQ(run(r.get(), -2, 0, 0, x, &v), 2010);              // tape form without gradient
  ExecArgs a;                                                   // empty range
  a.mode = 1, a.part = 0, a.row = -1, a.beg = 2, a.end = 2, a.x = x, a.value = &v;
  EXPECT_EQ(nlp_execute(r.get(), a), 2067);
  a.end = 99;
  EXPECT_EQ(nlp_execute(r.get(), a), 2025);
  // ln(-1) in a forward pass with intervals and no value output is not an
  // error; asking for the value makes it one.
  double xm = -1, lb = -2, ub = -0.5, d = 0;
  EXPECT_EQ(run(r.get(), 1, 1, 0, &xm, nullptr, &d, 0, &lb, &ub, &lo, &hi), 0);
  EXPECT_EQ(run(r.get(), 1, 1, 0, &xm, &v, &d, 0, &lb, &ub, &lo, &hi), 2019);
  // The big constant is undefined only in a plain value pass.
  TestRecord big(1, "#-3");
  double z = 0;
  EXPECT_EQ(run(big.get(), 2, 0, 0, &z, &v, &d, 0), 0);
  EXPECT_EQ(v, 1e30);
  NlpRecord none;
  EXPECT_EQ(run(&none, 1, 0, 0, x, &v), 2033);
}

TEST(InterpreterFrame, StringOperands) {
  TestRecord r(1, "w:1090 w:0 w:1090 w:1 EP_LTHAN", {"w:1090 w:0 w:1090 w:1 +", "w:1090 w:0"});
  r->strs = {{0, "a"}, {1, "b"}};
  double x = 0, v = 0;
  EXPECT_EQ(run(r.get(), 1, 0, 0, &x, &v), 2060);  // list not built
  ASSERT_EQ(nlp_build_string_data(r.get()), 0);
  ASSERT_EQ(run(r.get(), 1, 0, 0, &x, &v), 0);
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(run(r.get(), 1, 1, 0, &x, &v), 2058);  // two strings added
  EXPECT_EQ(run(r.get(), 1, 1, 1, &x, &v), 2058);  // a string as the result
}

TEST(InterpreterFrame, ModAndStochasticPush) {
  TestRecord r(1, "7 3 EP_MOD", {"-7 3 EP_MOD", "6 3 EP_MOD", "-6 3 EP_MOD", "w:1092 w:4"});
  r->prm.gop_flttol = 1e-10;
  const double expect[4] = {1 + 1e-10, 2 - 1e-10, 1e-10, 3 - 1e-10};
  double x = 0, v = 0;
  ASSERT_EQ(run(r.get(), 1, 0, 0, &x, &v), 0);
  EXPECT_NEAR(v, expect[0], 1e-15);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(run(r.get(), 1, 1, i, &x, &v), 0);
    EXPECT_NEAR(v, expect[i + 1], 1e-14);
  }
  ASSERT_EQ(run(r.get(), 1, 1, 3, &x, &v), 0);
  EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(r->spar.empty());
  ASSERT_EQ(run(r.get(), 0, 1, 3, &x, &v), 0);
  EXPECT_EQ(v, 1.23456789);
  ASSERT_EQ(r->spar.size(), 1u);
  EXPECT_EQ(r->spar[0].index, 4);
  EXPECT_EQ(r->spar[0].occ[1].size(), 1u);
}

namespace {

// Linear cells (variable, coefficient, mark) of entry 0 after a structure pass.
struct Cell {
  int var;
  double coef;
  int mark;
};

std::vector<Cell> cells(NlpRecord *r) {
  std::vector<Cell> out;
  for (int k = r->slh[0]; k >= 0; k = r->pool.next[k])
    out.push_back({r->pool.key[k], r->pool.coef[k], r->pool.aux[k]});
  return out;
}

}  // namespace

TEST(InterpreterFrame, StructurePass) {
  double x[2] = {0, 0}, v = 0;
  {
    TestRecord r(2, "3 x0 * 2 x1 * + 3 x0 * - 4 +");
    ASSERT_EQ(run(r.get(), 0, 0, 0, x, &v), 0);
    auto c = cells(r.get());
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].var, 1);
    EXPECT_EQ(c[0].coef, 2.0);
    EXPECT_EQ(c[0].mark, 0);
    EXPECT_EQ(v, 4.0);
    EXPECT_EQ(r->obj.nlflag[0], 0);
  }
  {
    TestRecord r(1, "2 EP_EXP x0 *");
    ASSERT_EQ(run(r.get(), 0, 0, 0, x, &v), 0);
    auto c = cells(r.get());
    ASSERT_EQ(c.size(), 1u);
    EXPECT_DOUBLE_EQ(c[0].coef, std::exp(2.0));
    EXPECT_EQ(r->obj.nlflag[0], 0);
  }
  {
    TestRecord r(2, "x0 EP_EXP x1 +");
    ASSERT_EQ(run(r.get(), 0, 0, 0, x, &v), 0);
    auto c = cells(r.get());
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].var, 1);  // keys stand in decreasing order
    EXPECT_EQ(c[0].mark, 0);
    EXPECT_EQ(c[0].coef, 1.0);
    EXPECT_EQ(c[1].var, 0);
    EXPECT_EQ(c[1].mark, 1);
    EXPECT_EQ(r->obj.nlflag[0], 1);
    EXPECT_EQ(r->nl_opcodes, std::vector<int>{EP_EXP});
  }
  // Row flags with and without the quadratic check.
  const struct {
    const char *code;
    int quadchk, flag;
  } flags[] = {{"x0 x1 *", 1, 2},      {"x0 x1 *", 0, 1}, {"x0 1 + 2 ^", 1, 2},
               {"x0 3 ^", 1, 1},       {"x0 EP_SQR 3 *", 1, 2}, {"x0 x1 * EP_EXP", 1, 1},
               {"x0 x1 * 0 *", 1, 0},  {"x0 2 /", 1, 0}};
  for (const auto &f : flags) {
    TestRecord r(2, f.code, {}, f.quadchk);
    ASSERT_EQ(run(r.get(), 0, 0, 0, x, &v), 0) << f.code;
    EXPECT_EQ(r->obj.nlflag[0], f.flag) << f.code << " quadchk " << f.quadchk;
  }
}

TEST(InterpreterFrame, QuadraticFormOfASquare) {
  // (3 x1 + 1)^2: outer cells 1 and -1; inner of 1 is (1: 9), inner of -1 is
  // (1: 6), (-1: 1).
  TestRecord r(2, "3 x1 * 1 + 2 ^", {}, 1);
  double x[2] = {0, 0}, v = 0;
  ASSERT_EQ(run(r.get(), 0, 0, 0, x, &v), 0);
  CellPool &p = r->pool;
  int o = r->sqh[0];
  ASSERT_GE(o, 0);
  EXPECT_EQ(p.key[o], 1);
  int in = p.aux[o];
  EXPECT_EQ(p.key[in], 1);
  EXPECT_EQ(p.coef[in], 9.0);
  EXPECT_EQ(p.next[in], -1);
  o = p.next[o];
  ASSERT_GE(o, 0);
  EXPECT_EQ(p.key[o], -1);
  in = p.aux[o];
  EXPECT_EQ(p.key[in], 1);
  EXPECT_EQ(p.coef[in], 6.0);
  in = p.next[in];
  EXPECT_EQ(p.key[in], -1);
  EXPECT_EQ(p.coef[in], 1.0);
}

TEST(InterpreterFrame, HessianCacheServesQuadraticRowsOnce) {
  TestRecord r(3, "x0 x1 * 3 * x2 x2 * +", {"x0 EP_EXP x1 *"});
  double x[3] = {1, 2, 3}, v = 0;
  ASSERT_EQ(run(r.get(), 4, 0, 0, x, &v, nullptr, 2), 0);
  EXPECT_EQ(r->obj.nlflag[0], 2);
  const double *t = r->taylor_scratch.data();
  // positions 0,1,2 for x0,x1,x2: H(1,0) = 3, H(2,2) = 2.
  EXPECT_EQ(t[2 + 3 + 1 + 0], 3.0);
  EXPECT_EQ(t[2 + 3 + 5], 2.0);
  EXPECT_EQ(t[2 + 3 + 0], 0.0);
  // Served from the cache: a changed point gives the same constant block.
  double y[3] = {5, 7, 9};
  ASSERT_EQ(run(r.get(), 4, 0, 0, y, &v, nullptr, 2), 0);
  EXPECT_EQ(r->taylor_scratch[2 + 3 + 1], 3.0);
  // A row holding exp is tried once and then evaluated normally.
  ASSERT_EQ(run(r.get(), 4, 1, 0, x, &v, nullptr, 2), 0);
  EXPECT_EQ(r->con.nlflag[0], 3);
  EXPECT_NEAR(r->taylor_scratch[2 + 2 + 0], std::exp(1.0) * 2, 1e-12);  // d2/dx0^2
}
