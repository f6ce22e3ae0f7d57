// Derived counts of the service layer on small library models: nonzero
// objective coefficients, variables and expressions with quadratic terms,
// and the nonlinear counts of a model without nonlinear terms.
#include <string>
#include <vector>

#include "../core/engine_fixture.h"
#include "pexor.h"
#include "service.h"

namespace {

class ServiceCounts : public LibraryEngineTest {
 protected:
  /* min 3x + 2z  s.t.  x + y + z >= 1,  x - y <= 2  (y has no cost). */
  void loadLp() {
    int32_t m = 2, n = 3, sense = 1, nz = 5;
    double oc = 0, c[3] = {3, 0, 2}, b[2] = {1, 2}, lb[3] = {0, 0, 0}, ub[3] = {10, 10, 10};
    char types[] = "GL";
    int32_t beg[4] = {0, 2, 4, 5}, rows[5] = {0, 1, 0, 1, 0};
    double a[5] = {1, 1, 1, -1, 1};
    ASSERT_EQ(pxw_load_lp_data(t, &m, &n, &sense, &oc, c, b, types, &nz, beg, nullptr, a, rows, lb, ub), 0);
  }
  void loadQc(std::vector<int> rows, std::vector<int> c1, std::vector<int> c2) {
    std::vector<double> v(rows.size(), 1.0);
    ASSERT_EQ(PXloadQCData(reinterpret_cast<pPXmodel>(t->pxModel), (int)rows.size(), rows.data(), c1.data(),
                           c2.data(), v.data()),
              0);
  }
};

TEST_F(ServiceCounts, LinearModelCounts) {
  loadLp();
  struct Case {
    const char *name;
    int32_t (*fn)(TVQTYPE *, int32_t *);
    int32_t want;
  };
  const Case cases[] = {
      {"objective nonzeros", pxw_get_objective_nz_count, 2},
      {"nonzero costs", pxw_count_nonzero_costs, 2},
      {"QC variables", pxw_get_qc_var_count, 0},
      {"QC expressions", pxw_get_qc_expression_count, 0},
      {"NLP constraints", pxw_get_nlp_constraint_count, 0},
      {"NLP variables", pxw_get_nlp_var_count, 0},
  };
  for (const Case &c : cases) {
    int32_t count = -7;
    EXPECT_EQ(c.fn(t, &count), 0) << c.name;
    EXPECT_EQ(count, c.want) << c.name;
  }
}

TEST_F(ServiceCounts, QuadraticTermsCountVariablesAndExpressionsOnce) {
  struct Case {
    std::vector<int> rows, c1, c2;
    int32_t vars, exprs;
  };
  const Case cases[] = {
      // only the objective: one expression
      {{-1, -1}, {0, 0}, {0, 2}, 2, 1},
      // objective and row 1, a variable in several terms counted once
      {{-1, 1, 1}, {0, 1, 2}, {0, 2, 2}, 3, 2},
      // rows only
      {{0, 1}, {1, 1}, {1, 1}, 1, 2},
  };
  for (const Case &c : cases) {
    (void)pxw_delete_model(t);
    int32_t err = -1;
    t->pxModel = pxw_create_model(t, &err);
    ASSERT_EQ(err, 0);
    loadLp();
    loadQc(c.rows, c.c1, c.c2);
    int32_t vars = -1, exprs = -1;
    EXPECT_EQ(pxw_get_qc_var_count(t, &vars), 0);
    EXPECT_EQ(pxw_get_qc_expression_count(t, &exprs), 0);
    EXPECT_EQ(vars, c.vars) << c.rows.size() << " terms";
    EXPECT_EQ(exprs, c.exprs) << c.rows.size() << " terms";
  }
}

}  // namespace
