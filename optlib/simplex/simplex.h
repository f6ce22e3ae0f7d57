/*
 * simplex.h - public surface of the simplex module for the rest of the
 * library: the LP in column form that the driver solves, the result it
 * returns, and the solve entry. Working-LP internals stay in glp.h.
 */
#ifndef PX_SIMPLEX_SIMPLEX_H
#define PX_SIMPLEX_SIMPLEX_H

#include <vector>

#include "simplex/lp_params.h"

namespace pxi {

// A loaded LP in column form (arrays stay the caller's).
//   rows: rowtype 'L' (a x <= rhs), 'G' (a x >= rhs), 'E' (a x = rhs), 'N' (free);
//   range (optional): a ranged row's range R as MPS defines it.
//   colbeg has n + 1 entries; collen is optional (lengths follow from colbeg).
struct spx_lp_data {
  int m = 0, n = 0;
  int osense = 1;  // 1 minimize, -1 maximize
  double objconst = 0.0;
  const double *cost = nullptr;
  const int *colbeg = nullptr;
  const int *collen = nullptr;
  const int *rowind = nullptr;
  const double *val = nullptr;
  const double *rhs = nullptr;
  const char *rowtype = nullptr;
  const double *range = nullptr;
  const double *lb = nullptr;  // absent: 0
  const double *ub = nullptr;  // absent: infinity
  // optional start basis in the model's statuses (n and m entries: >= 0 the
  // basis position, -1 at lower, -2 at upper, -3 free, -4 superbasic); used
  // when it names m distinct positions, ignored otherwise
  const int *start_cstat = nullptr;
  const int *start_rstat = nullptr;
};

// Result of a solve, in the model's terms (unscaled, model sense).
struct spx_lp_result {
  int xstat = 0;        // final status of the working LP (XSTAT_ codes)
  double obj = 0.0;     // objective in the model's sense, with the constant
  double iter = 0.0;    // simplex iterations
  int nfact = 0;        // factorizations
  int dual_xstat = 0;   // status the dual run ended with (0 when it did not run)
  int warm = 0;         // 1 when the run started from the given basis
  double dual_iter = 0.0;  // iterations of the dual run (the rest are primal)
  std::vector<double> x;        // structural values (n)
  std::vector<double> activity; // row activities a_i x (m)
  std::vector<double> slack;    // rhs - activity (m)
  std::vector<double> dual;     // row duals (m)
  std::vector<double> redcost;  // reduced costs (n)
  std::vector<int> cbas;        // statuses of n structurals then m logicals
  double pinf = 0.0, dinf = 0.0;  // largest primal and dual infeasibility
};

struct GLP;

// Log sink and poll hook for a solve (both optional).
struct spx_solve_hooks {
  void (*log)(void *data, const char *text) = nullptr;
  void *logdata = nullptr;
  int (*poll)(void *data) = nullptr;  // 0 continue, > 0 time limit, < 0 break
  void *polldata = nullptr;
  void **live = nullptr;  // holds the working LP while it runs (null otherwise)
  void *model = nullptr;  // the library model solved (its next-best mode and pool)
};

// Builds the working LP of an LP. Returns nullptr with *err set (2010 no
// data, 2015 inconsistent columns, 2001 out of memory).
GLP *spx_glp_create(const spx_lp_params *par, const spx_lp_data *lp, int *err);
void spx_free_glp(GLP **glp);

// Solves an LP by the primal simplex from a crashed start basis. Returns an
// error code (0 success; the outcome is in res->xstat): 2001 out of memory,
// 2019 numerical instability, 2023 user interrupt.
[[nodiscard]] int spx_solve_lp(const spx_lp_params *par, const spx_lp_data *lp,
                               const spx_solve_hooks *hooks, spx_lp_result *res);

// Maps a simplex run result to a library error code.
int spx_map_error(int code);

// The same solve by the dual simplex (from the given start basis when it is
// one), finished by the primal; the tree search solves its node LPs so.
[[nodiscard]] int spx_solve_lp_dual(const spx_lp_params *par, const spx_lp_data *lp,
                                    const spx_solve_hooks *hooks, spx_lp_result *res);

}  // namespace pxi

#endif
