/*
 * nlp_rowwise.cpp - row-wise building of linear models: the engine opens a
 * build, adds numbers, the objective and each constraint as short
 * instruction lists, each reduced at once to its linear form, and loads the
 * collected model into the model store. Nonlinear rows are refused.
 */
#include <algorithm>
#include <new>

#include "nlp_model.h"

using namespace pxnlp;

namespace {

int rw_common_checks(PXmodel *m, NlpRecord **out) {
  if (!m) return kErrNull;
  if (model_has_data(m)) return kErrLoaded;
  NlpRecord *r = rec_of(m);
  if (!r || !r->build_open) return kErrNotLoaded;
  *out = r;
  return kOk;
}

// Analyses row `row` of part `part` whose code is the caller's array.
int rw_analyse(NlpRecord &r, int part, int row, const int *code, int length) {
  CodePart &cp = r.part(part);
  cp.ext = code;
  cp.codelen = 0;
  cp.codecap = 0;
  cp.beg[row] = 0;
  cp.end[row] = length;
  cp.len[row] = length;
  // The analysis may rewrite nothing in the caller's code: the row is
  // evaluated in place and the pointer cleared afterwards.
  r.il_loaded = 1;
  int rc = nlp_analyse_row(&r, part, row);
  r.il_loaded = 0;
  cp.ext = nullptr;
  // Ranges of the next rows always start at 0 of their own array.
  cp.beg[row] = cp.end[row] = 0;
  return rc;
}

}  // namespace

