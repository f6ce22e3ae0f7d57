// Interval core: outward rounding of computed ends (checked against exact
// long-double results), the quotient's sign cases, integer parts, the
// touching tolerance of intersections, and enclosure of sampled images.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "nlp/ivl.h"

using namespace pxnlp;

TEST(IntervalCore, RoundedEndsLieOutsideTheExactResult) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> d(-1e3, 1e3);
  for (int i = 0; i < 2000; ++i) {
    double a = d(rng), b = a + std::fabs(d(rng)), c = d(rng), e = c + std::fabs(d(rng));
    double lo, hi;
    ivl_add(a, b, c, e, &lo, &hi);
    EXPECT_LT(lo, (long double)a + c);
    EXPECT_GT(hi, (long double)b + e);
    ivl_sub(a, b, c, e, &lo, &hi);
    EXPECT_LE(lo, (long double)a - e);
    EXPECT_GE(hi, (long double)b - c);
    ivl_mul(a, b, c, e, &lo, &hi);
    long double p[4] = {(long double)a * c, (long double)a * e, (long double)b * c,
                        (long double)b * e};
    EXPECT_LE(lo, *std::min_element(p, p + 4));
    EXPECT_GE(hi, *std::max_element(p, p + 4));
  }
  // The documented example: both ends move outward by the widening factors.
  double lo, hi;
  ivl_add(0.1, 0.2, 0.3, 0.4, &lo, &hi);
  EXPECT_EQ(lo, (0.1 + 0.3) * 0.9999999999999996 - 2.2250738585072014e-308);
  EXPECT_EQ(hi, (0.2 + 0.4) * 1.0000000000000004 + 2.2250738585072014e-308);
  // Ends near an integer snap only outward.
  EXPECT_EQ(ivl_round_down(3.00000000000001), 3.0);
  EXPECT_LT(ivl_round_down(2.99999999999999), 2.99999999999999);
  EXPECT_EQ(ivl_round_up(2.99999999999999), 3.0);
  EXPECT_GT(ivl_round_up(3.00000000000001), 3.00000000000001);
  // Infinite ends and NaN.
  ivl_add(1e300, 1e300, 1, 1, &lo, &hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, 1e300);
  ivl_sub(1e300, 1e300, 1e300, 1e300, &lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 0.0);
  EXPECT_EQ(ivl_round_down(NAN), -1e300);
  EXPECT_EQ(ivl_round_up(NAN), 1e300);
}

TEST(IntervalCore, ProductSquareQuotientAndIntegerParts) {
  struct {
    int op;  // 0 mul, 1 div, 2 sqr
    double a, b, c, d, lo, hi;
  } cases[] = {
      {0, 0, 0, -1e300, 1e300, 0, 0},
      {0, 2, 3, 4, 5, 8, 15},
      {2, -3, 2, 0, 0, 0, 9},
      {2, -3, -2, 0, 0, 4, 9},
      {1, 1, 2, -1, 1, -1e300, 1e300},
      {1, 1, 2, 0, 1e30, 0, 1e300},
      {1, 1, 2, 0, 0, -1e300, 1e300},
  };
  for (const auto &c : cases) {
    double lo, hi;
    if (c.op == 0) ivl_mul(c.a, c.b, c.c, c.d, &lo, &hi);
    else if (c.op == 1) ivl_div(c.a, c.b, c.c, c.d, &lo, &hi);
    else ivl_sqr(c.a, c.b, &lo, &hi);
    EXPECT_EQ(lo, c.lo) << c.op << " " << c.a << " " << c.b;
    EXPECT_EQ(hi, c.hi) << c.op << " " << c.a << " " << c.b;
  }
  double lo, hi;
  ivl_div(6, 8, 2, 4, &lo, &hi);  // 1.5 is widened, the integer 4 is kept
  EXPECT_LT(lo, 1.5);
  EXPECT_GT(lo, 1.4999);
  EXPECT_EQ(hi, 4);
  ivl_div(1, 2, 0, 4, &lo, &hi);
  EXPECT_LT(lo, 0.25);
  EXPECT_GT(lo, 0.2499);
  EXPECT_EQ(hi, 1e300);
  ivl_div(-2, -1, -4, 0, &lo, &hi);
  EXPECT_LT(lo, 0.25);
  EXPECT_EQ(hi, 1e300);
  ivl_neg(0, 0, &lo, &hi);
  EXPECT_FALSE(std::signbit(lo));
  EXPECT_FALSE(std::signbit(hi));
  ivl_floor(-2.5, 3.7, &lo, &hi);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 3);
  ivl_trunc(-2.5, 3.7, &lo, &hi);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 3);
}

