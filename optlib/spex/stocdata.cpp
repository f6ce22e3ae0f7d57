/*
 * stocdata.cpp - the stochastic data record of a model and its load, add
 * and get entries: stages, stochastic parameters, random events, sample
 * sizes, the target correlation and chance constraints; the stochastic
 * information items; and the release of the record with the model.
 */
#include "spex/stocdata.h"

#include <cmath>
#include <new>
#include <set>
#include <utility>

#include "base/env.h"
#include "base/alloc.h"
#include "base/model.h"
#include "base/param_fields.h"
#include "base/param_services.h"
#include "base/partable.h"
#include "spex/sampler.h"

namespace pxi::sp {

StocData *stoc_of(pxModel *m) { return m ? static_cast<StocData *>(m->stoc) : nullptr; }

void invalidate_solution(StocData *sd) {
  sd->tree = Tree{};
  if (sd->deq.model && sd->model && sd->model->env) {
    // Only a model still on the environment's list is ours to delete.
    for (pxi_model_node *n = sd->model->env->models; n; n = n->next) {
      if (n->model == sd->deq.model) {
        (void)PXdeleteModel(&sd->deq.model);
        break;
      }
    }
  }
  sd->deq = Deteq{};
  sd->status = PX_STATUS_UNLOADED;
}

int spar_count(const StocData *sd) {
  if (sd->model && sd->model->has_instr) return sd->model->n_spars;
  return (int)spar_positions(sd).size();
}

std::vector<Elem> spar_positions(const StocData *sd) {
  std::vector<Elem> out;
  std::set<std::pair<int, int>> seen;
  auto add = [&](const Elem &e) {
    if (seen.insert({e.row, e.col}).second) out.push_back(Elem{e.row, e.col, 0});
  };
  for (const Event &ev : sd->events) {
    if (ev.type == kEvBlock) {
      for (const auto &r : ev.realz)
        for (const Elem &e : r) add(e);
    } else {
      add(ev.pos);
    }
  }
  return out;
}

}  // namespace pxi::sp

using pxi::sp::Elem;
using pxi::sp::Event;
using pxi::sp::StocData;
using pxi::sp::stoc_of;

namespace {

constexpr double kEps = 2.220446049250313e-16;

// The model's stochastic data, made when absent.
[[nodiscard]] int ensure_stoc(pxModel *m, StocData **out) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->stoc) {
    auto *sd = new (std::nothrow) StocData;
    if (!sd) return PXERR_OUT_OF_MEMORY;
    sd->model = m;
    m->stoc = sd;
  }
  *out = stoc_of(m);
  return 0;
}

// The model's stochastic data, or the code for its absence.
[[nodiscard]] int need_stoc(pxModel *m, StocData **out) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  *out = stoc_of(m);
  return *out ? 0 : PXERR_STOC_MODEL_NOT_LOADED;
}

[[nodiscard]] int load_stages(StocData *sd, int n, const int *stages, std::vector<int> *dst) {
  if (!stages) return PXERR_ILLEGAL_NULL_POINTER;
  if (sd->n_stages < 1) return PXERR_STOC_STAGES_NOT_SET;
  for (int i = 0; i < n; ++i)
    if (stages[i] < -1 || stages[i] >= sd->n_stages) return PXERR_STOC_STAGE_INDEX_INVALID;
  dst->assign(stages, stages + n);
  pxi::sp::invalidate_solution(sd);
  return 0;
}

[[nodiscard]] int get_stages(pxModel *m, int *out, bool rows) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(m, &sd));
  if (!out) return PXERR_ILLEGAL_NULL_POINTER;
  if (sd->n_stages < 1) return PXERR_STOC_STAGES_NOT_SET;
  const std::vector<int> &v = rows ? sd->row_stage : sd->col_stage;
  const int n = rows ? m->n_cons : m->n_vars;
  if (v.empty() || (int)v.size() != n) return PXERR_INFO_NOT_AVAILABLE;
  for (int i = 0; i < n; ++i) out[i] = v[(size_t)i];
  return 0;
}

bool instr_core(const StocData *sd) { return sd->model->has_instr && sd->spar_table; }

