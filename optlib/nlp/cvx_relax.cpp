/*
 * cvx_relax.cpp - the convex relaxation entry of instruction-list models in
 * this build: a model whose rows are all linear is its own convex
 * relaxation and is left as it is; relaxing nonlinear rows is refused
 * (2029) rather than answered with a model of another meaning.
 */
#include "lnz_int.h"

extern "C" PXAPI int PXconvexrelaxModel(pPXmodel pModel, int nMode) {
  (void)nMode;
  if (!pModel) return pxnlp::kErrNull;
  pxnlp::NlpRecord *r = pxnlp::rec_of(pModel);
  if (!r || !r->il_loaded) return pxnlp::kErrNoInstr;
  for (const pxnlp::CodePart *cp : {&r->obj, &r->con})
    for (int i = 0; i < cp->nrows; ++i)
      if (cp->nlflag[i] != 0) return pxnlp::kErrNotSupported;
  return pxnlp::kOk;
}
