// Loading of linear model data: the matrix with its bounds and objective
// (PXloadLPData), variable types (PXloadVarType), semicontinuous variables and
// names; and the result invalidation that every successful load ends with.
#include <cstring>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

template <typename T>
int replace_copy(T **dst, const T *src, long n) {
  pxi_free(dst);
  if (n <= 0) return 0;
  char *b = nullptr;
  PXI_CALL(pxi_malloc_chars(&b, (long)sizeof(T) * n, __FILE__, __LINE__));
  std::memcpy(b, src, sizeof(T) * (size_t)n);
  *dst = (T *)b;
  return 0;
}

int load_lp_steps(PXmodel *m, int nCons, int nVars, int sense, double objconst, const double *c,
                  const double *b, const char *types, int nnz, const int *beg, const int *len,
                  const double *coef, const int *rows, const double *lo, const double *up,
                  int **marks) {
  if (nCons < 0 || nVars < 0 || nnz < 0) return PXERR_BAD_MODEL;
  m->n_cons = nCons;
  m->n_vars = nVars;
  m->con_capacity = nCons;
  m->var_capacity = nVars;
  if (nnz > beg[nVars]) return PXERR_TOTAL_NONZCOUNT;
  int total = beg[nVars] > nnz ? beg[nVars] : nnz;
  m->nnz_capacity = total;
  if (sense != 1 && sense != -1) return PXERR_BAD_OBJECTIVE_SENSE;
  m->obj_sense = sense;
  m->obj_const = objconst;
  PXI_CALL(pxi_calloc_ints(marks, (long)nCons + 1, __FILE__, __LINE__));
  PXI_CALL(replace_copy(&m->cost, c, nVars));
  PXI_CALL(replace_copy(&m->rhs, b, nCons));
  PXI_CALL(replace_copy(&m->con_type, types, nCons));
  for (int i = 0; i < nCons; ++i) {
    char t = types[i];
    if (t != 'E' && t != 'L' && t != 'G' && t != 'N') return PXERR_BAD_CONSTRAINT_TYPE;
  }
  PXI_CALL(replace_copy(&m->col_beg, beg, (long)nVars + 1));
  PXI_CALL(replace_copy(&m->row_idx, rows, total));
  PXI_CALL(replace_copy(&m->a_coef, coef, total));
  pxi_free(&m->col_len);
  PXI_CALL(pxi_malloc_ints(&m->col_len, nVars, __FILE__, __LINE__));
  long sum = 0;
  for (int j = 0; j < nVars; ++j) {
    int room = beg[j + 1] - beg[j];
    if (len) {
      if (len[j] < 0 || len[j] > room) return PXERR_BAD_COLUMN_LENGTHS;
      m->col_len[j] = len[j];
    } else {
      if (room < 0) return PXERR_BAD_COLUMN_STARTS;
      m->col_len[j] = room;
    }
    if (beg[j] < 0) return PXERR_BAD_COLUMN_STARTS;
    sum += m->col_len[j];
  }
  if (sum != nnz) return PXERR_TOTAL_NONZCOUNT;
  // Merge duplicate rows within each column, keeping the order of first
  // occurrence; the marks hold the compacted slot plus 1 of each row seen.
  int *mk = *marks;
  for (int j = 0; j < nVars; ++j) {
    int s = m->col_beg[j], k = 0;
    for (int p = 0; p < m->col_len[j]; ++p) {
      int r = m->row_idx[s + p];
      if (r < 0 || r >= nCons) {
        for (int q = 0; q < k; ++q) mk[m->row_idx[s + q]] = 0;
        return PXERR_INDEX_OUT_OF_RANGE;
      }
      if (mk[r]) {
        m->a_coef[s + mk[r] - 1] += m->a_coef[s + p];
      } else {
        m->row_idx[s + k] = r;
        m->a_coef[s + k] = m->a_coef[s + p];
        mk[r] = k + 1;
        ++k;
      }
    }
    for (int q = 0; q < k; ++q) mk[m->row_idx[s + q]] = 0;
    m->col_len[j] = k;
  }
  m->n_nonzeros = nnz;
  pxi_free(&m->lb);
  PXI_CALL(pxi_calloc_doubles(&m->lb, nVars, __FILE__, __LINE__));
  if (lo)
    for (int j = 0; j < nVars; ++j) m->lb[j] = lo[j] > -1e30 ? lo[j] : -1e30;
  pxi_free(&m->ub);
  PXI_CALL(pxi_malloc_doubles(&m->ub, nVars));
  for (int j = 0; j < nVars; ++j) m->ub[j] = up ? (up[j] < 1e30 ? up[j] : 1e30) : 1e30;
  m->cols_sorted = 0;
  m->model_state = PX_STATUS_LOADED;
  return pxi_stats_base(m);
}

