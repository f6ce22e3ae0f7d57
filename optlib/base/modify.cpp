// In-place changes of a loaded model without changing its dimensions (bounds
// first) and the bookkeeping steps that follow every change.
#include <cmath>
#include <cstring>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

constexpr int kBasisNone = PX_STATUS_UNLOADED;

void step_loaded(PXmodel *m) { m->model_state = PX_STATUS_LOADED; }

void step_sol_keep_basis(PXmodel *m) {
  sol_t *s = m->sol;
  if (!s) return;
  s->model_status = PX_STATUS_LOADED;
  if (s->basic_status != kBasisNone) s->basic_status = PX_STATUS_LOADED;
  if (s->primal_status != kBasisNone) s->primal_status = PX_STATUS_UNKNOWN;
  s->solve_method = 0;
}

bool mip_solving(const PXmodel *m) { return m->lp_param && m->lp_param->mip_solving; }

void step_mip_status_reset(PXmodel *m) {
  if (m->mipsol && !mip_solving(m)) m->mipsol->MIPstatus = PX_STATUS_UNKNOWN;
}

void step_child_drop(PXmodel *m) {
  if (m->child_model) (void)PXdeleteModel(&m->child_model);
}

void step_presolve_drop(PXmodel *m) {
  if (m->presolved_model || m->presolve_state) pxi_free_presolved(m);
}

// Hands a bound change to an installed external solver; without that
// operation the external task is released.
int forward_bounds(PXmodel *m, bool lower, int n, const int *vars, const double *vals) {
  if (!m->xsolver_task || !m->env || !m->env->xsolver) return 0;
  pxi_xsolver *x = m->env->xsolver;
  auto op = lower ? x->modify_lower : x->modify_upper;
  if (op) return op(m, m->xsolver_task, n, vars, vals);
  if (x->release_task) (void)x->release_task(&m->xsolver_task);
  m->xsolver_task = nullptr;
  return 0;
}

// Basis repair for a changed bound of variable j.
void repair_basis(PXmodel *m, int j, bool lower, double newv) {
  sol_t *s = m->sol;
  if (!s || !s->var_basis || j >= s->size_vars) return;
  int &st = s->var_basis[j];
  if (st >= 0) return;
  double lo = m->lb[j], up = m->ub[j];
  if (lower) {
    if (lo == up)
      st = PX_BASTYPE_ATUP;
    else if (st == PX_BASTYPE_FNUL) {
      if (newv > -1e30) st = PX_BASTYPE_ATLO;
    } else if (st == PX_BASTYPE_ATLO && newv <= -1e30) {
      st = up >= 1e30 ? PX_BASTYPE_FNUL : PX_BASTYPE_ATUP;
    }
  } else {
    if (lo == up)
      st = PX_BASTYPE_ATLO;
    else if (st == PX_BASTYPE_FNUL) {
      if (newv < 1e30) st = PX_BASTYPE_ATUP;
    } else if (st == PX_BASTYPE_ATUP && newv >= 1e30) {
      st = lo <= -1e30 ? PX_BASTYPE_FNUL : PX_BASTYPE_ATLO;
    }
  }
}

int set_bounds(PXmodel *m, bool lower, int n, const int *vars, const double *vals) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  double *arr = lower ? m->lb : m->ub;
  if (!arr && m->n_vars > 0) return PXERR_ILLEGAL_NULL_POINTER;
  if (n > 0 && (!vars || !vals)) return PXERR_ILLEGAL_NULL_POINTER;
  bool changed = false;
  for (int k = 0; k < n; ++k) {
    int j = vars[k];
    if (j < 0 || j >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
    if (m->sc_pos && m->sc_pos[j] != 0 && !m->sc_reformulated) return PXERR_OUT_OF_ALLOWED_RANGE;
    if (!(arr[j] == vals[k])) changed = true;
  }
  if (!changed) return 0;
  step_loaded(m);
  if (m->sol) {
    sol_t *s = m->sol;
    s->model_status = PX_STATUS_LOADED;
    if (s->basic_status != kBasisNone) {
      s->basic_status = PX_STATUS_LOADED;
      for (int k = 0; k < n; ++k) repair_basis(m, vars[k], lower, vals[k]);
    }
    if (s->primal_status != kBasisNone) s->primal_status = PX_STATUS_UNKNOWN;
    s->solve_method = 0;
  }
  for (int k = 0; k < n; ++k) {
    double v = vals[k];
    if (lower)
      arr[vars[k]] = v < -1e30 ? -1e30 : v;
    else
      arr[vars[k]] = v > 1e30 ? 1e30 : v;
  }
  if (lower) {
    step_mip_status_reset(m);
    step_child_drop(m);
    step_presolve_drop(m);
  } else {
    step_presolve_drop(m);
  }
  int rc = forward_bounds(m, lower, n, vars, vals);
  // The working LP is rebuilt from the model at the next solve.
  if (m->glp) {
    void *task = m->xsolver_task;
    m->xsolver_task = nullptr;
    (void)PXfreeSolverMemory(m);
    m->xsolver_task = task;
  }
  if (!lower) {
    step_mip_status_reset(m);
    step_child_drop(m);
  }
  return rc;
}

}  // namespace

