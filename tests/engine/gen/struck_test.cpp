// The structural analysis over small compiled models: the rows each
// expression generates, their kinds, frames and variable lists, the final
// orders, and the parallel analysis against a serial run.
#include <algorithm>
#include <string>
#include <vector>

#include "gen_fixture.h"
#include "model/genmodel.h"

namespace {

struct Struck : GenModel {
  int32_t status = -99;
  int32_t analyse(int32_t threads = 1) {
    t()->wsInt[P_NTHRDS] = threads;
    SLIDEVECS(wh(), t());
    int32_t nsel = 0, spare = 0;
    STRUCK_P(wh(), t(), &nsel, nullptr, &spare, &status);
    return status;
  }
  int32_t rows() { return t()->genRows; }
  int32_t row(GenRowTable k, int32_t r) { return tavr::gm::row_tab(wh(), t(), k)[r - 1]; }
  std::vector<int32_t> vars(int32_t r) {
    std::vector<int32_t> v;
    for (int32_t k = row(GR_VSTART, r); k < row(GR_VSTART, r + 1); ++k) v.push_back(tavr::gm::var_list(wh(), t())[k - 1]);
    return v;
  }
  std::vector<int32_t> frame(int32_t r) {
    std::vector<int32_t> v;
    for (int32_t k = row(GR_FRAME, r); k < row(GR_FRAME, r + 1); ++k) v.push_back(tavr::gm::frames(wh(), t())[k - 1]);
    return v;
  }
};

TEST(Struck, ScalarRowsInOrder) {
  Struck m;
  ASSERT_EQ(m.compile({"MAX = 2*X + 3*Y;", "X + Y <= 4;", "X - Y >= 1;", "X + 2*Y = 3;"}), 0) << m.out();
  ASSERT_EQ(m.analyse(), 0) << m.out();
  ASSERT_EQ(m.rows(), 4);
  EXPECT_EQ(m.t()->gm.objRow, 1);
  EXPECT_EQ(m.row(GR_KIND, 1), 2);
  EXPECT_EQ(m.row(GR_KIND, 2), 1);
  EXPECT_EQ(m.row(GR_KIND, 3), -1);
  EXPECT_EQ(m.row(GR_KIND, 4), 0);
  EXPECT_EQ(m.row(GR_UNKNOWN, 4), 2);
  EXPECT_EQ(m.row(GR_UNKNOWN, 2), 0);
  EXPECT_EQ(m.vars(2), (std::vector<int32_t>{1, 2}));
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(m.row(GR_ORDER, r), r);
}

const std::vector<std::string> kTransport = {
    "SETS:", "W: CAP;", "C: DEM;", "R( W, C): COST, X;", "ENDSETS", "DATA:", "W = W1 W2;", "CAP = 5 6;",
    "C = C1 C2 C3;", "DEM = 3 4 2;", "COST = 1 2 3 4 5 6;", "ENDDATA",
    "MIN = @SUM( R( I, J): COST( I, J) * X( I, J));",
    "@FOR( C( J): [DEMROW] @SUM( W( I): X( I, J)) = DEM( J));",
    "@FOR( W( I): [CAPROW] @SUM( C( J): X( I, J)) <= CAP( I));"};

// Rows come in expression order, and within an expression in loop order;
// each row lists the variables it references, and a labelled row's frame
// ends with its member numbers.
TEST(Struck, TransportRowsFramesAndVariables) {
  Struck m;
  ASSERT_EQ(m.compile(kTransport), 0) << m.out();
  ASSERT_EQ(m.analyse(), 0) << m.out();
  ASSERT_EQ(m.rows(), 1 + 3 + 2);
  EXPECT_EQ(m.t()->gm.objRow, 1);
  EXPECT_EQ(m.row(GR_KIND, 1), -2);
  EXPECT_EQ(m.vars(1).size(), 6u);
  for (int32_t r = 2; r <= 4; ++r) {
    EXPECT_EQ(m.row(GR_KIND, r), 0);
    EXPECT_EQ(m.row(GR_UNKNOWN, r), 2) << r;
    EXPECT_EQ(m.vars(r).size(), 2u);
    EXPECT_GT(m.row(GR_LABEL, r), 0);
    ASSERT_FALSE(m.frame(r).empty());
    EXPECT_EQ(m.frame(r).back(), r - 1) << "member of C";
  }
  for (int32_t r = 5; r <= 6; ++r) {
    EXPECT_EQ(m.row(GR_KIND, r), 1);
    EXPECT_EQ(m.vars(r).size(), 3u);
    EXPECT_EQ(m.frame(r).back(), r - 4) << "member of W";
  }
  // Rows of one demand member share no variable; the two capacity rows
  // together hold all six volumes once.
  std::vector<int32_t> all = m.vars(5);
  for (int32_t v : m.vars(6)) all.push_back(v);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
  // Without a reduction the orders are the identity.
  EXPECT_EQ(m.t()->gm.nfix, 0);
  for (int32_t r = 1; r <= m.rows(); ++r) EXPECT_EQ(m.row(GR_INV, r), r);
}

// The parallel analysis gives the same rows, frames and lists as a serial
// run, with not thread-safe expressions run alone after the sweep.
TEST(Struck, ParallelEqualsSerial) {
  std::vector<std::string> text = kTransport;
  for (int k = 0; k < 20; ++k)
    text.push_back("@FOR( R( I, J)| COST( I, J) #GT# " + std::to_string(k % 6) + ": X( I, J) <= " +
                   std::to_string(10 + k) + ");");
  auto snapshot = [&](int32_t threads) {
    Struck m;
    EXPECT_EQ(m.compile(text), 0) << m.out();
    EXPECT_EQ(m.analyse(threads), 0) << m.out();
    std::vector<std::vector<int32_t>> out;
    for (int32_t r = 1; r <= m.rows(); ++r) {
      std::vector<int32_t> row = {m.row(GR_KIND, r), m.row(GR_LABEL, r), m.row(GR_CODE, r)};
      for (int32_t v : m.vars(r)) row.push_back(v);
      row.push_back(-1);
      for (int32_t f : m.frame(r)) row.push_back(f);
      out.push_back(row);
    }
    out.push_back({m.t()->gm.objRow});
    return out;
  };
  auto serial = snapshot(1);
  EXPECT_GT(serial.size(), 30u);
  EXPECT_EQ(snapshot(4), serial);
}


// Equality rows fix what they determine: X from the singleton, then Y from
// X * Y = 4; those rows and variables head both orders in solving order,
// and an inequality keeps Z explicit.
TEST(Struck, ReductionFixesDeterminedVariables) {
  Struck m;
  m.t()->wsInt[87] = 1;  // SUBOUT
  ASSERT_EQ(m.compile({"MIN = Z;", "X * Y = 4;", "X = 2;", "Z >= X + Y;"}), 0) << m.out();
  ASSERT_EQ(m.analyse(), 0) << m.out();
  ASSERT_EQ(m.rows(), 4);
  ASSERT_EQ(m.t()->gm.nfix, 2);
  EXPECT_EQ(m.row(GR_ORDER, 1), 3);
  EXPECT_EQ(m.row(GR_ORDER, 2), 2);
  EXPECT_EQ(m.row(GR_ORDER, 3), 1);
  EXPECT_EQ(m.row(GR_ORDER, 4), 4);
  const int32_t *order = tavr::gm::var_order(m.wh(), m.t());
  const double *x = blk_d(m.wh(), m.t(), m.t()->varBlk[VT_VALUE]);
  const int32_t *state = blk_i(m.wh(), m.t(), m.t()->varBlk[VT_STATUS]);
  EXPECT_NEAR(x[order[0] - 1], 2.0, 1e-9);
  EXPECT_NEAR(x[order[1] - 1], 2.0, 1e-9);
  EXPECT_EQ(state[order[0] - 1], 4);
  EXPECT_EQ(state[order[1] - 1], 4);
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(m.row(GR_INV, m.row(GR_ORDER, r)), r);
}

TEST(Struck, SuboutZeroKeepsEveryRowExplicit) {
  Struck m;
  m.t()->wsInt[87] = 0;
  ASSERT_EQ(m.compile({"MIN = Z;", "X * Y = 4;", "X = 2;", "Z >= X + Y;"}), 0) << m.out();
  ASSERT_EQ(m.analyse(), 0) << m.out();
  EXPECT_EQ(m.t()->gm.nfix, 0);
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(m.row(GR_ORDER, r), r);
}

// A condition on a variable that only an equality could fix, with the
// reduction off: no pass defines a row for it, the model is ill defined and
// the status names the expression.
TEST(Struck, IllDefinedModelNamesTheExpression) {
  Struck m;
  m.t()->wsInt[87] = 0;
  ASSERT_EQ(m.compile({"SETS:", "S /S1 S2/: Y;", "ENDSETS", "MIN = Z;", "X = 2;",
                       "@FOR( S( I)| X #GT# 1: Y( I) >= 1);", "Z >= @SUM( S( I): Y( I));"}),
            0)
      << m.out();
  EXPECT_EQ(m.analyse(), 2);
  EXPECT_EQ(m.t()->msg.iarg[0], 3);  // the third model expression
  EXPECT_EQ(m.t()->gm.saPass, 2);
}

// @BLOCKROW assigns a generated row to a block; naming a row that was not
// generated ends the analysis with status 124.
TEST(Struck, BlockRowDeclarations) {
  Struck m;
  ASSERT_EQ(m.compile({"SETS:", "S /S1 S2/: X;", "ENDSETS", "@FOR( S( I): [CAP] X( I) <= 4);",
                       "@BLOCKROW( 3, CAP( 2));"}),
            0)
      << m.out();
  ASSERT_EQ(m.analyse(), 0) << m.out();
  ASSERT_EQ(m.t()->blockStruct, 1);
  EXPECT_EQ(blk_i(m.wh(), m.t(), m.t()->genBlockBlk)[0], 0);
  EXPECT_EQ(blk_i(m.wh(), m.t(), m.t()->genBlockBlk)[1], 3);

  Struck missing;
  ASSERT_EQ(missing.compile({"SETS:", "S /S1 S2/: X;", "ENDSETS", "@FOR( S( I)| I #EQ# 1: [CAP] X( I) <= 4);",
                             "@BLOCKROW( 3, CAP( 2));"}),
            0)
      << missing.out();
  EXPECT_EQ(missing.analyse(), 124) << missing.out();
}

// ADDSTAGES makes a model stochastic: stage table entries -1, every element
// and row without a stage. Random elements then stand behind the others in
// the final element order.
TEST(Struck, StagesAndRandomElementsLast) {
  Struck m;
  ASSERT_EQ(m.compile({"MIN = X + Y + Z;", "X + Y + Z >= 1;"}), 0) << m.out();
  SLIDEVECS(m.wh(), m.t());
  int32_t stage = -1, st = 0;
  ADDSTAGES(m.wh(), m.t(), &stage, &st);
  EXPECT_EQ(st, 2);
  stage = 1;
  ADDSTAGES(m.wh(), m.t(), &stage, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(m.t()->stochFlag, 1);
  const int32_t *table = blk_i(m.wh(), m.t(), m.t()->gm.sp.stageTblBlk);
  EXPECT_EQ(table[0], -1);
  EXPECT_EQ(table[1], -1);
  int32_t *stages = blk_i(m.wh(), m.t(), m.t()->varBlk[VT_STAGE]);
  const int32_t nv = m.t()->varCap;
  ASSERT_GE(nv, 3);
  for (int32_t v = 1; v <= nv; ++v) EXPECT_EQ(stages[v - 1], TVQ_MAXINT);
  stages[0] = -2;  // the first element is a random variable of stage 1
  ASSERT_EQ(m.analyse(), 0) << m.out();
  const int32_t *order = tavr::gm::var_order(m.wh(), m.t());
  EXPECT_EQ(order[nv - 1], 1);
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(m.t()->gm.nRandom, 1);
  EXPECT_EQ(tavr::gm::var_inverse(m.wh(), m.t())[0], nv);
}

}  // namespace

// A derived set whose members are not known when the analysis starts (its
// members and element slots still to be made) and whose building grows the
// element storage: the rows must be the same, up to the numbering of the
// elements, as those of the model with every set built, and a parallel run
// with four threads must give exactly the rows of a serial one.
struct UnbuiltSet : Struck {
  static std::vector<std::string> text() {
    const int n = 30;
    std::string w = "W /", c = "C /", cost = "COST =", cap = "CAP =", dem = "DEM =";
    for (int i = 1; i <= n; ++i) {
      w += " W" + std::to_string(i);
      c += " C" + std::to_string(i);
      cap += " " + std::to_string(40 + i % 3);
      dem += " " + std::to_string(30 + i % 4);
      for (int j = 1; j <= n; ++j) cost += " " + std::to_string((i + 2 * j) % 5);
    }
    std::vector<std::string> t = {"SETS:", w + "/: CAP;", c + "/: DEM;", "R( W, C): COST, X;",
                                  "L( R)| COST( &1, &2) #LE# 3: Y, Z, U;", "ENDSETS", "DATA:", cap + ";",
                                  dem + ";", cost + ";", "ENDDATA",
                                  "MIN = @SUM( R( I, J): COST( I, J) * X( I, J)) + @SUM( L( I, J): Y( I, J));",
                                  "@FOR( C( J): @SUM( W( I): X( I, J)) >= DEM( J));",
                                  "@FOR( W( I): @SUM( C( J): X( I, J)) <= CAP( I));"};
    for (int k = 0; k < 12; ++k)
      t.push_back("@FOR( L( I, J)| COST( I, J) #GE# " + std::to_string(k % 4) + ": X( I, J) + Z( I, J) - U( I, J) <= " +
                  std::to_string(10 + k) + ");");
    return t;
  }
  // Rows with their elements renumbered in order of first appearance.
  std::vector<std::vector<int32_t>> rows_seen() {
    std::vector<std::vector<int32_t>> out;
    std::vector<int32_t> label(t()->varCap + 1, 0);
    int32_t next = 0;
    for (int32_t r = 1; r <= rows(); ++r) {
      std::vector<int32_t> line = {row_kind(r), row(GR_LABEL, r), row(GR_CODE, r)};
      for (int32_t v : vars(r)) {
        EXPECT_TRUE(v >= 1 && v <= t()->varCap) << v;
        if (v < 1 || v > t()->varCap) continue;
        if (label[v] == 0) label[v] = ++next;
        line.push_back(label[v]);
      }
      line.push_back(-1);
      for (int32_t f : frame(r)) line.push_back(f);
      out.push_back(line);
    }
    return out;
  }
  int32_t row_kind(int32_t r) { return row(GR_KIND, r); }
  // Forgets the members and element slots of set s.
  void forget(int32_t s) {
    unbuild(s);
    tavr::comp::iput(wh(), t(), tavr::comp::ina_ntr(t()->comp), s, 0);
  }
};

TEST(Struck, SetBuiltDuringAnalysisKeepsRowsAndThreadCountsAgree) {
  UnbuiltSet ref;
  ASSERT_EQ(ref.compile(UnbuiltSet::text()), 0) << ref.out();
  // The reference has every set built first, as the generator does.
  for (int32_t s = 1; s <= tavr::comp::num_sets(ref.t()->comp); ++s) {
    int32_t st = 0;
    BUILDSET(ref.wh(), ref.t(), &s, &st);
    ASSERT_EQ(st, 0) << ref.out();
  }
  ASSERT_EQ(ref.analyse(1), 0) << ref.out();
  const auto expected = ref.rows_seen();
  ASSERT_GT(expected.size(), 100u);

  std::vector<std::vector<int32_t>> raw[2];
  int k = 0;
  for (int32_t threads : {1, 4}) {
    UnbuiltSet m;
    ASSERT_EQ(m.compile(UnbuiltSet::text()), 0) << m.out();
    const int32_t l = m.set("L");
    ASSERT_GT(l, 0);
    m.forget(l);
    const int32_t capBefore = m.t()->varCap;
    ASSERT_EQ(m.analyse(threads), 0) << m.out();
    EXPECT_GT(m.t()->varCap, capBefore) << "the build must grow the element storage";
    EXPECT_EQ(m.built(l), 1);
    EXPECT_EQ(m.rows_seen(), expected) << threads << " threads";
    for (int32_t r = 1; r <= m.rows(); ++r) {
      std::vector<int32_t> row = m.vars(r);
      row.push_back(m.row_kind(r));
      raw[k].push_back(row);
    }
    ++k;
  }
  EXPECT_EQ(raw[1], raw[0]) << "element numbers differ between 4 threads and 1";
}
