// The host's model text taken into the engine: line splitting, the compare
// that keeps an unchanged text, the line table's size; and the deletion of
// the library environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../gen/gen_fixture.h"
#include "neighbours.h"


namespace {

struct Loader : GenModel {
  void load(const std::string &s) { load(s, (int32_t)s.size()); }
  void load(const std::string &s, int32_t count) {
    int32_t one = 1;
    LOADMODEL(wh(), t(), s.c_str(), &one, &count);
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    if (t()->modelLines < 1) return out;
    const int32_t *tab = blk_i(wh(), t(), t()->lineBlk);
    const char *txt = blk_c(wh(), t(), t()->textBlk);
    for (int32_t k = 1; k <= t()->modelLines; ++k) out.emplace_back(txt + tab[k - 1] - 1, tab[k] - tab[k - 1]);
    return out;
  }
};

struct SplitCase {
  const char *what;
  std::string text;
  int32_t count;  // -1: the text's length
  std::vector<std::string> lines;
};

TEST(LoadModel, SplitsLinesAtCarriageReturns) {
  const std::vector<SplitCase> cases = {
      {"cr lf", "X\r\nY", -1, {"X", "Y"}},
      {"run of cr then lf", "X\r\r\nY", -1, {"X", "Y"}},
      {"lone lf is a character", "X\nY", -1, {"X\nY"}},
      {"second lf after a line end is kept", "X\r\n\nY", -1, {"X", "\nY"}},
      {"trailing line end gives an empty line", "A\r\n", -1, {"A", ""}},
      {"tab becomes blank", "A\tB", -1, {"A B"}},
      {"count ends the text", "ABCDEF", 3, {"ABC"}},
      {"count ignores unstored line ends", "AB\r\nC", 3, {"AB", "C"}},
      {"empty text", "", -1, {}},
      {"count 0 is an empty text", "ABC", 0, {}},
  };
  for (const auto &c : cases) {
    Loader m;
    m.load(c.text, c.count < 0 ? (int32_t)c.text.size() : c.count);
    EXPECT_EQ(m.lines(), c.lines) << c.what;
    EXPECT_EQ(m.t()->modelLines, (int32_t)c.lines.size()) << c.what;
    if (!c.lines.empty()) {
      int32_t chars = 0;
      for (const auto &l : c.lines) chars += (int32_t)l.size();
      EXPECT_EQ(m.t()->textCap, chars + 1) << c.what;
      EXPECT_EQ(m.t()->lineCap, m.t()->modelLines + 2) << c.what;
    } else {
      EXPECT_EQ(m.t()->lineCap, 32) << c.what;
    }
  }
}

TEST(LoadModel, LineTableGrowsForLongTexts) {
  for (int32_t n : {30, 31, 200}) {
    Loader m;
    std::string text;
    std::vector<std::string> want;
    for (int32_t k = 1; k <= n; ++k) {
      want.push_back("L" + std::to_string(k));
      text += want.back() + (k < n ? "\r\n" : "");
    }
    m.load(text);
    EXPECT_EQ(m.lines(), want) << n;
    EXPECT_EQ(m.t()->lineCap, n + 2) << n;
  }
}

struct SameCase {
  const char *what;
  std::string loaded, host;
  bool same;
};

TEST(LoadModel, EqualTextIsNotStoredAgain) {
  const std::vector<SameCase> cases = {
      {"identical", "A\rB", "A\rB", true},
      {"line feeds differ", "X\rY", "X\r\nY", true},
      {"run of cr loaded", "X\r\r\nY", "X\r\nY", true},
      {"one trailing line end on the host", "A\rB", "A\rB\r\n", true},
      {"one trailing line end loaded", "A\rB\r\n", "A\rB", true},
      {"two trailing line ends", "A\rB", "A\rB\r\n\r\n", false},
      {"one more line", "A\rB", "A\rB\rC", false},
      {"character differs", "A\rB", "A\rC", false},
      {"shorter", "A\rBC", "A\rB", false},
      {"tab stored again", "A\tB", "A\tB", false},
  };
  for (const auto &c : cases) {
    Loader m;
    m.load(c.loaded);
    ASSERT_GT(m.t()->modelLines, 0) << c.what;
    const std::vector<std::string> before = m.lines();
    m.t()->lineCap = 999;  // a stored text resets it
    m.load(c.host);
    EXPECT_EQ(m.t()->lineCap == 999, c.same) << c.what;
    if (c.same) {
      EXPECT_EQ(m.lines(), before) << c.what;
    }
  }
}

TEST(LoadModel, SameTextKeepsTheCompiledModel) {
  Loader m;
  const std::string text = "SETS:\r\nA /a1 a2/: X;\r\nENDSETS\r\n";
  m.load(text);
  ASSERT_EQ(m.compile({"SETS:", "A /a1 a2/: X;", "ENDSETS"}), 0);
  const int32_t a = m.set("A");
  ASSERT_GT(a, 0);
  m.load(text);
  EXPECT_EQ(m.set("A"), a);
  EXPECT_EQ(m.t()->modelLines, 4);
  // An empty load leaves no text, and the next load stores without comparing.
  m.load("");
  EXPECT_EQ(m.t()->modelLines, 0);
  m.load(text);
  EXPECT_EQ(m.t()->modelLines, 4);
}

TEST(DeletePexor, DeletesTheEnvironmentOnce) {
  Loader m;
  ASSERT_NE(m.t()->pxEnv, 0);
  EXPECT_EQ(DELETEPEXOR(m.t()), 1);
  EXPECT_EQ(m.t()->pxEnv, 0);
  EXPECT_EQ(DELETEPEXOR(m.t()), 0);
}

}  // namespace
