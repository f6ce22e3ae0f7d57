// The instruction-code builder (growth rules, numbers, auxiliary variables,
// rows, compaction), the linearization's error codes on bad rows, and the
// relaxation and reduction steps of the load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../nlp/nlp_test_util.h"
#include "nlp/lnz_int.h"
#include "pexor.h"

namespace {

using namespace pxnlp;

CodePart empty_part(int codecap, int rowcap) {
  CodePart cp;
  cp.own.assign(codecap, 0);
  cp.codecap = codecap;
  cp.rowcap = rowcap;
  for (auto *v : {&cp.beg, &cp.end, &cp.len, &cp.nlflag, &cp.rowflags, &cp.prop})
    v->assign(rowcap + 1, 0);
  cp.type.assign(rowcap + 1, 0);
  cp.rowval.assign(rowcap + 1, 0.0);
  return cp;
}

TEST(CodeBuilder, GrowthRules) {
  CodePart cp = empty_part(8, 1);
  cp.codelen = 5;  // 5 + 3 reaches the capacity: doubles before the write
  ASSERT_EQ(lnz_push_op(cp, EP_PUSH_VAR, 7), kOk);
  EXPECT_EQ(cp.codecap, 16);
  EXPECT_EQ(cp.codelen, 7);
  EXPECT_EQ(cp.own[5], EP_PUSH_VAR);
  EXPECT_EQ(cp.own[6], 7);
  ASSERT_EQ(lnz_push_op(cp, EP_PLUS, 99), kOk);  // no operand word
  EXPECT_EQ(cp.codelen, 8);
  EXPECT_EQ(lnz_push_op(cp, EP_SUMPROD, 0), kErrSyntax);
  EXPECT_EQ(cp.own[8], EP_SUMPROD);

  CodePart big = empty_part(100000, 1);
  big.codelen = 100000;
  ASSERT_EQ(lnz_push_word(big, 5), kOk);
  EXPECT_EQ(big.codecap, 110000);
  CodePart below = empty_part(99999, 1);
  below.codelen = 99999;
  ASSERT_EQ(lnz_push_word(below, 5), kOk);
  EXPECT_EQ(below.codecap, 199998);
}

TEST(CodeBuilder, NumbersVariablesAndRows) {
  NlpRecord r;
  r.nums = {4.0};
  int idx = 0;
  for (auto [v, want] : std::vector<std::pair<double, int>>{{1.0, -6}, {-1.0, -7}, {0.0, -8}}) {
    ASSERT_EQ(lnz_add_number(r, v, &idx), kOk);
    EXPECT_EQ(idx, want);
  }
  EXPECT_EQ(r.nums.size(), 1u);
  CodePart cp = empty_part(64, 4);
  ASSERT_EQ(lnz_push_number(cp, r, 1.0), kOk);  // always a new entry
  EXPECT_EQ(cp.own[1], 1);
  EXPECT_EQ(r.nums.size(), 2u);
  EXPECT_EQ(lnz_number_value(r, -1), r.cst.big_m);
  EXPECT_EQ(lnz_number_value(r, 1), 1.0);

  r.nvars = 2;
  r.var_id = {10, 11};
  r.lb = r.ub = r.x0 = {0, 0};
  r.vtype = {'C', 'C'};
  int v[3];
  ASSERT_EQ(lnz_add_aux_var(r, -1e30, 1e30, 'C', &v[0]), kOk);
  ASSERT_EQ(lnz_add_aux_var(r, 2, 6, 'C', &v[1]), kOk);
  ASSERT_EQ(lnz_add_aux_var(r, 0, 1, 'B', &v[2]), kOk);
  EXPECT_EQ(v[2], 4);
  EXPECT_EQ(r.var_id[4], -3);
  EXPECT_EQ(r.x0[2], 0.0);
  EXPECT_EQ(r.x0[3], 4.0);
  EXPECT_EQ(r.x0[4], 0.0);
  EXPECT_EQ(r.nint, 1);

  ASSERT_EQ(lnz_begin_row(cp, 'E'), kOk);
  ASSERT_EQ(lnz_begin_row(cp, 'L'), kOk);  // an empty row
  ASSERT_EQ(lnz_push_op(cp, EP_PUSH_VAR, 0), kOk);
  ASSERT_EQ(lnz_begin_row(cp, 'G'), kOk);  // grows the row arrays
  EXPECT_EQ(cp.nrows, 3);
  EXPECT_EQ(cp.len[0], 2);
  EXPECT_EQ(cp.len[1], 0);
  EXPECT_EQ(cp.beg[2], 2);
  EXPECT_EQ(cp.end[2], 4);
  EXPECT_EQ(cp.type[2], 'G');
  EXPECT_GE(cp.rowcap, 8);
}

struct RecordModel {
  pPXenv env = nullptr;
  pPXmodel m = nullptr;
  NlpRecord *r = nullptr;
  RecordModel() {
    int rc = 0;
    env = PXcreateEnv(&rc, nullptr);
    m = PXcreateModel(env, &rc);
    if (ensure_rec(m, &r) != 0) r = nullptr;
  }
  ~RecordModel() {
    if (m) (void)PXdeleteModel(&m);
    if (env) (void)PXdeleteEnv(&env);
  }
  // Rows given as raw words.
  void set(CodePart &cp, const std::vector<std::vector<int>> &rows, char type) {
    cp = empty_part(1, static_cast<int>(rows.size()) + 1);
    cp.own.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
      cp.beg[i] = static_cast<int>(cp.own.size());
      cp.own.insert(cp.own.end(), rows[i].begin(), rows[i].end());
      cp.end[i] = static_cast<int>(cp.own.size());
      cp.len[i] = static_cast<int>(rows[i].size());
      cp.type[i] = type;
      cp.nlflag[i] = 1;
    }
    cp.nrows = static_cast<int>(rows.size());
    cp.codelen = cp.codecap = static_cast<int>(cp.own.size());
  }
};

