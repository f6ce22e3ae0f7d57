/*
 * peers.h - running the peer LP solvers (clp, glpsol) on one MPS file from the
 * benches, and the common row of a bench table.
 */
#ifndef PX_BENCH_PEERS_H
#define PX_BENCH_PEERS_H

#include <cmath>
#include <string>

namespace pxbench {

struct Run {
  double time = -1, iter = -1, obj = NAN;
  std::string status = "-";
};

// Runs a shell command, returns its output and the wall time in *secs.
std::string run_cmd(const std::string &cmd, double *secs);
// The text as one shell word.
std::string shell_quote(const std::string &s);
// clp with a method switch ("-primalsimplex", "-dualsimplex").
Run run_clp(const std::string &file, int timeout, const char *method);
// glpsol with a method switch ("--primal", "--dual"); a file its fixed-format
// reader refuses is read again as free MPS.
Run run_glpsol(const std::string &file, int timeout, const char *method);
// Status word of a final working-LP status.
const char *status_word(int xstat);

}  // namespace pxbench

#endif
