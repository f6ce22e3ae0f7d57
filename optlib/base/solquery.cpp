// Queries of results: the LP/NLP solution record, the MIP solution record with
// its final LP, and the IIS and IUS records.
#include <cstring>

#include "alloc.h"
#include "model.h"
#include "param_services.h"

namespace {

bool mip_has_solution(int st) {
  return st == PX_STATUS_OPTIMAL || st == PX_STATUS_BASIC_OPTIMAL || st == PX_STATUS_FEASIBLE ||
         st == PX_STATUS_LOCAL_OPTIMAL;
}

// Common conditions of the continuous result queries; arr = the array read.
int cond_c(const PXmodel *m, const void *arr, bool test_arr) {
  const sol_t *s = m->sol;
  if (!s || s->model_status == PX_STATUS_INFORUNB || m->model_state == PX_STATUS_UNLOADED ||
      s->primal_status == PX_STATUS_UNLOADED || m->data_lock < 0)
    return PXERR_INFO_NOT_AVAILABLE;
  if (test_arr && !arr) return PXERR_INFO_NOT_AVAILABLE;
  return 0;
}

int copy_d(double *out, const double *src, int n) {
  if (n > 0) std::memcpy(out, src, sizeof(double) * (size_t)n);
  return 0;
}

int mip_status_of(const mipsol_t *s) {
  if (s->status_override_on) return s->status_override;
  if (s->MIPstatus != PX_STATUS_FEASIBLE && s->feasible_hint > 1) return PX_STATUS_FEASIBLE;
  return s->MIPstatus;
}

// Builds the final-LP arrays of the MIP record when one is missing.
int ensure_final_lp(PXmodel *m) {
  mipsol_t *s = m->mipsol;
  if (s->con_basis && s->var_basis && s->dual && s->redcost) return 0;
  int rc = 0;
  if (!s->con_basis) rc = pxi_calloc_ints(&s->con_basis, m->n_cons, __FILE__, __LINE__);
  if (rc == 0 && !s->var_basis) rc = pxi_calloc_ints(&s->var_basis, m->n_vars, __FILE__, __LINE__);
  if (rc == 0 && !s->dual) rc = pxi_calloc_doubles(&s->dual, m->n_cons, __FILE__, __LINE__);
  if (rc == 0 && !s->redcost) rc = pxi_calloc_doubles(&s->redcost, m->n_vars, __FILE__, __LINE__);
  if (rc != 0) return PXERR_OUT_OF_MEMORY;
  rc = PXgetDualMIPsolution(m, nullptr, s->dual, s->redcost, s->var_basis, s->con_basis);
  if (rc != 0) {
    pxi_free(&s->con_basis);
    pxi_free(&s->var_basis);
    pxi_free(&s->dual);
    pxi_free(&s->redcost);
  }
  return rc;
}

int mip_final_cond(PXmodel *m) {
  if (!m->mipsol || !mip_has_solution(mip_status_of(m->mipsol))) return PXERR_INFO_NOT_AVAILABLE;
  return ensure_final_lp(m);
}

}  // namespace

int PXgetObjective(pPXmodel m, double *v) {
  if (!m || !v) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0 || !m->sol ||
      m->sol->model_status == PX_STATUS_INFORUNB)
    return PXERR_INFO_NOT_AVAILABLE;
  *v = m->sol->pobj;
  return 0;
}

int PXgetPrimalSolution(pPXmodel m, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(cond_c(m, m->sol ? m->sol->primal : nullptr, m->n_vars > 0));
  return copy_d(out, m->sol->primal, m->n_vars);
}

int PXgetDualSolution(pPXmodel m, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(cond_c(m, m->sol ? m->sol->dual : nullptr, true));
  return copy_d(out, m->sol->dual, pxi_sol_row_count(m));
}

int PXgetSlacks(pPXmodel m, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(cond_c(m, m->sol ? m->sol->slack : nullptr, true));
  return copy_d(out, m->sol->slack, m->n_cons);
}

int PXgetReducedCosts(pPXmodel m, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(cond_c(m, m->sol ? m->sol->redcost : nullptr, true));
  return copy_d(out, m->sol->redcost, m->n_vars);
}

int PXgetReducedCostsCone(pPXmodel m, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(cond_c(m, m->sol ? m->sol->redcost : nullptr, true));
  if (m->n_cones <= 0 || !m->sol->cone_redcost) {
    for (int j = 0; j < m->n_vars; ++j) out[j] = 0.0;
    return 0;
  }
  return copy_d(out, m->sol->cone_redcost, m->n_vars);
}

int PXgetSDPSolution(pPXmodel m, double *p, double *d) {
  if (!m || !p || !d) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(cond_c(m, m->sol ? m->sol->dual : nullptr, true));
  if (m->n_posd <= 0 || !m->sol->sdp_primal || !m->sol->sdp_dual) return PXERR_INFO_NOT_AVAILABLE;
  copy_d(p, m->sol->sdp_primal, m->sol->n_sdp);
  return copy_d(d, m->sol->sdp_dual, m->sol->n_sdp);
}

int PXgetSolutionStatus(pPXmodel m, int *st) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->data_lock < 0 || !m->sol) return PXERR_INFO_NOT_AVAILABLE;
  if (st) *st = m->sol->primal_status;
  return 0;
}

