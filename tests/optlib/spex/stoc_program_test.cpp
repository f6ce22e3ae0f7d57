// Stochastic programs: what is loaded reads back, bad calls get their codes,
// copies carry the stochastic side, and discrete programs solve through
// their deterministic equivalent to optima worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "pexor.h"

extern "C" int PXgetStocParOutcomes(pPXmodel pModel, int jScenario, double *padVals, double *pdScenProb);

namespace {

constexpr double kInf = 1e30;  // the library's infinity; objectives below are minimized (sense 1)

class StocProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    int rc = -1;
    env = PXcreateEnv(&rc, nullptr);
    ASSERT_EQ(rc, 0);
    m = PXcreateModel(env, &rc);
    ASSERT_EQ(rc, 0);
  }
  void TearDown() override { (void)PXdeleteEnv(&env); }

  /* Newsvendor: order x now at cost 1, sell y <= min(x, demand) later.
   *   min x + c y  s.t.  y - x <= 0,  y <= d;  x at stage 0, y and both rows at stage 1.
   * Demand d is 1 (p 0.3) or 3 (p 0.7); the price c is -2 or -3 (p 0.5 each,
   * a block). Expected cost x - 2.5 E[min(x, d)] is least at x = 3: -3.
   * Scenario s = 2 * (demand index) + (price index): objectives 1, 0, -3, -6
   * with probabilities 0.15, 0.15, 0.35, 0.35. */
  void loadNewsvendor() {
    double c[] = {1, -2}, b[] = {0, 3}, lb[] = {0, 0}, ub[] = {kInf, kInf}, a[] = {-1, 1, 1};
    char types[] = "LL";
    int beg[] = {0, 1, 3}, rows[] = {0, 0, 1};
    ASSERT_EQ(PXloadLPData(m, 2, 2, 1, 0, c, b, types, 3, beg, nullptr, a, rows, lb, ub), 0);
    int cst[] = {0, 1}, rst[] = {1, 1};
    ASSERT_EQ(PXloadStageData(m, 2, rst, cst), 0);
    ASSERT_EQ(PXloadStocParData(m, nullptr, nullptr), 0);
    double p[] = {0.3, 0.7}, d[] = {1, 3};
    ASSERT_EQ(PXaddDiscreteIndep(m, 1, -5, 0, 2, p, d, 0), 0);
    double q[] = {0.5, 0.5}, v[] = {-2, -3};
    int start[] = {0, 1, 2}, br[] = {-1, -1}, bc[] = {1, 1};
    ASSERT_EQ(PXaddDiscreteBlocks(m, 1, 2, q, start, br, bc, nullptr, v, 0), 0);
  }

  void solveExpecting(pPXmodel sp, double obj) {
    int status = -1;
    ASSERT_EQ(PXsolveSP(sp, &status), 0);
    EXPECT_TRUE(status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL) << status;
    double z = 0;
    ASSERT_EQ(PXgetStocInfo(sp, PX_DINFO_STOC_EVOBJ, -1, &z), 0);
    EXPECT_NEAR(z, obj, 1e-7);
  }

  static double lpOptimum(pPXmodel lp) {
    int status = -1;
    EXPECT_EQ(PXoptimize(lp, PX_METHOD_FREE, &status), 0);
    EXPECT_TRUE(status == PX_STATUS_OPTIMAL || status == PX_STATUS_BASIC_OPTIMAL) << status;
    double z = 0;
    EXPECT_EQ(PXgetInfo(lp, PX_DINFO_POBJ, &z), 0);
    return z;
  }

  pPXenv env = nullptr;
  pPXmodel m = nullptr;
};

