// SHOWVERSION: the version lines of the VERSION command: the engine's and
// the optimization library's.
#include <cstdio>
#include <cstring>

#include "core.h"
#include "neighbours.h"
#include "service.h"

void SHOWVERSION(int32_t *, TVQTYPE *t) {
  char line[256];
  std::snprintf(line, sizeof line, "  TAVRO/LINUX64 %d.%d.%d.%d", 20, 0, 0, 29);
  core_say(t, t->curOut, line);
  char ver[256] = {0}, build[256] = {0};
  pxw_get_version_info(ver, build);
  std::snprintf(line, sizeof line, "  PEXOR library %s (%s)", ver[0] ? ver : "?", build[0] ? build : "?");
  core_say(t, t->curOut, line);
}
