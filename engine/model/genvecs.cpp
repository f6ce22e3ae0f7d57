/*
 * genvecs.cpp - the generated model's vectors: SLIDEVECS closes the gap
 * between the low region (scalar slots) and the high region (set attribute
 * values) of VARTABLE before generation, and four lookups translate between
 * the engine's row and slot numbers and the library model's numbering, and
 * read the values and ranges stored per explicit row and variable.
 */
#include <cstring>

#include "core.h"
#include "gen_int.h"
#include "genmodel.h"
#include "hostcb.h"
#include "model/gen.h"
#include "tvqtype.h"

namespace {

constexpr double kNoRange = 1e30;

void trace2(TVQTYPE *t, const char *text, int32_t a, int32_t b, int nvals) {
  if (nvals == 2) tavr::gen::trace(t, 2, tavr::gen::tr(text, {a, b}));
  else tavr::gen::trace(t, 2, tavr::gen::tr(text, {a}));
}

int32_t stored_values(int32_t *wh, TVQTYPE *t, int32_t p, int32_t limit, int32_t flagBlk, int32_t valBlk,
                      int32_t incBlk, int32_t decBlk, int32_t cleanFlag, double *value, double *inc,
                      double *dec) {
  if (p < 1 || p > limit || flagBlk <= 0 || valBlk <= 0 || incBlk <= 0 || decBlk <= 0) {
    *inc = kNoRange;
    *dec = kNoRange;
    return 2;
  }
  int32_t rc;
  if (blk_i(wh, t, flagBlk)[p - 1] >= 1) {
    *value = 0.0;
    rc = 1;
  } else {
    *value = blk_d(wh, t, valBlk)[p - 1];
    if (cleanFlag != 0) *value = tavr::gen::cleanzero(t, *value);
    rc = 0;
  }
  *inc = blk_d(wh, t, incBlk)[p - 1];
  *dec = blk_d(wh, t, decBlk)[p - 1];
  if (cleanFlag != 0) {
    *inc = tavr::gen::cleanzero(t, *inc);
    *dec = tavr::gen::cleanzero(t, *dec);
  }
  return rc;
}

}  // namespace

void SLIDEVECS(int32_t *wh, TVQTYPE *t) {
  const int32_t cap = t->varCap, low = t->varRegular, high = t->varTail;
  const int32_t total = low + high;
  const int32_t from = cap - high + 1;
  const bool stoch = t->stochFlag >= 0;
  if (low + 1 < from && high > 0) {
    trace2(t, "SLIDE VECTORS DOWN IN MEM, FROM, TO:", from, low + 1, 2);
    for (int32_t f = 0; f < VT_NFIELDS; ++f) {
      if (f >= VT_STAGE && !stoch) continue;
      if (t->varBlk[f] <= 0) continue;
      const bool dbl = f >= VT_VALUE && f <= VT_UB;
      for (int32_t dst = low + 1; dst <= total; ++dst) {
        int32_t src = from + (dst - low - 1);
        if (dbl) blk_d(wh, t, t->varBlk[f])[dst - 1] = blk_d(wh, t, t->varBlk[f])[src - 1];
        else blk_i(wh, t, t->varBlk[f])[dst - 1] = blk_i(wh, t, t->varBlk[f])[src - 1];
      }
    }
    t->gm.slide = cap - high - low;
    if (t->setCount >= 1 && t->setBlk[SB_INANTR] > 0) {
      trace2(t, "ADJUSTING ARRAY PTRS, JSLIDE:", t->gm.slide, 0, 1);
      int32_t *base = blk_i(wh, t, t->setBlk[SB_INANTR]);
      for (int32_t s = 1; s <= t->setCount; ++s)
        if (base[s - 1] >= 1) base[s - 1] -= t->gm.slide;
    }
    for (auto &list : t->askLists)
      if (list[0] > 0)
        for (int32_t i = 0; i < list[1]; ++i) {
          int32_t &e = blk_i(wh, t, list[0])[i];
          if (e > low) e -= t->gm.slide;
        }
  }
  // The low-region names keep one name per scalar slot.
  TvqCompiler &c = t->comp;
  if (c.scalarNames > 0) {
    int32_t type = 7, units = (low > 0 ? low : 1) * 8, st = 0;
    int32_t oldCount = c.numScalars;
    SETBLK(&type, &units, wh, t, &c.scalarNames, &st);
    if (st == 0) {
      for (int32_t i = oldCount; i < low; ++i) std::memset(blk_c(wh, t, c.scalarNames) + (size_t)i * 64, ' ', 64);
      c.numScalars = low;
      c.scalarCap = low > 0 ? low : 1;
    }
  }
  int32_t st = 0, n = total;
  t->varCap = total;
  (void)SIZEVARTABS(wh, t, &n, &st);
  t->gm.slide = 0;
}

int32_t LIBROW2ROW(int32_t *wh, TVQTYPE *t, int32_t *k) {
  if (t->genIntBlk[GR_ORDER] <= 0) return -1;
  int32_t i = t->gm.nfix + *k + (t->gm.objRow != 0 ? 1 : 0) - t->scal.dummy + 1;
  if (i < 1 || i > t->genRows) return -1;
  return tavr::gm::row_tab(wh, t, GR_ORDER)[i - 1];
}

int32_t LIBCOL2VAR(int32_t *wh, TVQTYPE *t, int32_t *k) {
  if (t->gm.varOrderBlk <= 0) return -1;
  int32_t i = t->gm.nfix + *k + 1;
  if (i < 1 || i > t->gm.nv) return -1;
  return tavr::gm::var_order(wh, t)[i - 1];
}

int32_t GETROWVALS(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *cleanFlag, double *value, double *inc,
                   double *dec) {
  const TvqGenModel &g = t->gm;
  int32_t p = 0;
  if (t->genIntBlk[GR_INV] > 0 && *row >= 1 && *row <= t->genRows)
    p = tavr::gm::row_tab(wh, t, GR_INV)[*row - 1] - g.nfix;
  return stored_values(wh, t, p, t->genRows - g.nfix, g.xrowFlagBlk, g.xrowValBlk, g.xrowIncBlk, g.xrowDecBlk,
                       *cleanFlag, value, inc, dec);
}

int32_t GETVARVALS(int32_t *wh, TVQTYPE *t, int32_t *slot, int32_t *cleanFlag, double *value, double *inc,
                   double *dec) {
  const TvqGenModel &g = t->gm;
  int32_t p = 0;
  if (g.varInvBlk > 0 && *slot >= 1 && *slot <= g.nv) p = tavr::gm::var_inverse(wh, t)[*slot - 1] - g.nfix;
  return stored_values(wh, t, p, g.nExplicit, g.xvarFlagBlk, g.xvarValBlk, g.xvarIncBlk, g.xvarDecBlk,
                       *cleanFlag, value, inc, dec);
}
