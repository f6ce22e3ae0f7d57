// A compiled small model and the statement executor run over its
// expressions, for the executor tests: rows are described as text
// ("TYPE (frame) {variables}") so that expectations read like the model.
#ifndef TAVR_TEST_EXEC_FIXTURE_H
#define TAVR_TEST_EXEC_FIXTURE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../gen/gen_fixture.h"
#include "model/printnames.h"
#include "model/xecute.h"

struct ExecRun {
  int32_t status = -1, numdef = 0, objRow = 0, notFinished = 0, declDeferred = 0, line = 0, label = 0;
  double result = 0;
  XERRCTX ctx{};
  XecList rows[XL_COUNT]{};
  std::vector<std::string> described;
  ~ExecRun() { XECFREELISTS(rows); }
};

struct ExecModel : GenModel {
  std::vector<int32_t> mark, markList;

  // Compiles the model and builds its sets.
  int32_t load(const std::vector<std::string> &lines) {
    int32_t st = compile(lines);
    if (st != 0) return st;
    for (int32_t s = 1; s <= tavr::comp::num_sets(t()->comp); ++s) {
      int32_t bs = 0;
      BUILDSET(wh(), t(), &s, &bs);
      if (bs != 0) return 1000 + bs;
    }
    return 0;
  }
  int32_t &state(int32_t e) { return blk_i(wh(), t(), t()->varBlk[VT_STATUS])[e - 1]; }
  int32_t &pass(int32_t e) { return blk_i(wh(), t(), t()->varBlk[VT_INDEX])[e - 1]; }
  double &value(int32_t e) { return blk_d(wh(), t(), t()->varBlk[VT_VALUE])[e - 1]; }
  double &lb(int32_t e) { return blk_d(wh(), t(), t()->varBlk[VT_LB])[e - 1]; }
  double &ub(int32_t e) { return blk_d(wh(), t(), t()->varBlk[VT_UB])[e - 1]; }
  int32_t &itype(int32_t e) { return blk_i(wh(), t(), t()->varBlk[VT_INTFLAG])[e - 1]; }
  std::string name(int32_t e) { return tavr::names::var_name(wh(), t(), e, 200); }
  // The VARTABLE position of a variable by its printed name, 0 if none.
  int32_t slot(const std::string &n) {
    for (int32_t e = 1; e <= t()->varCap; ++e)
      if (name(e) == n) return e;
    return 0;
  }
  int32_t expressions() { return t()->comp.numExp; }
  int32_t exp_start(int32_t e) { return std::abs(get(t()->comp.expPtr, e)); }

  // Runs expression e in generation mode for pass `pass`.
  void gen(int32_t e, int32_t ipass, ExecRun &r) {
    int32_t from = exp_start(e), to = exp_start(e + 1) - 1;
    run(from, to, false, ipass, r);
  }
  // Runs the code from..to in calc mode.
  void calc(int32_t from, int32_t to, ExecRun &r) { run(from, to, true, 1, r); }

  void run(int32_t from, int32_t to, bool calcMode, int32_t ipass, ExecRun &r) {
    mark.assign(t()->varCap + 1, 0);
    markList.assign(t()->varCap + 1, 0);
    int32_t calc = calcMode ? -1 : 0;
    XECFREELISTS(r.rows);
    XECUTES_P(wh(), t(), wh(), &from, &to, &calc, &r.notFinished, &r.numdef, mark.data(), markList.data(),
              &r.objRow, &r.declDeferred, &ipass, &r.result, &r.label, r.rows, &r.line, &r.ctx, &r.status);
    r.described.clear();
    for (int32_t j = 1; j <= r.numdef; ++j) r.described.push_back(describe(r, j));
  }

  // Runs hand-written code words (in a block of their own) from word 1.
  void raw(const std::vector<int32_t> &code, bool calcMode, int32_t ipass, ExecRun &r) {
    int32_t type = 2, size = static_cast<int32_t>(code.size()) + 1, id = 0, st = 0;
    SETBLK(&type, &size, wh(), t(), &id, &st);
    ASSERT_EQ(st, 0);
    std::copy(code.begin(), code.end(), blk_i(wh(), t(), id));
    int32_t keep = t()->comp.ilist;
    t()->comp.ilist = id;
    run(1, static_cast<int32_t>(code.size()), calcMode, ipass, r);
    t()->comp.ilist = keep;
    RLSBLK(t(), &id);
  }
  // The words of an inline number.
  static std::vector<int32_t> num(double v) {
    int32_t w[2];
    std::memcpy(w, &v, 8);
    return {1, w[0], w[1]};
  }

  std::string describe(const ExecRun &r, int32_t j) {
    auto at = [&](int32_t list, int32_t i) { return xec_data(r.rows[list])[i - 1]; };
    std::string s = std::to_string(at(XL_TYPE, j)) + " (";
    int32_t f0 = j > 1 ? at(XL_FRAMEEND, j - 1) : 0, f1 = at(XL_FRAMEEND, j);
    for (int32_t k = f0 + 1; k <= f1; ++k) s += (k > f0 + 1 ? " " : "") + std::to_string(at(XL_FRAME, k));
    s += ") {";
    int32_t v0 = j > 1 ? at(XL_VAREND, j - 1) : 0, v1 = at(XL_VAREND, j);
    for (int32_t k = v0 + 1; k <= v1; ++k) s += (k > v0 + 1 ? " " : "") + name(at(XL_VARS, k));
    return s + "}";
  }
};

#endif
