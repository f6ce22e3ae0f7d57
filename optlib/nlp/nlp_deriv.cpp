/*
 * nlp_deriv.cpp - derivative records of the instruction-list interpreter:
 * the reverse sweep of the derivative tape, Taylor records (value, first,
 * second and third derivatives over a row's nonlinear variables) with the
 * one- and two-operand chain-rule kernels, the per-row nonlinear-variable
 * list, the gradient completion from linear entries, and the Hessian cache
 * of rows that prove quadratic.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "nlp_int.h"

namespace pxnlp {
namespace {

inline int i2(int n, int i, int j) {  // i >= j
  return 2 + n + i * (i + 1) / 2 + j;
}
inline int i3(int n, int i, int j, int k) {  // i >= j >= k
  return 2 + n + n * (n + 1) / 2 + i * (i + 1) * (i + 2) / 6 + j * (j + 1) / 2 + k;
}
inline double g2(const double *t, int n, int i, int j) {
  return i >= j ? t[i2(n, i, j)] : t[i2(n, j, i)];
}

constexpr double kLn10 = 2.302585092994046;
constexpr double kS2 = 0.05 * 0.05;
constexpr double kS4 = kS2 * kS2;

// Unary coefficients f, f', f'', f''' of an opcode at x; false when the
// opcode has no case at the order.
bool unary_coefs(int op, double x, int order, double f[4]) {
  switch (op) {
    case EP_ABS: f[0] = std::fabs(x); f[1] = x > 0 ? 1 : (x < 0 ? -1 : 0); f[2] = 0; f[3] = 0; break;
    case EP_SQRT: {
      double s = std::sqrt(x);
      f[0] = s; f[1] = 0.5 / s; f[2] = -0.25 / (s * s * s); f[3] = 3.0 / (8 * std::pow(s, 5));
      break;
    }
    case EP_LOG: f[0] = std::log(x) / kLn10; f[1] = 1 / (x * kLn10); f[2] = -1 / (x * x * kLn10);
      f[3] = 2 / (x * x * x * kLn10); break;
    case EP_LN: f[0] = std::log(x); f[1] = 1 / x; f[2] = -1 / (x * x); f[3] = 2 / (x * x * x); break;
    case EP_SIN: f[0] = std::sin(x); f[1] = std::cos(x); f[2] = -f[0]; f[3] = -f[1]; break;
    case EP_COS: f[0] = std::cos(x); f[1] = -std::sin(x); f[2] = -f[0]; f[3] = -f[1]; break;
    case EP_TAN: {
      double t = std::tan(x), c = 1 / std::cos(x), c2 = c * c;
      f[0] = t; f[1] = c2; f[2] = 2 * t * c2; f[3] = (4 * t * t + 2 * c2) * c2;
      break;
    }
    case EP_ATAN: {
      double a = 1 / (1 + x * x);
      f[0] = std::atan(x); f[1] = a; f[2] = -2 * x * a * a; f[3] = (6 * x * x - 2) * a * a * a;
      break;
    }
    case EP_ASIN:
    case EP_ACOS: {
      double r = 1 / std::sqrt(1 - x * x), s = op == EP_ASIN ? 1 : -1;
      f[0] = op == EP_ASIN ? std::asin(x) : std::acos(x);
      f[1] = s * r; f[2] = s * x * r * r * r; f[3] = s * (1 + 2 * x * x) * std::pow(r, 5);
      break;
    }
    case EP_EXP: f[0] = f[1] = f[2] = f[3] = std::exp(x); break;
    case EP_SQR: f[0] = x * x; f[1] = 2 * x; f[2] = 2; f[3] = 0; break;
    case EP_SINH: f[0] = std::sinh(x); f[1] = std::cosh(x); f[2] = f[0]; f[3] = f[1]; break;
    case EP_COSH: f[0] = std::cosh(x); f[1] = std::sinh(x); f[2] = f[0]; f[3] = f[1]; break;
    case EP_TANH: {
      double sh = std::sinh(x), ch = std::cosh(x);
      f[0] = sh / ch; f[1] = 1 / (ch * ch); f[2] = -2 * sh / (ch * ch * ch);
      f[3] = (4 * sh * sh - 2) / (ch * ch * ch * ch);
      break;
    }
    case EP_ASINH: {
      double r = 1 / std::sqrt(1 + x * x);
      f[0] = nlpf_asinh(x); f[1] = r; f[2] = -x * r * r * r; f[3] = (2 * x * x - 1) * std::pow(r, 5);
      break;
    }
    case EP_ACOSH: {
      double q = x * x - 1;
      f[0] = nlpf_acosh(x); f[1] = 1 / (std::sqrt((x - 1) / (x + 1)) * (x + 1));
      f[2] = -x / std::pow(q, 1.5); f[3] = (2 * x * x + 1) / std::pow(q, 2.5);
      break;
    }
    case EP_ATANH: {
      double q = 1 - x * x;
      f[0] = nlpf_atanh(x); f[1] = 1 / q; f[2] = 2 * x / (q * q); f[3] = (2 + 6 * x * x) / (q * q * q);
      break;
    }
    case EP_LOGX: f[0] = x * std::log(x) / kLn10; f[1] = (std::log(x) + 1) / kLn10;
      f[2] = 1 / (x * kLn10); f[3] = -1 / (x * x * kLn10); break;
    case EP_LNX: f[0] = x * std::log(x); f[1] = std::log(x) + 1; f[2] = 1 / x; f[3] = -1 / (x * x); break;
    case EP_ERF: {
      if (order >= 3) return false;
      double e = 1.1283791670955126 * std::exp(-x * x);
      f[0] = nlpf_erf(x); f[1] = e; f[2] = -2 * x * e; f[3] = 0;
      break;
    }
    case EP_LOGIT:
      if (order >= 3) return false;
      f[0] = -std::log(1 / x - 1); f[1] = 1 / x + 1 / (1 - x);
      f[2] = 1 / ((1 - x) * (1 - x)) - 1 / (x * x); f[3] = 0;
      break;
    default: return false;
  }
  return true;
}

// Applies the one-variable chain rule with coefficients f to record t in
// place. order < 0 fills only that order's derivatives.
void apply_unary(double *t, int n, int order, const double f[4]) {
  int top = order < 0 ? -order : order;
  bool only = order < 0;
  if (top >= 3) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j)
        for (int k = 0; k <= j; ++k) {
          double ui = t[2 + i], uj = t[2 + j], uk = t[2 + k];
          double Q = t[i2(n, i, j)] * uk + t[i2(n, i, k)] * uj + t[i2(n, j, k)] * ui;
          double &T = t[i3(n, i, j, k)];
          T = f[3] * ui * uj * uk + f[2] * Q + f[1] * T;
        }
  }
  if (top >= 2 && !(only && top != 2)) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) {
        double &S = t[i2(n, i, j)];
        S = f[2] * t[2 + i] * t[2 + j] + f[1] * S;
      }
  }
  if (top >= 1 && !only) {
    for (int i = 0; i < n; ++i) t[2 + i] *= f[1];
  }
}

// Bivariate coefficients: fa fb faa fab fbb faaa faab fabb fbbb.
bool binary_coefs(int op, double a, double b, double *v, double c[9]) {
  std::fill(c, c + 9, 0.0);
  switch (op) {
    case EP_PLUS: *v = a + b; c[0] = 1; c[1] = 1; return true;
    case EP_MINUS: *v = a - b; c[0] = 1; c[1] = -1; return true;
    case EP_MULTIPLY: *v = a * b; c[0] = b; c[1] = a; c[3] = 1; return true;
    case EP_DIVIDE:
      *v = a / b; c[0] = 1 / b; c[1] = -a / (b * b); c[3] = -1 / (b * b); c[4] = 2 * a / (b * b * b);
      c[7] = 2 / (b * b * b); c[8] = -6 * a / (b * b * b * b);
      return true;
    case EP_POWER: {
      double L = a > 0 ? std::log(a) : 0.0;
      double p = std::pow(a, b);
      *v = p;
      c[0] = b * std::pow(a, b - 1); c[1] = p * L; c[2] = b * (b - 1) * std::pow(a, b - 2);
      c[3] = std::pow(a, b - 1) * (1 + b * L); c[4] = p * L * L;
      c[5] = b * (b - 1) * (b - 2) * std::pow(a, b - 3);
      c[6] = std::pow(a, b - 2) * (2 * b - 1 + b * (b - 1) * L);
      c[7] = std::pow(a, b - 1) * L * (2 + b * L); c[8] = p * L * L * L;
      return true;
    }
    case EP_EQUAL: case EP_GTOREQ: case EP_GTHAN: case EP_NOT_EQUAL: case EP_LTOREQ:
    case EP_LTHAN: {
      bool sym = op == EP_EQUAL || op == EP_NOT_EQUAL;
      double t = sym ? a - b : a - b - 0.05;
      double ph = std::exp(-t * t / (2 * kS2));
      double p1 = -(t / kS2) * ph, p2 = ((t * t - kS2) / kS4) * ph,
             p3 = (t / kS4) * (3 - t * t / kS2) * ph;
      double s = (op == EP_EQUAL || op == EP_GTOREQ || op == EP_GTHAN) ? 1 : -1;
      switch (op) {
        case EP_EQUAL: *v = a == b; break;
        case EP_NOT_EQUAL: *v = a != b; break;
        case EP_LTOREQ: *v = a <= b; break;
        case EP_GTOREQ: *v = a >= b; break;
        case EP_LTHAN: *v = a < b; break;
        default: *v = a > b; break;
      }
      c[0] = s * p1; c[1] = -s * p1; c[2] = s * p2; c[3] = -s * p2; c[4] = s * p2;
      c[5] = s * p3; c[6] = -s * p3; c[7] = s * p3; c[8] = -s * p3;
      return true;
    }
    case EP_ATAN2: {
      double r2 = a * a + b * b, r4 = r2 * r2, r6 = r4 * r2;
      *v = std::atan2(b, a);
      c[0] = -b / r2; c[1] = a / r2; c[2] = 2 * a * b / r4; c[3] = (b * b - a * a) / r4;
      c[4] = -2 * a * b / r4;
      c[5] = 2 * b * (b * b - 3 * a * a) / r6; c[6] = 2 * a * (a * a - 3 * b * b) / r6;
      c[7] = 2 * b * (3 * a * a - b * b) / r6; c[8] = 2 * a * (3 * b * b - a * a) / r6;
      return true;
    }
    case EP_LOGB: {
      double p = std::log(a), q = std::log(b);
      *v = p / q;
      c[0] = 1 / (a * q); c[1] = -p / (b * q * q); c[2] = -1 / (a * a * q);
      c[3] = -1 / (a * b * q * q); c[4] = p * (2 + q) / (b * b * q * q * q);
      c[5] = 2 / (a * a * a * q); c[6] = 1 / (a * a * b * q * q);
      c[7] = (2 + q) / (a * b * b * q * q * q);
      c[8] = -p * (2 * q * q + 6 * q + 6) / (b * b * b * q * q * q * q);
      return true;
    }
    default: return false;
  }
}

}  // namespace

int nlp_taylor_reserve(NlpRecord *rec, int count, int len) {
  len = std::max(10, len);
  try {
    if (static_cast<int>(rec->taylor.size()) < count) rec->taylor.resize(count);
    for (auto &t : rec->taylor)
      if (static_cast<int>(t.size()) < len) t.resize(len, 0.0);
    if (static_cast<int>(rec->taylor_scratch.size()) < len) rec->taylor_scratch.resize(len, 0.0);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  rec->taylor_len = std::max(rec->taylor_len, len);
  return kOk;
}

void nlp_taylor_zero(NlpRecord *rec, int entry) {
  auto &t = rec->taylor[entry];
  std::fill(t.begin(), t.end(), 0.0);
  t[0] = 1.0;
}

int nlp_taylor_unary(NlpRecord *rec, int entry, int op, int order) {
  double *t = rec->taylor[entry].data();
  if (order < 0) {
    t[0] = 1;
    return kOk;
  }
  double f[4];
  int n = static_cast<int>(rec->rowvars.size());
  if (!unary_coefs(op, t[1], order < 0 ? -order : order, f)) return kErrSyntax;
  apply_unary(t, n, order, f);
  t[1] = f[0];
  t[0] = 1;
  return kOk;
}

int nlp_taylor_first_operand(NlpRecord *rec, int entry, double c, int op, int order) {
  double *t = rec->taylor[entry].data();
  int n = static_cast<int>(rec->rowvars.size());
  double v, k[9];
  if (!binary_coefs(op, t[1], c, &v, k)) return kErrSyntax;
  const double f[4] = {v, k[0], k[2], k[5]};
  apply_unary(t, n, order, f);
  t[0] = 1;
  return kOk;
}

int nlp_taylor_two_operand(NlpRecord *rec, int ea, int eb, int op, int order) {
  double *A = rec->taylor[ea].data();
  const double *B = rec->taylor[eb].data();
  if (A[0] < 0 || B[0] < 0) return kErrInternal;
  int n = static_cast<int>(rec->rowvars.size());
  double v, c[9];
  if (!binary_coefs(op, A[1], B[1], &v, c)) return kErrSyntax;
  const double fa = c[0], fb = c[1], faa = c[2], fab = c[3], fbb = c[4];
  if (order >= 3) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j)
        for (int k = 0; k <= j; ++k) {
          double ai = A[2 + i], aj = A[2 + j], ak = A[2 + k];
          double bi = B[2 + i], bj = B[2 + j], bk = B[2 + k];
          double aij = A[i2(n, i, j)], aik = A[i2(n, i, k)], ajk = A[i2(n, j, k)];
          double bij = B[i2(n, i, j)], bik = B[i2(n, i, k)], bjk = B[i2(n, j, k)];
          double &T = A[i3(n, i, j, k)];
          T = c[5] * ai * aj * ak + c[6] * (ai * aj * bk + ai * bj * ak + bi * aj * ak) +
              c[7] * (ai * bj * bk + bi * aj * bk + bi * bj * ak) + c[8] * bi * bj * bk +
              faa * (aij * ak + aik * aj + ajk * ai) +
              fab * (aij * bk + aik * bj + ajk * bi + bij * ak + bik * aj + bjk * ai) +
              fbb * (bij * bk + bik * bj + bjk * bi) + fa * T + fb * B[i3(n, i, j, k)];
        }
  }
  if (order >= 2) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) {
        double ai = A[2 + i], aj = A[2 + j], bi = B[2 + i], bj = B[2 + j];
        double &S = A[i2(n, i, j)];
        S = faa * ai * aj + fab * (ai * bj + aj * bi) + fbb * bi * bj + fa * S +
            fb * B[i2(n, i, j)];
      }
  }
  if (order >= 1) {
    for (int i = 0; i < n; ++i) A[2 + i] = fa * A[2 + i] + fb * B[2 + i];
  }
  A[1] = v;
  A[0] = 1;
  return kOk;
}

int nlp_tape_sweep(NlpRecord *rec, int tape_top, double *grad) {
  NlpRecord &r = *rec;
  for (int v = 0; v < r.nvars; ++v) grad[v] = 0.0;
  r.pend_a.clear();
  r.pend_r.clear();
  int code = kOk;
  double a = 1.0;
  int t = tape_top;
  auto check = [&](double x) {
    if (!(std::fabs(x) <= DBL_MAX)) code = kUndef;
  };
  try {
    while (t >= 0) {
      int cnt = r.tape_r[t];
      int first = t - cnt;
      if (cnt < 1 || first < 0) return kErrInternal;
      for (int k = 0; k < cnt - 1; ++k) {
        double pa = a * r.tape_p[first + k];
        check(pa);
        r.pend_a.push_back(pa);
        r.pend_r.push_back(r.tape_r[first + k]);
      }
      a *= r.tape_p[t - 1];
      check(a);
      int ref = r.tape_r[t - 1];
      t = t - cnt - 1;
      // Resolve the operand and the pending ones until one needs the tape.
      for (;;) {
        if (ref >= 0) {
          if (ref < r.nvars) grad[ref] += a;
        } else if (ref == -1) {
          break;
        }
        if (r.pend_a.empty()) {
          ref = -3;
          break;
        }
        a = r.pend_a.back();
        ref = r.pend_r.back();
        r.pend_a.pop_back();
        r.pend_r.pop_back();
      }
      if (ref == -3 && t >= 0) a = 1.0;  // a further independent expression
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return code;
}

int nlp_row_nonlinear_vars(NlpRecord *rec, int row, int part, int beg, int end, const double *x) {
  NlpRecord &r = *rec;
  CodePart &cp = r.part(part);
  if (row >= 0) {
    if (row >= cp.nrows) return kErrInternal;
    beg = cp.beg[row];
    end = cp.end[row];
  }
  try {
    if (static_cast<int>(r.posmap.size()) != r.nvars) r.posmap.assign(r.nvars, -1);
    for (int v : r.rowvars) r.posmap[v] = -1;
    r.rowvars.clear();
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  // The nonlinear variables of a row are those its structure pass marks.
  ExecArgs sa;
  sa.mode = 0;
  sa.part = part;
  sa.row = -1;
  sa.beg = beg;
  sa.end = end;
  sa.x = x;
  double dummy = 0;
  sa.value = &dummy;
  int saved = r.prm.quadchk;
  r.prm.quadchk = 0;
  int rc = nlp_execute(&r, sa);
  r.prm.quadchk = saved;
  if (rc != kOk) return rc;
  std::vector<int> vars;
  for (int k = r.slh[0]; k >= 0; k = r.pool.next[k])
    if (r.pool.aux[k] != 0) vars.push_back(r.pool.key[k]);
  nlp_list_free(r.pool, r.slh[0]);
  r.slh[0] = -1;
  nlp_list2_free(r.pool, &r.sqh[0]);
  std::sort(vars.begin(), vars.end());
  r.rowvars = vars;
  for (size_t p = 0; p < vars.size(); ++p) r.posmap[vars[p]] = static_cast<int>(p);
  return kOk;
}

int nlp_row_hessian(NlpRecord *rec, int row, int part, int copy, int *served) {
  NlpRecord &r = *rec;
  *served = 0;
  CodePart &cp = r.part(part);
  if (row < 0 || row >= cp.nrows) return kOk;
  int flag = cp.nlflag[row];
  if (flag != 1 && flag != 2) return kOk;
  int m = r.con.nrows;
  if (static_cast<int>(r.hess_blocks.size()) < m + 1) r.hess_blocks.resize(m + 1);
  int slot = part == 0 ? 0 : row + 1;
  int n = static_cast<int>(r.rowvars.size());
  int f = n + n * (n + 1) / 2 + 2;
  auto copy_out = [&]() {
    auto &t = r.taylor[0];
    std::fill(t.begin(), t.end(), 0.0);
    const auto &blk = r.hess_blocks[slot];
    std::copy(blk.begin(), blk.begin() + std::min<size_t>(f, blk.size()), t.begin());
  };
  if (flag == 2 && !r.hess_blocks[slot].empty()) {
    if (copy) copy_out();
    *served = 1;
    return kOk;
  }
  ExecArgs sa;
  sa.mode = 0;
  sa.part = part;
  sa.row = row;
  sa.x = r.x0.data();
  double dummy = 0;
  sa.value = &dummy;
  int saved = r.prm.quadchk;
  r.prm.quadchk = 1;
  int rc = nlp_execute(&r, sa);
  r.prm.quadchk = saved;
  if (rc != kOk) {
    cp.nlflag[row] = flag;
    return rc;
  }
  nlp_list_free(r.pool, r.slh[0]);
  r.slh[0] = -1;
  if (r.sqh[0] < 0) {
    cp.nlflag[row] = 3;
    return kOk;
  }
  if (r.hess_cap < f) {
    r.hess_cap = f;
    for (auto &b : r.hess_blocks)
      if (!b.empty()) b.resize(f, 0.0);
  }
  auto &blk = r.hess_blocks[slot];
  blk.assign(std::max(r.hess_cap, f), 0.0);
  CellPool &p = r.pool;
  for (int u = r.sqh[0]; u >= 0; u = p.next[u]) {
    int vu = p.key[u];
    for (int w = p.aux[u]; w >= 0; w = p.next[w]) {
      int vw = p.key[w];
      if (vu < 0 || vw < 0) continue;
      int pu = r.posmap[vu], pw = r.posmap[vw];
      if (pu < 0 || pw < 0) continue;
      int P = std::max(pu, pw), Q = std::min(pu, pw);
      blk[n + 2 + P * (P + 1) / 2 + Q] = vu == vw ? 2 * p.coef[w] : p.coef[w];
    }
  }
  nlp_list2_free(p, &r.sqh[0]);
  cp.nlflag[row] = 2;
  if (copy) copy_out();
  *served = 1;
  return kOk;
}

int nlp_build_linear_entry_lists(NlpRecord *rec) {
  NlpRecord &r = *rec;
  int n = r.nvars, m = r.con.nrows;
  size_t nnz = r.mat_val.size();
  try {
    r.lin_head.assign(m + 1, 0);
    r.lin_next.assign(n + nnz, 0);
    r.lin_var.assign(n + nnz, 0);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  for (int v = 0; v < n && v < static_cast<int>(r.obj_dense.size()); ++v) {
    double c = r.obj_dense[v];
    if (c == 0.0) continue;  // a NaN counts as nonzero
    r.lin_var[v] = v;
    r.lin_next[v] = r.lin_head[0];
    r.lin_head[0] = v + 1;
  }
  if (r.mat_beg.size() < static_cast<size_t>(n + 1)) return kOk;
  for (int col = 0; col < n; ++col) {
    for (int e = r.mat_beg[col]; e < r.mat_beg[col + 1]; ++e) {
      if (r.mat_val[e] == 0.0) continue;
      int row = r.mat_row[e];
      r.lin_var[n + e] = col;
      r.lin_next[n + e] = r.lin_head[row + 1];
      r.lin_head[row + 1] = e + 1;
    }
  }
  return kOk;
}

int nlp_taylor_gradient_out(NlpRecord *rec, int part, int row, double *grad) {
  NlpRecord &r = *rec;
  const auto &s = r.taylor_scratch;
  for (size_t p = 0; p < r.rowvars.size(); ++p) grad[r.rowvars[p]] = s[2 + p];
  if (row < 0 || r.lin_head.empty()) return kOk;
  int n = r.nvars;
  // A variable of the row's nonlinear list already has its whole derivative.
  if (part == 0) {
    for (int k = r.lin_head[0]; k > 0; k = r.lin_next[k - 1]) {
      int v = r.lin_var[k - 1];
      if (r.posmap[v] < 0) grad[v] = r.obj_dense[v];
    }
    return kOk;
  }
  if (row + 1 >= static_cast<int>(r.lin_head.size())) return kErrInternal;
  for (int k = r.lin_head[row + 1]; k > 0; k = r.lin_next[n + k - 1]) {
    int e = k - 1;
    if (r.mat_row[e] != row) return kErrInternal;
    int v = r.lin_var[n + e];
    if (r.posmap[v] < 0) grad[v] = r.mat_val[e];
  }
  return kOk;
}

}  // namespace pxnlp
