// Lines handed to the engine from a queued script.
#include "line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavro;

namespace {

/* Every line the script yields with the given limit, and the number of
   lines after which it reported itself used up (0 = never). */
std::vector<std::string> Drain(const char *script, int limit, size_t *usedUpAfter) {
  std::vector<std::string> lines;
  size_t cursor = 0;
  *usedUpAfter = 0;
  char buf[64];
  for (int guard = 0; guard < 20; ++guard) {
    bool usedUp = false;
    const int32_t n = NextScriptLine(script, &cursor, buf, limit, &usedUp);
    lines.emplace_back(buf, static_cast<size_t>(n));
    if (usedUp) {
      *usedUpAfter = lines.size();
      break;
    }
  }
  return lines;
}

}  // namespace

TEST(ScriptLines, ThreeLinesWithoutFinalLineEnd) {
  size_t after = 0;
  EXPECT_EQ(Drain("SET A 1\r\nGO\nQUIT", 800, &after), (std::vector<std::string>{"SET A 1", "GO", "QUIT"}));
  EXPECT_EQ(after, 3u);  // the third line itself reports the end
}

TEST(ScriptLines, FurtherLineEndsAreConsumed) {
  size_t after = 0;
  EXPECT_EQ(Drain("A\r\n\r\n\nB\r\n", 800, &after), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(after, 2u);
}

TEST(ScriptLines, LongLineGoesOnAsTheNextLine) {
  size_t after = 0;
  EXPECT_EQ(Drain("ABCDEFGHIJ\nK", 4, &after), (std::vector<std::string>{"ABCD", "EFGH", "IJ", "K"}));
  EXPECT_EQ(after, 4u);
  // a line of exactly the limit keeps no empty remainder
  EXPECT_EQ(Drain("ABCD\nE", 4, &after), (std::vector<std::string>{"ABCD", "E"}));
}

TEST(ScriptLines, TypedLineIsCutAtLimitAndLineEnd) {
  char buf[16];
  EXPECT_EQ(CopyLine(": hello\r\n", buf, 800), 7);
  EXPECT_EQ(std::string(buf, 7), ": hello");
  EXPECT_EQ(CopyLine("abcdef", buf, 3), 3);
  EXPECT_EQ(CopyLine("", buf, 3), 0);
}
