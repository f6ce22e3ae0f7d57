// Stochastic-program wrappers of the service layer: a two-stage program
// staged and solved through them reaches its known optimum and reads back
// per scenario; chance constraints, distributions and correlations pass
// their arguments in the library's order.
#include <vector>

#include "../core/engine_fixture.h"
#include "pexor.h"
#include "service.h"

namespace {

constexpr double kInf = 1e30;

class ServiceStoc : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(CREATEPEXOR(t), 1);
    int32_t err = -1;
    t->pxModel = pxw_create_model(t, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    (void)pxw_delete_model(t);
    (void)pxw_delete_env(t);
    EngineTest::TearDown();
  }
  pPXmodel model() const { return reinterpret_cast<pPXmodel>(t->pxModel); }
};

/* Newsvendor: order x (cost 1) now, sell y <= min(x, d) later at price -c.
 * d is 1 (p 0.3) or 3 (p 0.7), c is -2 or -3 (p 0.5 each). Best x = 3 with
 * expected cost -3; scenario s = 2 * (demand index) + (price index) has cost
 * 1, 0, -3, -6 and probability 0.15, 0.15, 0.35, 0.35. */
TEST_F(ServiceStoc, TwoStageProgramSolvesThroughWrappers) {
  int32_t m = 2, n = 2, sense = 1, nz = 3;
  double oc = 0, c[] = {1, -2}, b[] = {0, 3}, lb[] = {0, 0}, ub[] = {kInf, kInf}, a[] = {-1, 1, 1};
  char types[] = "LL";
  int32_t beg[] = {0, 1, 3}, rows[] = {0, 0, 1};
  ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c, b, types, &nz, beg, nullptr, a, rows, lb, ub), 0);
  int32_t stages = 2, cst[] = {0, 1}, rst[] = {1, 1}, back[2] = {-1, -1};
  ASSERT_EQ(pxw_set_num_stages(t, &stages), 0);
  ASSERT_EQ(pxw_load_variable_stages(t, cst), 0);
  ASSERT_EQ(pxw_load_constraint_stages(t, rst), 0);
  ASSERT_EQ(pxw_load_stoc_par_data(t, nullptr, nullptr), 0);
  ASSERT_EQ(pxw_get_variable_stages(t, back), 0);
  EXPECT_EQ(back[1], 1);
  ASSERT_EQ(pxw_get_constraint_stages(t, back), 0);
  EXPECT_EQ(back[0], 1);
  // Linear positions have no wrapper of their own: the library adds them.
  double pd[] = {0.3, 0.7}, d[] = {1, 3}, pc[] = {0.5, 0.5}, price[] = {-2, -3};
  ASSERT_EQ(PXaddDiscreteIndep(model(), 1, -5, 0, 2, pd, d, 0), 0);
  ASSERT_EQ(PXaddDiscreteIndep(model(), -1, 1, 0, 2, pc, price, 0), 0);

  int32_t status = -1;
  ASSERT_EQ(pxw_solve_sp(t, &status), 0);
  EXPECT_TRUE(status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL) << status;
  int32_t id = PX_DINFO_STOC_EVOBJ, idx = -1;
  double z = 0;
  ASSERT_EQ(pxw_get_stoc_info(t, &id, &idx, &z), 0);
  EXPECT_NEAR(z, -3, 1e-7);

  int32_t s = 1, stage0 = 0;
  double x[2] = {}, obj = 0, y[2] = {}, dj[2] = {}, vals[2] = {}, p = 0, x0 = 0;
  ASSERT_EQ(pxw_get_scenario_primal_solution(t, &s, x, &obj), 0);
  EXPECT_NEAR(obj, 0, 1e-7);
  EXPECT_NEAR(x[1], 1, 1e-7);
  ASSERT_EQ(pxw_get_node_primal_solution(t, &s, &stage0, &x0), 0);
  EXPECT_NEAR(x0, 3, 1e-7);
  ASSERT_EQ(pxw_get_scenario_dual_solution(t, &s, y), 0);
  EXPECT_NEAR(y[0], 0, 1e-7);  // y <= x is slack at demand 1
  ASSERT_EQ(pxw_get_scenario_reduced_cost(t, &s, dj), 0);
  ASSERT_EQ(pxw_get_stoc_par_outcomes_all(t, &s, vals, &p), 0);
  EXPECT_EQ(vals[0], 1);
  EXPECT_EQ(vals[1], -3);
  EXPECT_NEAR(p, 0.15, 1e-12);
  p = 0;
  ASSERT_EQ(pxw_get_stoc_par_outcomes(t, &s, &p), 0);  // the probability-only entry
  EXPECT_NEAR(p, 0.15, 1e-12);

  int32_t err = -1, type = 0, scen = 3;
  intptr_t own = pxw_get_deteq_model_ptr(t, &type, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(own, 0);
  pPXmodel copy = reinterpret_cast<pPXmodel>(pxw_get_deteq_model(t, &type, &err));
  ASSERT_EQ(err, 0);
  EXPECT_NE(reinterpret_cast<intptr_t>(copy), own);
  EXPECT_EQ(PXdeleteModel(&copy), 0);
  pPXmodel sc = reinterpret_cast<pPXmodel>(pxw_get_scenario_model(t, &scen, &err));
  ASSERT_EQ(err, 0);
  ASSERT_EQ(PXoptimize(sc, PX_METHOD_FREE, &status), 0);
  ASSERT_EQ(PXgetInfo(sc, PX_DINFO_POBJ, &z), 0);
  EXPECT_NEAR(z, -6, 1e-7);  // min x - 3y, y <= x, y <= 3
  EXPECT_EQ(PXdeleteModel(&sc), 0);

  int32_t total = -1, fmt = 1, nnz = -1, q = 1, cc = 0;
  double r = 0;
  ASSERT_EQ(pxw_count_chance_constraints(t, &total), 0);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(pxw_get_correlation_count(t, &nnz), 2009);
  EXPECT_EQ(pxw_get_stoc_ccp_info(t, &q, &s, &cc, &r), 2009);
  const std::string dir = ::testing::TempDir();
  std::string core = dir + "/svc.cor", time = dir + "/svc.tim", stoc = dir + "/svc.sto";
  EXPECT_EQ(pxw_write_smps_file(t, core.data(), time.data(), stoc.data(), &fmt), 0);
  EXPECT_EQ(pxw_write_smpi_file(t, core.data(), time.data(), stoc.data()), 0);
  EXPECT_EQ(pxw_write_scenario_solution_file(t, &s, core.data()), 0);
}

