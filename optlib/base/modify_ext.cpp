// In-place changes of the special structures of a loaded model: quadratic
// terms per row, cones, special ordered and cardinality sets, semicontinuous
// variables and the nonlinear objective markers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"

namespace {

constexpr int kNotAvail = PX_STATUS_UNLOADED;
constexpr int kDescending = 2063;     // input list not ascending
constexpr int kRowHasTerms = 2062;    // row already holds quadratic terms

bool mip_solving(const PXmodel *m) { return m->lp_param && m->lp_param->mip_solving; }
bool has_nlp(const PXmodel *m) { return m->n_nlp_nonzeros + m->n_nlp_obj_vars > 0; }
bool has_qc(const PXmodel *m) { return m->n_qc_blocks > 0 && m->n_qc_nonzeros > 0; }

void step_loaded(PXmodel *m) { m->model_state = PX_STATUS_LOADED; }

// Results of an earlier solve no longer describe the model.
void step_sol_reset(PXmodel *m) {
  if (!m->sol) return;
  m->sol->model_status = PX_STATUS_LOADED;
  if (m->sol->primal_status != kNotAvail) m->sol->primal_status = PX_STATUS_UNKNOWN;
  m->sol->solve_method = 0;
}
void step_mip_status_reset(PXmodel *m) {
  if (m->mipsol && !mip_solving(m)) m->mipsol->MIPstatus = PX_STATUS_UNKNOWN;
}
void step_mip_drop(PXmodel *m) {
  if (!mip_solving(m)) pxi_free_mipsol(&m->mipsol);
}
void step_child_drop(PXmodel *m) {
  if (m->child_model) (void)PXdeleteModel(&m->child_model);
}
void step_presolve_drop(PXmodel *m) {
  if (m->presolved_model || m->presolve_state) pxi_free_presolved(m);
}
void step_con_cache_drop(PXmodel *m) {
  if (m->con_name_hash_built) {
    (void)hashtab_free(&m->con_name_hash);
    m->con_name_hash_built = 0;
    pxi_free(&m->con_name_ptrs);
    pxi_free(&m->con_hash_text);
  }
  pxi_free(&m->row_beg_rw);
  pxi_free(&m->col_idx_rw);
  pxi_free(&m->pos_rw);
}
void step_cone_names_drop(PXmodel *m) {
  if (!m->cone_name_hash_built) return;
  (void)hashtab_free(&m->cone_name_hash);
  m->cone_name_hash_built = 0;
  pxi_free(&m->cone_name_ptrs);
  pxi_free(&m->cone_hash_text);
}

// Steps shared by the calls that append structures (cones, sets); the result
// records are re-sized to the model.
int after_append(PXmodel *m) {
  step_loaded(m);
  step_sol_reset(m);
  int rc = m->sol ? pxi_realloc_sol(m) : 0;
  step_mip_drop(m);
  step_child_drop(m);
  (void)PXfreeSolverMemory(m);
  return rc;
}

// Steps shared by the calls that remove structures.
void after_remove(PXmodel *m) {
  step_loaded(m);
  step_sol_reset(m);
  step_mip_drop(m);
  step_child_drop(m);
  step_presolve_drop(m);
}

// Statistics refreshes of the quadratic part and of the sets.
int stats_refresh_qc(PXmodel *m) { return pxi_stats_base(m); }
int stats_refresh_sets(PXmodel *m) { return pxi_stats_integer(m); }

int set_type_code(char t) { return t >= '1' && t <= '4' ? t - '0' : t; }

int count_rule(char type, int n) {
  switch (type) {
    case 'Q': return n >= 1 ? 0 : PXERR_BAD_COLUMN_LENGTHS;
    case 'R': return n >= 2 ? 0 : PXERR_BAD_COLUMN_LENGTHS;
    case 'E':
    case 'P': return n == 3 ? 0 : PXERR_BAD_COLUMN_LENGTHS;
    default: return PXERR_BAD_CONSTRAINT_TYPE;
  }
}

int set_count_rule(int t, int n) {
  if (t == 1 || t == 3) return n >= 1 ? 0 : PXERR_BAD_COLUMN_LENGTHS;
  if (t == 2) return n >= 2 ? 0 : PXERR_BAD_COLUMN_LENGTHS;
  if (t == 4) return 0;
  return PXERR_BAD_CONSTRAINT_TYPE;
}

// Number of variables that appear in some quadratic term.
int count_qc_vars(const PXmodel *m) {
  std::vector<char> seen((size_t)std::max(m->n_vars, 1), 0);
  int n = 0;
  for (int b = 0; b < m->n_qc_blocks; ++b)
    for (int t = m->qc_block_beg[b]; t < m->qc_block_beg[b] + m->qc_block_nnz[b]; ++t)
      for (int j : {m->qc_col1[t], m->qc_col2[t]})
        if (!seen[(size_t)j]) {
          seen[(size_t)j] = 1;
          ++n;
        }
  return n;
}

struct qterm {
  int row, c1, c2;
  double v;
};

// Rewrites all blocks packed from a list of (row-grouped) terms.
int store_blocks(PXmodel *m, const std::vector<std::vector<qterm>> &blocks,
                 const std::vector<int> &block_row) {
  int nb = (int)blocks.size();
  long nt = 0;
  for (const auto &b : blocks) nt += (long)b.size();
  if (nb > m->qc_block_capacity) {
    int cap = nb + 100;
    PXI_CALL(PXI_REALLOC_INTS(m->qc_block_nnz, cap));
    PXI_CALL(PXI_REALLOC_INTS(m->qc_block_row, cap));
    PXI_CALL(PXI_REALLOC_INTS(m->qc_block_beg, cap + 1));
    m->qc_block_capacity = cap;
  }
  if (nt > m->qc_nnz_capacity) {
    long cap = nt + 1000;
    PXI_CALL(PXI_REALLOC_INTS(m->qc_row, cap));
    PXI_CALL(PXI_REALLOC_INTS(m->qc_col1, cap));
    PXI_CALL(PXI_REALLOC_INTS(m->qc_col2, cap));
    PXI_CALL(PXI_REALLOC_DOUBLES(m->qc_coef, cap));
    m->qc_nnz_capacity = (int)cap;
  }
  int pos = 0;
  for (int b = 0; b < nb; ++b) {
    m->qc_block_beg[b] = pos;
    m->qc_block_nnz[b] = (int)blocks[(size_t)b].size();
    m->qc_block_row[b] = block_row[(size_t)b];
    for (const qterm &t : blocks[(size_t)b]) {
      m->qc_row[pos] = t.row;
      m->qc_col1[pos] = t.c1;
      m->qc_col2[pos] = t.c2;
      m->qc_coef[pos] = t.v;
      ++pos;
    }
  }
  m->qc_block_beg[nb] = pos;
  m->n_qc_blocks = nb;
  m->n_qc_nonzeros = pos;
  return 0;
}

}  // namespace

