// Data-link statements of DATA and SETS sections as the compiler handles
// them: the output-operation records that output statements leave, the
// values and members that input links read while the model compiles, and
// the statuses of faulty forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "../compiler/compiler_fixture.h"
#include "core.h"
#include "model/compiler_state.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace {

using namespace tavr::comp;

struct Model : CompilerState {
  Model() { INITFILES(t()); }  // text files are read through the engine's file table
  int32_t compile(const std::vector<std::string> &lines) { return CompilerState::compile(lines, " "); }

  // The words of the output-operation list, and its record ends.
  std::vector<int32_t> stream() {
    const TvqCompiler &c = t()->comp;
    std::vector<int32_t> w;
    for (int32_t k = 1; k <= c.outOpStreamLen; ++k) w.push_back(iget(wh(), t(), c.outOpStream, k));
    return w;
  }
  std::vector<int32_t> ends() {
    const TvqCompiler &c = t()->comp;
    std::vector<int32_t> e;
    for (int32_t k = 1; k <= c.numOutOps; ++k) e.push_back(iget(wh(), t(), c.outOpEnd, k));
    return e;
  }
  // Value of element m (1-based) of attribute a of set s.
  double value(int32_t s, int32_t a, int32_t m) {
    TvqCompiler &c = t()->comp;
    int32_t k = iget(wh(), t(), last_ub(c), s + 1) - iget(wh(), t(), last_ub(c), s);
    int32_t v = iget(wh(), t(), ina_ntr(c), s) + (m - 1) * k + (a - iget(wh(), t(), last_ub(c), s));
    return blk_d(wh(), t(), t()->varBlk[VT_VALUE])[v - 1];
  }
  int32_t members(int32_t s) { return iget(wh(), t(), ihsm_nmems(t()->comp), s); }
  std::string member(int32_t s, int32_t m) {
    const TvqCompiler &c = t()->comp;
    int32_t first = iget(wh(), t(), inx_ntr(t()->comp), s);
    std::string name(blk_c(wh(), t(), c.kpName) + static_cast<size_t>(first + m - 2) * TVQ_NAMEW, TVQ_NAMEW);
    return name.erase(name.find_last_not_of(' ') + 1);
  }
};

