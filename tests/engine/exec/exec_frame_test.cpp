// The executor's frame: the run's ends (reaching IEND, stack overflow,
// invalid codes, interrupts), loop limits, calc assignments and aggregates,
// and the operators with their domain errors, run in calc mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "exec_fixture.h"

namespace {

TEST(ExecFrame, EmptyRangeAndSkippedWords) {
  ExecModel m;
  ASSERT_EQ(m.load({"X >= 0;"}), 0);
  ExecRun none;
  m.run(5, 4, true, 1, none);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.notFinished, 0);
  // 1070 is skipped with its operand word; line marks set the line.
  std::vector<int32_t> code = {1070, 12, -16, 7};
  auto n = ExecModel::num(7.5);
  code.insert(code.end(), n.begin(), n.end());
  ExecRun skipped;
  m.raw(code, true, 1, skipped);
  EXPECT_EQ(skipped.status, 0);
  EXPECT_EQ(skipped.result, 7.5);
  EXPECT_EQ(skipped.line, 7);
}

TEST(ExecFrame, InvalidCodesPrintTheirNumber) {
  for (int32_t code : {12, 2000, -9}) {
    ExecModel m;
    ASSERT_EQ(m.load({"X >= 0;"}), 0);
    ExecRun r;
    m.raw({code}, false, 1, r);
    EXPECT_EQ(r.status, 58) << code;
    EXPECT_EQ(r.notFinished, -1);
    EXPECT_NE(m.out().find(std::to_string(code)), std::string::npos) << m.out();
  }
}

TEST(ExecFrame, StackLimit) {
  ExecModel m;
  ASSERT_EQ(m.load({"X >= 0;"}), 0);
  ExecRun full, over;
  m.raw({5, 495}, true, 1, full);
  EXPECT_EQ(full.status, 0);
  std::vector<int32_t> code;
  for (int k = 0; k < 496; ++k) {
    auto n = ExecModel::num(k);
    code.insert(code.end(), n.begin(), n.end());
  }
  m.raw(code, true, 1, over);
  EXPECT_EQ(over.status, 100);
  EXPECT_NE(m.out().find("Stack overflow"), std::string::npos) << m.out();
}

TEST(ExecFrame, NestedLoopLimit) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A/;", "ENDSETS", "X >= 0;"}), 0);
  int32_t s = m.set("S");
  std::vector<int32_t> twenty, more;
  for (int k = 0; k < 20; ++k) twenty.insert(twenty.end(), {6, s});
  more = twenty;
  more.insert(more.end(), {6, s});
  ExecRun ok, over;
  m.raw(twenty, false, 1, ok);
  EXPECT_EQ(ok.status, 0);
  m.raw(more, false, 1, over);
  EXPECT_EQ(over.status, 100);
}

TEST(ExecFrame, InterruptPolledAtJumps) {
  ExecModel m;
  ASSERT_EQ(m.load({"X >= 0;"}), 0);
  testhost::state().interruptAfter = 3;  // the fourth poll reports the interrupt
  ExecRun r;
  m.raw({8, -1}, true, 1, r);  // a jump to itself
  EXPECT_EQ(r.status, 10);
  EXPECT_EQ(testhost::state().interruptCalls, 4);
  testhost::state().interruptAfter = -1;
}

TEST(ExecFrame, CalcAssignments) {
  ExecModel m;
  ASSERT_EQ(m.load({"X = 5;", "Y = X * 2 + 1;"}), 0);
  int32_t x = m.slot("X"), y = m.slot("Y");
  int32_t before = m.t()->exec.calcAssignments;
  ExecRun r;
  m.calc(m.exp_start(1), m.exp_start(3) - 1, r);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(m.value(x), 5.0);
  EXPECT_EQ(m.state(x), 6);
  EXPECT_EQ(m.pass(x), 0);
  EXPECT_EQ(m.value(y), 11.0);  // the later statement sees the stored value
  EXPECT_EQ(m.t()->exec.calcAssignments, before + 2);
  // A statement that is not an assignment.
  ExecRun bare;
  auto n = ExecModel::num(5);
  std::vector<int32_t> code = {-1};
  code.insert(code.end(), n.begin(), n.end());
  code.insert(code.end(), {0, 0});
  m.raw(code, true, 1, bare);
  EXPECT_EQ(bare.status, 18);
}

TEST(ExecFrame, CalcAssignmentsInALoop) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A B C/: X;", "ENDSETS", "@FOR( S( I) | I #NE# 2: X( I) = I * 2);"}), 0)
      << m.out();
  ExecRun r;
  m.calc(m.exp_start(1), m.exp_start(2) - 1, r);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(m.value(m.slot("X( A)")), 2.0);
  EXPECT_EQ(m.value(m.slot("X( C)")), 6.0);
  EXPECT_EQ(m.state(m.slot("X( C)")), 6);
  EXPECT_LT(m.state(m.slot("X( B)")), 4);  // filtered out: no value
}

