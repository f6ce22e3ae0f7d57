/*
 * solveit.cpp - the optimize step of the solve driver: settles the model's
 * class from the library model, reads the library parameter file, installs
 * the general progress callback (and for an integer model the new-incumbent
 * callback), runs the library's optimizer or its MIP solver, reads the
 * solution status and the solution back into the engine, and posts the
 * solve status to the host. A failing library call is kept as the last
 * library error and reported with message 191; the step always ends at one
 * common end that clears the status text and removes the callbacks.
 */
#include <algorithm>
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

pPXmodel mip_model(TVQTYPE *t) { return reinterpret_cast<pPXmodel>(t->pxModel); }


// Puts the MIP solution where the read-back finds a solution: values and
// slacks at the MIP point, duals and reduced costs of the LP with the
// integer columns fixed (zero when that re-solve fails), the MIP counters.
int32_t load_mip_solution(TVQTYPE *t, int32_t status) {
  pPXmodel m = mip_model(t);
  int32_t nv = 0, nc = 0, annz = 0, qc = 0, cone = 0, nlp = 0, nlpobj = 0, vl = 0, cl = 0, kl = 0;
  int32_t rc = pxw_get_dimensions(t, &nv, &nc, &annz, &qc, &cone, &nlp, &nlpobj, &vl, &cl, &kl);
  if (rc != 0) return rc;
  std::vector<double> x((size_t)nv + 1), slack((size_t)nc + 1, 0.0), y((size_t)nc + 1, 0.0),
      dj((size_t)nv + 1, 0.0);
  double obj = 0.0, pfeas = 0.0;
  rc = pxw_get_mip_solution(t, &obj, x.data());
  if (rc != 0) {
    core_pxfail(t, "PXgetMIPSolution", rc);
    return rc;
  }
  if (nc > 0) {
    rc = pxw_get_mip_slacks(t, slack.data());
    if (rc != 0) {
      core_pxfail(t, "PXgetMIPSlacks", rc);
      return rc;
    }
    // dual values in two steps: row prices, then reduced costs
    if (pxw_get_mip_duals(t, y.data()) != 0) std::fill(y.begin(), y.end(), 0.0);
  }
  if (nv > 0 && pxw_get_mip_reduced_costs(t, dj.data()) != 0) std::fill(dj.begin(), dj.end(), 0.0);
  (void)PXgetDouInfo(m, PX_DINFO_MIP_PFEAS, &pfeas);
  int32_t st = status;
  rc = PXloadPrimalSolution(m, &st, &obj, x.data(), slack.data(), &pfeas);
  if (rc == 0) rc = PXloadDualSolution(m, &st, &obj, y.data(), dj.data(), nullptr);
  if (rc == 0) {
    int32_t simit = 0, barit = 0, nlpit = 0, bs = PX_STATUS_UNLOADED;
    (void)PXgetIntInfo(m, PX_IINFO_MIP_SIM_ITER, &simit);
    (void)PXgetIntInfo(m, PX_IINFO_MIP_BAR_ITER, &barit);
    (void)PXgetIntInfo(m, PX_IINFO_MIP_NLP_ITER, &nlpit);
    double secs = 0.0, dinf = 0.0;
    (void)PXgetDouInfo(m, PX_DINFO_MIP_TOT_TIME, &secs);
    rc = PXloadSolutionInfo(m, nullptr, &secs, &simit, &barit, &nlpit, &st, &st, &bs, &obj, &obj,
                            &pfeas, &dinf);
  }
  if (rc != 0) core_pxfail(t, "PXloadPrimalSolution", rc);
  return rc;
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
    if (t->solve.isInteger) (void)pxw_set_mip_callback(t, nullptr, nullptr);
    if (t->solve.solvePath == 1) (void)pxw_set_gop_callback(t, &none, &none);
  }
}

