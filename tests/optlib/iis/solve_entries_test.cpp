// The global, quadratic and decomposition solve entries on models with known
// optima (and their refusals of what no solver here can solve), the
// convexity check of quadratic terms, the lower-triangular orders and the
// block structure found from the matrix and from row names.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"

namespace {

using pxtest::ModelFixture;

class SolveEntries : public ModelFixture {};

int incumbents = 0;
int count_incumbent(pPXmodel, void *, double, double *) {
  ++incumbents;
  return 0;
}

TEST_F(SolveEntries, GlobalSolveOfAnLpAndAMipGivesTheOptimumAndTheGlobalRecord) {
  struct Case {
    const char *name;
    const char *types;  // nullptr: continuous
    double objective;
  };
  // max 5x + 4y s.t. 6x + 4y <= 24, x + 2y <= 6: LP (3, 1.5) = 21; integer (4, 0) = 20.
  const Case cases[] = {{"LP", nullptr, 21.0}, {"MILP", "II", 20.0}};
  for (const Case &c : cases) {
    TearDown();  // a fresh environment and model per case
    SetUp();
    load(-1, {5, 4}, {{6, 4}, {1, 2}}, {24, 6}, "LL", {0, 0}, {10, 10});
    if (c.types) {
      std::string vt = c.types;
      ASSERT_EQ(PXloadVarType(model_, vt.data()), 0);
    }
    incumbents = 0;
    ASSERT_EQ(PXsetGOPCallback(model_, count_incumbent, nullptr), 0);
    int status = 0;
    ASSERT_EQ(PXsolveGOP(model_, &status), 0) << c.name;
    EXPECT_TRUE(status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL) << c.name;
    double obj = 0;
    ASSERT_EQ(PXgetDouInfo(model_, PX_DINFO_GOP_OBJ, &obj), 0) << c.name;
    EXPECT_NEAR(obj, c.objective, 1e-6) << c.name;
    int gst = 0;
    ASSERT_EQ(PXgetIntInfo(model_, PX_IINFO_GOP_STATUS, &gst), 0);
    EXPECT_EQ(gst, status) << c.name;
    if (c.types) {
      EXPECT_GE(incumbents, 1);
    }
  }
}

TEST_F(SolveEntries, QuadraticEntrySolvesLinearModelsAndRefusesQuadraticOnes) {
  // min x + y s.t. x + y >= 2, x - y = 0: 2 at (1, 1).
  load(1, {1, 1}, {{1, 1}, {1, -1}}, {2, 0}, "GE", {0, 0}, {10, 10});
  int status = 0;
  ASSERT_EQ(PXoptimizeQP(model_, &status), 0);
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  EXPECT_NEAR(obj, 2.0, 1e-9);
  EXPECT_EQ(PXcheckConvexity(model_), 0);
  int r = -1, c1 = 0, c2 = 0;
  double q = 2.0;
  ASSERT_EQ(PXloadQCData(model_, 1, &r, &c1, &c2, &q), 0);
  EXPECT_EQ(PXoptimizeQP(model_, &status), PXERR_NOT_SUPPORTED);
  EXPECT_EQ(PXsolveGOP(model_, &status), PXERR_NOT_SUPPORTED);
  EXPECT_EQ(PXsolveMipBnp(model_, 0, nullptr, &status), PXERR_NOT_SUPPORTED);
  EXPECT_EQ(PXsolveGOP(nullptr, &status), PXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(SolveEntries, ConvexityOfQuadraticTerms) {
  struct Case {
    const char *name;
    int sense;
    std::string rowType;
    std::vector<int> rows, c1, c2;
    std::vector<double> q;
    int want;
  };
  const Case cases[] = {
      {"x^2 + y^2 minimized", 1, "L", {-1, -1}, {0, 1}, {0, 1}, {2, 2}, 0},
      {"x^2 + y^2 maximized", -1, "L", {-1, -1}, {0, 1}, {0, 1}, {2, 2}, PXERR_NOT_CONVEX},
      {"x*y in the objective", 1, "L", {-1}, {1}, {0}, {1}, PXERR_NOT_CONVEX},
      {"x^2 - xy + y^2 (positive definite)", 1, "L", {-1, -1, -1}, {0, 1, 1}, {0, 0, 1}, {2, -1, 2}, 0},
      {"convex row of type L", 1, "L", {0}, {0}, {0}, {2}, 0},
      {"convex form in a G row", 1, "G", {0}, {0}, {0}, {2}, PXERR_NOT_CONVEX},
      {"quadratic equality", 1, "E", {0}, {0}, {0}, {2}, PXERR_NOT_CONVEX},
  };
  for (const Case &c : cases) {
    TearDown();  // a fresh environment and model per case
    SetUp();
    load(c.sense, {1, 1}, {{1, 1}}, {4}, c.rowType, {0, 0}, {10, 10});
    std::vector<int> r = c.rows, a = c.c1, b = c.c2;
    std::vector<double> q = c.q;
    ASSERT_EQ(PXloadQCData(model_, (int)q.size(), r.data(), a.data(), b.data(), q.data()), 0) << c.name;
    EXPECT_EQ(PXcheckConvexity(model_), c.want) << c.name;
  }
}

// Random sparse matrices: the orders are inverse permutations, and each row
// at its turn brings in only columns placed at or after the columns of the
// rows before it (the permuted matrix is lower triangular in its steps).
TEST_F(SolveEntries, TriangularOrderOfRandomMatrices) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 30; ++trial) {
    TearDown();  // a fresh environment and model per case
    SetUp();
    const int m = 1 + (int)(rng() % 8), n = 1 + (int)(rng() % 8);
    std::vector<std::vector<double>> A((size_t)m, std::vector<double>((size_t)n, 0.0));
    for (auto &row : A)
      for (double &v : row) v = rng() % 3 == 0 ? 1.0 + (double)(rng() % 5) : 0.0;
    load(1, std::vector<double>((size_t)n, 1.0), A, std::vector<double>((size_t)m, 1.0), std::string((size_t)m, 'L'),
         std::vector<double>((size_t)n, 0.0), std::vector<double>((size_t)n, 1.0));
    std::vector<int> co((size_t)n), ro((size_t)m), cp((size_t)n), rp((size_t)m);
    ASSERT_EQ(PXfindLtf(model_, co.data(), ro.data(), cp.data(), rp.data()), 0);
    for (int j = 0; j < n; ++j) ASSERT_EQ(co[(size_t)cp[(size_t)j]], j);
    for (int i = 0; i < m; ++i) ASSERT_EQ(ro[(size_t)rp[(size_t)i]], i);
    // Columns placed after step p are exactly those first met in row ro[p].
    int placed = 0;
    for (int p = 0; p < m; ++p) {
      int newCols = 0, highest = -1;
      for (int j = 0; j < n; ++j)
        if (A[(size_t)ro[(size_t)p]][(size_t)j] != 0.0) {
          highest = std::max(highest, cp[(size_t)j]);
          if (cp[(size_t)j] >= placed) ++newCols;
        }
      placed += newCols;
      EXPECT_LT(highest, placed) << "trial " << trial << " step " << p;
    }
  }
  EXPECT_EQ(PXfindLtf(model_, nullptr, nullptr, nullptr, nullptr), PXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(SolveEntries, SingletonRowComesFirst) {
  // Row 1 has one column; row 0 two.
  load(1, {1, 1}, {{1, 1}, {0, 1}}, {1, 1}, "LL", {0, 0}, {1, 1});
  std::vector<int> co(2), ro(2), cp(2), rp(2);
  ASSERT_EQ(PXfindLtf(model_, co.data(), ro.data(), cp.data(), rp.data()), 0);
  EXPECT_EQ(ro, (std::vector<int>{1, 0}));
  EXPECT_EQ(co, (std::vector<int>{1, 0}));
}

TEST_F(SolveEntries, BlocksFromRowNames) {
  // Rows BNP_0_ (linking), bnp_1_, Bnp_2_; column 0 in rows 1 and 2 is
  // linking, column 1 only in the linking row gets block 1, column 2 in
  // row 2 gets block 2.
  load(1, {1, 1, 1}, {{1, 1, 1}, {1, 0, 0}, {1, 0, 1}}, {3, 1, 1}, "LLL", {0, 0, 0}, {1, 1, 1});
  char r0[] = "BNP_0_a", r1[] = "bnp_1_b", r2[] = "Bnp_2_c";
  char *names[] = {r0, r1, r2};
  ASSERT_EQ(PXloadNameData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, names, nullptr, nullptr), 0);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_BNP_FIND_BLK, 4), 0);
  int nb = 0;
  std::vector<int> co(3), ro(3), cp(3), rp(3);
  ASSERT_EQ(PXdisplayBlockStructure(model_, &nb, co.data(), ro.data(), cp.data(), rp.data()), 0);
  EXPECT_EQ(nb, 2);
  std::vector<int> rb(3), cb(3);
  int count = 0, type = 0;
  ASSERT_EQ(PXgetBlockStructure(model_, &count, rb.data(), cb.data(), &type), 0);
  EXPECT_EQ(rb, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(cb, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ro, (std::vector<int>{0, 1, 2}));
  // A name ending right after its digits is not a block name.
  char bad[] = "BNP_1";
  names[1] = bad;
  ASSERT_EQ(PXloadNameData(model_, nullptr, nullptr, nullptr, nullptr, nullptr, names, nullptr, nullptr), 0);
  EXPECT_EQ(PXdisplayBlockStructure(model_, &nb, co.data(), ro.data(), cp.data(), rp.data()), PXERR_ERROR_IN_INPUT);
}

TEST_F(SolveEntries, DecompositionEntrySolvesTheMip) {
  // Two independent knapsacks: max 3a + 2b, a + b <= 1; max 4c + d, c + d <= 1.
  load(-1, {3, 2, 4, 1}, {{1, 1, 0, 0}, {0, 0, 1, 1}}, {1, 1}, "LL", {0, 0, 0, 0}, {1, 1, 1, 1});
  char vt[] = "BBBB";
  ASSERT_EQ(PXloadVarType(model_, vt), 0);
  int status = 0;
  ASSERT_EQ(PXsolveMipBnp(model_, 2, nullptr, &status), 0);
  EXPECT_EQ(status, PX_STATUS_OPTIMAL);
  double obj = 0;
  std::vector<double> x(4);
  ASSERT_EQ(PXgetMIPSolution(model_, &obj, x.data()), 0);
  EXPECT_NEAR(obj, 7.0, 1e-9);
}

}  // namespace
