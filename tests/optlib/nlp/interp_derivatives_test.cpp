// Instruction-list interpreter: values of a table of expressions against hand
// values, first derivatives (forward and tape forms, Taylor order 1) and
// second and third derivatives (Taylor orders 2 and 3) against finite
// differences, and interval enclosures against sampled values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "nlp_test_util.h"

using namespace nlptest;

namespace {

struct Expr {
  const char *code;
  std::vector<double> x;  // point
  double value;           // hand value at the point
  double box;             // half width of the interval box around the point
  bool order3;            // has third derivatives
};

const double e05 = std::exp(0.5);

const std::vector<Expr> &table() {
  static const std::vector<Expr> t = {
      {"x0 x1 * 2 +", {3, 4}, 14, 0.5, true},
      {"x0 x1 /", {3, 4}, 0.75, 0.5, true},
      {"x0 3 ^", {1.5}, 3.375, 0.2, true},
      {"x0 x1 ^", {2, 3}, 8, 0.1, true},
      {"x0 EP_SQRT x1 *", {4, 3}, 6, 0.5, true},
      {"x0 EP_LN x1 EP_EXP *", {2, 0.5}, std::log(2.0) * e05, 0.2, true},
      {"x0 EP_SIN x1 EP_COS + x0 x1 * EP_SIN *", {0.4, 1.2},
       (std::sin(0.4) + std::cos(1.2)) * std::sin(0.48), 0.3, true},
      {"x0 EP_TAN x1 EP_ATAN +", {0.3, 2}, std::tan(0.3) + std::atan(2.0), 0.2, true},
      {"x0 EP_ASIN x0 EP_ACOS x1 * +", {0.3, 2}, std::asin(0.3) + 2 * std::acos(0.3), 0.1, true},
      {"x0 EP_SINH x1 EP_COSH * x0 EP_TANH +", {0.7, -0.4},
       std::sinh(0.7) * std::cosh(-0.4) + std::tanh(0.7), 0.2, true},
      {"x0 EP_ASINH x1 EP_ACOSH +", {0.6, 2}, std::asinh(0.6) + std::acosh(2.0), 0.2, true},
      {"x0 EP_ATANH x1 *", {0.3, 1.5}, std::atanh(0.3) * 1.5, 0.1, true},
      {"x0 EP_LOG x1 EP_LNX +", {5, 2}, std::log10(5.0) + 2 * std::log(2.0), 0.5, true},
      {"x0 EP_LOGX x1 EP_SQR *", {3, 1.5}, 3 * std::log10(3.0) * 2.25, 0.3, true},
      {"x0 EP_ERF x1 *", {0.4, 2}, std::erf(0.4) * 2, 0.2, false},
      {"x0 EP_LOGIT x1 x1 * +", {0.3, 1}, std::log(0.3 / 0.7) + 1, 0.1, false},
      {"x1 x0 EP_ATAN2", {3, 4}, std::atan2(3.0, 4.0), 0.3, true},
      {"x0 x1 - x0 * x1 x0 / + EP_NEGATE 0.5 *", {2, 5}, -0.5 * ((2 - 5) * 2 + 2.5), 0.3, true},
      {"x0 EP_ABS x1 *", {-2, 3}, 6, 0.5, true},
      {"x0 3 * EP_PERCENT x1 EP_RADIANS x0 * +", {2, 90}, 0.06 + 2 * std::acos(-1.0) / 2, 1,
       true},
      {"x0 x1 x2 EP_SUM w:3 x0 *", {1, 2, 3}, 6, 0.2, true},
  };
  return t;
}

std::vector<double> tape_grad(NlpRecord *r, const std::vector<double> &x) {
  std::vector<double> g(x.size(), 0.0);
  double v = 0;
  EXPECT_EQ(run(r, -2, 0, 0, x.data(), &v, g.data()), 0);
  return g;
}

double value_at(NlpRecord *r, const std::vector<double> &x) {
  double v = 0;
  EXPECT_EQ(run(r, 1, 0, 0, x.data(), &v), 0);
  return v;
}

// Dense Hessian over all variables from a Taylor pass of order 2.
std::vector<double> taylor_hess(NlpRecord *r, const std::vector<double> &x) {
  size_t n = x.size();
  std::vector<double> h(n * n, 0.0);
  double v = 0;
  EXPECT_EQ(run(r, 4, 0, 0, x.data(), &v, nullptr, 2), 0);
  int m = static_cast<int>(r->rowvars.size());
  for (int p = 0; p < m; ++p)
    for (int q = 0; q <= p; ++q) {
      double s = r->taylor_scratch[2 + m + p * (p + 1) / 2 + q];
      h[r->rowvars[p] * n + r->rowvars[q]] = s;
      h[r->rowvars[q] * n + r->rowvars[p]] = s;
    }
  return h;
}

double tol_for(double ref) { return 1e-5 * (1 + std::fabs(ref)); }

}  // namespace

