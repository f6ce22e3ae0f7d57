/*
 * mip_bench.cpp - solves every MPS file of a folder (plain or gzipped) as a
 * MIP with the library and with cbc, printing per instance the status,
 * optimum and wall time of both and the reference optimum when the folder
 * has a reference.tsv. Usage: bench_mip DIR [time limit seconds] [names...]
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../lp/peers.h"
#include "pexor.h"

namespace {

using pxbench::run_cmd;
using pxbench::shell_quote;

struct run {
  std::string status = "-";
  double obj = NAN, secs = -1;
  long nodes = -1;
};

// cbc prints "Objective value: X" and "Result - Optimal solution found" (or
// "Stopped on time limit", "Problem proven infeasible").
run run_cbc(const std::string &file, int tlim) {
  run r;
  std::string out = run_cmd("timeout " + std::to_string(tlim + 10) + " cbc " + shell_quote(file) +
                                " -sec " + std::to_string(tlim) + " -solve -quit 2>&1",
                            &r.secs);
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("Result - Optimal solution found") != std::string::npos) r.status = "opt";
    else if (line.find("Result - Stopped on time") != std::string::npos) r.status = "time";
    else if (line.find("Problem proven infeasible") != std::string::npos) r.status = "inf";
    double v;
    if (std::sscanf(line.c_str(), "Objective value: %lf", &v) == 1) r.obj = v;
    long e;
    if (std::sscanf(line.c_str(), "Enumerated nodes: %ld", &e) == 1) r.nodes = e;
  }
  if (out.find("not found") != std::string::npos && r.status == "-") r.status = "absent";
  return r;
}

run run_ours(const std::string &file, int tlim) {
  run r;
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  if (!env) return r;
  pPXmodel m = PXcreateModel(env, &err);
  std::string path = file;
  auto t0 = std::chrono::steady_clock::now();
  if (m && PXreadMPSFile(m, path.data(), -1) == 0) {
    (void)PXsetModelDouParameter(m, PX_DPARAM_MIP_TIMLIM, tlim);
    (void)PXsetModelIntParameter(m, PX_IPARAM_MIP_PRINTLEVEL, 0);
    int st = 0;
    const int rc = PXsolveMIP(m, &st);
    r.secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.status = st == PX_STATUS_OPTIMAL ? "opt" : st == PX_STATUS_INFEASIBLE ? "inf"
               : rc == PXERR_TIME_LIMIT ? "time" : "st" + std::to_string(st);
    double v;
    if (PXgetDouInfo(m, PX_DINFO_MIP_OBJ, &v) == 0) r.obj = v;
    int b = 0;
    if (PXgetIntInfo(m, PX_IINFO_MIP_BRANCHCOUNT, &b) == 0) r.nodes = b;
  } else {
    r.status = "read";
  }
  if (m) (void)PXdeleteModel(&m);
  (void)PXdeleteEnv(&env);
  return r;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR [time limit] [names...]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int tlim = argc > 2 ? std::atoi(argv[2]) : 60;
  std::vector<std::string> only(argv + std::min(argc, 3), argv + argc);
  std::map<std::string, double> ref;
  {
    std::ifstream in(dir + "/reference.tsv");
    std::string name;
    double v;
    while (in >> name >> v) ref[name] = v;
  }
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto &e : std::filesystem::directory_iterator(dir)) {
    std::string f = e.path().filename().string(), name;
    for (const char *ext : {".mps.gz", ".mps"})
      if (name.empty() && f.size() > std::strlen(ext) &&
          f.compare(f.size() - std::strlen(ext), std::strlen(ext), ext) == 0)
        name = f.substr(0, f.size() - std::strlen(ext));
    if (name.empty()) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
    files.emplace_back(name, e.path().string());
  }
  std::sort(files.begin(), files.end());
  std::printf("%-12s %16s | %-6s %16s %9s %9s | %-6s %16s %9s %9s\n", "instance", "reference",
              "ours", "objective", "nodes", "secs", "cbc", "objective", "nodes", "secs");
  for (const auto &[name, path] : files) {
    run a = run_ours(path, tlim), b = run_cbc(path, tlim);
    const auto it = ref.find(name);
    std::printf("%-12s %16.8g | %-6s %16.8g %9ld %9.2f | %-6s %16.8g %9ld %9.2f\n", name.c_str(),
                it != ref.end() ? it->second : NAN, a.status.c_str(), a.obj, a.nodes, a.secs,
                b.status.c_str(), b.obj, b.nodes, b.secs);
    std::fflush(stdout);
  }
  return 0;
}
