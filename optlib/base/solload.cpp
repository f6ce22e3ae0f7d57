// Loading outside solutions and statuses into the model's result records:
// model status, primal and dual values, LP and MIP solve summaries, and
// solutions kept in the multistart and genetic-search pools.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "alloc.h"
#include "model.h"
#include "objpool.h"
#include "pexor.h"

// Genetic-search population access; the genetic-search module supplies the
// strong definition.
extern "C" __attribute__((weak)) int pxi_ga_load_solution(PXmodel *, void *, int) {
  return PXERR_INFO_NOT_AVAILABLE;
}

namespace {

bool in_set(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (s == v) return true;
  return false;
}

// Row activity of the linear part at x, accumulated into act (n_cons).
void row_activity(const PXmodel *m, const double *x, double *act) {
  for (int i = 0; i < m->n_cons; ++i) act[i] = 0.0;
  if (!m->col_beg || !m->col_len) return;
  for (int j = 0; j < m->n_vars; ++j) {
    const int b = m->col_beg[j];
    for (int k = b; k < b + m->col_len[j]; ++k) act[m->row_idx[k]] += m->a_coef[k] * x[j];
  }
}

// Rows and objective of a model given as instruction lists are evaluated
// from their code: the linear part alone would miss the nonlinear terms.
// A row's code gives activity minus right-hand side, so its slack is the
// negated value.
int instruction_slacks(PXmodel *m, double *x, double *slack, double *obj) {
  for (int i = 0; i < m->n_cons; ++i) {
    double v = 0.0;
    PXI_CALL(PXexecuteInstruct(m, 1, 1, i, 0, 0, 0, x, nullptr, nullptr, &v, nullptr, nullptr,
                               nullptr));
    if (slack) slack[i] = -v;
  }
  if (obj)
    PXI_CALL(PXexecuteInstruct(m, 1, 0, 0, 0, 0, 0, x, nullptr, nullptr, obj, nullptr, nullptr,
                               nullptr));
  return 0;
}

double linear_objective(const PXmodel *m, const double *x) {
  double v = m->obj_const;
  if (m->cost)
    for (int j = 0; j < m->n_vars; ++j) v += m->cost[j] * x[j];
  return v;
}

}  // namespace

int PXloadModelStatus(pPXmodel m, int *pnStatus, int *pnErrorCode) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  const int err = pnErrorCode ? *pnErrorCode : 0;
  if (err != 0 && (err < 2001 || err > 2750)) return PXERR_ERROR_IN_INPUT;
  m->last_error = err;
  if (!pnStatus || !in_set(*pnStatus, {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14}))
    return PXERR_ERROR_IN_INPUT;
  // A model without a solution record gets one, so the status has a home.
  if (!m->sol) PXI_CALL(pxi_alloc_sol(m));
  m->sol->model_status = *pnStatus;
  return 0;
}

int PXloadPrimalSolution(pPXmodel m, int *pnStatus, double *pdObj, double *padX, double *padS,
                         double *pdPinf) {
  if (!m || !pnStatus || !padX) return PXERR_ILLEGAL_NULL_POINTER;
  // A primal load replaces the whole record: old duals and basis go with it.
  pxi_free_sol(&m->sol);
  PXI_CALL(pxi_alloc_sol(m));
  sol_t *s = m->sol;
  if (!in_set(*pnStatus, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13})) return PXERR_ERROR_IN_INPUT;
  s->primal_status = *pnStatus;
  if (*pnStatus == PX_STATUS_UNLOADED) return 0;

  for (int j = 0; j < m->n_vars; ++j) s->primal[j] = padX[j];
  double obj = 0.0;
  if (m->has_instr && (!padS || !pdObj)) {
    PXI_CALL(instruction_slacks(m, padX, padS ? nullptr : s->slack, pdObj ? nullptr : &obj));
    if (padS)
      for (int i = 0; i < m->n_cons; ++i) s->slack[i] = padS[i];
  } else {
    if (padS) {
      for (int i = 0; i < m->n_cons; ++i) s->slack[i] = padS[i];
    } else {
      row_activity(m, padX, s->slack);
      for (int i = 0; i < m->n_cons; ++i) s->slack[i] = m->rhs[i] - s->slack[i];
    }
    obj = linear_objective(m, padX);
  }
  s->pobj = pdObj ? *pdObj : obj;

  if (pdPinf) {
    s->pinfeas = *pdPinf;
  } else {
    double t = 1e-7;
    (void)PXgetModelDouParameter(m, PX_DPARAM_NLP_FEASTOL, &t);
    double sum = 0.0;
    for (int i = 0; i < m->n_cons; ++i) {
      const double sl = s->slack[i];
      switch (m->con_type[i]) {
        case 'G':
          if (sl > t) sum += sl;
          break;
        case 'L':
          if (sl < -t) sum += -sl;
          break;
        case 'E':
          if (std::fabs(sl) > t) sum += std::fabs(sl);
          break;
        default:
          break;
      }
    }
    s->pinfeas = sum;
  }
  return 0;
}

