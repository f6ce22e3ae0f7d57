// The objective pool of a model (ranked objectives with weights, tolerances
// and senses, kept with the solutions found for each), loading a pooled
// solution back into the model with the repair of its resident basis, and
// the continuous pool's load callback, which pools the running simplex's
// current point for each objective level.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdlib>

#include "alloc.h"
#include "objpool.h"
#include "pexor.h"
#include "simplex/nextbest.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;
constexpr int kErrEmptyPool = 2087;
constexpr int kErrNotSupported = 2029;
constexpr int kErrNameTooLong = 2061;

pxi_solpool *active_pool(PXmodel *m) {
  if (m->sol_pool) return static_cast<pxi_solpool *>(m->sol_pool);
  return static_cast<pxi_solpool *>(m->obj_pool);
}

int print_level(PXmodel *m) {
  int lvl = 0;
  (void)PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &lvl);
  return lvl;
}

bool has_nonlinear_data(const PXmodel *m) {
  return m->n_nlp_nonzeros > 0 || m->n_nlp_obj_vars > 0 || m->has_instr || m->instr ||
         m->n_qc_nonzeros > 0 || m->n_cones > 0 || m->n_posd > 0;
}

bool has_integer_vars(const PXmodel *m) {
  if (!m->var_type) return false;
  for (int j = 0; j < m->n_vars; ++j)
    if (m->var_type[j] == 'I' || m->var_type[j] == 'B') return true;
  return false;
}

// -1 (within machine precision) asks for the model's MIP relative tolerance;
// tiny values are lifted to machine precision; the result lies in (0, 1).
int process_rel_tol(PXmodel *m, double v, double *out) {
  if (std::fabs(v + 1.0) <= kEps) {
    double t = kEps;
    if (PXgetModelDouParameter(m, PX_DPARAM_MIP_RELOPTTOL, &t) != 0) t = kEps;
    v = t;
  }
  if (std::fabs(v) < kEps) v = kEps;
  if (!(v > 0.0 && v < 1.0)) return PXERR_PARAMETER_OUT_OF_RANGE;
  *out = v;
  return 0;
}

void log_added(PXmodel *m, const pxi_objrec *r) {
  if (print_level(m) <= 2 || r->n_obj == 0) return;
  const pxi_objentry &e = r->entries[r->n_obj - 1];
  (void)PXlogmod(m, 1, "\nAdded obj %d, rank:%d, wgt:%g, abstol:%g, reltol:%g, sense:%d",
                 r->n_obj - 1, e.rank == INT_MAX ? -1 : e.rank, e.weight, e.abs_tol, e.rel_tol,
                 e.sense);
}

// Appends one objective to the record (tolerance already processed).
int append_entry(PXmodel *m, pxi_objrec *r, const double *coef, int sense, int rank,
                 double rel_tol) {
  if (r->n_obj == r->capacity) {
    const int cap = r->capacity + 10;
    void *grown = std::realloc(r->entries, sizeof(pxi_objentry) * (size_t)cap);
    if (!grown) return PXERR_OUT_OF_MEMORY;
    r->entries = static_cast<pxi_objentry *>(grown);
    std::memset(r->entries + r->capacity, 0, sizeof(pxi_objentry) * 10);
    r->capacity = cap;
  }
  pxi_objentry &e = r->entries[r->n_obj];
  std::memset(&e, 0, sizeof e);
  if (m->n_vars > 0 && PXI_CALLOC_DOUBLES(e.coef, m->n_vars) != 0) return PXERR_OUT_OF_MEMORY;
  e.sense = sense;
  e.rank = rank;
  double log_sum = 0.0;
  int n_big = 0;
  for (int j = 0; j < m->n_vars; ++j) {
    const double a = std::fabs(coef[j]);
    if (a > kEps) {
      log_sum += std::log(a);
      ++n_big;
    }
  }
  e.geo_scale = n_big ? std::exp(log_sum / n_big) : 1.0;
  const double flip = sense != m->obj_sense ? -1.0 : 1.0;
  for (int j = 0; j < m->n_vars; ++j) e.coef[j] = flip * coef[j];
  e.rel_tol = rel_tol;
  ++r->n_obj;
  return 0;
}

