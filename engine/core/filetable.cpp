/*
 * filetable.cpp - the table of files a model's statements open (one stream
 * per name, shared by every statement that names it, closed together) and
 * the output diversions: DIV/RVRT nesting ten deep and the log file of a
 * calling program (DVRTOUT/RVRTOUT).
 */
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "core.h"

void INITFILES(TVQTYPE *t) {
  TvqFileTable &ft = t->ft;
  ft.capacity = TVQ_NFILES;
  for (int32_t i = 1; i <= TVQ_NFILES; ++i) {
    TvqFileEntry &e = ft.e[i];
    e.next = i < TVQ_NFILES ? i + 1 : 0;
    e.prev = i - 1;
    e.stream = 0;
    e.bufBlock = 0;
    e.recLen = 0;
    e.recPos = 1;
  }
  ft.freeHead = 1;
  ft.usedHead = 0;
  ft.current = 0;
  ft.dataEntry = 0;
  t->scanState[0] = 1;
  t->scanState[1] = 0;
  t->scanState[2] = 0;
  t->scanState[3] = 1;
}

int32_t NEWFILE(TVQTYPE *t, const char *name, int32_t len, intptr_t *stream) {
  TvqFileTable &ft = t->ft;
  if (ft.freeHead == 0) {
    *stream = 0;
    return 1;
  }
  int32_t k = ft.freeHead;
  TvqFileEntry &e = ft.e[k];
  ft.freeHead = e.next;
  if (ft.freeHead) ft.e[ft.freeHead].prev = 0;
  e.next = ft.usedHead;
  e.prev = 0;
  if (ft.usedHead) ft.e[ft.usedHead].prev = k;
  ft.usedHead = k;
  ft.current = k;
  std::memset(e.name, ' ', sizeof e.name);
  int32_t n = 0;
  while (n < len && n < 256 && name[n] != '\0') ++n;
  std::memcpy(e.name, name, (size_t)n);
  if (n < (int32_t)sizeof e.name) e.name[n] = '\0';
  e.stream = *stream;
  e.recLen = 0;
  e.recPos = 1;
  e.bufBlock = 0;
  return 0;
}

int32_t FINDFILE(TVQTYPE *t, const char *name, int32_t len) {
  char want[520];
  int32_t n = 0;
  while (n < len && n < 512 && name[n] != '\0') ++n;
  std::memcpy(want, name, (size_t)n);
  want[n] = '\0';
  for (int32_t k = t->ft.usedHead; k != 0; k = t->ft.e[k].next) {
    char have[520];
    std::memcpy(have, t->ft.e[k].name, 512);
    have[512] = '\0';
    if (strcasecmp(have, want) == 0) return k;
  }
  return 0;
}

void FREEFILE(TVQTYPE *t, int32_t *entry) {
  TvqFileTable &ft = t->ft;
  int32_t k = *entry;
  if (k < 1 || k > TVQ_NFILES || ft.e[k].stream == 0) return;
  TvqFileEntry &e = ft.e[k];
  std::fclose(reinterpret_cast<FILE *>(e.stream));
  e.stream = 0;
  if (ft.current == k) ft.current = 0;
  RLSBLK(t, &e.bufBlock);
  if (ft.usedHead == k) ft.usedHead = e.next;
  if (e.prev) ft.e[e.prev].next = e.next;
  if (e.next) ft.e[e.next].prev = e.prev;
  if (ft.dataEntry == k) ft.dataEntry = 0;
  e.next = ft.freeHead;
  e.prev = 0;
  if (ft.freeHead) ft.e[ft.freeHead].prev = k;
  ft.freeHead = k;
}

void CLOSEFILES(TVQTYPE *t, int32_t *mark) {
  TvqFileTable &ft = t->ft;
  ft.dataEntry = 0;
  while (ft.usedHead != *mark && ft.usedHead != 0) {
    int32_t k = ft.usedHead;
    TvqFileEntry &e = ft.e[k];
    RLSBLK(t, &e.bufBlock);
    if (e.stream) std::fclose(reinterpret_cast<FILE *>(e.stream));
    e.stream = 0;
    ft.usedHead = e.next;
    if (ft.usedHead) ft.e[ft.usedHead].prev = 0;
    e.next = ft.freeHead;
    e.prev = 0;
    if (ft.freeHead) ft.e[ft.freeHead].prev = k;
    ft.freeHead = k;
  }
  ft.current = *mark;
}

void DODIVE(TVQTYPE *t, int32_t *nameLen, const char *name, int32_t, const char *mode, int32_t mlen,
            int32_t *status) {
  if (t->divDepth >= t->divLimit) {
    *status = 1;
    return;
  }
  FILE *f = nullptr;
  if (*nameLen < 1) {
    intptr_t s = 0;
    int32_t m = 0;
    (void)OPENCMDFILE(t, &s, &m);
    if (s == 0) {
      *status = 2;
      return;
    }
    f = reinterpret_cast<FILE *>(s);
  } else {
    char fn[1024];
    int32_t n = *nameLen < 1023 ? *nameLen : 1023;
    std::memcpy(fn, name, (size_t)n);
    fn[n] = '\0';
    int32_t ml = 0;
    while (ml < mlen && ml < 7 && mode[ml] != '\0' && mode[ml] != ' ') ++ml;
    /* text mode is the only mode here: drop a "t" */
    char clean[8];
    int32_t c = 0;
    for (int32_t i = 0; i < ml; ++i)
      if (mode[i] != 't') clean[c++] = mode[i];
    clean[c] = '\0';
    f = std::fopen(fn, c ? clean : "w");
    if (!f) {
      std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
      std::memcpy(t->msg.text1, fn, (size_t)n);
      *status = 2;
      return;
    }
  }
  t->divDepth += 1;
  t->divStack[t->divDepth] = t->curOut;
  t->curOut = reinterpret_cast<intptr_t>(f);
  *status = 0;
}

void DORVRT(TVQTYPE *t) {
  if (t->divDepth <= 0) return;
  if (t->curOut != t->termOut && t->curOut != 0) std::fclose(reinterpret_cast<FILE *>(t->curOut));
  t->curOut = t->divStack[t->divDepth];
  t->divDepth -= 1;
}

void DVRTOUT(TVQTYPE *t, const char *name, int32_t len, int32_t *status) {
  if (t->termOut != 0 && t->termOut == t->curOut) {
    *status = 1;
    return;
  }
  char fn[520];
  int32_t n = 0;
  while (n < len && n < 512 && name[n] != '\0') ++n;
  std::memcpy(fn, name, (size_t)n);
  fn[n] = '\0';
  FILE *f = std::fopen(fn, "w");
  if (!f) {
    *status = 1;
    return;
  }
  t->termOut = reinterpret_cast<intptr_t>(f);
  t->curOut = t->termOut;
  *status = 0;
}

void RVRTOUT(TVQTYPE *t) {
  if (t->curOut != 0) {
    std::fclose(reinterpret_cast<FILE *>(t->curOut));
    t->termOut = 0;
    t->curOut = 0;
  }
}
