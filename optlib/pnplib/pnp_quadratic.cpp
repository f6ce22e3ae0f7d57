/*
 * pnp_quadratic.cpp - quadratic terms in the general presolve: splitting the
 * model's terms at the columns presolve fixed (constants, costs, linear
 * entries, kept terms) for the reduced model, and the quadratic parts of row
 * values and reduced costs for the postsolve.
 *
 * A term (row r, columns i, j, coefficient q) adds q x_i x_j to row r (r = -1
 * the objective), and q x_i^2 / 2 when i = j.
 */
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "pnplib/pnp_int.h"

namespace {

struct terms {
  std::vector<int> row, c1, c2;
  std::vector<double> q;
};

[[nodiscard]] int read_terms(PXmodel *m, terms *t) {
  const int nq = m->n_qc_nonzeros;
  t->row.assign(nq, 0);
  t->c1.assign(nq, 0);
  t->c2.assign(nq, 0);
  t->q.assign(nq, 0.0);
  if (nq == 0) return 0;
  return PXgetQCData(m, t->row.data(), t->c1.data(), t->c2.data(), t->q.data());
}

double term_value(int i, int j, double q, const double *x) {
  return i == j ? 0.5 * q * x[i] * x[i] : q * x[i] * x[j];
}

}  // namespace

int pnp_split_quadratic(PXmodel *m, const pnp_state *st, const std::vector<int> &cmap,
                        pnp_quad_split *qs) {
  terms t;
  const int rc = read_terms(m, &t);
  if (rc) return rc;
  const int n = st->n_orig, mr = st->m;
  qs->cost_shift.assign(n, 0.0);
  qs->lin.assign(n, {});
  qs->rhs_shift.assign(st->rhs.begin(), st->rhs.begin() + mr);
  // fixed columns leave their linear part in the quadratic rows
  for (int j = 0; j < n; ++j) {
    if (cmap[j] >= 0) continue;
    const int b = m->col_beg[j];
    const int e = m->col_len ? b + m->col_len[j] : m->col_beg[j + 1];
    for (int p = b; p < e; ++p)
      if (st->qrow[m->row_idx[p]]) qs->rhs_shift[m->row_idx[p]] -= m->a_coef[p] * st->lb[j];
  }
  // terms of substituted columns are gone; the substitution's terms join in
  const bool subst = !st->qsubst.empty();
  for (size_t k = 0; k < st->qadd_val.size(); ++k) {
    t.row.push_back(-1);
    t.c1.push_back(st->qadd_c1[k]);
    t.c2.push_back(st->qadd_c2[k]);
    t.q.push_back(st->qadd_val[k]);
  }
  const double *x = st->lb.data();  // a removed column sits at lb == ub
  for (size_t k = 0; k < t.q.size(); ++k) {
    const int r = t.row[k], i = t.c1[k], j = t.c2[k];
    const double q = t.q[k];
    if (subst && (st->qsubst[i] || st->qsubst[j])) continue;
    const bool fi = cmap[i] < 0, fj = cmap[j] < 0;
    if (fi && fj) {
      const double v = term_value(i, j, q, x);
      if (r < 0) qs->obj_shift += v;
      else qs->rhs_shift[r] -= v;
    } else if (fi || fj) {
      const int kept = fi ? j : i;
      const double c = q * x[fi ? i : j];
      if (r < 0) qs->cost_shift[kept] += c;
      else if (std::fabs(c) > st->tol_mat) qs->lin[kept].emplace_back(r, c);
    } else {
      qs->row.push_back(r);
      qs->col1.push_back(std::min(i, j));
      qs->col2.push_back(std::max(i, j));
      qs->val.push_back(q);
    }
  }
  // terms of one row and column pair add up
  std::vector<std::tuple<int, int, int, double>> all;
  for (size_t k = 0; k < qs->val.size(); ++k)
    all.emplace_back(qs->row[k], qs->col1[k], qs->col2[k], qs->val[k]);
  std::sort(all.begin(), all.end());
  qs->row.clear();
  qs->col1.clear();
  qs->col2.clear();
  qs->val.clear();
  for (size_t k = 0; k < all.size(); ++k) {
    const auto &e = all[k];
    if (!qs->row.empty() && qs->row.back() == std::get<0>(e) && qs->col1.back() == std::get<1>(e) &&
        qs->col2.back() == std::get<2>(e)) {
      qs->val.back() += std::get<3>(e);
      continue;
    }
    qs->row.push_back(std::get<0>(e));
    qs->col1.push_back(std::get<1>(e));
    qs->col2.push_back(std::get<2>(e));
    qs->val.push_back(std::get<3>(e));
  }
  return 0;
}