int stage_of_row(const StocData *sd, int i) {
  return i >= 0 && i < (int)sd->row_stage.size() ? sd->row_stage[(size_t)i] : -1;
}
int stage_of_col(const StocData *sd, int j) {
  return j >= 0 && j < (int)sd->col_stage.size() ? sd->col_stage[(size_t)j] : -1;
}

// Checks the position of one element and gives its stage: by parameter
// index on an instruction-list core, else by row and column.
[[nodiscard]] int locate(const StocData *sd, int row, int col, int stv, Elem *pos, int *stage) {
  const pxModel *m = sd->model;
  if (instr_core(sd)) {
    if (stv < 0 || stv >= (int)sd->spar_stage.size()) return PXERR_INDEX_OUT_OF_RANGE;
    *pos = Elem{stv, pxi::sp::kColInstr, 0};
    *stage = sd->spar_stage[(size_t)stv];
    return 0;
  }
  if (m->has_instr) return PXERR_STOC_NO_SPARS_IN_CORE;
  const bool col_ok = col >= 0 && col < m->n_vars, row_ok = row >= 0 && row < m->n_cons;
  if (col == pxi::sp::kColRhs && row_ok) {
    *stage = stage_of_row(sd, row);
  } else if (row >= -4 && row <= -1 && col_ok) {
    *stage = stage_of_col(sd, col);
  } else if (row_ok && col_ok) {
    // A coefficient belongs to its row's period (never before its column's).
    const int rs = stage_of_row(sd, row), cs = stage_of_col(sd, col);
    *stage = rs < 0 || cs < 0 ? -1 : (rs > cs ? rs : cs);
  } else {
    return PXERR_INDEX_OUT_OF_RANGE;
  }
  if (*stage < 0) return PXERR_PARAMETER_OUT_OF_RANGE;
  *pos = Elem{row, col, 0};
  return 0;
}

[[nodiscard]] int check_rule(int rule) { return rule < 0 || rule > 2 ? PXERR_PARAMETER_OUT_OF_RANGE : 0; }

[[nodiscard]] int check_probs(int n, const double *p) {
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += p[i];
  return sum >= 1.001 || sum <= 0.999 ? PXERR_STOC_STRUCTURE_INVALID_CDF : 0;
}

// The k-th event of a kind (0 discrete independent, 1 parametric, 2 block).
[[nodiscard]] int kth_event(pxModel *m, int kind, int k, const Event **out) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(m, &sd));
  if (sd->events.empty()) return PXERR_INFO_NOT_AVAILABLE;
  int seen = 0;
  for (const Event &ev : sd->events) {
    const int ek = ev.type == pxi::sp::kEvIndep ? 0 : (ev.type == pxi::sp::kEvBlock ? 2 : 1);
    if (ek != kind) continue;
    if (seen++ == k) {
      *out = &ev;
      return 0;
    }
  }
  return PXERR_INDEX_OUT_OF_RANGE;
}

// Position outputs of the getters: an instruction operand reports its
// parameter index with column -8; a linear position reports parameter 0.
void put_position(const Elem &e, int *row, int *col, int *stv, int linear_stv) {
  const bool instr = e.col == pxi::sp::kColInstr;
  if (row) *row = instr ? -1 : e.row;
  if (col) *col = e.col;
  if (stv) *stv = instr ? e.row : linear_stv;
}

template <typename T>
[[nodiscard]] int put(void *out, T v) {
  *static_cast<T *>(out) = v;
  return 0;
}

}  // namespace

