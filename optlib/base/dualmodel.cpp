/*
 * dualmodel.cpp - the explicit dual of a linear model as a model of its own
 * (PXgetDualModel; the dual MPS and PTX writers use it), the dual basis that
 * a primal basis gives, the solve of a linear model through its dual with the
 * primal basis rebuilt from the dual's, and the sparse transpose.
 *
 * Layout of the dual of a primal with m rows and n columns:
 *   rows     one per primal column j, right-hand side c_j, named after the
 *            column; the type follows from the column's bounds;
 *   columns  first the m row duals (objective b_i, entries of primal row i,
 *            named after the row), then the bound duals "YL_<col>" (objective
 *            l_j, bounds [0, inf)) and "YU_<col>" (objective u_j, bounds
 *            (-inf, 0]), each with the single entry 1 in row j;
 *   sense    the opposite of the primal's, constant 0.
 * A maximizing primal gives the mirrored dual: 'L' and 'G' rows exchanged and
 * every column interval [lo, up] turned into [-up, -lo].
 */
#include "base/dualmodel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/optimize.h"
#include "pexor.h"

namespace {

constexpr double kInf = 1e30;

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool is_lo_inf(double v) { return v <= -kInf; }
bool is_up_inf(double v) { return v >= kInf; }

// Which bound duals a column gets and the type of its dual row (minimizing
// primal).
struct ColumnDuals {
  char rowtype;
  bool yl, yu;
};

ColumnDuals column_duals(double l, double u) {
  const bool lf = !is_lo_inf(l), uf = !is_up_inf(u);
  if (lf && uf && l == 0 && u == 0) return {'E', true, true};
  if (lf && l == 0 && !uf) return {'L', false, false};
  if (!lf && uf && u == 0) return {'G', false, false};
  if (!lf && !uf) return {'E', false, false};
  if (lf && l == 0 && uf) return {'L', false, true};
  if (uf && u == 0 && lf) return {'G', true, false};
  if (lf && !uf) return {'E', true, false};
  if (!lf && uf) return {'E', false, true};
  return {'E', true, true};
}

int lp_print_level(PXmodel *m) { return m && m->lp_param ? m->lp_param->lp_printlevel : 0; }

const char *name_at(const char *text, const int *off, int k) {
  return text && off ? text + off[k] : nullptr;
}

// Name of one bound-dual column: "YL_<column name>" or "YU_<column name>",
// with "X%07d" standing for a column name that cannot be read.
std::string pxi_name_bound_dual(bool lower, const char *colname, int j) {
  char idx[32];
  if (!colname || !*colname) {
    std::snprintf(idx, sizeof idx, "X%07d", j);
    colname = idx;
  }
  return std::string(lower ? "YL_" : "YU_") + colname;
}

}  // namespace

int pxi_transpose_sparse(int nrows, int ncols, const int *beg, const int *len, const int *idx,
                         const double *val, int *rbeg, int *cidx, double *rval) {
  std::vector<int> next;
  try {
    next.assign(static_cast<size_t>(nrows) + 1, 0);
  } catch (const std::bad_alloc &) {
    return 2001;
  }
  auto end_of = [&](int j) { return len ? beg[j] + len[j] : beg[j + 1]; };
  for (int j = 0; j < ncols; ++j)
    for (int p = beg[j]; p < end_of(j); ++p) next[idx[p] + 1]++;
  rbeg[0] = 0;
  for (int i = 0; i < nrows; ++i) rbeg[i + 1] = rbeg[i] + next[i + 1];
  for (int i = 0; i < nrows; ++i) next[i] = rbeg[i];
  for (int j = 0; j < ncols; ++j)
    for (int p = beg[j]; p < end_of(j); ++p) {
      const int q = next[idx[p]]++;
      cidx[q] = j;
      rval[q] = val[p];
    }
  return 0;
}

