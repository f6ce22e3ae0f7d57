// Stamp arithmetic of the library's clocks and the run clock's origin.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "bnb/bnb.h"
#include "pexor.h"

namespace {

TEST(Clocks, StampArithmeticBorrowsAndCarriesOneSecond) {
  struct {
    pxi_timestamp_t a, b, diff, sum;
  } cases[] = {
      {{10, 200}, {9, 900}, {0, 300}, {20, 100}},
      {{5, 0}, {5, 0}, {0, 0}, {10, 0}},
      {{1, 600}, {2, 500}, {-1, 100}, {4, 100}},
      {{1, 400}, {2, 599}, {-2, 801}, {3, 999}},
  };
  for (const auto &c : cases) {
    const pxi_timestamp_t d = pxi_time_diff(c.a, c.b), s = pxi_time_add(c.a, c.b);
    EXPECT_EQ(d.seconds, c.diff.seconds);
    EXPECT_EQ(d.millis, c.diff.millis);
    EXPECT_EQ(s.seconds, c.sum.seconds);
    EXPECT_EQ(s.millis, c.sum.millis);
  }
  EXPECT_EQ(pxi_time_to_centisecs({3, 999}), 399);
  EXPECT_EQ(pxi_time_to_centisecs({0, 9}), 0);
  EXPECT_DOUBLE_EQ(pxi_time_to_secs({61, 1}), 61.001);
}

TEST(Clocks, WallClockCountsFromItsEpochAndRunClockMovesWithRealTime) {
  const pxi_timestamp_t w = pxi_time_now();
  const long long unix_secs =
      std::chrono::duration_cast<std::chrono::seconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_NEAR(static_cast<double>(w.seconds), static_cast<double>(unix_secs - 914544000LL), 2.0);
  EXPECT_GE(w.millis, 0);
  EXPECT_LT(w.millis, 1000);
  const double t0 = PXgetTic();
  const pxi_timestamp_t c0 = pxi_cpu_time_now();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double t1 = PXgetTic();
  EXPECT_GE(t1 - t0, 0.025);
  const pxi_timestamp_t d = pxi_time_diff(pxi_cpu_time_now(), c0);
  EXPECT_GE(pxi_time_to_secs(d), 0.025);
  EXPECT_GE(c0.millis, 0);
  EXPECT_LT(c0.millis, 1000);
}

}  // namespace
