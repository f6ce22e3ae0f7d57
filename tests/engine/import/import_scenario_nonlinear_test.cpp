// Import of models with nonlinear rows (MPI files: every row's instruction
// list written back as an infix statement), and the conversion of one
// scenario of a stochastic model (scenario title, renumbered scenario
// suffixes, no report of patched names).
#include <fstream>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve/import.h"

namespace {

class ImportText : public LibraryEngineTest {
 protected:
  pPXmodel model() const { return reinterpret_cast<pPXmodel>(t->pxModel); }

  // The current model text as GETMODEL hands it out, one string per line.
  std::vector<std::string> model_lines() {
    int32_t size = 0;
    GETMODELSIZE(heap.data(), t, &size);
    std::vector<char> text(static_cast<size_t>(size) + 1, '\0');
    GETMODEL(heap.data(), t, text.data(), size);
    std::vector<std::string> lines;
    std::string all(text.data());
    for (size_t b = 0, e; (e = all.find("\r\n", b)) != std::string::npos; b = e + 2)
      lines.push_back(all.substr(b, e - b));
    return lines;
  }

  std::vector<std::string> convert(int32_t scenario, int32_t report, int32_t *status) {
    int32_t lines = 0, ends = 0, text = 0;
    GENMODELTEXT(heap.data(), t, &lines, &ends, &text, &report, &scenario, status);
    std::vector<std::string> out;
    if (*status == 0) {
      const int32_t *e = blk_i(heap.data(), t, ends);
      const char *c = blk_c(heap.data(), t, text);
      for (int32_t i = 0, b = 0; i < lines; b = e[i++]) out.emplace_back(c + b, c + e[i]);
    }
    if (ends) RLSBLK(t, &ends);
    if (text) RLSBLK(t, &text);
    return out;
  }
};

// Rows of every shape the writer knows: powers, a product under a minus (its
// compound left side in parentheses), a function and a negation, a linear
// row (stored as linear data, written in linear form), a quotient and a
// product summed; a CONVEX tag turns <= into <C=.
const char kNonlinearMpi[] =
    "BEGINMODEL nlrows\n"
    "NUMOBJS 1\nNUMVARS 3\nNUMCONS 4\n"
    "VARIABLES\n X 0 1 10 C\n Y 0 1 10 C\n Z -5 0 5 C\n"
    "OBJECTIVES\n OBJ MAXIMIZE\n"
    " EP_PUSH_VAR X\n EP_PUSH_NUM 2\n EP_POWER\n EP_PUSH_VAR Y\n EP_PUSH_NUM 2\n EP_POWER\n EP_PLUS\n"
    "CONSTRAINTS\n"
    " R1 L CONVEX\n EP_PUSH_VAR X\n EP_PUSH_VAR Y\n EP_MULTIPLY\n EP_PUSH_NUM 2\n EP_MINUS\n"
    " R2 G\n EP_PUSH_VAR X\n EP_LN\n EP_PUSH_VAR Z\n EP_NEGATE\n EP_PLUS\n EP_PUSH_NUM 1\n EP_MINUS\n"
    " R3 E\n EP_PUSH_VAR X\n EP_PUSH_VAR Y\n EP_PLUS\n EP_PUSH_NUM 3\n EP_MINUS\n"
    " R4 L\n EP_PUSH_VAR X\n EP_PUSH_VAR Y\n EP_DIVIDE\n EP_PUSH_VAR Z\n EP_PUSH_NUM 1.5\n EP_MULTIPLY\n"
    " EP_PLUS\n EP_PUSH_NUM 4\n EP_MINUS\n"
    "ENDMODEL\n";

TEST_F(ImportText, NonlinearMpiRowsBecomeInfixStatements) {
  const std::string file = tmp("nlrows.mpi");
  std::ofstream(file) << kNonlinearMpi;
  int32_t result = -1, kind = 2, layout = 0;
  LOADMPFILE(heap.data(), t, file.c_str(), 800, &kind, &layout, &result);
  std::remove(file.c_str());
  ASSERT_EQ(result, 0);
  const std::vector<std::string> want = {
      " MODEL:",
      " TITLE nlrows;",
      " [OBJ] MAX= X ^ 2 + Y ^ 2;",
      " [R1] ( X * Y) - 2 <C= 0;",
      " [R2] ( @LOG( X) + - ( Z)) - 1 >= 0;",
      " [R3] X + Y = 3;",
      " [R4] ( X / Y + Z * 1.5) - 4 <= 0;",
      " @BND( 0, X, 10); @BND( 0, Y, 10); @BND( -5, Z, 5);",
      " END"};
  EXPECT_EQ(model_lines(), want);
  EXPECT_EQ(msgs(191), 0);
}

// Solving the imported model needs the nonlinear solver: GO reports the
// library's refusal (message 191, code 2029 from PXoptimize) and the engine
// stays usable.
TEST_F(ImportText, NonlinearImportThenGoIsRefusedByTheLibrary) {
  const std::string file = tmp("nlgo.mpi");
  std::ofstream(file) << kNonlinearMpi;
  run({"RMPI " + file, "GO", "QUIT"});
  std::remove(file.c_str());
  EXPECT_EQ(msgs(191), 1);
  EXPECT_NE(out().find("PXoptimize"), std::string::npos) << out();
  EXPECT_NE(out().find("2029"), std::string::npos);
  EXPECT_EQ(out().find("Objective value"), std::string::npos);
}

/* ---- One scenario of a stochastic model ---- */

void load_scenario_model(pPXmodel m) {
  double c[2] = {1, 2}, b[2] = {4, 1}, lb[2] = {0, 0}, ub[2] = {1e30, 1e30}, a[3] = {1, 1, 1};
  char types[] = "LG";
  int beg[3] = {0, 2, 3}, rows[3] = {0, 1, 0};
  ASSERT_EQ(PXloadLPData(m, 2, 2, 1, 0.0, c, b, types, 3, beg, nullptr, a, rows, lb, ub), 0);
  char v0[] = "X_SC00002", v1[] = "Y_SC00002", r0[] = "CAP_SC000002", r1[] = "NAC000001", obj[] = "COST";
  char *vn[] = {v0, v1}, *rn[] = {r0, r1};
  char title[] = "LIBRARY TITLE";
  ASSERT_EQ(PXloadNameData(m, title, obj, nullptr, nullptr, nullptr, rn, vn, nullptr), 0);
}

TEST_F(ImportText, ScenarioModelTitleAndRenumberedNames) {
  load_scenario_model(model());
  t->stochFlag = 2;
  t->gm.sp.scenarioCount = 12;  // two digits for variable suffixes
  const std::string title = "Farm plan";
  std::memcpy(t->comp.title, title.data(), title.size());
  t->comp.titleLen = static_cast<int32_t>(title.size());
  int32_t status = -1;
  // rows: one digit (the row count is 2); a name without "_" but starting
  // with NAC gets one in front
  EXPECT_EQ(convert(3, 0, &status),
            (std::vector<std::string>{" MODEL:", " TITLE Farm plan - Scenario 3;",
                                      " [COST] MIN= X_SC03 + 2 * Y_SC03;",
                                      " [CAP_SC3] X_SC03 + Y_SC03 <= 4;", " [_NAC2] X_SC03 >= 1;", " END"}));
  EXPECT_EQ(status, 0);

  // scenario 0 (the deterministic equivalent) keeps the library's title
  EXPECT_EQ(convert(0, 0, &status)[1], " TITLE LIBRARY TITLE;");
}

TEST_F(ImportText, ScenarioTitleLengths) {
  load_scenario_model(model());
  t->stochFlag = 0;
  t->gm.sp.scenarioCount = 5;
  int32_t status = -1;
  struct Case {
    int32_t len;
    std::string title;  // what follows "TITLE " (before the ';')
  };
  const std::string a250(250, 'A'), a240(240, 'B');
  const Case cases[] = {
      {0, "Scenario 7"},                   // no model title: the scenario words alone
      {240, a240 + " - "},                 // " - " fits, the scenario words do not
      {250, a250},                         // neither
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.len);
    std::memset(t->comp.title, 0, sizeof t->comp.title);
    std::memset(t->comp.title, c.len == 240 ? 'B' : 'A', static_cast<size_t>(c.len));
    t->comp.titleLen = c.len;
    std::vector<std::string> got = convert(7, 0, &status);
    ASSERT_EQ(status, 0);
    std::string all;
    for (const std::string &l : got) all += l;
    // the title statement may wrap; its words come back in order
    std::string stmt = all.substr(all.find("TITLE ") + 6);
    stmt = stmt.substr(0, stmt.find(';'));
    std::string squeezed, want = c.title;
    for (char ch : stmt)
      if (ch != ' ') squeezed += ch;
    std::string wsq;
    for (char ch : want)
      if (ch != ' ') wsq += ch;
    EXPECT_EQ(squeezed, wsq);
  }
}

