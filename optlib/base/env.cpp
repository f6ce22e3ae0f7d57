// Environment lifecycle: creation with its error pool, parameter blocks and
// dictionary, Lua state and entry in the process-wide list of live environments;
// deletion of the environment with every model still listed; the process-exit
// handler that deletes environments the program never deleted.
#include "env.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "alloc.h"
#include "lock.h"
#include "model.h"
#include "param_services.h"
#include "partable.h"

namespace {

// The live-environment list and its lock (process-wide).
std::mutex g_universe_lock;
std::vector<PXenv *> *g_universe = nullptr;

void pxi_exit();

// Chunk run when PEXORAPI_HOME is set: extends the Lua search paths.
const char *kDbgInitChunk =
    "local h = os.getenv('PEXORAPI_HOME')\n"
    "if h then\n"
    "  package.path = package.path .. ';;./?.lua' .. ';;../../appl/lua/?.lua'\n"
    "    .. ';;../../../appl/lua/?.lua' .. ';;' .. h .. '/lua/?.lua'\n"
    "    .. ';;' .. h .. '/lua/?/?.lua' .. ';;' .. h .. '/lua/?/init.lua'\n"
    "  package.cpath = package.cpath .. ';;' .. h .. '/lua/?.so'\n"
    "end\n";

int make_model_defaults(PXenv *env) {
  char *b = nullptr;
  PXI_CALL(pxi_calloc_chars(&b, sizeof(pxi_model_defaults), __FILE__, __LINE__));
  env->model_defaults = (pxi_model_defaults *)b;
  env->model_defaults->solver_timlmt = -1.0;
  env->model_defaults->tuner_print_level = 1;
  env->model_defaults->solver_method = 0;
  env->model_defaults->solver_dualsol = 1;
  env->model_defaults->xsolver_log_level = 0;
  return 0;
}

int make_env_settings(PXenv *env) {
  char *b = nullptr;
  PXI_CALL(pxi_calloc_chars(&b, sizeof(pxi_env_settings), __FILE__, __LINE__));
  pxi_env_settings *s = (pxi_env_settings *)b;
  env->env_settings = s;
  s->samp_ncm_method = 5;
  s->samp_ncm_dstorage = -1;
  s->samp_ncm_cutobj = -1e30;
  s->samp_cdsinc = 1e-6;
  s->samp_scale = 0;
  s->samp_ncm_iterlim = 100;
  s->samp_ncm_opttol = 1e-7;
  s->samp_num_threads = 0;
  s->samp_rg_buffer_size = 0;
  s->default_seed = 1031;
  return 0;
}

// Default names of the expression, analytics and Lua libraries by platform.
void write_default_lib_names(pxi_env_settings *s) {
  char letter = 0;
  (void)pxi_platform_letter(&letter);
  const char *expr = "", *mivex = "", *lua = "";
  switch (letter) {
    case 'B': expr = "libpexorexpr.dll"; mivex = "libmivex64.dll"; lua = "lua51.dll"; break;
    case 'D': case 'G': expr = "libpexorexpr.so"; mivex = "libmivex64.so"; lua = "liblua.so"; break;
    case 'H': case 'J': expr = "libpexorexpr.dylib"; mivex = "libmivex64.dylib"; lua = "liblua.dylib"; break;
    case 'W': expr = "libpexorexpr.dll"; mivex = "libmivex32.dll"; lua = "lua51.dll"; break;
    default: break;
  }
  std::snprintf(s->lib_names[PXI_LIB_EXPR], 256, "%s", expr);
  std::snprintf(s->lib_names[PXI_LIB_MIVEX], 256, "%s", mivex);
  std::snprintf(s->lib_names[PXI_LIB_LUA], 256, "%s", lua);
}

void ipm_defaults(pxi_lp_param *lp) {
  lp->ipm_tol_infeas = 1e-10;
  lp->ipm_co_tol_infeas = 1e-10;
  lp->ipm_tol_path = 1e-8;
  lp->ipm_co_tol_pfeas = 1e-8;
  lp->ipm_tol_pfeas = 1e-8;
  lp->ipm_tol_rel_step = 0.9999;
  lp->ipm_tol_psafe = 1.0;
  lp->ipm_tol_dfeas = 1e-8;
  lp->ipm_co_tol_dfeas = 1e-8;
  lp->ipm_tol_dsafe = 1.0;
  lp->ipm_tol_mu_red = 1e-16;
  lp->ipm_co_tol_mu_red = 1e-8;
  lp->ipm_basis_rel_tol_s = 1e-12;
  lp->ipm_basis_tol_s = 1e-7;
  lp->ipm_basis_tol_x = 1e-7;
  lp->ipm_bi_lu_tol_rel_piv = 0.01;
  lp->ipm_off_col_trh = 40;
}

int open_lua(PXenv *env) {
  lua_State *L = luaL_newstate();
  if (!L) return PXERR_OUT_OF_MEMORY;
  env->lua_state = L;
  lua_gc(L, LUA_GCSTOP, 0);
  luaL_openlibs(L);
  // The bit library comes as a Lua module; a missing module leaves it absent.
  lua_getglobal(L, "require");
  lua_pushstring(L, "bit");
  if (lua_pcall(L, 1, 1, 0) == 0)
    lua_setglobal(L, "bit");
  else
    lua_pop(L, 1);
  lua_gc(L, LUA_GCRESTART, 0);
  if (std::getenv("PEXORAPI_HOME")) (void)pxi_lua_run_chunk(L, kDbgInitChunk, "dbginit");
  return 0;
}

int build(PXenv *env, int *err) {
  env->optind = 1;
  env->opterr = 1;
  env->infinity = 1e30;
  env->models = nullptr;
  env->lock_on = 0;
  {
    char *b = nullptr;
    PXI_CALL(pxi_calloc_chars(&b, (long)pxi_mutex_size(), __FILE__, __LINE__));
    env->lock = (pxi_mutex *)b;
    if (pxi_mutex_init(env->lock, nullptr) == 0) env->lock_on = 1;
  }
  PXI_CALL(pxerr_pool_build(&env->errpool.capacity, &env->errpool.used, &env->errpool.offsets,
                            &env->errpool.text));
  PXI_CALL(make_model_defaults(env));
  PXI_CALL(pxi_lp_param_new(0, &env->lp_param));
  PXI_CALL(pxi_mip_param_new(&env->mip_param));
  PXI_CALL(pxi_nlp_param_new(0, &env->nlp_param));
  PXI_CALL(pxi_gop_param_new(&env->GOPPam));
  PXI_CALL(pxi_iis_param_new(&env->iis_param));
  PXI_CALL(make_env_settings(env));
  PXI_CALL(XSP_newStocParams(&env->stoc_param));
  write_default_lib_names(env->env_settings);
  (void)pxi_mosek_env_create(env);
  if (!pxi_mosek_default_params(env, env->lp_param)) ipm_defaults(env->lp_param);
  env->lp_param->ipm_max_iterations = 1000;
  env->lp_param->ipm_check_convexity = 1;
  // The built-in table: sorted once per process; count and sum the names.
  pxi_builtin_table_prepare();
  int n = 0, n_ids = 0, name_len = 0;
  for (const par_list_t *p = pxi_builtin_params; p->xxx_id != 0; ++p) ++n_ids;
  for (const par_list_t *p = pxi_builtin_params; p->xxx_id != 0; ++p) {
    ++n;
    int len = (int)std::strlen(p->xxx_szid);
    name_len += len > 12 ? len : 12;
  }
  env->n_parlist = n;
  env->n_parlist_ids = n_ids;
  env->parlist_name_len = name_len;
  PXI_CALL(pxi_pardict_copy(pxi_builtin_params, &env->AllPamItems));
  env->n_pam_items = pxi_pardict_count(env->AllPamItems);
  env->AllPamItems[0].xxx_pos = PX_PARCLASS_ENV;
  pxi_pardict_bind_env(env);
  PXI_CALL(pxi_calloc_ints(&env->pam_by_name, n, __FILE__, __LINE__));
  pxi_pardict_name_index(env->AllPamItems, n, env->pam_by_name);
  if (env->n_parlist != env->n_parlist_ids || env->n_parlist != env->n_pam_items) {
    std::fprintf(stderr, "Assertion failed. File: %s, Line: %d\n", __FILE__, __LINE__);
    return PXERR_INTERNAL_ERROR;
  }
  PXI_CALL(open_lua(env));
  PXclearTuner(env);
  (void)pxi_cloptdict_create(env, env->lua_state);
  {
    std::lock_guard<std::mutex> g(g_universe_lock);
    if (!g_universe) {
      g_universe = new (std::nothrow) std::vector<PXenv *>();
      if (!g_universe) return PXERR_OUT_OF_MEMORY;
      g_universe->reserve(4);
      std::atexit(pxi_exit);
    }
    g_universe->push_back(env);
  }
  (void)err;
  return 0;
}

void pxi_exit() {
  std::fflush(stdout);
  for (;;) {
    PXenv *e = nullptr;
    {
      std::lock_guard<std::mutex> g(g_universe_lock);
      if (!g_universe || g_universe->empty()) break;
      e = g_universe->front();
    }
    if (pxi_delete_env(&e) != 0) {
      // A model that cannot be deleted keeps its environment; drop the entry so
      // that the handler ends.
      std::lock_guard<std::mutex> g(g_universe_lock);
      if (g_universe && !g_universe->empty() && g_universe->front() == e)
        g_universe->erase(g_universe->begin());
    }
  }
  {
    std::lock_guard<std::mutex> g(g_universe_lock);
    delete g_universe;
    g_universe = nullptr;
  }
  pxi_mivex_dispose(nullptr);
  pxi_xpexor_unload();
  std::fflush(stdout);
}

}  // namespace

