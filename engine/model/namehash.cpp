/*
 * namehash.cpp - packed name tables (slot i of width w at characters
 * (i-1)w+1 .. iw, blank-padded) and the open-addressing hash beside the
 * tables that are searched by name. A hash is kept under half full and has
 * a prime size after every rebuild, so linear probing stays short.
 */
#include <cstring>

#include "core.h"
#include "model/gen.h"
#include "tvqtype.h"

namespace {

int32_t trimmed(const char *p, int32_t w) {
  while (w > 0 && p[w - 1] == ' ') --w;
  return w;
}

// The probe sequence's first free slot for `name`, or 0 when all are taken.
int32_t free_slot(const int32_t *hash, int32_t size, const char *name, int32_t len) {
  int32_t h = 0;
  HASHTEXT(name, &len, &size, &h);
  for (int32_t k = 0; k < size; ++k) {
    if (hash[h - 1] == 0) return h;
    h = h == size ? 1 : h + 1;
  }
  return 0;
}

}  // namespace

void GETNAMEW(const char *table, int32_t *i, int32_t *width, char *buffer, int32_t *length) {
  const char *p = table + static_cast<int64_t>(*i - 1) * *width;
  std::memcpy(buffer, p, *width);
  *length = trimmed(p, *width);
}

void PUTNAMEW(char *table, int32_t *i, const char *name, int32_t *len, int32_t *width) {
  char *p = table + static_cast<int64_t>(*i - 1) * *width;
  int32_t n = *len < *width ? *len : *width;
  if (n < 0) n = 0;
  std::memcpy(p, name, n);
  std::memset(p + n, ' ', *width - n);
}

void PUTNAME(char *table, int32_t *i, const char *name, int32_t *len) {
  int32_t w = GEN_NAMEW;
  PUTNAMEW(table, i, name, len, &w);
}

void HASHTEXT(const char *text, int32_t *len, int32_t *size, int32_t *result) {
  uint64_t h = 0, m = static_cast<uint64_t>(*size);
  for (int32_t k = 0; k < *len; ++k) {
    h = h * 256 + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(text[k])));
    if (h >= (uint64_t{1} << 55)) h %= m;
  }
  *result = static_cast<int32_t>((h * 256) % m) + 1;
}

void HERROR(int32_t *wh, TVQTYPE *t, int32_t *hashBlk, int32_t *hashSize, int32_t *minSize, int32_t *nameBlk,
            int32_t *count, int32_t *status) {
  int32_t want = *minSize > *hashSize ? *minSize : (2 * *hashSize > 64 ? 2 * *hashSize : 64);
  int32_t size = 0;
  NEXTPRIME(&want, &size);
  RLSBLK(t, hashBlk);
  *hashBlk = 0;
  int32_t type = 2, got = size, st = 0;
  SETBLK(&type, &got, wh, t, hashBlk, &st);
  if (st != 0 || *hashBlk <= 0) {
    if (*hashBlk > 0) RLSBLK(t, hashBlk);
    *hashBlk = 0;
    *hashSize = 0;
    *status = 1;
    return;
  }
  *hashSize = size;
  int32_t *hash = blk_i(wh, t, *hashBlk);
  std::memset(hash, 0, sizeof(int32_t) * size);
  const char *names = blk_c(wh, t, *nameBlk);
  for (int32_t j = 1; j <= *count; ++j) {
    const char *p = names + static_cast<int64_t>(j - 1) * GEN_NAMEW;
    // A rebuild into a table more than twice the count always finds a slot.
    int32_t slot = free_slot(hash, size, p, trimmed(p, GEN_NAMEW));
    if (slot > 0) hash[slot - 1] = j;
  }
  *status = 0;
}

