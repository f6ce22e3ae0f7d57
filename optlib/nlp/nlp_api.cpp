/*
 * nlp_api.cpp - exported entry points of the instruction-list module that
 * act on a loaded model: the evaluator PXexecuteInstruct, the string list
 * (load, build, query, delete) and PXgetHess, the sparse Hessian structure
 * and values of every row block.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "nlp_model.h"

using namespace pxnlp;

extern "C" {

PXAPI int PXexecuteInstruct(pPXmodel pModel, int nMode, int nPart, int iRow, int iVar, int iBeg,
                            int iEnd, double *padX, double *padLB, double *padUB,
                            double *pdValue, double *padDeriv, double *pdLower,
                            double *pdUpper) {
  if (!pModel) return kErrNull;
  NlpRecord *r = rec_of(pModel);
  if (!r || !r->il_loaded) return kErrNoInstr;
  int rc = snapshot_params(pModel, r);
  if (rc != kOk) return rc;
  ExecArgs a;
  a.mode = nMode;
  a.part = nPart;
  a.row = iRow;
  a.ivar = iVar;
  a.beg = iBeg;
  a.end = iEnd;
  a.x = padX;
  a.lb = padLB;
  a.ub = padUB;
  a.value = pdValue;
  a.deriv = padDeriv;
  a.lower = pdLower;
  a.upper = pdUpper;
  return nlp_execute(r, a);
}

// ---- string list -----------------------------------------------------------

PXAPI int PXloadStringData(pPXmodel pModel, int nStrings, char **paszStrings) {
  if (!pModel || !paszStrings) return kErrNull;
  if (model_has_data(pModel)) return kErrLoaded;
  NlpRecord *r = rec_of(pModel);
  if (r && r->string_state != 0) return kErrStrLoaded;
  int rc = ensure_rec(pModel, &r);
  if (rc != kOk) return rc;
  int limit = pModel->string_len_limit > 0 ? pModel->string_len_limit : 20;
  try {
    r->strs.clear();
    r->str_rank.clear();
    r->str_pos.clear();
    for (int i = 0; i < nStrings; ++i) {
      if (!paszStrings[i]) return kErrNull;
      size_t len = std::strlen(paszStrings[i]);
      if (len < 1 || len > static_cast<size_t>(limit)) return kErrStrLen;
      r->strs.push_back(StringEntry{i, paszStrings[i]});
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return nlp_build_string_data(r);
}

PXAPI int PXloadString(pPXmodel pModel, char *pszString) {
  if (!pModel || !pszString) return kErrNull;
  if (model_has_data(pModel)) return kErrLoaded;
  NlpRecord *r = rec_of(pModel);
  if (r && r->string_state == 1) return kErrStrLoaded;
  int rc = ensure_rec(pModel, &r);
  if (rc != kOk) return rc;
  int limit = pModel->string_len_limit > 0 ? pModel->string_len_limit : 20;
  size_t len = std::strlen(pszString);
  if (len < 1 || len > static_cast<size_t>(limit)) return kErrStrLen;
  try {
    int idx = static_cast<int>(r->strs.size());
    r->strs.push_back(StringEntry{idx, pszString});
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  r->string_state = -1;
  return kOk;
}

PXAPI int PXbuildStringData(pPXmodel pModel) {
  if (!pModel) return kErrNull;
  if (model_has_data(pModel)) return kErrLoaded;
  NlpRecord *r = rec_of(pModel);
  if (!r) return kOk;
  if (r->string_state == 1) return kErrStrLoaded;
  if (r->strs.empty()) return kOk;
  return nlp_build_string_data(r);
}

PXAPI int PXdeleteStringData(pPXmodel pModel) {
  if (!pModel) return kErrNull;
  NlpRecord *r = rec_of(pModel);
  if (!r || r->string_state != 1) return kErrStrNotLoaded;
  r->strs.clear();
  r->strs.shrink_to_fit();
  return kOk;
}

PXAPI int PXdeleteString(pPXmodel pModel) {
  if (!pModel) return kErrNull;
  NlpRecord *r = rec_of(pModel);
  if (!r || r->string_state != 1) return kErrStrNotLoaded;
  r->strs.clear();
  r->str_rank.clear();
  r->str_pos.clear();
  r->string_state = 0;
  return kOk;
}

PXAPI int PXgetStringValue(pPXmodel pModel, int iString, double *pdValue) {
  if (!pModel || !pdValue) return kErrNull;
  NlpRecord *r = rec_of(pModel);
  if (!r || r->string_state != 1) return kErrStrNotLoaded;
  if (iString < 0 || iString >= static_cast<int>(r->str_rank.size())) return kErrNotAvail;
  *pdValue = r->str_rank[iString];
  return kOk;
}

// ---- Hessian structure and values ------------------------------------------

PXAPI int PXgetHess(pPXmodel pModel, int *pnNonzeros, int *paiStarts, int *paiFirst,
                    int *paiSecond, double *padValues, double *padX) {
  if (!pModel) return kErrNull;
  if (pModel->model_state == PX_STATUS_UNLOADED) return kErrNotLoaded;
  if (padX && !padValues) return kErrNull;
  NlpRecord *r = rec_of(pModel);
  if (!r || !r->loaded_by_il) return kErrNotAvail;
  int m = r->con.nrows;
  try {
    if (r->hc_beg.empty()) {
      int rc = nlp_build_hess_structure(r);
      if (rc != kOk) return rc;
    }
    if (pnNonzeros) *pnNonzeros = r->hc_count;
    if (paiStarts) std::copy(r->hc_beg.begin(), r->hc_beg.end(), paiStarts);
    if (paiFirst) std::copy(r->hc_i.begin(), r->hc_i.end(), paiFirst);
    if (paiSecond) std::copy(r->hc_j.begin(), r->hc_j.end(), paiSecond);
    if (!padX) {
      if (padValues) std::copy(r->hc_val.begin(), r->hc_val.end(), padValues);
      return kOk;
    }
    int rc = snapshot_params(pModel, r);
    if (rc != kOk) return rc;
    for (int b = 0; b <= m; ++b) {
      int s = r->hc_beg[b], e = r->hc_beg[b + 1];
      if (r->hc_const[b]) {
        std::copy(r->hc_val.begin() + s, r->hc_val.begin() + e, padValues + s);
        continue;
      }
      ExecArgs a;
      a.mode = 4;
      a.part = b == 0 ? 0 : 1;
      a.row = b == 0 ? 0 : b - 1;
      a.ivar = 2;
      a.x = padX;
      rc = nlp_execute(r, a);
      if (rc != kOk) return rc;
      int n = static_cast<int>(r->rowvars.size());
      const std::vector<double> &t = r->taylor_scratch;
      for (int k = s; k < e; ++k) {
        int p = r->posmap[r->hc_i[k]], q = r->posmap[r->hc_j[k]];
        if (p < 0 || q < 0) {
          padValues[k] = 0.0;
          continue;
        }
        int P = std::max(p, q), Q = std::min(p, q);
        padValues[k] = t[2 + n + P * (P + 1) / 2 + Q];
      }
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

}  // extern "C"
