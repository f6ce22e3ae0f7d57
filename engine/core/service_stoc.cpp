/*
 * service_stoc.cpp - the service layer's wrappers of the library's
 * stochastic-program functions: stages, stochastic parameters, random
 * events, sample sizes, correlations, chance constraints, the SP solve and
 * its per-scenario results, derived models and the SP file writers. Every
 * argument comes by address; the model handle is read from its cell; the
 * library's result is returned unchanged.
 */
#include "pexor.h"
#include "service.h"
#include "tvqtype.h"

namespace {
pPXmodel model_of(TVQTYPE *t) { return reinterpret_cast<pPXmodel>(t->pxModel); }
}  // namespace

int32_t pxw_count_chance_constraints(TVQTYPE *t, int32_t *total) {
  *total = 0;
  int k = 0;
  if (int rc = PXgetInfo(model_of(t), 13299, &k); rc != 0) return rc;
  int32_t sum = 0;
  for (int i = 0; i < k; ++i) {
    int n = 0;
    if (int rc = PXgetChanceConstraint(model_of(t), i, nullptr, &n, nullptr, nullptr, nullptr); rc != 0) return rc;
    sum += n;
  }
  *total = sum;
  return 0;
}

int32_t pxw_write_smps_file(TVQTYPE *t, char *core, char *time, char *stoc, int32_t *format) {
  return PXwriteSMPSFile(model_of(t), core, time, stoc, *format);
}

int32_t pxw_write_smpi_file(TVQTYPE *t, char *core, char *time, char *stoc) {
  return PXwriteSMPIFile(model_of(t), core, time, stoc);
}

int32_t pxw_write_scenario_solution_file(TVQTYPE *t, int32_t *scenario, char *file) {
  return PXwriteScenarioSolutionFile(model_of(t), *scenario, file);
}

int32_t pxw_set_num_stages(TVQTYPE *t, int32_t *stages) { return PXsetNumStages(model_of(t), *stages); }

int32_t pxw_load_variable_stages(TVQTYPE *t, int32_t *stages) { return PXloadVariableStages(model_of(t), stages); }

int32_t pxw_get_variable_stages(TVQTYPE *t, int32_t *stages) { return PXgetVariableStages(model_of(t), stages); }

int32_t pxw_load_constraint_stages(TVQTYPE *t, int32_t *stages) {
  return PXloadConstraintStages(model_of(t), stages);
}

int32_t pxw_get_constraint_stages(TVQTYPE *t, int32_t *stages) { return PXgetConstraintStages(model_of(t), stages); }

int32_t pxw_load_stoc_par_data(TVQTYPE *t, int32_t *stages, double *values) {
  return PXloadStocParData(model_of(t), stages, values);
}

int32_t pxw_get_stoc_par_data(TVQTYPE *t, int32_t *stages, double *values) {
  return PXgetStocParData(model_of(t), stages, values);
}

int32_t pxw_add_discrete_blocks(TVQTYPE *t, int32_t *stage, int32_t *nRealz, double *probs, int32_t *starts,
                                int32_t *stvs, double *values, int32_t *rule) {
  // The engine names block entries by stochastic parameter: no rows or columns.
  return PXaddDiscreteBlocks(model_of(t), *stage, *nRealz, probs, starts, nullptr, nullptr, stvs, values, *rule);
}

int32_t pxw_add_param_dist_indep(TVQTYPE *t, int32_t *row, int32_t *col, int32_t *stv, int32_t *type,
                                 int32_t *nParams, double *params, int32_t *rule) {
  return PXaddParamDistIndep(model_of(t), *row, *col, *stv, *type, *nParams, params, *rule);
}

int32_t pxw_load_sample_sizes(TVQTYPE *t, int32_t *sizes) { return PXloadSampleSizes(model_of(t), sizes); }

