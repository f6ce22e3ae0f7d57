// Parameter access by identifier: the environment and model dispatchers (value
// checks, conversions of the integer/double twins, side effects such as the
// cutoff flags and the objective sense), the twelve exported get/set calls, and
// the binding of dictionary records to block fields.
#include <climits>
#include <cmath>
#include <cstring>

#include "alloc.h"
#include "env.h"
#include "model.h"
#include "param_fields.h"
#include "param_services.h"
#include "partable.h"
#include "pexor.h"

namespace {

constexpr int kIntMax = 2147483647;

bool is_retired(int id) {
  return id == 1563 || id == 4073 || id == 4075 || id == 6435 || id == 6436;
}

bool is_version(int id) { return (id >= 990 && id <= 993) || id == 999; }

int version_value(int id) {
  switch (id) {
    case 990: return 14;
    case 991: return 0;
    case 992: return 5099;
    case 993: return 308;
    default: return 1400;
  }
}

// Kind of an identifier by its macro name: 4 for PX_IPARAM_, 8 otherwise; 0
// when the identifier is not in the table.
int id_kind(int id) {
  pxi_builtin_table_prepare();
  const char *name =
      pxi_pardict_macro_name(pxi_builtin_params, pxi_builtin_param_count, id);
  if (!name) return 0;
  return std::strncmp(name, "PX_IPARAM_", 10) == 0 ? 4 : 8;
}

bool is_model_only(int id) {
  return id == PX_IPARAM_OBJSENSE || id == PX_DPARAM_OBJPRINTMUL ||
         id == PX_IPARAM_SOL_REPORT_STYLE || id == PX_IPARAM_INSTRUCT_LOADTYPE ||
         id == PX_IPARAM_STRING_LENLMT || id == PX_IPARAM_USE_NAMEDATA;
}

// The owner of a set or get: exactly one of env and model is set.
struct owner {
  PXenv *env;
  PXmodel *model;
};

void *block_of(const owner &o, int blk) {
  if (o.model) {
    PXmodel *m = o.model;
    switch (blk) {
      case PXI_BLK_MODEL_DEFAULTS: return m->model_defaults;
      case PXI_BLK_LP: return m->lp_param;
      case PXI_BLK_MIP: return m->mip_param;
      case PXI_BLK_NLP: return m->nlp_param;
      case PXI_BLK_GOP: return m->GOPPam;
      case PXI_BLK_IIS: return m->iis_param;
      case PXI_BLK_STOC: return m->stoc_param;
      default: return nullptr;
    }
  }
  PXenv *e = o.env;
  switch (blk) {
    case PXI_BLK_MODEL_DEFAULTS: return e->model_defaults;
    case PXI_BLK_LP: return e->lp_param;
    case PXI_BLK_MIP: return e->mip_param;
    case PXI_BLK_NLP: return e->nlp_param;
    case PXI_BLK_GOP: return e->GOPPam;
    case PXI_BLK_IIS: return e->iis_param;
    case PXI_BLK_STOC: return e->stoc_param;
    case PXI_BLK_ENV_SETTINGS: return e->env_settings;
    default: return nullptr;
  }
}

// Field of a model-only identifier in the model record.
void *model_field(PXmodel *m, int id, int *rep) {
  *rep = PXI_REP_INT;
  switch (id) {
    case PX_IPARAM_OBJSENSE: return &m->obj_sense;
    case PX_DPARAM_OBJPRINTMUL: *rep = PXI_REP_DOUBLE; return &m->obj_print_mul;
    case PX_IPARAM_SOL_REPORT_STYLE: return &m->sol_report_style;
    case PX_IPARAM_INSTRUCT_LOADTYPE: return &m->instruct_load_type;
    case PX_IPARAM_STRING_LENLMT: return &m->string_len_limit;
    case PX_IPARAM_USE_NAMEDATA: return &m->use_name_data;
    default: return nullptr;
  }
}

// Whether the owner has a case for the identifier (stochastic ids are served
// elsewhere and are not part of the block sets).
const pxi_param_field *owner_case(const owner &o, int id) {
  const pxi_param_field *f = pxi_param_field_find(id);
  if (!f || f->block == PXI_BLK_STOC) return nullptr;
  if (o.model && f->block == PXI_BLK_ENV_SETTINGS) return nullptr;
  return f;
}

bool in_block_set(const owner &o, int id, int kind) {
  if (id_kind(id) != kind) return false;
  // The version and retired identifiers have dispatcher cases of their own.
  if (is_version(id) || is_retired(id)) return true;
  if (o.model && is_model_only(id)) return true;
  return owner_case(o, id) != nullptr;
}

const par_list_t *table_record(int id) {
  pxi_builtin_table_prepare();
  return pxi_pardict_find_id(pxi_builtin_params, pxi_builtin_param_count, id, nullptr);
}

// Default range check of the table: an integer maximum of 2147483647 and a
// double maximum of 1e30 are open, except for the listed doubles.
bool table_range_ok(int id, double v, bool on_model) {
  const par_list_t *r = table_record(id);
  if (!r) return false;
  if (std::isnan(v)) return false;
  if (v < r->xxx_min) return false;
  bool open_max = (r->xxx_type == PX_INT_PARAMETER_TYPE && r->xxx_max >= kIntMax) ||
                  (r->xxx_type == PX_DOUBLE_PARAMETER_TYPE && r->xxx_max >= 1e30);
  if (id_kind(id) == 4 && r->xxx_max >= kIntMax) open_max = true;
  switch (id) {
    case PX_DPARAM_NLP_CUTOFFOBJ: case PX_DPARAM_GOP_BNDLIM: case PX_DPARAM_BNP_INFBND:
    case PX_DPARAM_BNP_BOX_SIZE: case PX_DPARAM_BNP_SUB_ITRLMT: case PX_DPARAM_BNP_COL_LMT:
    case PX_DPARAM_BNP_TIMLIM: case PX_DPARAM_BNP_ITRLIM_SIM: case PX_DPARAM_BNP_ITRLIM_IPM:
    case PX_DPARAM_BNP_ITRLIM:
      open_max = false;
      break;
    case PX_DPARAM_MIP_LBIGM: case PX_DPARAM_MIP_DELTA:
      if (on_model) open_max = false;
      break;
    default: break;
  }
  if (!open_max && v > r->xxx_max) return false;
  return true;
}

inline bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Special checks; returns 1 accepted, 0 refused, -1 use the table range. May
// rewrite the value to store (the conversions of the twins and the clamps).
int special_check(int id, double *v, bool on_model) {
  double x = *v;
  if (std::isnan(x)) return 0;
  switch (id) {
    case PX_IPARAM_LP_SCALE: return in(x, -1, 3);
    case PX_IPARAM_SPLEX_DPRICING: return in(x, -1, on_model ? 5 : 4);
    case PX_IPARAM_MULTITHREAD_MODE: return x >= -1;
    case PX_IPARAM_INSTRUCT_READMODE: return in(x, 0, 2);
    case PX_IPARAM_CHECK_FOR_ERRORS: return 1;
    case PX_IPARAM_TUNER_PRINT_LEVEL: return x >= 0;
    case PX_IPARAM_XSOLVER_LOG_LEVEL: return x >= -1;
    case PX_IPARAM_SOLVER_RESTART: return on_model ? x >= 0 : in(x, 0, 1);
    case PX_IPARAM_SOLVER_PRE_ELIM_FILL:
      if (x < 0) *v = 0;
      return 1;
    case PX_IPARAM_IIS_PRINT_LEVEL: return in(x, 0, on_model ? 100 : 10);
    case PX_IPARAM_NLP_FEASCHK: return on_model ? 1 : in(x, 0, 2);
    case PX_IPARAM_NLP_MSW_NUM_THREADS: return x >= 1;
    case PX_IPARAM_LP_OPRFREE: case PX_IPARAM_LP_XMODE: case PX_IPARAM_LP_MAXMERGE:
    case PX_IPARAM_LP_UMODE: case PX_IPARAM_LU_MODE:
      return x >= 0;
    case PX_IPARAM_LP_PCOLAL_FACTOR: return in(x, 0, 99);
    case PX_IPARAM_LP_SPRINT_MAXPASS: return x >= 1;
    case PX_IPARAM_LU_NUM_CANDITS: case PX_IPARAM_LU_MAX_UPDATES: return x == -1 || x >= 1;
    case PX_IPARAM_MIP_TOPOPT: return in(x, 0, 4);
    case PX_IPARAM_MIP_PREHEU_LEVEL: return x >= -1;
    case PX_IPARAM_MIP_PREHEU_VAR_SEQ: return x == -1 || x == 1;
    case PX_IPARAM_MIP_XSOLVER: return x >= -1;
    case PX_IPARAM_GOP_QUADMD: case PX_IPARAM_GOP_MULTILINEAR:
      return on_model ? x >= 0 : in(x, 0, 1);
    case PX_IPARAM_SOLVER_IPMSOL: return x == 0 || x == 1 || x == 2;
    case PX_IPARAM_NLP_AUTODERIV: case PX_IPARAM_NLP_AUTOHESS: return in(x, 0, 3);
    // Integer/double twins and limits.
    case PX_IPARAM_LP_ITRLMT:
      if (x == kIntMax) *v = -1;
      return 1;
    case PX_IPARAM_NLP_MAXSUP:
      if (x == kIntMax) *v = -1;
      return 1;
    case PX_IPARAM_NLP_ITRLMT: case PX_IPARAM_GOP_BRANCH_LIMIT: case PX_IPARAM_MIP_HEUMINTIMLIM:
    case PX_IPARAM_GOP_TIMLIM: case PX_IPARAM_IIS_ITER_LIMIT: case PX_IPARAM_NLP_MAX_RETRY:
      return 1;
    case PX_IPARAM_SOLVER_TIMLMT:
      if (x < -1) *v = -1;
      return 1;
    case PX_IPARAM_MIP_TIMLIM: case PX_IPARAM_MIP_AOPTTIMLIM: case PX_IPARAM_MIP_LSOLTIMLIM:
    case PX_IPARAM_MIP_CUTTIMLIM:
      if (x < 0) *v = -1;
      return 1;
    // Doubles.
    case PX_DPARAM_CALLBACKFREQ: case PX_DPARAM_OBJPRINTMUL: case PX_DPARAM_MIP_OBJ_THRESHOLD:
    case PX_DPARAM_MIP_ABSCUTTOL: case PX_DPARAM_GOP_OBJ_THRESHOLD:
    case PX_DPARAM_SOLVER_CUTOFFVAL: case PX_DPARAM_MIP_CUTOFFOBJ:
      return 1;
    case PX_DPARAM_SOLVER_TIMLMT: case PX_DPARAM_MIP_TIMLIM: case PX_DPARAM_MIP_AOPTTIMLIM:
    case PX_DPARAM_MIP_LSOLTIMLIM: case PX_DPARAM_MIP_CUTTIMLIM: case PX_DPARAM_GOP_TIMLIM:
      if (x < 0) *v = -1;
      return 1;
    case PX_DPARAM_MIP_ITRLIM: case PX_DPARAM_MIP_ITRLIM_SIM: case PX_DPARAM_MIP_ITRLIM_NLP:
    case PX_DPARAM_MIP_ITRLIM_IPM: case PX_DPARAM_MIP_SWITCHFAC_SIM_IPM_ITER:
    case PX_DPARAM_MIP_SWITCHFAC_SIM_IPM_TIME: case PX_DPARAM_MIP_FP_TIMLIM:
    case PX_DPARAM_MIP_PARA_INIT_NODE:
      if (x < -1) return 0;
      if (x < 0) *v = -1;
      return 1;
    case PX_DPARAM_MIP_HEUMINTIMLIM: return x >= 0;
    case PX_DPARAM_LP_ITRLMT: return on_model ? x >= -1 : x > -2;
    case PX_DPARAM_SOLVER_PERT_FEASTOL: return on_model ? x >= 1e-16 : x >= 0;
    case PX_DPARAM_NLP_FEASTOL: case PX_DPARAM_NLP_REDGTOL: return x >= 1e-10 && x < 1;
    case PX_DPARAM_NLP_MSW_POXDIST_THRES: case PX_DPARAM_NLP_MSW_EUCDIST_THRES:
    case PX_DPARAM_NLP_MSW_XNULRAD_FACTOR: case PX_DPARAM_NLP_MSW_XKKTRAD_FACTOR:
      return x > 0;
    case PX_DPARAM_NLP_MSW_OVERLAP_RATIO: return in(x, 0, 1);
    case PX_DPARAM_NLP_INF: return x > 0 && x <= 1e30;
    case PX_DPARAM_IPM_TOL_INFEAS: case PX_DPARAM_IPM_TOL_PFEAS: case PX_DPARAM_IPM_TOL_DFEAS:
    case PX_DPARAM_IPM_TOL_MU_RED: case PX_DPARAM_IPM_BASIS_REL_TOL_S:
    case PX_DPARAM_IPM_BASIS_TOL_S: case PX_DPARAM_IPM_BASIS_TOL_X:
    case PX_DPARAM_IPM_CO_TOL_INFEAS: case PX_DPARAM_IPM_CO_TOL_PFEAS:
    case PX_DPARAM_IPM_CO_TOL_DFEAS: case PX_DPARAM_IPM_CO_TOL_MU_RED:
    case PX_DPARAM_MIP_PSEUDOCOST_WEIGT: case PX_DPARAM_SAMP_NCM_OPTTOL:
      return x > 0;
    case PX_DPARAM_IPM_TOL_PATH: return x > 0 && x < 0.5;
    case PX_DPARAM_IPM_TOL_REL_STEP: case PX_DPARAM_IPM_BI_LU_TOL_REL_PIV:
      return x > 0 && x < 0.999999;
    case PX_DPARAM_IPM_TOL_PSAFE: return x > 0.01;
    case PX_DPARAM_LP_DYNOBJFACT: return x > 0 && x < 1;
    case PX_DPARAM_LU_EPS_DIAG: case PX_DPARAM_LU_EPS_NONZ: case PX_DPARAM_LU_EPS_PIVABS:
    case PX_DPARAM_LU_EPS_PIVREL: case PX_DPARAM_LU_INI_RCOND: case PX_DPARAM_LU_SPVTOL_UPDATE:
    case PX_DPARAM_LU_SPVTOL_FTRAN: case PX_DPARAM_LU_SPVTOL_BTRAN:
      return (x > 0 && x < 1) || x < 0;
    case PX_DPARAM_MIP_INTTOL: case PX_DPARAM_MIP_RELINTTOL: return x > 1e-10 && x < 0.5;
    case PX_DPARAM_MIP_LBIGM: case PX_DPARAM_MIP_DELTA:
      return on_model ? in(x, 0, 1e30) : (x > 0 && x < 1e30);
    case PX_DPARAM_MIP_MINABSOBJSTEP: return x >= 0;
    case PX_DPARAM_MIP_BIGM_FOR_INTTOL: return x > 1e-6;
    case PX_DPARAM_MIP_POLISH_ALPHA_TARGET: return x > 0.01 && x < 0.99;
    case PX_DPARAM_GOP_ABSOPTTOL: return x >= 0;
    case PX_DPARAM_SAMP_CDSINC: return x >= 0 && x < 1;
    default: return -1;
  }
}

// Integer view of a double field for the integer identifier id.
int int_from_field(int id, double f) {
  switch (id) {
    case PX_IPARAM_LP_ITRLMT: case PX_IPARAM_NLP_ITRLMT: case PX_IPARAM_GOP_BRANCH_LIMIT:
      if (f < 0 || f >= 2147483647.0) return kIntMax;
      return (int)f;
    case PX_IPARAM_SOLVER_TIMLMT: case PX_IPARAM_MIP_TIMLIM: case PX_IPARAM_MIP_AOPTTIMLIM:
    case PX_IPARAM_MIP_LSOLTIMLIM: case PX_IPARAM_MIP_CUTTIMLIM:
      if (f < 0) return -1;
      break;
    default: break;
  }
  // Beyond the 32-bit range the limit is reported as unlimited.
  if (f >= 2147483647.0) return kIntMax;
  if (f <= -2147483648.0) return INT_MIN;
  return (int)f;
}

int do_get(const owner &o, int id, void *out) {
  if ((!o.env && !o.model) || !out) return PXERR_ILLEGAL_NULL_POINTER;
  int kind = id_kind(id);
  if (o.model && is_model_only(id)) {
    int rep;
    void *f = model_field(o.model, id, &rep);
    if (rep == PXI_REP_DOUBLE)
      *(double *)out = *(double *)f;
    else
      *(int *)out = *(int *)f;
    return 0;
  }
  if (is_version(id)) {
    *(int *)out = version_value(id);
    return 0;
  }
  if (is_retired(id)) {
    if (id == 4073 || id == 4075) {
      void *lp = block_of(o, PXI_BLK_LP);
      return lp ? PXERR_NOT_SUPPORTED : PXERR_INFO_NOT_AVAILABLE;
    }
    return PXERR_NOT_SUPPORTED;
  }
  const pxi_param_field *f = owner_case(o, id);
  if (!f) return PXERR_INFO_NOT_AVAILABLE;
  char *blk = (char *)block_of(o, f->block);
  if (!blk) return PXERR_INFO_NOT_AVAILABLE;
  void *field = blk + f->offset;
  if (kind == 4) {
    *(int *)out = f->rep == PXI_REP_DOUBLE ? int_from_field(id, *(double *)field)
                                           : (id == PX_IPARAM_NLP_MAXSUP && *(int *)field < 0
                                                  ? kIntMax
                                                  : *(int *)field);
  } else {
    double d = f->rep == PXI_REP_DOUBLE ? *(double *)field : (double)*(int *)field;
    if ((id == PX_DPARAM_MIP_TIMLIM || id == PX_DPARAM_MIP_AOPTTIMLIM ||
         id == PX_DPARAM_MIP_LSOLTIMLIM || id == PX_DPARAM_MIP_CUTTIMLIM) &&
        d < 0)
      d = -1;
    *(double *)out = d;
  }
  return 0;
}

// Objective sense change of a model.
int set_objsense(PXmodel *m, int v) {
  if (v != 1 && v != -1) return PXERR_BAD_OBJECTIVE_SENSE;
  if (v != m->obj_sense) (void)PXfreeSolverMemory(m);
  m->obj_sense = v;
  pxi_instr_set_first_objective_sense(m, v == 1 ? 'L' : 'G');
  return 0;
}

int do_set(const owner &o, int id, const void *in) {
  if ((!o.env && !o.model) || !in) return PXERR_ILLEGAL_NULL_POINTER;
  bool on_model = o.model != nullptr;
  int kind = id_kind(id);
  if (on_model && is_model_only(id)) {
    PXmodel *m = o.model;
    if (id == PX_IPARAM_OBJSENSE) return set_objsense(m, *(const int *)in);
    int rep;
    void *f = model_field(m, id, &rep);
    if (rep == PXI_REP_DOUBLE) {
      double v = *(const double *)in;
      if (std::isnan(v)) return PXERR_PARAMETER_OUT_OF_RANGE;
      *(double *)f = v;
    } else {
      int v = *(const int *)in;
      if (!table_range_ok(id, v, true)) return PXERR_PARAMETER_OUT_OF_RANGE;
      *(int *)f = v;
    }
    return 0;
  }
  if (is_retired(id)) {
    if ((id == 4073 || id == 4075) && !block_of(o, PXI_BLK_LP)) return PXERR_PARAMETER_OUT_OF_RANGE;
    return PXERR_NOT_SUPPORTED;
  }
  if (id == PX_DPARAM_LP_INFINITY) return PXERR_UNABLE_TO_SET_PARAM;
  const pxi_param_field *f = owner_case(o, id);
  if (!f || kind == 0) return PXERR_UNABLE_TO_SET_PARAM;
  char *blk = (char *)block_of(o, f->block);
  if (!blk) return PXERR_UNABLE_TO_SET_PARAM;
  double v = kind == 4 ? (double)*(const int *)in : *(const double *)in;
  int sc = special_check(id, &v, on_model);
  if (sc == 0) return PXERR_PARAMETER_OUT_OF_RANGE;
  if (sc < 0 && !table_range_ok(id, v, on_model)) return PXERR_PARAMETER_OUT_OF_RANGE;
  void *field = blk + f->offset;
  PXmodel *m = o.model;
  // Side effects.
  switch (id) {
    case PX_IPARAM_SOLVER_USECUTOFFVAL:
    case PX_IPARAM_MIP_USECUTOFFOBJ:
      // A cutoff is switched off through its flag and on only by its value.
      if ((int)v == 0) {
        *(int *)field = 0;
        if (m && m->glp && id == PX_IPARAM_SOLVER_USECUTOFFVAL)
          pxi_glp_apply_param(m->glp, PXI_GLP_CUTOFF_FLAG, 0);
      }
      return 0;
    case PX_DPARAM_SOLVER_CUTOFFVAL: {
      pxi_lp_param *lp = (pxi_lp_param *)blk;
      lp->solver_cutoffval = v;
      lp->solver_usecutoffval = 1;
      if (m && m->glp) {
        pxi_glp_apply_param(m->glp, PXI_GLP_CUTOFF_FLAG, 1);
        pxi_glp_apply_param(m->glp, PXI_GLP_CUTOFF_VALUE, v);
      }
      return 0;
    }
    case PX_DPARAM_MIP_CUTOFFOBJ: {
      pxi_mip_param *mp = (pxi_mip_param *)blk;
      mp->mip_cutoffobj = v;
      mp->mip_usecutoffobj = 1;
      return 0;
    }
    case PX_IPARAM_ALLOW_CNTRLBREAK:
      *(int *)field = (int)v;
      if ((int)v == 1) pxi_catch_break();
      return 0;
    case PX_IPARAM_NLP_AUTODERIV:
      if (m) PXI_CALL(pxi_apply_autoderiv(m, (int)v, *(int *)field, 0));
      break;
    case PX_IPARAM_NLP_AUTOHESS:
      if (m) PXI_CALL(pxi_apply_autoderiv(m, (int)v, *(int *)field, 1));
      break;
    default: break;
  }
  if (f->rep == PXI_REP_DOUBLE)
    *(double *)field = v;
  else
    *(int *)field = (int)v;
  if (m && m->glp) {
    switch (id) {
      case PX_IPARAM_LP_ITRLMT: case PX_DPARAM_LP_ITRLMT:
        pxi_glp_apply_param(m->glp, PXI_GLP_ITER_LIMIT, v);
        break;
      case PX_IPARAM_SOLVER_TIMLMT: case PX_DPARAM_SOLVER_TIMLMT:
        pxi_glp_apply_param(m->glp, PXI_GLP_TIME_LIMIT, v);
        break;
      case PX_DPARAM_SOLVER_FEASTOL: pxi_glp_apply_param(m->glp, PXI_GLP_FEASTOL, v); break;
      case PX_DPARAM_SOLVER_OPTTOL: pxi_glp_apply_param(m->glp, PXI_GLP_OPTTOL, v); break;
      default: break;
    }
  }
  return 0;
}

// Model setter with the cascade to the presolved copy.
int set_model(PXmodel *m, int id, const void *in) {
  int rc = do_set(owner{nullptr, m}, id, in);
  if (rc == 0 && m) {
    for (PXmodel *p = m->presolved_model; p; p = p->presolved_model)
      (void)do_set(owner{nullptr, p}, id, in);
  }
  return rc;
}

// Reading the instruction read mode out of range on a model returns 0 and
// changes nothing.
bool model_ignores(int id, const void *in) {
  if (id != PX_IPARAM_INSTRUCT_READMODE) return false;
  int v = *(const int *)in;
  return v < 0 || v > 2;
}

bool notifies_xsolver(int id) {
  switch (id) {
    case PX_IPARAM_OBJSENSE: case PX_DPARAM_CALLBACKFREQ: case PX_IPARAM_SOLVER_IUSOL:
    case PX_IPARAM_SOLVER_TIMLMT: case PX_DPARAM_SOLVER_CUTOFFVAL: case PX_DPARAM_SOLVER_FEASTOL:
    case PX_IPARAM_SOLVER_IPMSOL: case PX_DPARAM_SOLVER_OPTTOL: case PX_IPARAM_SOLVER_USECUTOFFVAL:
    case PX_IPARAM_SOLVER_PRE_ELIM_FILL: case PX_DPARAM_SOLVER_TIMLMT:
    case PX_IPARAM_SOLVER_CONCURRENT_OPTMODE: case PX_DPARAM_SOLVER_PERT_FEASTOL:
    case PX_IPARAM_LP_SCALE: case PX_IPARAM_LP_ITRLMT: case PX_IPARAM_SPLEX_PPRICING:
    case PX_IPARAM_SPLEX_REFACFRQ: case PX_IPARAM_PROB_TO_SOLVE: case PX_IPARAM_LP_PRINTLEVEL:
    case PX_IPARAM_SPLEX_DPRICING: case PX_IPARAM_SPLEX_DUAL_PHASE: case PX_IPARAM_LP_PRELEVEL:
      return true;
    default: return false;
  }
}

bool is_stoc_int(int id) {
  return (id >= 6600 && id <= 6609) || (id >= 6611 && id <= 6615) || (id >= 6619 && id <= 6624) ||
         id == 6629 || (id >= 6632 && id <= 6634) || id == 6636 || id == 6637 || id == 6639 ||
         id == 6640 || (id >= 6642 && id <= 6645) || id == 6648 || id == 6649;
}
bool is_stoc_dou(int id) {
  return (id >= 6616 && id <= 6618) || (id >= 6625 && id <= 6628) || id == 6635 || id == 6638 ||
         id == 6641 || id == 6646 || id == 6647;
}

}  // namespace

