// Stochastic file sets written back: the time and stoch files of small
// programs line by line, names with and without the model's name data,
// the number field, and the codes of refused calls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pexor.h"
#include "spex/smps_write.h"

namespace {

constexpr double kInf = 1e30;
const std::string kRuler1 = "*000000001111111111222222222233333333334444444444555555555566";
const std::string kRuler2 = "*>>4>678901<34>678901<34>6789012345<789>123456<89>1234567890<";
const std::string kPad(8, ' ');  // the empty third field of a time-file line

std::vector<std::string> lines_of(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class SmpsWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    int rc = -1;
    env = PXcreateEnv(&rc, nullptr);
    ASSERT_EQ(rc, 0);
    m = PXcreateModel(env, &rc);
    ASSERT_EQ(rc, 0);
    dir = ::testing::TempDir() + "smps_write_" + std::to_string(::getpid()) + "_";
  }
  void TearDown() override {
    for (const char *ext : {"core", "time", "stoch"}) std::remove(path(ext).c_str());
    (void)PXdeleteEnv(&env);
  }
  std::string path(const char *ext) const { return dir + ext; }

  /* Two-stage newsvendor: x (stage 0) then y and both rows (stage 1).
   * Events in this order: the demand (right-hand side of row 1) 1 or 3
   * with probabilities 0.3 and 0.7, a block of the cost of y (-2 or -3,
   * 0.5 each), then a normal upper bound of y (mean 10, deviation 2). */
  void loadNewsvendor() {
    double c[] = {1, -2}, b[] = {0, 3}, lb[] = {0, 0}, ub[] = {kInf, kInf}, a[] = {-1, 1, 1};
    char types[] = "LL";
    int beg[] = {0, 1, 3}, rows[] = {0, 0, 1};
    ASSERT_EQ(PXloadLPData(m, 2, 2, 1, 0, c, b, types, 3, beg, nullptr, a, rows, lb, ub), 0);
    int cst[] = {0, 1}, rst[] = {1, 1};
    ASSERT_EQ(PXloadStageData(m, 2, rst, cst), 0);
    ASSERT_EQ(PXloadStocParData(m, nullptr, nullptr), 0);
    double p[] = {0.3, 0.7}, d[] = {1, 3};
    ASSERT_EQ(PXaddDiscreteIndep(m, 1, -5, 0, 2, p, d, 0), 0);
    double q[] = {0.5, 0.5}, v[] = {-2, -3};
    int start[] = {0, 1, 2}, br[] = {-1, -1}, bc[] = {1, 1};
    ASSERT_EQ(PXaddDiscreteBlocks(m, 1, 2, q, start, br, bc, nullptr, v, 0), 0);
    double np[] = {10, 2};
    ASSERT_EQ(PXaddParamDistIndep(m, -3, 1, 0, 811, 2, np, 0), 0);
  }

  int writeSmps(const char *core, const char *time, const char *stoch) {
    std::string c = core ? path(core) : "", t = time ? path(time) : "", s = stoch ? path(stoch) : "";
    return PXwriteSMPSFile(m, core ? c.data() : nullptr, time ? t.data() : nullptr, stoch ? s.data() : nullptr, 0);
  }

  pPXenv env = nullptr;
  pPXmodel m = nullptr;
  std::string dir;
};

