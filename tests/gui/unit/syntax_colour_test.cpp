// Syntax colouring without a window: the keyword table, the scan of a range,
// the statements an incremental pass recolours and parenthesis partners;
// and the count of live automation objects the command loop ends a run by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "automation.h"
#include "syntax_colour.h"

namespace {

using tavro::ColourFormat;

/* The coloured words and comments of a text, as "K:word" and "C:text". */
std::vector<std::string> Runs(const std::string &text, size_t *open = nullptr) {
  size_t o = 0;
  std::vector<std::string> out;
  for (const tavro::ColourRun &r : tavro::ScanColourRuns(text, &o)) {
    out.push_back(std::string(r.format == ColourFormat::kKeyword ? "K:" : "C:") + text.substr(r.start, r.length));
  }
  if (open) *open = o;
  return out;
}

TEST(SyntaxColour, KeywordTableIsSortedByBytesAndCaseBlind) {
  const auto &t = tavro::SortedKeywords();
  EXPECT_EQ(t.size(), 316u);
  EXPECT_TRUE(std::is_sorted(t.begin(), t.end(), [](const char *a, const char *b) { return std::strcmp(a, b) < 0; }));
  for (const char *k : t) EXPECT_LE(std::strlen(k), tavro::kMaxKeywordLength) << k;
  for (const char *w : {"@SUM", "@sum", "Data", "endsubmodel", "@NEXTALTOPT", "@R", "MAX"})
    EXPECT_TRUE(tavro::IsKeyword(w)) << w;
  for (const char *w : {"@SUMS", "SUM", "", "@", "DATAS", "@NEXTALTOPTX"}) EXPECT_FALSE(tavro::IsKeyword(w)) << w;
}

TEST(SyntaxColour, ScanFindsKeywordsAndComments) {
  struct Case {
    const char *text;
    std::vector<std::string> runs;
  } cases[] = {
      {"max = @sum(s: x);", {"K:max", "K:@sum"}},
      {"MAXIMUM = 1; @SUMX = 2;", {}},                        // only begins with a keyword
      {"X@SUM(S: Y)", {"K:@SUM"}},                             // "@" ends a name and starts a word
      {"! MAX in a comment; MIN = 1;", {"C:! MAX in a comment;", "K:MIN"}},
      {"@TEXT('MAX') = \"@SUM\";", {"K:@TEXT"}},              // keywords hidden in strings
      {"'open string\nMAX = 1;", {"K:MAX"}},                  // a line feed ends a string
      {"DATA_1 = 2; _MAX = 1;", {}},                           // "_" joins a word
      {"MODEL:\xC3\xA9MAX;", {"K:MODEL", "K:MAX"}},            // non-ASCII bytes are no letters
  };
  for (const Case &c : cases) EXPECT_EQ(Runs(c.text), c.runs) << c.text;
}

TEST(SyntaxColour, CommentLeftOpenIsReportedForTheRestOfTheText) {
  size_t open = 0;
  EXPECT_EQ(Runs("MAX = X; ! no end", &open), (std::vector<std::string>{"K:MAX"}));
  EXPECT_EQ(open, 9u);
  (void)Runs("MAX = X;", &open);
  EXPECT_EQ(open, tavro::kNoOpenComment);
}

TEST(SyntaxColour, IncrementalPassTakesTheStatementsAroundTheEdit) {
  const std::string text = "A = 1; B = 2; C = 3;";
  long from = -1, to = -1;
  tavro::StatementRangeAroundEdit(text, 8, 9, 0, &from, &to);  // inside "B = 2;"
  EXPECT_EQ(text.substr(from, to - from), " B = 2;");
  tavro::StatementRangeAroundEdit(text, 2, 2, 0, &from, &to);  // no ';' before
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 6);
  tavro::StatementRangeAroundEdit("A = 1; B", 8, 8, 0, &from, &to);  // no ';' after
  EXPECT_EQ(from, 6);
  EXPECT_EQ(to, 8);
  // Growth moves the start back by the growth plus one, then to a statement start.
  tavro::StatementRangeAroundEdit(text, 15, 15, 4, &from, &to);
  EXPECT_EQ(from, 6);
  EXPECT_EQ(to, 20);
}

TEST(SyntaxColour, ParenthesisPartnersIgnoreCommentsAndStrings) {
  const std::string text = "@SUM(S(I) ! ) ;: X(I) * ')' )";
  const std::string prepared = tavro::BlankCommentsAndStrings(text);
  ASSERT_EQ(prepared.size(), text.size());
  EXPECT_EQ(tavro::MatchingParenthesis(prepared, 4), static_cast<long>(text.size()) - 1);
  EXPECT_EQ(tavro::MatchingParenthesis(prepared, static_cast<long>(text.size()) - 1), 4);
  EXPECT_EQ(tavro::MatchingParenthesis(prepared, 6), 8);
  EXPECT_EQ(tavro::MatchingParenthesis(prepared, 0), -1);       // no parenthesis there
  EXPECT_EQ(tavro::MatchingParenthesis("((X)", 0), -1);         // unbalanced
}

TEST(AutomationObjects, CountNeverGoesBelowZero) {
  const int before = tavro::LiveAutomationObjects();
  tavro::LockAutomationObject();
  tavro::LockAutomationObject();
  EXPECT_EQ(tavro::LiveAutomationObjects(), before + 2);
  for (int i = 0; i < before + 5; ++i) tavro::UnlockAutomationObject();
  EXPECT_EQ(tavro::LiveAutomationObjects(), 0);
}

}  // namespace
