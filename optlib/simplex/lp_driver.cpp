/*
 * lp_driver.cpp - the LP driver: builds the working LP of a loaded LP,
 * scales it, installs a given start basis, runs the primal simplex from a
 * crashed basis (feasibility first when the user solution is to be
 * improved) or the dual simplex from the slack basis under the progress
 * poll, with the running working LP visible to callbacks, then unscales the
 * result into the model's terms (values, activities, slacks, duals, reduced
 * costs, statuses) and measures its infeasibilities against the original
 * data.
 */
#include <algorithm>
#include <cmath>

#include "simplex/dual.h"
#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/nextbest.h"
#include "simplex/poll.h"
#include "simplex/psimplex.h"
#include "simplex/scaling.h"
#include "simplex/simplex.h"

namespace pxi {

int spx_map_error(int code) {
  switch (code) {
    case 2: return 2001;
    case 3: return 2019;
    case 9: return 2023;
    case 10: return 2088;
    default: return 0;
  }
}

namespace {

struct driver_poll {
  pxi_poll_state st;
  const spx_solve_hooks *hooks = nullptr;
  const GLP *g = nullptr;
  long calls = 0;
};

int driver_poll_fn(void *data) {
  auto *d = static_cast<driver_poll *>(data);
  if ((++d->calls & 15) != 0) return 0;
  d->st.tlim = d->g->tlim;  // a callback may have changed the limit
  return pxi_poll_callback(&d->st, 0);
}

void driver_log(void *data, const char *text) {
  auto *h = static_cast<const spx_solve_hooks *>(data);
  if (h && h->log) h->log(h->logdata, text);
}

// Values of all n + m variables of the working LP, unscaled and unflipped.
void spx_get_primal(const GLP *g, std::vector<double> &x) {
  const int n = g->n, N = n + g->m;
  x.assign(N, 0.0);
  for (int j = 0; j < N; ++j) x[j] = g->cbas[j] >= 0 ? g->xb[g->cbas[j]] : spx_nbval(g, j);
  if (g->scaled)
    for (int j = 0; j < N; ++j) x[j] *= g->cscale[j];
  for (int j = 0; j < n; ++j)
    if (g->flipped[j]) x[j] = -x[j];
}

void install_result(const GLP *g, const spx_lp_data *lp, spx_lp_result *res) {
  const int m = lp->m, n = lp->n;
  std::vector<double> xall;
  spx_get_primal(g, xall);
  res->x.assign(xall.begin(), xall.begin() + n);
  res->activity.assign(m, 0.0);
  res->redcost.assign(n, 0.0);
  res->dual.assign(m, 0.0);
  res->cbas.assign(g->cbas.begin(), g->cbas.end());
  for (int j = 0; j < n; ++j)  // a flipped column at its lower bound is at its upper one
    if (g->flipped[j] && res->cbas[j] == CBAS_LOWER) res->cbas[j] = CBAS_UPPER;
    else if (g->flipped[j] && res->cbas[j] == CBAS_UPPER) res->cbas[j] = CBAS_LOWER;
  double obj = lp->objconst;
  double pinf = 0.0;
  for (int j = 0; j < n; ++j) {
    int beg = lp->colbeg[j];
    int len = lp->collen ? lp->collen[j] : lp->colbeg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k) res->activity[lp->rowind[k]] += lp->val[k] * res->x[j];
    if (lp->cost) obj += lp->cost[j] * res->x[j];
    double lb = lp->lb ? lp->lb[j] : 0.0, ub = lp->ub ? lp->ub[j] : g->ratinf;
    double sc = std::max(1.0, std::fabs(res->x[j]));
    if (lb > -g->ratinf) pinf = std::max(pinf, (lb - res->x[j]) / sc);
    if (ub < g->ratinf) pinf = std::max(pinf, (res->x[j] - ub) / sc);
  }
  res->slack.assign(m, 0.0);
  for (int i = 0; i < m; ++i) {
    double b = lp->rhs ? lp->rhs[i] : 0.0;
    res->slack[i] = b - res->activity[i];
    // the logical's bounds in model terms give the row's feasible range
    int j = n + i;
    double coef = g->cval[g->cbeg[j]] < 0 ? -1.0 : 1.0;  // +-1 before scaling
    double lo = g->clb[j], hi = g->cub[j];
    if (g->scaled) {
      if (lo > -g->ratinf) lo *= g->cscale[j];
      if (hi < g->ratinf) hi *= g->cscale[j];
    }
    // a x = b - coef * s  with s in [lo, hi]
    double s = coef * res->slack[i];
    double sc = std::max(1.0, std::fabs(b));
    if (lo > -g->ratinf) pinf = std::max(pinf, (lo - s) / sc);
    if (hi < g->ratinf) pinf = std::max(pinf, (s - hi) / sc);
  }
  res->obj = obj;
  res->pinf = pinf;
  double dinf = 0.0;
  for (int i = 0; i < m; ++i) {
    double yi = g->y[i];
    if (g->scaled) yi *= g->rscale[i];
    res->dual[i] = yi * g->osense;
  }
  for (int j = 0; j < n; ++j) {
    double d = g->cbas[j] >= 0 ? 0.0 : g->dj[j];
    if (g->scaled) d /= g->cscale[j];
    if (g->flipped[j]) d = -d;
    res->redcost[j] = d * g->osense;
    if (g->cbas[j] < 0 && g->xstat == XSTAT_OPT) {
      double dd = g->dj[j];
      double v = g->cbas[j] == CBAS_LOWER ? -dd : g->cbas[j] == CBAS_UPPER ? dd
                 : g->cbas[j] == CBAS_FREE ? std::fabs(dd) : 0.0;
      dinf = std::max(dinf, v);
    }
  }
  res->dinf = dinf;
  res->xstat = g->xstat;
  res->iter = g->iter;
  res->nfact = g->nfact;
}

// Installs the caller's start basis: each basic variable at its position,
// each nonbasic one at the bound its status names where it has that bound
// (else at its natural bound). False, leaving the statuses alone, when the
// basis does not name m distinct positions.
bool load_start_basis(GLP *g, const spx_lp_data *lp) {
  const int n = g->n, m = g->m, N = n + m;
  std::vector<int> rb(m, -1);
  int nb = 0;
  for (int j = 0; j < N; ++j) {
    const int st = j < n ? lp->start_cstat[j] : lp->start_rstat[j - n];
    if (st < 0) continue;
    if (st >= m || rb[st] >= 0) return false;
    rb[st] = j;
    ++nb;
  }
  if (nb != m) return false;
  const double inf = g->ratinf;
  for (int j = 0; j < N; ++j) {
    const int st = j < n ? lp->start_cstat[j] : lp->start_rstat[j - n];
    if (st >= 0) {
      g->cbas[j] = st;
      continue;
    }
    spx_nonbasic_status(g, j);
    const bool boxed = g->clb[j] > -inf && g->cub[j] < inf && g->clb[j] != g->cub[j];
    if (boxed && (st == -1 || st == -2)) {
      const bool upper = (st == -2) != (j < n && g->flipped[j]);
      g->cbas[j] = upper ? CBAS_UPPER : CBAS_LOWER;
    }
  }
  g->rbas = rb;
  g->nofact = 0;
  return true;
}

}  // namespace

