// LP and PTX text readers: the character-level readers (keywords with optional
// parts, labels, names, numbers, senses, infinity), the line reduction, the
// two section machines, and the row-wise text model builder they share, which
// turns the rows into the column form of a FileModel at the end.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/hashtab.h"
#include "io/io_int.h"

namespace pxio {
namespace {

const char *const LPF_NAME_GOODCHARS = "!\"#$%&(),.;?@_'`{}~";
const char *const LPF_NAME_LEADCHARS = "\"#$%&(:,.;?@_'`{}~";
const char *const LPF_NAME_ENDCHARS = " \t\n\r+-<>=";
const char *const PTX_NAME_ENDCHARS = " \t\n\r+-<>=!)";
constexpr int kMaxLine = 1024;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isSense(const char *p) { return *p == '<' || *p == '=' || *p == '>'; }
bool isValue(const char *p) {
  return *p == '+' || *p == '-' || *p == '.' || (*p >= '0' && *p <= '9');
}
bool inSet(char c, const char *set) { return c && std::strchr(set, c) != nullptr; }
bool isColname(const char *p, const char *set) {
  if (!*p) return false;
  return std::isalpha(static_cast<unsigned char>(*p)) || inSet(*p, set);
}
bool isInfinity(const char *p) {
  if (*p != '+' && *p != '-') return false;
  return std::tolower(static_cast<unsigned char>(p[1])) == 'i' &&
         std::tolower(static_cast<unsigned char>(p[2])) == 'n' &&
         std::tolower(static_cast<unsigned char>(p[3])) == 'f';
}
bool isFree(const char *p) {
  static const char w[] = "free";
  for (int i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(p[i])) != w[i]) return false;
  return true;
}
bool afterKeyword(char c) { return c == '\0' || isSpace(c) || c == '<' || c == '=' || c == '>'; }

// Matches a keyword pattern with optional bracketed parts at the cursor.
bool matchKeyword(const char *&cur, const char *pat) {
  const char *t = cur;
  const char *p = pat;
  while (*p) {
    if (*p == '[') {
      ++p;
      while (*p && *p != ']' && *t &&
             std::tolower(static_cast<unsigned char>(*t)) == *p) {
        ++p;
        ++t;
      }
      while (*p && *p != ']') ++p;
      if (*p == ']') ++p;
      continue;
    }
    if (std::tolower(static_cast<unsigned char>(*t)) != *p) return false;
    ++p;
    ++t;
  }
  if (!afterKeyword(*t)) return false;
  cur = t;
  return true;
}

// Label before the first separator on the line; the cursor moves past it.
bool readLabel(std::string *label, const char *&cur, char sep) {
  const char *s = std::strchr(cur, sep);
  if (!s) return false;
  const char *e = s;
  while (e > cur && e[-1] == ' ') --e;
  if (e == cur) {
    cur = s + 1;
    return false;
  }
  const char *b = e;
  while (b > cur && b[-1] != ' ') --b;
  if (label) {
    label->assign(b, e - b);
    if (label->size() > 255) label->resize(255);
  }
  cur = s + 1;
  return true;
}

char readSense(const char *&cur) {
  char a = cur[0], b = a ? cur[1] : '\0';
  char s;
  if (b == '<' || b == '>') {
    s = b;
    cur += 2;
  } else if (b == '=') {
    s = a;
    cur += 2;
  } else {
    s = a;
    cur += 1;
  }
  if (isSpace(*cur)) ++cur;
  return s;
}

double readValue(const char *&cur) {
  const char *p = cur;
  std::string txt;
  if (*p == '+' || *p == '-') txt.push_back(*p++);
  bool digits = false;
  while (*p >= '0' && *p <= '9') {
    txt.push_back(*p++);
    digits = true;
  }
  if (*p == '.') {
    txt.push_back(*p++);
    while (*p >= '0' && *p <= '9') {
      txt.push_back(*p++);
      digits = true;
    }
  }
  if (digits && (*p == 'e' || *p == 'E')) {
    const char *q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (*q >= '0' && *q <= '9') {
      txt.append(p, q - p);
      p = q;
      while (*p >= '0' && *p <= '9') txt.push_back(*p++);
    }
  }
  cur = p;
  if (isSpace(*cur)) ++cur;
  if (!digits) return (!txt.empty() && txt[0] == '-') ? -1.0 : 1.0;
  return std::strtod(txt.c_str(), nullptr);
}

double readInfinity(const char *&cur) {
  double v = *cur == '-' ? -kInf : kInf;
  const char *p = cur + 4;  // past sign and "inf"
  static const char rest[] = "inity";
  const char *q = p;
  int k = 0;
  while (k < 5 && std::tolower(static_cast<unsigned char>(*q)) == rest[k]) ++q, ++k;
  if (k == 5) p = q;
  if (afterKeyword(*p)) {
    cur = p;
    if (isSpace(*cur)) ++cur;
  } else {
    cur = cur + 1;
  }
  return v;
}

// Reduces a line: whitespace kept only before a name start, sign runs folded.
std::string reduce(const char *p, bool keep_ws) {
  while (isSpace(*p)) ++p;
  std::string out;
  if (keep_ws) {
    out = p;
  } else {
    for (const char *q = p; *q; ++q) {
      if (isSpace(*q)) {
        char n = q[1];
        bool name_start =
            n && (std::isalpha(static_cast<unsigned char>(n)) || inSet(n, LPF_NAME_LEADCHARS));
        if (name_start && n == '.' && isValue(q + 2)) name_start = false;
        if (!name_start) continue;
      }
      out.push_back(*q);
    }
  }
  // fold sign runs left to right
  std::string f;
  f.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    char c = out[i];
    if ((c == '+' || c == '-') && i + 1 < out.size() && (out[i + 1] == '+' || out[i + 1] == '-')) {
      if (c == '-') out[i + 1] = out[i + 1] == '+' ? '-' : '+';
      continue;
    }
    f.push_back(c);
  }
  return f;
}

