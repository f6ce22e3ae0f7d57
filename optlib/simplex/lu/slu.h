/*
 * slu.h - the SLU basis-factorization engine: sparse LU of a square basis
 * matrix by Markowitz elimination with threshold pivoting, forward and
 * backward solves, Forrest-Tomlin and product-form updates and the
 * refactorization test.
 * The engine is self-contained: it fetches columns through a callback of its
 * owner and allocates with the C++ run time.
 */
#ifndef PX_SIMPLEX_SLU_H
#define PX_SIMPLEX_SLU_H

#include <vector>

namespace pxi {

struct spx_vec;

// Setting and statistic identifiers shared by the engines of the LU layer.
enum {
  SLU_IPAR_NUM_CANDITS = 1000,
  SLU_IPAR_MAX_UPDATES = 1001,
  SLU_IPAR_PRINT_LEVEL = 1002,
  SLU_IPAR_UPDATE_TYPE = 1003,
  SLU_IPAR_USE_PIVCOL = 1004,
  SLU_IPAR_MEM_EXP = 1005,
  SLU_IPAR_MODE = 1007,
  SLU_IPAR_TIMING = 1008,
  SLU_DPAR_EPS_DIAG = 1100,
  SLU_DPAR_EPS_NONZ = 1101,
  SLU_DPAR_EPS_PIVABS = 1102,
  SLU_DPAR_EPS_PIVREL = 1103,
  SLU_DPAR_INI_RCOND = 1104,
  SLU_DPAR_SPVTOL_UPDATE = 1105,
  SLU_DPAR_SPVTOL_FTRAN = 1106,
  SLU_DPAR_SPVTOL_BTRAN = 1107,
  SLU_STAT_CUR_ITER = 3001,
  SLU_STAT_CUR_LP = 3002,
  SLU_STAT_PF_SIGN = 3003,
  SLU_STAT_OK = 3004,
  SLU_STAT_STAB = 3005,
  SLU_STAT_TOT = 3006,
  SLU_STAT_LOOPS = 3007,
  SLU_STAT_PF_PIVOT = 3101,
};

// Factor status codes.
enum { SLU_OK = 0, SLU_RANKDEF = 1, SLU_NOMEM = 2, SLU_FAILED = 3, SLU_NONE = 5 };

// Column accessor: number of entries of basis column j, with its row indices
// and values (arrays stay the owner's).
using slu_column_fn = int (*)(void *user, int j, const int **ind, const double **val);
using slu_log_fn = void (*)(void *engine, const char *text, void *user);

struct SLU {
  int n = 0;
  // double settings
  double eps_nonz = 2.22044604925032e-16;
  double eps_diag = 2.22044604925032e-16;
  double eps_pivrel = 0.5;
  double eps_pivabs = 1e-8;
  double ini_rcond = 0.01;
  double eps_pivcur = 0.5;
  double spvtol_update = 0.001, spvtol_ftran = 0.2, spvtol_btran = 0.1;
  double min_rcond = 0.0;
  // int settings
  int num_candits = 4, update_type = 1, print_level = 0, max_updates = 500;
  int use_pivcol = 0, mem_exp = 5, mode = 0, timing = 0;
  int pnonz = 0, nupdates = 0;
  int cur_iter = 0, cur_lp = 0;
  int stab = 0, ok = 0, tot = 0, loops = 0;

  void *user = nullptr;
  slu_column_fn getcol = nullptr;
  slu_log_fn log = nullptr;

