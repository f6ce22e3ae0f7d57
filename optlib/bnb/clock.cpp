/*
 * clock.cpp - the library's two clocks: the wall clock (seconds and
 * milliseconds since 1998-12-25 00:00:00 UTC) for time limits, and the run
 * clock (real time since the library was loaded) for callback throttles and
 * PXgetTic; with the stamp arithmetic every solver loop uses.
 */
#include <chrono>

#include "bnb/bnb.h"

namespace {

using steady = std::chrono::steady_clock;

// Start of the run clock: set when the library is loaded, read afterwards.
const steady::time_point g_run_start = steady::now();

long long run_millis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - g_run_start)
      .count();
}

}  // namespace

pxi_timestamp_t pxi_time_now() {
  using namespace std::chrono;
  const long long ms =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  long long secs = ms / 1000, rem = ms % 1000;
  if (rem < 0) {
    rem += 1000;
    --secs;
  }
  return {static_cast<int>(secs - 914544000LL), static_cast<int>(rem)};
}

pxi_timestamp_t pxi_time_stamp() { return pxi_time_now(); }

pxi_timestamp_t pxi_cpu_time_now() {
  const long long t = run_millis();
  return {t / 1000, static_cast<int>(t - 1000 * (t / 1000))};
}

pxi_timestamp_t pxi_time_diff(const pxi_timestamp_t &a, const pxi_timestamp_t &b) {
  pxi_timestamp_t d{a.seconds - b.seconds, a.millis - b.millis};
  if (a.millis < b.millis) {
    d.seconds -= 1;
    d.millis += 1000;
  }
  return d;
}

pxi_timestamp_t pxi_time_add(const pxi_timestamp_t &a, const pxi_timestamp_t &b) {
  pxi_timestamp_t s{a.seconds + b.seconds, a.millis + b.millis};
  if (s.millis >= 1000) {
    s.seconds += 1;
    s.millis -= 1000;
  }
  return s;
}

long long pxi_time_secs(pxi_timestamp_t t) { return t.seconds; }

int pxi_time_to_centisecs(pxi_timestamp_t t) {
  return static_cast<int>(t.seconds * 100 + t.millis / 10);
}

double pxi_time_to_secs(pxi_timestamp_t t) { return t.seconds + t.millis / 1000.0; }

double PXgetTic(void) { return run_millis() / 1000.0; }
