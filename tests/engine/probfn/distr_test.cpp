// Distribution functions: the executor-code table, the domain checks on known
// arguments (with the value reported), and EVALDISTR's values for every
// family against closed forms or tabulated values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core.h"
#include "model/probfn.h"
#include "pexor.h"

namespace {

// EVALDISTR reads only the library handles. The library's samplers evaluate
// with or without an environment (a calc section may run before the first
// generation makes one); every value test below runs both ways.
TVQTYPE g_t;

double eval(int32_t distr, std::vector<double> p, int32_t kind, double x, int32_t *status = nullptr) {
  TVQTYPE &t = g_t;
  p.resize(3, 0.0);
  int32_t st = -1;
  const double v = EVALDISTR(&t, &distr, p.data(), &kind, &x, &st);
  if (status) {
    *status = st;
  } else {
    EXPECT_EQ(st, 0) << distr << " kind " << kind << " at " << x;
  }
  return v;
}

TEST(DistrTable, ExecutorCodes) {
  struct Case { int32_t code, distr, kind, np; } cases[] = {
      {171, 801, 1, 2}, {192, 706, 1, 1}, {193, 801, 3, 2}, {215, 801, 2, 2}, {179, 810, 1, 2},
      {180, 809, 1, 2}, {228, 815, 2, 3}, {237, 819, 1, 3}, {238, 819, 3, 3}, {239, 819, 2, 3},
      {240, 820, 1, 1}, {241, 820, 3, 1}, {242, 820, 2, 1}, {67, 814, 2, 1}, {68, 803, 2, 1},
      {69, 805, 2, 2}};
  for (auto c : cases) {
    int32_t code = c.code, d = 0, k = 0, n = 0;
    ASSERT_EQ(DISTRINFO(&code, &d, &k, &n), -1) << c.code;
    EXPECT_EQ(d, c.distr) << c.code;
    EXPECT_EQ(k, c.kind) << c.code;
    EXPECT_EQ(n, c.np) << c.code;
  }
  int32_t code = 170, d, k, n;
  EXPECT_EQ(DISTRINFO(&code, &d, &k, &n), 0);
}

TEST(DistrChecks, KnownArgumentsAgainstTheirDomain) {
  const int32_t NORMINV = 203, UNIFCDF = 229, TRIACDF = 228, TRIAINV = 206, BTBNINV = 238, BINOCDF = 231,
                GEOMPDF = 188, NORMCDF = 225;
  struct Case { int32_t code; std::vector<double> a; std::vector<int32_t> known; int32_t status; double rep; } cases[] = {
      {NORMINV, {0, 1, 1.5}, {1, 1, 1}, 86, 1.5},
      {NORMINV, {0, 1, 1}, {1, 1, 1}, 0, 0},
      {UNIFCDF, {2, 1, 1.5}, {1, 1, 1}, 86, 1},
      {UNIFCDF, {0, 1, 2}, {1, 1, 1}, 86, 2},
      {UNIFCDF, {0, 1, -1}, {1, 1, 1}, 5, 0},
      {TRIACDF, {0, 2, 1, 0.5}, {1, 1, 1, 1}, 86, 1},
      {TRIAINV, {0, 1, 2, 0.5}, {1, 1, 1, 1}, 0, 0},
      {TRIACDF, {0, 1, 2, 3}, {1, 1, 1, 1}, 86, 3},
      {BTBNINV, {5, 1, 1, 0.5}, {1, 1, 1, 1}, 0, 0},
      {BTBNINV, {5, 1, 1, 6}, {1, 1, 1, 1}, 86, 6},
      {BTBNINV, {-1, 1, 1, 6}, {0, 1, 1, 1}, 0, 0},  // unknown negative: later checks skipped
      {BINOCDF, {10, 1.2, 3}, {1, 1, 1}, 86, 1.2},
      {GEOMPDF, {0, 3}, {1, 1}, 86, 0},
      {NORMCDF, {0, -1, 2}, {1, 0, 1}, 0, 0},         // an element or variable value passes
      {NORMINV, {0, -1, 1.5}, {1, 1, 0}, 86, -1},     // unknown p: only the scale is checked
  };
  for (auto &c : cases) {
    double rep = 0;
    int32_t code = c.code;
    EXPECT_EQ(DISTRCHECK(&code, c.a.data(), c.known.data(), &rep), c.status) << c.code << " " << c.a.back();
    if (c.status == 86) {
      EXPECT_EQ(rep, c.rep) << c.code;
    }
  }
}

class DistrEval : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    g_t = TVQTYPE{};
    if (GetParam()) {
      int err = 0;
      env_ = PXcreateEnv(&err, nullptr);
      ASSERT_TRUE(env_);
      g_t.pxEnv = reinterpret_cast<intptr_t>(env_);
    }
  }
  void TearDown() override {
    g_t = TVQTYPE{};
    if (env_) (void)PXdeleteEnv(&env_);
  }
  pPXenv env_ = nullptr;
};