extern "C" {

PXAPI int PXsetModelStocIntParameter(pPXmodel pModel, int nParameter, int nValue) {
  if (!pModel) return PXERR_ILLEGAL_NULL_POINTER;
  const pxi_param_field *f = pxi_param_field_find(nParameter);
  int lo = 0, hi = 0;
  if (!f || f->block != PXI_BLK_STOC || f->rep != PXI_REP_INT ||
      pxi_pardict_get_range_int(pModel->param_dict, pModel->param_dict_count, nParameter, &lo, &hi) != 0 ||
      (lo < hi && (nValue < lo || nValue > hi)))  // an empty range in the table means none is given
    return PXERR_PARAMETER_OUT_OF_RANGE;
  return PXsetModelStocParameter(pModel, nParameter, &nValue);
}

PXAPI int PXsetModelStocDouParameter(pPXmodel pModel, int nParameter, double dValue) {
  if (!pModel) return PXERR_ILLEGAL_NULL_POINTER;
  const pxi_param_field *f = pxi_param_field_find(nParameter);
  double lo = 0, hi = 0;
  if (!f || f->block != PXI_BLK_STOC || f->rep != PXI_REP_DOUBLE ||
      pxi_pardict_get_range_dou(pModel->param_dict, pModel->param_dict_count, nParameter, &lo, &hi) != 0 ||
      (lo < hi && (dValue < lo || dValue > hi)))
    return PXERR_PARAMETER_OUT_OF_RANGE;
  return PXsetModelStocParameter(pModel, nParameter, &dValue);
}

PXAPI int PXsetNumStages(pPXmodel pModel, int numStages) {
  StocData *sd = nullptr;
  PXI_CALL(ensure_stoc(pModel, &sd));
  if (numStages < 1) return PXERR_STOC_NUMBER_STAGES_CORE_MODEL;
  if (numStages != sd->n_stages) {
    sd->row_stage.clear();
    sd->col_stage.clear();
  }
  sd->n_stages = numStages;
  pxi::sp::invalidate_solution(sd);
  return 0;
}

PXAPI int PXloadConstraintStages(pPXmodel pModel, int *panRstage) {
  StocData *sd = nullptr;
  PXI_CALL(ensure_stoc(pModel, &sd));
  return load_stages(sd, pModel->n_cons, panRstage, &sd->row_stage);
}

PXAPI int PXloadVariableStages(pPXmodel pModel, int *panCstage) {
  StocData *sd = nullptr;
  PXI_CALL(ensure_stoc(pModel, &sd));
  return load_stages(sd, pModel->n_vars, panCstage, &sd->col_stage);
}

PXAPI int PXloadStageData(pPXmodel pModel, int numStages, int *panRstage, int *panCstage) {
  PXI_CALL(PXsetNumStages(pModel, numStages));
  PXI_CALL(PXloadVariableStages(pModel, panCstage));
  return PXloadConstraintStages(pModel, panRstage);
}

PXAPI int PXgetConstraintStages(pPXmodel pModel, int *panStage) { return get_stages(pModel, panStage, true); }

PXAPI int PXgetVariableStages(pPXmodel pModel, int *panStage) { return get_stages(pModel, panStage, false); }

PXAPI int PXloadStocParData(pPXmodel pModel, int *panSparStage, double *padSparValue) {
  StocData *sd = nullptr;
  PXI_CALL(ensure_stoc(pModel, &sd));
  if (!pModel->has_instr) return 0;  // a linear core keeps no parameter table
  const int n = pModel->n_spars;
  if (n < 1) return PXERR_STOC_NO_SPARS_IN_CORE;
  if (!panSparStage) return PXERR_ILLEGAL_NULL_POINTER;
  for (int i = 0; i < n; ++i)
    if (panSparStage[i] < 0 || panSparStage[i] >= sd->n_stages) return PXERR_STOC_STAGE_INDEX_INVALID;
  sd->spar_stage.assign(panSparStage, panSparStage + n);
  sd->spar_value.assign((size_t)n, 0.0);
  if (padSparValue)
    for (int i = 0; i < n; ++i) sd->spar_value[(size_t)i] = padSparValue[i];
  sd->spar_table = true;
  pxi::sp::invalidate_solution(sd);
  return 0;
}

PXAPI int PXgetStocParData(pPXmodel pModel, int *panSparStage, double *padSparValue) {
  if (!pModel || !padSparValue) return PXERR_ILLEGAL_NULL_POINTER;
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!sd->spar_table) return PXERR_STOC_NO_SPARS_IN_CORE;
  for (size_t i = 0; i < sd->spar_stage.size(); ++i) {
    if (panSparStage) panSparStage[i] = sd->spar_stage[i];
    padSparValue[i] = sd->spar_value[i];
  }
  return 0;
}

