// Member ranges (MON..FRI, JAN..DEC, WH01..WH10, 1..N) in SETS member lists
// and DATA values, the range helpers on their own, the name-list helpers,
// and the definition pass of data values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compiler_fixture.h"
#include "core.h"
#include "model/compiler_state.h"
#include "model/gen.h"
#include "model/memberlist.h"
#include "model/modelparse.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "service.h"
#include "testhost.h"
#include "tvqtype.h"

namespace {

using namespace tavr::comp;

struct Model : CompilerState {
  int32_t compile(const std::vector<std::string> &lines) { return CompilerState::compile(lines, " "); }
  // The members of set s, blank-separated.
  std::string members(int32_t s) {
    const TvqCompiler &c = t()->comp;
    int32_t first = iget(wh(), t(), inx_ntr(t()->comp), s), n = iget(wh(), t(), ihsm_nmems(t()->comp), s);
    std::string out;
    for (int32_t k = 0; k < n; ++k) {
      std::string name(blk_c(wh(), t(), c.kpName) + static_cast<size_t>(first + k - 1) * TVQ_NAMEW, TVQ_NAMEW);
      name.erase(name.find_last_not_of(' ') + 1);
      out += (out.empty() ? "" : " ") + name;
    }
    return out;
  }
};

struct RangeCase {
  const char *range;  // the text between the slashes, or after "=" in DATA
  int32_t status;     // 0, or the compiler status (message = status + 10)
  const char *members;
};

// One table serves both places a range can stand.
const RangeCase kRanges[] = {
    {"1..5", 0, "1 2 3 4 5"},
    {"1 .. 3", 0, "1 2 3"},
    {"MON..FRI", 0, "MON TUE WED THU FRI"},
    {"FRI..MON", 0, "FRI SAT SUN MON"},
    {"mon..mon", 0, "MON"},
    {"JAN..DEC", 0, "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC"},
    {"NOV..FEB", 0, "NOV DEC JAN FEB"},
    {"a..d", 0, "A B C D"},
    {"DEC2024..FEB2025", 0, "DEC2024 JAN2025 FEB2025"},
    {"WH01..WH10", 0, "WH01 WH02 WH03 WH04 WH05 WH06 WH07 WH08 WH09 WH10"},
    {"WH8..WH11", 0, "WH8 WH9 WH10 WH11"},
    {"WH8..WH011", 0, "WH008 WH009 WH010 WH011"},
    {"WH3..WH1", 0, "WH3 WH2 WH1"},
    {"X..X", 0, "X"},
    {"P Q A..C", 0, "P Q A B C"},  // members before the range stay in front of it
    {"D..A", 180, ""},
    {"MAR2025..JAN2024", 180, ""},
    {"WH1..DC5", 180, ""},
    {"2..5", 180, ""},
    {"01..10", 180, ""},
    {"X..Y2", 180, ""},
};

TEST(MemberRange, SetsMemberLists) {
  for (const RangeCase &r : kRanges) {
    Model k;
    int32_t st = k.compile({"SETS:", std::string("S /") + r.range + "/: X;", "ENDSETS"});
    ASSERT_EQ(st, r.status) << r.range;
    if (st != 0) continue;
    EXPECT_EQ(k.members(1), r.members) << r.range;
    EXPECT_EQ(iget(k.wh(), k.t(), k.t()->comp.setBuilt, 1), 1) << r.range;
  }
}

TEST(MemberRange, DataValues) {
  for (const RangeCase &r : kRanges) {
    Model k;
    int32_t st = k.compile({"SETS:", "S: X;", "ENDSETS", "DATA:", std::string("S = ") + r.range + ";",
                            "X = 4;", "ENDDATA"});
    ASSERT_EQ(st, r.status) << r.range;
    if (st != 0) continue;
    EXPECT_EQ(k.members(1), r.members) << r.range;
  }
}

TEST(MemberRange, SetsGoOnAfterARange) {
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "DAYS /MON..WED/: HOURS;", "WH /WH1..WH3/;", "L( DAYS, WH): C;", "ENDSETS",
                       "DATA:", "HOURS = 1 2 3;", "C = 1 2 3 4 5 6 7 8 9;", "ENDDATA"}),
            0)
      << k.symStart;
  EXPECT_EQ(k.members(1), "MON TUE WED");
  EXPECT_EQ(k.members(2), "WH1 WH2 WH3");
  EXPECT_EQ(iget(k.wh(), k.t(), ihsm_nmems(k.t()->comp), 3), 9);
}

