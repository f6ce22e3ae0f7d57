// Solution pools: a list of stored solutions and, for the objective pools,
// their objective record with a list of solutions per objective. Adding
// skips, in next-best-solution mode, a point already pooled within the
// distance threshold (max-norm); loading copies a pooled solution back.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "alloc.h"
#include "objpool.h"
#include "pexor.h"

namespace {

void free_pooled(pxi_pooled_sol **ps) {
  if (!ps || !*ps) return;
  pxi_pooled_sol *s = *ps;
  pxi_free(&s->primal);
  pxi_free(&s->dual);
  pxi_free(&s->slack);
  pxi_free(&s->redcost);
  pxi_free(&s->var_basis);
  pxi_free(&s->con_basis);
  std::free(s);
  *ps = nullptr;
}

void free_objrec(pxi_objrec **pr) {
  if (!pr || !*pr) return;
  pxi_objrec *r = *pr;
  for (int k = 0; k < r->n_obj; ++k) {
    pxi_free(&r->entries[k].coef);
    std::free(r->entries[k].sols);
    std::free(r->entries[k].sol_ids);
  }
  std::free(r->entries);
  pxi_free(&r->work_x);
  pxi_free(&r->work_2x);
  pxi_free(&r->work_a);
  pxi_free(&r->work_b);
  pxi_free(&r->work_c);
  std::free(r);
  *pr = nullptr;
}

int copy_d(double **dst, const double *src, int n) {
  if (!src || n <= 0) return 0;
  if (PXI_CALLOC_DOUBLES(*dst, n) != 0) return PXERR_OUT_OF_MEMORY;
  std::memcpy(*dst, src, sizeof(double) * (size_t)n);
  return 0;
}
int copy_i(int **dst, const int *src, int n) {
  if (!src || n <= 0) return 0;
  if (PXI_CALLOC_INTS(*dst, n) != 0) return PXERR_OUT_OF_MEMORY;
  std::memcpy(*dst, src, sizeof(int) * (size_t)n);
  return 0;
}

bool same_point(const pxi_pooled_sol *s, const double *x, int n) {
  if (!s->primal || !x || s->n_vars != n) return false;
  return std::memcmp(s->primal, x, sizeof(double) * (size_t)n) == 0;
}

// Lists pooled record s (slot id) under objective level of the record with
// the objective's value there; the newest solution becomes the objective's
// current one.
int list_under_objective(pxi_objrec *r, int level, pxi_pooled_sol *s, int id, double value) {
  pxi_objentry &e = r->entries[level];
  if (e.n_sol == e.sols_cap) {
    const int cap = e.sols_cap + 10;
    void *a = std::realloc(e.sols, sizeof(*e.sols) * (size_t)cap);
    if (!a) return PXERR_OUT_OF_MEMORY;
    e.sols = static_cast<pxi_pooled_sol **>(a);
    void *b = std::realloc(e.sol_ids, sizeof(int) * (size_t)cap);
    if (!b) return PXERR_OUT_OF_MEMORY;
    e.sol_ids = static_cast<int *>(b);
    e.sols_cap = cap;
  }
  std::memmove(e.sols + 1, e.sols, sizeof(*e.sols) * (size_t)e.n_sol);
  e.sols[0] = s;
  e.sol_ids[e.n_sol++] = id;
  e.obj_value = value;
  if (level + 1 > r->n_levels) r->n_levels = level + 1;
  return 0;
}

// Copies a solution record into a new pooled record (basis included).
int copy_record(const PXmodel *m, const sol_t *cur, pxi_pooled_sol **out) {
  *out = nullptr;
  auto *s = static_cast<pxi_pooled_sol *>(std::calloc(1, sizeof(pxi_pooled_sol)));
  if (!s) return PXERR_OUT_OF_MEMORY;
  s->model_status = cur->model_status;
  s->primal_status = cur->primal_status;
  s->dual_status = cur->dual_status;
  s->pobj = cur->pobj;
  s->dobj = cur->dobj;
  s->n_vars = m->n_vars;
  s->n_cons = m->n_cons;
  if (copy_d(&s->primal, cur->primal, m->n_vars) || copy_d(&s->dual, cur->dual, m->n_cons) ||
      copy_d(&s->slack, cur->slack, m->n_cons) || copy_d(&s->redcost, cur->redcost, m->n_vars) ||
      copy_i(&s->var_basis, cur->var_basis, m->n_vars) ||
      copy_i(&s->con_basis, cur->con_basis, m->n_cons)) {
    free_pooled(&s);
    return PXERR_OUT_OF_MEMORY;
  }
  *out = s;
  return 0;
}

int grow_slots(pxi_solpool *p) {
  if (p->n_sol < p->cap) return 0;
  const int cap = p->cap + 10;
  void *grown = std::realloc(p->sols, sizeof(*p->sols) * (size_t)cap);
  if (!grown) return PXERR_OUT_OF_MEMORY;
  p->sols = static_cast<pxi_pooled_sol **>(grown);
  p->cap = cap;
  return 0;
}

// Largest coordinate difference of two points of n values.
double max_distance(const double *a, const double *b, int n) {
  double d = 0.0;
  for (int j = 0; j < n; ++j) d = std::max(d, std::fabs(a[j] - b[j]));
  return d;
}

bool pool_mode_bit(const PXmodel *m) {
  const auto *sp = static_cast<const pxi_solpool *>(m->sol_pool);
  return sp && (sp->flags & 0x8000000);
}

int no_work_load(PXmodel *, void *, void *, PXmodel **out) {
  if (out) *out = nullptr;
  return 0;
}

}  // namespace

