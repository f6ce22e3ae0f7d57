// Queries of model data: the linear part in the layout of the loaders, single
// rows and columns, variable types, names and lookups by name, sets and
// semicontinuous variables.
#include <cstring>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

// Availability rule of the data queries; lp = also refused while LP data is
// hidden.
int avail(const PXmodel *m, bool lp) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0) return PXERR_INFO_NOT_AVAILABLE;
  if (lp && m->lp_data_hidden) return PXERR_INFO_NOT_AVAILABLE;
  return 0;
}

const char *name_at(const char *text, const int *off, int i) { return text + off[i]; }

// Builds the name hash table of one kind on first use.
int ensure_hash(hashtab_t *tab, int *built, char ***names, char **text, const char *src_text,
                const int *src_off, int n) {
  if (*built) return 0;
  hashtab_clear(tab);
  PXI_CALL(hashtab_create(tab, names, text, n));
  for (int i = 0; i < n; ++i) {
    const char *s = name_at(src_text, src_off, i);
    if (!*s) continue;
    int r = hashtab_insert(tab, s, i, names, text);
    if (r == PXERR_OUT_OF_MEMORY) {
      (void)hashtab_free(tab);
      pxi_free(names);
      pxi_free(text);
      return PXERR_OUT_OF_MEMORY;
    }
  }
  *built = 1;
  return 0;
}

int lookup(PXmodel *m, hashtab_t *tab, int *built, char ***names, char **text,
           const char *src_text, const int *src_off, int n, const char *name, int *out,
           int not_found) {
  if (!out) return PXERR_ILLEGAL_NULL_POINTER;
  *out = -1;
  if (!m || !src_text || !src_off || m->data_lock < 0) return PXERR_INFO_NOT_AVAILABLE;
  if (!name) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(ensure_hash(tab, built, names, text, src_text, src_off, n));
  int value = -1;
  if (hashtab_lookup(tab, name, &value) < 0) return not_found;
  *out = value;
  return 0;
}

int get_name(const PXmodel *m, const char *text, const int *off, int n, int i, char *out) {
  if (!out) return PXERR_ILLEGAL_NULL_POINTER;
  out[0] = '\0';
  if (!m || !text || !off || m->data_lock < 0) return PXERR_INFO_NOT_AVAILABLE;
  if (i < 0 || i >= n) return PXERR_INDEX_OUT_OF_RANGE;
  std::strcpy(out, name_at(text, off, i));
  return 0;
}

void copy_single(char *out, const char *s) {
  if (out) std::strcpy(out, s ? s : "");
}

int copy_name_set(int n, const char *text, const int *off, char **ptrs, char *out) {
  if (!out) return 0;
  if (!text || !off) return PXERR_INFO_NOT_AVAILABLE;
  if (n <= 0) return 0;
  int end = off[n - 1] + (int)std::strlen(text + off[n - 1]) + 1;
  std::memcpy(out, text, (size_t)end);
  if (ptrs)
    for (int i = 0; i < n; ++i) ptrs[i] = out + off[i];
  return 0;
}

}  // namespace

int pxi_build_row_index(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_vars == 0) return 0;
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
  int nnz = 0;
  for (int j = 0; j < m->n_vars; ++j) nnz += m->col_len[j];
  PXI_CALL(pxi_calloc_ints(&m->row_beg_rw, (long)m->n_cons + 1, __FILE__, __LINE__));
  int rc = pxi_malloc_ints(&m->col_idx_rw, nnz > 0 ? nnz : 1, __FILE__, __LINE__);
  if (rc == 0) rc = pxi_malloc_ints(&m->pos_rw, nnz > 0 ? nnz : 1, __FILE__, __LINE__);
  if (rc != 0) {
    pxi_free(&m->row_beg_rw);
    pxi_free(&m->col_idx_rw);
    pxi_free(&m->pos_rw);
    return rc;
  }
  int *beg = m->row_beg_rw;
  for (int j = 0; j < m->n_vars; ++j)
    for (int p = m->col_beg[j]; p < m->col_beg[j] + m->col_len[j]; ++p) ++beg[m->row_idx[p] + 1];
  for (int i = 0; i < m->n_cons; ++i) beg[i + 1] += beg[i];
  int *fill = nullptr;
  if (pxi_malloc_ints(&fill, m->n_cons > 0 ? m->n_cons : 1, __FILE__, __LINE__) != 0) {
    pxi_free(&m->row_beg_rw);
    pxi_free(&m->col_idx_rw);
    pxi_free(&m->pos_rw);
    return PXERR_OUT_OF_MEMORY;
  }
  if (m->n_cons > 0) std::memcpy(fill, beg, sizeof(int) * (size_t)m->n_cons);
  for (int j = 0; j < m->n_vars; ++j)
    for (int p = m->col_beg[j]; p < m->col_beg[j] + m->col_len[j]; ++p) {
      int r = m->row_idx[p];
      m->col_idx_rw[fill[r]] = j;
      m->pos_rw[fill[r]] = p;
      ++fill[r];
    }
  pxi_free(&fill);
  return 0;
}

