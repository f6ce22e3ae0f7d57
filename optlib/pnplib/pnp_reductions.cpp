/*
 * pnp_reductions.cpp - the reductions of the general presolve on the work
 * state: row removal and column fixing with their postsolve records, the row
 * pass (free, empty, redundant and singleton equality rows; doubleton rows
 * and parallel singletons handed on), the column pass (empty, nearly fixed and
 * implied free singleton columns), the primal pass that fixes columns whose
 * implied bounds meet, and slack insertion and removal.
 */
#include <algorithm>
#include <cmath>

#include "pnplib/pnp_int.h"

namespace {

bool entry_active(const pnp_state *st, int j, double a) {
  return st->colcnt[j] >= 0 && a != 0.0;
}

// Substitutes the implied free column singleton j out through its equality
// row r (entry a): x_j = (b_r - sum a_k x_k) / a. The other columns of r
// take over j's cost share, the row and the column leave the model.
// Postsolve (op 5): x_j from the row, clamped into its bounds; d_j = 0 and
// y_r = c_j / a; with a basis the row is nonbasic and j basic.
void substitute_singleton(pnp_state *st, int j, int r, double a) {
  pnp_stack *s = st->stk;
  const double cj = st->cost[j], b = st->rhs[r];
  int L = 0;
  for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
    const int k = st->rind[p];
    if (!entry_active(st, k, st->rval[p])) continue;
    s->idata.push_back(k);
    s->rdata.push_back(st->rval[p]);
    ++L;
  }
  // K = 1: column j has no other rows
  s->idata.insert(s->idata.end(), {L, 1, j, -1, r, PNP_OP_COL_SUBST});
  s->rdata.insert(s->rdata.end(), {cj, b, st->ub[j], st->lb[j]});
  for (int p = st->rbeg[r]; p < st->rbeg[r + 1]; ++p) {
    const int k = st->rind[p];
    if (k == j || !entry_active(st, k, st->rval[p])) continue;
    st->cost[k] -= cj * st->rval[p] / a;
    st->colcnt[k]--;
    st->counts.nnz--;
  }
  st->objconst += b * cj / a;
  pnp_mark_column_rows(st, j);
  st->rowdel[r] = 1;
  st->rowcnt[r] = 0;
  st->counts.rows--;
  st->colcnt[j] = -1;
  st->counts.cols--;
  st->counts.nnz--;
}

}  // namespace

void pnp_implied_from_row(const pnp_state *st, int i, int j, double a, double *il, bool *lfin,
                          double *iu, bool *ufin) {
  double lo, hi;
  int nlo, nhi;
  pnp_row_activity(st, i, j, &lo, &nlo, &hi, &nhi);
  const double b = st->rhs[i];
  const int t = st->rowtype[i];
  *lfin = *ufin = false;
  *il = -PNP_INF;
  *iu = PNP_INF;
  // a x_j <= b - lo  (rows = and <=);  a x_j >= b - hi  (rows = and >=)
  if ((t == 0 || t == 1) && nlo == 0) {
    const double v = (b - lo) / a;
    if (a > 0) {
      *iu = v;
      *ufin = true;
    } else {
      *il = v;
      *lfin = true;
    }
  }
  if ((t == 0 || t == -1) && nhi == 0) {
    const double v = (b - hi) / a;
    if (a > 0) {
      *il = v;
      *lfin = true;
    } else {
      *iu = v;
      *ufin = true;
    }
  }
}

bool pnp_lower_implied(double lb, double il, bool lfin) {
  if (lb <= -PNP_INF) return true;
  return lfin && il >= lb && (il >= -1e8 || il >= lb / 1e8);
}

bool pnp_upper_implied(double ub, double iu, bool ufin) {
  if (ub >= PNP_INF) return true;
  return ufin && iu <= ub && (iu <= 1e8 || iu <= ub / 1e8);
}

namespace {

// Minimum and maximum activity of every active entry of row i.
void row_activity_full(const pnp_state *st, int i, double *lo, int *nlo, double *hi, int *nhi) {
  double l = 0.0, h = 0.0;
  int nl = 0, nh = 0;
  for (int p = st->rbeg[i]; p < st->rbeg[i + 1]; ++p) {
    const int j = st->rind[p];
    const double a = st->rval[p];
    if (!entry_active(st, j, a)) continue;
    const double lbj = st->lb[j], ubj = st->ub[j];
    if (a > 0) {
      if (lbj > -PNP_ACT_INF) l += a * lbj; else ++nl;
      if (ubj < PNP_ACT_INF) h += a * ubj; else ++nh;
    } else {
      if (ubj < PNP_ACT_INF) l += a * ubj; else ++nl;
      if (lbj > -PNP_ACT_INF) h += a * lbj; else ++nh;
    }
  }
  *lo = l;
  *hi = h;
  *nlo = nl;
  *nhi = nh;
}

}  // namespace

