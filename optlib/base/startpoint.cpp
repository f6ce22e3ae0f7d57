// Start points (full and partial, continuous and integer), starting bases and
// branching priorities of a model.
#include <algorithm>
#include <cstring>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

int var_cap(const PXmodel *m) { return std::max(m->var_capacity, m->n_vars); }

void drop_partial(int *n, int **idx, double **val) {
  *n = 0;
  pxi_free(idx);
  pxi_free(val);
}

template <typename T>
int load_partial(PXmodel *m, int n, const int *idx, const T *vals, int *cnt, int **pidx,
                 double **pval) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  drop_partial(cnt, pidx, pval);
  if (n == 0) return 0;
  if (!idx || !vals) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(pxi_malloc_ints(pidx, n, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_doubles(pval, n));
  *cnt = n;
  for (int k = 0; k < n; ++k) {
    if (idx[k] < 0 || idx[k] >= m->n_vars) {
      drop_partial(cnt, pidx, pval);
      return PXERR_INDEX_OUT_OF_RANGE;
    }
    (*pidx)[k] = idx[k];
    (*pval)[k] = (double)vals[k];
  }
  return 0;
}

int load_full(PXmodel *m, const double *vals, double **dst) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!vals) {
    pxi_free(dst);
    return 0;
  }
  if (!*dst) PXI_CALL(pxi_calloc_doubles(dst, var_cap(m), __FILE__, __LINE__));
  if (m->n_vars > 0) std::memcpy(*dst, vals, sizeof(double) * (size_t)m->n_vars);
  return 0;
}

}  // namespace

int PXloadVarStartPoint(pPXmodel m, double *vals) {
  PXI_CALL(load_full(m, vals, &m->var_start));
  // A presolved form cannot take the point without mapping it: drop it.
  if (vals && (m->presolved_model || m->presolve_state)) pxi_free_presolved(m);
  return 0;
}

int PXgetVarStartPoint(pPXmodel m, double *vals) {
  if (!m || !vals) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->var_start) return PXERR_INFO_NOT_AVAILABLE;
  if (m->n_vars > 0) std::memcpy(vals, m->var_start, sizeof(double) * (size_t)m->n_vars);
  return 0;
}

int PXloadMIPVarStartPoint(pPXmodel m, double *vals) { return load_full(m, vals, &m->mip_start); }

int PXgetMIPVarStartPoint(pPXmodel m, double *vals) {
  if (!m || !vals) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->mip_start) return PXERR_INFO_NOT_AVAILABLE;
  if (m->n_vars > 0) std::memcpy(vals, m->mip_start, sizeof(double) * (size_t)m->n_vars);
  return 0;
}

int PXloadVarStartPointPartial(pPXmodel m, int n, int *idx, double *vals) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  return load_partial(m, n, idx, vals, &m->n_var_start_part, &m->var_start_part_idx,
                      &m->var_start_part_val);
}

int PXloadMIPVarStartPointPartial(pPXmodel m, int n, int *idx, int *vals) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  return load_partial(m, n, idx, vals, &m->n_mip_start_part, &m->mip_start_part_idx,
                      &m->mip_start_part_val);
}

int PXgetVarStartPointPartial(pPXmodel m, int *n, int *idx, double *vals) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_var_start_part == 0) return PXERR_INFO_NOT_AVAILABLE;
  if (n) *n = m->n_var_start_part;
  for (int k = 0; k < m->n_var_start_part; ++k) {
    if (idx) idx[k] = m->var_start_part_idx[k];
    if (vals) vals[k] = m->var_start_part_val[k];
  }
  return 0;
}

int PXgetMIPVarStartPointPartial(pPXmodel m, int *n, int *idx, int *vals) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_mip_start_part == 0) return PXERR_INFO_NOT_AVAILABLE;
  if (n) *n = m->n_mip_start_part;
  for (int k = 0; k < m->n_mip_start_part; ++k) {
    if (idx) idx[k] = m->mip_start_part_idx[k];
    if (vals) vals[k] = (int)m->mip_start_part_val[k];
  }
  return 0;
}

