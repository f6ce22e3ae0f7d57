/*
 * lnz_builder.cpp - the instruction-code builder: appending instructions,
 * raw words, numbers and copied code ranges to a code part, adding
 * auxiliary variables, closing rows, and compacting a model's two code parts
 * after rewriting. Every writer of instruction code goes through these
 * functions so that the growth rules and row invariants hold in one place.
 */
#include <algorithm>
#include <cmath>
#include <new>

#include "lnz_int.h"

namespace pxnlp {

int lnz_op_has_operand(int op) {
  switch (op) {
    case EP_USER: case EP_SUM: case EP_AVG: case EP_MIN: case EP_MAX: case EP_NPV:
    case EP_VAND: case EP_VOR: case EP_PUSH_NUM: case EP_PUSH_VAR: case EP_MULTINV:
    case EP_USRCOD: case EP_SUMIF: case EP_VMULT: case EP_PUSH_STR: case EP_PUSH_SPAR:
    case EP_MLTNMINV: case EP_STDEV: case EP_QUADPROD: case EP_LOGSUMEXP: case EP_LOGSUMAEXP:
      return 1;
    default:
      return 0;
  }
}

int lnz_op_has_two_operands(int op) { return op == EP_SUMPROD || op == EP_VLOOKUP ? 1 : 0; }

int lnz_op_has_block(int op) {
  switch (op) {
    case EP_VPUSH_NUM: case EP_VPUSH_VAR: case EP_VPUSH_STR: case EP_LSQ: case EP_POSD:
    case EP_SETS: case EP_CARD: case EP_ALLDIFF:
      return 1;
    default:
      return 0;
  }
}

int lnz_is_int_type(char t) { return t == 'I' || t == 'B' ? 1 : 0; }

int lnz_instr_length(const int *code, int pos) {
  int op = code[pos];
  if (lnz_op_has_operand(op)) return 2;
  if (lnz_op_has_two_operands(op)) return 3;
  long long n = 1;
  switch (op) {
    case EP_VPUSH_NUM: case EP_VPUSH_VAR: case EP_VPUSH_STR:
      n = static_cast<long long>(code[pos + 1]) + 2;
      break;
    case EP_LSQ: {
      long long a = code[pos + 1], k = code[pos + 2];
      n = 3 + a + (a + 1) * k;
      break;
    }
    case EP_POSD: n = 3 + 3LL * code[pos + 2]; break;
    case EP_SETS: case EP_CARD: n = 3LL + code[pos + 2]; break;
    case EP_ALLDIFF: n = 4LL + code[pos + 1]; break;
    default: return 1;
  }
  // Counts that make no instruction (negative or past any code) give 0.
  return n >= 1 && n <= 2147483647LL ? static_cast<int>(n) : 0;
}

int lnz_instr_length_in(const int *code, int pos, int end) {
  int op = code[pos];
  int need = 1;
  if (lnz_op_has_operand(op) || op == EP_VPUSH_NUM || op == EP_VPUSH_VAR || op == EP_VPUSH_STR ||
      op == EP_ALLDIFF)
    need = 2;
  else if (lnz_op_has_two_operands(op) || lnz_op_has_block(op))
    need = 3;
  if (pos + need > end) return 0;
  int n = lnz_instr_length(code, pos);
  return n >= 1 && static_cast<long long>(pos) + n <= end ? n : 0;
}

int32_t lnz_round_int(double x) {
  double ip = std::floor(x);
  if (x - ip >= 0.9999999999) ip += 1.0;
  // Written as a negated test so that a NaN saturates too instead of
  // reaching the int conversion, which is undefined for it.
  if (!(std::fabs(ip) < 2147483647.0)) return 2147483647;
  return static_cast<int32_t>(ip);
}

namespace {

// Capacity rule of single-word appends and copies: doubling below 100000
// words, then growth by a tenth, until `need` words fit.
[[nodiscard]] int grow_code_to(CodePart &cp, long need) {
  long cap = std::max(cp.codecap, 1);
  while (cap < need) cap = cap < 100000 ? cap * 2 : static_cast<long>(cap * 1.1);
  if (cap > cp.codecap || static_cast<long>(cp.own.size()) < cap) {
    if (cap > 2147483647L) return kErrNoMem;
    try {
      cp.own.resize(cap, 0);
    } catch (const std::bad_alloc &) {
      return kErrNoMem;
    }
    cp.codecap = static_cast<int>(cap);
  }
  return kOk;
}

[[nodiscard]] int grow_rows(CodePart &cp, int need_rows) {
  int cap = std::max(cp.rowcap, 1);
  while (need_rows + 2 >= cap) cap *= 2;
  size_t sz = static_cast<size_t>(cap) + 1;
  try {
    if (cap > cp.rowcap || cp.beg.size() < sz) {
      cp.beg.resize(sz, 0);
      cp.end.resize(sz, 0);
      cp.len.resize(sz, 0);
      cp.type.resize(sz, 0);
      cp.prop.resize(sz, 0);
      cp.nlflag.resize(sz, 0);
      cp.rowflags.resize(sz, 0);
      cp.rowval.resize(sz, 0.0);
      cp.rowcap = cap;
    }
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  return kOk;
}

}  // namespace

int lnz_own_code(CodePart &cp) {
  if (!cp.ext) return kOk;
  try {
    std::vector<int> copy(cp.ext, cp.ext + cp.codelen);
    copy.resize(std::max(cp.codelen, 64), 0);
    cp.own.swap(copy);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  cp.ext = nullptr;
  cp.codecap = static_cast<int>(cp.own.size());
  return kOk;
}

int lnz_push_op(CodePart &cp, int op, int operand) {
  if (cp.codelen + 3 >= cp.codecap || static_cast<int>(cp.own.size()) < cp.codecap) {
    long cap = std::max(cp.codecap, 1);
    while (cp.codelen + 3 >= cap) cap *= 2;
    int rc = grow_code_to(cp, cap);
    if (rc != kOk) return rc;
  }
  cp.own[cp.codelen++] = op;
  if (lnz_op_has_operand(op)) cp.own[cp.codelen++] = operand;
  if (lnz_op_has_two_operands(op)) return kErrSyntax;
  return kOk;
}

int lnz_push_word(CodePart &cp, int word) {
  int rc = grow_code_to(cp, static_cast<long>(cp.codelen) + 1);
  if (rc != kOk) return rc;
  cp.own[cp.codelen++] = word;
  return kOk;
}

int lnz_add_number(NlpRecord &r, double v, int *idx) {
  if (idx) {
    if (v == 1.0) return *idx = kNumOne, kOk;
    if (v == -1.0) return *idx = kNumMinusOne, kOk;
    if (v == 0.0) return *idx = kNumZero, kOk;
  }
  try {
    r.nums.push_back(v);
  } catch (const std::bad_alloc &) {
    if (idx) *idx = -1;
    return kErrNoMem;
  }
  r.nums_added++;
  if (idx) *idx = static_cast<int>(r.nums.size()) - 1;
  return kOk;
}

double lnz_number_value(const NlpRecord &r, int idx) {
  switch (idx) {
    case kNumZero: return 0.0;
    case kNumMinusOne: return -1.0;
    case kNumOne: return 1.0;
    case -5: return r.cst.zero_tol;
    case -4: return r.cst.large_slope;
    case kNumHuge: return r.cst.undef_value;
    case kNumDelta: return r.cst.delta;
    case kNumBigM: return r.cst.big_m;
    default:
      return idx >= 0 && idx < static_cast<int>(r.nums.size()) ? r.nums[idx] : 0.0;
  }
}

int lnz_push_number(CodePart &cp, NlpRecord &r, double v) {
  int rc = lnz_add_number(r, v, nullptr);
  if (rc != kOk) return rc;
  return lnz_push_op(cp, EP_PUSH_NUM, static_cast<int>(r.nums.size()) - 1);
}

int lnz_copy_code(const CodePart &src, CodePart &dst, int from, int to) {
  if (from >= to) return kOk;
  int rc = grow_code_to(dst, static_cast<long>(dst.codelen) + (to - from));
  if (rc != kOk) return rc;
  // Indices, not pointers: src may be dst, whose array may just have moved.
  const int *s = src.code();
  for (int k = from; k < to; ++k) dst.own[dst.codelen++] = s[k];
  return kOk;
}

int lnz_add_aux_var(NlpRecord &r, double lo, double hi, char type, int *idx) {
  try {
    r.var_id.push_back(~r.naux);
    r.lb.push_back(lo);
    r.ub.push_back(hi);
    r.x0.push_back(lnz_is_int_type(type) ? lo : (lo + hi) * 0.5);
    r.vtype.push_back(type);
  } catch (const std::bad_alloc &) {
    size_t n = static_cast<size_t>(r.nvars);
    r.var_id.resize(n);
    r.lb.resize(n);
    r.ub.resize(n);
    r.x0.resize(n);
    r.vtype.resize(n);
    return kErrNoMem;
  }
  *idx = r.nvars++;
  r.naux++;
  if (lnz_is_int_type(type)) r.nint++;
  return kOk;
}

int lnz_begin_row(CodePart &cp, char type) {
  int rc = grow_rows(cp, cp.nrows);
  if (rc != kOk) return rc;
  int i = cp.nrows;
  cp.end[i] = cp.codelen;
  cp.beg[i + 1] = cp.codelen;
  cp.len[i] = cp.end[i] - cp.beg[i];
  cp.type[i] = type;
  cp.nlflag[i] = 0;
  cp.rowflags[i] = 0;
  cp.rows_added++;
  cp.nrows++;
  return kOk;
}

namespace {

// Rebuilds the rows of one part from a copy of its code, dropping EP_NO_OP
// words (and EP_USRCOD with flag 2, empty rows with flag 1). `dflt` is the
// type of the zero row written when no row is left; 0 writes none.
[[nodiscard]] int rebuild_part(CodePart &cp, int flags, char dflt) {
  int rc = lnz_own_code(cp);
  if (rc != kOk) return rc;
  std::vector<int> old;
  try {
    old.assign(cp.own.begin(), cp.own.begin() + cp.codelen);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  int nold = cp.nrows;
  cp.codelen = 0;
  cp.nrows = 0;
  for (int i = 0; i < nold; ++i) {
    int start = cp.codelen;
    for (int pc = cp.beg[i]; pc < cp.end[i];) {
      int op = old[pc];
      if (op == EP_NO_OP) {
        ++pc;
        continue;
      }
      int n = lnz_instr_length_in(old.data(), pc, cp.end[i]);
      if (n < 1) n = cp.end[i] - pc;  // a cut instruction: the rest of the row
      if (op == EP_USRCOD && (flags & 2)) {
        pc += n;
        continue;
      }
      for (int k = 0; k < n; ++k) {
        rc = lnz_push_word(cp, old[pc + k]);
        if (rc != kOk) return rc;
      }
      pc += n;
    }
    if ((flags & 1) && cp.codelen == start) continue;
    int k = cp.nrows;
    cp.beg[k] = start;
    cp.end[k] = cp.codelen;
    cp.len[k] = cp.codelen - start;
    cp.type[k] = cp.type[i];
    cp.prop[k] = cp.prop[i];
    cp.nlflag[k] = cp.nlflag[i];
    cp.rowflags[k] = cp.rowflags[i];
    cp.nrows++;
  }
  if (cp.nrows == 0 && nold > 0 && dflt) {
    cp.beg[0] = cp.codelen;
    rc = lnz_push_op(cp, EP_PUSH_NUM, kNumZero);
    if (rc == kOk) rc = lnz_begin_row(cp, dflt);
    if (rc != kOk) return rc;
  }
  if (static_cast<int>(cp.beg.size()) <= cp.nrows) {
    rc = grow_rows(cp, cp.nrows);
    if (rc != kOk) return rc;
  }
  cp.beg[cp.nrows] = cp.codelen;
  cp.own.resize(cp.codelen);
  cp.own.shrink_to_fit();
  cp.codecap = cp.codelen;
  return kOk;
}

}  // namespace

int lnz_compact_part(CodePart &cp) { return rebuild_part(cp, 0, 0); }

int lnz_compact_code(PXmodel *m, int flags) {
  NlpRecord *r = rec_of(m);
  if (!r || !r->il_loaded) return kErrNoInstr;
  int rc = rebuild_part(r->obj, flags, 'L');
  if (rc == kOk) rc = rebuild_part(r->con, flags, 'E');
  return rc;
}

}  // namespace pxnlp
