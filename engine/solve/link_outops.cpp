/*
 * link_outops.cpp - the output operations of a model's data sections, run in
 * order after every solve (OUTOPS): each record of the compiled
 * output-operation list either evaluates an output expression list into the
 * pending output items and writes them, or names model objects for a report
 * to a text file or the terminal, or for the memory of the calling program.
 * Spreadsheet and database targets go through their link libraries, which
 * answer in this build that the link cannot start. The first failing
 * operation ends the run with its message and " Unable to complete all
 * output operations."; files opened by the run are closed at its end.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "db3/tavrdb3.h"
#include "hostcb.h"
#include "model/eval.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "solve.h"
#include "solve/link.h"
#include "solve/link_int.h"
#include "tvqtype.h"
#include "xl5/tavrxl5.h"

namespace {

using namespace tavr::link;

constexpr int32_t kSepchr = 134;

// A reader over one record of the operation stream (1-based positions).
struct Record {
  const int32_t *w = nullptr;
  int32_t from = 0, to = -1;  // stream positions of the record's words
  int32_t at(int32_t p) const { return p >= from && p <= to ? w[p - 1] : 0; }
  // The text starting at p (one character per word, ended by a 0 word); p
  // moves past its end.
  std::string text(int32_t &p) const {
    std::string s;
    while (p <= to && w[p - 1] != 0) s += static_cast<char>(w[p++ - 1]);
    ++p;
    return s;
  }
};

void empty_items(TVQTYPE *t) {
  TvqScalar &s = t->scal;
  s.outItemCount = s.outCharCount = s.outNumCount = 0;
}

// The message of a failing operation, by the run's status.
int32_t message_of(int32_t status) {
  switch (status) {
    case 2: return 47;
    case 3: return 211;
    case 4: return 70;
    case 5: return 216;
    case 6: return 85;
    case 7: return 212;
    case 8: return 217;
    case 9: return 219;
    case 10: return 140;
    case 11: return 184;
    case 12: return 220;
    case 13: return 221;
    case 14: return 222;
    case 15: return 30;
    case 16: return 48;
    case 17: return 53;
    case 20: return 38;
    case 21: return 236;
    case 26: return 175;
    case 27: return 136;
    case 28: return 144;
    case 29: return 145;
    case 30: return 107;
    case 100: return 0;
    default: return -1;  // reported already, or no message of its own
  }
}

// The run status of an evaluation error (0 for none, 100 reported already).
int32_t eval_status(int32_t e) {
  switch (e) {
    case 0: return 0;
    case 1: case 5: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 8;
    case 6: return 13;
    case 7: return 100;
    case 8: return 6;
    case 10: return 7;
    case 11: return 9;
    case 12: return 14;
    case 13: return 10;
    case 14: return 11;
    case 15: return 12;
    case 16: return 21;
    case 17: return 26;
    case 18: return 34;
    default: return 101;  // 9 and above 18: reported by the evaluator
  }
}

// The destination of text output: the current output unit, the file of
// that name already open, or a file opened now (recorded in the file table).
// 0 done, else the run status.
int32_t text_unit(TVQTYPE *t, const std::string &file, char mode, const char *append, const char *replace,
                  intptr_t &unit) {
  unit = t->curOut;
  if (file.empty()) return 0;
  const int32_t k = FINDFILE(t, file.c_str(), static_cast<int32_t>(file.size()));
  if (k > 0 && t->ft.e[k].stream != 0) {
    unit = t->ft.e[k].stream;
    return 0;
  }
  FILE *f = std::fopen(file.c_str(), (mode == 'A' || mode == 'a') ? append : replace);
  if (f == nullptr) {
    core_setfield(t->msg.text1, sizeof t->msg.text1, file.c_str());
    return 16;
  }
  intptr_t stream = reinterpret_cast<intptr_t>(f);
  const int32_t keep = t->ft.current;  // a file of output is never the scanner's
  if (NEWFILE(t, file.c_str(), static_cast<int32_t>(file.size()), &stream) != 0) {
    std::fclose(f);
    core_setfield(t->msg.text1, sizeof t->msg.text1, file.c_str());
    return 2;
  }
  t->ft.current = keep;
  unit = stream;
  return 0;
}

// Text output of the pending items: texts as they are, numbers in "%.16g"
// form with their sign, nothing between items.
int32_t write_items(int32_t *wh, TVQTYPE *t, const std::string &file, char mode) {
  intptr_t unit = 0;
  if (int32_t st = text_unit(t, file, mode, "a+", "w+", unit); st != 0) return st;
  const TvqScalar &s = t->scal;
  std::string buf;
  for (int32_t i = 0; i < s.outItemCount; ++i) {
    const int32_t kind = blk_i(wh, t, s.outKindBlk)[i], pos = blk_i(wh, t, s.outPosBlk)[i];
    if (kind == 1) {
      buf += blk_c(wh, t, s.outCharBlk) + (pos - 1);
    } else {
      double v = blk_d(wh, t, s.outNumBlk)[pos - 1];
      if (v < 0 || v != v) buf += '-';
      char field[32];
      int32_t len = 0;
      NUM2TXT(t, &v, field, &len);
      buf.append(field + (24 - len), static_cast<size_t>(len));
    }
    const bool last = i + 1 == s.outItemCount;
    if (buf.size() > 1024 || last) write_pieces(t, unit, buf, last);
  }
  return 0;
}

// The pointer number of a record's text: a whole number up to 2147483640.
bool pointer_number(const std::string &text, int32_t &p) {
  const char *b = text.c_str();
  char *e = nullptr;
  double v = std::strtod(b, &e);
  if (e == b) return false;
  while (*e == ' ') ++e;
  if (*e != '\0' || !(v <= TVQ_MAXINT) || v != std::floor(v)) return false;
  p = static_cast<int32_t>(v);
  return true;
}

struct Run {
  int32_t *wh;
  TVQTYPE *t;

  // A named-object report to a text file or the terminal (K = 1).
  int32_t report(const Record &r, int32_t n) {
    std::string names;
    std::vector<int32_t> ends, kinds;
    int32_t p = 3;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t idx = r.at(r.from + 2 + i), kind = r.at(r.from + 2 + n + i);
      int32_t k = kind;
      if (k > LK_TEXT || k < 0) {
        core_say(t, t->termOut, "BAD NAME TYPE");
        k = LK_SCALAR;
      }
      names += object_name(wh, t, idx, k);
      ends.push_back(static_cast<int32_t>(names.size()));
      kinds.push_back(k);
    }
    p = r.from + 2 + (n > 0 ? 2 * n : 0);
    std::string file = r.text(p);
    const char mode = static_cast<char>(r.at(p));
    if (n <= -1 && n >= -4) return special_line(file, mode, n);
    static const char seps[4] = {'\0', ' ', ',', '\t'};
    const int32_t sc = t->wsInt[kSepchr];
    int32_t width = 32, st = 0, count = n > 0 ? n : 0;
    if (count == 0) return 0;
    RPTBUILD(wh, t, file.c_str(), &count, names.data(), ends.data(), kinds.data(), mode, &width,
             sc >= 0 && sc <= 3 ? seps[sc] : '\0', &st);
    if (st > 0) {
      t->msg.iarg[0] = st;
      return 27;
    }
    return 0;
  }

  // A status value written as a line of text (@TEXT() = @STATUS(); and
  // the like): the value the memory link would receive, as the report
  // writes numbers.
  int32_t special_line(const std::string &file, char mode, int32_t code) {
    intptr_t unit = 0;
    if (int32_t st = text_unit(t, file, mode, "a+", "w+", unit); st != 0) return st;
    double v = special_value(t, code);
    std::string line = tavr::solve::fmt_number(v, 0) + "\n";
    write_pieces(t, unit, line, true);
    return 0;
  }

  // Output to the calling program's memory (K = 5).
  int32_t pointer(const Record &r, int32_t n) {
    if (n <= -1 && n >= -4) {
      int32_t p = r.from + 2;
      std::string text = r.text(p);
      int32_t ptr = 0;
      if (!pointer_number(text, ptr)) return 28;
      char name[TVQ_NAMEW];
      std::memset(name, ' ', sizeof name);
      int32_t code = n, st = 0;
      PTRSPECIALOUT(wh, t, &ptr, name, &code, &st);
      if (st > 0) {
        t->msg.iarg[0] = st;
        return 29;
      }
      return 0;
    }
    if (n < 1) return 0;
    int32_t blk = 0, cap = 100, type = 6, st = 0;
    SETBLK(&type, &cap, wh, t, &blk, &st);
    if (st != 0) return 100;
    std::vector<double> zero(100, 0.0);
    std::memcpy(blk_d(wh, t, blk), zero.data(), sizeof(double) * 100);
    int32_t count = 0;
    std::string setText;
    bool lastSet = false;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t idx = r.at(r.from + 2 + i);
      int32_t kind = r.at(r.from + 2 + n + i);
      if (kind > LK_SET || kind < 0) {
        core_say(t, t->termOut, "BAD NAME TYPE");
        kind = LK_SCALAR;
      }
      lastSet = kind == LK_SET;
      if (lastSet) {
        setText.clear();
        std::string members;
        int32_t ss = idx, bst = 0;
        BUILDSET(wh, t, &ss, &bst);
        if (bst != 0) {
          RLSBLK(t, &blk);
          return 22;
        }
        const int32_t m = set_members(wh, t, idx);
        for (int32_t k = 1; k <= m; ++k) {
          char text[TVQ_LINE_CAP + 8];
          int32_t len = TVQ_LINE_CAP, member = k, mst = 0;
          MEMBERLABEL(wh, t, &ss, &member, text, &len, &mst);
          setText.append(text, static_cast<size_t>(len > 0 ? len : 0));
          setText += '\n';
        }
        setText += '\0';
        continue;
      }
      std::string nm = object_name(wh, t, idx, kind);
      char name[TVQ_NAMEW];
      std::memset(name, ' ', sizeof name);
      std::memcpy(name, nm.data(), std::min<size_t>(nm.size(), TVQ_NAMEW));
      int32_t first = i + 1, stride = n, lastPos = 0, ost = 0, code = kind;
      OBJVALUES(wh, t, &blk, &cap, name, &code, &first, &stride, &lastPos, &ost);
      if (ost != 0) {
        RLSBLK(t, &blk);
        return 101;
      }
      if (lastPos > count) count = lastPos;
    }
    int32_t p = r.from + 2 + 2 * n;
    std::string text = r.text(p);
    int32_t ptr = 0;
    if (!pointer_number(text, ptr)) {
      RLSBLK(t, &blk);
      return 28;
    }
    int32_t res = 0;
    if (lastSet) {
      int32_t chars = static_cast<int32_t>(setText.size());
      res = PUTPTRSET(&t->hostContext, &ptr, &chars, setText.data());
    } else if (count > 0) {
      std::vector<double> vals(blk_d(wh, t, blk), blk_d(wh, t, blk) + count);
      res = PUTPTRVALS(&t->hostContext, &ptr, &count, vals.data());
    }
    RLSBLK(t, &blk);
    if (res != 0) {
      t->msg.iarg[0] = ptr;
      return 30;
    }
    return 0;
  }

  // An evaluated expression list (third word -2).
  int32_t expression(const Record &r, int32_t K) {
    const int32_t L = r.at(r.from + 3);
    int32_t p = r.from + 4;
    std::string target = r.text(p);
    TvqCompiler &c = t->comp;
    if (K == 2) {
      char area[1024] = {};
      if (XLXINIT(area) == 0) return 15;
    }
    if (K == 3) {
      // The database link answers that no link object can be made.
      intptr_t handle = 0;
      if (ODBCINIT(&handle) != 0 || handle == 0) {
        core_setfield(t->msg.text2, sizeof t->msg.text2, "Could not initialize database object.");
        return 20;
      }
    }
    if (c.writeList <= 0 || c.writePtr <= 0 || L < 1 || L > c.numWrite) return 101;
    CMPACT(wh, t);
    int32_t start = tavr::comp::iget(wh, t, c.writePtr, L), end = tavr::comp::iget(wh, t, c.writePtr, L + 1) - 1;
    int32_t none = 0, stopPos = 0, lf = 0, st = 0;
    double acc = 0, value = 0;
    (void)EVALLIST(wh, t, &c.writeList, &start, &end, nullptr, &none, nullptr, &stopPos, &lf, &st, &acc, &value);
    if (int32_t rs = eval_status(st); rs != 0) {
      if (rs == 3) t->msg.iarg[2] = t->scal.errPos;
      if (rs == 21) t->msg.iarg[0] = 0;
      return rs;
    }
    if (K == 1) return write_items(wh, t, target, static_cast<char>(r.at(p)));
    return 0;
  }
};

}  // namespace

void OUTOPS(int32_t *wh, TVQTYPE *t, int32_t *status) {
  *status = 0;
  TvqCompiler &c = t->comp;
  t->link.outopsRunning = 1;
  const int32_t mark = t->ft.usedHead;
  empty_items(t);
  int32_t n = c.numOutOps > 0 && c.outOpStream > 0 && c.outOpEnd > 0 ? c.numOutOps : 0;
  TSBREMV();
  if (n > 0) {
    char caption[32];
    std::memset(caption, 0, sizeof caption);
    std::memcpy(caption, " Running output operations ...", 30);
    TSBPOST(t, &n, caption, 31);
    if (t->wsInt[P_TERSEO] == 0) core_blank(t, t->curOut);
  }
  Run run{wh, t};
  for (int32_t k = 1; k <= n && *status == 0; ++k) {
    int32_t kk = k;
    TSBUPDT(&kk);
    Record r;
    r.w = blk_i(wh, t, c.outOpStream);
    const int32_t *ends = blk_i(wh, t, c.outOpEnd);
    r.from = k == 1 ? 1 : ends[k - 2] + 1;
    r.to = ends[k - 1];
    const int32_t K = r.at(r.from);
    if (K == 0 || r.to < r.from) continue;
    const int32_t C = r.at(r.from + 1), third = r.at(r.from + 2);
    if (third == -2) {
      *status = run.expression(r, K);
    } else if (third == -3) {
      // Table listings (@TABLE) are not part of this build: nothing written.
    } else {
      switch (K) {
        case 1: *status = run.report(r, C); break;
        case 2:
        case 4: {
          // Named objects to a workbook: the spreadsheet link cannot start.
          char area[1024] = {};
          if (XLXINIT(area) == 0) {
            core_msg(t, 30);
            *status = 33;
          }
          break;
        }
        case 3: {
          // Named objects to a database: the failure is reported and the
          // run goes on, as for every failed database export.
          intptr_t handle = 0;
          if (ODBCINIT(&handle) != 0 || handle == 0) {
            core_setfield(t->msg.text2, sizeof t->msg.text2, "Could not initialize database object.");
            core_msg(t, 38);
          }
          break;
        }
        case 5: *status = run.pointer(r, C); break;
        default: break;
      }
    }
  }
  if (*status != 0) {
    const int32_t m = message_of(*status);
    if (m >= 0) core_msg(t, m);
    core_msg(t, 134);
    if (*status > 100) *status = 100;
  }
  empty_items(t);
  TSBREMV();
  int32_t mk = mark;
  CLOSEFILES(t, &mk);
  PRINTB();
  t->link.outopsRunning = 0;
}
