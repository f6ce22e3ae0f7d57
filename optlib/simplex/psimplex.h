/*
 * psimplex.h - the primal simplex and its start basis (internal to the
 * simplex module).
 */
#ifndef PX_SIMPLEX_PSIMPLEX_H
#define PX_SIMPLEX_PSIMPLEX_H

namespace pxi {
struct GLP;

// Status of a nonbasic variable at its natural bound.
void spx_nonbasic_status(GLP *g, int j);
// The all-logical basis.
int spx_slack_basis(GLP *g);
// Triangular crash over the slack basis; returns the structurals brought in.
int spx_crash_basis(GLP *g);
// Installs the start basis: the given statuses (n + m entries) or, without
// one, the crashed slack basis. 0, or 1 when the statuses are inconsistent.
int psetbas(GLP *g, const int *basis);

// Runs the primal simplex from the resident basis; the outcome is left in
// xstat. Returns 0, 2 out of memory, 3 numerical trouble, 9 interrupted.
[[nodiscard]] int spx_primal_simplex(GLP *g);
// The primal simplex run first with zero costs (a feasible basis), then with
// the true costs; used instead of spx_primal_simplex when iusol is set.
[[nodiscard]] int spx_primal_feasfirst(GLP *g);

// Refactors the basis (repairing a singular one with logicals) and
// recomputes the basic values. 0, 2 out of memory, 3 failure.
[[nodiscard]] int spx_refactor(GLP *g);
void spx_compute_xb(GLP *g);
}  // namespace pxi

#endif

#ifndef PX_SIMPLEX_PSIMPLEX_STEPS
#define PX_SIMPLEX_PSIMPLEX_STEPS
namespace pxi {
// Value of a nonbasic variable from its status.
double spx_nbval(const GLP *g, int j);
// Counts primal infeasibilities of the basic values (npinf, pinfsum, pinfmax).
void spx_eval_primal(GLP *g);
// Row duals y and reduced costs dj of the nonbasic variables for the current
// phase (phase 1: gradient of the sum of infeasibilities).
void spx_primal_price(GLP *g);
// Chooses the entering variable by devex scores; -1 when none is eligible.
int spx_primal_chuzc(GLP *g);
// Harris two-pass ratio test for entering q moving in direction dir; sets
// pivi (-1 bound flip, -2 no limit), mrat (step) and leavestat.
void spx_primal_chuzr(GLP *g, int q, int dir, int *leavestat);
// Row-wise copy of the column table (for pivot rows).
void spx_build_row_copy(GLP *g);
// Pivot row alpha_r over the nonbasic variables from rho (in prow.val).
void spx_pivot_row(GLP *g);
// Devex weight and reduced cost updates after a pivot on (pivi, q).
void spx_primal_update_weights(GLP *g, int q, int leaving, int update_dj);
}  // namespace pxi
#endif
