// READNAMEARG: the name that follows on the command line.
#include <cstring>

#include "neighbours.h"
#include "tvqtype.h"

void READNAMEARG(TVQTYPE *t, char *buf, int32_t len, int32_t *, int32_t *length) {
  *length = 0;
  int32_t flag = -1;
  SKIPWORD(t, &flag);
  int32_t k = t->cursor < 1 ? 1 : t->cursor;
  while (k <= t->cmdLen && t->cmdLine[k - 1] == ' ') ++k;
  int32_t n = 0;
  int32_t depth = 0;
  while (k <= t->cmdLen && n < len) {
    char c = t->cmdLine[k - 1];
    if (c == ' ' && depth == 0) break;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    buf[n++] = c;
    ++k;
  }
  *length = n;
  t->cursor = k;
}
