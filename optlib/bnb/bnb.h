/*
 * bnb.h - entry points of the MIP front end for the rest of the library: the
 * serial MIP solve of a loaded model, the check of a point against the
 * model's rows, bounds and integrality, and the library's clocks.
 */
#ifndef PX_BNB_BNB_H
#define PX_BNB_BNB_H

#include "base/model.h"

// Solves the model as a mixed-integer program on the calling thread and
// stores the result in its MIP solution record; *status (may be null) gets
// the MIP status. Returns 0 or an error code: 2016, 2017, 2023, 2037 for the
// iteration, time, interrupt and branch limits (the record then holds the
// best solution found), 2019 numerical trouble without a solution, 2029 for
// model parts the tree search does not handle, 2001, 2031.
[[nodiscard]] int bnb_solve_mip_serial(PXmodel *m, int *status);

// Largest violation of a row (relative to max(1, |b|)) and of a column bound
// at x, and the largest distance of an integer column from an integer.
void bnb_point_infeasibility(const PXmodel *m, const double *x, double *pfeas, double *intfeas);

// Clocks. The wall clock (time limits): seconds since 1998-12-25 00:00:00
// UTC and the millisecond part. The run clock (callback throttles): real
// time since the library was loaded. A stamp's milliseconds lie in 0..999.
pxi_timestamp_t pxi_time_now();
pxi_timestamp_t pxi_time_stamp();
pxi_timestamp_t pxi_cpu_time_now();
// a - b and a + b, moving at most one second between the fields.
pxi_timestamp_t pxi_time_diff(const pxi_timestamp_t &a, const pxi_timestamp_t &b);
pxi_timestamp_t pxi_time_add(const pxi_timestamp_t &a, const pxi_timestamp_t &b);
long long pxi_time_secs(pxi_timestamp_t t);
// Hundredths of a second (milliseconds truncated), and seconds as a double.
int pxi_time_to_centisecs(pxi_timestamp_t t);
double pxi_time_to_secs(pxi_timestamp_t t);

#endif
