// Parameter access by identifier on environments and models: checks,
// conversions of the integer/double twins, routing and the copy at creation.
#include <gtest/gtest.h>

#include <cmath>

#include "base/env.h"
#include "base/model.h"
#include "pexor.h"

namespace {

class Params : public ::testing::Test {
 protected:
  void SetUp() override {
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    ASSERT_NE(env, nullptr);
    m = PXcreateModel(env, &err);
    ASSERT_NE(m, nullptr);
  }
  void TearDown() override { EXPECT_EQ(PXdeleteEnv(&env), 0); }
  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

// Set a value on the model (and the environment), expect a code and a read back.
TEST_F(Params, SetCodesOnModelAndEnvironment) {
  struct Case {
    const char *what;
    bool on_env;
    bool is_int;
    int id;
    double v;
    int want;
  } cases[] = {
      {"print level -1", false, true, PX_IPARAM_LP_PRINTLEVEL, -1, PXERR_PARAMETER_OUT_OF_RANGE},
      {"print level 0", false, true, PX_IPARAM_LP_PRINTLEVEL, 0, 0},
      {"objsense on env", true, true, PX_IPARAM_OBJSENSE, 1, PXERR_UNABLE_TO_SET_PARAM},
      {"objsense 2", false, true, PX_IPARAM_OBJSENSE, 2, PXERR_BAD_OBJECTIVE_SENSE},
      {"seed on model", false, true, PX_IPARAM_DEFAULT_SEED, 5, PXERR_UNABLE_TO_SET_PARAM},
      {"seed on env", true, true, PX_IPARAM_DEFAULT_SEED, 5, 0},
      {"version", false, true, PX_IPARAM_VER_BUILD, 1, PXERR_UNABLE_TO_SET_PARAM},
      {"retired", false, true, PX_IPARAM_IIS_NUM_THREADS, 1, PXERR_NOT_SUPPORTED},
      {"retired env", true, true, PX_IPARAM_IIS_NUM_THREADS, 1, PXERR_NOT_SUPPORTED},
      {"dpricing 5 model", false, true, PX_IPARAM_SPLEX_DPRICING, 5, 0},
      {"dpricing 5 env", true, true, PX_IPARAM_SPLEX_DPRICING, 5, PXERR_PARAMETER_OUT_OF_RANGE},
      {"readmode 7 model", false, true, PX_IPARAM_INSTRUCT_READMODE, 7, 0},
      {"readmode 7 env", true, true, PX_IPARAM_INSTRUCT_READMODE, 7, PXERR_PARAMETER_OUT_OF_RANGE},
      {"var seq 0", false, true, PX_IPARAM_MIP_PREHEU_VAR_SEQ, 0, PXERR_PARAMETER_OUT_OF_RANGE},
      {"symmetry -1", false, true, PX_IPARAM_MIP_SYMMETRY_MODE, -1, PXERR_PARAMETER_OUT_OF_RANGE},
      {"mip itrlim -1.5", false, false, PX_DPARAM_MIP_ITRLIM, -1.5, PXERR_PARAMETER_OUT_OF_RANGE},
      {"eps pivabs 0", false, false, PX_DPARAM_LU_EPS_PIVABS, 0, PXERR_PARAMETER_OUT_OF_RANGE},
      {"eps pivabs 1", false, false, PX_DPARAM_LU_EPS_PIVABS, 1, PXERR_PARAMETER_OUT_OF_RANGE},
      {"eps pivabs -1", false, false, PX_DPARAM_LU_EPS_PIVABS, -1, 0},
      {"eps pivabs 0.5", false, false, PX_DPARAM_LU_EPS_PIVABS, 0.5, 0},
      {"gop bndlim 2e30", false, false, PX_DPARAM_GOP_BNDLIM, 2e30, PXERR_PARAMETER_OUT_OF_RANGE},
      {"lp bigm 2e30", false, false, PX_DPARAM_LP_BIGM, 2e30, 0},
      {"feastol NaN", false, false, PX_DPARAM_SOLVER_FEASTOL, NAN, PXERR_PARAMETER_OUT_OF_RANGE},
      {"int id via double", false, false, PX_IPARAM_LP_PRINTLEVEL, 1, PXERR_UNABLE_TO_SET_PARAM},
      {"lp infinity", false, false, PX_DPARAM_LP_INFINITY, 1e20, PXERR_UNABLE_TO_SET_PARAM},
      {"unknown", false, true, 424242, 1, PXERR_INVALID_PARAMETER},
      {"GA via model dict", false, false, PX_DPARAM_GA_CXOVER_PROB, 0.5, 0},
  };
  for (const Case &c : cases) {
    int rc = c.on_env ? (c.is_int ? PXsetEnvIntParameter(env, c.id, (int)c.v)
                                  : PXsetEnvDouParameter(env, c.id, c.v))
                      : (c.is_int ? PXsetModelIntParameter(m, c.id, (int)c.v)
                                  : PXsetModelDouParameter(m, c.id, c.v));
    EXPECT_EQ(rc, c.want) << c.what;
  }
  int v = -1;
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_INSTRUCT_READMODE, &v), 0);
  EXPECT_EQ(v, 1);  // the out-of-range value was ignored
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_VER_BUILD, &v), 0);
  EXPECT_EQ(v, 5099);
  EXPECT_EQ(PXgetEnvIntParameter(env, PX_IPARAM_OBJSENSE, &v), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_IIS_NUM_THREADS, &v), PXERR_NOT_SUPPORTED);
  double d = 0;
  EXPECT_EQ(PXgetModelDouParameter(m, PX_DPARAM_GA_CXOVER_PROB, &d), 0);
  EXPECT_EQ(d, 0.5);
  EXPECT_EQ(PXsetModelParameter(m, PX_DPARAM_GA_CXOVER_PROB, &d), PXERR_UNABLE_TO_SET_PARAM);
  EXPECT_EQ(PXgetModelParameter(m, PX_DPARAM_GA_CXOVER_PROB, &d), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetModelParameter(m, 424242, &d), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXsetModelParameter(m, 424242, &v), PXERR_UNABLE_TO_SET_PARAM);
}

