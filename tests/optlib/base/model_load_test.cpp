// Loading a linear model and reading every piece back; bad calls and their
// codes; bound changes with the basis repair; result records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/model.h"
#include "pexor.h"

namespace {

// max 3x + 2y + 4z  s.t.  r0: x + y + 2z <= 4,  r1: 2x + z >= 1,  r2: y + z = 2
// stored with spare room after column y and a duplicate entry in column z.
struct SmallLP {
  int ncons = 3, nvars = 3;
  double c[3] = {3, 2, 4};
  double b[3] = {4, 1, 2};
  char types[4] = "LGE";
  int beg[4] = {0, 2, 5, 9};
  int len[3] = {2, 2, 4};
  int rows[9] = {0, 1, 0, 2, -7, 0, 1, 2, 0};
  double coef[9] = {1, 2, 1, 1, 99, 1.5, 1, 1, 0.5};
  double lo[3] = {0, -1e40, 1};
  double up[3] = {10, 1e40, 1e30};
  int nnz = 8;
};

class Loaded : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    m = PXcreateModel(env, &err);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(PXloadLPData(m, lp.ncons, lp.nvars, -1, 7.5, lp.c, lp.b, lp.types, lp.nnz, lp.beg,
                           lp.len, lp.coef, lp.rows, lp.lo, lp.up),
              0);
    char *cn[] = {(char *)"cap", (char *)"dem", (char *)"bal"};
    char *vn[] = {(char *)"x", (char *)"y", (char *)"z"};
    ASSERT_EQ(PXloadNameData(m, (char *)"small", (char *)"obj", nullptr, nullptr, nullptr, cn, vn,
                             nullptr),
              0);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }
  SmallLP lp;
  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

