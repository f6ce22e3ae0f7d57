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
/* Trace listing of the compiled model: expression slices, set conditions,
 * submodels, DATA-section output lists and the POSD list. */
void LISTSUBMODELS(int32_t *wh, TVQTYPE *t);
/* Prints the instructions of the list in block *list from word *first up to
 * word *last, one line each. */
void LISTINSTR(int32_t *wh, TVQTYPE *t, int32_t *list, int32_t *first, int32_t *last);
/* The loaded matrix read back into TvqGenModel::readBackBlk; status 0, 1 out
 * of work memory, 2 a library failure (code in pxLastError). */
void READBACKMODEL(int32_t *wh, TVQTYPE *t, int32_t *status);
/* Largest and smallest absolute coefficients of the matrix blocks (column
 * starts, rows, values, objective), with their generated rows and variable
 * slots; with *warn true, warning 205 when their ratio exceeds SCALEW.
 * Nothing is found (outs 0) for a model without a row or a variable. */
void COEFRANGE(int32_t *wh, TVQTYPE *t, int32_t *blocks, int32_t *warn, double *largest, int32_t *largeRow,
               int32_t *largeVar, double *smallest, int32_t *smallRow, int32_t *smallVar);
/* The stage table of a stochastic model's variables and rows; nothing for
 * another model. */
void STAGELIST(int32_t *wh, TVQTYPE *t);
extern "C" int GENCALLBACK(void *model, int location, void *userData) __attribute__((weak));

#endif
