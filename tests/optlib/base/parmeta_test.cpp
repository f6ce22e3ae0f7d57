// Parameter metadata: names, identifiers, keyword search and ranges.
#include <gtest/gtest.h>

#include <cstring>

#include "base/env.h"
#include "base/model.h"
#include "pexor.h"

namespace {

TEST(ParMeta, NamesIdsSearchAndRanges) {
  int err = 0;
  PXenv *env = PXcreateEnv(&err, nullptr);
  PXmodel *m = PXcreateModel(env, &err);
  EXPECT_EQ(PXgetParamCount(env, 1), 460);
  EXPECT_EQ(PXgetParamCount(nullptr, 1), 0);
  char buf[128] = "untouched";
  EXPECT_EQ(PXgetParamMacroName(env, PX_IPARAM_LP_SCALE, buf), 0);
  EXPECT_STREQ(buf, "PX_IPARAM_LP_SCALE");
  std::strcpy(buf, "untouched");
  EXPECT_EQ(PXgetParamMacroName(env, 31337, buf), 0);
  EXPECT_STREQ(buf, "untouched");
  EXPECT_EQ(PXgetParamMacroName(nullptr, 1, buf), PXERR_ILLEGAL_NULL_POINTER);
  int type = 0, id = 0;
  EXPECT_EQ(PXgetParamMacroID(env, (char *)"px_dparam_solver_feastol", &type, &id), 0);
  EXPECT_EQ(id, PX_DPARAM_SOLVER_FEASTOL);
  EXPECT_EQ(type, PX_DOUBLE_PARAMETER_TYPE);
  EXPECT_EQ(PXgetParamMacroID(env, (char *)"PX_IPARAM_SPLEX_SCALE", &type, &id), 0);  // former name
  EXPECT_EQ(id, PX_IPARAM_LP_SCALE);
  EXPECT_EQ(PXgetParamMacroID(env, (char *)"PX_NOTHING", &type, &id), PXERR_INVALID_PARAMETER);
  // Enumerate every parameter whose name holds "_GA_".
  int pos = 0, n = 0;
  for (;;) {
    ASSERT_EQ(PXsearchParamHasKeyword(env, (char *)"_GA_", &pos, &id), 0);
    if (id < 0) break;
    ++n;
    ++pos;
  }
  EXPECT_EQ(n, 27);
  pos = 0;
  ASSERT_EQ(PXsearchParamHasKeyword(env, (char *)"4029", &pos, &id), 0);
  EXPECT_EQ(id, PX_IPARAM_LP_SCALE);
  pos = 460;
  EXPECT_EQ(PXsearchParamHasKeyword(env, (char *)"4029", &pos, &id), PXERR_INDEX_OUT_OF_RANGE);
  int lo = -5, hi = -5;
  ASSERT_EQ(PXgetIntParameterRange(m, PX_IPARAM_LP_OPRFREE, &lo, &hi), 0);
  EXPECT_EQ(hi, 255);
  ASSERT_EQ(PXgetIntParameterRange(m, PX_IPARAM_LP_SCALE, &lo, &hi), 0);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 3);
  EXPECT_EQ(PXgetIntParameterRange(m, PX_IPARAM_DEFAULT_SEED, &lo, &hi), PXERR_INFO_NOT_AVAILABLE);
  double dlo = 0, dhi = 0;
  ASSERT_EQ(PXgetDouParameterRange(m, PX_DPARAM_MIP_INTTOL, &dlo, &dhi), 0);
  EXPECT_EQ(dlo, 1e-10);
  EXPECT_LT(dhi, 0.5);
  EXPECT_EQ(PXdeleteEnv(&env), 0);
}

}  // namespace
