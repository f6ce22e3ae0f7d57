/*
 * automation.cpp - the count of live automation objects (see automation.h).
 * Objects are created and released on the GUI thread, but a client's release
 * may arrive from the channel's thread, so the count is atomic.
 */
#include "automation.h"

#include <atomic>

namespace tavro {

namespace {
std::atomic<int> liveObjects{0};
}

void LockAutomationObject() { liveObjects.fetch_add(1); }

void UnlockAutomationObject() {
  int current = liveObjects.load();
  while (current > 0 && !liveObjects.compare_exchange_weak(current, current - 1)) {
  }
}

int LiveAutomationObjects() { return liveObjects.load(); }

}  // namespace tavro
