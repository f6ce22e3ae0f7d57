// Information items: PXgetInfo and its typed forms, the data type of an
// identifier, the model's dimensions, solution vectors by kind and the platform
// name of the library.
#include <cmath>
#include <cstring>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "param_fields.h"
#include "param_services.h"
#include "partable.h"

namespace {

struct info_kind {
  int id;
  int kind;  // 4 int, 8 double, 0 text
};

const info_kind kInfo[] = {
    {PX_IINFO_VER_MAJOR, 4},
    {PX_IINFO_VER_MINOR, 4},
    {PX_IINFO_VER_BUILD, 4},
    {PX_IINFO_VER_REVISION, 4},
    {PX_IINFO_OBJSENSE, 4},
    {PX_IINFO_NUM_CONS, 4},
    {PX_IINFO_NUM_VARS, 4},
    {PX_IINFO_NUM_NONZ, 4},
    {PX_IINFO_NUM_BIN, 4},
    {PX_IINFO_NUM_INT, 4},
    {PX_IINFO_NUM_CONT, 4},
    {PX_IINFO_NUM_QC_NONZ, 4},
    {PX_IINFO_NUM_NLP_NONZ, 4},
    {PX_IINFO_NUM_NLPOBJ_NONZ, 4},
    {PX_IINFO_NUM_RDCONS, 4},
    {PX_IINFO_NUM_RDVARS, 4},
    {PX_IINFO_NUM_RDNONZ, 4},
    {PX_IINFO_NUM_RDINT, 4},
    {PX_IINFO_LEN_VARNAMES, 4},
    {PX_IINFO_LEN_CONNAMES, 4},
    {PX_IINFO_NUM_NLP_CONS, 4},
    {PX_IINFO_NUM_NLP_VARS, 4},
    {PX_IINFO_NUM_SUF_ROWS, 4},
    {PX_IINFO_NUM_IIS_ROWS, 4},
    {PX_IINFO_NUM_SUF_BNDS, 4},
    {PX_IINFO_NUM_IIS_BNDS, 4},
    {PX_IINFO_NUM_SUF_COLS, 4},
    {PX_IINFO_NUM_IUS_COLS, 4},
    {PX_IINFO_NUM_CONES, 4},
    {PX_IINFO_NUM_CONE_NONZ, 4},
    {PX_IINFO_LEN_CONENAMES, 4},
    {PX_DINFO_INST_VAL_MIN_COEF, 8},
    {PX_IINFO_INST_VARNDX_MIN_COEF, 4},
    {PX_IINFO_INST_CONNDX_MIN_COEF, 4},
    {PX_DINFO_INST_VAL_MAX_COEF, 8},
    {PX_IINFO_INST_VARNDX_MAX_COEF, 4},
    {PX_IINFO_INST_CONNDX_MAX_COEF, 4},
    {PX_IINFO_NUM_VARS_CARD, 4},
    {PX_IINFO_NUM_VARS_SOS1, 4},
    {PX_IINFO_NUM_VARS_SOS2, 4},
    {PX_IINFO_NUM_VARS_SOS3, 4},
    {PX_IINFO_NUM_VARS_SCONT, 4},
    {PX_IINFO_NUM_CONS_L, 4},
    {PX_IINFO_NUM_CONS_E, 4},
    {PX_IINFO_NUM_CONS_G, 4},
    {PX_IINFO_NUM_CONS_R, 4},
    {PX_IINFO_NUM_CONS_N, 4},
    {PX_IINFO_NUM_VARS_LB, 4},
    {PX_IINFO_NUM_VARS_UB, 4},
    {PX_IINFO_NUM_VARS_LUB, 4},
    {PX_IINFO_NUM_VARS_FR, 4},
    {PX_IINFO_NUM_VARS_FX, 4},
    {PX_IINFO_NUM_SPARS, 4},
    {PX_IINFO_NUM_SUF_INTS, 4},
    {PX_IINFO_NUM_IIS_INTS, 4},
    {PX_DINFO_OBJWEIGHT, 8},
    {PX_DINFO_OBJABSTOL, 8},
    {PX_IINFO_METHOD, 4},
    {PX_DINFO_POBJ, 8},
    {PX_DINFO_DOBJ, 8},
    {PX_DINFO_PINFEAS, 8},
    {PX_DINFO_DINFEAS, 8},
    {PX_IINFO_MODEL_STATUS, 4},
    {PX_IINFO_PRIMAL_STATUS, 4},
    {PX_IINFO_DUAL_STATUS, 4},
    {PX_IINFO_BASIC_STATUS, 4},
    {PX_IINFO_BAR_ITER, 4},
    {PX_IINFO_SIM_ITER, 4},
    {PX_IINFO_NLP_ITER, 4},
    {PX_IINFO_ELAPSED_TIME, 4},
    {PX_DINFO_MSW_POBJ, 8},
    {PX_IINFO_MSW_PASS, 4},
    {PX_IINFO_MSW_NSOL, 4},
    {PX_IINFO_IPM_STATUS, 4},
    {PX_DINFO_IPM_POBJ, 8},
    {PX_DINFO_IPM_DOBJ, 8},
    {PX_DINFO_IPM_PINFEAS, 8},
    {PX_DINFO_IPM_DINFEAS, 8},
    {PX_IINFO_NLP_CALL_FUN, 4},
    {PX_IINFO_NLP_CALL_DEV, 4},
    {PX_IINFO_NLP_CALL_HES, 4},
    {PX_IINFO_BAR_THREADS, 4},
    {PX_IINFO_NLP_THREADS, 4},
    {PX_IINFO_SIM_THREADS, 4},
    {PX_SINFO_NLP_THREAD_LOAD, 0},
    {PX_IINFO_ARCH_ID, 4},
    {PX_IINFO_LPTOOL, 4},
    {PX_IINFO_MIP_STATUS, 4},
    {PX_DINFO_MIP_OBJ, 8},
    {PX_DINFO_MIP_BESTBOUND, 8},
    {PX_IINFO_MIP_SIM_ITER, 4},
    {PX_IINFO_MIP_BAR_ITER, 4},
    {PX_IINFO_MIP_NLP_ITER, 4},
    {PX_IINFO_MIP_BRANCHCOUNT, 4},
    {PX_IINFO_MIP_NEWIPSOL, 4},
    {PX_IINFO_MIP_LPCOUNT, 4},
    {PX_IINFO_MIP_ACTIVENODES, 4},
    {PX_IINFO_MIP_LTYPE, 4},
    {PX_IINFO_MIP_AOPTTIMETOSTOP, 4},
    {PX_IINFO_MIP_NUM_TOTAL_CUTS, 4},
    {PX_IINFO_MIP_GUB_COVER_CUTS, 4},
    {PX_IINFO_MIP_FLOW_COVER_CUTS, 4},
    {PX_IINFO_MIP_LIFT_CUTS, 4},
    {PX_IINFO_MIP_PLAN_LOC_CUTS, 4},
    {PX_IINFO_MIP_DISAGG_CUTS, 4},
    {PX_IINFO_MIP_KNAPSUR_COVER_CUTS, 4},
    {PX_IINFO_MIP_LATTICE_CUTS, 4},
    {PX_IINFO_MIP_GOMORY_CUTS, 4},
    {PX_IINFO_MIP_COEF_REDC_CUTS, 4},
    {PX_IINFO_MIP_GCD_CUTS, 4},
    {PX_IINFO_MIP_OBJ_CUT, 4},
    {PX_IINFO_MIP_BASIS_CUTS, 4},
    {PX_IINFO_MIP_CARDGUB_CUTS, 4},
    {PX_IINFO_MIP_CLIQUE_CUTS, 4},
    {PX_IINFO_MIP_CONTRA_CUTS, 4},
    {PX_IINFO_MIP_GUB_CONS, 4},
    {PX_IINFO_MIP_GLB_CONS, 4},
    {PX_IINFO_MIP_PLANTLOC_CONS, 4},
    {PX_IINFO_MIP_DISAGG_CONS, 4},
    {PX_IINFO_MIP_SB_CONS, 4},
    {PX_IINFO_MIP_IKNAP_CONS, 4},
    {PX_IINFO_MIP_KNAP_CONS, 4},
    {PX_IINFO_MIP_NLP_CONS, 4},
    {PX_IINFO_MIP_CONT_CONS, 4},
    {PX_DINFO_MIP_TOT_TIME, 8},
    {PX_DINFO_MIP_OPT_TIME, 8},
    {PX_DINFO_MIP_HEU_TIME, 8},
    {PX_IINFO_MIP_SOLSTATUS_LAST_BRANCH, 4},
    {PX_DINFO_MIP_SOLOBJVAL_LAST_BRANCH, 8},
    {PX_IINFO_MIP_HEU_LEVEL, 4},
    {PX_DINFO_MIP_PFEAS, 8},
    {PX_DINFO_MIP_INTPFEAS, 8},
    {PX_IINFO_MIP_THREADS, 4},
    {PX_SINFO_MIP_THREAD_LOAD, 0},
    {PX_IINFO_MIP_STRATEGY_MASK, 4},
    {PX_DINFO_GOP_OBJ, 8},
    {PX_IINFO_GOP_SIM_ITER, 4},
    {PX_IINFO_GOP_BAR_ITER, 4},
    {PX_IINFO_GOP_NLP_ITER, 4},
    {PX_DINFO_GOP_BESTBOUND, 8},
    {PX_IINFO_GOP_STATUS, 4},
    {PX_IINFO_GOP_LPCOUNT, 4},
    {PX_IINFO_GOP_NLPCOUNT, 4},
    {PX_IINFO_GOP_MIPCOUNT, 4},
    {PX_IINFO_GOP_NEWSOL, 4},
    {PX_IINFO_GOP_BOX, 4},
    {PX_IINFO_GOP_BBITER, 4},
    {PX_IINFO_GOP_SUBITER, 4},
    {PX_IINFO_GOP_MIPBRANCH, 4},
    {PX_IINFO_GOP_ACTIVEBOXES, 4},
    {PX_IINFO_GOP_TOT_TIME, 4},
    {PX_IINFO_GOP_MAXDEPTH, 4},
    {PX_DINFO_GOP_SIM_ITER, 8},
    {PX_DINFO_GOP_BAR_ITER, 8},
    {PX_DINFO_GOP_NLP_ITER, 8},
    {PX_DINFO_GOP_LPCOUNT, 8},
    {PX_DINFO_GOP_NLPCOUNT, 8},
    {PX_DINFO_GOP_MIPCOUNT, 8},
    {PX_DINFO_GOP_BBITER, 8},
    {PX_DINFO_GOP_SUBITER, 8},
    {PX_DINFO_GOP_MIPBRANCH, 8},
    {PX_DINFO_GOP_FIRST_TIME, 8},
    {PX_DINFO_GOP_BEST_TIME, 8},
    {PX_IINFO_GOP_THREADS, 4},
    {PX_SINFO_GOP_THREAD_LOAD, 0},
    {PX_DINFO_SUB_OBJ, 8},
    {PX_DINFO_SUB_PINF, 8},
    {PX_DINFO_CUR_OBJ, 8},
    {PX_IINFO_CUR_ITER, 4},
    {PX_DINFO_CUR_BEST_BOUND, 8},
    {PX_IINFO_CUR_STATUS, 4},
    {PX_IINFO_CUR_LP_COUNT, 4},
    {PX_IINFO_CUR_BRANCH_COUNT, 4},
    {PX_IINFO_CUR_ACTIVE_COUNT, 4},
    {PX_IINFO_CUR_NLP_COUNT, 4},
    {PX_IINFO_CUR_MIP_COUNT, 4},
    {PX_IINFO_CUR_CUT_COUNT, 4},
    {PX_DINFO_CUR_ITER, 8},
    {PX_DINFO_CUR_TIME, 8},
    {PX_DINFO_GEN_PERCENT, 8},
    {PX_IINFO_GEN_NONZ_TTL, 4},
    {PX_IINFO_GEN_NONZ_NL, 4},
    {PX_IINFO_GEN_ROW_NL, 4},
    {PX_IINFO_GEN_VAR_NL, 4},
    {PX_IINFO_IIS_BAR_ITER, 4},
    {PX_IINFO_IIS_SIM_ITER, 4},
    {PX_IINFO_IIS_NLP_ITER, 4},
    {PX_IINFO_IIS_TOT_TIME, 4},
    {PX_IINFO_IIS_ACT_NODE, 4},
    {PX_IINFO_IIS_LPCOUNT, 4},
    {PX_IINFO_IIS_NLPCOUNT, 4},
    {PX_IINFO_IIS_MIPCOUNT, 4},
    {PX_IINFO_IIS_THREADS, 4},
    {PX_IINFO_IUS_BAR_ITER, 4},
    {PX_IINFO_IUS_SIM_ITER, 4},
    {PX_IINFO_IUS_NLP_ITER, 4},
    {PX_IINFO_IUS_TOT_TIME, 4},
    {PX_IINFO_IUS_ACT_NODE, 4},
    {PX_IINFO_IUS_LPCOUNT, 4},
    {PX_IINFO_IUS_NLPCOUNT, 4},
    {PX_IINFO_IUS_MIPCOUNT, 4},
    {PX_IINFO_IUS_THREADS, 4},
    {PX_IINFO_ERR_OPTIM, 4},
    {PX_SINFO_MODEL_FILENAME, 0},
    {PX_SINFO_MODEL_SOURCE, 0},
    {PX_SINFO_STOC_FILENAME, 0},
    {PX_DINFO_STOC_EVOBJ, 8},
    {PX_DINFO_STOC_EVPI, 8},
    {PX_DINFO_STOC_PINFEAS, 8},
    {PX_DINFO_STOC_DINFEAS, 8},
    {PX_IINFO_STOC_SIM_ITER, 4},
    {PX_IINFO_STOC_BAR_ITER, 4},
    {PX_IINFO_STOC_NLP_ITER, 4},
    {PX_DINFO_STOC_TOTAL_TIME, 8},
    {PX_IINFO_STOC_STATUS, 4},
    {PX_IINFO_STOC_NUM_SCENARIOS, 4},
    {PX_DINFO_STOC_NUM_SCENARIOS, 8},
    {PX_IINFO_STOC_NUM_STAGES, 4},
    {PX_DINFO_STOC_NUM_COLS_DETEQI, 8},
    {PX_DINFO_STOC_NUM_ROWS_DETEQI, 8},
    {PX_IINFO_STOC_NUM_NBF_CUTS, 4},
    {PX_IINFO_STOC_NUM_NBO_CUTS, 4},
    {PX_DINFO_STOC_EVMU, 8},
    {PX_IINFO_STOC_THREADS, 4},
    {PX_SINFO_STOC_THREAD_LOAD, 0},
    {PX_IINFO_STOC_NUM_BUCKETS, 4},
};

int info_kind_of(int id) {
  for (const info_kind &k : kInfo)
    if (k.id == id) return k.kind;
  return -1;
}

constexpr int kIntMax = 2147483647;

bool has_solution_status(int st) { return st == 1 || st == 2 || st == 5 || st == 8; }

int name_len(const char *text, const int *off, int n) {
  if (!text || !off || n <= 0) return 0;
  return off[n - 1] + (int)std::strlen(text + off[n - 1]) + 1;
}

// Counts of variables and rows by kind, computed from the data.
struct kind_counts {
  int bin = 0, integer = 0, cont = 0;
  int cons_l = 0, cons_e = 0, cons_g = 0, cons_r = 0, cons_n = 0;
  int v_lb = 0, v_ub = 0, v_lub = 0, v_fr = 0, v_fx = 0;
  int card = 0, sos1 = 0, sos2 = 0, sos3 = 0, scont = 0;
};

kind_counts count_kinds(const PXmodel *m) {
  kind_counts k;
  for (int j = 0; j < m->n_vars; ++j) {
    char t = m->var_type ? m->var_type[j] : 'C';
    double lo = m->lb[j], up = m->ub[j];
    bool zero_one = lo == 0 && up == 1;
    if (t == 'B' || (t != 'C' && zero_one)) ++k.bin;
    else if (t == 'I') ++k.integer;
    else ++k.cont;
    bool has_lo = lo > -1e30, has_up = up < 1e30;
    if (has_lo && has_up && lo == up) ++k.v_fx;
    else if (has_lo && has_up) ++k.v_lub;
    else if (has_lo) ++k.v_lb;
    else if (has_up) ++k.v_ub;
    else ++k.v_fr;
  }
  for (int i = 0; i < m->n_cons; ++i) {
    switch (m->con_type[i]) {
      case 'L': ++k.cons_l; break;
      case 'E': ++k.cons_e; break;
      case 'G': ++k.cons_g; break;
      default: ++k.cons_n; break;
    }
    if (m->con_range && m->con_range[i] != 0) ++k.cons_r;
  }
  for (int s = 0; s < m->n_sets; ++s) {
    switch (m->set_type[s]) {
      case 1: k.sos1 += m->set_len[s]; break;
      case 2: k.sos2 += m->set_len[s]; break;
      case 3: k.sos3 += m->set_len[s]; break;
      default: k.card += m->set_len[s]; break;
    }
  }
  k.scont = m->n_semicont;
  return k;
}

int put_int(void *out, int v) {
  *(int *)out = v;
  return 0;
}
int put_dbl(void *out, double v) {
  *(double *)out = v;
  return 0;
}

int lp_info(const PXmodel *m, int id, void *out) {
  const sol_t *s = m->sol;
  double sense = m->obj_sense;
  if (!s) {
    switch (id) {
      case PX_DINFO_POBJ: case PX_DINFO_MSW_POBJ: put_dbl(out, sense * 1e30); break;
      case PX_DINFO_DOBJ: put_dbl(out, -sense * 1e30); break;
      case PX_DINFO_PINFEAS: case PX_DINFO_DINFEAS: put_dbl(out, 1e30); break;
      case PX_IINFO_MODEL_STATUS: return put_int(out, m->model_state);
      default: break;
    }
    return PXERR_INFO_NOT_AVAILABLE;
  }
  switch (id) {
    case PX_IINFO_METHOD: return put_int(out, s->solve_method - 1);
    case PX_DINFO_POBJ: return put_dbl(out, s->pobj);
    case PX_DINFO_DOBJ: return put_dbl(out, s->dobj);
    case PX_DINFO_PINFEAS: return put_dbl(out, s->pinfeas);
    case PX_DINFO_DINFEAS: return put_dbl(out, s->dinfeas);
    case PX_IINFO_MODEL_STATUS: return put_int(out, s->model_status);
    case PX_IINFO_PRIMAL_STATUS: return put_int(out, s->primal_status);
    case PX_IINFO_DUAL_STATUS: return put_int(out, s->dual_status);
    case PX_IINFO_BASIC_STATUS: return put_int(out, s->basic_status);
    case PX_IINFO_BAR_ITER: return put_int(out, s->bar_iter);
    case PX_IINFO_SIM_ITER: return put_int(out, s->sim_iter);
    case PX_IINFO_NLP_ITER: return put_int(out, s->nlp_iter);
    case PX_IINFO_ELAPSED_TIME: return put_int(out, (int)s->elapsed_time);
    case PX_DINFO_MSW_POBJ: return put_dbl(out, s->msw_pobj);
    case PX_IINFO_MSW_PASS: return put_int(out, s->msw_pass);
    case PX_IINFO_MSW_NSOL: return put_int(out, s->msw_nsol);
    case PX_IINFO_IPM_STATUS: return put_int(out, s->ipm_status);
    case PX_DINFO_IPM_POBJ: return put_dbl(out, s->ipm_pobj);
    case PX_DINFO_IPM_DOBJ: return put_dbl(out, s->ipm_dobj);
    case PX_DINFO_IPM_PINFEAS: return put_dbl(out, s->ipm_pinfeas);
    case PX_DINFO_IPM_DINFEAS: return put_dbl(out, s->ipm_dinfeas);
    case PX_IINFO_NLP_CALL_FUN: return put_int(out, s->nlp_call_fun);
    case PX_IINFO_NLP_CALL_DEV: return put_int(out, s->nlp_call_dev);
    case PX_IINFO_NLP_CALL_HES: return put_int(out, s->nlp_call_hes);
    default: return PXERR_INFO_NOT_AVAILABLE;
  }
}

int mip_info(const PXmodel *m, int id, void *out) {
  const mipsol_t *s = m->mipsol;
  double sense = m->obj_sense;
  if (!s) {
    if (id == PX_DINFO_MIP_OBJ) put_dbl(out, sense * 1e30);
    if (id == PX_DINFO_MIP_BESTBOUND) put_dbl(out, -sense * 1e30);
    return PXERR_INFO_NOT_AVAILABLE;
  }
  int st = s->status_override_on ? s->status_override : s->MIPstatus;
  if (!s->status_override_on && st != PX_STATUS_FEASIBLE && s->feasible_hint > 1) st = PX_STATUS_FEASIBLE;
  bool has_sol = has_solution_status(st) || s->feasible_hint > 1;
  auto clamp = [](int v) { return v < 0 ? kIntMax : v; };
  switch (id) {
    case PX_IINFO_MIP_STATUS: return put_int(out, st);
    case PX_DINFO_MIP_OBJ:
      if (!has_sol) {
        put_dbl(out, sense * 1e30);
        return PXERR_INFO_NOT_AVAILABLE;
      }
      return put_dbl(out, s->mip_obj);
    case PX_DINFO_MIP_PFEAS: case PX_DINFO_MIP_INTPFEAS:
      if (!has_sol) {
        put_dbl(out, 1e30);
        return PXERR_INFO_NOT_AVAILABLE;
      }
      return put_dbl(out, id == PX_DINFO_MIP_PFEAS ? s->pfeas : s->intpfeas);
    case PX_DINFO_MIP_BESTBOUND: return put_dbl(out, s->mip_bound);
    case PX_IINFO_MIP_SIM_ITER: return put_int(out, clamp(s->sim_iter));
    case PX_IINFO_MIP_BAR_ITER: return put_int(out, clamp(s->bar_iter));
    case PX_IINFO_MIP_NLP_ITER: return put_int(out, clamp(s->nlp_iter));
    case PX_IINFO_MIP_BRANCHCOUNT: return put_int(out, clamp(s->branch_count));
    case PX_IINFO_MIP_LPCOUNT: return put_int(out, clamp(s->lp_count));
    case PX_IINFO_MIP_ACTIVENODES: return put_int(out, s->active_nodes);
    case PX_IINFO_MIP_NEWIPSOL: return put_int(out, s->new_ipsol);
    case PX_IINFO_MIP_LTYPE: return put_int(out, s->ltype);
    case PX_DINFO_MIP_TOT_TIME: return put_dbl(out, s->tot_time);
    case PX_DINFO_MIP_OPT_TIME: return put_dbl(out, s->opt_time);
    case PX_DINFO_MIP_HEU_TIME: return put_dbl(out, s->heu_time);
    default: return PXERR_INFO_NOT_AVAILABLE;
  }
}

int gop_info(const PXmodel *m, int id, void *out) {
  const gopsol_t *g = m->gopsol;
  double sense = m->obj_sense;
  if (!g) {
    if (id == PX_DINFO_GOP_OBJ) put_dbl(out, sense * 1e30);
    if (id == PX_DINFO_GOP_BESTBOUND) put_dbl(out, -sense * 1e30);
    return PXERR_INFO_NOT_AVAILABLE;
  }
  auto clamp = [](int v) { return v < 0 ? kIntMax : v; };
  switch (id) {
    case PX_IINFO_GOP_STATUS: return put_int(out, g->GOPstatus);
    case PX_DINFO_GOP_OBJ:
      if (!has_solution_status(g->GOPstatus)) {
        put_dbl(out, sense * 1e30);
        return PXERR_INFO_NOT_AVAILABLE;
      }
      return put_dbl(out, g->gop_obj);
    case PX_DINFO_GOP_BESTBOUND: return put_dbl(out, g->gop_bestbound);
    case PX_IINFO_GOP_SIM_ITER: return put_int(out, clamp(g->sim_iter));
    case PX_IINFO_GOP_BAR_ITER: return put_int(out, clamp(g->bar_iter));
    case PX_IINFO_GOP_NLP_ITER: return put_int(out, clamp(g->nlp_iter));
    case PX_IINFO_GOP_BOX: return put_int(out, clamp(g->box_count));
    case PX_IINFO_GOP_LPCOUNT: return put_int(out, clamp(g->lp_count));
    case PX_IINFO_GOP_NLPCOUNT: return put_int(out, clamp(g->nlp_count));
    case PX_IINFO_GOP_MIPCOUNT: return put_int(out, clamp(g->mip_count));
    case PX_IINFO_GOP_SUBITER: return put_int(out, clamp(g->sim_iter + g->bar_iter + g->nlp_iter));
    default: return PXERR_INFO_NOT_AVAILABLE;
  }
}

// Problem class name: LP, QP, QCP, QCQP, CONIC, NLP, SDP with "MI" for
// models with integer variables.
void class_name(const PXmodel *m, char *out) {
  kind_counts k = count_kinds(m);
  bool mi = k.cont != m->n_vars;
  const char *base = nullptr;
  if (m->n_posd > 0) base = "SDP";
  else if (m->n_nlp_nonzeros == 0 && m->n_nlp_obj_vars == 0 && m->n_qc_nonzeros == 0 && m->n_cone_nonzeros == 0) base = "LP";
  else if (m->n_nlp_nonzeros > 0 || m->n_nlp_obj_vars > 0) base = "NLP";
  else if (m->n_cone_nonzeros > 0) base = "CONIC";
  else {
    bool obj = false, rows = false;
    for (int b = 0; b < m->n_qc_blocks; ++b) (m->qc_block_row[b] < 0 ? obj : rows) = true;
    if (obj && rows) base = "QCQP";
    else if (obj) base = "QP";
    else if (rows) base = "QCP";
  }
  if (!base) return;
  std::strcpy(out, mi ? "MI" : "");
  std::strcat(out, base);
}

int class_code(const PXmodel *m) {
  kind_counts k = count_kinds(m);
  int code = (k.bin + k.integer) > 0 ? 15 : 10;
  if (m->n_qc_nonzeros > 0) code += 1;
  else if (m->n_cone_nonzeros > 0 || m->n_posd > 0) code += 2;
  else if (m->n_nlp_nonzeros > 0 || m->n_nlp_obj_vars > 0) code += 3;
  return code;
}

}  // namespace

