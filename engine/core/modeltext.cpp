/*
 * modeltext.cpp - the model text store (one character block of all lines
 * and a table of line starts): reading model lines until END (MODEL, EXT,
 * MIN/MAX, the classic one-line commands, the legacy hidden form),
 * deleting lines, snapshots of the text, the listing LOOK2, and IVCMP.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core.h"
#include "hostcb.h"
#include "neighbours.h"

namespace {

const int32_t kHalfMax = TVQ_MAXINT / 2;
const int32_t kLegacyModulus = 7;   /* M of the legacy hidden form */
const int32_t kLegacyKey = 101;     /* initial running key of the legacy hidden form */

inline int32_t reduce(int32_t x) { return 30 + (((x - 30) % 226) + 226) % 226; }

int32_t grown(int32_t cap) { return cap > kHalfMax ? TVQ_MAXINT : cap * 2; }

/* Resizes a block; false (capacity unchanged) on failure. */
bool resize(int32_t *wh, TVQTYPE *t, int32_t type, int32_t *id, int32_t *cap, int32_t want) {
  int32_t size = want, st = 0;
  SETBLK(&type, &size, wh, t, id, &st);
  if (st != 0) return false;
  *cap = size;
  return true;
}

void trim(int32_t *wh, TVQTYPE *t) {
  if (t->lineBlk <= 0) return;
  int32_t n = t->modelLines;
  int32_t chars = blk_i(wh, t, t->lineBlk)[n];
  if (!resize(wh, t, 2, &t->lineBlk, &t->lineCap, n + 2)) core_msg(t, 0);
  if (t->textBlk > 0 && chars >= 1) (void)resize(wh, t, 1, &t->textBlk, &t->textCap, chars);
}

struct Legacy {
  int32_t key = kLegacyKey;
  int32_t count = 0;
};

/* Descrambles a line of the legacy hidden form in place; returns its new length. */
int32_t descramble(Legacy &lg, char *line, int32_t L, char *password) {
  if (L < 2) return 0;
  unsigned char *u = reinterpret_cast<unsigned char *>(line);
  int32_t c = lg.count;
  int32_t p = 1 + (int32_t)((float)(c % kLegacyModulus) / (float)kLegacyModulus * (float)(L - 2));
  int32_t scrambledAtP = u[p - 1];
  int32_t check = reduce(u[p - 1] - lg.key);
  u[p - 1] = u[L - 2];
  int32_t tt = lg.key;
  for (int32_t j = 1; j <= L - 2; ++j) {
    int32_t s = u[j - 1];
    u[j - 1] = (unsigned char)reduce(s - check - tt);
    tt = (tt + s) % 256;
  }
  lg.key = (tt + scrambledAtP) % 256;
  u[L - 2] = ' ';
  u[L - 1] = ' ';
  if (c >= 1) password[(c - 1) % 56] = (char)check;
  lg.count = c + 1;
  return L - 2;
}

/* Stores one line; false when the input must stop (message given). */
bool store(int32_t *wh, TVQTYPE *t, const char *text, int32_t k) {
  int32_t n = t->modelLines;
  if (n >= 2147483639) {
    core_msg(t, 1);
    return false;
  }
  int32_t next = blk_i(wh, t, t->lineBlk)[n];
  int64_t nn = (int64_t)next + k;
  if (nn >= kHalfMax) {
    core_msg(t, 2);
    return false;
  }
  if (nn >= t->textCap) {
    if (!resize(wh, t, 1, &t->textBlk, &t->textCap, grown((int32_t)nn))) {
      core_msg(t, 0);
      return false;
    }
  }
  if (t->lineCap - n <= 2) {
    int32_t old = t->lineCap;
    if (!resize(wh, t, 2, &t->lineBlk, &t->lineCap, grown(t->lineCap))) {
      t->lineCap = old;
      core_msg(t, 0);
      return false;
    }
  }
  t->modelLines = n + 1;
  int32_t *tab = blk_i(wh, t, t->lineBlk);
  tab[n + 1] = (int32_t)nn;
  std::memcpy(blk_c(wh, t, t->textBlk) + next - 1, text, (size_t)k);
  return true;
}

/* Removes a listing label (digits and blanks, then "]") from the front. */
int32_t strip_label(char *line, int32_t n) {
  int32_t i = 0;
  while (i < n && (line[i] == ' ' || (line[i] >= '0' && line[i] <= '9'))) ++i;
  if (i >= n || line[i] != ']') return n;
  int32_t rest = n - i - 1;
  std::memmove(line, line + i + 1, (size_t)rest);
  int32_t k = rest;
  while (k > 0 && line[k - 1] == ' ') --k;
  return k == 0 ? 0 : rest;
}