int pxi_is_int_param(int id) { return id_kind(id) == 4 && pxi_param_field_find(id) ? 1 : 0; }
int pxi_is_dou_param(int id) { return id_kind(id) == 8 && pxi_param_field_find(id) ? 1 : 0; }

int pxi_set_model_param(PXmodel *m, int id, const void *value) {
  if (m && value && model_ignores(id, value)) return 0;
  return set_model(m, id, value);
}
int pxi_get_model_param(PXmodel *m, int id, void *out) { return do_get(owner{nullptr, m}, id, out); }
int pxi_set_env_param(PXenv *e, int id, const void *value) { return do_set(owner{e, nullptr}, id, value); }
int pxi_get_env_param(PXenv *e, int id, void *out) { return do_get(owner{e, nullptr}, id, out); }

int PXsetModelIntParameter(pPXmodel m, int id, int value) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{nullptr, m};
  if (in_block_set(o, id, 4)) {
    if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->set_int_param &&
        notifies_xsolver(id))
      (void)m->env->xsolver->set_int_param(m, m->xsolver_task, id, value);
    return pxi_set_model_param(m, id, &value);
  }
  if (is_stoc_int(id)) return PXsetModelStocParameter(m, id, &value);
  return pxi_pardict_set_int(m->param_dict, m->param_dict_count, id, value);
}

