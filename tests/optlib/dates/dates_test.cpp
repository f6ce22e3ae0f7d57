// The date functions against calendar facts: leap years, weekdays, validity,
// field access, the scalar scale and date-time arithmetic across month and
// year ends.
#include <gtest/gtest.h>

#include <pexor.h>

namespace {

// The base date is process-wide; every test starts from 1 January 1900.
class Dates : public ::testing::Test {
 protected:
  void SetUp() override { PXdateSetBaseDate(1900, 1, 1); }
  void TearDown() override { PXdateSetBaseDate(1900, 1, 1); }
};

TEST_F(Dates, LeapYears) {
  struct {
    int year, leap;
  } cases[] = {{1900, 0}, {2000, 1}, {2023, 0}, {2024, 1}, {2100, 0}, {2400, 1}, {1996, 1}};
  for (const auto &c : cases) EXPECT_EQ(PXdateIsLeapYear(c.year), c.leap) << c.year;
}

TEST_F(Dates, DayOfWeekOfKnownDates) {
  struct {
    int date, dow;  // 0 = Sunday
  } cases[] = {{20000101, 6}, {19000101, 1}, {20240301, 5}, {19690720, 0},
               {20240229, 4}, {20261218, 5}, {19700101, 4}, {21000101, 5}};
  for (const auto &c : cases) EXPECT_EQ(PXdateDayOfWeek(c.date), c.dow) << c.date;
}

TEST_F(Dates, ValidDatesAndTimes) {
  struct {
    int date, valid;
  } dates[] = {{0, 1},        {20240229, 1}, {20230229, 0}, {19000229, 0}, {21000229, 0},
               {20000229, 1}, {20241301, 0}, {20240100, 0}, {20240431, 0}, {20241231, 1}};
  for (const auto &c : dates) EXPECT_EQ(PXdateIsValidDate(c.date), c.valid) << c.date;
  struct {
    double time;
    int valid;
  } times[] = {{235959.99, 1}, {240000, 0}, {126000, 0}, {120060, 0}, {0, 1}, {-5, 1}};
  for (const auto &c : times) EXPECT_EQ(PXdateIsValidTime(c.time), c.valid) << c.time;
}

TEST_F(Dates, FieldsAndConstructors) {
  EXPECT_EQ(PXdateYear(20241231), 2024);
  EXPECT_EQ(PXdateMonth(20241231), 12);
  EXPECT_EQ(PXdateDay(20241231), 31);
  EXPECT_EQ(PXdateMakeDate(2024, 2, 29), 20240229);
  EXPECT_EQ(PXdateHour(235959.999), 23);
  EXPECT_EQ(PXdateMinute(123456.78), 34);
  EXPECT_NEAR(PXdateSecond(123456.78), 56.78, 1e-9);
  EXPECT_NEAR(PXdateMakeTime(12, 34, 56.78), 123456.78, 1e-9);
  EXPECT_NEAR(PXdateMakeTime(0, 0, 0.5), 0.5, 1e-12);
}

TEST_F(Dates, ScalarScaleAndRoundTrip) {
  EXPECT_DOUBLE_EQ(PXdateScalarSec(19000101, 0), 0.0);
  EXPECT_DOUBLE_EQ(PXdateScalarSec(19000102, 0), 86400.0);
  EXPECT_NEAR(PXdateScalarSec(19000101, 123456.78), 45296.78, 1e-9);
  EXPECT_DOUBLE_EQ(PXdateScalarHour(19000102, 120000), 36.0);

  // Before the base the day still splits into a whole day and a time of day.
  int date = 0;
  double time = 0;
  PXdateScalarSecInverse(-1, &date, &time);
  EXPECT_EQ(date, 18991231);
  EXPECT_DOUBLE_EQ(time, 235959.0);
  PXdateScalarSecInverse(-86400, &date, &time);
  EXPECT_EQ(date, 18991231);
  EXPECT_DOUBLE_EQ(time, 0.0);

  // Round trips through leap days, a century and the year's last second.
  struct {
    int date;
    double time;
  } points[] = {{20240229, 123456.5}, {20000301, 0}, {19991231, 235959}, {21000228, 10203}};
  for (const auto &p : points) {
    PXdateScalarSecInverse(PXdateScalarSec(p.date, p.time), &date, &time);
    EXPECT_EQ(date, p.date);
    EXPECT_NEAR(time, p.time, 1e-6);
    PXdateScalarHourInverse(PXdateScalarHour(p.date, p.time), &date, &time);
    EXPECT_EQ(date, p.date);
    EXPECT_NEAR(time, p.time, 1e-5);
  }
  // Consecutive days across the leap day and the century rule.
  EXPECT_DOUBLE_EQ(PXdateScalarSec(20000301, 0) - PXdateScalarSec(20000228, 0), 2 * 86400.0);
  EXPECT_DOUBLE_EQ(PXdateScalarSec(19000301, 0) - PXdateScalarSec(19000228, 0), 86400.0);
}

TEST_F(Dates, SetBaseDateMovesTheOrigin) {
  PXdateSetBaseDate(2000, 1, 1);
  EXPECT_DOUBLE_EQ(PXdateScalarSec(20000101, 0), 0.0);
  EXPECT_DOUBLE_EQ(PXdateScalarSec(20000102, 60), 86460.0);
  int date = 0;
  double time = 0;
  PXdateScalarSecInverse(86400.0 * 366, &date, &time);  // 2000 is a leap year
  EXPECT_EQ(date, 20010101);
}

TEST_F(Dates, DiffSecs) {
  double d = 0;
  EXPECT_EQ(PXdateDiffSecs(2024, 1, 1, 0, 0, 0, 2024, 1, 2, 0, 0, 0.5, &d), 0);
  EXPECT_DOUBLE_EQ(d, 86400.5);
  EXPECT_EQ(PXdateDiffSecs(2023, 12, 31, 23, 0, 0, 2024, 3, 1, 1, 0, 0, &d), 0);
  EXPECT_DOUBLE_EQ(d, 60 * 86400.0 + 7200.0);
  EXPECT_EQ(PXdateDiffSecs(2024, 1, 1, 0, 0, 0, 2024, 1, 2, 0, 0, 0, nullptr), 0);

  // Beyond the scale's upper limit: 2024 and the output untouched.
  d = -7;
  EXPECT_EQ(PXdateDiffSecs(9000, 1, 1, 0, 0, 0, 2024, 1, 1, 0, 0, 0, &d),
            PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(d, -7);
}

TEST_F(Dates, YmdhmsAcrossMonthAndYearEnds) {
  struct {
    double add;
    int y, mo, d, h, mi;
    double s;
    int ey, emo, ed, eh, emi;
    double es;
    int edow;
  } cases[] = {
      {3600.5, 2024, 12, 31, 23, 30, 0, 2025, 1, 1, 0, 30, 0.5, 3},
      {86400, 2024, 2, 28, 12, 0, 0, 2024, 2, 29, 12, 0, 0, 4},
      {86400, 2023, 2, 28, 12, 0, 0, 2023, 3, 1, 12, 0, 0, 3},
      {-1, 2000, 1, 1, 0, 0, 0, 1999, 12, 31, 23, 59, 59, 5},
      {0, 2026, 12, 18, 2, 3, 4.25, 2026, 12, 18, 2, 3, 4.25, 5},
  };
  for (const auto &c : cases) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, dow = -1;
    double s = -1;
    ASSERT_EQ(PXdateYmdhms(c.add, c.y, c.mo, c.d, c.h, c.mi, c.s, &y, &mo, &d, &h, &mi, &s, &dow),
              0);
    EXPECT_EQ(y * 10000 + mo * 100 + d, c.ey * 10000 + c.emo * 100 + c.ed) << c.y << c.mo << c.d;
    EXPECT_EQ(h, c.eh);
    EXPECT_EQ(mi, c.emi);
    EXPECT_NEAR(s, c.es, 1e-6);
    EXPECT_EQ(dow, c.edow);
  }
  // NULL outputs are skipped, the others still written.
  int d = 0;
  EXPECT_EQ(PXdateYmdhms(86400, 2024, 12, 31, 0, 0, 0, nullptr, nullptr, &d, nullptr, nullptr,
                         nullptr, nullptr),
            0);
  EXPECT_EQ(d, 1);
}

TEST_F(Dates, YmdhmsBeforeTheBaseIsRefused) {
  int y = -3;
  double s = -3;
  EXPECT_EQ(PXdateYmdhms(-1, 1900, 1, 1, 0, 0, 0, &y, nullptr, nullptr, nullptr, nullptr, &s,
                         nullptr),
            PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(y, -3);
  EXPECT_EQ(s, -3);
  EXPECT_EQ(PXdateYmdhms(0, 9000, 1, 1, 0, 0, 0, &y, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr),
            PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(y, -3);
}

TEST_F(Dates, ClockGivesAValidPresent) {
  int date = 0;
  double time = -1;
  PXdateNow(&date, &time);
  EXPECT_EQ(PXdateIsValidDate(date), 1);
  EXPECT_GT(date, 20200101);
  EXPECT_EQ(PXdateIsValidTime(time), 1);
  EXPECT_GE(time, 0.0);
  int y = 0, mo = 0, d = 0, dow = -1;
  EXPECT_EQ(PXdateToday(&y, &mo, &d, nullptr, nullptr, nullptr, &dow), 0);
  EXPECT_EQ(PXdateIsValidDate(PXdateMakeDate(y, mo, d)), 1);
  EXPECT_EQ(dow, PXdateDayOfWeek(PXdateMakeDate(y, mo, d)));
}

}  // namespace
