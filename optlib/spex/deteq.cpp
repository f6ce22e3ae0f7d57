/*
 * deteq.cpp - the discrete event tree of a stochastic program, its implicit
 * deterministic equivalent (one copy of a stage's columns and rows per node
 * of that stage, costs weighted by the node's probability), PXsolveSP over
 * it, the per-scenario and per-node results read back from its solution,
 * single-scenario models, and the entries of the stochastic file writers.
 *
 * Only programs whose randomness is a finite set of discrete realizations
 * on a linear core are solved exactly here; parametric distributions,
 * sampling, chance constraints and instruction-list cores are refused with
 * 2029.
 */
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/alloc.h"
#include "base/model.h"
#include "base/param_services.h"
#include "spex/smps_write.h"
#include "spex/stocdata.h"

namespace pxi::sp {

namespace {

using Key = std::pair<int, int>;
using Mods = std::map<Key, double>;

constexpr long kDefaultMaxScenarios = 40000;

// The core's value at a position; *found is false for a matrix position
// without a stored coefficient.
double core_value(const StocData *sd, int row, int col, bool *found) {
  const pxModel *m = sd->model;
  *found = true;
  if (col == kColInstr) return row >= 0 && row < (int)sd->spar_value.size() ? sd->spar_value[(size_t)row] : 0.0;
  // Positions were checked when added; a core reloaded since may be smaller.
  if ((col == kColRhs && (row < 0 || row >= m->n_cons)) || (col != kColRhs && (col < 0 || col >= m->n_vars)) ||
      row >= m->n_cons || row < -4) {
    *found = false;
    return 0;
  }
  if (col == kColRhs) return m->rhs[row];
  switch (row) {
    case -1: return m->cost[col];
    case -2:
    case -4: return m->lb[col];
    case -3: return m->ub[col];
    default: break;
  }
  const int beg = m->col_beg[col];
  const int len = m->col_len ? m->col_len[col] : m->col_beg[col + 1] - beg;
  for (int k = beg; k < beg + len; ++k)
    if (m->row_idx[k] == row) return m->a_coef[k];
  *found = false;
  return 0;
}

// Number of events of stages 1..t (a prefix of the stage order).
int prefix_len(const StocData *sd, int t) {
  int n = 0;
  for (int e : sd->tree.order)
    if (sd->events[(size_t)e].stage <= t) ++n;
  return n;
}

// Realization chosen for each event on the path of node `node` of stage t.
std::vector<int> node_digits(const StocData *sd, long node, int t) {
  const int L = prefix_len(sd, t);
  std::vector<int> d((size_t)L);
  for (int e = L - 1; e >= 0; --e) {
    const long r = sd->events[(size_t)sd->tree.order[(size_t)e]].realizations();
    d[(size_t)e] = (int)(node % r);
    node /= r;
  }
  return d;
}

void apply_elem(const StocData *sd, Mods &mods, int rule, int row, int col, double v) {
  const Key key{row, col};
  bool found = false;
  auto it = mods.find(key);
  const double base = it != mods.end() ? it->second : core_value(sd, row, col, &found);
  mods[key] = rule == 1 ? base + v : (rule == 2 ? base - v : v);
}

// The values that the realizations on a node's path change.
Mods path_mods(const StocData *sd, long node, int t) {
  Mods mods;
  const std::vector<int> d = node_digits(sd, node, t);
  for (size_t e = 0; e < d.size(); ++e) {
    const Event &ev = sd->events[(size_t)sd->tree.order[e]];
    const int r = d[e];
    auto apply = [&](const Elem &x, double v) {
      if (x.row == -4) {  // both bounds
        apply_elem(sd, mods, ev.rule, -2, x.col, v);
        apply_elem(sd, mods, ev.rule, -3, x.col, v);
      } else {
        apply_elem(sd, mods, ev.rule, x.row, x.col, v);
      }
    };
    if (ev.type == kEvBlock) {
      for (const Elem &x : ev.realz[(size_t)r]) apply(x, x.value);
    } else {
      apply(ev.pos, ev.vals[(size_t)r]);
    }
  }
  return mods;
}

double value_in(const StocData *sd, const Mods &mods, int row, int col, bool *found) {
  auto it = mods.find(Key{row == -4 ? -2 : row, col});
  if (it != mods.end()) {
    *found = true;
    return it->second;
  }
  return core_value(sd, row, col, found);
}

}  // namespace

int build_tree(StocData *sd) {
  if (sd->tree.built) return 0;
  if (sd->n_stages < 1) return PXERR_STOC_STAGES_NOT_SET;
  long limit = kDefaultMaxScenarios;
  int v = 0;
  if (PXgetModelStocParameter(sd->model, PX_IPARAM_STOC_MAX_NUMSCENS, &v) == 0 && v > 0) limit = v;
  Tree tr;
  for (int t = 0; t < sd->n_stages; ++t)
    for (size_t e = 0; e < sd->events.size(); ++e)
      if (sd->events[e].stage == t) tr.order.push_back((int)e);
  tr.nodes.assign((size_t)sd->n_stages, 1);
  long n = 1;
  size_t next = 0;
  for (int t = 0; t < sd->n_stages; ++t) {
    for (; next < tr.order.size() && sd->events[(size_t)tr.order[next]].stage == t; ++next) {
      const Event &ev = sd->events[(size_t)tr.order[next]];
      // A random first stage or a continuous distribution has no finite tree.
      if ((ev.type != kEvIndep && ev.type != kEvBlock) || t == 0) return PXERR_NOT_SUPPORTED;
      n *= ev.realizations();
      if (n > limit) return PXERR_STOC_EVENT_TREE_EXCEEDS_MAXIMUM;
    }
    tr.nodes[(size_t)t] = n;
  }
  tr.scenarios = n;
  tr.built = true;
  sd->tree = std::move(tr);
  return 0;
}

long node_of(const StocData *sd, long s, int t) {
  return s / (sd->tree.scenarios / sd->tree.nodes[(size_t)t]);
}

double node_prob(const StocData *sd, long node, int t) {
  const std::vector<int> d = node_digits(sd, node, t);
  double p = 1;
  for (size_t e = 0; e < d.size(); ++e) p *= sd->events[(size_t)sd->tree.order[e]].probs[(size_t)d[e]];
  return p;
}

double node_value(const StocData *sd, long node, int t, int row, int col, bool *found) {
  return value_in(sd, path_mods(sd, node, t), row, col, found);
}

}  // namespace pxi::sp