// Names that do not follow the scenario pattern stay as they are; the
// patched names of a scenario model are not reported.
TEST_F(ImportText, ScenarioNamesOutsideThePatternStay) {
  double c[1] = {1}, b[1] = {1}, lb[1] = {0}, ub[1] = {1e30}, a[1] = {1};
  char types[] = "G";
  int beg[2] = {0, 1}, rows[1] = {0};
  ASSERT_EQ(PXloadLPData(model(), 1, 1, 1, 0.0, c, b, types, 1, beg, nullptr, a, rows, lb, ub), 0);
  char v0[] = "x.plain", r0[] = "ROW_SC1X", obj[] = "OBJ";
  char *vn[] = {v0}, *rn[] = {r0};
  ASSERT_EQ(PXloadNameData(model(), nullptr, obj, nullptr, nullptr, nullptr, rn, vn, nullptr), 0);
  t->stochFlag = 1;
  t->gm.sp.scenarioCount = 3;
  int32_t status = -1;
  std::vector<std::string> got = convert(1, 0, &status);
  ASSERT_EQ(status, 0);
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[2], " [OBJ] MIN= X_PLAIN;");
  EXPECT_EQ(got[3], " [ROW_SC1X] X_PLAIN >= 1;");
  EXPECT_EQ(msgs(179), 0);
}

}  // namespace
