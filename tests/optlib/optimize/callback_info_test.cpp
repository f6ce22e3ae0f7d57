/*
 * callback_info_test.cpp - what a caller reads while and after a simplex
 * runs: live iteration counts and objectives inside the callback, quick
 * items mapped onto the solution's items, limits a callback changes that
 * take effect at once, the objective cutoff through the optimize entry, and
 * the progress table's header cadence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "base/model.h"
#include "base/optimize.h"
#include "pexor.h"

namespace {

constexpr double kInf = 1e30;

class CallbackInfo : public pxtest::ModelFixture {
 protected:
  // min sum (1 + j % 3) x_j, x_j + x_{j+1} >= 1 + (j % 5): every row is
  // violated at the slack basis, so the dual runs many iterations.
  void load_cover(int n) {
    std::vector<double> c(n), b(n - 1), lb(n, 0.0), ub(n, kInf), val;
    std::vector<int> beg(n + 1, 0), rows;
    std::string types(n - 1, 'G');
    for (int j = 0; j < n; ++j) c[j] = 1.0 + j % 3;
    for (int i = 0; i < n - 1; ++i) b[i] = 1.0 + i % 5;
    for (int j = 0; j < n; ++j) {
      if (j > 0) { rows.push_back(j - 1); val.push_back(1.0); }
      if (j < n - 1) { rows.push_back(j); val.push_back(1.0); }
      beg[j + 1] = static_cast<int>(rows.size());
    }
    ASSERT_EQ(PXloadLPData(model_, n - 1, n, 1, 0.0, c.data(), b.data(), types.data(),
                           static_cast<int>(val.size()), beg.data(), nullptr, val.data(),
                           rows.data(), lb.data(), ub.data()),
              0);
    // the callback must see this model, not a presolved copy
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, 0), 0);
    ASSERT_EQ(PXsetModelDouParameter(model_, PX_DPARAM_CALLBACKFREQ, 0.0), 0);
  }
};

struct Seen {
  int calls = 0, max_iter = 0, quick_mismatch = 0, decreasing = 0, bad_obj = 0;
  int iter_limit = -1;  // set through the parameter inside the callback once
};

int watch_cb(pPXmodel m, int loc, void *data) {
  auto *s = static_cast<Seen *>(data);
  if (loc != 0 && loc != 1) return 0;
  ++s->calls;
  int it = -1, qit = -1;
  double obj = NAN, qobj = NAN;
  if (PXgetCallbackInfo(m, loc, PX_IINFO_SIM_ITER, &it) != 0) return 0;
  (void)PXgetCallbackInfo(m, loc, loc == 1 ? PX_DINFO_DOBJ : PX_DINFO_POBJ, &obj);
  (void)PXgetQuickbackInfo(m, loc, PX_IINFO_CUR_ITER, &qit);
  (void)PXgetQuickbackInfo(m, loc, PX_DINFO_CUR_OBJ, &qobj);
  if (it < s->max_iter) ++s->decreasing;
  s->max_iter = std::max(s->max_iter, it);
  if (qit != it) ++s->quick_mismatch;
  if (!std::isfinite(obj) || qobj != obj) ++s->bad_obj;
  if (s->iter_limit > 0 && it > 0) {
    (void)PXsetModelIntParameter(m, PX_IPARAM_LP_ITRLMT, s->iter_limit);
    s->iter_limit = 0;
  }
  return 0;
}

TEST_F(CallbackInfo, CallbackSeesTheRunningSimplex) {
  for (int method : {PX_METHOD_PSIMPLEX, PX_METHOD_DSIMPLEX}) {
    SCOPED_TRACE(method);
    (void)PXdeleteModel(&model_);
    int err = 0;
    model_ = PXcreateModel(env_, &err);
    load_cover(300);
    Seen seen;
    ASSERT_EQ(PXsetCallback(model_, watch_cb, &seen), 0);
    int st = -1;
    ASSERT_EQ(PXoptimize(model_, method, &st), 0);
    EXPECT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
    EXPECT_GT(seen.calls, 1);
    EXPECT_GT(seen.max_iter, 0);  // not the empty record of the solve in progress
    EXPECT_EQ(seen.decreasing, 0);
    EXPECT_EQ(seen.quick_mismatch, 0);
    EXPECT_EQ(seen.bad_obj, 0);

    // after the solve the quick items read the solution record
    double obj = 0, qobj = 0, qpinf = -1;
    int iter = 0, qiter = -1, qstatus = -1, qbranch = -1;
    ASSERT_EQ(PXgetObjective(model_, &obj), 0);
    ASSERT_EQ(PXgetInfo(model_, PX_IINFO_SIM_ITER, &iter), 0);
    EXPECT_EQ(PXgetQuickbackInfo(model_, 0, PX_DINFO_CUR_OBJ, &qobj), 0);
    EXPECT_EQ(PXgetQuickbackInfo(model_, 0, PX_IINFO_CUR_ITER, &qiter), 0);
    EXPECT_EQ(PXgetQuickbackInfo(model_, 0, PX_IINFO_CUR_STATUS, &qstatus), 0);
    EXPECT_EQ(PXgetQuickbackInfo(model_, 0, PX_DINFO_SUB_PINF, &qpinf), 0);
    EXPECT_NEAR(qobj, obj, 1e-9 * std::max(1.0, std::fabs(obj)));
    EXPECT_EQ(qiter, iter);
    EXPECT_EQ(qstatus, PX_STATUS_BASIC_OPTIMAL);
    EXPECT_LE(qpinf, 1e-6);
    EXPECT_EQ(PXgetQuickbackInfo(model_, 0, PX_IINFO_CUR_LP_COUNT, &qbranch), 2009);
    EXPECT_EQ(PXgetQuickbackInfo(nullptr, 0, PX_IINFO_CUR_ITER, &qiter), 2010);
  }
}

TEST_F(CallbackInfo, IterationLimitSetInsideTheCallbackStopsTheRun) {
  load_cover(300);
  Seen seen;
  seen.iter_limit = 5;
  ASSERT_EQ(PXsetCallback(model_, watch_cb, &seen), 0);
  int st = -1;
  EXPECT_EQ(PXoptimize(model_, PX_METHOD_DSIMPLEX, &st), 2016);
  EXPECT_NE(st, PX_STATUS_BASIC_OPTIMAL);
}

TEST_F(CallbackInfo, CutoffThroughTheOptimizeEntry) {
  // max 2x + y, x + y <= 4, x <= 3 -> 7 at (3, 1); with presolve on the model
  // is settled without a simplex run and the cutoff must still apply
  for (int prelevel : {0, 254}) {
    struct {
      double cutoff;
      int status;
    } cases[] = {{8.0, 10 /* CUTOFF */}, {6.0, PX_STATUS_BASIC_OPTIMAL}};
    for (auto &c : cases) {
      (void)PXdeleteModel(&model_);
      int err = 0;
      model_ = PXcreateModel(env_, &err);
      load(-1, {2, 1}, {{1, 1}}, {4}, "L", {0, 0}, {3, kInf});
      ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRELEVEL, prelevel), 0);
      ASSERT_EQ(PXsetModelDouParameter(model_, PX_DPARAM_SOLVER_CUTOFFVAL, c.cutoff), 0);
      int st = -1;
      EXPECT_EQ(PXoptimize(model_, PX_METHOD_DSIMPLEX, &st), 0);
      EXPECT_EQ(st, c.status) << "cutoff " << c.cutoff;
      if (c.status == PX_STATUS_BASIC_OPTIMAL) {
        double obj = 0;
        ASSERT_EQ(PXgetObjective(model_, &obj), 0);
        EXPECT_NEAR(obj, 7.0, 1e-9);
      }
    }
  }
}

