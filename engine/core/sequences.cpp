/*
 * sequences.cpp - uniform_draw (two multiplicative congruential steps
 * modulo 2^31 - 1) and the member ranges the compiler expands: day names,
 * month names, single letters, month-year labels and numbered names.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sequences.h"

namespace {

const char *const kDays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char *const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool isdig(char c) { return c >= '0' && c <= '9'; }

/* Start of the trailing digit run. */
size_t digit_run(const std::string &s) {
  size_t i = s.size();
  while (i > 0 && isdig(s[i - 1])) --i;
  return i;
}

void put(char *&p, const std::string &s) {
  std::memcpy(p, s.c_str(), s.size() + 1);
  p += s.size() + 1;
}

enum Kind { K_DAY, K_MONTH, K_LETTER, K_MONTHYEAR, K_NUMBERED, K_SINGLE, K_BAD };

Kind classify(const std::string &a, const std::string &b) {
  size_t l1 = a.size(), l2 = b.size();
  if (l1 == 3 && l2 == 3) {
    if (day_index(a.c_str()) >= 0 && day_index(b.c_str()) >= 0) return K_DAY;
    if (month_index(a.c_str()) >= 0 && month_index(b.c_str()) >= 0) return K_MONTH;
  } else if (l1 == 1 && l2 == 1) {
    if (a[0] >= 'A' && a[0] <= 'Z' && b[0] >= 'A' && b[0] <= 'Z' && a[0] <= b[0]) return K_LETTER;
  } else if (l1 == 7 && l2 == 7) {
    int m1 = month_index(a.c_str()), m2 = month_index(b.c_str());
    bool digits = true;
    for (int i = 3; i < 7; ++i) digits = digits && isdig(a[i]) && isdig(b[i]);
    if (m1 >= 0 && m2 >= 0 && digits) {
      int y1 = std::atoi(a.c_str() + 3), y2 = std::atoi(b.c_str() + 3);
      if (y1 < y2 || (y1 == y2 && m1 <= m2)) return K_MONTHYEAR;
    }
  }
  if (l1 > 0 && l2 > 0 && isdig(a.back()) && isdig(b.back())) {
    size_t i1 = digit_run(a), i2 = digit_run(b);
    if (i1 != i2 || a.compare(0, i1, b, 0, i2) != 0) return K_BAD;
    return K_NUMBERED;
  }
  return a == b ? K_SINGLE : K_BAD;
}

void upcase(char *s) {
  for (; *s; ++s)
    if (*s >= 'a' && *s <= 'z') *s = (char)(*s - 'a' + 'A');
}

}  // namespace

double uniform_draw(int32_t *state) {
  const int64_t M = 2147483647;
  int64_t s = *state;
  s = (21309 * s) % M;
  if (s < 0) s += M;
  s = (34865 * s) % M;
  if (s < 0) s += M;
  *state = (int32_t)s;
  return (double)s * 4.656612875e-10;
}

int32_t day_index(const char *text) {
  for (int i = 0; i < 7; ++i)
    if (std::strcmp(text, kDays[i]) == 0) return i;
  return -1;
}

int32_t month_index(const char *text) {
  for (int i = 0; i < 12; ++i)
    if (std::strncmp(text, kMonths[i], 3) == 0) return i;
  return -1;
}

void year_text(int32_t year, char *text) { std::sprintf(text, "%04d", year); }

int32_t sequence_size(char *from, char *to) {
  upcase(from);
  upcase(to);
  std::string a(from), b(to);
  switch (classify(a, b)) {
    case K_DAY: return ((day_index(to) - day_index(from) + 7) % 7 + 1) * 4;
    case K_MONTH: return ((month_index(to) - month_index(from) + 12) % 12 + 1) * 4;
    case K_LETTER: return (b[0] - a[0] + 1) * 2;
    case K_MONTHYEAR: {
      int y1 = std::atoi(from + 3), y2 = std::atoi(to + 3);
      return ((y2 - y1) * 12 + month_index(to) - month_index(from) + 1) * 8;
    }
    case K_NUMBERED: {
      long x = std::atol(a.c_str() + digit_run(a)), y = std::atol(b.c_str() + digit_run(b));
      return (int32_t)((std::labs(y - x) + 1) * (long)(std::max(a.size(), b.size()) + 1));
    }
    case K_SINGLE: return (int32_t)a.size() + 1;
    default: return -1;
  }
}

int32_t sequence_expand(const char *from, const char *to, char *buffer) {
  std::string a(from), b(to);
  char *p = buffer;
  switch (classify(a, b)) {
    case K_DAY: {
      int d1 = day_index(from), n = (day_index(to) - d1 + 7) % 7 + 1;
      for (int k = 0; k < n; ++k) put(p, kDays[(d1 + k) % 7]);
      return n;
    }
    case K_MONTH: {
      int m1 = month_index(from), n = (month_index(to) - m1 + 12) % 12 + 1;
      for (int k = 0; k < n; ++k) put(p, kMonths[(m1 + k) % 12]);
      return n;
    }
    case K_LETTER: {
      int n = b[0] - a[0] + 1;
      for (int k = 0; k < n; ++k) put(p, std::string(1, (char)(a[0] + k)));
      return n;
    }
    case K_MONTHYEAR: {
      int m = month_index(from), y = std::atoi(from + 3), y2 = std::atoi(to + 3);
      int n = (y2 - y) * 12 + month_index(to) - m + 1;
      for (int k = 0; k < n; ++k) {
        char yt[16];
        year_text(y, yt);
        put(p, std::string(kMonths[m]) + yt);
        if (++m == 12) {
          m = 0;
          ++y;
        }
      }
      return n;
    }
    case K_NUMBERED: {
      size_t i1 = digit_run(a), i2 = digit_run(b);
      std::string prefix = a.substr(0, i1);
      bool zero = a[i1] == '0' || b[i2] == '0';
      size_t w = std::max(a.size() - i1, b.size() - i2);
      long x = std::atol(a.c_str() + i1), y = std::atol(b.c_str() + i2);
      long step = x <= y ? 1 : -1;
      int n = (int)std::labs(y - x) + 1;
      for (long k = x;; k += step) {
        std::string d = std::to_string(k);
        if (zero && d.size() < w) d = std::string(w - d.size(), '0') + d;
        put(p, prefix + d);
        if (k == y) break;
      }
      return n;
    }
    default:
      put(p, a);
      return 1;
  }
}
