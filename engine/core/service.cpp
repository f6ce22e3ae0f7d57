/*
 * service.cpp - wrappers of the optimization library used by the engine core:
 * environment and model handles, error texts, parameters, version and the
 * calendar base date, and the failure report of a library call.
 *
 * A library routine this build does not carry is answered with
 * PXW_UNAVAILABLE, reported like any failing call; no wrapper ever pretends a
 * call succeeded.
 */
#include <cstring>

#include "core.h"
#include "service.h"
#include "pexor.h"

namespace {
pPXenv env_of(TVQTYPE *t) { return reinterpret_cast<pPXenv>(t->pxEnv); }
pPXmodel model_of(TVQTYPE *t) { return reinterpret_cast<pPXmodel>(t->pxModel); }
}  // namespace

int32_t CREATEPEXOR(TVQTYPE *t) {
  t->pxModel = 0;
  if (t->pxEnv != 0) (void)pxw_delete_env(t);
  int err = 0;
  pPXenv env = PXcreateEnv(&err, nullptr);
  if (err != 0 || !env) {
    t->pxEnv = 0;
    return 0;
  }
  t->pxEnv = reinterpret_cast<intptr_t>(env);
  return 1;
}

int32_t pxw_delete_env(TVQTYPE *t) {
  pPXenv env = env_of(t);
  int rc = PXdeleteEnv(&env);
  t->pxEnv = reinterpret_cast<intptr_t>(env);
  return rc;
}

intptr_t pxw_create_model(TVQTYPE *t, int32_t *err) {
  int e = 0;
  pPXmodel m = PXcreateModel(env_of(t), &e);
  *err = e;
  return reinterpret_cast<intptr_t>(m);
}

int32_t pxw_delete_model(TVQTYPE *t) {
  pPXmodel m = model_of(t);
  int rc = PXdeleteModel(&m);
  t->pxModel = reinterpret_cast<intptr_t>(m);
  return rc;
}

void pxw_get_version_info(char *version, char *build) { PXgetVersionInfo(version, build); }

int32_t pxw_get_error_message(TVQTYPE *t, int32_t *code, char *text) {
  return PXgetErrorMessage(env_of(t), *code, text);
}

int32_t pxw_set_x_solver_library(TVQTYPE *t, int32_t *kind, const char *name) {
  (void)t, (void)kind, (void)name;
  return PXW_UNAVAILABLE;
}

int32_t pxw_set_env_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  return PXsetEnvIntParameter(env_of(t), *id, *value);
}

int32_t pxw_set_env_dou_parameter(TVQTYPE *t, int32_t *id, double *value) {
  return PXsetEnvDouParameter(env_of(t), *id, *value);
}

int32_t pxw_set_model_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  return PXsetModelIntParameter(model_of(t), *id, *value);
}

int32_t pxw_set_model_dou_parameter(TVQTYPE *t, int32_t *id, double *value) {
  return PXsetModelDouParameter(model_of(t), *id, *value);
}

int32_t pxw_set_model_stoc_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  return PXsetModelStocIntParameter(model_of(t), *id, *value);
}

int32_t pxw_set_model_stoc_dou_parameter(TVQTYPE *t, int32_t *id, double *value) {
  return PXsetModelStocDouParameter(model_of(t), *id, *value);
}

int32_t pxw_get_model_int_parameter(TVQTYPE *t, int32_t *id, int32_t *value) {
  return PXgetModelIntParameter(model_of(t), *id, value);
}

int32_t pxw_read_model_parameter(TVQTYPE *t, const char *file) {
  return PXreadModelParameter(model_of(t), const_cast<char *>(file));
}

int32_t pxw_write_model_parameter(TVQTYPE *t, const char *file) {
  return PXwriteModelParameter(model_of(t), const_cast<char *>(file));
}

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
  // Message 191 shows its routine name from the first text slot.
  core_setfield(t->msg.text1, 800, routine);
  int32_t reported = 0, c = code;
  CHKPXERR(t, &c, &reported);
}
