/*
 * service_table.cpp - pass-through wrappers of the optimization library:
 * model loading and row-wise instruction build, model queries, solving,
 * solutions, callbacks, files and stochastic information, plus the wrappers
 * that do a little more (name repacking, derived counts, MPS rewrite).
 *
 * Every wrapper takes its arguments by address, reads the handle from its
 * cell and the scalars the library takes by value from theirs, and returns
 * the library's code unchanged; reporting a failure is the caller's job
 * (core_pxfail / CHKPXERR). Addresses and function pointers kept in cells
 * use pointer-sized cells (intptr_t), since a 32-bit cell cannot hold a
 * 64-bit address.
 */
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core.h"
#include "service.h"
#include "pexor.h"

namespace {
pPXmodel M(TVQTYPE *t) { return reinterpret_cast<pPXmodel>(t->pxModel); }
template <class T> T *P(const intptr_t *cell) { return reinterpret_cast<T *>(*cell); }
}  // namespace

/* ---- environment, models and errors ---- */

intptr_t pxw_copy_model(TVQTYPE *t, int32_t *err) {
  int e = 0;
  pPXmodel m = PXcopyModel(M(t), &e);
  *err = e;
  return reinterpret_cast<intptr_t>(m);
}

int32_t pxw_get_file_error(TVQTYPE *t, int32_t *line, char *text) { return PXgetFileError(M(t), line, text); }
int32_t pxw_get_error_row_index(TVQTYPE *t, int32_t *row) { return PXgetErrorRowIndex(M(t), row); }

/* ---- loading model data ---- */

int32_t pxw_load_lp_data(TVQTYPE *t, int32_t *ncons, int32_t *nvars, int32_t *sense, double *objconst,
                         double *c, double *b, char *contypes, int32_t *annz, int32_t *acols,
                         int32_t *alens, double *acoef, int32_t *arows, double *lb, double *ub) {
  return PXloadLPData(M(t), *ncons, *nvars, *sense, *objconst, c, b, contypes, *annz, acols, alens, acoef,
                      arows, lb, ub);
}

int32_t pxw_load_var_type(TVQTYPE *t, char *types) { return PXloadVarType(M(t), types); }

int32_t pxw_load_nlp_code(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars, int32_t *nnums,
                          int32_t *objsense, char *contype, char *vartype, int32_t *instr, int32_t *ninstr,
                          int32_t *hasvars, int32_t *vars, double *numval, int32_t *hasvarval, double *varval,
                          int32_t *objbeg, int32_t *objlen, int32_t *conbeg, int32_t *conlen, double *lb,
                          double *ub) {
  return PXloadNLPCode(M(t), *ncons, *nobjs, *nvars, *nnums, objsense, contype, vartype, instr, *ninstr,
                       *hasvars ? vars : nullptr, numval, *hasvarval ? varval : nullptr, objbeg, objlen,
                       conbeg, conlen, lb, ub);
}

int32_t pxw_load_nlp_code_2(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars, int32_t *nnums,
                            int32_t *objsense, intptr_t *contype, intptr_t *vartype, intptr_t *instr,
                            int32_t *ninstr, int32_t *hasvars, int32_t *vars, intptr_t *numval,
                            int32_t *hasvarval, intptr_t *varval, int32_t *objbeg, int32_t *objlen,
                            intptr_t *conbeg, intptr_t *conlen, intptr_t *lb, intptr_t *ub) {
  return PXloadNLPCode(M(t), *ncons, *nobjs, *nvars, *nnums, objsense, P<char>(contype), P<char>(vartype),
                       P<int>(instr), *ninstr, *hasvars ? vars : nullptr, P<double>(numval),
                       *hasvarval ? P<double>(varval) : nullptr, objbeg, objlen, P<int>(conbeg),
                       P<int>(conlen), P<double>(lb), P<double>(ub));
}

int32_t pxw_load_lp_inst_row_wise(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars, char *vartype,
                                  double *lb, double *ub) {
  return PXloadLPInstRowWise(M(t), *ncons, *nobjs, *nvars, vartype, nullptr, nullptr, lb, ub);
}

