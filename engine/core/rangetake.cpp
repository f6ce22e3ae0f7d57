/*
 * rangetake.cpp - the RANGE command's checks before the range report, the
 * TAKE command, name lookup over the compiled model's name tables in their
 * fixed order, and the GUI's class query of a named scalar.
 */
#include <cstdio>
#include <cstring>

#include "core.h"
#include "neighbours.h"

namespace {
/* Kind number of each name table, in search order (index into nameTab*). */
const int32_t kKinds[13] = {1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13};

/* The compiler's plain 64-character name table of a kind: sets, attributes,
 * scalar variables and named rows; none for the other kinds. */
void plain_table(TVQTYPE *t, int32_t kind, int32_t *blk, int32_t *count) {
  *blk = 0;
  *count = 0;
  switch (kind) {
    case 1: *blk = t->setBlk[SB_KSNAME], *count = t->setCount; break;
    case 4: *blk = t->comp.kaName, *count = t->comp.numAttrs; break;
    case 5: *blk = t->comp.scalarNames, *count = t->comp.numScalars; break;
    case 2: *blk = t->comp.rowNames, *count = t->comp.numRowNames; break;
    default: break;
  }
}
}

void DORANGE(int32_t *wh, TVQTYPE *t) {
  if (t->modelLines <= 0) {
    core_msg(t, 5);
    return;
  }
  if (t->compCount1 <= 0 && t->compCount2 <= 0) {
    core_msg(t, 88);
    return;
  }
  if (t->nIntVars > 0) {
    core_msg(t, 121);
    return;
  }
  if (t->nQuadTerms > 0) {
    core_msg(t, 232);
    return;
  }
  if (t->wsInt[46] != 2) { /* DUALCO: prices and ranges */
    core_msg(t, 122);
    return;
  }
  int32_t ok = 0;
  TSTOPT(wh, t, &ok);
  if (ok == 0) core_msg(t, 92);
  RANGEREPORT(wh, t);
}

void TAKECMD(int32_t *, TVQTYPE *t) {
  if (t->srcDepth >= t->srcLimit) {
    core_msg(t, 6);
    return;
  }
  intptr_t stream = 0;
  int32_t mode = 1;
  (void)OPENCMDFILE(t, &stream, &mode);
  if (stream == 0) return;
  t->curSource = stream;
  t->srcDepth += 1;
  t->srcStack[t->srcDepth] = stream;
  t->cmdLen = 0;
  t->cursor = 1;
}

void FINDNAME(int32_t *wh, TVQTYPE *t, const char *name, int32_t len, int32_t *kind, int32_t *index) {
  int32_t n = 0;
  int32_t lim = t->nameLimit > 0 ? t->nameLimit : 64;
  while (n < len && n < lim && name[n] != ' ' && name[n] != '\0') ++n;
  char key[64];
  std::memset(key, ' ', sizeof key);
  std::memcpy(key, name, (size_t)n);
  *kind = 0;
  *index = 0;
  for (int32_t i = 0; i < 13; ++i) {
    int32_t k = kKinds[i];
    if (k == 3) {
      if (t->compNameCount <= 0) continue;
      int32_t cnt = t->compNameCount, w = 64, idx = 0;
      NAMESEARCH(key, 64, t->compNames, (int32_t)sizeof t->compNames, &cnt, &w, &idx);
      if (idx <= cnt) {
        *kind = 3;
        *index = idx;
        return;
      }
      continue;
    }
    if (t->nameTabCount[i] <= 0) {
      // Without a hashed table of this kind, the compiler's own plain table
      // of the same names (when it keeps one) answers in its place.
      int32_t blk = 0, cnt = 0;
      plain_table(t, k, &blk, &cnt);
      if (blk <= 0 || cnt <= 0) continue;
      int32_t w = 64, idx = 0;
      NAMESEARCH(key, 64, blk_c(wh, t, blk), cnt * 64, &cnt, &w, &idx);
      if (idx >= 1 && idx <= cnt) {
        *kind = k;
        *index = idx;
        return;
      }
      continue;
    }
    int32_t idx = 0;
    HASHLOOK(wh, t, &t->nameTabBlk[i], key, &n, &t->nameTabCtl[i][0], &t->nameTabCtl[i][1], &idx);
    if (idx > 0) {
      *kind = k;
      *index = idx;
      return;
    }
  }
}

int32_t GETSCALARCLASS(int32_t *wh, TVQTYPE *t, const char *name, int32_t len) {
  int32_t kind = 0, index = 0;
  FINDNAME(wh, t, name, len, &kind, &index);
  if (kind != 5 || t->scalarClassBlk <= 0) return -1;
  return blk_i(wh, t, t->scalarClassBlk)[index - 1];
}

