// Conversion of constraint ranges into bounded slack variables.
#pragma once

#include "model.h"

// Appends one bounded slack per ranged constraint and turns ranged
// inequalities into equalities. `range_flag` (one int per constraint, may be
// NULL) marks rows for which the file gave a range.
[[nodiscard]] int pxi_ranges_to_slacks(PXmodel *m, const int *range_flag);