void pnp_mark_column_rows(pnp_state *st, int j) {
  if (st->act_stale.empty()) return;
  for (int p = st->cbeg[j]; p < st->cend[j]; ++p) st->act_stale[st->cind[p]] = 1;
}

void pnp_row_activity(const pnp_state *cst, int i, int skip, double *lo, int *nlo_inf,
                      double *hi, int *nhi_inf) {
  auto *st = const_cast<pnp_state *>(cst);
  if (st->act_stale.empty()) {
    st->act_lo.assign(st->m, 0.0);
    st->act_hi.assign(st->m, 0.0);
    st->act_nlo.assign(st->m, 0);
    st->act_nhi.assign(st->m, 0);
    st->act_stale.assign(st->m, 1);
  }
  if (st->act_stale[i]) {
    row_activity_full(st, i, &st->act_lo[i], &st->act_nlo[i], &st->act_hi[i], &st->act_nhi[i]);
    st->act_stale[i] = 0;
  }
  double l = st->act_lo[i], h = st->act_hi[i];
  int nl = st->act_nlo[i], nh = st->act_nhi[i];
  if (skip >= 0) {
    // take out the contribution of column skip
    for (int p = st->cbeg[skip]; p < st->cend[skip]; ++p) {
      if (st->cind[p] != i) continue;
      const double a = st->cval[p];
      if (!entry_active(st, skip, a)) break;
      const double lbj = st->lb[skip], ubj = st->ub[skip];
      const double cl = a > 0 ? lbj : ubj, ch = a > 0 ? ubj : lbj;
      if ((a > 0 && cl > -PNP_ACT_INF) || (a < 0 && cl < PNP_ACT_INF)) l -= a * cl; else --nl;
      if ((a > 0 && ch < PNP_ACT_INF) || (a < 0 && ch > -PNP_ACT_INF)) h -= a * ch; else --nh;
      break;
    }
  }
  *lo = l;
  *hi = h;
  *nlo_inf = nl;
  *nhi_inf = nh;
}

// Removes row i. Postsolve (op 2): its dual and slack become 0, and with a
// basis it is basic.
void genpre_delete_row(pnp_state *st, int row) {
  st->stk->idata.insert(st->stk->idata.end(), {row, PNP_OP_ROW_REMOVED});
  for (int p = st->rbeg[row]; p < st->rbeg[row + 1]; ++p) {
    const int j = st->rind[p];
    if (!entry_active(st, j, st->rval[p])) continue;
    st->colcnt[j]--;
    st->counts.nnz--;
  }
  st->rowdel[row] = 1;
  st->rowcnt[row] = 0;
  st->counts.rows--;
  if (!st->act_stale.empty()) st->act_stale[row] = 1;
}

// Fixes column j at x: the right-hand sides of its rows and the objective
// constant take its contribution. Postsolve (op 3): x_j = x; its reduced cost
// from its stored entries, moved into the duals of the rows that gave its
// bounds where those rows forced it; basis status from its position.
void genpre_fix_column(pnp_state *st, int j, double x, int lo_row, int up_row, double old_lb,
                       double old_ub, int forcing_row) {
  pnp_stack *s = st->stk;
  int c = 0;
  for (int p = st->cbeg[j]; p < st->cend[j]; ++p) {
    const int i = st->cind[p];
    if (st->rowdel[i] || !entry_active(st, j, st->cval[p])) continue;
    s->idata.push_back(i);
    s->rdata.push_back(st->cval[p]);
    ++c;
  }
  const int nprime = (lo_row >= 0 && lo_row == up_row && st->rowcnt[lo_row] == 1) ? ~c : c;
  s->idata.insert(s->idata.end(), {lo_row, up_row, nprime, forcing_row, j, PNP_OP_COL_FIXED});
  s->rdata.insert(s->rdata.end(), {old_lb, old_ub, st->cost[j], x});
  for (int p = st->cbeg[j]; p < st->cend[j]; ++p) {
    const int i = st->cind[p];
    if (st->rowdel[i] || !entry_active(st, j, st->cval[p])) continue;
    st->rhs[i] -= st->cval[p] * x;
    st->rowcnt[i]--;
  }
  st->objconst += st->cost[j] * x;
  pnp_mark_column_rows(st, j);
  st->lb[j] = st->ub[j] = x;
  st->colcnt[j] = -1;
  st->counts.cols--;
  st->counts.nnz -= c;
}

