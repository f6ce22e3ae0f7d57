// Weak stand-ins for services of modules that own them elsewhere in the library
// (simplex, MIP, instruction lists, file formats, stochastic programming,
// scripting bindings). Each does the least its callers here need: with none of
// that module's data attached to a model there is nothing to release or to
// update. The owning module's strong definition replaces the stand-in.
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "alloc.h"
#include "param_services.h"
#include "param_fields.h"
#include "model_store.h"

#define PXI_WEAK __attribute__((weak))

PXI_WEAK void pxi_glp_apply_param(void *, int, double) {}
PXI_WEAK void pxi_catch_break() {}
PXI_WEAK int pxi_apply_autoderiv(PXmodel *, int, int, int) { return 0; }
PXI_WEAK void pxi_instr_set_first_objective_sense(PXmodel *, char) {}
PXI_WEAK void pxi_solpool_free(void *, int) {}
PXI_WEAK void pxi_free_kbest(void **p) {
  if (p) *p = nullptr;
}
PXI_WEAK void XSPGA_Delete(void **p) {
  if (p) *p = nullptr;
}
PXI_WEAK void PXfreeStocMemory(PXmodel *m) {
  if (m) m->stoc = nullptr;
}
PXI_WEAK void pxi_free_deriv_cache(PXmodel *m) {
  if (m) m->deriv_n1 = m->deriv_n2 = 0;
}
PXI_WEAK void pxi_free_exprtree_data(PXmodel *m) {
  if (m) m->exprtree = nullptr;
}
PXI_WEAK void nlp_free_instr_list(struct nlp_instr_list **p) {
  if (p) *p = nullptr;
}
PXI_WEAK void cvx_term_rec_free(PXmodel *) {}
PXI_WEAK void lmat_free(struct lmatrix_t **p) {
  if (p) *p = nullptr;
}
PXI_WEAK int PXfreeCutpool(PXmodel *m) {
  if (m) pxi_free(&m->cutpool);
  return 0;
}
PXI_WEAK void pxi_free_presolved(PXmodel *m) {
  if (!m) return;
  if (m->presolved_model) (void)PXdeleteModel(&m->presolved_model);
  m->presolve_state = nullptr;
}

PXI_WEAK int pxi_lua_run_chunk(lua_State *L, const char *chunk, const char *name) {
  if (!L || !chunk) return 1;
  if (luaL_loadbuffer(L, chunk, std::strlen(chunk), name) != 0) {
    lua_pop(L, 1);
    return 1;
  }
  if (lua_pcall(L, 0, 0, 0) != 0) {
    lua_pop(L, 1);
    return 1;
  }
  return 0;
}

PXI_WEAK int pxi_cloptdict_create(PXenv *, lua_State *L) {
  if (!L) return PXERR_ILLEGAL_NULL_POINTER;
  lua_getglobal(L, "clOptDict");
  bool present = lua_istable(L, -1);
  lua_pop(L, 1);
  if (!present) {
    lua_newtable(L);
    lua_setglobal(L, "clOptDict");
  }
  return 0;
}

PXI_WEAK int pxi_mosek_env_create(PXenv *) { return 0; }
PXI_WEAK int pxi_mosek_default_params(PXenv *, pxi_lp_param *) { return 0; }
PXI_WEAK int pxi_mosek_env_free(PXenv *env) {
  if (env) env->mosek = nullptr;
  return 0;
}
PXI_WEAK void pxi_mivex_dispose(PXenv *env) {
  if (env) env->mivex_env = nullptr;
}
PXI_WEAK void pxi_xpexor_unload() {}
PXI_WEAK int PXsampDelete(void *) { return PXERR_INTERNAL_ERROR; }
PXI_WEAK void PXclearTuner(PXenv *env) {
  if (!env) return;
  pxi_tuner_t &t = env->tuner;
  for (int i = 0; i < t.n_instances; ++i) pxi_free(&t.instances[i]);
  pxi_free(&t.instances);
  for (int i = 0; i < t.n_ignored; ++i) pxi_free(&t.ignored[i]);
  pxi_free(&t.ignored);
  pxi_free(&t.dynamic_ids);
  std::memset(&t, 0, sizeof t);
}
PXI_WEAK void pxi_release_bindings(PXenv *env) {
  if (!env) return;
  env->gurobi = nullptr;
  env->conopt = nullptr;
  env->ipopt = nullptr;
  env->osi = nullptr;
  env->xpexor = nullptr;
  env->highs = nullptr;
  if (env->mivex_env) pxi_mivex_dispose(env);
}

