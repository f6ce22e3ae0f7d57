// Services of the instruction-list module used by its neighbours: the
// difference measure behind the interval touching test, work code parts of
// the reformulation, and the record's cut and pair stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "nlp/ivl.h"
#include "nlp/lnz_int.h"

namespace {

using namespace pxnlp;

TEST(RelDiff, ModesTable) {
  struct Case {
    int mode;
    double a, b, tol, want;
  };
  const Case cases[] = {
      {0, 5.0, 3.0, 1e-10, 2.0},        // plain difference
      {0, 3.0, 5.0, 100.0, -2.0},       // mode 0 ignores the tolerance
      {1, 5.0, 3.0, 1e-10, 0.4},        // relative to max(|a|, |b|)
      {1, -8.0, 2.0, 1e-10, -1.25},     // magnitudes, not values
      {1, 5.0, 3.0, 10.0, 2.0},         // max below tol: plain
      {1, 5.0, 3.0, 5.0, 0.4},          // max equal to tol: relative
      {2, 5.0, 3.0, 1e-10, 0.4},        // relative smaller
      {2, 0.5, 0.25, 1e-10, 0.25},      // plain smaller than relative 0.5
      {2, 0.5, 0.25, 1.0, 0.25},        // below tol: plain
      {2, 1.0, -1.0, 1e-10, 2.0},       // m = 1: plain and relative agree
      {2, 1.0, 0.0, 1e-10, 1.0},        // tie
      {3, 5.0, 3.0, 1e-10, 0.0},        // unknown modes give 0
      {-1, 5.0, 3.0, 1e-10, 0.0},
  };
  for (const Case &c : cases)
    EXPECT_NEAR(gop_rel_diff(c.mode, c.a, c.b, c.tol), c.want, 1e-15)
        << "mode " << c.mode << " a " << c.a << " b " << c.b;
}

TEST(RelDiff, TouchingCountsRelativeGapsOnLargeEnds) {
  // p below q by 1e-10 relative to a large magnitude touches; by 1e-9 not.
  double q = 1e6;
  EXPECT_GE(gop_rel_diff(2, q - 0.5e-4, q, 1e-10), -1e-10);
  EXPECT_LT(gop_rel_diff(2, q - 1e-2, q, 1e-10), -1e-10);
  // Near zero the plain difference decides.
  EXPECT_GE(gop_rel_diff(2, -0.5e-10, 0.0, 1e-10), -1e-10);
  EXPECT_LT(gop_rel_diff(2, -1e-9, 0.0, 1e-10), -1e-10);
}

TEST(WorkCodePart, CreateGivesABuildablePartAndFreeNullsIt) {
  CodePart *cp = nullptr;
  ASSERT_EQ(nlp_code_part_create(&cp, 3), kOk);
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->rowcap, 3);
  EXPECT_EQ(cp->codecap, 30);
  EXPECT_EQ(cp->nrows, 0);
  EXPECT_EQ(cp->codelen, 0);
  // The builder can write a row into it: x0 + 2 closed as a row.
  ASSERT_EQ(lnz_push_op(*cp, EP_PUSH_VAR, 0), kOk);
  ASSERT_EQ(lnz_push_op(*cp, EP_PUSH_NUM, 0), kOk);
  ASSERT_EQ(lnz_push_op(*cp, EP_PLUS, 0), kOk);
  ASSERT_EQ(lnz_begin_row(*cp, 'L'), kOk);
  EXPECT_EQ(cp->codelen, 5);
  // Re-creating an existing part resets it to the new capacity.
  ASSERT_EQ(nlp_code_part_create(&cp, 1), kOk);
  EXPECT_EQ(cp->codecap, 10);
  EXPECT_EQ(cp->codelen, 0);
  EXPECT_EQ(cp->nrows, 0);
  EXPECT_EQ(nlp_code_part_free(&cp), kOk);
  EXPECT_EQ(cp, nullptr);
  EXPECT_EQ(nlp_code_part_free(&cp), kOk);  // null accepted
  EXPECT_EQ(nlp_code_part_create(nullptr, 2), kErrNull);
}

TEST(CutStore, RenumberFollowsDeletedConstraintsAndDropsTheirCuts) {
  NlpCutStore s;
  for (int row : {0, 2, 3, 2, 7}) {
    NlpCutEntry e;
    e.row = row;
    e.value = row * 10.0;
    e.coefs = {static_cast<double>(row)};
    s.cuts.push_back(e);
  }
  // Constraint 2 deleted; 7 lies outside the map and counts as deleted.
  ASSERT_NO_FATAL_FAILURE(nlp_cut_store_renumber(s, {0, 1, -1, 2}));
  ASSERT_EQ(s.cuts.size(), 2u);
  EXPECT_EQ(s.cuts[0].row, 0);
  EXPECT_EQ(s.cuts[1].row, 2);
  EXPECT_DOUBLE_EQ(s.cuts[1].value, 30.0);  // the entry travels with its row
  ASSERT_EQ(s.cuts[1].coefs.size(), 1u);
  EXPECT_DOUBLE_EQ(s.cuts[1].coefs[0], 3.0);
}