void pxi_after_change(PXmodel *m, int structural) {
  if (!m) return;
  step_loaded(m);
  step_sol_keep_basis(m);
  step_mip_status_reset(m);
  step_presolve_drop(m);
  step_child_drop(m);
  if (structural) {
    (void)PXfreeSolverMemory(m);
    if (m->cutpool) m->cutpool_current = 0;
  }
}

namespace {
bool model_idle(const PXmodel *m) {
  const pxi_lp_param *lp = m->lp_param;
  if (lp) {
    if (lp->mip_solving || lp->lp_run_2) return false;
    for (int f : lp->run_flags)
      if (f) return false;
  }
  if (m->GOPPam && m->GOPPam->gop_running) return false;
  if (m->iis_param && m->iis_param->iis_running) return false;
  return m->model_running == 0;
}

void drop_var_names(PXmodel *m) {
  if (!m->var_name_hash_built) return;
  (void)hashtab_free(&m->var_name_hash);
  m->var_name_hash_built = 0;
  pxi_free(&m->var_name_ptrs);
  pxi_free(&m->var_hash_text);
}

void drop_con_names(PXmodel *m) {
  if (!m->con_name_hash_built) return;
  (void)hashtab_free(&m->con_name_hash);
  m->con_name_hash_built = 0;
  pxi_free(&m->con_name_ptrs);
  pxi_free(&m->con_hash_text);
}

void drop_con_cache(PXmodel *m) {
  drop_con_names(m);
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
}

void drop_lmat(PXmodel *m) {
  lmat_free(&m->row_lmat_cache);
  lmat_free(&m->pair_lmat_cache[0]);
  lmat_free(&m->pair_lmat_cache[1]);
}

void drop_mip(PXmodel *m) {
  if (!mip_solving(m)) pxi_free_mipsol(&m->mipsol);
}

void drop_analysis(PXmodel *m) {
  const pxi_lp_param *lp = m->lp_param;
  if (lp && (lp->mip_solving || lp->lp_run_2)) return;
  (void)pxi_free_blockstruct(&m->block_struct_rec);
  if (!(m->iis_param && m->iis_param->iis_running)) {
    (void)pxi_free_iis_info(&m->iis);
    (void)pxi_free_ius_info(&m->ius);
  }
}

// Solver work data goes, but an external solver's task that was told of the
// change survives.
void solver_drop_hidden(PXmodel *m) {
  void *task = m->xsolver_task;
  m->xsolver_task = nullptr;
  (void)PXfreeSolverMemory(m);
  m->xsolver_task = task;
}
}  // namespace

void pxi_after_structural_change(PXmodel *m, int kind) {
  if (!m) return;
  switch (kind) {
    case PXI_CHANGE_ADD_VARS:
      drop_lmat(m);
      drop_var_names(m);
      drop_con_cache(m);
      pxi_free_deriv_cache(m);
      drop_mip(m);
      step_child_drop(m);
      step_presolve_drop(m);
      solver_drop_hidden(m);
      (void)pxi_free_blockstruct(&m->block_struct_rec);
      break;
    case PXI_CHANGE_ADD_CONS:
      step_loaded(m);
      drop_con_cache(m);
      pxi_free_deriv_cache(m);
      drop_lmat(m);
      if (m->sol) {
        m->sol->model_status = PX_STATUS_LOADED;
        if (m->sol->primal_status != kBasisNone) m->sol->primal_status = PX_STATUS_UNKNOWN;
        m->sol->solve_method = 0;
      }
      drop_mip(m);
      step_child_drop(m);
      step_presolve_drop(m);
      solver_drop_hidden(m);
      drop_analysis(m);
      break;
    case PXI_CHANGE_DEL_VARS:
      solver_drop_hidden(m);
      step_loaded(m);
      drop_lmat(m);
      drop_mip(m);
      step_child_drop(m);
      drop_con_cache(m);
      drop_var_names(m);
      pxi_free_deriv_cache(m);
      (void)pxi_free_blockstruct(&m->block_struct_rec);
      step_presolve_drop(m);
      break;
    case PXI_CHANGE_DEL_CONS:
      solver_drop_hidden(m);
      drop_lmat(m);
      if (m->mipsol && !mip_solving(m) &&
          (m->mipsol->MIPstatus == PX_STATUS_OPTIMAL || m->mipsol->MIPstatus == PX_STATUS_BASIC_OPTIMAL))
        m->mipsol->MIPstatus = PX_STATUS_FEASIBLE;
      step_presolve_drop(m);
      drop_con_cache(m);
      pxi_free_deriv_cache(m);
      drop_analysis(m);
      break;
    default:
      break;
  }
  if (m->cutpool) m->cutpool_current = 0;
  if (model_idle(m) && m->model_stats) m->model_stats->stats_current = 0;
}

