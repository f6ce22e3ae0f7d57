// The service layer's analysis and special-solve wrappers on small library
// models: argument passing from the engine's cells, the codes they return,
// the IIS read after the search (and left untouched after a refusal), the
// global and quadratic solves, the decomposition solve, the structure
// orders, the all-different totals and the nonlinear counts.
#include <cmath>
#include <vector>

#include "../core/engine_fixture.h"
#include "pexor.h"
#include "service.h"

namespace {

class ServiceAnalysis : public LibraryEngineTest {
 protected:
  // Dense rows into the engine's model through the load wrapper.
  void load(int32_t sense, std::vector<double> c, std::vector<std::vector<double>> A, std::vector<double> b,
            std::string types, std::vector<double> lb, std::vector<double> ub) {
    int32_t m = (int32_t)A.size(), n = (int32_t)c.size();
    std::vector<int32_t> beg(1, 0), rows;
    std::vector<double> val;
    for (int32_t j = 0; j < n; ++j) {
      for (int32_t i = 0; i < m; ++i)
        if (A[(size_t)i][(size_t)j] != 0) {
          rows.push_back(i);
          val.push_back(A[(size_t)i][(size_t)j]);
        }
      beg.push_back((int32_t)val.size());
    }
    int32_t nz = (int32_t)val.size();
    double oc = 0;
    ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c.data(), b.data(), types.data(), &nz, beg.data(), nullptr,
                               val.data(), rows.data(), lb.data(), ub.data()),
              0);
  }
  int32_t optimize() {
    int32_t method = 0, status = 0;
    EXPECT_EQ(pxw_optimize(t, &method, &status), 0);
    return status;
  }
  double info(int32_t id) {
    double v = 0;
    EXPECT_EQ(pxw_get_info(t, &id, &v), 0);
    return v;
  }
};

TEST_F(ServiceAnalysis, FindIisFillsTheOutputsAndTakesTheLevelFromItsCell) {
  // x + y >= 4 with x <= 1, y <= 1 as bounds; x - y <= 5 plays no part.
  load(1, {1, 1}, {{1, 1}, {1, -1}}, {4, 5}, "GL", {0, 0}, {1, 1});
  ASSERT_EQ(optimize(), PX_STATUS_INFEASIBLE);
  int32_t sufR = -1, nR = -1, sufB = -1, nB = -1, level = PX_NECESSARY_ROWS | PX_NECESSARY_COLS;
  int32_t id = PX_IPARAM_IIS_GETMODE, boundsMode = 0;  // bounds, not integrality
  ASSERT_EQ(pxw_set_model_int_parameter(t, &id, &boundsMode), 0);
  std::vector<int32_t> rows(2, -1), cols(2, -1), types(2, 0);
  ASSERT_EQ(pxw_find_iis(t, &sufR, &nR, rows.data(), &sufB, &nB, cols.data(), types.data(), &level), 0);
  EXPECT_EQ(sufR, 0);
  EXPECT_EQ(nR, 1);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(nB, 2);
  EXPECT_EQ(types[0], 1);
  EXPECT_EQ(types[1], 1);
  EXPECT_EQ(cols[0] + cols[1], 1);  // columns 0 and 1
}

TEST_F(ServiceAnalysis, SearchStoppedByItsTimeLimitStillFillsTheOutputs) {
  load(1, {1, 1}, {{1, 1}, {1, -1}}, {4, 5}, "GL", {0, 0}, {1, 1});
  ASSERT_EQ(optimize(), PX_STATUS_INFEASIBLE);
  int32_t id = PX_IPARAM_IIS_TIME_LIMIT, zero = 0;  // out before the first step
  ASSERT_EQ(pxw_set_model_int_parameter(t, &id, &zero), 0);
  int32_t sufR = -7, nR = -7, sufB = -7, nB = -7, level = 1;
  std::vector<int32_t> rows(2, -7), cols(2, -7), types(2, -7);
  EXPECT_EQ(pxw_find_iis(t, &sufR, &nR, rows.data(), &sufB, &nB, cols.data(), types.data(), &level), 2017);
  EXPECT_EQ(nR, 0);
  EXPECT_EQ(sufR, 0);
}

