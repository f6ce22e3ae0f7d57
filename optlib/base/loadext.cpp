// Loading of quadratic terms, cones and sets, and their queries.
#include <algorithm>
#include <cstring>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

void free_qc(PXmodel *m) {
  pxi_free(&m->qc_block_nnz);
  pxi_free(&m->qc_block_row);
  pxi_free(&m->qc_row_block);
  pxi_free(&m->qc_block_beg);
  pxi_free(&m->qc_row);
  pxi_free(&m->qc_col1);
  pxi_free(&m->qc_col2);
  pxi_free(&m->qc_coef);
  m->n_qc_blocks = m->n_qc_nonzeros = 0;
  m->qc_block_capacity = m->qc_nnz_capacity = 0;
}

void free_cones(PXmodel *m) {
  pxi_free(&m->cone_type);
  pxi_free(&m->cone_alpha);
  pxi_free(&m->cone_beg);
  pxi_free(&m->cone_cols);
  pxi_free(&m->cone_len);
  pxi_free(&m->in_cone);
  m->n_cones = m->n_cone_nonzeros = m->cone_member_capacity = 0;
}

void free_sets(PXmodel *m) {
  pxi_free(&m->set_type);
  pxi_free(&m->set_card);
  pxi_free(&m->set_beg);
  pxi_free(&m->set_cols);
  pxi_free(&m->set_len);
  pxi_free(&m->set_state);
  m->n_sets = m->n_set_nonzeros = m->set_member_capacity = m->set_capacity = 0;
}

struct term {
  int row, c1, c2;
  double v;
};

