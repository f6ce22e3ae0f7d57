// Entries of the global and quadratic solvers: PXsolveGOP and PXoptimizeQP
// solve what the library's exact solvers can solve (linear programs by the
// simplex, mixed-integer linear programs by branch-and-bound) and refuse
// quadratic, conic and nonlinear models with 2029, since no box
// branch-and-bound or quadratic solver exists in this build. A global solve
// keeps its result also in the global solution record (gopsol_t), where the
// GOP information items read it; the global solver's incumbent callback
// hears of each MIP incumbent. Also the convexity check of the quadratic
// terms (PXcheckConvexity) and the external-solve entry.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/alloc.h"
#include "base/model.h"
#include "pexor.h"

namespace {

struct Kind {
  bool integer = false, quadratic = false, conic = false, nonlinear = false;
};

[[nodiscard]] int kind_of(pPXmodel m, Kind *k) {
  int nbin = 0, nint = 0, qc = 0, nlp = 0, nlpobj = 0, cone = 0;
  if (PXgetIntInfo(m, PX_IINFO_NUM_BIN, &nbin) != 0 || PXgetIntInfo(m, PX_IINFO_NUM_INT, &nint) != 0 ||
      PXgetIntInfo(m, PX_IINFO_NUM_QC_NONZ, &qc) != 0 || PXgetIntInfo(m, PX_IINFO_NUM_NLP_NONZ, &nlp) != 0 ||
      PXgetIntInfo(m, PX_IINFO_NUM_NLPOBJ_NONZ, &nlpobj) != 0 ||
      PXgetIntInfo(m, PX_IINFO_NUM_CONE_NONZ, &cone) != 0)
    return PXERR_INTERNAL_ERROR;
  int nsc = 0, nsets = 0, setnz = 0;
  (void)PXgetSemiContData(m, &nsc, nullptr, nullptr, nullptr);
  (void)PXgetSETSData(m, &nsets, &setnz, nullptr, nullptr, nullptr, nullptr, nullptr);
  k->integer = nbin + nint > 0 || nsc > 0 || nsets > 0;
  k->quadratic = qc > 0;
  k->conic = cone > 0 || m->n_posd > 0;
  k->nonlinear = nlp > 0 || nlpobj > 0;
  return 0;
}

[[nodiscard]] int entry_checks(pPXmodel m, Kind *k) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED) return PXERR_NO_MODEL_LOADED;
  PXI_CALL(kind_of(m, k));
  if (k->quadratic || k->conic || k->nonlinear) return PXERR_NOT_SUPPORTED;
  return 0;
}

// A model parameter set for one sub-solve and put back afterwards.
class SavedInt {
 public:
  SavedInt(pPXmodel m, int id, int value) : m_(m), id_(id) {
    ok_ = PXgetModelIntParameter(m, id, &old_) == 0 && PXsetModelIntParameter(m, id, value) == 0;
  }
  ~SavedInt() {
    if (ok_) (void)PXsetModelIntParameter(m_, id_, old_);
  }
  SavedInt(const SavedInt &) = delete;
  SavedInt &operator=(const SavedInt &) = delete;

 private:
  pPXmodel m_;
  int id_, old_ = 0;
  bool ok_ = false;
};

class SavedDou {
 public:
  SavedDou(pPXmodel m, int id, double value) : m_(m), id_(id) {
    ok_ = PXgetModelDouParameter(m, id, &old_) == 0 && PXsetModelDouParameter(m, id, value) == 0;
  }
  ~SavedDou() {
    if (ok_) (void)PXsetModelDouParameter(m_, id_, old_);
  }
  SavedDou(const SavedDou &) = delete;
  SavedDou &operator=(const SavedDou &) = delete;

 private:
  pPXmodel m_;
  int id_;
  double old_ = 0.0;
  bool ok_ = false;
};

double dou_param(pPXmodel m, int id, double dflt) {
  double v = dflt;
  return PXgetModelDouParameter(m, id, &v) == 0 ? v : dflt;
}

// Relays each MIP incumbent to the global solver's callback.
int relay_incumbent(pPXmodel m, void *, double obj, double *x) {
  auto fn = reinterpret_cast<PXGOPcallbackFunc>(m->gop_callback_fn);
  return fn ? fn(m, m->gop_callback_data, obj, x) : 0;
}

