// Deleting variables and constraints: compaction of the model's arrays,
// names, matrix, semicontinuous list and sets, and of the basis.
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

// Moves the names of kept items down in their text; map[i] < 0 = deleted.
void compact_names(char *text, int *off, int n, const std::vector<int> &map) {
  if (!text || !off) return;
  int pos = 0, k = 0;
  for (int i = 0; i < n; ++i) {
    if (map[i] < 0) continue;
    int len = (int)std::strlen(text + off[i]);
    if (off[i] != pos) std::memmove(text + pos, text + off[i], (size_t)len + 1);
    off[k++] = pos;
    pos += len + 1;
  }
  off[k] = pos;
}

// Minimum members a set needs to restrict anything, by set kind.
int set_min_members(int kind) { return kind == 1 ? 2 : (kind == 2 ? 3 : 1); }

}  // namespace

int PXdeleteVariables(pPXmodel m, int n, int *vars) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0 || m->n_vars == 0) return 0;
  if (!vars) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<int> map((size_t)m->n_vars, 0);
  int ndel = 0;
  for (int k = 0; k < n; ++k) {
    int j = vars[k];
    if (j >= 0 && j < m->n_vars && map[(size_t)j] == 0) {
      map[(size_t)j] = -1;
      ++ndel;
    }
  }
  ndel -= pxi_instr_keep_nonlinear_vars(m, map.data());
  if (ndel == 0) return 0;
  int nv = m->n_vars, k = 0, pos = 0;
  for (int j = 0, at = 0; j < nv; ++j)
    if (map[(size_t)j] >= 0) map[(size_t)j] = at++;
  pxi_nlp_compact_vars(m, map.data(), nv);
  bool basic_lost = false;
  for (int j = 0; j < nv; ++j) {
    if (map[(size_t)j] < 0) {
      if (m->sol && m->sol->var_basis && j < m->sol->size_vars && m->sol->var_basis[j] >= 0)
        basic_lost = true;
      continue;
    }
    map[(size_t)j] = k;
    m->cost[k] = m->cost[j];
    m->lb[k] = m->lb[j];
    m->ub[k] = m->ub[j];
    if (m->var_type) m->var_type[k] = m->var_type[j];
    if (m->var_priority) m->var_priority[k] = m->var_priority[j];
    if (m->iis_col_priority) m->iis_col_priority[k] = m->iis_col_priority[j];
    int s = m->col_beg[j], l = m->col_len[j];
    if (s != pos)
      for (int q = 0; q < l; ++q) {
        m->row_idx[pos + q] = m->row_idx[s + q];
        m->a_coef[pos + q] = m->a_coef[s + q];
      }
    m->col_beg[k] = pos;
    m->col_len[k] = l;
    pos += l;
    if (m->sol && m->sol->var_basis && j < m->sol->size_vars) m->sol->var_basis[k] = m->sol->var_basis[j];
    ++k;
  }
  m->col_beg[k] = pos;
  m->n_nonzeros = pos;
  compact_names(m->var_name_text, m->var_name_off, nv, map);
  // Semicontinuous list.
  if (m->n_semicont > 0 && !m->sc_reformulated) {
    int kept = 0;
    for (int q = 0; q < m->n_semicont; ++q) {
      int j = m->sc_vars[q];
      if (m->sc_pos) m->sc_pos[j] = 0;
      if (map[(size_t)j] < 0) continue;
      m->sc_vars[kept] = map[(size_t)j];
      m->sc_lower[kept] = m->sc_lower[q];
      ++kept;
    }
    for (int q = 0; q < kept; ++q)
      if (m->sc_pos) m->sc_pos[m->sc_vars[q]] = q + 1;
    m->n_semicont = kept;
  }
  // Sets keep their surviving members; sets too small to restrict go.
  if (m->n_sets > 0 && !m->sets_reformulated) {
    int p = 0, ns = 0;
    for (int s = 0; s < m->n_sets; ++s) {
      int b = m->set_beg[s], l = m->set_len[s], start = p;
      for (int q = 0; q < l; ++q) {
        int j = m->set_cols[b + q];
        if (map[(size_t)j] >= 0) m->set_cols[p++] = map[(size_t)j];
      }
      if (p - start < set_min_members(m->set_type[s])) {
        p = start;
        continue;
      }
      m->set_type[ns] = m->set_type[s];
      if (m->set_card) m->set_card[ns] = m->set_card[s];
      m->set_beg[ns] = start;
      m->set_len[ns] = p - start;
      ++ns;
    }
    m->n_sets = ns;
    m->set_beg[ns] = p;
    m->n_set_nonzeros = p;
  }
  m->n_vars = nv - ndel;
  int rc = 0;
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->delete_variables)
    rc = m->env->xsolver->delete_variables(m, m->xsolver_task, n, vars);
  if (m->sol) {
    sol_t *s = m->sol;
    s->model_status = PX_STATUS_LOADED;
    if (s->primal_status != PX_STATUS_UNLOADED) s->primal_status = PX_STATUS_UNKNOWN;
    s->model_status = PX_STATUS_UNKNOWN;
    s->solve_method = 0;
    if (basis_usable(m)) s->basic_status = PX_STATUS_LOADED;
    if (basic_lost) s->basic_status = s->ipm_status = PX_STATUS_UNLOADED;
    s->size_vars = m->n_vars;
  }
  pxi_free(&m->var_start);
  if (!(m->lp_param && m->lp_param->mip_solving)) {
    pxi_free(&m->mip_start);
    pxi_free(&m->mip_start_part_idx);
    pxi_free(&m->mip_start_part_val);
    m->n_mip_start_part = 0;
    pxi_free(&m->var_start_part_idx);
    pxi_free(&m->var_start_part_val);
    m->n_var_start_part = 0;
  }
  pxi_after_structural_change(m, PXI_CHANGE_DEL_VARS);
  if (rc == 0) rc = pxi_instr_delete_vars(m, map.data(), nv);
  return rc;
}

