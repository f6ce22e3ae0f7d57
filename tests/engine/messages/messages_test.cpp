// The engine's numbered messages: catalogue texts, line forms, inserted
// values, endings, the two output passes and repeat suppression.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "errmsh.h"
#include "msgcatalog.h"
#include "msgcompose.h"
#include "testhost.h"
#include "tvqtype.h"

namespace {

struct Engine {
  std::unique_ptr<TVQTYPE> tvq{new TVQTYPE()};
  std::vector<int32_t> heap = std::vector<int32_t>(1 << 16);
  Engine() {
    std::memset(tvq.get(), 0, sizeof(TVQTYPE));
    tvq->wsInt[P_LINLEN] = 85;
    tvq->inf = 1e307;
    tvq->comp.maxLine = 800;
    std::memset(tvq->msg.text1, ' ', 800);
    std::memset(tvq->msg.text2, ' ', 800);
    std::memset(tvq->cmdLine, ' ', TVQ_LINE_CAP);
    testhost::reset();
  }
  TVQTYPE *t() { return tvq.get(); }
  std::vector<std::string> lines(int32_t n) {
    std::vector<std::string> out;
    tavr::msg::Ending e;
    tavr::msg::compose(heap.data(), t(), n, out, e);
    for (auto &l : out) l.erase(l.find_last_not_of(' ') + 1);
    return out;
  }
  void report(int32_t n) { ERRMSH(heap.data(), t(), &n); }
  void text2(const std::string &s) {
    std::memset(t()->msg.text2, ' ', 800);
    std::memcpy(t()->msg.text2, s.data(), s.size());
  }
  void text1(const std::string &s) {
    std::memset(t()->msg.text1, ' ', 800);
    std::memcpy(t()->msg.text1, s.data(), s.size());
  }
};

TEST(MessageCatalogue, FirstLinesByNumber) {
  // Free-form lines get one blank before a leading text; fixed lines stand as stored.
  struct Case { int32_t number; const char *first; };
  const Case cases[] = {
      {0, "  The model generator ran out of memory."},
      {5, "  There is no current model."},
      {7, " Unable to open file:"},
      {61, "  Command disregarded."},
      {73, "  A user interrupt occurred."},
      {117, "  Invalid command:"},
      {130, "  The following parameter name was not recognized:"},
      {132, "   One or more errors occurred while reading configuration file."},
      {191, "  The PEXOR API returned the following error code:           0"},
      {195, "  An error occurred while attempting to write to a file."},
      {198, "  Quadratic model is not convex.  Please verify model is"},
      {262, "  Invalid argument for @APISET( param-id, 'int|double', value)"},
      {335, "  Invalid @SPCHANCE usage.  Use one of the following:"},
      {14, "  Not enough temporary operator stack space."},
      {15, "  No relational operator found."},
      {24, "  Invalid set name."},
      {37, "  Name already in use:"},
      {46, "  Inadmissable file name:"},
      {51, "  Ran out of generator memory compiling model."},
      {152, "  Command not supported on this platform."},
      {158, "  A set member name was expected."},
      {209, "  Relational operators not allowed in @WRITEFOR() statements."},
      {225, "  Invalid format for a CALC expression.  CALC expressions"},
      {247, "  Invalid use of a submodel name."},
      {255, "  Improper usage of a CALC command function (e.g., @SOLVE())."},
      {281, "  I/O operations may only appear in CALC, DATA and INIT sections."},
      {360, "  Invalid procedure reference."},
      {374, "  Invalid data frame input."},
      {386, "  Attempt to allocate a memory block that exceeds"},
      {388, nullptr},
  };
  Engine e;
  for (const Case &c : cases) {
    auto l = e.lines(c.number);
    ASSERT_FALSE(l.empty()) << c.number;
    if (c.first) {
      EXPECT_EQ(l[0], c.first) << c.number;
    }
    EXPECT_NE(tavr::msg::find_entry(c.number), nullptr) << c.number;
  }
  EXPECT_EQ(e.lines(335)[1], "     @SPCHANCE( <set_name>, \"<= or >=\", probability[, objflag]);");
  EXPECT_EQ(e.lines(37)[1], "   Choose a different name.");  // a free line after a fixed one
  e.text1("a.txt");
  EXPECT_EQ(e.lines(46)[1], "    a.txt");                      // fixed: four blanks, then the name
  EXPECT_EQ(tavr::msg::catalog_size(), 363);
}

TEST(MessageCatalogue, NumbersWithoutTextGiveGeneralOrOptimizerText) {
  Engine e;
  const std::vector<std::string> general = {"  An unexpected error occurred.  Please contact PEXOR.",
                                            "  Systems Technical Support."};
  for (int32_t n : {-1, 9, 10, 25, 79, 95, 99, 142, 206, 333, 389, 9998}) EXPECT_EQ(e.lines(n), general) << n;
  for (int32_t n : {9999, 123456}) {
    auto l = e.lines(n);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "  The optimizer failed due to a serious error.  Please refer");
    EXPECT_EQ(l[1], "  to your documentation under Appendix B, \"Error Messages\".");
  }
}

