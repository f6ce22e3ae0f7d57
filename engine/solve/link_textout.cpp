/*
 * link_textout.cpp - text output of data and calc statements: @TEXT( 'FILE')
 * on the left writes either a report of named model objects (one column per
 * object, one row per member: RPTBUILD, with the value table RPTTABLE that
 * the memory link shares) or the items an output expression list left
 * (WRITEITEMS), to a file opened for the one statement or to the engine's
 * current output. Text goes out in pieces that end at the items' own line
 * feeds (write_pieces), so a file receives exactly the characters written.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "solve.h"
#include "solve/link.h"
#include "solve/link_int.h"
#include "tvqtype.h"

namespace tavr::link {

using namespace tavr::comp;

namespace {

constexpr int32_t kDualco = 46, kSepchr = 134;

// Name table block and count of a LINKKIND.
void table_of(TVQTYPE *t, int32_t kind, int32_t &blk, int32_t &count) {
  const TvqCompiler &c = t->comp;
  blk = 0;
  count = 0;
  if (kind >= 0 && kind <= 3) blk = c.scalarNames, count = c.numScalars;
  else if (kind >= 4 && kind <= 7) blk = c.kaName, count = c.numAttrs;
  else if (kind >= 8 && kind <= 11) blk = c.rowNames, count = c.numRowNames;
  else if (kind == LK_SET) blk = ks_name(c), count = num_sets(c);
}

}  // namespace

std::string object_name(int32_t *wh, TVQTYPE *t, int32_t index, int32_t kind) {
  if (kind == LK_TEXT) {
    int32_t blk = t->comp.litBlk, start = index, len = 0;
    std::vector<char> buf(static_cast<size_t>(t->lineCapacity > 0 ? t->lineCapacity : TVQ_LINE_CAP) + 8);
    GETSTRLIT(wh, t, &blk, &start, buf.data(), &len);
    return std::string(buf.data(), static_cast<size_t>(len));
  }
  if (kind == LK_NONE) return std::to_string(index);
  int32_t blk = 0, count = 0;
  table_of(t, kind, blk, count);
  if (blk <= 0 || index < 1 || index > count) return {};
  char buf[TVQ_NAMEW + 1];
  int32_t len = 0, i = index;
  GETNAME(blk_c(wh, t, blk), &i, buf, &len);
  return std::string(buf, static_cast<size_t>(len));
}

void write_pieces(TVQTYPE *t, intptr_t unit, std::string &buf, bool last) {
  const int32_t W = t->lineCapacity > 0 ? t->lineCapacity : TVQ_LINE_CAP;
  std::vector<char> line(static_cast<size_t>(W) + 8);
  auto put = [&](const char *p, size_t n) {
    std::memset(line.data(), ' ', line.size());
    std::memcpy(line.data(), p, n);
    line[n] = '\0';
    // The line width covers the whole piece for the call, so nothing is cut.
    const int32_t keep = t->wsInt[P_LINLEN];
    t->wsInt[P_LINLEN] = W + 2;
    intptr_t u = unit;
    int32_t zero = 0;
    WRITELINEX(t, &u, line.data(), W + 2, &zero);
    t->wsInt[P_LINLEN] = keep;
    PRINTB();
  };
  size_t j = 0;
  const size_t U = buf.size();
  while (j < U) {
    const size_t e = std::min(j + static_cast<size_t>(W), U);
    const size_t lf = buf.find('\n', j);
    if (lf != std::string::npos && lf < e) {
      put(buf.data() + j, lf - j + 1);
      j = lf + 1;
      continue;
    }
    if (!last) {
      buf.erase(0, j);
      return;
    }
    const size_t piece = std::min(U - j, static_cast<size_t>(W > 2 ? W - 2 : 1));
    put(buf.data() + j, piece);
    j += piece;
  }
  buf.clear();
}

// The values of one named object, as the report and the memory link show
// them. Status: 0, 2 not found, 4 duals disabled, 7 (not used here), 8 ranges.
int32_t object_values(int32_t *wh, TVQTYPE *t, int32_t index, int32_t kind, std::vector<double> &out) {
  out.clear();
  const int32_t code = kind & 3;
  int32_t clean = -1;
  if ((kind >= 0 && kind <= 7)) {
    if (code >= 2) return 8;  // no range analysis is kept by this build's solve
    if (code == 1 && t->wsInt[kDualco] < 1) return 4;
    std::vector<int32_t> slots;
    if (kind <= 3) {
      if (index < 1 || index > t->varCap) return 2;
      slots.push_back(index);
    } else {
      if (index < 1 || index > t->comp.numAttrs) return 2;
      int32_t s = attr_set(wh, t, index), st = 0;
      BUILDSET(wh, t, &s, &st);
      if (st != 0) return 6;
      const int32_t m = set_members(wh, t, s);
      for (int32_t k = 1; k <= m; ++k) slots.push_back(attr_slot(wh, t, index, k));
    }
    for (int32_t sl : slots) {
      double v = 0.0, rc = 0.0;
      GETVARSOL(wh, t, &sl, &v, &rc, &clean);
      out.push_back(code == 1 ? rc : v);
    }
    return 0;
  }
  if (kind >= 8 && kind <= 11) {
    if (code >= 2) return 8;
    if (code == 1 && t->wsInt[kDualco] < 1) return 4;
    int32_t k = index, rows = 0, sl = 0, du = 0, up = 0, dn = 0, count = 0, cap = 0, st = 0;
    GETROWINST(wh, t, &k, &rows, &sl, &du, &up, &dn, &count, &cap, &st);
    if (st == 1) return 2;
    if (st != 0 && st != 4) {
      for (int32_t *id : {&rows, &sl, &du, &up, &dn}) RLSBLK(t, id);
      return st == 2 ? 3 : 6;
    }
    for (int32_t j = 0; j < count; ++j) out.push_back(blk_d(wh, t, code == 1 ? du : sl)[j]);
    for (int32_t *id : {&rows, &sl, &du, &up, &dn}) RLSBLK(t, id);
    return 0;
  }
  return 2;
}

}  // namespace tavr::link

namespace {

using namespace tavr::link;

// Looks a report object up by its name in the table of its kind.
bool lookup(int32_t *wh, TVQTYPE *t, const std::string &name, int32_t kind, int32_t &index) {
  const TvqCompiler &c = t->comp;
  int32_t blk = 0, count = 0;
  if (kind >= 0 && kind <= 3) blk = c.scalarNames, count = c.numScalars;
  else if (kind >= 4 && kind <= 7) blk = c.kaName, count = c.numAttrs;
  else if (kind >= 8 && kind <= 11) blk = c.rowNames, count = c.numRowNames;
  else if (kind == LK_SET) blk = ks_name(c), count = num_sets(c);
  if (blk <= 0 || name.empty() || name.size() > TVQ_NAMEW) return false;
  std::string padded = name;
  padded.resize(TVQ_NAMEW, ' ');
  index = name_find(wh, t, blk, count, padded.data());
  return index >= 1;
}

std::string name_at(const char *names, const int32_t *nameEnd, int32_t i) {
  const int32_t from = i == 0 ? 0 : nameEnd[i - 1];
  int32_t to = nameEnd[i];
  std::string s(names + from, static_cast<size_t>(to - from));
  while (!s.empty() && (s.back() == '\0' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && (s.front() == '\0' || s.front() == ' ')) s.erase(s.begin());
  return s;
}

// One column of the report: its cells and whether its length is checked.
struct Column {
  std::vector<std::string> cells;
  bool fixedLength = true;
};

}  // namespace

void RPTTABLE(int32_t *wh, TVQTYPE *t, int32_t *nObj, const char *names, const int32_t *nameEnd,
              const int32_t *kinds, int32_t *valBlk, int32_t *rows, int32_t *cols, int32_t *status) {
  *rows = 0;
  *cols = 0;
  std::vector<std::vector<double>> table;
  for (int32_t i = 0; i < *nObj; ++i) {
    int32_t k = kinds[i], index = 0;
    if (k == LK_SET || k == LK_TEXT || k < 0 || k > 11) {
      *status = 2;
      return;
    }
    std::string nm = name_at(names, nameEnd, i);
    if (k == LK_NONE) index = std::atoi(nm.c_str());
    else if (!lookup(wh, t, nm, k, index)) {
      *status = 2;
      return;
    }
    std::vector<double> v;
    int32_t st = object_values(wh, t, index, k, v);
    if (st != 0) {
      *status = st;
      return;
    }
    if (!table.empty() && v.size() != table.front().size()) {
      *status = 7;
      return;
    }
    table.push_back(std::move(v));
  }
  const int32_t r = table.empty() ? 0 : static_cast<int32_t>(table.front().size());
  const int32_t c = static_cast<int32_t>(table.size());
  int32_t type = 6, size = r * c > 0 ? r * c : 1, st = 0;
  SETBLK(&type, &size, wh, t, valBlk, &st);
  if (st != 0) {
    *status = 3;
    return;
  }
  double *out = blk_d(wh, t, *valBlk);
  for (int32_t j = 0; j < c; ++j)
    for (int32_t i = 0; i < r; ++i) out[static_cast<size_t>(j) * r + i] = table[j][i];
  *rows = r;
  *cols = c;
  *status = 0;
}

void RPTBUILD(int32_t *wh, TVQTYPE *t, const char *file, int32_t *nObj, const char *names, const int32_t *nameEnd,
              const int32_t *kinds, char mode, int32_t *, char sep, int32_t *status) {
  std::vector<Column> columns;
  size_t length = 0;
  bool haveLength = false;
  for (int32_t i = 0; i < *nObj; ++i) {
    Column col;
    const int32_t k = kinds[i];
    std::string nm = name_at(names, nameEnd, i);
    if (k == LK_TEXT) {
      col.cells.push_back(nm);
      col.fixedLength = false;
    } else if (k == LK_SET) {
      int32_t s = 0;
      if (!lookup(wh, t, nm, k, s)) {
        std::memset(t->cmdLine, ' ', TVQ_LINE_CAP);
        std::memcpy(t->cmdLine, nm.data(), std::min<size_t>(nm.size(), TVQ_LINE_CAP));
        *status = 2;
        return;
      }
      int32_t st = 0;
      BUILDSET(wh, t, &s, &st);
      const int32_t m = set_members(wh, t, s);
      for (int32_t j = 1; j <= m; ++j) {
        char text[TVQ_LINE_CAP + 8];
        int32_t len = TVQ_LINE_CAP, member = j, ss = s, mst = 0;
        MEMBERLABEL(wh, t, &ss, &member, text, &len, &mst);
        col.cells.emplace_back(text, static_cast<size_t>(len > 0 ? len : 0));
      }
    } else {
      int32_t index = 0;
      if (k == LK_NONE) index = std::atoi(nm.c_str());
      else if (!lookup(wh, t, nm, k, index)) {
        std::memset(t->cmdLine, ' ', TVQ_LINE_CAP);
        std::memcpy(t->cmdLine, nm.data(), std::min<size_t>(nm.size(), TVQ_LINE_CAP));
        *status = 2;
        return;
      }
      std::vector<double> v;
      int32_t st = object_values(wh, t, index, k, v);
      if (st != 0) {
        *status = st;
        return;
      }
      for (double x : v) {
        std::string cell = tavr::solve::fmt_number(x, 0);
        col.cells.push_back(cell);
      }
    }
    if (col.fixedLength) {
      if (haveLength && col.cells.size() != length) {
        *status = 7;
        return;
      }
      length = col.cells.size();
      haveLength = true;
    }
    columns.push_back(std::move(col));
  }
  if (!haveLength) length = columns.empty() ? 0 : 1;
  // The destination: the named file, or the current output unit.
  std::string name(file != nullptr ? file : "");
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  intptr_t unit = t->curOut;
  FILE *f = nullptr;
  if (!name.empty()) {
    f = std::fopen(name.c_str(), (mode == 'A' || mode == 'a') ? "a" : "w");
    if (f == nullptr) {
      core_setfield(t->msg.text1, sizeof t->msg.text1, name.c_str());
      *status = 9;  // the file cannot be had: reported as too many files open
      return;
    }
    unit = reinterpret_cast<intptr_t>(f);
  }
  std::vector<size_t> widths(columns.size(), 0);
  for (size_t c = 0; c < columns.size(); ++c)
    for (const std::string &s : columns[c].cells) widths[c] = std::max(widths[c], s.size());
  std::string out;
  for (size_t r = 0; r < length; ++r) {
    std::string line;
    for (size_t c = 0; c < columns.size(); ++c) {
      const Column &col = columns[c];
      const std::string &cell = col.fixedLength ? col.cells[r] : col.cells.front();
      if (sep != '\0') {
        if (c > 0) line += sep;
        line += cell;
      } else {
        if (c > 0) line += ' ';
        line += std::string(widths[c] - cell.size(), ' ') + cell;
      }
    }
    out += line;
    out += '\n';
    if (out.size() > 1024) write_pieces(t, unit, out, false);
  }
  write_pieces(t, unit, out, true);
  if (f != nullptr) std::fclose(f);
  *status = 0;
}

void WRITEITEMS(int32_t *wh, TVQTYPE *t, const char *file, const char *mode, int32_t *status) {
  std::string name(file != nullptr ? file : "");
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  intptr_t unit = t->curOut;
  FILE *f = nullptr;
  if (!name.empty()) {
    const bool append = mode != nullptr && (mode[0] == 'A' || mode[0] == 'a');
    f = std::fopen(name.c_str(), append ? "a" : "w");
    if (f == nullptr) {
      core_setfield(t->msg.text1, sizeof t->msg.text1, name.c_str());
      *status = 1;
      return;
    }
    unit = reinterpret_cast<intptr_t>(f);
  }
  const TvqScalar &s = t->scal;
  std::string buf;
  for (int32_t i = 0; i < s.outItemCount; ++i) {
    const int32_t kind = blk_i(wh, t, s.outKindBlk)[i], pos = blk_i(wh, t, s.outPosBlk)[i];
    if (kind == 1) {
      buf += blk_c(wh, t, s.outCharBlk) + (pos - 1);
    } else {
      std::string field = tavr::solve::fmt_number(blk_d(wh, t, s.outNumBlk)[pos - 1], 32);
      int32_t n = static_cast<int32_t>(field.size());
      buf += field.substr(static_cast<size_t>(FIRSTNONBLANK(field.data(), &n) - 1));
    }
    const bool last = i + 1 == s.outItemCount;
    if (buf.size() > 1024 || last) write_pieces(t, unit, buf, last);
  }
  if (f != nullptr) std::fclose(f);
  *status = 0;
}

void TEXTOUTPUT(int32_t *wh, TVQTYPE *t, int32_t *textBlk, const int32_t *textPos, const int32_t *objIdx,
                const int32_t *objKind, int32_t *nTexts, int32_t *nObjects, int32_t *status) {
  std::vector<char> file(TVQ_LINE_CAP + 8, '\0'), mode(TVQ_LINE_CAP + 8, '\0');
  int32_t len = 0;
  if (*nTexts >= 1) {
    int32_t start = textPos[0];
    GETSTRLIT(wh, t, textBlk, &start, file.data(), &len);
  }
  char modeChar = 'W';
  if (*nTexts >= 2) {
    int32_t start = textPos[1], ml = 0;
    GETSTRLIT(wh, t, textBlk, &start, mode.data(), &ml);
    if (ml == 1) modeChar = mode[0];
  }
  if (*nObjects < 1) {
    char m[2] = {modeChar, '\0'};
    WRITEITEMS(wh, t, file.data(), m, status);
    return;
  }
  std::string names;
  std::vector<int32_t> ends, kinds;
  for (int32_t i = 0; i < *nObjects; ++i) {
    names += tavr::link::object_name(wh, t, objIdx[i], objKind[i]);
    ends.push_back(static_cast<int32_t>(names.size()));
    kinds.push_back(objKind[i]);
  }
  static const char seps[4] = {'\0', ' ', ',', '\t'};
  const int32_t sc = t->wsInt[kSepchr];
  const char sep = sc >= 0 && sc <= 3 ? seps[sc] : '\0';
  int32_t width = 32;
  RPTBUILD(wh, t, file.data(), nObjects, names.data(), ends.data(), kinds.data(), modeChar, &width, sep, status);
}
