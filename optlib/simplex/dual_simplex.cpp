/*
 * dual_simplex.cpp - the dual simplex loop: dual phase 1 on the auxiliary
 * problem (boxed copies of the bounds, zero right-hand side) for starts that
 * bound flips cannot make dual feasible, the start of phase 2 (bound flips
 * for boxed variables, cost shifts for what is left, a small cost
 * perturbation against dual degeneracy), the iteration step (leaving row,
 * pivot row, bound-flipping ratio test, entering column, primal, dual and
 * weight updates, basis change), refactorization on request or schedule,
 * the objective cutoff, confirmation of every verdict on a fresh
 * factorization, loosening after numerical trouble, and the hand-over to the
 * primal simplex when shifts or perturbation leave the final basis dual
 * infeasible for the true costs.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "simplex/dual.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/psimplex.h"

// #define PX_DUAL_DEBUG  // per-iteration reduced-cost drift checks under prtfg bit 0x100

namespace pxi {

namespace {

// Makes every nonbasic reduced cost dual feasible: a boxed variable moves to
// the bound its reduced cost asks for, any other variable gets its cost
// shifted so that its reduced cost becomes zero. Returns the number of
// bound moves (the basic values then need recomputing). Infeasibilities
// below shift_below are always shifted: flipping for rounding noise moves
// the primal values and can make the method circle between two bases.
int make_dual_feasible(GLP *g, spx_dual_state *ds, double shift_below = 0.0) {
  const int N = g->n + g->m;
  const double inf = g->ratinf;
  int nmoves = 0;
  for (int j = 0; j < N; ++j) {
    const int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED) continue;
    const double d = g->dj[j];
    // Under artificial bounds every bound is finite and flips are allowed.
    const bool boxed = g->clb[j] > -inf && g->cub[j] < inf &&
                       (g->dphase == 3 || g->cub[j] - g->clb[j] < g->bndinf) && std::fabs(d) >= shift_below;
    if (s == CBAS_LOWER && d < -g->ceps) {
      if (boxed) { g->cbas[j] = CBAS_UPPER; ++nmoves; continue; }
    } else if (s == CBAS_UPPER && d > g->ceps) {
      if (boxed) { g->cbas[j] = CBAS_LOWER; ++nmoves; continue; }
    } else if (!(s == CBAS_FREE && std::fabs(d) > g->ceps)) {
      continue;
    }
    g->cost[j] -= d;
    g->dj[j] = 0.0;
    ++ds->nshift;
  }
  return nmoves;
}

// Perturbs the costs of nonbasic structurals away from their bound so that
// ties of the dual ratio test break; the true costs stay in ds->cost0.
void perturb_costs(GLP *g, spx_dual_state *ds) {
  const int n = g->n;
  double cmax = 0.0;
  for (int j = 0; j < n; ++j) cmax = std::max(cmax, std::fabs(ds->cost0[j]));
  const double base = 5e-7 * std::max(1.0, std::min(cmax, 1e3));
  std::mt19937 rng(40009u);
  std::uniform_real_distribution<double> U(1.0, 2.0);
  for (int j = 0; j < n; ++j) {
    const int s = g->cbas[j];
    if (s == CBAS_FIXED || s == CBAS_FREE) continue;
    const double xi = base * (1.0 + std::fabs(ds->cost0[j])) * U(rng) / std::max(1.0, cmax);
    if (s == CBAS_LOWER) g->cost[j] += xi;
    else if (s == CBAS_UPPER) g->cost[j] -= xi;
    else continue;
  }
  ds->perturbed = 1;
  g->perturb = 1;
}

// Fresh factorization, basic values and reduced costs for the current costs.
int refresh(GLP *g) {
  int rc = spx_refactor(g);
  if (rc) return rc == 2 ? 2 : 3;
  g->phase = 2;
  spx_primal_price(g);
  return 0;
}

// Sum of the infeasibilities of the basic values (for the log line).
void count_primal(GLP *g) {
  spx_eval_primal(g);
}

double dual_objective(const GLP *g) {
  double obj = 0.0;
  for (int j = 0; j < g->n; ++j) {
    double x = g->cbas[j] >= 0 ? g->xb[g->cbas[j]] : spx_nbval(g, j);
    obj += g->cost[j] * x;
  }
  return obj;
}

// The objective of the current basic solution in the model's sense.
double model_objective(const GLP *g) { return (dual_objective(g) + g->objconst) * g->osense; }

// Whether the dual bound has passed the cutoff. The objective of a dual
// feasible basis bounds the optimum from below (minimization), but only for
// the true costs: a basis that seems past the cutoff under perturbed or
// shifted costs is checked again with the true costs on a fresh
// factorization, and the run goes on with those costs when it is not past
// it (or not dual feasible for them).
bool cutoff_reached(GLP *g, spx_dual_state *ds) {
  if (!g->usecutoff) return false;
  const double cut = g->osense * g->cutoffval;  // in minimization terms
  const double tol = 1e-9 * (1.0 + std::fabs(cut));
  if (g->osense * model_objective(g) <= cut + tol) return false;
  if (ds->perturbed || ds->nshift > 0) {
    g->cost = ds->cost0;
    g->perturb = 0;
    ds->perturbed = 0;
    ds->nshift = 0;
    g->phase = 2;
    spx_primal_price(g);
    if (g->ndinf > 0) return false;
    if (g->osense * model_objective(g) <= cut + tol) return false;
  } else if (g->ndinf > 0) {
    return false;
  }
  spx_log(g, g->prtfg > 1, "\nWarning: stopping at cutoff obj=%e ", model_objective(g));
  return true;
}

// After numerical trouble: a larger relative pivot threshold for the next
// factorizations (by 0.02, at most 0.9) and a primal tolerance ten times
// larger within its range.
void loosen_tolerances(GLP *g) {
  const double u = g->mkweps + 0.02;
  if (u <= 0.9 && spx_lu_set_dou_option(g, 1103, u) == 0)
    spx_log(g, g->prtfg, "\n%c%6d %8.0f : new _mkweps:%g, fiter:%d, rcond:%g, cond2est:%g",
            g->phasech, g->nfact, g->iter, u, g->fiter, g->rcond, g->cond2est);
  if (10.0 * g->reps >= g->repsmin && 10.0 * g->reps <= g->repsmax) {
    g->reps *= 10.0;
    spx_log(g, g->prtfg, "\n%c%6d %8.0f : new reps:%e (factor:%e)", g->phasech, g->nfact,
            g->iter, g->reps, 10.0);
  }
}

// Nonbasic variables whose reduced cost has the wrong sign and which cannot
// be flipped to their other bound (free, or bounded on one side only).
int count_unboxed_dinf(const GLP *g) {
  const int N = g->n + g->m;
  const double inf = g->ratinf;
  int cnt = 0;
  for (int j = 0; j < N; ++j) {
    const int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED) continue;
    if (g->clb[j] > -inf && g->cub[j] < inf && g->cub[j] - g->clb[j] < g->bndinf) continue;
    const double d = g->dj[j];
    if ((s == CBAS_LOWER && d < -g->ceps) || (s == CBAS_UPPER && d > g->ceps) ||
        (s == CBAS_FREE && std::fabs(d) > g->ceps))
      ++cnt;
  }
  return cnt;
}

// Runs dual iterations until xstat leaves XSTAT_CONT. Returns 0 (status in
// xstat), 2 out of memory, 3 numerical give-up, 9 user break; the costs may
// be left shifted or perturbed (the true ones stay in ds->cost0).
int dual_loop(GLP *g, spx_dual_state *ds) {
  const int m = g->m, n = g->n, N = n + m;
  (void)n;
  const int maxupd = std::max(20, g->refactfrq);
  int nnumerr = 0, nchkopt = 0;
  int rc = 0;
  while (g->xstat == XSTAT_CONT) {
    if (g->wfact == WFACT_NO && g->fiter > 0) {
      if (g->fiter >= maxupd) g->wfact = WFACT_REFACT;
      else if (spx_lu_need_refactor(g) != 0) g->wfact = WFACT_DENSETA;
    }
    if (g->wfact != WFACT_NO) {
      g->wfact_cnt[g->wfact]++;
      if (g->prtfg & 0x8)
        spx_log(g, g->prtfg, "\n%c%6d %8.0f : refactor (%s)", g->phasech, g->nfact, g->iter,
                spx_wfact_name(g->wfact));
      rc = refresh(g);
      if (rc) return rc;
      if (g->dphase == 3) {
        // the artificial-bounds phase prices with its own orientation
        if (spx_price_phase3(g, ds) > 0) spx_compute_xb(g);
        spx_redcost_adapt3(g, ds);
        if (g->prtfg & 0x8)
          spx_log(g, g->prtfg, "\n%c%6d %8.0f : ndinf=%d, dinfsum=%g", g->phasech, g->nfact, g->iter,
                  g->ndinf, g->dinfsum);
        g->wfact = WFACT_NO;
      }
      // rounding may leave small dual infeasibilities: repair them as at the start
      if (g->dphase == 2 && cutoff_reached(g, ds)) {
        g->xstat = XSTAT_CUTOFF;
        break;
      }
      if (g->dphase != 3 && g->ndinf > 0) {
        // phase 1 flips (its shifts would come back with the true costs)
        const int nsh = ds->nshift,
                  nmv = make_dual_feasible(g, ds, g->dphase == 1 ? 0.0 : 1e3 * g->ceps);
        if (nmv > 0) spx_compute_xb(g);
        if (g->prtfg & 0x8)
          spx_log(g, g->prtfg, "\n%c%6d %8.0f : ndinf=%d (max %g): %d flips, %d shifts",
                  g->phasech, g->nfact, g->iter, g->ndinf, g->dinfmax, nmv, ds->nshift - nsh);
      }
    }
    double delta = 0.0;
    int ldir = -1, r3 = -1;
    if (g->dphase == 3) {
      r3 = spx_dual_pick_row3(g, ds, &ldir);
      if (r3 < 0) {
        if (g->xstat != XSTAT_CONT) break;
        if (++nchkopt > 100) {  // circling: the primal simplex finishes
          g->xstat = XSTAT_SWITCH;
          break;
        }
        continue;
      }
      const int v = g->rbas[r3];
      delta = ldir == 1 ? g->xb[r3] - g->cub[v] : g->xb[r3] - g->clb[v];
    }
    const int r = g->dphase == 3 ? r3 : spx_dual_chuzr(g, ds, &delta);
    if (r < 0) {
      if (g->fiter > 0) {
        g->wfact = WFACT_CHKOPT;
        if (++nchkopt > 100) {  // circling: the primal simplex finishes
          g->xstat = XSTAT_SWITCH;
          break;
        }
        continue;
      }
      g->xstat = g->dphase == 2 && cutoff_reached(g, ds) ? XSTAT_CUTOFF : XSTAT_OPT;
      break;
    }
    g->pivi = r;
    spx_pivot_row(g);  // rho = e_r B^-1 in g->rho, the row alpha_r in g->prow
    double wr = 0.0;
    for (int i = 0; i < m; ++i) wr += g->rho.val[i] * g->rho.val[i];
    ds->w[r] = std::max(wr, 1e-4);
    double t = 0.0;
    int q;
    if (g->dphase == 3) {
      spx_dual_orient_row3(g, ds, r, ldir);
      q = spx_dual_ratio_bfrt3(g, ds, r, ldir);
    } else {
      q = spx_dual_bfrt(g, delta, ds, &t);
    }
    if (q < 0) {
      if (g->fiter > 0) {
        g->wfact = WFACT_CHKFSB;
        continue;
      }
      g->pivi_xray = r;
      if (g->cond2est > 1e15 && g->dpswitch < 5) {
        // a dual ray of a nearly singular basis is not trusted
        ++g->dpswitch;
        spx_log(g, g->prtfg, "\nWARNING: ignoring infeasibility signal, set xstat:%d", XSTAT_SWITCH);
        loosen_tolerances(g);
        g->xstat = XSTAT_SWITCH;
        break;
      }
      g->xstat = XSTAT_INF;
      break;
    }
    // entering column, filled dense (LU hook: sparse solves; the layer
    // finds its nonzeros)
    for (int i = 0; i < m; ++i) g->pcol.val[i] = 0.0;
    for (int k = g->cbeg[q]; k < g->cbeg[q] + g->clen[q]; ++k)
      g->pcol.val[g->cind[k]] = g->cval[k];
    g->pcol.nnz = -1;
    (void)spx_lu_ftran(g, &g->pcol, &g->pcol, 1);
    const double arq = g->pcol.val[r];
    const double arow = g->prow.val[q];
    if (std::fabs(arq - arow) > 1e-7 * (1.0 + std::fabs(arq)) || std::fabs(arq) < 1e-11) {
      g->wfact = WFACT_NUMERR;
      if (g->fiter == 0 && ++nnumerr > 20) {
        // a fresh factorization keeps disagreeing with itself: loosen and let
        // the primal simplex go on, a bounded number of times
        if (g->dpswitch >= 5) return 3;
        ++g->dpswitch;
        loosen_tolerances(g);
        g->xstat = XSTAT_SWITCH;
        break;
      }
      if (g->fiter == 0) {
        // a fresh factorization disagrees with itself: give the column up for now
        g->cmask[q] |= CMASK_REJECTED;
        g->nrejcol++;
      }
      continue;
    }
    const double sgn = delta < 0 ? -1.0 : 1.0;
    const int p = g->rbas[r];
    if (g->dphase == 3) {
      // degenerate-step bookkeeping, then the update along the oriented row
      // (it reads the passed breakpoints before their flips are applied)
      spx_dual_degenerate3(g, ds, q);
      spx_dual_update_dj3(g, ds, q, p);
    }
#ifdef PX_DUAL_DEBUG
    if (g->prtfg & 0x100)
      spx_log(g, g->prtfg, "\n  q=%d st=%d dj=%g a=%g lb=%g ub=%g delta=%g", q, g->cbas[q], g->dj[q],
              g->prow.val[q], g->clb[q], g->cub[q], delta);
#endif
    // dual update along the pivot row
    if (g->dphase != 3 && t != 0.0) {
      for (int j = 0; j < N; ++j) {
        if (g->cbas[j] >= 0) continue;
        const double a = g->prow.val[j];
        if (a != 0.0) g->dj[j] -= t * sgn * a;
      }
    }
    // bound flips and their effect on the basic values
    if (!ds->flips.empty()) {
      spx_vec fv;
      fv.val.assign(m, 0.0);
      for (int j : ds->flips) {
        double dx;
        if (g->cbas[j] == CBAS_LOWER) {
          dx = g->cub[j] - g->clb[j];
          g->cbas[j] = CBAS_UPPER;
        } else {
          dx = g->clb[j] - g->cub[j];
          g->cbas[j] = CBAS_LOWER;
        }
        for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k)
          fv.val[g->cind[k]] += g->cval[k] * dx;
      }
      (void)spx_lu_ftran(g, &fv, &fv, 0);
      for (int i = 0; i < m; ++i) g->xb[i] -= fv.val[i];
    }
    // primal step: the leaving variable goes to its violated bound
    // the side is the one chosen by the row selection: flips move x_r toward
    // that bound but never decide the side
    const bool to_lower = delta < 0;
    const double bound = to_lower ? g->clb[p] : g->cub[p];
    const double thetap = (g->xb[r] - bound) / arq;
    const double xq = spx_nbval(g, q) + thetap;
    for (int i = 0; i < m; ++i) {
      const double a = g->pcol.val[i];
      if (a != 0.0) g->xb[i] -= thetap * a;
    }
    // weights need tau = B^-1 rho of the old basis
    ds->tau = g->rho.val;
    {
      spx_vec v;
      v.val.swap(ds->tau);
      (void)spx_lu_ftran(g, &v, &v, 0);
      ds->tau.swap(v.val);
    }
    spx_dual_update_weights(g, ds, r, ds->w[r]);
    // basis change
    g->rbas[r] = q;
    g->cbas[q] = r;
    g->cbas[p] = g->clb[p] == g->cub[p] ? CBAS_FIXED : to_lower ? CBAS_LOWER : CBAS_UPPER;
    g->xb[r] = xq;
    g->dj[q] = 0.0;
    if (g->dphase != 3) g->dj[p] = -sgn * t;
    g->pivj = q;
    g->vleave = p;
    g->pivcoe = arq;
    g->iter += 1.0;
    g->fiter++;
    if (spx_lu_update(g) != 0) g->wfact = WFACT_BUPERR;
    if (g->nrejcol > 0) {
      for (int j = 0; j < N; ++j) g->cmask[j] &= ~CMASK_REJECTED;
      g->nrejcol = 0;
    }
#ifdef PX_DUAL_DEBUG
    // compares the updated reduced costs with recomputed ones
    if ((g->prtfg & 0x100) && g->wfact == WFACT_NO) {
      std::vector<double> dj0 = g->dj;
      g->phase = 2;
      spx_primal_price(g);
      double mx = 0.0;
      int jm = -1;
      for (int j = 0; j < N; ++j)
        if (g->cbas[j] < 0 && std::fabs(dj0[j] - g->dj[j]) > mx) { mx = std::fabs(dj0[j] - g->dj[j]); jm = j; }
      if (mx > 1e-6)
        spx_log(g, g->prtfg, "\n%c%6d %8.0f : dj drift %g at %d (q=%d p=%d t=%g nflips=%d)", g->phasech,
                g->nfact, g->iter, mx, jm, q, p, t, (int)ds->flips.size());
    }
#endif
    if (static_cast<long>(g->iter) % 100 == 0) {
      count_primal(g);
      spx_log(g, g->prtfg, "\n%c%6d %8.0f : npinf=%d sumpinf=%e obj=%.10e", g->phasech,
              g->nfact, g->iter, g->npinf, g->pinfsum, dual_objective(g));
    }
    if (g->ilim >= 0 && g->iter + g->iter0 >= g->ilim) {
      g->xstat = XSTAT_ITERLIM;
      break;
    }
    if (g->pollfn) {
      const int pr = g->pollfn(g->polldata);
      if (pr > 0) {
        g->xstat = XSTAT_TIMELIM;
        break;
      }
      if (pr < 0) {
        g->xstat = XSTAT_CTRLC;
        return 9;
      }
    }
  }
  return 0;
}

// Bound classes of a variable for the auxiliary problem.
enum { AUX_BOXED, AUX_LOWER, AUX_UPPER, AUX_FREE };

int aux_class(const GLP *g, double lb, double ub) {
  const double inf = g->ratinf;
  const bool lo = lb > -inf, up = ub < inf;
  if (lo && up && ub - lb < g->bndinf) return AUX_BOXED;
  if (lo) return AUX_LOWER;
  if (up) return AUX_UPPER;
  return AUX_FREE;
}

// Dual phase 1: makes the basis dual feasible for the variables that bound
// flips cannot repair by solving the auxiliary problem
//   min c x  s.t.  A x = 0,  x in [0,0] (boxed), [0,1] (lower bound only),
//   [-1,0] (upper bound only), [-1000,1000] (free),
// with the same iterations; every variable of that problem is boxed, so any
// basis is dual feasible for it, and its optimum is zero exactly when a
// basis dual feasible for the true bounds exists (that basis is then its
// optimal one). Afterwards the true bounds and right-hand side come back and
// each nonbasic variable takes the bound its reduced cost asks for; what the
// auxiliary optimum leaves infeasible (a dual infeasible LP) is shifted by
// the caller and settled by the primal simplex. Returns as dual_loop; the
// status is XSTAT_CONT unless a limit or break ended the run.
int dual_phase1(GLP *g, spx_dual_state *ds) {
  const int m = g->m, N = g->n + g->m;
  const int nunboxed = count_unboxed_dinf(g);
  const std::vector<double> lb0 = g->clb, ub0 = g->cub, rhs0 = g->rhs;
  std::vector<char> cls(N);
  for (int j = 0; j < N; ++j) {
    cls[j] = static_cast<char>(aux_class(g, lb0[j], ub0[j]));
    switch (cls[j]) {
      case AUX_BOXED: g->clb[j] = g->cub[j] = 0.0; break;
      case AUX_LOWER: g->clb[j] = 0.0; g->cub[j] = 1.0; break;
      case AUX_UPPER: g->clb[j] = -1.0; g->cub[j] = 0.0; break;
      default: g->clb[j] = -1000.0; g->cub[j] = 1000.0; break;
    }
    if (g->cbas[j] >= 0) continue;
    if (cls[j] == AUX_BOXED) g->cbas[j] = CBAS_FIXED;
    else g->cbas[j] = g->dj[j] >= 0.0 ? CBAS_LOWER : CBAS_UPPER;
  }
  for (int i = 0; i < m; ++i) g->rhs[i] = 0.0;
  g->dphase = 1;
  g->phasech = 'd';
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : Phase 1 started: ndinf=%d", g->phasech, g->nfact, g->iter,
          nunboxed);
  spx_compute_xb(g);
  int rc = dual_loop(g, ds);
  // true bounds, right-hand side and costs; nonbasic statuses from the signs
  g->clb = lb0;
  g->cub = ub0;
  g->rhs = rhs0;
  g->cost = ds->cost0;
  ds->nshift = 0;
  g->phasech = 'D';
  for (int j = 0; j < N; ++j) {
    if (g->cbas[j] >= 0) continue;
    switch (cls[j]) {
      case AUX_BOXED:
        g->cbas[j] = lb0[j] == ub0[j] ? CBAS_FIXED : g->dj[j] >= 0.0 ? CBAS_LOWER : CBAS_UPPER;
        break;
      case AUX_LOWER: g->cbas[j] = CBAS_LOWER; break;
      case AUX_UPPER: g->cbas[j] = CBAS_UPPER; break;
      default: g->cbas[j] = CBAS_FREE; break;
    }
  }
  g->dphase = 2;
  g->phase = 2;
  spx_primal_price(g);
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : Phase 1 ended: %s, ndinf=%d", g->phasech, g->nfact,
          g->iter, spx_xstat_name(g->xstat), count_unboxed_dinf(g));
  if (rc == 0 && (g->xstat == XSTAT_OPT || g->xstat == XSTAT_INF || g->xstat == XSTAT_SWITCH))
    g->xstat = XSTAT_CONT;
  return rc;
}

// Dual phase with artificial bounds: every infinite bound is replaced by the
// large bound (bndinf), free columns start at their artificial lower bound,
// and with every variable boxed, bound moves make any basis dual feasible.
// The phase runs its own pricing, row choice, ratio test and dual update.
// Afterwards the true bounds and costs come back. An optimum or a proof of
// infeasibility that leans on no artificial bound is the answer; otherwise a
// nonbasic variable left at an artificial bound moves to its true finite
// bound (or becomes free) and the primal simplex settles the LP from there.
// Returns as dual_loop.
int dual_phase3(GLP *g, spx_dual_state *ds) {
  const int N = g->n + g->m;
  const double big = g->bndinf;
  const std::vector<double> lb0 = g->clb, ub0 = g->cub;
  int nclipped = 0;
  for (int j = 0; j < N; ++j) {
    if (g->clb[j] < -big) { g->clb[j] = -big; ++nclipped; }
    if (g->cub[j] > big) { g->cub[j] = big; ++nclipped; }
    if (g->cbas[j] == CBAS_FREE) g->cbas[j] = CBAS_LOWER;
  }
  g->dphase = 3;
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : Phase 3 started: %d artificial bounds of %g", g->phasech, g->nfact,
          g->iter, nclipped, big);
  ds->iter3start = g->iter;
  ds->olditer = g->iter;
  ds->olddeg = g->ndegen;
  ds->degrun = 0;
  ds->cepsmin = std::min(g->ceps, 1e-9);
  ds->cepsmax = std::max(g->ceps, 1e-5);
  spx_primal_price(g);
  (void)spx_price_phase3(g, ds);
  ds->ndinf_prev = g->ndinf;
  spx_compute_xb(g);
  int rc = dual_loop(g, ds);
  const double inf = g->ratinf;
  int nartificial = 0;
  // a dual ray whose row is infeasible only against an artificial bound
  // proves nothing for the true bounds
  if (g->xstat == XSTAT_INF && g->pivi_xray >= 0 && g->pivi_xray < g->m) {
    const int v = g->rbas[g->pivi_xray];
    const double x = g->xb[g->pivi_xray];
    if ((x < g->clb[v] - g->reps && lb0[v] <= -inf) || (x > g->cub[v] + g->reps && ub0[v] >= inf))
      ++nartificial;
  }
  g->clb = lb0;
  g->cub = ub0;
  g->cost = ds->cost0;
  g->perturb = 0;
  ds->perturbed = 0;
  ds->nshift = 0;
  for (int j = 0; j < N; ++j) {
    const int s = g->cbas[j];
    if (s == CBAS_LOWER && lb0[j] <= -inf) {
      g->cbas[j] = ub0[j] < inf ? CBAS_UPPER : CBAS_FREE;
      ++nartificial;
    } else if (s == CBAS_UPPER && ub0[j] >= inf) {
      g->cbas[j] = lb0[j] > -inf ? CBAS_LOWER : CBAS_FREE;
      ++nartificial;
    }
  }
  g->dphase = 2;
  g->phase = 2;
  g->phasech = 'D';
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : Phase 3 ended: %s, %d at artificial bounds", g->phasech, g->nfact,
          g->iter, spx_xstat_name(g->xstat), nartificial);
  if (rc == 0 && (g->xstat == XSTAT_UNB || g->xstat == XSTAT_INFORUNB ||
                  ((g->xstat == XSTAT_OPT || g->xstat == XSTAT_INF) && nartificial > 0)))
    g->xstat = XSTAT_SWITCH;
  return rc;
}

}  // namespace

int spx_dual_simplex(GLP *g) {
  const int m = g->m, n = g->n, N = n + m;
  g->phasech = 'D';
  g->pord = 1;
  if (g->nofact || g->rbas.empty() || (m > 0 && g->rbas[0] < 0)) {
    if (spx_slack_basis(g) != 0) return 2;
  }
  if (g->rbeg.empty()) spx_build_row_copy(g);
  spx_log(g, g->prtfg, "\nEntering dual simplex. (m=%d, n=%d, nonz=%d, xstat=%d)", m, n, g->nonz,
          g->xstat);
  spx_dual_state ds;
  ds.cost0 = g->cost;
  ds.tau.assign(m, 0.0);
  g->xstat = XSTAT_CONT;
  g->dphase = 0;
  int rc = refresh(g);
  if (rc) return rc;
  spx_dual_init_weights(g, &ds);
  if (g->dphaseopt == 3) {
    rc = dual_phase3(g, &ds);
    if (rc == 0 && g->xstat == XSTAT_CONT) rc = refresh(g);
  } else if (count_unboxed_dinf(g) > 0) {
    rc = dual_phase1(g, &ds);
    if (rc == 0 && g->xstat == XSTAT_CONT) rc = refresh(g);
  }
  g->dphase = 2;
  if (rc == 0 && g->xstat == XSTAT_CONT) {
    if (make_dual_feasible(g, &ds) > 0) spx_compute_xb(g);
    perturb_costs(g, &ds);
    spx_primal_price(g);
    if (make_dual_feasible(g, &ds) > 0) spx_compute_xb(g);
    rc = dual_loop(g, &ds);
  }
  if (rc) {
    g->cost = ds.cost0;
    g->perturb = 0;
    return rc;
  }
  // back to the true costs; a basis that is no longer dual feasible goes to
  // the primal simplex
  g->cost = ds.cost0;
  g->perturb = 0;
  for (int j = 0; j < N; ++j) g->cmask[j] &= ~CMASK_REJECTED;
  g->nrejcol = 0;
  rc = refresh(g);
  if (rc) return rc;
  count_primal(g);
  if (g->xstat == XSTAT_OPT && (g->ndinf > 0 || g->npinf > 0)) g->xstat = XSTAT_SWITCH;
  g->pobj = dual_objective(g);
  g->obj = (g->pobj + g->objconst) * g->osense;
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : new xstat(%d):%s, obj=%.12e, shifts=%d", g->phasech,
          g->nfact, g->iter, g->xstat, spx_xstat_name(g->xstat), g->obj, ds.nshift);
  return 0;
}

}  // namespace pxi