// ---- Text model builder -------------------------------------------------------
struct Builder {
  FileModel &fm;
  hashtab_t tab;
  char **names = nullptr;
  char *text = nullptr;
  std::vector<std::pair<int, double>> terms;
  std::vector<double> acc;
  std::vector<int> touched;
  std::vector<char> mark;
  // row-wise build; row 0 is the objective
  std::vector<int> rbeg{0};
  std::vector<int> rcol;
  std::vector<double> rval;
  std::vector<std::string> rnames;
  bool have_obj = false;
  bool have_bounds = false;
  bool have_types = false;

  explicit Builder(FileModel &m) : fm(m) { hashtab_clear(&tab); }
  ~Builder() {
    (void)hashtab_free(&tab);
    std::free(names);
    std::free(text);
  }
  int begin() {
    fm = FileModel();
    return hashtab_create(&tab, &names, &text, 10000);
  }
  int lookup(const std::string &nm) { return hashtab_lookup(&tab, nm.c_str(), nullptr); }
  int create(const std::string &nm) {
    int j = hashtab_insert(&tab, nm.c_str(), 0, &names, &text);
    if (j == 2001 && tab.count != j + 1) return -2001;  // index 2001 or the memory code
    if (j < 0) return lookup(nm);
    fm.n++;
    if (have_bounds) {
      fm.lb.push_back(0);
      fm.ub.push_back(kInf);
    }
    if (have_types) fm.vtype.push_back('C');
    return j;
  }
  int addTerm(int col, double v) {
    if (col < 0) return -1;
    terms.emplace_back(col, v);
    return 0;
  }
  void merge() {
    bool repeat = false;
    for (auto &t : terms) {
      if (static_cast<int>(acc.size()) <= t.first) {
        size_t ns = std::max<size_t>(t.first + 1, acc.size() * 2);
        acc.resize(ns, 0.0);
        mark.resize(ns, 0);
      }
      if (!mark[t.first]) {
        mark[t.first] = 1;
        touched.push_back(t.first);
      } else {
        repeat = true;
      }
      acc[t.first] += t.second;
    }
    if (repeat) {
      terms.clear();
      for (int c : touched) terms.emplace_back(c, acc[c]);
    }
    for (int c : touched) {
      acc[c] = 0;
      mark[c] = 0;
    }
    touched.clear();
  }
  void store_terms() {
    merge();
    for (auto &t : terms) {
      rcol.push_back(t.first);
      rval.push_back(t.second);
    }
    rbeg.push_back(static_cast<int>(rcol.size()));
    terms.clear();
  }
  int addObjective(int sense) {
    fm.sense = sense;
    store_terms();
    have_obj = true;
    return 0;
  }
  int addRow(char sense, const std::string &name, double rhs) {
    if (!have_obj) {  // keep row 0 for the objective
      rbeg.push_back(0);
      have_obj = true;
    }
    store_terms();
    fm.rtype.push_back(sense);
    fm.rhs.push_back(rhs);
    rnames.push_back(name);
    fm.m++;
    return 0;
  }
  void initBounds() {
    if (have_bounds) return;
    fm.lb.assign(fm.n, 0.0);
    fm.ub.assign(fm.n, kInf);
    have_bounds = true;
  }
  int setBound(int col, int kind, double v) {
    initBounds();
    if (col < 0 || col >= fm.n) return 2014;
    switch (kind) {
      case 0: fm.lb[col] = v; break;
      case 1: fm.ub[col] = v; break;
      case 3:
        fm.ub[col] = v;
        fm.lb[col] = -v;
        break;
      case 4: fm.lb[col] = fm.ub[col] = v; break;
      default: return 2015;
    }
    return 0;
  }
  int setVarType(int col, char t) {
    if (!have_types) {
      fm.vtype.assign(fm.n, 'C');
      have_types = true;
    }
    if (col < 0 || col >= fm.n) return 2014;
    fm.vtype[col] = t;
    return 0;
  }
  // Turns the row-wise build into the column form.
  int finish() {
    if (!have_obj) rbeg.push_back(0);
    int n = fm.n, m = fm.m;
    fm.cost.assign(n, 0.0);
    for (int k = rbeg[0]; k < rbeg[1]; ++k) fm.cost[rcol[k]] = rval[k];
    std::vector<int> cnt(n + 1, 0);
    for (size_t k = rbeg[1]; k < rcol.size(); ++k) cnt[rcol[k] + 1]++;
    fm.beg.assign(n + 1, 0);
    for (int j = 0; j < n; ++j) fm.beg[j + 1] = fm.beg[j] + cnt[j + 1];
    int nz = fm.beg[n];
    fm.idx.assign(nz, 0);
    fm.val.assign(nz, 0.0);
    std::vector<int> next(fm.beg.begin(), fm.beg.end() - 1);
    for (int i = 0; i < m; ++i)
      for (int k = rbeg[i + 1]; k < rbeg[i + 2]; ++k) {
        int p = next[rcol[k]]++;
        fm.idx[p] = i;
        fm.val[p] = rval[k];
      }
    // row names: a repeated name is an error
    bool any = false;
    for (auto &s : rnames)
      if (!s.empty()) any = true;
    if (any) {
      NameCheck chk;
      if (chk.init(m)) return 2001;
      for (int i = 0; i < m; ++i) {
        if (rnames[i].empty()) continue;
        int r = hashtab_insert(&chk.tab, rnames[i].c_str(), i, &chk.names, &chk.text);
        if (r == -1) return 2003;
        if (r == 2001 && chk.tab.count != r + 1) return 2001;
      }
      fm.rownames = rnames;
    }
    fm.colnames.clear();
    fm.colnames.reserve(n);
    for (int j = 0; j < n; ++j) fm.colnames.emplace_back(names[j]);
    fm.has_names = true;
    fm.range.assign(m, 0.0);
    if (!have_bounds) initBounds();
    return 0;
  }
  struct NameCheck {
    hashtab_t tab;
    char **names = nullptr;
    char *text = nullptr;
    NameCheck() { hashtab_clear(&tab); }
    int init(int m) { return hashtab_create(&tab, &names, &text, m); }
    ~NameCheck() {
      (void)hashtab_free(&tab);
      std::free(names);
      std::free(text);
    }
  };
};

