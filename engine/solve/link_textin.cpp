/*
 * link_textin.cpp - text-file input of data statements: @TEXT( 'FILE'),
 * @READLN( 'FILE', LINES), @READRM( 'FILE', 'MARKER') and prompted input.
 * READTEXTDATA reads values column by column from a file kept open in the
 * engine's file table (successive statements read successive records; a
 * file closes at its end) or from prompted reply lines; TEXTINPUT lays out
 * the columns of a statement's targets, reads, and hands the values to the
 * common store (STOREINPUT). The compiler reads DATA-section values through
 * READTEXTDATA0.
 *
 * Lines are read into the engine's command-line text, as replies are, so the
 * message of an invalid input shows the line; the caller's command line is
 * put back after every other outcome.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "solve/link.h"
#include "solve/link_int.h"
#include "tvqtype.h"

namespace {

using tavr::comp::iget;

// Column kinds of the reader.
enum : int32_t { COL_NUMBER = 0, COL_NAME = 1, COL_SKIP = 2 };
constexpr int32_t kUnbounded = TVQ_MAXINT;

bool is_sep(char c) { return c == ' ' || c == ',' || c == '\0' || c == '\n' || c == '\r'; }

bool starts_with_marker(const TVQTYPE *t, int32_t pos, const char *marker, int32_t mlen) {
  if (marker == nullptr || mlen < 1) return false;
  if (pos + mlen - 1 > t->cmdLen) return false;
  for (int32_t i = 0; i < mlen; ++i) {
    char a = t->cmdLine[pos - 1 + i], b = marker[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// The caller's command line, put back when reading ends.
struct SavedLine {
  char line[TVQ_LINE_CAP + 8];
  int32_t len, cursor;
  void save(const TVQTYPE *t) {
    std::memcpy(line, t->cmdLine, sizeof line);
    len = t->cmdLen;
    cursor = t->cursor;
  }
  void restore(TVQTYPE *t) const {
    std::memcpy(t->cmdLine, line, sizeof line);
    t->cmdLen = len;
    t->cursor = cursor;
  }
};

// What one read produces.
struct ReadResult {
  std::vector<double> numbers;
  std::vector<std::string> names;  // 64 characters each, blank-padded
  int32_t skipped = 0;
};

// The source of the lines: a file of the file table or prompted replies.
struct Source {
  bool prompted = false;
  const char *prompt = nullptr;
  int32_t promptLen = 0;
  int32_t entry = 0;  // file-table entry of the file
};

// Reads the next line into the command-line text; false at the end of the
// input (a file's end closes it). *err: 2 on a read error.
bool next_line(TVQTYPE *t, Source &src, int32_t *err) {
  *err = 0;
  if (src.prompted) {
    READREPLY(t, src.prompt, (src.promptLen + 1) / 2);
    if (t->cmdLen < 1) return false;
    int32_t n = t->cmdLen;
    while (n > 0 && t->cmdLine[n - 1] == ' ') --n;
    if (n < 1) return false;
    t->cursor = 1;
    return true;
  }
  TvqFileEntry &e = t->ft.e[src.entry];
  FILE *f = reinterpret_cast<FILE *>(e.stream);
  char buf[TVQ_LINE_CAP + 2];
  if (f == nullptr || std::fgets(buf, sizeof buf, f) == nullptr) {
    if (f != nullptr && std::ferror(f) && !std::feof(f)) {
      *err = 2;
      return false;
    }
    int32_t k = src.entry;
    t->link.comment[k] = 0;
    FREEFILE(t, &k);
    t->ft.dataEntry = 0;
    src.entry = 0;
    return false;
  }
  int32_t n = static_cast<int32_t>(std::strlen(buf));
  // A line longer than the buffer: the rest is dropped up to its line end.
  if (n > 0 && buf[n - 1] != '\n' && !std::feof(f)) {
    int ch;
    while ((ch = std::fgetc(f)) != EOF && ch != '\n') {
    }
  }
  std::memset(t->cmdLine, ' ', TVQ_LINE_CAP);
  std::memcpy(t->cmdLine, buf, static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    if (t->cmdLine[i] == '\n' || t->cmdLine[i] == '\r') t->cmdLine[i] = ' ';
  t->cmdLen = n;
  t->cursor = 1;
  int32_t state = t->link.comment[src.entry];
  BLANKCOMMENTS(t, &state);
  t->link.comment[src.entry] = state;
  return true;
}

// Opens (or finds) the file of the file table; 0 when it cannot be opened,
// -1 when the table is full.
int32_t open_data_file(TVQTYPE *t, const char *name, int32_t len) {
  int32_t k = FINDFILE(t, name, len);
  if (k > 0) return k;
  std::string path(name, static_cast<size_t>(len));
  FILE *f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return 0;
  intptr_t stream = reinterpret_cast<intptr_t>(f);
  // NEWFILE makes the file the one being read by the model scanner; a data
  // file never is, so the scanner's file is kept.
  const int32_t keep = t->ft.current;
  if (NEWFILE(t, path.c_str(), len, &stream) != 0) {
    std::fclose(f);
    return -1;
  }
  k = t->ft.usedHead;
  t->ft.current = keep;
  t->link.comment[k] = 0;
  return k;
}

// Reads one number at the cursor (optional sign first); false when none.
bool read_number(TVQTYPE *t, double *value, const char *marker, int32_t mlen) {
  int32_t p = t->cursor;
  double sign = 1.0;
  if (p <= t->cmdLen && (t->cmdLine[p - 1] == '+' || t->cmdLine[p - 1] == '-')) {
    sign = t->cmdLine[p - 1] == '-' ? -1.0 : 1.0;
    ++p;
  }
  int32_t end = p;
  while (end <= t->cmdLen && !is_sep(t->cmdLine[end - 1]) && !starts_with_marker(t, end, marker, mlen)) ++end;
  if (end == p) return false;
  std::string text(t->cmdLine + p - 1, static_cast<size_t>(end - p));
  const char c0 = text[0];
  if (!(c0 == '.' || (c0 >= '0' && c0 <= '9'))) return false;
  char *stop = nullptr;
  double v = std::strtod(text.c_str(), &stop);
  if (stop == nullptr || *stop != '\0') return false;
  *value = sign * v;
  t->cursor = end;
  return true;
}

// The reader shared by READTEXTDATA and READTEXTDATA0. Status as READTEXTDATA.
int32_t read_values(int32_t *wh, TVQTYPE *t, Source &src, int32_t ncols, int32_t expected, const int32_t *kinds, int32_t mode,
                    const char *marker, int32_t mlen, int32_t lineLimit, ReadResult &out) {
  TvqFileEntry *fe = src.prompted ? nullptr : &t->ft.e[src.entry];
  bool haveLine = false;
  int32_t lines = 0;
  if (ncols < 1) return 4;
  // @READRM goes on right after the marker of its previous record.
  if (mode == 2 && fe != nullptr && fe->bufBlock > 0 && fe->recLen > 0) {
    std::memset(t->cmdLine, ' ', TVQ_LINE_CAP);
    int32_t n = fe->recLen < TVQ_LINE_CAP ? fe->recLen : TVQ_LINE_CAP;
    std::memcpy(t->cmdLine, blk_c(wh, t, fe->bufBlock), static_cast<size_t>(n));
    t->cmdLen = n;
    t->cursor = fe->recPos < 1 ? 1 : fe->recPos;
    haveLine = true;
  }
  if (fe != nullptr) {
    int32_t b = fe->bufBlock;
    RLSBLK(t, &b);
    fe->bufBlock = 0;
    fe->recLen = 0;
    fe->recPos = 1;
  }
  bool stopped = false;
  while (!stopped) {
    // Step 3: the position of the next value.
    for (;;) {
      if (haveLine) {
        while (t->cursor <= t->cmdLen && t->cmdLine[t->cursor - 1] == ' ') ++t->cursor;
        if (t->cursor <= t->cmdLen) break;
        haveLine = false;
      }
      if (mode == 1 && lineLimit > 0 && lines >= lineLimit) {
        stopped = true;
        break;
      }
      if (src.prompted && lines >= 1 && lineLimit == 1) {
        stopped = true;
        break;
      }
      int32_t err = 0;
      if (!next_line(t, src, &err)) {
        if (err != 0) return err;
        stopped = true;
        break;
      }
      fe = src.prompted || src.entry == 0 ? nullptr : &t->ft.e[src.entry];
      lines += 1;
      haveLine = true;
    }
    if (stopped) break;
    if (mode == 2 && starts_with_marker(t, t->cursor, marker, mlen)) {
      t->cursor += mlen;
      break;
    }
    // Step 4: one value of its column.
    const int32_t k = static_cast<int32_t>((out.numbers.size() + out.names.size() + out.skipped) % ncols);
    const int32_t kind = kinds[k];
    if (kind == COL_NUMBER) {
      double v = 0.0;
      if (!read_number(t, &v, mode == 2 ? marker : nullptr, mode == 2 ? mlen : 0)) return 3;
      out.numbers.push_back(v);
    } else {
      char token[TVQ_LINE_CAP + 8];
      int32_t len = 0;
      SCANTOKEN(t, token, &len, mode == 2 ? marker : nullptr, mode == 2 ? mlen : 0);
      if (kind == COL_SKIP) {
        out.skipped += 1;
      } else {
        if (len < 1) return 3;
        int32_t nl = len, prefix = 0, changed = 0;
        char name[TVQ_LINE_CAP + 8];
        std::memcpy(name, token, static_cast<size_t>(len));
        name[len] = '\0';
        MAKENAME(name, &nl, &prefix, &changed);
        if (nl > TVQ_NAMEW) nl = TVQ_NAMEW;
        std::string padded(name, static_cast<size_t>(nl));
        padded.resize(TVQ_NAMEW, ' ');
        out.names.push_back(padded);
      }
    }
    // Step 5: one separator, then the count checks.
    if (t->cursor <= t->cmdLen && is_sep(t->cmdLine[t->cursor - 1])) ++t->cursor;
    const int32_t found = static_cast<int32_t>(out.numbers.size() + out.names.size());
    if (expected != kUnbounded && found > expected) {
      t->msg.iarg[1] = expected;
      return 5;
    }
    if (found == expected && (found + out.skipped) % ncols == 0) {
      if (src.prompted) {
        while (t->cursor <= t->cmdLen && t->cmdLine[t->cursor - 1] == ' ') ++t->cursor;
        if (t->cursor <= t->cmdLen) return 3;
      }
      break;
    }
  }
  // Step 6: the count.
  const int32_t found = static_cast<int32_t>(out.numbers.size() + out.names.size());
  if (expected != kUnbounded ? found != expected : (found + out.skipped) % ncols != 0) {
    t->msg.iarg[1] = expected != kUnbounded ? expected : ncols;
    t->msg.iarg[2] = found;
    return 4;
  }
  // Step 7: @READRM keeps the rest of the line for its next record.
  if (mode == 2 && fe != nullptr && src.entry != 0 && t->cursor <= t->cmdLen) {
    int32_t type = 1, size = t->cmdLen, st = 0, id = 0;
    SETBLK(&type, &size, wh, t, &id, &st);
    if (st != 0) return 6;
    std::memcpy(blk_c(wh, t, id), t->cmdLine, static_cast<size_t>(t->cmdLen));
    fe->bufBlock = id;
    fe->recLen = t->cmdLen;
    fe->recPos = t->cursor;
  }
  return 0;
}

// Opens the source of a read: the named file, or the prompt. 0, or the
// READTEXTDATA status (1 not opened, 6 the file table is full).
int32_t open_source(TVQTYPE *t, int32_t formCode, const char *file, int32_t fileLen, Source &src) {
  if (formCode == 335) {
    src.prompted = true;
    src.prompt = file;
    src.promptLen = fileLen;
    return 0;
  }
  int32_t n = 0;
  while (n < fileLen && file[n] != '\0') ++n;
  while (n > 0 && file[n - 1] == ' ') --n;
  int32_t k = n > 0 ? open_data_file(t, file, n) : 0;
  if (k == 0) return 1;
  if (k < 0) return 6;
  src.entry = k;
  t->ft.dataEntry = k;
  return 0;
}

}  // namespace

void SCANTOKEN(TVQTYPE *t, char *out, int32_t *len, const char *marker, int32_t markerLen) {
  *len = 0;
  out[0] = '\0';
  int32_t p = t->cursor < 1 ? 1 : t->cursor;
  if (p > t->cmdLen) return;
  if (starts_with_marker(t, p, marker, markerLen)) return;
  const int32_t cap = TVQ_LINE_CAP - 1;
  const char c0 = t->cmdLine[p - 1];
  int32_t from = p, to = p;  // the token is from..to-1
  int32_t next = p;
  if (c0 == '\'' || c0 == '"') {
    from = p + 1;
    to = from;
    while (to <= t->cmdLen && t->cmdLine[to - 1] != c0) ++to;
    next = to <= t->cmdLen ? to + 1 : to;
  } else {
    while (to <= t->cmdLen && !is_sep(t->cmdLine[to - 1]) && !starts_with_marker(t, to, marker, markerLen)) ++to;
    next = to;
  }
  int32_t n = to - from;
  if (n > cap) n = cap;
  std::memcpy(out, t->cmdLine + from - 1, static_cast<size_t>(n));
  out[n] = '\0';
  *len = n;
  t->cursor = next;
}

void BLANKCOMMENTS(TVQTYPE *t, int32_t *state) {
  const char cc = t->chComment != '\0' ? t->chComment : '!';
  for (int32_t i = 0; i < t->cmdLen; ++i) {
    char &c = t->cmdLine[i];
    if (c == '\0') c = ' ';
    if (*state == 0) {
      if (c == cc) {
        c = ' ';
        *state = 1;
      }
    } else {
      if (c == ';') *state = 0;
      c = ' ';
    }
  }
}

void READTEXTDATA(int32_t *wh, TVQTYPE *t, int32_t *formCode, const char *file, int32_t fileLen, int32_t *nCols,
                  int32_t *expected, const int32_t *colKind, const int32_t *, int32_t *mode, const char *marker,
                  int32_t markerLen, int32_t *lineLimit, int32_t *numBlk, int32_t *nameBlk, int32_t *nNums,
                  int32_t *nNames, int32_t *nSkipped, int32_t *status) {
  *nNums = *nNames = *nSkipped = 0;
  SavedLine saved;
  saved.save(t);
  Source src;
  *status = open_source(t, *formCode, file, fileLen, src);
  if (*status != 0) return;
  ReadResult r;
  *status = read_values(wh, t, src, *nCols, *expected, colKind, *mode, marker, markerLen, *lineLimit, r);
  if (*status != 3 && !src.prompted) saved.restore(t);
  if (*status != 0) return;
  // The two value blocks, sized to their counts.
  const int32_t nn = static_cast<int32_t>(r.numbers.size()), nm = static_cast<int32_t>(r.names.size());
  int32_t type = 6, size = nn > 0 ? nn : 1, st = 0;
  SETBLK(&type, &size, wh, t, numBlk, &st);
  if (st == 0) {
    type = 1, size = (nm > 0 ? nm : 1) * TVQ_NAMEW;
    SETBLK(&type, &size, wh, t, nameBlk, &st);
  }
  if (st != 0) {
    *status = 6;
    return;
  }
  if (nn > 0) std::memcpy(blk_d(wh, t, *numBlk), r.numbers.data(), sizeof(double) * nn);
  char *names = blk_c(wh, t, *nameBlk);
  for (int32_t i = 0; i < nm; ++i) std::memcpy(names + static_cast<size_t>(i) * TVQ_NAMEW, r.names[i].data(), TVQ_NAMEW);
  *nNums = nn;
  *nNames = nm;
  *nSkipped = r.skipped;
}

int32_t READTEXTDATA0(int32_t *wh, TVQTYPE *t, const char *file, int32_t fileLen, const int32_t *colKinds,
                      int32_t ncols, int32_t expected, std::vector<std::string> &names,
                      std::vector<double> &values) {
  names.clear();
  values.clear();
  SavedLine saved;
  saved.save(t);
  Source src;
  int32_t st = open_source(t, 143, file, fileLen, src);
  if (st != 0) return st;
  ReadResult r;
  st = read_values(wh, t, src, ncols, expected, colKinds, 0, nullptr, 0, -1, r);
  if (st != 3) saved.restore(t);
  if (st != 0) return st;
  names = std::move(r.names);
  values = std::move(r.numbers);
  return 0;
}

void TEXTINPUT(int32_t *wh, TVQTYPE *t, int32_t *formCode, const int32_t *tags, const int32_t *ints,
               const double *vals, int32_t *nOperands, int32_t *mode, const char *marker, int32_t markerLen,
               int32_t *lineLimit, int32_t *origin, int32_t *buildFlag, int32_t *status) {
  using tavr::link::attr_set;
  using tavr::link::set_members;
  const int32_t nt = *nOperands - 1;  // targets; the last operand names the file
  if (nt < 1) {
    *status = 4;
    return;
  }
  // 1. The file name, or the current text data file.
  std::string file;
  const int32_t ftag = tags[nt];
  if (ftag == LT_TEXT && ints[nt] > 0) {
    const char *c = blk_c(wh, t, ints[nt]);
    int32_t len = static_cast<int32_t>(vals[nt]);
    const int32_t room = t->bt.size[ints[nt]] * 4;
    if (len <= 0 || len > room) len = room;  // no length given: the text runs to its NUL
    int32_t n = 0;
    while (n < len && c[n] != '\0') ++n;
    file.assign(c, static_cast<size_t>(n));
    while (!file.empty() && file.back() == ' ') file.pop_back();
    while (!file.empty() && file.front() == ' ') file.erase(file.begin());
  }
  if (file.empty() && *formCode != 335) {
    const int32_t k = t->ft.dataEntry;
    if (k > 0 && t->ft.e[k].stream != 0) {
      file.assign(t->ft.e[k].name, strnlen(t->ft.e[k].name, sizeof t->ft.e[k].name));
    } else {
      core_setfield(t->msg.text1, sizeof t->msg.text1, ftag == LT_TEXT ? "" : "<UNDEFINED>");
      *status = 2;
      return;
    }
  }
  // 2-3. The columns and the expected count.
  std::vector<int32_t> kinds;
  int64_t expected = 0;
  bool unbounded = false, seenTable = false;
  int32_t lastSet = 0;
  std::vector<int32_t> objVal, objTag;
  int32_t nElems = 0, nAttrCols = 0, nameCols = 0;
  // The data-frame layout: a primitive set S without members, then an
  // attribute over (S, T) without members while T has members.
  int32_t frameWidth = 0;
  if (nt == 2 && tags[0] == LT_SET && tags[1] == LT_ATTR) {
    int32_t s = ints[0], l = attr_set(wh, t, ints[1]);
    if (ISSCALARSYM(wh, t, &s) != 0 && tavr::comp::set_positions(wh, t, l) == 2 &&
        tavr::comp::set_index_set(wh, t, l, 1) == s && set_members(wh, t, s) < 1 && set_members(wh, t, l) < 1) {
      int32_t tt = tavr::comp::set_index_set(wh, t, l, 2);
      if (set_members(wh, t, tt) >= 1) frameWidth = set_members(wh, t, tt);
    }
  }
  for (int32_t i = 0; i < nt; ++i) {
    switch (tags[i]) {
      case LT_SET: {
        int32_t s = ints[i];
        const int32_t d = NDIMS1(wh, t, &s);
        for (int32_t j = 0; j < d; ++j) kinds.push_back(1);
        nameCols += d;
        unbounded = true;
        seenTable = true;
        lastSet = s;
        objVal.push_back(s);
        objTag.push_back(LT_SET);
        break;
      }
      case LT_ATTR: {
        const int32_t width = frameWidth > 0 ? frameWidth : 1;
        for (int32_t j = 0; j < width; ++j) kinds.push_back(0);
        nAttrCols += 1;
        const int32_t m = set_members(wh, t, attr_set(wh, t, ints[i]));
        if (m < 1) unbounded = true;
        else expected += m;
        seenTable = true;
        lastSet = attr_set(wh, t, ints[i]);
        objVal.push_back(ints[i]);
        objTag.push_back(LT_ATTR);
        break;
      }
      case LT_ELEMENT:
        if (seenTable) {
          *status = 5;
          return;
        }
        kinds.push_back(0);
        expected += 1;
        nElems += 1;
        objVal.push_back(ints[i]);
        objTag.push_back(LT_ELEMENT);
        break;
      case LT_OMITTED: kinds.push_back(2); break;
      default: *status = 4; return;
    }
  }
  int32_t ncols = static_cast<int32_t>(kinds.size()), exp32 = unbounded ? kUnbounded : static_cast<int32_t>(expected);
  int32_t numBlk = 0, nameBlk = 0, nn = 0, nm = 0, ns = 0, st = 0;
  READTEXTDATA(wh, t, formCode, file.data(), static_cast<int32_t>(file.size()), &ncols, &exp32, kinds.data(),
               nullptr, mode, marker, markerLen, lineLimit, &numBlk, &nameBlk, &nn, &nm, &ns, &st);
  if (st != 0) {
    core_setfield(t->msg.text1, sizeof t->msg.text1, file.c_str());
    RLSBLK(t, &numBlk);
    RLSBLK(t, &nameBlk);
    switch (st) {
      case 1: *status = 2; break;
      case 2: *status = 3; break;
      case 3: *status = 9; break;
      case 4:
        if (unbounded) t->msg.iarg[1] = lastSet;
        *status = unbounded ? 11 : 10;
        break;
      case 5: *status = 12; break;
      default: *status = 1; break;
    }
    return;
  }
  // The single elements stand first in the file; the store takes the
  // attributes' values first.
  if (nElems > 0 && nn > nElems) {
    double *v = blk_d(wh, t, numBlk);
    std::vector<double> head(v, v + nElems);
    std::memmove(v, v + nElems, sizeof(double) * static_cast<size_t>(nn - nElems));
    std::memcpy(v + (nn - nElems), head.data(), sizeof(double) * static_cast<size_t>(nElems));
  }
  int32_t rows = 0;
  if (nameCols > 0) rows = nm / nameCols;
  else if (nAttrCols > 0) rows = (nn - nElems) / nAttrCols;
  int32_t n = static_cast<int32_t>(objVal.size());
  STOREINPUT(wh, t, &n, &rows, objVal.data(), objTag.data(), &nn, &numBlk, &nm, &nameBlk, origin, buildFlag, &st);
  RLSBLK(t, &numBlk);
  RLSBLK(t, &nameBlk);
  *status = st;
}
