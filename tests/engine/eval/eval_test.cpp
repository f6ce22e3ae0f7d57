// The numeric evaluator on hand-written code lists: operators, functions and
// their domain errors with penalties, deferred errors that @IF drops, text
// mismatches, end markers, overflow limits, and set loops over compiled sets.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "../gen/gen_fixture.h"
#include "model/eval.h"
#include "model/evaldate.h"

namespace {

// A code list under construction.
struct Code {
  std::vector<int32_t> w;
  Code &num(double v) {
    int32_t words[2];
    std::memcpy(words, &v, sizeof v);
    w.insert(w.end(), {1, words[0], words[1]});
    return *this;
  }
  Code &op(std::initializer_list<int32_t> words) {
    w.insert(w.end(), words);
    return *this;
  }
  Code &text(const std::string &s) {
    w.push_back(13);
    w.push_back(static_cast<int32_t>(s.size()));
    std::vector<int32_t> chars((s.size() + 3) / 4, 0);
    std::memcpy(chars.data(), s.data(), s.size());
    w.insert(w.end(), chars.begin(), chars.end());
    return *this;
  }
};

struct Result {
  double value;
  int32_t status;
  int32_t stop;
  int32_t flag;
  double acc;
};

struct Evaluator : GenModel {
  int32_t lineFeedOnly = 0;
  Result eval(const Code &c, std::vector<int32_t> tuple = {}, int32_t last = EVAL_TO_END) {
    int32_t blk = 0, type = 2, size = static_cast<int32_t>(c.w.size()) + 1, st = 0;
    SETBLK(&type, &size, wh(), t(), &blk, &st);
    EXPECT_EQ(st, 0);
    std::memcpy(blk_i(wh(), t(), blk), c.w.data(), c.w.size() * 4);
    blk_i(wh(), t(), blk)[c.w.size()] = 0;
    int32_t first = 1, n = static_cast<int32_t>(tuple.size()), stop = 0, lf = lineFeedOnly, status = -1;
    double acc = 0, value = 0;
    int32_t flag = EVALLIST(wh(), t(), &blk, &first, &last, tuple.data(), &n, nullptr, &stop, &lf, &status,
                            &acc, &value);
    RLSBLK(t(), &blk);
    return {value, status, stop, flag, acc};
  }
};

TEST(Evallist, ExpressionTable) {
  struct Case {
    const char *what;
    Code code;
    double value;
    int32_t status;
  };
  const double nan = std::nan("");
  std::vector<Case> cases = {
      {"2+3*4", Code().num(2).num(3).num(4).op({33, 31}), 14, 0},
      {"1/0 is a domain error, penalty -1", Code().num(1).num(0).op({34}), -1, 5},
      {"@IF(1, 2, 1/0) drops the error", Code().num(1).num(2).num(1).num(0).op({34, 80}), 2, 0},
      {"@IF(0, 2, 1/0) keeps it", Code().num(0).num(2).num(1).num(0).op({34, 80}), -1, 5},
      {"the error spreads: (1/0)+5", Code().num(1).num(0).op({34}).num(5).op({31}), -1, 5},
      {"@LOG(1e-30) computed", Code().num(1e-30).op({55}), std::log(1e-30), 0},
      {"@LOG(1e-31) refused", Code().num(1e-31).op({55}), 1e-31 - 1, 5},
      {"(-2)^3", Code().num(-2).num(3).op({35}), -8, 0},
      {"(-2)^0.5 refused", Code().num(-2).num(0.5).op({35}), nan, 5},
      {"0^0 refused, penalty -2", Code().num(0).num(0).op({35}), -2, 5},
      {"@ACOSH(1) refused, penalty -0.1", Code().num(1).op({124}), 1 - 1.1, 5},
      {"@SQRT(-4), penalty -5", Code().num(-4).op({81}), -5, 5},
      {"@FPA(0, 10)", Code().num(0).num(10).op({57}), 10, 0},
      {"@WRAP(0, 3)", Code().num(0).num(3).op({74}), 3, 0},
      {"@WRAP(4, 3)", Code().num(4).num(3).op({74}), 1, 0},
      {"@MOD(-7, 2)", Code().num(-7).num(2).op({84}), 1, 0},
      {"@MOD(-4, 2)", Code().num(-4).num(2).op({84}), 2, 0},
      {"@MOD(5, 0) refused", Code().num(5).num(0).op({84}), -1, 5},
      {"@SMAX(1, 5, 3)", Code().num(1).num(5).num(3).op({75, 3}), 5, 0},
      {"@SMIN(1, 5, 3)", Code().num(1).num(5).num(3).op({76, 3}), 1, 0},
      {"@ROUND(2.5, 0)", Code().num(2.5).num(0).op({297}), 3, 0},
      {"@ROUND(-2.5, 0)", Code().num(-2.5).num(0).op({297}), -3, 0},
      {"@ROUND(1234.5, -1)", Code().num(1234.5).num(-1).op({297}), 1230, 0},
      {"@ROUND(1.005, 2)", Code().num(1.005).num(2).op({297}), 1.01, 0},
      {"@ROUNDUP(-1.21, 1)", Code().num(-1.21).num(1).op({298}), -1.3, 0},
      {"@ROUNDDOWN(-1.29, 1)", Code().num(-1.29).num(1).op({299}), -1.2, 0},
      {"@INT(-2.5)", Code().num(-2.5).op({296}), -3, 0},
      {"@FLOOR(2.9999999999999996)", Code().num(2.9999999999999996).op({72}), 3, 0},
      {"@UNIFINV(0.25, 2, 6)", Code().num(0.25).num(2).num(6).op({118}), 3, 0},
      {"@NORMSINV(0.5)", Code().num(0.5).op({107}), 0, 0},
      {"@NORMSINV(1.5) refused", Code().num(1.5).op({107}), -1, 5},
      {"@LMTD(3, 3)", Code().num(3).num(3).op({330}), 3, 0},
      {"@MULTINV(0, .5, .5, 7, 9) first value", Code().num(0).num(.5).num(.5).num(7).num(9).op({119, 5}), 7, 0},
      {"@MULTINV(0.7, .5, .5, 7, 9)", Code().num(0.7).num(.5).num(.5).num(7).num(9).op({119, 5}), 9, 0},
      {"#AND#, #OR#, #NOT#", Code().num(1).num(0).op({42}).num(1).op({43, 22}), 0, 0},
      {"comparisons are exact", Code().num(0.1).num(0.2).op({31}).num(0.3).op({36}), 0, 0},
      {"text compared with a number: mismatch", Code().text("A").num(1).op({36}), nan, 15},
      {"number minus text stops", Code().num(1).text("A").op({32}), nan, 4},
      {"texts compare", Code().text("AB").text("AB").op({36}), 1, 0},
      {"@STRLEN of a concatenation", Code().text("AB").text("CDE").op({31, 90}), 5, 0},
      {"@STRLEN of a number stops", Code().num(3).op({90}), nan, 3},
  };
  for (const Case &c : cases) {
    Evaluator ev;
    Result r = ev.eval(c.code);
    EXPECT_EQ(r.status, c.status) << c.what;
    if (!std::isnan(c.value)) {
      EXPECT_NEAR(r.value, c.value, 1e-7 * (1 + std::fabs(c.value))) << c.what;
    }
  }
}

TEST(Evallist, AccumulatorAndErrorContext) {
  Evaluator ev;
  Result r = ev.eval(Code().num(-3).op({71}));  // @SIGN adds its argument
  EXPECT_EQ(r.value, -1);
  EXPECT_EQ(r.acc, -3);
  r = ev.eval(Code().num(1).num(0).op({34}).op({0}).num(99));  // code 0 ends before the 99
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(ev.t()->scal.errVals[0], -1);
  EXPECT_EQ(r.stop, 7 + 1 + 2);  // the 0 stands at position 8
}

TEST(Evallist, ConditionsAndMarkers) {
  Evaluator ev;
  // An undefined condition ends the evaluation with its error: 1/0, then
  // code 9 jumping past 7 when false.
  Result r = ev.eval(Code().num(1).num(0).op({34, 9, 4}).num(7));
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.value, -1);
  // A false condition jumps: 0, 9 over the push of 7, then push 8.
  r = ev.eval(Code().num(0).op({9, 4}).num(7).num(8));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.value, 8);
  // -16 sets the model line; -15 skips its word; the last position bounds the run.
  r = ev.eval(Code().op({-16, 42, -15, 999}).num(4).num(5), {}, 7);
  EXPECT_EQ(r.value, 4);
  EXPECT_EQ(ev.t()->gen.curLine, 42);
}