PXAPI int PXaddDiscreteIndep(pPXmodel pModel, int iRow, int jCol, int iStv, int nRealizations, double *padProbs,
                             double *padVals, int iModifyRule) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  PXI_CALL(check_rule(iModifyRule));
  if (nRealizations > 0 && (!padProbs || !padVals)) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(check_probs(nRealizations, padProbs));
  Event ev;
  PXI_CALL(locate(sd, iRow, jCol, iStv, &ev.pos, &ev.stage));
  ev.type = pxi::sp::kEvIndep;
  ev.rule = iModifyRule;
  ev.probs.assign(padProbs, padProbs + nRealizations);
  ev.vals.assign(padVals, padVals + nRealizations);
  sd->events.push_back(std::move(ev));
  pxi::sp::invalidate_solution(sd);
  return 0;
}

PXAPI int PXaddDiscreteBlocks(pPXmodel pModel, int iStage, int nRealzBlock, double *padProb, int *pakStart,
                              int *paiRows, int *paiCols, int *paiStvs, double *padVals, int iModifyRule) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  PXI_CALL(check_rule(iModifyRule));
  if (nRealzBlock <= 0) return PXERR_PARAMETER_OUT_OF_RANGE;
  if (iStage < 0 || iStage >= sd->n_stages) return PXERR_INDEX_OUT_OF_RANGE;
  if (!padProb || !pakStart) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(check_probs(nRealzBlock, padProb));
  Event ev;
  ev.type = pxi::sp::kEvBlock;
  ev.stage = iStage;
  ev.rule = iModifyRule;
  ev.probs.assign(padProb, padProb + nRealzBlock);
  ev.realz.resize((size_t)nRealzBlock);
  for (int r = 0; r < nRealzBlock; ++r) {
    if (pakStart[r + 1] < pakStart[r]) return PXERR_ERROR_IN_INPUT;
    for (int k = pakStart[r]; k < pakStart[r + 1]; ++k) {
      if (!padVals) return PXERR_ILLEGAL_NULL_POINTER;
      int row = -1, col = -1, stv = -1, stage = -1;
      if (instr_core(sd)) {
        if (!paiStvs) return PXERR_ILLEGAL_NULL_POINTER;
        stv = paiStvs[k];
      } else {
        if (!paiRows || !paiCols) return PXERR_ILLEGAL_NULL_POINTER;
        row = paiRows[k], col = paiCols[k];
      }
      Elem e;
      PXI_CALL(locate(sd, row, col, stv, &e, &stage));
      // Every entry of a block belongs to the block's own period.
      if (stage != iStage) return PXERR_STOC_CORE_TIME_DATA_INCONSISTENT;
      e.value = padVals[k];
      ev.realz[(size_t)r].push_back(e);
    }
  }
  sd->events.push_back(std::move(ev));
  pxi::sp::invalidate_solution(sd);
  return 0;
}

PXAPI int PXaddParamDistIndep(pPXmodel pModel, int iRow, int jCol, int iStv, int nDistType, int nParams,
                              double *padParams, int iModifyRule) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  PXI_CALL(check_rule(iModifyRule));
  if (nParams > 3) return PXERR_ERROR_IN_INPUT;
  PXI_CALL(pxi::sp::dist_check_params(nDistType, nParams, padParams));
  Event ev;
  PXI_CALL(locate(sd, iRow, jCol, iStv, &ev.pos, &ev.stage));
  ev.type = nDistType;
  ev.rule = iModifyRule;
  ev.params.assign(padParams, padParams + nParams);
  int rc = 0;
  ev.sampler = PXsampCreate(pModel->env, nDistType, &rc);
  for (int i = 0; rc == 0 && i < nParams; ++i) rc = PXsampSetDistrParam(ev.sampler, i, padParams[i]);
  if (rc != 0) {
    (void)PXsampDelete(&ev.sampler);
    return rc;
  }
  sd->events.push_back(std::move(ev));
  pxi::sp::invalidate_solution(sd);
  return 0;
}

