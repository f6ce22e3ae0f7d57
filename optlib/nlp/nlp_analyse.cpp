/*
 * nlp_analyse.cpp - analysis of instruction-list rows into linear form: the
 * structure pass of one row gives its constant, its linear coefficients, the
 * variables that enter it nonlinearly and, with the quadratic check, its
 * quadratic terms; the entries collected row by row are then rearranged in
 * place into column order.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "nlp_int.h"

namespace pxnlp {

int nlp_analyse_row(NlpRecord *rec, int part, int row) {
  NlpRecord &r = *rec;
  ExecArgs a;
  a.mode = 0;
  a.part = part;
  a.row = row;
  std::vector<double> zero;
  if (r.x0.size() < static_cast<size_t>(r.nvars)) {
    zero.assign(r.nvars, 0.0);
    a.x = zero.data();
  } else {
    a.x = r.x0.data();
  }
  double value = 0.0;
  a.value = &value;
  if (!r.sval.empty()) {
    r.slh[0] = -1;
    r.sqh[0] = -1;
  }
  int rc = nlp_execute(&r, a);
  if (rc != kOk) {
    if (rc == kErrInstable || rc == kErrString || rc == kErrSyntax)
      r.err_row = part == 0 ? -1 : row;
    if (!r.slh.empty()) {
      nlp_list_free(r.pool, r.slh[0]);
      r.slh[0] = -1;
      nlp_list2_free(r.pool, &r.sqh[0]);
    }
    return rc;
  }
  double cst = -value;
  try {
    auto &terms = part == 0 ? r.terms_obj : r.terms_con;
    auto &cnt = part == 0 ? r.cnt_obj : r.cnt_con;
    auto &evar = part == 0 ? r.ent_obj_var : r.ent_con_var;
    auto &eflag = part == 0 ? r.ent_obj_flag : r.ent_con_flag;
    auto &eval = part == 0 ? r.ent_obj_val : r.ent_con_val;
    auto &consts = part == 0 ? r.obj_const : r.rhs;
    if (row >= static_cast<int>(consts.size())) consts.resize(row + 1, 0.0);
    if (row >= static_cast<int>(terms.size())) terms.resize(row + 1, 0);
    if (static_cast<int>(cnt.size()) < r.nvars + 1) cnt.resize(r.nvars + 1, 0);
    if (static_cast<int>(r.nl_marked.size()) < r.nvars) r.nl_marked.resize(r.nvars, 0);
    consts[row] = cst;
    bool had_marked = false;
    int head = r.slh[0];
    CellPool &p = r.pool;
    // Implied-integer test of equality rows (convex relaxation mode -1).
    bool implied = r.prm.convexrelax == -1 && part == 1 && r.nvars > 0 &&
                   r.con.type[row] == 'E' && r.con.nlflag[row] == 0;
    double ip;
    if (implied) implied = std::fabs(std::modf(cst, &ip)) <= r.cst.zero_tol;
    int cont_var = -1;
    for (int k = head; k >= 0;) {
      int v = p.key[k], mark = p.aux[k];
      double c = p.coef[k];
      if (implied) {
        double ac = std::fabs(c);
        if (r.vtype[v] == 'C') {
          if (cont_var >= 0 || ac != 1.0) implied = false;
          else cont_var = v;
        } else if (ac > 1 || std::fabs(std::modf(ac, &ip)) > r.cst.zero_tol) {
          implied = false;
        }
      }
      eflag.push_back(mark != 0 ? 1 : 0);
      if (mark != 0) {
        eval.push_back(0.0);
        if (part == 0) r.nl_obj_count++;
        else r.nl_con_entries++;
        r.st_nlterms++;
        had_marked = true;
        if (!r.nl_marked[v]) {
          r.nl_marked[v] = 1;
          r.st_nlvars++;
        }
      } else {
        eval.push_back(c);
      }
      evar.push_back(v);
      r.st_linterms++;
      terms[row]++;
      cnt[v]++;
      if (part == 0) r.obj_entries++;
      else r.lin_entries++;
      int nx = p.next[k];
      nlp_cell_free(p, k);
      k = nx;
    }
    r.slh[0] = -1;
    if (implied && cont_var >= 0) {
      r.vtype[cont_var] = 'I';
      r.nint++;
    }
    if (had_marked) r.st_nlrows++;
    // Quadratic terms of the row.
    int q = r.sqh[0];
    if (q < 0) {
      if (had_marked) r.quad_extract = 0;
    } else {
      int pseudo = r.nvars;
      for (int u = q; u >= 0; u = p.next[u]) {
        for (int w = p.aux[u]; w >= 0; w = p.next[w]) {
          int vu = p.key[u] < 0 ? pseudo : p.key[u];
          int vw = p.key[w] < 0 ? pseudo : p.key[w];
          QuadTerm t;
          t.row = part == 0 ? -1 : row;
          t.v1 = std::max(vu, vw);
          t.v2 = std::min(vu, vw);
          t.coef = vu == vw ? p.coef[w] : p.coef[w] / 2;
          r.qterms.push_back(t);
        }
      }
      nlp_list2_free(p, &r.sqh[0]);
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

int nlp_rows_to_columns(int nvars, int nrows, std::vector<int> &rowcnt, std::vector<int> &varcnt,
                        std::vector<int> &idx, std::vector<int> &flag, std::vector<double> &val) {
  try {
    std::vector<int> start(nvars + 1, 0);
    for (int j = 0; j < nvars; ++j) start[j + 1] = start[j] + varcnt[j];
    std::vector<int> fill(nvars, 0);
    size_t nnz = idx.size();
    std::vector<int> nidx(nnz), nflag(nnz);
    std::vector<double> nval(nnz);
    size_t k = 0;
    // Entries stand row after row, so a stable scatter keeps rows ascending
    // within each column.
    for (int i = 0; i < nrows; ++i) {
      for (int t = 0; t < rowcnt[i]; ++t, ++k) {
        int c = idx[k];
        int dst = start[c] + fill[c]++;
        nidx[dst] = i;
        nflag[dst] = flag[k];
        nval[dst] = val[k];
      }
    }
    idx.swap(nidx);
    flag.swap(nflag);
    val.swap(nval);
    varcnt.assign(start.begin(), start.end());
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

}  // namespace pxnlp
