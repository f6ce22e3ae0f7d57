/*
 * pnp_int.h - the presolve work state shared by the passes of the general
 * presolve, and the passes' entry points (internal to optlib/pnplib).
 */
#ifndef PX_PNPLIB_PNP_INT_H
#define PX_PNPLIB_PNP_INT_H

#include <vector>

#include "pnplib/presolve.h"

#define PNP_INF 1e30
#define PNP_ACT_INF 1e28  // bounds at or beyond this count as infinite in sums

// Solution status "CUTOFF": the dual simplex stopped at the objective cutoff.
constexpr int PNP_STATUS_CUTOFF = 10;

// Running counts printed in the pass table.
struct pnp_counts {
  int rows = 0, cols = 0, ints = 0;
  long nnz = 0;
};

struct pnp_state {
  PXmodel *model = nullptr;
  int m = 0, n = 0;  // rows; working columns (original plus slack columns)
  int n_orig = 0;     // original columns
  std::vector<int> row_slack;  // per row: 1 + its slack column, 0 none
  std::vector<int> slack_row;  // per working column: 1 + its row, 0 none
  std::vector<double> lb, ub, rhs, cost;
  std::vector<int> colcnt;   // active entries of a column; -1 removed
  std::vector<int> rowtype;  // 0 =, 1 <=, -1 >=, -2 free
  std::vector<char> rowdel;  // 1 removed
  std::vector<int> rowcnt;   // active entries of a row
  std::vector<char> coltype; // 0 continuous, 1 integer (empty: all continuous)
  // column-wise and row-wise copies of the presolve matrix (an entry is
  // active while its row and its column are; only eliminations change it)
  // entries of column j lie in [cbeg[j], cend[j]); a column rewritten by an
  // elimination moves to the end of the arrays
  std::vector<int> cbeg, cend, cind;
  std::vector<double> cval;
  std::vector<int> rbeg, rind;
  std::vector<double> rval;
  double osense = 1.0;
  double objconst = 0.0;
  double tol_feas = 1e-7, tol_fix = 1e-10, tol_mat = 1e-10;
  int level = 0;
  int keep_bounds = 1;
  int basis_kept = 0;  // basis statuses are rebuilt in postsolve
  long fill_left = 1000;  // fill-in the eliminations may still add
  std::vector<char> row_combined;  // rows the parallel-row pass has combined
  bool coef_changed = false;  // coefficient reduction rewrote entries
  // quadratic models: rows with quadratic terms are kept out of the work
  // matrix (marked removed, qrow set) and come back whole in the reduced
  // model; columns in a quadratic term or in such a row are frozen: they may
  // be fixed, but nothing that moves their cost or substitutes them out
  std::vector<char> qrow;    // per row; empty for a linear model
  std::vector<char> frozen;  // per working column; empty for a linear model
  // nonlinear models (presolved on the nonlinear path): the rows with
  // nonlinear entries are kept out like the quadratic rows (qrow set too)
  // and come back whole, right-hand side included, since their value is the
  // original's evaluation at the expanded point; every column in such a row
  // or in a nonlinear objective (every column with a cost then) is frozen,
  // so a removed column is always a fixed one where a nonlinear part sees it
  std::vector<char> nlrow;   // per row; empty for a model without nonlinear rows
  bool nonlinear = false;
  // the quadratic substitution: columns it substituted out (their original
  // terms are gone) and the objective terms it added (column pairs i <= j)
  std::vector<char> qsubst;
  std::vector<int> qadd_c1, qadd_c2;
  std::vector<double> qadd_val;
  // the model's basis read at the start (basis mode 0), carried through the
  // reductions and loaded into the reduced model; empty when none was read.
  // Per working column and per row; >= 0 basic, negative nonbasic.
  std::vector<int> colbas, rowbas;
  pnp_stack *stk = nullptr;
  pnp_counts counts;
  // row activity cache: finite parts and infinite counts of the minimum and
  // maximum activity per row, recomputed when the row is marked stale
  std::vector<double> act_lo, act_hi;
  std::vector<int> act_nlo, act_nhi;
  std::vector<char> act_stale;
};