TEST(Evallist, LimitsGiveStackOverflow) {
  Evaluator ev;
  std::vector<int32_t> big(61, 1);
  Result r = ev.eval(Code().num(1), big);
  EXPECT_EQ(r.status, 8);
  EXPECT_NE(ev.out().find("Stack overflow. Expression too complex."), std::string::npos);
  Code deep;
  for (int i = 0; i < 511; ++i) deep.num(1);
  EXPECT_EQ(ev.eval(deep).status, 8);
}

TEST(Evallist, UnsupportedCodeIsDeferredWithALine) {
  Evaluator ev;
  Result r = ev.eval(Code().op({96}));  // @NONZ belongs to the executor
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(ev.out().find("UNSUPPORTED FUNCTION: 96"), std::string::npos);
}

// Set loops over the sets of a compiled model.
struct LoopModel : Evaluator {
  LoopModel() {
    EXPECT_EQ(compile({"SETS:", "A /a1 a2 a3/;", "B /x y/;", "E /a1/;", "L(A,B);", "M(A)|&1 #GT# 5;", "ENDSETS"}), 0);
  }
  // @SUM over set s of the sum of the loop slots (slot k weighted 10^(d-k)).
  Code sum_over(int32_t s, int32_t dims) {
    Code c;
    c.op({5, 1, 6, s, 7, 0});
    size_t exitAt = c.w.size() - 1;
    for (int32_t k = 1; k <= dims; ++k) {
      c.op({4, k}).num(std::pow(10.0, dims - k)).op({33});
      if (k > 1) c.op({31});
    }
    c.op({31, 8, 0});
    int32_t back = static_cast<int32_t>(c.w.size());        // position of the jump operand
    c.w[back - 1] = 5 - back;                                // back to the code 7 at position 5
    c.w[exitAt] = static_cast<int32_t>(c.w.size() + 1) - static_cast<int32_t>(exitAt + 1);
    c.op({10});
    return c;
  }
};

