// Histograms: the bin count chosen by each rule, integral widths, the edges,
// weights turned into probabilities, the two-call protocol of the export,
// errors; and the nonzero histograms the LP path logs on request.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"
#include "spex/histogram.h"

namespace {

struct Hist {
  int rc = 0, k = 0;
  std::vector<int> counts;
  std::vector<double> left, right, weights, lo, hi;
};

Hist build(const std::vector<double> &v, int nbins = 0, double low = 0.0, double high = 0.0,
           int rule = pxi::kHistCubeRoot) {
  Hist h;
  h.k = nbins;
  const size_t cap = 128;
  h.counts.assign(cap, -1);
  h.left.assign(cap, 0.0);
  h.right.assign(cap, 0.0);
  h.weights.assign(cap, 0.0);
  h.lo.assign(cap, 0.0);
  h.hi.assign(cap, 0.0);
  h.rc = pxi::px_histogram(static_cast<int>(v.size()), v.data(), nullptr, low, high, rule, &h.k, h.counts.data(),
                           h.weights.data(), h.lo.data(), h.hi.data(), h.left.data(), h.right.data(), 8, INT_MIN);
  if (h.rc == 0) {
    h.counts.resize(h.k);
    h.left.resize(h.k);
    h.right.resize(h.k);
  }
  return h;
}

std::vector<double> range_values(int from, int to, int repeat = 1) {
  std::vector<double> v;
  for (int r = 0; r < repeat; ++r)
    for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

TEST(Histogram, BinCountRules) {
  // Few distinct values on a grid: one bin per value.
  Hist a = build({1, 2, 2, 3});
  ASSERT_EQ(a.rc, 0);
  EXPECT_EQ(a.counts, (std::vector<int>{1, 2, 1}));
  // 1000 distinct fractional values: the cube-root rule, 15 bins.
  std::vector<double> frac;
  for (int i = 0; i < 1000; ++i) frac.push_back(i * 0.731 + 0.25);
  Hist b = build(frac);
  ASSERT_EQ(b.rc, 0);
  EXPECT_EQ(b.k, 15);
  // The integers 0..999: 15 bins of the integral width 67.
  Hist c = build(range_values(0, 999));
  ASSERT_EQ(c.rc, 0);
  EXPECT_EQ(c.k, 15);
  EXPECT_NEAR(c.right.back() - c.left.front(), 15 * 67, 1e-9);
  EXPECT_NEAR(c.right.back(), 15 * 67 - 1e-13, 1e-9);
  // 0..20 each 1000 times: the bins shrink to one per integer.
  Hist d = build(range_values(0, 20, 1000));
  ASSERT_EQ(d.rc, 0);
  EXPECT_EQ(d.k, 21);
  for (int count : d.counts) EXPECT_EQ(count, 1000);
  // A million values would take 150 bins: capped at 100.
  std::vector<double> many(1000000);
  for (size_t i = 0; i < many.size(); ++i) many[i] = std::sqrt(static_cast<double>(i)) + 0.5;
  Hist e = build(many);
  ASSERT_EQ(e.rc, 0);
  EXPECT_EQ(e.k, 100);
}

TEST(Histogram, GivenRangeAndCount) {
  // A value at the top edge falls into the last bin; each value once.
  Hist h = build({0.0, 0.25, 0.5, 1.0}, 2, 0.0, 1.0);
  ASSERT_EQ(h.rc, 0);
  EXPECT_EQ(h.counts, (std::vector<int>{2, 2}));
  EXPECT_EQ(h.left, (std::vector<double>{0.0, 0.5}));
  EXPECT_EQ(h.right, (std::vector<double>{0.5, 1.0}));
  EXPECT_EQ(h.weights[0], 0.5);  // relative frequency without weights
  EXPECT_EQ(h.lo[1], 0.5);
  EXPECT_EQ(h.hi[1], 1.0);
  // A range that does not enclose the data.
  EXPECT_EQ(build({0.2, 1.5}, 2, 0.0, 1.0).rc, 2025);
  EXPECT_EQ(build({0.2}, 2, 1.0, 0.0).rc, 2025);
}

TEST(Histogram, ExportTwoCallsWeightsAndErrors) {
  std::vector<double> v = {1, 2, 2, 3};
  std::vector<double> w = {1, 1, 1, 5};
  int k = 0;
  ASSERT_EQ(PXgetHistogram(nullptr, 4, v.data(), w.data(), 0, 0, &k, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            0);
  ASSERT_EQ(k, 3);  // only the count on the first call
  std::vector<int> counts(k);
  std::vector<double> probs(k);
  ASSERT_EQ(PXgetHistogram(nullptr, 4, v.data(), w.data(), 0, 0, &k, counts.data(), probs.data(), nullptr, nullptr,
                           nullptr, nullptr),
            0);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
  EXPECT_DOUBLE_EQ(probs[0], 0.125);
  EXPECT_DOUBLE_EQ(probs[1], 0.25);
  EXPECT_DOUBLE_EQ(probs[2], 0.625);
  std::vector<double> neg = {1, -1, 1, 1};
  EXPECT_EQ(PXgetHistogram(nullptr, 4, v.data(), neg.data(), 0, 0, &k, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            2025);
  EXPECT_EQ(PXgetHistogram(nullptr, 0, v.data(), nullptr, 0, 0, &k, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            2025);
  EXPECT_EQ(PXgetHistogram(nullptr, 4, nullptr, nullptr, 0, 0, &k, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            2010);
}

TEST(Histogram, IntegerCountsUpToAMaximum) {
  const std::vector<int> v = {0, 1, 1, 2, 2, 2};
  int k = 0;
  std::vector<int> counts(8);
  ASSERT_EQ(pxi::px_histogram(6, v.data(), nullptr, -1.0, -1.0, pxi::kHistCubeRoot, &k, counts.data(), nullptr,
                              nullptr, nullptr, nullptr, nullptr, 4, 2),
            0);
  ASSERT_EQ(k, 3);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 3);
  const std::vector<int> bad = {0, 5};
  EXPECT_EQ(pxi::px_histogram(2, bad.data(), nullptr, -1.0, -1.0, 1, &k, counts.data(), nullptr, nullptr, nullptr,
                              nullptr, nullptr, 4, 2),
            2025);
}

class NonzeroHistogram : public pxtest::ModelFixture {};

void collect(pPXmodel, char *text, void *data) { *static_cast<std::string *>(data) += text; }

TEST_F(NonzeroHistogram, LpModeBitOneLogsColumnAndRowCounts) {
  // max x + y, x + y <= 4, x <= 3: columns have 2 and 1 nonzeros, rows 2 and 1.
  const double c[] = {1, 1}, b[] = {4, 3}, lb[] = {0, 0}, ub[] = {1e30, 1e30}, val[] = {1, 1, 1};
  const int beg[] = {0, 2, 3}, rows[] = {0, 1, 0};
  ASSERT_EQ(PXloadLPData(model_, 2, 2, -1, 0.0, const_cast<double *>(c), const_cast<double *>(b),
                         const_cast<char *>("LL"), 3, const_cast<int *>(beg), nullptr, const_cast<double *>(val),
                         const_cast<int *>(rows), const_cast<double *>(lb), const_cast<double *>(ub)),
            0);
  std::string log;
  ASSERT_EQ(PXsetModelLogfunc(model_, collect, &log), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_XMODE, 1), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, 0), 0);  // the matrix as loaded
  int status = 0;
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_FREE, &status), 0);
  EXPECT_EQ(status, PX_STATUS_BASIC_OPTIMAL);
  double obj = 0.0;
  ASSERT_EQ(PXgetInfo(model_, PX_DINFO_POBJ, &obj), 0);
  EXPECT_NEAR(obj, 4.0, 1e-9);
  EXPECT_NE(log.find("Col Nonzero Hist. (geomean:1)"), std::string::npos) << log;
  EXPECT_NE(log.find("Row Nonzero Hist. (geomean:1)"), std::string::npos) << log;
  EXPECT_NE(log.find("000000 ["), std::string::npos) << log;
}

}  // namespace