TEST_F(SmpsWrite, UnnamedModelWritesPatternNamesInBothFiles) {
  loadNewsvendor();
  ASSERT_EQ(writeSmps("core", "time", "stoch"), 0);

  const std::vector<std::string> time = {
      kRuler1, kRuler2, "TIME          NEWTITLE", "PERIODS       EXPLICIT", "    TIME0000", "    TIME0001",
      "ROWS",
      "    R0000000  TIME0001                 " + kPad,
      "    R0000001  TIME0001                 " + kPad,
      "COLUMNS",
      "    C0000000  TIME0000                 " + kPad,
      "    C0000001  TIME0001                 " + kPad,
      "ENDATA"};
  EXPECT_EQ(lines_of(path("time")), time);

  // Discrete realizations go out last first; the block keeps its index in
  // the event list (1); the normal event is a section of its own.
  const std::vector<std::string> stoch = {
      kRuler1, kRuler2, "STOCH         NEWTITLE",
      "INDEP         DISCRETE",
      "    RHS1      R0000001  3.0000000000    TIME0001  0.7000000000",
      "    RHS1      R0000001  1.0000000000    TIME0001  0.3000000000",
      "INDEP         NORMAL",
      " UP C0000001  BND1      10.000000000    TIME0001  2.0000000000",
      "BLOCKS        DISCRETE",
      " BL BLK1      TIME0001  0.5000000000",
      "    C0000001  OBJ1      -2.000000000",
      " BL BLK1      TIME0001  0.5000000000",
      "    C0000001  OBJ1      -3.000000000",
      "ENDATA"};
  EXPECT_EQ(lines_of(path("stoch")), stoch);

  // The core is the model's own MPS file.
  const auto core = lines_of(path("core"));
  ASSERT_FALSE(core.empty());
  EXPECT_NE(std::find(core.begin(), core.end(), "ENDATA"), core.end());
}

TEST_F(SmpsWrite, ModelNamesReplaceThePatterns) {
  loadNewsvendor();
  char title[] = "news", obj[] = "COST", rhs[] = "DEMAND", bnd[] = "LIMITS";
  char r0[] = "link", r1[] = "market", c0[] = "order", c1[] = "sell";
  char *cons[] = {r0, r1}, *vars[] = {c0, c1};
  ASSERT_EQ(PXloadNameData(m, title, obj, rhs, nullptr, bnd, cons, vars, nullptr), 0);
  ASSERT_EQ(writeSmps(nullptr, "time", "stoch"), 0);

  const auto time = lines_of(path("time"));
  ASSERT_EQ(time.size(), 13u);
  EXPECT_EQ(time[7], "    link      TIME0001                 " + kPad);
  EXPECT_EQ(time[11], "    sell      TIME0001                 " + kPad);

  const auto stoch = lines_of(path("stoch"));
  ASSERT_EQ(stoch.size(), 14u);
  EXPECT_EQ(stoch[4], "    DEMAND    market    3.0000000000    TIME0001  0.7000000000");
  EXPECT_EQ(stoch[7], " UP sell      LIMITS    10.000000000    TIME0001  2.0000000000");
  EXPECT_EQ(stoch[10], "    sell      COST      -2.000000000");
}

TEST_F(SmpsWrite, ChanceConstraintsCloseTheStochFile) {
  // One period, three rows; the demand of row 0 is random.
  double c[] = {1}, b[] = {1, 2, 3}, lb[] = {0}, ub[] = {kInf}, a[] = {1, 1, 1};
  char types[] = "GGG";
  int beg[] = {0, 3}, rows[] = {0, 1, 2};
  ASSERT_EQ(PXloadLPData(m, 3, 1, 1, 0, c, b, types, 3, beg, nullptr, a, rows, lb, ub), 0);
  int cst[] = {0}, rst[] = {0, 0, 0};
  ASSERT_EQ(PXloadStageData(m, 1, rst, cst), 0);
  double p[] = {1}, d[] = {0.25};
  ASSERT_EQ(PXaddDiscreteIndep(m, 0, -5, 0, 1, p, d, 0), 0);
  int one[] = {0}, two[] = {1, 2};
  ASSERT_EQ(PXaddChanceConstraint(m, 'G', 1, one, 0.9, 0), 0);
  ASSERT_EQ(PXaddChanceConstraint(m, 'G', 0, one, 0.5, 0), 0);  // no rows: left out
  ASSERT_EQ(PXaddChanceConstraint(m, 'L', 2, two, 0.8, 0), 0);
  ASSERT_EQ(writeSmps(nullptr, nullptr, "stoch"), 0);

  const std::vector<std::string> stoch = {
      kRuler1, kRuler2, "STOCH         NEWTITLE",
      "INDEP         DISCRETE",
      "    RHS1      R0000000  0.2500000000    TIME0000  1.0000000000",
      "*", "CHANCE",
      " G  CC1       R0000000  0.9",
      " JL CC1       CC000002  0.8",
      "    R0000001",
      "    R0000002",
      "ENDATA"};
  EXPECT_EQ(lines_of(path("stoch")), stoch);
}