TEST_P(DistrEval, ContinuousFamilies) {
  const double e = 1e-9;
  EXPECT_NEAR(eval(811, {0, 1}, 2, 1.96), 0.9750021048517795, e);
  EXPECT_NEAR(eval(811, {3, 2}, 1, 3), 1 / std::sqrt(8 * M_PI), e);
  EXPECT_NEAR(eval(811, {0, 1}, 3, 0.975), 1.959963984540054, 1e-9);
  EXPECT_NEAR(eval(811, {0, 1}, 3, 1e-10), -6.361340902404056, 1e-7);
  EXPECT_NEAR(eval(801, {2, 3}, 2, 0.4), 0.5248, e);        // 1 - (1-x)^3 (1 + 3x)
  EXPECT_NEAR(eval(801, {2, 3}, 1, 0.4), 12 * 0.4 * 0.36, e);
  EXPECT_NEAR(eval(801, {2, 3}, 3, 0.5248), 0.4, 1e-9);
  EXPECT_NEAR(eval(802, {1, 2}, 2, 3), 0.75, e);
  EXPECT_NEAR(eval(802, {1, 2}, 3, 0.75), 3, e);
  EXPECT_NEAR(eval(803, {2}, 2, 3), 1 - std::exp(-1.5), e);
  EXPECT_NEAR(eval(803, {4}, 3, 1 - std::exp(-1.5) * 2.5), 3, 1e-8);
  EXPECT_NEAR(eval(804, {0.5}, 2, 2), 1 - std::exp(-1.0), e);
  EXPECT_NEAR(eval(804, {0.5}, 1, 2), 0.5 * std::exp(-1.0), e);
  EXPECT_NEAR(eval(805, {2, 4}, 2, 1), 5.0 / 9.0, e);
  EXPECT_NEAR(eval(805, {5, 7}, 2, 2.5), 0.867993776392229, 1e-9);
  EXPECT_NEAR(eval(806, {2, 3}, 2, 4), 1 - std::exp(-2.0) * 5, e);  // scale 2, shape 3
  EXPECT_NEAR(eval(807, {0, 1}, 2, 0), std::exp(-1.0), e);
  EXPECT_NEAR(eval(808, {1, 2}, 2, 3), 1 - 0.5 * std::exp(-1.0), e);
  EXPECT_NEAR(eval(809, {0, 1}, 2, 1), 0.5, e);
  EXPECT_NEAR(eval(810, {0, 1}, 3, 0.75), std::log(3.0), e);
  EXPECT_NEAR(eval(812, {2, 3}, 2, 4), 1 - 0.125, e);
  EXPECT_NEAR(eval(814, {1}, 2, 1), 0.75, e);
  EXPECT_NEAR(eval(814, {3}, 2, 1.5), 0.8847080673775884, 1e-12);
  EXPECT_NEAR(eval(814, {2}, 3, 0.5 + 1 / (2 * std::sqrt(3.0))), 1, 1e-8);
  EXPECT_NEAR(eval(815, {0, 1, 2}, 2, 1.5), 0.875, e);   // lower, mode, upper
  EXPECT_NEAR(eval(815, {0, 1, 2}, 3, 0.125), 0.5, e);
  EXPECT_NEAR(eval(816, {1, 3}, 2, 2.5), 0.75, e);
  EXPECT_NEAR(eval(817, {2, 1}, 2, 2), 1 - std::exp(-1.0), e);   // scale 2, shape 1
  EXPECT_NEAR(eval(820, {1}, 2, 1), 0.75, e);                    // index 1: Cauchy
  EXPECT_NEAR(eval(820, {2}, 2, std::sqrt(2.0)), 0.8413447460685429, e);  // index 2: N(0, 2)
  const double mid = eval(820, {1.5}, 2, 1);
  EXPECT_GT(mid, 0.75);
  EXPECT_LT(mid, 0.8413447460685429);
  EXPECT_NEAR(eval(820, {1.5}, 3, mid), 1, 1e-7);
  EXPECT_NEAR(eval(820, {0.7}, 2, 0), 0.5, 1e-9);
  EXPECT_NEAR(eval(820, {1.5}, 1, 0), std::tgamma(1 + 1 / 1.5) / M_PI, 1e-9);
}