// Column name at the cursor: its index, -1 when unknown and not created.
int readColname(Builder &b, const char *&cur, bool create, const char *endset,
                std::string *out = nullptr) {
  const char *p = cur;
  while (*p && !inSet(*p, endset)) ++p;
  std::string nm(cur, p - cur);
  if (nm.size() > 255) nm.resize(255);
  cur = p;
  if (isSpace(*cur)) ++cur;
  if (out) *out = nm;
  int j = b.lookup(nm);
  if (j < 0 && create) j = b.create(nm);
  return j;
}

// Next line of the text: up to a line feed or 1025 bytes. False at the end,
// or when the line is too long (then 'toolong' is set).
bool readLine(const char *text, long len, long &pos, std::string &line, bool &toolong) {
  toolong = false;
  if (pos >= len) return false;
  const char *s = text + pos;
  long rest = len - pos;
  long lim = rest < kMaxLine + 1 ? rest : kMaxLine + 1;
  const void *lf = std::memchr(s, '\n', static_cast<size_t>(lim));
  if (lf) {
    long l = static_cast<const char *>(lf) - s + 1;
    line.assign(s, l);
    pos += l;
    return true;
  }
  if (rest > kMaxLine) {  // 1025 bytes and no line feed
    toolong = true;
    return false;
  }
  line.assign(s, rest);  // a last line without line feed
  pos += rest;
  return true;
}