TEST(IntervalCore, IntersectionWithTouchingTolerance) {
  double lo = 7, hi = 7;
  EXPECT_EQ(ivl_intersect(0, 1, 1 + 5e-11, 2, &lo, &hi), 0);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1);
  lo = hi = 7;
  EXPECT_EQ(ivl_intersect(0, 1, 1.001, 2, &lo, &hi), 3);
  EXPECT_EQ(lo, 7);
  EXPECT_EQ(ivl_intersect(2, 3, 0, 2 - 5e-11, &lo, &hi), 0);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 2);
  double l1[3] = {0, 0, 0}, h1[3] = {1, 1, 1}, l2[3] = {0.5, 0.2, 5}, h2[3] = {2, 0.3, 6};
  double ol[3] = {9, 9, 9}, oh[3] = {9, 9, 9};
  EXPECT_EQ(ivl_intersect_n(3, l1, h1, l2, h2, ol, oh), 3);
  EXPECT_EQ(ol[0], 0.5);
  EXPECT_EQ(oh[1], 0.3);
  EXPECT_EQ(ol[2], 9);
  EXPECT_EQ(ivl_overlap_test(0, 1, 2, 3), 1);
  EXPECT_EQ(ivl_overlap_test(0, 1, 1, 3), 5);
  EXPECT_EQ(ivl_relation(0, 1, 0, 1), 8);
  EXPECT_EQ(ivl_relation(0.2, 0.5, 0, 1), 9);
  EXPECT_EQ(ivl_relation(2, 3, 0, 1), 2);
}

TEST(IntervalCore, ElementaryImagesEncloseSamples) {
  using Img = void (*)(double, double, double *, double *);
  struct {
    const char *name;
    Img img;
    double (*f)(double);
    double a, b;
  } cases[] = {
      {"exp", ivl_exp, [](double x) { return std::exp(x); }, -3, 2},
      {"sin", ivl_sin, [](double x) { return std::sin(x); }, 1, 2.5},
      {"sin wide", ivl_sin, [](double x) { return std::sin(x); }, -1, 5},
      {"cos", ivl_cos, [](double x) { return std::cos(x); }, -0.5, 4},
      {"tan", ivl_tan, [](double x) { return std::tan(x); }, -1.2, 1.4},
      {"atan", ivl_atan, [](double x) { return std::atan(x); }, -3, 7},
      {"asin", ivl_asin, [](double x) { return std::asin(x); }, -0.9, 0.2},
      {"acos", ivl_acos, [](double x) { return std::acos(x); }, -0.9, 0.2},
      {"cosh", ivl_cosh, [](double x) { return std::cosh(x); }, -1, 2},
      {"tanh", ivl_tanh, [](double x) { return std::tanh(x); }, -1, 2},
      {"acosh", ivl_acosh, [](double x) { return std::acosh(x); }, 1, 3},
      {"atanh", ivl_atanh, [](double x) { return std::atanh(x); }, -0.5, 0.9},
      {"erf", ivl_erf, [](double x) { return std::erf(x); }, -0.5, 0.9},
      {"abs", ivl_abs, [](double x) { return std::fabs(x); }, -2, 1},
  };
  std::mt19937 rng(3);
  for (const auto &c : cases) {
    double lo, hi;
    c.img(c.a, c.b, &lo, &hi);
    std::uniform_real_distribution<double> d(c.a, c.b);
    for (int i = 0; i < 500; ++i) {
      double x = i == 0 ? c.a : (i == 1 ? c.b : d(rng));
      double v = c.f(x);
      EXPECT_LE(lo, v) << c.name << " at " << x;
      EXPECT_GE(hi, v) << c.name << " at " << x;
    }
  }
  double lo, hi;
  ASSERT_EQ(ivl_log(0, 1, &lo, &hi), 0);
  EXPECT_EQ(lo, -1e300);
  EXPECT_EQ(hi, 0.0);
  ASSERT_EQ(ivl_lnx(0, 1, &lo, &hi), 0);
  EXPECT_LE(lo, -1 / std::exp(1.0));
  EXPECT_GE(hi, 0.0);
  ASSERT_EQ(ivl_power(-2, 3, 2, 2, &lo, &hi), 0);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 9);
}