// Solver work data attached to a model: the simplex instance, an external
// solver's task, caches and the presolved copy.
PXI_WEAK int PXfreeSolverMemory(pPXmodel m) {
  if (!m) return 0;
  m->glp = nullptr;
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->release_task)
    (void)m->env->xsolver->release_task(&m->xsolver_task);
  m->xsolver_task = nullptr;
  if (m->con_name_hash_built) {
    (void)hashtab_free(&m->con_name_hash);
    m->con_name_hash_built = 0;
    pxi_free(&m->con_name_ptrs);
    pxi_free(&m->con_hash_text);
  }
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
  lmat_free(&m->row_lmat_cache);
  lmat_free(&m->pair_lmat_cache[0]);
  lmat_free(&m->pair_lmat_cache[1]);
  m->conic_task = nullptr;
  pxi_free_presolved(m);
  return 0;
}

PXI_WEAK int PXfreeHashMemory(pPXmodel m) {
  if (!m) return 0;
  if (m->var_name_hash_built) (void)hashtab_free(&m->var_name_hash);
  if (m->con_name_hash_built) (void)hashtab_free(&m->con_name_hash);
  if (m->cone_name_hash_built) (void)hashtab_free(&m->cone_name_hash);
  m->var_name_hash_built = m->con_name_hash_built = m->cone_name_hash_built = 0;
  pxi_free(&m->var_name_ptrs);
  pxi_free(&m->con_name_ptrs);
  pxi_free(&m->cone_name_ptrs);
  pxi_free(&m->var_hash_text);
  pxi_free(&m->con_hash_text);
  pxi_free(&m->cone_hash_text);
  return 0;
}

PXI_WEAK int PXfreeSolutionMemory(pPXmodel m) {
  if (m) pxi_free_sol(&m->sol);
  return 0;
}
PXI_WEAK int PXfreeMIPSolutionMemory(pPXmodel m) {
  if (m) pxi_free_mipsol(&m->mipsol);
  return 0;
}
PXI_WEAK int PXfreeGOPSolutionMemory(pPXmodel m) {
  if (m) pxi_free_gopsol(&m->gopsol);
  return 0;
}

// ---- Parameter blocks ------------------------------------------------------
// Each block constructor fills the parameter fields with the table defaults.

namespace {
template <typename T>
int new_block(int kind, T **out) {
  if (!out) return PXERR_ILLEGAL_NULL_POINTER;
  *out = nullptr;
  char *b = nullptr;
  PXI_CALL(pxi_calloc_chars(&b, sizeof(T), __FILE__, __LINE__));
  pxi_block_fill_defaults(kind, b);
  *out = (T *)b;
  return 0;
}
}  // namespace

void pxi_block_fill_defaults(int block, void *blk) {
  pxi_builtin_table_prepare();
  for (int i = 0; i < pxi_param_field_count(); ++i) {
    const pxi_param_field *f = pxi_param_field_at(i);
    if (f->block != block) continue;
    par_list_t *r = pxi_pardict_find_id(pxi_builtin_params, pxi_builtin_param_count, f->id,
                                        nullptr);
    if (!r) continue;
    double d = r->xxx_dfl;
    // A double field shared by an integer and a double identifier takes the
    // double identifier's default (the integer one's 2147483647 means -1).
    const char *name = r->xxx_szid;
    bool int_id = std::strncmp(name, "PX_IPARAM_", 10) == 0;
    if (f->rep == PXI_REP_DOUBLE && int_id) continue;  // filled by the twin (or below)
    char *p = (char *)blk + f->offset;
    if (f->rep == PXI_REP_DOUBLE)
      *(double *)p = d;
    else
      *(int *)p = d >= 2147483647.0 ? 2147483647 : (int)d;
  }
  // Double fields reached only through an integer identifier.
  for (int i = 0; i < pxi_param_field_count(); ++i) {
    const pxi_param_field *f = pxi_param_field_at(i);
    if (f->block != block || f->rep != PXI_REP_DOUBLE) continue;
    par_list_t *r = pxi_pardict_find_id(pxi_builtin_params, pxi_builtin_param_count, f->id,
                                        nullptr);
    if (!r || std::strncmp(r->xxx_szid, "PX_IPARAM_", 10) != 0) continue;
    bool has_twin = false;
    for (int k = 0; k < pxi_param_field_count(); ++k) {
      const pxi_param_field *g = pxi_param_field_at(k);
      if (g != f && g->block == block && g->offset == f->offset) has_twin = true;
    }
    if (has_twin) continue;
    char *p = (char *)blk + f->offset;
    *(double *)p = r->xxx_dfl >= 2147483647.0 ? -1.0 : r->xxx_dfl;
  }
}

