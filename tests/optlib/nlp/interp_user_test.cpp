// Instruction-list interpreter: user-function calls (value, forward and tape
// derivatives by differences, failures, the missing function) and the
// seeded random number.
#include <gtest/gtest.h>

#include <functional>

#include "nlp_test_util.h"
#include "pexor.h"

using namespace nlptest;

namespace {

// A user function given as a C++ callable; counts its calls.
struct UserFn {
  std::function<int(int, const double *, double *)> f;
  int calls = 0;
  static int entry(pPXmodel, int n, double *a, void *data, double *out) {
    auto *u = static_cast<UserFn *>(data);
    ++u->calls;
    return u->f(n, a, out);
  }
  void install(NlpRecord *r) {
    r->prm.user_fn = reinterpret_cast<void *>(&UserFn::entry);
    r->prm.user_data = this;
  }
};

// f(a, b) = a^2 b at the arguments (2 x0, x1): values and derivatives by hand.
TEST(InterpUser, ValueAndDerivativesOfARowCallingAUserFunction) {
  TestRecord t(2, "x0 2 * x1 EP_USER w:2 1 +");
  UserFn u{[](int n, const double *a, double *out) {
    if (n != 2) return 1;
    *out = a[0] * a[0] * a[1];
    return 0;
  }};
  u.install(t.get());
  const double x[] = {1.5, 4};  // arguments (3, 4)
  double v = 0;
  ASSERT_EQ(run(t.get(), 1, 0, 0, x, &v), 0);
  EXPECT_DOUBLE_EQ(v, 37);
  EXPECT_EQ(u.calls, 1);

  // d/dx0 = 2 a b * 2 = 48; the second argument does not move with x0, so
  // it costs no difference calls: one value call and two for the first.
  double d = 0;
  u.calls = 0;
  ASSERT_EQ(run(t.get(), 1, 0, 0, x, &v, &d, 0), 0);
  EXPECT_NEAR(d, 48, 1e-6);
  EXPECT_EQ(u.calls, 3);
  ASSERT_EQ(run(t.get(), 1, 0, 0, x, &v, &d, 1), 0);
  EXPECT_NEAR(d, 9, 1e-6);

  double g[2] = {0, 0};
  ASSERT_EQ(run(t.get(), -2, 0, 0, x, &v, g), 0);
  EXPECT_NEAR(g[0], 48, 1e-6);
  EXPECT_NEAR(g[1], 9, 1e-6);

  // Nothing is known of the function's range.
  const double lb[] = {1, 3}, ub[] = {2, 5};
  double lo = 0, hi = 0;
  ASSERT_EQ(run(t.get(), 1, 0, 0, x, &v, nullptr, 0, lb, ub, &lo, &hi), 0);
  EXPECT_LE(lo, -1e30);
  EXPECT_GE(hi, 1e30);
}

TEST(InterpUser, FailuresAndTheMissingFunction) {
  TestRecord t(1, "x0 EP_USER w:1");
  const double x[] = {3};
  double v = 0, d = 0;
  EXPECT_EQ(run(t.get(), 1, 0, 0, x, &v), 2056);

  UserFn fails{[](int, const double *, double *) { return 1; }};
  fails.install(t.get());
  EXPECT_EQ(run(t.get(), 1, 0, 0, x, &v), 2019);

  // Failing below 3 at x = 3: the slope falls back to the forward
  // difference, (f(3 + h) - f(3)) / h = 6 + h for x^2.
  UserFn half{[](int, const double *a, double *out) {
    if (a[0] < 3) return 1;
    *out = a[0] * a[0];
    return 0;
  }};
  half.install(t.get());
  t->prm.fd_step = 1e-3;
  ASSERT_EQ(run(t.get(), 1, 0, 0, x, &v, &d, 0), 0);
  EXPECT_DOUBLE_EQ(v, 9);
  EXPECT_NEAR(d, 6.001, 1e-9);

  // A user function without arguments still yields one entry.
  TestRecord z(1, "EP_USER w:0 x0 +");
  UserFn seven{[](int n, const double *, double *out) {
    *out = 7 + n;
    return 0;
  }};
  seven.install(z.get());
  ASSERT_EQ(run(z.get(), 1, 0, 0, x, &v), 0);
  EXPECT_DOUBLE_EQ(v, 10);
}

// The structure pass folds a call on constants and marks a call on
// variables nonlinear.
TEST(InterpUser, StructurePass) {
  TestRecord t(2, "2 5 EP_USER w:2 x0 *", {"x0 x1 EP_USER w:2 x1 +"});
  UserFn sum{[](int n, const double *a, double *out) {
    *out = 0;
    for (int i = 0; i < n; ++i) *out += a[i];
    return 0;
  }};
  sum.install(t.get());
  double v = 0;
  ASSERT_EQ(run(t.get(), 0, 0, 0, nullptr, &v), 0);
  EXPECT_EQ(t->obj.nlflag[0], 0);
  EXPECT_EQ(sum.calls, 1);
  ASSERT_EQ(run(t.get(), 0, 1, 0, nullptr, &v), 0);
  EXPECT_EQ(t->con.nlflag[0], 1);
  EXPECT_EQ(sum.calls, 1);
}

// (2^29 * 21309 * 34865) mod (2^31 - 1), over 2^31.
TEST(InterpUser, RandomNumberDependsOnTheSeedFractionOnly) {
  const double expect = 722605483.0 / 2147483648.0;
  const double none[] = {0};
  for (const char *row : {"0.25 EP_RAND", "7.25 EP_RAND", "-0.25 EP_RAND"}) {
    TestRecord t(1, row);
    double v = 0;
    ASSERT_EQ(run(t.get(), 1, 0, 0, none, &v), 0) << row;
    EXPECT_DOUBLE_EQ(v, expect) << row;
  }
  TestRecord t(1, "x0 EP_RAND");
  const double x[] = {0.25};
  double v = 0, d = 1;
  ASSERT_EQ(run(t.get(), 1, 0, 0, x, &v, &d, 0), 0);
  EXPECT_DOUBLE_EQ(v, expect);
  EXPECT_EQ(d, 0.0);
  double zero_seed = 0;
  TestRecord z(1, "0 EP_RAND");
  ASSERT_EQ(run(z.get(), 1, 0, 0, none, &zero_seed), 0);
  EXPECT_GT(zero_seed, 0.0);
  EXPECT_LT(zero_seed, 1.0);
}

}  // namespace
