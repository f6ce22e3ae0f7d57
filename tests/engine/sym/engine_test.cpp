// The symbolic executor and the fixed-variable reduction over small
// compiled models: the classification of each row for a variable, and the
// variables that equality rows determine, with their values and orders.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../gen/gen_fixture.h"
#include "model/genmodel.h"
#include "model/symexec.h"

namespace {

struct SymModel : GenModel {
  int32_t status = -99;
  // Runs the structural analysis; SUBOUT 0 leaves every row alone.
  int32_t analyse(int32_t subout) {
    t()->wsInt[87] = subout;
    t()->wsInt[P_NTHRDS] = 1;
    SLIDEVECS(wh(), t());
    int32_t nsel = 0, spare = 0;
    STRUCK_P(wh(), t(), &nsel, nullptr, &spare, &status);
    return status;
  }
  int32_t sym(int32_t row, int32_t var) {
    int32_t blk = t()->comp.ilist, res = -1;
    SYMEXEC(wh(), t(), &row, &var, &blk, &res);
    return res;
  }
  int32_t row(GenRowTable k, int32_t r) { return tavr::gm::row_tab(wh(), t(), k)[r - 1]; }
  std::vector<int32_t> vars(int32_t r) {
    std::vector<int32_t> v;
    for (int32_t k = row(GR_VSTART, r); k < row(GR_VSTART, r + 1); ++k)
      v.push_back(tavr::gm::var_list(wh(), t())[k - 1]);
    return v;
  }
  // The single variable of row r.
  int32_t only_var(int32_t r) {
    auto v = vars(r);
    EXPECT_EQ(v.size(), 1u) << "row " << r;
    return v.empty() ? 0 : v[0];
  }
  double &value(int32_t v) { return blk_d(wh(), t(), t()->varBlk[VT_VALUE])[v - 1]; }
  int32_t &state(int32_t v) { return blk_i(wh(), t(), t()->varBlk[VT_STATUS])[v - 1]; }
  int32_t var_at(int32_t p) { return tavr::gm::var_order(wh(), t())[p - 1]; }
};

TEST(SymExec, ClassifiesRowsForOneVariable) {
  SymModel m;
  ASSERT_EQ(m.compile({"MIN = Z;", "Z >= X;", "Y >= 1;",          // rows 1-3 name X (2) and Y (3)
                       "2*X + 3 = 7;", "X*Y = 4;", "X*X = 4;", "@EXP(X) = 4;", "X - X + Y = 1;",
                       "X^1 = 3;", "X^2 = 3;", "X / 2 = 1;", "X * @LOG(2) = 1;", "@ABS(X) = 1;",
                       "0*X + Y = 2;", "Y + 5 = 6;", "@IF(Y #GT# 1, X, 2*X) = 1;"}),
            0)
      << m.out();
  ASSERT_EQ(m.analyse(0), 0) << m.out();
  const int32_t X = m.vars(2).back(), Y = m.only_var(3);
  ASSERT_NE(X, Y);
  struct Case { int32_t row, var, want; } cases[] = {
      {4, X, SYM_LINEAR},    {4, Y, SYM_ABSENT},    {5, X, SYM_MIXED},     {5, Y, SYM_MIXED},
      {6, X, SYM_NONLINEAR}, {7, X, SYM_NONLINEAR}, {8, X, SYM_ABSENT},    {9, X, SYM_LINEAR},
      {10, X, SYM_NONLINEAR}, {11, X, SYM_LINEAR},  {12, X, SYM_LINEAR},   {13, X, SYM_NONLINEAR},
      {14, X, SYM_ABSENT},   {15, X, SYM_ABSENT},   {16, X, SYM_MIXED},  // an unknown condition mixes
  };
  for (auto c : cases) EXPECT_EQ(m.sym(c.row, c.var), c.want) << "row " << c.row << " var " << c.var;
  // A determined variable counts as the constant of its value.
  m.state(Y) = 4;
  m.value(Y) = 3;
  EXPECT_EQ(m.sym(5, X), SYM_LINEAR);
  EXPECT_EQ(m.sym(16, X), SYM_LINEAR);  // the condition folds: Y > 1 picks X
  m.value(Y) = 0;
  EXPECT_EQ(m.sym(16, X), SYM_LINEAR);  // and picks 2 X
  m.state(Y) = 0;
}

TEST(SymExec, LoopsAreAnalysedMemberByMember) {
  SymModel m;
  ASSERT_EQ(m.compile({"SETS:", "S: A;", "ENDSETS", "DATA:", "S = S1 S2 S3;", "A = 1 2 3;", "ENDDATA",
                       "MIN = Z;", "Z >= X;", "@SUM( S( I): A( I) * X) = 6 * X + 1;",
                       "@SUM( S( I): X / A( I)) = 1;"}),
            0)
      << m.out();
  ASSERT_EQ(m.analyse(0), 0) << m.out();
  const int32_t X = m.vars(2).back();
  EXPECT_EQ(m.sym(3, X), SYM_ABSENT);  // 6 X - 6 X: the coefficient vanishes
  EXPECT_EQ(m.sym(4, X), SYM_LINEAR);
}

TEST(FixVars, SingletonThenItsSuccessor) {
  SymModel m;
  ASSERT_EQ(m.compile({"MIN = X + Y;", "X + Y = 5;", "X = 2;"}), 0) << m.out();
  ASSERT_EQ(m.analyse(2), 0) << m.out();
  ASSERT_EQ(m.t()->gm.nfix, 2);
  // the singleton row 3 first, then row 2; X then Y
  EXPECT_EQ(m.row(GR_ORDER, 1), 3);
  EXPECT_EQ(m.row(GR_ORDER, 2), 2);
  const int32_t X = m.only_var(3);
  EXPECT_EQ(m.var_at(1), X);
  const int32_t Y = m.var_at(2);
  EXPECT_NE(Y, X);
  EXPECT_NEAR(m.value(X), 2, 1e-9);
  EXPECT_NEAR(m.value(Y), 3, 1e-9);
  EXPECT_EQ(m.state(X), 4);
  EXPECT_EQ(m.state(Y), 4);
  EXPECT_EQ(m.row(GR_ORDER, 3), 1);  // the objective stays in the model
}

TEST(FixVars, SimultaneousBlockStaysInTheModel) {
  SymModel m;
  ASSERT_EQ(m.compile({"MIN = X + Y;", "X + Y = 3;", "X - Y = 1;"}), 0) << m.out();
  ASSERT_EQ(m.analyse(2), 0) << m.out();
  EXPECT_EQ(m.t()->gm.nfix, 0);
  for (int32_t v : m.vars(2)) EXPECT_LT(m.state(v), 4);
}

TEST(FixVars, RowWithAnUnmatchedElementFixesNothing) {
  SymModel m;
  ASSERT_EQ(m.compile({"MIN = Z;", "X + Y = 3;", "Z >= X;"}), 0) << m.out();
  ASSERT_EQ(m.analyse(2), 0) << m.out();
  EXPECT_EQ(m.t()->gm.nfix, 0);
}

TEST(FixVars, NonlinearRowsOnlyOutsideLinearMode) {
  for (int32_t subout : {2, 3}) {
    SymModel m;
    ASSERT_EQ(m.compile({"MIN = Z;", "X * X = 4;", "Z >= X;"}), 0) << m.out();
    ASSERT_EQ(m.analyse(subout), 0) << m.out();
    if (subout == 2) {
      ASSERT_EQ(m.t()->gm.nfix, 1);
      EXPECT_NEAR(m.value(m.var_at(1)), 2, 1e-9);
    } else {
      EXPECT_EQ(m.t()->gm.nfix, 0);
    }
  }
}

TEST(FixVars, FlatRowRecordsANonUniqueRoot) {
  SymModel m;
  ASSERT_EQ(m.compile({"MIN = Z;", "@FLOOR( X) = 2;", "Z >= X;"}), 0) << m.out();
  EXPECT_EQ(m.analyse(2), 41) << m.out();
  ASSERT_EQ(m.t()->gm.nuRootCount, 1);
  const int32_t *nu = blk_i(m.wh(), m.t(), m.t()->gm.nuRootBlk);
  EXPECT_EQ(nu[0], 2);
  EXPECT_EQ(nu[1], m.only_var(2));
  EXPECT_EQ(m.state(nu[1]), 4);
  EXPECT_GE(m.value(nu[1]), 2);
  EXPECT_LT(m.value(nu[1]), 3);
}

TEST(FixVars, NoSolutionEndsWithItsStatus) {
  SymModel m;
  ASSERT_EQ(m.compile({"MIN = Z;", "X * X = -4;", "Z >= X;"}), 0) << m.out();
  EXPECT_EQ(m.analyse(2), 39) << m.out();
  EXPECT_EQ(m.t()->msg.iarg[0], 2);
  EXPECT_EQ(m.t()->msg.iarg[1], m.only_var(2));
}

}  // namespace