void *pxi_solpool_create(PXmodel *m, int kind, int *err) {
  if (err) *err = 0;
  auto *p = static_cast<pxi_solpool *>(std::calloc(1, sizeof(pxi_solpool)));
  if (!p) {
    if (err) *err = PXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  p->kind = kind;
  p->load_cb = no_work_load;
  if (kind == 1 || kind == 5) {
    p->objrec = static_cast<pxi_objrec *>(std::calloc(1, sizeof(pxi_objrec)));
    const int nv = m ? m->n_vars : 0;
    if (!p->objrec || (nv > 0 && (PXI_CALLOC_DOUBLES(p->objrec->work_x, nv) != 0 ||
                                  PXI_CALLOC_DOUBLES(p->objrec->work_2x, 2L * nv) != 0))) {
      pxi_solpool_free(p, -1);
      if (err) *err = PXERR_OUT_OF_MEMORY;
      return nullptr;
    }
  }
  return p;
}

void pxi_solpool_free(void *pool, int) {
  auto *p = static_cast<pxi_solpool *>(pool);
  if (!p) return;
  for (int k = 0; k < p->n_sol; ++k) free_pooled(&p->sols[k]);
  std::free(p->sols);
  free_objrec(&p->objrec);
  std::free(p);
}

int pxi_solpool_count(void *pool) {
  return pool ? static_cast<pxi_solpool *>(pool)->n_sol : 0;
}

int pxi_solpool_add_sol(PXmodel *m, void *pool, int level, int *slot) {
  if (slot) *slot = -1;
  auto *p = static_cast<pxi_solpool *>(pool);
  if (!m || !p || !m->sol) return PXERR_ILLEGAL_NULL_POINTER;
  const sol_t *cur = m->sol;
  for (int k = 0; k < p->n_sol; ++k)
    if (same_point(p->sols[k], cur->primal, m->n_vars)) return 0;
  PXI_CALL(grow_slots(p));
  pxi_pooled_sol *s = nullptr;
  PXI_CALL(copy_record(m, cur, &s));
  const int id = p->n_sol;
  p->sols[p->n_sol++] = s;
  if (slot) *slot = id;
  pxi_objrec *r = p->objrec;
  if (r && level >= 0 && level < r->n_obj) PXI_CALL(list_under_objective(r, level, s, id, s->pobj));
  return 0;
}

int pxi_solpool_add(PXmodel *m, const sol_t *sol, void *pool, int, int level, int *out) {
  if (out) *out = -1;
  auto *p = static_cast<pxi_solpool *>(pool);
  if (!m || !p) return PXERR_ILLEGAL_NULL_POINTER;
  if (!sol) return PXERR_INFO_NOT_AVAILABLE;
  const bool mode = pool_mode_bit(m);
  const int ms = sol->model_status;
  if (!mode && ms != 1 && ms != 2 && ms != 5 && ms != 8) return PXERR_INFO_NOT_AVAILABLE;
  double thres = 0.0;
  int print_threshold = 0;
  if (p->kind >= 1 && p->kind <= 3) {
    PXI_CALL(PXgetModelDouParameter(m, PX_DPARAM_NLP_MSW_EUCDIST_THRES, &thres));
    PXI_CALL(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &print_threshold));
  }
  for (int i = 0; i < p->n_sol; ++i) {
    pxi_pooled_sol *t = p->sols[i];
    if (!t || !t->primal || !sol->primal || t->n_vars != m->n_vars) continue;
    if (max_distance(sol->primal, t->primal, m->n_vars) > thres) continue;
    if (t->primal_status == 5 && sol->primal_status == 8) t->primal_status = 8;
    if (t->model_status == 5 && sol->model_status == 8) t->model_status = 8;
    if (out) {
      (void)PXlogmod(m, level > print_threshold, "\nRe-hit solution #%d (objval=%g, pinf=%g)", i,
                     sol->pobj, sol->pinfeas);
      if (mode) {
        *out = i;
        return 0;
      }
    }
  }
  PXI_CALL(grow_slots(p));
  pxi_pooled_sol *s = nullptr;
  PXI_CALL(copy_record(m, sol, &s));
  if (out) *out = p->n_sol;
  p->sols[p->n_sol++] = s;
  return 0;
}