bool is_end(const char *line, int32_t n) {
  const char *want = "END";
  int32_t got = 0, i = 0;
  for (; i < n && got < 3; ++i) {
    char c = line[i];
    if (c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    if (c != want[got]) return false;
    ++got;
  }
  if (got < 3) return false;
  for (; i < n; ++i)
    if (line[i] != ' ') return false;
  return true;
}

}  // namespace

void READMODELTEXT(int32_t *append, int32_t *wh, TVQTYPE *t, int32_t *kind, int32_t *, int32_t *syntax,
                   int32_t *single, char *password, int32_t, int32_t *pwLen) {
  bool app = *append >= 1;
  int32_t k = *kind;
  if (app) {
    bool refuse = (k == 0 && t->hidden > 0) || k == 1 || (k == 2 && t->modelLines > 0 && t->hidden == 0);
    if (refuse) {
      core_msg(t, 61);
      t->cmdLen = 0;
      return;
    }
  }
  if (!app || t->modelLines == 0) {
    t->hidden = 0;
    *pwLen = 0;
  }
  SETSYNTAXMODE(t, syntax);
  NULLNAME();
  Legacy lg;
  int32_t firstNew;
  if (*append == 1 && t->modelLines >= 1 && t->lineBlk > 0) {
    firstNew = t->modelLines + 1;
  } else {
    RLSCOMPANDGEN(wh, t);
    t->modelLines = 0;
    if (!resize(wh, t, 1, &t->textBlk, &t->textCap, 512) || !resize(wh, t, 2, &t->lineBlk, &t->lineCap, 32)) {
      core_msg(t, 0);
      return;
    }
    blk_i(wh, t, t->lineBlk)[0] = 1;
    firstNew = 1;
  }
  /* the command line itself as the first line */
  int32_t cur = t->cursor < 1 ? 1 : t->cursor;
  bool lineLeft = false;
  for (int32_t i = cur; i <= t->cmdLen; ++i)
    if (t->cmdLine[i - 1] != ' ') lineLeft = true;
  if ((lineLeft && *append != 1) || (*single & 1)) {
    if (!store(wh, t, t->cmdCopy, t->cmdLen)) return;
    if (*single & 1) {
      trim(wh, t);
      t->hidden = k >= 1 ? 2 : 0;
      return;
    }
  }
  char line[TVQ_LINE_CAP + 8];
  for (;;) {
    if (t->textCap - blk_i(wh, t, t->lineBlk)[t->modelLines] <= TVQ_LINE_CAP) {
      int32_t want = grown(t->textCap);
      if (want < 1600) want = 1600;
      if (!resize(wh, t, 1, &t->textBlk, &t->textCap, want)) {
        core_msg(t, 0);
        return;
      }
    }
    if (t->lineCap - t->modelLines <= 2) {
      int32_t old = t->lineCap;
      if (!resize(wh, t, 2, &t->lineBlk, &t->lineCap, grown(t->lineCap))) {
        t->lineCap = old;
        core_msg(t, 0);
        return;
      }
    }
    int32_t cells = 1, cap = TVQ_LINE_CAP, cursor = 0, length = 0, mode = 0;
    (void)NEXTINPUTCH(t, t->modelPrompt, &cells, t->cmdLine, &cap, &cursor, &length, &mode);
    if (t->quitPending) break; /* the host is closing or the caller's script ended */
    std::memcpy(line, t->cmdLine, (size_t)length);
    int32_t n = length;
    if (n == 0) {
      if (!store(wh, t, line, 0)) return;
      continue;
    }
    if (is_end(line, n)) {
      if (*syntax == 1 && !app) {
        int32_t i = 0;
        while (line[i] == ' ') ++i;
        char endText[3];
        int32_t got = 0;
        for (int32_t j = i; j < n && got < 3; ++j)
          if (line[j] != ' ') endText[got++] = line[j];
        if (!store(wh, t, endText, 3)) return;
      }
      break;
    }
    if (k == 1) {
      n = descramble(lg, line, n, password);
      if (n == 0) continue;
    }
    n = strip_label(line, n);
    if (!store(wh, t, line, n)) return;
  }
  trim(wh, t);
  if (k == 2) {
    char filePw[64];
    std::memset(filePw, ' ', sizeof filePw);
    int32_t fileLen = 0, st = 0, first = firstNew;
    READHIDDEN(wh, t, &first, filePw, 56, &fileLen, &st);
    if (st == 1) {
      core_msg(t, 175);
      return;
    }
    if (st != 0) {
      core_msg(t, 137);
      return;
    }
    if (*pwLen <= 0) {
      std::memcpy(password, filePw, 56);
      *pwLen = fileLen;
    } else if (fileLen != *pwLen || std::memcmp(filePw, password, (size_t)fileLen) != 0) {
      core_msg(t, 101);
      int32_t last = t->modelLines;
      DELLINES(wh, t, &firstNew, &last);
      return;
    }
  }
  if (k == 1) std::memset(password + 8, ' ', 48);
  t->hidden = k >= 1 ? 2 : 0;
}

