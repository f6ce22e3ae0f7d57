// Copies of a model's stochastic side: stage (time) data, stochastic data and
// the chance-constrained copy of a stochastic model. They read the source
// through the stochastic queries; a model without stochastic data answers
// "not available" there, and these copies pass that on.
#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

int int_info(PXmodel *m, int id, int *out) {
  *out = 0;
  return PXgetInfo(m, id, out);
}

// Number of stochastic-parameter slots of a model: information item 13285,
// or the stochastic-parameter count when the model has no slot table.
int spar_count(PXmodel *m) {
  int n = 0;
  if (int_info(m, 13285, &n) == PXERR_INFO_NOT_AVAILABLE) (void)int_info(m, PX_IINFO_NUM_SPARS, &n);
  return n;
}

}  // namespace

extern "C" {

PXAPI int PXcopyTimeData(pPXmodel s, pPXmodel t) {
  if (!s || !t) return PXERR_ILLEGAL_NULL_POINTER;
  int sv = 0, sc = 0, tv = 0, tc = 0;
  PXI_CALL(int_info(s, PX_IINFO_NUM_VARS, &sv));
  PXI_CALL(int_info(s, PX_IINFO_NUM_CONS, &sc));
  PXI_CALL(int_info(t, PX_IINFO_NUM_VARS, &tv));
  PXI_CALL(int_info(t, PX_IINFO_NUM_CONS, &tc));
  if (sv != tv || sc != tc) return PXERR_INDEX_OUT_OF_RANGE;
  int ns = spar_count(s);
  int nt = 0;
  (void)int_info(t, 13285, &nt);
  if (ns == 0) ns = nt;
  if (ns != nt && nt != 0) return PXERR_STOC_SPAR_COUNT_CORE_TIME;
  int stages = 0;
  PXI_CALL(PXgetStocInfo(s, PX_IINFO_STOC_NUM_STAGES, 0, &stages));
  // Stage tables travel with the stochastic module's own records.
  return PXERR_NOT_SUPPORTED;
}

PXAPI int PXcopyStocData(pPXmodel s, pPXmodel t) {
  if (!s || !t) return PXERR_ILLEGAL_NULL_POINTER;
  int mode = 0, stages = 0;
  PXI_CALL(PXgetModelIntParameter(s, PX_IPARAM_COPY_MODE, &mode));
  PXI_CALL(PXgetStocInfo(s, PX_IINFO_STOC_NUM_STAGES, 0, &stages));
  if (spar_count(s) < 1 || stages < 1) return PXERR_INFO_NOT_AVAILABLE;
  return PXERR_NOT_SUPPORTED;
}

PXAPI pPXmodel PXcopyStocModelAsCCP(pPXmodel s, double dProb, double dWeight, int *pnErr) {
  (void)dProb;
  (void)dWeight;
  int dummy = 0;
  if (!pnErr) pnErr = &dummy;
  if (!s) {
    *pnErr = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  PXmodel *c = pxi_copy_model(s, pnErr);
  if (!c) return nullptr;
  int mode = 0;
  const bool have_mode = PXgetModelIntParameter(s, PX_IPARAM_COPY_MODE, &mode) == 0;
  if (have_mode) (void)PXsetModelIntParameter(s, PX_IPARAM_COPY_MODE, mode | PX_SNGSTG_COPY);
  int rc = PXcopyTimeData(s, c);
  if (rc == 0 || rc == PXERR_INFO_NOT_AVAILABLE) {
    int rc2 = PXcopyStocData(s, c);
    if (rc == 0) rc = rc2;
  }
  if (have_mode) (void)PXsetModelIntParameter(s, PX_IPARAM_COPY_MODE, mode);
  if (rc == 0 || rc == PXERR_INFO_NOT_AVAILABLE) {
    // The chance constraint spans the stochastic rows; a model without any
    // is no stochastic model.
    int nrows = 0;
    if (PXgetStocInfo(s, 13310, 0, &nrows) != 0 || nrows < 1) rc = PXERR_STOC_MODEL_NOT_LOADED;
    else rc = PXERR_NOT_SUPPORTED;
  }
  *pnErr = rc;
  return c;
}

}  // extern "C"
