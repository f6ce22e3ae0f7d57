// Loading a nonlinear structure for the callback-based nonlinear interface:
// which matrix entries are nonlinear in their rows (missing entries are
// inserted with coefficient 0), the nonlinear objective variables, and the
// dense shortcut that describes every row as one user function.
#include <algorithm>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "model_store.h"
#include "nlp/nlp_opcodes.h"
#include "param_services.h"

using namespace pxnlp;

namespace {

void free_nlp_structure(PXmodel *m) {
  pxi_free(&m->nlp_col_beg);
  pxi_free(&m->nlp_col_len);
  pxi_free(&m->nlp_pos);
  pxi_free(&m->nlp_row_count);
  pxi_free(&m->nlp_obj_vars);
  pxi_free(&m->nlp_obj_pos);
  m->n_nlp_nonzeros = 0;
  m->n_nlp_obj_vars = 0;
  m->n_nonlinear_vars = 0;
  m->n_nonlinear_rows = 0;
  m->nlp_nnz_capacity = 0;
}

// Marks the listed objective variables (1-based places in ascending order)
// and rebuilds the ascending list; objective coefficients overwrite costs.
int set_obj_vars(PXmodel *m, int n, const int *idx, const double *vals, bool dup_check,
                 int *new_vars) {
  std::fill(m->nlp_obj_pos, m->nlp_obj_pos + m->n_vars, 0);
  for (int k = 0; k < n; ++k) {
    int j = idx[k];
    if (j < 0 || j >= m->n_vars) return PXERR_INDEX_OUT_OF_RANGE;
    if (m->nlp_obj_pos[j]) {
      if (dup_check) return PXERR_INDEX_DUPLICATE;
      continue;
    }
    if (new_vars && (!m->nlp_col_len || m->nlp_col_len[j] == 0)) ++*new_vars;
    if (vals) m->cost[j] = vals[k];
    m->nlp_obj_pos[j] = 1;
  }
  int at = 0;
  for (int j = 0; j < m->n_vars; ++j)
    if (m->nlp_obj_pos[j]) {
      m->nlp_obj_vars[at++] = j;
      m->nlp_obj_pos[j] = at;
    }
  return 0;
}

int load_nlp(PXmodel *m, const int *beg, const int *len, const double *vals, const int *rows,
             int nobj, const int *objidx, const double *objvals) {
  const int n = m->n_vars, mc = m->n_cons;
  if (m->n_nlp_nonzeros > 0 || m->n_nlp_obj_vars > 0 || m->nlp_col_beg) free_nlp_structure(m);
  if (!m->cols_sorted) PXI_CALL(pxi_sort_matrix_columns(m));
  (void)PXsetModelIntParameter(m, PX_IPARAM_NLP_CONVEX, 0);
  long total = 0;
  for (int j = 0; j < n; ++j) total += std::max(len[j], 0);
  const int vc = std::max(m->var_capacity, n), cc = std::max(m->con_capacity, mc);
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_col_beg, (long)vc + 1));
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_col_len, std::max(vc, 1)));
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_pos, std::max<long>(total + nobj + 1, 1)));
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_obj_vars, std::max(vc, 1)));
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_obj_pos, std::max(vc, 1)));
  PXI_CALL(PXI_CALLOC_INTS(m->nlp_row_count, (long)cc + 1));
  m->nlp_nnz_capacity = (int)std::max<long>(total + nobj + 1, 1);
  // First pass: rows in range and once per column; count; find missing.
  std::vector<int> seen((size_t)std::max(mc, 1), -1), missing((size_t)std::max(n, 1), 0);
  bool any_missing = false;
  for (int j = 0; j < n; ++j) {
    m->nlp_col_len[j] = len[j];
    for (int k = beg[j]; k < beg[j] + len[j]; ++k) {
      int r = rows[k];
      if (r < 0 || r >= mc) return PXERR_INDEX_OUT_OF_RANGE;
      if (seen[(size_t)r] == j) return PXERR_INDEX_DUPLICATE;
      seen[(size_t)r] = j;
      if (m->nlp_row_count[r]++ == 0) ++m->n_nonlinear_rows;
      const int *ri = m->row_idx + m->col_beg[j];
      if (std::find(ri, ri + m->col_len[j], r) == ri + m->col_len[j]) {
        ++missing[(size_t)j];
        any_missing = true;
      }
    }
  }
  if (any_missing) PXI_CALL(PXaddEmptySpacesAcolumns(m, missing.data()));
  // Second pass: insert missing rows in order, record positions.
  int e = 0;
  for (int j = 0; j < n; ++j) {
    m->nlp_col_beg[j] = e;
    if (len[j] > 0) ++m->n_nonlinear_vars;
    const int s = m->col_beg[j];
    if (missing[(size_t)j] > 0) {
      std::vector<int> want(rows + beg[j], rows + beg[j] + len[j]);
      std::sort(want.begin(), want.end());
      for (int r : want) {
        int l = m->col_len[j];
        int p = (int)(std::lower_bound(m->row_idx + s, m->row_idx + s + l, r) - (m->row_idx + s));
        if (p < l && m->row_idx[s + p] == r) continue;
        if (s + l >= m->col_beg[j + 1]) return PXERR_INTERNAL_ERROR;
        for (int q = l; q > p; --q) {
          m->row_idx[s + q] = m->row_idx[s + q - 1];
          m->a_coef[s + q] = m->a_coef[s + q - 1];
        }
        m->row_idx[s + p] = r;
        m->a_coef[s + p] = 0.0;
        ++m->col_len[j];
        ++m->n_nonzeros;
      }
    }
    int prev = 0;
    for (int k = beg[j]; k < beg[j] + len[j]; ++k) {
      int r = rows[k], l = m->col_len[j], p = -1;
      for (int q = prev; q < l && p < 0; ++q)
        if (m->row_idx[s + q] == r) p = q;
      for (int q = 0; q < prev && p < 0; ++q)
        if (m->row_idx[s + q] == r) p = q;
      if (p < 0) return PXERR_INDEX_OUT_OF_RANGE;
      m->nlp_pos[e++] = p;
      prev = p;
      if (vals) m->a_coef[s + p] = vals[k];
    }
    std::sort(m->nlp_pos + m->nlp_col_beg[j], m->nlp_pos + e);
  }
  m->nlp_col_beg[n] = e;
  m->n_nlp_nonzeros = e;
  if (nobj > 0) {
    ++m->n_nonlinear_rows;
    int extra = 0;
    PXI_CALL(set_obj_vars(m, nobj, objidx, objvals, true, &extra));
    m->n_nonlinear_vars += extra;
  }
  m->n_nlp_obj_vars = std::max(nobj, 0);
  pxi_free_mipsol(&m->mipsol);
  return 0;
}

}  // namespace

