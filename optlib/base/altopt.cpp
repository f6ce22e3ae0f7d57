// Alternative optima of a solved LP: PXgetNextBestSol hands out, one call at
// a time, further optimal solutions kept in the model's solution pool. The
// basis-pool search re-runs the primal simplex from the optimal basis in
// next-best-solution mode, where the simplex walks the optimal face and
// offers every vertex to the pool; later calls load the pooled solutions in
// turn, with a marker that wraps to the start after the last one. The edge
// search (PX_SOLVER_MODE_POOLEDGE) instead finds one further optimum per
// call: it minimizes the sum of the pooled points over the optimal face,
// held by an optimality cut on the model's objective.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <new>
#include <vector>

#include "base/alloc.h"
#include "base/model.h"
#include "base/objpool.h"
#include "pexor.h"
#include "simplex/glp.h"
#include "simplex/nextbest.h"
#include "simplex/simplex.h"
#include "simplex/simplex_model.h"

namespace {

constexpr int kErrPoolFull = 2088;

// Parameters the search changes for its duration, read into -99 first and
// written back on every exit on which they were read.
struct saved_params {
  PXmodel *m;
  int print = -99, mode = -99, external = -99, iusol = -99, scale = -99;
  explicit saved_params(PXmodel *model) : m(model) {}
  ~saved_params() {
    if (print != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, print);
    if (mode != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_SOLVER_MODE, mode);
    if (external != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_SPLEX_USE_EXTERNAL, external);
    if (iusol != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_SOLVER_IUSOL, iusol);
    if (scale != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_LP_SCALE, scale);
  }
};

// The search-in-progress marks of the pool, cleared on every exit.
struct search_marks {
  pxi_solpool *p = nullptr;
  void set(pxi_solpool *pool) {
    p = pool;
    p->flags |= pxi::kPoolNextBestMode | pxi::kPoolOptimalPoints;
  }
  ~search_marks() {
    if (p) p->flags &= ~(pxi::kPoolNextBestMode | pxi::kPoolOptimalPoints);
  }
};

double seconds_since(std::clock_t t0) {
  return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
}

pxi_objrec *objective_data(pxi_solpool *p) {
  return p->objrec && p->objrec->n_obj > 0 ? p->objrec : nullptr;
}

// Loads pooled solution k (through the own objective's list when the pool
// has objectives) and reports its primal status unless it is basic optimal.
int hand_out(PXmodel *m, pxi_solpool *p, int k, int *status) {
  p->marker = k;
  PXI_CALL(PXloadSolutionAt(m, 0, k));
  const int ps = m->sol ? m->sol->primal_status : PX_STATUS_UNKNOWN;
  if (status && ps != PX_STATUS_BASIC_OPTIMAL) *status = ps;
  return 0;
}

// Checks shared by both strategies. *go is set when the model holds an
// optimal solution to search from.
int common_start(PXmodel *m, int *status, bool *go) {
  *go = false;
  int ps = 0;
  if (!m->sol || PXgetInfo(m, PX_IINFO_PRIMAL_STATUS, &ps) != 0) {
    if (status) *status = PX_STATUS_UNKNOWN;
    return PXERR_INFO_NOT_AVAILABLE;
  }
  if (ps == PX_STATUS_OPTIMAL || ps == PX_STATUS_BASIC_OPTIMAL) {
    *go = true;
    return 0;
  }
  if (status) *status = ps;
  if (ps == PX_STATUS_UNKNOWN || ps == PX_STATUS_LOADED) return PXERR_INFO_NOT_AVAILABLE;
  return 0;
}

int next_best_pool(PXmodel *m, int *status) {
  bool go = false;
  PXI_CALL(common_start(m, status, &go));
  if (!go) return 0;
  saved_params saved(m);
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &saved.print));
  const int p = saved.print;
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_SOLVER_MODE, &saved.mode));
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_SPLEX_USE_EXTERNAL, &saved.external));
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_SOLVER_IUSOL, &saved.iusol));
  PXI_CALL(PXsetModelIntParameter(m, PX_IPARAM_SPLEX_USE_EXTERNAL, 0));
  PXI_CALL(PXsetModelIntParameter(m, PX_IPARAM_SOLVER_IUSOL, 0));
  const std::clock_t t0 = std::clock();

  if (!m->sol_pool) {
    int err = 0;
    void *pool = pxi_solpool_create(m, 1, &err);
    if (!pool) return err ? err : PXERR_OUT_OF_MEMORY;
    static_cast<pxi_solpool *>(pool)->load_cb = cbObjPoolLoad;
    m->sol_pool = pool;
  }
  auto *pool = static_cast<pxi_solpool *>(m->sol_pool);
  int count = pxi_solpool_count(pool);
  if (count == 0) {
    int added = 0;
    PXI_CALL(pxi_solpool_add_current(m, 0, m->sol, objective_data(pool), &added));
    (void)PXlogmod(m, p, "\nAdded resident optimal solution to the solution pool.");
    (void)PXlogmod(m, p, "\nSearching for alternative optimal solutions...");
  } else if (pool->marker + 1 < count) {
    return hand_out(m, pool, pool->marker + 1, status);
  }
  pool->marker = 0;
  (void)PXlogmod(m, p, "\nSolution pool marker has been reset...");
  if (count > 0) {
    int lim = 20;
    PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_SOLPOOL_LIM, &lim));
    return count == lim ? kErrPoolFull : PXERR_INFO_NOT_AVAILABLE;
  }

  // First call: re-run the primal simplex from the optimal basis, unscaled,
  // with the pool marked, so that its walk over the optimal face fills it.
  PXI_CALL(PXsetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, std::max(p - 2, 0)));
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_LP_SCALE, &saved.scale));
  PXI_CALL(PXsetModelIntParameter(m, PX_IPARAM_LP_SCALE, 0));
  int rc;
  {
    search_marks marks;
    marks.set(pool);
    rc = spx_lp_driver(m, PX_METHOD_PSIMPLEX);
  }
  if (rc == kErrPoolFull) rc = 0;  // the walk stopped because the pool is full
  if (rc != 0) return rc;
  const int c = pxi_solpool_count(pool);
  if (c > 1) {
    (void)PXlogmod(m, p, "\n%d alternative optimal solution(s) were found (%.2f secs).", c - 1,
                   seconds_since(t0));
    return hand_out(m, pool, 1, status);
  }
  // the resident solution stays the model's solution
  if (c == 1) PXI_CALL(pxi_solpool_load(m, pool, 0));
  (void)PXlogmod(m, p, "\nNo alternative optimal solutions were found (%.2f secs).",
                 seconds_since(t0));
  return PXERR_INFO_NOT_AVAILABLE;
}

