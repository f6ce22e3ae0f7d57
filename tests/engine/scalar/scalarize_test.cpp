// The scalarizer over a small generated model: the objective moved first,
// the layout of the scalar model (rows, constants, types), the default
// objective and the dummy row, serial and parallel runs giving the same
// model, the variable types, and the row-wise linear build read back from
// the library.
#include <string>

#include "model/eval.h"
#include "scalar_fixture.h"
#include "service.h"

namespace {

constexpr int32_t M = SO_MARKER, OPEN = SM_ROWOPEN, NUM = SO_PUSHNUM, VAR = SO_PUSHVAR;

// max @SUM(A: X + Y) subject to X(a) + 2 Y(a) <= 4 for each a, written as
// rows 1..3 for the constraints and row 4 for the objective; the objective
// stands third in the row order.
struct Small : ScalarModel {
  std::vector<Row> rows() {
    Row obj{Words().op({5, 1, 6, a, 7, 18}), 2, {}};
    Words body;
    body.w = ref(1, 1).w;
    Words y = ref(2, 1);
    body.w.insert(body.w.end(), y.w.begin(), y.w.end());
    body.op({31, 31});
    obj.code.w.insert(obj.code.w.end(), body.w.begin(), body.w.end());
    // the loop jump back to the code 7 at position 5, then the close
    int32_t back = static_cast<int32_t>(obj.code.w.size()) + 2;
    obj.code.op({8, 5 - back, 10});
    obj.code.w[5] = static_cast<int32_t>(obj.code.w.size()) - 6;  // exit lands on the 10
    std::vector<Row> r;
    for (int32_t k = 1; k <= 3; ++k) {
      Words c = ref(1, 1);
      c.num(2);
      Words y2 = ref(2, 1);
      c.w.insert(c.w.end(), y2.w.begin(), y2.w.end());
      c.op({33, 31}).num(4).op({32});
      r.push_back({c, 1, {k}});
    }
    r.push_back(obj);
    return r;
  }
  Small() { generate(rows(), {1, 2, 4, 3}); }  // position 3 holds the objective
  int32_t run(int32_t threads) {
    t()->wsInt[P_NTHRDS] = threads;
    int32_t st = -1;
    SCALARIZEMODEL_P(wh(), t(), &st);
    return st;
  }
  std::vector<int32_t> ints(intptr_t cell, int32_t n) const {
    const int32_t *p = reinterpret_cast<const int32_t *>(cell);
    return std::vector<int32_t>(p, p + n);
  }
  std::string chars(intptr_t cell, int32_t n) const { return std::string(reinterpret_cast<const char *>(cell), n); }
};

TEST(Scalarize, ObjectiveFirstAndRowLayout) {
  Small m;
  ASSERT_EQ(m.run(1), 0);
  const TvqScalar &s = m.t()->scal;
  // The objective and the row at the first position exchanged places.
  EXPECT_EQ(tavr::gm::row_tab(m.wh(), m.t(), GR_ORDER)[0], 4);
  EXPECT_EQ(tavr::gm::row_tab(m.wh(), m.t(), GR_ORDER)[2], 1);
  EXPECT_EQ(tavr::gm::row_tab(m.wh(), m.t(), GR_INV)[3], 1);
  EXPECT_EQ(s.dummy, 0);
  EXPECT_EQ(s.objSense, -1);
  EXPECT_EQ(s.objStart, 0);
  std::vector<int32_t> all = m.words();
  std::vector<int32_t> obj(all.begin(), all.begin() + s.objLen);
  EXPECT_EQ(obj, (std::vector<int32_t>{M, OPEN, NUM, 0, VAR, 0, VAR, 3, SO_PLUS, SO_PLUS, VAR, 1, VAR, 4, SO_PLUS,
                                       SO_PLUS, VAR, 2, VAR, 5, SO_PLUS, SO_PLUS}));
  // Constraint rows in row order: a2 (position 2), a1 (moved to 3), a3.
  EXPECT_EQ(m.chars(s.rowType, 3), "LLL");
  std::vector<int32_t> starts = m.ints(s.rowStart, 3), lens = m.ints(s.rowLen, 3);
  std::vector<int32_t> w = m.words();
  std::vector<double> c = m.constants();
  const int32_t member[3] = {2, 1, 3};
  for (int32_t k = 0; k < 3; ++k) {
    std::vector<int32_t> row(w.begin() + starts[k], w.begin() + starts[k] + lens[k]);
    int32_t x = member[k] - 1, y = member[k] + 2;
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[3], x);
    EXPECT_EQ(row[4], NUM);
    EXPECT_EQ(c[row[5]], 2.0);  // constant operands point into the model's table
    EXPECT_EQ(row[7], y);
    EXPECT_EQ(c[row[11]], 4.0);
  }
  EXPECT_EQ(s.constCount, 1 + 2 * 3);
  EXPECT_EQ(m.chars(s.varType, 7), "CCCCCCC");
}

