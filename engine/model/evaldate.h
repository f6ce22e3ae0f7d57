/*
 * evaldate.h - standard time of the modelling language: seconds since
 * midnight at the start of 1 January of the base year (setting BASEYR), and
 * its conversions to and from calendar fields. Logicals -1 / 0.
 */
#ifndef TAVR_EVALDATE_H
#define TAVR_EVALDATE_H

#include <stdint.h>

#include "engine_export.h"

struct TVQTYPE;

// The standard time of a calendar instant: -1 and *stm, or 0 and
// -1.0000000150474662e30 for a field out of range.
int32_t DMY2STM(TVQTYPE *t, int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute,
                double *second, double *stm);
// Calendar fields of a standard time; weekday 1 = Sunday .. 7 = Saturday.
TVQ_EXPORT int32_t STM2DMY(TVQTYPE *t, double *stm, int32_t *year, int32_t *month, int32_t *day, int32_t *hour,
                           int32_t *minute, double *second, int32_t *weekday);
// Now (local time) as a standard time.
double TODAYSECS(TVQTYPE *t);
// Rounds the seconds to five decimals and carries into the higher fields.
void FIXDMYHMS(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute, double *second);
// Days from 1 March 1800 (day 1); weekday 1 = Monday .. 7 = Sunday; day
// number 0 for an invalid date.
void DAYNUM1800(int32_t *day, int32_t *month, int32_t *year, int32_t *daynum, int32_t *weekday);

#endif
