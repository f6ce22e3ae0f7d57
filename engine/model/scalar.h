/*
 * scalar.h - the scalar model build: the scalar opcodes (the library's
 * instruction-list operators), the scalar model's append and release
 * primitives, the row translators, the parallel scalarizer with its variable
 * types and bounds, the row-wise linear build, the library model with its
 * names and row properties, and the hand-over of settings to the library.
 * Engine conventions: arguments by reference, statuses 0 on success.
 */
#ifndef TAVR_SCALAR_H
#define TAVR_SCALAR_H

#include <stdint.h>

#include "engine_export.h"

struct TVQTYPE;

/* ---- Scalar opcodes: code = 1000 + index in the operator name table ---------- */
enum ScalarOpcode : int32_t {
  SO_NOOP = 1000, SO_PLUS = 1001, SO_MINUS = 1002, SO_MULTIPLY = 1003, SO_DIVIDE = 1004, SO_POWER = 1005,
  SO_EQUAL = 1006, SO_NOTEQUAL = 1007, SO_LTOREQ = 1008, SO_GTOREQ = 1009, SO_LTHAN = 1010,
  SO_GTHAN = 1011, SO_AND = 1012, SO_OR = 1013, SO_NOT = 1014, SO_NEGATE = 1017, SO_ABS = 1018,
  SO_SQRT = 1019, SO_LOG10 = 1020, SO_LN = 1021, SO_PI = 1022, SO_SIN = 1023, SO_COS = 1024,
  SO_TAN = 1025, SO_ATAN2 = 1026, SO_ATAN = 1027, SO_ASIN = 1028, SO_ACOS = 1029, SO_EXP = 1030,
  SO_MOD = 1031, SO_IF = 1034, SO_USER = 1054, SO_MIN = 1057, SO_MAX = 1058, SO_PUSHNUM = 1062,
  SO_PUSHVAR = 1063, SO_MULTINV = 1069, SO_MARKER = 1070, SO_PUSHRNDV = 1092, SO_EP_POSD = 1174
};
// Markers written after SO_MARKER.
enum : int32_t { SM_ROWOPEN = -101, SM_POW = -201, SM_MAXSTEP = -200 };

// The 16-character name of opcode `code` (blank-padded), or null outside 1000..1182.
const char *SCALAROPNAME(int32_t code);
// Number of operand words after the operator word at ins[0] (0 for most opcodes).
int32_t scalar_operands(const int32_t *ins);

/* ---- Scalar model primitives --------------------------------------------------- */
void EMITSCALAR(TVQTYPE *t, int32_t *word);
void RESERVESCALAR(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *status);
void ADDSCALARCONST(int32_t *wh, TVQTYPE *t, double *value, int32_t *status);
void EMITROWWORD(intptr_t *buf, int32_t *word, int32_t *count);
void ADDROWCONST(TVQTYPE *t, double *value, intptr_t *ibuf, int32_t *icount, intptr_t *cbuf, int32_t *ccount,
                 int32_t *ccap, int32_t *status);
void ADDROWPROP(TVQTYPE *t, int32_t *row, int32_t *kind, int32_t *status);
void TRIMROWPROPS(int32_t *wh, TVQTYPE *t);
/* RLSSCALAR and RLSCBUFS are declared with the core's neighbours. */

/* ---- Row translators -------------------------------------------------------------- */
// Serial: appends the row's words to the scalar model's arrays.
void ROWTOSCALAR(int32_t *wh, TVQTYPE *t, int32_t *codeStart, const int32_t *frame, int32_t *nframe,
                 int32_t *stage, int32_t *prop, int32_t *rndflag, int32_t *status);
// Thread-safe: makes the row's own instruction and constant buffers.
void ROWTOSCALAR_P(int32_t *wh, TVQTYPE *t, int32_t *codeStart, const int32_t *frame, int32_t *nframe,
                   int32_t *stage, int32_t *prop, int32_t *rndflag, intptr_t *ibuf, int32_t *icount,
                   intptr_t *cbuf, int32_t *ccount, int32_t *status);

