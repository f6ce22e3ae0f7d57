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
// out = B^-1 rhs (dense vectors of m entries; rhs by rows, out by positions).
int spx_lu_ftran(GLP *glp, spx_vec *rhs, spx_vec *out, int save);
// out = B^-T rhs (rhs by positions, out by rows).
int spx_lu_btran(GLP *glp, spx_vec *rhs, spx_vec *out);
// Replaces basis position pivi by the entering column held in pcol.
[[nodiscard]] int spx_lu_update(GLP *glp);
int spx_lu_need_refactor(GLP *glp);
int spx_lu_num_updates(GLP *glp);
int spx_lu_lnonz(GLP *glp);
int spx_lu_unonz(GLP *glp);
int spx_lu_status(GLP *glp);
int spx_lu_rank(GLP *glp);
double spx_lu_rcond(GLP *glp);
int spx_lu_get_deficiency(GLP *glp, int *ndef);
int spx_lu_get_dependent(GLP *glp, int *col, int *row, int k);
int spx_lu_get_info(GLP *glp, int id, int *value);
// Double option of the engine: 1103 is the relative pivot threshold (also
// kept in mkweps). 0, 2009 for an unknown id, 2024 for a value refused.
int spx_lu_set_dou_option(GLP *glp, int id, double value);
int spx_lu_get_column(void *glp, int k, const int **ind, const double **val);
int spx_save_basis(GLP *glp, spx_saved_basis *sb);

}  // namespace pxi

#endif
