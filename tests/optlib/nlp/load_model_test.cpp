// Loading whole models from instruction lists: argument and row checks with
// their codes, bound and type handling, the linear part handed to the model
// store, evaluation of loaded rows, and PXgetHess values against finite
// differences and hand values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nlp_test_util.h"
#include "nlp/nlp_model.h"
#include "pexor.h"

namespace {

struct Model {
  pPXenv env = nullptr;
  pPXmodel m = nullptr;
  Model() {
    int rc = 0;
    env = PXcreateEnv(&rc, nullptr);
    m = PXcreateModel(env, &rc);
  }
  ~Model() {
    if (m) (void)PXdeleteModel(&m);
    if (env) (void)PXdeleteEnv(&env);
  }
};

// A model text: objective row first, then constraint rows, in postfix.
struct Rows {
  std::vector<int> code;
  std::vector<double> nums;
  std::vector<int> obeg, olen, cbeg, clen;
  std::string ctypes;
  Rows(const std::string &obj, const std::vector<std::pair<char, std::string>> &cons) {
    add(obj, obeg, olen);
    for (const auto &c : cons) {
      add(c.second, cbeg, clen);
      ctypes.push_back(c.first);
    }
  }
  void add(const std::string &t, std::vector<int> &b, std::vector<int> &l) {
    std::vector<int> c = nlptest::rpn(t, nums);
    b.push_back(static_cast<int>(code.size()));
    l.push_back(static_cast<int>(c.size()));
    code.insert(code.end(), c.begin(), c.end());
  }
  int load(pPXmodel m, int nvars, int sense = 1, const char *vtype = nullptr,
           const double *lb = nullptr, const double *ub = nullptr, const double *x0 = nullptr,
           int ninstr = -1) {
    int ncons = static_cast<int>(clen.size());
    return PXloadNLPCode(m, ncons, 1, nvars, static_cast<int>(nums.size()), &sense,
                         ncons ? const_cast<char *>(ctypes.data()) : nullptr,
                         const_cast<char *>(vtype), code.data(),
                         ninstr < 0 ? static_cast<int>(code.size()) : ninstr, nullptr,
                         nums.empty() ? nullptr : nums.data(), const_cast<double *>(x0),
                         obeg.data(), olen.data(), ncons ? cbeg.data() : nullptr,
                         ncons ? clen.data() : nullptr, const_cast<double *>(lb),
                         const_cast<double *>(ub));
  }
};

}  // namespace

TEST(LoadModel, ArgumentAndRowChecks) {
  {
    Model s;
    Rows r("x0", {});
    EXPECT_EQ(r.load(s.m, 0), 2064);                       // no variables
    EXPECT_EQ(r.load(nullptr, 1), 2010);
    EXPECT_EQ(r.load(s.m, 1, 1, nullptr, nullptr, nullptr, nullptr,
                     static_cast<int>(r.code.size()) - 1),
              2065);
    EXPECT_EQ(r.load(s.m, 1, 0), 2007);                    // bad sense
    EXPECT_EQ(r.load(s.m, 1), 0);                          // no constraints at all
    EXPECT_EQ(r.load(s.m, 1), 2030);                       // already loaded
  }
  {
    // nObjs = 0 with no objective arrays gives 2007.
    Model s;
    int code[2] = {pxnlp::EP_PUSH_VAR, 0};
    EXPECT_EQ(PXloadNLPCode(s.m, 0, 0, 1, 0, nullptr, nullptr, nullptr, code, 2, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr),
              2007);
  }
  const char *bad_rows[] = {"x0 x0", "x0 +", "x2", "x0 w:1000", "x0 w:1099",
                            "w:1055 w:0",  // EP_SUM of none
                            "x0 x0 w:1073 w:1 w:2",  // VLOOKUP flag 2
                            "w:1074 w:0"};
  for (const char *b : bad_rows) {
    Model s;
    Rows r("x0 x1 +", {{'L', "x0"}, {'L', b}});
    EXPECT_EQ(r.load(s.m, 2), 2067) << b;
    // A failed load leaves no record: evaluation finds no instruction list.
    double x[2] = {0, 0}, v;
    EXPECT_EQ(PXexecuteInstruct(s.m, 1, 0, 0, 0, 0, 0, x, nullptr, nullptr, &v, nullptr,
                                nullptr, nullptr),
              2033)
        << b;
  }
}