TEST_F(Loaded, LinearDataRoundTripsCompactAndMerged) {
  int sense = 0, beg[4], len[3], rows[8];
  double oc = 0, c[3], b[3], coef[8], lo[3], up[3];
  char types[3];
  ASSERT_EQ(PXgetLPData(m, &sense, &oc, c, b, types, beg, len, coef, rows, lo, up), 0);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(oc, 7.5);
  EXPECT_EQ(std::string(types, 3), "LGE");
  // Column z held row 0 twice: merged into one entry of 2.0.
  const int want_beg[4] = {0, 2, 4, 7};
  const int want_rows[7] = {0, 1, 0, 2, 0, 1, 2};
  const double want_coef[7] = {1, 2, 1, 1, 2.0, 1, 1};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(beg[j], want_beg[j]);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(rows[k], want_rows[k]) << k;
    EXPECT_EQ(coef[k], want_coef[k]) << k;
  }
  EXPECT_EQ(len[2], 3);
  EXPECT_EQ(lo[1], -1e30);  // clamped
  EXPECT_EQ(up[1], 1e30);
  // Row extraction in ascending column order.
  char t = 0;
  double rhs = 0, rc[3];
  int n = 0, vars[3];
  ASSERT_EQ(PXgetLPConstraintDatai(m, 0, &t, &rhs, &n, vars, rc), 0);
  EXPECT_EQ(t, 'L');
  EXPECT_EQ(rhs, 4);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(vars[0], 0);
  EXPECT_EQ(vars[2], 2);
  EXPECT_EQ(rc[2], 2.0);
  ASSERT_EQ(PXgetLPVariableDataj(m, 2, &t, c, lo, up, &n, rows, coef), 0);
  EXPECT_EQ(t, 'C');
  EXPECT_EQ(c[0], 4);
  EXPECT_EQ(n, 3);
  double v = 0;
  EXPECT_EQ(PXgetLowerBoundj(m, 2, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(PXgetUpperBoundj(m, 3, &v), PXERR_INDEX_OUT_OF_RANGE);
}

TEST_F(Loaded, NamesRoundTripAndLookups) {
  char title[64], obj[64], rhs[64] = "junk", ct[64], vt[64];
  char *cp[3], *vp[3];
  ASSERT_EQ(PXgetNameData(m, title, obj, rhs, nullptr, nullptr, cp, ct, vp, vt), 0);
  EXPECT_STREQ(title, "small");
  EXPECT_STREQ(obj, "obj");
  EXPECT_STREQ(rhs, "");
  EXPECT_STREQ(cp[2], "bal");
  EXPECT_STREQ(vp[1], "y");
  char buf[64];
  EXPECT_EQ(PXgetVariableNamej(m, 2, buf), 0);
  EXPECT_STREQ(buf, "z");
  EXPECT_EQ(PXgetConstraintNamei(m, 5, buf), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(PXgetConeNamei(m, 0, buf), PXERR_INFO_NOT_AVAILABLE);
  int idx = 0;
  EXPECT_EQ(PXgetConstraintIndex(m, (char *)"dem", &idx), 0);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(PXgetVariableIndex(m, (char *)"w", &idx), PXERR_COL_TOKEN_NOT_FOUND);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(PXgetConstraintIndex(m, (char *)"nope", &idx), PXERR_ROW_TOKEN_NOT_FOUND);
  // Reloading names replaces what the lookups see.
  char *vn[] = {(char *)"a", (char *)"b", (char *)"c"};
  ASSERT_EQ(PXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, vn, nullptr), 0);
  EXPECT_EQ(PXgetVariableIndex(m, (char *)"c", &idx), 0);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(PXgetVariableIndex(m, (char *)"z", &idx), PXERR_COL_TOKEN_NOT_FOUND);
}

TEST_F(Loaded, VariableTypesAndSemicontinuousData) {
  char t[4] = "CIB";
  // y has bounds [-inf, inf]: binary clamps it to [0, 1].
  char t2[4] = "CBI";
  ASSERT_EQ(PXloadVarType(m, t2), 0);
  double v;
  EXPECT_EQ(PXgetUpperBoundj(m, 1, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(PXgetLowerBoundj(m, 1, &v), 0);
  EXPECT_EQ(v, 0);
  char got[3];
  ASSERT_EQ(PXgetVarType(m, got), 0);
  EXPECT_EQ(std::string(got, 3), "CBI");
  // z has lower bound 1: a binary z becomes fixed at 1 and is stored as 'C'.
  ASSERT_EQ(PXloadVarType(m, t), 0);
  ASSERT_EQ(PXgetVarType(m, got), 0);
  EXPECT_EQ(std::string(got, 3), "CIC");
  char bad[4] = "CXC";
  EXPECT_EQ(PXloadVarType(m, bad), PXERR_BAD_VARIABLE_TYPE);
  ASSERT_EQ(PXgetVarType(m, got), 0);
  EXPECT_EQ(std::string(got, 3), "CCC");  // failed load leaves no types
  // 'S' turns x into a semicontinuous variable with its current bounds.
  char s[4] = "SCC";
  ASSERT_EQ(PXloadVarType(m, s), 0);
  int n = 0, vars[3];
  double lo[3], up[3];
  ASSERT_EQ(PXgetSemiContData(m, &n, vars, lo, up), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(vars[0], 0);
  EXPECT_EQ(lo[0], 0);
  EXPECT_EQ(up[0], 10);
  int idx[1] = {2};
  double l[1] = {2}, u[1] = {5};
  EXPECT_EQ(PXloadSemiContData(m, 1, idx, l, u), PXERR_ALREADY_LOADED);
  // Bounds of a semicontinuous variable cannot be changed directly.
  int j = 0;
  double nb = 3;
  EXPECT_EQ(PXmodifyUpperBounds(m, 1, &j, &nb), PXERR_OUT_OF_ALLOWED_RANGE);
}

TEST_F(Loaded, BoundChangesRepairTheBasisAndLowerStatuses) {
  ASSERT_EQ(pxi_alloc_sol(m), 0);
  sol_t *s = m->sol;
  s->basic_status = PX_STATUS_OPTIMAL;
  s->primal_status = PX_STATUS_OPTIMAL;
  s->model_status = PX_STATUS_OPTIMAL;
  s->var_basis[0] = PX_BASTYPE_ATLO;
  s->var_basis[1] = PX_BASTYPE_FNUL;
  s->var_basis[2] = 0;
  int vars[2] = {0, 1};
  double vals[2] = {-1e35, 5};
  ASSERT_EQ(PXmodifyLowerBounds(m, 2, vars, vals), 0);
  EXPECT_EQ(m->lb[0], -1e30);
  EXPECT_EQ(s->var_basis[0], PX_BASTYPE_ATUP);  // x has a finite upper bound
  EXPECT_EQ(s->var_basis[1], PX_BASTYPE_ATLO);
  EXPECT_EQ(s->basic_status, PX_STATUS_LOADED);
  EXPECT_EQ(s->primal_status, PX_STATUS_UNKNOWN);
  // Setting the same values again changes nothing.
  s->primal_status = PX_STATUS_OPTIMAL;
  double same[2] = {-1e30, 5};
  ASSERT_EQ(PXmodifyLowerBounds(m, 2, vars, same), 0);
  EXPECT_EQ(s->primal_status, PX_STATUS_OPTIMAL);
  int bad = 3;
  EXPECT_EQ(PXmodifyUpperBounds(m, 1, &bad, vals), PXERR_INDEX_OUT_OF_RANGE);
}

TEST(Load, BadCallsGiveTheirCodesAndLeaveTheModelEmpty) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  PXmodel *m = PXcreateModel(env, &err);
  struct Case {
    const char *what;
    int want;
    void (*edit)(SmallLP &);
  } cases[] = {
      {"bad sense", PXERR_BAD_OBJECTIVE_SENSE, nullptr},
      {"bad row type", PXERR_BAD_CONSTRAINT_TYPE, [](SmallLP &p) { p.types[1] = 'X'; }},
      {"row out of range", PXERR_INDEX_OUT_OF_RANGE, [](SmallLP &p) { p.rows[0] = 3; }},
      {"length beyond room", PXERR_BAD_COLUMN_LENGTHS, [](SmallLP &p) { p.len[0] = 3; }},
      {"nnz mismatch", PXERR_TOTAL_NONZCOUNT, [](SmallLP &p) { p.nnz = 7; }},
      {"nnz above starts", PXERR_TOTAL_NONZCOUNT, [](SmallLP &p) { p.nnz = 10; }},
  };
  for (const Case &c : cases) {
    SmallLP p;
    if (c.edit) c.edit(p);
    int sense = c.edit ? 1 : 3;
    EXPECT_EQ(PXloadLPData(m, p.ncons, p.nvars, sense, 0, p.c, p.b, p.types, p.nnz, p.beg, p.len,
                           p.coef, p.rows, p.lo, p.up),
              c.want)
        << c.what;
    EXPECT_EQ(m->n_vars, 0) << c.what;
    EXPECT_EQ(m->model_state, PX_STATUS_UNLOADED) << c.what;
    EXPECT_EQ(m->env, env);
  }
  // The model keeps its own parameter settings through a failed load.
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, 5), 0);
  {
    SmallLP q;
    ASSERT_EQ(PXloadLPData(m, q.ncons, q.nvars, 1, 0, q.c, q.b, q.types, 1, q.beg, q.len, q.coef,
                           q.rows, q.lo, q.up),
              PXERR_TOTAL_NONZCOUNT);
  }
  int pl = 0;
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &pl), 0);
  EXPECT_EQ(pl, 5);
  SmallLP p;
  EXPECT_EQ(PXloadLPData(nullptr, 1, 1, 1, 0, p.c, p.b, p.types, 0, p.beg, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXloadLPData(m, 3, 3, 1, 0, p.c, nullptr, p.types, 0, p.beg, nullptr, nullptr,
                         nullptr, nullptr, nullptr),
            PXERR_ILLEGAL_NULL_POINTER);
  // Queries before anything is loaded.
  double d;
  EXPECT_EQ(PXgetLPData(m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetObjective(m, &d), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetPrimalSolution(m, &d), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetMIPSolutionStatus(m, nullptr), PXERR_INFO_NOT_AVAILABLE);
  // A good load after failures works; a second load is refused.
  ASSERT_EQ(PXloadLPData(m, p.ncons, p.nvars, 1, 0, p.c, p.b, p.types, p.nnz, p.beg, p.len,
                         p.coef, p.rows, p.lo, p.up),
            0);
  EXPECT_EQ(PXloadLPData(m, p.ncons, p.nvars, 1, 0, p.c, p.b, p.types, p.nnz, p.beg, p.len,
                         p.coef, p.rows, p.lo, p.up),
            PXERR_ALREADY_LOADED);
  // Loaded but never solved: solution queries answer 2009.
  EXPECT_EQ(PXgetObjective(m, &d), PXERR_INFO_NOT_AVAILABLE);
  int st;
  EXPECT_EQ(PXgetSolutionStatus(m, &st), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

TEST_F(Loaded, SolutionRecordsAndQueries) {
  ASSERT_EQ(pxi_alloc_sol(m), 0);
  sol_t *s = m->sol;
  EXPECT_EQ(s->model_status, PX_STATUS_UNKNOWN);
  EXPECT_EQ(s->primal_status, PX_STATUS_UNLOADED);
  EXPECT_EQ(s->obj_bound, -1e30);  // maximisation
  double x[3];
  EXPECT_EQ(PXgetPrimalSolution(m, x), PXERR_INFO_NOT_AVAILABLE);
  s->primal_status = PX_STATUS_OPTIMAL;
  s->model_status = PX_STATUS_OPTIMAL;
  s->pobj = 12;
  for (int j = 0; j < 3; ++j) s->primal[j] = j + 0.5;
  ASSERT_EQ(PXgetPrimalSolution(m, x), 0);
  EXPECT_EQ(x[2], 2.5);
  double obj;
  ASSERT_EQ(PXgetObjective(m, &obj), 0);
  EXPECT_EQ(obj, 12);
  s->model_status = PX_STATUS_INFORUNB;
  EXPECT_EQ(PXgetObjective(m, &obj), PXERR_INFO_NOT_AVAILABLE);
  // MIP record: a status without a solution answers 2009.
  ASSERT_EQ(pxi_alloc_mipsol(m), 0);
  int st = 0;
  EXPECT_EQ(PXgetMIPSolutionStatus(m, &st), 0);
  EXPECT_EQ(st, PX_STATUS_UNKNOWN);
  EXPECT_EQ(PXgetMIPPrimalSolution(m, x), PXERR_INFO_NOT_AVAILABLE);
  m->mipsol->MIPstatus = PX_STATUS_FEASIBLE;
  m->mipsol->primal[1] = 4;
  ASSERT_EQ(PXgetMIPPrimalSolution(m, x), 0);
  EXPECT_EQ(x[1], 4);
  m->mipsol->MIPstatus = PX_STATUS_INFEASIBLE;
  m->mipsol->feasible_hint = 2;
  EXPECT_EQ(PXgetMIPSolutionStatus(m, &st), 0);
  EXPECT_EQ(st, PX_STATUS_FEASIBLE);
  // A failed re-load keeps nothing: the full release drops the records too.
  EXPECT_EQ(pxi_free_model_data(m), 0);
  EXPECT_EQ(m->sol, nullptr);
  EXPECT_EQ(m->mipsol, nullptr);
  EXPECT_EQ(m->model_state, PX_STATUS_UNLOADED);
}

TEST_F(Loaded, SolutionRecordGrowsWithCutRoomAndKeepsValues) {
  ASSERT_EQ(pxi_alloc_sol(m), 0);
  EXPECT_EQ(m->sol->cap_rows, 3);
  // A cut pool holding 50 cuts with room for 60 reserves 100 spare rows.
  int *pool = (int *)m->cutpool;
  pool[0] = 50;
  pool[1] = 60;
  m->sol->dual[1] = 7;
  ASSERT_EQ(pxi_realloc_sol(m), 0);
  EXPECT_EQ(m->sol->cap_rows, 153);
  EXPECT_EQ(m->sol->dual[1], 7);
  pool[0] = pool[1] = 0;
}

}  // namespace
