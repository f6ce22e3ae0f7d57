// Version and build texts of the library.
#include "pexor.h"

#include <cstdio>
#include <cstring>

#include "alloc.h"

#define PX_VERSION_MAJOR 14
#define PX_VERSION_MINOR 0
#define PX_VERSION_BUILD 5099
#define PX_VERSION_REVISION 308

// Version of the bound barrier solver; the binding code supplies the strong
// definition. Without a binding the numbers stay zero.
extern "C" __attribute__((weak)) void pxi_barrier_version(int *major, int *minor, int *revision) {
  if (major) *major = 0;
  if (minor) *minor = 0;
  if (revision) *revision = 0;
}

// Version number and suffix of the bound nonlinear solver.
extern "C" __attribute__((weak)) void pxi_nlp_solver_version(double *number, const char **suffix) {
  if (number) *number = 0.0;
  if (suffix) *suffix = "";
}

namespace {

const char *platform_name(char letter) {
  switch (letter) {
    case 'B': return "Windows 64x86";
    case 'C': return "Windows Itanium";
    case 'D': return "Linux 64x86";
    case 'E': return "Linux Itanium";
    case 'F': return "MacOSX 32x86";
    case 'G': return "Linux 64arm";
    case 'H': return "MacOSX 64arm";
    case 'I': return "Solaris Sparc 64-bit";
    case 'J': return "MacOSX 64x86";
    case 'K': return "Solaris 32x86";
    case 'L': return "Linux 32x86";
    case 'M': return "Solaris 64x86";
    case 'O': return "HP Unix 64-bit";
    case 'P': return "HP Unix 32-bit";
    case 'Q': return "Linux Arm64";
    case 'R': return "Linux Arm32";
    case 'S': return "Solaris Sparc 32-bit";
    case 'W': return "Windows 32x86";
    default: return "? (unknown)";
  }
}

}  // namespace

void PXgetVersionInfo(char *pachVernum, char *pachBuildDate) {
  if (pachVernum)
    std::snprintf(pachVernum, 64, "%d.%d.%d.%03d", PX_VERSION_MAJOR, PX_VERSION_MINOR,
                  PX_VERSION_BUILD, PX_VERSION_REVISION);
  if (!pachBuildDate) return;
  int bmaj = 0, bmin = 0, brev = 0;
  pxi_barrier_version(&bmaj, &bmin, &brev);
  char barrier[96];
  std::snprintf(barrier, sizeof barrier, "Barrier Solver Version %d.%d.%03d", bmaj, bmin, brev);
  double nlp_num = 0.0;
  const char *nlp_suffix = "";
  pxi_nlp_solver_version(&nlp_num, &nlp_suffix);
  char nlp[96];
  std::snprintf(nlp, sizeof nlp, "Nonlinear Solver Version %g%s", nlp_num,
                nlp_suffix ? nlp_suffix : "");
  char letter = '?';
  (void)pxi_platform_letter(&letter);
  std::snprintf(pachBuildDate, 256, "%s %s\n%s, %s\nPlatform %s (%c)%s", __DATE__, __TIME__,
                barrier, nlp, platform_name(letter), letter, "");
}
