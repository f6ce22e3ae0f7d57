/*
 * tavro.cpp - TAVRO, one whole engine run for a calling program: banner,
 * configuration, a work array sized by bisection, the start-up script
 * AUTOTQ.DAT, the command interpreter, and the close-down.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "service.h"
#include "usrfn.h"

namespace {

const int64_t kWordsPerMB = 262144;
const int32_t kTrialWords = 64000;
const int32_t kSearchGap = 10000;
/* The largest work array a 32-bit word count can address, a multiple of 8. */
const int64_t kMaxWords = (int64_t)TVQ_MAXINT / 8 * 8;

bool can_allocate(int64_t words) {
  void *p = std::malloc((size_t)words * 4);
  if (!p) return false;
  std::free(p);
  return true;
}

void banner(TVQTYPE *t) {
  char line[2200];
  std::snprintf(line, sizeof line, "%s %d.%d.%d.%d (%s)", "  TAVRO/LINUX64", 20, 0, 0, 29, "4 Oct 2023 ");
  core_say(t, t->curOut, line);
  core_blank(t, t->curOut);
  char version[1024], build[1024];
  std::memset(version, 0, sizeof version);
  std::memset(build, 0, sizeof build);
  pxw_get_version_info(version, build);
  size_t cut = std::strcspn(build, "\r\n");
  build[cut] = '\0';
  std::snprintf(line, sizeof line, "  PEXOR API %s (%s)", version, build);
  core_say(t, t->curOut, line);
  core_blank(t, t->curOut);
  core_say(t, t->curOut, "  Type HELP for help, COM for the list of commands.");
  core_blank(t, t->curOut);
}

}  // namespace

void OPENSTARTUP(TVQTYPE *t) {
  FILE *f = std::fopen("AUTOTQ.DAT", "r");
  if (!f) return;
  t->srcDepth = 1;
  t->cmdLen = 0;
  t->srcStack[1] = reinterpret_cast<intptr_t>(f);
  t->curSource = t->srcStack[1];
}

void CLOSECMDFILES(TVQTYPE *t) {
  for (int32_t d = t->srcDepth; d >= 1; --d) {
    intptr_t src = t->srcStack[d];
    if (src != 0 && src != TVQ_HOSTBUF && src != t->termIn) std::fclose(reinterpret_cast<FILE *>(src));
    t->srcStack[d] = 0;
  }
  t->srcDepth = 0;
  t->curSource = t->termIn;
}

int32_t TAVRO(TVQTYPE *t, intptr_t *context) {
  t->workAddr = 0;
  t->pxModel = 0;
  banner(t);
  char d1[800], d2[800];
  std::memset(d1, ' ', sizeof d1);
  std::memset(d2, ' ', sizeof d2);
  int32_t exists = 0, errors = 0, pl = t->pathLimit;
  GETCONFIG(t, d1, 800, d2, 800, &pl, &exists, &errors);
  if (errors > 0) core_msg(t, 132);
  t->curSource = t->termIn;

  int32_t result = 0;
  int32_t *heap = nullptr;
  int64_t W = kWordsPerMB * (int64_t)t->wsInt[P_MXMEMB];
  if (W > kMaxWords) W = kMaxWords; /* a 32-bit word count caps the configured size */
  int64_t S = 0;
  if (can_allocate(kTrialWords)) {
    if (can_allocate(W)) {
      S = W / 8 * 8;
    } else {
      int64_t lo = kTrialWords, hi = W;
      while (hi - lo > kSearchGap) {
        int64_t mid = (lo + hi) / 2;
        if (can_allocate(mid)) lo = mid;
        else hi = mid;
      }
      S = (int64_t)(0.9f * (float)lo);
      S = S / 8 * 8;
    }
    heap = static_cast<int32_t *>(std::malloc((size_t)S * 4));
  }
  if (heap) {
    t->bt.totalWords = (int32_t)S;
    INTMEM(heap, t);
    t->workAddr = reinterpret_cast<intptr_t>(heap);
    OPENSTARTUP(t);
    COMMND(heap, t, context);
    while (t->divDepth > 0) DORVRT(t);
    CLOSECMDFILES(t);
    RLSCOMPANDGEN(heap, t);
    FREELIBRARY(t);
    result = 1;
  }
  if (t->pxModel != 0) {
    (void)pxw_delete_model(t);
    t->pxModel = 0;
  }
  t->workAddr = 0;
  t->heapAddr = 0;
  std::free(heap);
  return result;
}