// Global record from the solver's record: point, objective, bound, status.
[[nodiscard]] int to_gopsol(pPXmodel m, bool integer) {
  pxi_free_gopsol(&m->gopsol);
  if (integer ? !m->mipsol : !m->sol) return 0;
  PXI_CALL(pxi_alloc_gopsol(m));
  gopsol_t *g = m->gopsol;
  if (integer) {
    const mipsol_t *s = m->mipsol;
    int st = PX_STATUS_UNKNOWN;
    (void)PXgetIntInfo(m, PX_IINFO_MIP_STATUS, &st);
    g->GOPstatus = st;
    g->gop_obj = s->mip_obj;
    g->gop_bestbound = s->mip_bound;
    if (s->primal && m->n_vars > 0) std::memcpy(g->primal, s->primal, sizeof(double) * (size_t)m->n_vars);
    g->sim_iter = s->sim_iter;
    g->bar_iter = s->bar_iter;
    g->nlp_iter = s->nlp_iter;
    g->branch_count = s->branch_count;
    g->mip_count = 1;
  } else {
    const sol_t *s = m->sol;
    g->GOPstatus = s->model_status;
    g->gop_obj = s->pobj;
    // An LP optimum is its own bound.
    g->gop_bestbound = s->pobj;
    if (s->primal && m->n_vars > 0) std::memcpy(g->primal, s->primal, sizeof(double) * (size_t)m->n_vars);
    g->sim_iter = s->sim_iter;
    g->bar_iter = s->bar_iter;
    g->nlp_iter = s->nlp_iter;
    g->lp_count = 1;
  }
  return 0;
}

// LP or MILP under the global solver's limits and tolerances.
[[nodiscard]] int solve_linear(pPXmodel m, const Kind &k, int *status) {
  int rc = 0, st = PX_STATUS_UNKNOWN;
  const double timlim = dou_param(m, PX_DPARAM_GOP_TIMLIM, -1.0);
  if (k.integer) {
    const double blim = dou_param(m, PX_DPARAM_GOP_BRANCH_LIMIT, -1.0);
    // The MIP tolerances take the global ones and keep them.
    (void)PXsetModelDouParameter(m, PX_DPARAM_MIP_RELOPTTOL, dou_param(m, PX_DPARAM_GOP_RELOPTTOL, 1e-6));
    (void)PXsetModelDouParameter(m, PX_DPARAM_MIP_ABSOPTTOL, dou_param(m, PX_DPARAM_GOP_ABSOPTTOL, 1e-6));
    SavedDou tl(m, PX_DPARAM_MIP_TIMLIM, timlim);
    SavedInt bl(m, PX_IPARAM_MIP_BRANCH_LIMIT, (int)std::trunc(blim));
    SavedInt pl(m, PX_IPARAM_LP_PRINTLEVEL, 0);
    (void)PXfreeMIPSolutionMemory(m);
    // The global callback hears of incumbents unless a MIP callback is set.
    const bool relay = m->gop_callback_fn && !m->mip_callback_fn;
    if (relay) (void)PXsetMIPCallback(m, relay_incumbent, nullptr);
    rc = PXsolveMIP(m, &st);
    if (relay) (void)PXsetMIPCallback(m, nullptr, nullptr);
  } else {
    SavedDou tl(m, PX_DPARAM_SOLVER_TIMLMT, timlim);
    (void)PXfreeSolutionMemory(m);
    rc = PXoptimize(m, PX_METHOD_FREE, &st);
  }
  if (int grc = to_gopsol(m, k.integer); grc != 0) return grc;
  if (status) *status = m->gopsol ? m->gopsol->GOPstatus : st;
  return rc;
}

}  // namespace

int PXsolveGOP(pPXmodel m, int *status) {
  if (status) *status = PX_STATUS_UNKNOWN;
  Kind k;
  PXI_CALL(entry_checks(m, &k));
  return solve_linear(m, k, status);
}

int PXoptimizeQP(pPXmodel m, int *status) {
  if (status) *status = PX_STATUS_UNKNOWN;
  Kind k;
  PXI_CALL(entry_checks(m, &k));
  int st = PX_STATUS_UNKNOWN;
  int rc = k.integer ? PXsolveMIP(m, &st) : PXoptimize(m, PX_METHOD_FREE, &st);
  if (status) *status = st;
  return rc;
}

int PXsetGOPCallback(pPXmodel m, PXGOPcallbackFunc fn, void *data) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  m->gop_callback_fn = reinterpret_cast<void *>(fn);
  m->gop_callback_data = data;
  return 0;
}