PXAPI int PXgetDiscreteIndep(pPXmodel pModel, int iEvent, int *pnDistType, int *piStage, int *piRow, int *pjCol,
                             int *piStv, int *pnRealizations, double *padProbs, double *padVals, int *piModifyRule) {
  const Event *ev = nullptr;
  PXI_CALL(kth_event(pModel, 0, iEvent, &ev));
  if (pnDistType) *pnDistType = ev->type;
  if (piStage) *piStage = ev->stage;
  if (piModifyRule) *piModifyRule = ev->rule;
  if (pnRealizations) *pnRealizations = ev->realizations();
  for (size_t r = 0; r < ev->probs.size(); ++r) {
    if (padProbs) padProbs[r] = ev->probs[r];
    if (padVals) padVals[r] = ev->vals[r];
  }
  put_position(ev->pos, piRow, pjCol, piStv, 0);
  return 0;
}

PXAPI int PXgetParamDistIndep(pPXmodel pModel, int iEvent, int *pnDistType, int *piStage, int *piRow, int *pjCol,
                              int *piStv, int *pnParams, double *padParams, int *piModifyRule) {
  const Event *ev = nullptr;
  PXI_CALL(kth_event(pModel, 1, iEvent, &ev));
  if (pnDistType) *pnDistType = ev->type;
  if (piStage) *piStage = ev->stage;
  if (piModifyRule) *piModifyRule = ev->rule;
  if (pnParams) *pnParams = (int)ev->params.size();
  for (size_t i = 0; padParams && i < ev->params.size(); ++i) padParams[i] = ev->params[i];
  put_position(ev->pos, piRow, pjCol, piStv, 0);
  return 0;
}

PXAPI int PXgetDiscreteBlocks(pPXmodel pModel, int iEvent, int *pnDistType, int *piStage, int *pnRealzBlock,
                              double *padProbs, int *piModifyRule) {
  const Event *ev = nullptr;
  PXI_CALL(kth_event(pModel, 2, iEvent, &ev));
  if (pnDistType) *pnDistType = ev->type;
  if (piStage) *piStage = ev->stage;
  if (piModifyRule) *piModifyRule = ev->rule;
  if (pnRealzBlock) *pnRealzBlock = ev->realizations();
  for (size_t r = 0; padProbs && r < ev->probs.size(); ++r) padProbs[r] = ev->probs[r];
  return 0;
}

PXAPI int PXgetDiscreteBlockOutcomes(pPXmodel pModel, int iEvent, int iRealz, int *pnRealz, int *paiArows,
                                     int *paiAcols, int *paiStvs, double *padVals) {
  const Event *ev = nullptr;
  PXI_CALL(kth_event(pModel, 2, iEvent, &ev));
  if (iRealz < 0 || iRealz >= ev->realizations()) return PXERR_INDEX_OUT_OF_RANGE;
  const auto &r = ev->realz[(size_t)iRealz];
  if (pnRealz) *pnRealz = (int)r.size();
  for (size_t k = 0; k < r.size(); ++k) {
    put_position(r[k], paiArows ? &paiArows[k] : nullptr, paiAcols ? &paiAcols[k] : nullptr,
                 paiStvs ? &paiStvs[k] : nullptr, -99);
    if (padVals) padVals[k] = r[k].value;
  }
  return 0;
}

PXAPI int PXloadSampleSizes(pPXmodel pModel, int *panSampleSize) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!panSampleSize) return PXERR_ILLEGAL_NULL_POINTER;
  if (sd->n_stages < 1) return PXERR_STOC_STAGES_NOT_SET;
  if (!sd->sample_sizes.empty()) return PXERR_STOC_MODEL_ALREADY_CONTAINS_SAMPLED;
  std::vector<int> sizes((size_t)sd->n_stages, 1);
  bool any = false;
  for (int t = 1; t < sd->n_stages; ++t) {
    if (panSampleSize[t] == 0) return PXERR_PARAMETER_OUT_OF_RANGE;
    sizes[(size_t)t] = panSampleSize[t];
    any = any || panSampleSize[t] > 0;
  }
  if (!sd->chances.empty()) sizes[0] = panSampleSize[0];
  if (!any && sd->chances.empty()) return PXERR_STOC_SAMPLE_SIZE_INVALID;
  sd->sample_sizes = std::move(sizes);
  pxi::sp::invalidate_solution(sd);
  return 0;
}

