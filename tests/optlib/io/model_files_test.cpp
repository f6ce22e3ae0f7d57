// The exported file calls on real models: netlib files read to their published
// sizes, errors carry their line through PXgetFileError, and models written
// with the library's writers read back the same.
#include <gtest/gtest.h>

#include "../../support/netlib.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/model.h"
#include "pexor.h"

namespace {

struct Env {
  pPXenv env = nullptr;
  Env() {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
  }
  ~Env() { (void)PXdeleteEnv(&env); }
  pPXmodel model() {
    int err = 0;
    pPXmodel m = PXcreateModel(env, &err);
    EXPECT_EQ(err, 0);
    (void)PXsetModelIntParameter(m, 4035, 0);  // quiet reads
    return m;
  }
};

int count_nonzero_costs(pPXmodel m) {
  int k = 0;
  for (int j = 0; j < m->n_vars; ++j)
    if (m->cost[j] != 0) ++k;
  return k;
}

struct LpData {
  int sense = 0;
  double c0 = 0;
  std::vector<double> c, b, a, l, u;
  std::vector<char> t;
  std::vector<int> beg, len, idx;
};

LpData get(pPXmodel m) {
  LpData d;
  int n = m->n_vars, r = m->n_cons, nz = m->n_nonzeros;
  d.c.resize(n);
  d.b.resize(r);
  d.t.resize(r + 1);
  d.beg.resize(n + 1);
  d.len.resize(n);
  d.a.resize(nz);
  d.idx.resize(nz);
  d.l.resize(n);
  d.u.resize(n);
  EXPECT_EQ(PXgetLPData(m, &d.sense, &d.c0, d.c.data(), d.b.data(), d.t.data(), d.beg.data(),
                        d.len.data(), d.a.data(), d.idx.data(), d.l.data(), d.u.data()),
            0);
  d.t.resize(r);
  return d;
}

void expect_same(const LpData &x, const LpData &y) {
  EXPECT_EQ(x.sense, y.sense);
  EXPECT_EQ(x.c0, y.c0);
  EXPECT_EQ(x.c, y.c);
  EXPECT_EQ(x.b, y.b);
  EXPECT_EQ(x.t, y.t);
  EXPECT_EQ(x.beg, y.beg);
  EXPECT_EQ(x.len, y.len);
  EXPECT_EQ(x.idx, y.idx);
  EXPECT_EQ(x.a, y.a);
  EXPECT_EQ(x.l, y.l);
  EXPECT_EQ(x.u, y.u);
}

std::string temp(const char *name) { return ::testing::TempDir() + "/" + name; }

void put(const std::string &path, const std::string &text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

}  // namespace

// Published sizes: rows with the objective, columns, nonzeros with the objective's.
TEST(ModelFiles, NetlibSizes) {
  std::string dir = pxtest::netlib_dir();
  if (dir.empty()) GTEST_SKIP() << "netlib data not present";
  struct {
    const char *file;
    int type;
    int rows, cols, nonzeros;
  } cases[] = {{"afiro.mps", 1, 28, 32, 88},          {"adlittle.mps", 1, 57, 97, 465},
               {"kb2.mps", 1, 44, 41, 291},            {"israel.mps", 1, 175, 142, 2358},
               {"25fv47.mps.gz", 1, 822, 1571, 11127}, {"80bau3b.mps.gz", 1, 2263, 9799, 29063},
               {"qap8.mps.gz", 0, 913, 1632, 8304}};
  Env e;
  for (auto &c : cases) {
    pPXmodel m = e.model();
    std::string path = dir + "/" + c.file;
    ASSERT_EQ(PXreadMPSFile(m, path.data(), c.type), 0) << c.file;
    EXPECT_EQ(m->n_cons + 1, c.rows) << c.file;
    EXPECT_EQ(m->n_vars, c.cols) << c.file;
    EXPECT_EQ(m->n_nonzeros + count_nonzero_costs(m), c.nonzeros) << c.file;
    EXPECT_EQ(m->model_state, 14);
    (void)PXdeleteModel(&m);
  }
  // a RANGES section adds one slack column per ranged row
  pPXmodel m = e.model();
  std::string path = dir + "/boeing2.mps";
  ASSERT_EQ(PXreadMPSFile(m, path.data(), 1), 0);
  EXPECT_EQ(m->n_cons + 1, 167);
  EXPECT_GT(m->n_vars, 143);
  (void)PXdeleteModel(&m);
}

TEST(ModelFiles, NetlibRoundTripsThroughWriters) {
  std::string dir = pxtest::netlib_dir();
  if (dir.empty()) GTEST_SKIP() << "netlib data not present";
  Env e;
  for (const char *file : {"afiro.mps", "e226.mps", "pilot4.mps", "forplan.mps"}) {
    pPXmodel a = e.model();
    std::string path = dir + "/" + file;
    ASSERT_EQ(PXreadMPSFile(a, path.data(), 1), 0) << file;
    LpData da = get(a);
    for (int type : {0, 1}) {
      if (type == 0 && std::string(file) == "forplan.mps") continue;  // blanks inside names
      std::string out = temp("rt.mps");
      ASSERT_EQ(PXwriteMPSFile(a, out.data(), type), 0);
      pPXmodel b = e.model();
      ASSERT_EQ(PXreadMPSFile(b, out.data(), type), 0) << file << " type " << type;
      expect_same(da, get(b));
      (void)PXdeleteModel(&b);
    }
    (void)PXdeleteModel(&a);
  }
}

TEST(ModelFiles, FileErrorCarriesTheLine) {
  Env e;
  std::string path = temp("bad.mps");
  put(path, "NAME bad\nROWS\n N obj\n L r\nCOLUMNS\n x obj 1 r 1.5x2\nRHS\nENDATA\n");
  pPXmodel m = e.model();
  EXPECT_EQ(PXreadMPSFile(m, path.data(), 0), 2003);
  int line = 0;
  char text[1024] = "";
  EXPECT_EQ(PXgetFileError(m, &line, text), 0);
  EXPECT_EQ(line, 6);
  EXPECT_STREQ(text, " x obj 1 r 1.5x2");
  EXPECT_NE(m->model_state, 14);
  (void)PXdeleteModel(&m);

  m = e.model();
  std::string lpfile = temp("bad.lp");
  put(lpfile, "min\nx\nst\nx >= y\nend\n");
  EXPECT_EQ(PXreadLPFile(m, lpfile.data()), 2025);
  EXPECT_EQ(PXgetFileError(m, &line, text), 0);
  EXPECT_EQ(line, 4);
  EXPECT_STREQ(text, "Error at line 4.");
  (void)PXdeleteModel(&m);

  m = e.model();
  EXPECT_EQ(PXreadMPSFile(m, temp("missing.mps").data(), 0), 2002);
  EXPECT_EQ(PXreadMPSFile(nullptr, path.data(), 0), 2010);
  EXPECT_EQ(PXreadLPFile(m, temp("missing.lp").data()), 2002);
  (void)PXdeleteModel(&m);
}

TEST(ModelFiles, SecondReadIntoLoadedModelIsRefused) {
  Env e;
  pPXmodel m = e.model();
  char text[] = "min\nx + y\nst\nc: x + y >= 1\nend\n";
  ASSERT_EQ(PXreadLPStream(m, text, static_cast<int>(sizeof text - 1)), 0);
  EXPECT_EQ(m->n_vars, 2);
  EXPECT_EQ(PXreadLPStream(m, text, static_cast<int>(sizeof text - 1)), 2030);
  EXPECT_EQ(PXreadPEXORStream(m, text, static_cast<int>(sizeof text - 1)), 2030);
  EXPECT_EQ(m->n_vars, 2);
  (void)PXdeleteModel(&m);
}

// The reduced writer needs the model store's reduced-model builder: without it
// the call answers 2029 and writes nothing; with it both files are written.
// The presolved form written as MPS and PTX: both files read back to a model
// smaller than the original. The MPS model solves to the original optimum
// (the fixed part is its objective constant); the PTX reader drops a lone
// objective constant, so that model solves to the optimum less it.
TEST(ModelFiles, ReducedWriterFilesSolveToTheOriginalOptimum) {
  Env e;
  pPXmodel m = e.model();
  char text[] = "min\nx + y + 3 z + w\nst\nc: x + y >= 1\nd: z >= 2\ne: x + w <= 4\nend\n";
  ASSERT_EQ(PXreadLPStream(m, text, static_cast<int>(sizeof text - 1)), 0);
  const std::string base = ::testing::TempDir() + "reduced_" + std::to_string(::getpid());
  std::string name = base + ".out";
  EXPECT_EQ(PXwriteReducedMPSFile(nullptr, name.data(), 1), 2010);
  EXPECT_EQ(PXwriteReducedMPSFile(m, nullptr, 1), 2010);
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    ASSERT_EQ(PXwriteReducedMPSFile(m, name.data(), type), 0);
    EXPECT_FALSE(std::ifstream(name).good());  // the given extension is replaced
    std::string mps = base + ".mps", ptx = base + ".ptx";
    double mps_const = 0;
    for (int k = 0; k < 2; ++k) {
      pPXmodel r = e.model();
      ASSERT_EQ(k == 0 ? PXreadMPSFile(r, mps.data(), type) : PXreadPEXORFile(r, ptx.data()), 0);
      EXPECT_LT(r->n_cons, 3);
      int st = 0;
      ASSERT_EQ(PXoptimize(r, 0, &st), 0);
      double obj = 0;
      ASSERT_EQ(PXgetObjective(r, &obj), 0);
      if (k == 0) {
        mps_const = r->obj_const;
        EXPECT_NEAR(obj, 7.0, 1e-9);
      } else {
        EXPECT_NEAR(obj + mps_const, 7.0, 1e-9);
      }
      (void)PXdeleteModel(&r);
    }
    std::remove(mps.c_str());
    std::remove(ptx.c_str());
  }
  // presolve switched off: there is no reduced form
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, 0), 0);
  EXPECT_NE(PXwriteReducedMPSFile(m, name.data(), 1), 0);
  (void)PXdeleteModel(&m);
}

