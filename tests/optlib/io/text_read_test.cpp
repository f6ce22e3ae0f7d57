// LP and PTX text readers: keywords, labels, terms over several lines, bounds
// and type sections, statements after END, and malformed texts with codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/io_int.h"

using pxio::FileModel;

namespace {

struct Parsed {
  int rc;
  pxio::ReadError err;
  FileModel fm;
};

Parsed lp(const std::string &t) {
  Parsed p;
  pxio::ReadOptions opt;
  opt.print_level = 0;
  p.rc = pxio::lp_read_text(p.fm, t.data(), static_cast<long>(t.size()), opt, p.err);
  return p;
}

Parsed ptx(const std::string &t) {
  Parsed p;
  pxio::ReadOptions opt;
  opt.print_level = 0;
  p.rc = pxio::ptx_read(p.fm, 1, t.data(), static_cast<long>(t.size()), opt, p.err);
  return p;
}

double coef(const FileModel &fm, int row, int j) {
  for (int k = fm.beg[j]; k < fm.beg[j + 1]; ++k)
    if (fm.idx[k] == row) return fm.val[k];
  return NAN;
}

}  // namespace

TEST(LpRead, SmallModel) {
  Parsed p = lp("\\ a comment\nmin\nobj: 3 x + 2 y\nst\nc1: x + y >= 2\nx - y <= 1\nend\n");
  ASSERT_EQ(p.rc, 0) << p.err.text;
  const FileModel &fm = p.fm;
  EXPECT_EQ(fm.sense, 1);
  ASSERT_EQ(fm.n, 2);
  EXPECT_EQ(fm.colnames[0], "x");
  EXPECT_EQ(fm.colnames[1], "y");
  ASSERT_EQ(fm.m, 2);
  EXPECT_EQ(fm.rownames[0], "c1");
  EXPECT_EQ(fm.rownames[1], "R0000001");
  EXPECT_EQ(fm.rtype[0], 'G');
  EXPECT_EQ(fm.rtype[1], 'L');
  EXPECT_DOUBLE_EQ(fm.cost[0], 3);
  EXPECT_DOUBLE_EQ(coef(fm, 1, 1), -1);
  EXPECT_DOUBLE_EQ(fm.rhs[0], 2);
  EXPECT_DOUBLE_EQ(fm.ub[0], 1e30);
  EXPECT_TRUE(fm.vtype.empty());
  EXPECT_EQ(fm.filename.rfind("stream_", 0), 0u);
}

TEST(LpRead, KeywordForms) {
  const char *ok[] = {"Maximize\nx\nSubject To\nx <= 1\nEnd\n", "MAX\nx\nST\nx <= 1\nEND\n",
                      "max\nx\ns.t.\nx <= 1\n", "max\nx\nsuch that\nx <= 1\n",
                      "max\nx\nsubject to\nx <= 1\nBounds\nx >= -1\nGeneral\nx\nIntegers\nx\nBinaries\nx\n"};
  for (const char *t : ok) {
    Parsed p = lp(t);
    EXPECT_EQ(p.rc, 0) << t;
    EXPECT_EQ(p.fm.sense, -1) << t;
  }
  EXPECT_EQ(lp("max: 2 x\nst\nx <= 1\n").rc, 2025);  // a keyword is followed by a blank or a sense
  EXPECT_EQ(lp("maximum\nx\nst\nx<=1\n").rc, 2025);
  // "sos2" is no keyword: in the constraints it is a name
  Parsed p = lp("min\nx\nst\nx + sos2 <= 1\nend\n");
  ASSERT_EQ(p.rc, 0);
  EXPECT_EQ(p.fm.n, 2);
}

TEST(LpRead, TermsAndConstraints) {
  Parsed p = lp("min\nx\nst\n2 x + 3 x <= 4\n2 y - 2 y >= 0\nx + 1 >= 5\nx +\ny\n<= 4\nx -\n3 z = 1\n");
  ASSERT_EQ(p.rc, 0) << p.err.line;
  const FileModel &fm = p.fm;
  ASSERT_EQ(fm.m, 5);
  EXPECT_DOUBLE_EQ(coef(fm, 0, 0), 5);   // repeated columns are added
  EXPECT_DOUBLE_EQ(coef(fm, 1, 1), 0);   // and a zero sum stays an entry
  EXPECT_DOUBLE_EQ(fm.rhs[2], 5);        // a 1 before the sense is ignored
  EXPECT_EQ(fm.beg[1] - fm.beg[0], 4);   // x in rows 0, 2, 3, 4
  EXPECT_DOUBLE_EQ(coef(fm, 3, 1), 1);   // a row spread over three lines
  EXPECT_DOUBLE_EQ(coef(fm, 4, 2), -3);  // a sign at a line's end carries over
  EXPECT_EQ(fm.colnames[2], "z");
  struct {
    const char *text;
    int code;
    int line;
  } bad[] = {{"min\nx\nst\nx + 3 >= 5\n", 2025, 4}, {"min\nx\nst\n3 <= x\n", 2025, 4},
             {"min\nx\nst\nx >= y\n", 2025, 4},     {"x + y\nmin\n", 2025, 1},
             {"min\nx y\nst\n", 2025, 2},           {"", 2003, 0},
             {"min\nx\nst\nc: x <= 1\nc: x >= 0\n", 2003, 5}};
  for (auto &b : bad) {
    Parsed q = lp(b.text);
    EXPECT_EQ(q.rc, b.code) << b.text;
    EXPECT_EQ(q.err.line, b.line) << b.text;
    if (b.code == 2025) {
      EXPECT_EQ(q.err.text, "Error at line " + std::to_string(b.line) + ".");
    }
  }
}