TEST(InterpreterDerivatives, ValuesMatchHandValues) {
  for (const Expr &e : table()) {
    TestRecord r(static_cast<int>(e.x.size()), e.code);
    double v = 0;
    ASSERT_EQ(run(r.get(), 1, 0, 0, e.x.data(), &v), 0) << e.code;
    EXPECT_NEAR(v, e.value, 1e-12 * (1 + std::fabs(e.value))) << e.code;
  }
}

TEST(InterpreterDerivatives, GradientsMatchFiniteDifferencesInEveryForm) {
  for (const Expr &e : table()) {
    TestRecord r(static_cast<int>(e.x.size()), e.code);
    size_t n = e.x.size();
    std::vector<double> fd(n);
    for (size_t j = 0; j < n; ++j) {
      double h = 1e-6 * (1 + std::fabs(e.x[j]));
      std::vector<double> xp = e.x, xm = e.x;
      xp[j] += h;
      xm[j] -= h;
      fd[j] = (value_at(r.get(), xp) - value_at(r.get(), xm)) / (2 * h);
    }
    std::vector<double> tape = tape_grad(r.get(), e.x);
    for (size_t j = 0; j < n; ++j) {
      double fwd = 0, v = 0;
      ASSERT_EQ(run(r.get(), 2, 0, 0, e.x.data(), &v, &fwd, static_cast<int>(j)), 0) << e.code;
      EXPECT_NEAR(fwd, fd[j], tol_for(fd[j])) << e.code << " forward d/dx" << j;
      EXPECT_NEAR(tape[j], fd[j], tol_for(fd[j])) << e.code << " tape d/dx" << j;
    }
    // Taylor order 1 carries the derivative of every nonlinear variable.
    std::vector<double> g(n, 0.0);
    double v = 0;
    ASSERT_EQ(run(r.get(), 4, 0, 0, e.x.data(), &v, g.data(), 1), 0) << e.code;
    for (int var : r->rowvars) EXPECT_NEAR(g[var], fd[var], tol_for(fd[var])) << e.code;
  }
}

TEST(InterpreterDerivatives, TaylorHessianAndThirdDerivativesMatchFiniteDifferences) {
  for (const Expr &e : table()) {
    TestRecord r(static_cast<int>(e.x.size()), e.code);
    size_t n = e.x.size();
    std::vector<double> h = taylor_hess(r.get(), e.x);
    for (size_t j = 0; j < n; ++j) {
      double step = 1e-5 * (1 + std::fabs(e.x[j]));
      std::vector<double> xp = e.x, xm = e.x;
      xp[j] += step;
      xm[j] -= step;
      std::vector<double> gp = tape_grad(r.get(), xp), gm = tape_grad(r.get(), xm);
      for (size_t i = 0; i < n; ++i) {
        double fd = (gp[i] - gm[i]) / (2 * step);
        EXPECT_NEAR(h[i * n + j], fd, 1e-4 * (1 + std::fabs(fd))) << e.code << " H" << i << j;
      }
      if (!e.order3) continue;
      // Third derivatives: difference of Taylor Hessians along x_j.
      std::vector<double> hp = taylor_hess(r.get(), xp), hm = taylor_hess(r.get(), xm);
      double v = 0;
      ASSERT_EQ(run(r.get(), 4, 0, 0, e.x.data(), &v, nullptr, 3), 0) << e.code;
      int m = static_cast<int>(r->rowvars.size());
      int pj = r->posmap[j];
      if (pj < 0) continue;
      for (int p = 0; p < m; ++p)
        for (int q = 0; q <= p; ++q) {
          int idx[3] = {p, q, pj};
          std::sort(idx, idx + 3, std::greater<int>());
          int a = idx[0], b = idx[1], c = idx[2];
          double t3 = r->taylor_scratch[2 + m + m * (m + 1) / 2 + a * (a + 1) * (a + 2) / 6 +
                                        b * (b + 1) / 2 + c];
          int vi = r->rowvars[p], vk = r->rowvars[q];
          double fd = (hp[vi * n + vk] - hm[vi * n + vk]) / (2 * step);
          EXPECT_NEAR(t3, fd, 1e-3 * (1 + std::fabs(fd))) << e.code << " T" << p << q << pj;
        }
    }
  }
}