/* ---- Scalarizer, frames, variable types ------------------------------------------- */
void SCALARIZEMODEL_P(int32_t *wh, TVQTYPE *t, int32_t *status);
void LOADROWFRAME(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *stage, int32_t *prop, int32_t *rndflag,
                  intptr_t *ibuf, int32_t *icount, intptr_t *cbuf, int32_t *ccount, int32_t *status);
void SCALARIZEROW(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *stage, int32_t *prop, int32_t *rndflag,
                  int32_t *status);
void BUILDVTYPEARRAY_P(int32_t *wh, TVQTYPE *t, int32_t *status);
void BUILDVTYPEARRAY(int32_t *wh, TVQTYPE *t, int32_t *status);

/* ---- Row-wise linear build ---------------------------------------------------------- */
void BUILDLRW(int32_t *wh, TVQTYPE *t, int32_t *status);

/* ---- Library model, names, row properties -------------------------------------------- */
int32_t NEWPXMODEL(TVQTYPE *t);
void PASSROWPROPS(int32_t *wh, TVQTYPE *t, int32_t *status);
TVQ_EXPORT void LOADNAMES(int32_t *wh, TVQTYPE *t, int32_t *rcnames, int32_t *status);

/* ---- Model reset ------------------------------------------------------------------- */
// Puts the engine back into its state without a model (the model text stays);
// status 0, or the status of an allocation that failed.
void CLEARMODEL(int32_t *wh, TVQTYPE *t, int32_t *status);

/* ---- Settings to the library ---------------------------------------------------------- */
// Passes every setting; failures are reported (message 191), never returned.
void PASSPARAMS(TVQTYPE *t);
// Iteration and time limits; bit 0 of *mode set: the model debugger's mode.
void SETMODELPARMS(TVQTYPE *t, int32_t *mode);
// Print levels: all silent but the solver about to run.
void SETMODPARAMS(TVQTYPE *t);

/* ---- Hand-over extras ------------------------------------------------------------------ */
// Branching priorities (@PRIORITY) and the block structure (@BLOCKROW) to the
// library model; status 0, 1 out of memory, 2 a library error.
void PASSPRIORITIES(int32_t *wh, TVQTYPE *t, int32_t *status);
void PASSBLOCKS(int32_t *wh, TVQTYPE *t, int32_t *status);
// The start point the start-point setting selects; status 0 or 1 (memory).
void PASSSTARTPTS(int32_t *wh, TVQTYPE *t, int32_t *status);
namespace tavr::scal {
// The optimize step's two hand-overs: the block structure (when BNPBLK is 1,
// before the parameters) and the start point (after the parameter file).
// Each reports its own failure and returns 0 to go on, else the code with
// which the solve is given up (2001 out of memory, or the library's code).
[[nodiscard]] int32_t solve_pass_blocks(int32_t *wh, TVQTYPE *t);
[[nodiscard]] int32_t solve_pass_start(int32_t *wh, TVQTYPE *t);
}  // namespace tavr::scal
// The @POSD matrix and symmetry rows; status 0, 1 memory, 2 a bad matrix.
void BUILDPOSDROWS(int32_t *wh, TVQTYPE *t, int32_t *status);
int32_t POSDSHAPE(int32_t *wh, TVQTYPE *t, int32_t *set);
// Listings of the scalar model at trace level 1 or more.
void DUMPSCALAR(int32_t *wh, TVQTYPE *t);
void DUMPSCALARROWS(int32_t *wh, TVQTYPE *t);
void LISTSCALARINS(int32_t *wh, TVQTYPE *t, int32_t *start, int32_t *count);
// Sensitivity ranges of a solved linear model into the range blocks; status
// 0, 1 out of memory, 3 a library error.
void GETRANGES(int32_t *wh, TVQTYPE *t, int32_t *status);

namespace tavr::scal {
// Views of the scalar model's C arrays.
int32_t *ins(TVQTYPE *t);
double *consts(TVQTYPE *t);
}  // namespace tavr::scal

#endif
