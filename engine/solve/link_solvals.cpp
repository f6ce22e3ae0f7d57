/*
 * link_solvals.cpp - the one way every output reads solution values: a
 * variable's value and reduced cost (GETVARSOL), a generated row's slack or
 * surplus and dual price (GETROWSOL) under the display-zero rule (CLEANZERO)
 * and the sign convention of the row type, the scenario statistics of a
 * stochastic model (GETSPSTATS), the rows of one constraint object with
 * their values (GETROWINST) and the @STATUS() code of the last solve
 * (ATTRCLASS).
 *
 * The held solution is kept in library order (solve_state.h); a generated
 * row reaches its library constraint through the row map of the held
 * solution, and a row with no library constraint was solved in advance by
 * the structural analysis (substituted): it has no slack and no dual price.
 */
#include <cmath>
#include <cstring>

#include "core.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "pexor.h"
#include "solve/link.h"
#include "tvqtype.h"

namespace {

constexpr int32_t kDualco = 46, kCutoff = 51;

// Library constraint (0-based) of generated row r, -1 when it has none.
int32_t lib_row_of(int32_t *wh, TVQTYPE *t, int32_t r) {
  const TvqSolve &s = t->solve;
  if (s.rowGenBlk <= 0) return -1;
  const int32_t *gen = blk_i(wh, t, s.rowGenBlk);
  for (int32_t i = 0; i < s.nRows; ++i)
    if (gen[i] == r) return i;
  return -1;
}

// Library column (0-based) holding VARTABLE slot j, -1 when none.
int32_t lib_col_of(int32_t *wh, TVQTYPE *t, int32_t j) {
  const TvqSolve &s = t->solve;
  if (s.colSlotBlk <= 0) return -1;
  const int32_t *slot = blk_i(wh, t, s.colSlotBlk);
  for (int32_t k = 0; k < s.nCols; ++k)
    if (slot[k] == j) return k;
  return -1;
}

}  // namespace

void CLEANZERO(TVQTYPE *t, double *x) {
  const double cut = t->wsDbl[kCutoff];
  if (!(std::fabs(*x) > cut)) *x = 0.0;
}

void GETVARSOL(int32_t *wh, TVQTYPE *t, int32_t *slot, double *value, double *redcost, int32_t *clean) {
  const int32_t j = *slot;
  *value = 0.0;
  *redcost = 0.0;
  if (j >= 1 && j <= t->varCap && t->varBlk[VT_VALUE] > 0) *value = blk_d(wh, t, t->varBlk[VT_VALUE])[j - 1];
  const int32_t k = t->solutionHeld ? lib_col_of(wh, t, j) : -1;
  if (k >= 0 && t->solve.djBlk > 0) *redcost = blk_d(wh, t, t->solve.djBlk)[k];
  else if (j >= 1 && j <= t->varCap && t->varBlk[VT_VALUE2] > 0) *redcost = blk_d(wh, t, t->varBlk[VT_VALUE2])[j - 1];
  if (*clean) {
    CLEANZERO(t, value);
    CLEANZERO(t, redcost);
  }
}

void GETROWSOL(int32_t *wh, TVQTYPE *t, int32_t *row, double *slack, double *dual, int32_t *clean) {
  const TvqSolve &s = t->solve;
  const int32_t r = *row;
  *slack = 0.0;
  *dual = 0.0;
  // The objective row carries the objective value and its sense, as the
  // solution report shows it.
  if (r >= 1 && r == t->gm.objRow) {
    *slack = s.objValue;
    if (*clean) CLEANZERO(t, slack);
    if (t->wsInt[kDualco] > 0) *dual = s.objSense < 0 ? 1.0 : -1.0;
    return;
  }
  const int32_t i = lib_row_of(wh, t, r);
  if (i >= 0 && s.slackBlk > 0) {
    *slack = blk_d(wh, t, s.slackBlk)[i];
    if (*clean) CLEANZERO(t, slack);
  }
  const int32_t type = (r >= 1 && r <= t->genRows && t->genIntBlk[GR_KIND] > 0)
                           ? tavr::gm::row_tab(wh, t, GR_KIND)[r - 1]
                           : 1;
  if (t->solutionHeld & 1) {
    if (type == 0 && *slack != 0.0) *slack = -std::fabs(*slack);
    else if (type == -1) *slack = -*slack;
  }
  if (t->wsInt[kDualco] > 0 && s.dualBlk > 0 && i >= 0) {
    *dual = blk_d(wh, t, s.dualBlk)[i];
    if (*clean) CLEANZERO(t, dual);
  }
}