void warn(const ReadOptions &opt, int level, const char *fmt, int line) {
  if (level > 1) logf(opt, fmt, line);
}

struct TextParse {
  Builder b;
  const ReadOptions &opt;
  bool ptx;
  int section = 1;
  int lineno = 0;
  double coef = 1;
  bool term_open = true;
  char sense = 0;
  bool unnamed = true;
  bool end_seen = false;
  std::string label;
  int level = 0;
  bool sos_warned = false;

  TextParse(FileModel &fm, const ReadOptions &o, bool p) : b(fm), opt(o), ptx(p) {
    level = o.print_level < 0 ? 0 : o.print_level;
    if (o.mip_print_level > level) level = o.mip_print_level;
  }

  const char *endset() const { return ptx ? PTX_NAME_ENDCHARS : LPF_NAME_ENDCHARS; }
  const char *startset() const { return ptx ? LPF_NAME_LEADCHARS : LPF_NAME_GOODCHARS; }
  char sep() const { return ptx ? ')' : ':'; }

  int store_row(double rhs) {
    std::string nm;
    if (unnamed || label.empty()) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "R%07d", b.fm.m);
      nm = buf;
    } else {
      nm = label;
    }
    char s = sense == '<' ? 'L' : sense == '>' ? 'G' : 'E';
    int rc = b.addRow(s, nm, rhs);
    unnamed = true;
    label.clear();
    coef = 1;
    term_open = true;
    sense = 0;
    return rc;
  }

  // One line of the objective or the constraints; objective when obj.
  int terms_line(const char *&cur, bool obj) {
    while (*cur) {
      const char *start = cur;
      if (isValue(cur)) {
        if (term_open) {
          if (coef != 1 && coef != -1) return 2025;
        } else {
          coef = 1;
        }
        coef *= readValue(cur);
        term_open = true;
        if (!obj && sense) {
          int rc = store_row(coef);
          if (rc) return rc;
          cur += std::strlen(cur);  // the rest of the line is ignored
          return 0;
        }
        if (!*cur) return 0;
      }
      if (term_open) {
        if (isColname(cur, startset())) {
          int j = readColname(b, cur, true, endset());
          if (j == -2001) return 2001;
          if (obj || coef != 0) (void)b.addTerm(j, coef);
        } else if (obj) {
          return 2025;
        } else {
          if (!isSense(cur) || coef != 1) return 2025;
        }
        term_open = false;
      }
      if (!obj && isSense(cur)) sense = readSense(cur);
      if (cur == start) return 2025;
    }
    return 0;
  }

  double bound_value(const char *&cur, bool allow_inf, int &rc) {
    rc = 0;
    if (allow_inf && isInfinity(cur)) return readInfinity(cur);
    if (isValue(cur)) return readValue(cur);
    rc = 2025;
    return 0;
  }

  int bounds_line(const char *&cur) {
    while (*cur) {
      const char *start = cur;
      int rc = 0;
      bool lead = false;
      double lv = 0;
      char ls = 0;
      if (isValue(cur)) {
        lv = bound_value(cur, true, rc);
        if (rc) return rc;
        if (!isSense(cur)) return 2025;
        ls = readSense(cur);
        lead = true;
      }
      if (!isColname(cur, LPF_NAME_GOODCHARS)) return 2025;
      int j = readColname(b, cur, false, endset());
      if (j < 0) {
        warn(opt, level, "\nBounds: Ignoring unknown variable at line %d.", lineno);
        if (isSense(cur)) {
          (void)readSense(cur);
          (void)bound_value(cur, true, rc);
          if (rc) return rc;
        } else if (isFree(cur)) {
          cur += 4;
        } else if (!lead) {
          return 2025;
        }
        while (isSpace(*cur)) ++cur;
        continue;
      }
      if (lead) {
        rc = ls == '<' ? b.setBound(j, 0, lv) : ls == '>' ? b.setBound(j, 1, lv) : b.setBound(j, 4, lv);
        if (rc) return rc;
      }
      if (isFree(cur)) {
        rc = b.setBound(j, 3, kInf);
        if (rc) return rc;
        cur += 4;
      } else if (isSense(cur)) {
        char s = readSense(cur);
        double v = bound_value(cur, true, rc);
        if (rc) return rc;
        rc = s == '<' ? b.setBound(j, 1, v) : s == '>' ? b.setBound(j, 0, v) : b.setBound(j, 4, v);
        if (rc) return rc;
      } else if (!lead) {
        return 2025;
      }
      while (isSpace(*cur)) ++cur;
      if (cur == start) return 2025;
    }
    return 0;
  }

  // LP sections 5, 6 and 7: one name per pass.
  int types_line(const char *&cur) {
    while (*cur) {
      if (!isColname(cur, LPF_NAME_GOODCHARS)) return 2025;
      int j = readColname(b, cur, false, endset());
      if (j < 0) {
        if (section == 6) warn(opt, level, "\nBinaries: Ignoring unknown variable at line %d.", lineno);
        continue;
      }
      int rc;
      if (section == 6) {
        if ((rc = b.setBound(j, 0, 0)) || (rc = b.setBound(j, 1, 1)) || (rc = b.setVarType(j, 'B')))
          return rc;
      } else {
        b.initBounds();
        if ((rc = b.setVarType(j, 'I'))) return rc;
      }
    }
    return 0;
  }

  bool subject_to(const char *&cur) {
    return matchKeyword(cur, "s[ubject][   ]t[o]") || matchKeyword(cur, "s[uch][    ]t[hat]") ||
           matchKeyword(cur, "s[.][    ]t[.]");
  }

  void take_label(const char *&cur, bool keep) {
    std::string lab;
    if (readLabel(&lab, cur, sep()) && keep) {
      label = lab;
      unnamed = false;
    }
  }

  // One line of LP text (line end included).
  int lp_line(std::string &raw) {
    size_t cut = raw.find('\\');
    if (cut != std::string::npos) raw.resize(cut);
    const char *cur = raw.c_str();
    while (isSpace(*cur)) ++cur;
    if (section == 1) {
      if (matchKeyword(cur, "max[imize]")) {
        b.fm.sense = -1;
        section = 2;
        take_label(cur, false);
      } else if (matchKeyword(cur, "min[imize]")) {
        b.fm.sense = 1;
        section = 2;
        take_label(cur, false);
      }
    } else if (section == 2) {
      if (subject_to(cur)) {
        int rc = b.addObjective(b.fm.sense);
        if (rc) return rc;
        coef = 1;
        term_open = true;
        section = 3;
        take_label(cur, true);
      } else {
        take_label(cur, false);
      }
    } else {
      if (matchKeyword(cur, "bound[s]")) section = 4;
      else if (matchKeyword(cur, "bin[ary]") || matchKeyword(cur, "bin[aries]")) section = 6;
      else if (matchKeyword(cur, "gen[erals]")) section = 7;
      else if (matchKeyword(cur, "int[egers]")) section = 5;
      else if (matchKeyword(cur, "sos")) {
        section = 8;
        sos_warned = false;
      } else if (matchKeyword(cur, "end")) {
        section = 9;
        end_seen = true;
      } else if (section == 3) {
        take_label(cur, true);
      }
    }
    if (section == 9) return 0;
    std::string red = reduce(cur, false);
    if (red.empty()) return 0;
    const char *p = red.c_str();
    switch (section) {
      case 1:
        if (level > 1) logf(opt, "\nUnexpected or missing token. Invalid LP format. ");
        return 2025;
      case 2:
        return terms_line(p, true);
      case 3:
        return terms_line(p, false);
      case 4:
        return bounds_line(p);
      case 5:
      case 6:
      case 7:
        return types_line(p);
      case 8:
        if (!sos_warned) warn(opt, level, "\nSOS: Ignoring unknown tags at line %d. ", lineno);
        sos_warned = true;
        return 0;
      default:
        return 0;
    }
  }

  // One line of PTX text.
  int ptx_line(std::string &raw) {
    size_t cut = raw.find('!');
    if (cut != std::string::npos) raw.resize(cut);
    const char *cur = raw.c_str();
    while (isSpace(*cur)) ++cur;
    if (section == 1 || section == 2) {
      if (matchKeyword(cur, "max[imize]")) {
        b.fm.sense = -1;
        section = 3;
        take_label(cur, false);
      } else if (matchKeyword(cur, "min[imize]")) {
        b.fm.sense = 1;
        section = 3;
        take_label(cur, false);
      } else if (matchKeyword(cur, "title")) {
        section = 2;
      }
    } else if (section == 3) {
      if (subject_to(cur)) {
        int rc = b.addObjective(b.fm.sense);
        if (rc) return rc;
        coef = 1;
        term_open = true;
        section = 4;
        take_label(cur, true);
      } else {
        take_label(cur, false);
      }
    } else {
      if (matchKeyword(cur, "free")) section = 9;
      else if (matchKeyword(cur, "int")) section = 5;
      else if (matchKeyword(cur, "gin")) section = 6;
      else if (matchKeyword(cur, "slb")) section = 7;
      else if (matchKeyword(cur, "sub")) section = 8;
      else if (matchKeyword(cur, "end")) {
        section = 10;
        end_seen = true;
        return 0;  // the rest of the line is ignored
      } else if (section == 4) {
        take_label(cur, true);
      } else if (section == 10) {
        return 0;
      }
    }
    std::string red = reduce(cur, section == 7 || section == 8);
    if (red.empty()) return 0;
    const char *p = red.c_str();
    while (*p) {
      const char *start = p;
      switch (section) {
        case 0:
        case 1:
        case 10:
          if (level > 1) logf(opt, "\nUnexpected or missing token. Invalid PEXOR format. ");
          return 2025;
        case 2:
          if (!b.fm.has_title) {
            b.fm.title = p;
            b.fm.has_title = true;
            if (b.fm.filename.empty()) b.fm.filename = p;
          }
          return 0;
        case 3:
          return terms_line(p, true);
        case 4:
          return terms_line(p, false);
        case 5:
        case 6: {
          if (!isColname(p, LPF_NAME_LEADCHARS)) return 2025;
          int j = readColname(b, p, false, PTX_NAME_ENDCHARS);
          int rc = 0;
          if (j < 0) {
            if (section == 5) warn(opt, level, "\nINT: Ignoring unknown variable at line %d.", lineno);
          } else if (section == 5) {
            if ((rc = b.setBound(j, 0, 0)) || (rc = b.setBound(j, 1, 1)) || (rc = b.setVarType(j, 'B')))
              return rc;
          } else {
            b.initBounds();
            if ((rc = b.setVarType(j, 'I'))) return rc;
          }
          section = 0;
          break;
        }
        case 7:
        case 8:
        case 9: {
          if (!isColname(p, LPF_NAME_LEADCHARS)) return 2025;
          int j = readColname(b, p, false, PTX_NAME_ENDCHARS);
          if (j < 0) {
            const char *w = section == 7 ? "\nSLB: Ignoring unknown variable at line %d."
                            : section == 8 ? "\nSUB: Ignoring unknown variable at line %d."
                                           : "\nFREE: Ignoring unknown variable at line %d.";
            warn(opt, level, w, lineno);
            section = 0;
            return 0;
          }
          int rc;
          if (section == 9) {
            if ((rc = b.setBound(j, 3, kInf))) return rc;
          } else {
            while (isSpace(*p)) ++p;
            if (!isValue(p)) return 2025;
            double v = readValue(p);
            if ((rc = b.setBound(j, section == 7 ? 0 : 1, v))) return rc;
          }
          while (isSpace(*p)) ++p;
          section = 0;
          break;
        }
        default:
          return 2025;
      }
      if (p == start) return 2025;
    }
    return 0;
  }
};

