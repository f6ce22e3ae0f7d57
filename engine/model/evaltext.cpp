/*
 * evaltext.cpp - texts of the numeric evaluator: the length and the
 * comparison of text blocks (with the wildcards "*" and "%"), C formats for
 * @FORMAT, and the output item list that @WRITE fills for the statement
 * executor.
 */
#include <cstdio>
#include <cstring>

#include "core.h"
#include "model/eval.h"
#include "tvqtype.h"

char UPCHAR(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int32_t TEXTLEN(int32_t *wh, TVQTYPE *t, int32_t *blk) {
  const char *p = blk_c(wh, t, *blk);
  return static_cast<int32_t>(std::strlen(p));
}

int32_t TEXTCMP(int32_t *wh, TVQTYPE *t, int32_t *a, int32_t *b) {
  const unsigned char *x = reinterpret_cast<const unsigned char *>(blk_c(wh, t, *a));
  const unsigned char *y = reinterpret_cast<const unsigned char *>(blk_c(wh, t, *b));
  for (int64_t i = 0;; ++i) {
    unsigned char cx = x[i], cy = y[i];
    if (cx == 0) return cy == 0 ? 0 : -1;
    if (cy == 0) return 1;
    if (cx == '*' || cy == '*') return 0;
    if (cx == '%' || cy == '%') continue;
    cx = static_cast<unsigned char>(UPCHAR(static_cast<char>(cx)));
    cy = static_cast<unsigned char>(UPCHAR(static_cast<char>(cy)));
    if (cx != cy) return cx > cy ? 1 : -1;
  }
}

namespace tavr::evaltext {

int32_t c_format(const char *text, int32_t len, char *fmt) {
  int32_t n = len < 32 ? len : 32, i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i < n && text[i] == '%') ++i;
  int32_t k = 0;
  fmt[k++] = '%';
  for (; i < n && k < 32; ++i) fmt[k++] = text[i];
  fmt[k] = '\0';
  return k;
}

int32_t grow(int32_t *wh, TVQTYPE *t, int32_t type, int32_t *blk, int32_t *cap, int32_t want) {
  int32_t size = want, st = 0;
  SETBLK(&type, &size, wh, t, blk, &st);
  if (st != 0) return 7;
  *cap = want;
  return 0;
}

int32_t add_item(int32_t *wh, TVQTYPE *t, bool text, const char *chars, int32_t len, double value) {
  TvqScalar &s = t->scal;
  if (s.outItemCount >= s.outItemCap) {
    int32_t want = 2 * s.outItemCount > 256 ? 2 * s.outItemCount : 256, cap = 0;
    if (grow(wh, t, 2, &s.outKindBlk, &cap, want) != 0 || grow(wh, t, 2, &s.outPosBlk, &cap, want) != 0) return 7;
    s.outItemCap = want;
  }
  int32_t pos = 0;
  if (text) {
    int32_t need = s.outCharCount + len + 1 + 4;
    if (need > s.outCharCap) {
      int32_t want = 2 * need > 256 ? 2 * need + 2 : 256;
      if (grow(wh, t, 1, &s.outCharBlk, &s.outCharCap, want) != 0) return 7;
    }
    pos = s.outCharCount + 1;
    char *buf = blk_c(wh, t, s.outCharBlk);
    std::memcpy(buf + s.outCharCount, chars, static_cast<size_t>(len));
    buf[s.outCharCount + len] = '\0';
    s.outCharCount = (s.outCharCount + len + 1 + 3) / 4 * 4;
  } else {
    if (s.outNumCount + 1 > s.outNumCap) {
      int32_t want = 2 * s.outNumCount + 2 > 256 ? 2 * s.outNumCount + 2 : 256;
      if (grow(wh, t, 6, &s.outNumBlk, &s.outNumCap, want) != 0) return 7;
    }
    s.outNumCount += 1;
    blk_d(wh, t, s.outNumBlk)[s.outNumCount - 1] = value;
    pos = s.outNumCount;
  }
  blk_i(wh, t, s.outKindBlk)[s.outItemCount] = text ? 1 : 0;
  blk_i(wh, t, s.outPosBlk)[s.outItemCount] = pos;
  s.outItemCount += 1;
  return 0;
}

}  // namespace tavr::evaltext
