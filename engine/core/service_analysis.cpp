/*
 * service_analysis.cpp - the service layer's wrappers of the library's
 * analysis and special solve entries: infeasibility and unboundedness sets,
 * the global, quadratic, decomposition and external solves, next-best
 * solutions, the explicit dual model, the nonlinear data and instruction-list
 * queries, the all-different data, the MIP and global callbacks and their
 * information, the triangular order and the block-structure display.
 *
 * Every wrapper takes its arguments by address, reads the handle from its
 * cell and returns the library's code unchanged; reporting is the caller's.
 */
#include <cstdlib>

#include "core.h"
#include "pexor.h"
#include "service.h"

namespace {
pPXmodel M(TVQTYPE *t) { return reinterpret_cast<pPXmodel>(t->pxModel); }
template <class T> T *P(const intptr_t *cell) { return reinterpret_cast<T *>(*cell); }
}  // namespace

/* ---- infeasibility and unboundedness ---- */

int32_t pxw_find_iis(TVQTYPE *t, int32_t *sufRows, int32_t *iisRows, int32_t *rows, int32_t *sufBnds,
                     int32_t *iisBnds, int32_t *cols, int32_t *bndTypes, int32_t *level) {
  int rc = PXfindIIS(M(t), *level);
  // A search stopped by a limit or the user still leaves an IIS to read.
  if (rc > 0 && rc != PXERR_ITER_LIMIT && rc != PXERR_TIME_LIMIT && rc != PXERR_USER_INTERRUPT) return rc;
  int get = PXgetIIS(M(t), sufRows, iisRows, rows, sufBnds, iisBnds, cols, bndTypes);
  return get != 0 ? get : rc;
}

int32_t pxw_find_ius(TVQTYPE *t, int32_t *suf, int32_t *count, int32_t *cols, int32_t *level) {
  if (int rc = PXfindIUS(M(t), *level); rc != 0) return rc;
  return PXgetIUS(M(t), suf, count, cols);
}

/* ---- solving ---- */

int32_t pxw_optimize_qp(TVQTYPE *t, int32_t *status) { return PXoptimizeQP(M(t), status); }
int32_t pxw_solve_gop(TVQTYPE *t, int32_t *status) { return PXsolveGOP(M(t), status); }

int32_t pxw_solve_mip_bnp(TVQTYPE *t, int32_t *nblock, void *unused) {
  (void)unused;
  int status = 0;  // dropped: the caller reads the MIP status from the model
  return PXsolveMipBnp(M(t), *nblock, nullptr, &status);
}

int32_t pxw_solve_externally(TVQTYPE *t, int32_t *kind) { return PXsolveExternally(M(t), *kind, 0, 0, 0); }
int32_t pxw_check_convexity(TVQTYPE *t) { return PXcheckConvexity(M(t)); }
int32_t pxw_get_next_best_sol(TVQTYPE *t, int32_t *status) { return PXgetNextBestSol(M(t), status); }
int32_t pxw_get_next_best_mip_sol(TVQTYPE *t, int32_t *status) { return PXgetNextBestMIPSol(M(t), status); }

int32_t pxw_get_current_mip_solution_info(TVQTYPE *t, int32_t *status, double *obj, double *bound,
                                          double *simIter, double *barIter, double *nlpIter, int32_t *lpCount,
                                          int32_t *branchCount, int32_t *activeNodes, int32_t *rdCons,
                                          int32_t *rdVars, int32_t *rdNonz, int32_t *rdInt,
                                          int32_t *contraCuts, int32_t *objCuts, int32_t *gubCoverCuts,
                                          int32_t *liftCuts, int32_t *flowCoverCuts, int32_t *gomoryCuts,
                                          int32_t *gcdCuts, int32_t *cliqueCuts, int32_t *disaggCuts,
                                          int32_t *planLocCuts, int32_t *latticeCuts, int32_t *coefRedcCuts) {
  return PXgetCurrentMIPSolutionInfo(M(t), status, obj, bound, simIter, barIter, nlpIter, lpCount, branchCount,
                                     activeNodes, rdCons, rdVars, rdNonz, rdInt, contraCuts, objCuts,
                                     gubCoverCuts, liftCuts, flowCoverCuts, gomoryCuts, gcdCuts, cliqueCuts,
                                     disaggCuts, planLocCuts, latticeCuts, coefRedcCuts);
}