int PXsetModelDouParameter(pPXmodel m, int id, double value) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{nullptr, m};
  if (in_block_set(o, id, 8)) {
    if (m->xsolver_task && m->env && m->env->xsolver && m->env->xsolver->set_dou_param &&
        notifies_xsolver(id))
      (void)m->env->xsolver->set_dou_param(m, m->xsolver_task, id, value);
    return pxi_set_model_param(m, id, &value);
  }
  if (is_stoc_dou(id)) return PXsetModelStocParameter(m, id, &value);
  return pxi_pardict_set_dou(m->param_dict, m->param_dict_count, id, value);
}

int PXgetModelIntParameter(pPXmodel m, int id, int *value) {
  if (!m || !value) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{nullptr, m};
  if (in_block_set(o, id, 4)) return pxi_get_model_param(m, id, value);
  if (is_stoc_int(id)) return PXgetModelStocParameter(m, id, value);
  if (is_version(id) || is_retired(id)) return pxi_get_model_param(m, id, value);
  // A double record is never read at an int's width.
  if (id_kind(id) == 8) return PXERR_INFO_NOT_AVAILABLE;
  return pxi_pardict_get_int(m->param_dict, m->param_dict_count, id, value);
}

int PXgetModelDouParameter(pPXmodel m, int id, double *value) {
  if (!m || !value) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{nullptr, m};
  if (in_block_set(o, id, 8)) return pxi_get_model_param(m, id, value);
  if (is_stoc_dou(id)) return PXgetModelStocParameter(m, id, value);
  if (is_retired(id)) return PXERR_NOT_SUPPORTED;
  if (id_kind(id) == 4) return PXERR_INFO_NOT_AVAILABLE;
  return pxi_pardict_get_dou(m->param_dict, m->param_dict_count, id, value);
}

