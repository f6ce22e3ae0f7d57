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
              {809, {0.2, 0.5}}, {817, {2, 1.5}}, {807, {1, 2}}, {810, {0, 3}}, {815, {-1, 4, 0}}};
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
