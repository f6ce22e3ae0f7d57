/*
 * console_io.cpp - script input and console output of the API build. Command
 * lines come from the calling program's script (GETCALLINPUT) or from command
 * files taken with TAKE; output lines go to standard output or to a file unit
 * (the API's log file and the engine's diversions), with no paging. While an
 * engine message is being recorded, every written line is also collected for
 * the caller's error callbacks. @WARN only writes its text.
 *
 * The end of the caller's script ends the run: a model being read gets its
 * END, the command interpreter gets QUIT, and a question asked by a command
 * gets an empty answer, so that a script never waits for more lines.
 */
#include <cstdio>
#include <cstring>

#include "apihost.h"
#include "core.h"
#include "hostcb.h"
#include "model/printnames.h"

namespace {

// Consecutive reads past the end of the script by one engine state.
thread_local const TVQTYPE *t_endState = nullptr;
thread_local int t_endReads = 0;

// What a read past the end of the script gets. A model text reader (it reads
// with a cursor of its own) gets END. The command interpreter gets one empty
// line (a command still waiting for an argument goes without), then QUIT. A
// question of a command (a prompt of several cells) gets no answer. Should a
// reader keep asking all the same, END and QUIT come in turn, so that no
// reader waits for ever.
const char *endOfScriptLine(const TVQTYPE *t, int32_t cells, const int32_t *cursor) {
  if (cells != 1) return nullptr;
  if (t_endState != t) {
    t_endState = t;
    t_endReads = 0;
  }
  int k = ++t_endReads;
  if (cursor != &t->cursor) return "END";
  if (k == 1) return nullptr;
  if (k < 6) return "QUIT";
  return k % 2 == 0 ? "END" : "QUIT";
}

// The next line of the caller's script into buf (room for kScriptLine);
// returns its length, 0 for none.
int32_t scriptLine(TVQTYPE *t, char *buf, int32_t cells, const int32_t *cursor) {
  int32_t n = apihost::kScriptLine;
  GETCALLINPUT(&t->hostContext, buf, apihost::kScriptLine, &n);
  if (n > 0) {
    t_endState = t;
    t_endReads = 0;
    return n > apihost::kScriptLine ? apihost::kScriptLine : n;
  }
  const char *word = endOfScriptLine(t, cells, cursor);
  if (word == nullptr) return 0;
  n = static_cast<int32_t>(std::strlen(word));
  std::memcpy(buf, word, static_cast<size_t>(n));
  return n;
}

// A prompt of more than one cell goes to the console, never to a log file.
void promptToConsole(const TVQTYPE *t, const char *prompt, int32_t cells) {
  for (int32_t i = 0; i < 2 * cells && prompt[i] != '\0'; ++i) std::fputc(prompt[i], stdout);
  std::fputc(t->curPrompt[0], stdout);
  std::fputc(t->curPrompt[1], stdout);
  std::fflush(stdout);
}

// Pops the command-source stack at the end of a command file; false when the
// terminal became current.
bool popCommandFile(TVQTYPE *t) {
  std::fclose(reinterpret_cast<FILE *>(t->curSource));
  t->srcDepth = t->srcDepth > 0 ? t->srcDepth - 1 : 0;
  if (t->srcDepth > 0) {
    t->curSource = t->srcStack[t->srcDepth];
    return true;
  }
  t->curSource = t->termIn;
  return false;
}

void appendRecording(TVQTYPE *t, const char *text, int32_t n, bool newline) {
  const int32_t limit = apihost::kRecordCapacity - 3;
  int32_t &len = t->recLen;
  if (len < 0) len = 0;
  for (int32_t i = 0; i < n && len < limit; ++i) t->recBuf[len++] = text[i];
  if (newline && len + 2 <= limit) {
    t->recBuf[len++] = '\r';
    t->recBuf[len++] = '\n';
  }
}

}  // namespace

