// Solution pools of a model and the objective record of the multi-objective
// pools: record layouts and the pool services the model store uses.
#pragma once

#include "model.h"

struct pxi_pooled_sol;

// One objective of a multi-objective pool.
struct pxi_objentry {
  pxi_pooled_sol **sols;  // solutions stored for this objective; the first is its current one
  int *sol_ids;           // slot in the pool of each stored solution
  int sols_cap;           // pool bookkeeping: room in sols/sol_ids
  int n_sol;
  int sense;  // 1 minimize, -1 maximize
  int rank;   // -1 for the model's own objective
  char name[33];
  double *coef;  // in the model's sense
  double obj_value;
  double weight;
  double abs_tol;
  double geo_scale;
  double rel_tol;
  int level;  // pool bookkeeping
  double extra_value;
};

struct pxi_objrec {
  int n_obj;
  int n_levels;
  int capacity;
  double *work_x;   // n_vars
  double *work_2x;  // 2 * n_vars
  double *work_a, *work_b, *work_c;
  int work_cap;
  pxi_objentry *entries;
};

// Load callback: (model, two unused arguments, out model pointer).
typedef int (*pxi_pool_load_fn)(PXmodel *m, void *a, void *b, PXmodel **out);

struct pxi_pooled_sol {
  int model_status, primal_status, dual_status;
  double pobj, dobj;
  int n_vars, n_cons;
  double *primal, *dual, *slack, *redcost;
  int *var_basis, *con_basis;
};

struct pxi_solpool {
  pxi_pool_load_fn load_cb;  // first word by convention
  int kind;
  int flags;
  int n_sol, cap;
  pxi_pooled_sol **sols;
  pxi_objrec *objrec;  // kinds 1 and 5
  int marker;          // the solution the alternative-optima search handed out last
};

// Pool services (solpool.cpp).
void *pxi_solpool_create(PXmodel *m, int kind, int *err);
void pxi_solpool_free(void *pool, int kind);
int pxi_solpool_count(void *pool);
[[nodiscard]] int pxi_solpool_load(PXmodel *m, void *pool, int index);
[[nodiscard]] int pxi_load_pooled_mipsol(PXmodel *m, void *pool, int index);
// Stores the model's current `sol` in the pool for objective level `level`
// (no objective record: the pool's plain list only). Returns 0 or 2001;
// *slot receives the new slot or -1 when an equal solution was present.
[[nodiscard]] int pxi_solpool_add_sol(PXmodel *m, void *pool, int level, int *slot);

// Adds a solution record to the pool unless, in next-best-solution mode, a
// point within the distance threshold (max-norm) is already there. *out
// receives the slot (the present one for such a re-hit) or -1. 2009 for a
// status without a solution outside that mode; 0 or 2001 otherwise.
[[nodiscard]] int pxi_solpool_add(PXmodel *m, const sol_t *sol, void *pool, int pass,
                                  int level, int *out);
// Adds a solution to the model's solution pool and, with objective data,
// lists it under objective k; *added is 1 when it is new there.
[[nodiscard]] int pxi_solpool_add_current(PXmodel *m, int k, const sol_t *sol,
                                          pxi_objrec *data, int *added);

// The continuous pool's load callback (objpool.cpp).
extern "C" int cbObjPoolLoad(PXmodel *m, void *a, void *b, PXmodel **out);