// Adds an objective to the pool in *field, creating the pool (with the
// model's own objective as entry 0) on first use.
int add_to_pool(PXmodel *m, void **field, int kind, const double *coef, int sense, int rank,
                double rel_tol) {
  if (!*field) {
    if (!m->cost) return PXERR_ILLEGAL_NULL_POINTER;
    if (has_nonlinear_data(m)) return kErrNotSupported;
    int err = 0;
    void *pool = pxi_solpool_create(m, kind, &err);
    if (!pool) return err ? err : PXERR_OUT_OF_MEMORY;
    if (kind == 1) static_cast<pxi_solpool *>(pool)->load_cb = cbObjPoolLoad;
    double own_tol = 0.0;
    int rc = process_rel_tol(m, -1.0, &own_tol);
    pxi_objrec *r = static_cast<pxi_solpool *>(pool)->objrec;
    if (rc == 0) rc = append_entry(m, r, m->cost, m->obj_sense, INT_MAX, own_tol);
    if (rc != 0) {
      pxi_solpool_free(pool, -1);
      return rc;
    }
    log_added(m, r);
    r->entries[0].rank = -1;
    *field = pool;
  }
  pxi_objrec *r = static_cast<pxi_solpool *>(*field)->objrec;
  PXI_CALL(append_entry(m, r, coef, sense, rank, rel_tol));
  return 0;
}

// Looks up the pool and entry for the pool operations.
int find_entry(PXmodel *m, int iObj, pxi_solpool **pool, pxi_objentry **entry) {
  pxi_solpool *p = active_pool(m);
  if (!p) return PXERR_INFO_NOT_AVAILABLE;
  if (!p->objrec || p->objrec->n_obj == 0) return kErrEmptyPool;
  if (iObj < 0 || iObj >= p->objrec->n_obj) return PXERR_INDEX_OUT_OF_RANGE;
  if (pool) *pool = p;
  if (entry) *entry = &p->objrec->entries[iObj];
  return 0;
}

// Makes the basis of a loaded pooled solution square again: exactly n_cons
// basic columns and rows.
void repair_resident_basis(PXmodel *m, pxi_solpool *p, int iObj) {
  sol_t *s = m->sol;
  pxi_objrec *r = p->objrec;
  const pxi_pooled_sol *cur = nullptr;
  const bool entries = r && r->n_obj > 0;
  if (entries) {
    if (r->entries[iObj].n_sol > 0) cur = r->entries[iObj].sols[0];
  } else if (p->n_sol > 0) {
    cur = p->sols[p->n_sol - 1];
  }
  if (cur) {
    s->model_status = cur->model_status;
    s->primal_status = cur->primal_status;
    s->pobj = cur->pobj;
    s->dobj = cur->dobj;
  }
  if (!entries || !s->var_basis || !s->con_basis) return;

  const bool verbose = print_level(m) > 3;
  const int nv = m->n_vars, mc = m->n_cons;
  int n = 0;
  for (int j = 0; j < nv; ++j) n += s->var_basis[j] >= 0;
  for (int i = 0; i < mc; ++i) n += s->con_basis[i] >= 0;

  if (n < mc) {
    (void)PXlogmod(m, verbose, "\nWarning: Adding %d artificial variables to resident basis.",
                   mc - n);
    for (int i = 0; i < mc && n < mc; ++i)
      if (s->con_basis[i] < 0) {
        s->con_basis[i] = i;
        ++n;
      }
    return;
  }
  if (n == mc) return;

  (void)PXlogmod(m, verbose, "\nWarning: Removing %d extra basics from resident basis.", n - mc);
  double ftol = 1e-7, otol = 1e-7;
  (void)PXgetModelDouParameter(m, PX_DPARAM_SOLVER_FEASTOL, &ftol);
  (void)PXgetModelDouParameter(m, PX_DPARAM_SOLVER_OPTTOL, &otol);
  for (int j = 0; j < nv && n > mc; ++j) {
    if (s->var_basis[j] < 0) continue;
    const double x = s->primal[j];
    if (std::fabs(x - m->lb[j]) < ftol) {
      s->var_basis[j] = PX_BASTYPE_ATLO;
      --n;
    } else if (std::fabs(x - m->ub[j]) < ftol) {
      s->var_basis[j] = PX_BASTYPE_ATUP;
      --n;
    }
  }
  if (n <= mc) return;
  (void)PXlogmod(m, verbose, "\nCritical: Failed to remove %d extra basics from resident basis.",
                 n - mc);
  for (int j = 0; j < nv && n > mc; ++j) {
    if (s->var_basis[j] < 0) continue;
    const bool is_free = m->lb[j] <= -1e30 && m->ub[j] >= 1e30;
    if (std::fabs(s->redcost[j]) < otol) {
      s->var_basis[j] = is_free ? PX_BASTYPE_FNUL : PX_BASTYPE_ATLO;
      --n;
    } else if (!is_free) {
      s->var_basis[j] = PX_BASTYPE_SBAS;
      --n;
    }
  }
}

}  // namespace