int genpre_row_pass(pnp_state *st, int first_run, int final_mode) {
  int changed = 0, more = 0;
  const double tol = st->tol_feas;
  for (int i = 0; i < st->m; ++i) {
    if (st->rowdel[i]) continue;
    const int t = st->rowtype[i];
    const double b = st->rhs[i];
    if (t == -2) {
      genpre_delete_row(st, i);
      changed = 1;
      continue;
    }
    if (st->rowcnt[i] == 0) {
      if ((t == 0 && std::fabs(b) > tol) || (t == 1 && b < -tol) || (t == -1 && b > tol))
        return -1;
      genpre_delete_row(st, i);
      changed = 1;
      continue;
    }
    double lo, hi;
    int nlo, nhi;
    pnp_row_activity(st, i, -1, &lo, &nlo, &hi, &nhi);
    const bool lf = nlo == 0, hf = nhi == 0;
    if (lf && hf && hi < lo - tol) return -1;
    bool redundant = false;
    if (t == 0) {
      if ((lf && lo > b + tol) || (hf && hi < b - tol)) return -1;
      redundant = lf && hf && hi - lo < st->tol_mat && !pnp_row_nonbasic(st, i);
    } else if (t == 1) {
      if (lf && lo > b + tol) return -1;
      redundant = (hf && hi < b + tol) || (lf && hf && hi - lo < st->tol_mat);
    } else {
      if (hf && hi < b - tol) return -1;
      redundant = (lf && lo > b - tol) || (lf && hf && hi - lo < st->tol_mat);
    }
    if (redundant) {
      genpre_delete_row(st, i);
      changed = 1;
      continue;
    }
    if (t == 0 && st->rowcnt[i] == 1 && !final_mode) {
      int j = -1;
      double a = 0.0;
      for (int p = st->rbeg[i]; p < st->rbeg[i + 1]; ++p)
        if (entry_active(st, st->rind[p], st->rval[p])) {
          j = st->rind[p];
          a = st->rval[p];
          break;
        }
      if (j < 0 || std::fabs(a) <= st->tol_fix) continue;
      double v = b / a;
      if (v < st->lb[j] - tol || v > st->ub[j] + tol) return -1;
      if (!pnp_continuous(st, j)) {
        // an integer column takes only an integer value
        if (std::fabs(v - std::round(v)) > tol) return -1;
        v = std::round(v);
      }
      v = std::max(st->lb[j], std::min(st->ub[j], v));
      genpre_fix_column(st, j, v, i, i, st->lb[j], st->ub[j], -1);
      genpre_delete_row(st, i);
      changed = 1;
      continue;
    }
    if (t == 0 && st->rowcnt[i] == 2 && !first_run && !final_mode &&
        (st->level & PNP_LEVEL_ELIMINATE)) {
      const int d = genpre_push_row_doubleton(st, i);
      if (d < 0) return d;
      if (d > 0) changed = more = 1;
      continue;
    }
    if (st->rowcnt[i] > 2 && !first_run && !final_mode && genpre_merge_row_singletons(st, i))
      changed = more = 1;
  }
  return changed + more;
}

