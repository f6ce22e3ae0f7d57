// Loading outside solutions into a model, and the objective pool with its
// pooled solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/model.h"
#include "base/objpool.h"
#include "pexor.h"

namespace {

// min x + y  s.t.  x + y <= 4 (L),  x - y >= -1 (G);  0 <= x, y.
class SolLoadPool : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    ASSERT_NE(env, nullptr);
    m = PXcreateModel(env, &err);
    double c[2] = {1, 1}, b[2] = {4, -1}, a[4] = {1, 1, 1, -1};
    int beg[3] = {0, 2, 4}, rows[4] = {0, 1, 0, 1};
    char t[3] = "LG";
    ASSERT_EQ(PXloadLPData(m, 2, 2, 1, 0.5, c, b, t, 4, beg, nullptr, a, rows, nullptr, nullptr),
              0);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }

  pxi_objrec *objrec(void *pool) { return static_cast<pxi_solpool *>(pool)->objrec; }

  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

TEST_F(SolLoadPool, PrimalLoadComputesSlacksObjectiveAndInfeasibility) {
  double x[2] = {3, 3};
  int st = 1;
  ASSERT_EQ(PXloadPrimalSolution(m, &st, nullptr, x, nullptr, nullptr), 0);
  double s[2];
  ASSERT_EQ(PXgetSlacks(m, s), 0);
  EXPECT_DOUBLE_EQ(s[0], -2);  // 4 - 6
  EXPECT_DOUBLE_EQ(s[1], -1);  // -1 - 0
  EXPECT_DOUBLE_EQ(m->sol->pobj, 6.5);
  EXPECT_DOUBLE_EQ(m->sol->pinfeas, 2);  // only the violated 'L' row counts
  EXPECT_EQ(m->sol->primal_status, 1);

  // Given values are stored as given.
  double obj = 42, pinf = 0.25, sl[2] = {7, 8};
  ASSERT_EQ(PXloadPrimalSolution(m, &st, &obj, x, sl, &pinf), 0);
  EXPECT_EQ(m->sol->pobj, 42);
  EXPECT_EQ(m->sol->pinfeas, 0.25);
  EXPECT_EQ(m->sol->slack[1], 8);
}

TEST_F(SolLoadPool, PrimalLoadWithNoSolutionDropsOldDuals) {
  double y[2] = {5, 6}, dj[2] = {1, 2}, dobj = 3;
  int ds = 1;
  ASSERT_EQ(PXloadDualSolution(m, &ds, &dobj, y, dj, nullptr), 0);
  EXPECT_EQ(m->sol->dual[1], 6);
  EXPECT_EQ(m->sol->redcost[0], 1);
  EXPECT_EQ(m->sol->dobj, 3);

  double x[2] = {0, 0};
  int ps = PX_STATUS_UNLOADED;
  ASSERT_EQ(PXloadPrimalSolution(m, &ps, nullptr, x, nullptr, nullptr), 0);
  EXPECT_EQ(m->sol->primal_status, PX_STATUS_UNLOADED);
  EXPECT_NE(m->sol->dual_status, 1);
  EXPECT_EQ(m->sol->dual[1], 0);
}

