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

// The netlib instances the solver tests run: small and medium ones, so that the
// suite stays fast.
inline const char *const kNetlibSubset[] = {
    "afiro",    "adlittle", "blend",    "sc50a",    "sc50b",    "sc105",    "sc205",
    "share2b",  "share1b",  "kb2",      "stocfor1", "stocfor2", "boeing1",  "boeing2",
    "bore3d",   "recipe",   "scagr7",   "scagr25",  "israel",   "capri",    "brandy",
    "e226",     "agg",      "agg2",     "agg3",     "vtp.base", "lotfi",    "finnis",
    "grow7",    "grow15",   "standata", "standmps", "scorpion", "beaconfd", "degen2",
    "bandm",    "etamacro", "fffff800", "forplan",  "gfrd-pnc", "modszk1",  "scfxm1",
    "scfxm2",   "scrs8",    "scsd1",    "scsd6",    "sctap1",   "sctap2",   "seba",
    "shell",    "ship04s",  "ship04l",  "ship08s",  "sierra",   "stair",    "tuff",
    "pilot4",   "fit1d",    "25fv47",   "bnl1",     "czprob",   "ganges",   "perold",
    "wood1p",   "maros",    "nesm"};

// A test name for an instance ('.' and '-' are not allowed in test names).
template <typename Info>
std::string netlib_test_name(const Info &info) {
  std::string s = info.param;
  for (auto &c : s)
    if (c == '.' || c == '-') c = '_';
  return s;
}

}  // namespace pxtest

#endif
