// The twelve host callbacks that the API build of the engine imports from this
// library, and the caller-side exports that register the caller's callbacks
// and read progress items inside them. The callbacks reach the environment
// through the engine's host-context word, which holds the environment's address.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "env.h"
#include "hostcb.h"

using tavrd::clearFpStatus;
using tavrd::envFromContext;

namespace {

// The caller address registered under a 1-based pointer index. Sets `bad`
// for an index outside the table (or a null address); a missing table is not
// bad: the callback then copies nothing and succeeds.
void *pointerAt(TvqEnv *env, const int32_t *index, bool &bad) {
  bad = false;
  if (env == nullptr || env->pointers == nullptr || env->pointerCount == 0) return nullptr;
  if (index == nullptr || *index < 1 || *index > env->pointerCount || env->pointers[*index - 1] == nullptr) {
    bad = true;
    return nullptr;
  }
  return env->pointers[*index - 1];
}

// Calls the caller's progress callback; true when it asks to stop.
bool askProgress(TvqEnv *env) {
  clearFpStatus();
  return env->progress(env, 0, env->progressData) != 0;
}

// Item slot filled by STATUPD for status codes 1..7.
constexpr int kStatusItem[8] = {-1, 0, 3, 5, 1, 6, 4, 2};

}  // namespace

extern "C" {

int32_t GETCALLINPUT(intptr_t *ctx, char *line, int32_t, int32_t *length) {
  if (length == nullptr) return 0;
  int32_t capacity = *length;
  *length = 0;
  TvqEnv *env = envFromContext(ctx);
  if (env == nullptr || env->cursor == nullptr || line == nullptr) return 0;
  const char *p = env->cursor;
  while (*p == '\r' || *p == '\n') ++p;
  int32_t n = 0;
  while (*p != '\0' && *p != '\r' && *p != '\n' && n < capacity) line[n++] = *p++;
  env->cursor = p;
  *length = n;
  return 0;
}

int32_t GETPTRNAMES(intptr_t *ctx, int32_t *index, int32_t *maxNames, int32_t *width, char *buffer,
                    int32_t *returned, int32_t *found) {
  if (returned != nullptr) *returned = 0;
  if (found != nullptr) *found = 0;
  bool bad = false;
  auto *text = static_cast<const char *>(pointerAt(envFromContext(ctx), index, bad));
  if (bad) return 1;
  if (text == nullptr) return 0;
  const int32_t maxN = maxNames != nullptr ? *maxNames : 0;
  const int32_t w = width != nullptr && *width > 0 ? *width : 0;
  int32_t count = 0, len = 0;
  char prev = '\n';
  auto pad = [&]() {
    if (count <= maxN && buffer != nullptr) {
      for (int32_t k = len; k < w; ++k) buffer[static_cast<size_t>(count - 1) * w + k] = ' ';
    }
  };
  for (const char *p = text; *p != '\0'; ++p) {
    char c = *p == '\r' ? '\n' : *p;
    if (c == ' ') continue;
    if (c == '\n') {
      if (prev != '\n') pad();
    } else if (prev == '\n') {
      ++count;
      len = 0;
    }
    if (c != '\n') {
      ++len;
      if (count <= maxN && len <= w && buffer != nullptr) buffer[static_cast<size_t>(count - 1) * w + len - 1] = c;
      if (len > w) len = w;
    }
    prev = c;
  }
  if (prev != '\n') pad();
  if (found != nullptr) *found = count;
  if (returned != nullptr) *returned = count < maxN ? count : maxN;
  clearFpStatus();
  return 0;
}

int32_t GETPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values) {
  bool bad = false;
  void *at = pointerAt(envFromContext(ctx), index, bad);
  if (bad) return 1;
  if (at != nullptr && count != nullptr && *count > 0 && values != nullptr)
    std::memcpy(values, at, sizeof(double) * static_cast<size_t>(*count));
  clearFpStatus();
  return 0;
}

int32_t PUTPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values) {
  bool bad = false;
  void *at = pointerAt(envFromContext(ctx), index, bad);
  if (bad) return 1;
  if (at != nullptr && count != nullptr && *count > 0 && values != nullptr)
    std::memcpy(at, values, sizeof(double) * static_cast<size_t>(*count));
  clearFpStatus();
  return 0;
}

int32_t PUTPTRSET(intptr_t *ctx, int32_t *index, int32_t *count, const char *chars) {
  bool bad = false;
  void *at = pointerAt(envFromContext(ctx), index, bad);
  if (bad) return 1;
  if (at != nullptr && count != nullptr && *count > 0 && chars != nullptr)
    std::memcpy(at, chars, static_cast<size_t>(*count));
  clearFpStatus();
  return 0;
}

