// Compiling model text: small models checked on the instruction code and
// tables they produce, faulty ones on the status they fail with, and a fuzz
// run through the whole compiler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compiler_fixture.h"
#include "core.h"
#include "model/instrcode.h"
#include "model/modelparse.h"
#include "model/parse_int.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "testhost.h"
#include "tvqtype.h"

namespace {

using namespace tavr::comp;

struct Compiler : CompilerState {
  std::string name(int32_t blk, int32_t count, int32_t i) {
    return tavr::names::table_name(heap.data(), t(), blk, count, i);
  }
};

TEST(Compile, StatementsToInstructionCode) {
  struct Case { std::vector<std::string> model; const char *code; };
  const Case cases[] = {
      {{"X = 2*Y + 3;"},
       "BEGROW LINEMARK 1 PUSHV 1 PUSHN 2 PUSHV 2 MUL PUSHN 3 ADD SUB ENDROW 0"},
      {{"MAX = A - B - C;"},
       "BEGROW LINEMARK 1 PUSHV 1 PUSHV 2 SUB PUSHV 3 SUB ENDROW 2"},
      {{"MIN = A ^ B ^ C;"},
       "BEGROW LINEMARK 1 PUSHV 1 PUSHV 2 POW PUSHV 3 POW ENDROW -2"},
      {{"Y >= -X^2;"},  // unary minus below "^" by default
       "BEGROW LINEMARK 1 PUSHV 1 PUSHV 2 PUSHN 2 POW NEGATE SUB ENDROW -1"},
      {{"X <= @ABS( Y) + (1 + Z);"},
       "BEGROW LINEMARK 1 PUSHV 1 PUSHV 2 ABS NOP ) 45 PUSHN 1 PUSHV 3 ADD NOP ) 44 ADD SUB ENDROW 1"},
      {{"X", "+ Y = 1;"},
       "BEGROW LINEMARK 1 PUSHV 1 LINEMARK 2 PUSHV 2 ADD PUSHN 1 SUB ENDROW 0"},
      {{"@GIN( X);"}, "BEGROW LINEMARK 1 PUSHV 1 GIN ENDROW 3"},
      {{"X <C= 4;"}, "BEGROW LINEMARK 1 PUSHV 1 CONVEXROW PUSHN 4 SUB ENDROW 1"},
  };
  for (const Case &c : cases) {
    Compiler k;
    ASSERT_EQ(k.compile(c.model), 0) << c.model[0];
    EXPECT_EQ(k.listing(), c.code) << c.model[0];
    EXPECT_EQ(k.t()->comp.numExp, 1);
    EXPECT_EQ(k.word(k.t()->comp.expPtr, 1), 1);
    EXPECT_EQ(k.word(k.t()->comp.expPtr, 2), k.t()->comp.numIns + 1);
  }
}

TEST(Compile, UnaryMinusSetting) {
  Compiler k;
  k.t()->wsInt[96] = 1;  // UNARYM
  ASSERT_EQ(k.compile({"Y = -X^2;"}), 0);
  EXPECT_EQ(k.listing(), "BEGROW LINEMARK 1 PUSHV 1 PUSHV 2 NEGATE PUSHN 2 POW SUB ENDROW 0");
}

TEST(Compile, MemberNamesAsPositions) {
  Compiler k;
  k.t()->wsInt[35] = 1;  // USEPNM
  ASSERT_EQ(k.compile({"SETS:", "S /a b c/;", "ENDSETS", "X = c;"}), 0);
  EXPECT_EQ(k.listing(), "BEGROW LINEMARK 4 PUSHV 1 PUSHN 3 SUB ENDROW 0");
  Compiler plain;
  ASSERT_EQ(plain.compile({"SETS:", "S /a b c/;", "ENDSETS", "X = c;"}), 0);
  EXPECT_EQ(plain.t()->comp.numScalars, 2);  // c is a new variable
}

TEST(Compile, SeveralStatementsAndEmptyOnes) {
  Compiler k;
  ASSERT_EQ(k.compile({"MODEL:", "TITLE 'A small model';", "X = 1;;", "Y = X;", "END"}), 0);
  const auto &c = k.t()->comp;
  EXPECT_EQ(std::string(c.title, c.titleLen), "A small model");
  EXPECT_EQ(c.numExp, 2);
  EXPECT_EQ(c.numScalars, 2);
  EXPECT_EQ(k.name(c.scalarNames, c.numScalars, 1), "X");
  int32_t second = k.word(c.expPtr, 2);
  EXPECT_EQ(k.listing(second), "BEGROW LINEMARK 4 PUSHV 2 PUSHV 1 SUB ENDROW 0");
}

TEST(Compile, SetsAttributesAndLoops) {
  Compiler k;
  ASSERT_EQ(k.compile({"SETS:",
                       " WH / W1 W2 W3/: CAP;",
                       " CUST / C1, C2/: DEM;",
                       " LINKS( WH, CUST): FLOW, COST;",
                       "ENDSETS",
                       "MIN = @SUM( LINKS( I, J): COST( I, J) * FLOW( I, J));",
                       "@FOR( CUST( J): @SUM( WH( I): FLOW( I, J)) >= DEM( J));",
                       "@FOR( WH: @SUM( CUST: FLOW) <= CAP);"}),
            0)
      << k.symStart;
  const auto &c = k.t()->comp;
  ASSERT_EQ(num_sets(c), 3);
  EXPECT_EQ(k.name(ks_name(c), num_sets(c), 3), "LINKS");
  EXPECT_EQ(c.numAttrs, 4);
  EXPECT_EQ(k.name(c.kaName, c.numAttrs, 3), "FLOW");
  EXPECT_EQ(k.word(c.idOwnr, 4), 3);
  EXPECT_EQ(k.word(last_ub(c), 3), 3);
  EXPECT_EQ(k.word(ihsm_nmems(c), 1), 3);
  EXPECT_EQ(k.word(ihsm_nmems(c), 2), 2);
  EXPECT_EQ(k.word(ihsm_nmems(c), 3), 6);  // every combination
  EXPECT_EQ(set_dim(k.heap.data(), k.t(), 3), 2);
  EXPECT_EQ(k.word(c.ndxStb, k.word(lx_stub(c), 3) + 1), 2);
  EXPECT_EQ(k.name(c.kpName, c.numPrimNames, k.word(inx_ntr(c), 2) + 1), "C2");
  ASSERT_EQ(c.numExp, 3);
  // The objective: a sum over LINKS with both indices named.
  EXPECT_EQ(k.listing(k.word(c.expPtr, 1), k.word(c.expPtr, 2) - 1),
            "BEGROW LINEMARK 6 PUSHZ 1 SETUP 3 GETNEXT 25 LINEMARK 6 BEGSUBSCR PUSHX 1 PUSHX 2 "
            "ENDSUBSCR PUSHS 2 3 BEGSUBSCR PUSHX 1 PUSHX 2 ENDSUBSCR PUSHS 1 3 MUL ADD GOTO -25 "
            "POPSET NOP ) 44 ENDROW -2");
  // An @FOR over a set without index names: its loop variable serves the
  // implicit subscripts of CAP and of FLOW inside the inner sum.
  EXPECT_EQ(k.listing(k.word(c.expPtr, 3), k.word(c.expPtr, 4) - 1),
            "BEGFOR LINEMARK 8 SETUP 1 GETNEXT 39 LINEMARK 8 BEGROW PUSHZ 1 SETUP 2 GETNEXT 15 "
            "LINEMARK 8 BEGSUBSCR PUSHX 1 PUSHX 2 ENDSUBSCR PUSHS 1 3 ADD GOTO -15 POPSET NOP ) 44 "
            "BEGSUBSCR PUSHX 1 ENDSUBSCR PUSHS 1 1 SUB ENDROW 1 GOTO -39 POPSET ENDFOR");
  std::vector<int32_t> w;
  for (int32_t i = 1; i <= c.numIns; ++i) w.push_back(k.word(c.ilist, i));
  // Every jump lands on an instruction: GETNEXT on its POPSET, GOTO on its GETNEXT.
  for (int32_t p = 1; p <= c.numIns;) {
    int32_t code = w[p - 1];
    if (code == C_GETNEXT) {
      EXPECT_EQ(w[p + w[p]], C_POPSET) << p;
    }
    if (code == C_GOTO) {
      EXPECT_EQ(w[p + w[p]], C_GETNEXT) << p;
    }
    p = next_instruction(w.data(), p, c.numIns);
    ASSERT_GT(p, 0);
  }
}

// Every GETNEXT exits to its POPSET and every GOTO and IFGOTO returns to a GETNEXT.
void expect_jumps_land(Compiler &k) {
  std::vector<int32_t> w;
  const auto &c = k.t()->comp;
  for (int32_t i = 1; i <= c.numIns; ++i) w.push_back(k.word(c.ilist, i));
  for (int32_t p = 1; p <= c.numIns;) {
    int32_t code = w[p - 1];
    if (code == C_GETNEXT) {
      EXPECT_EQ(w[p + w[p]], C_POPSET) << p;
    }
    if (code == C_GOTO || (code == C_IFGOTO && w[p] < 0)) {
      EXPECT_EQ(w[p + w[p]], C_GETNEXT) << p;
    }
    p = next_instruction(w.data(), p, c.numIns);
    ASSERT_GT(p, 0);
  }
}

TEST(Compile, RepeatedIndexNames) {
  const std::vector<std::string> model = {"SETS:", "A /a b c/: Y;", "L( A, A): Z;", "ENDSETS",
                                          "@FOR( A( I): @SUM( L( I, J): Z( I, J)) <= Y( I));"};
  {
    // Without loop optimisation the loop runs over L and tests the repeated index.
    Compiler k;
    ASSERT_EQ(k.compile(model), 0) << k.symStart;
    std::string code = k.listing();
    EXPECT_NE(code.find("SETUP 2 GETNEXT"), std::string::npos) << code;
    EXPECT_NE(code.find("BEGCND PUSHX 1 PUSHX 2 CMPEQ ENDCND IFGOTO"), std::string::npos) << code;
    EXPECT_NE(code.find("BEGSUBSCR PUSHX 2 PUSHX 3 ENDSUBSCR PUSHS 1 2"), std::string::npos) << code;
    expect_jumps_land(k);
  }
  {
    // With it the inner loop runs over the second index set of L only, and
    // the pair is tested for membership in L.
    Compiler k;
    k.t()->wsInt[119] = 1;  // LOOPOP
    ASSERT_EQ(k.compile(model), 0) << k.symStart;
    std::string code = k.listing();
    EXPECT_NE(code.find("PUSHZ 1 SETUP 1 GETNEXT"), std::string::npos) << code;
    EXPECT_NE(code.find("BEGCND STOPGEN PUSHX 1 PUSHX 2 BEGINGEN IN 2 ENDCND IFGOTO"), std::string::npos)
        << code;
    EXPECT_NE(code.find("BEGSUBSCR PUSHX 1 PUSHX 2 ENDSUBSCR PUSHS 1 2"), std::string::npos) << code;
    expect_jumps_land(k);
  }
  {
    // Two free positions of a three-dimensional set: two loops, closed together.
    Compiler k;
    k.t()->wsInt[119] = 1;
    ASSERT_EQ(k.compile({"SETS:", "A /a b/;", "T( A, A, A): W;", "ENDSETS",
                         "@FOR( A( I): @SUM( T( J, I, K): W( J, I, K)) >= 1);"}),
              0);
    std::string code = k.listing();
    EXPECT_NE(code.find("SETUP 1 GETNEXT"), std::string::npos) << code;
    EXPECT_EQ(code.find("9999"), std::string::npos) << code;  // every exit patched
    EXPECT_NE(code.find("STOPGEN PUSHX 2 PUSHX 1 PUSHX 3 BEGINGEN IN 2"), std::string::npos) << code;
    expect_jumps_land(k);
  }
}

TEST(Compile, DistributionTableTakesWholeAttributes) {
  Compiler k;
  ASSERT_EQ(k.compile({"SETS:", "S /a b/: P, V;", "ENDSETS", "@SPDISTTABLE( P, V);"}), 0) << k.symStart;
  EXPECT_EQ(k.listing(), "BEGROW LINEMARK 4 PSHATREF 1 PSHATREF 2 SPDISTTABLE 2 ENDROW 3");
}

TEST(Compile, DerivedMembersConditionsAndRowNames) {
  Compiler k;
  ASSERT_EQ(k.compile({"SETS:",
                       " A / a b c/: X;",
                       " P( A, A) / a b, b c/;",
                       " Q( A, A) | &1 #LT# &2;",
                       " E( A, A) //;",
                       "ENDSETS",
                       "@FOR( A( I): [ROW] X( I) <= @SIZE( A));",
                       "@FOR( P( I, J) | I #NE# J: X( I) >= X( J));"}),
            0)
      << k.symStart;
  const auto &c = k.t()->comp;
  EXPECT_EQ(k.word(ihsm_nmems(c), 2), 2);
  int32_t tuples = k.word(c.tupleBlk, 2);
  EXPECT_EQ(k.word(tuples, 3), 2);  // second member (b, c)
  EXPECT_EQ(k.word(tuples, 4), 3);
  // The membership condition of Q left the main list.
  int32_t from = k.word(c.setCondPtr, 3), to = k.word(c.setCondPtr, 4);
  ASSERT_GT(to, from);
  std::vector<int32_t> cond;
  for (int32_t i = from; i < to; ++i) cond.push_back(k.word(c.setCondList, i));
  EXPECT_NE(std::find(cond.begin(), cond.end(), C_PUSHATX), cond.end());
  EXPECT_EQ(k.word(c.setCondPtr, 2), k.word(c.setCondPtr, 3));
  EXPECT_EQ(k.word(ihsm_nmems(c), 4), 0);
  EXPECT_EQ(k.word(c.setBuilt, 4), 1);
  // The row name: one row of dimension 1.
  EXPECT_EQ(c.numRowNames, 1);
  EXPECT_EQ(k.name(c.rowNames, c.numRowNames, 1), "ROW");
  EXPECT_EQ(k.word(c.rowDim, 1), 1);
  std::string first = k.listing(k.word(c.expPtr, 1), k.word(c.expPtr, 2) - 1);
  EXPECT_NE(first.find("BEGROW ROWNAME 1 LINEMARK 7"), std::string::npos) << first;
  EXPECT_NE(first.find("SIZE 1"), std::string::npos) << first;
  std::string second = k.listing(k.word(c.expPtr, 2), k.word(c.expPtr, 3) - 1);
  EXPECT_NE(second.find("BEGCND PUSHX 1 PUSHX 2 CMPNE ENDCND IFGOTO"), std::string::npos) << second;
}

TEST(Compile, FaultyModelsReportTheirStatus) {
  struct Case { std::vector<std::string> model; int32_t status; };
  const Case cases[] = {
      {{"X = 1 + ;"}, 1},
      {{"X = (1 + 2"}, 2},
      {{"X + 1;"}, 5},
      {{"X >= 1 <= 2;"}, 12},
      {{"X = @ABS( 1, 2);"}, 13},
      {{"X = @ABS( );"}, 13},
      {{"X = 1;", "@WRITE( 1);"}, 73},
      {{"X = @WRITE( 1);"}, 1},
      {{"X = @R( 1);"}, 73},
      {{"SETS:", "S /a b/: Z;", "ENDSETS", "Z >= 1;"}, 11},
      {{"SETS:", "S /a b/;", "S;", "ENDSETS"}, 27},
      {{"SETS:", "S /a b/: S;", "ENDSETS"}, 27},
      {{"SETS:", "S( S);", "ENDSETS"}, 10},
      {{"SETS:", "S /a b/;", "T( S, S) / a b a/;", "ENDSETS"}, 30},
      {{"SETS:", "S /a b/;", "T( S, S) / a z/;", "ENDSETS"}, 29},
      {{"X = @SUM( NOSET: 1);"}, 14},
      {{"SETS:", "S /a b/;", "T( S, S);", "ENDSETS", "X = @SUM( T( I): 1);"}, 16},
      {{"SETS:", "S /a b/;", "T( S, S);", "ENDSETS", "X = @SUM( T( I, J, K): 1);"}, 16},
      {{"SETS:", "S /a b/;", "ENDSETS", "X = @SUM( S( I): @FOR( S( J): Y >= 1));"}, 40},
      {{"Y = 1;", "X = @SUM( S( Y): 1);"}, 14},
      {{"X = 1;", "[X] Y = 1;"}, 27},
      {{"X = 1; Y = 2 [R] ;"}, 1},
      {{"X = 1);"}, 197},
      {{"X = @SMAX( 1, , 2);"}, 1},  // empty arguments belong to CALC statements
      {{"SETS:", "S /a b/: P;", "ENDSETS", "@SPDISTTABLE( P);"}, 1},
      {{"@FOR( S: X >= 1);"}, 14},
      {{"SETS:", "S /a b/;", "ENDSETS", "@FOR( S( I): X >= 1;"}, 2},
  };
  for (const Case &c : cases) {
    Compiler k;
    EXPECT_EQ(k.compile(c.model), c.status) << c.model.back();
  }
}

TEST(Compile, ErrorsAreReportedAtTheFailingSymbol) {
  Compiler k;
  k.t()->wsInt[P_TERSEO] = 0;
  k.t()->wsInt[P_LINLEN] = 85;
  testhost::reset();
  EXPECT_EQ(k.compile({"MAX = X;", "Y = 1 + ;"}), 1);
  const std::string &out = testhost::state().output;
  EXPECT_NE(out.find(" [Error Code:   11]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n  Invalid input.  A syntax error has occurred.\n"), std::string::npos) << out;
  size_t first = out.find("      2]  Y = 1 + ;\n");
  ASSERT_NE(first, std::string::npos) << out;
  size_t caretLine = out.find('\n', first) + 1;
  size_t caret = out.find('^', caretLine);
  ASSERT_NE(caret, std::string::npos);
  EXPECT_EQ(caret - caretLine, out.find(';', first) - first);  // under the ';'
  EXPECT_EQ(k.t()->msg.lastNumber, 11);
  EXPECT_EQ(testhost::count("GOTOLF"), 1);
}

TEST(Compile, TraceLevelFourFollowsTheScanner) {
  Compiler k;
  k.t()->wsInt[P_TERSEO] = 0;
  k.t()->wsInt[P_LINLEN] = 85;
  k.t()->traceLevel = 4;
  testhost::reset();
  ASSERT_EQ(k.compile({"X = 2;"}), 0);
  const std::string &out = testhost::state().output;
  EXPECT_NE(out.find(" BACK FROM GETSYM: SYM INDEX, VAL8, KWRK200B, NERR= "), std::string::npos) << out;
  EXPECT_NE(out.find(" NEW STATE: 6\n"), std::string::npos) << out;  // after "="
  EXPECT_NE(out.find(" ENTER GETSYM, MODPTR ="), std::string::npos) << out;
  EXPECT_NE(out.find(" BACK FROM TXT2NM - NOLUCK, VAL:0 2\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" EXIT GETSYM, SUCCESS: NDXKOD, MODPTR ="), std::string::npos) << out;
  EXPECT_EQ(out.find("KSYM: "), std::string::npos);  // candidates from level 6 on
  Compiler six;
  six.t()->wsInt[P_TERSEO] = 0;
  six.t()->wsInt[P_LINLEN] = 200;
  six.t()->traceLevel = 6;
  testhost::reset();
  ASSERT_EQ(six.compile({"X = 2;"}), 0);
  const std::string &all = testhost::state().output;
  EXPECT_NE(all.find("\n LEAVING FILBUF:\n   o?oooo"), std::string::npos) << all.substr(0, 400);  // the line mark
  EXPECT_NE(all.find("KSYM: MAX=\n"), std::string::npos);
  EXPECT_NE(all.find(" EXIT GETKX2 - KHR: X\n"), std::string::npos);
  Compiler quiet;
  quiet.t()->wsInt[P_TERSEO] = 0;
  quiet.t()->wsInt[P_LINLEN] = 85;
  testhost::reset();
  ASSERT_EQ(quiet.compile({"X = 2;"}), 0);
  EXPECT_EQ(testhost::state().output.find("NEW STATE"), std::string::npos);
}

TEST(Compile, HostileInputsEndWithAStatus) {
  struct Case { std::vector<std::string> model; int32_t status; };
  std::string deep = "X = " + std::string(400, '(') + "1;";
  std::string longName = std::string(200, 'A') + " = 1;";
  std::string manyDigits = "X = " + std::string(200, '7') + ";";
  std::string garbage;
  for (int i = 1; i < 256; ++i) garbage.push_back(static_cast<char>(i));
  const Case cases[] = {
      {{deep}, 4},                      // operator stack depth
      {{longName}, 1},                  // a name stops after 64 characters
      {{manyDigits}, 1},                // more than 128 digits are no number
      {{"X = 1e999;"}, 0},              // cut to the engine infinity
      {{garbage}, 1},
      {{"X = (1 + 2;"}, 2},
      {{"X = @SUM("}, 2},
      {{"SETS:", "S /a b"}, 1},
      {{"X = 'open"}, 1},
  };
  for (const Case &c : cases) {
    Compiler k;
    EXPECT_EQ(k.compile(c.model), c.status) << c.model[0].substr(0, 20);
  }
  Compiler k;
  ASSERT_EQ(k.compile({"X = 1e999;"}), 0);
  EXPECT_EQ(k.t()->comp.bigNumCount, 1);
}

TEST(Compile, EveryTruncationOfAModelEndsWithAStatus) {
  const std::string model =
      "SETS: WH /W1 W2/: CAP; CUST /C1 C2 C3/: DEM; LINKS( WH, CUST) | &1 #LE# &2: FLOW, COST; ENDSETS "
      "DATA: CAP = 10 20; DEM = 5 6 7; COST = ?; ENDDATA "
      "MIN = @SUM( LINKS( I, J): COST( I, J) * FLOW( I, J)); "
      "@FOR( CUST( J): [D] @SUM( WH( I): FLOW( I, J)) >= DEM( J)); "
      "@FOR( WH( I): @SUM( CUST( J) | J #GT# 1: FLOW( I, J)) <= CAP( I)); END";
  Compiler whole;
  ASSERT_EQ(whole.compile({model}), 0) << whole.symStart;
  for (size_t n = 0; n < model.size(); ++n) {
    Compiler k;
    int32_t st = k.compile({model.substr(0, n)});
    ASSERT_GE(st, 0) << n;
    ASSERT_LE(k.t()->comp.indexCount, 48);
  }
}

TEST(Compile, FuzzedModelsNeverCrashOrHang) {
  const char *pieces[] = {"SETS:", "ENDSETS", "S", "/a b/", "(", ")", ":", ";", ",", "|", "@SUM(",
                          "@FOR(", "@ABS(", "X", "Y", "=", "<=", ">=", "+", "-", "*", "^", "1",
                          "2.5e3", "'t'", "[R]", "&1", "@IN(", "@SIZE(", "MAX=", "END", "DATA:",
                          "!c;", "#AND#", "@WARN(", "1..", "\x01", "\xff", "~", "@FILE(",
                          "ENDDATA", "INIT:", "ENDINIT", "?", "a", "T", "/", "@SPDISTTABLE(",
                          "@FOR( S( I):", "@SUM( S:", "I", "@WRITE(", "TITLE", "S, A =", "L( S, T): A;",
                          "T /t1 t2/;", "r1", "SETS S1:", "DATA D:"};
  const char *rounds = std::getenv("PX_FUZZ_ROUNDS");  // longer runs on demand
  const int total = rounds ? std::atoi(rounds) : 400;
  std::mt19937 rng(7);
  for (int round = 0; round < total; ++round) {
    std::vector<std::string> lines;
    int n = 1 + rng() % 6;
    for (int l = 0; l < n; ++l) {
      std::string line;
      int m = rng() % 30;
      for (int k = 0; k < m; ++k) {
        line += pieces[rng() % (sizeof pieces / sizeof *pieces)];
        if (rng() % 2) line += " ";
      }
      lines.push_back(line);
    }
    Compiler k;
    int32_t st = k.compile(lines);
    EXPECT_GE(st, 0);
    const auto &c = k.t()->comp;
    EXPECT_GE(c.numIns, 0);
    EXPECT_LE(c.indexCount, 48);
  }
}

}  // namespace

namespace {

// Values and kinds of variables after DATA and INIT sections.
struct DataModel : Compiler {
  double value(int32_t v) { return reinterpret_cast<double *>(heap.data() + t()->bt.start[t()->varBlk[VT_VALUE]] - 1)[v - 1]; }
  int32_t kind(int32_t v) { return heap[t()->bt.start[t()->varBlk[VT_STATUS]] - 1 + v - 1]; }
  // The variable of attribute a (number) of set s for member m.
  int32_t element(int32_t s, int32_t a, int32_t m) {
    auto &c = t()->comp;
    int32_t first = word(ina_ntr(c), s), k = word(last_ub(c), s + 1) - word(last_ub(c), s);
    return first + (m - 1) * k + (a - word(last_ub(c), s));
  }
  int32_t scalar(const char *name) {
    auto &c = t()->comp;
    for (int32_t i = 1; i <= c.numScalars; ++i)
      if (this->name(c.scalarNames, c.numScalars, i) == name) return i;
    return 0;
  }
};

TEST(CompileData, ValuesGoIntoTheVariableTable) {
  DataModel k;
  ASSERT_EQ(k.compile({"SETS:", "S /a b c/: X, Y;", "ENDSETS",
                       "DATA:", "X = 1 2 -3;", "Y = 5;", "Z, W = 7, ?;", "ENDDATA",
                       "INIT:", "X = 9;", "V = 4;", "ENDINIT"}),
            0)
      << k.symStart;
  EXPECT_EQ(k.value(k.element(1, 1, 1)), 1.0);
  EXPECT_EQ(k.value(k.element(1, 1, 3)), -3.0);
  EXPECT_EQ(k.kind(k.element(1, 1, 2)), 6);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(k.value(k.element(1, 2, m)), 5.0) << m;  // one value fills all
  EXPECT_EQ(k.value(k.scalar("Z")), 7.0);
  EXPECT_EQ(k.kind(k.scalar("W")), 5);  // asked at run time
  EXPECT_EQ(k.t()->askLists[0][1], 1);
  EXPECT_EQ(k.value(k.element(1, 1, 1)), 1.0);  // INIT does not touch data
  EXPECT_EQ(k.value(k.scalar("V")), 4.0);
  EXPECT_LT(k.kind(k.scalar("V")), 4);
  EXPECT_EQ(k.t()->comp.numExp, 0);  // no instruction code for plain values
}

TEST(CompileData, SetsTakeTheirMembersFromData) {
  DataModel k;
  ASSERT_EQ(k.compile({"SETS:", "T: W;", "U: P, Q;", "R( T, T): F;", "ENDSETS",
                       "DATA:", "T, W = a 1 b 2 2024 3;", "P, Q = 1 2 3 4 5 6;",
                       "R, F = a b 7 2024 a 8;", "ENDDATA"}),
            0)
      << k.symStart;
  const auto &c = k.t()->comp;
  ASSERT_EQ(k.word(ihsm_nmems(c), 1), 3);
  EXPECT_EQ(k.name(c.kpName, c.numPrimNames, k.word(inx_ntr(c), 1) + 2), "2024");  // a name, not a number
  EXPECT_EQ(k.value(k.element(1, 1, 3)), 3.0);
  ASSERT_EQ(k.word(ihsm_nmems(c), 2), 3);  // sized by its data: members 1, 2, 3
  EXPECT_EQ(k.name(c.kpName, c.numPrimNames, k.word(inx_ntr(c), 2) + 1), "2");
  EXPECT_EQ(k.value(k.element(2, 2, 2)), 3.0);  // P(2)
  EXPECT_EQ(k.value(k.element(2, 3, 3)), 6.0);  // Q(3)
  ASSERT_EQ(k.word(ihsm_nmems(c), 3), 2);
  EXPECT_EQ(k.value(k.element(3, 4, 2)), 8.0);  // F(2024, a)
}

TEST(CompileData, DerivedSetSizedByItsData) {
  DataModel k;
  ASSERT_EQ(k.compile({"SETS:", "S /a b/;", "T;", "L( S, T): Z;", "ENDSETS",
                       "DATA:", "Z = 1 2 3 4 5 6;", "ENDDATA"}),
            0)
      << k.symStart;
  const auto &c = k.t()->comp;
  EXPECT_EQ(k.word(ihsm_nmems(c), 2), 3);  // T gets members 1, 2, 3
  EXPECT_EQ(k.word(ihsm_nmems(c), 3), 6);
  EXPECT_EQ(k.value(k.element(3, 1, 5)), 5.0);
}

TEST(CompileData, OneInitValueLeavesDataElementsAlone) {
  DataModel k;
  ASSERT_EQ(k.compile({"SETS:", "S /a b c/: X;", "ENDSETS", "DATA:", "X = 1, , 7;", "ENDDATA",
                       "INIT:", "X = 3;", "ENDINIT"}),
            0)
      << k.symStart;
  EXPECT_EQ(k.value(k.element(1, 1, 1)), 1.0);
  EXPECT_EQ(k.kind(k.element(1, 1, 1)), 6);
  EXPECT_EQ(k.value(k.element(1, 1, 2)), 3.0);  // the starting value, not the data of X(a)
  EXPECT_LT(k.kind(k.element(1, 1, 2)), 4);
  EXPECT_EQ(k.value(k.element(1, 1, 3)), 7.0);
}

TEST(CompileData, DataFrameRowsGiveMembersAndValues) {
  DataModel k;
  ASSERT_EQ(k.compile({"SETS:", "S;", "T /t1 t2 t3/;", "L( S, T): A;", "ENDSETS",
                       "DATA:", "S, A = r1 1 2 3", "       2024 4 5 6;", "ENDDATA"}),
            0)
      << k.symStart;
  const auto &c = k.t()->comp;
  ASSERT_EQ(k.word(ihsm_nmems(c), 1), 2);
  EXPECT_EQ(k.name(c.kpName, c.numPrimNames, k.word(inx_ntr(c), 1)), "R1");
  EXPECT_EQ(k.name(c.kpName, c.numPrimNames, k.word(inx_ntr(c), 1) + 1), "2024");  // a label, not a value
  ASSERT_EQ(k.word(ihsm_nmems(c), 3), 6);
  EXPECT_EQ(k.value(k.element(3, 1, 1)), 1.0);  // A(r1, t1)
  EXPECT_EQ(k.value(k.element(3, 1, 3)), 3.0);  // A(r1, t3)
  EXPECT_EQ(k.value(k.element(3, 1, 5)), 5.0);  // A(2024, t2)
  EXPECT_EQ(k.kind(k.element(3, 1, 6)), 6);
}

TEST(CompileData, DataFrameFaults) {
  struct Case { const char *sets, *data; int32_t status; };
  const Case cases[] = {
      {"L( T, S): A;", "S, A = r1 1 2;", 364},   // S must be the first parent
      {"L( S, T): A;", "S, A = r1 1 r2;", 1},    // a label only at a row start
      {"L( S, T): A;", "S, A = r1 1 2 r2 3;", 146},
      {"L( S, U): A;", "S, A = r1 1 2;", 1},     // the second parent has no members
  };
  for (const Case &c : cases) {
    DataModel k;
    EXPECT_EQ(k.compile({"SETS:", "S;", "T /t1 t2/;", "U;", c.sets, "ENDSETS", "DATA:", c.data, "ENDDATA"}),
              c.status)
        << c.sets << " " << c.data;
  }
}

TEST(CompileData, FuzzedDataFramesEndWithAStatus) {
  const char *values[] = {"r1", "r2", "1", "2.5", "?", ",", "-", "2024", "x"};
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    std::string row = "S, A =";
    int m = rng() % 12;
    for (int k = 0; k < m; ++k) row += std::string(" ") + values[rng() % (sizeof values / sizeof *values)];
    DataModel k;
    int32_t st = k.compile({"SETS:", "S;", "T /t1 t2/;", "L( S, T): A;", "ENDSETS", "DATA:", row + ";",
                            "ENDDATA"});
    EXPECT_GE(st, 0) << row;
    if (st == 0 && m > 0) {
      const auto &c = k.t()->comp;
      EXPECT_EQ(k.word(ihsm_nmems(c), 3), 2 * k.word(ihsm_nmems(c), 1)) << row;
    }
  }
}

TEST(Compile, NamedSectionsNeedAnOutline) {
  const std::vector<std::string> model = {"SETS S1:", "S /a b/: X;", "ENDSETS", "DATA D1:", "X = 1 2;",
                                          "ENDDATA", "INIT", "I1:", "X = 3;", "ENDINIT"};
  Compiler plain;
  EXPECT_EQ(plain.compile(model), 1);
  DataModel k;
  std::string text;
  k.starts.clear();
  for (const auto &l : model) {
    k.starts.push_back(static_cast<int32_t>(text.size()) + 1);
    text += l;
  }
  k.starts.push_back(static_cast<int32_t>(text.size()) + 1);
  k.text = text;
  ModelText m;
  m.text = k.text.data();
  m.len = static_cast<int32_t>(k.text.size());
  m.lineStart = k.starts.data();
  m.lines = static_cast<int32_t>(model.size());
  ASSERT_EQ(compile_text(k.heap.data(), k.t(), m, k.symStart, 1), 0) << k.symStart;
  EXPECT_EQ(k.value(k.element(1, 1, 2)), 2.0);
  int32_t noColon = 0;
  std::string bad = "SETS S1 S /a/; ENDSETS";
  int32_t line[] = {1, static_cast<int32_t>(bad.size()) + 1};
  ModelText b{bad.data(), static_cast<int32_t>(bad.size()), line, 1};
  Compiler k2;
  EXPECT_EQ(compile_text(k2.heap.data(), k2.t(), b, noColon, 1), 1);
}

TEST(CompileData, FaultyDataReportsItsStatus) {
  struct Case { std::vector<std::string> model; int32_t status; };
  const std::vector<std::string> sets = {"SETS:", "S /a b c/: X;", "T: Y;", "ENDSETS"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> m = sets;
    m.insert(m.end(), more.begin(), more.end());
    return m;
  };
  const Case cases[] = {
      {with({"DATA:", "X = 1 2;", "ENDDATA"}), 19},
      {with({"DATA:", "X = 1 2 3 4;", "ENDDATA"}), 19},
      {with({"DATA:", "X = 1 2 3;", "X = 1 2 3;", "ENDDATA"}), 204},
      {with({"DATA:", "X, Y = 1 2;", "ENDDATA"}), 6},
      {with({"DATA:", "T = -1;", "ENDDATA"}), 148},
      {with({"DATA:", "T = ?;", "ENDDATA"}), 159},
      {with({"DATA:", "T, Y = a 1 b;", "ENDDATA"}), 146},
      {with({"DATA:", "S = d;", "ENDDATA"}), 144},
      {with({"INIT:", "T = a;", "ENDINIT"}), 143},
      {{"SETS:", "S /a b/;", "T /c d/;", "L( S, T): Z;", "ENDSETS", "DATA:", "Z = 1 2 3;", "ENDDATA"}, 19},
      {{"SETS:", "S;", "T;", "L( S, T): Z;", "ENDSETS", "DATA:", "Z = 1 2 3 4;", "ENDDATA"}, 268},
      {{"SETS:", "S /a b/;", "T;", "L( S, T): Z;", "ENDSETS", "DATA:", "Z = 1 2 3;", "ENDDATA"}, 268},
      {with({"DATA:", "X = 1 2 3;", "END"}), 1},
  };
  for (const Case &c : cases) {
    DataModel k;
    EXPECT_EQ(k.compile(c.model), c.status) << c.model[c.model.size() - 2];
  }
}

}  // namespace

namespace {

std::string var_name(DataModel &k, int32_t v, int32_t room = 200) {
  char buf[256];
  int32_t len = room;
  MKVARNAME(k.heap.data(), k.t(), &v, buf, &len);
  return std::string(buf, len);
}

TEST(PrintableNames, VariablesRowsAndSubscripts) {
  DataModel k;
  ASSERT_EQ(k.compile({"SETS:", "WH /WH1 WH2 WH3/: X;", "CUST /C1 C2 C3 C4/: P, Q;",
                       "LINKS( WH, CUST): FLOW;", "NORTH /N1/: DEMAND;", "ENDSETS", "MAX = Z;"}),
            0);
  auto &c = k.t()->comp;
  int32_t s = 3, m = 7, ndim = 0, sub[48];
  SUBSCRIPTS(k.heap.data(), k.t(), &s, &m, &ndim, sub);
  EXPECT_EQ(ndim, 2);
  EXPECT_EQ(sub[0], 2);
  EXPECT_EQ(sub[1], 3);
  m = 12;
  SUBSCRIPTS(k.heap.data(), k.t(), &s, &m, &ndim, sub);
  EXPECT_EQ(sub[0], 3);
  EXPECT_EQ(sub[1], 4);
  s = 99;
  EXPECT_EQ(NDIMS(k.heap.data(), k.t(), &s), -1);
  s = 1;
  EXPECT_EQ(NDIMS(k.heap.data(), k.t(), &s), 1);
  EXPECT_EQ(var_name(k, k.element(1, 1, 2)), "X( WH2)");
  EXPECT_EQ(var_name(k, k.element(2, 2, 1)), "P( C1)");   // attributes interleave member by member
  EXPECT_EQ(var_name(k, k.element(2, 3, 1)), "Q( C1)");
  EXPECT_EQ(var_name(k, k.element(2, 2, 2)), "P( C2)");
  EXPECT_EQ(var_name(k, k.element(3, 4, 6)), "FLOW( WH2, C2)");
  EXPECT_EQ(var_name(k, k.scalar("Z")), "Z");
  EXPECT_EQ(var_name(k, k.element(3, 4, 6), 10), "FLOW( WH2,");
  c.colNameWidth = 8;
  EXPECT_EQ(var_name(k, c.vars + 5), "_C000005");
  // Rows: generated names past the named ones, unnamed rows by number.
  c.nRows = 20;
  c.rowNameWidth = 8;
  char buf[64];
  int32_t r = 32, len = 64;
  MKROWNAME(k.heap.data(), k.t(), &r, buf, &len);
  EXPECT_EQ(std::string(buf, len), "_R000012");
  int32_t cap = 0;
  ASSERT_EQ(grow_ints(k.heap.data(), k.t(), c.rowNameIdx, cap, 32), 0);
  r = 17;
  len = 64;
  MKROWNAME(k.heap.data(), k.t(), &r, buf, &len);
  EXPECT_EQ(std::string(buf, len), "17");
  r = 0;
  MKROWNAME(k.heap.data(), k.t(), &r, buf, &len);
  EXPECT_EQ(len, 0);
}

}  // namespace

namespace {

// The engine's own model text: characters without separators and a line table.
void load_text(Compiler &k, const std::vector<std::string> &lines) {
  TVQTYPE *t = k.t();
  std::string all;
  std::vector<int32_t> starts;
  for (const auto &l : lines) {
    starts.push_back(static_cast<int32_t>(all.size()) + 1);
    all += l;
  }
  starts.push_back(static_cast<int32_t>(all.size()) + 1);
  int32_t type = 1, size = static_cast<int32_t>(all.size()) + 8, st = 0;
  SETBLK(&type, &size, k.heap.data(), t, &t->textBlk, &st);
  ASSERT_EQ(st, 0);
  std::memcpy(blk_c(k.heap.data(), t, t->textBlk), all.data(), all.size());
  type = 2;
  size = static_cast<int32_t>(starts.size());
  SETBLK(&type, &size, k.heap.data(), t, &t->lineBlk, &st);
  ASSERT_EQ(st, 0);
  std::memcpy(blk_i(k.heap.data(), t, t->lineBlk), starts.data(), starts.size() * 4);
  t->modelLines = static_cast<int32_t>(lines.size());
}

TEST(Compile, EngineModelTextAndModelLineMessages) {
  Compiler k;
  load_text(k, {"MAX = 2 * X;", "X <= 4;", "END"});
  int32_t symStart = 0;
  ASSERT_EQ(compile_model(k.heap.data(), k.t(), symStart), 0);
  EXPECT_EQ(k.t()->comp.numExp, 2);
  // A message about statement 2 lists its model line.
  k.t()->wsInt[P_TERSEO] = 0;
  k.t()->wsInt[P_LINLEN] = 85;
  k.t()->wsInt[P_ERRDLG] = 1;
  k.t()->msg.statementFlag = 1;
  k.t()->msg.statementLine = 2;
  testhost::reset();
  int32_t n = 71;
  ERRMSH(k.heap.data(), k.t(), &n);
  EXPECT_EQ(testhost::state().output,
            "  Improper use of a variable domain function\n"
            "  (e.g., @BIN, @BND, @FREE, @GIN or @SEMIC).\n"
            "\n  The error occurred on or near the following line:\n"
            "     2]X <= 4;\n\n\n");
  EXPECT_EQ(testhost::count("GOTOLF"), 1);
}

}  // namespace

namespace {

// One statement compiled as inside a CALC section, after declarations
// compiled as a model. The section's own header and end belong to the CALC
// statements; here the unit is taken to end where ENDCALC is reached.
struct CalcStatement : Compiler {
  int32_t state = 0;
  int32_t mark = 0;
  int32_t run(const std::string &stmt, const std::vector<std::string> &decl = {"X = 0;"}) {
    if (compile(decl) != 0) return -1;
    calcText = stmt + " ENDCALC";
    lineStarts = {1, static_cast<int32_t>(calcText.size()) + 1};
    ModelText m{calcText.data(), static_cast<int32_t>(calcText.size()), lineStarts.data(), 1};
    tavr::comp::reset_reader(t());
    int32_t modptr = 0;
    tavr::comp::parse::Parse p(heap.data(), t(), m, modptr);
    p.calcFlag = 1;
    p.state = 1;
    mark = p.entryMark = t()->comp.numIns;
    tavr::comp::parse::symbol_loop(p);
    state = p.state;
    if (p.nerr == tavr::comp::parse::kNotBuilt && p.state == 100) return 0;  // ENDCALC
    return p.nerr;
  }
  // The statement's code (ENDCALC may have begun a new row after it).
  std::string code() { return listing(mark + 1); }
  std::string calcText;
  std::vector<int32_t> lineStarts;
};

TEST(CompileCalc, ReceivingNamesDataLinksAndEmptyArguments) {
  struct Case { const char *stmt; int32_t status; const char *code; };
  const std::vector<std::string> decl = {"SETS:", "S /a b/: A, B, C, M;", "ENDSETS"};
  const Case cases[] = {
      {"X, Y = @OLE( , 'R1', 'R2');", 0,
       "BEGROW PUSHV 1 PUSHV 2 PUSH STR 0 PUSH STR 2 12626 PUSH STR 2 12882 OLE 0 2 3"},
      {"X = @TEXT( );", 0, "BEGROW PUSHV 1 PUSHDEFARG TEXT 0 1 1"},
      {"X = @TEXT( , 'f');", 0, "BEGROW PUSHV 1 PUSHDEFARG PUSH STR 1 102 TEXT 0 1 2"},
      {"X, , Z = @OLE( 'f');", 0, "BEGROW PUSHV 1 PUSHDEFARG PUSHV 2 PUSH STR 1 102 OLE 0 3 1"},
      {"X, = @OLE( 'f');", 0, "BEGROW PUSHV 1 PUSHDEFARG PUSH STR 1 102 OLE 0 2 1"},
      {"S = @ODBC( 'f');", 0, "BEGROW PSHSTREF 1 PUSH STR 1 102 ODBC 0 1 1"},
      {"A, B = @CHOLESKY( M);", 0, "BEGROW PSHATREF 1 PSHATREF 2 PSHATREF 4 CHOLESKY 2"},
      {"X = @STM2YMD( 1);", 0, "BEGROW PUSHV 1 PUSHN 1 STM2YMDHMS 1"},
      {"A, B, C = @CHOLESKY( M);", 1, nullptr},   // at most two results
      {"X = @SMAX( 1, , 2);", 1, nullptr},        // empty arguments only among receiving names
      {"X + 1 = @OLE( 'f');", 270, nullptr},      // a link fills receiving names only
      {"X =C= 1;", 215, nullptr},                 // CALC statements assign
      {"X >= 1;", 215, nullptr},
      {"MAX = X;", 215, nullptr},
      {"X = 1 + @OLE( 'f');", 1, nullptr},
  };
  for (const Case &c : cases) {
    CalcStatement k;
    int32_t st = k.run(c.stmt, decl);
    EXPECT_EQ(st, c.status) << c.stmt << " state " << k.state;
    if (c.code != nullptr && st == 0) {
      EXPECT_EQ(k.code().rfind(c.code, 0), 0u) << c.stmt << ": " << k.code();
    }
  }
  CalcStatement rows;
  ASSERT_EQ(rows.run("Y = R + 1;", {"[R] X >= 1;"}), 0);  // a row's value, which CALC may read
  EXPECT_EQ(rows.code().rfind("BEGROW PUSHV 2 PUSHSR 1 PUSHN 1 ADD SUB ENDROW 0", 0), 0u) << rows.code();
  CalcStatement k;
  k.t()->platform = 10;  // no database link on this platform
  EXPECT_EQ(k.run("X = @ODBC( 'f');"), 140);
}

TEST(CompileCalc, FuzzedStatementsNeverCrashOrHang) {
  const char *pieces[] = {"X", "Y", "A", "M", "S", ",", "=", "(", ")", ";", "@OLE(", "@TEXT(", "@ODBC(",
                          "@CHOLESKY(", "@EIGEN(", "@READLN(", "@INPUT(", "@STM2YMD(", "@SMAX(", "'f'",
                          "1", "+", "@FOR(", "S( I)", ":", "I", "@WRITE(", "@CHART(", "@SUM(", "R",
                          "=C=", ">=", "@SMPS(", "@QRAND(", "@SET(", "@SOLU(", "@POINTER(", "@R("};
  const char *rounds = std::getenv("PX_FUZZ_ROUNDS");
  const int total = rounds ? std::atoi(rounds) : 300;
  std::mt19937 rng(11);
  for (int round = 0; round < total; ++round) {
    std::string stmt;
    int m = 1 + rng() % 14;
    for (int k = 0; k < m; ++k) {
      stmt += pieces[rng() % (sizeof pieces / sizeof *pieces)];
      stmt += ' ';
    }
    CalcStatement k;
    int32_t st = k.run(stmt, {"SETS:", "S /a b/: A, M;", "ENDSETS", "[R] X >= 1;"});
    EXPECT_GE(st, 0) << stmt;
    EXPECT_LE(k.t()->comp.indexCount, 48);
    std::vector<int32_t> w;
    const auto &c = k.t()->comp;
    for (int32_t i = 1; i <= c.numIns; ++i) w.push_back(k.word(c.ilist, i));
    ASSERT_EQ(static_cast<int32_t>(w.size()), c.numIns);
  }
}

}  // namespace