// Copies n names one after another into a new text; offsets get n + 1 entries.
int pack_names(char **names, int n, long min_cap, char **text, int **off, int *cap_out) {
  long total = 0;
  for (int i = 0; i < n; ++i) total += (long)std::strlen(names[i] ? names[i] : "") + 1;
  long cap = total > min_cap ? total : min_cap;
  char *t = nullptr;
  int *o = nullptr;
  PXI_CALL(pxi_malloc_chars(&t, cap + 1, __FILE__, __LINE__));
  if (pxi_malloc_ints(&o, (long)n + 1, __FILE__, __LINE__) != 0) {
    pxi_free(&t);
    return PXERR_OUT_OF_MEMORY;
  }
  long pos = 0;
  for (int i = 0; i < n; ++i) {
    const char *s = names[i] ? names[i] : "";
    size_t l = std::strlen(s);
    o[i] = (int)pos;
    std::memcpy(t + pos, s, l + 1);
    pos += (long)l + 1;
  }
  o[n] = (int)pos;
  *text = t;
  *off = o;
  if (cap_out) *cap_out = (int)cap;
  return 0;
}

int replace_text(char **dst, const char *src) {
  if (!src) return 0;
  pxi_free(dst);
  size_t n = std::strlen(src);
  PXI_CALL(pxi_malloc_chars(dst, (long)n + 1, __FILE__, __LINE__));
  std::memcpy(*dst, src, n + 1);
  return 0;
}

}  // namespace

int pxi_invalidate_results(PXmodel *m) {
  if (m->sol) {
    m->sol->model_status = PX_STATUS_LOADED;
    if (m->sol->primal_status != PX_STATUS_UNLOADED) m->sol->primal_status = PX_STATUS_UNKNOWN;
    m->sol->solve_method = 0;
    PXI_CALL(pxi_realloc_sol(m));
  }
  if (!(m->lp_param && m->lp_param->mip_solving)) pxi_free_mipsol(&m->mipsol);
  (void)PXfreeSolverMemory(m);
  return 0;
}

int PXloadLPData(pPXmodel m, int nCons, int nVars, int sense, double objconst, double *c,
                 double *b, char *types, int nnz, int *beg, int *len, double *coef, int *rows,
                 double *lo, double *up) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars > 0 || m->n_cons > 0) return PXERR_ALREADY_LOADED;
  int rc = 0;
  if ((!c && nVars != 0) || (!b && nCons != 0) || (!types && nCons != 0) ||
      (!rows && nnz != 0) || (!coef && nnz != 0) || !beg)
    rc = PXERR_ILLEGAL_NULL_POINTER;
  int *marks = nullptr;
  if (rc == 0)
    rc = load_lp_steps(m, nCons, nVars, sense, objconst, c, b, types, nnz, beg, len, coef, rows,
                       lo, up, &marks);
  pxi_free(&marks);
  if (rc != 0) (void)pxi_reset_model_data(m);
  return rc;
}

int pxi_load_semicont(PXmodel *m, int n, const int *idx, const double *lo, const double *up) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_semicont > 0) return PXERR_ALREADY_LOADED;
  if (!idx || !lo || !up) return PXERR_ILLEGAL_NULL_POINTER;
  m->n_semicont = 0;
  m->sc_reformulated = 0;
  pxi_free(&m->sc_vars);
  pxi_free(&m->sc_lower);
  pxi_free(&m->sc_pos);
  PXI_CALL(pxi_calloc_ints(&m->sc_pos, m->n_vars, __FILE__, __LINE__));
  for (int k = 0; k < n; ++k) {
    int j = idx[k];
    if (j < 0 || j >= m->n_vars) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
    if (m->sc_pos[j] != 0) return PXERR_INDEX_DUPLICATE;
    m->sc_pos[j] = k + 1;
  }
  PXI_CALL(pxi_malloc_ints(&m->sc_vars, n, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_doubles(&m->sc_lower, n, __FILE__, __LINE__));
  m->n_semicont = n;
  m->sc_capacity = n;
  std::memcpy(m->sc_vars, idx, sizeof(int) * (size_t)n);
  std::memcpy(m->sc_lower, lo, sizeof(double) * (size_t)n);
  // The bound setters accept semicontinuous variables while this flag is set.
  m->sc_reformulated = 1;
  int rc = PXmodifyUpperBounds(m, n, const_cast<int *>(idx), const_cast<double *>(up));
  for (int k = 0; rc == 0 && k < n; ++k) {
    int j = idx[k];
    if (m->lb[j] != 0) {
      double zero = 0;
      rc = PXmodifyLowerBounds(m, 1, &j, &zero);
    }
  }
  m->sc_reformulated = 0;
  PXI_CALL(rc);
  PXI_CALL(pxi_invalidate_results(m));
  return pxi_stats_semicont(m);
}

int PXloadSemiContData(pPXmodel m, int n, int *idx, double *lo, double *up) {
  return pxi_load_semicont(m, n, idx, lo, up);
}