int PXmodifyLowerBounds(pPXmodel m, int n, int *vars, double *vals) {
  return set_bounds(m, true, n, vars, vals);
}

int PXmodifyUpperBounds(pPXmodel m, int n, int *vars, double *vals) {
  return set_bounds(m, false, n, vars, vals);
}

// ---- Right-hand sides, senses, objective, types and coefficients -----------

namespace {

void solver_drop_keep_task(PXmodel *m) {
  void *task = m->xsolver_task;
  m->xsolver_task = nullptr;
  (void)PXfreeSolverMemory(m);
  m->xsolver_task = task;
}

bool has_task_op(const PXmodel *m) { return m->xsolver_task && m->env && m->env->xsolver; }

void release_task(PXmodel *m) {
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->release_task)
    (void)m->env->xsolver->release_task(&m->xsolver_task);
  m->xsolver_task = nullptr;
}

// Sorts one column's entries by ascending row (insertion sort: columns are
// short and mostly sorted).
void sort_column(PXmodel *m, int j) {
  int s = m->col_beg[j], l = m->col_len[j];
  for (int a = 1; a < l; ++a) {
    int r = m->row_idx[s + a];
    double v = m->a_coef[s + a];
    int b = a - 1;
    while (b >= 0 && m->row_idx[s + b] > r) {
      m->row_idx[s + b + 1] = m->row_idx[s + b];
      m->a_coef[s + b + 1] = m->a_coef[s + b];
      --b;
    }
    m->row_idx[s + b + 1] = r;
    m->a_coef[s + b + 1] = v;
  }
}

}  // namespace

int pxi_sort_matrix_columns(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  for (int j = 0; j < m->n_vars; ++j) sort_column(m, j);
  m->cols_sorted = 1;
  // Positions of entries moved: the row-wise index is stale.
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
  return 0;
}

