/*
 * glp.cpp - the working LP: set-up from the LP parameter block, allocation,
 * load of a column-form LP with one logical column per row, bound clipping
 * and the flip of columns bounded only from above, and release.
 */
#include "simplex/glp.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "simplex/lu/lu_layer.h"
#include "simplex/lu/slu.h"
#include "simplex/simplex.h"

namespace pxi {

void spx_log(const GLP *glp, int flag, const char *fmt, ...) {
  if (!flag || !glp || !glp->logfn) return;
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  glp->logfn(glp->logdata, buf);
}

const char *spx_xstat_name(int x) {
  static const char *names[] = {"XSTAT_NA",  "XSTAT_CONT",    "XSTAT_OPT",     "XSTAT_INF",
                                "XSTAT_INFORUNB", "XSTAT_UNB", "XSTAT_ITERLIM", "XSTAT_SWITCH",
                                "XSTAT_TIMELIM",  "XSTAT_CTRLC", "XSTAT_CUTOFF"};
  return x >= 0 && x <= 10 ? names[x] : "XSTAT_?";
}

const char *spx_wfact_name(int w) {
  static const char *names[] = {"WFACT_NO",      "WFACT_INIT",     "WFACT_REFACT",
                                "WFACT_MAXDMERGE", "WFACT_CHKOPT", "WFACT_CHKFSB",
                                "WFACT_NUMERR",  "WFACT_CHKUNB",   "WFACT_PHASECHG",
                                "WFACT_ENDPERT", "WFACT_DENSETA",  "WFACT_LUSPACE",
                                "WFACT_BUPERR",  "WFACT_CYCLING"};
  return w >= 0 && w <= 13 ? names[w] : "WFACT_?";
}

// Copies the settings of the parameter block into the working LP.
static void spx_glp_setup(GLP *g, const spx_lp_params *p) {
  g->ilim = p->itrlmt;
  g->prtfg = p->prtfg;
  g->scal = p->scale < 0 ? 1 : p->scale;
  g->ratinf = p->lp_infinity;
  g->bndinf = p->bndinf;
  g->dphaseopt = p->dual_phase;
  g->refactfrq = p->refacfrq > 0 ? p->refacfrq : 200;
  g->reps = g->reps0 = p->feastol;
  g->repsmin = p->min_feastol;
  g->repsmax = p->max_feastol;
  g->ceps = g->ceps0 = p->opttol;
  g->mkweps = p->lu_eps_pivrel;
  g->pvteps = g->pvteps0 = p->piv_zerotol;
  g->zeps = p->aij_zerotol;
  g->ratrange = p->ratrange;
  g->pprice = p->ppricing;
  g->bigM = p->bigm;
  g->dpswitch = 0;
  g->iusol = p->iusol;
  g->tlim = p->timlmt;
  g->usecutoff = p->usecutoff;
  g->cutoffval = p->cutoffval;
  g->lucore = p->lu_core == 0 ? 4 : p->lu_core;
  g->lu_num_candits = p->lu_num_candits;
  g->lu_max_updates = p->lu_max_updates;
  g->lu_update_type = p->lu_update_type;
  g->lu_eps_nonz = p->lu_eps_nonz;
  g->lu_eps_diag = p->lu_eps_diag;
  g->lu_ini_rcond = p->lu_ini_rcond;
  // sparse-or-dense switches of the solves and updates (negative: default)
  g->lu_spvtol_ftran = p->lu_spvtol_ftran < 0 ? 0.2 : p->lu_spvtol_ftran;
  g->lu_spvtol_btran = p->lu_spvtol_btran < 0 ? 0.1 : p->lu_spvtol_btran;
  g->lu_spvtol_update = p->lu_spvtol_update < 0 ? 0.001 : p->lu_spvtol_update;
  g->ptval = 2e-4;
  g->pinfbest = g->dinfbest = 1e30;
  g->npinf = -1;
  g->xstat = XSTAT_CONT;
  g->wfact = WFACT_INIT;
  g->refactmin = 50;
}

// Fills the working LP from the column-form arrays. 2015 when a column's
// entries do not fit the declared lengths or a row index is out of range.
static int spx_glp_load(GLP *g, const spx_lp_data *lp) {
  const int m = lp->m, n = lp->n, N = n + m;
  const double inf = g->ratinf;
  int nz = 0;
  for (int j = 0; j < n; ++j) {
    int len = lp->collen ? lp->collen[j] : lp->colbeg[j + 1] - lp->colbeg[j];
    if (len < 0) return 2015;
    nz += len;
  }
  g->cbeg.assign(N + 1, 0);
  g->clen.assign(N, 0);
  g->cind.resize(static_cast<size_t>(nz) + m);
  g->cval.resize(static_cast<size_t>(nz) + m);
  g->cost.assign(N, 0.0);
  g->clb.assign(N, 0.0);
  g->cub.assign(N, 0.0);
  g->cmask.assign(N, 0);
  g->flipped.assign(n, 0);
  g->rhs.assign(m, 0.0);
  int pos = 0;
  double logsum = 0.0;
  int nzcost = 0;
  g->maxoc = 0.0;
  g->minoc = 1e300;
  for (int j = 0; j < n; ++j) {
    g->cbeg[j] = pos;
    int beg = lp->colbeg[j];
    int len = lp->collen ? lp->collen[j] : lp->colbeg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k) {
      if (lp->val[k] == 0.0) continue;
      int i = lp->rowind[k];
      if (i < 0 || i >= m) return 2015;
      g->cind[pos] = i;
      g->cval[pos++] = lp->val[k];
    }
    g->clen[j] = pos - g->cbeg[j];
    if (g->clen[j] == 0) g->cmask[j] |= CMASK_EMPTY;
    double lb = lp->lb ? lp->lb[j] : 0.0;
    double ub = lp->ub ? lp->ub[j] : inf;
    g->clb[j] = lb <= -inf ? -inf : std::min(lb, inf);
    g->cub[j] = ub >= inf ? inf : std::max(ub, -inf);
    double c = lp->cost ? lp->cost[j] : 0.0;
    g->cost[j] = c;
    double ac = std::fabs(c);
    if (ac >= 2.220446049250313e-16) {
      logsum += std::log(ac);
      ++nzcost;
      g->maxoc = std::max(g->maxoc, ac);
      g->minoc = std::min(g->minoc, ac);
    }
  }
  if (nzcost == 0) g->minoc = 0.0;
  g->avgoc = nzcost ? std::exp(logsum / nzcost) : 0.0;
  g->objconst = g->objconst0 = lp->objconst;
  if (lp->osense == -1) {
    for (int j = 0; j < n; ++j) g->cost[j] = -g->cost[j];
    g->objconst = -g->objconst;
  }
  // logicals: a x + s = rhs for 'L', 'E', 'N'; a x - s = rhs for 'G'
  for (int i = 0; i < m; ++i) {
    int j = n + i;
    char t = lp->rowtype ? lp->rowtype[i] : 'L';
    g->cbeg[j] = pos;
    g->cind[pos] = i;
    g->cval[pos++] = (t == 'G' || t == 'g') ? -1.0 : 1.0;
    g->clen[j] = 1;
    g->rhs[i] = lp->rhs ? lp->rhs[i] : 0.0;
    double r = lp->range ? lp->range[i] : 0.0;
    switch (t) {
      case 'N': case 'n':
        g->clb[j] = -inf;
        g->cub[j] = inf;
        g->cmask[j] |= CMASK_FREE;
        break;
      case 'E': case 'e':
        if (r > 0) { g->clb[j] = -r; g->cub[j] = 0.0; }
        else if (r < 0) { g->clb[j] = 0.0; g->cub[j] = -r; }
        else g->clb[j] = g->cub[j] = 0.0;
        break;
      default:
        g->clb[j] = 0.0;
        g->cub[j] = r != 0.0 ? std::fabs(r) : inf;
        break;
    }
  }
  g->cbeg[N] = pos;
  g->nonz = pos;
  // a column bounded only from above is stored negated
  for (int j = 0; j < n; ++j) {
    if (g->clb[j] <= -inf && g->cub[j] < inf) {
      double ub = g->cub[j];
      g->clb[j] = -ub;
      g->cub[j] = inf;
      for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) g->cval[k] = -g->cval[k];
      g->cost[j] = -g->cost[j];
      g->flipped[j] = 1;
      ++g->nflipped;
    } else if (g->clb[j] <= -inf && g->cub[j] >= inf) {
      g->cmask[j] |= CMASK_FREE;
    }
  }
  return 0;
}

