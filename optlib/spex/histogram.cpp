/*
 * histogram.cpp - histograms of a value vector (see histogram.h) and the
 * exported PXgetHistogram.
 *
 * The bin count, when not given, comes from one of three rules: the
 * cube-root rule, the normal-reference rule, or, for data with few distinct
 * values on a regular grid, the smallest count whose equal-width bins keep
 * the distinct values apart. Integral data gets integral bin widths so that
 * no bin straddles an integer unevenly.
 */
#include "spex/histogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "base/model.h"
#include "pexor.h"

namespace pxi {

namespace {

constexpr int kErrMemory = 2001;
constexpr int kErrNull = 2010;
constexpr int kErrInternal = 2015;
constexpr int kErrInput = 2025;
constexpr double kEdgeSlack = 1e-13;
constexpr double kLastBinTolerance = 3.162277660168379e-07;
constexpr int kMaxAutoBins = 100;
constexpr int kMaxStarColumn = 600;

bool is_integral(double v) {
  double ip = 0.0;
  const double f = std::fabs(std::modf(v, &ip));
  if (f < 0.5) return f <= 1e-8;
  if (f > 0.5) return 1.0 - f <= 1e-8;
  return false;
}

int cube_root_rule(int n) { return static_cast<int>(std::floor(1.5 * std::cbrt(static_cast<double>(n)) + 0.5)); }

/* The distinct-value rule; -1 asks for the cube-root rule instead. */
int distinct_value_rule(const std::vector<double> &v, double R, double S, int D, double gapTol, int *nbins,
                        int *status) {
  const int n = static_cast<int>(v.size());
  if (n >= 5000) return -1;
  const int G = std::max(1, static_cast<int>(std::floor(R / S + 0.9999999999999778)));
  std::vector<double> d{v[0]};
  for (int i = 1; i < n; ++i)
    if (v[i] - v[i - 1] > gapTol) d.push_back(v[i]);
  if (static_cast<int>(d.size()) != D) {
    *nbins = G;
    *status = kErrInternal;
    return 0;
  }
  if (G - D < 2) return G;
  std::vector<double> p(D);
  for (int j = 0; j < D; ++j) p[j] = (d[j] - d[0]) / R;
  p[D - 1] = 1.0;
  int best = 0, firstSeparating = 0;
  for (int X = D; X <= G - 1; ++X) {
    bool separates = true;
    for (int j = 0; j + 1 < D && separates; ++j)
      separates = std::floor(p[j + 1] * X) > std::floor(p[j] * X);
    if (!separates) continue;
    if (firstSeparating == 0) firstSeparating = X;
    if (best == 0 && (R / X) / S < 2.0) best = X;
  }
  return best != 0 ? best : firstSeparating;
}

}  // namespace

int px_histogram(int n, const void *values, const double *weights, double low, double high, int rule, int *nbins,
                 int *counts, double *binweights, double *binmin, double *binmax, double *left, double *right,
                 int elemSize, int maximum) {
  if (values == nullptr || nbins == nullptr) return kErrNull;
  if (n < 1) return kErrInput;
  const bool doubles = elemSize == 8 || maximum == INT_MIN;
  // 1. Values (and weights) in ascending order of value.
  std::vector<int> order(static_cast<size_t>(n));
  std::vector<double> v(static_cast<size_t>(n)), u(static_cast<size_t>(n), 1.0);
  std::iota(order.begin(), order.end(), 0);
  auto value = [&](int i) {
    return doubles ? static_cast<const double *>(values)[i] : static_cast<double>(static_cast<const int *>(values)[i]);
  };
  if (!doubles) {
    for (int i = 0; i < n; ++i) {
      const int key = static_cast<const int *>(values)[i];
      if (key < 0 || key > maximum) return kErrInput;
    }
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return value(a) < value(b); });
  for (int a = 0; a < n; ++a) {
    v[a] = value(order[a]);
    if (weights) u[a] = weights[order[a]];
  }
  // 2. Range, integrality, distinct values and the smallest gap.
  const double lo = v.front(), hi = v.back();
  const double gapTol = (hi - lo) * 1e-8;
  bool integral = true;
  int D = 1;
  double S = 1e30;
  for (int i = 0; i < n; ++i) {
    if (!is_integral(v[i])) integral = false;
    if (i > 0 && v[i] - v[i - 1] > gapTol) {
      ++D;
      S = std::min(S, v[i] - v[i - 1]);
    }
  }
  // 3. The range of the bins.
  if (low == high) {
    low = lo - kEdgeSlack;
    high = hi + kEdgeSlack;
  } else if (low > high || hi - high > kEdgeSlack || lo - low < -kEdgeSlack) {
    return kErrInput;
  }
  const double R = high - low;
  // 4. Bin count and width.
  int k = 0;
  double w = 0.0;
  if (*nbins > 0) {
    k = *nbins;
    w = R / k;
  } else {
    // A negative count is taken as a request to choose, like 0.
    int inForce = rule;
    if (D < 15 && std::floor(R / S + 0.999999) < 30) inForce = kHistDistinctValues;
    if (inForce == kHistNormalReference) {
      double mean = 0.0, ss = 0.0;
      for (double x : v) mean += x;
      mean /= n;
      for (double x : v) ss += (x - mean) * (x - mean);
      const double sigma = n > 1 ? std::sqrt(ss / (n - 1)) : 0.0;
      // Without spread the rule has no scale: the cube-root rule stands in.
      k = sigma > 0.0 ? static_cast<int>(std::min(1e9, std::cbrt(static_cast<double>(n)) * R / (3.49 * sigma)))
                      : cube_root_rule(n);
    } else if (inForce == kHistDistinctValues) {
      int status = 0;
      k = distinct_value_rule(v, R, S, D, gapTol, nbins, &status);
      if (status != 0) return status;
      if (k < 0) {
        inForce = kHistCubeRoot;
        k = cube_root_rule(n);
      }
    } else {
      k = cube_root_rule(n);
    }
    k = std::min(std::max(k, 1), kMaxAutoBins);
    w = R / k;
    if (integral && inForce != kHistDistinctValues) {
      w = std::floor(w) + 1.0;
      while (k > 1 && hi < (k - 1) * w + low) --k;
    }
    high = k * w + low;
    *nbins = k;
  }
  // 5. Edges and empty bins.
  for (int i = 0; i < k; ++i) {
    if (counts) counts[i] = 0;
    if (binweights) binweights[i] = 0.0;
    if (binmin) binmin[i] = 1e30;
    if (binmax) binmax[i] = -1e30;
  }
  // 6. Each value into its bin; a value at the top edge goes into the last.
  std::vector<int> tally(static_cast<size_t>(k), 0);
  for (int a = 0; a < n; ++a) {
    const double x = v[a];
    int b = static_cast<int>(std::floor(k * (x - low) / (high - low)));
    if (std::fabs(x - high) < kLastBinTolerance && b == k) b = k - 1;
    if (b < 0 || b >= k) return kErrInternal;
    ++tally[b];
    if (binweights && weights) binweights[b] += u[a];
    if (binmin) binmin[b] = std::min(binmin[b], x);
    if (binmax) binmax[b] = std::max(binmax[b], x);
  }
  // 7. Edges and relative frequencies.
  for (int i = 0; i < k; ++i) {
    if (counts) counts[i] = tally[i];
    if (left) left[i] = low + i * w;
    if (right) right[i] = low + i * w + w;
    if (binweights && !weights) binweights[i] = static_cast<double>(tally[i]) / n;
  }
  return 0;
}