PXI_WEAK int pxi_lp_param_new(int, pxi_lp_param **out) { return new_block(PXI_BLK_LP, out); }
PXI_WEAK int pxi_mip_param_new(pxi_mip_param **out) { return new_block(PXI_BLK_MIP, out); }
PXI_WEAK int pxi_nlp_param_new(int, pxi_nlp_param **out) {
  PXI_CALL(new_block(PXI_BLK_NLP, out));
  (*out)->nlp_maxsup = -1;  // no limit on superbasics
  return 0;
}
PXI_WEAK int pxi_gop_param_new(pxi_gop_param **out) { return new_block(PXI_BLK_GOP, out); }
PXI_WEAK int pxi_iis_param_new(pxi_iis_param **out) { return new_block(PXI_BLK_IIS, out); }
PXI_WEAK int XSP_newStocParams(pxi_stoc_param **out) { return new_block(PXI_BLK_STOC, out); }

// ---- Stochastic parameters -------------------------------------------------
// Stored in the stochastic block without further checks until the stochastic
// sources take them over.

namespace {
int stoc_access(pxi_stoc_param *blk, int id, void *value, bool set) {
  if (!blk || !value) return PXERR_ILLEGAL_NULL_POINTER;
  const pxi_param_field *f = pxi_param_field_find(id);
  if (!f || f->block != PXI_BLK_STOC) return set ? PXERR_UNABLE_TO_SET_PARAM : PXERR_INFO_NOT_AVAILABLE;
  char *p = (char *)blk + f->offset;
  size_t n = f->rep == PXI_REP_DOUBLE ? sizeof(double) : sizeof(int);
  if (set)
    std::memcpy(p, value, n);
  else
    std::memcpy(value, p, n);
  return 0;
}
}  // namespace

PXI_WEAK int PXsetModelStocParameter(pPXmodel m, int id, void *v) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  return stoc_access(m->stoc_param, id, v, true);
}
PXI_WEAK int PXgetModelStocParameter(pPXmodel m, int id, void *v) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  return stoc_access(m->stoc_param, id, v, false);
}
PXI_WEAK int PXsetEnvStocParameter(pPXenv e, int id, void *v) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  return stoc_access(e->stoc_param, id, v, true);
}
PXI_WEAK int PXgetEnvStocParameter(pPXenv e, int id, void *v) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  return stoc_access(e->stoc_param, id, v, false);
}

// ---- Model statistics --------------------------------------------------------
// The statistics record is marked stale; the statistics sources recompute it.
PXI_WEAK int pxi_stats_base(PXmodel *m) {
  if (!m || !m->model_stats) return PXERR_INFO_NOT_AVAILABLE;
  if (m->n_cons > 0 && !m->con_type) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars > 0 && !m->col_len) return PXERR_ILLEGAL_NULL_POINTER;
  m->model_stats->stats_current = 0;
  return 0;
}
PXI_WEAK int pxi_stats_integer(PXmodel *m) {
  if (!m || !m->model_stats) return PXERR_INFO_NOT_AVAILABLE;
  m->model_stats->stats_current = 0;
  return 0;
}
PXI_WEAK int pxi_stats_semicont(PXmodel *m) {
  if (!m || !m->model_stats) return PXERR_INFO_NOT_AVAILABLE;
  m->model_stats->stats_current = 0;
  return 0;
}

// Stochastic information (owned by the stochastic sources).
PXI_WEAK int PXgetStocInfo(pPXmodel m, int, int, void *) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  return PXERR_INFO_NOT_AVAILABLE;
}
