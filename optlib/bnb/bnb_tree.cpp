/*
 * bnb_tree.cpp - the LP-based branch-and-bound of the MIP driver. Each node
 * holds the bound changes that separate it from the root and the optimal
 * basis of its parent; its LP is solved by the dual simplex from that basis.
 * Until an incumbent exists the open-node queue is ordered deepest first (a
 * depth-first search); the first incumbent reorders it by best bound, and
 * the search then plunges into a child only while the child's bound stays
 * within half the gap of the best open bound. Branching: violated SOS1/SOS2
 * sets and semicontinuous columns first, then the fractional integer column
 * with the best pseudo-cost product; columns without pseudo-costs get them
 * from both child LPs run a few dual iterations (at most eight per node).
 * Nodes are pruned against the incumbent with the absolute and relative
 * gaps, rounding the bound up when the objective takes only integer values,
 * and against the user's cutoff. Every node LP point is also rounded as a
 * cheap incumbent check, and nonbasic integer columns whose reduced cost
 * exceeds the gap are fixed in the node's subtree (at the root: for the
 * whole tree, again at each better incumbent).
 */
#include "bnb/bnb_tree.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bnb/heap.h"

namespace pxi_bnb {

namespace {

constexpr double kInf = 1e30;

// Final statuses of a simplex run as spx_lp_result::xstat reports them.
enum {
  kOptimal = 2, kInfeasible = 3, kInfOrUnb = 4, kUnbounded = 5, kIterLimit = 6,
  kTimeLimit = 8, kBreak = 9
};

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct bound_change {
  int col;
  double lb, ub;
};

struct node_rec {
  std::vector<bound_change> chg;  // differences from the root, later entries win
  std::shared_ptr<const std::vector<int>> basis;  // parent's optimal basis (n + m)
  double bound = -kInf;  // parent's LP value (minimization form)
  int depth = 0;
  int bvar = -1;         // integer column branched on to make the node, else -1
  int dir = 0;           // 0 down, 1 up
  double dist = 0.0;     // distance the branching moved the column
  int heap_pos = -1;
  uint8_t flags = 0;
};

struct search {
  tree_input &in;
  const tree_hooks &hk;
  tree_result &out;
  int n = 0, m = 0;
  double sense = 1.0;
  std::vector<node_rec> pool;
  std::vector<int> free_slots;
  bnbheap_t heap{};
  bnbheap_pool hp{};
  std::vector<double> lb, ub;
  double inc_z = kInf;     // incumbent, minimization form
  double cutoff_z = kInf;  // user cutoff, minimization form
  bool int_obj = false;    // objective takes integer values (plus constant)
  double const_z = 0.0;
  std::vector<double> pc_sum[2];
  std::vector<int> pc_cnt[2];
  double t0 = 0.0, last_poll = 0.0;
  bool incomplete = false;
  bool oom = false;  // a queue reorder ran out of memory
  bool root_undecided = false;  // the root LP stayed "infeasible or unbounded"
  // The root LP solution, kept for reduced-cost fixing of the root bounds
  // whenever the incumbent improves.
  bool have_root = false;
  double root_z = 0.0;
  std::vector<double> root_x, root_d, root_lb, root_ub;
  std::vector<int> root_cbas;
  int stop = 0;
  std::vector<double> act;  // row activity scratch

  search(tree_input &i, const tree_hooks &h, tree_result &o) : in(i), hk(h), out(o) {}

  void log(const char *text) const {
    if (hk.log) hk.log(hk.data, text);
  }

