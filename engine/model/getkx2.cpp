// GETKX2: next non-blank character of a text, skipping comments to ";" and line marks.
#include "neighbours.h"
#include "tvqtype.h"

void GETKX2(TVQTYPE *t, const char *comment, int32_t, const char *text, int32_t, int32_t *pos,
            int32_t *end, int32_t *, char *ch) {
  char cc = comment ? comment[0] : ' ';
  int32_t p = *pos;
  while (true) {
    ++p;
    if (p > *end) { *pos = *end + 1; *ch = ' '; return; }
    char c = text[p - 1];
    if (c == '\0' && p + 4 <= *end) { p += 4; (void)t; continue; }
    if (c == ' ') continue;
    if (cc != ' ' && c == cc) {
      while (p <= *end && text[p - 1] != ';') ++p;
      continue;
    }
    *pos = p;
    *ch = c;
    return;
  }
}