// Record words of a text: one character per word, then 0.
std::vector<int32_t> w(std::initializer_list<std::vector<int32_t>> parts) {
  std::vector<int32_t> out;
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
std::vector<int32_t> txt(const char *s) {
  std::vector<int32_t> out;
  for (const char *c = s; *c; ++c) out.push_back(static_cast<unsigned char>(*c));
  out.push_back(0);
  return out;
}

// Sets S (3 members, attributes X and Y), T (2 members, attribute Z), L over
// (S, T) with attribute A; a scalar C and a row R.
const std::vector<std::string> kHead = {
    "SETS:", "S /A1 A2 A3/: X, Y;", "T /B1 B2/: Z;", "L( S, T): A;", "ENDSETS",
    "[R] C >= 1;", "DATA:"};

struct RecordCase {
  const char *statement;
  std::vector<int32_t> record;  // the words of its record (before the section end)
};

TEST(DataOutput, RecordsOfEachForm) {
  const RecordCase cases[] = {
      // terminal: no file name, the word 87 for "write"
      {"@TEXT() = X;", {1, 1, 1, 4, 0, 87}},
      {"@TEXT('out.txt') = X, C;", w({{1, 2, 1, 1, 4, 0}, txt("out.txt"), {87}})},
      {"@TEXT('out.txt', 'a') = X;", w({{1, 1, 1, 4}, txt("out.txt"), txt("a")})},
      // modifiers: @DUAL( on an attribute is 5, @RANGED( on a row 11, @RANGEU( on a scalar 2
      {"@TEXT() = @DUAL(Y), @RANGED(R), @RANGEU(C);", {1, 3, 2, 1, 1, 5, 11, 2, 0, 87}},
      {"@TEXT() = S, L;", {1, 2, 1, 3, 12, 12, 0, 87}},
      // a quoted text: its position in the literal block, code 13
      {"@TEXT() = 'Total', X;", {1, 2, 1, 1, 13, 4, 0, 87}},
      {"@POINTER(2) = X, Y;", w({{5, 2, 1, 2, 4, 4}, txt("2")})},
      // status values stand in place of the item count
      {"@TEXT() = @ITERS();", {1, -2, 0, 87}},
      {"@POINTER(1) = @STATUS();", w({{5, -1}, txt("1")})},
      {"@TEXT('s.txt') = @VERSION();", w({{1, -5}, txt("s.txt"), {87}})},
      {"@ODBC('db', 'tab', 'col') = @OBJBND();", w({{3, -4}, txt("db"), txt("tab"), txt("col"), {0}})},
      // a spreadsheet status value without a range goes to TAVRO_STATUS
      {"@OLE('f.xlsx') = @TIME();", w({{2, -3}, txt("f.xlsx"), txt("TAVRO_STATUS")})},
      // @TABLE(: kind, 0, -3, set, attribute position, form, arguments, link part
      {"@TEXT() = @TABLE(A);", {1, 0, -3, 3, 1, 1, 0, 87}},
      {"@TEXT() = @TABLE(A, 0);", {1, 0, -3, 3, 1, 2, 0, 0, 87}},
      {"@TEXT() = @TABLE(A, T, S);", {1, 0, -3, 3, 1, 3, 2, 1, 0, 87}},
      {"@TEXT() = @TABLE(A, 2, 1, 1);", {1, 0, -3, 3, 1, 4, 2, 1, 1, 0, 87}},
      {"@TEXT() = @TABLE(S);", {1, 0, -3, 1, 0, 1, 0, 87}},
      {"@TEXT() = @TABLE(Y);", {1, 0, -3, 1, 2, 1, 0, 87}},
  };
  for (const RecordCase &rc : cases) {
    Model k;
    std::vector<std::string> lines = kHead;
    lines.push_back(rc.statement);
    lines.push_back("ENDDATA");
    ASSERT_EQ(k.compile(lines), 0) << rc.statement;
    std::vector<int32_t> expect = rc.record;
    expect.push_back(0);  // ENDDATA: an empty record
    EXPECT_EQ(k.stream(), expect) << rc.statement;
    EXPECT_EQ(k.ends(), (std::vector<int32_t>{static_cast<int32_t>(rc.record.size()),
                                              static_cast<int32_t>(rc.record.size()) + 1}))
        << rc.statement;
  }
}

TEST(DataOutput, StatementsFollowOneAnotherAndTheLiteralsAreKept) {
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "S /1..2/: X;", "ENDSETS", "DATA:", "X = 1 2;", "@TEXT() = 'a', X;",
                       "@TEXT() = 'bc', X;", "ENDDATA", "DATA:", "ENDDATA"}),
            0);
  // The second literal starts after the first and its NUL.
  EXPECT_EQ(k.stream(), (std::vector<int32_t>{1, 2, 1, 1, 13, 4, 0, 87, 1, 2, 3, 1, 13, 4, 0, 87, 0, 0}));
  EXPECT_EQ(k.ends(), (std::vector<int32_t>{8, 16, 17, 18}));
  const char *lit = blk_c(k.wh(), k.t(), k.t()->comp.litBlk);
  EXPECT_STREQ(lit, "a");
  EXPECT_STREQ(lit + 2, "bc");
  // A new compilation starts the list and the literals afresh.
  ASSERT_EQ(k.compile({"DATA:", "C = 1;", "ENDDATA"}), 0);
  EXPECT_EQ(k.t()->comp.numOutOps, 0);
  EXPECT_EQ(k.t()->comp.litLen, 0);
}

struct StatusCase {
  const char *statement;
  int32_t status;
};