  // ---- node pool -----------------------------------------------------------
  int new_node() {
    if (!free_slots.empty()) {
      const int k = free_slots.back();
      free_slots.pop_back();
      pool[k] = node_rec();
      return k;
    }
    pool.emplace_back();
    return static_cast<int>(pool.size()) - 1;
  }
  void release(int k) {
    pool[k].chg.clear();
    pool[k].chg.shrink_to_fit();
    pool[k].basis.reset();
    pool[k].flags = 0;
    free_slots.push_back(k);
  }
  static int *pos_cb(void *o, int k) { return &static_cast<search *>(o)->pool[k].heap_pos; }
  static uint8_t *flags_cb(void *o, int k) { return &static_cast<search *>(o)->pool[k].flags; }
  // Best bound first, the deeper node on ties.
  static int compare_best(int a, int b, const bnbheap_pool *p) {
    const auto *s = static_cast<const search *>(p->owner);
    const node_rec &A = s->pool[a], &B = s->pool[b];
    if (A.bound != B.bound) return A.bound < B.bound;
    return A.depth > B.depth;
  }
  // Deepest node first (the search for a first incumbent), best bound on ties.
  static int compare_deep(int a, int b, const bnbheap_pool *p) {
    const auto *s = static_cast<const search *>(p->owner);
    const node_rec &A = s->pool[a], &B = s->pool[b];
    if (A.depth != B.depth) return A.depth > B.depth;
    return A.bound < B.bound;
  }

  // ---- pruning -------------------------------------------------------------
  double gap() const {
    return std::max(in.absgap, in.relgap * std::max(1.0, std::fabs(inc_z)));
  }
  // The best objective any solution below a node with LP value z can have.
  double effective(double z) const {
    if (!int_obj || z <= -kInf || z >= kInf) return z;
    return std::ceil(z - const_z - 1e-6) + const_z;
  }
  bool prunable(double z) const {
    const double e = effective(z);
    if (out.st.has_incumbent && e >= inc_z - gap()) return true;
    if (cutoff_z < kInf && e > cutoff_z + 1e-9 * (1.0 + std::fabs(cutoff_z))) return true;
    return false;
  }

  // ---- polling ---------------------------------------------------------------
  // Between nodes: time, iteration and branch limits, then the caller's hook.
  bool check_limits(bool force) {
    if (stop) return true;
    const double now = now_seconds();
    if (in.time_limit >= 0 && now - t0 >= in.time_limit) stop = 1;
    else if (in.iter_limit >= 0 && out.st.iterations >= in.iter_limit) stop = 7;
    else if (in.node_limit >= 0 && out.st.branches >= in.node_limit) stop = 9;
    if (stop) return true;
    const double period = in.par.callbackfreq > 0 ? in.par.callbackfreq : 0.5;
    if (hk.poll && (force || now - last_poll >= period)) {
      last_poll = now;
      const int r = hk.poll(hk.data, out.st);
      if (r > 0) stop = 1;
      else if (r < 0) stop = 10;
    }
    return stop != 0;
  }
  static int lp_poll(void *data) {
    auto *s = static_cast<search *>(data);
    if (!s->hk.poll) return 0;
    const int r = s->hk.poll(s->hk.data, s->out.st);
    if (r > 0) s->stop = 1;
    else if (r < 0) s->stop = 10;
    return r;
  }

  // ---- node LP -------------------------------------------------------------
  void set_bounds(const node_rec &nd) {
    lb = in.lb;
    ub = in.ub;
    for (const bound_change &c : nd.chg) {
      // root bounds tightened since the change was made still hold
      lb[c.col] = std::max(c.lb, in.lb[c.col]);
      ub[c.col] = std::min(c.ub, in.ub[c.col]);
    }
  }

  // Solves the LP under the work bounds. Returns 0 with res filled, or an
  // error code (2019 numerical trouble after the retries).
  int solve_lp(const std::vector<int> *basis, pxi::spx_lp_result &res, double itrlmt = -1.0) {
    pxi::spx_lp_data lp = in.lp;
    lp.lb = lb.data();
    lp.ub = ub.data();
    pxi::spx_lp_params par = in.par;
    par.printlevel = 0;
    par.usecutoff = 0;
    par.restart = 0;
    if (in.time_limit >= 0) par.timlmt = std::max(0.0, in.time_limit - (now_seconds() - t0));
    else par.timlmt = -1.0;
    if (in.iter_limit >= 0) par.itrlmt = std::max(0.0, in.iter_limit - out.st.iterations);
    if (itrlmt >= 0 && (par.itrlmt < 0 || itrlmt < par.itrlmt)) par.itrlmt = itrlmt;
    pxi::spx_solve_hooks hooks;
    hooks.poll = lp_poll;
    hooks.polldata = this;
    int rc = 2019;
    for (int attempt = 0; attempt < 3 && rc == 2019; ++attempt) {
      res = pxi::spx_lp_result();
      lp.start_cstat = lp.start_rstat = nullptr;
      if (attempt == 0 && basis && static_cast<int>(basis->size()) == n + m) {
        lp.start_cstat = basis->data();
        lp.start_rstat = basis->data() + n;
      } else if (attempt == 0) {
        continue;  // no basis: the cold dual run is the next attempt
      }
      rc = attempt < 2 ? pxi::spx_solve_lp_dual(&par, &lp, &hooks, &res)
                       : pxi::spx_solve_lp(&par, &lp, &hooks, &res);
      out.st.iterations += res.iter;
    }
    ++out.st.lp_count;
    return rc;
  }

