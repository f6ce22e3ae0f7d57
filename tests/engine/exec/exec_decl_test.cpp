// Variable declarations run by the executor while a model is generated:
// domains, bounds, semicontinuous variables, SOS and cardinality labels,
// priorities and their completing pass, block rows and warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exec_fixture.h"

namespace {

TEST(ExecDeclarations, DomainsAndBounds) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A B/: X;", "ENDSETS", "@FOR( S( I): @BIN( X( I)));", "@GIN( Y);",
                    "@BND( -5, Z, 5);", "@BND( 0, Z, 10);", "@FREE( W);", "@BND( 3, V, 1);",
                    "@BND( 0, U, 1e307 * 10);"}),
            0)
      << m.out();
  const double inf = m.t()->inf;
  for (int32_t e = 1; e <= 5; ++e) {
    ExecRun r;
    m.gen(e, 1, r);
    EXPECT_EQ(r.status, 0) << e;
    EXPECT_EQ(r.numdef, 0) << e;
  }
  for (const char *x : {"X( A)", "X( B)"}) {
    int32_t e = m.slot(x);
    EXPECT_EQ(m.itype(e), 1) << x;
    EXPECT_EQ(m.lb(e), 0.0);
    EXPECT_EQ(m.ub(e), 1.0);
  }
  int32_t y = m.slot("Y");
  EXPECT_EQ(m.itype(y), 1);
  EXPECT_EQ(m.lb(y), 0.0);
  EXPECT_EQ(std::fabs(m.ub(y)), inf);  // bounds untouched
  int32_t w = m.slot("W");
  EXPECT_EQ(m.lb(w), 0.0);  // the stored pair of a free variable
  EXPECT_EQ(m.ub(w), -inf);
  EXPECT_EQ(m.state(w), 1);
  int32_t z = m.slot("Z");
  EXPECT_EQ(m.lb(z), 0.0);  // (-5, 5) then (0, 10): the intersection
  EXPECT_EQ(m.ub(z), 5.0);
  ExecRun conflict, beyond;
  m.gen(6, 1, conflict);
  EXPECT_EQ(conflict.status, 12);
  EXPECT_EQ(conflict.ctx.iw[0], m.slot("V"));
  m.gen(7, 1, beyond);
  EXPECT_EQ(beyond.status, 11);
}

TEST(ExecDeclarations, RefusedInCalcMode) {
  ExecModel m;
  ASSERT_EQ(m.load({"@BIN( X);"}), 0);
  ExecRun r;
  m.calc(m.exp_start(1), m.exp_start(2) - 1, r);
  EXPECT_EQ(r.status, 18);
}

TEST(ExecDeclarations, SemicontinuousEveryPassPriorityOnce) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A B/: X;", "ENDSETS",
                    "@FOR( S( I) | Y #GT# 0: @PRIORITY( X( I), 5 - I); @SEMIC( 1, X( I), 4));"}),
            0)
      << m.out();
  int32_t y = m.slot("Y");
  m.state(y) = 4;  // fixed by the structural analysis in pass 2
  m.pass(y) = 2;
  m.value(y) = 1;
  const TvqGenModel &g = m.t()->gm;
  ExecRun p2, p3, p4;
  m.gen(1, 2, p2);
  EXPECT_EQ(p2.status, 0);
  EXPECT_EQ(g.prioCount, 0);
  EXPECT_EQ(g.scCount, 2);
  m.gen(1, 3, p3);
  EXPECT_EQ(p3.status, 0);
  ASSERT_EQ(g.prioCount, 2);
  EXPECT_EQ(blk_i(m.wh(), m.t(), g.prioVarBlk)[0], m.slot("X( A)"));
  EXPECT_EQ(blk_i(m.wh(), m.t(), g.prioValBlk)[0], 4);
  EXPECT_EQ(blk_i(m.wh(), m.t(), g.prioValBlk)[1], 3);
  EXPECT_EQ(g.scCount, 4);
  EXPECT_EQ(blk_d(m.wh(), m.t(), g.scUpBlk)[0], 4.0);
  m.gen(1, 4, p4);
  EXPECT_EQ(g.prioCount, 2);
}