int PXloadDualSolution(pPXmodel m, int *pnStatus, double *pdObj, double *padY, double *padDj,
                       double *pdDinf) {
  if (!m || !pnStatus || !padY) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->sol) PXI_CALL(pxi_alloc_sol(m));
  if (m->data_lock) return PXERR_INTERNAL_ERROR;
  if (!in_set(*pnStatus, {1, 2, 3, 4, 5, 6, 10, 11, 12, 13})) return PXERR_ERROR_IN_INPUT;
  sol_t *s = m->sol;
  s->dual_status = *pnStatus;
  if (*pnStatus == PX_STATUS_UNLOADED) return 0;
  for (int i = 0; i < m->n_cons; ++i) s->dual[i] = padY[i];
  if (padDj)
    for (int j = 0; j < m->n_vars; ++j) s->redcost[j] = padDj[j];
  if (pdDinf) s->dinfeas = *pdDinf;
  if (pdObj) s->dobj = *pdObj;
  return 0;
}

int PXloadSolutionInfo(pPXmodel m, int *pnMethod, double *pdElapsed, int *pnSimIter,
                       int *pnBarIter, int *pnNlpIter, int *pnPrimalStatus, int *pnDualStatus,
                       int *pnBasicStatus, double *pdPobj, double *pdDobj, double *pdPinf,
                       double *pdDinf) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->sol) PXI_CALL(pxi_alloc_sol(m));
  if (m->data_lock) return PXERR_INTERNAL_ERROR;
  sol_t *s = m->sol;
  if (pnMethod) s->solve_method = *pnMethod;
  if (pdElapsed) s->elapsed_time = *pdElapsed;
  if (pnSimIter) s->sim_iter = *pnSimIter;
  if (pnBarIter) s->bar_iter = *pnBarIter;
  if (pnNlpIter) s->nlp_iter = *pnNlpIter;
  if (pnPrimalStatus) {
    s->primal_status = *pnPrimalStatus;
    s->model_status = *pnPrimalStatus;
  }
  if (pnDualStatus) s->dual_status = *pnDualStatus;
  if (pnBasicStatus) s->basic_status = *pnBasicStatus;
  if (pdPobj) s->pobj = *pdPobj;
  if (pdDobj) s->dobj = *pdDobj;
  if (pdPinf) s->pinfeas = *pdPinf;
  if (pdDinf) s->dinfeas = *pdDinf;
  return 0;
}

int PXloadMIPSolutionInfo(pPXmodel m, double *padPrimal, int *pnMIPstatus, double *pdMipObj,
                          double *pdMipBound, double *pdSimIter, double *pdBarIter,
                          double *pdNlpIter, int *pnLPCount, int *pnBranchCount,
                          int *pnActiveNodes, int *pnNewIpSol, int *pnLtype, int *pnCut0,
                          int *pnCut1, int *pnCut2, int *pnCut3, int *pnCut4, int *pnCut5,
                          int *pnCut6, int *pnCut7, int *pnCut8, int *pnCut9, int *pnCut10,
                          int *pnCut11, int *pnCut12, int *pnCut13) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || !m->mipsol) return PXERR_INFO_NOT_AVAILABLE;
  mipsol_t *ms = m->mipsol;
  int nv = m->n_vars;
  (void)PXgetIntInfo(m, PX_IINFO_NUM_VARS, &nv);
  if (padPrimal && ms->primal)
    for (int j = 0; j < nv && j < m->n_vars; ++j) ms->primal[j] = padPrimal[j];
  if (pnMIPstatus) ms->MIPstatus = *pnMIPstatus;
  if (pdMipObj) ms->mip_obj = *pdMipObj;
  if (pdMipBound) ms->mip_bound = *pdMipBound;
  if (pdSimIter) ms->sim_iter = static_cast<int>(*pdSimIter);
  if (pdBarIter) ms->bar_iter = static_cast<int>(*pdBarIter);
  if (pdNlpIter) ms->nlp_iter = static_cast<int>(*pdNlpIter);
  if (pnLPCount) ms->lp_count = *pnLPCount;
  if (pnBranchCount) ms->branch_count = *pnBranchCount;
  if (pnActiveNodes) ms->active_nodes = *pnActiveNodes;
  if (pnNewIpSol) ms->new_ipsol = *pnNewIpSol;
  if (pnLtype) ms->ltype = *pnLtype;
  int *cuts[] = {pnCut0, pnCut1, pnCut2, pnCut3, pnCut4, pnCut5, pnCut6,
                 pnCut7, pnCut8, pnCut9, pnCut10, pnCut11, pnCut12, pnCut13};
  for (int k = 0; k < 14; ++k)
    if (cuts[k]) ms->cut_counts[k] = *cuts[k];
  return 0;
}

int PXloadMultiStartSolution(pPXmodel m, int iIndex) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->multistart_pool) return PXERR_INFO_NOT_AVAILABLE;
  int nsol = 0;
  (void)PXgetIntInfo(m, PX_IINFO_MSW_NSOL, &nsol);
  if (iIndex < 0 || iIndex >= nsol) return PXERR_INDEX_OUT_OF_RANGE;
  return pxi_solpool_load(m, m->multistart_pool, iIndex);
}

int PXloadGASolution(pPXmodel m, int iIndex) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->ga_instance) return PXERR_INFO_NOT_AVAILABLE;
  int popsize = 0;
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_GA_POPSIZE, &popsize));
  if (iIndex < 0 || iIndex >= popsize) return PXERR_INDEX_OUT_OF_RANGE;
  return pxi_ga_load_solution(m, m->ga_instance, iIndex);
}