// Limits and interrupts end a run with what it found: a stop, not an error.
bool is_stop(int32_t rc) { return rc == 2023 || rc == 2016 || rc == 2017 || rc == PXERR_BRANCH_LIMIT; }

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
  // semicontinuous columns and SOS sets also need the MIP solver: their
  // relaxation alone would report a point that breaks them
  int32_t nsc = 0, nsets = 0, setnz = 0;
  (void)PXgetSemiContData(mip_model(t), &nsc, nullptr, nullptr, nullptr);
  (void)PXgetSETSData(mip_model(t), &nsets, &setnz, nullptr, nullptr, nullptr, nullptr, nullptr);
  s.isInteger = nint > 0 || nsc > 0 || nsets > 0 ? 1 : 0;
  s.solvePath = s.isInteger ? 3 : 4;
  if (nv == 0 && nc == 0) {
    int32_t one = 1;
    CLRSTS(&one);
  }
  int32_t zero = 0;
  CLRSTAT(&zero);

  // Settings, the library parameter file, then the limits that depend on
  // the run time already spent.
  if (int32_t hs = tavr::scal::solve_pass_blocks(wh, t); hs != 0) return common_end(t), s.optError = t->pxLastError = hs;  // gen: block structure (BNPBLK 1)
  PASSPARAMS(t);
  READPXPAR(wh, t);
  if (int32_t hs = tavr::scal::solve_pass_start(wh, t); hs != 0) return common_end(t), s.optError = t->pxLastError = hs;  // gen: start point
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

  int32_t method = 0, status = PX_STATUS_UNKNOWN;
  // The global solver (SET GLOBAL, parameter 72) takes a nonlinear or
  // quadratic model, with the incumbent callback as its callback.
  const bool global = t->wsInt[72] >= 1 && (nlp > 0 || nlpobj > 0 || qc > 0);
  const char *routine = global ? "PXsolveGOP" : s.isInteger ? "PXsolveMIP" : "PXoptimize";
  if (global) {
    s.solvePath = 1;
    intptr_t gfn = reinterpret_cast<intptr_t>(&INCUMBENTCB), gdata = reinterpret_cast<intptr_t>(t);
    rc = pxw_set_gop_callback(t, &gfn, &gdata);
    if (rc != 0) routine = "PXsetGOPCallback";
    else rc = pxw_solve_gop(t, &status);
  } else if (s.isInteger) {
    s.incumbentHeld = 0;
    rc = pxw_set_mip_callback(t, INCUMBENTCB, t);
    if (rc != 0) {
      s.optError = rc;
      t->pxLastError = rc;
      core_pxfail(t, "PXsetMIPCallback", rc);
      common_end(t);
      return rc;
    }
    rc = pxw_solve_mip(t, &status);
    s.incumbentHeld = 0;  // the read-back below takes over the variable values
  } else {
    rc = pxw_optimize(t, &method, &status);
  }
  s.optError = rc;
  (void)GETSOLSTAT(wh, t);
  if (rc != 0 && !is_stop(rc)) {
    t->pxLastError = rc;
    core_pxfail(t, routine, rc);
    POSTSOLVESTATUS(t);
    common_end(t);
    return rc;
  }
  if (rc != 0) {
    int32_t code = rc;
    (void)NOTESTOP(t, &code);  // interrupt, time or iteration limit: a stop, not an error
  }
  const int32_t held = s.pxStatus;
  int32_t back = 0;
  if (s.isInteger && (held == PX_STATUS_OPTIMAL || held == PX_STATUS_FEASIBLE || held == PX_STATUS_LOCAL_OPTIMAL))
    back = load_mip_solution(t, held);
  if (back == 0) back = tavr::solve::read_back(wh, t);
  if (back != 0) {
    t->pxLastError = back;
    rc = back;
  }
  if (s.isInteger) {
    // the search's bound, branches and iterations stand for the run
    double bound = 0.0;
    if (PXgetDouInfo(mip_model(t), PX_DINFO_MIP_BESTBOUND, &bound) == 0) s.objBound = bound;
    int32_t v = 0;
    if (PXgetIntInfo(mip_model(t), PX_IINFO_MIP_BRANCHCOUNT, &v) == 0) s.steps = v;
    if (PXgetIntInfo(mip_model(t), PX_IINFO_MIP_SIM_ITER, &v) == 0) s.iterations = v;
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
  return is_stop(rc) ? 0 : rc;
}
