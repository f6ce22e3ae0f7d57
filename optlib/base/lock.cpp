// The library's recursive lock over the standard library's recursive mutex. A
// short spin with try_lock comes before blocking, like a critical section with a
// spin count.
#include "lock.h"

#include <mutex>
#include <new>

struct pxi_mutex {
  std::recursive_mutex mtx;
};

unsigned long pxi_mutex_size() { return sizeof(pxi_mutex); }

int pxi_mutex_init(pxi_mutex *m, void *) {
  if (!m) return 1;
  new (m) pxi_mutex();
  return 0;
}

int pxi_mutex_lock(pxi_mutex *m) {
  if (!m) return 1;
  for (int i = 0; i < 4000; ++i)
    if (m->mtx.try_lock()) return 0;
  m->mtx.lock();
  return 0;
}

int pxi_mutex_unlock(pxi_mutex *m) {
  if (!m) return 1;
  m->mtx.unlock();
  return 0;
}

int pxi_mutex_destroy(pxi_mutex *m) {
  if (!m) return 1;
  m->~pxi_mutex();
  return 0;
}
