/*
 * posdrows.cpp - the rows of @POSD statements appended to the scalar model
 * after the scalarizer (BUILDPOSDROWS): per statement one 'G' row holding a
 * single EP_POSD block that names the matrix's variables by their place in
 * the lower triangle, and for a matrix stored dense one 'E' row per element
 * below the diagonal tying X(i,j) to X(j,i). POSDSHAPE tells a dense square
 * matrix from a lower or an upper triangle.
 */
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "model/symtab.h"
#include "tvqtype.h"


namespace {

using tavr::gen::tab_get;

// The index sets of set r (none for a primitive set).
std::vector<int32_t> index_sets(int32_t *wh, TVQTYPE *t, int32_t r) {
  std::vector<int32_t> out;
  const int32_t b = tab_get(wh, t, t->comp.parentStart, r);
  int32_t e = tab_get(wh, t, t->comp.parentStart, r + 1);
  if (e < b) e = b;
  for (int32_t k = b; k < e; ++k) out.push_back(tab_get(wh, t, t->comp.setParents, k));
  return out;
}

int32_t members(int32_t *wh, TVQTYPE *t, int32_t s) { return tab_get(wh, t, tavr::comp::ihsm_nmems(t->comp), s); }

// Member m of a two-dimensional set as (matrix row, matrix column), 1-based.
bool tuple(int32_t *wh, TVQTYPE *t, int32_t r, int32_t m, int32_t *i, int32_t *j) {
  int32_t sub[48], nd = 0;
  SUBSCRIPTS(wh, t, &r, &m, &nd, sub);
  if (nd != 2) return false;
  *i = sub[0];
  *j = sub[1];
  return true;
}

[[nodiscard]] bool grow_ins(TVQTYPE *t, int32_t cap) {
  int32_t type = 2, count = cap, st = 0;
  CREALLOC(&type, &count, &t->scal.ins, &st);
  if (st != 0) return false;
  t->scal.insCap = count;
  return true;
}

[[nodiscard]] bool size_rows(TVQTYPE *t, int32_t n, int32_t *size) {
  TvqScalar &s = t->scal;
  int32_t type = 2, count = n, st = 0;
  CREALLOC(&type, &count, &s.rowStart, &st);
  if (st == 0) count = n, CREALLOC(&type, &count, &s.rowLen, &st);
  if (st == 0) type = 1, count = n, CREALLOC(&type, &count, &s.rowType, &st);
  if (st != 0) return false;
  *size = n;
  return true;
}

void emit(TVQTYPE *t, int32_t w) { EMITSCALAR(t, &w); }

}  // namespace

int32_t POSDSHAPE(int32_t *wh, TVQTYPE *t, int32_t *set) {
  const int32_t r = *set;
  const std::vector<int32_t> ix = index_sets(wh, t, r);
  if (ix.size() != 2) return 0;
  if (members(wh, t, ix[0]) != members(wh, t, ix[1])) return 0;
  if (tab_get(wh, t, tavr::comp::its_dns(t->comp), r) != 0) return 1;
  const int32_t M = members(wh, t, r);
  if (M < 1) return 2;
  int32_t f = 0;
  for (int32_t m = 1; m <= M; ++m) {
    int32_t i = 0, j = 0;
    if (!tuple(wh, t, r, m, &i, &j)) return 0;
    if (f == 2 && j > i) return 0;
    if (f == 3 && i > j) return 0;
    if (f == 0) f = j > i ? 3 : i > j ? 2 : 0;
  }
  return f == 0 ? 2 : f;
}

