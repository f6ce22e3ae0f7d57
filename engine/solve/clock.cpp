// CLOCKCLEAR, CLOCKSECS, DAYNUMBER: the engine clock and the calendar day count.
#include <ctime>
#include <sys/time.h>

#include "neighbours.h"
#include "tvqtype.h"

void CLOCKCLEAR(TVQTYPE *t) { t->clkStart = t->clkEnd = t->clkElapsed = t->clkPaused = t->clkPauseStart = 0.0; }

void CLOCKSECS(double *secs) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  time_t now = tv.tv_sec;
  struct tm lt;
  localtime_r(&now, &lt);
  long hs = tv.tv_usec / 10000;
  *secs = lt.tm_hour * 3600.0 + lt.tm_min * 60.0 + lt.tm_sec + hs / 100.0;
}

void DAYNUMBER(int32_t *day) {
  time_t now = time(nullptr);
  struct tm lt;
  localtime_r(&now, &lt);
  int y = lt.tm_year + 1900;
  int32_t d = 0;
  for (int k = 1800; k < y; ++k) d += ((k % 4 == 0 && k % 100 != 0) || k % 400 == 0) ? 366 : 365;
  *day = d + lt.tm_yday + 1;
}
