/*
 * askvalues.cpp - values a model leaves open for the run: ASKVALUES asks the
 * host for every data value or starting value still unset, one variable at a
 * time (ASKONE), and WARNPROMPT shows the text of an @WARN in the host's
 * warning dialog so that the user can stop the run.
 */
#include <cmath>
#include <cstring>

#include "core.h"
#include "hostcb.h"
#include "../model/printnames.h"

namespace {
const char kWarnDefault[] =
    "TAVRO has encountered an @WARN function in the model. Please press the OK button to continue, or "
    "press Cancel to halt the solver.";

double &value_of(int32_t *wh, TVQTYPE *t, int32_t v) { return blk_d(wh, t, t->varBlk[VT_VALUE])[v - 1]; }
int32_t status_of(int32_t *wh, TVQTYPE *t, int32_t v) { return blk_i(wh, t, t->varBlk[VT_STATUS])[v - 1]; }
}  // namespace

void ASKONE(int32_t *wh, TVQTYPE *t, int32_t *var, int32_t *mode, int32_t *status) {
  *status = 0;
  const int32_t v = *var;
  if (v < 1 || v > t->varCap || t->varBlk[VT_VALUE] <= 0) return;
  if (std::fabs(value_of(wh, t, v)) < t->inf) return; /* known already */
  char name[TVQ_LINE_CAP + 8];
  int32_t room = t->wsInt[P_LINLEN] - 2;
  if (room < 1) room = 1;
  if (room > TVQ_LINE_CAP) room = TVQ_LINE_CAP;
  int32_t len = room;
  std::memset(name, ' ', sizeof name);
  int32_t vv = v;
  MKVARNAME(wh, t, &vv, name, &len);
  if (len < 0) len = 0;
  if (len > room) len = room;
  name[len] = '\0';
  int32_t hostMode = *mode == 1 ? 1 : 0;
  double value = 0.0;
  int32_t cancelled = 0;
  (void)GETRTIC(name, len, &hostMode, &value, &cancelled);
  /* the host's value is kept whatever the answer; re-read the block, since
   * the name builder may have moved blocks */
  value_of(wh, t, v) = value;
  *status = cancelled;
}

void ASKVALUES(int32_t *wh, TVQTYPE *t, int32_t *mode, int32_t *status) {
  *status = 0;
  const int32_t which = *mode == 1 ? 0 : 1;
  const int32_t count = t->askLists[which][1];
  const int32_t slide = t->gm.slide;
  for (int32_t k = 1; k <= count; ++k) {
    int32_t list = t->askLists[which][0];
    if (list <= 0) break;
    int32_t v = blk_i(wh, t, list)[k - 1];
    if (slide > 0 && v > slide) v -= slide;
    if (which == 1 && v >= 1 && v <= t->varCap && t->varBlk[VT_STATUS] > 0 && status_of(wh, t, v) >= 4) continue;
    int32_t st = 0;
    ASKONE(wh, t, &v, mode, &st);
    if (st >= 1) {
      *status = 1;
      return;
    }
  }
}

void WARNPROMPT(TVQTYPE *t, const char *text, int32_t, int32_t *first, int32_t *length, int32_t *answer) {
  char buf[TVQ_LINE_CAP + 8];
  int32_t n;
  if (*length >= 1 && *first >= 1) {
    n = *length;
    int32_t cap = t->wsInt[P_LINLEN] - 1;
    if (cap > TVQ_LINE_CAP) cap = TVQ_LINE_CAP;
    if (cap < 1) cap = 1;
    if (n > cap) n = cap;
    std::memcpy(buf, text + (*first - 1), (size_t)n);
  } else {
    n = (int32_t)sizeof kWarnDefault - 1;
    std::memcpy(buf, kWarnDefault, (size_t)n);
  }
  buf[n] = '\0';
  *answer = 0;
  (void)WARN(buf, n, answer);
}
