/*
 * datetime.cpp - standard time of the modelling language (seconds from
 * 1 January 00:00:00 of the base year BASEYR) and its conversions: calendar
 * fields to standard time, standard time to fields and weekday, now, the
 * seconds carry, and the day count from 1 March 1800 of the run clocks.
 * Gregorian calendar throughout; days are counted through day numbers, so a
 * day beyond its month's length runs on into the next month.
 */
#include <cmath>
#include <ctime>
#include <sys/time.h>

#include "model/evaldate.h"
#include "tvqtype.h"

namespace {

constexpr double kBadStm = -1.0000000150474662e30;
constexpr int64_t kMinYear = 1, kMaxYear = 9999;  // instants the calendar answers for

bool leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int32_t month_len(int32_t y, int32_t m) {
  static const int32_t len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : len[m - 1];
}

// Day count (0 = 1 January 1970) of a proleptic Gregorian date; days beyond
// the month's end simply count on.
int64_t day_number(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil(int64_t z, int64_t *y, int32_t *m, int32_t *d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  *y = yoe + era * 400 + (*m <= 2);
}

int32_t base_year(TVQTYPE *t) { return t->wsInt[P_BASEYR] != 0 ? t->wsInt[P_BASEYR] : 1900; }

int32_t dmy_body(TVQTYPE *t, int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, double s, double *stm) {
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || !(s >= 0 && s < 60)) {
    *stm = kBadStm;
    return 0;
  }
  FIXDMYHMS(&y, &mo, &d, &h, &mi, &s);
  if (y < kMinYear || y > kMaxYear) {
    *stm = kBadStm;
    return 0;
  }
  int64_t days = day_number(y, mo, d) - day_number(base_year(t), 1, 1);
  *stm = static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
  return -1;
}

}  // namespace

void FIXDMYHMS(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute, double *second) {
  double s = std::trunc(*second * 100000 + 0.5) / 100000;
  if (s >= 60) {
    s -= 60;
    *minute += 1;
    if (*minute == 60) {
      *minute = 0;
      *hour += 1;
      if (*hour == 24) {
        *hour = 0;
        *day += 1;
        if (*month >= 1 && *month <= 12 && *day > month_len(*year, *month)) {
          *day = 1;
          *month += 1;
          if (*month == 13) {
            *month = 1;
            *year += 1;
          }
        }
      }
    }
  }
  *second = s;
}

int32_t DMY2STM(TVQTYPE *t, int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute,
                double *second, double *stm) {
  return dmy_body(t, *year, *month, *day, *hour, *minute, *second, stm);
}

int32_t STM2DMY(TVQTYPE *t, double *stm, int32_t *year, int32_t *month, int32_t *day, int32_t *hour,
                int32_t *minute, double *second, int32_t *weekday) {
  *year = *month = *day = *hour = *minute = *weekday = 1;
  *second = 1.0;
  if (!std::isfinite(*stm)) return 0;
  double secs = *stm;
  double dayf = std::floor(secs / 86400.0);
  double rest = secs - dayf * 86400.0;
  int64_t z = day_number(base_year(t), 1, 1) + static_cast<int64_t>(dayf);
  int64_t y = 0;
  int32_t m = 0, d = 0;
  civil(z, &y, &m, &d);
  if (y < kMinYear || y > kMaxYear) return 0;
  int32_t h = static_cast<int32_t>(rest / 3600);
  rest -= h * 3600.0;
  int32_t mi = static_cast<int32_t>(rest / 60);
  rest -= mi * 60.0;
  if (rest < 0) rest = 0;
  // Day 0 of the day count (1 January 1970) was a Thursday.
  int64_t wd = ((z % 7) + 7 + 4) % 7;  // 0 = Sunday
  int32_t yy = static_cast<int32_t>(y);
  FIXDMYHMS(&yy, &m, &d, &h, &mi, &rest);
  *year = yy, *month = m, *day = d, *hour = h, *minute = mi, *second = rest;
  *weekday = static_cast<int32_t>(wd) + 1;
  return -1;
}

double TODAYSECS(TVQTYPE *t) {
  struct timeval tv {};
  gettimeofday(&tv, nullptr);
  std::time_t now = tv.tv_sec;
  std::tm lt {};
  localtime_r(&now, &lt);
  double s = lt.tm_sec + std::floor(tv.tv_usec / 10000.0) / 100.0;
  if (s >= 60) s = 59.99;
  double stm = 0;
  dmy_body(t, lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, s, &stm);
  return stm;
}

void DAYNUM1800(int32_t *day, int32_t *month, int32_t *year, int32_t *daynum, int32_t *weekday) {
  static const int32_t cum[13] = {0, 31, 61, 92, 122, 153, 184, 214, 245, 275, 306, 337, 365};
  int32_t y = *year, m = *month, d = *day;
  if (y < 1800 || m < 1 || m > 12 || d < 1 || d > month_len(y, m)) {
    *daynum = 0;
    return;
  }
  int32_t mp = m >= 3 ? m - 2 : m + 10;
  int32_t yy = y - 1800 - (m <= 2 ? 1 : 0);
  *daynum = cum[mp - 1] + d + 365 * yy + yy / 4 + (yy + 200) / 400 - yy / 100;
  *weekday = (*daynum + 4) % 7 + 1;
}
