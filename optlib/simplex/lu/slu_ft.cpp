/*
 * slu_ft.cpp - the Forrest-Tomlin form of the SLU factor: after a
 * factorization U is copied into growable row and column lists; a basis
 * change writes the entering column's spike into U, moves the replaced
 * position to the end of the spike's reach by a cyclic shift and eliminates
 * the old pivot row there with one row eta. Unlike the product form, the
 * factor stays as sparse as U itself, so the solves do not slow down with
 * every update. A row that is short against the positions it crosses is
 * eliminated through a heap of the positions it reaches (sparse mode), a
 * long one by a sweep over the positions (dense mode).
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "simplex/lu/slu.h"

namespace pxi {

namespace {

// Removes the entry with index x from a list pair (the last entry takes its
// place); false when it is not there.
bool erase_entry(std::vector<int> &ind, std::vector<double> &val, int x) {
  for (int k = static_cast<int>(ind.size()) - 1; k >= 0; --k)
    if (ind[k] == x) {
      ind[k] = ind.back();
      val[k] = val.back();
      ind.pop_back();
      val.pop_back();
      return true;
    }
  return false;
}

}  // namespace

void slu_ft_setup(SLU *e) {
  const int n = e->n;
  e->ft = true;
  e->ftr_c.assign(n, {});
  e->ftr_v.assign(n, {});
  e->ftc_r.assign(n, {});
  e->ftc_v.assign(n, {});
  e->rpivr.assign(n, 0.0);
  for (int k = 0; k < n; ++k) {
    const int r = e->pos_row[k];
    e->rpivr[r] = e->rpiv[k];
    for (int q = e->urow_start[k]; q < e->urow_start[k + 1]; ++q) {
      const int c = e->urow_ind[q];
      const double v = e->urow_val[q];
      e->ftr_c[r].push_back(c);
      e->ftr_v[r].push_back(v);
      e->ftc_r[c].push_back(r);
      e->ftc_v[c].push_back(v);
    }
  }
  e->feta_start.assign(1, 0);
  e->feta_piv.clear();
  e->feta_ind.clear();
  e->feta_val.clear();
  e->spike.assign(n, 0.0);
  e->spike_nnz = 0;
  e->spike_ok = false;
}

void slu_ft_ftran(SLU *e, double *x, int save) {
  const int n = e->n;
  const int neta = static_cast<int>(e->leta_piv.size());
  for (int k = 0; k < neta; ++k) {
    double xp = x[e->leta_piv[k]];
    if (xp == 0.0) continue;
    for (int q = e->leta_start[k]; q < e->leta_start[k + 1]; ++q)
      x[e->leta_ind[q]] -= e->leta_val[q] * xp;
  }
  const int nft = static_cast<int>(e->feta_piv.size());
  for (int k = 0; k < nft; ++k) {
    double s = 0.0;
    for (int q = e->feta_start[k]; q < e->feta_start[k + 1]; ++q)
      s += e->feta_val[q] * x[e->feta_ind[q]];
    x[e->feta_piv[k]] -= s;
  }
  if (save) {
    std::copy(x, x + n, e->spike.begin());
    e->spike_nnz = -1;
    e->spike_ok = true;
  }
  double *z = e->work.data();
  for (int k = n - 1; k >= 0; --k) {
    const int r = e->pos_row[k], c = e->pos_col[k];
    double zc = x[r] * e->rpivr[r];
    if (std::fabs(zc) <= e->eps_nonz) zc = 0.0;
    z[c] = zc;
    if (zc == 0.0) continue;
    const std::vector<int> &ri = e->ftc_r[c];
    const std::vector<double> &rv = e->ftc_v[c];
    for (size_t q = 0; q < ri.size(); ++q) x[ri[q]] -= rv[q] * zc;
  }
  std::copy(z, z + n, x);
}

void slu_ft_btran(SLU *e, double *y) {
  const int n = e->n;
  double *z = e->work.data();
  for (int k = 0; k < n; ++k) {
    const int r = e->pos_row[k], c = e->pos_col[k];
    double zr = y[c] * e->rpivr[r];
    if (std::fabs(zr) <= e->eps_nonz) zr = 0.0;
    z[r] = zr;
    if (zr == 0.0) continue;
    const std::vector<int> &ci = e->ftr_c[r];
    const std::vector<double> &cv = e->ftr_v[r];
    for (size_t q = 0; q < ci.size(); ++q) y[ci[q]] -= cv[q] * zr;
  }
  for (int k = static_cast<int>(e->feta_piv.size()) - 1; k >= 0; --k) {
    const double zr = z[e->feta_piv[k]];
    if (zr == 0.0) continue;
    for (int q = e->feta_start[k]; q < e->feta_start[k + 1]; ++q)
      z[e->feta_ind[q]] -= e->feta_val[q] * zr;
  }
  for (int k = static_cast<int>(e->leta_piv.size()) - 1; k >= 0; --k) {
    const int p = e->leta_piv[k];
    double s = z[p];
    for (int q = e->leta_start[k]; q < e->leta_start[k + 1]; ++q)
      s -= e->leta_val[q] * z[e->leta_ind[q]];
    z[p] = s;
  }
  std::copy(z, z + n, y);
}

int slu_ft_update(SLU *e, int p) {
  const int n = e->n;
  if (!e->spike_ok || p < 0 || p >= n) return 3;
  e->spike_ok = false;
  // the spike's entries are consumed below: what is left to clear is nothing
  const int spike_nnz = e->spike_nnz;
  e->spike_nnz = 0;
  std::vector<double> &w = e->spike;  // by rows now, by columns below
  // take the old column p out of U
  e->unonz -= static_cast<int>(e->ftc_r[p].size());
  for (int r : e->ftc_r[p])
    if (!erase_entry(e->ftr_c[r], e->ftr_v[r], p)) {
      std::fill(w.begin(), w.end(), 0.0);
      return 3;
    }
  e->ftc_r[p].clear();
  e->ftc_v[p].clear();
  // write the spike in as the new column p
  const int j = e->col_pos[p];
  const int r0 = e->pos_row[j];
  int last = -1;
  const int nsp = spike_nnz < 0 ? n : spike_nnz;
  for (int k = 0; k < nsp; ++k) {
    const int i = spike_nnz < 0 ? k : e->spike_ind[k];
    const double v = w[i];
    if (v == 0.0) continue;
    w[i] = 0.0;
    if (std::fabs(v) <= e->eps_nonz) continue;
    e->ftc_r[p].push_back(i);
    e->ftc_v[p].push_back(v);
    e->ftr_c[i].push_back(p);
    e->ftr_v[i].push_back(v);
    e->umax = std::max(e->umax, std::fabs(v));
    last = std::max(last, e->row_pos[i]);
    ++e->unonz;
  }
  if (last < j) return 3;  // empty spike or no entry on or below the diagonal
  if (last == j) {  // still triangular: the entry of row r0 is the new pivot
    std::vector<int> &rc = e->ftr_c[r0];
    std::vector<double> &rv = e->ftr_v[r0];
    const double d = rv.back();  // appended last above
    if (rc.back() != p || std::fabs(d) < e->eps_diag) return 3;
    rc.pop_back();
    rv.pop_back();
    if (!erase_entry(e->ftc_r[p], e->ftc_v[p], r0)) return 3;
    --e->unonz;
    e->rpivr[r0] = 1.0 / d;
  } else {
    // cyclic shift: positions j+1..last move up one, r0 and p go to last
    for (int l = j; l < last; ++l) {
      e->pos_row[l] = e->pos_row[l + 1];
      e->pos_col[l] = e->pos_col[l + 1];
      e->row_pos[e->pos_row[l]] = l;
      e->col_pos[e->pos_col[l]] = l;
    }
    e->pos_row[last] = r0;
    e->pos_col[last] = p;
    e->row_pos[r0] = last;
    e->col_pos[p] = last;
    // row r0 into the work array by columns, out of its columns' lists; a
    // row short against the positions beyond j is eliminated through a heap
    // of the positions it reaches, a long one by a sweep over j..n-1
    std::vector<int> &rc = e->ftr_c[r0];
    std::vector<double> &rv = e->ftr_v[r0];
    const bool sparse = (n - j) * e->spvtol_update > static_cast<double>(rc.size());
    int *h = e->heap.data();
    int nh = 0;
    e->unonz -= static_cast<int>(rc.size());
    bool ok = true;
    for (size_t q = 0; q < rc.size(); ++q) {
      w[rc[q]] = rv[q];
      if (sparse) h[nh++] = e->col_pos[rc[q]];
      if (!erase_entry(e->ftc_r[rc[q]], e->ftc_v[rc[q]], r0)) ok = false;
    }
    rc.clear();
    rv.clear();
    if (!ok) {
      std::fill(w.begin(), w.end(), 0.0);
      return 3;
    }
    const int start = static_cast<int>(e->feta_ind.size());
    double d = 0.0;
    if (sparse) {
      // positions in increasing order up to last; what stays in the heap
      // lies beyond last and forms the new U row
      const std::greater<int> minfirst;
      std::make_heap(h, h + nh, minfirst);
      bool reached = false;
      while (nh > 0) {
        const int l = h[0];
        if (l > last) break;
        std::pop_heap(h, h + nh, minfirst);
        --nh;
        const int c = e->pos_col[l];
        if (l == last) {
          reached = true;
          break;
        }
        const int m = e->pos_row[l];
        const double o = w[c] * e->rpivr[m];
        w[c] = 0.0;
        e->feta_ind.push_back(m);
        e->feta_val.push_back(o);
        e->umax = std::max(e->umax, std::fabs(o));
        const std::vector<int> &mc = e->ftr_c[m];
        const std::vector<double> &mv = e->ftr_v[m];
        for (size_t q = 0; q < mc.size(); ++q) {
          const int c2 = mc[q];
          const double t = w[c2] - mv[q] * o;
          if (w[c2] == 0.0) {
            h[nh++] = e->col_pos[c2];
            std::push_heap(h, h + nh, minfirst);
          }
          w[c2] = t != 0.0 ? t : 1e-100;
        }
      }
      d = w[p];
      w[p] = 0.0;
      if (!reached || std::fabs(d) < e->eps_diag) {
        for (int k = 0; k < nh; ++k) w[e->pos_col[h[k]]] = 0.0;
        if (static_cast<int>(e->feta_ind.size()) > start) {
          e->feta_ind.resize(start);
          e->feta_val.resize(start);
        }
        return 3;
      }
    } else {
      // eliminate the entries of row r0 at positions j..last-1
      for (int l = j; l < last; ++l) {
        const int c = e->pos_col[l];
        if (w[c] == 0.0) continue;
        const int m = e->pos_row[l];
        const double o = w[c] * e->rpivr[m];
        w[c] = 0.0;
        e->feta_ind.push_back(m);
        e->feta_val.push_back(o);
        e->umax = std::max(e->umax, std::fabs(o));
        const std::vector<int> &mc = e->ftr_c[m];
        const std::vector<double> &mv = e->ftr_v[m];
        for (size_t q = 0; q < mc.size(); ++q) w[mc[q]] -= mv[q] * o;
      }
      d = w[p];
      w[p] = 0.0;
      if (!(std::fabs(d) > e->eps_diag)) {
        std::fill(w.begin(), w.end(), 0.0);
        return 3;
      }
    }
    if (static_cast<int>(e->feta_ind.size()) > start) {
      e->feta_piv.push_back(r0);
      e->feta_start.push_back(static_cast<int>(e->feta_ind.size()));
    }
    e->rpivr[r0] = 1.0 / d;
    // what is left beyond position last is the new U row r0
    auto store = [&](int c) {
      const double u = w[c];
      if (u == 0.0) return;
      w[c] = 0.0;
      if (std::fabs(u) <= e->eps_nonz) return;
      rc.push_back(c);
      rv.push_back(u);
      e->ftc_r[c].push_back(r0);
      e->ftc_v[c].push_back(u);
      e->umax = std::max(e->umax, std::fabs(u));
      ++e->unonz;
    };
    if (sparse) {
      for (int k = 0; k < nh; ++k) store(e->pos_col[h[k]]);
    } else {
      for (int l = last + 1; l < n; ++l) store(e->pos_col[l]);
    }
  }
  e->nupdates++;
  e->pnonz = static_cast<int>(e->feta_ind.size()) + e->nupdates;
  return 0;
}

}  // namespace pxi
