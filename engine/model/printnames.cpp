/*
 * printnames.cpp - set dimensions, member subscripts and the printable
 * names of variables and rows. A variable shows as its attribute name and
 * the names of its set members, a row as its row name and members:
 * ‹VOLUME( WH1, C2)›. Generated columns and rows are "_C" and "_R" with a
 * zero-padded number.
 */
#include "printnames.h"

#include <cstdio>
#include <cstring>

#include "core.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace tavr::names {
using namespace tavr::comp;

int32_t int_at(int32_t *wh, TVQTYPE *tvq, int32_t blk, int32_t i) {
  if (blk <= 0 || i < 1) return 0;
  return blk_i(wh, tvq, blk)[i - 1];
}

std::string table_name(int32_t *wh, TVQTYPE *tvq, int32_t blk, int32_t count, int32_t i) {
  if (blk <= 0 || i < 1 || i > count) return {};
  const char *p = blk_c(wh, tvq, blk) + static_cast<size_t>(i - 1) * TVQ_NAMEW;
  int32_t n = TVQ_NAMEW;
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  return std::string(p, n);
}

namespace {
// Appends while the name stays within the room.
void put(std::string &out, const std::string &s, int32_t room) {
  for (char ch : s) {
    if (static_cast<int32_t>(out.size()) >= room) return;
    out.push_back(ch);
  }
}

std::string padded_number(const char *prefix, int32_t n, int32_t width) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", n);
  std::string s = prefix;
  int32_t zeros = width - 2 - static_cast<int32_t>(std::strlen(digits));
  if (zeros > 0) s.append(zeros, '0');
  return s + digits;
}

std::string member_name(int32_t *wh, TVQTYPE *tvq, int32_t primSet, int32_t member) {
  const TvqCompiler &c = tvq->comp;
  int32_t pos = int_at(wh, tvq, inx_ntr(c), primSet) + member - 1;
  return table_name(wh, tvq, c.kpName, c.numPrimNames, pos);
}
}  // namespace

std::string var_name(int32_t *wh, TVQTYPE *tvq, int32_t v, int32_t room) {
  const TvqCompiler &c = tvq->comp;
  std::string out;
  if (room <= 0) return out;
  if (v > c.vars) {
    put(out, padded_number("_C", v - c.vars, c.colNameWidth), room);
    return out;
  }
  if (v <= c.numScalars) {
    put(out, table_name(wh, tvq, c.scalarNames, c.numScalars, v), room);
    return out;
  }
  for (int32_t s = 1; s <= num_sets(c); ++s) {
    int32_t first = int_at(wh, tvq, ina_ntr(c), s);
    int32_t a = int_at(wh, tvq, last_ub(c), s + 1) - int_at(wh, tvq, last_ub(c), s);
    int32_t n = int_at(wh, tvq, ihsm_nmems(c), s);
    if (a <= 0 || v < first || v > first + n * a - 1) continue;
    int32_t h = v - first;
    int32_t attr = int_at(wh, tvq, last_ub(c), s) + h % a;
    int32_t m = h / a + 1;
    put(out, table_name(wh, tvq, c.kaName, c.numAttrs, attr), room);
    put(out, "( ", room);
    int32_t d = int_at(wh, tvq, lx_stub(c), s + 1) - int_at(wh, tvq, lx_stub(c), s);
    if (d == 0) {
      put(out, member_name(wh, tvq, s, m), room);
    } else {
      int32_t ndim = 0, sub[48];
      SUBSCRIPTS(wh, tvq, &s, &m, &ndim, sub);
      for (int32_t k = 1; k <= ndim; ++k) {
        if (k > 1) put(out, ", ", room);
        int32_t p = int_at(wh, tvq, c.ndxStb, int_at(wh, tvq, lx_stub(c), s) + k - 1);
        put(out, member_name(wh, tvq, p, sub[k - 1]), room);
      }
    }
    put(out, ")", room);
    return out;
  }
  return out;
}

