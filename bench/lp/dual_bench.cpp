/*
 * dual_bench.cpp - the library's dual and primal simplex side by side with
 * clp (-dualsimplex) and glpsol (--dual) on a folder of MPS files: one row
 * per instance (time, iterations, status, relative error against the
 * folder's reference.tsv) and shifted geometric means of the times. A dual
 * run that handed its basis to the primal simplex shows the status it ended
 * with and the primal iterations after it ("switch/p12").
 *
 *   bench_lp_dual [--no-peers] [--timeout SEC] [--trace FLAGS] [--only NAME[,NAME...]]
 *                 [--update-type 0|1] [--dual-phase 0|3] DIR
 *
 * --update-type picks the basis update (0 product form, 1 Forrest-Tomlin);
 * --dual-phase 3 starts the dual with artificial bounds.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mps_loader.h"
#include "peers.h"
#include "simplex/dual.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace fs = std::filesystem;

namespace {

using pxbench::Run;
using pxbench::status_word;

int g_trace = 0;  // --trace: the working LP's trace flags, lines to stderr
int g_update_type = -1;  // --update-type, -1 the default
int g_dual_phase = 0;    // --dual-phase

void trace_line(void *, const char *text) { std::fputs(text, stderr); }

Run run_lib(const pxtest::MpsLp &lp, bool dual, int timeout) {
  pxi::spx_lp_params par;
  par.timlmt = timeout;
  par.prtfg = g_trace;
  if (g_update_type >= 0) par.lu_update_type = g_update_type;
  par.dual_phase = g_dual_phase;
  pxi::spx_lp_data d = lp.view();
  pxi::spx_lp_result res;
  pxi::spx_solve_hooks hooks;
  hooks.log = trace_line;
  auto t0 = std::chrono::steady_clock::now();
  int rc = dual ? pxi::spx_solve_lp_dual(&par, &d, g_trace ? &hooks : nullptr, &res)
                : pxi::spx_solve_lp(&par, &d, g_trace ? &hooks : nullptr, &res);
  Run r;
  r.time = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.iter = res.iter;
  r.obj = res.obj;
  r.status = rc ? "err" + std::to_string(rc) : status_word(res.xstat);
  // a dual run that needed the primal to finish shows its own status and the
  // primal iterations after the hand-over
  if (dual && res.dual_xstat != pxi::XSTAT_OPT && rc == 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s/p%.0f", status_word(res.dual_xstat),
                  res.iter - res.dual_iter);
    r.status = buf;
  }
  return r;
}

}  // namespace

int main(int argc, char **argv) {
  bool peers = true;
  int timeout = 300;
  std::set<std::string> only;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--no-peers") peers = false;
    else if (a == "--timeout" && i + 1 < argc) timeout = std::atoi(argv[++i]);
    else if (a == "--trace" && i + 1 < argc) g_trace = std::atoi(argv[++i]);
    else if (a == "--update-type" && i + 1 < argc) g_update_type = std::atoi(argv[++i]);
    else if (a == "--dual-phase" && i + 1 < argc) g_dual_phase = std::atoi(argv[++i]);
    else if (a == "--only" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      std::string name;
      while (std::getline(ss, name, ',')) only.insert(name);
    } else dir = a;
  }
  if (dir.empty()) {
    std::fprintf(stderr,
                 "usage: bench_lp_dual [--no-peers] [--timeout SEC] [--trace FLAGS] [--only N,..]"
                 " [--update-type 0|1] [--dual-phase 0|3] DIR\n");
    return 2;
  }
  std::map<std::string, double> ref;
  {
    std::ifstream in(dir + "/reference.tsv");
    std::string name;
    double v;
    while (in >> name >> v) ref[name] = v;
  }
  std::vector<std::pair<std::string, std::string>> files;
  for (auto &e : fs::directory_iterator(dir)) {
    std::string f = e.path().filename().string();
    std::string name = f;
    for (const char *ext : {".mps.gz", ".mps"})
      if (f.size() > std::strlen(ext) && f.compare(f.size() - std::strlen(ext), std::string::npos, ext) == 0)
        name = f.substr(0, f.size() - std::strlen(ext));
    if (name == f) continue;
    if (!only.empty() && !only.count(name)) continue;
    files.push_back({name, e.path().string()});
  }
  std::sort(files.begin(), files.end());
  const char *cols[] = {"dual", "primal", "clp-dual", "glpsol-dual"};
  const int ncol = peers ? 4 : 2;
  std::vector<double> logsum(ncol, 0.0);
  int nrow = 0;
  std::printf("%-12s", "instance");
  for (int c = 0; c < ncol; ++c) std::printf(" | %-11s %9s %8s %7s", cols[c], "time", "iter", "relerr");
  std::printf("\n");
  for (auto &[name, path] : files) {
    pxtest::MpsLp lp;
    if (!pxtest::read_mps(path, &lp).empty()) continue;
    std::vector<Run> runs = {run_lib(lp, true, timeout), run_lib(lp, false, timeout)};
    if (peers) {
      runs.push_back(pxbench::run_clp(path, timeout, "-dualsimplex"));
      runs.push_back(pxbench::run_glpsol(path, timeout, "--dual"));
    }
    std::printf("%-12s", name.c_str());
    for (int c = 0; c < ncol; ++c) {
      const Run &r = runs[c];
      double rel = NAN;
      if (ref.count(name) && !std::isnan(r.obj))
        rel = std::fabs(r.obj - ref[name]) / std::max(1.0, std::fabs(ref[name]));
      std::printf(" | %-11s %9.3f %8.0f %7.1e", r.status.c_str(), r.time, r.iter, rel);
      logsum[c] += std::log(std::max(r.time, 0.0) + 0.01);  // shift 10 ms
    }
    std::printf("\n");
    std::fflush(stdout);
    ++nrow;
  }
  std::printf("shifted geometric mean of time (s, shift 0.01) over %d instances:", nrow);
  for (int c = 0; c < ncol; ++c)
    std::printf(" %s %.4f", cols[c], nrow ? std::exp(logsum[c] / nrow) - 0.01 : 0.0);
  std::printf("\n");
  return 0;
}
