/*
 * lu_layer.cpp - the LU layer: creates the engine of a working LP with the
 * LU settings of its parameter block, factors its basis, runs the solves and
 * updates, answers the engine's statistics and saves bases.
 */
#include "simplex/lu/lu_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "simplex/lu/clu.h"
#include "simplex/lu/slu.h"

namespace pxi {

// Empties a work vector of the simplex, with room for m values and indices.
static void spx_lu_clear_vec(spx_vec *v, int m) {
  if (static_cast<int>(v->val.size()) < m) v->val.resize(m, 0.0);
  if (static_cast<int>(v->ind.size()) < m) v->ind.resize(m);
  if (v->nnz < 0) {
    std::fill(v->val.begin(), v->val.begin() + m, 0.0);
  } else {
    for (int k = 0; k < v->nnz; ++k) v->val[v->ind[k]] = 0.0;
  }
  v->nnz = 0;
}

void spx_lu_load_column(const GLP *glp, spx_vec *v, int j) {
  spx_lu_clear_vec(v, glp->m);
  int cnt = 0;
  for (int k = glp->cbeg[j]; k < glp->cbeg[j] + glp->clen[j]; ++k) {
    const int i = glp->cind[k];
    v->val[i] = glp->cval[k];
    v->ind[cnt++] = i;
  }
  v->nnz = cnt;
}

void spx_lu_load_unit(const GLP *glp, spx_vec *v, int i) {
  spx_lu_clear_vec(v, glp->m);
  v->val[i] = 1.0;
  v->ind[0] = i;
  v->nnz = 1;
}

int spx_lu_get_column(void *data, int k, const int **ind, const double **val) {
  GLP *glp = static_cast<GLP *>(data);
  int j = glp->rbas[k];
  *ind = glp->cind.data() + glp->cbeg[j];
  *val = glp->cval.data() + glp->cbeg[j];
  return glp->clen[j];
}

static void spx_lu_log(void *, const char *text, void *data) {
  spx_log(static_cast<GLP *>(data), 1, "%s", text);
}

// ---- CLU (engine code 3): the engine reads the column table itself ----

static clu_coltab clu_cols(const GLP *glp) {
  clu_coltab t;
  t.beg = glp->cbeg.data();
  t.len = glp->clen.data();
  t.ind = glp->cind.data();
  t.val = glp->cval.data();
  return t;
}

static int clu_layer_create(GLP *glp) {
  int err = 0;
  clu_free(&glp->clu);
  clu_coltab t = clu_cols(glp);
  glp->clu = clu_create(&t, glp->m, glp->n, glp->nonz, 0, glp->refactfrq, &err);
  return glp->clu ? 0 : (err ? err : 2001);
}

static int clu_layer_factor(GLP *glp) {
  if (!glp->clu) return 0;
  glp->clu->drop = glp->zeps;
  glp->clu->nlev = glp->ratrange;
  clu_coltab t = clu_cols(glp);
  int rc = clu_factor(glp->clu, &t, glp->rbas.data());
  if (rc != 0) return rc;
  glp->cond2est = glp->cond4est_B = 1.0;
  glp->rcond = clu_rcond(glp->clu);
  glp->nofact = 0;
  return 0;
}

int spx_lu_create(GLP *glp) {
  if (glp->lucore == SPX_LU_CLU) return clu_layer_create(glp);
  if (glp->lucore != SPX_LU_SLU) return 2029;
  int err = 0;
  slu_free(&glp->slu);
  glp->slu = slu_create(glp->m, glp, spx_lu_get_column, &err);
  if (err == 2) return 2001;
  if (!glp->slu) return 2029;
  slu_set_log(glp->slu, spx_lu_log, glp);
  int rc = 0;
  rc |= slu_set_iparam(glp->slu, SLU_IPAR_NUM_CANDITS, glp->lu_num_candits);
  rc |= slu_set_iparam(glp->slu, SLU_IPAR_MAX_UPDATES, glp->lu_max_updates);
  rc |= slu_set_iparam(glp->slu, SLU_IPAR_UPDATE_TYPE, glp->lu_update_type);
  rc |= slu_set_dparam(glp->slu, SLU_DPAR_EPS_DIAG, glp->lu_eps_diag);
  rc |= slu_set_dparam(glp->slu, SLU_DPAR_EPS_NONZ, glp->lu_eps_nonz);
  rc |= slu_set_dparam(glp->slu, SLU_DPAR_EPS_PIVREL, glp->mkweps);
  rc |= slu_set_dparam(glp->slu, SLU_DPAR_INI_RCOND, glp->lu_ini_rcond);
  rc |= slu_set_dparam(glp->slu, SLU_DPAR_SPVTOL_UPDATE, glp->lu_spvtol_update);
  rc |= slu_set_dparam(glp->slu, SLU_DPAR_SPVTOL_FTRAN, glp->lu_spvtol_ftran);
  rc |= slu_set_dparam(glp->slu, SLU_DPAR_SPVTOL_BTRAN, glp->lu_spvtol_btran);
  (void)rc;  // settings out of range keep the engine defaults
  return 0;
}

void spx_lu_free(GLP *glp) {
  slu_free(&glp->slu);
  clu_free(&glp->clu);
}

int spx_lu_set_dou_option(GLP *glp, int id, double value) {
  if (id != 1103) return 2009;
  if (glp->lucore == SPX_LU_CLU) {  // CLU takes no settings
    glp->mkweps = value;
    return 0;
  }
  if (glp->slu && slu_set_dparam(glp->slu, SLU_DPAR_EPS_PIVREL, value) != 0) return 2024;
  glp->mkweps = value;
  return 0;
}

int spx_lu_factor(GLP *glp) {
  if (glp->lucore == SPX_LU_CLU) return clu_layer_factor(glp);
  if (glp->lucore != SPX_LU_SLU || !glp->slu) {
    glp->rcond = glp->cond2est = glp->cond4est_B = 1.0;
    return 0;
  }
  (void)slu_set_istat(glp->slu, SLU_STAT_CUR_ITER, static_cast<int>(std::min(glp->iter, 2147483647.0)));
  int st = slu_factor(glp->slu);
  if (st == SLU_NOMEM) return 2;
  if (st == SLU_FAILED) return 3;
  if (st != SLU_OK) return 1;
  glp->rcond = slu_rcond(glp->slu);
  glp->cond2est = glp->rcond > 0 ? 1.0 / glp->rcond : 1e300;
  glp->cond4est_B = glp->cond2est;
  double u = glp->mkweps;
  if (slu_get_dparam(glp->slu, SLU_DPAR_EPS_PIVREL, &u) == 0) glp->mkweps = u;
  // the solve statistics that choose sparse or dense solves start afresh
  glp->pcolal = glp->rho_avg = 0.0;
  glp->pcolal_cnt = glp->rho_cnt = 0;
  glp->nofact = 0;
  return 0;
}

static void count_result(spx_vec *v) {
  if (v->nnz < 0) v->ndense++; else v->nsparse++;
}

// Room for m values and indices in a work vector of the simplex.
static void slu_size_vec(spx_vec *v, int m) {
  if (static_cast<int>(v->val.size()) < m) v->val.resize(m, 0.0);
  if (static_cast<int>(v->ind.size()) < m) v->ind.resize(m);
}

// Nonzeros of a solve's result for the running averages: a dense result is
// counted, not taken as m, so that one dense result among sparse ones does
// not keep every later solve dense until the next factorization.
static int slu_result_count(const spx_vec *v, int m) {
  if (v->nnz >= 0) return v->nnz;
  int cnt = 0;
  for (int i = 0; i < m; ++i) cnt += v->val[i] != 0.0;
  return cnt;
}

// Lists the nonzeros of a right-hand side given dense, so that a sparse
// solve can follow them; it stays dense when it has more than limit.
static void slu_find_pattern(spx_vec *v, int m, double limit) {
  int cnt = 0;
  const double *x = v->val.data();
  int *ind = v->ind.data();
  for (int i = 0; i < m; ++i) {
    if (x[i] == 0.0) continue;
    if (++cnt > limit) return;
    ind[cnt - 1] = i;
  }
  v->nnz = cnt;
}

int spx_lu_ftran(GLP *glp, spx_vec *rhs, spx_vec *out, int save) {
  if (glp->lucore == SPX_LU_CLU) {
    if (!glp->clu) return 0;
    glp->clu->nofact = glp->nofact;
    (void)clu_ftran(glp->clu, rhs, out);
    count_result(out);
    return 0;
  }
  if (!glp->slu) return 0;
  // SLU: sparse-result solve while the entering columns stay sparse
  const int m = glp->m;
  const double limit = m * glp->lu_spvtol_ftran;
  const bool sparse = limit > glp->pcolal || glp->lu_update_type == 0;
  const bool given_sparse = rhs->nnz >= 0;
  slu_size_vec(rhs, m);
  slu_size_vec(out, m);
  if (sparse && rhs->nnz < 0) slu_find_pattern(rhs, m, limit);
  int rc = sparse && rhs->nnz >= 0 ? slu_ftran_sparse(glp->slu, rhs, out, save)
                                   : slu_ftran_dense(glp->slu, rhs, out, save);
  (void)rc;  // an empty sparse result is the zero vector (nnz 0)
  if (save) {
    const double cnt = slu_result_count(out, m);
    glp->pcolal = (glp->pcolal * glp->pcolal_cnt + cnt) / (glp->pcolal_cnt + 1);
    glp->pcolal_cnt++;
  }
  count_result(out);
  // a caller that gave the right-hand side dense keeps writing this vector
  // dense: its result is described dense too
  if (!given_sparse) out->nnz = -1;
  return 0;
}

int spx_lu_btran(GLP *glp, spx_vec *rhs, spx_vec *out) {
  if (glp->lucore == SPX_LU_CLU) {
    if (!glp->clu) return 0;
    glp->clu->nofact = glp->nofact;
    (void)clu_btran(glp->clu, rhs, out);
    count_result(out);
    return 0;
  }
  if (!glp->slu) return 0;
  // SLU: sparse-result solve while the pivot rows of B^-1 stay sparse, or
  // when the caller asks for it
  const int m = glp->m;
  const double limit = m * glp->lu_spvtol_btran;
  const bool sparse = limit > glp->rho_avg || out->sparse_req || glp->lu_update_type == 0;
  const bool given_sparse = rhs->nnz >= 0;
  slu_size_vec(rhs, m);
  slu_size_vec(out, m);
  if (sparse && rhs->nnz < 0) slu_find_pattern(rhs, m, out->sparse_req ? m : limit);
  int rc = sparse && rhs->nnz >= 0 ? slu_btran_sparse(glp->slu, rhs, out)
                                   : slu_btran_dense(glp->slu, rhs, out);
  (void)rc;  // an empty sparse result is the zero vector (nnz 0)
  if (given_sparse && out == &glp->rho) {
    const double cnt = slu_result_count(out, m);
    glp->rho_avg = (glp->rho_avg * glp->rho_cnt + cnt) / (glp->rho_cnt + 1);
    glp->rho_cnt++;
  }
  count_result(out);
  if (!given_sparse) out->nnz = -1;
  return 0;
}

int spx_lu_update(GLP *glp) {
  if (glp->lucore == SPX_LU_CLU) {
    if (!glp->clu) return 3;
    return clu_update(glp->clu, 0, &glp->pcol, glp->pivi, glp->pivcoe, -1);
  }
  if (!glp->slu) return 3;
  int rc = slu_update(glp->slu, glp->pivi, glp->pcol.val.data());
  return rc == 0 ? 0 : rc == 1 ? 1 : rc == 2 ? 2 : 3;
}

int spx_lu_need_refactor(GLP *glp) {
  if (glp->lucore == SPX_LU_CLU)
    return glp->clu ? clu_need_refactor(glp->clu, glp->refactfrq, glp->refactmin) : 0;
  if (!glp->slu) return 0;
  return slu_need_refactor(glp->slu, glp->refactfrq, glp->refactmin);
}

// CLU's own figures; the SLU calls below answer for every other code.
static bool is_clu(const GLP *glp) { return glp->lucore == SPX_LU_CLU && glp->clu; }

int spx_lu_num_updates(GLP *glp) {
  if (is_clu(glp)) return glp->clu->nupd;
  return glp->slu ? slu_num_updates(glp->slu) : 0;
}
int spx_lu_lnonz(GLP *glp) {
  if (is_clu(glp)) return glp->clu->lnonz;
  return glp->slu ? slu_lnonz(glp->slu) : 0;
}
int spx_lu_unonz(GLP *glp) {
  if (is_clu(glp)) return glp->clu->unonz;
  return glp->slu ? slu_unonz(glp->slu) : 0;
}
int spx_lu_status(GLP *glp) {
  if (is_clu(glp)) return glp->clu->status == CLU_ST_VALID ? 0 : glp->clu->status == CLU_ST_NONE ? 5 : 1;
  return glp->slu ? slu_status(glp->slu) : 5;
}
int spx_lu_rank(GLP *glp) {
  // CLU: m, or the rank found after a singular factorization
  if (is_clu(glp)) return glp->clu->defcol.empty() ? glp->m : glp->clu->rank;
  return glp->slu ? slu_rank(glp->slu) : 0;
}
double spx_lu_rcond(GLP *glp) {
  if (is_clu(glp)) return clu_rcond(glp->clu);
  return glp->slu ? slu_rcond(glp->slu) : 1.0;
}
int spx_lu_pnonz(GLP *glp) {
  if (is_clu(glp)) return glp->clu->pnonz;
  return glp->slu ? slu_pnonz(glp->slu) : 0;
}
int spx_lu_refactor_interval(GLP *glp) {
  if (is_clu(glp)) return glp->clu->interval;
  return glp->slu ? slu_refactor_interval(glp->slu) : 0;
}
void spx_lu_add_updates(GLP *glp, int k) {
  if (is_clu(glp)) glp->clu->nupd += k;
}
int spx_lu_rebuild(GLP *glp) { return is_clu(glp) ? clu_rebuild(glp->clu) : 0; }
void spx_lu_reset_work(GLP *glp) {
  if (is_clu(glp)) clu_reset_work(glp->clu);
}

int spx_lu_get_deficiency(GLP *glp, int *ndef) {
  if (ndef) *ndef = 0;
  if (is_clu(glp)) {
    if (ndef) *ndef = static_cast<int>(glp->clu->defcol.size());
    return 0;
  }
  if (!glp->slu || glp->lucore == SPX_LU_CLU) return 0;
  return slu_get_deficiency(glp->slu, ndef);
}

int spx_lu_get_dependent(GLP *glp, int *col, int *row, int k) {
  if (col) *col = -1;
  if (row) *row = -1;
  // CLU has pairs only after a singular factorization (2009 otherwise)
  if (is_clu(glp)) return clu_get_dependent(glp->clu, col, row, k);
  if (!glp->slu || glp->lucore == SPX_LU_CLU) return 2009;
  return slu_get_dependent(glp->slu, col, row, k);
}

int spx_lu_get_info(GLP *glp, int id, int *value) {
  if (is_clu(glp)) {
    if (id < 21500 || id > 21503) return 2009;
    return clu_get_istat(glp->clu, id - 21500 + CLU_STAT_OK, value);
  }
  if (!glp->slu) {
    if (value) *value = 0;
    return 0;
  }
  switch (id) {
    case 21500: return slu_get_istat(glp->slu, SLU_STAT_OK, value);
    case 21501: return slu_get_istat(glp->slu, SLU_STAT_STAB, value);
    case 21502: return slu_get_istat(glp->slu, SLU_STAT_TOT, value);
    case 21503: return slu_get_istat(glp->slu, SLU_STAT_LOOPS, value);
    default: return 2009;
  }
}

int spx_save_basis(GLP *glp, spx_saved_basis *sb) {
  sb->stat = glp->cbas;
  sb->nused = 0;
  sb->hist_idx = static_cast<int>(glp->hist.size()) - 1;
  sb->cond2est = glp->cond2est;
  sb->rcond = glp->rcond;
  sb->iter = glp->iter;
  return 0;
}

}  // namespace pxi
