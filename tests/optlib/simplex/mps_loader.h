/*
 * mps_loader.h - a small MPS reader for the simplex tests and the LP bench:
 * fixed and free MPS, gzip-compressed or plain, into column-form arrays.
 */
#ifndef PX_TEST_MPS_LOADER_H
#define PX_TEST_MPS_LOADER_H

#include <string>
#include <vector>

#include "simplex/simplex.h"

namespace pxtest {

struct MpsLp {
  std::string name;
  int m = 0, n = 0;
  int osense = 1;
  double objconst = 0.0;
  std::vector<double> cost, rhs, range, lb, ub, val;
  std::vector<int> colbeg, rowind;
  std::vector<char> rowtype;
  std::vector<std::string> rownames, colnames;

  // Column-form view for the solver (valid while this object lives).
  pxi::spx_lp_data view() const;
};

// Reads an MPS file (".gz" read through zlib). Returns "" on success or an
// error text naming the line.
std::string read_mps(const std::string &path, MpsLp *lp);

}  // namespace pxtest

#endif
