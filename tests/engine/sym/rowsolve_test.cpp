// The row solver on small rows with known roots (through its core, with the
// row given as a function), the clamped roundings, the transversal search on
// small incidence patterns and the block ordering of the reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/symexec.h"

namespace {

using tavr::sym::RowEval;
using tavr::sym::solve_row;

const double kInf = 1e30;

RowEval row(std::function<double(double)> f) {
  return [f](double x, double *v, double *aux) {
    *v = f(x);
    *aux = 0;
    return 0;
  };
}

TEST(RowSolve, Rounding) {
  struct Case { double x; int32_t near, up, down; } cases[] = {
      {2.5, 3, 3, 2}, {-2.5, -3, -2, -3}, {-2.3, -2, -2, -3}, {2.3, 2, 3, 2},
      {3e9, 2147483640, 2147483640, 2147483640}, {-3e9, -2147483640, -2147483640, -2147483640}, {4, 4, 4, 4}};
  for (auto c : cases) {
    double x = c.x;
    EXPECT_EQ(ROUNDINT(&x), c.near) << c.x;
    EXPECT_EQ(ROUNDUPINT(&x), c.up) << c.x;
    EXPECT_EQ(ROUNDDOWNINT(&x), c.down) << c.x;
  }
}

TEST(RowSolve, DefiningRowFoundAtOnceAndUnique) {
  auto r = solve_row(row([](double x) { return x - 5; }), 0, -kInf, false, 0, 1e-7, kInf);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.x, 5, 1e-12);
}

TEST(RowSolve, RowHoldingEverywhereIsNotUnique) {
  const double y = 3;  // 0 * X + Y - 3 with Y determined at 3
  auto r = solve_row(row([y](double x) { return 0 * x + y - 3; }), 0, -kInf, false, 1, 1e-7, kInf);
  EXPECT_EQ(r.status, -1);
}

TEST(RowSolve, IntegerRootMustBeIntegral) {
  auto r = solve_row(row([](double x) { return 2 * x - 5; }), 0, 10, true, 0, 1e-7, kInf);
  EXPECT_EQ(r.status, 1);
  auto ok = solve_row(row([](double x) { return 2 * x - 6; }), 0, 10, true, 0, 1e-7, kInf);
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.x, 3);
}

TEST(RowSolve, CrossedBoundsAreNoSolution) {
  int calls = 0;
  RowEval f = [&](double x, double *v, double *aux) {
    ++calls;
    *v = x - 2, *aux = 0;
    return 0;
  };
  auto r = solve_row(f, 3, 1, false, 2, 1e-7, kInf);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.store);
  EXPECT_EQ(calls, 0);
}

TEST(RowSolve, DomainErrorsAreCountedAndTheSearchGoesOn) {
  RowEval f = [](double x, double *v, double *aux) {
    *aux = 0;
    if (x < 1e-30) {
      *v = x - 1;  // the evaluator's domain distance
      return 5;
    }
    *v = std::log(x) - 1;
    return 0;
  };
  auto r = solve_row(f, 0, -kInf, false, 0, 1e-7, kInf);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.x, std::exp(1.0), 1e-9);
  EXPECT_GE(r.errors, 1);
}

TEST(RowSolve, NonlinearRowsWithKnownRoots) {
  struct Case { std::function<double(double)> f; double lo, up, x0, root; } cases[] = {
      {[](double x) { return x * x - 4; }, 0, 10, 1, 2},
      {[](double x) { return x * x * x - 2 * x - 5; }, 0, 10, 0, 2.0945514815423265},
      {[](double x) { return std::exp(x) - 10; }, -20, 20, 0, std::log(10.0)},
      {[](double x) { return 3 * x + 7; }, -100, 100, 50, -7.0 / 3.0},
      {[](double x) { return std::cos(x) - x; }, 0, 1, 0.2, 0.7390851332151607},
  };
  for (auto &c : cases) {
    auto r = solve_row(row(c.f), c.lo, c.up, false, c.x0, 1e-7, kInf);
    EXPECT_EQ(r.status, 0) << c.root;
    EXPECT_NEAR(r.x, c.root, 1e-8) << c.root;
  }
}

TEST(RowSolve, NoRootInsideTheBounds) {
  auto r = solve_row(row([](double x) { return x * x + 1; }), -10, 10, false, 1, 1e-7, kInf);
  EXPECT_EQ(r.status, 1);
}

// Incidence: row j lists its variables.
struct Pattern {
  int32_t n;
  std::vector<std::vector<int32_t>> rows;
  std::vector<int32_t> vars, starts, lens;
  Pattern(int32_t nv, std::vector<std::vector<int32_t>> r) : n(nv), rows(std::move(r)) {
    for (auto &row : rows) {
      starts.push_back(static_cast<int32_t>(vars.size()) + 1);
      lens.push_back(static_cast<int32_t>(row.size()));
      vars.insert(vars.end(), row.begin(), row.end());
    }
  }
  int32_t match(std::vector<int32_t> &assign, std::function<bool(int32_t, int32_t)> ok = {}) {
    const int32_t m = static_cast<int32_t>(rows.size());
    assign.assign(n, -1);
    std::vector<int32_t> path(m), look(m), scan(m), visited(n);
    if (!ok) ok = [](int32_t, int32_t) { return true; };
    return tavr::sym::transversal(n, m, vars.data(), starts.data(), lens.data(), assign.data(), path.data(),
                                  look.data(), scan.data(), visited.data(), ok, {});
  }
};

