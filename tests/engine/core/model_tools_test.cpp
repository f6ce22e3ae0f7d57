// Services around the compiled model: name lookup over the compiler's tables,
// the duplicate-name check, the debug listings, emptying derived sets, value
// prompts and @WARN, the database-link text comparison, the command line's
// scanner character, text output to a file cell and the hidden-model
// hand-offs to the model-file cipher.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "runtime.h"
#include "service.h"

namespace {

class ModelTools : public EngineTest {
 protected:
  int32_t *wh() { return heap.data(); }
  /* Compiles and generates a model typed at the interpreter. */
  void generate(const std::vector<std::string> &model, const std::vector<std::string> &before = {}) {
    std::vector<std::string> lines = before;
    lines.push_back("MODEL:");
    lines.insert(lines.end(), model.begin(), model.end());
    lines.push_back("END");
    lines.push_back("GEN");
    run(lines);
  }
  int32_t find(const char *name, int32_t *index) {
    int32_t kind = -1;
    FINDNAME(wh(), t, name, (int32_t)std::strlen(name), &kind, index);
    return kind;
  }
  int32_t members(int32_t s) { return blk_i(wh(), t, t->setBlk[SB_IHSMNMEMS])[s - 1]; }
};

const std::vector<std::string> kSetModel = {
    "SETS:",
    " A /P1, P2, P3, P4/: CAP;",
    " B( A, A) | &1 #LT# &2: X;",
    " C( B): Y;",
    " D( A): Z;",
    "ENDSETS",
    "DATA:",
    " CAP = 1 2 3 4;",
    "ENDDATA",
    "MIN = @SUM( B( I, J): X( I, J)) + @SUM( C( I, J): Y( I, J)) + @SUM( D( I): Z( I));",
    "@FOR( A( I): @SUM( B( I, J): X( I, J)) >= CAP( I));",
};

TEST_F(ModelTools, NamesResolveThroughTheCompilersTables) {
  generate(kSetModel);
  struct Case {
    const char *name;
    int32_t kind, index;
  } cases[] = {{"A", 1, 1}, {"C", 1, 3}, {"CAP", 4, 1}, {"Y", 4, 3}, {"P2", 0, 0}, {"B extra text", 1, 2}};
  for (const Case &c : cases) {
    int32_t index = -1;
    EXPECT_EQ(find(c.name, &index), c.kind) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
  }
}

TEST_F(ModelTools, DuplicateNameCheckListsTheFirstThreeClashes) {
  generate({"SETS:", " S /CAP, COST, FLOW, X, Y, OK/: CAP, COST, FLOW, X, Y;", "ENDSETS",
            "MIN = @SUM( S( I): CAP( I) * X( I) + COST( I) + FLOW( I) + Y( I));"});
  testhost::state().output.clear();
  CHKDUPNAMES(wh(), t);
  EXPECT_EQ(msgs(146), 1);
  std::string o = out();
  EXPECT_NE(o.find("The following names appeared in the model and the data:"), std::string::npos) << o;
  for (const char *n : {"    CAP\n", "    COST\n", "    FLOW\n"}) EXPECT_NE(o.find(n), std::string::npos) << n;
  for (const char *n : {"    X\n", "    Y\n", "    OK\n"}) EXPECT_EQ(o.find(n), std::string::npos) << n;

  // Member names that name nothing else give no message.
  generate(kSetModel);
  testhost::state().output.clear();
  CHKDUPNAMES(wh(), t);
  EXPECT_EQ(msgs(146), 0);
}

TEST_F(ModelTools, DebugListingsAppearFromTraceLevelOne) {
  generate(kSetModel, {"TRACE 1"});
  std::string o = out();
  EXPECT_NE(o.find("    SETS=     4 ATTRIBUTES=     4"), std::string::npos) << o;
  EXPECT_NE(o.find("\n    A\n               P1\n               P2\n"), std::string::npos);
  EXPECT_NE(o.find("DERIVED SET ELEMENTS (IHSMLIST)"), std::string::npos);
  // Z, owned by set 4 (D): the name in 8 columns, the owner in 12
  EXPECT_NE(o.find("       4)   Z" + std::string(18, ' ') + "4\n"), std::string::npos);
  // No procedures: no procedure listing.
  EXPECT_EQ(o.find("PROC COUNT="), std::string::npos);

  testhost::reset();
  generate(kSetModel, {"TRACE 0"});
  EXPECT_EQ(out().find("SET COLLISIONS="), std::string::npos);
}

TEST_F(ModelTools, ProcedureListingShowsNamesArgumentsAndPointers) {
  // A hand-made procedure table: one procedure of two arguments.
  auto names = [&](int32_t &blk, std::vector<std::string> v) {
    int32_t type = 1, size = (int32_t)v.size() * 64, st = 0;
    SETBLK(&type, &size, wh(), t, &blk, &st);
    ASSERT_EQ(st, 0);
    char *p = blk_c(wh(), t, blk);
    std::memset(p, ' ', (size_t)size);
    for (size_t i = 0; i < v.size(); ++i) std::memcpy(p + 64 * i, v[i].data(), v[i].size());
  };
  auto ints = [&](int32_t &blk, std::vector<int32_t> v) {
    int32_t type = 2, size = (int32_t)v.size(), st = 0;
    SETBLK(&type, &size, wh(), t, &blk, &st);
    ASSERT_EQ(st, 0);
    std::memcpy(blk_i(wh(), t, blk), v.data(), v.size() * 4);
  };
  TvqCompiler &c = t->comp;
  names(c.procName, {"A_VERY_LONG_PROCEDURE_NAME"});
  names(c.paramNames, {"FIRST_ARGUMENT_NAME", "B"});
  ints(c.procArgs, {2});
  ints(c.procStart, {17});
  ints(c.procParStart, {1});
  c.numProc = 1;
  DUMPPROCS(wh(), t);
  std::string o = out();
  EXPECT_NE(o.find("    PROC COUNT=     1 MAX PROCS =       1\n"), std::string::npos) << o;
  EXPECT_NE(o.find("          1   A_VERY_LONG_PROC     2        17\n"), std::string::npos) << o;
  EXPECT_NE(o.find("\n               FIRST_ARGUMENT_N\n               B\n"), std::string::npos) << o;
}

TEST_F(ModelTools, NullSetEmptiesTheSetAndEverySetBuiltOnIt) {
  generate(kSetModel);
  int32_t a = 0, b = 0, c = 0, d = 0;
  ASSERT_EQ(find("A", &a), 1);
  ASSERT_EQ(find("B", &b), 1);
  ASSERT_EQ(find("C", &c), 1);
  ASSERT_EQ(find("D", &d), 1);
  ASSERT_EQ(members(b), 6);
  ASSERT_EQ(members(c), 6);
  ASSERT_EQ(members(d), 4);

  // A primitive set or a number outside the sets: nothing done.
  for (int32_t s : {a, 0, 5}) {
    int32_t st = -1;
    NULLSETRUN(wh(), t, &s, &st);
    EXPECT_EQ(st, 3) << s;
  }
  EXPECT_EQ(members(b), 6);

  t->solStatus = 0;
  int32_t st = -1;
  NULLSETRUN(wh(), t, &b, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(members(b), 0);
  EXPECT_EQ(members(c), 0);
  EXPECT_EQ(members(d), 4);
  EXPECT_EQ(members(a), 4);
  EXPECT_EQ(t->solStatus, 12);
}

TEST_F(ModelTools, ValuePromptsAskOnlyForUnsetValuesAndStopAtACancel) {
  int32_t slots = 6, st = 0;
  ASSERT_EQ(SIZEVARTABS(wh(), t, &slots, &st), 0);
  ASSERT_EQ(st, 0);
  t->varCap = slots;
  double *val = blk_d(wh(), t, t->varBlk[VT_VALUE]);
  int32_t *code = blk_i(wh(), t, t->varBlk[VT_STATUS]);
  for (int i = 0; i < 6; ++i) val[i] = t->inf, code[i] = 0;
  val[1] = 3.0;  // variable 2 is known
  code[3] = 4;   // variable 4 is skipped for starting values
  auto list = [&](int which, std::vector<int32_t> v) {
    int32_t type = 2, size = (int32_t)v.size(), s2 = 0;
    SETBLK(&type, &size, wh(), t, &t->askLists[which][0], &s2);
    ASSERT_EQ(s2, 0);
    std::memcpy(blk_i(wh(), t, t->askLists[which][0]), v.data(), v.size() * 4);
    t->askLists[which][1] = (int32_t)v.size();
  };
  // The recording host cancels every prompt and answers 0.
  list(0, {2, 1, 3});
  int32_t mode = 1, status = -1;
  ASKVALUES(wh(), t, &mode, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(testhost::count("GETRTIC"), 1);
  val = blk_d(wh(), t, t->varBlk[VT_VALUE]);
  EXPECT_EQ(val[0], 0.0);   // the host's value is kept
  EXPECT_EQ(val[1], 3.0);   // never asked
  EXPECT_GE(val[2], t->inf);  // not asked after the cancel

  // Starting values: status 4 skips, entries above the slide are moved back.
  testhost::reset();
  t->gm.slide = 10;
  list(1, {14, 15});
  mode = 2;
  ASKVALUES(wh(), t, &mode, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(testhost::count("GETRTIC"), 1);
  val = blk_d(wh(), t, t->varBlk[VT_VALUE]);
  EXPECT_GE(val[3], t->inf);
  EXPECT_EQ(val[4], 0.0);

  // Every value known: nothing asked, status 0.
  testhost::reset();
  list(0, {1, 2});
  mode = 1;
  ASKVALUES(wh(), t, &mode, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(testhost::count("GETRTIC"), 0);
}

TEST_F(ModelTools, WarnPromptHandsTheAnswerBack) {
  const char text[] = "xxCheck the data";
  int32_t first = 3, len = 14, answer = -1;
  WARNPROMPT(t, text, (int32_t)sizeof text - 1, &first, &len, &answer);
  EXPECT_EQ(answer, 0);
  len = 0;
  WARNPROMPT(t, text, (int32_t)sizeof text - 1, &first, &len, &answer);
  EXPECT_EQ(testhost::count("WARN"), 2);
}

TEST_F(ModelTools, DatabaseTextComparison) {
  auto keep = [&](const std::string &s) {
    int32_t type = 1, size = (int32_t)s.size() + 1, st = 0;
    SETBLK(&type, &size, wh(), t, &t->dbKeptBlk, &st);
    ASSERT_EQ(st, 0);
    std::memcpy(blk_c(wh(), t, t->dbKeptBlk), s.data(), s.size());
    t->dbKeptLen = (int32_t)s.size();
  };
  auto same = [&](const std::string &s) {
    int32_t len = (int32_t)s.size(), r = -1;
    SAMEDBTEXT(wh(), t, s.data(), len, &len, &r);
    return r;
  };
  EXPECT_EQ(same("DSN=x"), 0);  // nothing kept
  keep("DSN=x;UID=a");
  struct Case {
    const char *text;
    int32_t want;
  } cases[] = {{"DSN=x;UID=a", 1}, {"DSN=x;UID=b", 0}, {"DSN=x;UID=", 0}, {"DSN=x;UID=ab", 0}, {"", 0}};
  for (const Case &c : cases) EXPECT_EQ(same(c.text), c.want) << c.text;
  keep("");
  EXPECT_EQ(same(""), 1);
}

TEST_F(ModelTools, CommandLineScannerCharacterSkipsComments) {
  struct Case {
    const char *line;
    int32_t cursor;
    char want;
    int32_t cursorAfter;
  } cases[] = {
      {"ALT  X", 3, 'X', 6},
      {"ALT ! a note; Y", 3, 'Y', 15},
      {"ALT ! unended", 3, ' ', 14},
      {"ALT   ", 3, ' ', 7},
  };
  for (const Case &c : cases) {
    std::memset(t->cmdLine, ' ', sizeof t->cmdLine);
    std::memcpy(t->cmdLine, c.line, std::strlen(c.line));
    t->cmdLen = (int32_t)std::strlen(c.line);
    t->cursor = c.cursor;
    EXPECT_EQ(CMDNEXTKX(t, "!", 1), c.want) << c.line;
    EXPECT_EQ(t->cursor, c.cursorAfter) << c.line;
  }
}

TEST_F(ModelTools, TextToAFileCell) {
  intptr_t none = 0;
  EXPECT_EQ(c_fputs("lost", &none), 0);
  std::string f = tmp("fputs.txt");
  intptr_t cell = c_fopen(f.c_str(), "w");
  ASSERT_NE(cell, 0);
  EXPECT_EQ(c_fputs("abc", &cell), 0);
  EXPECT_EQ(c_fputs("def\n", &cell), 0);
  ASSERT_EQ(c_fclose(&cell), 0);
  std::ifstream in(f);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "abcdef\n");
  std::remove(f.c_str());
}

TEST_F(ModelTools, HiddenModelHandOffsRoundTrip) {
  std::string text = "MIN = 2 * X + 3 * Y;\rX + Y >= 4;\rX <= 3;\r";
  std::string pw = "Pass w0rd";
  std::string digits(2 * text.size() + 256, ' ');
  intptr_t tc = reinterpret_cast<intptr_t>(text.data()), oc = reinterpret_cast<intptr_t>(digits.data());
  int32_t tlen = (int32_t)text.size(), cap = 8, plen = (int32_t)pw.size();
  // Too little room: result 2 and the room needed.
  EXPECT_EQ(hidden_model_encode(&tc, &oc, pw.data(), &tlen, &cap, &plen), 2);
  ASSERT_GT(cap, 8);
  ASSERT_LE(cap, (int32_t)digits.size());
  int32_t need = cap;
  EXPECT_EQ(hidden_model_encode(&tc, &oc, pw.data(), &tlen, &cap, &plen), 0);
  EXPECT_EQ(cap, need);
  EXPECT_EQ(digits.find_first_not_of("0123456789ABCDEF"), (size_t)cap);

  std::string back((size_t)cap / 2 + 1, '\0');
  char pwOut[64];
  std::memset(pwOut, ' ', sizeof pwOut);
  intptr_t dc = reinterpret_cast<intptr_t>(digits.data()), bc = reinterpret_cast<intptr_t>(back.data());
  int32_t h = cap, textLen = -1, pwLen = -1;
  ASSERT_EQ(hidden_model_decode(&dc, &bc, pwOut, &h, &textLen, &pwLen), 0);
  EXPECT_EQ(back.substr(0, (size_t)textLen), text);
  EXPECT_EQ(std::string(pwOut, (size_t)pwLen), pw);

  // A body cut short is not in the proper format.
  h = cap - 16;
  EXPECT_EQ(hidden_model_decode(&dc, &bc, pwOut, &h, &textLen, &pwLen), 3);
  EXPECT_EQ(textLen, 0);
}

}  // namespace
