// The compile entry over model texts held by the engine: sets built with
// their conditions, recompilation only when needed, and the failures that
// end a compilation with their messages.
#include <string>
#include <vector>

#include "gen_fixture.h"
#include "neighbours.h"


namespace {

constexpr int32_t kMregen = 48;

struct Driver : GenModel {
  void load(const std::vector<std::string> &lines) {
    std::string text;
    for (const auto &l : lines) text += l + "\r";
    int32_t one = 1, cap = (int32_t)text.size();  // characters in front of the NUL
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
  }
  int32_t compile() {
    int32_t view = 0;
    return COMPILE(wh(), t(), &view);
  }
  int msgs(int n) const {
    std::string h = std::to_string(n) + "]";
    int c = 0;
    for (size_t p = out().find(h); p != std::string::npos; p = out().find(h, p + 1)) ++c;
    return c;
  }
};

const std::vector<std::string> kModel = {
    "SETS:", "A /a1 a2 a3/;", "B /x y/;", "M(A,B)|&1 #GT# 2: U;", "N(M);", "ENDSETS", "X + Y >= 1;"};

TEST(CompileDriver, BuildsSetsWithTheirConditions) {
  Driver d;
  d.load(kModel);
  ASSERT_EQ(d.compile(), -1) << d.out();
  int32_t m = d.set("M");
  EXPECT_EQ(d.members(m), "(A3,X) (A3,Y)");
  EXPECT_EQ(d.full(m), 0);
  EXPECT_EQ(d.members(d.set("N")), "(A3,X) (A3,Y)");  // a child follows its parent
  EXPECT_EQ(d.t()->comp.numExp, 1);
  EXPECT_EQ(testhost::count("TSBPOST"), testhost::count("TSBREMV"));
  EXPECT_GT(d.t()->snapLen[0], 0);
}

TEST(CompileDriver, RecompilesOnlyWhenNeeded) {
  Driver d;
  d.t()->wsInt[kMregen] = 0;
  d.load(kModel);
  ASSERT_EQ(d.compile(), -1);
  SAVEGENPARMS(d.wh(), d.t());
  ASSERT_EQ(d.compile(), -1);
  EXPECT_EQ(testhost::count("TSBPOST"), 1);  // unchanged: nothing done
  d.t()->wsInt[kMregen] = 2;
  ASSERT_EQ(d.compile(), -1);
  EXPECT_EQ(testhost::count("TSBPOST"), 2);
  d.t()->wsInt[kMregen] = 0;
  std::vector<std::string> changed = kModel;
  changed.back() = "X + Y >= 2;";
  d.load(changed);
  ASSERT_EQ(d.compile(), -1);
  EXPECT_EQ(testhost::count("TSBPOST"), 3);
  // Generation compares with its own snapshot, taken when a generation ends.
  EXPECT_EQ(NEEDTOGENERATE(d.wh(), d.t()), -1);
  SAVEMODELTEXT(d.wh(), d.t(), &d.t()->snapBlk[1], &d.t()->snapLen[1]);
  EXPECT_EQ(NEEDTOGENERATE(d.wh(), d.t()), 0);
  d.t()->wsInt[93] = 1;  // LOWMEM: always again
  EXPECT_EQ(NEEDTOGENERATE(d.wh(), d.t()), -1);
  d.t()->wsInt[93] = 0;
  d.t()->comp.extRefCount = 1;
  d.t()->wsInt[kMregen] = 1;  // outside data read: always again
  EXPECT_EQ(NEEDTOGENERATE(d.wh(), d.t()), -1);
}

TEST(CompileDriver, Failures) {
  struct Case { std::vector<std::string> model; int32_t result; int msg; int interruptAfter; };
  const Case cases[] = {
      {{}, -1, 5, -1},                                                     // no model text
      {{"SETS:", "W /WH1 WH2 WH1/;", "ENDSETS"}, 0, 315, -1},              // repeated member
      {{"X + = 1;"}, 0, 11, -1},                                           // syntax error
      {{"SETS:", "A /a1 a2/;", "P(A)|&1 #GT# Z;", "ENDSETS"}, 0, 42, -1},  // condition on a variable
      {kModel, 0, 73, 0},                                                  // user interrupt
  };
  for (const Case &c : cases) {
    Driver d;
    testhost::state().interruptAfter = c.interruptAfter;
    if (!c.model.empty()) d.load(c.model);
    EXPECT_EQ(d.compile(), c.result) << c.msg;
    EXPECT_EQ(d.msgs(c.msg), 1) << c.msg << "\n" << d.out();
    EXPECT_EQ(testhost::count("TSBPOST"), testhost::count("TSBREMV")) << c.msg;
    EXPECT_EQ(d.t()->gen.compiling, 0);
  }
}

// DATA for the attributes of conditioned sets, of sets derived from one or
// from an explicit member list, and of a condition that reads data given
// before it: the values go to the members that pass the conditions, in
// member order, and stay there through the whole compilation.
TEST(CompileDriver, DataFillTheMembersOfConditionedSets) {
  Driver d;
  d.load({"SETS:", "A /a1 a2 a3/: CAP;", "B /x y/;", "M(A,B)|&1 #GT# 1: U;", "N(M)|&2 #EQ# 2: V;",
          "K(M): W;", "P(A)|CAP(&1) #GT# 1: Q;", "E(A,B)/a1 x a3 y/;", "F(E): Z;", "ENDSETS",
          "DATA:", "CAP = 1 2 3;", "U = 10 20 30 40;", "V = 7 8;", "W = 1 2 3 4;", "Q = 5 6;",
          "Z = 3 4;", "ENDDATA", "X + Y >= 1;"});
  ASSERT_EQ(d.compile(), -1) << d.out();
  struct Case { const char *set; const char *members; std::vector<double> values; };
  const Case cases[] = {
      {"M", "(A2,X) (A2,Y) (A3,X) (A3,Y)", {10, 20, 30, 40}},
      {"N", "(A2,Y) (A3,Y)", {7, 8}},
      {"K", "(A2,X) (A2,Y) (A3,X) (A3,Y)", {1, 2, 3, 4}},
      {"P", "A2 A3", {5, 6}},
      {"F", "(A1,X) (A3,Y)", {3, 4}},  // over an explicit sparse parent
  };
  const auto &c = d.t()->comp;
  const double *value = reinterpret_cast<const double *>(d.wh() + d.t()->bt.start[d.t()->varBlk[VT_VALUE]] - 1);
  const int32_t *kind = d.wh() + d.t()->bt.start[d.t()->varBlk[VT_STATUS]] - 1;
  for (const Case &k : cases) {
    int32_t s = d.set(k.set);
    ASSERT_EQ(d.members(s), k.members) << k.set;
    int32_t first = d.get(tavr::comp::ina_ntr(c), s);
    ASSERT_GE(first, 1) << k.set;
    for (size_t m = 0; m < k.values.size(); ++m) {
      EXPECT_EQ(value[first - 1 + m], k.values[m]) << k.set << " member " << m + 1;
      EXPECT_EQ(kind[first - 1 + m], 6) << k.set << " member " << m + 1;  // fixed by data
    }
  }
}

}  // namespace

