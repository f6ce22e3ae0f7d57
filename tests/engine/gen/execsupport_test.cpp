// Executor support: format templates, operand kinds and element bounds.
#include <cstring>
#include <string>

#include "gen_fixture.h"

namespace {

TEST(ExecSupport, FormatTemplates) {
  struct Case { const char *in; int32_t numeric; int32_t valid; const char *after; };
  const Case cases[] = {
      {"%5.2f", -1, -1, "%5.2f"}, {"%5.2s", -1, 0, nullptr},  {"%123f", -1, 0, nullptr},
      {"%-8.3E", -1, -1, "%-8.3E"}, {"%8.3fx", -1, 0, nullptr}, {"%F", -1, -1, "%f"},
      {"5.2f", -1, 0, nullptr},   {"%s", 0, -1, "%s"},        {"%5.2f", 0, 0, nullptr},
      {"%", -1, -1, "%"},         {"%8", -1, -1, "%8"},       {"%8.3", -1, -1, "%8.3"},
      {"%-10S", 0, -1, "%-10s"},  {"%5.123g", -1, 0, nullptr},
  };
  for (const Case &c : cases) {
    char buf[800] = {};
    std::strcpy(buf, c.in);
    int32_t numeric = c.numeric;
    EXPECT_EQ(CHKFMTTEMPLATE(buf, sizeof buf, &numeric), c.valid) << c.in;
    if (c.after) {
      EXPECT_STREQ(buf, c.after) << c.in;
    }
  }
}

struct Elements : GenModel {
  Elements() {
    int32_t wanted = 16, st = 0;
    GROWVARS(wh(), t(), &wanted, &st);
    EXPECT_EQ(st, 0);
  }
  double &lb(int32_t e) { return blk_d(wh(), t(), t()->varBlk[VT_LB])[e - 1]; }
  double &ub(int32_t e) { return blk_d(wh(), t(), t()->varBlk[VT_UB])[e - 1]; }
  double &val(int32_t e) { return blk_d(wh(), t(), t()->varBlk[VT_VALUE])[e - 1]; }
  int32_t &state(int32_t e) { return blk_i(wh(), t(), t()->varBlk[VT_STATUS])[e - 1]; }
  int32_t bound(int32_t e, double l, double u) {
    int32_t st = -1;
    APPLYBOUNDS(wh(), t(), &e, &l, &u, &st);
    return st;
  }
};

TEST(ExecSupport, CombineKinds) {
  Elements g;
  g.state(1) = 4;
  g.state(2) = 0;
  struct Case { int32_t k1, r1, k2, r2, want; };
  const Case cases[] = {{KIND_NUM, -1, KIND_ELEM, 1, KIND_NUM},
                        {KIND_NUM, -1, KIND_ELEM, 2, KIND_VARDEP},
                        {KIND_VARDEP, -1, KIND_NUM, -1, KIND_VARDEP}};
  for (const Case &c : cases) {
    int32_t kinds[2] = {c.k1, c.k2}, refs[2] = {c.r1, c.r2}, n = 2;
    COMBINEKINDS(g.wh(), g.t(), kinds, refs, &n);
    EXPECT_EQ(kinds[0], c.want);
    EXPECT_EQ(refs[0], -1);
  }
  int32_t kinds[1] = {KIND_ELEM}, refs[1] = {2}, n = 0;
  COMBINEKINDS(g.wh(), g.t(), kinds, refs, &n);
  EXPECT_EQ(kinds[0], KIND_NUM);
}

TEST(ExecSupport, BoundsNarrowAndFree) {
  Elements g;
  const double inf = g.t()->inf;
  g.lb(3) = 0;
  g.ub(3) = inf;
  g.val(3) = 9;
  g.state(3) = 0;
  EXPECT_EQ(g.bound(3, -5, 5), 0);
  EXPECT_EQ(g.lb(3), -5);
  EXPECT_EQ(g.ub(3), 5);
  EXPECT_EQ(g.val(3), 5);  // moved into the bounds
  EXPECT_EQ(g.bound(3, 0, 10), 0);
  EXPECT_EQ(g.lb(3), 0);
  EXPECT_EQ(g.ub(3), 5);
  EXPECT_EQ(g.bound(3, 6, 7), 2);
  EXPECT_EQ(g.ub(3), 5);
  EXPECT_EQ(g.bound(3, 0, 2 * inf), 1);
  // Free: stored as (0, -INF) and marked free while it has no value.
  g.lb(4) = 0;
  g.ub(4) = inf;
  g.state(4) = 0;
  EXPECT_EQ(g.bound(4, 0, -inf), 0);
  EXPECT_EQ(g.lb(4), 0);
  EXPECT_EQ(g.ub(4), -inf);
  EXPECT_EQ(g.state(4), 1);
  // A free element takes the next bounds as they come.
  EXPECT_EQ(g.bound(4, -3, inf), 0);
  EXPECT_EQ(g.lb(4), -3);
  EXPECT_EQ(g.ub(4), inf);
}

}  // namespace
