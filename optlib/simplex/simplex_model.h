/*
 * simplex_model.h - the simplex entries that work on a library model: the
 * LP driver and the install of a result into the model's solution record.
 */
#ifndef PX_SIMPLEX_SIMPLEX_MODEL_H
#define PX_SIMPLEX_SIMPLEX_MODEL_H

#include "base/model.h"
#include "simplex/simplex.h"

// Solves the model's LP with the simplex (method 1 the primal, any other the
// dual with a primal finish) and installs the result.
// Returns 0 or a library error code (2016 iteration limit, 2017 time limit,
// 2023 interrupt, 2001, 2019, 2031 no model loaded).
[[nodiscard]] int spx_lp_driver(PXmodel *m, int method);

// Installs a solve result into the model's LP solution record; returns the
// status map's result (0, 2016, 2017, 2023, or 2015 for an unexpected status).
[[nodiscard]] int spx_install_result(PXmodel *m, const pxi::spx_lp_result *res);

#endif
