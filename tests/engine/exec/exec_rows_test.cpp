// Generation-mode runs of the statement executor over compiled models: the
// rows each expression records, their index frames and variables, loop
// order, and the pass in which a row is complete.
#include <gtest/gtest.h>

#include "exec_fixture.h"

namespace {

using Rows = std::vector<std::string>;

const std::vector<std::string> kTransport = {
    "SETS:",
    " WH / W1 W2/: CAP;",
    " CUST / C1 C2 C3/: DEM;",
    " LINKS( WH, CUST): FLOW, COST;",
    "ENDSETS",
    "DATA:",
    " CAP = 10 20;",
    " DEM = 5 6 7;",
    " COST = 1 2 3 4 5 6;",
    "ENDDATA",
    "MIN = @SUM( LINKS( I, J): COST( I, J) * FLOW( I, J));",
    "@FOR( CUST( J): @SUM( WH( I): FLOW( I, J)) >= DEM( J));",
    "@FOR( WH( I): [SUP] @SUM( CUST( J): FLOW( I, J)) <= CAP( I));"};

TEST(ExecRows, TransportationModel) {
  ExecModel m;
  ASSERT_EQ(m.load(kTransport), 0) << m.out();
  ASSERT_EQ(m.expressions(), 3);
  ExecRun obj, dem, sup;
  m.gen(1, 1, obj);
  EXPECT_EQ(obj.status, 0);
  EXPECT_EQ(obj.notFinished, 0);
  EXPECT_EQ(obj.objRow, 1);
  EXPECT_EQ(obj.described,
            Rows({"-2 () {FLOW( W1, C1) FLOW( W1, C2) FLOW( W1, C3) FLOW( W2, C1) FLOW( W2, C2) FLOW( W2, C3)}"}));
  EXPECT_EQ(xec_data(obj.rows[XL_START])[0], m.exp_start(1));
  // Rows without a label carry their index values, one row per member in
  // member order.
  m.gen(2, 1, dem);
  EXPECT_EQ(dem.status, 0);
  EXPECT_EQ(dem.objRow, 0);
  EXPECT_EQ(dem.described, Rows({"-1 (1) {FLOW( W1, C1) FLOW( W2, C1)}", "-1 (2) {FLOW( W1, C2) FLOW( W2, C2)}",
                                 "-1 (3) {FLOW( W1, C3) FLOW( W2, C3)}"}));
  // A labelled row carries the loop's set first.
  m.gen(3, 1, sup);
  ASSERT_EQ(sup.numdef, 2);
  EXPECT_EQ(sup.described, Rows({"1 (1 1) {FLOW( W1, C1) FLOW( W1, C2) FLOW( W1, C3)}",
                                 "1 (1 2) {FLOW( W2, C1) FLOW( W2, C2) FLOW( W2, C3)}"}));
  EXPECT_NE(xec_data(sup.rows[XL_LABEL])[0], 0);
  // A second pass records none of these rows again.
  ExecRun again;
  m.gen(2, 2, again);
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.numdef, 0);
  EXPECT_EQ(again.notFinished, 0);
}

TEST(ExecRows, NestedLoopFramesAndVariablesOnce) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " A / A1 A2/;", " B / B1 B2 B3/;", " AB( A, B): X;", "ENDSETS",
                    "@FOR( A( I): @FOR( B( J) | J #NE# 2: X( I, J) + X( I, J) + Y >= 1));",
                    "@FOR( A( I): @FOR( B( J) | J #EQ# 3: [R] X( I, J) <= 2));"}),
            0)
      << m.out();
  ExecRun plain, labelled;
  m.gen(1, 1, plain);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.described, Rows({"-1 (1 1) {X( A1, B1) Y}", "-1 (1 3) {X( A1, B3) Y}", "-1 (2 1) {X( A2, B1) Y}",
                                   "-1 (2 3) {X( A2, B3) Y}"}));
  m.gen(2, 1, labelled);
  EXPECT_EQ(labelled.described, Rows({"1 (1 2 1 3) {X( A1, B3)}", "1 (1 2 2 3) {X( A2, B3)}"}));
}

