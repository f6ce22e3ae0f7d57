/*
 * xecute_links.cpp - calc statements that talk to the user and to outside
 * data: the message statements @STOP( and @OKBOX(, @DIVERT(, @RELEASE(, and
 * the data links @TEXT(, @POINTER(, @OLE( and @ODBC( in both directions. The
 * executor checks the operands, assembles texts, calls the link routine and
 * turns its result into an executor status.
 *
 * A link instruction: code, direction (0 import, 1 export), then for an
 * import the number of targets and of link arguments (targets deepest on
 * the stack, the arguments above them); for an export the number of link
 * arguments on the stack and of output items, whose (object, item code)
 * pairs follow in the instruction, line marks among them.
 */
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "core/apiset.h"
#include "hostcb.h"
#include "model/xecute_int.h"
#include "solve/link.h"
#include "tvqtype.h"

namespace tavr::xec {
namespace {

constexpr int32_t kMessageCap = 799;
constexpr int32_t kLineMark = -16;

// The status of a deferred error carried by entry `pos`, or 0.
int32_t carried(Frame &f, int32_t pos) {
  if (f.kind[pos] != XK_ERRVAL || f.err[pos] < 1) return 0;
  int32_t st = 0;
  bool constant = false;
  fetch(f, f.err[pos], &st, &constant);
  return st != 0 ? st : 58;
}

std::string text_at(Frame &f, int32_t pos) {
  const char *s = text_of(f, pos);
  const size_t len = f.val[pos] > 0 ? static_cast<size_t>(f.val[pos]) : 0;
  size_t n = 0;
  while (n < len && s[n] != '\0') ++n;
  return std::string(s, n);
}

std::string g16(double v) {
  if (v == 0.0) return "0";
  char b[40];
  std::snprintf(b, sizeof b, "%.16g", v);
  return b;
}

bool numeric(Frame &f, int32_t pos) { return f.kind[pos] == XK_NUM || plain(f, pos); }

void release_texts(Frame &f) {
  for (int32_t k = f.ntmp - 1; k >= 0; --k) RLSBLK(f.t, &f.tmp[k]);
  f.ntmp = 0;
}

// ------------------------------------------------------------ messages

// @STOP( and @OKBOX(: the n items as one message.
Next message_statement(Frame &f, int32_t code) {
  int32_t n = f.operand();
  if (n < 0 || n > f.sp) return fail(f, 58);
  PRINTB();
  const int32_t lo = f.sp - n + 1;
  std::string msg;
  for (int32_t i = lo; i <= f.sp && static_cast<int32_t>(msg.size()) < kMessageCap; ++i) {
    if (int32_t st = carried(f, i); st != 0) return fail(f, st);
    msg += f.kind[i] == XK_TEXT ? text_at(f, i) : f.kind[i] == XK_OMITTED ? std::string() : g16(f.val[i]);
  }
  if (static_cast<int32_t>(msg.size()) > kMessageCap) msg.resize(kMessageCap);
  f.sp = lo - 1;
  release_texts(f);
  f.ip += 1;
  if (code == 101) {
    if (f.ctx != nullptr) {
      // The halt message shows it (its second text).
      std::memset(f.ctx->text2, ' ', sizeof f.ctx->text2);
      std::memcpy(f.ctx->text2, msg.data(), msg.size());
    }
    return fail(f, 30);
  }
  SIGBOXF(msg.c_str(), static_cast<int32_t>(msg.size()));
  return Next::Step;
}

// @DIVERT(: with no argument the diversion ends; else a file name and an
// optional mode letter (A or a appends).
Next divert_statement(Frame &f) {
  int32_t n = f.operand();
  if (n < 0 || n > 2 || n > f.sp) return fail(f, 58);
  const int32_t lo = f.sp - n + 1;
  int32_t st = 0;
  if (n == 0) {
    DORVRT(f.t);
  } else {
    if (f.kind[lo] != XK_TEXT) return fail(f, 27);
    std::string name = text_at(f, lo);
    if (name.size() > 798) name.resize(798);
    std::string mode = "w+";
    if (n == 2 && f.kind[lo + 1] == XK_TEXT) {
      std::string m = text_at(f, lo + 1);
      if (m == "A" || m == "a") mode = "a+";
    }
    int32_t len = static_cast<int32_t>(name.size());
    DODIVE(f.t, &len, name.data(), len, mode.data(), static_cast<int32_t>(mode.size()), &st);
  }
  f.sp = lo - 1;
  release_texts(f);
  f.ip += 1;
  switch (st) {
    case 0: return Next::Step;
    case 1: return fail(f, 73);
    case 2: return fail(f, 74);
    default: return fail(f, 58);
  }
}

// @RELEASE(: the element becomes free again.
Next release_statement(Frame &f) {
  if (f.sp < 1 || f.kind[f.sp] != XK_ELEM) return fail(f, 31);
  f.states()[f.ref[f.sp] - 1] = 2;
  f.sp -= 1;
  return Next::Step;
}

// @APISET( id, 'INT' | 'DOUBLE', value) sets an optimization-library
// parameter for the solves that follow; @APISET( 'DEFAULT') drops them all.
Next apiset_statement(Frame &f) {
  int32_t n = f.operand();
  if (n < 0 || n > f.sp) return fail(f, 58);
  const int32_t lo = f.sp - n + 1;
  for (int32_t i = lo; i <= f.sp; ++i)
    if (int32_t st = carried(f, i); st != 0) return fail(f, st);
  auto number = [&](int32_t i) {
    return f.kind[i] == XK_NUM || f.kind[i] == XK_ROW || f.kind[i] == XK_ELEM || f.kind[i] == XK_VARDEP ||
           f.kind[i] == XK_NAMEDROW || plain(f, i);
  };
  auto upper = [](std::string s) {
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  int32_t st = 0;
  if (n == 3 && number(lo) && f.kind[lo + 1] == XK_TEXT && number(lo + 2)) {
    const double id = f.val[lo];
    const std::string type = upper(text_at(f, lo + 1));
    if (std::fabs(id) > 2147483640.0 || std::fabs(id - std::round(id)) > 1e-5 ||
        (type != "INT" && type != "DOUBLE"))
      return fail(f, 34);
    int32_t pid = static_cast<int32_t>(std::round(id)), ptype = type == "INT" ? 0 : 1;
    double value = f.val[lo + 2];
    APIPARSTORE(f.wh, f.t, &pid, &ptype, &value, &st);
    if (st != 0) st = 22;
  } else if (n == 1 && f.kind[lo] == XK_TEXT && upper(text_at(f, lo)) == "DEFAULT") {
    APIPARCLEAR(f.t);
  } else {
    return fail(f, 34);
  }
  f.sp = lo - 1;
  release_texts(f);
  f.ip += 1;
  return st != 0 ? fail(f, st) : Next::Step;
}

// ---------------------------------------------------------------- links

// Executor status of an export's result r, by link (the link status table).
int32_t export_status(int32_t code, int32_t r) {
  static const int32_t kOle[21] = {0, 42, 55, 22, 39, 40, 56, 58, 20, 57, 58, 59, 60, 58, 61, 24, 41, 104, 43, 49, 19};
  static const int32_t kOdbc[12] = {0, 62, 106, 22, 63, 20, 57, 58, 61, 24, 105, 64};
  static const int32_t kPointer[10] = {0, 76, 78, 22, 77, 58, 20, 57, 61, 24};
  static const int32_t kText[10] = {0, 75, 62, 22, 20, 57, 58, 61, 24, 107};
  switch (code) {
    case 141: return r >= 1 && r <= 20 ? kOle[r] : 58;
    case 142: return r >= 1 && r <= 11 ? kOdbc[r] : 58;
    case 159: return r >= 1 && r <= 9 ? kPointer[r] : 58;
    default: return r >= 1 && r <= 9 ? kText[r] : 58;
  }
}

// Executor status of a text import's result.
int32_t text_import_status(int32_t r) {
  switch (r) {
    case 1: return 22;    // no room
    case 2: return 67;    // the file cannot be opened
    case 3: return 68;    // read error
    case 5: return 66;    // objects of different parent sets
    case 6: return 54;    // a member not in its parent set
    case 7: return 51;    // a set could not be built
    case 8: return 65;    // a null set
    case 9: return 69;    // invalid input
    case 10: return 70;   // too few values
    case 11: return 71;   // not a multiple of the columns
    case 12: return 72;   // too many values
    case 14: return 52;   // the set was defined before
    case 15: return 53;   // derived-set index elements
    case 16: return 116;  // a member given twice
    default: return 58;
  }
}

// Reads the item pairs of an export from f.ip + 4 on; f.ip ends on the last
// word read.
void read_items(Frame &f, int32_t m, std::vector<int32_t> &obj, std::vector<int32_t> &kind) {
  int32_t pos = f.ip + 4;
  int32_t counted = 0;
  while (counted < m) {
    int32_t a = f.word(pos), b = f.word(pos + 1);
    pos += 2;
    if (a == kLineMark) continue;
    obj.push_back(a);
    kind.push_back(b);
    counted += 1;
  }
  f.ip = pos - 1;
}

Next link_import(Frame &f, int32_t code, int32_t k, int32_t m) {
  if (k < 0 || m < 0 || k + m > f.sp) return fail(f, 58);
  const int32_t lo = f.sp - k - m + 1, args = f.sp - m + 1;
  for (int32_t i = lo; i <= f.sp; ++i)
    if (int32_t st = carried(f, i); st != 0) return fail(f, st);
  std::vector<double> vals;
  std::vector<int32_t> ints, tags;
  for (int32_t i = lo; i < args; ++i) {
    vals.push_back(f.val[i]);
    ints.push_back(f.ref[i]);
    tags.push_back(f.kind[i] == XK_ELEM ? LT_ELEMENT : f.kind[i] == XK_ATTRREF ? LT_ATTR
                   : f.kind[i] == XK_SETREF ? LT_SET : f.kind[i] == XK_OMITTED ? LT_OMITTED : f.kind[i]);
  }
  int32_t st = 0;
  switch (code) {
    case 159: {
      for (int32_t i = args; i <= f.sp; ++i) {
        if (!numeric(f, i)) return fail(f, 23);
        vals.push_back(f.val[i]);
        ints.push_back(0);
        tags.push_back(LT_NUMBER);
      }
      int32_t nt = k, np = m;
      POINTERIN(f.wh, f.t, vals.data(), ints.data(), tags.data(), &nt, &np, &st);
      switch (st) {
        case 0: break;
        case 1: st = 76; break;
        case 2: st = 22; break;
        case 3:
          if (f.ctx != nullptr) std::memset(f.ctx->text1, ' ', sizeof f.ctx->text1);
          st = 38;
          break;
        case 4: st = 77; break;
        default: st = 58; break;
      }
      break;
    }
    case 143: {
      // The file operand: the first argument (a text), or none.
      if (m >= 1 && f.kind[args] == XK_TEXT) {
        vals.push_back(f.val[args]);
        ints.push_back(f.ref[args]);
        tags.push_back(LT_TEXT);
      } else {
        vals.push_back(0.0);
        ints.push_back(0);
        tags.push_back(LT_OMITTED);
      }
      int32_t form = 143, n = k + 1, mode = 0, limit = -1, origin = 2, build = 1;
      TEXTINPUT(f.wh, f.t, &form, tags.data(), ints.data(), vals.data(), &n, &mode, " ", 1, &limit, &origin,
                &build, &st);
      if (st != 0) st = text_import_status(st);
      break;
    }
    case 324: case 325: case 335: {
      // @READLN( 'FILE', LINES), @READRM( 'FILE', 'MARKER'), @INPUT( ...): the file
      // is the first argument (text or omitted), the second sets the manner.
      if (m < 0 || m > 2 || (m >= 1 && f.kind[args] != XK_TEXT && f.kind[args] != XK_OMITTED))
        return fail(f, 138);
      int32_t mode = 0, limit = -1;
      std::string marker = " ";
      if (code == 324) {
        mode = 1;
        limit = 1;
        if (m == 2 && numeric(f, args + 1)) {
          limit = static_cast<int32_t>(std::trunc(f.val[args + 1]));
          if (limit == 0) mode = 0;
        }
      } else if (code == 325) {
        mode = 2;
        if (m == 2 && f.kind[args + 1] == XK_TEXT) marker = text_at(f, args + 1);
      } else {
        limit = 1;
      }
      if (m >= 1 && f.kind[args] == XK_TEXT) {
        vals.push_back(f.val[args]);
        ints.push_back(f.ref[args]);
        tags.push_back(LT_TEXT);
      } else {
        vals.push_back(0.0);
        ints.push_back(0);
        tags.push_back(LT_OMITTED);
      }
      int32_t form = code, n = k + 1, origin = 2, build = 1;
      TEXTINPUT(f.wh, f.t, &form, tags.data(), ints.data(), vals.data(), &n, &mode, marker.data(),
                static_cast<int32_t>(marker.size()), &limit, &origin, &build, &st);
      if (st != 0) st = text_import_status(st);
      break;
    }
    default:
      // The spreadsheet and database links of this build cannot start.
      for (int32_t i = args; i <= f.sp; ++i)
        if (f.kind[i] != XK_TEXT && f.kind[i] != XK_OMITTED) return fail(f, 27);
      st = code == 141 ? 41 : 63;
      break;
  }
  f.sp = lo - 1;
  release_texts(f);
  f.ip += 3;
  return st != 0 ? fail(f, st) : Next::Step;
}

Next link_export(Frame &f, int32_t code, int32_t m, int32_t items) {
  if (m < 0 || m > f.sp) return fail(f, 58);
  const int32_t lo = f.sp - m + 1;
  for (int32_t i = lo; i <= f.sp; ++i)
    if (int32_t st = carried(f, i); st != 0) return fail(f, st);
  std::vector<int32_t> obj, kind;
  read_items(f, items, obj, kind);
  int32_t r = 0;
  switch (code) {
    case 159: {
      std::vector<double> ptr;
      for (int32_t i = lo; i <= f.sp; ++i) {
        if (!numeric(f, i)) return fail(f, 23);
        ptr.push_back(f.val[i]);
      }
      if (!obj.empty() && obj[0] < 0) {
        // A status value: @STATUS() and the like.
        int32_t p = ptr.empty() ? 0 : static_cast<int32_t>(ptr[0]), special = obj[0];
        char name[64];
        std::memset(name, ' ', sizeof name);
        PTRSPECIALOUT(f.wh, f.t, &p, name, &special, &r);
      } else {
        int32_t np = static_cast<int32_t>(ptr.size()), no = static_cast<int32_t>(obj.size());
        POINTEROUT(f.wh, f.t, ptr.data(), obj.data(), kind.data(), &np, &no, &r);
      }
      break;
    }
    case 143: {
      // File name and mode in one text block for the text output.
      std::string file, mode;
      for (int32_t i = lo; i <= f.sp; ++i) {
        if (f.kind[i] != XK_TEXT && f.kind[i] != XK_OMITTED) return fail(f, 27);
        std::string s = f.kind[i] == XK_TEXT ? text_at(f, i) : std::string();
        (i == lo ? file : mode) = s;
      }
      int32_t nTexts = file.empty() ? 0 : (m >= 2 ? 2 : 1);
      std::string packed = file + '\0' + mode;
      int32_t blk = new_text(f, static_cast<int32_t>(packed.size()));
      if (blk == 0) return Next::Exit;
      std::memcpy(blk_c(f.wh, f.t, blk), packed.data(), packed.size());
      int32_t pos[2] = {1, static_cast<int32_t>(file.size()) + 2};
      int32_t no = static_cast<int32_t>(obj.size());
      TEXTOUTPUT(f.wh, f.t, &blk, pos, obj.data(), kind.data(), &nTexts, &no, &r);
      break;
    }
    default:
      for (int32_t i = lo; i <= f.sp; ++i)
        if (f.kind[i] != XK_TEXT && f.kind[i] != XK_OMITTED) return fail(f, 27);
      r = code == 141 ? 16 : 4;  // the link cannot start: its general failure
      break;
  }
  f.sp = lo - 1;
  release_texts(f);
  return r != 0 ? fail(f, export_status(code, r)) : Next::Step;
}

}  // namespace

bool link_code(int32_t code) {
  switch (code) {
    case 101: case 102: case 104: case 105: case 106: case 141: case 142: case 143: case 159: case 324: case 325:
    case 335:
      return true;
    default:
      return false;
  }
}

Next do_link(Frame &f, int32_t code) {
  switch (code) {
    case 101: case 102: return message_statement(f, code);
    case 104: return divert_statement(f);
    case 106: return apiset_statement(f);
    case 105: return release_statement(f);
    default: break;
  }
  const int32_t direction = f.operand(1), lhs = f.operand(2), rhs = f.operand(3);
  if (direction == 0) return link_import(f, code, lhs, rhs);
  return link_export(f, code, lhs, rhs);
}

}  // namespace tavr::xec
