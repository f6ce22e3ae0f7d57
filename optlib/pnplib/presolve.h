/*
 * presolve.h - the general presolve of linear and quadratic models: reduce a
 * model before the solve, keep the postsolve stack of the reductions, and map
 * the reduced model's solution back onto the original (values, slacks, duals,
 * reduced costs, basis statuses).
 */
#ifndef PX_PNPLIB_PRESOLVE_H
#define PX_PNPLIB_PRESOLVE_H

#include <vector>

#include "base/model.h"

// Presolve level bits (PX_IPARAM_LP_PRELEVEL); every reduction can be switched
// off on its own through these bits so a wrong answer can be traced to a rule.
enum {
  PNP_LEVEL_SIMPLE = 2,      // row and column passes
  PNP_LEVEL_PRIMAL = 4,      // primal passes (forcing rows, implied column fixing)
  PNP_LEVEL_COEF = 8,        // coefficient reduction of integer columns
  PNP_LEVEL_ELIMINATE = 16,  // substitutions: implied free singletons, doubleton rows
  PNP_LEVEL_DUAL_COLS = 32,  // dual column pass (dominated columns)
  PNP_LEVEL_DUAL_ROWS = 64,  // row combination pass (parallel rows)
};

// Postsolve stack: each reduction is one run of ints ending with its op code
// plus one run of reals, both read from their tops.
struct pnp_stack {
  std::vector<int> idata;
  std::vector<double> rdata;
  PXmodel *orig = nullptr;  // the model the stack belongs to
  int n_orig = 0;           // original column count
  int n_work = 0;           // working columns: original plus inserted slack columns
  int m_orig = 0;           // original row count
  int n_reduced = 0;        // reduced column count
  double solved_obj = 0.0;  // objective when presolve solved the whole model
  int basis_kept = 0;       // 1 when basis statuses are rebuilt by postsolve
  int keep_bounds = 0;
  int status = 0;           // final presolve status
  int level = 0;
  double osense = 1.0;
  int linear = 1;
};

// Postsolve op codes.
enum {
  PNP_OP_ROW_REMOVED = 2,
  PNP_OP_COL_FIXED = 3,
  PNP_OP_COL_SUBST = 5,
  PNP_OP_COL_MAP = 6,
  PNP_OP_MERGE = 8,
  PNP_OP_ROW_MAP = 11,
  PNP_OP_FORCING = 12,
  PNP_OP_DUAL_ROW = 13,
  PNP_OP_SLACK_ADDED = 14,
  PNP_OP_SLACK_REMOVED = 15,
  PNP_OP_QUAD_SUBST = 16,
};

// Presolves the model m. On return *reduced holds the reduced model (owned by
// the caller) or NULL, and *status tells the outcome: 0 nothing reduced (solve
// m itself), 1 reduced model built, 2 presolve solved the whole model (the
// objective is in stk->solved_obj), -1 infeasible, -2 unbounded.
// level: presolve level bits (0 runs nothing); print_level > 0 writes the pass
// table to the model's log; time_limit in seconds (negative: none);
// basis_mode 0 or 2 rebuilds basis statuses in postsolve; mode 0 also reads
// the model's last basis, carries it through the reductions and loads it into
// the reduced model; other modes presolve without basis, and then
// keep_bounds 0 lets the primal pass tighten bounds. fill_limit bounds the
// fill-in of the eliminations. continuous_only 0 reads the column types:
// integer columns stay integer in the reduced model and take part in
// coefficient reduction. The model's presolve_progress fields follow the
// passes (active 1 while they run). Returns 0 or a library error code (2001 memory, 2017 time limit, 2023
// interrupt, or a model-store error).
[[nodiscard]] int gen_pre(PXmodel *m, PXmodel **reduced, pnp_stack *stk, int level,
                          int fill_limit, int print_level, double time_limit, int *status,
                          int basis_mode, int continuous_only, int keep_bounds,
                          int build_on_infeasible, int linear);

// Gives the original model m a full solution from the reduced model's solution
// record (reduced may be NULL when presolve solved everything). solve_rc is
// the error code of the reduced solve. Returns the code the optimize call
// reports (2015 when the postsolve stack could not be replayed).
[[nodiscard]] int genpre_install_solution(PXmodel *reduced, PXmodel *m, pnp_stack *stk,
                                          int solve_rc);

// Replays the stack from its top onto the original solution arrays. The
// reduced arrays are those of the reduced model (may be NULL when no reduced
// model exists); basis arrays may be NULL for a postsolve without basis.
// Returns 1 when every record was replayed, 0 on an unknown op code.
[[nodiscard]] int genpre_postsolve_full(pnp_stack *stk, PXmodel *m, double *x, double *slack,
                                        double *y, double *d, int *cbas, int *rbas,
                                        const double *rx, const double *rslack,
                                        const double *ry, const double *rd, const int *rcbas,
                                        const int *rrbas);

// Replays the stack from its top to turn a reduced point rx into a working
// point wx (original columns) and the original row values v (rows removed in
// presolve get 0 unless a record restores them). 1 on success, 0 on an
// unknown op code.
[[nodiscard]] int genpre_expand_point(pnp_stack *stk, PXmodel *m, double *wx, const double *rx,
                                      double *v, const double *weights);

// Carries a point x of the original model (with its row values) into the
// reduced model: wx receives the working point (columns then rows), rx the
// reduced point. pos (cap entries) holds the records' positions; *nrec their
// count. 1 on success, 0 when the stack holds more records than pos has room.
[[nodiscard]] int genpre_presolve_point(pnp_stack *stk, double *wx, const double *x,
                                        const double *rowvals, double *rx, long *pos, int cap,
                                        int *nrec);

// Largest primal (and with with_dual, dual) violation of the model's current
// solution; with derive_basis the basis statuses are derived from the point.
int genpre_solution_violation(PXmodel *m, int with_dual, int derive_basis, double *pviol,
                              double *dviol);

// 0 when the number of basic columns and rows equals the row count, else 2015;
// also stores the dual objective and the violations in the record.
[[nodiscard]] int genpre_check_lp_solution(PXmodel *m, sol_t *s);

// Solve function of the linear path (e.g. pxi_lp_solve_path).
typedef int (*pnp_lp_solve_fn)(PXmodel *, int method);

// The whole presolved linear route on m: presolve with the model's LP block
// settings, solve the reduced model with solve(reduced, method) (or m itself
// when nothing was reduced), and install the postsolved solution in m.
// Presolve infeasibility gives model status 3, unboundedness 4. The model's
// objective cutoff goes to the reduced solve, and a model presolve settles
// alone stops at the cutoff (status 10) as the dual simplex would. Returns
// the error code of the route.
[[nodiscard]] int pnp_presolve_solve_lp(PXmodel *m, int method, pnp_lp_solve_fn solve);

// Frees the model's presolved child and its postsolve stack.
void pxi_free_presolved(PXmodel *m);

#endif
