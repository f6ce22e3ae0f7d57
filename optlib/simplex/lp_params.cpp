/*
 * lp_params.cpp - construction of the LP parameter block and the small
 * setters the simplex loops use.
 */
#include "simplex/lp_params.h"

#include <new>

#include "simplex/glp.h"

namespace pxi {

int spx_lp_params_new(spx_lp_params **out) {
  if (!out) return 1;
  *out = new (std::nothrow) spx_lp_params;
  return *out ? 0 : 1;
}

void spx_lp_params_free(spx_lp_params **blk) {
  if (!blk) return;
  delete *blk;
  *blk = nullptr;
}

int spx_set_iusol(GLP *glp, int value) {
  if (glp) glp->iusol = value;
  return 0;
}

}  // namespace pxi

