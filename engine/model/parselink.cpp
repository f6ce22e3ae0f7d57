/*
 * parselink.cpp - data links that bring data into a model while it is
 * compiled: a link call on the right of a DATA or INIT statement
 * (X = @TEXT('file'), X = @POINTER(1), ...) and a link call as the member
 * list of a set (/ @POINTER(1) /, / @OLE(...) /). The call's text arguments
 * are collected, and its closing ")" reads the values or member names at
 * once and hands them to the statement one by one, so they are checked and
 * stored exactly as values written in the model text would be. Nothing is
 * emitted into the instruction list.
 */
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/compiler_state.h"
#include "model/parse_int.h"
#include "model/parselink.h"
#include "model/symtab.h"
#include "solve/link.h"
#include "xl5/tavrxl5.h"
#include "db3/tavrdb3.h"
#include "tvqtype.h"

namespace tavr::comp::parse {

bool output_action(Parse &p);

namespace {

constexpr int32_t kNoCount = TVQ_MAXINT;

bool links_platform(const Parse &p) { return p.t->platform >= 11 && p.t->platform <= 14; }
bool pointer_platform(const Parse &p) { return p.t->platform >= 7 && p.t->platform <= 14; }

void text1(Parse &p, const std::string &s) {
  std::memset(p.t->msg.text1, ' ', sizeof p.t->msg.text1);
  std::memcpy(p.t->msg.text1, s.data(), s.size() < sizeof p.t->msg.text1 ? s.size() : sizeof p.t->msg.text1);
}

void text2(Parse &p, const std::string &s) {
  std::memset(p.t->msg.text2, ' ', sizeof p.t->msg.text2);
  std::memcpy(p.t->msg.text2, s.data(), s.size() < sizeof p.t->msg.text2 ? s.size() : sizeof p.t->msg.text2);
}

// A name as the engine keeps it: upper case, blank-padded to 64 characters.
// False when the text is no valid name (a leading digit is allowed, as in
// member lists).
bool as_member_name(const std::string &text, char *name64) {
  std::memset(name64, ' ', TVQ_NAMEW);
  if (text.empty() || text.size() > TVQ_NAMEW) return false;
  for (size_t k = 0; k < text.size(); ++k) {
    unsigned char ch = static_cast<unsigned char>(text[k]);
    if (!std::isalnum(ch) && ch != '_') return false;
    name64[k] = static_cast<char>(std::toupper(ch));
  }
  return true;
}

// The pointer number of a text argument: a whole number of at least 1.
bool pointer_number(const std::string &text, int32_t &number) {
  const char *s = text.c_str();
  char *end = nullptr;
  errno = 0;
  double v = std::strtod(s, &end);
  while (end != nullptr && *end == ' ') ++end;
  if (end == s || (end != nullptr && *end != '\0') || errno != 0) return false;
  if (!(v >= 1.0) || v > TVQ_MAXINT || std::fabs(v - std::round(v)) > 1e-6) return false;
  number = static_cast<int32_t>(std::round(v));
  return true;
}

// Names the host stored under a pointer number: 0, or the host's answer.
[[nodiscard]] int32_t host_names(Parse &p, int32_t number, std::vector<std::string> &names) {
  int32_t cap = 100, width = TVQ_NAMEW;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<char> buf(static_cast<size_t>(cap) * TVQ_NAMEW, ' ');
    int32_t returned = 0, found = 0;
    int32_t rc = GETPTRNAMES(&p.t->hostContext, &number, &cap, &width, buf.data(), &returned, &found);
    if (rc != 0) return rc;
    if (found > cap && pass == 0) {
      cap = found;
      continue;
    }
    names.clear();
    for (int32_t k = 0; k < returned && k < cap; ++k) {
      std::string n(buf.data() + static_cast<size_t>(k) * TVQ_NAMEW, TVQ_NAMEW);
      size_t cut = n.find(' ');
      if (cut != std::string::npos) n.erase(cut);  // a name ends at its first blank
      if (!n.empty()) names.push_back(n);           // blank names are dropped
    }
    return 0;
  }
  return 0;
}

// ------------------------------------------------------- opening the call

// Action 62: "@OLE(" or "@ODBC(" as a member list.
bool action_member_link(Parse &p) {
  if (!links_platform(p)) return fail(p, p.curToken == T_ODBC ? 140 : 138);
  p.link = LinkStmt();
  p.link.memberLink = true;
  p.link.linkToken = p.curToken;
  p.link.argOpen = true;
  p.c.extRefCount += 1;
  return true;
}

// Action 72: a link call on the right of "=" in DATA or INIT.
bool action_data_link(Parse &p) {
  const int32_t token = p.curToken;
  const int32_t setCols = data_set_columns(p);
  int32_t kind = 0;
  switch (token) {
    case T_OLE:
      if (!links_platform(p)) return fail(p, 138);
      kind = 2;
      break;
    case T_ODBC:
      if (!links_platform(p)) return fail(p, 140);
      if (setCols >= 2) return fail(p, 150);
      if (setCols == 1 && data_mixed(p)) return fail(p, 6);
      if (data_size_by_data(p)) return fail(p, 114);
      kind = 3;
      break;
    case 272:  // @WKX(
      return fail(p, 182);
    case T_POINTER:
      if (!pointer_platform(p)) return fail(p, 141);
      if (setCols >= 1 && data_mixed(p)) return fail(p, 6);
      kind = 5;
      break;
    case T_TEXT:
    case T_READLN:
    case T_READRM:
      if (setCols >= 2) return fail(p, 150);
      kind = 1;
      break;
    default:  // @IMPORT(: no check, imports nothing here
      break;
  }
  if ((token == T_ODBC || token == T_TEXT || token == T_READLN || token == T_READRM) && data_mixed(p))
    return fail(p, 6);
  p.link = LinkStmt();
  p.link.linkKind = kind;
  p.link.linkToken = token;
  p.link.argOpen = true;
  return true;
}

// Action 73: one text argument.
bool action_link_text(Parse &p) {
  p.link.args.push_back(p.sym.text);
  p.link.argOpen = false;
  return true;
}

// Action 74: "," - right after "(" it leaves the first argument empty, which
// only the spreadsheet link fills (with the active workbook).
bool action_link_comma(Parse &p) {
  if (!p.link.argOpen || !p.link.args.empty()) {
    p.link.argOpen = true;
    return true;
  }
  if (p.link.linkToken != T_OLE) return fail(p, 1);
  char name[801] = {0};
  char area[256] = {0};
  if (XLXINIT(area) == 0 || XLXGETNAMEOFACTIVEWORKBOOK(area, name) == 0 || name[0] == '\0')
    return fail(p, 216);
  p.link.args.emplace_back(name);
  return true;
}

// ------------------------------------------------------ reading the data

// DATA or INIT from a text file: the one argument names the file. The
// reader returns the member names and the numbers of whole rows; they are
// handed to the statement in row order.
bool import_text(Parse &p) {
  if (p.link.args.size() != 1) return fail(p, 50);
  const std::string &file = p.link.args[0];
  text1(p, file);
  const int32_t slots = data_slot_count(p);
  std::vector<int32_t> kinds(static_cast<size_t>(slots));
  for (int32_t k = 0; k < slots; ++k) kinds[static_cast<size_t>(k)] = data_slot_is_member(p, k) ? int32_t{1} : int32_t{0};
  const int64_t expected = data_expected(p);
  std::vector<std::string> names;
  std::vector<double> values;
  int32_t rc = READTEXTDATA0(p.wh, p.t, file.data(), static_cast<int32_t>(file.size()), kinds.data(), slots,
                             static_cast<int32_t>(expected), names, values);
  const int32_t n = static_cast<int32_t>(names.size() + values.size());
  text1(p, file);  // the messages name the file
  switch (rc) {
    case 0: break;
    case 1: return fail(p, 45);
    case 2: return fail(p, 46);
    case 3: return fail(p, 47);
    case 5:
      p.t->msg.iarg[1] = static_cast<int32_t>(expected);
      return fail(p, 49);
    case 6: return fail(p, 41);
    default:
      if (expected == kNoCount) {
        p.t->msg.iarg[1] = slots;
        p.t->msg.iarg[2] = n;
        p.t->msg.iarg[3] = p.data.stmtSet;
        return fail(p, 146);
      }
      p.t->msg.iarg[1] = static_cast<int32_t>(expected);
      return fail(p, 19);
  }
  if (slots < 1 || n % slots != 0) {
    p.t->msg.iarg[1] = slots;
    p.t->msg.iarg[2] = n;
    p.t->msg.iarg[3] = p.data.stmtSet;
    return fail(p, 146);
  }
  size_t ni = 0, vi = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (kinds[static_cast<size_t>(k % slots)] == 1) {
      if (ni >= names.size()) return fail(p, 47);
      char name[TVQ_NAMEW];
      std::memset(name, ' ', TVQ_NAMEW);
      std::memcpy(name, names[ni].data(), std::min<size_t>(names[ni].size(), TVQ_NAMEW));
      ++ni;
      if (!data_feed_member(p, name)) return false;
    } else {
      if (vi >= values.size()) return fail(p, 47);
      if (!data_feed_number(p, values[vi++])) return false;
    }
  }
  return true;
}

