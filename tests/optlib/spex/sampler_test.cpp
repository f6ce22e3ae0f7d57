// Samplers: density, distribution, inverse and density derivative of the
// parametric families against closed forms, inverse-of-distribution round
// trips, and the codes of bad calls; samplers left over are freed with
// their environment.
#include <gtest/gtest.h>

#include <cmath>

#include "pexor.h"

namespace {

class Sampler : public ::testing::Test {
 protected:
  void SetUp() override {
    int rc = -1;
    env = PXcreateEnv(&rc, nullptr);
    ASSERT_EQ(rc, 0);
  }
  void TearDown() override { (void)PXdeleteEnv(&env); }
  // A sampler of `type` with its parameters set.
  pPXsample make(int type, std::initializer_list<double> params) {
    int rc = -1;
    pPXsample s = PXsampCreate(env, type, &rc);
    EXPECT_EQ(rc, 0);
    int i = 0;
    for (double p : params) EXPECT_EQ(PXsampSetDistrParam(s, i++, p), 0);
    return s;
  }
  pPXenv env = nullptr;
};

struct Case {
  int type;
  std::initializer_list<double> params;
  int kind;
  double x, expected;
};

TEST_F(Sampler, ValuesMatchClosedForms) {
  const double e = std::exp(1.0), pi = 3.14159265358979323846;
  const Case cases[] = {
      {811, {0, 1}, 1, 0, 1 / std::sqrt(2 * pi)},
      {811, {0, 1}, 2, 1.96, 0.9750021048517795},
      {811, {0, 1}, 3, 0.975, 1.959963984540054},
      {811, {2, 3}, 3, 0.5, 2},
      {816, {1, 3}, 1, 2, 0.5},
      {816, {1, 3}, 2, 2.5, 0.75},
      {816, {1, 3}, 3, 0.25, 1.5},
      {804, {2}, 1, 1, 2 / (e * e)},
      {804, {2}, 2, 1, 1 - 1 / (e * e)},
      {804, {2}, 3, 0.5, std::log(2.0) / 2},
      {806, {2, 3}, 2, 4, 1 - 5 / (e * e)},  // gamma, scale 2 shape 3: P(3, 2)
      {803, {2}, 2, 2, 1 - 1 / e},
      {810, {0, 1}, 2, 1, 1 / (1 + 1 / e)},
      {810, {0, 1}, 4, 0, 0},
      {808, {0, 1}, 1, 1, 0.5 / e},
      {808, {0, 1}, 4, 1, -0.5 / e},
      {817, {1, 2}, 2, 1, 1 - 1 / e},
      {817, {1, 2}, 4, 1, -2 / e},
      {815, {0, 2, 1}, 1, 0.5, 0.5},  // triangular: lower, upper, mode
      {815, {0, 2, 1}, 2, 1, 0.5},
      {815, {0, 2, 1}, 4, 0.5, 1},
      {802, {0, 1}, 2, 1, 0.75},
      {802, {0, 1}, 4, 1, -1 / (2 * pi)},
      {814, {1}, 2, 1, 0.75},  // Student t with one degree is Cauchy
      {801, {2, 2}, 1, 0.5, 1.5},
      {801, {2, 2}, 2, 0.3, 3 * 0.09 - 2 * 0.027},
      {805, {2, 2}, 2, 3, 0.75},  // F(2, 2): x / (1 + x)
      {809, {0, 1}, 2, 1, 0.5},
      {807, {0, 1}, 2, 0, 1 / e},
      {812, {1, 2}, 2, 2, 0.75},
      {706, {2}, 1, 3, 8 / (6 * e * e)},
      {706, {2}, 2, 1, 3 / (e * e)},
      {706, {2}, 3, 0.5, 2},
      {701, {4, 0.5}, 1, 2.7, 0.375},  // the point is truncated to 2
      {701, {4, 0.5}, 2, 1, 0.3125},
      {701, {4, 0.5}, 3, 0.32, 2},
      {705, {0.5}, 2, 2, 0.875},
      {708, {2, 4, 2}, 1, 1, 4.0 / 6},
      // symmetric stable: index 1 is the standard Cauchy, 2 the normal with variance 2
      {820, {1}, 1, 1, 1 / (2 * pi)},
      {820, {1}, 2, -1, 0.25},
      {820, {1}, 3, 0.75, 1},
      {820, {2}, 1, 0, 1 / std::sqrt(4 * pi)},
      {820, {2}, 2, std::sqrt(2.0), 0.8413447460685429},
      {820, {2}, 3, 0.8413447460685429, std::sqrt(2.0)},
      {820, {2}, 3, 0.5, 0},
      {820, {1.5}, 1, 0, std::tgamma(1 + 1 / 1.5) / pi},  // density at 0: Gamma(1 + 1/alpha) / pi
      {820, {0.7}, 1, 0, std::tgamma(1 + 1 / 0.7) / pi},
      {820, {0.7}, 2, 0, 0.5},
      // limits that meet: all mass on one point
      {815, {1, 1, 1}, 1, 1, 1e30},
      {815, {1, 1, 1}, 2, 0.5, 0},
      {815, {1, 1, 1}, 2, 1, 1},
      {815, {1, 1, 1}, 3, 0.3, 1},
      {816, {2, 2}, 2, 2, 1},
      {816, {2, 2}, 3, 0.7, 2},
  };
  for (const Case &c : cases) {
    pPXsample s = make(c.type, c.params);
    double v = -1;
    EXPECT_EQ(PXsampEvalDistr(s, c.kind, c.x, &v), 0) << c.type << " kind " << c.kind;
    EXPECT_NEAR(v, c.expected, 1e-9) << c.type << " kind " << c.kind << " at " << c.x;
    EXPECT_EQ(PXsampDelete(&s), 0);
    EXPECT_EQ(s, nullptr);
  }
}

TEST_F(Sampler, InverseUndoesDistribution) {
  const struct {
    int type;
    std::initializer_list<double> params;
  } fams[] = {{811, {1, 2}}, {806, {1.5, 2.5}}, {801, {2, 5}}, {814, {4}}, {805, {3, 7}},
              {809, {0.2, 0.5}}, {817, {2, 1.5}}, {807, {1, 2}}, {810, {0, 3}}, {815, {-1, 4, 0}},
              {820, {0.7}}, {820, {1.5}}};
  for (const auto &f : fams) {
    pPXsample s = make(f.type, f.params);
    for (double u : {0.01, 0.3, 0.5, 0.77, 0.99}) {
      double x = 0, back = 0;
      ASSERT_EQ(PXsampEvalDistr(s, 3, u, &x), 0) << f.type;
      ASSERT_EQ(PXsampEvalDistr(s, 2, x, &back), 0) << f.type;
      EXPECT_NEAR(back, u, 1e-9) << f.type << " at " << u;
    }
    EXPECT_EQ(PXsampDelete(&s), 0);
  }
}

// Away from 1 and 2 the stable law is integrated numerically; close to
// those indices it must meet the closed forms it passes into.
TEST_F(Sampler, StableLawIsContinuousInItsIndex) {
  const double pi = 3.14159265358979323846;
  const struct {
    double alpha;
    int kind;
    double x, expected;
  } cases[] = {
      {1.001, 1, 1, 1 / (2 * pi)}, {0.999, 2, 2, 0.5 + std::atan(2.0) / pi}, {1.001, 2, -3, 0.5 - std::atan(3.0) / pi},
      {1.999, 1, 1, std::exp(-0.25) / std::sqrt(4 * pi)}, {1.999, 2, 1.5, 0.5 * std::erfc(-1.5 / 2)},
  };
  for (const auto &c : cases) {
    pPXsample s = make(820, {c.alpha});
    double v = -1;
    ASSERT_EQ(PXsampEvalDistr(s, c.kind, c.x, &v), 0) << c.alpha;
    EXPECT_NEAR(v, c.expected, 2e-3) << c.alpha << " kind " << c.kind << " at " << c.x;
    EXPECT_EQ(PXsampDelete(&s), 0);
  }
  // the density is the slope of the distribution, on both sides of index 1
  for (double alpha : {0.6, 1.0005, 1.3, 1.9}) {
    pPXsample st = make(820, {alpha});
    for (double x : {0.3, 2.0, 7.0}) {
      const double h = 1e-4;
      double d = 0, up = 0, down = 0;
      ASSERT_EQ(PXsampEvalDistr(st, 1, x, &d), 0);
      ASSERT_EQ(PXsampEvalDistr(st, 2, x + h, &up), 0);
      ASSERT_EQ(PXsampEvalDistr(st, 2, x - h, &down), 0);
      EXPECT_NEAR(d, (up - down) / (2 * h), 1e-6 + 1e-5 * d) << alpha << " at " << x;
    }
    EXPECT_EQ(PXsampDelete(&st), 0);
  }
  // symmetric about 0
  pPXsample s = make(820, {1.2});
  double lo = 0, hi = 0;
  ASSERT_EQ(PXsampEvalDistr(s, 2, -2.5, &lo), 0);
  ASSERT_EQ(PXsampEvalDistr(s, 2, 2.5, &hi), 0);
  EXPECT_NEAR(lo + hi, 1, 1e-10);
  double q = 0;
  ASSERT_EQ(PXsampEvalDistr(s, 3, 0.1, &q), 0);
  EXPECT_LT(q, 0);  // below the median
  EXPECT_EQ(PXsampDelete(&s), 0);
}

TEST_F(Sampler, BadCallsAndUnsetParameters) {
  int rc = -1;
  pPXsample s = PXsampCreate(env, 811, &rc);
  ASSERT_EQ(rc, 0);
  double v = 0;
  EXPECT_EQ(PXsampGetDistrParam(s, 0, &v), 0);
  EXPECT_EQ(v, 1e30);  // unset
  EXPECT_EQ(PXsampSetDistrParam(s, 5, 1.0), 2012);
  EXPECT_EQ(PXsampSetDistrParam(s, -1, 1.0), 2012);
  EXPECT_EQ(PXsampSetDistrParam(nullptr, 0, 1.0), 2010);
  ASSERT_EQ(PXsampSetDistrParam(s, 0, 0.0), 0);
  EXPECT_EQ(PXsampEvalDistr(s, 2, 0.0, &v), 2393);  // standard deviation unset
  ASSERT_EQ(PXsampSetDistrParam(s, 1, -1.0), 0);
  EXPECT_EQ(PXsampEvalDistr(s, 2, 0.0, &v), 2348);  // negative deviation
  ASSERT_EQ(PXsampSetDistrParam(s, 1, 1.0), 0);
  v = 7;
  EXPECT_EQ(PXsampEvalDistr(s, 4, 0.0, &v), 2029);  // no density derivative for the normal
  EXPECT_EQ(v, 0);
  EXPECT_EQ(PXsampEvalDistr(s, 3, 1.5, &v), 2347);  // not a probability
  EXPECT_EQ(PXsampEvalDistr(nullptr, 1, 0.0, &v), 2010);
  pPXsample stable = make(820, {0.01});  // index below 0.02
  EXPECT_EQ(PXsampEvalDistr(stable, 2, 0.0, &v), 2348);
  ASSERT_EQ(PXsampSetDistrParam(stable, 0, 1.5), 0);
  EXPECT_EQ(PXsampEvalDistr(stable, 4, 0.0, &v), 2029);  // no density derivative
  EXPECT_EQ(PXsampEvalDistr(stable, 3, -0.1, &v), 2347);
  EXPECT_EQ(PXsampDelete(&stable), 0);
  pPXsample tri = make(815, {0, 2, 3});  // mode above the upper limit
  EXPECT_EQ(PXsampEvalDistr(tri, 2, 1.0, &v), 2348);
  EXPECT_EQ(PXsampDelete(&tri), 0);
  pPXsample odd = PXsampCreate(env, 750, &rc);
  EXPECT_EQ(PXsampEvalDistr(odd, 1, 4.5, &v), 2029);
  EXPECT_EQ(v, 4.5);  // an unknown type hands the point back
  EXPECT_EQ(PXsampDelete(&s), 0);
  EXPECT_EQ(PXsampDelete(&s), 0);  // already gone: nothing to do
  (void)odd;  // left for the environment to free
  pPXsample loose = PXsampCreate(nullptr, 816, &rc);  // in no list
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(PXsampDelete(&loose), 0);
}

}  // namespace