using pxi::sp::Deteq;
using pxi::sp::Elem;
using pxi::sp::StocData;

namespace {

[[nodiscard]] int need_stoc(pxModel *m, StocData **out) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  *out = pxi::sp::stoc_of(m);
  return *out ? 0 : PXERR_STOC_MODEL_NOT_LOADED;
}

// What an exact solve through the deterministic equivalent needs.
[[nodiscard]] int check_solvable(StocData *sd) {
  const pxModel *m = sd->model;
  if (m->has_instr || !sd->chances.empty() || !sd->sample_sizes.empty()) return PXERR_NOT_SUPPORTED;
  if (sd->n_stages < 1) return PXERR_STOC_STAGES_NOT_SET;
  if ((int)sd->row_stage.size() != m->n_cons) return PXERR_STOC_ROWS_ASSIGNED_STAGES;
  if ((int)sd->col_stage.size() != m->n_vars) return PXERR_STOC_COLUMNS_ASSIGNED_STAGES;
  for (int s : sd->row_stage)
    if (s < 0) return PXERR_STOC_ROWS_ASSIGNED_STAGES;
  for (int s : sd->col_stage)
    if (s < 0) return PXERR_STOC_COLUMNS_ASSIGNED_STAGES;
  PXI_CALL(pxi::sp::build_tree(sd));
  // A column may only appear in rows of its own period or later ones.
  for (int j = 0; j < m->n_vars; ++j) {
    const int beg = m->col_beg[j], len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k)
      if (sd->col_stage[(size_t)j] > sd->row_stage[(size_t)m->row_idx[k]])
        return PXERR_STOC_UNDERLYING_MODEL_INVALID_TEMPORAL;
  }
  // A random coefficient must be one the core holds.
  for (const Elem &e : pxi::sp::spar_positions(sd)) {
    bool found = true;
    if (e.row >= 0 && e.col >= 0) (void)pxi::sp::core_value(sd, e.row, e.col, &found);
    if (!found) return PXERR_STOC_SPAR_NOT_FOUND_IN_STOC;
  }
  return 0;
}