TEST(ExecFrame, AggregatesInCalcMode) {
  struct Case { const char *stmt; double want; };
  const Case cases[] = {
      {"Y = @SUM( S( I): D( I));", 6.5},          {"Y = @PROD( S( I): D( I));", -22.5},
      {"Y = @MAX( S( I): D( I));", 5},            {"Y = @MIN( S( I): D( I));", -1.5},
      {"Y = @SUM( S( I) | D( I) #GT# 0: D( I));", 8}, {"Y = @SUM( S( I): @SUM( S( J): D( I) * D( J)));", 42.25},
  };
  for (const Case &c : cases) {
    ExecModel m;
    ASSERT_EQ(m.load({"SETS:", " S / A B C/: D;", "ENDSETS", "DATA:", " D = 3 -1.5 5;", "ENDDATA", c.stmt}), 0)
        << c.stmt << m.out();
    ExecRun r;
    m.calc(m.exp_start(1), m.exp_start(2) - 1, r);
    EXPECT_EQ(r.status, 0) << c.stmt;
    EXPECT_DOUBLE_EQ(m.value(m.slot("Y")), c.want) << c.stmt;
  }
}

// Each expression assigned to Y in calc mode: its value, or the status the
// run ends with.
TEST(ExecOperators, ValuesAndDomainErrors) {
  struct Case { const char *expr; int32_t status; double want; };
  const Case cases[] = {
      {"(-2) ^ 3", 0, -8},          {"(-8) ^ (1/3)", 5, 0},       {"0 ^ 0", 5, 0},
      {"0 ^ 2", 0, 0},              {"2 ^ 0.5", 0, std::sqrt(2.0)}, {"0.5 ^ 2000", 0, 0},
      {"2 ^ 2000", 5, 0},           {"2 ^ -2000", 0, 0},          {"0.5 ^ -2000", 5, 0},
      {"@EXP( -1000)", 0, 0},       {"@EXP( 1000)", 5, 0},        {"@LOG( 0)", 5, 0},
      {"@LOG( 1e-31)", 5, 0},       {"@LOG( 1e-30)", 0, std::log(1e-30)},
      {"@WRAP( 0, 3)", 0, 3},       {"@WRAP( 4, 3)", 0, 1},       {"@WRAP( 4, 0)", 5, 0},
      {"@MOD( 5, 0)", 5, 0},        {"@MOD( 7, 3)", 0, 1},        {"@SMAX( 4)", 0, 4},
      {"@SMAX( 1, 7, 3)", 0, 7},    {"@SMIN( 1, 7, -3)", 0, -3},  {"@SIGN( -2)", 0, -1},
      {"@FLOOR( -2.5)", 0, -3},     {"@FLOOR( 2.5)", 0, 2},       {"@ABS( -3)", 0, 3},
      {"@SQR( 3)", 0, 9},           {"@SQRT( -1)", 5, 0},         {"@FPA( 0, 5)", 0, 5},
      {"@FPL( 0.25, 1)", 0, 0.8},   {"@FPA( -1, 2)", 5, 0},       {"7 / 2", 0, 3.5},
      {"1 / 0", 5, 0},              {"0 / 0", 5, 0},              {"#NOT# 0", 0, 1},
      {"3 #GT# 2 #AND# 1 #LT# 0", 0, 0}, {"3 #GE# 3 #OR# 0", 0, 1}, {"@IF( 1 #GT# 0, 2, 3)", 0, 2},
      {"@IF( 0, 1 / 0, 3)", 0, 3},  {"@PSN( 0)", 0, 0.5},         {"-(2 - 5)", 0, 3},
      {"@POW( -2, 2)", 0, 4},       {"@LGM( 1)", 0, 0},
  };
  for (const Case &c : cases) {
    ExecModel m;
    std::string stmt = std::string("Y = ") + c.expr + ";";
    ASSERT_EQ(m.load({stmt}), 0) << stmt << m.out();
    ExecRun r;
    m.calc(m.exp_start(1), m.exp_start(2) - 1, r);
    EXPECT_EQ(r.status, c.status) << stmt;
    if (c.status == 0) {
      EXPECT_NEAR(m.value(m.slot("Y")), c.want, 1e-9) << stmt;
    }
  }
}

TEST(ExecOperators, DistributionFunctions) {
  struct Case { const char *expr; int32_t status; double lo, hi; };
  const Case cases[] = {
      {"@PNORMCDF( 0, 1, 0)", 0, 0.5 - 1e-9, 0.5 + 1e-9}, {"@PTD( 3, 1.5)", 0, 0.85, 0.92},
      {"@PNORMINV( 0, 1, 1.5)", 86, 0, 0},                {"@PUNIFCDF( 0, 1, -1)", 5, 0, 0},
      {"@PBN( 0.5, 2, 1)", 0, 0.75 - 1e-9, 0.75 + 1e-9},  {"@LGM( 0)", 5, 0, 0},
  };
  for (const Case &c : cases) {
    ExecModel m;
    std::string stmt = std::string("Y = ") + c.expr + ";";
    ASSERT_EQ(m.load({stmt}), 0) << stmt << m.out();
    ExecRun r;
    m.calc(m.exp_start(1), m.exp_start(2) - 1, r);
    EXPECT_EQ(r.status, c.status) << stmt;
    if (c.status == 0) {
      double y = m.value(m.slot("Y"));
      EXPECT_TRUE(y >= c.lo && y <= c.hi) << stmt << " = " << y;
    }
    if (c.status == 86) {
      EXPECT_EQ(r.ctx.dv[0], 1.5) << stmt;
    }
  }
}

