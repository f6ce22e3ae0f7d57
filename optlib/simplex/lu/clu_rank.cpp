/*
 * clu_rank.cpp - rank of a basis that the CLU kernel refused as singular,
 * and its dependent columns and free rows, so that the simplex can put the
 * logicals of the free rows in place of the dependent columns.
 *
 * The Markowitz kernel stops at the first column or row it cannot pivot and
 * keeps no usable factors, so the deficiency is found here by a separate
 * left-looking elimination with partial pivoting. It runs only after a
 * singular factorization; its cost is that of a plain sparse LU with no
 * ordering beyond taking the singleton columns (the basic logicals) first.
 */
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "simplex/lu/clu.h"

namespace pxi {

namespace {

// One accepted pivot: its row and the multipliers v_i / v_r of the rows that
// were still free when it was taken.
struct rank_pivot {
  int row = -1;
  int beg = 0, end = 0;  // range in the shared multiplier arrays
};

}  // namespace

int clu_find_dependent(CLU *e, const clu_coltab *col, const int *head) {
  e->defcol.clear();
  e->defrow.clear();
  const int m = e->m;
  e->rank = m;
  if (m <= 0) return CLU_OK;
  try {
    // singleton columns first: a basic logical then pivots on its own row,
    // so the free rows found later have their logicals out of the basis
    std::vector<int> order;
    order.reserve(m);
    for (int k = 0; k < m; ++k)
      if (col->len[head[k]] == 1) order.push_back(k);
    for (int k = 0; k < m; ++k)
      if (col->len[head[k]] != 1) order.push_back(k);

    std::vector<double> v(m, 0.0);
    std::vector<char> pivoted(m, 0);
    std::vector<rank_pivot> piv;
    std::vector<int> mind;
    std::vector<double> mval;
    piv.reserve(m);
    for (int k : order) {
      const int j = head[k];
      double cmax = 0.0;
      for (int t = col->beg[j]; t < col->beg[j] + col->len[j]; ++t) {
        v[col->ind[t]] += col->val[t];
        cmax = std::max(cmax, std::fabs(col->val[t]));
      }
      // apply the earlier pivots in their order
      for (const rank_pivot &p : piv) {
        const double a = v[p.row];
        if (a == 0.0) continue;
        for (int t = p.beg; t < p.end; ++t) v[mind[t]] -= mval[t] * a;
      }
      // largest entry over the free rows
      int r = -1;
      double best = 0.0;
      for (int i = 0; i < m; ++i) {
        if (pivoted[i]) continue;
        const double a = std::fabs(v[i]);
        if (a > best) {
          best = a;
          r = i;
        }
      }
      // a column whose remainder is lost in the rounding of its own entries
      // depends on the columns before it
      const double tol = std::max(e->drop, 1e-9 * cmax);
      if (r < 0 || best <= tol) {
        e->defcol.push_back(k);
      } else {
        rank_pivot p;
        p.row = r;
        p.beg = static_cast<int>(mind.size());
        const double pv = v[r];
        const double small = 1e-14 * best;
        for (int i = 0; i < m; ++i) {
          if (pivoted[i] || i == r || std::fabs(v[i]) <= small) continue;
          mind.push_back(i);
          mval.push_back(v[i] / pv);
        }
        p.end = static_cast<int>(mind.size());
        piv.push_back(p);
        pivoted[r] = 1;
      }
      std::fill(v.begin(), v.end(), 0.0);
    }
    for (int i = 0; i < m; ++i)
      if (!pivoted[i]) e->defrow.push_back(i);
    e->rank = static_cast<int>(piv.size());
  } catch (const std::bad_alloc &) {
    // no deficiency to offer: the caller treats the basis as beyond repair
    e->defcol.clear();
    e->defrow.clear();
    e->rank = m;
    return CLU_NOMEM;
  }
  return CLU_OK;
}

int clu_get_dependent(const CLU *e, int *col, int *row, int k) {
  if (col) *col = -1;
  if (row) *row = -1;
  if (!e || e->defcol.empty()) return 2009;
  if (k < 0 || k >= static_cast<int>(e->defcol.size())) return 0;
  if (col) *col = e->defcol[k];
  if (row && k < static_cast<int>(e->defrow.size())) *row = e->defrow[k];
  return 0;
}

}  // namespace pxi