PXAPI int PXgetSampleSizes(pPXmodel pModel, int *panSampleSize) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!panSampleSize) return PXERR_ILLEGAL_NULL_POINTER;
  if (sd->n_stages < 1) return PXERR_STOC_STAGES_NOT_SET;
  if (sd->sample_sizes.empty()) return PXERR_INFO_NOT_AVAILABLE;
  for (size_t t = 0; t < sd->sample_sizes.size(); ++t) panSampleSize[t] = sd->sample_sizes[t];
  return 0;
}

PXAPI int PXloadCorrelationMatrix(pPXmodel pModel, int nDim, int nCorrType, int nQCnnz, int *paiQCcols1,
                                  int *paiQCcols2, double *padQCcoef) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!sd->sample_sizes.empty()) return PXERR_STOC_SAMPLE_POINTS_ALREADY_GENERATED;
  const int n = pxi::sp::spar_count(sd);
  if (nDim < 0 || nDim > n) return PXERR_PARAMETER_OUT_OF_RANGE;
  if (n != (int)sd->events.size()) return PXERR_STOC_SAMPLING_ALLOWED_RANDOM_PARAMETERS;
  if (nCorrType < 0 || nCorrType > 2) return PXERR_PARAMETER_OUT_OF_RANGE;
  PXI_CALL(PXsetModelStocParameter(pModel, PX_IPARAM_STOC_CORRELATION_TYPE, &nCorrType));
  if (nQCnnz < 0) return PXERR_PARAMETER_OUT_OF_RANGE;
  if (nQCnnz > 0 && (!paiQCcols1 || !paiQCcols2 || !padQCcoef)) return PXERR_ILLEGAL_NULL_POINTER;
  sd->corr_loaded = false;
  sd->corr_i1.clear(), sd->corr_i2.clear(), sd->corr_v.clear();
  std::vector<int> diag((size_t)n, 0);
  int ndiag = 0;
  for (int k = 0; k < nQCnnz; ++k) {
    const int a = paiQCcols1[k], b = paiQCcols2[k];
    if (a < 0 || a >= n || b < 0 || b >= n) return PXERR_INDEX_OUT_OF_RANGE;
    if (a == b) {
      if (std::fabs(padQCcoef[k]) - 1 > kEps) return PXERR_PARAMETER_OUT_OF_RANGE;
      ++diag[(size_t)a];
      ++ndiag;
    }
    sd->corr_i1.push_back(a);
    sd->corr_i2.push_back(b);
    sd->corr_v.push_back(padQCcoef[k]);
  }
  if (ndiag > n) return PXERR_PARAMETER_OUT_OF_RANGE;
  for (int j = 0; j < n; ++j) {
    if (diag[(size_t)j] > 0) continue;
    sd->corr_i1.push_back(j);
    sd->corr_i2.push_back(j);
    sd->corr_v.push_back(1.0);
  }
  sd->corr_dim = ndiag < n ? n : nDim;
  sd->corr_loaded = true;
  return 0;
}

PXAPI int PXgetCorrelationMatrix(pPXmodel pModel, int iFlag, int nCorrType, int *pnQCnnz, int *paiQCcols1,
                                 int *paiQCcols2, double *padQCcoef) {
  (void)iFlag;
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!sd->corr_loaded) return PXERR_INFO_NOT_AVAILABLE;
  // The correlation that drawn samples induce needs sample points, which
  // this build does not draw.
  if (nCorrType != -1) return PXERR_INFO_NOT_AVAILABLE;
  if (pnQCnnz) *pnQCnnz = (int)sd->corr_v.size();
  for (size_t k = 0; k < sd->corr_v.size(); ++k) {
    if (paiQCcols1) paiQCcols1[k] = sd->corr_i1[k];
    if (paiQCcols2) paiQCcols2[k] = sd->corr_i2[k];
    if (padQCcoef) padQCcoef[k] = sd->corr_v[k];
  }
  return 0;
}

