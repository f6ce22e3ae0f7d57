/*
 * host_routines.cpp - what the API build answers in place of the GUI-only
 * host callbacks: status-bar, status-window, outline and chart requests do
 * nothing; progress captions and status texts become output lines; a chart
 * request is refused with message 332; an engine message is collected and
 * handed to the calling program's error callbacks; a pause and the syntax
 * question read their answer from the script.
 */
#include <cstring>

#include "apihost.h"
#include "core.h"
#include "hostcb.h"
#include "solve/solve.h"

namespace {

// A caption ends at its NUL; never past its declared length or 800 characters.
int32_t captionLength(const char *text, int32_t len) {
  int32_t limit = len < TVQ_LINE_CAP ? len : TVQ_LINE_CAP;
  int32_t n = 0;
  while (n < limit && text[n] != '\0') ++n;
  return n;
}

// " " + caption to the current output unit, and to the terminal unit as well
// when output is diverted, so that progress shows also with a log file.
void captionLine(TVQTYPE *t, const char *text, int32_t len) {
  char line[TVQ_LINE_CAP + 8];
  std::memset(line, ' ', sizeof line);
  int32_t n = captionLength(text, len);
  if (n > TVQ_LINE_CAP - 1) n = TVQ_LINE_CAP - 1;
  std::memcpy(line + 1, text, static_cast<size_t>(n));
  int32_t one = 1;
  char copy[sizeof line];
  std::memcpy(copy, line, sizeof line);
  intptr_t cur = t->curOut;
  WRITELINEX_API(t, &cur, line, static_cast<int32_t>(sizeof line), &one);
  if (t->curOut != t->termOut) {
    intptr_t term = t->termOut;
    WRITELINEX_API(t, &term, copy, static_cast<int32_t>(sizeof copy), &one);
  }
}

}  // namespace