static int spx_glp_alloc(GLP *g) {
  const int m = g->m, N = g->n + g->m;
  g->cbas.assign(N, CBAS_LOWER);
  g->rbas.assign(m, -1);
  g->dj.assign(N, 0.0);
  g->y.assign(m, 0.0);
  g->xb.assign(m + 1, 0.0);
  g->xwork.assign(N, 0.0);
  g->refw.assign(N, 1.0);
  g->pcol.val.assign(m, 0.0);
  g->tau.val.assign(m, 0.0);
  g->rho.val.assign(m, 0.0);
  g->prow.val.assign(N, 0.0);
  g->rscale.assign(m, 1.0);
  g->cscale.assign(N, 1.0);
  return 0;
}

GLP *spx_glp_create(const spx_lp_params *par, const spx_lp_data *lp, int *err) {
  int e = 0;
  GLP *g = nullptr;
  if (!lp || lp->m < 0 || lp->n < 0 || (lp->n > 0 && !lp->colbeg)) {
    if (err) *err = 2010;
    return nullptr;
  }
  if (!par) {
    if (err) *err = 2015;
    return nullptr;
  }
  try {
    g = new GLP;
    spx_glp_setup(g, par);
    g->m = lp->m;
    g->n = lp->n;
    g->osense = lp->osense == -1 ? -1 : 1;
    e = spx_glp_alloc(g);
    if (!e) e = spx_glp_load(g, lp);
    if (!e) e = spx_lu_create(g);
  } catch (const std::bad_alloc &) {
    e = 2001;
  }
  if (e) {
    spx_free_glp(&g);
    if (err) *err = e;
    return nullptr;
  }
  if (err) *err = 0;
  return g;
}

void spx_free_glp(GLP **glp) {
  if (!glp || !*glp) return;
  spx_lu_free(*glp);
  delete *glp;
  *glp = nullptr;
}

}  // namespace pxi
