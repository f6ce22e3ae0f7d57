// MPI writer: models read from MPI text are written back and parsed again;
// the code, the number table, the bounds, types and names must survive, and
// the writer's error codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/model.h"
#include "io/io_int.h"
#include "pexor.h"

namespace {

struct Parsed {
  int rc = -1;
  pxio::ReadError err;
  pxio::MpiModel mm;
};

Parsed parse(const std::string &t) {
  Parsed p;
  p.rc = pxio::mpi_read_text(p.mm, t.data(), t.size(), 1, p.err);
  return p;
}

std::string slurp(const std::string &path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string tmp(const char *name) { return ::testing::TempDir() + "/" + name; }

class MpiWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    ASSERT_NE(env, nullptr);
    m = PXcreateModel(env, &err);
    ASSERT_NE(m, nullptr);
  }
  void TearDown() override {
    if (m) (void)PXdeleteModel(&m);
    if (env) (void)PXdeleteEnv(&env);
  }
  // Reads the text into the model through the file reader.
  int load(const std::string &text, bool keep_code) {
    std::string in = tmp("mpiw_in.mpi");
    std::ofstream(in) << text;
    if (keep_code) {
      EXPECT_EQ(PXsetModelIntParameter(m, PX_IPARAM_INSTRUCT_LOADTYPE, 1), 0);
    }
    return PXreadMPIFile(m, in.data());
  }
  pPXenv env = nullptr;
  pPXmodel m = nullptr;
};

const char *kLinear =
    "BEGINMODEL lin\n"
    "VARIABLES\n"
    " x 0 0 10 C\n y -5 1 5 I\n z 0 0 1 B\n"
    "OBJECTIVES\n obj MAXIMIZE\n"
    " EP_PUSH_VAR x\n EP_PUSH_NUM 3\n EP_PUSH_VAR y\n EP_MULTIPLY\n EP_PLUS\n EP_PUSH_VAR z\n EP_MINUS\n"
    "CONSTRAINTS\n"
    " cap L\n EP_PUSH_VAR x\n EP_PUSH_VAR y\n EP_PLUS\n EP_PUSH_NUM 7.25\n EP_MINUS\n"
    " lnk G LINEAR\n EP_PUSH_VAR x\n EP_PUSH_NUM 0.1\n EP_PUSH_VAR z\n EP_MULTIPLY\n EP_MINUS\n"
    "ENDMODEL\n";

const char *kNonlinear =
    "BEGINMODEL nlp\n"
    "VARIABLES\n"
    " a 0.5 1 4 C\n b 1e-3 2 1e+30 C\n c -1e+30 0 1e+30 C\n"
    "OBJECTIVES\n o MINIMIZE\n"
    " EP_PUSH_VAR a\n EP_PUSH_NUM 2\n EP_POWER\n EP_PUSH_VAR b\n EP_LN\n EP_MINUS\n"
    " EP_PUSH_VAR c\n EP_EXP\n EP_PLUS\n EP_PUSH_NUM 0.30000000000000004\n EP_PLUS\n"
    "CONSTRAINTS\n"
    " r1 L\n EP_PUSH_VAR a\n EP_SIN\n EP_PUSH_VAR b\n EP_SQRT\n EP_MULTIPLY\n"
    " EP_PUSH_NUM 0.333333333333333314829616256247\n EP_MINUS\n"
    " r2 G\n EP_VPUSH_VAR 3\n a\n b\n c\n EP_SUM 3\n EP_PUSH_VAR a\n EP_PUSH_VAR b\n EP_DIVIDE\n"
    " EP_PLUS\n EP_PUSH_NUM 1.5\n EP_MINUS\n"
    " r3 E\n EP_PUSH_VAR c\n EP_PUSH_VAR a\n EP_PUSH_VAR b\n EP_MULTIPLY\n EP_MINUS\n"
    "ENDMODEL\n";