// Primal and dual tolerances of the postsolve checks: the LP block's for a
// model without nonlinear parts, else the NLP block's feasibility and
// reduced-gradient tolerances.
inline void pnp_tolerances(const PXmodel *m, double *tp, double *td) {
  const pxi_lp_param *par = m->lp_param;
  *tp = par && par->solver_feastol > 0 ? par->solver_feastol : 1e-7;
  *td = par && par->solver_opttol > 0 ? par->solver_opttol : 1e-7;
  if ((m->n_nlp_nonzeros > 0 || m->n_nlp_obj_vars > 0) && m->nlp_param) {
    if (m->nlp_param->nlp_feastol > 0) *tp = m->nlp_param->nlp_feastol;
    if (m->nlp_param->nlp_redgtol > 0) *td = m->nlp_param->nlp_redgtol;
  }
}

// Marks the activity of every row of column j stale (after a bound change).
void pnp_mark_column_rows(pnp_state *st, int j);

// Basis statuses carried through presolve: true when a basis was read and
// column j (row i) is nonbasic in it.
inline bool pnp_col_nonbasic(const pnp_state *st, int j) {
  return !st->colbas.empty() && st->colbas[j] < 0;
}
inline bool pnp_row_nonbasic(const pnp_state *st, int i) {
  return !st->rowbas.empty() && st->rowbas[i] < 0;
}

// True when column j is continuous (no types, or type 0).
inline bool pnp_continuous(const pnp_state *st, int j) {
  return st->coltype.empty() || st->coltype[j] == 0;
}
// True when column j is continuous and not frozen: the reductions that move
// its cost onto other columns or substitute it out may take it.
inline bool pnp_movable(const pnp_state *st, int j) {
  return pnp_continuous(st, j) && (st->frozen.empty() || !st->frozen[j]);
}

// Bounds that row i implies for column j (entry a) from the activity of the
// row's other entries; the flags tell which of them are finite.
void pnp_implied_from_row(const pnp_state *st, int i, int j, double a, double *il, bool *lfin,
                          double *iu, bool *ufin);
// Whether a column bound counts as implied by its row: an infinite bound
// always does; a finite one when the implied value lies within it and is not
// huge (the 1e8 limits keep badly scaled rows from freeing a column).
bool pnp_lower_implied(double lb, double il, bool lfin);
bool pnp_upper_implied(double ub, double iu, bool ufin);

// Pass results: 0 no change, 1 changed, 2 changed and worth repeating,
// 3 out of memory, -1 infeasible, -2 unbounded.
[[nodiscard]] int genpre_row_pass(pnp_state *st, int first_run, int final_mode);
[[nodiscard]] int genpre_column_pass(pnp_state *st, int first_run);
[[nodiscard]] int genpre_fix_implied_columns(pnp_state *st);
// Primal pass with basis: rows whose activity range meets the right-hand side
// at one end fix all their columns at the bounds of that end (op 12, op 3
// naming the row as forcing row, op 2).
[[nodiscard]] int genpre_forcing_rows(pnp_state *st);
// Equality row with two active entries, one of them a continuous column
// singleton: the singleton is substituted out, its bounds move onto the
// partner column (op 5 with the partner as second column).
[[nodiscard]] int genpre_push_row_doubleton(pnp_state *st, int row);
// Eliminations: implied free columns substituted out through short equality
// rows with the fill-in added to their other rows (op 5), while the fill-in
// stays within *fill_left. 1 when any column was eliminated.
[[nodiscard]] int genpre_eliminate(pnp_state *st, long *fill_left);
// Parallel rows: an equality row whose entries outside its column
// singletons are a multiple of another row's is replaced by the combination
// of the two that keeps only the singletons (op 13). 1 when any was combined.
[[nodiscard]] int genpre_parallel_rows(pnp_state *st);
// Row r's continuous column singletons whose costs are proportional to their
// coefficients are folded into one column (op 8). 1 when any was merged.
[[nodiscard]] int genpre_merge_row_singletons(pnp_state *st, int r);
// Primal pass without basis and without bound keeping: the bounds of the
// continuous columns are tightened from the row activities; columns whose
// tightened bounds meet are fixed (op 3), huge bounds that tighten to
// moderate values and lower bounds that tighten to 0 are kept, every other
// bound goes back to its value. 1 when anything changed, -1 infeasible.
[[nodiscard]] int genpre_tighten_bounds(pnp_state *st);
// Coefficient reduction: an integer column whose row is redundant once the
// column leaves its bound by one unit gets a smaller coefficient and the row
// a smaller right-hand side; the integer points of the row stay the same.
// 1 when any coefficient changed.
[[nodiscard]] int genpre_coef_reduction(pnp_state *st);
// Dual column pass: a column whose reduced cost has a fixed sign for every
// dual solution allowed by the row dual bounds is fixed at the bound its
// cost pushes it to (op 3).
[[nodiscard]] int genpre_dual_columns(pnp_state *st);