namespace {

/* One chart line's prefix and stars; the line's value follows it. */
std::string chart_line(int i, double bar, double scale, const double *binmin, const double *binmax) {
  char buf[96];
  if (binmax && bar > 0.0)
    std::snprintf(buf, sizeof buf, "%06d [%13g,%13g] : ", i, binmin ? binmin[i] : 0.0, binmax[i]);
  else if (binmax)
    std::snprintf(buf, sizeof buf, "%06d [%13s,%13s] : ", i, "-", "-");
  else
    std::snprintf(buf, sizeof buf, "%06d [%13s,%13s] ", i, "NA", "NA");
  std::string line(buf);
  const int stars = static_cast<int>(bar / scale);
  if (stars == 0 && bar > 0.0) {
    line += '.';
  } else {
    for (int s = 0; s < stars; ++s) {
      if (static_cast<int>(line.size()) >= kMaxStarColumn) {
        line += "++";
        break;
      }
      line += '*';
    }
  }
  return line;
}

double chart_scale(const std::vector<double> &bars) {
  double longest = 0.0;
  for (double b : bars)
    if (b > 0.0) longest = std::max(longest, std::floor(b) + 1.0);
  return longest < 51.0 ? 1.0 : longest / 50.0;
}

}  // namespace

void px_histogram_log(pxModel *m, const char *title, const int *nbins, const int *counts, const double *binmin,
                      const double *binmax, double geomean) {
  if (nbins == nullptr || counts == nullptr || *nbins < 1) return;
  std::vector<double> bars(static_cast<size_t>(*nbins));
  for (int i = 0; i < *nbins; ++i) bars[i] = counts[i];
  const double scale = chart_scale(bars);
  (void)PXlogmod(m, 1, "%s (geomean:%g)\n", title ? title : "", geomean);
  for (int i = 0; i < *nbins; ++i) {
    (void)PXlogmod(m, 1, "%s (%g)", chart_line(i, bars[i], scale, binmin, binmax).c_str(), bars[i]);
    (void)PXlogmod(m, 1, "%s\n", "");
  }
}

}  // namespace pxi

int PXgetHistogram(pPXmodel pModel, int nSampSize, double *padVals, double *padWeights, double dHistLow,
                   double dHistHigh, int *pnBins, int *panBinCounts, double *padBinProbs, double *padBinLow,
                   double *padBinHigh, double *padBinLeftEdge, double *padBinRightEdge) {
  // The chart goes through the log of the model's stochastic data, which a
  // model without such data does not have: the model is not read here yet.
  (void)pModel;
  if (padVals == nullptr || pnBins == nullptr) return 2010;
  if (nSampSize < 1) return 2025;
  std::vector<double> normalised;
  if (padWeights) {
    double sum = 0.0;
    for (int i = 0; i < nSampSize; ++i) {
      if (padWeights[i] < 0.0) return 2025;
      sum += padWeights[i];
    }
    // Weights that sum to nothing give no probabilities.
    if (!(sum > 0.0)) return 2025;
    normalised.resize(static_cast<size_t>(nSampSize));
    for (int i = 0; i < nSampSize; ++i) normalised[i] = padWeights[i] / sum;
  }
  if (*pnBins == 0) {
    // Only the count: the caller sizes its arrays and asks again.
    return pxi::px_histogram(nSampSize, padVals, padWeights ? normalised.data() : nullptr, dHistLow, dHistHigh,
                             pxi::kHistCubeRoot, pnBins, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 8,
                             INT_MIN);
  }
  return pxi::px_histogram(nSampSize, padVals, padWeights ? normalised.data() : nullptr, dHistLow, dHistHigh,
                           pxi::kHistCubeRoot, pnBins, panBinCounts, padBinProbs, padBinLow, padBinHigh,
                           padBinLeftEdge, padBinRightEdge, 8, INT_MIN);
}