TEST(ExecOperators, Membership) {
  struct Case { const char *expr; double want; };
  const Case cases[] = {{"@IN( S, 2)", 1}, {"@IN( S, 4)", 0}, {"@IN( S, 0)", 0}, {"@IN( P, 1, 2)", 1},
                        {"@IN( P, 2, 1)", 0}};
  for (const Case &c : cases) {
    ExecModel m;
    std::string stmt = std::string("Y = ") + c.expr + ";";
    ASSERT_EQ(m.load({"SETS:", " S / A B C/;", " P( S, S) / A B, C A/;", "ENDSETS", stmt}), 0) << stmt << m.out();
    ExecRun r;
    m.calc(m.exp_start(1), m.exp_start(2) - 1, r);
    EXPECT_EQ(r.status, 0) << stmt;
    EXPECT_EQ(m.value(m.slot("Y")), c.want) << stmt;
  }
}

// Texts: literals, concatenation and repetition; a text where a number is
// needed ends the run with status 4. The result is the text's length.
TEST(ExecOperators, Texts) {
  auto text = [](const char *s) {
    std::vector<int32_t> w = {13, static_cast<int32_t>(std::strlen(s))};
    for (size_t k = 0; k < std::strlen(s); k += 4) {
      int32_t v = 0;
      std::memcpy(&v, s + k, std::min<size_t>(4, std::strlen(s) - k));
      w.push_back(v);
    }
    return w;
  };
  auto cat = [](std::vector<std::vector<int32_t>> parts) {
    std::vector<int32_t> out;
    for (auto &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  struct Case { std::vector<int32_t> code; int32_t status; double length; };
  const Case cases[] = {
      {cat({text("AB"), text("CD"), {31}}), 0, 4},
      {cat({ExecModel::num(3), text("AB"), {33}}), 0, 6},
      {cat({ExecModel::num(0.5), text("AB"), {33}}), 0, 0},
      {cat({text("AB"), ExecModel::num(3), {33}}), 4, 0},
      {cat({text("AB"), ExecModel::num(1), {31}}), 4, 0},
      {cat({text("ABCDEFG"), {51}}), 4, 0},
  };
  for (const Case &c : cases) {
    ExecModel m;
    ASSERT_EQ(m.load({"X >= 0;"}), 0);
    ExecRun r;
    m.raw(c.code, true, 1, r);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(r.result, c.length);
    }
  }
}

// On a worker of an active parallel region the executor makes no block of
// the work array (blocks may move while one is made, under the other
// threads): a text or a set to build ends the run with XEC_SERIAL_ONLY and
// nothing made; the same run outside the region makes them.
TEST(ExecFrame, NoBlocksMadeOnParallelWorkers) {
  auto in_team = [](auto &&body) {
#pragma omp parallel num_threads(2)
    {
#pragma omp master
      body();
    }
  };
  {
    ExecModel m;
    ASSERT_EQ(m.load({"X >= 0;"}), 0);
    int32_t ab = 0;
    std::memcpy(&ab, "AB", 2);
    const std::vector<int32_t> code = {13, 2, ab};
    ExecRun r;
    in_team([&] { m.raw(code, true, 1, r); });
    EXPECT_EQ(r.status, XEC_SERIAL_ONLY);
    m.raw(code, true, 1, r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.result, 2);
  }
  {
    ExecModel m;
    ASSERT_EQ(m.compile({"SETS:", " S / A B C/: X;", " D( S)| &1 #NE# 2: Y;", "ENDSETS", "@FOR( D( I): Y( I) >= 1);"}),
              0)
        << m.out();
    const int32_t d = m.set("D");
    m.unbuild(d);
    tavr::comp::iput(m.wh(), m.t(), tavr::comp::ina_ntr(m.t()->comp), d, 0);
    ExecRun r;
    in_team([&] { m.gen(1, 1, r); });
    EXPECT_EQ(r.status, XEC_SERIAL_ONLY);
    EXPECT_EQ(r.numdef, 0);
    EXPECT_EQ(m.built(d), 0);
    m.gen(1, 1, r);
    EXPECT_EQ(r.status, 0) << m.out();
    EXPECT_EQ(r.numdef, 2);
    EXPECT_EQ(m.built(d), 1);
  }
}

}  // namespace