  // ---- feasibility -----------------------------------------------------------
  bool integral(double v) const { return std::fabs(v - std::round(v)) <= in.inttol; }

  void row_range(int i, double *lo, double *hi) const {
    const double b = in.lp.rhs ? in.lp.rhs[i] : 0.0;
    const char t = in.lp.rowtype ? in.lp.rowtype[i] : 'L';
    const double r = in.lp.range ? in.lp.range[i] : 0.0;
    *lo = -kInf;
    *hi = kInf;
    switch (t) {
      case 'E': case 'e':
        *lo = r < 0 ? b + r : b;
        *hi = r > 0 ? b + r : b;
        break;
      case 'L': case 'l':
        *hi = b;
        if (r != 0 && std::fabs(r) < kInf) *lo = b - std::fabs(r);
        break;
      case 'G': case 'g':
        *lo = b;
        if (r != 0 && std::fabs(r) < kInf) *hi = b + std::fabs(r);
        break;
      default: break;
    }
  }

  // True when y meets every row, bound, semicontinuous and set condition.
  bool feasible(const std::vector<double> &y) {
    const double tol = std::max(in.par.feastol, 1e-9) * 10.0;
    for (int j = 0; j < n; ++j) {
      if (y[j] < in.lb[j] - tol || y[j] > in.ub[j] + tol) return false;
      if (in.is_int[j] && !integral(y[j])) return false;
      if (in.sc_low[j] > 0 && y[j] > tol && y[j] < in.sc_low[j] - tol) return false;
    }
    act.assign(m, 0.0);
    for (int j = 0; j < n; ++j) {
      if (y[j] == 0.0) continue;
      const int beg = in.lp.colbeg[j];
      const int len = in.lp.collen ? in.lp.collen[j] : in.lp.colbeg[j + 1] - beg;
      for (int k = beg; k < beg + len; ++k) act[in.lp.rowind[k]] += in.lp.val[k] * y[j];
    }
    for (int i = 0; i < m; ++i) {
      double lo, hi;
      row_range(i, &lo, &hi);
      const double sc = tol * std::max(1.0, std::fabs(act[i]));
      if (act[i] < lo - sc || act[i] > hi + sc) return false;
    }
    for (const sos_set &s : in.sets) {
      int first = -1, last = -1, count = 0;
      for (int k = 0; k < static_cast<int>(s.cols.size()); ++k)
        if (std::fabs(y[s.cols[k]]) > tol) {
          if (first < 0) first = k;
          last = k;
          ++count;
        }
      if (s.type == 1 && count > 1) return false;
      if (s.type == 2 && count > 0 && last - first > 1) return false;
    }
    return true;
  }

  double objective_z(const std::vector<double> &y) const {
    double v = in.lp.objconst;
    for (int j = 0; j < n; ++j) v += (in.lp.cost ? in.lp.cost[j] : 0.0) * y[j];
    return sense * v;
  }

