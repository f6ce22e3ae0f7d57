/*
 * lnz_int.h - internal header of the linearization: the instruction-code
 * builder through which instruction lists are appended to and rewritten
 * (code parts, number table, auxiliary variables, row closing, compaction),
 * the operator walk's state and the operator rewrites it calls. Only files
 * of optlib/nlp include it.
 */
#ifndef PX_NLP_LNZ_INT_H
#define PX_NLP_LNZ_INT_H

#include <cstdint>
#include <vector>

#include "nlp_model.h"

namespace pxnlp {

// Reserved number references: -8 is 0, -7 is -1, -6 is 1, -1..-5 the five
// linearization constants of the record.
enum : int {
  kNumBigM = -1, kNumDelta = -2, kNumHuge = -3, kNumOne = -6, kNumMinusOne = -7, kNumZero = -8
};

// ---- builder (lnz_builder.cpp) ----
int lnz_op_has_operand(int op);
int lnz_op_has_two_operands(int op);
int lnz_op_has_block(int op);
int lnz_is_int_type(char t);
// Words of the instruction at code[pos] as the operator walk counts them.
int lnz_instr_length(const int *code, int pos);
// The same when the instruction lies wholly before end, else 0.
int lnz_instr_length_in(const int *code, int pos, int end);
int32_t lnz_round_int(double x);

// Makes sure the part holds its own copy of its code (rewriting needs one).
[[nodiscard]] int lnz_own_code(CodePart &cp);
[[nodiscard]] int lnz_push_op(CodePart &cp, int op, int operand);
[[nodiscard]] int lnz_push_word(CodePart &cp, int word);
[[nodiscard]] int lnz_push_number(CodePart &cp, NlpRecord &r, double v);
// Appends v to the number table; with idx given 1, -1 and 0 map to the
// reserved references and add nothing.
[[nodiscard]] int lnz_add_number(NlpRecord &r, double v, int *idx);
double lnz_number_value(const NlpRecord &r, int idx);
// Appends the words [from, to) of src to dst (src may be dst).
[[nodiscard]] int lnz_copy_code(const CodePart &src, CodePart &dst, int from, int to);
[[nodiscard]] int lnz_add_aux_var(NlpRecord &r, double lo, double hi, char type, int *idx);
[[nodiscard]] int lnz_begin_row(CodePart &cp, char type);
// flags: 1 drops rows that come out empty, 2 drops EP_USRCOD instructions.
[[nodiscard]] int lnz_compact_code(PXmodel *m, int flags);
// Drops the EP_NO_OP words of every row of one part, keeping all rows.
[[nodiscard]] int lnz_compact_part(CodePart &cp);

// ---- operator walk (lnz_driver.cpp) and rewrites (lnz_rewrite_*.cpp) ----
struct LnzWalk {
  PXmodel *m = nullptr;
  NlpRecord *r = nullptr;
  int part = 0;
  CodePart *cp = nullptr;  // the walked part
  int level = 1;
  int row = 0;
  int row_end = 0;
  std::vector<int> beg, cnt;  // per stack entry: code begin and variable count
  int top = -1;
  int jx_consistent = 0;
  double inttol = 1e-6;
  double flttol = 1e-10;
};

// Counts that a failed rewrite puts back.
struct LnzMark {
  int nvars, naux, nint, rows;
};
LnzMark lnz_mark(const LnzWalk &w);
void lnz_rollback(LnzWalk &w, const LnzMark &k);

// Interval of the walked part's words [b, e) over the variable bounds.
[[nodiscard]] int lnz_bounds(LnzWalk &w, int b, int e, double *lo, double *hi);
// End of stack entry k's code (the next entry's begin, or pos for the top).
inline int lnz_entry_end(const LnzWalk &w, int k, int pos) {
  return k < w.top ? w.beg[k + 1] : pos;
}
// Variable index when [b, e) is one EP_PUSH_VAR followed only by EP_NO_OP.
int lnz_single_var(const LnzWalk &w, int b, int e);
// Writes EP_PUSH_VAR v at s and blanks the words through last (inclusive).
void lnz_replace(LnzWalk &w, int s, int last, int op, int operand);

[[nodiscard]] int lnz_lin_abs(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_min_max(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_not(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_and_or(LnzWalk &w, int end, int kind);
[[nodiscard]] int lnz_lin_product(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_power(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_mod(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_int(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_floor(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_sign(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_compare(LnzWalk &w, int *pos);
[[nodiscard]] int lnz_lin_equal(LnzWalk &w, int pos);
[[nodiscard]] int lnz_lin_if(LnzWalk &w, int pos);

// Writes rows into the constraints part; the first error sticks and every
// later call does nothing, so a row reads as one chain of calls.
struct LnzEmit {
  LnzWalk &w;
  int rc = kOk;
  explicit LnzEmit(LnzWalk &walk) : w(walk) {}
  CodePart &con() { return w.r->con; }
  LnzEmit &op(int o) {
    if (rc == kOk) rc = lnz_push_op(con(), o, 0);
    return *this;
  }
  LnzEmit &var(int v) {
    if (rc == kOk) rc = lnz_push_op(con(), EP_PUSH_VAR, v);
    return *this;
  }
  LnzEmit &num(int idx) {
    if (rc == kOk) rc = lnz_push_op(con(), EP_PUSH_NUM, idx);
    return *this;
  }
  // c * v with c a number reference.
  LnzEmit &term(int idx, int v) { return num(idx).var(v).op(EP_MULTIPLY); }
  // A copy of the walked part's words [b, e).
  LnzEmit &code(int b, int e) {
    if (rc == kOk) rc = lnz_copy_code(*w.cp, con(), b, e);
    return *this;
  }
  LnzEmit &row(char type) {
    if (rc == kOk) rc = lnz_begin_row(con(), type);
    return *this;
  }
  // Number reference of v: 1, -1 and 0 reserved, anything else a new entry.
  int idx(double v) {
    int i = kNumZero;
    if (rc == kOk) rc = lnz_add_number(*w.r, v, &i);
    return i;
  }
  int aux(double lo, double hi, char type) {
    int i = 0;
    if (rc == kOk) rc = lnz_add_aux_var(*w.r, lo, hi, type, &i);
    return i;
  }
};

// Reference and value of the tolerance epsilon of the rewrites: 2^-51 as a
// new entry when exact consistency is asked for, else delta.
void lnz_epsilon(LnzEmit &e, int *idx, double *value);

[[nodiscard]] int lnz_linearize(PXmodel *m, int level);
// 1 when the row's code is a linear expression (sums, differences and
// constant multiples of variables), else 0.
int lnz_row_is_linear(const CodePart &cp, int row);

// ---- model reduction helpers (mol_csc.cpp) ----
// 1 when -limit < x < limit and x's fractional part is at most tol.
int mol_is_integral_tol(double x, double tol, double limit);
// Row-wise copy of a column-wise m x n matrix: m + 1 row starts, then per
// entry its column and value, each row's entries by increasing column.
// 2010 for missing arrays, 2012 for a row index outside 0..m-1.
[[nodiscard]] int mol_csc_transpose(int m, int n, const int *colbeg, const int *collen,
                                    const int *rowidx, const double *val, int *rowbeg,
                                    int *colidx, double *rowval);
// The same for a matrix given by n + 1 begin offsets only.
[[nodiscard]] int mol_csc_transpose_beg(int m, int n, const int *colbeg, const int *rowidx,
                                        const double *val, int *rowbeg, int *colidx,
                                        double *rowval);
// Row-wise index into the column-wise arrays: m + 1 row starts, then per
// row-wise entry its column and its position in rowidx.
[[nodiscard]] int mol_row_index(int m, int n, const int *colbeg, const int *collen,
                                const int *rowidx, int *rowbeg, int *colof, int *posof);

}  // namespace pxnlp

#endif
