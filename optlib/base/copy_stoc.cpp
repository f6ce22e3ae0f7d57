// Copies of a model's stochastic side: stage (time) data, the random events
// and the chance-constrained copy of a stochastic model. They read the
// source through the stochastic queries and rebuild the target through the
// stochastic loaders, so the target checks everything as a caller's load; a
// model without stochastic data answers "not available" there, and these
// copies pass that on.
#include <vector>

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

bool single_stage(PXmodel *s) {
  int mode = 0;
  return PXgetModelIntParameter(s, PX_IPARAM_COPY_MODE, &mode) == 0 && (mode & PX_SNGSTG_COPY) != 0;
}

// Re-adds every discrete independent event of s to t.
int copy_indep(PXmodel *s, PXmodel *t) {
  for (int k = 0;; ++k) {
    int type = 0, stage = 0, row = 0, col = 0, stv = 0, n = 0, rule = 0;
    int rc = PXgetDiscreteIndep(s, k, &type, &stage, &row, &col, &stv, &n, nullptr, nullptr, &rule);
    if (rc == PXERR_INDEX_OUT_OF_RANGE || rc == PXERR_INFO_NOT_AVAILABLE) return 0;
    PXI_CALL(rc);
    std::vector<double> p((size_t)n + 1), v((size_t)n + 1);
    PXI_CALL(PXgetDiscreteIndep(s, k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, p.data(), v.data(),
                                nullptr));
    PXI_CALL(PXaddDiscreteIndep(t, row, col, stv, n, p.data(), v.data(), rule));
  }
}

// Re-adds every discrete block of s to t, realizations laid out one after
// the other.
int copy_blocks(PXmodel *s, PXmodel *t, bool one_stage) {
  for (int k = 0;; ++k) {
    int type = 0, stage = 0, nr = 0, rule = 0;
    int rc = PXgetDiscreteBlocks(s, k, &type, &stage, &nr, nullptr, &rule);
    if (rc == PXERR_INDEX_OUT_OF_RANGE || rc == PXERR_INFO_NOT_AVAILABLE) return 0;
    PXI_CALL(rc);
    std::vector<double> prob((size_t)nr), vals;
    PXI_CALL(PXgetDiscreteBlocks(s, k, nullptr, nullptr, nullptr, prob.data(), nullptr));
    std::vector<int> start(1, 0), rows, cols, stvs;
    for (int r = 0; r < nr; ++r) {
      int ne = 0;
      PXI_CALL(PXgetDiscreteBlockOutcomes(s, k, r, &ne, nullptr, nullptr, nullptr, nullptr));
      const size_t at = rows.size();
      rows.resize(at + (size_t)ne), cols.resize(at + (size_t)ne), stvs.resize(at + (size_t)ne);
      vals.resize(at + (size_t)ne);
      PXI_CALL(PXgetDiscreteBlockOutcomes(s, k, r, &ne, rows.data() + at, cols.data() + at, stvs.data() + at,
                                          vals.data() + at));
      start.push_back((int)rows.size());
    }
    rows.push_back(0), cols.push_back(0), stvs.push_back(0), vals.push_back(0);  // never empty arrays
    PXI_CALL(PXaddDiscreteBlocks(t, one_stage ? 0 : stage, nr, prob.data(), start.data(), rows.data(), cols.data(),
                                 stvs.data(), vals.data(), rule));
  }
}

// Re-adds every parametric distribution of s to t.
int copy_params(PXmodel *s, PXmodel *t) {
  for (int k = 0;; ++k) {
    int type = 0, stage = 0, row = 0, col = 0, stv = 0, n = 0, rule = 0;
    double par[3] = {0, 0, 0};
    int rc = PXgetParamDistIndep(s, k, &type, &stage, &row, &col, &stv, &n, nullptr, &rule);
    if (rc == PXERR_INDEX_OUT_OF_RANGE || rc == PXERR_INFO_NOT_AVAILABLE) return 0;
    PXI_CALL(rc);
    if (n > 3) return PXERR_INTERNAL_ERROR;
    PXI_CALL(PXgetParamDistIndep(s, k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, par, nullptr));
    PXI_CALL(PXaddParamDistIndep(t, row, col, stv, type, n, par, rule));
  }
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
  const bool one = single_stage(s);
  std::vector<int> rows((size_t)sc + 1, 0), cols((size_t)sv + 1, 0);
  if (one) {
    stages = 1;
  } else {
    PXI_CALL(PXgetConstraintStages(s, rows.data()));
    PXI_CALL(PXgetVariableStages(s, cols.data()));
  }
  PXI_CALL(PXloadStageData(t, stages, rows.data(), cols.data()));
  int slots = 0;
  if (int_info(s, 13285, &slots) != 0 || slots < 1) return PXloadStocParData(t, nullptr, nullptr);
  std::vector<int> sstage((size_t)slots, 0);
  std::vector<double> sval((size_t)slots, 0.0);
  PXI_CALL(PXgetStocParData(s, one ? nullptr : sstage.data(), sval.data()));
  return PXloadStocParData(t, sstage.data(), sval.data());
}

PXAPI int PXcopyStocData(pPXmodel s, pPXmodel t) {
  if (!s || !t) return PXERR_ILLEGAL_NULL_POINTER;
  int mode = 0, stages = 0, rows = 0;
  PXI_CALL(PXgetModelIntParameter(s, PX_IPARAM_COPY_MODE, &mode));
  PXI_CALL(PXgetStocInfo(s, PX_IINFO_STOC_NUM_STAGES, 0, &stages));
  PXI_CALL(PXgetStocInfo(s, 13241, 0, &rows));
  if (spar_count(s) < 1 || stages < 1 || rows < 1) return PXERR_INFO_NOT_AVAILABLE;
  PXI_CALL(copy_indep(s, t));
  PXI_CALL(copy_blocks(s, t, (mode & PX_SNGSTG_COPY) != 0));
  return copy_params(s, t);
}

PXAPI pPXmodel PXcopyStocModelAsCCP(pPXmodel s, double dProb, double dWeight, int *pnErr) {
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
    if (PXgetStocInfo(s, 13310, 0, &nrows) != 0 || nrows < 1) {
      rc = PXERR_STOC_MODEL_NOT_LOADED;
    } else {
      std::vector<int> idx((size_t)nrows);
      rc = PXgetStocRowIndices(s, idx.data());
      if (rc == 0) rc = PXaddChanceConstraint(c, 'G', nrows, idx.data(), dProb, dWeight);
    }
  }
  *pnErr = rc;
  return c;
}

}  // extern "C"