int genpre_column_pass(pnp_state *st, int first_run) {
  int changed = 0, substituted = 0;
  const int n = st->n;
  const double tol = st->tol_feas, tfix = st->tol_fix;
  for (int j = 0; j < n; ++j) {
    if (st->colcnt[j] < 0) continue;
    double &lb = st->lb[j], &ub = st->ub[j];
    if (lb > ub + tol) return ~j;
    if (lb > ub) {
      lb = ub = (lb + ub) / 2;
      pnp_mark_column_rows(st, j);
    }
    const bool cont = pnp_movable(st, j);
    if (st->colcnt[j] == 0 && cont) {
      const double c = st->cost[j], dir = st->osense * c;
      double x;
      if (dir > 0) {
        if (lb > -PNP_INF) x = lb;
        else if (std::fabs(c) >= tfix) return ~j - n;
        else x = ub < PNP_INF ? ub : 0.0;
      } else if (dir < 0) {
        if (ub < PNP_INF) x = ub;
        else if (std::fabs(c) >= tfix) return ~j - n;
        else x = lb > -PNP_INF ? lb : 0.0;
      } else {
        const bool lfin = lb > -PNP_INF, ufin = ub < PNP_INF;
        if (lfin && ufin) x = std::fabs(ub) <= std::fabs(lb) ? ub : lb;
        else if (lfin) x = lb;
        else if (ufin) x = ub;
        else x = 0.0;
      }
      genpre_fix_column(st, j, x, -1, -1, lb, ub, -1);
      changed = 1;
      continue;
    }
    if (st->colcnt[j] == 1 && !first_run && cont && ub - lb > tfix &&
        (st->level & PNP_LEVEL_ELIMINATE)) {
      int r = -1;
      double a = 0.0;
      for (int p = st->cbeg[j]; p < st->cend[j]; ++p)
        if (!st->rowdel[st->cind[p]] && entry_active(st, j, st->cval[p])) {
          r = st->cind[p];
          a = st->cval[p];
          break;
        }
      if (r >= 0 && st->rowtype[r] == 0 && std::fabs(a) > tfix) {
        double il, iu;
        bool lfin, ufin;
        pnp_implied_from_row(st, r, j, a, &il, &lfin, &iu, &ufin);
        if (pnp_lower_implied(lb, il, lfin) && pnp_upper_implied(ub, iu, ufin) &&
            !(pnp_col_nonbasic(st, j) && pnp_row_nonbasic(st, r))) {
          substitute_singleton(st, j, r, a);
          changed = substituted = 1;
          continue;
        }
        if (st->rowcnt[r] == 2) {
          const int d = genpre_push_row_doubleton(st, r);
          if (d < 0) return ~j;
          if (d > 0) {
            changed = substituted = 1;
            continue;
          }
        }
      }
    }
    if (std::fabs(lb - ub) < tfix && (st->colbas.empty() || st->colbas[j] < 0)) {
      bool leave = false;
      if (lb < ub - tfix / 1000)
        for (int p = st->cbeg[j]; p < st->cend[j]; ++p)
          if (!st->rowdel[st->cind[p]] && std::fabs(st->cval[p] * (ub - lb)) > tol) leave = true;
      if (!leave) {
        genpre_fix_column(st, j, lb, -1, -1, lb, ub, -1);
        changed = 1;
      }
    }
  }
  return changed + substituted;
}

// Fixes every column whose bounds, tightened by the bounds its rows imply,
// meet within the fixing tolerance. The rows that gave the bounds are named
// in the op 3 record so that postsolve can give them the column's dual share.
int genpre_fix_implied_columns(pnp_state *st) {
  int changed = 0;
  for (int j = 0; j < st->n; ++j) {
    if (st->colcnt[j] <= 0) continue;
    const double lb = st->lb[j], ub = st->ub[j];
    if (ub - lb <= st->tol_fix) continue;
    double l = lb, u = ub;
    int lrow = -1, urow = -1;
    for (int p = st->cbeg[j]; p < st->cend[j]; ++p) {
      const int i = st->cind[p];
      const double a = st->cval[p];
      if (st->rowdel[i] || !entry_active(st, j, a) || std::fabs(a) <= st->tol_fix) continue;
      double il, iu;
      bool lfin, ufin;
      pnp_implied_from_row(st, i, j, a, &il, &lfin, &iu, &ufin);
      if (lfin && il > l) { l = il; lrow = i; }
      if (ufin && iu < u) { u = iu; urow = i; }
    }
    if (lrow < 0 && urow < 0) continue;
    if (l <= -PNP_INF || u >= PNP_INF) continue;
    if (l > u + (std::fabs(u) + 1) * st->tol_feas) return -1;
    if (std::fabs(u - l) < (std::fabs(u) + 1) * st->tol_fix) {
      const double mid = (l + u) / 2;
      const double x = std::min(ub, std::max(lb, mid));
      genpre_fix_column(st, j, x, lrow, urow, lb, ub, -1);
      changed = 1;
    }
  }
  return changed;
}

void pnp_build_rowwise(pnp_state *st) {
  st->rbeg.assign(st->m + 1, 0);
  for (int j = 0; j < st->n; ++j)
    for (int p = st->cbeg[j]; p < st->cend[j]; ++p) st->rbeg[st->cind[p] + 1]++;
  for (int i = 0; i < st->m; ++i) st->rbeg[i + 1] += st->rbeg[i];
  const int nnz = st->rbeg[st->m];
  st->rind.resize(nnz);
  st->rval.resize(nnz);
  std::vector<int> fill(st->rbeg.begin(), st->rbeg.end() - 1);
  for (int j = 0; j < st->n; ++j)
    for (int p = st->cbeg[j]; p < st->cend[j]; ++p) {
      const int q = fill[st->cind[p]]++;
      st->rind[q] = j;
      st->rval[q] = st->cval[p];
    }
  st->act_stale.clear();
}

