/*
 * includes.cpp - files included into the model text with @FILE( name ): the
 * reference is recognised in the model text (letters compared upper-cased,
 * blanks and comments between them skipped), the file is opened through the
 * engine's file table and read line by line, each line beginning with a
 * blank. A "~" in the file pauses it; the next reference of the same file
 * goes on after the "~". Included files do not nest.
 */
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core.h"
#include "model/includes.h"
#include "model/scanner.h"
#include "tvqtype.h"

namespace tavr::comp {
namespace {

void set_file_text(TVQTYPE *t, const std::string &name) {
  std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
  std::memcpy(t->msg.text1, name.data(), name.size() < sizeof t->msg.text1 ? name.size() : sizeof t->msg.text1);
}

std::string entry_name(TVQTYPE *t, int32_t f) {
  const char *n = t->ft.e[f].name;
  size_t len = strnlen(n, sizeof t->ft.e[f].name);
  while (len > 0 && n[len - 1] == ' ') --len;
  return std::string(n, len);
}

std::string absolute(const std::string &name) {
  if (!name.empty() && name[0] == '/') return name;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return name;
  std::string out = cwd;
  if (out.empty() || out.back() != '/') out += '/';
  return out + name;
}

// Reads the next line of included file f into the line buffer; 1 at the
// end of the file, 4 on a read error, 0 with a line.
int32_t next_line(TVQTYPE *t, int32_t f) {
  TvqCompiler &c = t->comp;
  FILE *fp = reinterpret_cast<FILE *>(t->ft.e[f].stream);
  for (;;) {
    char buf[TVQ_MAXLINE + 8];
    if (std::fgets(buf, TVQ_MAXLINE, fp) == nullptr) return std::ferror(fp) ? 4 : 1;
    int32_t n = static_cast<int32_t>(strnlen(buf, TVQ_MAXLINE));
    if (n == 0) continue;  // nothing before the NUL
    for (int32_t k = 0; k < n; ++k)
      if (buf[k] == '\t') buf[k] = ' ';
    if (buf[n - 1] == '\n' || buf[n - 1] == '\r') buf[n - 1] = ' ';
    if (n >= 2 && buf[n - 2] == '\r') buf[n - 2] = ' ';
    std::memcpy(c.fileLine, buf, n);
    t->ft.e[f].recLen = n;
    t->ft.e[f].recPos = 0;
    return 0;
  }
}

// FILECHAR: next character of the current line; false when the line is used
// up. A comment runs to ";" and may continue on the next line.
bool file_char_of_line(TVQTYPE *t, int32_t f, bool &inComment, bool &skipped, char &ch) {
  TvqCompiler &c = t->comp;
  TvqFileEntry &e = t->ft.e[f];
  char comment = c.commentChar ? c.commentChar : '!';
  if (e.recPos < 0) e.recPos = 0;
  for (;;) {
    if (e.recPos >= e.recLen) {
      ch = ' ';
      return false;
    }
    char k = c.fileLine[e.recPos];
    if (inComment || k == comment) {
      inComment = true;
      skipped = true;
      int32_t q = e.recPos;
      while (q < e.recLen && c.fileLine[q] != ';') ++q;
      if (q >= e.recLen) {
        e.recPos = e.recLen;
        ch = ' ';
        return false;
      }
      e.recPos = q + 1;
      inComment = false;
      continue;
    }
    e.recPos += 1;
    ch = (k == '\n' || k == '\r') ? ' ' : k;
    return true;
  }
}

}  // namespace

bool include_reference(int32_t *wh, TVQTYPE *t, const ModelText &mt, int32_t &modptr, int32_t &nerr) {
  (void)wh;
  TvqCompiler &c = t->comp;
  nerr = 0;
  if (c.includeOn < 0) return false;
  // Look ahead for FILE( on a copy of the position.
  int32_t pos = modptr;
  char quote = c.quoteChar;
  static const char kWord[] = "FILE(";
  for (int k = 0; k < 5; ++k) {
    char ch;
    GETKX3(t, c.commentChar ? c.commentChar : '!', quote, mt.text, pos, mt.len, false, ch);
    if (std::toupper(static_cast<unsigned char>(ch)) != kWord[k]) return false;
  }
  char ch;
  GETKX3(t, ' ', quote, mt.text, pos, mt.len, false, ch);
  if (pos > mt.len) return false;
  bool quoted = ch == '\'' || ch == '"';
  char q = ch;
  std::string name;
  if (!quoted) name.push_back(ch);
  bool closed = false;
  for (int32_t k = 0; k < 513 && pos < mt.len; ++k) {
    char d = mt.text[pos++];
    if (quoted ? d == q : d == ')') {
      closed = true;
      break;
    }
    name.push_back(d);
  }
  if (closed && quoted) {
    char after = ' ';
    while (pos < mt.len && mt.text[pos] == ' ') ++pos;
    if (pos < mt.len) after = mt.text[pos++];
    closed = after == ')';
  }
  c.extRefCount += 1;
  if (!closed) {
    set_file_text(t, std::string());
    nerr = 1;
    return false;
  }
  if (name.size() == 512) name.pop_back();
  if (name.size() > 512) {
    set_file_text(t, name.substr(0, 511));
    nerr = 1;
    return false;
  }
  std::string path = absolute(name);
  int32_t f = FINDFILE(t, path.c_str(), static_cast<int32_t>(path.size()));
  if (f > 0) {
    // A paused file goes on after its "~".
    TvqFileEntry &e = t->ft.e[f];
    t->ft.current = f;
    if (e.bufBlock > 0) {
      std::memcpy(c.fileLine, blk_c(wh, t, e.bufBlock), e.recLen > 0 ? e.recLen : 0);
      RLSBLK(t, &e.bufBlock);
    }
  } else {
    if (t->ft.freeHead == 0) {
      set_file_text(t, path);
      nerr = 2;
      return false;
    }
    FILE *fp = std::fopen(path.c_str(), "r");
    if (fp == nullptr) {
      set_file_text(t, path);
      nerr = 3;
      return false;
    }
    intptr_t stream = reinterpret_cast<intptr_t>(fp);
    if (NEWFILE(t, path.c_str(), static_cast<int32_t>(path.size()), &stream) != 0) {
      std::fclose(fp);
      set_file_text(t, path);
      nerr = 2;
      return false;
    }
    f = t->ft.current;
    t->ft.e[f].recLen = 0;
    t->ft.e[f].recPos = 0;
  }
  modptr = pos;  // the ")"
  return true;
}

int32_t include_char(int32_t *wh, TVQTYPE *t, char &ch, bool &blankBefore, int32_t &nerr) {
  TvqCompiler &c = t->comp;
  nerr = 0;
  blankBefore = false;
  bool inComment = false;
  for (;;) {
    int32_t f = t->ft.current;
    if (f == 0) return 1;
    bool skipped = false;
    if (file_char_of_line(t, f, inComment, skipped, ch)) {
      if (skipped) blankBefore = true;
      if (ch == (c.fileBreakChar ? c.fileBreakChar : '~')) {
        // Pause: keep the line for the next reference of this file.
        TvqFileEntry &e = t->ft.e[f];
        int32_t type = 1, size = e.recLen > 0 ? e.recLen : 1, status = 0, id = 0;
        SETBLK(&type, &size, wh, t, &id, &status);
        if (status != 0 || id <= 0) {
          set_file_text(t, entry_name(t, f));
          nerr = 2;
          return 1;
        }
        e.bufBlock = id;
        std::memcpy(blk_c(wh, t, id), c.fileLine, e.recLen > 0 ? e.recLen : 0);
        t->ft.current = 0;
        return 1;
      }
      return 0;
    }
    int32_t st = next_line(t, f);
    if (st == 4) {
      set_file_text(t, entry_name(t, f));
      nerr = 4;
      return 1;
    }
    if (st == 1) {
      FREEFILE(t, &f);
      t->ft.current = 0;
      return 1;
    }
    blankBefore = true;
  }
}

}  // namespace tavr::comp
