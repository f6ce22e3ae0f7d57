/*
 * getranges.cpp - the sensitivity ranges of a solved continuous model read
 * back from the library (GETRANGES): the allowable increase and decrease of
 * each objective coefficient and of each right-hand side, kept in the
 * per-explicit-position blocks that the range report and the row and
 * variable range lookups (GETROWVALS, GETVARVALS) read. Also the service
 * wrappers of the library's range analyses.
 *
 * Layout of the blocks (1-based elements): variable blocks, element k for
 * library column k - 1; row blocks, element p for the row at explicit
 * position p of the row order, where the objective row comes first, so that
 * library constraint k sits at element k + 2 in a model with an objective
 * (element 1, the objective row, is not written).
 */
#include <algorithm>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "pexor.h"
#include "service.h"
#include "tvqtype.h"

/* ---- range wrappers of the service layer (see service.h) ---- */
int32_t pxw_get_objective_ranges(TVQTYPE *t, double *dec, double *inc) {
  return PXgetObjectiveRanges(reinterpret_cast<pPXmodel>(t->pxModel), dec, inc);
}
int32_t pxw_get_constraint_ranges(TVQTYPE *t, double *dec, double *inc) {
  return PXgetConstraintRanges(reinterpret_cast<pPXmodel>(t->pxModel), dec, inc);
}
int32_t pxw_get_nlp_ranges(TVQTYPE *t, int32_t *status, double *cdec, double *cinc, double *odec, double *oinc,
                           double *bdec, double *binc) {
  return PXgetNLPRanges(reinterpret_cast<pPXmodel>(t->pxModel), status, cdec, cinc, odec, oinc, bdec, binc);
}
/* ---- end of range wrappers ---- */

namespace {

constexpr int32_t kInt = 2, kDouble = 6;

// The progress callback while the library computes ranges: lets the host
// process its messages and asks the library to stop once a stop reason is
// recorded.
extern "C" int pump_cb(void *, int, void *userData) {
  auto *t = static_cast<TVQTYPE *>(userData);
  WINDOZ();
  return (t != nullptr && t->interruptFlag > 0) ? t->interruptFlag : 0;
}

void release_all(TVQTYPE *t) {
  TvqGenModel &g = t->gm;
  for (int32_t *id : {&g.xvarIncBlk, &g.xvarDecBlk, &g.xrowIncBlk, &g.xrowDecBlk})
    if (*id > 0) RLSBLK(t, id);
}

bool size_block(int32_t *wh, TVQTYPE *t, int32_t type, int32_t n, int32_t *id) {
  int32_t size = n > 0 ? n : 1, st = 0;
  SETBLK(&type, &size, wh, t, id, &st);
  return st == 0;
}

// The flag and first-value blocks that the lookups read beside the ranges:
// flag 0 (a linear item) and the current objective coefficient or
// right-hand side as the value.
bool fill_values(int32_t *wh, TVQTYPE *t, int32_t n, int32_t rows, const std::vector<double> &c,
                 const std::vector<double> &b, int32_t objPos) {
  TvqGenModel &g = t->gm;
  if (!size_block(wh, t, kInt, n, &g.xvarFlagBlk) || !size_block(wh, t, kDouble, n, &g.xvarValBlk) ||
      !size_block(wh, t, kInt, rows, &g.xrowFlagBlk) || !size_block(wh, t, kDouble, rows, &g.xrowValBlk))
    return false;
  for (int32_t k = 0; k < n; ++k) {
    blk_i(wh, t, g.xvarFlagBlk)[k] = 0;
    blk_d(wh, t, g.xvarValBlk)[k] = c[k];
  }
  for (int32_t p = 0; p < rows; ++p) {
    blk_i(wh, t, g.xrowFlagBlk)[p] = 0;
    blk_d(wh, t, g.xrowValBlk)[p] = 0.0;
  }
  const int32_t dummy = t->scal.dummy;
  for (size_t k = dummy; k + 1 < b.size(); ++k) {
    const int32_t p = (int32_t)k + objPos - dummy + 1;  // 1-based explicit position
    if (p >= 1 && p <= rows) blk_d(wh, t, g.xrowValBlk)[p - 1] = b[k];
  }
  return true;
}

}  // namespace