TEST(Scalarize, SerialAndParallelRunsAgree) {
  Small one, many;
  ASSERT_EQ(one.run(1), 0);
  ASSERT_EQ(many.run(4), 0);
  const TvqScalar &a = one.t()->scal, &b = many.t()->scal;
  EXPECT_EQ(one.words(), many.words());
  EXPECT_EQ(one.constants(), many.constants());
  EXPECT_EQ(one.ints(a.rowStart, 3), many.ints(b.rowStart, 3));
  EXPECT_EQ(one.ints(a.rowLen, 3), many.ints(b.rowLen, 3));
  EXPECT_EQ(a.objStart, b.objStart);
  EXPECT_EQ(a.objLen, b.objLen);
}

TEST(Scalarize, DefaultObjectiveAndDummyRow) {
  ScalarModel m;
  // One constraint row, no objective and no variables.
  m.generate({{Words().num(1), 0, {}}}, {1});
  m.t()->gm.nExplicit = 0;
  int32_t st = -1;
  SCALARIZEMODEL_P(m.wh(), m.t(), &st);
  ASSERT_EQ(st, 0);
  const TvqScalar &s = m.t()->scal;
  EXPECT_EQ(s.dummy, 1);
  EXPECT_EQ(s.objSense, 1);
  EXPECT_EQ(s.objStart, 0);
  EXPECT_EQ(s.objLen, 2);
  EXPECT_EQ(m.words(), (std::vector<int32_t>{NUM, 0, VAR, 0, M, OPEN, NUM, 1}));
  EXPECT_EQ(m.constants(), (std::vector<double>{0.0, 1.0}));
  const int32_t *rs = reinterpret_cast<const int32_t *>(s.rowStart);
  EXPECT_EQ(rs[0], 2);
  EXPECT_EQ(rs[1], 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(s.varType), 1), "C");
  EXPECT_EQ(reinterpret_cast<const double *>(s.ub)[0], m.t()->inf);
}

TEST(Scalarize, FailuresLeaveNoScalarModel) {
  ScalarModel m;
  std::vector<int32_t> frame(61, 1);
  m.generate({{Words().num(1), 0, frame}}, {1});
  int32_t st = -1;
  SCALARIZEMODEL_P(m.wh(), m.t(), &st);
  EXPECT_EQ(st, 4);
  EXPECT_EQ(m.t()->scal.ins, 0);
  EXPECT_EQ(m.t()->scal.insCount, 0);
  // A stop requested by the host: status 9.
  ScalarModel n;
  n.generate({{Words().num(1), 0, {}}}, {1});
  n.t()->interruptFlag = 1;
  SCALARIZEMODEL_P(n.wh(), n.t(), &st);
  EXPECT_EQ(st, 9);
  EXPECT_EQ(n.t()->scal.ins, 0);
}

TEST(Scalarize, VariableTypesAndBounds) {
  Small m;
  TVQTYPE *t = m.t();
  auto set = [&](int32_t slot, int32_t intflag, double lo, double up) {
    blk_i(m.wh(), t, t->varBlk[VT_INTFLAG])[slot - 1] = intflag;
    blk_d(m.wh(), t, t->varBlk[VT_LB])[slot - 1] = lo;
    blk_d(m.wh(), t, t->varBlk[VT_UB])[slot - 1] = up;
  };
  set(m.slotX[1], 1, 0, 1);
  set(m.slotX[2], 1, 0, 2);
  set(m.slotX[3], 0, 0, -t->inf);  // free
  set(m.slotY[1], 0, -t->inf, 0);
  int32_t st = -1;
  BUILDVTYPEARRAY(m.wh(), t, &st);
  ASSERT_EQ(st, 0);
  const TvqScalar &s = t->scal;
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(s.varType), 3), "BIC");
  EXPECT_EQ(s.nInt, 2);
  EXPECT_EQ(s.nBin, 1);
  const double *lo = reinterpret_cast<const double *>(s.lb), *up = reinterpret_cast<const double *>(s.ub);
  EXPECT_EQ(lo[2], -t->inf);
  EXPECT_EQ(up[2], t->inf);
  EXPECT_EQ(lo[3], -t->inf);
  EXPECT_EQ(up[3], 0);
  EXPECT_EQ(reinterpret_cast<const char *>(s.varType)[6], 'C');  // the dummy variable
}

