/*
 * sourcebuf.cpp - the source readers of the compiler: the model-text reader
 * (comments out, quotes tracked), the line reader that puts a line mark
 * (NUL, 4-byte little-endian line number, NUL) and a blank at every change
 * of source line, the refill of the scan buffer, and the character readers
 * the scanner uses on the buffer.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "model/compiler_state.h"
#include "model/includes.h"
#include "model/scanner.h"
#include "tvqtype.h"

namespace tavr::comp {
namespace {

constexpr char kNul = '\0';

void defaults(TvqCompiler &c) {
  if (c.buffSize <= 0) c.buffSize = TVQ_BUFFSIZE;
  if (c.maxLine <= 0) c.maxLine = TVQ_MAXLINE;
  if (c.commentChar == kNul) c.commentChar = '!';
  if (c.fileBreakChar == kNul) c.fileBreakChar = '~';
}

int32_t get_int4(const char *p) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(p[k]);
  return static_cast<int32_t>(v);
}

}  // namespace

void PUTINT4(int32_t n, char *c4) {
  uint32_t v = static_cast<uint32_t>(n);
  for (int k = 0; k < 4; ++k) c4[k] = static_cast<char>((v >> (8 * k)) & 0xffu);
}

void reset_reader(TVQTYPE *tvq) {
  TvqCompiler &c = tvq->comp;
  defaults(c);
  c.buffPtr = 1;
  c.buffLen = 0;
  c.pendCount = 0;
  c.pendLen = 0;
  c.quoteChar = kNul;
  c.textLine = 0;
  c.srcLine = 1;
  c.eofSeen = 0;
  c.includeOn = 1;
  c.pendFromFile = 0;
}

namespace {
void getkx3_body(TVQTYPE *tvq, char comment, char &quote, const char *text, int32_t &pos, int32_t len,
                 bool keepBlanks, char &ch) {
  if (pos < 0) pos = 0;
  if (pos > len) pos = len;
  ch = ' ';
  for (;;) {
    ++pos;
    if (pos > len) {
      pos = len + 1;
      ch = ' ';
      return;
    }
    char k = text[pos - 1];
    if (k == ' ' && !keepBlanks) continue;
    if (tvq->syntaxMode != 1 && comment != ' ' && k == comment && quote == kNul) {
      // The comment runs to the next ";", which belongs to it.
      while (pos < len && text[pos] != ';') ++pos;
      if (pos >= len) {
        pos = len + 1;
        ch = ' ';
        return;
      }
      ++pos;
      continue;
    }
    ch = k;
    if (quote == kNul) {
      if (k == '\'' || k == '"') quote = k;
    } else if (k == quote) {
      quote = kNul;
    }
    return;
  }
}

}  // namespace

void GETKX3(TVQTYPE *tvq, char comment, char &quote, const char *text, int32_t &pos, int32_t len,
            bool keepBlanks, char &ch) {
  getkx3_body(tvq, comment, quote, text, pos, len, keepBlanks, ch);
  if (tvq->traceLevel >= 6) {
    char line[40];
    std::snprintf(line, sizeof line, " EXIT GETKX3 - KHR: %c", ch);
    core_say(tvq, tvq->curOut, line);
  }
}

void READCHAR(int32_t *wh, TVQTYPE *tvq, char comment, const ModelText &mt, int32_t &modptr,
              int32_t &pending, char &ch, int32_t &atend, int32_t &nerr) {
  TvqCompiler &c = tvq->comp;
  atend = 0;
  nerr = 0;
  if (c.pendCount > 0) {
    int32_t k = c.pendLen - c.pendCount;
    if (k < 0 || k > 6) k = 0;
    ch = c.pendBuf[k];
    c.pendCount -= 1;
    pending = c.pendCount;
    if (pending > 0 || c.pendFromFile || ch != '@') return;
    // The last pending character came from the model text: it may open an include.
    if (!include_reference(wh, tvq, mt, modptr, nerr)) return;
  }
  for (;;) {
    if (tvq->ft.current != 0) {
      bool blank = false;
      int32_t r = include_char(wh, tvq, ch, blank, nerr);
      if (nerr > 0) return;
      if (r == 0) {
        if (blank) {
          c.pendBuf[0] = ch;
          c.pendLen = c.pendCount = 1;
          c.pendFromFile = 1;
          ch = ' ';
        }
        pending = c.pendCount;
        return;
      }
    }
    c.pendFromFile = 0;
    int32_t before = modptr;
    GETKX3(tvq, comment, c.quoteChar, mt.text, modptr, mt.len, true, ch);
    if (tvq->syntaxMode == 1 && comment != ' ') {
      // Classic syntax: the comment character hides the rest of its line.
      while (ch == comment && modptr <= mt.len) {
        int32_t line = c.textLine;
        while (line < mt.lines && modptr >= mt.lineStart[line]) ++line;
        modptr = (line >= 1 ? mt.lineStart[line] : 1) - 1;
        GETKX3(tvq, comment, c.quoteChar, mt.text, modptr, mt.len, true, ch);
      }
    }
    bool skipped = modptr > before + 1;
    if (c.textLine <= mt.lines && modptr >= mt.lineStart[c.textLine]) {
      while (c.textLine <= mt.lines && modptr >= mt.lineStart[c.textLine]) c.textLine += 1;
      if (c.textLine > mt.lines) {
        atend = -1;
        c.pendCount = 0;
        pending = 0;
        return;
      }
      // A line mark, a blank, then the character.
      char mark[4];
      PUTINT4(c.textLine, mark);
      std::memcpy(c.pendBuf, mark, 4);
      c.pendBuf[4] = kNul;
      c.pendBuf[5] = ' ';
      c.pendBuf[6] = ch;
      c.pendLen = c.pendCount = 7;
      ch = kNul;
      pending = c.pendCount;
      return;
    }
    if (modptr > mt.len) {
      atend = -1;
      c.pendCount = 0;
      pending = 0;
      return;
    }
    if (skipped) {
      c.pendBuf[0] = ch;
      c.pendLen = c.pendCount = 1;
      ch = ' ';
      pending = c.pendCount;
      return;
    }
    if (ch == '@') {
      if (include_reference(wh, tvq, mt, modptr, nerr)) continue;
      if (nerr > 0) return;
    }
    pending = c.pendCount;
    return;
  }
}

namespace {
void filbuf_body(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &nerr) {
  TvqCompiler &c = tvq->comp;
  defaults(c);
  nerr = 0;
  int32_t rest = c.buffLen - c.buffPtr;
  if (rest < 0) rest = 0;
  if (rest > 0) std::memmove(c.buff + 6, c.buff + c.buffPtr, rest);
  c.buff[0] = kNul;
  PUTINT4(c.srcLine, c.buff + 1);
  c.buff[5] = kNul;
  c.buffLen = 6 + rest;
  c.buffPtr = 0;
  while (c.buffLen < c.buffSize - 8) {
    int32_t pending = 0, atend = 0;
    char ch = ' ';
    READCHAR(wh, tvq, '!', mt, modptr, pending, ch, atend, nerr);
    if (nerr > 0) return;
    if (atend != 0) {
      c.eofSeen = 1;
      return;
    }
    c.buff[c.buffLen++] = ch;
    while (pending > 0 && c.buffLen < TVQ_BUFFSIZE + 8) {
      READCHAR(wh, tvq, '!', mt, modptr, pending, ch, atend, nerr);
      c.buff[c.buffLen++] = ch;
    }
  }
}

// A character of the buffer as the traces show it: a line mark's NUL as
// "o", other control and 8-bit characters as "?".
char shown(char k) {
  unsigned char u = static_cast<unsigned char>(k);
  if (k == kNul) return 'o';
  return (u < 32 || u >= 128) ? '?' : k;
}
}  // namespace

void FILBUF(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &nerr) {
  filbuf_body(wh, tvq, mt, modptr, nerr);
  if (tvq->traceLevel < 6) return;
  const TvqCompiler &c = tvq->comp;
  core_say(tvq, tvq->termOut, "");
  core_say(tvq, tvq->termOut, " LEAVING FILBUF:");
  for (int32_t from = 0; from < c.buffLen; from += 80) {
    std::string line = "   ";
    for (int32_t k = from; k < c.buffLen && k < from + 80; ++k) line.push_back(shown(c.buff[k]));
    core_say(tvq, tvq->termOut, line.c_str());
  }
}

namespace {
void getkx2_body(TVQTYPE *tvq, char comment, const char *buf, int32_t &pos, int32_t len, char &ch) {
  ch = ' ';
  if (pos < 0) pos = 0;
  if (pos > len) pos = len;
  for (;;) {
    ++pos;
    if (pos > len) {
      pos = len + 1;
      ch = ' ';
      return;
    }
    char k = buf[pos - 1];
    if (k == ' ') continue;
    if (comment != ' ' && k == comment) {
      while (pos < len && buf[pos] != ';') ++pos;
      ++pos;
      if (pos > len) {
        pos = len + 1;
        return;
      }
      continue;
    }
    if (k == kNul) {
      if (pos + 5 > len) {
        pos = len + 1;
        return;
      }
      tvq->comp.srcLine = get_int4(buf + pos);
      pos += 5;
      continue;
    }
    ch = k;
    return;
  }
}

}  // namespace

void GETKX2(TVQTYPE *tvq, char comment, const char *buf, int32_t &pos, int32_t len, char &ch) {
  if (tvq->traceLevel < 6) {
    getkx2_body(tvq, comment, buf, pos, len, ch);
    return;
  }
  char line[64];
  std::snprintf(line, sizeof line, " KPTR, KLEN:%d %d", pos, len);
  core_say(tvq, tvq->curOut, line);
  core_say(tvq, tvq->curOut, " ENTER GETKX2");
  std::string text = " KTEXT:";
  for (int32_t k = 0; k < len; ++k) text.push_back(shown(buf[k]));
  core_say(tvq, tvq->curOut, text.c_str());
  getkx2_body(tvq, comment, buf, pos, len, ch);
  std::snprintf(line, sizeof line, " EXIT GETKX2 - KHR: %c", ch);
  core_say(tvq, tvq->curOut, line);
}

char GETRAWCH(TVQTYPE *tvq, const char *buf, int32_t &pos, int32_t len, int32_t markflag) {
  ++pos;
  if (pos > len) {
    pos = len + 1;
    return kNul;
  }
  char k = buf[pos - 1];
  if (k == kNul) {
    if (pos + 5 <= len) {
      if (markflag >= 0) tvq->comp.srcLine = get_int4(buf + pos);
      pos += 5;
    } else {
      pos = len + 1;
    }
  }
  return k;
}

}  // namespace tavr::comp
