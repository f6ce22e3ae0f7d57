/*
 * smps_write.h - writers of a stochastic program's file sets (core, time
 * and stoch files) and the names they use. Internal to the module.
 */
#ifndef PX_SPEX_SMPS_WRITE_H
#define PX_SPEX_SMPS_WRITE_H

#include <cstddef>
#include <cstdio>

#include "spex/stocdata.h"

namespace pxi::sp {

/* Name lookups: the model's names, or a fixed pattern of the index when the
   model keeps none. `buf` holds at least kNameBuf characters. */
constexpr int kNameBuf = 1024;
[[nodiscard]] int column_name(pxModel *m, int j, char *buf);
[[nodiscard]] int row_name(pxModel *m, int i, char *buf);
[[nodiscard]] int stage_name(const StocData *sd, int stage, char *buf);
[[nodiscard]] int spar_name(const StocData *sd, int i, char *buf);
[[nodiscard]] int chance_name(const StocData *sd, int i, char *buf);
/* The keyword of a distribution code, "UNKNOWN" for codes without one. */
const char *dist_type_name(int type);

/* x in a field of 12 characters, decimals chosen by magnitude (the stoch
   file's number fields and the scenario solution report). */
void sprint_num12(char *buf, size_t size, double x);
void fprint_num12(std::FILE *f, double x);

[[nodiscard]] int write_time_file(StocData *sd, const char *name);
[[nodiscard]] int write_stoch_file(StocData *sd, const char *name);
/* The core (MPS of style mps_type, or MPI when `mpi`), time and stoch
   files; each only when its name is not null; the first error ends it. */
[[nodiscard]] int write_file_set(StocData *sd, const char *core, const char *time, const char *stoch, int mps_type,
                                 bool mpi);

}  // namespace pxi::sp

#endif