PXAPI int PXaddChanceConstraint(pPXmodel pModel, int iSense, int nCons, int *paiCons, double dPrLevel,
                                double dObjWeight) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!paiCons) return PXERR_ILLEGAL_NULL_POINTER;
  if (iSense != 'G' && iSense != 'L') return PXERR_BAD_CONSTRAINT_TYPE;
  if (sd->n_stages != 1) return PXERR_STOC_NUMBER_STAGES_CORE_MODEL;
  if (!(dPrLevel >= 0 && dPrLevel <= 1)) return PXERR_STOC_PROBABABILITY_VALUE_INVALID;
  if (nCons < 0 || nCons > pModel->n_cons) return PXERR_PARAMETER_OUT_OF_RANGE;
  if ((int)sd->row_owner.size() != pModel->n_cons) sd->row_owner.assign((size_t)pModel->n_cons, -99);
  for (int k = 0; k < nCons; ++k)
    if (paiCons[k] < 0 || paiCons[k] >= pModel->n_cons) return PXERR_ROW_INDEX_OUT_OF_RANGE;
  // Check every row before marking any, so a refused constraint leaves no trace.
  std::set<int> rows;
  for (int k = 0; k < nCons; ++k)
    if (sd->row_owner[(size_t)paiCons[k]] != -99 || !rows.insert(paiCons[k]).second)
      return PXERR_STOC_ROWS_ALREADY_BELONG_ANOTHER;
  pxi::sp::Chance c;
  c.sense = iSense;
  c.rows.assign(paiCons, paiCons + nCons);
  c.prob = dPrLevel;
  c.weight = dObjWeight;
  for (int r : c.rows) sd->row_owner[(size_t)r] = (int)sd->chances.size();
  sd->chances.push_back(std::move(c));
  pxi::sp::invalidate_solution(sd);
  return 0;
}

PXAPI int PXgetChanceConstraint(pPXmodel pModel, int iChance, int *piSense, int *pnCons, int *paiCons,
                                double *pdProb, double *pdObjWeight) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (sd->chances.empty()) return PXERR_INFO_NOT_AVAILABLE;
  if (iChance < 0 || iChance >= (int)sd->chances.size()) return PXERR_INDEX_OUT_OF_RANGE;
  const pxi::sp::Chance &c = sd->chances[(size_t)iChance];
  if (piSense) *piSense = c.sense;
  if (pnCons) *pnCons = (int)c.rows.size();
  for (size_t k = 0; paiCons && k < c.rows.size(); ++k) paiCons[k] = c.rows[k];
  if (pdProb) *pdProb = c.prob;
  if (pdObjWeight) *pdObjWeight = c.weight;
  return 0;
}

PXAPI int PXgetStocRowIndices(pPXmodel pModel, int *paiSrows) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!paiSrows) return PXERR_ILLEGAL_NULL_POINTER;
  std::set<int> rows;
  for (const Elem &e : pxi::sp::spar_positions(sd))
    if (e.row >= 0 && e.col != pxi::sp::kColInstr) rows.insert(e.row);
  if (rows.empty()) return PXERR_STOC_MODEL_NOT_LOADED;
  int k = 0;
  for (int r : rows) paiSrows[k++] = r;
  return 0;
}

PXAPI int PXgetStocCCPInfo(pPXmodel pModel, int nQuery, int nScenarioIndex, int nCPPIndex, double *pdResult) {
  (void)nQuery, (void)nScenarioIndex, (void)nCPPIndex;
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  if (!pdResult) return PXERR_ILLEGAL_NULL_POINTER;
  // Chance-constrained programs are not solved in this build: nothing to report.
  return PXERR_INFO_NOT_AVAILABLE;
}

