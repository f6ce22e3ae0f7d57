// The host callbacks the API build of the engine imports. Until the API's
// environment record exists they answer as a host with no caller attached:
// no input, no interrupt, nothing to exchange.
#include "hostcb.h"

extern "C" {
int32_t GETCALLINPUT(intptr_t *, char *, int32_t, int32_t *length) {
  if (length) *length = 0;
  return 1;
}
int32_t USERINTERRUPT(intptr_t *, int32_t *flag) {
  if (flag) *flag = 0;
  return 1;
}
int32_t WINDOZ(void) { return 1; }
int32_t STATUPD(intptr_t *, int32_t *, int32_t *) { return 1; }
int32_t NWATSUPC(intptr_t *, int32_t *, double *) { return 1; }
int32_t WATSUPGEN(intptr_t *, int32_t *, double *) { return 1; }
int32_t SIGBOXF(const char *, int32_t) { return 1; }
int32_t SIGERROR(intptr_t *, int32_t *, const char *) { return 1; }
int32_t GETPTRVALS(intptr_t *, int32_t *, int32_t *, double *) { return 0; }
int32_t PUTPTRVALS(intptr_t *, int32_t *, int32_t *, double *) { return 0; }
int32_t PUTPTRSET(intptr_t *, int32_t *, int32_t *, const char *) { return 0; }
int32_t GETPTRNAMES(intptr_t *, int32_t *, int32_t *, int32_t *, char *, int32_t *lines, int32_t *total) {
  if (lines) *lines = 0;
  if (total) *total = 0;
  return 0;
}
}
