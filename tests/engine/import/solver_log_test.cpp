// The solver log (terminal or file, appended or replaced, kept open or not)
// with the library's log texts reaching it through the installed callbacks,
// and the SOLVERPAR parameter file.
#include <fstream>
#include <sstream>
#include <string>

#include "../core/engine_fixture.h"
#include "neighbours.h"
#include "pexor.h"
#include "service.h"
#include "solve/import.h"

namespace {

class SolverLog : public LibraryEngineTest {
 protected:
  void TearDown() override {
    t->slvLogKeep = 0;
    CLOSESLVLOG(t);
    LibraryEngineTest::TearDown();
  }
  pPXmodel model() const { return reinterpret_cast<pPXmodel>(t->pxModel); }
  pPXenv env() const { return reinterpret_cast<pPXenv>(t->pxEnv); }
  static std::string slurp(const std::string &f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int32_t open(const std::string &name, int32_t append, int32_t keep) {
    return OPENSLVLOG(t, name.c_str(), static_cast<int32_t>(name.size()), &append, &keep);
  }
  static std::string field(const char *f) { return std::string(f, strnlen(f, 800)); }
};

TEST_F(SolverLog, TerminalLogShowsLibraryTexts) {
  for (const char *con : {"con", "Con", "CON"}) {
    ASSERT_EQ(open(con, 0, -1), 0) << con;
    EXPECT_EQ(t->slvLogOn & 1, 1);
    EXPECT_EQ(t->slvLogConsole & 1, 1);
    EXPECT_EQ(t->slvLogKeep, 0);  // the keep wish does not hold for the terminal
    EXPECT_EQ(t->slvLogFile, 0);
  }
  const int prints = testhost::count("PRINTB");
  PXlogmod(model(), 1, "\nfrom the model %d", 7);
  PXlogenv(env(), 1, "\nfrom the environment");
  EXPECT_NE(out().find("from the model 7"), std::string::npos) << out();
  EXPECT_NE(out().find("from the environment"), std::string::npos);
  EXPECT_GT(testhost::count("PRINTB"), prints);
  // closing removes the callbacks: the library logs to nobody
  CLOSESLVLOG(t);
  EXPECT_EQ(t->slvLogOn, 0);
  PXlogmod(model(), 1, "\nafter close");
  EXPECT_EQ(out().find("after close"), std::string::npos);
}

TEST_F(SolverLog, FileLogReplacedOrAppended) {
  // a name that only starts with CON is a file
  const std::string f = tmp("CONSOLE.TXT");
  std::ofstream(f) << "earlier\n";
  ASSERT_EQ(open(f, -1, 0), 0);
  EXPECT_EQ(t->slvLogConsole, 0);
  EXPECT_EQ(field(t->slvLogName), f);
  PXlogmod(model(), 1, "\nappended line");
  CLOSESLVLOG(t);
  EXPECT_EQ(slurp(f), "earlier\n\nappended line");
  EXPECT_EQ(field(t->slvLogName), "");
  // without the append flag the file starts empty
  ASSERT_EQ(open(f, 0, 0), 0);
  PXlogenv(env(), 1, "fresh");
  CLOSESLVLOG(t);
  EXPECT_EQ(slurp(f), "fresh");
  PXlogmod(model(), 1, "ignored");
  EXPECT_EQ(slurp(f), "fresh");
  EXPECT_EQ(out().find("ignored"), std::string::npos);
  std::remove(f.c_str());
}

TEST_F(SolverLog, KeptLogOutlivesClose) {
  const std::string f = tmp("kept.log");
  ASSERT_EQ(open(f, 0, -1), 0);
  CLOSESLVLOG(t);
  EXPECT_EQ(t->slvLogOn & 1, 1);
  PXlogmod(model(), 1, "still logging");
  t->slvLogKeep = 0;
  CLOSESLVLOG(t);
  EXPECT_EQ(slurp(f), "still logging");
  std::remove(f.c_str());
}

TEST_F(SolverLog, OpenFailures) {
  EXPECT_EQ(open("", 0, 0), 1);
  EXPECT_EQ(t->slvLogOn, 0);
  const std::string bad = tmp("no_such_dir/x.log");
  EXPECT_EQ(open(bad, 0, 0), 1);
  EXPECT_EQ(field(t->msg.text1), bad);
  EXPECT_EQ(t->slvLogOn, 0);
  // a failed open after an open log: the old log was closed first
  ASSERT_EQ(open("con", 0, 0), 0);
  EXPECT_EQ(open(bad, 0, 0), 1);
  EXPECT_EQ(t->slvLogOn, 0);
}

TEST_F(SolverLog, SolverParNamesCreatesAndClearsTheParameterFile) {
  const std::string f = tmp("params.par");
  std::ofstream(f) << "old contents";
  run({"SOLVERPAR " + f, "QUIT"});
  EXPECT_EQ(t->parFileOn & 1, 1);
  EXPECT_EQ(field(t->parFileName), f);
  EXPECT_EQ(slurp(f), "");  // created or emptied at once
  // a name in a folder that does not exist: nothing said, the setting stays
  run({"SOLVERPAR " + tmp("no_such_dir/p.par"), "QUIT"});
  EXPECT_EQ(field(t->parFileName), f);
  EXPECT_EQ(msgs(7), 0);
  // no name: the parameter file is switched off
  run({"SOLVERPAR", "", "QUIT"});
  EXPECT_EQ(t->parFileOn, 0);
  EXPECT_EQ(field(t->parFileName), "");
  std::remove(f.c_str());
}

}  // namespace
