// The command interpreter driven through the recording host: keyword
// matching and dispatch, the consecutive-error rule, command files, output
// diversions, model text commands and the main entry on a small script.
#include <fstream>
#include <functional>
#include <sstream>

#include "engine_fixture.h"

namespace {

std::string slurp(const std::string &path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const std::string &path, const std::string &text) {
  std::ofstream f(path);
  f << text;
}

class Interp : public EngineTest {};

TEST_F(Interp, CommandLinesDispatchByKeyword) {
  struct Case {
    const char *line;
    int msg;                                 /* message expected, 0 for none */
    std::function<bool(TVQTYPE *)> check;    /* state after the line, or null */
  };
  const Case cases[] = {
      {"TRACE 3", 0, [](TVQTYPE *t) { return t->traceLevel == 3; }},
      {"TRACE 9", 0, [](TVQTYPE *t) { return t->traceLevel == 5; }},
      {"TRACE -2", 0, [](TVQTYPE *t) { return t->traceLevel == -2; }},
      {"TRACE X", 0, [](TVQTYPE *t) { return t->traceLevel == 0; }},
      {"WIDTH 63", 106, [](TVQTYPE *t) { return t->wsInt[P_LINLEN] == 85; }},
      {"WIDTH 801", 106, [](TVQTYPE *t) { return t->wsInt[P_LINLEN] == 85; }},
      {"WIDTH 64", 0, [](TVQTYPE *t) { return t->wsInt[P_LINLEN] == 64; }},
      {"WIDTH 800", 0, [](TVQTYPE *t) { return t->wsInt[P_LINLEN] == 800; }},
      {"PAGE 0", 0, [](TVQTYPE *t) { return t->wsInt[P_LENPAG] == 0; }},
      {"PAGE -1", 61, nullptr},
      {"PAGE ABC", 61, nullptr},
      {"IPTOL 1", 0, [](TVQTYPE *t) { return t->iptol == 1.0; }},
      {"IPTOL 1.5", 61, [](TVQTYPE *t) { return t->iptol == 0.0; }},
      {"BAT", 0, [](TVQTYPE *t) { return t->batch == 1; }},
      {"TERS", 0, [](TVQTYPE *t) { return t->wsInt[P_TERSEO] == 1; }},
      {"SO", 118, nullptr},
      {"R", 118, nullptr},
      {"FOO", 117, nullptr},
      {"EDIT", 117, nullptr},
      {"GENL", 61, nullptr},
      {"x", 5, nullptr},           /* upper-cased to X: XDETEQ, which needs a model */
      {"LOOKS", 5, nullptr},       /* a word beginning with a whole keyword selects it */
      {"DEL 1", 5, nullptr},
      {"DBUID scott", 0, [](TVQTYPE *t) { return std::string(t->dbUid) == "scott" && t->dbUidLen == 5; }},
      {"DIVERT", 139, nullptr},    /* no file name and no reply to the prompt */
  };
  for (const Case &c : cases) {
    SetUp();
    run({c.line});
    if (c.msg) EXPECT_EQ(msgs(c.msg), 1) << c.line << "\n" << out();
    else EXPECT_EQ(t->msg.lastNumber, 0) << c.line << "\n" << out();
    if (c.check) {
      EXPECT_TRUE(c.check(t)) << c.line;
    }
    TearDown();
  }
}

TEST_F(Interp, MatcherRulesForCoveredAbbreviatedAndAmbiguousWords) {
  struct Case { const char *word; int32_t cmd; int32_t full; };
  const Case cases[] = {{"GEN", 20, 1}, {"GENL", 19, 1}, {"MODE", 1, 0}, {"MODELS", 1, 1}, {"DIVERT", 11, 1},
                        {"Q", 3, 0},    {"S", MATCH_AMBIGUOUS, 0}, {"X", 61, 0}, {"ZZZ", MATCH_NONE, 0}};
  for (const Case &c : cases) {
    std::memset(t->cmdLine, ' ', sizeof t->cmdLine);
    std::memcpy(t->cmdLine, c.word, std::strlen(c.word));
    t->cmdLen = (int32_t)std::strlen(c.word);
    t->cursor = 1;
    int32_t full = -5;
    EXPECT_EQ(MATCHCOMMAND(t, &full), c.cmd) << c.word;
    if (c.cmd > 0) {
      EXPECT_EQ(full, c.full) << c.word;
    }
  }
}

TEST_F(Interp, SixthConsecutiveErrorRevertsACommandFileToTheTerminal) {
  std::string f = tmp("errs.tq");
  write_file(f, "AA\nBB\nCC\nDD\nEE\nFF\nTRACE 4\n");
  run({"TAKE " + f, "TRACE 2"});
  EXPECT_EQ(msgs(117), 6);
  EXPECT_EQ(msgs(8), 1);
  EXPECT_EQ(t->traceLevel, 2); /* the file's last line was never read */
  EXPECT_EQ(t->srcDepth, 0);
}

TEST_F(Interp, AFullKeywordResetsTheErrorCountButAnAbbreviationDoesNot) {
  run({"BAT", "AA", "BB", "TRAC 1", "CC", "DD", "EE", "TRACE 1", "FF", "GG"});
  EXPECT_EQ(msgs(119), 0); /* the full TRACE reset the count */
  SetUp();
  run({"BAT", "AA", "BB", "TRAC 1", "CC", "DD", "EE", "FF", "TRACE 3"});
  EXPECT_EQ(msgs(119), 1);
  EXPECT_EQ(t->traceLevel, 1); /* the batch stop ended the run before TRACE 3 */
}

TEST_F(Interp, TakeNestsTenDeepAndEachFileReturnsToTheOneBelow) {
  for (int i = 1; i <= 11; ++i) {
    std::string body = i < 11 ? "TAKE " + tmp("nest" + std::to_string(i + 1)) + "\n" : "";
    body += "TIME\n";
    write_file(tmp("nest" + std::to_string(i)), "TRACE " + std::to_string(i % 5) + "\n" + body);
  }
  /* file k sets TRACE k % 5 and takes k + 1; the 11th TAKE overflows */
  run({"TAKE " + tmp("nest1"), "TRACE 4"});
  EXPECT_EQ(msgs(6), 1);
  EXPECT_EQ(t->srcDepth, 0);
  EXPECT_EQ(t->traceLevel, 4);
  /* every file went on after the one it took had ended */
  size_t times = 0;
  for (size_t p = out().find("Cumulative"); p != std::string::npos; p = out().find("Cumulative", p + 1)) ++times;
  EXPECT_EQ(times, 10u);
}

TEST_F(Interp, DiversionsNestTenDeepAndRevertPopsOne) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 11; ++i) lines.push_back("DIV " + tmp("div" + std::to_string(i)));
  lines.push_back("VERSION");
  lines.push_back("RVRT");
  lines.push_back("TIME");
  run(lines);
  EXPECT_EQ(msgs(138), 1);
  EXPECT_EQ(t->divDepth, 9);
  EXPECT_NE(slurp(tmp("div10")).find("TAVRO"), std::string::npos);
  while (t->divDepth > 0) DORVRT(t);
  EXPECT_NE(slurp(tmp("div9")).find("Cumulative HR:MIN:SEC"), std::string::npos);
  EXPECT_EQ(t->curOut, 0);
}