TEST(LoadModel, BoundsTypesAndTheLinearPart) {
  Model s;
  // min 2 x0 + x1 * x2 + 4   s.t.  x0 + 3 x1 - 1 >= 0,  x2 EP_EXP + x0 <= 5
  Rows r("2 x0 * x1 x2 * + 4 +", {{'G', "x0 3 x1 * + 1 -"}, {'L', "x2 EP_EXP x0 + 5 -"}});
  const char vt[4] = {'B', 'S', 'C', 'I'};
  const double lb[4] = {-5, 2, -1, 0}, ub[4] = {7, 10, 1, 9};
  ASSERT_EQ(r.load(s.m, 4, 1, vt, lb, ub), 0);
  double lo[4], up[4], c[4], b[2], coef[8], oc;
  char types[2], vtypes[5] = {0};
  int beg[5], len[4], rows[8], sense;
  ASSERT_EQ(PXgetLPData(s.m, &sense, &oc, c, b, types, beg, len, coef, rows, lo, up), 0);
  EXPECT_EQ(lo[0], 0.0);  // binary clipped to [0, 1]
  EXPECT_EQ(up[0], 1.0);
  EXPECT_EQ(lo[1], 0.0);  // semicontinuous lower bound moves to its data
  EXPECT_EQ(up[1], 10.0);
  EXPECT_EQ(c[0], 2.0);
  EXPECT_EQ(b[0], 1.0);
  EXPECT_EQ(b[1], 0.0);  // a row with nonlinear entries keeps its constant
  EXPECT_EQ(len[0], 2);
  EXPECT_EQ(coef[beg[0]], 1.0);
  EXPECT_EQ(coef[beg[0] + 1], 1.0);
  ASSERT_EQ(len[1], 1);
  EXPECT_EQ(coef[beg[1]], 3.0);
  ASSERT_EQ(PXgetVarType(s.m, vtypes), 0);
  EXPECT_EQ(std::string(vtypes, 4), "BCCI");
  int nsc = 0, scv[4];
  double scl[4], scu[4];
  ASSERT_EQ(PXgetSemiContData(s.m, &nsc, scv, scl, scu), 0);
  ASSERT_EQ(nsc, 1);
  EXPECT_EQ(scv[0], 1);
  EXPECT_EQ(scl[0], 2.0);
  EXPECT_EQ(scu[0], 10.0);
  // Rows evaluate through the loaded record.
  double x[4] = {1, 2, 0.5, 0}, v = 0;
  ASSERT_EQ(PXexecuteInstruct(s.m, 1, 1, 1, 0, 0, 0, x, nullptr, nullptr, &v, nullptr, nullptr,
                              nullptr),
            0);
  EXPECT_DOUBLE_EQ(v, std::exp(0.5) + 1 - 5);
  {
    Model t;
    const char vb[1] = {'B'};
    const double l2[1] = {2}, u2[1] = {3};
    Rows q("x0", {});
    EXPECT_EQ(q.load(t.m, 1, 1, vb, l2, u2), 2047);
    const double l3[1] = {4}, u3[1] = {3};
    EXPECT_EQ(q.load(t.m, 1, 1, nullptr, l3, u3), 2066);
  }
}

