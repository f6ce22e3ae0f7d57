/*
 * cmdsrc.cpp - command sources and terminal input: NEXTINPUTCH hands out the
 * next significant character of the command line and reads the next line
 * from the current source (the host's terminal, a command file, or the
 * host's text buffer) when the line is used up; the command-source stack
 * (TAKE, DOMEMTAKE, UNDOMEMTAKE); GTLINE; OPENCMDFILE.
 *
 * The API build reads its terminal lines from the calling program's script
 * (GETCALLINPUT) instead of the GUI's command window; the build is told apart
 * by whether its host provides that callback. Where the API host layer brings
 * its own line reader (TERMINPUT_API), that one is used.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core.h"
#include "hostcb.h"
#include "neighbours.h"

extern "C" {
int32_t GETCALLINPUT(intptr_t *ctx, char *line, int32_t len, int32_t *length) __attribute__((weak));
int32_t TERMINPUT_API(TVQTYPE *tvq, const char *prompt, int32_t *cells, char *line, int32_t *capacity,
                      int32_t *cursor, int32_t *length, int32_t *mode) __attribute__((weak));
}

bool core_api_build() { return &GETCALLINPUT != nullptr; }

namespace {

inline char up(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }

/* Pops the command-source stack after the end of a command file. Returns
 * false when the terminal became current (no source left). */
bool pop_after_file(TVQTYPE *t) {
  FILE *f = reinterpret_cast<FILE *>(t->curSource);
  if (f) std::fclose(f);
  t->srcDepth -= 1;
  if (t->srcDepth < 0) t->srcDepth = 0;
  if (t->srcDepth > 0) {
    t->curSource = t->srcStack[t->srcDepth];
    return true;
  }
  t->curSource = t->termIn;
  return false;
}

}  // namespace

void FIRSTNONBLANK(const char *text, int32_t len, char *ch) {
  *ch = ' ';
  for (int32_t i = 0; i < len; ++i) {
    char c = text[i];
    if (c == '\0' || c == '\r' || c == '\n') return;
    if (c != ' ') {
      *ch = c;
      return;
    }
  }
}

