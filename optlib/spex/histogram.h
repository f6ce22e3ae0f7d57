/*
 * histogram.h - histograms of a value vector: the bin count chosen from the
 * data or given, equal-width bins, counts, weights and the range of each
 * bin, and the star chart that reports one through a model's log.
 */
#ifndef PX_SPEX_HISTOGRAM_H
#define PX_SPEX_HISTOGRAM_H

#include <climits>

struct pxModel;

namespace pxi {

/* Bin-count rules of px_histogram when the count is chosen. */
enum HistogramRule { kHistCubeRoot = 1, kHistNormalReference = 2, kHistDistinctValues = 3 };

/* The histogram of n values: doubles when elemSize is 8 or maximum is
   INT_MIN, else ints in [0, maximum]. *nbins > 0 fixes the count; 0 (or a
   negative count) chooses it by the rule. low == high takes the data's
   range. Every output array may be null. Returns 0 or an error code (2001,
   2015, 2025). */
[[nodiscard]] int px_histogram(int n, const void *values, const double *weights, double low, double high, int rule,
                               int *nbins, int *counts, double *binweights, double *binmin, double *binmax,
                               double *left, double *right, int elemSize, int maximum);

/* Logs a chart of the counts under a title line through the model's log. */
void px_histogram_log(pxModel *m, const char *title, const int *nbins, const int *counts, const double *binmin,
                      const double *binmax, double geomean);

}  // namespace pxi

#endif
