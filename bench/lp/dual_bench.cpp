/*
 * dual_bench.cpp - the library's dual and primal simplex side by side with
 * clp (-dualsimplex) and glpsol (--dual) on a folder of MPS files: one row
 * per instance (time, iterations, status, relative error against the
 * folder's reference.tsv) and shifted geometric means of the times.
 *
 *   bench_lp_dual [--no-peers] [--timeout SEC] [--only NAME[,NAME...]] DIR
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
#include "simplex/dual.h"
#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  double time = -1, iter = -1, obj = NAN;
  std::string status = "-";
};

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

Run run_clp(const std::string &file, int timeout) {
  Run r;
  double secs;
  std::string out = run_cmd("timeout " + std::to_string(timeout) + " clp '" + file +
                                "' -dualsimplex 2>&1", &secs);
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

Run run_glpsol(const std::string &file, int timeout, bool free_format = false) {
  Run r;
  double secs;
  std::string out = run_cmd("timeout " + std::to_string(timeout) + " glpsol " +
                                (free_format ? "--freemps '" : "--mps '") + file +
                                "' --dual 2>&1", &secs);
  if (!free_format && out.find("in fixed MPS format") != std::string::npos)
    return run_glpsol(file, timeout, true);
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
    if (line.find("PROBLEM HAS NO DUAL FEASIBLE") != std::string::npos) r.status = "unb";
  }
  if (r.status == "-" && secs >= timeout) r.status = "timeout";
  return r;
}

const char *status_word(int xstat) {
  switch (xstat) {
    case pxi::XSTAT_OPT: return "opt";
    case pxi::XSTAT_INF: return "inf";
    case pxi::XSTAT_UNB: return "unb";
    case pxi::XSTAT_ITERLIM: return "itlim";
    case pxi::XSTAT_TIMELIM: return "timeout";
    default: return "other";
  }
}

Run run_lib(const pxtest::MpsLp &lp, bool dual, int timeout) {
  pxi::spx_lp_params par;
  par.timlmt = timeout;
  pxi::spx_lp_data d = lp.view();
  pxi::spx_lp_result res;
  auto t0 = std::chrono::steady_clock::now();
  int rc = dual ? pxi::spx_solve_lp_dual(&par, &d, nullptr, &res)
                : pxi::spx_solve_lp(&par, &d, nullptr, &res);
  Run r;
  r.time = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.iter = res.iter;
  r.obj = res.obj;
  r.status = rc ? "err" + std::to_string(rc) : status_word(res.xstat);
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
    else if (a == "--only" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      std::string name;
      while (std::getline(ss, name, ',')) only.insert(name);
    } else dir = a;
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: bench_lp_dual [--no-peers] [--timeout SEC] [--only N,..] DIR\n");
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
      runs.push_back(run_clp(path, timeout));
      runs.push_back(run_glpsol(path, timeout));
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
