/*
 * nextbest.cpp - routines beside the primal simplex loop: the
 * feasibility-first wrapper (a feasible point under zero costs, then the true
 * costs), the next-best-solution check run at optimality with its stop rules,
 * the walk over the optimal face that offers every alternative optimal vertex
 * to the model's solution pool, the copy of row duals into the reduced costs
 * of the logicals, and the current point of a running working LP in the
 * model's terms for the pool's load callback.
 */
#include "simplex/nextbest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <set>

#include "base/model.h"
#include "base/objpool.h"
#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/psimplex.h"

namespace pxi {

namespace {

PXmodel *model_of(const GLP *g) { return g ? static_cast<PXmodel *>(g->model) : nullptr; }

pxi_solpool *mode_pool(const GLP *g) {
  PXmodel *m = model_of(g);
  auto *p = m ? static_cast<pxi_solpool *>(m->sol_pool) : nullptr;
  return p && (p->flags & kPoolNextBestMode) ? p : nullptr;
}

int lp_print_level(const GLP *g) {
  const PXmodel *m = model_of(g);
  return m && m->lp_param ? m->lp_param->lp_printlevel : 0;
}

int solpool_limit(const GLP *g) {
  const PXmodel *m = model_of(g);
  return m && m->lp_param ? m->lp_param->solpool_lim : 20;
}

void announce_xstat(GLP *g, int xstat) {
  spx_log(g, g->prtfg, "\n%c%6d %8.0f : new xstat(%d):%s, file=%s(%d)", g->phasech, g->nfact,
          g->iter, xstat, spx_xstat_name(xstat), "nextbest", __LINE__);
}

}  // namespace

// ---- Feasibility first -----------------------------------------------------

int spx_primal_feasfirst(GLP *g) {
  const int n = g->n;
  std::vector<double> saved;
  try {
    saved.assign(g->cost.begin(), g->cost.begin() + n);
  } catch (const std::bad_alloc &) {
    return 2;
  }
  std::fill(g->cost.begin(), g->cost.begin() + n, 0.0);
  const double bigm0 = g->bigM, maxoc0 = g->maxoc;
  g->bigM = 1.0;
  g->maxoc = 0.0;
  int rc = spx_primal_simplex(g);
  std::copy(saved.begin(), saved.end(), g->cost.begin());
  // a perturbation of the zero costs must not stand in for the true ones
  g->cost_orig.clear();
  g->perturb = 0;
  g->bigM = bigm0;
  g->maxoc = maxoc0;
  if (rc == 0 && g->xstat == XSTAT_INF && g->iusol) {
    if (g->bigM < 1e10 && g->maxoc > g->bigM * g->ceps / 100.0) {
      g->bigM = std::min(1e10, g->maxoc * 100.0 / g->ceps);
      spx_log(g, g->prtfg, "\nset bigM:%g", g->bigM);
    } else if (g->bigM > 1e9) {
      g->bigM = 1e10;
      spx_log(g, g->prtfg, "\nset bigM:%g", g->bigM);
    }
  } else if (rc == 0 && g->xstat != XSTAT_OPT) {
    return 0;
  }
  if (rc == 0) {
    announce_xstat(g, XSTAT_CONT);
    g->xstat = XSTAT_CONT;
    g->wfact = WFACT_INIT;
    return spx_primal_simplex(g);
  }
  if (g->npinf == 0) {
    // the run stopped at a feasible point: report its value under the true costs
    double sum = 0.0;
    for (int j = 0; j < n; ++j) {
      const int s = g->cbas[j];
      double x = 0.0;
      if (s >= 0) x = g->xb[s];
      else if (s == CBAS_LOWER || s == CBAS_FIXED) x = g->clb[j];
      else if (s == CBAS_UPPER) x = g->cub[j];
      sum += g->cost[j] * x;
    }
    g->pobj = sum / g->oscal + g->objconst;
    g->obj = g->pobj * g->osense;
    spx_log(g, g->prtfg, "\n#pivot = %g, optimal value = %f", g->iter, g->obj);
  }
  return rc;
}

// ---- The check at optimality -----------------------------------------------

int spx_degrees_of_freedom(GLP *g, const int *cbas, double ceps, const double *dj,
                           std::vector<int> *list) {
  double tol = ceps * g->oscal;
  if (g->npinf > 0) tol *= g->bigM;
  const int N = g->n + g->m;
  for (int j = 0; j < N; ++j)
    if (g->cmask[j] & CMASK_REJECTED) {
      g->cmask[j] &= ~CMASK_REJECTED;
      --g->nrejcol;
      spx_log(g, g->prtfg, "\n%c%6d %8.0f : unrejected col %d, total: %d, %s(%d)", g->phasech,
              g->nfact, g->iter, j, g->nrejcol, "common", __LINE__);
    }
  int dof = 0;
  for (int j = 0; j < N; ++j) {
    const int s = cbas[j];
    if (s != CBAS_LOWER && s != CBAS_UPPER && s != CBAS_FREE) continue;
    if (g->clen[j] == 0 || !(std::fabs(dj[j]) <= tol)) continue;
    ++dof;
    if (list) list->push_back(j);
  }
  return dof;
}

int spx_check_alt_optima(GLP *g, spx_altopt_state *st) {
  PXmodel *m = model_of(g);
  pxi_solpool *pool = mode_pool(g);
  int dof = 0;
  if (pool) {
    if (!st->dofcols.empty()) {
      dof = static_cast<int>(st->dofcols.size());
    } else {
      try {
        dof = spx_degrees_of_freedom(g, g->cbas.data(), g->ceps, g->dj.data(), &st->dofcols);
      } catch (const std::bad_alloc &) {
        return 2;
      }
    }
    if (dof == 0) {
      if (g->xstat != XSTAT_OPT) announce_xstat(g, XSTAT_OPT);
      g->xstat = XSTAT_OPT;
      return 0;
    }
    if (lp_print_level(g) >= 2) spx_log(g, 1, "\nDegrees of freedom is %d", dof);
  }
  if (g->pivj < 0 || g->pivi < -1) return 0;
  if (!m || !m->sol_pool) return 0;
  auto *sp = static_cast<pxi_solpool *>(m->sol_pool);
  if (!sp->load_cb) return 0;
  const int before = pxi_solpool_count(sp);
  PXmodel *out = nullptr;
  if (sp->load_cb(m, nullptr, nullptr, &out) == 2001) return 2;
  const int lim = solpool_limit(g);
  if (pxi_solpool_count(sp) > before) {
    if (pxi_solpool_count(sp) == lim) return 10;
    st->ntries = 0;
    return 0;
  }
  ++st->ntries;
  ++st->nsteps;
  const int k = std::min(dof, 30);
  const int L = std::min({g->m, 1 << k, lim});
  if (st->ntries == L) return 11;
  if (st->nsteps == 10 * g->m) return 12;
  return 0;
}

void spx_set_logical_dj(GLP *g, double *d) {
  const int n = g->n;
  const PXmodel *m = model_of(g);
  for (int i = 0; i < g->m; ++i) {
    const int j = n + i;
    if (g->prtfg & 0x4000) {
      const double old = d[j];
      const bool same = std::fabs(old - g->y[i]) < 2.220446049250313e-16;
      if (!same) {
        const char t = m && m->con_type ? m->con_type[i] : 'L';
        spx_log(g, g->prtfg, "\n i=%6d, rdc[j]=%16e dual[i]=%16e, cbas=%2d, lj=%16e, uj=%16e, %c", i,
                old, g->y[i], g->cbas[j], g->clb[j], g->cub[j], t);
      }
    }
    d[j] = g->y[i];
  }
}

// ---- The walk over the optimal face ----------------------------------------

namespace {

// The vertex a basis stands for (which variables are basic, and the bound
// each nonbasic one sits at), hashed: the walk remembers the bases it saw.
using basis_key = std::uint64_t;

basis_key key_with(const GLP *g, int q, int qstat, int jl, int jlstat) {
  const int N = g->n + g->m;
  std::uint64_t h = 1469598103934665603ull;
  for (int j = 0; j < N; ++j) {
    int s = g->cbas[j] >= 0 ? 0 : g->cbas[j];
    if (j == q) s = qstat;
    if (j == jl) s = jlstat;
    h = (h ^ static_cast<std::uint64_t>(s + 8)) * 1099511628211ull;
  }
  return h;
}

basis_key key_of(const GLP *g) { return key_with(g, -1, 0, -1, 0); }

// How to undo one pivot of the walk.
struct undo_step {
  int q, qstat;     // the entering variable and its status before
  int r = -1, jl = -1;  // basis position and leaving variable (-1 for a bound flip)
};

// A pivot along the optimal face: entering q moving in direction dir.
struct face_move {
  int q = -1, dir = 1, pivi = -2, leavestat = CBAS_LOWER;
};

// Prices the current basis with the true costs (the walk stays in phase 2).
void price_vertex(GLP *g) {
  spx_eval_primal(g);
  g->phase = 2;
  spx_primal_price(g);
}

// The first move from the current vertex to a basis not seen yet; false
// when every zero-reduced-cost column leads to a seen basis or along an
// unbounded edge of the optimal face.
bool next_move(GLP *g, const std::vector<int> &dofcols, const std::set<basis_key> &seen,
               face_move *mv) {
  const int m = g->m;
  for (int q : dofcols) {
    const int s = g->cbas[q];
    const int ndir = s == CBAS_FREE ? 2 : 1;
    for (int t = 0; t < ndir; ++t) {
      const int dir = s == CBAS_UPPER ? -1 : (t == 0 ? 1 : -1);
      for (int i = 0; i < m; ++i) g->pcol.val[i] = 0.0;
      for (int k = g->cbeg[q]; k < g->cbeg[q] + g->clen[q]; ++k)
        g->pcol.val[g->cind[k]] = g->cval[k];
      g->pcol.nnz = -1;
      (void)spx_lu_ftran(g, &g->pcol, &g->pcol, 1);
      int leavestat = CBAS_LOWER;
      spx_primal_chuzr(g, q, dir, &leavestat);
      if (g->pivi == -2) continue;
      const basis_key next =
          g->pivi == -1 ? key_with(g, q, s == CBAS_LOWER ? CBAS_UPPER : CBAS_LOWER, -1, 0)
                        : key_with(g, q, 0, g->rbas[g->pivi], leavestat);
      if (seen.count(next)) continue;
      mv->q = q;
      mv->dir = dir;
      mv->pivi = g->pivi;
      mv->leavestat = leavestat;
      return true;
    }
  }
  return false;
}

// Applies a move found by next_move (pcol still holds its column) and
// refactors. 0, 2 out of memory, 3 numerical trouble.
int apply_move(GLP *g, const face_move &mv, undo_step *undo) {
  undo->q = mv.q;
  undo->qstat = g->cbas[mv.q];
  if (mv.pivi == -1) {
    g->cbas[mv.q] = g->cbas[mv.q] == CBAS_LOWER ? CBAS_UPPER : CBAS_LOWER;
  } else {
    const int jl = g->rbas[mv.pivi];
    undo->r = mv.pivi;
    undo->jl = jl;
    g->rbas[mv.pivi] = mv.q;
    g->cbas[mv.q] = mv.pivi;
    g->cbas[jl] = mv.leavestat;
    g->vleave = jl;
  }
  g->pivj = mv.q;
  g->pivi = mv.pivi;
  g->iter += 1.0;
  const int rc = spx_refactor(g);
  return rc == 0 ? 0 : rc == 2 ? 2 : 3;
}

// Steps back over the last pivot of the walk and refactors.
int undo_move(GLP *g, const undo_step &u) {
  if (u.r >= 0) {
    g->rbas[u.r] = u.jl;
    g->cbas[u.jl] = u.r;
  }
  g->cbas[u.q] = u.qstat;
  const int rc = spx_refactor(g);
  return rc == 0 ? 0 : rc == 2 ? 2 : 3;
}

// Offers the current vertex to the model's pool outside the stop rules.
int offer_start(GLP *g) {
  PXmodel *m = model_of(g);
  auto *sp = static_cast<pxi_solpool *>(m->sol_pool);
  if (!sp->load_cb) return 0;
  const int before = pxi_solpool_count(sp);
  PXmodel *out = nullptr;
  if (sp->load_cb(m, nullptr, nullptr, &out) == 2001) return 2;
  const int now = pxi_solpool_count(sp);
  return now > before && now == solpool_limit(g) ? 10 : 0;
}

int walk(GLP *g) {
  spx_altopt_state st;
  std::set<basis_key> seen;
  std::vector<undo_step> trail;
  seen.insert(key_of(g));
  // The vertex the run ended at goes to the pool first (the run may have
  // reached another optimal vertex than the resident one); the check then
  // judges the walk's own pivots.
  price_vertex(g);
  if (int rc = offer_start(g)) return rc;
  g->pivj = -1;
  g->pivi = -1;
  bool arrived = true;  // a new vertex to offer (not one returned to)
  const long cap = 50L * (g->n + g->m) + 100;
  for (long steps = 0; steps < cap; ++steps) {
    st.dofcols.clear();
    if (arrived) {
      const int rc = spx_check_alt_optima(g, &st);
      if (rc == 11 || rc == 12) return 0;
      if (rc != 0) return rc;
    } else {
      spx_degrees_of_freedom(g, g->cbas.data(), g->ceps, g->dj.data(), &st.dofcols);
    }
    face_move mv;
    if (st.dofcols.empty() || !next_move(g, st.dofcols, seen, &mv)) {
      if (trail.empty()) return 0;
      const int rc = undo_move(g, trail.back());
      trail.pop_back();
      if (rc) return rc;
      price_vertex(g);
      arrived = false;
      continue;
    }
    undo_step u{};
    int rc = apply_move(g, mv, &u);
    trail.push_back(u);
    if (rc) return rc;
    seen.insert(key_of(g));
    price_vertex(g);
    if (g->npinf > 0 || g->ndinf > 0) {
      // the step left the optimal face (numerically): step back
      rc = undo_move(g, trail.back());
      trail.pop_back();
      if (rc) return rc;
      price_vertex(g);
      arrived = false;
      continue;
    }
    arrived = true;
    if (g->pollfn && g->pollfn(g->polldata) < 0) {
      g->xstat = XSTAT_CTRLC;
      return 9;
    }
  }
  return 0;
}

}  // namespace

int spx_next_best_walk(GLP *g) {
  if (!g || g->xstat != XSTAT_OPT || !mode_pool(g)) return 0;
  const std::vector<int> cbas0 = g->cbas, rbas0 = g->rbas;
  int rc;
  try {
    rc = walk(g);
  } catch (const std::bad_alloc &) {
    rc = 2;
  }
  if (g->xstat == XSTAT_CTRLC) return rc;
  // whatever vertex the walk ended at, every vertex it offered is optimal
  g->xstat = XSTAT_OPT;
  if (rc == 3) {
    // numerical trouble away from the start: the start basis is optimal
    g->cbas = cbas0;
    g->rbas = rbas0;
    if (spx_refactor(g) == 0) {
      price_vertex(g);
      rc = 0;
    }
  }
  return rc;
}

// ---- The current point for the pool ----------------------------------------

int spx_glp_size(const void *glp, int *n, int *m) {
  const auto *g = static_cast<const GLP *>(glp);
  if (n) *n = g ? g->n : 0;
  if (m) *m = g ? g->m : 0;
  return g ? g->n + g->m : 0;
}

double spx_glp_iterations(const void *glp) {
  const auto *g = static_cast<const GLP *>(glp);
  return g ? g->iter + g->iter0 : 0.0;
}

namespace {
int model_point(GLP *g, const double *coef, double *x, double *slack, double *dual,
                double *redcost, int *cstat, int *rstat) {
  if (!g || g->rbas.size() != static_cast<size_t>(g->m) || (g->m > 0 && g->rbas[0] < 0))
    return 2009;
  const int n = g->n, m = g->m, N = n + m;
  auto scale_of = [&](int j) { return g->scaled ? g->cscale[j] : 1.0; };
  std::vector<double> xall(N);
  for (int j = 0; j < N; ++j) {
    double v = g->cbas[j] >= 0 ? g->xb[g->cbas[j]] : spx_nbval(g, j);
    v *= scale_of(j);
    if (j < n && g->flipped[j]) v = -v;
    xall[j] = v;
  }
  if (x)
    for (int j = 0; j < n; ++j) x[j] = xall[j];
  if (slack)
    for (int i = 0; i < m; ++i) {
      const double sign = g->cval[g->cbeg[n + i]] < 0 ? -1.0 : 1.0;  // 'G' rows: a x - s = b
      slack[i] = sign * xall[n + i];
    }
  if (dual || redcost) {
    // working-space costs: the model's coefficients in the working LP's
    // sense, with the flips and the column scales
    std::vector<double> c(N, 0.0);
    for (int j = 0; j < n; ++j) {
      double cj = coef ? coef[j] * g->osense : (g->cost_orig.empty() ? g->cost[j] : g->cost_orig[j]);
      if (coef) {
        if (g->flipped[j]) cj = -cj;
        cj *= scale_of(j);
      }
      c[j] = cj;
    }
    spx_vec v;
    v.val.assign(m, 0.0);
    for (int i = 0; i < m; ++i) v.val[i] = c[g->rbas[i]];
    (void)spx_lu_btran(g, &v, &v);
    if (dual)
      for (int i = 0; i < m; ++i) dual[i] = v.val[i] * (g->scaled ? g->rscale[i] : 1.0) * g->osense;
    if (redcost)
      for (int j = 0; j < n; ++j) {
        double d = 0.0;
        if (g->cbas[j] < 0) {
          d = c[j];
          for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k)
            d -= v.val[g->cind[k]] * g->cval[k];
          d /= scale_of(j);
          if (g->flipped[j]) d = -d;
        }
        redcost[j] = d * g->osense;
      }
  }
  if (cstat)
    for (int j = 0; j < n; ++j) {
      int s = g->cbas[j];
      if (g->flipped[j] && s == CBAS_LOWER) s = CBAS_UPPER;
      else if (g->flipped[j] && s == CBAS_UPPER) s = CBAS_LOWER;
      cstat[j] = s >= 0 ? s : s == CBAS_FIXED ? CBAS_LOWER : s;
    }
  if (rstat)
    for (int i = 0; i < m; ++i) rstat[i] = g->cbas[n + i] >= 0 ? g->cbas[n + i] : CBAS_LOWER;
  return 0;
}
}  // namespace

int spx_glp_model_point(void *glp, const double *coef, double *x, double *slack, double *dual,
                        double *redcost, int *cstat, int *rstat) {
  try {
    return model_point(static_cast<GLP *>(glp), coef, x, slack, dual, redcost, cstat, rstat);
  } catch (const std::bad_alloc &) {
    return 2001;
  }
}

}  // namespace pxi
