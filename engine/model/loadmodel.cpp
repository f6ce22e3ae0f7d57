// LOADMODEL: rebuilds the model text store from a NUL-terminated text; a line
// ends at a carriage return (further carriage returns and one line feed after
// it belong to the same line end), tabs become blanks. A text equal to the
// current model text leaves the store unchanged.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core.h"

void LOADMODEL(int32_t *wh, TVQTYPE *t, const char *text, int32_t *, int32_t *cap) {
  std::vector<std::string> lines;
  std::string cur;
  size_t n = std::strlen(text);
  bool open = false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (c == '\r') {
      lines.push_back(cur);
      cur.clear();
      open = false;
      while (i + 1 < n && text[i + 1] == '\r') ++i;
      if (i + 1 < n && text[i + 1] == '\n') ++i;
      continue;
    }
    cur.push_back(c == '\t' ? ' ' : c);
    open = true;
  }
  if (open) lines.push_back(cur);
  std::string joined;
  for (const auto &l : lines) joined += l;
  if (t->lineBlk > 0 && t->textBlk > 0 && (int32_t)lines.size() == t->modelLines) {
    const int32_t *tab = blk_i(wh, t, t->lineBlk);
    bool same = tab[t->modelLines] - 1 == (int32_t)joined.size() &&
                std::memcmp(blk_c(wh, t, t->textBlk), joined.data(), joined.size()) == 0;
    for (int32_t i = 1; same && i <= t->modelLines; ++i)
      same = tab[i] - tab[i - 1] == (int32_t)lines[i - 1].size();
    if (same) return;
  }
  int32_t type = 1, size = std::max<int32_t>(*cap, (int32_t)joined.size() + 1), st = 0;
  SETBLK(&type, &size, wh, t, &t->textBlk, &st);
  if (st != 0) {
    core_msg(t, 0);
    return;
  }
  t->textCap = size;
  type = 2;
  size = (int32_t)lines.size() + 2;
  SETBLK(&type, &size, wh, t, &t->lineBlk, &st);
  if (st != 0) {
    core_msg(t, 0);
    return;
  }
  t->lineCap = size;
  int32_t *tab = blk_i(wh, t, t->lineBlk);
  char *dst = blk_c(wh, t, t->textBlk);
  tab[0] = 1;
  int32_t pos = 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::memcpy(dst + pos - 1, lines[i].data(), lines[i].size());
    pos += (int32_t)lines[i].size();
    tab[i + 1] = pos;
  }
  t->modelLines = (int32_t)lines.size();
}