void GETSPSTATS(int32_t *, TVQTYPE *t, int32_t *, int32_t *, int32_t *, double *stats, int32_t *) {
  // Scenario solutions are not held by this build: a model is never
  // stochastic here, which is the first case of the statistics.
  const double big = 1e307;
  (void)t;
  stats[0] = 0.0;
  stats[1] = 0.0;
  stats[2] = big;
  stats[3] = -big;
}

void GETROWINST(int32_t *wh, TVQTYPE *t, int32_t *k, int32_t *rows, int32_t *slack, int32_t *dual,
                int32_t *incr, int32_t *decr, int32_t *count, int32_t *cap, int32_t *status) {
  const TvqCompiler &c = t->comp;
  *count = 0;
  *status = 0;
  bool substituted = false;
  auto trim = [&]() {
    *cap = *count;
    int32_t ids[5] = {*rows, *slack, *dual, *incr, *decr};
    int32_t *out[5] = {rows, slack, dual, incr, decr};
    for (int32_t b = 0; b < 5; ++b) {
      if (*count < 1) {
        RLSBLK(t, out[b]);
        continue;
      }
      int32_t type = b == 0 ? 2 : 6, size = *count, st = 0;
      SETBLK(&type, &size, wh, t, out[b], &st);
      (void)ids;
    }
  };
  if (*k < 1 || *k > c.numRowNames) {
    *status = 1;
    trim();
    return;
  }
  const int32_t *label = t->genIntBlk[GR_LABEL] > 0 ? tavr::gm::row_tab(wh, t, GR_LABEL) : nullptr;
  const int32_t dualLevel = t->wsInt[kDualco];
  for (int32_t r = 1; label != nullptr && r <= t->genRows; ++r) {
    if (label[r - 1] != *k) continue;
    *count += 1;
    if (*count == 1 && tavr::names::int_at(wh, t, c.rowDim, *k) > 32) {
      *count = 0;
      *status = 3;
      trim();
      return;
    }
    if (*count > *cap) {
      const int32_t want = 2 * *cap + 64;
      int32_t *out[5] = {rows, slack, dual, incr, decr};
      for (int32_t b = 0; b < 5; ++b) {
        int32_t type = b == 0 ? 2 : 6, size = want, st = 0;
        SETBLK(&type, &size, wh, t, out[b], &st);
        if (st != 0) {
          *count -= 1;
          *status = 2;
          trim();
          return;
        }
      }
      *cap = want;
      label = tavr::gm::row_tab(wh, t, GR_LABEL);
    }
    int32_t rr = r, one = -1;
    double sl = 0.0, du = 0.0, up = 0.0, down = 0.0;
    GETROWSOL(wh, t, &rr, &sl, &du, &one);
    if (r != t->gm.objRow && lib_row_of(wh, t, r) < 0) {
      substituted = true;
    } else if (dualLevel == 0) {
      du = 0.0;
    } else if (r == t->gm.objRow) {
      up = down = 1e30;
    }
    // No range blocks are kept by this build's solve: ranges read 0.
    const int32_t j = *count - 1;
    blk_i(wh, t, *rows)[j] = r;
    blk_d(wh, t, *slack)[j] = sl;
    blk_d(wh, t, *dual)[j] = du;
    blk_d(wh, t, *incr)[j] = up;
    blk_d(wh, t, *decr)[j] = down;
  }
  *status = substituted ? 4 : 0;
  trim();
}

void ATTRCLASS(TVQTYPE *t, int32_t *code) {
  switch (t->solve.pxStatus) {
    // The library ends a simplex solve of an LP with its basic-optimal
    // status: the basis is optimal, and a program asking @STATUS() is told
    // so (code 0), not that the status is undetermined.
    case PX_STATUS_OPTIMAL:
    case PX_STATUS_BASIC_OPTIMAL: *code = 0; break;
    case PX_STATUS_INFEASIBLE: *code = 1; break;
    case PX_STATUS_UNBOUNDED: *code = 2; break;
    case PX_STATUS_FEASIBLE: *code = 4; break;
    case PX_STATUS_INFORUNB: *code = 5; break;
    case PX_STATUS_LOCAL_OPTIMAL: *code = 6; break;
    case 9: *code = 7; break;  // local infeasible
    case 10: *code = 8; break;  // cut off
    case PX_STATUS_NUMERICAL_ERROR: *code = 9; break;
    default: *code = 3; break;
  }
}