TEST_F(ServiceAnalysis, RefusedSearchesLeaveTheOutputsUntouched) {
  load(1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {10, 10});
  ASSERT_EQ(optimize(), PX_STATUS_BASIC_OPTIMAL);
  int32_t sufR = -7, nR = -7, sufB = -7, nB = -7, level = 1;
  std::vector<int32_t> rows(1, -7), cols(2, -7), types(2, -7);
  EXPECT_EQ(pxw_find_iis(t, &sufR, &nR, rows.data(), &sufB, &nB, cols.data(), types.data(), &level), 2009);
  EXPECT_EQ(nR, -7);
  EXPECT_EQ(rows[0], -7);
  int32_t suf = -7, n = -7;
  EXPECT_EQ(pxw_find_ius(t, &suf, &n, cols.data(), &level), 2009);
  EXPECT_EQ(n, -7);
}

TEST_F(ServiceAnalysis, FindIusOfAnUnboundedModel) {
  // max x + y, x - y <= 1: y alone carries the ray.
  load(-1, {1, 1}, {{1, -1}}, {1}, "L", {0, 0}, {1e30, 1e30});
  ASSERT_EQ(optimize(), PX_STATUS_UNBOUNDED);
  int32_t suf = -1, n = -1, level = PX_NECESSARY_COLS;
  std::vector<int32_t> cols(2, -1);
  ASSERT_EQ(pxw_find_ius(t, &suf, &n, cols.data(), &level), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(cols[0], 1);
}

TEST_F(ServiceAnalysis, GlobalQuadraticAndDecompositionSolvesOfAMip) {
  // max 5x + 4y s.t. 6x + 4y <= 24, x + 2y <= 6, x, y integer: (4, 0) gives
  // 20 (relaxation 21 at (3, 1.5)).
  load(-1, {5, 4}, {{6, 4}, {1, 2}}, {24, 6}, "LL", {0, 0}, {10, 10});
  char vt[] = "II";
  ASSERT_EQ(pxw_load_var_type(t, vt), 0);
  struct Case {
    const char *name;
    int32_t (*solve)(TVQTYPE *, int32_t *);
  };
  const Case cases[] = {{"GOP", pxw_solve_gop}, {"QP", pxw_optimize_qp}};
  for (const Case &c : cases) {
    int32_t status = 0;
    ASSERT_EQ(c.solve(t, &status), 0) << c.name;
    EXPECT_EQ(status, PX_STATUS_OPTIMAL) << c.name;
    double obj = 0, x[2] = {0, 0};
    ASSERT_EQ(pxw_get_mip_solution(t, &obj, x), 0) << c.name;
    EXPECT_NEAR(obj, 20.0, 1e-6) << c.name;
  }
  EXPECT_NEAR(info(PX_DINFO_GOP_OBJ), 20.0, 1e-6);
  int32_t nblock = 2;
  EXPECT_EQ(pxw_solve_mip_bnp(t, &nblock, nullptr), 0);
  int32_t st = 0, id = PX_IINFO_MIP_STATUS;
  ASSERT_EQ(pxw_get_info(t, &id, &st), 0);
  EXPECT_EQ(st, PX_STATUS_OPTIMAL);
  EXPECT_EQ(pxw_check_convexity(t), 0);
  // The MIP record in one call: status, objective, then the counters.
  int32_t ms = 0, counts[19];
  double obj = 0, bnd = 0, it[3];
  ASSERT_EQ(pxw_get_current_mip_solution_info(t, &ms, &obj, &bnd, &it[0], &it[1], &it[2], &counts[0], &counts[1],
                                              &counts[2], &counts[3], &counts[4], &counts[5], &counts[6],
                                              &counts[7], &counts[8], &counts[9], &counts[10], &counts[11],
                                              &counts[12], &counts[13], &counts[14], &counts[15], &counts[16],
                                              &counts[17], &counts[18]),
            0);
  EXPECT_EQ(ms, PX_STATUS_OPTIMAL);
  EXPECT_NEAR(obj, 20.0, 1e-6);
}

TEST_F(ServiceAnalysis, ConstantCodes) {
  load(1, {1}, {{1}}, {1}, "G", {0}, {10});
  EXPECT_EQ(pxw_stub_2029(nullptr, nullptr), 2029);
  int32_t kind = 6;
  EXPECT_EQ(pxw_solve_externally(t, &kind), 2029);
  kind = 1;
  EXPECT_EQ(pxw_solve_externally(t, &kind), 0);
  int32_t count = -1, total = -1;
  EXPECT_EQ(pxw_get_alldiff_data_alloc(t, &count, &total), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(total, 0);
}

TEST_F(ServiceAnalysis, BlockDisplayAndTriangularOrder) {
  // Rows 0 (x0, x2) and 1 (x1, x3) share no column: two blocks, no links.
  load(1, {1, 1, 1, 1}, {{1, 0, 1, 0}, {0, 1, 0, 1}}, {1, 1}, "GG", {0, 0, 0, 0}, {1, 1, 1, 1});
  int32_t nblock = 4;
  std::vector<int32_t> co(4, -1), ro(2, -1), cp(4, -1), rp(2, -1);
  ASSERT_EQ(pxw_display_block_structure(t, &nblock, co.data(), ro.data(), cp.data(), rp.data()), 0);
  EXPECT_EQ(nblock, 2);
  EXPECT_EQ(co, (std::vector<int32_t>{0, 2, 1, 3}));
  EXPECT_EQ(cp, (std::vector<int32_t>{0, 2, 1, 3}));
  EXPECT_EQ(ro, (std::vector<int32_t>{0, 1}));
  int32_t nb = 0;
  ASSERT_EQ(pxw_get_block_count(t, &nb), 0);
  EXPECT_EQ(nb, 3);  // linking block 0 and blocks 1, 2
  ASSERT_EQ(pxw_find_triangular_order(t, co.data(), ro.data(), cp.data(), rp.data()), 0);
  for (int32_t j = 0; j < 4; ++j) EXPECT_EQ(co[(size_t)cp[(size_t)j]], j);
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(ro[(size_t)rp[(size_t)i]], i);
}

TEST_F(ServiceAnalysis, DualModelIntoTheModelOfTheCell) {
  load(1, {1, 1}, {{1, 1}}, {2}, "G", {0, 0}, {1e30, 1e30});
  int err = -1;
  pPXmodel d = PXcreateModel(reinterpret_cast<pPXenv>(t->pxEnv), &err);
  ASSERT_NE(d, nullptr);
  intptr_t dual = reinterpret_cast<intptr_t>(d);
  ASSERT_EQ(pxw_get_dual_model(t, &dual), 0);
  int n = 0;
  ASSERT_EQ(PXgetIntInfo(d, PX_IINFO_NUM_CONS, &n), 0);
  EXPECT_EQ(n, 2);  // one row per primal column
  (void)PXdeleteModel(&d);
}

TEST_F(ServiceAnalysis, NonlinearCountsAndQueries) {
  // min 3x + 2z; x + y + z >= 1, x - y <= 2. Column x is nonlinear in row 1;
  // the nonlinear objective holds x and y.
  load(1, {3, 0, 2}, {{1, 1, 1}, {1, -1, 0}}, {1, 2}, "GL", {0, 0, 0}, {10, 10, 10});
  int cols[4] = {0, 1, 1, 1}, lens[3] = {1, 0, 0}, rows[1] = {1}, obj[2] = {0, 1};
  double coef[1] = {0.0}, objc[2] = {0, 0};
  ASSERT_EQ(PXloadNLPData(reinterpret_cast<pPXmodel>(t->pxModel), cols, lens, coef, rows, 2, obj, objc), 0);
  struct Case {
    const char *name;
    int32_t (*fn)(TVQTYPE *, int32_t *);
    int32_t want;
  };
  const Case cases[] = {
      {"NLP constraints", pxw_get_nlp_constraint_count, 1},
      {"NLP variables (x once)", pxw_get_nlp_var_count, 2},
      {"objective nonzeros", pxw_get_objective_nz_count, 3},
      {"NLP objective count", pxw_get_nlp_objective_count, 2},
  };
  for (const Case &c : cases) {
    int32_t count = -1;
    EXPECT_EQ(c.fn(t, &count), 0) << c.name;
    EXPECT_EQ(count, c.want) << c.name;
  }
  int32_t n = 0, ov[2] = {-1, -1};
  double vals[2];
  ASSERT_EQ(pxw_get_nlp_objective_data(t, &n, ov, vals), 0);
  EXPECT_EQ(ov[0], 0);
  EXPECT_EQ(ov[1], 1);
  int32_t beg[4], len[3], rw[1], no = 0, oc[3];
  double cf[1], ocf[3];
  char flags[2] = {9, 9};
  ASSERT_EQ(pxw_get_nlp_data(t, beg, len, cf, rw, &no, oc, ocf, flags), 0);
  EXPECT_EQ(rw[0], 1);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 1);
  // A nonlinear model is beyond the global and quadratic solvers here.
  int32_t status = 0;
  EXPECT_EQ(pxw_solve_gop(t, &status), 2029);
  EXPECT_EQ(pxw_optimize_qp(t, &status), 2029);
}

}  // namespace
