/*
 * service_numeric.cpp - the service layer's wrappers of the library's
 * histogram, dense matrix and calendar functions. Matrix functions take their
 * dimension in place of a handle; a triangle or job letter is the first
 * character of the caller's text; calendar functions take no handle.
 */
#include "pexor.h"
#include "service.h"
#include "tvqtype.h"

namespace {
pPXmodel model_of(TVQTYPE *t) { return reinterpret_cast<pPXmodel>(t->pxModel); }
}  // namespace

int32_t pxw_get_histogram(TVQTYPE *t, int32_t *n, double *values, double *weights, double *low, double *high,
                          int32_t *nbins, int32_t *counts, double *probs, double *binLow, double *binHigh,
                          double *left, double *right) {
  return PXgetHistogram(model_of(t), *n, values, weights, *low, *high, nbins, counts, probs, binLow, binHigh, left,
                        right);
}

int32_t pxw_regress(int32_t *n, int32_t *p, double *y, double *x, double *b, double *b0, double *residuals,
                    double *stats) {
  // A first element of 0.0 asks for no intercept.
  return PXregress(*n, *p, y, x, b, b0 != nullptr && b0[0] != 0.0 ? b0 : nullptr, residuals, stats);
}

int32_t pxw_get_eigs(int32_t *n, const char *uplo, double *a, double *values, double *vectors) {
  int32_t status = 0;  // dropped
  return PXgetEigs(*n, uplo[0], a, values, vectors, &status);
}

int32_t pxw_get_eigg(int32_t *n, const char *job, double *a, double *wr, double *wi, double *vrr, double *vri,
                     double *vlr, double *vli, int32_t *info) {
  return PXgetEigg(*n, job[0], a, wr, wi, vrr, vri, vlr, vli, info);
}

int32_t pxw_get_matrix_chol_factor(int32_t *n, const char *uplo, double *a, double *l, int32_t *info) {
  return PXgetMatrixCholFactor(*n, uplo[0], a, l, info);
}

int32_t pxw_get_matrix_inverse(int32_t *n, double *a, double *inverse, int32_t *info) {
  return PXgetMatrixInverse(*n, a, inverse, info);
}

int32_t pxw_get_matrix_qr_factor(int32_t *m, int32_t *n, double *a, double *q, double *r, int32_t *info) {
  return PXgetMatrixQRFactor(*m, *n, a, q, r, info);
}

int32_t pxw_get_matrix_determinant(int32_t *n, double *a, double *det, int32_t *info) {
  return PXgetMatrixDeterminant(*n, a, det, info);
}

/* ---- calendar ---------------------------------------------------------------- */

void pxw_date_set_base_date(int32_t *year, int32_t *month, int32_t *day) { PXdateSetBaseDate(*year, *month, *day); }
double pxw_date_scalar_sec(int32_t *date, double *time) { return PXdateScalarSec(*date, *time); }
double pxw_date_scalar_hour(int32_t *date, double *time) { return PXdateScalarHour(*date, *time); }
void pxw_date_scalar_sec_inverse(double *secs, int32_t *date, double *time) { PXdateScalarSecInverse(*secs, date, time); }
void pxw_date_scalar_hour_inverse(double *hours, int32_t *date, double *time) {
  PXdateScalarHourInverse(*hours, date, time);
}
int32_t pxw_date_day_of_week(int32_t *date) { return PXdateDayOfWeek(*date); }
int32_t pxw_date_is_leap_year(int32_t *year) { return PXdateIsLeapYear(*year); }
int32_t pxw_date_is_valid_date(int32_t *date) { return PXdateIsValidDate(*date); }
int32_t pxw_date_is_valid_time(double *time) { return PXdateIsValidTime(*time); }
int32_t pxw_date_make_date(int32_t *year, int32_t *month, int32_t *day) { return PXdateMakeDate(*year, *month, *day); }
double pxw_date_make_time(int32_t *hour, int32_t *minute, double *second) {
  return PXdateMakeTime(*hour, *minute, *second);
}
int32_t pxw_date_year(int32_t *date) { return PXdateYear(*date); }
int32_t pxw_date_month(int32_t *date) { return PXdateMonth(*date); }
int32_t pxw_date_day(int32_t *date) { return PXdateDay(*date); }
int32_t pxw_date_hour(double *time) { return PXdateHour(*time); }
int32_t pxw_date_minute(double *time) { return PXdateMinute(*time); }
double pxw_date_second(double *time) { return PXdateSecond(*time); }
void pxw_date_now(int32_t *date, double *time) { PXdateNow(date, time); }
int32_t pxw_date_diff_secs(int32_t *y1, int32_t *mo1, int32_t *d1, int32_t *h1, int32_t *mi1, double *s1, int32_t *y2,
                           int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2, double *s2, double *diff) {
  return PXdateDiffSecs(*y1, *mo1, *d1, *h1, *mi1, *s1, *y2, *mo2, *d2, *h2, *mi2, *s2, diff);
}
int32_t pxw_date_ymdhms(double *secs, int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi, double *s,
                        int32_t *oy, int32_t *omo, int32_t *od, int32_t *oh, int32_t *omi, double *os, int32_t *odow) {
  return PXdateYmdhms(*secs, *y, *mo, *d, *h, *mi, *s, oy, omo, od, oh, omi, os, odow);
}
int32_t pxw_date_today(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute, double *second,
                       int32_t *dayOfWeek) {
  return PXdateToday(year, month, day, hour, minute, second, dayOfWeek);
}