TEST(ModelFiles, LpToPtxAndBack) {
  Env e;
  std::string lpfile = temp("m.lp");
  put(lpfile,
      "max\nobj: 3 x + 2 y - z\nsubject to\nc1: x + y + z <= 10\nc2: x - y >= -2\nc3: x + 3 y = 6\n"
      "bounds\nx <= 4\n-inf <= z <= 8\ngenerals\ny\nend\n");
  pPXmodel a = e.model();
  ASSERT_EQ(PXreadLPFile(a, lpfile.data()), 0);
  EXPECT_EQ(a->obj_sense, -1);
  std::string ptx = temp("m.ptx");
  ASSERT_EQ(PXwritePEXORFile(a, ptx.data()), 0);
  pPXmodel b = e.model();
  ASSERT_EQ(PXreadPEXORFile(b, ptx.data()), 0);
  expect_same(get(a), get(b));
  char ta[8] = "", tb[8] = "";
  ASSERT_EQ(PXgetVarType(a, ta), 0);
  ASSERT_EQ(PXgetVarType(b, tb), 0);
  EXPECT_EQ(std::string(ta, 3), std::string(tb, 3));
  char name[64];
  ASSERT_EQ(PXgetConstraintNamei(b, 2, name), 0);
  EXPECT_STREQ(name, "c3");
  (void)PXdeleteModel(&a);
  (void)PXdeleteModel(&b);
}
