/*
 * pnp_parallel_rows.cpp - the row pass of the general presolve that combines
 * parallel rows: two equality rows whose entries outside their column
 * singletons are multiples of each other. One of them is replaced by a
 * combination of the two that keeps only the singletons (op 13), which the
 * other passes then turn into bounds or remove.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

// Two cores count as parallel when every entry agrees within this relative
// tolerance after scaling.
constexpr double kParallelTol = 1e-12;
// Ratios outside [1/kMaxRatio, kMaxRatio] are left alone.
constexpr double kMaxRatio = 1e3;

// The core of a row: its active entries in columns with more than one entry,
// in column order (the row-wise copy is sorted by column).
void row_core(const pnp_state *st, int i, std::vector<int> *cols, std::vector<double> *vals) {
  cols->clear();
  vals->clear();
  for (int p = st->rbeg[i]; p < st->rbeg[i + 1]; ++p) {
    const int k = st->rind[p];
    if (st->colcnt[k] < 2 || st->rval[p] == 0.0) continue;
    cols->push_back(k);
    vals->push_back(st->rval[p]);
  }
}

uint64_t core_key(const std::vector<int> &cols, const std::vector<double> &vals) {
  uint64_t h = 1469598103934665603ull ^ cols.size();
  for (size_t q = 0; q < cols.size(); ++q) {
    h = (h ^ static_cast<uint64_t>(cols[q])) * 1099511628211ull;
    // the scaled value, rounded so that equal cores hash alike
    const double r = std::round(vals[q] / vals[0] * 1e6);
    h = (h ^ static_cast<uint64_t>(static_cast<int64_t>(r))) * 1099511628211ull;
  }
  return h;
}

}  // namespace

// Rows a and b (equalities) whose cores satisfy core_b = lambda core_a:
// row b is replaced by row a - rho row b with rho = 1 / lambda, which holds
// only the column singletons of both rows (a's singletons get an entry in b,
// b's singletons are scaled by -rho) and right-hand side rhs_a - rho rhs_b.
// The feasible set and the costs stay as they are.
// Postsolve (op 13, listing a's singleton columns, then r_a = a, r_b = b,
// r_c = -1, and rho): with w the dual of the new row b, y_a += w and
// y_b = -rho w. When one of a's singletons is basic and row a is basic while
// b is not, the two rows exchange their statuses.
// Returns 0 (no change) or 1 (rows combined).
int genpre_parallel_rows(pnp_state *st) {
  std::unordered_map<uint64_t, std::vector<int>> buckets;
  std::vector<int> cols, cols2;
  std::vector<double> vals, vals2;
  if (st->row_combined.empty()) st->row_combined.assign(st->m, 0);
  for (int i = 0; i < st->m; ++i) {
    if (st->rowdel[i] || st->rowtype[i] != 0 || st->rowcnt[i] <= 0) continue;
    // a row combined once stays as it is: a's singletons now sit in both
    // rows and would make the pair parallel again the other way round
    if (st->row_combined[i]) continue;
    row_core(st, i, &cols, &vals);
    if (cols.empty()) continue;
    buckets[core_key(cols, vals)].push_back(i);
  }
  std::vector<char> used(st->m, 0);
  pnp_stack *s = st->stk;
  int changed = 0;
  for (auto &entry : buckets) {
    std::vector<int> &rows = entry.second;
    if (rows.size() < 2) continue;
    for (size_t x = 0; x < rows.size(); ++x) {
      const int a = rows[x];
      if (used[a]) continue;
      row_core(st, a, &cols, &vals);
      for (size_t y = x + 1; y < rows.size(); ++y) {
        const int b = rows[y];
        if (used[b] || used[a]) continue;
        row_core(st, b, &cols2, &vals2);
        if (cols2 != cols) continue;
        const double lambda = vals2[0] / vals[0];
        if (std::fabs(lambda) > kMaxRatio || std::fabs(lambda) < 1.0 / kMaxRatio) continue;
        bool parallel = true;
        for (size_t q = 0; q < cols.size() && parallel; ++q)
          parallel = std::fabs(vals2[q] - lambda * vals[q]) <=
                     kParallelTol * std::max(1.0, std::fabs(vals2[q]));
        if (!parallel) continue;
        const double rho = 1.0 / lambda;
        // a's singletons get an entry in b; b's singletons are scaled; the
        // core entries of b vanish
        std::vector<int> listed;
        std::vector<double> listed_coef;
        for (int p = st->rbeg[a]; p < st->rbeg[a + 1]; ++p) {
          const int k = st->rind[p];
          if (st->colcnt[k] != 1 || st->rval[p] == 0.0) continue;
          listed.push_back(k);
          listed_coef.push_back(st->rval[p]);
        }
        s->idata.insert(s->idata.end(), listed.begin(), listed.end());
        s->idata.insert(s->idata.end(),
                        {static_cast<int>(listed.size()), a, b, -1, PNP_OP_DUAL_ROW});
        s->rdata.push_back(rho);
        int nb = 0;
        for (int p = st->rbeg[b]; p < st->rbeg[b + 1]; ++p) {
          const int k = st->rind[p];
          if (st->colcnt[k] < 0 || st->rval[p] == 0.0) continue;
          // the column-wise entry of k in row b
          for (int q = st->cbeg[k]; q < st->cend[k]; ++q) {
            if (st->cind[q] != b || st->cval[q] == 0.0) continue;
            if (st->colcnt[k] == 1) {
              st->cval[q] *= -rho;
              ++nb;
            } else {
              st->cval[q] = 0.0;
              st->colcnt[k]--;
              st->counts.nnz--;
            }
            break;
          }
        }
        for (size_t q = 0; q < listed.size(); ++q) {
          // column k moves to the end of the arrays with its new entry in b
          const int k = listed[q];
          const int beg = static_cast<int>(st->cind.size());
          for (int p = st->cbeg[k]; p < st->cend[k]; ++p) {
            st->cind.push_back(st->cind[p]);
            st->cval.push_back(st->cval[p]);
          }
          st->cind.push_back(b);
          st->cval.push_back(listed_coef[q]);
          st->cbeg[k] = beg;
          st->cend[k] = static_cast<int>(st->cind.size());
          st->colcnt[k]++;
          st->counts.nnz++;
          ++nb;
        }
        st->rhs[b] = st->rhs[a] - rho * st->rhs[b];
        st->rowcnt[b] = nb;
        used[a] = used[b] = 1;
        st->row_combined[a] = st->row_combined[b] = 1;
        changed = 1;
      }
    }
  }
  if (changed) pnp_build_rowwise(st);
  return changed;
}
