// IMPORTMODEL: model import (MPS, MPI, LP); not available until the import subsystem is built.
#include "neighbours.h"
#include "tvqtype.h"

void IMPORTMODEL(int32_t *, TVQTYPE *, int32_t *, int32_t *) {}
