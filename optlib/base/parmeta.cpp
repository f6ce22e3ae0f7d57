// Parameter metadata: counts, macro names and descriptions by identifier, the
// identifier of a macro name (with former names), keyword search and the
// accepted ranges of a model's parameters.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "env.h"
#include "model.h"
#include "param_fields.h"
#include "partable.h"

namespace {

// Former macro names still accepted by PXgetParamMacroID.
const char *const kFormerNames[][2] = {
    {"PX_IPARAM_NLP_MSW_MAXREF", "PX_IPARAM_NLP_MSW_POPSIZE"},
    {"PX_IPARAM_STOC_DEBUG_LEVEL", "PX_IPARAM_STOC_DEBUG_MASK"},
    {"PX_IPARAM_SPLEX_SCALE", "PX_IPARAM_LP_SCALE"},
    {"PX_IPARAM_SPLEX_ITRLMT", "PX_IPARAM_LP_ITRLMT"},
    {"PX_IPARAM_MIP_USE_ENUM_HEU", "PX_IPARAM_MIP_ENUM_HEUMODE"},
    {"PX_IPARAM_SOLVER_USE_CONCURRENT_OPT", "PX_IPARAM_SOLVER_CONCURRENT_OPTMODE"},
    {"PX_IPARAM_GOP_USEBNDLIM", "PX_IPARAM_GOP_BNDLIM_MODE"},
};

const par_list_t *table_find_name(const char *name) {
  for (int i = 0; i < pxi_builtin_param_count; ++i) {
    const par_list_t &r = pxi_builtin_params[i];
    if (r.xxx_szid && r.xxx_szid[0] && strcasecmp(r.xxx_szid, name) == 0) return &r;
  }
  return nullptr;
}

const par_list_t *table_find_id(int id) {
  return pxi_pardict_find_id(pxi_builtin_params, pxi_builtin_param_count, id, nullptr);
}

// Built-in ranges that differ from the table for the block parameters.
bool builtin_range(int id, double *lo, double *hi) {
  switch (id) {
    case PX_IPARAM_TUNER_PRINT_LEVEL: *lo = 0; *hi = 2147483647; return true;
    case PX_IPARAM_XSOLVER_LOG_LEVEL: *lo = -1; *hi = 2147483647; return true;
    case PX_IPARAM_NLP_CONVEXRELAX: *lo = -2147483648.0; *hi = 2147483647; return true;
    case PX_IPARAM_SPLEX_USE_EXTERNAL: *lo = -1; *hi = 2147483647; return true;
    case PX_IPARAM_LP_OPRFREE: *lo = 0; *hi = 255; return true;
    case PX_IPARAM_LP_PCOLAL_FACTOR: *lo = 0; *hi = 99; return true;
    case PX_IPARAM_LP_SPRINT_MAXPASS: *lo = 1; *hi = 2147483647; return true;
    case PX_IPARAM_LU_MODE: *lo = 0; *hi = 2147483647; return true;
    case PX_IPARAM_MIP_XSOLVER: *lo = -1; *hi = 2147483647; return true;
    case PX_DPARAM_NLP_FEASTOL: case PX_DPARAM_NLP_REDGTOL: *lo = 1e-10; *hi = 0.999999999; return true;
    case PX_DPARAM_LU_EPS_DIAG: case PX_DPARAM_LU_EPS_NONZ: case PX_DPARAM_LU_EPS_PIVABS:
    case PX_DPARAM_LU_EPS_PIVREL: case PX_DPARAM_LU_INI_RCOND: case PX_DPARAM_LU_SPVTOL_UPDATE:
    case PX_DPARAM_LU_SPVTOL_FTRAN: case PX_DPARAM_LU_SPVTOL_BTRAN:
      *lo = 2.220446049250313e-16; *hi = 0.9999999999999998; return true;
    case PX_DPARAM_MIP_INTTOL: *lo = 1e-10; *hi = 0.49999999999999; return true;
    case PX_DPARAM_MIP_RELINTTOL: *lo = 1e-10; *hi = 0.4999999999; return true;
    case PX_DPARAM_MIP_RELOPTTOL: *lo = 1e-10; *hi = 0.999999999; return true;
    case PX_DPARAM_IPM_TOL_PATH: *lo = 1e-32; *hi = 0.499999999999999; return true;
    case PX_DPARAM_STOC_TIME_LIM: *lo = -1; *hi = 1e30; return true;
    case PX_DPARAM_STOC_RELOPTTOL: *lo = 2.220446049250313e-16; *hi = 0.9999999999999998; return true;
    case PX_DPARAM_STOC_ABSOPTTOL: case PX_DPARAM_STOC_ALD_DUAL_FEASTOL:
    case PX_DPARAM_STOC_ALD_PRIMAL_FEASTOL: case PX_DPARAM_STOC_ALD_DUAL_STEPLEN:
    case PX_DPARAM_STOC_ALD_PRIMAL_STEPLEN: case PX_DPARAM_STOC_INFBND:
    case PX_DPARAM_STOC_REL_PSTEPTOL: case PX_DPARAM_STOC_REL_DSTEPTOL:
      *lo = 0; *hi = 1e30; return true;
    case PX_DPARAM_STOC_BIGM: *lo = 1; *hi = 1e30; return true;
    case PX_DPARAM_SAMP_CDSINC: *lo = 0; *hi = 0.9999999999999998; return true;
    case PX_DPARAM_SAMP_NCM_OPTTOL: *lo = 2.220446049250313e-16; *hi = 1e30; return true;
    default: return false;
  }
}

}  // namespace

