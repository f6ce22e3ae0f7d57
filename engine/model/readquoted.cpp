// READQUOTED: the quoted text that follows the command word.
#include <cstring>

#include "neighbours.h"
#include "tvqtype.h"

void READQUOTED(TVQTYPE *t, char *buf, int32_t len, int32_t *, int32_t *length) {
  *length = 0;
  int32_t flag = -1;
  SKIPWORD(t, &flag);
  int32_t k = t->cursor < 1 ? 1 : t->cursor;
  while (k <= t->cmdLen && t->cmdLine[k - 1] == ' ') ++k;
  if (k > t->cmdLen) return;
  char q = t->cmdCopy[k - 1];
  if (q != '"' && q != '\'') return;
  int32_t e = k + 1;
  while (e <= t->cmdLen && t->cmdCopy[e - 1] != q) ++e;
  int32_t n = e - k - 1;
  if (n > len) n = len;
  std::memcpy(buf, t->cmdCopy + k, (size_t)n);
  *length = n;
  t->cursor = e;
}