TEST(MemberRange, LastNameFromAScalarGivenByData) {
  Model k;
  ASSERT_EQ(k.compile({"DATA:", "N = 7;", "M = 0;", "ENDDATA", "SETS:", "S /1..N/;", "T;", "ENDSETS",
                       "DATA:", "T = 1..N;", "ENDDATA"}),
            0)
      << k.symStart;
  EXPECT_EQ(k.members(1), "1 2 3 4 5 6 7");
  EXPECT_EQ(k.members(2), "1 2 3 4 5 6 7");
  // A bound that is not a member number is no range.
  Model bad;
  EXPECT_EQ(bad.compile({"DATA:", "N = -3;", "ENDDATA", "SETS:", "S /1..N/;", "ENDSETS"}), 180);
}

TEST(MemberRange, MisplacedRanges) {
  struct Case { std::vector<std::string> model; int32_t status; };
  const Case cases[] = {
      // a range fills a set column of its own only
      {{"SETS:", "S: X;", "ENDSETS", "DATA:", "S, X = A..C;", "ENDDATA"}, 180},
      {{"SETS:", "S /A B C/;", "T;", "L( S, T);", "ENDSETS", "DATA:", "T = X;", "L = A..C;", "ENDDATA"}, 180},
      // a range ends the member list
      {{"SETS:", "S /A..C D/;", "ENDSETS"}, 1},
      {{"SETS:", "S /A../;", "ENDSETS"}, 1},
  };
  for (const Case &c : cases) {
    Model k;
    EXPECT_EQ(k.compile(c.model), c.status) << c.model[4];
  }
}

TEST(MemberRange, SizeAndExpansionOfThePairs) {
  struct Case { const char *first, *last; int32_t bytes, count; const char *firstMember, *lastMember; };
  const Case cases[] = {
      {"mon", "fri", 20, 5, "MON", "FRI"},
      {"NOV", "FEB", 16, 4, "NOV", "FEB"},
      {"A", "F", 12, 6, "A", "F"},
      {"JAN2024", "MAR2025", 120, 15, "JAN2024", "MAR2025"},
      {"WH1", "WH12", 60, 12, "WH1", "WH12"},
      {"WH12", "WH1", 60, 12, "WH12", "WH1"},
      {"SAME", "SAME", 5, 1, "SAME", "SAME"},
      {"D", "A", -1, 1, "D", "D"},
      {"WH1", "DC5", -1, 1, "WH1", "WH1"},
  };
  for (const Case &c : cases) {
    char first[16], last[16];
    std::strcpy(first, c.first);
    std::strcpy(last, c.last);
    EXPECT_EQ(RANGESIZE(first, last), c.bytes) << c.first;
    EXPECT_EQ(std::toupper(c.first[0]), first[0]);  // upper-cased in place
    std::vector<char> buf(c.bytes > 0 ? c.bytes : 16, 'x');
    ASSERT_EQ(RANGEEXPAND(first, last, buf.data()), c.count) << c.first;
    std::vector<std::string> names;
    for (const char *p = buf.data(); static_cast<int32_t>(names.size()) < c.count; p += std::strlen(p) + 1)
      names.emplace_back(p);
    EXPECT_EQ(names.front(), c.firstMember);
    EXPECT_EQ(names.back(), c.lastMember);
  }
}

TEST(MemberRange, ExpandMembersStatuses) {
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "S;", "ENDSETS"}), 0);
  int32_t s = 1, given = 0, fl = 2, ll = 11, st = -1;
  EXPANDMEMBERS(k.wh(), k.t(), &s, &given, "X1", &fl, "X2000000000", &ll, &st);
  EXPECT_EQ(st, 3);  // more members than names can be addressed
  EXPECT_EQ(k.t()->comp.numPrimNames, 0);
  ll = 2;
  EXPANDMEMBERS(k.wh(), k.t(), &s, &given, "X1", &fl, "X3", &ll, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(k.members(1), "X1 X2 X3");
  fl = 0;
  EXPANDMEMBERS(k.wh(), k.t(), &s, &given, "", &fl, "", &fl, &st);
  EXPECT_EQ(st, 1);
}

TEST(MemberRange, NumberedSetIsBuilt) {
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "T /a/;", "S;", "ENDSETS"}), 0);
  int32_t s = 2, n = 4, st = -1;
  NUMBEREDSET(k.wh(), k.t(), &s, &n, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(k.members(2), "1 2 3 4");
  EXPECT_EQ(k.members(1), "A");
}

