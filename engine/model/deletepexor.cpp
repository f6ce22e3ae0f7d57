// DELETEPEXOR: deletes the library environment held in PXHANDLES.
#include "neighbours.h"
#include "service.h"
#include "tvqtype.h"

int32_t DELETEPEXOR(TVQTYPE *t) {
  if (t->pxEnv == 0) return 0;
  int32_t rc = pxw_delete_env(t);
  t->pxEnv = 0;
  return rc == 0 ? 1 : 0;
}
