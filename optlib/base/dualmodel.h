/*
 * dualmodel.h - the explicit dual of a linear model (PXgetDualModel), the
 * dual basis derived from a primal basis, the solve of a linear model through
 * its dual, and the sparse transpose shared with the block-structure code.
 */
#ifndef PX_BASE_DUALMODEL_H
#define PX_BASE_DUALMODEL_H

#include "base/model.h"

// Builds the dual of `primal` into the empty model `dual` (the body of
// PXgetDualModel): 0, 2010 null model, 2009 no readable data, or the error of
// a called operation.
[[nodiscard]] int pxi_build_dual_model(PXmodel *primal, PXmodel *dual);

// Sets the dual's basis from the primal's basis: 0, 2009 when the primal has
// no usable basis, or another error.
[[nodiscard]] int pxi_dual_basis_from_primal(PXmodel *primal, PXmodel *dual);

// Solves a linear model through its dual and reoptimizes the primal from the
// basis the dual gives; method and status as for PXoptimize.
[[nodiscard]] int pxi_solve_lp_via_dual(PXmodel *m, int method, int *status);

// Row form of a column-wise matrix: rbeg (nrows + 1 entries), column indices
// and values, entries of a row in ascending column order. `len` may be null
// (a column then runs up to the next start). 0, or 2001 when no memory.
[[nodiscard]] int pxi_transpose_sparse(int nrows, int ncols, const int *beg, const int *len,
                                       const int *idx, const double *val, int *rbeg, int *cidx,
                                       double *rval);

#endif