int PXgetParamCount(pPXenv e, int flag) {
  if (!e) return 0;
  return flag ? e->n_parlist_ids : e->n_parlist;
}

const char *PXgetParamMacroNamePtr(pPXenv e, int id) {
  if (!e) return nullptr;
  const par_list_t *r = table_find_id(id);
  return r && r->xxx_szid && r->xxx_szid[0] ? r->xxx_szid : nullptr;
}

const char *PXgetParamShortDescPtr(pPXenv e, int id) {
  if (!e) return nullptr;
  return pxi_pardict_short_desc(e->AllPamItems, e->n_pam_items, id);
}

const char *PXgetParamLongDescPtr(pPXenv e, int id) {
  if (!e) return nullptr;
  const par_list_t *r = table_find_id(id);
  return r && r->xxx_help && r->xxx_help[0] ? r->xxx_help : nullptr;
}

int PXgetParamMacroName(pPXenv e, int id, char *buf) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  const char *s = PXgetParamMacroNamePtr(e, id);
  if (s && buf) std::strcpy(buf, s);
  return 0;
}

int PXgetParamShortDesc(pPXenv e, int id, char *buf) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  const char *s = PXgetParamShortDescPtr(e, id);
  if (s && buf) std::strcpy(buf, s);
  return 0;
}

int PXgetParamLongDesc(pPXenv e, int id, char *buf) {
  if (!e) return PXERR_ILLEGAL_NULL_POINTER;
  const char *s = PXgetParamLongDescPtr(e, id);
  if (s && buf) std::strcpy(buf, s);
  return 0;
}

int PXgetParamMacroID(pPXenv e, char *name, int *type, int *id) {
  if (!e || !name || !type || !id) return PXERR_ILLEGAL_NULL_POINTER;
  const par_list_t *r = table_find_name(name);
  if (!r)
    for (const auto &p : kFormerNames)
      if (strcasecmp(p[0], name) == 0) {
        r = table_find_name(p[1]);
        break;
      }
  if (!r) return PXERR_INVALID_PARAMETER;
  *id = r->xxx_id;
  *type = r->xxx_type;
  return 0;
}

int PXsearchParamHasKeyword(pPXenv e, char *keyword, int *pos, int *id) {
  if (!e || !keyword || !id) return PXERR_ILLEGAL_NULL_POINTER;
  *id = -1;
  int start = pos && *pos > 0 ? *pos : 0;
  int n = pxi_builtin_param_count;
  char *end = nullptr;
  long num = std::strtol(keyword, &end, 10);
  bool numeric = end != keyword && num > 0;
  if (numeric && start >= n) return PXERR_INDEX_OUT_OF_RANGE;
  if (start >= n) return 0;
  for (int i = start; i < n; ++i) {
    const par_list_t &r = pxi_builtin_params[i];
    bool hit = numeric ? r.xxx_id == num : (r.xxx_szid && std::strstr(r.xxx_szid, keyword));
    if (hit) {
      *id = r.xxx_id;
      if (pos) *pos = i;
      return 0;
    }
  }
  if (pos) *pos = n;
  return 0;
}

int PXgetIntParameterRange(pPXmodel m, int id, int *lo, int *hi) {
  if (lo) *lo = 0;
  if (hi) *hi = 0;
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  double a, b;
  if (pxi_param_field_find(id) && builtin_range(id, &a, &b)) {
    if (lo) *lo = (int)a;
    if (hi) *hi = (int)b;
    return 0;
  }
  return pxi_pardict_get_range_int(m->param_dict, m->param_dict_count, id, lo, hi);
}

int PXgetDouParameterRange(pPXmodel m, int id, double *lo, double *hi) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (id == PX_DPARAM_GOP_ABSOPTTOL) {
    if (lo) *lo = 0;
    return 0;
  }
  double a, b;
  if (pxi_param_field_find(id) && builtin_range(id, &a, &b)) {
    if (lo) *lo = a;
    if (hi) *hi = b;
    return 0;
  }
  return pxi_pardict_get_range_dou(m->param_dict, m->param_dict_count, id, lo, hi);
}