int PXgetLPData(pPXmodel m, int *sense, double *objconst, double *c, double *b, char *types,
                int *beg, int *len, double *coef, int *rows, double *lo, double *up) {
  PXI_CALL(avail(m, true));
  int n = m->n_vars, r = m->n_cons;
  if (sense) *sense = m->obj_sense;
  if (objconst) *objconst = m->obj_const;
  if (c && n) std::memcpy(c, m->cost, sizeof(double) * (size_t)n);
  if (b && r) std::memcpy(b, m->rhs, sizeof(double) * (size_t)r);
  if (types && r) std::memcpy(types, m->con_type, (size_t)r);
  int pos = 0;
  for (int j = 0; j < n; ++j) {
    if (beg) beg[j] = pos;
    if (len) len[j] = m->col_len[j];
    int s = m->col_beg[j], l = m->col_len[j];
    if (coef) std::memcpy(coef + pos, m->a_coef + s, sizeof(double) * (size_t)l);
    if (rows) std::memcpy(rows + pos, m->row_idx + s, sizeof(int) * (size_t)l);
    pos += l;
  }
  if (beg) beg[n] = pos;
  if (lo && n) std::memcpy(lo, m->lb, sizeof(double) * (size_t)n);
  if (up && n) std::memcpy(up, m->ub, sizeof(double) * (size_t)n);
  return 0;
}