namespace {

// Sorts the substitution's added terms by column pair, adds up duplicates
// and drops terms that became 0.
void merge_added_terms(pnp_state *st) {
  std::vector<std::tuple<int, int, double>> all;
  for (size_t k = 0; k < st->qadd_val.size(); ++k)
    all.emplace_back(st->qadd_c1[k], st->qadd_c2[k], st->qadd_val[k]);
  std::sort(all.begin(), all.end());
  st->qadd_c1.clear();
  st->qadd_c2.clear();
  st->qadd_val.clear();
  for (size_t k = 0; k < all.size(); ++k) {
    const auto &e = all[k];
    if (!st->qadd_val.empty() && st->qadd_c1.back() == std::get<0>(e) &&
        st->qadd_c2.back() == std::get<1>(e)) {
      st->qadd_val.back() += std::get<2>(e);
      continue;
    }
    st->qadd_c1.push_back(std::get<0>(e));
    st->qadd_c2.push_back(std::get<1>(e));
    st->qadd_val.push_back(std::get<2>(e));
  }
  size_t w = 0;
  for (size_t k = 0; k < st->qadd_val.size(); ++k) {
    if (st->qadd_val[k] == 0.0) continue;
    st->qadd_c1[w] = st->qadd_c1[k];
    st->qadd_c2[w] = st->qadd_c2[k];
    st->qadd_val[w] = st->qadd_val[k];
    ++w;
  }
  st->qadd_c1.resize(w);
  st->qadd_c2.resize(w);
  st->qadd_val.resize(w);
}

}  // namespace

