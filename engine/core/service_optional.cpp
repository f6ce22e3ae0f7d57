/*
 * service_optional.cpp - wrappers of library routines that not every build
 * of the optimization library carries: the user-calculation hook and the
 * all-different sets. They are
 * bound weakly; a library without one answers PXW_UNAVAILABLE, so that the
 * caller decides (and reports) as for any failing call. Also the bridge
 * the library calls for a user-function instruction (@USER inside a model
 * row): it computes USERFN with the engine state handed over as user data.
 */
#include <stdint.h>

#include "core.h"
#include "pexor.h"
#include "service.h"
#include "usrfn.h"

extern "C" {
// The library's user-calculation hook, bound weakly (see above).
int PXsetUsercalc(pPXmodel model, PXusercalcFunc fn, void *userData) __attribute__((weak));
int PXloadALLDIFFData(void *model, int count, int *sizes, int *low, int *high, int *starts, int *cols)
    __attribute__((weak));
}

namespace {
void *model_of(TVQTYPE *t) { return reinterpret_cast<void *>(t->pxModel); }

extern "C" int usercalc_entry(pPXmodel, int nargs, double *args, void *userData, double *result) {
  auto *t = static_cast<TVQTYPE *>(userData);
  int32_t n = nargs;
  *result = t != nullptr ? USERFN(t, &n, args) : 0.0;
  return 0;
}
}  // namespace

int32_t pxw_set_usercalc(TVQTYPE *t) {
  if (PXsetUsercalc == nullptr) return PXW_UNAVAILABLE;
  return PXsetUsercalc(static_cast<pPXmodel>(model_of(t)), &usercalc_entry, t);
}

int32_t pxw_load_alldiff_data(TVQTYPE *t, int32_t *count, int32_t *sizes, int32_t *low, int32_t *high,
                              int32_t *starts, int32_t *cols) {
  if (PXloadALLDIFFData == nullptr) return PXW_UNAVAILABLE;
  return PXloadALLDIFFData(model_of(t), *count, sizes, low, high, starts, cols);
}

