/*
 * resultsummary.cpp - the result summary of the last solve: the solution
 * status, objective value, infeasibilities, objective bound of an integer
 * solve, solver iterations and run time, then the model's class and sizes.
 * Written to the engine's current output unit.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "core.h"
#include "model/genmodel.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve.h"
#include "tvqtype.h"

namespace {

using tavr::solve::fmt_number;
using tavr::solve::say;

// One "label value" line: the label after two blanks, the value ending at column 56.
void item(TVQTYPE *t, const char *label, const std::string &value) {
  std::string line = "  ";
  line += label;
  const size_t end = 56;
  if (line.size() + value.size() < end) line.append(end - line.size() - value.size(), ' ');
  else line += ' ';
  line += value;
  say(t, line);
}

std::string whole(long long v) { return std::to_string(v); }

// A size line: the label, the count ending at column 40.
void size_item(TVQTYPE *t, const char *label, long long v) {
  std::string line = "  ";
  line += label;
  std::string value = whole(v);
  const size_t end = 40;
  if (line.size() + value.size() < end) line.append(end - line.size() - value.size(), ' ');
  else line += ' ';
  line += value;
  say(t, line);
}

const char *class_name(int32_t cls, int32_t ints, int32_t cols, bool nonlinear) {
  // The generator's class when it has one (LP, PILP, MILP, QP, PIQP, MIQP,
  // NLP, PINLP, MINLP), else from the counts.
  static const char *const kNames[] = {"LP", "PILP", "MILP", "QP", "PIQP", "MIQP", "NLP", "PINLP", "MINLP"};
  if (cls >= 1 && cls <= 9) return kNames[cls - 1];
  if (nonlinear) return ints == 0 ? "NLP" : (ints == cols ? "PINLP" : "MINLP");
  if (ints == 0) return "LP";
  return ints == cols ? "PILP" : "MILP";
}

}  // namespace

TVQ_EXPORT void RESULTSUMMARY(int32_t *, TVQTYPE *t) {
  const TvqSolve &s = t->solve;
  if (t->solStatus == 12 && s.solveCount == 0) return;  // nothing solved yet
  core_blank(t, t->curOut);
  std::string status = "  ";
  const bool found = t->solutionHeld != 0;
  if (s.optError == 2023) status += "Solver interrupted.";
  else if (s.optError == 2017 && !found) status += "Time limit reached; no solution found.";
  else if (s.optError == 2016 && !found) status += "Iteration limit reached; no solution found.";
  else status += tavr::solve::status_text(t->solStatus);
  say(t, status);
  const bool held = t->solutionHeld != 0;
  item(t, "Objective value:", held || s.pxStatus == PX_STATUS_INFEASIBLE ? fmt_number(s.objValue, 0) : "undefined");
  if (s.isInteger) item(t, "Objective bound:", fmt_number(s.objBound, 0));
  item(t, "Infeasibilities:", fmt_number(s.infeas, 0));
  item(t, "Total solver iterations:", whole(s.iterations));
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.2f", s.runSeconds);
  item(t, "Elapsed runtime seconds:", secs);
  core_blank(t, t->curOut);

  tavr::solve::write_model_sizes(t, s.nCols, s.nRows, s.nIntCols, s.nNonzeros, s.objSense != 0);
}

namespace tavr::solve {

void write_model_sizes(TVQTYPE *t, int32_t ncols, int32_t nrows, int32_t nint, int32_t nnz, bool objective) {
  const int32_t dummy = t->scal.dummy != 0 ? 1 : 0;
  const int32_t cols = ncols - dummy;
  const int32_t rows = nrows - dummy + (t->gm.objFlag != 0 || objective ? 1 : 0);
  const bool nonlinear = t->gm.nNonlinRows > 0 || t->gm.nNonlinVars > 0 || t->gm.nNonlinNz > 0;
  item(t, "Model Class:", class_name(t->modelClass, nint, cols, nonlinear));
  core_blank(t, t->curOut);
  size_item(t, "Total variables:", cols > 0 ? cols : 0);
  size_item(t, "Nonlinear variables:", t->gm.nNonlinVars);
  size_item(t, "Integer variables:", nint);
  core_blank(t, t->curOut);
  size_item(t, "Total constraints:", rows > 0 ? rows : 0);
  size_item(t, "Nonlinear constraints:", t->gm.nNonlinRows);
  core_blank(t, t->curOut);
  size_item(t, "Total nonzeros:", t->gm.nNonz > 0 ? t->gm.nNonz : nnz);
  size_item(t, "Nonlinear nonzeros:", t->gm.nNonlinNz);
  core_blank(t, t->curOut);
}

bool write_model_statistics(TVQTYPE *t) {
  int32_t nv = 0, nc = 0, annz = 0, qc = 0, cone = 0, nlp = 0, nlpobj = 0, vl = 0, cl = 0, kl = 0;
  int32_t rc = pxw_get_dimensions(t, &nv, &nc, &annz, &qc, &cone, &nlp, &nlpobj, &vl, &cl, &kl);
  if (rc != 0) {
    core_pxfail(t, "PXgetDimensions", rc);
    return false;
  }
  std::vector<char> types((size_t)nv + 1, 'C');
  int32_t nint = 0;
  if (nv > 0 && pxw_get_var_type(t, types.data()) == 0)
    for (int32_t j = 0; j < nv; ++j) nint += types[j] == 'I' || types[j] == 'B';
  int32_t sense = 0;
  double k0 = 0.0;
  (void)pxw_get_obj_coefs(t, &sense, &k0, nullptr);
  core_blank(t, t->curOut);
  write_model_sizes(t, nv, nc, nint, annz, sense != 0);
  return true;
}

}  // namespace tavr::solve
