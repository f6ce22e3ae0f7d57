/*
 * service.h - the engine's only way into the optimization library: one
 * wrapper per library function, taking every argument by address, reading
 * the handle from its cell in TVQTYPE (PXHANDLES) and returning the library's
 * result unchanged. A library routine that this build of the library does
 * not provide answers PXW_UNAVAILABLE (the library's code 2029, "feature not
 * supported"), so callers report it like any failing call (message 191).
 */
#ifndef TAVR_SERVICE_H
#define TAVR_SERVICE_H

#include <stdint.h>

#include "engine_export.h"
#include "pexor.h"

struct TVQTYPE;

enum : int32_t { PXW_UNAVAILABLE = 2029 };

TVQ_EXPORT int32_t CREATEPEXOR(TVQTYPE *tvq);

/* Environment, models and errors (the handle cells are tvq->pxEnv, tvq->pxModel). */
int32_t pxw_delete_env(TVQTYPE *tvq);
intptr_t pxw_create_model(TVQTYPE *tvq, int32_t *err);
int32_t pxw_delete_model(TVQTYPE *tvq);
void pxw_get_version_info(char *version, char *build);
int32_t pxw_get_error_message(TVQTYPE *tvq, int32_t *code, char *text);
int32_t pxw_set_x_solver_library(TVQTYPE *tvq, int32_t *kind, const char *name);

/* Parameters */
int32_t pxw_set_env_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_set_env_dou_parameter(TVQTYPE *tvq, int32_t *id, double *value);
int32_t pxw_set_model_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_set_model_dou_parameter(TVQTYPE *tvq, int32_t *id, double *value);
int32_t pxw_set_model_stoc_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_set_model_stoc_dou_parameter(TVQTYPE *tvq, int32_t *id, double *value);
int32_t pxw_get_model_int_parameter(TVQTYPE *tvq, int32_t *id, int32_t *value);
int32_t pxw_read_model_parameter(TVQTYPE *tvq, const char *file);
int32_t pxw_write_model_parameter(TVQTYPE *tvq, const char *file);

/* Hidden model files: hand-offs to the model-file cipher (mode 2). Cells
 * hold the addresses of the text, digit and output buffers. decode writes at
 * most *h / 2 bytes of text. Results 0, 1 no memory, 2 output too small
 * (encode; *cap then holds the digits needed), 3 not in the proper format. */
int32_t hidden_model_encode(intptr_t *text, intptr_t *out, char *password, int32_t *tlen, int32_t *cap,
                            int32_t *plen);
int32_t hidden_model_decode(intptr_t *digits, intptr_t *text, char *password, int32_t *h, int32_t *textLen,
                            int32_t *plen);

/* Helpers of the layer */
void c_pack_names(char *buffer, int32_t *ends, char **names, int32_t count);

/* Library wrappers by family (service_table.cpp): loading, queries, solving,
 * solutions, callbacks, files, stochastic information. Cells that hold an
 * address or a function (the _2 loaders, callbacks) are intptr_t. */
