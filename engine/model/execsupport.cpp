/*
 * execsupport.cpp - small routines the statement executor, the numeric
 * evaluator and the compile driver share: the check of a number or text
 * format template, the kind of an expression over several operands, the
 * base index of the compiled code, and new bounds for an element.
 */
#include <algorithm>
#include <cmath>

#include "core.h"
#include "model/gen.h"
#include "tvqtype.h"

int32_t CHKFMTTEMPLATE(char *tmpl, int32_t len, int32_t *numeric) {
  int32_t l = LENNUL(tmpl, len);
  if (l < 1 || tmpl[0] != '%') return 0;
  enum { FLAG, WIDTH, POINT, PRECISION, CONVERSION, END } state = FLAG;
  int32_t widthDigits = 0, precisionDigits = 0;
  for (int32_t i = 1; i < l; ++i) {
    if (tmpl[i] == 'F') tmpl[i] = 'f';
    if (tmpl[i] == 'S') tmpl[i] = 's';
    char c = tmpl[i];
    bool taken = false;
    while (!taken) {
      switch (state) {
        case FLAG:
          if (c == ' ' || c == '-' || c == '+' || c == '#') taken = true;
          else state = WIDTH;
          break;
        case WIDTH:
          if (c >= '0' && c <= '9') {
            ++widthDigits;
            taken = true;
          } else {
            state = POINT;
          }
          break;
        case POINT:
          if (c == '.') taken = true;
          state = PRECISION;
          break;
        case PRECISION:
          if (c >= '0' && c <= '9') {
            ++precisionDigits;
            taken = true;
          } else {
            state = CONVERSION;
          }
          break;
        case CONVERSION: {
          bool ok = *numeric != 0 ? (c == 'f' || c == 'e' || c == 'E' || c == 'g' || c == 'G') : c == 's';
          if (!ok) return 0;
          state = END;
          taken = true;
          break;
        }
        case END:
          return 0;
      }
    }
  }
  return widthDigits <= 2 && precisionDigits <= 2 ? -1 : 0;
}

void COMBINEKINDS(int32_t *wh, TVQTYPE *t, int32_t *kinds, int32_t *refs, int32_t *n) {
  int32_t kind = KIND_NUM;
  for (int32_t i = 0; i < *n && kind == KIND_NUM; ++i) {
    if (kinds[i] == KIND_VARDEP) kind = KIND_VARDEP;
    else if (kinds[i] == KIND_ELEM && blk_i(wh, t, t->varBlk[VT_STATUS])[refs[i] - 1] < 4) kind = KIND_VARDEP;
  }
  kinds[0] = kind;
  refs[0] = -1;
}

void CODEBASE(TVQTYPE *t, int32_t *index) { *index = t->bt.start[t->comp.ilist]; }

void APPLYBOUNDS(int32_t *wh, TVQTYPE *t, int32_t *element, double *lower, double *upper, int32_t *status) {
  const double inf = t->inf;
  int32_t e = std::abs(*element);
  double L = *lower, U = *upper;
  if (std::fabs(L) > inf || std::fabs(U) > inf) {
    *status = 1;
    return;
  }
  if (L == 0.0 && U == -inf) {
    L = -inf;
    U = inf;
  }
  double *lb = blk_d(wh, t, t->varBlk[VT_LB]) + (e - 1);
  double *ub = blk_d(wh, t, t->varBlk[VT_UB]) + (e - 1);
  double sL = *lb, sU = *ub;
  if (sL == 0.0 && sU == -inf) {
    sL = -inf;
    sU = inf;
  }
  double nL = L, nU = U;
  if (!(sL == 0.0 && sU >= inf)) {
    nL = std::max(L, sL);
    nU = std::min(U, sU);
  }
  if (nU < nL) {
    *status = 2;
    return;
  }
  int32_t *state = blk_i(wh, t, t->varBlk[VT_STATUS]) + (e - 1);
  double *value = blk_d(wh, t, t->varBlk[VT_VALUE]) + (e - 1);
  if (*state < 4) *value = std::min(nU, std::max(*value, nL));
  if (nL <= -inf && nU >= inf) {
    nL = 0.0;
    nU = -inf;
    if (*state < 4) *state = 1;
  }
  *lb = nL;
  *ub = nU;
  *status = 0;
}
