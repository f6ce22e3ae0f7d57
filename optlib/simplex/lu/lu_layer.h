/*
 * lu_layer.h - the one door between the simplex and the basis factorization:
 * every factorization, solve and update of a working LP goes through these
 * calls, which dispatch on the LP's engine code.
 */
#ifndef PX_SIMPLEX_LU_LAYER_H
#define PX_SIMPLEX_LU_LAYER_H

#include "simplex/glp.h"

namespace pxi {

enum { SPX_LU_CLU = 3, SPX_LU_SLU = 4, SPX_LU_GLU = 5, SPX_LU_XLU = 6 };

[[nodiscard]] int spx_lu_create(GLP *glp);
void spx_lu_free(GLP *glp);
// Factors B = columns of rbas: 0, 1 singular, or the engine's error.
[[nodiscard]] int spx_lu_factor(GLP *glp);
// out = B^-1 rhs (rhs by rows, out by positions; work vectors of m values,
// see spx_vec). SLU solves sparse-result while the entering columns since
// the last factorization averaged fewer nonzeros than the ftran share of m,
// dense-result otherwise; a right-hand side given dense is searched for its
// nonzeros first. The result is described sparse only when rhs was given
// sparse. save keeps the result for the update of an entering column.
int spx_lu_ftran(GLP *glp, spx_vec *rhs, spx_vec *out, int save);
// out = B^-T rhs (rhs by positions, out by rows): as spx_lu_ftran, with the
// average of the pivot rows (glp->rho) and the btran share; out's
// sparse_req asks for the sparse-result form.
int spx_lu_btran(GLP *glp, spx_vec *rhs, spx_vec *out);
// Replaces basis position pivi by the entering column held in pcol.
[[nodiscard]] int spx_lu_update(GLP *glp);
int spx_lu_need_refactor(GLP *glp);
int spx_lu_num_updates(GLP *glp);
int spx_lu_lnonz(GLP *glp);
int spx_lu_unonz(GLP *glp);
int spx_lu_status(GLP *glp);
int spx_lu_rank(GLP *glp);
// Nonzeros of the update file, suggested refactorization interval.
int spx_lu_pnonz(GLP *glp);
int spx_lu_refactor_interval(GLP *glp);
// CLU only (nothing for the other engines): update count, rebuild of the
// factor copies, emptying of the update file.
void spx_lu_add_updates(GLP *glp, int k);
[[nodiscard]] int spx_lu_rebuild(GLP *glp);
void spx_lu_reset_work(GLP *glp);
double spx_lu_rcond(GLP *glp);
int spx_lu_get_deficiency(GLP *glp, int *ndef);
int spx_lu_get_dependent(GLP *glp, int *col, int *row, int k);
int spx_lu_get_info(GLP *glp, int id, int *value);
// Double option of the engine: 1103 is the relative pivot threshold (also
// kept in mkweps). 0, 2009 for an unknown id, 2024 for a value refused.
int spx_lu_set_dou_option(GLP *glp, int id, double value);
int spx_lu_get_column(void *glp, int k, const int **ind, const double **val);
// Loads column j of the working LP, or the unit vector of position i, into
// a work vector as a sparse right-hand side (the vector's old contents are
// cleared through its pattern when it has one).
void spx_lu_load_column(const GLP *glp, spx_vec *v, int j);
void spx_lu_load_unit(const GLP *glp, spx_vec *v, int i);
int spx_save_basis(GLP *glp, spx_saved_basis *sb);

}  // namespace pxi

#endif
