/*
 * incumbent.cpp - the API build's new-incumbent callback. A program that
 * embeds the engine reads variable values from its progress callback; during
 * a MIP search the engine's variable storage is kept at the latest incumbent
 * so that those reads see it, and the values stay when the search is stopped.
 */
#include "core.h"
#include "model/genmodel.h"
#include "solve/solve.h"
#include "tvqtype.h"

extern "C" int INCUMBENTCB(pPXmodel, void *userData, double obj, double *x) {
  auto *t = static_cast<TVQTYPE *>(userData);
  if (t == nullptr) return 0;
  t->progDbl[3] = obj;  // best objective of the progress record
  int32_t *wh = reinterpret_cast<int32_t *>(t->heapAddr);
  if (x != nullptr && wh != nullptr && t->varBlk[VT_VALUE] > 0 && t->gm.varOrderBlk > 0) {
    double *values = blk_d(wh, t, t->varBlk[VT_VALUE]);
    for (int32_t k = 0; k < t->gm.nExplicit; ++k) {
      int32_t kk = k;
      const int32_t slot = LIBCOL2VAR(wh, t, &kk);
      if (slot > 0 && slot <= t->varCap) values[slot - 1] = x[k];
    }
    t->solve.incumbentHeld = 1;
  }
  if (t->solve.stopRequest != 0) return -1;
  return t->progInt[5] != 0 ? -1 : 0;
}
