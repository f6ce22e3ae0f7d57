/*
 * rangereport.cpp - the range report of the held LP solution: for each
 * variable its current objective coefficient with the allowable increase
 * and decrease that keep the basis, and for each constraint row its current
 * right-hand side with the allowable increase and decrease. The ranges are
 * those that the range analysis stored after the solve; a range at or beyond
 * 1e30 shows as INFINITY, a nonlinear row or variable as NONLINEAR.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core.h"
#include "model/genmodel.h"
#include "neighbours.h"
#include "service.h"
#include "solve.h"
#include "tvqtype.h"

namespace {

using tavr::solve::fmt_number;
using tavr::solve::say;

constexpr int32_t kName = 23, kCol = 17;

std::string pad_left(const std::string &s, size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

std::string range_text(double v) {
  if (std::fabs(v) >= 1e30) return pad_left("INFINITY", kCol);
  return fmt_number(v, kCol);
}

void range_line(TVQTYPE *t, const std::string &name, double cur, int32_t rc, double inc, double dec) {
  if (rc == 1) {
    say(t, pad_left(name, kName) + pad_left("NONLINEAR", kCol));
    return;
  }
  say(t, pad_left(name, kName) + fmt_number(cur, kCol) + range_text(inc) + range_text(dec));
}

}  // namespace

void RANGEREPORT(int32_t *wh, TVQTYPE *t) {
  const TvqSolve &s = t->solve;
  const TvqGenModel &g = t->gm;
  if (!t->solutionHeld || g.xvarIncBlk <= 0 || g.xrowIncBlk <= 0) {
    core_msg(t, 122);
    return;
  }
  std::vector<double> c((size_t)s.nCols + 1, 0.0), b((size_t)s.nRows + 1, 0.0);
  int32_t sense = 0;
  double k0 = 0.0;
  (void)pxw_get_obj_coefs(t, &sense, &k0, c.data());
  (void)pxw_get_rhs(t, b.data());

  core_blank(t, t->curOut);
  say(t, " Ranges in which the basis is unchanged:");
  core_blank(t, t->curOut);
  say(t, pad_left("Objective Coefficient Ranges:", kName + 3 * kCol - 6));
  core_blank(t, t->curOut);
  say(t, pad_left("", kName) + pad_left("Current", kCol) + pad_left("Allowable", kCol) + pad_left("Allowable", kCol));
  say(t, pad_left("Variable", kName) + pad_left("Coefficient", kCol) + pad_left("Increase", kCol) +
             pad_left("Decrease", kCol));
  for (int32_t k = 0; k < s.nCols && k < g.nExplicit; ++k) {
    int32_t kk = k;
    int32_t slot = LIBCOL2VAR(wh, t, &kk);
    if (slot < 1) continue;
    double value = 0.0, inc = 0.0, dec = 0.0;
    int32_t clean = 1;
    int32_t rc = GETVARVALS(wh, t, &slot, &clean, &value, &inc, &dec);
    range_line(t, tavr::solve::column_name(wh, t, k), c[k], rc, inc, dec);
  }
  core_blank(t, t->curOut);
  say(t, pad_left("Righthand Side Ranges:", kName + 3 * kCol - 10));
  core_blank(t, t->curOut);
  say(t, pad_left("Row", kName) + pad_left("Current", kCol) + pad_left("Allowable", kCol) + pad_left("Allowable", kCol));
  say(t, pad_left("", kName) + pad_left("RHS", kCol) + pad_left("Increase", kCol) + pad_left("Decrease", kCol));
  for (int32_t i = 0; i < s.nRows; ++i) {
    if (t->scal.dummy != 0 && i == 0) continue;
    int32_t ii = i;
    int32_t row = LIBROW2ROW(wh, t, &ii);
    if (row < 1) continue;
    double value = 0.0, inc = 0.0, dec = 0.0;
    int32_t clean = 1;
    int32_t rc = GETROWVALS(wh, t, &row, &clean, &value, &inc, &dec);
    range_line(t, tavr::solve::row_name(wh, t, i), b[i], rc, inc, dec);
  }
  core_blank(t, t->curOut);
}
