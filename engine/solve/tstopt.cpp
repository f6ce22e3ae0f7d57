// TSTOPT: whether the held solution is optimal or feasible and belongs to the
// current model text (the text has not changed since the solve).
#include "core.h"
#include "neighbours.h"
#include "pexor.h"
#include "tvqtype.h"

void TSTOPT(int32_t *wh, TVQTYPE *t, int32_t *result) {
  *result = 0;
  if (!t->solutionHeld) return;
  const int32_t s = t->solStatus;
  if (s != PX_STATUS_OPTIMAL && s != PX_STATUS_BASIC_OPTIMAL && s != PX_STATUS_FEASIBLE &&
      s != PX_STATUS_LOCAL_OPTIMAL)
    return;
  if (SAMEMODELTEXT(wh, t, &t->snapBlk[2], &t->snapLen[2]) == 0) return;
  *result = -1;
}
