/*
 * termout.cpp - every line of engine output: WRITELINEX sends a line to the
 * host's text output with paging and the MORE prompt, to the host without a
 * line end, or to a file stream; blank lines, the error-code header and the
 * statement lookup used by the message routine.
 */
#include <cstdio>
#include <cstring>

#include "core.h"
#include "hostcb.h"

extern "C" {
void WRITELINEX_API(TVQTYPE *tvq, intptr_t *unit, char *text, int32_t len, int32_t *newline)
    __attribute__((weak));
}

void WRITELINEX(TVQTYPE *t, intptr_t *unit, char *text, int32_t len, int32_t *newline) {
  if (t->suppress > 0) return;
  if (core_api_build() && WRITELINEX_API) {
    WRITELINEX_API(t, unit, text, len, newline);
    return;
  }
  int32_t width = t->wsInt[P_LINLEN];
  int32_t k = width;
  while (k >= 1 && text[k - 1] == ' ') --k;
  /* a NUL inside the width ends the line early */
  for (int32_t i = 0; i < k; ++i)
    if (text[i] == '\0') { k = i; break; }
  if (width < 1 || k < 1) text[0] = '\0';
  else if (text[k] != '\0') text[k] = '\0';

  int32_t one = 1, zero = 0;
  if (*unit == t->termOut && t->termOut != 13) {
    if (*newline == 1 && t->wsInt[P_LENPAG] != 0 && t->pageLines >= t->wsInt[P_LENPAG] &&
        t->termOut == t->curOut && t->batch < 1) {
      PRINTB();
      MORE();
      t->pageLines = 0;
    }
    t->pageLines += 1;
    if (t->termOut == 0 && core_api_build()) {
      /* the API build's terminal is the process's standard output */
      std::fputs(text, stdout);
      if (*newline == 1) std::fputs("\n", stdout);
    } else if (t->termOut == 0) TEXTOUTF(text, len, newline, &zero);
    else {
      /* the terminal output unit is a log file (DVRTOUT) */
      FILE *f = reinterpret_cast<FILE *>(t->termOut);
      if (std::fputs(text, f) < 0 || (*newline == 1 && std::fputs("\n", f) < 0)) core_msg(t, 195);
    }
  } else if (*unit == t->termIn) {
    TEXTOUTF(text, len, &zero, &one);
  } else {
    FILE *f = reinterpret_cast<FILE *>(*unit);
    if (std::fputs(text, f) < 0 || (*newline == 1 && std::fputs("\n", f) < 0)) core_msg(t, 195);
  }
}

void WRITELINE(TVQTYPE *t, intptr_t *unit, char *text, int32_t len) {
  int32_t one = 1;
  WRITELINEX(t, unit, text, len, &one);
}

void BLANKLINES(TVQTYPE *t, intptr_t *unit, int32_t *n) {
  for (int32_t i = 0; i < *n; ++i) {
    std::memset(t->outLine, ' ', 802);
    WRITELINE(t, unit, t->outLine, 802);
  }
}

void ERRHEADER(TVQTYPE *t, intptr_t *unit, int32_t *number) {
  // With error dialogs on, the GUI shows the number in its box; a caller of
  // the API build has no box, so its output always carries the number.
  if (*unit == t->termOut && t->wsInt[P_ERRDLG] != 0 && !core_api_build()) return;
  int32_t one = 1;
  BLANKLINES(t, unit, &one);
  std::memset(t->outLine, ' ', 802);
  char buf[40];
  int n = std::snprintf(buf, sizeof buf, " [Error Code:%5d]", *number);
  std::memcpy(t->outLine, buf, (size_t)n);
  WRITELINE(t, unit, t->outLine, 802);
  BLANKLINES(t, unit, &one);
}

int32_t ROWATPOS(int32_t *wh, TVQTYPE *t, int32_t *position) {
  if (t->stmtPosBlk <= 0 || t->stmtCount <= 0) return 0;
  const int32_t *w = blk_i(wh, t, t->stmtPosBlk);
  int32_t previous = 0;
  for (int32_t i = 1; i < t->stmtCount; ++i) {
    int32_t next = w[i];
    int32_t end = (next < 0 ? -next : next) - 1;
    if (*position > previous && *position <= end) return i;
    previous = end;
  }
  return 0;
}

void core_say(TVQTYPE *t, intptr_t unit, const char *line) {
  char buf[TVQ_LINE_CAP + 8];
  std::memset(buf, ' ', sizeof buf);
  size_t n = std::strlen(line);
  if (n > TVQ_LINE_CAP) n = TVQ_LINE_CAP;
  std::memcpy(buf, line, n);
  WRITELINE(t, &unit, buf, (int32_t)sizeof buf);
}

void core_blank(TVQTYPE *t, intptr_t unit, int32_t n) { BLANKLINES(t, &unit, &n); }

void core_msg(TVQTYPE *t, int32_t n) {
  int32_t num = n;
  ERRMSH(reinterpret_cast<int32_t *>(t->heapAddr), t, &num);
}

void core_setfield(char *field, int32_t len, const char *s) {
  size_t n = std::strlen(s);
  if ((int32_t)n > len) n = (size_t)len;
  std::memcpy(field, s, n);
  std::memset(field + n, ' ', (size_t)len - n);
}
