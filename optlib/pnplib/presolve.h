/*
 * presolve.h - the general presolve of linear, quadratic and nonlinear
 * models: reduce a model before the solve, keep the postsolve stack of the
 * reductions, evaluate a reduced nonlinear model through the original, and
 * map the reduced model's solution back onto the original (values, slacks,
 * duals, reduced costs, basis statuses).
 */
#ifndef PX_PNPLIB_PRESOLVE_H
#define PX_PNPLIB_PRESOLVE_H

#include <deque>
#include <memory>
#include <mutex>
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

// Evaluation callbacks of the nonlinear solvers, as a model keeps them in its
// fde_fn and hesscalc_fn slots.
// Function and first derivatives: row (shifted by the index base; negative
// the objective), kind 1 or 3 the value, kind 2 or 3 with a variable list the
// partial derivatives of the listed variables, each written at the position
// the list gives; failed evaluations raise *err.
typedef int (*pnp_fde_fn)(PXmodel *m, void *data, int base, int row, int kind, double *x,
                          int newpt, int *vars, int nvars, double *value, double *deriv,
                          int *err);
// Directional second derivatives of one row (-1 the objective) restricted
// to the listed variables: out[k] = sum over l of H(vars[k], vars[l]) *
// dir[vars[l]]; reserved, a and b are passed through as received.
typedef int (*pnp_hess_fn)(PXmodel *m, void *data, int row, double *x, double *dir,
                           void *reserved, int a, int b, int count, int *vars, double *out);

struct pnp_stack;
struct pnp_nl_state;

// One set of buffers of the reduced model's callbacks (the shared set, or one
// per worker thread).
struct pnp_expand_buf {
  std::vector<double> wx;     // working point, then the original row values
  std::vector<double> wdir;   // second-derivative weights over the working columns
  std::vector<int> vars;      // variable list mapped to working columns (original ones)
  std::vector<int> listpos;   // position in the caller's list of each mapped variable
  std::vector<double> hout;   // second derivatives of the mapped variables
  std::vector<double> deriv;  // derivatives over the working columns
  std::vector<double> rowval; // the reduced model's row values at the last point
  std::vector<double> last_x, last_w;
  bool have_x = false, have_w = false;
};

// What one reduced (or worker) model's callbacks evaluate through: its
// callback user data.
struct pnp_nl_link {
  pnp_nl_state *nl = nullptr;
  int thread = -1;  // -1: the shared single-thread buffers
};

// The evaluation state of a reduced nonlinear model: the maps from the
// reduced model to the original, the callbacks' buffers, and the original's
// evaluation. The reduced model's callback slots point into it, so dropping
// it clears them in every model of the environment that still has them.
struct pnp_nl_state {
  pnp_stack *stk = nullptr;
  PXmodel *orig = nullptr;
  PXmodel *reduced = nullptr;
  std::vector<int> red_row;  // reduced row -> original row
  std::vector<int> red_col;  // reduced column -> working column
  pnp_expand_buf shared;
  std::vector<pnp_expand_buf> per_thread;
  std::vector<PXmodel *> workers;
  std::deque<pnp_nl_link> links;  // the shared link first, then one per thread
  // the instruction-list evaluation of the original is not reentrant
  std::mutex eval_lock;
  // Hessian structure of the original's instruction list, read on first use
  int hess_nz = -1;
  std::vector<int> hess_beg, hess_i, hess_j;
  std::vector<double> hess_val;
  std::vector<double> grad;  // dense gradient of one instruction row
  pnp_nl_state() = default;
  pnp_nl_state(const pnp_nl_state &) = delete;
  pnp_nl_state &operator=(const pnp_nl_state &) = delete;
  ~pnp_nl_state();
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
  // nonlinear models: the reduced model's evaluation, which reads this
  // stack (copies share it; the stack stays in place while the reduced
  // model lives)
  std::shared_ptr<pnp_nl_state> nl;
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
// interrupt, or a model-store error). linear 0 is the nonlinear path: a model
// with nonlinear rows or a nonlinear objective (and no quadratic terms) is
// presolved around its nonlinear parts, and its reduced model evaluates them
// through callbacks into m (stk->nl); with linear 1 such a model is left
// alone.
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

// ---- nonlinear models ------------------------------------------------------
// The reduced model's callbacks: they expand the reduced point through the
// stack, evaluate the original model's rows there (its own fde callback, or
// its instruction list) and map the answers back. Rows and an objective of
// the reduced model without nonlinear entries are answered from its own data.
// Installed by the reduced-model build with a pnp_nl_link as user data.
int genpre_fde_callback(PXmodel *red, void *data, int base, int row, int kind, double *x,
                        int newpt, int *vars, int nvars, double *value, double *deriv, int *err);
int genpre_hess_callback(PXmodel *red, void *data, int row, double *x, double *dir,
                         void *reserved, int a, int b, int count, int *vars, double *out);
// Per-thread variants: the buffers of the link's thread.
int genpre_fde_callback_mt(PXmodel *red, void *data, int base, int row, int kind, double *x,
                           int newpt, int *vars, int nvars, double *value, double *deriv,
                           int *err);
int genpre_hess_callback_mt(PXmodel *red, void *data, int row, double *x, double *dir,
                            void *reserved, int a, int b, int count, int *vars, double *out);
// Gives each of the n worker models (copies of the reduced model solved in
// parallel) buffers of its own and the per-thread callbacks. 0, 2010 without
// a nonlinear reduced model, 2001 out of memory (nothing kept).
[[nodiscard]] int genpre_prepare_threads(pnp_stack *stk, int n, PXmodel **workers);
// Frees the per-thread buffers; with workers (the list given to
// genpre_prepare_threads, may be NULL) they get the single-thread callbacks
// back.
void pnp_stack_release(pnp_stack *stk, PXmodel **workers);
// Whether the model has nonlinear rows or a nonlinear objective.
bool pnp_model_nonlinear(const PXmodel *m);
// Reduced costs of a nonlinear model at x with duals y: d = c - A'y over the
// linear entries, with the gradients of the nonlinear objective and of the
// nonlinear rows (weighted by -y) in place of their entries. 0, 2001, or the
// code of a failed evaluation.
[[nodiscard]] int genpre_reduced_costs(PXmodel *m, const double *x, double *d, const double *y);
// Value of original row i (-1 the objective) of a nonlinear model at x, as
// its evaluation gives it: the instruction row, or the fde callback's value.
// 0 or the code of the failed evaluation.
[[nodiscard]] int pnp_eval_nl_row(PXmodel *m, int i, const double *x, double *value);

// Frees the model's presolved child and its postsolve stack.
void pxi_free_presolved(PXmodel *m);

#endif