TEST(Evallist, SetLoops) {
  LoopModel m;
  int32_t a = m.set("A"), l = m.set("L");
  ASSERT_GT(a, 0);
  ASSERT_GT(l, 0);
  EXPECT_EQ(m.eval(m.sum_over(a, 1)).value, 1 + 2 + 3);
  // (1,1)+(1,2)+...+(3,2) as 10*i + j
  EXPECT_EQ(m.eval(m.sum_over(l, 2)).value, 11 + 12 + 21 + 22 + 31 + 32);
  Result r = m.eval(Code().op({161, l}));
  EXPECT_EQ(r.value, 6);
  // @IN and @INDEX of a primitive set.
  EXPECT_EQ(m.eval(Code().num(2).op({79, a})).value, 1);
  EXPECT_EQ(m.eval(Code().num(4).op({79, a})).value, 0);
  EXPECT_EQ(m.eval(Code().text("a3").op({95, a})).value, 3);
  EXPECT_EQ(m.eval(Code().num(3).num(2).op({95, l})).value, 6);
}

TEST(Evallist, TwentyOneNestedLoopsOverflow) {
  LoopModel m;
  int32_t e = m.set("E");
  Code c;
  for (int i = 0; i < 21; ++i) c.op({6, e});
  EXPECT_EQ(m.eval(c).status, 8);
}

TEST(Evallist, EmptySetRunsNoIteration) {
  LoopModel m;
  int32_t e = m.set("M");
  ASSERT_GT(e, 0);
  Result r = m.eval(m.sum_over(e, 1));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.value, 0);
}