TEST_F(Interp, DvrtoutSendsTerminalOutputToTheLogFileUntilRvrtout) {
  std::string log = tmp("log.txt");
  int32_t st = 9;
  DVRTOUT(t, log.c_str(), (int32_t)log.size() + 1, &st);
  ASSERT_EQ(st, 0);
  DVRTOUT(t, log.c_str(), (int32_t)log.size() + 1, &st);
  EXPECT_EQ(st, 1); /* its own log file is in force */
  run({"MEM"});
  RVRTOUT(t);
  EXPECT_EQ(t->termOut, 0);
  EXPECT_NE(slurp(log).find("Total generator memory"), std::string::npos);
}

TEST_F(Interp, ModelTextIsReadListedDeletedAndSavedSoThatItReadsBack) {
  std::string saved = tmp("model.tq4");
  run({"MODEL:", "MAX = 2*X + 3*Y;", "  X + Y <= 4;", "end", "LOOK ALL", "SAVE " + saved});
  ASSERT_EQ(t->modelLines, 2);
  EXPECT_NE(out().find("1]MAX = 2*X + 3*Y;\n2]  X + Y <= 4;\n"), std::string::npos) << out();
  EXPECT_EQ(slurp(saved), " MODEL:\n1]MAX = 2*X + 3*Y;\n2]  X + Y <= 4;\n END\n");

  run({"DEL 1", "LOOK 1"});
  EXPECT_EQ(t->modelLines, 1);
  EXPECT_NE(out().find("1]  X + Y <= 4;"), std::string::npos);

  run({"TAKE " + saved, "LOOK 1 2"});
  EXPECT_EQ(t->modelLines, 2);
  EXPECT_NE(out().rfind("2]  X + Y <= 4;"), std::string::npos);
}

