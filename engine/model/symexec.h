/*
 * symexec.h - the pieces of the structural analysis that work on single rows
 * and on row-variable pairs: the symbolic executor (is a row linear in one
 * variable, with a usable coefficient?), the transversal search (a maximum
 * matching of equality rows to variables), the row solver with its
 * one-step root finder, the forward-difference derivative, the clamped
 * integer roundings, and the block-triangular ordering the fixed-variable
 * reduction (FIXVARS, genmodel.h) uses.
 *
 * The engine routines take every argument by address and the work array and
 * engine state first. Their algorithmic cores are also given in
 * tavr::sym over plain arrays and callbacks, so that they can be used and
 * tested without a generated model.
 */
#ifndef TAVR_SYMEXEC_H
#define TAVR_SYMEXEC_H

#include <stdint.h>

#include <functional>

struct TVQTYPE;

/* ---- Symbolic executor --------------------------------------------------------- */
// Results of SYMEXEC.
enum : int32_t {
  SYM_LINEAR = 0,     // linear in the variable with a usable coefficient
  SYM_MIXED = 1,      // linear in the variable, mixed with other variables
  SYM_UNKNOWN = 2,    // cannot be analysed
  SYM_NONLINEAR = 3,  // nonlinear in the variable (or a condition depends on it)
  SYM_ABSENT = 4,     // the variable does not occur (or its coefficient vanished)
  SYM_UNDEFINED = 5   // a constant operation is undefined
};
// Analyses generated row *row (generation order) for VARTABLE slot *var,
// running the row's code from the compiled-code block *codeBlk. On result 5
// the message slots iarg[1] and iarg[2] receive the instruction position two
// words after the end word.
void SYMEXEC(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *var, int32_t *codeBlk, int32_t *result);
// The top n kinds of kinds[1..depth]: highest and lowest (0 and 100 for
// n = 0), involves (-1 when the highest is 3, 4 or 5). Returns the highest,
// or 4 for a highest of 3 when one of the kinds is 2; -1 when a kind lies
// outside 0..6 (a corrupt symbolic stack).
int32_t KINDSCAN(int32_t *n, int32_t *depth, const int32_t *kinds, int32_t *highest, int32_t *lowest,
                 int32_t *involves);

/* ---- Transversal search ------------------------------------------------------- */
// Maximum matching of the m equality rows (positions of the row order) to
// the n variables, over the entries that may be used. vars: variable list
// (1-based positions starts[j-1] .. + lens[j-1] - 1); assign[v-1]: the row
// position of variable v, 0 when none. path, look, scan: m entries each;
// visited: n entries. *analysis = -1 when SYMEXEC could not analyse a pair;
// *stop = -1 when a stop request ended the search (count 0 then).
void TRNREC(int32_t *wh, TVQTYPE *t, int32_t *n, int32_t *m, const int32_t *vars, int32_t *unused,
            const int32_t *starts, const int32_t *lens, int32_t *assign, int32_t *count, int32_t *path,
            int32_t *look, int32_t *scan, int32_t *visited, int32_t *analysis, int32_t *stop);
// -1 when variable *v is kept out of the matching (no substitution wanted,
// a @POSD matrix, an @ALLDIFF list), else 0.
int32_t EXCLUDEDVAR(int32_t *wh, TVQTYPE *t, int32_t *v);

/* ---- Row evaluation and solving ------------------------------------------------ */
// Evaluates generated row *row at the current variable values: status 0, 5
// a domain error (the value is then the domain distance), 8 an index tuple
// longer than 60 values, else the evaluator's status.
void EVALROW(int32_t *wh, TVQTYPE *t, int32_t *row, double *value, int32_t *status, double *aux);
// Solves row *row for VARTABLE slot *var and stores the root: status 0
// solved, -1 solved but the row holds at another point too, 1 no solution.
// *errors counts the evaluations that ended in a domain error.
void SECSLV(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *var, int32_t *errors, int32_t *status);
// Forward-difference derivative of row *row in *var at the current point
// (the row's stored value is f(x)); status 1 when the evaluation fails.
void FDDERIV(int32_t *wh, TVQTYPE *t, int32_t *row, int32_t *var, double *deriv, int32_t *status);