// Every row opens with the structure marker 1070, -101; a library whose
// instruction lists refuse it answers "not supported" (2029) for the first row.
bool library_lacks_markers(TVQTYPE *t, int32_t st) {
  return st == 7 && t->pxLastError == PXW_UNAVAILABLE &&
         std::string(t->msg.routineName, 17) == "PXaddLRWobjective";
}

// The row-wise build loads the small model as a linear program.
TEST(BuildLrw, LinearModelReadBackFromTheLibrary) {
  Small m;
  TVQTYPE *t = m.t();
  ASSERT_EQ(CREATEPEXOR(t), 1);
  ASSERT_EQ(NEWPXMODEL(t), 0);
  int32_t st = -1;
  BUILDLRW(m.wh(), t, &st);
  if (library_lacks_markers(t, st)) GTEST_SKIP() << "the library does not yet evaluate the row-opening marker 1070";
  ASSERT_EQ(st, 0) << "library error " << t->pxLastError << " in " << std::string(t->msg.routineName, 40);
  EXPECT_EQ(t->scal.ins, 0);  // the one-row buffer is released
  int32_t nv = 0, nc = 0, nz = 0, x[7] = {0};
  ASSERT_EQ(pxw_get_dimensions(t, &nv, &nc, &nz, &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6]), 0);
  EXPECT_EQ(nv, 6);
  EXPECT_EQ(nc, 3);
  EXPECT_EQ(nz, 6);
  int32_t sense = 0, beg[7] = {0}, len[6] = {0}, rows[6] = {0};
  double objc = 0, c[6] = {0}, b[3] = {0}, a[6] = {0}, lo[6] = {0}, up[6] = {0};
  char types[4] = {0};
  ASSERT_EQ(pxw_get_lp_data(t, &sense, &objc, c, b, types, beg, len, a, rows, lo, up), 0);
  EXPECT_EQ(sense, -1);
  for (double v : c) EXPECT_EQ(v, 1.0);
  EXPECT_EQ(std::string(types, 3), "LLL");
  for (double v : b) EXPECT_EQ(v, 4.0);
  // Column X(a_k) has coefficient 1 and Y(a_k) 2 in the row of a_k; the rows
  // follow the row order a2, a1, a3.
  const int32_t rowOf[3] = {1, 0, 2};
  for (int32_t k = 0; k < 3; ++k) {
    ASSERT_EQ(beg[k + 1] - beg[k], 1);
    EXPECT_EQ(rows[beg[k]], rowOf[k]);
    EXPECT_EQ(a[beg[k]], 1.0);
    EXPECT_EQ(rows[beg[k + 3]], rowOf[k]);
    EXPECT_EQ(a[beg[k + 3]], 2.0);
  }
  EXPECT_EQ(pxw_delete_env(t), 0);
}

TEST(BuildLrw, NonlinearRowIsNamed) {
  Small m;
  TVQTYPE *t = m.t();
  std::vector<Row> rows = m.rows();
  rows[1].code.op({2, m.slotX[1], 33});  // the row of a2 times X(a1)
  m.generate(rows, {1, 2, 4, 3});
  ASSERT_EQ(CREATEPEXOR(t), 1);
  ASSERT_EQ(NEWPXMODEL(t), 0);
  int32_t st = -1;
  BUILDLRW(m.wh(), t, &st);
  if (library_lacks_markers(t, st)) GTEST_SKIP() << "the library does not yet evaluate the row-opening marker 1070";
  EXPECT_EQ(st, 8);
  EXPECT_NE(std::string(t->msg.routineName, 800).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(pxw_delete_env(t), 0);
}

TEST(NewPxModel, ReplacesTheHeldModel) {
  ScalarModel m;
  TVQTYPE *t = m.t();
  ASSERT_EQ(CREATEPEXOR(t), 1);
  ASSERT_EQ(NEWPXMODEL(t), 0);
  intptr_t first = t->pxModel;
  EXPECT_NE(first, 0);
  ASSERT_EQ(NEWPXMODEL(t), 0);
  EXPECT_NE(t->pxModel, 0);
  // A pass reports at most one failure per report-once word: its own, the
  // limits' and the print level's.
  PASSPARAMS(t);
  std::string out = m.out();
  int32_t reports = 0;
  for (size_t at = out.find("[Error Code:  191]"); at != std::string::npos; at = out.find("[Error Code:  191]", at + 1))
    ++reports;
  EXPECT_LE(reports, 3);
  EXPECT_EQ(pxw_delete_env(t), 0);
}

}  // namespace

