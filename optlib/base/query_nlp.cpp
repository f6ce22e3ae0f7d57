// Queries of a model's nonlinear data: the nonlinear structure of the store
// (which matrix entries enter their rows nonlinearly, the objective's
// nonlinear variables) and the instruction-list model in the layout of the
// instruction loader, with the rows' declared properties.
#include <algorithm>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "nlp/nlp_model.h"

namespace {

using pxnlp::NlpRecord;

// Availability rule of the data queries (lp = also refused while the LP data
// is hidden).
int avail(const PXmodel *m, bool lp) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0) return PXERR_INFO_NOT_AVAILABLE;
  if (lp && m->lp_data_hidden) return PXERR_INFO_NOT_AVAILABLE;
  return 0;
}

bool has_nlp_structure(const PXmodel *m) {
  return m->nlp_col_beg && m->nlp_col_len && m->nlp_pos;
}

// The instruction-list record when it still holds its code.
const NlpRecord *code_record(const PXmodel *m) {
  const NlpRecord *r = pxnlp::rec_of(const_cast<PXmodel *>(m));
  if (!r || !r->il_loaded) return nullptr;
  return r;
}

int objective_code_len(const NlpRecord &r) {
  if (r.obj.nrows < 1 || r.obj.len.empty()) return 0;
  return r.obj.len[0];
}

int constraint_code_len(const NlpRecord &r) {
  long total = 0;
  for (int i = 0; i < r.con.nrows; ++i) total += r.con.len[i];
  return static_cast<int>(total);
}

}  // namespace

// Lengths of the loaded instruction code and of its number table (0 and 0
// when the model holds no instruction list).
void pxi_instr_counts(const PXmodel *m, int *code_len, int *num_count) {
  const NlpRecord *r = m ? code_record(m) : nullptr;
  if (code_len) *code_len = r ? objective_code_len(*r) + constraint_code_len(*r) : 0;
  if (num_count) *num_count = r ? static_cast<int>(r->nums.size()) : 0;
}

