/*
 * membertuple.cpp - index tuples to member positions and attribute value
 * slots, numbers stored inline in the code stream, and generated names.
 * A full-product set answers by mixed-radix arithmetic, any other derived
 * set by one probe sequence of its member hash. Generated rows are found by
 * their row symbol and index values from a rotating cursor.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core.h"
#include "errmsh.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/symtab.h"
#include "tvqtype.h"

using namespace tavr::comp;
using tavr::gen::tab_get;

int32_t TUPLEPOS(int32_t *wh, TVQTYPE *t, int32_t *attr, int32_t *set, int32_t *mode, const double *values,
                 const int32_t *tags, int32_t *last) {
  const TvqCompiler &c = t->comp;
  int32_t q = *set;
  if (q > num_sets(c) || q < 1) return 0;
  int32_t d = set_positions(wh, t, q);
  int32_t n = tab_get(wh, t, ihsm_nmems(c), q);
  int32_t j = 0;
  if (d == 0) {
    double v = values[*last - 1];
    double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    if (*mode == 1 && tags[*last - 1] >= 0) return -2;
    if (r < 1 || r > n) return -1;
    j = static_cast<int32_t>(r);
  } else {
    int32_t tuple[48];
    for (int32_t i = 0; i < d; ++i) {
      int32_t at = *last - d + i;
      double r = std::trunc(values[at] + 0.5);
      if (*mode == 1 && tags[at] >= 0) return -2;
      tuple[i] = r < -2147483647.0 ? -2147483647 : r > 2147483647.0 ? 2147483647 : static_cast<int32_t>(r);
    }
    if (tab_get(wh, t, its_dns(c), q) < 0) {
      int64_t pos = 0;
      for (int32_t i = 0; i < d; ++i) {
        int32_t size = tab_get(wh, t, ihsm_nmems(c), set_index_set(wh, t, q, i + 1));
        if (tuple[i] < 1 || tuple[i] > size) return -1;
        pos = pos * size + (tuple[i] - 1);
      }
      j = static_cast<int32_t>(pos + 1);
    } else {
      int32_t where = 0;
      if (SET_HASH_FIND(wh, t, set, tuple, &where) == 0) return -1;
      j = where;
    }
  }
  int32_t a = *attr;
  if (a < 1) return d == 0 ? tab_get(wh, t, inx_ntr(c), q) + j - 1 : d * (j - 1) + 1;
  const TvqGen &g = t->gen;
  int32_t extra = tab_get(wh, t, g.insCnt, q), eb = tab_get(wh, t, g.insBlk, q);
  if (g.extraOn != 0 && eb > 0 && j > n - extra) return blk_i(wh, t, eb)[j - (n - extra) - 1] + a - 1;
  int32_t attrs = tab_get(wh, t, last_ub(c), q + 1) - tab_get(wh, t, last_ub(c), q);
  return tab_get(wh, t, ina_ntr(c), q) + (j - 1) * attrs + a - 1;
}

double GETINLINENUM(TVQTYPE *t, const int32_t *code, double *value) {
  double v = 0;
  int32_t words = t->wordsPerDbl > 0 && t->wordsPerDbl <= 2 ? t->wordsPerDbl : 2;
  std::memcpy(&v, code, sizeof(int32_t) * words);
  *value = v;
  return v;
}

void PUTINLINENUM(TVQTYPE *t, double *value, int32_t *code) {
  int32_t words = t->wordsPerDbl > 0 && t->wordsPerDbl <= 2 ? t->wordsPerDbl : 2;
  std::memcpy(code, value, sizeof(int32_t) * words);
}

void NUMNAME(TVQTYPE *t, const char *prefix, int32_t *width, int32_t *number, char *out) {
  int32_t lp = static_cast<int32_t>(std::strlen(prefix));
  std::memcpy(out, prefix, lp);
  double v = std::fabs(static_cast<double>(*number));
  char field[32];
  int32_t len = 0;
  NUM2TXT(t, &v, field, &len);
  const char *digits = field + 24 - len;
  int32_t zeros = *width - lp - len;
  int32_t p = lp;
  for (int32_t k = 0; k < zeros; ++k) out[p++] = '0';
  std::memcpy(out + p, digits, len);
  out[p + len] = '\0';
}

int32_t ISNONE(const char *text, int32_t len) {
  if (len != 4) return 0;
  static const char kWord[] = "NONE";
  for (int32_t k = 0; k < 4; ++k) {
    char c = text[k];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kWord[k]) return 0;
  }
  return -1;
}

int32_t FINDROW(int32_t *wh, TVQTYPE *t, int32_t *k, const int32_t *words, const double *values, int32_t *last) {
  const int32_t rows = t->genRows;
  if (rows < 1 || t->genIntBlk[GR_LABEL] <= 0 || t->genIntBlk[GR_FRAME] <= 0 || t->gm.frameBlk <= 0) return 0;
  const int32_t n = std::max(0, iget(wh, t, t->comp.rowDim, *k));
  int32_t &cursor = t->exec.findRowCursor;
  if (cursor < 0 || cursor > rows) cursor = 0;
  const int32_t start = cursor;
  for (int32_t step = 1; step <= rows; ++step) {
    int32_t r = (start + step - 1) % rows + 1;
    cursor = r;
    const int32_t *label = tavr::gm::row_tab(wh, t, GR_LABEL);
    if (label[r - 1] != *k) continue;
    if (n < 1) return r;
    const int32_t *fs = tavr::gm::row_tab(wh, t, GR_FRAME);
    int32_t from = fs[r - 1], to = fs[r];  // to: one past the row's words
    const int32_t *w = tavr::gm::frames(wh, t) + (from - 1);
    int32_t len = to - from;
    // A labelled row records its loop sets and then its index values; a
    // caller without the sets compares the index values alone.
    if (words != nullptr ? len != 2 * n : len < n) continue;
    bool same = true;
    for (int32_t i = 0; i < n && same && words != nullptr; ++i) same = w[i] == words[i];
    const int32_t *iv = w + (len - n);
    for (int32_t i = 0; i < n && same; ++i)
      same = iv[i] == static_cast<int32_t>(std::trunc(values[*last - n + i]));
    if (same) return r;
  }
  cursor = start;
  return 0;
}
