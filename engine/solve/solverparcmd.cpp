// SOLVERPARCMD: names the solver parameter file.
#include "neighbours.h"
#include "tvqtype.h"

void SOLVERPARCMD(int32_t *, TVQTYPE *) {}