int32_t pxw_load_lp_inst_row_wise_2(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars,
                                    intptr_t *vartype, intptr_t *lb, intptr_t *ub) {
  return PXloadLPInstRowWise(M(t), *ncons, *nobjs, *nvars, P<char>(vartype), nullptr, nullptr, P<double>(lb),
                             P<double>(ub));
}

int32_t pxw_add_lrw_objective(TVQTYPE *t, int32_t *sense, int32_t *len, int32_t *code, int32_t *row) {
  return PXaddLRWobjective(M(t), *sense, *len, code, row);
}
int32_t pxw_add_lrw_objective_2(TVQTYPE *t, int32_t *sense, int32_t *len, intptr_t *code, int32_t *row) {
  return PXaddLRWobjective(M(t), *sense, *len, P<int>(code), row);
}
int32_t pxw_add_lrw_constraint(TVQTYPE *t, const char *type, int32_t *len, int32_t *code, int32_t *row) {
  return PXaddLRWconstraint(M(t), (unsigned char)type[0], *len, code, row);
}
int32_t pxw_add_lrw_constraint_2(TVQTYPE *t, const char *type, int32_t *len, intptr_t *code, int32_t *row) {
  return PXaddLRWconstraint(M(t), (unsigned char)type[0], *len, P<int>(code), row);
}
int32_t pxw_add_lrw_numbers(TVQTYPE *t, int32_t *n, double *vals) {
  return PXaddLRWNumbers(M(t), *n, vals, nullptr);
}
int32_t pxw_add_lrw_numbers_2(TVQTYPE *t, int32_t *n, intptr_t *vals) {
  return PXaddLRWNumbers(M(t), *n, P<double>(vals), nullptr);
}
int32_t pxw_build_lrw_model(TVQTYPE *t) { return PXbuildLRWModel(M(t)); }