int PXloadPrimalStartPoint(pPXmodel m, int n, int *idx, double *vals) {
  if (!m || !vals) return PXERR_ILLEGAL_NULL_POINTER;
  int nv = 0, ncont = 0;
  PXI_CALL(PXgetInfo(m, PX_IINFO_NUM_VARS, &nv));
  PXI_CALL(PXgetInfo(m, PX_IINFO_NUM_CONT, &ncont));
  if (n > nv) return PXERR_ERROR_IN_INPUT;
  const char *used;
  int rc;
  if (ncont == nv) {
    if (idx) {
      rc = PXloadVarStartPointPartial(m, n, idx, vals);
      used = "PXloadVarStartPointPartial";
    } else {
      rc = PXloadVarStartPoint(m, vals);
      used = "PXloadVarStartPoint";
    }
  } else if (!idx || n == nv) {
    rc = PXloadMIPVarStartPoint(m, vals);
    used = "PXloadMIPVarStartPoint";
  } else {
    int *iv = nullptr;
    PXI_CALL(pxi_malloc_ints(&iv, n, __FILE__, __LINE__));
    for (int k = 0; k < n; ++k) iv[k] = (int)vals[k];
    rc = PXloadMIPVarStartPointPartial(m, n, idx, iv);
    pxi_free(&iv);
    used = "PXloadMIPVarStartPointPartial";
  }
  if (rc == 0) {
    int level = 0;
    (void)PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &level);
    PXlogmod(m, level, "\nLoaded primal starting point through '%s'", used);
  }
  return rc;
}

int PXloadBasis(pPXmodel m, int *cstat, int *rstat) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if ((!cstat && m->n_vars > 0) || (!rstat && m->n_cons > 0)) {
    if (m->sol) {
      (void)PXfreeSolverMemory(m);
      m->sol->basic_status = PX_STATUS_UNLOADED;
      if (m->sol->primal_status == PX_STATUS_BASIC_OPTIMAL) {
        m->sol->primal_status = PX_STATUS_OPTIMAL;
        m->sol->model_status = PX_STATUS_OPTIMAL;
      }
    }
    return 0;
  }
  int rows = m->n_cons;
  if (m->presolved_model || m->presolve_state) pxi_free_presolved(m);
  // The working LP is rebuilt from the loaded basis at the next solve.
  if (m->glp) {
    void *task = m->xsolver_task;
    m->xsolver_task = nullptr;
    (void)PXfreeSolverMemory(m);
    m->xsolver_task = task;
  }
  if (!m->sol) PXI_CALL(pxi_alloc_sol(m));
  else PXI_CALL(pxi_realloc_sol(m));
  sol_t *s = m->sol;
  int rc = 0;
  for (int j = 0; j < m->n_vars && rc == 0; ++j) {
    int st = cstat[j];
    s->var_basis[j] = st;
    if (st == PX_BASTYPE_ATLO && !(m->lb[j] > -1e30)) rc = PXERR_BAD_VARIABLE_BASIS_VALUE;
    else if (st == PX_BASTYPE_ATUP && !(m->ub[j] < 1e30)) rc = PXERR_BAD_VARIABLE_BASIS_VALUE;
    else if (st == PX_BASTYPE_FNUL && !(m->lb[j] <= -1e30 && m->ub[j] >= 1e30))
      rc = PXERR_BAD_VARIABLE_BASIS_VALUE;
    else if (st < -4) rc = PXERR_INTERNAL_ERROR;
  }
  for (int i = 0; i < rows && rc == 0; ++i) {
    int st = rstat[i];
    s->con_basis[i] = st;
    if (st == PX_BASTYPE_ATUP || st < -4) rc = PXERR_INTERNAL_ERROR;
  }
  if (rc == 0) s->basic_status = PX_STATUS_LOADED;
  if (rc == 0 && m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->load_basis)
    rc = m->env->xsolver->load_basis(m, m->xsolver_task, cstat, rstat);
  return rc;
}

int PXloadVarPriorities(pPXmodel m, int *prio) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!prio) {
    pxi_free(&m->var_priority);
    return 0;
  }
  if (!m->var_priority) PXI_CALL(pxi_calloc_ints(&m->var_priority, var_cap(m), __FILE__, __LINE__));
  int rc = 0;
  for (int j = 0; j < m->n_vars; ++j) {
    if (prio[j] >= 0)
      m->var_priority[j] = prio[j];
    else
      rc = PXERR_INDEX_OUT_OF_RANGE;
  }
  return rc;
}

int PXgetVarPriorities(pPXmodel m, int *prio) {
  if (!m || !prio) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->var_priority) return PXERR_INFO_NOT_AVAILABLE;
  if (m->n_vars > 0) std::memcpy(prio, m->var_priority, sizeof(int) * (size_t)m->n_vars);
  return 0;
}