int pxi_solpool_add_current(PXmodel *m, int k, const sol_t *sol, pxi_objrec *data, int *added) {
  if (added) *added = 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  auto *p = static_cast<pxi_solpool *>(m->sol_pool);
  if (!p) return PXERR_INFO_NOT_AVAILABLE;
  int print = 0;
  (void)PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &print);
  const int before = p->n_sol;
  int idx = -1;
  PXI_CALL(pxi_solpool_add(m, sol, p, 0, print, &idx));
  if (data && idx >= 0 && k >= 0 && k < data->n_obj) {
    const pxi_objentry &e = data->entries[k];
    for (int t = 0; t < e.n_sol; ++t)
      if (e.sol_ids[t] == idx) return 0;
    PXI_CALL(list_under_objective(data, k, p->sols[idx], idx, sol->pobj));
    if (added) *added = 1;
    return 0;
  }
  if (added) *added = p->n_sol > before ? 1 : 0;
  return 0;
}

int pxi_solpool_load(PXmodel *m, void *pool, int index) {
  auto *p = static_cast<pxi_solpool *>(pool);
  if (!m || !p) return PXERR_ILLEGAL_NULL_POINTER;
  if (index < 0 || index >= p->n_sol) return PXERR_INDEX_OUT_OF_RANGE;
  const pxi_pooled_sol *s = p->sols[index];
  if (!s) return PXERR_INFO_NOT_AVAILABLE;
  if (!m->sol) PXI_CALL(pxi_alloc_sol(m));
  sol_t *d = m->sol;
  d->model_status = s->model_status;
  d->primal_status = s->primal_status;
  d->dual_status = s->dual_status;
  d->pobj = s->pobj;
  d->dobj = s->dobj;
  const int nv = s->n_vars < m->n_vars ? s->n_vars : m->n_vars;
  const int nc = s->n_cons < m->n_cons ? s->n_cons : m->n_cons;
  if (s->primal && d->primal) std::memcpy(d->primal, s->primal, sizeof(double) * (size_t)nv);
  if (s->redcost && d->redcost) std::memcpy(d->redcost, s->redcost, sizeof(double) * (size_t)nv);
  if (s->dual && d->dual) std::memcpy(d->dual, s->dual, sizeof(double) * (size_t)nc);
  if (s->slack && d->slack) std::memcpy(d->slack, s->slack, sizeof(double) * (size_t)nc);
  if (s->var_basis && d->var_basis)
    std::memcpy(d->var_basis, s->var_basis, sizeof(int) * (size_t)nv);
  if (s->con_basis && d->con_basis)
    std::memcpy(d->con_basis, s->con_basis, sizeof(int) * (size_t)nc);
  return 0;
}

int pxi_load_pooled_mipsol(PXmodel *m, void *pool, int index) {
  auto *p = static_cast<pxi_solpool *>(pool);
  if (!m || !p) return PXERR_ILLEGAL_NULL_POINTER;
  if (index < 0 || index >= p->n_sol) return PXERR_INDEX_OUT_OF_RANGE;
  const pxi_pooled_sol *s = p->sols[index];
  if (!s) return PXERR_INFO_NOT_AVAILABLE;
  if (!m->mipsol) PXI_CALL(pxi_alloc_mipsol(m));
  mipsol_t *d = m->mipsol;
  d->MIPstatus = s->model_status;
  d->mip_obj = s->pobj;
  const int nv = s->n_vars < m->n_vars ? s->n_vars : m->n_vars;
  const int nc = s->n_cons < m->n_cons ? s->n_cons : m->n_cons;
  if (s->primal && d->primal) std::memcpy(d->primal, s->primal, sizeof(double) * (size_t)nv);
  if (s->dual && d->dual) std::memcpy(d->dual, s->dual, sizeof(double) * (size_t)nc);
  return 0;
}
