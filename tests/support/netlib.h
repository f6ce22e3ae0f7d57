/*
 * netlib.h - where tests find the public netlib instances and their reference
 * optima. The data folder comes from PX_BENCH_DATA, else from the folder the
 * build names; tests skip when it is absent.
 */
#ifndef PX_TEST_NETLIB_H
#define PX_TEST_NETLIB_H

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace pxtest {

// The netlib folder, or "" when the test data are not present.
inline std::string netlib_dir() {
  const char *d = std::getenv("PX_BENCH_DATA");
#ifdef PX_BENCH_DATA_DIR
  if (!d || !*d) d = PX_BENCH_DATA_DIR;
#endif
  if (!d || !*d) return "";
  std::string dir = std::string(d) + "/netlib";
  return std::ifstream(dir + "/reference.tsv").good() ? dir : "";
}

// Instance name -> agreed optimal objective.
inline std::map<std::string, double> netlib_references() {
  std::map<std::string, double> ref;
  std::string dir = netlib_dir();
  if (dir.empty()) return ref;
  std::ifstream in(dir + "/reference.tsv");
  std::string name;
  double v;
  while (in >> name >> v) ref[name] = v;
  return ref;
}

// Path of an instance (plain or gzipped), or "" when absent.
inline std::string netlib_file(const std::string &name) {
  std::string dir = netlib_dir();
  if (dir.empty()) return "";
  for (const char *ext : {".mps", ".mps.gz"}) {
    std::string p = dir + "/" + name + ext;
    if (std::ifstream(p).good()) return p;
  }
  return "";
}

}  // namespace pxtest

#endif
