/*
 * pnp_nlcb.cpp - the nonlinear callbacks of a reduced model: a reduced point
 * is expanded through the postsolve stack (removed columns at their
 * postsolve values), the original model's rows are evaluated there (its own
 * function-and-derivative and second-derivative callbacks, or its
 * instruction list), and values, first and directional second derivatives
 * are mapped back onto the reduced model; per-thread buffers for parallel
 * solves; the evaluation of the original's nonlinear rows and the reduced
 * costs of a nonlinear model for the solution installation.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "base/lock.h"
#include "pexor.h"
#include "pnplib/pnp_int.h"

namespace {

// Whether the model evaluates its nonlinear parts: a callback of its own or a
// loaded instruction list.
bool can_evaluate(const PXmodel *m) { return m->fde_fn || (m->instr && m->has_instr); }

int working_size(const pnp_stack *stk) { return std::max(stk->n_work, stk->n_orig); }

// Instruction-list evaluation of one row (-1 the objective): its value, or
// its whole gradient (g holds one entry per variable, cleared here).
int il_value(PXmodel *m, int row, double *x, double *v) {
  return PXexecuteInstruct(m, 1, row < 0 ? 0 : 1, row < 0 ? 0 : row, 0, 0, 0, x, nullptr,
                           nullptr, v, nullptr, nullptr, nullptr);
}

int il_gradient(PXmodel *m, int row, double *x, std::vector<double> &g) {
  g.assign(std::max(m->n_vars, 1), 0.0);
  double v = 0.0;
  return PXexecuteInstruct(m, -2, row < 0 ? 0 : 1, row < 0 ? 0 : row, 0, 0, 0, x, nullptr,
                           nullptr, &v, g.data(), nullptr, nullptr);
}

// The original's function-and-derivative evaluation with base 0: its own
// callback when it has one, else its instruction list, which serves the
// callback convention (value for kinds 1 and 3, the listed partials at
// deriv[variable] for kinds 2 and 3, failures counted in *err, result 0).
int orig_fde(pnp_nl_state *nl, PXmodel *orig, int row, int kind, double *x, int newpt,
             int *vars, int nvars, double *value, double *deriv, int *err) {
  if (orig->fde_fn)
    return reinterpret_cast<pnp_fde_fn>(orig->fde_fn)(orig, orig->fde_data, 0, row, kind, x,
                                                      newpt, vars, nvars, value, deriv, err);
  if (!orig->instr || !orig->has_instr) {
    if (err) ++*err;
    return 0;
  }
  std::unique_lock<std::mutex> hold;
  std::vector<double> local;
  std::vector<double> *g = &local;
  if (nl) {
    hold = std::unique_lock<std::mutex>(nl->eval_lock);
    g = &nl->grad;
  }
  if ((kind == 1 || kind == 3) && value && il_value(orig, row, x, value) != 0 && err) ++*err;
  if (kind >= 2 && vars && nvars > 0 && deriv) {
    try {
      if (il_gradient(orig, row, x, *g) != 0) {
        if (err) ++*err;
      } else {
        for (int k = 0; k < nvars; ++k) deriv[vars[k]] = (*g)[vars[k]];
      }
    } catch (const std::bad_alloc &) {
      if (err) ++*err;
    }
  }
  return 0;
}

// The original's directional second derivatives: its own callback, or the
// row's block of the instruction list's Hessian at x. Each pair of variables
// appears once in a block; a pair counts only when both are listed.
int orig_hess(pnp_nl_state *nl, PXmodel *orig, int row, double *x, double *dir, void *reserved,
              int a, int b, int count, int *vars, double *out) {
  if (orig->hesscalc_fn)
    return reinterpret_cast<pnp_hess_fn>(orig->hesscalc_fn)(orig, orig->hesscalc_data, row, x,
                                                            dir, reserved, a, b, count, vars,
                                                            out);
  if (!orig->instr || !orig->has_instr) return PXERR_INFO_NOT_AVAILABLE;
  std::lock_guard<std::mutex> hold(nl->eval_lock);
  try {
    if (nl->hess_nz < 0) {
      int nz = 0;
      int rc = PXgetHess(orig, &nz, nullptr, nullptr, nullptr, nullptr, nullptr);
      if (rc) return rc;
      nl->hess_beg.assign(static_cast<size_t>(orig->n_cons) + 2, 0);
      nl->hess_i.assign(std::max(nz, 1), 0);
      nl->hess_j.assign(std::max(nz, 1), 0);
      nl->hess_val.assign(std::max(nz, 1), 0.0);
      rc = PXgetHess(orig, &nz, nl->hess_beg.data(), nl->hess_i.data(), nl->hess_j.data(),
                     nullptr, nullptr);
      if (rc) return rc;
      nl->hess_nz = nz;
    }
    int nz = nl->hess_nz;
    const int rc = PXgetHess(orig, &nz, nl->hess_beg.data(), nl->hess_i.data(),
                             nl->hess_j.data(), nl->hess_val.data(), x);
    if (rc) return rc;
    std::vector<int> pos(std::max(orig->n_vars, 1), -1);
    for (int k = 0; k < count; ++k) {
      out[k] = 0.0;
      if (vars[k] >= 0 && vars[k] < orig->n_vars) pos[vars[k]] = k;
    }
    const int blk = row < 0 ? 0 : row + 1;
    for (int e = nl->hess_beg[blk]; e < nl->hess_beg[blk + 1]; ++e) {
      const int p = nl->hess_i[e], q = nl->hess_j[e];
      const double v = nl->hess_val[e];
      if (pos[p] < 0 || pos[q] < 0) continue;
      out[pos[p]] += v * dir[q];
      if (p != q) out[pos[q]] += v * dir[p];
    }
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}

// The reduced model's own row values at x (right-hand side minus the linear
// activity); the rows with nonlinear entries are answered by the original.
void reduced_rows(const PXmodel *red, const double *x, std::vector<double> &rowval) {
  for (int i = 0; i < red->n_cons; ++i) rowval[i] = red->rhs ? red->rhs[i] : 0.0;
  for (int j = 0; j < red->n_vars; ++j) {
    const int b = red->col_beg[j];
    const int e = red->col_len ? b + red->col_len[j] : red->col_beg[j + 1];
    for (int p = b; p < e; ++p) rowval[red->row_idx[p]] -= red->a_coef[p] * x[j];
  }
}

double reduced_objective(const PXmodel *red, const double *x) {
  double v = red->obj_const;
  for (int j = 0; j < red->n_vars && red->cost; ++j) v += red->cost[j] * x[j];
  return v;
}

// Expands the reduced point x into the buffer's working point (with the
// original row values after the working columns). False when the stack
// cannot be replayed.
bool expand(pnp_nl_state *nl, PXmodel *red, pnp_expand_buf &buf, const double *x) {
  pnp_stack *stk = nl->stk;
  const int n = working_size(stk);
  reduced_rows(red, x, buf.rowval);
  double *v = buf.wx.data() + n;
  std::fill(v, v + stk->m_orig, 0.0);
  for (int k = 0; k < red->n_cons; ++k) v[nl->red_row[k]] = buf.rowval[k];
  return genpre_expand_point(stk, nl->orig, buf.wx.data(), x, v, nullptr) != 0;
}

pnp_expand_buf *buffers_of(pnp_nl_link *link) {
  pnp_nl_state *nl = link->nl;
  if (link->thread >= 0 && link->thread < static_cast<int>(nl->per_thread.size()))
    return &nl->per_thread[link->thread];
  return &nl->shared;
}

// Whether row d (negative: the objective) of the reduced model has nonlinear
// entries.
bool reduced_row_nonlinear(PXmodel *red, int d) {
  int cnt = 0;
  if (d < 0) {
    if (PXgetNLPObjectiveData(red, &cnt, nullptr, nullptr) != 0) return false;
  } else if (PXgetNLPConstraintDatai(red, d, &cnt, nullptr, nullptr) != 0) {
    return false;
  }
  return cnt > 0;
}

// Maps a list of reduced variables (minus base) to the original columns
// among their working columns; inserted slack columns, which no nonlinear
// part sees, stay out. False for an index outside the reduced model.
bool map_list(pnp_nl_state *nl, pnp_expand_buf &buf, int nr, const int *vars, int count,
              int base) {
  buf.vars.clear();
  buf.listpos.clear();
  for (int k = 0; k < count; ++k) {
    const int v = vars[k] - base;
    if (v < 0 || v >= nr) return false;
    const int wc = nl->red_col[v];
    if (wc >= nl->stk->n_orig) continue;
    buf.vars.push_back(wc);
    buf.listpos.push_back(k);
  }
  return true;
}

int fde_core(PXmodel *red, pnp_nl_link *link, bool detach, int base, int row, int kind,
             double *x, int newpt, int *vars, int nvars, double *value, double *deriv,
             int *err) {
  pnp_nl_state *nl = link->nl;
  pnp_expand_buf &buf = *buffers_of(link);
  const int nr = red->n_vars;
  const bool want_deriv = kind > 1 && vars && nvars > 0 && deriv;
  if (row - (base ? 1 : 0) >= red->n_cons ||
      (want_deriv && !map_list(nl, buf, nr, vars, nvars, base)))
    return PXERR_INDEX_OUT_OF_RANGE;
  if (newpt || !buf.have_x || !std::equal(x, x + nr, buf.last_x.begin())) {
    std::copy(x, x + nr, buf.last_x.begin());
    buf.have_x = expand(nl, red, buf, x);
    if (!buf.have_x) {
      if (err) ++*err;
      return PXERR_INTERNAL_ERROR;
    }
    newpt = 1;
  }
  const int d = row - (base ? 1 : 0);
  if (!reduced_row_nonlinear(red, d)) {
    // linear in the reduced model: its own data answer the value
    if ((kind == 1 || kind == 3) && value)
      *value = d < 0 ? reduced_objective(red, x) : -buf.rowval[d];
    return 0;
  }
  const int orow = d < 0 ? -1 : nl->red_row[d];
  PXmodel *orig = nl->orig;
  sol_t *saved = orig->sol;
  if (detach) orig->sol = nullptr;
  const int nmapped = static_cast<int>(buf.vars.size());
  const int rc = orig_fde(nl, orig, orow, kind, buf.wx.data(), newpt,
                          want_deriv && nmapped ? buf.vars.data() : nullptr,
                          want_deriv ? nmapped : 0, value, buf.deriv.data(), err);
  if (detach) orig->sol = saved;
  if (want_deriv) {
    for (int k = 0; k < nvars; ++k) deriv[vars[k]] = 0.0;
    for (int q = 0; q < nmapped; ++q) deriv[vars[buf.listpos[q]]] = buf.deriv[buf.vars[q]];
  }
  if (d < 0 && (kind == 1 || kind == 3) && value && red->obj_const != orig->obj_const)
    *value = *value - red->obj_const + orig->obj_const;
  return rc;
}

int hess_core(PXmodel *red, pnp_nl_link *link, bool detach, int row, double *x, double *dir,
              void *reserved, int a, int b, int count, int *vars, double *out) {
  pnp_nl_state *nl = link->nl;
  pnp_expand_buf &buf = *buffers_of(link);
  const int nr = red->n_vars;
  if (row >= red->n_cons || !map_list(nl, buf, nr, vars, count, 0))
    return PXERR_INDEX_OUT_OF_RANGE;
  const bool same_x = buf.have_x && std::equal(x, x + nr, buf.last_x.begin());
  const bool same_w = buf.have_w && std::equal(dir, dir + nr, buf.last_w.begin());
  if (!same_x) {
    std::copy(x, x + nr, buf.last_x.begin());
    buf.have_x = expand(nl, red, buf, x);
    if (!buf.have_x) return PXERR_INTERNAL_ERROR;
  }
  if (!same_w) {
    std::copy(dir, dir + nr, buf.last_w.begin());
    buf.have_w = true;
    std::fill(buf.wdir.begin(), buf.wdir.end(), 0.0);
    for (int k = 0; k < nr; ++k) buf.wdir[nl->red_col[k]] = dir[k];
  }
  const int orow = row < 0 ? -1 : nl->red_row[row];
  PXmodel *orig = nl->orig;
  sol_t *saved = orig->sol;
  if (detach) orig->sol = nullptr;
  const int nmapped = static_cast<int>(buf.vars.size());
  buf.hout.assign(std::max(nmapped, 1), 0.0);
  const int rc = orig_hess(nl, orig, orow, buf.wx.data(), buf.wdir.data(), reserved, a, b,
                           nmapped, buf.vars.data(), buf.hout.data());
  if (detach) orig->sol = saved;
  for (int k = 0; k < count; ++k) out[k] = 0.0;
  for (int q = 0; q < nmapped; ++q) out[buf.listpos[q]] = buf.hout[q];
  return rc;
}

// Whether model p is still one of the environment's models.
bool model_alive(PXenv *env, const PXmodel *p) {
  if (!env || !p) return false;
  if (env->lock) (void)pxi_mutex_lock(env->lock);
  bool found = false;
  for (pxi_model_node *n = env->models; n && !found; n = n->next) found = n->model == p;
  if (env->lock) (void)pxi_mutex_unlock(env->lock);
  return found;
}

bool is_link(pnp_nl_state *nl, const void *data) {
  for (const pnp_nl_link &l : nl->links)
    if (&l == data) return true;
  return false;
}

// Clears the callback slots of model p that point into nl, when p lives.
void detach_model(pnp_nl_state *nl, PXenv *env, PXmodel *p) {
  if (!model_alive(env, p)) return;
  if (p->fde_data && is_link(nl, p->fde_data)) {
    p->fde_fn = nullptr;
    p->fde_data = nullptr;
  }
  if (p->hesscalc_data && is_link(nl, p->hesscalc_data)) {
    p->hesscalc_fn = nullptr;
    p->hesscalc_data = nullptr;
  }
}

void size_buffers(pnp_expand_buf &b, int n, int m, int nred, int mred) {
  b.wx.assign(static_cast<size_t>(n) + m + 1, 0.0);
  b.wdir.assign(std::max(n, 1), 0.0);
  b.deriv.assign(std::max(n, 1), 0.0);
  b.rowval.assign(static_cast<size_t>(mred) + 1, 0.0);
  b.last_x.assign(std::max(nred, 1), 0.0);
  b.last_w.assign(std::max(nred, 1), 0.0);
  b.have_x = b.have_w = false;
}

}  // namespace

pnp_nl_state::~pnp_nl_state() {
  PXenv *env = orig ? orig->env : nullptr;
  if (reduced) detach_model(this, env, reduced);
  for (PXmodel *w : workers) detach_model(this, env, w);
}

bool pnp_model_nonlinear(const PXmodel *m) {
  return m && (m->n_nlp_nonzeros > 0 || m->n_nlp_obj_vars > 0);
}

// Sets up the evaluation of the reduced model red of m: maps, buffers, and
// the callbacks in red's slots (the second-derivative one when the original
// can give second derivatives).
int pnp_install_nl_callbacks(pnp_stack *stk, PXmodel *m, PXmodel *red,
                             const std::vector<int> &rows, const std::vector<int> &cols) {
  if (!can_evaluate(m)) return 0;
  try {
    auto nl = std::make_shared<pnp_nl_state>();
    nl->stk = stk;
    nl->orig = m;
    nl->reduced = red;
    nl->red_row = rows;
    nl->red_col = cols;
    size_buffers(nl->shared, working_size(stk), stk->m_orig, red->n_vars, red->n_cons);
    nl->links.push_back(pnp_nl_link{nl.get(), -1});
    stk->nl = std::move(nl);
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  pnp_nl_link *link = &stk->nl->links.front();
  red->fde_fn = reinterpret_cast<void *>(&genpre_fde_callback);
  red->fde_data = link;
  if (m->hesscalc_fn || (m->instr && m->has_instr)) {
    red->hesscalc_fn = reinterpret_cast<void *>(&genpre_hess_callback);
    red->hesscalc_data = link;
  }
  return 0;
}

int genpre_fde_callback(PXmodel *red, void *data, int base, int row, int kind, double *x,
                        int newpt, int *vars, int nvars, double *value, double *deriv, int *err) {
  if (!red || !data || !x) return PXERR_ILLEGAL_NULL_POINTER;
  return fde_core(red, static_cast<pnp_nl_link *>(data), true, base, row, kind, x, newpt, vars,
                  nvars, value, deriv, err);
}

int genpre_fde_callback_mt(PXmodel *red, void *data, int base, int row, int kind, double *x,
                           int newpt, int *vars, int nvars, double *value, double *deriv,
                           int *err) {
  if (!red || !data || !x) return PXERR_ILLEGAL_NULL_POINTER;
  return fde_core(red, static_cast<pnp_nl_link *>(data), false, base, row, kind, x, newpt, vars,
                  nvars, value, deriv, err);
}

int genpre_hess_callback(PXmodel *red, void *data, int row, double *x, double *dir,
                         void *reserved, int a, int b, int count, int *vars, double *out) {
  if (!red || !data || !x || !dir || (count > 0 && (!vars || !out)))
    return PXERR_ILLEGAL_NULL_POINTER;
  return hess_core(red, static_cast<pnp_nl_link *>(data), true, row, x, dir, reserved, a, b,
                   count, vars, out);
}

int genpre_hess_callback_mt(PXmodel *red, void *data, int row, double *x, double *dir,
                            void *reserved, int a, int b, int count, int *vars, double *out) {
  if (!red || !data || !x || !dir || (count > 0 && (!vars || !out)))
    return PXERR_ILLEGAL_NULL_POINTER;
  return hess_core(red, static_cast<pnp_nl_link *>(data), false, row, x, dir, reserved, a, b,
                   count, vars, out);
}

int genpre_prepare_threads(pnp_stack *stk, int n, PXmodel **workers) {
  if (!stk || !stk->nl) return PXERR_ILLEGAL_NULL_POINTER;
  if (n <= 0) return 0;
  pnp_nl_state *nl = stk->nl.get();
  pnp_stack_release(stk, nullptr);
  try {
    nl->per_thread.resize(n);
    for (int i = 0; i < n; ++i)
      size_buffers(nl->per_thread[i], working_size(stk), stk->m_orig, nl->reduced->n_vars,
                   nl->reduced->n_cons);
    // links of earlier runs stay: a worker may still hold one
    while (static_cast<int>(nl->links.size()) < n + 1)
      nl->links.push_back(pnp_nl_link{nl, static_cast<int>(nl->links.size()) - 1});
    if (workers) nl->workers.assign(workers, workers + n);
  } catch (const std::bad_alloc &) {
    pnp_stack_release(stk, nullptr);
    return PXERR_OUT_OF_MEMORY;
  }
  for (int i = 0; workers && i < n; ++i) {
    PXmodel *w = workers[i];
    if (!w) continue;
    pnp_nl_link *link = &nl->links[i + 1];
    if (w->fde_fn) {
      w->fde_fn = reinterpret_cast<void *>(&genpre_fde_callback_mt);
      w->fde_data = link;
    }
    if (w->hesscalc_fn) {
      w->hesscalc_fn = reinterpret_cast<void *>(&genpre_hess_callback_mt);
      w->hesscalc_data = link;
    }
  }
  return 0;
}

void pnp_stack_release(pnp_stack *stk, PXmodel **workers) {
  if (!stk || !stk->nl) return;
  pnp_nl_state *nl = stk->nl.get();
  pnp_nl_link *shared = &nl->links.front();
  if (workers) {
    // the workers go back to the single-thread callbacks and buffers
    for (PXmodel *w : nl->workers) {
      if (!w) continue;
      if (w->fde_fn) {
        w->fde_fn = reinterpret_cast<void *>(&genpre_fde_callback);
        w->fde_data = shared;
      }
      if (w->hesscalc_fn) {
        w->hesscalc_fn = reinterpret_cast<void *>(&genpre_hess_callback);
        w->hesscalc_data = shared;
      }
    }
  }
  nl->per_thread.clear();
  nl->per_thread.shrink_to_fit();
}

int pnp_eval_nl_row(PXmodel *m, int i, const double *x, double *value) {
  int err = 0;
  *value = 0.0;
  const int rc = orig_fde(nullptr, m, i, 1, const_cast<double *>(x), 1, nullptr, 0, value,
                          nullptr, &err);
  if (rc) return rc;
  return err ? PXERR_NUMERIC_INSTABILITY : 0;
}

int genpre_reduced_costs(PXmodel *m, const double *x, double *d, const double *y) {
  const int n = m->n_vars, mr = m->n_cons;
  try {
    // rows in which each column appears nonlinearly leave its linear sum
    std::vector<int> rows_nl;
    std::vector<char> in_obj(std::max(n, 1), 0);
    for (int k = 0; k < m->n_nlp_obj_vars && m->nlp_obj_vars; ++k) in_obj[m->nlp_obj_vars[k]] = 1;
    std::vector<std::vector<int>> row_vars(mr);
    for (int j = 0; j < n; ++j) {
      d[j] = (m->cost && !in_obj[j]) ? m->cost[j] : 0.0;
      rows_nl.clear();
      if (m->nlp_col_beg && m->nlp_col_len)
        for (int k = 0; k < m->nlp_col_len[j]; ++k) {
          const int r = m->row_idx[m->col_beg[j] + m->nlp_pos[m->nlp_col_beg[j] + k]];
          rows_nl.push_back(r);
          row_vars[r].push_back(j);
        }
      const int b = m->col_beg[j];
      const int e = m->col_len ? b + m->col_len[j] : m->col_beg[j + 1];
      for (int p = b; p < e; ++p) {
        const int r = m->row_idx[p];
        if (std::find(rows_nl.begin(), rows_nl.end(), r) == rows_nl.end())
          d[j] -= m->a_coef[p] * y[r];
      }
    }
    std::vector<double> g(std::max(n, 1), 0.0);
    std::vector<double> xx(x, x + n);
    auto add_gradient = [&](int row, std::vector<int> &vars, double w) {
      if (vars.empty()) return 0;
      int err = 0;
      double v = 0.0;
      const int rc = orig_fde(nullptr, m, row, 2, xx.data(), 1, vars.data(),
                              static_cast<int>(vars.size()), &v, g.data(), &err);
      if (rc) return rc;
      if (err) return static_cast<int>(PXERR_NUMERIC_INSTABILITY);
      for (int j : vars) d[j] += w * g[j];
      return 0;
    };
    if (m->n_nlp_obj_vars > 0 && m->nlp_obj_vars) {
      std::vector<int> ov(m->nlp_obj_vars, m->nlp_obj_vars + m->n_nlp_obj_vars);
      const int rc = add_gradient(-1, ov, 1.0);
      if (rc) return rc;
    }
    for (int i = 0; i < mr; ++i) {
      const int rc = add_gradient(i, row_vars[i], -y[i]);
      if (rc) return rc;
    }
  } catch (const std::bad_alloc &) {
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}