namespace {

// The names reach the library model: positional names padded to the widths,
// or the model's own names without their blanks, the dummy names last.
TEST(LoadNames, PositionalAndOwnNames) {
  Small m;
  TVQTYPE *t = m.t();
  ASSERT_EQ(m.run(1), 0);
  ASSERT_EQ(CREATEPEXOR(t), 1);
  ASSERT_EQ(NEWPXMODEL(t), 0);
  // A plain LP of the same shape: 3 constraints over 6 columns.
  int32_t nc = 3, nv = 6, sense = 1, nnz = 6;
  double objc = 0, c[6] = {1, 1, 1, 1, 1, 1}, b[3] = {4, 4, 4}, a[6] = {1, 1, 1, 2, 2, 2};
  double lo[6] = {0, 0, 0, 0, 0, 0}, up[6] = {1e30, 1e30, 1e30, 1e30, 1e30, 1e30};
  char types[] = "LLL";
  int32_t beg[7] = {0, 1, 2, 3, 4, 5, 6}, rows[6] = {1, 0, 2, 1, 0, 2};
  ASSERT_EQ(pxw_load_lp_data(t, &nc, &nv, &sense, &objc, c, b, types, &nnz, beg, nullptr, a, rows, lo, up), 0);
  t->gm.varNameW = 5;
  t->gm.rowNameW = 3;
  auto var = [&](int32_t j) {
    char name[256] = {0};
    EXPECT_EQ(pxw_get_variable_namej(t, &j, name), 0);
    return std::string(name);
  };
  auto con = [&](int32_t i) {
    char name[256] = {0};
    EXPECT_EQ(pxw_get_constraint_namei(t, &i, name), 0);
    return std::string(name);
  };
  int32_t rc = 1, st = -1;
  LOADNAMES(m.wh(), t, &rc, &st);
  ASSERT_EQ(st, 0) << t->pxLastError;
  EXPECT_EQ(var(0), "C0001");
  EXPECT_EQ(var(5), "C0006");
  EXPECT_EQ(con(2), "R03");  // prefix and digits fill the width
  rc = 0;
  LOADNAMES(m.wh(), t, &rc, &st);
  ASSERT_EQ(st, 0) << t->pxLastError;
  EXPECT_EQ(var(0), "X(A1)");
  EXPECT_EQ(var(4), "Y(A2)");
  EXPECT_EQ(con(0).find(' '), std::string::npos);
  EXPECT_EQ(pxw_delete_env(t), 0);
}

}  // namespace

