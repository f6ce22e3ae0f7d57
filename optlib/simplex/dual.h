/*
 * dual.h - the dual simplex of the working LP (internal to the simplex
 * module): dual steepest-edge weights and the choice of the leaving row, the
 * bound-flipping ratio test, the iteration loop, and the LP solve that runs
 * the dual first and lets the primal simplex finish.
 */
#ifndef PX_SIMPLEX_DUAL_H
#define PX_SIMPLEX_DUAL_H

#include <vector>

#include "simplex/glp.h"
#include "simplex/simplex.h"

namespace pxi {

// Work state of one dual run beside the working LP.
struct spx_dual_state {
  std::vector<double> w;        // steepest-edge weight per basis position
  std::vector<double> tau;      // B^-1 rho for the weight update
  std::vector<int> flips;       // variables flipped by the last ratio test
  std::vector<double> cost0;    // true costs while shifts or perturbation act
  int nshift = 0;               // costs shifted to restore dual feasibility
  int perturbed = 0;            // costs perturbed against dual degeneracy
};

// Resets every weight to 1 (exact for the slack basis).
void spx_dual_init_weights(const GLP *g, spx_dual_state *ds);

// Chooses the leaving row by largest squared infeasibility over weight.
// Returns the basis position or -1 when the basic values are feasible within
// reps; *delta receives x_B[r] minus the violated bound.
int spx_dual_chuzr(const GLP *g, const spx_dual_state *ds, double *delta);

// Weight update after a pivot in row r with entering column in g->pcol,
// rho in g->rho and tau = B^-1 rho in ds->tau; wr is the exact weight of r.
void spx_dual_update_weights(const GLP *g, spx_dual_state *ds, int r, double wr);

// Bound-flipping ratio test on the pivot row in g->prow for a leaving row
// with infeasibility delta. Returns the entering variable (or -1 when no
// variable can enter: the LP is primal infeasible); *t is the dual step
// length (>= 0) and ds->flips the boxed variables that pass to their other
// bound.
int spx_dual_bfrt(const GLP *g, double delta, spx_dual_state *ds, double *t);

// Runs the dual simplex from the resident basis (or the slack basis when
// there is none) until xstat holds a final status. XSTAT_SWITCH asks the
// primal simplex to finish from the basis left. Returns 0, 2 out of memory,
// 3 numerical give-up, 9 user break.
[[nodiscard]] int spx_dual_simplex(GLP *g);

// Solves an LP by the dual simplex with a primal clean-up of the final
// basis; the contract of spx_solve_lp.
[[nodiscard]] int spx_solve_lp_dual(const spx_lp_params *par, const spx_lp_data *lp,
                                    const spx_solve_hooks *hooks, spx_lp_result *res);

}  // namespace pxi

#endif
