// Query of a model's all-different constraints: their count and, per
// constraint, its size, lowest and highest value, the start of its members in
// the member list, and the member columns.
#include "alloc.h"
#include "model.h"

int PXgetALLDIFFData(pPXmodel m, int *count, int *sizes, int *low, int *high, int *starts, int *cols) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  const int n = m->alldiff ? m->n_alldiff : 0;
  if (count) *count = n;
  int pos = 0;
  for (int i = 0; i < n; ++i) {
    const pxi_alldiff &a = m->alldiff[i];
    if (sizes) sizes[i] = a.n_members;
    if (low) low[i] = a.lo;
    if (high) high[i] = a.hi;
    if (starts) starts[i] = pos;
    for (int k = 0; k < a.n_members; ++k)
      if (cols && a.vars) cols[pos + k] = a.vars[k];
    pos += a.n_members;
  }
  return 0;
}
