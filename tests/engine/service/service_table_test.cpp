// Library wrappers of the service layer: models loaded through them solve to
// their known optima, queries read back what was loaded, names come back
// packed, an MPS file is replaced and reads back to the same model, and a
// failing library call is reported as message 191 with the routine's name.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "pexor.h"
#include "service.h"

namespace {

// Instruction codes of the library's postfix language used below.
constexpr int kPlus = 1001, kMinus = 1002, kMul = 1003, kNum = 1062, kVar = 1063;
// Objective senses, the library's infinity and the fixed-column MPS format.
constexpr int32_t kMax = -1, kMin = 1;
constexpr double kInf = 1e30;

class ServiceTable : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(CREATEPEXOR(t), 1);
    newModel();
  }
  void TearDown() override {
    (void)pxw_delete_model(t);
    (void)pxw_delete_env(t);
    EngineTest::TearDown();
  }
  void newModel() {
    if (t->pxModel) {
      ASSERT_EQ(pxw_delete_model(t), 0);
    }
    int32_t err = -1;
    t->pxModel = pxw_create_model(t, &err);
    ASSERT_EQ(err, 0);
    ASSERT_NE(t->pxModel, 0);
  }
  /* max 3x + 2y  s.t.  x + y <= 4,  x + 3y <= 7,  0 <= x <= 3, y >= 0.
   * Optimum 11 at (3, 1), the second row slack by 1; duals 2 and 0. */
  void loadLp(bool asMin = false) {
    int32_t m = 2, n = 2, sense = asMin ? kMin : kMax, nz = 4;
    const double k = asMin ? -1 : 1;
    double oc = 0, c[2] = {3 * k, 2 * k}, b[2] = {4, 7}, lb[2] = {0, 0}, ub[2] = {3, kInf};
    char types[] = "LL";
    int32_t beg[3] = {0, 2, 4}, rows[4] = {0, 1, 0, 1};
    double a[4] = {1, 1, 1, 3};
    ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c, b, types, &nz, beg, nullptr, a, rows, lb, ub), 0);
  }
  void solveExpecting(double obj) {
    int32_t method = PX_METHOD_FREE, status = 0;
    ASSERT_EQ(pxw_optimize(t, &method, &status), 0);
    EXPECT_TRUE(status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL) << status;
    double z = 0;
    ASSERT_EQ(pxw_get_objective(t, &z), 0);
    EXPECT_NEAR(z, obj, 1e-7);
  }
};

TEST_F(ServiceTable, LoadedLpSolvesAndReadsBack) {
  loadLp();
  solveExpecting(11.0);
  double x[2], y[2], s[2];
  ASSERT_EQ(pxw_get_primal_solution(t, x), 0);
  ASSERT_EQ(pxw_get_dual_solution(t, y), 0);
  ASSERT_EQ(pxw_get_slacks(t, s), 0);
  EXPECT_NEAR(x[0], 3.0, 1e-7);
  EXPECT_NEAR(x[1], 1.0, 1e-7);
  EXPECT_NEAR(std::abs(y[0]), 2.0, 1e-7);
  EXPECT_NEAR(y[1], 0.0, 1e-7);
  EXPECT_NEAR(s[0], 0.0, 1e-7);
  EXPECT_NEAR(s[1], 1.0, 1e-7);

  // Queries that pass only some outputs must fill exactly those.
  char types[3] = {0, 0, 0};
  double b[2], l[2], u[2], c[2], oc = -1;
  int32_t sense = 0, lens[2] = {0, 0}, nnz = 0, row = 1, starts[3], rows[4];
  double coef[4];
  ASSERT_EQ(pxw_get_row_types(t, types), 0);
  EXPECT_EQ(std::string(types, 2), "LL");
  ASSERT_EQ(pxw_get_rhs(t, b), 0);
  EXPECT_EQ(b[1], 7.0);
  ASSERT_EQ(pxw_get_bounds(t, l, u), 0);
  EXPECT_EQ(u[0], 3.0);
  ASSERT_EQ(pxw_get_obj_coefs(t, &sense, &oc, c), 0);
  EXPECT_EQ(sense, kMax);
  EXPECT_EQ(oc, 0.0);
  EXPECT_EQ(c[0], 3.0);
  ASSERT_EQ(pxw_get_col_lengths(t, lens), 0);
  EXPECT_EQ(lens[0] + lens[1], 4);
  // The matrix wrapper takes starts, row indices, coefficients in that order.
  ASSERT_EQ(pxw_get_matrix(t, starts, rows, coef), 0);
  EXPECT_EQ(starts[1], 2);
  EXPECT_EQ(rows[3], 1);
  EXPECT_EQ(coef[3], 3.0);
  ASSERT_EQ(pxw_get_lp_constraint_count(t, &row, &nnz), 0);
  EXPECT_EQ(nnz, 2);

  int32_t count = -1;
  ASSERT_EQ(pxw_count_nonzero_costs(t, &count), 0);
  EXPECT_EQ(count, 2);
}