  // Offers a point as incumbent (integer columns already rounded).
  void offer(const std::vector<double> &y) {
    const double z = objective_z(y);
    if (out.st.has_incumbent && z >= inc_z - 1e-12 * std::max(1.0, std::fabs(inc_z))) return;
    if (cutoff_z < kInf && z > cutoff_z + 1e-9 * (1.0 + std::fabs(cutoff_z))) return;
    inc_z = z;
    out.x = y;
    // the first incumbent ends the depth-first phase
    if (!out.st.has_incumbent && heap.heap && heap_reorder(&heap, compare_best, &hp) != 0)
      oom = true;
    out.st.has_incumbent = 1;
    out.st.incumbent = sense * z;
    root_fixing();
    ++out.st.new_sols;
    if (hk.log) {
      char line[160];
      std::snprintf(line, sizeof line, "\nNew integer solution %.10g after %ld branches, %ld LPs",
                    out.st.incumbent, out.st.branches, out.st.lp_count);
      log(line);
    }
    if (hk.incumbent && hk.incumbent(hk.data, out.st, out.st.incumbent, out.x.data()) != 0)
      stop = 10;
  }

  // Rounds the integer columns of an LP point and offers it when feasible.
  void try_rounding(const std::vector<double> &x) {
    std::vector<double> y(x);
    for (int j = 0; j < n; ++j) {
      if (in.is_int[j]) y[j] = std::min(std::max(std::round(x[j]), lb[j]), ub[j]);
      if (in.sc_low[j] > 0 && y[j] > 0 && y[j] < in.sc_low[j]) return;
    }
    if (feasible(y)) offer(y);
  }

  // ---- branching -------------------------------------------------------------
  // Mean pseudo-cost of the columns that have one, per direction (1 when
  // none has); stands in for the columns not branched on yet.
  void pseudo_cost_means(double mean[2]) const {
    for (int dir = 0; dir < 2; ++dir) {
      double sum = 0.0;
      int cnt = 0;
      for (int k = 0; k < n; ++k)
        if (pc_cnt[dir][k] > 0) {
          sum += pc_sum[dir][k] / pc_cnt[dir][k];
          ++cnt;
        }
      mean[dir] = cnt > 0 ? sum / cnt : 1.0;
    }
  }
  double pseudo_cost(int dir, int j, const double mean[2]) const {
    return pc_cnt[dir][j] > 0 ? pc_sum[dir][j] / pc_cnt[dir][j] : mean[dir];
  }

  // Child bound changes: the parent's, then the column's new box.
  void add_child(int parent, double z, const std::vector<bound_change> &fixes,
                 const std::shared_ptr<const std::vector<int>> &basis,
                 const std::vector<bound_change> &own, int bvar, int dir, double dist, int *slot) {
    const int k = new_node();
    node_rec &c = pool[k];
    c.chg = pool[parent].chg;
    c.chg.insert(c.chg.end(), fixes.begin(), fixes.end());
    c.chg.insert(c.chg.end(), own.begin(), own.end());
    c.basis = basis;
    c.bound = z;
    c.depth = pool[parent].depth + 1;
    c.bvar = bvar;
    c.dir = dir;
    c.dist = dist;
    *slot = k;
    out.st.max_depth = std::max(out.st.max_depth, c.depth);
  }

  // Set members that must be zero in a branch: bounds (0, 0) where 0 lies in
  // the column's box; an empty list when some member cannot be zero.
  bool zero_members(const sos_set &s, int from, int to, std::vector<bound_change> &own) const {
    for (int k = from; k <= to; ++k) {
      const int j = s.cols[k];
      if (lb[j] > 0 || ub[j] < 0) return false;
      own.push_back({j, 0.0, 0.0});
    }
    return true;
  }