TEST(CodeBuilder, Compaction) {
  RecordModel t;
  ASSERT_NE(t.r, nullptr);
  NlpRecord &r = *t.r;
  r.nvars = 2;
  r.il_loaded = 1;
  const std::vector<int> usrcod = {EP_USRCOD, 49152, EP_PUSH_VAR, 0};
  t.set(r.obj, {{EP_NO_OP, EP_NO_OP}}, 'G');
  t.set(r.con, {{EP_NO_OP}, usrcod, {EP_PUSH_VAR, 1, EP_NO_OP, EP_PUSH_NUM, -6, EP_PLUS}}, 'L');
  ASSERT_EQ(lnz_compact_code(t.m, 0), kOk);  // nothing dropped but blanks
  EXPECT_EQ(r.con.nrows, 3);
  EXPECT_EQ(r.con.len[0], 0);
  EXPECT_EQ(r.con.len[1], 4);
  EXPECT_EQ(r.con.len[2], 5);
  EXPECT_EQ(r.con.codecap, r.con.codelen);
  EXPECT_EQ(r.obj.nrows, 1);

  ASSERT_EQ(lnz_compact_code(t.m, 2), kOk);  // markers go, empty rows stay
  EXPECT_EQ(r.obj.nrows, 1);
  EXPECT_EQ(r.obj.type[0], 'G');
  ASSERT_EQ(r.con.nrows, 3);
  EXPECT_EQ(r.con.len[1], 2);
  EXPECT_EQ(r.con.own[r.con.beg[1]], EP_PUSH_VAR);
  EXPECT_EQ(r.con.beg[2], 2);

  t.set(r.obj, {{EP_NO_OP, EP_NO_OP}}, 'G');
  t.set(r.con, {{EP_NO_OP}}, 'L');
  ASSERT_EQ(lnz_compact_code(t.m, 1), kOk);  // every row emptied: a zero row
  ASSERT_EQ(r.obj.nrows, 1);
  EXPECT_EQ(r.obj.type[0], 'L');
  EXPECT_EQ(r.obj.own[1], kNumZero);
  ASSERT_EQ(r.con.nrows, 1);
  EXPECT_EQ(r.con.type[0], 'E');
  EXPECT_EQ(r.con.codecap, 2);
}

