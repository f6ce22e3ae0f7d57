// Instruction-list models through copies, added and deleted variables and
// constraints: the record keeps one row per model row and one variable per
// column, rows evaluate to their hand values afterwards, and the store's
// nonlinear structure follows the matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nlpstore_fixture.h"

using nlpstore::IlModel;
using nlpstore::Lib;

namespace {

// The instruction-list model as the library hands it back.
struct Read {
  int sense = 0, ncode = 0, obeg = 0, olen = 0;
  std::vector<int> code, cbeg, clen;
  std::vector<double> nums, lb, ub;
  std::string ctype, vtype;
};

Read read_instruct(pPXmodel m) {
  Read r;
  int len = 0, nn = 0, nv = 0, nc = 0;
  EXPECT_EQ(PXgetInfo(m, 11057, &len), 0);
  EXPECT_EQ(PXgetInfo(m, 11058, &nn), 0);
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_VARS, &nv), 0);
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_CONS, &nc), 0);
  r.code.assign(len, 0);
  r.nums.assign(nn, 0.0);
  r.cbeg.assign(nc, 0);
  r.clen.assign(nc, 0);
  r.lb.assign(nv, 0.0);
  r.ub.assign(nv, 0.0);
  r.ctype.assign(nc, ' ');
  r.vtype.assign(nv, ' ');
  EXPECT_EQ(PXgetInstruct(m, &r.sense, r.ctype.data(), r.vtype.data(), r.code.data(), &r.ncode,
                          nullptr, r.nums.data(), nullptr, &r.obeg, &r.olen, r.cbeg.data(),
                          r.clen.data(), r.lb.data(), r.ub.data()),
            0);
  return r;
}

// Value of a row (-1 = objective) of the loaded instruction list at x.
double row_value(pPXmodel m, int row, std::vector<double> x) {
  double v = NAN;
  int rc = PXexecuteInstruct(m, 1, row < 0 ? 0 : 1, row < 0 ? 0 : row, 0, 0, 0, x.data(),
                             nullptr, nullptr, &v, nullptr, nullptr, nullptr);
  EXPECT_EQ(rc, 0) << "row " << row;
  return v;
}

struct Structure {
  std::vector<int> beg, rows, objv;
  std::vector<char> flags;
  int nobj = 0;
};

Structure nlp_structure(pPXmodel m) {
  int nv = 0, nc = 0, nnz = 0;
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_VARS, &nv), 0);
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_CONS, &nc), 0);
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_NLP_NONZ, &nnz), 0);
  Structure s;
  s.beg.assign(nv + 1, -1);
  s.rows.assign(nnz + 1, -1);
  s.objv.assign(nv + 1, -1);
  s.flags.assign(nc + 1, 9);
  EXPECT_EQ(PXgetNLPData(m, s.beg.data(), nullptr, nullptr, s.rows.data(), &s.nobj,
                         s.objv.data(), nullptr, s.flags.data()),
            0);
  s.rows.resize(nnz);
  s.objv.resize(s.nobj);
  s.flags.resize(nc);
  return s;
}

int info(pPXmodel m, int id) {
  int v = -1;
  EXPECT_EQ(PXgetInfo(m, id, &v), 0);
  return v;
}

// small_model with a fourth variable that enters only linearly:
// max x0*x1 + x2 + 3 x3;  row 1 also holds x3.
IlModel model_with_linear_var() {
  IlModel il(4, "x0 x1 * x2 + 3 x3 * +",
             {{'L', "x0 EP_EXP x1 + 5 -"},
              {'G', "x0 x1 + x2 + x3 + 1 -"},
              {'E', "x1 x2 * 2 -"}});
  il.sense = -1;
  il.ub = {3, 3, 3, 3};
  return il;
}

}  // namespace

