/*
 * solveit.cpp - the optimize step of the solve driver: settles the model's
 * class from the library model, reads the library parameter file, installs
 * the general progress callback, runs the library's optimizer, reads the
 * solution status and the solution back into the engine, and posts the
 * solve status to the host. A failing library call is kept as the last
 * library error and reported with message 191; the step always ends at one
 * common end that clears the status text and removes the callback.
 */
#include <cstring>
#include <string>
#include <vector>

#include "apiset.h"
#include "core.h"
#include "hostcb.h"
#include "model/gen.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve.h"
#include "tvqtype.h"

namespace {

// Integer columns of the loaded library model; -1 when the types cannot be read.
int32_t count_integer_columns(TVQTYPE *t, int32_t nv) {
  if (nv <= 0) return 0;
  std::vector<char> types((size_t)nv + 1, 'C');
  if (pxw_get_var_type(t, types.data()) != 0) return -1;
  int32_t n = 0;
  for (int32_t j = 0; j < nv; ++j)
    if (types[j] == 'I' || types[j] == 'B') ++n;
  return n;
}

// The common end of the step: empty status text, no progress bar, no callback.
void common_end(TVQTYPE *t) {
  char empty[1] = {'\0'};
  SETPANE0LOCK2(t, empty, 1);
  TSBREMV();
  int32_t freeWords = -t->bt.freeWords, total = t->bt.totalWords;
  STSMEM(&freeWords, &total);
  if (t->pxModel != 0) {
    intptr_t none = 0;
    (void)pxw_set_callback(t, &none, &none);
  }
}

}  // namespace

int32_t SOLVEIT(int32_t *wh, TVQTYPE *t) {
  TvqSolve &s = t->solve;
  CLRWATSUP(t);
  s.stopRequest = 0;
  s.optError = 0;
  s.iterations = s.steps = 0;
  s.infeas = 0.0;
  s.objValue = 0.0;
  s.objBound = -t->inf;
  t->solutionHeld = 0;
  t->solStatus = 12;
  s.pxStatus = PX_STATUS_UNKNOWN;
  if (t->pxModel == 0) {
    s.optError = 2031;  // no model loaded
    t->pxLastError = 2031;
    core_pxfail(t, "PXoptimize", 2031);
    return 2031;
  }

  int32_t nv = 0, nc = 0, annz = 0, qc = 0, cone = 0, nlp = 0, nlpobj = 0, vl = 0, cl = 0, kl = 0;
  int32_t rc = pxw_get_dimensions(t, &nv, &nc, &annz, &qc, &cone, &nlp, &nlpobj, &vl, &cl, &kl);
  if (rc != 0) {
    s.optError = rc;
    core_pxfail(t, "PXgetDimensions", rc);
    common_end(t);
    return rc;
  }
  int32_t nint = count_integer_columns(t, nv);
  s.nIntCols = nint > 0 ? nint : 0;
  s.nNonzeros = annz;
  s.isInteger = nint > 0 ? 1 : 0;
  s.solvePath = s.isInteger ? 3 : 4;
  if (nv == 0 && nc == 0) {
    int32_t one = 1;
    CLRSTS(&one);
  }
  int32_t zero = 0;
  CLRSTAT(&zero);

  // Settings, the library parameter file, then the limits that depend on
  // the run time already spent.
  PASSPARAMS(t);
  READPXPAR(wh, t);
  int32_t normal = 0;
  SETMODELPARMS(t, &normal);
  TSBPOST(t, &zero, " Solving ...", 13);

  intptr_t fn = reinterpret_cast<intptr_t>(&SOLVECB), data = reinterpret_cast<intptr_t>(t);
  rc = pxw_set_callback(t, &fn, &data);
  if (rc != 0) {
    s.optError = rc;
    t->pxLastError = rc;
    core_pxfail(t, "PXsetCallback", rc);
    common_end(t);
    return rc;
  }

  if (s.isInteger) {
    // This build of the library has no integer solver: answering with the
    // continuous relaxation would report a wrong optimum as found.
    rc = PXW_UNAVAILABLE;
    s.optError = rc;
    t->pxLastError = rc;
    core_pxfail(t, "PXsolveMIP", rc);
    common_end(t);
    return rc;
  }

  int32_t method = 0, status = PX_STATUS_UNKNOWN;
  rc = pxw_optimize(t, &method, &status);
  s.optError = rc;
  (void)GETSOLSTAT(wh, t);
  if (rc != 0 && rc != 2023 && rc != 2016 && rc != 2017) {
    t->pxLastError = rc;
    core_pxfail(t, "PXoptimize", rc);
    POSTSOLVESTATUS(t);
    common_end(t);
    return rc;
  }
  if (rc != 0) {
    int32_t code = rc;
    (void)NOTESTOP(t, &code);  // interrupt, time or iteration limit: a stop, not an error
  }
  int32_t back = tavr::solve::read_back(wh, t);
  if (back != 0) {
    t->pxLastError = back;
    rc = back;
  }
  // ---- sensitivity ranges (DUALCO 2) ----
  // With prices and ranges asked for, a continuous model with a solution
  // gets its ranges read back; a failure is reported, the solution stays.
  const int32_t ps = t->solStatus;
  if (back == 0 && rc == 0 && t->wsInt[46] == 2 && !s.isInteger && (ps == 1 || ps == 2 || ps == 5 || ps == 8)) {
    int32_t rst = 0;
    GETRANGES(wh, t, &rst);
    if (rst == 1) core_msg(t, 176);
    else if (rst == 3) {
      std::string routine(t->msg.routineName, sizeof t->msg.routineName);
      routine.erase(routine.find_last_not_of(" \0", std::string::npos, 2) + 1);
      core_pxfail(t, routine.c_str(), t->pxLastError);
    }
  } else {
    // ranges of an earlier solve no longer describe the held solution
    for (int32_t *id : {&t->gm.xvarIncBlk, &t->gm.xvarDecBlk, &t->gm.xrowIncBlk, &t->gm.xrowDecBlk})
      if (*id > 0) RLSBLK(t, id);
  }
  // ---- end of sensitivity ranges ----
  s.runSeconds = CLOCKGETRUNTIME(t);
  POSTSOLVESTATUS(t);
  common_end(t);
  return rc == 2023 || rc == 2016 || rc == 2017 ? 0 : rc;
}