TEST_P(DistrEval, DiscreteFamilies) {
  const double e = 1e-10;
  EXPECT_NEAR(eval(701, {4, 0.5}, 2, 2), 11.0 / 16.0, e);
  EXPECT_NEAR(eval(701, {4, 0.5}, 1, 2.7), 6.0 / 16.0, e);  // point truncated
  EXPECT_EQ(eval(701, {4, 0.5}, 3, 0.6), 2);
  EXPECT_NEAR(eval(705, {0.25}, 1, 2), 0.75 * 0.75 * 0.25, e);
  EXPECT_NEAR(eval(705, {0.25}, 2, 2), 1 - std::pow(0.75, 3), e);
  EXPECT_NEAR(eval(706, {2}, 2, 1), 3 * std::exp(-2.0), e);
  EXPECT_EQ(eval(706, {2}, 3, 3 * std::exp(-2.0)), 1);
  EXPECT_NEAR(eval(707, {0.5}, 1, 2), 0.25 / (2 * std::log(2.0)), e);
  EXPECT_NEAR(eval(708, {3, 10, 4}, 1, 0), 1.0 / 6.0, e);   // sample 3 of 10 with 4 successes
  EXPECT_NEAR(eval(704, {2, 0.5}, 1, 1), 0.25, e);          // C(2,1) 0.5^2 0.5
  EXPECT_NEAR(eval(704, {2, 0.5}, 2, 1), 0.5, e);
  EXPECT_NEAR(eval(819, {2, 1, 1}, 1, 1), 1.0 / 3.0, e);    // beta-binomial(1,1) is uniform
  EXPECT_NEAR(eval(819, {2, 1, 1}, 2, 1), 2.0 / 3.0, e);
}

// Limits that meet put all the mass on one point: the distribution is a
// step there and every quantile is that point.
TEST_P(DistrEval, DegenerateTriangleAndUniform) {
  EXPECT_EQ(eval(815, {2, 2, 2}, 2, 1.9), 0);
  EXPECT_EQ(eval(815, {2, 2, 2}, 2, 2), 1);
  EXPECT_EQ(eval(815, {2, 2, 2}, 3, 0.3), 2);
  EXPECT_EQ(eval(815, {2, 2, 2}, 1, 3), 0);
  EXPECT_EQ(eval(816, {-1, -1}, 2, -1), 1);
  EXPECT_EQ(eval(816, {-1, -1}, 3, 0.8), -1);
  // a mode at one limit is a proper triangle
  EXPECT_NEAR(eval(815, {0, 0, 2}, 2, 1), 0.75, 1e-12);
}

TEST_P(DistrEval, RefusedParametersAndPoints) {
  int32_t st = 0;
  eval(811, {0, -1}, 2, 0, &st);
  EXPECT_EQ(st, 2);
  eval(811, {0, 1}, 3, 1, &st);  // no finite quantile
  EXPECT_EQ(st, 2);
  eval(815, {0, 2, 1}, 2, 0.5, &st);
  EXPECT_EQ(st, 2);
  eval(811, {0, 1}, 4, 0, &st);  // the derivative is no language function
  EXPECT_EQ(st, 2);
  eval(801, {0.5, 2}, 1, 0, &st);  // the density's pole
  EXPECT_EQ(st, 2);
  for (double alpha : {0.01, 2.5}) {  // the stability index lies in [0.02, 2]
    eval(820, {alpha}, 2, 0, &st);
    EXPECT_EQ(st, 2) << alpha;
  }
  eval(820, {1.5}, 3, 1, &st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(eval(813, {1}, 2, 0, &st), 0);
  EXPECT_EQ(st, 2);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutEnvironment, DistrEval, ::testing::Bool(),
                         [](const auto &i) { return i.param ? "environment" : "noEnvironment"; });

}  // namespace
