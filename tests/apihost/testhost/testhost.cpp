// The twelve callbacks the API build of the engine imports, recorded.
#include "../../engine/testhost/testhost.h"
#include "hostcb.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace testhost {
State &state() { static State s; return s; }
void reset() { state() = State(); }
int count(const std::string &name) { return (int)std::count(state().calls.begin(), state().calls.end(), name); }
}  // namespace testhost

static testhost::State &S() { return testhost::state(); }
static void rec(const char *name) { S().calls.emplace_back(name); }


extern "C" int32_t GETCALLINPUT(intptr_t *ctx, char *line, int32_t len, int32_t *length)
{ rec("GETCALLINPUT"); int n = 0;
  if (!S().input.empty()) { std::string l = S().input.front(); S().input.pop_front();
    n = (int)std::min<size_t>(l.size(), (size_t)*length); memcpy(line, l.data(), n); }
  *length = n; return 1; }
extern "C" int32_t USERINTERRUPT(intptr_t *ctx, int32_t *flag)
{ rec("USERINTERRUPT"); ++S().interruptCalls;
  *flag = (S().interruptAfter >= 0 && S().interruptCalls > S().interruptAfter) ? 1 : 0; return 1; }
extern "C" int32_t WINDOZ(void)
{ rec("WINDOZ"); return 1; }
extern "C" int32_t STATUPD(intptr_t *ctx, int32_t *code, int32_t *value)
{ rec("STATUPD"); return 1; }
extern "C" int32_t NWATSUPC(intptr_t *ctx, int32_t *ints, double *doubles)
{ rec("NWATSUPC"); return 1; }
extern "C" int32_t WATSUPGEN(intptr_t *ctx, int32_t *ints, double *doubles)
{ rec("WATSUPGEN"); return 1; }
extern "C" int32_t SIGBOXF(const char *text, int32_t len)
{ rec("SIGBOXF"); return 1; }
extern "C" int32_t SIGERROR(intptr_t *ctx, int32_t *number, const char *text)
{ rec("SIGERROR"); S().errors.emplace_back(*number, text ? text : ""); return 1; }
extern "C" int32_t GETPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values)
{ rec("GETPTRVALS"); return 1; }
extern "C" int32_t PUTPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values)
{ rec("PUTPTRVALS"); return 1; }
extern "C" int32_t PUTPTRSET(intptr_t *ctx, int32_t *index, int32_t *count, const char *chars)
{ rec("PUTPTRSET"); return 1; }
extern "C" int32_t GETPTRNAMES(intptr_t *ctx, int32_t *index, int32_t *maxLines, int32_t *width, char *buffer, int32_t *lines, int32_t *total)
{ rec("GETPTRNAMES"); *lines = 0; *total = 0; return 0; }
