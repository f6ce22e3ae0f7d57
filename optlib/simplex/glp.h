/*
 * glp.h - the working LP of the simplex (internal to the simplex module):
 * the column-wise matrix extended by one logical column per row, bounds and
 * costs of all n + m variables, basis header and statuses, tolerances taken
 * from the LP parameter block, work vectors, counters and the LU engine.
 */
#ifndef PX_SIMPLEX_GLP_H
#define PX_SIMPLEX_GLP_H

#include <cstdint>
#include <vector>

#include "simplex/lp_params.h"

namespace pxi {

struct SLU;
struct CLU;

// Status of the working LP.
enum {
  XSTAT_NA = 0, XSTAT_CONT = 1, XSTAT_OPT = 2, XSTAT_INF = 3, XSTAT_INFORUNB = 4,
  XSTAT_UNB = 5, XSTAT_ITERLIM = 6, XSTAT_SWITCH = 7, XSTAT_TIMELIM = 8,
  XSTAT_CTRLC = 9, XSTAT_CUTOFF = 10
};

// Refactorization requests.
enum {
  WFACT_NO = 0, WFACT_INIT = 1, WFACT_REFACT = 2, WFACT_MAXDMERGE = 3, WFACT_CHKOPT = 4,
  WFACT_CHKFSB = 5, WFACT_NUMERR = 6, WFACT_CHKUNB = 7, WFACT_PHASECHG = 8,
  WFACT_ENDPERT = 9, WFACT_DENSETA = 10, WFACT_LUSPACE = 11, WFACT_BUPERR = 12,
  WFACT_CYCLING = 13
};

// Nonbasic status codes of cbas (>= 0 is the basis position).
enum { CBAS_LOWER = -1, CBAS_UPPER = -2, CBAS_FREE = -3, CBAS_FIXED = -4 };

// Per-variable flags of cmask.
enum { CMASK_REJECTED = 0x1, CMASK_EMPTY = 0x2, CMASK_EXCLUDED = 0x4, CMASK_FREE = 0x8 };

// Internal results of the simplex routines.
enum { SPX_DONE = 0, SPX_SINGULAR = 1, SPX_NOMEM = 2, SPX_NUMERR = 3, SPX_REFACT = 4,
       SPX_INTERRUPT = 9 };

// Work vector of m (or n + m) values, always indexed by position: val[i]
// belongs to i. nnz >= 0 says that only the nnz indices listed in ind may be
// nonzero; nnz == -1 that any may. The LU solves describe a result sparse
// only when its right-hand side was given sparse, so code that fills a
// vector densely and never sets nnz keeps working; code that gives sparse
// right-hand sides sets nnz to -1 before it writes a vector densely.
struct spx_vec {
  int nnz = -1;
  std::vector<int> ind;
  std::vector<double> val;
  int sparse_req = 0;
  int ndense = 0, nsparse = 0;
};

// A saved basis of a working LP.
struct spx_saved_basis {
  std::vector<int> stat;
  int nused = 0, ncalls = 0, hist_idx = -1, tag = 0;
  double cond2est = 0.0, rcond = 1.0, iter = 0.0;
};

// One entry of the pivot history.
struct spx_hist_entry {
  double iter;
  int pivi, pivj, vleave;
  double pivcoe, mrat, pobj, pinfsum;
  int npinf, ndinf;
};

// Progress poll hook: returns 0 go on, > 0 time limit, < 0 interrupted.
using spx_poll_fn = int (*)(void *data);
// Log sink of the working LP.
using spx_log_fn = void (*)(void *data, const char *text);

struct GLP {
  double ilim = -1.0;
  int prtfg = 0;
  int scal = 1;
  int osense = 1;
  int m = 0, n = 0;
  // column table of all n + m variables (logicals last), one pool each
  std::vector<int> cbeg, clen, cind;
  std::vector<double> cval;
  // row-wise copy of the structural part (for pivot rows)
  std::vector<int> rbeg, rind;
  std::vector<double> rval;
  std::vector<double> cost, rhs, clb, cub;
  std::vector<double> cost_orig;  // unperturbed costs
  int xstat = XSTAT_CONT;
  double obj = 0.0, objconst = 0.0, objconst0 = 0.0;
  double maxoc = 0.0, minoc = 0.0, avgoc = 0.0;
  double pinfbest = 1e30, dinfbest = 1e30;
  double dinfsum = 0.0, dinfmax = 0.0, pinfmax = 0.0;
  double pinfsum = 0.0, pobj = 0.0;
  std::vector<int> cbas, rbas;
  std::vector<double> dj, y, xb, xwork, refw;
  std::vector<int> cmask;
  std::vector<int> flipped;  // 1 for a structural stored negated
  int nflipped = 0;
  // scaling
  std::vector<double> rscale, cscale;
  double oscal = 1.0;
  int scaled = 0;
  // iteration state
  spx_vec pcol, rho, prow, tau;
  int stpedg = 1;  // primal reference weights: 1 exact update, 0 devex
  int wfact = WFACT_INIT;
  int wfact_cnt[20] = {};
  int nofact = 1;
  double iter = 0.0, iter0 = 0.0;
  int nfact = 0, fiter = 0;
  int ndinf = 0, npinf = -1;
  int pivi = -1, pivj = -1, vleave = -1;
  int pivj_xray = -1, pivi_xray = -1;
  double pivcoe = 0.0, mrat = 0.0, rdc = 0.0;
  int ndegen = 0;
  int perturb = 0;
  double ptval = 2e-4;
  int pord = 0;
  int dpswitch = 1;
  double ratinf = 1e30, bndinf = 1e15;
  int refactfrq = 200, refactmin = 50;
  double reps = 1e-7, reps0 = 1e-7, ceps = 1e-7, ceps0 = 1e-7;
  double repsmin = 1e-9, repsmax = 1e-5;  // range of reps when it is escalated
  double mkweps = 0.5;
  double pvteps = 1e-8, pvteps0 = 1e-8, zeps = 2.220446049250313e-16;
  int ratrange = 4;
  int nonz = 0;
  int pprice = -1;
  double bigM = 1e6;
  int phase = 0;  // 1 feasibility, 2 optimality
  char phasech = 'P';
  double tlim = -1.0;
  // objective cutoff of the dual (model terms; applies when usecutoff is set)
  int usecutoff = 0;
  double cutoffval = 1e30;
  int dphase = 0;  // dual phase: 0 not chosen, 1 auxiliary problem, 2 dual feasible, 3 artificial bounds
  int dphaseopt = 0;  // dual phase asked for: 3 replaces the auxiliary problem by artificial bounds
  int lucore = 4;
  SLU *slu = nullptr;
  CLU *clu = nullptr;  // engine of code 3
  spx_saved_basis savbas0, savbas1;
  std::vector<spx_hist_entry> hist;
  int kcycle = 5;
  int nrejcol = 0;
  int cnt = 0, nloop = 0;
  int iusol = 0;
  // LU parameters handed to the engine
  int lu_num_candits = 4, lu_max_updates = 500, lu_update_type = 1;
  double lu_eps_nonz = 2.22044604925032e-16, lu_eps_diag = 2.22044604925032e-16;
  double lu_ini_rcond = 0.01;
  // sparse-or-dense choice of the solves: the thresholds (fractions of m)
  // and the running averages since the last factorization of the nonzero
  // counts of the entering column (pcolal) and of the pivot row of B^-1
  // (rho_avg), with their sample counts
  double lu_spvtol_ftran = 0.2, lu_spvtol_btran = 0.1, lu_spvtol_update = 0.001;
  double pcolal = 0.0, rho_avg = 0.0;
  int pcolal_cnt = 0, rho_cnt = 0;
  double rcond = 1.0, cond2est = 1.0, cond4est_B = 1.0;
  // services of the owner
  void *model = nullptr;
  spx_log_fn logfn = nullptr;
  void *logdata = nullptr;
  spx_poll_fn pollfn = nullptr;
  void *polldata = nullptr;
  double time_start = 0.0;
};

// Log through the working LP's sink when flag is not 0.
void spx_log(const GLP *glp, int flag, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));

// Names printed in trace lines.
const char *spx_xstat_name(int xstat);
const char *spx_wfact_name(int wfact);

}  // namespace pxi

#endif
