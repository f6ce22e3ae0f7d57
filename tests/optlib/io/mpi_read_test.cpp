// MPI reader: instruction names, the code built from a small model, and the
// malformed files with their codes and lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/model.h"
#include "io/io_int.h"
#include "pexor.h"

namespace {

const char *kModel =
    "! a quadratic model\n"
    "BEGINMODEL quad\n"
    "NUMOBJS 1\nNUMVARS 3.0\nNUMCONS 2\n"
    "VARIABLES\n x 0 1 10 C\n Y -5 0 5 I\n z 0 0 1 B\n"
    "OBJECTIVES\n obj MAXX\n"
    " EP_PUSH_VAR x\n EP_PUSH_NUM 2\n EP_POWER\n EP_PUSH_VAR y\n EP_PLUS\n"
    "CONSTRAINTS\n c1 G CONVEX\n EP_PUSH_VAR X\n EP_PUSH_VAR y\n EP_PLUS\n EP_PUSH_NUM 1\n EP_MINUS\n"
    " c2 L INDICATOR z 1\n EP_VPUSH_VAR 2\n x\n y\n EP_SUM 2\n EP_PUSH_NUM 2\n EP_MINUS\n"
    "ENDMODEL\n";

struct Parsed {
  int rc;
  pxio::ReadError err;
  pxio::MpiModel mm;
};

Parsed parse(const std::string &t, int mode = 1) {
  Parsed p;
  p.rc = pxio::mpi_read_text(p.mm, t.data(), t.size(), mode, p.err);
  return p;
}

std::string replace(std::string s, const std::string &a, const std::string &b) {
  size_t at = s.find(a);
  EXPECT_NE(at, std::string::npos) << a;
  if (at != std::string::npos) s.replace(at, a.size(), b);
  return s;
}

}  // namespace

TEST(MpiNames, CodesAndNames) {
  EXPECT_EQ(pxio::mpi_ep_code("EP_PLUS"), 1001);
  EXPECT_EQ(pxio::mpi_ep_code("ep_plus"), -1);
  EXPECT_EQ(pxio::mpi_ep_code("EP_PUSH_SVAR"), 1092);
  EXPECT_EQ(pxio::mpi_ep_code("EP_PUSH_SPAR"), 1092);
  EXPECT_EQ(pxio::mpi_ep_code("EP_POWERUTILITY"), 1190);
  char buf[16];
  pxio::mpi_ep_name(1092, buf);
  EXPECT_STREQ(buf, "EP_PUSH_SPAR");
  for (int c : {1096, 1000, 1191}) {
    pxio::mpi_ep_name(c, buf);
    EXPECT_STREQ(buf, "") << c;
  }
  int named = 0;
  for (int c = 1001; c <= 1190; ++c) {
    pxio::mpi_ep_name(c, buf);
    if (!buf[0]) continue;
    ++named;
    EXPECT_EQ(pxio::mpi_ep_code(buf), c) << buf;
  }
  EXPECT_EQ(named, 187);
}

TEST(MpiRead, BuildsTheCode) {
  Parsed p = parse(kModel);
  ASSERT_EQ(p.rc, 0) << p.err.line << ": " << p.err.text;
  const pxio::MpiModel &m = p.mm;
  EXPECT_EQ(m.title, "quad");
  EXPECT_EQ(m.vtype, "CIB");
  EXPECT_EQ(m.osense, std::vector<int>{-1});  // MAXX reads as maximize
  EXPECT_EQ(m.ctype, "GL");
  EXPECT_EQ(m.cprop, (std::vector<int>{3, 0}));
  EXPECT_EQ(m.numbers, (std::vector<double>{1, 2}));
  std::vector<int> code = {1063, 0, 1062, 1, 1005, 1063, 1, 1001,               // objective
                           1063, 0, 1063, 1, 1001, 1062, 0, 1002,               // c1
                           1075, 2, 0, 1, 1055, 2, 1062, 1, 1002};              // c2
  EXPECT_EQ(m.code, code);
  EXPECT_EQ(m.obj_end, 8);
  EXPECT_EQ(m.cbeg, (std::vector<int>{8, 16}));
  EXPECT_EQ(m.con_end, 25);
  EXPECT_EQ(m.indcon, std::vector<int>{1});
  EXPECT_EQ(m.indvar, std::vector<int>{2});
  EXPECT_EQ(m.indval, std::vector<int>{1});

  // CR LF lines and a last line without line feed read the same
  std::string crlf;
  for (char c : std::string(kModel)) {
    if (c == '\n') crlf += "\r";
    crlf += c;
  }
  crlf.pop_back();
  crlf.pop_back();
  Parsed q = parse(crlf);
  ASSERT_EQ(q.rc, 0);
  EXPECT_EQ(q.mm.code, code);
  // read mode 0 keeps a repeated number twice
  EXPECT_EQ(parse(kModel, 0).mm.numbers, (std::vector<double>{1, 2, 2}));
}