void GETRANGES(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqGenModel &g = t->gm;
  *status = 0;
  intptr_t fn = reinterpret_cast<intptr_t>(&pump_cb), data = reinterpret_cast<intptr_t>(t);
  (void)pxw_set_callback(t, &fn, &data);

  const int32_t n = t->nVars, m = t->nCons > 0 ? t->nCons - 1 : 0;
  const int32_t rows = m + 2;
  const int32_t objPos = g.objRow != 0 ? 1 : 0;
  if (!size_block(wh, t, kDouble, n, &g.xvarIncBlk) || !size_block(wh, t, kDouble, n, &g.xvarDecBlk) ||
      !size_block(wh, t, kDouble, rows, &g.xrowIncBlk) || !size_block(wh, t, kDouble, rows, &g.xrowDecBlk)) {
    *status = 1;
    release_all(t);
  } else if (g.nNonlinVars > 0 || g.nNonlinNz > 0) {
    if (t->nQuadTerms <= 0) {
      // nonlinear: the library's ranges of a linearisation at the solution
      std::vector<double> rdec((size_t)m + 1, 0.0), rinc((size_t)m + 1, 0.0);
      int32_t st = 0;
      int32_t rc = pxw_get_nlp_ranges(t, &st, rdec.data(), rinc.data(), blk_d(wh, t, g.xvarDecBlk),
                                      blk_d(wh, t, g.xvarIncBlk), nullptr, nullptr);
      if (rc > 0) {
        t->pxLastError = rc;
        core_setfield(t->msg.routineName, 800, "PXgetNLPRanges");
        *status = 3;
        release_all(t);
      } else {
        for (int32_t k = 0; k < m; ++k) {
          const int32_t p = k + objPos - t->scal.dummy + 1;
          if (p < 1 || p > rows || (t->scal.dummy != 0 && k == 0)) continue;
          blk_d(wh, t, g.xrowDecBlk)[p - 1] = rdec[k];
          blk_d(wh, t, g.xrowIncBlk)[p - 1] = rinc[k];
        }
        *status = rc;
      }
    }
    // a quadratic model gets no ranges; the report refuses it by itself
  } else {
    int32_t rc = pxw_get_objective_ranges(t, blk_d(wh, t, g.xvarDecBlk), blk_d(wh, t, g.xvarIncBlk));
    const char *routine = "PXgetObjectiveRanges";
    std::vector<double> rdec((size_t)m + 1, 1e30), rinc((size_t)m + 1, 1e30);
    if (rc <= 0) {
      routine = "PXgetConstraintRanges";
      rc = pxw_get_constraint_ranges(t, rdec.data(), rinc.data());
    }
    if (rc > 0) {
      t->pxLastError = rc;
      core_setfield(t->msg.routineName, 800, routine);
      *status = 3;
      release_all(t);
    } else {
      // element 1 is the objective row: unlimited, never printed as a range
      blk_d(wh, t, g.xrowDecBlk)[0] = blk_d(wh, t, g.xrowIncBlk)[0] = 1e30;
      for (int32_t k = 0; k < m; ++k) {
        const int32_t p = k + objPos - t->scal.dummy + 1;
        if (p < 1 || p > rows || (t->scal.dummy != 0 && k == 0)) continue;
        blk_d(wh, t, g.xrowDecBlk)[p - 1] = rdec[k];
        blk_d(wh, t, g.xrowIncBlk)[p - 1] = rinc[k];
      }
      // the lookups need the flag and value blocks beside the ranges
      std::vector<double> c((size_t)n + 1, 0.0), b((size_t)m + 1, 0.0);
      int32_t sense = 0;
      double k0 = 0.0;
      (void)pxw_get_obj_coefs(t, &sense, &k0, c.data());
      (void)pxw_get_rhs(t, b.data());
      if (!fill_values(wh, t, n, rows, c, b, objPos)) {
        *status = 1;
        release_all(t);
      } else {
        *status = rc;
      }
    }
  }
  intptr_t none = 0;
  (void)pxw_set_callback(t, &none, &none);
}