int32_t pxw_load_title(TVQTYPE *t, char *title) {
  return PXloadNameData(M(t), title, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
int32_t pxw_load_obj_name(TVQTYPE *t, char *name) {
  return PXloadNameData(M(t), nullptr, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
int32_t pxw_load_con_names(TVQTYPE *t, char **names) {
  return PXloadNameData(M(t), nullptr, nullptr, nullptr, nullptr, nullptr, names, nullptr, nullptr);
}
int32_t pxw_load_var_names(TVQTYPE *t, char **names) {
  return PXloadNameData(M(t), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, names, nullptr);
}

int32_t pxw_load_sets_data(TVQTYPE *t, int32_t *nsets, char *types, int32_t *card, int32_t *beg, int32_t *cols) {
  return PXloadSETSData(M(t), *nsets, types, card, beg, cols);
}
int32_t pxw_load_semi_cont_data(TVQTYPE *t, int32_t *n, int32_t *vars, double *l, double *u) {
  return PXloadSemiContData(M(t), *n, vars, l, u);
}
int32_t pxw_set_constraint_property(TVQTYPE *t, int32_t *row, int32_t *prop) {
  return PXsetConstraintProperty(M(t), *row, *prop);
}
int32_t pxw_modify_upper_bounds(TVQTYPE *t, int32_t *var, double *u) { return PXmodifyUpperBounds(M(t), 1, var, u); }
int32_t pxw_load_var_start_point(TVQTYPE *t, double *x) { return PXloadVarStartPoint(M(t), x); }
int32_t pxw_load_mip_var_start_point(TVQTYPE *t, double *x) { return PXloadMIPVarStartPoint(M(t), x); }
int32_t pxw_load_mip_var_start_point_partial(TVQTYPE *t, int32_t *n, int32_t *cols, int32_t *x) {
  return PXloadMIPVarStartPointPartial(M(t), *n, cols, x);
}
int32_t pxw_load_var_start_point_partial(TVQTYPE *t, int32_t *n, int32_t *cols, double *x) {
  return PXloadVarStartPointPartial(M(t), *n, cols, x);
}
int32_t pxw_load_primal_start_point(TVQTYPE *t, int32_t *n, int32_t *cols, double *x) {
  return PXloadPrimalStartPoint(M(t), *n, cols, x);
}
int32_t pxw_load_var_priorities(TVQTYPE *t, int32_t *prior) { return PXloadVarPriorities(M(t), prior); }
int32_t pxw_load_block_structure(TVQTYPE *t, int32_t *nblock, int32_t *rblock, int32_t *cblock, int32_t *type) {
  return PXloadBlockStructure(M(t), *nblock, rblock, cblock[0] == -1 ? nullptr : cblock, *type);
}

/* ---- queries of model data ---- */

int32_t pxw_get_dimensions(TVQTYPE *t, int32_t *nvars, int32_t *ncons, int32_t *annz, int32_t *qcnnz,
                           int32_t *conennz, int32_t *nlpnnz, int32_t *nlpobjnnz, int32_t *varnamelen,
                           int32_t *connamelen, int32_t *conenamelen) {
  return PXgetDimensions(M(t), nvars, ncons, nullptr, annz, qcnnz, conennz, nlpnnz, nlpobjnnz, varnamelen,
                         connamelen, conenamelen);
}

int32_t pxw_get_lp_data(TVQTYPE *t, int32_t *sense, double *objconst, double *c, double *b, char *types,
                        int32_t *acols, int32_t *alens, double *acoef, int32_t *arows, double *l, double *u) {
  return PXgetLPData(M(t), sense, objconst, c, b, types, acols, alens, acoef, arows, l, u);
}
int32_t pxw_get_row_types(TVQTYPE *t, char *types) {
  return PXgetLPData(M(t), nullptr, nullptr, nullptr, nullptr, types, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
}
int32_t pxw_get_obj_coefs(TVQTYPE *t, int32_t *sense, double *objconst, double *c) {
  return PXgetLPData(M(t), sense, objconst, c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
}
int32_t pxw_get_rhs(TVQTYPE *t, double *b) {
  return PXgetLPData(M(t), nullptr, nullptr, nullptr, b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
}
int32_t pxw_get_bounds(TVQTYPE *t, double *l, double *u) {
  return PXgetLPData(M(t), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, l, u);
}
int32_t pxw_get_bounds_2(TVQTYPE *t, double *l, double *u) { return pxw_get_bounds(t, l, u); }
int32_t pxw_get_matrix(TVQTYPE *t, int32_t *starts, int32_t *rows, double *coef) {
  return PXgetLPData(M(t), nullptr, nullptr, nullptr, nullptr, nullptr, starts, nullptr, coef, rows, nullptr,
                     nullptr);
}
int32_t pxw_get_col_lengths(TVQTYPE *t, int32_t *lens) {
  return PXgetLPData(M(t), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, lens, nullptr, nullptr, nullptr,
                     nullptr);
}
int32_t pxw_get_constraint_datai(TVQTYPE *t, int32_t *i, char *type, char *isnlp, double *b) {
  return PXgetConstraintDatai(M(t), *i, type, isnlp, b);
}
int32_t pxw_get_lp_constraint_datai(TVQTYPE *t, int32_t *i, char *type, double *b, int32_t *nnz, int32_t *vars,
                                    double *coef) {
  return PXgetLPConstraintDatai(M(t), *i, type, b, nnz, vars, coef);
}
int32_t pxw_get_lp_constraint_count(TVQTYPE *t, int32_t *i, int32_t *nnz) {
  return PXgetLPConstraintDatai(M(t), *i, nullptr, nullptr, nnz, nullptr, nullptr);
}
int32_t pxw_get_var_type(TVQTYPE *t, char *types) { return PXgetVarType(M(t), types); }
int32_t pxw_get_var_type_2(TVQTYPE *t, char *types) { return PXgetVarType(M(t), types); }
int32_t pxw_get_variable_namej(TVQTYPE *t, int32_t *j, char *name) { return PXgetVariableNamej(M(t), *j, name); }
int32_t pxw_get_constraint_namei(TVQTYPE *t, int32_t *i, char *name) {
  return PXgetConstraintNamei(M(t), *i, name);
}
int32_t pxw_get_cone_namei(TVQTYPE *t, int32_t *i, char *name) { return PXgetConeNamei(M(t), *i, name); }
int32_t pxw_get_cone_datai(TVQTYPE *t, int32_t *i, char *type, int32_t *nnz, int32_t *cols) {
  return PXgetConeDatai(M(t), *i, type, nullptr, nnz, *nnz != 0 ? cols : nullptr);
}
int32_t pxw_get_qc_data(TVQTYPE *t, int32_t *rows, int32_t *c1, int32_t *c2, double *coef) {
  return PXgetQCData(M(t), rows, c1, c2, coef);
}
int32_t pxw_get_qc_datai(TVQTYPE *t, int32_t *i, int32_t *nnz, int32_t *c1, int32_t *c2, double *coef) {
  return PXgetQCDatai(M(t), *i, nnz, c1, c2, coef);
}
int32_t pxw_get_sets_data(TVQTYPE *t, int32_t *nsets, int32_t *nnz, char *types, int32_t *card, int32_t *nnzs,
                          int32_t *beg, int32_t *cols) {
  return PXgetSETSData(M(t), nsets, nnz, types, card, nnzs, beg, cols);
}
int32_t pxw_get_sets_counts(TVQTYPE *t, int32_t *nsets, int32_t *nnz) {
  return PXgetSETSData(M(t), nsets, nnz, nullptr, nullptr, nullptr, nullptr, nullptr);
}
int32_t pxw_get_semicont_data(TVQTYPE *t, int32_t *n, int32_t *vars, double *l, double *u) {
  return PXgetSemiContData(M(t), n, vars, l, u);
}
int32_t pxw_get_semicont_count(TVQTYPE *t, int32_t *n) {
  return PXgetSemiContData(M(t), n, nullptr, nullptr, nullptr);
}
int32_t pxw_get_block_count(TVQTYPE *t, int32_t *nblock) {
  return PXgetBlockStructure(M(t), nblock, nullptr, nullptr, nullptr);
}
int32_t pxw_get_block_structure(TVQTYPE *t, int32_t *nblock, int32_t *rblock, int32_t *cblock, int32_t *type) {
  return PXgetBlockStructure(M(t), nblock, rblock, cblock[0] == -1 ? nullptr : cblock, type);
}
int32_t pxw_get_info(TVQTYPE *t, int32_t *query, void *result) { return PXgetInfo(M(t), *query, result); }
int32_t pxw_get_info_2(TVQTYPE *t, int32_t *query, void *result) { return PXgetInfo(M(t), *query, result); }

int32_t pxw_get_name_data(TVQTYPE *t, char *title, char *objname, char *rhsname, char *rngname, char *bndname,
                          int32_t *conends, char *context, int32_t *varends, char *vartext) {
  int n = 0, m = 0;
  if (PXgetDimensions(M(t), &n, &m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) != 0)
    return 9001;
  char **vp = nullptr, **cp = nullptr;
  if (n > 0) vp = static_cast<char **>(std::calloc((size_t)n, sizeof(char *)));
  if (m > 0) cp = static_cast<char **>(std::calloc((size_t)m, sizeof(char *)));
  if ((n > 0 && !vp) || (m > 0 && !cp)) {
    std::free(vp);
    std::free(cp);
    return 9002;
  }
  // A side without names keeps its text untouched: the library is not given
  // that side's buffer at all.
  int rc = PXgetNameData(M(t), title, objname, rhsname, rngname, bndname, cp, m > 0 ? context : nullptr, vp,
                         n > 0 ? vartext : nullptr);
  if (rc == 0) {
    if (vp) c_pack_names(vartext, varends, vp, n);
    if (cp) c_pack_names(context, conends, cp, m);
  }
  std::free(vp);
  std::free(cp);
  return rc;
}

int32_t pxw_count_nonzero_costs(TVQTYPE *t, int32_t *count) {
  *count = 0;
  int n = 0;
  int rc = PXgetDimensions(M(t), &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
  if (rc != 0) return rc;
  if (n <= 0) return 0;
  double *c = static_cast<double *>(std::malloc(sizeof(double) * (size_t)n));
  if (!c) return 2001;
  rc = PXgetLPData(M(t), nullptr, nullptr, c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  if (rc == 0)
    for (int j = 0; j < n; ++j)
      if (c[j] != 0.0) ++*count;
  std::free(c);
  return rc;
}

/* ---- solving, solutions and status ---- */

int32_t pxw_optimize(TVQTYPE *t, int32_t *method, int32_t *status) { return PXoptimize(M(t), *method, status); }
int32_t pxw_get_solution_status(TVQTYPE *t, int32_t *s) { return PXgetSolutionStatus(M(t), s); }
int32_t pxw_get_mip_solution_status(TVQTYPE *t, int32_t *s) { return PXgetMIPSolutionStatus(M(t), s); }
int32_t pxw_get_solution_info(TVQTYPE *t, int32_t *method, int32_t *elapsed, int32_t *simiter, int32_t *bariter,
                              int32_t *nlpiter, int32_t *pstat, int32_t *dstat, int32_t *bstat, double *pobj,
                              double *dobj, double *pinf, double *dinf) {
  return PXgetSolutionInfo(M(t), method, elapsed, simiter, bariter, nlpiter, pstat, dstat, bstat, pobj, dobj,
                           pinf, dinf);
}
int32_t pxw_get_objective(TVQTYPE *t, double *obj) { return PXgetObjective(M(t), obj); }
int32_t pxw_get_primal_solution(TVQTYPE *t, double *x) { return PXgetPrimalSolution(M(t), x); }
int32_t pxw_get_dual_solution(TVQTYPE *t, double *y) { return PXgetDualSolution(M(t), y); }
int32_t pxw_get_slacks(TVQTYPE *t, double *s) { return PXgetSlacks(M(t), s); }
int32_t pxw_get_reduced_costs(TVQTYPE *t, double *d) { return PXgetReducedCosts(M(t), d); }
int32_t pxw_get_mip_solution(TVQTYPE *t, double *obj, double *x) { return PXgetMIPSolution(M(t), obj, x); }
int32_t pxw_solve_mip(TVQTYPE *t, int32_t *status) { return PXsolveMIP(M(t), status); }
int32_t pxw_get_mip_slacks(TVQTYPE *t, double *slacks) { return PXgetMIPSlacks(M(t), slacks); }
int32_t pxw_set_mip_callback(TVQTYPE *t, PXMIPcallbackFunc fn, void *data) {
  return PXsetMIPCallback(M(t), fn, data);
}
int32_t pxw_get_constraint_property(TVQTYPE *t, int32_t *row, int32_t *property) {
  return PXgetConstraintProperty(M(t), *row, property);
}
int32_t pxw_get_mip_duals(TVQTYPE *t, double *y) {
  return PXgetDualMIPsolution(M(t), nullptr, y, nullptr, nullptr, nullptr);
}
int32_t pxw_get_mip_reduced_costs(TVQTYPE *t, double *d) {
  return PXgetDualMIPsolution(M(t), nullptr, nullptr, d, nullptr, nullptr);
}

/* ---- callbacks and logging ---- */

int32_t pxw_set_callback(TVQTYPE *t, intptr_t *fn, intptr_t *data) {
  return PXsetCallback(M(t), reinterpret_cast<PXcallbackFunc>(*fn), P<void>(data));
}
int32_t pxw_set_model_logfunc(TVQTYPE *t, intptr_t *fn, intptr_t *data) {
  return PXsetModelLogfunc(M(t), reinterpret_cast<PXmodelLogfunc>(*fn), P<void>(data));
}
int32_t pxw_set_env_logfunc(TVQTYPE *t, intptr_t *fn, intptr_t *data) {
  return PXsetEnvLogfunc(reinterpret_cast<pPXenv>(t->pxEnv), reinterpret_cast<PXenvLogfunc>(*fn), P<void>(data));
}
int32_t pxw_get_callback_info(TVQTYPE *t, int32_t *loc, int32_t *query, void *result) {
  return PXgetCallbackInfo(M(t), *loc, *query, result);
}
int32_t pxw_get_callback_info_2(TVQTYPE *t, int32_t *loc, int32_t *query, void *result) {
  return PXgetCallbackInfo(M(t), *loc, *query, result);
}

/* ---- files ---- */

int32_t pxw_read_mps_file(TVQTYPE *t, char *file, int32_t *format) { return PXreadMPSFile(M(t), file, *format); }
int32_t pxw_read_mpi_file(TVQTYPE *t, char *file) { return PXreadMPIFile(M(t), file); }
int32_t pxw_read_lp_file(TVQTYPE *t, char *file) { return PXreadLPFile(M(t), file); }

// The writer replaces the file: an old copy goes first, and a missing one is
// no error, so the result of the removal is not looked at.
int32_t pxw_write_mps_file(TVQTYPE *t, char *file, int32_t *format) {
  (void)std::remove(file);
  return PXwriteMPSFile(M(t), file, *format);
}
int32_t pxw_write_pexor_file(TVQTYPE *t, char *file) { return PXwritePEXORFile(M(t), file); }

/* ---- stochastic information ---- */

int32_t pxw_get_stoc_info(TVQTYPE *t, int32_t *query, int32_t *param, void *result) {
  return PXgetStocInfo(M(t), *query, *param, result);
}
int32_t pxw_get_stoc_info_2(TVQTYPE *t, int32_t *query, int32_t *param, void *result) {
  return PXgetStocInfo(M(t), *query, *param, result);
}

/* ---- quick information inside the progress callback ---- */

int32_t pxw_get_quickback_info(TVQTYPE *t, int32_t *loc, int32_t *query, void *result) {
  return PXgetQuickbackInfo(M(t), *loc, *query, result);
}
int32_t pxw_get_quickback_info_2(TVQTYPE *t, int32_t *loc, int32_t *query, void *result) {
  return PXgetQuickbackInfo(M(t), *loc, *query, result);
}

/* ---- derived counts ----
 * Each sets the count to 0 first, returns the first failing library code at
 * once, 2001 when a temporary array cannot be had, and frees its arrays on
 * every path. */

namespace {
/* Numbers of constraints m, variables n and nonlinear nonzeros of the
 * constraints and of the objective. */
int dims(TVQTYPE *t, int *n, int *m, int *nlp, int *nlpobj) {
  int nn = 0, mm = 0, a = 0, b = 0;
  int rc = PXgetDimensions(M(t), &nn, &mm, nullptr, nullptr, nullptr, nullptr, &a, &b, nullptr, nullptr, nullptr);
  if (n) *n = nn;
  if (m) *m = mm;
  if (nlp) *nlp = a;
  if (nlpobj) *nlpobj = b;
  return rc;
}
}  // namespace

int32_t pxw_get_nlp_constraint_count(TVQTYPE *t, int32_t *count) {
  *count = 0;
  int m = 0, nlp = 0, nlpobj = 0;
  if (int rc = dims(t, nullptr, &m, &nlp, &nlpobj); rc != 0) return rc;
  if ((nlp == 0 && nlpobj == 0) || m <= 0) return 0;
  std::vector<char> flags;
  try {
    flags.assign((size_t)m, 0);
  } catch (...) {
    return 2001;
  }
  if (int rc = PXgetNLPData(M(t), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, flags.data());
      rc != 0)
    return rc;
  for (char f : flags)
    if (f != 0) ++*count;
  return 0;
}

int32_t pxw_get_nlp_var_count(TVQTYPE *t, int32_t *count) {
  *count = 0;
  int n = 0, nlp = 0, nlpobj = 0;
  if (int rc = dims(t, &n, nullptr, &nlp, &nlpobj); rc != 0) return rc;
  if ((nlp == 0 && nlpobj == 0) || n <= 0) return 0;
  // A variable counts once, whether its column has nonlinear entries, it
  // occurs in the nonlinear objective, or both.
  std::vector<int> lens, objVars;
  std::vector<char> seen;
  try {
    lens.assign((size_t)n, 0);
    objVars.assign((size_t)n, 0);
    seen.assign((size_t)n, 0);
  } catch (...) {
    return 2001;
  }
  int nobj = 0;
  if (int rc = PXgetNLPData(M(t), nullptr, lens.data(), nullptr, nullptr, &nobj, objVars.data(), nullptr, nullptr);
      rc != 0)
    return rc;
  for (int j = 0; j < n; ++j)
    if (lens[(size_t)j] > 0) seen[(size_t)j] = 1;
  for (int k = 0; k < nobj && k < n; ++k)
    if (objVars[(size_t)k] >= 0 && objVars[(size_t)k] < n) seen[(size_t)objVars[(size_t)k]] = 1;
  for (char f : seen)
    if (f != 0) ++*count;
  return 0;
}

int32_t pxw_get_qc_var_count(TVQTYPE *t, int32_t *count) {
  *count = 0;
  int q = 0, n = 0;
  if (int rc = PXgetInfo(M(t), PX_IINFO_NUM_QC_NONZ, &q); rc != 0) return rc;
  if (q <= 0) return 0;
  if (int rc = PXgetInfo(M(t), PX_IINFO_NUM_VARS, &n); rc != 0) return rc;
  std::vector<int> c1, c2;
  std::vector<char> seen;
  try {
    c1.resize((size_t)q);
    c2.resize((size_t)q);
    seen.assign((size_t)(n > 0 ? n : 0), 0);
  } catch (...) {
    return 2001;
  }
  if (int rc = PXgetQCData(M(t), nullptr, c1.data(), c2.data(), nullptr); rc != 0) return rc;
  for (int k = 0; k < q; ++k)
    for (int j : {c1[(size_t)k], c2[(size_t)k]})
      if (j >= 0 && j < n && !seen[(size_t)j]) {
        seen[(size_t)j] = 1;
        ++*count;
      }
  return 0;
}

int32_t pxw_get_qc_expression_count(TVQTYPE *t, int32_t *count) {
  *count = 0;
  int q = 0, m = 0;
  if (int rc = PXgetInfo(M(t), PX_IINFO_NUM_QC_NONZ, &q); rc != 0) return rc;
  if (q <= 0) return 0;
  std::vector<int> rows;
  try {
    rows.resize((size_t)q);
  } catch (...) {
    return 2001;
  }
  if (int rc = PXgetQCData(M(t), rows.data(), nullptr, nullptr, nullptr); rc != 0) return rc;
  if (int rc = dims(t, nullptr, &m, nullptr, nullptr); rc != 0) return rc;
  std::vector<char> seen;
  try {
    seen.assign((size_t)m + 1, 0); /* slot 0: the objective */
  } catch (...) {
    return 2001;
  }
  for (int r : rows) {
    size_t s = (size_t)(r + 1);
    if (r >= -1 && r < m && !seen[s]) {
      seen[s] = 1;
      ++*count;
    }
  }
  return 0;
}

int32_t pxw_get_objective_nz_count(TVQTYPE *t, int32_t *count) {
  *count = 0;
  int n = 0, nlpobj = 0;
  if (int rc = dims(t, &n, nullptr, nullptr, &nlpobj); rc != 0) return rc;
  if (n <= 0) return 0;
  std::vector<double> c;
  try {
    c.resize((size_t)n);
  } catch (...) {
    return 2001;
  }
  if (int rc = PXgetLPData(M(t), nullptr, nullptr, c.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      rc != 0)
    return rc;
  std::vector<char> flagged;
  try {
    flagged.assign((size_t)n, 0);
  } catch (...) {
    return 2001;
  }
  for (int j = 0; j < n; ++j)
    if (c[(size_t)j] != 0.0) flagged[(size_t)j] = 1;
  // The variables of a nonlinear objective count too.
  if (nlpobj > 0) {
    int nobj = 0;
    if (int rc = PXgetNLPObjectiveData(M(t), &nobj, nullptr, nullptr); rc != 0) return rc;
    std::vector<int> vars;
    try {
      vars.assign((size_t)(nobj > 0 ? nobj : 0), 0);
    } catch (...) {
      return 2001;
    }
    if (nobj > 0) {
      if (int rc = PXgetNLPObjectiveData(M(t), &nobj, vars.data(), nullptr); rc != 0) return rc;
      for (int j : vars)
        if (j >= 0 && j < n) flagged[(size_t)j] = 1;
    }
  }
  for (char f : flagged)
    if (f != 0) ++*count;
  return 0;
}