void layout(StocData *sd, Deteq *dq) {
  const pxModel *m = sd->model;
  const int T = sd->n_stages;
  dq->col_pos.assign((size_t)m->n_vars, 0);
  dq->row_pos.assign((size_t)m->n_cons, 0);
  std::vector<int> ncol((size_t)T, 0), nrow((size_t)T, 0);
  for (int j = 0; j < m->n_vars; ++j) dq->col_pos[(size_t)j] = ncol[(size_t)sd->col_stage[(size_t)j]]++;
  for (int i = 0; i < m->n_cons; ++i) dq->row_pos[(size_t)i] = nrow[(size_t)sd->row_stage[(size_t)i]]++;
  dq->stage_cols = ncol;
  dq->stage_rows = nrow;
  dq->col_base.assign((size_t)T + 1, 0);
  dq->row_base.assign((size_t)T + 1, 0);
  for (int t = 0; t < T; ++t) {
    dq->col_base[(size_t)t + 1] = dq->col_base[(size_t)t] + sd->tree.nodes[(size_t)t] * ncol[(size_t)t];
    dq->row_base[(size_t)t + 1] = dq->row_base[(size_t)t] + sd->tree.nodes[(size_t)t] * nrow[(size_t)t];
  }
}

long deq_col(const StocData *sd, int j, long node) {
  const Deteq &dq = sd->deq;
  const int t = sd->col_stage[(size_t)j];
  return dq.col_base[(size_t)t] + node * dq.stage_cols[(size_t)t] + dq.col_pos[(size_t)j];
}

long deq_row(const StocData *sd, int i, long node) {
  const Deteq &dq = sd->deq;
  const int t = sd->row_stage[(size_t)i];
  return dq.row_base[(size_t)t] + node * dq.stage_rows[(size_t)t] + dq.row_pos[(size_t)i];
}

