// The library's recursive lock: guards an environment's model and sampler lists.
#ifndef PX_BASE_LOCK_H
#define PX_BASE_LOCK_H

struct pxi_mutex;

// Size of the memory a holder must provide for one lock.
unsigned long pxi_mutex_size();
// Each returns 1 for a NULL lock, else 0.
int pxi_mutex_init(pxi_mutex *m, void *unused);
int pxi_mutex_lock(pxi_mutex *m);
int pxi_mutex_unlock(pxi_mutex *m);
int pxi_mutex_destroy(pxi_mutex *m);

#endif