int PXsolveExternally(pPXmodel m, int kind, int, int, int) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  // No external solver library can be bound in this build.
  if (kind == 3 || kind == 6) return PXERR_NOT_SUPPORTED;
  return 0;
}

namespace {

// Smallest eigenvalue sign test of a dense symmetric matrix (row-major):
// true when every eigenvalue is >= -tol * (1 + largest magnitude).
[[nodiscard]] int is_psd(int n, std::vector<double> &a, bool *psd) {
  *psd = true;
  if (n == 0) return 0;
  std::vector<double> w((size_t)n), v((size_t)n * (size_t)n);
  int st = 0;
  PXI_CALL(PXgetEigs(n, 'L', a.data(), w.data(), v.data(), &st));
  if (st != 0) return PXERR_NUMERIC_INSTABILITY;
  double big = 0.0;
  for (double x : w) big = std::fmax(big, std::fabs(x));
  for (double x : w)
    if (x < -1e-9 * (1.0 + big)) *psd = false;
  return 0;
}

}  // namespace

int PXcheckConvexity(pPXmodel m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED) return PXERR_NO_MODEL_LOADED;
  Kind k;
  PXI_CALL(kind_of(m, &k));
  if (k.nonlinear) return PXERR_NOT_SUPPORTED;
  int q = 0;
  PXI_CALL(PXgetIntInfo(m, PX_IINFO_NUM_QC_NONZ, &q));
  if (q <= 0) return 0;
  std::vector<int> rows((size_t)q), c1((size_t)q), c2((size_t)q);
  std::vector<double> v((size_t)q);
  PXI_CALL(PXgetQCData(m, rows.data(), c1.data(), c2.data(), v.data()));
  int sense = 1;
  PXI_CALL(PXgetLPData(m, &sense, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr));
  std::vector<char> types((size_t)m->n_cons + 1, 'N');
  if (m->n_cons > 0)
    PXI_CALL(PXgetLPData(m, nullptr, nullptr, nullptr, nullptr, types.data(), nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr));
  // Each quadratic row (the objective as -1) on its own columns only.
  std::vector<int> order((size_t)q);
  for (int t = 0; t < q; ++t) order[(size_t)t] = t;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rows[(size_t)a] < rows[(size_t)b]; });
  for (size_t s = 0; s < order.size();) {
    const int r = rows[(size_t)order[s]];
    size_t e = s;
    while (e < order.size() && rows[(size_t)order[e]] == r) ++e;
    // Convex when the quadratic form, signed by the row's direction, is
    // positive semidefinite: objective minimized (maximized: negated), a
    // 'L' row as is, a 'G' row negated; an equality with quadratic terms
    // (or a free row) is not convex unless the form vanishes.
    double sign = 1.0;
    char ty = r < 0 ? 'O' : types[(size_t)r];
    if (r < 0) sign = sense < 0 ? -1.0 : 1.0;
    else if (ty == 'G') sign = -1.0;
    std::vector<int> cols;
    for (size_t t = s; t < e; ++t) {
      cols.push_back(c1[(size_t)order[t]]);
      cols.push_back(c2[(size_t)order[t]]);
    }
    std::sort(cols.begin(), cols.end());
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    const int n = (int)cols.size();
    std::vector<double> a((size_t)n * (size_t)n, 0.0);
    auto pos = [&](int j) { return (int)(std::lower_bound(cols.begin(), cols.end(), j) - cols.begin()); };
    for (size_t t = s; t < e; ++t) {
      const int o = order[t];
      int i = pos(c1[(size_t)o]), j = pos(c2[(size_t)o]);
      double val = sign * v[(size_t)o];
      // Terms are the lower triangle of a symmetric Q (0.5 x'Qx).
      a[(size_t)i * (size_t)n + (size_t)j] += val;
      if (i != j) a[(size_t)j * (size_t)n + (size_t)i] += val;
    }
    if (ty == 'E' || ty == 'N') {
      bool psd = false, nsd = false;
      std::vector<double> b = a;
      PXI_CALL(is_psd(n, a, &psd));
      for (double &x : b) x = -x;
      PXI_CALL(is_psd(n, b, &nsd));
      if (!(psd && nsd)) return PXERR_NOT_CONVEX;
    } else {
      bool psd = false;
      PXI_CALL(is_psd(n, a, &psd));
      if (!psd) return PXERR_NOT_CONVEX;
    }
    s = e;
  }
  return 0;
}