extern "C" int32_t TERMINPUT_API(TVQTYPE *t, const char *prompt, int32_t *cells, char *line,
                                 int32_t *capacity, int32_t *cursor, int32_t *length, int32_t *mode) {
  const int32_t cap = *capacity;
  // The rest of the current word, then blanks.
  int32_t k = *cursor < 1 ? 1 : *cursor;
  while (k <= *length && line[k - 1] != ' ') ++k;
  while (k <= *length && line[k - 1] == ' ') ++k;
  if (k <= *length) {
    *cursor = k;
    if (!(line[k - 1] == t->chComment && *mode == 1)) return line[k - 1];
  }
  for (;;) {
    if (*cells > 1) promptToConsole(t, prompt, *cells);
    char buf[apihost::kScriptLine + 2];
    int32_t n = 0;
    if (t->curSource == t->termIn || t->curSource == TVQ_HOSTBUF) {
      n = scriptLine(t, buf, *cells, cursor);
    } else {
      FILE *f = reinterpret_cast<FILE *>(t->curSource);
      if (std::fgets(buf, apihost::kScriptLine + 1, f) == nullptr) {
        // A read error is reported and closes the file as its end would.
        if (!std::feof(f)) core_msg(t, 142);
        if (popCommandFile(t)) continue;
        t->cmdLen = 0;
        t->cursor = 0;
        *length = 0;
        *cursor = 0;
        return ' ';
      }
      n = static_cast<int32_t>(std::strlen(buf));
      if (n > 0 && buf[n - 1] == '\n') buf[n - 1] = ' ';
      if (n > 1 && buf[n - 2] == '\r') buf[n - 2] = ' ';
      else if (n > 0 && buf[n - 1] == '\r') buf[n - 1] = ' ';
    }
    if (n > cap) n = cap;
    std::memset(line, ' ', static_cast<size_t>(cap));
    for (int32_t i = 0; i < n; ++i) line[i] = buf[i] == '\0' ? ' ' : buf[i];
    if (line == t->cmdLine) std::memcpy(t->cmdCopy, line, static_cast<size_t>(cap));
    *cursor = 0;
    while (n > 0 && line[n - 1] == ' ') --n;
    *length = n;
    if (n == 0) return ' ';
    if (n >= cap - 1) {
      std::memset(t->msg.text2, ' ', sizeof t->msg.text2);
      std::memcpy(t->msg.text2, line, 40);
      t->msg.iarg[0] = cap;
      core_msg(t, 3);
    }
    if (t->batch >= 1 || t->wsInt[P_ECHOIN] > 0) {
      // The echo puts the input into the log file when output is diverted.
      char echo[TVQ_LINE_CAP + 8];
      std::memset(echo, ' ', sizeof echo);
      int32_t p = 0;
      for (int32_t i = 0; i < 2 * *cells && prompt[i] != '\0' && p < TVQ_LINE_CAP; ++i) echo[p++] = prompt[i];
      int32_t take = n < TVQ_LINE_CAP - p ? n : TVQ_LINE_CAP - p;
      std::memcpy(echo + p, line, static_cast<size_t>(take));
      intptr_t u = t->termOut;
      int32_t one = 1;
      WRITELINEX_API(t, &u, echo, static_cast<int32_t>(sizeof echo), &one);
    }
    if (*mode > 0) {
      char scratch[TVQ_LINE_CAP + 8];
      UPCASEKEEP(line, n, line == t->cmdLine ? t->cmdCopy : scratch);
    }
    int32_t c = 1;
    while (c <= n && line[c - 1] == ' ') ++c;
    *cursor = c;
    if (c <= n && !(line[c - 1] == t->chComment && *mode == 1)) return line[c - 1];
  }
}

extern "C" void WRITELINEX_API(TVQTYPE *t, intptr_t *unit, char *text, int32_t, int32_t *newline) {
  if (t->suppress > 0) return;
  int32_t width = t->wsInt[P_LINLEN];
  if (width < 1) width = 1;
  int32_t k = width;
  for (int32_t i = 0; i < k; ++i)
    if (text[i] == '\0') {
      k = i;
      break;
    }
  while (k > 1 && text[k - 1] == ' ') --k;  // trailing blanks go, one character stays
  if (k > width - 1) k = width - 1;
  const bool nl = *newline == 1;
  if (t->recording != 0) appendRecording(t, text, k, nl);
  text[k] = '\0';
  if (*unit == 0) {
    std::fputs(text, stdout);
    if (nl) std::fputc('\n', stdout);
    else std::fflush(stdout);
    return;
  }
  FILE *f = reinterpret_cast<FILE *>(*unit);
  if (std::fputs(text, f) < 0 || (nl && std::fputc('\n', f) == EOF)) core_msg(t, 195);
}