intptr_t pxw_copy_model(TVQTYPE *t, int32_t *err);
int32_t pxw_get_file_error(TVQTYPE *t, int32_t *line, char *text);
int32_t pxw_get_error_row_index(TVQTYPE *t, int32_t *row);
int32_t pxw_load_lp_data(TVQTYPE *t, int32_t *ncons, int32_t *nvars, int32_t *sense, double *objconst, double *c, double *b, char *contypes, int32_t *annz, int32_t *acols, int32_t *alens, double *acoef, int32_t *arows, double *lb, double *ub);
int32_t pxw_load_var_type(TVQTYPE *t, char *types);
int32_t pxw_load_nlp_code(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars, int32_t *nnums, int32_t *objsense, char *contype, char *vartype, int32_t *instr, int32_t *ninstr, int32_t *hasvars, int32_t *vars, double *numval, int32_t *hasvarval, double *varval, int32_t *objbeg, int32_t *objlen, int32_t *conbeg, int32_t *conlen, double *lb, double *ub);
int32_t pxw_load_nlp_code_2(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars, int32_t *nnums, int32_t *objsense, intptr_t *contype, intptr_t *vartype, intptr_t *instr, int32_t *ninstr, int32_t *hasvars, int32_t *vars, intptr_t *numval, int32_t *hasvarval, intptr_t *varval, int32_t *objbeg, int32_t *objlen, intptr_t *conbeg, intptr_t *conlen, intptr_t *lb, intptr_t *ub);
int32_t pxw_load_lp_inst_row_wise(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars, char *vartype, double *lb, double *ub);
int32_t pxw_load_lp_inst_row_wise_2(TVQTYPE *t, int32_t *ncons, int32_t *nobjs, int32_t *nvars, intptr_t *vartype, intptr_t *lb, intptr_t *ub);
int32_t pxw_add_lrw_objective(TVQTYPE *t, int32_t *sense, int32_t *len, int32_t *code, int32_t *row);
int32_t pxw_add_lrw_objective_2(TVQTYPE *t, int32_t *sense, int32_t *len, intptr_t *code, int32_t *row);
int32_t pxw_add_lrw_constraint(TVQTYPE *t, const char *type, int32_t *len, int32_t *code, int32_t *row);
int32_t pxw_add_lrw_constraint_2(TVQTYPE *t, const char *type, int32_t *len, intptr_t *code, int32_t *row);
int32_t pxw_add_lrw_numbers(TVQTYPE *t, int32_t *n, double *vals);
int32_t pxw_add_lrw_numbers_2(TVQTYPE *t, int32_t *n, intptr_t *vals);
int32_t pxw_build_lrw_model(TVQTYPE *t);
int32_t pxw_load_title(TVQTYPE *t, char *title);
int32_t pxw_load_obj_name(TVQTYPE *t, char *name);
int32_t pxw_load_con_names(TVQTYPE *t, char **names);
int32_t pxw_load_var_names(TVQTYPE *t, char **names);
int32_t pxw_load_sets_data(TVQTYPE *t, int32_t *nsets, char *types, int32_t *card, int32_t *beg, int32_t *cols);
int32_t pxw_load_semi_cont_data(TVQTYPE *t, int32_t *n, int32_t *vars, double *l, double *u);
int32_t pxw_set_constraint_property(TVQTYPE *t, int32_t *row, int32_t *prop);
int32_t pxw_modify_upper_bounds(TVQTYPE *t, int32_t *var, double *u);
int32_t pxw_load_var_start_point(TVQTYPE *t, double *x);
int32_t pxw_load_mip_var_start_point(TVQTYPE *t, double *x);
int32_t pxw_load_mip_var_start_point_partial(TVQTYPE *t, int32_t *n, int32_t *cols, int32_t *x);
int32_t pxw_load_var_start_point_partial(TVQTYPE *t, int32_t *n, int32_t *cols, double *x);
int32_t pxw_load_primal_start_point(TVQTYPE *t, int32_t *n, int32_t *cols, double *x);
int32_t pxw_load_var_priorities(TVQTYPE *t, int32_t *prior);
int32_t pxw_load_block_structure(TVQTYPE *t, int32_t *nblock, int32_t *rblock, int32_t *cblock, int32_t *type);
int32_t pxw_get_dimensions(TVQTYPE *t, int32_t *nvars, int32_t *ncons, int32_t *annz, int32_t *qcnnz, int32_t *conennz, int32_t *nlpnnz, int32_t *nlpobjnnz, int32_t *varnamelen, int32_t *connamelen, int32_t *conenamelen);
int32_t pxw_get_lp_data(TVQTYPE *t, int32_t *sense, double *objconst, double *c, double *b, char *types, int32_t *acols, int32_t *alens, double *acoef, int32_t *arows, double *l, double *u);
int32_t pxw_get_row_types(TVQTYPE *t, char *types);
int32_t pxw_get_obj_coefs(TVQTYPE *t, int32_t *sense, double *objconst, double *c);
int32_t pxw_get_rhs(TVQTYPE *t, double *b);
int32_t pxw_get_bounds(TVQTYPE *t, double *l, double *u);
int32_t pxw_get_bounds_2(TVQTYPE *t, double *l, double *u);
int32_t pxw_get_matrix(TVQTYPE *t, int32_t *starts, int32_t *rows, double *coef);
int32_t pxw_get_col_lengths(TVQTYPE *t, int32_t *lens);
int32_t pxw_get_constraint_datai(TVQTYPE *t, int32_t *i, char *type, char *isnlp, double *b);
int32_t pxw_get_lp_constraint_datai(TVQTYPE *t, int32_t *i, char *type, double *b, int32_t *nnz, int32_t *vars, double *coef);
int32_t pxw_get_lp_constraint_count(TVQTYPE *t, int32_t *i, int32_t *nnz);
int32_t pxw_get_var_type(TVQTYPE *t, char *types);
int32_t pxw_get_var_type_2(TVQTYPE *t, char *types);
int32_t pxw_get_variable_namej(TVQTYPE *t, int32_t *j, char *name);
int32_t pxw_get_constraint_namei(TVQTYPE *t, int32_t *i, char *name);
int32_t pxw_get_cone_namei(TVQTYPE *t, int32_t *i, char *name);
int32_t pxw_get_cone_datai(TVQTYPE *t, int32_t *i, char *type, int32_t *nnz, int32_t *cols);
int32_t pxw_get_qc_data(TVQTYPE *t, int32_t *rows, int32_t *c1, int32_t *c2, double *coef);
int32_t pxw_get_qc_datai(TVQTYPE *t, int32_t *i, int32_t *nnz, int32_t *c1, int32_t *c2, double *coef);
int32_t pxw_get_sets_data(TVQTYPE *t, int32_t *nsets, int32_t *nnz, char *types, int32_t *card, int32_t *nnzs, int32_t *beg, int32_t *cols);
int32_t pxw_get_sets_counts(TVQTYPE *t, int32_t *nsets, int32_t *nnz);
int32_t pxw_get_semicont_data(TVQTYPE *t, int32_t *n, int32_t *vars, double *l, double *u);
int32_t pxw_get_semicont_count(TVQTYPE *t, int32_t *n);
int32_t pxw_get_block_count(TVQTYPE *t, int32_t *nblock);
int32_t pxw_get_block_structure(TVQTYPE *t, int32_t *nblock, int32_t *rblock, int32_t *cblock, int32_t *type);
int32_t pxw_get_info(TVQTYPE *t, int32_t *query, void *result);
int32_t pxw_get_info_2(TVQTYPE *t, int32_t *query, void *result);
int32_t pxw_get_name_data(TVQTYPE *t, char *title, char *objname, char *rhsname, char *rngname, char *bndname, int32_t *conends, char *context, int32_t *varends, char *vartext);
int32_t pxw_count_nonzero_costs(TVQTYPE *t, int32_t *count);
/* Derived counts (callers report a failure under the library-style names
 * PXgetNLPConstraintCount, PXgetNLPVarCount, PXgetQCVarCount,
 * PXgetQCExpressionCount and PXgetObjectiveNZCount). */
