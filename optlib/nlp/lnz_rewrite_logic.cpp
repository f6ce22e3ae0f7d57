/*
 * lnz_rewrite_logic.cpp - rewrites of the linearization for the logical
 * operators (NOT, AND, OR and the vector forms folded pairwise) and the
 * conditional expression IF: each becomes binary indicator variables tied to
 * their operands by big-M rows, with a value counted as true when its
 * magnitude is at least the tolerance epsilon and false when it is zero.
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

bool plain_binary(const LnzWalk &w, int b, int e) {
  int v = lnz_single_var(w, b, e);
  return v >= 0 && v < w.r->nvars && w.r->vtype[v] == 'B';
}

// Writes a constant opcode (EP_TRUE, EP_FALSE) at s and blanks through last.
void write_constant(LnzWalk &w, int s, int last, int op) {
  CodePart &cp = *w.cp;
  cp.own[s] = op;
  for (int k = s + 1; k <= last; ++k) {
    cp.own[k] = EP_NO_OP;
    cp.blanked++;
  }
}

// Indicator variables of one operand of AND/OR (class by its bounds) and
// their six rows; returns the indicator z (1 exactly when the operand is
// not zero).
struct Indicator {
  int p, n, bp, bn, z, M;
};

Indicator add_indicator_vars(LnzEmit &e, int cls, double lo, double hi) {
  const double big = e.w.r->cst.big_m;
  Indicator d{};
  struct B { double lo, hi; };
  B pb{0, 1e30}, nb{0, 1e30}, bpb{0, 1}, bnb{0, 1}, zb{0, 1};
  d.M = kNumBigM;
  switch (cls) {
    case 0: pb = {0, 0}; nb = {0, 0}; bpb = {1, 1}; bnb = {0, 0}; zb = {0, 0}; break;
    case 1: zb = {1, 1}; break;
    case 2:
      nb = {0, 0}; bpb = {1, 1}; bnb = {0, 0};
      if (hi < big) d.M = e.idx(hi);
      break;
    case 3:
      pb = {0, 0}; bpb = {0, 0}; bnb = {1, 1};
      if (lo > -big) d.M = e.idx(-lo);
      break;
    default:
      if (hi - lo < big) d.M = e.idx(hi - lo);
      break;
  }
  d.p = e.aux(pb.lo, pb.hi, 'C');
  d.n = e.aux(nb.lo, nb.hi, 'C');
  d.bp = e.aux(bpb.lo, bpb.hi, 'B');
  d.bn = e.aux(bnb.lo, bnb.hi, 'B');
  d.z = e.aux(zb.lo, zb.hi, 'B');
  return d;
}

void indicator_rows(LnzEmit &e, const Indicator &d, int b, int en, int eps) {
  e.code(b, en).var(d.p).op(EP_MINUS).var(d.n).op(EP_PLUS).row('E');
  e.var(d.p).term(d.M, d.bp).op(EP_MINUS).row('L');
  e.var(d.n).term(d.M, d.bn).op(EP_MINUS).row('L');
  e.var(d.bp).var(d.bn).op(EP_PLUS).num(kNumOne).op(EP_MINUS).row('E');
  e.var(d.p).var(d.n).op(EP_PLUS).term(eps, d.z).op(EP_MINUS).row('G');
  e.var(d.p).var(d.n).op(EP_PLUS).term(d.M, d.z).op(EP_MINUS).row('L');
}

}  // namespace

int lnz_lin_not(LnzWalk &w, int pos) {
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
  int Mhi = hi < big ? e.idx(hi) : kNumBigM;
  int Mlo = lo > -big ? e.idx(-lo) : kNumBigM;
  int bn = e.aux(0, 1, 'B'), bp = e.aux(0, 1, 'B'), r = e.aux(0, 1, 'B'), bz = e.aux(0, 1, 'B');
  e.code(s, pos).term(eps, bn).op(EP_PLUS).term(eps, r).op(EP_MINUS).term(Mhi, bp).op(EP_MINUS)
      .row('L');
  e.code(s, pos).term(eps, bp).op(EP_MINUS).term(eps, r).op(EP_PLUS).term(Mlo, bn).op(EP_PLUS)
      .row('G');
  e.var(bn).var(bp).op(EP_PLUS).var(bz).op(EP_MINUS).row('E');
  e.var(r).var(bz).op(EP_PLUS).num(kNumOne).op(EP_MINUS).row('E');
  if (e.rc == kOk) lnz_replace(w, s, pos, EP_PUSH_VAR, r);
  return finish(w, e, k);
}

int lnz_lin_and_or(LnzWalk &w, int end, int kind) {
  const int sA = w.beg[w.top - 1], sB = w.beg[w.top];
  double alo = 0, ahi = 0, blo = 0, bhi = 0;
  int rc = lnz_bounds(w, sA, sB, &alo, &ahi);
  if (rc == kOk) rc = lnz_bounds(w, sB, end, &blo, &bhi);
  if (rc != kOk) return rc;
  const double delta = w.r->cst.delta;
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  int eps = kNumDelta;
  double t = 0;
  lnz_epsilon(e, &eps, &t);
  if (e.rc != kOk) return finish(w, e, k);
  auto cls = [&](double lo, double hi) {
    if (lo >= -t && hi <= t) return 0;
    if (lo > delta || hi < -delta) return 1;
    if (lo >= 0) return 2;
    if (hi <= 0) return 3;
    return 4;
  };
  int ca = cls(alo, ahi), cb = cls(blo, bhi);
  int constant = -1;
  if (kind == 1) {
    if (ca == 0 || cb == 0) constant = 0;
    else if (ca == 1 && cb == 1) constant = 1;
  } else {
    if (ca == 0 && cb == 0) constant = 0;
    else if (ca == 1 || cb == 1) constant = 1;
  }
  if (constant >= 0) {
    write_constant(w, sA, end, constant ? EP_TRUE : EP_FALSE);
    return kOk;
  }
  bool pa = plain_binary(w, sA, sB), pb = plain_binary(w, sB, end);
  Indicator da{}, db{};
  if (!pa) da = add_indicator_vars(e, ca, alo, ahi);
  if (!pb) db = add_indicator_vars(e, cb, blo, bhi);
  int r = e.aux(0, 1, 'B');
  if (!pa) indicator_rows(e, da, sA, sB, eps);
  if (!pb) indicator_rows(e, db, sB, end, eps);
  int za = pa ? w.cp->code()[sA + 1] : da.z;
  int zb = pb ? w.cp->code()[sB + 1] : db.z;
  if (kind == 0) {
    e.var(za).var(zb).op(EP_PLUS).var(r).op(EP_MINUS).row('G');
    e.var(za).var(r).op(EP_MINUS).row('L');
    e.var(zb).var(r).op(EP_MINUS).row('L');
  } else {
    e.var(za).var(zb).op(EP_PLUS).var(r).op(EP_MINUS).num(kNumOne).op(EP_MINUS).row('L');
    e.var(za).var(r).op(EP_MINUS).row('G');
    e.var(zb).var(r).op(EP_MINUS).row('G');
  }
  if (e.rc == kOk) lnz_replace(w, sA, end, EP_PUSH_VAR, r);
  return finish(w, e, k);
}

int lnz_lin_if(LnzWalk &w, int pos) {
  NlpRecord &r = *w.r;
  CodePart &cp = *w.cp;
  const int s0 = w.beg[w.top - 2], sT = w.beg[w.top - 1], sF = w.beg[w.top];
  const double delta = r.cst.delta, big = r.cst.big_m, tol = w.flttol;
  double cl = 0, ch = 0;
  int rc = lnz_bounds(w, s0, sT, &cl, &ch);
  if (rc != kOk) return rc;
  // A condition decided by its bounds keeps one branch's code.
  bool always = ch < -delta || cl > delta;
  bool never = !always && cl >= -delta && ch <= delta;
  if (always || never) {
    int b = always ? sT : sF, en = always ? sF : pos;
    int at = s0;
    for (int k = b; k < en; ++k) cp.own[at++] = cp.own[k];
    for (int k = at; k <= pos; ++k) {
      cp.own[k] = EP_NO_OP;
      cp.blanked++;
    }
    return kOk;
  }
  LnzMark k = lnz_mark(w);
  LnzEmit e(w);
  int eps = kNumDelta;
  double epsv = 0;
  lnz_epsilon(e, &eps, &epsv);
  const bool plain = plain_binary(w, s0, sT);
  int Mc = kNumOne;
  int last = cp.code()[sT - 1];
  if (!plain && !(last >= EP_EQUAL && last <= EP_OR)) {
    double m = std::max(std::fabs(cl), std::fabs(ch));
    Mc = big > m ? e.idx(m) : kNumBigM;
  }
  double tl = 0, th = 0, fl = 0, fh = 0;
  rc = lnz_bounds(w, sT, sF, &tl, &th);
  if (rc == kOk) rc = lnz_bounds(w, sF, pos, &fl, &fh);
  if (rc != kOk) {
    lnz_rollback(w, k);
    return rc;
  }
  if (e.rc != kOk) return finish(w, e, k);
  if (plain && std::fabs(th - tl) < tol && std::fabs(fh - fl) < tol) {
    // Two constant branches chosen by a binary: a closed form in z.
    const int z = cp.code()[s0 + 1];
    const double t = th, f = fh;
    int y = -1;
    if (std::fabs(f) < tol && std::fabs(t - 1) < tol) {
      y = z;
    } else if (std::fabs(f) < tol) {
      double lo, hi;
      ivl_mul(0, 1, tl, th, &lo, &hi);
      y = e.aux(lo, hi, 'C');
      e.var(z).num(e.idx(t)).op(EP_MULTIPLY).var(y).op(EP_MINUS).row('E');
    } else if (std::fabs(t) < tol && std::fabs(f - 1) < tol) {
      y = e.aux(0, 1, 'B');
      e.num(kNumOne).var(z).op(EP_MINUS).var(y).op(EP_MINUS).row('E');
    } else if (std::fabs(t) < tol) {
      double lo, hi;
      ivl_mul(0, 1, fl, fh, &lo, &hi);
      y = e.aux(lo, hi, 'C');
      e.num(kNumOne).var(z).op(EP_MINUS).num(e.idx(f)).op(EP_MULTIPLY).var(y).op(EP_MINUS)
          .row('E');
    } else {
      double l1, h1, l2, h2, lo, hi;
      ivl_mul(0, 1, tl, th, &l1, &h1);
      ivl_mul(0, 1, fl, fh, &l2, &h2);
      ivl_add(l1, h1, l2, h2, &lo, &hi);
      y = e.aux(lo, hi, 'C');
      e.var(z).num(e.idx(t)).op(EP_MULTIPLY).num(kNumOne).var(z).op(EP_MINUS)
          .num(e.idx(f)).op(EP_MULTIPLY).op(EP_PLUS).var(y).op(EP_MINUS).row('E');
    }
    if (e.rc == kOk) lnz_replace(w, s0, pos, EP_PUSH_VAR, y);
    return finish(w, e, k);
  }
  // Big-M form: u carries T when z = 1, v carries F when z = 0.
  double tlo = std::min(tl, 0.0), thi = std::max(th, 0.0);
  double flo = std::min(fl, 0.0), fhi = std::max(fh, 0.0);
  auto low_ref = [&](double &v) {
    if (v > -big) return e.idx(-v);
    v = -big;
    return static_cast<int>(kNumBigM);
  };
  auto high_ref = [&](double &v) {
    if (v < big) return e.idx(v);
    v = big;
    return static_cast<int>(kNumBigM);
  };
  int Mtl = low_ref(tlo), Mth = high_ref(thi), Mfl = low_ref(flo), Mfh = high_ref(fhi);
  int b1 = -1, b2 = -1, z;
  if (!plain) {
    b1 = e.aux(0, 1, 'B');
    b2 = e.aux(0, 1, 'B');
    z = e.aux(0, 1, 'B');
  } else {
    z = cp.code()[s0 + 1];
  }
  int wv = e.aux(0, 1, 'B');
  int u = e.aux(tlo, thi, 'C');
  int v = e.aux(flo, fhi, 'C');
  auto huge_push = [&](int b, int en) {
    const int *c = cp.code();
    return en - b == 2 && c[b] == EP_PUSH_NUM && c[b + 1] == kNumHuge;
  };
  if (huge_push(sT, sF)) {
    e.var(u).code(sT, sF).var(z).op(EP_MULTIPLY).op(EP_MINUS).row('E');
  } else {
    e.var(u).code(sT, sF).op(EP_MINUS).term(Mth, wv).op(EP_PLUS).row('G');
    e.var(u).code(sT, sF).op(EP_MINUS).term(Mtl, wv).op(EP_MINUS).row('L');
    e.var(u).term(Mth, z).op(EP_MINUS).row('L');
    e.var(u).term(Mtl, z).op(EP_PLUS).row('G');
  }
  if (huge_push(sF, pos)) {
    e.var(v).code(sF, pos).var(wv).op(EP_MULTIPLY).op(EP_MINUS).row('E');
  } else {
    e.var(v).code(sF, pos).op(EP_MINUS).term(Mfh, z).op(EP_PLUS).row('G');
    e.var(v).code(sF, pos).op(EP_MINUS).term(Mfl, z).op(EP_MINUS).row('L');
    e.var(v).term(Mfh, wv).op(EP_MINUS).row('L');
    e.var(v).term(Mfl, wv).op(EP_PLUS).row('G');
  }
  if (!plain) {
    e.code(s0, sT).num(eps).var(b1).var(wv).op(EP_MINUS).op(EP_MULTIPLY).op(EP_MINUS)
        .term(Mc, b2).op(EP_PLUS).row('G');
    e.code(s0, sT).num(eps).var(b2).var(wv).op(EP_MINUS).op(EP_MULTIPLY).op(EP_PLUS)
        .term(Mc, b1).op(EP_MINUS).row('L');
    e.var(b1).var(b2).op(EP_PLUS).var(z).op(EP_MINUS).row('E');
  }
  e.var(wv).var(z).op(EP_PLUS).num(kNumOne).op(EP_MINUS).row('E');
  if (e.rc == kOk) {
    lnz_replace(w, s0, pos, EP_PUSH_VAR, u);
    cp.own[s0 + 2] = EP_PUSH_VAR;
    cp.own[s0 + 3] = v;
    cp.own[s0 + 4] = EP_PLUS;
    cp.blanked -= 3;
  }
  return finish(w, e, k);
}

}  // namespace pxnlp