// Bodies of the cone and set deletions (also used when variables are deleted).
[[nodiscard]] int pxi_delete_cones(PXmodel *m, int n, const int *cones);
[[nodiscard]] int pxi_delete_sets(PXmodel *m, int n, const int *sets);

// ---- Quadratic terms -----------------------------------------------------------

int PXaddQCterms(pPXmodel m, int n, int *rows, int *c1, int *c2, double *v) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (has_nlp(m) || m->n_cone_nonzeros > 0) return PXERR_ALREADY_LOADED;
  if (!rows || !c1 || !c2 || !v) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_qc_blocks == 0 || !m->qc_row_block) return PXloadQCData(m, n, rows, c1, c2, v);
  // Validate every term before anything changes.
  bool convex_lost = false;
  std::vector<qterm> fresh;
  for (int k = 0; k < n; ++k) {
    if (rows[k] + 1 < 0 || rows[k] + 1 > m->n_cons) return PXERR_ROW_INDEX_OUT_OF_RANGE;
    if (m->qc_row_block[rows[k] + 1] > 0) return kRowHasTerms;
    if (c1[k] < 0 || c1[k] >= m->n_vars || c2[k] < 0 || c2[k] >= m->n_vars)
      return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
    if (v[k] == 0) continue;
    if (rows[k] >= 0 && m->con_type[rows[k]] == 'E') convex_lost = true;
    fresh.push_back({rows[k], std::min(c1[k], c2[k]), std::max(c1[k], c2[k]), v[k]});
  }
  if (convex_lost && m->mip_param) m->mip_param->nlp_convex = 0;
  if (fresh.empty()) return 0;
  (void)PXfreeSolverMemory(m);  // the nonlinear solver's copy no longer matches
  // Existing blocks (emptied blocks stay as they are, with count 0).
  std::vector<std::vector<qterm>> blocks((size_t)m->n_qc_blocks);
  for (int b = 0; b < m->n_qc_blocks; ++b)
    for (int t = m->qc_block_beg[b]; t < m->qc_block_beg[b] + m->qc_block_nnz[b]; ++t)
      blocks[(size_t)b].push_back({m->qc_block_row[b], m->qc_col1[t], m->qc_col2[t], m->qc_coef[t]});
  std::vector<int> block_row((size_t)m->n_qc_blocks);
  for (int b = 0; b < m->n_qc_blocks; ++b) block_row[(size_t)b] = m->qc_block_row[b];
  // New blocks in ascending row order, terms ordered by first column (stable);
  // repeated pairs are merged into one term holding their mean.
  std::stable_sort(fresh.begin(), fresh.end(), [](const qterm &a, const qterm &b) {
    return a.row != b.row ? a.row < b.row : a.c1 < b.c1;
  });
  for (size_t a = 0; a < fresh.size();) {
    size_t e = a;
    while (e < fresh.size() && fresh[e].row == fresh[a].row) ++e;
    std::vector<qterm> blk;
    std::vector<char> used(e - a, 0);
    for (size_t i = a; i < e; ++i) {
      if (used[i - a]) continue;
      double sum = fresh[i].v;
      int cnt = 1;
      for (size_t j = i + 1; j < e && fresh[j].c1 == fresh[i].c1; ++j)
        if (!used[j - a] && fresh[j].c2 == fresh[i].c2) {
          used[j - a] = 1;
          sum += fresh[j].v;
          ++cnt;
        }
      qterm t = fresh[i];
      t.v = sum / cnt;
      if (t.v != 0) blk.push_back(t);
    }
    blocks.push_back(blk);
    block_row.push_back(fresh[a].row);
    a = e;
  }
  int old_nb = m->n_qc_blocks;
  PXI_CALL(store_blocks(m, blocks, block_row));
  for (int b = old_nb; b < m->n_qc_blocks; ++b) m->qc_row_block[block_row[(size_t)b] + 1] = b + 1;
  m->qc_index_stale = 1;
  m->n_nonlinear_vars = count_qc_vars(m);
  step_sol_reset(m);
  int rc = m->sol ? pxi_realloc_sol(m) : 0;
  step_mip_drop(m);
  step_child_drop(m);
  pxi_free_deriv_cache(m);
  (void)PXfreeSolverMemory(m);
  return rc;
}