// DATA or INIT from the calling program's memory: one pointer for all the
// statement's columns, read member by member (the order of the rows).
bool import_pointer(Parse &p) {
  int32_t number = 0;
  if (p.link.args.size() != 1 || !pointer_number(p.link.args[0], number)) return fail(p, 134);
  if (data_set_columns(p) >= 1 && !data_size_by_data(p)) {
    // Members of the statement's set: only a set may be read this way.
    if (!data_only_set_columns(p)) return fail(p, 274);
    std::vector<std::string> names;
    if (host_names(p, number, names) != 0) return fail(p, 274);
    int32_t d = data_slot_count(p);
    if (d < 1 || names.size() % static_cast<size_t>(d) != 0) return fail(p, 30);
    for (const std::string &n : names) {
      char name[TVQ_NAMEW];
      if (!as_member_name(n, name)) {
        text2(p, n);
        return fail(p, 154);
      }
      if (!data_feed_member(p, name)) return false;
    }
    return true;
  }
  if (data_mixed(p)) return fail(p, 6);
  const int64_t expected = data_expected(p);
  if (expected == kNoCount || expected < 1) return fail(p, 134);
  std::vector<double> values(static_cast<size_t>(expected));
  int32_t count = static_cast<int32_t>(expected);
  if (GETPTRVALS(&p.t->hostContext, &number, &count, values.data()) != 0) return fail(p, 134);
  for (double v : values)
    if (!data_feed_number(p, v)) return false;
  return true;
}

