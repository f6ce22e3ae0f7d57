/*
 * lnz_rewrite_cmp.cpp - rewrites of the linearization for comparisons and
 * equality tests (a binary result tied to the difference of the operands by
 * big-M rows, with the IF patterns that spell an absolute value, a minimum
 * or a maximum turned into those operators first), and for the
 * integer-valued operators INT, FLOOR and SIGN.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "ivl.h"
#include "lnz_int.h"

namespace pxnlp {

namespace {

[[nodiscard]] int finish(LnzWalk &w, const LnzEmit &e, const LnzMark &k) {
  if (e.rc != kOk) lnz_rollback(w, k);
  return e.rc;
}

void write_constant(LnzWalk &w, int s, int last, int op, int operand) {
  CodePart &cp = *w.cp;
  cp.own[s] = op;
  int from = s + 1;
  if (op == EP_PUSH_NUM) {
    cp.own[s + 1] = operand;
    from = s + 2;
  }
  for (int k = from; k <= last; ++k) {
    cp.own[k] = EP_NO_OP;
    cp.blanked++;
  }
}

bool is_zero_push(const LnzWalk &w, int b, int e) {
  const int *c = w.cp->code();
  return e - b == 2 && c[b] == EP_PUSH_NUM &&
         std::fabs(lnz_number_value(*w.r, c[b + 1])) < 2.220446049250313e-16;
}

bool same_words(const int *c, int a, int b, int n) {
  for (int k = 0; k < n; ++k)
    if (c[a + k] != c[b + k]) return false;
  return true;
}

// IF(X op 0, -X, X) and its relatives become X ABS (NEGATE).
bool match_if_abs(LnzWalk &w, int *pos) {
  CodePart &cp = *w.cp;
  const int *c = cp.code();
  const int op = c[*pos];
  const int sA = w.beg[w.top - 1], sB = w.beg[w.top];
  int xb, n;
  bool positive;
  const bool less = op == EP_LTOREQ || op == EP_LTHAN;
  if (is_zero_push(w, sA, sB)) {
    xb = sB;
    n = *pos - sB;
    positive = less;
  } else if (is_zero_push(w, sB, *pos)) {
    xb = sA;
    n = sB - sA;
    positive = !less;
  } else {
    return false;
  }
  const int at_if = *pos + 2 * n + 2;
  if (at_if + 1 >= w.row_end || c[at_if] != EP_IF) return false;
  int p1 = *pos + 1;
  bool neg_first;
  if (same_words(c, xb, p1, n) && c[p1 + n] == EP_NEGATE && same_words(c, xb, p1 + n + 1, n))
    neg_first = true;
  else if (same_words(c, xb, p1, n) && same_words(c, xb, p1 + n, n) && c[p1 + 2 * n] == EP_NEGATE)
    neg_first = false;
  else
    return false;
  std::vector<int> x(c + xb, c + xb + n);
  bool plain = (!positive && neg_first) || (positive && !neg_first);
  int at = sA;
  for (int v : x) cp.own[at++] = v;
  cp.own[at++] = EP_ABS;
  if (!plain) cp.own[at++] = EP_NEGATE;
  for (int k = at; k <= at_if; ++k) {
    cp.own[k] = EP_NO_OP;
    cp.blanked++;
  }
  *pos = sA - 1;
  w.top -= 2;
  return true;
}

// IF(A op B, A, B) and IF(A op B, B, A) become A B MIN/MAX 2.
bool match_if_min_max(LnzWalk &w, int *pos) {
  CodePart &cp = *w.cp;
  const int *c = cp.code();
  const int op = c[*pos];
  const int sA = w.beg[w.top - 1], sB = w.beg[w.top];
  const int n = sB - sA, m = *pos - sB;
  const int at_if = *pos + 1 + n + m;
  if (at_if + 1 >= w.row_end || c[at_if] != EP_IF) return false;
  const int p1 = *pos + 1;
  int pattern;
  if (same_words(c, sA, p1, n) && same_words(c, sB, p1 + n, m)) pattern = 1;
  else if (same_words(c, sB, p1, m) && same_words(c, sA, p1 + m, n)) pattern = 2;
  else return false;
  const bool less = op == EP_LTOREQ || op == EP_LTHAN;
  int newop = (less == (pattern == 1)) ? EP_MIN : EP_MAX;
  cp.own[*pos] = newop;
  cp.own[*pos + 1] = 2;
  for (int k = *pos + 2; k <= at_if; ++k) {
    cp.own[k] = EP_NO_OP;
    cp.blanked++;
  }
  *pos -= 1;
  return true;
}

// 1 when [b, e) can only take integer values (a constant, an integer
// variable, an integral number); longer expressions count as not integral.
int expr_is_integral(const LnzWalk &w, int b, int e) {
  const NlpRecord &r = *w.r;
  const int *c = w.cp->code();
  if (e - b < 1) return 0;
  // Blanks after the first instruction do not count; operand words do.
  int len = lnz_instr_length_in(c, b, e);
  if (len < 1) return 0;
  for (int k = b + len; k < e; ++k)
    if (c[k] != EP_NO_OP) return 0;
  if (len == 1) return c[b] == EP_TRUE || c[b] == EP_FALSE;
  if (c[b] == EP_PUSH_VAR)
    return c[b + 1] >= 0 && c[b + 1] < r.nvars && lnz_is_int_type(r.vtype[c[b + 1]]);
  if (c[b] == EP_PUSH_NUM)
    return mol_is_integral_tol(lnz_number_value(r, c[b + 1]), w.inttol, r.cst.big_m);
  return 0;
}

}  // namespace

int lnz_lin_compare(LnzWalk &w, int *pos) {
  if (match_if_abs(w, pos) || match_if_min_max(w, pos)) return kOk;
  NlpRecord &r = *w.r;
  const int p = *pos;
  const int op = w.cp->code()[p];
  const int sA = w.beg[w.top - 1], sB = w.beg[w.top];
  double alo = 0, ahi = 0, blo = 0, bhi = 0;
  int rc = lnz_bounds(w, sA, sB, &alo, &ahi);
  if (rc == kOk) rc = lnz_bounds(w, sB, p, &blo, &bhi);
  if (rc != kOk) return rc;
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  int eps = kNumDelta;
  double t = 0;
  lnz_epsilon(e, &eps, &t);
  if (e.rc != kOk) return finish(w, e, k);
  const double delta = r.cst.delta, big = r.cst.big_m;
  double dl, du;
  ivl_sub(alo, ahi, blo, bhi, &dl, &du);
  const bool ge_lt = op == EP_GTOREQ || op == EP_LTHAN;
  // A difference that decides the comparison everywhere gives a constant.
  // The exact-equality cases (A - B reaching 0) stay open for >= and <=.
  int constant = -1;
  if ((op == EP_GTOREQ && dl >= 0) || (op == EP_GTHAN && dl > t) || (op == EP_LTOREQ && du <= 0) ||
      (op == EP_LTHAN && du < -t))
    constant = 1;
  else if ((op == EP_GTOREQ && du < 0) || (op == EP_GTHAN && du <= 0) ||
           (op == EP_LTOREQ && dl > 0) || (op == EP_LTHAN && dl >= 0))
    constant = 0;
  if (constant >= 0) {
    write_constant(w, sA, p, EP_PUSH_NUM, constant ? kNumOne : kNumZero);
    return kOk;
  }
  if (ge_lt) du += delta;
  else dl -= delta;
  int Mu = du < big ? e.idx(du) : kNumBigM;
  int Ml = dl > -big ? e.idx(-dl) : kNumBigM;
  int z1 = e.aux(0, 1, 'B'), z2 = e.aux(0, 1, 'B');
  e.code(sA, sB).code(sB, p).op(EP_MINUS).term(Mu, z1).op(EP_MINUS);
  if (ge_lt) e.num(eps).op(EP_PLUS);
  e.row('L');
  e.code(sB, p).code(sA, sB).op(EP_MINUS).term(Ml, z2).op(EP_MINUS);
  if (!ge_lt) e.num(eps).op(EP_PLUS);
  e.row('L');
  e.var(z2).var(z1).op(EP_PLUS).num(kNumOne).op(EP_MINUS).row('E');
  int res = (op == EP_LTOREQ || op == EP_LTHAN) ? z2 : z1;
  if (e.rc == kOk) lnz_replace(w, sA, p, EP_PUSH_VAR, res);
  return finish(w, e, k);
}

int lnz_lin_equal(LnzWalk &w, int pos) {
  NlpRecord &r = *w.r;
  const int op = w.cp->code()[pos];
  const int sA = w.beg[w.top - 1], sB = w.beg[w.top];
  double alo = 0, ahi = 0, blo = 0, bhi = 0;
  int rc = lnz_bounds(w, sA, sB, &alo, &ahi);
  if (rc == kOk) rc = lnz_bounds(w, sB, pos, &blo, &bhi);
  if (rc != kOk) return rc;
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  int eps = kNumDelta;
  double t = 0;
  lnz_epsilon(e, &eps, &t);
  if (e.rc != kOk) return finish(w, e, k);
  const double big = r.cst.big_m;
  double g, h;
  ivl_sub(blo, bhi, alo, ahi, &g, &h);
  const bool eq = op == EP_EQUAL;
  if (h < -t || g > t) {
    write_constant(w, sA, pos, eq ? EP_FALSE : EP_TRUE, 0);
    return kOk;
  }
  if (g > -t && h < t) {
    write_constant(w, sA, pos, eq ? EP_TRUE : EP_FALSE, 0);
    return kOk;
  }
  const bool integer = expr_is_integral(w, sA, sB) && expr_is_integral(w, sB, pos);
  int zU = h >= t ? e.aux(0, 1, 'B') : -1;
  int zL = g <= -t ? e.aux(0, 1, 'B') : -1;
  int zB = (zU >= 0 && zL >= 0) ? e.aux(0, 1, 'B') : -1;
  int zR = e.aux(0, 1, 'B');
  int zD = zB >= 0 ? zB : (zU >= 0 ? zU : zL);
  double hp = h + t, gp = g - t;
  int Mhi = hp >= big ? kNumBigM : (hp <= 1 ? kNumOne : e.idx(hp));
  int Mlo = gp <= -big ? kNumBigM : (-gp <= 1 ? kNumOne : e.idx(-gp));
  // First row: B - A over its lower side.
  e.code(sB, pos).code(sA, sB).op(EP_MINUS);
  if (integer) {
    if (zU >= 0) e.var(zU).op(EP_MINUS);
  } else if (zU >= 0) {
    e.num(eps).var(zU).var(zR).op(EP_MINUS).op(EP_MULTIPLY).op(EP_MINUS);
  } else {
    e.term(eps, zR).op(EP_PLUS);
  }
  if (zL >= 0) e.term(Mlo, zL).op(EP_PLUS);
  e.row('G');
  // Second row: B - A over its upper side.
  e.code(sB, pos).code(sA, sB).op(EP_MINUS);
  if (integer) {
    if (zL >= 0) e.var(zL).op(EP_PLUS);
  } else if (zL >= 0) {
    e.num(eps).var(zL).var(zR).op(EP_MINUS).op(EP_MULTIPLY).op(EP_PLUS);
  } else {
    e.term(eps, zR).op(EP_MINUS);
  }
  if (zU >= 0) e.term(Mhi, zU).op(EP_MINUS);
  e.row('L');
  if (zB >= 0) e.var(zU).var(zL).op(EP_PLUS).var(zB).op(EP_MINUS).row('E');
  e.var(zD).var(zR).op(EP_PLUS).num(kNumOne).op(EP_MINUS).row('E');
  if (e.rc == kOk) lnz_replace(w, sA, pos, EP_PUSH_VAR, eq ? zR : zD);
  return finish(w, e, k);
}

int lnz_lin_int(LnzWalk &w, int pos) {
  int s = w.beg[w.top];
  double lo = 0, hi = 0;
  int rc = lnz_bounds(w, s, pos, &lo, &hi);
  if (rc != kOk) return rc;
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  int eps = kNumDelta;
  double t = 0;
  lnz_epsilon(e, &eps, &t);
  double fl, fh;
  ivl_floor(lo, hi, &fl, &fh);
  int y = e.aux(fl, fh, 'I');
  e.var(y).code(s, pos).op(EP_MINUS).row('L');
  e.var(y).code(s, pos).op(EP_MINUS).num(kNumOne).op(EP_PLUS).num(eps).op(EP_MINUS).row('G');
  if (e.rc == kOk) lnz_replace(w, s, pos, EP_PUSH_VAR, y);
  return finish(w, e, k);
}

int lnz_lin_floor(LnzWalk &w, int pos) {
  int s = w.beg[w.top];
  double lo = 0, hi = 0;
  int rc = lnz_bounds(w, s, pos, &lo, &hi);
  if (rc != kOk) return rc;
  const double big = w.r->cst.big_m;
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  int eps = kNumDelta;
  double t = 0;
  lnz_epsilon(e, &eps, &t);
  double tl, th;
  ivl_trunc(lo, hi, &tl, &th);
  int y = e.aux(tl, th, 'I');
  auto upper_rows = [&]() {  // x - 1 + eps <= y <= x
    e.var(y).code(s, pos).op(EP_MINUS).row('L');
    e.var(y).code(s, pos).op(EP_MINUS).num(kNumOne).op(EP_PLUS).num(eps).op(EP_MINUS).row('G');
  };
  if (lo >= 0) {
    upper_rows();
  } else if (hi <= 0) {  // x <= y <= x + 1 - eps
    e.var(y).code(s, pos).op(EP_MINUS).row('G');
    e.var(y).code(s, pos).op(EP_MINUS).num(kNumOne).op(EP_MINUS).num(eps).op(EP_PLUS).row('L');
  } else {
    int M1 = lo > -big ? e.idx(-lo) : kNumBigM;
    int M2 = hi < big ? e.idx(hi) : kNumBigM;
    int b1 = e.aux(0, 1, 'B'), b2 = e.aux(0, 1, 'B');
    e.var(b1).var(b2).op(EP_PLUS).num(kNumOne).op(EP_MINUS).row('E');
    e.var(y).code(s, pos).op(EP_MINUS).num(kNumOne).op(EP_PLUS).num(eps).op(EP_MINUS).row('G');
    e.var(y).code(s, pos).op(EP_MINUS).num(kNumOne).op(EP_MINUS).num(eps).op(EP_PLUS).row('L');
    e.var(y).term(M1, b1).op(EP_PLUS).row('G');
    e.var(y).code(s, pos).op(EP_MINUS).term(M1, b1).op(EP_MINUS).row('L');
    e.var(y).term(M2, b2).op(EP_MINUS).row('L');
    e.var(y).code(s, pos).op(EP_MINUS).term(M2, b2).op(EP_PLUS).row('G');
  }
  if (e.rc == kOk) lnz_replace(w, s, pos, EP_PUSH_VAR, y);
  return finish(w, e, k);
}

int lnz_lin_sign(LnzWalk &w, int pos) {
  int s = w.beg[w.top];
  double lo = 0, hi = 0;
  int rc = lnz_bounds(w, s, pos, &lo, &hi);
  if (rc != kOk) return rc;
  const double big = w.r->cst.big_m;
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  int eps = kNumDelta;
  double t = 0;
  lnz_epsilon(e, &eps, &t);
  if (e.rc != kOk) return finish(w, e, k);
  if (lo >= -t && hi <= t) return write_constant(w, s, pos, EP_PUSH_NUM, kNumZero), kOk;
  if (lo > t) return write_constant(w, s, pos, EP_PUSH_NUM, kNumOne), kOk;
  if (hi < -t) return write_constant(w, s, pos, EP_PUSH_NUM, kNumMinusOne), kOk;
  int Mpos = kNumBigM, Mneg = kNumBigM;
  if (hi < big) Mpos = e.idx(hi);
  else hi = big;
  if (lo > -big) Mneg = e.idx(-lo);
  else lo = -big;
  int b1 = e.aux(0, 1, 'B'), b2 = e.aux(0, 1, 'B');
  int sv = e.aux(-1, 1, 'C');
  int n = e.aux(0, -lo, 'C');
  int p = e.aux(0, hi, 'C');
  if (e.rc == kOk) w.r->x0[sv] = 0.0;
  e.code(s, pos).var(n).op(EP_PLUS).var(p).op(EP_MINUS).row('E');
  e.var(b2).var(b1).op(EP_MINUS).var(sv).op(EP_MINUS).row('E');
  e.var(b1).var(b2).op(EP_PLUS).num(kNumOne).op(EP_MINUS).row('L');
  e.var(n).term(eps, b1).op(EP_MINUS).row('G');
  e.var(n).term(Mneg, b1).op(EP_MINUS).row('L');
  e.var(p).term(eps, b2).op(EP_MINUS).row('G');
  e.var(p).term(Mpos, b2).op(EP_MINUS).row('L');
  if (e.rc == kOk) lnz_replace(w, s, pos, EP_PUSH_VAR, sv);
  return finish(w, e, k);
}

}  // namespace pxnlp