namespace {

// Grows the record's three work vectors to room for need entries.
int grow_work(pxi_objrec *r, int need) {
  if (r->work_cap >= need) return 0;
  pxi_free(&r->work_a);
  pxi_free(&r->work_b);
  pxi_free(&r->work_c);
  r->work_cap = 0;
  if (PXI_CALLOC_DOUBLES(r->work_a, need) != 0 || PXI_CALLOC_DOUBLES(r->work_b, need) != 0 ||
      PXI_CALLOC_DOUBLES(r->work_c, need) != 0)
    return PXERR_OUT_OF_MEMORY;
  r->work_cap = need;
  return 0;
}

// The running simplex's current point as a solution record for the pool,
// priced with the coefficients coef (null: the model's own costs). The
// record points into the work vectors and the basis arrays given.
int current_point(PXmodel *m, pxi_objrec *r, const double *coef, int *cstat, int *rstat,
                  int status, sol_t *out) {
  const int n = m->n_vars, mc = m->n_cons;
  std::memset(out, 0, sizeof *out);
  out->primal = r->work_a;
  out->slack = r->work_a + n;
  out->redcost = r->work_b;
  out->dual = r->work_b + n;
  PXI_CALL(pxi::spx_glp_model_point(m->glp, coef, out->primal, out->slack, out->dual,
                                    out->redcost, cstat, rstat));
  out->var_basis = cstat;
  out->con_basis = rstat;
  out->model_status = out->primal_status = out->dual_status = status;
  out->basic_status = PX_STATUS_LOADED;
  out->size_vars = n;
  out->size_rows = mc;
  out->sim_iter = static_cast<int>(std::min(pxi::spx_glp_iterations(m->glp), 2147483647.0));
  return 0;
}

double value_at(const double *coef, const double *x, int n) {
  double v = 0.0;
  for (int j = 0; j < n; ++j) v += coef[j] * x[j];
  return v;
}

}  // namespace