  // Picks the branching of a node whose LP point is x. Returns 0 when x
  // satisfies every integrality, semicontinuous and set condition; else 1 with
  // the two children's own bound changes (down/left first) and the
  // pseudo-cost data of an integer branching.
  int choose_branch(const std::vector<double> &x, std::vector<bound_change> own[2], int *bvar,
                    double dist[2], int *prefer, int forced) {
    const double tol = std::max(in.par.feastol, 1e-9);
    *bvar = -1;
    *prefer = 0;
    own[0].clear();
    own[1].clear();
    // sets first: the first violated set, split around its weighted middle
    for (const sos_set &s : in.sets) {
      const int len = static_cast<int>(s.cols.size());
      int first = -1, last = -1, count = 0;
      double wsum = 0.0, total = 0.0;
      for (int k = 0; k < len; ++k) {
        const double a = std::fabs(x[s.cols[k]]);
        if (a > tol) {
          if (first < 0) first = k;
          last = k;
          ++count;
        }
        wsum += k * a;
        total += a;
      }
      const bool bad = (s.type == 1 && count > 1) || (s.type == 2 && count > 0 && last - first > 1);
      if (!bad) continue;
      int r = total > 0 ? static_cast<int>(std::floor(wsum / total)) : first;
      if (s.type == 1) {
        r = std::min(std::max(r, first), last - 1);
        // left keeps members 0..r, right keeps r+1..len-1
        if (!zero_members(s, r + 1, len - 1, own[0])) own[0].push_back({s.cols[first], 1.0, 0.0});
        if (!zero_members(s, 0, r, own[1])) own[1].push_back({s.cols[first], 1.0, 0.0});
      } else {
        r = std::min(std::max(r, first + 1), last - 1);
        // left keeps members 0..r, right keeps r..len-1
        if (!zero_members(s, r + 1, len - 1, own[0])) own[0].push_back({s.cols[first], 1.0, 0.0});
        if (!zero_members(s, 0, r - 1, own[1])) own[1].push_back({s.cols[first], 1.0, 0.0});
      }
      return 1;
    }
    // semicontinuous columns strictly between 0 and their lower limit
    int best_sc = -1;
    double best_sc_v = 0.0;
    for (int j = 0; j < n; ++j) {
      const double L = in.sc_low[j];
      if (L <= 0 || x[j] <= tol || x[j] >= L - tol) continue;
      const double v = std::min(x[j], L - x[j]);
      if (v > best_sc_v) {
        best_sc_v = v;
        best_sc = j;
      }
    }
    if (best_sc >= 0) {
      const int j = best_sc;
      own[0].push_back({j, lb[j], 0.0});
      own[1].push_back({j, std::max(lb[j], in.sc_low[j]), ub[j]});
      *prefer = x[j] >= 0.5 * in.sc_low[j] ? 1 : 0;
      return 1;
    }
    // integer columns: pseudo-cost score within the highest priority present
    int best = -1, best_prio = 0;
    double best_score = -1.0, mean[2];
    pseudo_cost_means(mean);
    for (int j = 0; j < n; ++j) {
      if (!in.is_int[j] || integral(x[j])) continue;
      const int prio = in.priority.empty() ? 0 : in.priority[j];
      if (best >= 0 && prio < best_prio) continue;
      if (j == forced) {
        best = j;
        best_prio = prio;
        best_score = 1e300;
        continue;
      }
      const double f = x[j] - std::floor(x[j]);
      const double down = std::max(f * pseudo_cost(0, j, mean), 1e-6);
      const double up = std::max((1.0 - f) * pseudo_cost(1, j, mean), 1e-6);
      const double score = down * up;
      if (best < 0 || prio > best_prio || score > best_score) {
        best = j;
        best_prio = prio;
        best_score = score;
      }
    }
    if (best < 0) return 0;
    const int j = best;
    const double f = x[j] - std::floor(x[j]);
    own[0].push_back({j, lb[j], std::floor(x[j])});
    own[1].push_back({j, std::ceil(x[j]), ub[j]});
    *bvar = j;
    dist[0] = f;
    dist[1] = 1.0 - f;
    *prefer = in.branchdir == 1 ? 1 : in.branchdir == 2 ? 0 : (f >= 0.5 ? 1 : 0);
    return 1;
  }

