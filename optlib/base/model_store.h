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

// Lengths of the loaded instruction code and of its number table (0 and 0
// without an instruction list).
void pxi_instr_counts(const PXmodel *m, int *code_len, int *num_count);

// Instruction-list models and the nonlinear structure through changes of
// rows and columns (nlpstore.cpp): the record follows added variables and
// rows, deleted variables (map old -> new, -1 deleted) and deleted rows.
[[nodiscard]] int pxi_instr_add_vars(PXmodel *m, int old_n, int nvars, const char *types,
                                     const int *begs, const int *lens, const double *coefs,
                                     const int *rows, const double *costs, const double *lower,
                                     const double *upper);
[[nodiscard]] int pxi_instr_add_cons(PXmodel *m, int old_m, int ncons, const char *types,
                                     const int *begs, const double *coefs, const int *cols,
                                     const double *rhs);
// Lifts the deletion marks (-1) of the variables an instruction-list model
// keeps; returns how many were lifted.
int pxi_instr_keep_nonlinear_vars(PXmodel *m, int *map);
// Before the matrix moves: the nonlinear structure follows the final map.
void pxi_nlp_compact_vars(PXmodel *m, const int *map, int old_n);
[[nodiscard]] int pxi_instr_delete_vars(PXmodel *m, const int *map, int old_n);
// Column j's nonlinear positions through newpos (old slot -> new slot, -1).
void pxi_nlp_compact_column_positions(PXmodel *m, int j, const int *newpos);
[[nodiscard]] int pxi_instr_delete_cons(PXmodel *m, const int *map, int old_m);
// Copies: the record itself (deep), or the code reloaded into the target.
[[nodiscard]] int pxi_instr_copy_record(PXmodel *t, const PXmodel *s);
[[nodiscard]] int pxi_instr_reload(PXmodel *t, PXmodel *s);
// Nonlinear objective variables (loadnlp.cpp).
[[nodiscard]] int pxi_set_nlp_obj_vars(PXmodel *m, int n, const int *idx, const double *vals);

// Body of PXcopyModel (copy.cpp).
PXmodel *pxi_copy_model(PXmodel *s, int *err);
// The reduced (presolved) form of a model as a new model owned by the caller
// (reduced.cpp); C linkage for the writers that bind it by name.
extern "C" PXmodel *pxi_build_reduced_model(PXmodel *m, int *err);
extern "C" PXmodel *pxi_get_reduced_parent(PXmodel *m, int *err);

// Statistics of the model (owned by the statistics sources; stand-ins here).
[[nodiscard]] int pxi_stats_base(PXmodel *m);
[[nodiscard]] int pxi_stats_integer(PXmodel *m);
[[nodiscard]] int pxi_stats_semicont(PXmodel *m);

#endif
