// Services of other modules that the environment, parameter and model sources
// call. Where the owning module is not built yet, service_stubs.cpp supplies
// weak stand-ins with the least behaviour the callers need; the owner's strong
// definitions replace them at link time.
#ifndef PX_BASE_PARAM_SERVICES_H
#define PX_BASE_PARAM_SERVICES_H

#include "env.h"
#include "model.h"

// Dispatchers of the parameter access (param_access.cpp).
int pxi_is_int_param(int id);
int pxi_is_dou_param(int id);
[[nodiscard]] int pxi_set_model_param(PXmodel *m, int id, const void *value);
[[nodiscard]] int pxi_get_model_param(PXmodel *m, int id, void *out);
[[nodiscard]] int pxi_set_env_param(PXenv *e, int id, const void *value);
[[nodiscard]] int pxi_get_env_param(PXenv *e, int id, void *out);

// Settings copied into the simplex working LP instance when one exists.
enum pxi_glp_setting {
  PXI_GLP_ITER_LIMIT = 1,
  PXI_GLP_TIME_LIMIT,
  PXI_GLP_CUTOFF_FLAG,
  PXI_GLP_CUTOFF_VALUE,
  PXI_GLP_FEASTOL,
  PXI_GLP_OPTTOL
};
void pxi_glp_apply_param(void *glp, int setting, double value);

// Break handling: clears the break flag and installs the interrupt handler.
void pxi_catch_break();

// Installs or removes the library's derivative routines for instruction lists
// (hess = 0: first derivatives, 1: second); returns an error code.
[[nodiscard]] int pxi_apply_autoderiv(PXmodel *m, int value, int stored, int hess);

// Sets the sense character of the first objective of the instruction list.
void pxi_instr_set_first_objective_sense(PXmodel *m, char sense);

// Block constructors (filled from the table defaults).
[[nodiscard]] int pxi_lp_param_new(int unused, pxi_lp_param **out);
[[nodiscard]] int pxi_mip_param_new(pxi_mip_param **out);
[[nodiscard]] int pxi_nlp_param_new(int unused, pxi_nlp_param **out);
[[nodiscard]] int pxi_gop_param_new(pxi_gop_param **out);
[[nodiscard]] int pxi_iis_param_new(pxi_iis_param **out);
[[nodiscard]] int XSP_newStocParams(pxi_stoc_param **out);
// Writes every table default into the fields of one block kind.
void pxi_block_fill_defaults(int block, void *blk);

// Release services of other modules, called by the model's full release.
void pxi_solpool_free(void *pool, int kind);
void pxi_free_kbest(void **kbest);
void XSPGA_Delete(void **ga);
void PXfreeStocMemory(PXmodel *m);
void pxi_free_deriv_cache(PXmodel *m);
void pxi_free_exprtree_data(PXmodel *m);
void nlp_free_instr_list(struct nlp_instr_list **instr);
void cvx_term_rec_free(PXmodel *m);
void lmat_free(struct lmatrix_t **lm);
[[nodiscard]] int PXfreeCutpool(PXmodel *m);
void pxi_free_presolved(PXmodel *m);

// Environment services of other modules.
int pxi_lua_run_chunk(lua_State *L, const char *chunk, const char *name);
int pxi_cloptdict_create(PXenv *env, lua_State *L);
int pxi_mosek_env_create(PXenv *env);
int pxi_mosek_default_params(PXenv *env, pxi_lp_param *lp);
int pxi_mosek_env_free(PXenv *env);
void pxi_mivex_dispose(PXenv *env);
void pxi_xpexor_unload();
[[nodiscard]] int PXsampDelete(void *sampler);
void PXclearTuner(PXenv *env);
// Releases the run-time library bindings of an environment in the order the
// deletion needs (Gurobi, MOSEK kit, Ipopt, CONOPT, Ipopt record, OSI, HiGHS,
// analytics environment).
void pxi_release_bindings(PXenv *env);

#endif
