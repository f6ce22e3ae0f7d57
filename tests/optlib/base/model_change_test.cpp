// Changing a loaded model in place and reading it back: added and deleted rows
// and columns, coefficients, right-hand sides, senses, objective and types.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/model.h"
#include "pexor.h"

namespace {

// Dense picture of the matrix read back through the public queries.
using Dense = std::map<std::pair<int, int>, double>;

Dense read_matrix(PXmodel *m, int ncons, int nvars) {
  std::vector<int> beg(nvars + 1), len(nvars), rows(256);
  std::vector<double> coef(256);
  EXPECT_EQ(PXgetLPData(m, nullptr, nullptr, nullptr, nullptr, nullptr, beg.data(), len.data(),
                        coef.data(), rows.data(), nullptr, nullptr),
            0);
  Dense d;
  for (int j = 0; j < nvars; ++j)
    for (int k = beg[j]; k < beg[j] + len[j]; ++k) {
      EXPECT_LT(rows[k], ncons);
      d[{rows[k], j}] = coef[k];
    }
  // Rows read one by one must agree with the columns.
  for (int i = 0; i < ncons; ++i) {
    int n = 0;
    std::vector<int> vars(nvars + 1);
    std::vector<double> vals(nvars + 1);
    EXPECT_EQ(PXgetLPConstraintDatai(m, i, nullptr, nullptr, &n, vars.data(), vals.data()), 0);
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ((d[{i, vars[k]}]), vals[k]) << i << "," << vars[k];
      if (k > 0) {
        EXPECT_LT(vars[k - 1], vars[k]);
      }
    }
  }
  return d;
}

class Change : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    m = PXcreateModel(env, &err);
    // 2 rows x 2 columns, no spare room in columns.
    double c[2] = {1, 1}, b[2] = {4, 6}, a[3] = {1, 2, 3};
    int beg[3] = {0, 2, 3}, rows[3] = {0, 1, 1};
    char t[3] = "LL";
    char *cn[] = {(char *)"r0", (char *)"r1"}, *vn[] = {(char *)"x0", (char *)"x1"};
    ASSERT_EQ(PXloadLPData(m, 2, 2, 1, 0, c, b, t, 3, beg, nullptr, a, rows, nullptr, nullptr), 0);
    ASSERT_EQ(PXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, cn, vn, nullptr), 0);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }
  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

TEST_F(Change, AddRowsAndColumnsThenReadBack) {
  // Row r2: x0 + 5 x1 >= 1 needs room in both full columns.
  int rb[2] = {0, 2}, rc[2] = {0, 1};
  double rv[2] = {1, 5}, rhs[1] = {1};
  char rt[2] = "G";
  char *rn[] = {(char *)"r2"};
  ASSERT_EQ(PXaddConstraints(m, 1, rt, rn, rb, rv, rc, rhs), 0);
  // Column x2 with entries in r0 and r2, type integer, cost 3, bounds [1, 9].
  int cb[2] = {0, 2}, cr[2] = {2, 0};
  double cv[2] = {7, 8}, cost[1] = {3}, lo[1] = {1}, up[1] = {9};
  char ct[2] = "I";
  char *vn[] = {(char *)"x2"};
  ASSERT_EQ(PXaddVariables(m, 1, ct, vn, cb, nullptr, cv, cr, cost, lo, up), 0);
  Dense d = read_matrix(m, 3, 3);
  Dense want = {{{0, 0}, 1}, {{1, 0}, 2}, {{1, 1}, 3}, {{2, 0}, 1},
                {{2, 1}, 5}, {{2, 2}, 7}, {{0, 2}, 8}};
  EXPECT_EQ(d, want);
  char name[32];
  int idx = -1;
  EXPECT_EQ(PXgetConstraintNamei(m, 2, name), 0);
  EXPECT_STREQ(name, "r2");
  EXPECT_EQ(PXgetVariableIndex(m, (char *)"x2", &idx), 0);
  EXPECT_EQ(idx, 2);
  char types[3];
  ASSERT_EQ(PXgetVarType(m, types), 0);
  EXPECT_EQ(std::string(types, 3), "CCI");
  double v;
  EXPECT_EQ(PXgetUpperBoundj(m, 2, &v), 0);
  EXPECT_EQ(v, 9);
  char t;
  double b;
  EXPECT_EQ(PXgetConstraintDatai(m, 2, &t, nullptr, &b), 0);
  EXPECT_EQ(t, 'G');
  EXPECT_EQ(b, 1);
}

