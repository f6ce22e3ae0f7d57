// Wrappers of the library's histogram, matrix and calendar functions: values
// by reference reach the library, the letter is the text's first character,
// a regression without intercept is asked by a first element of 0.0, and the
// eigen status cell the engine does not want is dropped.
#include <cmath>
#include <vector>

#include "../core/engine_fixture.h"
#include "service.h"

namespace {

TEST_F(EngineTest, MatrixWrappersPassDimensionsAndLetters) {
  int32_t n = 2, info = -1;
  std::vector<double> a = {4, 2, 2, 3}, out(4), vals(2), vecs(4);
  double det = 0.0;
  ASSERT_EQ(pxw_get_matrix_determinant(&n, a.data(), &det, &info), 0);
  EXPECT_NEAR(det, 8.0, 1e-12);
  ASSERT_EQ(pxw_get_matrix_inverse(&n, a.data(), out.data(), &info), 0);
  EXPECT_NEAR(out[0], 3.0 / 8, 1e-12);
  EXPECT_NEAR(out[1], -2.0 / 8, 1e-12);
  ASSERT_EQ(pxw_get_matrix_chol_factor(&n, "LOWER", a.data(), out.data(), &info), 0);
  EXPECT_NEAR(out[0], 2.0, 1e-12);  // sqrt(4)
  EXPECT_EQ(out[1], 0.0);           // the upper triangle is cleared
  ASSERT_EQ(pxw_get_eigs(&n, "U", a.data(), vals.data(), vecs.data()), 0);
  EXPECT_NEAR(vals[0] + vals[1], 7.0, 1e-12);  // trace
  EXPECT_NEAR(vals[0] * vals[1], 8.0, 1e-12);  // determinant
}

TEST_F(EngineTest, RegressionInterceptIsAskedByItsFirstElement) {
  // y = 1 + 2 x exactly.
  int32_t n = 4, p = 1;
  std::vector<double> x = {0, 1, 2, 3}, y = {1, 3, 5, 7}, b(1), stats(4);
  double b0 = 1.0;  // nonzero: fit an intercept
  ASSERT_EQ(pxw_regress(&n, &p, y.data(), x.data(), b.data(), &b0, nullptr, stats.data()), 0);
  EXPECT_NEAR(b[0], 2.0, 1e-10);
  EXPECT_NEAR(b0, 1.0, 1e-10);
  EXPECT_NEAR(stats[0], 1.0, 1e-12);  // R-squared
  double none = 0.0;  // zero: through the origin
  ASSERT_EQ(pxw_regress(&n, &p, y.data(), x.data(), b.data(), &none, nullptr, nullptr), 0);
  EXPECT_NEAR(b[0], (0 * 1 + 1 * 3 + 2 * 5 + 3 * 7) / 14.0, 1e-10);
  EXPECT_EQ(none, 0.0);
}

TEST_F(EngineTest, HistogramAndCalendarWrappers) {
  int32_t n = 4, nbins = 0;
  std::vector<double> v = {1, 2, 2, 3};
  double lo = 0.0, hi = 0.0;
  ASSERT_EQ(pxw_get_histogram(t, &n, v.data(), nullptr, &lo, &hi, &nbins, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr),
            0);
  ASSERT_EQ(nbins, 3);
  std::vector<int32_t> counts(3);
  ASSERT_EQ(pxw_get_histogram(t, &n, v.data(), nullptr, &lo, &hi, &nbins, counts.data(), nullptr, nullptr,
                              nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 1}));

  int32_t y = 2024, m = 2, d = 29;
  int32_t date = pxw_date_make_date(&y, &m, &d);
  EXPECT_EQ(date, 20240229);
  EXPECT_EQ(pxw_date_is_valid_date(&date), 1);
  EXPECT_EQ(pxw_date_is_leap_year(&y), 1);
  EXPECT_EQ(pxw_date_day_of_week(&date), 4);  // a Thursday
  double noon = 120000.0;
  double secs = pxw_date_scalar_sec(&date, &noon);
  int32_t back = 0;
  double time = 0.0;
  pxw_date_scalar_sec_inverse(&secs, &back, &time);
  EXPECT_EQ(back, date);
  EXPECT_NEAR(time, noon, 1e-6);
}

}  // namespace
