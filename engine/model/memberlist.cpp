/*
 * memberlist.cpp - member ranges of primitive sets and the small member-list
 * and name-list helpers. A range names its first and last member; the forms
 * are day names (wrapping after SAT), month names (wrapping after DEC),
 * single letters, month-and-year names (JAN2024), names ending in a number
 * with a common prefix (ascending or descending, zero-padded when either end
 * is written with a leading 0), and one name twice.
 */
#include "model/memberlist.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core.h"
#include "errmsh.h"
#include "model/compiler_state.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace tavr::comp {
namespace {

const char *const kDays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char *const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// More members than the member name list can ever address.
constexpr int64_t kMaxNames = 2147483640 / 64 - 1;
// Longest number part read from a numbered name (keeps the arithmetic exact).
constexpr size_t kMaxDigits = 18;

int32_t find_in(const char *const *table, int32_t n, const std::string &s) {
  for (int32_t k = 0; k < n; ++k)
    if (s == table[k]) return k;
  return -1;
}

bool all_digits(const std::string &s, size_t from = 0) {
  if (from >= s.size()) return false;
  for (size_t k = from; k < s.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
  return true;
}

// Position where the trailing digits of s start (s.size() when there are none).
size_t digits_start(const std::string &s) {
  size_t k = s.size();
  while (k > 0 && std::isdigit(static_cast<unsigned char>(s[k - 1]))) --k;
  return k;
}

int64_t digit_value(const std::string &s, size_t from) {
  int64_t v = 0;
  for (size_t k = from; k < s.size(); ++k) v = v * 10 + (s[k] - '0');
  return v;
}

std::string upper(std::string s) {
  for (char &ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// A name of width 64 (blank-padded) trimmed of its trailing blanks.
std::string trimmed(const char *text, int32_t len) {
  if (text == nullptr || len < 1) return {};
  std::string s(text, static_cast<size_t>(len > TVQ_NAMEW ? TVQ_NAMEW : len));
  size_t end = s.find('\0');
  if (end != std::string::npos) s.resize(end);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void pad64(const std::string &s, char *name) {
  std::memset(name, ' ', TVQ_NAMEW);
  std::memcpy(name, s.data(), std::min<size_t>(s.size(), TVQ_NAMEW));
}

// The last name of a range may be a scalar whose value is given by data:
// 1..N then runs to that value.
std::string data_value_name(int32_t *wh, TVQTYPE *t, const std::string &name) {
  if (name.empty() || name.size() > TVQ_NAMEW) return name;
  char key[TVQ_NAMEW];
  pad64(name, key);
  int32_t kind = 0, idx = 0;
  find_name(wh, t, key, kind, idx);
  if (kind != NK_SCALAR || idx < 1 || idx > t->varCap || t->varBlk[VT_STATUS] <= 0 || t->varBlk[VT_VALUE] <= 0)
    return name;
  if (blk_i(wh, t, t->varBlk[VT_STATUS])[idx - 1] != 6) return name;
  double v = blk_d(wh, t, t->varBlk[VT_VALUE])[idx - 1];
  char text[24];
  int32_t len = 0;
  int32_t lead = NUM2TXT(t, &v, text, &len);
  std::string out(text + lead, static_cast<size_t>(len));
  // The number text carries no sign: a negative bound must not pass for its magnitude.
  if (v < 0) out.insert(out.begin(), '-');
  return out;
}

}  // namespace

MemberRange classify_range(const std::string &first, const std::string &last) {
  MemberRange r;
  if (first.empty() || last.empty()) return r;
  int32_t a = find_in(kDays, 7, first), b = find_in(kDays, 7, last);
  if (a >= 0 && b >= 0) {
    r.kind = MemberRange::Days;
    r.from = a;
    r.to = b;
    return r;
  }
  a = find_in(kMonths, 12, first);
  b = find_in(kMonths, 12, last);
  if (a >= 0 && b >= 0) {
    r.kind = MemberRange::Months;
    r.from = a;
    r.to = b;
    return r;
  }
  auto letter = [](const std::string &s) { return s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z'; };
  if (letter(first) && letter(last)) {
    if (first[0] > last[0]) return r;
    r.kind = MemberRange::Letters;
    r.from = first[0] - 'A';
    r.to = last[0] - 'A';
    return r;
  }
  auto month_year = [](const std::string &s) {
    return s.size() == 7 && find_in(kMonths, 12, s.substr(0, 3)) >= 0 && all_digits(s, 3);
  };
  if (month_year(first) && month_year(last)) {
    int64_t f = digit_value(first, 3) * 12 + find_in(kMonths, 12, first.substr(0, 3));
    int64_t l = digit_value(last, 3) * 12 + find_in(kMonths, 12, last.substr(0, 3));
    if (f > l) return r;
    r.kind = MemberRange::MonthYears;
    r.from = f;
    r.to = l;
    return r;
  }
  size_t fa = digits_start(first), la = digits_start(last);
  if (fa < first.size() && la < last.size() && fa == la && first.compare(0, fa, last, 0, la) == 0 &&
      first.size() - fa <= kMaxDigits && last.size() - la <= kMaxDigits) {
    size_t fw = first.size() - fa, lw = last.size() - la;
    bool padded = first[fa] == '0' || last[la] == '0';
    size_t width = fw > lw ? fw : lw;
    // Every member is at most as long as the longer end: it must fit a name.
    if (fa + width > TVQ_NAMEW) return r;
    r.kind = MemberRange::Numbered;
    r.prefix = first.substr(0, fa);
    r.from = digit_value(first, fa);
    r.to = digit_value(last, la);
    r.width = padded ? static_cast<int32_t>(width) : 0;
    return r;
  }
  if (first == last && first.size() <= TVQ_NAMEW) {
    r.kind = MemberRange::Same;
    r.prefix = first;
  }
  return r;
}

int64_t range_count(const MemberRange &r) {
  switch (r.kind) {
    case MemberRange::Days: return (r.to - r.from + 7) % 7 + 1;
    case MemberRange::Months: return (r.to - r.from + 12) % 12 + 1;
    case MemberRange::Letters:
    case MemberRange::MonthYears: return r.to - r.from + 1;
    case MemberRange::Numbered: return (r.to >= r.from ? r.to - r.from : r.from - r.to) + 1;
    case MemberRange::Same: return 1;
    default: return 0;
  }
}

std::string range_member(const MemberRange &r, int64_t i) {
  switch (r.kind) {
    case MemberRange::Days: return kDays[(r.from + i) % 7];
    case MemberRange::Months: return kMonths[(r.from + i) % 12];
    case MemberRange::Letters: return std::string(1, static_cast<char>('A' + r.from + i));
    case MemberRange::MonthYears: {
      int64_t ord = r.from + i;
      char year[24];
      std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(ord / 12));
      return std::string(kMonths[ord % 12]) + year;
    }
    case MemberRange::Numbered: {
      int64_t n = r.to >= r.from ? r.from + i : r.from - i;
      char num[32];
      std::snprintf(num, sizeof num, "%0*lld", r.width, static_cast<long long>(n));
      return r.prefix + num;
    }
    case MemberRange::Same: return r.prefix;
    default: return {};
  }
}

int32_t RANGESIZE(char *first, char *last) {
  for (char *p = first; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  for (char *p = last; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  MemberRange r = classify_range(first, last);
  int64_t n = range_count(r), each = 0;
  switch (r.kind) {
    case MemberRange::Days:
    case MemberRange::Months: each = 4; break;
    case MemberRange::Letters: each = 2; break;
    case MemberRange::MonthYears: each = 8; break;
    case MemberRange::Numbered: {
      size_t fl = std::strlen(first), ll = std::strlen(last);
      each = static_cast<int64_t>(fl > ll ? fl : ll) + 1;
      break;
    }
    case MemberRange::Same: each = static_cast<int64_t>(std::strlen(first)) + 1; break;
    default: return -1;
  }
  int64_t bytes = n * each;
  return bytes > 2147483640 ? 2147483640 : static_cast<int32_t>(bytes);
}

int32_t RANGEEXPAND(const char *first, const char *last, char *buffer) {
  MemberRange r = classify_range(upper(first), upper(last));
  int64_t n = range_count(r);
  if (n < 1) {
    size_t len = std::strlen(first);
    std::memcpy(buffer, first, len + 1);
    return 1;
  }
  char *out = buffer;
  for (int64_t i = 0; i < n; ++i) {
    std::string m = range_member(r, i);
    std::memcpy(out, m.c_str(), m.size() + 1);
    out += m.size() + 1;
  }
  return n > 2147483640 ? 2147483640 : static_cast<int32_t>(n);
}

void EXPANDMEMBERS(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *given, const char *first, int32_t *firstLen,
                   const char *last, int32_t *lastLen, int32_t *status) {
  TvqCompiler &c = t->comp;
  const int32_t s = *set;
  *status = 1;
  if (s < 1 || s > num_sets(c)) return;
  std::string f;
  if (*firstLen < 1) {
    int32_t pos = iget(wh, t, inx_ntr(c), s);
    if (pos >= 1 && pos <= c.numPrimNames && c.kpName > 0)
      f = trimmed(blk_c(wh, t, c.kpName) + static_cast<size_t>(pos - 1) * TVQ_NAMEW, TVQ_NAMEW);
  } else {
    f = trimmed(first, *firstLen);
  }
  f = upper(f);
  std::string l = data_value_name(wh, t, upper(trimmed(last, *lastLen)));
  if (f.empty()) return;
  // A numbered set counts from 1: 2..5 or 01..10 is no member list.
  if (all_digits(f) && f != "1") return;
  MemberRange r = classify_range(f, l);
  const int64_t m = range_count(r);
  if (m < 1) return;
  if (m + c.numPrimNames >= kMaxNames) {
    *status = 3;
    return;
  }
  const int32_t skip = *given != 0 ? 1 : 0;
  const int32_t firstPos = c.numPrimNames - skip + 1;
  if (skip && (firstPos < 1 || c.kpName < 1)) return;
  if (skip) {
    // The first member as the range spells it (WH8..WH011 pads it to WH008).
    char name[TVQ_NAMEW];
    pad64(range_member(r, 0), name);
    std::memcpy(blk_c(wh, t, c.kpName) + static_cast<size_t>(firstPos - 1) * TVQ_NAMEW, name, TVQ_NAMEW);
  }
  for (int64_t i = skip; i < m; ++i) {
    char name[TVQ_NAMEW];
    pad64(range_member(r, i), name);
    if (name_add(wh, t, c.kpName, c.numPrimNames, c.kpCap, name) != 0) {
      *status = 2;
      return;
    }
  }
  iput(wh, t, inx_ntr(c), s, firstPos);
  iput(wh, t, ihsm_nmems(c), s, static_cast<int32_t>(m));
  // The set keeps its ordinary density mark (-1), so the duplicate check still
  // looks at it; the set builder takes only -1 for a primitive parent whose
  // members it checks by range.
  *status = 0;
}

void NUMBEREDSET(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *n, int32_t *status) {
  TvqCompiler &c = t->comp;
  *status = 1;
  const int32_t s = *set;
  if (s < 1 || s > num_sets(c) || *n < 0) return;
  const int32_t firstPos = c.numPrimNames + 1;
  for (int32_t i = 1; i <= *n; ++i) {
    char name[TVQ_NAMEW];
    std::memset(name, ' ', sizeof name);
    int32_t v = i, len = 0;
    INT2TXT(&v, name, 10, &len);
    // INT2TXT writes its digits left-justified in a 10-character field.
    if (name_add(wh, t, c.kpName, c.numPrimNames, c.kpCap, name) != 0) return;
  }
  iput(wh, t, inx_ntr(c), s, *n > 0 ? firstPos : 0);
  iput(wh, t, ihsm_nmems(c), s, *n);
  int32_t st = 0;
  int32_t q = s;
  BUILDSET(wh, t, &q, &st);
  *status = st != 0 ? 1 : 0;
}

void DROPBLANKNAMES(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, int32_t *count, int32_t *status) {
  *status = 0;
  const int32_t n = *count;
  int32_t type = 1, size = (n > 0 ? n : 1) * TVQ_NAMEW, id = 0, st = 0;
  SETBLK(&type, &size, wh, t, &id, &st);
  if (st != 0 || id <= 0) {
    RLSBLK(t, &id);
    *status = 1;
    return;
  }
  // The new block may have moved the old one: take both addresses now.
  const char *from = *nameBlk > 0 ? blk_c(wh, t, *nameBlk) : nullptr;
  char *to = blk_c(wh, t, id);
  int32_t kept = 0;
  for (int32_t i = 0; i < n && from != nullptr; ++i) {
    const char *name = from + static_cast<size_t>(i) * TVQ_NAMEW;
    bool blank = true;
    for (int32_t k = 0; k < TVQ_NAMEW && blank; ++k) blank = name[k] == ' ' || name[k] == '\0';
    if (blank) continue;
    std::memcpy(to + static_cast<size_t>(kept) * TVQ_NAMEW, name, TVQ_NAMEW);
    ++kept;
  }
  RLSBLK(t, nameBlk);
  *nameBlk = id;
  *count = kept;
}

int32_t ISINTVAL(double *value, int32_t *integer) {
  double v = *value;
  if (!(std::fabs(v) <= 2147483640.0)) return 0;
  *integer = static_cast<int32_t>(std::trunc(v));
  return std::fabs(v - *integer) <= 1e-8 ? -1 : 0;
}

void CPYCH(int32_t *n, const char *source, char *destination) {
  if (*n > 0) std::memmove(destination, source, static_cast<size_t>(*n));
}

}  // namespace tavr::comp
