/*
 * slu_factor.cpp - the SLU factorization: right-looking Markowitz elimination
 * over count buckets with a relative threshold test, singleton passes first,
 * and the driver that retries with a tighter tolerance when the factors grow
 * too much. L comes out as column etas, U by rows and by columns.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "simplex/lu/slu.h"

namespace pxi {

namespace {

// Active submatrix of one elimination attempt.
struct Kernel {
  int n = 0;
  std::vector<std::vector<int>> rc;     // row -> column indices
  std::vector<std::vector<double>> rv;  // row -> values
  std::vector<std::vector<int>> cr;     // column -> active row indices
  std::vector<double> rmax;             // cached row max, -1 unknown
  // count buckets (doubly linked), rows and columns
  std::vector<int> rhead, rnext, rprev, rcnt_in;
  std::vector<int> chead, cnext, cprev, ccnt_in;
  std::vector<char> rdone, cdone;
  std::vector<double> w;  // scatter of the pivot row by column
  std::vector<int> mark;  // column marks
  int kmax = 0;           // no bucket above this count is in use

  void bucket_insert_row(int i) {
    int k = static_cast<int>(rc[i].size());
    if (k > kmax) kmax = k;
    rcnt_in[i] = k;
    rprev[i] = -1;
    rnext[i] = rhead[k];
    if (rhead[k] >= 0) rprev[rhead[k]] = i;
    rhead[k] = i;
  }
  void bucket_remove_row(int i) {
    int k = rcnt_in[i];
    if (k < 0) return;
    if (rprev[i] >= 0) rnext[rprev[i]] = rnext[i]; else rhead[k] = rnext[i];
    if (rnext[i] >= 0) rprev[rnext[i]] = rprev[i];
    rcnt_in[i] = -1;
  }
  void bucket_insert_col(int j) {
    int k = static_cast<int>(cr[j].size());
    if (k > kmax) kmax = k;
    ccnt_in[j] = k;
    cprev[j] = -1;
    cnext[j] = chead[k];
    if (chead[k] >= 0) cprev[chead[k]] = j;
    chead[k] = j;
  }
  void bucket_remove_col(int j) {
    int k = ccnt_in[j];
    if (k < 0) return;
    if (cprev[j] >= 0) cnext[cprev[j]] = cnext[j]; else chead[k] = cnext[j];
    if (cnext[j] >= 0) cprev[cnext[j]] = cprev[j];
    ccnt_in[j] = -1;
  }
  double row_max(int i) {
    if (rmax[i] < 0) {
      double m = 0.0;
      for (double v : rv[i]) m = std::max(m, std::fabs(v));
      rmax[i] = m;
    }
    return rmax[i];
  }
  static bool erase_int(std::vector<int> &v, int x) {
    for (size_t k = 0; k < v.size(); ++k)
      if (v[k] == x) {
        v[k] = v.back();
        v.pop_back();
        return true;
      }
    return false;
  }
  int find_in_row(int i, int c) const {
    const auto &r = rc[i];
    for (int k = static_cast<int>(r.size()) - 1; k >= 0; --k)
      if (r[k] == c) return k;
    return -1;
  }
};

struct Pivot {
  int r = -1, c = -1, off = -1;
};

// Markowitz search: looks at up to num_candits rows and columns of the
// smallest counts and takes the cheapest entry that passes the threshold.
Pivot pick_pivot(Kernel &K, double u, int ncand) {
  Pivot best;
  double bestcost = 1e300;
  int seen = 0;
  for (int k = 1; k <= K.kmax; ++k) {
    for (int j = K.chead[k]; j >= 0; j = K.cnext[j]) {
      for (int i : K.cr[j]) {
        int off = K.find_in_row(i, j);
        if (off < 0) continue;
        double v = std::fabs(K.rv[i][off]);
        if (v == 0.0 || v < u * K.row_max(i)) continue;
        double cost = double(K.rc[i].size() - 1) * double(k - 1);
        if (cost < bestcost) {
          bestcost = cost;
          best = {i, j, off};
        }
      }
      if (best.r >= 0 && ++seen >= ncand) return best;
    }
    for (int i = K.rhead[k]; i >= 0; i = K.rnext[i]) {
      double rm = K.row_max(i);
      for (size_t q = 0; q < K.rc[i].size(); ++q) {
        double v = std::fabs(K.rv[i][q]);
        if (v == 0.0 || v < u * rm) continue;
        double cost = double(k - 1) * double(K.cr[K.rc[i][q]].size() - 1);
        if (cost < bestcost) {
          bestcost = cost;
          best = {i, K.rc[i][q], static_cast<int>(q)};
        }
      }
      if (best.r >= 0 && ++seen >= ncand) return best;
    }
    if (best.r >= 0 && bestcost <= double(k - 1) * double(k - 1)) return best;
  }
  return best;
}

// One elimination attempt with relative pivot tolerance u.
int factor_core(SLU *e, double u) {
  const int n = e->n;
  Kernel K;
  K.n = n;
  K.rc.assign(n, {});
  K.rv.assign(n, {});
  K.cr.assign(n, {});
  K.rmax.assign(n, -1.0);
  K.rhead.assign(n + 2, -1);
  K.chead.assign(n + 2, -1);
  K.rnext.assign(n, -1);
  K.rprev.assign(n, -1);
  K.cnext.assign(n, -1);
  K.cprev.assign(n, -1);
  K.rcnt_in.assign(n, -1);
  K.ccnt_in.assign(n, -1);
  K.rdone.assign(n, 0);
  K.cdone.assign(n, 0);
  K.w.assign(n, 0.0);
  K.mark.assign(n, -1);

  e->rank = 0;
  e->maxa = 0.0;
  e->pivmax = 0.0;
  e->pivmin = 1e30;
  e->pos_row.assign(n, -1);
  e->pos_col.assign(n, -1);
  e->row_pos.assign(n, -1);
  e->col_pos.assign(n, -1);
  e->rpiv.assign(n, 0.0);
  e->leta_start.assign(1, 0);
  e->leta_piv.clear();
  e->leta_ind.clear();
  e->leta_val.clear();
  e->defrow.clear();
  e->defcol.clear();
  e->peta_start.assign(1, 0);
  e->peta_piv.clear();
  e->peta_ind.clear();
  e->peta_val.clear();
  e->peta_diag.clear();
  e->pnonz = 0;
  e->nupdates = 0;
  std::vector<int> urow_tmp_start(n + 1, 0);
  std::vector<std::vector<int>> uc(n);
  std::vector<std::vector<double>> uv(n);

  for (int j = 0; j < n; ++j) {
    const int *ind = nullptr;
    const double *val = nullptr;
    int len = e->getcol(e->user, j, &ind, &val);
    for (int k = 0; k < len; ++k) {
      double v = val[k];
      if (v == 0.0) continue;
      int i = ind[k];
      if (i < 0 || i >= n) return SLU_FAILED;
      K.rc[i].push_back(j);
      K.rv[i].push_back(v);
      K.cr[j].push_back(i);
      e->maxa = std::max(e->maxa, std::fabs(v));
    }
  }
  for (int i = 0; i < n; ++i) K.bucket_insert_row(i);
  for (int j = 0; j < n; ++j) K.bucket_insert_col(j);

  auto record = [&](int r, int c, double v) {
    int k = e->rank++;
    e->pos_row[k] = r;
    e->pos_col[k] = c;
    e->row_pos[r] = k;
    e->col_pos[c] = k;
    e->rpiv[k] = 1.0 / v;
    double a = std::fabs(1.0 / v);
    e->pivmax = std::max(e->pivmax, a);
    e->pivmin = std::min(e->pivmin, a);
    K.rdone[r] = 1;
    K.cdone[c] = 1;
  };

  while (e->rank < n) {
    Pivot p;
    if (K.chead[1] >= 0) {  // column singleton: no elimination below it
      int c = K.chead[1];
      int r = K.cr[c][0];
      p = {r, c, K.find_in_row(r, c)};
      if (p.off < 0) return SLU_FAILED;
      if (K.rv[r][p.off] == 0.0) p = pick_pivot(K, u, e->num_candits);
    } else if (K.rhead[1] >= 0) {  // row singleton
      int r = K.rhead[1];
      p = {r, K.rc[r][0], 0};
    } else {
      p = pick_pivot(K, u, e->num_candits);
    }
    if (p.r < 0) break;  // no acceptable pivot: rank deficient
    const int r = p.r, c = p.c;
    const double pv = K.rv[r][p.off];
    K.bucket_remove_row(r);
    K.bucket_remove_col(c);
    // take the pivot entry out of row r and scatter the rest
    K.rc[r][p.off] = K.rc[r].back();
    K.rv[r][p.off] = K.rv[r].back();
    K.rc[r].pop_back();
    K.rv[r].pop_back();
    record(r, c, pv);
    for (size_t q = 0; q < K.rc[r].size(); ++q) {
      int cc = K.rc[r][q];
      K.w[cc] = K.rv[r][q];
      K.mark[cc] = -2;
      K.bucket_remove_col(cc);
      if (!Kernel::erase_int(K.cr[cc], r)) return SLU_FAILED;
    }
    // eliminate column c from the other active rows
    Kernel::erase_int(K.cr[c], r);
    if (!K.cr[c].empty()) {
      e->leta_piv.push_back(r);
      for (int i : K.cr[c]) {
        int off = K.find_in_row(i, c);
        if (off < 0) return SLU_FAILED;
        double mult = K.rv[i][off] / pv;
        e->leta_ind.push_back(i);
        e->leta_val.push_back(mult);
        K.rc[i][off] = K.rc[i].back();
        K.rv[i][off] = K.rv[i].back();
        K.rc[i].pop_back();
        K.rv[i].pop_back();
        K.bucket_remove_row(i);
        for (size_t q = 0; q < K.rc[i].size(); ++q) {
          int cc = K.rc[i][q];
          if (K.mark[cc] == -2) {
            K.rv[i][q] -= mult * K.w[cc];
            K.mark[cc] = i;  // visited for this row
          }
        }
        for (int cc : K.rc[r]) {
          if (K.mark[cc] == i) {
            K.mark[cc] = -2;
            continue;
          }
          K.rc[i].push_back(cc);
          K.rv[i].push_back(-mult * K.w[cc]);
          K.cr[cc].push_back(i);
        }
        K.rmax[i] = -1.0;
        K.bucket_insert_row(i);
      }
      e->leta_start.push_back(static_cast<int>(e->leta_ind.size()));
      K.cr[c].clear();
    }
    // the rest of row r is its U row
    uc[r].swap(K.rc[r]);
    uv[r].swap(K.rv[r]);
    for (int cc : uc[r]) {
      K.mark[cc] = -1;
      K.w[cc] = 0.0;
      if (!K.cdone[cc]) K.bucket_insert_col(cc);
    }
  }

  if (e->rank < n) {
    for (int i = 0; i < n; ++i)
      if (e->row_pos[i] < 0) e->defrow.push_back(i);
    for (int j = 0; j < n; ++j)
      if (e->col_pos[j] < 0) e->defcol.push_back(j);
    return SLU_RANKDEF;
  }

  // U by positions (rows) and by columns
  e->urow_start.assign(n + 1, 0);
  e->urow_ind.clear();
  e->urow_val.clear();
  e->umax = 0.0;
  std::vector<int> ccount(n + 1, 0);
  for (int k = 0; k < n; ++k) {
    int r = e->pos_row[k];
    for (size_t q = 0; q < uc[r].size(); ++q) {
      double v = uv[r][q];
      if (std::fabs(v) <= e->eps_nonz) continue;
      e->urow_ind.push_back(uc[r][q]);
      e->urow_val.push_back(v);
      e->umax = std::max(e->umax, std::fabs(v));
      ccount[uc[r][q] + 1]++;
    }
    e->urow_start[k + 1] = static_cast<int>(e->urow_ind.size());
  }
  for (int j = 0; j < n; ++j) ccount[j + 1] += ccount[j];
  e->ucol_start = ccount;
  e->ucol_ind.assign(e->urow_ind.size(), 0);
  e->ucol_val.assign(e->urow_ind.size(), 0.0);
  std::vector<int> fill(ccount.begin(), ccount.end() - 1);
  for (int k = 0; k < n; ++k) {
    int r = e->pos_row[k];
    for (int q = e->urow_start[k]; q < e->urow_start[k + 1]; ++q) {
      int c = e->urow_ind[q];
      e->ucol_ind[fill[c]] = r;
      e->ucol_val[fill[c]++] = e->urow_val[q];
    }
  }
  e->lnonz = static_cast<int>(e->leta_ind.size());
  e->unonz = n + static_cast<int>(e->urow_ind.size());
  return SLU_OK;
}

}  // namespace

int slu_factor(SLU *e) {
  if (!e) return 2010;
  if (!e->getcol) return SLU_FAILED;
  e->loops = 0;
  e->ft = false;
  e->spike_ok = false;
  double u = std::max(e->eps_pivrel, std::min(e->eps_pivcur, 0.99));
  int st = SLU_FAILED;
  for (int attempt = 0; attempt < 4; ++attempt) {
    e->tot++;
    e->loops++;
    try {
      st = factor_core(e, u);
    } catch (...) {
      st = SLU_NOMEM;
    }
    if (st != SLU_OK) break;
    e->ok++;
    // growth of U against the matrix and spread of the pivots
    double growth = std::max(e->umax, e->pivmax > 0 ? 1.0 / e->pivmin : 0.0) /
                    std::max(e->maxa, 1e-300);
    e->rcond_est = e->pivmax > 0 ? (e->pivmin / e->pivmax) : 1.0;
    if (growth < 1e8 || u >= 0.99) {
      e->stab++;
      break;
    }
    u = std::min(0.99, u < 0.5 ? 0.5 : u * 1.8);
    e->eps_pivcur = u;
    e->eps_pivrel = std::max(e->eps_pivrel, u);
    if (e->log && e->print_level > 0) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "\nSLU i:%06d growth %.3e, raising pivot tolerance to %.3f",
                    e->cur_iter, growth, u);
      e->log(e, buf, e->user);
    }
  }
  e->status = st;
  if (st == SLU_OK) {
    try {
      slu_sparse_setup(e);
      if (e->update_type == 1) slu_ft_setup(e);
    } catch (...) {
      e->status = st = SLU_NOMEM;
    }
  }
  return st;
}

void slu_ftran_dense(SLU *e, double *x, int save) {
  if (e->ft) {
    slu_ft_ftran(e, x, save);
    return;
  }
  const int n = e->n;
  // L etas in elimination order
  const int neta = static_cast<int>(e->leta_piv.size());
  for (int k = 0; k < neta; ++k) {
    double xp = x[e->leta_piv[k]];
    if (xp == 0.0) continue;
    for (int q = e->leta_start[k]; q < e->leta_start[k + 1]; ++q)
      x[e->leta_ind[q]] -= e->leta_val[q] * xp;
  }
  // U by columns, last pivot first
  double *z = e->work.data();
  for (int k = n - 1; k >= 0; --k) {
    int r = e->pos_row[k], c = e->pos_col[k];
    double zc = x[r] * e->rpiv[k];
    if (std::fabs(zc) <= e->eps_nonz) zc = 0.0;
    z[c] = zc;
    if (zc == 0.0) continue;
    for (int q = e->ucol_start[c]; q < e->ucol_start[c + 1]; ++q)
      x[e->ucol_ind[q]] -= e->ucol_val[q] * zc;
  }
  for (int i = 0; i < n; ++i) x[i] = z[i];
  // product-form etas
  const int npeta = static_cast<int>(e->peta_piv.size());
  for (int k = 0; k < npeta; ++k) {
    int p = e->peta_piv[k];
    double xp = x[p] / e->peta_diag[k];
    x[p] = xp;
    if (xp == 0.0) continue;
    for (int q = e->peta_start[k]; q < e->peta_start[k + 1]; ++q)
      x[e->peta_ind[q]] -= e->peta_val[q] * xp;
  }
}

void slu_btran_dense(SLU *e, double *y) {
  if (e->ft) {
    slu_ft_btran(e, y);
    return;
  }
  const int n = e->n;
  for (int k = static_cast<int>(e->peta_piv.size()) - 1; k >= 0; --k) {
    int p = e->peta_piv[k];
    double s = y[p];
    for (int q = e->peta_start[k]; q < e->peta_start[k + 1]; ++q)
      s -= e->peta_val[q] * y[e->peta_ind[q]];
    y[p] = s / e->peta_diag[k];
  }
  double *z = e->work.data();
  for (int k = 0; k < n; ++k) {
    int r = e->pos_row[k], c = e->pos_col[k];
    double zr = y[c] * e->rpiv[k];
    if (std::fabs(zr) <= e->eps_nonz) zr = 0.0;
    z[r] = zr;
    if (zr == 0.0) continue;
    for (int q = e->urow_start[k]; q < e->urow_start[k + 1]; ++q)
      y[e->urow_ind[q]] -= e->urow_val[q] * zr;
  }
  for (int k = static_cast<int>(e->leta_piv.size()) - 1; k >= 0; --k) {
    int p = e->leta_piv[k];
    double s = z[p];
    for (int q = e->leta_start[k]; q < e->leta_start[k + 1]; ++q)
      s -= e->leta_val[q] * z[e->leta_ind[q]];
    z[p] = s;
  }
  for (int i = 0; i < n; ++i) y[i] = z[i];
}

int slu_update(SLU *e, int p, const double *alpha) {
  if (!e || e->status != SLU_OK) return 3;
  if (e->ft) {
    int rc = slu_ft_update(e, p);
    if (rc != 0) e->status = SLU_FAILED;  // U is partly changed: refactor
    return rc;
  }
  double piv = alpha[p];
  if (!(std::fabs(piv) > 1e-11)) return 1;
  e->peta_piv.push_back(p);
  e->peta_diag.push_back(piv);
  for (int i = 0; i < e->n; ++i) {
    if (i == p) continue;
    double a = alpha[i];
    if (std::fabs(a) <= e->eps_nonz) continue;
    e->peta_ind.push_back(i);
    e->peta_val.push_back(a);
    e->umax = std::max(e->umax, std::fabs(a));
  }
  e->peta_start.push_back(static_cast<int>(e->peta_ind.size()));
  e->pnonz = static_cast<int>(e->peta_ind.size());
  e->nupdates++;
  return 0;
}

int slu_need_refactor(const SLU *e, int max_updates, int min_updates) {
  if (!e) return 0;
  int nu = e->nupdates;
  if (nu >= max_updates) return 2;
  if (nu <= min_updates) return 0;
  // refactor once the etas outweigh the factors themselves
  if (e->pnonz > 2 * (e->lnonz + e->unonz) + 10 * e->n) return 10;
  return 0;
}

int slu_refactor_interval(const SLU *e) {
  if (!e) return 0;
  return std::max(10, std::min(e->max_updates, 100));
}

}  // namespace pxi