int PXsetEnvIntParameter(pPXenv e, int id, int value) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{e, nullptr};
  if (in_block_set(o, id, 4)) return pxi_set_env_param(e, id, &value);
  if (is_stoc_int(id)) return PXsetEnvStocParameter(e, id, &value);
  if (is_retired(id)) return pxi_set_env_param(e, id, &value);
  return pxi_pardict_set_int(e->AllPamItems, e->n_pam_items, id, value);
}

int PXsetEnvDouParameter(pPXenv e, int id, double value) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{e, nullptr};
  if (in_block_set(o, id, 8)) return pxi_set_env_param(e, id, &value);
  if (is_stoc_dou(id)) return PXsetEnvStocParameter(e, id, &value);
  if (is_retired(id)) return pxi_set_env_param(e, id, &value);
  return pxi_pardict_set_dou(e->AllPamItems, e->n_pam_items, id, value);
}

int PXgetEnvIntParameter(pPXenv e, int id, int *value) {
  if (!e || !value) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{e, nullptr};
  if (in_block_set(o, id, 4)) return pxi_get_env_param(e, id, value);
  if (is_stoc_int(id)) return PXgetEnvStocParameter(e, id, value);
  if (is_version(id) || is_retired(id)) return pxi_get_env_param(e, id, value);
  if (id_kind(id) == 8) return PXERR_INFO_NOT_AVAILABLE;
  return pxi_pardict_get_int(e->AllPamItems, e->n_pam_items, id, value);
}