TEST(ExecRows, DerivedSetLoopsInMemberOrder) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " A / A1 A2/;", " B / B1 B2 B3/;", " FULL( A, B): X;", " SOME( A, B) / A1 B2, A2 B1, A2 B3/;",
                    "ENDSETS", "@FOR( SOME( I, J): X( I, J) >= 1);", "@FOR( FULL( I, J) | I #EQ# 2: X( I, J) <= 5);"}),
            0)
      << m.out();
  ExecRun sparse, dense;
  m.gen(1, 1, sparse);
  EXPECT_EQ(sparse.status, 0);
  EXPECT_EQ(sparse.described, Rows({"-1 (1 2) {X( A1, B2)}", "-1 (2 1) {X( A2, B1)}", "-1 (2 3) {X( A2, B3)}"}));
  m.gen(2, 1, dense);
  EXPECT_EQ(dense.described, Rows({"1 (2 1) {X( A2, B1)}", "1 (2 2) {X( A2, B2)}", "1 (2 3) {X( A2, B3)}"}));
}

TEST(ExecRows, EmptySetRunsNoBody) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / S1 S2/: D, X;", " NONE( S) | D( &1) #GT# 100;", "ENDSETS", "DATA:", " D = 1 2;",
                    "ENDDATA", "@FOR( NONE( I): X( I) >= 1);", "Z >= @SUM( NONE( I): X( I));"}),
            0)
      << m.out();
  ASSERT_EQ(m.count(m.set("NONE")), 0);
  ExecRun loop, sum;
  m.gen(1, 1, loop);
  EXPECT_EQ(loop.status, 0);
  EXPECT_EQ(loop.numdef, 0);
  m.gen(2, 1, sum);
  EXPECT_EQ(sum.described, Rows({"-1 () {Z}"}));
}

// The pass rule: a row is recorded in the pass after the one in which the
// last value its conditions read became known.
TEST(ExecRows, RowsCompleteInThePassAfterTheirInputs) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / S1 S2 S3/: D, X;", "ENDSETS", "DATA:", " D = 1 0 2;", "ENDDATA",
                    "@FOR( S( I) | D( I) #GT# 0: X( I) <= D( I));", "@FOR( S( I) | Y #GT# 0: X( I) >= 1);"}),
            0)
      << m.out();
  ExecRun data1, data2;
  m.gen(1, 1, data1);
  EXPECT_EQ(data1.status, 0);
  EXPECT_EQ(data1.notFinished, 0);
  EXPECT_EQ(data1.described, Rows({"1 (1) {X( S1)}", "1 (3) {X( S3)}"}));
  m.gen(1, 2, data2);
  EXPECT_EQ(data2.numdef, 0);

  int32_t y = m.slot("Y");
  ASSERT_GT(y, 0);
  ExecRun before, fixed2, fixed3;
  m.gen(2, 1, before);
  EXPECT_EQ(before.status, 0);
  EXPECT_EQ(before.notFinished, -1);  // Y has no value yet
  EXPECT_EQ(before.numdef, 0);
  // The structural analysis fixes Y in pass 1.
  m.state(y) = 4;
  m.pass(y) = 1;
  m.value(y) = 1;
  m.gen(2, 2, fixed2);
  EXPECT_EQ(fixed2.notFinished, 0);
  EXPECT_EQ(fixed2.described, Rows({"-1 (1) {X( S1)}", "-1 (2) {X( S2)}", "-1 (3) {X( S3)}"}));
  m.gen(2, 3, fixed3);
  EXPECT_EQ(fixed3.numdef, 0);
}

TEST(ExecRows, UndefinedDataLeavesTheExpressionUnfinished) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / S1 S2/: D, X;", "ENDSETS", "@FOR( S( I) | D( I) #GT# 0: X( I) >= 1);"}), 0)
      << m.out();
  for (int32_t pass : {1, 2}) {
    ExecRun r;
    m.gen(1, pass, r);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.notFinished, -1);
    EXPECT_EQ(r.numdef, 0);
    EXPECT_GT(r.ctx.iw[2], 0);  // where the undefined value was met
  }
}