TEST_F(Change, BadAdditionsChangeNothing) {
  int rb[2] = {0, 2}, dup[2] = {1, 1}, out[2] = {0, 5};
  double rv[2] = {1, 1};
  char bad[2] = "X";
  EXPECT_EQ(PXaddConstraints(m, 1, bad, nullptr, nullptr, nullptr, nullptr, nullptr),
            PXERR_BAD_CONSTRAINT_TYPE);
  EXPECT_EQ(PXaddConstraints(m, 1, nullptr, nullptr, rb, rv, dup, nullptr), PXERR_INDEX_DUPLICATE);
  EXPECT_EQ(PXaddConstraints(m, 1, nullptr, nullptr, rb, rv, out, nullptr), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXaddConstraints(m, 1, nullptr, nullptr, rb, nullptr, out, nullptr),
            PXERR_ILLEGAL_NULL_POINTER);
  char vt[2] = "S";
  EXPECT_EQ(PXaddVariables(m, 1, vt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
            PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(m->n_cons, 2);
  EXPECT_EQ(m->n_vars, 2);
  EXPECT_EQ(PXaddVariables(nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr),
            PXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(Change, DeleteRowsAndColumnsKeepsTheRest) {
  int rb[3] = {0, 2, 4}, rc[4] = {0, 1, 0, 1};
  double rv[4] = {10, 11, 12, 13};
  char *rn[] = {(char *)"r2", (char *)"r3"};
  ASSERT_EQ(PXaddConstraints(m, 2, nullptr, rn, rb, rv, rc, nullptr), 0);
  int del_rows[2] = {2, 0};
  ASSERT_EQ(PXdeleteConstraints(m, 2, del_rows), 0);
  // Left: r1 (2 x0 + 3 x1) and r3 (12 x0 + 13 x1).
  Dense want = {{{0, 0}, 2}, {{0, 1}, 3}, {{1, 0}, 12}, {{1, 1}, 13}};
  EXPECT_EQ(read_matrix(m, 2, 2), want);
  char name[32];
  EXPECT_EQ(PXgetConstraintNamei(m, 1, name), 0);
  EXPECT_STREQ(name, "r3");
  int idx = -1;
  EXPECT_EQ(PXgetConstraintIndex(m, (char *)"r3", &idx), 0);
  EXPECT_EQ(idx, 1);
  int bad[2] = {1, 1};
  EXPECT_EQ(PXdeleteConstraints(m, 2, bad), PXERR_INDEX_DUPLICATE);
  int del_var = 0;
  ASSERT_EQ(PXdeleteVariables(m, 1, &del_var), 0);
  Dense want2 = {{{0, 0}, 3}, {{1, 0}, 13}};
  EXPECT_EQ(read_matrix(m, 2, 1), want2);
  EXPECT_EQ(PXgetVariableNamej(m, 0, name), 0);
  EXPECT_STREQ(name, "x1");
  int junk[3] = {7, -1, 0};  // out-of-range indices are skipped
  EXPECT_EQ(PXdeleteVariables(m, 3, junk), 0);
  EXPECT_EQ(m->n_vars, 0);
}

TEST_F(Change, CoefficientsRhsSensesAndObjective) {
  int rows[2] = {1, 0};
  double vals[2] = {9, 4};
  ASSERT_EQ(PXmodifyAj(m, 1, 2, rows, vals), 0);  // changes (1,1), inserts (0,1)
  Dense want = {{{0, 0}, 1}, {{1, 0}, 2}, {{1, 1}, 9}, {{0, 1}, 4}};
  EXPECT_EQ(read_matrix(m, 2, 2), want);
  int r0 = 0;
  ASSERT_EQ(PXdeleteAj(m, 0, 1, &r0), 0);
  want.erase({0, 0});
  EXPECT_EQ(read_matrix(m, 2, 2), want);
  int badrow = 3;
  EXPECT_EQ(PXmodifyAj(m, 0, 1, &badrow, vals), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXmodifyAj(m, 2, 1, rows, vals), PXERR_INDEX_OUT_OF_RANGE);
  double nb = 8;
  int one = 1;
  ASSERT_EQ(PXmodifyRHS(m, 1, &one, &nb), 0);
  char g = 'G';
  ASSERT_EQ(PXmodifyConstraintType(m, 1, &one, &g), 0);
  char t;
  double b;
  ASSERT_EQ(PXgetConstraintDatai(m, 1, &t, nullptr, &b), 0);
  EXPECT_EQ(t, 'G');
  EXPECT_EQ(b, 8);
  char x = 'X';
  EXPECT_EQ(PXmodifyConstraintType(m, 1, &one, &x), PXERR_PARAMETER_OUT_OF_RANGE);
  double nc = -2;
  ASSERT_EQ(PXmodifyObjective(m, 1, &one, &nc), 0);
  ASSERT_EQ(PXmodifyObjConstant(m, 3.5), 0);
  double c[2], oc;
  ASSERT_EQ(PXgetLPData(m, nullptr, &oc, c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr),
            0);
  EXPECT_EQ(c[1], -2);
  EXPECT_EQ(oc, 3.5);
  // A binary type clamps the bounds; a variable fixed away from [0, 1] refuses it.
  char bt = 'B';
  ASSERT_EQ(PXmodifyVariableType(m, 1, &one, &bt), 0);
  double u;
  EXPECT_EQ(PXgetUpperBoundj(m, 1, &u), 0);
  EXPECT_EQ(u, 1);
  int zero = 0;
  double two = 2;
  ASSERT_EQ(PXmodifyLowerBounds(m, 1, &zero, &two), 0);
  EXPECT_EQ(PXmodifyVariableType(m, 1, &zero, &bt), PXERR_OUT_OF_ALLOWED_RANGE);
}

TEST_F(Change, SolutionRecordFollowsAddedRowsAndColumns) {
  ASSERT_EQ(pxi_alloc_sol(m), 0);
  m->sol->basic_status = PX_STATUS_BASIC_OPTIMAL;
  m->sol->primal_status = PX_STATUS_BASIC_OPTIMAL;
  m->sol->primal[1] = 2.5;
  double up[1] = {5};
  ASSERT_EQ(PXaddVariables(m, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, up),
            0);
  EXPECT_EQ(m->sol->primal[1], 2.5);
  EXPECT_EQ(m->sol->primal_status, PX_STATUS_UNKNOWN);
  EXPECT_EQ(m->sol->basic_status, PX_STATUS_LOADED);
  EXPECT_EQ(m->sol->var_basis[2], PX_BASTYPE_ATLO);
  ASSERT_EQ(PXaddConstraints(m, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  int cst[3], rst[3];
  ASSERT_EQ(PXgetBasis(m, cst, rst), 0);
  EXPECT_EQ(rst[2], 2);  // the new slack is basic
}

}  // namespace
