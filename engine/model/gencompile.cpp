/*
 * gencompile.cpp - the compile entry: decides whether the model text must be
 * compiled again, drives the statement compiler over the whole text with the
 * host's progress bar and stop polling around it, builds every set and
 * rejects primitive sets that list a member twice. A successful compilation
 * ends with a snapshot of the text, so that an unchanged model is not
 * compiled again.
 */
#include <cstring>
#include <vector>

#include "core.h"
#include "engine_export.h"
#include "errmsh.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/modelparse.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "tvqtype.h"

TVQ_EXPORT int32_t COMPILE(int32_t *wh, TVQTYPE *t, int32_t *viewLevel);
int32_t NEEDTOCOMPILE(int32_t *wh, TVQTYPE *t);
TVQ_EXPORT int32_t NEEDTOGENERATE(int32_t *wh, TVQTYPE *t);
void OBJVIEWHOOK(int32_t *wh, TVQTYPE *t, int32_t *kind, const char *label, int32_t len, int32_t *status);

namespace {

constexpr int32_t kMregen = 48, kLowmem = 93;  // SET parameter numbers

void say(TVQTYPE *t, int32_t n) {
  int32_t num = n;
  core_msg(t, num);
}

// Reports the stop reason of a poll; true when the run must end.
bool stopped(int32_t *wh, TVQTYPE *t) {
  int32_t r = CHKINTR(t);
  if (r <= 0) return false;
  int32_t n = r == 2 ? 90 : r == 3 ? 109 : 73;
  ERRMSH(wh, t, &n);
  return true;
}

void trace(TVQTYPE *t, const char *line) {
  if (t->traceLevel < 2) return;
  core_say(t, t->curOut, line);
  PRINTB();
}

}  // namespace

namespace {
// True when the model text or the settings changed since snapshot k was
// taken (0 the compile snapshot, 1 the generation snapshot).
int32_t changed_since(int32_t *wh, TVQTYPE *t, int32_t k) {
  if (t->wsInt[kMregen] >= 2) return -1;
  if (t->snapBlk[k] <= 0) return -1;
  if (GENPARMSCHANGED(t) != 0) return -1;
  if (t->wsInt[kLowmem] > 0) return -1;
  if (SAMEMODELTEXT(wh, t, &t->snapBlk[k], &t->snapLen[k]) == 0) return -1;
  if (t->wsInt[kMregen] == 1 && t->comp.extRefCount > 0) return -1;
  return 0;
}
}  // namespace

int32_t NEEDTOCOMPILE(int32_t *wh, TVQTYPE *t) { return changed_since(wh, t, 0); }

int32_t NEEDTOGENERATE(int32_t *wh, TVQTYPE *t) { return changed_since(wh, t, 1); }

void OBJVIEWHOOK(int32_t *, TVQTYPE *, int32_t *, const char *, int32_t, int32_t *status) { *status = 0; }

int32_t COMPILE(int32_t *wh, TVQTYPE *t, int32_t *viewLevel) {
  TvqGen &g = t->gen;
  g.curLine = 0;
  bool barOpen = false;
  auto finish = [&](int32_t result) {
    if (barOpen) TSBREMV();
    g.curLine = 0;
    g.compiling = 0;
    g.compileExec = 0;
    return result;
  };
  if (t->modelLines < 1 || t->lineBlk <= 0) {
    say(t, 5);
    SAVEMODELTEXT(wh, t, &t->snapBlk[0], &t->snapLen[0]);
    return finish(-1);
  }
  if (NEEDTOCOMPILE(wh, t) == 0) return finish(-1);
  int32_t n = blk_i(wh, t, t->lineBlk)[t->modelLines] - 1;
  static const char kCaption[] = " Compiling model ...";
  char caption[sizeof kCaption + 1];
  std::memcpy(caption, kCaption, sizeof kCaption);
  caption[sizeof kCaption - 1] = '\0';
  int32_t steps = n + 1;
  TSBPOST(t, &steps, caption, 21);
  barOpen = true;
  int32_t mode = -1;
  CLRSTAT(&mode);
  if (stopped(wh, t)) return finish(0);
  RLSCOMPANDGEN(wh, t);
  if (*viewLevel >= 2) {
    int32_t kind = 0, st = 0;
    OBJVIEWHOOK(wh, t, &kind, "MODEL:", 6, &st);
  }
  g.compiling = 1;
  int32_t symStart = 0;
  // The statement compiler reports its own errors (message error + 10, and
  // the warning for numbers cut to the engine infinity).
  int32_t status = tavr::comp::compile_model(wh, t, symStart);
  if (status != 0) return finish(0);
  int32_t done = n;
  TSBUPDT(&done);
  if (stopped(wh, t)) return finish(0);
  trace(t, "COMPILATION COMPLETE...");
  int32_t sets = tavr::comp::num_sets(t->comp);
  for (int32_t s = 1; s <= sets; ++s) {
    int32_t st = 0;
    BUILDSET(wh, t, &s, &st);
    if (st != 0) return finish(0);
  }
  int32_t total = t->varRegular + t->varTail;
  int32_t item = -1;
  STATUPD(&t->hostContext, &item, &total);
  if (stopped(wh, t)) return finish(0);
  int32_t derived = -1;
  if (CHECKSETDUPS(wh, t, &derived) != 0) return finish(0);
  SAVEMODELTEXT(wh, t, &t->snapBlk[0], &t->snapLen[0]);
  return finish(-1);
}