int PXdeleteQCterms(pPXmodel m, int n, int *rows) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_qc_blocks == 0 || !m->qc_row_block) return PXERR_INFO_NOT_AVAILABLE;
  if (n > 0 && !rows) return PXERR_ILLEGAL_NULL_POINTER;
  bool any = false;
  for (int k = 0; k < n; ++k) {
    int r = rows[k];
    if (r < -1 || r >= m->n_cons || m->qc_row_block[r + 1] == 0) continue;
    int b = m->qc_row_block[r + 1] - 1;
    m->n_qc_nonzeros -= m->qc_block_nnz[b];
    m->qc_block_nnz[b] = 0;
    m->qc_row_block[r + 1] = 0;
    any = true;
  }
  if (any) {
    m->qc_index_stale = 1;
    m->n_nonlinear_vars = count_qc_vars(m);
    after_remove(m);
    step_con_cache_drop(m);
    pxi_free_deriv_cache(m);
  }
  return stats_refresh_qc(m);
}

// ---- Cones -----------------------------------------------------------------

int PXaddCones(pPXmodel m, int n, char *types, double *alphas, char **names, int *begs,
               int *members) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (has_nlp(m) || has_qc(m)) return PXERR_ALREADY_LOADED;
  if (!types || !begs || !members) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_cones == 0 || !m->in_cone) {
    pxi_free(&m->in_cone);
    PXI_CALL(PXI_CALLOC_INTS(m->in_cone, std::max(m->var_capacity, m->n_vars)));
  }
  // Members are marked as they pass; a member already in a cone withdraws
  // every mark this call has set, so the model is left as it was.
  std::vector<int> marked;
  auto fail = [&](int rc) {
    for (int j : marked) m->in_cone[j] = 0;
    return rc;
  };
  for (int i = 0; i < n; ++i) {
    int len = begs[i + 1] - begs[i];
    int rc = count_rule(types[i], len);
    if (rc == 0 && types[i] == 'P' && !alphas) rc = PXERR_BAD_CONSTRAINT_TYPE;
    if (rc != 0) return fail(rc);
    for (int k = begs[i]; k < begs[i + 1]; ++k) {
      int j = members[k];
      if (j < 0 || j >= m->n_vars || m->in_cone[j]) return fail(PXERR_COLUMN_INDEX_OUT_OF_RANGE);
      m->in_cone[j] = 1;
      marked.push_back(j);
    }
  }
  int total = begs[n] - begs[0];
  int nc = m->n_cones, old_end = nc > 0 ? m->cone_beg[nc] : 0;
  int rc = PXI_REALLOC_CHARS(m->cone_type, nc + n);
  if (rc == 0) rc = PXI_REALLOC_DOUBLES(m->cone_alpha, nc + n);
  if (rc == 0) rc = PXI_REALLOC_INTS(m->cone_beg, nc + n + 1);
  if (rc == 0) rc = PXI_REALLOC_INTS(m->cone_len, nc + n);
  if (rc == 0 && old_end + total > m->cone_member_capacity) {
    rc = PXI_REALLOC_INTS(m->cone_cols, old_end + total);
    if (rc == 0) m->cone_member_capacity = old_end + total;
  }
  if (rc != 0) return fail(rc);
  if (nc == 0) m->cone_beg[0] = 0;
  int end = old_end;
  for (int i = 0; i < n; ++i) {
    int len = begs[i + 1] - begs[i];
    m->cone_type[nc + i] = types[i];
    m->cone_alpha[nc + i] = alphas ? alphas[i] : 0.0;
    m->cone_len[nc + i] = len;
    m->cone_beg[nc + i] = end;
    std::memcpy(m->cone_cols + end, members + begs[i], sizeof(int) * (size_t)len);
    end += len;
  }
  m->n_cones = nc + n;
  m->cone_beg[m->n_cones] = end;
  m->n_cone_nonzeros += total;
  m->cone_capacity = std::max(m->cone_capacity, m->n_cones);
  // Names: the text holds the names one after another, each ended by NUL.
  if (names || m->cone_name_off) {
    int used = 0;
    if (!m->cone_name_off && nc > 0) {
      // Older cones without names get empty ones.
      PXI_CALL(PXI_CALLOC_INTS(m->cone_name_off, nc));
      pxi_free(&m->cone_name_text);
      PXI_CALL(PXI_CALLOC_CHARS(m->cone_name_text, nc));
      for (int i = 0; i < nc; ++i) m->cone_name_off[i] = i;
    }
    if (m->cone_name_off && nc > 0)
      used = m->cone_name_off[nc - 1] + (int)std::strlen(m->cone_name_text + m->cone_name_off[nc - 1]) + 1;
    long extra = 0;
    for (int i = 0; i < n; ++i) extra += (names && names[i] ? (long)std::strlen(names[i]) : 0) + 1;
    PXI_CALL(PXI_REALLOC_INTS(m->cone_name_off, nc + n));
    PXI_CALL(PXI_REALLOC_CHARS(m->cone_name_text, used + extra));
    m->cone_name_text_cap = (int)(used + extra);
    for (int i = 0; i < n; ++i) {
      const char *s = names && names[i] ? names[i] : "";
      m->cone_name_off[nc + i] = used;
      std::memcpy(m->cone_name_text + used, s, std::strlen(s) + 1);
      used += (int)std::strlen(s) + 1;
    }
  }
  return after_append(m);
}