int PXmodifyRHS(pPXmodel m, int n, int *rows, double *vals) {
  if (n == 0) return 0;
  if (!m || !m->rhs || !rows || !vals) return PXERR_ILLEGAL_NULL_POINTER;
  step_presolve_drop(m);
  for (int k = 0; k < n; ++k) {
    if (rows[k] < 0 || rows[k] >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
    m->rhs[rows[k]] = vals[k];
  }
  int rc = 0;
  if (has_task_op(m)) {
    if (m->env->xsolver->modify_rhs) rc = m->env->xsolver->modify_rhs(m, m->xsolver_task, n, rows, vals);
    else release_task(m);
  }
  if (m->glp) solver_drop_keep_task(m);
  step_loaded(m);
  step_sol_keep_basis(m);
  step_mip_status_reset(m);
  step_child_drop(m);
  return rc;
}

int PXmodifyConstraintType(pPXmodel m, int n, int *rows, char *types) {
  if (n == 0) return 0;
  if (!m || !m->con_type || !rows || !types) return PXERR_ILLEGAL_NULL_POINTER;
  bool changed = false;
  for (int k = 0; k < n; ++k) {
    if (rows[k] < 0 || rows[k] >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
    char t = types[k];
    if (t != 'E' && t != 'G' && t != 'L' && t != 'N') return PXERR_PARAMETER_OUT_OF_RANGE;
    if (m->con_type[rows[k]] != t) changed = true;
    m->con_type[rows[k]] = t;
  }
  if (changed && m->glp) solver_drop_keep_task(m);
  step_presolve_drop(m);
  int rc = 0;
  if (has_task_op(m)) {
    if (m->env->xsolver->modify_con_types)
      rc = m->env->xsolver->modify_con_types(m, m->xsolver_task, n, rows, types);
    else
      release_task(m);
  }
  step_loaded(m);
  if (m->sol) {
    sol_t *s = m->sol;
    s->model_status = PX_STATUS_LOADED;
    if (s->basic_status != kBasisNone) s->basic_status = PX_STATUS_LOADED;
    if (s->primal_status != kBasisNone) s->primal_status = PX_STATUS_LOADED;
  }
  step_mip_status_reset(m);
  step_child_drop(m);
  return rc;
}

int PXmodifyObjective(pPXmodel m, int n, int *vars, double *vals) {
  if (!m || !m->cost) return PXERR_ILLEGAL_NULL_POINTER;
  if (n > 0 && (!vars || !vals)) return PXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < n; ++k) {
    if (vars[k] < 0 || vars[k] >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
    m->cost[vars[k]] = vals[k];
  }
  step_loaded(m);
  if (n > 0) step_presolve_drop(m);
  int rc = 0;
  if (has_task_op(m)) {
    if (m->env->xsolver->modify_obj) rc = m->env->xsolver->modify_obj(m, m->xsolver_task, n, vars, vals);
    else release_task(m);
  }
  if (m->glp) solver_drop_keep_task(m);
  pxi_free_deriv_cache(m);
  step_sol_keep_basis(m);
  if (m->sol && m->sol->model_status != kBasisNone) m->sol->model_status = PX_STATUS_UNKNOWN;
  if (!(m->lp_param && m->lp_param->mip_solving)) pxi_free_mipsol(&m->mipsol);
  step_child_drop(m);
  return rc;
}

int PXmodifyObjConstant(pPXmodel m, double value) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  double delta = value - m->obj_const;
  if (m->sol) {
    int ps = m->sol->primal_status;
    if (ps == 1 || ps == 2 || ps == 7 || ps == 8 || ps == 12) m->sol->pobj += delta;
  }
  if (m->mipsol && !(m->lp_param && m->lp_param->mip_solving)) {
    int st = m->mipsol->MIPstatus;
    if (st == 1 || st == 2 || st == 5 || st == 8) m->mipsol->mip_obj += delta;
  }
  m->obj_const = value;
  step_presolve_drop(m);
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->modify_obj_const)
    return m->env->xsolver->modify_obj_const(m, m->xsolver_task, value);
  (void)PXfreeSolverMemory(m);
  return 0;
}

int PXmodifyVariableType(pPXmodel m, int n, int *vars, char *types) {
  if (n == 0) return 0;
  if (!m || !vars || !types) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->var_type && m->n_vars > 0) {
    long size = m->n_vars > m->var_capacity ? m->n_vars : m->var_capacity;
    PXI_CALL(pxi_malloc_chars(&m->var_type, size, __FILE__, __LINE__));
    std::memset(m->var_type, 'C', (size_t)size);
  }
  int changed = 0;
  int rc = 0;
  for (int k = 0; k < n && rc == 0; ++k) {
    int j = vars[k];
    char t = types[k];
    if (j < 0 || j >= m->n_vars) rc = PXERR_INDEX_OUT_OF_RANGE;
    else if (t != 'B' && t != 'C' && t != 'I') rc = PXERR_PARAMETER_OUT_OF_RANGE;
    else {
      if (t == 'B' && m->lb && m->ub && !(m->lp_param && m->lp_param->mip_solving)) {
        if (m->ub[j] < 1 || m->lb[j] > 0) {
          rc = PXERR_OUT_OF_ALLOWED_RANGE;
          break;
        }
        double one = 1, zero = 0;
        if (m->ub[j] > 1) rc = PXmodifyUpperBounds(m, 1, &j, &one);
        if (rc == 0 && m->lb[j] < 0) rc = PXmodifyLowerBounds(m, 1, &j, &zero);
        if (rc != 0) break;
      }
      if (m->var_type[j] != t) ++changed;
      m->var_type[j] = t;
    }
  }
  if (changed) {
    step_presolve_drop(m);
    if (!(m->lp_param && m->lp_param->mip_solving)) pxi_free_mipsol(&m->mipsol);
  }
  if (m->model_stats) m->model_stats->stats_current = 0;
  return rc;
}

