/*
 * model_fixture.h - a test fixture holding one library environment and one
 * model, with a loader of small LPs written as dense rows.
 */
#ifndef PX_TEST_MODEL_FIXTURE_H
#define PX_TEST_MODEL_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pexor.h"

namespace pxtest {

// Column-wise form of dense rows A (m x n): starts beg[0..n], row indices and
// values of the nonzero entries.
inline void dense_columns(const std::vector<std::vector<double>> &A, int n, std::vector<int> &beg,
                          std::vector<int> &idx, std::vector<double> &val) {
  const int m = static_cast<int>(A.size());
  beg.assign(n + 1, 0);
  idx.clear();
  val.clear();
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < m; ++i)
      if (A[i][j] != 0) {
        idx.push_back(i);
        val.push_back(A[i][j]);
      }
    beg[j + 1] = static_cast<int>(idx.size());
  }
}

class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = -1;
    env_ = PXcreateEnv(&err, nullptr);
    ASSERT_NE(env_, nullptr) << err;
    model_ = PXcreateModel(env_, &err);
    ASSERT_NE(model_, nullptr) << err;
  }
  void TearDown() override {
    if (model_) (void)PXdeleteModel(&model_);
    if (env_) (void)PXdeleteEnv(&env_);
  }
  // Loads rows x cols dense data (zero entries skipped).
  void load(int sense, std::vector<double> c, std::vector<std::vector<double>> A,
            std::vector<double> b, std::string types, std::vector<double> lb,
            std::vector<double> ub) {
    int m = static_cast<int>(A.size()), n = static_cast<int>(c.size());
    std::vector<int> beg, rows;
    std::vector<double> val;
    dense_columns(A, n, beg, rows, val);
    ASSERT_EQ(PXloadLPData(model_, m, n, sense, 0.0, c.data(), b.data(), types.data(),
                           static_cast<int>(val.size()), beg.data(), nullptr, val.data(),
                           rows.data(), lb.data(), ub.data()),
              0);
  }
  pPXenv env_ = nullptr;
  pPXmodel model_ = nullptr;
};

}  // namespace pxtest

#endif
