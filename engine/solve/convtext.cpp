/*
 * convtext.cpp - line building of the generated model text (line buffer,
 * line breaks, the text and line-end blocks), the names of the converted
 * model (generated R/C names, scenario renumbering, valid-name patching),
 * and the declarations written after the rows: integer, bound,
 * semicontinuous and set statements.
 */
#include <charconv>
#include <cmath>
#include <cstring>

#include "core.h"
#include "import.h"
#include "model/gen.h"
#include "service.h"
#include "tvqtype.h"

namespace tavr::conv {

namespace {

constexpr double kInf = 1e30;
constexpr int32_t kNameCap = 800;

// Resizes work block *id to cap elements of type; false when refused.
bool grow_block(TextOut &o, int32_t type, int32_t *id, int32_t *cap, int32_t want) {
  int32_t size = want, st = 0;
  SETBLK(&type, &size, o.wh, o.t, id, &st);
  if (st != 0 || size < want) return false;
  *cap = size;
  return true;
}

std::string decimal(int64_t v) { return std::to_string(v); }

std::string zero_padded(int64_t v, int32_t width) {
  std::string s = decimal(v);
  if (static_cast<int32_t>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

int32_t digits(int64_t v) {
  int32_t d = 1;
  while (v >= 10) {
    v /= 10;
    ++d;
  }
  return d;
}

}  // namespace

std::string numtext(double v) {
  v = std::fabs(v);
  if (v == 0.0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 16);
  return std::string(buf, r.ptr);
}

int32_t flushline(TextOut &o, int32_t extra, bool sep) {
  const int32_t n = static_cast<int32_t>(o.line.size());
  if (n == 0 || extra + n < o.width - 1) return 0;
  if (o.lines >= o.endsCap) {
    int32_t cap = o.endsCap * 2 <= 256 ? 256 : o.endsCap * 2;
    if (!grow_block(o, 2, &o.endsId, &o.endsCap, cap)) return 1;
  }
  const int64_t need = static_cast<int64_t>(extra) + n + o.textLen + 1;
  if (need > o.textCap) {
    int64_t cap = 2 * need <= 2048 ? 2048 : 2 * need;
    if (cap > TVQ_MAXINT) cap = TVQ_MAXINT;
    if (need > cap || !grow_block(o, 1, &o.textId, &o.textCap, static_cast<int32_t>(cap))) return 1;
  }
  char *text = blk_c(o.wh, o.t, o.textId);
  if (sep) text[o.textLen++] = ' ';
  std::memcpy(text + o.textLen, o.line.data(), static_cast<size_t>(n));
  o.textLen += n;
  blk_i(o.wh, o.t, o.endsId)[o.lines] = o.textLen;
  o.lines += 1;
  o.line.clear();
  return 0;
}

int32_t put(TextOut &o, const std::string &piece, int32_t extra, bool sep) {
  if (flushline(o, extra, sep) != 0) return 1;
  o.line += piece;
  return 0;
}

int32_t appendname(TextOut &o, const NameList &names, int32_t i) {
  int32_t len = names.length(i);
  if (flushline(o, len + 2, true) != 0) return 1;
  std::string name = names.name(i);
  if (name.size() > static_cast<size_t>(kNameCap)) name.resize(kNameCap);
  o.line += ' ';
  o.line += name;
  return 0;
}

/* ---- Names --------------------------------------------------------------- */

void makercnames(int32_t count, char prefix, NameList &out) {
  out = NameList();
  if (count < 1) return;
  const int32_t w = digits(count);
  for (int32_t i = 1; i <= count; ++i) out.add(std::string(1, prefix) + zero_padded(i, w));
}

bool renumscen(NameList &names, int32_t width) {
  NameList next;
  for (int32_t i = 0; i < names.count(); ++i) {
    std::string s = names.name(i);
    if (s.size() > static_cast<size_t>(kNameCap)) s.resize(kNameCap);
    const int32_t L = static_cast<int32_t>(s.size());
    size_t us = s.rfind('_');
    std::string made;
    int32_t u;
    if (us == std::string::npos) {
      if (s.compare(0, 3, "NAC") != 0) return false;
      made = "_";
      u = 1;
    } else {
      u = static_cast<int32_t>(us) + 1;
    }
    // Positions u+3 .. L-width hold zeros only; the last width are digits.
    if (L - width < u + 2 || width < 1) return false;
    made += s.substr(0, static_cast<size_t>(u + 2));
    for (int32_t p = u + 3; p <= L - width; ++p)
      if (s[p - 1] != '0') return false;
    int64_t v = 0;
    for (int32_t p = L - width + 1; p <= L; ++p) {
      char c = s[p - 1];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    made += zero_padded(v + 1, width);
    next.add(made);
  }
  names = std::move(next);
  return true;
}

int32_t fixnames(NameList &names) {
  NameList next;
  int32_t patched = 0;
  for (int32_t i = 0; i < names.count(); ++i) {
    std::string s = names.name(i);
    if (s.size() > static_cast<size_t>(kNameCap)) s.resize(kNameCap);
    int32_t len = static_cast<int32_t>(s.size());
    while (len > 0 && s[len - 1] == ' ') --len;
    char buf[kNameCap + 8];
    std::memcpy(buf, s.data(), static_cast<size_t>(len));
    int32_t prefix = 1, unchanged = -1;
    MAKENAME(buf, &len, &prefix, &unchanged);
    if (unchanged == 0) ++patched;
    next.add(std::string(buf, static_cast<size_t>(len > 0 ? len : 0)));
  }
  names = std::move(next);
  return patched;
}

/* ---- Declarations -------------------------------------------------------- */

int32_t writeints(TextOut &o, const NameList &vars, const std::vector<char> &types) {
  for (int32_t j = 0; j < vars.count() && j < static_cast<int32_t>(types.size()); ++j) {
    char c = types[j];
    if (c != 'B' && c != 'I') continue;
    if (put(o, c == 'B' ? " @BIN(" : " @GIN(", 6, false) != 0 || appendname(o, vars, j) != 0 ||
        put(o, ");", 2, false) != 0)
      return 1;
  }
  return flushline(o, o.width + 1, false);
}

int32_t writebounds(TextOut &o, const NameList &vars, const std::vector<double> &lb,
                    const std::vector<double> &ub) {
  for (int32_t j = 0; j < vars.count(); ++j) {
    double l = lb[j], u = ub[j];
    const int32_t nl = vars.length(j);
    if (l == 0.0 && u >= kInf) continue;
    if (l <= -kInf && u >= kInf) {
      if (put(o, " @FREE(", nl + 10, false) != 0 || appendname(o, vars, j) != 0) return 1;
      o.line += ");";
      continue;
    }
    l = std::max(-kInf, std::min(kInf, l));
    u = std::max(-kInf, std::min(kInf, u));
    const std::string a = numtext(l), b = numtext(u);
    int32_t extra = nl + static_cast<int32_t>(a.size() + b.size()) + 14 + (l < 0) + (u < 0);
    if (put(o, " @BND( ", extra, false) != 0) return 1;
    o.line += (l < 0 ? "-" : "") + a + ",";
    if (appendname(o, vars, j) != 0) return 1;
    o.line += ", " + std::string(u < 0 ? "-" : "") + b + ");";
  }
  return flushline(o, o.width + 1, false);
}

int32_t writesemic(TextOut &o, const NameList &vars) {
  TVQTYPE *t = o.t;
  int32_t n = 0;
  auto failed = [&](int32_t rc) {
    t->msg.iarg[0] = rc;
    core_setfield(t->msg.text1, 800, "PXgetSemiContData");
    return 2;
  };
  int32_t rc = pxw_get_semicont_count(t, &n);
  if (rc != 0) return failed(rc);
  if (n > 0) {
    std::vector<int32_t> idx(static_cast<size_t>(n) + 1);
    std::vector<double> lo(static_cast<size_t>(n) + 1), hi(static_cast<size_t>(n) + 1);
    if ((rc = pxw_get_semicont_data(t, &n, idx.data(), lo.data(), hi.data())) != 0) return failed(rc);
    for (int32_t k = 0; k < n; ++k) {
      const int32_t j = idx[k];
      if (j < 0 || j >= vars.count()) continue;
      const std::string a = numtext(lo[k]), b = numtext(hi[k]);
      int32_t extra = vars.length(j) + static_cast<int32_t>(a.size() + b.size()) + 18;
      if (put(o, " @SEMIC( ", extra, false) != 0) return 1;
      o.line += (lo[k] < 0 ? "-" : "") + a + ", ";
      if (appendname(o, vars, j) != 0) return 1;
      o.line += ", " + std::string(hi[k] < 0 ? "-" : "") + b + ");";
    }
  }
  return flushline(o, o.width + 1, false);
}

int32_t writesets(TextOut &o, const NameList &vars) {
  TVQTYPE *t = o.t;
  int32_t nsets = 0, nnz = 0;
  auto failed = [&](int32_t rc) {
    t->msg.iarg[0] = rc;
    core_setfield(t->msg.text1, 800, "PXgetSetsData");
    return 2;
  };
  int32_t rc = pxw_get_sets_counts(t, &nsets, &nnz);
  if (rc != 0) return failed(rc);
  if (nsets > 0) {
    std::vector<char> types(static_cast<size_t>(nsets) + 1);
    std::vector<int32_t> card(static_cast<size_t>(nsets) + 1), cnt(static_cast<size_t>(nsets) + 1),
        beg(static_cast<size_t>(nsets) + 1), cols(static_cast<size_t>(nnz) + 1);
    if ((rc = pxw_get_sets_data(t, &nsets, &nnz, types.data(), card.data(), cnt.data(), beg.data(),
                                cols.data())) != 0)
      return failed(rc);
    for (int32_t s = 0; s < nsets; ++s) {
      const std::string d = decimal(s + 1);
      const int32_t type = types[s] >= '1' && types[s] <= '9' ? types[s] - '0' : types[s];
      std::string kw = type >= 1 && type <= 3 ? "SOS" + decimal(type) : type == 4 ? "CARD" : "";
      for (int32_t p = beg[s]; p < beg[s] + cnt[s] && p < nnz; ++p) {
        const int32_t j = cols[p];
        if (j < 0 || j >= vars.count()) continue;
        if (put(o, " @" + kw + "( 'SET" + d + "', ", vars.length(j) + static_cast<int32_t>(d.size()) + 20, true) != 0 ||
            appendname(o, vars, j) != 0)
          return 1;
        o.line += ");";
      }
      if (type == 4 &&
          put(o, " @CARD( 'SET" + d + "', " + decimal(card[s]) + ");", static_cast<int32_t>(d.size()) + 24, false) != 0)
        return 1;
    }
  }
  return flushline(o, o.width + 1, false);
}

}  // namespace tavr::conv
