/*
 * link_args.cpp - the argument records every data link shares: texts kept
 * back to back in a character block with their NUL ends (STORELT,
 * GETSTRLIT), names read out of 64-character name tables (GETNAME), sets
 * taken column by column expanded into their index sets (EXPANDSETARGS), and
 * the two small readers of the output-operation list and its output text
 * (COUNTTEXTS, FINDLF, FIRSTNONBLANK).
 */
#include <cstring>

#include "core.h"
#include "model/symtab.h"
#include "solve/link.h"
#include "tvqtype.h"

void STORELT(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t *pos, int32_t *cap, const char *text, int32_t len,
             int32_t *status) {
  if (len < 0 || *blk < 0 || *pos < 0 || *cap < 0) {
    *status = 1;
    return;
  }
  if (*pos + len >= *cap) {
    int32_t want = 2 * *pos + 2 * len + 2;
    if (want < 256) want = 256;
    int32_t type = 1, size = want, st = 0;
    SETBLK(&type, &size, wh, t, blk, &st);
    if (st != 0) {
      *status = 2;
      return;
    }
    *cap = want;
  }
  char *c = blk_c(wh, t, *blk);
  if (len > 0) std::memcpy(c + *pos, text, static_cast<size_t>(len));
  c[*pos + len] = '\0';
  *pos += len + 1;
  *status = 0;
}

void GETSTRLIT(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t *start, char *buf, int32_t *len) {
  // The maximum text length is the engine's line capacity (800 unless the
  // host changed it).
  const int32_t m = t->lineCapacity > 0 ? t->lineCapacity : TVQ_LINE_CAP;
  const int32_t size = *blk > 0 ? t->bt.size[*blk] * 4 : 0;
  const char *c = *blk > 0 ? blk_c(wh, t, *blk) : nullptr;
  int32_t n = 0;
  for (int32_t p = *start; c != nullptr && p >= 1 && p <= size && n < m - 1; ++p, ++n) {
    if (c[p - 1] == '\0') break;
    buf[n] = c[p - 1];
  }
  buf[n] = '\0';
  *len = n;
}

void GETNAME(const char *table, int32_t *i, char *buf, int32_t *len) {
  const char *name = table + static_cast<size_t>(*i - 1) * TVQ_NAMEW;
  std::memcpy(buf, name, TVQ_NAMEW);
  int32_t n = TVQ_NAMEW;
  while (n > 0 && (buf[n - 1] == ' ' || buf[n - 1] == '\0')) --n;
  *len = n;
}

void EXPANDSETARGS(int32_t *wh, TVQTYPE *t, int32_t *nIn, int32_t *nOut, int32_t *inIdx, int32_t *inKind,
                   int32_t *inSet, int32_t *inForm, int32_t *outIdx, int32_t *outKind, int32_t *outSet,
                   int32_t *outForm, int32_t *status) {
  int32_t cap = 0;
  *nOut = 0;
  auto append = [&](int32_t idx, int32_t kind, int32_t set, int32_t form) {
    if (*nOut + 1 > cap) {
      int32_t want = 2 * *nOut + 2;
      if (want < 8) want = 8;
      for (int32_t *id : {outIdx, outKind, outSet, outForm}) {
        int32_t type = 2, size = want, st = 0;
        SETBLK(&type, &size, wh, t, id, &st);
        if (st != 0) return false;
      }
      cap = want;
    }
    blk_i(wh, t, *outIdx)[*nOut] = idx;
    blk_i(wh, t, *outKind)[*nOut] = kind;
    blk_i(wh, t, *outSet)[*nOut] = set;
    blk_i(wh, t, *outForm)[*nOut] = form;
    *nOut += 1;
    return true;
  };
  for (int32_t i = 0; i < *nIn; ++i) {
    int32_t idx = blk_i(wh, t, *inIdx)[i], kind = blk_i(wh, t, *inKind)[i];
    int32_t set = blk_i(wh, t, *inSet)[i], form = blk_i(wh, t, *inForm)[i];
    bool ok = true;
    if (kind == LK_SET && form == 5) {
      const int32_t pos = tavr::comp::set_positions(wh, t, set);
      if (pos == 0) {
        ok = append(set, LK_SET, set, 5);  // a primitive set is its own column
      } else {
        for (int32_t j = 1; j <= pos && ok; ++j)
          ok = append(tavr::comp::set_index_set(wh, t, set, j), LK_SET, set, 5);
      }
    } else {
      ok = append(idx, kind, set, form);
    }
    if (!ok) {
      *status = 1;
      return;
    }
  }
  *status = 0;
}

int32_t COUNTTEXTS(int32_t *wh, TVQTYPE *t, int32_t *pos) {
  const TvqCompiler &c = t->comp;
  if (c.outOpStream <= 0) return 0;
  const int32_t *s = blk_i(wh, t, c.outOpStream);
  const int32_t size = t->bt.size[c.outOpStream];
  int32_t n = 0;
  for (int32_t p = *pos; p >= 1 && p <= size; ++p) {
    if (s[p - 1] != 0) continue;
    n += 1;
    if (p + 1 > size || s[p] == 0) break;
  }
  return n;
}

int32_t FINDLF(int32_t *wh, TVQTYPE *t, int32_t *blk, int32_t *first, int32_t *last) {
  if (*first > *last || *blk <= 0) return *last + 1;
  const char *c = blk_c(wh, t, *blk);
  for (int32_t p = *first; p <= *last; ++p)
    if (c[p - 1] == '\n') return p;
  return *last + 1;
}

int32_t FIRSTNONBLANK(const char *text, int32_t *n) {
  for (int32_t i = 1; i <= *n; ++i)
    if (text[i - 1] != ' ') return i;
  return *n + 1;
}