void STRONGCOMPS(int32_t *np, int32_t *, const int32_t *first, const int32_t *last, const int32_t *succ,
                 int32_t *order, int32_t *position, int32_t *blocks, int32_t *low, int32_t *parent,
                 int32_t *components) {
  /* arrays are 1-based in the caller's view: element v at [v - 1] */
  const int32_t n = *np;
  *components = 0;
  if (n <= 0) return;
  for (int32_t v = 1; v <= n; ++v) {
    low[v - 1] = n + 1;
    position[v - 1] = 0;
    order[v - 1] = first[v - 1];
  }
  int32_t count = 0, comps = 0, depth = 0, root = 0;
  while (count < n) {
    do ++root;
    while (position[root - 1] != 0);
    int32_t v = root;
    /* visit */
    depth = depth + 1;
    low[v - 1] = depth;
    position[v - 1] = depth;
    blocks[n - depth] = v;
    for (;;) {
      bool descended = false;
      while (order[v - 1] <= last[v - 1]) {
        int32_t w = succ[order[v - 1] - 1];
        order[v - 1] += 1;
        if (position[w - 1] == 0) {
          parent[w - 1] = v;
          v = w;
          depth += 1;
          low[v - 1] = depth;
          position[v - 1] = depth;
          blocks[n - depth] = v;
          descended = true;
          break;
        }
        if (low[w - 1] < low[v - 1]) low[v - 1] = low[w - 1];
      }
      if (descended) continue;
      if (low[v - 1] >= position[v - 1]) {
        comps += 1;
        int32_t start = count + 1;
        for (;;) {
          int32_t x = blocks[n - depth];
          depth -= 1;
          count += 1;
          position[x - 1] = count;
          low[x - 1] = n + 1;
          if (x == v) break;
        }
        blocks[comps - 1] = start; /* after the pops: the stack slots above are free now */
        if (depth == 0) break;
      }
      int32_t u = parent[v - 1];
      if (low[v - 1] < low[u - 1]) low[u - 1] = low[v - 1];
      v = u;
    }
  }
  for (int32_t v = 1; v <= n; ++v) order[position[v - 1] - 1] = v;
  *components = comps;
}

namespace {
/* Name number index of a packed table of 64-character names, trailing blanks cut. */
void table_name(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t count, int32_t *index, char *name, int32_t nl,
                int32_t *length) {
  if (*index < 1 || *index > count || blk <= 0) {
    *length = 0;
    return;
  }
  const char *p = blk_c(wh, t, blk) + (size_t)(*index - 1) * 64;
  int32_t n = 64;
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  if (n > nl) n = nl;
  std::memcpy(name, p, (size_t)n);
  *length = n;
}
}  // namespace

void GETSETNAME(int32_t *wh, TVQTYPE *t, int32_t *index, char *name, int32_t nl, int32_t *length) {
  table_name(wh, t, t->setBlk[SB_KSNAME], t->setCount, index, name, nl, length);
}

void GTATTR(int32_t *wh, TVQTYPE *t, int32_t *index, char *name, int32_t nl, int32_t *length) {
  table_name(wh, t, t->comp.kaName, t->comp.numAttrs, index, name, nl, length);
}

void CHKDUPNAMES(int32_t *wh, TVQTYPE *t) {
  const int32_t n = t->comp.numPrimNames;
  if (n <= 0 || t->comp.kpName <= 0) return;
  int32_t found = 0;
  int32_t slot[3] = {0, 0, 0};
  char name[64];
  for (int32_t i = 1; i <= n && found < 3; ++i) {
    /* copied out first: the lookup may not move blocks, but the table is
     * read through a pointer that any later change would invalidate */
    std::memcpy(name, blk_c(wh, t, t->comp.kpName) + (size_t)(i - 1) * 64, 64);
    int32_t kind = 0, index = 0;
    FINDNAME(wh, t, name, 64, &kind, &index);
    if (kind != 0) slot[found++] = i;
  }
  if (found == 0) return;
  for (int32_t k = 0; k < 3; ++k) t->msg.iarg[k] = slot[k];
  core_msg(t, 146);
}

void SAMEDBTEXT(int32_t *wh, TVQTYPE *t, const char *text, int32_t, int32_t *length, int32_t *result) {
  *result = 0;
  if (t->dbKeptBlk <= 0 || t->dbKeptLen != *length) return;
  const char *kept = blk_c(wh, t, t->dbKeptBlk);
  for (int32_t i = 0; i < *length; ++i)
    if (kept[i] != text[i]) return;
  *result = 1;
}
