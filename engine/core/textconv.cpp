/*
 * textconv.cpp - the engine's lexical rules for numbers and names on
 * fixed-length fields (TXT2NM, TXT2INT, ENKODE, INT2TXT, NAMESEARCH) and the
 * small text utilities (UPCASE, LENNUL, CATNUL, NEXTNONBLANK, NEXTPRIME).
 * Positions are 1-based; a reader starts after the position and leaves it
 * on the last character it consumed.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "neighbours.h"

namespace {
inline char up(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }
inline bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void UPCASE(char *out, int32_t, const char *in, int32_t) { out[0] = up(in[0]); }
void UPCASECH(char *out, int32_t lo, const char *in, int32_t li) { UPCASE(out, lo, in, li); }

int32_t LENNUL(const char *text, int32_t) { return (int32_t)std::strlen(text); }

int32_t CATNUL(char *text, int32_t, const char *tail, int32_t) {
  size_t a = std::strlen(text), b = std::strlen(tail);
  std::memmove(text + a, tail, b);
  text[a + b] = '\0';
  return (int32_t)(a + b);
}

void NEXTNONBLANK(const char *text, int32_t, int32_t *pos, int32_t *end, char *ch) {
  int32_t i = *pos, e = *end;
  *ch = ' ';
  if (e < i) {
    *pos = e + 1;
    return;
  }
  for (int32_t k = i + 1; k <= e; ++k)
    if (text[k - 1] != ' ') {
      *pos = k;
      *ch = text[k - 1];
      return;
    }
  *pos = e + 1;
}

void NEXTPRIME(int32_t *n, int32_t *p) {
  int64_t v = *n;
  if (v <= 3) {
    *p = (int32_t)v;
    return;
  }
  int64_t c = (v % 2 == 0) ? v + 1 : v;
  for (;;) {
    bool prime = true;
    for (int64_t d = 3;; d += 2) {
      if (c % d == 0) {
        prime = false;
        break;
      }
      if (c / d <= d) break;
    }
    if (prime) {
      *p = (int32_t)c;
      return;
    }
    c += 2;
  }
}

void TXT2NM(TVQTYPE *t, const char *text, int32_t, int32_t *pos, int32_t *end, int32_t *status,
            double *value) {
  *status = 1;
  *value = 0.0;
  if (*pos < 0) return;
  double v = 0.0, D = -1.0;
  int32_t digits = 0, S = 0;
  double X = 0.0;
  int32_t p = *pos;
  int32_t last = *pos; /* last character that belongs to the number */
  bool anyDigit = false;
  while (true) {
    int32_t q = p + 1;
    if (q > *end) {
      last = *end;
      break;
    }
    char c = text[q - 1];
    if (c == ' ') {
      if (!anyDigit && S == 0) {
        p = q;
        continue;
      }
      last = q - 1;
      break;
    }
    if (digit(c)) {
      if (S != 0) {
        X = 10.0 * X + (c - '0');
        p = q;
        continue;
      }
      if (++digits > 128) {
        *status = 1;
        *value = 0.0;
        return;
      }
      v = 10.0 * v + (c - '0');
      anyDigit = true;
      if (D >= 0) D *= 10.0;
      p = q;
      continue;
    }
    if (c == '.' && S == 0) {
      if (D >= 0) {
        /* a second point ends the number before it */
        if (!anyDigit) return;
        last = q - 1;
        break;
      }
      if (q + 1 <= *end && text[q] == '.') {
        *status = 1;
        *value = 0.0;
        return;
      }
      D = 1.0;
      p = q;
      continue;
    }
    char u = up(c);
    if (t->syntaxMode == 0 && u == 'E' && S == 0) {
      if (!anyDigit) return;
      if (q == *end) {
        last = q - 1;
        break;
      }
      int32_t r = q + 1;
      int32_t sg = 1;
      if (text[r - 1] == '+' || text[r - 1] == '-') {
        sg = text[r - 1] == '-' ? -1 : 1;
        ++r;
      }
      if (r > *end || !digit(text[r - 1])) {
        last = q - 1;
        break;
      }
      S = sg;
      p = r - 1;
      continue;
    }
    if (!anyDigit) return;
    last = q - 1;
    break;
  }
  if (!anyDigit) return;
  if (D > 0) v = v / D;
  *status = 0;
  if (X != 0.0) {
    v = v * std::pow(10.0, S * X);
    if (v > t->inf || std::isinf(v)) {
      v = t->inf;
      *status = 2;
    }
  }
  *value = v;
  *pos = last;
}

void TXT2INT(TVQTYPE *, const char *text, int32_t, int32_t *pos, int32_t *end, int32_t *status,
             int32_t *value) {
  *status = 1;
  *value = 0;
  if (*pos < 0) return;
  int32_t v = 0, lastDigit = 0;
  for (int32_t p = *pos + 1; p <= *end; ++p) {
    char c = text[p - 1];
    if (c == ' ') {
      if (*status == 1) continue;
      break;
    }
    if (!digit(c)) break;
    int32_t d = c - '0';
    *status = 0;
    if (v > (TVQ_MAXINT - d) / 10) {
      *pos = p - 1;
      *value = v;
      return;
    }
    v = 10 * v + d;
    lastDigit = p;
  }
  *value = v;
  if (*status == 0) *pos = lastDigit;
}

void ENKODE(TVQTYPE *t, const char *text, int32_t len, int32_t *pos, int32_t *end, char *name,
            int32_t, int32_t *length) {
  int32_t start = *pos;
  char ch = ' ';
  char cc[1] = {t->chComment};
  int32_t flag = 0;
  GETKX2(t, cc, 1, text, len, pos, end, &flag, &ch);
  char c = up(ch);
  bool ok = (c >= 'A' && c <= 'Z') || c == '_' || (digit(c) && t->nameScanMode == 1);
  if (!ok || *pos > *end) {
    *pos = start;
    *length = 0;
    return;
  }
  int32_t n = 0;
  name[n++] = c;
  while (*pos < *end && n < 64) {
    *pos += 1;
    char d = up(text[*pos - 1]);
    if ((d >= 'A' && d <= 'Z') || digit(d) || d == '_') name[n++] = d;
    else {
      *pos -= 1;
      break;
    }
  }
  for (int32_t i = n; i < 64; ++i) name[i] = ' ';
  *length = n;
}

void INT2TXT(int32_t *value, char *field, int32_t, int32_t *length) {
  char buf[24];
  long long v = *value;
  if (v < 0) v = -v;
  int n = std::snprintf(buf, sizeof buf, "%lld", v);
  if (n > 10) n = 10;
  std::memset(field, ' ', 10);
  std::memcpy(field, buf, (size_t)n);
  *length = n;
}

void NAMESEARCH(const char *name, int32_t, const char *table, int32_t, int32_t *count, int32_t *width,
                int32_t *index) {
  int32_t w = *width;
  for (int32_t i = *count; i >= 1; --i) {
    const char *e = table + (size_t)(i - 1) * w;
    bool match = true;
    for (int32_t k = 0; k < w; ++k) {
      if (name[k] != e[k]) {
        match = false;
        break;
      }
      if (name[k] == ' ') break;
    }
    if (match) {
      *index = i;
      return;
    }
  }
  *index = *count + 1;
}
