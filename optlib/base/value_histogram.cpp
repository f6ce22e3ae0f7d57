/*
 * value_histogram.cpp - how a per-column and a per-row count (pivot
 * activity, nonzeros per column and row) are distributed, printed as two
 * histograms through the model's log.
 */
#include <climits>
#include <vector>

#include "base/model.h"
#include "base/optimize.h"
#include "pexor.h"
#include "spex/histogram.h"

namespace {

void one_histogram(PXmodel *m, int count, const void *values, const char *title, int extra, double weight,
                   bool print, int elemType) {
  if (values == nullptr || count < 1) return;
  std::vector<int> counts(128);
  std::vector<double> binmin(128), binmax(128);
  int nbins = 0;  // chosen from the data
  const int maximum = elemType == 8 ? INT_MIN : extra;
  // The histogram's own error ends only this report.
  if (pxi::px_histogram(count, values, nullptr, -1.0, -1.0, pxi::kHistCubeRoot, &nbins, counts.data(), nullptr,
                        binmin.data(), binmax.data(), nullptr, nullptr, elemType, maximum) != 0)
    return;
  if (print) pxi::px_histogram_log(m, title, &nbins, counts.data(), binmin.data(), binmax.data(), weight);
}

}  // namespace

void pxi_log_value_histogram(PXmodel *m, void * /*work*/, const void *colValues, const char *colTitle, int colExtra,
                             double colWeight, const void *rowValues, const char *rowTitle, int rowExtra,
                             double rowWeight, int print, int elemType) {
  if (m == nullptr) return;
  if (print) (void)PXlogmod(m, 1, "%s\n", "");
  if (elemType != 4 && elemType != 8) return;  // neither array can be read
  one_histogram(m, m->n_vars, colValues, colTitle, colExtra, colWeight, print != 0, elemType);
  one_histogram(m, m->n_cons, rowValues, rowTitle, rowExtra, rowWeight, print != 0, elemType);
}