  // Pseudo-costs of fractional columns not branched on yet, from both child
  // LPs solved a few dual iterations from the node's basis (at most
  // kStrongCands columns, the most fractional first). A column with an
  // infeasible child is returned in *forced: branching on it settles one side.
  void strong_init(const pxi::spx_lp_result &res, double z, int *forced) {
    constexpr int kStrongCands = 8;
    *forced = -1;
    std::vector<std::pair<double, int>> cands;
    for (int j = 0; j < n; ++j) {
      if (!in.is_int[j] || integral(res.x[j])) continue;
      if (pc_cnt[0][j] > 0 && pc_cnt[1][j] > 0) continue;
      const double f = res.x[j] - std::floor(res.x[j]);
      cands.push_back({-std::min(f, 1.0 - f), j});
    }
    if (cands.empty()) return;
    std::sort(cands.begin(), cands.end());
    if (static_cast<int>(cands.size()) > kStrongCands) cands.resize(kStrongCands);
    const std::vector<int> basis(res.cbas);
    const double itr = 30.0 + 0.1 * m;
    for (const auto &cand : cands) {
      const int j = cand.second;
      const double v = res.x[j], l0 = lb[j], u0 = ub[j];
      for (int dir = 0; dir < 2 && !stop; ++dir) {
        if (dir == 0) ub[j] = std::floor(v);
        else lb[j] = std::ceil(v);
        pxi::spx_lp_result cr;
        const int rc = solve_lp(&basis, cr, itr);
        lb[j] = l0;
        ub[j] = u0;
        if (rc != 0) continue;
        const double dist = dir == 0 ? v - std::floor(v) : std::ceil(v) - v;
        if (cr.xstat == kInfeasible) {
          if (*forced < 0) *forced = j;
          continue;
        }
        if (cr.xstat != kOptimal && cr.xstat != kIterLimit) continue;
        pc_sum[dir][j] += std::max(0.0, sense * cr.obj - z) / dist;
        ++pc_cnt[dir][j];
      }
      if (*forced >= 0 || stop) return;
    }
  }

  // Reduced-cost fixing of the root bounds against the incumbent: a column
  // nonbasic at the root cannot move further from its bound than the gap
  // between the incumbent and the root value allows.
  void root_fixing() {
    if (!have_root || !out.st.has_incumbent) return;
    const double room = inc_z - gap() - root_z;
    if (room < 0) return;
    for (int j = 0; j < n; ++j) {
      if (!in.is_int[j] || root_cbas[j] >= 0 || root_lb[j] <= -kInf || root_ub[j] >= kInf) continue;
      const double d = sense * root_d[j];
      if (d > 1e-9 && std::fabs(root_x[j] - root_lb[j]) <= 1e-9) {
        in.ub[j] = std::min(in.ub[j], root_lb[j] + std::floor(room / d + 1e-9));
      } else if (d < -1e-9 && std::fabs(root_x[j] - root_ub[j]) <= 1e-9) {
        in.lb[j] = std::max(in.lb[j], root_ub[j] - std::floor(room / -d + 1e-9));
      }
    }
  }

  // Reduced-cost fixing for the subtree of a node with LP value z.
  void reduced_cost_fixes(double z, const pxi::spx_lp_result &res,
                          std::vector<bound_change> &fixes) const {
    fixes.clear();
    if (!out.st.has_incumbent || res.redcost.size() < static_cast<size_t>(n)) return;
    const double room = inc_z - gap() - z;
    if (room < 0) return;
    for (int j = 0; j < n; ++j) {
      if (!in.is_int[j] || res.cbas[j] >= 0 || lb[j] <= -kInf || ub[j] >= kInf) continue;
      const double d = sense * res.redcost[j];
      if (d > 1e-9 && std::fabs(res.x[j] - lb[j]) <= 1e-9) {
        const double nu = lb[j] + std::floor(room / d + 1e-9);
        if (nu < ub[j]) fixes.push_back({j, lb[j], nu});
      } else if (d < -1e-9 && std::fabs(res.x[j] - ub[j]) <= 1e-9) {
        const double nl = ub[j] - std::floor(room / -d + 1e-9);
        if (nl > lb[j]) fixes.push_back({j, nl, ub[j]});
      }
    }
  }

  // Smallest bound of the open nodes (the top of the queue once it is
  // ordered by bound).
  double open_bound() const {
    if (heap.count == 0) return kInf;
    if (heap.compare == compare_best) return pool[heap.heap[0]].bound;
    double b = kInf;
    for (int i = 0; i < heap.count; ++i) b = std::min(b, pool[heap.heap[i]].bound);
    return b;
  }

  void update_bound(double cur) {
    double b = std::min(open_bound(), cur);
    if (heap.side_count > 0)
      for (int k = 0; k < heap.side_count; ++k) b = std::min(b, pool[heap.side[2 * k]].bound);
    if (out.st.has_incumbent) b = std::min(b, inc_z);
    if (b < kInf) out.st.bound = sense * b;
    out.st.active = heap.count + std::max(heap.side_count, 0) + (cur < kInf ? 1 : 0);
  }