extern "C" void WARNPROMPT_API(TVQTYPE *t, const char *text, int32_t tlen, int32_t *start, int32_t *length,
                               int32_t *answer) {
  *answer = 0;
  intptr_t u = t->termOut;
  int32_t one = 1;
  char line[TVQ_LINE_CAP + 8];
  std::memset(line, ' ', sizeof line);
  WRITELINEX_API(t, &u, line, static_cast<int32_t>(sizeof line), &one);
  int32_t width = t->wsInt[P_LINLEN];
  int32_t from = *start < 1 ? 0 : *start - 1;
  int32_t n = *length;
  if (n > width) n = width;
  if (n > tlen - from) n = tlen - from;
  if (n > TVQ_LINE_CAP - 1) n = TVQ_LINE_CAP - 1;
  std::memset(line, ' ', sizeof line);
  if (n > 0) std::memcpy(line + 1, text + from, static_cast<size_t>(n));
  WRITELINEX_API(t, &u, line, static_cast<int32_t>(sizeof line), &one);
  std::memset(line, ' ', sizeof line);
  WRITELINEX_API(t, &u, line, static_cast<int32_t>(sizeof line), &one);
}

extern "C" void ASKVALUE_API(int32_t *wh, TVQTYPE *t, int32_t *element, int32_t *status) {
  *status = 0;
  double *value = blk_d(wh, t, t->varBlk[VT_VALUE]) + (*element - 1);
  if (*value < t->inf && *value > -t->inf) return;
  char prompt[TVQ_LINE_CAP + 8];
  int32_t len = t->wsInt[P_LINLEN] - 2;
  if (len > TVQ_LINE_CAP - 2) len = TVQ_LINE_CAP - 2;
  if (len < 0) len = 0;
  MKVARNAME(wh, t, element, prompt, &len);
  prompt[len] = ' ';
  prompt[len + 1] = '?';
  prompt[len + 2] = '\0';
  for (;;) {
    t->cmdLen = 0;
    t->cursor = 1;
    apihost::readReply(t, prompt, len + 2);
    if (t->cmdLen == 0) {
      *status = 1;  // no answer: the value stays unknown
      return;
    }
    double sign = 0.0, number = 0.0;
    int32_t bad = 0;
    CMDSIGN(t, &sign);
    CMDNUM(t, &bad, &number);
    if (bad == 0) {
      *value = sign < 0.0 ? -number : number;
      return;
    }
    apihost::writeText(t, t->termOut, " ");
    apihost::writeText(t, t->termOut, "Invalid number, please retry!");
    apihost::writeText(t, t->termOut, " ");
  }
}

namespace apihost {

void writeText(TVQTYPE *t, intptr_t unit, const char *text) {
  char line[TVQ_LINE_CAP + 8];
  std::memset(line, ' ', sizeof line);
  size_t n = std::strlen(text);
  if (n > TVQ_LINE_CAP) n = TVQ_LINE_CAP;
  std::memcpy(line, text, n);
  int32_t one = 1;
  WRITELINEX_API(t, &unit, line, static_cast<int32_t>(sizeof line), &one);
}

void readReply(TVQTYPE *t, const char *prompt, int32_t promptLen) {
  READREPLY(t, prompt, (promptLen + 1) / 2);
}

}  // namespace apihost

/* The GUI's text callbacks. The core reads and writes through the routines
 * above in this build; these answer any remaining call without waiting. */
extern "C" int32_t TEXTOUTF(const char *text, int32_t len, int32_t *lineEnd, int32_t *) {
  int32_t n = 0;
  while (n < len && text[n] != '\0') ++n;
  std::fwrite(text, 1, static_cast<size_t>(n), stdout);
  if (lineEnd != nullptr && *lineEnd == 1) std::fputc('\n', stdout);
  else std::fflush(stdout);
  return 1;
}
extern "C" int32_t PRINTB(void) { return 1; }
extern "C" int32_t MORE(void) { return 1; }
extern "C" int32_t READCL(char *, int32_t) { return 1; }
extern "C" int32_t EVENTLOOP(char *, int32_t, int32_t *count, int32_t *quit) {
  *count = 0;
  *quit = 1;
  return 1;
}
extern "C" int32_t GETRSPC(const char *, int32_t, char *, int32_t, int32_t *length) {
  *length = 0;
  return 1;
}
extern "C" int32_t WARN(const char *, int32_t, int32_t *answer) {
  *answer = 0;
  return 1;
}
extern "C" int32_t GETRTIC(const char *, int32_t, int32_t *, double *, int32_t *cancelled) {
  *cancelled = 1;
  return 1;
}
