/*
 * modeltextload.cpp - the reset of the engine to the state without a model
 * (CLEARMODEL): the compiled model's tables emptied, the counts of the
 * generated and solved model cleared, the scalar model and the outline
 * released, the progress record and the solve state set to "nothing known",
 * and the library's base date set from BASEYR. The model text itself stays.
 */
#include "core.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "service.h"
#include "tvqtype.h"

void CLEARMODEL(int32_t *wh, TVQTYPE *t, int32_t *status) {
  *status = 0;
  t->msg.statementFlag = 0;
  RLSSYMDATA(wh, t);
  // The compiler's symbol, set and submodel tables: emptied and made anew.
  tavr::comp::clear_model_tables(wh, t);
  // Counts of the compiled, generated and solved model.
  t->nVars = t->nCons = 0;
  t->nIntVars = t->nQuadTerms = 0;
  t->scal.nInt = t->scal.nBin = 0;
  t->scal.dummy = 0;
  t->gm.lastRow = 0;
  t->gm.nfix = 0;
  t->gm.dummy = 0;
  t->gm.objRow = 0;
  t->gm.objFlag = 0;
  t->interruptFlag = 0;
  t->comp.titleLen = 0;
  t->comp.srcLine = 1;
  // The progress record: nothing known.
  for (int32_t i = 0; i < 16; ++i) t->progInt[i] = 0, t->progDbl[i] = 0;
  t->progDbl[1] = t->progDbl[2] = t->progDbl[3] = -t->inf;
  // Solve state.
  t->solutionHeld = -1;
  t->modelClass = 0;
  RLSSCALAR(wh, t);
  RLSCBUFS(wh, t);
  DELETEOUTLINE(wh, t);
  // Stochastic and declaration state.
  t->stochFlag = -1;
  t->gm.sp.scenarioCount = -2147483640;
  t->blockStruct = 0;
  t->gm.posdRows = t->gm.posdExtra = 0;  // @POSD rows and their symmetry rows
  t->gm.prioCount = t->gm.prioCap = 0;
  RLSBLK(t, &t->gm.prioVarBlk);
  RLSBLK(t, &t->gm.prioValBlk);
  t->solStatus = 12;
  int32_t year = t->wsInt[P_BASEYR], month = 1, day = 1;
  pxw_date_set_base_date(&year, &month, &day);
}