TEST(LpRead, BoundsAndTypes) {
  Parsed p = lp(
      "min\nx + y + z + w + v\nst\nx + y + z + w + v >= 1\nbounds\nx <= 4 y >= 1\n-inf <= z <= 5\n"
      "3 = w\nv free\nunknown <= 3\ngenerals\nx ghost\nbinaries\ny\nend\nthis is ignored\n");
  ASSERT_EQ(p.rc, 0) << p.err.line;
  const FileModel &fm = p.fm;
  EXPECT_DOUBLE_EQ(fm.ub[0], 4);
  EXPECT_DOUBLE_EQ(fm.lb[1], 0);  // binaries: bounds 0 and 1
  EXPECT_DOUBLE_EQ(fm.ub[1], 1);
  EXPECT_DOUBLE_EQ(fm.lb[2], -1e30);
  EXPECT_DOUBLE_EQ(fm.ub[2], 5);
  EXPECT_DOUBLE_EQ(fm.lb[3], 3);
  EXPECT_DOUBLE_EQ(fm.ub[3], 3);
  EXPECT_DOUBLE_EQ(fm.lb[4], -1e30);
  EXPECT_DOUBLE_EQ(fm.ub[4], 1e30);
  EXPECT_EQ(std::string(fm.vtype.begin(), fm.vtype.end()), "IBCCC");
  EXPECT_EQ(lp("min\nx\nst\nx>=1\nbounds\nx\n").rc, 2025);
  // a bounds line after "end" opens the section again
  Parsed q = lp("min\nx\nst\nx>=1\nend\nbounds\nx <= 7\n");
  ASSERT_EQ(q.rc, 0);
  EXPECT_DOUBLE_EQ(q.fm.ub[0], 7);
}

TEST(LpRead, LineLength) {
  std::string name(1020, 'a');
  std::string ok = "min\n" + name + " + b\nst\nb >= 1\nend\n";  // 1024 characters
  EXPECT_EQ(lp(ok).rc, 0);
  std::string longer = "min\n" + name + "x + b\nst\nb >= 1\nend\n";
  Parsed p = lp(longer);
  EXPECT_EQ(p.rc, 2003);
}

TEST(PtxRead, SmallModelAndStatements) {
  Parsed p = ptx("TITLE my model 1\nMAX 2 x + 3 y\nST\nc1) x + y <= 4\nx - y >= -1\nEND\nINT y\n"
                 "SUB x 10\nSLB x -5\nFREE z\n");
  ASSERT_EQ(p.rc, 0) << p.err.line;
  const FileModel &fm = p.fm;
  EXPECT_EQ(fm.title, "my model1");
  EXPECT_EQ(fm.sense, -1);
  ASSERT_EQ(fm.m, 2);
  EXPECT_EQ(fm.rownames[0], "c1");
  EXPECT_EQ(fm.rownames[1], "R0000001");
  EXPECT_EQ(fm.vtype[1], 'B');
  EXPECT_DOUBLE_EQ(fm.ub[1], 1);
  EXPECT_DOUBLE_EQ(fm.ub[0], 10);
  EXPECT_DOUBLE_EQ(fm.lb[0], -5);
}

TEST(PtxRead, MalformedStatements) {
  const std::string head = "MIN x + y\nST\nx + y >= 1\nEND\n";
  struct {
    const char *tail;
    int code;
  } cases[] = {{"SUB x\n", 2025},        {"FREE x y\n", 2025}, {"FREE x\nFREE y\n", 0},
               {"GIN 3\n", 2025},        {"SUB q 4\n", 0},     {"integer x\n", 0},
               {"INT y\ninteger x\n", 2025}, {"! comment\nGIN x ! why\n", 0}};
  for (auto &c : cases) EXPECT_EQ(ptx(head + c.tail).rc, c.code) << c.tail;
  EXPECT_EQ(ptx("TITLE only\n").rc, 2003);
  EXPECT_EQ(ptx("").rc, 2003);
  // the objective constant the writer puts alone on a line is dropped
  Parsed p = ptx("MINIMIZE\n   +1. x\n   +5.\n\nSUBJECT TO\nR1)   +1. x\n   > +1. \n\nEND\n");
  ASSERT_EQ(p.rc, 0);
  EXPECT_DOUBLE_EQ(p.fm.cost[0], 1);
  EXPECT_DOUBLE_EQ(p.fm.objconst, 0);
}

TEST(TextRead, FilesWithoutFinalLineFeed) {
  std::string dir = ::testing::TempDir();
  std::string name = dir + "/last.ptx.gz";
  const char text[] = "MIN x\nST\nx >= 1\nEND\nINT x";  // the INT line has no line feed
  pxs_stream_t *s = pxs_open(nullptr, name.c_str(), "w");
  ASSERT_TRUE(s);
  ASSERT_GT(pxs_write(nullptr, s, text, sizeof text - 1), 0);
  ASSERT_EQ(pxs_close(nullptr, s), 0);
  FileModel fm;
  pxio::ReadError err;
  pxio::ReadOptions opt;
  opt.print_level = 0;
  ASSERT_EQ(pxio::ptx_read(fm, 0, name.c_str(), 0, opt, err), 0);
  EXPECT_TRUE(fm.vtype.empty());  // the last line was not read
  EXPECT_EQ(fm.filename, name);
}
