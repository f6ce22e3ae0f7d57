/*
 * lnz_rewrite_arith.cpp - rewrites of the linearization for the arithmetic
 * operators that have exact mixed-integer forms: absolute value, minimum and
 * maximum (disjunctions with big-M rows), products of binary, fixed and
 * small-range integer factors (McCormick rows and binary expansion), and
 * positive powers of binary variables, and remainders by a constant
 * modulus (an integer quotient variable and its two bounding rows).
 */
#include <algorithm>
#include <cmath>

#include "base/param_services.h"
#include "ivl.h"
#include "lnz_int.h"

namespace pxnlp {

void lnz_epsilon(LnzEmit &e, int *idx, double *value) {
  if (e.w.jx_consistent) {
    *value = 4.440892098500626e-16;
    *idx = kNumDelta;
    if (e.rc == kOk) e.rc = lnz_add_number(*e.w.r, *value, idx);
  } else {
    *value = e.w.r->cst.delta;
    *idx = kNumDelta;
  }
}

namespace {

// Big-M reference for a positive magnitude d: d itself below big-M, else
// big-M (index -1) with the value cut.
int bound_ref(LnzEmit &e, double d, double *val) {
  double big = e.w.r->cst.big_m;
  if (d <= big) {
    *val = d;
    return e.idx(d);
  }
  *val = big;
  return kNumBigM;
}

[[nodiscard]] int finish(LnzWalk &w, const LnzEmit &e, const LnzMark &k) {
  if (e.rc != kOk) lnz_rollback(w, k);
  return e.rc;
}

// Number value of [b, e) when it is one EP_PUSH_NUM followed by blanks.
bool single_number(const LnzWalk &w, int b, int e, double *v) {
  const int *c = w.cp->code();
  if (e - b < 2 || c[b] != EP_PUSH_NUM) return false;
  for (int k = b + 2; k < e; ++k)
    if (c[k] != EP_NO_OP) return false;
  *v = lnz_number_value(*w.r, c[b + 1]);
  return true;
}

bool holds_var_word(const LnzWalk &w, int b, int e) {
  const int *c = w.cp->code();
  for (int k = b; k < e; ++k)
    if (c[k] == EP_PUSH_VAR) return true;
  return false;
}

// Rows of z = x * E for a binary x and an expression E on [eb, ee) with
// bounds [lo, hi]: the four McCormick rows, exact for x in {0, 1}.
void binary_times(LnzEmit &e, int z, int x, int eb, int ee, double lo, double hi) {
  double big = e.w.r->cst.big_m;
  int a = lo >= -big ? e.idx(-lo) : kNumBigM;
  int b = hi <= big ? e.idx(hi) : kNumBigM;
  e.var(z).code(eb, ee).op(EP_MINUS).term(a, x).op(EP_PLUS).num(a).op(EP_MINUS).row('L');
  e.var(z).code(eb, ee).op(EP_MINUS).term(b, x).op(EP_MINUS).num(b).op(EP_PLUS).row('G');
  e.var(z).term(b, x).op(EP_MINUS).row('L');
  e.var(z).term(a, x).op(EP_PLUS).row('G');
}

double clip_lo(double v, double big) { return std::min(0.0, std::max(v, -big)); }
double clip_hi(double v, double big) { return std::max(0.0, std::min(v, big)); }

// y * E with y integer in [l, u] written through the binary expansion of
// y - l; nothing when the range is empty.
[[nodiscard]] int int_product(LnzWalk &w, int y, int eb, int ee, int s1, int p) {
  NlpRecord &r = *w.r;
  double l = r.lb[y], u = r.ub[y];
  if (!(u - l >= 1.0)) return kOk;
  int n = static_cast<int>(std::floor(std::log(u - l) / std::log(2.0)));
  if (n < 0) return kOk;
  double o = 0, h = 0;
  int rc = lnz_bounds(w, eb, ee, &o, &h);
  if (rc != kOk) return rc;
  int ey = lnz_single_var(w, eb, ee);
  if (ey >= 0) {
    o = r.lb[ey];
    h = r.ub[ey];
  }
  double big = r.cst.big_m;
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  double zl, zh;
  ivl_mul(l, u, o, h, &zl, &zh);
  int z = e.aux(std::max(zl, -1e30), std::min(zh, 1e30), 'C');
  std::vector<int> bv, wv;
  for (int t = 0; t <= n; ++t) {
    bv.push_back(e.aux(0, 1, 'B'));
    wv.push_back(e.aux(clip_lo(o, big), clip_hi(h, big), 'C'));
  }
  e.var(y);
  if (l != 0) e.num(e.idx(l)).op(EP_MINUS);
  for (int t = 0; t <= n; ++t) e.term(e.idx(std::ldexp(1.0, t)), bv[t]).op(EP_MINUS);
  e.row('E');
  for (int t = 0; t <= n; ++t) binary_times(e, wv[t], bv[t], eb, ee, o, h);
  e.var(z);
  if (l != 0) e.num(e.idx(l)).code(eb, ee).op(EP_MULTIPLY).op(EP_MINUS);
  for (int t = 0; t <= n; ++t) e.term(e.idx(std::ldexp(1.0, t)), wv[t]).op(EP_MINUS);
  e.row('E');
  if (e.rc == kOk) lnz_replace(w, s1, p, EP_PUSH_VAR, z);
  return finish(w, e, k);
}

}  // namespace

int lnz_lin_abs(LnzWalk &w, int pos) {
  int s = w.beg[w.top];
  double lo = 0, hi = 0;
  int rc = lnz_bounds(w, s, pos, &lo, &hi);
  if (rc != kOk) return rc;
  CodePart &cp = *w.cp;
  if (lo >= 0) {
    cp.own[pos] = EP_NO_OP;
    cp.blanked++;
    return kOk;
  }
  if (hi <= 0) {
    cp.own[pos] = EP_NEGATE;
    return kOk;
  }
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  double mv = 0;
  int M = bound_ref(e, std::max(hi, -lo), &mv);
  int p = e.aux(0, mv, 'C');
  int n = e.aux(0, mv, 'C');
  int z = e.aux(0, mv, 'C');
  int b = e.aux(0, 1, 'B');
  e.var(z).var(p).op(EP_MINUS).var(n).op(EP_MINUS).row('E');
  e.var(p).term(M, b).op(EP_MINUS).row('L');
  e.var(n).num(M).op(EP_MINUS).term(M, b).op(EP_PLUS).row('L');
  e.code(s, pos).var(p).op(EP_MINUS).var(n).op(EP_PLUS).row('E');
  if (e.rc == kOk) lnz_replace(w, s, pos, EP_PUSH_VAR, z);
  return finish(w, e, k);
}

int lnz_lin_min_max(LnzWalk &w, int pos) {
  NlpRecord &r = *w.r;
  const int *c = w.cp->code();
  const int op = c[pos];
  const int N = c[pos + 1];
  if (N < 1) return kOk;
  const int first = w.top - N + 1;
  const double big = r.cst.big_m;
  double U = -big, L = big;
  bool integral = true;
  for (int j = w.top; j >= first; --j) {
    int b = w.beg[j], en = lnz_entry_end(w, j, pos);
    double lo = 0, hi = 0;
    int rc = lnz_bounds(w, b, en, &lo, &hi);
    if (rc != kOk) return rc;
    U = std::max(U, hi);
    L = std::min(L, lo);
    double v = 0;
    if (en - b != 2) integral = false;
    else if (c[b] == EP_PUSH_VAR) integral = integral && lnz_is_int_type(r.vtype[c[b + 1]]);
    else if (single_number(w, b, en, &v))
      integral = integral && mol_is_integral_tol(v, w.inttol, big);
    else integral = false;
  }
  U = std::min(big, U);
  L = std::max(-big, L);
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  double mv = 0;
  int M = bound_ref(e, U - L, &mv);
  if (!(big > U - L)) M = kNumBigM;
  int z = e.aux(L, U, integral ? 'I' : 'C');
  std::vector<int> bins;
  for (int j = w.top; j >= first; --j) {
    int b = w.beg[j], en = lnz_entry_end(w, j, pos);
    int bj = e.aux(0, 1, 'B');
    if (e.rc == kOk) r.x0[bj] = 0.0;
    bins.push_back(bj);
    if (op == EP_MIN) {
      e.var(z).code(b, en).op(EP_MINUS).row('L');
      e.var(z).term(M, bj).op(EP_PLUS).code(b, en).op(EP_MINUS).row('G');
    } else {
      e.var(z).code(b, en).op(EP_MINUS).row('G');
      e.var(z).term(M, bj).op(EP_MINUS).code(b, en).op(EP_MINUS).row('L');
    }
  }
  for (size_t i = 0; i < bins.size(); ++i) {
    e.var(bins[i]);
    if (i > 0) e.op(EP_PLUS);
  }
  e.num(e.idx(N - 1)).op(EP_MINUS).row('E');
  if (e.rc == kOk) lnz_replace(w, w.beg[first], pos + 1, EP_PUSH_VAR, z);
  return finish(w, e, k);
}

int lnz_lin_power(LnzWalk &w, int pos) {
  int s1 = w.beg[w.top - 1], s2 = w.beg[w.top];
  NlpRecord &r = *w.r;
  int x = lnz_single_var(w, s1, s2);
  double ex = 0;
  if (x < 0 || x >= r.nvars || r.vtype[x] != 'B') return kOk;
  if (!single_number(w, s2, pos, &ex) || !(ex > 0)) return kOk;
  CodePart &cp = *w.cp;
  for (int k = s1 + 2; k <= pos; ++k) {
    cp.own[k] = EP_NO_OP;
    cp.blanked++;
  }
  return kOk;
}

int lnz_lin_mod(LnzWalk &w, int pos) {
  NlpRecord &r = *w.r;
  const int s1 = w.beg[w.top - 1], s2 = w.beg[w.top];
  if (w.cnt[w.top - 1] == 0 && w.cnt[w.top] == 0) return kOk;  // a constant stays
  double mlo = 0, mhi = 0;
  int rc = lnz_bounds(w, s2, pos, &mlo, &mhi);
  if (rc != kOk) return rc;
  double boxtol = 1e-6;
  if (w.m && w.m->GOPPam) (void)PXgetModelDouParameter(w.m, PX_DPARAM_GOP_BOXTOL, &boxtol);
  if (!(gop_rel_diff(2, mhi, mlo, w.flttol) < boxtol)) return kOk;  // not a constant modulus
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  const int *c = w.cp->code();
  int mref;
  double mval;
  if (pos - s2 == 2 && c[s2] == EP_PUSH_NUM) {
    mref = c[s2 + 1];
    mval = lnz_number_value(r, mref);
  } else {
    ExecArgs a;
    a.mode = 1;
    a.part = w.part;
    a.row = -1;
    a.beg = s2;
    a.end = pos;
    a.x = r.x0.data();
    mval = 0.0;
    a.value = &mval;
    rc = nlp_execute(&r, a);
    if (rc != kOk) return rc;
    mref = e.idx(mval);
  }
  if (mval == 0.0) return finish(w, e, k);  // x mod 0 has no rows to write
  int eps = kNumDelta;
  double epsv = 0;
  lnz_epsilon(e, &eps, &epsv);
  double xlo = 0, xhi = 0;
  rc = lnz_bounds(w, s1, s2, &xlo, &xhi);
  if (rc != kOk) {
    lnz_rollback(w, k);
    return rc;
  }
  double tlo, thi, klo, khi, rlo, rhi;
  ivl_div(xlo, xhi, mlo, mhi, &tlo, &thi);
  ivl_floor(tlo, thi, &klo, &khi);
  ivl_mod(xlo, xhi, mlo, mhi, &rlo, &rhi);
  int kv = e.aux(std::max(klo, -1e30), std::min(khi, 1e30), 'I');
  e.var(kv).code(s1, s2).num(mref).op(EP_DIVIDE).op(EP_MINUS).row('L');
  e.var(kv).code(s1, s2).num(mref).op(EP_DIVIDE).op(EP_MINUS).num(kNumOne).op(EP_PLUS).num(eps)
      .op(EP_MINUS).row('G');
  int rv = e.aux(std::max(rlo, -1e30), std::min(rhi, 1e30), 'C');
  e.var(rv).code(s1, s2).num(mref).var(kv).op(EP_MULTIPLY).op(EP_MINUS).op(EP_MINUS).row('E');
  if (e.rc == kOk) lnz_replace(w, s1, pos, EP_PUSH_VAR, rv);
  return finish(w, e, k);
}

int lnz_lin_product(LnzWalk &w, int p) {
  NlpRecord &r = *w.r;
  CodePart &cp = *w.cp;
  int s1 = w.beg[w.top - 1], s2 = w.beg[w.top];
  const int *c = cp.code();
  if ((s2 - s1 == 2 && c[s1] == EP_PUSH_NUM) || (p - s2 == 2 && c[s2] == EP_PUSH_NUM)) return kOk;
  if (!holds_var_word(w, s1, s2) && !holds_var_word(w, s2, p + 1)) return kOk;
  int va = lnz_single_var(w, s1, s2), vb = lnz_single_var(w, s2, p);
  // A fixed variable factor becomes its value.
  for (int f = 0; f < 2; ++f) {
    int v = f == 0 ? va : vb, at = f == 0 ? s1 : s2;
    if (v >= 0 && r.ub[v] - r.lb[v] < 1e-10) {
      LnzEmit e(w);
      int idx = e.idx((r.lb[v] + r.ub[v]) * 0.5);
      if (e.rc != kOk) return e.rc;
      cp.own[at] = EP_PUSH_NUM;
      cp.own[at + 1] = idx;
      return kOk;
    }
  }
  auto kind = [&](int v) {
    if (v < 0) return 0;
    char t = r.vtype[v];
    if (t == 'B' || (t == 'I' && r.ub[v] < 2.0 - w.inttol)) return 1;
    if (t == 'I' && r.ub[v] - r.lb[v] < 1024) return 2;
    return 0;
  };
  int ka = kind(va), kb = kind(vb);
  if (ka == 1 && kb == 1) {
    LnzMark k = lnz_mark(w);
    LnzEmit e(w);
    int z = e.aux(0, 1, 'B');
    e.code(s2, p).code(s1, s2).op(EP_PLUS).var(z).op(EP_MINUS).num(kNumOne).op(EP_MINUS).row('L');
    e.var(z).code(s2, p).op(EP_MINUS).row('L');
    e.var(z).code(s1, s2).op(EP_MINUS).row('L');
    if (e.rc == kOk) lnz_replace(w, s1, p, EP_PUSH_VAR, z);
    return finish(w, e, k);
  }
  if (ka == 1 || kb == 1) {
    int x = ka == 1 ? va : vb;
    int eb = ka == 1 ? s2 : s1, ee = ka == 1 ? p : s2;
    double lo = 0, hi = 0;
    int ev = lnz_single_var(w, eb, ee);
    if (ev >= 0) {
      lo = r.lb[ev];
      hi = r.ub[ev];
    } else {
      int rc = lnz_bounds(w, eb, ee, &lo, &hi);
      if (rc != kOk) return rc;
    }
    double big = r.cst.big_m;
    LnzMark k = lnz_mark(w);
    LnzEmit e(w);
    int z = e.aux(clip_lo(lo, big), clip_hi(hi, big), 'C');
    binary_times(e, z, x, eb, ee, lo, hi);
    if (e.rc == kOk) lnz_replace(w, s1, p, EP_PUSH_VAR, z);
    return finish(w, e, k);
  }
  if (ka == 2 && kb == 2) {
    bool a_first = r.ub[va] - r.lb[va] <= r.ub[vb] - r.lb[vb];
    return a_first ? int_product(w, va, s2, p, s1, p) : int_product(w, vb, s1, s2, s1, p);
  }
  if (ka == 2) return int_product(w, va, s2, p, s1, p);
  if (kb == 2) return int_product(w, vb, s1, s2, s1, p);
  // Products of two other expressions stay in the code.
  return kOk;
}

}  // namespace pxnlp