// Turns every inequality row into an equality with a slack column s >= 0
// (coefficient +1 in a <= row, -1 in a >= row), so that the column passes
// can treat the row's slack like any other column. Postsolve (op 14): the
// row's slack is the slack column's value with the row's sign, and the row
// takes the slack column's basis status.
int genpre_add_slacks(pnp_state *st) {
  pnp_stack *s = st->stk;
  for (int i = 0; i < st->m; ++i) {
    const int t = st->rowtype[i];
    if (st->rowdel[i] || (t != 1 && t != -1)) continue;
    const int sc = st->n++;
    st->lb.push_back(0.0);
    st->ub.push_back(PNP_INF);
    st->cost.push_back(0.0);
    st->colcnt.push_back(1);
    if (!st->coltype.empty()) st->coltype.push_back(0);
    if (!st->frozen.empty()) st->frozen.push_back(0);
    st->cbeg.push_back(static_cast<int>(st->cind.size()));
    st->cind.push_back(i);
    st->cval.push_back(t == 1 ? 1.0 : -1.0);
    st->cend.push_back(static_cast<int>(st->cind.size()));
    st->rowcnt[i]++;
    if (!st->rowbas.empty()) {
      // the slack column stands for the row's logical: it takes a basic
      // status of the row, which becomes nonbasic
      st->colbas.push_back(st->rowbas[i] >= 0 ? 0 : -1);
      st->rowbas[i] = -1;
    }
    st->row_slack[i] = sc + 1;
    st->slack_row.push_back(i + 1);
    s->idata.insert(s->idata.end(), {t, i, sc, PNP_OP_SLACK_ADDED});
    st->rowtype[i] = 0;
    st->counts.cols++;
    st->counts.nnz++;
  }
  pnp_build_rowwise(st);
  return 0;
}

// Gives a row back its inequality form where its slack column survived the
// passes untouched enough: the slack has one entry u and cost 0 and one of
// its bounds is implied by the row. The other bound b moves into the
// right-hand side. Postsolve (op 15): slack value (b u + row slack) / u.
int genpre_remove_slacks(pnp_state *st) {
  pnp_stack *s = st->stk;
  int changed = 0;
  for (int sc = st->n_orig; sc < st->n; ++sc) {
    if (st->colcnt[sc] != 1 || st->cost[sc] != 0.0 || st->slack_row[sc] <= 0) continue;
    const int r = st->slack_row[sc] - 1;
    if (st->rowdel[r] || st->rowtype[r] != 0) continue;
    double u = 0.0;  // its entry in its row (eliminations may have moved it elsewhere)
    for (int p = st->cbeg[sc]; p < st->cend[sc]; ++p)
      if (st->cind[p] == r) u = st->cval[p];
    if (u == 0.0) continue;
    const double lb = st->lb[sc], ub = st->ub[sc];
    double il, iu;
    bool lfin, ufin;
    pnp_implied_from_row(st, r, sc, u, &il, &lfin, &iu, &ufin);
    const bool lo_impl = pnp_lower_implied(lb, il, lfin), up_impl = pnp_upper_implied(ub, iu, ufin);
    if (!((lo_impl && ub < 1e8) || (up_impl && lb > -1e8))) continue;
    double b;
    int type;
    if (lb > -PNP_ACT_INF && up_impl) {
      b = lb;
      type = u < 0 ? -1 : 1;
    } else if (ub < PNP_ACT_INF) {
      b = ub;
      type = u < 0 ? 1 : -1;
    } else {
      continue;
    }
    st->rhs[r] -= b * u;
    st->rowtype[r] = type;
    if (!st->act_stale.empty()) st->act_stale[r] = 1;
    st->colcnt[sc] = -1;
    st->rowcnt[r]--;
    st->counts.cols--;
    st->counts.nnz--;
    if (!st->rowbas.empty()) st->rowbas[r] = st->colbas[sc] < 0 ? -1 : 0;
    s->idata.insert(s->idata.end(), {type, r, sc, PNP_OP_SLACK_REMOVED});
    s->rdata.insert(s->rdata.end(), {u, b});
    changed = 1;
  }
  return changed;
}