// Transformation, for the candidate j (entry a in row r: sum a_k x_k = b)
// with the objective term q_j x_j x_p: with q = q_j / a, x_j = (b - sum_{k
// != j} a_k x_k) / a turns c_j x_j + q_j x_j x_p into c_j b / a (objective
// constant) - sum c_j a_k / a x_k (costs) + q b x_p (p's cost) - q sum a_k
// x_k x_p (added terms; on the diagonal -2 q a_p as the term's coefficient).
// The test (-h s) q_j a > 0 (h = a_p) makes p's new diagonal term point the
// objective's way. Every column of r is frozen afterwards.
// Postsolve (op 16): x_j from the row, clamped into its bounds; d_j = 0 and
// y_r = (q_j x_p + c_j - sum of j's other rows a y) / a; no basis change.
int genpre_quadratic_substitution(pnp_state *st) {
  if (!st->coltype.empty() || st->qrow.empty()) return 0;
  for (char q : st->qrow)
    if (q) return 0;  // only models whose quadratic terms are all in the objective
  terms t;
  if (read_terms(st->model, &t)) return 0;
  const int n = st->n_orig;
  if (st->qsubst.empty()) st->qsubst.assign(st->n, 0);
  // per column: terms touching it (a diagonal term twice), its partner and
  // coefficient for an off-diagonal term
  std::vector<int> cnt(n, 0), partner(n, -1);
  std::vector<double> qj(n, 0.0);
  auto count = [&](int i, int j, double q) {
    if (i == j) {
      cnt[i] += 2;
      return;
    }
    for (int side = 0; side < 2; ++side) {
      const int a = side ? j : i, b = side ? i : j;
      if (a >= n || st->colcnt[a] < 0) continue;
      ++cnt[a];
      if (b < n && st->colcnt[b] >= 0) {
        partner[a] = b;
        qj[a] = q;
      }
    }
  };
  for (size_t k = 0; k < t.q.size(); ++k) {
    const int i = t.c1[k], j = t.c2[k];
    if (st->qsubst[i] || st->qsubst[j]) continue;
    count(i, j, t.q[k]);
  }
  for (size_t k = 0; k < st->qadd_val.size(); ++k)
    count(st->qadd_c1[k], st->qadd_c2[k], st->qadd_val[k]);
  std::vector<char> used(st->n, 0);
  pnp_stack *s = st->stk;
  int changed = 0;
  for (int j = 0; j < n; ++j) {
    if (st->colcnt[j] != 1 || !st->frozen[j] || cnt[j] != 1 || partner[j] < 0 || used[j])
      continue;
    const int p = partner[j];
    if (used[p] || st->colcnt[p] < 0) continue;
    int r = -1;
    double a = 0.0;
    for (int q = st->cbeg[j]; q < st->cend[j]; ++q)
      if (!st->rowdel[st->cind[q]] && st->cval[q] != 0.0) {
        r = st->cind[q];
        a = st->cval[q];
        break;
      }
    if (r < 0 || st->rowtype[r] != 0 || std::fabs(a) <= st->tol_fix) continue;
    double h = 0.0;
    for (int q = st->rbeg[r]; q < st->rbeg[r + 1]; ++q)
      if (st->rind[q] == p && st->colcnt[p] >= 0) h += st->rval[q];
    if (h == 0.0 || (-h * st->osense) * qj[j] * a <= 0.0) continue;
    double il, iu;
    bool lfin, ufin;
    pnp_implied_from_row(st, r, j, a, &il, &lfin, &iu, &ufin);
    if (!pnp_lower_implied(st->lb[j], il, lfin) || !pnp_upper_implied(st->ub[j], iu, ufin))
      continue;
    const double b = st->rhs[r], cj = st->cost[j], q = qj[j] / a;
    // op 16: the row's entries, j, its partner and the row
    int L = 0;
    for (int e = st->rbeg[r]; e < st->rbeg[r + 1]; ++e) {
      const int k = st->rind[e];
      if (st->colcnt[k] < 0 || st->rval[e] == 0.0) continue;
      s->idata.push_back(k);
      s->rdata.push_back(st->rval[e]);
      ++L;
    }
    s->idata.insert(s->idata.end(), {L, 1, j, p, r, PNP_OP_QUAD_SUBST});
    s->rdata.insert(s->rdata.end(), {qj[j], cj, b, st->ub[j], st->lb[j]});
    st->cost[p] += b * q;
    for (int e = st->rbeg[r]; e < st->rbeg[r + 1]; ++e) {
      const int k = st->rind[e];
      const double ak = st->rval[e];
      if (k == j || st->colcnt[k] < 0 || ak == 0.0) continue;
      st->qadd_c1.push_back(std::min(p, k));
      st->qadd_c2.push_back(std::max(p, k));
      st->qadd_val.push_back(k == p ? -2 * q * ak : -q * ak);
      st->cost[k] -= cj * ak / a;
      st->frozen[k] = 1;
      used[k] = 1;
    }
    st->objconst += b * cj / a;
    genpre_delete_row(st, r);
    st->colcnt[j] = -1;
    st->counts.cols--;
    st->qsubst[j] = 1;
    used[j] = used[p] = 1;
    changed = 1;
  }
  if (changed) merge_added_terms(st);
  return changed;
}

bool pnp_constant_row_holds(const PXmodel *m, int i, double rest, double tol) {
  const char t = m->con_type ? m->con_type[i] : 'L';
  if (t == 'E') return std::fabs(rest) <= tol;
  if (t == 'L') return rest >= -tol;
  if (t == 'G') return rest <= tol;
  return true;
}

double pnp_quad_values(PXmodel *m, const double *x, double *rowval) {
  terms t;
  if (read_terms(m, &t)) return 0.0;
  double obj = 0.0;
  for (size_t k = 0; k < t.q.size(); ++k) {
    const double v = term_value(t.c1[k], t.c2[k], t.q[k], x);
    if (t.row[k] < 0) obj += v;
    else if (rowval) rowval[t.row[k]] += v;
  }
  return obj;
}

// Quadratic reduced costs: for each term with weight w (1 in the objective,
// -y_i in row i), d_i += w q x_j and d_j += w q x_i (d_i += w q x_i on the
// diagonal).
void genpre_quadratic_reduced_costs(PXmodel *m, const double *x, double *d, const double *y) {
  terms t;
  if (read_terms(m, &t)) return;
  for (size_t k = 0; k < t.q.size(); ++k) {
    const int r = t.row[k], i = t.c1[k], j = t.c2[k];
    const double w = r < 0 ? 1.0 : -y[r];
    if (i == j) {
      d[i] += w * t.q[k] * x[i];
    } else {
      d[i] += w * t.q[k] * x[j];
      d[j] += w * t.q[k] * x[i];
    }
  }
}
