// SETSLVLOG, CLOSESLVLOG: the solver log file switch and name.
#include <cstring>

#include "neighbours.h"
#include "tvqtype.h"

void SETSLVLOG(TVQTYPE *t, const char *name, int32_t len) {
  std::memset(t->slvLogName, ' ', sizeof t->slvLogName);
  int32_t n = 0;
  while (n < len && n < 799 && name[n] != '\0' ) ++n;
  while (n > 0 && name[n - 1] == ' ') --n;
  std::memcpy(t->slvLogName, name, (size_t)n);
  t->slvLogName[n] = '\0';
  t->slvLogOn = n > 0 ? -1 : 0;
}

void CLOSESLVLOG(TVQTYPE *) {}