// ---- Edge search ---------------------------------------------------------

constexpr int kPoolEdgeSearch = 0x10;  // the pool belongs to the edge search
constexpr double kEps = 2.220446049250313e-16;

// Pools the optimal point x found along a new direction. Its duals and
// reduced costs are those of the resident optimum (any optimal dual solution
// pairs with any optimal point); the basis is the direction run's, squared
// up when the solution is loaded.
int pool_direction_point(PXmodel *m, pxi_solpool *pool, const pxi::spx_lp_result &res) {
  const int n = m->n_vars, mc = m->n_cons;
  const pxi_pooled_sol *resident = pool->sols[0];
  std::vector<double> primal(res.x), slack(res.slack.begin(), res.slack.begin() + mc);
  std::vector<double> dual(resident->dual, resident->dual + (resident->dual ? mc : 0));
  std::vector<double> redcost(resident->redcost, resident->redcost + (resident->redcost ? n : 0));
  std::vector<int> cstat(n), rstat(mc);
  for (int j = 0; j < n; ++j) cstat[j] = res.cbas[j] >= 0 ? res.cbas[j] : res.cbas[j] == -4 ? -1 : res.cbas[j];
  for (int i = 0; i < mc; ++i) rstat[i] = res.cbas[n + i] >= 0 ? res.cbas[n + i] : -1;
  sol_t pt{};
  pt.primal = primal.data();
  pt.slack = slack.data();
  pt.dual = dual.empty() ? nullptr : dual.data();
  pt.redcost = redcost.empty() ? nullptr : redcost.data();
  pt.var_basis = cstat.data();
  pt.con_basis = rstat.data();
  pt.model_status = pt.primal_status = pt.dual_status = PX_STATUS_BASIC_OPTIMAL;
  pt.basic_status = PX_STATUS_LOADED;
  double cx = m->obj_const;
  for (int j = 0; j < n; ++j) cx += m->cost[j] * primal[j];
  pt.pobj = cx;
  pt.dobj = resident->dobj;
  int added = 0;
  return pxi_solpool_add_current(m, 0, &pt, nullptr, &added);
}

