// ALTCMD: the ALT command's text replacement; not available until the data-link subsystem is built.
#include "neighbours.h"
#include "tvqtype.h"

void ALTCMD(int32_t *, TVQTYPE *t) { t->cmdLen = 0; }
