// SKIPWORD: moves the command-line cursor past the word at it.
#include "neighbours.h"
#include "tvqtype.h"

void SKIPWORD(TVQTYPE *t, int32_t *flag) {
  int32_t k = t->cursor < 1 ? 1 : t->cursor;
  if (k > t->cmdLen) return;
  if (t->cmdLine[k - 1] == ' ') return;
  while (k <= t->cmdLen && t->cmdLine[k - 1] != ' ') ++k;
  if (*flag == -1) t->cursor = k;
}
