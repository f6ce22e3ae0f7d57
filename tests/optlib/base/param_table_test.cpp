// Invariants of the built-in parameter table and the dictionary operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "base/param_fields.h"
#include "base/partable.h"
#include "pexor.h"

namespace {

// Defaults that lie outside their table range on purpose.
bool default_may_leave_range(int id) {
  return id == PX_IPARAM_LP_SCALE || id == PX_IPARAM_MIP_PREHEU_LEVEL ||
         id == PX_IPARAM_MIP_SYMMETRY_MODE || id == PX_DPARAM_LP_DYNOBJFACT ||
         id == PX_DPARAM_MIP_MINABSOBJSTEP || id == PX_DPARAM_GOP_ABSOPTTOL ||
         (id >= 6600 && id <= 6649);
}

TEST(ParamTable, IdsUniqueSortedAndCounted) {
  pxi_builtin_table_prepare();
  ASSERT_EQ(pxi_builtin_param_count, 460);
  EXPECT_EQ(pxi_pardict_count(pxi_builtin_params), 460);
  std::set<int> ids;
  std::set<std::string> names;
  int n_int = 0, n_dbl = 0, n_tunable = 0;
  for (int i = 0; i < pxi_builtin_param_count; ++i) {
    const par_list_t &p = pxi_builtin_params[i];
    ASSERT_NE(p.xxx_szid, nullptr);
    EXPECT_TRUE(ids.insert(p.xxx_id).second) << p.xxx_szid;
    EXPECT_TRUE(names.insert(p.xxx_szid).second);
    if (i > 0) {
      EXPECT_LT(pxi_builtin_params[i - 1].xxx_id, p.xxx_id);
    }
    (p.xxx_type == PX_INT_PARAMETER_TYPE ? n_int : n_dbl)++;
    if (p.xxx_step >= 0) ++n_tunable;
    EXPECT_EQ(p.xxx_local, nullptr);
    if (p.xxx_class != 0 && !default_may_leave_range(p.xxx_id)) {
      EXPECT_GE(p.xxx_dfl, p.xxx_min) << p.xxx_szid;
      EXPECT_LE(p.xxx_dfl, p.xxx_max) << p.xxx_szid;
    }
  }
  EXPECT_EQ(n_int, 308);
  EXPECT_EQ(n_dbl, 152);
  EXPECT_EQ(n_tunable, 75);
  EXPECT_EQ(pxi_builtin_params[0].xxx_pos, PX_PARCLASS_ENV);
  // Terminating record.
  EXPECT_EQ(pxi_builtin_params[460].xxx_szid, nullptr);
  EXPECT_EQ(pxi_builtin_params[460].xxx_id, 0);
}

TEST(ParamTable, ClassesOfTheSpecialFamilies) {
  pxi_builtin_table_prepare();
  int env_only = 0, model_only = 0, none = 0;
  for (int i = 0; i < pxi_builtin_param_count; ++i) {
    int c = pxi_builtin_params[i].xxx_class & (1024 | 2048);
    if (pxi_builtin_params[i].xxx_class == 0) ++none;
    else if (c == 1024) ++env_only;
    else if (c == 2048) ++model_only;
  }
  EXPECT_EQ(env_only, 12);
  EXPECT_EQ(model_only, 6);
  EXPECT_EQ(none, 5);
  int err = 0;
  par_list_t *r = pxi_pardict_find_id(pxi_builtin_params, pxi_builtin_param_count,
                                      PX_IPARAM_NLP_QP_REFORM_LEVEL, &err);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->xxx_dfl, 31);
  EXPECT_EQ(r->xxx_val, 1);
}

// Every block field belongs to a table record of a matching kind.
TEST(ParamTable, BlockFieldsMatchRecords) {
  pxi_builtin_table_prepare();
  for (int i = 0; i < pxi_param_field_count(); ++i) {
    const pxi_param_field *f = pxi_param_field_at(i);
    par_list_t *r = pxi_pardict_find_id(pxi_builtin_params, pxi_builtin_param_count, f->id, nullptr);
    ASSERT_NE(r, nullptr) << f->id;
    if (std::strncmp(r->xxx_szid, "PX_DPARAM_", 10) == 0) {
      EXPECT_EQ(f->rep, PXI_REP_DOUBLE);
    }
  }
}

class Dict : public ::testing::Test {
 protected:
  void SetUp() override {
    pxi_builtin_table_prepare();
    ASSERT_EQ(pxi_pardict_copy(pxi_builtin_params, &d), 0);
    n = pxi_pardict_count(d);
  }
  void TearDown() override { pxi_pardict_free(&d); }
  par_list_t *d = nullptr;
  int n = 0;
};

