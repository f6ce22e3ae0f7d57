/*
 * bitmask.cpp - the exported helpers that set or clear bits of an integer
 * model parameter.
 */
#include "pexor.h"

// The exported bit-mask helpers: read the model's integer parameter, set or
// clear the mask's bits, write it back (the setter's range checks apply).
extern "C" {

PXAPI int PXupdate_bitmask_on(pPXmodel model, int id, int mask) {
  int v = 0;
  int rc = PXgetModelIntParameter(model, id, &v);
  if (rc) return rc;
  return PXsetModelIntParameter(model, id, v | mask);
}

PXAPI int PXupdate_bitmask_off(pPXmodel model, int id, int mask) {
  int v = 0;
  int rc = PXgetModelIntParameter(model, id, &v);
  if (rc) return rc;
  return PXsetModelIntParameter(model, id, v & ~mask);
}

}  // extern "C"