int PXmodifyAj(pPXmodel m, int col, int n, int *rows, double *vals) {
  if (!m || !rows) return PXERR_ILLEGAL_NULL_POINTER;
  if (col < 0 || col >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  for (int k = 0; k < n; ++k)
    if (rows[k] < 0 || rows[k] >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  if (!m->cols_sorted) PXI_CALL(pxi_sort_matrix_columns(m));
  // Set the entries present; count the rows to insert.
  std::vector<int> pending;
  for (int k = 0; k < n; ++k) {
    int s = m->col_beg[col], l = m->col_len[col];
    int lo = 0, hi = l - 1, hit = -1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (m->row_idx[s + mid] < rows[k]) lo = mid + 1;
      else if (m->row_idx[s + mid] > rows[k]) hi = mid - 1;
      else { hit = mid; break; }
    }
    if (hit >= 0) m->a_coef[s + hit] = vals ? vals[k] : 0.0;
    else pending.push_back(k);
  }
  if (!pending.empty()) {
    std::vector<int> extra((size_t)m->n_vars, 0);
    extra[(size_t)col] = m->col_len[col] + (int)pending.size();
    // Room counts the column's own free slots; ask for what is missing.
    int gap = m->col_beg[col + 1] - m->col_beg[col] - m->col_len[col];
    extra[(size_t)col] = (int)pending.size() > gap ? (int)pending.size() : 0;
    if (extra[(size_t)col] > 0) {
      int used = m->col_beg[m->n_vars];
      int need = extra[(size_t)col] - gap;
      if (m->nnz_capacity - need < used)
        PXI_CALL(pxi_set_alloc_sizes(m, -1, -1, -1, m->nnz_capacity + need + 100, -1, -1));
      PXI_CALL(pxi_add_column_space(m, extra.data()));
    }
    for (int k : pending) {
      int s = m->col_beg[col], l = m->col_len[col];
      int p = l;
      while (p > 0 && m->row_idx[s + p - 1] > rows[k]) {
        m->row_idx[s + p] = m->row_idx[s + p - 1];
        m->a_coef[s + p] = m->a_coef[s + p - 1];
        --p;
      }
      m->row_idx[s + p] = rows[k];
      m->a_coef[s + p] = vals ? vals[k] : 0.0;
      if (m->nlp_col_len && m->nlp_pos)
        for (int q = 0; q < m->nlp_col_len[col]; ++q) {
          int &np = m->nlp_pos[m->nlp_col_beg[col] + q];
          if (np >= p) ++np;
        }
      ++m->col_len[col];
      ++m->n_nonzeros;
    }
  }
  pxi_free_deriv_cache(m);
  if (m->cutpool) m->cutpool_current = 0;
  step_loaded(m);
  step_sol_keep_basis(m);
  step_presolve_drop(m);
  int rc = 0;
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->set_coefs)
    rc = m->env->xsolver->set_coefs(m, m->xsolver_task, col, n, rows, vals);
  solver_drop_keep_task(m);
  step_mip_status_reset(m);
  step_child_drop(m);
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
  return rc;
}

int PXdeleteAj(pPXmodel m, int col, int n, int *rows) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (col < 0 || col >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  if (n > 0 && !rows) return PXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < n; ++k)
    if (rows[k] < 0 || rows[k] >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  if (!m->cols_sorted) PXI_CALL(pxi_sort_matrix_columns(m));
  int s = m->col_beg[col], l = m->col_len[col], found = 0;
  std::vector<char> drop((size_t)(l > 0 ? l : 1), 0);
  for (int k = 0; k < n; ++k)
    for (int q = 0; q < l; ++q)
      if (m->row_idx[s + q] == rows[k] && !drop[(size_t)q]) {
        drop[(size_t)q] = 1;
        ++found;
      }
  if (found == 0) return 0;
  int kept = 0;
  for (int q = 0; q < l; ++q) {
    if (drop[(size_t)q]) continue;
    m->row_idx[s + kept] = m->row_idx[s + q];
    m->a_coef[s + kept] = m->a_coef[s + q];
    ++kept;
  }
  m->col_len[col] = kept;
  m->n_nonzeros -= found;
  pxi_free_deriv_cache(m);
  if (m->cutpool) m->cutpool_current = 0;
  if (model_idle(m) && m->model_stats) m->model_stats->stats_current = 0;
  step_loaded(m);
  step_sol_keep_basis(m);
  step_presolve_drop(m);
  int rc = 0;
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->delete_coefs)
    rc = m->env->xsolver->delete_coefs(m, m->xsolver_task, col, n, rows);
  solver_drop_keep_task(m);
  step_mip_status_reset(m);
  step_child_drop(m);
  drop_analysis(m);
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
  return rc;
}
