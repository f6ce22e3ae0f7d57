// The reduced (presolved) form of a model as a model of its own, for writers
// and callers that want to see what presolve leaves of a model; and the
// reduced form of a model's parent.
#include <new>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_services.h"
#include "pnplib/presolve.h"

namespace {

// Model classes (information item 12952) presolved with the LP level, and
// those presolved with the NLP level; the rest use the MIP level.
bool lp_class(int type) { return type == 10 || type == 11 || type == 12 || type == 20; }
bool nlp_class(int type) { return type == 14 || type == 21; }

}  // namespace

// Builds the reduced model of m. The result belongs to the caller, who
// deletes it (the model itself keeps no reference to it). When presolve
// removes nothing the result is a plain copy of m.
PXmodel *pxi_build_reduced_model(PXmodel *m, int *err) {
  int dummy = 0;
  if (!err) err = &dummy;
  *err = 0;
  if (!m) {
    *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  int type = 0, nv = 0, ncont = 0, level = 0;
  int rc = PXgetInfo(m, 12952, &type);
  if (rc == 0) rc = PXgetInfo(m, PX_IINFO_NUM_VARS, &nv);
  if (rc == 0) rc = PXgetInfo(m, PX_IINFO_NUM_CONT, &ncont);
  if (rc == 0) {
    int which = lp_class(type) ? PX_IPARAM_LP_PRELEVEL
                               : (nlp_class(type) ? PX_IPARAM_NLP_PRELEVEL : PX_IPARAM_MIP_PRELEVEL);
    rc = PXgetModelIntParameter(m, which, &level);
  }
  if (rc != 0) {
    *err = rc;
    return nullptr;
  }
  if (level == 0 || (m->lp_param && m->lp_param->mip_solving)) {
    *err = PXERR_INFO_NOT_AVAILABLE;
    return nullptr;
  }
  // Integer models need the MIP presolve, which this library does not have.
  if (ncont < nv) {
    *err = PXERR_NOT_SUPPORTED;
    return nullptr;
  }
  if (m->presolved_model || m->presolve_state) pxi_free_presolved(m);
  if (!m->sol && (rc = pxi_alloc_sol(m)) != 0) {
    *err = rc;
    return nullptr;
  }
  pnp_stack *stk = new (std::nothrow) pnp_stack;
  if (!stk) {
    *err = PXERR_OUT_OF_MEMORY;
    return nullptr;
  }
  const pxi_lp_param *par = m->lp_param;
  const int fill = par ? par->solver_pre_elim_fill : 1000;
  const int iusol = par ? par->solver_iusol : 0;
  const int basis_mode = (type == 10 && par && par->solver_restart) ? 2 : 0;
  double tlim = m->model_defaults ? m->model_defaults->solver_timlmt : -1.0;
  if (tlim <= 0) tlim = -1.0;
  PXmodel *red = nullptr;
  int outcome = 0;
  rc = gen_pre(m, &red, stk, level, fill, 0, tlim, &outcome, basis_mode, 1, 1,
               type == 10 ? iusol : 0, type == 10 || type == 11 ? 1 : 0);
  delete stk;
  if (rc != 0) {
    if (red) (void)PXdeleteModel(&red);
    *err = rc;
    return nullptr;
  }
  if (outcome < 0 && !iusol)
    m->sol->model_status = outcome == -1 ? PX_STATUS_INFEASIBLE : PX_STATUS_UNBOUNDED;
  if (!red && outcome == 0) {
    // Nothing to remove: the model is its own reduced form.
    red = pxi_copy_model(m, err);
    if (!red) return nullptr;
  }
  if (red && !red->sol && (rc = pxi_alloc_sol(red)) != 0) {
    (void)PXdeleteModel(&red);
    *err = rc;
    return nullptr;
  }
  return red;
}

// The reduced model of a copy of m's parent (the copy stays on the
// environment's model list); print levels of the parent are silenced for the
// duration.
PXmodel *pxi_get_reduced_parent(PXmodel *m, int *err) {
  int dummy = 0;
  if (!err) err = &dummy;
  if (!m) {
    *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  PXmodel *p = m->parent_model;
  if (!p) {
    *err = PXERR_INFO_NOT_AVAILABLE;
    return nullptr;
  }
  const int ids[3] = {PX_IPARAM_LP_PRINTLEVEL, PX_IPARAM_NLP_PRINTLEVEL, PX_IPARAM_MIP_PRINTLEVEL};
  int saved[3] = {0, 0, 0};
  bool have[3] = {false, false, false};
  for (int k = 0; k < 3; ++k) {
    have[k] = PXgetModelIntParameter(p, ids[k], &saved[k]) == 0;
    (void)PXsetModelIntParameter(p, ids[k], 0);
  }
  PXmodel *red = nullptr;
  PXmodel *copy = pxi_copy_model(p, err);
  if (copy) red = pxi_build_reduced_model(copy, err);
  for (int k = 0; k < 3; ++k)
    if (have[k]) (void)PXsetModelIntParameter(p, ids[k], saved[k]);
  return red;
}