int load_qc(PXmodel *m, int n, const int *rows, const int *c1, const int *c2, const double *v) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_cone_nonzeros > 0) return PXERR_ALREADY_LOADED;
  if (!rows || !c1 || !c2 || !v) return PXERR_ILLEGAL_NULL_POINTER;
  int convex = 1;
  std::vector<term> terms;
  for (int k = 0; k < n; ++k) {
    if (rows[k] + 1 < 0 || rows[k] + 1 > m->n_cons) return PXERR_ROW_INDEX_OUT_OF_RANGE;
    if (c1[k] < 0 || c1[k] >= m->n_vars || c2[k] < 0 || c2[k] >= m->n_vars)
      return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
    if (v[k] == 0) continue;
    if (rows[k] >= 0 && m->con_type[rows[k]] == 'E') convex = 0;
    terms.push_back({rows[k], std::min(c1[k], c2[k]), std::max(c1[k], c2[k]), v[k]});
  }
  if (m->n_qc_nonzeros > 0 || m->qc_row) free_qc(m);
  // Group by row (ascending), then by first column; repeated pairs are merged
  // into one term holding their mean.
  std::stable_sort(terms.begin(), terms.end(), [](const term &a, const term &b) {
    return a.row != b.row ? a.row < b.row : a.c1 < b.c1;
  });
  std::vector<term> kept;
  for (size_t a = 0; a < terms.size();) {
    size_t b = a;
    while (b < terms.size() && terms[b].row == terms[a].row && terms[b].c1 == terms[a].c1) ++b;
    std::vector<char> used(b - a, 0);
    for (size_t i = a; i < b; ++i) {
      if (used[i - a]) continue;
      double sum = terms[i].v;
      int cnt = 1;
      for (size_t j = i + 1; j < b; ++j)
        if (!used[j - a] && terms[j].c2 == terms[i].c2) {
          used[j - a] = 1;
          sum += terms[j].v;
          ++cnt;
        }
      term t = terms[i];
      t.v = sum / cnt;
      if (t.v != 0) kept.push_back(t);
    }
    a = b;
  }
  int nt = (int)kept.size();
  int nb = 0;
  for (int k = 0; k < nt; ++k)
    if (k == 0 || kept[k].row != kept[k - 1].row) ++nb;
  PXI_CALL(pxi_malloc_ints(&m->qc_row, nt, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(&m->qc_col1, nt, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(&m->qc_col2, nt, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_doubles(&m->qc_coef, nt));
  PXI_CALL(pxi_calloc_ints(&m->qc_block_nnz, nb, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ints(&m->qc_block_row, nb, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ints(&m->qc_block_beg, (long)nb + 1, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ints(&m->qc_row_block, (long)std::max(m->con_capacity, m->n_cons) + 1, __FILE__, __LINE__));
  int b = -1;
  for (int k = 0; k < nt; ++k) {
    if (k == 0 || kept[k].row != kept[k - 1].row) {
      ++b;
      m->qc_block_row[b] = kept[k].row;
      m->qc_block_beg[b] = k;
      m->qc_row_block[kept[k].row + 1] = b + 1;
    }
    ++m->qc_block_nnz[b];
    m->qc_row[k] = kept[k].row;
    m->qc_col1[k] = kept[k].c1;
    m->qc_col2[k] = kept[k].c2;
    m->qc_coef[k] = kept[k].v;
  }
  m->qc_block_beg[nb] = nt;
  m->n_qc_blocks = nb;
  m->n_qc_nonzeros = nt;
  m->qc_block_capacity = nb;
  m->qc_nnz_capacity = nt;
  m->qc_index_stale = 0;
  if (m->mip_param) m->mip_param->nlp_convex = convex;
  return pxi_invalidate_results(m);
}

}  // namespace

int pxi_load_qc_data(PXmodel *m, int n, const int *rows, const int *c1, const int *c2,
                     const double *v) {
  return load_qc(m, n, rows, c1, c2, v);
}

int PXloadQCData(pPXmodel m, int n, int *rows, int *c1, int *c2, double *v) {
  if (n == 0) return 0;
  if (!m || !rows || !c1 || !c2 || !v) return PXERR_ILLEGAL_NULL_POINTER;
  return load_qc(m, n, rows, c1, c2, v);
}

int PXgetQCData(pPXmodel m, int *rows, int *c1, int *c2, double *v) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  int k = 0;
  for (int b = 0; b < m->n_qc_blocks; ++b)
    for (int t = m->qc_block_beg[b]; t < m->qc_block_beg[b] + m->qc_block_nnz[b]; ++t, ++k) {
      if (rows) rows[k] = m->qc_block_row[b];
      if (c1) c1[k] = m->qc_col1[t];
      if (c2) c2[k] = m->qc_col2[t];
      if (v) v[k] = m->qc_coef[t];
    }
  // The blocks must account for every term; a mismatch is an internal fault.
  if (k != m->n_qc_nonzeros) return PXERR_INTERNAL_ERROR;
  return 0;
}

int PXgetQCDatai(pPXmodel m, int row, int *n, int *c1, int *c2, double *v) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (row < -1 || row >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  if (n) *n = 0;
  if (!m->qc_row_block || m->qc_row_block[row + 1] == 0) return 0;
  int b = m->qc_row_block[row + 1] - 1;
  int s = m->qc_block_beg[b], l = m->qc_block_nnz[b];
  if (n) *n = l;
  for (int k = 0; k < l; ++k) {
    if (c1) c1[k] = m->qc_col1[s + k];
    if (c2) c2[k] = m->qc_col2[s + k];
    if (v) v[k] = m->qc_coef[s + k];
  }
  return 0;
}

int PXloadConeData(pPXmodel m, int n, char *types, double *alpha, int *beg, int *cols) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_nlp_nonzeros > 0 || m->n_nlp_obj_vars > 0) return PXERR_ALREADY_LOADED;
  if (!types || !beg || !cols) return PXERR_ILLEGAL_NULL_POINTER;
  free_cones(m);
  int cap = std::max(m->var_capacity, m->n_vars);
  PXI_CALL(pxi_calloc_ints(&m->in_cone, cap, __FILE__, __LINE__));
  int rc = 0;
  for (int i = 0; i < n && rc == 0; ++i) {
    int len = beg[i + 1] - beg[i];
    switch (types[i]) {
      case 'Q': if (len < 1) rc = PXERR_BAD_COLUMN_LENGTHS; break;
      case 'R': if (len < 2) rc = PXERR_BAD_COLUMN_LENGTHS; break;
      case 'E': if (len != 3) rc = PXERR_BAD_COLUMN_LENGTHS; break;
      case 'P':
        if (!alpha) rc = PXERR_BAD_CONSTRAINT_TYPE;
        else if (len != 3) rc = PXERR_BAD_COLUMN_LENGTHS;
        break;
      default: rc = PXERR_BAD_CONSTRAINT_TYPE;
    }
    for (int k = beg[i]; rc == 0 && k < beg[i + 1]; ++k) {
      int j = cols[k];
      if (j < 0 || j >= m->n_vars || m->in_cone[j]) rc = PXERR_COLUMN_INDEX_OUT_OF_RANGE;
      else m->in_cone[j] = 1;
    }
  }
  if (rc != 0) {
    free_cones(m);
    return rc;
  }
  int total = beg[n] - beg[0];
  PXI_CALL(pxi_malloc_chars(&m->cone_type, n, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_doubles(&m->cone_alpha, n, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(&m->cone_beg, (long)n + 1, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(&m->cone_len, n, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(&m->cone_cols, total, __FILE__, __LINE__));
  std::memcpy(m->cone_type, types, (size_t)n);
  if (alpha) std::memcpy(m->cone_alpha, alpha, sizeof(double) * (size_t)n);
  for (int i = 0; i < n; ++i) {
    m->cone_beg[i] = beg[i] - beg[0];
    m->cone_len[i] = beg[i + 1] - beg[i];
  }
  m->cone_beg[n] = total;
  std::memcpy(m->cone_cols, cols + beg[0], sizeof(int) * (size_t)total);
  m->n_cones = n;
  m->n_cone_nonzeros = total;
  m->cone_member_capacity = total;
  m->cone_capacity = n;
  return pxi_invalidate_results(m);
}

int PXgetConeDatai(pPXmodel m, int i, char *type, double *alpha, int *n, int *cols) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0) return PXERR_INFO_NOT_AVAILABLE;
  if (i < 0 || i >= m->n_cones) return PXERR_INDEX_OUT_OF_RANGE;
  if (type) *type = m->cone_type[i];
  if (alpha) *alpha = m->cone_type[i] == 'P' ? m->cone_alpha[i] : 0.0;
  if (n) *n = m->cone_len[i];
  if (cols) std::memcpy(cols, m->cone_cols + m->cone_beg[i], sizeof(int) * (size_t)m->cone_len[i]);
  return 0;
}

int PXloadSETSData(pPXmodel m, int n, char *types, int *card, int *beg, int *cols) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_sets > 0) return PXERR_ALREADY_LOADED;
  if (!types || !beg || !cols) return PXERR_ILLEGAL_NULL_POINTER;
  free_sets(m);
  std::vector<int> mark((size_t)std::max(m->n_vars, 1), -1);
  std::vector<char> kind((size_t)n);
  bool any_card = false;
  for (int i = 0; i < n; ++i) {
    int t = types[i] >= '1' && types[i] <= '4' ? types[i] - '0' : types[i];
    int len = beg[i + 1] - beg[i];
    if (t == 1 || t == 3) {
      if (len < 1) return PXERR_BAD_COLUMN_LENGTHS;
    } else if (t == 2) {
      if (len < 2) return PXERR_BAD_COLUMN_LENGTHS;
    } else if (t == 4) {
      if (!card) return PXERR_ILLEGAL_NULL_POINTER;
      if (card[i] < 0) return PXERR_OUT_OF_ALLOWED_RANGE;
      any_card = true;
    } else {
      return PXERR_BAD_CONSTRAINT_TYPE;
    }
    kind[(size_t)i] = (char)t;
    for (int k = beg[i]; k < beg[i + 1]; ++k) {
      int j = cols[k];
      if (j < 0 || j >= m->n_vars || mark[(size_t)j] == i) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
      mark[(size_t)j] = i;
    }
  }
  int total = beg[n] - beg[0];
  PXI_CALL(pxi_malloc_chars(&m->set_type, n, __FILE__, __LINE__));
  if (any_card) {
    PXI_CALL(pxi_malloc_ints(&m->set_card, n, __FILE__, __LINE__));
    std::memcpy(m->set_card, card, sizeof(int) * (size_t)n);
  }
  PXI_CALL(pxi_malloc_ints(&m->set_beg, (long)n + 1, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(&m->set_len, n, __FILE__, __LINE__));
  PXI_CALL(pxi_malloc_ints(&m->set_cols, total, __FILE__, __LINE__));
  for (int i = 0; i < n; ++i) {
    m->set_type[i] = kind[(size_t)i];
    m->set_beg[i] = beg[i] - beg[0];
    m->set_len[i] = beg[i + 1] - beg[i];
  }
  m->set_beg[n] = total;
  std::memcpy(m->set_cols, cols + beg[0], sizeof(int) * (size_t)total);
  m->n_sets = n;
  m->n_set_nonzeros = total;
  m->set_member_capacity = total;
  m->set_capacity = n;
  return pxi_invalidate_results(m);
}
