/*
 * service.cpp - wrappers of the optimization library used by the engine core:
 * environment and model handles, error texts, parameters, version and the
 * calendar base date, and the failure report of a library call.
 *
 * The library functions are bound as weak references with their C argument
 * lists, so an engine built against a library that does not (yet) carry a
 * function links and answers PXW_UNAVAILABLE for it instead of failing to
 * load; no wrapper ever pretends a call succeeded.
 */
#include <cstring>

#include "core.h"
#include "service.h"

extern "C" {
void *PXcreateEnv(int *err, char *unused) __attribute__((weak));
int PXdeleteEnv(void **env) __attribute__((weak));
void *PXcreateModel(void *env, int *err) __attribute__((weak));
int PXdeleteModel(void **model) __attribute__((weak));
void PXgetVersionInfo(char *version, char *build) __attribute__((weak));
int PXgetErrorMessage(void *env, int code, char *text) __attribute__((weak));
int PXsetXSolverLibrary(void *env, int kind, const char *name) __attribute__((weak));
int PXsetEnvIntParameter(void *env, int id, int value) __attribute__((weak));
int PXsetEnvDouParameter(void *env, int id, double value) __attribute__((weak));
int PXsetModelIntParameter(void *model, int id, int value) __attribute__((weak));
int PXsetModelDouParameter(void *model, int id, double value) __attribute__((weak));
int PXgetModelIntParameter(void *model, int id, int *value) __attribute__((weak));
int PXsetModelStocIntParameter(void *model, int id, int value) __attribute__((weak));
int PXsetModelStocDouParameter(void *model, int id, double value) __attribute__((weak));
int PXreadModelParameter(void *model, const char *file) __attribute__((weak));
int PXwriteModelParameter(void *model, const char *file) __attribute__((weak));
int PXdateSetBaseDate(int year, int month, int day) __attribute__((weak));
}

namespace {
void *env_of(TVQTYPE *t) { return reinterpret_cast<void *>(t->pxEnv); }
void *model_of(TVQTYPE *t) { return reinterpret_cast<void *>(t->pxModel); }
}  // namespace

int32_t CREATEPEXOR(TVQTYPE *t) {
  t->pxModel = 0;
  if (t->pxEnv != 0) (void)pxw_delete_env(t);
  if (!PXcreateEnv) {
    t->pxEnv = 0;
    return 0;
  }
  int err = 0;
  void *env = PXcreateEnv(&err, nullptr);
  if (err != 0 || !env) {
    t->pxEnv = 0;
    return 0;
  }
  t->pxEnv = reinterpret_cast<intptr_t>(env);
  return 1;
}

int32_t pxw_delete_env(TVQTYPE *t) {
  if (!PXdeleteEnv) return PXW_UNAVAILABLE;
  void *env = env_of(t);
  int rc = PXdeleteEnv(&env);
  t->pxEnv = reinterpret_cast<intptr_t>(env);
  return rc;
}

intptr_t pxw_create_model(TVQTYPE *t, int32_t *err) {
  if (!PXcreateModel) {
    *err = PXW_UNAVAILABLE;
    return 0;
  }
  int e = 0;
  void *m = PXcreateModel(env_of(t), &e);
  *err = e;
  return reinterpret_cast<intptr_t>(m);
}

int32_t pxw_delete_model(TVQTYPE *t) {
  if (!PXdeleteModel) return PXW_UNAVAILABLE;
  void *m = model_of(t);
  int rc = PXdeleteModel(&m);
  t->pxModel = reinterpret_cast<intptr_t>(m);
  return rc;
}

void pxw_get_version_info(char *version, char *build) {
  if (PXgetVersionInfo) {
    PXgetVersionInfo(version, build);
    return;
  }
  if (version) std::strcpy(version, "unavailable");
  if (build) std::strcpy(build, "unavailable");
}

int32_t pxw_get_error_message(TVQTYPE *t, int32_t *code, char *text) {
  if (!PXgetErrorMessage) return PXW_UNAVAILABLE;
  return PXgetErrorMessage(env_of(t), *code, text);
}

int32_t pxw_set_x_solver_library(TVQTYPE *t, int32_t *kind, const char *name) {
  if (!PXsetXSolverLibrary) return PXW_UNAVAILABLE;
  return PXsetXSolverLibrary(env_of(t), *kind, name);
}

int32_t pxw_set_env_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  if (!PXsetEnvIntParameter) return PXW_UNAVAILABLE;
  return PXsetEnvIntParameter(env_of(t), *id, *value);
}

int32_t pxw_set_env_dou_parameter(TVQTYPE *t, int32_t *id, double *value) {
  if (!PXsetEnvDouParameter) return PXW_UNAVAILABLE;
  return PXsetEnvDouParameter(env_of(t), *id, *value);
}

int32_t pxw_set_model_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  if (!PXsetModelIntParameter) return PXW_UNAVAILABLE;
  return PXsetModelIntParameter(model_of(t), *id, *value);
}

int32_t pxw_set_model_dou_parameter(TVQTYPE *t, int32_t *id, double *value) {
  if (!PXsetModelDouParameter) return PXW_UNAVAILABLE;
  return PXsetModelDouParameter(model_of(t), *id, *value);
}

int32_t pxw_set_model_stoc_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  if (!PXsetModelStocIntParameter) return PXW_UNAVAILABLE;
  return PXsetModelStocIntParameter(model_of(t), *id, *value);
}

int32_t pxw_set_model_stoc_dou_parameter(TVQTYPE *t, int32_t *id, double *value) {
  if (!PXsetModelStocDouParameter) return PXW_UNAVAILABLE;
  return PXsetModelStocDouParameter(model_of(t), *id, *value);
}

int32_t pxw_get_model_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  if (!PXgetModelIntParameter) return PXW_UNAVAILABLE;
  return PXgetModelIntParameter(model_of(t), *id, value);
}

int32_t pxw_read_model_parameter(TVQTYPE *t, const char *file) {
  if (!PXreadModelParameter) return PXW_UNAVAILABLE;
  return PXreadModelParameter(model_of(t), file);
}

int32_t pxw_write_model_parameter(TVQTYPE *t, const char *file) {
  if (!PXwriteModelParameter) return PXW_UNAVAILABLE;
  return PXwriteModelParameter(model_of(t), file);
}

void pxw_date_set_base_date(int32_t *year, int32_t *month, int32_t *day) {
  if (PXdateSetBaseDate) (void)PXdateSetBaseDate(*year, *month, *day);
}

int32_t pxw_stub_2029(void *, void *) { return 2029; }

void c_pack_names(char *buffer, int32_t *ends, char **names, int32_t count) {
  int32_t used = 0;
  for (int32_t i = 0; i < count; ++i) {
    const char *s = names[i];
    size_t n = std::strlen(s);
    std::memmove(buffer + used, s, n);
    used += (int32_t)n;
    ends[i] = used;
  }
}

void CHKPXERR(TVQTYPE *t, int32_t *code, int32_t *reported) {
  if (*code <= 0 || *reported == -1) return;
  t->msg.iarg[0] = *code;
  core_msg(t, 191);
  *reported = -1;
}

void core_pxfail(TVQTYPE *t, const char *routine, int32_t code) {
  core_setfield(t->msg.routineName, 800, routine);
  int32_t reported = 0, c = code;
  CHKPXERR(t, &c, &reported);
}