int32_t pxw_get_nlp_constraint_count(TVQTYPE *t, int32_t *count);
int32_t pxw_get_nlp_var_count(TVQTYPE *t, int32_t *count);
int32_t pxw_get_qc_var_count(TVQTYPE *t, int32_t *count);
int32_t pxw_get_qc_expression_count(TVQTYPE *t, int32_t *count);
int32_t pxw_get_objective_nz_count(TVQTYPE *t, int32_t *count);
int32_t pxw_optimize(TVQTYPE *t, int32_t *method, int32_t *status);
int32_t pxw_get_solution_status(TVQTYPE *t, int32_t *s);
int32_t pxw_get_mip_solution_status(TVQTYPE *t, int32_t *s);
int32_t pxw_get_solution_info(TVQTYPE *t, int32_t *method, int32_t *elapsed, int32_t *simiter, int32_t *bariter, int32_t *nlpiter, int32_t *pstat, int32_t *dstat, int32_t *bstat, double *pobj, double *dobj, double *pinf, double *dinf);
int32_t pxw_get_objective(TVQTYPE *t, double *obj);
int32_t pxw_get_primal_solution(TVQTYPE *t, double *x);
int32_t pxw_get_dual_solution(TVQTYPE *t, double *y);
int32_t pxw_get_slacks(TVQTYPE *t, double *s);
int32_t pxw_get_reduced_costs(TVQTYPE *t, double *d);
int32_t pxw_get_mip_solution(TVQTYPE *t, double *obj, double *x);
int32_t pxw_solve_mip(TVQTYPE *t, int32_t *status);
int32_t pxw_get_mip_slacks(TVQTYPE *t, double *slacks);
/* The new-incumbent callback with its user data (the engine state). */
int32_t pxw_set_mip_callback(TVQTYPE *t, PXMIPcallbackFunc fn, void *data);
int32_t pxw_get_constraint_property(TVQTYPE *t, int32_t *row, int32_t *property);

