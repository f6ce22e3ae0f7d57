// Hashed name tables, name normalisation and the stop poll.
#include <cstring>
#include <string>

#include "gen_fixture.h"

namespace {

struct Table {
  int32_t nameBlk = 0, count = 0, cap = 0, hashBlk = 0, hashSize = 0;
};

int32_t add(GenModel &g, Table &tb, const std::string &name) {
  int32_t len = static_cast<int32_t>(name.size()), st = 0;
  HASHADD(g.wh(), g.t(), &tb.nameBlk, &tb.count, &tb.cap, name.data(), &len, &tb.hashBlk, &tb.hashSize, &st);
  return st;
}

int32_t look(GenModel &g, Table &tb, const std::string &name, int32_t lo = 0, int32_t hi = 0) {
  int32_t len = static_cast<int32_t>(name.size()), r = 0;
  if (lo == 0)
    HASHLOOK(g.wh(), g.t(), &tb.nameBlk, name.data(), &len, &tb.hashBlk, &tb.hashSize, &r);
  else
    HASHLOOKR(g.wh(), g.t(), &tb.nameBlk, name.data(), &len, &tb.hashBlk, &tb.hashSize, &lo, &hi, &r);
  return r;
}

TEST(NameTables, InsertLookUpAndRebuild) {
  GenModel g;
  Table tb;
  EXPECT_EQ(look(g, tb, "X"), 0);  // no hash yet
  ASSERT_EQ(add(g, tb, "ALPHA"), 0);
  EXPECT_EQ(tb.cap, 64);
  EXPECT_EQ(tb.hashSize, 67);
  EXPECT_EQ(look(g, tb, "ALPHA"), 1);
  int32_t absent = look(g, tb, "BETA");
  ASSERT_LT(absent, 0);
  EXPECT_EQ(blk_i(g.wh(), g.t(), tb.hashBlk)[-absent - 1], 0);  // a free slot
  // Enough names to force several rebuilds and a bigger name block.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(add(g, tb, "N" + std::to_string(i)), 0);
  EXPECT_GT(tb.hashSize, 2 * tb.count);
  EXPECT_GE(tb.cap, tb.count);
  for (int i = 0; i < 300; i += 37) EXPECT_EQ(look(g, tb, "N" + std::to_string(i)), i + 2);
  EXPECT_EQ(look(g, tb, "ALPHA"), 1);
  EXPECT_LT(look(g, tb, "N300"), 0);
  // A range that excludes the equal name ends at a free slot.
  EXPECT_LT(look(g, tb, "N5", 8, 9), 0);
  EXPECT_LT(look(g, tb, "N5", 10, 400), 0);
  EXPECT_EQ(look(g, tb, "N5", 1, 7), 7);
  // Slot reads give the trimmed length, 0 for a blank slot.
  char buf[64];
  int32_t i = 2, w = 64, len = -1;
  GETNAMEW(blk_c(g.wh(), g.t(), tb.nameBlk), &i, &w, buf, &len);
  EXPECT_EQ(std::string(buf, len), "N0");
  char blank[16];
  std::memset(blank, ' ', sizeof blank);
  i = 2, w = 8;
  GETNAMEW(blank, &i, &w, buf, &len);
  EXPECT_EQ(len, 0);
}

TEST(NameTables, MakeName) {
  struct Case { std::string in; int32_t prefix; std::string out; int32_t changed; };
  const Case cases[] = {
      {"1abc", 1, "_1ABC", 0},
      {"1abc", 0, "1ABC", 0},
      {"  x y", 0, "X_Y", 0},
      {"  ABC", 0, "ABC", -1},  // moving left alone is no change
      {"OK_1", 1, "OK_1", -1},
      {std::string(70, 'A'), 0, std::string(64, 'A'), 0},
      {std::string(64, '9'), 1, "_" + std::string(63, '9'), 0},
      {"   ", 1, "   ", -1},
  };
  for (const Case &c : cases) {
    char buf[80];
    std::memset(buf, ' ', sizeof buf);
    std::memcpy(buf, c.in.data(), c.in.size());
    int32_t len = static_cast<int32_t>(c.in.size()), prefix = c.prefix, changed = 7;
    MAKENAME(buf, &len, &prefix, &changed);
    EXPECT_EQ(std::string(buf, len), c.out) << c.in;
    EXPECT_EQ(changed, c.changed) << c.in;
  }
}

TEST(NameTables, MakeNamesOverATable) {
  GenModel g;
  Table tb;
  for (const char *n : {"good", "GOOD2", "a-b", " "}) ASSERT_EQ(add(g, tb, n), 0);
  int32_t prefix = 1, blank = 0, changed = 0;
  MAKENAMES(g.wh(), g.t(), &tb.nameBlk, &tb.count, &prefix, &blank, &changed);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(blank, -1);
  EXPECT_EQ(std::string(blk_c(g.wh(), g.t(), tb.nameBlk) + 128, 3), "A_B");
  EXPECT_EQ(std::string(blk_c(g.wh(), g.t(), tb.nameBlk) + 64, 5), "GOOD2");
}

TEST(StopPoll, FirstReasonStays) {
  GenModel g;
  testhost::state().interruptAfter = 1;  // the second host poll reports a stop
  EXPECT_EQ(CHKINTR(g.t()), 0);
  EXPECT_EQ(CHKINTR(g.t()), 1);
  int calls = testhost::state().interruptCalls;
  EXPECT_EQ(CHKINTR(g.t()), 1);
  EXPECT_EQ(testhost::state().interruptCalls, calls);  // the host is not asked again
  int32_t code = 2016;
  EXPECT_EQ(NOTESTOP(g.t(), &code), 1);
}

TEST(StopPoll, LibraryCodes) {
  struct Case { int32_t code; int32_t hostStop; int32_t reason; };
  const Case cases[] = {{2016, 0, 3}, {2017, 0, 2}, {2023, 0, 0}, {2023, 1, 1}, {0, 1, 0}, {1234, 1, 0}};
  for (const Case &c : cases) {
    GenModel g;
    testhost::state().interruptAfter = c.hostStop ? 0 : -1;
    int32_t code = c.code;
    EXPECT_EQ(NOTESTOP(g.t(), &code), c.reason) << c.code;
    EXPECT_EQ(g.t()->interruptFlag, c.reason) << c.code;
  }
}

TEST(StopPoll, NoTimeLimitNeverStops) {
  GenModel g;
  g.t()->wsInt[10] = 0;  // TIMLIM
  g.t()->startSecs -= 1e5;
  EXPECT_EQ(CHKINTR(g.t()), 0);
  g.t()->wsInt[10] = 5;  // a limit long passed
  EXPECT_EQ(CHKINTR(g.t()), 2);
}

}  // namespace

namespace {

TEST(CompErrNum, StatusToMessage) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 65},   {6, 172},  {14, 172}, {0, 172}, {149, 172},
                                               {22, 0},   {40, 149}, {106, 149}, {52, 154}, {137, 154},
                                               {100, 85}, {148, 190}, {10, 73}};
  for (auto [code, msg] : cases) EXPECT_EQ(tavr::gen::comperr_message(code), msg) << code;
  GenModel g;
  g.t()->msg.statementFlag = 1;
  int32_t code = 10;
  COMPERRNUM(g.wh(), g.t(), &code);
  EXPECT_NE(g.out().find("A user interrupt occurred."), std::string::npos);
  EXPECT_EQ(g.t()->msg.statementFlag, 0);
}

}  // namespace
