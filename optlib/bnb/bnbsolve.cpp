/*
 * bnbsolve.cpp - the MIP solve entries: PXsolveMIP and the serial driver
 * that reads the model and its MIP parameters into the tree search, runs it
 * under the model's progress and new-incumbent callbacks, and stores the
 * outcome (status, objective, bound, gaps, counters, point) in the model's
 * MIP solution record; the MIP callback setter and the queries of the MIP
 * record made while the search runs or after it.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/alloc.h"
#include "base/model.h"
#include "base/optimize.h"
#include "bnb/bnb.h"
#include "bnb/bnb_tree.h"
#include "simplex/simplex_model.h"

namespace {

// Slots of the record's counter array that hold the solved model's sizes.
constexpr int kSizeSlot = 30;
// Callback location of the MIP search.
constexpr int kMipLocation = 5;

typedef int (*mip_cb_fn)(PXmodel *, void *, double, double *);

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int int_param(PXmodel *m, int id, int dflt) {
  int v = dflt;
  return PXgetModelIntParameter(m, id, &v) == 0 ? v : dflt;
}
double dou_param(PXmodel *m, int id, double dflt) {
  double v = dflt;
  return PXgetModelDouParameter(m, id, &v) == 0 ? v : dflt;
}

struct run_ctx {
  PXmodel *m;
  int print_level;
  double t0;
};

// Copies the search's counters into the record so that queries made from
// the callbacks see them.
void publish(PXmodel *m, const pxi_bnb::tree_state &st, double t0) {
  mipsol_t *s = m->mipsol;
  if (!s) return;
  if (st.has_incumbent) {
    s->mip_obj = st.incumbent;
    s->MIPstatus = PX_STATUS_FEASIBLE;
  }
  s->mip_bound = st.bound;
  s->branch_count = static_cast<int>(std::min<long>(st.branches, 2147483647L));
  s->lp_count = static_cast<int>(std::min<long>(st.lp_count, 2147483647L));
  s->active_nodes = static_cast<int>(std::min<long>(st.active, 2147483647L));
  s->sim_iter = static_cast<int>(std::min(st.iterations, 2147483647.0));
  s->new_ipsol = st.new_sols;
  s->tot_time = s->opt_time = now_seconds() - t0;
}

int poll_hook(void *data, const pxi_bnb::tree_state &st) {
  auto *c = static_cast<run_ctx *>(data);
  publish(c->m, st, c->t0);
  if (!c->m->callback_fn) return 0;
  return pxi_progress_callback(c->m, kMipLocation) != 0 ? -1 : 0;
}

int incumbent_hook(void *data, const pxi_bnb::tree_state &st, double obj, const double *x) {
  auto *c = static_cast<run_ctx *>(data);
  PXmodel *m = c->m;
  publish(m, st, c->t0);
  if (m->mipsol && m->mipsol->primal && m->n_vars > 0)
    std::memcpy(m->mipsol->primal, x, sizeof(double) * static_cast<size_t>(m->n_vars));
  if (!m->mip_callback_fn) return 0;
  auto fn = reinterpret_cast<mip_cb_fn>(m->mip_callback_fn);
  return fn(m, m->mip_callback_data, obj, const_cast<double *>(x));
}

void log_hook(void *data, const char *text) {
  auto *c = static_cast<run_ctx *>(data);
  if (c->print_level >= 3) pxi_log_model(c->m, text);
}

bool has_nonlinear_parts(const PXmodel *m) {
  return m->n_qc_nonzeros > 0 || m->n_cone_nonzeros > 0 || m->n_posd > 0 ||
         (m->n_nlp_nonzeros + m->n_nlp_obj_vars) > 0 || m->has_instr;
}

// Clears the record's results and counters, keeping its arrays.
void reset_record(mipsol_t *s, int sense) {
  s->MIPstatus = PX_STATUS_UNKNOWN;
  s->mip_obj = sense * 1e30;
  s->mip_bound = -sense * 1e30;
  s->pfeas = s->intpfeas = 0.0;
  s->sim_iter = s->bar_iter = s->nlp_iter = 0;
  s->branch_count = s->lp_count = s->active_nodes = s->new_ipsol = s->ltype = 0;
  s->tot_time = s->opt_time = s->heu_time = 0.0;
  s->status_override_on = 0;
  s->feasible_hint = 0;
  std::memset(s->cut_counts, 0, sizeof s->cut_counts);
}

}  // namespace

void bnb_point_infeasibility(const PXmodel *m, const double *x, double *pfeas, double *intfeas) {
  double pf = 0.0, ip = 0.0;
  const int n = m->n_vars, mr = m->n_cons;
  std::vector<double> act(static_cast<size_t>(std::max(mr, 0)), 0.0);
  for (int j = 0; j < n; ++j) {
    const double l = m->lb ? m->lb[j] : 0.0, u = m->ub ? m->ub[j] : PXI_INF;
    const double sc = std::max(1.0, std::fabs(x[j]));
    bool sc_zero = m->sc_pos && m->sc_pos[j] > 0 && x[j] == 0.0;
    if (!sc_zero) {
      if (l > -PXI_INF) pf = std::max(pf, (l - x[j]) / sc);
      if (u < PXI_INF) pf = std::max(pf, (x[j] - u) / sc);
    }
    if (m->var_type && (m->var_type[j] == 'I' || m->var_type[j] == 'B'))
      ip = std::max(ip, std::fabs(x[j] - std::round(x[j])));
    if (!m->col_beg) continue;
    const int beg = m->col_beg[j];
    const int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k) act[m->row_idx[k]] += m->a_coef[k] * x[j];
  }
  for (int i = 0; i < mr; ++i) {
    const double b = m->rhs ? m->rhs[i] : 0.0;
    const double r = m->con_range ? m->con_range[i] : 0.0;
    const char t = m->con_type ? m->con_type[i] : 'L';
    double lo = -PXI_INF, hi = PXI_INF;
    if (t == 'E') {
      lo = r < 0 ? b + r : b;
      hi = r > 0 ? b + r : b;
    } else if (t == 'L') {
      hi = b;
      if (r != 0 && std::fabs(r) < PXI_INF) lo = b - std::fabs(r);
    } else if (t == 'G') {
      lo = b;
      if (r != 0 && std::fabs(r) < PXI_INF) hi = b + std::fabs(r);
    }
    const double sc = std::max(1.0, std::fabs(b));
    if (lo > -PXI_INF) pf = std::max(pf, (lo - act[i]) / sc);
    if (hi < PXI_INF) pf = std::max(pf, (act[i] - hi) / sc);
  }
  if (pfeas) *pfeas = pf;
  if (intfeas) *intfeas = ip;
}

int bnb_solve_mip_serial(PXmodel *m, int *status) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (status) *status = PX_STATUS_UNKNOWN;
  if (m->model_state == PX_STATUS_UNLOADED || m->n_vars <= 0 || !m->col_beg) {
    m->last_error = PXERR_NO_MODEL_LOADED;
    return PXERR_NO_MODEL_LOADED;
  }
  const double t0 = now_seconds();
  int rc = pxi_realloc_mipsol(m);
  if (rc) return m->last_error = rc;
  mipsol_t *s = m->mipsol;
  const int sense = m->obj_sense == -1 ? -1 : 1;
  reset_record(s, sense);
  // Parts the tree search cannot treat: nonlinear data, and sets that are
  // neither SOS1 nor SOS2 (cardinality and SOS3 sets).
  bool unsupported = has_nonlinear_parts(m) || m->n_alldiff > 0;
  for (int k = 0; k < m->n_sets && !unsupported; ++k)
    if (m->set_type[k] != 1 && m->set_type[k] != 2) unsupported = true;
  if (unsupported) return m->last_error = PXERR_NOT_SUPPORTED;

  const int n = m->n_vars;
  pxi_bnb::tree_input in;
  std::vector<char> rowtypes;
  in.lp = spx_model_lp_data(m, rowtypes);
  in.par = spx_model_lp_params(m);
  in.lb.assign(m->lb, m->lb + n);
  in.ub.assign(m->ub, m->ub + n);
  in.is_int.assign(static_cast<size_t>(n), 0);
  in.sc_low.assign(static_cast<size_t>(n), 0.0);
  in.inttol = dou_param(m, PX_DPARAM_MIP_INTTOL, 1e-6);
  in.relinttol = dou_param(m, PX_DPARAM_MIP_RELINTTOL, 8e-6);
  const double inf = in.par.lp_infinity > 0 ? in.par.lp_infinity : PXI_INF;
  for (int j = 0; j < n; ++j) {
    if (!m->var_type || (m->var_type[j] != 'I' && m->var_type[j] != 'B')) continue;
    in.is_int[j] = 1;
    if (in.lb[j] > -inf) in.lb[j] = std::ceil(in.lb[j] - in.inttol);
    if (in.ub[j] < inf) in.ub[j] = std::floor(in.ub[j] + in.inttol);
  }
  for (int k = 0; k < m->n_semicont; ++k)
    if (m->sc_lower[k] > 0) in.sc_low[m->sc_vars[k]] = m->sc_lower[k];
  for (int k = 0; k < m->n_sets; ++k) {
    pxi_bnb::sos_set set;
    set.type = m->set_type[k];
    set.cols.assign(m->set_cols + m->set_beg[k], m->set_cols + m->set_beg[k] + m->set_len[k]);
    in.sets.push_back(std::move(set));
  }
  if (m->var_priority) in.priority.assign(m->var_priority, m->var_priority + n);
  if (m->mip_start) in.start.assign(m->mip_start, m->mip_start + n);
  in.relgap = dou_param(m, PX_DPARAM_MIP_RELOPTTOL, 1e-8);
  in.absgap = dou_param(m, PX_DPARAM_MIP_ABSOPTTOL, 0.0);
  in.use_cutoff = int_param(m, PX_IPARAM_MIP_USECUTOFFOBJ, 1) != 0;
  in.cutoff = dou_param(m, PX_DPARAM_MIP_CUTOFFOBJ, 1e30);
  in.node_limit = int_param(m, PX_IPARAM_MIP_BRANCH_LIMIT, -1);
  double tl = dou_param(m, PX_DPARAM_MIP_TIMLIM, -1.0);
  const double solver_tl = m->model_defaults ? m->model_defaults->solver_timlmt : -1.0;
  if (solver_tl >= 0 && (tl < 0 || solver_tl < tl)) tl = solver_tl;
  in.time_limit = tl;
  in.iter_limit = dou_param(m, PX_DPARAM_MIP_ITRLIM, -1.0);
  in.branchdir = int_param(m, PX_IPARAM_MIP_BRANCHDIR, 0);
  const int P = int_param(m, PX_IPARAM_MIP_PRINTLEVEL, 0);
  s->cut_counts[kSizeSlot] = m->n_cons;
  s->cut_counts[kSizeSlot + 1] = n;
  s->cut_counts[kSizeSlot + 2] = m->n_nonzeros;
  int nint = 0;
  for (int j = 0; j < n; ++j) nint += in.is_int[j];
  s->cut_counts[kSizeSlot + 3] = nint;

  run_ctx ctx{m, P, t0};
  pxi_bnb::tree_hooks hooks;
  hooks.data = &ctx;
  hooks.poll = poll_hook;
  hooks.incumbent = incumbent_hook;
  hooks.log = log_hook;
  pxi_bnb::tree_result res;
  if (m->mip_param) m->mip_param->mip_running = 1;
  rc = pxi_bnb::tree_search(in, hooks, res);
  if (m->mip_param) m->mip_param->mip_running = 0;
  publish(m, res.st, t0);

  int mst = PX_STATUS_UNKNOWN;
  switch (res.search_status) {
    case 4: mst = PX_STATUS_OPTIMAL; break;
    case 3: mst = PX_STATUS_FEASIBLE; break;
    case 2: mst = PX_STATUS_INFEASIBLE; break;
    case 1: mst = PX_STATUS_UNBOUNDED; break;
    case 6: mst = PX_STATUS_INFORUNB; break;
    default: mst = PX_STATUS_UNKNOWN; break;
  }
  if (rc == 0) {
    switch (res.stop_reason) {
      case 1: rc = PXERR_TIME_LIMIT; break;
      case 7: rc = PXERR_ITER_LIMIT; break;
      case 9: rc = PXERR_BRANCH_LIMIT; break;
      case 10: rc = PXERR_USER_INTERRUPT; break;
      case 5:
        if (!res.st.has_incumbent) rc = PXERR_NUMERIC_INSTABILITY;
        break;
      default: break;
    }
  }
  s->MIPstatus = mst;
  if (res.st.has_incumbent && static_cast<int>(res.x.size()) == n) {
    std::memcpy(s->primal, res.x.data(), sizeof(double) * static_cast<size_t>(n));
    s->mip_obj = res.st.incumbent;
    bnb_point_infeasibility(m, s->primal, &s->pfeas, &s->intpfeas);
  } else {
    s->mip_obj = sense * 1e30;
  }
  if (mst == PX_STATUS_OPTIMAL) s->mip_bound = s->mip_obj;
  else if (mst == PX_STATUS_INFEASIBLE) s->mip_bound = sense * 1e30;
  else if (mst == PX_STATUS_UNBOUNDED) s->mip_bound = -sense * 1e30;
  s->tot_time = s->opt_time = now_seconds() - t0;
  if (P > 0 && m->log_fn) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "\nMIP status %d, objective %.10g, bound %.10g, %d branches, %d LPs, %.2f s",
                  mst, s->mip_obj, s->mip_bound, s->branch_count, s->lp_count, s->tot_time);
    pxi_log_model(m, line);
    if (rc != 0) {
      char msg[256] = "";
      (void)PXgetErrorMessage(m->env, rc, msg);
      std::snprintf(line, sizeof line, "\nError %d: %s\n", rc, msg);
      pxi_log_model(m, line);
    }
  }
  // the final MIP progress report
  if (m->callback_fn) (void)pxi_progress_callback(m, PXI_CBLOC_OPTIMIZE_END);
  if (status) *status = mst;
  m->last_error = rc;
  return rc;
}

int PXsolveMIP(pPXmodel pModel, int *pnStatus) {
  if (!pModel) return PXERR_ILLEGAL_NULL_POINTER;
  return bnb_solve_mip_serial(pModel, pnStatus);
}

int PXsolveMIPSerial(pPXmodel pModel, int *pnStatus) {
  if (!pModel) return PXERR_ILLEGAL_NULL_POINTER;
  return bnb_solve_mip_serial(pModel, pnStatus);
}

int PXsetMIPCallback(pPXmodel pModel, PXMIPcallbackFunc pfCallback, void *pUserData) {
  if (!pModel) return PXERR_ILLEGAL_NULL_POINTER;
  pModel->mip_callback_fn = reinterpret_cast<void *>(pfCallback);
  pModel->mip_callback_data = pUserData;
  return 0;
}

int PXgetMIPCallbackInfo(pPXmodel pModel, int nQuery, void *pvResult) {
  if (!pModel) return PXERR_ILLEGAL_NULL_POINTER;
  const bool known = nQuery == PX_DINFO_PINFEAS || (nQuery >= 11300 && nQuery <= 11312) ||
                     nQuery == 11350 || nQuery == 11351 || (nQuery >= 11362 && nQuery <= 11364);
  if (!known) return PXERR_INFO_NOT_AVAILABLE;
  return PXgetCallbackInfo(pModel, kMipLocation, nQuery, pvResult);
}

int PXgetCurrentMIPSolutionInfo(pPXmodel m, int *pnMIPstatus, double *pdMipObj,
                                double *pdMipBound, double *pdSimIter, double *pdBarIter,
                                double *pdNlpIter, int *pnLPCount, int *pnBranchCount,
                                int *pnActiveNodes, int *pnRdCons, int *pnRdVars, int *pnRdNonz,
                                int *pnRdInt, int *pnContraCuts, int *pnObjCuts,
                                int *pnGubCoverCuts, int *pnLiftCuts, int *pnFlowCoverCuts,
                                int *pnGomoryCuts, int *pnGcdCuts, int *pnCliqueCuts,
                                int *pnDisaggCuts, int *pnPlanLocCuts, int *pnLatticeCuts,
                                int *pnCoefRedcCuts) {
  if (!m || m->model_state == PX_STATUS_UNLOADED || !m->mipsol) return PXERR_INFO_NOT_AVAILABLE;
  const mipsol_t *s = m->mipsol;
  int st = s->status_override_on ? s->status_override : s->MIPstatus;
  if (!s->status_override_on && st != PX_STATUS_FEASIBLE && s->feasible_hint > 1)
    st = PX_STATUS_FEASIBLE;
  if (pnMIPstatus) *pnMIPstatus = st;
  if (pdMipObj) *pdMipObj = s->mip_obj;
  if (pdMipBound) *pdMipBound = s->mip_bound;
  if (pdSimIter) *pdSimIter = s->sim_iter;
  if (pdBarIter) *pdBarIter = s->bar_iter;
  if (pdNlpIter) *pdNlpIter = s->nlp_iter;
  if (pnLPCount) *pnLPCount = s->lp_count;
  if (pnBranchCount) *pnBranchCount = s->branch_count;
  if (pnActiveNodes) *pnActiveNodes = s->active_nodes;
  int *sizes[] = {pnRdCons, pnRdVars, pnRdNonz, pnRdInt};
  for (int k = 0; k < 4; ++k)
    if (sizes[k]) *sizes[k] = s->cut_counts[kSizeSlot + k];
  int *cuts[] = {pnContraCuts, pnObjCuts,    pnGubCoverCuts, pnLiftCuts,
                 pnFlowCoverCuts, pnGomoryCuts, pnGcdCuts,    pnCliqueCuts,
                 pnDisaggCuts, pnPlanLocCuts, pnLatticeCuts, pnCoefRedcCuts};
  for (int k = 0; k < 12; ++k)
    if (cuts[k]) *cuts[k] = s->cut_counts[k];
  return 0;
}