// Roundings to integers clamped to +-2147483640 (halves away from zero).
int32_t ROUNDINT(double *x);
int32_t ROUNDUPINT(double *x);
int32_t ROUNDDOWNINT(double *x);

// State of the one-step root finder (see ROOTER).
struct RootState {
  double X[4], F[4], D[4];
  int32_t S0, S1, S2;
  int32_t M;  // 0 start or converged, 1..4 search modes, negative = failure
};
// One step of the root finder: X[0] receives the next point to evaluate.
void ROOTER(RootState *s);

/* ---- Fixed-variable reduction helpers ------------------------------------------- */
// Builds the indicator of the elements of @POSD matrices; status 0, 1 no room.
void MARKPOSDVARS(int32_t *wh, TVQTYPE *t, int32_t *status);
// Builds the indicator of the elements of @ALLDIFF lists; status 0, 1 no room.
void MARKALLDIFFVARS(int32_t *wh, TVQTYPE *t, int32_t *status);

// Strongly connected components of the graph of n nodes whose node k has
// the arcs list[start[k-1]-1 .. end[k-1]-1] (1-based node numbers): order[]
// receives the nodes block by block, every arc leading to the same or an
// earlier block; blockStart[b-1] the first position of block b; *nblocks.
void SCCBLOCKS(int32_t *n, int32_t *narcs, const int32_t *start, const int32_t *end, const int32_t *list,
               int32_t *order, int32_t *blockStart, int32_t *nblocks);
// Rearranges SCCBLOCKS' order when there are fewer than n - 1 blocks:
// singleton blocks that reach no multi-node block first, then the
// multi-node blocks, then the singleton blocks that reach one.
void ORDERBLOCKS(int32_t *n, const int32_t *start, const int32_t *end, int32_t *narcs, const int32_t *list,
                 int32_t *nblocks, int32_t *order, int32_t *blockStart);

/* ---- Algorithmic cores ------------------------------------------------------------ */
namespace tavr::sym {

// Evaluates the row at a point x: returns the evaluation status (0 done,
// 5 domain error, others failures) with the row value and auxiliary sum.
using RowEval = std::function<int32_t(double x, double *f, double *aux)>;

struct SolveResult {
  int32_t status = 1;   // 0, -1 or 1 as SECSLV
  double x = 0, f = 0;  // the point kept and its row value
  int32_t errors = 0;   // evaluations with a domain error
  bool store = true;    // false when nothing was evaluated (crossed bounds)
};
// SECSLV's search over the bounds [lo, up] (a free variable passes lo = 0,
// up = -inf) starting at x0. flftol: the feasibility tolerance; inf: the
// engine infinity. `trace` (may be empty) receives the trace lines of level 3.
[[nodiscard]] SolveResult solve_row(const RowEval &eval, double lo, double up, bool integer, double x0, double flftol,
                      double inf, const std::function<void(int32_t i, const RootState &)> &trace = {});

// The transversal search over plain arrays (0-based pointers to the 1-based
// tables of TRNREC); eligible(j, v) decides whether entry (row position j,
// variable v) may be used; poll() returns true on a stop request. Returns
// the matched count, or -1 after a stop request, or -2 on the internal
// inconsistency (count 0).
[[nodiscard]] int32_t transversal(int32_t n, int32_t m, const int32_t *vars, const int32_t *starts, const int32_t *lens,
                    int32_t *assign, int32_t *path, int32_t *look, int32_t *scan, int32_t *visited,
                    const std::function<bool(int32_t j, int32_t v)> &eligible,
                    const std::function<bool()> &poll);

}  // namespace tavr::sym

#endif