TEST(MessageCatalogue, InsertedValues) {
  Engine e;
  // Message 3: line 3 fixed with MAXLINE in 4 characters, line 5 free.
  e.text2("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij");
  auto l3 = e.lines(3);
  ASSERT_EQ(l3.size(), 5u);
  EXPECT_EQ(l3[2], "  so that line length does not exceed: 800");
  EXPECT_EQ(l3[3], "");
  EXPECT_EQ(l3[4], " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
  // Message 7: file name after four blanks on a free line.
  e.text1("model.tq");
  EXPECT_EQ(e.lines(7)[1], "    model.tq");
  // Message 62: the code in one character, an asterisk when it is not one digit.
  e.t()->msg.iarg[0] = 12;
  EXPECT_EQ(e.lines(62)[0], "  Ran out of workspace in model generation. (*)");
  e.t()->msg.iarg[0] = 7;
  EXPECT_EQ(e.lines(62)[0], "  Ran out of workspace in model generation. (7)");
  // Message 130: the first six characters of the parameter name.
  e.text2("ABCDEFGH");
  EXPECT_EQ(e.lines(130)[0], "  The following parameter name was not recognized: ABCDEF");
  // Message 234: printf-style line with nothing in front of the count.
  e.t()->comp.bigNumCount = 3;
  e.t()->inf = 1e30;
  EXPECT_EQ(e.lines(234)[0], "3 large number(s) were truncated to a value of: 1e+30");
  // Message 367 and 291: free integers 48 and 64.
  EXPECT_EQ(e.lines(367)[0], "  The set's dimension exceeds the limit of:           48");
  EXPECT_NE(e.lines(291)[0].find("          64"), std::string::npos);
}

TEST(MessageCatalogue, ConditionalLines) {
  Engine e;
  auto &m = e.t()->msg;
  m.iarg[0] = 0;
  EXPECT_EQ(e.lines(167), std::vector<std::string>{"  Incorrect number of ranges specified."});
  m.iarg[0] = 0;
  EXPECT_EQ(e.lines(182), std::vector<std::string>{"  Error in MPS, MPI or LP file."});
  m.iarg[0] = -1;
  EXPECT_EQ(e.lines(334), std::vector<std::string>{"  No recourse variables assigned to at least one stage."});
  m.iarg[0] = 2;
  EXPECT_EQ(e.lines(334)[0], "  No recourse variables assigned to stage:           2");
  m.iarg[0] = 0;
  EXPECT_EQ(e.lines(222).size(), 1u);
  m.iarg[0] = 6;
  EXPECT_EQ(e.lines(222).back(), "     @SPSTDDEV()");
  m.iarg[0] = 5; m.iarg[1] = 1; m.narg[0] = 2.5;
  auto l231 = e.lines(231);
  EXPECT_EQ(l231[2], "     type:       DOUBLE");
  EXPECT_EQ(l231[3], "    value:    2.50000000000000");
  m.iarg[1] = 0;
  EXPECT_EQ(e.lines(355).size(), 1u);
  EXPECT_EQ(e.lines(356).size(), 2u);
  m.iarg[0] = m.iarg[1] = m.iarg[2] = 0;
  EXPECT_EQ(e.lines(146).size(), 1u);
}

TEST(MessageNumbers, FreeNumberForm) {
  using tavr::msg::free_number;
  EXPECT_EQ(free_number(2.5), "   2.50000000000000     ");
  EXPECT_EQ(free_number(-0.5), " -0.500000000000000     ");
  EXPECT_EQ(free_number(0.0), "  0.000000000000000E+000");
  EXPECT_EQ(free_number(1e30), "  1.000000000000000E+030");
  EXPECT_EQ(free_number(-1e-5), " -1.000000000000000E-005");
  EXPECT_EQ(free_number(0.1).size(), 24u);
}

TEST(MessageNumbers, Num2txt) {
  Engine e;
  char text[30];
  std::memset(text, '#', sizeof text);
  int32_t len = 0;
  double v = -2.5;
  EXPECT_EQ(NUM2TXT(e.t(), &v, text, &len), 21);
  EXPECT_EQ(len, 3);
  EXPECT_EQ(std::string(text, 24), std::string(21, ' ') + "2.5");
  EXPECT_EQ(text[24], '#');
  for (double z : {0.0, -0.0}) {
    NUM2TXT(e.t(), &z, text, &len);
    EXPECT_EQ(len, 1);
    EXPECT_EQ(text[23], '0');
  }
}

TEST(MessageRoutine, WritesHeaderTextAndClosing) {
  Engine e;
  e.report(5);
  EXPECT_EQ(testhost::state().output, "\n [Error Code:    5]\n\n  There is no current model.\n\n");
  EXPECT_EQ(e.t()->msg.lastNumber, 5);
  EXPECT_EQ(testhost::count("EBOX"), 1);
  EXPECT_EQ(testhost::count("RECORD"), 2);
  // With ERRDLG on, the terminal pass has no header.
  testhost::reset();
  e.t()->wsInt[P_ERRDLG] = 1;
  e.report(5);
  EXPECT_EQ(testhost::state().output, "  There is no current model.\n\n");
}

TEST(MessageRoutine, OutputLevelThreeWritesNothingButStoresNumber) {
  Engine e;
  e.t()->wsInt[P_TERSEO] = 3;
  e.report(5);
  EXPECT_EQ(testhost::state().output, "");
  EXPECT_EQ(e.t()->msg.lastNumber, 5);
  EXPECT_EQ(testhost::state().calls, std::vector<std::string>{"NWATSUPC"});
}

TEST(MessageRoutine, RepeatCounterSharedByFourMessages) {
  Engine e;
  e.report(73);
  e.report(73);
  e.report(90);
  EXPECT_EQ(testhost::count("EBOX"), 1);
  e.t()->msg.repeatCount = 0;
  e.report(90);
  EXPECT_EQ(testhost::count("EBOX"), 2);
  EXPECT_EQ(e.t()->msg.lastNumber, 90);
}

TEST(MessageRoutine, DivertedOutputGetsSecondPass) {
  Engine e;
  FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  e.t()->curOut = reinterpret_cast<intptr_t>(f);
  e.t()->wsInt[P_ERRDLG] = 1;
  int32_t saved = e.t()->suppress = 2;
  e.report(1);
  EXPECT_EQ(e.t()->suppress, saved);
  EXPECT_EQ(testhost::count("EBOX"), 1);
  EXPECT_EQ(testhost::count("RECORD"), 2);
  EXPECT_EQ(testhost::state().output, "  Too many lines of text in model.\n\n");
  std::rewind(f);
  char buf[256] = {0};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "\n [Error Code:    1]\n\n  Too many lines of text in model.\n\n");
}

