// Outputs of the data links: text written from output items (append and
// replace, long text without line ends), the argument checks of @POINTER
// input and output, and the output operations run after a solve: an empty
// list, and a failing operation that ends the run, leaves later operations
// unrun and closes the files the run opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "model/eval.h"
#include "neighbours.h"
#include "solve/link.h"

namespace {

std::string slurp(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LinkOutput : public SolvingEngineTest {
 protected:
  void items(const std::vector<std::string> &texts) {
    t->scal.outItemCount = t->scal.outCharCount = t->scal.outNumCount = 0;
    for (const std::string &s : texts)
      ASSERT_EQ(tavr::evaltext::add_item(heap.data(), t, true, s.data(), static_cast<int32_t>(s.size()), 0.0), 0);
  }
  // A model with attributes P, Q over a 4-member set, R over a 5-member set
  // and a scalar Y, compiled and generated.
  void model() {
    run({"MODEL:", "SETS:", "A /1..4/: P, Q;", "B /1..5/: R;", "ENDSETS", "MIN = @SUM( A: P + Q) + @SUM( B: R) + Y;",
         "END", "GEN"});
    int32_t kind = 0;
    FINDNAME(heap.data(), t, "P", 1, &kind, &p);
    FINDNAME(heap.data(), t, "Q", 1, &kind, &q);
    FINDNAME(heap.data(), t, "R", 1, &kind, &r);
    FINDNAME(heap.data(), t, "Y", 1, &kind, &y);
    FINDNAME(heap.data(), t, "A", 1, &kind, &a);
    ASSERT_GT(p * q * r * y * a, 0) << out();
  }
  int32_t p = 0, q = 0, r = 0, y = 0, a = 0;
};

TEST_F(LinkOutput, ItemsReplaceOrAppendAndLongTextArrivesWhole) {
  const std::string path = tmp("items.txt");
  // @TEXT( path[, mode]) = items: only the one letter A or a appends.
  auto text_out = [&](const std::string &line, const char *mode) {
    items({line});
    int32_t blk = 0, pos = 0, cap = 0, st = 0, texts = mode ? 2 : 1, objs = 0;
    int32_t starts[2] = {1, 0};
    STORELT(heap.data(), t, &blk, &pos, &cap, path.data(), static_cast<int32_t>(path.size()), &st);
    starts[1] = pos + 1;
    if (mode) STORELT(heap.data(), t, &blk, &pos, &cap, mode, static_cast<int32_t>(std::strlen(mode)), &st);
    TEXTOUTPUT(heap.data(), t, &blk, starts, nullptr, nullptr, &texts, &objs, &st);
    RLSBLK(t, &blk);
    return st;
  };
  ASSERT_EQ(text_out("first\n", nullptr), 0);
  ASSERT_EQ(text_out("second\n", "APPEND"), 0);
  EXPECT_EQ(slurp(path), "second\n");
  ASSERT_EQ(text_out("third\n", "a"), 0);
  EXPECT_EQ(slurp(path), "second\nthird\n");
  // 2000 characters without a line feed reach the file unchanged.
  std::string longText;
  for (int i = 0; i < 2000; ++i) longText += static_cast<char>('a' + i % 26);
  items({longText.substr(0, 700), longText.substr(700)});
  int32_t st = -1;
  WRITEITEMS(heap.data(), t, path.c_str(), "W", &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(slurp(path), longText);
  // A file that cannot be opened: status 1, nothing written.
  WRITEITEMS(heap.data(), t, (tmp("no_dir") + "/x.txt").c_str(), "W", &st);
  EXPECT_EQ(st, 1);
}

TEST_F(LinkOutput, PointerArgumentChecks) {
  model();
  const double nan = 0;
  (void)nan;
  struct Case {
    std::vector<int32_t> tags, ints;
    std::vector<double> pointers;
    int32_t status;
  } cases[] = {
      // two pointers for three targets
      {{-16005, -16005, -16005}, {p, q, p}, {1, 2}, 1},
      // a fraction, a zero pointer, a whole 2.0 (reaching the host, which refuses)
      {{-16005}, {p}, {2.5}, 4},
      {{-16005}, {p}, {0}, 1},
      {{-16005}, {p}, {2.0}, 1},
      // one pointer for objects of different sets, or an element and an attribute
      {{-16005, -16005}, {p, r}, {1}, 3},
      {{-16003, -16005}, {y, p}, {1}, 3},
  };
  for (const Case &c : cases) {
    int32_t nt = static_cast<int32_t>(c.tags.size()), np = static_cast<int32_t>(c.pointers.size()), st = -1;
    std::vector<int32_t> tags = c.tags, ints = c.ints;
    std::vector<double> vals(c.tags.size(), 0.0);
    for (double v : c.pointers) {
      tags.push_back(-16000);
      ints.push_back(0);
      vals.push_back(v);
    }
    testhost::reset();
    POINTERIN(heap.data(), t, vals.data(), ints.data(), tags.data(), &nt, &np, &st);
    EXPECT_EQ(st, c.status) << "case with " << nt << " targets, first pointer " << c.pointers[0];
    if (c.pointers[0] == 2.0) {
      EXPECT_EQ(testhost::count("GETPTRVALS"), 1);
    }
    if (c.status == 4) {
      EXPECT_EQ(t->msg.iarg[0], 2);
    }
  }
  // Output: a set together with an attribute, and a pointer count that
  // fits neither one nor every object.
  double ptr[2] = {1, 2};
  int32_t idx[3] = {a, p, q}, kinds[3] = {12, 4, 4}, np = 1, no = 2, st = -1;
  POINTEROUT(heap.data(), t, ptr, idx, kinds, &np, &no, &st);
  EXPECT_EQ(st, 2);
  int32_t kinds2[3] = {4, 4, 4};
  np = 2, no = 3;
  POINTEROUT(heap.data(), t, ptr, idx + 0, kinds2, &np, &no, &st);
  EXPECT_EQ(st, 1);
}

TEST_F(LinkOutput, EmptyOperationListPostsNothing) {
  int32_t st = -1;
  OUTOPS(heap.data(), t, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(testhost::count("TSBPOST"), 0);
  EXPECT_GE(testhost::count("TSBREMV"), 1);
  EXPECT_GE(testhost::count("PRINTB"), 1);
}

TEST_F(LinkOutput, FirstFailingOperationEndsTheRun) {
  model();
  const std::string first = tmp("op1.txt"), third = tmp("op3.txt");
  std::remove(third.c_str());
  // 1: report of P to a file; 2: P to pointer "3.5"; 3: report of P to another file.
  std::vector<int32_t> words, ends;
  auto text = [&](const std::string &s) {
    for (char c : s) words.push_back(static_cast<unsigned char>(c));
    words.push_back(0);
  };
  words.insert(words.end(), {1, 1, p, 4});
  text(first);
  words.push_back('W');
  ends.push_back(static_cast<int32_t>(words.size()));
  words.insert(words.end(), {5, 1, p, 4});
  text("3.5");
  ends.push_back(static_cast<int32_t>(words.size()));
  words.insert(words.end(), {1, 1, p, 4});
  text(third);
  words.push_back('W');
  ends.push_back(static_cast<int32_t>(words.size()));
  TvqCompiler &c = t->comp;
  int32_t type = 2, size = static_cast<int32_t>(words.size()), st = 0;
  SETBLK(&type, &size, heap.data(), t, &c.outOpStream, &st);
  std::copy(words.begin(), words.end(), blk_i(heap.data(), t, c.outOpStream));
  size = 3;
  SETBLK(&type, &size, heap.data(), t, &c.outOpEnd, &st);
  std::copy(ends.begin(), ends.end(), blk_i(heap.data(), t, c.outOpEnd));
  c.numOutOps = 3;
  c.outOpStreamLen = static_cast<int32_t>(words.size());
  testhost::reset();
  OUTOPS(heap.data(), t, &st);
  EXPECT_EQ(st, 28);
  EXPECT_EQ(msgs(144), 1) << out();
  EXPECT_EQ(msgs(134), 1);
  EXPECT_EQ(testhost::count("TSBPOST"), 1);
  // The first report was written (four members, one value each), the third
  // operation never ran, and no file of the run stays open.
  std::string written = slurp(first);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4) << written;
  EXPECT_FALSE(std::ifstream(third).good());
  EXPECT_EQ(FINDFILE(t, first.c_str(), static_cast<int32_t>(first.size())), 0);
  EXPECT_EQ(t->link.outopsRunning, 0);
}

}  // namespace