extern "C" {

int32_t TSBPOST(TVQTYPE *t, int32_t *, const char *caption, int32_t len) {
  captionLine(t, caption, len);
  return 1;
}

int32_t SETPANE0LOCK2(TVQTYPE *t, const char *text, int32_t len) {
  captionLine(t, text, len);
  return 1;
}

// Mode 1 starts collecting the lines of a message; mode 0 hands the collected
// text with the message number to the caller's error callbacks.
int32_t RECORD(TVQTYPE *t, int32_t *mode) {
  if (*mode == 0) {
    int32_t n = t->recLen;
    if (n < 0) n = 0;
    if (n > apihost::kRecordCapacity - 1) n = apihost::kRecordCapacity - 1;
    t->recBuf[n] = '\0';
    char text[apihost::kRecordCapacity];
    std::memcpy(text, t->recBuf, static_cast<size_t>(n) + 1);
    int32_t number = t->msg.lastNumber;
    SIGERROR(&t->hostContext, &number, text);
  }
  t->recLen = 0;
  t->recording = *mode;
  return *mode;
}

// A pause waits for the next script line, which is discarded.
int32_t PAWS(TVQTYPE *t, const char *text, int32_t len, int32_t *) {
  t->cmdLen = 0;
  t->cursor = 1;
  apihost::readReply(t, text, captionLength(text, len));
  return 0;
}

int32_t MARKASPEXORMODEL(TVQTYPE *t) {
  apihost::writeText(t, t->termOut, " ");
  apihost::writeText(t, t->termOut, " The model appears to be using PEXOR syntax.");
  apihost::writeText(t, t->termOut, " Do you wish to process it using the PEXOR compiler?");
  t->cmdLen = 0;
  t->cursor = 1;
  apihost::readReply(t, "  ", 2);
  apihost::writeText(t, t->termOut, " ");
  int32_t c = t->cursor < 1 ? 1 : t->cursor;
  return (t->cmdLen >= c && t->cmdLine[c - 1] == 'Y') ? -1 : 0;
}

int32_t CHARTCREATE(TVQTYPE *t, intptr_t *h) {
  if (h != nullptr) *h = 0;
  core_msg(t, 332);
  return 0;
}

// Status bar, status window, buttons, outline, editor and K-best window: none here.
int32_t SETFEINTFLAG(int32_t *) { return 1; }
int32_t SETINTBUTTON(int32_t *) { return 1; }
int32_t UPDATESOLVEBUTTONS(int32_t *) { return 1; }
int32_t CLRSTAT(int32_t *) { return 1; }
int32_t CLRSTS(int32_t *) { return 1; }
int32_t STSMEM(int32_t *, int32_t *) { return 1; }
int32_t GETGENERATESTATUS(int32_t *) { return 1; }  // the record stays as it was
int32_t NULLNAME(void) { return 1; }
int32_t TSBUPDT(int32_t *) { return 1; }
int32_t TSBREMV(void) { return 1; }
int32_t SETPANE0UNLOCK(const char *, int32_t) { return 1; }
int32_t DISPLAYSTATUSBAR(int32_t *) { return 1; }
int32_t SHOWSTATUSWINDOW(int32_t *) { return 1; }
int32_t SETTAVROSTABILITYFLAG(int32_t *) { return 1; }
int32_t EBOX(int32_t *) { return 1; }
int32_t GOTOLF(int32_t *) { return 1; }
int32_t NEWOUTLINESREADY(void) { return 1; }
int32_t SELECTMULTIMIPSOLUTION(int32_t *, int32_t *) { return 1; }
int32_t RECVAR(const char *, int32_t, int64_t *, double *) { return 1; }

// Charts: no chart is made.
int32_t CHARTTYPE(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHARTHEADER(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHARTLEGEND(intptr_t *, int32_t *, const char *, int32_t) { return 0; }
int32_t CHARTAXISLABELS(intptr_t *, int32_t *, const char *, int32_t) { return 0; }
int32_t CHARTTEMPLATESTRING(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHARTHISTOBINS(intptr_t *, int32_t *) { return 0; }
int32_t CHARTDISPLAY(intptr_t *) { return 0; }
int32_t CHARTDELETE(intptr_t *) { return 0; }
int32_t CHART2CREATE(intptr_t *) { return 0; }
int32_t CHART2TYPE(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHART2TITLE(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHART2XAXISTITLE(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHART2YAXISTITLE(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHART2ZAXISTITLE(intptr_t *, const char *, int32_t) { return 0; }
int32_t CHART2LEGENDS(intptr_t *, int32_t *, const char *, int32_t) { return 0; }
int32_t CHART2LABELS(intptr_t *, int32_t *, const char *) { return 0; }
int32_t CHART2YAXISLABELS(intptr_t *, int32_t *, const char *) { return 0; }
int32_t CHART2LOADDATA(intptr_t *, int32_t *, double *) { return 0; }
int32_t CHART2LOADGROUPDATA(intptr_t *, int32_t *, int32_t *) { return 0; }
int32_t CHART2LOADOBJECTDATA(intptr_t *, int32_t *, int32_t *) { return 0; }
int32_t CHART2HISTOBINS(intptr_t *, int32_t *) { return 0; }
int32_t CHART2GANTTTASKS(intptr_t *, int32_t *) { return 0; }
int32_t CHART2STACKEDBARDIR(intptr_t *, int32_t *) { return 1; }
int32_t CHART2TORNADOBASE(intptr_t *, double *) { return 0; }
int32_t CHART2SHOW(intptr_t *) { return 0; }
int32_t CHART2DELETE(intptr_t *) { return 0; }

}  // extern "C"

/* Where the solution report of this build differs: it posts no progress bar
 * (its caption would become an output line here) and hands no values to
 * RECVAR. Kept in this file, which every link of this build takes in, so
 * that the profile is never lost to a static link. */
namespace tavr::solve {
const HostProfile *api_host_profile() {
  static const HostProfile p{false, false};
  return &p;
}
}  // namespace tavr::solve
