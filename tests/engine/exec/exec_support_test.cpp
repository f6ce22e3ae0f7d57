// Object pushes and stack utilities, reference resolution, calc runs by
// instruction range, and expressions run on several threads at once.
#include <gtest/gtest.h>
#include <omp.h>

#include <utility>

#include "exec_fixture.h"
#include "model/genmodel.h"

namespace {

TEST(ExecReferences, SizeOmittedAndCopy) {
  ExecModel m;
  ASSERT_EQ(m.compile({"SETS:", " S / A B C/: D;", " SUB( S) | D( &1) #GT# 1;", "ENDSETS", "DATA:",
                       " D = 1 2 3;", "ENDDATA", "X >= 0;"}),
            0)
      << m.out();
  int32_t sub = m.set("SUB");
  m.unbuild(sub);
  ExecRun size, again, omitted, copy;
  m.raw({161, sub}, true, 1, size);
  EXPECT_EQ(size.status, 0);
  EXPECT_EQ(size.result, 2);
  EXPECT_NE(m.built(sub), 0);  // built on demand, once
  m.raw({161, sub}, true, 1, again);
  EXPECT_EQ(again.result, 2);
  m.raw({170}, true, 1, omitted);
  EXPECT_EQ(omitted.status, 0);
  EXPECT_EQ(omitted.result, 0);
  auto n = ExecModel::num(4);
  std::vector<int32_t> code(n.begin(), n.end());
  code.insert(code.end(), {162, 31});  // 4 + copy of 4
  m.raw(code, true, 1, copy);
  EXPECT_EQ(copy.result, 8);
}

TEST(ExecReferences, MemberNameText) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / ALPHA BE C/;", "ENDSETS", "X >= 0;"}), 0);
  int32_t s = m.set("S");
  for (auto [member, length] : {std::pair{1, 5}, {2, 2}, {3, 1}}) {
    auto n = ExecModel::num(member);
    std::vector<int32_t> code(n.begin(), n.end());
    code.insert(code.end(), {15, s});
    ExecRun r;
    m.raw(code, true, 1, r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.result, length) << member;
  }
  auto n = ExecModel::num(4);
  std::vector<int32_t> code(n.begin(), n.end());
  code.insert(code.end(), {15, s, 0, 0});
  ExecRun outside;
  m.raw(code, true, 1, outside);
  EXPECT_EQ(outside.status, 28);
}

// Rows found by symbol and index values, from where the last search ended.
TEST(ExecReferences, FindRow) {
  ExecModel m;
  ASSERT_EQ(m.load({"X >= 0;"}), 0);
  TVQTYPE *t = m.t();
  auto block = [&](std::vector<int32_t> v) {
    int32_t type = 2, size = static_cast<int32_t>(v.size()), id = 0, st = 0;
    SETBLK(&type, &size, m.wh(), t, &id, &st);
    std::copy(v.begin(), v.end(), blk_i(m.wh(), t, id));
    return id;
  };
  // rows: 1 = R(2) with its loop set 1, 2 = R(3), 3 = Q (no index)
  t->genRows = 3;
  t->genIntBlk[GR_LABEL] = block({5, 5, 6});
  t->genIntBlk[GR_FRAME] = block({1, 3, 5, 5});
  t->gm.frameBlk = block({1, 2, 1, 3});
  t->comp.rowDim = block({0, 0, 0, 0, 1, 0});
  t->exec.findRowCursor = 0;
  int32_t r5 = 5, r6 = 6, last = 1, sets[1] = {1};
  double three[1] = {3}, two[1] = {2.7}, four[1] = {4};
  EXPECT_EQ(FINDROW(m.wh(), t, &r5, sets, three, &last), 2);
  EXPECT_EQ(t->exec.findRowCursor, 2);
  EXPECT_EQ(FINDROW(m.wh(), t, &r5, nullptr, two, &last), 1);  // wraps; 2.7 truncates to 2
  EXPECT_EQ(FINDROW(m.wh(), t, &r5, nullptr, four, &last), 0);
  EXPECT_EQ(t->exec.findRowCursor, 1);  // back where it was
  EXPECT_EQ(FINDROW(m.wh(), t, &r6, nullptr, four, &last), 3);
  t->genRows = 0;
}