struct Lines {
  std::vector<std::string> text;
};

void collect(pPXmodel, char *line, void *data) { static_cast<Lines *>(data)->text.push_back(line); }

TEST_F(CallbackInfo, ProgressTableHeaderCadence) {
  load(1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {kInf, kInf});
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_DSIMPLEX, nullptr), 0);
  Lines log;
  ASSERT_EQ(PXsetModelLogfunc(model_, collect, &log), 0);
  pxi_progress_rec rec{};
  rec.header_period = -1;
  rec.cont_print = 1;
  for (int k = 0; k < 3; ++k) (void)pxi_log_mip_progress(model_, &rec, "T", 0);
  EXPECT_TRUE(log.text.empty());  // a negative period disables the table

  rec = pxi_progress_rec{};
  rec.header_period = 10;
  rec.lines = -1;
  rec.cont_print = 1;
  for (int k = 0; k < 12; ++k) (void)pxi_log_mip_progress(model_, &rec, "T", 0);
  int headers = 0, rows = 0;
  std::vector<int> header_at;
  for (const std::string &s : log.text) {
    if (s.find("Objective") != std::string::npos) header_at.push_back(rows), ++headers;
    else ++rows;
  }
  // a header before the first line and again after every ten counted lines
  ASSERT_GE(headers, 2);
  EXPECT_EQ(header_at[0], 0);
  EXPECT_EQ(rows, 12);
  // the quick values came from the solution: the objective 1 is printed
  EXPECT_NE(log.text.back().find("1.000000e+00"), std::string::npos) << log.text.back();
}

}  // namespace