int pxi_set_nlp_obj_vars(PXmodel *m, int n, const int *idx, const double *vals) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (n > 0 && !idx) return PXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) {
    m->n_nlp_obj_vars = 0;
    pxi_free(&m->nlp_obj_vars);
    pxi_free(&m->nlp_obj_pos);
    return 0;
  }
  const int vc = std::max(m->var_capacity, m->n_vars);
  if (!m->nlp_obj_vars) PXI_CALL(PXI_CALLOC_INTS(m->nlp_obj_vars, std::max(vc, n)));
  if (!m->nlp_obj_pos) PXI_CALL(PXI_CALLOC_INTS(m->nlp_obj_pos, std::max(vc, 1)));
  return set_obj_vars(m, n, idx, vals, false, nullptr);
}

extern "C" {

PXAPI int PXloadNLPData(pPXmodel m, int *paiCols, int *panCols, double *padCoef, int *paiRows,
                        int nObj, int *paiObj, double *padObjCoef) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->n_qc_nonzeros > 0 || m->n_cone_nonzeros > 0) return PXERR_ALREADY_LOADED;
  if (!paiCols || !panCols || !paiRows || (nObj > 0 && !paiObj)) return PXERR_ILLEGAL_NULL_POINTER;
  int rc = load_nlp(m, paiCols, panCols, padCoef, paiRows, nObj, paiObj, padObjCoef);
  if (rc != 0) {
    // A half-built structure would leave the model inconsistent.
    (void)pxi_reset_model_data(m);
    return rc;
  }
  pxi_after_change(m, 0);
  return 0;
}

PXAPI int PXloadNLPDense(pPXmodel m, int nCons, int nVars, int dObjSense, char *pszConTypes,
                         char *pszVarTypes, double *padX0, double *padL, double *padU) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (nCons < 0 || nVars < 1) return PXERR_INSTRUCT_ELEMENT_COUNT;
  std::vector<double> nums;
  std::vector<int> code, cbeg, clen;
  int obeg = 0, olen = 0;
  try {
    nums.push_back(-1.0);
    for (int k = 0; k < nCons; ++k) nums.push_back((double)k);
    auto row = [&](int num) {
      int at = (int)code.size();
      code.push_back(EP_PUSH_NUM);
      code.push_back(num);
      for (int j = 0; j < nVars; ++j) {
        code.push_back(EP_PUSH_VAR);
        code.push_back(j);
      }
      code.push_back(EP_USER);
      code.push_back(nVars + 1);
      return at;
    };
    obeg = row(0);
    olen = (int)code.size();
    for (int k = 0; k < nCons; ++k) {
      int at = row(k + 1);
      cbeg.push_back(at);
      clen.push_back((int)code.size() - at);
    }
  } catch (...) {
    return PXERR_OUT_OF_MEMORY;
  }
  int sense = dObjSense;
  return PXloadInstruct(m, nCons, 1, nVars, nCons + 1, &sense, pszConTypes, pszVarTypes,
                        code.data(), (int)code.size(), nullptr, nums.data(), padX0, &obeg, &olen,
                        nCons ? cbeg.data() : nullptr, nCons ? clen.data() : nullptr, padL, padU);
}

}  // extern "C"
