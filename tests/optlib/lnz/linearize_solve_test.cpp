// Models with absolute values, minima and maxima, conditionals, comparisons,
// logical operators, remainders, SIGN, INT and FLOOR, and products of binary
// or small integer factors, loaded
// from instruction lists with the linearization on: the loaded model must be
// linear, and the MIP solver must reach the optimum of the original model
// (worked by hand, or by enumeration of the integer grid), at a point where
// the original objective and constraints hold.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <limits>
#include <string>
#include <vector>

#include "../nlp/nlp_test_util.h"
#include "pexor.h"

namespace {

using Point = std::vector<double>;

struct LinCase {
  const char *name;
  std::string vtype;
  std::vector<double> lb, ub;
  int sense;  // 1 minimize, -1 maximize
  std::string obj;
  std::vector<std::pair<char, std::string>> cons;
  std::function<double(const Point &)> f;
  std::function<bool(const Point &)> feasible;
  double expected;  // NaN: enumerate the integer grid
};

void PrintTo(const LinCase &k, std::ostream *os) { *os << k.name; }

const double kEnum = std::numeric_limits<double>::quiet_NaN();
bool always(const Point &) { return true; }

// Exact maths of the original model over the integer grid of the bounds.
double enumerate(const LinCase &k) {
  size_t n = k.vtype.size();
  Point x(k.lb);
  double best = k.sense * 1e300;
  for (;;) {
    if (k.feasible(x)) {
      double v = k.f(x);
      if (k.sense * (v - best) < 0) best = v;
    }
    size_t i = 0;
    while (i < n && x[i] + 1 > k.ub[i]) x[i] = k.lb[i], ++i;
    if (i == n) break;
    x[i] += 1;
  }
  return best;
}

const std::vector<LinCase> &cases() {
  static const std::vector<LinCase> table = {
      {"AbsOfIntegers", "II", {-5, -5}, {5, 5}, 1,
       "x0 3 - EP_ABS x1 2 + EP_ABS + 0.5 x0 * +", {{'G', "x0 x1 + 2 -"}},
       [](const Point &x) { return std::fabs(x[0] - 3) + std::fabs(x[1] + 2) + 0.5 * x[0]; },
       [](const Point &x) { return x[0] + x[1] >= 2; }, kEnum},
      {"AbsOfContinuous", "C", {-10}, {10}, 1, "x0 2.5 - EP_ABS x0 1 + EP_ABS +", {},
       [](const Point &x) { return std::fabs(x[0] - 2.5) + std::fabs(x[0] + 1); }, always, 3.5},
      {"SminOfThree", "CC", {0, 0}, {10, 10}, -1, "x0 x1 9 x0 - x1 - EP_MIN w:3", {},
       [](const Point &x) { return std::min({x[0], x[1], 9 - x[0] - x[1]}); }, always, 3.0},
      {"SmaxOfThreeIntegers", "II", {0, -2}, {6, 4}, 1, "x0 2 - 3 x0 - x1 EP_MAX w:3 x1 +", {},
       [](const Point &x) { return std::max({x[0] - 2, 3 - x[0], x[1]}) + x[1]; }, always, kEnum},
      {"IfOnAComparison", "II", {0, 0}, {6, 3}, 1,
       "x0 3 EP_GTOREQ 2 x0 * 10 x0 - EP_IF x1 +", {{'G', "x0 x1 + 4 -"}},
       [](const Point &x) { return (x[0] >= 3 ? 2 * x[0] : 10 - x[0]) + x[1]; },
       [](const Point &x) { return x[0] + x[1] >= 4; }, kEnum},
      {"IfSpellingAnAbsoluteValue", "CC", {-4, 0}, {4, 1}, 1,
       "x0 #-8 EP_LTOREQ x0 EP_NEGATE x0 EP_IF x1 +", {{'L', "x0 x1 - 2 +"}},
       [](const Point &x) { return std::fabs(x[0]) + x[1]; },
       [](const Point &x) { return x[0] - x[1] + 2 <= 1e-7; }, 2.0},
      {"IfSpellingAMinimum", "II", {0, 0}, {5, 5}, -1,
       "x0 x1 EP_LTOREQ x0 x1 EP_IF 0.5 x0 * -", {{'L', "x0 x1 + 7 -"}},
       [](const Point &x) { return std::min(x[0], x[1]) - 0.5 * x[0]; },
       [](const Point &x) { return x[0] + x[1] <= 7; }, kEnum},
      {"AndNotOfComparisons", "II", {0, 0}, {4, 4}, -1,
       "5 x0 2 EP_GTOREQ x1 1 EP_LTOREQ EP_AND * 3 x0 x1 - EP_NOT * + x0 - x1 -", {},
       [](const Point &x) {
         return 5.0 * (x[0] >= 2 && x[1] <= 1) + 3.0 * (x[0] == x[1]) - x[0] - x[1];
       },
       always, kEnum},
      {"OrAsAConstraint", "II", {0, 0}, {5, 5}, 1, "x0 2 x1 * +",
       {{'G', "x0 3 EP_GTOREQ x1 1 EP_GTOREQ EP_OR 1 -"}},
       [](const Point &x) { return x[0] + 2 * x[1]; },
       [](const Point &x) { return x[0] >= 3 || x[1] >= 1; }, kEnum},
      {"VectorAndForbidsAllThree", "III", {0, 0, 0}, {3, 3, 3}, -1, "x0 x1 + x2 +",
       {{'L', "x0 2 EP_GTOREQ x1 2 EP_GTOREQ x2 2 EP_GTOREQ EP_VAND w:3"}},
       [](const Point &x) { return x[0] + x[1] + x[2]; },
       [](const Point &x) { return !(x[0] >= 2 && x[1] >= 2 && x[2] >= 2); }, kEnum},
      // x0 - x1 never exceeds 0, yet x0 = x1 = 2 makes x0 >= x1 true.
      {"GreaterOrEqualReachingZero", "II", {0, 2}, {2, 5}, -1, "5 x0 x1 EP_GTOREQ * x1 -", {},
       [](const Point &x) { return 5.0 * (x[0] >= x[1]) - x[1]; }, always, kEnum},
      {"EqualityOfIntegers", "II", {0, 0}, {3, 3}, -1, "x0 x1 + 4 x0 x1 EP_EQUAL * -", {},
       [](const Point &x) { return x[0] + x[1] - 4.0 * (x[0] == x[1]); }, always, kEnum},
      {"ProductsOfBinaries", "BBB", {0, 0, 0}, {1, 1, 1}, -1,
       "x0 x1 * 3 * x1 x2 * 2 * + 2 x0 * x2 * + x0 2 ^ - x1 - x2 -", {{'L', "x0 x1 + x2 + 2 -"}},
       [](const Point &x) {
         return 3 * x[0] * x[1] + 2 * x[1] * x[2] + 2 * x[0] * x[2] - x[0] - x[1] - x[2];
       },
       [](const Point &x) { return x[0] + x[1] + x[2] <= 2; }, kEnum},
      {"BinaryTimesContinuous", "BC", {0, -5}, {1, 8}, -1, "x0 x1 * 3 x0 * -", {},
       [](const Point &x) { return x[0] * x[1] - 3 * x[0]; }, always, 5.0},
      {"IntegerTimesContinuous", "IC", {2, -1}, {5, 3}, 1, "x0 x1 * x0 -", {},
       [](const Point &x) { return x[0] * x[1] - x[0]; }, always, -10.0},
      {"RemainderByAConstant", "I", {0}, {10}, -1, "x0 3 EP_MOD 0.1 x0 * -", {},
       [](const Point &x) { return x[0] - 3 * std::floor(x[0] / 3) - 0.1 * x[0]; }, always,
       kEnum},
      {"SignOfAnInteger", "I", {-3}, {3}, -1, "3 x0 EP_SIGN * x0 -", {},
       [](const Point &x) { return 3.0 * ((x[0] > 0) - (x[0] < 0)) - x[0]; }, always, kEnum},
      {"IntegerPartAboveABound", "C", {-4}, {6}, 1, "x0 EP_INT", {{'G', "x0 1.3 -"}},
       [](const Point &x) { return std::floor(x[0]); },
       [](const Point &x) { return x[0] >= 1.3 - 1e-7; }, 1.0},
      {"FloorTowardZero", "C", {-2.5}, {4.5}, 1, "x0 EP_FLOOR", {},
       [](const Point &x) { return std::trunc(x[0]); }, always, -2.0},
  };
  return table;
}

struct Model {
  pPXenv env = nullptr;
  pPXmodel m = nullptr;
  Model() {
    int rc = 0;
    env = PXcreateEnv(&rc, nullptr);
    m = PXcreateModel(env, &rc);
  }
  ~Model() {
    if (m) (void)PXdeleteModel(&m);
    if (env) (void)PXdeleteEnv(&env);
  }
};

// Loads the case's rows with PX_IPARAM_NLP_LINEARZ set to `linearz`.
int load(pPXmodel m, const LinCase &k, int linearz) {
  std::vector<int> code, obeg, olen, cbeg, clen;
  std::vector<double> nums;
  std::string ctypes;
  auto add = [&](const std::string &t, std::vector<int> &b, std::vector<int> &l) {
    std::vector<int> c = nlptest::rpn(t, nums);
    b.push_back(static_cast<int>(code.size()));
    l.push_back(static_cast<int>(c.size()));
    code.insert(code.end(), c.begin(), c.end());
  };
  add(k.obj, obeg, olen);
  for (const auto &c : k.cons) {
    add(c.second, cbeg, clen);
    ctypes.push_back(c.first);
  }
  if (PXsetModelIntParameter(m, PX_IPARAM_NLP_LINEARZ, linearz) != 0) return -1;
  // Strict comparisons hold with a margin; it must exceed the integrality
  // tolerance, or an integer variable one tolerance below 2 would pass for
  // 2 on one row and for less than 2 on another.
  if (PXsetModelDouParameter(m, PX_DPARAM_MIP_DELTA, 1e-4) != 0) return -1;
  int nc = static_cast<int>(clen.size()), nv = static_cast<int>(k.vtype.size());
  int sense = k.sense;
  std::vector<double> lb(k.lb), ub(k.ub);
  std::string vt = k.vtype;
  return PXloadNLPCode(m, nc, 1, nv, static_cast<int>(nums.size()), &sense,
                       nc ? ctypes.data() : nullptr, vt.data(), code.data(),
                       static_cast<int>(code.size()), nullptr, nums.empty() ? nullptr : nums.data(),
                       nullptr, obeg.data(), olen.data(), nc ? cbeg.data() : nullptr,
                       nc ? clen.data() : nullptr, lb.data(), ub.data());
}

// Opcodes of the code read back: only sums, differences, constant factors
// and divisors, negation and pushes may remain in a linearized model.
void expect_linear_code(pPXmodel m) {
  int ncode = 0;
  ASSERT_EQ(PXgetInstruct(m, nullptr, nullptr, nullptr, nullptr, &ncode, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  std::vector<int> code(ncode + 1);
  ASSERT_EQ(PXgetInstruct(m, nullptr, nullptr, nullptr, code.data(), &ncode, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  for (int p = 0; p < ncode; ++p) {
    int op = code[p];
    if (op == pxnlp::EP_PUSH_NUM || op == pxnlp::EP_PUSH_VAR) {
      ++p;
      continue;
    }
    EXPECT_TRUE(op == pxnlp::EP_PLUS || op == pxnlp::EP_MINUS || op == pxnlp::EP_MULTIPLY ||
                op == pxnlp::EP_DIVIDE || op == pxnlp::EP_NEGATE || op == pxnlp::EP_TRUE ||
                op == pxnlp::EP_FALSE)
        << "opcode " << op << " at word " << p;
  }
}

class LinearizeAndSolve : public ::testing::TestWithParam<LinCase> {};

TEST_P(LinearizeAndSolve, ReachesTheOriginalOptimum) {
  const LinCase &k = GetParam();
  const int n = static_cast<int>(k.vtype.size());
  Model md;
  ASSERT_EQ(load(md.m, k, 3), 0);
  int linearity = -1, nv = 0, nlcons = -1;
  ASSERT_EQ(PXgetModelIntParameter(md.m, PX_IPARAM_NLP_LINEARITY, &linearity), 0);
  EXPECT_EQ(linearity, 1);
  ASSERT_EQ(PXgetIntInfo(md.m, PX_IINFO_NUM_VARS, &nv), 0);
  EXPECT_GT(nv, n);
  ASSERT_EQ(PXgetIntInfo(md.m, PX_IINFO_NUM_NLP_CONS, &nlcons), 0);
  EXPECT_EQ(nlcons, 0);
  expect_linear_code(md.m);

  int status = -1;
  ASSERT_EQ(PXsolveMIP(md.m, &status), 0);
  ASSERT_EQ(status, PX_STATUS_OPTIMAL);
  std::vector<double> x(nv);
  double obj = 0;
  ASSERT_EQ(PXgetMIPSolution(md.m, &obj, x.data()), 0);
  double expected = std::isnan(k.expected) ? enumerate(k) : k.expected;
  EXPECT_NEAR(obj, expected, 1e-5);
  // The original model at the solution's own variables.
  Point xo(x.begin(), x.begin() + n);
  for (int j = 0; j < n; ++j)
    if (k.vtype[j] != 'C') xo[j] = std::round(xo[j]);
  EXPECT_TRUE(k.feasible(xo));
  EXPECT_NEAR(k.f(xo), obj, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Operators, LinearizeAndSolve, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The linearization parameter: 1 never linearizes; 0 linearizes fully only
// models of at most 12 variables; 2 (level 1) rewrites ABS but keeps IF.
TEST(LinearizeLevels, ParameterDecidesWhatIsRewritten) {
  const LinCase &abs_case = cases()[0];
  const LinCase &if_case = cases()[4];
  auto linear_after = [](const LinCase &k, int linearz) {
    Model md;
    EXPECT_EQ(load(md.m, k, linearz), 0);
    int lin = -1;
    EXPECT_EQ(PXgetModelIntParameter(md.m, PX_IPARAM_NLP_LINEARITY, &lin), 0);
    return lin;
  };
  EXPECT_EQ(linear_after(abs_case, 1), 0);
  EXPECT_EQ(linear_after(abs_case, 0), 1);
  EXPECT_EQ(linear_after(abs_case, 2), 1);
  EXPECT_EQ(linear_after(if_case, 2), 0);
  EXPECT_EQ(linear_after(if_case, 3), 1);

  // Thirteen variables: the automatic linearization leaves the model alone.
  LinCase wide = abs_case;
  wide.vtype = std::string(13, 'I');
  wide.lb.assign(13, -5);
  wide.ub.assign(13, 5);
  EXPECT_EQ(linear_after(wide, 0), 0);
  wide.vtype.resize(12);
  wide.lb.resize(12);
  wide.ub.resize(12);
  EXPECT_EQ(linear_after(wide, 0), 1);
}

// IF written as an absolute value or a minimum of its own operands becomes
// that operator: ABS adds four variables, MIN of two a result and two
// binaries, where the comparison and IF rows would add more.
TEST(LinearizeLevels, IfPatternsReadAsAbsAndMin) {
  for (auto [name, added] : std::vector<std::pair<std::string, int>>{
           {"IfSpellingAnAbsoluteValue", 4}, {"IfSpellingAMinimum", 3}}) {
    const LinCase *k = nullptr;
    for (const LinCase &c : cases())
      if (name == c.name) k = &c;
    ASSERT_NE(k, nullptr);
    Model md;
    ASSERT_EQ(load(md.m, *k, 3), 0);
    int nv = 0;
    ASSERT_EQ(PXgetIntInfo(md.m, PX_IINFO_NUM_VARS, &nv), 0);
    EXPECT_EQ(nv, static_cast<int>(k->vtype.size()) + added) << name;
  }
}

// Vector pushes have no place in the walk: asked for, the linearization
// fails the load with 2067; the automatic mode loads the model as it is.
TEST(LinearizeLevels, VectorPushFailsOnlyWhenAskedFor) {
  LinCase k{"", "CC", {0, 0}, {4, 4}, 1, "EP_VPUSH_VAR w:2 w:0 w:1 EP_SUM w:2 x0 x1 * +", {},
            nullptr, always, 0};
  Model asked, automatic;
  EXPECT_EQ(load(asked.m, k, 3), 2067);
  EXPECT_EQ(load(automatic.m, k, 0), 0);
}

// Products of two continuous factors have no exact linear form: they stay,
// and the model stays nonlinear. Asked for, the ABS beside them is still
// rewritten; the automatic mode keeps such a model as it was loaded.
TEST(LinearizeLevels, ContinuousProductStays) {
  LinCase k{"", "CC", {0, 0}, {4, 4}, 1, "x0 x1 * x0 2 - EP_ABS +", {}, nullptr, always, 0};
  for (int linearz : {3, 0}) {
    Model md;
    ASSERT_EQ(load(md.m, k, linearz), 0);
    int lin = -1, nv = 0;
    ASSERT_EQ(PXgetModelIntParameter(md.m, PX_IPARAM_NLP_LINEARITY, &lin), 0);
    EXPECT_EQ(lin, 0);
    ASSERT_EQ(PXgetIntInfo(md.m, PX_IINFO_NUM_VARS, &nv), 0);
    if (linearz == 0) {
      EXPECT_EQ(nv, 2);
    } else {
      EXPECT_GT(nv, 2);
    }
  }
}

}  // namespace
