/*
 * loadmodel.cpp - the host's model text taken into the engine (LOADMODEL):
 * the characters of all lines stored one after another in the text block,
 * tabs as blanks, and a 1-based line table of line starts. A line ends at a
 * carriage return; a run of carriage returns and one line feed right behind
 * it are one line end, any other line feed is an ordinary character. A text
 * equal to the loaded one (TEXTUNCHANGED) is not stored again, so that the
 * model compiled from it stays valid.
 */
#include <cstring>

#include "core.h"
#include "tvqtype.h"
#include "neighbours.h"

void TEXTUNCHANGED(int32_t *wh, TVQTYPE *t, const char *text, int32_t *text_length, int32_t *count,
                   int32_t *textBlk, int32_t *lineBlk, int32_t *lines, int32_t *same);
void LOADEDTEXTCHAR(int32_t *wh, TVQTYPE *t, int32_t *textBlk, int32_t *lineBlk, int32_t *lines, int32_t *line,
                    int32_t *position, char *ch);

namespace {

constexpr char kCR = 13, kLF = 10;

// Next byte of the host's stream: positions 1 .. count + 1 with line feeds
// skipped, NUL past them (and at the text's own NUL).
char host_next(const char *text, int32_t count, int32_t *pos) {
  while (*pos <= count) {
    char c = text[*pos - 1];
    ++*pos;
    if (c == '\0') {
      *pos = count + 1;  // nothing behind the terminator is read
      return '\0';
    }
    if (c != kLF) return c;
  }
  ++*pos;
  return '\0';
}

// Resizes the line table; false (message 0 reported) when the heap refuses.
[[nodiscard]] bool size_lines(int32_t *wh, TVQTYPE *t, int32_t entries) {
  int32_t type = 2, size = entries, st = 0;
  SETBLK(&type, &size, wh, t, &t->lineBlk, &st);
  if (st != 0) {
    core_msg(t, 0);
    return false;
  }
  return true;
}

}  // namespace

void LOADEDTEXTCHAR(int32_t *wh, TVQTYPE *t, int32_t *textBlk, int32_t *lineBlk, int32_t *lines, int32_t *line,
                    int32_t *position, char *ch) {
  const int32_t *tab = blk_i(wh, t, *lineBlk);
  const int32_t stored = tab[*lines] - 1;  // entry lines + 1
  const int32_t lineEnd = *line <= *lines ? tab[*line] - 1 : stored;
  if (*position < stored && *position < lineEnd) {
    *ch = blk_c(wh, t, *textBlk)[*position];
    ++*position;
    return;
  }
  if (*line < *lines) {
    *ch = kCR;
    ++*line;
    return;
  }
  *ch = '\0';
}

void TEXTUNCHANGED(int32_t *wh, TVQTYPE *t, const char *text, int32_t *, int32_t *count, int32_t *textBlk,
                   int32_t *lineBlk, int32_t *lines, int32_t *same) {
  *same = 0;
  int32_t line = 1, position = 0, hostPos = 1;
  bool tolerance = false;
  char h = host_next(text, *count, &hostPos), l;
  LOADEDTEXTCHAR(wh, t, textBlk, lineBlk, lines, &line, &position, &l);
  for (;;) {
    if (h == '\0' && l == '\0') {
      *same = -1;
      return;
    }
    if (h != '\0' && l != '\0') {
      if (h != l) return;
      h = host_next(text, *count, &hostPos);
      LOADEDTEXTCHAR(wh, t, textBlk, lineBlk, lines, &line, &position, &l);
      continue;
    }
    // One stream has ended: one trailing line end on the other side is allowed.
    if (tolerance) return;
    tolerance = true;
    if (l == kCR) LOADEDTEXTCHAR(wh, t, textBlk, lineBlk, lines, &line, &position, &l);
    if (h == kCR) h = host_next(text, *count, &hostPos);
  }
}

void LOADMODEL(int32_t *wh, TVQTYPE *t, const char *text, int32_t *, int32_t *count) {
  if (t->modelLines >= 1) {
    int32_t one = 1, same = 0;
    TEXTUNCHANGED(wh, t, text, &one, count, &t->textBlk, &t->lineBlk, &t->modelLines, &same);
    if (same != 0) return;
  }
  t->modelLines = 0;
  t->textCap = *count;
  t->lineCap = 32;
  int32_t type = 1, size = *count, st = 0;
  SETBLK(&type, &size, wh, t, &t->textBlk, &st);
  if (st != 0) {
    core_msg(t, 0);
    return;
  }
  if (!size_lines(wh, t, t->lineCap)) return;
  if (*count < 1) return;

  blk_i(wh, t, t->lineBlk)[0] = 1;
  int32_t stored = 0;
  const char *in = text;
  for (;;) {
    // Start of a line: keep room for this line's end and the spare entry.
    if (t->lineCap - t->modelLines <= 2) {
      int32_t cap = t->lineCap;
      DBLCAP(&cap);
      if (!size_lines(wh, t, cap)) return;
      t->lineCap = cap;
    }
    for (;;) {
      char c = *in;
      if (c == '\0' || (c != kCR && stored >= *count)) {
        ++t->modelLines;
        blk_i(wh, t, t->lineBlk)[t->modelLines] = stored + 1;
        t->lineCap = t->modelLines + 2;
        if (!size_lines(wh, t, t->lineCap)) return;
        t->textCap = stored + 1;
        int32_t tsize = t->textCap;
        SETBLK(&type, &tsize, wh, t, &t->textBlk, &st);  // a shrink or a byte more; not checked
        return;
      }
      ++in;
      if (c == kCR) {
        ++t->modelLines;
        blk_i(wh, t, t->lineBlk)[t->modelLines] = stored + 1;
        while (*in == kCR) ++in;
        if (*in == kLF) ++in;
        break;
      }
      blk_c(wh, t, t->textBlk)[stored] = c == '\t' ? ' ' : c;
      ++stored;
    }
  }
}
