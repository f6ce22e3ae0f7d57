// Compiling CALC sections, submodels, procedures and control statements:
// the instruction code and tables they produce, and the statuses of faulty
// CALC code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../compiler/compiler_fixture.h"
#include "model/instrcode.h"
#include "model/symtab.h"
#include "tvqtype.h"

namespace {

using namespace tavr::comp;

struct Calc : CompilerState {
  // CALC code is read by position: jumps show their targets, line marks go.
  std::string listing(int32_t from = 1, int32_t to = -1) {
    return CompilerState::listing(from, to, ListingStyle{true, true, true});
  }
};

// Compiles a model whose CALC section is `calc` and returns the listing of
// the section's code (compile_text keeps it as the model's first unit).
std::string calc_listing(Calc &c, const std::vector<std::string> &head, const std::vector<std::string> &calc) {
  std::vector<std::string> lines = head;
  lines.push_back("CALC:");
  lines.insert(lines.end(), calc.begin(), calc.end());
  lines.push_back("ENDCALC");
  if (c.compile(lines) != 0) return "status " + std::to_string(c.t()->msg.iarg[0]);
  const auto &t = c.t()->comp;
  int32_t e = t.numExp;  // the section is the last unit
  return c.listing(c.word(t.expPtr, e), c.word(t.expPtr, e + 1) - 1);
}

TEST(CalcCompile, CommandsWithSubmodelLists) {
  Calc c;
  std::string l = calc_listing(c, {"SUBMODEL A:", "MAX = X;", "ENDSUBMODEL", "SUBMODEL B:", "X <= 2;",
                                   "ENDSUBMODEL"},
                               {"@SOLVE();", "@SOLVE(B, A);", "@GEN(A);"});
  // SOLVE n, then the submodel numbers in the order written; no row close.
  EXPECT_NE(l.find("SOLVE 0"), std::string::npos) << l;
  EXPECT_NE(l.find("SOLVE 2 2 1"), std::string::npos) << l;
  EXPECT_NE(l.find("GEN 1 1"), std::string::npos) << l;
  EXPECT_EQ(l.find("ENDROW"), std::string::npos) << l;
  // Submodel tables: the statements of each submodel, one set-use entry
  // more than submodels.
  const auto &t = c.t()->comp;
  ASSERT_EQ(t.numSubm, 2);
  EXPECT_EQ(c.word(t.submExp, 1), 1);
  EXPECT_EQ(c.word(t.submExp, 2), 1);
  EXPECT_EQ(c.word(t.submExp, 3), 2);
  EXPECT_EQ(c.word(t.submExp, 4), 2);
  EXPECT_EQ(c.word(t.submNSets, 1), 0);
  EXPECT_EQ(c.word(t.submSetUse, 1), 0);
}

// The jump targets of the control statements, read from the listing.
int32_t target_after(const std::string &l, const std::string &code, int32_t nth = 1) {
  size_t pos = 0;
  for (int32_t k = 0; k < nth; ++k) {
    pos = l.find(":" + code + " @", pos);
    if (pos == std::string::npos) return -1;
    pos += 1;
  }
  return std::stoi(l.substr(l.find('@', pos) + 1));
}
int32_t position_of(const std::string &l, const std::string &code, int32_t nth = 1) {
  size_t pos = 0;
  for (int32_t k = 0; k < nth; ++k) {
    pos = l.find(":" + code, pos);
    if (pos == std::string::npos) return -1;
    pos += 1;
  }
  size_t start = l.rfind(' ', pos - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoi(l.substr(start, pos - 1 - start));
}

TEST(CalcCompile, IfcElseJumps) {
  Calc c;
  std::string l = calc_listing(c, {}, {"@IFC(X #GT# 1: Y = 1; @ELSE Y = 2;);", "Z = 3;"});
  // The false branch starts right after the GOTO that ends the then-part;
  // that GOTO leads past the else-part, to the next statement.
  int32_t elseGoto = position_of(l, "GOTO");
  ASSERT_GT(elseGoto, 0) << l;
  EXPECT_EQ(target_after(l, "IFGOTO"), elseGoto + 2) << l;
  int32_t afterElse = target_after(l, "GOTO");
  EXPECT_GT(afterElse, elseGoto + 2) << l;
  // Past the else-part there is only the next statement (Z = 3).
  size_t at = std::string::npos;
  for (int32_t q = afterElse; q < afterElse + 3 && at == std::string::npos; ++q) at = l.find(" " + std::to_string(q) + ":");
  ASSERT_NE(at, std::string::npos) << l;
  std::string rest = l.substr(at);
  EXPECT_NE(rest.find("PUSHV 3"), std::string::npos) << l;
  EXPECT_EQ(rest.find("PUSHN 2"), std::string::npos) << l;
}

TEST(CalcCompile, WhileAndBreakJumps) {
  Calc c;
  std::string l = calc_listing(c, {}, {"@WHILE(K #LT# 5: K = K + 1; @IFC(K #EQ# 3: @BREAK););", "Z = 1;"});
  int32_t begcnd = position_of(l, "BEGCND");
  int32_t backGoto = position_of(l, "GOTO", 2);  // the first GOTO is the @BREAK
  ASSERT_GT(begcnd, 0) << l;
  ASSERT_GT(backGoto, 0) << l;
  // The loop goes back to its condition; a false condition and @BREAK both
  // leave it right after the GOTO back.
  EXPECT_EQ(target_after(l, "GOTO", 2), begcnd) << l;
  EXPECT_EQ(target_after(l, "IFGOTO"), backGoto + 2) << l;
  EXPECT_EQ(target_after(l, "GOTO", 1), backGoto + 2) << l;
}

TEST(CalcCompile, BreakLeavesForAtItsPopset) {
  Calc c;
  std::string l = calc_listing(c, {"SETS:", "S /1..3/: V;", "ENDSETS"}, {"@FOR(S(I): @BREAK);"});
  EXPECT_EQ(target_after(l, "GOTO", 1), position_of(l, "POPSET")) << l;
}

TEST(CalcCompile, ProceduresAndCalls) {
  Calc c;
  ASSERT_EQ(c.compile({"PROCEDURE SHOW:", "@WRITE(1);", "ENDPROCEDURE", "PROCEDURE TWICE(V, R):",
                       " R = 2*V;", "ENDPROCEDURE", "CALC:", " SHOW;", " TWICE(CAP, Z);", " SHOW;",
                       "ENDCALC"}),
            0);
  const auto &t = c.t()->comp;
  ASSERT_EQ(t.numProc, 2);
  EXPECT_EQ(c.word(t.procArgs, 1), 0);
  EXPECT_EQ(c.word(t.procArgs, 2), 2);
  EXPECT_EQ(t.numParamNames, 0);  // parameters belong to their procedure only
  std::string l = c.listing();
  // The body reads its parameters by position; it ends with ENDPROC.
  EXPECT_NE(l.find("PUSHDUMMYVAR 2"), std::string::npos) << l;
  EXPECT_NE(l.find("PUSHDUMMYVAR 1"), std::string::npos) << l;
  EXPECT_NE(l.find("ENDPROC"), std::string::npos) << l;
  // A call pushes its arguments, then EXECPROC; every statement of the
  // section stays (the calls end statements of their own).
  EXPECT_NE(l.find("EXECPROC 1"), std::string::npos) << l;
  EXPECT_NE(l.find("PUSHV 1 "), std::string::npos) << l;
  size_t call = l.find("EXECPROC 2");
  ASSERT_NE(call, std::string::npos) << l;
  EXPECT_NE(l.find("EXECPROC 1", call), std::string::npos) << l;
}

TEST(CalcCompile, ModelHeaderNameIsTheTitle) {
  Calc c;
  ASSERT_EQ(c.compile({"MODEL PLAN:", "MAX = X;", "END"}), 0);
  EXPECT_EQ(std::string(c.t()->comp.title, c.t()->comp.titleLen), "PLAN");
  Calc plain;
  ASSERT_EQ(plain.compile({"MODEL:", "MAX = X;", "END"}), 0);
  EXPECT_EQ(plain.t()->comp.titleLen, 0);
}

struct Faulty {
  std::vector<std::string> lines;
  int32_t status;
};

TEST(CalcCompile, FaultyCalcCodeReportsItsStatus) {
  const std::vector<Faulty> cases = {
      {{"CALC:", "@SOLVE(NOSUCH);", "ENDCALC"}, 240},
      {{"CALC:", "CALC:", "ENDCALC"}, 342},
      {{"CALC:", "SUBMODEL A:", "X <= 1;", "ENDSUBMODEL", "ENDCALC"}, 239},
      {{"SETS:", "S /1..2/;", "ENDSETS", "SUBMODEL S:", "X <= 1;", "ENDSUBMODEL"}, 238},
      {{"CALC:", "@IFC(X #GT# 1: Y = 1;", "ENDCALC"}, 235},
      {{"CALC:", "@IFC(@ABS(X) @ELSE Y = 1);", "ENDCALC"}, 232},
      {{"CALC:", "@IFC(X #GT# 1: Y = 1; @ELSE Y = 2; @ELSE Y = 3);", "ENDCALC"}, 232},
      {{"CALC:", "@BREAK;", "ENDCALC"}, 250},
      {{"CALC:", "@IFC(X: Y = 1);", "ENDCALC", "CALC:", "Z = @IFC(1);", "ENDCALC"}, 1},
      {{"PROCEDURE P:", "X = 1;", "ENDPROCEDURE", "CALC:", "P();", "ENDCALC"}, 13},
      {{"PROCEDURE P(A):", "X = A;", "ENDPROCEDURE", "CALC:", "P;", "ENDCALC"}, 13},
      {{"PROCEDURE P:", "X = 1;", "ENDPROCEDURE", "Y = P;"}, 350},
      {{"SUBMODEL A:", "X <= 1;", "END"}, 1},
      {{"CALC:", "@WRITE(1)", "ENDCALC"}, 1},
      {{"@WHILE(X #LT# 1: Y = 1);"}, 73},  // not valid in a model statement
      {{"@IFC(X #LT# 1: Y = 1);"}, 73},
      {{"X <= 1;", "@BREAK;"}, 73},
  };
  for (const Faulty &f : cases) {
    Calc c;
    std::string text;
    for (const auto &l : f.lines) text += l + " | ";
    EXPECT_EQ(c.compile(f.lines), f.status) << text;
  }
}

TEST(CalcCompile, IfcNestingLimit) {
  std::string open, close;
  for (int k = 0; k < 64; ++k) {
    open += "@IFC(1: ";
    close += ")";
  }
  Calc c;
  EXPECT_EQ(c.compile({"CALC:", open + "X = 1" + close + ";", "ENDCALC"}), 231);
  EXPECT_EQ(c.t()->msg.iarg[1], 63);
  Calc ok;
  std::string open63, close63;
  for (int k = 0; k < 63; ++k) {
    open63 += "@IFC(1: ";
    close63 += ")";
  }
  EXPECT_EQ(ok.compile({"CALC:", open63 + "X = 1" + close63 + ";", "ENDCALC"}), 0);
}

}  // namespace