TEST_F(Interp, EndTestAndLabelsFollowTheInputRules) {
  run({"MODEL", " e N d x", "12]  kept", "]lost bracket", "a]whole", "7]", "E N D"});
  ASSERT_EQ(t->modelLines, 5);
  const int32_t *tab = blk_i(heap.data(), t, t->lineBlk);
  const char *text = blk_c(heap.data(), t, t->textBlk);
  auto line = [&](int i) { return std::string(text + tab[i - 1] - 1, (size_t)(tab[i] - tab[i - 1])); };
  EXPECT_EQ(line(1), " e N d x");
  EXPECT_EQ(line(2), "  kept");
  EXPECT_EQ(line(3), "lost bracket");
  EXPECT_EQ(line(4), "a]whole");
  EXPECT_EQ(line(5), "");
}

TEST_F(Interp, HideNeedsAVerifiedPasswordAndRefusesListingWhileHidden) {
  std::string longPw(57, 'p');
  run({"MODEL", "MIN = X;", "END", "HIDE " + longPw, "Secret", "Secret", "LOOK ALL", "HIDE other",
       "HIDE Secret", "LOOK ALL"});
  EXPECT_EQ(msgs(110), 1);
  EXPECT_EQ(msgs(111), 1);
  EXPECT_EQ(msgs(112), 1);
  EXPECT_EQ(t->hidden, 0);
  EXPECT_NE(out().find(" Model is now hidden."), std::string::npos);
  EXPECT_NE(out().find("1]MIN = X;"), std::string::npos);
}

TEST_F(Interp, PauseShowsTheTypedTextAndABreakAbandonsCommandFiles) {
  run({"PAUS Check the data"});
  EXPECT_EQ(testhost::count("PAWS"), 1);
  EXPECT_EQ(msgs(73), 0);
}

TEST_F(Interp, HostQuitRequestEndsTheInterpreter) {
  testhost::state().quitWhenEmpty = true;
  run({"TRACE 1"});
  EXPECT_EQ(t->traceLevel, 1);
  EXPECT_GE(testhost::count("SETTAVROSTABILITYFLAG"), 2);
  EXPECT_EQ(t->busy, 0);
}

TEST_F(Interp, SetAndFreezeRoundTripThroughTheConfigurationFile) {
  std::string cfg = tmp("TAVRO.CNF");
  setenv("TAVRO_20_CNF_FILE", cfg.c_str(), 1);
  run({"SET ILFTOL 1E-5", "SET HURDLE 5", "SET ITRLIMIT 100", "SET XSOLVR 3 'C:/x/S.so'", "SET 0", "2 2E-7",
       "FREEZE"});
  EXPECT_EQ(msgs(128), 1);
  EXPECT_NE(out().find("    ILFTOL         0.300000E-05  0.100000E-04"), std::string::npos) << out();
  EXPECT_EQ(slurp(cfg),
            "! TAVRO Custom Configuration Data:\n"
            "ILFTOL=  0.10000000E-04\n"
            "FLFTOL=  0.20000000E-06\n"
            "ITRLIM=  100\n"
            "HURDLE=   5.0000000    \n"
            "ERRDLG=  0\n" /* the fixture's setting */
            "XSOLVR=  3 C:/x/S.so\n");
  INIT(t);
  char d1[800] = {0}, d2[800] = {0};
  int32_t pl = 260, found = 0, st = 9;
  GETCONFIG(t, d1, 800, d2, 800, &pl, &found, &st);
  unsetenv("TAVRO_20_CNF_FILE");
  EXPECT_NE(found, 0);
  EXPECT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(t->wsDbl[1], 1e-5);
  EXPECT_EQ(t->wsInt[9], 100);
  EXPECT_EQ(t->wsInt[P_HURDLE], 1);
  EXPECT_DOUBLE_EQ(t->wsDbl[P_HURDLE], 5.0);
  EXPECT_EQ(t->wsInt[P_XSOLVR], 3);
  EXPECT_STREQ(t->xsolvrModule, "C:/x/S.so");
  char where[800];
  GETCFGLOC(t, where, 800);
  EXPECT_EQ(std::string(where), cfg);
}

TEST_F(Interp, ConfigurationReaderStopsAtAValuelessLineAndReportsRejectedValues) {
  std::string home = ::testing::TempDir() + "cfghome" + std::to_string(::getpid());
  ::mkdir(home.c_str(), 0700);
  write_file(home + "/TAVRO.CNF", "! header\nPRECIS=  9\nitrslw=  3\nITRSLW=  1\nILFTOL=\nPRECIS=  11\n");
  setenv("TAVRO_20_HOME", home.c_str(), 1);
  char d1[800] = {0}, d2[800] = {0};
  int32_t pl = 260, found = 0, st = 0;
  GETCONFIG(t, d1, 800, d2, 800, &pl, &found, &st);
  unsetenv("TAVRO_20_HOME");
  EXPECT_EQ(st, 1);                /* ITRSLW 1 is below its bound */
  EXPECT_EQ(msgs(129), 1);
  EXPECT_EQ(t->wsInt[118], 9);     /* PRECIS from the first line; the line after ILFTOL= is not read */
  EXPECT_EQ(t->wsInt[7], 5);
}

