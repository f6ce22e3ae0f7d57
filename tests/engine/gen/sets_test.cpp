// Set construction (derived sets, conditions, odometer order, attribute
// slots), member hashing, member labels and the duplicate-member check.
#include <string>
#include <vector>

#include "gen_fixture.h"

namespace {

using tavr::gen::tab_get;

const std::vector<std::string> kSets = {
    "SETS:",
    "A /a1 a2 a3/;",
    "B /x y/: W;",
    "L(A,B): V;",            // full product
    "M(A,B)|&1 #GT# 1: U;",  // drops the members of a1
    "N(M)|&2 #EQ# 1;",       // over a sparse parent
    "ENDSETS"};

// Compiles the sets above and leaves every derived set unbuilt.
struct Built : GenModel {
  Built() {
    EXPECT_EQ(compile(kSets), 0);
    for (const char *n : {"L", "M", "N"}) {
      unbuild(set(n));
      tavr::comp::iput(wh(), t(), tavr::comp::ina_ntr(t()->comp), set(n), 0);
    }
  }
  int32_t build(const char *n) {
    int32_t s = set(n), st = -1;
    BUILDSET(wh(), t(), &s, &st);
    return st;
  }
};

TEST(BuildSet, DerivedSetsInOdometerOrder) {
  struct Case { const char *set; const char *members; int32_t full; };
  const Case cases[] = {
      {"L", "(A1,X) (A1,Y) (A2,X) (A2,Y) (A3,X) (A3,Y)", -1},
      {"M", "(A2,X) (A2,Y) (A3,X) (A3,Y)", 0},
      {"N", "(A2,X) (A3,X)", 0},
  };
  for (const Case &c : cases) {
    Built g;
    ASSERT_EQ(g.build(c.set), 0) << c.set;
    int32_t s = g.set(c.set);
    EXPECT_EQ(g.built(s), 1);
    EXPECT_EQ(g.members(s), c.members) << c.set;
    EXPECT_EQ(g.full(s), c.full) << c.set;
    const TvqGen &gen = g.t()->gen;
    if (c.full == -1) {  // full: no hash, member block cut to its members
      EXPECT_EQ(tab_get(g.wh(), g.t(), gen.hashBlk, s), 0);
      EXPECT_EQ(g.t()->bt.size[g.get(g.t()->comp.tupleBlk, s)], g.count(s) * 2);
    } else {
      EXPECT_GT(tab_get(g.wh(), g.t(), gen.hashSize, s), 0);
    }
  }
}

TEST(BuildSet, ParentsFirstAndAttributeSlots) {
  Built g;
  int32_t n = g.set("N"), m = g.set("M");
  ASSERT_EQ(g.build("N"), 0);  // builds M on the way
  EXPECT_EQ(g.built(m), 1);
  EXPECT_EQ(g.count(m), 4);
  // M's one attribute gets 4 slots at the high end, distinct from the others.
  int32_t base = g.get(tavr::comp::ina_ntr(g.t()->comp), m);
  EXPECT_GE(base, 1);
  EXPECT_LE(base + 4 - 1, g.t()->varCap);
  EXPECT_EQ(g.get(tavr::comp::ina_ntr(g.t()->comp), n), 0);  // N has no attribute
  int32_t tail = g.t()->varTail;
  EXPECT_EQ(g.build("N"), 0);  // already built: nothing changes
  EXPECT_EQ(g.t()->varTail, tail);
}

TEST(BuildSet, ConditionOnAttributeData) {
  GenModel g;
  ASSERT_EQ(g.compile({"SETS:", "A /a1 a2 a3/: CAP;", "M(A)|CAP(&1) #GT# 1;", "ENDSETS", "DATA:",
                       "CAP = 1 2 3;", "ENDDATA"}),
            0);
  int32_t m = g.set("M"), st = -1;
  g.unbuild(m);
  BUILDSET(g.wh(), g.t(), &m, &st);
  ASSERT_EQ(st, 0) << g.out();
  EXPECT_EQ(g.members(m), "A2 A3");
}

TEST(BuildSet, EmptyParentGivesEmptySet) {
  GenModel g;
  ASSERT_EQ(g.compile({"SETS:", "A /a1 a2/;", "E;", "P(A,E)|&1 #GT# 1;", "ENDSETS"}), 0);
  int32_t p = g.set("P"), st = -1;
  g.unbuild(p);
  BUILDSET(g.wh(), g.t(), &p, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(g.count(p), 0);
  EXPECT_EQ(g.built(p), 1);
}

TEST(BuildSet, ConditionErrorsNameTheSet) {
  struct Case { const char *cond; int32_t msg; };
  const Case cases[] = {
      {"P(A)|&1 #GT# X;", 42},       // X is a decision variable
      {"P(A)|&1 / (&1 - 1) #GT# 0;", 69},  // division by zero at a1
  };
  for (const Case &c : cases) {
    GenModel g;
    ASSERT_EQ(g.compile({"SETS:", "A /a1 a2/;", c.cond, "ENDSETS"}), 0) << c.cond;
    int32_t p = g.set("P"), st = -1;
    g.unbuild(p);
    BUILDSET(g.wh(), g.t(), &p, &st);
    EXPECT_EQ(st, 1) << c.cond;
    EXPECT_LT(g.built(p), 1);
    EXPECT_NE(g.out().find(std::to_string(c.msg) + "]"), std::string::npos) << g.out();
    EXPECT_NE(g.out().find("P"), std::string::npos);
  }
}

TEST(BuildSet, UserInterruptStopsGeneration) {
  Built g;
  testhost::state().interruptAfter = 0;
  EXPECT_EQ(g.build("M"), 1);
  EXPECT_NE(g.out().find("73]"), std::string::npos) << g.out();
}

TEST(SetHash, GrowthDuplicatesAndRefusals) {
  Built g;
  int32_t m = g.set("M"), st = -1;
  ASSERT_EQ(g.build("L"), 0);
  // M starts empty and hashed from scratch.
  g.unbuild(m);
  tavr::comp::iput(g.wh(), g.t(), tavr::comp::its_dns(g.t()->comp), m, 0);
  int32_t tup[2] = {2, 1};
  SET_HASH_ADD_MEMBER(g.wh(), g.t(), &m, tup, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(tab_get(g.wh(), g.t(), g.t()->gen.memCap, m), 101);
  EXPECT_EQ(tab_get(g.wh(), g.t(), g.t()->gen.hashSize, m), 409);
  SET_HASH_ADD_MEMBER(g.wh(), g.t(), &m, tup, &st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(std::string(g.t()->msg.text2, g.t()->msg.iarg[0]), "(A2,X)");
  EXPECT_EQ(g.t()->msg.iarg[1], m);
  EXPECT_EQ(g.count(m), 1);
  int32_t outside[2] = {4, 1};
  SET_HASH_ADD_MEMBER(g.wh(), g.t(), &m, outside, &st);
  EXPECT_EQ(st, 4);
  int32_t a = g.set("A"), one[1] = {1};
  SET_HASH_ADD_MEMBER(g.wh(), g.t(), &a, one, &st);
  EXPECT_EQ(st, 5);
  int32_t pos = 0;
  tup[1] = 2;
  EXPECT_EQ(SET_HASH_FIND(g.wh(), g.t(), &m, tup, &pos), 0);
  EXPECT_GT(pos, 0);  // the free slot it would go to
  tup[1] = 1;
  EXPECT_EQ(SET_HASH_FIND(g.wh(), g.t(), &m, tup, &pos), -1);
  EXPECT_EQ(pos, 1);
}

// A primitive parent is range-tested whatever its full-product mark (it
// keeps no member hash to look in).
TEST(SetHash, PrimitiveParentsAreRangeTested) {
  Built g;
  int32_t m = g.set("M");
  for (int32_t mark : {-1, 0}) {
    for (const char *p : {"A", "B"}) tavr::comp::iput(g.wh(), g.t(), tavr::comp::its_dns(g.t()->comp), g.set(p), mark);
    struct Case { int32_t a, b, want; };
    for (const Case &c : {Case{2, 1, -1}, Case{3, 2, -1}, Case{4, 1, 0}, Case{0, 1, 0}, Case{2, 3, 0}}) {
      int32_t tup[2] = {c.a, c.b};
      EXPECT_EQ(SET_TUPLE_IN_PARENTS(g.wh(), g.t(), &m, tup), c.want) << mark << " " << c.a << "," << c.b;
    }
  }
}

// The per-set data blocks are released and their entries cleared; the
// full-product marks stay.
TEST(SetTables, SymbolDataReleased) {
  Built g;
  ASSERT_EQ(g.build("L"), 0);
  TVQTYPE *t = g.t();
  const int32_t m = g.set("M"), a = g.set("A"), l = g.set("L");
  ASSERT_EQ(g.full(l), -1);
  int32_t type = 2, size = 5, data = 0, list = 0, st = 0;
  SETBLK(&type, &size, g.wh(), t, &data, &st);
  SETBLK(&type, &size, g.wh(), t, &list, &st);
  ASSERT_EQ(st, 0);
  const int32_t freeBefore = t->bt.freeIds;
  tavr::comp::iput(g.wh(), t, t->setBlk[SB_ITSDNS], m, data);
  tavr::comp::iput(g.wh(), t, t->setBlk[SB_ADDLIST], a, list);
  tavr::comp::iput(g.wh(), t, t->setBlk[SB_ADDED], a, 2);
  RLSSYMDATA(g.wh(), t);
  EXPECT_EQ(t->bt.freeIds, freeBefore + 2);
  EXPECT_EQ(g.full(m), 0);
  EXPECT_EQ(g.full(l), -1);
  EXPECT_EQ(g.get(t->setBlk[SB_ADDLIST], a), 0);
  EXPECT_EQ(g.get(t->setBlk[SB_ADDED], a), 0);
  RLSSYMDATA(g.wh(), t);  // nothing left to release
  EXPECT_EQ(t->bt.freeIds, freeBefore + 2);
}

TEST(SetHash, GrowsAtHalfCapacityAndKeepsMembers) {
  GenModel g;
  std::string names;
  for (int i = 1; i <= 60; ++i) names += " m" + std::to_string(i);
  ASSERT_EQ(g.compile({"SETS:", "A /" + names + "/;", "Q(A,A)|&1 #EQ# 0;", "ENDSETS"}), 0);
  int32_t q = g.set("Q"), st = 0;
  g.unbuild(q);
  ASSERT_EQ((BUILDSET(g.wh(), g.t(), &q, &st), st), 0);
  EXPECT_EQ(g.count(q), 0);
  for (int i = 1; i <= 51; ++i) {
    int32_t tup[2] = {i, 61 - i};
    SET_HASH_ADD_MEMBER(g.wh(), g.t(), &q, tup, &st);
    ASSERT_EQ(st, 0) << i;
  }
  EXPECT_EQ(tab_get(g.wh(), g.t(), g.t()->gen.memCap, q), 211);
  EXPECT_EQ(tab_get(g.wh(), g.t(), g.t()->gen.hashSize, q), 853);
  for (int i = 1; i <= 51; ++i) {
    int32_t tup[2] = {i, 61 - i}, pos = 0;
    ASSERT_EQ(SET_HASH_FIND(g.wh(), g.t(), &q, tup, &pos), -1);
    EXPECT_EQ(pos, i);
  }
  EXPECT_EQ(g.label(q, 51), "(M51,M10)");
}

TEST(SetHash, InsertIntoAFullSetKeepsItsMembers) {
  GenModel g;  // the compiler leaves L a full product without stored tuples
  ASSERT_EQ(g.compile({"SETS:", "A /a1 a2/;", "B /x y/;", "L(A,B);", "ENDSETS"}), 0);
  int32_t l = g.set("L"), st = 0, pos = 0;
  int32_t tup[2] = {2, 1};
  SET_HASH_ADD_MEMBER(g.wh(), g.t(), &l, tup, &st);
  EXPECT_EQ(st, 2);  // (A2,X) is there already
  EXPECT_EQ(SET_HASH_FIND(g.wh(), g.t(), &l, tup, &pos), -1);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(g.members(l), "(A1,X) (A1,Y) (A2,X) (A2,Y)");
}

TEST(SetHash, AppendAndEmptyFind) {
  Built g;
  int32_t l = g.set("L"), st = 0, pos = 0;
  int32_t tup[2] = {1, 1};
  EXPECT_EQ(SET_HASH_FIND(g.wh(), g.t(), &l, tup, &pos), 0);
  EXPECT_EQ(pos, -1);
  for (int32_t want : {100, 200, 400}) {
    while (g.count(l) < want) {
      SET_APPEND_MEMBER(g.wh(), g.t(), &l, tup, &st);
      ASSERT_EQ(st, 0);
    }
    EXPECT_EQ(tab_get(g.wh(), g.t(), g.t()->gen.memCap, l), want);
    SET_APPEND_MEMBER(g.wh(), g.t(), &l, tup, &st);
  }
}

TEST(SetHash, VectorHashStaysInRange) {
  const std::vector<std::vector<int32_t>> cases = {
      {1}, {0, 0}, {-1}, {-2147483647, 5, 7}, {2147483647, 2147483647, 2147483647, 2147483647}};
  for (int32_t size : {1, 7, 409, 853}) {
    for (const auto &v : cases) {
      int32_t n = static_cast<int32_t>(v.size()), r = 0, sz = size;
      HASHIVEC(v.data(), &n, &sz, &r);
      EXPECT_GE(r, 1);
      EXPECT_LE(r, size);
    }
  }
  // (1 * 256) mod 409 + 1
  int32_t one = 1, n = 1, size = 409, r = 0;
  HASHIVEC(&one, &n, &size, &r);
  EXPECT_EQ(r, 256 % 409 + 1);
}

TEST(SetQueries, LabelsFindAndDimensions) {
  Built g;
  ASSERT_EQ(g.build("L"), 0);
  int32_t l = g.set("L"), a = g.set("A"), b = g.set("B");
  EXPECT_EQ(g.label(l, 5), "(A3,X)");
  EXPECT_EQ(g.label(l, 2, 3), "(A1");
  EXPECT_EQ(g.label(a, 2), "A2");
  EXPECT_EQ(g.label(0, 1), "<status 1>");
  EXPECT_EQ(NDIMS1(g.wh(), g.t(), &a), 1);
  EXPECT_EQ(ISSCALARSYM(g.wh(), g.t(), &a), -1);
  EXPECT_EQ(NDIMS1(g.wh(), g.t(), &l), 2);
  EXPECT_EQ(ISSCALARSYM(g.wh(), g.t(), &l), 0);
  char name[64];
  std::memset(name, ' ', 64);
  name[0] = 'Y';  // the compiler keeps member names upper-cased
  int32_t which = 0, pos = 0;
  FINDMEMBER(g.wh(), g.t(), name, &which, &pos);
  EXPECT_EQ(which, b);
  EXPECT_EQ(pos, 2);
  which = a;
  FINDMEMBER(g.wh(), g.t(), name, &which, &pos);
  EXPECT_EQ(pos, 0);
}

TEST(SetDups, RepeatedPrimitiveMember) {
  struct Case { std::vector<std::string> sets; int32_t found; };
  const Case cases[] = {
      {{"SETS:", "W /WH1 WH2 WH1/;", "ENDSETS"}, -1},
      {{"SETS:", "W /WH1 WH2/;", "V /WH2 WH1/;", "ENDSETS"}, 0},
      {{"SETS:", "W /WH1/;", "E;", "ENDSETS"}, 0},
  };
  for (const Case &c : cases) {
    GenModel g;
    ASSERT_EQ(g.compile(c.sets), 0) << c.sets[1];
    int32_t derived = -1;
    EXPECT_EQ(CHECKSETDUPS(g.wh(), g.t(), &derived), c.found) << c.sets[1];
    if (c.found) {
      EXPECT_NE(g.out().find("appears more than once in set:"), std::string::npos) << g.out();
      EXPECT_NE(g.out().find("   WH1"), std::string::npos);
    }
  }
}

}  // namespace

namespace {

TEST(TuplePos, FullSparseAndPrimitiveSets) {
  Built g;
  ASSERT_EQ(g.build("L"), 0);
  ASSERT_EQ(g.build("M"), 0);
  int32_t l = g.set("L"), m = g.set("M"), a = g.set("A");
  const int32_t baseL = g.get(tavr::comp::ina_ntr(g.t()->comp), l);
  struct Case { int32_t attr, set, mode; std::vector<double> vals; std::vector<int32_t> tags; int32_t want; };
  const std::vector<Case> cases = {
      {0, l, 0, {2, 1}, {-1, -1}, 2 * (3 - 1) + 1},  // member 3 of L: (A2,X)
      {1, l, 0, {3.4, 2}, {-1, -1}, baseL + 5},      // member 6, one attribute
      {1, l, 0, {4, 1}, {-1, -1}, -1},               // A has 3 members
      {0, m, 0, {3, 1}, {-1, -1}, 2 * (3 - 1) + 1},  // (A3,X) is member 3 of M
      {0, m, 0, {1, 1}, {-1, -1}, -1},               // (A1,X) is not in M
      {0, m, 1, {3, 1}, {-1, 0}, -2},                // a tag that is not an index
      {0, a, 0, {2.4}, {-1}, 2},                     // first name of A is 1
      {0, a, 0, {-0.6}, {-1}, -1},
      {0, 99, 0, {1}, {-1}, 0},
  };
  for (const Case &c : cases) {
    int32_t attr = c.attr, set = c.set, mode = c.mode, last = static_cast<int32_t>(c.vals.size());
    EXPECT_EQ(TUPLEPOS(g.wh(), g.t(), &attr, &set, &mode, c.vals.data(), c.tags.data(), &last), c.want)
        << "set " << c.set << " " << c.vals[0];
  }
}

TEST(TuplePos, NamesInlineNumbersAndNone) {
  GenModel g;
  struct Case { const char *prefix; int32_t width, number; const char *want; };
  const Case cases[] = {{"X", 8, 12, "X0000012"}, {"AB", 3, -5, "AB5"}, {"ROW", 2, 123, "ROW123"}};
  for (const Case &c : cases) {
    char out[32];
    int32_t w = c.width, n = c.number;
    NUMNAME(g.t(), c.prefix, &w, &n, out);
    EXPECT_STREQ(out, c.want);
  }
  int32_t code[2];
  double v = -3.25, back = 0;
  PUTINLINENUM(g.t(), &v, code);
  EXPECT_EQ(GETINLINENUM(g.t(), code, &back), -3.25);
  EXPECT_EQ(ISNONE("none", 4), -1);
  EXPECT_EQ(ISNONE("NoNe", 4), -1);
  EXPECT_EQ(ISNONE("NONE ", 5), 0);
  EXPECT_EQ(ISNONE("NONX", 4), 0);
}

}  // namespace