int pxi_delete_cones(PXmodel *m, int n, const int *cones) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<char> gone((size_t)std::max(m->n_cones, 1), 0);
  bool any = false;
  for (int k = 0; cones && k < n; ++k)
    if (cones[k] >= 0 && cones[k] < m->n_cones && !gone[(size_t)cones[k]]) {
      gone[(size_t)cones[k]] = 1;
      any = true;
    }
  if (any) {
    int out = 0, pos = 0, tpos = 0;
    for (int i = 0; i < m->n_cones; ++i) {
      int len = m->cone_len[i], beg = m->cone_beg[i];
      if (gone[(size_t)i]) {
        for (int k = 0; k < len; ++k) m->in_cone[m->cone_cols[beg + k]] = 0;
        continue;
      }
      m->cone_type[out] = m->cone_type[i];
      m->cone_alpha[out] = m->cone_alpha[i];
      m->cone_len[out] = len;
      std::memmove(m->cone_cols + pos, m->cone_cols + beg, sizeof(int) * (size_t)len);
      m->cone_beg[out] = pos;
      if (m->cone_name_off && m->cone_name_text) {
        const char *s = m->cone_name_text + m->cone_name_off[i];
        size_t l = std::strlen(s) + 1;
        std::memmove(m->cone_name_text + tpos, s, l);
        m->cone_name_off[out] = tpos;
        tpos += (int)l;
      }
      pos += len;
      ++out;
    }
    m->n_cones = out;
    m->cone_beg[out] = pos;
    m->n_cone_nonzeros = pos;
    if (out == 0) {
      pxi_free(&m->cone_type);
      pxi_free(&m->cone_alpha);
      pxi_free(&m->cone_beg);
      pxi_free(&m->cone_cols);
      pxi_free(&m->cone_len);
      pxi_free(&m->in_cone);
      pxi_free(&m->cone_name_off);
      pxi_free(&m->cone_name_text);
      m->cone_member_capacity = m->cone_capacity = m->cone_name_text_cap = 0;
      if (m->sol) pxi_free(&m->sol->cone_redcost);
    }
    after_remove(m);
  }
  step_cone_names_drop(m);
  return stats_refresh_qc(m);
}

int PXdeleteCones(pPXmodel m, int n, int *cones) { return pxi_delete_cones(m, n, cones); }