TEST_F(ServiceTable, RowWiseBuildFromHeldAddressesSolves) {
  // The same LP built row by row, with the arrays passed by address cells as
  // the engine does for heap-held scalar models.
  int32_t ncons = 2, nobjs = 1, nvars = 2;
  std::vector<double> lb = {0, 0}, ub = {3, kInf};
  intptr_t vt = 0, lbc = reinterpret_cast<intptr_t>(lb.data()), ubc = reinterpret_cast<intptr_t>(ub.data());
  ASSERT_EQ(pxw_load_lp_inst_row_wise_2(t, &ncons, &nobjs, &nvars, &vt, &lbc, &ubc), 0);
  std::vector<double> nums = {3, 2, 4, 7, 3};
  intptr_t numc = reinterpret_cast<intptr_t>(nums.data());
  int32_t nn = (int32_t)nums.size();
  ASSERT_EQ(pxw_add_lrw_numbers_2(t, &nn, &numc), 0);
  std::vector<int32_t> obj = {kNum, 0, kVar, 0, kMul, kNum, 1, kVar, 1, kMul, kPlus};
  std::vector<int32_t> c0 = {kVar, 0, kVar, 1, kPlus, kNum, 2, kMinus};
  std::vector<int32_t> c1 = {kVar, 0, kNum, 4, kVar, 1, kMul, kPlus, kNum, 3, kMinus};
  int32_t sense = kMax, len = (int32_t)obj.size(), row = -1;
  ASSERT_EQ(pxw_add_lrw_objective(t, &sense, &len, obj.data(), &row), 0);
  len = (int32_t)c0.size();
  ASSERT_EQ(pxw_add_lrw_constraint(t, "L", &len, c0.data(), &row), 0);
  EXPECT_EQ(row, 0);
  intptr_t c1c = reinterpret_cast<intptr_t>(c1.data());
  len = (int32_t)c1.size();
  ASSERT_EQ(pxw_add_lrw_constraint_2(t, "LESS", &len, &c1c, &row), 0);  // only the first letter counts
  EXPECT_EQ(row, 1);
  ASSERT_EQ(pxw_build_lrw_model(t), 0);
  solveExpecting(11.0);
}

TEST_F(ServiceTable, NameDataComesBackPacked) {
  // Three variables X, YY, Z and no constraints: the variable text is packed
  // to "XYYZ" with ends 1, 3, 4, and the constraint outputs stay untouched.
  int32_t m = 0, n = 3, sense = kMin, nz = 0;
  double oc = 0, c[3] = {1, 1, 1}, lb[3] = {0, 0, 0}, ub[3] = {1, 1, 1};
  int32_t beg[4] = {0, 0, 0, 0};
  ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c, nullptr, nullptr, &nz, beg, nullptr, nullptr, nullptr,
                             lb, ub),
            0);
  char x[] = "X", yy[] = "YY", z[] = "Z", title[] = "TINY";
  char *names[3] = {x, yy, z};
  ASSERT_EQ(pxw_load_var_names(t, names), 0);
  ASSERT_EQ(pxw_load_title(t, title), 0);
  char ttl[256] = {}, on[256] = {}, rn[256] = {}, gn[256] = {}, bn[256] = {};
  char vtext[64], ctext[8] = "untouch";
  int32_t vends[3] = {-1, -1, -1}, cends[1] = {-7};
  ASSERT_EQ(pxw_get_name_data(t, ttl, on, rn, gn, bn, cends, ctext, vends, vtext), 0);
  EXPECT_STREQ(ttl, "TINY");
  EXPECT_EQ(std::string(vtext, 4), "XYYZ");
  EXPECT_EQ(vends[0], 1);
  EXPECT_EQ(vends[1], 3);
  EXPECT_EQ(vends[2], 4);
  EXPECT_EQ(cends[0], -7);
  EXPECT_STREQ(ctext, "untouch");
}

TEST_F(ServiceTable, MpsWriteReplacesTheFileAndReadsBack) {
  loadLp(/*asMin=*/true);  // min -3x - 2y: fixed MPS carries no sense by default
  std::string f = tmp("svc.mps");
  {
    std::ofstream old(f);
    old << "stale contents that no reader would take for a model, longer than the new file would be "
        << std::string(20000, 'x') << "\n";
  }
  int32_t fmt = 0;  // fixed-column MPS
  std::vector<char> name(f.begin(), f.end());
  name.push_back('\0');
  ASSERT_EQ(pxw_write_mps_file(t, name.data(), &fmt), 0);
  newModel();
  ASSERT_EQ(pxw_read_mps_file(t, name.data(), &fmt), 0);
  solveExpecting(-11.0);
  std::remove(f.c_str());
}

TEST_F(ServiceTable, FailingCallReportsMessage191WithRoutineName) {
  char missing[] = "/nonexistent-dir/none.mps";
  int32_t fmt = 0;
  int32_t rc = pxw_read_mps_file(t, missing, &fmt);
  ASSERT_GT(rc, 0);
  core_pxfail(t, "PXreadMPSFile", rc);
  EXPECT_EQ(msgs(191), 1);
  EXPECT_NE(out().find("PEXOR API routine: PXreadMPSFile"), std::string::npos) << out();
  EXPECT_NE(out().find(std::to_string(rc)), std::string::npos);

  // A chain of calls reports only its first failure; success reports nothing.
  int32_t reported = 0, ok = 0;
  CHKPXERR(t, &ok, &reported);
  EXPECT_EQ(reported, 0);
  CHKPXERR(t, &rc, &reported);
  CHKPXERR(t, &rc, &reported);
  EXPECT_EQ(msgs(191), 2);
}

}  // namespace