  // ---- factor record ----
  int status = SLU_NONE;
  int rank = 0;
  int lnonz = 0, unonz = 0;
  double maxa = 1.0, umax = 1.0, pivmax = 0.0, pivmin = 1e30;
  double rcond_est = 1.0;
  std::vector<int> pos_row, pos_col, row_pos, col_pos;  // permutations
  std::vector<double> rpiv;                              // 1/pivot per position
  // L etas (column etas of the elimination), consecutive slices
  std::vector<int> leta_start, leta_piv, leta_ind;
  std::vector<double> leta_val;
  // U by positions: off-diagonal entries of pivot row k, by column index
  std::vector<int> urow_start, urow_ind;
  std::vector<double> urow_val;
  // U by columns: for column (basis position) c, entries (row position k)
  std::vector<int> ucol_start, ucol_ind;
  std::vector<double> ucol_val;
  // product-form update etas: pivot basis position and column entries
  std::vector<int> peta_start, peta_piv, peta_ind;
  std::vector<double> peta_val, peta_diag;
  // Forrest-Tomlin form of the factor (update type 1): U off the diagonal by
  // rows (columns and values) and by columns (rows and values) as growable
  // lists, reciprocal pivots by row, the row etas of the updates, and the
  // spike of the last flagged ftran (by rows, dense).
  bool ft = false;
  std::vector<std::vector<int>> ftr_c, ftc_r;
  std::vector<std::vector<double>> ftr_v, ftc_v;
  std::vector<double> rpivr;
  std::vector<int> feta_start, feta_piv, feta_ind;
  std::vector<double> feta_val;
  std::vector<double> spike;
  bool spike_ok = false;
  // rows of the saved spike (spike_nnz of them); -1 when it was saved dense
  std::vector<int> spike_ind;
  int spike_nnz = -1;
  // L by rows for the sparse backward solve: for row r, the pairs (pivot row
  // p, multiplier) of the L etas that hold r; lpos is the position of each
  // row in the elimination order and lrow the row at each such position
  // (updates permute row_pos and pos_row, not these)
  std::vector<int> lr_start, lr_piv, lpos, lrow;
  std::vector<double> lr_val;
  // work of the sparse solves and updates, all-zero between calls: scatter
  // of the right-hand side, its pattern, a heap of positions, the result
  // scattered and its pattern
  std::vector<double> sx, wa;
  std::vector<int> spat, heap, wpat;
  // unpivoted rows and columns of a rank-deficient factorization
  std::vector<int> defrow, defcol;
  // work
  std::vector<double> work, work2;
  double pf_pivot = 0.0;
  int pf_sign = 0;
};

// Life cycle, settings and queries (codes: 0, 2010 null engine, 2011 unknown
// id, 2024 out of range).
SLU *slu_create(int n, void *user, slu_column_fn getcol, int *err);
void slu_free(SLU **engine);
[[nodiscard]] int slu_set_iparam(SLU *e, int id, int value);
[[nodiscard]] int slu_set_dparam(SLU *e, int id, double value);
[[nodiscard]] int slu_get_iparam(const SLU *e, int id, int *value);
[[nodiscard]] int slu_get_dparam(const SLU *e, int id, double *value);
[[nodiscard]] int slu_get_istat(const SLU *e, int id, int *value);
[[nodiscard]] int slu_set_istat(SLU *e, int id, int value);
[[nodiscard]] int slu_set_dstat(SLU *e, int id, double value);
void slu_set_log(SLU *e, slu_log_fn fn, void *user);
int slu_status(const SLU *e);
int slu_rank(const SLU *e);
int slu_lnonz(const SLU *e);
int slu_unonz(const SLU *e);
int slu_pnonz(const SLU *e);
int slu_num_updates(const SLU *e);
int slu_get_deficiency(const SLU *e, int *ndef);
int slu_get_dependent(const SLU *e, int *col, int *row, int k);

// Factorizes the basis whose columns the accessor gives for positions
// 0..n-1. Retries with a tighter pivot tolerance while the growth of U says
// the factors are unstable. Returns the factor status (0, 1, 2, 3).
[[nodiscard]] int slu_factor(SLU *e);
double slu_rcond(const SLU *e);

// Solves in place on a dense array of n entries: ftran x := B^-1 x (input by
// rows, result by basis positions); btran y := B^-T y (input by positions,
// result by rows). An ftran with save set keeps its partial result (the
// spike) for the Forrest-Tomlin update of the column it transforms.
void slu_ftran_dense(SLU *e, double *x, int save = 0);
void slu_btran_dense(SLU *e, double *y);

// Solves on the simplex's work vectors (slu_solve.cpp). A vector's values are
// always indexed by row or position (val[i] belongs to i); nnz >= 0 says that
// only the nnz indices listed in ind may be nonzero, nnz == -1 that any may.
// The right-hand side is consumed (its values end up zero unless it is also
// the result); out may be the right-hand side itself. The sparse-result forms
// follow only the nonzeros through the factors and list the result's
// nonzeros; the dense-result forms sweep every position and give nnz = -1.
// save keeps the entering column for the next update, as in slu_ftran_dense.
// 0, or 2015 when a sparse result has no entry above the drop tolerance
// (out is then the zero vector with nnz = 0).
[[nodiscard]] int slu_ftran_sparse(SLU *e, spx_vec *rhs, spx_vec *out, int save);
[[nodiscard]] int slu_ftran_dense(SLU *e, spx_vec *rhs, spx_vec *out, int save);
[[nodiscard]] int slu_btran_sparse(SLU *e, spx_vec *rhs, spx_vec *out);
[[nodiscard]] int slu_btran_dense(SLU *e, spx_vec *rhs, spx_vec *out);
// Builds L by rows and sizes the work of the sparse forms after a
// successful factorization.
void slu_sparse_setup(SLU *e);

// Replaces basis column p by the entering column: the product-form update
// (type 0) takes its forward-transformed image alpha (dense, n entries); the
// Forrest-Tomlin update (type 1) takes the spike of the last flagged ftran.
// Returns 0, 1 when the pivot alpha[p] is too small to keep the factors
// usable, 3 when the factor must be rebuilt (the Forrest-Tomlin update
// leaves U changed then).
[[nodiscard]] int slu_update(SLU *e, int p, const double *alpha);

// The Forrest-Tomlin form (slu_ft.cpp): set-up after a factorization, the
// solves and the column replacement.
void slu_ft_setup(SLU *e);
void slu_ft_ftran(SLU *e, double *x, int save);
void slu_ft_btran(SLU *e, double *y);
[[nodiscard]] int slu_ft_update(SLU *e, int p);

// 2 when the update limit is reached, 10 when the eta file has grown past
// the size of the factors, else 0.
int slu_need_refactor(const SLU *e, int max_updates, int min_updates);
int slu_refactor_interval(const SLU *e);

}  // namespace pxi

#endif