extern "C" {

PXAPI int PXloadLPInstRowWise(pPXmodel pModel, int nCons, int nObjs, int nVars,
                              char *pszVarType, int *paiVars, double *padVarVal, double *padLB,
                              double *padUB) {
  if (!pModel) return kErrNull;
  if (model_has_data(pModel)) return kErrLoaded;
  if (nObjs != 1 || nCons < 1 || nVars < 1) return kErrCounts;
  NlpRecord *rp;
  int rc = ensure_rec(pModel, &rp);
  if (rc != kOk) return rc;
  NlpRecord &r = *rp;
  try {
    r.st_nlvars = r.st_nlrows = r.st_linterms = r.st_nlterms = 0;
    auto setup = [](CodePart &cp, int cap) {
      cp.nrows = 0;
      cp.rowcap = cap;
      cp.codelen = cp.codecap = 0;
      cp.own.clear();
      cp.ext = nullptr;
      cp.beg.assign(cap + 1, 0);
      cp.end.assign(cap + 1, 0);
      cp.len.assign(cap + 1, 0);
      cp.type.assign(cap + 1, 0);
      cp.nlflag.assign(cap + 1, 0);
      cp.rowval.assign(cap + 1, 0.0);
      cp.rowflags.assign(cap + 1, 0);
      cp.prop.assign(cap + 1, 0);
    };
    setup(r.obj, 1);
    setup(r.con, nCons + 1);
    r.nvars = nVars;
    r.nint = r.naux = 0;
    r.nums.clear();
    r.nums.reserve(64);
    r.nums_added = 0;
    rc = snapshot_params(pModel, &r);
    double d;
    if (rc == kOk) rc = PXgetModelDouParameter(pModel, PX_DPARAM_MIP_LBIGM, &d);
    if (rc == kOk) {
      r.cst.big_m = d;
      rc = PXgetModelDouParameter(pModel, PX_DPARAM_MIP_DELTA, &d);
      r.cst.delta = d;
    }
    if (rc != kOk) {
      drop_rec(pModel);
      return rc;
    }
    double inf = env_infinity(pModel);
    r.var_id.assign(nVars, 0);
    r.lb.assign(nVars, -inf);
    r.ub.assign(nVars, inf);
    r.x0.assign(nVars, 0.0);
    r.vtype.assign(nVars, 'C');
    for (int j = 0; j < nVars; ++j) {
      if (paiVars) r.var_id[j] = paiVars[j];
      if (padLB) r.lb[j] = padLB[j];
      if (padUB) r.ub[j] = padUB[j];
      if (padVarVal) r.x0[j] = padVarVal[j];
      if (r.lb[j] > r.ub[j]) {
        drop_rec(pModel);
        return kErrBounds;
      }
      if (pszVarType) {
        r.vtype[j] = pszVarType[j];
        if (r.vtype[j] == 'I' || r.vtype[j] == 'B') r.nint++;
      }
    }
    r.il_loaded = 0;
    r.err_row = -2;
    r.quad_extract = 0;
    r.quad_mode = 0;
    r.prm.quadchk = 0;  // a linear build tracks no quadratic forms
    nlp_reset_analysis(&r, 1, nCons);
    r.taylor_row_word = -2;
  } catch (const std::bad_alloc &) {
    drop_rec(pModel);
    return kErrNoMem;
  }
  pModel->model_state = PX_STATUS_UNLOADED;
  r.build_open = 1;
  return kOk;
}

PXAPI int PXaddLRWNumbers(pPXmodel pModel, int nNumbers, double *padVals, int *paiIndex) {
  NlpRecord *r;
  int rc = rw_common_checks(pModel, &r);
  if (rc != kOk) return rc;
  if (nNumbers <= 0) return kErrCounts;
  if (!padVals) return kErrNull;
  try {
    for (int i = 0; i < nNumbers; ++i) {
      if (paiIndex) paiIndex[i] = static_cast<int>(r->nums.size());
      r->nums.push_back(padVals[i]);
      r->nums_added++;
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

PXAPI int PXaddLRWobjective(pPXmodel pModel, int nSense, int nLength, int *panCode, int *piRow) {
  NlpRecord *r;
  int rc = rw_common_checks(pModel, &r);
  if (rc != kOk) return rc;
  if (nLength <= 0) return kErrCounts;
  if (!panCode) return kErrNull;
  if (r->obj.nrows >= 1) return kErrCounts;
  r->obj.nrows = 1;
  if (nSense != 1 && nSense != -1) return kErrObjSense;
  r->obj.type[0] = nSense == -1 ? 'G' : 'L';
  rc = rw_analyse(*r, 0, 0, panCode, nLength);
  if (rc != kOk) return rc;
  if (r->nl_obj_count > 0) return kErrNotLinear;
  r->obj_const[0] = -r->obj_const[0];
  if (piRow) *piRow = 0;
  return kOk;
}

PXAPI int PXaddLRWconstraint(pPXmodel pModel, int nType, int nLength, int *panCode, int *piRow) {
  NlpRecord *r;
  int rc = rw_common_checks(pModel, &r);
  if (rc != kOk) return rc;
  if (nLength <= 0) return kErrCounts;
  if (!panCode) return kErrNull;
  if (r->con.nrows >= r->con.rowcap - 1) return kErrCounts;
  int row = r->con.nrows++;
  char t = static_cast<char>(nType & 0xff);
  if (t != 'E' && t != 'G' && t != 'L' && t != 'N') return kErrConType;
  r->con.type[row] = t;
  rc = rw_analyse(*r, 1, row, panCode, nLength);
  if (rc != kOk) return rc;
  if (r->nl_con_entries > 0) return kErrNotLinear;
  if (piRow) *piRow = row;
  return kOk;
}

PXAPI int PXbuildLRWModel(pPXmodel pModel) {
  NlpRecord *rp;
  int rc = rw_common_checks(pModel, &rp);
  if (rc != kOk) return rc;
  NlpRecord &r = *rp;
  int nCons = r.con.rowcap - 1, n = r.nvars;
  if (r.obj.nrows != 1 || r.con.nrows != nCons || r.quad_mode || r.nl_obj_count > 0 ||
      r.nl_con_entries > 0)
    return kErrInconsistent;
  auto fail = [&](int code) {
    r.obj.ext = r.con.ext = nullptr;
    drop_rec(pModel);
    return code;
  };
  try {
    rc = nlp_rows_to_columns(n, 1, r.terms_obj, r.cnt_obj, r.ent_obj_var, r.ent_obj_flag,
                             r.ent_obj_val);
    if (rc != kOk) return fail(rc);
    std::vector<double> c(n, 0.0);
    for (int j = 0; j < n; ++j)
      if (r.cnt_obj[j] < r.cnt_obj[j + 1]) c[j] = r.ent_obj_val[r.cnt_obj[j]];
    rc = nlp_rows_to_columns(n, nCons, r.terms_con, r.cnt_con, r.ent_con_var, r.ent_con_flag,
                             r.ent_con_val);
    if (rc != kOk) return fail(rc);
    for (int i = 0; i < nCons; ++i) r.con.rowval[i] = r.rhs[i];
    char ot = r.obj.type[0];
    if (ot != 'L' && ot != 'G') return fail(kErrObjSense);
    int sense = ot == 'L' ? 1 : -1;
    std::vector<char> ctype(r.con.type.begin(), r.con.type.begin() + nCons);
    ctype.push_back(0);
    std::vector<double> rhs(r.rhs.begin(), r.rhs.begin() + nCons);
    std::vector<int> beg(r.cnt_con.begin(), r.cnt_con.begin() + n + 1);
    std::vector<int> rows(r.ent_con_var);
    std::vector<double> vals(r.ent_con_val);
    std::vector<double> lb(r.lb), ub(r.ub);
    int nnz = static_cast<int>(rows.size());
    rc = PXloadLPData(pModel, nCons, n, sense, r.obj_const[0], c.data(), rhs.data(),
                      ctype.data(), nnz, beg.data(), nullptr, nnz ? vals.data() : nullptr,
                      nnz ? rows.data() : nullptr, lb.data(), ub.data());
    if (rc != kOk) return fail(rc);
    std::vector<char> vt(r.vtype);
    for (int j = 0; j < n; ++j)
      if (vt[j] == 'B' && !(r.lb[j] == 0.0 && r.ub[j] == 1.0)) vt[j] = 'I';
    vt.push_back(0);
    rc = PXloadVarType(pModel, vt.data());
    if (rc != kOk) return fail(rc);
  } catch (const std::bad_alloc &) {
    return fail(kErrNoMem);
  }
  r.il_loaded = 0;
  return kOk;
}

}  // extern "C"