TEST(ExecRows, ValueRegionAtStatementLevel) {
  // A filter inside a row's sum reads Y: the row waits for Y's pass.
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / S1 S2/: X;", "ENDSETS", "Z >= @SUM( S( I) | Y #GT# 0: X( I));"}), 0) << m.out();
  int32_t y = m.slot("Y");
  ExecRun p1, p2;
  m.gen(1, 1, p1);
  EXPECT_EQ(p1.status, 0);
  EXPECT_EQ(p1.notFinished, -1);
  EXPECT_EQ(p1.numdef, 0);
  m.state(y) = 4;
  m.pass(y) = 1;
  m.value(y) = 1;
  m.gen(1, 2, p2);
  EXPECT_EQ(p2.notFinished, 0);
  EXPECT_EQ(p2.described, Rows({"-1 () {Z X( S1) X( S2)}"}));
}

TEST(ExecRows, SecondObjectiveInOneRun) {
  ExecModel m;
  ASSERT_EQ(m.load({"X >= 0;", "Y >= 0;"}), 0);
  int32_t x = m.slot("X"), y = m.slot("Y");
  ExecRun r;
  m.raw({-1, 2, x, 0, 2, -1, 2, y, 0, -2}, false, 1, r);
  EXPECT_EQ(r.status, 15);
  EXPECT_EQ(r.ctx.iw[2], 6);
  EXPECT_EQ(r.numdef, 0);
  EXPECT_EQ(r.notFinished, -1);
  for (int32_t k = 0; k < XL_COUNT; ++k) EXPECT_EQ(r.rows[k].cell, 0);
}

// Errors of values are deferred to the end of their row: a row that fails
// on constants ends the run, one whose failing value depends on a variable
// is recorded, and an @IF branch not taken drops its error.
TEST(ExecRows, DeferredErrorsAtTheEndOfTheRow) {
  struct Case { const char *row; int32_t status; int32_t rows; };
  const Case cases[] = {
      {"Y >= 1 / D;", 5, 0},
      {"Y >= @LOG( -1);", 5, 0},
      {"Y >= 1 / X;", 0, 1},
      {"Y >= @IF( D #GT# 0, 1 / D, 0);", 0, 1},
      {"Y >= @IF( D #EQ# 0, 0, 1 / D);", 0, 1},
      {"Y >= (-8) ^ (1/3);", 5, 0},
      {"Y >= @SQRT( -D - 1);", 5, 0},
  };
  for (const Case &c : cases) {
    ExecModel m;
    ASSERT_EQ(m.load({"DATA:", " D = 0;", "ENDDATA", c.row}), 0) << c.row << m.out();
    int32_t x = m.slot("X");
    if (x > 0) m.value(x) = 0;
    ExecRun r;
    m.gen(1, 1, r);
    EXPECT_EQ(r.status, c.status) << c.row;
    EXPECT_EQ(r.numdef, c.rows) << c.row;
    if (c.status == 5) {
      EXPECT_EQ(r.notFinished, -1) << c.row;
    }
  }
}

TEST(ExecRows, SubscriptOutOfRange) {
  ExecModel m;
  ASSERT_EQ(m.load({"SETS:", " S / S1 S2 S3/: X, D;", "ENDSETS", "DATA:", " D = 1 2 3;", "ENDDATA",
                    "@FOR( S( I): X( I) >= D( I + 1));"}),
            0)
      << m.out();
  ExecRun r;
  m.gen(1, 1, r);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.numdef, 0);
  EXPECT_EQ(r.ctx.iw[1], m.set("S"));
  EXPECT_EQ(r.ctx.iw[3], 1);
  EXPECT_EQ(r.ctx.dv[0], 4.0);
}

}  // namespace
