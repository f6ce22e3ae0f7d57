/*
 * clu.h - the CLU basis-factorization engine: a sparse LU of the basis by
 * Markowitz elimination (singletons first, threshold levels that are powers
 * of two), product-form eta updates, forward and backward solves, the
 * refactorization test and its statistics, and the rank and dependent
 * columns of a basis found singular, for the simplex's repair.
 * The engine reads the basis columns straight from the working LP's column
 * table and keeps its factors in two pools (ints and doubles) that double in
 * size when the elimination runs out of room.
 */
#ifndef PX_SIMPLEX_CLU_H
#define PX_SIMPLEX_CLU_H

#include <cstddef>
#include <vector>

#include "simplex/glp.h"

namespace pxi {

// Kernel and update results.
enum { CLU_OK = 0, CLU_SINGULAR = 1, CLU_NOMEM = 2, CLU_OUT_OF_SPACE = 4 };
// Engine status.
enum { CLU_ST_VALID = 0, CLU_ST_NOMEM = 2, CLU_ST_FAILED = 4, CLU_ST_NONE = 5 };

// Statistics and settings the engine answers.
enum {
  CLU_STAT_OK = 3004, CLU_STAT_STAB = 3005, CLU_STAT_TOT = 3006, CLU_STAT_LOOPS = 3007,
  CLU_STAT_LNONZ = 3008, CLU_STAT_UNONZ = 3009, CLU_STAT_PNONZ = 3010,
  CLU_STAT_INTERVAL = 3011, CLU_STAT_GROWTH = 3012, CLU_STAT_NUPD = 3013,
  CLU_STAT_CAPACITY = 3014,
  CLU_DPAR_PIVABS = 2400, CLU_DPAR_DROP = 2401, CLU_DPAR_SMALL = 2402, CLU_DPAR_PIVREL = 2403
};

// Column table of the variables (entry count, row indices, values), from
// which the basis header picks the columns of B.
struct clu_coltab {
  const int *beg = nullptr;
  const int *len = nullptr;
  const int *ind = nullptr;
  const double *val = nullptr;
};

// Work area of the elimination: an int pool and a double pool of the same
// capacity. U rows grow from the front, L columns from the back; the live
// elements of the active submatrix are carved from the space between.
struct clu_work {
  std::vector<int> ip;
  std::vector<double> dp;
  int cap = 0;
  int front = 0;  // after the kernel: pool slots used by U
  int back = 0;   // lowest slot used by L, minus one
};

// Bump allocator for the kernel's per-factorization arrays.
struct clu_arena {
  std::vector<std::max_align_t> buf;
  size_t used = 0;
};

// Allocation of s bytes from the arena (plain allocation from the heap when
// there is no arena; the caller then frees it). nullptr when the arena is
// short.
void *clu_arena_alloc(clu_arena *a, size_t s);

struct CLU {
  int m = 0, n = 0;
  int status = CLU_ST_NONE;
  int nofact = 1;
  double drop = 2.220446049250313e-16;  // drop tolerance x
  int nlev = 4;                         // threshold levels
  // factors: L column and U row of each pivot row, pivot sequences
  clu_work w;
  clu_arena arena;
  std::vector<int> lbeg, llen, ubeg, ulen;
  std::vector<int> rseq, cseq;
  // row copy of L (per row: L columns and multipliers) and column copy of U
  // (per basis position: pivot rows and entries), off the diagonal
  std::vector<int> lr_beg, lr_ind, uc_beg, uc_ind;
  std::vector<double> lr_val, uc_val;
  std::vector<double> upiv;  // pivot of each U row (by pivot row)
  int lnonz = 0, unonz = 0;
  // eta file of the product-form updates
  std::vector<int> eta_pos, eta_beg;
  std::vector<double> eta_diag;
  std::vector<int> eta_ind;
  std::vector<double> eta_val;
  int eta_next = 0, eta_end = 0, eta_cap = 0;
  int nupd = 0, nupd_prev = 0;
  long long growth = 0;
  int pnonz = 0;
  int interval = 10;
  int refactfrq = 200;
  int workcap = 0;  // work-area size given at creation
  // statistics
  int nok = 0, nstab = 0, ntot = 0;
  std::vector<double> work, gather;
  // rank of the last factorization (m when it succeeded) and, after a
  // singular one, the dependent basis positions and the free rows
  int rank = 0;
  std::vector<int> defcol, defrow;
};

// Engine life cycle and factorization (results: 0, 2 out of memory, else the
// kernel's error).
CLU *clu_create(const clu_coltab *col, int m, int n, int nonz, int palloc, int refactfrq,
                int *err);
void clu_free(CLU **e);
[[nodiscard]] int clu_factor(CLU *e, const clu_coltab *col, const int *head);

// Solves: ftran out = B^-1 rhs (rhs by rows, out by basis positions), btran
// out = B^-T rhs (rhs by positions, out by rows). The values are dense over
// m entries; out may be rhs. With no valid factorization the vector passes
// unchanged.
int clu_ftran(CLU *e, spx_vec *rhs, spx_vec *out);
int clu_btran(CLU *e, spx_vec *rhs, spx_vec *out);

// Product-form update: basis position pos takes the column whose
// forward-transformed image is alpha. A negative nnzcol lets the engine count
// the column's nonzeros. 0, 1 zero pivot, 2 out of memory, 4 no room.
[[nodiscard]] int clu_update(CLU *e, int sign, const spx_vec *alpha, int pos, double pivot,
                             int nnzcol);
int clu_need_refactor(const CLU *e, int max_updates, int min_updates);
[[nodiscard]] int clu_rebuild(CLU *e);
void clu_reset_work(CLU *e);
double clu_rcond(const CLU *e);
// After a singular factorization: the rank of B and its dependent basis
// positions and free rows, paired in order (rank + count = m). 0, or 2 out
// of memory (then no pairs).
[[nodiscard]] int clu_find_dependent(CLU *e, const clu_coltab *col, const int *head);
// k-th dependent pair (basis position, free row); outs -1 first. 2009 when
// the last factorization left none, 0 otherwise (outs -1 for k out of range).
int clu_get_dependent(const CLU *e, int *col, int *row, int k);
[[nodiscard]] int clu_get_istat(const CLU *e, int id, int *value);
[[nodiscard]] int clu_get_dparam(const CLU *e, int id, double *value);
// Text dump of B, the permutations and the factors; -1 when the file cannot
// be opened.
int clu_write(const CLU *e, const char *file, const clu_coltab *col, const int *head);

// The elimination kernel: factors the m x m matrix whose column k is the
// column head[k] of col. 0, 1 singular, 4 out of space in the pools.
[[nodiscard]] int clu_lu_markowitz(int m, const clu_coltab *col, const int *head, int *lbeg,
                                   int *llen, int *ubeg, int *ulen, int *rseq, int *cseq,
                                   clu_work *w, clu_arena *arena, double x, int nlev);
// Bytes of arena the kernel needs for order m.
size_t clu_arena_need(int m);

}  // namespace pxi

#endif