extern "C" {

PXAPI int PXgetNLPData(pPXmodel m, int *paiNLPcols, int *panNLPcols, double *padNLPcoef,
                       int *paiNLProws, int *pnNLPobj, int *paiNLPobj, double *padNLPobj,
                       char *pachNLPConTypes) {
  PXI_CALL(avail(m, true));
  const bool have = has_nlp_structure(m);
  if (!have && paiNLPcols) {
    std::fill(paiNLPcols, paiNLPcols + m->n_vars + 1, 0);
    if (panNLPcols) std::fill(panNLPcols, panNLPcols + m->n_vars, 0);
  } else if (have) {
    int at = 0;
    for (int j = 0; j < m->n_vars; ++j) {
      if (paiNLPcols) paiNLPcols[j] = at;
      int n = m->nlp_col_len[j];
      if (panNLPcols) panNLPcols[j] = n;
      const int *pos = m->nlp_pos + m->nlp_col_beg[j];
      for (int k = 0; k < n; ++k) {
        int e = m->col_beg[j] + pos[k];
        if (paiNLProws) paiNLProws[at + k] = m->row_idx[e];
        if (padNLPcoef) padNLPcoef[at + k] = m->a_coef[e];
      }
      at += n;
    }
    if (paiNLPcols) paiNLPcols[m->n_vars] = at;
  } else if (panNLPcols) {
    std::fill(panNLPcols, panNLPcols + m->n_vars, 0);
  }
  if (pachNLPConTypes)
    for (int i = 0; i < m->n_cons; ++i)
      pachNLPConTypes[i] = (m->nlp_row_count && m->nlp_row_count[i] > 0) ? 1 : 0;
  int nobj = m->nlp_obj_vars ? m->n_nlp_obj_vars : 0;
  if (pnNLPobj) *pnNLPobj = nobj;
  if (paiNLPobj) {
    for (int k = 0; k < nobj; ++k) {
      paiNLPobj[k] = m->nlp_obj_vars[k];
      if (padNLPobj) padNLPobj[k] = m->cost[m->nlp_obj_vars[k]];
    }
  }
  return 0;
}

PXAPI int PXgetNLPConstraintDatai(pPXmodel m, int i, int *pnNnz, int *paiVar,
                                  double *padAcoef) {
  PXI_CALL(avail(m, true));
  if (i < 0 || i >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  int count = m->nlp_row_count ? std::max(m->nlp_row_count[i], 0) : 0;
  if (pnNnz) *pnNnz = count;
  if ((!paiVar && !padAcoef) || count == 0 || !has_nlp_structure(m)) return 0;
  // Ascending columns: each column holds the row at most once among its
  // nonlinear positions.
  int out = 0;
  for (int j = 0; j < m->n_vars && out < count; ++j) {
    const int *pos = m->nlp_pos + m->nlp_col_beg[j];
    for (int k = 0; k < m->nlp_col_len[j]; ++k) {
      int e = m->col_beg[j] + pos[k];
      if (m->row_idx[e] != i) continue;
      if (paiVar) paiVar[out] = j;
      if (padAcoef) padAcoef[out] = m->a_coef[e];
      ++out;
      break;
    }
  }
  return 0;
}

PXAPI int PXgetNLPVariableDataj(pPXmodel m, int j, int *pnNnz, int *paiRows,
                                double *padAcoef) {
  if (!pnNnz) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(avail(m, true));
  if (j < 0 || j >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
  if (!has_nlp_structure(m)) {
    *pnNnz = 0;
    return 0;
  }
  int n = m->nlp_col_len[j];
  *pnNnz = n;
  const int *pos = m->nlp_pos + m->nlp_col_beg[j];
  for (int k = 0; k < n; ++k) {
    int e = m->col_beg[j] + pos[k];
    if (paiRows) paiRows[k] = m->row_idx[e];
    if (padAcoef) padAcoef[k] = m->a_coef[e];
  }
  return 0;
}

PXAPI int PXgetNLPObjectiveData(pPXmodel m, int *pnNLPobjnnz, int *paiNLPobj,
                                double *padNLPobj) {
  if (!pnNLPobjnnz) return PXERR_ILLEGAL_NULL_POINTER;
  PXI_CALL(avail(m, false));
  int nobj = m->nlp_obj_vars ? m->n_nlp_obj_vars : 0;
  *pnNLPobjnnz = nobj;
  for (int k = 0; k < nobj; ++k) {
    if (paiNLPobj) paiNLPobj[k] = m->nlp_obj_vars[k];
    if (padNLPobj) padNLPobj[k] = m->cost[m->nlp_obj_vars[k]];
  }
  return 0;
}

PXAPI int PXgetInstruct(pPXmodel m, int *pnObjSense, char *pachConType, char *pachVarType,
                        int *panCode, int *pnCode, int *paiVars, double *padNumVal,
                        double *padVarVal, int *paiObjBeg, int *panObjLen, int *paiConBeg,
                        int *panConLen, double *padL, double *padU) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  const NlpRecord *r = code_record(m);
  if (!r) return PXERR_INFO_NOT_AVAILABLE;
  const int olen = objective_code_len(*r);
  if (pnObjSense)
    *pnObjSense = (r->obj.nrows > 0 && !r->obj.type.empty() && r->obj.type[0] == 'G') ? -1 : 1;
  if (panCode && olen > 0) {
    const int *src = r->obj.code();
    std::copy(src + r->obj.beg[0], src + r->obj.beg[0] + olen, panCode);
  }
  // Constraint rows follow the objective, each row's code back to back.
  int at = olen;
  const int *csrc = r->con.code();
  for (int i = 0; i < r->con.nrows; ++i) {
    int len = r->con.len[i];
    if (panCode && len > 0) std::copy(csrc + r->con.beg[i], csrc + r->con.beg[i] + len, panCode + at);
    if (paiConBeg) paiConBeg[i] = at;
    if (panConLen) panConLen[i] = len;
    if (pachConType) pachConType[i] = r->con.type[i];
    at += len;
  }
  if (pnCode) *pnCode = at;
  if (paiObjBeg) *paiObjBeg = 0;
  if (panObjLen) *panObjLen = olen;
  if (padNumVal) std::copy(r->nums.begin(), r->nums.end(), padNumVal);
  const int n = r->nvars;
  auto copy_n = [n](const auto &v, auto *out) {
    if (!out) return;
    int k = std::min<int>(n, static_cast<int>(v.size()));
    std::copy(v.begin(), v.begin() + k, out);
  };
  copy_n(r->var_id, paiVars);
  copy_n(r->vtype, pachVarType);
  copy_n(r->x0, padVarVal);
  copy_n(r->lb, padL);
  copy_n(r->ub, padU);
  return 0;
}

PXAPI int PXgetConstraintProperty(pPXmodel m, int iRow, int *pnProperty) {
  const NlpRecord *r = pxnlp::rec_of(m);
  if (!m || !r || !pnProperty) return PXERR_ILLEGAL_NULL_POINTER;
  if (iRow < -1 || iRow >= m->n_cons) return PXERR_INDEX_OUT_OF_RANGE;
  const pxnlp::CodePart &cp = iRow < 0 ? r->obj : r->con;
  int row = iRow < 0 ? 0 : iRow;
  if (row >= static_cast<int>(cp.prop.size())) return PXERR_ILLEGAL_NULL_POINTER;
  *pnProperty = cp.prop[row];
  return 0;
}

}  // extern "C"
