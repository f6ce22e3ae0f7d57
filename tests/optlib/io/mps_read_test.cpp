// MPS reader: sections, bound codes, markers, ranges, the extensions and the
// table of malformed files with their codes and lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "io/io_int.h"

using pxio::FileModel;

namespace {

struct Parsed {
  int rc;
  pxio::ReadError err;
  FileModel fm;
};

Parsed parse(const std::string &text, int type = 0, int objidx = 0, int keep = 0) {
  Parsed p;
  pxio::ReadOptions opt;
  opt.print_level = 0;
  p.rc = pxio::mps_read_text(p.fm, text.data(), text.size(), type, objidx, keep, opt, p.err);
  return p;
}

int col(const FileModel &fm, const std::string &name) {
  for (int j = 0; j < fm.n; ++j)
    if (fm.colnames[j] == name) return j;
  return -1;
}

double coef(const FileModel &fm, int row, int j) {
  for (int k = fm.beg[j]; k < fm.beg[j + 1]; ++k)
    if (fm.idx[k] == row) return fm.val[k];
  return NAN;
}

const char *kSmallFree =
    "NAME TESTLP\n"
    "ROWS\n"
    " N COST\n"
    " L LIM1\n"
    " G LIM2\n"
    " E MYEQN\n"
    "COLUMNS\n"
    " X1 COST 1 LIM1 1\n"
    " X1 LIM2 1\n"
    " X2 COST 2 LIM1 1\n"
    " X2 MYEQN -1\n"
    " X3 COST -1 MYEQN 1\n"
    "RHS\n"
    " RHS LIM1 4 LIM2 1\n"
    " RHS MYEQN 7\n"
    "BOUNDS\n"
    " UP BND X1 4\n"
    " LO BND X2 -1\n"
    " UP BND X2 1\n"
    "ENDATA\n";

}  // namespace

TEST(MpsRead, FreeFormModel) {
  Parsed p = parse(kSmallFree);
  ASSERT_EQ(p.rc, 0) << p.err.text;
  const FileModel &fm = p.fm;
  EXPECT_EQ(fm.title, "TESTLP");
  EXPECT_EQ(fm.objname, "COST");
  ASSERT_EQ(fm.m, 3);
  ASSERT_EQ(fm.n, 3);
  EXPECT_EQ(std::string(fm.rtype.begin(), fm.rtype.end()), "LGE");
  EXPECT_EQ(fm.nnz(), 5);
  EXPECT_DOUBLE_EQ(fm.cost[1], 2);
  EXPECT_DOUBLE_EQ(fm.cost[2], -1);
  EXPECT_DOUBLE_EQ(coef(fm, 2, 1), -1);
  EXPECT_DOUBLE_EQ(fm.rhs[0], 4);
  EXPECT_DOUBLE_EQ(fm.rhs[2], 7);
  EXPECT_DOUBLE_EQ(fm.ub[0], 4);
  EXPECT_DOUBLE_EQ(fm.lb[1], -1);
  EXPECT_DOUBLE_EQ(fm.ub[2], 1e30);
  EXPECT_EQ(fm.rhsname, "RHS");
  EXPECT_EQ(fm.bndname, "BND");
}

TEST(MpsRead, FixedFormKeepsBlanksInNames) {
  // columns 5-12 hold the name whole: "MY X" is one column name
  std::string t =
      "NAME          FIXED\n"
      "ROWS\n"
      " N  OBJ\n"
      " L  R 1\n"
      "COLUMNS\n"
      "    MY X      OBJ                 1.   R 1                 2.\n"
      "      X1      R 1                 3.\n"
      "RHS\n"
      "    RHS       R 1                10.\n"
      "ENDATA\n";
  Parsed p = parse(t, 1);
  ASSERT_EQ(p.rc, 0) << p.err.line << ": " << p.err.text;
  ASSERT_EQ(p.fm.n, 2);
  EXPECT_EQ(p.fm.colnames[0], "MY X");
  EXPECT_EQ(p.fm.colnames[1], "  X1");  // right-aligned: a different name than X1
  EXPECT_EQ(p.fm.rownames[0], "R 1");
  EXPECT_DOUBLE_EQ(coef(p.fm, 0, 0), 2);
  EXPECT_DOUBLE_EQ(p.fm.rhs[0], 10);
  // the same file read as free form misreads the blanks
  EXPECT_NE(parse(t, 0).rc, 0);
}