int pxi_build_dual_model(PXmodel *p, PXmodel *d) {
  if (!p || !d) return 2010;
  if (p->model_state == PX_STATUS_UNLOADED || p->data_lock < 0 || p->lp_data_hidden ||
      (p->n_vars <= 0 && p->n_cons <= 0))
    return 2009;
  const int m = p->n_cons, n = p->n_vars;
  PXlogmod(p, lp_print_level(p) > 0, "\nConstructing the explicit dual model...");
  try {
    // dual columns: m row duals, then the bound duals
    std::vector<double> obj(static_cast<size_t>(m) + 2 * n + 1), lo, up;
    std::vector<double> rhs(static_cast<size_t>(n) + 1);
    std::vector<char> rtype(static_cast<size_t>(n) + 1, '\0');
    for (int i = 0; i < m; ++i) obj[i] = p->rhs ? p->rhs[i] : 0.0;
    for (int j = 0; j < n; ++j) rhs[j] = p->cost ? p->cost[j] : 0.0;
    const bool rownames = p->con_name_text && p->con_name_off && m > 0;
    const bool colnames = p->var_name_text && p->var_name_off && n > 0;

    // entries as the columns hold them (lengths may leave gaps between columns)
    int nnz = 0;
    if (p->col_beg)
      for (int j = 0; j < n; ++j)
        nnz += p->col_len ? p->col_len[j] : p->col_beg[j + 1] - p->col_beg[j];
    std::vector<int> beg(static_cast<size_t>(m) + 2 * n + 2), idx(static_cast<size_t>(nnz) + 2 * n + 1);
    std::vector<double> val(static_cast<size_t>(nnz) + 2 * n + 1);
    if (m > 0 && p->col_beg) {
      std::vector<int> rb(static_cast<size_t>(m) + 1);
      int rc = pxi_transpose_sparse(m, n, p->col_beg, p->col_len, p->row_idx, p->a_coef, rb.data(),
                                    idx.data(), val.data());
      if (rc) return rc;
      for (int i = 0; i <= m; ++i) beg[i] = rb[i];
    } else {
      for (int i = 0; i <= m; ++i) beg[i] = 0;
    }
    int ncol = m, pos = beg[m];
    std::vector<std::string> cnames;
    if (rownames)
      for (int i = 0; i < m; ++i) cnames.emplace_back(name_at(p->con_name_text, p->con_name_off, i));
    lo.assign(static_cast<size_t>(m), 0.0);
    up.assign(static_cast<size_t>(m), 0.0);
    for (int i = 0; i < m; ++i) {
      const char t = p->con_type ? p->con_type[i] : 'E';
      // a free ('N') row constrains nothing: its dual is held at 0
      lo[i] = t == 'G' || t == 'N' ? 0.0 : -kInf;
      up[i] = t == 'L' || t == 'N' ? 0.0 : kInf;
    }
    auto add_bound_dual = [&](int j, bool lower, double bound) {
      obj[ncol] = bound;
      idx[pos] = j;
      val[pos] = 1.0;
      ++pos;
      beg[++ncol] = pos;
      lo.push_back(lower ? 0.0 : -kInf);
      up.push_back(lower ? kInf : 0.0);
      if (rownames)
        cnames.push_back(pxi_name_bound_dual(
            lower, colnames ? name_at(p->var_name_text, p->var_name_off, j) : nullptr, j));
    };
    for (int j = 0; j < n; ++j) {
      const double l = p->lb ? p->lb[j] : 0.0, u = p->ub ? p->ub[j] : kInf;
      const ColumnDuals cd = column_duals(l, u);
      rtype[j] = cd.rowtype;
      if (cd.yl) add_bound_dual(j, true, l);
      if (cd.yu) add_bound_dual(j, false, u);
    }
    const int nd = ncol;
    obj.resize(static_cast<size_t>(nd) + 1);
    if (p->obj_sense == -1) {
      for (int j = 0; j < n; ++j) rtype[j] = rtype[j] == 'L' ? 'G' : rtype[j] == 'G' ? 'L' : rtype[j];
      for (int k = 0; k < nd; ++k) {
        const double l = lo[k];
        lo[k] = -up[k];
        up[k] = -l;
      }
    }
    lo.push_back(0.0);
    up.push_back(0.0);

    int rc = PXcopyAllPam(p, d);
    if (rc) return rc;
    // the solver settings travel with the dual (its writers and solves read them)
    if (p->model_defaults && d->model_defaults) *d->model_defaults = *p->model_defaults;
    if (p->lp_param && d->lp_param) {
      *d->lp_param = *p->lp_param;
      // the primal's run marks are not the dual's: no solver works on it yet
      d->lp_param->mip_solving = 0;
      d->lp_param->lp_run_2 = 0;
      for (int &f : d->lp_param->run_flags) f = 0;
    }
    if (p->nlp_param && d->nlp_param) *d->nlp_param = *p->nlp_param;
    if (p->mip_param && d->mip_param) *d->mip_param = *p->mip_param;
    if (p->GOPPam && d->GOPPam) *d->GOPPam = *p->GOPPam;
    if (p->iis_param && d->iis_param) *d->iis_param = *p->iis_param;
    d->log_trampoline = p->log_trampoline;
    d->log_fn = p->log_fn;
    d->log_data = p->log_data;
    d->callback_fn = p->callback_fn;
    d->callback_data = p->callback_data;
    if ((rc = PXsetModelIntParameter(d, PX_IPARAM_PROB_TO_SOLVE, 1)) != 0) return rc;
    const int dsense = p->obj_sense == -1 ? 1 : -1;
    rc = PXloadLPData(d, n, nd, dsense, 0.0, obj.data(), rhs.data(), rtype.data(), pos, beg.data(),
                      nullptr, val.data(), idx.data(), lo.data(), up.data());
    if (rc) return rc;
    std::vector<std::string> rnames;
    if (colnames)
      for (int j = 0; j < n; ++j) rnames.emplace_back(name_at(p->var_name_text, p->var_name_off, j));
    if (rownames || colnames || p->title) {
      std::vector<char *> cp, rp;
      for (auto &s : cnames) cp.push_back(s.data());
      for (auto &s : rnames) rp.push_back(s.data());
      rc = PXloadNameData(d, p->title, nullptr, nullptr, nullptr, nullptr,
                          rp.empty() ? nullptr : rp.data(), cp.empty() ? nullptr : cp.data(), nullptr);
      if (rc) return rc;
    }
    if (nd > 0) {
      std::string ct(static_cast<size_t>(nd), 'C');
      if ((rc = PXloadVarType(d, ct.data())) != 0) return rc;
    }
  } catch (const std::bad_alloc &) {
    return 2001;
  }
  const int rc = pxi_dual_basis_from_primal(p, d);
  return rc == 2009 ? 0 : rc;
}

