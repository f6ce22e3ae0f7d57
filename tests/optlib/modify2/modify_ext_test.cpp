// Changing quadratic terms, cones, sets, semicontinuous variables and the
// nonlinear objective markers of a loaded model, read back through the public
// queries.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "pexor.h"

namespace {

constexpr int kNVars = 8;

class ModifyExt : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    ASSERT_NE(env, nullptr);
    m = PXcreateModel(env, &err);
    ASSERT_NE(m, nullptr);
    // 2 rows x 8 columns: row 0 sums x0..x3, row 1 sums x4..x7.
    std::vector<double> c(kNVars, 1.0), a(kNVars, 1.0);
    std::vector<int> beg(kNVars + 1), rows(kNVars);
    for (int j = 0; j <= kNVars; ++j) beg[j] = j;
    for (int j = 0; j < kNVars; ++j) rows[j] = j < 4 ? 0 : 1;
    double b[2] = {4, 4};
    char t[3] = "LL";
    ASSERT_EQ(PXloadLPData(m, 2, kNVars, 1, 0, c.data(), b, t, kNVars, beg.data(), nullptr,
                           a.data(), rows.data(), nullptr, nullptr),
              0);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }

  using Term = std::tuple<int, int, double>;
  std::vector<Term> row_terms(int row) {
    int n = -1;
    int c1[32], c2[32];
    double v[32];
    EXPECT_EQ(PXgetQCDatai(m, row, &n, c1, c2, v), 0);
    std::vector<Term> out;
    for (int k = 0; k < n; ++k) out.emplace_back(c1[k], c2[k], v[k]);
    return out;
  }
  std::vector<int> cone_members(int i, char *type = nullptr) {
    int n = -1, cols[16];
    EXPECT_EQ(PXgetConeDatai(m, i, type, nullptr, &n, cols), 0);
    return std::vector<int>(cols, cols + std::max(n, 0));
  }
  std::vector<int> set_members(int i, char *type = nullptr, int *card = nullptr) {
    int n = -1, cols[16];
    EXPECT_EQ(PXgetSETSDatai(m, i, type, card, &n, cols), 0);
    return std::vector<int>(cols, cols + std::max(n, 0));
  }
  int n_cones() {
    int nc = -1;
    EXPECT_EQ(PXgetDimensions(m, nullptr, nullptr, &nc, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr),
              0);
    return nc;
  }
  int n_nlp_obj() {
    int n = -1;
    EXPECT_EQ(PXgetDimensions(m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &n,
                              nullptr, nullptr, nullptr),
              0);
    return n;
  }
  void load_two_cones() {
    char types[] = "QR";
    int beg[] = {0, 2, 4}, cols[] = {0, 1, 2, 3};
    ASSERT_EQ(PXloadConeData(m, 2, types, nullptr, beg, cols), 0);
  }

  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

// ---- Quadratic terms ---------------------------------------------------------

TEST_F(ModifyExt, AddQCTermsToNewRowMergesRepeatedPairs) {
  int r0[] = {-1}, a0[] = {0}, b0[] = {0};
  double v0[] = {2.0};
  ASSERT_EQ(PXloadQCData(m, 1, r0, a0, b0, v0), 0);
  // (1,2,3) and (2,1,5) are the same pair: one term holding their mean.
  // A zero coefficient is ignored.
  int r[] = {1, 1, 1}, a[] = {1, 2, 3}, b[] = {2, 1, 3};
  double v[] = {3.0, 5.0, 0.0};
  ASSERT_EQ(PXaddQCterms(m, 3, r, a, b, v), 0);
  EXPECT_EQ(row_terms(1), (std::vector<Term>{{1, 2, 4.0}}));
  EXPECT_EQ(row_terms(-1), (std::vector<Term>{{0, 0, 2.0}}));
  int rows[4], c1[4], c2[4];
  double cv[4];
  ASSERT_EQ(PXgetQCData(m, rows, c1, c2, cv), 0);
  EXPECT_EQ(rows[0], -1);
  EXPECT_EQ(rows[1], 1);
}