// Spreadsheet and database links: the link libraries of this build cannot
// start, which ends the statement on the libraries' failure answers.
bool import_spreadsheet(Parse &p) {
  char area[256] = {0};
  if (XLXINIT(area) == 0) return fail(p, 20);
  if (p.link.args.empty() || (XLXOPENFILE(area, p.link.args[0].c_str()) & 1) == 0) {
    text1(p, p.link.args.empty() ? std::string() : p.link.args[0]);
    return fail(p, 38);
  }
  return fail(p, 3);
}

bool import_database(Parse &p) {
  intptr_t handle = 0;
  if (ODBCINIT(&handle) != 0) return fail(p, 41);
  std::string source = p.link.args.empty() ? std::string() : p.link.args[0];
  int32_t status = 0;
  char msg[801];
  std::memset(msg, ' ', sizeof msg - 1);
  msg[sizeof msg - 1] = '\0';
  ODBCDSRC(&handle, source.data(), static_cast<int32_t>(source.size()), "", 0, "", 0, &status, msg, 800);
  ODBCEND(&handle);
  if (status != 0) {
    text2(p, std::string(msg, 800));
    return fail(p, 28);
  }
  return fail(p, 28);
}

// Action 75 in a SETS member list: members from a spreadsheet or database.
bool import_members(Parse &p) {
  p.c.extRefCount += 1;
  if (p.link.linkToken == T_ODBC) {
    int32_t n = static_cast<int32_t>(p.link.args.size());
    int32_t d = set_positions(p.wh, p.t, p.c.curSet);
    if (d < 1) d = 1;
    if (!(n < 3 || d == n - 2)) return fail(p, 35);
    return import_database(p);
  }
  int32_t n = static_cast<int32_t>(p.link.args.size());
  int32_t d = set_positions(p.wh, p.t, p.c.curSet);
  if (d < 1) d = 1;
  if (!(n <= 2 || n == d + 1)) return fail(p, 23);
  return import_spreadsheet(p);
}

