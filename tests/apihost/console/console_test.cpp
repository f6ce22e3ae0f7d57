// The API build's script input, console output and host routines, run on an
// engine state with the recording API test host: script lines are queued in
// the host, output goes to a temporary file unit, engine messages arrive at
// the host's SIGERROR.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "apihost/apihost.h"
#include "core.h"
#include "hostcb.h"
#include "testhost.h"
#include "../testhost/api_engine_fixture.h"

namespace {

class ApiEngine : public ApiEngineTest {
 protected:
  void script(std::initializer_list<const char *> lines) {
    for (const char *l : lines) testhost::state().input.emplace_back(l);
  }
  // Reads the next command line as the interpreter does (1-cell prompt, command mode).
  std::string command(const char *prompt = nullptr, int32_t cells = 1, int32_t mode = 1) {
    int32_t cap = TVQ_LINE_CAP;
    t()->cmdLen = 0;
    t()->cursor = 0;
    TERMINPUT_API(t(), prompt ? prompt : t()->cmdPrompt, &cells, t()->cmdLine, &cap, &t()->cursor, &t()->cmdLen,
                  &mode);
    return std::string(t()->cmdLine, static_cast<size_t>(t()->cmdLen));
  }
  // Reads the next model line as the model text reader does: its own cursor
  // and length over the command line, no upper-casing.
  std::string modelLine() {
    int32_t cap = TVQ_LINE_CAP, cells = 1, mode = 0, cursor = 0, length = 0;
    TERMINPUT_API(t(), t()->modelPrompt, &cells, t()->cmdLine, &cap, &cursor, &length, &mode);
    return std::string(t()->cmdLine, static_cast<size_t>(length));
  }
  void line(const char *text, int32_t newline = 1) {
    char buf[TVQ_LINE_CAP + 8];
    std::memset(buf, ' ', sizeof buf);
    std::memcpy(buf, text, std::strlen(text));
    intptr_t u = reinterpret_cast<intptr_t>(out);
    WRITELINEX_API(t(), &u, buf, static_cast<int32_t>(sizeof buf), &newline);
  }
};

TEST_F(ApiEngine, ScriptLinesAreUpperCasedWithTheTypedCopyKeptAndCommentsSkipped) {
  script({"! a comment line", "  take Model.tq  ! trailing comment", "look all"});
  EXPECT_EQ(command(), "  TAKE MODEL.TQ  ! TRAILING COMMENT");
  EXPECT_EQ(t()->cursor, 3);  // on the first token
  EXPECT_EQ(std::string(t()->cmdCopy, 16), "  take Model.tq ");
  // The next token of the same line, then the comment ends it and the next line is read.
  int32_t cells = 1, cap = TVQ_LINE_CAP, mode = 1;
  char c = static_cast<char>(TERMINPUT_API(t(), t()->cmdPrompt, &cells, t()->cmdLine, &cap, &t()->cursor,
                                           &t()->cmdLen, &mode));
  EXPECT_EQ(c, 'M');
  c = static_cast<char>(TERMINPUT_API(t(), t()->cmdPrompt, &cells, t()->cmdLine, &cap, &t()->cursor,
                                      &t()->cmdLen, &mode));
  EXPECT_EQ(c, 'L');
  EXPECT_EQ(std::string(t()->cmdLine, 8), "LOOK ALL");
}

TEST_F(ApiEngine, EndOfScriptEndsAModelThenTheInterpreterAndLeavesQuestionsUnanswered) {
  // A question of a command (several prompt cells) gets empty answers however often it asks.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(command("File name?", 5), "");
  // A model being read gets END; the interpreter then gets QUIT.
  script({"max = x;"});
  EXPECT_EQ(modelLine(), "max = x;");
  EXPECT_EQ(modelLine(), "END");
  EXPECT_EQ(command(), "QUIT");
}

TEST_F(ApiEngine, EndOfScriptAtTheCommandPromptGivesOneEmptyLineThenQuit) {
  script({"GO"});
  EXPECT_EQ(command(), "GO");
  EXPECT_EQ(command(), "");  // a command still waiting for an argument goes without
  EXPECT_EQ(command(), "QUIT");
  // A reader that keeps asking still ends: after a few QUITs, END and QUIT take turns.
  std::vector<std::string> more;
  for (int i = 0; i < 5; ++i) more.push_back(command());
  EXPECT_EQ(more, (std::vector<std::string>{"QUIT", "QUIT", "QUIT", "END", "QUIT"}));
}

TEST_F(ApiEngine, CommandFilesGiveTheSameLinesWithLfOrCrLfAndReturnToTheScript) {
  const char *names[] = {"apihost_take_lf.tq", "apihost_take_crlf.tq"};
  const char *bodies[] = {"LOOK 1\nGO\n", "LOOK 1\r\nGO\r\n"};
  for (int f = 0; f < 2; ++f) {
    FILE *w = std::fopen(names[f], "wb");
    ASSERT_NE(w, nullptr);
    std::fputs(bodies[f], w);
    std::fclose(w);
    script({"AFTER"});
    TAKE(heap.data(), t(), names[f], static_cast<int32_t>(std::strlen(names[f])));
    EXPECT_EQ(t()->srcDepth, 1);
    EXPECT_EQ(command(), "LOOK 1") << names[f];
    EXPECT_EQ(command(), "GO") << names[f];
    EXPECT_EQ(command(), "") << names[f];  // the file ended: an empty line, then the script
    EXPECT_EQ(command(), "AFTER") << names[f];
    EXPECT_EQ(t()->srcDepth, 0);
    std::remove(names[f]);
  }
}

TEST_F(ApiEngine, EchoPutsEachScriptLineAfterThePromptIntoTheLog) {
  logToFile();
  script({"look all", "go"});
  command();
  t()->wsInt[P_ECHOIN] = 1;
  command();
  EXPECT_EQ(written(), ": go\n");
}

TEST_F(ApiEngine, OverlongLineIsReportedAsMessage3) {
  logToFile();
  script({std::string(805, 'x').c_str()});
  std::string got = command();
  EXPECT_EQ(got.size(), static_cast<size_t>(TVQ_LINE_CAP));
  ASSERT_EQ(testhost::state().errors.size(), 1u);
  EXPECT_EQ(testhost::state().errors[0].first, 3);
  EXPECT_NE(testhost::state().errors[0].second.find("Overlength line"), std::string::npos);
}

TEST_F(ApiEngine, LinesAreTrimmedToTheWidthAndBlankLinesKeepOneCharacter) {
  t()->wsInt[P_LINLEN] = 10;
  line("abc   ");
  line("         ");
  line("0123456789ABC");
  line("part", 0);
  line("rest");
  EXPECT_EQ(written(), "abc\n \n012345678\npartrest\n");
}

TEST_F(ApiEngine, EngineMessageReachesTheCallerWithItsFullTextAndNumber) {
  logToFile();
  int32_t n = 332;
  ERRMSH(heap.data(), t(), &n);
  ASSERT_EQ(testhost::state().errors.size(), 1u);
  const auto &e = testhost::state().errors[0];
  EXPECT_EQ(e.first, 332);
  EXPECT_NE(e.second.find(" @CHART functions not supported in TAVRO API.\r\n"), std::string::npos);
  EXPECT_EQ(t()->recording, 0);
  // The same text went to the output as well.
  EXPECT_NE(written().find("@CHART functions not supported"), std::string::npos);
}

TEST_F(ApiEngine, RecordingCutsLongTextsAndKeepsTheTerminator) {
  logToFile();
  t()->wsInt[P_LINLEN] = TVQ_LINE_CAP;
  int32_t one = 1, zero = 0;
  RECORD(t(), &one);
  std::string longLine(700, 'y');
  for (int i = 0; i < 10; ++i) line(longLine.c_str());
  t()->msg.lastNumber = 77;
  RECORD(t(), &zero);
  ASSERT_EQ(testhost::state().errors.size(), 1u);
  EXPECT_EQ(testhost::state().errors[0].first, 77);
  EXPECT_LE(testhost::state().errors[0].second.size(), static_cast<size_t>(apihost::kRecordCapacity - 3));
  EXPECT_GT(testhost::state().errors[0].second.size(), 4000u);
}

TEST_F(ApiEngine, ChartRequestIsRefusedWithMessage332) {
  logToFile();
  intptr_t h = 5;
  EXPECT_EQ(CHARTCREATE(t(), &h), 0);
  EXPECT_EQ(h, 0);
  ASSERT_EQ(testhost::state().errors.size(), 1u);
  EXPECT_EQ(testhost::state().errors[0].first, 332);
}

TEST_F(ApiEngine, CaptionsGoToTheOutputAndToTheTerminalWhenDiverted) {
  FILE *div = std::tmpfile();
  logToFile();
  t()->curOut = reinterpret_cast<intptr_t>(div);  // a DIVERT on top of the log
  int32_t steps = 10;
  char caption[30];
  std::memset(caption, ' ', sizeof caption);
  std::memcpy(caption, " Building solution report ...", 29);  // no terminator in the field
  TSBPOST(t(), &steps, caption, 30);
  SETPANE0LOCK2(t(), "Solving\0junk", 12);
  std::fflush(div);
  std::rewind(div);
  char buf[256] = {0};
  size_t n = std::fread(buf, 1, sizeof buf - 1, div);
  std::fclose(div);
  std::string diverted(buf, n);
  EXPECT_EQ(diverted, "  Building solution report ...\n Solving\n");
  EXPECT_EQ(written(), diverted);
}

TEST_F(ApiEngine, PauseConsumesOneScriptLine) {
  script({"anything", "NEXT"});
  int32_t count = 0;
  EXPECT_EQ(PAWS(t(), "Press Enter", 11, &count), 0);
  EXPECT_EQ(command(), "NEXT");
}

TEST_F(ApiEngine, SyntaxQuestionIsAnsweredFromTheScript) {
  logToFile();
  struct Case {
    const char *reply;
    int32_t want;
  } cases[] = {{"y", -1}, {"Yes", -1}, {"no", 0}};
  for (const auto &c : cases) {
    script({c.reply});
    EXPECT_EQ(MARKASPEXORMODEL(t()), c.want) << c.reply;
  }
  EXPECT_EQ(MARKASPEXORMODEL(t()), 0);  // the script ended: no answer is no
  EXPECT_NE(written().find(" The model appears to be using PEXOR syntax.\n"
                           " Do you wish to process it using the PEXOR compiler?\n"),
            std::string::npos);
}

TEST_F(ApiEngine, WarningIsWrittenIndentedBetweenBlankLinesAndNeverHalts) {
  logToFile();
  int32_t start = 3, len = 12, answer = 7;
  WARNPROMPT_API(t(), "--Low stock!--", 14, &start, &len, &answer);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(written(), " \n Low stock!--\n \n");
}

// One unknown variable in a value block of the work array.
struct AskCase {
  std::vector<const char *> replies;
  double want;      // the stored value
  int32_t status;
  int invalidLines;  // "Invalid number, please retry!" lines written
};

TEST_F(ApiEngine, MissingValuesAreReadFromTheScript) {
  const AskCase cases[] = {
      {{"-2.5"}, -2.5, 0, 0},
      {{"abc", "3"}, 3.0, 0, 1},
      {{"+4"}, 4.0, 0, 0},
      {{}, 1e307, 1, 0},  // the script ended: no answer, the value stays unknown
  };
  for (const AskCase &c : cases) {
    std::fclose(out);
    SetUp();
    logToFile();
    int32_t type = 6, size = 2, id = 0, st = -1;
    SETBLK(&type, &size, heap.data(), t(), &id, &st);
    ASSERT_EQ(st, 0);
    t()->varBlk[VT_VALUE] = id;
    double *values = blk_d(heap.data(), t(), id);
    values[0] = 7.0;  // known: not asked
    values[1] = t()->inf;  // unknown
    for (const char *r : c.replies) testhost::state().input.emplace_back(r);
    int32_t element = 1, status = -1;
    ASKVALUE_API(heap.data(), t(), &element, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testhost::count("GETCALLINPUT"), 0);
    element = 2;
    ASKVALUE_API(heap.data(), t(), &element, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(blk_d(heap.data(), t(), id)[1], c.want);
    std::string text = written();
    int invalid = 0;
    for (size_t p = text.find("Invalid number, please retry!"); p != std::string::npos;
         p = text.find("Invalid number, please retry!", p + 1))
      ++invalid;
    EXPECT_EQ(invalid, c.invalidLines);
  }
}

TEST_F(ApiEngine, ErrorCodeLineIsAlwaysWritten) {
  logToFile();
  t()->wsInt[P_ERRDLG] = 1;
  intptr_t u = t()->termOut;
  int32_t n = 11;
  ERRHEADER(t(), &u, &n);
  EXPECT_EQ(written(), " \n [Error Code:   11]\n \n");
}

}  // namespace
