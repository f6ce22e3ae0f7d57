// Instruction-list record pieces: the row check (kinds and rejected shapes,
// the relative-number marker), the list-cell pool's union and product, and
// the string list's values and codes.
#include <gtest/gtest.h>

#include <vector>

#include "nlp_test_util.h"
#include "pexor.h"

using namespace nlptest;

TEST(RecordLists, RowCheckKindsAndRejections) {
  struct {
    const char *code;
    int nvars, rc, kind;
  } cases[] = {
      {"x0 x1 + 2 *", 2, 0, 0},
      {"x0 x1 *", 2, 0, 1},
      {"x0 2 /", 1, 0, 0},
      {"2 x0 /", 1, 0, 1},
      {"x0 w:1092 w:3 +", 1, 0, 2},
      {"x0 1 2 EP_IF", 1, 0, 1},  // variable condition: nonlinear
      {"1 x0 x0 EP_IF", 1, 0, 0},
      {"x0 x0 w:1183 w:1", 1, 0, 1},  // QUADPROD n=1 pops 2
      {"1 2 3 4 5 6 w:1183 w:2", 1, 0, 1},    // QUADPROD over constants is nonlinear
      {"x0 x0 w:1055 w:2", 1, 0, 0},
      {"x1", 1, 2067, 0},
      {"x0 x0", 1, 2067, 0},
      {"+", 1, 2067, 0},
      {"w:1000", 1, 2067, 0},
      {"w:1099", 1, 2067, 0},
      {"w:1055 w:0", 1, 2067, 0},
      {"1 1 1 w:1073 w:1 w:2", 1, 2067, 0},
      {"1 1 1 w:1073 w:1 w:1", 1, 0, 0},
      {"w:1074 w:0", 1, 2067, 0},
      {"w:1075 w:2 w:0", 1, 2067, 0},
      {"w:1063", 1, 2067, 0},
  };
  for (const auto &c : cases) {
    std::vector<double> nums;
    std::vector<int> code = rpn(c.code, nums);
    int kind = -1;
    int rc = nlp_check_row(code.data(), 0, static_cast<int>(code.size()), c.nvars, 0, &kind);
    EXPECT_EQ(rc, c.rc) << c.code;
    if (rc == 0 && c.rc == 0) {
      EXPECT_EQ(kind, c.kind) << c.code;
    }
  }
  // An empty row is rejected; the marker pair becomes two no-ops and shifts
  // later number references by the base.
  int none = 0;
  EXPECT_EQ(nlp_check_row(&none, 0, 0, 1, 0, &none), 2067);
  std::vector<int> code = {EP_PUSH_NUM, 0, EP_USRCOD, kUsrcodRelativeMarker, EP_PUSH_NUM, 1,
                           EP_PLUS};
  int kind;
  ASSERT_EQ(nlp_check_row(code.data(), 0, 7, 1, 10, &kind), 0);
  EXPECT_EQ(code[1], 0);
  EXPECT_EQ(code[2], EP_NO_OP);
  EXPECT_EQ(code[3], EP_NO_OP);
  EXPECT_EQ(code[5], 11);
}

namespace {

int make_list(CellPool &p, std::vector<std::pair<int, double>> cells, int mark = 0) {
  int head = -1, last = -1;
  for (auto &c : cells) {
    int k;
    if (nlp_cell_alloc(p, &k) != 0) return -2;
    p.key[k] = c.first;
    p.coef[k] = c.second;
    p.aux[k] = mark;
    if (last >= 0) p.next[last] = k;
    else head = k;
    last = k;
  }
  return head;
}

std::vector<std::pair<int, double>> walk(const CellPool &p, int head) {
  std::vector<std::pair<int, double>> out;
  for (int k = head; k >= 0; k = p.next[k]) out.push_back({p.key[k], p.coef[k]});
  return out;
}

}  // namespace