TEST_F(SolLoadPool, StatusesOutsideTheAcceptedSetsAreRefused) {
  double x[2] = {0, 0}, y[2] = {0, 0};
  struct Case {
    int status;
    int primal_rc, dual_rc, model_rc;
  };
  const Case cases[] = {
      {1, 0, 0, 0},      {7, 0, PXERR_ERROR_IN_INPUT, 0},
      {8, 0, PXERR_ERROR_IN_INPUT, PXERR_ERROR_IN_INPUT},
      {9, PXERR_ERROR_IN_INPUT, PXERR_ERROR_IN_INPUT, PXERR_ERROR_IN_INPUT},
      {13, 0, 0, PXERR_ERROR_IN_INPUT}, {14, PXERR_ERROR_IN_INPUT, PXERR_ERROR_IN_INPUT, 0},
  };
  for (const Case &c : cases) {
    int st = c.status, err = 0;
    EXPECT_EQ(PXloadPrimalSolution(m, &st, nullptr, x, nullptr, nullptr), c.primal_rc) << st;
    EXPECT_EQ(PXloadDualSolution(m, &st, nullptr, y, nullptr, nullptr), c.dual_rc) << st;
    EXPECT_EQ(PXloadModelStatus(m, &st, &err), c.model_rc) << st;
  }
  // The error code is stored before the status is checked.
  int st = 8, err = 2012;
  EXPECT_EQ(PXloadModelStatus(m, &st, &err), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(m->last_error, 2012);
  err = 1999;
  st = 1;
  EXPECT_EQ(PXloadModelStatus(m, &st, &err), PXERR_ERROR_IN_INPUT);
  EXPECT_EQ(m->last_error, 2012);
  err = 0;
  ASSERT_EQ(PXloadModelStatus(m, &st, &err), 0);
  EXPECT_EQ(m->sol->model_status, 1);

  int one = 1;
  EXPECT_EQ(PXloadPrimalSolution(m, &one, nullptr, nullptr, nullptr, nullptr),
            PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXloadDualSolution(m, &one, nullptr, nullptr, nullptr, nullptr),
            PXERR_ILLEGAL_NULL_POINTER);
  m->data_lock = 1;
  EXPECT_EQ(PXloadDualSolution(m, &one, nullptr, y, nullptr, nullptr), PXERR_INTERNAL_ERROR);
  EXPECT_EQ(PXloadSolutionInfo(m, &one, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr),
            PXERR_INTERNAL_ERROR);
  m->data_lock = 0;
}

TEST_F(SolLoadPool, SolutionInfoAndMipInfoAreStored) {
  int method = 2, sim = 17, ps = 2, ds = 1, bs = 14;
  double elapsed = 1.5, pobj = 3, dinf = 1e-9;
  ASSERT_EQ(PXloadSolutionInfo(m, &method, &elapsed, &sim, nullptr, nullptr, &ps, &ds, &bs, &pobj,
                               nullptr, nullptr, &dinf),
            0);
  int out_method = 0, out_p = 0, out_d = 0;
  double out_pobj = 0;
  int el = 0, si = 0, bi = 0, ni = 0, bst = 0;
  double dd = 0, pi = 0, di = 0;
  ASSERT_EQ(PXgetSolutionInfo(m, &out_method, &el, &si, &bi, &ni, &out_p, &out_d, &bst, &out_pobj,
                              &dd, &pi, &di),
            0);
  EXPECT_EQ(m->sol->solve_method, 2);  // stored as given
  EXPECT_EQ(si, 17);
  EXPECT_EQ(out_p, 2);
  EXPECT_EQ(out_d, 1);
  EXPECT_EQ(out_pobj, 3);
  EXPECT_EQ(m->sol->model_status, 2);

  // Only the MIP status, objective and the fourth cut counter are given.
  auto load_mip = [&](double *xp, int *mst, double *mobj, int *cut3) {
    int *n = nullptr;
    return PXloadMIPSolutionInfo(m, xp, mst, mobj, nullptr, nullptr, nullptr, nullptr, n, n, n, n,
                                 n, n, n, n, cut3, n, n, n, n, n, n, n, n, n, n);
  };
  double xp[2] = {1, 2};
  int mst = 1;
  EXPECT_EQ(load_mip(xp, &mst, nullptr, nullptr), PXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(pxi_alloc_mipsol(m), 0);
  double mobj = 9;
  int cut3 = 5;
  ASSERT_EQ(load_mip(xp, &mst, &mobj, &cut3), 0);
  double got[2];
  ASSERT_EQ(PXgetMIPPrimalSolution(m, got), 0);
  EXPECT_EQ(got[1], 2);
  EXPECT_EQ(m->mipsol->MIPstatus, 1);
  EXPECT_EQ(m->mipsol->mip_obj, 9);
  EXPECT_EQ(m->mipsol->cut_counts[3], 5);

  EXPECT_EQ(PXloadMultiStartSolution(m, 0), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXloadGASolution(m, 0), PXERR_INFO_NOT_AVAILABLE);
}

TEST_F(SolLoadPool, FirstObjectiveCreatesPoolWithModelObjectiveFirst) {
  double c[2] = {1, 100};
  int none = 0;
  EXPECT_EQ(PXgetObjPoolNumSol(m, 0, &none), PXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(PXaddObjPool(m, c, 1, 2, 1e-6), 0);
  ASSERT_NE(m->sol_pool, nullptr);  // continuous model
  EXPECT_EQ(m->obj_pool, nullptr);
  pxi_objrec *r = objrec(m->sol_pool);
  ASSERT_EQ(r->n_obj, 2);
  double v = 0;
  ASSERT_EQ(PXgetObjPoolParam(m, 0, 11073, &v), 0);
  EXPECT_EQ(v, -1);
  ASSERT_EQ(PXgetObjPoolParam(m, 1, 11073, &v), 0);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(PXgetObjPoolParam(m, 1, 11076, &v), 0);
  EXPECT_EQ(v, 1e-6);
  EXPECT_EQ(r->entries[0].coef[1], 1);  // the model's own cost
  EXPECT_NEAR(r->entries[1].geo_scale, 10, 1e-12);

  // A maximizing objective on a minimizing model is stored negated.
  double d[2] = {2, -3};
  ASSERT_EQ(PXaddObjPool(m, d, -1, 3, 0), 0);
  ASSERT_EQ(r->n_obj, 3);
  EXPECT_EQ(r->entries[2].coef[0], -2);
  EXPECT_EQ(r->entries[2].coef[1], 3);
  EXPECT_EQ(r->entries[2].rel_tol, 2.220446049250313e-16);  // lifted from 0
  ASSERT_EQ(PXgetObjPoolInfo(m, 2, 11075, &v), 0);
  EXPECT_EQ(v, -1);

  int n = -5;
  ASSERT_EQ(PXgetObjPoolNumSol(m, -1, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(PXgetObjPoolNumSol(m, 3, &n), PXERR_INDEX_OUT_OF_RANGE);

  ASSERT_EQ(PXfreeObjPool(m), 0);
  EXPECT_EQ(m->sol_pool, nullptr);
  EXPECT_EQ(PXgetObjPoolParam(m, 0, 11073, &v), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXfreeObjPool(m), 0);
}

TEST_F(SolLoadPool, IntegerModelUsesTheMipPool) {
  char t[3] = "IC";
  ASSERT_EQ(PXloadVarType(m, t), 0);
  double c[2] = {0, 0};
  ASSERT_EQ(PXaddObjPool(m, c, 1, 1, -1), 0);
  EXPECT_EQ(m->sol_pool, nullptr);
  ASSERT_NE(m->obj_pool, nullptr);
  EXPECT_EQ(objrec(m->obj_pool)->entries[1].geo_scale, 1);  // no nonzero coefficient
}

TEST_F(SolLoadPool, ObjectiveParametersAreChecked) {
  double c[2] = {1, 0}, v = 0;
  EXPECT_EQ(PXaddObjPool(m, c, 1, 0, 0.1), PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(PXaddObjPool(m, c, 2, 1, 0.1), PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(PXaddObjPool(m, c, 1, 1, 1.0), PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(PXaddObjPool(m, nullptr, 1, 1, 0.1), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(m->sol_pool, nullptr);
  ASSERT_EQ(PXaddObjPool(m, c, 1, 1, 0.1), 0);

  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_MIP_RELOPTTOL, 0.03), 0);
  ASSERT_EQ(PXsetObjPoolParam(m, 1, 11076, -1), 0);
  ASSERT_EQ(PXgetObjPoolParam(m, 1, 11076, &v), 0);
  EXPECT_DOUBLE_EQ(v, 0.03);

  struct Case {
    int id;
    double value;
    int rc;
  };
  const Case sets[] = {{11076, 1.0, PXERR_PARAMETER_OUT_OF_RANGE},
                       {11075, 0, PXERR_PARAMETER_OUT_OF_RANGE},
                       {11077, -1, PXERR_PARAMETER_OUT_OF_RANGE},
                       {11999, 1, PXERR_PARAMETER_OUT_OF_RANGE},
                       {11074, 0.7, 0},
                       {11077, 0.5, 0},
                       {11078, 9, 0},
                       {11301, 12, 0}};
  for (const Case &s : sets) EXPECT_EQ(PXsetObjPoolParam(m, 1, s.id, s.value), s.rc) << s.id;
  ASSERT_EQ(PXgetObjPoolParam(m, 1, 11074, &v), 0);
  EXPECT_EQ(v, 0.7);
  ASSERT_EQ(PXgetObjPoolParam(m, 1, 11201, &v), 0);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(PXgetObjPoolParam(m, 1, 11078, &v), PXERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_EQ(PXgetObjPoolParam(m, 1, 11074, nullptr), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXgetObjPoolParam(m, 2, 11074, &v), PXERR_INDEX_OUT_OF_RANGE);

  // Objective 0 passes its tolerances on to the model.
  ASSERT_EQ(PXsetObjPoolParam(m, 0, 11077, 0.25), 0);
  ASSERT_EQ(PXgetModelDouParameter(m, PX_DPARAM_MIP_ABSOPTTOL, &v), 0);
  EXPECT_EQ(v, 0.25);

  char ok[] = "second", long_name[] = "abcdefghijklmnopqrstuvwxyz0123456";
  EXPECT_EQ(PXsetObjPoolName(m, 1, ok), 0);
  EXPECT_STREQ(objrec(m->sol_pool)->entries[1].name, "second");
  EXPECT_EQ(PXsetObjPoolName(m, 1, long_name), 2061);

  // Empty objective list after removing everything.
  ASSERT_EQ(PXremObjPool(m, 1), 0);
  ASSERT_EQ(PXremObjPool(m, 0), 0);
  EXPECT_EQ(PXremObjPool(m, 0), 2087);
  EXPECT_EQ(PXgetObjPoolParam(m, 0, 11074, &v), 2087);
}

TEST_F(SolLoadPool, PooledSolutionsReloadAndFollowTheirObjective) {
  double c[2] = {1, 0}, d[2] = {0, 1};
  ASSERT_EQ(PXaddObjPool(m, c, 1, 1, 0.1), 0);
  ASSERT_EQ(PXaddObjPool(m, d, 1, 2, 0.1), 0);
  ASSERT_EQ(PXsetObjPoolParam(m, 2, 11074, 0.5), 0);

  // A solution of objective 2 with an all-nonbasic basis (too few basics).
  double x[2] = {1, 2}, pobj = 2;
  int st = 1;
  ASSERT_EQ(PXloadPrimalSolution(m, &st, &pobj, x, nullptr, nullptr), 0);
  for (int j = 0; j < 2; ++j) m->sol->var_basis[j] = PX_BASTYPE_ATLO;
  for (int i = 0; i < 2; ++i) m->sol->con_basis[i] = PX_BASTYPE_ATLO;
  int slot = -1;
  ASSERT_EQ(pxi_solpool_add_sol(m, m->sol_pool, 2, &slot), 0);
  ASSERT_EQ(slot, 0);

  // Objective 0 goes away: objective 2 moves to slot 0 with its solution.
  ASSERT_EQ(PXremObjPool(m, 0), 0);
  double v = 0;
  ASSERT_EQ(PXgetObjPoolParam(m, 0, 11074, &v), 0);
  EXPECT_EQ(v, 0.5);
  int n = 0;
  ASSERT_EQ(PXgetObjPoolNumSol(m, 0, &n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(PXgetObjPoolNumSol(m, 1, &n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(PXgetObjPoolNumSol(m, -1, &n), 0);
  EXPECT_EQ(n, 1);

  double other[2] = {0, 0};
  ASSERT_EQ(PXloadPrimalSolution(m, &st, nullptr, other, nullptr, nullptr), 0);
  EXPECT_EQ(PXloadSolutionAt(m, 0, 1), PXERR_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(PXloadSolutionAt(m, 2, 0), PXERR_INDEX_OUT_OF_RANGE);
  ASSERT_EQ(PXloadSolutionAt(m, 0, 0), 0);
  double got[2];
  ASSERT_EQ(PXgetPrimalSolution(m, got), 0);
  EXPECT_EQ(got[0], 1);
  EXPECT_EQ(got[1], 2);
  EXPECT_EQ(m->sol->pobj, 2);
  EXPECT_EQ(m->sol->primal_status, 1);
  // The resident basis was squared up by making rows basic.
  EXPECT_EQ(m->sol->con_basis[0], 0);
  EXPECT_EQ(m->sol->con_basis[1], 1);
}

TEST_F(SolLoadPool, ExtraBasicsAreDroppedAtTheirBounds) {
  double c[2] = {1, 1};
  ASSERT_EQ(PXaddObjPool(m, c, 1, 1, 0.1), 0);
  // x at its lower bound 0, y strictly inside: three basics for two rows.
  double x[2] = {0, 2};
  int st = 1;
  ASSERT_EQ(PXloadPrimalSolution(m, &st, nullptr, x, nullptr, nullptr), 0);
  m->sol->var_basis[0] = 0;
  m->sol->var_basis[1] = 1;
  m->sol->con_basis[0] = 2;
  m->sol->con_basis[1] = PX_BASTYPE_ATLO;
  ASSERT_EQ(pxi_solpool_add_sol(m, m->sol_pool, 1, nullptr), 0);
  ASSERT_EQ(PXloadSolutionAt(m, 1, 0), 0);
  EXPECT_EQ(m->sol->var_basis[0], PX_BASTYPE_ATLO);
  EXPECT_GE(m->sol->var_basis[1], 0);
  EXPECT_GE(m->sol->con_basis[0], 0);
}

}  // namespace