TEST(MpsRead, ObjectiveSenseAndConstant) {
  std::string base = "NAME\nROWS\n N obj\n L c\nCOLUMNS\n x obj 1 c 1\nRHS\n rhs obj 5\nENDATA\n";
  Parsed p = parse(base);
  ASSERT_EQ(p.rc, 0);
  EXPECT_EQ(p.fm.sense, 1);
  EXPECT_DOUBLE_EQ(p.fm.objconst, -5);
  EXPECT_FALSE(p.fm.has_title);

  struct {
    const char *sense;
    int expect;
  } cases[] = {{"OBJSENSE\n    MAXIMIZE\n", -1},
               {"OBJSENSE\n    MIN\n", 1},
               {"OBJSENSE\n", 1},
               {"OBJSENSE MAX\n", 1}};  // words on the header line itself are not read
  for (auto &c : cases) {
    std::string t = "NAME\n" + std::string(c.sense) + base.substr(5);
    Parsed q = parse(t);
    ASSERT_EQ(q.rc, 0) << c.sense;
    EXPECT_EQ(q.fm.sense, c.expect) << c.sense;
  }
  EXPECT_EQ(parse("NAME\nOBJSENSE\n    UP\n" + base.substr(5)).rc, 2003);
}

TEST(MpsRead, ObjectiveIndexAndKeptFreeRows) {
  std::string t =
      "NAME\nROWS\n N o1\n N o2\n L c\nCOLUMNS\n x o1 1 o2 2\n x c 1\n y o2 3 c 1\n"
      "RHS\n rhs c 4 o2 9\nENDATA\n";
  Parsed a = parse(t);
  ASSERT_EQ(a.rc, 0);
  EXPECT_EQ(a.fm.objname, "o1");
  EXPECT_EQ(a.fm.m, 1);  // the second N row is dropped with its entries
  EXPECT_DOUBLE_EQ(a.fm.cost[0], 1);
  EXPECT_DOUBLE_EQ(a.fm.cost[1], 0);

  Parsed b = parse(t, 0, 1, 0);
  ASSERT_EQ(b.rc, 0);
  EXPECT_EQ(b.fm.objname, "o2");
  EXPECT_DOUBLE_EQ(b.fm.cost[1], 3);
  EXPECT_DOUBLE_EQ(b.fm.objconst, -9);

  Parsed c = parse(t, 0, 1, 1);
  ASSERT_EQ(c.rc, 0);
  ASSERT_EQ(c.fm.m, 2);
  EXPECT_EQ(c.fm.rtype[0], 'N');
  EXPECT_EQ(c.fm.rownames[0], "o1");
  EXPECT_DOUBLE_EQ(coef(c.fm, 0, 0), 1);
}

TEST(MpsRead, IntegerMarkersByType) {
  std::string t =
      "NAME\nROWS\n N obj\n L c\nCOLUMNS\n"
      " M1 'MARKER' 'INTORG'\n a obj 1 c 1\n b obj 1 c 1\n c obj 1 c 1\n"
      " M2 'MARKER' 'INTEND'\n d obj 1 c 1\n"
      "RHS\n rhs c 4\nBOUNDS\n UP bnd b 5\n UP bnd c 1\nENDATA\n";
  Parsed g = parse(t, 0);
  ASSERT_EQ(g.rc, 0);
  EXPECT_EQ(std::string(g.fm.vtype.begin(), g.fm.vtype.end()), "IIIC");
  EXPECT_DOUBLE_EQ(g.fm.ub[0], 1e30);

  Parsed b = parse(t, 2);
  ASSERT_EQ(b.rc, 0);
  // binary by default; any explicit bound makes the column general integer
  EXPECT_EQ(std::string(b.fm.vtype.begin(), b.fm.vtype.end()), "BIIC");
  EXPECT_DOUBLE_EQ(b.fm.ub[0], 1);
  EXPECT_DOUBLE_EQ(b.fm.ub[1], 5);
  EXPECT_DOUBLE_EQ(b.fm.ub[2], 1);
}

