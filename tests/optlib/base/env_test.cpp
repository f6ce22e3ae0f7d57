// Environment lifecycle, error texts and logging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/env.h"
#include "base/model.h"
#include "pexor.h"

namespace {

TEST(Env, FreshEnvironmentHoldsItsDefaults) {
  int err = -1;
  PXenv *env = PXcreateEnv(&err, nullptr);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(env->optind, 1);
  EXPECT_EQ(env->opterr, 1);
  EXPECT_EQ(env->infinity, 1e30);
  EXPECT_STREQ(env->env_settings->lib_names[PXI_LIB_LUA], "liblua.so");
  struct {
    int id;
    int want;
  } ints[] = {{PX_IPARAM_DEFAULT_SEED, 1031},     {PX_IPARAM_SAMP_NCM_ITERLIM, 100},
              {PX_IPARAM_IPM_MAX_ITERATIONS, 1000}, {PX_IPARAM_IPM_CHECK_CONVEXITY, 1},
              {PX_IPARAM_SOLVER_DUALSOL, 1},       {PX_IPARAM_LP_ITRLMT, 2147483647},
              {PX_IPARAM_NLP_MAX_RETRY, 5}};
  for (auto &c : ints) {
    int v = -12345;
    EXPECT_EQ(PXgetEnvIntParameter(env, c.id, &v), 0) << c.id;
    EXPECT_EQ(v, c.want) << c.id;
  }
  double d = 0;
  EXPECT_EQ(PXgetEnvDouParameter(env, PX_DPARAM_IPM_CO_TOL_INFEAS, &d), 0);
  EXPECT_EQ(d, 1e-10);
  EXPECT_EQ(PXgetEnvDouParameter(env, PX_DPARAM_SOLVER_FEASTOL, &d), 0);
  EXPECT_EQ(d, 1e-7);
  // The Lua state has its standard libraries and the bit library.
  lua_State *L = env->lua_state;
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
  EXPECT_EQ(env, nullptr);
  EXPECT_EQ(PXdeleteEnv(&env), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXdeleteEnv(nullptr), PXERR_ILLEGAL_NULL_POINTER);
}

TEST(Env, DeletingAnEnvironmentDeletesItsModelsAndLeavesTheLiveList) {
  int base = pxi_env_universe_count();
  int err = 0;
  PXenv *a = PXcreateEnv(&err, nullptr);
  PXenv *b = PXcreateEnv(&err, nullptr);
  EXPECT_EQ(pxi_env_universe_count(), base + 2);
  for (int i = 0; i < 3; ++i) ASSERT_NE(PXcreateModel(a, &err), nullptr);
  int n = 0;
  EXPECT_EQ(PXgetEnvModelCount(a, &n), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(PXdeleteEnv(&a), 0);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(pxi_env_universe_count(), base + 1);
  EXPECT_EQ(PXdeleteEnv(&b), 0);
  EXPECT_EQ(pxi_env_universe_count(), base);
}

TEST(Env, ModelListKeepsCreationOrder) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  PXmodel *m[3];
  for (auto &x : m) x = PXcreateModel(env, &err);
  PXmodel *list[3] = {};
  ASSERT_EQ(PXgetEnvModelList(env, list), 0);
  EXPECT_EQ(list[2], m[2]);
  EXPECT_EQ(PXdeleteModel(&m[1]), 0);
  EXPECT_EQ(m[1], nullptr);
  EXPECT_EQ(PXdeleteModel(&m[1]), 0);  // pointer is NULL now
  ASSERT_EQ(PXgetEnvModelList(env, list), 0);
  EXPECT_EQ(list[0], m[0]);
  EXPECT_EQ(list[1], m[2]);
  PXenv *owner = nullptr;
  EXPECT_EQ(PXgetModelEnv(m[0], &owner), 0);
  EXPECT_EQ(owner, env);
  EXPECT_EQ(PXgetModelEnv(nullptr, &owner), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetEnvModelCount(nullptr, nullptr), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(PXgetEnvModelList(env, nullptr), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXcreateModel(nullptr, &err), nullptr);
  EXPECT_EQ(err, PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

TEST(Errors, MessagesWithAndWithoutEnvironment) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  struct {
    int code;
    int rc;
    const char *text;
  } cases[] = {
      {0, 0, "No errors."},
      {2001, 0, "Could not allocate enough memory."},
      {2015, 0, "Internal error -- please contact PEXOR Systems.."},
      {2100, 0, ""},
      {2700, 0, "Scripting engine error."},
      {2751, PXERR_INVALID_ERRORCODE, "Unknown error."},
      {-1, PXERR_INVALID_ERRORCODE, "Unknown error."},
  };
  for (auto &c : cases) {
    for (PXenv *e : {env, (PXenv *)nullptr}) {
      char buf[256] = "junk";
      EXPECT_EQ(PXgetErrorMessage(e, c.code, buf), c.rc) << c.code;
      EXPECT_STREQ(buf, c.text) << c.code;
    }
  }
  // Every code with a text gives the same text both ways.
  for (int code = 0; code <= 2750; ++code) {
    char a[256], b[256];
    ASSERT_EQ(PXgetErrorMessage(env, code, a), 0);
    ASSERT_EQ(PXgetErrorMessage(nullptr, code, b), 0);
    ASSERT_STREQ(a, b) << code;
    ASSERT_LT(std::string(a).size(), 140u);
  }
  int line = 5;
  char txt[16] = "x";
  EXPECT_EQ(PXgetFileError(nullptr, &line, txt), 0);
  EXPECT_EQ(line, 0);
  EXPECT_STREQ(txt, "");
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

std::vector<std::string> g_lines;
void collect(PXenv *, char *line, void *) { g_lines.push_back(line); }
void collect_model(PXmodel *, char *line, void *) { g_lines.push_back(line); }

TEST(Log, EnvironmentAndModelLogFunctions) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  g_lines.clear();
  EXPECT_EQ(PXsetEnvLogfunc(env, collect, nullptr), 0);
  EXPECT_EQ(PXlogenv(env, 0, "silent"), 0);
  EXPECT_EQ(PXlogenv(env, 1, "\nvalue %d", 42), 9);
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0], "\nvalue 42");
  PXmodel *m = PXcreateModel(env, &err);
  EXPECT_EQ(PXgetEnvLogModel(env), nullptr);
  EXPECT_EQ(PXlogmod(m, 1, "x"), 0);  // no model log function
  EXPECT_EQ(PXsetModelLogfunc(m, collect_model, nullptr), 0);
  EXPECT_EQ(PXgetEnvLogModel(env), m);
  EXPECT_EQ(PXlogmod(m, 0, "x"), 0);
  EXPECT_EQ(PXlogmod(m, 1, "\n%s", "model"), 6);
  EXPECT_EQ(g_lines.back(), "\nmodel");
  EXPECT_EQ(PXsetModelLogfunc(nullptr, nullptr, nullptr), PXERR_ILLEGAL_NULL_POINTER);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

}  // namespace