// Solves the model's LP under the optimality cut c x <= z + max(1e-6, r z)
// (scaled by d) with the direction as objective (minimized) and pools the
// optimum it reaches.
int solve_direction(PXmodel *m, pxi_solpool *pool, const std::vector<double> &dir) {
  const int n = m->n_vars, mc = m->n_cons;
  std::vector<char> types;
  pxi::spx_lp_data d = spx_model_lp_data(m, types);
  // the model's objective in its sense, its optimal value without the constant
  const double z = pool->sols[0]->pobj - m->obj_const;
  double r = kEps;
  if (PXgetModelDouParameter(m, PX_DPARAM_MIP_RELOPTTOL, &r) != 0 || std::fabs(r) < kEps) r = kEps;
  double sum = 0.0;
  int nnz = 0;
  for (int j = 0; j < n; ++j)
    if (std::fabs(m->cost[j]) > kEps) {
      sum += std::fabs(m->cost[j]);
      ++nnz;
    }
  const double scale = std::max(1.0, nnz ? sum / nnz : 1.0);
  const double sense = m->obj_sense == -1 ? -1.0 : 1.0;  // the cut bounds sense * c x from above
  // columns with the cut row (index mc) appended
  std::vector<int> beg(n + 1, 0), ind;
  std::vector<double> val, rhs(d.rhs, d.rhs + mc), lb(d.lb, d.lb + n), ub(d.ub, d.ub + n);
  std::vector<double> range;
  if (d.range) range.assign(d.range, d.range + mc);
  for (int j = 0; j < n; ++j) {
    const int b0 = d.colbeg[j], len = d.collen ? d.collen[j] : d.colbeg[j + 1] - b0;
    for (int k = b0; k < b0 + len; ++k) {
      ind.push_back(d.rowind[k]);
      val.push_back(d.val[k]);
    }
    if (std::fabs(m->cost[j]) > kEps) {
      ind.push_back(mc);
      val.push_back(sense * m->cost[j] / scale);
    }
    beg[j + 1] = static_cast<int>(ind.size());
  }
  const double sz = sense * z;
  rhs.push_back((sz + std::max(1e-6, r * sz)) / scale);
  types.push_back('L');
  if (!range.empty()) range.push_back(0.0);
  pxi::spx_lp_data e;
  e.m = mc + 1;
  e.n = n;
  e.osense = 1;
  e.cost = dir.data();
  e.colbeg = beg.data();
  e.rowind = ind.data();
  e.val = val.data();
  e.rhs = rhs.data();
  e.rowtype = types.data();
  e.range = range.empty() ? nullptr : range.data();
  e.lb = lb.data();
  e.ub = ub.data();
  pxi::spx_lp_params par = spx_model_lp_params(m);
  pxi::spx_lp_result res;
  PXI_CALL(pxi::spx_solve_lp(&par, &e, nullptr, &res));
  if (res.xstat != pxi::XSTAT_OPT) return 0;
  return pool_direction_point(m, pool, res);
}

int next_best_edge(PXmodel *m, int *status) {
  auto *pool = static_cast<pxi_solpool *>(m->sol_pool);
  if (pool && pool->objrec && pool->objrec->n_obj > 1 && !(pool->flags & kPoolEdgeSearch))
    return PXERR_NOT_SUPPORTED;
  bool go = false;
  PXI_CALL(common_start(m, status, &go));
  if (!go) return 0;
  if (!m->cost) return PXERR_INFO_NOT_AVAILABLE;
  int p = 0;
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &p));
  if (!pool) {
    int err = 0;
    void *made = pxi_solpool_create(m, 1, &err);
    if (!made) return err ? err : PXERR_OUT_OF_MEMORY;
    static_cast<pxi_solpool *>(made)->load_cb = cbObjPoolLoad;
    m->sol_pool = made;
    pool = static_cast<pxi_solpool *>(made);
  }
  if (!(pool->flags & kPoolEdgeSearch)) {
    if (pool->marker + 1 < pxi_solpool_count(pool))
      return hand_out(m, pool, pool->marker + 1, status);
    if (pxi_solpool_count(pool) == 0) {
      int added = 0;
      PXI_CALL(pxi_solpool_add_current(m, 0, m->sol, objective_data(pool), &added));
      (void)PXlogmod(m, p, "\nAdded resident optimal solution to the solution pool.");
    }
    pool->flags |= kPoolEdgeSearch;
  }
  const int count = pxi_solpool_count(pool);
  if (pool->marker + 1 < count) return hand_out(m, pool, pool->marker + 1, status);
  int lim = 20;
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_SOLPOOL_LIM, &lim));
  if (count == lim) return kErrPoolFull;
  // a new direction: away from where the pooled solutions lie
  const int n = m->n_vars;
  std::vector<double> dir(n, 0.0);
  double norm = 0.0;
  for (int k = 0; k < count; ++k)
    for (int j = 0; j < n; ++j) dir[j] += pool->sols[k]->primal[j];
  for (int j = 0; j < n; ++j) norm += std::fabs(dir[j]);
  if (norm > 0)
    for (double &v : dir) v /= norm;
  int rc;
  {
    search_marks marks;
    marks.set(pool);
    try {
      rc = solve_direction(m, pool, dir);
    } catch (const std::bad_alloc &) {
      rc = PXERR_OUT_OF_MEMORY;
    }
  }
  if (rc != 0) return rc;
  if (pool->marker + 1 < pxi_solpool_count(pool))
    return hand_out(m, pool, pool->marker + 1, status);
  return PXERR_INFO_NOT_AVAILABLE;
}

}  // namespace

int PXgetNextBestSol(pPXmodel m, int *pnStatus) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  int mode = 0;
  PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_SOLVER_MODE, &mode));
  return (mode & PX_SOLVER_MODE_POOLEDGE) ? next_best_edge(m, pnStatus)
                                          : next_best_pool(m, pnStatus);
}
