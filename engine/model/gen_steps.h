/*
 * gen_steps.h - the steps of one generator pass (for the generator's own
 * files): separation of the fixed part, the load of the scalar model into
 * the library model, statistics and class, and the completion; and the
 * routines of neighbouring subsystems that the generator calls only when
 * they are linked in (declared weak: a missing one is skipped).
 */
#ifndef TAVR_GEN_STEPS_H
#define TAVR_GEN_STEPS_H

#include <stdint.h>

struct TVQTYPE;

namespace tavr::gen {

// Each step returns true when generation goes on; false after it raised
// its message. `loaded` is false when nothing was loaded into the library.
bool separate_fixed(int32_t *wh, TVQTYPE *t);
bool load_scalar(int32_t *wh, TVQTYPE *t, bool &loaded);
bool stats_and_class(int32_t *wh, TVQTYPE *t);
bool complete(int32_t *wh, TVQTYPE *t, bool loaded);

// Maps a structural-analysis status to its message number.
int32_t struck_message(int32_t status);

}  // namespace tavr::gen

/* Neighbouring routines the generator calls when present. */
void LISTSUBMODELS(int32_t *wh, TVQTYPE *t) __attribute__((weak));
void READBACKMODEL(int32_t *wh, TVQTYPE *t, int32_t *status) __attribute__((weak));
void COEFRANGE(int32_t *wh, TVQTYPE *t, int32_t *blocks, int32_t *warn) __attribute__((weak));
void STAGELIST(int32_t *wh, TVQTYPE *t) __attribute__((weak));
extern "C" int GENCALLBACK(void *model, int location, void *userData) __attribute__((weak));

#endif
