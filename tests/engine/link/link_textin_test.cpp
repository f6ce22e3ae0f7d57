// Text-file input: values read column by column from a file kept open in the
// engine's file table (successive reads go on where the last stopped, a file
// closes at its end), with blanks, commas and line ends as separators,
// quoted member names, comments to ";", line limits and record markers, and
// the statuses of wrong counts, invalid input and missing files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "solve/link.h"

namespace {

constexpr int32_t kOpen = 2147483640;

class TextInput : public EngineTest {
 protected:
  std::string write(const std::string &name, const std::string &body) {
    std::string path = tmp(name);
    std::ofstream(path) << body;
    return path;
  }
  // One compile-time read: numbers and names with the reader's status.
  int32_t read(const std::string &path, std::vector<int32_t> kinds, int32_t expected) {
    names.clear();
    values.clear();
    return READTEXTDATA0(heap.data(), t, path.data(), static_cast<int32_t>(path.size()), kinds.data(),
                         static_cast<int32_t>(kinds.size()), expected, names, values);
  }
  // One run-time read by mode (1 @READLN, 2 @READRM).
  int32_t read_mode(const std::string &path, int32_t mode, int32_t lines, const std::string &marker,
                    int32_t expected) {
    int32_t form = 143, ncols = 1, exp = expected, numBlk = 0, nameBlk = 0, nn = 0, nm = 0, ns = 0, st = -1;
    int32_t kind = 0, md = mode, limit = lines;
    READTEXTDATA(heap.data(), t, &form, path.data(), static_cast<int32_t>(path.size()), &ncols, &exp, &kind,
                 nullptr, &md, marker.data(), static_cast<int32_t>(marker.size()), &limit, &numBlk, &nameBlk, &nn,
                 &nm, &ns, &st);
    values.assign(nn > 0 ? blk_d(heap.data(), t, numBlk) : nullptr, nn > 0 ? blk_d(heap.data(), t, numBlk) + nn : nullptr);
    RLSBLK(t, &numBlk);
    RLSBLK(t, &nameBlk);
    return st;
  }
  std::vector<std::string> names;
  std::vector<double> values;
};

std::string trimmed(const std::string &s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

TEST_F(TextInput, SeparatorsQuotesAndCommentsReadAlike) {
  struct Case {
    const char *body;
    std::vector<double> want;
  } cases[] = {
      {"1 2 3 4\n", {1, 2, 3, 4}},
      {"1,2,3,4\n", {1, 2, 3, 4}},
      {"1\n2\n3\n4\n", {1, 2, 3, 4}},
      {"1 ! a comment that\nruns on ; 2 -3, 4.5e1\n", {1, 2, -3, 45}},
  };
  int n = 0;
  for (const Case &c : cases) {
    std::string path = write("sep" + std::to_string(++n), c.body);
    EXPECT_EQ(read(path, {0}, 4), 0) << c.body;
    EXPECT_EQ(values, c.want) << c.body;
  }
  // Two quoted words are one member name; unquoted they are two.
  std::string path = write("quoted", "'new york' \"la paz\" rio de\n");
  EXPECT_EQ(read(path, {1}, kOpen), 0);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(trimmed(names[0]), "NEW_YORK");
  EXPECT_EQ(trimmed(names[1]), "LA_PAZ");
  EXPECT_EQ(trimmed(names[2]), "RIO");
  EXPECT_EQ(trimmed(names[3]), "DE");
}

TEST_F(TextInput, SuccessiveReadsGoOnWhereTheLastStopped) {
  std::string path = write("succ", "1 2 3\n4 5\n6\n");
  EXPECT_EQ(read(path, {0}, 2), 0);
  EXPECT_EQ(values, (std::vector<double>{1, 2}));  // the 3 on that line is dropped
  EXPECT_EQ(read(path, {0}, 3), 0);
  EXPECT_EQ(values, (std::vector<double>{4, 5, 6}));
  // The next read meets the end of the file: too few values, and the file
  // closes; the read after it starts again from the top.
  EXPECT_EQ(read(path, {0}, 1), 4);
  EXPECT_EQ(read(path, {0}, 1), 0);
  EXPECT_EQ(values, (std::vector<double>{1}));
}

TEST_F(TextInput, CountsDecideTheStatus) {
  // A single element and an attribute of four members: five values.
  std::string five = write("five", "1 2 3 4 5\n"), six = write("six", "1 2 3 4 5\n6\n");
  EXPECT_EQ(read(five, {0, 0}, 5), 0);
  EXPECT_EQ(read(six, {0, 0}, 5), 5);
  // Four numbers where five are needed: a wrong count.
  std::string four = write("four", "1 2 3 4\n");
  EXPECT_EQ(read(four, {0}, 5), 4);
  // A two-column set with seven names is not whole rows.
  std::string seven = write("seven", "A B C D E F G\n");
  EXPECT_EQ(read(seven, {1, 1}, kOpen), 4);
  EXPECT_EQ(read(seven, {1}, kOpen), 0);
  EXPECT_EQ(names.size(), 7u);
}

TEST_F(TextInput, InvalidInputMissingFileAndNoName) {
  std::string path = write("abc", "1 abc 3\n");
  EXPECT_EQ(read(path, {0}, 3), 3);
  // The line in error is left for the message.
  EXPECT_EQ(std::string(t->cmdLine, 7), "1 abc 3");
  EXPECT_EQ(read(tmp("no_such_file"), {0}, 1), 1);
  EXPECT_EQ(read("", {0}, 1), 1);
}

TEST_F(TextInput, LineLimitAndRecordMarker) {
  std::string path = write("lines", "1 2\n3\n4 5\n");
  EXPECT_EQ(read_mode(path, 1, 2, "", kOpen), 0);
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(read_mode(path, 1, 2, "", kOpen), 0);
  EXPECT_EQ(values, (std::vector<double>{4, 5}));

  // A lower-case marker stops where the text holds it in any case; the
  // rest of that line starts the next record.
  std::string rec = write("rec", "1 2 END 3\n4 end\n");
  EXPECT_EQ(read_mode(rec, 2, -1, "end", kOpen), 0);
  EXPECT_EQ(values, (std::vector<double>{1, 2}));
  EXPECT_EQ(read_mode(rec, 2, -1, "end", kOpen), 0);
  EXPECT_EQ(values, (std::vector<double>{3, 4}));
}

}  // namespace