TEST_F(Params, IntegerAndDoubleTwinsConvert) {
  int v = 0;
  double d = 0;
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_LP_ITRLMT, 2147483647), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_ITRLMT, &v), 0);
  EXPECT_EQ(v, 2147483647);
  EXPECT_EQ(PXgetModelDouParameter(m, PX_DPARAM_LP_ITRLMT, &d), 0);
  EXPECT_EQ(d, -1);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_LP_ITRLMT, 500), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_ITRLMT, &v), 0);
  EXPECT_EQ(PXgetModelDouParameter(m, PX_DPARAM_LP_ITRLMT, &d), 0);
  EXPECT_EQ(v, 500);
  EXPECT_EQ(d, 500);
  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_MIP_TIMLIM, -7.5), 0);
  EXPECT_EQ(PXgetModelDouParameter(m, PX_DPARAM_MIP_TIMLIM, &d), 0);
  EXPECT_EQ(d, -1);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_MIP_TIMLIM, -3), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_MIP_TIMLIM, &v), 0);
  EXPECT_EQ(v, -1);
  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_MIP_ITRLIM, -0.5), 0);
  EXPECT_EQ(PXgetModelDouParameter(m, PX_DPARAM_MIP_ITRLIM, &d), 0);
  EXPECT_EQ(d, -1);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_SOLVER_PRE_ELIM_FILL, -5), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_SOLVER_PRE_ELIM_FILL, &v), 0);
  EXPECT_EQ(v, 0);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_NLP_MAX_RETRY, 3), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_NLP_MAX_RETRY, &v), 0);
  EXPECT_EQ(v, 3);
  // Generic forms read and write at the identifier's own width.
  int iv = 4;
  ASSERT_EQ(PXsetModelParameter(m, PX_IPARAM_LP_PRINTLEVEL, &iv), 0);
  double dv = 1e-6;
  ASSERT_EQ(PXsetModelParameter(m, PX_DPARAM_SOLVER_FEASTOL, &dv), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(PXgetModelDouParameter(m, PX_DPARAM_SOLVER_FEASTOL, &d), 0);
  EXPECT_EQ(d, 1e-6);
}