TEST(DataOutput, FaultyStatements) {
  const StatusCase cases[] = {
      {"@TEXT('a', 'bc') = X;", 21},        // a mode of two characters
      {"@TEXT('a', 'b', 'c') = X;", 21},
      {"@TEXT('a', 'bc') = @STATUS();", 21},
      {"@TEXT() = @DUAL(S);", 158},         // no modifier on a set
      {"@TEXT() = NOPE;", 25},              // not a model object
      {"@POINTER(1, 2) = X;", 134},         // one pointer number only
      {"@POINTER() = X;", 134},
      {"@WKX('f') = X;", 182},
      {"@POINTER(1) = 'abc';", 93},         // texts go to text files only
      {"@TEXT() = X, Z;", 6},               // attributes of different sets
      {"@POINTER(1) = X, Z;", 6},
      {"@TEXT() = @TABLE(A, T, T);", 230},  // a parent named twice
      {"@TEXT() = @TABLE(A, 1, 1);", 230},
      {"@TEXT() = @TABLE(A, 3);", 230},     // beyond the dimension
      {"@TEXT() = @TABLE(A, X);", 230},
      {"@ODBC() = @TABLE(A);", 230},        // tables go to text files only
      {"@TEXT() = @TABLE(C);", 1},
      {"@ODBC('db') = @STATUS();", 35},     // data source, table and column
      {"@OLE('a', 'b', 'c') = @STATUS();", 23},
      {"@TEXT( , 'a') = X;", 1},            // only a workbook may be left out
      {"@OLE('f.xlsx') = X;", 20},          // the spreadsheet link does not start here
      {"@TEXT() = @STATUS() X;", 1},
  };
  for (const StatusCase &sc : cases) {
    Model k;
    std::vector<std::string> lines = kHead;
    lines.push_back(sc.statement);
    lines.push_back("ENDDATA");
    EXPECT_EQ(k.compile(lines), sc.status) << sc.statement;
  }
  // Outside DATA an output statement does not start.
  Model k;
  EXPECT_NE(k.compile({"SETS:", "S /1..2/: X;", "ENDSETS", "@TEXT() = X;"}), 0);
}

TEST(DataLinks, PlatformsWithoutSpreadsheetAndDatabaseLinks) {
  const StatusCase cases[] = {
      {"@OLE('f') = X;", 138}, {"@ODBC('d') = X;", 140}, {"X = @OLE('f');", 138},
      {"X = @ODBC('d');", 140}, {"@POINTER(1) = X;", 0},
  };
  for (const StatusCase &sc : cases) {
    Model k;
    k.t()->platform = 10;
    std::vector<std::string> lines = kHead;
    lines.push_back(sc.statement);
    lines.push_back("ENDDATA");
    EXPECT_EQ(k.compile(lines), sc.status) << sc.statement;
  }
  Model k;
  k.t()->platform = 6;
  EXPECT_EQ(k.compile({"SETS:", "S /1 2/: X;", "ENDSETS", "DATA:", "X = @POINTER(1);", "ENDDATA"}), 141);
}

// A text file for one test, removed at its end.
struct TextFile {
  std::string path;
  explicit TextFile(const char *content) {
    // one name per file and process, so tests running side by side never share one
    static int count = 0;
    path = ::testing::TempDir() + "dlcomp_" + std::to_string(getpid()) + "_" + std::to_string(++count) + ".txt";
    FILE *f = std::fopen(path.c_str(), "w");
    std::fputs(content, f);
    std::fclose(f);
  }
  ~TextFile() { std::remove(path.c_str()); }
};

TEST(DataInput, TextFileValues) {
  TextFile f("1.5, 2\n! a comment;\n 3e2\n");
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "S /1..3/: X;", "ENDSETS", "DATA:", "X = @TEXT('" + f.path + "');", "ENDDATA"}), 0);
  EXPECT_DOUBLE_EQ(k.value(1, 1, 1), 1.5);
  EXPECT_DOUBLE_EQ(k.value(1, 1, 2), 2.0);
  EXPECT_DOUBLE_EQ(k.value(1, 1, 3), 300.0);
  EXPECT_EQ(k.t()->comp.extRefCount, 1);
  // A value given again later is a duplicate, as for values in the text.
  Model twice;
  EXPECT_EQ(twice.compile({"SETS:", "S /1..3/: X;", "ENDSETS", "DATA:", "X = @TEXT('" + f.path + "');",
                           "X = 1 2 3;", "ENDDATA"}),
            204);
}

TEST(DataInput, SuccessiveStatementsReadSuccessiveRecords) {
  TextFile f("1 2 3\n4 5\n");
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "S /1..3/: X;", "T /1 2/: Z;", "ENDSETS", "DATA:", "X = @TEXT('" + f.path + "');",
                       "Z = @TEXT('" + f.path + "');", "ENDDATA"}),
            0);
  EXPECT_DOUBLE_EQ(k.value(1, 1, 3), 3.0);
  EXPECT_DOUBLE_EQ(k.value(2, 2, 1), 4.0);
  EXPECT_DOUBLE_EQ(k.value(2, 2, 2), 5.0);
}