/* Histograms, dense matrices and the calendar (service_numeric.cpp). */
int32_t pxw_get_histogram(TVQTYPE *t, int32_t *n, double *values, double *weights, double *low, double *high,
                          int32_t *nbins, int32_t *counts, double *probs, double *binLow, double *binHigh,
                          double *left, double *right);
int32_t pxw_regress(int32_t *n, int32_t *p, double *y, double *x, double *b, double *b0, double *residuals,
                    double *stats);
int32_t pxw_get_eigs(int32_t *n, const char *uplo, double *a, double *values, double *vectors);
int32_t pxw_get_eigg(int32_t *n, const char *job, double *a, double *wr, double *wi, double *vrr, double *vri,
                     double *vlr, double *vli, int32_t *info);
int32_t pxw_get_matrix_chol_factor(int32_t *n, const char *uplo, double *a, double *l, int32_t *info);
int32_t pxw_get_matrix_inverse(int32_t *n, double *a, double *inverse, int32_t *info);
int32_t pxw_get_matrix_qr_factor(int32_t *m, int32_t *n, double *a, double *q, double *r, int32_t *info);
int32_t pxw_get_matrix_determinant(int32_t *n, double *a, double *det, int32_t *info);
void pxw_date_set_base_date(int32_t *year, int32_t *month, int32_t *day);
double pxw_date_scalar_sec(int32_t *date, double *time);
double pxw_date_scalar_hour(int32_t *date, double *time);
void pxw_date_scalar_sec_inverse(double *secs, int32_t *date, double *time);
void pxw_date_scalar_hour_inverse(double *hours, int32_t *date, double *time);
int32_t pxw_date_day_of_week(int32_t *date);
int32_t pxw_date_is_leap_year(int32_t *year);
int32_t pxw_date_is_valid_date(int32_t *date);
int32_t pxw_date_is_valid_time(double *time);
int32_t pxw_date_make_date(int32_t *year, int32_t *month, int32_t *day);
double pxw_date_make_time(int32_t *hour, int32_t *minute, double *second);
int32_t pxw_date_year(int32_t *date);
int32_t pxw_date_month(int32_t *date);
int32_t pxw_date_day(int32_t *date);
int32_t pxw_date_hour(double *time);
int32_t pxw_date_minute(double *time);
double pxw_date_second(double *time);
void pxw_date_now(int32_t *date, double *time);
int32_t pxw_date_diff_secs(int32_t *y1, int32_t *mo1, int32_t *d1, int32_t *h1, int32_t *mi1, double *s1, int32_t *y2,
                           int32_t *mo2, int32_t *d2, int32_t *h2, int32_t *mi2, double *s2, double *diff);
int32_t pxw_date_ymdhms(double *secs, int32_t *y, int32_t *mo, int32_t *d, int32_t *h, int32_t *mi, double *s,
                        int32_t *oy, int32_t *omo, int32_t *od, int32_t *oh, int32_t *omi, double *os, int32_t *odow);
int32_t pxw_date_today(int32_t *year, int32_t *month, int32_t *day, int32_t *hour, int32_t *minute, double *second,
                       int32_t *dayOfWeek);