char NEXTINPUTCH(TVQTYPE *t, const char *prompt, int32_t *cells, char *line, int32_t *capacity,
                 int32_t *cursor, int32_t *length, int32_t *mode) {
  if (core_api_build() && TERMINPUT_API)
    return (char)TERMINPUT_API(t, prompt, cells, line, capacity, cursor, length, mode);
  int32_t cap = *capacity;
  /* 1-2: rest of the current word, then blanks */
  int32_t k = *cursor < 1 ? 1 : *cursor;
  while (k <= *length && line[k - 1] != ' ') ++k;
  while (k <= *length && line[k - 1] == ' ') ++k;
  if (k <= *length) {
    *cursor = k;
    if (!(line[k - 1] == t->chComment && *mode == 1)) return line[k - 1];
  }
  for (;;) {
    /* 3: a new line from the current source */
    bool terminal = t->curSource == t->termIn;
    bool fromHost = false;
    int32_t count = 0;
    if (terminal && t->termIn == 0 && !core_api_build()) {
      PRINTB();
      char ptext[64];
      int32_t pc = *cells < 1 ? 1 : (*cells > 30 ? 30 : *cells);
      std::memcpy(ptext, prompt, (size_t)pc * 2);
      std::memset(ptext + pc * 2, 0, 2);
      if (t->dialogInput != 0 && t->busy == 0) {
        std::memset(line, ' ', (size_t)cap);
        count = TVQ_LINE_CAP;
        GETRSPC(ptext, pc * 2 + 2, line, cap, &count);
        if (count < 0) count = 0;
        if (count > cap) count = cap;
        fromHost = true;
      } else if (pc == 1) {
        char buf[808];
        std::memset(buf, ' ', sizeof buf);
        READCL(buf, (int32_t)sizeof buf);
        char ch = ' ';
        FIRSTNONBLANK(buf, (int32_t)sizeof buf, &ch);
        if (ch == ' ') {
          int32_t le = 0, im = 1;
          TEXTOUTF(ptext, pc * 2 + 2, &le, &im);
        }
      } else {
        int32_t le = 1, im = 1;
        TEXTOUTF(ptext, pc * 2 + 2, &le, &im);
      }
    }
    if (!fromHost) {
      *cursor = 0;
      std::memset(line, ' ', (size_t)cap);
      if (!terminal && t->curSource != TVQ_HOSTBUF) {
        FILE *f = reinterpret_cast<FILE *>(t->curSource);
        char buf[TVQ_LINE_CAP + 8];
        int32_t rd = cap - 1 < (int32_t)sizeof buf - 1 ? cap - 1 : (int32_t)sizeof buf - 1;
        errno = 0;
        if (!std::fgets(buf, rd + 1, f)) {
          if (!std::feof(f)) core_msg(t, 142);
          if (pop_after_file(t)) continue;
          t->cmdLen = 0;
          t->cursor = 0;
          *length = 0;
          *cursor = 0;
          return ' ';
        }
        count = (int32_t)std::strlen(buf);
        std::memcpy(line, buf, (size_t)count);
        if (count > 0 && line[count - 1] == '\n') line[--count] = ' ';
        if (count > 0 && line[count - 1] == '\r') line[--count] = ' ';
      } else if (core_api_build()) {
        int32_t n = cap < TVQ_LINE_CAP + 2 ? cap : TVQ_LINE_CAP + 2;
        GETCALLINPUT(&t->hostContext, line, n, &n);
        if (n <= 0) {
          /* the end of the caller's script ends the run */
          std::memset(line, ' ', (size_t)cap);
          std::memcpy(line, "QUIT", 4);
          *length = 4;
          *cursor = 1;
          t->quitPending = 1;
          return 'Q';
        }
        count = n > cap ? cap : n;
        for (int32_t i = 0; i < count; ++i)
          if (line[i] == '\0') line[i] = ' ';
      } else {
        int32_t quit = 0;
        count = 0;
        EVENTLOOP(line, cap, &count, &quit);
        if (quit & 1) {
          std::memset(line, ' ', (size_t)cap);
          std::memcpy(line, "QUIT", 4);
          *length = 4;
          *cursor = 1;
          std::memcpy(t->cmdCopy, line, 4);
          t->quitPending = 1;
          return 'Q';
        }
        if (count < 0) count = 0;
        if (count > cap) count = cap;
        if (*cells == 1 && count >= 1) {
          /* the user's line may still begin with the prompt */
          int32_t f = 0;
          while (f < count && line[f] == ' ') ++f;
          if (f < count && line[f] == prompt[0]) {
            int32_t cut = f + 1;
            if (cut < count && line[cut] == ' ') ++cut;
            std::memmove(line + f, line + cut, (size_t)(count - cut));
            std::memset(line + count - (cut - f), ' ', (size_t)(cut - f));
            count -= cut - f;
          }
        }
      }
    }
    /* 4-5 */
    for (int32_t i = 0; i < count; ++i)
      if (line[i] == '\t') line[i] = ' ';
    if (line == t->cmdLine) std::memcpy(t->cmdCopy, line, (size_t)cap);
    *cursor = 0;
    int32_t n = count;
    while (n > 0 && line[n - 1] == ' ') --n;
    *length = n;
    if (n == 0) return ' ';
    /* 6 */
    if (n >= cap - 1) {
      std::memset(t->msg.text2, ' ', sizeof t->msg.text2);
      std::memcpy(t->msg.text2, line, 40);
      t->msg.iarg[0] = cap;
      core_msg(t, 3);
    }
    /* 7 */
    if (t->batch >= 1 || t->wsInt[P_ECHOIN] >= 1) {
      char echo[TVQ_LINE_CAP + 8];
      std::memset(echo, ' ', sizeof echo);
      int32_t pos = 1, end = n;
      char ch = ' ';
      NEXTNONBLANK(line, n, &pos, &end, &ch);
      if (*cells == 1 && prompt[0] != ch) {
        std::memcpy(echo, prompt, 2);
        std::memcpy(echo + 2, line, (size_t)(n < 198 ? n : 198));
      } else {
        std::memcpy(echo, line, (size_t)(n < TVQ_LINE_CAP ? n : TVQ_LINE_CAP));
      }
      intptr_t u = t->termOut;
      int32_t one = 1;
      WRITELINEX(t, &u, echo, (int32_t)sizeof echo, &one);
    }
    /* 8 */
    if (*mode == 1) {
      char *copy = line == t->cmdLine ? t->cmdCopy : nullptr;
      char scratch[TVQ_LINE_CAP + 8];
      UPCASEKEEP(line, n, copy ? copy : scratch);
    }
    /* 9 */
    int32_t c = 1;
    while (c <= n && line[c - 1] == ' ') ++c;
    *cursor = c;
    if (c <= n && !(line[c - 1] == t->chComment && *mode == 1)) return line[c - 1];
  }
}