int pxi_dual_basis_from_primal(PXmodel *p, PXmodel *d) {
  if (!p || !d) return 2010;
  const sol_t *ps = p->sol;
  const int bs = ps ? ps->basic_status : 0;
  if (!ps || !ps->var_basis || !ps->con_basis ||
      !(bs == 2 || bs == 3 || bs == 4 || bs == 5 || bs == PX_STATUS_LOADED))
    return 2009;
  int rc = d->sol ? pxi_realloc_sol(d) : pxi_alloc_sol(d);
  if (rc) {
    PXlogmod(p, lp_print_level(p) > 0 && p->log_fn,
             "\nComputing of a dual basis from the primal basis failed (error=%d)...\n", rc);
    return rc;
  }
  sol_t *ds = d->sol;
  const int m = p->n_cons, n = p->n_vars;
  for (int j = 0; j < d->n_vars; ++j) ds->var_basis[j] = -5;
  for (int i = 0; i < d->n_cons; ++i) ds->con_basis[i] = -5;
  double opttol = 1e-7;
  (void)PXgetModelDouParameter(p, PX_DPARAM_SOLVER_OPTTOL, &opttol);
  // A maximizing primal has a mirrored dual: a column's lower and upper
  // bounds exchange places, and with them the two nonbasic statuses.
  const bool mirror = p->obj_sense == -1;
  auto nb = [mirror](int s) { return mirror && (s == -1 || s == -2) ? -3 - s : s; };
  int k = m;  // next bound dual
  for (int j = 0; j < n; ++j) {
    const double l = p->lb ? p->lb[j] : 0.0, u = p->ub ? p->ub[j] : kInf;
    const ColumnDuals cd = column_duals(l, u);
    const int s = ps->var_basis[j];
    const int yl = cd.yl ? k : -1, yu = cd.yu ? k + (cd.yl ? 1 : 0) : -1;
    k += (cd.yl ? 1 : 0) + (cd.yu ? 1 : 0);
    int row = -5, sl = -5, su = -5;
    const bool lf = !is_lo_inf(l), uf = !is_up_inf(u);
    if (s >= 0) {
      row = -1;
      sl = -1;
      su = -2;
    } else if (cd.yl && cd.yu && l == 0 && u == 0) {
      if (s == -1 || s == -2 || s == -4) {
        row = -1;
        const double dj = ps->redcost ? ps->redcost[j] : 0.0;
        if (dj > -0.1 * opttol) {
          sl = 0;
          su = -2;
        } else {
          sl = -1;
          su = 0;
        }
      }
    } else if (!cd.yl && !cd.yu) {
      if (lf && !uf) row = (s == -1 || s == -4) ? 0 : -5;   // 0 to +inf
      else if (!lf && uf) row = s == -2 ? 0 : -5;          // -inf to 0
      else row = s < 0 ? 0 : -5;                           // free
    } else if (lf && l == 0) {  // 0 to u
      if (s == -1) { row = 0; su = -2; }
      else if (s == -2) { row = -1; su = 0; }
    } else if (uf && u == 0) {  // l to 0
      if (s == -1) { row = -1; sl = 0; }
      else if (s == -2) { row = 0; sl = -1; }
    } else if (cd.yl && !cd.yu) {  // l to +inf
      if (s == -1) { row = -1; sl = 0; }
    } else if (!cd.yl && cd.yu) {  // -inf to u
      if (s == -2) { row = -1; su = 0; }
    } else {  // l to u
      if (s == -1) { row = -1; sl = 0; su = -2; }
      else if (s == -2) { row = -1; sl = -1; su = 0; }
    }
    ds->con_basis[j] = row;
    if (yl >= 0) ds->var_basis[yl] = nb(sl);
    if (yu >= 0) ds->var_basis[yu] = nb(su);
  }
  for (int i = 0; i < m; ++i) {
    const int r = ps->con_basis[i];
    const char t = p->con_type ? p->con_type[i] : 'E';
    ds->var_basis[i] = r == -1 ? 0 : nb(t == 'G' ? -1 : t == 'L' ? -2 : -3);
  }
  ds->basic_status = PX_STATUS_LOADED;
  PXlogmod(p, lp_print_level(p) > 0, "\nComputed a dual basis from the primal basis...\n");
  return 0;
}

