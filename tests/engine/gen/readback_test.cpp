// After the load: the matrix read back and the coefficient range check with
// its poorly-scaled warning, and no stage table for a model that is not
// stochastic.
#include <memory>
#include <string>
#include <vector>

#include "gen_fixture.h"
#include "model/gen_steps.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "neighbours.h"

namespace {

struct Loaded : GenModel {
  int32_t generate(const std::vector<std::string> &lines) {
    std::string text;
    for (const auto &l : lines) text += l + "\r";
    int32_t one = 1, cap = (int32_t)text.size();
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    return GENMODEL(wh(), t(), &nsub, &list, &compiled, &skipped, &view);
  }
  std::string var(int32_t v) {
    char b[800];
    int32_t len = 800;
    MKVARNAME(wh(), t(), &v, b, &len);
    return std::string(b, len);
  }
};

// Coefficients 1e-7 and 1e7 span 1e14, beyond the default limit 1e12: the
// warning names both, and generation goes on; a model within the limit
// gets none. The check finds the extremes in the objective too.
TEST(CoefRange, PoorlyScaledModelIsWarnedAbout) {
  Loaded m;
  ASSERT_EQ(m.generate({"MIN = X + Y;", "[A] 1E-7 * X + Y >= 1;", "[B] 1E7 * X + Y <= 1E9;"}), -1) << m.out();
  EXPECT_NE(m.out().find("poorly scaled"), std::string::npos) << m.out();
  EXPECT_NE(m.out().find("  Largest coef: "), std::string::npos) << m.out();
  for (int32_t b : m.t()->gm.readBackBlk) EXPECT_EQ(b, 0);  // released after the check

  int32_t st = -1;
  READBACKMODEL(m.wh(), m.t(), &st);
  ASSERT_EQ(st, 0);
  int32_t blocks[4], warn = 0, lr = 0, lv = 0, sr = 0, sv = 0;
  for (int k = 0; k < 4; ++k) blocks[k] = m.t()->gm.readBackBlk[k];
  double large = 0, small = 0;
  COEFRANGE(m.wh(), m.t(), blocks, &warn, &large, &lr, &lv, &small, &sr, &sv);
  EXPECT_DOUBLE_EQ(large, 1e7);
  EXPECT_DOUBLE_EQ(small, 1e-7);
  EXPECT_EQ(m.var(lv), "X");
  EXPECT_EQ(m.var(sv), "X");
  EXPECT_NE(lr, sr);
  EXPECT_GE(lr, 1);
  EXPECT_GE(sr, 1);

  Loaded ok;
  ASSERT_EQ(ok.generate({"MIN = 1E-3 * X + Y;", "2E5 * X + Y >= 1;"}), -1) << ok.out();
  EXPECT_EQ(ok.out().find("poorly scaled"), std::string::npos) << ok.out();
  READBACKMODEL(ok.wh(), ok.t(), &st);
  ASSERT_EQ(st, 0);
  for (int k = 0; k < 4; ++k) blocks[k] = ok.t()->gm.readBackBlk[k];
  COEFRANGE(ok.wh(), ok.t(), blocks, &warn, &large, &lr, &lv, &small, &sr, &sv);
  EXPECT_DOUBLE_EQ(large, 2e5);
  EXPECT_DOUBLE_EQ(small, 1e-3);
  EXPECT_EQ(ok.var(sv), "X");
}

TEST(StageList, NothingForAModelThatIsNotStochastic) {
  Loaded m;
  ASSERT_EQ(m.generate({"MIN = X + Y;", "X + Y >= 1;"}), -1) << m.out();
  testhost::state().output.clear();
  STAGELIST(m.wh(), m.t());
  EXPECT_EQ(m.out(), "");
}

}  // namespace

namespace {

// The trace listing of the compiled model: one section per expression, one
// line per instruction with its decoded operands.
TEST(ListSubmodels, ExpressionsWithDecodedOperands) {
  Loaded m;
  ASSERT_EQ(m.generate({"MAX = 2 * X + Y;", "[C1] X + Y <= 4;"}), -1) << m.out();
  testhost::state().output.clear();
  LISTSUBMODELS(m.wh(), m.t());
  const std::string out = m.out();
  auto has = [&](const std::string &s) { return out.find(s) != std::string::npos; };
  EXPECT_TRUE(has("    EXPRESSION:      1\n    ------------------\n")) << out;
  EXPECT_TRUE(has("    EXPRESSION:      2")) << out;
  EXPECT_FALSE(has("    EXPRESSION:      3")) << out;
  EXPECT_TRUE(has(")   PUSHN             0.20000000E+01\n")) << out;
  EXPECT_TRUE(has(")   PUSHN             0.40000000E+01\n")) << out;
  EXPECT_TRUE(has(")   PUSHV          X\n")) << out;
  EXPECT_TRUE(has(")   ENDROW               MX\n")) << out;
  EXPECT_TRUE(has(")   ENDROW               LT\n")) << out;
  EXPECT_TRUE(has(")   ROWNAME        C1\n")) << out;
  EXPECT_TRUE(has("        16)   LINEMARK           2\n")) << out;
  EXPECT_FALSE(has("POSD MATRICES")) << out;
}

TEST(ListSubmodels, EmptyModelPrintsNothing) {
  Loaded m;
  testhost::state().output.clear();
  LISTSUBMODELS(m.wh(), m.t());
  EXPECT_EQ(m.out(), "");
}

}  // namespace

namespace {

// All-different sets reach the library model; a library without them
// refuses the load (message 191 naming the routine) instead of solving a
// model without the constraints.
TEST(AllDiff, HandedOverOrRefused) {
  Loaded m;
  const int32_t r = m.generate({"SETS:", "S /1..3/: X;", "ENDSETS", "MAX = @SUM(S: X);", "@FOR(S: X <= 3);",
                                "@FOR(S(I): @ALLDIFF('P', X(I)));"});
  int32_t n = 0;
  auto probe = std::make_unique<TVQTYPE>();  // no library model: a carried routine answers 2010
  const bool carried = pxw_load_alldiff_data(probe.get(), &n, nullptr, nullptr, nullptr, nullptr, nullptr) != PXW_UNAVAILABLE;
  if (carried) {
    EXPECT_EQ(r, -1) << m.out();
  } else {
    EXPECT_EQ(r, 0);
    EXPECT_NE(m.out().find("PXloadAllDiffData"), std::string::npos) << m.out();
  }
}

}  // namespace