int PXgetLowerBoundj(pPXmodel m, int j, double *v) {
  PXI_CALL(avail(m, true));
  if (!v) return PXERR_ILLEGAL_NULL_POINTER;
  if (j < 0 || j >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  *v = m->lb[j];
  return 0;
}

int PXgetUpperBoundj(pPXmodel m, int j, double *v) {
  PXI_CALL(avail(m, true));
  if (!v) return PXERR_ILLEGAL_NULL_POINTER;
  if (j < 0 || j >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  *v = m->ub[j];
  return 0;
}

int PXgetConstraintDatai(pPXmodel m, int i, char *type, char *is_nlp, double *b) {
  PXI_CALL(avail(m, true));
  if (i < 0 || i >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  if (m->data_lock > 0 && i >= m->data_lock - 2) return PXERR_INFO_NOT_AVAILABLE;
  if (type) *type = m->con_type[i];
  if (is_nlp) *is_nlp = (m->nlp_row_count && m->nlp_row_count[i] != 0) ? 1 : 0;  // -1: marked by PXaddNLPAj
  if (b) *b = m->rhs[i];
  return 0;
}

int PXgetLPVariableDataj(pPXmodel m, int j, char *type, double *c, double *lo, double *up,
                         int *nnz, int *rows, double *coef) {
  PXI_CALL(avail(m, true));
  if (j < 0 || j >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  if (type) *type = m->var_type ? m->var_type[j] : 'C';
  if (c) *c = m->cost[j];
  if (lo) *lo = m->lb[j];
  if (up) *up = m->ub[j];
  int s = m->col_beg[j], l = m->col_len[j];
  if (nnz) *nnz = l;
  if (rows) std::memcpy(rows, m->row_idx + s, sizeof(int) * (size_t)l);
  if (coef) std::memcpy(coef, m->a_coef + s, sizeof(double) * (size_t)l);
  return 0;
}

int PXgetLPConstraintDatai(pPXmodel m, int i, char *type, double *b, int *nnz, int *vars,
                           double *coef) {
  PXI_CALL(avail(m, true));
  if (i < 0 || i >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  if (!m->row_beg_rw) PXI_CALL(pxi_build_row_index(m));
  if (type) *type = m->con_type[i];
  if (b) *b = m->rhs[i];
  int s = m->row_beg_rw ? m->row_beg_rw[i] : 0;
  int e = m->row_beg_rw ? m->row_beg_rw[i + 1] : 0;
  if (nnz) *nnz = e - s;
  for (int k = s; k < e; ++k) {
    if (vars) vars[k - s] = m->col_idx_rw[k];
    if (coef) coef[k - s] = m->a_coef[m->pos_rw[k]];
  }
  return 0;
}

int PXgetVarType(pPXmodel m, char *types) {
  PXI_CALL(avail(m, true));
  if (!types) return 0;
  if (m->var_type)
    std::memcpy(types, m->var_type, (size_t)m->n_vars);
  else
    std::memset(types, 'C', (size_t)m->n_vars);
  return 0;
}

int PXgetNameData(pPXmodel m, char *title, char *obj, char *rhs, char *rng, char *bnd,
                  char **con_ptrs, char *con_text, char **var_ptrs, char *var_text) {
  PXI_CALL(avail(m, false));
  copy_single(title, m->title);
  copy_single(obj, m->obj_name);
  copy_single(rhs, m->rhs_name);
  copy_single(rng, m->range_name);
  copy_single(bnd, m->bound_name);
  PXI_CALL(copy_name_set(m->n_cons, m->con_name_text, m->con_name_off, con_ptrs, con_text));
  PXI_CALL(copy_name_set(m->n_vars, m->var_name_text, m->var_name_off, var_ptrs, var_text));
  return 0;
}

int PXgetVariableNamej(pPXmodel m, int j, char *out) {
  return get_name(m, m ? m->var_name_text : nullptr, m ? m->var_name_off : nullptr,
                  m ? m->n_vars : 0, j, out);
}
int PXgetConstraintNamei(pPXmodel m, int i, char *out) {
  return get_name(m, m ? m->con_name_text : nullptr, m ? m->con_name_off : nullptr,
                  m ? m->n_cons : 0, i, out);
}
int PXgetConeNamei(pPXmodel m, int i, char *out) {
  return get_name(m, m ? m->cone_name_text : nullptr, m ? m->cone_name_off : nullptr,
                  m ? m->n_cones : 0, i, out);
}

int PXgetVariableIndex(pPXmodel m, char *name, int *out) {
  if (!m) {
    if (out) *out = -1;
    return PXERR_INFO_NOT_AVAILABLE;
  }
  return lookup(m, &m->var_name_hash, &m->var_name_hash_built, &m->var_name_ptrs,
                &m->var_hash_text, m->var_name_text, m->var_name_off, m->n_vars, name, out,
                PXERR_COL_TOKEN_NOT_FOUND);
}
int PXgetConstraintIndex(pPXmodel m, char *name, int *out) {
  if (!m) {
    if (out) *out = -1;
    return PXERR_INFO_NOT_AVAILABLE;
  }
  return lookup(m, &m->con_name_hash, &m->con_name_hash_built, &m->con_name_ptrs,
                &m->con_hash_text, m->con_name_text, m->con_name_off, m->n_cons, name, out,
                PXERR_ROW_TOKEN_NOT_FOUND);
}
int PXgetConeIndex(pPXmodel m, char *name, int *out) {
  if (!m) {
    if (out) *out = -1;
    return PXERR_INFO_NOT_AVAILABLE;
  }
  return lookup(m, &m->cone_name_hash, &m->cone_name_hash_built, &m->cone_name_ptrs,
                &m->cone_hash_text, m->cone_name_text, m->cone_name_off, m->n_cones, name, out,
                PXERR_INDEX_OUT_OF_RANGE);
}

int PXgetSemiContData(pPXmodel m, int *n, int *vars, double *lo, double *up) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (n) *n = m->n_semicont;
  for (int k = 0; k < m->n_semicont; ++k) {
    if (vars) vars[k] = m->sc_vars[k];
    if (lo) lo[k] = m->sc_lower[k];
    if (up) up[k] = m->ub[m->sc_vars[k]];
  }
  return 0;
}

int PXgetSETSData(pPXmodel m, int *nsets, int *nnz, char *kinds, int *card, int *lens,
                  int *begs, int *cols) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (nsets) *nsets = m->n_sets;
  if (nnz) *nnz = m->n_set_nonzeros;
  int pos = 0;
  for (int s = 0; s < m->n_sets; ++s) {
    int kind = m->set_type[s];
    if (kinds) kinds[s] = (char)('0' + kind);
    if (card) card[s] = kind == 4 && m->set_card ? m->set_card[s] : 0;
    if (lens) lens[s] = m->set_len[s];
    if (begs) begs[s] = pos;
    if (cols)
      std::memcpy(cols + pos, m->set_cols + m->set_beg[s], sizeof(int) * (size_t)m->set_len[s]);
    pos += m->set_len[s];
  }
  if (begs) begs[m->n_sets] = pos;
  return 0;
}

int PXgetSETSDatai(pPXmodel m, int s, char *kind, int *card, int *len, int *cols) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (s < 0 || s >= m->n_sets) return PXERR_INDEX_OUT_OF_RANGE;
  int k = m->set_type[s];
  if (kind) *kind = (char)('0' + k);
  if (card) *card = k == 1 ? 1 : (k == 4 && m->set_card ? m->set_card[s] : 0);
  if (len) *len = m->set_len[s];
  if (cols) std::memcpy(cols, m->set_cols + m->set_beg[s], sizeof(int) * (size_t)m->set_len[s]);
  return 0;
}