int PXdeleteConstraints(pPXmodel m, int n, int *rows) {
  if (n == 0) return 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_cons == 0) return 0;
  if (!rows) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<int> map((size_t)m->n_cons, 0);
  for (int q = 0; q < n; ++q) {
    int r = rows[q];
    if (r < 0 || r >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
    if (map[(size_t)r] < 0) return PXERR_INDEX_DUPLICATE;
    map[(size_t)r] = -1;
  }
  int nc = m->n_cons, k = 0;
  bool basis_broken = false;
  bool usable = basis_usable(m);
  for (int i = 0; i < nc; ++i) {
    if (map[(size_t)i] < 0) {
      if (usable && m->sol->con_basis && m->sol->con_basis[i] < 0) basis_broken = true;
      if (m->nlp_row_count && m->nlp_row_count[i] > 0 && m->n_nonlinear_rows > 0)
        --m->n_nonlinear_rows;
      continue;
    }
    map[(size_t)i] = k;
    m->rhs[k] = m->rhs[i];
    if (m->con_range) m->con_range[k] = m->con_range[i];
    m->con_type[k] = m->con_type[i];
    if (m->iis_row_priority) m->iis_row_priority[k] = m->iis_row_priority[i];
    if (m->nlp_row_count) m->nlp_row_count[k] = m->nlp_row_count[i];
    if (usable && !basis_broken && m->sol->con_basis) m->sol->con_basis[k] = m->sol->con_basis[i];
    ++k;
  }
  compact_names(m->con_name_text, m->con_name_off, nc, map);
  std::vector<int> newpos;
  for (int j = 0; j < m->n_vars; ++j) {
    int s = m->col_beg[j], l = m->col_len[j], kept = 0;
    const bool nonlinear = m->nlp_col_len && m->nlp_col_len[j] > 0;
    if (nonlinear) newpos.assign((size_t)l, -1);
    for (int q = 0; q < l; ++q) {
      int r = m->row_idx[s + q];
      if (map[(size_t)r] < 0) continue;
      if (nonlinear) newpos[(size_t)q] = kept;
      m->row_idx[s + kept] = map[(size_t)r];
      m->a_coef[s + kept] = m->a_coef[s + q];
      ++kept;
    }
    m->n_nonzeros -= l - kept;
    m->col_len[j] = kept;
    if (nonlinear) pxi_nlp_compact_column_positions(m, j, newpos.data());
  }
  m->n_cons = k;
  int irc = pxi_instr_delete_cons(m, map.data(), nc);
  if (irc != 0) return irc;
  int rc = 0;
  if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->delete_constraints)
    rc = m->env->xsolver->delete_constraints(m, m->xsolver_task, n, rows);
  if (m->sol) {
    sol_t *s = m->sol;
    if (s->primal_status != PX_STATUS_UNLOADED) s->primal_status = PX_STATUS_UNKNOWN;
    s->solve_method = 0;
    if (usable) s->basic_status = PX_STATUS_LOADED;
    if (basis_broken) s->basic_status = s->ipm_status = PX_STATUS_UNLOADED;
    s->size_rows = m->n_cons;
  }
  pxi_after_structural_change(m, PXI_CHANGE_DEL_CONS);
  return rc;
}
