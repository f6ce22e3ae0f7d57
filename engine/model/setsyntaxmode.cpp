// SETSYNTAXMODE: the syntax mode of the model text (0 the modelling language,
// 1 the library's text format). The first switch to the text format in the
// life of an engine state also makes the output terse-free and dual
// computations full, as that format's users expect.
#include "neighbours.h"
#include "tvqtype.h"

void SETSYNTAXMODE(TVQTYPE *t, int32_t *mode) {
  t->syntaxMode = *mode;
  if (*mode == 1 && t->gen.syntaxSwitched == 0) {
    t->gen.syntaxSwitched = 1;
    t->wsInt[P_TERSEO] = 0;
    t->wsInt[46] = 2;  // DUALCO
  }
}