namespace {

// A named row passes only the second half of its frame values.
TEST(Scalarize, NamedRowTakesTheSecondHalfOfItsFrame) {
  ScalarModel m;
  m.generate({{Words().op({4, 1}), 0, {1, 2, 3, 4, 5, 6, 7, 8}}}, {1});
  tavr::gm::row_tab(m.wh(), m.t(), GR_LABEL)[0] = 1;
  int32_t row = 1, stage = 0, prop = 0, rnd = 0, ic = 0, cc = 0, st = -1;
  intptr_t ib = 0, cb = 0;
  LOADROWFRAME(m.wh(), m.t(), &row, &stage, &prop, &rnd, &ib, &ic, &cb, &cc, &st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(cc, 1);
  EXPECT_EQ(reinterpret_cast<double *>(cb)[0], 5);
  CFREE(&ib);
  CFREE(&cb);
}

// Settings become library parameters: the cut masks, the presolve level and
// the iteration limits read back from the library model.
TEST(PassParams, SettingsReadBackFromTheLibrary) {
  struct Case {
    const char *what;
    const char *name;
    int32_t value;
    int32_t id;
    int32_t expect;
  };
  const Case cases[] = {
      {"all cut switches off give the root mask 16384", nullptr, 0, 5314, 16384},
      {"PRBLVL 2 gives presolve level 62", "PRBLVL", 2, 5303, 62},
      {"PRBLVL 7 gives 2046", "PRBLVL", 7, 5303, 2046},
      {"NODESL outside 1..6 gives rule 4", "NODESL", 9, 5304, 4},
      {"ITRLIM 0 gives the barrier limit 2147483640", "ITRLIM", 0, 3166, 2147483640},
      {"REFRAQ 0 gives 200", "REFRAQ", 0, 4032, 200},
  };
  const char *cuts[] = {"GUBCTS", "FLWCTS", "LFTCTS", "PLOCTS", "DISCTS", "KNPCTS",
                        "LATCTS", "GOMCTS", "COFCTS", "GCDCTS", "OBJCTS", "BASCTS"};
  for (const Case &c : cases) {
    ScalarModel m;
    TVQTYPE *t = m.t();
    ASSERT_EQ(CREATEPEXOR(t), 1);
    ASSERT_EQ(NEWPXMODEL(t), 0);
    auto set = [&](const char *name, int32_t v) {
      int32_t n = 0;
      FINDPARAM(t, name, 6, &n);
      ASSERT_GT(n, 0) << name;
      t->wsInt[n] = v;
    };
    for (const char *cut : cuts) set(cut, 0);
    if (c.name) set(c.name, c.value);
    PASSPARAMS(t);
    int32_t id = c.id, got = 0;
    ASSERT_EQ(pxw_get_model_int_parameter(t, &id, &got), 0) << c.what;
    EXPECT_EQ(got, c.expect) << c.what;
    EXPECT_EQ(pxw_delete_env(t), 0);
  }
}

}  // namespace

namespace {

TEST(ClearModel, LeavesNoModelBehind) {
  Small m;
  TVQTYPE *t = m.t();
  ASSERT_EQ(m.run(1), 0);
  for (int pass = 0; pass < 2; ++pass) {
    int32_t st = -1;
    CLEARMODEL(m.wh(), t, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(t->scal.ins, 0);
    EXPECT_EQ(t->scal.insCount, 0);
    EXPECT_EQ(tavr::comp::num_sets(t->comp), 0);
    EXPECT_EQ(t->solStatus, 12);
    EXPECT_EQ(t->stochFlag, -1);
    EXPECT_EQ(t->progDbl[1], -t->inf);
    EXPECT_EQ(t->solutionHeld, -1);
  }
  // The engine compiles again afterwards.
  EXPECT_EQ(m.compile({"SETS:", "B /b1 b2/: Z;", "ENDSETS"}), 0);
  EXPECT_GT(m.set("B"), 0);
}

}  // namespace

namespace {

// Code 16 of the evaluator: the value of the generated row of a constraint
// for index values, found among the named rows by the first half of their
// frames.
TEST(Evallist, RowValuesOfConstraints) {
  ScalarModel m;
  std::vector<Row> rows;
  for (int32_t k = 1; k <= 3; ++k) rows.push_back({Words().num(1), 1, {k, k}});
  m.generate(rows, {1, 2, 3});
  for (int32_t r = 1; r <= 3; ++r) {
    tavr::gm::row_tab(m.wh(), m.t(), GR_LABEL)[r - 1] = 1;
    tavr::gm::row_dbl(m.wh(), m.t(), GR_VALUE)[r - 1] = 10.0 * r;
  }
  auto eval = [&](double index) {
    Words c;
    c.num(index).op({16, 1, 0});
    int32_t blk = 0, type = 2, size = static_cast<int32_t>(c.w.size()), st = 0;
    SETBLK(&type, &size, m.wh(), m.t(), &blk, &st);
    std::memcpy(blk_i(m.wh(), m.t(), blk), c.w.data(), c.w.size() * 4);
    int32_t first = 1, last = EVAL_TO_END, n = 0, stop = 0, lf = 0, status = -1;
    double acc = 0, value = 0;
    EVALLIST(m.wh(), m.t(), &blk, &first, &last, nullptr, &n, nullptr, &stop, &lf, &status, &acc, &value);
    RLSBLK(m.t(), &blk);
    return std::make_pair(status, value);
  };
  EXPECT_EQ(eval(2), std::make_pair(0, 20.0));
  EXPECT_EQ(eval(3), std::make_pair(0, 30.0));
  EXPECT_EQ(eval(7).first, 11);
}

}  // namespace