TEST_F(Params, SettersTouchOnlyTheirOwnFieldExceptCutoffFlags) {
  // Snapshot every readable parameter, set one, and compare.
  auto snapshot = [&](std::vector<double> &out) {
    out.clear();
    for (int i = 0; i < m->param_dict_count; ++i) {
      int id = m->param_dict[i].xxx_id;
      double d = NAN;
      int v = 0;
      if (m->param_dict[i].xxx_szid[3] == 'I' && PXgetModelIntParameter(m, id, &v) == 0)
        d = v;
      else
        (void)PXgetModelDouParameter(m, id, &d);
      out.push_back(d);
    }
  };
  std::vector<double> before, after;
  snapshot(before);
  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_NLP_FEASTOL, 1e-5), 0);
  snapshot(after);
  int diffs = 0;
  for (size_t i = 0; i < before.size(); ++i)
    if (!(before[i] == after[i]) && !(std::isnan(before[i]) && std::isnan(after[i]))) ++diffs;
  EXPECT_EQ(diffs, 1);
  // A cutoff value switches its flag on; only the flag switches it off.
  int flag = -1;
  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_SOLVER_CUTOFFVAL, 12.5), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_SOLVER_USECUTOFFVAL, &flag), 0);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_SOLVER_USECUTOFFVAL, 1), 0);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_SOLVER_USECUTOFFVAL, 0), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_SOLVER_USECUTOFFVAL, &flag), 0);
  EXPECT_EQ(flag, 0);
}

TEST_F(Params, ModelCopiesEnvironmentValuesAtCreationOnly) {
  ASSERT_EQ(PXsetEnvIntParameter(env, PX_IPARAM_LP_PRINTLEVEL, 7), 0);
  int err = 0;
  PXmodel *m2 = PXcreateModel(env, &err);
  ASSERT_EQ(PXsetEnvIntParameter(env, PX_IPARAM_LP_PRINTLEVEL, 9), 0);
  int v1 = 0, v2 = 0;
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &v1), 0);
  EXPECT_EQ(PXgetModelIntParameter(m2, PX_IPARAM_LP_PRINTLEVEL, &v2), 0);
  EXPECT_EQ(v1, 2);
  EXPECT_EQ(v2, 7);
  // The model dictionary is bound to the model's blocks.
  ASSERT_EQ(PXsetModelIntParameter(m2, PX_IPARAM_MIP_PRINTLEVEL, 4), 0);
  int dv = 0;
  EXPECT_EQ(pxi_pardict_get_int(m2->param_dict, m2->param_dict_count, PX_IPARAM_MIP_PRINTLEVEL, &dv), 0);
  EXPECT_EQ(dv, 4);
  EXPECT_EQ(m2->param_dict[0].xxx_pos, PX_PARCLASS_MODEL);
  EXPECT_EQ(env->AllPamItems[0].xxx_pos, PX_PARCLASS_ENV);
}

TEST_F(Params, NullOwnersAndOutputs) {
  int v;
  double d;
  EXPECT_EQ(PXsetModelIntParameter(nullptr, PX_IPARAM_LP_PRINTLEVEL, 1), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, nullptr), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXgetEnvDouParameter(nullptr, PX_DPARAM_SOLVER_FEASTOL, &d), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXgetModelParameter(nullptr, PX_IPARAM_LP_PRINTLEVEL, &v), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXsetEnvParameter(env, PX_IPARAM_LP_PRINTLEVEL, nullptr), PXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(Params, ObjectiveSenseIsAModelSetting) {
  int v = 0;
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_OBJSENSE, -1), 0);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_OBJSENSE, &v), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(m->obj_sense, -1);
}

}  // namespace
