// The API's environment: create and delete, the log file, the table of caller
// addresses for @POINTER, and script runs through the engine's main entry.
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "env.h"

namespace tavrd {

void clearFpStatus() {
  if (std::fetestexcept(FE_ALL_EXCEPT) != 0) std::feclearexcept(FE_ALL_EXCEPT);
}

namespace {
thread_local TvqEnv *t_running = nullptr;
}

void setRunning(TvqEnv *env) { t_running = env; }

TvqEnv *envFromContext(const intptr_t *ctx) {
  if (ctx != nullptr && *ctx != 0) return reinterpret_cast<TvqEnv *>(*ctx);
  return t_running;
}

}  // namespace tavrd

using tavrd::clearFpStatus;

namespace {

// Progress items as a fresh environment has them: the two objective values
// that only a solver supplies start as not available.
void resetItems(TvqEnv *env) {
  for (int &v : env->ints) v = 0;
  env->doubles[0] = 0.0;
  env->doubles[1] = 0.0;
  env->doubles[2] = 1e40;
  env->doubles[3] = 1e40;
}

}  // namespace

extern "C" {

TVQAPI pTvqEnv PXcreateEnvTvq(void) {
  auto *env = static_cast<TvqEnv *>(std::calloc(1, sizeof(TvqEnv)));
  if (env == nullptr) return nullptr;
  int32_t size = SIZEOFTVQTYPE();
  env->work = static_cast<TVQTYPE *>(std::calloc(1, size > 0 ? static_cast<size_t>(size) : 1));
  if (env->work == nullptr) {
    std::free(env);
    return nullptr;
  }
  resetItems(env);
  env->pointers = nullptr;
  PXclearPointersTvq(env);
  INIT(env->work);
  clearFpStatus();
  return env;
}

TVQAPI int PXdeleteEnvTvq(pTvqEnv env) {
  if (env == nullptr) return TVQ_ERR_NULL;
  PXcloseLogFileTvq(env);
  if (env->work != nullptr) {
    DELETEPEXOR(env->work);
    std::free(env->work);
    env->work = nullptr;
  }
  PXclearPointersTvq(env);
  std::free(env);
  clearFpStatus();
  return TVQ_OK;
}

TVQAPI int PXopenLogFileTvq(pTvqEnv env, const char *fileName) {
  if (env == nullptr) return TVQ_ERR_NULL;
  if (env->logOpen) PXcloseLogFileTvq(env);
  if (fileName == nullptr) return TVQ_ERR_NULL;
  int32_t status = 1;
  DVRTOUT(env->work, fileName, static_cast<int32_t>(std::strlen(fileName)), &status);
  clearFpStatus();
  if (status != 0) return TVQ_ERR_LOG;
  env->logOpen = 1;
  return TVQ_OK;
}

TVQAPI int PXcloseLogFileTvq(pTvqEnv env) {
  if (env == nullptr) return TVQ_ERR_NULL;
  if (env->logOpen) {
    RVRTOUT(env->work);
    env->logOpen = 0;
  }
  clearFpStatus();
  return TVQ_OK;
}

TVQAPI int PXsetPointerTvq(pTvqEnv env, void *address, int *index) {
  if (env == nullptr || index == nullptr) {
    if (index != nullptr) *index = 0;
    return TVQ_ERR_NULL;
  }
  // The table grows by exactly one entry per registration.
  void *grown = std::realloc(env->pointers, sizeof(void *) * (static_cast<size_t>(env->pointerCount) + 1));
  if (grown == nullptr) {
    PXclearPointersTvq(env);
    *index = 0;
    return TVQ_ERR_FAILED;
  }
  env->pointers = static_cast<void **>(grown);
  env->pointers[env->pointerCount] = address;
  env->pointerCount += 1;
  *index = env->pointerCount;
  clearFpStatus();
  return TVQ_OK;
}

TVQAPI int PXclearPointersTvq(pTvqEnv env) {
  if (env == nullptr) return TVQ_ERR_NULL;
  std::free(env->pointers);
  env->pointers = nullptr;
  env->pointerCount = 0;
  clearFpStatus();
  return TVQ_OK;
}

TVQAPI int PXexecuteScriptTvq(pTvqEnv env, const char *script) {
  if (env == nullptr || script == nullptr) return TVQ_ERR_NULL;
  size_t n = std::strlen(script);
  env->script = static_cast<char *>(std::malloc(n + 1));
  if (env->script == nullptr) {
    clearFpStatus();
    return TVQ_ERR_FAILED;
  }
  std::memcpy(env->script, script, n + 1);
  env->cursor = env->script;
  // The engine keeps the cell's value as its host context and hands the
  // address of that word to every callback, which reads this record from it.
  env->contextCell = reinterpret_cast<intptr_t>(env);
  TvqEnv *outer = tavrd::envFromContext(nullptr);
  tavrd::setRunning(env);
  int32_t ran = TAVRO(env->work, &env->contextCell);
  tavrd::setRunning(outer);
  std::fflush(stdout);  // the engine's console lines are out when the run returns
  std::free(env->script);
  env->script = nullptr;
  env->cursor = nullptr;
  clearFpStatus();
  return ran != 0 ? TVQ_OK : TVQ_ERR_FAILED;
}

}  // extern "C"
