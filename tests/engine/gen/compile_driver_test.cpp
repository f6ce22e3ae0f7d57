// The compile entry over model texts held by the engine: sets built with
// their conditions, recompilation only when needed, and the failures that
// end a compilation with their messages.
#include <string>
#include <vector>

#include "gen_fixture.h"
#include "neighbours.h"

void LOADMODEL(int32_t *wh, TVQTYPE *t, const char *text, int32_t *, int32_t *cap);

namespace {

constexpr int32_t kMregen = 48;

struct Driver : GenModel {
  void load(const std::vector<std::string> &lines) {
    std::string text;
    for (const auto &l : lines) text += l + "\r";
    int32_t one = 1, cap = 0;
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

}  // namespace
