// Model lifecycle: creation with its parameter copies, the full release that
// also resets a model, deletion, and the environment's model list.
#include "model.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <omp.h>

#include "alloc.h"
#include "param_services.h"

namespace {

pxi_timestamp_t now_wall() {
  auto t = std::chrono::system_clock::now().time_since_epoch();
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(t).count();
  return pxi_timestamp_t{ms / 1000, (int)(ms % 1000)};
}

pxi_timestamp_t now_cpu() {
  double c = (double)std::clock() / CLOCKS_PER_SEC;
  return pxi_timestamp_t{(long long)c, (int)((c - (long long)c) * 1000)};
}

template <typename T>
int copy_block(T **dst, const T *src) {
  char *b = nullptr;
  PXI_CALL(pxi_malloc_chars(&b, sizeof(T), __FILE__, __LINE__));
  if (src)
    std::memcpy(b, src, sizeof(T));
  else
    std::memset(b, 0, sizeof(T));
  *dst = (T *)b;
  return 0;
}

void unlink_node(PXenv *env, PXmodel *m, pxi_model_node **out) {
  *out = nullptr;
  pxi_env_lock(env);
  pxi_model_node **pp = &env->models;
  while (*pp && (*pp)->model != m) pp = &(*pp)->next;
  if (*pp) {
    *out = *pp;
    *pp = (*pp)->next;
  }
  pxi_env_unlock(env);
}

int create_steps(PXenv *env, PXmodel *m) {
  char *nb = nullptr;
  PXI_CALL(pxi_malloc_chars(&nb, sizeof(pxi_model_node), __FILE__, __LINE__));
  pxi_model_node *node = (pxi_model_node *)nb;
  node->model = m;
  node->next = nullptr;
  pxi_env_lock(env);
  pxi_model_node **pp = &env->models;
  while (*pp) pp = &(*pp)->next;
  *pp = node;
  pxi_env_unlock(env);
  m->env = env;
  PXI_CALL(copy_block(&m->model_defaults, env->model_defaults));
  PXI_CALL(copy_block(&m->lp_param, env->lp_param));
  PXI_CALL(copy_block(&m->mip_param, env->mip_param));
  PXI_CALL(copy_block(&m->nlp_param, env->nlp_param));
  PXI_CALL(copy_block(&m->GOPPam, env->GOPPam));
  PXI_CALL(copy_block(&m->iis_param, env->iis_param));
  PXI_CALL(copy_block(&m->stoc_param, env->stoc_param));
  {
    char *b = nullptr;
    PXI_CALL(pxi_calloc_chars(&b, 64, __FILE__, __LINE__));
    m->work_a = b;
  }
  {
    char *b = nullptr;
    PXI_CALL(pxi_calloc_chars(&b, sizeof(pxi_model_stats), __FILE__, __LINE__));
    m->model_stats = (pxi_model_stats *)b;
  }
  PXI_CALL(pxi_pardict_copy(env->AllPamItems, &m->param_dict));
  m->param_dict[0].xxx_pos = PX_PARCLASS_MODEL;
  m->param_dict_count = pxi_pardict_count(m->param_dict);
  (void)pxi_pardict_bind_model(m);
  return 0;
}

void free_reduction(pxi_reduction_list *r) {
  pxi_free(&r->var);
  pxi_free(&r->row);
  pxi_free(&r->coef);
  r->n = 0;
}

}  // namespace

void pxi_model_defaults_apply(PXmodel *m) {
  m->model_state = PX_STATUS_UNLOADED;
  m->obj_sense = 1;
  m->min_abs_coef = 1e30;
  m->max_abs_coef = 0.0;
  m->min_coef_row = m->min_coef_col = m->max_coef_row = m->max_coef_col = -2;
  m->created_wall = now_wall();
  m->created_cpu = now_cpu();
  char *b = nullptr;
  // An empty cut pool; its contents belong to the cut sources.
  if (pxi_calloc_chars(&b, 64, __FILE__, __LINE__) == 0) m->cutpool = (struct bnb_cutpool *)b;
  m->cuts_in_rows = 0;
  m->cutpool_current = 1;
  m->string_len_limit = 20;
  m->use_name_data = 1;
  m->obj_print_mul = 1.0;
  m->instr_hdr[0] = -1;
  m->solver_int_a = -1;
  m->solver_int_b = -1;
}

