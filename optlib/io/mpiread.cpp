// MPI reader: a model given as postfix instruction lists (variables, objectives
// and constraints with their EP_ instructions), read in two passes: the first
// collects the number and string constants, the second builds the code.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "io/io_int.h"

namespace pxio {
namespace {

constexpr int kMaxLine = 256;

struct Line {
  int lineno;
  std::string raw;  // as in the file, without line end
  std::string tok[7];
  int ntok;
};

bool starts(const std::string &s, const char *kw) { return s.compare(0, std::strlen(kw), kw) == 0; }

// Significant lines with their tokens.
std::vector<Line> split_lines(const char *text, size_t len) {
  std::vector<Line> out;
  size_t pos = 0;
  int lineno = 0;
  while (pos < len) {
    const void *lf = std::memchr(text + pos, '\n', len - pos);
    size_t end = lf ? static_cast<size_t>(static_cast<const char *>(lf) - text) : len;
    ++lineno;
    std::string raw(text + pos, end - pos);
    pos = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.back() = ' ';
    std::string l = raw.size() > kMaxLine ? raw.substr(0, kMaxLine) : raw;
    if (l.empty() || l[0] == '!' || l[0] == '%' || l[0] == '*') continue;
    Line ln;
    ln.lineno = lineno;
    ln.raw = raw;
    ln.ntok = 0;
    size_t i = 0;
    while (i < l.size() && ln.ntok < 7) {
      while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
      if (i >= l.size()) break;
      size_t j = i;
      while (j < l.size() && l[j] != ' ' && l[j] != '\t') ++j;
      ln.tok[ln.ntok++] = l.substr(i, j - i);
      i = j;
    }
    if (ln.ntok == 0) continue;
    out.push_back(std::move(ln));
  }
  return out;
}

bool is_int(const std::string &t, int &v) {
  double d = std::atof(t.c_str());
  v = std::atoi(t.c_str());
  return d == static_cast<double>(v);
}

std::string fold(const std::string &s) {
  std::string r = s;
  for (char &c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

struct Parser {
  MpiModel &mm;
  ReadError &err;
  int readmode;
  std::vector<Line> lines;
  size_t cur = 0;
  std::unordered_map<std::string, int> vmap;
  std::unordered_map<std::string, int> spar_index;
  bool obj_end_set = false, con_end_set = false;

  Parser(MpiModel &m, ReadError &e, int mode) : mm(m), err(e), readmode(mode) {}

  int fail(const Line &ln, int code) {
    err.line = ln.lineno;
    err.text = ln.raw;
    return code;
  }

  int first_pass() {
    std::vector<double> nums;
    std::vector<std::string> strs;
    for (size_t i = 0; i < lines.size(); ++i) {
      const Line &ln = lines[i];
      const std::string &t1 = ln.tok[0];
      auto need = [&](int k) { return ln.ntok >= k; };
      auto take_lines = [&](int n, bool numbers, bool strings) -> int {
        if (n < 0 || i + static_cast<size_t>(n) >= lines.size()) return fail(ln, 2008);
        for (int k = 1; k <= n; ++k) {
          const std::string &t = lines[i + k].tok[0];
          if (numbers) nums.push_back(std::atof(t.c_str()));
          if (strings) strs.push_back(t);
        }
        i += n;
        return 0;
      };
      int a = 0, b = 0, c = 0, rc = 0;
      if (t1 == "EP_PUSH_STR") {
        if (!need(2)) return fail(ln, 2008);
        strs.push_back(ln.tok[1]);
      } else if (t1 == "EP_VPUSH_STR") {
        if (!need(2) || !is_int(ln.tok[1], a) || a < 1) return fail(ln, 2008);
        rc = take_lines(a, false, true);
      } else if (t1 == "EP_PUSH_NUM") {
        if (!need(2)) return fail(ln, 2008);
        nums.push_back(std::atof(ln.tok[1].c_str()));
      } else if (t1 == "EP_PUSH_SVAR" || t1 == "EP_PUSH_SPAR") {
        if (!need(2)) return fail(ln, 2008);
        if (spar_index.emplace(ln.tok[1], static_cast<int>(mm.spars.size())).second)
          mm.spars.push_back(ln.tok[1]);
      } else if (t1 == "EP_VPUSH_NUM") {
        if (!need(2) || !is_int(ln.tok[1], a)) return fail(ln, 2008);
        rc = take_lines(a, true, false);
      } else if (t1 == "EP_LSQ") {
        if (!need(3) || !is_int(ln.tok[1], a) || !is_int(ln.tok[2], b) || a < 0 || b < 0 ||
            static_cast<long long>(a) * b > 100000000)
          return fail(ln, 2008);
        if ((rc = take_lines(a, false, false)) == 0) rc = take_lines(b + a * b, true, false);
      } else if (t1 == "EP_POSD") {
        if (!need(3) || !is_int(ln.tok[1], a) || !is_int(ln.tok[2], b)) return fail(ln, 2008);
        rc = take_lines(b, false, false);
      } else if (t1 == "EP_ALLDIFF") {
        if (!need(4) || !is_int(ln.tok[1], a) || !is_int(ln.tok[2], b) || !is_int(ln.tok[3], c))
          return fail(ln, 2008);
        rc = take_lines(a, false, false);
      } else if (t1 == "EP_SETS") {
        if (!need(3) || !is_int(ln.tok[1], a) || !is_int(ln.tok[2], b) || a < 1 || a > 3)
          return fail(ln, 2008);
        rc = take_lines(b, false, false);
      } else if (t1 == "EP_CARD") {
        if (!need(3) || !is_int(ln.tok[1], a) || !is_int(ln.tok[2], b) || a < 0 || b < a)
          return fail(ln, 2008);
        rc = take_lines(b, false, false);
      }
      if (rc) return rc;
    }
    for (double v : nums)
      if (std::isnan(v)) return 2008;  // a NaN cannot be ordered or found again
    std::sort(nums.begin(), nums.end());
    if (readmode != 0) nums.erase(std::unique(nums.begin(), nums.end()), nums.end());
    mm.numbers = nums;
    std::sort(strs.begin(), strs.end());
    strs.erase(std::unique(strs.begin(), strs.end()), strs.end());
    mm.strings = strs;
    return 0;
  }

  int number_pos(const std::string &t) const {
    double v = std::atof(t.c_str());
    auto it = std::lower_bound(mm.numbers.begin(), mm.numbers.end(), v);
    if (it == mm.numbers.end() || *it != v) return -1;
    return static_cast<int>(it - mm.numbers.begin());
  }
  int string_pos(const std::string &t) const {
    auto it = std::lower_bound(mm.strings.begin(), mm.strings.end(), t);
    if (it == mm.strings.end() || *it != t) return -1;
    return static_cast<int>(it - mm.strings.begin());
  }
  int var_index(const std::string &t) const {
    auto it = vmap.find(fold(t));
    return it == vmap.end() ? -1 : it->second;
  }

  // The operand lines after the current one: token 1 of each, by kind.
  int operand_lines(const Line &ln, int n, char kind) {
    if (n < 0 || cur + static_cast<size_t>(n) >= lines.size()) return fail(ln, 2008);
    for (int k = 0; k < n; ++k) {
      const Line &o = lines[++cur];
      int v = kind == 'n' ? number_pos(o.tok[0]) : kind == 's' ? string_pos(o.tok[0]) : var_index(o.tok[0]);
      if (v < 0) return fail(o, 2008);
      mm.code.push_back(v);
    }
    return 0;
  }

  int tag_code(const std::string &t) const {
    static const char *tags[] = {"CONST", "LINEAR", "CONVEX", "CONCAVE", "QUASI_CONVEX", "QUASI_CONCAVE"};
    for (int k = 0; k < 6; ++k)
      if (starts(t, tags[k])) return k + 1;
    return 0;
  }

  int objective(const Line &ln) {
    if (ln.ntok < 2) return fail(ln, 2008);
    const std::string &s = ln.tok[1];
    int sense;
    if (starts(s, "PX_MIN") || starts(s, "MIN")) sense = 1;
    else if (starts(s, "PX_MAX") || starts(s, "MAX")) sense = -1;
    else return fail(ln, 2008);
    int prop = 0;
    if (ln.ntok >= 3) {
      prop = tag_code(ln.tok[2]);
      if (!prop) return fail(ln, 2008);
    }
    int k = static_cast<int>(mm.onames.size());
    mm.onames.push_back(ln.tok[0]);
    mm.osense.push_back(sense);
    mm.oprop.push_back(prop);
    mm.obeg.push_back(static_cast<int>(mm.code.size()));
    mm.orank.push_back(k > 0 && ln.ntok >= 4 ? std::atoi(ln.tok[3].c_str()) : k);
    mm.oreltol.push_back(k > 0 && ln.ntok >= 5 ? std::atof(ln.tok[4].c_str()) : 0);
    mm.oabstol.push_back(k > 0 && ln.ntok >= 6 ? std::atof(ln.tok[5].c_str()) : 0);
    mm.oweight.push_back(k > 0 && ln.ntok >= 7 ? std::atof(ln.tok[6].c_str()) : 0);
    return 0;
  }

  int constraint(const Line &ln) {
    if (ln.ntok < 2) return fail(ln, 2008);
    char s = ln.tok[1][0];
    if (s != 'L' && s != 'E' && s != 'G' && s != 'N') return fail(ln, 2008);
    int ci = static_cast<int>(mm.cnames.size());
    mm.cnames.push_back(ln.tok[0]);
    mm.ctype.push_back(s);
    mm.cbeg.push_back(static_cast<int>(mm.code.size()));
    int prop = 0, at = -1;
    if (ln.ntok >= 3) {
      if (starts(ln.tok[2], "INDICATOR")) {
        at = 2;
      } else {
        prop = tag_code(ln.tok[2]);
        if (!prop) return fail(ln, 2008);
        if (ln.ntok >= 4 && starts(ln.tok[3], "INDICATOR")) at = 3;
      }
    }
    mm.cprop.push_back(prop);
    if (at >= 0) {
      if (ln.ntok < at + 2) return fail(ln, 2008);
      int v = var_index(ln.tok[at + 1]);
      if (v < 0) return fail(ln, 2008);
      if (ln.ntok < at + 3) return fail(ln, 2008);
      const std::string &val = ln.tok[at + 2];
      if (pxi_check_number_text(val.c_str()) != 0) return fail(ln, 2003);
      double x = std::atof(val.c_str());
      int iv;
      if (std::fabs(x) <= 2.220446049250313e-16) iv = 0;
      else if (std::fabs(x - 1) <= 2.220446049250313e-16) iv = 1;
      else return fail(ln, 2008);
      mm.indcon.push_back(ci);
      mm.indvar.push_back(v);
      mm.indval.push_back(iv);
    }
    return 0;
  }

  int special(const Line &ln, int op) {
    int a = 0, b = 0, c = 0;
    auto ints = [&](int k) {
      if (ln.ntok < k + 1) return false;
      if (!is_int(ln.tok[1], a)) return false;
      if (k >= 2 && !is_int(ln.tok[2], b)) return false;
      if (k >= 3 && !is_int(ln.tok[3], c)) return false;
      return true;
    };
    mm.code.push_back(op);
    switch (op) {
      case 1095: {  // EP_LSQ m n
        if (!ints(2) || a < 0 || b < 0 || static_cast<long long>(a) * b > 100000000) return fail(ln, 2008);
        mm.code.push_back(a);
        mm.code.push_back(b);
        int rc = operand_lines(ln, a, 'v');
        return rc ? rc : operand_lines(ln, b + a * b, 'n');
      }
      case 1174: {  // EP_POSD k n
        if (!ints(2) || b < 0) return fail(ln, 2008);
        mm.code.push_back(a);
        mm.code.push_back(b);
        if (cur + static_cast<size_t>(b) >= lines.size()) return fail(ln, 2008);
        for (int k = 0; k < b; ++k) {
          const Line &o = lines[++cur];
          int v = var_index(o.tok[0]), i = 0, j = 0;
          if (v < 0 || o.ntok < 3 || !is_int(o.tok[1], i) || !is_int(o.tok[2], j) || i < 0 ||
              j < 0 || i >= a || j >= a)
            return fail(o, 2008);
          mm.code.push_back(v);
          mm.code.push_back(i);
          mm.code.push_back(j);
        }
        return 0;
      }
      case 1181:  // EP_ALLDIFF n a b
        if (!ints(3)) return fail(ln, 2008);
        mm.code.push_back(a);
        mm.code.push_back(b);
        mm.code.push_back(c);
        return operand_lines(ln, a, 'v');
      case 1175:  // EP_SETS t n
        if (!ints(2) || a < 1 || a > 3) return fail(ln, 2008);
        mm.code.push_back(a);
        mm.code.push_back(b);
        return operand_lines(ln, b, 'v');
      default:  // EP_CARD k n
        if (!ints(2) || a < 0 || b < a) return fail(ln, 2008);
        mm.code.push_back(a);
        mm.code.push_back(b);
        return operand_lines(ln, b, 'v');
    }
  }

  int instruction(const Line &ln, int &state);

  int second_pass();
};

enum { BEGIN, HEADER, VARIABLES, OBJECTIVE, CONSTRAINT, CODE, END };

int Parser::instruction(const Line &ln, int &state) {
  const std::string &t1 = ln.tok[0];
  if (starts(t1, "CONSTRAINTS")) {
    mm.obj_end = static_cast<int>(mm.code.size());
    obj_end_set = true;
    state = CONSTRAINT;
    return 0;
  }
  if (starts(t1, "ENDMODEL")) {
    if (!obj_end_set) {
      mm.obj_end = static_cast<int>(mm.code.size());
      obj_end_set = true;
    } else {
      mm.con_end = static_cast<int>(mm.code.size());
      con_end_set = true;
    }
    state = END;
    return 0;
  }
  if (ln.ntok >= 2 && t1 != "EP_PUSH_VAR" && t1 != "EP_PUSH_STR" && t1 != "EP_PUSH_SVAR" &&
      t1 != "EP_PUSH_SPAR") {
    const std::string &t2 = ln.tok[1];
    if (starts(t2, "PX_MIN") || starts(t2, "PX_MAX") || starts(t2, "MIN") || starts(t2, "MAX")) {
      state = OBJECTIVE;
      int rc = objective(ln);
      if (rc) return rc;
      state = CODE;
      return 0;
    }
    if (t2.size() == 1 && (t2[0] == 'L' || t2[0] == 'E' || t2[0] == 'N' || t2[0] == 'G')) {
      if (!obj_end_set) {  // the first constraint closes the objectives
        mm.obj_end = static_cast<int>(mm.code.size());
        obj_end_set = true;
      }
      int rc = constraint(ln);
      if (rc) return rc;
      state = CODE;
      return 0;
    }
  }
  int op = mpi_ep_code(t1.c_str());
  if (op == 1095 || op == 1174 || op == 1181 || op == 1175 || op == 1176) return special(ln, op);
  if (ln.ntok > 5 && op != 1090) return fail(ln, 2008);
  bool needs = false;
  switch (op) {
    case 1062: case 1063: case 1090: case 1092: case 1074: case 1075: case 1091: case 1071:
    case 1073: case 1054: case 1055: case 1056: case 1057: case 1058: case 1059: case 1060:
    case 1061: case 1069: case 1070: case 1072: case 1076: case 1138: case 1177: case 1183:
    case 1187: case 1188:
      needs = true;
      break;
    default:
      break;
  }
  if (ln.ntok == 1) {
    if (op < 0) return 0;  // an unknown single word is skipped
    if (needs) return fail(ln, 2008);
    mm.code.push_back(op);
    return 0;
  }
  if (op < 0 || !needs) return fail(ln, 2008);
  mm.code.push_back(op);
  const std::string &t2 = ln.tok[1];
  int a = 0, b = 0;
  switch (op) {
    case 1062: {
      int p = number_pos(t2);
      if (p < 0) return fail(ln, 2008);
      mm.code.push_back(p);
      return 0;
    }
    case 1063: {
      int v = var_index(t2);
      if (v < 0) return fail(ln, 2008);
      mm.code.push_back(v);
      return 0;
    }
    case 1090: {
      int p = string_pos(t2);
      if (p < 0) return fail(ln, 2008);
      mm.code.push_back(p);
      return 0;
    }
    case 1092: {
      auto it = spar_index.find(t2);
      if (it == spar_index.end()) return fail(ln, 2008);
      mm.code.push_back(it->second);
      return 0;
    }
    case 1074: case 1075: case 1091:
      if (!is_int(t2, a) || a < 1) return fail(ln, 2008);
      mm.code.push_back(a);
      return operand_lines(ln, a, op == 1074 ? 'n' : op == 1075 ? 'v' : 's');
    case 1071: case 1073:
      if (ln.ntok < 3 || !is_int(t2, a) || !is_int(ln.tok[2], b)) return fail(ln, 2008);
      if (op == 1073 && b != 0 && b != 1) return fail(ln, 2008);
      mm.code.push_back(a);
      mm.code.push_back(b);
      return 0;
    default:
      if (!is_int(t2, a)) return fail(ln, 2008);
      mm.code.push_back(a);
      return 0;
  }
}

int Parser::second_pass() {
  int state = BEGIN;
  for (cur = 0; cur < lines.size() && state != END; ++cur) {
    const Line &ln = lines[cur];
    const std::string &t1 = ln.tok[0];
    int rc = 0;
    switch (state) {
      case BEGIN:
        if (!starts(t1, "BEGINMODEL")) return fail(ln, 2008);
        if (ln.ntok >= 2) {
          mm.title = ln.tok[1];
          mm.has_title = true;
        }
        state = HEADER;
        break;
      case HEADER:
        if (starts(t1, "NUMOBJS") || starts(t1, "NUMVARS") || starts(t1, "NUMCONS")) {
          if (ln.ntok < 2) return fail(ln, 2008);
          int v = std::atoi(ln.tok[1].c_str());
          if (starts(t1, "NUMOBJS")) mm.declared_objs = v;
          else if (starts(t1, "NUMVARS")) mm.declared_vars = v;
          else mm.declared_cons = v;
        } else if (starts(t1, "VARIABLES")) {
          state = VARIABLES;
        } else {
          return fail(ln, 2008);
        }
        break;
      case VARIABLES:
        if (starts(t1, "OBJECTIVES")) {
          state = OBJECTIVE;
          break;
        }
        if (ln.ntok != 5 || ln.tok[4].size() != 1) return fail(ln, 2008);
        {
          char t = ln.tok[4][0];
          if (t != 'B' && t != 'C' && t != 'I' && t != 'S') return fail(ln, 2008);
          vmap.emplace(fold(t1), static_cast<int>(mm.vnames.size()));
          mm.vnames.push_back(t1);
          mm.lb.push_back(std::atof(ln.tok[1].c_str()));
          mm.init.push_back(std::atof(ln.tok[2].c_str()));
          mm.ub.push_back(std::atof(ln.tok[3].c_str()));
          mm.vtype.push_back(t);
        }
        break;
      case OBJECTIVE:
        if ((rc = objective(ln)) != 0) return rc;
        state = CODE;
        break;
      case CONSTRAINT:
        if (starts(t1, "CONSTRAINTS")) break;
        if (starts(t1, "ENDMODEL")) {
          mm.con_end = static_cast<int>(mm.code.size());
          con_end_set = true;
          state = END;
          break;
        }
        if ((rc = constraint(ln)) != 0) return rc;
        state = CODE;
        break;
      case CODE:
        if ((rc = instruction(ln, state)) != 0) return rc;
        break;
    }
  }
  if (state != END) {
    if (lines.empty()) return 2008;
    return fail(lines.back(), 2008);
  }
  if (!con_end_set) mm.con_end = static_cast<int>(mm.code.size());
  const Line &last = lines[cur - 1];
  if ((mm.declared_vars > 0 && mm.declared_vars != static_cast<int>(mm.vnames.size())) ||
      (mm.declared_cons > 0 && mm.declared_cons != static_cast<int>(mm.cnames.size())) ||
      (mm.declared_objs > 0 && mm.declared_objs != static_cast<int>(mm.onames.size())))
    return fail(last, 2008);
  if (mm.onames.empty()) return fail(last, 2008);
  return 0;
}

}  // namespace

int mpi_read_text(MpiModel &mm, const char *text, size_t len, int readmode, ReadError &err) {
  mm = MpiModel();
  err = ReadError();
  Parser p(mm, err, readmode);
  p.lines = split_lines(text ? text : "", text ? len : 0);
  int rc = p.first_pass();
  if (rc == 0) rc = p.second_pass();
  err.code = rc;
  return rc;
}

}  // namespace pxio
