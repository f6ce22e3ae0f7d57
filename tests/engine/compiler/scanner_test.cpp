// Reading model text: the scan buffer with its line marks, comments and
// quotes, the token table, the symbol scanner's candidate matching, and a
// short fuzz run that no input may crash or hang.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core.h"
#include "model/modelparse.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "model/scanner.h"
#include "model/tokens.h"
#include "tvqtype.h"

namespace {

using namespace tavr::comp;

// A model text held as the engine holds it: lines without separators and a
// line table.
struct Source {
  std::string text;
  std::vector<int32_t> starts;
  ModelText view() const {
    ModelText m;
    m.text = text.data();
    m.len = static_cast<int32_t>(text.size());
    m.lineStart = starts.data();
    m.lines = static_cast<int32_t>(starts.size()) - 1;
    return m;
  }
};

Source make_source(const std::vector<std::string> &lines) {
  Source s;
  for (const auto &l : lines) {
    s.starts.push_back(static_cast<int32_t>(s.text.size()) + 1);
    s.text += l;
  }
  s.starts.push_back(static_cast<int32_t>(s.text.size()) + 1);
  return s;
}

struct Reader {
  std::unique_ptr<TVQTYPE> tvq{new TVQTYPE()};
  std::vector<int32_t> heap = std::vector<int32_t>(1 << 16);
  Source src;
  int32_t modptr = 0;
  explicit Reader(const std::vector<std::string> &lines, int32_t syntax = 0) {
    std::memset(tvq.get(), 0, sizeof(TVQTYPE));
    tvq->inf = 1e307;
    tvq->nameScanMode = 11;
    tvq->syntaxMode = syntax;
    src = make_source(lines);
    int32_t bytes = static_cast<int32_t>(heap.size() * 4);
    TAVRHEAPSZ(tvq.get(), &bytes);
    INTMEM(heap.data(), tvq.get());
    forget_model_blocks(tvq.get());
    tvq->wsInt[P_TERSEO] = 3;
    INITFILES(tvq.get());
    reset_reader(tvq.get());
  }
  // Everything the buffer receives until the text is used up.
  std::string all() {
    std::string out;
    for (int guard = 0; guard < 100; ++guard) {
      out += buffered();
      if (modptr >= static_cast<int32_t>(src.text.size()) && tvq->ft.current == 0) break;
    }
    return out;
  }
  // The characters the buffer receives, line marks shown as <n>.
  std::string buffered() {
    ModelText m = src.view();
    int32_t nerr = 0;
    FILBUF(heap.data(), tvq.get(), m, modptr, nerr);
    EXPECT_EQ(nerr, 0);
    const auto &c = tvq->comp;
    std::string out;
    for (int32_t p = 7; p <= c.buffLen; ++p) {
      char ch = c.buff[p - 1];
      if (ch == '\0') {
        int32_t line;
        std::memcpy(&line, c.buff + p, 4);
        out += "<" + std::to_string(line) + ">";
        p += 5;
      } else {
        out.push_back(ch);
      }
    }
    return out;
  }
  // The candidate that the next symbol matches, from token numbers.
  Symbol next(std::initializer_list<int32_t> cand, int32_t septok = TK_END, bool nonum = false) {
    std::vector<int32_t> c(cand);
    Symbol s;
    int32_t nerr = 0;
    ModelText m = src.view();
    GETSYM(heap.data(), tvq.get(), m, modptr, token_texts(), token_starts(), c.data(),
           static_cast<int32_t>(c.size()), s, septok, nonum, nerr);
    EXPECT_EQ(nerr, 0);
    return s;
  }
};

TEST(TokenTable, TextsAndTables) {
  EXPECT_EQ(token_starts()[0], 1);
  EXPECT_EQ(token_starts()[kNumTokens], 2890);
  struct Case { int32_t t; const char *text; int32_t args; };
  const Case cases[] = {{1, "!1", 0},          {20, "END", 0},        {39, "@SUM(", 0},
                        {44, "(", 1},          {81, "@SIGNPOWER(", 2}, {125, "@YMD2STM(", 6},
                        {294, "DATA ", -1},    {312, ");", -1},       {361, "@INTEGRAL(", 5},
                        {364, "@SOLVERLOG(", -1}};
  for (const Case &c : cases) {
    EXPECT_EQ(token_text(c.t), c.text) << c.t;
    if (c.t >= 37) { EXPECT_EQ(arg_count(c.t), c.args) << c.t; }
  }
  EXPECT_FALSE(model_allowed(82));   // @DUAL( only outside model statements
  EXPECT_TRUE(model_allowed(45));
  EXPECT_FALSE(thread_safe(0));
  EXPECT_FALSE(thread_safe(43));
  EXPECT_TRUE(thread_safe(45));
  EXPECT_EQ(op_priority(TK_POWER), 10);
  EXPECT_GT(op_priority(TK_TIMES), op_priority(TK_PLUS));
  set_unary_minus_priority(true);
  EXPECT_EQ(op_priority(3), 12);
  set_unary_minus_priority(false);
  EXPECT_EQ(op_priority(3), 7);
}

TEST(SourceBuffer, LineMarksCommentsAndQuotes) {
  struct Case { std::vector<std::string> lines; int32_t syntax; const char *buffered; };
  const Case cases[] = {
      {{"X!note;+Y"}, 0, "<1> X +Y"},
      {{"MAX = A", "B;"}, 0, "<1> MAX = A<2> B;"},
      {{"A", "", "B"}, 0, "<1> A<3> B"},
      {{"'a!b' C"}, 0, "<1> 'a!b' C"},
      {{"A ! open comment", "B"}, 0, "<1> A "},        // runs to the end of the text
      {{"A ! note", "B"}, 1, "<1> A <2> B"},           // classic syntax: to the line end
      {{}, 0, ""},
  };
  for (const Case &c : cases) {
    Reader r(c.lines, c.syntax);
    EXPECT_EQ(r.buffered(), c.buffered) << c.lines.size();
  }
}

// A scratch folder with files for @FILE( references.
struct Files {
  std::string dir;
  Files() {
    char tmpl[] = "/tmp/pxincXXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~Files() { std::filesystem::remove_all(dir); }
  std::string put(const std::string &name, const std::string &body) {
    std::string path = dir + "/" + name;
    FILE *f = std::fopen(path.c_str(), "w");
    std::fputs(body.c_str(), f);
    std::fclose(f);
    return path;
  }
};

TEST(SourceBuffer, IncludedFiles) {
  Files files;
  std::string inc = files.put("inc.txt", "A + B\nC !note\nstill; D\n");
  {
    Reader r({"X = @FILE( '" + inc + "') + Y;"});
    EXPECT_EQ(r.all(), "<1> X =  A + B  C   D  + Y;");
  }
  {
    Reader r({"X = @ file ('" + inc + "' ) ;"});
    EXPECT_EQ(r.all(), "<1> X =  A + B  C   D  ;");
  }
  std::string parts = files.put("parts.txt", "1 ~ 2\n~3\n");
  {
    std::string ref = "@FILE(" + parts + ")";
    Reader r({ref + ";" + ref + ";" + ref + ";" + ref + ";"});
    EXPECT_EQ(r.all(), "<1>  1 ; 2 ;3 ; 1 ;");
  }
  {
    Reader r({"@FILES @FOR("});
    EXPECT_EQ(r.all(), "<1> @FILES @FOR(");
  }
}

TEST(SourceBuffer, IncludeFailuresReachTheCompiler) {
  Files files;
  std::string longName(600, 'n');
  struct Case { std::string model; int32_t status; };
  const Case cases[] = {
      {"X = @FILE( '" + files.dir + "/missing.txt');", 38},
      {"X = @FILE( 'never closed;", 36},
      {"X = @FILE( '" + longName + "');", 36},
  };
  for (const Case &c : cases) {
    Reader r({c.model});
    int32_t symStart = 0;
    EXPECT_EQ(compile_text(r.heap.data(), r.tvq.get(), r.src.view(), symStart), c.status) << c.model;
  }
}

TEST(Scanner, CandidateOrderAndBlanks) {
  {
    Reader r({"< ="});
    EXPECT_EQ(r.next({TK_LE, TK_LT}).index, 1);
  }
  {
    Reader r({"< ="});
    EXPECT_EQ(r.next({TK_LT, TK_LE}).index, 1);
    EXPECT_EQ(r.next({TK_EQ}).index, 1);
  }
  {
    Reader r({"@ sum (i"});
    EXPECT_EQ(r.next({39}).index, 1);
    Symbol s = r.next({TK_NAME});
    EXPECT_EQ(std::string(s.name, 1), "I");
  }
  {
    Reader r({"ENDDATA"});
    EXPECT_EQ(r.next({TK_END, TK_ENDDATA}).index, 2);  // END must be followed by a blank
  }
  {
    Reader r({"END", "X"});
    EXPECT_EQ(r.next({TK_END, TK_ENDDATA}).index, 1);
  }
  {
    Reader r({"DATA", "X"});
    EXPECT_EQ(r.next({294}).index, 1);
    Reader r2({"DATAX"});
    EXPECT_EQ(r2.next({294}).index, 0);
  }
  {
    Reader r({"  "});
    EXPECT_EQ(r.next({TK_NAME}).index, -1);
  }
}

TEST(Scanner, NumbersNamesTextsIntegers) {
  {
    Reader r({"5"});
    EXPECT_EQ(r.next({TK_NUMBER}, -1, true).index, 0);
  }
  {
    Reader r({"1E5 2.5e-1 .5 7."});
    for (double want : {100000.0, 0.25, 0.5, 7.0}) {
      Symbol s = r.next({TK_NUMBER});
      ASSERT_EQ(s.index, 1);
      EXPECT_DOUBLE_EQ(s.val, want);
    }
  }
  {
    Reader r({"1E5"}, 1);  // classic syntax: the number ends before the E
    EXPECT_DOUBLE_EQ(r.next({TK_NUMBER}).val, 1.0);
    EXPECT_EQ(r.next({TK_NAME}).nbytes, 2);
  }
  {
    Reader r({"1..5"});
    EXPECT_EQ(r.next({TK_NUMBER, 300}).index, 2);
  }
  {
    Reader r({"1e400"});
    Symbol s = r.next({TK_NUMBER});
    EXPECT_EQ(s.index, 1);
    EXPECT_EQ(s.val, 1e307);
    EXPECT_EQ(r.tvq->comp.bigNumCount, 1);
  }
  {
    std::string longName(70, 'a');
    Reader r({longName});
    Symbol s = r.next({TK_NAME});
    EXPECT_EQ(s.nbytes, 64);
    EXPECT_EQ(std::string(s.name, 64), std::string(64, 'A'));
    EXPECT_EQ(r.next({TK_NAME}).nbytes, 6);
  }
  {
    Reader r({"1X"});
    EXPECT_EQ(r.next({TK_NAME}).index, 0);
    r.tvq->nameScanMode = 1;
    EXPECT_EQ(r.next({TK_NAME}).nbytes, 2);
  }
  {
    Reader r({"Sales, 2"});
    Symbol s = r.next({TK_TEXT});
    EXPECT_EQ(s.text, "Sales");
    EXPECT_EQ(r.next({TK_COMMA}).index, 1);
    EXPECT_EQ(r.next({TK_INTEGER}).ival, 2);
  }
  {
    Reader r({"'a b' \"c'd\""});
    EXPECT_EQ(r.next({TK_QUOTED}).text, "a b");
    EXPECT_EQ(r.next({TK_QUOTED}).text, "c'd");
  }
  {
    Reader r({"'abc", "d'"});
    EXPECT_EQ(r.next({TK_TEXT}).index, 0);  // a text may not run onto the next line
  }
  {
    Reader r({"99999999999"});
    Symbol s = r.next({TK_INTEGER});
    EXPECT_EQ(s.ival, 999999999);
  }
}

TEST(Scanner, LongModelRefillsBuffer) {
  // Far more text than one buffer: every symbol arrives, with its line.
  std::vector<std::string> lines;
  for (int i = 1; i <= 2000; ++i) lines.push_back("X" + std::to_string(i) + " ;");
  Reader r(lines);
  for (int i = 1; i <= 2000; ++i) {
    Symbol s = r.next({TK_NAME});
    ASSERT_EQ(s.index, 1) << i;
    ASSERT_EQ(std::string(s.name, s.nbytes), "X" + std::to_string(i));
    ASSERT_EQ(r.tvq->comp.srcLine, i);
    ASSERT_EQ(r.next({TK_SEMI}).index, 1);
  }
  EXPECT_EQ(r.next({TK_NAME}).index, -1);
}

TEST(Scanner, FuzzedInputNeverCrashesOrHangs) {
  std::mt19937 rng(12345);
  const std::string alphabet = "abcXYZ019_.,;:()[]<>=+-*/^!'\"@#& \t~|\x01\xff";
  std::vector<int32_t> all;
  for (int32_t t = 1; t <= kNumTokens; ++t) all.push_back(t);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> lines;
    int nlines = 1 + rng() % 12;
    for (int l = 0; l < nlines; ++l) {
      std::string line;
      int n = rng() % 1200;
      for (int k = 0; k < n; ++k)
        line.push_back(rng() % 4 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() % 256));
      lines.push_back(line);
    }
    Reader r(lines);
    r.tvq->nameScanMode = (round % 2) ? 1 : 11;
    int steps = 0;
    for (;;) {
      std::shuffle(all.begin(), all.end(), rng);
      std::vector<int32_t> cand(all.begin(), all.begin() + 1 + rng() % 20);
      Symbol s;
      int32_t nerr = 0;
      ModelText m = r.src.view();
      GETSYM(r.heap.data(), r.tvq.get(), m, r.modptr, token_texts(), token_starts(), cand.data(),
             static_cast<int32_t>(cand.size()), s, TK_END, rng() % 2, nerr);
      ASSERT_EQ(nerr, 0);
      const auto &c = r.tvq->comp;
      ASSERT_GE(c.buffPtr, 0);
      ASSERT_LE(c.buffLen, TVQ_BUFFSIZE + 8);
      if (s.index == -1) break;
      if (s.index == 0) {
        // What a parser does on a syntax error: step over one character.
        r.tvq->comp.buffPtr = s.start;
      }
      ASSERT_LT(++steps, 200000) << "no progress";
    }
  }
}

}  // namespace