// Everything the reader collects must agree between the original text and
// the written file.
void expect_same(const pxio::MpiModel &a, const pxio::MpiModel &b) {
  EXPECT_EQ(a.vnames, b.vnames);
  EXPECT_EQ(a.vtype, b.vtype);
  EXPECT_EQ(a.lb, b.lb);
  EXPECT_EQ(a.ub, b.ub);
  EXPECT_EQ(a.init, b.init);
  EXPECT_EQ(a.cnames, b.cnames);
  EXPECT_EQ(a.ctype, b.ctype);
  EXPECT_EQ(a.cprop, b.cprop);
  EXPECT_EQ(a.osense, b.osense);
  EXPECT_EQ(a.oprop, b.oprop);
  EXPECT_EQ(a.numbers, b.numbers);
  EXPECT_EQ(a.code, b.code);
  EXPECT_EQ(a.obeg, b.obeg);
  EXPECT_EQ(a.cbeg, b.cbeg);
  EXPECT_EQ(a.obj_end, b.obj_end);
  EXPECT_EQ(a.con_end, b.con_end);
}

TEST_F(MpiWrite, RoundTripsInstructionLists) {
  struct Case {
    const char *what;
    const char *text;
    bool keep_code;
  } cases[] = {
      {"linear with integer and binary variables", kLinear, true},
      {"nonlinear with several operators", kNonlinear, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_EQ(load(c.text, c.keep_code), 0);
    std::string out = tmp("mpiw_out.mpi");
    ASSERT_EQ(PXwriteMPIFile(m, out.data()), 0);
    std::string written = slurp(out);
    Parsed orig = parse(c.text), back = parse(written);
    ASSERT_EQ(orig.rc, 0);
    ASSERT_EQ(back.rc, 0) << "line " << back.err.line << ": " << back.err.text << "\n" << written;
    expect_same(orig.mm, back.mm);
    // the written file loads into a fresh model as well
    int err = 0;
    pPXmodel m2 = PXcreateModel(env, &err);
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(PXreadMPIFile(m2, out.data()), 0);
    (void)PXdeleteModel(&m2);
  }
}

TEST_F(MpiWrite, TitleComesFromTheFileNameWhenTheModelHasNone) {
  ASSERT_EQ(load("BEGINMODEL\nVARIABLES\n x 0 0 1 C\nOBJECTIVES\n o MIN\n EP_PUSH_VAR x\n EP_SQRT\n"
                 "ENDMODEL\n",
                 false),
            0);
  std::string out = tmp("model.part.mpi");
  ASSERT_EQ(PXwriteMPIFile(m, out.data()), 0);
  std::string w = slurp(out);
  EXPECT_EQ(w.rfind("BEGINMODEL   model", 0), 0u) << w;
  // one objective and no constraints: an empty constraint section
  EXPECT_NE(w.find("CONSTRAINTS\nENDMODEL\n"), std::string::npos) << w;
  Parsed back = parse(w);
  ASSERT_EQ(back.rc, 0);
  EXPECT_TRUE(back.mm.cnames.empty());
}

TEST_F(MpiWrite, ModelWithoutNamesGetsGeneratedNames) {
  // min x0 + exp(x1)  s.t.  x0 + x2 >= 1; x0 binary, x1 integer, x2 continuous
  int code[] = {1063, 0, 1063, 1, 1030, 1001,  // objective
                1063, 0, 1063, 2, 1001, 1062, 0, 1002};  // constraint
  int sense = 1, obeg = 0, olen = 6, cbeg = 6, clen = 8;
  double nums[] = {1.0}, x0[] = {0, 1, 0.5}, lb[] = {0, -3, 0}, ub[] = {1, 3, 2};
  char ctype[] = "G", vtype[] = "BIC";
  ASSERT_EQ(PXloadInstruct(m, 1, 1, 3, 1, &sense, ctype, vtype, code, 14, nullptr, nums, x0, &obeg,
                           &olen, &cbeg, &clen, lb, ub),
            0);
  std::string out = tmp("mpiw_gen.mpi");
  ASSERT_EQ(PXwriteMPIFile(m, out.data()), 0);
  Parsed back = parse(slurp(out));
  ASSERT_EQ(back.rc, 0) << back.err.text;
  EXPECT_EQ(back.mm.vnames, (std::vector<std::string>{"B0000000", "I0000001", "C0000002"}));
  EXPECT_EQ(back.mm.cnames, std::vector<std::string>{"R0000000"});
  EXPECT_EQ(back.mm.vtype, "BIC");
  EXPECT_EQ(back.mm.lb, (std::vector<double>{0, -3, 0}));
  EXPECT_EQ(back.mm.ub, (std::vector<double>{1, 3, 2}));
  EXPECT_EQ(back.mm.code,
            (std::vector<int>{1063, 0, 1063, 1, 1030, 1001, 1063, 0, 1063, 2, 1001, 1062, 0, 1002}));
  EXPECT_EQ(back.mm.numbers, std::vector<double>{1.0});
}

// Coefficient of column j in row i of a loaded model (0 when absent).
double coef(pPXmodel m, int i, int j) {
  int len = m->col_len ? m->col_len[j] : m->col_beg[j + 1] - m->col_beg[j];
  for (int e = m->col_beg[j]; e < m->col_beg[j] + len; ++e)
    if (m->row_idx[e] == i) return m->a_coef[e];
  return 0;
}

TEST_F(MpiWrite, LinearDataAreWrittenInInstructionForm) {
  // max 2x + 3y + 1  s.t.  x + y <= 4,  x - 0.5y >= -1;  y integer
  double c[] = {2, 3}, b[] = {4, -1}, a[] = {1, 1, 1, -0.5}, lb[] = {0, -2}, ub[] = {10, 5};
  int beg[] = {0, 2, 4}, rows[] = {0, 1, 0, 1};
  char ctype[] = "LG", vtype[] = "CI";
  ASSERT_EQ(PXloadLPData(m, 2, 2, -1, 1.0, c, b, ctype, 4, beg, nullptr, a, rows, lb, ub), 0);
  ASSERT_EQ(PXloadVarType(m, vtype), 0);
  std::string out = tmp("mpiw_lp.mpi");
  ASSERT_EQ(PXwriteMPIFile(m, out.data()), 0);
  int err = 0;
  pPXmodel m2 = PXcreateModel(env, &err);
  ASSERT_NE(m2, nullptr);
  ASSERT_EQ(PXreadMPIFile(m2, out.data()), 0) << slurp(out);
  ASSERT_EQ(m2->n_vars, 2);
  ASSERT_EQ(m2->n_cons, 2);
  EXPECT_EQ(m2->obj_sense, -1);
  EXPECT_DOUBLE_EQ(m2->obj_const, 1.0);
  for (int j = 0; j < 2; ++j) {
    EXPECT_DOUBLE_EQ(m2->cost[j], c[j]);
    EXPECT_DOUBLE_EQ(m2->lb[j], lb[j]);
    EXPECT_DOUBLE_EQ(m2->ub[j], ub[j]);
    EXPECT_EQ(m2->var_type[j], vtype[j]);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(m2->rhs[i], b[i]);
    EXPECT_EQ(m2->con_type[i], ctype[i]);
  }
  EXPECT_DOUBLE_EQ(coef(m2, 0, 0), 1);
  EXPECT_DOUBLE_EQ(coef(m2, 1, 0), 1);
  EXPECT_DOUBLE_EQ(coef(m2, 0, 1), 1);
  EXPECT_DOUBLE_EQ(coef(m2, 1, 1), -0.5);
  (void)PXdeleteModel(&m2);
}

TEST_F(MpiWrite, ErrorCodes) {
  char name[] = "never_written.mpi";
  EXPECT_EQ(PXwriteMPIFile(nullptr, name), 2010);
  EXPECT_EQ(PXwriteMPIFile(m, nullptr), 2010);
  EXPECT_EQ(PXwriteMPIFile(m, name), 2009);  // nothing loaded
  ASSERT_EQ(load(kNonlinear, false), 0);
  std::string bad = tmp("no_such_dir/x.mpi");
  EXPECT_EQ(PXwriteMPIFile(m, bad.data()), 2002);
}

}  // namespace
