// Infeasibility and unboundedness analysis on small models with known
// answers: a unique IIS of rows, one of rows and bounds, an IIS among
// several (its size, its irreducibility checked by re-solving, its
// sufficient member first), an integer model whose relaxation is feasible,
// the refusals, and the IUS of an unbounded LP.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "pexor.h"

namespace {

using pxtest::ModelFixture;

struct Iis {
  int sufRows = -1, rows = -1, sufBnds = -1, bnds = -1;
  std::vector<int> rowList, colList, typeList;
};

class IisTest : public ModelFixture {
 protected:
  int solve() {
    int st = 0;
    EXPECT_EQ(PXoptimize(model_, 0, &st), 0);
    return st;
  }
  Iis read() {
    Iis r;
    r.rowList.assign(16, -1);
    r.colList.assign(16, -1);
    r.typeList.assign(16, 0);
    EXPECT_EQ(PXgetIIS(model_, &r.sufRows, &r.rows, r.rowList.data(), &r.sufBnds, &r.bnds, r.colList.data(),
                       r.typeList.data()),
              0);
    r.rowList.resize((size_t)std::max(r.rows, 0));
    r.colList.resize((size_t)std::max(r.bnds, 0));
    r.typeList.resize((size_t)std::max(r.bnds, 0));
    return r;
  }
};

TEST_F(IisTest, UniqueRowIisLeavesOutTheRowThatPlaysNoPart) {
  // x + y >= 4, x <= 1, y <= 1, x + 2y <= 10 (not needed); 0 <= x, y <= 100.
  load(1, {1, 1}, {{1, 1}, {1, 0}, {0, 1}, {1, 2}}, {4, 1, 1, 10}, "GLLL", {0, 0}, {100, 100});
  ASSERT_EQ(solve(), PX_STATUS_INFEASIBLE);
  ASSERT_EQ(PXfindIIS(model_, PX_NECESSARY_ROWS), 0);
  Iis r = read();
  EXPECT_EQ(r.sufRows, 0);
  EXPECT_EQ(std::set<int>(r.rowList.begin(), r.rowList.end()), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(r.bnds, 0);
  // The caller's model is unchanged: it is still infeasible as loaded.
  EXPECT_EQ(solve(), PX_STATUS_INFEASIBLE);
  int level = 0;
  EXPECT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_IIS_ANALYZE_LEVEL, &level), 0);
  EXPECT_EQ(level, PX_NECESSARY_ROWS);
}

TEST_F(IisTest, RowsAndBoundsTogether) {
  // x + y >= 4 with x <= 1 and y <= 1 as bounds; x - y <= 5 plays no part.
  load(1, {1, 1}, {{1, 1}, {1, -1}}, {4, 5}, "GL", {0, 0}, {1, 1});
  ASSERT_EQ(solve(), PX_STATUS_INFEASIBLE);
  ASSERT_EQ(PXfindIIS(model_, PX_NECESSARY_ROWS | PX_NECESSARY_COLS), 0);
  // The column side reports bounds (mode 0) rather than integrality.
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_IIS_GETMODE, 0), 0);
  Iis r = read();
  EXPECT_EQ(r.rowList, std::vector<int>{0});
  ASSERT_EQ(r.bnds, 2);
  std::set<std::pair<int, int>> got;
  for (int k = 0; k < r.bnds; ++k) got.insert({r.colList[(size_t)k], r.typeList[(size_t)k]});
  EXPECT_EQ(got, (std::set<std::pair<int, int>>{{0, +1}, {1, +1}}));
}