TEST(InterpreterDerivatives, IntervalsEncloseSampledValues) {
  std::mt19937 rng(7);
  for (const Expr &e : table()) {
    TestRecord r(static_cast<int>(e.x.size()), e.code);
    size_t n = e.x.size();
    std::vector<double> lb(n), ub(n);
    for (size_t j = 0; j < n; ++j) {
      lb[j] = e.x[j] - e.box;
      ub[j] = e.x[j] + e.box;
    }
    double v = 0, lo = 0, hi = 0;
    ASSERT_EQ(run(r.get(), 1, 0, 0, e.x.data(), &v, nullptr, 0, lb.data(), ub.data(), &lo, &hi),
              0)
        << e.code;
    EXPECT_LE(lo, v) << e.code;
    EXPECT_GE(hi, v) << e.code;
    std::vector<double> corner(n);
    for (int s = 0; s < 300; ++s) {
      for (size_t j = 0; j < n; ++j) {
        std::uniform_real_distribution<double> d(lb[j], ub[j]);
        // Every fourth sample is a corner of the box.
        corner[j] = s % 4 == 0 ? ((rng() & 1) ? lb[j] : ub[j]) : d(rng);
      }
      double w = value_at(r.get(), corner);
      EXPECT_LE(lo, w) << e.code;
      EXPECT_GE(hi, w) << e.code;
    }
    // Interval-only evaluation (no point) gives the same enclosure.
    double lo2 = 0, hi2 = 0;
    ASSERT_EQ(run(r.get(), 7, 0, 0, nullptr, nullptr, nullptr, 0, lb.data(), ub.data(), &lo2,
                  &hi2),
              0)
        << e.code;
    EXPECT_EQ(lo2, lo) << e.code;
    EXPECT_EQ(hi2, hi) << e.code;
  }
}

TEST(InterpreterDerivatives, TapeOfAPlainVariableIsItsUnitVector) {
  TestRecord r(2, "x1");
  std::vector<double> g = tape_grad(r.get(), {3, 4});
  EXPECT_EQ(g[0], 0.0);
  EXPECT_EQ(g[1], 1.0);
}

TEST(InterpreterDerivatives, KnownKernelValues) {
  // sqrt at 4: first 0.25, second -0.03125.
  TestRecord s(1, "x0 EP_SQRT");
  double x = 4, v = 0;
  ASSERT_EQ(run(s.get(), 4, 0, 0, &x, &v, nullptr, 2), 0);
  EXPECT_DOUBLE_EQ(s->taylor_scratch[2], 0.25);
  EXPECT_DOUBLE_EQ(s->taylor_scratch[3], -0.03125);
  // atan2 with x = 3 (first operand) and y = 4.
  TestRecord a(2, "x0 x1 EP_ATAN2");
  double p[2] = {3, 4};
  ASSERT_EQ(run(a.get(), 4, 0, 0, p, &v, nullptr, 1), 0);
  EXPECT_NEAR(a->taylor_scratch[2], -0.16, 1e-15);
  EXPECT_NEAR(a->taylor_scratch[3], 0.12, 1e-15);
  // x / y at order 3: d3/dx dy dy = 2/y^3, d3/dy^3 = -6x/y^4.
  TestRecord d(2, "x0 x1 /");
  ASSERT_EQ(run(d.get(), 4, 0, 0, p, &v, nullptr, 3), 0);
  const double *t = d->taylor_scratch.data();
  int m = 2, base = 2 + m + m * (m + 1) / 2;
  EXPECT_NEAR(t[base + 1 * 2 * 3 / 6 + 1 * 2 / 2 + 0], 2 / 64.0, 1e-15);  // (1,1,0)
  EXPECT_NEAR(t[base + 1 * 2 * 3 / 6 + 1 * 2 / 2 + 1], -18 / 256.0, 1e-15);  // (1,1,1)
  // The smoothed slope of x > 0 at x = 0 is 0.05/0.0025*exp(-0.5).
  TestRecord g(1, "x0 0 EP_GTHAN");
  double z = 0, dz = 0;
  ASSERT_EQ(run(g.get(), 2, 0, 0, &z, &v, &dz, 0), 0);
  EXPECT_NEAR(dz, 20 * std::exp(-0.5), 1e-12);
  // EP_EXPMODIV has no Taylor kernel.
  TestRecord em(1, "x0 EP_EXPMODIV");
  EXPECT_EQ(run(em.get(), 4, 0, 0, &x, &v, nullptr, 1), 2067);
}
