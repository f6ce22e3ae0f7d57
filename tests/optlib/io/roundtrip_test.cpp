// Writers and round trips: MPS (free and fixed) and PTX written from a model
// and read back give the same model; number texts and the writers' layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/model.h"
#include "io/io_int.h"
#include "pexor.h"

using pxio::FileModel;

namespace {

FileModel read_mps(const std::string &text, int type) {
  FileModel fm;
  pxio::ReadError err;
  pxio::ReadOptions opt;
  opt.print_level = 0;
  int rc = pxio::mps_read_text(fm, text.data(), text.size(), type, 0, 0, opt, err);
  EXPECT_EQ(rc, 0) << "line " << err.line << ": " << err.text << "\n" << text;
  return fm;
}

std::string write_mps(const FileModel &fm, bool fixed, bool names = true, int style = 1) {
  FILE *f = std::tmpfile();
  EXPECT_EQ(pxio::mps_write(fm, f, fixed, names, style), 0);
  std::rewind(f);
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

std::string write_ptx(const FileModel &fm, bool names = true) {
  FILE *f = std::tmpfile();
  EXPECT_EQ(pxio::ptx_write(fm, f, names), 0);
  std::rewind(f);
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

std::string trim(const std::string &s) {
  size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b);
}

// Compares everything a model file carries; fixed-form names are compared
// without the leading blanks that right-aligned fields give them.
void expect_same(const FileModel &a, const FileModel &b, const std::string &what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(a.m, b.m);
  ASSERT_EQ(a.n, b.n);
  EXPECT_EQ(a.sense, b.sense);
  EXPECT_DOUBLE_EQ(a.objconst, b.objconst);
  EXPECT_EQ(a.cost, b.cost);
  EXPECT_EQ(a.rhs, b.rhs);
  EXPECT_EQ(a.rtype, b.rtype);
  EXPECT_EQ(a.beg, b.beg);
  EXPECT_EQ(a.idx, b.idx);
  EXPECT_EQ(a.val, b.val);
  EXPECT_EQ(a.lb, b.lb);
  EXPECT_EQ(a.ub, b.ub);
  EXPECT_EQ(a.vtype, b.vtype);
  EXPECT_EQ(a.qrow, b.qrow);
  EXPECT_EQ(a.qc1, b.qc1);
  EXPECT_EQ(a.qc2, b.qc2);
  EXPECT_EQ(a.qval, b.qval);
  EXPECT_EQ(a.ctype, b.ctype);
  EXPECT_EQ(a.calpha, b.calpha);
  EXPECT_EQ(a.cbeg, b.cbeg);
  EXPECT_EQ(a.ccols, b.ccols);
  EXPECT_EQ(a.stype, b.stype);
  EXPECT_EQ(a.sbeg, b.sbeg);
  EXPECT_EQ(a.scols, b.scols);
  EXPECT_EQ(a.scvars, b.scvars);
  EXPECT_EQ(a.sclo, b.sclo);
  EXPECT_EQ(a.indrow, b.indrow);
  EXPECT_EQ(a.indcol, b.indcol);
  EXPECT_EQ(a.indval, b.indval);
  ASSERT_EQ(a.colnames.size(), b.colnames.size());
  for (size_t j = 0; j < a.colnames.size(); ++j) EXPECT_EQ(trim(a.colnames[j]), trim(b.colnames[j]));
  ASSERT_EQ(a.rownames.size(), b.rownames.size());
  for (size_t i = 0; i < a.rownames.size(); ++i) EXPECT_EQ(trim(a.rownames[i]), trim(b.rownames[i]));
}

struct Case {
  const char *what;
  const char *mps;  // free form
};

const Case kModels[] = {
    {"linear with all row types and a constant",
     "NAME lp1\nROWS\n N cost\n L lim1\n G lim2\n E eq\nCOLUMNS\n x1 cost 1 lim1 1\n x1 lim2 1\n"
     " x2 cost 2.5 lim1 1\n x2 eq -1\n x3 cost -0.1 eq 1e-7\n empty cost 0\n"
     "RHS\n rhs lim1 4 lim2 1\n rhs eq 7 cost -3\nBOUNDS\n UP bnd x1 4\n LO bnd x2 -1\n"
     " UP bnd x2 1\n FR bnd x3\nENDATA\n"},
    {"maximisation", "NAME\nOBJSENSE\n MAX\nROWS\n N obj\n L c\nCOLUMNS\n x obj 3 c 1\n y obj 2 c 1\n"
                     "RHS\n rhs c 4\nBOUNDS\n MI bnd y\n UP bnd y 8\nENDATA\n"},
    {"integers", "NAME\nROWS\n N obj\n L c\nCOLUMNS\n M 'MARKER' 'INTORG'\n i1 obj 1 c 1\n"
                 " i2 obj 1 c 2\n M 'MARKER' 'INTEND'\n b obj 1 c 1\n x obj 1 c 1\nRHS\n rhs c 9\n"
                 "BOUNDS\n UP bnd i1 10\n LO bnd i2 -3\n BV bnd b\n FX bnd x 2\nENDATA\n"},
    {"ranges", "NAME\nROWS\n N obj\n L a\n G b\n E c\nCOLUMNS\n x obj 1 a 1\n x b 1 c 1\n"
               "RHS\n rhs a 10 b 2\n rhs c 5\nRANGES\n rng a 4 b 3\n rng c -2\nENDATA\n"},
    {"sets", "NAME\nROWS\n N obj\n L c\nCOLUMNS\n S1 s 'MARKER' 'SOSORG'\n x obj 1 c 1\n y obj 1 c 1\n"
             " S1 s 'MARKER' 'SOSEND'\n S2 t 'MARKER' 'SOSORG'\n u obj 1 c 1\n v obj 1 c 1\n"
             " S2 t 'MARKER' 'SOSEND'\n M 'MARKER' 'SOSORG'\n w obj 1 c 1\n M 'MARKER' 'SOSEND'\n"
             " z obj 1 c 1\nRHS\n rhs c 1\nENDATA\n"},
    {"semicontinuous", "NAME\nROWS\n N obj\n L c\nCOLUMNS\n x obj 1 c 1\n y obj 1 c 1\nRHS\n rhs c 9\n"
                       "BOUNDS\n SC bnd x 8\n LO bnd x 2\n SC bnd y 5\nENDATA\n"},
    {"quadratic", "NAME\nROWS\n N obj\n L c\nCOLUMNS\n x obj 1 c 1\n y obj 1 c 1\nRHS\n rhs c 9\n"
                  "QSECTION obj\n x x 2\n y x 0.5\nQSECTION c\n y y 1\nENDATA\n"},
    {"cones", "NAME\nROWS\n N obj\n L c\nCOLUMNS\n t obj 1 c 1\n x obj 0 c 1\n y c 1\n u c 1\n v c 1\n"
              " w c 1\n p c 1\n q c 1\n r c 1\nRHS\n rhs c 1\nCSECTION k1 0 QUAD\n t\n x\n y\n"
              "CSECTION k2 0 RQUAD\n u\n v\n w\nCSECTION k3 0.25 PPOW\n p\n q\n r\nENDATA\n"},
    {"indicators", "NAME\nROWS\n N obj\n L c\n G d\nCOLUMNS\n M 'MARKER' 'INTORG'\n z obj 1 c 1\n"
                   " M 'MARKER' 'INTEND'\n x obj 1 c 1\n x d 1\nRHS\n rhs c 3 d 1\nBOUNDS\n UP bnd z 1\n"
                   " BV bnd z\nINDICATORS\n IF d z 1\nENDATA\n"},
};

}  // namespace

TEST(MpsWrite, RoundTripsFreeAndFixed) {
  for (const Case &c : kModels) {
    FileModel a = read_mps(c.mps, 0);
    FileModel b = read_mps(write_mps(a, false), 0);
    expect_same(a, b, std::string(c.what) + " (free)");
    FileModel d = read_mps(write_mps(a, true), 1);
    expect_same(a, d, std::string(c.what) + " (fixed)");
    // a second trip through fixed form is stable, names included
    EXPECT_EQ(write_mps(d, true), write_mps(read_mps(write_mps(d, true), 1), true)) << c.what;
  }
}

TEST(MpsWrite, NumberTexts) {
  struct {
    double v;
    int w;
    const char *text;
  } cases[] = {{1.0, 12, "1"},
               {0.1, 12, "0.1"},
               {0.1, 22, "0.10000000000000000555"},
               {1e30, 12, "1E30"},
               {1e30, 22, "1.00000000000000002E30"},
               {0.001, 12, "1.0000000E-3"},
               {123456789012345.0, 12, "1.2345679E14"},
               {1e-300, 12, "1.00000E-300"},
               {-2.5, 12, "-2.5"},
               {0.0, 12, "0"}};
  for (auto &c : cases) EXPECT_EQ(pxio::mps_number(c.v, c.w), c.text) << c.v << " w" << c.w;
  // a value no standard precision fits still gets a text that reads back close
  std::string t = pxio::mps_number(-1.5e-300, 12);
  EXPECT_LE(t.size(), 12u);
  EXPECT_DOUBLE_EQ(std::strtod(t.c_str(), nullptr), -1.5e-300);
}

TEST(MpsWrite, MaximisationStyles) {
  FileModel a = read_mps(kModels[1].mps, 0);
  ASSERT_EQ(a.sense, -1);
  std::string flip = write_mps(a, false, true, 2);
  EXPECT_NE(flip.find("* The objective coefficients have flipped signs."), std::string::npos);
  FileModel f = read_mps(flip, 0);
  EXPECT_EQ(f.sense, 1);
  EXPECT_DOUBLE_EQ(f.cost[0], -3);
  std::string card = write_mps(a, false, true, 1);
  EXPECT_NE(card.find("\nOBJSENSE\n    MAX\n"), std::string::npos);
  std::string note = write_mps(a, false, true, 0);
  EXPECT_NE(note.find("\n*OBJSENSE     \n*    MAX      \n"), std::string::npos);
  EXPECT_EQ(read_mps(note, 0).sense, 1);
}

// A model whose write style was never set writes a maximisation with flipped
// objective signs, so that any MPS reader solves the same problem.
TEST(MpsWrite, DefaultStyleFlipsAMaximisation) {
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  ASSERT_TRUE(env);
  std::string in = ::testing::TempDir() + "/max.mps", out = ::testing::TempDir() + "/max_out.mps";
  FILE *f = std::fopen(in.c_str(), "w");
  std::fputs(kModels[1].mps, f);
  std::fclose(f);
  pPXmodel a = PXcreateModel(env, &err);
  (void)PXsetModelIntParameter(a, 4035, 0);
  ASSERT_EQ(PXreadMPSFile(a, in.data(), 0), 0);
  ASSERT_EQ(PXwriteMPSFile(a, out.data(), 0), 0);
  std::ifstream back(out);
  std::string text((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("* The objective coefficients have flipped signs."), std::string::npos);
  EXPECT_EQ(read_mps(text, 0).sense, 1);
  (void)PXdeleteModel(&a);
  (void)PXdeleteEnv(&env);
}

TEST(MpsWrite, GeneratedNamesAndBoundLines) {
  FileModel a = read_mps(
      "NAME\nROWS\n N obj\n L c\nCOLUMNS\n M 'MARKER' 'INTORG'\n i obj 1 c 1\n M 'MARKER' 'INTEND'\n"
      " x obj 1 c 1\n b obj 1 c 1\n e obj 0\nRHS\n rhs c 5\nBOUNDS\n LO bnd i 3\n BV bnd b\nENDATA\n",
      0);
  std::string t = write_mps(a, false, false);
  EXPECT_NE(t.find("NAME           NO_TITLE\n"), std::string::npos);
  EXPECT_NE(t.find(" L  R0000000\n"), std::string::npos);
  EXPECT_NE(t.find("I0000000"), std::string::npos);  // integer with lower bound 3
  EXPECT_NE(t.find("C0000001"), std::string::npos);
  EXPECT_NE(t.find("B0000002"), std::string::npos);
  EXPECT_NE(t.find("    C0000003  obj  0\n"), std::string::npos) << t;  // an empty column is listed
  EXPECT_NE(t.find(" BV bnd       B0000002\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("C0000001", t.find("BOUNDS")), std::string::npos) << t;  // no bound line for x
  // an unbounded general integer gets an explicit lower bound of 0
  FileModel g = read_mps(
      "NAME\nROWS\n N obj\nCOLUMNS\n M 'MARKER' 'INTORG'\n i obj 1\n M 'MARKER' 'INTEND'\nRHS\nENDATA\n", 0);
  EXPECT_NE(write_mps(g, false).find(" LO BND1      i  0\n"), std::string::npos);
}

TEST(MpsWrite, ColumnInTwoSetsWritesNoSets) {
  FileModel a = read_mps(kModels[4].mps, 0);
  a.scols[2] = a.scols[0];  // x now in sets 0 and 1
  std::string t = write_mps(a, false);
  EXPECT_EQ(t.find("SOSORG"), std::string::npos);
}

TEST(PtxWrite, LayoutOfASmallModel) {
  FileModel a = read_mps(
      "NAME\nROWS\n N obj\n G c1\nCOLUMNS\n M 'MARKER' 'INTORG'\n x obj 1 c1 1\n y obj 2 c1 1\n"
      " M 'MARKER' 'INTEND'\nRHS\n rhs c1 1\nBOUNDS\n UP bnd x 4\n UP bnd y 10\nENDATA\n",
      0);
  a.vtype[0] = 'C';
  std::string t = write_ptx(a);
  EXPECT_EQ(t,
            "MINIMIZE\n   +1. x\n   +2. y\n\nSUBJECT TO\nc1)   +1. x\n   +1. y\n   > +1. \n\nEND\n"
            "SUB   x +4.\nSUB   y +10.\nGIN         y\n");
  EXPECT_EQ(pxio::ptx_number(2.5), "+2.5");
  EXPECT_EQ(pxio::ptx_number(0), "+0.");
  EXPECT_EQ(pxio::ptx_number(-0.1), "-0.1");
}

TEST(PtxWrite, RoundTripThroughPtxReader) {
  const int linear_cases[] = {0, 1, 2};
  for (int k : linear_cases) {
    FileModel a = read_mps(kModels[k].mps, 0);
    std::string t = write_ptx(a);
    FileModel b;
    pxio::ReadError err;
    pxio::ReadOptions opt;
    opt.print_level = 0;
    ASSERT_EQ(pxio::ptx_read(b, 1, t.data(), static_cast<long>(t.size()), opt, err), 0)
        << kModels[k].what << " line " << err.line << "\n" << t;
    // PTX drops the objective constant; everything else comes back
    a.objconst = 0;
    if (b.vtype.empty()) b.vtype.assign(b.n, 'C');
    a.rhsname = a.bndname = a.title = "";
    expect_same(a, b, kModels[k].what);
  }
}

TEST(PtxWrite, UnsafeNamesAndFreeRows) {
  FileModel k;
  {
    std::string s = "NAME\nROWS\n N obj\n L a<b\n N free\nCOLUMNS\n x+y obj 1 a<b 1\n x+y free 2\n"
                    "RHS\nBOUNDS\n MI bnd x+y\n UP bnd x+y 5\nENDATA\n";
    pxio::ReadError err;
    pxio::ReadOptions opt;
    opt.print_level = 0;
    ASSERT_EQ(pxio::mps_read_text(k, s.data(), s.size(), 0, 0, 1, opt, err), 0);
  }
  std::string t = write_ptx(k);
  EXPECT_NE(t.find("a_b)   +1. x_y\n"), std::string::npos) << t;
  EXPECT_NE(t.find("!free)!   +2. x_y\n!   ~ +0. \n"), std::string::npos) << t;
  EXPECT_NE(t.find("SLB        x_y -1000000000000000019884624838656.\nSUB   x_y +5.\n"), std::string::npos)
      << t;
}

namespace {
std::string write_tq(const FileModel &fm, int *rc) {
  FILE *f = std::tmpfile();
  *rc = pxio::tq_write(fm, f);
  std::rewind(f);
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}
}  // namespace

TEST(TqWrite, ModellingLanguageText) {
  FileModel fm;
  fm.m = 2;
  fm.n = 2;
  fm.cost = {2, 3};
  fm.objconst = 1;
  fm.beg = {0, 2, 4};
  fm.idx = {0, 1, 0, 1};
  fm.val = {1, 1, 1, -1};
  fm.rtype = {'G', 'E'};
  fm.rhs = {4, 1};
  fm.lb = {0, 0};
  fm.ub = {10, 1e30};
  fm.vtype = {'C', 'I'};
  fm.colnames = {"X", "Y"};
  fm.rownames = {"C1", ""};
  fm.qrow = {-1, -1};
  fm.qc1 = {0, 0};
  fm.qc2 = {0, 1};
  fm.qval = {4, 1};
  int rc;
  EXPECT_EQ(write_tq(fm, &rc),
            "model:\n[OBJ] min=\n   +2.000000 * X\n   +3.000000 * Y\n+1.000000\n   +0.500000*(\n"
            "   +4.000000*X*X\n   +2.000000*X*Y\n  ) ;\n[C1]\n   +1.000000 * X\n   +1.000000 * Y\n"
            "   > 4.000000;\n[R0000001]\n   +1.000000 * X\n   -1.000000 * Y\n   = 1.000000;\n"
            "@BND  (0.000000,       X,10.000000);\n@GIN (       Y);\n\nend\n");
  EXPECT_EQ(rc, 0);

  // an empty row, a name with a dot, an infinite lower bound, then a free row
  FileModel g;
  g.m = 2;
  g.n = 1;
  g.cost = {0};
  g.beg = {0, 0};
  g.rtype = {'L', 'N'};
  g.rhs = {3, 0};
  g.lb = {-1e30};
  g.ub = {5};
  g.colnames = {"x.1"};
  std::string t = write_tq(g, &rc);
  EXPECT_EQ(rc, 2004);
  EXPECT_EQ(t, "model:\n[OBJ] min=\n;\n[R0000000]\n   0   < 3.000000;\n[R0000001]\n   0");
  g.rtype[1] = 'E';
  t = write_tq(g, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(t.find("@BND  (-100000000000000000000.000000,     x_1,5.000000);\n"), std::string::npos) << t;
  g.sense = 0;
  EXPECT_EQ(write_tq(g, &rc), "model:\n");
  EXPECT_EQ(rc, 2007);
}

// The same models through the exported calls: the model store loads what the
// reader found and the writer fetches it back from the store.
TEST(MpsWrite, RoundTripsThroughTheModelStore) {
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  ASSERT_TRUE(env);
  std::string in = ::testing::TempDir() + "/case.mps", out = ::testing::TempDir() + "/out.mps";
  for (const Case &c : kModels) {
    if (std::string(c.what) == "indicators") continue;  // indicator loading belongs to the store
    SCOPED_TRACE(c.what);
    FILE *f = std::fopen(in.c_str(), "w");
    std::fputs(c.mps, f);
    std::fclose(f);
    pPXmodel a = PXcreateModel(env, &err);
    (void)PXsetModelIntParameter(a, 4035, 0);
    (void)PXsetModelIntParameter(a, 1036, 1);  // maximisation as an OBJSENSE card
    ASSERT_EQ(PXreadMPSFile(a, in.data(), 0), 0);
    for (int type : {0, 1}) {
      ASSERT_EQ(PXwriteMPSFile(a, out.data(), type), 0);
      pPXmodel b = PXcreateModel(env, &err);
      (void)PXsetModelIntParameter(b, 4035, 0);
      ASSERT_EQ(PXreadMPSFile(b, out.data(), type), 0) << type;
      FileModel fa, fb;
      bool na, nb;
      ASSERT_EQ(pxio::fetch_from_model(a, fa, na), 0);
      ASSERT_EQ(pxio::fetch_from_model(b, fb, nb), 0);
      if (fa.vtype.empty()) fa.vtype.assign(fa.n, 'C');
      if (fb.vtype.empty()) fb.vtype.assign(fb.n, 'C');
      expect_same(fa, fb, type ? "fixed" : "free");
      (void)PXdeleteModel(&b);
    }
    (void)PXdeleteModel(&a);
  }
  (void)PXdeleteEnv(&env);
}
