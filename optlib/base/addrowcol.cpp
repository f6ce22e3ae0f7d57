// Adding variables and constraints to a loaded model, the allocation sizes of
// the model's arrays, and reserving room at the ends of columns.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

bool basis_usable(const PXmodel *m) {
  return m->sol && (m->sol->basic_status == PX_STATUS_BASIC_OPTIMAL ||
                    m->sol->basic_status == PX_STATUS_LOADED);
}

bool mip_solving(const PXmodel *m) { return m->lp_param && m->lp_param->mip_solving; }

template <typename T>
int resize_if(T **p, long n) {
  if (!*p) return 0;
  return pxi_realloc_chars((char **)p, (long)sizeof(T) * (n > 0 ? n : 1), __FILE__, __LINE__);
}

template <typename T>
int resize_always(T **p, long n) {
  return pxi_realloc_chars((char **)p, (long)sizeof(T) * (n > 0 ? n : 1), __FILE__, __LINE__);
}

int grow_vars(PXmodel *m, int nv) {
  PXI_CALL(resize_always(&m->cost, nv));
  bool fresh = !m->col_beg;
  PXI_CALL(resize_always(&m->col_beg, (long)nv + 1));
  if (fresh) m->col_beg[0] = 0;
  PXI_CALL(resize_always(&m->lb, nv));
  PXI_CALL(resize_always(&m->ub, nv));
  PXI_CALL(resize_always(&m->col_len, nv));
  PXI_CALL(resize_if(&m->var_type, nv));
  PXI_CALL(resize_if(&m->var_priority, nv));
  PXI_CALL(resize_if(&m->iis_col_priority, nv));
  PXI_CALL(resize_if(&m->var_start, nv));
  PXI_CALL(resize_if(&m->mip_start, nv));
  PXI_CALL(resize_if(&m->nlp_col_len, nv));
  PXI_CALL(resize_if(&m->nlp_col_beg, (long)nv + 1));
  PXI_CALL(resize_if(&m->nlp_obj_vars, nv));
  PXI_CALL(resize_if(&m->nlp_obj_pos, nv));
  PXI_CALL(resize_if(&m->var_name_off, (long)nv + 1));
  PXI_CALL(resize_if(&m->in_cone, nv));
  m->var_capacity = nv;
  return 0;
}

int grow_cons(PXmodel *m, int nc) {
  PXI_CALL(resize_always(&m->rhs, (long)nc + 1));
  PXI_CALL(resize_if(&m->con_range, (long)nc + 1));
  PXI_CALL(resize_always(&m->con_type, (long)nc + 1));
  PXI_CALL(resize_if(&m->iis_row_priority, nc));
  PXI_CALL(resize_if(&m->nlp_row_count, nc));
  PXI_CALL(resize_if(&m->con_name_off, (long)nc + 1));
  PXI_CALL(resize_if(&m->qc_row_block, (long)nc + 1));
  m->con_capacity = nc;
  return 0;
}

// Appends n names to a name set, growing its text; missing names are empty.
int append_names(char **text, int **off, int *text_cap, int old_n, int n, const char *const *names,
                 int off_cap) {
  long add = 0;
  for (int i = 0; i < n; ++i) add += (long)std::strlen(names[i] ? names[i] : "") + 1;
  if (!*off) {
    PXI_CALL(pxi_calloc_ints(off, (long)off_cap + 1, __FILE__, __LINE__));
  }
  long used = 0;
  if (*text && old_n > 0) used = (*off)[old_n - 1] + (long)std::strlen(*text + (*off)[old_n - 1]) + 1;
  else if (old_n > 0 && !*text) used = old_n;  // earlier rows get empty names
  long need = used + add + 1;
  if (!*text) {
    PXI_CALL(pxi_calloc_chars(text, need + 1, __FILE__, __LINE__));
    *text_cap = (int)need;
    for (int i = 0; i < old_n; ++i) (*off)[i] = i;
  } else if (need >= *text_cap) {
    PXI_CALL(pxi_realloc_chars(text, need + 1, __FILE__, __LINE__));
    *text_cap = (int)need;
  }
  long pos = used;
  for (int i = 0; i < n; ++i) {
    const char *s = names[i] ? names[i] : "";
    size_t l = std::strlen(s);
    (*off)[old_n + i] = (int)pos;
    std::memcpy(*text + pos, s, l + 1);
    pos += (long)l + 1;
  }
  (*off)[old_n + n] = (int)pos;
  return 0;
}

// Empty names for added items of a set that has names.
int append_empty_names(char **text, int **off, int *text_cap, int old_n, int n) {
  if (!*text || !*off) return 0;
  std::vector<const char *> empty((size_t)n, "");
  return append_names(text, off, text_cap, old_n, n, empty.data(), old_n + n);
}

}  // namespace

int pxi_set_alloc_sizes(PXmodel *m, int nv, int nc, int nqc, int nnz, int nqnz, int nnlp) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (nv >= 0) {
    if (m->var_capacity < nv || !m->col_beg) PXI_CALL(grow_vars(m, nv));
    else if (nv > 0 && std::max(m->n_vars, nv) < m->var_capacity)
      PXI_CALL(grow_vars(m, std::max(m->n_vars, nv)));
  }
  if (nc >= 0) {
    if (m->con_capacity < nc || !m->rhs) PXI_CALL(grow_cons(m, nc));
    else if (nc > 0 && std::max(m->n_cons, nc) < m->con_capacity)
      PXI_CALL(grow_cons(m, std::max(m->n_cons, nc)));
  }
  if (nnz >= 0) {
    int used = m->col_beg && m->n_vars > 0 ? m->col_beg[m->n_vars] : 0;
    int want = -1;
    if (m->nnz_capacity < nnz) want = nnz;
    else if (nnz > 0) want = m->n_vars > 0 ? std::max(used, nnz) + 1 : 1;
    if (want > 0) {
      PXI_CALL(resize_always(&m->row_idx, want));
      PXI_CALL(resize_always(&m->a_coef, want));
      m->nnz_capacity = want;
    }
  }
  (void)nqc;
  (void)nqnz;
  (void)nnlp;
  return 0;
}

int PXsetProbAllocSizes(pPXmodel m, int nv, int nc, int nqc, int nnz, int nqnz, int nnlp) {
  return pxi_set_alloc_sizes(m, nv, nc, nqc, nnz, nqnz, nnlp);
}

int PXsetProbNameAllocSizes(pPXmodel m, int vb, int cb) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (cb >= m->con_name_text_cap) {
    if (m->con_name_text) PXI_CALL(pxi_realloc_chars(&m->con_name_text, (long)cb + 1, __FILE__, __LINE__));
    else if (cb > 0) PXI_CALL(pxi_calloc_chars(&m->con_name_text, (long)cb + 1, __FILE__, __LINE__));
    m->con_name_text_cap = cb;
  }
  if (vb >= m->var_name_text_cap) {
    if (m->var_name_text) PXI_CALL(pxi_realloc_chars(&m->var_name_text, (long)vb + 1, __FILE__, __LINE__));
    else if (vb > 0) PXI_CALL(pxi_calloc_chars(&m->var_name_text, (long)vb + 1, __FILE__, __LINE__));
    m->var_name_text_cap = vb;
  }
  return 0;
}

int pxi_add_column_space(PXmodel *m, const int *extra) {
  if (!m || m->n_vars <= 0) return 0;
  if (!extra) return PXERR_ILLEGAL_NULL_POINTER;
  long need = 0;
  for (int j = 0; j < m->n_vars; ++j) {
    int gap = m->col_beg[j + 1] - m->col_beg[j] - m->col_len[j];
    if (extra[j] > 0) need += std::max(0, extra[j] - gap);
  }
  if (need == 0) return 0;
  long cap = std::max<long>(m->nnz_capacity, m->col_beg[m->n_vars] + need);
  PXI_CALL(pxi_realloc_ints(&m->row_idx, cap, __FILE__, __LINE__));
  PXI_CALL(pxi_realloc_doubles(&m->a_coef, cap, __FILE__, __LINE__));
  m->nnz_capacity = (int)cap;
  // Move columns right, last first; each region grows by its shortfall. The
  // old end of a column's region is the old start of the next column, kept
  // aside because that start has been overwritten by then.
  int new_next = m->col_beg[m->n_vars] + (int)need;
  int old_next = m->col_beg[m->n_vars];
  for (int j = m->n_vars - 1; j >= 0; --j) {
    int old_start = m->col_beg[j];
    int region = old_next - old_start;
    int gap = region - m->col_len[j];
    int grow = extra[j] > 0 ? std::max(0, extra[j] - gap) : 0;
    int new_start = new_next - region - grow;
    m->col_beg[j + 1] = new_next;
    old_next = old_start;
    if (new_start != old_start)
      for (int k = m->col_len[j] - 1; k >= 0; --k) {
        m->row_idx[new_start + k] = m->row_idx[old_start + k];
        m->a_coef[new_start + k] = m->a_coef[old_start + k];
      }
    m->col_beg[j] = new_start;
    new_next = new_start;
  }
  if (m->cutpool) m->cutpool_current = 0;
  return 0;
}

int PXaddEmptySpacesAcolumns(pPXmodel m, int *extra) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  return pxi_add_column_space(m, extra);
}

int PXaddVariables(pPXmodel m, int nvars, char *types, char **names, int *begs, int *lens,
                   double *coefs, int *rows, double *costs, double *lower, double *upper) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (nvars < 1) return 0;
  if (types)
    for (int i = 0; i < nvars; ++i)
      if (types[i] != 'C' && types[i] != 'I' && types[i] != 'B') return PXERR_PARAMETER_OUT_OF_RANGE;
  if (begs && (!coefs || !rows)) return PXERR_ILLEGAL_NULL_POINTER;
  for (int i = 0; begs && i < nvars; ++i) {
    int l = lens ? lens[i] : begs[i + 1] - begs[i];
    for (int k = 0; k < l; ++k)
      if (rows[begs[i] + k] < 0 || rows[begs[i] + k] >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  }
  int o = m->n_vars + nvars;
  int t = begs ? begs[nvars] - begs[0] : 0;
  if (m->var_capacity < o || !m->col_beg) PXI_CALL(pxi_set_alloc_sizes(m, o + 100, -1, -1, -1, -1, -1));
  if (!m->var_type && types) {
    PXI_CALL(pxi_malloc_chars(&m->var_type, m->var_capacity, __FILE__, __LINE__));
    std::memset(m->var_type, 'C', (size_t)m->var_capacity);
  }
  int used = m->n_vars > 0 ? m->col_beg[m->n_vars] : 0;
  long needed = (long)t + used;
  if (m->nnz_capacity == 0 || m->nnz_capacity < needed)
    PXI_CALL(pxi_set_alloc_sizes(m, -1, -1, -1, (int)(std::max(t, 1000) + needed + 100), -1, -1));
  if (names) {
    PXI_CALL(append_names(&m->var_name_text, &m->var_name_off, &m->var_name_text_cap, m->n_vars,
                          nvars, names, m->var_capacity));
  } else {
    PXI_CALL(append_empty_names(&m->var_name_text, &m->var_name_off, &m->var_name_text_cap,
                                m->n_vars, nvars));
  }
  for (int i = 0; i < nvars; ++i) {
    int p = m->n_vars + i;
    if (m->nlp_obj_pos) m->nlp_obj_pos[p] = 0;
    if (m->nlp_col_len) {
      m->nlp_col_len[p] = 0;
      m->nlp_col_beg[p + 1] = m->nlp_col_beg[p];
    }
    if (m->in_cone) m->in_cone[p] = 0;
    m->cost[p] = costs ? costs[i] : 0;
    m->lb[p] = lower ? std::max(lower[i], -1e30) : 0;
    m->ub[p] = upper ? std::min(upper[i], 1e30) : 1e30;
    if (m->var_type) m->var_type[p] = types ? types[i] : 'C';
    if (m->var_priority) m->var_priority[p] = 0;
    if (m->iis_col_priority) m->iis_col_priority[p] = 0;
    if (m->var_start) m->var_start[p] = 0;
    if (m->mip_start) m->mip_start[p] = 0;
    int l = begs ? (lens ? lens[i] : begs[i + 1] - begs[i]) : 0;
    int s = m->col_beg[p];
    for (int k = 0; k < l; ++k) {
      m->row_idx[s + k] = rows[begs[i] + k];
      m->a_coef[s + k] = coefs[begs[i] + k];
    }
    m->col_beg[p + 1] = s + l;
    m->col_len[p] = l;
    m->n_nonzeros += l;
  }
  if (m->sc_pos && !m->sc_reformulated && m->n_semicont > 0) {
    PXI_CALL(pxi_realloc_ints(&m->sc_pos, o, __FILE__, __LINE__));
    for (int p = m->n_vars; p < o; ++p) m->sc_pos[p] = 0;
  }
  int old_n = m->n_vars;
  m->n_vars = o;
  m->cols_sorted = 0;
  if (m->sol) {
    m->sol->model_status = PX_STATUS_LOADED;
    PXI_CALL(pxi_realloc_sol(m));
  }
  if (!mip_solving(m)) {
    pxi_free(&m->mip_start);
    pxi_free(&m->mip_start_part_idx);
    pxi_free(&m->mip_start_part_val);
    m->n_mip_start_part = 0;
    pxi_free(&m->var_start_part_idx);
    pxi_free(&m->var_start_part_val);
    m->n_var_start_part = 0;
  }
  if (m->gopsol) PXI_CALL(pxi_realloc_gopsol(m));
  pxi_free(&m->var_start);
  if (m->sol) {
    sol_t *s = m->sol;
    if (basis_usable(m)) {
      s->basic_status = PX_STATUS_LOADED;
      for (int p = old_n; p < o; ++p) {
        double lo = m->lb[p], up = m->ub[p];
        if (lo > -1e30 && std::abs(lo) <= std::abs(up)) s->var_basis[p] = PX_BASTYPE_ATLO;
        else if (up >= 1e30) s->var_basis[p] = PX_BASTYPE_FNUL;
        else s->var_basis[p] = PX_BASTYPE_ATUP;
      }
    }
    if (s->primal_status != PX_STATUS_UNLOADED) s->primal_status = PX_STATUS_UNKNOWN;
    if (s->model_status != PX_STATUS_UNLOADED) s->model_status = PX_STATUS_UNKNOWN;
  }
  m->n_qc_conic = 0;
  int rc = 0;
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->add_variables)
    rc = m->env->xsolver->add_variables(m, m->xsolver_task, nvars, types, nullptr, begs, lens,
                                        coefs, rows, costs, lower, upper);
  pxi_after_structural_change(m, PXI_CHANGE_ADD_VARS);
  if (rc == 0)
    rc = pxi_instr_add_vars(m, old_n, nvars, types, begs, lens, coefs, rows, costs, lower, upper);
  return rc;
}

int PXaddConstraints(pPXmodel m, int ncons, char *types, char **names, int *begs, double *coefs,
                     int *cols, double *rhs) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (ncons < 1) return 0;
  if (begs && (!coefs || !cols)) return PXERR_ILLEGAL_NULL_POINTER;
  if (types)
    for (int i = 0; i < ncons; ++i)
      if (types[i] != 'E' && types[i] != 'G' && types[i] != 'L' && types[i] != 'N')
        return PXERR_BAD_CONSTRAINT_TYPE;
  // Column checks and per-column counts before anything changes.
  std::vector<int> count((size_t)std::max(m->n_vars, 1), 0);
  std::vector<int> seen((size_t)std::max(m->n_vars, 1), -1);
  for (int i = 0; begs && i < ncons; ++i)
    for (int k = begs[i]; k < begs[i + 1]; ++k) {
      int c = cols[k];
      if (c < 0 || c >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
      if (seen[c] == i) return PXERR_INDEX_DUPLICATE;
      seen[c] = i;
      ++count[c];
    }
  int o = m->n_cons + ncons;
  if (m->con_capacity < o || !m->rhs) PXI_CALL(pxi_set_alloc_sizes(m, -1, o + 100, -1, -1, -1, -1));
  if (names) {
    PXI_CALL(append_names(&m->con_name_text, &m->con_name_off, &m->con_name_text_cap, m->n_cons,
                          ncons, names, m->con_capacity));
  } else {
    PXI_CALL(append_empty_names(&m->con_name_text, &m->con_name_off, &m->con_name_text_cap,
                                m->n_cons, ncons));
  }
  if (begs) {
    bool short_room = false;
    for (int j = 0; j < m->n_vars; ++j)
      if (count[j] > m->col_beg[j + 1] - m->col_beg[j] - m->col_len[j]) short_room = true;
    if (short_room) PXI_CALL(pxi_add_column_space(m, count.data()));
  }
  for (int i = 0; i < ncons; ++i) {
    int p = m->n_cons + i;
    m->rhs[p] = rhs ? rhs[i] : 0;
    if (m->con_range) m->con_range[p] = 0;
    m->con_type[p] = types ? types[i] : 'E';
    if (m->iis_row_priority) m->iis_row_priority[p] = 0;
    if (m->qc_row_block) m->qc_row_block[p + 1] = 0;
    if (m->nlp_row_count) m->nlp_row_count[p] = 0;
    for (int k = begs ? begs[i] : 0; begs && k < begs[i + 1]; ++k) {
      int c = cols[k];
      int pos = m->col_beg[c] + m->col_len[c];
      m->row_idx[pos] = p;
      m->a_coef[pos] = coefs[k];
      ++m->col_len[c];
      ++m->n_nonzeros;
    }
  }
  m->n_cons = o;
  int rc = 0;
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->add_constraints)
    rc = m->env->xsolver->add_constraints(m, m->xsolver_task, ncons, types, nullptr, begs, coefs,
                                          cols, rhs);
  if (rc == 0) rc = pxi_instr_add_cons(m, o - ncons, ncons, types, begs, coefs, cols, rhs);
  bool usable = basis_usable(m);
  pxi_after_structural_change(m, PXI_CHANGE_ADD_CONS);
  if (m->sol) {
    PXI_CALL(pxi_realloc_sol(m));
    if (usable)
      for (int p = o - ncons; p < o; ++p) m->sol->con_basis[p] = p;
  }
  return rc;
}
