/*
 * cmdline.cpp - the terminal command table, the keyword matcher and the
 * readers that take a command's arguments from the command line: the next
 * word, a reply to a prompt, a number, a sign, a model line number and a
 * line range.
 */
#include <cmath>
#include <cstring>

#include "core.h"
#include "neighbours.h"

namespace {

struct CommandDef {
  const char *keyword;
  int32_t category; /* 0 = not listed */
  int32_t hiddenOk;
};

/* Entries 31, 41 and 42 are placeholders ("x", never matched: input is
 * upper-cased); entry 44 holds no command. A keyword that is a prefix of
 * another comes after it (GENL before GEN). */
const CommandDef kCommands[70] = {
    {"MODEL", 2, 1},  {"LOOK", 3, 0},    {"QUIT", 7, 1},   {"COM", 1, 1},       {"CAT", 1, 1},
    {"TAKE", 2, 1},   {"GO", 5, 1},      {"DEL", 6, 1},    {"EXT", 6, 1},       {"ALT", 6, 1},
    {"DIV", 4, 1},    {"RVRT", 4, 1},    {"REV", 0, 1},    {"TRACE", 0, 0},     {"EDIT", 0, 0},
    {"SOLU", 5, 1},   {"NONZ", 5, 1},    {"SAVE", 4, 1},   {"GENL", 0, 0},      {"GEN", 3, 0},
    {"HELP", 1, 1},   {"PAGE", 8, 1},    {"IPTOL", 0, 1},  {"RANGE", 5, 1},     {"TERS", 8, 1},
    {"VERB", 8, 1},   {"BAT", 0, 1},     {"MEM", 1, 1},    {"CLRMEM", 0, 0},    {"SMPS", 4, 0},
    {"x", 0, 0},      {"PAUS", 3, 1},    {"TIME", 9, 1},   {"MIN", 0, 1},       {"MAX", 0, 1},
    {"BIP", 0, 1},    {"WIDTH", 8, 1},   {"HMODEL", 0, 1}, {"HIDE", 3, 1},      {"SET", 8, 1},
    {"x", 0, 0},      {"x", 0, 0},       {"FREEZE", 8, 1}, {"", 0, 0},          {"STATS", 3, 0},
    {"PICTURE", 3, 0}, {"RMPS", 2, 1},   {"FRMPS", 2, 1},  {"DBUID", 8, 1},     {"DBPWD", 8, 1},
    {"DEBUG", 5, 1},  {"SMPI", 4, 0},    {"INT", 0, 1},    {"GIN", 0, 1},       {"FREE", 0, 1},
    {"SLB", 0, 1},    {"SUB", 0, 1},     {"APISET", 8, 1}, {"DUAL", 3, 0},      {"VECTOR", 0, 0},
    {"XDETEQ", 3, 0}, {"SCENE", 3, 0},   {"RMPI", 2, 1},   {"SHOWNL", 3, 0},    {"HEXT", 0, 1},
    {"SLPF", 0, 0},   {"RLPF", 2, 0},    {"SOLVERPAR", 0, 1}, {"LISTFIX", 3, 0}, {"VERSION", 1, 1}};

/* Reads the next line of the current command source as READREPLY does. */
void read_reply_line(TVQTYPE *t, const char *prompt, int32_t units) {
  int32_t cap = TVQ_LINE_CAP, mode = 1;
  (void)NEXTINPUTCH(t, prompt, &units, t->cmdLine, &cap, &t->cursor, &t->cmdLen, &mode);
}

}  // namespace

const char *core_keyword(int32_t number, int32_t *len) {
  const char *k = (number >= 1 && number <= 70) ? kCommands[number - 1].keyword : "";
  *len = (int32_t)std::strlen(k);
  return k;
}
int32_t core_command_category(int32_t number) {
  return (number >= 1 && number <= 70) ? kCommands[number - 1].category : 0;
}
int32_t core_command_hidden_ok(int32_t number) {
  return (number >= 1 && number <= 70) ? kCommands[number - 1].hiddenOk : 0;
}

int32_t MATCHCOMMAND(TVQTYPE *t, int32_t *full) {
  int32_t k0 = t->cursor < 1 ? 1 : t->cursor;
  const char *line = t->cmdLine;
  int32_t n = t->cmdLen;
  int32_t candidate = 0;
  *full = 0;
  for (int32_t e = 1; e <= 70; ++e) {
    const char *kw = kCommands[e - 1].keyword;
    int32_t kl = (int32_t)std::strlen(kw);
    if (kl == 0) continue;
    int32_t i = 0;
    for (; i < kl; ++i) {
      int32_t p = k0 + i;
      if (p > n || line[p - 1] == ' ') break; /* the word ended */
      if (line[p - 1] != kw[i]) {
        i = -1;
        break;
      }
    }
    if (i == kl) {
      *full = 1;
      return e;
    }
    if (i > 0) {
      if (candidate) return MATCH_AMBIGUOUS;
      candidate = e;
    }
  }
  return candidate ? candidate : MATCH_NONE;
}