int PXgetBasis(pPXmodel m, int *cstat, int *rstat) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!cstat && !rstat) return 0;
  const sol_t *s = m->sol;
  if (m->model_state == PX_STATUS_UNLOADED || !s || s->basic_status == PX_STATUS_UNLOADED ||
      m->data_lock < 0)
    return PXERR_INFO_NOT_AVAILABLE;
  int rows = pxi_sol_row_count(m);
  if (cstat && m->n_vars > 0 && !s->var_basis) return PXERR_INFO_NOT_AVAILABLE;
  if (rstat && rows > 0 && !s->con_basis) return PXERR_INFO_NOT_AVAILABLE;
  if (cstat && m->n_vars > 0) std::memcpy(cstat, s->var_basis, sizeof(int) * (size_t)m->n_vars);
  if (rstat && rows > 0) std::memcpy(rstat, s->con_basis, sizeof(int) * (size_t)rows);
  return 0;
}

int PXgetMIPSolutionStatus(pPXmodel m, int *st) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->mipsol) return PXERR_INFO_NOT_AVAILABLE;
  if (st) *st = mip_status_of(m->mipsol);
  return 0;
}

int PXgetMIPPrimalSolution(pPXmodel m, double *out) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->mipsol || !m->mipsol->primal || m->data_lock < 0 ||
      !mip_has_solution(mip_status_of(m->mipsol)))
    return PXERR_INFO_NOT_AVAILABLE;
  if (!out) return 0;
  return copy_d(out, m->mipsol->primal, m->n_vars);
}

int PXgetMIPSolution(pPXmodel m, double *obj, double *out) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->mipsol || !m->mipsol->primal || m->data_lock < 0 ||
      !mip_has_solution(mip_status_of(m->mipsol)))
    return PXERR_INFO_NOT_AVAILABLE;
  if (obj) *obj = m->mipsol->mip_obj;
  if (out) copy_d(out, m->mipsol->primal, m->n_vars);
  return 0;
}

int PXgetMIPDualSolution(pPXmodel m, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(mip_final_cond(m));
  return copy_d(out, m->mipsol->dual, m->n_cons);
}

int PXgetMIPReducedCosts(pPXmodel m, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(mip_final_cond(m));
  return copy_d(out, m->mipsol->redcost, m->n_vars);
}

int PXgetMIPBasis(pPXmodel m, int *cstat, int *rstat) {
  if (!m || (!cstat && !rstat)) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(mip_final_cond(m));
  if (cstat && m->n_vars > 0)
    std::memcpy(cstat, m->mipsol->var_basis, sizeof(int) * (size_t)m->n_vars);
  if (rstat && m->n_cons > 0)
    std::memcpy(rstat, m->mipsol->con_basis, sizeof(int) * (size_t)m->n_cons);
  return 0;
}

namespace {
int analysis_cond(const PXmodel *m, const void *rec) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0 || !rec)
    return PXERR_INFO_NOT_AVAILABLE;
  return 0;
}
void copy_i(int *out, const int *src, int n) {
  if (out && src && n > 0) std::memcpy(out, src, sizeof(int) * (size_t)n);
}
}  // namespace

int PXgetIIS(pPXmodel m, int *suf_r, int *iis_r, int *rows, int *suf_c, int *iis_c, int *cols,
             int *bnds) {
  PXI_CALL(analysis_cond(m, m ? m->iis : nullptr));
  const iis_info_t *r = m->iis;
  if (suf_r) *suf_r = r->n_suf_rows;
  if (iis_r) *iis_r = r->n_iis_rows;
  copy_i(rows, r->iis_rows, r->n_iis_rows);
  int mode = 0;
  (void)PXgetModelIntParameter(m, PX_IPARAM_IIS_GETMODE, &mode);
  if (mode == 0) {
    if (suf_c) *suf_c = r->n_suf_bnds;
    if (iis_c) *iis_c = r->n_iis_bnds;
    copy_i(cols, r->iis_cols, r->n_iis_bnds);
    copy_i(bnds, r->iis_bnd_types, r->n_iis_bnds);
  } else {
    if (suf_c) *suf_c = r->n_suf_ints;
    if (iis_c) *iis_c = r->n_iis_ints;
    copy_i(cols, r->iis_int_cols, r->n_iis_ints);
  }
  return 0;
}

int PXgetIISInts(pPXmodel m, int *suf, int *n, int *vars) {
  PXI_CALL(analysis_cond(m, m ? m->iis : nullptr));
  if (suf) *suf = m->iis->n_suf_ints;
  if (n) *n = m->iis->n_iis_ints;
  copy_i(vars, m->iis->iis_int_cols, m->iis->n_iis_ints);
  return 0;
}

int PXgetIISSETs(pPXmodel m, int *suf, int *n, int *sets) {
  PXI_CALL(analysis_cond(m, m ? m->iis : nullptr));
  if (suf) *suf = m->iis->n_suf_sets;
  if (n) *n = m->iis->n_iis_sets;
  copy_i(sets, m->iis->iis_sets, m->iis->n_iis_sets);
  return 0;
}

int PXgetIUS(pPXmodel m, int *suf, int *n, int *vars) {
  PXI_CALL(analysis_cond(m, m ? m->ius : nullptr));
  if (suf) *suf = m->ius->n_suf_cols;
  if (n) *n = m->ius->n_ius_cols;
  copy_i(vars, m->ius->ius_cols, m->ius->n_ius_cols);
  return 0;
}
