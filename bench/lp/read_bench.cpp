/*
 * read_bench.cpp - read time of the library's MPS reader beside the solve
 * time of the model read, on the largest MPS files of a folder: one table row
 * per file with its size, the model's rows, columns and nonzeros, the best of
 * a few read times, the read rate in MB/s, and the time of PXoptimize with the
 * default method. Reading should stay linear in the file size, so the rate
 * should be about the same for every file. Sizes are those of the files as
 * stored (compressed for ".gz"); some of the largest netlib models take
 * minutes to solve (--no-solve skips the solves).
 *
 *   bench_read [--largest K] [--repeat R] [--no-solve] DIR
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pexor.h"

namespace fs = std::filesystem;

namespace {

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Row {
  std::string name;
  double mb = 0, read = 1e300, solve = -1;
  int m = 0, n = 0, nz = 0, rc = 0;
};

}  // namespace

int main(int argc, char **argv) {
  int largest = 10, repeat = 3;
  bool solve = true;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--largest" && i + 1 < argc) largest = std::atoi(argv[++i]);
    else if (a == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    else if (a == "--no-solve") solve = false;
    else dir = a;
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: bench_read [--largest K] [--repeat R] [--no-solve] DIR\n");
    return 2;
  }
  std::vector<fs::path> files;
  for (const auto &e : fs::directory_iterator(dir)) {
    std::string p = e.path().string();
    if (p.size() > 4 && (p.substr(p.size() - 4) == ".mps" || p.substr(p.size() - 7) == ".mps.gz")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path &a, const fs::path &b) { return fs::file_size(a) > fs::file_size(b); });
  if (static_cast<int>(files.size()) > largest) files.resize(static_cast<size_t>(largest));
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  if (!env) return 1;
  std::printf("%-14s %8s %7s %7s %8s %9s %8s %9s\n", "instance", "MB", "rows", "cols", "nonzeros", "read s",
              "MB/s", "solve s");
  for (const fs::path &f : files) {
    Row r;
    r.name = f.filename().string();
    r.mb = static_cast<double>(fs::file_size(f)) / 1048576.0;
    std::string name = f.string();
    pPXmodel model = nullptr;
    for (int k = 0; k < repeat; ++k) {
      if (model) (void)PXdeleteModel(&model);
      model = PXcreateModel(env, &err);
      if (!model) return 1;
      double t0 = now();
      r.rc = PXreadMPSFile(model, name.data(), 1);
      if (r.rc != 0) {  // not fixed-column: a fresh model for the free reader
        (void)PXdeleteModel(&model);
        model = PXcreateModel(env, &err);
        if (!model) return 1;
        t0 = now();
        r.rc = PXreadMPSFile(model, name.data(), 0);
      }
      r.read = std::min(r.read, now() - t0);
      if (r.rc != 0) break;
    }
    if (r.rc == 0) {
      (void)PXgetDimensions(model, &r.n, &r.m, nullptr, &r.nz, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr);
      if (solve) {
        int status = 0;
        double t0 = now();
        if (PXoptimize(model, 0, &status) == 0) r.solve = now() - t0;
      }
      std::printf("%-14s %8.2f %7d %7d %8d %9.4f %8.1f %9.3f\n", r.name.c_str(), r.mb, r.m, r.n, r.nz, r.read,
                  r.read > 0 ? r.mb / r.read : 0.0, r.solve);
    } else {
      std::printf("%-14s %8.2f  read error %d\n", r.name.c_str(), r.mb, r.rc);
    }
    std::fflush(stdout);
    (void)PXdeleteModel(&model);
  }
  (void)PXdeleteEnv(&env);
  return 0;
}