void NEXTCMDWORD(TVQTYPE *t) {
  int32_t c = t->cursor + 1;
  while (c <= t->cmdLen && t->cmdLine[c - 1] == ' ') ++c;
  t->cursor = c;
  if (c <= t->cmdLen && t->cmdLine[c - 1] != t->chComment) return;
  t->cmdLen = 0;
  read_reply_line(t, t->curPrompt, 1);
}

void READREPLY(TVQTYPE *t, const char *prompt, int32_t units) {
  read_reply_line(t, prompt, units);
  /* a host quit or the end of the caller's script is no reply: the command
   * ends and the interpreter then sees QUIT */
  if (t->quitPending) t->cmdLen = 0;
}

void UPCASEKEEP(char *text, int32_t count, char *copy) {
  for (int32_t i = 0; i < count; ++i) {
    copy[i] = text[i];
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = (char)(text[i] - 'a' + 'A');
  }
}

void CMDNUM(TVQTYPE *t, int32_t *status, double *value) {
  int32_t pos = t->cursor - 1;
  if (pos < 0) pos = 0;
  int32_t end = t->cmdLen;
  TXT2NM(t, t->cmdLine, TVQ_LINE_CAP, &pos, &end, status, value);
  if (*status == 0) t->cursor = pos;
}

void CMDSIGN(TVQTYPE *t, double *sign) {
  int32_t k = t->cursor < 1 ? 1 : t->cursor;
  while (k <= t->cmdLen && t->cmdLine[k - 1] == ' ') ++k;
  *sign = 0.0;
  if (k > t->cmdLen) return;
  char c = t->cmdLine[k - 1];
  if (c == '+' || c == '-') {
    *sign = c == '+' ? 1.0 : -1.0;
    t->cursor = k + 1;
  }
}

char CMDNEXTCH(TVQTYPE *t) {
  if (t->cursor > t->cmdLen) {
    t->cursor = t->cmdLen + 1;
    return ' ';
  }
  int32_t c = t->cursor + 1;
  while (c <= t->cmdLen && t->cmdLine[c - 1] == ' ') ++c;
  t->cursor = c;
  if (c > t->cmdLen) {
    t->cursor = t->cmdLen + 1;
    return ' ';
  }
  return t->cmdLine[c - 1];
}

char CMDNEXTKX(TVQTYPE *t, const char *comment, int32_t lc) {
  char ch = ' ';
  int32_t end = t->cmdLen, flag = -1;
  GETKX2(t, comment, lc, t->cmdLine, (int32_t)sizeof t->cmdLine, &t->cursor, &end, &flag, &ch);
  return ch;
}

int32_t GETLINENUM(TVQTYPE *t) {
  int32_t keep = t->cursor;
  int32_t st = 1;
  double v = 0.0;
  CMDNUM(t, &st, &v);
  if (st != 0 || std::fabs(v) > TVQ_MAXINT || v != std::floor(v) || v < 1 || v > t->modelLines) {
    t->cursor = keep;
    return 0;
  }
  t->cursor += 1;
  return (int32_t)v;
}

void GETLINERANGE(int32_t *, TVQTYPE *t, int32_t *first, int32_t *last) {
  for (;;) {
    *first = 0;
    *last = 0;
    read_reply_line(t, "Row?", 2);
    if (t->cmdLen < 1) return;
    int32_t k = t->cursor;
    if (k >= 1 && k + 2 <= t->cmdLen && std::memcmp(t->cmdLine + k - 1, "ALL", 3) == 0) {
      *first = 1;
      *last = t->modelLines;
      t->cursor = k + 3;
      return;
    }
    int32_t a = GETLINENUM(t);
    if (a == 0) {
      t->msg.iarg[0] = t->modelLines;
      core_msg(t, 4);
      t->cmdLen = 0;
      continue;
    }
    *first = *last = a;
    int32_t before = t->cursor;
    /* on to the next character that is no blank */
    int32_t c = t->cursor;
    while (c <= t->cmdLen && (t->cmdLine[c - 1] == ' ' || t->cmdLine[c - 1] == ',')) ++c;
    if (c > t->cmdLen) return;
    t->cursor = c;
    int32_t b = GETLINENUM(t);
    if (b == 0) {
      t->cursor = before;
      return;
    }
    if (b < a) {
      t->msg.iarg[0] = t->modelLines;
      core_msg(t, 4);
      t->cmdLen = 0;
      continue;
    }
    *last = b;
    return;
  }
}