  // ---- the search ------------------------------------------------------------
  int run();
  int process(int k, int children[2], int *prefer, bool *is_root_unbounded);
};

// Solves node k; on a branching writes the two children (-1 when none).
int search::process(int k, int children[2], int *prefer, bool *root_unbounded) {
  children[0] = children[1] = -1;
  *root_unbounded = false;
  set_bounds(pool[k]);
  for (int j = 0; j < n; ++j)
    if (lb[j] > ub[j] + 1e-9) return 0;  // empty box: nothing below this node
  pxi::spx_lp_result res;
  const int rc = solve_lp(pool[k].basis.get(), res);
  if (rc == 2001) return rc;
  if (stop) return 0;
  if (rc != 0) {
    if (rc == 2016) { stop = 7; return 0; }
    if (rc == 2017) { stop = 1; return 0; }
    if (rc == 2023) { stop = stop ? stop : 10; return 0; }
    incomplete = true;  // numerical trouble: the node is dropped unexplored
    return 0;
  }
  switch (res.xstat) {
    case kOptimal: break;
    case kInfeasible: return 0;
    case kUnbounded:
    case kInfOrUnb:
      if (pool[k].depth != 0) {
        incomplete = true;
        return 0;
      }
      // the dual run leaves "infeasible or unbounded" open; the primal settles it
      if (res.xstat == kInfOrUnb) {
        pxi::spx_lp_data lp = in.lp;
        lp.lb = lb.data();
        lp.ub = ub.data();
        pxi::spx_lp_params par = in.par;
        par.printlevel = 0;
        par.iusol = 1;
        pxi::spx_solve_hooks hooks;
        hooks.poll = lp_poll;
        hooks.polldata = this;
        pxi::spx_lp_result pr;
        const int prc = pxi::spx_solve_lp(&par, &lp, &hooks, &pr);
        out.st.iterations += pr.iter;
        ++out.st.lp_count;
        if (prc == 0 && pr.xstat == kInfeasible) return 0;
        if (prc != 0 || pr.xstat != kUnbounded) {
          *root_unbounded = true;
          root_undecided = true;
          return 0;
        }
      }
      *root_unbounded = true;
      return 0;
    case kIterLimit: stop = 7; return 0;
    case kTimeLimit: stop = 1; return 0;
    case kBreak: stop = stop ? stop : 10; return 0;
    default: incomplete = true; return 0;
  }
  const double z = sense * res.obj;
  if (pool[k].depth == 0 && !have_root && res.redcost.size() == static_cast<size_t>(n)) {
    have_root = true;
    root_z = z;
    root_x = res.x;
    root_d = res.redcost;
    root_cbas = res.cbas;
    root_lb = lb;
    root_ub = ub;
    root_fixing();
  }
  node_rec &nd = pool[k];
  if (nd.bvar >= 0 && nd.dist > 1e-9 && nd.bound > -kInf) {
    const double gain = std::max(0.0, z - nd.bound) / nd.dist;
    pc_sum[nd.dir][nd.bvar] += gain;
    ++pc_cnt[nd.dir][nd.bvar];
  }
  if (prunable(z)) return 0;
  std::vector<bound_change> own[2];
  int bvar, forced = -1;
  double dist[2] = {0, 0};
  if (in.sets.empty()) {
    strong_init(res, z, &forced);
    if (stop) return 0;
  }
  if (!choose_branch(res.x, own, &bvar, dist, prefer, forced)) {
    std::vector<double> y(res.x);
    for (int j = 0; j < n; ++j)
      if (in.is_int[j]) y[j] = std::round(y[j]);
    offer(y);
    return 0;
  }
  try_rounding(res.x);
  if (stop || prunable(z)) return 0;
  std::vector<bound_change> fixes;
  reduced_cost_fixes(z, res, fixes);
  auto basis = std::make_shared<const std::vector<int>>(res.cbas);
  for (int d = 0; d < 2; ++d) {
    add_child(k, z, fixes, basis, own[d], bvar, d, dist[d], &children[d]);
    ++out.st.branches;
  }
  return 0;
}

int search::run() {
  n = in.lp.n;
  m = in.lp.m;
  sense = in.lp.osense == -1 ? -1.0 : 1.0;
  t0 = last_poll = now_seconds();
  if (in.use_cutoff && std::fabs(in.cutoff) < kInf) cutoff_z = sense * in.cutoff;
  // integer objective: integer coefficients on integer columns only
  int_obj = true;
  bool any = false;
  for (int j = 0; j < n && int_obj; ++j) {
    const double c = in.lp.cost ? in.lp.cost[j] : 0.0;
    if (c == 0.0) continue;
    any = true;
    if (!in.is_int[j] || c != std::round(c)) int_obj = false;
  }
  int_obj = int_obj && any;
  const_z = sense * in.lp.objconst;
  for (int d = 0; d < 2; ++d) {
    pc_sum[d].assign(n, 0.0);
    pc_cnt[d].assign(n, 0);
  }
  hp.owner = this;
  hp.heap_pos = pos_cb;
  hp.flags = flags_cb;
  if (heap_init(&heap, compare_deep, nullptr, 0) != 0) return 2001;
  out.st.bound = -sense * kInf;

  // a feasible start point is the first incumbent
  if (static_cast<int>(in.start.size()) == n) {
    std::vector<double> y(in.start);
    for (int j = 0; j < n; ++j)
      if (in.is_int[j]) y[j] = std::round(y[j]);
    if (feasible(y)) offer(y);
  }
  int rc = 0;
  int cur = new_node();
  bool first = true;
  for (;;) {
    if (cur < 0) {
      if (heap_is_empty(&heap)) break;
      if (check_limits(false)) break;
      int k;
      rc = heap_pop(&heap, &k, &hp);
      if (rc) break;
      if (prunable(pool[k].bound)) {
        release(k);
        continue;
      }
      cur = k;
    }
    update_bound(pool[cur].bound);
    int children[2], prefer = 0;
    bool root_unbounded = false;
    rc = process(cur, children, &prefer, &root_unbounded);
    if (rc == 0 && oom) rc = 2001;
    release(cur);
    cur = -1;
    if (rc) break;
    if (first) {
      first = false;
      if (root_unbounded) {
        out.search_status = root_undecided ? 6 : 1;
        heap_free(&heap);
        return 0;
      }
    }
    if (stop) {
      // the children made before the stop stay open
      for (int d = 0; d < 2; ++d)
        if (children[d] >= 0 && heap_insert(&heap, children[d], &hp) != 0) return 2001;
      break;
    }
    if (children[0] >= 0) {
      const int a = children[prefer], b = children[1 - prefer];
      const double top = open_bound();
      const double z = pool[a].bound;
      bool dive = !out.st.has_incumbent || top >= kInf ||
                  z <= top + 0.5 * std::max(0.0, inc_z - top);
      rc = heap_insert(&heap, b, &hp);
      if (rc) break;
      if (dive) {
        cur = a;
      } else {
        rc = heap_insert(&heap, a, &hp);
        if (rc) break;
      }
    }
    if (check_limits(false)) {
      if (cur >= 0 && heap_insert(&heap, cur, &hp) != 0) rc = 2001;
      cur = -1;
      break;
    }
  }
  update_bound(kInf);
  const bool complete = !stop && rc == 0 && heap_is_empty(&heap) && cur < 0;
  if (complete && out.st.has_incumbent) out.st.bound = out.st.incumbent;
  out.st.active = complete ? 0 : out.st.active;
  out.stop_reason = stop ? stop : (incomplete && complete ? 5 : 0);
  if (out.st.has_incumbent) out.search_status = complete && !incomplete ? 4 : 3;
  else if (complete && !incomplete) out.search_status = 2;
  else out.search_status = 0;
  heap_free(&heap);
  return rc;
}

}  // namespace

int tree_search(tree_input &in, const tree_hooks &hooks, tree_result &out) {
  out = tree_result();
  search s(in, hooks, out);
  if (static_cast<int>(in.lb.size()) != in.lp.n || static_cast<int>(in.ub.size()) != in.lp.n)
    return 2015;
  in.is_int.resize(in.lp.n, 0);
  in.sc_low.resize(in.lp.n, 0.0);
  return s.run();
}

}  // namespace pxi_bnb
