/*
 * bnb_tree.h - the LP-based branch-and-bound of the MIP driver (internal to
 * the bnb module): node LPs solved by the dual simplex from the parent's
 * basis, best-bound selection with depth-first dives until an incumbent,
 * pseudo-cost branching on integer columns, branching on semicontinuous
 * columns and on SOS1/SOS2 sets, pruning by bound and cutoff.
 */
#ifndef PX_BNB_TREE_H
#define PX_BNB_TREE_H

#include <vector>

#include "simplex/simplex.h"

namespace pxi_bnb {

// A special ordered set: type 1 (at most one member nonzero) or 2 (at most
// two consecutive members nonzero), members in their order.
struct sos_set {
  int type = 1;
  std::vector<int> cols;
};

// What the search needs of the model. Objective values are in the model's
// sense; the search minimizes sense * objective.
struct tree_input {
  pxi::spx_lp_data lp;  // the LP view; lb/ub/start basis are set per node
  pxi::spx_lp_params par;
  std::vector<double> lb, ub;   // root bounds
  std::vector<char> is_int;     // 1 for integer and binary columns
  std::vector<double> sc_low;   // > 0: semicontinuous column with this lower limit
  std::vector<sos_set> sets;
  std::vector<int> priority;    // empty, or a branching priority per column (higher first)
  std::vector<double> start;    // empty, or a start point tried as first incumbent
  double inttol = 1e-6, relinttol = 8e-6;
  double absgap = 0.0, relgap = 1e-8;
  bool use_cutoff = false;
  double cutoff = 1e30;         // model sense: solutions must be strictly better
  long node_limit = -1;         // branches; -1 none
  double time_limit = -1.0;     // seconds; -1 none
  double iter_limit = -1.0;     // simplex iterations; -1 none
  int branchdir = 0;            // 0 automatic, 1 up first, 2 down first
};

// Live counters of a search, readable from the hooks.
struct tree_state {
  int has_incumbent = 0;
  double incumbent = 0.0;  // model sense
  double bound = 0.0;      // model sense
  long branches = 0;
  long lp_count = 0;
  long active = 0;
  double iterations = 0.0;
  int new_sols = 0;
  int max_depth = 0;
};

struct tree_hooks {
  void *data = nullptr;
  // Called between nodes and from inside node LPs: 0 go on, > 0 stop for the
  // time limit, < 0 stop at the user's request.
  int (*poll)(void *data, const tree_state &st) = nullptr;
  // A new incumbent (n values); nonzero asks the search to stop.
  int (*incumbent)(void *data, const tree_state &st, double obj, const double *x) = nullptr;
  void (*log)(void *data, const char *text) = nullptr;
};

// Search status: 0 no solution, 1 unbounded, 2 infeasible, 3 feasible
// solution found (search not complete), 4 optimal, 6 infeasible or
// unbounded. Stop reason: 0 none, 1 time limit, 5 numerical trouble, 7
// iteration limit, 9 branch limit, 10 user interrupt.
struct tree_result {
  int search_status = 0;
  int stop_reason = 0;
  std::vector<double> x;
  tree_state st;
};

// Runs the search. Returns 0 or an error code (2001 out of memory, errors of
// the simplex other than numerical trouble); limits and interrupts are stop
// reasons, not errors.
[[nodiscard]] int tree_search(tree_input &in, const tree_hooks &hooks, tree_result &out);

}  // namespace pxi_bnb

#endif