PXAPI int PXgetStocInfo(pPXmodel pModel, int nQuery, int nParam, void *pvResult) {
  if (!pModel || !pvResult) return PXERR_ILLEGAL_NULL_POINTER;
  StocData *sd = stoc_of(pModel);
  if (!sd) return PXERR_INFO_NOT_AVAILABLE;
  const bool stoc_id = (nQuery >= 13200 && nQuery < 13400) || nQuery == PX_IINFO_NUM_SPARS;
  if (!stoc_id) return PXERR_INFO_NOT_AVAILABLE;
  const pxi::sp::Deteq &dq = sd->deq;
  auto stage_index_ok = [&]() { return nParam >= 0 && nParam < sd->n_stages; };
  switch (nQuery) {
    case PX_IINFO_NUM_SPARS: return put<int>(pvResult, pxi::sp::spar_count(sd));
    case 13285:  // parameter slots of an instruction-list core
      return sd->spar_table ? put<int>(pvResult, (int)sd->spar_stage.size()) : PXERR_INFO_NOT_AVAILABLE;
    case PX_IINFO_STOC_STATUS: return put<int>(pvResult, sd->status);
    case PX_IINFO_STOC_NUM_STAGES:
      return sd->n_stages > 0 ? put<int>(pvResult, sd->n_stages) : PXERR_INFO_NOT_AVAILABLE;
    case 13240: return put<int>(pvResult, pModel->n_vars);
    case 13241: return put<int>(pvResult, pModel->n_cons);
    case 13299: return put<int>(pvResult, (int)sd->chances.size());
    case 13310: {  // rows holding a stochastic entry
      std::set<int> rows;
      for (const Elem &e : pxi::sp::spar_positions(sd))
        if (e.row >= 0 && e.col != pxi::sp::kColInstr) rows.insert(e.row);
      return put<int>(pvResult, (int)rows.size());
    }
    case 13242:
    case 13243: {  // columns / rows of stage nParam
      if (!stage_index_ok()) return PXERR_INDEX_OUT_OF_RANGE;
      const std::vector<int> &v = nQuery == 13242 ? sd->col_stage : sd->row_stage;
      if (v.empty()) return PXERR_INFO_NOT_AVAILABLE;
      int n = 0;
      for (int s : v) n += s == nParam;
      return put<int>(pvResult, n);
    }
    case PX_DINFO_STOC_EVOBJ:
      return dq.solved ? put<double>(pvResult, dq.obj) : PXERR_INFO_NOT_AVAILABLE;
    default: break;
  }
  // Items of the event tree.
  if (pxi::sp::build_tree(sd) != 0) return PXERR_INFO_NOT_AVAILABLE;
  const pxi::sp::Tree &tr = sd->tree;
  long total_nodes = 0;
  for (long k : tr.nodes) total_nodes += k;
  switch (nQuery) {
    case PX_IINFO_STOC_NUM_SCENARIOS: return put<int>(pvResult, (int)tr.scenarios);
    case PX_DINFO_STOC_NUM_SCENARIOS: return put<double>(pvResult, (double)tr.scenarios);
    case 13223: return put<int>(pvResult, (int)total_nodes);
    case 13225:
      if (!stage_index_ok()) return PXERR_INDEX_OUT_OF_RANGE;
      return put<int>(pvResult, (int)tr.nodes[(size_t)nParam]);
    case 13219: {  // stage of node nParam
      long k = nParam;
      if (k < 0 || k >= total_nodes) return PXERR_INDEX_OUT_OF_RANGE;
      int t = 0;
      while (k >= tr.nodes[(size_t)t]) k -= tr.nodes[(size_t)t++];
      return put<int>(pvResult, t);
    }
    case 13230:
    case 13232:
    case PX_DINFO_STOC_NUM_COLS_DETEQI:
    case PX_DINFO_STOC_NUM_ROWS_DETEQI: {
      if (sd->row_stage.empty() || sd->col_stage.empty()) return PXERR_INFO_NOT_AVAILABLE;
      const bool cols = nQuery == 13230 || nQuery == PX_DINFO_STOC_NUM_COLS_DETEQI;
      const std::vector<int> &v = cols ? sd->col_stage : sd->row_stage;
      double n = 0;
      for (int s : v)
        if (s >= 0) n += (double)tr.nodes[(size_t)s];
      return nQuery == 13230 || nQuery == 13232 ? put<int>(pvResult, (int)n) : put<double>(pvResult, n);
    }
    default: break;
  }
  return PXERR_PARAMETER_OUT_OF_RANGE;
}

}  // extern "C"

// Releases the stochastic data with its samplers and derived models (the
// model's full release calls this).
void PXfreeStocMemory(PXmodel *m) {
  StocData *sd = stoc_of(m);
  if (!sd) return;
  pxi::sp::invalidate_solution(sd);
  for (Event &ev : sd->events)
    if (ev.sampler) (void)PXsampDelete(&ev.sampler);
  delete sd;
  m->stoc = nullptr;
}