void record_error(ReadError &err, int line, int level, const ReadOptions &opt) {
  err.line = line;
  char buf[64];
  std::snprintf(buf, sizeof buf, "Error at line %d.", line);
  err.text = buf;
  if (level > 1) logf(opt, "\n%s", buf);
}

// Common end of the LP and PTX reads after the last line.
int finish_text(TextParse &tp, bool ptx, const char *fmtname, ReadError &err) {
  (void)fmtname;
  if (tp.section == 2 && !ptx) {
    // no "subject to": the objective alone makes the model
    int rc = tp.b.addObjective(tp.b.fm.sense);
    if (rc) return rc;
  }
  if (ptx && tp.section == 3) {
    int rc = tp.b.addObjective(tp.b.fm.sense);
    if (rc) return rc;
  }
  if (!tp.end_seen && tp.level > 1) logf(tp.opt, "\nMissing token 'END'");
  int rc = tp.b.finish();
  (void)err;
  return rc;
}

}  // namespace

int lp_read_text(FileModel &fm, const char *text, long len, const ReadOptions &opt, ReadError &err) {
  err = ReadError();
  TextParse tp(fm, opt, false);
  if (tp.b.begin()) return err.code = 2001;
  int rc = 0;
  if (len < 1 || !text) {
    if (tp.level > 1) logf(opt, "\nLP stream is too short.");
    rc = 2003;
    record_error(err, 0, tp.level, opt);
    return err.code = rc;
  }
  long pos = 0;
  std::string line;
  bool toolong = false;
  while (readLine(text, len, pos, line, toolong)) {
    tp.lineno++;
    rc = tp.lp_line(line);
    if (rc) {
      record_error(err, tp.lineno, tp.level, opt);
      return err.code = rc;
    }
  }
  if (toolong) {
    if (tp.level > 1) logf(opt, "\nLimit of %d chars per line exceeded.", kMaxLine);
    record_error(err, tp.lineno + 1, tp.level, opt);
    return err.code = 2003;
  }
  if (tp.section == 1) {
    // nothing but blank lines and comments: not a model
    if (tp.level > 1) logf(opt, "\nUnexpected or missing token. Invalid LP format. ");
    record_error(err, tp.lineno, tp.level, opt);
    return err.code = 2025;
  }
  if (opt.any_print || tp.level)
    logf(opt, "\nProcessed %d lines in LP format.", tp.lineno);
  rc = finish_text(tp, false, "LP", err);
  if (rc) {
    record_error(err, tp.lineno, tp.level, opt);
    return err.code = rc;
  }
  if (fm.filename.empty()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "stream_%p", static_cast<const void *>(text));
    fm.filename = buf;
  }
  return err.code = 0;
}

