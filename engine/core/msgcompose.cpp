/*
 * msgcompose.cpp - composes the lines of one catalogue message: free-form
 * lines (pieces joined, a blank before a leading text, integers in 12 and
 * numbers in 24 characters) and fixed-form lines (pieces exactly as stored),
 * with the values each message inserts from the message value slots, the
 * name tables and the printable names, and the messages whose lines depend
 * on their arguments.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "service.h"
#include "msgcompose.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace tavr::msg {
namespace {

using namespace tavr::comp;

using tavr::names::row_name;
using tavr::names::table_name;
using tavr::names::var_name;

// A value of a message: its text, and whether it counts as text for the
// free-form rule that puts a blank in front of a line beginning with text.
struct Value {
  std::string s;
  bool text = true;
};

std::string right(const std::string &s, size_t width) {
  if (s.size() >= width) return s;
  return std::string(width - s.size(), ' ') + s;
}

// An integer right-aligned in `width`; asterisks when it does not fit.
std::string int_field(int64_t v, size_t width) {
  std::string s = std::to_string(v);
  if (s.size() > width) return std::string(width, '*');
  return right(s, width);
}

Value free_int(int64_t v) { return {int_field(v, 12), false}; }

std::string trimmed(const char *p, size_t n) {
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  return std::string(p, n);
}

// The first n characters of an 800-character text argument, padded to n.
std::string cut(const char *text, size_t n) {
  size_t len = strnlen(text, 800);
  std::string s(text, len < n ? len : n);
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

std::string whole(const char *text) { return trimmed(text, strnlen(text, 800)); }

std::string g16(double v) {
  if (v == 0.0) return "0";
  char b[40];
  std::snprintf(b, sizeof b, "%.16g", v);
  return b;
}

std::string num2txt_left(TVQTYPE *tvq, double v) {
  char f[24];
  int32_t len = 0;
  NUM2TXT(tvq, &v, f, &len);
  return std::string(f + 24 - len, len);
}

// Exponent form with a mantissa below 1 and four decimals: 0.1000E+31.
std::string e_form4(double v) {
  if (v == 0.0) return "0.0000E+00";
  int ex = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
  double m = v / std::pow(10.0, ex);
  if (std::fabs(m) >= 0.99995) {
    m /= 10.0;
    ++ex;
  }
  char b[40];
  std::snprintf(b, sizeof b, "%.4fE%c%02d", m, ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
  return b;
}

int32_t line_width(const TVQTYPE *tvq) {
  int32_t w = tvq->wsInt[P_LINLEN];
  return w > 0 ? w : 85;
}

std::string limit(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// Leaves the composed name in the command-line text area, as callers expect.
std::string in_cmdline(TVQTYPE *tvq, std::string s) {
  const size_t cap = TVQ_LINE_CAP;
  size_t n = s.size() < cap ? s.size() : cap;
  std::memset(tvq->cmdLine, ' ', TVQ_LINE_CAP);
  std::memcpy(tvq->cmdLine, s.data(), n);
  return s;
}

Value value_0(int32_t *wh, TVQTYPE *tvq, const std::string &name) {
  auto &m = tvq->msg;
  const TvqCompiler &c = tvq->comp;
  if (name == "maxline") return {int_field(c.maxLine, 4), false};
  if (name == "linehead") return {cut(m.text2, 40)};
  if (name == "lines") return {int_field(tvq->modelLines, 6), false};
  if (name == "file" ) return {whole(m.text1)};
  if (name == "file132") return {cut(m.text1, 132)};
  if (name == "file196") return {cut(m.text1, 196)};
  if (name == "range") return {whole(m.text2)};
  if (name == "range132") return {cut(m.text2, 132)};
  if (name == "needed") return free_int(m.iarg[1]);
  if (name == "needed10") return {int_field(m.iarg[1], 10), false};
  if (name == "found10") return {int_field(m.iarg[2], 10), false};
  if (name == "member") return {cut(m.text2, 132)};
  if (name == "usedname") return {cut(m.text2, 64)};
  if (name == "dbtext") return {whole(m.text2)};
  if (name == "setname") return {table_name(wh, tvq, ks_name(c), num_sets(c), m.iarg[1])};
  if (name == "dataline") {
    int32_t n = line_width(tvq) - 5;
    if (tvq->cmdLen < n) n = tvq->cmdLen;
    if (n > 196) n = 196;
    if (n < 0) n = 0;
    return {std::string(tvq->cmdLine, n)};
  }
  if (name == "code1") {
    int32_t v = m.iarg[0];
    return {v >= 0 && v <= 9 ? std::string(1, static_cast<char>('0' + v)) : std::string("*")};
  }
  if (name == "expression") {
    if (m.iarg[1] >= 1) return {table_name(wh, tvq, c.rowNames, c.numRowNames, m.iarg[1])};
    return {num2txt_left(tvq, m.iarg[0])};
  }
  if (name == "varname196") return {limit(var_name(wh, tvq, m.iarg[1], line_width(tvq)), 196)};
  if (name == "rowname196") return {limit(row_name(wh, tvq, m.iarg[0], line_width(tvq)), 196)};
  if (name == "infinity") return {right(e_form4(tvq->inf), 12), false};
  if (name == "varname180") return {limit(var_name(wh, tvq, m.iarg[0], line_width(tvq)), 180)};
  if (name == "varname100") return {limit(var_name(wh, tvq, m.iarg[0], line_width(tvq)), 100)};
  if (name == "rowname100") return {limit(row_name(wh, tvq, m.iarg[0], line_width(tvq)), 100)};
  if (name == "objname") {
    int32_t w = line_width(tvq);
    int32_t i = 0;
    while (i < w && i < TVQ_LINE_CAP && tvq->cmdLine[i] != ' ') ++i;
    return {std::string(tvq->cmdLine, i < TVQ_LINE_CAP ? i + 1 : i)};
  }
  if (name == "table") return {whole(m.text2)};
  if (name == "rows") return free_int(m.iarg[0]);
  if (name == "required") return free_int(m.iarg[1]);
  if (name == "minwidth") return {int_field(m.iarg[0], 5), false};
  if (name == "maxwidth") return {int_field(m.iarg[1], 5), false};
  if (name == "pointer") return {int_field(m.iarg[0], 5), false};
  if (name == "pwlen" || name == "namelen") return {int_field(m.iarg[0], 4), false};
  if (name == "lineno") return {int_field(m.iarg[0], 8), false};
  if (name == "command") return {cut(m.text1, 64)};
  if (name == "varref") return {cut(m.text2, 132)};
  if (name == "paramcount") return {int_field(m.iarg[1], 4), false};
  return {};
}

Value value_1(int32_t *wh, TVQTYPE *tvq, const std::string &name) {
  auto &m = tvq->msg;
  const TvqCompiler &c = tvq->comp;
  if (name == "int1") return free_int(m.iarg[0]);
  if (name == "int2") return free_int(m.iarg[1]);
  if (name == "int3") return free_int(m.iarg[2]);
  if (name == "num1") return {free_number(m.narg[0]), false};
  if (name == "num2") return {free_number(m.narg[1]), false};
  if (name == "num3") return {free_number(m.narg[2]), false};
  if (name == "text") return {cut(m.text1, 800)};
  if (name == "text2") return {cut(m.text2, 800)};
  if (name == "param") return {cut(m.text2, 6)};
  if (name == "object") return {cut(m.text2, 64)};
  if (name == "objects") return {cut(m.text2, 195)};
  if (name == "routine") return {cut(m.text1, 64)};
  if (name == "status") {
    int32_t v = m.iarg[0];
    return {v >= 0 && v <= 9 ? std::string(1, static_cast<char>('0' + v)) : "*"};
  }
  if (name == "fixedvar")
    return {in_cmdline(tvq, limit(var_name(wh, tvq, m.iarg[0], line_width(tvq)), 180))};
  if (name == "largevar" || name == "smallvar") {
    int32_t v = m.iarg[name == "largevar" ? 1 : 3];
    if (v < 1) return {"<right-hand side>"};
    return {in_cmdline(tvq, limit(var_name(wh, tvq, v, c.maxLine), c.maxLine - 18))};
  }
  if (name == "largerow" || name == "smallrow") {
    int32_t r = m.iarg[name == "largerow" ? 0 : 2];
    return {in_cmdline(tvq, limit(row_name(wh, tvq, r, c.maxLine), c.maxLine - 18))};
  }
  if (name == "largest") return {g16(m.narg[0])};
  if (name == "smallest") return {g16(m.narg[1])};
  if (name == "member1" || name == "member2" || name == "member3") {
    int32_t k = name[6] - '1';
    return {in_cmdline(tvq, table_name(wh, tvq, c.kpName, c.numPrimNames, m.iarg[k]))};
  }
  if (name == "set1") return {table_name(wh, tvq, ks_name(c), num_sets(c), m.iarg[0])};
  if (name == "set2") return {table_name(wh, tvq, ks_name(c), num_sets(c), m.iarg[1])};
  if (name == "parent") return {table_name(wh, tvq, ks_name(c), num_sets(c), m.iarg[3])};
  if (name == "rowname") return {table_name(wh, tvq, c.rowNames, c.numRowNames, m.iarg[0])};
  if (name == "line") return free_int(m.statementLine);
  if (name == "maxline") return free_int(c.maxLine);
  if (name == "truncated") return {std::to_string(c.bigNumCount), false};
  if (name == "infinity") {
    char b[40];
    std::snprintf(b, sizeof b, "%.3g", tvq->inf);
    return {b};
  }
  return {};
}

Value value_2(int32_t *wh, TVQTYPE *tvq, const std::string &name) {
  auto &m = tvq->msg;
  const TvqCompiler &c = tvq->comp;
  if (name == "int1") return free_int(m.iarg[0]);
  if (name == "num1") return {free_number(m.narg[0]), false};
  if (name == "num2") return {free_number(m.narg[1]), false};
  if (name == "num3") return {free_number(m.narg[2]), false};
  if (name == "namewidth") return free_int(TVQ_NAMEW);
  if (name == "dimlimit") return free_int(48);
  if (name == "intlimit") return free_int(TVQ_MAXINT);
  if (name == "label1") return {table_name(wh, tvq, c.kvsName, c.numVsNames, m.iarg[0])};
  if (name == "set1") return {table_name(wh, tvq, ks_name(c), num_sets(c), m.iarg[0])};
  if (name == "set2") return {table_name(wh, tvq, ks_name(c), num_sets(c), m.iarg[1])};
  if (name == "attr1") return {table_name(wh, tvq, c.kaName, c.numAttrs, m.iarg[0])};
  if (name == "ccpset1") return {table_name(wh, tvq, c.kccName, c.numCcNames, m.iarg[0])};
  if (name == "object") return {cut(m.text2, 64)};
  if (name == "name40") return {cut(m.text2, 40)};
  if (name == "member") {
    int32_t n = m.iarg[2] < 64 ? m.iarg[2] : 64;
    return {n < 1 ? std::string() : cut(m.text2, n)};
  }
  if (name == "text1") return {cut(m.text1, 800)};
  return {};
}

// Name limits of the messages of 260..388 whose notes give one.
int32_t name_limit(TVQTYPE *tvq, int32_t number, bool second) {
  switch (number) {
    case 270: case 271: return second ? 200 : 196;
    case 311: case 312: case 323: return 196;
    case 340: return 193;
    case 349: case 350: return 180;
    default: return tvq->comp.maxLine;
  }
}

Value value_of(int32_t *wh, TVQTYPE *tvq, const CatalogEntry &e, const std::string &name) {
  auto &m = tvq->msg;
  if (e.range == 2) {
    if (name == "varname1" || name == "varname2") {
      bool second = name == "varname2";
      int32_t lim = name_limit(tvq, e.number, second);
      int32_t room = (e.number == 349 || e.number == 350) ? line_width(tvq) : lim;
      std::string s = limit(var_name(wh, tvq, m.iarg[second ? 1 : 0], room), lim);
      return {e.number == 311 || e.number == 312 || e.number == 323 || e.number >= 349
                  ? in_cmdline(tvq, s) : s};
    }
    if (name == "row1") {
      int32_t lim = name_limit(tvq, e.number, false);
      return {limit(row_name(wh, tvq, m.iarg[0], lim), lim)};
    }
    return value_2(wh, tvq, name);
  }
  if (e.range == 1) return value_1(wh, tvq, name);
  return value_0(wh, tvq, name);
}

// Splits a stored message into its lines.
std::vector<std::string> split_lines(const char *text) {
  std::vector<std::string> out;
  std::string cur;
  for (const char *p = text;; ++p) {
    if (*p == '\n' || *p == '\0') {
      out.push_back(cur);
      cur.clear();
      if (*p == '\0') break;
    } else {
      cur.push_back(*p);
    }
  }
  return out;
}

std::string build_line(int32_t *wh, TVQTYPE *tvq, const CatalogEntry &e, const std::string &stored,
                       bool fixed) {
  if (stored.empty()) return {};
  std::string out;
  bool firstPiece = true, startsWithText = true;
  size_t i = 0;
  while (i < stored.size()) {
    if (stored[i] == '\x01') {
      size_t j = stored.find('\x02', i);
      Value v = value_of(wh, tvq, e, stored.substr(i + 1, j - i - 1));
      if (firstPiece) startsWithText = v.text;
      out += v.s;
      i = j + 1;
    } else {
      size_t j = stored.find('\x01', i);
      if (j == std::string::npos) j = stored.size();
      out += stored.substr(i, j - i);
      i = j;
    }
    firstPiece = false;
  }
  if (!fixed && startsWithText) out.insert(0, " ");
  return out;
}

// Lines of the messages whose lines depend on their arguments; false when
// the entry's stored lines apply unchanged.
bool special_lines(int32_t *wh, TVQTYPE *tvq, const CatalogEntry &e, std::vector<std::string> &lines,
                   Ending &ending) {
  auto &m = tvq->msg;
  const TvqCompiler &c = tvq->comp;
  switch (e.number) {
    case 66: {
      int32_t count = m.iarg[0];
      lines.push_back(" " + std::string("  Warning: Total fixed rows with non-unique roots: ") +
                      int_field(count, 12));
      const char *head = count == 1 ? "  The non-unique root row and variable pair is:"
                         : count <= 3 ? "  The non-unique root row and variable pairs are:"
                                      : "  The first three non-unique root row and variable pairs are:";
      lines.push_back(std::string(" ") + head);
      int32_t blk = m.iarg[1];
      for (int32_t k = 1; k <= count && k <= 3; ++k) {
        int32_t row = tavr::names::int_at(wh, tvq, blk, 2 * k - 1);
        int32_t var = tavr::names::int_at(wh, tvq, blk, 2 * k);
        std::string pair = limit(row_name(wh, tvq, row, c.maxLine), c.maxLine) + ", " +
                           limit(var_name(wh, tvq, var, c.maxLine), c.maxLine);
        lines.push_back("     " + in_cmdline(tvq, limit(pair, c.maxLine - 5)));
      }
      lines.push_back("   The solution is not unique and may not be optimal.");
      lines.push_back("");
      return true;
    }
    case 69: {
      lines.push_back("  Undefined arithmetic operation.");
      lines.push_back("");
      if (m.iarg[0] == -2147483640) {
        int32_t row = m.iarg[2];
        lines.push_back("  The error occurred in row index:" + int_field(row, 12));
        std::string name = row_name(wh, tvq, row, 800);
        if (!name.empty() && !(name[0] >= '2' && name[0] <= '9'))
          lines.push_back(std::string(25, ' ') + "row name: " + name);
        ending = Ending::Plain;
      } else {
        int32_t pos = m.iarg[0];
        int32_t stmt = ROWATPOS(wh, tvq, &pos);
        lines.push_back("  The error occurred in expression:" + int_field(stmt, 12));
        ending = Ending::Model;
      }
      return true;
    }
    case 70: {
      int32_t set = m.iarg[0], attrInSet = m.iarg[1];
      int32_t attr = tavr::names::int_at(wh, tvq, last_ub(c), set) + attrInSet - 1;
      std::string text;
      bool inRange = set >= 1 && set <= num_sets(c) && attrInSet >= 1 && attrInSet <= c.numAttrs;
      if (m.iarg[3] == 1 && inRange) {
        text = table_name(wh, tvq, c.kaName, c.numAttrs, attr) + "(";
        int32_t d = NDIMS(wh, tvq, &set);
        for (int32_t k = 0; k < d && k < 32; ++k) {
          if (k > 0) text += ",";
          text += g16(m.narg[k]);
          if (static_cast<int32_t>(text.size()) >= c.maxLine) break;
        }
        text += ")";
        text = limit(text, c.maxLine);
      } else {
        text = table_name(wh, tvq, c.kaName, c.numAttrs, attr);
      }
      lines.push_back("  Subscript out of range on attribute:");
      lines.push_back(limit("     " + text, 800));
      return true;
    }
    case 129: {
      lines.push_back("  The parameter value is not valid.");
      int32_t n = m.iarg[0];
      int32_t type = (n >= 1 && n <= TVQ_NPARAM) ? core_param(n).type : 0;
      if (type == 1) {
        const CoreParamDef &d = core_param(n);
        lines.push_back("  An integer value was expected in the range of:");
        lines.push_back(int_field(d.iLo, 12) + (d.iHi == -1 ? std::string(" to +inf.") : " to " + int_field(d.iHi, 12)));
      } else if (type == 2) {
        const CoreParamDef &d = core_param(n);
        lines.push_back("  A decimal value was expected in the range of:");
        lines.push_back("    " + free_number(d.dLo) +
                        (d.dHi == -1.0 ? std::string(" to +inf.") : " to " + free_number(d.dHi)));
      } else {
        ending = Ending::Plain;
      }
      return true;
    }
    case 146: {
      lines.push_back("  The following names appeared in the model and the data:");
      for (int k = 0; k < 3; ++k)
        if (m.iarg[k] != 0)
          lines.push_back("    " + in_cmdline(tvq, table_name(wh, tvq, c.kpName, c.numPrimNames, m.iarg[k])));
      return true;
    }
    case 167:
      if (m.iarg[0] < 1 || m.iarg[1] < 1) {
        lines.push_back("  Incorrect number of ranges specified.");
        return true;
      }
      return false;
    case 182: {
      if (m.iarg[0] < 1)
        lines.push_back("  Error in MPS, MPI or LP file.");
      else
        lines.push_back("  Error in MPS, MPI or LP file on line number: " + int_field(m.iarg[0], 12));
      if (!whole(m.text2).empty()) {
        lines.push_back("");
        lines.push_back("  Text of invalid line:");
        lines.push_back(" " + cut(m.text2, 800));
      }
      return true;
    }
    case 222: {
      lines.push_back("  A variable or row reference argument was expected");
      static const char *const kFn[] = {"@DUAL()", "@RANGEU()", "@RANGED()", "@NAME()",
                                        "@SPMEAN()", "@SPSTDDEV()", "@SPMIN()", "@SPMAX()"};
      if (m.iarg[0] >= 1) {
        lines.push_back("  for the following function:");
        if (m.iarg[0] <= 8) lines.push_back(std::string("     ") + kFn[m.iarg[0] - 1]);
      }
      return true;
    }
    case 231: {
      lines.push_back("  Unable to set Pexor API parameter:");
      lines.push_back("       id: " + int_field(m.iarg[0], 12));
      if (m.iarg[1] != 0) {
        lines.push_back("     type:       DOUBLE");
        lines.push_back("    value: " + free_number(m.narg[0]));
      } else {
        lines.push_back("     type:          INT");
        lines.push_back("    value: " + int_field(m.iarg[2], 12));
      }
      return true;
    }
    case 316:
    case 321:
      lines.push_back(e.number == 316 ? "  Unable to generate the deterministic equivalent."
                                      : "  Unable to generate individual scenario model.");
      if (m.iarg[0] >= 1) {
        lines.push_back("");
        ending = Ending::LibText;
      }
      return true;
    case 334:
      if (m.iarg[0] < 0) {
        lines.push_back("  No recourse variables assigned to at least one stage.");
        return true;
      }
      return false;
    case 355:
    case 356: {
      bool isSet = m.iarg[1] >= 1 && m.iarg[1] <= num_sets(c);
      std::string set2 = table_name(wh, tvq, ks_name(c), num_sets(c), m.iarg[1]);
      if (e.number == 355) {
        lines.push_back("  Invalid set member for insertion in to set:");
        if (isSet) lines.push_back("    " + set2);
      } else {
        lines.push_back("  Inserting members into primitive sets is not currently");
        lines.push_back("  supported.  Use a derived set instead.");
        if (isSet) {
          lines.push_back("");
          lines.push_back("  Set name: " + set2);
        }
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace

std::string free_number(double v) {
  double a = std::fabs(v);
  char b[64];
  // Round to 15 significant digits first, so that the range test sees the
  // value as it will print.
  double r = 0.0;
  if (a != 0.0) {
    std::snprintf(b, sizeof b, "%.14e", a);
    r = std::strtod(b, nullptr);
  }
  if (r >= 0.1 && r < 1e15) {
    int intDigits = r < 1.0 ? 0 : static_cast<int>(std::floor(std::log10(r))) + 1;
    std::snprintf(b, sizeof b, "%.14e", r);  // guard against log10 rounding at powers of ten
    int decimals = 15 - intDigits;
    if (decimals < 0) decimals = 0;
    std::snprintf(b, sizeof b, "%s%.*f", v < 0 ? "-" : "", decimals, r);
    return right(b, 19) + "     ";
  }
  int ex = 0;
  double mant = 0.0;
  if (r != 0.0) {
    std::snprintf(b, sizeof b, "%.15e", a);
    char *e = std::strchr(b, 'e');
    ex = std::atoi(e + 1);
    *e = '\0';
    mant = std::strtod(b, nullptr);
  }
  char out[64];
  std::snprintf(out, sizeof out, "%s%.15fE%c%03d", v < 0 ? "-" : "", mant, ex < 0 ? '-' : '+',
                ex < 0 ? -ex : ex);
  return right(out, 24);
}

void compose_entry(int32_t *wh, TVQTYPE *tvq, const CatalogEntry &e, std::vector<std::string> &lines,
                   Ending &ending) {
  ending = e.ending;
  if (special_lines(wh, tvq, e, lines, ending)) return;
  std::vector<std::string> stored = split_lines(e.text);
  for (size_t k = 0; k < stored.size(); ++k) {
    bool fixed = k < 32 && (e.fixedMask >> k & 1u) != 0;
    lines.push_back(build_line(wh, tvq, e, stored[k], fixed));
  }
}

void out_line(TVQTYPE *tvq, intptr_t unit, const std::string &line) {
  char buf[1008];
  std::memset(buf, ' ', sizeof buf);
  size_t n = line.size() < 1000 ? line.size() : 1000;
  std::memcpy(buf, line.data(), n);
  WRITELINE(tvq, &unit, buf, 1000);
}

void out_blank(TVQTYPE *tvq, intptr_t unit, int32_t count) { BLANKLINES(tvq, &unit, &count); }

void out_model_line(int32_t *wh, TVQTYPE *tvq, intptr_t unit, int32_t line) {
  if (tvq->textBlk <= 0 || tvq->lineBlk <= 0 || line < 1 || line > tvq->modelLines) return;
  const int32_t *starts = blk_i(wh, tvq, tvq->lineBlk);
  const char *text = blk_c(wh, tvq, tvq->textBlk);
  int32_t from = starts[line - 1], to = starts[line] - 1;
  std::string body;
  for (int32_t p = from; p <= to; ++p) {
    char ch = text[p - 1];
    if (ch == '\n' || ch == '\r' || ch == '\0') break;
    body.push_back(ch);
  }
  int digits = static_cast<int>(std::to_string(line).size());
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "     %*d]", digits, line);
  out_line(tvq, unit, limit(std::string(prefix) + body, line_width(tvq)));
}

bool library_error_text(TVQTYPE *tvq, int32_t code, std::string &text) {
  char buf[1024];
  std::memset(buf, ' ', sizeof buf);
  buf[1000] = '\0';
  if (pxw_get_error_message(tvq, &code, buf) != 0) return false;
  size_t n = strnlen(buf, 1000);
  text = trimmed(buf, n);
  return true;
}

}  // namespace tavr::msg
