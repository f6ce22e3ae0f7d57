// Information items of a model: counts, statuses, defaults written with 2009,
// data types and the problem class.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/model.h"
#include "../../support/model_fixture.h"
#include "pexor.h"

namespace {

TEST(Info, WithoutModelAndWithoutOutput) {
  int v = 0;
  EXPECT_EQ(PXgetInfo(nullptr, PX_IINFO_VER_BUILD, &v), 0);
  EXPECT_EQ(v, 5099);
  EXPECT_EQ(PXgetInfo(nullptr, PX_IINFO_NUM_VARS, &v), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXgetInfo(nullptr, PX_IINFO_NUM_VARS, nullptr), 0);
  char name[64], code = 0;
  EXPECT_EQ(PXgetLibArch(name, &code), (int)std::strlen("Linux 64x86"));
  EXPECT_STREQ(name, "Linux 64x86");
  EXPECT_EQ(code, 'D');
}

TEST(Info, DataTypes) {
  struct {
    int id, want;
  } cases[] = {{PX_IINFO_NUM_VARS, 4},       {PX_DINFO_POBJ, 8},
               {PX_SINFO_MODEL_FILENAME, 0}, {PX_IPARAM_LP_PRINTLEVEL, 4},
               {PX_IPARAM_GA_SEED, -1},      {21001, -1},
               {PX_IPARAM_SOLVER_TIMLMT, 4}, {PX_DPARAM_SOLVER_FEASTOL, 8},
               {PX_SPARAM_STOC_FMT_NODE_NAME, 0}};
  for (auto &c : cases) EXPECT_EQ(PXgetDataType(nullptr, c.id), c.want) << c.id;
}

TEST(Info, ModelCountsStatusesAndClass) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  PXmodel *m = PXcreateModel(env, &err);
  double c[3] = {1, 1, 1}, b[1] = {5}, a[3] = {1, 1, 1}, lo[3] = {0, 0, -1e30}, up[3] = {1, 8, 1e30};
  int beg[4] = {0, 1, 2, 3}, rows[3] = {0, 0, 0};
  char t[2] = "L";
  ASSERT_EQ(PXloadLPData(m, 1, 3, -1, 0, c, b, t, 3, beg, nullptr, a, rows, lo, up), 0);
  double d = 0;
  // Maximisation without a solution: the objective reads -1e30 with 2009.
  EXPECT_EQ(PXgetInfo(m, PX_DINFO_POBJ, &d), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(d, -1e30);
  int v = 0;
  EXPECT_EQ(PXgetIntInfo(m, PX_DINFO_POBJ, &v), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetIntInfo(m, PX_IINFO_NUM_VARS, &v), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_VARS_FR, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_CONS_L, &v), 0);
  EXPECT_EQ(v, 1);
  char cls[16] = "";
  ASSERT_EQ(PXgetInfo(m, 11242, cls), 0);
  EXPECT_STREQ(cls, "LP");
  int vars[2] = {0, 1};
  char types[2] = {'I', 'I'};
  ASSERT_EQ(PXmodifyVariableType(m, 2, vars, types), 0);
  ASSERT_EQ(PXgetInfo(m, 11242, cls), 0);
  EXPECT_STREQ(cls, "MILP");
  EXPECT_EQ(PXgetInfo(m, 12952, &v), 0);
  EXPECT_EQ(v, 15);
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_BIN, &v), 0);
  EXPECT_EQ(v, 1);  // integer with bounds [0, 1]
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_NUM_INT, &v), 0);
  EXPECT_EQ(v, 1);
  int qr[1] = {-1}, qc[1] = {2};
  double qv[1] = {1};
  ASSERT_EQ(PXloadQCData(m, 1, qr, qc, qc, qv), 0);
  ASSERT_EQ(PXgetInfo(m, 11242, cls), 0);
  EXPECT_STREQ(cls, "MIQP");
  // MIP status with a feasible-solution hint reads 5.
  ASSERT_EQ(pxi_alloc_mipsol(m), 0);
  m->mipsol->MIPstatus = PX_STATUS_INFEASIBLE;
  m->mipsol->feasible_hint = 2;
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_MIP_STATUS, &v), 0);
  EXPECT_EQ(v, PX_STATUS_FEASIBLE);
  m->mipsol->sim_iter = -5;  // overflowed counter
  EXPECT_EQ(PXgetInfo(m, PX_IINFO_MIP_SIM_ITER, &v), 0);
  EXPECT_EQ(v, 2147483647);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

class Solution2 : public pxtest::ModelFixture {};

// max 3x + 2y  s.t.  x + y <= 4,  x + 3y <= 7,  x <= 3: optimum x = 3, y = 1, z = 11,
// duals 2 and 0 on the two rows; the bound x <= 3 carries reduced cost 1.
TEST_F(Solution2, OneCallForTheWholeLPSolution) {
  load(-1, {3, 2}, {{1, 1}, {1, 3}}, {4, 7}, "LL", {0, 0}, {3, 1e30});
  int ms = 0, ps = 0, ds = 0, bs = 0, cs[2], rs[2];
  double x[2], slack[2], dual[2], dj[2], po = 0, dob = 0, pi = 0, di = 0;
  EXPECT_EQ(PXgetSolution2(model_, 0, &ms, &ps, &ds, &bs, cs, rs, x, slack, dual, dj, &po, &dob, &pi, &di),
            PXERR_INFO_NOT_AVAILABLE);
  int status = 0;
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_FREE, &status), 0);
  ASSERT_EQ(PXgetSolution2(model_, 0, &ms, &ps, &ds, &bs, cs, rs, x, slack, dual, dj, &po, &dob, &pi, &di), 0);
  EXPECT_TRUE(ms == PX_STATUS_OPTIMAL || ms == PX_STATUS_BASIC_OPTIMAL) << ms;
  EXPECT_NEAR(po, 11, 1e-9);
  EXPECT_NEAR(dob, 11, 1e-9);
  EXPECT_NEAR(x[0], 3, 1e-9);
  EXPECT_NEAR(x[1], 1, 1e-9);
  EXPECT_NEAR(slack[0], 0, 1e-9);
  EXPECT_NEAR(std::fabs(slack[1]), 1, 1e-9);
  EXPECT_NEAR(dual[0], 2, 1e-9);
  EXPECT_NEAR(dual[1], 0, 1e-9);
  EXPECT_NEAR(dj[0], 1, 1e-9);
  EXPECT_EQ(cs[0], PX_BASTYPE_ATUP);
  // Every output may be left out.
  EXPECT_EQ(PXgetSolution2(model_, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
}

}  // namespace
