// Size of the engine-state record, so that a host can allocate it.
#include "engine_export.h"
#include "tvqtype.h"

TVQ_EXPORT int32_t SIZEOFTVQTYPE(void) { return static_cast<int32_t>(sizeof(TVQTYPE)); }
