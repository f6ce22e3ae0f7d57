/*
 * clock.cpp - the engine clock of a run (start, stop, resume, pauses, the
 * elapsed run time), the time of day in seconds and in hundredths, and the
 * calendar day count. The clock reads the time of day together with the day
 * number, so that a run across midnight keeps counting.
 */
#include <ctime>
#include <sys/time.h>

#include "neighbours.h"
#include "solve.h"
#include "tvqtype.h"

namespace {

// Seconds since the day count's origin: day number times a day plus the time of day.
double now_abs() {
  double secs = 0.0;
  int32_t day = 0;
  CLOCKSECS(&secs);
  DAYNUMBER(&day);
  return 86400.0 * day + secs;
}

bool running(const TVQTYPE *t) { return t->clkStart > 0.0 && t->clkEnd == 0.0; }

}  // namespace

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

void CLOCKTICKS(int32_t *ticks) {
  double secs = 0.0;
  CLOCKSECS(&secs);
  *ticks = static_cast<int32_t>(secs * 100.0 + 0.5);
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

void CLOCKSTART(TVQTYPE *t) {
  CLOCKCLEAR(t);
  t->clkStart = now_abs();
}

// Marks the clock running again; the time it stood stopped counts as paused.
void CLOCKRUN(TVQTYPE *t) {
  if (t->clkStart <= 0.0) {
    CLOCKSTART(t);
    return;
  }
  if (t->clkEnd > 0.0) {
    t->clkPaused += now_abs() - t->clkEnd;
    t->clkEnd = 0.0;
  }
}

void CLOCKSTOP(TVQTYPE *t) {
  if (!running(t)) return;
  CLOCKPAUSESTOP(t);
  t->clkEnd = now_abs();
  t->clkElapsed = t->clkEnd - t->clkStart - t->clkPaused;
  if (t->clkElapsed < 0.0) t->clkElapsed = 0.0;
}

TVQ_EXPORT void CLOCKPAUSESTART(TVQTYPE *t) {
  if (running(t) && t->clkPauseStart == 0.0) t->clkPauseStart = now_abs();
}

TVQ_EXPORT void CLOCKPAUSESTOP(TVQTYPE *t) {
  if (!running(t) || t->clkPauseStart == 0.0) return;
  t->clkPaused += now_abs() - t->clkPauseStart;
  t->clkPauseStart = 0.0;
}

TVQ_EXPORT double CLOCKGETRUNTIME(TVQTYPE *t) {
  if (t->clkStart <= 0.0) return 0.0;
  if (t->clkEnd > 0.0) return t->clkElapsed;
  double r = now_abs() - t->clkStart - t->clkPaused;
  return r < 0.0 ? 0.0 : r;
}