TEST_F(Dict, SetAndGetFollowRangeClassAndType) {
  struct Case {
    int id;
    bool is_int;
    double v;
    int want;
  } cases[] = {
      {PX_IPARAM_LP_SCALE, true, -1, 0},  // default outside range is accepted
      {PX_IPARAM_LP_SCALE, true, 4, PXERR_PARAMETER_OUT_OF_RANGE},
      {PX_IPARAM_LP_SCALE, true, 3, 0},
      {PX_IPARAM_IIS_NUM_THREADS, true, 0, PXERR_UNABLE_TO_SET_PARAM},  // class 0
      {PX_IPARAM_OBJSENSE, true, 1, PXERR_UNABLE_TO_SET_PARAM},  // model-only in env dict
      {123456, true, 1, PXERR_INVALID_PARAMETER},
      {PX_IPARAM_LP_PRINTLEVEL, false, 1.0, PXERR_UNABLE_TO_SET_PARAM},  // type mismatch
      {PX_DPARAM_SOLVER_FEASTOL, false, NAN, PXERR_PARAMETER_OUT_OF_RANGE},
      {PX_DPARAM_SOLVER_FEASTOL, false, 1e-6, 0},
  };
  for (const Case &c : cases) {
    int rc = c.is_int ? pxi_pardict_set_int(d, n, c.id, (int)c.v)
                      : pxi_pardict_set_dou(d, n, c.id, c.v);
    EXPECT_EQ(rc, c.want) << c.id << " " << c.v;
  }
  int iv = 0;
  EXPECT_EQ(pxi_pardict_get_int(d, n, PX_IPARAM_LP_SCALE, &iv), 0);
  EXPECT_EQ(iv, 3);
  EXPECT_EQ(pxi_pardict_get_int(d, n, PX_IPARAM_IIS_NUM_THREADS, &iv), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(pxi_pardict_get_int(d, n, PX_IPARAM_OBJSENSE, &iv), PXERR_INFO_NOT_AVAILABLE);
  EXPECT_EQ(pxi_pardict_get_int(d, n, 123456, &iv), PXERR_INFO_NOT_AVAILABLE);
  // A model dictionary serves the model-only record.
  d[0].xxx_pos = PX_PARCLASS_MODEL;
  EXPECT_EQ(pxi_pardict_set_int(d, n, PX_IPARAM_OBJSENSE, -1), 0);
  EXPECT_EQ(pxi_pardict_get_int(d, n, PX_IPARAM_OBJSENSE, &iv), 0);
  EXPECT_EQ(iv, -1);
}

TEST_F(Dict, BindingReadsLiveValueAndCopyKeepsBindings) {
  int live = 7;
  ASSERT_EQ(pxi_pardict_bind(d, n, PX_IPARAM_LP_PRINTLEVEL, &live), 0);
  live = 3;  // changed behind the dictionary's back
  int v = 0;
  EXPECT_EQ(pxi_pardict_get_int(d, n, PX_IPARAM_LP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(pxi_pardict_set_int(d, n, PX_IPARAM_LP_PRINTLEVEL, 5), 0);
  EXPECT_EQ(live, 5);
  ASSERT_EQ(pxi_pardict_copy(pxi_builtin_params, &d), 0);
  live = 9;
  EXPECT_EQ(pxi_pardict_get_int(d, n, PX_IPARAM_LP_PRINTLEVEL, &v), 0);
  EXPECT_EQ(v, 9);
}

TEST_F(Dict, LookupsByScanBinarySearchAndName) {
  int err = -1;
  par_list_t *a = pxi_pardict_find_id(d, 0, PX_IPARAM_MIP_TIMLIM, &err);
  par_list_t *b = pxi_pardict_find_id(d, n, PX_IPARAM_MIP_TIMLIM, &err);
  EXPECT_EQ(a, b);
  ASSERT_NE(a, nullptr);
  std::vector<int> idx(n);
  pxi_pardict_name_index(d, n, idx.data());
  par_list_t *c = pxi_pardict_find_name(d, n, idx.data(), "px_iparam_lp_scale", &err);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->xxx_id, PX_IPARAM_LP_SCALE);
  EXPECT_EQ(pxi_pardict_find_name(d, n, idx.data(), "PX_NOPE", &err), nullptr);
  EXPECT_EQ(err, PXERR_INVALID_PARAMETER);
  EXPECT_EQ(pxi_pardict_id_of(d, n, nullptr, "PX_DPARAM_SOLVER_FEASTOL"), PX_DPARAM_SOLVER_FEASTOL);
  EXPECT_EQ(pxi_pardict_id_of(d, n, nullptr, "nothing"), -99);
  EXPECT_EQ(pxi_pardict_find_id(nullptr, 0, 1, &err), nullptr);
  EXPECT_EQ(err, PXERR_ILLEGAL_NULL_POINTER);
}

}  // namespace
