// dates.cpp - the library's calendar and time-of-day functions.
//
// Dates are yyyymmdd integers and times of day hhmmss.cc doubles. Inside, a
// time is the integer hhmmsscc and durations within a day are hundredths of a
// second ("csecs"). Day numbers are Julian Day Numbers of the Gregorian
// calendar, so differences and shifts by days are plain integer arithmetic.
// The scalar scale counts seconds from 00:00 of a process-wide base date.
#include <pexor.h>

#include <cmath>
#include <ctime>

namespace {

constexpr int kIntervalDay = 8640000;  // hundredths of a second in a day
constexpr int kDayNumberOrigin = 1721119;

const int kMaxDay[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Process-wide base of the scalar scale. The upper limit starts at its own
// historic value rather than at base × 86400; PXdateSetBaseDate recomputes it.
int g_base_day_number = 2415021;  // 1 January 1900
double g_upper_limit = 202861764000.0;

// Day number of a date, counting years from March so that the leap day
// falls at the end of the year.
int date_to_days(int date) {
  int c = date / 1000000;
  int y = date % 1000000 / 10000;
  int m = date % 10000 / 100;
  const int d = date % 100;
  if (m > 2) {
    m -= 3;
  } else {
    m += 9;
    if (y > 0) {
      y -= 1;
    } else {
      y = 99;
      c -= 1;
    }
  }
  return 146097 * c / 4 + 1461 * y / 4 + (153 * m + 2) / 5 + d + kDayNumberOrigin;
}

int days_to_date(int n) {
  const int k = 4 * (n - kDayNumberOrigin) - 1;
  int c = k / 146097;
  int r = (k - 146097 * c) / 4;
  int y = (4 * r + 3) / 1461;
  r = (4 * r + 3 - 1461 * y + 4) / 4;
  int m = (5 * r - 3) / 153;
  const int d = (5 * r - 3 - 153 * m + 5) / 5;
  if (m < 10) {
    m += 3;
  } else {
    m -= 9;
    if (y == 99) {
      y = 0;
      c += 1;
    } else {
      y += 1;
    }
  }
  return c * 1000000 + y * 10000 + m * 100 + d;
}

int time_to_csecs(int t) {
  return t / 1000000 * 360000 + t % 1000000 / 10000 * 6000 + t % 10000 / 100 * 100 + t % 100;
}

// csecs must lie in [0, one day); callers reduce it first.
int csecs_to_time(int cs) {
  return cs / 360000 * 1000000 + cs % 360000 / 6000 * 10000 + cs % 6000 / 100 * 100 + cs % 100;
}

// Seconds since midnight of an exported time, keeping the fraction.
double time_seconds(double time) {
  double ip = 0.0;
  const double f = std::modf(time, &ip);
  return f + static_cast<double>(time_to_csecs(static_cast<int>(ip) * 100) / 100);
}

double scalar_seconds(int date, double time) {
  const int days = date_to_days(date);
  const double s = time_seconds(time);
  return s + static_cast<double>(days - g_base_day_number) * 86400.0;
}

// Splits seconds since the base into a date and a time of day; the floor
// keeps the seconds of the day in [0, 86400) also before the base.
void scalar_inverse(double x, int *date, double *time) {
  double n = std::floor(x / 86400.0);
  double r = x - n * 86400.0;
  if (r >= 86400.0) {  // rounding of x / 86400 just below a whole day
    n += 1.0;
    r -= 86400.0;
  }
  if (r < 0.0) r = 0.0;
  *date = days_to_date(g_base_day_number + static_cast<int>(n));
  double ip = 0.0;
  const double f = std::modf(r, &ip);
  *time = f + static_cast<double>(csecs_to_time(static_cast<int>(ip) * 100) / 100);
}

int second_part_int(double time) {
  double ip = 0.0;
  std::modf(time, &ip);
  return static_cast<int>(ip) * 100 % 10000 / 100;
}

void local_now(struct tm *tmv, int *millis) {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  const time_t t = ts.tv_sec;
  localtime_r(&t, tmv);
  *millis = static_cast<int>(ts.tv_nsec / 1000000);
}

}  // namespace

extern "C" {

int PXdateIsLeapYear(int year) {
  return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

int PXdateIsValidDate(int date) {
  if (date == 0) return 1;
  const int m = date % 10000 / 100;
  const int d = date % 100;
  if (m < 1 || m > 12) return 0;
  if (d < 1 || d > kMaxDay[m - 1]) return 0;
  if (m == 2 && d == 29 && !PXdateIsLeapYear(date / 10000)) return 0;
  return 1;
}

int PXdateDayOfWeek(int date) {
  const int y = date / 10000;
  const int m = date % 10000 / 100;
  const int d = date % 100;
  int mm = 0;
  int yy = 0;
  if (m > 2) {
    mm = m - 2;
    yy = y;
  } else {
    mm = m + 10;
    yy = y - 1;
  }
  const int yc = yy % 100;
  const int cc = yy / 100;
  const int w = d + yc + yc / 4 + cc / 4 - 2 * cc + (13 * mm - 1) / 5 + 77;
  return w % 7;
}

int PXdateIsValidTime(double time) {
  const int a = static_cast<int>(time * 100.0);
  if (a % 10000 / 100 >= 60) return 0;
  if (a % 1000000 / 10000 >= 60) return 0;
  if (a / 1000000 >= 24) return 0;
  return 1;
}

int PXdateYear(int date) { return date / 10000; }
int PXdateMonth(int date) { return date % 10000 / 100; }
int PXdateDay(int date) { return date % 100; }

int PXdateHour(double time) { return static_cast<int>(time * 100.0) / 1000000; }

int PXdateMinute(double time) { return static_cast<int>(time * 100.0) % 1000000 / 10000; }

double PXdateSecond(double time) {
  double ip = 0.0;
  const double f = std::modf(time, &ip);
  return f + static_cast<double>(second_part_int(time));
}

int PXdateMakeDate(int year, int month, int day) { return year * 10000 + month * 100 + day; }

double PXdateMakeTime(int hour, int minute, double seconds) {
  double ip = 0.0;
  const double f = std::modf(seconds, &ip);
  return f + static_cast<double>(hour * 1000000 + static_cast<int>(ip) * 100 + minute * 10000) /
                 100.0;
}

void PXdateNow(int *date, double *time) {
  struct tm tmv {};
  int millis = 0;
  local_now(&tmv, &millis);
  if (date != nullptr)
    *date = (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
  if (time != nullptr)
    *time = (tmv.tm_hour * 1000000.0 + tmv.tm_min * 10000.0 + tmv.tm_sec * 100.0 + millis / 10.0) /
            100.0;
}

int PXdateToday(int *year, int *month, int *day, int *hour, int *minute, double *second,
                int *day_of_week) {
  struct tm tmv {};
  int millis = 0;
  local_now(&tmv, &millis);
  const int date = (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
  if (year != nullptr) *year = date / 10000;
  if (month != nullptr) *month = date % 10000 / 100;
  if (day != nullptr) *day = date % 100;
  if (hour != nullptr) *hour = tmv.tm_hour;
  if (minute != nullptr) *minute = tmv.tm_min;
  if (second != nullptr) *second = tmv.tm_sec + millis / 1000.0;
  if (day_of_week != nullptr) *day_of_week = PXdateDayOfWeek(date);
  return 0;
}

void PXdateSetBaseDate(int year, int month, int day) {
  g_base_day_number = date_to_days(year * 10000 + month * 100 + day);
  g_upper_limit = static_cast<double>(g_base_day_number) * 86400.0;
}

double PXdateScalarSec(int date, double time) { return scalar_seconds(date, time); }

double PXdateScalarHour(int date, double time) { return scalar_seconds(date, time) / 3600.0; }

void PXdateScalarSecInverse(double secs, int *date, double *time) {
  if (date == nullptr || time == nullptr) return;
  scalar_inverse(secs, date, time);
}

void PXdateScalarHourInverse(double hours, int *date, double *time) {
  if (date == nullptr || time == nullptr) return;
  scalar_inverse(hours * 3600.0, date, time);
}

int PXdateDiffSecs(int year1, int month1, int day1, int hour1, int minute1, double second1,
                   int year2, int month2, int day2, int hour2, int minute2, double second2,
                   double *diff) {
  const double x1 = scalar_seconds(PXdateMakeDate(year1, month1, day1),
                                   PXdateMakeTime(hour1, minute1, second1));
  const double x2 = scalar_seconds(PXdateMakeDate(year2, month2, day2),
                                   PXdateMakeTime(hour2, minute2, second2));
  if (x1 > g_upper_limit || x2 > g_upper_limit) return PXERR_PARAMETER_OUT_OF_RANGE;
  if (diff != nullptr) *diff = x2 - x1;
  return 0;
}

int PXdateYmdhms(double secs, int year, int month, int day, int hour, int minute,
                 double second, int *out_year, int *out_month, int *out_day, int *out_hour,
                 int *out_minute, double *out_second, int *out_day_of_week) {
  double x = scalar_seconds(PXdateMakeDate(year, month, day), PXdateMakeTime(hour, minute, second));
  if (x > g_upper_limit) return PXERR_PARAMETER_OUT_OF_RANGE;
  x += secs;
  if (x < 0.0) return PXERR_PARAMETER_OUT_OF_RANGE;
  int date = 0;
  double time = 0.0;
  scalar_inverse(x, &date, &time);
  if (out_year != nullptr) *out_year = date / 10000;
  if (out_month != nullptr) *out_month = date % 10000 / 100;
  if (out_day != nullptr) *out_day = date % 100;
  if (out_hour != nullptr) *out_hour = PXdateHour(time);
  if (out_minute != nullptr) *out_minute = PXdateMinute(time);
  if (out_second != nullptr) *out_second = PXdateSecond(time);
  if (out_day_of_week != nullptr) *out_day_of_week = PXdateDayOfWeek(date);
  return 0;
}

}  // extern "C"