extern "C" int cbObjPoolLoad(PXmodel *m, void *, void *, PXmodel **out) {
  if (out) *out = nullptr;
  if (m == nullptr || m->glp == nullptr) return 0;
  auto *p = static_cast<pxi_solpool *>(m->sol_pool);
  if (!p || !p->objrec) return 0;
  pxi_objrec *r = p->objrec;
  int n = 0, mc = 0;
  const int need = pxi::spx_glp_size(m->glp, &n, &mc);
  if (n != m->n_vars || mc != m->n_cons) return 0;  // the engine holds another LP
  PXI_CALL(grow_work(r, need));
  int *cstat = nullptr, *rstat = nullptr;
  if ((n > 0 && PXI_CALLOC_INTS(cstat, n) != 0) || (mc > 0 && PXI_CALLOC_INTS(rstat, mc) != 0)) {
    pxi_free(&cstat);
    return PXERR_OUT_OF_MEMORY;
  }
  const int status = (p->flags & 2) ? PX_STATUS_BASIC_OPTIMAL : PX_STATUS_FEASIBLE;
  const int flag = print_level(m) > 2;
  int rc = 0;
  sol_t pt;
  if (r->n_obj == 0) {
    rc = current_point(m, r, nullptr, cstat, rstat, status, &pt);
    if (rc == 0) {
      pt.pobj = (m->cost ? value_at(m->cost, pt.primal, n) : 0.0) + m->obj_const;
      int added = 0;
      rc = pxi_solpool_add_current(m, 0, &pt, nullptr, &added);
      if (rc == 0 && added)
        (void)PXlogmod(m, flag,
                       "\nPoolSize:%d,  Obj.Level:%d, SolId:%3d, ObjVal=%16.7f, iter=%g, nfrac=%d ",
                       pxi_solpool_count(p), 0, pxi_solpool_count(p) - 1, pt.pobj,
                       pxi::spx_glp_iterations(m->glp), 0);
    }
  } else {
    // every level the search has reached so far, each at its own objective
    const int levels = std::min(std::max(r->n_levels, 1), r->n_obj);
    for (int k = 0; k < levels && rc == 0; ++k) {
      const pxi_objentry &e = r->entries[k];
      rc = current_point(m, r, e.coef, cstat, rstat, status, &pt);
      if (rc != 0) break;
      pt.pobj = value_at(e.coef, pt.primal, n) + (k == 0 ? m->obj_const : 0.0);
      int added = 0;
      rc = pxi_solpool_add_current(m, k, &pt, r, &added);
      if (rc == 0 && added) {
        const pxi_objentry &after = r->entries[k];
        (void)PXlogmod(m, flag,
                       "\ncbObjPoolLoad| Size:%d,  Obj.Level:%d, SolId:%3d, ObjVal=%16.7f, iter=%g ",
                       pxi_solpool_count(p), k, after.sol_ids[after.n_sol - 1], pt.pobj,
                       pxi::spx_glp_iterations(m->glp));
      }
    }
  }
  pxi_free(&cstat);
  pxi_free(&rstat);
  return rc;
}

int PXloadSolutionAt(pPXmodel m, int iObj, int iSol) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  pxi_solpool *p = active_pool(m);
  if (!p) return PXERR_INFO_NOT_AVAILABLE;
  if (p->objrec && p->objrec->n_obj > 0) {
    if (iObj < 0 || iObj >= p->objrec->n_obj) return PXERR_INDEX_OUT_OF_RANGE;
    const pxi_objentry &e = p->objrec->entries[iObj];
    if (iSol < 0 || iSol >= e.n_sol) return PXERR_INDEX_OUT_OF_RANGE;
    iSol = e.sol_ids[iSol];
  } else if (p->n_sol == 0) {
    return PXERR_INDEX_OUT_OF_RANGE;
  }
  if (p == m->sol_pool) {
    PXI_CALL(pxi_solpool_load(m, p, iSol));
    repair_resident_basis(m, p, iObj);
    return 0;
  }
  return pxi_load_pooled_mipsol(m, p, iSol);
}

int PXaddObjPool(pPXmodel m, double *padC, int nSense, int nRank, double dRelOptTol) {
  if (!m || !padC) return PXERR_ILLEGAL_NULL_POINTER;
  if (nRank <= 0) return PXERR_PARAMETER_OUT_OF_RANGE;
  if (has_nonlinear_data(m)) return kErrNotSupported;
  if (nSense != -1 && nSense != 1) return PXERR_PARAMETER_OUT_OF_RANGE;
  double tol = 0.0;
  PXI_CALL(process_rel_tol(m, dRelOptTol, &tol));
  const bool mip = has_integer_vars(m);
  void **field = mip ? &m->obj_pool : &m->sol_pool;
  PXI_CALL(add_to_pool(m, field, mip ? 5 : 1, padC, nSense, nRank, tol));
  log_added(m, static_cast<pxi_solpool *>(*field)->objrec);
  return 0;
}

int PXremObjPool(pPXmodel m, int iObj) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  pxi_solpool *p = nullptr;
  pxi_objentry *e = nullptr;
  PXI_CALL(find_entry(m, iObj, &p, &e));
  pxi_objrec *r = p->objrec;
  pxi_free(&e->coef);
  std::free(e->sols);
  std::free(e->sol_ids);
  --r->n_obj;
  if (iObj != r->n_obj) r->entries[iObj] = r->entries[r->n_obj];
  std::memset(&r->entries[r->n_obj], 0, sizeof(pxi_objentry));
  return 0;
}