namespace {

// The re-solve reasons read from a solution record, one case per row.
TEST_F(CallbackInfo, ResolveReasonTable) {
  load(1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {kInf, kInf});
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_DSIMPLEX, nullptr), 0);
  struct Row {
    int scale, result, iters, status;
    double pinf, dinf;
    int want;
  } rows[] = {
      {-1, 0, 5, PX_STATUS_BASIC_OPTIMAL, 0.0, 0.0, 0},
      {-1, 2019, 5, PX_STATUS_UNKNOWN, 0.0, 0.0, 1},
      {0, 2019, 5, PX_STATUS_UNKNOWN, 0.0, 0.0, 2},
      {-1, 2019, 0, PX_STATUS_UNKNOWN, 0.0, 0.0, 6},
      {-1, 0, 5, PX_STATUS_BASIC_OPTIMAL, 1e-3, 0.0, 3},
      {0, 0, 5, PX_STATUS_BASIC_OPTIMAL, 1e-3, 0.0, 3},
      {-1, 0, 5, PX_STATUS_BASIC_OPTIMAL, 5e-7, 0.0, 0},  // within 10 x feastol
      {-1, 0, 5, PX_STATUS_BASIC_OPTIMAL, 0.0, 1e-3, 4},
      {0, 0, 5, PX_STATUS_BASIC_OPTIMAL, 0.0, 1e-3, 4},
      {-1, 0, 5, 10, 0.0, 1e-3, 7},
      {-1, 0, 5, PX_STATUS_INFEASIBLE, 1e-9, 0.0, 5},
      {-1, 0, 5, PX_STATUS_INFEASIBLE, 0.5, 0.0, 0},
      {0, 0, 5, PX_STATUS_INFEASIBLE, 0.0, 0.0, 0},  // only scaled runs are doubted
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << r.scale << " result " << r.result << " status "
                                    << r.status << " pinf " << r.pinf << " dinf " << r.dinf);
    ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_SCALE, r.scale), 0);
    model_->sol->sim_iter = r.iters;
    model_->sol->primal_status = r.status;
    model_->sol->pinfeas = r.pinf;
    model_->sol->dinfeas = r.dinf;
    EXPECT_EQ(pxi_resolve_reason(model_, r.result), r.want);
  }
}

TEST_F(CallbackInfo, LinearPathRestoresScalingAndRejectsOtherMethods) {
  load(1, {1, 1}, {{1, 1}}, {1}, "G", {0, 0}, {kInf, kInf});
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_SCALE, 0), 0);
  EXPECT_EQ(pxi_lp_simplex_solve(model_, PX_METHOD_DSIMPLEX), 0);
  int scale = -5;
  ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_LP_SCALE, &scale), 0);
  EXPECT_EQ(scale, 0);
  for (int method : {4, 5, 10, 12}) EXPECT_EQ(pxi_lp_simplex_solve(model_, method), 2006) << method;
}

}  // namespace

namespace {

bool has_line(const Lines &log, const char *text) {
  for (const std::string &s : log.text)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

// A second solve starts from the stored basis unless a cold start is asked
// for (once); a basis loaded into a fresh model is used as well.
TEST_F(CallbackInfo, WarmStartFromTheStoredOrLoadedBasis) {
  load_cover(60);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRINTLEVEL, 2), 0);
  Lines log;
  ASSERT_EQ(PXsetModelLogfunc(model_, collect, &log), 0);
  int st = -1;
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_DSIMPLEX, &st), 0);
  ASSERT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
  EXPECT_FALSE(has_line(log, "Warm start"));
  double obj = 0;
  ASSERT_EQ(PXgetObjective(model_, &obj), 0);
  std::vector<int> cst(60), rst(59);
  ASSERT_EQ(PXgetBasis(model_, cst.data(), rst.data()), 0);

  for (int method : {PX_METHOD_PSIMPLEX, PX_METHOD_DSIMPLEX}) {
    log.text.clear();
    ASSERT_EQ(PXoptimize(model_, method, &st), 0);
    EXPECT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
    EXPECT_TRUE(has_line(log, "Warm start")) << method;
    double again = 0;
    ASSERT_EQ(PXgetObjective(model_, &again), 0);
    EXPECT_NEAR(again, obj, 1e-9 * std::max(1.0, std::fabs(obj)));
  }

  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_SOLVER_RESTART, 1), 0);
  log.text.clear();
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_DSIMPLEX, &st), 0);
  EXPECT_FALSE(has_line(log, "Warm start"));
  int restart = -1;
  ASSERT_EQ(PXgetModelIntParameter(model_, PX_IPARAM_SOLVER_RESTART, &restart), 0);
  EXPECT_EQ(restart, 0);  // the cold start was for one solve

  (void)PXdeleteModel(&model_);
  int err = 0;
  model_ = PXcreateModel(env_, &err);
  load_cover(60);
  ASSERT_EQ(PXsetModelIntParameter(model_, PX_IPARAM_LP_PRINTLEVEL, 2), 0);
  ASSERT_EQ(PXsetModelLogfunc(model_, collect, &log), 0);
  ASSERT_EQ(PXloadBasis(model_, cst.data(), rst.data()), 0);
  log.text.clear();
  ASSERT_EQ(PXoptimize(model_, PX_METHOD_PSIMPLEX, &st), 0);
  EXPECT_EQ(st, PX_STATUS_BASIC_OPTIMAL);
  EXPECT_TRUE(has_line(log, "Warm start"));
  double loaded = 0;
  ASSERT_EQ(PXgetObjective(model_, &loaded), 0);
  EXPECT_NEAR(loaded, obj, 1e-9 * std::max(1.0, std::fabs(obj)));
}

}  // namespace
