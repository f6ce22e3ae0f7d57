#include <gtest/gtest.h>
#include <cstdio>
#include "base/model.h"
#include "base/optimize.h"
#include "pexor.h"
#include "pnplib/presolve.h"
TEST(Scratch, Dump) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  struct C { int sense; std::vector<double> c; std::vector<int> beg, idx; std::vector<double> val, b; std::string t; std::vector<double> lb, ub; int m, n; };
  std::vector<C> cs = {
    {1, {3, 1}, {0, 2, 3}, {0, 1, 1}, {2, 1, 1}, {3, 4}, "EG", {0, 0}, {1e30, 1e30}, 2, 2},
    {1, {-1, -2, 1}, {0, 2, 3, 4}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 3}, "LG", {0, 0, 0}, {1e30, 1e30, 1e30}, 2, 3},
  };
  for (auto &c : cs) {
    PXmodel *m = PXcreateModel(env, &err);
    ASSERT_EQ(PXloadLPData(m, c.m, c.n, c.sense, 0, c.c.data(), c.b.data(), c.t.data(), c.beg[c.n], c.beg.data(), nullptr, c.val.data(), c.idx.data(), c.lb.data(), c.ub.data()), 0);
    ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, 254), 0);
    ASSERT_EQ(pnp_presolve_solve_lp(m, 1, pxi_lp_solve_path), 0);
    auto *s = static_cast<pnp_stack *>(m->presolve_state);
    std::printf("ints:");
    for (int v : s->idata) std::printf(" %d", v);
    std::printf("\nreals:");
    for (double v : s->rdata) std::printf(" %g", v);
    std::printf("\nstatus %d basic %d\nx:", m->sol->model_status, m->sol->basic_status);
    for (int j = 0; j < c.n; ++j) std::printf(" %g(%d)", m->sol->primal[j], m->sol->var_basis[j]);
    std::printf("\ny:");
    for (int i = 0; i < c.m; ++i) std::printf(" %g(%d)", m->sol->dual[i], m->sol->con_basis[i]);
    std::printf("\n");
    PXdeleteModel(&m);
  }
  PXdeleteEnv(&env);
}