TEST_F(SmpsWrite, RefusedCalls) {
  char name[] = "unused";
  EXPECT_EQ(PXwriteSMPSFile(nullptr, name, name, name, 0), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXwriteSMPSFile(m, name, name, name, 0), PXERR_STOC_MODEL_NOT_LOADED);  // no stochastic data
  EXPECT_EQ(PXwriteSMPIFile(m, name, name, name), PXERR_STOC_MODEL_NOT_LOADED);

  double c[] = {1}, b[] = {1}, lb[] = {0}, ub[] = {kInf}, a[] = {1};
  char types[] = "G";
  int beg[] = {0, 1}, rows[] = {0};
  ASSERT_EQ(PXloadLPData(m, 1, 1, 1, 0, c, b, types, 1, beg, nullptr, a, rows, lb, ub), 0);
  int cst[] = {0}, rst[] = {0};
  ASSERT_EQ(PXloadStageData(m, 1, rst, cst), 0);
  // Periods but no events: the time file is written, the stoch file refused.
  EXPECT_EQ(writeSmps(nullptr, "time", nullptr), 0);
  EXPECT_EQ(writeSmps(nullptr, nullptr, "stoch"), PXERR_STOC_MODEL_NOT_LOADED);

  double p[] = {1}, d[] = {2};
  ASSERT_EQ(PXaddDiscreteIndep(m, 0, -5, 0, 1, p, d, 0), 0);
  char missing[] = "/nonexistent-dir/x.sto";
  EXPECT_EQ(PXwriteSMPSFile(m, nullptr, nullptr, missing, 0), PXERR_CANNOT_OPEN_FILE);
  // The first failing file ends the call: nothing after it is written.
  std::string t = path("time");
  std::remove(t.c_str());
  EXPECT_EQ(PXwriteSMPSFile(m, missing, t.data(), nullptr, 0), PXERR_CANNOT_OPEN_FILE);
  EXPECT_TRUE(lines_of(t).empty());
  // The core of an SMPI set is an instruction-list file, the others as for SMPS.
  std::string s = path("stoch"), core = path("core");
  EXPECT_EQ(PXwriteSMPIFile(m, core.data(), nullptr, nullptr), 0);
  const std::vector<std::string> cl = lines_of(core);
  ASSERT_FALSE(cl.empty());
  EXPECT_EQ(cl.back(), "ENDMODEL");
  EXPECT_EQ(PXwriteSMPIFile(m, nullptr, t.data(), s.data()), 0);
  EXPECT_EQ(lines_of(s).size(), 6u);
}

TEST(SmpsNames, NumberFieldAndDistributionKeywords) {
  struct Case {
    double x;
    const char *text;
  } cases[] = {{0, "0.0000000000"},   {1e-5, " 1.00000e-05"},  {12345.678, "12345.678000"},
               {999999999.5, "999999999.50"}, {2e9, "2000000000.0"}, {1e10, " 1.00000e+10"}, {-5e-5, " -5.0000e-05"},
               {-123.5, "-123.5000000"}, {-2e8, "-200000000.0"}, {-1e9, " -1.0000e+09"},
               {-0.5, "-0.500000000"}};
  for (const Case &c : cases) {
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    pxi::sp::fprint_num12(f, c.x);
    std::rewind(f);
    char buf[64] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(buf, c.text) << c.x;
  }
  EXPECT_STREQ(pxi::sp::dist_type_name(811), "NORMAL");
  EXPECT_STREQ(pxi::sp::dist_type_name(704), "NEGATIVE_BINOMIAL");
  EXPECT_STREQ(pxi::sp::dist_type_name(820), "SYM_STABLE");
  EXPECT_STREQ(pxi::sp::dist_type_name(702), "DISCRETE");
  for (int code : {703, 709, 712, 0}) EXPECT_STREQ(pxi::sp::dist_type_name(code), "UNKNOWN") << code;
}

}  // namespace