// Name of the platform a letter stands for.
const char *pxi_platform_name(char c) {
  switch (c) {
    case 'B': return "Windows 64x86";
    case 'C': return "Windows Itanium";
    case 'D': return "Linux 64x86";
    case 'E': return "Linux Itanium";
    case 'F': return "MacOSX 32x86";
    case 'G': return "Linux 64arm";
    case 'H': return "MacOSX 64arm";
    case 'I': return "Solaris Sparc 64-bit";
    case 'J': return "MacOSX 64x86";
    case 'K': return "Solaris 32x86";
    case 'L': return "Linux 32x86";
    case 'M': return "Solaris 64x86";
    case 'O': return "HP Unix 64-bit";
    case 'P': return "HP Unix 32-bit";
    case 'Q': return "Linux Arm64";
    case 'R': return "Linux Arm32";
    case 'S': return "Solaris Sparc 32-bit";
    case 'W': return "Windows 32x86";
    default: return "? (unknown)";
  }
}

int PXgetLibArch(char *name, char *code) {
  char c = 0;
  (void)pxi_platform_letter(&c);
  if (code) *code = c;
  if (name) {
    std::strcpy(name, pxi_platform_name(c));
    return (int)std::strlen(name);
  }
  return code ? (int)c : 0;
}

int PXgetDimensions(pPXmodel m, int *nv, int *nc, int *ncone, int *nnz, int *nqnz, int *nconenz,
                    int *nnlpnz, int *nnlpobj, int *lvar, int *lcon, int *lcone) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0) return PXERR_INFO_NOT_AVAILABLE;
  if (nv) *nv = m->n_vars;
  if (nc) *nc = m->n_cons;
  if (ncone) *ncone = m->n_cones;
  if (nnz) *nnz = m->n_nonzeros;
  if (nqnz) *nqnz = m->n_qc_nonzeros;
  if (nconenz) *nconenz = m->n_cone_nonzeros;
  if (nnlpnz) *nnlpnz = m->n_nlp_nonzeros;
  if (nnlpobj) *nnlpobj = m->n_nlp_obj_vars;
  if (lvar) *lvar = name_len(m->var_name_text, m->var_name_off, m->n_vars);
  if (lcon) *lcon = name_len(m->con_name_text, m->con_name_off, m->n_cons);
  if (lcone) *lcone = name_len(m->cone_name_text, m->cone_name_off, m->n_cones);
  return 0;
}

