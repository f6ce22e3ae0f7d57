/*
 * recovery_test.cpp - the simplex's safety paths: a singular basis is
 * repaired with logicals on refactorization, the progress poll stops a run on
 * a time limit and on a user break, and the break flag interrupts a solve.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "simplex/glp.h"
#include "simplex/lu/lu_layer.h"
#include "simplex/poll.h"
#include "simplex/psimplex.h"
#include "simplex/simplex.h"

namespace {

// A random dense LP that needs a few hundred iterations:
// max sum c_j x_j, A x <= b, 0 <= x <= 10 with positive data.
struct RandomLp {
  int m, n;
  std::vector<double> c, b, val, lb, ub;
  std::vector<int> beg, ind;
  std::vector<char> type;
  RandomLp(int m_, int n_) : m(m_), n(n_) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> U(0.1, 1.0);
    beg.push_back(0);
    for (int j = 0; j < n; ++j) {
      c.push_back(U(rng));
      for (int i = 0; i < m; ++i) {
        ind.push_back(i);
        val.push_back(U(rng));
      }
      beg.push_back(static_cast<int>(ind.size()));
    }
    b.assign(m, 10.0);
    lb.assign(n, 0.0);
    ub.assign(n, 10.0);
    type.assign(m, 'L');
  }
  pxi::spx_lp_data data() const {
    pxi::spx_lp_data d;
    d.m = m;
    d.n = n;
    d.osense = -1;
    d.cost = c.data();
    d.colbeg = beg.data();
    d.rowind = ind.data();
    d.val = val.data();
    d.rhs = b.data();
    d.rowtype = type.data();
    d.lb = lb.data();
    d.ub = ub.data();
    return d;
  }
};

TEST(Recovery, SingularBasisIsRepairedWithLogicals) {
  // two identical columns in one basis
  double c[] = {1, 1, 1};
  int beg[] = {0, 2, 4, 6};
  int ind[] = {0, 1, 0, 1, 1, 2};
  double val[] = {1, 2, 1, 2, 1, 1};
  double b[] = {4, 4, 4};
  char type[] = {'L', 'L', 'L'};
  pxi::spx_lp_data d;
  d.m = 3;
  d.n = 3;
  d.cost = c;
  d.colbeg = beg;
  d.rowind = ind;
  d.val = val;
  d.rhs = b;
  d.rowtype = type;
  pxi::spx_lp_params par;
  int err = -1;
  pxi::GLP *g = pxi::spx_glp_create(&par, &d, &err);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(pxi::spx_slack_basis(g), 0);
  // put columns 0 and 1 in place of the logicals of rows 0 and 1
  for (int pos = 0; pos < 2; ++pos) {
    pxi::spx_nonbasic_status(g, g->rbas[pos]);
    g->rbas[pos] = pos;
    g->cbas[pos] = pos;
  }
  ASSERT_EQ(pxi::spx_refactor(g), 0);
  EXPECT_EQ(pxi::spx_lu_status(g), 0);
  int nbasic = 0, nstruct = 0;
  for (int j = 0; j < g->n + g->m; ++j)
    if (g->cbas[j] >= 0) {
      ++nbasic;
      EXPECT_EQ(g->rbas[g->cbas[j]], j);
      if (j < g->n) ++nstruct;
    }
  EXPECT_EQ(nbasic, 3);
  EXPECT_EQ(nstruct, 1);  // one of the twins had to leave
  pxi::spx_free_glp(&g);
}

struct PollCase {
  const char *name;
  int answer;       // what the user's poll answers
  double timlmt;    // time limit
  int rc, xstat;    // expected result
};

void PrintTo(const PollCase &c, std::ostream *os) { *os << c.name; }

class PollStops : public ::testing::TestWithParam<PollCase> {};

TEST_P(PollStops, RunEndsWithTheRightStatus) {
  const PollCase &pc = GetParam();
  RandomLp lp(60, 120);
  pxi::spx_lp_data d = lp.data();
  pxi::spx_lp_params par;
  par.timlmt = pc.timlmt;
  par.callbackfreq = 0.0;
  pxi::spx_solve_hooks hooks;
  static int answer;
  answer = pc.answer;
  hooks.poll = [](void *) { return answer; };
  pxi::spx_lp_result res;
  EXPECT_EQ(pxi::spx_solve_lp(&par, &d, &hooks, &res), pc.rc);
  EXPECT_EQ(res.xstat, pc.xstat);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PollStops,
    ::testing::Values(PollCase{"user_break", 1, -1.0, 2023, pxi::XSTAT_CTRLC},
                      PollCase{"time_limit", 0, 0.0, 0, pxi::XSTAT_TIMELIM},
                      PollCase{"runs_through", 0, -1.0, 0, pxi::XSTAT_OPT}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PollStops, BreakFlagInterruptsAndIsCleared) {
  RandomLp lp(60, 120);
  pxi::spx_lp_data d = lp.data();
  pxi::spx_lp_params par;
  pxi::pxi_set_break_flag(1);
  pxi::spx_lp_result res;
  EXPECT_EQ(pxi::spx_solve_lp(&par, &d, nullptr, &res), 2023);
  EXPECT_EQ(pxi::pxi_break_flag(), 0);
  EXPECT_EQ(pxi::spx_solve_lp(&par, &d, nullptr, &res), 0);
  EXPECT_EQ(res.xstat, pxi::XSTAT_OPT);
}

}  // namespace