std::string row_name(int32_t *wh, TVQTYPE *tvq, int32_t r, int32_t room) {
  const TvqCompiler &c = tvq->comp;
  std::string out;
  if (r < 1 || room <= 0) return out;
  if (r > c.nRows) {
    put(out, padded_number("_R", r - c.nRows, c.rowNameWidth), room);
    return out;
  }
  int32_t idx = int_at(wh, tvq, c.rowNameIdx, r);
  if (idx == 0) {
    put(out, std::to_string(r), room);
    return out;
  }
  put(out, table_name(wh, tvq, c.rowNames, c.numRowNames, idx), room);
  int32_t from = int_at(wh, tvq, c.rowSubPtr, r);
  int32_t m = (int_at(wh, tvq, c.rowSubPtr, r + 1) - from) / 2;
  if (m > 0) {
    put(out, "( ", room);
    for (int32_t j = 1; j <= m; ++j) {
      if (j > 1) put(out, ", ", room);
      int32_t set = int_at(wh, tvq, c.rowSubs, from + j - 1);
      int32_t mem = int_at(wh, tvq, c.rowSubs, from + m + j - 1);
      put(out, member_name(wh, tvq, set, mem), room);
    }
    put(out, ")", room);
  }
  return out;
}

}  // namespace tavr::names

using namespace tavr::names;
using namespace tavr::comp;

int32_t NDIMS(int32_t *wh, TVQTYPE *tvq, int32_t *s) {
  const TvqCompiler &c = tvq->comp;
  if (*s < 1 || *s > num_sets(c)) return -1;
  int32_t d = int_at(wh, tvq, lx_stub(c), *s + 1) - int_at(wh, tvq, lx_stub(c), *s);
  return d <= 1 ? 1 : d;
}

void SUBSCRIPTS(int32_t *wh, TVQTYPE *tvq, int32_t *s, int32_t *m, int32_t *ndim, int32_t *sub) {
  const TvqCompiler &c = tvq->comp;
  int32_t d = NDIMS(wh, tvq, s);
  if (d < 1 || d >= 49) {
    *ndim = -1;
    return;
  }
  *ndim = d;
  if (int_at(wh, tvq, its_dns(c), *s) < 0) {
    int32_t lx = int_at(wh, tvq, lx_stub(c), *s);
    bool primitive = int_at(wh, tvq, lx_stub(c), *s + 1) - lx == 0;
    int64_t stride[48];
    stride[d - 1] = 1;
    for (int32_t k = d - 2; k >= 0; --k) {
      int32_t p = primitive ? *s : int_at(wh, tvq, c.ndxStb, lx + k + 1);
      stride[k] = stride[k + 1] * int_at(wh, tvq, ihsm_nmems(c), p);
    }
    int64_t h = *m;
    for (int32_t k = 0; k < d; ++k) {
      if (stride[k] <= 0) {
        sub[k] = 1;
        continue;
      }
      sub[k] = static_cast<int32_t>((h - 1) / stride[k] + 1);
      h = (h - 1) % stride[k] + 1;
    }
  } else {
    int32_t blk = int_at(wh, tvq, c.tupleBlk, *s);
    for (int32_t k = 0; k < d; ++k) sub[k] = int_at(wh, tvq, blk, d * (*m - 1) + k + 1);
  }
}

namespace {
void copy_out(const std::string &s, char *name, int32_t *namelen) {
  int32_t room = *namelen;
  if (room < 0) room = 0;
  std::memset(name, ' ', room);
  int32_t n = static_cast<int32_t>(s.size()) < room ? static_cast<int32_t>(s.size()) : room;
  std::memcpy(name, s.data(), n);
  *namelen = n;
}
}  // namespace

void MKVARNAME(int32_t *wh, TVQTYPE *tvq, int32_t *v, char *name, int32_t *namelen) {
  copy_out(var_name(wh, tvq, *v, *namelen), name, namelen);
}

void MKROWNAME(int32_t *wh, TVQTYPE *tvq, int32_t *r, char *name, int32_t *namelen) {
  if (*r < 1) {
    *namelen = 0;
    return;
  }
  copy_out(row_name(wh, tvq, *r, *namelen), name, namelen);
}