// Builds the implicit deterministic equivalent into a new model of the
// environment, kept by the stochastic data.
[[nodiscard]] int build_deteq(StocData *sd) {
  if (sd->deq.model) return 0;
  PXI_CALL(check_solvable(sd));
  pxModel *m = sd->model;
  Deteq dq;
  layout(sd, &dq);
  sd->deq = dq;
  const int T = sd->n_stages;
  const long ncols = sd->deq.col_base[(size_t)T], nrows = sd->deq.row_base[(size_t)T];
  std::vector<double> c((size_t)ncols), lb((size_t)ncols), ub((size_t)ncols), b((size_t)nrows);
  std::vector<char> ctype((size_t)nrows + 1, '\0'), vtype((size_t)ncols + 1, '\0');
  std::vector<std::vector<std::pair<int, double>>> cols((size_t)ncols);
  // Row-wise view of the core.
  std::vector<std::vector<int>> row_cols((size_t)m->n_cons);
  for (int j = 0; j < m->n_vars; ++j) {
    const int beg = m->col_beg[j], len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - beg;
    for (int k = beg; k < beg + len; ++k) row_cols[(size_t)m->row_idx[k]].push_back(j);
  }
  bool integer = false;
  for (int t = 0; t < T; ++t) {
    for (long k = 0; k < sd->tree.nodes[(size_t)t]; ++k) {
      const double p = pxi::sp::node_prob(sd, k, t);
      const auto mods = pxi::sp::path_mods(sd, k, t);
      bool found = false;
      for (int j = 0; j < m->n_vars; ++j) {
        if (sd->col_stage[(size_t)j] != t) continue;
        const long q = deq_col(sd, j, k);
        c[(size_t)q] = p * pxi::sp::value_in(sd, mods, -1, j, &found);
        lb[(size_t)q] = pxi::sp::value_in(sd, mods, -2, j, &found);
        ub[(size_t)q] = pxi::sp::value_in(sd, mods, -3, j, &found);
        vtype[(size_t)q] = m->var_type ? m->var_type[j] : 'C';
        integer = integer || (vtype[(size_t)q] != 'C' && vtype[(size_t)q] != 'c');
      }
      for (int i = 0; i < m->n_cons; ++i) {
        if (sd->row_stage[(size_t)i] != t) continue;
        const long r = deq_row(sd, i, k);
        b[(size_t)r] = pxi::sp::value_in(sd, mods, i, pxi::sp::kColRhs, &found);
        ctype[(size_t)r] = m->con_type[i];
        for (int j : row_cols[(size_t)i]) {
          const int s = sd->col_stage[(size_t)j];
          const long anc = k / (sd->tree.nodes[(size_t)t] / sd->tree.nodes[(size_t)s]);
          const double a = pxi::sp::value_in(sd, mods, i, j, &found);
          if (a != 0) cols[(size_t)deq_col(sd, j, anc)].push_back({(int)r, a});
        }
      }
    }
  }
  std::vector<int> beg((size_t)ncols + 1, 0), rows;
  std::vector<double> coef;
  for (long q = 0; q < ncols; ++q) {
    for (const auto &e : cols[(size_t)q]) {
      rows.push_back(e.first);
      coef.push_back(e.second);
    }
    beg[(size_t)q + 1] = (int)rows.size();
  }
  int rc = 0;
  pxModel *d = PXcreateModel(m->env, &rc);
  if (!d) return rc != 0 ? rc : PXERR_INTERNAL_ERROR;
  rc = PXloadLPData(d, (int)nrows, (int)ncols, m->obj_sense, m->obj_const, c.data(), b.data(), ctype.data(),
                    (int)rows.size(), beg.data(), nullptr, coef.data(), rows.data(), lb.data(), ub.data());
  if (rc == 0 && integer) rc = PXloadVarType(d, vtype.data());
  if (rc != 0) {
    (void)PXdeleteModel(&d);
    sd->deq = Deteq{};
    return rc;
  }
  sd->deq.model = d;
  return 0;
}

// Copies the deterministic equivalent's solution after a solve.
void capture_solution(StocData *sd, int status, bool integer) {
  Deteq &dq = sd->deq;
  const long n = dq.col_base.back(), m = dq.row_base.back();
  dq.status = status;
  dq.solved = false;
  dq.have_duals = false;
  const bool ok = status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL ||
                  (integer && status == PX_STATUS_FEASIBLE);
  if (!ok) return;
  dq.x.assign((size_t)n, 0);
  if ((integer ? PXgetMIPPrimalSolution(dq.model, dq.x.data()) : PXgetPrimalSolution(dq.model, dq.x.data())) != 0)
    return;
  if (PXgetInfo(dq.model, integer ? PX_DINFO_MIP_OBJ : PX_DINFO_POBJ, &dq.obj) != 0) return;
  dq.solved = true;
  if (integer) return;
  dq.y.assign((size_t)m, 0);
  dq.d.assign((size_t)n, 0);
  dq.have_duals = PXgetDualSolution(dq.model, dq.y.data()) == 0 && PXgetReducedCosts(dq.model, dq.d.data()) == 0;
}