void TAKE(int32_t *, TVQTYPE *t, const char *name, int32_t len) {
  if (t->srcDepth >= t->srcLimit) {
    core_msg(t, 6);
    return;
  }
  char fn[1024];
  int32_t n = 0;
  while (n < len && n < 1023 && name[n] != '\0') ++n;
  std::memcpy(fn, name, (size_t)n);
  fn[n] = '\0';
  FILE *f = std::fopen(fn, "r");
  if (f) {
    t->curSource = reinterpret_cast<intptr_t>(f);
    t->srcDepth += 1;
    t->srcStack[t->srcDepth] = t->curSource;
  } else {
    std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
    std::memcpy(t->msg.text1, fn, (size_t)(n < 256 ? n : 256));
    core_msg(t, 7);
  }
  t->cmdLen = 0;
  t->cursor = 1;
}

void DOMEMTAKE(TVQTYPE *t, int32_t *status) {
  if (t->srcDepth < t->srcLimit) {
    t->srcDepth += 1;
    t->srcStack[t->srcDepth] = t->curSource;
    t->curSource = TVQ_HOSTBUF;
    t->cmdLen = 0;
    t->cursor = 1;
    *status = 0;
    return;
  }
  core_msg(t, 6);
  *status = 1;
}

void UNDOMEMTAKE(TVQTYPE *t) {
  if (t->srcDepth < 1) return;
  t->curSource = t->srcStack[t->srcDepth];
  t->srcDepth -= 1;
  t->cmdLen = 0;
  t->cursor = 1;
}

int32_t GTLINE(int32_t *wh, TVQTYPE *t, int32_t *line, int32_t *position, char *buffer, int32_t) {
  int32_t l = *line;
  if (l < 1 || l > t->modelLines || t->lineBlk <= 0) return l;
  const int32_t *tab = blk_i(wh, t, t->lineBlk);
  const char *text = blk_c(wh, t, t->textBlk);
  int32_t a = tab[l - 1], b = tab[l];
  int32_t p = *position;
  for (int32_t i = a; i < b; ++i) buffer[p++] = text[i - 1];
  buffer[p++] = '\r';
  buffer[p++] = '\n';
  *position = p;
  return p;
}

intptr_t OPENCMDFILE(TVQTYPE *t, intptr_t *stream, int32_t *mode) {
  *stream = 0;
  int32_t flag = -1;
  SKIPWORD(t, &flag);
  READREPLY(t, "File name?", 5);
  if (t->cmdLen < 1) return 0;
  int32_t k = t->cursor < 1 ? 1 : t->cursor;
  int32_t n = t->cmdLen - k + 1;
  if (n < 1) {
    t->cmdLen = 0;
    return 0;
  }
  char name[TVQ_LINE_CAP + 8];
  std::memcpy(name, t->cmdCopy + k - 1, (size_t)n);
  name[n] = '\0';
  t->cmdCopy[t->cmdLen] = '\0';
  t->cmdLen = 0;
  const char *fm = *mode == 1 ? "r" : "w";
  FILE *f = std::fopen(name, fm);
  if (!f) {
    char upper[TVQ_LINE_CAP + 8];
    for (int32_t i = 0; i <= n; ++i) upper[i] = up(name[i]);
    f = std::fopen(upper, fm);
  }
  if (!f) {
    std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
    std::memcpy(t->msg.text1, name, (size_t)n);
    core_msg(t, 7);
    return 0;
  }
  *stream = reinterpret_cast<intptr_t>(f);
  return *stream;
}

int32_t ZEROFN(void) { return core_api_build() ? -1 : 0; }

int32_t NULLCALLBACK(void *, void *, void *, void *, void *) { return 0; }
