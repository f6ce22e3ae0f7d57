// What the generator hands to the library model besides the rows, read back
// from the library: branching priorities, row blocks and start points; and
// the scalar model dump.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../gen/gen_fixture.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "pexor.h"
#include "neighbours.h"
#include "solve/solve.h"
#include "core.h"


namespace {

// Whether text holds line as one whole line.
bool has_line(const std::string &text, const std::string &line) {
  for (size_t p = text.find(line); p != std::string::npos; p = text.find(line, p + 1))
    if ((p == 0 || text[p - 1] == '\n') && (p + line.size() == text.size() || text[p + line.size()] == '\n'))
      return true;
  return false;
}

struct Generated : GenModel {
  int32_t run(const std::vector<std::string> &lines) {
    std::string text;
    for (const auto &l : lines) text += l + "\r";
    int32_t one = 1, cap = (int32_t)text.size();
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    return GENMODEL(wh(), t(), &nsub, &list, &compiled, &skipped, &view);
  }
  // Library column (0-based) -> printable variable name.
  std::vector<std::string> columns() {
    std::vector<std::string> out;
    const int32_t *P = tavr::gm::var_order(wh(), t());
    for (int32_t k = 0; k < t()->gm.nExplicit; ++k) {
      int32_t slot = P[t()->gm.nfix + k];
      char name[800];
      int32_t len = 800;
      MKVARNAME(wh(), t(), &slot, name, &len);
      out.emplace_back(name, len);
    }
    return out;
  }
  // Library column (0-based) of a variable.
  int col(const std::string &name) {
    auto c = columns();
    for (size_t k = 0; k < c.size(); ++k)
      if (c[k] == name) return (int)k;
    ADD_FAILURE() << name;
    return -1;
  }
  void set_value(const std::string &name, double v) {
    const int32_t slot = tavr::gm::var_order(wh(), t())[t()->gm.nfix + col(name)];
    blk_d(wh(), t(), t()->varBlk[VT_VALUE])[slot - 1] = v;
  }
  pPXmodel lib() { return reinterpret_cast<pPXmodel>(t()->pxModel); }
  // Priorities the library holds, by variable name.
  std::map<std::string, int> priorities() {
    std::map<std::string, int> out;
    auto cols = columns();
    std::vector<int> p(cols.size() + 1, -1);
    EXPECT_EQ(PXgetVarPriorities(reinterpret_cast<pPXmodel>(t()->pxModel), p.data()), 0);
    for (size_t k = 0; k < cols.size(); ++k) out[cols[k]] = p[k];
    return out;
  }
};

TEST(PassPriorities, LastEntryWinsAndFixedVariablesAreDropped) {
  Generated m;
  ASSERT_EQ(m.run({"MAX = X + Y + Z;", "X + Y + Z <= 10 + W;", "W = 3;", "@GIN(X); @GIN(Y);",
                   "@PRIORITY(X, 5); @PRIORITY(Y, 2); @PRIORITY(Y, 7); @PRIORITY(W, 9);"}),
            -1)
      << m.out();
  ASSERT_EQ(m.t()->gm.nfix, 1);  // W is solved in advance
  const std::map<std::string, int> want = {{"X", 5}, {"Y", 7}, {"Z", 0}};
  EXPECT_EQ(m.priorities(), want);
}

TEST(PassPriorities, NoEntriesLeaveStatusAndLibraryAlone) {
  Generated m;
  ASSERT_EQ(m.run({"MAX = X + Y;", "X + Y <= 4;"}), -1) << m.out();
  int32_t st = 77;
  PASSPRIORITIES(m.wh(), m.t(), &st);
  EXPECT_EQ(st, 77);
  std::vector<int> p(4, -1);
  EXPECT_NE(PXgetVarPriorities(reinterpret_cast<pPXmodel>(m.t()->pxModel), p.data()), 0);
}

// What each IPSTRT mode leaves in the library model; columns by name.
struct StartCase {
  int32_t ipstrt;
  std::vector<std::string> fullCols;      // full double vector (modes 1, 2): expected
  std::vector<std::string> partialCols;   // pairs of the double partial load
  std::vector<std::string> mipPartCols;   // pairs of the integer partial load
  bool mipFull;                           // the full vector went to the MIP load
};

TEST(PassStartPoints, EachModeLoadsItsKindOfPoint) {
  const std::map<std::string, double> value = {{"X", 2.7}, {"Y", -2.7}, {"Z", 1.5}};
  const std::vector<StartCase> cases = {
      {0, {}, {}, {}, false},
      {-1, {}, {}, {}, false},
      {1, {"X", "Y", "Z"}, {}, {}, false},
      {2, {"X", "Y", "Z"}, {}, {}, true},
      {3, {}, {"X", "Y", "Z"}, {}, false},
      {4, {}, {}, {"X", "Y", "Z"}, false},
      {5, {}, {"X"}, {}, false},
      {6, {}, {}, {"X"}, false},
      {8, {}, {}, {"X"}, false},  // integer columns only: the library's MIP pairs
      {9, {}, {}, {"X"}, false},  // a model with integers: as 8
  };
  for (const auto &c : cases) {
    Generated m;
    ASSERT_EQ(m.run({"MAX = X + Y + Z;", "X + Y + Z <= 10;", "@GIN(X); @FREE(Y);"}), -1) << m.out();
    for (const auto &[n, v] : value) m.set_value(n, v);
    // The generator's own start point goes; what is left comes from here.
    ASSERT_EQ(PXloadVarStartPoint(m.lib(), nullptr), 0);
    ASSERT_EQ(PXloadMIPVarStartPoint(m.lib(), nullptr), 0);
    m.t()->wsInt[140] = c.ipstrt;
    int32_t st = 9;
    PASSSTARTPTS(m.wh(), m.t(), &st);
    EXPECT_EQ(st, 0) << c.ipstrt;
    double full[3] = {0, 0, 0};
    int rc = c.mipFull ? PXgetMIPVarStartPoint(m.lib(), full) : PXgetVarStartPoint(m.lib(), full);
    EXPECT_EQ(rc == 0, !c.fullCols.empty()) << c.ipstrt;
    for (const auto &n : c.fullCols) EXPECT_EQ(full[m.col(n)], value.at(n)) << c.ipstrt << n;
    int np = 0, idx[3];
    double vals[3];
    rc = PXgetVarStartPointPartial(m.lib(), &np, idx, vals);
    ASSERT_EQ(rc == 0 ? np : 0, (int)c.partialCols.size()) << c.ipstrt;
    for (int k = 0; k < np && rc == 0; ++k) EXPECT_EQ(vals[k], value.at(m.columns()[idx[k]])) << c.ipstrt;
    int ivals[3];
    rc = PXgetMIPVarStartPointPartial(m.lib(), &np, idx, ivals);
    ASSERT_EQ(rc == 0 ? np : 0, (int)c.mipPartCols.size()) << c.ipstrt;
    for (int k = 0; k < np && rc == 0; ++k)  // truncated toward zero
      EXPECT_EQ(ivals[k], (int)value.at(m.columns()[idx[k]])) << c.ipstrt;
  }
}

TEST(PassStartPoints, ContinuousLinearModelGetsNone) {
  Generated m;
  ASSERT_EQ(m.run({"MAX = X + Y;", "X + Y <= 4;"}), -1) << m.out();
  ASSERT_EQ(PXloadVarStartPoint(m.lib(), nullptr), 0);
  m.t()->wsInt[140] = 1;
  m.t()->traceLevel = 1;
  int32_t st = 9;
  PASSSTARTPTS(m.wh(), m.t(), &st);
  EXPECT_EQ(st, 0);
  double full[2];
  EXPECT_NE(PXgetVarStartPoint(m.lib(), full), 0);
  EXPECT_EQ(m.out().find("PASSING POINT"), std::string::npos);
}

TEST(PassStartPoints, TraceLinesPerPassedColumn) {
  Generated m;
  ASSERT_EQ(m.run({"MAX = X + Y;", "X + Y <= 4;", "@GIN(X); @GIN(Y);"}), -1) << m.out();
  m.set_value("X", 2.7);
  m.set_value("Y", 1e20);
  m.t()->wsInt[140] = 7;
  m.t()->traceLevel = 1;
  int32_t st = 9;
  PASSSTARTPTS(m.wh(), m.t(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(has_line(m.out(), "  PASSING POINT: X      2.70000000000000")) << m.out();
  EXPECT_TRUE(has_line(m.out(), "  PASSING POINT: Y     1.000000000000000E+020")) << m.out();
}

}  // namespace

namespace {

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> out;
  size_t p = 0;
  for (size_t q; (q = text.find('\n', p)) != std::string::npos; p = q + 1) out.push_back(text.substr(p, q - p));
  return out;
}

TEST(DumpScalar, SmallModelDump) {
  Generated m;
  ASSERT_EQ(m.run({"MIN = 2*X - 2.5*Y;", "X + Y >= 4;"}), -1) << m.out();
  testhost::state().output.clear();
  const int32_t width = m.t()->wsInt[22];
  DUMPSCALAR(m.wh(), m.t());
  EXPECT_EQ(m.t()->wsInt[22], width);  // the line width comes back
  const auto got = lines_of(m.out());
  auto from = [&](const std::string &head, size_t n) {
    for (size_t k = 0; k < got.size(); ++k)
      if (got[k] == head) return std::vector<std::string>(got.begin() + (long)k, got.begin() + (long)std::min(got.size(), k + n));
    return std::vector<std::string>{};
  };
  const std::vector<std::string> raw = {
      "  CONSTRAINT:           1",
      "              14)           1070",
      "              15)           -101",
      "              16)           1063",
      "              17)              0",
  };
  EXPECT_EQ(from(raw[0], raw.size()), raw) << m.out();
  const std::vector<std::string> vars = {
      "  VARIABLES IN SCALAR MODEL:",
      "  VARIABLE    NAME                    TYPE         LOWER                  UPPER",
      "  " + std::string(82, '-'),
      "           0  X                         C  0.000000000000000E+000  1.000000000000000E+307",
      "           1  Y                         C  0.000000000000000E+000  1.000000000000000E+307",
      "",
      "",
      "  CONSTANTS IN SCALAR MODEL:",
      "   INDEX    VALUE",
      "  " + std::string(74, '-'),
      "           0   2.00000000000000",
      "           1   2.50000000000000",
      "           2   4.00000000000000",
      "",
      "  *** OBJECTIVE FUNCTION SCALAR LIST ***",
      "  TAVRO INTERNAL ROW:            1",
      "  TAVRO ROW NAME    : _R000001",
      "  ROW TYPE          : L",
      "  " + std::string(59, '-'),
      "   USER CODE:        -101",
      "   PUSHNUM                       2",
      "   PUSHVAR                X",
      "   MULTIPLY",
      "   PUSHNUM                     2.5",
      "   PUSHVAR                Y",
      "   MULTIPLY",
      "   MINUS",
      "",
      "  CONSTRAINT SCALAR INS LIST   :            1",
      "  TAVRO INTERNAL ROW:            2",
      "  TAVRO ROW NAME    : _R000002",
      "  ROW TYPE          : G",
  };
  EXPECT_EQ(from(vars[0], vars.size()), vars) << m.out();
}

TEST(DumpScalar, NothingWithoutInstructions) {
  Generated m;
  m.t()->comp.colNameWidth = 32;
  testhost::state().output.clear();
  DUMPSCALAR(m.wh(), m.t());
  EXPECT_EQ(m.out(), "");
  EXPECT_EQ(m.t()->comp.colNameWidth, 32);
}

// Instruction words listed one per line: operands, bad words and markers.
TEST(DumpScalar, ListerDecodesOperands) {
  Generated m;
  ASSERT_EQ(m.run({"MIN = X + Y;", "X + Y >= 4;"}), -1) << m.out();
  TvqScalar saved = m.t()->scal;
  std::vector<double> consts = {-2.5, 0.1 / 3};
  std::vector<int32_t> ins = {1062, 0,  1062, 1, 1063, 7, 1063, 0, 999,  0,    1057, 3, 1054,
                              4,    1070, -101, 1174, 2, 0,   1174, 2, 1, 1, 0, 1};
  m.t()->scal.ins = reinterpret_cast<intptr_t>(ins.data());
  m.t()->scal.insCount = (int32_t)ins.size();
  m.t()->scal.consts = reinterpret_cast<intptr_t>(consts.data());
  m.t()->scal.constCount = 2;
  testhost::state().output.clear();
  int32_t s = 0, n = (int32_t)ins.size();
  LISTSCALARINS(m.wh(), m.t(), &s, &n);
  m.t()->scal = saved;
  const std::vector<std::string> want = {
      "   PUSHNUM                    -2.5",
      "   PUSHNUM         333333333333333",
      "   **** BAD VARIABLE INDEX =            0",
      "   PUSHVAR                X",
      "   ???",
      "   NOOP",
      "   MIN                    3",
      "   USER                              4",
      "   USER CODE:        -101",
      "   EP_POSD",
      "      DIM =            2 NVARS =           0",
      "   EP_POSD",
      "      DIM =            2 NVARS =           1",
      "      VAR =            1 I, J =           0            1",
  };
  EXPECT_EQ(lines_of(m.out()), want) << m.out();
}

}  // namespace

namespace {

// Row blocks as the library holds them, by row name; objective and rows
// solved in advance have no place.
TEST(PassBlocks, AssignedRowsKeepTheirBlocks) {
  Generated m;
  ASSERT_EQ(m.run({"SETS:", "S /S1 S2 S3/: X;", "ENDSETS", "MAX = @SUM(S: X);", "@FOR(S(I): [CAP] X(I) <= 4 + W);",
                   "W = 2;", "@BLOCKROW(2, CAP(1));", "@BLOCKROW(5, CAP(3));"}),
            -1)
      << m.out();
  ASSERT_EQ(m.t()->gm.nfix, 1);
  m.t()->traceLevel = 2;
  testhost::state().output.clear();
  int32_t st = -1;
  PASSBLOCKS(m.wh(), m.t(), &st);
  ASSERT_EQ(st, 0) << m.out();
  EXPECT_EQ(m.t()->scal.blockCount, 6);
  int nb = 0, type = -1;
  std::vector<int> rb(4, -1), cb(4, -1);
  ASSERT_EQ(PXgetBlockStructure(m.lib(), &nb, rb.data(), cb.data(), &type), 0);
  EXPECT_EQ(nb, 6);
  EXPECT_EQ(std::vector<int>(rb.begin(), rb.begin() + 3), (std::vector<int>{2, 0, 5}));
  EXPECT_EQ(std::vector<int>(cb.begin(), cb.begin() + 3), (std::vector<int>{0, 0, 0}));
  const auto lines = lines_of(m.out());
  ASSERT_EQ(lines.size(), 3u) << m.out();
  const std::vector<std::string> tails = {" TO BLOCK:            2 API ROW INDEX:            0",
                                          " TO BLOCK:            0 API ROW INDEX:            1",
                                          " TO BLOCK:            5 API ROW INDEX:            2"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[k].rfind("  ASSIGN ROW: ", 0), 0u) << lines[k];
    EXPECT_GE(lines[k].size(), tails[k].size());
    EXPECT_EQ(lines[k].substr(lines[k].size() - std::min(lines[k].size(), tails[k].size())), tails[k]);
  }
  // A second load counts afresh.
  PASSBLOCKS(m.wh(), m.t(), &st);
  EXPECT_EQ(m.t()->scal.blockCount, 6);
}

// The optimize step hands over the blocks only when BNPBLK is 1, and the
// start point the IPSTRT setting selects, before the optimizer runs.
TEST(SolveHandover, BlocksAndStartPointReachTheLibrary) {
  const std::vector<std::string> model = {"SETS:", "S /S1 S2 S3/: X;", "ENDSETS", "MAX = @SUM(S: X);",
                                          "@FOR(S(I): [CAP] X(I) <= 4 + W);", "W = 2;", "@BLOCKROW(2, CAP(1));",
                                          "@BLOCKROW(5, CAP(3));"};
  int32_t bnp = 0;
  FINDPARAM(nullptr, "BNPBLK", 6, &bnp);
  ASSERT_GE(bnp, 1);
  for (int on : {0, 1}) {
    Generated m;
    ASSERT_EQ(m.run(model), -1) << m.out();
    m.t()->wsInt[bnp] = on;
    (void)SOLVEIT(m.wh(), m.t());
    int nb = 0, type = -1;
    std::vector<int> rb(4, -1), cb(4, -1);
    int rc = PXgetBlockStructure(m.lib(), &nb, rb.data(), cb.data(), &type);
    if (on == 1) {
      ASSERT_EQ(rc, 0);
      EXPECT_EQ(nb, 6);
      EXPECT_EQ(std::vector<int>(rb.begin(), rb.begin() + 3), (std::vector<int>{2, 0, 5}));
    } else {
      EXPECT_TRUE(rc != 0 || nb == 0) << nb;
    }
  }
  Generated m;
  ASSERT_EQ(m.run({"MAX = X + 2 * Y;", "X + Y <= 10;", "@GIN(X);"}), -1) << m.out();
  ASSERT_EQ(PXloadVarStartPoint(m.lib(), nullptr), 0);
  m.set_value("X", 3);
  m.set_value("Y", 4.5);
  m.t()->wsInt[140] = 1;
  (void)SOLVEIT(m.wh(), m.t());
  double full[2] = {0, 0};
  ASSERT_EQ(PXgetVarStartPoint(m.lib(), full), 0);
  EXPECT_EQ(full[m.col("X")], 3.0);
  EXPECT_EQ(full[m.col("Y")], 4.5);
}

TEST(PassBlocks, NoAssignmentsGiveOneBlock) {
  Generated m;
  ASSERT_EQ(m.run({"MAX = X + Y;", "X + Y <= 4;", "X <= 3 + Y;"}), -1) << m.out();
  int32_t st = -1;
  PASSBLOCKS(m.wh(), m.t(), &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(m.t()->scal.blockCount, 1);
  int nb = 0, type = -1;
  std::vector<int> rb(3, -1), cb(3, -1);
  ASSERT_EQ(PXgetBlockStructure(m.lib(), &nb, rb.data(), cb.data(), &type), 0);
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(rb[0], 0);
  EXPECT_EQ(rb[1], 0);
}

}  // namespace