// Builds, scales and solves the working LP with the chosen simplex under the
// progress poll, then unscales the result into the model's terms. The dual
// hands a basis it cannot finish to the primal, and an optimal dual basis is
// confirmed by the primal against the unscaled tolerances (no iterations when
// it holds).
static int solve_lp_with(bool dual, const spx_lp_params *par, const spx_lp_data *lp,
                         const spx_solve_hooks *hooks, spx_lp_result *res) {
  if (!par || !lp || !res) return 2010;
  int err = 0;
  GLP *g = spx_glp_create(par, lp, &err);
  if (!g) return err;
  driver_poll dp;
  dp.hooks = hooks;
  dp.g = g;
  dp.st.tlim = par->timlmt;
  dp.st.period = par->callbackfreq;
  if (hooks) {
    dp.st.user = hooks->poll;
    dp.st.userdata = hooks->polldata;
    g->logfn = driver_log;
    g->logdata = const_cast<spx_solve_hooks *>(hooks);
  }
  g->pollfn = driver_poll_fn;
  g->polldata = &dp;
  if (hooks && hooks->live) *hooks->live = g;
  if (hooks) g->model = hooks->model;
  const char *name = dual ? "Dual simplex" : "Primal simplex";
  spx_log(g, par->printlevel > 1 ? 1 : 0, "\n%s: m=%d, n=%d, nonz=%d", name, g->m, g->n, g->nonz);
  if (g->scal) spx_scale_glp(g);
  res->warm = lp->start_cstat && lp->start_rstat && load_start_basis(g, lp) ? 1 : 0;
  if (res->warm) spx_log(g, par->printlevel > 1 ? 1 : 0, "\nWarm start from the given basis.");
  int rc;
  if (dual) {
    rc = spx_dual_simplex(g);
    res->dual_xstat = g->xstat;
    res->dual_iter = g->iter;
    if (rc == 0 && (g->xstat == XSTAT_SWITCH || g->xstat == XSTAT_OPT)) {
      g->xstat = XSTAT_CONT;
      rc = spx_primal_simplex(g);
    }
  } else {
    rc = g->iusol ? spx_primal_feasfirst(g) : spx_primal_simplex(g);
  }
  if (rc == 0) rc = spx_next_best_walk(g);  // alternative optima in next-best mode
  install_result(g, lp, res);
  spx_log(g, par->printlevel > 1 ? 1 : 0, "\n%s: %s, obj=%.12g, iter=%.0f, nfact=%d", name,
          spx_xstat_name(g->xstat), res->obj, g->iter, g->nfact);
  if (hooks && hooks->live) *hooks->live = nullptr;
  spx_free_glp(&g);
  return spx_map_error(rc);
}

int spx_solve_lp(const spx_lp_params *par, const spx_lp_data *lp, const spx_solve_hooks *hooks,
                 spx_lp_result *res) {
  return solve_lp_with(false, par, lp, hooks, res);
}

int spx_solve_lp_dual(const spx_lp_params *par, const spx_lp_data *lp,
                      const spx_solve_hooks *hooks, spx_lp_result *res) {
  return solve_lp_with(true, par, lp, hooks, res);
}

}  // namespace pxi