int PXgetInfo(pPXmodel m, int id, void *out) {
  if (!out) return 0;
  char letter = 0;
  (void)pxi_platform_letter(&letter);
  if (!m) {
    switch (id) {
      case 990: return put_int(out, 14);
      case 991: return put_int(out, 0);
      case 992: return put_int(out, 5099);
      case 993: return put_int(out, 308);
      case PX_IINFO_ARCH_ID: return put_int(out, (int)letter);
      case 11236: std::strcpy((char *)out, pxi_platform_name(letter)); return 0;
      case 11242: std::strcpy((char *)out, "*?*"); return 0;
      default: return PXERR_ILLEGAL_NULL_POINTER;
    }
  }
  if (id == -99999) {
    *(intptr_t *)out = (intptr_t)m->parent_model;
    return 0;
  }
  switch (id) {
    case 990: case 991: case 992: case 993: case 1022: return PXgetModelIntParameter(m, id, (int *)out);
    case PX_IINFO_ARCH_ID: return put_int(out, (int)letter);
    case 11236: std::strcpy((char *)out, pxi_platform_name(letter)); return 0;
    case PX_IINFO_NUM_VARS: return PXgetDimensions(m, (int *)out, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    case PX_IINFO_NUM_CONS: return PXgetDimensions(m, 0, (int *)out, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    case PX_IINFO_NUM_CONES: return PXgetDimensions(m, 0, 0, (int *)out, 0, 0, 0, 0, 0, 0, 0, 0);
    case PX_IINFO_NUM_NONZ: return PXgetDimensions(m, 0, 0, 0, (int *)out, 0, 0, 0, 0, 0, 0, 0);
    case PX_IINFO_NUM_QC_NONZ: return PXgetDimensions(m, 0, 0, 0, 0, (int *)out, 0, 0, 0, 0, 0, 0);
    case PX_IINFO_NUM_CONE_NONZ: return PXgetDimensions(m, 0, 0, 0, 0, 0, (int *)out, 0, 0, 0, 0, 0);
    case PX_IINFO_NUM_NLP_NONZ: return PXgetDimensions(m, 0, 0, 0, 0, 0, 0, (int *)out, 0, 0, 0, 0);
    case PX_IINFO_NUM_NLPOBJ_NONZ: return PXgetDimensions(m, 0, 0, 0, 0, 0, 0, 0, (int *)out, 0, 0, 0);
    case PX_IINFO_LEN_VARNAMES: return PXgetDimensions(m, 0, 0, 0, 0, 0, 0, 0, 0, (int *)out, 0, 0);
    case PX_IINFO_LEN_CONNAMES: return PXgetDimensions(m, 0, 0, 0, 0, 0, 0, 0, 0, 0, (int *)out, 0);
    case PX_IINFO_LEN_CONENAMES: return PXgetDimensions(m, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, (int *)out);
    case PX_IINFO_NUM_NLP_CONS: return put_int(out, m->n_nonlinear_rows);
    case PX_IINFO_NUM_NLP_VARS: return put_int(out, m->n_nonlinear_vars);
    case 11057: case 11058: {  // instruction code length, number-table size
      int code_len = 0, num_count = 0;
      pxi_instr_counts(m, &code_len, &num_count);
      return put_int(out, id == 11057 ? code_len : num_count);
    }
    case PX_IINFO_ERR_OPTIM: return put_int(out, m->last_error);
    case PX_SINFO_MODEL_FILENAME:
      std::strcpy((char *)out, m->model_file ? m->model_file : "");
      return 0;
    case 11242: class_name(m, (char *)out); return 0;
    case 12952: case 12956: return put_int(out, class_code(m));
    default: break;
  }
  if (m->model_state != PX_STATUS_UNLOADED) {
    kind_counts k = count_kinds(m);
    switch (id) {
      case PX_IINFO_NUM_BIN: return put_int(out, k.bin + m->n_set_nonzeros + m->n_semicont);
      case PX_IINFO_NUM_INT: return put_int(out, k.integer);
      case PX_IINFO_NUM_CONT: return put_int(out, k.cont);
      case PX_IINFO_NUM_CONS_L: return put_int(out, k.cons_l);
      case PX_IINFO_NUM_CONS_E: return put_int(out, k.cons_e);
      case PX_IINFO_NUM_CONS_G: return put_int(out, k.cons_g);
      case PX_IINFO_NUM_CONS_R: return put_int(out, k.cons_r);
      case PX_IINFO_NUM_CONS_N: return put_int(out, k.cons_n);
      case PX_IINFO_NUM_VARS_LB: return put_int(out, k.v_lb);
      case PX_IINFO_NUM_VARS_UB: return put_int(out, k.v_ub);
      case PX_IINFO_NUM_VARS_LUB: return put_int(out, k.v_lub);
      case PX_IINFO_NUM_VARS_FR: return put_int(out, k.v_fr);
      case PX_IINFO_NUM_VARS_FX: return put_int(out, k.v_fx);
      case PX_IINFO_NUM_VARS_CARD: return put_int(out, k.card);
      case PX_IINFO_NUM_VARS_SOS1: return put_int(out, k.sos1);
      case PX_IINFO_NUM_VARS_SOS2: return put_int(out, k.sos2);
      case PX_IINFO_NUM_VARS_SOS3: return put_int(out, k.sos3);
      case PX_IINFO_NUM_VARS_SCONT: return put_int(out, k.scont);
      default: break;
    }
  }
  if (id >= 11200 && id <= 11244) return lp_info(m, id, out);
  if ((id >= 11300 && id <= 11375) || (id >= 14000 && id <= 14004)) return mip_info(m, id, out);
  if (id >= 11600 && id <= 11635) return gop_info(m, id, out);
  const iis_info_t *iis = m->iis ? m->iis : (m->parent_model ? m->parent_model->iis : nullptr);
  const ius_info_t *ius = m->ius ? m->ius : (m->parent_model ? m->parent_model->ius : nullptr);
  switch (id) {
    case PX_IINFO_NUM_SUF_ROWS: return iis ? put_int(out, iis->n_suf_rows) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_NUM_IIS_ROWS: return iis ? put_int(out, iis->n_iis_rows) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_NUM_SUF_BNDS: return iis ? put_int(out, iis->n_suf_bnds) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_NUM_IIS_BNDS: return iis ? put_int(out, iis->n_iis_bnds) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_NUM_SUF_INTS: return iis ? put_int(out, iis->n_suf_ints) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_NUM_IIS_INTS: return iis ? put_int(out, iis->n_iis_ints) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_NUM_SUF_COLS: return ius ? put_int(out, ius->n_suf_cols) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_NUM_IUS_COLS: return ius ? put_int(out, ius->n_ius_cols) : PXERR_INFO_NOT_AVAILABLE;
    default: break;
  }
  return PXgetStocInfo(m, id, -1, out);
}

int PXgetIntInfo(pPXmodel m, int id, int *out) {
  if (info_kind_of(id) != 4 && !(id >= 990 && id <= 993) && id != 1022) return PXERR_INFO_NOT_AVAILABLE;
  return PXgetInfo(m, id, out);
}

int PXgetDouInfo(pPXmodel m, int id, double *out) {
  if (info_kind_of(id) != 8) return PXERR_INFO_NOT_AVAILABLE;
  return PXgetInfo(m, id, out);
}

int PXgetDataType(void *, int id) {
  int k = info_kind_of(id);
  if (k >= 0) return k;
  if (id == 6630 || id == 6631) return 0;
  const pxi_param_field *f = pxi_param_field_find(id);
  if (f) {
    pxi_builtin_table_prepare();
    const char *name = pxi_pardict_macro_name(pxi_builtin_params, pxi_builtin_param_count, id);
    if (name && std::strncmp(name, "PX_IPARAM_", 10) == 0) return 4;
    return f->rep == PXI_REP_DOUBLE ? 8 : 4;
  }
  if (id == PX_IPARAM_OBJSENSE || id == PX_IPARAM_SOL_REPORT_STYLE || id == PX_IPARAM_INSTRUCT_LOADTYPE ||
      id == PX_IPARAM_STRING_LENLMT || id == PX_IPARAM_USE_NAMEDATA)
    return 4;
  if (id == PX_DPARAM_OBJPRINTMUL) return 8;
  return -1;
}

int PXgetSolution(pPXmodel m, int kind, double *out) {
  if (!m || !out) return PXERR_ILLEGAL_NULL_POINTER;
  const sol_t *s = m->sol;
  if (!s || s->model_status == PX_STATUS_INFORUNB || m->model_state == PX_STATUS_UNLOADED ||
      m->data_lock < 0)
    return PXERR_INFO_NOT_AVAILABLE;
  if (kind < 11 || kind > 18) return 0;
  int ipmsol = 0;
  (void)PXgetModelIntParameter(m, PX_IPARAM_SOLVER_IPMSOL, &ipmsol);
  bool ipm_kind = kind >= 15;
  bool use_ipm_arrays = ipm_kind && !(m->n_qc_nonzeros > 0 || ipmsol);
  if (!ipm_kind && (ipmsol || s->basic_status == PX_STATUS_UNLOADED)) return PXERR_INFO_NOT_AVAILABLE;
  if (ipm_kind && !(m->n_qc_nonzeros > 0 || ipmsol || s->ipm_status != PX_STATUS_UNLOADED))
    return PXERR_INFO_NOT_AVAILABLE;
  int base = ipm_kind ? kind - 4 : kind;
  const double *src = nullptr;
  int n = 0;
  switch (base) {
    case 11: src = use_ipm_arrays ? s->ipm_primal : s->primal; n = m->n_vars; break;
    case 12: src = use_ipm_arrays ? s->ipm_dual : s->dual; n = pxi_sol_row_count(m); break;
    case 13: src = use_ipm_arrays ? s->ipm_slack : s->slack; n = pxi_sol_row_count(m); break;
    case 14: src = use_ipm_arrays ? s->ipm_redcost : s->redcost; n = m->n_vars; break;
  }
  if (!src && n > 0) return PXERR_INFO_NOT_AVAILABLE;
  if (n > 0) std::memcpy(out, src, sizeof(double) * (size_t)n);
  return 0;
}

// The whole LP (or interior-point, kind -1) solution in one call; the first
// error met is the result, and what was fetched before it stays written.
int PXgetSolution2(pPXmodel m, int kind, int *model_status, int *primal_status, int *dual_status,
                   int *basic_status, int *cstat, int *rstat, double *primal, double *slack, double *dual,
                   double *redcost, double *pobj, double *dobj, double *pinf, double *dinf) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->sol || m->model_state == PX_STATUS_UNLOADED) return PXERR_INFO_NOT_AVAILABLE;
  int ps = 0, ds = 0, bs = 0;
  double po = 0, dob = 0, pi = 0, di = 0;
  int rc = PXgetSolutionInfo(m, nullptr, nullptr, nullptr, nullptr, nullptr, &ps, &ds, &bs, &po, &dob, &pi, &di);
  if (rc != 0) return rc;
  if (primal_status) *primal_status = ps;
  if (dual_status) *dual_status = ds;
  if (basic_status) *basic_status = bs;
  if (pobj) *pobj = po;
  if (dobj) *dobj = dob;
  if (pinf) *pinf = pi;
  if (dinf) *dinf = di;
  if (model_status) {
    rc = PXgetInfo(m, PX_IINFO_MODEL_STATUS, model_status);
    if (rc != 0) return rc;
  }
  if (bs == PX_STATUS_UNLOADED) return PXERR_INFO_NOT_AVAILABLE;
  const sol_t *s = m->sol;
  const int rows = pxi_sol_row_count(m);
  if (cstat && m->n_vars > 0) {
    if (!s->var_basis) return PXERR_INFO_NOT_AVAILABLE;
    std::memcpy(cstat, s->var_basis, sizeof(int) * (size_t)m->n_vars);
  }
  if (rstat && rows > 0) {
    if (!s->con_basis) return PXERR_INFO_NOT_AVAILABLE;
    std::memcpy(rstat, s->con_basis, sizeof(int) * (size_t)rows);
  }
  const int base = kind == -1 ? 15 : 11;
  double *out[4] = {primal, dual, slack, redcost};
  for (int k = 0; k < 4; ++k)
    if (out[k]) {
      rc = PXgetSolution(m, base + k, out[k]);
      if (rc != 0) return rc;
    }
  return 0;
}

int PXgetErrorRowIndex(pPXmodel m, int *row) {
  if (!m || !row) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->sol || m->sol->model_status != PX_STATUS_NUMERICAL_ERROR) return PXERR_INFO_NOT_AVAILABLE;
  *row = m->error_row;
  return 0;
}