[[nodiscard]] int solved_scenario(pxModel *m, int s, StocData **out) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(m, &sd));
  // A core changed in size since the solve has no solution to report.
  if (!sd->deq.solved || !sd->tree.built || (int)sd->row_stage.size() != m->n_cons ||
      (int)sd->col_stage.size() != m->n_vars)
    return PXERR_INFO_NOT_AVAILABLE;
  if (s < 0 || s >= sd->tree.scenarios) return PXERR_INDEX_OUT_OF_RANGE;
  *out = sd;
  return 0;
}

// Per-scenario values of columns (duals: rows) from a node-wise vector,
// divided by the node probability when `conditional` (duals and reduced
// costs of the equivalent carry the node's probability in its costs).
[[nodiscard]] int scenario_vector(pxModel *m, int s, double *out, bool rows, bool conditional, bool reduced) {
  StocData *sd = nullptr;
  PXI_CALL(solved_scenario(m, s, &sd));
  if (!out) return PXERR_ILLEGAL_NULL_POINTER;
  if (conditional && !sd->deq.have_duals) return PXERR_INFO_NOT_AVAILABLE;
  const int n = rows ? m->n_cons : m->n_vars;
  for (int i = 0; i < n; ++i) {
    const int t = rows ? sd->row_stage[(size_t)i] : sd->col_stage[(size_t)i];
    const long node = pxi::sp::node_of(sd, s, t);
    const long q = rows ? deq_row(sd, i, node) : deq_col(sd, i, node);
    const std::vector<double> &v = rows ? sd->deq.y : (reduced ? sd->deq.d : sd->deq.x);
    out[i] = conditional ? v[(size_t)q] / pxi::sp::node_prob(sd, node, t) : v[(size_t)q];
  }
  return 0;
}

// The core with every realization of scenario s applied, loaded into d.
[[nodiscard]] int load_scenario(StocData *sd, long s, pxModel *d) {
  pxModel *m = sd->model;
  const int last = sd->n_stages - 1;
  const auto mods = pxi::sp::path_mods(sd, s, last);
  bool found = false;
  std::vector<double> c((size_t)m->n_vars), lb((size_t)m->n_vars), ub((size_t)m->n_vars), b((size_t)m->n_cons);
  for (int j = 0; j < m->n_vars; ++j) {
    c[(size_t)j] = pxi::sp::value_in(sd, mods, -1, j, &found);
    lb[(size_t)j] = pxi::sp::value_in(sd, mods, -2, j, &found);
    ub[(size_t)j] = pxi::sp::value_in(sd, mods, -3, j, &found);
  }
  for (int i = 0; i < m->n_cons; ++i) b[(size_t)i] = pxi::sp::value_in(sd, mods, i, pxi::sp::kColRhs, &found);
  std::vector<int> beg((size_t)m->n_vars + 1, 0), rows;
  std::vector<double> coef;
  for (int j = 0; j < m->n_vars; ++j) {
    const int b0 = m->col_beg[j], len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - b0;
    for (int k = b0; k < b0 + len; ++k) {
      rows.push_back(m->row_idx[k]);
      coef.push_back(pxi::sp::value_in(sd, mods, m->row_idx[k], j, &found));
    }
    beg[(size_t)j + 1] = (int)rows.size();
  }
  std::vector<char> ctype((size_t)m->n_cons + 1, '\0');
  for (int i = 0; i < m->n_cons; ++i) ctype[(size_t)i] = m->con_type[i];
  PXI_CALL(PXloadLPData(d, m->n_cons, m->n_vars, m->obj_sense, m->obj_const, c.data(), b.data(), ctype.data(),
                        (int)rows.size(), beg.data(), nullptr, coef.data(), rows.data(), lb.data(), ub.data()));
  if (m->var_type) {
    std::string types(m->var_type, (size_t)m->n_vars);
    PXI_CALL(PXloadVarType(d, types.data()));
  }
  char title[512];
  std::snprintf(title, sizeof title, "%s - Scenario %ld, Probability=%g", m->title ? m->title : "", s,
                pxi::sp::node_prob(sd, s, last));
  return PXloadNameData(d, title, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

[[nodiscard]] int deteq_ptr(pxModel *m, int type, pxModel **out) {
  *out = nullptr;
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(m, &sd));
  if (type == -1) type = sd->chances.empty() ? 0 : 2;
  if ((type == 0 || type == 1) && !sd->chances.empty()) return PXERR_PARAMETER_OUT_OF_RANGE;
  if (type == 1 || type == 2) return PXERR_NOT_SUPPORTED;  // explicit and chance-constrained forms
  if (type != 0) return PXERR_PARAMETER_OUT_OF_RANGE;
  PXI_CALL(build_deteq(sd));
  *out = sd->deq.model;
  return 0;
}

}  // namespace