TEST(ExecDeclarations, SetLabels) {
  ExecModel m;
  ASSERT_EQ(m.load({"@SOS1( 'set a', X);", "@SOS1( 'SET,A', Y);", "@SOS2( 'SET,A', Z);", "@CARD( 'C', 3);",
                    "@CARD( 'c', X);", "@CARD( 'C', 2);"}),
            0)
      << m.out();
  const TvqGenModel &g = m.t()->gm;
  ExecRun r1, r2, r3, r4, r5, r6;
  m.gen(1, 1, r1);
  m.gen(2, 1, r2);
  EXPECT_EQ(r1.status, 0);
  EXPECT_EQ(r2.status, 0);
  ASSERT_EQ(g.sosCount, 1);
  EXPECT_EQ(std::string(blk_c(m.wh(), m.t(), g.sosNameBlk), 5), "SET,A");
  EXPECT_EQ(g.sosEntCount, 2);
  m.gen(3, 1, r3);
  EXPECT_EQ(r3.status, 36);  // one label, two set types
  m.gen(4, 1, r4);
  m.gen(5, 1, r5);
  EXPECT_EQ(r4.status, 0);
  EXPECT_EQ(r5.status, 0);
  EXPECT_EQ(blk_i(m.wh(), m.t(), g.sosCardBlk)[1], 3);
  m.gen(6, 1, r6);
  EXPECT_EQ(r6.status, 8);  // the cardinality is given once
}

TEST(ExecDeclarations, AllDifferent) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A B/: X;", "ENDSETS", "@FOR( S( I): @ALLDIFF( 'perm', X( I)));",
                    "@ALLDIFF( 'PERM', 1, 2.7);", "@ALLDIFF( 'PERM', 1);"}),
            0)
      << m.out();
  const TvqGenModel &g = m.t()->gm;
  ExecRun members, range, bad;
  m.gen(1, 1, members);
  EXPECT_EQ(members.status, 0);
  ASSERT_EQ(g.adCount, 1);
  EXPECT_EQ(g.adEntCount, 2);
  EXPECT_EQ(m.itype(m.slot("X( B)")), 1);
  EXPECT_EQ(blk_i(m.wh(), m.t(), g.adEntSlotBlk)[1], m.slot("X( B)"));
  m.gen(2, 1, range);
  EXPECT_EQ(range.status, 0);
  EXPECT_EQ(blk_i(m.wh(), m.t(), g.adLowBlk)[0], 1);
  EXPECT_EQ(blk_i(m.wh(), m.t(), g.adHighBlk)[0], 2);
  m.gen(3, 1, bad);
  EXPECT_EQ(bad.status, 8);
}

TEST(ExecDeclarations, BlockRowRecordAndWarning) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / A B/: X;", "ENDSETS", "DATA:", " D = 2;", "ENDDATA",
                    "@FOR( S( I): [R] X( I) >= 1);", "@BLOCKROW( 3, R( 2));", "@WARN( 'D is large', D #GT# 1);",
                    "@WARN( 'X is large', X( 1) #GT# 1);"}),
            0)
      << m.out();
  ExecRun block, warn, wait;
  m.gen(2, 1, block);
  ASSERT_EQ(block.status, 0);
  const XecList &l = block.rows[XL_BLOCKROW];
  ASSERT_EQ(l.used, 4);
  const int32_t *w = xec_data(l);
  EXPECT_GE(w[0], 1);
  EXPECT_EQ(w[1], 3);
  EXPECT_EQ(w[2], 2);
  EXPECT_EQ(w[3], 8);  // the model line
  EXPECT_EQ(w[4], 0);
  testhost::state().calls.clear();
  m.gen(3, 1, warn);
  EXPECT_EQ(warn.status, 0);
  EXPECT_EQ(std::count(testhost::state().calls.begin(), testhost::state().calls.end(), "WARN"), 1);
  m.gen(4, 1, wait);
  EXPECT_EQ(wait.status, 0);
  EXPECT_EQ(wait.declDeferred, -1);  // X has no value yet
}

}  // namespace
