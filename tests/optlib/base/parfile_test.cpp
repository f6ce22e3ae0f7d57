// Parameter files written and read back, for models and environments.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/env.h"
#include "base/model.h"
#include "pexor.h"

namespace {

std::string slurp(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ParFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pxparXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    int err = 0;
    env = PXcreateEnv(&err, nullptr);
    m = PXcreateModel(env, &err);
  }
  void TearDown() override {
    EXPECT_EQ(PXdeleteEnv(&env), 0);
    std::string cmd = "rm -rf " + dir;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string dir;
  PXenv *env = nullptr;
  PXmodel *m = nullptr;
};

TEST_F(ParFile, ModelSettingsRoundTripThroughAFile) {
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, 0), 0);
  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_SOLVER_FEASTOL, 1e-9), 0);
  ASSERT_EQ(PXsetModelIntParameter(m, PX_IPARAM_MIP_TIMLIM, 60), 0);
  ASSERT_EQ(PXsetModelDouParameter(m, PX_DPARAM_GA_CXOVER_PROB, 0.25), 0);
  std::string path = dir + "/run.par";
  ASSERT_EQ(PXwriteModelParameter(m, (char *)path.c_str()), 0);
  std::string text = slurp(path);
  EXPECT_EQ(text.rfind(std::string(79, '!') + "\n!\n! This is the parameter file for use with PEXOR API 1400.", 0), 0u);
  // Changed values are active lines, defaults are commented out, versions absent.
  EXPECT_NE(text.find("\nPX_IPARAM_LP_PRINTLEVEL                    = 0\n"), std::string::npos);
  EXPECT_NE(text.find("\nPX_DPARAM_SOLVER_FEASTOL                   = 1e-09\n"), std::string::npos);
  EXPECT_NE(text.find("\n!PX_IPARAM_SPLEX_REFACFRQ                   = 200\n"), std::string::npos);
  EXPECT_EQ(text.find("PX_IPARAM_VER_MAJOR"), std::string::npos);
  // The comma-separated log sits beside it with the name rule "run.par" -> "ru.param.csv".
  std::string csv = slurp(dir + "/ru.param.csv");
  EXPECT_NE(csv.find("PX_IPARAM_LP_PRINTLEVEL,"), std::string::npos);

  int err = 0;
  PXmodel *m2 = PXcreateModel(env, &err);
  ASSERT_EQ(PXreadModelParameter(m2, (char *)path.c_str()), 0);
  int v = -1;
  double d = 0;
  EXPECT_EQ(PXgetModelIntParameter(m2, PX_IPARAM_LP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(PXgetModelDouParameter(m2, PX_DPARAM_SOLVER_FEASTOL, &d), 0);
  EXPECT_EQ(d, 1e-9);
  EXPECT_EQ(PXgetModelIntParameter(m2, PX_IPARAM_MIP_TIMLIM, &v), 0);
  EXPECT_EQ(v, 60);
  EXPECT_EQ(PXgetModelDouParameter(m2, PX_DPARAM_GA_CXOVER_PROB, &d), 0);
  EXPECT_EQ(d, 0.25);
}

TEST_F(ParFile, ReaderTakesTheFirstExactActiveLine) {
  std::string path = dir + "/hand.par";
  {
    std::ofstream f(path);
    f << "!PX_IPARAM_LP_PRINTLEVEL = 7\n"
      << "  PX_IPARAM_LP_PRINTLEVEL   =   4\n"
      << "PX_IPARAM_LP_PRINTLEVEL = 5\n"
      << "px_iparam_mip_printlevel = 3\n"                   // case matters
      << "PX_IPARAM_LP_PRELEVEL_X = 1\n"                    // a longer name
      << "PX_DPARAM_SOLVER_OPTTOL = 2.5e-8\n";
  }
  ASSERT_EQ(PXreadModelParameter(m, (char *)path.c_str()), 0);
  int v = 0;
  double d = 0;
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_MIP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(PXgetModelIntParameter(m, PX_IPARAM_LP_PRELEVEL, &v), 0);
  EXPECT_EQ(v, 254);
  EXPECT_EQ(PXgetModelDouParameter(m, PX_DPARAM_SOLVER_OPTTOL, &d), 0);
  EXPECT_EQ(d, 2.5e-8);
  EXPECT_EQ(PXreadModelParameter(m, (char *)(dir + "/missing.par").c_str()), PXERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(PXreadModelParameter(m, nullptr), PXERR_ILLEGAL_NULL_POINTER);
}

TEST_F(ParFile, EnvironmentFileRoundTrip) {
  ASSERT_EQ(PXsetEnvIntParameter(env, PX_IPARAM_DEFAULT_SEED, 77), 0);
  std::string path = dir + "/env.par";
  ASSERT_EQ(PXwriteEnvParameter(env, (char *)path.c_str()), 0);
  std::string text = slurp(path);
  EXPECT_NE(text.find("for use with PEXOR API. Each line"), std::string::npos);
  EXPECT_NE(text.find("\nPX_IPARAM_DEFAULT_SEED                     = 77\n"), std::string::npos);
  EXPECT_EQ(text.find("PX_IPARAM_OBJSENSE"), std::string::npos);  // model-only
  int err = 0;
  PXenv *e2 = PXcreateEnv(&err, nullptr);
  ASSERT_EQ(PXreadEnvParameter(e2, (char *)path.c_str()), 0);
  int v = 0;
  EXPECT_EQ(PXgetEnvIntParameter(e2, PX_IPARAM_DEFAULT_SEED, &v), 0);
  EXPECT_EQ(v, 77);
  EXPECT_EQ(PXdeleteEnv(&e2), 0);
  EXPECT_EQ(PXwriteEnvParameter(env, (char *)"/nonexistent-dir/x.par"), PXERR_CANNOT_OPEN_FILE);
}

TEST_F(ParFile, AsciiDocTable) {
  std::string path = dir + "/params.adoc";
  ASSERT_EQ(PXwriteParameterAsciiDoc(env, (char *)path.c_str()), 0);
  std::string text = slurp(path);
  EXPECT_EQ(text.rfind("[cols=\"3*\", options=\"header\"] \n|===\n", 0), 0u);
  EXPECT_NE(text.find("|PX_IPARAM_OBJSENSE\n|Model\n"), std::string::npos);
  EXPECT_NE(text.find("|PX_IPARAM_DEFAULT_SEED\n|Environment\n"), std::string::npos);
  EXPECT_NE(text.find("|PX_IPARAM_LP_PRINTLEVEL\n|Environment,Model\n"), std::string::npos);
}

}  // namespace