TEST(DataInput, TextFileRowsDefineASetAndItsAttributes) {
  TextFile f("NY 10 1\nLA 20 2\nSF 30 3\n");
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "S: X, Y;", "ENDSETS", "DATA:", "S, X, Y = @TEXT('" + f.path + "');",
                       "ENDDATA"}),
            0);
  ASSERT_EQ(k.members(1), 3);
  EXPECT_EQ(k.member(1, 1), "NY");
  EXPECT_EQ(k.member(1, 3), "SF");
  EXPECT_DOUBLE_EQ(k.value(1, 1, 2), 20.0);
  EXPECT_DOUBLE_EQ(k.value(1, 2, 3), 3.0);
}

TEST(DataInput, TextFileFaults) {
  TextFile three("1 2 3");
  TextFile word("1 two 3");
  const std::string p = three.path;
  const StatusCase cases[] = {
      {"X = @TEXT('/nonexistent/dir/file.txt');", 45},
      {"W = @TEXT('PATH');", 19},            // three values for four elements
      {"X = @TEXT('WORD');", 47},            // a name where a number goes
      {"X = @TEXT('PATH', 'x');", 50},       // the file name only
      {"X = @TEXT();", 50},
      {"P, Q = @TEXT('PATH');", 150},        // one set per statement
  };
  {
    // The message names the file.
    Model k;
    ASSERT_EQ(k.compile({"SETS:", "S /1..3/: X;", "ENDSETS", "DATA:", "X = @TEXT('/nonexistent/f.txt');",
                         "ENDDATA"}),
              45);
    EXPECT_EQ(std::string(k.t()->msg.text1, 17), "/nonexistent/f.tx");
  }
  for (const StatusCase &sc : cases) {
    Model k;
    std::string stmt = sc.statement;
    if (size_t at = stmt.find("PATH"); at != std::string::npos) stmt.replace(at, 4, p);
    if (size_t at = stmt.find("WORD"); at != std::string::npos) stmt.replace(at, 4, word.path);
    EXPECT_EQ(k.compile({"SETS:", "S /1..3/: X;", "T /1 2/: Z;", "U /1..4/: W;", "P;", "Q;", "ENDSETS", "DATA:", stmt,
                         "ENDDATA"}),
              sc.status)
        << sc.statement;
  }
}

TEST(DataInput, PointerAndLinkFaults) {
  // The test host answers every pointer request with a failure.
  const StatusCase cases[] = {
      {"X = @POINTER(1);", 134},
      {"X = @POINTER(0);", 134},
      {"X = @POINTER(1.5);", 134},
      {"X = @POINTER('1', '2');", 134},
      {"X = @OLE('f.xlsx', 'R');", 20},      // the spreadsheet link does not start here
      {"X = @ODBC('source');", 28},          // nor does the database link
      {"X = @TEXT( , 'a');", 1},             // only a workbook may be left out
      {"X = @WKX('f');", 182},
  };
  for (const StatusCase &sc : cases) {
    Model k;
    EXPECT_EQ(k.compile({"SETS:", "S /1..3/: X;", "ENDSETS", "DATA:", sc.statement, "ENDDATA"}), sc.status)
        << sc.statement;
  }
}

TEST(SetsInput, MemberListsFromLinks) {
  const StatusCase cases[] = {
      {"S / @POINTER(1) /;", 274},  // the host has no names under that number
      {"S / @POINTER(2.5) /;", 134},
      {"S / @OLE('f.xlsx', 'R') /;", 20},
      {"S / @OLE('f.xlsx', 'R', 'Q', 'P') /;", 23},
      {"S / @ODBC('d', 't', 'c', 'e') /;", 35},
      {"S / @ODBC('d') /;", 28},
  };
  for (const StatusCase &sc : cases) {
    Model k;
    EXPECT_EQ(k.compile({"SETS:", sc.statement, "ENDSETS"}), sc.status) << sc.statement;
  }
}

}  // namespace