TEST_F(StocProgram, NewsvendorSolvesThroughItsDeterministicEquivalent) {
  loadNewsvendor();
  solveExpecting(m, -3);
  int n = 0;
  ASSERT_EQ(PXgetStocInfo(m, PX_IINFO_STOC_NUM_SCENARIOS, -1, &n), 0);
  EXPECT_EQ(n, 4);
  ASSERT_EQ(PXgetStocInfo(m, 13230, -1, &n), 0);  // one x, four y
  EXPECT_EQ(n, 5);
  ASSERT_EQ(PXgetStocInfo(m, 13232, -1, &n), 0);  // both rows in every scenario
  EXPECT_EQ(n, 8);

  const double objs[] = {1, 0, -3, -6}, probs[] = {0.15, 0.15, 0.35, 0.35}, ys[] = {1, 1, 3, 3};
  for (int s = 0; s < 4; ++s) {
    double x[2] = {}, z = 0, pr = 0, vals[2] = {};
    ASSERT_EQ(PXgetScenarioPrimalSolution(m, s, x, &z), 0);
    EXPECT_NEAR(x[0], 3, 1e-7) << s;
    EXPECT_NEAR(x[1], ys[s], 1e-7) << s;
    EXPECT_NEAR(z, objs[s], 1e-7) << s;
    ASSERT_EQ(PXgetStocParOutcomes(m, s, vals, &pr), 0);
    EXPECT_NEAR(pr, probs[s], 1e-12);
    EXPECT_EQ(vals[0], s < 2 ? 1 : 3);      // demand (right-hand side of row 1)
    EXPECT_EQ(vals[1], s % 2 ? -3 : -2);    // price (cost of y)
    double y[2] = {};
    ASSERT_EQ(PXgetScenarioDualSolution(m, s, y), 0);
    if (s < 2) {
      EXPECT_NEAR(y[0], 0, 1e-7);  // y <= x is slack when demand is low
    }
  }
  double x0 = 0;
  ASSERT_EQ(PXgetNodePrimalSolution(m, 3, 0, &x0), 0);
  EXPECT_NEAR(x0, 3, 1e-7);

  // The scenario alone: min x - 3y, y <= x, y <= 3: -6.
  int err = -1;
  pPXmodel sc = PXgetScenarioModel(m, 3, &err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(lpOptimum(sc), -6, 1e-7);
  // The equivalent handed out as a copy solves to the same optimum; the
  // program's own stays the same model.
  pPXmodel own = PXgetDeteqModelPtr(m, -1, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(PXgetDeteqModelPtr(m, 0, &err), own);
  pPXmodel copy = PXgetDeteqModel(m, 0, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(copy, own);
  EXPECT_NEAR(lpOptimum(copy), -3, 1e-7);
  EXPECT_EQ(PXdeleteModel(&copy), 0);
  EXPECT_EQ(PXdeleteModel(&sc), 0);
}

/* Three stages: buy a now (cost 3); then b (cost 1) up to a random limit
 * 0 or 5; then c (cost 4) once the need D (2 or 4) is known: a + b + c >= D.
 * All probabilities 0.5. Buying nothing now is best: 0.5 * 4 (b = 4 when
 * allowed) + 0.25 * 8 + 0.25 * 16 (c = D otherwise) = 8. The last row must
 * see the b of its own stage-1 node, or c could be 0 where b may not be
 * bought. */
TEST_F(StocProgram, ThreeStagesKeepEachNodesHistory) {
  double c[] = {3, 1, 4}, b[] = {2}, lb[] = {0, 0, 0}, ub[] = {kInf, 5, kInf}, a[] = {1, 1, 1};
  char types[] = "G";
  int beg[] = {0, 1, 2, 3}, rows[] = {0, 0, 0};
  ASSERT_EQ(PXloadLPData(m, 1, 3, 1, 0, c, b, types, 3, beg, nullptr, a, rows, lb, ub), 0);
  int cst[] = {0, 1, 2}, rst[] = {2};
  ASSERT_EQ(PXloadStageData(m, 3, rst, cst), 0);
  double half[] = {0.5, 0.5}, lim[] = {0, 5}, need[] = {2, 4};
  ASSERT_EQ(PXaddDiscreteIndep(m, 0, -5, 0, 2, half, need, 0), 0);  // stage 2 (loaded first on purpose)
  ASSERT_EQ(PXaddDiscreteIndep(m, -3, 1, 0, 2, half, lim, 0), 0);   // stage 1
  solveExpecting(m, 8);
  int nodes = 0;
  ASSERT_EQ(PXgetStocInfo(m, 13223, -1, &nodes), 0);
  EXPECT_EQ(nodes, 7);
  // Scenario s = 2 * (limit index) + (need index).
  const double objs[] = {8, 16, 4, 4}, bs[] = {0, 0, 4, 4};
  for (int s = 0; s < 4; ++s) {
    double x[3] = {}, z = 0, bnode = -1;
    ASSERT_EQ(PXgetScenarioPrimalSolution(m, s, x, &z), 0);
    EXPECT_NEAR(z, objs[s], 1e-7) << s;
    EXPECT_NEAR(x[0], 0, 1e-7);
    EXPECT_GE(x[0] + x[1] + x[2], (s % 2 ? 4 : 2) - 1e-7);  // feasible in its scenario
    ASSERT_EQ(PXgetNodePrimalSolution(m, s, 1, &bnode), 0);
    EXPECT_NEAR(bnode, bs[s], 1e-7) << s;
  }
}

TEST_F(StocProgram, LoadedDataReadsBack) {
  loadNewsvendor();
  int st[2] = {-1, -1};
  ASSERT_EQ(PXgetVariableStages(m, st), 0);
  EXPECT_EQ(st[0], 0);
  EXPECT_EQ(st[1], 1);
  ASSERT_EQ(PXgetConstraintStages(m, st), 0);
  EXPECT_EQ(st[0] + st[1], 2);

  int type = 0, stage = -1, row = 0, col = 0, stv = -1, n = 0, rule = -1;
  double p[2] = {}, v[2] = {};
  ASSERT_EQ(PXgetDiscreteIndep(m, 0, &type, &stage, &row, &col, &stv, &n, p, v, &rule), 0);
  EXPECT_EQ(type, 702);
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, -5);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(p[1], 0.7);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(rule, 0);
  EXPECT_EQ(PXgetDiscreteIndep(m, 1, &type, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            2012);

  ASSERT_EQ(PXgetDiscreteBlocks(m, 0, &type, &stage, &n, p, &rule), 0);
  EXPECT_EQ(type, 703);
  EXPECT_EQ(n, 2);
  int br[1] = {}, bc[1] = {}, bs[1] = {};
  double bv[1] = {};
  ASSERT_EQ(PXgetDiscreteBlockOutcomes(m, 0, 1, &n, br, bc, bs, bv), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(br[0], -1);
  EXPECT_EQ(bc[0], 1);
  EXPECT_EQ(bs[0], -99);
  EXPECT_EQ(bv[0], -3);
  EXPECT_EQ(PXgetDiscreteBlockOutcomes(m, 0, 2, &n, br, bc, bs, bv), 2012);

  double par[] = {3, 0.5};
  ASSERT_EQ(PXaddParamDistIndep(m, 0, -5, 0, 811, 2, par, 1), 0);
  double got[3] = {};
  ASSERT_EQ(PXgetParamDistIndep(m, 0, &type, &stage, &row, &col, &stv, &n, got, &rule), 0);
  EXPECT_EQ(type, 811);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, -5);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(got[1], 0.5);
  EXPECT_EQ(rule, 1);
  int nsp = 0;
  ASSERT_EQ(PXgetStocInfo(m, PX_IINFO_NUM_SPARS, -1, &nsp), 0);
  EXPECT_EQ(nsp, 3);

  int sizes[] = {1, 10}, back[2] = {};
  EXPECT_EQ(PXgetSampleSizes(m, back), 2009);
  ASSERT_EQ(PXloadSampleSizes(m, sizes), 0);
  ASSERT_EQ(PXgetSampleSizes(m, back), 0);
  EXPECT_EQ(back[1], 10);
  EXPECT_EQ(PXloadSampleSizes(m, sizes), 2363);
  int status = 0;
  EXPECT_EQ(PXsolveSP(m, &status), 2029);  // sampling is not built
}

TEST_F(StocProgram, CorrelationAndChanceConstraintsReadBack) {
  double c[] = {1, 1}, b[] = {1, 1}, lb[] = {0, 0}, ub[] = {kInf, kInf}, a[] = {1, 1};
  char types[] = "GG";
  int beg[] = {0, 1, 2}, rows[] = {0, 1};
  ASSERT_EQ(PXloadLPData(m, 2, 2, 1, 0, c, b, types, 2, beg, nullptr, a, rows, lb, ub), 0);
  int zero[] = {0, 0};
  ASSERT_EQ(PXloadStageData(m, 1, zero, zero), 0);
  double mu[] = {1, 0.2};
  ASSERT_EQ(PXaddParamDistIndep(m, 0, -5, 0, 811, 2, mu, 0), 0);
  ASSERT_EQ(PXaddParamDistIndep(m, 1, -5, 0, 811, 2, mu, 0), 0);
  int i2[] = {1}, i1[] = {0}, n = 0;
  double rho[] = {0.4};
  ASSERT_EQ(PXloadCorrelationMatrix(m, 2, 0, 1, i2, i1, rho), 0);
  int f[4] = {}, s[4] = {};
  double v[4] = {};
  ASSERT_EQ(PXgetCorrelationMatrix(m, 0, -1, &n, f, s, v), 0);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(f[0], 1);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(v[0], 0.4);
  EXPECT_EQ(f[1] + s[1] + f[2] + s[2], 2);  // (0,0) and (1,1)
  EXPECT_EQ(v[1] * v[2], 1.0);
  EXPECT_EQ(PXgetCorrelationMatrix(m, 0, 0, &n, f, s, v), 2009);  // no samples drawn

  int cc[] = {1, 0}, sense = 0, k = 0, back[2] = {};
  double pr = 0, w = 0;
  ASSERT_EQ(PXaddChanceConstraint(m, 'G', 2, cc, 0.9, 2.5), 0);
  EXPECT_EQ(PXaddChanceConstraint(m, 'L', 1, cc, 0.9, 0), 2382);  // row 1 is taken
  ASSERT_EQ(PXgetChanceConstraint(m, 0, &sense, &k, back, &pr, &w), 0);
  EXPECT_EQ(sense, 'G');
  EXPECT_EQ(k, 2);
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(pr, 0.9);
  EXPECT_EQ(w, 2.5);
  ASSERT_EQ(PXgetInfo(m, 13299, &k), 0);
  EXPECT_EQ(k, 1);
  double r = 0;
  EXPECT_EQ(PXgetStocCCPInfo(m, 1, 0, 0, &r), 2009);  // never solved
  int status = 0;
  EXPECT_EQ(PXsolveSP(m, &status), 2029);
}

TEST_F(StocProgram, BadCallsGetTheirCodes) {
  pPXmodel plain = m;
  int rc = 0;
  pPXmodel sp = PXcreateModel(env, &rc);
  double c[] = {1}, b[] = {1}, lb[] = {0}, ub[] = {kInf}, a[] = {1};
  char types[] = "G";
  int beg[] = {0, 1}, rows[] = {0};
  ASSERT_EQ(PXloadLPData(plain, 1, 1, 1, 0, c, b, types, 1, beg, nullptr, a, rows, lb, ub), 0);
  ASSERT_EQ(PXloadLPData(sp, 1, 1, 1, 0, c, b, types, 1, beg, nullptr, a, rows, lb, ub), 0);
  int one[] = {1}, two[] = {2}, minus2[] = {-2}, zero[] = {0};
  double p3[] = {0.3, 0.3, 0.3}, v3[] = {1, 2, 3}, p2[] = {0.5, 0.5}, v2[] = {1, 2}, x = 0;
  int start[] = {0, 1, 2}, rr[] = {0, 0}, rcol[] = {-5, -5}, size0[] = {1, 0}, unsampled[] = {1, -1};
  double n01[] = {0, 1}, nbad[] = {0, -1};
  EXPECT_EQ(PXloadConstraintStages(sp, one), 2362);  // creates the data, but no stage count yet
  ASSERT_EQ(PXsetNumStages(sp, 2), 0);
  ASSERT_EQ(PXloadVariableStages(sp, zero), 0);
  const struct {
    const char *what;
    std::function<int()> call;
    int code;
  } table[] = {
      {"null model", [&] { return PXsetNumStages(nullptr, 2); }, 2010},
      {"no stages", [&] { return PXsetNumStages(sp, 0); }, 2336},
      {"null stage array", [&] { return PXloadVariableStages(sp, nullptr); }, 2010},
      {"stage too high", [&] { return PXloadConstraintStages(sp, two); }, 2334},
      {"stage below -1", [&] { return PXloadConstraintStages(sp, minus2); }, 2334},
      {"not stochastic", [&] { return PXaddDiscreteIndep(plain, 0, -5, 0, 2, p2, v2, 0); }, 2309},
      {"not stochastic query", [&] { return PXgetVariableStages(plain, one); }, 2309},
      {"rows not staged", [&] { return PXgetConstraintStages(sp, one); }, 2009},
      {"probabilities sum to 0.9", [&] { return PXaddDiscreteIndep(sp, -1, 0, 0, 3, p3, v3, 0); }, 2340},
      {"no realizations", [&] { return PXaddDiscreteIndep(sp, -1, 0, 0, 0, p3, v3, 0); }, 2340},
      {"modify rule 3", [&] { return PXaddDiscreteIndep(sp, -1, 0, 0, 2, p2, v2, 3); }, 2024},
      {"row out of range", [&] { return PXaddDiscreteIndep(sp, 1, -5, 0, 2, p2, v2, 0); }, 2012},
      {"block without realizations",
       [&] { return PXaddDiscreteBlocks(sp, 1, 0, p2, start, rr, rcol, nullptr, v2, 0); }, 2024},
      {"block stage = stage count",
       [&] { return PXaddDiscreteBlocks(sp, 2, 2, p2, start, rr, rcol, nullptr, v2, 0); }, 2012},
      {"unknown distribution", [&] { return PXaddParamDistIndep(sp, -1, 0, 0, 999, 2, n01, 0); }, 2341},
      {"parameter count", [&] { return PXaddParamDistIndep(sp, -1, 0, 0, 811, 1, n01, 0); }, 2355},
      {"negative deviation", [&] { return PXaddParamDistIndep(sp, -1, 0, 0, 811, 2, nbad, 0); }, 2348},
      {"chance constraint on two stages",
       [&] { return PXaddChanceConstraint(sp, 'G', 1, zero, 0.9, 0); }, 2336},
      {"no chance constraints", [&] { return PXgetChanceConstraint(sp, 0, nullptr, nullptr, nullptr, nullptr, nullptr); },
       2009},
      {"no parameter table (linear core)", [&] { return PXgetStocParData(sp, nullptr, &x); }, 2315},
      {"no correlation loaded", [&] { return PXgetCorrelationMatrix(sp, 0, -1, nullptr, nullptr, nullptr, nullptr); },
       2009},
      {"sample size 0 after stage 0", [&] { return PXloadSampleSizes(sp, size0); }, 2024},
      {"no stage sampled", [&] { return PXloadSampleSizes(sp, unsampled); }, 2358},
      {"scenario before a solve", [&] { return PXgetScenarioPrimalSolution(sp, 0, &x, &x); }, 2009},
      {"solve without row stages", [&] { return PXsolveSP(sp, nullptr); }, 2375},
      {"solve a plain model", [&] { return PXsolveSP(plain, nullptr); }, 2309},
      {"stochastic info of a plain model", [&] { return PXgetStocInfo(plain, PX_IINFO_STOC_NUM_STAGES, 0, &rc); }, 2009},
      {"stochastic parameter set as double",
       [&] { return PXsetModelStocDouParameter(sp, PX_IPARAM_STOC_CORRELATION_TYPE, 1.0); }, 2024},
      {"not a stochastic parameter", [&] { return PXsetModelStocIntParameter(sp, PX_IPARAM_COPY_MODE, 1); }, 2024},
      {"stochastic parameter set", [&] { return PXsetModelStocIntParameter(sp, PX_IPARAM_STOC_CORRELATION_TYPE, 1); }, 0},
      {"null model parameter", [&] { return PXsetModelStocIntParameter(nullptr, PX_IPARAM_STOC_METHOD, 1); }, 2010},
      {"writer without file names writes nothing", [&] { return PXwriteSMPSFile(sp, nullptr, nullptr, nullptr, 1); }, 0},
      {"writer of a plain model", [&] { return PXwriteSMPIFile(plain, nullptr, nullptr, nullptr); }, 2309},
  };
  for (const auto &row : table) EXPECT_EQ(row.call(), row.code) << row.what;

  // A continuous distribution is refused at the solve; so is an unknown
  // deterministic-equivalent type.
  ASSERT_EQ(PXloadConstraintStages(sp, one), 0);
  ASSERT_EQ(PXaddParamDistIndep(sp, 0, -5, 0, 816, 2, n01, 0), 0);
  EXPECT_EQ(PXsolveSP(sp, nullptr), 2029);
  int e = 0;
  EXPECT_EQ(PXgetDeteqModelPtr(sp, 5, &e), nullptr);
  EXPECT_EQ(e, 2024);
}

TEST_F(StocProgram, CopiesCarryStagesAndEvents) {
  loadNewsvendor();
  int err = -1;
  pPXmodel cp = PXcopyModel(m, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(PXcopyTimeData(m, cp), 0);
  ASSERT_EQ(PXcopyStocData(m, cp), 0);
  solveExpecting(cp, -3);
  int type = 0, stage = -1, n = 0;
  double p[2] = {};
  ASSERT_EQ(PXgetDiscreteBlocks(cp, 0, &type, &stage, &n, p, nullptr), 0);
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(n, 2);
  // The source is unchanged and still solves on its own.
  solveExpecting(m, -3);

  // The chance-constrained copy: one stage, one constraint over the
  // stochastic rows (row 1 holds the random demand).
  pPXmodel ccp = PXcopyStocModelAsCCP(m, 0.9, 1.0, &err);
  ASSERT_NE(ccp, nullptr);
  ASSERT_EQ(err, 0);
  int stages = 0, sense = 0, rows[2] = {-1, -1};
  ASSERT_EQ(PXgetStocInfo(ccp, PX_IINFO_STOC_NUM_STAGES, 0, &stages), 0);
  EXPECT_EQ(stages, 1);
  double prob = 0;
  ASSERT_EQ(PXgetChanceConstraint(ccp, 0, &sense, &n, rows, &prob, nullptr), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(rows[0], 1);
  EXPECT_EQ(prob, 0.9);
}

}  // namespace