int32_t pxw_get_mip_duals(TVQTYPE *t, double *y);
int32_t pxw_get_mip_reduced_costs(TVQTYPE *t, double *d);
int32_t pxw_set_callback(TVQTYPE *t, intptr_t *fn, intptr_t *data);
int32_t pxw_set_model_logfunc(TVQTYPE *t, intptr_t *fn, intptr_t *data);
int32_t pxw_set_env_logfunc(TVQTYPE *t, intptr_t *fn, intptr_t *data);
int32_t pxw_get_callback_info(TVQTYPE *t, int32_t *loc, int32_t *query, void *result);
int32_t pxw_get_callback_info_2(TVQTYPE *t, int32_t *loc, int32_t *query, void *result);
int32_t pxw_get_quickback_info(TVQTYPE *t, int32_t *loc, int32_t *query, void *result);
int32_t pxw_get_quickback_info_2(TVQTYPE *t, int32_t *loc, int32_t *query, void *result);
int32_t pxw_read_mps_file(TVQTYPE *t, char *file, int32_t *format);
int32_t pxw_read_mpi_file(TVQTYPE *t, char *file);
int32_t pxw_read_lp_file(TVQTYPE *t, char *file);
int32_t pxw_write_mps_file(TVQTYPE *t, char *file, int32_t *format);
int32_t pxw_write_pexor_file(TVQTYPE *t, char *file);
int32_t pxw_get_stoc_info(TVQTYPE *t, int32_t *query, int32_t *param, void *result);
int32_t pxw_get_stoc_info_2(TVQTYPE *t, int32_t *query, int32_t *param, void *result);

/* Reports a failed library call (code > 0) as message 191 with the routine
 * name, unless *reported is already true (-1); then sets it. */
void CHKPXERR(TVQTYPE *tvq, int32_t *code, int32_t *reported);
void core_pxfail(TVQTYPE *tvq, const char *routine, int32_t code);

/* ---- sampler wrappers (distribution functions; model/distrfn.cpp) ---- */
/* A sampler handle lives in a pointer-sized cell. Creation answers a null
 * handle and PXW_UNAVAILABLE in *err when the library has no samplers. */
intptr_t pxw_samp_create(TVQTYPE *t, int32_t *distr, int32_t *err);
void pxw_samp_delete(intptr_t *sampler);
int32_t pxw_samp_set_distr_param(intptr_t *sampler, int32_t *index, double *value);
int32_t pxw_samp_eval_distr(intptr_t *sampler, int32_t *kind, double *x, double *value);
int32_t pxw_samp_eval_distr_2(intptr_t *sampler, int32_t *kind, double *x, double *value);
/* ---- end of sampler wrappers ---- */

/* ---- optional library routines (service_optional.cpp): PXW_UNAVAILABLE
 * when the library does not carry them ---- */
/* Installs the engine's user-function bridge (@USER in model rows) with the
 * engine state as user data. */
int32_t pxw_set_usercalc(TVQTYPE *t);
/* All-different sets: count, then per set its size, lowest and highest
 * value, first position in cols, and the 0-based columns of its members. */
int32_t pxw_load_alldiff_data(TVQTYPE *t, int32_t *count, int32_t *sizes, int32_t *low, int32_t *high,
                              int32_t *starts, int32_t *cols);
/* Probability of scenario *scenario (0-based) of a stochastic model. */
int32_t pxw_get_stoc_par_outcomes(TVQTYPE *t, int32_t *scenario, double *value);
/* ---- end of optional library routines ---- */

/* ---- range wrappers (sensitivity ranges; model/getranges.cpp) ---- */
int32_t pxw_get_objective_ranges(TVQTYPE *t, double *dec, double *inc);
int32_t pxw_get_constraint_ranges(TVQTYPE *t, double *dec, double *inc);
int32_t pxw_get_nlp_ranges(TVQTYPE *t, int32_t *status, double *cdec, double *cinc, double *odec, double *oinc,
                           double *bdec, double *binc);
/* ---- end of range wrappers ---- */