int32_t pxw_load_correlation_matrix(TVQTYPE *t, int32_t *dim, int32_t *type, int32_t *nnz, int32_t *idx2,
                                    int32_t *idx1, double *coef) {
  return PXloadCorrelationMatrix(model_of(t), *dim, *type, *nnz, idx2, idx1, coef);
}

int32_t pxw_get_correlation_matrix(TVQTYPE *t, int32_t *flag, int32_t *type, int32_t *nnz, int32_t *idx2,
                                   int32_t *idx1, double *coef) {
  return PXgetCorrelationMatrix(model_of(t), *flag, *type, nnz, idx2, idx1, coef);
}

int32_t pxw_get_correlation_count(TVQTYPE *t, int32_t *nnz) {
  // The loaded target matrix (type -1), its number of entries only.
  return PXgetCorrelationMatrix(model_of(t), 0, -1, nnz, nullptr, nullptr, nullptr);
}

int32_t pxw_add_chance_constraint(TVQTYPE *t, int32_t *sense, int32_t *nRows, int32_t *rows, double *prob,
                                  double *weight) {
  return PXaddChanceConstraint(model_of(t), *sense, *nRows, rows, *prob, *weight);
}

int32_t pxw_get_chance_constraint(TVQTYPE *t, int32_t *index, int32_t *sense, int32_t *nRows, int32_t *rows,
                                  double *prob, double *weight) {
  return PXgetChanceConstraint(model_of(t), *index, sense, nRows, rows, prob, weight);
}

int32_t pxw_get_stoc_ccp_info(TVQTYPE *t, int32_t *query, int32_t *scenario, int32_t *index, double *result) {
  return PXgetStocCCPInfo(model_of(t), *query, *scenario, *index, result);
}

int32_t pxw_get_stoc_ccp_info_2(TVQTYPE *t, int32_t *query, int32_t *scenario, int32_t *index, double *result) {
  return pxw_get_stoc_ccp_info(t, query, scenario, index, result);
}

int32_t pxw_get_stoc_par_outcomes_all(TVQTYPE *t, int32_t *scenario, double *values, double *prob) {
  return PXgetStocParOutcomes(model_of(t), *scenario, values, prob);
}

intptr_t pxw_get_scenario_model(TVQTYPE *t, int32_t *scenario, int32_t *err) {
  return reinterpret_cast<intptr_t>(PXgetScenarioModel(model_of(t), *scenario, err));
}

intptr_t pxw_get_deteq_model(TVQTYPE *t, int32_t *type, int32_t *err) {
  return reinterpret_cast<intptr_t>(PXgetDeteqModel(model_of(t), *type, err));
}

intptr_t pxw_get_deteq_model_ptr(TVQTYPE *t, int32_t *type, int32_t *err) {
  return reinterpret_cast<intptr_t>(PXgetDeteqModelPtr(model_of(t), *type, err));
}

int32_t pxw_get_node_primal_solution(TVQTYPE *t, int32_t *scenario, int32_t *stage, double *x) {
  return PXgetNodePrimalSolution(model_of(t), *scenario, *stage, x);
}

int32_t pxw_get_scenario_primal_solution(TVQTYPE *t, int32_t *scenario, double *x, double *obj) {
  return PXgetScenarioPrimalSolution(model_of(t), *scenario, x, obj);
}

int32_t pxw_get_scenario_dual_solution(TVQTYPE *t, int32_t *scenario, double *y) {
  return PXgetScenarioDualSolution(model_of(t), *scenario, y);
}

int32_t pxw_get_scenario_reduced_cost(TVQTYPE *t, int32_t *scenario, double *d) {
  return PXgetScenarioReducedCost(model_of(t), *scenario, d);
}

int32_t pxw_solve_sp(TVQTYPE *t, int32_t *status) { return PXsolveSP(model_of(t), status); }

// The probability of one scenario (the @SPPRBSCENE function).
int32_t pxw_get_stoc_par_outcomes(TVQTYPE *t, int32_t *scenario, double *value) {
  return PXgetStocParOutcomes(model_of(t), *scenario, nullptr, value);
}