TEST(MpsRead, BoundCodes) {
  struct {
    const char *line;
    double lo, up;
    char type;
  } cases[] = {
      {" UP b x 1e29", 0, 1e30, 'C'},   {" UP b x -3", 0, -3, 'C'},
      {" LO b x -2", -2, 1e30, 'C'},    {" FX b x 7", 7, 7, 'C'},
      {" FR b x", -1e30, 1e30, 'C'},    {" MI b x", -1e30, 1e30, 'C'},
      {" PL b x", 0, 1e30, 'C'},        {" BV b x", 0, 1, 'B'},
      {" LI b x 2.5", 2, 1e30, 'I'},    {" LI b x 3", 3, 1e30, 'I'},
      {" UI b x 2.5", 0, 3, 'I'},       {" SC b x 0", 0, 0, 'C'},
      {" XX b x 4", 0, 1e30, 'C'},      {" UP b x 1.5D1", 0, 15, 'C'},
  };
  for (auto &c : cases) {
    std::string t = "NAME\nROWS\n N obj\n L r\nCOLUMNS\n x obj 1 r 1\nRHS\nBOUNDS\n" +
                    std::string(c.line) + "\nENDATA\n";
    Parsed p = parse(t);
    ASSERT_EQ(p.rc, 0) << c.line;
    EXPECT_DOUBLE_EQ(p.fm.lb[0], c.lo) << c.line;
    EXPECT_DOUBLE_EQ(p.fm.ub[0], c.up) << c.line;
    EXPECT_EQ(p.fm.vtype[0], c.type) << c.line;
  }
  // a bound on an unknown column creates it, even with an unknown code
  Parsed p = parse("NAME\nROWS\n N obj\nCOLUMNS\n x obj 1\nRHS\nBOUNDS\n XX b y 4\nENDATA\n");
  ASSERT_EQ(p.rc, 0);
  EXPECT_EQ(p.fm.n, 2);
  EXPECT_EQ(p.fm.colnames[1], "y");
}

TEST(MpsRead, SemicontinuousBounds) {
  Parsed p = parse(
      "NAME\nROWS\n N obj\n L r\nCOLUMNS\n x obj 1 r 1\nRHS\nBOUNDS\n SC b x 8\n LO b x 2\nENDATA\n");
  ASSERT_EQ(p.rc, 0);
  ASSERT_EQ(p.fm.scvars.size(), 1u);
  EXPECT_DOUBLE_EQ(p.fm.ub[0], 8);
  EXPECT_DOUBLE_EQ(p.fm.lb[0], 0);
  EXPECT_DOUBLE_EQ(p.fm.sclo[0], 2);
  // the free-form three-token SC line keeps its tokens in order: set name, column
  Parsed q = parse("NAME\nROWS\n N obj\nCOLUMNS\n x obj 1\nRHS\nBOUNDS\n SC b z\nENDATA\n");
  ASSERT_EQ(q.rc, 0);
  ASSERT_EQ(q.fm.n, 2);
  EXPECT_DOUBLE_EQ(q.fm.ub[1], 0);
  EXPECT_EQ(parse("NAME\nROWS\n N obj\nCOLUMNS\n x obj 1\nRHS\nBOUNDS\n SC b x 4\n UP b x 2\nENDATA\n").rc,
            2003);
}

TEST(MpsRead, RangesBecomeSlackColumns) {
  struct {
    char type;
    double range;
    double lo, hi;  // resulting row activity interval with rhs 10
  } cases[] = {{'E', -3, 7, 10}, {'E', 3, 10, 13}, {'L', -3, 7, 10}, {'G', -3, 10, 13}};
  for (auto &c : cases) {
    std::string t = std::string("NAME\nROWS\n N obj\n ") + c.type +
                    " r\nCOLUMNS\n x obj 1 r 1\nRHS\n rhs r 10\nRANGES\n rng r " +
                    std::to_string(c.range) + "\nENDATA\n";
    Parsed p = parse(t);
    ASSERT_EQ(p.rc, 0) << t;
    const FileModel &fm = p.fm;
    ASSERT_EQ(fm.n, 2);
    EXPECT_EQ(fm.colnames[1], "slk00000");
    EXPECT_EQ(fm.rtype[0], 'E');
    // x + a*s = 10 with s in [0, |R|]: x = 10 - a*s
    double a = coef(fm, 0, 1);
    double x1 = 10 - a * fm.lb[1], x2 = 10 - a * fm.ub[1];
    EXPECT_DOUBLE_EQ(std::min(x1, x2), c.lo) << c.type << c.range;
    EXPECT_DOUBLE_EQ(std::max(x1, x2), c.hi) << c.type << c.range;
  }
}

TEST(MpsRead, OnlyTheFirstSetIsRead) {
  Parsed p = parse(
      "NAME\nROWS\n N obj\n L r\nCOLUMNS\n x obj 1 r 1\nRHS\n RHS1 r 4\n RHS2 r 9\n r 11\nENDATA\n");
  ASSERT_EQ(p.rc, 0);
  EXPECT_DOUBLE_EQ(p.fm.rhs[0], 4);
}