int PXmodifyCone(pPXmodel m, char type, int cone, int n, int *members, double alpha) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (cone < 0 || cone >= m->n_cones) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
  PXI_CALL(count_rule(type, n));
  if (!members) return PXERR_ILLEGAL_NULL_POINTER;
  int beg = m->cone_beg[cone], old_len = m->cone_len[cone];
  int region = m->cone_beg[cone + 1] - beg;
  for (int k = 0; k < old_len; ++k) m->in_cone[m->cone_cols[beg + k]] = 0;
  for (int k = 0; k < n; ++k) {
    int j = members[k];
    if (j < 0 || j >= m->n_vars || m->in_cone[j]) {
      for (int q = 0; q < old_len; ++q) m->in_cone[m->cone_cols[beg + q]] = 1;
      return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
    }
  }
  if (n > region) {
    int grow = n - region, end = m->cone_beg[m->n_cones];
    if (end + grow > m->cone_member_capacity) {
      int cap = n + m->cone_member_capacity + 1000;
      int rc = PXI_REALLOC_INTS(m->cone_cols, cap);
      if (rc != 0) {
        for (int q = 0; q < old_len; ++q) m->in_cone[m->cone_cols[beg + q]] = 1;
        return rc;
      }
      m->cone_member_capacity = cap;
    }
    int tail = beg + region;
    std::memmove(m->cone_cols + tail + grow, m->cone_cols + tail, sizeof(int) * (size_t)(end - tail));
    for (int i = cone + 1; i <= m->n_cones; ++i) m->cone_beg[i] += grow;
  }
  m->n_cone_nonzeros += n - old_len;
  m->cone_len[cone] = n;
  for (int k = 0; k < n; ++k) {
    m->cone_cols[beg + k] = members[k];
    m->in_cone[members[k]] = 1;
  }
  if (type == 'P') m->cone_alpha[cone] = alpha;
  step_loaded(m);
  step_sol_reset(m);
  step_mip_status_reset(m);
  step_child_drop(m);
  step_presolve_drop(m);
  step_cone_names_drop(m);
  return 0;
}

// ---- Sets --------------------------------------------------------------------

int PXaddSETS(pPXmodel m, int n, char *types, int *cards, int *begs, int *members) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!types || !begs || !members) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<int> mark((size_t)std::max(m->n_vars, 1), -1);
  for (int i = 0; i < n; ++i) {
    int t = set_type_code(types[i]);
    if (t == 4 && !cards) return PXERR_ILLEGAL_NULL_POINTER;
    PXI_CALL(set_count_rule(t, begs[i + 1] - begs[i]));
    for (int k = begs[i]; k < begs[i + 1]; ++k) {
      int j = members[k];
      if (j < 0 || j >= m->n_vars || mark[(size_t)j] == i) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
      mark[(size_t)j] = i;
    }
  }
  int total = begs[n] - begs[0];
  int ns = m->n_sets, old_end = ns > 0 ? m->set_beg[ns] : 0;
  PXI_CALL(PXI_REALLOC_CHARS(m->set_type, ns + n));
  PXI_CALL(PXI_REALLOC_INTS(m->set_beg, ns + n + 1));
  PXI_CALL(PXI_REALLOC_INTS(m->set_len, ns + n));
  if (m->set_card) PXI_CALL(PXI_REALLOC_INTS(m->set_card, ns + n));
  if (old_end + total > m->set_member_capacity) {
    PXI_CALL(PXI_REALLOC_INTS(m->set_cols, old_end + total));
    m->set_member_capacity = old_end + total;
  }
  int end = old_end;
  for (int i = 0; i < n; ++i) {
    int len = begs[i + 1] - begs[i];
    m->set_type[ns + i] = (char)set_type_code(types[i]);
    if (m->set_card) m->set_card[ns + i] = cards ? cards[i] : 0;
    m->set_len[ns + i] = len;
    m->set_beg[ns + i] = end;
    std::memcpy(m->set_cols + end, members + begs[i], sizeof(int) * (size_t)len);
    end += len;
  }
  m->n_sets = ns + n;
  m->set_beg[m->n_sets] = end;
  m->n_set_nonzeros += total;
  m->set_capacity = std::max(m->set_capacity, m->n_sets);
  int rc = after_append(m);
  int st = stats_refresh_sets(m);
  return rc != 0 ? rc : st;
}