PXenv *pxi_new_env(int *err) {
  int dummy = 0;
  if (!err) err = &dummy;
  char *b = nullptr;
  if (pxi_calloc_chars(&b, sizeof(PXenv), __FILE__, __LINE__) != 0) {
    *err = PXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  PXenv *env = (PXenv *)b;
  int rc = build(env, err);
  if (rc != 0) {
    (void)pxi_delete_env(&env);
    *err = rc;
    return nullptr;
  }
  *err = 0;
  return env;
}

int pxi_delete_env(PXenv **penv) {
  if (!penv || !*penv) return PXERR_ILLEGAL_NULL_POINTER;
  PXenv *env = *penv;
  for (pxi_model_node *n = env->models; n; n = n->next) (void)PXfreeSolverMemory(n->model);
  while (env->models) {
    PXmodel *m = env->models->model;
    int rc = PXdeleteModel(&m);
    if (rc != 0) return rc;
  }
  while (env->samplers) {
    int rc = PXsampDelete(env->samplers);
    if (rc != 0) return rc;
  }
  if (env->xsolver) {
    if (env->xsolver->release) env->xsolver->release(&env->xsolver->user_data);
    pxi_free(&env->xsolver);
  }
  (void)pxi_mosek_env_free(env);
  if (env->lua_state) {
    lua_close(env->lua_state);
    env->lua_state = nullptr;
  }
  PXclearTuner(env);
  if (env->lock) {
    if (env->lock_on) pxi_mutex_destroy(env->lock);
    pxi_free(&env->lock);
  }
  pxi_release_bindings(env);
  pxi_free(&env->java_handles);
  pxi_free(&env->errpool.text);
  pxi_free(&env->errpool.offsets);
  pxi_free(&env->lp_param);
  pxi_free(&env->mip_param);
  pxi_free(&env->nlp_param);
  pxi_free(&env->GOPPam);
  pxi_free(&env->iis_param);
  pxi_free(&env->model_defaults);
  pxi_free(&env->env_settings);
  pxi_free(&env->stoc_param);
  pxi_pardict_free(&env->AllPamItems);
  pxi_free(&env->pam_by_name);
  bool found = true;
  {
    std::lock_guard<std::mutex> g(g_universe_lock);
    if (g_universe) {
      found = false;
      for (size_t i = 0; i < g_universe->size(); ++i)
        if ((*g_universe)[i] == env) {
          g_universe->erase(g_universe->begin() + (long)i);
          found = true;
          break;
        }
    }
  }
  if (!found)
    PXlogenv(nullptr, 1, "Warning: %s instance 0x%p was not found in active env list", "PXenv",
             (void *)env);
  pxi_free(penv);
  return 0;
}

int pxi_env_universe_count() {
  std::lock_guard<std::mutex> g(g_universe_lock);
  return g_universe ? (int)g_universe->size() : 0;
}

void pxi_env_lock(PXenv *env) {
  if (env && env->lock_on) pxi_mutex_lock(env->lock);
}
void pxi_env_unlock(PXenv *env) {
  if (env && env->lock_on) pxi_mutex_unlock(env->lock);
}

void pxi_fatal_error(PXenv *env, const char *fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  PXlogenv(env, 1, "\n%s", buf);
  (void)pxi_delete_env(&env);
  std::exit(1);
}

pPXenv PXcreateEnv(int *pnErrorcode, char *) { return pxi_new_env(pnErrorcode); }

int PXdeleteEnv(pPXenv *ppEnv) {
  if (!ppEnv) return PXERR_ILLEGAL_NULL_POINTER;
  return pxi_delete_env(ppEnv);
}

int PXsetEnvExitFunc(pPXenv pEnv, PXexitFunc pfExit, void *pUserData) {
  if (!pEnv) return PXERR_ILLEGAL_NULL_POINTER;
  pEnv->exit_func = pfExit;
  pEnv->exit_data = pUserData;
  if (pEnv->xsolver && pEnv->xsolver->exit_hook)
    pEnv->xsolver->exit_hook(pEnv, pEnv->xsolver->user_data, pfExit, pUserData);
  return 0;
}

pPXmodel PXgetEnvLogModel(pPXenv pEnv) {
  if (!pEnv) return nullptr;
  for (pxi_model_node *n = pEnv->models; n; n = n->next)
    if (n->model && n->model->log_fn) return n->model;
  return nullptr;
}

void *PXgetMivexEnv(pPXenv pEnv) { return pEnv ? pEnv->mivex_env : nullptr; }