// Every row matched at most once, every assignment an entry of its row.
void expect_valid(const Pattern &p, const std::vector<int32_t> &assign, int32_t count) {
  std::vector<int32_t> seen(p.rows.size() + 1, 0);
  int32_t got = 0;
  for (int32_t v = 1; v <= p.n; ++v) {
    const int32_t j = assign[v - 1];
    if (j == 0) continue;
    ++got;
    ASSERT_GE(j, 1);
    EXPECT_EQ(seen[j]++, 0) << "row " << j << " used twice";
    const auto &r = p.rows[j - 1];
    EXPECT_NE(std::find(r.begin(), r.end(), v), r.end()) << "variable " << v << " not in row " << j;
  }
  EXPECT_EQ(got, count);
}

TEST(Transversal, MaximumMatchingsOfSmallPatterns) {
  struct Case { int32_t n; std::vector<std::vector<int32_t>> rows; int32_t want; } cases[] = {
      {2, {{1, 2}, {1}}, 2},                       // needs a re-assignment along a path
      {3, {{1}, {1, 2}, {2, 3}}, 3},
      {3, {{1, 2, 3}, {1}, {1}}, 2},               // two rows compete for one variable
      {2, {{1, 2}, {1, 2}, {1, 2}}, 2},            // more rows than variables
      {4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 4},    // a cycle
      {3, {{}, {2}, {}}, 1},
  };
  for (auto &c : cases) {
    Pattern p(c.n, c.rows);
    std::vector<int32_t> assign;
    const int32_t count = p.match(assign);
    EXPECT_EQ(count, c.want);
    expect_valid(p, assign, count);
  }
}

TEST(Transversal, IneligibleEntriesAreNeverUsed) {
  Pattern p(3, {{1, 2}, {1, 3}});
  std::vector<int32_t> assign;
  // variable 1 is kept out; row 2 may not take variable 3
  auto ok = [](int32_t j, int32_t v) { return v != 1 && !(j == 2 && v == 3); };
  const int32_t count = p.match(assign, ok);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(assign[0], 0);
  EXPECT_EQ(assign[1], 1);
  EXPECT_EQ(assign[2], 0);
}

TEST(Transversal, StopRequestEndsTheSearch) {
  Pattern p(2, {{1}, {2}});
  std::vector<int32_t> assign(2), path(2), look(2), scan(2), visited(2);
  const int32_t r = tavr::sym::transversal(
      2, 2, p.vars.data(), p.starts.data(), p.lens.data(), assign.data(), path.data(), look.data(), scan.data(),
      visited.data(), [](int32_t, int32_t) { return true; }, [] { return true; });
  EXPECT_EQ(r, -1);
}

// Block order of a graph given as adjacency lists (1-based nodes).
struct Graph {
  std::vector<int32_t> start, end, list;
  explicit Graph(const std::vector<std::vector<int32_t>> &adj) {
    for (auto &a : adj) {
      start.push_back(static_cast<int32_t>(list.size()) + 1);
      list.insert(list.end(), a.begin(), a.end());
      end.push_back(static_cast<int32_t>(list.size()));
    }
    if (list.empty()) list.push_back(0);
  }
};

TEST(BlockOrder, ComponentsInDependencyOrder) {
  // 1 -> 2, 2 -> 3, 3 -> 2 (block {2, 3}), 4 -> 1
  Graph g({{2}, {3}, {2}, {1}});
  int32_t n = 4, na = static_cast<int32_t>(g.list.size()), nb = 0;
  std::vector<int32_t> order(4), bs(4);
  SCCBLOCKS(&n, &na, g.start.data(), g.end.data(), g.list.data(), order.data(), bs.data(), &nb);
  ASSERT_EQ(nb, 3);
  std::vector<int32_t> pos(5);
  for (int32_t i = 0; i < 4; ++i) pos[order[i]] = i;
  EXPECT_LT(pos[2], pos[1]);
  EXPECT_LT(pos[3], pos[1]);
  EXPECT_LT(pos[1], pos[4]);
  EXPECT_EQ(bs[0], 1);
  EXPECT_EQ(bs[1], 3);  // the first block is {2, 3}
}

TEST(BlockOrder, IndependentSingletonsComeBeforeCycles) {
  // 1 -> 2 -> 3 -> 1 is a cycle; 4 stands alone; 5 -> 4; 6 -> 1
  Graph g({{2}, {3}, {1}, {}, {4}, {1}});
  int32_t n = 6, na = static_cast<int32_t>(g.list.size()), nb = 0;
  std::vector<int32_t> order(6), bs(6);
  SCCBLOCKS(&n, &na, g.start.data(), g.end.data(), g.list.data(), order.data(), bs.data(), &nb);
  ASSERT_EQ(nb, 4);
  ORDERBLOCKS(&n, g.start.data(), g.end.data(), &na, g.list.data(), &nb, order.data(), bs.data());
  EXPECT_EQ(order[0], 4);
  EXPECT_EQ(order[1], 5);
  EXPECT_EQ(bs[2], 3);  // the cycle takes positions 3 to 5
  EXPECT_EQ(bs[3], 6);
  EXPECT_EQ(order[5], 6);
}

}  // namespace
