/*
 * clu_engine.cpp - the CLU engine object: creation, factorization with the
 * out-of-space retry, the row copies of the factors, forward and backward
 * solves, product-form updates with their eta file, the refactorization
 * test, statistics and the text dump of a factorized basis.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <new>

#include "simplex/lu/clu.h"

namespace pxi {

namespace {

// Work-area size for order m: the given size or a room growing a little
// faster than m, whichever is larger (capped; the pools double on demand).
int work_size(int m, int palloc) {
  double room = std::max(20.0, std::pow(static_cast<double>(m), 0.7)) * std::max(1, m);
  room = std::min(room, static_cast<double>(1 << 22));
  return std::max(palloc, static_cast<int>(room));
}

// Row copy of L (per row i: the L columns that hold it, with multipliers)
// and column copy of U (per basis position: the U rows that hold it, with
// entries), both off the diagonal; nnz(L) and nnz(U) with the diagonals.
void build_copies(CLU *e) {
  const int m = e->m;
  const int *ip = e->w.ip.data();
  const double *dp = e->w.dp.data();
  e->lr_beg.assign(m + 1, 0);
  e->uc_beg.assign(m + 1, 0);
  e->upiv.assign(m, 0.0);
  int nl = 0, nu = 0;
  for (int r = 0; r < m; ++r) {
    const int lb = e->lbeg[r], le = lb + e->llen[r] - 1;  // diagonal at le
    for (int t = lb; t < le; ++t) ++e->lr_beg[ip[t] + 1];
    nl += e->llen[r];
    const int ub = e->ubeg[r], ue = ub + e->ulen[r];
    e->upiv[r] = dp[ub];
    for (int t = ub + 1; t < ue; ++t) ++e->uc_beg[ip[t] + 1];
    nu += e->ulen[r];
  }
  for (int i = 0; i < m; ++i) {
    e->lr_beg[i + 1] += e->lr_beg[i];
    e->uc_beg[i + 1] += e->uc_beg[i];
  }
  e->lr_ind.resize(e->lr_beg[m]);
  e->lr_val.resize(e->lr_beg[m]);
  e->uc_ind.resize(e->uc_beg[m]);
  e->uc_val.resize(e->uc_beg[m]);
  std::vector<int> lnext(e->lr_beg.begin(), e->lr_beg.end() - 1);
  std::vector<int> unext(e->uc_beg.begin(), e->uc_beg.end() - 1);
  for (int r = 0; r < m; ++r) {
    const int lb = e->lbeg[r], le = lb + e->llen[r] - 1;
    for (int t = lb; t < le; ++t) {
      int d = lnext[ip[t]]++;
      e->lr_ind[d] = r;
      e->lr_val[d] = dp[t];
    }
    const int ub = e->ubeg[r], ue = ub + e->ulen[r];
    for (int t = ub + 1; t < ue; ++t) {
      int d = unext[ip[t]]++;
      e->uc_ind[d] = r;
      e->uc_val[d] = dp[t];
    }
  }
  e->lnonz = nl;
  e->unonz = nu;
}

void clear_etas(CLU *e) {
  e->eta_pos.clear();
  e->eta_beg.clear();
  e->eta_diag.clear();
  e->eta_next = 0;
  e->eta_end = e->eta_cap - 1;
}

// Allocates the eta area with capacity cap (contents lost).
void eta_alloc(CLU *e, int cap) {
  e->eta_ind.assign(cap, 0);
  e->eta_val.assign(cap, 0.0);
  e->eta_cap = cap;
  clear_etas(e);
}

}  // namespace

CLU *clu_create(const clu_coltab *col, int m, int n, int nonz, int palloc, int refactfrq,
                int *err) {
  (void)col;
  (void)nonz;
  if (err) *err = 0;
  CLU *e = nullptr;
  try {
    e = new CLU;
    e->m = std::max(0, m);
    e->n = n;
    e->refactfrq = refactfrq;
    e->workcap = work_size(e->m, palloc);
    eta_alloc(e, e->workcap);
    e->lbeg.assign(e->m, 0);
    e->llen.assign(e->m, 0);
    e->ubeg.assign(e->m, 0);
    e->ulen.assign(e->m, 0);
    e->rseq.assign(e->m, 0);
    e->cseq.assign(e->m, 0);
    e->work.assign(e->m, 0.0);
  } catch (const std::bad_alloc &) {
    delete e;
    if (err) *err = 2001;
    return nullptr;
  }
  return e;
}

void clu_free(CLU **e) {
  if (!e || !*e) return;
  delete *e;
  *e = nullptr;
}

int clu_factor(CLU *e, const clu_coltab *col, const int *head) {
  e->pnonz = e->eta_next;
  e->ntot++;
  const int m = e->m;
  e->defcol.clear();
  e->defrow.clear();
  try {
    if (e->w.cap < e->workcap) {
      e->w.ip.assign(e->workcap, 0);
      e->w.dp.assign(e->workcap, 0.0);
      e->w.cap = e->workcap;
    }
    size_t need = clu_arena_need(m) / sizeof(std::max_align_t) + 2;
    if (e->arena.buf.size() < need) e->arena.buf.resize(need);
  } catch (const std::bad_alloc &) {
    e->status = CLU_ST_NOMEM;
    return CLU_NOMEM;
  }
  int rc;
  for (;;) {
    e->arena.used = 0;
    rc = clu_lu_markowitz(m, col, head, e->lbeg.data(), e->llen.data(), e->ubeg.data(),
                          e->ulen.data(), e->rseq.data(), e->cseq.data(), &e->w, &e->arena,
                          e->drop, e->nlev);
    if (rc != CLU_OUT_OF_SPACE) break;
    // out of space: pools of twice the capacity, then again
    if (e->w.cap > INT_MAX / 2) rc = CLU_NOMEM;
    if (rc == CLU_NOMEM) break;
    const int cap = e->w.cap * 2;
    try {
      std::vector<int>().swap(e->w.ip);
      std::vector<double>().swap(e->w.dp);
      e->w.cap = 0;
      e->w.ip.assign(cap, 0);
      e->w.dp.assign(cap, 0.0);
      e->w.cap = cap;
    } catch (const std::bad_alloc &) {
      std::vector<int>().swap(e->w.ip);
      std::vector<double>().swap(e->w.dp);
      e->w.cap = 0;
      rc = CLU_NOMEM;
      break;
    }
  }
  if (rc == CLU_NOMEM) {
    e->status = CLU_ST_NOMEM;
    return CLU_NOMEM;
  }
  if (rc != 0) {
    e->status = CLU_ST_FAILED;
    // a singular basis: find its rank and dependent columns for the repair
    // (without memory for that, the basis just stays unrepaired)
    if (rc == CLU_SINGULAR) (void)clu_find_dependent(e, col, head);
    return rc;
  }
  try {
    build_copies(e);
  } catch (const std::bad_alloc &) {
    e->status = CLU_ST_NOMEM;
    return CLU_NOMEM;
  }
  e->interval = e->nupd > 0 ? std::max(10, static_cast<int>(e->pnonz * 0.5 / e->nupd)) : 10;
  e->nupd_prev = e->nupd;
  e->nupd = 0;
  e->growth = 0;
  clear_etas(e);
  e->nok++;
  e->nstab++;
  e->rank = m;
  e->status = CLU_ST_VALID;
  return 0;
}

int clu_rebuild(CLU *e) {
  if (!e || e->status != CLU_ST_VALID) return CLU_SINGULAR;
  try {
    build_copies(e);
  } catch (const std::bad_alloc &) {
    e->status = CLU_ST_NOMEM;
    return CLU_NOMEM;
  }
  e->interval = e->nupd > 0 ? std::max(10, static_cast<int>(e->eta_next * 0.5 / e->nupd)) : 10;
  e->nupd = 0;
  e->growth = 0;
  return 0;
}

void clu_reset_work(CLU *e) {
  if (e) clear_etas(e);
}

double clu_rcond(const CLU *) { return 1.0; }

// Prepares out as a dense copy of rhs over m values (a sparse rhs counts only
// at its listed positions); false when there is nothing to solve with.
static bool prepare(CLU *e, spx_vec *rhs, spx_vec *out) {
  const size_t m = static_cast<size_t>(e->m);
  if (rhs->nnz >= 0) {
    std::vector<double> &g = e->gather;
    g.resize(rhs->nnz);
    for (int t = 0; t < rhs->nnz; ++t) g[t] = rhs->val[rhs->ind[t]];
    out->val.assign(std::max(m, out->val.size()), 0.0);
    for (int t = 0; t < rhs->nnz; ++t) out->val[rhs->ind[t]] = g[t];
  } else if (out != rhs) {
    out->val = rhs->val;
  }
  if (out->val.size() < m) out->val.resize(m, 0.0);
  out->nnz = -1;
  return e->status == CLU_ST_VALID;
}

int clu_ftran(CLU *e, spx_vec *rhs, spx_vec *out) {
  if (!prepare(e, rhs, out)) return 0;
  const int m = e->m;
  double *x = out->val.data();
  const int *ip = e->w.ip.data();
  const double *dp = e->w.dp.data();
  // L: one column per pivot, in pivot order
  for (int k = 0; k < m; ++k) {
    const int r = e->rseq[k];
    const double v = x[r];
    if (v == 0.0) continue;
    const int lb = e->lbeg[r], le = lb + e->llen[r] - 1;
    for (int t = lb; t < le; ++t) x[ip[t]] -= dp[t] * v;
  }
  // U: backwards, scattering through the column copy
  double *wk = e->work.data();
  for (int k = m - 1; k >= 0; --k) {
    const int r = e->rseq[k], c = e->cseq[k];
    double v = x[r];
    if (v == 0.0) {
      wk[c] = 0.0;
      continue;
    }
    v /= e->upiv[r];
    wk[c] = v;
    for (int t = e->uc_beg[c]; t < e->uc_beg[c + 1]; ++t) x[e->uc_ind[t]] -= e->uc_val[t] * v;
  }
  std::copy(wk, wk + m, x);
  // etas in the order of the updates
  const int neta = static_cast<int>(e->eta_pos.size());
  for (int t = 0; t < neta; ++t) {
    const int p = e->eta_pos[t];
    const double xp = x[p];
    if (xp == 0.0) continue;
    x[p] = xp * e->eta_diag[t];
    const int b = e->eta_beg[t], end = t + 1 < neta ? e->eta_beg[t + 1] : e->eta_next;
    for (int q = b; q < end; ++q) x[e->eta_ind[q]] += e->eta_val[q] * xp;
  }
  return 0;
}

int clu_btran(CLU *e, spx_vec *rhs, spx_vec *out) {
  if (!prepare(e, rhs, out)) return 0;
  const int m = e->m;
  double *x = out->val.data();
  const int *ip = e->w.ip.data();
  const double *dp = e->w.dp.data();
  // etas transposed, last first
  for (int t = static_cast<int>(e->eta_pos.size()) - 1; t >= 0; --t) {
    const int p = e->eta_pos[t];
    double s = e->eta_diag[t] * x[p];
    const int b = e->eta_beg[t];
    const int end = t + 1 < static_cast<int>(e->eta_pos.size()) ? e->eta_beg[t + 1] : e->eta_next;
    for (int q = b; q < end; ++q) s += e->eta_val[q] * x[e->eta_ind[q]];
    x[p] = s;
  }
  // U transposed: in pivot order, scattering through the U rows
  double *wk = e->work.data();
  for (int k = 0; k < m; ++k) {
    const int r = e->rseq[k], c = e->cseq[k];
    const double z = x[c] / e->upiv[r];
    wk[r] = z;
    if (z == 0.0) continue;
    const int ub = e->ubeg[r], ue = ub + e->ulen[r];
    for (int t = ub + 1; t < ue; ++t) x[ip[t]] -= dp[t] * z;
  }
  // L transposed: backwards, scattering through the row copy
  for (int k = m - 1; k >= 0; --k) {
    const int r = e->rseq[k];
    const double v = wk[r];
    if (v == 0.0) continue;
    for (int t = e->lr_beg[r]; t < e->lr_beg[r + 1]; ++t) wk[e->lr_ind[t]] -= e->lr_val[t] * v;
  }
  std::copy(wk, wk + m, x);
  return 0;
}

int clu_update(CLU *e, int sign, const spx_vec *alpha, int pos, double pivot, int nnzcol) {
  if (e->status != CLU_ST_VALID || pos < 0 || pos >= e->m) return CLU_OUT_OF_SPACE;
  if (sign) pivot = -pivot;
  if (pivot == 0.0 || !std::isfinite(pivot)) return CLU_SINGULAR;
  const int m = e->m;
  const bool dense = alpha->nnz < 0;
  const int cnt = dense ? m : alpha->nnz;
  // entries this eta needs
  int need = 0, nz = 0;
  for (int t = 0; t < cnt; ++t) {
    const int i = dense ? t : alpha->ind[t];
    const double a = alpha->val[i];
    if (a != 0.0) ++nz;
    if (i == pos) continue;
    if (dense ? std::fabs(a) > e->drop : a != 0.0) ++need;
  }
  if (need > e->eta_end - e->eta_next + 1) {
    // a file that fills within a few updates is too small: enlarge it, its
    // contents go (the caller refactors in any case)
    if (e->nupd <= 30 && e->eta_cap <= INT_MAX / 2 && need <= e->eta_cap * 2) {
      try {
        eta_alloc(e, e->eta_cap * 2);
      } catch (const std::bad_alloc &) {
        e->status = CLU_ST_NOMEM;
        return CLU_NOMEM;
      }
      e->status = CLU_ST_FAILED;
    }
    return CLU_OUT_OF_SPACE;
  }
  try {
    e->eta_pos.push_back(pos);
    e->eta_beg.push_back(e->eta_next);
    e->eta_diag.push_back(1.0 / pivot);
  } catch (const std::bad_alloc &) {
    e->status = CLU_ST_NOMEM;
    return CLU_NOMEM;
  }
  for (int t = 0; t < cnt; ++t) {
    const int i = dense ? t : alpha->ind[t];
    if (i == pos) continue;
    const double a = alpha->val[i];
    if (dense ? std::fabs(a) <= e->drop : a == 0.0) continue;
    e->eta_ind[e->eta_next] = i;
    e->eta_val[e->eta_next++] = -a / pivot;
  }
  e->nupd++;
  e->growth += nnzcol >= 0 ? nnzcol : nz;
  return 0;
}

int clu_need_refactor(const CLU *e, int max_updates, int min_updates) {
  const int k = e->nupd;
  if (k == max_updates) return 2;
  if (2 * min_updates >= k) return 0;
  const double m = e->m;
  if (std::pow(m, 0.45) > k) return 0;
  const double f = e->lnonz + e->unonz - 1.5 * m;
  return 2.0 * m * static_cast<double>(e->growth) - f * f > 0 ? 10 : 0;
}

int clu_get_istat(const CLU *e, int id, int *value) {
  int v;
  switch (id) {
    case CLU_STAT_OK: v = e->nok; break;
    case CLU_STAT_STAB: v = e->nstab; break;
    case CLU_STAT_TOT: v = e->ntot; break;
    case CLU_STAT_LOOPS: v = 1; break;
    case CLU_STAT_LNONZ: v = e->lnonz; break;
    case CLU_STAT_UNONZ: v = e->unonz; break;
    case CLU_STAT_PNONZ: v = e->pnonz; break;
    case CLU_STAT_INTERVAL: v = e->interval; break;
    case CLU_STAT_GROWTH: v = static_cast<int>(std::min<long long>(e->growth, INT_MAX)); break;
    case CLU_STAT_NUPD: v = e->nupd; break;
    case CLU_STAT_CAPACITY: v = e->w.cap; break;
    default: return -1;
  }
  if (value) *value = v;
  return 0;
}

int clu_get_dparam(const CLU *e, int id, double *value) {
  double v;
  switch (id) {
    case CLU_DPAR_PIVABS: v = 1e-10; break;
    case CLU_DPAR_DROP: v = e->drop; break;
    case CLU_DPAR_SMALL: v = 1e-12; break;
    case CLU_DPAR_PIVREL: v = 0.01; break;
    default: return 2009;
  }
  if (value) *value = v;
  return 0;
}

int clu_write(const CLU *e, const char *file, const clu_coltab *col, const int *head) {
  if (!e || !file) return -1;
  FILE *f = std::fopen(file, "w");
  if (!f) return -1;
  const int m = e->m;
  for (int k = 0; k < m; ++k) {
    const int j = head[k];
    for (int t = col->beg[j]; t < col->beg[j] + col->len[j]; ++t)
      std::fprintf(f, "%s, %5d, %5d, %32.16e\n", "A", col->ind[t], k, col->val[t]);
  }
  if (e->status == CLU_ST_VALID) {
    const int *ip = e->w.ip.data();
    const double *dp = e->w.dp.data();
    for (int k = 0; k < m; ++k) std::fprintf(f, "%s, %5d, %5d, %32d\n", "P", k, k, e->rseq[k]);
    for (int k = 0; k < m; ++k) std::fprintf(f, "%s, %5d, %5d, %32d\n", "Q", k, k, e->cseq[k]);
    for (int k = 0; k < m; ++k)
      std::fprintf(f, "%s, %5d, %5d, %32.16e\n", "D", k, e->cseq[k], e->upiv[e->rseq[k]]);
    for (int r = 0; r < m; ++r)
      for (int t = e->lbeg[r]; t < e->lbeg[r] + e->llen[r] - 1; ++t)
        std::fprintf(f, "%s, %5d, %5d, %32.16e\n", "L", r, ip[t], dp[t]);
    for (int r = 0; r < m; ++r)
      for (int t = e->ubeg[r] + 1; t < e->ubeg[r] + e->ulen[r]; ++t)
        std::fprintf(f, "%s, %5d, %5d, %32.16e\n", "U", r, ip[t], dp[t]);
  }
  return std::fclose(f) == 0 ? 0 : -1;
}

}  // namespace pxi