/* ---- stochastic-program wrappers (service_stoc.cpp; developer section: stoc) ---- */
/* The total number of rows over all chance constraints (their count is not returned). */
int32_t pxw_count_chance_constraints(TVQTYPE *t, int32_t *total);
int32_t pxw_write_smps_file(TVQTYPE *t, char *core, char *time, char *stoc, int32_t *format);
int32_t pxw_write_smpi_file(TVQTYPE *t, char *core, char *time, char *stoc);
int32_t pxw_write_scenario_solution_file(TVQTYPE *t, int32_t *scenario, char *file);
int32_t pxw_set_num_stages(TVQTYPE *t, int32_t *stages);
int32_t pxw_load_variable_stages(TVQTYPE *t, int32_t *stages);
int32_t pxw_get_variable_stages(TVQTYPE *t, int32_t *stages);
int32_t pxw_load_constraint_stages(TVQTYPE *t, int32_t *stages);
int32_t pxw_get_constraint_stages(TVQTYPE *t, int32_t *stages);
int32_t pxw_load_stoc_par_data(TVQTYPE *t, int32_t *stages, double *values);
int32_t pxw_get_stoc_par_data(TVQTYPE *t, int32_t *stages, double *values);
/* Block entries are named by stochastic parameter (rows and columns null). */
int32_t pxw_add_discrete_blocks(TVQTYPE *t, int32_t *stage, int32_t *nRealz, double *probs, int32_t *starts,
                                int32_t *stvs, double *values, int32_t *rule);
int32_t pxw_add_param_dist_indep(TVQTYPE *t, int32_t *row, int32_t *col, int32_t *stv, int32_t *type,
                                 int32_t *nParams, double *params, int32_t *rule);
int32_t pxw_load_sample_sizes(TVQTYPE *t, int32_t *sizes);
int32_t pxw_load_correlation_matrix(TVQTYPE *t, int32_t *dim, int32_t *type, int32_t *nnz, int32_t *idx2,
                                    int32_t *idx1, double *coef);
int32_t pxw_get_correlation_matrix(TVQTYPE *t, int32_t *flag, int32_t *type, int32_t *nnz, int32_t *idx2,
                                   int32_t *idx1, double *coef);
/* Number of entries of the loaded target correlation matrix. */
int32_t pxw_get_correlation_count(TVQTYPE *t, int32_t *nnz);
int32_t pxw_add_chance_constraint(TVQTYPE *t, int32_t *sense, int32_t *nRows, int32_t *rows, double *prob,
                                  double *weight);
int32_t pxw_get_chance_constraint(TVQTYPE *t, int32_t *index, int32_t *sense, int32_t *nRows, int32_t *rows,
                                  double *prob, double *weight);
int32_t pxw_get_stoc_ccp_info(TVQTYPE *t, int32_t *query, int32_t *scenario, int32_t *index, double *result);
int32_t pxw_get_stoc_ccp_info_2(TVQTYPE *t, int32_t *query, int32_t *scenario, int32_t *index, double *result);
int32_t pxw_get_stoc_par_outcomes_all(TVQTYPE *t, int32_t *scenario, double *values, double *prob);
/* Derived models: the result is the new (or, for _ptr, the SP's own) model handle. */
intptr_t pxw_get_scenario_model(TVQTYPE *t, int32_t *scenario, int32_t *err);
intptr_t pxw_get_deteq_model(TVQTYPE *t, int32_t *type, int32_t *err);
intptr_t pxw_get_deteq_model_ptr(TVQTYPE *t, int32_t *type, int32_t *err);
int32_t pxw_get_node_primal_solution(TVQTYPE *t, int32_t *scenario, int32_t *stage, double *x);
int32_t pxw_get_scenario_primal_solution(TVQTYPE *t, int32_t *scenario, double *x, double *obj);
int32_t pxw_get_scenario_dual_solution(TVQTYPE *t, int32_t *scenario, double *y);
int32_t pxw_get_scenario_reduced_cost(TVQTYPE *t, int32_t *scenario, double *d);
int32_t pxw_solve_sp(TVQTYPE *t, int32_t *status);
/* ---- end of stochastic-program wrappers ---- */

/* ---- analysis and special solves (service_analysis.cpp) ---- */
/* IIS: the seven outputs of PXgetIIS, then the level cell; after 2016, 2017
 * or 2023 the outputs hold the subsystem found so far. */
