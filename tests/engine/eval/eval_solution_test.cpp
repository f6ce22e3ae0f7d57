// The evaluator's solution functions on a solved model: @DUAL of variables
// and rows, @RANGEU and @RANGED from the ranges kept after the solve, their
// refusals without a solution or without ranges, and @SPPRBSCENE outside a
// stochastic model.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../gen/gen_fixture.h"
#include "model/eval.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "solve/solve.h"

namespace {

struct Out {
  double value;
  int32_t status;
};

// min 2X + 3Y + 5Z; [C1] X + Y + Z >= 10; [C2] X - Y <= 2.
// Optimum X = 6, Y = 4, Z = 0 (cost 24); duals 2.5 (C1) and -0.5 (C2);
// reduced cost of Z 5 - 2.5 = 2.5. Ranges: Z's cost may rise without limit
// and fall by 2.5; C1's right-hand side may rise without limit and fall by
// 8 (to 2, where Y leaves); C2's may fall by 12 (X + Y = 10 with X - Y = -10
// puts X at 0) and rise by 8 (to 10, where Y reaches 0).
struct Solved : GenModel {
  int32_t dualco = 2;
  int32_t generate() {
    const std::string text = "MIN = 2 * X + 3 * Y + 5 * Z;\r[C1] X + Y + Z >= 10;\r[C2] X - Y <= 2;\r";
    int32_t one = 1, cap = (int32_t)text.size();
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    return GENMODEL(wh(), t(), &nsub, &list, &compiled, &skipped, &view);
  }
  void solve() {
    t()->wsInt[46] = dualco;
    ASSERT_EQ(SOLVEIT(wh(), t()), 0) << out();
  }
  int32_t var(const char *name) {
    for (int32_t v = 1; v <= t()->gm.nv; ++v) {
      char buf[800];
      int32_t len = 800;
      MKVARNAME(wh(), t(), &v, buf, &len);
      if (std::string(buf, len) == name) return v;
    }
    ADD_FAILURE() << name;
    return 0;
  }
  // Constraint label of generated row r (rows are generated in text order:
  // the objective, C1, C2).
  int32_t row_label(int32_t r) { return tavr::gm::row_tab(wh(), t(), GR_LABEL)[r - 1]; }
  Out eval(std::vector<int32_t> code) {
    code.push_back(0);
    int32_t blk = 0, type = 2, size = (int32_t)code.size(), st = 0;
    SETBLK(&type, &size, wh(), t(), &blk, &st);
    std::memcpy(blk_i(wh(), t(), blk), code.data(), code.size() * 4);
    int32_t first = 1, last = EVAL_TO_END, n = 0, stop = 0, lf = 0, status = -1;
    double acc = 0, value = 0;
    (void)EVALLIST(wh(), t(), &blk, &first, &last, nullptr, &n, nullptr, &stop, &lf, &status, &acc, &value);
    RLSBLK(t(), &blk);
    return {value, status};
  }
};

TEST(SolutionFunctions, DualsAndRangesOfASolvedModel) {
  Solved m;
  ASSERT_EQ(m.generate(), -1) << m.out();
  m.solve();
  const int32_t x = m.var("X"), z = m.var("Z"), c1 = m.row_label(2), c2 = m.row_label(3);
  struct Case {
    const char *what;
    std::vector<int32_t> code;
    double value;
  };
  const Case cases[] = {
      {"@DUAL(Z)", {2, z, 85}, 2.5},
      {"@DUAL(X)", {2, x, 85}, 0.0},
      {"@DUAL(C1)", {16, c1, 85}, 2.5},
      {"@DUAL(C2)", {16, c2, 85}, -0.5},
      {"@RANGEU(Z)", {2, z, 87}, 1e30},
      {"@RANGED(Z)", {2, z, 88}, 2.5},
      {"@RANGEU(C1)", {16, c1, 87}, 1e30},
      {"@RANGED(C1)", {16, c1, 88}, 8.0},
      {"@RANGEU(C2)", {16, c2, 87}, 8.0},
      {"@RANGED(C2)", {16, c2, 88}, 12.0},
  };
  for (const Case &c : cases) {
    Out r = m.eval(c.code);
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_NEAR(std::fabs(r.value), std::fabs(c.value), 1e-9 * (1 + std::fabs(c.value))) << c.what;
  }
  // Signs: a >= row in a minimisation prices positive, a <= row negative.
  EXPECT_GT(m.eval({16, c1, 85}).value, 0);
  EXPECT_LT(m.eval({16, c2, 85}).value, 0);
  // A number is not a variable or a row: @RANGEU refuses it (12), @DUAL stops (4).
  int32_t num[2];
  const double one = 1;
  std::memcpy(num, &one, 8);
  EXPECT_EQ(m.eval({1, num[0], num[1], 87}).status, 12);
  EXPECT_EQ(m.eval({1, num[0], num[1], 85}).status, 4);
}

TEST(SolutionFunctions, RefusedWithoutSolutionOrRanges) {
  Solved m;
  ASSERT_EQ(m.generate(), -1) << m.out();
  const int32_t z = m.var("Z");
  EXPECT_EQ(m.eval({2, z, 85}).status, 13);  // nothing solved yet
  EXPECT_EQ(m.eval({2, z, 87}).status, 14);
  m.dualco = 1;  // prices without ranges
  m.solve();
  EXPECT_EQ(m.eval({2, z, 85}).status, 0);
  EXPECT_EQ(m.eval({2, z, 87}).status, 14);
  EXPECT_EQ(m.eval({2, z, 88}).status, 14);
}

// Outside a stochastic model every scenario probability is 0.
TEST(SolutionFunctions, ScenarioProbabilityOutsideAStochasticModel) {
  Solved m;
  ASSERT_EQ(m.generate(), -1) << m.out();
  for (double s : {1.0, 2.5, 0.0}) {
    int32_t w[2];
    std::memcpy(w, &s, 8);
    Out r = m.eval({1, w[0], w[1], 132});
    EXPECT_EQ(r.status, 0) << s;
    EXPECT_EQ(r.value, 0.0) << s;
  }
}

}  // namespace
