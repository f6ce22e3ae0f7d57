// Peer LP solvers for the benches: clp and glpsol run as programs, their
// verdict, objective and iterations read from what they print.
#include "peers.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "simplex/glp.h"

namespace pxbench {

std::string run_cmd(const std::string &cmd, double *secs) {
  auto t0 = std::chrono::steady_clock::now();
  std::string out;
  FILE *p = popen(cmd.c_str(), "r");
  if (p) {
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  *secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return out;
}

std::string shell_quote(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// clp prints "Optimal objective X - N iterations time T".
Run run_clp(const std::string &file, int timeout, const char *method) {
  Run r;
  double secs;
  std::string out = run_cmd("timeout " + std::to_string(timeout) + " clp " + shell_quote(file) + " " +
                                method + " 2>&1",
                            &secs);
  r.time = secs;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Optimal objective", 0) == 0) {
      r.status = "opt";
      std::sscanf(line.c_str(), "Optimal objective %lf - %lf", &r.obj, &r.iter);
    } else if (line.find("infeasible") != std::string::npos && line.rfind("Primal", 0) == 0) {
      r.status = "inf";
    } else if (line.rfind("Dual infeasible", 0) == 0) {
      r.status = "unb";
    }
  }
  if (r.status == "-" && secs >= timeout) r.status = "timeout";
  return r;
}

// glpsol prints progress lines "*   N: obj =  X inf = ..." and a verdict.
static Run glpsol_once(const std::string &file, int timeout, const char *method, bool free_format) {
  Run r;
  double secs;
  std::string out = run_cmd("timeout " + std::to_string(timeout) + " glpsol " +
                                (free_format ? "--freemps " : "--mps ") + shell_quote(file) + " " +
                                method + " 2>&1",
                            &secs);
  if (!free_format && out.find("in fixed MPS format") != std::string::npos)
    return glpsol_once(file, timeout, method, true);
  r.time = secs;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    int it;
    double obj;
    if (std::sscanf(line.c_str(), "%*[*# ] %d: obj = %lf", &it, &obj) == 2) {
      r.iter = it;
      r.obj = obj;
    }
    if (line.find("OPTIMAL LP SOLUTION FOUND") != std::string::npos) r.status = "opt";
    if (line.find("PROBLEM HAS NO PRIMAL FEASIBLE") != std::string::npos) r.status = "inf";
    if (line.find("PROBLEM HAS UNBOUNDED") != std::string::npos ||
        line.find("PROBLEM HAS NO DUAL FEASIBLE") != std::string::npos)
      r.status = "unb";
  }
  if (r.status == "-" && secs >= timeout) r.status = "timeout";
  return r;
}

Run run_glpsol(const std::string &file, int timeout, const char *method) {
  return glpsol_once(file, timeout, method, false);
}

const char *status_word(int xstat) {
  switch (xstat) {
    case pxi::XSTAT_OPT: return "opt";
    case pxi::XSTAT_INF: return "inf";
    case pxi::XSTAT_UNB: return "unb";
    case pxi::XSTAT_ITERLIM: return "itlim";
    case pxi::XSTAT_TIMELIM: return "timeout";
    case pxi::XSTAT_SWITCH: return "switch";
    case pxi::XSTAT_INFORUNB: return "infunb";
    case pxi::XSTAT_CUTOFF: return "cutoff";
    default: return "other";
  }
}

}  // namespace pxbench