extern "C" int PXgetDualModel(pPXmodel pModel, pPXmodel pDual) {
  return pxi_build_dual_model(pModel, pDual);
}

namespace {

// Statuses a primal column takes from its value x when the dual says it is
// nonbasic: at lower, at upper, or free at zero; -5 when none fits.
int bound_status(double x, double l, double u, double f) {
  if (!is_lo_inf(l) && std::fabs(std::fabs(x) - std::fabs(l)) < 10 * f) return -1;
  if (!is_up_inf(u) && std::fabs(std::fabs(x) - std::fabs(u)) < 10 * f) return -2;
  if (is_lo_inf(l) && is_up_inf(u) && std::fabs(x) < 10 * f) return -3;
  return -5;
}

// The primal basis the dual's optimal basis gives (complementarity: a primal
// column is basic where its dual row's slack is nonbasic and no bound dual of
// it is basic; a primal row is basic where its row dual is nonbasic).
void primal_basis_from_dual(const PXmodel *p, const std::vector<int> &dc, const std::vector<int> &dr,
                            const std::vector<double> &x, double f, std::vector<int> &cst,
                            std::vector<int> &rst) {
  const int m = p->n_cons, n = p->n_vars;
  cst.assign(static_cast<size_t>(n), -5);
  rst.assign(static_cast<size_t>(m), -5);
  for (int i = 0; i < m; ++i) rst[i] = dc[i] < 0 ? 0 : -1;
  int k = m;
  for (int j = 0; j < n; ++j) {
    const double l = p->lb ? p->lb[j] : 0.0, u = p->ub ? p->ub[j] : kInf;
    const ColumnDuals cd = column_duals(l, u);
    const int nb = (cd.yl ? 1 : 0) + (cd.yu ? 1 : 0);
    for (int q = k; q < k + nb; ++q)
      if (dc[q] >= 0) {
        const int s = bound_status(x[j], l, u, f);
        if (s != -5) cst[j] = s;
      }
    k += nb;
    if (dr[j] < 0) {
      if (cst[j] == -5) cst[j] = 0;
    } else {
      const int s = bound_status(x[j], l, u, f);
      if (s != -5) cst[j] = s;
    }
    // an entry no rule decided becomes nonbasic at a bound it has
    if (cst[j] == -5) cst[j] = !is_lo_inf(l) ? -1 : !is_up_inf(u) ? -2 : -3;
  }
}

}  // namespace

