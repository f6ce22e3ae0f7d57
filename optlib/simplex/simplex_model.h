/*
 * simplex_model.h - the simplex entries that work on a library model: the
 * LP driver and the install of a result into the model's solution record.
 */
#ifndef PX_SIMPLEX_SIMPLEX_MODEL_H
#define PX_SIMPLEX_SIMPLEX_MODEL_H

#include <vector>

#include "base/model.h"
#include "simplex/simplex.h"

// Solves the model's LP with the simplex (method 1 the primal, any other the
// dual with a primal finish) and installs the result.
// Returns 0 or a library error code (2016 iteration limit, 2017 time limit,
// 2023 interrupt, 2001, 2019, 2031 no model loaded).
[[nodiscard]] int spx_lp_driver(PXmodel *m, int method);

// The simplex's view of the model's LP data; `types` receives the row types
// ('L' where the model has none) and must outlive the result.
pxi::spx_lp_data spx_model_lp_data(const PXmodel *m, std::vector<char> &types);

// The model's LP parameter block as the simplex reads it (time limit
// included); the tree search starts its node LPs from it.
pxi::spx_lp_params spx_model_lp_params(const PXmodel *m);

// Installs a solve result into the model's LP solution record; returns the
// status map's result (0, 2016, 2017, 2023, or 2015 for an unexpected status).
[[nodiscard]] int spx_install_result(PXmodel *m, const pxi::spx_lp_result *res);

// Values of the simplex run that holds the working LP glp, for callbacks:
// 21001 iterations (int), 21002 iterations (double), 21003 objective of the
// current basic solution, 21004 the same as the dual objective, 21005 sum
// of primal infeasibilities, 21006 sum of dual infeasibilities (doubles, in
// the model's sense). 2009 for any other item or without a running LP.
int spx_live_info(const void *glp, int item, void *out);

#endif