/* ---- models and model data ---- */

int32_t pxw_get_dual_model(TVQTYPE *t, intptr_t *target) {
  return PXgetDualModel(M(t), reinterpret_cast<pPXmodel>(*target));
}

int32_t pxw_get_nlp_data(TVQTYPE *t, int32_t *colBeg, int32_t *colLen, double *coef, int32_t *rows,
                         int32_t *nObj, int32_t *objCols, double *objCoef, char *rowFlags) {
  return PXgetNLPData(M(t), colBeg, colLen, coef, rows, nObj, objCols, objCoef, rowFlags);
}

int32_t pxw_get_nlp_objective_count(TVQTYPE *t, int32_t *count) {
  return PXgetNLPObjectiveData(M(t), count, nullptr, nullptr);
}

int32_t pxw_get_nlp_objective_data(TVQTYPE *t, int32_t *count, int32_t *cols, double *vals) {
  return PXgetNLPObjectiveData(M(t), count, cols, vals);
}

int32_t pxw_get_instruct(TVQTYPE *t, intptr_t *code, intptr_t *numbers, int32_t *objBeg, int32_t *objLen,
                         int32_t *conBeg, int32_t *conLen) {
  return PXgetInstruct(M(t), nullptr, nullptr, nullptr, P<int>(code), nullptr, nullptr, P<double>(numbers),
                       nullptr, objBeg, objLen, conBeg, conLen, nullptr, nullptr);
}

int32_t pxw_get_alldiff_data(TVQTYPE *t, int32_t *count, int32_t *sizes, int32_t *low, int32_t *high,
                             int32_t *starts, int32_t *cols) {
  return PXgetALLDIFFData(M(t), count, sizes, low, high, starts, cols);
}

int32_t pxw_get_alldiff_data_alloc(TVQTYPE *t, int32_t *count, int32_t *total) {
  int c = 0;
  if (int rc = PXgetALLDIFFData(M(t), &c, nullptr, nullptr, nullptr, nullptr, nullptr); rc != 0) return rc;
  *count = c;
  if (c <= 0) {
    *total = 0;
    return 0;
  }
  int *sizes = static_cast<int *>(std::malloc(sizeof(int) * (size_t)c));
  int *starts = static_cast<int *>(std::malloc(sizeof(int) * (size_t)c));
  if (!sizes || !starts) {
    std::free(sizes);
    std::free(starts);
    return -1;
  }
  int rc = PXgetALLDIFFData(M(t), &c, sizes, nullptr, nullptr, starts, nullptr);
  if (rc == 0) *total = sizes[c - 1] + starts[c - 1];
  std::free(sizes);
  std::free(starts);
  return rc;
}

/* ---- callbacks and their information ---- */

int32_t pxw_set_gop_callback(TVQTYPE *t, intptr_t *fn, intptr_t *data) {
  return PXsetGOPCallback(M(t), reinterpret_cast<PXGOPcallbackFunc>(*fn), P<void>(data));
}
int32_t pxw_get_mip_callback_info(TVQTYPE *t, int32_t *query, void *result) {
  return PXgetMIPCallbackInfo(M(t), *query, result);
}
int32_t pxw_get_mip_callback_info_2(TVQTYPE *t, int32_t *query, void *result) {
  return PXgetMIPCallbackInfo(M(t), *query, result);
}

/* ---- files ---- */

int32_t pxw_write_mpi_file(TVQTYPE *t, char *file) {
  return PXwriteMPIFile(M(t), file);
}

// Stands where a stochastic file format has no library writer.
int32_t pxw_stub_2029(void *a, void *b) {
  (void)a, (void)b;
  return PXW_UNAVAILABLE;
}

/* ---- structure ---- */

int32_t pxw_find_triangular_order(TVQTYPE *t, int32_t *colOrder, int32_t *rowOrder, int32_t *colPos,
                                  int32_t *rowPos) {
  return PXfindLtf(M(t), colOrder, rowOrder, colPos, rowPos);
}

int32_t pxw_display_block_structure(TVQTYPE *t, int32_t *nblock, int32_t *colOrder, int32_t *rowOrder,
                                    int32_t *colPos, int32_t *rowPos) {
  return PXdisplayBlockStructure(M(t), nblock, colOrder, rowOrder, colPos, rowPos);
}