namespace pxi::sp {

// Slacks of a scenario's rows: the deterministic equivalent's slacks at the
// copies of the rows on the scenario's path.
int scenario_slacks(pxModel *m, int s, double *out) {
  StocData *sd = nullptr;
  PXI_CALL(solved_scenario(m, s, &sd));
  if (!out) return PXERR_ILLEGAL_NULL_POINTER;
  std::vector<double> all((size_t)sd->deq.row_base.back());
  PXI_CALL(PXgetSlacks(sd->deq.model, all.data()));
  for (int i = 0; i < m->n_cons; ++i) {
    const long node = node_of(sd, s, sd->row_stage[(size_t)i]);
    out[i] = all[(size_t)deq_row(sd, i, node)];
  }
  return 0;
}

}  // namespace pxi::sp

extern "C" {

PXAPI int PXsolveSP(pPXmodel pModel, int *pnStatus) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  int rc = build_deteq(sd);
  int status = PX_STATUS_UNKNOWN;
  bool integer = false;
  if (rc == 0) {
    pxModel *d = sd->deq.model;
    for (int j = 0; d->var_type && j < d->n_vars; ++j) integer = integer || (d->var_type[j] != 'C');
    rc = integer ? PXsolveMIP(d, &status) : PXoptimize(d, PX_METHOD_FREE, &status);
    capture_solution(sd, status, integer);
    sd->status = status;
    if (pnStatus) *pnStatus = status;
  }
  sd->last_error = rc;
  return rc;
}

PXAPI pPXmodel PXgetDeteqModelPtr(pPXmodel pModel, int iDeqType, int *pnErrorCode) {
  int dummy = 0;
  if (!pnErrorCode) pnErrorCode = &dummy;
  pxModel *d = nullptr;
  *pnErrorCode = deteq_ptr(pModel, iDeqType, &d);
  return d;
}

PXAPI pPXmodel PXgetDeteqModel(pPXmodel pModel, int iDeqType, int *pnErrorCode) {
  int dummy = 0;
  if (!pnErrorCode) pnErrorCode = &dummy;
  pxModel *d = nullptr;
  *pnErrorCode = deteq_ptr(pModel, iDeqType, &d);
  return *pnErrorCode == 0 ? PXcopyModel(d, pnErrorCode) : nullptr;
}

PXAPI pPXmodel PXgetScenarioModel(pPXmodel pModel, int jScenario, int *pnErrorCode) {
  int dummy = 0;
  if (!pnErrorCode) pnErrorCode = &dummy;
  StocData *sd = nullptr;
  *pnErrorCode = need_stoc(pModel, &sd);
  if (*pnErrorCode != 0) return nullptr;
  int rc = 0;
  pxModel *d = PXcreateModel(pModel->env, &rc);
  if (!d) {
    *pnErrorCode = PXERR_INTERNAL_ERROR;
    return nullptr;
  }
  rc = pxi::sp::build_tree(sd);
  if (rc == 0 && (jScenario < 0 || jScenario >= sd->tree.scenarios)) rc = PXERR_INDEX_OUT_OF_RANGE;
  if (rc == 0) rc = load_scenario(sd, jScenario, d);
  *pnErrorCode = rc;
  return d;  // the caller owns the model, also after a failure
}

