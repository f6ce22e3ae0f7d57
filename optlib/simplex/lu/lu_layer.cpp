/*
 * lu_layer.cpp - the LU layer: creates the engine of a working LP with the
 * LU settings of its parameter block, factors its basis, runs the solves and
 * updates, answers the engine's statistics and saves bases.
 */
#include "simplex/lu/lu_layer.h"

#include <algorithm>
#include <cstring>

#include "simplex/lu/slu.h"

namespace pxi {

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

int spx_lu_create(GLP *glp) {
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
  (void)rc;  // settings out of range keep the engine defaults
  return 0;
}

void spx_lu_free(GLP *glp) { slu_free(&glp->slu); }

int spx_lu_set_dou_option(GLP *glp, int id, double value) {
  if (id != 1103) return 2009;
  if (glp->slu && slu_set_dparam(glp->slu, SLU_DPAR_EPS_PIVREL, value) != 0) return 2024;
  glp->mkweps = value;
  return 0;
}

int spx_lu_factor(GLP *glp) {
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
  glp->nofact = 0;
  return 0;
}

static void count_result(spx_vec *v) {
  if (v->nnz < 0) v->ndense++; else v->nsparse++;
}

int spx_lu_ftran(GLP *glp, spx_vec *rhs, spx_vec *out, int save) {
  if (!glp->slu) return 0;
  if (out != rhs) out->val = rhs->val;
  out->nnz = -1;
  slu_ftran_dense(glp->slu, out->val.data(), save);
  count_result(out);
  return 0;
}

int spx_lu_btran(GLP *glp, spx_vec *rhs, spx_vec *out) {
  if (!glp->slu) return 0;
  if (out != rhs) out->val = rhs->val;
  out->nnz = -1;
  slu_btran_dense(glp->slu, out->val.data());
  count_result(out);
  return 0;
}

int spx_lu_update(GLP *glp) {
  if (!glp->slu) return 3;
  int rc = slu_update(glp->slu, glp->pivi, glp->pcol.val.data());
  return rc == 0 ? 0 : rc == 1 ? 1 : rc == 2 ? 2 : 3;
}

int spx_lu_need_refactor(GLP *glp) {
  if (!glp->slu) return 0;
  return slu_need_refactor(glp->slu, glp->refactfrq, glp->refactmin);
}

int spx_lu_num_updates(GLP *glp) { return glp->slu ? slu_num_updates(glp->slu) : 0; }
int spx_lu_lnonz(GLP *glp) { return glp->slu ? slu_lnonz(glp->slu) : 0; }
int spx_lu_unonz(GLP *glp) { return glp->slu ? slu_unonz(glp->slu) : 0; }
int spx_lu_status(GLP *glp) { return glp->slu ? slu_status(glp->slu) : 5; }
int spx_lu_rank(GLP *glp) { return glp->slu ? slu_rank(glp->slu) : 0; }
double spx_lu_rcond(GLP *glp) { return glp->slu ? slu_rcond(glp->slu) : 1.0; }

int spx_lu_get_deficiency(GLP *glp, int *ndef) {
  if (ndef) *ndef = 0;
  if (!glp->slu) return 0;
  return slu_get_deficiency(glp->slu, ndef);
}

int spx_lu_get_dependent(GLP *glp, int *col, int *row, int k) {
  if (col) *col = -1;
  if (row) *row = -1;
  if (!glp->slu) return 2009;
  return slu_get_dependent(glp->slu, col, row, k);
}

int spx_lu_get_info(GLP *glp, int id, int *value) {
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
