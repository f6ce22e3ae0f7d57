/*
 * optimize.h - internal surface of the optimize front end: the linear solve
 * path, the progress callback of the solver loops and the model log line.
 */
#ifndef PX_BASE_OPTIMIZE_H
#define PX_BASE_OPTIMIZE_H

#include "base/model.h"

// Callback locations handed to the general callback.
enum {
  PXI_CBLOC_PSIMPLEX = 0, PXI_CBLOC_DSIMPLEX = 1, PXI_CBLOC_OPTIMIZE_END = 11
};

// Body of PXoptimize.
[[nodiscard]] int pxi_optimize(PXmodel *m, int method, int *status);
// Closed-form solve of a model without rows or without columns.
[[nodiscard]] int pxi_solve_trivial_model(PXmodel *m);
// The linear route: simplex solve by method (1 primal, else dual) with the
// re-solve of an undecided status.
[[nodiscard]] int pxi_lp_solve_path(PXmodel *m, int method);
[[nodiscard]] int pxi_lp_simplex_solve(PXmodel *m, int method);

// Calls the model's general callback at a location (in-callback flag set
// around the call). 0 go on; nonzero the callback asked to stop.
int pxi_progress_callback(PXmodel *m, int location);
// Sends one text to the model's log function when there is one.
void pxi_log_model(PXmodel *m, const char *text);

#endif