TEST(MpsRead, DuplicateEntryInColumnKeepsFirst) {
  Parsed p = parse("NAME\nROWS\n N obj\n L r\nCOLUMNS\n x r 1 r 2\n x r 3\nRHS\nENDATA\n");
  ASSERT_EQ(p.rc, 0);
  EXPECT_EQ(p.fm.nnz(), 1);
  EXPECT_DOUBLE_EQ(coef(p.fm, 0, 0), 1);
}

TEST(MpsRead, SetsQuadraticConesIndicators) {
  std::string t =
      "NAME ext\nROWS\n N obj\n L c1\n L c2\nCOLUMNS\n"
      " S1 SOS1 'MARKER' 'SOSORG'\n x obj 1 c1 1\n y obj 1 c1 1\n S1 SOS1 'MARKER' 'SOSEND'\n"
      " M 'MARKER' 'INTORG'\n z obj 1 c2 1\n M 'MARKER' 'INTEND'\n"
      " w obj 1 c2 1\n u c2 1\n v c2 1\n"
      "RHS\n rhs c1 1 c2 2\n"
      "CSECTION k1 0 QUAD\n w\n u\n v\n"
      "BOUNDS\n UP b z 1\n"
      "INDICATORS\n IF c1 z 1\n"
      "QUADOBJ\n x x 2\n x y 1\n"
      "QCMATRIX c2\n w w 1\n"
      "ENDATA\n";
  Parsed p = parse(t);
  ASSERT_EQ(p.rc, 0) << p.err.line << ": " << p.err.text;
  const FileModel &fm = p.fm;
  ASSERT_EQ(fm.nsets(), 1);
  EXPECT_EQ(fm.stype[0], 1);
  ASSERT_EQ(fm.sbeg[1], 2);
  EXPECT_EQ(fm.scols[0], col(fm, "x"));
  EXPECT_EQ(fm.scols[1], col(fm, "y"));
  ASSERT_EQ(fm.qrow.size(), 3u);
  EXPECT_EQ(fm.qrow[0], -1);
  EXPECT_EQ(fm.qc1[1], col(fm, "y"));  // larger index first
  EXPECT_EQ(fm.qc2[1], col(fm, "x"));
  EXPECT_EQ(fm.qrow[2], 1);
  ASSERT_EQ(fm.ncones(), 1);
  EXPECT_EQ(fm.ctype[0], 'Q');
  EXPECT_EQ(fm.cbeg[1], 3);
  ASSERT_EQ(fm.indrow.size(), 1u);
  EXPECT_EQ(fm.indrow[0], 0);
  EXPECT_EQ(fm.indcol[0], col(fm, "z"));
  EXPECT_EQ(fm.indval[0], 1);
}

TEST(MpsRead, FreeFormCommentsAndExtraTokens) {
  Parsed p = parse(
      "NAME\nROWS\n N obj $ the objective\n L r ! note\nCOLUMNS\n x obj 1 r 2 $ rest\n"
      "RHS\n rhs r 3\nENDATA\nthis line is never read\n");
  ASSERT_EQ(p.rc, 0);
  EXPECT_DOUBLE_EQ(coef(p.fm, 0, 0), 2);
}

