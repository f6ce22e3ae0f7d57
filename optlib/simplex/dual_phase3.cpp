/*
 * dual_phase3.cpp - the steps of the artificial-bounds dual phase: the
 * pricing that stores the reduced costs of variables at their upper bound
 * negated (so that every bounded nonbasic variable is dual feasible when its
 * stored value is not negative) and repairs what is not, the cost
 * perturbation of that orientation, the leaving-row choice with its
 * verdicts, the oriented pivot row, the bound-flipping ratio test over a
 * max-heap of breakpoints, and the reduced-cost update after a pivot.
 */
#include <algorithm>
#include <cmath>

#include "simplex/dual.h"

namespace pxi {

namespace {

// Uniform double in [0, 1) from the run's own generator.
double uniform01(spx_dual_state *ds) {
  return static_cast<double>(ds->rng() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace

int spx_price_phase3(GLP *g, spx_dual_state *ds) {
  const int N = g->n + g->m;
  const double tol = g->ceps;
  const double big = g->bndinf;
  const double d0 = std::min(100.0 * g->ceps, 1e-6);
  const bool first = g->iter == ds->iter3start;
  int nd = 0, nmoves = 0;
  double sum = 0.0;
  for (int j = 0; j < N; ++j) {
    int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED) continue;
    double d = g->dj[j];
    if (s == CBAS_UPPER && g->cub[j] >= big) {
      // an artificial upper bound is no real bound: the variable goes to its
      // lower bound unless its reduced cost asks for the upper one
      if (d > tol) {
        g->cbas[j] = s = CBAS_LOWER;
        ++nmoves;
        if (g->clb[j] <= -big) {
          ++nd;
          sum += std::fabs(d);
        }
      } else if (d < -tol) {
        ++nd;
        sum += std::fabs(d);
        g->dj[j] = -d;
        continue;
      } else {
        g->cbas[j] = s = CBAS_LOWER;
        ++nmoves;
      }
    }
    if (s == CBAS_LOWER) {
      if (d < -tol) {
        sum += std::fabs(d);
        ++nd;
        if (first && g->cub[j] <= big) {
          g->cbas[j] = CBAS_UPPER;
          g->dj[j] = -d;
          ++nmoves;
        } else {
          const double v = d0 + 9.0 * d0 * uniform01(ds);
          g->cost[j] += v - d;
          g->dj[j] = v;
          g->perturb = 1;
          ++ds->nshift;
        }
      }
    } else if (s == CBAS_UPPER) {
      if (d > tol) {
        sum += std::fabs(d);
        ++nd;
        if (first) {
          g->cbas[j] = CBAS_LOWER;
          ++nmoves;
        } else {
          const double v = d0 + 9.0 * d0 * uniform01(ds);
          g->cost[j] += -d - v;
          g->dj[j] = v;
          g->perturb = 1;
          ++ds->nshift;
        }
      } else {
        g->dj[j] = -d;
      }
    } else if (s == CBAS_FREE && std::fabs(d) > tol) {
      sum += std::fabs(d);
      ++nd;
    }
  }
  g->dinfsum = sum;
  g->ndinf = nd;
  return nmoves;
}

void spx_dual_perturb3(GLP *g, spx_dual_state *ds) {
  const int N = g->n + g->m;
  spx_log(g, g->prtfg > 1,
          g->perturb ? "\nRestarting dual perturbation due to degeneracy... (toldeg-olddeg=%d, iter-olditer=%g)"
                     : "\nStarting dual perturbation due to degeneracy... (toldeg-olddeg=%d, iter-olditer=%g)",
          g->ndegen - ds->olddeg, g->iter - ds->olditer);
  g->perturb = 1;
  ds->perturbed = 1;
  double dmin = 1e50;
  for (int j = 0; j < N; ++j) {
    const int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED) continue;
    if (g->dj[j] > g->ceps) dmin = std::min(dmin, g->dj[j]);
  }
  const double delta = dmin < 0.0005 ? 0.0005 : std::min(0.05, dmin);
  for (int j = 0; j < N; ++j) {
    const int s = g->cbas[j];
    if (s >= 0 || g->dj[j] >= g->ceps) continue;
    const unsigned r = static_cast<unsigned>(ds->rng() % 32768u);
    const double q = static_cast<double>(N + static_cast<int>(r % static_cast<unsigned>(N))) / N;
    const double f = g->ceps + delta * delta * (1.0 + std::fabs(ds->cost0[j])) * q;
    if (s == CBAS_LOWER) {
      g->cost[j] += f;
      g->dj[j] += f;
    } else if (s == CBAS_UPPER) {
      g->cost[j] -= f;
      g->dj[j] += f;
    }
  }
}

void spx_redcost_adapt3(GLP *g, spx_dual_state *ds) {
  if ((g->nfact & 1) && g->ndinf != 0 && g->ndegen - ds->olddeg > 0.95 * (g->iter - ds->olditer) &&
      g->iter > ds->olditer)
    spx_dual_perturb3(g, ds);
  if (g->ndinf != 0) ds->degrun = 0;
  if (g->ndinf - ds->ndinf_prev > 10 && g->iter != 0 && g->wfact != WFACT_CHKOPT) {
    const double e = 0.1 * g->ceps;
    if (e >= ds->cepsmin && e <= ds->cepsmax) {
      g->ceps = e;
      spx_log(g, g->prtfg, "\n%c%6d %8.0f : new ceps:%e (factor:%e)", g->phasech, g->nfact, g->iter, e, 0.1);
    } else if (e < ds->cepsmin) {
      g->ceps = ds->cepsmin;
    }
    g->ceps0 = g->ceps;
  }
  ds->ndinf_prev = g->ndinf;
  if (g->nfact & 1) {
    ds->olditer = g->iter;
    ds->olddeg = g->ndegen;
  }
}

int spx_dual_pick_row3(GLP *g, const spx_dual_state *ds, int *ldir) {
  const int m = g->m;
  int best = -1;
  double bestscore = -g->ratinf;
  *ldir = -1;
  for (int i = 0; i < m; ++i) {
    const int j = g->rbas[i];
    const double x = g->xb[i];
    double d;
    if (x - g->clb[j] < -g->reps) d = g->clb[j] - x;
    else if (x - g->cub[j] > g->reps) d = x - g->cub[j];
    else continue;
    const double score = d * d / ds->w[i];
    if (score > bestscore) {
      bestscore = score;
      best = i;
    }
  }
  if (best < 0) {
    // no row: a verdict needs a fresh factorization; one reached under
    // perturbed costs is settled by the primal simplex
    if (g->fiter > 0) {
      g->wfact = WFACT_CHKOPT;
    } else if (g->perturb) {
      g->xstat = XSTAT_SWITCH;
    } else {
      g->xstat = XSTAT_OPT;
    }
    return -1;
  }
  const int j = g->rbas[best];
  *ldir = g->xb[best] - g->cub[j] >= g->reps ? 1 : 0;
  return best;
}

void spx_dual_orient_row3(const GLP *g, spx_dual_state *ds, int r, int ldir) {
  const int N = g->n + g->m;
  ds->prow3.resize(static_cast<size_t>(N));
  const double *pr = g->prow.val.data();
  double *o = ds->prow3.data();
  for (int j = 0; j < N; ++j) {
    double a = pr[j];
    const int s = g->cbas[j];
    if (std::fabs(a) <= g->zeps || s >= 0) a = 0.0;
    else if (s == CBAS_FREE) a = -std::fabs(a);
    else if ((ldir == 1 && s == CBAS_LOWER) || (ldir == 0 && s == CBAS_UPPER)) a = -a;
    o[j] = a;
  }
  o[g->rbas[r]] = 1.0;
}

void spx_brk_push3(spx_dual_state *ds, int j, double ratio) {
  auto &h = ds->brkheap;
  h.push_back({j, ratio});
  size_t k = h.size() - 1;
  while (k > 0) {
    const size_t p = (k - 1) / 2;
    if (h[p].ratio >= h[k].ratio) break;
    std::swap(h[p], h[k]);
    k = p;
  }
}

namespace {

// Moves the largest ratio to the slot just behind the shrunken heap of
// hsize entries; returns that slot.
size_t brk_pop3(spx_dual_state *ds, size_t hsize) {
  auto &h = ds->brkheap;
  const size_t last = hsize - 1;
  std::swap(h[0], h[last]);
  size_t k = 0;
  for (;;) {
    const size_t l = 2 * k + 1, r = l + 1;
    size_t big = k;
    if (l < last && h[l].ratio > h[big].ratio) big = l;
    if (r < last && h[r].ratio > h[big].ratio) big = r;
    if (big == k) break;
    std::swap(h[k], h[big]);
    k = big;
  }
  return last;
}

}  // namespace

void spx_brk_collect3(GLP *g, spx_dual_state *ds) {
  const int N = g->n + g->m;
  const double c = std::max(g->ceps, 1e-8);
  const double *o = ds->prow3.data();
  ds->brkheap.clear();
  for (int j = 0; j < N; ++j) {
    const double a = o[j];
    if (a >= -g->pvteps) continue;
    const int s = g->cbas[j];
    if (s >= 0 || s == CBAS_FIXED || (g->cmask[j] & CMASK_REJECTED)) continue;
    const double d = g->dj[j];
    spx_brk_push3(ds, j, s == CBAS_FREE ? (c - std::fabs(d)) / a : (d + c) / a);
  }
}

int spx_dual_ratio_bfrt3(GLP *g, spx_dual_state *ds, int r, int ldir) {
  spx_brk_collect3(g, ds);
  const int v = g->rbas[r];
  const double ul = g->cub[v], ll = g->clb[v];
  double x = g->xb[r];
  const double *o = ds->prow3.data();
  size_t hsize = ds->brkheap.size();
  ds->nbrk = static_cast<int>(hsize);
  ds->nflip = 0;
  ds->flips.clear();
  g->mrat = -g->ratinf;
  int q = -1;
  while (hsize > 0) {
    const size_t slot = brk_pop3(ds, hsize);
    --hsize;
    const int j = ds->brkheap[slot].j;
    ++ds->nflip;
    if (hsize == 0) {
      q = j;
      g->mrat = ds->brkheap[slot].ratio;
      break;
    }
    const double a = o[j];
    const double s = ldir == 1 ? std::fabs((ul - x) / a) : std::fabs((x - ll) / a);
    const double rho = g->cub[j] - g->clb[j];
    if (rho == s || (rho < s && s < g->bndinf / 100.0)) {
      x = ldir == 1 ? x + a * rho : x - a * rho;
      ds->flips.push_back(j);
      continue;
    }
    q = j;
    g->mrat = ds->brkheap[slot].ratio;
    break;
  }
  if (q < 0) {
    ds->flips.clear();
    return -1;
  }
  g->pivj = q;
  ds->pivcoe3 = o[q];
  return q;
}

void spx_dual_degenerate3(GLP *g, spx_dual_state *ds, int q) {
  const double d = g->dj[q];
  if (d <= g->ceps) {
    ++ds->degrun;
    if (g->perturb) {
      // the remaining reduced cost goes into the cost, so the step is zero
      if (g->cbas[q] == CBAS_LOWER) g->cost[q] -= d;
      else g->cost[q] += d;
      g->dj[q] = 0.0;
    }
  } else {
    ds->degrun = 0;
  }
  if (g->dj[q] < g->ceps) ++g->ndegen;
}

void spx_dual_update_dj3(GLP *g, spx_dual_state *ds, int q, int vleave) {
  if (ds->degrun != 0 || q < 0) return;
  const int N = g->n + g->m;
  const double t = -g->dj[q] / ds->pivcoe3;
  if (t != 0.0) {
    const double *o = ds->prow3.data();
    double *dj = g->dj.data();
    for (int j = 0; j < N; ++j)
      if (o[j] != 0.0) dj[j] += t * o[j];
    dj[vleave] = std::fabs(dj[vleave]);
  }
  // a variable that passed its breakpoint sits at its other bound now
  for (int j : ds->flips) g->dj[j] = std::fabs(g->dj[j]);
}

}  // namespace pxi