int pxi_solve_lp_via_dual(PXmodel *m, int method, int *status) {
  if (!m) return 2010;
  if (m->model_state == PX_STATUS_UNLOADED || (m->n_vars <= 0 && m->n_cons <= 0)) return 2031;
  if (status) *status = PX_STATUS_UNKNOWN;
  const double t0 = now_seconds();
  const int prl = lp_print_level(m);
  int probsave = -99, presave = -99, scalesave = -99, iusol = -99;
  int rc = PXgetModelIntParameter(m, PX_IPARAM_PROB_TO_SOLVE, &probsave);
  if (rc == 0) rc = PXgetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, &presave);
  if (rc == 0) rc = PXgetModelIntParameter(m, PX_IPARAM_LP_SCALE, &scalesave);
  if (rc == 0) rc = PXgetModelIntParameter(m, PX_IPARAM_SOLVER_IUSOL, &iusol);
  if (rc == 0) rc = PXsetModelIntParameter(m, PX_IPARAM_PROB_TO_SOLVE, 1);
  double f = 1e-7;
  if (rc == 0) rc = PXgetModelDouParameter(m, PX_DPARAM_SOLVER_FEASTOL, &f);
  PXmodel *d = nullptr;
  int dstatus = 0, dmethod = 0, dsim = 0, dbar = 0, dnlp = 0;
  double delapsed = 0.0;
  bool reopt = false;
  if (rc == 0) {
    d = PXcreateModel(m->env, &rc);
    if (!d && rc == 0) rc = 2001;
  }
  if (rc == 0) rc = pxi_build_dual_model(m, d);
  if (rc == 0) rc = PXsetModelIntParameter(d, PX_IPARAM_SOLVER_IUSOL, 0);
  if (rc == 0) rc = PXoptimize(d, method, &dstatus);
  if (rc == 0 && d->sol) {
    dmethod = d->sol->solve_method;
    dsim = d->sol->sim_iter;
    dbar = d->sol->bar_iter;
    dnlp = d->sol->nlp_iter;
    delapsed = d->sol->elapsed_time;
  }
  bool go_on = rc == 0 && dstatus >= 1 && dstatus <= 6;
  if (go_on) {
    const bool has_basis = d->sol && d->sol->basic_status != PX_STATUS_UNLOADED;
    if (!m->sol) rc = pxi_alloc_sol(m);
    if (rc) {
      go_on = false;
    } else if (dstatus == 1 && !has_basis) {
      rc = 2006;
      go_on = false;
    } else {
      sol_t *s = m->sol;
      if (dstatus == 2) s->model_status = d->sol->model_status;
      if (dstatus == 3) s->primal_status = s->model_status = PX_STATUS_UNBOUNDED;
      if (dstatus == 4 || dstatus == 6) s->primal_status = s->model_status = PX_STATUS_INFORUNB;
      if ((dstatus == 3 || dstatus == 4 || dstatus == 6) && !has_basis) go_on = false;
    }
  }
  // Only an optimal or feasible dual's basis is carried over: after an
  // infeasible or unbounded verdict the simplex leaves no complete basis
  // behind, and the primal then starts cold.
  if (go_on && (dstatus == 1 || dstatus == 2 || dstatus == 5)) {
    try {
      std::vector<int> dc(static_cast<size_t>(d->n_vars) + 1), dr(static_cast<size_t>(d->n_cons) + 1);
      std::vector<double> x(static_cast<size_t>(d->n_cons) + 1, 0.0);
      int brc = PXgetBasis(d, dc.data(), dr.data());
      if (brc == 0 && d->sol && d->sol->dual)
        for (int j = 0; j < d->n_cons; ++j) x[j] = d->sol->dual[j];
      if (brc != 0) {
        PXlogmod(m, prl > 0, "\nWarning: failed to retrieve the dual basis (error %d).", brc);
        PXlogmod(m, prl > 0, "\nWarning: warm start is not available for primal problem.");
      } else {
        std::vector<int> cst, rst;
        primal_basis_from_dual(m, dc, dr, x, f, cst, rst);
        PXlogmod(m, prl > 0, "\n\nConstructing a primal basis from the explicit dual...\n");
        const int lrc = PXloadBasis(m, cst.data(), rst.empty() ? nullptr : rst.data());
        if (lrc != 0) {
          PXlogmod(m, prl > 0, "\nWarning: failed to load the primal basis (error %d).", lrc);
          PXlogmod(m, prl > 0, "\nWarning: warm start is not available for primal problem.");
        }
      }
    } catch (const std::bad_alloc &) {
      rc = 2001;
      go_on = false;
    }
  }
  if (d) (void)PXdeleteModel(&d);
  if (go_on) {
    reopt = dstatus == 1 || dstatus == 2 ||
            ((dstatus == 3 || dstatus == 4 || dstatus == 6) && iusol != 0);
    if (reopt) {
      rc = PXsetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, 0);
      if (rc == 0) rc = PXsetModelIntParameter(m, PX_IPARAM_LP_SCALE, 0);
      if (rc == 0) rc = PXoptimize(m, method, status);
    }
  }
  if (probsave != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_PROB_TO_SOLVE, probsave);
  if (presave != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, presave);
  if (scalesave != -99) (void)PXsetModelIntParameter(m, PX_IPARAM_LP_SCALE, scalesave);
  if (m->sol) {
    // the dual's work is part of this solve: its iterations and time are
    // added to the primal's, and its method is the one reported
    m->sol->sim_iter += dsim;
    m->sol->bar_iter += dbar;
    m->sol->nlp_iter += dnlp;
    m->sol->elapsed_time = (reopt ? m->sol->elapsed_time : now_seconds() - t0) + delapsed;
    if (dmethod != 0) m->sol->solve_method = dmethod;
    if (status && !reopt && go_on) *status = m->sol->model_status;
  }
  if (m->callback_fn) {
    const int loc = method == PX_METHOD_BARRIER ? 1 : method == PX_METHOD_NLP ? 2 : 0;
    (void)pxi_progress_callback(m, loc);
  }
  if (rc) m->last_error = rc;
  return rc;
}