int pxi_delete_sets(PXmodel *m, int n, const int *sets) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<char> gone((size_t)std::max(m->n_sets, 1), 0);
  bool any = false;
  for (int k = 0; sets && k < n; ++k)
    if (sets[k] >= 0 && sets[k] < m->n_sets && !gone[(size_t)sets[k]]) {
      gone[(size_t)sets[k]] = 1;
      any = true;
    }
  if (any) {
    int out = 0, pos = 0;
    for (int i = 0; i < m->n_sets; ++i) {
      if (gone[(size_t)i]) continue;
      int len = m->set_len[i];
      m->set_type[out] = m->set_type[i];
      if (m->set_card) m->set_card[out] = m->set_card[i];
      std::memmove(m->set_cols + pos, m->set_cols + m->set_beg[i], sizeof(int) * (size_t)len);
      m->set_len[out] = len;
      m->set_beg[out] = pos;
      pos += len;
      ++out;
    }
    m->n_sets = out;
    m->set_beg[out] = pos;
    m->n_set_nonzeros = pos;
    if (out == 0) {
      pxi_free(&m->set_type);
      pxi_free(&m->set_beg);
      pxi_free(&m->set_cols);
      pxi_free(&m->set_len);
      m->set_member_capacity = m->set_capacity = 0;
    }
    step_loaded(m);
    step_mip_drop(m);
    step_child_drop(m);
    step_presolve_drop(m);
  }
  return stats_refresh_sets(m);
}

int PXdeleteSETS(pPXmodel m, int n, int *sets) { return pxi_delete_sets(m, n, sets); }

int PXmodifySET(pPXmodel m, char type, int set, int n, int *members) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (set < 0 || set >= m->n_sets) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
  PXI_CALL(set_count_rule(set_type_code(type), n));
  if (n > 0 && !members) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<char> seen((size_t)std::max(m->n_vars, 1), 0);
  for (int k = 0; k < n; ++k) {
    int j = members[k];
    if (j < 0 || j >= m->n_vars) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
    if (seen[(size_t)j]) return PXERR_INDEX_DUPLICATE;
    seen[(size_t)j] = 1;
  }
  int beg = m->set_beg[set], region = m->set_beg[set + 1] - beg;
  if (n > region) {
    int grow = n - region, end = m->set_beg[m->n_sets];
    if (end + grow > m->set_member_capacity) {
      int c = m->set_member_capacity;
      int cap = n + c + c / 10 + 1000;
      PXI_CALL(PXI_REALLOC_INTS(m->set_cols, cap));
      m->set_member_capacity = cap;
    }
    int tail = beg + region;
    std::memmove(m->set_cols + tail + grow, m->set_cols + tail, sizeof(int) * (size_t)(end - tail));
    for (int i = set + 1; i <= m->n_sets; ++i) m->set_beg[i] += grow;
  }
  m->n_set_nonzeros += n - m->set_len[set];
  m->set_len[set] = n;
  if (n > 0) std::memcpy(m->set_cols + beg, members, sizeof(int) * (size_t)n);
  step_loaded(m);
  step_sol_reset(m);
  step_mip_drop(m);
  step_child_drop(m);
  step_presolve_drop(m);
  return stats_refresh_sets(m);
}

// ---- Semicontinuous variables -------------------------------------------------

int PXmodifySemiContVars(pPXmodel m, int n, int *vars, double *thresholds, double *uppers) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (n == 0) return 0;
  if (m->n_semicont == 0 || !m->sc_pos) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
  if (!vars || !thresholds || !uppers) return PXERR_ILLEGAL_NULL_POINTER;
  int fresh = 0;
  std::vector<char> counted((size_t)std::max(m->n_vars, 1), 0);
  for (int k = 0; k < n; ++k) {
    int j = vars[k];
    if (j < 0 || j >= m->n_vars) return PXERR_COLUMN_INDEX_OUT_OF_RANGE;
    if (thresholds[k] < 0) return PXERR_OUT_OF_ALLOWED_RANGE;
    if (m->sc_pos[j] == 0 && !counted[(size_t)j]) {
      counted[(size_t)j] = 1;
      ++fresh;
    }
  }
  if (fresh > 0) {
    PXI_CALL(PXI_REALLOC_INTS(m->sc_vars, m->n_semicont + fresh));
    PXI_CALL(PXI_REALLOC_DOUBLES(m->sc_lower, m->n_semicont + fresh));
    m->sc_capacity = std::max(m->sc_capacity, m->n_semicont + fresh);
  }
  for (int k = 0; k < n; ++k) {
    int j = vars[k];
    if (m->sc_pos[j] == 0) {
      m->sc_vars[m->n_semicont] = j;
      m->sc_pos[j] = ++m->n_semicont;
    }
    m->sc_lower[m->sc_pos[j] - 1] = thresholds[k];
  }
  // The bound setters refuse semicontinuous variables unless this flag is set.
  int saved = m->sc_reformulated;
  m->sc_reformulated = 1;
  int rc = PXmodifyUpperBounds(m, n, vars, uppers);
  for (int k = 0; rc == 0 && k < n; ++k) {
    int j = vars[k];
    if (m->lb[j] != 0) {
      double zero = 0;
      rc = PXmodifyLowerBounds(m, 1, &j, &zero);
    }
  }
  m->sc_reformulated = saved;
  PXI_CALL(rc);
  step_loaded(m);
  step_sol_reset(m);
  step_mip_drop(m);
  step_child_drop(m);
  step_presolve_drop(m);
  return pxi_stats_semicont(m);
}

