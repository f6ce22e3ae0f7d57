// Internal entry points shared by the model-store sources (loading, changes,
// queries): result invalidation, bookkeeping after a change, statistics hooks.
#ifndef PX_BASE_MODEL_STORE_H
#define PX_BASE_MODEL_STORE_H

#include "model.h"

// Lowers the result records after a successful load of extra data.
[[nodiscard]] int pxi_invalidate_results(PXmodel *m);
// Body of PXloadSemiContData (also used by PXloadVarType).
[[nodiscard]] int pxi_load_semicont(PXmodel *m, int n, const int *idx, const double *lo,
                                    const double *up);
// Bookkeeping after an in-place change of the model's data: statuses fall back,
// derived data is dropped. structural = rows or columns changed.
void pxi_after_change(PXmodel *m, int structural);
// Bookkeeping after adding or deleting rows or columns.
enum pxi_change_kind {
  PXI_CHANGE_ADD_VARS = 1,
  PXI_CHANGE_ADD_CONS,
  PXI_CHANGE_DEL_VARS,
  PXI_CHANGE_DEL_CONS
};
void pxi_after_structural_change(PXmodel *m, int kind);
// Grows or shrinks the model's arrays (< 0 leaves a group as it is).
[[nodiscard]] int pxi_set_alloc_sizes(PXmodel *m, int nv, int nc, int nqc, int nnz, int nqnz,
                                      int nnlp);
// Reserves extra[j] free slots at the end of every column j.
[[nodiscard]] int pxi_add_column_space(PXmodel *m, const int *extra);
// Builds the row-wise nonzero index (row starts, column positions).
[[nodiscard]] int pxi_build_row_index(PXmodel *m);
// Sorts every column's entries by ascending row.
[[nodiscard]] int pxi_sort_matrix_columns(PXmodel *m);

// Statistics of the model (owned by the statistics sources; stand-ins here).
[[nodiscard]] int pxi_stats_base(PXmodel *m);
[[nodiscard]] int pxi_stats_integer(PXmodel *m);
[[nodiscard]] int pxi_stats_semicont(PXmodel *m);

#endif
