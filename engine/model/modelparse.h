/*
 * modelparse.h - the model compiler's entry: MODELPARSE compiles one unit
 * of model text (a statement, a section header or end, a SETS declaration)
 * into the instruction list and the compiled model's tables, resuming in the
 * state where the previous call stopped.
 */
#ifndef TAVR_MODELPARSE_H
#define TAVR_MODELPARSE_H

#include <stdint.h>

#include "model/scanner.h"

struct TVQTYPE;

namespace tavr::comp {

// The state a model text starts in.
constexpr int32_t kStartState = 126;

// Compiles one unit. nerr: 0 the unit compiled, s >= 1 an error that the
// caller reports as message s + 10 (symStart points at the symbol).
void MODELPARSE(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &state,
                int32_t &symStart, int32_t &calcFlag, int32_t &procFlag, int32_t &submodelFlag,
                int32_t outlineMode, int32_t &threadSafe, int32_t &nerr);

// Compiles one unit of a model in the library's classic text format (the
// objective, one row, or one type or bound line), starting in state 1 for a
// new text. nerr: 0 a unit compiled, -1 the text ended, s >= 1 an error
// reported by the caller as message s + 10.
void PTXPARSE(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &modptr, int32_t &state, int32_t &symStart,
              int32_t &nerr);

// Starts a new compilation: empties the compiled model and the scan buffer.
void begin_compilation(int32_t *wh, TVQTYPE *tvq);

// Compiles a whole model text unit by unit, recording one expression per
// kept statement. Returns 0, or the failing unit's status, which it reports
// as message status + 10 pointing at the failing symbol (symStart); reports
// message 234 when numbers were cut to the engine infinity. outlineMode is
// the caller's outline level (1 or more admits the named section forms).
int32_t compile_text(int32_t *wh, TVQTYPE *tvq, const ModelText &mt, int32_t &symStart,
                     int32_t outlineMode = 0);

// Compiles the model text the engine holds (its text and line table), as
// compile_text does. The text is copied first: blocks of the work array move
// while the compiler allocates.
int32_t compile_model(int32_t *wh, TVQTYPE *tvq, int32_t &symStart, int32_t outlineMode = 0);

}  // namespace tavr::comp

#endif