int PXloadVarType(pPXmodel m, char *types) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  int rc = 0;
  int *sc_idx = nullptr;
  double *sc_lo = nullptr, *sc_up = nullptr;
  if (!types) {
    pxi_free(&m->var_type);
  } else {
    long size = m->n_vars > m->var_capacity ? m->n_vars : m->var_capacity;
    rc = pxi_realloc_chars(&m->var_type, size > 0 ? size : 1, __FILE__, __LINE__);
    int n_sc = 0;
    for (int j = 0; rc == 0 && j < m->n_vars; ++j) {
      char t = types[j];
      if (t == 'C' || t == 'I') continue;
      if (t == 'S') {
        ++n_sc;
        continue;
      }
      if (t == 'B') {
        if (m->lb && m->ub) {
          if (m->ub[j] < 0 || m->lb[j] > 1) {
            rc = PXERR_OUT_OF_ALLOWED_RANGE;
            break;
          }
          if (m->ub[j] > 1) m->ub[j] = 1;
          if (m->lb[j] < 0) m->lb[j] = 0;
          if (m->lb[j] == m->ub[j]) types[j] = 'C';
        }
        continue;
      }
      rc = 2041;  // invalid variable type
    }
    if (rc == 0 && m->n_vars > 0) {
      std::memcpy(m->var_type, types, (size_t)m->n_vars);
      pxi_free_mipsol(&m->mipsol);
      if (n_sc > 0) {
        rc = pxi_malloc_ints(&sc_idx, n_sc, __FILE__, __LINE__);
        if (rc == 0) rc = pxi_malloc_doubles(&sc_lo, n_sc);
        if (rc == 0) rc = pxi_malloc_doubles(&sc_up, n_sc);
        int k = 0;
        for (int j = 0; rc == 0 && j < m->n_vars; ++j)
          if (m->var_type[j] == 'S') {
            sc_idx[k] = j;
            sc_lo[k] = m->lb[j];
            sc_up[k] = m->ub[j];
            m->var_type[j] = 'C';
            ++k;
          }
        if (rc == 0) rc = pxi_load_semicont(m, n_sc, sc_idx, sc_lo, sc_up);
      }
    }
  }
  if (rc == 0) {
    if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->load_var_types)
      (void)m->env->xsolver->load_var_types(m, m->xsolver_task, m->var_type);
    rc = pxi_stats_integer(m);
  }
  if (rc != 0 && types) {
    pxi_free(&m->var_type);
    pxi_free_mipsol(&m->mipsol);
  }
  pxi_free(&sc_idx);
  pxi_free(&sc_lo);
  pxi_free(&sc_up);
  return rc;
}

int PXloadNameData(pPXmodel m, char *title, char *obj, char *rhs, char *rng, char *bnd,
                   char **con_names, char **var_names, char **cone_names) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(replace_text(&m->title, title));
  PXI_CALL(replace_text(&m->obj_name, obj));
  PXI_CALL(replace_text(&m->rhs_name, rhs));
  PXI_CALL(replace_text(&m->range_name, rng));
  PXI_CALL(replace_text(&m->bound_name, bnd));
  if (con_names && m->n_cons > 0) {
    pxi_free(&m->con_name_text);
    pxi_free(&m->con_name_off);
    PXI_CALL(pack_names(con_names, m->n_cons, m->con_name_text_cap, &m->con_name_text,
                        &m->con_name_off, &m->con_name_text_cap));
    if (m->con_name_hash_built) {
      (void)hashtab_free(&m->con_name_hash);
      m->con_name_hash_built = 0;
      pxi_free(&m->con_name_ptrs);
      pxi_free(&m->con_hash_text);
    }
  }
  if (var_names && m->n_vars > 0) {
    pxi_free(&m->var_name_text);
    pxi_free(&m->var_name_off);
    PXI_CALL(pack_names(var_names, m->n_vars, m->var_name_text_cap, &m->var_name_text,
                        &m->var_name_off, &m->var_name_text_cap));
    if (m->var_name_hash_built) {
      (void)hashtab_free(&m->var_name_hash);
      m->var_name_hash_built = 0;
      pxi_free(&m->var_name_ptrs);
      pxi_free(&m->var_hash_text);
    }
  }
  if (cone_names && m->n_cones > 0) {
    pxi_free(&m->cone_name_text);
    pxi_free(&m->cone_name_off);
    PXI_CALL(pack_names(cone_names, m->n_cones, 0, &m->cone_name_text, &m->cone_name_off,
                        &m->cone_name_text_cap));
    if (m->cone_name_hash_built) {
      (void)hashtab_free(&m->cone_name_hash);
      m->cone_name_hash_built = 0;
      pxi_free(&m->cone_name_ptrs);
      pxi_free(&m->cone_hash_text);
    }
  }
  return 0;
}