TEST(PairStore, PackedLowerTriangleLookupIsSymmetric) {
  // Group of variables 4, 9, 6: pairs (9,4) = 0, (6,6) = 1, (6,4) = -1.
  NlpPairGroup g;
  g.nvars = 3;
  g.list = {4, 9, 6, /*0,0*/ -1, /*1,0*/ 0, /*1,1*/ -1, /*2,0*/ -1, /*2,1*/ -1, /*2,2*/ 1};
  EXPECT_EQ(nlp_pair_of(g, 1, 0), 0);
  EXPECT_EQ(nlp_pair_of(g, 0, 1), 0);
  EXPECT_EQ(nlp_pair_of(g, 2, 2), 1);
  EXPECT_EQ(nlp_pair_of(g, 0, 2), -1);
  EXPECT_EQ(nlp_pair_of(g, 3, 0), -1);
  EXPECT_EQ(nlp_pair_of(g, -1, 0), -1);
}

}  // namespace

namespace {

using namespace pxnlp;

// Operands for the n-ary images: three intervals, one unbounded above.
TEST(IntervalNary, SumMeanMinMaxEncloseSampledValues) {
  const double L[] = {-1.5, 0.25, 2.0};
  const double H[] = {0.5, 0.75, 1e300};
  struct Op {
    const char *name;
    void (*f)(double *, double *, int);
    double (*point)(const double *, int);
  };
  auto sum = [](const double *x, int n) { double s = 0; for (int i = 0; i < n; ++i) s += x[i]; return s; };
  const Op ops[] = {
      {"sum", ivl_sum_n, sum},
      {"avg", ivl_avg_n, [](const double *x, int n) {
         double s = 0; for (int i = 0; i < n; ++i) s += x[i]; return s / n; }},
      {"min", ivl_min_n, [](const double *x, int n) { return *std::min_element(x, x + n); }},
      {"max", ivl_max_n, [](const double *x, int n) { return *std::max_element(x, x + n); }},
  };
  for (const Op &op : ops) {
    double lo[3], hi[3];
    std::copy(L, L + 3, lo);
    std::copy(H, H + 3, hi);
    op.f(lo, hi, 3);
    for (int k = 0; k <= 20; ++k) {
      double t = k / 20.0, x[3];
      for (int i = 0; i < 3; ++i) x[i] = L[i] + t * (std::min(H[i], 50.0) - L[i]);
      double v = op.point(x, 3);
      EXPECT_LE(lo[0], v) << op.name;
      EXPECT_GE(hi[0], v) << op.name;
    }
    if (op.f != ivl_min_n) {
      EXPECT_GE(hi[0], 1e300) << op.name << ": the unbounded end stays unbounded";
    }
  }
  // Tight where the answer is exact; sums round outward.
  double lo[3] = {-1.5, 0.25, 2.0}, hi[3] = {0.5, 0.75, 3.0};
  ivl_min_n(lo, hi, 3);
  EXPECT_EQ(lo[0], -1.5);
  EXPECT_EQ(hi[0], 0.5);
  double slo[2] = {0.1, 0.2}, shi[2] = {0.1, 0.2};
  ivl_sum_n(slo, shi, 2);
  EXPECT_LE(slo[0], 0.1 + 0.2);
  EXPECT_GE(shi[0], 0.1 + 0.2);
  EXPECT_LT(shi[0] - slo[0], 1e-14);
}

TEST(IntervalNary, WrapIndexEnclosesIntegerSamplesAndSkipsNullEnds) {
  struct Box {
    double ilo, ihi, slo, shi;
  };
  const Box boxes[] = {{1, 1, 3, 3}, {7, 7, 3, 3}, {1, 10, 3, 3}, {4, 9, 2, 5}, {-3, 2, 4, 4}};
  for (const Box &b : boxes) {
    double lo = 0, hi = 0;
    ivl_wrap_index(b.ilo, b.ihi, b.slo, b.shi, &lo, &hi);
    for (int i = static_cast<int>(b.ilo); i <= static_cast<int>(b.ihi); ++i)
      for (int s = static_cast<int>(b.slo); s <= static_cast<int>(b.shi); ++s) {
        double v = i - s * std::trunc((i - 1.0) / s);
        EXPECT_LE(lo, v) << "index " << i << " size " << s;
        EXPECT_GE(hi, v) << "index " << i << " size " << s;
      }
  }
  double lo = 0;
  ivl_wrap_index(7, 7, 3, 3, &lo, nullptr);  // 7 wraps to 1
  EXPECT_NEAR(lo, 1.0, 1e-12);
  double hi = 0;
  ivl_wrap_index(7, 7, 3, 3, nullptr, &hi);
  EXPECT_NEAR(hi, 1.0, 1e-12);
}

}  // namespace

namespace {

TEST(RoundInt, IntegerPartWithNearIntegerCarryAndSaturation) {
  struct Case {
    double x;
    int32_t want;
  };
  const Case cases[] = {
      {0.0, 0},          {2.9999, 2},        {2.99999999995, 3}, {3.0, 3},
      {7.5, 7},          {2147483646.2, 2147483646},          {2147483647.0, 2147483647},
      {1e300, 2147483647}, {std::nan(""), 2147483647},
  };
  for (const Case &c : cases) EXPECT_EQ(pxnlp::lnz_round_int(c.x), c.want) << c.x;
}

}  // namespace