// Action 75: the ")" that closes the link call.
bool action_link_close(Parse &p) {
  if (!p.c.inData && !p.c.inInit) {
    if (!import_members(p)) return false;
    p.t->nameScanMode = 11;
    return true;
  }
  p.c.extRefCount += 1;
  bool ok = true;
  switch (p.link.linkToken) {
    case T_OLE: ok = import_spreadsheet(p); break;
    case T_ODBC: ok = import_database(p); break;
    case T_TEXT: ok = import_text(p); break;
    case T_POINTER: ok = import_pointer(p); break;
    default: break;  // @READLN( / @READRM( / @IMPORT( bring nothing in here
  }
  if (!ok) return false;
  p.t->nameScanMode = 11;
  return true;
}

// ------------------------------------------- SETS member list from memory

// Action 136: "@POINTER(" as a member list.
bool action_member_pointer(Parse &p) {
  if (!pointer_platform(p)) return fail(p, 141);
  p.link = LinkStmt();
  p.link.ptrNumberRead = false;
  return true;
}

// Action 137: the pointer number.
bool action_member_pointer_number(Parse &p) {
  double v = p.sym.val;
  if (p.link.ptrNumberRead || !(std::fabs(v) <= TVQ_MAXINT) || std::fabs(v - std::round(v)) > 1e-6)
    return fail(p, 134);
  p.link.ptrNumber = static_cast<int32_t>(std::round(v));
  p.link.ptrNumberRead = true;
  return true;
}

// Action 138: the ")" - the host's names become the set's member list.
bool action_member_pointer_close(Parse &p) {
  TvqCompiler &c = p.c;
  const int32_t s = c.curSet;
  std::vector<std::string> names;
  if (host_names(p, p.link.ptrNumber, names) != 0) return fail(p, 274);
  const int32_t pos = set_positions(p.wh, p.t, s);
  const int32_t d = pos < 1 ? 1 : pos;
  char name[TVQ_NAMEW];
  if (pos == 0 && names.size() == 3 && names[1] == ".." && as_member_name(names[0], name)) {
    // A range: the first member, "..", the last.
    std::memcpy(p.sym.name, name, TVQ_NAMEW);
    if (!action_primitive_member(p)) return false;
    char last[TVQ_NAMEW];
    if (!as_member_name(names[2], last)) {
      text2(p, names[2]);
      return fail(p, 154);
    }
    if (int32_t st = expand_range(p, s, set_members(p, s), last); st) return fail(p, st);
    return true;
  }
  if (names.size() % static_cast<size_t>(d) != 0) {
    char sn[TVQ_NAMEW];
    std::memcpy(sn, blk_c(p.wh, p.t, ks_name(c)) + static_cast<size_t>(s - 1) * TVQ_NAMEW, TVQ_NAMEW);
    std::string setName(sn, TVQ_NAMEW);
    setName.erase(setName.find_last_not_of(' ') + 1);
    text2(p, setName);
    p.t->msg.iarg[1] = static_cast<int32_t>(names.size());
    p.t->msg.iarg[2] = static_cast<int32_t>((names.size() / d + 1) * d);
    return fail(p, 153);
  }
  for (const std::string &n : names) {
    if (!as_member_name(n, name)) {
      text2(p, n);
      return fail(p, 154);
    }
    std::memcpy(p.sym.name, name, TVQ_NAMEW);
    if (!(pos == 0 ? action_primitive_member(p) : action_derived_member(p))) return false;
  }
  if (pos == 0) iput(p.wh, p.t, its_dns(c), s, -1);
  return true;
}

}  // namespace

bool link_action(Parse &p) {
  switch (p.state) {
    case 62: return action_member_link(p);
    case 72: return action_data_link(p);
    case 73: return action_link_text(p);
    case 74: return action_link_comma(p);
    case 75: return action_link_close(p);
    case 136: return action_member_pointer(p);
    case 137: return action_member_pointer_number(p);
    case 138: return action_member_pointer_close(p);
    default: return output_action(p);
  }
}

}  // namespace tavr::comp::parse