PXmodel *pxi_create_model(PXenv *env, int *err) {
  if (!env || !err) {
    if (err) *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  *err = 0;
  char *b = nullptr;
  if (pxi_calloc_chars(&b, sizeof(PXmodel), __FILE__, __LINE__) != 0) {
    *err = PXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  PXmodel *m = (PXmodel *)b;
  pxi_model_defaults_apply(m);
  int rc = create_steps(env, m);
  if (rc != 0) {
    pxi_model_node *node = nullptr;
    unlink_node(env, m, &node);
    m->env = env;
    (void)pxi_free_model_data(m);
    pxi_free(&node);
    pxi_free(&m);
    *err = rc;
    return nullptr;
  }
  return m;
}

namespace {
// Everything a reset keeps so that the model stays usable: its parameter
// copies, the records made with it, its log function and its cut pool.
struct kept_state {
  pxi_model_defaults *model_defaults;
  pxi_lp_param *lp_param;
  pxi_mip_param *mip_param;
  pxi_nlp_param *nlp_param;
  pxi_gop_param *GOPPam;
  pxi_iis_param *iis_param;
  pxi_stoc_param *stoc_param;
  par_list_t *param_dict;
  int param_dict_count;
  void *work_a;
  pxi_model_stats *model_stats;
  PXmodelLogfunc log_fn;
  void *log_data;
  int obj_sense, string_len_limit, use_name_data, sol_report_style, instruct_load_type;
  double obj_print_mul;
};

kept_state take_kept(PXmodel *m) {
  kept_state k{m->model_defaults, m->lp_param, m->mip_param, m->nlp_param, m->GOPPam,
               m->iis_param, m->stoc_param, m->param_dict, m->param_dict_count, m->work_a,
               m->model_stats, m->log_fn, m->log_data, m->obj_sense, m->string_len_limit,
               m->use_name_data, m->sol_report_style, m->instruct_load_type, m->obj_print_mul};
  m->model_defaults = nullptr;
  m->lp_param = nullptr;
  m->mip_param = nullptr;
  m->nlp_param = nullptr;
  m->GOPPam = nullptr;
  m->iis_param = nullptr;
  m->stoc_param = nullptr;
  m->param_dict = nullptr;
  m->work_a = nullptr;
  m->model_stats = nullptr;
  return k;
}
}  // namespace

int pxi_reset_model_data(PXmodel *m) {
  if (!m) return 0;
  kept_state k = take_kept(m);
  int rc = pxi_free_model_data(m);
  m->model_defaults = k.model_defaults;
  m->lp_param = k.lp_param;
  m->mip_param = k.mip_param;
  m->nlp_param = k.nlp_param;
  m->GOPPam = k.GOPPam;
  m->iis_param = k.iis_param;
  m->stoc_param = k.stoc_param;
  m->param_dict = k.param_dict;
  m->param_dict_count = k.param_dict_count;
  m->work_a = k.work_a;
  m->model_stats = k.model_stats;
  if (m->model_stats) std::memset(m->model_stats, 0, sizeof(pxi_model_stats));
  m->log_fn = k.log_fn;
  m->log_data = k.log_data;
  m->string_len_limit = k.string_len_limit;
  m->use_name_data = k.use_name_data;
  m->sol_report_style = k.sol_report_style;
  m->instruct_load_type = k.instruct_load_type;
  m->obj_print_mul = k.obj_print_mul;
  // The dictionary stays bound to the same blocks; the model-only fields moved
  // with the record, so bind those again.
  if (m->param_dict) (void)pxi_pardict_bind_model(m);
  char *b = nullptr;
  if (pxi_calloc_chars(&b, 64, __FILE__, __LINE__) == 0) {
    m->cutpool = (struct bnb_cutpool *)b;
    m->cutpool_current = 1;
  }
  return rc;
}

int pxi_free_model_data(PXmodel *m) {
  if (!m) return 0;
  m->model_state = PX_STATUS_UNLOADED;
  m->callback_fn = nullptr;
  m->callback_data = nullptr;
  pxi_solpool_free(m->multistart_pool, -1);
  pxi_solpool_free(m->sol_pool, -1);
  pxi_solpool_free(m->obj_pool, -1);
  m->multistart_pool = m->sol_pool = m->obj_pool = nullptr;
  if (m->kbest_state) pxi_free_kbest(&m->kbest_state);
  if (m->child_model) (void)pxi_delete_model(&m->child_model);
  XSPGA_Delete(&m->ga_instance);
  if (m->shared_owner == m) {
    pxi_free(&m->shared_a);
    pxi_free(&m->shared_b);
  }
  m->shared_a = m->shared_b = nullptr;
  m->shared_owner = nullptr;
  pxi_free_sol(&m->sol);
  pxi_free_mipsol(&m->mipsol);
  pxi_free_gopsol(&m->gopsol);
  (void)pxi_free_blockstruct(&m->block_struct_rec);
  (void)pxi_free_iis_info(&m->iis);
  (void)pxi_free_ius_info(&m->ius);
  if (m->host_handles) pxi_free(&m->host_handles->owned);
  pxi_free(&m->host_handles);
  // Solver work data and caches go before the data they refer to.
  (void)PXfreeSolverMemory(m);
  (void)PXfreeHashMemory(m);
  (void)PXfreeCutpool(m);
  PXfreeStocMemory(m);
  pxi_free(&m->model_defaults);
  pxi_free(&m->lp_param);
  pxi_free(&m->mip_param);
  pxi_free(&m->nlp_param);
  pxi_free(&m->GOPPam);
  pxi_free(&m->iis_param);
  pxi_free(&m->stoc_param);
  pxi_pardict_free(&m->param_dict);
  (void)PXfreeNameData(m);
  pxi_free(&m->spar_name_text);
  pxi_free(&m->spar_name_off);
  pxi_free(&m->a_coef);
  pxi_free(&m->col_beg);
  pxi_free(&m->col_len);
  pxi_free(&m->row_idx);
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
  pxi_free(&m->rhs);
  pxi_free(&m->con_range);
  pxi_free(&m->cost);
  pxi_free(&m->lb);
  pxi_free(&m->ub);
  pxi_free(&m->con_type);
  pxi_free(&m->var_type);
  pxi_free(&m->var_priority);
  pxi_free(&m->iis_col_priority);
  pxi_free(&m->iis_row_priority);
  pxi_free(&m->task_file);
  pxi_free(&m->set_scratch);
  m->obj_const = 0;
  m->n_nonzeros = 0;
  m->n_qc_nonzeros = 0;
  m->n_qc_blocks = 0;
  pxi_free(&m->qc_block_nnz);
  pxi_free(&m->qc_block_row);
  pxi_free(&m->qc_row_block);
  pxi_free(&m->qc_block_beg);
  pxi_free(&m->qc_row);
  pxi_free(&m->qc_col1);
  pxi_free(&m->qc_col2);
  pxi_free(&m->qc_coef);
  // Sets, semicontinuous variables, cones, POSD, ALLDIFF and the term list.
  pxi_free(&m->set_type);
  pxi_free(&m->set_card);
  pxi_free(&m->set_beg);
  pxi_free(&m->set_cols);
  pxi_free(&m->set_len);
  pxi_free(&m->set_state);
  pxi_free(&m->sc_vars);
  pxi_free(&m->sc_pos);
  pxi_free(&m->sc_lower);
  pxi_free(&m->cone_type);
  pxi_free(&m->cone_alpha);
  pxi_free(&m->cone_beg);
  pxi_free(&m->cone_cols);
  pxi_free(&m->cone_len);
  pxi_free(&m->in_cone);
  for (int i = 0; i < m->n_posd && m->posd; ++i) pxi_free(&m->posd[i].idx);
  pxi_free(&m->posd);
  for (int i = 0; i < m->n_alldiff && m->alldiff; ++i) pxi_free(&m->alldiff[i].vars);
  pxi_free(&m->alldiff);
  pxi_free_deriv_cache(m);
  pxi_free_exprtree_data(m);
  nlp_free_instr_list(&m->instr);
  cvx_term_rec_free(m);
  pxi_free(&m->nlp_obj_vars);
  pxi_free(&m->nlp_obj_pos);
  pxi_free(&m->nlp_col_beg);
  pxi_free(&m->nlp_col_len);
  pxi_free(&m->nlp_pos);
  pxi_free(&m->nlp_row_count);
  pxi_free(&m->nlp_row_mask);
  pxi_free(&m->var_start);
  pxi_free(&m->var_start_part_idx);
  pxi_free(&m->var_start_part_val);
  pxi_free(&m->mip_start);
  pxi_free(&m->mip_start_part_idx);
  pxi_free(&m->mip_start_part_val);
  pxi_free(&m->work_a);
  pxi_free(&m->model_stats);
  lmat_free(&m->row_lmat_cache);
  lmat_free(&m->pair_lmat_cache[0]);
  lmat_free(&m->pair_lmat_cache[1]);
  for (pxi_reduction_list &r : m->reduction) free_reduction(&r);
  pxi_free(&m->model_file);
  pxi_free(&m->read_err_text);
  // Zero the record and restore what a reset model keeps.
  PXenv *env = m->env;
  std::memset((void *)m, 0, sizeof(PXmodel));
  m->env = env;
  m->model_state = PX_STATUS_UNLOADED;
  m->obj_sense = 1;
  m->obj_print_mul = 1.0;
  m->string_len_limit = 20;
  m->use_name_data = 1;
  m->instr_hdr[0] = -1;
  m->min_abs_coef = 1e30;
  m->max_abs_coef = -1e30;
  m->min_coef_row = m->min_coef_col = m->max_coef_row = m->max_coef_col = -1;
  m->solver_int_a = -1;
  return 0;
}

int pxi_delete_model(PXmodel **pm) {
  if (!pm || !*pm) return 0;
  PXmodel *m = *pm;
  PXenv *env = m->env;
  pxi_model_node *node = nullptr;
  if (env) {
    unlink_node(env, m, &node);
    if (!node) return PXERR_INTERNAL_ERROR;
  }
  int rc = pxi_free_model_data(m);
  if (rc != 0) return rc;
  pxi_free(pm);
  pxi_free(&node);
  return 0;
}

pPXmodel PXcreateModel(pPXenv env, int *err) { return pxi_create_model(env, err); }

int PXdeleteModel(pPXmodel *pm) { return pxi_delete_model(pm); }

int PXgetModelEnv(pPXmodel m, pPXenv *penv) {
  if (!m) return PXERR_INFO_NOT_AVAILABLE;
  if (penv) *penv = m->env;
  return 0;
}

int PXgetEnvModelList(pPXenv env, pPXmodel *list) {
  if (!env) return PXERR_INFO_NOT_AVAILABLE;
  if (!list) return PXERR_ILLEGAL_NULL_POINTER;
  int i = 0;
  for (pxi_model_node *n = env->models; n; n = n->next) list[i++] = n->model;
  return 0;
}

int PXgetEnvModelCount(pPXenv env, int *count) {
  if (!env) return PXERR_INFO_NOT_AVAILABLE;
  if (!count) return PXERR_ILLEGAL_NULL_POINTER;
  int i = 0;
  for (pxi_model_node *n = env->models; n; n = n->next) ++i;
  *count = i;
  return 0;
}

int PXgetThreadNum(void) { return omp_get_thread_num(); }

int PXfreeNameData(pPXmodel m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  pxi_free(&m->title);
  pxi_free(&m->obj_name);
  pxi_free(&m->rhs_name);
  pxi_free(&m->range_name);
  pxi_free(&m->bound_name);
  pxi_free(&m->con_name_off);
  pxi_free(&m->con_name_text);
  pxi_free(&m->var_name_off);
  pxi_free(&m->var_name_text);
  pxi_free(&m->cone_name_off);
  pxi_free(&m->cone_name_text);
  pxi_free(&m->name4_off);
  pxi_free(&m->name4_text);
  return 0;
}
