/*
 * nlp_jacobian.cpp - the Jacobian structure cache of an instruction-list
 * model: per row block (objective, then constraints) the entries with their
 * constant parts, and the references through which nonlinear and quadratic
 * contributions reach their entries.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "base/param_services.h"
#include "nlp_model.h"

namespace pxnlp {

int pxi_build_deriv_cache(PXmodel *m) {
  if (!m) return kErrNull;
  if (m->model_state == PX_STATUS_UNLOADED) return kErrNotLoaded;
  NlpRecord *rp = rec_of(m);
  if (!rp) return kErrNotAvail;
  NlpRecord &r = *rp;
  if (r.dc_count != 0) return kOk;
  int nr = m->n_cons, n = m->n_vars;
  if (n > 0 && (!m->col_beg || !m->col_len)) return kErrNull;
  try {
    // Row-wise copy of the linear matrix.
    std::vector<int> rbeg(nr + 1, 0), rcol;
    std::vector<double> rval;
    for (int j = 0; j < n; ++j)
      for (int k = m->col_beg[j]; k < m->col_beg[j] + m->col_len[j]; ++k) rbeg[m->row_idx[k] + 1]++;
    for (int i = 0; i < nr; ++i) rbeg[i + 1] += rbeg[i];
    rcol.resize(rbeg[nr]);
    rval.resize(rbeg[nr]);
    std::vector<int> fill(rbeg.begin(), rbeg.end() - 1);
    for (int j = 0; j < n; ++j)
      for (int k = m->col_beg[j]; k < m->col_beg[j] + m->col_len[j]; ++k) {
        int i = m->row_idx[k];
        rcol[fill[i]] = j;
        rval[fill[i]++] = m->a_coef[k];
      }
    std::vector<int> beg(nr + 2, 0), col, nbeg(nr + 2, 0), rvar, rpos;
    std::vector<double> val;
    std::vector<int> mark(n, 0);
    auto add_entry = [&](int v, double c) {
      col.push_back(v);
      val.push_back(c);
      mark[v] = static_cast<int>(col.size());
    };
    auto add_ref = [&](int v) {
      rvar.push_back(v);
      rpos.push_back(mark[v] - 1);
    };
    auto quad_block = [&](int row) {
      for (const QuadTerm &t : r.qterms) {
        if (t.row != row || t.v1 >= n || t.v2 >= n) continue;
        if (!mark[t.v1]) add_entry(t.v1, 0.0);
        add_ref(t.v1);
        if (t.v2 != t.v1) {
          if (!mark[t.v2]) add_entry(t.v2, 0.0);
          add_ref(t.v2);
        }
      }
    };
    auto clear_marks = [&](int from) {
      for (size_t k = from; k < col.size(); ++k) mark[col[k]] = 0;
    };
    bool obj_quad = false;
    for (const QuadTerm &t : r.qterms) obj_quad = obj_quad || t.row < 0;
    for (int j = 0; j < n && m->cost; ++j)
      if (std::fabs(m->cost[j]) > 2.220446049250313e-16) add_entry(j, m->cost[j]);
    if (obj_quad) {
      quad_block(-1);
    } else {
      for (int v : r.nl_obj_vars) {
        if (mark[v]) val[mark[v] - 1] = 0.0;
        else add_entry(v, 0.0);
        add_ref(v);
      }
    }
    clear_marks(0);
    for (int i = 0; i < nr; ++i) {
      int from = static_cast<int>(col.size());
      beg[i + 1] = from;
      nbeg[i + 1] = static_cast<int>(rvar.size());
      for (int k = rbeg[i]; k < rbeg[i + 1]; ++k) {
        add_entry(rcol[k], rval[k]);
        if (rval[k] == 0.0) add_ref(rcol[k]);
      }
      quad_block(i);
      clear_marks(from);
    }
    beg[nr + 1] = static_cast<int>(col.size());
    nbeg[nr + 1] = static_cast<int>(rvar.size());
    r.dc_beg.swap(beg);
    r.dc_col.swap(col);
    r.dc_val.swap(val);
    r.dc_nbeg.swap(nbeg);
    r.dc_rvar.swap(rvar);
    r.dc_rpos.swap(rpos);
    r.dc_count = static_cast<int>(r.dc_col.size());
    r.dc_nref = static_cast<int>(r.dc_rvar.size());
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

}  // namespace pxnlp

// Releases the derivative caches with the model's data (replaces the model
// store's stand-in).
void pxi_free_deriv_cache(PXmodel *m) {
  if (!m) return;
  m->deriv_n1 = m->deriv_n2 = 0;
  pxnlp::NlpRecord *r = pxnlp::rec_of(m);
  if (!r) return;
  r->dc_count = r->dc_nref = 0;
  r->dc_beg.clear();
  r->dc_col.clear();
  r->dc_val.clear();
  r->dc_nbeg.clear();
  r->dc_rvar.clear();
  r->dc_rpos.clear();
  r->hc_count = 0;
  r->hc_beg.clear();
}