TEST(ExecReferences, ResolveAttributeReference) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A B C/: D;", "ENDSETS", "DATA:", " D = 4 5 6;", "ENDDATA", "X >= 0;"}), 0);
  int32_t attr = m.get(m.t()->comp.idOwnr, 1) == m.set("S") ? 1 : 0;
  ASSERT_EQ(attr, 1);
  int32_t kinds[1] = {XK_ATTRREF}, refs[1] = {1}, errs[1] = {0}, handles[4] = {}, nh = 0, limit = 4, st = -1;
  double values[1] = {0};
  int32_t pos = 1, frame[2] = {3, 2}, nf = 2;
  RESOLVEREF(m.wh(), m.t(), &pos, kinds, refs, errs, values, &nf, frame, &nh, &limit, handles, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(values[0], 5.0);  // D( B): the last frame value
  EXPECT_EQ(kinds[0], XK_NUM);
  EXPECT_EQ(refs[0], -1);
  kinds[0] = XK_ATTRREF;
  refs[0] = 1;
  nf = 0;
  RESOLVEREF(m.wh(), m.t(), &pos, kinds, refs, errs, values, &nf, frame, &nh, &limit, handles, &st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(kinds[0], XK_ATTRREF);  // left as it was
}

TEST(ExecRange, ErrorContextAndLineReachTheEngine) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A B/: D;", "ENDSETS", "DATA:", " D = 1 2;", "ENDDATA", "X = 1;",
                    "Y = D( 3);"}),
            0)
      << m.out();
  int32_t from = m.exp_start(1), to = m.exp_start(3) - 1, st = -1;
  EXECRANGE(m.wh(), m.t(), &from, &to, &st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(m.value(m.slot("X")), 1.0);  // the first statement took effect
  EXPECT_EQ(m.t()->msg.iarg[1], m.set("S"));
  EXPECT_EQ(m.t()->msg.narg[0], 3.0);
  EXPECT_EQ(m.t()->msg.statementLine, 8);
  EXPECT_EQ(m.t()->exec.calcRunning, 0);
}

// Expressions run on several threads give the rows of a serial run.
TEST(ExecParallel, SameRowsAsSerial) {
  ExecModel m;
  std::string a = " A /", b = " B /";
  for (int k = 1; k <= 30; ++k) a += " A" + std::to_string(k);
  for (int k = 1; k <= 20; ++k) b += " B" + std::to_string(k);
  std::vector<std::string> model = {"SETS:", a + "/: S;", b + "/: D;", " AB( A, B): X, C;", "ENDSETS", "DATA:",
                                    " S = 5;", " D = 3;", " C = 1;", "ENDDATA",
                                    "MIN = @SUM( AB( I, J): C( I, J) * X( I, J));"};
  for (int k = 0; k < 12; ++k) {
    model.push_back("@FOR( A( I) | I #GT# " + std::to_string(k) + ": @SUM( B( J): X( I, J)) <= S( I) + " +
                    std::to_string(k) + ");");
    model.push_back("@FOR( B( J): @SUM( A( I): X( I, J) / (I - " + std::to_string(k) + ")) >= D( J));");
  }
  ASSERT_EQ(m.load(model), 0) << m.out();
  const int32_t n = m.expressions();
  std::vector<std::vector<std::string>> serial(n + 1), parallel(n + 1);
  std::vector<int32_t> serialStatus(n + 1), parallelStatus(n + 1);
  for (int32_t e = 1; e <= n; ++e) {
    ExecRun r;
    m.gen(e, 1, r);
    serial[e] = r.described;
    serialStatus[e] = r.status;
  }
  const int32_t cap = m.t()->varCap + 1;
#pragma omp parallel for schedule(dynamic, 1) num_threads(4)
  for (int32_t e = 1; e <= n; ++e) {
    std::vector<int32_t> mark(cap, 0), list(cap, 0);
    ExecRun r;
    int32_t from = m.exp_start(e), to = m.exp_start(e + 1) - 1, calc = 0, ipass = 1;
    XECUTES_P(m.wh(), m.t(), m.wh(), &from, &to, &calc, &r.notFinished, &r.numdef, mark.data(), list.data(),
              &r.objRow, &r.declDeferred, &ipass, &r.result, &r.label, r.rows, &r.line, &r.ctx, &r.status);
    parallelStatus[e] = r.status;
    if (r.status == 0) parallel[e] = std::vector<std::string>(r.numdef);
    for (int32_t j = 1; j <= r.numdef; ++j) {
      std::string d;
#pragma omp critical(exec_test_describe)
      d = m.describe(r, j);
      parallel[e][j - 1] = d;
    }
  }
  int32_t failed = 0;
  for (int32_t e = 1; e <= n; ++e) {
    EXPECT_EQ(parallelStatus[e], serialStatus[e]) << e;
    EXPECT_EQ(parallel[e], serial[e]) << e;
    if (serialStatus[e] != 0) ++failed;
  }
  EXPECT_GT(failed, 0);  // the divisions by zero in data end their runs
}

}  // namespace