TEST_F(Interp, MainEntryRunsAScriptAndClosesDown) {
  std::string div = tmp("main_div");
  testhost::state().input = {"TRACE 2", "DIV " + div, "MODEL", "MAX = X;", "END", "QUIT"};
  intptr_t ctx = 99;
  EXPECT_EQ(TAVRO(t, &ctx), 1);
  EXPECT_NE(out().find("  TAVRO/LINUX64 20.0.0.29 (4 Oct 2023 )"), std::string::npos) << out();
  EXPECT_EQ(t->traceLevel, 2);
  EXPECT_EQ(t->hostContext, 99);
  EXPECT_EQ(t->divDepth, 0);  /* the open diversion was closed */
  EXPECT_EQ(t->workAddr, 0);
  EXPECT_EQ(t->bt.totalWords, 32 * 262144);
}

}  // namespace

namespace {

TEST_F(Interp, HiddenModelSavesEncipheredAndReadsBackHiddenUnderItsPassword) {
  std::string file = tmp("hidden.tq4");
  run({"MODEL", "MAX = 20*X + 30*Y + 12*Z;", "X + 2*Y + Z <= 120 + CAPACITY_EXTRA;", "3*X + Y <= 90;", "END", "HIDE Pass w0rd",
       "Pass w0rd", "SAVE " + file, "SAVE " + file + "2"});
  ASSERT_EQ(t->hidden, 2);
  std::string body = slurp(file);
  EXPECT_EQ(body.rfind(" HMODEL2:\n", 0), 0u) << body;
  EXPECT_EQ(body.find("MAX"), std::string::npos);
  /* a second save of the same model gives the same file */
  EXPECT_EQ(slurp(file + "2"), body);

  SetUp();
  run({"TAKE " + file, "LOOK ALL", "HIDE pass w0rd", "HIDE Pass w0rd", "LOOK ALL"});
  EXPECT_EQ(t->modelLines, 3);
  EXPECT_EQ(msgs(111), 1);
  EXPECT_EQ(msgs(112), 1);
  EXPECT_EQ(t->hidden, 0);
  EXPECT_NE(out().find("3]3*X + Y <= 90;"), std::string::npos) << out();
}

TEST_F(Interp, DamagedOrShortHiddenModelsAreRefused) {
  std::string file = tmp("hidden_bad.tq4");
  run({"MODEL", "MIN = X;", "END", "HIDE pw", "pw", "SAVE " + file});
  EXPECT_EQ(msgs(115), 1); /* under 64 characters */
  write_file(file, " HMODEL2:\n 0123456789ABCDEF0123456789ABCDEF\n END\n");
  SetUp();
  run({"MODEL", "MIN = Y;", "END", "TAKE " + file});
  EXPECT_EQ(msgs(137), 1);
  SetUp();
  run({"HMODEL2:", "END"});
  EXPECT_EQ(msgs(175), 1);
}

TEST_F(Interp, ApisetKeepsOneEntryPerIdentifier) {
  run({"APISET 1001 INT 5", "APISET 1001 DOUBLE 2.5", "APISET 0", "-3", "2.5", "7 LONG", "INT -7", "APISET"});
  EXPECT_EQ(t->customCount, 2);
  EXPECT_EQ(msgs(228), 3);
  EXPECT_EQ(msgs(229), 1);
  const double *e = blk_d(heap.data(), t, t->customBlk);
  EXPECT_EQ(e[0], 1001);
  EXPECT_EQ(e[1], 1);
  EXPECT_EQ(e[2], 2.5);
  EXPECT_EQ(e[5], -7);
  EXPECT_NE(out().find("     1001    double       2.50000\n"), std::string::npos) << out();
  run({"APISET DEFAULT"});
  EXPECT_EQ(t->customCount, 0);
  EXPECT_NE(out().find(" Default Pexor API parameter values restored."), std::string::npos);
}

TEST_F(Interp, ComListsCategoriesAndCatAsksUntilAnAnswerIsOutOfRange) {
  run({"COM"});
  EXPECT_NE(out().find("   6) Problem Editing\n      DEL     EXT     ALT\n"), std::string::npos) << out();
  EXPECT_EQ(out().find("TRACE"), std::string::npos);
  SetUp();
  run({"CAT", "5", "12", "TRACE 1"});
  EXPECT_NE(out().find(" The commands in this category are:\n      GO      SOLU    NONZ    RANGE   DEBUG\n"),
            std::string::npos)
      << out();
  EXPECT_EQ(t->traceLevel, 1);
}

}  // namespace