TEST(RecordLists, PoolUnionAndProduct) {
  CellPool p;
  int k;
  ASSERT_EQ(nlp_cell_alloc(p, &k), 0);  // empty pool grows to two cells
  EXPECT_EQ(k, 0);
  EXPECT_EQ(p.next.size(), 2u);
  nlp_cell_free(p, k);
  // Linear coefficients of a key add and cancel.
  int a = make_list(p, {{7, 2}, {3, 1}}), b = make_list(p, {{7, -2}, {4, 5}}), res = -1;
  ASSERT_EQ(nlp_list_union(p, 0, &a, &b, &res), 0);
  EXPECT_EQ(walk(p, res), (std::vector<std::pair<int, double>>{{4, 5}, {3, 1}}));
  // Merging in place relinks the second list's tail.
  int c = make_list(p, {{9, 1}}), d = make_list(p, {{5, 1}, {4, 1}, {1, 1}});
  ASSERT_EQ(nlp_list_union(p, 0, &c, &d, &res), 0);
  EXPECT_EQ(walk(p, res).size(), 4u);
  EXPECT_EQ(walk(p, res)[3].first, 1);
  // Mode 1 marks every cell.
  int e = -1, f = make_list(p, {{5, 3}, {2, 4}});
  ASSERT_EQ(nlp_list_union(p, 1, &e, &f, &res), 0);
  for (int q = res; q >= 0; q = p.next[q]) EXPECT_EQ(p.aux[q], 1);
  int bad = -3;
  EXPECT_EQ(nlp_list_union(p, 0, &bad, &f, &res), 1);
  // (3 x2 + 1)^2: outer 2 -> (2: 9); outer -1 -> (2: 6), (-1: 1).
  int g = make_list(p, {{2, 3}}), q = -1;
  ASSERT_EQ(nlp_list_product(p, g, g, 1, 1, &q), 0);
  ASSERT_GE(q, 0);
  EXPECT_EQ(p.key[q], 2);
  EXPECT_EQ(walk(p, p.aux[q]), (std::vector<std::pair<int, double>>{{2, 9}}));
  int o2 = p.next[q];
  EXPECT_EQ(p.key[o2], -1);
  EXPECT_EQ(walk(p, p.aux[o2]), (std::vector<std::pair<int, double>>{{2, 6}, {-1, 1}}));
  EXPECT_EQ(nlp_div_sign(0, -3), 1.0);
  EXPECT_EQ(nlp_div_sign(-2, 0), -1.0);
  EXPECT_EQ(nlp_div_sign(2, -0.0), 1.0);
}

TEST(RecordLists, StringListValuesAndCodes) {
  int rc = 0;
  pPXenv env = PXcreateEnv(&rc, nullptr);
  pPXmodel m = PXcreateModel(env, &rc);
  double v = 0;
  EXPECT_EQ(PXgetStringValue(m, 0, &v), 2060);
  ASSERT_EQ(PXloadString(m, const_cast<char *>("b")), 0);
  ASSERT_EQ(PXloadString(m, const_cast<char *>("a")), 0);
  ASSERT_EQ(PXloadString(m, const_cast<char *>("b")), 0);
  ASSERT_EQ(PXloadString(m, const_cast<char *>("B")), 0);
  EXPECT_EQ(PXloadString(m, const_cast<char *>("")), 2061);
  EXPECT_EQ(PXloadString(m, const_cast<char *>("abcdefghijklmnopqrstu")), 2061);
  EXPECT_EQ(PXloadString(m, const_cast<char *>("abcdefghijklmnopqrst")), 0);
  ASSERT_EQ(PXbuildStringData(m), 0);
  EXPECT_EQ(PXbuildStringData(m), 2059);
  const double want[5] = {4, 2, 4, 1, 3};  // "B" < "a" < "abc..." < "b"
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(PXgetStringValue(m, i, &v), 0);
    EXPECT_EQ(v, want[i]) << i;
  }
  EXPECT_EQ(PXgetStringValue(m, 5, &v), 2009);
  ASSERT_EQ(PXdeleteStringData(m), 0);
  ASSERT_EQ(PXgetStringValue(m, 1, &v), 0);  // values outlive the texts
  ASSERT_EQ(PXdeleteString(m), 0);
  EXPECT_EQ(PXgetStringValue(m, 1, &v), 2060);
  char *two[2] = {const_cast<char *>("x"), const_cast<char *>("y")};
  ASSERT_EQ(PXloadStringData(m, 2, two), 0);
  EXPECT_EQ(PXloadStringData(m, 2, two), 2059);
  (void)PXdeleteModel(&m);
  (void)PXdeleteEnv(&env);
}
