// Rows of @POSD statements appended to the scalar model: the EP_POSD block
// of each matrix form, the symmetry rows of a dense matrix, refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../gen/gen_fixture.h"
#include "model/genmodel.h"
#include "model/printnames.h"
#include "model/scalar.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "pexor.h"


namespace {

struct Posd : GenModel {
  // Generates a model over matrix X on the set `decl` and declares @POSD(X).
  int32_t run(const std::string &decl) {
    std::string text = "SETS:\rI /1..3/;\r" + decl + ": X;\rENDSETS\rMIN = @SUM(M: X);\r@SUM(M: X) >= 1;\r@FOR(M: @FREE(X));\r";
    int32_t one = 1, cap = (int32_t)text.size();
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    EXPECT_EQ(GENMODEL(wh(), t(), &nsub, &list, &compiled, &skipped, &view), -1) << out();
    const int32_t m = set("M");
    // The @POSD list: (attribute, set) per statement.
    TvqCompiler &c = t()->comp;
    int32_t type = 2, size = 2, st = 0;
    SETBLK(&type, &size, wh(), t(), &c.posdList, &st);
    EXPECT_EQ(st, 0);
    blk_i(wh(), t(), c.posdList)[0] = tavr::gen::tab_get(wh(), t(), tavr::comp::last_ub(c), m);
    blk_i(wh(), t(), c.posdList)[1] = m;
    c.numPosd = 1;
    rows0 = t()->scal.dummy + 1;  // one constraint row
    int32_t status = -1;
    BUILDPOSDROWS(wh(), t(), &status);
    return status;
  }
  std::string column(int32_t idx) {
    int32_t slot = tavr::gm::var_order(wh(), t())[t()->gm.nfix + idx];
    char name[800];
    int32_t len = 800;
    MKVARNAME(wh(), t(), &slot, name, &len);
    return std::string(name, len);
  }
  // Row r (1-based) of the row arrays, decoded: PUSHVAR operands as names,
  // POSD triples as "name@row,col".
  std::vector<std::string> row(int32_t r, char *type) {
    const TvqScalar &s = t()->scal;
    const int32_t start = reinterpret_cast<int32_t *>(s.rowStart)[r - 1];
    const int32_t len = reinterpret_cast<int32_t *>(s.rowLen)[r - 1];
    *type = reinterpret_cast<char *>(s.rowType)[r - 1];
    const int32_t *w = tavr::scal::ins(t()) + start;
    std::vector<std::string> out;
    if (w[0] == SO_EP_POSD) {
      out.push_back("POSD d=" + std::to_string(w[1]) + " t=" + std::to_string(w[2]));
      EXPECT_EQ(len, 3 + 3 * w[2]);
      for (int32_t k = 0; k < w[2]; ++k)
        out.push_back(column(w[3 + 3 * k]) + "@" + std::to_string(w[4 + 3 * k]) + "," + std::to_string(w[5 + 3 * k]));
      return out;
    }
    for (int32_t k = 0; k < len; ++k) {
      if (w[k] == SO_PUSHVAR) out.push_back(column(w[++k]));
      else out.push_back(SCALAROPNAME(w[k]));
    }
    return out;
  }
  int32_t rows0 = 0;
};

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(PosdRows, LowerAndUpperTrianglesGiveTheLowerBlock) {
  const std::vector<std::string> lower = {"POSD d=3 t=6", "X( 1, 1)@0,0", "X( 2, 1)@1,0", "X( 2, 2)@1,1",
                                          "X( 3, 1)@2,0", "X( 3, 2)@2,1", "X( 3, 3)@2,2"};
  {
    Posd p;
    ASSERT_EQ(p.run("M(I, I) | &1 #GE# &2"), 0);
    char type = 0;
    EXPECT_EQ(p.row(p.rows0 + 1, &type), lower);
    EXPECT_EQ(type, 'G');
    EXPECT_EQ(p.t()->gm.posdExtra, 0);
  }
  {
    Posd p;
    ASSERT_EQ(p.run("M(I, I) | &1 #LE# &2"), 0);
    char type = 0;
    const std::vector<std::string> upper = {"POSD d=3 t=6", "X( 1, 1)@0,0", "X( 1, 2)@1,0", "X( 1, 3)@2,0",
                                            "X( 2, 2)@1,1", "X( 2, 3)@2,1", "X( 3, 3)@2,2"};
    EXPECT_EQ(p.row(p.rows0 + 1, &type), upper);
  }
}

TEST(PosdRows, DenseMatrixAddsSymmetryRows) {
  Posd p;
  ASSERT_EQ(p.run("M(I, I)"), 0);
  char type = 0;
  EXPECT_EQ(p.row(p.rows0 + 1, &type),
            (std::vector<std::string>{"POSD d=3 t=6", "X( 1, 1)@0,0", "X( 2, 1)@1,0", "X( 2, 2)@1,1", "X( 3, 1)@2,0",
                                      "X( 3, 2)@2,1", "X( 3, 3)@2,2"}));
  const std::vector<std::vector<std::string>> sym = {
      {"X( 2, 1)", "X( 1, 2)", "MINUS"}, {"X( 3, 1)", "X( 1, 3)", "MINUS"}, {"X( 3, 2)", "X( 2, 3)", "MINUS"}};
  for (int32_t k = 0; k < 3; ++k) {
    auto got = p.row(p.rows0 + 2 + k, &type);
    for (auto &g : got) g = trim(g);
    EXPECT_EQ(got, sym[k]) << k;
    EXPECT_EQ(type, 'E');
  }
  EXPECT_EQ(p.t()->gm.posdExtra, 3);
}

TEST(PosdRows, UnusableMatricesAreRefused) {
  for (const char *decl : {"M(I, I) | &1 #NE# &2", "M(I)"}) {
    Posd p;
    EXPECT_EQ(p.run(decl), 2) << decl;
  }
}

}  // namespace