TEST(Linearize, BadRowsAndMissingLists) {
  EXPECT_EQ(PXlinearizeModel(nullptr, 2), 2010);
  RecordModel empty;
  pxnlp::drop_rec(empty.m);
  EXPECT_EQ(PXlinearizeModel(empty.m, 2), 2033);
  EXPECT_EQ(PXsuboutModel(empty.m), 2033);
  EXPECT_EQ(PXconvexrelaxModel(empty.m, 1), 2033);

  const std::vector<std::vector<int>> bad = {
      {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1},            // two values left
      {EP_PUSH_VAR, 0, EP_PLUS},                   // too few operands
      {EP_VPUSH_VAR, 1, 0},                        // vector push
      {EP_PUSH_VAR, 0, 1000},                      // no such opcode
      {EP_PUSH_VAR, 0, EP_PUSH_VAR, 1, EP_MIN, 0}  // counted operator without operands
  };
  for (const auto &row : bad) {
    RecordModel t;
    NlpRecord &r = *t.r;
    r.nvars = 2;
    r.lb = r.x0 = {0, 0};
    r.ub = {1, 1};
    r.vtype = {'C', 'C'};
    r.il_loaded = 1;
    t.set(r.obj, {{EP_PUSH_VAR, 0}}, 'L');
    t.set(r.con, {row}, 'L');
    EXPECT_EQ(PXlinearizeModel(t.m, 2), 2067) << "row of " << row.size() << " words";
  }
}

// A row of sin(x0) + x1 plus a linear one, for the relaxation and reduction steps.
int load_small(pPXmodel m, bool nonlinear) {
  std::vector<double> nums;
  std::vector<int> obj = nlptest::rpn(nonlinear ? "x0 EP_SIN x1 +" : "x0 x1 +", nums);
  std::vector<int> con = nlptest::rpn("x0 x1 + 1 -", nums);
  std::vector<int> code(obj);
  code.insert(code.end(), con.begin(), con.end());
  int sense = 1, ob = 0, ol = static_cast<int>(obj.size()), cb = ol,
      cl = static_cast<int>(con.size());
  char ct[] = "G";
  double lb[] = {0, 0}, ub[] = {4, 4};
  return PXloadNLPCode(m, 1, 1, 2, static_cast<int>(nums.size()), &sense, ct, nullptr,
                       code.data(), static_cast<int>(code.size()), nullptr, nums.data(), nullptr,
                       &ob, &ol, &cb, &cl, lb, ub);
}

TEST(LoadSteps, RelaxationAndReduction) {
  {  // A linear model is its own relaxation.
    RecordModel t;
    ASSERT_EQ(PXsetModelIntParameter(t.m, PX_IPARAM_NLP_CONVEXRELAX, 1), 0);
    EXPECT_EQ(load_small(t.m, false), 0);
  }
  {  // A nonlinear row cannot be relaxed here: the load says so.
    RecordModel t;
    ASSERT_EQ(PXsetModelIntParameter(t.m, PX_IPARAM_NLP_CONVEXRELAX, 1), 0);
    EXPECT_EQ(load_small(t.m, true), 2029);
    EXPECT_EQ(pxnlp::rec_of(t.m), nullptr);
  }
  {  // The reduction keeps the model and is switched off after it ran.
    RecordModel t;
    ASSERT_EQ(PXsetModelIntParameter(t.m, PX_IPARAM_NLP_LINEARZ, 1), 0);
    ASSERT_EQ(PXsetModelIntParameter(t.m, PX_IPARAM_INSTRUCT_SUBOUT, 1), 0);
    ASSERT_EQ(load_small(t.m, true), 0);
    int s = -1, nc = 0, nv = 0;
    ASSERT_EQ(PXgetModelIntParameter(t.m, PX_IPARAM_INSTRUCT_SUBOUT, &s), 0);
    EXPECT_EQ(s, 0);
    ASSERT_EQ(PXgetIntInfo(t.m, PX_IINFO_NUM_CONS, &nc), 0);
    ASSERT_EQ(PXgetIntInfo(t.m, PX_IINFO_NUM_VARS, &nv), 0);
    EXPECT_EQ(nc, 1);
    EXPECT_EQ(nv, 2);
    EXPECT_EQ(PXsuboutModel(t.m), 0);
  }
}

}  // namespace