TEST(LoadModel, PurelyLinearModelDropsItsCode) {
  Model s;
  Rows r("x0 x1 + 7 +", {{'L', "x0 2 *"}});
  ASSERT_EQ(PXsetModelIntParameter(s.m, PX_IPARAM_NLP_STARTPOINT, 1), 0);
  const double x0[2] = {1.5, -2};
  ASSERT_EQ(r.load(s.m, 2, 1, nullptr, nullptr, nullptr, x0), 0);
  double sp[2] = {0, 0};
  ASSERT_EQ(PXgetVarStartPoint(s.m, sp), 0);
  EXPECT_EQ(sp[0], 1.5);
  EXPECT_EQ(sp[1], -2.0);
  double oc = 0;
  ASSERT_EQ(PXgetLPData(s.m, nullptr, &oc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(oc, 7.0);
  double x[2] = {1, 1}, v;
  EXPECT_EQ(PXexecuteInstruct(s.m, 1, 0, 0, 0, 0, 0, x, nullptr, nullptr, &v, nullptr, nullptr,
                              nullptr),
            2033);
}

TEST(LoadModel, HessianOfANonlinearModelMatchesFiniteDifferences) {
  Model s;
  ASSERT_EQ(PXsetModelIntParameter(s.m, PX_IPARAM_NLP_QUADCHK, 0), 0);
  Rows r("x0 x1 * EP_SIN x2 +", {{'L', "x0 EP_EXP x2 x2 * *"}, {'G', "x1 x2 +"}});
  ASSERT_EQ(r.load(s.m, 3), 0);
  int nz = 0;
  ASSERT_EQ(PXgetHess(s.m, &nz, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  std::vector<int> st(4), hi(nz), hj(nz);
  std::vector<double> hv(nz);
  double x[3] = {0.3, 0.7, 1.1};
  EXPECT_EQ(PXgetHess(s.m, &nz, st.data(), hi.data(), hj.data(), nullptr, x), 2010);
  ASSERT_EQ(PXgetHess(s.m, &nz, st.data(), hi.data(), hj.data(), hv.data(), x), 0);
  EXPECT_EQ(st[3], nz);
  EXPECT_EQ(st[2], st[3]);  // the linear row has no entries
  // Finite differences of the tape gradient of each row.
  auto grad = [&](int part, int row, const double *p) {
    std::vector<double> g(3);
    double v;
    EXPECT_EQ(PXexecuteInstruct(s.m, -2, part, row, 0, 0, 0, const_cast<double *>(p), nullptr,
                                nullptr, &v, g.data(), nullptr, nullptr),
              0);
    return g;
  };
  for (int b = 0; b < 3; ++b) {
    for (int k = st[b]; k < st[b + 1]; ++k) {
      int part = b == 0 ? 0 : 1, row = b == 0 ? 0 : b - 1;
      double h = 1e-6, xp[3] = {x[0], x[1], x[2]}, xm[3] = {x[0], x[1], x[2]};
      xp[hj[k]] += h;
      xm[hj[k]] -= h;
      double fd = (grad(part, row, xp)[hi[k]] - grad(part, row, xm)[hi[k]]) / (2 * h);
      EXPECT_NEAR(hv[k], fd, 1e-5) << "block " << b << " (" << hi[k] << "," << hj[k] << ")";
    }
  }
  // A Taylor pass of order 1 completes the gradient with the linear entries.
  for (int b = 0; b < 3; ++b) {
    int part = b == 0 ? 0 : 1, row = b == 0 ? 0 : b - 1;
    std::vector<double> g(3, 0.0), want = grad(part, row, x);
    double v;
    ASSERT_EQ(PXexecuteInstruct(s.m, 4, part, row, 1, 0, 0, x, nullptr, nullptr, &v, g.data(),
                                nullptr, nullptr),
              0);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(g[j], want[j], 1e-12) << b << " " << j;
  }
  // d2/dx0dx1 of sin(x0 x1) by hand.
  bool seen = false;
  for (int k = st[0]; k < st[1]; ++k)
    if (hi[k] == 1 && hj[k] == 0) {
      double p = x[0] * x[1];
      EXPECT_NEAR(hv[k], std::cos(p) - p * std::sin(p), 1e-12);
      seen = true;
    }
  EXPECT_TRUE(seen);
}

TEST(LoadModel, QuadraticModelHasAConstantHessian) {
  Model s;
  // min x0^2 + 3 x0 x1 + 2 x0 + 1   s.t.  x1 x1 + x0 <= 4
  Rows r("x0 x0 * 3 x0 * x1 * + 2 x0 * + 1 +", {{'L', "x1 x1 * x0 + 4 -"}});
  ASSERT_EQ(r.load(s.m, 2), 0);
  int nz = 0;
  std::vector<int> st(3), hi(8), hj(8);
  std::vector<double> hv(8), hv2(8);
  double x[2] = {5, -7};
  ASSERT_EQ(PXgetHess(s.m, &nz, st.data(), hi.data(), hj.data(), hv.data(), nullptr), 0);
  ASSERT_EQ(nz, 3);
  ASSERT_EQ(PXgetHess(s.m, &nz, st.data(), hi.data(), hj.data(), hv2.data(), x), 0);
  for (int k = 0; k < nz; ++k) {
    double want = hi[k] == hj[k] ? 2.0 : 3.0;
    EXPECT_EQ(hv[k], want) << hi[k] << "," << hj[k];
    EXPECT_EQ(hv2[k], want);
  }
  EXPECT_EQ(st[1], 2);  // the objective block holds (0,0) and (1,0)
  double c[2], oc, b[1];
  ASSERT_EQ(PXgetLPData(s.m, nullptr, &oc, c, b, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr),
            0);
  EXPECT_EQ(c[0], 2.0);
  EXPECT_EQ(oc, 1.0);
  EXPECT_EQ(b[0], 4.0);
  // The quadratic part reaches the store in one-half x'Qx form.
  int qr[4], q1[4], q2[4];
  double qv[4];
  ASSERT_EQ(PXgetQCData(s.m, qr, q1, q2, qv), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(qv[k], q1[k] == q2[k] ? 2.0 : 3.0) << k;
    EXPECT_EQ(qr[k], q1[k] == 1 && q2[k] == 1 ? 0 : -1) << k;
  }
}

TEST(LoadModel, RowPropertiesPrioritiesCallbacksAndSubmodels) {
  Model s;
  ASSERT_EQ(PXsetModelIntParameter(s.m, PX_IPARAM_NLP_QUADCHK, 0), 0);
  Rows r("x0 x1 * x2 +", {{'L', "x0 EP_EXP x1 +"}, {'G', "x1 x2 x2 * *"}});
  ASSERT_EQ(r.load(s.m, 3), 0);
  EXPECT_EQ(PXsetConstraintProperty(s.m, 2, 3), 2012);
  EXPECT_EQ(PXsetConstraintProperty(s.m, 0, 7), 2024);
  ASSERT_EQ(PXsetConstraintProperty(s.m, 0, 3), 0);
  ASSERT_EQ(PXsetConstraintProperty(s.m, 0, 4), 0);  // updates the row's entry
  ASSERT_EQ(PXsetConstraintProperty(s.m, 0, 2), 0);  // keeps the entry
  pxnlp::NlpRecord *rec = pxnlp::rec_of(s.m);
  ASSERT_EQ(rec->declared.size(), 1u);
  EXPECT_EQ(rec->declared[0].prop, 4);
  EXPECT_EQ(PXsetGOPVariablePriority(s.m, 1, 500), 0);
  EXPECT_EQ(rec->gop_prio[1], 100);
  EXPECT_EQ(PXsetGOPVariablePriority(s.m, 1, -500), 0);
  EXPECT_EQ(rec->gop_prio[1], -100);
  EXPECT_EQ(PXsetGOPVariablePriority(s.m, 3, 1), 2012);
  // Function values by row; rows beyond the constraints give 0.
  double x[3] = {0.5, 2, 3}, v = -1;
  ASSERT_EQ(pxnlp::nlp_funcalc(s.m, nullptr, -1, x, 0, 0, &v, nullptr), 0);
  EXPECT_DOUBLE_EQ(v, 4.0);
  ASSERT_EQ(pxnlp::nlp_funcalc(s.m, nullptr, 2, x, 0, 0, &v, nullptr), 0);
  EXPECT_EQ(v, 0.0);
  // Directional second derivatives of x1 * x2^2 along (0, 1, 1): H = [[0,
  // 2x2], [2x2, 2x1]] on (x1, x2) gives (6, 6 + 4).
  double dir[3] = {0, 1, 1}, out[2] = {-1, -1};
  int vars[2] = {1, 2};
  ASSERT_EQ(pxnlp::nlp_hessdccalc(s.m, nullptr, 1, x, dir, nullptr, 0, 0, 2, vars, out), 0);
  EXPECT_NEAR(out[0], 6.0, 1e-12);
  EXPECT_NEAR(out[1], 10.0, 1e-12);
  double zero[3] = {0, 0, 0};
  ASSERT_EQ(pxnlp::nlp_hessdccalc(s.m, nullptr, 1, x, zero, nullptr, 0, 0, 2, vars, out), 0);
  EXPECT_EQ(out[0], 0.0);
  // A submodel without x1 and the first constraint: x1 becomes the constant 0.
  Model t;
  int vmap[3] = {0, -1, 1}, cmap[2] = {-1, 0};
  ASSERT_EQ(pxnlp::nlp_extract_submodel(s.m, t.m, vmap, cmap), 0);
  double y[2] = {4, 3};
  ASSERT_EQ(PXexecuteInstruct(t.m, 1, 0, 0, 0, 0, 0, y, nullptr, nullptr, &v, nullptr, nullptr,
                              nullptr),
            0);
  EXPECT_DOUBLE_EQ(v, 3.0);  // 4 * 0 + 3
  ASSERT_EQ(PXexecuteInstruct(t.m, 1, 1, 0, 0, 0, 0, y, nullptr, nullptr, &v, nullptr, nullptr,
                              nullptr),
            0);
  EXPECT_DOUBLE_EQ(v, 0.0);
}

TEST(LoadModel, JacobianStructureCache) {
  Model s;
  ASSERT_EQ(PXsetModelIntParameter(s.m, PX_IPARAM_NLP_QUADCHK, 0), 0);
  // objective x0 + x1 x2; constraints exp(x0) + x1 <= 0 and 2 x2 >= 0
  Rows r("x0 x1 x2 * +", {{'L', "x0 EP_EXP x1 +"}, {'G', "2 x2 *"}});
  ASSERT_EQ(r.load(s.m, 3), 0);
  ASSERT_EQ(pxnlp::pxi_build_deriv_cache(s.m), 0);
  pxnlp::NlpRecord *rec = pxnlp::rec_of(s.m);
  EXPECT_EQ(rec->dc_count, 3 + 2 + 1);
  EXPECT_EQ(rec->dc_beg, (std::vector<int>{0, 3, 5, 6}));
  EXPECT_EQ(rec->dc_col, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(rec->dc_val, (std::vector<double>{1, 0, 0, 0, 1, 2}));
  // Objective references for x1 and x2; the constraint's exp(x0) entry.
  EXPECT_EQ(rec->dc_nbeg, (std::vector<int>{0, 2, 3, 3}));
  EXPECT_EQ(rec->dc_rvar, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(rec->dc_rpos, (std::vector<int>{1, 2, 3}));
  // A second build reuses the cache.
  ASSERT_EQ(pxnlp::pxi_build_deriv_cache(s.m), 0);
  EXPECT_EQ(rec->dc_count, 6);
}

TEST(LoadModel, ObjectiveReplacementAndRestore) {
  Model s;
  ASSERT_EQ(PXsetModelIntParameter(s.m, PX_IPARAM_NLP_QUADCHK, 0), 0);
  Rows r("3 x0 * x1 EP_EXP + 2 +", {{'L', "x0 x1 +"}});
  ASSERT_EQ(r.load(s.m, 2), 0);
  double x[2] = {1, 0}, v = 0, c[2], oc;
  auto obj_value = [&]() {
    EXPECT_EQ(PXexecuteInstruct(s.m, 1, 0, 0, 0, 0, 0, x, nullptr, nullptr, &v, nullptr,
                                nullptr, nullptr),
              0);
    return v;
  };
  auto lp_obj = [&]() {
    EXPECT_EQ(PXgetLPData(s.m, nullptr, &oc, c, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr),
              0);
  };
  EXPECT_DOUBLE_EQ(obj_value(), 6.0);
  ASSERT_EQ(pxnlp::nlp_set_objective_zero(s.m, 1), 0);
  EXPECT_EQ(obj_value(), 0.0);
  lp_obj();
  EXPECT_EQ(c[0], 0.0);
  EXPECT_EQ(oc, 0.0);
  ASSERT_EQ(pxnlp::nlp_restore_objective(s.m), 0);
  EXPECT_DOUBLE_EQ(obj_value(), 6.0);
  lp_obj();
  EXPECT_EQ(c[0], 3.0);
  EXPECT_EQ(c[1], 0.0);  // x1 enters through exp only
  EXPECT_EQ(oc, 0.0);    // the constant stays inside the nonlinear evaluation
  // The restored objective's gradient by Taylor order 1 is complete.
  double g[2] = {0, 0};
  ASSERT_EQ(PXexecuteInstruct(s.m, 4, 0, 0, 1, 0, 0, x, nullptr, nullptr, &v, g, nullptr,
                              nullptr),
            0);
  EXPECT_EQ(g[0], 3.0);
  EXPECT_DOUBLE_EQ(g[1], 1.0);
}

// What the model store reports after a load: the nonlinear structure found by
// the analysis must reach every query, or the model passes for an LP.
TEST(LoadModel, NonlinearStructureReachesTheModelStore) {
  Model s;
  // min x0 * x1 + 3 x2
  // s.t. x0 + x2 <= 4;  exp(x2) + 2 x1 >= 1;  x0 + x1 = 0;  x2 * x2 + x0 <= 9
  Rows r("x0 x1 * 3 x2 * +", {{'L', "x0 x2 + 4 -"},
                              {'G', "x2 EP_EXP x1 2 * + 1 -"},
                              {'E', "x0 x1 +"},
                              {'L', "x2 x2 * x0 + 9 -"}});
  ASSERT_EQ(r.load(s.m, 3), 0);
  int nnlp = -1, nnlpobj = -1;
  ASSERT_EQ(PXgetDimensions(s.m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nnlp,
                            &nnlpobj, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(nnlp, 2);     // x2 in rows 1 and 3
  EXPECT_EQ(nnlpobj, 2);  // x0 and x1
  const char want_nl[4] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    char is_nlp = -1;
    ASSERT_EQ(PXgetConstraintDatai(s.m, i, nullptr, &is_nlp, nullptr), 0);
    EXPECT_EQ(is_nlp, want_nl[i]) << "row " << i;
  }
  int ncons_nl = -1, nvars_nl = -1;
  ASSERT_EQ(PXgetInfo(s.m, PX_IINFO_NUM_NLP_CONS, &ncons_nl), 0);
  ASSERT_EQ(PXgetInfo(s.m, PX_IINFO_NUM_NLP_VARS, &nvars_nl), 0);
  EXPECT_EQ(ncons_nl, 2);
  EXPECT_EQ(nvars_nl, 3);
  char cls[16] = {0};
  ASSERT_EQ(PXgetInfo(s.m, 11242, cls), 0);
  EXPECT_STREQ(cls, "NLP");
  // Per-variable data: x2's column holds rows 0, 1, 3; rows 1 and 3 are
  // nonlinear, at positions 1 and 2 of the column.
  PXmodel *m = s.m;
  ASSERT_NE(m->nlp_col_beg, nullptr);
  ASSERT_NE(m->nlp_col_len, nullptr);
  EXPECT_EQ(m->nlp_col_len[0], 0);
  EXPECT_EQ(m->nlp_col_len[1], 0);
  ASSERT_EQ(m->nlp_col_len[2], 2);
  const int *pos = m->nlp_pos + m->nlp_col_beg[2];
  for (int q = 0; q < 2; ++q)
    EXPECT_EQ(m->row_idx[m->col_beg[2] + pos[q]], q == 0 ? 1 : 3);
  ASSERT_EQ(m->n_nlp_obj_vars, 2);
  EXPECT_EQ(m->nlp_obj_vars[0], 0);
  EXPECT_EQ(m->nlp_obj_vars[1], 1);
  EXPECT_EQ(m->nlp_obj_pos[0], 1);
  EXPECT_EQ(m->nlp_obj_pos[1], 2);
  EXPECT_EQ(m->nlp_obj_pos[2], 0);
  // Callbacks at the generation locations read what the load produced;
  // other items are not known there.
  for (int loc : {7, 8, 9}) {
    double pct = -1.0;
    ASSERT_EQ(PXgetCallbackInfo(s.m, loc, PX_DINFO_GEN_PERCENT, &pct), 0);
    EXPECT_EQ(pct, 100.0);
    const int items[4] = {PX_IINFO_GEN_NONZ_TTL, PX_IINFO_GEN_NONZ_NL, PX_IINFO_GEN_ROW_NL,
                          PX_IINFO_GEN_VAR_NL};
    const int want[4] = {8, 2, 2, 3};
    for (int k = 0; k < 4; ++k) {
      int v = -1;
      ASSERT_EQ(PXgetCallbackInfo(s.m, loc, items[k], &v), 0);
      EXPECT_EQ(v, want[k]) << "item " << items[k];
    }
    int iter = -1;
    EXPECT_EQ(PXgetCallbackInfo(s.m, loc, PX_IINFO_SIM_ITER, &iter), 2009);
  }
  // No MIP presolve runs: its location knows nothing.
  int counter = -1;
  EXPECT_EQ(PXgetCallbackInfo(s.m, 12, 11900, &counter), 2009);
  // The store can keep working on the loaded layout: one more nonlinear
  // entry in column 0 lands after column 2's region is shifted intact.
  int row = 2;
  double one = 1.0;
  ASSERT_EQ(PXaddNLPAj(s.m, 0, 1, &row, &one), 0);
  EXPECT_EQ(m->n_nlp_nonzeros, 3);
  ASSERT_EQ(m->nlp_col_len[2], 2);
  pos = m->nlp_pos + m->nlp_col_beg[2];
  EXPECT_EQ(m->row_idx[m->col_beg[2] + pos[0]], 1);
  EXPECT_EQ(m->row_idx[m->col_beg[2] + pos[1]], 3);
}

TEST(LoadModel, LinearModelHasNoNonlinearParts) {
  Model s;
  Rows r("x0 2 x1 * +", {{'G', "x0 x1 + 1 -"}, {'L', "x0 3 x1 * - 5 -"}});
  ASSERT_EQ(r.load(s.m, 2), 0);
  int nnlp = -1, nnlpobj = -1, nvars_nl = -1, ncons_nl = -1;
  ASSERT_EQ(PXgetDimensions(s.m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nnlp,
                            &nnlpobj, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(nnlp, 0);
  EXPECT_EQ(nnlpobj, 0);
  ASSERT_EQ(PXgetInfo(s.m, PX_IINFO_NUM_NLP_CONS, &ncons_nl), 0);
  ASSERT_EQ(PXgetInfo(s.m, PX_IINFO_NUM_NLP_VARS, &nvars_nl), 0);
  EXPECT_EQ(ncons_nl, 0);
  EXPECT_EQ(nvars_nl, 0);
  for (int i = 0; i < 2; ++i) {
    char is_nlp = -1;
    ASSERT_EQ(PXgetConstraintDatai(s.m, i, nullptr, &is_nlp, nullptr), 0);
    EXPECT_EQ(is_nlp, 0);
  }
  char cls[16] = {0};
  ASSERT_EQ(PXgetInfo(s.m, 11242, cls), 0);
  EXPECT_STREQ(cls, "LP");
}