// Plain and deep copies hand back the same instruction list, nonlinear
// structure and linear data as the source.
TEST(NlpChange, CopiesKeepTheInstructionList) {
  for (int mode : {PX_RAW_COPY, PX_DEEP_COPY}) {
    SCOPED_TRACE(mode);
    Lib lib;
    IlModel il = nlpstore::small_model();
    ASSERT_EQ(il.load(lib.m), 0);
    ASSERT_EQ(PXsetModelIntParameter(lib.m, PX_IPARAM_COPY_MODE, mode), 0);
    int rc = -1;
    pPXmodel c = PXcopyModel(lib.m, &rc);
    ASSERT_EQ(rc, 0);
    ASSERT_NE(c, nullptr);
    Read a = read_instruct(lib.m), b = read_instruct(c);
    EXPECT_EQ(b.code, a.code);
    EXPECT_EQ(b.nums, a.nums);
    EXPECT_EQ(b.cbeg, a.cbeg);
    EXPECT_EQ(b.clen, a.clen);
    EXPECT_EQ(b.olen, a.olen);
    EXPECT_EQ(b.sense, -1);
    EXPECT_EQ(b.ctype, a.ctype);
    EXPECT_EQ(b.lb, a.lb);
    EXPECT_EQ(b.ub, a.ub);
    Structure sa = nlp_structure(lib.m), sb = nlp_structure(c);
    EXPECT_EQ(sb.beg, sa.beg);
    EXPECT_EQ(sb.rows, sa.rows);
    EXPECT_EQ(sb.objv, sa.objv);
    EXPECT_EQ(sb.flags, sa.flags);
    // Same linear data and types.
    std::vector<double> ca(3), cb(3), ba(3), bb(3);
    std::vector<char> ta(4, 0), tb(4, 0);
    int na = 0, nb = 0;
    ASSERT_EQ(PXgetLPData(lib.m, &na, nullptr, ca.data(), ba.data(), nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr),
              0);
    ASSERT_EQ(PXgetLPData(c, &nb, nullptr, cb.data(), bb.data(), nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(na, nb);
    EXPECT_EQ(ca, cb);
    EXPECT_EQ(ba, bb);
    ASSERT_EQ(PXgetVarType(lib.m, ta.data()), 0);
    ASSERT_EQ(PXgetVarType(c, tb.data()), 0);
    EXPECT_EQ(ta, tb);
    // The copy evaluates on its own.
    EXPECT_DOUBLE_EQ(row_value(c, 2, {1, 3, 2}), 4.0);
    EXPECT_EQ(PXdeleteModel(&c), 0);
  }
}

TEST(NlpChange, AddedVariablesJoinTheirRows) {
  Lib lib;
  IlModel il = nlpstore::small_model();
  ASSERT_EQ(il.load(lib.m), 0);
  // x3 with cost 2, entries 3 in row 0 and 4 in row 1; no upper bound.
  int beg[] = {0, 2}, rows[] = {0, 1};
  double coef[] = {3, 4}, cost[] = {2};
  char type[] = "I";
  ASSERT_EQ(PXaddVariables(lib.m, 1, type, nullptr, beg, nullptr, coef, rows, cost, nullptr,
                           nullptr),
            0);
  Read r = read_instruct(lib.m);
  ASSERT_EQ(r.lb.size(), 4u);
  EXPECT_EQ(r.lb[3], 0.0);
  EXPECT_EQ(r.ub[3], 1e31);  // the record's own "no bound"
  EXPECT_EQ(r.vtype[3], 'I');
  const std::vector<double> x{1, 1, 2, 5};
  EXPECT_DOUBLE_EQ(row_value(lib.m, -1, x), 1 * 1 + 2 + 2 * 5);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 0, x), std::exp(1.0) + 1 - 5 + 3 * 5);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 1, x), 1 + 1 + 2 - 1 + 4 * 5);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 2, x), 1 * 2 - 2);
  // Without costs or entries the rows stay as they were.
  int len_before = r.ncode;
  ASSERT_EQ(PXaddVariables(lib.m, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr),
            0);
  Read r2 = read_instruct(lib.m);
  EXPECT_EQ(r2.ncode, len_before);
  EXPECT_EQ(r2.lb.size(), 6u);
}