int ptx_read(FileModel &fm, int mode, const char *name_or_text, long len, const ReadOptions &opt,
             ReadError &err) {
  err = ReadError();
  TextParse tp(fm, opt, true);
  if (tp.b.begin()) return err.code = 2001;
  pxs_stream_t *s = nullptr;
  if (mode == 0) {
    s = pxs_open(opt.env, name_or_text, "r");
    if (!s) return err.code = 2002;
  } else if (len < 1 || !name_or_text) {
    if (tp.level > 1) logf(opt, "\nPTX stream is too short.");
    record_error(err, 0, tp.level, opt);
    return err.code = 2003;
  }
  int rc = 0;
  std::string line;
  long pos = 0;
  char buf[1026];
  for (;;) {
    if (mode == 0) {
      if (!pxs_getc(opt.env, buf, 1026, s)) break;
      line = buf;
    } else {
      bool toolong;
      if (!readLine(name_or_text, len, pos, line, toolong)) {
        if (toolong) line.assign(name_or_text + pos, kMaxLine + 1);
        else break;
      }
    }
    if (line.size() >= static_cast<size_t>(kMaxLine + 1) && line.back() != '\n') {
      if (tp.level > 1) logf(opt, "\nLimit of %d chars per line exceeded.", kMaxLine);
      rc = 2003;
      break;
    }
    tp.lineno++;
    rc = tp.ptx_line(line);
    if (rc) break;
  }
  if (s) (void)pxs_close(opt.env, s);
  if (!rc) {
    if (tp.lineno == 0 || tp.b.fm.n == 0) {
      rc = 2003;
    } else {
      if (tp.level > 1 && !tp.end_seen) logf(opt, "\nMissing token 'END'");
      if (tp.level > 1) logf(opt, "\nProcessed %d lines in PEXOR format.\n", tp.lineno);
      tp.end_seen = true;  // the warning is given above
      rc = finish_text(tp, true, "PEXOR", err);
    }
  }
  if (rc) {
    record_error(err, tp.lineno, tp.level, opt);
    return err.code = rc;
  }
  if (fm.filename.empty()) {
    if (mode == 0) {
      fm.filename = name_or_text;
    } else {
      char nb[64];
      std::snprintf(nb, sizeof nb, "stream_%p", static_cast<const void *>(name_or_text));
      fm.filename = nb;
    }
  }
  return err.code = 0;
}

}  // namespace pxio
