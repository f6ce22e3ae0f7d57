/*
 * nlp_load.cpp - loading a whole model given as instruction lists: argument
 * checks, the row check, the record's code parts, variables and numbers, the
 * linearization, relaxation and reduction steps, the analysis of every row
 * into linear, quadratic and nonlinear parts, and the hand-over of the
 * linear part, the types and the nonlinear structure to the model store.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "base/alloc.h"
#include "base/param_services.h"
#include "lnz_int.h"
#include "nlp_model.h"

namespace pxnlp {

int ensure_rec(PXmodel *m, NlpRecord **out) {
  if (!m->instr) {
    try {
      m->instr = new nlp_instr_list();
    } catch (const std::bad_alloc &) {
      return kErrNoMem;
    }
    if (nlp_pool_init(m->instr->rec.pool, 0) != kOk) {
      drop_rec(m);
      return kErrNoMem;
    }
    m->instr->rec.pool.free_head = 0;
  }
  *out = &m->instr->rec;
  return kOk;
}

void drop_rec(PXmodel *m) {
  if (m && m->instr) {
    delete m->instr;
    m->instr = nullptr;
  }
  if (m) m->has_instr = 0;
}

double env_infinity(const PXmodel *m) {
  if (m && m->env && m->env->infinity > 0) return m->env->infinity;
  return 1e30;
}

int snapshot_params(PXmodel *m, NlpRecord *r) {
  int v = 0;
  double d = 0;
  NlpParams &p = r->prm;
  if (PXgetModelIntParameter(m, PX_IPARAM_NLP_QUADCHK, &v) == 0) p.quadchk = v;
  if (PXgetModelIntParameter(m, PX_IPARAM_NLP_CONVEXRELAX, &v) == 0) p.convexrelax = v;
  p.user_fn = m->usercalc_fn;
  p.user_data = m->usercalc_data;
  p.user_model = m;
  if (PXgetModelDouParameter(m, PX_DPARAM_NLP_PSTEP_FINITEDIFF, &d) == 0) p.fd_step = d;
  p.has_gop = m->GOPPam != nullptr;
  if (p.has_gop) {
    if (PXgetModelIntParameter(m, PX_IPARAM_GOP_OPT_MODE, &v) == 0) p.gop_opt_mode = v;
    if (PXgetModelDouParameter(m, PX_DPARAM_GOP_FLTTOL, &d) == 0) p.gop_flttol = d;
    if (PXgetModelDouParameter(m, PX_DPARAM_GOP_DELTATOL, &d) == 0) p.gop_deltatol = d;
    if (PXgetModelDouParameter(m, PX_DPARAM_GOP_WIDTOL, &d) == 0) p.gop_widtol = d;
  }
  return kOk;
}

namespace {

// Reads the linearization constants of a load into the record.
int read_constants(PXmodel *m, NlpRecord &r) {
  double d;
  int rc = PXgetModelDouParameter(m, PX_DPARAM_MIP_LBIGM, &d);
  if (rc != 0) return rc;
  r.cst.big_m = d;
  rc = PXgetModelDouParameter(m, PX_DPARAM_MIP_DELTA, &d);
  if (rc != 0) return rc;
  r.cst.delta = d;
  r.cst.undef_value = 1e30;
  r.cst.large_slope = 1e15;
  r.cst.zero_tol = 5e-15;
  return kOk;
}

// Copies the rows of one part into the record's own code array.
int set_part(CodePart &cp, int nrows, int cap, const int *code, const int *beg, const int *len,
             const char *types) {
  cp.nrows = nrows;
  cp.rowcap = cap;
  cp.rows_added = 0;
  cp.beg.assign(cap + 1, 0);
  cp.end.assign(cap + 1, 0);
  cp.len.assign(cap + 1, 0);
  cp.type.assign(cap + 1, 0);
  cp.nlflag.assign(cap + 1, 0);
  cp.rowval.assign(cap + 1, 0.0);
  cp.rowflags.assign(cap + 1, 0);
  cp.prop.assign(cap + 1, 0);
  long total = 0;
  for (int i = 0; i < nrows; ++i) total += len[i];
  cp.own.assign(std::max<long>(total, 64), 0);
  cp.ext = nullptr;
  int at = 0;
  for (int i = 0; i < nrows; ++i) {
    std::copy(code + beg[i], code + beg[i] + len[i], cp.own.begin() + at);
    cp.beg[i] = at;
    cp.len[i] = len[i];
    at += len[i];
    cp.end[i] = at;
    if (types) cp.type[i] = types[i];
  }
  cp.codelen = at;
  cp.codecap = static_cast<int>(cp.own.size());
  return kOk;
}

}  // namespace

// Dense objective coefficients and the column-wise constraint matrix from
// the analysis lists (after the per-part rearrangement).
static int finish_linear(NlpRecord &r, int nobjs) {
  (void)nobjs;
  int n = r.nvars;
  r.obj_dense.assign(n, 0.0);
  for (int j = 0; j < n; ++j) {
    int b = r.cnt_obj[j], e = r.cnt_obj[j + 1];
    for (int k = b; k < e; ++k) {
      if (r.ent_obj_var[k] != 0) continue;  // first objective only
      if (!r.ent_obj_flag[k]) r.obj_dense[j] = r.ent_obj_val[k];
      break;
    }
  }
  r.mat_beg = r.cnt_con;
  r.mat_row = r.ent_con_var;
  r.mat_val = r.ent_con_val;
  for (size_t k = 0; k < r.mat_val.size(); ++k)
    if (r.ent_con_flag[k]) r.mat_val[k] = 0.0;
  return kOk;
}

// Quadratic mode: constants and linear terms carried in the quadratic
// forms return to the linear part; the remaining terms are doubled into the
// one-half x'Qx form and merged per row and pair.
static void fold_quadratic(NlpRecord &r) {
  int pseudo = r.nvars;
  std::vector<char> flagged(r.con.nrows + 1, 0);
  bool obj_quad = false;
  for (const QuadTerm &t : r.qterms) {
    if (t.row < 0) obj_quad = true;
    else flagged[t.row] = 1;
  }
  if (obj_quad) r.obj_const.assign(r.obj_const.size(), 0.0);
  // Entries of flagged rows restart from zero (row after row order).
  size_t k = 0;
  for (int i = 0; i < r.con.nrows; ++i) {
    for (int t = 0; t < r.terms_con[i]; ++t, ++k)
      if (flagged[i]) r.ent_con_val[k] = 0.0;
    if (flagged[i]) r.rhs[i] = 0.0;
  }
  if (obj_quad)
    for (size_t q = 0; q < r.ent_obj_val.size(); ++q) r.ent_obj_val[q] = 0.0;
  auto find_entry = [&](int row, int var) -> long {
    size_t pos = 0;
    for (int i = 0; i < row; ++i) pos += r.terms_con[i];
    for (int t = 0; t < r.terms_con[row]; ++t)
      if (r.ent_con_var[pos + t] == var) return static_cast<long>(pos + t);
    return -1;
  };
  auto find_obj = [&](int var) -> long {
    for (int t = 0; t < (r.terms_obj.empty() ? 0 : r.terms_obj[0]); ++t)
      if (r.ent_obj_var[t] == var) return t;
    return -1;
  };
  std::vector<QuadTerm> kept;
  for (const QuadTerm &t : r.qterms) {
    if (t.v1 == pseudo && t.v2 == pseudo) {
      if (t.row < 0) r.obj_const[0] = t.coef;
      else r.rhs[t.row] = -t.coef;
    } else if (t.v1 == pseudo) {
      long e = t.row < 0 ? find_obj(t.v2) : find_entry(t.row, t.v2);
      if (e >= 0) {
        if (t.row < 0) {
          r.ent_obj_val[e] = 2 * t.coef;
          r.ent_obj_flag[e] = 0;
        } else {
          r.ent_con_val[e] = 2 * t.coef;
          r.ent_con_flag[e] = 0;
        }
      }
    } else {
      QuadTerm q = t;
      q.coef *= 2;
      kept.push_back(q);
    }
  }
  // Group by row (objective first) and merge equal pairs.
  std::stable_sort(kept.begin(), kept.end(), [](const QuadTerm &a, const QuadTerm &b) {
    if (a.row != b.row) return a.row < b.row;
    if (a.v1 != b.v1) return a.v1 > b.v1;
    return a.v2 > b.v2;
  });
  std::vector<QuadTerm> merged;
  for (const QuadTerm &q : kept) {
    if (!merged.empty() && merged.back().row == q.row && merged.back().v1 == q.v1 &&
        merged.back().v2 == q.v2)
      merged.back().coef += q.coef;
    else
      merged.push_back(q);
  }
  r.qterms.swap(merged);
  // Flagged rows are now exactly linear plus quadratic: no entry stays
  // nonlinear.
  k = 0;
  for (int i = 0; i < r.con.nrows; ++i)
    for (int t = 0; t < r.terms_con[i]; ++t, ++k)
      if (flagged[i]) r.ent_con_flag[k] = 0;
  if (obj_quad)
    for (size_t q = 0; q < r.ent_obj_flag.size(); ++q) r.ent_obj_flag[q] = 0;
}

// Drops zero-valued, unflagged linear entries of one part (row after row).
static void drop_zero_entries(NlpRecord &r, int part) {
  auto &terms = part == 0 ? r.terms_obj : r.terms_con;
  auto &cnt = part == 0 ? r.cnt_obj : r.cnt_con;
  auto &var = part == 0 ? r.ent_obj_var : r.ent_con_var;
  auto &flag = part == 0 ? r.ent_obj_flag : r.ent_con_flag;
  auto &val = part == 0 ? r.ent_obj_val : r.ent_con_val;
  size_t k = 0, w = 0;
  for (size_t i = 0; i < terms.size(); ++i) {
    int kept = 0;
    for (int t = 0; t < terms[i]; ++t, ++k) {
      if (val[k] == 0.0 && !flag[k]) {
        cnt[var[k]]--;
        continue;
      }
      var[w] = var[k];
      flag[w] = flag[k];
      val[w] = val[k];
      ++w;
      ++kept;
    }
    terms[i] = kept;
  }
  var.resize(w);
  flag.resize(w);
  val.resize(w);
  if (part == 0) r.obj_entries = static_cast<int>(w);
  else r.lin_entries = static_cast<int>(w);
}

int nlp_build_hess_structure(NlpRecord *rp) {
  NlpRecord &r = *rp;
  int m = r.con.nrows;
  r.hc_beg.assign(m + 2, 0);
  r.hc_const.assign(m + 1, 1);
  r.hc_i.clear();
  r.hc_j.clear();
  r.hc_val.clear();
  std::vector<double> x0(r.x0);
  x0.resize(r.nvars, 0.0);
  for (int b = 0; b <= m; ++b) {
    int part = b == 0 ? 0 : 1, row = b == 0 ? 0 : b - 1;
    bool has_q = false;
    for (const QuadTerm &t : r.qterms) {
      if (t.row != (b == 0 ? -1 : row)) continue;
      has_q = true;
      r.hc_i.push_back(t.v1);
      r.hc_j.push_back(t.v2);
      r.hc_val.push_back(t.coef);
    }
    CodePart &cp = r.part(part);
    if (!has_q && row < cp.nrows && cp.nlflag[row] != 0 && r.il_loaded) {
      int rc = nlp_row_nonlinear_vars(&r, row, part, 0, 0, x0.data());
      if (rc != kOk) return rc;
      r.taylor_row_word = -2;
      int n = static_cast<int>(r.rowvars.size());
      for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) {
          r.hc_i.push_back(r.rowvars[i]);
          r.hc_j.push_back(r.rowvars[j]);
          r.hc_val.push_back(0.0);
        }
      r.hc_const[b] = 0;
    }
    r.hc_beg[b + 1] = static_cast<int>(r.hc_i.size());
  }
  r.hc_count = static_cast<int>(r.hc_i.size());
  return kOk;
}

}  // namespace pxnlp

using namespace pxnlp;

namespace {

struct LoadArgs {
  int nCons, nObjs, nVars, nNumbers;
  const int *panObjSense;
  const char *pszConType, *pszVarType;
  const int *panInstruct;
  int nInstruct;
  const int *paiVars;
  const double *padNumVal, *padVarVal;
  const int *paiObjBeg, *panObjLen, *paiConBeg, *panConLen;
  const double *padLB, *padUB;
};

// Hands the analysed linear part and the types to the model store.
int load_into_store(PXmodel *m, NlpRecord &r, int sense) {
  int n = r.nvars, mc = r.con.nrows;
  std::vector<char> ctype(mc + 1, 0);
  for (int i = 0; i < mc; ++i) ctype[i] = r.con.type[i];
  std::vector<int> beg(r.mat_beg.begin(), r.mat_beg.end());
  beg.resize(n + 1, static_cast<int>(r.mat_row.size()));
  std::vector<int> rows(r.mat_row);
  std::vector<double> vals(r.mat_val);
  std::vector<double> rhs(r.rhs);
  rhs.resize(mc, 0.0);
  std::vector<double> lb(r.lb), ub(r.ub), c(r.obj_dense);
  double oc = r.obj_const.empty() ? 0.0 : r.obj_const[0];
  int rc = PXloadLPData(m, mc, n, sense, oc, c.data(), rhs.data(), ctype.data(),
                        static_cast<int>(rows.size()), beg.data(), nullptr,
                        vals.empty() ? nullptr : vals.data(), rows.empty() ? nullptr : rows.data(),
                        lb.data(), ub.data());
  if (rc != 0) return rc;
  std::vector<char> vt(r.vtype);
  // Binaries whose bounds are not exactly [0, 1] are loaded as integers.
  for (int j = 0; j < n; ++j)
    if (vt[j] == 'B' && !(r.lb[j] == 0.0 && r.ub[j] == 1.0)) vt[j] = 'I';
  vt.push_back(0);
  return PXloadVarType(m, vt.data());
}

// Records the nonlinear structure in the model store, in the store's own
// layout: per column the positions (within the column's linear entries) of
// the entries whose variable enters the row nonlinearly, the number of such
// entries per row, the objective's nonlinear variables with their 1-based
// places, and the counts every model query and the class decision read.
// Without this the store would see a nonlinear model as a plain LP.
[[nodiscard]] int store_nonlinear_structure(PXmodel *m, const NlpRecord &r) {
  int n = r.nvars, mc = r.con.nrows;
  int nl_entries = 0;
  for (int f : r.ent_con_flag) nl_entries += f ? 1 : 0;
  pxi_free(&m->nlp_col_beg);
  pxi_free(&m->nlp_col_len);
  pxi_free(&m->nlp_pos);
  pxi_free(&m->nlp_row_count);
  pxi_free(&m->nlp_obj_vars);
  pxi_free(&m->nlp_obj_pos);
  int vc = std::max(m->var_capacity, n), cc = std::max(m->con_capacity, mc);
  int rc = PXI_CALLOC_INTS(m->nlp_col_beg, static_cast<long>(vc) + 1);
  if (rc == 0) rc = PXI_CALLOC_INTS(m->nlp_col_len, std::max(vc, 1));
  if (rc == 0) rc = PXI_CALLOC_INTS(m->nlp_pos, std::max(nl_entries, 1));
  if (rc == 0) rc = PXI_CALLOC_INTS(m->nlp_row_count, std::max(cc, 1));
  if (rc == 0) rc = PXI_CALLOC_INTS(m->nlp_obj_vars, std::max(vc, 1));
  if (rc == 0) rc = PXI_CALLOC_INTS(m->nlp_obj_pos, std::max(vc, 1));
  if (rc != 0) return rc;
  m->nlp_nnz_capacity = std::max(nl_entries, 1);
  std::vector<char> nl_var(n, 0);
  int at = 0, rows_nl = 0;
  for (int j = 0; j < n; ++j) {
    m->nlp_col_beg[j] = at;
    const int *rows = m->row_idx + m->col_beg[j];
    int clen = m->col_len[j];
    for (int k = r.cnt_con[j]; k < r.cnt_con[j + 1]; ++k) {
      if (!r.ent_con_flag[k]) continue;
      int row = r.ent_con_var[k];
      int p = static_cast<int>(std::find(rows, rows + clen, row) - rows);
      if (p == clen) return kErrInternal;
      // The store merges repeated rows of a column; record each position once.
      if (std::find(m->nlp_pos + m->nlp_col_beg[j], m->nlp_pos + at, p) != m->nlp_pos + at)
        continue;
      m->nlp_pos[at++] = p;
      if (m->nlp_row_count[row]++ == 0) ++rows_nl;
      nl_var[j] = 1;
    }
    m->nlp_col_len[j] = at - m->nlp_col_beg[j];
  }
  m->nlp_col_beg[n] = at;
  m->n_nlp_nonzeros = at;
  m->n_nonlinear_rows = rows_nl;
  int nobj = 0;
  for (int j : r.nl_obj_vars) {
    m->nlp_obj_vars[nobj++] = j;
    m->nlp_obj_pos[j] = nobj;
    nl_var[j] = 1;
  }
  m->n_nlp_obj_vars = nobj;
  m->n_nonlinear_vars = static_cast<int>(std::count(nl_var.begin(), nl_var.end(), 1));
  m->gen_progress.percent = 100.0;
  m->gen_progress.nonz_total = m->n_nonzeros;  // nonlinear entries have their place in the columns
  m->gen_progress.nonz_nl = at;
  m->gen_progress.rows_nl = rows_nl;
  m->gen_progress.vars_nl = m->n_nonlinear_vars;
  return kOk;
}

// Linearization step of a load: the counts before and after it are kept in
// the record for the load's statistics.
[[nodiscard]] int linearize_on_load(PXmodel *m, NlpRecord &r, int level) {
  r.lnz_cons_before = r.con.nrows;
  r.lnz_vars_before = r.nvars;
  r.lnz_ints_before = r.nint;
  int rc = lnz_linearize(m, level);
  if (rc != kOk) return rc;
  r.lnz_rows_added = r.con.nrows - r.lnz_cons_before;
  r.lnz_aux_added = r.nvars - r.lnz_vars_before;
  r.lnz_ints_after = r.nint;
  r.lnz_ints_added = r.nint - r.lnz_ints_before;
  return kOk;
}

// The automatic linearization of a small model is kept only when it leaves
// every row linear: a model that stays nonlinear (or holds code the walk does
// not take, such as vector pushes) keeps its own variables and rows rather
// than gaining binaries that no solver of it can use.
[[nodiscard]] int linearize_if_complete(PXmodel *m, NlpRecord &r, int level) {
  CodePart obj = r.obj, con = r.con;
  std::vector<double> nums = r.nums, lb = r.lb, ub = r.ub, x0 = r.x0;
  std::vector<int> ids = r.var_id;
  std::vector<char> vt = r.vtype;
  const int nvars = r.nvars, nint = r.nint, naux = r.naux, added = r.nums_added;
  int rc = linearize_on_load(m, r, level);
  if (rc == kErrNoMem) return rc;
  bool linear = rc == kOk;
  for (const CodePart *cp : {&r.obj, &r.con})
    for (int i = 0; i < cp->nrows && linear; ++i) linear = lnz_row_is_linear(*cp, i) != 0;
  if (linear) return kOk;
  r.obj = std::move(obj);
  r.con = std::move(con);
  r.nums = std::move(nums);
  r.lb = std::move(lb);
  r.ub = std::move(ub);
  r.x0 = std::move(x0);
  r.var_id = std::move(ids);
  r.vtype = std::move(vt);
  r.nvars = nvars;
  r.nint = nint;
  r.naux = naux;
  r.nums_added = added;
  r.lnz_obj_rows.clear();
  r.lnz_con_rows.clear();
  r.lnz_rows_added = r.lnz_aux_added = r.lnz_ints_added = 0;
  return kOk;
}

// Convex relaxation step of a load, by PX_IPARAM_NLP_CONVEXRELAX (v != 0).
[[nodiscard]] int relax_on_load(PXmodel *m, NlpRecord &r, int v) {
  r.lnz_cons_before = r.con.nrows;
  r.lnz_vars_before = r.nvars;
  r.lnz_ints_before = r.nint;
  int rc = PXconvexrelaxModel(m, v < 0 ? v : 1);
  if (rc == kOk && v >= 2) rc = PXconvexrelaxModel(m, v);
  if (rc != kOk) return rc;
  r.lnz_rows_added = r.con.nrows - r.lnz_cons_before;
  r.lnz_aux_added = r.nvars - r.lnz_vars_before;
  r.lnz_ints_after = r.nint;
  r.lnz_ints_added = r.nint - r.lnz_ints_before;
  return kOk;
}

// Reduction by substitution, by PX_IPARAM_INSTRUCT_SUBOUT: -1 only for a
// model with a row longer than 8000 words that is not declared linear.
[[nodiscard]] int subout_on_load(PXmodel *m, NlpRecord &r) {
  int s = 0;
  (void)PXgetModelIntParameter(m, PX_IPARAM_INSTRUCT_SUBOUT, &s);
  if (s == 0 || !r.spar.empty() || (m->n_nlp_nonzeros == 0 && m->n_nlp_obj_vars == 0)) return kOk;
  if (s == -1) {
    bool long_row = false;
    for (const CodePart *cp : {&r.obj, &r.con})
      for (int i = 0; i < cp->nrows; ++i)
        if (cp->len[i] > 8000 && cp->prop[i] != 2) long_row = true;
    if (!long_row) return kOk;
  }
  int rc = PXsuboutModel(m);
  if (rc != kOk) return rc;
  (void)PXsetModelIntParameter(m, PX_IPARAM_INSTRUCT_SUBOUT, 0);
  return kOk;
}

int load_nlp_code(PXmodel *m, const LoadArgs &A) {
  if (!m) return kErrNull;
  if (model_has_data(m)) return kErrLoaded;
  if (A.nCons < 0 || A.nVars < 1 || A.nInstruct < 1) return kErrCounts;
  if ((A.nCons > 0 && !A.pszConType) || (A.nObjs > 0 && !A.panObjSense) || !A.panInstruct ||
      (A.nNumbers > 0 && !A.padNumVal) || (A.nObjs > 0 && (!A.paiObjBeg || !A.panObjLen)) ||
      (A.nCons > 0 && (!A.paiConBeg || !A.panConLen)))
    return kErrNull;
  int nObjs = std::max(A.nObjs, 0);
  NlpRecord *rp;
  int rc = ensure_rec(m, &rp);
  if (rc != kOk) return rc;
  NlpRecord &r = *rp;
  r.loading = 1;
  r.st_nlvars = r.st_nlrows = r.st_linterms = r.st_nlterms = 0;
  auto fail = [&](int code, bool status13) {
    if (status13) m->model_state = PX_STATUS_UNLOADED;
    int row = r.err_row;
    drop_rec(m);
    (void)row;
    return code;
  };
  // Row lengths against the code length.
  long sum = 0;
  for (int i = 0; i < nObjs; ++i) sum += A.panObjLen[i];
  for (int i = 0; i < A.nCons; ++i) sum += A.panConLen[i];
  if (A.nInstruct < sum) return fail(kErrShort, true);
  for (int i = 0; i < nObjs; ++i)
    if (A.paiObjBeg[i] < 0 || A.panObjLen[i] < 0 || A.paiObjBeg[i] + A.panObjLen[i] > A.nInstruct)
      return fail(kErrShort, true);
  for (int i = 0; i < A.nCons; ++i)
    if (A.paiConBeg[i] < 0 || A.panConLen[i] < 0 || A.paiConBeg[i] + A.panConLen[i] > A.nInstruct)
      return fail(kErrShort, true);
  try {
    rc = snapshot_params(m, &r);
    if (rc == kOk) rc = read_constants(m, r);
    if (rc != kOk) return fail(rc, false);
    r.nvars = A.nVars;
    r.nint = r.naux = 0;
    r.nums.assign(A.padNumVal ? A.padNumVal : nullptr,
                  A.padNumVal ? A.padNumVal + A.nNumbers : nullptr);
    // The record keeps its own copy of the code; the caller's array is
    // never written.
    set_part(r.obj, nObjs, nObjs, A.panInstruct, A.paiObjBeg, A.panObjLen, nullptr);
    set_part(r.con, A.nCons, A.nCons + 1, A.panInstruct, A.paiConBeg, A.panConLen, A.pszConType);
    // Row check.
    int summary = 0;
    r.err_row = -2;
    for (int p = 0; p < 2; ++p) {
      CodePart &cp = r.part(p);
      for (int i = 0; i < cp.nrows; ++i) {
        int kind = 0;
        rc = nlp_check_row(cp.own.data(), cp.beg[i], cp.end[i], A.nVars, 0, &kind);
        if (rc != kOk) {
          r.err_row = p == 0 ? -1 : i;
          if (rc == kErrSyntax) {
            m->model_state = PX_STATUS_UNLOADED;
            if (pxi_alloc_sol(m) == 0 && m->sol) m->sol->model_status = 11;
          }
          return fail(rc, true);
        }
        if (kind == 1) summary = 1;
        else if ((kind == 2 || kind == 3) && summary != 1) summary = 2;
        if (p == 0) cp.nlflag[i] = kind == 3 ? 3 : (kind == 1 ? 1 : 0);
        else {
          cp.nlflag[i] = kind == 1 ? 1 : 0;
          if (kind == 3) cp.rowflags[i] += 2;
        }
      }
    }
    int loadtype = 0;
    (void)PXgetModelIntParameter(m, PX_IPARAM_INSTRUCT_LOADTYPE, &loadtype);
    bool own_copy = loadtype != 0 || r.prm.convexrelax != 0 || summary != 0;
    // Variables.
    double inf = env_infinity(m);
    r.var_id.assign(A.nVars, 0);
    r.lb.assign(A.nVars, -inf);
    r.ub.assign(A.nVars, inf);
    r.x0.assign(A.nVars, 0.0);
    r.vtype.assign(A.nVars, 'C');
    for (int j = 0; j < A.nVars; ++j) {
      if (A.paiVars) r.var_id[j] = A.paiVars[j];
      if (A.padLB) r.lb[j] = A.padLB[j];
      if (A.padUB) r.ub[j] = A.padUB[j];
      if (A.padVarVal) r.x0[j] = A.padVarVal[j];
      if (r.lb[j] > r.ub[j]) return fail(kErrBounds, false);
    }
    std::vector<int> sc_idx;
    std::vector<double> sc_lo, sc_up;
    if (A.pszVarType) {
      for (int j = 0; j < A.nVars; ++j) {
        char t = A.pszVarType[j];
        if (t == 'I' || t == 'B') r.nint++;
        if (t == 'B') {
          if (r.ub[j] < 0 || r.lb[j] > 1) return fail(kErrRange, false);
          r.lb[j] = std::max(r.lb[j], 0.0);
          r.ub[j] = std::min(r.ub[j], 1.0);
        }
        if (t == 'S') {
          if (r.lb[j] > 0) {
            sc_idx.push_back(j);
            sc_lo.push_back(r.lb[j]);
            sc_up.push_back(r.ub[j]);
            r.lb[j] = 0.0;
          }
          t = 'C';
        }
        r.vtype[j] = t;
      }
    }
    if (r.string_state == -1) {
      rc = nlp_build_string_data(&r);
      if (rc != kOk) return fail(rc, true);
    }
    for (int i = 0; i < nObjs; ++i) {
      if (A.panObjSense[i] != 1 && A.panObjSense[i] != -1) return fail(kErrObjSense, true);
      r.obj.type[i] = A.panObjSense[i] == -1 ? 'G' : 'L';
    }
    r.il_loaded = 1;
    r.err_row = -2;
    r.lnz_rows_added = r.lnz_aux_added = r.lnz_ints_added = 0;
    // Linearization of a model with nonlinear rows, by PX_IPARAM_NLP_LINEARZ:
    // 0 linearizes models of at most 12 variables fully, 1 never, 2 and up
    // at that value minus 1.
    if (summary == 1) {
      int lz = 0;
      rc = PXgetModelIntParameter(m, PX_IPARAM_NLP_LINEARZ, &lz);
      if (rc != kOk) return fail(rc, false);
      int level = lz >= 2 ? lz - 1 : (lz == 0 && r.nvars <= 12 ? 2 : 0);
      if (level > 0) {
        rc = lz == 0 ? linearize_if_complete(m, r, level) : linearize_on_load(m, r, level);
        if (rc != kOk) return fail(rc, true);
      }
    }
    if (r.prm.convexrelax != 0) {
      rc = relax_on_load(m, r, r.prm.convexrelax);
      if (rc != kOk) return fail(rc, true);
    }
    const int nvars = r.nvars, ncons = r.con.nrows;
    if (nObjs < 1 || (r.obj.type[0] != 'L' && r.obj.type[0] != 'G'))
      return fail(kErrObjSense, true);
    int sense = r.obj.type[0] == 'L' ? 1 : -1;
    r.quad_mode = r.prm.quadchk ? 1 : 0;
    r.pseudo = r.quad_mode ? nvars : -1;
    r.quad_extract = 0;
    nlp_reset_analysis(&r, nObjs, ncons);
    r.taylor_row_word = -2;
    r.hess_blocks.clear();
    // Analysis of every row.
    for (int p = 0; p < 2; ++p) {
      CodePart &cp = r.part(p);
      for (int i = 0; i < cp.nrows; ++i) {
        rc = nlp_analyse_row(&r, p, i);
        if (rc != kOk) return fail(rc == kUndef ? kErrInstable : rc, true);
      }
    }
    // The analysis keeps minus each row's constant; an objective's constant
    // is the row's own.
    for (double &oc : r.obj_const) oc = -oc;
    // The quadratic form serves only a model whose nonlinear rows are all
    // quadratic; any other nonlinear row leaves every row to the evaluator.
    if (r.quad_mode) {
      for (int p = 0; p < 2 && r.quad_mode; ++p) {
        CodePart &cp = r.part(p);
        for (int i = 0; i < cp.nrows; ++i)
          if (cp.nlflag[i] == 1) r.quad_mode = 0;
      }
      if (!r.quad_mode) {
        r.qterms.clear();
        r.pseudo = -1;
      }
    }
    if (r.quad_mode) {
      fold_quadratic(r);
    } else {
      // Constants of rows with nonlinear entries stay inside the evaluation.
      if (r.nl_obj_count > 0 && !r.obj_const.empty()) r.obj_const[0] = 0.0;
      size_t k = 0;
      for (int i = 0; i < ncons; ++i) {
        bool nl = false;
        for (int t = 0; t < r.terms_con[i]; ++t, ++k) nl = nl || r.ent_con_flag[k];
        if (nl) r.rhs[i] = 0.0;
      }
    }
    drop_zero_entries(r, 0);
    drop_zero_entries(r, 1);
    rc = nlp_rows_to_columns(nvars, nObjs, r.terms_obj, r.cnt_obj, r.ent_obj_var,
                             r.ent_obj_flag, r.ent_obj_val);
    if (rc == kOk)
      rc = nlp_rows_to_columns(nvars, ncons, r.terms_con, r.cnt_con, r.ent_con_var,
                               r.ent_con_flag, r.ent_con_val);
    if (rc != kOk) return fail(rc, true);
    finish_linear(r, nObjs);
    r.nl_obj_vars.clear();
    for (int j = 0; j < nvars; ++j)
      if (r.cnt_obj[j + 1] - r.cnt_obj[j] == 1 && r.ent_obj_flag[r.cnt_obj[j]])
        r.nl_obj_vars.push_back(j);
    rc = nlp_build_linear_entry_lists(&r);
    if (rc != kOk) return fail(rc, true);
    if (nObjs > 1) return fail(kErrInternal, true);  // no objective pool for the others
    rc = load_into_store(m, r, sense);
    if (rc != kOk) return fail(rc, true);
    bool nonlinear = false;
    for (int f : r.ent_obj_flag) nonlinear = nonlinear || f;
    for (int f : r.ent_con_flag) nonlinear = nonlinear || f;
    bool linear_model = !nonlinear && r.qterms.empty();
    (void)PXsetModelIntParameter(m, PX_IPARAM_NLP_LINEARITY, linear_model ? 1 : 0);
    if (r.quad_mode && !r.qterms.empty()) {
      std::vector<int> qr, q1, q2;
      std::vector<double> qv;
      for (const QuadTerm &t : r.qterms) {
        qr.push_back(t.row);
        q1.push_back(t.v1);
        q2.push_back(t.v2);
        qv.push_back(t.coef);
      }
      rc = PXloadQCData(m, static_cast<int>(qr.size()), qr.data(), q1.data(), q2.data(),
                        qv.data());
      if (rc != kOk) return fail(rc, true);
    }
    if (nonlinear) {
      rc = store_nonlinear_structure(m, r);
      if (rc != kOk) return fail(rc, true);
    }
    int startpoint = 0;
    (void)PXgetModelIntParameter(m, PX_IPARAM_NLP_STARTPOINT, &startpoint);
    if (startpoint && A.padVarVal) {
      rc = PXloadVarStartPoint(m, r.x0.data());
      if (rc != kOk) return fail(rc, true);
    }
    if (!sc_idx.empty()) {
      rc = PXloadSemiContData(m, static_cast<int>(sc_idx.size()), sc_idx.data(), sc_lo.data(),
                              sc_up.data());
      if (rc != kOk) return fail(rc, true);
    }
    rc = subout_on_load(m, r);
    if (rc != kOk) return fail(rc, true);
    r.work.assign(nvars, 0.0);
    // Finish: a purely linear model evaluated without instruction lists.
    if (!own_copy && linear_model && r.string_state != 1) {
      r.obj.own.clear();
      r.con.own.clear();
      r.obj.codelen = r.con.codelen = 0;
      r.il_loaded = 0;
    }
    r.loaded_by_il = 1;
    // A model that the linearization made linear is solved as a linear or
    // mixed-integer model; the record keeps its code for the queries.
    const bool made_linear = linear_model && (r.lnz_rows_added > 0 || r.lnz_aux_added > 0);
    m->has_instr = made_linear ? 0 : r.il_loaded;
    rc = nlp_build_hess_structure(&r);
    if (rc != kOk) return fail(rc == kUndef ? kErrInstable : rc, true);
    std::sort(r.nl_opcodes.begin(), r.nl_opcodes.end());
    std::stable_sort(r.spar.begin(), r.spar.end(),
                     [](const SparEntry &a, const SparEntry &b) { return a.index < b.index; });
    r.loading = 0;
    m->model_state = PX_STATUS_LOADED;
  } catch (const std::bad_alloc &) {
    return fail(kErrNoMem, true);
  }
  return kOk;
}

}  // namespace

extern "C" {

PXAPI int PXloadNLPCode(pPXmodel pModel, int nCons, int nObjs, int nVars, int nNumbers,
                        int *panObjSense, char *pszConType, char *pszVarType, int *panInstruct,
                        int nInstruct, int *paiVars, double *padNumVal, double *padVarVal,
                        int *paiObjBeg, int *panObjLen, int *paiConBeg, int *panConLen,
                        double *padLB, double *padUB) {
  LoadArgs a{nCons,     nObjs,     nVars,     nNumbers,  panObjSense, pszConType,
             pszVarType, panInstruct, nInstruct, paiVars, padNumVal, padVarVal,
             paiObjBeg, panObjLen, paiConBeg, panConLen, padLB,      padUB};
  return load_nlp_code(pModel, a);
}

PXAPI int PXloadInstruct(pPXmodel pModel, int nCons, int nObjs, int nVars, int nNumbers,
                         int *panObjSense, char *pszConType, char *pszVarType, int *panInstruct,
                         int nInstruct, int *paiVars, double *padNumVal, double *padVarVal,
                         int *paiObjBeg, int *panObjLen, int *paiConBeg, int *panConLen,
                         double *padLB, double *padUB) {
  return PXloadNLPCode(pModel, nCons, nObjs, nVars, nNumbers, panObjSense, pszConType,
                       pszVarType, panInstruct, nInstruct, paiVars, padNumVal, padVarVal,
                       paiObjBeg, panObjLen, paiConBeg, panConLen, padLB, padUB);
}

}  // extern "C"

// Release of the record with the model's data (replaces the model store's
// stand-in).
void nlp_free_instr_list(struct nlp_instr_list **instr) {
  if (instr && *instr) {
    delete *instr;
    *instr = nullptr;
  }
}

// The first objective's sense follows the model's objective-sense setting.
void pxi_instr_set_first_objective_sense(PXmodel *m, char sense) {
  NlpRecord *r = rec_of(m);
  if (r && r->obj.nrows > 0 && !r->obj.type.empty()) r->obj.type[0] = sense;
}