void DELLINES(int32_t *wh, TVQTYPE *t, int32_t *first, int32_t *last) {
  int32_t n = t->modelLines;
  if (n >= 1 && t->lineBlk > 0) {
    int32_t f = *first < 1 ? 1 : *first;
    int32_t l = *last > n ? n : *last;
    if (l >= f) {
      int32_t *tab = blk_i(wh, t, t->lineBlk);
      if (l == n) {
        n = f - 1;
      } else {
        char *text = blk_c(wh, t, t->textBlk);
        int32_t from = tab[l], to = tab[f - 1], cnt = tab[n] - tab[l];
        std::memmove(text + to - 1, text + from - 1, (size_t)cnt);
        int32_t removed = l - f + 1;
        for (int32_t i = f + 1; i <= n - removed + 1; ++i) {
          int32_t oldLine = i - 1 + removed; /* old line now at i - 1 */
          tab[i - 1] = tab[i - 2] + (tab[oldLine] - tab[oldLine - 1]);
        }
        n -= removed;
      }
      t->modelLines = n;
    }
  }
  trim(wh, t);
  if (t->modelLines == 0) t->hidden = 0;
}

void SAVEMODELTEXT(int32_t *wh, TVQTYPE *t, int32_t *snapBlk, int32_t *snapLen) {
  int32_t len = 0;
  if (t->lineBlk > 0 && t->textBlk > 0) len = blk_i(wh, t, t->lineBlk)[t->modelLines] - 1;
  if (len >= 1) {
    int32_t type = 1, size = len, st = 0;
    SETBLK(&type, &size, wh, t, snapBlk, &st);
    if (st == 0) {
      std::memcpy(blk_c(wh, t, *snapBlk), blk_c(wh, t, t->textBlk), (size_t)len);
      *snapLen = len;
      return;
    }
  }
  *snapLen = 0;
  RLSBLK(t, snapBlk);
}

int32_t SAMEMODELTEXT(int32_t *wh, TVQTYPE *t, int32_t *snapBlk, int32_t *snapLen) {
  if (*snapBlk == 0 || *snapLen == 0 || t->lineBlk <= 0) return 0;
  if (blk_i(wh, t, t->lineBlk)[t->modelLines] != *snapLen + 1) return 0;
  return std::memcmp(blk_c(wh, t, *snapBlk), blk_c(wh, t, t->textBlk), (size_t)*snapLen) == 0 ? -1 : 0;
}

void LOOK2(int32_t *wh, TVQTYPE *t, int32_t *first, int32_t *last, int32_t *, const char *, int32_t,
           int32_t *header, int32_t *noWidthCheck, int32_t *numbers, int32_t *indent) {
  int32_t n = t->modelLines;
  int32_t f = *first < 1 ? 1 : *first;
  int32_t l = *last > n ? n : *last;
  if (l < f || t->lineBlk <= 0) return;
  bool plain = t->syntaxMode != 1;
  intptr_t u = t->curOut;
  if ((*header & 1) && plain) core_say(t, u, " MODEL:");
  int32_t width = t->wsInt[P_LINLEN];
  int32_t d = 1;
  for (int32_t v = l; v >= 10; v /= 10) ++d;
  for (int32_t i = f; i <= l; ++i) {
    char out[TVQ_LINE_CAP + 16];
    std::memset(out, ' ', sizeof out);
    int32_t B = 0;
    if ((*numbers & 1) && plain) {
      char num[32];
      std::snprintf(num, sizeof num, "%*d]", (int)(d & 15), i);
      std::memcpy(out + *indent, num, (size_t)d + 1);
      B = *indent + d + 1;
    }
    const int32_t *tab = blk_i(wh, t, t->lineBlk);
    int32_t len = tab[i] - tab[i - 1];
    int32_t room = width - B;
    if (room < 0) room = 0;
    int32_t part = len < room ? len : room;
    if (!(*noWidthCheck & 1) && B + len >= width) {
      t->msg.iarg[0] = i;
      core_msg(t, 113);
      return;
    }
    std::memcpy(out + B, blk_c(wh, t, t->textBlk) + tab[i - 1] - 1, (size_t)part);
    WRITELINE(t, &u, out, (int32_t)sizeof out);
  }
  if ((*header & 1) && plain) core_say(t, u, " END");
}

void IVCMP(const int32_t *a, int32_t *sa, const int32_t *b, int32_t *sb, int32_t *length, int32_t *result) {
  *result = 0;
  for (int32_t j = 0; j < *length; ++j) {
    int32_t x = a[*sa - 1 + j], y = b[*sb - 1 + j];
    if (x != y) {
      *result = x > y ? 1 : -1;
      return;
    }
  }
}
