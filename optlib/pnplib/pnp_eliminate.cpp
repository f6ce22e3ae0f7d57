/*
 * pnp_eliminate.cpp - eliminations of the general presolve: an implied free
 * column is substituted out through a short equality row, the row's
 * multiples being added to the column's other rows, as long as the fill-in
 * these substitutions create stays within the fill limit.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

// Rows with more active entries than this are not used as pivot rows, and
// a pivot's (row entries - 1) x (column entries - 1) update is kept below
// kMaxUpdate: short rows give little fill and little rounding.
constexpr int kMaxPivotRow = 4;
constexpr int kMaxUpdate = 24;
// A pivot must be at least this fraction of the largest magnitude in its row
// and in its column.
constexpr double kPivotRel = 0.01;

struct pivot_choice {
  int row = -1, col = -1;
  double a = 0.0;
};

// Picks the pivot column of equality row r: a continuous column that the row
// leaves implied free, with a pivot large enough in its row and column, and
// the fewest entries. Touched rows and columns of this round are avoided.
pivot_choice choose_pivot(pnp_state *st, int r, const std::vector<char> &row_touched,
                          const std::vector<char> &col_touched) {
  pivot_choice best;
  double rmax = 0.0;
  for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
    const int k = st->rind[p];
    if (st->colcnt[k] < 0 || st->rval[p] == 0.0) continue;
    if (col_touched[k]) return best;
    rmax = std::max(rmax, std::fabs(st->rval[p]));
  }
  int best_cnt = 0;
  for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
    const int j = st->rind[p];
    const double a = st->rval[p];
    if (st->colcnt[j] < 2 || a == 0.0 || !pnp_movable(st, j)) continue;
    if (std::fabs(a) < kPivotRel * rmax || std::fabs(a) <= st->tol_fix) continue;
    if ((st->rowcnt[r] - 1) * (st->colcnt[j] - 1) > kMaxUpdate) continue;
    if (best.col >= 0 && st->colcnt[j] >= best_cnt) continue;
    double cmax = 0.0;
    bool clear = true;
    for (int q = st->cbeg[j]; q < st->cend[j]; ++q) {
      const int i = st->cind[q];
      if (st->rowdel[i] || st->cval[q] == 0.0) continue;
      if (row_touched[i]) clear = false;
      cmax = std::max(cmax, std::fabs(st->cval[q]));
    }
    if (!clear || std::fabs(a) < kPivotRel * cmax) continue;
    if (pnp_col_nonbasic(st, j) && pnp_row_nonbasic(st, r)) continue;
    double il, iu;
    bool lfin, ufin;
    pnp_implied_from_row(st, r, j, a, &il, &lfin, &iu, &ufin);
    if (!pnp_lower_implied(st->lb[j], il, lfin) || !pnp_upper_implied(st->ub[j], iu, ufin))
      continue;
    best.row = r;
    best.col = j;
    best.a = a;
    best_cnt = st->colcnt[j];
  }
  return best;
}

// Counts the active entries of every row and column again after the matrix
// changed.
void recount(pnp_state *st) {
  std::fill(st->rowcnt.begin(), st->rowcnt.end(), 0);
  long nnz = 0;
  for (int j = 0; j < st->n; ++j) {
    if (st->colcnt[j] < 0) continue;
    int c = 0;
    for (int p = st->cbeg[j]; p < st->cend[j]; ++p) {
      const int i = st->cind[p];
      if (st->rowdel[i] || st->cval[p] == 0.0) continue;
      ++c;
      st->rowcnt[i]++;
    }
    st->colcnt[j] = c;
    nnz += c;
  }
  st->counts.nnz = nnz;
}

}  // namespace

// Substitutes column j out through equality row r (pivot a = a_rj, b = rhs_r):
// x_j = (b - sum_k a_rk x_k) / a for the other columns k of r. Every other
// row i of j gets row r times -a_ij / a added (right-hand side included, new
// entries where r has columns that i lacks), the costs of r's columns change
// by -c_j a_rk / a, the objective constant by c_j b / a; r and j leave.
// Only a column that r leaves implied free is eliminated, so x_j stays within
// its bounds. Postsolve (op 5): x_j from row r; d_j = 0 and the row dual
// y_r = (c_j - sum_i a_ij y_i) / a over j's other rows; with a basis the row
// is nonbasic and j basic.
// Returns 0 (nothing eliminated) or 1; *fill_left is lowered by the entries
// the eliminations added.
int genpre_eliminate(pnp_state *st, long *fill_left) {
  if (*fill_left <= 0) return 0;
  std::vector<char> row_touched(st->m, 0), col_touched(st->n, 0);
  std::vector<double> acc(st->m, 0.0);
  std::vector<char> mark(st->m, 0);
  std::vector<int> orows, rcols, touched_list;
  std::vector<double> ocoef, rcoef;
  pnp_stack *s = st->stk;
  int done = 0;
  for (int r = 0; r < st->m; ++r) {
    if (st->rowdel[r] || st->rowtype[r] != 0 || row_touched[r]) continue;
    if (st->rowcnt[r] < 2 || st->rowcnt[r] > kMaxPivotRow) continue;
    const pivot_choice pc = choose_pivot(st, r, row_touched, col_touched);
    if (pc.col < 0) continue;
    const int j = pc.col;
    const double a = pc.a, b = st->rhs[r];
    rcols.clear();
    rcoef.clear();
    for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
      const int k = st->rind[p];
      if (st->colcnt[k] < 0 || st->rval[p] == 0.0) continue;
      rcols.push_back(k);
      rcoef.push_back(st->rval[p]);
    }
    orows.clear();
    ocoef.clear();
    for (int q = st->cbeg[j]; q < st->cend[j]; ++q) {
      const int i = st->cind[q];
      if (i == r || st->rowdel[i] || st->cval[q] == 0.0) continue;
      orows.push_back(i);
      ocoef.push_back(st->cval[q]);
    }
    // fill estimate: entries of r's other columns in j's other rows that
    // do not exist yet
    long fill = 0;
    for (size_t q = 0; q < rcols.size(); ++q) {
      const int k = rcols[q];
      if (k == j) continue;
      for (int i : orows) mark[i] = 1;
      for (int p = st->cbeg[k]; p < st->cend[k]; ++p)
        if (!st->rowdel[st->cind[p]] && st->cval[p] != 0.0) mark[st->cind[p]] = 0;
      for (int i : orows) {
        fill += mark[i];
        mark[i] = 0;
      }
    }
    if (fill > *fill_left) continue;
    *fill_left -= fill;

    // record: row entries (L), j's other rows (K - 1), L, K, j, -1, r, 5
    const int L = static_cast<int>(rcols.size()), K = static_cast<int>(orows.size()) + 1;
    s->idata.insert(s->idata.end(), rcols.begin(), rcols.end());
    s->idata.insert(s->idata.end(), orows.begin(), orows.end());
    s->idata.insert(s->idata.end(), {L, K, j, -1, r, PNP_OP_COL_SUBST});
    s->rdata.insert(s->rdata.end(), rcoef.begin(), rcoef.end());
    s->rdata.insert(s->rdata.end(), ocoef.begin(), ocoef.end());
    s->rdata.insert(s->rdata.end(), {st->cost[j], b, st->ub[j], st->lb[j]});

    const double cj = st->cost[j];
    for (size_t q = 0; q < orows.size(); ++q) st->rhs[orows[q]] -= ocoef[q] / a * b;
    for (size_t q = 0; q < rcols.size(); ++q) {
      const int k = rcols[q];
      if (k == j) continue;
      const double ark = rcoef[q];
      st->cost[k] -= cj * ark / a;
      // column k rewritten at the end of the arrays: its entries with row r
      // gone and the multiples of row r added into j's other rows
      touched_list.clear();
      for (int p = st->cbeg[k]; p < st->cend[k]; ++p) {
        const int i = st->cind[p];
        if (i == r || st->rowdel[i] || st->cval[p] == 0.0) continue;
        acc[i] = st->cval[p];
        mark[i] = 1;
        touched_list.push_back(i);
      }
      for (size_t t = 0; t < orows.size(); ++t) {
        const int i = orows[t];
        if (!mark[i]) {
          mark[i] = 1;
          acc[i] = 0.0;
          touched_list.push_back(i);
        }
        acc[i] -= ocoef[t] / a * ark;
      }
      const int nb = static_cast<int>(st->cind.size());
      for (int i : touched_list) {
        if (std::fabs(acc[i]) > st->tol_mat) {
          st->cind.push_back(i);
          st->cval.push_back(acc[i]);
        }
        mark[i] = 0;
        acc[i] = 0.0;
      }
      st->cbeg[k] = nb;
      st->cend[k] = static_cast<int>(st->cind.size());
      col_touched[k] = 1;
    }
    st->objconst += cj * b / a;
    row_touched[r] = 1;
    for (int i : orows) row_touched[i] = 1;
    col_touched[j] = 1;
    st->rowdel[r] = 1;
    st->counts.rows--;
    st->colcnt[j] = -1;
    st->counts.cols--;
    done = 1;
  }
  if (done) {
    recount(st);
    pnp_build_rowwise(st);
  }
  return done;
}