// Slack insertion before the passes (op 14) and slack removal after them
// (op 15); results as the passes.
[[nodiscard]] int genpre_add_slacks(pnp_state *st);
[[nodiscard]] int genpre_remove_slacks(pnp_state *st);
// Rebuilds the row-wise copy from the column-wise one.
void pnp_build_rowwise(pnp_state *st);

// Removes a row (op 2).
void genpre_delete_row(pnp_state *st, int row);
// Fixes column j at x and removes it (op 3): lo_row/up_row are the rows that
// gave its lower/upper bound (-1 none), old bounds are stored for postsolve.
void genpre_fix_column(pnp_state *st, int j, double x, int lo_row, int up_row,
                       double old_lb, double old_ub, int forcing_row);

// Minimum and maximum activity of row i leaving out column skip (-1 none):
// finite parts and the counts of infinite contributions.
void pnp_row_activity(const pnp_state *st, int i, int skip, double *lo, int *nlo_inf,
                      double *hi, int *nhi_inf);

// The quadratic terms of a model split at the fixed columns (a removed
// column of a quadratic model sits at lb == ub): constants move into the
// objective constant and the right-hand sides, terms with one fixed column
// become costs or linear entries, the others are kept (original numbering).
struct pnp_quad_split {
  double obj_shift = 0.0;
  std::vector<double> cost_shift;  // per original column
  std::vector<double> rhs_shift;   // per row: its right-hand side less the fixed parts
  std::vector<std::vector<std::pair<int, double>>> lin;  // per column: (row, coefficient)
  std::vector<int> row, col1, col2;  // kept terms (row -1 the objective)
  std::vector<double> val;
};
[[nodiscard]] int pnp_split_quadratic(PXmodel *m, const pnp_state *st,
                                      const std::vector<int> &cmap, pnp_quad_split *qs);
// Quadratic substitution (models whose quadratic terms are all in the
// objective, continuous presolve only): an implied free column singleton j of
// an equality row whose only quadratic term is x_j x_p with p in the row is
// substituted out through the row (op 16, op 2); p's cost and the products
// of p with the row's columns take over its part. 1 when any column was
// substituted, 3 out of memory.
[[nodiscard]] int genpre_quadratic_substitution(pnp_state *st);
// Whether quadratic row i, all of whose columns are fixed, holds: its
// remaining right-hand side rest (right-hand side less the fixed parts)
// against 0 by the row's sense.
bool pnp_constant_row_holds(const PXmodel *m, int i, double rest, double tol);
// Quadratic parts at x: the objective's value, and per row its value added
// to rowval (may be NULL).
double pnp_quad_values(PXmodel *m, const double *x, double *rowval);
// Adds to d the gradient of the Lagrangian's quadratic part at x (weight 1
// for the objective, -y_i for row i).
void genpre_quadratic_reduced_costs(PXmodel *m, const double *x, double *d, const double *y);

// Sets up the evaluation of the reduced model red of the nonlinear model m
// (rows: reduced row -> original row, cols: reduced column -> working
// column) and installs its callbacks; nothing when m cannot evaluate its
// nonlinear parts. 0 or 2001.
[[nodiscard]] int pnp_install_nl_callbacks(pnp_stack *stk, PXmodel *m, PXmodel *red,
                                           const std::vector<int> &rows,
                                           const std::vector<int> &cols);

// Builds the reduced model from the work state; outcome 0 nothing reduced,
// 1 model loaded, 2 every column removed, -4 infeasible quadratic row.
[[nodiscard]] int genpre_load_reduced_model(PXmodel **reduced, PXmodel *m, pnp_state *st,
                                            int *outcome);

#endif
