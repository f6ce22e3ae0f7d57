// Reading an instruction-list model back: the code, numbers, starts and
// lengths exactly as loaded, the declared row properties, the store's
// nonlinear structure and the two counts the engine sizes its arrays by.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "nlpstore_fixture.h"

using nlpstore::IlModel;
using nlpstore::Lib;

TEST(NlpQuery, InstructionListReadsBackAsLoaded) {
  Lib lib;
  IlModel il = nlpstore::small_model();
  ASSERT_EQ(il.load(lib.m), 0);

  int code_len = -1, num_count = -1;
  ASSERT_EQ(PXgetInfo(lib.m, 11057, &code_len), 0);
  ASSERT_EQ(PXgetInfo(lib.m, 11058, &num_count), 0);
  EXPECT_EQ(code_len, static_cast<int>(il.code.size()));
  EXPECT_EQ(num_count, static_cast<int>(il.nums.size()));

  const int m = il.ncons(), n = il.nvars;
  std::vector<int> code(code_len + 4, -7), cbeg(m), clen(m), vars(n, -7);
  std::vector<double> nums(num_count), x0(n), lb(n), ub(n);
  std::vector<char> ctype(m), vtype(n);
  int sense = 0, ncode = 0, obeg = -1, olen = -1;
  ASSERT_EQ(PXgetInstruct(lib.m, &sense, ctype.data(), vtype.data(), code.data(), &ncode,
                          vars.data(), nums.data(), x0.data(), &obeg, &olen, cbeg.data(),
                          clen.data(), lb.data(), ub.data()),
            0);
  EXPECT_EQ(sense, -1);
  EXPECT_EQ(ncode, code_len);
  code.resize(ncode);
  EXPECT_EQ(code, il.code);
  EXPECT_EQ(nums, il.nums);
  EXPECT_EQ(obeg, 0);
  EXPECT_EQ(olen, il.olen[0]);
  EXPECT_EQ(cbeg, il.cbeg);
  EXPECT_EQ(clen, il.clen);
  EXPECT_EQ(std::string(ctype.begin(), ctype.end()), il.ctypes);
  EXPECT_EQ(std::string(vtype.begin(), vtype.end()), il.vtypes);
  EXPECT_EQ(x0, il.x0);
  EXPECT_EQ(lb, il.lb);
  EXPECT_EQ(ub, il.ub);

  // Every output is optional.
  EXPECT_EQ(PXgetInstruct(lib.m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
}

TEST(NlpQuery, InstructionListUnavailable) {
  Lib lib;
  EXPECT_EQ(PXgetInstruct(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            2010);
  // A plain LP holds no instruction list.
  ASSERT_EQ(nlpstore::load_lp(lib.m), 0);
  EXPECT_EQ(PXgetInstruct(lib.m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            2009);
  int prop = 9;
  EXPECT_EQ(PXgetConstraintProperty(lib.m, 0, &prop), 2010);
  int len = -1;
  ASSERT_EQ(PXgetInfo(lib.m, 11057, &len), 0);
  EXPECT_EQ(len, 0);
}

TEST(NlpQuery, ConstraintPropertyRoundTrip) {
  Lib lib;
  IlModel il = nlpstore::small_model();
  ASSERT_EQ(il.load(lib.m), 0);
  ASSERT_EQ(PXsetConstraintProperty(lib.m, -1, 3), 0);
  ASSERT_EQ(PXsetConstraintProperty(lib.m, 2, 4), 0);
  int prop = -5;
  struct Case {
    int row, rc, prop;
  } cases[] = {{-1, 0, 3}, {0, 0, 0}, {1, 0, 0}, {2, 0, 4}, {-2, 2012, -5}, {3, 2012, -5}};
  for (const Case &c : cases) {
    prop = -5;
    EXPECT_EQ(PXgetConstraintProperty(lib.m, c.row, &prop), c.rc) << "row " << c.row;
    EXPECT_EQ(prop, c.prop) << "row " << c.row;
  }
  EXPECT_EQ(PXgetConstraintProperty(nullptr, 0, &prop), 2010);
}

TEST(NlpQuery, NonlinearStructureOfTheStore) {
  Lib lib;
  IlModel il = nlpstore::small_model();
  ASSERT_EQ(il.load(lib.m), 0);
  // Nonlinear entries: row 0 (exp(x0) + x1) holds x0; row 2 (x1 * x2) holds
  // x1 and x2; row 1 is linear. The objective's x0 * x1 makes x0, x1 its
  // nonlinear variables.
  const int n = il.nvars, m = il.ncons();
  std::vector<int> beg(n + 1), cnt(n), rows(8, -1), objv(n, -1);
  std::vector<double> coef(8), objc(n);
  std::vector<char> flags(m, 9);
  int nobj = -1;
  ASSERT_EQ(PXgetNLPData(lib.m, beg.data(), cnt.data(), coef.data(), rows.data(), &nobj,
                         objv.data(), objc.data(), flags.data()),
            0);
  EXPECT_EQ(beg, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(cnt, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + 3), (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(flags, (std::vector<char>{1, 0, 1}));
  ASSERT_EQ(nobj, 2);
  EXPECT_EQ(std::vector<int>(objv.begin(), objv.begin() + 2), (std::vector<int>{0, 1}));

  int k = -1;
  std::vector<int> v(3, -1);
  ASSERT_EQ(PXgetNLPConstraintDatai(lib.m, 2, &k, v.data(), nullptr), 0);
  ASSERT_EQ(k, 2);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 2);
  ASSERT_EQ(PXgetNLPConstraintDatai(lib.m, 1, &k, v.data(), nullptr), 0);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(PXgetNLPConstraintDatai(lib.m, 3, &k, nullptr, nullptr), 2012);

  ASSERT_EQ(PXgetNLPVariableDataj(lib.m, 0, &k, v.data(), nullptr), 0);
  ASSERT_EQ(k, 1);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(PXgetNLPVariableDataj(lib.m, 3, &k, nullptr, nullptr), 2012);
  EXPECT_EQ(PXgetNLPVariableDataj(lib.m, 0, nullptr, nullptr, nullptr), 2010);

  ASSERT_EQ(PXgetNLPObjectiveData(lib.m, &k, v.data(), nullptr), 0);
  EXPECT_EQ(k, 2);
}

TEST(NlpQuery, LinearModelHasEmptyNonlinearStructure) {
  Lib lib;
  ASSERT_EQ(nlpstore::load_lp(lib.m), 0);
  std::vector<int> beg(4, 7), cnt(3, 7);
  std::vector<char> flags(2, 7);
  int nobj = 7;
  ASSERT_EQ(PXgetNLPData(lib.m, beg.data(), cnt.data(), nullptr, nullptr, &nobj, nullptr, nullptr,
                         flags.data()),
            0);
  EXPECT_EQ(beg, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(cnt, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(flags, (std::vector<char>{0, 0}));
  EXPECT_EQ(nobj, 0);
  int k = 7;
  ASSERT_EQ(PXgetNLPVariableDataj(lib.m, 1, &k, nullptr, nullptr), 0);
  EXPECT_EQ(k, 0);
}
