// The row translator: compiled rows against their hand-written postfix
// instruction lists, the same words from the serial and the thread-safe
// variant, folding, unrolled loops and the failure statuses.
#include <string>

#include "scalar_fixture.h"

namespace {

struct Translated {
  std::vector<int32_t> words;
  std::vector<double> consts;
  int32_t status, prop, rnd;
};

struct Trans : ScalarModel {
  // Thread-safe variant: the row's own buffers.
  Translated parallel(const Words &code, std::vector<int32_t> frame = {}) {
    install(code);
    int32_t start = 1, n = static_cast<int32_t>(frame.size()), stage = 0, prop = 0, rnd = 0, ic = 0, cc = 0,
            st = -1;
    intptr_t ib = 0, cb = 0;
    ROWTOSCALAR_P(wh(), t(), &start, frame.data(), &n, &stage, &prop, &rnd, &ib, &ic, &cb, &cc, &st);
    Translated r{{}, {}, st, prop, rnd};
    if (ib) r.words.assign(reinterpret_cast<int32_t *>(ib), reinterpret_cast<int32_t *>(ib) + ic);
    if (cb) r.consts.assign(reinterpret_cast<double *>(cb), reinterpret_cast<double *>(cb) + cc);
    CFREE(&ib);
    CFREE(&cb);
    return r;
  }
  // Serial variant: appended to the scalar model's arrays.
  Translated serial(const Words &code, std::vector<int32_t> frame = {}) {
    install(code);
    RLSSCALAR(wh(), t());
    int32_t start = 1, n = static_cast<int32_t>(frame.size()), stage = 0, prop = 0, rnd = 0, st = -1;
    ROWTOSCALAR(wh(), t(), &start, frame.data(), &n, &stage, &prop, &rnd, &st);
    Translated r{words(), constants(), st, prop, rnd};
    RLSSCALAR(wh(), t());
    return r;
  }
  void install(const Words &code) {
    std::vector<int32_t> w = code.w;
    w.push_back(0);
    int32_t type = 2, size = static_cast<int32_t>(w.size()), st = 0;
    SETBLK(&type, &size, wh(), t(), &t()->comp.ilist, &st);
    ASSERT_EQ(st, 0);
    std::memcpy(blk_i(wh(), t(), t()->comp.ilist), w.data(), w.size() * 4);
  }
};

constexpr int32_t M = SO_MARKER, OPEN = SM_ROWOPEN, NUM = SO_PUSHNUM, VAR = SO_PUSHVAR;

TEST(RowToScalar, RowsAgainstHandWrittenPostfix) {
  Trans f;
  f.generate({{Words().op({0}), 1, {}}}, {1});
  struct Case {
    const char *what;
    Words code;
    std::vector<int32_t> frame;
    std::vector<int32_t> words;
    std::vector<double> consts;
  };
  const int32_t x1 = f.slotX[1], x2 = f.slotX[2];
  // positions in the variable order: X(a1..a3) = 1..3, Y = 4..6
  std::vector<Case> cases = {
      {"the shortest row", Words(), {}, {M, OPEN}, {}},
      {"2 * X(a1)", Words().num(2).op({2, x1, 33}), {}, {M, OPEN, NUM, 0, VAR, 0, SO_MULTIPLY}, {2}},
      {"folded 2 * X(a1) leaves nothing", Words().op({-63}).num(2).op({2, x1, 33, -62}), {}, {M, OPEN}, {}},
      {"X(&1) - 4 with frame a2", f.ref(1, 1).num(4).op({32}), {2}, {M, OPEN, VAR, 1, NUM, 0, SO_MINUS}, {4}},
      {"Y(&1) at a3", f.ref(2, 1), {3}, {M, OPEN, VAR, 5}, {}},
      {"a non-member index gives 0", f.ref(1, 1), {7}, {M, OPEN, NUM, 0}, {0}},
      {"the frame index as a constant", Words().op({4, 1}), {3}, {M, OPEN, NUM, 0}, {3}},
      {"@SMAX(1, X(a2), 3)", Words().num(1).op({2, x2}).num(3).op({75, 3}), {},
       {M, OPEN, NUM, 0, VAR, 1, NUM, 1, SO_MAX, 3}, {1, 3}},
      {"@POW(X(a1), 2)", Words().op({2, x1}).num(2).op({82}), {}, {M, OPEN, VAR, 0, NUM, 0, SO_POWER, M, SM_POW},
       {2}},
      {"^ writes POWER alone", Words().op({2, x1}).num(2).op({35}), {}, {M, OPEN, VAR, 0, NUM, 0, SO_POWER}, {2}},
      {"@LOG of @EXP", Words().op({2, x1, 56, 55}), {}, {M, OPEN, VAR, 0, SO_EXP, SO_LN}, {}},
      {"-infinity accumulator and its minus are skipped", Words().op({11, 21, 2, x1}), {}, {M, OPEN, VAR, 0}, {}},
      {"@SUM over A of X", Words().op({5, 1, 6, f.a, 7, 11}).op({-59, 4, 1, -58, 3, 1, f.a, 31, 8, -11, 10}), {},
       {M, OPEN, NUM, 0, VAR, 0, SO_PLUS, VAR, 1, SO_PLUS, VAR, 2, SO_PLUS}, {0}},
      {"@MAX over A of X", Words().op({11, 21, 6, f.a, 7, 11}).op({-59, 4, 1, -58, 3, 1, f.a, 44, 8, -11, 10}),
       {}, {M, OPEN, VAR, 0, VAR, 1, VAR, 2, SO_MAX, 3}, {}},
      {"a folded condition picks the branch", Words().op({-5}).num(2).num(1).op({41, -4, 9, 6}).num(7).op({8, 4}).num(8),
       {}, {M, OPEN, NUM, 0}, {7}},
      {"@IN folds to a constant", Words().op({-59}).num(2).op({-58, 79, f.a}), {}, {M, OPEN, NUM, 0}, {1}},
      {"@SIZE is a constant", Words().op({161, f.a}), {}, {M, OPEN, NUM, 0}, {3}},
  };
  for (const Case &c : cases) {
    Translated p = f.parallel(c.code, c.frame);
    EXPECT_EQ(p.status, 0) << c.what;
    EXPECT_EQ(p.words, c.words) << c.what;
    EXPECT_EQ(p.consts, c.consts) << c.what;
    Translated s = f.serial(c.code, c.frame);
    EXPECT_EQ(s.status, 0) << c.what;
    EXPECT_EQ(s.words, c.words) << c.what << " (serial)";
    EXPECT_EQ(s.consts, c.consts) << c.what << " (serial)";
  }
}

TEST(RowToScalar, FixedVariablesAndProperties) {
  Trans f;
  f.generate({{Words().op({0}), 1, {}}}, {1});
  int32_t x3 = f.slotX[3];
  blk_i(f.wh(), f.t(), f.t()->varBlk[VT_STATUS])[x3 - 1] = 4;
  blk_d(f.wh(), f.t(), f.t()->varBlk[VT_VALUE])[x3 - 1] = 5;
  Translated r = f.parallel(Words().op({2, x3, 251}));
  EXPECT_EQ(r.words, (std::vector<int32_t>{M, OPEN, NUM, 0}));
  EXPECT_EQ(r.consts, std::vector<double>{5});
  EXPECT_EQ(r.prop, 1);
  EXPECT_EQ(f.parallel(Words().op({252})).prop, 2);
}

TEST(RowToScalar, FailureStatuses) {
  Trans f;
  f.generate({{Words().op({0}), 1, {}}}, {1});
  int32_t e = f.set("E"), bst = 0;
  BUILDSET(f.wh(), f.t(), &e, &bst);
  ASSERT_EQ(bst, 0);
  struct Case {
    const char *what;
    Words code;
    int32_t frameLen;
    int32_t status;
  };
  Words nest;
  for (int i = 0; i < 21; ++i) nest.op({6, f.a});
  std::vector<Case> cases = {
      {"61 frame values", Words(), 61, 4},
      {"60 frame values", Words(), 60, 0},
      {"21 nested loops", nest, 0, 3},
      {"@MAX over an empty set", Words().op({11, 21, 6, e, 7, 11}).op({-59, 4, 1, -58, 3, 1, f.a, 44, 8, -11, 10}),
       0, 12},
      {"a member text", Words().op({15, f.a}), 0, 13},
      {"@DUAL in a row", Words().op({2, f.slotX[1], 85}), 0, 14},
      {"a code outside the table", Words().op({400}), 0, 14},
      {"a folded logarithm of 0", Words().op({-5}).num(0).op({55, -4}), 0, 5},
      {"a folded text operand", Words().op({-5, 13, 1, 65}).num(1).op({33, -4}), 0, 15},
  };
  for (const Case &c : cases) {
    std::vector<int32_t> frame(c.frameLen, 1);
    Translated r = f.parallel(c.code, frame);
    EXPECT_EQ(r.status, c.status) << c.what;
    if (c.status == 4) {
      EXPECT_TRUE(r.words.empty()) << c.what;
    }
  }
  EXPECT_EQ(f.t()->scal.failSet, f.a);
  // The serial variant refuses the date functions.
  EXPECT_EQ(f.serial(Words().op({288})).status, 14);
  EXPECT_EQ(f.parallel(Words().op({288})).status, 0);
}

TEST(RowToScalar, LongMaxListsAreCutAt128) {
  // @MAX over 300 terms: a loop over the 3 members of A whose body holds
  // 100 terms.
  Trans f;
  f.generate({{Words().op({0}), 1, {}}}, {1});
  Words c;
  c.op({11, 21, 6, f.a, 7, 0});
  size_t exitAt = c.w.size() - 1;
  for (int i = 0; i < 100; ++i) c.op({2, f.slotX[1], 44});
  c.op({8, 0});
  int32_t back = static_cast<int32_t>(c.w.size());
  c.w[back - 1] = 5 - back;
  c.w[exitAt] = static_cast<int32_t>(c.w.size() + 1) - static_cast<int32_t>(exitAt + 1);
  c.op({10});
  Translated r = f.parallel(c);
  ASSERT_EQ(r.status, 0);
  std::vector<int32_t> counts;
  for (size_t k = 0; k + 1 < r.words.size(); ++k)
    if (r.words[k] == SO_MAX) counts.push_back(r.words[k + 1]);
  // 300 terms: 128, then 127 more and the chain value, then the rest.
  EXPECT_EQ(counts, (std::vector<int32_t>{128, 128, 46}));
}

}  // namespace

namespace {

TEST(ScalarOpcodes, NamesByCode) {
  EXPECT_STREQ(SCALAROPNAME(1000), "NOOP            ");
  EXPECT_STREQ(SCALAROPNAME(1182), "EP_SIGNPOWER    ");
  EXPECT_EQ(SCALAROPNAME(1183), nullptr);
  EXPECT_STREQ(SCALAROPNAME(1054), SCALAROPNAME(1070));  // both USER
  EXPECT_STREQ(SCALAROPNAME(1174), "EP_POSD         ");
  const int32_t maxWords[] = {SO_MAX, 1062, 0};  // an argument count of 1062 is not a PUSHNUM
  EXPECT_EQ(scalar_operands(maxWords), 1);
  const int32_t marker[] = {SO_MARKER, 0, 5, 6};
  EXPECT_EQ(scalar_operands(marker), 3);
}

}  // namespace
