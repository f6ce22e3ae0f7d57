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
                barrier, nlp, pxi_platform_name(letter), letter, "");
}