void HASHADD(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, int32_t *count, int32_t *cap, const char *name,
             int32_t *len, int32_t *hashBlk, int32_t *hashSize, int32_t *status) {
  *status = 1;
  if (*count >= *cap || *nameBlk <= 0) {
    int32_t ncap = 2 * *cap > 64 ? 2 * *cap : 64;
    if (ncap < *count + 1) ncap = *count + 1;
    int32_t type = 7, size = ncap * (GEN_NAMEW / 8), st = 0;
    SETBLK(&type, &size, wh, t, nameBlk, &st);
    if (st != 0 || *nameBlk <= 0) return;
    *cap = ncap;
  }
  if (2 * *count + 1 >= *hashSize || *hashBlk <= 0) {
    int32_t zero = 0, st = 0;
    HERROR(wh, t, hashBlk, hashSize, &zero, nameBlk, count, &st);
    if (st != 0) return;
  }
  int32_t slot = *count + 1;
  PUTNAME(blk_c(wh, t, *nameBlk), &slot, name, len);
  int32_t n = *len < GEN_NAMEW ? *len : GEN_NAMEW;
  int32_t h = free_slot(blk_i(wh, t, *hashBlk), *hashSize, name, n);
  if (h == 0) return;  // unreachable under the load rule
  blk_i(wh, t, *hashBlk)[h - 1] = slot;
  *count = slot;
  *status = 0;
}

void HASHLOOKR(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, const char *name, int32_t *len, int32_t *hashBlk,
               int32_t *hashSize, int32_t *lowest, int32_t *highest, int32_t *result) {
  *result = 0;
  if (*hashBlk < 1 || *hashSize < 1 || *nameBlk < 1) return;
  const int32_t *hash = blk_i(wh, t, *hashBlk);
  const char *names = blk_c(wh, t, *nameBlk);
  int32_t h = 0;
  HASHTEXT(name, len, hashSize, &h);
  for (int32_t k = 0; k < *hashSize; ++k) {
    int32_t e = hash[h - 1];
    if (e == 0) {
      *result = -h;
      return;
    }
    if (e >= *lowest && e <= *highest) {
      const char *p = names + static_cast<int64_t>(e - 1) * GEN_NAMEW;
      if (trimmed(p, GEN_NAMEW) == *len && std::memcmp(p, name, *len) == 0) {
        *result = e;
        return;
      }
    }
    h = h == *hashSize ? 1 : h + 1;
  }
}

void HASHLOOK(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, const char *name, int32_t *len, int32_t *hashBlk,
              int32_t *hashSize, int32_t *result) {
  int32_t lo = 1, hi = TVQ_MAXINT;
  HASHLOOKR(wh, t, nameBlk, name, len, hashBlk, hashSize, &lo, &hi, result);
}

void MAKENAME(char *text, int32_t *len, int32_t *prefix, int32_t *changed) {
  *changed = -1;
  int32_t n = *len;
  if (n < 1 || trimmed(text, n) == 0) return;
  int32_t lead = 0;
  while (lead < n && text[lead] == ' ') ++lead;
  if (lead > 0) {
    std::memmove(text, text + lead, n - lead);
    std::memset(text + n - lead, ' ', lead);
    n -= lead;
  }
  if (n > GEN_NAMEW) {
    n = GEN_NAMEW;
    *changed = 0;
  }
  if (*prefix != 0 && text[0] >= '0' && text[0] <= '9') {
    int32_t keep = n == GEN_NAMEW ? n - 1 : n;
    std::memmove(text + 1, text, keep);
    text[0] = '_';
    n = keep + 1;
    *changed = 0;
  }
  for (int32_t k = 0; k < n; ++k) {
    char c = text[k], u = c;
    if (u >= 'a' && u <= 'z') u = static_cast<char>(u - 'a' + 'A');
    if (!((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')) u = '_';
    if (u != c) {
      text[k] = u;
      *changed = 0;
    }
  }
  *len = n;
}

void MAKENAMES(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, int32_t *count, int32_t *prefix, int32_t *blank,
               int32_t *changed) {
  *blank = 0;
  *changed = 0;
  for (int32_t i = 1; i <= *count; ++i) {
    char buf[GEN_NAMEW];
    int32_t w = GEN_NAMEW, len = 0, ch = -1;
    GETNAMEW(blk_c(wh, t, *nameBlk), &i, &w, buf, &len);
    if (len == 0) *blank = -1;
    MAKENAME(buf, &len, prefix, &ch);
    if (ch == 0) {
      *changed += 1;
      std::memcpy(blk_c(wh, t, *nameBlk) + static_cast<int64_t>(i - 1) * GEN_NAMEW, buf, len);
    }
  }
}