namespace {

// The driver registers one expression per statement that produced code,
// with the same instruction ranges and thread-safety marks as a whole-text
// compile, and closes the table with NUMINS + 1.
TEST(CompileDriver, ExpressionTableMatchesTheCompiledCode) {
  const std::vector<std::string> model = {"SETS:", "S /S1 S2 S3/: A, X;", "ENDSETS", "DATA:", "A = 1 2 3;",
                                          "ENDDATA", "MIN = @SUM( S( I): A( I) * X( I));",
                                          "@FOR( S( I): X( I) >= A( I));", "@SUM( S( I): X( I)) <= 10;"};
  Driver d;
  d.load(model);
  ASSERT_EQ(d.compile(), -1) << d.out();
  GenModel ref;
  ASSERT_EQ(ref.compile(model), 0) << ref.out();
  const TvqCompiler &c = d.t()->comp, &r = ref.t()->comp;
  ASSERT_EQ(c.numExp, 3);
  ASSERT_EQ(c.numExp, r.numExp);
  EXPECT_EQ(c.numIns, r.numIns);
  for (int32_t e = 1; e <= c.numExp + 1; ++e)
    EXPECT_EQ(d.get(c.expPtr, e), ref.get(r.expPtr, e)) << e;
  for (int32_t e = 1; e <= c.numExp; ++e) EXPECT_EQ(d.get(c.expSafe, e), ref.get(r.expSafe, e)) << e;
  EXPECT_EQ(d.get(c.expPtr, c.numExp + 1), c.numIns + 1);
}

}  // namespace
