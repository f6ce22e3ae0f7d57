/*
 * scenario_solution_write.cpp - the text report of a solved stochastic
 * program's scenarios: probability and objective of the scenario, the
 * outcomes of its stochastic parameters, and the primal and dual solution of
 * the core's columns and rows as they stand in that scenario.
 */
#include <cstdio>
#include <vector>

#include "base/alloc.h"
#include "base/model.h"
#include "spex/smps_write.h"
#include "spex/stocdata.h"

namespace pxi::sp {

namespace {

// Everything one scenario's report shows, gathered before anything is
// written so that a failing getter leaves no half-written scenario.
struct ScenarioReport {
  double prob = 0, obj = 0;
  std::vector<double> spar, x, d, y, slack;
};

[[nodiscard]] int gather(StocData *sd, int s, ScenarioReport *r) {
  pxModel *m = sd->model;
  r->x.assign((size_t)m->n_vars, 0);
  r->d.assign((size_t)m->n_vars, 0);
  r->y.assign((size_t)m->n_cons, 0);
  r->slack.assign((size_t)m->n_cons, 0);
  r->spar.assign((size_t)spar_count(sd), 0);
  PXI_CALL(PXgetStocParOutcomes(m, s, r->spar.data(), &r->prob));
  PXI_CALL(PXgetScenarioPrimalSolution(m, s, r->x.data(), &r->obj));
  PXI_CALL(PXgetScenarioDualSolution(m, s, r->y.data()));
  PXI_CALL(PXgetScenarioReducedCost(m, s, r->d.data()));
  return scenario_slacks(m, s, r->slack.data());
}

// One table row: a right-aligned label of 12 and fields of 16 characters.
void write_row(std::FILE *f, const char *label, const char *name, double v1, const double *v2) {
  char a[64], b[64];
  sprint_num12(a, sizeof a, v1);
  if (v2) {
    sprint_num12(b, sizeof b, *v2);
    std::fprintf(f, "%12s %16s %16s %16s\n", label, name, a, b);
  } else {
    std::fprintf(f, "%12s %16s %16s\n", label, name, a);
  }
}

[[nodiscard]] int write_one(std::FILE *f, StocData *sd, int s, const ScenarioReport &r) {
  pxModel *m = sd->model;
  char name[kNameBuf], stage[kNameBuf];
  std::fprintf(f, "\n!/////////////////////////////////////////////////////////////////");
  std::fprintf(f, "\nScenario %d <_SC%06d>, Probability = %g\n", s, s, r.prob);
  std::fprintf(f, "\nObjective Value = %g\n", r.obj);
  if (!r.spar.empty()) {
    std::fprintf(f, "\nStochastic Parameters\n");
    std::fprintf(f, "\n%12s %16s %16s\n\n", "Index", "StocParam", "Outcome");
    for (int i = 0; i < (int)r.spar.size(); ++i) {
      char label[16];
      std::snprintf(label, sizeof label, "%d", i);
      PXI_CALL(spar_name(sd, i, name));
      write_row(f, label, name, r.spar[(size_t)i], nullptr);
    }
    std::fflush(f);
  }
  std::fprintf(f, "\nPrimal Solution\n");
  std::fprintf(f, "\n%12s %16s %16s %16s\n\n", "Period", "Variable", "Value/Activity", "Reduced Cost");
  for (int j = 0; j < m->n_vars; ++j) {
    PXI_CALL(stage_name(sd, sd->col_stage[(size_t)j], stage));
    PXI_CALL(column_name(m, j, name));
    write_row(f, stage, name, r.x[(size_t)j], &r.d[(size_t)j]);
  }
  std::fflush(f);
  std::fprintf(f, "\nDual Solution\n");
  std::fprintf(f, "\n%12s %16s %16s %16s\n\n", "Period", "Constraint", "Value/Activity", "Slacks");
  for (int i = 0; i < m->n_cons; ++i) {
    PXI_CALL(stage_name(sd, sd->row_stage[(size_t)i], stage));
    PXI_CALL(row_name(m, i, name));
    write_row(f, stage, name, r.y[(size_t)i], &r.slack[(size_t)i]);
  }
  std::fflush(f);
  return std::ferror(f) ? PXERR_CANNOT_OPEN_FILE : 0;
}

}  // namespace

int write_scenario_solution(StocData *sd, int s, const char *fname) {
  if (!sd) return PXERR_STOC_MODEL_NOT_LOADED;
  // The library writes no console output: a file name is required.
  if (!fname) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(build_tree(sd));
  const long count = sd->tree.scenarios;
  if (s < -1 || s >= count) return PXERR_INDEX_OUT_OF_RANGE;
  const int first = s == -1 ? 0 : s, last = s == -1 ? (int)count - 1 : s;
  std::FILE *f = nullptr;
  int rc = 0;
  for (int k = first; k <= last && rc == 0; ++k) {
    ScenarioReport r;
    rc = gather(sd, k, &r);
    if (rc != 0) break;
    // Opened only once the first scenario's data is at hand: a program
    // without a solution leaves no empty report behind.
    if (!f && !(f = std::fopen(fname, "w"))) return PXERR_CANNOT_OPEN_FILE;
    rc = write_one(f, sd, k, r);
  }
  if (f && std::fclose(f) != 0 && rc == 0) rc = PXERR_CANNOT_OPEN_FILE;
  return rc;
}

}  // namespace pxi::sp
