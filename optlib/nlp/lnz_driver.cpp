/*
 * lnz_driver.cpp - the linearization driver: PXlinearizeModel walks the
 * nonlinear rows of a model's instruction lists with an operand stack and
 * hands every operator that has an exact mixed-integer form to its rewrite,
 * which replaces the operator's code by an auxiliary variable and appends
 * the defining rows to the constraints part. Also the rewrites' shared
 * services: operand bounds, single-variable tests, code replacement and the
 * rollback of a failed rewrite.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "base/param_services.h"
#include "lnz_int.h"

namespace pxnlp {

LnzMark lnz_mark(const LnzWalk &w) {
  return LnzMark{w.r->nvars, w.r->naux, w.r->nint, w.r->con.nrows};
}

void lnz_rollback(LnzWalk &w, const LnzMark &k) {
  NlpRecord &r = *w.r;
  size_t n = static_cast<size_t>(k.nvars);
  r.nvars = k.nvars;
  r.naux = k.naux;
  r.nint = k.nint;
  r.var_id.resize(n);
  r.lb.resize(n);
  r.ub.resize(n);
  r.x0.resize(n);
  r.vtype.resize(n);
  r.con.nrows = k.rows;
}

int lnz_bounds(LnzWalk &w, int b, int e, double *lo, double *hi) {
  NlpRecord &r = *w.r;
  ExecArgs a;
  a.mode = -1;
  a.part = w.part;
  a.row = -1;
  a.beg = b;
  a.end = e;
  a.x = r.x0.data();
  a.lb = r.lb.data();
  a.ub = r.ub.data();
  a.lower = lo;
  a.upper = hi;
  int rc = nlp_execute(&r, a);
  // An undefined value somewhere in the range still leaves usable ends.
  if (rc == kErrInstable) rc = kOk;
  if (rc == kOk && *lo > *hi) std::swap(*lo, *hi);
  return rc;
}

int lnz_single_var(const LnzWalk &w, int b, int e) {
  const int *c = w.cp->code();
  if (e - b < 2 || c[b] != EP_PUSH_VAR) return -1;
  for (int k = b + 2; k < e; ++k)
    if (c[k] != EP_NO_OP) return -1;
  return c[b + 1];
}

void lnz_replace(LnzWalk &w, int s, int last, int op, int operand) {
  CodePart &cp = *w.cp;
  cp.own[s] = op;
  cp.own[s + 1] = operand;
  for (int k = s + 2; k <= last; ++k) {
    cp.own[k] = EP_NO_OP;
    cp.blanked++;
  }
}

namespace {

[[nodiscard]] int push_entry(LnzWalk &w, int pos, int count) {
  try {
    ++w.top;
    if (static_cast<int>(w.beg.size()) <= w.top + 1) {
      size_t cap = std::max<size_t>(w.beg.size() * 2, 100);
      w.beg.resize(cap, 0);
      w.cnt.resize(cap, 0);
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  w.beg[w.top] = pos;
  w.cnt[w.top] = count;
  return kOk;
}

// Removes the top k entries, adding their variable counts to the entry
// below them.
[[nodiscard]] int pop_sum(LnzWalk &w, int k) {
  if (k < 0 || w.top < k) return kErrSyntax;
  int base = w.top - k;
  for (int i = base + 1; i <= w.top; ++i) w.cnt[base] += w.cnt[i];
  w.top = base;
  return kOk;
}

// Sum of the counts of the top n entries.
int sum_counts(const LnzWalk &w, int n) {
  int s = 0;
  for (int i = w.top - n + 1; i <= w.top; ++i) s += w.cnt[i];
  return s;
}

// Value of the walked part's words [b, e) at the start values; nonzero
// also when the value is undefined.
bool condition_holds(LnzWalk &w, int b, int e) {
  NlpRecord &r = *w.r;
  ExecArgs a;
  a.mode = 1;
  a.part = w.part;
  a.row = -1;
  a.beg = b;
  a.end = e;
  a.x = r.x0.data();
  double v = 0.0;
  a.value = &v;
  int rc = nlp_execute(&r, a);
  return rc != kOk || v != 0.0 || std::isnan(v);
}

[[nodiscard]] int walk_row(LnzWalk &w, int row) {
  CodePart &cp = *w.cp;
  w.row = row;
  w.top = -1;
  int pos = cp.beg[row];
  const int end = cp.end[row];
  w.row_end = end;
  if (pos >= end) return kOk;
  int rc = kOk;
  while (pos < end) {
    const int *c = cp.code();
    int op = c[pos];
    if (op == EP_NO_OP) {
      ++pos;
      continue;
    }
    OpInfo info = nlp_op_info(op);
    if (info.shape == OpShape::Invalid || info.shape == OpShape::VPush) return kErrSyntax;
    int len = lnz_instr_length_in(c, pos, end);
    if (len < 1) return kErrSyntax;
    int operand = len > 1 ? c[pos + 1] : 0;
    switch (op) {
      case EP_PUSH_NUM: case EP_PUSH_VAR: case EP_PUSH_STR: case EP_PUSH_SPAR:
      case EP_PI: case EP_FALSE: case EP_TRUE:
        rc = push_entry(w, pos, op == EP_PUSH_VAR ? 1 : 0);
        break;
      case EP_MULTIPLY:
        if (w.top < 1) return kErrSyntax;
        rc = lnz_lin_product(w, pos);
        if (rc == kOk) rc = pop_sum(w, 1);
        break;
      case EP_POWER: case EP_MOD:
        if (w.top < 1) return kErrSyntax;
        rc = op == EP_POWER ? lnz_lin_power(w, pos) : lnz_lin_mod(w, pos);
        if (rc == kOk) rc = pop_sum(w, 1);
        break;
      case EP_EQUAL: case EP_NOT_EQUAL:
      case EP_LTOREQ: case EP_GTOREQ: case EP_LTHAN: case EP_GTHAN:
        if (w.top < 1) return kErrSyntax;
        if (w.level >= 2 && (w.cnt[w.top] != 0 || w.cnt[w.top - 1] != 0)) {
          if (op == EP_EQUAL || op == EP_NOT_EQUAL) {
            rc = lnz_lin_equal(w, pos);
            if (rc != kOk) return rc;
          } else {
            int at = pos, top0 = w.top;
            rc = lnz_lin_compare(w, &at);
            if (rc != kOk) return rc;
            if (at != pos || w.top != top0) {
              // The comparison was the condition of an IF that now reads
              // as ABS, MIN or MAX: walk on from the position given.
              pos = at + 1;
              continue;
            }
          }
          --w.top;
          w.cnt[w.top] = 1;
        } else {
          --w.top;
        }
        break;
      case EP_AND: case EP_OR: case EP_VAND: case EP_VOR: {
        int n = (op == EP_AND || op == EP_OR) ? 2 : operand;
        if (n < 1 || w.top < n - 1) return kErrSyntax;
        if (w.level >= 2) {
          int s = sum_counts(w, n);
          if (s != 0) {
            int kind = (op == EP_AND || op == EP_VAND) ? 1 : 0;
            if (op == EP_VAND || op == EP_VOR) cp.own[pos + 1] = EP_NO_OP;
            for (int k = 0; k < n - 1; ++k) {
              rc = lnz_lin_and_or(w, pos, kind);
              if (rc != kOk) return rc;
              --w.top;
            }
            w.cnt[w.top] = 1;
          } else {
            w.top -= n - 1;
            w.cnt[w.top] = 0;
          }
        } else {
          w.top -= n - 1;
        }
        break;
      }
      case EP_NOT: case EP_SIGN: case EP_FLOOR: case EP_INT:
        if (w.top < 0) return kErrSyntax;
        if (w.level >= 2 && w.cnt[w.top] != 0) {
          if (op == EP_NOT) rc = lnz_lin_not(w, pos);
          else if (op == EP_SIGN) rc = lnz_lin_sign(w, pos);
          else if (op == EP_FLOOR) rc = lnz_lin_floor(w, pos);
          else rc = lnz_lin_int(w, pos);
          w.cnt[w.top] = 1;
        }
        break;
      case EP_ABS:
        if (w.top < 0) return kErrSyntax;
        if (w.cnt[w.top] != 0) {
          rc = lnz_lin_abs(w, pos);
          w.cnt[w.top] = 1;
        }
        break;
      case EP_SQRT: case EP_SQR: {
        if (w.top < 0) return kErrSyntax;
        int v = pos - w.beg[w.top] == 2 ? lnz_single_var(w, w.beg[w.top], pos) : -1;
        if (v >= 0 && v < w.r->nvars && w.r->vtype[v] == 'B') cp.own[pos] = EP_NO_OP;
        break;
      }
      case EP_IF:
        if (w.top < 2) return kErrSyntax;
        if (w.level >= 2) {
          int cond = w.top - 2;
          if (w.cnt[cond] != 0) {
            rc = lnz_lin_if(w, pos);
            if (rc != kOk) return rc;
            w.top -= 2;
            w.cnt[w.top] = 1;
          } else {
            bool t = condition_holds(w, w.beg[cond], w.beg[cond + 1]);
            int pick = t ? w.cnt[cond + 1] : w.cnt[cond + 2];
            w.top -= 2;
            w.cnt[w.top] = pick;
          }
        } else {
          w.top -= 2;
        }
        break;
      case EP_MIN: case EP_MAX:
        if (operand < 1 || w.top < operand - 1) return kErrSyntax;
        if (sum_counts(w, operand) != 0) {
          rc = lnz_lin_min_max(w, pos);
          if (rc != kOk) return rc;
          w.top -= operand - 1;
          w.cnt[w.top] = 1;
        } else {
          w.top -= operand - 1;
          w.cnt[w.top] = 0;
        }
        break;
      case EP_USRCOD:
        break;
      case EP_LSQ:
        if (w.top >= 0) w.cnt[w.top] = 2;
        break;
      case EP_POSD: case EP_SETS: case EP_CARD: case EP_ALLDIFF:
        if (w.top >= 0) w.cnt[w.top] = 0;
        break;
      default: {
        long long m;
        const long long n = operand;
        switch (info.shape) {
          case OpShape::Fixed: m = info.pops; break;
          case OpShape::Count: case OpShape::SumAvg: case OpShape::VMult: m = n; break;
          case OpShape::Pairs: m = 2 * n; break;
          case OpShape::QuadProd: m = n + n * n; break;
          case OpShape::SumIf: case OpShape::VLookup: m = 2 * n + 1; break;
          case OpShape::SumProd: m = n * c[pos + 2]; break;
          default: return kErrSyntax;
        }
        if (m > w.top + 1) return kErrSyntax;
        if (info.shape == OpShape::Fixed && m == 0) {
          rc = push_entry(w, pos, 0);
        } else {
          if (m < 1) return kErrSyntax;
          rc = pop_sum(w, static_cast<int>(m - 1));
        }
        break;
      }
    }
    if (rc != kOk) return rc;
    pos += len;
  }
  return w.top == 0 ? kOk : kErrSyntax;
}

}  // namespace

int lnz_row_is_linear(const CodePart &cp, int row) {
  // Per stack entry: 0 constant, 1 linear, 2 nonlinear.
  std::vector<int> st;
  const int *c = cp.code();
  const int end = cp.end[row];
  for (int pos = cp.beg[row]; pos < end;) {
    int op = c[pos];
    int len = lnz_instr_length_in(c, pos, end);
    if (len < 1) return 0;
    pos += len;
    if (op == EP_NO_OP) continue;
    if (op == EP_PUSH_VAR) {
      st.push_back(1);
      continue;
    }
    if (op == EP_PUSH_NUM || op == EP_PI || op == EP_TRUE || op == EP_FALSE) {
      st.push_back(0);
      continue;
    }
    OpInfo info = nlp_op_info(op);
    if (info.shape != OpShape::Fixed || info.pops < 1 || static_cast<int>(st.size()) < info.pops)
      return 0;
    int k = info.pops;
    int hi = 0, nonconst = 0;
    for (int i = 0; i < k; ++i) {
      hi = std::max(hi, st[st.size() - 1 - i]);
      nonconst += st[st.size() - 1 - i] != 0;
    }
    int b = st[st.size() - 1];
    st.resize(st.size() - k);
    int kind;
    switch (op) {
      case EP_PLUS: case EP_MINUS: case EP_NEGATE: case EP_POSATE: kind = hi; break;
      case EP_MULTIPLY: kind = nonconst > 1 ? 2 : hi; break;
      case EP_DIVIDE: kind = b != 0 ? 2 : hi; break;
      default: kind = hi == 0 ? 0 : 2; break;
    }
    st.push_back(kind);
  }
  return st.size() == 1 && st[0] < 2 ? 1 : 0;
}

// Linearizes the nonlinear rows of a model's instruction lists in place.
// Level 1 rewrites ABS, MIN, MAX, products, powers and remainders; level 2
// also the logical operators, comparisons, IF, SIGN, FLOOR and INT.
int lnz_linearize(PXmodel *m, int level) {
  NlpRecord *rp = rec_of(m);
  if (!rp || !rp->il_loaded) return kErrNoInstr;
  NlpRecord &r = *rp;
  int rc = lnz_compact_code(m, 2);
  if (rc != kOk) return rc;
  LnzWalk w;
  w.m = m;
  w.r = &r;
  w.level = level;
  int v = 0;
  if (PXgetModelIntParameter(m, PX_IPARAM_NLP_LINEARZ_WB_CONSISTENT, &v) == 0) w.jx_consistent = v;
  double d = 0.0;
  if (PXgetModelDouParameter(m, PX_DPARAM_MIP_INTTOL, &d) == 0) w.inttol = d;
  if (m->GOPPam && PXgetModelDouParameter(m, PX_DPARAM_GOP_FLTTOL, &d) == 0) w.flttol = d;
  try {
    w.beg.assign(100, 0);
    w.cnt.assign(100, 0);
    r.lnz_obj_rows.clear();
    r.lnz_con_rows.clear();
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  // Rows lie back to back after the compaction; new rows open at the end.
  for (CodePart *cp : {&r.obj, &r.con}) {
    rc = lnz_own_code(*cp);
    if (rc != kOk) return rc;
    cp->beg[cp->nrows] = cp->codelen;
  }
  const int ncon0 = r.con.nrows;
  try {
    w.part = 0;
    w.cp = &r.obj;
    for (int i = 0; i < r.obj.nrows; ++i) {
      if (r.obj.nlflag[i] != 1) continue;
      int before = r.con.nrows;
      rc = walk_row(w, i);
      if (rc != kOk) return rc;
      if (r.con.nrows > before) r.lnz_obj_rows.push_back(i);
    }
    w.part = 1;
    w.cp = &r.con;
    for (int j = 0; j < ncon0; ++j) {
      if (r.con.nlflag[j] != 1) continue;
      int before = r.con.nrows;
      rc = walk_row(w, j);
      if (rc != kOk) return rc;
      if (r.con.nrows > before) r.lnz_con_rows.push_back(j);
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  if (!r.lnz_obj_rows.empty()) {
    rc = lnz_compact_part(r.obj);
    if (rc != kOk) return rc;
  }
  if (!r.lnz_con_rows.empty()) rc = lnz_compact_part(r.con);
  return rc;
}

}  // namespace pxnlp

extern "C" PXAPI int PXlinearizeModel(pPXmodel pModel, int nLevel) {
  if (!pModel) return pxnlp::kErrNull;
  return pxnlp::lnz_linearize(pModel, nLevel);
}
