/*
 * dual.h - the dual simplex of the working LP (internal to the simplex
 * module): dual steepest-edge weights and the choice of the leaving row, the
 * bound-flipping ratio test, the iteration loop, and the LP solve that runs
 * the dual first and lets the primal simplex finish.
 */
#ifndef PX_SIMPLEX_DUAL_H
#define PX_SIMPLEX_DUAL_H

#include <random>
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
  // artificial-bounds phase
  struct brk {
    int j;
    double ratio;
  };
  std::vector<double> prow3;    // pivot row oriented so that usable entries are negative
  std::vector<brk> brkheap;     // breakpoints: max-heap on the (non-positive) ratio
  int nbrk = 0, nflip = 0;      // breakpoints collected, popped by the last walk
  double pivcoe3 = 0.0;         // oriented pivot element
  int degrun = 0;               // run of degenerate steps (dual update skipped)
  double iter3start = 0.0;      // iteration count when the phase began
  double olditer = 0.0;         // iteration and degenerate counts at the last mark
  int olddeg = 0, ndinf_prev = 0;
  double cepsmin = 1e-9, cepsmax = 1e-5;
  std::mt19937 rng{10007u};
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

// Artificial-bounds phase (every bound finite; the reduced cost of a
// variable at its upper bound is stored negated while it runs).
// Prices the freshly computed reduced costs: orients them, moves variables
// to the bound their reduced cost asks for before the first iteration and
// shifts costs afterwards; sets ndinf and dinfsum. Returns the number of
// bound moves (the basic values then need recomputing).
int spx_price_phase3(GLP *g, spx_dual_state *ds);
// Random cost shifts lifting the small oriented reduced costs (degeneracy).
void spx_dual_perturb3(GLP *g, spx_dual_state *ds);
// After a pricing: perturbation on degeneracy, the degenerate run reset and
// the dual tolerance lowered when dual infeasibilities jump.
void spx_redcost_adapt3(GLP *g, spx_dual_state *ds);
// Leaving row of largest infeasibility^2/weight with its direction (1 to the
// upper bound, 0 to the lower one); -1 with a request in wfact (basis not
// fresh) or a verdict in xstat.
int spx_dual_pick_row3(GLP *g, const spx_dual_state *ds, int *ldir);
// ds->prow3 := the pivot row in g->prow oriented for leaving row r.
void spx_dual_orient_row3(const GLP *g, spx_dual_state *ds, int r, int ldir);
// Max-heap insertion and collection of the breakpoints of ds->prow3.
void spx_brk_push3(spx_dual_state *ds, int j, double ratio);
void spx_brk_collect3(GLP *g, spx_dual_state *ds);
// Bound-flipping ratio test: walks the breakpoints from the max-heap while
// flipping a passed variable keeps the leaving row infeasible. Returns the
// entering variable (g->mrat its ratio, ds->flips the passed ones) or -1.
int spx_dual_ratio_bfrt3(GLP *g, spx_dual_state *ds, int r, int ldir);
// Degenerate-step bookkeeping of entering variable q before the exchange.
void spx_dual_degenerate3(GLP *g, spx_dual_state *ds, int q);
// Reduced-cost update along the oriented row after the pivot (q entered,
// vleave left); skipped during a degenerate run.
void spx_dual_update_dj3(GLP *g, spx_dual_state *ds, int q, int vleave);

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