int PXdeleteSemiContVars(pPXmodel m, int n, int *entries) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<char> gone((size_t)std::max(m->n_semicont, 1), 0);
  bool any = false;
  for (int k = 0; entries && k < n; ++k)
    if (entries[k] >= 0 && entries[k] < m->n_semicont) {
      gone[(size_t)entries[k]] = 1;
      any = true;
    }
  if (any) {
    int out = 0;
    for (int e = 0; e < m->n_semicont; ++e) {
      int j = m->sc_vars[e];
      if (gone[(size_t)e]) {
        m->sc_pos[j] = 0;
        continue;
      }
      m->sc_vars[out] = j;
      m->sc_lower[out] = m->sc_lower[e];
      m->sc_pos[j] = ++out;
    }
    m->n_semicont = out;
    if (out == 0) {
      pxi_free(&m->sc_vars);
      pxi_free(&m->sc_lower);
      pxi_free(&m->sc_pos);
      m->sc_capacity = 0;
    }
    step_loaded(m);
    step_mip_drop(m);
    step_child_drop(m);
    step_presolve_drop(m);
  }
  return pxi_stats_semicont(m);
}

// ---- Nonlinear objective markers --------------------------------------------------

namespace {
bool has_nlp_entries(const PXmodel *m, int j) {
  return m->nlp_col_len && j < m->n_vars && m->nlp_col_len[j] > 0;
}

// Checks a strictly ascending list of variable indices.
int check_ascending(const PXmodel *m, int n, const int *vars) {
  for (int k = 0; k < n; ++k) {
    if (vars[k] < 0 || vars[k] >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
    if (k > 0 && vars[k] == vars[k - 1]) return PXERR_INDEX_DUPLICATE;
    if (k > 0 && vars[k] < vars[k - 1]) return kDescending;
  }
  return 0;
}
}  // namespace

int PXaddNLPobj(pPXmodel m, int n, int *vars, double *costs) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (has_qc(m) || m->n_cone_nonzeros > 0) return PXERR_ALREADY_LOADED;
  if (!vars) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(check_ascending(m, n, vars));
  int cap = std::max(m->var_capacity, m->n_vars);
  if (!m->nlp_obj_vars) PXI_CALL(PXI_CALLOC_INTS(m->nlp_obj_vars, cap));
  if (!m->nlp_obj_pos) PXI_CALL(PXI_CALLOC_INTS(m->nlp_obj_pos, cap));
  // Merge two ascending lists; nlp_obj_pos holds each variable's 1-based place.
  std::vector<int> merged;
  merged.reserve((size_t)(m->n_nlp_obj_vars + n));
  int a = 0, b = 0;
  while (a < m->n_nlp_obj_vars || b < n) {
    if (b >= n || (a < m->n_nlp_obj_vars && m->nlp_obj_vars[a] < vars[b])) {
      merged.push_back(m->nlp_obj_vars[a++]);
    } else if (a < m->n_nlp_obj_vars && m->nlp_obj_vars[a] == vars[b]) {
      merged.push_back(m->nlp_obj_vars[a++]);
      ++b;
    } else {
      if (!has_nlp_entries(m, vars[b])) ++m->n_nonlinear_vars;
      merged.push_back(vars[b++]);
    }
  }
  for (size_t k = 0; k < merged.size(); ++k) {
    m->nlp_obj_vars[k] = merged[k];
    m->nlp_obj_pos[merged[k]] = (int)k + 1;
  }
  m->n_nlp_obj_vars = (int)merged.size();
  pxi_free_deriv_cache(m);
  pxi_after_change(m, 1);
  if (costs)
    for (int k = 0; k < n; ++k) m->cost[vars[k]] = costs[k];
  return 0;
}

int PXdeleteNLPobj(pPXmodel m, int n, int *vars) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (n == 0) return 0;
  if (has_qc(m) || m->n_cone_nonzeros > 0) return 0;
  if (!vars) return PXERR_ILLEGAL_NULL_POINTER;
  for (int k = 0; k < n; ++k)
    if (vars[k] < 0 || vars[k] >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  if (!m->nlp_obj_pos) return 0;
  bool any = false;
  for (int k = 0; k < n; ++k) {
    int j = vars[k];
    if (m->nlp_obj_pos[j] == 0) continue;
    m->nlp_obj_vars[m->nlp_obj_pos[j] - 1] = -1;
    m->nlp_obj_pos[j] = 0;
    if (!has_nlp_entries(m, j)) --m->n_nonlinear_vars;
    any = true;
  }
  if (!any) return 0;
  int out = 0;
  for (int k = 0; k < m->n_nlp_obj_vars; ++k) {
    int j = m->nlp_obj_vars[k];
    if (j < 0) continue;
    m->nlp_obj_vars[out] = j;
    m->nlp_obj_pos[j] = ++out;
  }
  m->n_nlp_obj_vars = out;
  pxi_after_change(m, 1);
  pxi_free_deriv_cache(m);
  return 0;
}

