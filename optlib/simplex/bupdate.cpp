/*
 * bupdate.cpp - basis update and refactorization: refactors the basis
 * through the LU layer, repairs a singular basis by putting the logicals of
 * the unpivoted rows in place of the dependent columns, and recomputes the
 * basic values from the nonbasic ones.
 */
#include <cmath>
#include <vector>

#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/psimplex.h"

namespace pxi {

double spx_nbval(const GLP *g, int j) {
  switch (g->cbas[j]) {
    case CBAS_LOWER:
    case CBAS_FIXED: return g->clb[j];
    case CBAS_UPPER: return g->cub[j];
    default: return 0.0;
  }
}

void spx_compute_xb(GLP *g) {
  const int m = g->m, N = g->n + g->m;
  std::vector<double> &r = g->pcol.val;
  for (int i = 0; i < m; ++i) r[i] = g->rhs[i];
  for (int j = 0; j < N; ++j) {
    if (g->cbas[j] >= 0) continue;
    double v = spx_nbval(g, j);
    if (v == 0.0) continue;
    for (int k = g->cbeg[j]; k < g->cbeg[j] + g->clen[j]; ++k) r[g->cind[k]] -= g->cval[k] * v;
  }
  g->pcol.nnz = -1;  // filled dense (LU hook: sparse solves)
  (void)spx_lu_ftran(g, &g->pcol, &g->pcol, 0);
  for (int i = 0; i < m; ++i) g->xb[i] = r[i];
}

int spx_refactor(GLP *g) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    int rc = spx_lu_factor(g);
    g->nfact++;
    g->fiter = 0;
    if (rc == 0) {
      if (g->prtfg & 0x8)
        spx_log(g, g->prtfg, "\n%c%6d %8.0f : factored, lnonz=%d unonz=%d", g->phasech,
                g->nfact, g->iter, spx_lu_lnonz(g), spx_lu_unonz(g));
      spx_compute_xb(g);
      g->wfact = WFACT_NO;
      return 0;
    }
    if (rc == 2) return 2;
    if (rc != 1) return 3;
    // singular: replace the dependent columns by logicals of the free rows
    int ndef = 0;
    (void)spx_lu_get_deficiency(g, &ndef);
    if (ndef <= 0) return 3;
    std::vector<int> cols, rows;
    for (int k = 0; k < ndef; ++k) {
      int pos = -1, row = -1;
      (void)spx_lu_get_dependent(g, &pos, &row, k);
      if (pos < 0 || row < 0) return 3;
      cols.push_back(pos);
      rows.push_back(row);
    }
    // each dependent column gives way to the logical of a free row whose
    // logical is not in the basis already
    size_t r = 0;
    for (int pos : cols) {
      while (r < rows.size() && g->cbas[g->n + rows[r]] >= 0) ++r;
      if (r == rows.size()) break;
      int jout = g->rbas[pos];
      int jin = g->n + rows[r++];
      spx_nonbasic_status(g, jout);
      g->rbas[pos] = jin;
      g->cbas[jin] = pos;
    }
    spx_log(g, g->prtfg, "\n%c%6d %8.0f : singular basis, %d column(s) replaced by logicals",
            g->phasech, g->nfact, g->iter, ndef);
  }
  return 3;
}

}  // namespace pxi
