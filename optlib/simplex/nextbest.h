/*
 * nextbest.h - the simplex side of next-best-solution mode: the check run at
 * optimality (degrees of freedom, the pool's load callback, the stop rules),
 * the walk over the optimal face that feeds the pool with alternative optimal
 * vertices, the copy of row duals into logical reduced costs, and the current
 * point of a running working LP in the model's terms for the pool. The
 * feasibility-first wrapper is declared with the primal simplex (psimplex.h).
 */
#ifndef PX_SIMPLEX_NEXTBEST_H
#define PX_SIMPLEX_NEXTBEST_H

#include <vector>

namespace pxi {
struct GLP;

// Bit of a solution pool's flags that marks the model as being in
// next-best-solution mode (an alternative-optima search runs).
constexpr int kPoolNextBestMode = 0x8000000;
// Bit of a solution pool's flags: the points it receives are optimal.
constexpr int kPoolOptimalPoints = 0x2;

// Counters of one next-best-solution run and the zero-reduced-cost nonbasic
// columns found at the current vertex.
struct spx_altopt_state {
  int ntries = 0;  // consecutive checks that pooled nothing
  int nsteps = 0;  // all checks that pooled nothing
  std::vector<int> dofcols;
};

// Nonbasic variables (status -1 to -3) with a non-empty column and |d_j| at
// most the optimality tolerance (times bigM while the point is infeasible);
// their rejection flags are cleared and they are appended to list when given.
int spx_degrees_of_freedom(GLP *g, const int *cbas, double ceps, const double *dj,
                           std::vector<int> *list);

// The next-best-solution check at optimality. 0 go on, 2 out of memory,
// 10 the pool reached its limit, 11 too many tries without a new solution,
// 12 too many steps. With no degrees of freedom the optimum is unique
// (xstat becomes XSTAT_OPT and st->dofcols stays empty).
[[nodiscard]] int spx_check_alt_optima(GLP *g, spx_altopt_state *st);

// Entry n + i of d becomes the row dual y[i].
void spx_set_logical_dj(GLP *g, double *d);

// After an optimal primal run: when the working LP's model is in
// next-best-solution mode, walks the optimal face vertex by vertex (pivots on
// zero-reduced-cost columns, backtracking over the bases seen) and offers
// each vertex to the model's pool through the check. Returns 0, or 2, 3, 9,
// 10 as the simplex routines do; outside the mode it does nothing.
[[nodiscard]] int spx_next_best_walk(GLP *g);

// The current basic point of a running working LP (glp as the model holds
// it) in the model's terms: structural values x (n), slacks rhs - a x (m),
// row duals (m) and reduced costs (n) for the objective coefficients coef
// (model terms and sense, n entries; null: the working LP's own costs), and
// basis statuses (n and m). Any output may be null. 2009 without a basis.
[[nodiscard]] int spx_glp_model_point(void *glp, const double *coef, double *x, double *slack,
                                      double *dual, double *redcost, int *cstat, int *rstat);

// Columns plus rows of a working LP (0 for null), and its iteration count.
int spx_glp_size(const void *glp, int *n, int *m);
double spx_glp_iterations(const void *glp);
}  // namespace pxi

#endif
