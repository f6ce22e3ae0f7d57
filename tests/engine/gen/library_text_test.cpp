// Models in the library's classic text format: the compiled code of its
// objective, rows and type lines, the offer to switch to that format, its
// errors with their messages, and such a model generated and solved.
#include <cstring>
#include <string>
#include <vector>

#include "gen_fixture.h"
#include "model/genmodel.h"
#include "model/instrcode.h"
#include "neighbours.h"
#include "pexor.h"
#include "solve/solve.h"

namespace {

using namespace tavr::comp;

struct LibText : GenModel {
  void load(const std::vector<std::string> &lines) {
    std::string text;
    for (const auto &l : lines) text += l + "\r";
    int32_t one = 1, cap = (int32_t)text.size();
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
  }
  int32_t compile(const std::vector<std::string> &lines, int32_t mode = 1) {
    t()->syntaxMode = mode;
    load(lines);
    int32_t view = 0;
    return COMPILE(wh(), t(), &view);
  }
  // The instruction words without line marks.
  std::vector<int32_t> code() {
    const TvqCompiler &c = t()->comp;
    std::vector<int32_t> out;
    for (int32_t q = 1; q <= c.numIns;) {
      int32_t w = blk_i(wh(), t(), c.ilist)[q - 1];
      if (w == C_LINEMARK) {
        q += 2;
        continue;
      }
      out.push_back(w);
      q += 1;
    }
    return out;
  }
  int msgs(int n) const {
    std::string h = std::to_string(n) + "]";
    int c = 0;
    for (size_t p = out().find(h); p != std::string::npos; p = out().find(h, p + 1)) ++c;
    return c;
  }
};

// Code under construction: PUSHN takes its double as two words.
struct Words {
  std::vector<int32_t> w;
  Words &n(double v) {
    int32_t x[2];
    std::memcpy(x, &v, 8);
    w.insert(w.end(), {C_PUSHN, x[0], x[1]});
    return *this;
  }
  Words &v(int32_t k) {
    w.insert(w.end(), {C_PUSHV, k});
    return *this;
  }
  Words &op(std::initializer_list<int32_t> ws) {
    w.insert(w.end(), ws);
    return *this;
  }
};

TEST(LibraryText, CompiledCode) {
  struct Case {
    const char *what;
    std::vector<std::string> text;
    Words code;
  };
  const Case cases[] = {
      {"objective and a named row",
       {"MAX 2 X + 3 Y", "ST", "C1) X + Y <= 4", "END"},
       Words()
           .op({C_BEGROW})
           .n(2).v(1).op({C_MUL}).n(3).v(2).op({C_MUL, C_ADD, C_ENDROW, 2})
           .op({C_BEGROW, C_ROWNAME, 1}).v(1).v(2).op({C_ADD}).n(4).op({C_SUB, C_ENDROW, 1})},
      {"leading minus, a >= row",
       {"MIN X", "ST", "-X + Y >= 2", "END"},
       Words().op({C_BEGROW}).v(1).op({C_ENDROW, -2}).op({C_BEGROW}).v(1).op({C_NEGATE}).v(2).op({C_ADD}).n(2).op(
           {C_SUB, C_ENDROW, -1})},
      {"zero term dropped, negative right-hand side, row number",
       {"MIN Y", "S.T.", "0 X + Y <= 1", "2) Y >= - 3", "END"},
       Words()
           .op({C_BEGROW}).v(1).op({C_ENDROW, -2})
           .op({C_BEGROW}).v(1).n(1).op({C_SUB, C_ENDROW, 1})
           .op({C_BEGROW}).v(1).n(3).op({C_NEGATE, C_SUB, C_ENDROW, -1})},
      {"type and bound lines",
       {"MAX X + Y", "SUBJECT TO", "X + Y <= 4", "END", "INTEGER X", "FREE Y", "SUB X 3", "SLB Y -1", "GIN 2"},
       Words()
           .op({C_BEGROW}).v(1).v(2).op({C_ADD, C_ENDROW, 2})
           .op({C_BEGROW}).v(1).v(2).op({C_ADD}).n(4).op({C_SUB, C_ENDROW, 1})
           .op({C_BEGROW}).v(1).op({-11, C_ENDROW, 3})
           .op({C_BEGROW}).v(2).op({-10, C_ENDROW, 3})
           .op({C_BEGROW}).v(1).n(3).op({-14, C_ENDROW, 3})
           .op({C_BEGROW}).v(2).n(-1).op({-13, C_ENDROW, 3})
           .op({C_BEGROW}).v(1).op({-6, C_ENDROW, 3}).v(2).op({-6, C_ENDROW, 3})},
  };
  for (const Case &c : cases) {
    LibText m;
    ASSERT_EQ(m.compile(c.text), -1) << c.what << m.out();
    EXPECT_EQ(m.code(), c.code.w) << c.what;
  }
  LibText m;  // the zero term's name is never entered
  ASSERT_EQ(m.compile({"MIN Y", "ST", "0 X + Y <= 1", "END"}), -1);
  EXPECT_EQ(m.t()->comp.numScalars, 1);
}

TEST(LibraryText, ErrorsGiveTheirMessages) {
  struct Case {
    std::vector<std::string> text;
    int message;
  };
  const Case cases[] = {
      {{"MAX X", "ST", "X) X <= 1", "END"}, 37},   // a row name that is a variable
      {{"MAX X", "ST", "X <= - Y >= 2", "END"}, 22},  // a second relation
      {{"MAX X", "ST", "X <= 1 <= 2", "END"}, 11},    // after the right-hand side
      {{"MAX X", "ST", "X <= 1", "END", "SUB 3"}, 11},  // a bound without its variable
      {{"MAX X", "ST", "X <= 1", "END", "INT 0"}, 11},
      {{"MAX X", "ST", "X <= 1", "END", "INT 2"}, 11},  // one variable only
      {{"MAX X", "ST", "X <= 1", "END", "SUB Z 3"}, 11},  // not a variable
  };
  for (const Case &c : cases) {
    LibText m;
    EXPECT_EQ(m.compile(c.text), 0) << c.text[2];
    EXPECT_EQ(m.msgs(c.message), 1) << c.message << m.out();
  }
}

// The host is offered the switch for a text that begins with MIN or MAX
// without "=" (here it declines, and the modelling language refuses the
// text); a modelling-language objective is not offered.
TEST(LibraryText, SwitchOfferedForMinMaxWithoutEquals) {
  struct Case {
    std::vector<std::string> text;
    int offers;
  };
  const Case cases[] = {
      {{"! a comment first", "max 2 x + 3 y", "st", "x + y <= 4", "end"}, 1},
      {{"MAX = 2 * X;", "X <= 4;"}, 0},
      {{"MAXIMUM = 2 * X;"}, 1},  // MAX not followed by "=": offered too
      {{"X + Y <= 4;", "MIN = X;"}, 0},
  };
  for (const Case &c : cases) {
    LibText m;
    (void)m.compile(c.text, 0);
    EXPECT_EQ(testhost::count("MARKASPEXORMODEL"), c.offers) << c.text[0];
    EXPECT_EQ(m.t()->syntaxMode, 0);
  }
}

// max 2X + 3Y, X + Y <= 4, X + 3Y <= 6: X = 3, Y = 1, objective 9; with
// SUB X 2 the optimum moves to X = 2, Y = 4/3, objective 8; a free Y with
// SLB keeps its lower bound.
TEST(LibraryText, GeneratedAndSolved) {
  struct Case {
    std::vector<std::string> tail;
    double objective;
  };
  const Case cases[] = {
      {{}, 9.0},
      {{"SUB X 2"}, 8.0},
      {{"SLB X 3.5"}, 2 * 3.5 + 3 * 0.5},
  };
  for (const Case &c : cases) {
    LibText m;
    std::vector<std::string> text = {"MAX 2 X + 3 Y", "ST", "C1) X + Y <= 4", "X + 3 Y <= 6", "END"};
    text.insert(text.end(), c.tail.begin(), c.tail.end());
    m.t()->syntaxMode = 1;
    m.load(text);
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    ASSERT_EQ(GENMODEL(m.wh(), m.t(), &nsub, &list, &compiled, &skipped, &view), -1) << m.out();
    ASSERT_EQ(SOLVEIT(m.wh(), m.t()), 0) << m.out();
    EXPECT_NEAR(m.t()->solve.objValue, c.objective, 1e-9) << (c.tail.empty() ? "" : c.tail[0]);
  }
}

}  // namespace