TEST(NameLists, DropBlankNamesKeepsTheOrder) {
  Model k;
  int32_t type = 1, size = 4 * TVQ_NAMEW, blk = 0, st = 0;
  SETBLK(&type, &size, k.wh(), k.t(), &blk, &st);
  ASSERT_EQ(st, 0);
  char *names = blk_c(k.wh(), k.t(), blk);
  std::memset(names, ' ', 4 * TVQ_NAMEW);
  names[0] = 'A';
  names[2 * TVQ_NAMEW] = 'B';
  int32_t count = 4;
  DROPBLANKNAMES(k.wh(), k.t(), &blk, &count, &st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(blk_c(k.wh(), k.t(), blk)[0], 'A');
  EXPECT_EQ(blk_c(k.wh(), k.t(), blk)[TVQ_NAMEW], 'B');
  EXPECT_EQ(blk_c(k.wh(), k.t(), blk)[TVQ_NAMEW + 1], ' ');
}

TEST(NameLists, IntegerValues) {
  struct Case { double v; int32_t result, integer; };
  const Case cases[] = {{3.000000001, -1, 3}, {3.0001, 0, 3}, {-7.0, -1, -7}, {3e9, 0, 99}, {-3e9, 0, 99}};
  for (const Case &c : cases) {
    double v = c.v;
    int32_t i = 99;
    EXPECT_EQ(ISINTVAL(&v, &i), c.result) << c.v;
    EXPECT_EQ(i, c.integer) << c.v;
  }
}

TEST(DataStore, DataValuesAreKnownFromPassZero) {
  Model k;
  ASSERT_EQ(k.compile({"SETS:", "S /A B/: X, Y;", "ENDSETS", "DATA:", "X = 1 2;", "Z = ?;", "ENDDATA", "INIT:",
                       "Y = 5;", "ENDINIT"}),
            0)
      << k.symStart;
  TVQTYPE *t = k.t();
  const TvqCompiler &c = t->comp;
  const int32_t *pass = blk_i(k.wh(), t, t->varBlk[VT_INDEX]);
  const int32_t *state = blk_i(k.wh(), t, t->varBlk[VT_STATUS]);
  int32_t first = iget(k.wh(), t, ina_ntr(t->comp), 1);
  // Elements of S: X(A), Y(A), X(B), Y(B).
  EXPECT_EQ(state[first - 1], 6);
  EXPECT_EQ(pass[first - 1], 0);
  EXPECT_EQ(pass[first + 1], 0);
  EXPECT_EQ(pass[first], TVQ_MAXINT);  // a starting value is no data
  ASSERT_EQ(c.numScalars, 1);
  EXPECT_EQ(state[0], 5);  // asked at run time, data all the same
  EXPECT_EQ(pass[0], 0);
}

}  // namespace


namespace {

// The compile entry passes its outline level on to the statement compiler:
// named sections compile under an outline and are a syntax error without.
TEST(CompileEntry, NamedSectionsFollowTheOutlineLevel) {
  for (int32_t view : {0, 1}) {
    testhost::reset();
    std::unique_ptr<TVQTYPE> tvq{new TVQTYPE()};
    std::vector<int32_t> heap(1 << 20);
    TVQTYPE *t = tvq.get();
    std::memset(t, 0, sizeof(TVQTYPE));
    INIT(t);
    int32_t bytes = static_cast<int32_t>(heap.size() * 4);
    TAVRHEAPSZ(t, &bytes);
    INTMEM(heap.data(), t);
    forget_model_blocks(t);
    t->wsInt[P_ERRDLG] = 0;
    t->parInt[P_ERRDLG] = 0;
    CREATEPEXOR(t);
    std::string text = "SETS S1:\rS /MON..WED/: X;\rENDSETS\rDATA D1:\rX = 1 2 3;\rENDDATA\rMIN = @SUM( S: X);\r";
    int32_t one = 1, cap = static_cast<int32_t>(text.size());
    LOADMODEL(heap.data(), t, text.c_str(), &one, &cap);
    EXPECT_EQ(COMPILE(heap.data(), t, &view), view == 1 ? -1 : 0) << view;
    if (view == 1) {
      EXPECT_EQ(iget(heap.data(), t, ihsm_nmems(t->comp), 1), 3);
    }
    RLSCOMPANDGEN(heap.data(), t);
    DELETEPEXOR(t);
  }
}

}  // namespace
