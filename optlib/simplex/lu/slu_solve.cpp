/*
 * slu_solve.cpp - the solves of the SLU engine on the simplex's work vectors:
 * sparse-result forward and backward solves that follow only the nonzeros
 * of a sparse right-hand side through the factors (pattern lists for the
 * etas, heaps of pivot positions for the triangular solves, a switch to a
 * plain sweep once the nonzeros become many), and the dense-result forms
 * over the full sweeps of slu_factor.cpp and slu_ft.cpp. Both update forms
 * are served: Forrest-Tomlin (U changes, row etas before U) and the product
 * form (U fixed, column etas after U).
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "simplex/glp.h"
#include "simplex/lu/slu.h"

namespace pxi {

namespace {

// A value that cancelled to zero stays in the pattern under this mark, so
// that an index is never listed twice.
constexpr double kTiny = 1e-100;
constexpr int kErrEmpty = 2015;

// U off its diagonal and its reciprocal pivots, in either form of the factor.
struct UView {
  const SLU *e;
  // entries (row, value) of U column c
  int col(int c, const int **ri, const double **rv) const {
    if (e->ft) {
      *ri = e->ftc_r[c].data();
      *rv = e->ftc_v[c].data();
      return static_cast<int>(e->ftc_r[c].size());
    }
    const int b = e->ucol_start[c];
    *ri = e->ucol_ind.data() + b;
    *rv = e->ucol_val.data() + b;
    return e->ucol_start[c + 1] - b;
  }
  // entries (column, value) of the U row of row r (at position k)
  int row(int r, int k, const int **ci, const double **cv) const {
    if (e->ft) {
      *ci = e->ftr_c[r].data();
      *cv = e->ftr_v[r].data();
      return static_cast<int>(e->ftr_c[r].size());
    }
    const int b = e->urow_start[k];
    *ci = e->urow_ind.data() + b;
    *cv = e->urow_val.data() + b;
    return e->urow_start[k + 1] - b;
  }
  double rpiv(int r, int k) const { return e->ft ? e->rpivr[r] : e->rpiv[k]; }
};

// Adds d to x[i], listing i in the pattern when x[i] was zero; a sum that
// cancels keeps the mark.
inline void add_tracked(double *x, int *pat, int &np, int i, double d) {
  if (x[i] == 0.0) {
    pat[np++] = i;
    x[i] = d != 0.0 ? d : kTiny;
  } else {
    const double t = x[i] + d;
    x[i] = t != 0.0 ? t : kTiny;
  }
}

// Makes out the zero vector with room for n entries (out is not the
// right-hand side).
void clear_vec(spx_vec *v, int n) {
  if (static_cast<int>(v->val.size()) < n) v->val.resize(n, 0.0);
  if (static_cast<int>(v->ind.size()) < n) v->ind.resize(n);
  if (v->nnz < 0) {
    std::fill(v->val.begin(), v->val.begin() + n, 0.0);
  } else {
    for (int k = 0; k < v->nnz; ++k) v->val[v->ind[k]] = 0.0;
  }
  v->nnz = 0;
}

// Moves a sparse right-hand side into the scatter vector; returns the length
// of its pattern. The right-hand side's values are left zero.
int scatter(SLU *e, spx_vec *rhs) {
  double *x = e->sx.data();
  int *pat = e->spat.data();
  int np = 0;
  for (int k = 0; k < rhs->nnz; ++k) {
    const int i = rhs->ind[k];
    const double v = rhs->val[i];
    rhs->val[i] = 0.0;
    if (v == 0.0) continue;
    if (x[i] == 0.0) pat[np++] = i;
    x[i] += v;
    if (x[i] == 0.0) x[i] = kTiny;
  }
  return np;
}

// Writes the nonzeros of the work result (values in wa, pattern wpat) into
// out, dropping what is at or below tol, and clears the work.
int gather(SLU *e, int nw, spx_vec *out) {
  const double tol = e->eps_nonz;
  double *wa = e->wa.data();
  const int *wpat = e->wpat.data();
  int cnt = 0;
  for (int k = 0; k < nw; ++k) {
    const int i = wpat[k];
    const double v = wa[i];
    wa[i] = 0.0;
    if (std::fabs(v) <= tol) continue;
    out->val[i] = v;
    out->ind[cnt++] = i;
  }
  out->nnz = cnt;
  return cnt > 0 ? 0 : kErrEmpty;
}

// Clears the previous spike before a new one is saved.
void clear_spike(SLU *e) {
  if (e->spike_nnz < 0) {
    std::fill(e->spike.begin(), e->spike.end(), 0.0);
  } else {
    for (int k = 0; k < e->spike_nnz; ++k) e->spike[e->spike_ind[k]] = 0.0;
  }
  e->spike_nnz = 0;
}

// L etas and, in the Forrest-Tomlin form, the row etas of the updates on
// the scattered right-hand side x with pattern tracking; then every pattern
// entry at or below tol is dropped. Returns the new pattern length. With
// save (Forrest-Tomlin form) the result is kept as the spike.
int lower_pass(SLU *e, double *x, int *pat, int np, bool save) {
  const double tol = e->eps_nonz;
  const int nl = static_cast<int>(e->leta_piv.size());
  const int *lpiv = e->leta_piv.data(), *lst = e->leta_start.data(), *lind = e->leta_ind.data();
  const double *lval = e->leta_val.data();
  for (int k = 0; k < nl; ++k) {
    const double xp = x[lpiv[k]];
    if (std::fabs(xp) <= tol) continue;
    for (int q = lst[k]; q < lst[k + 1]; ++q) add_tracked(x, pat, np, lind[q], -lval[q] * xp);
  }
  if (e->ft) {
    const int nf = static_cast<int>(e->feta_piv.size());
    for (int k = 0; k < nf; ++k) {
      double s = 0.0;
      for (int q = e->feta_start[k]; q < e->feta_start[k + 1]; ++q)
        s += e->feta_val[q] * x[e->feta_ind[q]];
      if (s != 0.0) add_tracked(x, pat, np, e->feta_piv[k], -s);
    }
  }
  const bool keep = save && e->ft;
  if (keep) clear_spike(e);
  int nk = 0;
  for (int k = 0; k < np; ++k) {
    const int i = pat[k];
    if (std::fabs(x[i]) <= tol) {
      x[i] = 0.0;
      continue;
    }
    pat[nk++] = i;
    if (keep) {
      e->spike[i] = x[i];
      e->spike_ind[e->spike_nnz++] = i;
    }
  }
  if (keep) e->spike_ok = true;
  return nk;
}

// U x = b over the rows listed in pat (values in x by row), positions taken
// from the highest down through a heap; once more positions wait than the
// ftran switch allows, the rest is swept. The result goes to wa by column
// with its pattern in wpat; x is left zero. Returns the result length.
int upper_solve(SLU *e, double *x, const int *pat, int np, bool sweep) {
  const double tol = e->eps_nonz;
  const UView U{e};
  const int *row_pos = e->row_pos.data(), *pos_row = e->pos_row.data(),
            *pos_col = e->pos_col.data();
  int *h = e->heap.data();
  double *wa = e->wa.data();
  int *wpat = e->wpat.data();
  int nh = 0, nw = 0;
  for (int k = 0; k < np; ++k) {
    h[nh++] = row_pos[pat[k]];
  }
  std::make_heap(h, h + nh);
  const double sw = sweep ? 0.0 : e->spvtol_ftran;
  while (nh > 0) {
    std::pop_heap(h, h + nh);
    const int j = h[--nh];
    const int r = pos_row[j], c = pos_col[j];
    const double y = x[r] * U.rpiv(r, j);
    x[r] = 0.0;
    if (std::fabs(y) <= tol) continue;
    wa[c] = y;
    wpat[nw++] = c;
    const int *ri;
    const double *rv;
    const int len = U.col(c, &ri, &rv);
    for (int q = 0; q < len; ++q) {
      const int i = ri[q];
      if (x[i] != 0.0) {
        const double t = x[i] - rv[q] * y;
        x[i] = t != 0.0 ? t : kTiny;
      } else {
        const double f = -rv[q] * y;
        if (std::fabs(f) > tol) {
          x[i] = f;
          h[nh++] = row_pos[i];
          std::push_heap(h, h + nh);
        }
      }
    }
    if (nh > 0 && nh > j * sw) {
      // many positions wait: sweep the rest without the heap
      for (int k = h[0]; k >= 0; --k) {
        const int r2 = pos_row[k];
        if (x[r2] == 0.0) continue;
        const double y2 = x[r2] * U.rpiv(r2, k);
        x[r2] = 0.0;
        if (std::fabs(y2) <= tol) continue;
        const int c2 = pos_col[k];
        wa[c2] = y2;
        wpat[nw++] = c2;
        const int len2 = U.col(c2, &ri, &rv);
        for (int q = 0; q < len2; ++q) x[ri[q]] -= rv[q] * y2;
      }
      nh = 0;
    }
  }
  return nw;
}

// Product-form etas on the result in wa (pattern wpat of length nw).
int pf_forward(SLU *e, int nw) {
  const double tol = e->eps_nonz;
  double *wa = e->wa.data();
  int *wpat = e->wpat.data();
  const int ne = static_cast<int>(e->peta_piv.size());
  for (int k = 0; k < ne; ++k) {
    const int p = e->peta_piv[k];
    if (wa[p] == 0.0) continue;
    const double xp = wa[p] / e->peta_diag[k];
    wa[p] = xp != 0.0 ? xp : kTiny;
    if (std::fabs(xp) <= tol) continue;
    for (int q = e->peta_start[k]; q < e->peta_start[k + 1]; ++q)
      add_tracked(wa, wpat, nw, e->peta_ind[q], -e->peta_val[q] * xp);
  }
  return nw;
}

// Transposed product-form etas, last to first, on the scattered right-hand
// side x by position with pattern pat.
int pf_backward(SLU *e, double *x, int *pat, int np) {
  const double tol = e->eps_nonz;
  for (int k = static_cast<int>(e->peta_piv.size()) - 1; k >= 0; --k) {
    const int p = e->peta_piv[k];
    double s = x[p];
    for (int q = e->peta_start[k]; q < e->peta_start[k + 1]; ++q)
      s -= e->peta_val[q] * x[e->peta_ind[q]];
    const double v = s / e->peta_diag[k];
    if (x[p] != 0.0) {
      x[p] = v != 0.0 ? v : kTiny;
    } else if (std::fabs(v) > tol) {
      x[p] = v;
      pat[np++] = p;
    }
  }
  return np;
}

// U' w = z over the columns listed in pat (values in x by column), positions
// from the lowest up through a heap, with the same switch to a sweep. The
// result goes to wa by row with its pattern in wpat; x is left zero.
int upper_tsolve(SLU *e, double *x, const int *pat, int np) {
  const double tol = e->eps_nonz;
  const UView U{e};
  const int n = e->n;
  const int *col_pos = e->col_pos.data(), *pos_row = e->pos_row.data(),
            *pos_col = e->pos_col.data();
  int *h = e->heap.data();
  double *wa = e->wa.data();
  int *wpat = e->wpat.data();
  const std::greater<int> minfirst;
  int nh = 0, nw = 0;
  for (int k = 0; k < np; ++k) {
    if (x[pat[k]] != 0.0) h[nh++] = col_pos[pat[k]];
  }
  std::make_heap(h, h + nh, minfirst);
  const double sw = e->spvtol_ftran;
  while (nh > 0) {
    std::pop_heap(h, h + nh, minfirst);
    const int j = h[--nh];
    const int r = pos_row[j], c = pos_col[j];
    const double z = x[c];
    x[c] = 0.0;
    if (std::fabs(z) <= tol) continue;
    const double w = z * U.rpiv(r, j);
    wa[r] = w;
    wpat[nw++] = r;
    const int *ci;
    const double *cv;
    const int len = U.row(r, j, &ci, &cv);
    for (int q = 0; q < len; ++q) {
      const int c2 = ci[q];
      if (x[c2] != 0.0) {
        const double t = x[c2] - cv[q] * w;
        x[c2] = t != 0.0 ? t : kTiny;
      } else {
        const double f = -cv[q] * w;
        if (std::fabs(f) > tol) {
          x[c2] = f;
          h[nh++] = col_pos[c2];
          std::push_heap(h, h + nh, minfirst);
        }
      }
    }
    if (nh > 0 && nh > (n - 1 - j) * sw) {
      for (int k = h[0]; k < n; ++k) {
        const int c2 = pos_col[k];
        if (x[c2] == 0.0) continue;
        const double z2 = x[c2];
        x[c2] = 0.0;
        if (std::fabs(z2) <= tol) continue;
        const int r2 = pos_row[k];
        const double w2 = z2 * U.rpiv(r2, k);
        wa[r2] = w2;
        wpat[nw++] = r2;
        const int len2 = U.row(r2, k, &ci, &cv);
        for (int q = 0; q < len2; ++q) x[ci[q]] -= cv[q] * w2;
      }
      nh = 0;
    }
  }
  return nw;
}

// Transposed Forrest-Tomlin etas, last to first, on wa with pattern wpat.
int ft_backward(SLU *e, int nw) {
  const double tol = e->eps_nonz;
  double *wa = e->wa.data();
  int *wpat = e->wpat.data();
  for (int k = static_cast<int>(e->feta_piv.size()) - 1; k >= 0; --k) {
    const double wp = wa[e->feta_piv[k]];
    if (std::fabs(wp) <= tol) continue;
    for (int q = e->feta_start[k]; q < e->feta_start[k + 1]; ++q) {
      const int i = e->feta_ind[q];
      const double d = -e->feta_val[q] * wp;
      if (wa[i] != 0.0) {
        const double t = wa[i] + d;
        wa[i] = t != 0.0 ? t : kTiny;
      } else if (std::fabs(d) > tol) {
        wa[i] = d;
        wpat[nw++] = i;
      }
    }
  }
  return nw;
}

// L' w = z on wa (pattern wpat) through L by rows, rows taken from the
// highest elimination position down through a heap; rows at or below tol
// are dropped from the pattern. Returns the new pattern length.
int lower_tsolve(SLU *e, int nw) {
  const double tol = e->eps_nonz;
  double *wa = e->wa.data();
  int *wpat = e->wpat.data();
  int *h = e->heap.data();
  const int *lpos = e->lpos.data();
  const int *lst = e->lr_start.data(), *lpiv = e->lr_piv.data();
  const double *lval = e->lr_val.data();
  const int *pos_lrow = e->lrow.data();
  int nh = 0;
  for (int k = 0; k < nw; ++k) h[nh++] = lpos[wpat[k]];
  std::make_heap(h, h + nh);
  int nk = 0;
  const double sw = e->spvtol_ftran;
  while (nh > 0) {
    if (nh > h[0] * sw) {
      // many rows wait: sweep the rest in elimination order without the heap
      for (int k = h[0]; k >= 0; --k) {
        const int r = pos_lrow[k];
        const double w = wa[r];
        if (w == 0.0) continue;
        if (std::fabs(w) <= tol) {
          wa[r] = 0.0;
          continue;
        }
        wpat[nk++] = r;
        for (int q = lst[r]; q < lst[r + 1]; ++q) wa[lpiv[q]] -= lval[q] * w;
      }
      break;
    }
    std::pop_heap(h, h + nh);
    const int r = pos_lrow[h[--nh]];
    const double w = wa[r];
    if (std::fabs(w) <= tol) {
      wa[r] = 0.0;
      continue;
    }
    wpat[nk++] = r;
    for (int q = lst[r]; q < lst[r + 1]; ++q) {
      const int p = lpiv[q];
      if (wa[p] != 0.0) {
        const double t = wa[p] - lval[q] * w;
        wa[p] = t != 0.0 ? t : kTiny;
      } else {
        const double f = -lval[q] * w;
        if (std::fabs(f) > tol) {
          wa[p] = f;
          h[nh++] = lpos[p];
          std::push_heap(h, h + nh);
        }
      }
    }
  }
  return nk;
}

// L' w = z on wa by a sweep over the elimination order from the highest
// position holding a nonzero (found among the nw pattern rows); rows that
// stay zero are skipped.
void lower_tsweep(SLU *e, int nw) {
  double *wa = e->wa.data();
  const int *wpat = e->wpat.data(), *lpos = e->lpos.data(), *pos_lrow = e->lrow.data();
  const int *lst = e->lr_start.data(), *lpiv = e->lr_piv.data();
  const double *lval = e->lr_val.data();
  int top = -1;
  for (int k = 0; k < nw; ++k) top = std::max(top, lpos[wpat[k]]);
  for (int k = top; k >= 0; --k) {
    const int r = pos_lrow[k];
    const double w = wa[r];
    if (w == 0.0) continue;
    for (int q = lst[r]; q < lst[r + 1]; ++q) wa[lpiv[q]] -= lval[q] * w;
  }
}

// The dense form of a solve on out's values (copied from rhs first).
void dense_in_place(spx_vec *rhs, spx_vec *out, int n) {
  if (out == rhs) return;
  if (static_cast<int>(out->val.size()) < n) out->val.resize(n, 0.0);
  if (rhs->nnz < 0) {
    std::copy(rhs->val.begin(), rhs->val.begin() + n, out->val.begin());
    std::fill(rhs->val.begin(), rhs->val.begin() + n, 0.0);
  } else {
    std::fill(out->val.begin(), out->val.begin() + n, 0.0);
    for (int k = 0; k < rhs->nnz; ++k) {
      const int i = rhs->ind[k];
      out->val[i] = rhs->val[i];
      rhs->val[i] = 0.0;
    }
  }
}

}  // namespace

void slu_sparse_setup(SLU *e) {
  const int n = e->n;
  const size_t sz = static_cast<size_t>(n) + 1;
  if (e->sx.size() < sz) e->sx.assign(sz, 0.0);
  if (e->wa.size() < sz) e->wa.assign(sz, 0.0);
  if (e->spat.size() < sz) e->spat.assign(sz, 0);
  if (e->heap.size() < sz) e->heap.assign(sz, 0);
  if (e->wpat.size() < sz) e->wpat.assign(sz, 0);
  e->spike_ind.assign(sz, 0);
  e->spike_nnz = -1;
  // L by rows: row r holds (p, m) for every L eta of pivot row p with an
  // entry m at row r
  e->lpos.assign(e->row_pos.begin(), e->row_pos.end());
  e->lrow.assign(e->pos_row.begin(), e->pos_row.end());
  e->lr_start.assign(sz, 0);
  const int nl = static_cast<int>(e->leta_piv.size());
  for (size_t q = 0; q < e->leta_ind.size(); ++q) e->lr_start[e->leta_ind[q] + 1]++;
  for (int i = 0; i < n; ++i) e->lr_start[i + 1] += e->lr_start[i];
  e->lr_piv.assign(e->leta_ind.size(), 0);
  e->lr_val.assign(e->leta_ind.size(), 0.0);
  std::vector<int> fill(e->lr_start.begin(), e->lr_start.end() - 1);
  for (int k = 0; k < nl; ++k)
    for (int q = e->leta_start[k]; q < e->leta_start[k + 1]; ++q) {
      const int r = e->leta_ind[q];
      e->lr_piv[fill[r]] = e->leta_piv[k];
      e->lr_val[fill[r]++] = e->leta_val[q];
    }
}

int slu_ftran_dense(SLU *e, spx_vec *rhs, spx_vec *out, int save) {
  const int n = e->n;
  if (rhs->nnz == 0) {
    if (out != rhs) clear_vec(out, n);
    out->nnz = 0;
    return 0;
  }
  if (rhs->nnz > 0) {
    // the L and update etas follow the nonzeros, U is swept from the
    // highest position reached
    int np = scatter(e, rhs);
    if (out != rhs) clear_vec(out, n);
    double *x = e->sx.data();
    int *pat = e->spat.data();
    np = lower_pass(e, x, pat, np, save != 0);
    int nw = upper_solve(e, x, pat, np, true);
    if (!e->ft) nw = pf_forward(e, nw);
    double *wa = e->wa.data();
    const int *wpat = e->wpat.data();
    for (int k = 0; k < nw; ++k) {
      out->val[wpat[k]] = wa[wpat[k]];
      wa[wpat[k]] = 0.0;
    }
    out->nnz = -1;
    return 0;
  }
  dense_in_place(rhs, out, n);
  slu_ftran_dense(e, out->val.data(), save);
  out->nnz = -1;
  return 0;
}

int slu_btran_dense(SLU *e, spx_vec *rhs, spx_vec *out) {
  const int n = e->n;
  if (rhs->nnz == 0) {
    if (out != rhs) clear_vec(out, n);
    out->nnz = 0;
    return 0;
  }
  if (rhs->nnz > 0) {
    // U' and the update etas follow the nonzeros, L' is swept
    int np = scatter(e, rhs);
    if (out != rhs) clear_vec(out, n);
    double *x = e->sx.data();
    int *pat = e->spat.data();
    if (!e->ft) np = pf_backward(e, x, pat, np);
    int nw = upper_tsolve(e, x, pat, np);
    if (e->ft) nw = ft_backward(e, nw);
    lower_tsweep(e, nw);
    double *wa = e->wa.data();
    double *y = out->val.data();
    for (int i = 0; i < n; ++i) {
      y[i] = wa[i];
      wa[i] = 0.0;
    }
    out->nnz = -1;
    return 0;
  }
  dense_in_place(rhs, out, n);
  slu_btran_dense(e, out->val.data());
  out->nnz = -1;
  return 0;
}

int slu_ftran_sparse(SLU *e, spx_vec *rhs, spx_vec *out, int save) {
  const int n = e->n;
  if (rhs->nnz < 0) return slu_ftran_dense(e, rhs, out, save);
  int np = scatter(e, rhs);
  if (out != rhs) clear_vec(out, n);
  if (static_cast<int>(out->ind.size()) < n) out->ind.resize(n);
  out->nnz = 0;
  double *x = e->sx.data();
  int *pat = e->spat.data();
  np = lower_pass(e, x, pat, np, save != 0);
  int nw = upper_solve(e, x, pat, np, false);
  if (!e->ft) nw = pf_forward(e, nw);
  return gather(e, nw, out);
}

int slu_btran_sparse(SLU *e, spx_vec *rhs, spx_vec *out) {
  const int n = e->n;
  if (rhs->nnz < 0) return slu_btran_dense(e, rhs, out);
  int np = scatter(e, rhs);
  if (out != rhs) clear_vec(out, n);
  if (static_cast<int>(out->ind.size()) < n) out->ind.resize(n);
  out->nnz = 0;
  double *x = e->sx.data();
  int *pat = e->spat.data();
  if (!e->ft) np = pf_backward(e, x, pat, np);
  int nw = upper_tsolve(e, x, pat, np);
  if (e->ft) nw = ft_backward(e, nw);
  nw = lower_tsolve(e, nw);
  return gather(e, nw, out);
}

}  // namespace pxi