TEST(MpiRead, MalformedFiles) {
  struct {
    const char *what;
    std::string text;
    int code;
    int line;
  } cases[] = {
      {"argument count 2.5", replace(kModel, "EP_SUM 2", "EP_SUM 2.5"), 2008, 28},
      {"declared count differs", replace(kModel, "NUMVARS 3.0", "NUMVARS 4"), 2008, 31},
      {"indented comment is a line", replace(kModel, " Y -5 0 5 I\n", " Y -5 0 5 I\n !note\n"), 2008,
       9},
      {"unknown variable", replace(kModel, " EP_PUSH_VAR y\n EP_PLUS\nCONSTRAINTS",
                                   " EP_PUSH_VAR w\n EP_PLUS\nCONSTRAINTS"),
       2008, 15},
      {"objective without sense", replace(kModel, " obj MAXX\n", " obj\n"), 2008, 11},
      {"indicator value 0.5", replace(kModel, "INDICATOR z 1", "INDICATOR z 0.5"), 2008, 24},
      {"indicator value text", replace(kModel, "INDICATOR z 1", "INDICATOR z abc"), 2003, 24},
      {"VLOOKUP flag 2", replace(kModel, " EP_PLUS\nCONSTRAINTS", " EP_VLOOKUP 3 2\nCONSTRAINTS"), 2008,
       16},
      {"SETS type 4", replace(kModel, " EP_PLUS\nCONSTRAINTS", " EP_SETS 4 1\n x\nCONSTRAINTS"), 2008,
       16},
      {"CARD 3 of 2", replace(kModel, " EP_PLUS\nCONSTRAINTS", " EP_CARD 3 2\n x\n y\nCONSTRAINTS"),
       2008, 16},
      {"POSD index outside", replace(kModel, " EP_PLUS\nCONSTRAINTS", " EP_POSD 2 1\n x 2 0\nCONSTRAINTS"),
       2008, 17},
      {"unknown name with operand", replace(kModel, " EP_POWER\n", " EP_NOSUCH 3\n"), 2008, 14},
      {"no ENDMODEL", replace(kModel, "ENDMODEL\n", ""), 2008, 30},
      {"no BEGINMODEL", replace(kModel, "BEGINMODEL quad\n", ""), 2008, 2},
      {"bad variable type", replace(kModel, " z 0 0 1 B", " z 0 0 1 Q"), 2008, 9},
  };
  for (auto &c : cases) {
    Parsed p = parse(c.text);
    EXPECT_EQ(p.rc, c.code) << c.what;
    if (c.line) {
      EXPECT_EQ(p.err.line, c.line) << c.what;
    }
  }
  // an unknown single word in the code is skipped
  EXPECT_EQ(parse(replace(kModel, " EP_POWER\n", " EP_POWER\n EP_NOSUCH\n")).rc, 0);
  // a model may end after its objectives
  Parsed p = parse("BEGINMODEL\nVARIABLES\n x 0 0 1 C\nOBJECTIVES\n o MIN\n EP_PUSH_VAR x\nENDMODEL\n");
  ASSERT_EQ(p.rc, 0);
  EXPECT_EQ(p.mm.obj_end, 2);
}

TEST(MpiRead, LoadsIntoAModel) {
  std::string path = ::testing::TempDir() + "/quad.mpi";
  {
    std::ofstream f(path);
    f << replace(kModel, " INDICATOR z 1", "");  // indicators load through the model store
  }
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  pPXmodel m = PXcreateModel(env, &err);
  ASSERT_EQ(PXreadMPIFile(m, path.data()), 0);
  EXPECT_EQ(m->n_vars, 3);
  EXPECT_EQ(m->n_cons, 2);
  char name[64];
  ASSERT_EQ(PXgetConstraintNamei(m, 1, name), 0);
  EXPECT_STREQ(name, "c2");
  EXPECT_EQ(PXreadMPIFile(m, path.data()), 2030);
  (void)PXdeleteModel(&m);

  m = PXcreateModel(env, &err);
  std::string bad = ::testing::TempDir() + "/bad.mpi";
  {
    std::ofstream f(bad);
    f << replace(kModel, " EP_PUSH_VAR y\n EP_PLUS\nCONSTRAINTS", " EP_PUSH_VAR w\n EP_PLUS\nCONSTRAINTS");
  }
  EXPECT_EQ(PXreadMPIFile(m, bad.data()), 2008);
  int line = 0;
  char text[1024];
  EXPECT_EQ(PXgetFileError(m, &line, text), 0);
  EXPECT_EQ(line, 15);
  EXPECT_STREQ(text, " EP_PUSH_VAR w");
  (void)PXdeleteModel(&m);
  (void)PXdeleteEnv(&env);
}