// ---- Nonlinear matrix entries ---------------------------------------------------

namespace {
// Creates the per-column nonlinear position lists, all empty.
int create_nlp_lists(PXmodel *m, int cap) {
  int vc = std::max(m->var_capacity, m->n_vars), cc = std::max(m->con_capacity, m->n_cons);
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_col_beg, (long)vc + 1));
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_col_len, std::max(vc, 1)));
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_pos, cap));
  if (!m->nlp_row_count) PXI_CALL(PXI_CALLOC_INTS(m->nlp_row_count, std::max(cc, 1)));
  m->nlp_nnz_capacity = cap;
  if (m->mip_param) m->mip_param->nlp_convex = 0;
  return 0;
}

// Position of row r among column j's entries (the column is sorted), -1 if absent.
int entry_position(const PXmodel *m, int j, int r) {
  const int *rows = m->row_idx + m->col_beg[j];
  const int *end = rows + m->col_len[j];
  const int *it = std::lower_bound(rows, end, r);
  return it != end && *it == r ? (int)(it - rows) : -1;
}
}  // namespace

int PXaddNLPAj(pPXmodel m, int col, int n, int *rows, double *vals) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (has_qc(m) || m->n_cone_nonzeros > 0) return PXERR_ALREADY_LOADED;
  if (n > 0 && !rows) return PXERR_ILLEGAL_NULL_POINTER;
  if (col < 0 || col >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  for (int k = 0; k < n; ++k) {
    if (rows[k] < 0 || rows[k] >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
    if (k > 0 && rows[k] == rows[k - 1]) return PXERR_INDEX_DUPLICATE;
    if (k > 0 && rows[k] < rows[k - 1]) return kDescending;
  }
  if (!m->cols_sorted) PXI_CALL(pxi_sort_matrix_columns(m));
  if (!m->nlp_col_beg || !m->nlp_col_len || !m->nlp_pos) {
    pxi_free(&m->nlp_col_beg);
    pxi_free(&m->nlp_col_len);
    pxi_free(&m->nlp_pos);
    PXI_CALL(create_nlp_lists(m, n + 10));
  }
  // The coefficients go in first (missing entries are inserted, and the
  // nonlinear positions of the column follow the insertions).
  PXI_CALL(PXmodifyAj(m, col, n, rows, vals));
  int *list = m->nlp_pos + m->nlp_col_beg[col];
  int len = m->nlp_col_len[col];
  std::vector<int> fresh;
  for (int k = 0; k < n; ++k) {
    int p = entry_position(m, col, rows[k]);
    if (p < 0) return PXERR_INTERNAL_ERROR;
    if (std::find(list, list + len, p) == list + len) fresh.push_back(p);
  }
  int add = (int)fresh.size();
  if (add == 0) return 0;
  int region = m->nlp_col_beg[col + 1] - m->nlp_col_beg[col];
  if (len + add > region) {
    int shortfall = len + add - region;
    int used = m->nlp_col_beg[m->n_vars];
    if (used + shortfall > m->nlp_nnz_capacity) {
      int cap = shortfall + m->nlp_nnz_capacity + 100;
      PXI_CALL(PXI_REALLOC_INTS(m->nlp_pos, cap));
      m->nlp_nnz_capacity = cap;
    }
    int tail = m->nlp_col_beg[col + 1];
    std::memmove(m->nlp_pos + tail + shortfall, m->nlp_pos + tail,
                 sizeof(int) * (size_t)(used - tail));
    for (int j = col + 1; j <= m->n_vars; ++j) m->nlp_col_beg[j] += shortfall;
    list = m->nlp_pos + m->nlp_col_beg[col];
  }
  if (len == 0 && !(m->nlp_obj_pos && m->nlp_obj_pos[col] > 0)) ++m->n_nonlinear_vars;
  for (int k = 0; k < n; ++k) {
    int p = entry_position(m, col, rows[k]);
    if (std::find(fresh.begin(), fresh.end(), p) == fresh.end()) continue;
    int &cnt = m->nlp_row_count[rows[k]];
    if (cnt == 0) {
      cnt = -1;
      ++m->n_nonlinear_rows;
    } else if (cnt > 0) {
      ++cnt;
    }
    // Ascending insertion into the column's list.
    int q = len;
    while (q > 0 && list[q - 1] > p) {
      list[q] = list[q - 1];
      --q;
    }
    list[q] = p;
    ++len;
  }
  m->nlp_col_len[col] = len;
  m->n_nlp_nonzeros += add;
  return 0;
}
