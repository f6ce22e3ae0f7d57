// Classic probability and queueing functions against known values: closed
// forms of small cases, the approximation's own fixed points and the penalty
// values returned outside the domain.
#include <gtest/gtest.h>

#include <cmath>

#include "model/probfn.h"

namespace {

double psn(double x) {
  double v, c;
  PSNFN(&x, &v, &c);
  return v;
}
double pbn(double p, double n, double x) {  // @PBN argument order
  double r, d;
  PBNFN(&n, &p, &x, &r, &d);
  return r;
}
double pel(double A, double c) {
  double r, d;
  PELFN(&A, &c, &r, &d);
  return r;
}
double peb(double A, double c) {
  double r, d;
  PEBFN(&A, &c, &r, &d);
  return r;
}
double phg(double P, double G, double n, double x) {
  double r, d;
  PHGFN(&P, &G, &n, &x, &r, &d);
  return r;
}
double pfs(double A, double c, double N) {  // @PFS argument order
  double r, d;
  PFSFN(&c, &N, &A, &r, &d);
  return r;
}
double ptd(double df, double x) {
  double r, d;
  PTDFN(&x, &df, &r, &d);
  return r;
}
double pcx(double df, double x) {
  double r, d;
  PCXFN(&df, &x, &r, &d);
  return r;
}
double pfd(double d1, double d2, double x) {
  double r, d;
  PFDFN(&d1, &d2, &x, &r, &d);
  return r;
}

TEST(ProbFnNormal, ApproximationPointsAndSymmetry) {
  EXPECT_NEAR(psn(0), 0.5000000006519356, 1e-15);
  EXPECT_EQ(psn(9), psn(8));
  for (double x : {0.3, 1.0, 1.96, 4.2}) EXPECT_NEAR(psn(-x), 1 - psn(x), 1e-15);
  EXPECT_NEAR(psn(1.96), 0.9750021048517795, 1e-7);
  double x = -1.25, v, copy;
  PSNFN(&x, &v, &copy);
  EXPECT_EQ(copy, -1.25);
  EXPECT_NEAR(PSLVALUE(0), 0.3989422803, 1e-12);
  // loss E[(Z - 1)+] = phi(1) - (1 - Phi(1))
  EXPECT_NEAR(PSLVALUE(1), 0.0833154705876864, 1e-7);
}

TEST(ProbFnLogGamma, ValuesAndPenalty) {
  struct Case { double x, want; } cases[] = {
      {1, 0}, {2, 0}, {7, std::log(720.0)}, {0.5, 0.5723649429247001}, {3.7, std::lgamma(3.7)}, {50, std::lgamma(50.0)}};
  for (auto c : cases) {
    double x = c.x, v, pen;
    LGMFN(&x, &v, &pen);
    EXPECT_NEAR(v, c.want, 1e-9) << c.x;
    EXPECT_EQ(pen, 0);
  }
  double x = 0, v, pen;
  LGMFN(&x, &v, &pen);
  EXPECT_GE(pen, 1e-30);
}

TEST(ProbFnErlang, LossAndBusy) {
  EXPECT_EQ(pel(0, 3), 0);
  EXPECT_EQ(pel(2, -1), -10);
  EXPECT_NEAR(pel(2, 3), 4.0 / 19.0, 1e-12);  // Erlang B
  EXPECT_NEAR(pel(2, 1), 2.0 / 3.0, 1e-12);
  // fractional servers interpolate between the integer neighbours' formulas
  const double b2 = pel(2, 2), b3 = pel(2, 3);
  const double mid = pel(2, 2.5);
  EXPECT_GT(mid, b3);
  EXPECT_LT(mid, b2);
  EXPECT_EQ(peb(5, 5), 1);
  EXPECT_NEAR(peb(2, 3), 4.0 / 9.0, 1e-12);  // Erlang C
  EXPECT_NEAR(peb(1, 2), 1.0 / 3.0, 1e-12);
  EXPECT_LE(peb(-1, 3), -1e-30);
  // beyond 2^31 servers the approximations stay probabilities
  const double bigB = pel(3e9, 3e9 + 5e4), bigC = peb(3e9, 3e9 + 5e4);
  EXPECT_GT(bigB, 0);
  EXPECT_LT(bigB, bigC);
  EXPECT_LT(bigC, 1);
  EXPECT_EQ(peb(3e9, 3e9 + 1e6), 0);  // z >= 6
  // large systems: far below the load the loss vanishes
  EXPECT_EQ(pel(100, 200), 0);
  const double big = pel(1000, 1010);
  EXPECT_GT(big, 0);
  EXPECT_LT(big, 0.05);
}

TEST(ProbFnPoisson, CumulativeAndLoss) {
  double m, x, cum, loss, dev;
  auto run = [&](double mm, double xx) {
    m = mm, x = xx;
    PPSFN(&m, &x, &cum, &loss, &dev);
  };
  run(0, 2);
  EXPECT_EQ(cum, 1);
  EXPECT_EQ(loss, 0);
  run(-1, 2);
  EXPECT_EQ(cum, -1000.5);
  run(2, 1);
  EXPECT_NEAR(cum, 3 * std::exp(-2.0), 1e-10);
  EXPECT_NEAR(loss, 1 + std::exp(-2.0), 1e-10);  // E[(X-1)+] = m - 1 + P(X=0)
  run(2, 1.5);
  EXPECT_NEAR(cum, 4 * std::exp(-2.0), 1e-10);   // halfway between 1 and 2
  run(3, -1);
  EXPECT_EQ(cum, 0);
  EXPECT_EQ(loss, 4);
  run(2e9, 2e9);  // normal approximation
  EXPECT_NEAR(cum, 0.5, 1e-6);
  EXPECT_NEAR(loss, std::sqrt(2e9) * 0.3989422803, 1e-3);
  run(2e9, 2e9 - 3 * std::sqrt(2e9));
  EXPECT_GT(loss, 3 * std::sqrt(2e9));
  run(400, 400);
  EXPECT_NEAR(cum, 0.5132938289660769, 1e-8);
}

TEST(ProbFnBinomial, CumulativeInterpolationAndPenalty) {
  EXPECT_NEAR(pbn(0.5, 4, 2), 11.0 / 16.0, 1e-12);
  EXPECT_EQ(pbn(0.5, 4, 4), 1);
  EXPECT_EQ(pbn(0.5, 4, -1), 0);
  EXPECT_NEAR(pbn(1.5, 4, 2), -150.5, 1e-12);
  EXPECT_NEAR(pbn(0.3, 10, 3), 0.6496107184, 1e-8);
  // fractional trials interpolate between n = 4 and n = 5
  EXPECT_NEAR(pbn(0.5, 4.25, 2), 0.75 * 11.0 / 16.0 + 0.25 * 0.5, 1e-12);
}

TEST(ProbFnHypergeometric, CumulativeAndPenalty) {
  EXPECT_NEAR(phg(10, 4, 3, 0), 1.0 / 6.0, 1e-12);
  EXPECT_NEAR(phg(10, 4, 3, 1), 1.0 / 6.0 + 0.5, 1e-12);  // P(X=1) = 4*15/120
  EXPECT_LE(phg(10, 12, 3, 1), -1e-30);
  EXPECT_EQ(phg(10, 4, 3, 3), 1);
  EXPECT_EQ(phg(10, 4, 3, -1), 0);
}

TEST(ProbFnFiniteSource, SmallSystems) {
  EXPECT_NEAR(pfs(1, 2, 1), 0.5, 1e-12);  // nobody waits: E = A N / (A + N)
  EXPECT_NEAR(pfs(1, 1, 2), 0.8, 1e-12);  // birth-death chain 1 : 1 : 0.5
  EXPECT_LT(pfs(1, 0.5, 2), 0);
  EXPECT_LT(pfs(-1, 1, 2), 0);
}

TEST(ProbFnRand, DeterministicInUnitInterval) {
  double s1 = 0.5, s2 = 1.5, s3 = 0, r1, r2, r3;
  RANDFN(&s1, &r1);
  RANDFN(&s2, &r2);
  RANDFN(&s3, &r3);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(s2, 0.5);
  EXPECT_GT(r1, 0);
  EXPECT_LT(r1, 1);
  EXPECT_NEAR(r3, 742938285.0 / 2147483648.0, 1e-15);  // state 1 through both generators
}

TEST(ProbFnStudentChiF, KnownCumulatives) {
  EXPECT_NEAR(ptd(1, 1), 0.75, 1e-12);
  EXPECT_NEAR(ptd(2, 1), 0.5 + 1 / (2 * std::sqrt(3.0)), 1e-12);
  const double th = std::atan(1.5 / std::sqrt(3.0));
  EXPECT_NEAR(ptd(3, 1.5), 0.5 + (th + std::sin(th) * std::cos(th)) / M_PI, 1e-12);
  EXPECT_NEAR(ptd(3, -1.5), 1 - ptd(3, 1.5), 1e-12);
  EXPECT_NEAR(ptd(2.5, 1.2), 0.5 * (ptd(2, 1.2) + ptd(3, 1.2)), 1e-12);
  EXPECT_NEAR(ptd(0.5, 1), -0.5, 1e-15);

  EXPECT_NEAR(pcx(2, 3), 1 - std::exp(-1.5), 1e-12);
  EXPECT_NEAR(pcx(4, 3), 1 - std::exp(-1.5) * 2.5, 1e-12);
  EXPECT_NEAR(pcx(1, 2), std::erf(1.0), 1e-7);
  EXPECT_NEAR(pcx(3, 2.5), 0.5247089166569794, 1e-7);
  EXPECT_NEAR(pcx(10, 60), 1, 1e-12);
  EXPECT_NEAR(pcx(30, 45), 0.9613982417336813, 1e-7);  // log-sum branch (x > 40)
  EXPECT_NEAR(pcx(0.5, 2), -0.5, 1e-15);
  double df = 2, x = 3, dev;  // the result may overwrite df
  PCXFN(&df, &x, &df, &dev);
  EXPECT_NEAR(df, 1 - std::exp(-1.5), 1e-12);

  EXPECT_NEAR(pfd(1, 1, 1), 0.5, 1e-12);
  EXPECT_NEAR(pfd(2, 2, 1), 0.5, 1e-12);
  EXPECT_NEAR(pfd(2, 2, 3), 0.75, 1e-12);
  EXPECT_NEAR(pfd(2, 4, 1), 5.0 / 9.0, 1e-12);
  EXPECT_NEAR(pfd(5, 7, 2.5), 0.867993776392229, 1e-9);
  EXPECT_EQ(pfd(3, 4, -1), 0);
  EXPECT_LT(pfd(0.5, 4, 1), 0);
}

}  // namespace