TEST(NlpChange, AddedConstraintsBecomeRowsOfTheList) {
  Lib lib;
  IlModel il = nlpstore::small_model();
  ASSERT_EQ(il.load(lib.m), 0);
  // x0 + 2 x2 <= 7, and an empty row = 0.
  int beg[] = {0, 2, 2}, cols[] = {0, 2};
  double coef[] = {1, 2}, rhs[] = {7, 0};
  char types[] = "LE";
  ASSERT_EQ(PXaddConstraints(lib.m, 2, types, nullptr, beg, coef, cols, rhs), 0);
  Read r = read_instruct(lib.m);
  ASSERT_EQ(r.clen.size(), 5u);
  EXPECT_EQ(r.ctype, "LGELE");
  EXPECT_EQ(r.cbeg[3], r.cbeg[2] + r.clen[2]);
  const std::vector<double> x{1, 3, 2};
  EXPECT_DOUBLE_EQ(row_value(lib.m, 3, x), 1 + 2 * 2 - 7);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 4, x), 0.0);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 2, x), 3 * 2 - 2);
  // The new rows are linear in the store.
  Structure s = nlp_structure(lib.m);
  EXPECT_EQ(s.flags, (std::vector<char>{1, 0, 1, 0, 0}));
}

TEST(NlpChange, DeletedConstraintsLeaveListAndStructure) {
  Lib lib;
  IlModel il = nlpstore::small_model();
  ASSERT_EQ(il.load(lib.m), 0);
  ASSERT_EQ(PXsetConstraintProperty(lib.m, 2, 3), 0);
  const int nl_rows = info(lib.m, PX_IINFO_NUM_NLP_CONS);
  int del[] = {0};
  ASSERT_EQ(PXdeleteConstraints(lib.m, 1, del), 0);
  EXPECT_EQ(info(lib.m, PX_IINFO_NUM_NLP_CONS), nl_rows - 1);
  Read r = read_instruct(lib.m);
  ASSERT_EQ(r.clen.size(), 2u);
  EXPECT_EQ(r.ctype, "GE");
  EXPECT_EQ(r.cbeg[0], r.olen);
  const std::vector<double> x{1, 3, 2};
  EXPECT_DOUBLE_EQ(row_value(lib.m, 0, x), 1 + 3 + 2 - 1);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 1, x), 3 * 2 - 2);
  int prop = 0;
  ASSERT_EQ(PXgetConstraintProperty(lib.m, 1, &prop), 0);
  EXPECT_EQ(prop, 3);  // followed its row
  // Store: x1 and x2 are nonlinear in new row 1; x0 has no nonlinear entry.
  Structure s = nlp_structure(lib.m);
  EXPECT_EQ(s.beg, (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(s.rows, (std::vector<int>{1, 1}));
  EXPECT_EQ(s.flags, (std::vector<char>{0, 1}));
  int k = -1;
  std::vector<int> v(2);
  ASSERT_EQ(PXgetNLPConstraintDatai(lib.m, 1, &k, v.data(), nullptr), 0);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(v, (std::vector<int>{1, 2}));
}

TEST(NlpChange, DeletedVariablesKeepNonlinearOnes) {
  Lib lib;
  IlModel il = model_with_linear_var();
  ASSERT_EQ(il.load(lib.m), 0);
  Read before = read_instruct(lib.m);
  // x2 enters row 2 nonlinearly: the deletion keeps it silently.
  int del[] = {3, 2, 17};
  ASSERT_EQ(PXdeleteVariables(lib.m, 3, del), 0);
  EXPECT_EQ(info(lib.m, PX_IINFO_NUM_VARS), 3);
  Read r = read_instruct(lib.m);
  ASSERT_EQ(r.lb.size(), 3u);
  // "+ 3 x3" at the objective's end is cut; x3 in row 1 reads as 0.
  EXPECT_EQ(r.olen, before.olen - 6);
  const std::vector<double> x{1, 1, 2};
  EXPECT_DOUBLE_EQ(row_value(lib.m, -1, x), 1 * 1 + 2);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 1, x), 1 + 1 + 2 - 1);
  EXPECT_DOUBLE_EQ(row_value(lib.m, 2, x), 1 * 2 - 2);
  // The store's structure still names the kept columns.
  Structure s = nlp_structure(lib.m);
  EXPECT_EQ(s.beg, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(s.rows, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(s.objv, (std::vector<int>{0, 1}));
  // Linear data: row 1 lost x3's entry.
  int n = -1;
  std::vector<int> cols(4);
  ASSERT_EQ(PXgetLPConstraintDatai(lib.m, 1, nullptr, nullptr, &n, cols.data(), nullptr), 0);
  EXPECT_EQ(n, 3);
}
