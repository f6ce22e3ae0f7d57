/*
 * poll.h - the keyboard-break flag and the progress poll of the solver
 * loops: time limit, user callback and break requests.
 */
#ifndef PX_SIMPLEX_POLL_H
#define PX_SIMPLEX_POLL_H

#include <chrono>

namespace pxi {

// Installs the interrupt handler that raises the break flag.
void pxi_catch_break();
// The process-wide break flag (set by the handler, cleared by the poll).
int pxi_break_flag();
void pxi_set_break_flag(int value);

struct pxi_poll_state {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double tlim = -1.0;                 // seconds, negative: none
  int (*user)(void *) = nullptr;      // nonzero answer asks to stop
  void *userdata = nullptr;
  int allow_break = 1;
  double period = 0.5;                // seconds between user callbacks
  std::chrono::steady_clock::time_point last = start;
};

// 0 go on, 1 time limit reached, -1 interrupted (break flag or user).
int pxi_poll_callback(pxi_poll_state *st, int force);

}  // namespace pxi

#endif