// Lays one source line with its line mark into the scan buffer.
void put_source(TVQTYPE *t, int32_t line, const std::string &text) {
  auto &c = t->comp;
  char *b = c.buff;
  b[0] = '\0';
  std::memcpy(b + 1, &line, 4);
  b[5] = '\0';
  std::memcpy(b + 6, text.data(), text.size());
  c.buffLen = 6 + static_cast<int32_t>(text.size());
}

TEST(MessageRoutine, SourcePositionWindowAndCaret) {
  Engine e;
  std::string text;
  for (int i = 0; i < 200; ++i) text.push_back(static_cast<char>('A' + i % 26));
  put_source(e.t(), 12, text);
  e.t()->msg.sourceReading = 1;
  e.t()->wsInt[P_LINLEN] = 200;
  int32_t pos = 6 + 100;  // the 100th character of the line
  e.t()->msg.iarg[0] = pos;
  e.t()->wsInt[P_ERRDLG] = 1;
  e.report(0);  // ends with the source position
  const std::string &out = testhost::state().output;
  std::string shown = text.substr(100 - 1 - 25, 51);
  EXPECT_NE(out.find("     12] " + shown + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find(std::string(9 + 25, ' ') + "^\n"), std::string::npos) << out;
  EXPECT_EQ(e.t()->comp.srcLine, 12);
  EXPECT_EQ(testhost::count("GOTOLF"), 1);
  // At the first character the window starts there and ends 25 further on.
  testhost::reset();
  e.t()->msg.iarg[0] = 7;
  e.report(0);
  EXPECT_NE(testhost::state().output.find("     12] " + text.substr(0, 26) + "\n"), std::string::npos);
  EXPECT_NE(testhost::state().output.find(std::string(9, ' ') + "^\n"), std::string::npos);
}

TEST(MessageRoutine, HiddenModelShowsNoModelLine) {
  Engine e;
  e.t()->msg.statementFlag = 1;
  e.t()->msg.statementLine = 1;
  e.t()->modelLines = 1;
  e.t()->hidden = 2;
  e.t()->wsInt[P_ERRDLG] = 1;
  e.report(71);  // ends: model line
  EXPECT_EQ(testhost::state().output.find("on or near"), std::string::npos);
  EXPECT_EQ(testhost::count("GOTOLF"), 0);
}

}  // namespace
