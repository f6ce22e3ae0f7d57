/*
 * buildlrw.cpp - the row-wise linear build: a model declared linear goes to
 * the library one row at a time. Each row is translated alone into the
 * scalar model's arrays (a one-row buffer), its constants join the library's
 * number table, and its words are handed over as the objective or as a
 * constraint; the library checks each row for linearity and turns the rows
 * into a linear model when the build is closed.
 */
#include <cstdio>
#include <cstring>

#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "service.h"
#include "solve/solve.h"
#include "tvqtype.h"

namespace {

constexpr int32_t kTrimWords = 1000000;

int32_t library_failure(TVQTYPE *t, int32_t code, const char *routine) {
  t->pxLastError = code;
  core_setfield(t->msg.routineName, 800, routine);
  core_setfield(t->msg.text1, 800, routine);
  return 7;
}

int32_t build(int32_t *wh, TVQTYPE *t) {
  TvqScalar &s = t->scal;
  TvqGenModel &g = t->gm;
  int32_t st = 0;
  BUILDVTYPEARRAY(wh, t, &st);
  if (st != 0) return st == 1 ? 1 : 6;
  const int32_t F = g.nfix, L = g.lastRow, obj = g.objRow, n = g.nExplicit;
  const int32_t m = L - F - (obj > 0 ? 1 : 0);
  s.dummy = m < 1 || n < 1 ? 1 : 0;
  int32_t ncons = m + s.dummy, nobjs = 1, nvars = n + s.dummy;
  int32_t rc = pxw_load_lp_inst_row_wise_2(t, &ncons, &nobjs, &nvars, &s.varType, &s.lb, &s.ub);
  if (rc != 0) return library_failure(t, rc, "PXloadLPInstRowWise");
  if (s.dummy == 1) {
    int32_t words[2] = {SO_PUSHVAR, n}, len = 2, index = 0;
    rc = pxw_add_lrw_constraint(t, "E", &len, words, &index);
    if (rc != 0) return library_failure(t, rc, "PXaddLRWconstraint");
  }
  if (obj > 0) {
    int32_t *order = tavr::gm::row_tab(wh, t, GR_ORDER), *inv = tavr::gm::row_tab(wh, t, GR_INV);
    int32_t p = inv[obj - 1];
    if (p > F + 1) {
      int32_t other = order[F];
      order[F] = obj, order[p - 1] = other;
      inv[obj - 1] = F + 1, inv[other - 1] = p;
    }
    s.constBase = 0;
  } else {
    double zero = 0.0;
    int32_t one = 1;
    rc = pxw_add_lrw_numbers(t, &one, &zero);
    if (rc != 0) return library_failure(t, rc, "PXaddLRWNumbers");
    int32_t words[2] = {SO_PUSHNUM, 0}, len = 2, sense = 1, index = 0;
    rc = pxw_add_lrw_objective(t, &sense, &len, words, &index);
    if (rc != 0) return library_failure(t, rc, "PXaddLRWobjective");
    s.constBase = 1;
  }
  char caption[] = " Generating linear program ...\0";
  int32_t steps = L - F;
  TSBPOST(t, &steps, caption, static_cast<int32_t>(sizeof caption - 1));
  for (int32_t p = F + 1; p <= L; ++p) {
    int32_t step = p - F;
    TSBUPDT(&step);
    WATSUPSLV(t);
    int32_t reason = CHKINTR(t);
    if (reason == 1 || reason == 4) return 9;
    if (reason == 2) return 10;
    if (reason == 3) return 11;
    s.constBase += s.constCount;
    s.insCount = 0;
    s.constCount = 0;
    int32_t r = tavr::gm::row_tab(wh, t, GR_ORDER)[p - 1];
    t->pxLastError = r;
    const int32_t code = tavr::gm::row_tab(wh, t, GR_KIND)[r - 1];
    int32_t stage = 0, prop = 0, rnd = 0;
    SCALARIZEROW(wh, t, &r, &stage, &prop, &rnd, &st);
    if (st >= 1) return st;
    if (s.constCount > 0) {
      rc = pxw_add_lrw_numbers_2(t, &s.constCount, &s.consts);
      if (rc != 0) return library_failure(t, rc, "PXaddLRWNumbers");
    }
    int32_t index = 0, result = 0;
    if (p == F + 1 && obj > 0) {
      int32_t sense = code == -2 ? 1 : -1;
      rc = pxw_add_lrw_objective_2(t, &sense, &s.insCount, &s.ins, &index);
      if (rc == 2054) result = 8;
      else if (rc != 0) return library_failure(t, rc, "PXaddLRWobjective");
    } else {
      const char *letter = code == -1 ? "G" : code == 1 ? "L" : "E";
      rc = pxw_add_lrw_constraint_2(t, letter, &s.insCount, &s.ins, &index);
      if (rc == 2054) result = 8;
      else if (rc == 11 || rc == 2019) return 16;
      else if (rc != 0) return library_failure(t, rc, "PXaddLRWconstraint");
    }
    if (result == 8) {
      char name[800];
      int32_t len = 799;
      MKROWNAME(wh, t, &r, name, &len);
      std::memset(t->msg.routineName, ' ', 800);
      if (len > 0) std::memcpy(t->msg.routineName, name, static_cast<size_t>(len < 800 ? len : 800));
      return 8;
    }
    if (s.insCap > kTrimWords) {
      if (t->traceLevel >= 1) {
        char line[120];
        std::snprintf(line, sizeof line, " TRIM BACK MAX INS FROM: %d TO: %d", s.insCap, kTrimWords);
        core_say(t, t->curOut, line);
        PRINTB();
      }
      int32_t type = 2, cnt = kTrimWords, as = 0;
      CREALLOC(&type, &cnt, &s.ins, &as);
      if (as == 0) s.insCap = cnt;
    }
  }
  rc = pxw_build_lrw_model(t);
  if (rc != 0) return library_failure(t, rc, "PXbuildLRWModel");
  return 0;
}

}  // namespace

void BUILDLRW(int32_t *wh, TVQTYPE *t, int32_t *status) {
  RLSSCALAR(wh, t);
  RLSCBUFS(wh, t);
  *status = build(wh, t);
  TSBREMV();
  RLSSCALAR(wh, t);
}