int32_t pxw_find_iis(TVQTYPE *t, int32_t *sufRows, int32_t *iisRows, int32_t *rows, int32_t *sufBnds,
                     int32_t *iisBnds, int32_t *cols, int32_t *bndTypes, int32_t *level);
int32_t pxw_find_ius(TVQTYPE *t, int32_t *suf, int32_t *count, int32_t *cols, int32_t *level);
int32_t pxw_optimize_qp(TVQTYPE *t, int32_t *status);
int32_t pxw_solve_gop(TVQTYPE *t, int32_t *status);
int32_t pxw_solve_mip_bnp(TVQTYPE *t, int32_t *nblock, void *unused);
int32_t pxw_solve_externally(TVQTYPE *t, int32_t *kind);
int32_t pxw_check_convexity(TVQTYPE *t);
int32_t pxw_get_next_best_sol(TVQTYPE *t, int32_t *status);
int32_t pxw_get_next_best_mip_sol(TVQTYPE *t, int32_t *status);
int32_t pxw_get_current_mip_solution_info(TVQTYPE *t, int32_t *status, double *obj, double *bound,
                                          double *simIter, double *barIter, double *nlpIter, int32_t *lpCount,
                                          int32_t *branchCount, int32_t *activeNodes, int32_t *rdCons,
                                          int32_t *rdVars, int32_t *rdNonz, int32_t *rdInt,
                                          int32_t *contraCuts, int32_t *objCuts, int32_t *gubCoverCuts,
                                          int32_t *liftCuts, int32_t *flowCoverCuts, int32_t *gomoryCuts,
                                          int32_t *gcdCuts, int32_t *cliqueCuts, int32_t *disaggCuts,
                                          int32_t *planLocCuts, int32_t *latticeCuts, int32_t *coefRedcCuts);
/* The explicit dual into the model whose handle the cell holds. */
int32_t pxw_get_dual_model(TVQTYPE *t, intptr_t *target);
int32_t pxw_get_nlp_data(TVQTYPE *t, int32_t *colBeg, int32_t *colLen, double *coef, int32_t *rows,
                         int32_t *nObj, int32_t *objCols, double *objCoef, char *rowFlags);
int32_t pxw_get_nlp_objective_count(TVQTYPE *t, int32_t *count);
int32_t pxw_get_nlp_objective_data(TVQTYPE *t, int32_t *count, int32_t *cols, double *vals);
/* Instruction codes and numbers into the heap arrays whose addresses the
 * cells hold; objective and constraint starts and lengths. */
int32_t pxw_get_instruct(TVQTYPE *t, intptr_t *code, intptr_t *numbers, int32_t *objBeg, int32_t *objLen,
                         int32_t *conBeg, int32_t *conLen);
int32_t pxw_get_alldiff_data(TVQTYPE *t, int32_t *count, int32_t *sizes, int32_t *low, int32_t *high,
                             int32_t *starts, int32_t *cols);
/* Count of all-different constraints and their total number of members;
 * -1 when a temporary buffer cannot be had. */
int32_t pxw_get_alldiff_data_alloc(TVQTYPE *t, int32_t *count, int32_t *total);
int32_t pxw_set_gop_callback(TVQTYPE *t, intptr_t *fn, intptr_t *data);
int32_t pxw_get_mip_callback_info(TVQTYPE *t, int32_t *query, void *result);
int32_t pxw_get_mip_callback_info_2(TVQTYPE *t, int32_t *query, void *result);
int32_t pxw_write_mpi_file(TVQTYPE *t, char *file);
int32_t pxw_stub_2029(void *a, void *b);
int32_t pxw_find_triangular_order(TVQTYPE *t, int32_t *colOrder, int32_t *rowOrder, int32_t *colPos,
                                  int32_t *rowPos);
int32_t pxw_display_block_structure(TVQTYPE *t, int32_t *nblock, int32_t *colOrder, int32_t *rowOrder,
                                    int32_t *colPos, int32_t *rowPos);
/* ---- end of analysis wrappers ---- */

#endif
