// CLRWATSUP: resets the progress record and the bounds of the solve state.
#include "neighbours.h"
#include "tvqtype.h"

void CLRWATSUP(TVQTYPE *t) {
  for (int i = 0; i < 16; ++i) { t->progInt[i] = 0; t->progDbl[i] = 0.0; }
  t->progInt[1] = -1;
  t->progInt[2] = -1;
  for (int i = 1; i <= 4; ++i) t->progDbl[i - 1] = -t->inf;
  for (int i = 0; i < 3; ++i) t->solveBounds[i] = -t->inf;
}