TEST_F(IisTest, OneIisAmongSeveralIsIrreducibleAndNamesItsSufficientRow) {
  // x >= 2, x >= 3, x <= 1, x + y <= 50: {0, 2} and {1, 2} are both IISs;
  // dropping row 2 alone makes the model feasible (sufficient).
  const std::vector<std::vector<double>> A = {{1, 0}, {1, 0}, {1, 0}, {1, 1}};
  const std::vector<double> b = {2, 3, 1, 50};
  const std::string types = "GGLL";
  load(1, {1, 1}, A, b, types, {0, 0}, {100, 100});
  ASSERT_EQ(solve(), PX_STATUS_INFEASIBLE);
  ASSERT_EQ(PXfindIIS(model_, PX_NECESSARY_ROWS | PX_SUFFICIENT_ROWS), 0);
  Iis r = read();
  ASSERT_EQ(r.rows, 2);
  EXPECT_EQ(r.sufRows, 1);
  EXPECT_EQ(r.rowList[0], 2);
  // Irreducible: the set is infeasible, and without any one member feasible.
  auto status_of = [&](const std::vector<int> &keep) {
    std::vector<std::vector<double>> a;
    std::vector<double> bb;
    std::string tt;
    for (int i : keep) {
      a.push_back(A[(size_t)i]);
      bb.push_back(b[(size_t)i]);
      tt += types[(size_t)i];
    }
    int err = 0;
    pPXmodel sub = PXcreateModel(env_, &err);
    std::vector<int> beg, idx;
    std::vector<double> val, c = {1, 1}, lb = {0, 0}, ub = {100, 100};
    pxtest::dense_columns(a, 2, beg, idx, val);
    EXPECT_EQ(PXloadLPData(sub, (int)a.size(), 2, 1, 0.0, c.data(), bb.data(), tt.data(), (int)val.size(),
                           beg.data(), nullptr, val.data(), idx.data(), lb.data(), ub.data()),
              0);
    int st = 0;
    EXPECT_EQ(PXoptimize(sub, 0, &st), 0);
    (void)PXdeleteModel(&sub);
    return st;
  };
  EXPECT_EQ(status_of(r.rowList), PX_STATUS_INFEASIBLE);
  for (size_t k = 0; k < r.rowList.size(); ++k) {
    std::vector<int> rest = r.rowList;
    rest.erase(rest.begin() + (long)k);
    int st = status_of(rest);
    EXPECT_TRUE(st == PX_STATUS_OPTIMAL || st == PX_STATUS_BASIC_OPTIMAL) << "without row " << r.rowList[k];
  }
}

TEST_F(IisTest, IntegerModelWithFeasibleRelaxation) {
  // Binaries x, y: x + y = 1 and x - y = 0 have only (0.5, 0.5); x + y <= 2
  // plays no part.
  load(1, {1, 1}, {{1, 1}, {1, -1}, {1, 1}}, {1, 0, 2}, "EEL", {0, 0}, {1, 1});
  char vt[] = "BB";
  ASSERT_EQ(PXloadVarType(model_, vt), 0);
  int st = 0;
  ASSERT_EQ(PXsolveMIP(model_, &st), 0);
  ASSERT_EQ(st, PX_STATUS_INFEASIBLE);
  ASSERT_EQ(PXfindIIS(model_, PX_NECESSARY_ROWS), 0);
  Iis r = read();
  EXPECT_EQ(std::set<int>(r.rowList.begin(), r.rowList.end()), (std::set<int>{0, 1}));
  // With both rows, one binary restriction suffices: x = y = 0.5 is the
  // only continuous point. The column side lists integrality by default.
  EXPECT_EQ(r.bnds, 1);
  // The integer model itself keeps its types and its infeasibility.
  char back[3] = {0, 0, 0};
  ASSERT_EQ(PXgetVarType(model_, back), 0);
  EXPECT_EQ(std::string(back, 2), "BB");
}

TEST_F(IisTest, Refusals) {
  // Feasible model: nothing to explain.
  load(1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {10, 10});
  EXPECT_EQ(PXfindIIS(model_, 1), PXERR_INFO_NOT_AVAILABLE);  // no solve on record
  solve();
  EXPECT_EQ(PXfindIIS(model_, 1), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXfindIUS(model_, 2), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXfindIIS(nullptr, 1), PXERR_ILLEGAL_NULL_POINTER);
  // A quadratic term puts the model out of reach.
  int r = -1, c1 = 0, c2 = 0;
  double q = 1.0;
  ASSERT_EQ(PXloadQCData(model_, 1, &r, &c1, &c2, &q), 0);
  EXPECT_EQ(PXfindIIS(model_, 1), PXERR_NOT_SUPPORTED);
}

TEST_F(IisTest, IusOfAnUnboundedLp) {
  // max x + y + z s.t. x - y <= 1, z <= 5 (bound): y alone keeps it
  // unbounded; fixing y at zero bounds it.
  load(-1, {1, 1, 1}, {{1, -1, 0}}, {1}, "L", {0, 0, 0}, {1e30, 1e30, 5});
  ASSERT_EQ(solve(), PX_STATUS_UNBOUNDED);
  ASSERT_EQ(PXfindIUS(model_, PX_NECESSARY_COLS | PX_SUFFICIENT_COLS), 0);
  int suf = -1, n = -1;
  std::vector<int> cols(3, -1);
  ASSERT_EQ(PXgetIUS(model_, &suf, &n, cols.data()), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(cols[0], 1);
  EXPECT_EQ(suf, 1);
  EXPECT_EQ(PXfindIIS(model_, 1), PXERR_INFO_NOT_AVAILABLE);
}

}  // namespace
