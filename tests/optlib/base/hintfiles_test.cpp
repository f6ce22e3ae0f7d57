// Start points, bases and priorities read from and written to files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/model.h"
#include "pexor.h"

namespace {

class HintFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    m = PXcreateModel(env, &err);
    // x in [0, 5], y free, z in [0, 1]; one row x + y + z >= 1.
    double c[3] = {1, 1, 1}, b[1] = {1}, a[3] = {1, 1, 1}, lo[3] = {0, -1e30, 0}, up[3] = {5, 1e30, 1};
    int beg[4] = {0, 1, 2, 3}, rows[3] = {0, 0, 0};
    char t[2] = "G";
    ASSERT_EQ(PXloadLPData(m, 1, 3, 1, 0, c, b, t, 3, beg, nullptr, a, rows, lo, up), 0);
    dir = ::testing::TempDir();
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }
  void name_model() {
    char x[] = "X", y[] = "Y", z[] = "Z", r[] = "R1";
    char *vn[3] = {x, y, z}, *cn[1] = {r};
    ASSERT_EQ(PXloadNameData(m, nullptr, nullptr, nullptr, nullptr, nullptr, cn, vn, nullptr), 0);
  }
  std::string write(const char *name, const std::string &text) {
    std::string p = dir + name;
    std::ofstream(p) << text;
    return p;
  }
  PXenv *env = nullptr;
  PXmodel *m = nullptr;
  std::string dir;
};

TEST_F(HintFiles, StartPointByNameWithStatuses) {
  name_model();
  std::string p = write("start.sol",
                        "! a comment line\n"
                        "  * another\n"
                        "Z 1 0 PX_BASTYPE_ATUP\n"
                        "NOPE 7\n"      // unknown in a named model: skipped
                        "X 2.5 0 PX_BASTYPE_BAS\n"
                        "Y -1 0 PX_BASTYPE_FNUL\n"
                        "R1 0 0 PX_BASTYPE_ATLO\n");
  ASSERT_EQ(PXreadVarStartPoint(m, p.data()), 0);
  double x[3];
  ASSERT_EQ(PXgetVarStartPoint(m, x), 0);
  EXPECT_EQ(x[0], 2.5);
  EXPECT_EQ(x[1], -1);
  EXPECT_EQ(x[2], 1);
  int cs[3], rs[1];
  ASSERT_EQ(PXgetBasis(m, cs, rs), 0);
  EXPECT_EQ(cs[0], PX_BASTYPE_BAS);
  EXPECT_EQ(cs[1], PX_BASTYPE_FNUL);
  EXPECT_EQ(cs[2], PX_BASTYPE_ATUP);
  EXPECT_EQ(rs[0], PX_BASTYPE_ATLO);
}

TEST_F(HintFiles, StartPointOfAnUnnamedModelGoesByPosition) {
  std::string p = write("pos.sol", "a 4\nb 5\nc 6\nrow 9\n");
  // The result is that of the last name lookup, which fails in a model without names.
  EXPECT_NE(PXreadVarStartPoint(m, p.data()), PXERR_CANNOT_OPEN_FILE);
  double x[3];
  ASSERT_EQ(PXgetVarStartPoint(m, x), 0);
  EXPECT_EQ(x[0], 4);
  EXPECT_EQ(x[1], 5);
  EXPECT_EQ(x[2], 6);
  std::string missing = dir + "no-such-file.sol";
  EXPECT_EQ(PXreadVarStartPoint(m, missing.data()), PXERR_CANNOT_OPEN_FILE);
}

TEST_F(HintFiles, BinaryBasisRoundTripAndShortFile) {
  int cs[3] = {0, PX_BASTYPE_FNUL, PX_BASTYPE_ATUP}, rs[1] = {PX_BASTYPE_ATLO};
  ASSERT_EQ(PXloadBasis(m, cs, rs), 0);
  std::string p = dir + "basis.bin";
  ASSERT_EQ(PXwriteBasis(m, p.data(), 1), 0);
  ASSERT_EQ(PXloadBasis(m, nullptr, nullptr), 0);
  ASSERT_EQ(PXreadBasis(m, p.data(), 1), 0);
  int gc[3], gr[1];
  ASSERT_EQ(PXgetBasis(m, gc, gr), 0);
  EXPECT_EQ(gc[1], PX_BASTYPE_FNUL);
  EXPECT_EQ(gc[2], PX_BASTYPE_ATUP);
  EXPECT_EQ(gr[0], PX_BASTYPE_ATLO);
  EXPECT_EQ(PXreadBasis(m, p.data(), 7), PXERR_PARAMETER_OUT_OF_RANGE);
  std::string s = write("short.bin", "ab");
  EXPECT_EQ(PXreadBasis(m, s.data(), 1), PXERR_INTERNAL_ERROR);
}

TEST_F(HintFiles, PrioritiesWrittenAndReadBack) {
  name_model();
  int pr[3] = {0, 7, 3};
  ASSERT_EQ(PXloadVarPriorities(m, pr), 0);
  std::string p = dir + "prio.pri";
  ASSERT_EQ(PXwriteVarPriorities(m, p.data(), 0), 0);
  std::ifstream in(p);
  std::string line;
  std::getline(in, line);
  // two blanks, the name in a column of 13, four blanks, 12 digits
  EXPECT_EQ(line, "  X                           0");
  ASSERT_EQ(PXloadVarPriorities(m, nullptr), 0);
  ASSERT_EQ(PXreadVarPriorities(m, p.data()), 0);
  int g[3];
  ASSERT_EQ(PXgetVarPriorities(m, g), 0);
  EXPECT_EQ(g[0], 0);
  EXPECT_EQ(g[1], 7);
  EXPECT_EQ(g[2], 3);
  std::string bad = write("bad.pri", "X 1\nQQ 2\n");
  EXPECT_NE(PXreadVarPriorities(m, bad.data()), 0);
}

TEST_F(HintFiles, GeneratedPrioritiesAreAPermutation) {
  std::string p = dir + "perm.pri";
  EXPECT_EQ(PXwriteVarPriorities(m, p.data(), 1), PXERR_INFO_NOT_AVAILABLE);
  ASSERT_EQ(PXwriteVarPriorities(m, p.data(), 0), 0);
  std::ifstream in(p);
  std::string name;
  int prio, seen = 0, count = 0;
  while (in >> name >> prio) {
    ASSERT_GE(prio, 1);
    ASSERT_LE(prio, 3);
    seen |= 1 << prio;
    ++count;
  }
  EXPECT_EQ(count, 3);
  EXPECT_EQ(seen, 0b1110);
}

TEST_F(HintFiles, IISPrioritiesAndTaskFile) {
  int r[1] = {2}, c[3] = {1, 2, 3};
  ASSERT_EQ(PXloadIISPriorities(m, r, c), 0);
  EXPECT_EQ(m->iis_col_priority[2], 3);
  EXPECT_EQ(m->iis_row_priority[0], 2);
  ASSERT_EQ(PXloadIISPriorities(m, nullptr, c), 0);
  EXPECT_EQ(m->iis_row_priority, nullptr);
  ASSERT_EQ(PXloadIISPriorities(m, r, nullptr), 0);
  EXPECT_EQ(m->iis_col_priority, nullptr);
  char t[] = "task.bin";
  ASSERT_EQ(PXsetTaskFile(m, t), 0);
  EXPECT_STREQ(m->task_file, "task.bin");
  ASSERT_EQ(PXsetTaskFile(m, nullptr), 0);
  EXPECT_EQ(m->task_file, nullptr);
  EXPECT_EQ(PXsetTaskFile(nullptr, t), PXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace
