/*
 * psimplex.cpp - the primal simplex: a composite method that minimizes the
 * sum of infeasibilities until the basis is feasible and then the cost, with
 * devex pricing, the Harris ratio test, basis updates through the LU layer
 * with periodic refactorization, cost perturbation against stalling, and
 * confirmation of every verdict on a fresh factorization.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/psimplex.h"

namespace pxi {

namespace {

// Perturbs the costs of the structurals slightly in the direction that
// keeps their reduced costs dual feasible, to break ties of degenerate
// vertices. The true costs stay in cost_orig.
void perturb_costs(GLP *g) {
  const int n = g->n;
  if (g->cost_orig.empty()) g->cost_orig = g->cost;
  std::mt19937 rng(10007u + static_cast<unsigned>(g->nfact));
  std::uniform_real_distribution<double> U(0.5, 1.0);
  double cmax = 0.0;
  for (int j = 0; j < n; ++j) cmax = std::max(cmax, std::fabs(g->cost_orig[j]));
  double base = 1e-6 * std::max(1.0, std::min(cmax, 1e3));
  for (int j = 0; j < n; ++j) {
    double xi = base * (1.0 + std::fabs(g->cost_orig[j])) * U(rng) / std::max(1.0, cmax);
    xi = std::max(xi, 1e-9);
    switch (g->cbas[j]) {
      case CBAS_LOWER: g->cost[j] = g->cost_orig[j] + xi; break;
      case CBAS_UPPER: g->cost[j] = g->cost_orig[j] - xi; break;
      case CBAS_FIXED:
      case CBAS_FREE: break;
      default: g->cost[j] = g->cost_orig[j] + (U(rng) < 0.75 ? xi : -xi); break;
    }
  }
  g->perturb = 1;
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : cost perturbation, size %g", g->phasech, g->nfact,
          g->iter, base);
}

// Widens the finite bounds of the variables by small random amounts so that
// degenerate vertices split apart; nonbasic variables move with their bound.
// The true bounds stay in clb0/cub0 until remove_bound_perturbation.
void perturb_bounds(GLP *g, std::vector<double> &clb0, std::vector<double> &cub0) {
  const int N = g->n + g->m;
  clb0 = g->clb;
  cub0 = g->cub;
  std::mt19937 rng(20011u + static_cast<unsigned>(g->nfact));
  std::uniform_real_distribution<double> U(0.5, 1.0);
  const double inf = g->ratinf;
  for (int j = 0; j < N; ++j) {
    double lb = g->clb[j], ub = g->cub[j];
    if (lb == ub) continue;
    if (lb > -inf) g->clb[j] = lb - 1e-7 * (1.0 + std::fabs(lb)) * U(rng) * 10.0;
    if (ub < inf) g->cub[j] = ub + 1e-7 * (1.0 + std::fabs(ub)) * U(rng) * 10.0;
  }
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : bound perturbation", g->phasech, g->nfact, g->iter);
}

void remove_bound_perturbation(GLP *g, std::vector<double> &clb0, std::vector<double> &cub0) {
  g->clb = clb0;
  g->cub = cub0;
  clb0.clear();
  cub0.clear();
}

void remove_perturbation(GLP *g) {
  if (!g->cost_orig.empty()) g->cost = g->cost_orig;
  g->perturb = 0;
}

void log_line(GLP *g) {
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : npinf=%d sumpinf=%e ndinf=%d obj=%.10e", g->phasech,
          g->nfact, g->iter, g->npinf, g->pinfsum, g->ndinf, g->pobj);
}

double current_objective(const GLP *g) {
  double obj = 0.0;
  const int N = g->n + g->m;
  const std::vector<double> &c = g->cost_orig.empty() ? g->cost : g->cost_orig;
  for (int j = 0; j < g->n; ++j)
    if (g->cbas[j] < 0) obj += c[j] * spx_nbval(g, j);
  for (int i = 0; i < g->m; ++i) {
    int j = g->rbas[i];
    if (j < g->n) obj += c[j] * g->xb[i];
  }
  (void)N;
  return obj;
}

// Largest primal and dual infeasibility of the current point measured in the
// model's (unscaled) units: tolerances hold in the scaled space, where a
// small column scale can hide a large violation.
void unscaled_infeasibilities(const GLP *g, double *pinf, double *dinf) {
  *pinf = 0.0;
  *dinf = 0.0;
  if (!g->scaled) return;
  for (int i = 0; i < g->m; ++i) {
    int j = g->rbas[i];
    double x = g->xb[i], v = 0.0;
    if (x < g->clb[j]) v = g->clb[j] - x;
    else if (x > g->cub[j]) v = x - g->cub[j];
    *pinf = std::max(*pinf, v * g->cscale[j]);
  }
  for (int j = 0; j < g->n + g->m; ++j) {
    int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED) continue;
    double d = g->dj[j], v = s == CBAS_LOWER ? -d : s == CBAS_UPPER ? d : std::fabs(d);
    if (v > 0) *dinf = std::max(*dinf, v / g->cscale[j]);
  }
}

}  // namespace

int spx_primal_simplex(GLP *g) {
  const int m = g->m;
  g->phasech = 'P';
  g->pord = 0;
  if (g->nofact || g->rbas.empty() || (m > 0 && g->rbas[0] < 0)) {
    if (psetbas(g, nullptr) != 0) return 2;
  }
  spx_log(g, g->prtfg, "\nEntering primal simplex. (m=%d, n=%d, nonz=%d, xstat=%d)", m, g->n,
          g->nonz, g->xstat);
  g->xstat = XSTAT_CONT;
  g->wfact = WFACT_INIT;
  if (g->rbeg.empty()) spx_build_row_copy(g);
  int ndegen_run = 0, nperturb = 0, nrelease = 0;
  bool dj_valid = false;
  std::vector<double> clb0, cub0;  // true bounds while they are perturbed
  int nbperturb = 0;
  int last_q = -1;
  int rc = 0;
  const int maxupd = std::max(20, g->refactfrq);
  constexpr int kMaxOptChecks = 50;
  int nchkopt = 0;       // optimality checks on a fresh factorization this run
  bool settled = false;  // the check bound was reached: no more dual re-runs
  while (g->xstat == XSTAT_CONT) {
    if (g->wfact == WFACT_NO && g->fiter > 0) {
      if (g->fiter >= maxupd) g->wfact = WFACT_REFACT;
      else if (spx_lu_need_refactor(g) != 0) g->wfact = WFACT_DENSETA;
      if (g->wfact != WFACT_NO) g->wfact_cnt[g->wfact]++;
    }
    if (g->wfact != WFACT_NO) {
      rc = spx_refactor(g);
      if (rc) return rc == 2 ? 2 : 3;
      dj_valid = false;
    }
    int oldphase = g->phase;
    spx_eval_primal(g);
    if (g->phase == 1 || oldphase != 2 || !dj_valid) {
      spx_primal_price(g);
      dj_valid = g->phase == 2;
    }
    int q = spx_primal_chuzc(g);
    if (q < 0 && g->nrejcol > 0 && nrelease < 20) {
      // no candidate left but rejected ones: give them another chance
      ++nrelease;
      for (int j = 0; j < g->n + m; ++j) g->cmask[j] &= ~CMASK_REJECTED;
      g->nrejcol = 0;
      g->wfact = WFACT_REFACT;
      continue;
    }
    if (q < 0) {
      // Confirm on a fresh factorization. When the fresh factors keep showing
      // dual infeasibilities at the level of their own rounding, every check
      // leads to a few degenerate pivots and the next check: past a bound on
      // the checks of one run the verdict stands as it is.
      if (g->fiter > 0 && (g->npinf > 0 || nchkopt < kMaxOptChecks)) {
        if (g->npinf == 0) ++nchkopt;
        g->wfact = g->npinf ? WFACT_CHKFSB : WFACT_CHKOPT;
        g->wfact_cnt[g->wfact]++;
        continue;
      }
      if (g->fiter > 0 && !settled) {
        settled = true;
        spx_log(g, g->prtfg, "\n%c%6d %8.0f : optimality confirmed %d times, verdict kept",
                g->phasech, g->nfact, g->iter, nchkopt);
      }
      if (!clb0.empty()) {  // verdicts hold for the true bounds only
        remove_bound_perturbation(g, clb0, cub0);
        g->wfact = WFACT_ENDPERT;
        g->wfact_cnt[WFACT_ENDPERT]++;
        continue;
      }
      if (g->npinf > 0) {
        g->xstat = XSTAT_INF;
        break;
      }
      if (g->perturb) {
        remove_perturbation(g);
        dj_valid = false;
        g->wfact = WFACT_ENDPERT;
        g->wfact_cnt[WFACT_ENDPERT]++;
        continue;
      }
      g->xstat = XSTAT_OPT;
      break;
    }
    int dir = (g->cbas[q] == CBAS_UPPER || (g->cbas[q] == CBAS_FREE && g->dj[q] > 0)) ? -1 : 1;
    // entering column, a sparse right-hand side (LU hook: sparse solves)
    spx_lu_load_column(g, &g->pcol, q);
    (void)spx_lu_ftran(g, &g->pcol, &g->pcol, 1);
    int leavestat = CBAS_LOWER;
    spx_primal_chuzr(g, q, dir, &leavestat);
    g->pivj = q;
    if (g->pivi == -2) {
      if (g->fiter > 0) {
        g->wfact = WFACT_CHKUNB;
        g->wfact_cnt[WFACT_CHKUNB]++;
        continue;
      }
      if (g->phase == 2) {
        if (g->perturb) {  // the ray may be an artefact of the shifted costs
          remove_perturbation(g);
          dj_valid = false;
          g->wfact = WFACT_ENDPERT;
          continue;
        }
        if (!clb0.empty()) {
          remove_bound_perturbation(g, clb0, cub0);
          g->wfact = WFACT_ENDPERT;
          continue;
        }
        g->pivj_xray = q;
        g->xstat = XSTAT_UNB;
        break;
      }
      // no limit in the feasibility phase: the column is unusable for now
      spx_log(g, g->prtfg, "\n%c%6d %8.0f : rejecting column %d (no ratio in phase 1)",
              g->phasech, g->nfact, g->iter, q);
      g->cmask[q] |= CMASK_REJECTED;
      g->nrejcol++;
      continue;
    }
    const double theta = g->mrat;
    // apply the step to the basic values
    for (int i = 0; i < m; ++i) {
      double a = g->pcol.val[i];
      if (a != 0.0) g->xb[i] -= dir * theta * a;
    }
    g->iter += 1.0;
    g->fiter++;
    if (theta <= 1e-12) {
      ++g->ndegen;
      ++ndegen_run;
    } else {
      ndegen_run = 0;
    }
    if (g->pivi == -1) {  // bound flip
      g->cbas[q] = (g->cbas[q] == CBAS_LOWER) ? CBAS_UPPER : CBAS_LOWER;
    } else {
      const int r = g->pivi;
      const int jl = g->rbas[r];
      g->vleave = jl;
      g->pivcoe = g->pcol.val[r];
      double xq = spx_nbval(g, q) + dir * theta;
      // devex weights and reduced costs need the pivot row of the old basis
      spx_pivot_row(g);
      double arow = g->prow.val[q];
      if (std::fabs(arow - g->pivcoe) > 1e-7 * (1.0 + std::fabs(g->pivcoe))) {
        // the row and the column disagree: the factors have drifted
        g->wfact = WFACT_NUMERR;
        g->wfact_cnt[WFACT_NUMERR]++;
        if (g->fiter > 1) {
          g->iter -= 1.0;
          for (int i = 0; i < m; ++i) {
            double a = g->pcol.val[i];
            if (a != 0.0) g->xb[i] += dir * theta * a;
          }
          continue;
        }
      }
      spx_primal_update_weights(g, q, jl, g->phase == 2 && dj_valid);
      g->rbas[r] = q;
      g->cbas[q] = r;
      g->cbas[jl] = leavestat;
      g->xb[r] = xq;
      if (g->fiter > 0 && g->wfact == WFACT_NO) {
        int urc = spx_lu_update(g);
        if (urc != 0) {
          g->wfact = WFACT_BUPERR;
          g->wfact_cnt[WFACT_BUPERR]++;
        }
      } else {
        g->wfact = g->wfact == WFACT_NO ? WFACT_REFACT : g->wfact;
      }
      if (q == last_q && theta <= 1e-12) ++g->cnt;
      last_q = jl;
    }
    if (g->nrejcol > 0 && theta > 1e-12) {  // progress: release rejected columns
      for (int j = 0; j < g->n + m; ++j) g->cmask[j] &= ~CMASK_REJECTED;
      g->nrejcol = 0;
    }
    if (ndegen_run > 50 + m / 20 && clb0.empty() && nbperturb < 2) {
      ++nbperturb;
      perturb_bounds(g, clb0, cub0);
      g->wfact = WFACT_REFACT;  // nonbasic values moved: recompute the basic ones
      ndegen_run = 0;
    } else if (ndegen_run > 50 + m / 20 && g->phase == 2 && !g->perturb && nperturb < 3) {
      ++nperturb;
      perturb_costs(g);
      dj_valid = false;
      ndegen_run = 0;
    }
    if (static_cast<long>(g->iter) % 100 == 0) {
      g->pobj = current_objective(g);
      log_line(g);
    }
    if (g->ilim >= 0 && g->iter + g->iter0 >= g->ilim) {
      g->xstat = XSTAT_ITERLIM;
      break;
    }
    if (g->pollfn) {
      int p = g->pollfn(g->polldata);
      if (p > 0) {
        g->xstat = XSTAT_TIMELIM;
        break;
      }
      if (p < 0) {
        g->xstat = XSTAT_CTRLC;
        return 9;
      }
    }
  }
  if (g->perturb) {
    remove_perturbation(g);
  }
  if (!clb0.empty()) remove_bound_perturbation(g, clb0, cub0);
  // final values and reduced costs on a fresh factorization
  rc = spx_refactor(g);
  if (rc) return rc == 2 ? 2 : 3;
  spx_eval_primal(g);
  if (g->xstat == XSTAT_OPT && g->npinf > 0 && ++g->nloop < 10) {
    // the fresh factorization lost feasibility: go on from here
    g->xstat = XSTAT_CONT;
    return spx_primal_simplex(g);
  }
  spx_primal_price(g);
  if (settled && g->xstat == XSTAT_OPT) {
    // the settled verdict holds only for dual infeasibilities at noise level
    double upinf, udinf, dmax = 0.0;
    unscaled_infeasibilities(g, &upinf, &udinf);
    for (int j = 0; j < g->n + m; ++j) {
      const int st = g->cbas[j];
      if (st >= 0 || st == CBAS_FIXED) continue;
      const double d = g->dj[j];
      dmax = std::max(dmax, st == CBAS_LOWER ? -d : st == CBAS_UPPER ? d : std::fabs(d));
    }
    if (std::max(udinf, dmax) > 100.0 * g->ceps0) settled = false;
  }
  if (g->xstat == XSTAT_OPT && g->ndinf > 0 && g->phase == 2 && !settled && ++g->nloop < 10) {
    g->xstat = XSTAT_CONT;
    return spx_primal_simplex(g);
  }
  if (g->xstat == XSTAT_OPT && g->nloop < 10) {
    double upinf, udinf;
    unscaled_infeasibilities(g, &upinf, &udinf);
    bool more = false;
    if (upinf > g->reps0 && g->reps > 1e-12) {
      g->reps = std::max(1e-12, g->reps * std::max(1e-3, g->reps0 / upinf));
      more = true;
    }
    if (udinf > g->ceps0 && g->ceps > 1e-12 && !settled) {
      g->ceps = std::max(1e-12, g->ceps * std::max(1e-3, g->ceps0 / udinf));
      more = true;
    }
    if (more) {
      ++g->nloop;
      spx_log(g, g->prtfg, "\n%c%6d %8.0f : unscaled infeasibilities %g/%g, tolerances now %g/%g",
              g->phasech, g->nfact, g->iter, upinf, udinf, g->reps, g->ceps);
      g->xstat = XSTAT_CONT;
      return spx_primal_simplex(g);
    }
  }
  g->pobj = current_objective(g);
  g->obj = (g->pobj + g->objconst) * g->osense;
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : new xstat(%d):%s, obj=%.12e", g->phasech, g->nfact,
          g->iter, g->xstat, spx_xstat_name(g->xstat), g->obj);
  for (int k = 0; k < 14; ++k)
    if (g->wfact_cnt[k])
      spx_log(g, g->prtfg, "\n#cnt %s: %d", spx_wfact_name(k), g->wfact_cnt[k]);
  return 0;
}

}  // namespace pxi
