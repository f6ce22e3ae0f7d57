/*
 * execsupport.cpp - small routines the statement executor, the numeric
 * evaluator and the compile driver share: the check of a number or text
 * format template, the kind of an expression over several operands, the
 * base index of the compiled code, new bounds for an element, the
 * resolution of attribute, member and row references on the executor's
 * stack, and the runs of a stretch of compiled code in calc mode.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/symtab.h"
#include "model/xecute.h"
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

void RESOLVEREF(int32_t *wh, TVQTYPE *t, int32_t *pos, int32_t *kinds, int32_t *refs, int32_t *errs,
                double *values, int32_t *frameCount, const int32_t *frame, int32_t *handleCount,
                int32_t *handleLimit, int32_t *handles, int32_t *status) {
  using namespace tavr::comp;
  const int32_t p = *pos - 1;  // the stack arrays are passed from their first entry
  const int32_t kind = kinds[p];
  *status = 0;
  if (kind != XK_ATTRREF && kind != XK_SETREF && kind != XK_NAMEDROW) return;
  const int32_t nf = *frameCount;
  double sub[512];
  auto take = [&](int32_t d) {
    if (d > 512 || nf < d) return false;
    for (int32_t k = 0; k < d; ++k) sub[k] = frame[nf - d + k];
    return true;
  };
  if (kind == XK_ATTRREF) {
    int32_t a = refs[p];
    int32_t s = iget(wh, t, t->comp.idOwnr, a);
    int32_t d = std::max(1, set_positions(wh, t, s));
    if (nf < d) {
      t->msg.iarg[0] = s;
      t->msg.iarg[1] = a - iget(wh, t, last_ub(t->comp), s) + 1;
      *status = 2;
      return;
    }
    if (!take(d)) {
      *status = 58;
      return;
    }
    int32_t local = a - iget(wh, t, last_ub(t->comp), s) + 1, mode = 0, last = d;
    std::vector<int32_t> tags(d, KIND_NUM);
    int32_t slot = TUPLEPOS(wh, t, &local, &s, &mode, sub, tags.data(), &last);
    if (slot < 1) {
      *status = 58;
      return;
    }
    values[p] = blk_d(wh, t, t->varBlk[VT_VALUE])[slot - 1];
  } else if (kind == XK_NAMEDROW) {
    int32_t r = refs[p];
    int32_t d = std::max(0, iget(wh, t, t->comp.rowDim, r));
    if (!take(d)) {
      *status = 58;
      return;
    }
    int32_t last = d;
    int32_t row = FINDROW(wh, t, &r, nullptr, sub, &last);
    if (row == 0) {
      *status = 58;
      return;
    }
    values[p] = t->gm.frameBlk > 0 && t->genDblBlk[GR_VALUE] > 0 ? tavr::gm::row_dbl(wh, t, GR_VALUE)[row - 1] : 0.0;
  } else {
    if (*handleCount >= *handleLimit) {
      *status = 21;
      return;
    }
    *handleCount += 1;
    handles[*handleCount - 1] = 0;
    int32_t s = refs[p];
    int32_t positions = set_positions(wh, t, s);
    int32_t d = std::max(1, positions);
    if (!take(d)) {
      *status = 58;
      return;
    }
    int32_t zero = 0, mode = 0, last = d;
    std::vector<int32_t> tags(d, KIND_NUM);
    int32_t at = TUPLEPOS(wh, t, &zero, &s, &mode, sub, tags.data(), &last);
    if (at < 1) {
      *status = 58;
      return;
    }
    int32_t member = positions == 0 ? static_cast<int32_t>(sub[0]) : (at - 1) / positions + 1;
    char text[800];
    int32_t len = 800, st = 0;
    MEMBERLABEL(wh, t, &s, &member, text, &len, &st);
    if (st != 0) {
      *status = 58;
      return;
    }
    int32_t type = 1, size = len + 1, id = 0;
    SETBLK(&type, &size, wh, t, &id, &st);
    if (st != 0) {
      *status = 58;
      return;
    }
    std::memcpy(blk_c(wh, t, id), text, len);
    blk_c(wh, t, id)[len] = '\0';
    handles[*handleCount - 1] = id;
    values[p] = member;
  }
  kinds[p] = KIND_NUM;
  refs[p] = -1;
  errs[p] = 0;
}

void EXECRANGE(int32_t *wh, TVQTYPE *t, int32_t *start, int32_t *end, int32_t *status) {
  XERRCTX ctx{};
  std::memset(ctx.text1, ' ', sizeof ctx.text1);
  std::memset(ctx.text2, ' ', sizeof ctx.text2);
  int32_t calc = -1, notFinished = 0, numdef = 0, objRow = 0, deferred = 0, ipass = 1, label = 0, line = 0;
  double result = 0;
  XecList rows[XL_COUNT]{};
  t->exec.calcRunning = 1;
  XECUTES_P(wh, t, wh, start, end, &calc, &notFinished, &numdef, nullptr, nullptr, &objRow, &deferred, &ipass,
            &result, &label, rows, &line, &ctx, status);
  t->exec.calcRunning = 0;
  if (*status != 0) {
    TvqMessageSlots &m = t->msg;
    for (int k = 0; k < 4; ++k)
      if (ctx.iw[k] != 0) m.iarg[k] = ctx.iw[k];
    for (int k = 0; k < 5; ++k)
      if (ctx.dv[k] != 0.0) m.narg[k] = ctx.dv[k];
    auto blank = [](const char *s) {
      for (size_t k = 0; k < 800; ++k)
        if (s[k] != ' ' && s[k] != '\0') return false;
      return true;
    };
    if (!blank(ctx.text1)) std::memcpy(m.text1, ctx.text1, 800);
    if (!blank(ctx.text2)) std::memcpy(m.text2, ctx.text2, 800);
  }
  t->gen.curLine = line;
  t->msg.statementLine = line;
  XECFREELISTS(rows);
}

void EXECEXPR(int32_t *wh, TVQTYPE *t, int32_t *k, int32_t *status) {
  TvqCompiler &c = t->comp;
  if (c.writeList <= 0 || c.writePtr <= 0 || *k < 1 || *k > c.numWrite) {
    *status = 58;
    return;
  }
  int32_t start = tavr::comp::iget(wh, t, c.writePtr, *k);
  int32_t end = tavr::comp::iget(wh, t, c.writePtr, *k + 1) - 1;
  int32_t keep = c.ilist;
  c.ilist = c.writeList;
  EXECRANGE(wh, t, &start, &end, status);
  c.ilist = keep;
}
