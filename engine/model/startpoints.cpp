/*
 * startpoints.cpp - the starting point handed to the library before a solve
 * (PASSSTARTPTS): the value the engine holds for each column's variable,
 * passed through one of the library's five start-point loads as the IPSTRT
 * setting selects (all variables or only integer ones, full vector or
 * column/value pairs, doubles or truncated integers). A linear model with
 * continuous variables gets none. A library refusal is reported here and
 * the solve goes on without a start point.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "service.h"
#include "tvqtype.h"


namespace {
constexpr int32_t kIPSTRT = 140;  // SET parameter: which start-point load, if any
}

namespace tavr::scal {

// A double as a 24-column output item (also used by the scalar dumps): fixed notation with 15 significant
// digits in the first 19 columns and 5 blanks for magnitudes from 0.1 up to
// 1e15, otherwise d.ddddddddddddddddE+ddd right-aligned.
std::string double_item(double v) {
  char buf[64];
  const double a = std::fabs(v);
  if (a >= 0.1 && a < 1e15) {
    std::snprintf(buf, sizeof buf, "%.14e", a);  // the exponent after rounding
    int e = std::atoi(std::strchr(buf, 'e') + 1);
    int decimals = 14 - e;
    if (decimals < 0) decimals = 0;
    std::snprintf(buf, sizeof buf, "%19.*f     ", decimals, v);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.15e", v);
  char *e = std::strchr(buf, 'e');
  const int ex = std::atoi(e + 1);
  *e = '\0';
  char out[64];
  std::snprintf(out, sizeof out, "%sE%c%03d", buf, ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
  std::snprintf(buf, sizeof buf, "%24s", out);
  return buf;
}

}  // namespace tavr::scal

namespace {

const char *const kRoutine[9] = {"",
                                 "PXloadVarStartPoint",
                                 "PXloadMIPVarStartPoint",
                                 "PXloadVarStartPointPartial",
                                 "PXloadMIPVarStartPointPartial",
                                 "PXloadVarStartPointPartial",
                                 "PXloadMIPVarStartPointPartial",
                                 "PXloadPrimalStartPoint",
                                 "PXloadPrimalStartPoint"};

void trace_point(int32_t *wh, TVQTYPE *t, int32_t slot, double value) {
  char name[800];
  const int32_t w = t->wsInt[P_LINLEN];
  int32_t len = w > 0 && w < 800 ? w : 800;
  MKVARNAME(wh, t, &slot, name, &len);
  std::string line = "  PASSING POINT: " + std::string(name, (size_t)(len > 0 ? len : 0)) + "   " +
                     tavr::scal::double_item(value);
  core_say(t, t->curOut, line.c_str());
}

}  // namespace

void PASSSTARTPTS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqGenModel &g = t->gm;
  int32_t mode = t->wsInt[kIPSTRT];
  if (mode == 9) mode = t->nIntVars <= 0 ? 7 : 8;
  *status = 0;
  if (mode <= 0 || mode > 8) return;
  if (g.nNonlinRows <= 0 && t->nIntVars <= 0) return;

  const int32_t ncols = t->nVars;
  int32_t valBlk = 0, idxBlk = 0, st1 = 0, st2 = 0, tD = 6, tI = 2;
  int32_t size = ncols > 0 ? ncols : 1;
  SETBLK(&tD, &size, wh, t, &valBlk, &st1);
  size = ncols > 0 ? ncols : 1;
  if (st1 == 0) SETBLK(&tI, &size, wh, t, &idxBlk, &st2);
  if (st1 > 0 || st2 > 0) {
    RLSBLK(t, &valBlk);
    RLSBLK(t, &idxBlk);
    *status = 1;
    return;
  }

  const int32_t dummy = t->scal.dummy != 0 ? 1 : 0;
  const int32_t nvar = g.nExplicit;
  const bool intOnly = mode == 5 || mode == 6 || mode == 8;
  int32_t k = 0;
  for (int32_t f = 1; f <= ncols - dummy; ++f) {
    int32_t slot = 0;
    double v = 0.0;
    if (f <= nvar) {
      slot = tavr::gm::var_order(wh, t)[f + g.nfix - 1];
      v = blk_d(wh, t, t->varBlk[VT_VALUE])[slot - 1];
    }
    // A column past the model's variables has no integer flag: it counts as
    // continuous.
    if (intOnly && (slot == 0 || blk_i(wh, t, t->varBlk[VT_INTFLAG])[slot - 1] == 0)) continue;
    blk_d(wh, t, valBlk)[k] = v;
    blk_i(wh, t, idxBlk)[k] = f - 1;
    ++k;
    if (t->traceLevel >= 1 && slot > 0) trace_point(wh, t, slot, v);
  }
  if (dummy != 0 && mode <= 4 && k < ncols) {
    blk_d(wh, t, valBlk)[k] = 0.0;
    blk_i(wh, t, idxBlk)[k] = ncols - 1;
    ++k;
  }
  if (mode == 4 || mode == 6) {
    // The integer values overwrite the doubles in place, front to back.
    double *d = blk_d(wh, t, valBlk);
    int32_t *n = blk_i(wh, t, valBlk);
    for (int32_t i = 0; i < k; ++i) n[i] = static_cast<int32_t>(std::trunc(d[i]));
  }
  double *vals = blk_d(wh, t, valBlk);
  int32_t *idx = blk_i(wh, t, idxBlk);
  int32_t rc = 0;
  switch (mode) {
    case 1: rc = pxw_load_var_start_point(t, vals); break;
    case 2: rc = pxw_load_mip_var_start_point(t, vals); break;
    case 3: case 5: rc = pxw_load_var_start_point_partial(t, &k, idx, vals); break;
    case 4: case 6: rc = pxw_load_mip_var_start_point_partial(t, &k, idx, blk_i(wh, t, valBlk)); break;
    default: rc = pxw_load_primal_start_point(t, &k, idx, vals); break;
  }
  if (rc != 0) {
    t->pxLastError = rc;
    core_setfield(t->msg.routineName, 800, kRoutine[mode]);
    core_setfield(t->msg.text1, 800, kRoutine[mode]);
    core_setfield(g.failRoutine, 800, kRoutine[mode]);
    t->msg.iarg[0] = rc;
    core_msg(t, 191);
  }
  RLSBLK(t, &valBlk);
  RLSBLK(t, &idxBlk);
}

namespace tavr::scal {

int32_t solve_pass_blocks(int32_t *wh, TVQTYPE *t) {
  int32_t n = 0;
  FINDPARAM(t, "BNPBLK", 6, &n);
  if (n < 1 || t->wsInt[n] != 1) return 0;
  int32_t st = 0;
  PASSBLOCKS(wh, t, &st);
  if (st == 1) {
    core_msg(t, 0);
    return 2001;
  }
  if (st == 2) {
    std::string routine(t->msg.routineName, sizeof t->msg.routineName);
    routine.erase(routine.find_last_not_of(' ') + 1);
    core_pxfail(t, routine.c_str(), t->pxLastError);
    return t->pxLastError != 0 ? t->pxLastError : PXW_UNAVAILABLE;
  }
  return 0;
}

int32_t solve_pass_start(int32_t *wh, TVQTYPE *t) {
  int32_t st = 0;
  PASSSTARTPTS(wh, t, &st);
  if (st == 1) {
    core_msg(t, 0);
    return 2001;
  }
  return 0;
}

}  // namespace tavr::scal
