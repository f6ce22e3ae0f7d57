/*
 * pnp_driver.cpp - the general presolve driver: copies a linear, quadratic
 * or nonlinear model into the presolve work state, runs the pass loop with
 * its pass table in the model's log and progress fields, builds the reduced
 * model (with the model's settings, its column and row maps, integer types,
 * quadratic terms, nonlinear structure and evaluation callbacks), and runs
 * the whole presolved linear route for the optimize front end.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/model.h"
#include "pnplib/pnp_int.h"

namespace {

struct pass_log {
  PXmodel *m;
  bool print;
  std::chrono::steady_clock::time_point t0;
  double time_limit;
  int passes = 0;
};

void log_text(PXmodel *m, const char *text) {
  if (m->log_fn) m->log_fn(m, const_cast<char *>(text), m->log_data);
}

// Progress code of a pass (the level bit of the pass that ran).
int pass_code_bit(const char *code) {
  static const struct {
    const char *name;
    int bit;
  } codes[] = {{"ini", 0},  {"sp1", 2},  {"spb", 4},  {"sdb", 8}, {"drp", 64},
               {"dcp", 32}, {"eli", 16}, {"spq", 2},  {"end", 2}};
  for (const auto &c : codes)
    if (std::strcmp(c.name, code) == 0) return c.bit;
  return 0;
}

// The model's presolve progress fields, read by its callbacks while the
// passes run.
void set_progress(PXmodel *m, const pnp_counts &c, int code) {
  auto &p = m->presolve_progress;
  p.rows = c.rows;
  p.cols = c.cols;
  p.nnz = static_cast<int>(c.nnz);
  p.ints = c.ints;
  p.pass_code = code;
}

// Writes one pass line, updates the progress fields and polls the callback
// and the time limit (only while presolve is active): 0 go on, 4 user
// interrupt, 5 time limit.
int log_pass(pass_log *pl, const pnp_state *st, const char *code) {
  ++pl->passes;
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - pl->t0).count();
  if (pl->print) {
    char line[128];
    std::snprintf(line, sizeof line, "\n %s      %6u     %6u     %8u      %.2f", code,
                  static_cast<unsigned>(st->counts.rows), static_cast<unsigned>(st->counts.cols),
                  static_cast<unsigned>(st->counts.nnz), secs);
    log_text(pl->m, line);
  }
  set_progress(pl->m, st->counts, pass_code_bit(code));
  pl->m->presolve_progress.passes++;
  if (!pl->m->presolve_progress.active) return 0;
  if (pl->m->callback_fn && pl->m->callback_fn(pl->m, 12, pl->m->callback_data) != 0) return 4;
  if (pl->time_limit >= 0 && secs > pl->time_limit) return 5;
  return 0;
}

// Maps a column-pass result onto a pass result.
int column_result(int r, int n) {
  if (r >= 0) return r;
  return r < -n ? -2 : -1;
}

// The primal pass: with a basis kept the forcing rows, which postsolve with a
// basis; otherwise, when bounds are to be kept, the columns fixed by their
// implied bounds; else the bound tightening.
int primal_pass(pnp_state *st) {
  if (st->basis_kept) return genpre_forcing_rows(st);
  return st->keep_bounds ? genpre_fix_implied_columns(st) : genpre_tighten_bounds(st);
}

// The pass loop: each round runs the row and column passes, the primal pass,
// the dual column pass and the parallel-row pass; a round in which none of
// them changed anything runs the eliminations, and the loop ends when those
// find nothing either; then the final row pass. Every pass is switched by its
// level bit. Returns 0 no change, 1 changed, 4/5 poll, -1 infeasible,
// -2 unbounded.
int genpre_pass_loop(pnp_state *st, pass_log *pl) {
  int any = 0, first = 1;
  for (int round = 0; round < 1000; ++round) {
    int chg = 0;
    if (st->level & PNP_LEVEL_SIMPLE) {
      for (int rep = 0; rep < 2 || chg == 2; ++rep) {
        const int r = genpre_row_pass(st, first, 0);
        if (r < 0) return r;
        const int c = column_result(genpre_column_pass(st, first), st->n);
        if (c == -2 && (st->level & PNP_LEVEL_PRIMAL)) {
          // an unbounded column only counts when the primal pass does not
          // prove the rows infeasible as well
          const int p = primal_pass(st);
          return p < 0 ? p : -2;
        }
        if (c < 0) return c;
        const bool was_first = first != 0;
        first = 0;
        if (r == 0 && c == 0) {
          if (was_first) continue;  // the pair always runs at least twice
          break;
        }
        chg = (r > 1 || c > 1) ? 2 : 1;
        if (rep > 50) break;
      }
      if (chg) {
        const int p = log_pass(pl, st, "sp1");
        if (p) return p;
      }
    }
    first = 0;
    if (st->level & PNP_LEVEL_COEF) {
      const int p = genpre_coef_reduction(st);
      if (p < 0) return p;
      if (p > 0) {
        chg = 1;
        const int q = log_pass(pl, st, "sdb");
        if (q) return q;
      }
    }
    if (st->level & PNP_LEVEL_PRIMAL) {
      const int p = primal_pass(st);
      if (p < 0) return p;
      if (p > 0) {
        chg = 1;
        const int q = log_pass(pl, st, "spb");
        if (q) return q;
      }
    }
    if (st->level & PNP_LEVEL_DUAL_COLS) {
      const int p = genpre_dual_columns(st);
      if (p < 0) return p;
      if (p > 0) {
        chg = 1;
        const int q = log_pass(pl, st, "dcp");
        if (q) return q;
      }
    }
    if (st->level & PNP_LEVEL_DUAL_ROWS) {
      const int p = genpre_parallel_rows(st);
      if (p > 0) {
        chg = 1;
        const int q = log_pass(pl, st, "drp");
        if (q) return q;
      }
    }
    if (!chg && (st->level & PNP_LEVEL_ELIMINATE)) {
      // the substitutions with fill-in run once the cheaper passes are done
      const int p = genpre_eliminate(st, &st->fill_left);
      if (p > 0) {
        chg = 1;
        const int q = log_pass(pl, st, "eli");
        if (q) return q;
      }
    }
    if (!chg) break;
    any = 1;
  }
  const int r = genpre_row_pass(st, 0, 1);
  if (r < 0) return r;
  if (r > 0) {
    any = 1;
    const int q = log_pass(pl, st, "sp1");
    if (q) return q;
  }
  return any;
}

template <typename T>
void copy_block(T *dst, const T *src) {
  if (dst && src) std::memcpy(static_cast<void *>(dst), static_cast<const void *>(src), sizeof(T));
}

// The reduced model solves with the model's own settings, not the
// environment's: its time limit and method record, the LP, MIP, NLP and
// global blocks are copied, then the parameter dictionary and the stochastic
// block. The LP block's run flags describe the model's own solvers and are
// cleared in the copy.
int copy_settings(const PXmodel *m, PXmodel *red) {
  copy_block(red->model_defaults, m->model_defaults);
  copy_block(red->lp_param, m->lp_param);
  copy_block(red->mip_param, m->mip_param);
  copy_block(red->nlp_param, m->nlp_param);
  copy_block(red->GOPPam, m->GOPPam);
  if (red->lp_param) {
    red->lp_param->mip_solving = 0;
    red->lp_param->lp_run_2 = 0;
    std::memset(red->lp_param->run_flags, 0, sizeof red->lp_param->run_flags);
  }
  int err = PXcopyAllPam(const_cast<PXmodel *>(m), red);
  if (err == 0 && m->stoc_param && red->stoc_param)
    err = PXcopyStocParam(const_cast<PXmodel *>(m), red);
  return err;
}

// The objective cutoff is a model objective value; the reduced model's
// objective at a point differs from the model's by the part of the presolve
// constant (objconst) that the reduced model does not carry in its own
// constant, so the copied cutoff moves by that part. The sense is the
// model's, so no flip is needed.
void shift_cutoff(const PXmodel *m, PXmodel *red, double objconst) {
  const pxi_lp_param *par = m->lp_param;
  pxi_lp_param *rpar = red->lp_param;
  if (!par || !rpar) return;
  if (par->solver_usecutoffval && std::fabs(par->solver_cutoffval) < PNP_INF)
    rpar->solver_cutoffval = par->solver_cutoffval - (objconst - red->obj_const);
}

// A model presolve settled by itself ends like a dual simplex run that
// reaches the optimum: when the optimum lies beyond the objective cutoff
// (above it when minimizing, below it when maximizing) and is dual feasible,
// the run stops at the cutoff with every status "cutoff" and keeps the point
// and its objective. The primal simplex has no cutoff test, so under it the
// optimum stands.
void apply_cutoff_to_settled(PXmodel *m, int method) {
  const pxi_lp_param *par = m->lp_param;
  sol_t *s = m->sol;
  if (!par || !s || !par->solver_usecutoffval || method == PX_METHOD_PSIMPLEX) return;
  if (s->model_status != PX_STATUS_BASIC_OPTIMAL && s->model_status != PX_STATUS_OPTIMAL) return;
  if (s->dual_status == PX_STATUS_UNKNOWN) return;
  const double e = m->obj_sense == -1 ? -1.0 : 1.0;
  const double cut = e * par->solver_cutoffval;  // in minimization terms
  const double tol = 1e-9 * (1.0 + std::fabs(cut));
  if (e * s->pobj <= cut + tol) return;
  s->model_status = s->primal_status = s->dual_status = PNP_STATUS_CUTOFF;
  if (s->basic_status == PX_STATUS_BASIC_OPTIMAL) s->basic_status = PNP_STATUS_CUTOFF;
}

// Models presolve can reduce: linear ones, those with quadratic terms in the
// objective or the rows, and on the nonlinear path (linear 0) those with
// nonlinear rows or a nonlinear objective but no quadratic terms. Cones,
// positive-definiteness blocks, sets, semicontinuous columns and ranged rows
// have no place in the reduced model, so such models are solved as they
// stand, as are nonlinear models on the linear path.
bool presolvable(const PXmodel *m, int linear) {
  if (m->n_cone_nonzeros > 0 || m->n_posd > 0 || m->n_sets > 0 || m->n_semicont > 0)
    return false;
  const bool nl = pnp_model_nonlinear(m);
  if (linear && (nl || m->has_instr)) return false;
  if (nl && m->n_qc_nonzeros > 0) return false;
  if (m->con_range)
    for (int i = 0; i < m->n_cons; ++i) {
      const double r = m->con_range[i];
      if (r != 0.0 && std::fabs(r) < PNP_INF) return false;
    }
  return m->col_beg && m->n_vars > 0;
}

// What the reduced model keeps of a nonlinear model's nonlinear parts.
struct nl_parts {
  std::vector<char> row_alive;     // per row: a surviving column is nonlinear in it
  std::vector<double> row_const;   // per row without one: its value at the fixed point
  bool had_obj = false, obj_alive = false;
  double obj_const = 0.0;          // the objective's value there, when not alive
};

// The nonlinear rows of column j (original numbering).
void nonlinear_rows_of(const PXmodel *m, int j, std::vector<int> *rows) {
  rows->clear();
  if (!m->nlp_col_beg || !m->nlp_col_len || !m->nlp_pos) return;
  for (int k = 0; k < m->nlp_col_len[j]; ++k)
    rows->push_back(m->row_idx[m->col_beg[j] + m->nlp_pos[m->nlp_col_beg[j] + k]]);
}

// Finds which nonlinear rows and whether the nonlinear objective keep a
// surviving nonlinear column, and evaluates the others at the fixed point
// (surviving columns 0, removed ones at their fixed values).
int split_nonlinear(PXmodel *m, const pnp_state *st, const std::vector<int> &cmap,
                    nl_parts *p) {
  const int n = st->n_orig, mr = st->m;
  p->row_alive.assign(mr, 0);
  p->row_const.assign(mr, 0.0);
  std::vector<int> nrows;
  for (int j = 0; j < n; ++j) {
    if (cmap[j] < 0) continue;
    nonlinear_rows_of(m, j, &nrows);
    for (int r : nrows) p->row_alive[r] = 1;
  }
  p->had_obj = m->n_nlp_obj_vars > 0;
  for (int k = 0; k < m->n_nlp_obj_vars && m->nlp_obj_vars; ++k)
    if (cmap[m->nlp_obj_vars[k]] >= 0) p->obj_alive = true;
  std::vector<double> z(std::max(n, 1), 0.0);
  for (int j = 0; j < n; ++j)
    if (cmap[j] < 0) z[j] = st->lb[j];  // a removed column of a nonlinear part is fixed
  for (int i = 0; i < mr; ++i) {
    if (!st->nlrow[i] || p->row_alive[i]) continue;
    const int rc = pnp_eval_nl_row(m, i, z.data(), &p->row_const[i]);
    if (rc) return rc;
  }
  if (p->had_obj && !p->obj_alive) {
    const int rc = pnp_eval_nl_row(m, -1, z.data(), &p->obj_const);
    if (rc) return rc;
  }
  return 0;
}

// Loads the nonlinear structure of the surviving columns into the reduced
// model (rows and objective renumbered).
int load_nonlinear(const PXmodel *m, PXmodel *red, const std::vector<int> &rmap,
                   const std::vector<int> &cols, const nl_parts &p) {
  const int nc = static_cast<int>(cols.size());
  std::vector<int> beg(nc + 1, 0), len(nc, 0), rows, obj, nrows;
  for (int k = 0; k < nc; ++k) {
    const int j = cols[k];
    beg[k] = static_cast<int>(rows.size());
    if (j >= m->n_vars) continue;  // a slack column
    nonlinear_rows_of(m, j, &nrows);
    for (int r : nrows)
      if (rmap[r] >= 0) rows.push_back(rmap[r]);
    len[k] = static_cast<int>(rows.size()) - beg[k];
  }
  beg[nc] = static_cast<int>(rows.size());
  if (p.obj_alive) {
    std::vector<int> inv(m->n_vars, -1);
    for (int k = 0; k < nc; ++k)
      if (cols[k] < m->n_vars) inv[cols[k]] = k;
    for (int q = 0; q < m->n_nlp_obj_vars; ++q)
      if (inv[m->nlp_obj_vars[q]] >= 0) obj.push_back(inv[m->nlp_obj_vars[q]]);
    std::sort(obj.begin(), obj.end());
  }
  if (rows.empty() && obj.empty()) return 0;
  rows.push_back(0);  // room for the call's arrays when no row entry is left
  obj.push_back(0);
  return PXloadNLPData(red, beg.data(), len.data(), nullptr, rows.data(),
                       static_cast<int>(obj.size()) - 1, obj.data(), nullptr);
}

// The rows with nonlinear entries leave the work matrix (marked removed
// without a record, like the quadratic rows) and come back whole in the
// reduced model. Frozen, so that no reduction substitutes them out or moves
// their cost: every column with an entry in such a row, and with a nonlinear
// objective every column of the objective. A frozen column may still be
// fixed, which a nonlinear part sees as a constant.
void mark_nonlinear(const PXmodel *m, pnp_state *st) {
  const int n = m->n_vars, mr = m->n_cons;
  st->nonlinear = true;
  st->qrow.assign(mr, 0);
  st->nlrow.assign(mr, 0);
  st->frozen.assign(n, 0);
  for (int i = 0; i < mr; ++i)
    if (m->nlp_row_count && m->nlp_row_count[i] > 0) st->qrow[i] = st->nlrow[i] = 1;
  const bool nl_obj = m->n_nlp_obj_vars > 0;
  for (int j = 0; j < n; ++j) {
    const int b = m->col_beg[j];
    const int e = m->col_len ? b + m->col_len[j] : m->col_beg[j + 1];
    for (int p = b; p < e; ++p)
      if (st->nlrow[m->row_idx[p]]) st->frozen[j] = 1;
    if (nl_obj && m->cost && m->cost[j] != 0.0) st->frozen[j] = 1;
  }
  for (int k = 0; k < m->n_nlp_obj_vars && m->nlp_obj_vars; ++k)
    st->frozen[m->nlp_obj_vars[k]] = 1;
  for (int i = 0; i < mr; ++i) st->rowdel[i] = st->qrow[i];
}

}  // namespace

int genpre_load_reduced_model(PXmodel **reduced, PXmodel *m, pnp_state *st, int *outcome) {
  *reduced = nullptr;
  *outcome = 0;
  std::vector<int> rmap(st->m, -1), cmap(st->n, -1), rows, cols;
  const bool quad = !st->qrow.empty();
  for (int i = 0; i < st->m; ++i)
    if (!st->rowdel[i] || (quad && st->qrow[i])) {
      rmap[i] = static_cast<int>(rows.size());
      rows.push_back(i);
    }
  for (int j = 0; j < st->n; ++j)
    if (st->colcnt[j] >= 0) {
      cmap[j] = static_cast<int>(cols.size());
      cols.push_back(j);
    }
  // rewritten coefficients are a reduction even when every row and column
  // survives: the tightened rows are what the reduced model is for
  if (static_cast<int>(rows.size()) == st->m && static_cast<int>(cols.size()) == st->n_orig &&
      (cols.empty() || cols.back() < st->n_orig) && !st->coef_changed)
    return 0;
  pnp_quad_split qs;
  if (quad) {
    const int qrc = pnp_split_quadratic(m, st, cmap, &qs);
    if (qrc) return qrc;
  }
  // Nonlinear models: a kept nonlinear row whose nonlinear columns are all
  // fixed is linear in the surviving columns; its value at the point where
  // they are 0 (the fixed columns at their values) leaves its right-hand
  // side. The same holds for a nonlinear objective and its constant.
  nl_parts nlp;
  if (st->nonlinear) {
    const int rc = split_nonlinear(m, st, cmap, &nlp);
    if (rc) return rc;
  }
  if (cols.empty()) {
    if (st->nonlinear)
      for (int i : rows)
        if (st->nlrow[i] && !pnp_constant_row_holds(m, i, st->rhs[i] - nlp.row_const[i],
                                                    st->tol_feas)) {
          *outcome = -4;
          return 0;
        }
    // every column fixed: the rows with quadratic terms are constants now
    if (quad && !st->nonlinear)
      for (int i : rows)
        if (st->qrow[i] && !pnp_constant_row_holds(m, i, qs.rhs_shift[i], st->tol_feas)) {
          *outcome = -4;
          return 0;
        }
    for (int i : rows) genpre_delete_row(st, i);
    st->objconst += qs.obj_shift;
    *outcome = 2;
    return 0;
  }
  const int nr = static_cast<int>(rows.size()), nc = static_cast<int>(cols.size());
  std::vector<int> beg(nc + 1, 0), idx;
  std::vector<double> val, cost(nc), lb(nc), ub(nc), rhs(nr > 0 ? nr : 1);
  std::vector<char> sense(nr + 1, 0);
  std::vector<std::pair<int, double>> ent;
  for (int k = 0; k < nc; ++k) {
    const int j = cols[k];
    ent.clear();
    for (int p = st->cbeg[j]; p < st->cend[j]; ++p) {
      const int r = rmap[st->cind[p]];
      if (r < 0 || st->cval[p] == 0.0 || st->rowdel[st->cind[p]]) continue;
      ent.emplace_back(r, st->cval[p]);
    }
    if (quad && j < st->n_orig) {
      // the column's own entries in the quadratic rows, and the linear
      // entries its quadratic terms with fixed columns became
      const int b = m->col_beg[j];
      const int e = m->col_len ? b + m->col_len[j] : m->col_beg[j + 1];
      for (int p = b; p < e; ++p)
        if (st->qrow[m->row_idx[p]] && m->a_coef[p] != 0.0)
          ent.emplace_back(rmap[m->row_idx[p]], m->a_coef[p]);
      for (const auto &q : qs.lin[j]) ent.emplace_back(rmap[q.first], q.second);
      std::sort(ent.begin(), ent.end());
    }
    for (size_t q = 0; q < ent.size(); ++q) {
      if (q + 1 < ent.size() && ent[q + 1].first == ent[q].first) {
        ent[q + 1].second += ent[q].second;  // entries of one row add up
        continue;
      }
      if (ent[q].second == 0.0) continue;
      idx.push_back(ent[q].first);
      val.push_back(ent[q].second);
    }
    beg[k + 1] = static_cast<int>(idx.size());
    cost[k] = st->cost[j] + (quad && j < st->n_orig ? qs.cost_shift[j] : 0.0);
    lb[k] = st->lb[j];
    ub[k] = st->ub[j];
  }
  for (int k = 0; k < nr; ++k) {
    const int i = rows[k];
    if (quad && st->qrow[i]) {
      // a nonlinear row keeps its right-hand side: its value is the
      // original's evaluation at the expanded point, fixed columns included
      rhs[k] = !st->nonlinear ? qs.rhs_shift[i]
               : nlp.row_alive[i] ? st->rhs[i] : st->rhs[i] - nlp.row_const[i];
      const char t = m->con_type ? m->con_type[i] : 'L';
      sense[k] = t == 'E' ? 'E' : t == 'L' ? 'L' : 'G';
      continue;
    }
    rhs[k] = st->rhs[i];
    sense[k] = st->rowtype[i] == 0 ? 'E' : st->rowtype[i] == 1 ? 'L' : 'G';
  }
  // a nonlinear objective left without nonlinear columns: its constant is
  // its value where the surviving columns are 0 (it holds the fixed columns'
  // costs already)
  const double objconst = (st->nonlinear && nlp.had_obj && !nlp.obj_alive)
                              ? m->obj_const + nlp.obj_const
                              : st->objconst + qs.obj_shift;
  // column map (op 6) then row map (op 11) on top
  pnp_stack *s = st->stk;
  s->idata.insert(s->idata.end(), cols.begin(), cols.end());
  s->idata.insert(s->idata.end(), {nc, PNP_OP_COL_MAP});
  s->idata.insert(s->idata.end(), rows.begin(), rows.end());
  s->idata.insert(s->idata.end(), {nr, PNP_OP_ROW_MAP});
  s->n_reduced = nc;

  int err = 0;
  PXmodel *red = PXcreateModel(m->env, &err);
  if (!red) return err ? err : 2001;
  err = copy_settings(m, red);
  if (err == 0) {
    red->log_trampoline = m->log_trampoline;
    red->log_fn = m->log_fn;
    red->log_data = m->log_data;
    red->callback_fn = m->callback_fn;
    red->callback_data = m->callback_data;
    red->obj_print_mul = m->obj_print_mul;
    if (idx.empty()) {  // the load call wants room for at least one entry
      idx.push_back(0);
      val.push_back(0.0);
    }
    err = PXloadLPData(red, nr, nc, st->osense < 0 ? -1 : 1, objconst, cost.data(),
                       rhs.data(), sense.data(), beg[nc], beg.data(), nullptr, val.data(),
                       idx.data(), lb.data(), ub.data());
  }
  if (err == 0) shift_cutoff(m, red, objconst);
  if (err == 0 && st->nonlinear) err = load_nonlinear(m, red, rmap, cols, nlp);
  if (err == 0 && st->nonlinear) {
    s->n_work = st->n;
    err = pnp_install_nl_callbacks(s, m, red, rows, cols);
  }
  if (err == 0 && !qs.row.empty()) {
    // the quadratic terms between kept columns, renumbered
    std::vector<int> qr(qs.row), q1(qs.col1), q2(qs.col2);
    std::vector<double> qv(qs.val);
    for (size_t t = 0; t < qr.size(); ++t) {
      if (qr[t] >= 0) qr[t] = rmap[qr[t]];
      q1[t] = cmap[q1[t]];
      q2[t] = cmap[q2[t]];
    }
    err = PXloadQCData(red, static_cast<int>(qr.size()), qr.data(), q1.data(), q2.data(),
                       qv.data());
  }
  if (err == 0 && !st->coltype.empty()) {
    // integer columns stay integer; every other column (slack columns
    // included) is continuous whatever its original type
    std::vector<char> types(nc + 1, 'C');
    bool any = false;
    for (int k = 0; k < nc; ++k)
      if (st->coltype[cols[k]] > 0) types[k] = 'I', any = true;
    types[nc] = 0;
    if (any) err = PXloadVarType(red, types.data());
  }
  if (err == 0 && m->var_start) {
    // the model's start point carried into the reduced space; the slacks of
    // the original rows at the point give the inserted slack columns
    const double *x0 = m->var_start;
    std::vector<double> slk(st->m > 0 ? st->m : 1, 0.0);
    for (int i = 0; i < st->m; ++i) slk[i] = m->rhs ? m->rhs[i] : 0.0;
    for (int j = 0; j < st->n_orig; ++j) {
      const int b = m->col_beg[j];
      const int e = m->col_len ? b + m->col_len[j] : m->col_beg[j + 1];
      for (int p = b; p < e; ++p) slk[m->row_idx[p]] -= m->a_coef[p] * x0[j];
    }
    s->n_work = st->n;
    std::vector<double> wx(static_cast<size_t>(st->n) + st->m), rx(std::max(st->n, nc));
    std::vector<long> pos(s->idata.size() / 2 + 1);
    int nrec = 0;
    if (!genpre_presolve_point(s, wx.data(), x0, slk.data(), rx.data(), pos.data(),
                               static_cast<int>(pos.size()), &nrec)) {
      // the walk could not be made: the surviving original columns' values
      for (int k = 0; k < nc; ++k) rx[k] = cols[k] < st->n_orig ? x0[cols[k]] : 0.0;
    }
    err = PXloadVarStartPoint(red, rx.data());
  }
  if (err == 0 && !st->colbas.empty()) {
    // the carried basis as a starting hint of the reduced model; statuses
    // that no longer fit the reduced bounds are moved to a bound that exists
    std::vector<int> cst(nc), rst(nr > 0 ? nr : 1);
    for (int k = 0; k < nc; ++k) {
      int b = st->colbas[cols[k]];
      const bool lf = lb[k] > -PNP_INF, uf = ub[k] < PNP_INF;
      if (b >= 0) b = 0;
      else if (b == -1 && !lf) b = uf ? -2 : -3;
      else if (b == -2 && !uf) b = lf ? -1 : -3;
      else if (b == -3 && (lf || uf)) b = lf ? -1 : -2;
      else if (b < -4) b = -1;
      cst[k] = b;
    }
    for (int k = 0; k < nr; ++k) {
      const int b = st->rowbas[rows[k]];
      rst[k] = b >= 0 ? 0 : (b == -2 || b < -4 ? -1 : b);
    }
    if (PXloadBasis(red, cst.data(), rst.data()) != 0 && red->sol)
      red->sol->basic_status = PX_STATUS_UNLOADED;  // a hint only
  }
  if (err) {
    (void)PXdeleteModel(&red);
    return err;
  }
  *reduced = red;
  *outcome = 1;
  return 0;
}

int gen_pre(PXmodel *m, PXmodel **reduced, pnp_stack *stk, int level, int fill_limit,
            int print_level, double time_limit, int *status, int basis_mode,
            int continuous_only, int keep_bounds, int build_on_infeasible, int linear) {
  *reduced = nullptr;
  *status = 0;
  if (!m || !stk) return 2010;
  stk->level = level;
  stk->linear = linear;
  stk->idata.clear();
  stk->rdata.clear();
  stk->nl.reset();  // a reduced model of an earlier run loses its callbacks
  if (level == 0 || !presolvable(m, linear)) return 0;

  pnp_state st;
  st.model = m;
  st.stk = stk;
  st.level = level;
  st.keep_bounds = keep_bounds;
  st.basis_kept = (basis_mode == 0 || basis_mode == 2) ? 1 : 0;
  st.fill_left = fill_limit;
  const int n = m->n_vars, mr = m->n_cons;
  st.n = n;
  st.n_orig = n;
  st.m = mr;
  const pxi_lp_param *par = m->lp_param;
  st.tol_feas = par && par->solver_feastol > 0 ? par->solver_feastol : 1e-7;
  st.tol_fix = std::max(1e-10, par ? par->lp_aij_zerotol : 0.0);
  st.tol_mat = st.tol_fix;
  st.osense = m->obj_sense == -1 ? -1.0 : 1.0;
  st.objconst = m->obj_const;
  try {
    st.lb.assign(m->lb, m->lb + n);
    st.ub.assign(m->ub, m->ub + n);
    st.cost.assign(n, 0.0);
    if (m->cost) st.cost.assign(m->cost, m->cost + n);
    st.rhs.assign(mr, 0.0);
    if (m->rhs) st.rhs.assign(m->rhs, m->rhs + mr);
    st.rowtype.resize(mr);
    for (int i = 0; i < mr; ++i) {
      const char t = m->con_type ? m->con_type[i] : 'L';
      st.rowtype[i] = t == 'E' ? 0 : t == 'L' ? 1 : t == 'G' ? -1 : -2;
    }
    if (basis_mode == 0 && m->sol && m->sol->basic_status != PX_STATUS_UNLOADED) {
      // the model's last basis, when it has one; presolve goes on without
      // it when it cannot be read
      st.colbas.assign(n, -1);
      st.rowbas.assign(mr, -1);
      if (PXgetBasis(m, st.colbas.data(), st.rowbas.data()) != 0) {
        st.colbas.clear();
        st.rowbas.clear();
      }
    }
    if (!continuous_only && m->var_type) {
      // 'C' is continuous; every other type code counts as integer
      st.coltype.assign(n, 0);
      for (int j = 0; j < n; ++j)
        if (m->var_type[j] != 'C' && m->var_type[j] != 0) {
          st.coltype[j] = 1;
          st.counts.ints++;
        }
    }
    st.rowdel.assign(mr, 0);
    if (m->n_qc_nonzeros > 0) {
      // rows with quadratic terms leave the work matrix (marked removed
      // without a record) and the columns they or the objective's terms
      // touch are frozen
      st.qrow.assign(mr, 0);
      st.frozen.assign(n, 0);
      const int nq = m->n_qc_nonzeros;
      std::vector<int> qr(nq), q1(nq), q2(nq);
      std::vector<double> qv(nq);
      const int qrc = PXgetQCData(m, qr.data(), q1.data(), q2.data(), qv.data());
      if (qrc) return qrc;
      for (int t = 0; t < nq; ++t) {
        if (qr[t] >= 0 && qr[t] < mr) st.qrow[qr[t]] = 1;
        if (q1[t] >= 0 && q1[t] < n) st.frozen[q1[t]] = 1;
        if (q2[t] >= 0 && q2[t] < n) st.frozen[q2[t]] = 1;
      }
      for (int j = 0; j < n; ++j) {
        const int b = m->col_beg[j];
        const int e = m->col_len ? b + m->col_len[j] : m->col_beg[j + 1];
        for (int p = b; p < e; ++p)
          if (st.qrow[m->row_idx[p]] && m->a_coef[p] != 0.0) st.frozen[j] = 1;
      }
      for (int i = 0; i < mr; ++i) st.rowdel[i] = st.qrow[i];
    }
    if (!linear && pnp_model_nonlinear(m)) mark_nonlinear(m, &st);
    st.row_slack.assign(mr, 0);
    st.slack_row.assign(n, 0);
    st.rowcnt.assign(mr, 0);
    st.colcnt.assign(n, 0);
    st.cbeg.assign(n, 0);
    st.cend.assign(n, 0);
    for (int j = 0; j < n; ++j) {
      st.cbeg[j] = static_cast<int>(st.cind.size());
      const int b = m->col_beg[j];
      const int e = m->col_len ? b + m->col_len[j] : m->col_beg[j + 1];
      for (int p = b; p < e; ++p) {
        if (m->a_coef[p] == 0.0) continue;  // explicit zeros are not entries
        if (!st.qrow.empty() && st.qrow[m->row_idx[p]]) continue;
        st.cind.push_back(m->row_idx[p]);
        st.cval.push_back(m->a_coef[p]);
        st.colcnt[j]++;
        st.rowcnt[m->row_idx[p]]++;
      }
      st.cend[j] = static_cast<int>(st.cind.size());
    }
    const long nnz = static_cast<long>(st.cind.size());
    pnp_build_rowwise(&st);
    st.counts.rows = mr;
    st.counts.cols = n;
    st.counts.nnz = nnz;
    stk->idata.reserve(3 * static_cast<size_t>(n + mr));
    stk->rdata.reserve(3 * static_cast<size_t>(n + mr));
  } catch (const std::bad_alloc &) {
    return 2001;
  }
  stk->orig = m;
  stk->n_orig = n;
  stk->m_orig = mr;
  stk->osense = st.osense;
  stk->basis_kept = (basis_mode == 0 || basis_mode == 2) ? 1 : 0;
  stk->keep_bounds = keep_bounds;

  pass_log pl{m, print_level > 0 && m->log_fn != nullptr, std::chrono::steady_clock::now(),
              time_limit};
  if (pl.print) log_text(m, "\n\ntpre       ncons      nvars         nnzA      time");
  set_progress(m, st.counts, 0);
  m->presolve_progress.passes = 0;
  m->presolve_progress.active = 1;
  int err = 0, loop = 0;
  try {
    if (genpre_add_slacks(&st) == 3) {
      m->presolve_progress.active = 0;
      return 2001;
    }
    loop = log_pass(&pl, &st, "ini");
    if (loop == 0) loop = genpre_pass_loop(&st, &pl);
  } catch (const std::bad_alloc &) {
    loop = 3;
  }
  bool changed = false;
  if (loop == 4) err = 2023;
  else if (loop == 5) err = 2017;
  else if (loop == 3) err = 2001;
  else if (loop == -2) *status = -2;
  else if (loop < 0) *status = -1;
  else changed = loop > 0;
  if (*status >= 0 && err == 0 && (level & PNP_LEVEL_ELIMINATE) && !st.qrow.empty() &&
      !st.nonlinear) {
    // the quadratic substitution runs last: the columns it touches take
    // part in no later reduction
    int q = 0;
    try {
      q = genpre_quadratic_substitution(&st);
    } catch (const std::bad_alloc &) {
      q = 3;
    }
    if (q == 3) {
      err = 2001;
    } else if (q == 1) {
      changed = true;
      const int pq = log_pass(&pl, &st, "spq");
      if (pq == 4) err = 2023;
      else if (pq == 5) err = 2017;
    }
  }

  // after a proof of infeasibility or unboundedness that followed some
  // reductions, the reduced model can still be asked for so that the solver
  // produces the infeasible or unbounded point
  const bool reduced_anyway = *status < 0 && build_on_infeasible &&
                              (st.counts.rows != mr || st.counts.cols != n);
  if ((changed || reduced_anyway) && err == 0) {
    int outcome = 0;
    try {
      if (genpre_remove_slacks(&st) == 1) {
        pl.time_limit = -1;
        const int q = log_pass(&pl, &st, "end");
        if (q == 4) err = 2023;
      }
      if (err == 0) err = genpre_load_reduced_model(reduced, m, &st, &outcome);
    } catch (const std::bad_alloc &) {
      err = 2001;
    }
    if (err == 0) {
      if (outcome == 0) {
        stk->idata.clear();
        stk->rdata.clear();
      } else if (outcome == 1) {
        if (*status >= 0) *status = 1;
      } else if (outcome == 2) {
        stk->solved_obj = st.objconst;
        if (*status >= 0) *status = 2;
      } else if (outcome == -4) {
        *status = -1;  // a quadratic row cannot hold at the fixed columns
        stk->idata.clear();
        stk->rdata.clear();
      }
    }
  }
  if (*status <= 0 && *status != 2) {
    // nothing to postsolve unless a reduced model or a presolve solution exists
    if (*status == 0) {
      stk->idata.clear();
      stk->rdata.clear();
    }
  }
  stk->status = *status;
  stk->n_work = st.n;
  if (pl.print) log_text(m, "\n");
  m->presolve_progress.active = 0;
  stk->idata.shrink_to_fit();
  stk->rdata.shrink_to_fit();
  return err;
}

void pxi_free_presolved(PXmodel *m) {
  if (!m) return;
  if (m->presolved_model) (void)PXdeleteModel(&m->presolved_model);
  delete static_cast<pnp_stack *>(m->presolve_state);
  m->presolve_state = nullptr;
}

int pnp_presolve_solve_lp(PXmodel *m, int method, pnp_lp_solve_fn solve) {
  if (!m || !solve) return 2010;
  pxi_free_presolved(m);
  const pxi_lp_param *par = m->lp_param;
  const int level = par ? par->lp_prelevel : 0;
  const int fill = par ? par->solver_pre_elim_fill : 1000;
  const int prl = par ? par->lp_printlevel : 0;
  const int basis_mode = par && par->solver_restart ? 2 : 0;
  const int iusol = par ? par->solver_iusol : 0;
  double tlim = m->model_defaults ? m->model_defaults->solver_timlmt : -1.0;
  if (tlim <= 0) tlim = -1.0;
  auto *stk = new (std::nothrow) pnp_stack;
  if (!stk) return 2001;
  PXmodel *red = nullptr;
  int status = 0;
  int rc = gen_pre(m, &red, stk, level, fill, prl, tlim, &status, basis_mode, 1, 1, iusol, 1);
  if (rc) {
    if (red) (void)PXdeleteModel(&red);
    delete stk;
    return rc;
  }
  if (status == 0) {
    delete stk;
    return solve(m, method);
  }
  if (status < 0 && !red) {
    delete stk;
    rc = pxi_realloc_sol(m);
    if (rc) return rc;
    const int ms = status == -2 ? PX_STATUS_UNBOUNDED : PX_STATUS_INFEASIBLE;
    m->sol->model_status = m->sol->primal_status = m->sol->basic_status = ms;
    m->sol->dual_status = ms == PX_STATUS_INFEASIBLE ? PX_STATUS_UNBOUNDED : PX_STATUS_INFEASIBLE;
    return 0;
  }
  const int src = red ? solve(red, method) : 0;
  rc = genpre_install_solution(red, m, stk, src);
  if (rc == 0 && !red && status == 2) apply_cutoff_to_settled(m, method);
  if (m->sol) {
    // the method that settled the model: the reduced solve's, or the one asked
    // for when presolve alone solved it
    if (red && red->sol && red->sol->solve_method > 0) m->sol->solve_method = red->sol->solve_method;
    else if (m->sol->solve_method <= 0)
      m->sol->solve_method = (method == PX_METHOD_PSIMPLEX ? PX_METHOD_PSIMPLEX : PX_METHOD_DSIMPLEX) + 1;
  }
  if (status < 0 && m->sol) {
    // presolve's proof stands whatever the reduced solve reported
    const int ms = status == -2 ? PX_STATUS_UNBOUNDED : PX_STATUS_INFEASIBLE;
    m->sol->model_status = ms;
  }
  m->presolved_model = red;
  m->presolve_state = stk;
  return rc;
}
