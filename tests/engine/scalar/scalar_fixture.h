// A compiled model with two variable attributes X and Y over A = {a1, a2, a3}
// and a generated model written by hand: rows given as compiled code, frames,
// row order and variable order, as the generator leaves them for the scalar
// build.
#ifndef TAVR_TEST_SCALAR_FIXTURE_H
#define TAVR_TEST_SCALAR_FIXTURE_H

#include <initializer_list>
#include <vector>

#include "../gen/gen_fixture.h"
#include "model/genmodel.h"
#include "model/scalar.h"
#include "neighbours.h"

// Compiled code under construction.
struct Words {
  std::vector<int32_t> w;
  Words &num(double v) {
    int32_t two[2];
    std::memcpy(two, &v, sizeof v);
    w.insert(w.end(), {1, two[0], two[1]});
    return *this;
  }
  Words &op(std::initializer_list<int32_t> words) {
    w.insert(w.end(), words);
    return *this;
  }
};

struct Row {
  Words code;
  int32_t kind;                 // -2 minimize, 2 maximize, -1 >=, 1 <=, 0 =
  std::vector<int32_t> frame;   // index values of the row
};

struct ScalarModel : GenModel {
  int32_t a = 0;        // set A
  int32_t slotX[4]{};   // VARTABLE slots of X(a1..a3), Y(a1..a3)
  int32_t slotY[4]{};

  ScalarModel() {
    EXPECT_EQ(compile({"SETS:", "A /a1 a2 a3/: X, Y;", "E(A)|&1 #GT# 5;", "ENDSETS"}), 0);
    a = set("A");
    for (int32_t k = 1; k <= 3; ++k) {
      slotX[k] = slot(1, k);
      slotY[k] = slot(2, k);
    }
    // Every slot starts free and unfixed: state 0.
    for (int32_t v = 1; v <= t()->varCap; ++v) blk_i(wh(), t(), t()->varBlk[VT_STATUS])[v - 1] = 0;
    t()->scalarMemSwitch = -1;
  }
  // Slot of attribute attr (1 X, 2 Y) at member k of A.
  int32_t slot(int32_t attr, int32_t k) {
    double v = k;
    int32_t tag = -16000, last = 1, mode = 0, s = a;
    return TUPLEPOS(wh(), t(), &attr, &s, &mode, &v, &tag, &last);
  }
  // Subscripted X(&k) / Y(&k): the index value in an evaluation region.
  Words ref(int32_t attr, int32_t k) {
    Words c;
    c.op({-59, 4, k, -58, 3, attr, a});
    return c;
  }
  // Installs the rows as the generated model: code, tables, the row order
  // (positions given by `order`, row numbers 1..R), and the variable order
  // X(a1..a3), Y(a1..a3).
  void generate(std::vector<Row> rows, std::vector<int32_t> order) {
    TVQTYPE *tt = t();
    std::vector<int32_t> code, starts, frames, fstart;
    for (const Row &r : rows) {
      starts.push_back(static_cast<int32_t>(code.size()) + 1);
      code.insert(code.end(), r.code.w.begin(), r.code.w.end());
      code.push_back(0);
      fstart.push_back(static_cast<int32_t>(frames.size()) + 1);
      frames.insert(frames.end(), r.frame.begin(), r.frame.end());
    }
    fstart.push_back(static_cast<int32_t>(frames.size()) + 1);
    int32_t type = 2, size = static_cast<int32_t>(code.size()), st = 0, blk = 0;
    SETBLK(&type, &size, wh(), tt, &blk, &st);
    ASSERT_EQ(st, 0);
    std::memcpy(blk_i(wh(), tt, blk), code.data(), code.size() * 4);
    tt->comp.ilist = blk;
    int32_t n = static_cast<int32_t>(rows.size());
    RESIZEROWS(wh(), tt, &n, &st);
    ASSERT_EQ(st, 0);
    tt->genRows = n;
    size = static_cast<int32_t>(frames.size()) + 1;
    SETBLK(&type, &size, wh(), tt, &tt->gm.frameBlk, &st);
    ASSERT_EQ(st, 0);
    if (!frames.empty()) std::memcpy(tavr::gm::frames(wh(), tt), frames.data(), frames.size() * 4);
    TvqGenModel &g = tt->gm;
    g.objRow = 0;
    for (int32_t r = 1; r <= n; ++r) {
      tavr::gm::row_tab(wh(), tt, GR_CODE)[r - 1] = starts[r - 1];
      tavr::gm::row_tab(wh(), tt, GR_KIND)[r - 1] = rows[r - 1].kind;
      tavr::gm::row_tab(wh(), tt, GR_LABEL)[r - 1] = 0;
      tavr::gm::row_tab(wh(), tt, GR_ORDER)[r - 1] = order[r - 1];
      tavr::gm::row_tab(wh(), tt, GR_INV)[order[r - 1] - 1] = r;
      if (rows[r - 1].kind == -2 || rows[r - 1].kind == 2) g.objRow = r;
    }
    for (int32_t r = 1; r <= n + 1; ++r) tavr::gm::row_tab(wh(), tt, GR_FRAME)[r - 1] = fstart[r - 1];
    g.nfix = 0;
    g.lastRow = n;
    g.nExplicit = 6;
    g.nv = 6;
    g.nRandom = 0;
    tt->stochFlag = -1;
    int32_t cap = tt->varCap;
    size = cap;
    SETBLK(&type, &size, wh(), tt, &g.varOrderBlk, &st);
    ASSERT_EQ(st, 0);
    size = cap;
    SETBLK(&type, &size, wh(), tt, &g.varInvBlk, &st);
    ASSERT_EQ(st, 0);
    for (int32_t k = 1; k <= 3; ++k) {
      place(slotX[k], k);
      place(slotY[k], 3 + k);
    }
  }
  void place(int32_t slot, int32_t position) {
    tavr::gm::var_order(wh(), t())[position - 1] = slot;
    tavr::gm::var_inverse(wh(), t())[slot - 1] = position;
  }
  std::vector<int32_t> words() const {
    const int32_t *p = reinterpret_cast<const int32_t *>(tvq->scal.ins);
    return std::vector<int32_t>(p, p + tvq->scal.insCount);
  }
  std::vector<double> constants() const {
    const double *p = reinterpret_cast<const double *>(tvq->scal.consts);
    return std::vector<double>(p, p + tvq->scal.constCount);
  }
};

#endif
