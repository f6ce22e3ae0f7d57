// Version and build texts of the library.
#include "pexor.h"

#include <cstdio>
#include <cstring>

#define PX_VERSION_MAJOR 14
#define PX_VERSION_MINOR 0

void PXgetVersionInfo(char *pachVernum, char *pachBuildDate) {
  if (pachVernum)
    std::snprintf(pachVernum, 64, "%d.%d.%d", PX_VERSION_MAJOR, PX_VERSION_MINOR, 0);
  if (pachBuildDate)
    std::snprintf(pachBuildDate, 256, "Linux x86-64 (64-bit), built %s %s", __DATE__, __TIME__);
}
