/*
 * nlp_interp.cpp - the instruction-list interpreter: one evaluator of
 * postfix instruction code over parallel evaluation stacks, in the structure,
 * value, forward-derivative, tape, Taylor and interval passes. Holds the
 * frame (set-up, dispatch, exit), the pushes, the arithmetic, comparison and
 * logic operators, the conditional, the elementary functions, the
 * one-operand special functions, user-function calls and random numbers.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "ivl.h"
#include "nlp_int.h"
#include "nlpf.h"

namespace pxnlp {
namespace {

constexpr double kSigma = 0.05;
constexpr double kSigma2 = 0.05 * 0.05;
constexpr double kLn10 = 2.302585092994046;
constexpr double kExpMax = 709.782712893384;
constexpr double kTwoOverSqrtPi = 1.1283791670955126;

// Evaluation context of one call.
struct Ctx {
  NlpRecord &r;
  const ExecArgs &a;
  Pass pass;
  bool ivl;
  int order = 0;  // Taylor order
  int n = 0;      // Taylor: positions of the row
  int len = 0;    // Taylor record length
  int top = -1;
  int tape_top = -1;
  int row_nl = 0, quad_active = 0, merge_nl = 0;
  bool quadchk = false;
  const int *code = nullptr;
  int pc = 0, end = 0;
  int part = 0;

  Ctx(NlpRecord &rec, const ExecArgs &args) : r(rec), a(args) {}
  bool point() const { return pass != Pass::None; }
  bool structure() const { return pass == Pass::Structure; }
};

// ---- stacks -------------------------------------------------------------

int grow(Ctx &c) {
  size_t need = static_cast<size_t>(c.top + 2);
  NlpRecord &r = c.r;
  if (r.sval.size() < need) {
    size_t m = std::max<size_t>(64, r.sval.size());
    while (m < need) m *= 2;
    try {
      r.sval.resize(m);
      r.sder.resize(m);
      r.slo.resize(m);
      r.shi.resize(m);
      r.sundef.resize(m);
      r.sstr.resize(m);
      r.slh.resize(m, -1);
      r.sqh.resize(m, -1);
    } catch (const std::bad_alloc &) {
      return kErrNoMem;
    }
  }
  if (c.pass == Pass::Taylor) return nlp_taylor_reserve(&r, c.top + 2, c.len);
  return kOk;
}

double *trec(Ctx &c, int e) { return c.r.taylor[e].data(); }

int tape_put(Ctx &c, double partial, int ref) {
  NlpRecord &r = c.r;
  ++c.tape_top;
  size_t need = static_cast<size_t>(c.tape_top + 2);
  if (r.tape_p.size() < need) {
    size_t m = std::max<size_t>(64, r.tape_p.size() * 2);
    while (m < need) m *= 2;
    try {
      r.tape_p.resize(m);
      r.tape_r.resize(m);
    } catch (const std::bad_alloc &) {
      return kErrNoMem;
    }
  }
  r.tape_p[c.tape_top] = partial;
  r.tape_r[c.tape_top] = ref;
  return kOk;
}

// One tape record of k operands at entries e..e+k-1 (or explicit entries).
int tape_record(Ctx &c, int k, const int *entries, const double *partials) {
  for (int i = 0; i < k; ++i) {
    int rc = tape_put(c, partials[i], c.r.sqh[entries[i]]);
    if (rc != kOk) return rc;
  }
  int rc = tape_put(c, 0.0, k);
  if (rc != kOk) return rc;
  c.r.sqh[entries[0]] = -1;
  return kOk;
}

int tape1(Ctx &c, int e, double p) { return tape_record(c, 1, &e, &p); }
int tape2(Ctx &c, int e, int f, double p, double q) {
  const int ent[2] = {e, f};
  const double par[2] = {p, q};
  return tape_record(c, 2, ent, par);
}

// ---- structure-pass helpers ----------------------------------------------

bool has_terms(Ctx &c, int e) { return c.r.slh[e] >= 0 || c.r.sqh[e] >= 0; }

void note_opcode(Ctx &c, int op) {
  auto &v = c.r.nl_opcodes;
  if (std::find(v.begin(), v.end(), op) == v.end()) v.push_back(op);
}

void release_quads(Ctx &c) {
  if (c.quadchk && c.quad_active) {
    nlp_list_free_stack(c.r.pool, c.r.sqh, c.top);
    c.quad_active = 0;
  }
}

// The operand became nonlinear: mark its cells, flags, opcode, constant 0.
void make_nonlinear(Ctx &c, int e, int op) {
  CellPool &p = c.r.pool;
  for (int k = c.r.slh[e]; k >= 0; k = p.next[k]) {
    p.aux[k] = 1;
    p.coef[k] = 1.0;
  }
  c.row_nl = 1;
  release_quads(c);
  note_opcode(c, op);
  c.r.sval[e] = 0.0;
}

// Merges the list of entry f into entry e with every cell marked.
int merge_nonlinear(Ctx &c, int e, int f, int op) {
  NlpRecord &r = c.r;
  c.row_nl = 1;
  c.merge_nl = 1;
  release_quads(c);
  if (r.sqh[f] >= 0) nlp_list2_free(r.pool, &r.sqh[f]);
  if (r.sqh[e] >= 0) nlp_list2_free(r.pool, &r.sqh[e]);
  int res = -1;
  int rc = nlp_list_union(r.pool, 1, &r.slh[e], &r.slh[f], &res);
  if (rc != kOk) return kErrInternal;
  r.slh[e] = res;
  r.slh[f] = -1;
  note_opcode(c, op);
  r.sval[e] = 0.0;
  return kOk;
}

void scale_terms(Ctx &c, int e, double f) {
  CellPool &p = c.r.pool;
  for (int k = c.r.slh[e]; k >= 0; k = p.next[k]) {
    if (p.aux[k] == 0) p.coef[k] *= f;
  }
}

bool quad_scalable(Ctx &c) { return c.quadchk && !(c.row_nl && !c.quad_active); }

void combine_tags(Ctx &c, int e, int f, int op) {
  NlpRecord &r = c.r;
  r.sundef[e] += r.sundef[f];
  r.sstr[e] = nlp_check_string_operands(r.sstr[e], r.sstr[f], op);
}

// ---- pushes ---------------------------------------------------------------

int push_const(Ctx &c, double v, int undef, int strflag) {
  int rc = grow(c);
  if (rc != kOk) return rc;
  int e = ++c.top;
  NlpRecord &r = c.r;
  if (c.point()) {
    r.sval[e] = v;
    r.sundef[e] = undef;
    r.sstr[e] = strflag;
    r.slh[e] = -1;
    r.sqh[e] = -1;
    r.sder[e] = 0.0;
    if (c.pass == Pass::Tape) r.sqh[e] = -2;
    if (c.pass == Pass::Taylor) {
      double *t = trec(c, e);
      std::fill(t, t + c.len, 0.0);
      t[0] = 0.0;
      t[1] = v;
    }
  }
  if (c.ivl) {
    r.slo[e] = v;
    r.shi[e] = v;
  }
  return kOk;
}

int number_ref(Ctx &c, int ref, double *v) {
  const NlpRecord &r = c.r;
  if (ref >= 0) {
    if (ref >= static_cast<int>(r.nums.size())) return kErrSyntax;
    *v = r.nums[ref];
    return kOk;
  }
  switch (ref) {
    case -1: *v = r.cst.big_m; return kOk;
    case -2: *v = r.cst.delta; return kOk;
    case -3: *v = r.cst.undef_value; return kOk;
    case -4: *v = r.cst.large_slope; return kOk;
    case -5: *v = r.cst.zero_tol; return kOk;
    case -6: *v = 1.0; return kOk;
    case -7: *v = -1.0; return kOk;
    case -8: *v = 0.0; return kOk;
    default: return kErrSyntax;
  }
}

int read_word(Ctx &c, int *w) {
  if (c.pc + 1 >= c.end) return kErrSyntax;
  ++c.pc;
  *w = c.code[c.pc];
  return kOk;
}

int push_number_ref(Ctx &c, int ref) {
  double v;
  int rc = number_ref(c, ref, &v);
  if (rc != kOk) return rc;
  int undef = (ref == -3 && c.pass == Pass::Value && !c.ivl) ? 1 : 0;
  return push_const(c, v, undef, 0);
}

int push_var(Ctx &c, int j) {
  NlpRecord &r = c.r;
  if (j < 0 || j >= r.nvars) return kErrSyntax;
  int rc = grow(c);
  if (rc != kOk) return rc;
  int e = ++c.top;
  if (c.structure()) {
    int cell;
    rc = nlp_cell_alloc(r.pool, &cell);
    if (rc != kOk) return rc;
    r.pool.coef[cell] = 1.0;
    r.pool.aux[cell] = 0;
    r.pool.key[cell] = j;
    r.pool.next[cell] = -1;
    r.sval[e] = 0.0;
    r.sundef[e] = 0;
    r.sstr[e] = 0;
    r.slh[e] = cell;
    r.sqh[e] = -1;
    return kOk;
  }
  if (c.point()) {
    r.sval[e] = c.a.x[j];
    r.sundef[e] = 0;
    r.sstr[e] = 0;
    r.slh[e] = -1;
    r.sqh[e] = -1;
    if (c.pass == Pass::Forward) r.sder[e] = (j == c.a.ivar) ? 1.0 : 0.0;
    if (c.pass == Pass::Tape) r.sqh[e] = j;
    if (c.pass == Pass::Taylor) {
      double *t = trec(c, e);
      std::fill(t, t + c.len, 0.0);
      int p = r.posmap.empty() ? -1 : r.posmap[j];
      if (p >= 0) {
        t[0] = p + 2;
        if (c.order >= 1) t[2 + p] = 1.0;
      }
      t[1] = c.a.x[j];
    }
  }
  if (c.ivl) {
    r.slo[e] = c.a.lb[j];
    r.shi[e] = c.a.ub[j];
  }
  return kOk;
}

int push_string(Ctx &c, int s) {
  NlpRecord &r = c.r;
  if (s < 0 || s >= static_cast<int>(r.str_rank.size())) return kErrSyntax;
  return push_const(c, r.str_rank[s], 0, 1);
}

int push_spar(Ctx &c, int k) {
  NlpRecord &r = c.r;
  double v = 0.0;
  if (c.structure()) {
    int found = -1;
    for (size_t i = 0; i < r.spar.size(); ++i)
      if (r.spar[i].index == k) found = static_cast<int>(i);
    try {
      if (found < 0) {
        SparEntry s;
        s.index = k;
        r.spar.push_back(s);
        found = static_cast<int>(r.spar.size()) - 1;
      }
      r.spar[found].occ[c.part].push_back(c.pc);
    } catch (const std::bad_alloc &) {
      return kErrNoMem;
    }
    v = 1.23456789;
  }
  return push_const(c, v, 0, 0);
}

// ---- two-operand arithmetic -------------------------------------------------

int op_plus_minus(Ctx &c, int op) {
  NlpRecord &r = c.r;
  int e = c.top - 1, f = c.top;
  c.top = e;
  if (c.structure()) {
    if (op == EP_MINUS) {
      r.sval[f] = -r.sval[f];
      scale_terms(c, f, -1.0);
      if (quad_scalable(c) && r.sqh[f] >= 0) nlp_list2_scale(r.pool, -1.0, r.sqh[f]);
    }
    if (c.quadchk && !(c.row_nl && !c.quad_active) && (r.sqh[e] >= 0 || r.sqh[f] >= 0)) {
      // Carry linear and constant parts inside the quadratic form.
      for (int side = 0; side < 2; ++side) {
        int o = side == 0 ? e : f;
        if (r.sqh[o] >= 0) continue;
        int inner = -1, rc = nlp_list_copy(r.pool, r.slh[o], &inner);
        if (rc != kOk) return rc;
        if (r.sval[o] != 0.0 || inner < 0) {
          int cell;
          rc = nlp_cell_alloc(r.pool, &cell);
          if (rc != kOk) return rc;
          r.pool.key[cell] = -1;
          r.pool.aux[cell] = 0;
          r.pool.coef[cell] = r.sval[o];
          if (inner < 0) inner = cell;
          else {
            int last = inner;
            while (r.pool.next[last] >= 0) last = r.pool.next[last];
            r.pool.next[last] = cell;
          }
        }
        int outer;
        rc = nlp_cell_alloc(r.pool, &outer);
        if (rc != kOk) return rc;
        r.pool.key[outer] = -1;
        r.pool.coef[outer] = 1.0;
        r.pool.aux[outer] = inner;
        r.sqh[o] = outer;
      }
      int rc = nlp_quad_merge(r.pool, &r.sqh[e], &r.sqh[f]);
      if (rc != kOk) return kErrInternal;
      r.sval[e] = 0.0;
      r.sval[f] = 0.0;
    }
    if (r.slh[e] >= 0 || r.slh[f] >= 0) {
      int res = -1;
      if (nlp_list_union(r.pool, c.merge_nl, &r.slh[e], &r.slh[f], &res) != kOk)
        return kErrInternal;
      r.slh[e] = res;
      r.slh[f] = -1;
    }
    r.sval[e] += r.sval[f];
    combine_tags(c, e, f, op);
    return kOk;
  }
  if (c.point()) {
    double s = op == EP_PLUS ? 1.0 : -1.0;
    if (c.pass == Pass::Forward) r.sder[e] += s * r.sder[f];
    if (c.pass == Pass::Tape) {
      int rc = tape2(c, e, f, 1.0, s);
      if (rc != kOk) return rc;
    }
    if (c.pass == Pass::Taylor) {
      int rc = nlp_taylor_two_operand(&r, e, f, op, c.order);
      if (rc != kOk) return rc;
    }
    r.sval[e] = op == EP_PLUS ? r.sval[e] + r.sval[f] : r.sval[e] - r.sval[f];
    combine_tags(c, e, f, op);
  }
  if (c.ivl) {
    if (op == EP_PLUS) ivl_add(r.slo[e], r.shi[e], r.slo[f], r.shi[f], &r.slo[e], &r.shi[e]);
    else ivl_sub(r.slo[e], r.shi[e], r.slo[f], r.shi[f], &r.slo[e], &r.shi[e]);
  }
  return kOk;
}

bool quad_below(Ctx &c, int e) {
  for (int i = 0; i < e; ++i)
    if (c.r.sqh[i] >= 0) return true;
  return false;
}

int op_multiply(Ctx &c) {
  NlpRecord &r = c.r;
  int e = c.top - 1, f = c.top;
  c.top = e;
  double a = r.sval[e], b = r.sval[f];
  if (c.structure()) {
    bool ce = r.slh[e] < 0 && r.sqh[e] < 0, cf = r.slh[f] < 0 && r.sqh[f] < 0;
    if ((a == 0 && ce) || (b == 0 && cf)) {
      if (c.quadchk) {
        nlp_list2_free(r.pool, &r.sqh[e]);
        nlp_list2_free(r.pool, &r.sqh[f]);
        if (c.quad_active && !quad_below(c, e)) {
          c.quad_active = 0;
          c.row_nl = 0;
        }
      }
      nlp_list_free(r.pool, r.slh[e]);
      nlp_list_free(r.pool, r.slh[f]);
      r.slh[e] = r.slh[f] = -1;
      c.merge_nl = 0;
      r.sval[e] = 0.0;
      r.sundef[e] = 0;
      r.sstr[e] = 0;
      return kOk;
    }
    if (c.quadchk && (c.row_nl != 1 || c.quad_active == 1)) {
      bool ve = r.slh[e] >= 0, vf = r.slh[f] >= 0;
      bool qe = r.sqh[e] >= 0, qf = r.sqh[f] >= 0;
      if (ve && vf && !qe && !qf) {
        note_opcode(c, EP_MULTIPLY);
        int q = -1;
        int rc = nlp_list_product(r.pool, r.slh[e], r.slh[f], a, b, &q);
        if (rc != kOk) return rc;
        r.sqh[e] = q;
        c.quad_active = 1;
      } else if (!ve && qf && c.quad_active) {
        nlp_list2_scale(r.pool, a, r.sqh[f]);
        r.sqh[e] = r.sqh[f];
        r.sqh[f] = -1;
      } else if (!vf && qe && c.quad_active) {
        nlp_list2_scale(r.pool, b, r.sqh[e]);
      } else if (!qe && !qf && (!ve || !vf)) {
        // a constant times a linear form, or two constants
      } else {
        if (c.quad_active) nlp_list_free_stack(r.pool, r.sqh, e + 1);
        c.quad_active = 0;
        int rc = merge_nonlinear(c, e, f, EP_MULTIPLY);
        if (rc != kOk) return rc;
        combine_tags(c, e, f, EP_MULTIPLY);
        return kOk;
      }
    }
    bool le = r.slh[e] >= 0, lf = r.slh[f] >= 0;
    if (le && lf) {
      c.row_nl = 1;
      c.merge_nl = 1;
      note_opcode(c, EP_MULTIPLY);
      int res = -1;
      if (nlp_list_union(r.pool, 1, &r.slh[e], &r.slh[f], &res) != kOk) return kErrInternal;
      r.slh[e] = res;
      r.slh[f] = -1;
      r.sval[e] = 0.0;
      combine_tags(c, e, f, EP_MULTIPLY);
      return kOk;
    }
    if (le || lf) {
      int v = le ? e : f;
      double h = le ? b : a;
      scale_terms(c, v, h);
      if (!le) {
        r.slh[e] = r.slh[f];
        r.slh[f] = -1;
      }
    }
    r.sval[e] = a * b;
    combine_tags(c, e, f, EP_MULTIPLY);
    return kOk;
  }
  if (c.point()) {
    if (c.pass == Pass::Forward) r.sder[e] = a * r.sder[f] + r.sder[e] * b;
    if (c.pass == Pass::Tape) {
      int rc = tape2(c, e, f, b, a);
      if (rc != kOk) return rc;
    }
    if (c.pass == Pass::Taylor) {
      int rc = nlp_taylor_two_operand(&r, e, f, EP_MULTIPLY, c.order);
      if (rc != kOk) return rc;
    }
    r.sval[e] = a * b;
    // A zero factor makes the product exactly 0, whatever the other held.
    if (a == 0 || b == 0) {
      r.sundef[e] = 0;
      r.sstr[e] = 0;
    } else {
      combine_tags(c, e, f, EP_MULTIPLY);
    }
  }
  if (c.ivl) ivl_mul(r.slo[e], r.shi[e], r.slo[f], r.shi[f], &r.slo[e], &r.shi[e]);
  return kOk;
}

int op_divide(Ctx &c) {
  NlpRecord &r = c.r;
  int e = c.top - 1, f = c.top;
  c.top = e;
  const double tol = r.cst.zero_tol;
  if (c.structure()) {
    if (has_terms(c, f)) {
      int rc = merge_nonlinear(c, e, f, EP_DIVIDE);
      if (rc != kOk) return rc;
      combine_tags(c, e, f, EP_DIVIDE);
      return kOk;
    }
    double b = r.sval[f];
    if (c.quadchk && c.quad_active && r.sqh[e] >= 0) {
      if (std::fabs(b) < tol) return kUndef;
      nlp_list2_scale(r.pool, 1.0 / b, r.sqh[e]);
    }
    if (r.slh[e] >= 0) {
      CellPool &p = r.pool;
      for (int k = r.slh[e]; k >= 0; k = p.next[k]) {
        if (p.aux[k] != 0) continue;
        p.coef[k] = std::fabs(b) < tol ? nlp_div_sign(p.coef[k], b) * r.cst.undef_value
                                       : p.coef[k] / b;
      }
      r.sval[e] = std::fabs(b) < tol ? nlp_div_sign(r.sval[e], b) * r.cst.undef_value
                                     : r.sval[e] / b;
      combine_tags(c, e, f, EP_DIVIDE);
      return kOk;
    }
    if (r.sval[e] == 0.0) {
      r.sundef[e] = 0;
      r.sstr[e] = 0;
      return kOk;
    }
  }
  if (c.point()) {
    double a = r.sval[e], b = r.sval[f];
    if (b >= 0 && b < 1e-10) b = 1e-10;
    else if (b < 0 && b > -1e-10) b = -1e-10;
    if (c.pass == Pass::Forward) r.sder[e] = r.sder[e] / b - a / (b * b) * r.sder[f];
    if (c.pass == Pass::Tape) {
      int rc = tape2(c, e, f, 1.0 / b, -a / b / b);
      if (rc != kOk) return rc;
    }
    if (c.pass == Pass::Taylor) {
      r.taylor[f][1] = b;
      int rc = nlp_taylor_two_operand(&r, e, f, EP_DIVIDE, c.order);
      if (rc != kOk) return rc;
    }
    r.sval[e] = a / b;
    combine_tags(c, e, f, EP_DIVIDE);
  }
  if (c.ivl && !c.structure())
    ivl_div(r.slo[e], r.shi[e], r.slo[f], r.shi[f], &r.slo[e], &r.shi[e]);
  return kOk;
}

int op_power(Ctx &c) {
  NlpRecord &r = c.r;
  int e = c.top - 1, f = c.top;
  c.top = e;
  if (c.structure()) {
    bool te = has_terms(c, e), tf = has_terms(c, f);
    if (!tf && r.sval[f] == 1.0) return kOk;
    if (te || tf) {
      double ip;
      bool two = !tf && r.sval[f] == 2.0 && std::modf(r.sval[f], &ip) == 0.0;
      if (two && c.quadchk && (!c.row_nl || c.quad_active) && r.sqh[e] < 0 && r.slh[e] >= 0) {
        int q = -1;
        int rc = nlp_list_product(r.pool, r.slh[e], r.slh[e], r.sval[e], r.sval[e], &q);
        if (rc != kOk) return rc;
        c.quad_active = 1;
        c.row_nl = 1;
        c.merge_nl = 1;
        note_opcode(c, EP_POWER);
        for (int k = r.slh[e]; k >= 0; k = r.pool.next[k]) {
          r.pool.aux[k] = 1;
          r.pool.coef[k] = 1.0;
        }
        r.sqh[e] = q;
        r.sval[e] = 0.0;
        r.slh[f] = -1;
        combine_tags(c, e, f, EP_POWER);
        return kOk;
      }
      int rc = merge_nonlinear(c, e, f, EP_POWER);
      if (rc != kOk) return rc;
      combine_tags(c, e, f, EP_POWER);
      return kOk;
    }
  }
  if (c.point()) {
    double a = r.sval[e], b = r.sval[f];
    double v = 0, dd = 0, pa = 0, pb = 0;
    int mode = (c.pass == Pass::Forward || c.pass == Pass::Tape) ? 2 : (c.structure() ? 0 : 1);
    double da = c.pass == Pass::Forward ? r.sder[e] : 1.0;
    double db = c.pass == Pass::Forward ? r.sder[f] : 1.0;
    int rc = nlpf_power(mode, a, b, da, db, &r.cst, &v, &dd, &pa, &pb);
    if (rc == kUndef) {
      r.sval[e] = r.cst.undef_value;
      if (c.pass == Pass::Forward) r.sder[e] = r.cst.undef_value;
      if (c.pass == Pass::Tape) {
        rc = tape2(c, e, f, r.cst.undef_value, r.cst.undef_value);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) nlp_taylor_zero(&r, e);
      r.sundef[e] += 1;
      r.sstr[e] = nlp_check_string_operands(r.sstr[e], r.sstr[f], EP_POWER);
    } else if (rc != kOk) {
      return rc;
    } else {
      if (c.pass == Pass::Forward) r.sder[e] = dd;
      if (c.pass == Pass::Tape) {
        rc = tape2(c, e, f, pa, pb);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) {
        rc = nlp_taylor_two_operand(&r, e, f, EP_POWER, c.order);
        if (rc != kOk) return rc;
      }
      r.sval[e] = v;
      combine_tags(c, e, f, EP_POWER);
    }
  }
  if (c.ivl && !c.structure()) {
    double blo = r.slo[e], bhi = r.shi[e];
    int rc = ivl_power(blo, bhi, r.slo[f], r.shi[f], &r.slo[e], &r.shi[e]);
    if (rc != kOk) return rc;
    if (c.r.prm.has_gop && std::abs(c.r.prm.gop_opt_mode) == 2) {
      if (bhi >= 1e30 && r.slo[f] >= 0 && r.shi[f] <= 1) r.shi[e] = 1e30;
      double &lo = r.slo[e], &hi = r.shi[e];
      if (c.r.prm.gop_opt_mode == 2) {
        if (lo >= 1e30) lo = hi = 1e30;
        hi = std::min(hi, 1e30);
        if (hi <= -1e30) lo = hi = -1e30;
        lo = std::max(lo, -1e30);
      } else {
        if (lo >= 1e30) lo = hi = 1e30;
        else if (hi <= -1e30) lo = hi = -1e30;
      }
    }
  }
  return kOk;
}

// ---- comparisons and logic ------------------------------------------------

double cmp_tol(double v, double f, double ztol) {
  double av = std::fabs(v);
  int e = 0;
  if (av > ztol) e = static_cast<int>(std::log10(av));
  return f * std::pow(10.0, e - 14);
}

double gbump(double z) { return std::exp(-z * z / (2 * kSigma2)); }

int structure_binary_nonlinear(Ctx &c, int e, int f, int op, bool *done) {
  NlpRecord &r = c.r;
  *done = false;
  if (!(has_terms(c, e) || has_terms(c, f))) return kOk;
  int rc = merge_nonlinear(c, e, f, op);
  if (rc != kOk) return rc;
  combine_tags(c, e, f, op);
  *done = true;
  (void)r;
  return kOk;
}

int op_compare(Ctx &c, int op) {
  NlpRecord &r = c.r;
  int e = c.top - 1, f = c.top;
  c.top = e;
  if (c.structure()) {
    bool done;
    int rc = structure_binary_nonlinear(c, e, f, op, &done);
    if (rc != kOk || done) return rc;
  }
  if (c.point()) {
    double a = r.sval[e], b = r.sval[f], zt = r.cst.zero_tol;
    bool res = false;
    switch (op) {
      case EP_EQUAL: res = b <= a + cmp_tol(a, 0.5, zt) && a <= b + cmp_tol(b, 1.1, zt); break;
      case EP_NOT_EQUAL:
        res = !(a + cmp_tol(a, 1.1, zt) >= b && b + cmp_tol(b, 1.1, zt) >= a);
        break;
      case EP_LTOREQ: res = a <= b + cmp_tol(b, 1.1, zt); break;
      case EP_GTOREQ: res = a + cmp_tol(a, 0.5, zt) >= b; break;
      case EP_LTHAN: res = b >= a + cmp_tol(a, 1.1, zt); break;
      case EP_GTHAN: res = a >= b + cmp_tol(b, 1.1, zt); break;
      case EP_AND: res = a > 0 && b > 0; break;
      case EP_OR: res = a > 0 || b > 0; break;
      default: return kErrInternal;
    }
    double pa = 0, pb = 0;
    double D = a - b;
    switch (op) {
      case EP_EQUAL: { double W = D / kSigma2 * gbump(D); pa = -W; pb = W; break; }
      case EP_NOT_EQUAL: { double W = D / kSigma2 * gbump(D); pa = W; pb = -W; break; }
      case EP_LTHAN: case EP_LTOREQ: {
        double Dd = std::fabs(D) + kSigma, O = -Dd / kSigma2 * gbump(Dd);
        pa = O; pb = -O; break;
      }
      case EP_GTHAN: case EP_GTOREQ: {
        double Dd = std::fabs(D) + kSigma, O = -Dd / kSigma2 * gbump(Dd);
        pa = -O; pb = O; break;
      }
      case EP_AND: pa = b; pb = a; break;
      case EP_OR: pa = 1; pb = 1; break;
    }
    if (c.pass == Pass::Forward) r.sder[e] = pa * r.sder[e] + pb * r.sder[f];
    if (c.pass == Pass::Tape) {
      int rc = tape2(c, e, f, pa, pb);
      if (rc != kOk) return rc;
    }
    if (c.pass == Pass::Taylor) {
      int top = op == EP_AND ? EP_MULTIPLY : (op == EP_OR ? EP_PLUS : op);
      int rc = nlp_taylor_two_operand(&r, e, f, top, c.order);
      if (rc != kOk) return rc;
      r.taylor[e][1] = res ? 1.0 : 0.0;
    }
    r.sval[e] = res ? 1.0 : 0.0;
    combine_tags(c, e, f, op);
  }
  if (c.ivl && !c.structure()) {
    double a = r.slo[e], b = r.shi[e], cc = r.slo[f], d = r.shi[f];
    double *lo = &r.slo[e], *hi = &r.shi[e];
    switch (op) {
      case EP_EQUAL: ivl_eq(a, b, cc, d, lo, hi); break;
      case EP_NOT_EQUAL: ivl_ne(a, b, cc, d, lo, hi); break;
      case EP_LTOREQ: ivl_le(a, b, cc, d, lo, hi); break;
      case EP_GTOREQ: ivl_ge(a, b, cc, d, lo, hi); break;
      case EP_LTHAN: ivl_lt(a, b, cc, d, lo, hi); break;
      case EP_GTHAN: ivl_gt(a, b, cc, d, lo, hi); break;
      case EP_AND: ivl_and(a, b, cc, d, lo, hi); break;
      case EP_OR: ivl_or(a, b, cc, d, lo, hi); break;
    }
  }
  return kOk;
}

int op_if(Ctx &c) {
  NlpRecord &r = c.r;
  if (c.top < 2) return kErrSyntax;
  int ec = c.top - 2, ep = c.top - 1, eq = c.top;
  c.top = ec;
  if (c.structure()) {
    if (has_terms(c, ec)) {
      int u = (r.sundef[ep] && r.sundef[eq]) ? r.sundef[ec] + r.sundef[ep] + r.sundef[eq]
                                             : r.sundef[ec];
      int s = (r.sstr[ec] == 0 && r.sstr[ep] == 0 && r.sstr[eq] == 0)
                  ? 0
                  : ((r.sstr[ec] == 0 && r.sstr[ep] == 1 && r.sstr[eq] == 1) ? 1 : -1);
      int rc = merge_nonlinear(c, ec, ep, EP_IF);
      if (rc != kOk) return rc;
      rc = merge_nonlinear(c, ec, eq, EP_IF);
      if (rc != kOk) return rc;
      r.sundef[ec] = u;
      r.sstr[ec] = s;
      return kOk;
    }
    double cv = r.sval[ec];
    int pick = (cv != 0.0 || std::isnan(cv)) ? ep : eq;
    int drop = pick == ep ? eq : ep;
    nlp_list_free(r.pool, r.slh[drop]);
    nlp_list2_free(r.pool, &r.sqh[drop]);
    r.slh[drop] = -1;
    r.slh[ec] = r.slh[pick];
    r.sqh[ec] = r.sqh[pick];
    r.slh[pick] = -1;
    r.sqh[pick] = -1;
    r.sval[ec] = r.sval[pick];
    r.sundef[ec] += r.sundef[pick];
    r.sstr[ec] = r.sstr[ec] != 0 ? -1 : r.sstr[pick];
    return kOk;
  }
  if (c.point()) {
    double cv = r.sval[ec], pv = r.sval[ep], qv = r.sval[eq];
    bool take_p = cv != 0.0 || std::isnan(cv);
    double E = std::fabs(cv - 0.5) + kSigma;
    double w = (pv - qv) * E / kSigma2 * gbump(E);
    if (c.pass == Pass::Forward)
      r.sder[ec] = cv * r.sder[ep] + (1 - cv) * r.sder[eq] + w * r.sder[ec];
    if (c.pass == Pass::Tape) {
      const int ent[3] = {ec, ep, eq};
      const double par[3] = {w, cv, 1 - cv};
      int rc = tape_record(c, 3, ent, par);
      if (rc != kOk) return rc;
    }
    if (c.pass == Pass::Taylor) {
      int rc = nlp_taylor_reserve(&r, eq + 2, c.len);
      if (rc != kOk) return rc;
      r.taylor[eq + 1] = r.taylor[eq];
      rc = nlp_taylor_two_operand(&r, ep, eq, EP_MINUS, c.order);
      if (rc == kOk) rc = nlp_taylor_two_operand(&r, ec, ep, EP_MULTIPLY, c.order);
      if (rc == kOk) rc = nlp_taylor_two_operand(&r, ec, eq + 1, EP_PLUS, c.order);
      if (rc != kOk) return rc;
      r.taylor[ec][1] = take_p ? pv : qv;
    }
    int pick = take_p ? ep : eq;
    r.sval[ec] = take_p ? pv : qv;
    r.sundef[ec] += r.sundef[pick];
    r.sstr[ec] = r.sstr[ec] != 0 ? -1 : r.sstr[pick];
  }
  if (c.ivl && !c.structure()) {
    double tol = r.prm.has_gop ? r.prm.gop_deltatol : 1e-30;
    ivl_if(r.slo[ec], r.shi[ec], r.slo[ep], r.shi[ep], r.slo[eq], r.shi[eq], &tol, &r.slo[ec],
           &r.shi[ec]);
  }
  return kOk;
}

int push_constant_op(Ctx &c, double v) { return push_const(c, v, 0, 0); }

// ---- one-operand functions ----------------------------------------------------

// Outcome of a one-operand function at a point.
struct UnaryResult {
  double v = 0;
  double d = 0;        // local derivative
  int undef = 0;       // 0 defined, 1 set count to 1, 2 count + 1 and nothing else
  bool kernel = true;  // Taylor kernel applies
};

UnaryResult eval_unary(int op, double x, const nlp_num_record &k) {
  UnaryResult u;
  const double big = k.undef_value;
  auto bad = [&](double val = 0) {
    (void)val;
    u.v = big;
    u.d = big;
    u.undef = 1;
    u.kernel = false;
  };
  switch (op) {
    case EP_ABS:
      u.v = std::fabs(x);
      u.d = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
      break;
    case EP_SQRT:
      if (x < 0) { bad(); break; }
      u.v = std::sqrt(x);
      u.d = u.v == 0 ? k.large_slope : 1.0 / (2 * u.v);
      break;
    case EP_LOG:
    case EP_LN: {
      double s = op == EP_LOG ? kLn10 : 1.0;
      if (x > 0) {
        u.v = op == EP_LOG ? std::log10(x) : std::log(x);
        u.d = 1.0 / (x * s);
      } else if (x == 0 || std::isnan(x)) {
        u.v = -big;
        u.d = k.large_slope;
        u.kernel = false;
      } else {
        bad();
      }
      break;
    }
    case EP_SIN: u.v = std::sin(x); u.d = std::cos(x); break;
    case EP_COS: u.v = std::cos(x); u.d = -std::sin(x); break;
    case EP_TAN: { double cs = std::cos(x); u.v = std::tan(x); u.d = 1.0 / (cs * cs); break; }
    case EP_ATAN: u.v = std::atan(x); u.d = 1.0 / (x * x + 1); break;
    case EP_ASIN:
    case EP_ACOS: {
      if (std::fabs(x) > 1) { bad(); break; }
      double s = op == EP_ASIN ? 1.0 : -1.0;
      u.v = op == EP_ASIN ? std::asin(x) : std::acos(x);
      u.d = std::fabs(x) == 1 ? s * big : s / std::sqrt(1 - x * x);
      break;
    }
    case EP_EXP:
      if (x > kExpMax) {
        u.v = DBL_MAX;
        u.d = DBL_MAX;
        u.undef = 1;
        break;
      }
      u.v = std::exp(x);
      u.d = u.v;
      break;
    case EP_SQR: u.v = x * x; u.d = 2 * x; break;
    case EP_SINH: u.v = std::sinh(x); u.d = std::cosh(x); break;
    case EP_COSH: u.v = std::cosh(x); u.d = std::sinh(x); break;
    case EP_TANH: { double ch = std::cosh(x); u.v = std::tanh(x); u.d = 1.0 / (ch * ch); break; }
    case EP_ASINH: u.v = nlpf_asinh(x); u.d = 1.0 / std::sqrt(x * x + 1); break;
    case EP_ACOSH:
      if (x < 1) { bad(); break; }
      u.v = nlpf_acosh(x);
      u.d = x == 1 ? big : 1.0 / std::sqrt(x * x - 1);
      break;
    case EP_ATANH:
      if (x < -1 || x > 1) { bad(); break; }
      u.v = nlpf_atanh(x);
      u.d = std::fabs(x) == 1 ? big : 1.0 / (1 - x * x);
      break;
    case EP_LOGX:
    case EP_LNX: {
      double s = op == EP_LOGX ? kLn10 : 1.0;
      if (x < 0) { bad(); break; }
      if (x == 0) {
        u.v = 0.0;
        u.d = k.large_slope;
        u.kernel = false;
        break;
      }
      u.v = x * std::log(x) / s;
      u.d = (std::log(x) + 1) / s;
      break;
    }
    case EP_INT: {
      double v;
      nlpf_floor(&x, &v, nullptr);
      u.v = x < 0 ? v - 1 : v;
      u.d = 1.0;
      u.kernel = false;
      break;
    }
    case EP_ERF: u.v = nlpf_erf(x); u.d = kTwoOverSqrtPi * std::exp(-x * x); break;
    case EP_LOGIT:
      if (x <= 0 || x >= 1) {
        u.v = x;
        u.undef = 2;
        u.kernel = false;
        break;
      }
      u.v = std::log(x) - std::log(1 - x);
      u.d = 1.0 / x + 1.0 / (1 - x);
      break;
    case EP_EXPMODIV:
      u.v = nlpf_expmodiv(x);
      u.d = std::fabs(x) < 2.220446049250313e-16 ? 0.5
                                                  : ((x - 1) * std::exp(x) + 1) / (x * x);
      break;
    default: break;
  }
  return u;
}

int unary_interval(Ctx &c, int op, int e) {
  NlpRecord &r = c.r;
  double a = r.slo[e], b = r.shi[e];
  double *lo = &r.slo[e], *hi = &r.shi[e];
  int rc = kOk;
  switch (op) {
    case EP_ABS: ivl_abs(a, b, lo, hi); break;
    case EP_SQRT: rc = ivl_sqrt(a, b, lo, hi); break;
    case EP_LOG: rc = ivl_log10(a, b, lo, hi); break;
    case EP_LN: rc = ivl_log(a, b, lo, hi); break;
    case EP_SIN: ivl_sin(a, b, lo, hi); break;
    case EP_COS: ivl_cos(a, b, lo, hi); break;
    case EP_TAN: ivl_tan(a, b, lo, hi); break;
    case EP_ATAN: ivl_atan(a, b, lo, hi); break;
    case EP_ASIN: ivl_asin(a, b, lo, hi); break;
    case EP_ACOS: ivl_acos(a, b, lo, hi); break;
    case EP_EXP: ivl_exp(a, b, lo, hi); break;
    case EP_SQR: ivl_sqr(a, b, lo, hi); break;
    case EP_SINH: ivl_sinh(a, b, lo, hi); break;
    case EP_COSH: ivl_cosh(a, b, lo, hi); break;
    case EP_TANH: ivl_tanh(a, b, lo, hi); break;
    case EP_ASINH: ivl_asinh(a, b, lo, hi); break;
    case EP_ACOSH: ivl_acosh(a, b, lo, hi); break;
    case EP_ATANH: ivl_atanh(a, b, lo, hi); break;
    case EP_LOGX: rc = ivl_logx(a, b, lo, hi); break;
    case EP_LNX: rc = ivl_lnx(a, b, lo, hi); break;
    case EP_INT: ivl_floor(a, b, lo, hi); break;
    case EP_ERF: ivl_erf(a, b, lo, hi); break;
    case EP_LOGIT: ivl_logit(a, b, lo, hi); break;
    case EP_EXPMODIV: ivl_expmodiv(a, b, lo, hi); break;
    default: break;
  }
  if (rc != kOk) return rc;
  if ((op == EP_SQRT || op == EP_LOG || op == EP_LN) && r.prm.has_gop) {
    double &l = r.slo[e], &h = r.shi[e];
    if (r.prm.gop_opt_mode == 2) {
      if (b >= 1e30) h = 1e30;
      if (l >= 1e30) l = h = 1e30;
      h = std::min(h, 1e30);
      if (h <= -1e30) l = h = -1e30;
      l = std::max(l, -1e30);
    } else if (r.prm.gop_opt_mode == -2 && op != EP_SQRT) {
      double L = op == EP_LOG ? -30.0 : -69.07755278982137;
      if (l >= 1e30) l = h = 1e30;
      h = std::min(h, 1e30);
      if (h <= L) l = h = L;
      if (l <= L) l = L;
    }
  }
  return kOk;
}

int op_unary(Ctx &c, int op) {
  NlpRecord &r = c.r;
  int e = c.top;
  if (op == EP_RADIANS || op == EP_DEGREES) {
    const double d = op == EP_RADIANS ? 57.29577951308232 : 0.017453292519943295;
    const double k = op == EP_RADIANS ? 0.017453292519943295 : 57.29577951308232;
    if (c.structure()) {
      CellPool &p = r.pool;
      for (int q = r.slh[e]; q >= 0; q = p.next[q])
        if (p.aux[q] == 0) p.coef[q] /= d;
      if (quad_scalable(c) && r.sqh[e] >= 0) nlp_list2_scale(p, k, r.sqh[e]);
      r.sval[e] /= d;
      return kOk;
    }
    if (c.point()) {
      if (c.pass == Pass::Forward) r.sder[e] *= k;
      if (c.pass == Pass::Tape) {
        int rc = tape1(c, e, k);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) {
        double *t = trec(c, e);
        for (int i = 1; i < c.len; ++i) t[i] *= k;
        t[1] = r.sval[e] / d;
      }
      r.sval[e] /= d;
    }
    if (c.ivl) {
      r.slo[e] /= d;
      r.shi[e] /= d;
    }
    return kOk;
  }
  if (op == EP_NEGATE || op == EP_PERCENT) {
    const double k = op == EP_NEGATE ? -1.0 : 0.01;
    if (c.structure()) {
      scale_terms(c, e, k);
      if (quad_scalable(c) && r.sqh[e] >= 0) nlp_list2_scale(r.pool, k, r.sqh[e]);
      r.sval[e] *= k;
      return kOk;
    }
    if (c.point()) {
      if (c.pass == Pass::Forward) r.sder[e] *= k;
      if (c.pass == Pass::Tape) {
        int rc = tape1(c, e, k);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) {
        double *t = trec(c, e);
        for (int i = 1; i < c.len; ++i) t[i] *= k;
      }
      r.sval[e] *= k;
    }
    if (c.ivl) {
      if (op == EP_NEGATE) ivl_neg(r.slo[e], r.shi[e], &r.slo[e], &r.shi[e]);
      else {
        r.slo[e] = ivl_round_down(r.slo[e] / 100);
        r.shi[e] = ivl_round_up(r.shi[e] / 100);
      }
    }
    return kOk;
  }
  if (op == EP_NOT) {
    if (c.structure() && has_terms(c, e)) {
      make_nonlinear(c, e, op);
      r.sundef[e] = 0;
      return kOk;
    }
    if (c.point()) {
      double x = r.sval[e];
      if (c.pass == Pass::Forward) r.sder[e] = 0.0;
      if (c.pass == Pass::Tape) {
        int rc = tape1(c, e, 0.0);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) nlp_taylor_zero(&r, e);
      r.sval[e] = x == 0 ? 1.0 : 0.0;
      if (c.pass == Pass::Taylor) r.taylor[e][1] = r.sval[e];
    }
    if (c.ivl && !c.structure()) ivl_not(r.slo[e], r.shi[e], &r.slo[e], &r.shi[e]);
    return kOk;
  }
  // Elementary and special functions.
  if (c.structure() && has_terms(c, e)) {
    if (op == EP_SQR && c.quadchk && r.sqh[e] < 0 && (!c.row_nl || c.quad_active)) {
      int q = -1;
      int rc = nlp_list_product(r.pool, r.slh[e], r.slh[e], r.sval[e], r.sval[e], &q);
      if (rc != kOk) return rc;
      for (int k = r.slh[e]; k >= 0; k = r.pool.next[k]) {
        r.pool.aux[k] = 1;
        r.pool.coef[k] = 1.0;
      }
      r.sqh[e] = q;
      c.quad_active = 1;
      c.row_nl = 1;
      note_opcode(c, op);
      r.sval[e] = 0.0;
      return kOk;
    }
    make_nonlinear(c, e, op);
    return kOk;
  }
  if (c.point()) {
    UnaryResult u = eval_unary(op, r.sval[e], r.cst);
    if (c.structure() && op == EP_EXP && u.undef) return kUndef;
    if (c.pass == Pass::Forward && u.undef != 2) {
      if (op == EP_EXP) {
        double dv = r.sder[e] * u.v;
        if (!std::isfinite(dv)) r.sundef[e] = 1;
        r.sder[e] = dv;
      } else {
        r.sder[e] *= u.d;
      }
    }
    if (c.pass == Pass::Tape && u.undef != 2) {
      int rc = tape1(c, e, u.d);
      if (rc != kOk) return rc;
    }
    if (c.pass == Pass::Taylor && u.undef != 2 && op != EP_INT) {
      if (u.kernel) {
        int rc = nlp_taylor_unary(&r, e, op, c.order);
        if (rc != kOk) return rc;
      } else {
        nlp_taylor_zero(&r, e);
      }
      r.taylor[e][1] = u.v;
    }
    if (u.undef == 2) {
      r.sundef[e] += 1;
    } else {
      r.sval[e] = u.v;
      if (u.undef == 1) r.sundef[e] = 1;
    }
  }
  if (c.ivl && !c.structure()) return unary_interval(c, op, e);
  return kOk;
}

int op_atan2_mod(Ctx &c, int op) {
  NlpRecord &r = c.r;
  int e = c.top - 1, f = c.top;
  c.top = e;
  if (c.structure()) {
    bool done;
    int rc = structure_binary_nonlinear(c, e, f, op, &done);
    if (rc != kOk || done) return rc;
  }
  if (c.point()) {
    double a = r.sval[e], b = r.sval[f];
    bool undefined = op == EP_ATAN2 ? (a == 0 && b == 0) : std::fabs(b) < r.cst.zero_tol;
    if (undefined) {
      double big = r.cst.undef_value;
      r.sval[e] = big;
      if (c.pass == Pass::Forward) r.sder[e] = big;
      if (c.pass == Pass::Tape) {
        int rc = tape2(c, e, f, big, big);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) {
        nlp_taylor_zero(&r, e);
        r.taylor[e][1] = big;
      }
      r.sundef[e] = 1;
      r.sstr[e] = nlp_check_string_operands(r.sstr[e], r.sstr[f], op);
    } else if (op == EP_ATAN2) {
      double q = a * a + b * b;
      if (c.pass == Pass::Forward) r.sder[e] = (-b * r.sder[e] + a * r.sder[f]) / q;
      if (c.pass == Pass::Tape) {
        int rc = tape2(c, e, f, -b / q, a / q);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) {
        int rc = nlp_taylor_two_operand(&r, e, f, EP_ATAN2, c.order);
        if (rc != kOk) return rc;
      }
      r.sval[e] = std::atan2(b, a);
      combine_tags(c, e, f, op);
    } else {
      double eps = r.prm.gop_flttol;
      double ap = a > 0 ? a + eps : (a < 0 ? a - eps : 0.0);
      double q = ap / b, n;
      std::modf(q, &n);
      if (q < 0) n -= 1;
      double v = ap - b * n;
      if (c.pass == Pass::Forward) r.sder[e] = r.sder[e] - n * r.sder[f];
      if (c.pass == Pass::Tape) {
        int rc = tape2(c, e, f, 1.0, -n);
        if (rc != kOk) return rc;
      }
      if (c.pass == Pass::Taylor) {
        nlp_taylor_zero(&r, e);
        r.taylor[e][1] = v;
      }
      r.sval[e] = v;
      combine_tags(c, e, f, op);
    }
  }
  if (c.ivl && !c.structure()) {
    if (op == EP_ATAN2)
      ivl_atan2(r.slo[e], r.shi[e], r.slo[f], r.shi[f], &r.slo[e], &r.shi[e]);
    else
      ivl_mod(r.slo[e], r.shi[e], r.slo[f], r.shi[f], &r.slo[e], &r.shi[e]);
  }
  return kOk;
}

// EP_SUM over the n top entries: pairwise sums in every pass; one tape
// record of n operands.
int op_sum(Ctx &c, int n) {
  NlpRecord &r = c.r;
  int base = c.top - n + 1;
  if (c.pass == Pass::Tape) {
    for (int i = base; i <= c.top; ++i) {
      int rc = tape_put(c, 1.0, r.sqh[i]);
      if (rc != kOk) return rc;
    }
    int rc = tape_put(c, 0.0, n);
    if (rc != kOk) return rc;
    r.sqh[base] = -1;
    double s = 0;
    for (int i = c.top; i >= base; --i) s += r.sval[i];
    for (int i = base + 1; i <= c.top; ++i) {
      r.sundef[base] += r.sundef[i];
      r.sstr[base] = nlp_check_string_operands(r.sstr[base], r.sstr[i], EP_SUM);
    }
    r.sval[base] = s;
    if (c.ivl) {
      for (int i = base + 1; i <= c.top; ++i)
        ivl_add(r.slo[base], r.shi[base], r.slo[i], r.shi[i], &r.slo[base], &r.shi[base]);
    }
    c.top = base;
    return kOk;
  }
  while (c.top > base) {
    int rc = op_plus_minus(c, EP_PLUS);
    if (rc != kOk) return rc;
  }
  return kOk;
}

// ---- user functions and random numbers ---------------------------------------

// EP_USER: the model's user function of the n top entries, result in the
// deepest. Its derivative is a central difference per argument; its
// interval is unbounded, since nothing is known of the function.
int op_user(Ctx &c) {
  NlpRecord &r = c.r;
  if (!r.prm.user_fn) return kErrNoUserFn;
  int n, rc;
  if ((rc = read_word(c, &n)) != kOk) return rc;
  if (n < 0 || c.top - n + 1 < 0) return kErrSyntax;
  // Without arguments the result is a new entry.
  if (n == 0 && (rc = push_const(c, 0.0, 0, 0)) != kOk) return rc;
  const int b = n == 0 ? c.top : c.top - n + 1;
  c.top = b;
  if (c.structure()) {
    bool any = false;
    for (int i = b; i < b + n; ++i) any = any || has_terms(c, i);
    if (any) {
      c.row_nl = 1;
      c.merge_nl = 1;
      release_quads(c);
      note_opcode(c, EP_USER);
      CellPool &p = r.pool;
      for (int i = b; i < b + n; ++i) {
        if (r.sqh[i] >= 0) nlp_list2_free(p, &r.sqh[i]);
        for (int k = r.slh[i]; k >= 0; k = p.next[k]) {
          p.aux[k] = 1;
          p.coef[k] = 1.0;
        }
        if (i > b) {
          r.sundef[b] += r.sundef[i];
          if (r.slh[i] < 0) continue;
          int res = -1;
          if (nlp_list_union(p, 1, &r.slh[b], &r.slh[i], &res) != kOk) return kErrInternal;
          r.slh[b] = res;
          r.slh[i] = -1;
        }
      }
      r.sval[b] = 0.0;
      r.sstr[b] = 0;
      return kOk;
    }
  }
  if (c.point()) {
    double *args = &r.sval[b];
    double f0 = 0.0;
    const int rc0 = nlp_user_call(r.prm, n, args, &f0);
    if (c.pass == Pass::Forward || c.pass == Pass::Tape) {
      double sum = 0.0, slope = 0.0;
      for (int i = 0; i < n; ++i) {
        if (c.pass == Pass::Forward && r.sder[b + i] == 0.0) continue;
        // When both sides fail the previous argument's slope stays in force.
        (void)nlp_user_slope(r.prm, n, args, i, f0, &slope);
        if (c.pass == Pass::Forward) {
          sum += slope * r.sder[b + i];
        } else if ((rc = tape_put(c, slope, r.sqh[b + i])) != kOk) {
          return rc;
        }
      }
      if (c.pass == Pass::Forward) r.sder[b] = sum;
      if (c.pass == Pass::Tape && n > 0) {
        if ((rc = tape_put(c, 0.0, n)) != kOk) return rc;
        r.sqh[b] = -1;
      }
    }
    int undef = 1;
    if (rc0 == 0) {
      undef = 0;
      for (int i = b; i < b + n; ++i) undef += r.sundef[i];
    }
    r.sval[b] = rc0 == 0 ? f0 : 1e30;
    r.sundef[b] = undef;
    if (c.pass == Pass::Taylor) {
      nlp_taylor_zero(&r, b);
      r.taylor[b][1] = r.sval[b];
    }
  }
  r.sstr[b] = 0;
  if (c.ivl && !c.structure()) {
    r.slo[b] = -1e30;
    r.shi[b] = 1e30;
  }
  return kOk;
}

// EP_RAND: a pseudo-random number from the top entry as seed, in place; a
// constant as far as derivatives go.
int op_rand(Ctx &c) {
  NlpRecord &r = c.r;
  const int e = c.top;
  if (c.structure() && has_terms(c, e)) {
    make_nonlinear(c, e, EP_RAND);
    return kOk;
  }
  if (c.point()) {
    const double v = nlpf_rand(r.sval[e]);
    if (c.pass == Pass::Forward) r.sder[e] = 0.0;
    if (c.pass == Pass::Tape) {
      int rc = tape1(c, e, 0.0);
      if (rc != kOk) return rc;
    }
    r.sval[e] = v;
    if (c.pass == Pass::Taylor) {
      nlp_taylor_zero(&r, e);
      r.taylor[e][1] = v;
    }
  }
  if (c.ivl && !c.structure()) {
    r.slo[e] = -1e30;
    r.shi[e] = 1e30;
  }
  return kOk;
}

// ---- the frame ---------------------------------------------------------------

int dispatch(Ctx &c, int op) {
  OpInfo info = nlp_op_info(op);
  if (info.shape == OpShape::Fixed && c.top < info.pops - 1) return kErrSyntax;
  int w;
  int rc;
  switch (op) {
    case EP_NO_OP: return kOk;
    case EP_USRCOD: return read_word(c, &w);  // a marker: its code word is stepped over
    case EP_PUSH_NUM:
      if ((rc = read_word(c, &w)) != kOk) return rc;
      return push_number_ref(c, w);
    case EP_PUSH_VAR:
      if ((rc = read_word(c, &w)) != kOk) return rc;
      return push_var(c, w);
    case EP_PUSH_STR:
      if (c.r.string_state != 1) return kErrStrNotLoaded;
      if ((rc = read_word(c, &w)) != kOk) return rc;
      return push_string(c, w);
    case EP_PUSH_SPAR:
      if ((rc = read_word(c, &w)) != kOk) return rc;
      return push_spar(c, w);
    case EP_VPUSH_NUM:
    case EP_VPUSH_VAR:
    case EP_VPUSH_STR: {
      int n;
      if ((rc = read_word(c, &n)) != kOk) return rc;
      if (n < 1) return kErrSyntax;
      for (int i = 0; i < n; ++i) {
        if ((rc = read_word(c, &w)) != kOk) return rc;
        if (op == EP_VPUSH_NUM) rc = push_number_ref(c, w);
        else if (op == EP_VPUSH_STR) rc = push_string(c, w);
        else rc = (w == -8) ? push_const(c, 0.0, 0, 0) : push_var(c, w);
        if (rc != kOk) return rc;
      }
      return kOk;
    }
    case EP_PLUS:
    case EP_MINUS: return op_plus_minus(c, op);
    case EP_MULTIPLY: return op_multiply(c);
    case EP_DIVIDE: return op_divide(c);
    case EP_POWER: return op_power(c);
    case EP_EQUAL: case EP_NOT_EQUAL: case EP_LTOREQ: case EP_GTOREQ: case EP_LTHAN:
    case EP_GTHAN: case EP_AND: case EP_OR:
      return op_compare(c, op);
    case EP_IF: return op_if(c);
    case EP_POSATE: return kOk;
    case EP_PI: return push_constant_op(c, 3.141592653589793);
    case EP_FALSE: return push_constant_op(c, 0.0);
    case EP_TRUE: return push_constant_op(c, 1.0);
    case EP_ATAN2: case EP_MOD: return op_atan2_mod(c, op);
    case EP_NOT: case EP_PERCENT: case EP_NEGATE: case EP_ABS: case EP_SQRT: case EP_LOG:
    case EP_LN: case EP_SIN: case EP_COS: case EP_TAN: case EP_ATAN: case EP_ASIN:
    case EP_ACOS: case EP_EXP: case EP_SQR: case EP_SINH: case EP_COSH: case EP_TANH:
    case EP_ASINH: case EP_ACOSH: case EP_ATANH: case EP_LOGX: case EP_LNX: case EP_INT:
    case EP_RADIANS: case EP_DEGREES: case EP_ERF: case EP_LOGIT: case EP_EXPMODIV:
      return op_unary(c, op);
    case EP_SUM: {
      int n;
      if ((rc = read_word(c, &n)) != kOk) return rc;
      if (n < 1 || c.top - n + 1 < 0) return kErrSyntax;
      return op_sum(c, n);
    }
    case EP_USER: return op_user(c);
    case EP_RAND: return op_rand(c);
    case EP_ATAN2R: return kErrInternal;
    default: break;
  }
  // Opcodes of other families are not evaluated by this build.
  return kErrNotSupported;
}

bool structural_opcode(int op) {
  unsigned u = static_cast<unsigned>(op);
  if (u > 1190u) return true;
  if (u >= 1 && u <= 1000) return true;
  return op == EP_LSQ || op == 1099 || op == EP_POSD || op == EP_SETS || op == EP_CARD ||
         op == EP_ALLDIFF || op == EP_QUADPROD;
}

}  // namespace

int taylor_len_for(int n, int order) {
  switch (order) {
    case 0: return 2;
    case 1: return n + 2;
    case 2: return n + n * (n + 1) / 2 + 2;
    case 3: return n + n * (n + 1) / 2 + n * (n + 1) * (n + 2) / 6 + 2;
    default: return 0;
  }
}

int nlp_execute(NlpRecord *rec, const ExecArgs &a) {
  if (!rec || !rec->il_loaded) return kErrNoInstr;
  NlpRecord &r = *rec;
  if (a.part != 0 && a.part != 1) return kErrInput;
  CodePart &cp = r.part(a.part);
  if (a.row < -1 || a.row >= cp.rowcap) return kErrInput;
  Ctx c(r, a);
  c.part = a.part;
  c.code = cp.code();
  if (a.row >= 0) {
    if (a.row >= static_cast<int>(cp.beg.size())) return kErrInput;
    c.pc = cp.beg[a.row];
    c.end = cp.end[a.row];
  } else {
    if (a.beg > a.end || a.beg < 0 || a.end > cp.codelen) return kErrInput;
    c.pc = a.beg;
    c.end = a.end;
  }
  // Pass kind.
  c.pass = Pass::None;
  switch (a.mode) {
    case 0: c.pass = Pass::Structure; break;
    case 1: case 2: case 3: case -3:
      if (a.x && a.deriv) c.pass = Pass::Forward;
      else if (a.x && a.value) c.pass = Pass::Value;
      break;
    case -2:
      if (a.x && a.deriv) c.pass = Pass::Tape;
      break;
    case 4:
      if (a.x) c.pass = Pass::Taylor;
      break;
    default: break;
  }
  c.ivl = c.pass != Pass::Structure && a.lb && a.ub && (a.lower || a.upper);
  if ((c.pass == Pass::Forward) && (a.ivar < 0 || a.ivar >= r.nvars)) return kErrInput;
  if (c.pass == Pass::None && !c.ivl) return kErrNull;
  c.quadchk = r.prm.quadchk != 0;
  try {
    if (c.pass == Pass::Taylor) {
      c.order = a.ivar;
      int word = a.part == 0 ? 0 : a.row + 1;
      if (a.row < 0) word = -3 - a.beg;  // a range is never reused
      if (word != r.taylor_row_word || a.row < 0) {
        int rc = nlp_row_nonlinear_vars(&r, a.row, a.part, a.beg, a.end, a.x);
        if (rc != kOk) {
          r.taylor_row_word = -2;
          return rc == kUndef ? kErrInstable : rc;
        }
        r.taylor_row_word = word;
      }
      c.n = static_cast<int>(r.rowvars.size());
      c.len = taylor_len_for(c.n, c.order);
      int rc = nlp_taylor_reserve(&r, 10, c.len);
      if (rc != kOk) return rc;
      if (c.order >= 2 && a.row >= 0 && cp.nlflag[a.row] != 0) {
        int served = 0;
        rc = nlp_row_hessian(&r, a.row, a.part, 1, &served);
        if (rc != kOk) return rc == kUndef ? kErrInstable : rc;
        if (served) {
          r.taylor_scratch.assign(r.taylor[0].begin(), r.taylor[0].end());
          return kOk;
        }
      }
    }
    if (r.sval.empty()) {
      int rc = grow(c);
      if (rc != kOk) return rc;
    }
    r.sundef[0] = 0;
    r.sstr[0] = 0;
    int rc = kOk;
    for (; c.pc < c.end; ++c.pc) {
      int op = c.code[c.pc];
      if (op != EP_NO_OP && structural_opcode(op)) {
        rc = kErrSyntax;
        break;
      }
      c.merge_nl = 0;
      rc = dispatch(c, op);
      if (rc != kOk) break;
    }
    if (rc == kOk && c.top != 0) rc = kErrSyntax;
    if (rc != kOk) {
      if (c.structure()) {
        // Partial lists of an abandoned pass go back to the pool.
        for (int i = 0; i <= c.top && i < static_cast<int>(r.slh.size()); ++i) {
          nlp_list_free(r.pool, r.slh[i]);
          r.slh[i] = -1;
          nlp_list2_free(r.pool, &r.sqh[i]);
        }
      }
      return rc == kUndef ? kErrInstable : rc;
    }
    int code = kOk;
    if (c.point() && (!c.ivl || a.value)) {
      if (r.sundef[0] >= 1) code = kUndef;
      if (r.sstr[0] != 0) code = kErrString;
    }
    if (c.structure() && a.row >= 0) {
      int flag = 0;
      if (c.quadchk && c.quad_active) flag = 2;
      else if (c.row_nl) flag = 1;
      cp.nlflag[a.row] = flag;
    }
    if (c.structure() && !c.quadchk && c.quad_active) {
      nlp_list_free_stack(r.pool, r.sqh, 0);
    }
    if (c.pass == Pass::Tape) {
      double v0 = r.sval[0];
      int ref0 = r.sqh[0];
      int src = nlp_tape_sweep(&r, c.tape_top, a.deriv);
      r.sval[0] = v0;
      // A row that is a plain variable has no tape record: its gradient is
      // the unit vector of that variable.
      if (src == kOk && c.tape_top < 0 && ref0 >= 0) a.deriv[ref0] += 1.0;
      if (src != kOk) return src == kUndef ? kErrInstable : src;
    }
    if (c.pass == Pass::Taylor) {
      r.taylor_scratch.assign(r.taylor[0].begin(), r.taylor[0].begin() + std::max(c.len, 2));
      if (c.order == 1 && a.deriv) {
        int grc = nlp_taylor_gradient_out(&r, a.part, a.row, a.deriv);
        if (grc != kOk) return grc;
      }
    }
    if (c.pass == Pass::Forward) *a.deriv = r.sder[0];
    if (a.value && (c.point())) *a.value = r.sval[0];
    if (c.ivl) {
      if (a.lower) *a.lower = r.slo[0];
      if (a.upper) *a.upper = r.shi[0];
    }
    return code == kUndef ? kErrInstable : code;
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
}

}  // namespace pxnlp
