// RESULTSUMMARY: result summary of the last solve (none is held yet).
#include "neighbours.h"
#include "tvqtype.h"

void RESULTSUMMARY(int32_t *, TVQTYPE *) {}