// Malformed files: the code and the line reported for the model.
TEST(MpsRead, MalformedFilesGiveCodeAndLine) {
  const std::string head = "NAME\nROWS\n N obj\n L r\nCOLUMNS\n";
  struct {
    const char *what;
    std::string text;
    int type;
    int code;
    int line;
  } cases[] = {
      {"empty file", "", 0, 2003, 0},
      {"comments only", "* one\n* two\n", 0, 2003, 2},
      {"no ENDATA", head + " x obj 1\nRHS\n", 0, 2003, 7},
      {"first line not NAME", "ROWS\n", 0, 2003, 1},
      {"unknown section", "NAME\nSECTION\n", 0, 2003, 2},
      {"repeated row", "NAME\nROWS\n N obj\n L r\n G r\n", 0, 2003, 5},
      {"bad row type", "NAME\nROWS\n N obj\n Q r\n", 0, 2003, 4},
      {"column split by another", head + " x obj 1\n y r 1\n x r 1\nRHS\nENDATA\n", 0, 2003, 8},
      {"unknown row in column", head + " x zz 1\nRHS\nENDATA\n", 0, 2003, 6},
      {"bad number", head + " x r 1.0x\nRHS\nENDATA\n", 0, 2003, 6},
      {"second pair incomplete", head + " x r 1 obj\nRHS\nENDATA\n", 0, 2003, 6},
      {"fixed value with trailing blanks",
       "NAME\nROWS\n N  obj\n L  r\nCOLUMNS\n    x         r         1.0       \nRHS\nENDATA\n", 1,
       2003, 6},
      {"unknown row in RHS", head + " x r 1\nRHS\n rhs zz 1\nENDATA\n", 0, 2003, 8},
      {"unknown row in RANGES", head + " x r 1\nRHS\nRANGES\n rng zz 1\nENDATA\n", 0, 2003, 9},
      {"negative SC bound", head + " x r 1\nRHS\nBOUNDS\n SC b x -1\nENDATA\n", 0, 2003, 9},
      {"SOSEND without SOSORG", head + " M 'MARKER' 'SOSEND'\nRHS\nENDATA\n", 0, 2003, 0},
      {"QSECTION of unknown row", head + " x r 1\nRHS\nQSECTION zz\n", 0, 2003, 8},
      {"quadratic after BOUNDS again",
       head + " x r 1\nRHS\nQUADOBJ\n x x 1\nBOUNDS\nQUADOBJ\n x x 1\nENDATA\n", 0, 2003, 11},
      {"PPOW cone of two", head + " x r 1\nRHS\nCSECTION k 0.5 PPOW\n x\n y\nENDATA\n", 0, 2003, 11},
      {"RQUAD cone of one", head + " x r 1\nRHS\nCSECTION k 0 RQUAD\n x\nENDATA\n", 0, 2003, 10},
      {"column in two cones",
       head + " x r 1\nRHS\nCSECTION k 0 QUAD\n x\nCSECTION l 0 QUAD\n x\nENDATA\n", 0, 2003, 12},
      {"indicator value 2", head + " x r 1\nRHS\nINDICATORS\n IF r x 2\nENDATA\n", 0, 2003, 9},
      {"indicator twice", head + " x r 1\nRHS\nINDICATORS\n IF r x 1\n IF r x 0\nENDATA\n", 0, 2032,
       10},
      {"indicator unknown column", head + " x r 1\nRHS\nINDICATORS\n IF r y 1\nENDATA\n", 0, 2049,
       9},
      {"indicator unknown row", head + " x r 1\nRHS\nINDICATORS\n IF q x 1\nENDATA\n", 0, 2052, 9},
      {"huge token count", head + " x r 1 r 1 r 1\nRHS\nENDATA\n", 0, 2003, 6},
  };
  for (auto &c : cases) {
    Parsed p = parse(c.text, c.type);
    EXPECT_EQ(p.rc, c.code) << c.what;
    if (c.line) {
      EXPECT_EQ(p.err.line, c.line) << c.what;
    }
  }
}

TEST(MpsRead, FilesAndGzip) {
  std::string dir = ::testing::TempDir();
  std::string plain = dir + "/small.mps";
  FILE *f = std::fopen(plain.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs(kSmallFree, f);
  std::fclose(f);
  std::string gz = dir + "/small.mps.gz";
  pxs_stream_t *s = pxs_open(nullptr, gz.c_str(), "w");
  ASSERT_TRUE(s);
  ASSERT_EQ(pxs_write(nullptr, s, kSmallFree, static_cast<int>(std::strlen(kSmallFree))),
            static_cast<int>(std::strlen(kSmallFree)));
  ASSERT_EQ(pxs_close(nullptr, s), 0);
  std::string upper = dir + "/small.mps.GZ";
  std::rename(gz.c_str(), upper.c_str());

  pxio::ReadOptions opt;
  opt.print_level = 0;
  FileModel a, b;
  pxio::ReadError err;
  ASSERT_EQ(pxio::mps_read_file(a, plain.c_str(), 0, 0, 0, opt, err), 0);
  // an upper-case .GZ is handed to the stream layer, which reads it undecompressed
  EXPECT_EQ(pxio::mps_read_file(b, upper.c_str(), 0, 0, 0, opt, err), 2003);
  std::rename(upper.c_str(), gz.c_str());
  ASSERT_EQ(pxio::mps_read_file(b, gz.c_str(), 0, 0, 0, opt, err), 0);
  EXPECT_EQ(a.colnames, b.colnames);
  EXPECT_EQ(a.val, b.val);
  EXPECT_EQ(pxio::mps_read_file(b, (dir + "/missing.mps").c_str(), 0, 0, 0, opt, err), 2002);
}