namespace {

struct Declared : GenModel {
  int32_t generate(const std::string &body) {
    const std::string text = "SETS:\rI /1..2/;\rM(I,I): X;\rENDSETS\r" + body;
    int32_t one = 1, cap = (int32_t)text.size();
    LOADMODEL(wh(), t(), text.c_str(), &one, &cap);
    int32_t nsub = 0, list = 0, compiled = 0, skipped = 0, view = 0;
    return GENMODEL(wh(), t(), &nsub, &list, &compiled, &skipped, &view);
  }
};

// The compiler lists the @POSD attribute with its set, and generation
// builds its matrix row (the library's acceptance of that row is the
// library's own matter and not asserted here).
TEST(PosdDeclaration, CompiledAndGenerated) {
  Declared m;
  (void)m.generate("MIN = @SUM(M: X);\r@SUM(M: X) >= 1;\r@POSD(X);\r@FOR(M: @FREE(X));\r");
  const TvqCompiler &c = m.t()->comp;
  ASSERT_EQ(c.numPosd, 1) << m.out();
  const int32_t s = m.set("M");
  EXPECT_EQ(blk_i(m.wh(), m.t(), c.posdList)[1], s);
  EXPECT_EQ(blk_i(m.wh(), m.t(), c.posdList)[0], tavr::gen::tab_get(m.wh(), m.t(), tavr::comp::last_ub(c), s));
  EXPECT_EQ(m.t()->gm.posdRows, 1);
  // A model compiled again starts an empty list.
  ASSERT_EQ(m.generate("MIN = @SUM(M: X);\r@SUM(M: X) >= 1;\r"), -1) << m.out();
  EXPECT_EQ(m.t()->comp.numPosd, 0);
}

TEST(PosdDeclaration, MisuseRefused) {
  struct Case {
    const char *body, *text;
  };
  const Case cases[] = {
      {"SETS:\rJ /1..2/: Y;\rENDSETS\r@POSD(Y);\rMIN = X(1,1);\r", "Invalid use of @POSD"},  // one index set
      {"@POSD(M);\rMIN = X(1,1);\r", "Invalid use of @POSD"},                 // a set, not an attribute
      {"MIN = X(1,1);\rCALC:\r@POSD(X);\rENDCALC\r", "Invalid use of @POSD"},  // inside CALC
      {"MIN = X(1,1) + @POSD(X);\r", "A syntax error has occurred"},          // not a statement of its own
  };
  for (const Case &c : cases) {
    Declared m;
    EXPECT_NE(m.generate(c.body), -1) << c.body;
    EXPECT_NE(m.out().find(c.text), std::string::npos) << c.body << m.out();
  }
}

}  // namespace