TEST(Evallist, TextsAndOutputItems) {
  struct Case {
    const char *what;
    Code code;
    double value;
    int32_t status;
  };
  std::vector<Case> cases = {
      {"AB* matches abcd", Code().text("AB*").text("abcd").op({36}), 1, 0},
      {"a%c matches ABC", Code().text("a%c").text("ABC").op({36}), 1, 0},
      {"AB below ABC", Code().text("AB").text("ABC").op({40}), 1, 0},
      {"@NEWLINE(3) has six characters", Code().num(3).op({91, 90}), 6, 0},
      {"@NEWLINE(0.5) is empty", Code().num(0.5).op({91, 90}), 0, 0},
      {"@NEWLINE(1000) stops at 256 breaks", Code().num(1000).op({91, 90}), 512, 0},
      {"@NEWLINE of a text stops", Code().text("A").op({91}), std::nan(""), 4},
      {"3 times a text of two", Code().num(3).text("ab").op({33, 90}), 6, 0},
      {"0 times a text", Code().num(0).text("ab").op({33, 90}), 0, 0},
      {"@FORMAT(3.14159, '6.2f')", Code().num(3.14159).text("6.2f").op({89}).text("  3.14").op({36}), 1, 0},
      {"@FORMAT with two numbers stops", Code().num(1).num(2).op({89}), std::nan(""), 16},
      {"@FORMAT with a bad conversion stops", Code().num(1).text("%d").op({89}), std::nan(""), 16},
      {"@NAME of a number", Code().num(1).op({93}), std::nan(""), 12},
  };
  for (const Case &c : cases) {
    Evaluator ev;
    Result r = ev.eval(c.code);
    EXPECT_EQ(r.status, c.status) << c.what;
    if (!std::isnan(c.value)) {
      EXPECT_EQ(r.value, c.value) << c.what;
    }
  }
  Evaluator ev;
  ev.lineFeedOnly = -1;
  EXPECT_EQ(ev.eval(Code().num(3).op({91, 90})).value, 3);
  // @WRITE gathers the stack into the output items and empties it.
  Result r = ev.eval(Code().text("abc").num(5).op({94, 7}));
  EXPECT_EQ(r.status, 0);
  const TvqScalar &s = ev.t()->scal;
  ASSERT_EQ(s.outItemCount, 2);
  EXPECT_EQ(s.outDest, 7);
  EXPECT_EQ(blk_i(ev.wh(), ev.t(), s.outKindBlk)[0], 1);
  EXPECT_STREQ(blk_c(ev.wh(), ev.t(), s.outCharBlk) + blk_i(ev.wh(), ev.t(), s.outPosBlk)[0] - 1, "abc");
  EXPECT_EQ(blk_i(ev.wh(), ev.t(), s.outKindBlk)[1], 0);
  EXPECT_EQ(blk_d(ev.wh(), ev.t(), s.outNumBlk)[blk_i(ev.wh(), ev.t(), s.outPosBlk)[1] - 1], 5);
  // An undefined item ends the evaluation with its error.
  EXPECT_EQ(ev.eval(Code().num(1).num(0).op({34, 94, 1})).status, 5);
}

TEST(Evallist, MemberTexts) {
  LoopModel m;
  int32_t a = m.set("A"), l = m.set("L");
  EXPECT_EQ(m.eval(Code().num(2).op({15, a}).text("A2").op({36})).value, 1);
  ASSERT_EQ(m.count(l), 6);
  std::string last = m.label(l, 6);  // the member (a3, y)
  EXPECT_EQ(m.eval(Code().num(3).num(2).op({15, l}).text(last).op({36})).value, 1) << last;
  EXPECT_EQ(m.eval(Code().num(9).op({15, a})).status, 10);
}

TEST(DateTime, StandardTime) {
  Evaluator ev;
  TVQTYPE *t = ev.t();
  t->wsInt[P_BASEYR] = 1900;
  int32_t y = 1900, mo = 1, d = 2, h = 0, mi = 0;
  double s = 0, stm = 0;
  EXPECT_EQ(DMY2STM(t, &y, &mo, &d, &h, &mi, &s, &stm), -1);
  EXPECT_EQ(stm, 86400);
  mo = 13;
  EXPECT_EQ(DMY2STM(t, &y, &mo, &d, &h, &mi, &s, &stm), 0);
  EXPECT_EQ(stm, -1.0000000150474662e30);
  double zero = 0;
  int32_t wd = 0;
  EXPECT_EQ(STM2DMY(t, &zero, &y, &mo, &d, &h, &mi, &s, &wd), -1);
  EXPECT_EQ(y * 10000 + mo * 100 + d, 19000101);
  EXPECT_EQ(wd, 2);  // a Monday
  y = 1999, mo = 12, d = 31, h = 23, mi = 59, s = 59.999996;
  FIXDMYHMS(&y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ(y * 10000 + mo * 100 + d, 20000101);
  EXPECT_EQ(h + mi + s, 0);
  int32_t day = 1, month = 3, year = 1800, num = 0, wk = 0;
  DAYNUM1800(&day, &month, &year, &num, &wk);
  EXPECT_EQ(num, 1);
  EXPECT_EQ(wk, 6);
  day = 1, month = 1, year = 1900;
  DAYNUM1800(&day, &month, &year, &num, &wk);
  EXPECT_EQ(num, 36466);
  EXPECT_EQ(wk, 1);
  day = 29, month = 2;
  DAYNUM1800(&day, &month, &year, &num, &wk);
  EXPECT_EQ(num, 0);
  // Round trip through the evaluator's date functions.
  Result r = ev.eval(Code().num(2024).num(2).num(29).num(12).num(30).num(15).op({280, 282}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.value, 2);
}

}  // namespace