int PXgetEnvDouParameter(pPXenv e, int id, double *value) {
  if (!e || !value) return PXERR_ILLEGAL_NULL_POINTER;
  owner o{e, nullptr};
  if (in_block_set(o, id, 8)) return pxi_get_env_param(e, id, value);
  if (is_stoc_dou(id)) return PXgetEnvStocParameter(e, id, value);
  if (is_retired(id)) return PXERR_NOT_SUPPORTED;
  if (id_kind(id) == 4) return PXERR_INFO_NOT_AVAILABLE;
  return pxi_pardict_get_dou(e->AllPamItems, e->n_pam_items, id, value);
}

int PXsetModelParameter(pPXmodel m, int id, void *value) {
  if (m && value && model_ignores(id, value)) return 0;
  return set_model(m, id, value);
}
int PXgetModelParameter(pPXmodel m, int id, void *value) { return pxi_get_model_param(m, id, value); }
int PXsetEnvParameter(pPXenv e, int id, void *value) { return pxi_set_env_param(e, id, value); }
int PXgetEnvParameter(pPXenv e, int id, void *value) { return pxi_get_env_param(e, id, value); }

// ---- Binding ---------------------------------------------------------------

namespace {
// Binds the records whose table type matches their field's storage; records of
// an integer type whose value lives in a double field stay unbound (they are
// served by the typed accessors, never read at the wrong width).
void bind_all(const owner &o, par_list_t *dict, int count) {
  for (int i = 0; i < pxi_param_field_count(); ++i) {
    const pxi_param_field *f = pxi_param_field_at(i);
    if (f->id == PX_IPARAM_FIND_SYMMETRY_PRINT_LEVEL || f->id == PX_DPARAM_LP_INFINITY) continue;
    if (f->block == PXI_BLK_STOC) continue;
    if (o.model && f->block == PXI_BLK_ENV_SETTINGS) continue;
    par_list_t *r = pxi_pardict_find_id(dict, count, f->id, nullptr);
    if (!r) continue;
    int want = f->rep == PXI_REP_DOUBLE ? PX_DOUBLE_PARAMETER_TYPE : PX_INT_PARAMETER_TYPE;
    if (r->xxx_type != want) continue;
    char *blk = (char *)block_of(o, f->block);
    if (!blk) continue;
    (void)pxi_pardict_bind(dict, count, f->id, blk + f->offset);
  }
}
}  // namespace

void pxi_pardict_bind_env(PXenv *env) {
  if (!env || !env->AllPamItems) return;
  bind_all(owner{env, nullptr}, env->AllPamItems, env->n_pam_items);
}

int pxi_pardict_bind_model(PXmodel *m) {
  if (!m || !m->param_dict) return PXERR_ILLEGAL_NULL_POINTER;
  bind_all(owner{nullptr, m}, m->param_dict, m->param_dict_count);
  const int ids[] = {PX_IPARAM_OBJSENSE, PX_DPARAM_OBJPRINTMUL, PX_IPARAM_SOL_REPORT_STYLE,
                     PX_IPARAM_INSTRUCT_LOADTYPE, PX_IPARAM_STRING_LENLMT, PX_IPARAM_USE_NAMEDATA};
  for (int id : ids) {
    int rep;
    void *f = model_field(m, id, &rep);
    (void)pxi_pardict_bind(m->param_dict, m->param_dict_count, id, f);
  }
  return 0;
}
