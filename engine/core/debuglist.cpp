/*
 * debuglist.cpp - the debug listings of the compiled model that the
 * generator writes at trace level 1 and above: the procedure table
 * (DUMPPROCS) and the set and attribute tables with their member lists
 * (IHSMLIST). Both only read the tables and write to the current output unit.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"

namespace {

std::string num(int32_t v, int w) {
  char b[32];
  std::snprintf(b, sizeof b, "%*d", w, v);
  return b;
}

/* Entry i (1-based) of an integer table; 0 when the table does not exist. */
int32_t at(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i) {
  if (blk <= 0 || i < 1) return 0;
  return blk_i(wh, t, blk)[i - 1];
}

/* Name i of a packed 64-character name table, cut to `width` characters or
 * (width 0) to its last non-blank. */
std::string name_at(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i, int32_t width) {
  if (blk <= 0 || i < 1) return std::string(width, ' ');
  const char *p = blk_c(wh, t, blk) + (size_t)(i - 1) * 64;
  std::string s(p, 64);
  for (char &c : s)
    if (c == '\0') c = ' ';
  if (width > 0) return s.substr(0, (size_t)width);
  size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

void say(TVQTYPE *t, const std::string &line) { core_say(t, t->curOut, line.c_str()); }
void blank(TVQTYPE *t, int32_t n) { core_blank(t, t->curOut, n); }

int32_t settab(int32_t *wh, TVQTYPE *t, int32_t which, int32_t i) { return at(wh, t, t->setBlk[which], i); }

}  // namespace

void DUMPPROCS(int32_t *wh, TVQTYPE *t) {
  const TvqCompiler &c = t->comp;
  const int32_t n = c.numProc;
  if (n <= 0) return;
  // The table grows on demand; its capacity in names is the largest count
  // it holds without growing.
  int32_t maxProcs = c.procName > 0 ? t->bt.size[c.procName] / 16 : 0;
  blank(t, 2);
  say(t, "    PROC COUNT=" + num(n, 6) + " MAX PROCS =" + num(maxProcs, 8));
  blank(t, 1);
  say(t, std::string(" ") + "   PROC ID   NAME/ARGS       " + "  ARGS" + "   INS PTR");
  for (int32_t p = 1; p <= n; ++p) {
    int32_t args = at(wh, t, c.procArgs, p);
    say(t, num(p, 11) + "   " + name_at(wh, t, c.procName, p, 16) + num(args, 6) +
               num(at(wh, t, c.procStart, p), 10));
    int32_t first = at(wh, t, c.procParStart, p);
    for (int32_t a = 0; a < args; ++a)
      say(t, std::string(15, ' ') + name_at(wh, t, c.paramNames, first + a, 16));
  }
  blank(t, 2);
}

void IHSMLIST(int32_t *wh, TVQTYPE *t) {
  const TvqCompiler &c = t->comp;
  const int32_t n = t->setCount;
  if (n <= 0) return;
  blank(t, 2);
  say(t, "    SETS=" + num(n, 6) + " ATTRIBUTES=" + num(c.numAttrs, 6) + " VARS =" + num(c.vars, 8));
  blank(t, 1);
  say(t, "    SET COLLISIONS=" + num(t->gen.setCollisions, 10) + " LOOKUPS=" + num(t->gen.setLookups, 12) +
             " SET REHASHES=" + num(t->gen.setRehashes, 6));
  blank(t, 1);
  say(t, std::string("                     PTR TO      ") + "PTR TO      NO. OF   START OF  START OF");
  say(t, std::string("    INDEX  SET NAME  INDEX STUB  ") + "ATTR STUB   ENTRIES  INDX ENT  ATTR ENT");
  say(t, std::string(11, ' ') + "(KSNAME)" + "  (LXSTUB)" + "    (LASTUB)" + "    (IHSMNMEMS)" + " (INXNTR)" +
             "  (INANTR)" + "  (ITSDNS)");
  say(t, "    " + std::string(78, '-'));
  const int32_t ks = t->setBlk[SB_KSNAME];
  for (int32_t i = 1; i <= n; ++i)
    say(t, num(i, 8) + ")   " + name_at(wh, t, ks, i, 8) + num(settab(wh, t, SB_LXSTUB, i), 8) +
               num(settab(wh, t, SB_LASTUB, i), 12) + num(settab(wh, t, SB_IHSMNMEMS, i), 10) +
               num(settab(wh, t, SB_INXNTR, i), 10) + num(settab(wh, t, SB_INANTR, i), 10) +
               num(settab(wh, t, SB_ITSDNS, i), 10));
  say(t, num(n + 1, 8) + ")   ---" + num(settab(wh, t, SB_LXSTUB, n + 1), 13) +
             num(settab(wh, t, SB_LASTUB, n + 1), 12));

  auto index_sets = [&](int32_t i) { return settab(wh, t, SB_LXSTUB, i + 1) - settab(wh, t, SB_LXSTUB, i); };

  blank(t, 1);
  say(t, "    SET        PRIM SET ELEMENTS");
  say(t, "    (KSNAME)   (KPNAME)");
  say(t, "    " + std::string(28, '-'));
  for (int32_t i = 1; i <= n; ++i) {
    int32_t members = settab(wh, t, SB_IHSMNMEMS, i);
    if (index_sets(i) != 0 || members < 1) continue;
    say(t, "    " + name_at(wh, t, ks, i, 0));
    int32_t first = settab(wh, t, SB_INXNTR, i);
    for (int32_t k = 0; k < members; ++k) say(t, std::string(15, ' ') + name_at(wh, t, c.kpName, first + k, 0));
  }

  blank(t, 1);
  say(t, "     DERIVED SET ELEMENTS (IHSMLIST)");
  say(t, "     -------------------------------");
  for (int32_t i = 1; i <= n; ++i) {
    int32_t nx = index_sets(i);
    if (nx == 0) continue;
    say(t, "     " + name_at(wh, t, ks, i, 0));
    int32_t list = at(wh, t, c.tupleBlk, i);
    int32_t w = nx > 1 ? nx : 1;
    int32_t total = settab(wh, t, SB_IHSMNMEMS, i) * w;
    if (list <= 0) continue;
    // A list shorter than the count (a set being rebuilt) is listed as far as it goes.
    int32_t room = t->bt.size[list];
    for (int32_t k = 1; k <= total && k <= room; ++k) say(t, num(k, 8) + ")" + num(at(wh, t, list, k), 8));
  }

  blank(t, 1);
  say(t, "    INDEX STUB LIST:");
  say(t, "    INDEX     ID OF SET");
  say(t, std::string(14, ' ') + "(NDXSTB)");
  say(t, "    " + std::string(19, '-'));
  for (int32_t k = 1; k <= settab(wh, t, SB_LXSTUB, n + 1) - 1; ++k)
    say(t, num(k, 8) + ")" + num(at(wh, t, c.ndxStb, k), 14));

  blank(t, 1);
  say(t, "    ATTRIBUTE STUB LIST:");
  say(t, "    INDEX   NAME     ID OF OWNER");
  say(t, std::string(12, ' ') + "(KANAME)" + "    (IDOWNR)");
  say(t, "    " + std::string(28, '-'));
  for (int32_t a = 1; a <= c.numAttrs; ++a)
    say(t, num(a, 8) + ")   " + name_at(wh, t, c.kaName, a, 8) + num(at(wh, t, c.idOwnr, a), 12));
  blank(t, 1);
}
