/*
 * solver.cpp - the solve driver SOLVER: one entry for the interpreter's solve
 * commands and the hosts' solve requests. It keeps the nesting count of
 * active calls, tells the host when the outermost run starts and ends,
 * generates the model when needed (creating the library environment first
 * when there is none), and then by run mode optimizes and reports, writes
 * the model to a file, or only generates. A multiple-solution run is not part
 * of this build: GO solves for one solution.
 *
 * Arguments (all by reference; the text is followed by its length):
 *   SOLVER(work array, engine state, run mode, submodel count, submodel list,
 *          outline flag, option word, text, text length, flags)
 * The option word is the picture size (modes 6, 23, 24) or the scenario
 * index (mode 19); the text is the file name as typed (modes 3 and 7), else a
 * blank of length 1; bit 0 of the flags restarts the engine clock, otherwise
 * it resumes. The result is a logical: -1 when the mode's work was done.
 */
#include <cstring>
#include <string>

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

namespace tavr::solve {

namespace {

constexpr int32_t kTerseo = P_TERSEO;
constexpr int32_t kRcmpsn = 47;  // SET parameter: names in model files as R and C numbers

enum RunMode : int32_t {
  RM_QUIET = -1, RM_SOLVE = 0, RM_SHOWGEN = 1, RM_MPS = 3, RM_STATS = 4, RM_GENERATE = 5, RM_MPI = 7,
  RM_SUBMODELS = 8
};

// Makes sure the library environment exists; every library model lives in it.
bool ensure_environment(TVQTYPE *t) {
  if (t->pxEnv != 0) return true;
  if (CREATEPEXOR(t) != 0 && t->pxEnv != 0) return true;
  t->pxLastError = 2001;
  core_pxfail(t, "PXcreateEnv", 2001);
  return false;
}

// Generates the model (compiling when needed); true when a generated model is in place.
bool generate(int32_t *wh, TVQTYPE *t, int32_t nsub, int32_t *subList) {
  if (!ensure_environment(t)) return false;
  t->gm.deferGen = 0;
  int32_t n = nsub, zeroList = 0, compiled = 0, skipped = 0, view = 0;
  int32_t r = GENMODEL(wh, t, &n, n > 0 ? subList : &zeroList, &compiled, &skipped, &view);
  if ((r & 1) == 0) return false;
  return t->pxModel != 0;
}

// calc: a CALC section that solves runs while its model is being compiled;
// what is compiled so far is generated as it stands (the listed submodels,
// or the statements outside every submodel), without compiling again.
bool generate_compiled(int32_t *wh, TVQTYPE *t, int32_t nsub, int32_t *subList) {
  if (t->gen.compileExec != 1) return generate(wh, t, nsub, subList);
  if (!ensure_environment(t)) return false;
  t->gm.deferGen = 0;
  int32_t n = nsub, zeroList = 0;
  if (GENERATOR(wh, t, &n, n > 0 ? subList : &zeroList) == 0) return false;
  return t->pxModel != 0;
}

// The messages of a finished solve: a stop, an infeasible or an unbounded model.
void solve_messages(TVQTYPE *t) {
  const TvqSolve &s = t->solve;
  if (s.optError == 2023 || t->interruptFlag == 1 || t->interruptFlag == 4) {
    core_msg(t, 73);
    return;
  }
  switch (s.pxStatus) {
    case PX_STATUS_INFEASIBLE: core_msg(t, 81); break;
    case PX_STATUS_UNBOUNDED: core_msg(t, 82); break;
    case PX_STATUS_INFORUNB: core_msg(t, 81); break;
    default: break;
  }
}

// Optimizes the generated model and writes what the output level asks for.
bool optimize_and_report(int32_t *wh, TVQTYPE *t, bool quiet, const HostProfile &host) {
  int32_t rc = SOLVEIT(wh, t);
  TvqSolve &s = t->solve;
  if (rc != 0) return false;  // already reported with the library's message
  s.solveCount += 1;
  SAVEMODELTEXT(wh, t, &t->snapBlk[2], &t->snapLen[2]);
  t->compCount2 = t->solutionHeld ? 1 : t->compCount2;
  int32_t outStatus = 0;                                              // link: output operations run
  if (quiet) return (OUTOPS(wh, t, &outStatus), true);                // link: after every completed solve
  const int32_t terse = t->wsInt[kTerseo];
  if (terse < 2) solve_messages(t);
  if (terse < 2) RESULTSUMMARY(wh, t);
  OUTOPS(wh, t, &outStatus);  // link: output operations after every completed solve
  if (terse == 0 && t->solutionHeld) {
    write_solution_report(wh, t, 1, " ", 0, " ", 0, 0, host);
  }
  PRINTB();
  return true;
}

bool write_model_file(int32_t *wh, TVQTYPE *t, int32_t mode, const char *text, int32_t len) {
  if (!generate(wh, t, 0, nullptr)) return false;
  std::string name(text, (size_t)(len > 0 ? len : 0));
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  size_t b = name.find_first_not_of(' ');
  name = b == std::string::npos ? std::string() : name.substr(b);
  if (name.empty()) {
    std::memset(t->msg.text1, ' ', sizeof t->msg.text1);
    core_msg(t, 7);  // no file name: the file cannot be opened
    return false;
  }
  // The file carries the model's own names (or R and C numbers with RCMPSN 1).
  int32_t rcnames = t->wsInt[kRcmpsn], st = 0;
  LOADNAMES(wh, t, &rcnames, &st);
  if (st == 1) {
    core_msg(t, 0);
    return false;
  }
  if (st != 0) {
    core_pxfail(t, "PXloadNameData", t->pxLastError);
    return false;
  }
  int32_t rc = PXW_UNAVAILABLE;
  const char *routine = "PXwriteMPIFile";
  if (mode == RM_MPS) {
    int32_t format = 2;  // free format
    rc = pxw_write_mps_file(t, name.data(), &format);
    routine = "PXwriteMPSFile";
  }
  if (rc != 0) {
    t->pxLastError = rc;
    core_pxfail(t, routine, rc);
    return false;
  }
  return true;
}

// Start of the outermost call, end of every call, end of the outermost call.
void outer_start(TVQTYPE *t, int32_t flags) {
  int32_t code = 0, value = 0, one = 1;
  STATUPD(&t->hostContext, &code, &value);
  SETINTBUTTON(&one);
  t->msg.repeatCount = 0;
  t->pexorParAnnounced = 0;
  if (flags & 1) CLOCKSTART(t);
  else CLOCKRUN(t);
  CLRINTERRUPT(t);
  int32_t mark = 0;
  CLOSEFILES(t, &mark);
  INITFILES(t);
}

void outer_end(TVQTYPE *t) {
  int32_t code = 0, value = 1, zero = 0;
  STATUPD(&t->hostContext, &code, &value);
  SETINTBUTTON(&zero);
  int32_t mark = 0;
  CLOSEFILES(t, &mark);
  NEWOUTLINESREADY();
  CLOCKSTOP(t);
  CLRINTERRUPT(t);
}

}  // namespace

int32_t run_solver(int32_t *wh, TVQTYPE *t, int32_t mode, int32_t flags, int32_t nsub, int32_t *subList,
                   const char *text, int32_t len, const HostProfile &host) {
  TvqSolve &s = t->solve;
  s.nesting += 1;
  const bool outer = s.nesting == 1;
  if (outer) outer_start(t, flags);

  bool done = false;
  int32_t report = -1;
  if (HAVEMODEL(wh, t, &report) == 0) {
    int32_t zero = 0;
    CLRSTS(&zero);
    switch (mode) {
      case RM_SOLVE:
        done = generate(wh, t, 0, subList) && optimize_and_report(wh, t, false, host);
        break;
      case RM_SUBMODELS:  // calc: @SOLVE
        done = generate_compiled(wh, t, nsub, subList) && optimize_and_report(wh, t, false, host);
        break;
      case RM_QUIET: {
        int32_t keep = t->wsInt[kTerseo];
        t->wsInt[kTerseo] = 3;
        done = generate(wh, t, 0, nullptr) && optimize_and_report(wh, t, true, host);
        t->wsInt[kTerseo] = keep;
        break;
      }
      case RM_GENERATE: done = generate(wh, t, 0, nullptr); break;
      case RM_SHOWGEN: done = generate(wh, t, 0, nullptr) && write_formulation(wh, t); break;
      case RM_STATS: done = generate(wh, t, 0, nullptr) && write_model_statistics(t); break;
      case RM_MPS:
      case RM_MPI: done = write_model_file(wh, t, mode, text, len); break;
      case 9:  // calc: @GEN
        done = generate_compiled(wh, t, nsub, subList) && write_formulation(wh, t);
        break;
      case 21:  // calc: @STATS
        done = generate_compiled(wh, t, nsub, subList) && write_model_statistics(t);
        break;
      default:
        // Pictures, dual and stochastic forms and the other listings are
        // not part of this build; the model is still generated.
        done = false;
        (void)generate_compiled(wh, t, 0, nullptr);
        break;
    }
  }

  int32_t freeWords = -t->bt.freeWords, total = t->bt.totalWords, bar = t->wsInt[P_STABAR];
  STSMEM(&freeWords, &total);
  DISPLAYSTATUSBAR(&bar);
  if (outer) outer_end(t);
  int32_t code = -8, value = 0;
  STATUPD(&t->hostContext, &code, &value);
  s.nesting -= 1;
  return done ? -1 : 0;
}

const HostProfile &gui_profile() {
  static const HostProfile p{true, true};
  return p;
}

}  // namespace tavr::solve

TVQ_EXPORT int32_t SOLVER(int32_t *wh, TVQTYPE *t, int32_t *mode, int32_t *nsub, int32_t *subList,
                          int32_t *outline, int32_t *option, const char *text, int32_t len, int32_t *flags) {
  using namespace tavr::solve;
  (void)outline;
  (void)option;
  const HostProfile &host =
      (core_api_build() && api_host_profile != nullptr && api_host_profile() != nullptr) ? *api_host_profile()
                                                                                         : gui_profile();
  int32_t n = nsub ? *nsub : 0;
  return run_solver(wh, t, *mode, flags ? *flags : 0, n, subList, text, len, host);
}
