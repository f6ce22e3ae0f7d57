// SETMODPARAMS: passes the fixed model settings to the library model. Until
// the scalar-build subsystem chooses them, no setting is passed.
#include "apiset.h"

void SETMODPARAMS(TVQTYPE *) {}