TEST_F(ServiceStoc, ChanceConstraintsDistributionsAndCorrelations) {
  int32_t m = 2, n = 2, sense = 1, nz = 2;
  double oc = 0, c[] = {1, 1}, b[] = {1, 1}, lb[] = {0, 0}, ub[] = {kInf, kInf}, a[] = {1, 1};
  char types[] = "GG";
  int32_t beg[] = {0, 1, 2}, rows[] = {0, 1};
  ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c, b, types, &nz, beg, nullptr, a, rows, lb, ub), 0);
  int32_t one = 1, zero[] = {0, 0};
  ASSERT_EQ(pxw_set_num_stages(t, &one), 0);
  ASSERT_EQ(pxw_load_variable_stages(t, zero), 0);
  ASSERT_EQ(pxw_load_constraint_stages(t, zero), 0);

  // Right-hand sides of rows 0 and 1: normal (1, 0.2) and uniform (0, 2).
  int32_t row = 0, col = -5, stv = 0, normal = 811, uniform = 816, np = 2, rule = 0;
  double mu[] = {1, 0.2}, ab[] = {0, 2};
  ASSERT_EQ(pxw_add_param_dist_indep(t, &row, &col, &stv, &normal, &np, mu, &rule), 0);
  row = 1;
  ASSERT_EQ(pxw_add_param_dist_indep(t, &row, &col, &stv, &uniform, &np, ab, &rule), 0);
  int32_t type = 0, stage = -1, r = -9, cl = 0, sv = 0, cnt = 0, rl = -1;
  double got[3] = {};
  ASSERT_EQ(PXgetParamDistIndep(model(), 1, &type, &stage, &r, &cl, &sv, &cnt, got, &rl), 0);
  EXPECT_EQ(type, 816);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(cl, -5);
  EXPECT_EQ(got[1], 2);

  int32_t dim = 2, ctype = 1, nnz = 1, i2[] = {1}, i1[] = {0};
  double rho[] = {-0.5};
  ASSERT_EQ(pxw_load_correlation_matrix(t, &dim, &ctype, &nnz, i2, i1, rho), 0);
  int32_t count = 0, f[3] = {}, s[3] = {}, flag = 0, target = -1;
  double v[3] = {};
  ASSERT_EQ(pxw_get_correlation_count(t, &count), 0);
  EXPECT_EQ(count, 3);  // the unit diagonal was added
  ASSERT_EQ(pxw_get_correlation_matrix(t, &flag, &target, &count, f, s, v), 0);
  EXPECT_EQ(f[0], 1);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(v[0], -0.5);

  int32_t ge = 'G', two = 2, both[] = {0, 1}, idx = 0, gs = 0, gn = 0, gr[2] = {};
  double prob = 0.95, w = 3, gp = 0, gw = 0;
  ASSERT_EQ(pxw_add_chance_constraint(t, &ge, &two, both, &prob, &w), 0);
  ASSERT_EQ(pxw_get_chance_constraint(t, &idx, &gs, &gn, gr, &gp, &gw), 0);
  EXPECT_EQ(gs, 'G');
  EXPECT_EQ(gn, 2);
  EXPECT_EQ(gr[1], 1);
  EXPECT_EQ(gp, 0.95);
  EXPECT_EQ(gw, 3);
  int32_t total = 0, status = 0;
  ASSERT_EQ(pxw_count_chance_constraints(t, &total), 0);
  EXPECT_EQ(total, 2);
  EXPECT_EQ(pxw_solve_sp(t, &status), 2029);  // chance-constrained programs are not solved here

  // Blocks named by stochastic parameter need an instruction-list core.
  int32_t nr = 1, starts[] = {0, 1}, stvs[] = {0};
  double p1[] = {1}, val[] = {2};
  EXPECT_EQ(pxw_add_discrete_blocks(t, &zero[0], &nr, p1, starts, stvs, val, &rule), 2010);
  int32_t sizes[] = {5};
  EXPECT_EQ(pxw_load_sample_sizes(t, sizes), 0);  // stage 0 takes the size: chance constraints
}

}  // namespace
