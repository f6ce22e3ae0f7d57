/*
 * parsetables.h - the compiler's grammar tables: state s (0..166) expects
 * the tokens state_tokens()[state_start()[s] .. state_start()[s+1]-1] in
 * order of trial, each leading to the parallel entry of state_next(). A
 * token 0 never matches (states whose action chooses the next state).
 */
#ifndef TAVR_PARSETABLES_H
#define TAVR_PARSETABLES_H

#include <stdint.h>

namespace tavr::comp {
constexpr int32_t kNumStates = 167;
int32_t state_count();
const int16_t *state_start();
const int16_t *state_tokens();
const int16_t *state_next();
}  // namespace tavr::comp

#endif
