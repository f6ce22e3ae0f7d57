/*
 * poll.cpp - the break flag and the progress poll that every solver loop
 * calls: honours the time limit, calls the user's callback at its period,
 * and stops on a keyboard break.
 */
#include "simplex/poll.h"

#include <csignal>

namespace pxi {

namespace {
volatile std::sig_atomic_t g_break_flag = 0;
extern "C" void pxi_on_interrupt(int) { g_break_flag = 1; }
}  // namespace

void pxi_catch_break() { std::signal(SIGINT, pxi_on_interrupt); }
int pxi_break_flag() { return g_break_flag; }
void pxi_set_break_flag(int value) { g_break_flag = value; }

int pxi_poll_callback(pxi_poll_state *st, int force) {
  if (!st) return 0;
  if (st->allow_break && g_break_flag) {
    g_break_flag = 0;
    return -1;
  }
  auto now = std::chrono::steady_clock::now();
  double elapsed = std::chrono::duration<double>(now - st->start).count();
  if (st->tlim >= 0 && elapsed >= st->tlim) return 1;
  if (st->user) {
    double since = std::chrono::duration<double>(now - st->last).count();
    if (force || since >= st->period) {
      st->last = now;
      if (st->user(st->userdata) != 0) return -1;
    }
  }
  return 0;
}

}  // namespace pxi

// The library-wide entry: clears the break flag and installs the handler.
void pxi_catch_break() {
  pxi::pxi_set_break_flag(0);
  pxi::pxi_catch_break();
}
