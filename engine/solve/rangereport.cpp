// RANGEREPORT: the range report (no solution is held yet).
#include "neighbours.h"
#include "tvqtype.h"

void RANGEREPORT(int32_t *, TVQTYPE *) {}
