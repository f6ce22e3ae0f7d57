// Log output of the library: the environment's log function (PXlogenv) and the
// model's (PXlogmod), with their setters. Texts start with a line break rather
// than ending with one.
#include <cstdarg>
#include <cstdio>

#include "env.h"
#include "model.h"

namespace {
// Process-wide log function used when an environment has none (set by the
// hosts that embed the library; NULL by default).
PXenvLogfunc g_process_log = nullptr;
void *g_process_log_data = nullptr;
}  // namespace

int PXlogenv(pPXenv env, int level, const char *fmt, ...) {
  if (level == 0 || !fmt) return 0;
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  if (env && env->log_func) {
    env->log_func(env, buf, env->log_data);
  } else if (g_process_log) {
    g_process_log(env, buf, g_process_log_data);
  } else {
    int xlog = env && env->model_defaults ? env->model_defaults->xsolver_log_level : 0;
    if (xlog < 0 || level == 8) {
      std::fputs(buf, stdout);
      std::fflush(stdout);
    }
  }
  return n;
}

int PXlogmod(pPXmodel model, int enabled, const char *fmt, ...) {
  if (!enabled || !model || !model->log_fn || !fmt) return 0;
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  model->log_fn(model, buf, model->log_data);
  return n > 511 ? 511 : n;
}

int PXsetEnvLogfunc(pPXenv env, PXenvLogfunc fn, void *data) {
  if (!env) return PXERR_ILLEGAL_NULL_POINTER;
  env->log_func = fn;
  env->log_data = data;
  return 0;
}

// [lp: debug log setter] The process-wide function PXlogenv falls back to;
// it cannot be cleared once set (a null function is refused).
int PXsetDbgLogfunc(PXenvLogfunc fn, void *data) {
  if (!fn) return PXERR_ILLEGAL_NULL_POINTER;
  g_process_log = fn;
  g_process_log_data = data;
  return 0;
}

int PXsetModelLogfunc(pPXmodel model, PXmodelLogfunc fn, void *data) {
  if (!model) return PXERR_ILLEGAL_NULL_POINTER;
  model->log_fn = fn;
  model->log_data = data;
  return 0;
}
