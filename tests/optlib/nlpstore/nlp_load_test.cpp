// Loading a nonlinear structure onto a linear model and the dense
// user-function model: positions, inserted entries, objective variables,
// and the refusals with their codes.
#include <gtest/gtest.h>

#include <vector>

#include "nlpstore_fixture.h"

using nlpstore::Lib;

// The LP of the fixture has column 0 in row 0, column 1 in rows 0 and 1,
// column 2 in row 1.
TEST(NlpLoad, StructureOnALinearModel) {
  Lib lib;
  ASSERT_EQ(nlpstore::load_lp(lib.m), 0);
  // Column 0 nonlinear in row 1 (not in the matrix: inserted with 0), column
  // 1 in rows 1 and 0 (given in that order), objective variables 2 and 0.
  int beg[] = {0, 1, 3, 3}, len[] = {1, 2, 0}, rows[] = {1, 1, 0}, obj[] = {2, 0};
  double objc[] = {5, 6};
  ASSERT_EQ(PXloadNLPData(lib.m, beg, len, nullptr, rows, 2, obj, objc), 0);
  int nnz = 0;
  ASSERT_EQ(PXgetInfo(lib.m, PX_IINFO_NUM_NONZ, &nnz), 0);
  EXPECT_EQ(nnz, 5);
  char t = 0;
  double c = 0, l = 0, u = 0, a[3] = {9, 9, 9};
  int n = 0, r[3] = {-1, -1, -1};
  ASSERT_EQ(PXgetLPVariableDataj(lib.m, 0, &t, &c, &l, &u, &n, r, a), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(r[1], 1);
  EXPECT_EQ(a[0], 1.0);
  EXPECT_EQ(a[1], 0.0);
  EXPECT_EQ(c, 6.0);  // objective coefficients overwrite the costs
  ASSERT_EQ(PXgetNLPVariableDataj(lib.m, 0, &n, r, nullptr), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(r[0], 1);
  ASSERT_EQ(PXgetNLPVariableDataj(lib.m, 1, &n, r, nullptr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(r[0], 0);  // positions ascend in the column
  EXPECT_EQ(r[1], 1);
  int ov[3] = {-1, -1, -1};
  double oc[3] = {0, 0, 0};
  ASSERT_EQ(PXgetNLPObjectiveData(lib.m, &n, ov, oc), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(ov[0], 0);
  EXPECT_EQ(ov[1], 2);
  EXPECT_EQ(oc[0], 6.0);
  EXPECT_EQ(oc[1], 5.0);
  int k = 0;
  ASSERT_EQ(PXgetNLPConstraintDatai(lib.m, 1, &k, r, nullptr), 0);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(PXgetInfo(lib.m, PX_IINFO_NUM_NLP_VARS, &k), 0);
  EXPECT_EQ(k, 3);
  int convex = -1;
  ASSERT_EQ(PXgetModelIntParameter(lib.m, PX_IPARAM_NLP_CONVEX, &convex), 0);
  EXPECT_EQ(convex, 0);

  // A copy carries the structure.
  int rc = -1;
  pPXmodel cp = PXcopyModel(lib.m, &rc);
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(PXgetNLPVariableDataj(cp, 1, &n, r, nullptr), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(PXgetNLPObjectiveData(cp, &n, nullptr, nullptr), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(PXdeleteModel(&cp), 0);

  // Deleting column 1 takes its two nonlinear entries out of rows 0 and 1.
  int del[] = {1};
  ASSERT_EQ(PXdeleteVariables(lib.m, 1, del), 0);
  std::vector<char> flags(2, 9);
  ASSERT_EQ(PXgetNLPData(lib.m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         flags.data()),
            0);
  EXPECT_EQ(flags, (std::vector<char>{0, 1}));
  ASSERT_EQ(PXgetNLPVariableDataj(lib.m, 1, &n, r, nullptr), 0);
  EXPECT_EQ(n, 0);  // old column 2
  ASSERT_EQ(PXgetNLPObjectiveData(lib.m, &n, ov, nullptr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(ov[1], 1);
}

TEST(NlpLoad, Refusals) {
  struct Case {
    const char *what;
    int beg[4], len[3], rows[3];
    int nobj, obj[2];
    int rc;
  } cases[] = {
      {"row twice in a column", {0, 0, 2, 2}, {0, 2, 0}, {1, 1, 0}, 0, {0, 0}, 2032},
      {"row out of range", {0, 1, 1, 1}, {1, 0, 0}, {2, 0, 0}, 0, {0, 0}, 2012},
      {"objective variable out of range", {0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, {3, 0}, 2012},
      {"objective variable twice", {0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 2, {1, 1}, 2032},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.what);
    Lib lib;
    ASSERT_EQ(nlpstore::load_lp(lib.m), 0);
    EXPECT_EQ(PXloadNLPData(lib.m, c.beg, c.len, nullptr, c.rows, c.nobj, c.obj, nullptr), c.rc);
    // A failed load leaves no half-built model behind.
    int nv = -1;
    EXPECT_EQ(PXgetInfo(lib.m, PX_IINFO_NUM_VARS, &nv), 2009);
  }
  Lib lib;
  int beg[] = {0, 0, 0, 0}, len[] = {0, 0, 0}, rows[] = {0};
  EXPECT_EQ(PXloadNLPData(nullptr, beg, len, nullptr, rows, 0, nullptr, nullptr), 2010);
  ASSERT_EQ(nlpstore::load_lp(lib.m), 0);
  EXPECT_EQ(PXloadNLPData(lib.m, nullptr, len, nullptr, rows, 0, nullptr, nullptr), 2010);
  EXPECT_EQ(PXloadNLPData(lib.m, beg, len, nullptr, rows, 1, nullptr, nullptr), 2010);
  int qr[] = {-1}, q1[] = {0}, q2[] = {0};
  double qv[] = {1};
  ASSERT_EQ(PXloadQCData(lib.m, 1, qr, q1, q2, qv), 0);
  EXPECT_EQ(PXloadNLPData(lib.m, beg, len, nullptr, rows, 0, nullptr, nullptr), 2030);
}

// The dense model's rows call the user function with the row (-1 the
// objective) and every variable: f = 100 * row + x0 + 2 x1 + 3 x2.
int dense_fn(pPXmodel, int n, double *a, void *, double *out) {
  if (n != 4) return 1;
  *out = 100 * a[0] + a[1] + 2 * a[2] + 3 * a[3];
  return 0;
}

TEST(NlpLoad, DenseUserFunctionModel) {
  char ct[] = "LG";
  {
    // The row analysis evaluates every row: no user function, no load.
    Lib bare;
    EXPECT_EQ(PXloadNLPDense(bare.m, 2, 3, 1, ct, nullptr, nullptr, nullptr, nullptr), 2056);
  }
  Lib lib;
  ASSERT_EQ(PXsetUsercalc(lib.m, &dense_fn, nullptr), 0);
  ASSERT_EQ(PXloadNLPDense(lib.m, 2, 3, 1, ct, nullptr, nullptr, nullptr, nullptr), 0);
  double x[] = {1, 2, 3}, v = 0;
  ASSERT_EQ(PXexecuteInstruct(lib.m, 1, 0, 0, 0, 0, 0, x, nullptr, nullptr, &v, nullptr,
                              nullptr, nullptr),
            0);
  EXPECT_DOUBLE_EQ(v, -100 + 14);
  ASSERT_EQ(PXexecuteInstruct(lib.m, 1, 1, 1, 0, 0, 0, x, nullptr, nullptr, &v, nullptr,
                              nullptr, nullptr),
            0);
  EXPECT_DOUBLE_EQ(v, 100 + 14);
  int len = 0, nn = 0;
  ASSERT_EQ(PXgetInfo(lib.m, 11057, &len), 0);
  ASSERT_EQ(PXgetInfo(lib.m, 11058, &nn), 0);
  std::vector<int> code(len), cbeg(2), clen(2);
  std::vector<double> nums(nn);
  int olen = 0;
  ASSERT_EQ(PXgetInstruct(lib.m, nullptr, nullptr, nullptr, code.data(), nullptr, nullptr,
                          nums.data(), nullptr, nullptr, &olen, cbeg.data(), clen.data(),
                          nullptr, nullptr),
            0);
  ASSERT_EQ(olen, 10);
  EXPECT_EQ(std::vector<int>(code.begin(), code.begin() + 10),
            (std::vector<int>{1062, 0, 1063, 0, 1063, 1, 1063, 2, 1054, 4}));
  EXPECT_EQ(nums, (std::vector<double>{-1, 0, 1}));
  EXPECT_EQ(cbeg, (std::vector<int>{10, 20}));
  EXPECT_EQ(std::vector<int>(code.begin() + 20, code.begin() + 22), (std::vector<int>{1062, 2}));
}
