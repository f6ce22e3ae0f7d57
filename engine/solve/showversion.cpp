// SHOWVERSION: the version banner of the VERSION command.
#include "core.h"
#include "neighbours.h"

void SHOWVERSION(int32_t *, TVQTYPE *t) { core_say(t, t->curOut, "  TAVRO/LINUX64 20.0.0 (engine core)"); }
