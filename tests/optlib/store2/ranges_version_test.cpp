// Ranged rows turned into slack columns, the range query, the version texts
// and the master-model and set-state accessors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/alloc.h"
#include "base/model.h"
#include "base/ranges.h"
#include "pexor.h"

namespace {

class RangeSlacks : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    ASSERT_NE(env, nullptr);
    m = PXcreateModel(env, &err);
    ASSERT_NE(m, nullptr);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }

  // One column x0 with coefficient 1 in every row.
  void load(const char *types, const double *rhs, int n) {
    double c[1] = {1}, a[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int beg[2] = {0, n}, rows[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(PXloadLPData(m, n, 1, 1, 0, c, const_cast<double *>(rhs), const_cast<char *>(types),
                           n, beg, nullptr, a, rows, nullptr, nullptr),
              0);
  }

  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

TEST_F(RangeSlacks, RangedRowsBecomeEqualitiesWithBoundedSlacks) {
  // row: type, range, file flag -> slack coefficient, slack upper bound.
  struct Case {
    char type;
    double range;
    int flag;
    double coef, ub;
  };
  const Case cases[] = {
      {'L', 4, 1, +1, 4},   // 6 <= x <= 10
      {'G', -2, 1, -1, 2},  // |r| for inequalities
      {'E', -3, 1, +1, 3},  // equality may fall by 3
      {'E', 2, 1, -1, 2},   // equality may rise by 2
      {'L', 0, 0, 0, 0},    // not ranged: untouched
      {'G', 0, 1, -1, 0},   // flagged inequality without a value: zero-width slack
      {'N', 0, 1, 0, 0},    // a free row stays free
  };
  const int n = 7;
  char types[n + 1] = {};
  double rhs[n];
  int flags[n];
  for (int i = 0; i < n; ++i) {
    types[i] = cases[i].type;
    rhs[i] = 10;
    flags[i] = cases[i].flag;
  }
  load(types, rhs, n);
  ASSERT_EQ(PXI_CALLOC_DOUBLES(m->con_range, n), 0);
  for (int i = 0; i < n; ++i) m->con_range[i] = cases[i].range;

  ASSERT_EQ(pxi_ranges_to_slacks(m, flags), 0);
  ASSERT_EQ(m->n_vars, 1 + 5);
  EXPECT_EQ(m->model_stats->n_ranged, 5);

  int slack = 1;
  for (int i = 0; i < n; ++i) {
    char t = 0;
    double b = 0;
    ASSERT_EQ(PXgetLPConstraintDatai(m, i, &t, &b, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(b, 10) << i;
    if (cases[i].coef == 0) {
      EXPECT_EQ(t, cases[i].type) << i;
      continue;
    }
    EXPECT_EQ(t, 'E') << i;
    char vt = 0;
    double lb = -1, ub = -1, row_coef = 0;
    int nnz = 0, row = -1;
    ASSERT_EQ(PXgetLPVariableDataj(m, slack, &vt, nullptr, &lb, &ub, &nnz, &row, &row_coef), 0);
    EXPECT_EQ(vt, 'C');
    EXPECT_EQ(lb, 0) << i;
    EXPECT_EQ(ub, cases[i].ub) << i;
    ASSERT_EQ(nnz, 1) << i;
    EXPECT_EQ(row, i);
    EXPECT_EQ(row_coef, cases[i].coef) << i;
    char name[64] = {};
    ASSERT_EQ(PXgetVariableNamej(m, slack, name), 0);
    char want[16];
    std::snprintf(want, sizeof want, "slk%05d", slack - 1);
    EXPECT_STREQ(name, want);
    ++slack;
  }

  double r[n];
  ASSERT_EQ(PXgetRangeData(m, r), 0);
  EXPECT_EQ(r[0], 4);
  EXPECT_EQ(r[2], -3);
  EXPECT_EQ(PXgetRangeData(m, nullptr), 0);
}

TEST_F(RangeSlacks, NoRangesLeavesModelAlone) {
  const double rhs[2] = {1, 2};
  load("LG", rhs, 2);
  EXPECT_EQ(pxi_ranges_to_slacks(m, nullptr), 0);
  EXPECT_EQ(m->n_vars, 1);
  double r[2];
  EXPECT_EQ(PXgetRangeData(m, r), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetRangeData(nullptr, r), PXERR_ILLEGAL_NULL_POINTER);
  // Flags on equality rows alone do not make a range.
  int flags[2] = {0, 0};
  EXPECT_EQ(pxi_ranges_to_slacks(m, flags), 0);
  EXPECT_EQ(m->n_vars, 1);
}

TEST_F(RangeSlacks, SetStateStoresComplementAndChecksInput) {
  double c[2] = {1, 1}, b[1] = {1}, a[2] = {1, 1};
  int beg[3] = {0, 1, 2}, rows[2] = {0, 0};
  char t[2] = "L";
  ASSERT_EQ(PXloadLPData(m, 1, 2, 1, 0, c, b, t, 2, beg, nullptr, a, rows, nullptr, nullptr), 0);
  char st[2] = "1";
  int card[1] = {1}, sbeg[2] = {0, 2}, scols[2] = {0, 1};
  ASSERT_EQ(PXloadSETSData(m, 1, st, card, sbeg, scols), 0);
  ASSERT_EQ(m->n_sets, 1);

  EXPECT_EQ(PXsetSETSStatei(m, 0, 1), 0);
  EXPECT_EQ(m->set_state[0], 0);
  EXPECT_EQ(PXsetSETSStatei(m, 0, 0), 0);
  EXPECT_EQ(m->set_state[0], 1);
  EXPECT_EQ(PXsetSETSStatei(m, 0, 2), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(PXsetSETSStatei(m, 1, 0), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXsetSETSStatei(m, -1, 0), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXsetSETSStatei(nullptr, 0, 0), PXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(RangeSlacks, MasterModelFallsBackToParentsMaster) {
  int err = 0;
  PXmodel *parent = PXcreateModel(env, &err);
  PXmodel *top = PXcreateModel(env, &err);
  EXPECT_EQ(PXgetMasterModel(m), nullptr);
  EXPECT_EQ(PXgetMasterModel(nullptr), nullptr);
  m->parent_model = parent;
  EXPECT_EQ(PXgetMasterModel(m), nullptr);
  parent->master = top;
  EXPECT_EQ(PXgetMasterModel(m), top);
  m->master = parent;
  EXPECT_EQ(PXgetMasterModel(m), parent);
  m->master = nullptr;
  m->parent_model = nullptr;
  parent->master = nullptr;
}

TEST(VersionText, TextsHaveTheReleaseNumbersAndPlatform) {
  char ver[64], build[512];
  PXgetVersionInfo(ver, build);
  EXPECT_STREQ(ver, "14.0.5099.308");
  const std::string b = build;
  EXPECT_NE(b.find("\nBarrier Solver Version "), std::string::npos) << b;
  EXPECT_NE(b.find(", Nonlinear Solver Version "), std::string::npos) << b;
  const std::string tail = "\nPlatform Linux 64x86 (D)";
  ASSERT_GE(b.size(), tail.size());
  EXPECT_EQ(b.substr(b.size() - tail.size()), tail);
  PXgetVersionInfo(nullptr, nullptr);  // optional outputs
}

}  // namespace