int32_t SIGERROR(intptr_t *ctx, int32_t *number, const char *text) {
  TvqEnv *env = envFromContext(ctx);
  if (env == nullptr) return 0;
  const int num = number != nullptr ? *number : 0;
  const char *msg = text != nullptr ? text : "";
  if (env->error != nullptr) {
    clearFpStatus();
    env->error(env, env->errorData, num, msg);
  }
  if (env->error2 != nullptr) {
    // A BSTR: 32-bit byte count, then the characters widened one to one, then a 16-bit NUL.
    size_t n = std::strlen(msg);
    auto *block = static_cast<unsigned char *>(std::malloc(sizeof(uint32_t) + 2 * (n + 1)));
    if (block != nullptr) {
      uint32_t bytes = static_cast<uint32_t>(2 * n);
      std::memcpy(block, &bytes, sizeof bytes);
      auto *chars = reinterpret_cast<TvqOleChar *>(block + sizeof(uint32_t));
      for (size_t i = 0; i < n; ++i) chars[i] = static_cast<unsigned char>(msg[i]);
      chars[n] = 0;
      clearFpStatus();
      env->error2(env, env->error2Data, num, chars);
      std::free(block);
    }
  }
  clearFpStatus();
  return 0;
}

// Nothing blocks on a dialog here: the box's text becomes a console line.
int32_t SIGBOXF(const char *text, int32_t) {
  if (text != nullptr) {
    std::fwrite(text, 1, std::strlen(text), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  return 1;  // the box's OK answer
}

int32_t STATUPD(intptr_t *ctx, int32_t *code, int32_t *value) {
  TvqEnv *env = envFromContext(ctx);
  if (env == nullptr || env->progress == nullptr || code == nullptr) return 0;
  const int32_t c = *code;
  const int32_t v = value != nullptr ? *value : 0;
  if (c == 0 && v == 0) {
    for (int i = 0; i < 7; ++i) env->ints[i] = 0;
    env->interrupt = 0;
    return 0;
  }
  const int32_t a = c < 0 ? -c : c;
  if (a >= 1 && a <= 7) env->ints[kStatusItem[a]] = v;
  if (askProgress(env) && env->interrupt == 0) env->interrupt = 1;
  return 0;
}

int32_t WATSUPGEN(intptr_t *ctx, int32_t *ints, double *) {
  if (ints != nullptr) ints[5] = 0;
  TvqEnv *env = envFromContext(ctx);
  if (env == nullptr || env->progress == nullptr || ints == nullptr) return 0;
  env->ints[5] = ints[6];
  env->ints[6] = ints[7];
  env->ints[4] = ints[8];
  env->ints[2] = ints[9];
  ints[5] = askProgress(env) ? 1 : 0;
  return 0;
}

int32_t NWATSUPC(intptr_t *ctx, int32_t *ints, double *doubles) {
  if (ints != nullptr) ints[5] = 0;
  TvqEnv *env = envFromContext(ctx);
  if (env == nullptr || env->progress == nullptr || ints == nullptr || doubles == nullptr) return 0;
  env->ints[7] = ints[3];
  env->ints[8] = ints[4];
  for (int i = 0; i < tavrd::kDoubleItems; ++i) env->doubles[i] = doubles[i];
  ints[5] = askProgress(env) ? 1 : 0;
  return 0;
}

int32_t USERINTERRUPT(intptr_t *ctx, int32_t *flag) {
  TvqEnv *env = envFromContext(ctx);
  if (flag != nullptr) *flag = env != nullptr ? env->interrupt : 0;
  return 0;
}

// No message queue to look at: nothing is ever waiting.
int32_t WINDOZ(void) {
  clearFpStatus();
  return 0;
}

TVQAPI int PXsetCallbackSolverTvq(pTvqEnv env, TvqCallbackSolver callback, void *userData) {
  if (env == nullptr) return TVQ_ERR_NULL;
  env->progress = callback;
  env->progressData = userData;
  clearFpStatus();
  return TVQ_OK;
}

TVQAPI int PXsetCallbackErrorTvq(pTvqEnv env, TvqCallbackError callback, void *userData) {
  if (env == nullptr) return TVQ_ERR_NULL;
  env->error = callback;
  env->errorData = userData;
  clearFpStatus();
  return TVQ_OK;
}

TVQAPI int PXsetCallbackError2Tvq(pTvqEnv env, TvqCallbackError2 callback, void *userData) {
  if (env == nullptr) return TVQ_ERR_NULL;
  env->error2 = callback;
  env->error2Data = userData;
  clearFpStatus();
  return TVQ_OK;
}

TVQAPI int PXgetCallbackInfoTvq(pTvqEnv env, int item, void *result) {
  if (env == nullptr || result == nullptr) return TVQ_ERR_NULL;
  if (item < 0 || item >= tavrd::kItemCount) return TVQ_ERR_ITEM;
  int status = TVQ_OK;
  if (item < tavrd::kIntItems) {
    *static_cast<int *>(result) = env->ints[item];
  } else {
    double v = env->doubles[item - tavrd::kIntItems];
    if (v >= tavrd::kNotAvailable) status = TVQ_ERR_NOT_AVAIL;
    else *static_cast<double *>(result) = v;
  }
  clearFpStatus();
  return status;
}

TVQAPI int PXgetCallbackVarPrimalTvq(pTvqEnv env, const char *name, double *values) {
  if (env == nullptr || name == nullptr || values == nullptr) return TVQ_ERR_NULL;
  switch (GETVARPRIMAL(env->work, name, 0, values)) {
    case 0: return TVQ_OK;
    case 1: return TVQ_ERR_NO_VARIABLE;
    default: return TVQ_ERR_NOT_AVAIL;
  }
}

}  // extern "C"