void BUILDPOSDROWS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  TvqScalar &s = t->scal;
  TvqGenModel &g = t->gm;
  const TvqCompiler &c = t->comp;
  *status = 0;
  const int32_t P = c.numPosd;
  if (P < 1 || c.posdList <= 0) return;
  g.posdRows = P;
  const int32_t F = g.nfix, n = g.nExplicit;
  const int32_t m0 = (g.lastRow - F) - (g.objRow != 0 ? 1 : 0) + (s.dummy != 0 ? 1 : 0);
  int32_t rows = 0;
  if (!size_rows(t, m0 + P, &rows)) {
    *status = 1;
    return;
  }
  // Column of variable v, or 0 when v is no scalar variable of this model.
  auto column = [&](int32_t v) -> int32_t {
    if (v < 1 || v > g.nv) return 0;
    const int32_t p = tavr::gm::var_inverse(wh, t)[v - 1];
    return p > F && p <= F + n ? p : 0;
  };
  int32_t cnt = m0;
  for (int32_t k = 0; k < P; ++k) {
    const int32_t a = blk_i(wh, t, c.posdList)[2 * k];
    int32_t r = blk_i(wh, t, c.posdList)[2 * k + 1];
    const std::vector<int32_t> ix = index_sets(wh, t, r);
    if (ix.size() != 2) {
      *status = 2;
      return;
    }
    const int32_t shape = POSDSHAPE(wh, t, &r);
    const int32_t d = members(wh, t, ix[0]);
    if (shape == 0 || d != members(wh, t, ix[1])) {
      *status = 2;
      return;
    }
    const int32_t M = members(wh, t, r);
    const int32_t first = tab_get(wh, t, tavr::comp::last_ub(c), r);
    const int32_t nattr = tab_get(wh, t, tavr::comp::last_ub(c), r + 1) - first;
    const int32_t base = tab_get(wh, t, tavr::comp::ina_ntr(c), r);
    auto variable = [&](int32_t m) { return base + (a - first) + (m - 1) * nattr; };

    if (s.insCount + 3 + 3 * M > s.insCap && !grow_ins(t, s.insCount + 3 * M + 8003)) {
      *status = 1;
      return;
    }
    ++cnt;
    reinterpret_cast<int32_t *>(s.rowStart)[cnt - 1] = s.insCount;
    reinterpret_cast<char *>(s.rowType)[cnt - 1] = 'G';
    emit(t, SO_EP_POSD);
    emit(t, d);
    emit(t, M);
    const int32_t holder = s.insCount - 1;  // 0-based word that receives t
    int32_t tc = 0;
    for (int32_t m = 1; m <= M; ++m) {
      const int32_t v = column(variable(m));
      int32_t i = 0, j = 0;
      if (v == 0 || !tuple(wh, t, r, m, &i, &j)) {
        *status = 2;
        return;
      }
      if (shape == 2 || (shape == 1 && i >= j)) {
        emit(t, v - F - 1), emit(t, i - 1), emit(t, j - 1);
        ++tc;
      } else if (shape == 3) {
        emit(t, v - F - 1), emit(t, j - 1), emit(t, i - 1);
        ++tc;
      }
      reinterpret_cast<int32_t *>(s.rowLen)[cnt - 1] = 3 * tc + 3;
      tavr::scal::ins(t)[holder] = tc;
    }
    reinterpret_cast<int32_t *>(s.rowLen)[cnt - 1] = 3 * tc + 3;
    tavr::scal::ins(t)[holder] = tc;
    if (shape != 1) continue;

    // Dense: X(i,j) - X(j,i) = 0 for every element below the diagonal.
    if (cnt + tc > rows && !size_rows(t, rows + tc + 8000, &rows)) {
      *status = 1;
      return;
    }
    for (int32_t m = 1; m <= M; ++m) {
      int32_t i = 0, j = 0;
      if (!tuple(wh, t, r, m, &i, &j)) {
        *status = 2;
        return;
      }
      if (i <= j) continue;
      int32_t attr = a - first + 1, mode = 0, last = 2, tags[2] = {-16000, -16000};
      const double vals[2] = {static_cast<double>(j), static_cast<double>(i)};
      const int32_t w = TUPLEPOS(wh, t, &attr, &r, &mode, vals, tags, &last);
      if (w < 1) {
        *status = 2;
        return;
      }
      if (s.insCount + 3 * M + 3 > s.insCap && !grow_ins(t, s.insCount + 5 * tc + 8000)) {
        *status = 1;
        return;
      }
      if (cnt + 1 > rows && !size_rows(t, rows + tc + 8000, &rows)) {
        *status = 1;
        return;
      }
      ++cnt;
      ++g.posdExtra;
      reinterpret_cast<int32_t *>(s.rowLen)[cnt - 1] = 5;
      reinterpret_cast<int32_t *>(s.rowStart)[cnt - 1] = s.insCount;
      reinterpret_cast<char *>(s.rowType)[cnt - 1] = 'E';
      const int32_t v = column(variable(m)), v2 = column(w);
      emit(t, SO_PUSHVAR), emit(t, v - F - 1), emit(t, SO_PUSHVAR);
      if (v2 == 0) {
        *status = 2;
        return;
      }
      emit(t, v2 - F - 1), emit(t, SO_MINUS);
    }
  }
  // Trim; a failed trim leaves the larger arrays, which serve as well.
  int32_t trimmed = 0;
  (void)size_rows(t, cnt, &trimmed);
  s.insCap = s.insCount;
  int32_t type = 2, count = s.insCount, st = 0;
  CREALLOC(&type, &count, &s.ins, &st);
  s.insCap = st == 0 ? count : 0;
}