int PXfreeObjPool(pPXmodel m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->sol_pool) {
    pxi_solpool_free(m->sol_pool, -1);
    m->sol_pool = nullptr;
  } else if (m->obj_pool) {
    pxi_solpool_free(m->obj_pool, -1);
    m->obj_pool = nullptr;
  }
  return 0;
}

int PXsetObjPoolParam(pPXmodel m, int iObj, int nQuery, double dValue) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  pxi_objentry *e = nullptr;
  PXI_CALL(find_entry(m, iObj, nullptr, &e));
  switch (nQuery) {
    case 11073:
      e->rank = static_cast<int>(dValue);
      return 0;
    case 11074:
      e->weight = dValue;
      return 0;
    case 11075: {
      const int s = static_cast<int>(dValue);
      if (s != -1 && s != 1) return PXERR_PARAMETER_OUT_OF_RANGE;
      e->sense = s;
      return 0;
    }
    case 11076: {
      double tol = 0.0;
      PXI_CALL(process_rel_tol(m, dValue, &tol));
      e->rel_tol = tol;
      if (iObj == 0) (void)PXsetModelDouParameter(m, PX_DPARAM_MIP_RELOPTTOL, dValue);
      return 0;
    }
    case 11077:
      if (!(dValue >= 0.0)) return PXERR_PARAMETER_OUT_OF_RANGE;
      e->abs_tol = dValue;
      if (iObj == 0) (void)PXsetModelDouParameter(m, PX_DPARAM_MIP_ABSOPTTOL, dValue);
      return 0;
    case 11078:
      e->extra_value = dValue;
      return 0;
    case 11201:
    case 11301:
      e->obj_value = dValue;
      return 0;
    default:
      return PXERR_PARAMETER_OUT_OF_RANGE;
  }
}

int PXsetObjPoolInfo(pPXmodel m, int iObj, int nQuery, double dValue) {
  return PXsetObjPoolParam(m, iObj, nQuery, dValue);
}

int PXgetObjPoolParam(pPXmodel m, int iObj, int nQuery, double *pdValue) {
  if (!m || !pdValue) return PXERR_ILLEGAL_NULL_POINTER;
  pxi_objentry *e = nullptr;
  PXI_CALL(find_entry(m, iObj, nullptr, &e));
  switch (nQuery) {
    case 11073: *pdValue = e->rank; return 0;
    case 11074: *pdValue = e->weight; return 0;
    case 11075: *pdValue = e->sense; return 0;
    case 11076: *pdValue = e->rel_tol; return 0;
    case 11077: *pdValue = e->abs_tol; return 0;
    case 11201:
    case 11301: *pdValue = e->obj_value; return 0;
    default: return PXERR_PARAMETER_OUT_OF_RANGE;
  }
}

int PXgetObjPoolInfo(pPXmodel m, int iObj, int nQuery, double *pdValue) {
  return PXgetObjPoolParam(m, iObj, nQuery, pdValue);
}

int PXsetObjPoolName(pPXmodel m, int iObj, char *pszName) {
  if (!m || !pszName) return PXERR_ILLEGAL_NULL_POINTER;
  if (std::strlen(pszName) > 32) return kErrNameTooLong;
  pxi_objentry *e = nullptr;
  PXI_CALL(find_entry(m, iObj, nullptr, &e));
  std::memset(e->name, 0, sizeof e->name);
  std::memcpy(e->name, pszName, std::strlen(pszName));
  return 0;
}

int PXgetObjPoolNumSol(pPXmodel m, int iObj, int *pnNumSol) {
  if (!m || !pnNumSol) return PXERR_ILLEGAL_NULL_POINTER;
  auto answer = [&](void *pool) -> int {
    auto *p = static_cast<pxi_solpool *>(pool);
    if (!p->objrec || p->objrec->n_obj == 0) return kErrEmptyPool;
    if (iObj >= p->objrec->n_obj) return PXERR_INDEX_OUT_OF_RANGE;
    *pnNumSol = iObj < 0 ? pxi_solpool_count(p) : p->objrec->entries[iObj].n_sol;
    return 0;
  };
  if (!m->sol_pool && !m->obj_pool) return PXERR_INFO_NOT_AVAILABLE;
  int rc = 0;
  if (m->sol_pool) rc = answer(m->sol_pool);
  if (m->obj_pool) rc = answer(m->obj_pool);
  return rc;
}
