// Whole generation passes through GENERATOR and GENMODEL: the model loaded
// into the library, the variable order (explicit variables, then
// parameters), the model class, and generation errors that end with their
// numbered message and leave the engine able to generate again.
#include <string>
#include <vector>

#include "gen_fixture.h"
#include "model/genmodel.h"
#include "service.h"
#include "neighbours.h"


namespace {

struct Gen : GenModel {
  void load(const std::vector<std::string> &lines) {
    std::string text;
    for (const auto &l : lines) text += l + "\r";
    int32_t one = 1, cap = (int32_t)text.size();  // characters in front of the NUL
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
  }
  int32_t generate() {
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    int32_t r = GENMODEL(wh(), t(), &nsub, &list, &compiled, &skipped, &view);
    lastSkipped = skipped;
    return r;
  }
  int32_t lastSkipped = 0;
  int msgs(int n) const {
    std::string h = std::to_string(n) + "]";
    int c = 0;
    for (size_t p = out().find(h); p != std::string::npos; p = out().find(h, p + 1)) ++c;
    return c;
  }
  int32_t pos(int32_t slot) { return tavr::gm::var_inverse(wh(), t())[slot - 1]; }
};

TEST(Generator, SmallLpLoadedWithObjectiveFirst) {
  Gen g;
  g.load({"MAX = 2*X + 3*Y;", "X + Y <= 4;", "X + 3*Y <= 6;", "X <= 3;"});
  ASSERT_EQ(g.generate(), -1) << g.out();
  EXPECT_EQ(g.t()->gm.nExplicit, 2);
  EXPECT_EQ(g.t()->gm.nParams, 0);
  EXPECT_EQ(g.t()->nVars, 2);
  EXPECT_EQ(g.t()->nCons, 3 + 1);
  EXPECT_EQ(g.t()->modelClass, GM_LP);
  EXPECT_EQ(g.t()->gm.objSense, -1);
  EXPECT_GT(g.t()->snapLen[1], 0);
  // An unchanged model is not generated again.
  g.t()->wsInt[48] = 0;
  ASSERT_EQ(g.generate(), -1);
  EXPECT_EQ(g.lastSkipped, -1);
}

TEST(Generator, ParametersFollowExplicitVariables) {
  Gen g;
  g.load({"SETS:", "S /S1 S2 S3/: A, X;", "ENDSETS", "DATA:", "A = 1 2 3;", "ENDDATA",
          "MIN = @SUM( S( I): A( I) * X( I));", "@FOR( S( I): X( I) >= A( I));"});
  ASSERT_EQ(g.generate(), -1) << g.out();
  const TvqGenModel &m = g.t()->gm;
  EXPECT_EQ(m.nExplicit, 3);
  EXPECT_EQ(m.nParams, 3);
  EXPECT_EQ(m.nfix, 0);
  // Variables keep their order among the explicit positions; the
  // parameters stand behind them, the first found last.
  std::vector<int32_t> order(tavr::gm::var_order(g.wh(), g.t()), tavr::gm::var_order(g.wh(), g.t()) + m.nv);
  for (int32_t p = 1; p <= m.nv; ++p) EXPECT_EQ(g.pos(order[p - 1]), p);
  const int32_t *state = blk_i(g.wh(), g.t(), g.t()->varBlk[VT_STATUS]);
  for (int32_t p = 1; p <= 3; ++p) EXPECT_LT(state[order[p - 1] - 1], 5);
  for (int32_t p = 4; p <= 6; ++p) EXPECT_GE(state[order[p - 1] - 1], 5);
  EXPECT_LT(order[5], order[4]);
  EXPECT_LT(order[4], order[3]);
  EXPECT_EQ(g.t()->nVars, 3);
  EXPECT_EQ(g.t()->nCons, 4);
}

TEST(Generator, ErrorsGiveTheirMessageAndTheEngineStaysUsable) {
  struct Case {
    std::vector<std::string> text;
    int message;
  };
  const std::vector<Case> cases = {
      {{"MAX = X;", "MIN = Y;", "X + Y <= 1;"}, 68},
      {{"SETS:", "S /S1 S2/: A, X;", "ENDSETS", "DATA:", "A = 1 1;", "ENDDATA",
        "@FOR( S( I): X( I) >= 1 / ( A( I) - 1));"},
       69},
      {{"SETS:", "S /S1 S2/: A, X;", "ENDSETS", "DATA:", "A = 1 1;", "ENDDATA", "Y >= X( 3);"}, 70},
  };
  for (const Case &c : cases) {
    Gen g;
    g.load(c.text);
    EXPECT_EQ(g.generate(), 0) << g.out();
    EXPECT_EQ(g.msgs(c.message), 1) << g.out();
    EXPECT_EQ(g.t()->msg.statementFlag, 0);
    // The same engine generates a correct model afterwards.
    g.load({"MIN = X + Y;", "X + Y >= 1;"});
    EXPECT_EQ(g.generate(), -1) << g.out();
    EXPECT_EQ(g.t()->nVars, 2);
  }
}

// GENMODEL regenerates after a change of a generator setting without
// compiling again, and leaves the generator to its caller when asked to.
TEST(Generator, DriverDecidesWhatToRedo) {
  Gen g;
  g.t()->wsInt[48] = 0;  // MREGEN
  g.load({"MIN = X + Y;", "X + Y >= 1;"});
  ASSERT_EQ(g.generate(), -1) << g.out();
  g.t()->wsInt[87] = g.t()->parInt[87] = g.t()->parInt[87] == 0 ? 1 : 0;  // SET SUBOUT
  testhost::reset();
  g.t()->traceLevel = 2;
  ASSERT_EQ(g.generate(), -1) << g.out();
  g.t()->traceLevel = 0;
  EXPECT_EQ(g.lastSkipped, 0);
  EXPECT_NE(g.out().find("BEGIN MODEL GENERATION..."), std::string::npos);
  EXPECT_EQ(g.out().find("BEGIN COMPILATION"), std::string::npos);
  EXPECT_EQ(g.t()->nVars, 2);

  Gen d;
  d.t()->gm.deferGen = 1;
  d.load({"MIN = X + Y;", "X + Y >= 1;"});
  ASSERT_EQ(d.generate(), -1) << d.out();
  EXPECT_EQ(d.t()->comp.numExp, 2);
  EXPECT_EQ(d.t()->genRows, 0);
  EXPECT_EQ(d.t()->snapBlk[1], 0);
}

}  // namespace
