/*
 * listcmd.cpp - the COM and CAT listings: the terminal commands grouped by
 * help category, and CAT's questions for the categories to show.
 */
#include <cstdio>
#include <cstring>

#include "core.h"

namespace {
const char *const kCategories[9] = {"Information ", "Input   ", "Display ", "File Output ", "Solution",
                                    "Problem Editing ", "Quit", "System Parameters   ", "Miscellaneous   "};
}

void LISTCATEGORY(TVQTYPE *t, intptr_t *unit, int32_t *category) {
  int32_t width = t->wsInt[P_LINLEN] - 6;
  if (width < 8) width = 8;
  char *scratch = t->cmdLine;
  std::memset(scratch, ' ', (size_t)width);
  int32_t c = 1;
  bool any = false;
  auto flush = [&]() {
    char out[TVQ_LINE_CAP + 16];
    std::memset(out, ' ', sizeof out);
    int32_t n = c < 124 ? c : 124;
    std::memcpy(out + 6, scratch, (size_t)n);
    WRITELINE(t, unit, out, (int32_t)sizeof out);
    std::memset(scratch, ' ', (size_t)width);
    c = 1;
    any = false;
  };
  for (int32_t e = 1; e <= 70; ++e) {
    if (core_command_category(e) != *category) continue;
    int32_t kl = 0;
    const char *kw = core_keyword(e, &kl);
    std::memcpy(scratch + c - 1, kw, (size_t)kl);
    any = true;
    c += 8;
    if (c + 8 > width) flush();
  }
  if (any) flush();
  t->cmdLen = 0;
}

void LISTCOMMANDS(TVQTYPE *t, intptr_t *unit, int32_t *mode) {
  intptr_t u = *unit;
  t->pageLines = 2;
  core_blank(t, u);
  core_say(t, u, " TAVRO commands by category.  For information on a specific command, type:");
  core_say(t, u, " 'HELP command-name'.");
  core_blank(t, u);
  for (int32_t w = 1; w <= 9; ++w) {
    char line[64];
    std::snprintf(line, sizeof line, " %3d) %s", w, kCategories[w - 1]);
    core_say(t, u, line);
    if (*mode == 0) LISTCATEGORY(t, &u, &w);
  }
  core_blank(t, u);
  if (*mode == 0) return;
  for (;;) {
    char line[64];
    std::snprintf(line, sizeof line, " Which category is of interest (1 to%3d)?", 9);
    core_say(t, u, line);
    t->pageLines = 0;
    t->cmdLen = 0;
    NEXTCMDWORD(t);
    int32_t st = 1;
    double v = 0.0;
    if (t->cmdLen >= 1) CMDNUM(t, &st, &v);
    int32_t k = (int32_t)v;
    if (st != 0 || k < 1 || k > 9) return;
    core_say(t, u, " The commands in this category are:");
    LISTCATEGORY(t, &u, &k);
  }
}
