/*
 * mol_csc.cpp - services of the instruction-list model reduction: row-wise
 * copies and row-wise indices of column-wise matrices, the integrality test
 * the linearization shares, and the reduction entry PXsuboutModel, which
 * substitutes nothing in this build (a reduced model that keeps every row
 * and variable has the same meaning).
 */
#include <cmath>
#include <vector>

#include "lnz_int.h"

namespace pxnlp {

int mol_is_integral_tol(double x, double tol, double limit) {
  if (!(x > -limit && x < limit)) return 0;
  return std::fabs(x - std::trunc(x)) <= tol ? 1 : 0;
}

namespace {

// Counting sort of the entries by row; columns are visited in order, so
// each row's entries come out by increasing column. `put` receives the
// column, the column-wise position and the row-wise slot of every entry.
template <class Put>
[[nodiscard]] int by_rows(int m, int n, const int *colbeg, const int *collen, const int *rowidx,
                          int *rowbeg, Put put) {
  for (int i = 0; i <= m; ++i) rowbeg[i] = 0;
  for (int j = 0; j < n; ++j)
    for (int k = colbeg[j]; k < colbeg[j] + collen[j]; ++k) {
      int i = rowidx[k];
      if (i < 0 || i >= m) return kErrIndex;
      rowbeg[i + 1]++;
    }
  for (int i = 0; i < m; ++i) rowbeg[i + 1] += rowbeg[i];
  std::vector<int> next(rowbeg, rowbeg + (m > 0 ? m : 0));
  for (int j = 0; j < n; ++j)
    for (int k = colbeg[j]; k < colbeg[j] + collen[j]; ++k) put(j, k, next[rowidx[k]]++);
  return kOk;
}

long entry_count(int n, const int *colbeg, const int *collen) {
  long nz = 0;
  for (int j = 0; j < n; ++j) {
    if (collen[j] < 0 || colbeg[j] < 0) return -1;
    nz += collen[j];
  }
  return nz;
}

}  // namespace

int mol_csc_transpose(int m, int n, const int *colbeg, const int *collen, const int *rowidx,
                      const double *val, int *rowbeg, int *colidx, double *rowval) {
  if (!colbeg || !collen || !rowbeg) return kErrNull;
  if (m < 0 || n < 0) return kErrInput;
  long nz = entry_count(n, colbeg, collen);
  if (nz < 0) return kErrInput;
  if (nz == 0) {
    for (int i = 0; i <= m; ++i) rowbeg[i] = 0;
    return kOk;
  }
  if (!rowidx || !val || !colidx || !rowval) return kErrNull;
  try {
    return by_rows(m, n, colbeg, collen, rowidx, rowbeg, [&](int j, int k, int slot) {
      colidx[slot] = j;
      rowval[slot] = val[k];
    });
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
}

int mol_csc_transpose_beg(int m, int n, const int *colbeg, const int *rowidx, const double *val,
                          int *rowbeg, int *colidx, double *rowval) {
  if (!colbeg || !rowbeg) return kErrNull;
  if (n < 0) return kErrInput;
  std::vector<int> len;
  try {
    len.resize(static_cast<size_t>(n) + 1);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  for (int j = 0; j < n; ++j) len[j] = colbeg[j + 1] - colbeg[j];
  return mol_csc_transpose(m, n, colbeg, len.data(), rowidx, val, rowbeg, colidx, rowval);
}

int mol_row_index(int m, int n, const int *colbeg, const int *collen, const int *rowidx,
                  int *rowbeg, int *colof, int *posof) {
  if (!colbeg || !collen || !rowbeg) return kErrNull;
  if (m < 0 || n < 0) return kErrInput;
  long nz = entry_count(n, colbeg, collen);
  if (nz < 0) return kErrInput;
  if (nz > 0 && (!rowidx || !colof || !posof)) return kErrNull;
  try {
    return by_rows(m, n, colbeg, collen, rowidx, rowbeg, [&](int j, int k, int slot) {
      colof[slot] = j;
      posof[slot] = k;
    });
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
}

}  // namespace pxnlp

// The reduction by substitution: this build substitutes no variable, which
// leaves the model as loaded.
extern "C" PXAPI int PXsuboutModel(pPXmodel pModel) {
  if (!pModel) return pxnlp::kErrNull;
  pxnlp::NlpRecord *r = pxnlp::rec_of(pModel);
  if (!r || !r->il_loaded) return pxnlp::kErrNoInstr;
  return pxnlp::kOk;
}