PXAPI int PXgetScenarioPrimalSolution(pPXmodel pModel, int jScenario, double *padX, double *pdObj) {
  StocData *sd = nullptr;
  PXI_CALL(solved_scenario(pModel, jScenario, &sd));
  std::vector<double> x((size_t)pModel->n_vars);
  PXI_CALL(scenario_vector(pModel, jScenario, x.data(), false, false, false));
  if (padX)
    for (size_t j = 0; j < x.size(); ++j) padX[j] = x[j];
  if (pdObj) {
    const auto mods = pxi::sp::path_mods(sd, jScenario, sd->n_stages - 1);
    bool found = false;
    double obj = pModel->obj_const;
    for (int j = 0; j < pModel->n_vars; ++j) obj += pxi::sp::value_in(sd, mods, -1, j, &found) * x[(size_t)j];
    *pdObj = obj;
  }
  return 0;
}

PXAPI int PXgetScenarioDualSolution(pPXmodel pModel, int jScenario, double *padY) {
  return scenario_vector(pModel, jScenario, padY, true, true, false);
}

PXAPI int PXgetScenarioReducedCost(pPXmodel pModel, int jScenario, double *padD) {
  return scenario_vector(pModel, jScenario, padD, false, true, true);
}

PXAPI int PXgetNodePrimalSolution(pPXmodel pModel, int jScenario, int iStage, double *padX) {
  StocData *sd = nullptr;
  PXI_CALL(solved_scenario(pModel, jScenario, &sd));
  if (!padX) return PXERR_ILLEGAL_NULL_POINTER;
  if (iStage < 0 || iStage >= sd->n_stages) return PXERR_INDEX_OUT_OF_RANGE;
  const long node = pxi::sp::node_of(sd, jScenario, iStage);
  int k = 0;
  for (int j = 0; j < pModel->n_vars; ++j)
    if (sd->col_stage[(size_t)j] == iStage) padX[k++] = sd->deq.x[(size_t)deq_col(sd, j, node)];
  return 0;
}

PXAPI int PXgetStocParOutcomes(pPXmodel pModel, int jScenario, double *padVals, double *pdScenProb) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  PXI_CALL(pxi::sp::build_tree(sd));
  if (jScenario < 0 || jScenario >= sd->tree.scenarios) return PXERR_INDEX_OUT_OF_RANGE;
  const int last = sd->n_stages - 1;
  if (padVals) {
    const auto mods = pxi::sp::path_mods(sd, jScenario, last);
    bool found = false;
    if (sd->spar_table) {
      for (size_t i = 0; i < sd->spar_value.size(); ++i)
        padVals[i] = pxi::sp::value_in(sd, mods, (int)i, pxi::sp::kColInstr, &found);
    } else {
      const std::vector<Elem> pos = pxi::sp::spar_positions(sd);
      for (size_t i = 0; i < pos.size(); ++i) padVals[i] = pxi::sp::value_in(sd, mods, pos[i].row, pos[i].col, &found);
    }
  }
  if (pdScenProb) *pdScenProb = pxi::sp::node_prob(sd, jScenario, last);
  return 0;
}

PXAPI int PXwriteSMPSFile(pPXmodel pModel, char *pszCorefile, char *pszTimefile, char *pszStocfile, int nMPStype) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  return pxi::sp::write_file_set(sd, pszCorefile, pszTimefile, pszStocfile, nMPStype, false);
}

PXAPI int PXwriteSMPIFile(pPXmodel pModel, char *pszCorefile, char *pszTimefile, char *pszStocfile) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  return pxi::sp::write_file_set(sd, pszCorefile, pszTimefile, pszStocfile, 0, true);
}

PXAPI int PXwriteScenarioSolutionFile(pPXmodel pModel, int jScenario, char *pszFname) {
  StocData *sd = nullptr;
  PXI_CALL(need_stoc(pModel, &sd));
  return pxi::sp::write_scenario_solution(sd, jScenario, pszFname);
}

}  // extern "C"