TEST_F(ModifyExt, AddQCTermsErrorsLeaveTermsUnchanged) {
  int r0[] = {0}, a0[] = {0}, b0[] = {1};
  double v0[] = {1.0};
  ASSERT_EQ(PXloadQCData(m, 1, r0, a0, b0, v0), 0);
  struct Case {
    int row, c1, c2, want;
  } cases[] = {
      {0, 2, 2, 2062},                                  // row already holds terms
      {2, 2, 2, PXERR_ROW_INDEX_OUT_OF_RANGE},          // row past the last
      {-2, 2, 2, PXERR_ROW_INDEX_OUT_OF_RANGE},
      {1, 2, kNVars, PXERR_COLUMN_INDEX_OUT_OF_RANGE},  // variable past the last
      {1, -1, 2, PXERR_COLUMN_INDEX_OUT_OF_RANGE},
  };
  for (const Case &c : cases) {
    // A valid first term must not be stored when a later one fails.
    int r[] = {-1, c.row}, a[] = {4, c.c1}, b[] = {4, c.c2};
    double v[] = {1.0, 1.0};
    EXPECT_EQ(PXaddQCterms(m, 2, r, a, b, v), c.want) << c.row << " " << c.c1 << " " << c.c2;
    EXPECT_TRUE(row_terms(-1).empty());
    EXPECT_EQ(row_terms(0), (std::vector<Term>{{0, 1, 1.0}}));
  }
  EXPECT_EQ(PXaddQCterms(m, 1, r0, a0, b0, nullptr), PXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(ModifyExt, AddQCTermsWithoutTermsActsAsLoad) {
  int r[] = {0, 0}, a[] = {3, 1}, b[] = {1, 3};
  double v[] = {1.0, 3.0};
  ASSERT_EQ(PXaddQCterms(m, 2, r, a, b, v), 0);
  EXPECT_EQ(row_terms(0), (std::vector<Term>{{1, 3, 2.0}}));
}

TEST_F(ModifyExt, DeleteQCTermsEmptiesRowsAndAllowsReAdding) {
  int r0[] = {-1, 0, 1}, a0[] = {0, 1, 2}, b0[] = {0, 1, 2};
  double v0[] = {1.0, 2.0, 3.0};
  ASSERT_EQ(PXloadQCData(m, 3, r0, a0, b0, v0), 0);
  int del[] = {-1, 1, 7, -5};  // out-of-range rows are ignored
  ASSERT_EQ(PXdeleteQCterms(m, 4, del), 0);
  EXPECT_TRUE(row_terms(-1).empty());
  EXPECT_TRUE(row_terms(1).empty());
  EXPECT_EQ(row_terms(0), (std::vector<Term>{{1, 1, 2.0}}));
  int rows[4], c1[4], c2[4];
  double cv[4];
  ASSERT_EQ(PXgetQCData(m, rows, c1, c2, cv), 0);
  EXPECT_EQ(rows[0], 0);
  // The emptied objective takes new terms again.
  int r[] = {-1}, a[] = {5}, b[] = {4};
  double v[] = {7.0};
  ASSERT_EQ(PXaddQCterms(m, 1, r, a, b, v), 0);
  EXPECT_EQ(row_terms(-1), (std::vector<Term>{{4, 5, 7.0}}));
  EXPECT_EQ(row_terms(0), (std::vector<Term>{{1, 1, 2.0}}));
}

TEST_F(ModifyExt, DeleteQCTermsWithoutTermsIsNotAvailable) {
  int del[] = {0};
  EXPECT_EQ(PXdeleteQCterms(m, 1, del), PXERR_INFO_NOT_AVAILABLE);
}

// ---- Cones -------------------------------------------------------------------

TEST_F(ModifyExt, AddConesAppendsWithNames) {
  load_two_cones();
  char types[] = "EP";
  double alpha[] = {0.0, 0.3};
  char *names[] = {(char *)"ex", (char *)"pw"};
  int beg[] = {0, 3, 6}, cols[] = {4, 5, 6, 7, 2 + 0 * 0, 1};
  // 'P' reuses variables 2 and 1, which belong to a cone: refused.
  EXPECT_EQ(PXaddCones(m, 2, types, alpha, names, beg, cols), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(n_cones(), 2);
  // After the failure the members of the refused call are free again.
  int cols2[] = {4, 5, 6};
  int beg2[] = {0, 3};
  char t2[] = "P";
  double a2[] = {0.3};
  char *n2[] = {(char *)"pw"};
  ASSERT_EQ(PXaddCones(m, 1, t2, a2, n2, beg2, cols2), 0);
  ASSERT_EQ(n_cones(), 3);
  char type = 0;
  double got_alpha = 0;
  int n = 0, mem[4];
  ASSERT_EQ(PXgetConeDatai(m, 2, &type, &got_alpha, &n, mem), 0);
  EXPECT_EQ(type, 'P');
  EXPECT_DOUBLE_EQ(got_alpha, 0.3);
  EXPECT_EQ(std::vector<int>(mem, mem + n), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(cone_members(0), (std::vector<int>{0, 1}));
  char name[32];
  ASSERT_EQ(PXgetConeNamei(m, 2, name), 0);
  EXPECT_STREQ(name, "pw");
}

TEST_F(ModifyExt, AddConesValidation) {
  load_two_cones();
  struct Case {
    const char *type;
    std::vector<int> cols;
    bool alpha;
    int want;
  } cases[] = {
      {"Q", {}, false, PXERR_BAD_COLUMN_LENGTHS},
      {"R", {4}, false, PXERR_BAD_COLUMN_LENGTHS},
      {"E", {4, 5}, false, PXERR_BAD_COLUMN_LENGTHS},
      {"P", {4, 5, 6}, false, PXERR_BAD_CONSTRAINT_TYPE},  // a power cone needs its power
      {"X", {4}, false, PXERR_BAD_CONSTRAINT_TYPE},
      {"Q", {4, kNVars}, false, PXERR_COLUMN_INDEX_OUT_OF_RANGE},
      {"Q", {4, 4}, false, PXERR_COLUMN_INDEX_OUT_OF_RANGE},  // twice in one cone
  };
  for (const Case &c : cases) {
    int beg[] = {0, (int)c.cols.size()};
    std::vector<int> cols = c.cols;
    cols.push_back(0);
    double alpha[] = {0.5};
    EXPECT_EQ(PXaddCones(m, 1, (char *)c.type, c.alpha ? alpha : nullptr, nullptr, beg, cols.data()),
              c.want)
        << c.type;
    EXPECT_EQ(n_cones(), 2);
  }
  // Variable 4 was never left marked: a cone of it alone is accepted.
  int beg[] = {0, 1}, cols[] = {4};
  char t[] = "Q";
  EXPECT_EQ(PXaddCones(m, 1, t, nullptr, nullptr, beg, cols), 0);
}

TEST_F(ModifyExt, ConesQuadraticTermsAndNonlinearMarkersExclude) {
  load_two_cones();
  int r[] = {0}, a[] = {4}, b[] = {5};
  double v[] = {1.0};
  EXPECT_EQ(PXaddQCterms(m, 1, r, a, b, v), PXERR_ALREADY_LOADED);
  int vars[] = {4};
  EXPECT_EQ(PXaddNLPobj(m, 1, vars, nullptr), PXERR_ALREADY_LOADED);
  EXPECT_EQ(PXdeleteNLPobj(m, 1, vars), 0);
  EXPECT_TRUE(row_terms(0).empty());
  EXPECT_EQ(n_nlp_obj(), 0);
}

TEST_F(ModifyExt, AddConesRefusedOnQuadraticModel) {
  int r[] = {0}, a[] = {4}, b[] = {5};
  double v[] = {1.0};
  ASSERT_EQ(PXloadQCData(m, 1, r, a, b, v), 0);
  char t[] = "Q";
  int beg[] = {0, 1}, cols[] = {0};
  EXPECT_EQ(PXaddCones(m, 1, t, nullptr, nullptr, beg, cols), PXERR_ALREADY_LOADED);
}

TEST_F(ModifyExt, ModifyConeGrowsAndShiftsLaterCones) {
  load_two_cones();
  int grow[] = {0, 1, 4, 5};
  ASSERT_EQ(PXmodifyCone(m, 'Q', 0, 4, grow, 0.0), 0);
  EXPECT_EQ(cone_members(0), (std::vector<int>{0, 1, 4, 5}));
  char type = 0;
  EXPECT_EQ(cone_members(1, &type), (std::vector<int>{2, 3}));
  EXPECT_EQ(type, 'R');
  // Shrinking keeps the region; the cone reads back with its new members.
  int shrink[] = {6};
  ASSERT_EQ(PXmodifyCone(m, 'Q', 0, 1, shrink, 0.0), 0);
  EXPECT_EQ(cone_members(0), (std::vector<int>{6}));
  EXPECT_EQ(cone_members(1), (std::vector<int>{2, 3}));
  // The released members (0, 1, 4, 5) are free for a new cone.
  char t[] = "Q";
  int beg[] = {0, 4}, cols[] = {0, 1, 4, 5};
  EXPECT_EQ(PXaddCones(m, 1, t, nullptr, nullptr, beg, cols), 0);
}

TEST_F(ModifyExt, ModifyConeErrorsKeepTheCone) {
  load_two_cones();
  int taken[] = {0, 2};  // 2 belongs to cone 1
  EXPECT_EQ(PXmodifyCone(m, 'Q', 0, 2, taken, 0.0), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
  int ok[] = {4};
  EXPECT_EQ(PXmodifyCone(m, 'Q', 2, 1, ok, 0.0), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXmodifyCone(m, 'R', 0, 1, ok, 0.0), PXERR_BAD_COLUMN_LENGTHS);
  EXPECT_EQ(PXmodifyCone(m, 'Z', 0, 1, ok, 0.0), PXERR_BAD_CONSTRAINT_TYPE);
  EXPECT_EQ(cone_members(0), (std::vector<int>{0, 1}));
  // Cone 0 still owns its members: another cone cannot take them.
  char t[] = "Q";
  int beg[] = {0, 1}, cols[] = {1};
  EXPECT_EQ(PXaddCones(m, 1, t, nullptr, nullptr, beg, cols), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
}

TEST_F(ModifyExt, DeleteConesPacksSurvivorsWithNames) {
  char types[] = "QRQ";
  int beg[] = {0, 2, 4, 5}, cols[] = {0, 1, 2, 3, 4};
  ASSERT_EQ(PXloadConeData(m, 3, types, nullptr, beg, cols), 0);
  char *cn[] = {(char *)"r0", (char *)"r1"};
  char *cone_names[] = {(char *)"c0", (char *)"c1", (char *)"c2"};
  ASSERT_EQ(PXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, cn, nullptr,
                           cone_names),
            0);
  int del[] = {1, 1, 9};
  ASSERT_EQ(PXdeleteCones(m, 3, del), 0);
  ASSERT_EQ(n_cones(), 2);
  EXPECT_EQ(cone_members(0), (std::vector<int>{0, 1}));
  char type = 0;
  EXPECT_EQ(cone_members(1, &type), (std::vector<int>{4}));
  EXPECT_EQ(type, 'Q');
  char name[32];
  ASSERT_EQ(PXgetConeNamei(m, 1, name), 0);
  EXPECT_STREQ(name, "c2");
  int idx = -1;
  ASSERT_EQ(PXgetConeIndex(m, (char *)"c2", &idx), 0);
  EXPECT_EQ(idx, 1);
  // The deleted cone's members are free again.
  char t[] = "R";
  int b2[] = {0, 2}, c2[] = {2, 3};
  EXPECT_EQ(PXaddCones(m, 1, t, nullptr, nullptr, b2, c2), 0);
  // Deleting every cone leaves none; quadratic terms are then accepted.
  int all[] = {0, 1, 2};
  ASSERT_EQ(PXdeleteCones(m, 3, all), 0);
  EXPECT_EQ(n_cones(), 0);
  int r[] = {0}, a[] = {0}, b[] = {1};
  double v[] = {1.0};
  EXPECT_EQ(PXaddQCterms(m, 1, r, a, b, v), 0);
}

// ---- Sets --------------------------------------------------------------------

TEST_F(ModifyExt, AddModifyDeleteSets) {
  char t0[] = "1";
  int b0[] = {0, 2}, c0[] = {0, 1};
  ASSERT_EQ(PXloadSETSData(m, 1, t0, nullptr, b0, c0), 0);
  char t1[] = "23";
  int b1[] = {0, 3, 4}, c1[] = {2, 3, 4, 5};
  ASSERT_EQ(PXaddSETS(m, 2, t1, nullptr, b1, c1), 0);
  char type = 0;
  EXPECT_EQ(set_members(1, &type), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(type, '2');
  EXPECT_EQ(set_members(2, &type), (std::vector<int>{5}));
  EXPECT_EQ(type, '3');
  // Set 0 grows past its region: later sets move and keep their members.
  int grow[] = {0, 1, 6, 7};
  ASSERT_EQ(PXmodifySET(m, '1', 0, 4, grow), 0);
  EXPECT_EQ(set_members(0), (std::vector<int>{0, 1, 6, 7}));
  EXPECT_EQ(set_members(1), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(set_members(2), (std::vector<int>{5}));
  int n_sets = 0, nnz = 0;
  ASSERT_EQ(PXgetSETSData(m, &n_sets, &nnz, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(n_sets, 3);
  EXPECT_EQ(nnz, 8);
  // Delete the first: the others move down in order.
  int del[] = {0, 0, -1};
  ASSERT_EQ(PXdeleteSETS(m, 3, del), 0);
  ASSERT_EQ(PXgetSETSData(m, &n_sets, &nnz, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(n_sets, 2);
  EXPECT_EQ(nnz, 4);
  EXPECT_EQ(set_members(0, &type), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(type, '2');
  EXPECT_EQ(set_members(1), (std::vector<int>{5}));
}

TEST_F(ModifyExt, CardinalitySetsKeepTheirCardinality) {
  char t[] = "44";
  int card[] = {2, 1}, beg[] = {0, 3, 5}, cols[] = {0, 1, 2, 3, 4};
  ASSERT_EQ(PXloadSETSData(m, 2, t, card, beg, cols), 0);
  char t2[] = "4";
  int card2[] = {3}, b2[] = {0, 3}, c2[] = {5, 6, 7};
  EXPECT_EQ(PXaddSETS(m, 1, t2, nullptr, b2, c2), PXERR_ILLEGAL_NULL_POINTER);
  ASSERT_EQ(PXaddSETS(m, 1, t2, card2, b2, c2), 0);
  int got = -1;
  EXPECT_EQ(set_members(2, nullptr, &got), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(got, 3);
  int del[] = {0};
  ASSERT_EQ(PXdeleteSETS(m, 1, del), 0);
  set_members(0, nullptr, &got);
  EXPECT_EQ(got, 1);
  set_members(1, nullptr, &got);
  EXPECT_EQ(got, 3);
}

TEST_F(ModifyExt, SetValidation) {
  char t0[] = "1";
  int b0[] = {0, 2}, c0[] = {0, 1};
  ASSERT_EQ(PXloadSETSData(m, 1, t0, nullptr, b0, c0), 0);
  struct Case {
    char type;
    std::vector<int> cols;
    int add_want, modify_want;
  } cases[] = {
      {'2', {3}, PXERR_BAD_COLUMN_LENGTHS, PXERR_BAD_COLUMN_LENGTHS},
      {'1', {}, PXERR_BAD_COLUMN_LENGTHS, PXERR_BAD_COLUMN_LENGTHS},
      {'9', {3}, PXERR_BAD_CONSTRAINT_TYPE, PXERR_BAD_CONSTRAINT_TYPE},
      {'1', {3, kNVars}, PXERR_COLUMN_INDEX_OUT_OF_RANGE, PXERR_COLUMN_INDEX_OUT_OF_RANGE},
      {'1', {3, 3}, PXERR_COLUMN_INDEX_OUT_OF_RANGE, PXERR_INDEX_DUPLICATE},
  };
  for (const Case &c : cases) {
    std::vector<int> cols = c.cols;
    cols.push_back(0);
    int beg[] = {0, (int)c.cols.size()};
    char t[2] = {c.type, 0};
    EXPECT_EQ(PXaddSETS(m, 1, t, nullptr, beg, cols.data()), c.add_want) << c.type;
    EXPECT_EQ(PXmodifySET(m, c.type, 0, (int)c.cols.size(), cols.data()), c.modify_want) << c.type;
    EXPECT_EQ(set_members(0), (std::vector<int>{0, 1}));
  }
  int one[] = {2};
  EXPECT_EQ(PXmodifySET(m, '1', 1, 1, one), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
}

// ---- Semicontinuous variables -------------------------------------------------

TEST_F(ModifyExt, ModifySemiContUpdatesAndAppends) {
  int v0[] = {1, 3};
  double lo0[] = {1.0, 2.0}, up0[] = {5.0, 6.0};
  ASSERT_EQ(PXloadSemiContData(m, 2, v0, lo0, up0), 0);
  int low_var[] = {4};
  double low_val[] = {3.0};
  ASSERT_EQ(PXmodifyLowerBounds(m, 1, low_var, low_val), 0);
  int v[] = {3, 4};
  double thr[] = {2.5, 1.5}, up[] = {7.0, 9.0};
  ASSERT_EQ(PXmodifySemiContVars(m, 2, v, thr, up), 0);
  int n = 0, vars[4];
  double lo[4], ub[4];
  ASSERT_EQ(PXgetSemiContData(m, &n, vars, lo, ub), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<int>(vars, vars + 3), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(std::vector<double>(lo, lo + 3), (std::vector<double>{1.0, 2.5, 1.5}));
  EXPECT_EQ(std::vector<double>(ub, ub + 3), (std::vector<double>{5.0, 7.0, 9.0}));
  double lb4 = -1;
  ASSERT_EQ(PXgetLowerBoundj(m, 4, &lb4), 0);
  EXPECT_EQ(lb4, 0.0);  // a semicontinuous variable's lower bound is 0
}

TEST_F(ModifyExt, ModifySemiContValidation) {
  int v[] = {2};
  double thr[] = {1.0}, up[] = {3.0};
  EXPECT_EQ(PXmodifySemiContVars(m, 1, v, thr, up), PXERR_COLUMN_INDEX_OUT_OF_RANGE);  // none yet
  int v0[] = {1};
  double lo0[] = {1.0}, up0[] = {5.0};
  ASSERT_EQ(PXloadSemiContData(m, 1, v0, lo0, up0), 0);
  double neg[] = {-1.0};
  EXPECT_EQ(PXmodifySemiContVars(m, 1, v, neg, up), PXERR_OUT_OF_ALLOWED_RANGE);
  int bad[] = {kNVars};
  EXPECT_EQ(PXmodifySemiContVars(m, 1, bad, thr, up), PXERR_COLUMN_INDEX_OUT_OF_RANGE);
  int n = 0;
  ASSERT_EQ(PXgetSemiContData(m, &n, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(n, 1);
}

TEST_F(ModifyExt, DeleteSemiContTakesListPositions) {
  int v0[] = {5, 2, 6};
  double lo0[] = {1.0, 2.0, 3.0}, up0[] = {4.0, 4.0, 4.0};
  ASSERT_EQ(PXloadSemiContData(m, 3, v0, lo0, up0), 0);
  int del[] = {0, 0, 7, -1};  // position 0 is variable 5; others ignored
  ASSERT_EQ(PXdeleteSemiContVars(m, 4, del), 0);
  int n = 0, vars[4];
  double lo[4];
  ASSERT_EQ(PXgetSemiContData(m, &n, vars, lo, nullptr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(std::vector<int>(vars, vars + 2), (std::vector<int>{2, 6}));
  EXPECT_EQ(std::vector<double>(lo, lo + 2), (std::vector<double>{2.0, 3.0}));
  // Variable 5 is no longer semicontinuous: modifying it appends it again.
  int v[] = {5};
  double thr[] = {0.5}, up[] = {8.0};
  ASSERT_EQ(PXmodifySemiContVars(m, 1, v, thr, up), 0);
  ASSERT_EQ(PXgetSemiContData(m, &n, vars, nullptr, nullptr), 0);
  EXPECT_EQ(std::vector<int>(vars, vars + n), (std::vector<int>{2, 6, 5}));
  int all[] = {0, 1, 2};
  ASSERT_EQ(PXdeleteSemiContVars(m, 3, all), 0);
  ASSERT_EQ(PXgetSemiContData(m, &n, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(n, 0);
}

// ---- Nonlinear objective markers ------------------------------------------------

TEST_F(ModifyExt, NonlinearObjectiveVariables) {
  int v1[] = {1, 3};
  double c1[] = {10.0, 30.0};
  ASSERT_EQ(PXaddNLPobj(m, 2, v1, c1), 0);
  EXPECT_EQ(n_nlp_obj(), 2);
  double cost = 0;
  ASSERT_EQ(PXgetLPVariableDataj(m, 3, nullptr, &cost, nullptr, nullptr, nullptr, nullptr,
                                 nullptr),
            0);
  EXPECT_EQ(cost, 30.0);
  int v2[] = {0, 3, 6};  // 3 is already listed
  ASSERT_EQ(PXaddNLPobj(m, 3, v2, nullptr), 0);
  EXPECT_EQ(n_nlp_obj(), 4);
  struct Case {
    std::vector<int> vars;
    int want;
  } cases[] = {
      {{3, 3}, PXERR_INDEX_DUPLICATE},
      {{5, 3}, 2063},
      {{2, kNVars}, PXERR_INDEX_OUT_OF_RANGE},
  };
  for (const Case &c : cases) {
    std::vector<int> v = c.vars;
    EXPECT_EQ(PXaddNLPobj(m, (int)v.size(), v.data(), nullptr), c.want);
    EXPECT_EQ(n_nlp_obj(), 4);
  }
  int bad[] = {-1};
  EXPECT_EQ(PXdeleteNLPobj(m, 1, bad), PXERR_INDEX_OUT_OF_RANGE);
  int del[] = {3, 2, 1};  // 2 is not listed
  ASSERT_EQ(PXdeleteNLPobj(m, 3, del), 0);
  EXPECT_EQ(del[0], 3);  // the caller's list is left as given
  EXPECT_EQ(n_nlp_obj(), 2);
  // Quadratic terms are refused while nonlinear markers exist.
  int r[] = {0}, a[] = {0}, b[] = {1};
  double v[] = {1.0};
  EXPECT_EQ(PXaddQCterms(m, 1, r, a, b, v), PXERR_ALREADY_LOADED);
}

// ---- Nonlinear matrix entries ---------------------------------------------------

TEST_F(ModifyExt, NonlinearMatrixEntriesSetCoefficientsAndMarks) {
  int nlp_nnz = -1;
  auto read_nlp_nnz = [&] {
    EXPECT_EQ(PXgetDimensions(m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nlp_nnz,
                              nullptr, nullptr, nullptr, nullptr),
              0);
    return nlp_nnz;
  };
  // Entries already in the matrix take the new values and become nonlinear.
  // (Only present entries are used here: entries the call must insert go
  // through the column-space reserve, checked with the coefficient changes.)
  int rows[] = {0};
  double vals[] = {2.5};
  ASSERT_EQ(PXaddNLPAj(m, 2, 1, rows, vals), 0);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(read_nlp_nnz(), 1);
  // The row now reads as nonlinear.
  char type = 0, is_nlp = 0;
  ASSERT_EQ(PXgetConstraintDatai(m, 0, &type, &is_nlp, nullptr), 0);
  EXPECT_EQ(is_nlp, 1);
  int n = 0, r[4];
  double a[4];
  ASSERT_EQ(PXgetLPVariableDataj(m, 2, nullptr, nullptr, nullptr, nullptr, &n, r, a), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(a[0], 2.5);
  // Rows already marked are not counted twice; other columns add their own,
  // also columns before the ones holding marks.
  double again_v[] = {3.0};
  ASSERT_EQ(PXaddNLPAj(m, 2, 1, rows, again_v), 0);
  EXPECT_EQ(read_nlp_nnz(), 1);
  int other[] = {1};
  double ov[] = {4.0};
  ASSERT_EQ(PXaddNLPAj(m, 5, 1, other, ov), 0);
  ASSERT_EQ(PXaddNLPAj(m, 0, 1, rows, ov), 0);
  EXPECT_EQ(read_nlp_nnz(), 3);
  ASSERT_EQ(PXgetLPVariableDataj(m, 5, nullptr, nullptr, nullptr, nullptr, &n, r, a), 0);
  EXPECT_EQ(a[0], 4.0);
  struct Case {
    int col;
    std::vector<int> rows;
    int want;
  } cases[] = {
      {3, {1, 1}, PXERR_INDEX_DUPLICATE},
      {3, {1, 0}, 2063},
      {3, {2}, PXERR_INDEX_OUT_OF_RANGE},
      {kNVars, {0}, PXERR_INDEX_OUT_OF_RANGE},
  };
  for (const Case &c : cases) {
    std::vector<int> rr = c.rows;
    std::vector<double> vv(rr.size(), 9.0);
    EXPECT_EQ(PXaddNLPAj(m, c.col, (int)rr.size(), rr.data(), vv.data()), c.want);
    EXPECT_EQ(read_nlp_nnz(), 3);
  }
  int qr[] = {0}, qa[] = {0}, qb[] = {1};
  double qv[] = {1.0};
  EXPECT_EQ(PXaddQCterms(m, 1, qr, qa, qb, qv), PXERR_ALREADY_LOADED);
  char t[] = "Q";
  int beg[] = {0, 1}, cols[] = {5};
  EXPECT_EQ(PXaddCones(m, 1, t, nullptr, nullptr, beg, cols), PXERR_ALREADY_LOADED);
}

}  // namespace
