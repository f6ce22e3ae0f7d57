// Database link library. No ODBC back end is available in this build: no link
// object can be made, so the engine reports that the database cannot be
// reached and goes on.
#include "tavrdb3.h"

#include <cstring>

namespace {
const char kNoLink[] = "Could not initialize database object.";
void say(char *msg, int32_t len) {
  if (msg && len > 0) {
    std::strncpy(msg, kNoLink, static_cast<size_t>(len) - 1);
    msg[len - 1] = '\0';
  }
}
}  // namespace

extern "C" {
int32_t ODBCINIT(intptr_t *handle) {
  if (handle) *handle = 0;
  return 0;
}
int32_t ODBCDSRC(intptr_t *, const char *, int32_t, const char *, int32_t, const char *, int32_t,
                 int32_t *status, char *msg, int32_t msgLen) {
  if (status) *status = 1;
  say(msg, msgLen);
  return 1;
}
int32_t ODBCEND(intptr_t *) { return 0; }
int32_t ODBCGETD(intptr_t *, double *, int32_t *, const char *, int32_t, const char *, int32_t,
                 int32_t *count, int32_t *needed, int32_t *, const char *, int32_t, const char *, int32_t,
                 int32_t *status, char *msg, int32_t msgLen) {
  if (count) *count = 0;
  if (needed) *needed = 0;
  if (status) *status = 1;
  say(msg, msgLen);
  return 1;
}
int32_t ODBCGETS(intptr_t *, char *, int32_t, int32_t *, int32_t *, const char *, int32_t, const char *,
                 int32_t, int32_t *count, int32_t *needed, int32_t *, const char *, int32_t, const char *,
                 int32_t, int32_t *status, char *msg, int32_t msgLen) {
  if (count) *count = 0;
  if (needed) *needed = 0;
  if (status) *status = 1;
  say(msg, msgLen);
  return 1;
}
int32_t ODBCPUTD(intptr_t *, const double *, int32_t *, const char *, int32_t, const char *, int32_t,
                 int32_t *, int32_t *placed, const char *, int32_t, const char *, int32_t, int32_t *,
                 int32_t *status, char *msg, int32_t msgLen) {
  if (placed) *placed = 0;
  if (status) *status = 1;
  say(msg, msgLen);
  return 1;
}
int32_t ODBCPUTS(intptr_t *, const char *, int32_t, int32_t *, int32_t *, const char *, int32_t,
                 const char *, int32_t, int32_t *, int32_t *placed, const char *, int32_t, const char *,
                 int32_t, int32_t *, int32_t *status, char *msg, int32_t msgLen) {
  if (placed) *placed = 0;
  if (status) *status = 1;
  say(msg, msgLen);
  return 1;
}
int32_t ODBCPUT(intptr_t *, const char *, int32_t *, const char *, int32_t *, const int32_t *,
                const void *const *, int32_t *, int32_t *rows, int32_t *written, char *msg) {
  if (rows) *rows = 0;
  if (written) *written = 0;
  if (msg) std::strcpy(msg, kNoLink);
  return 0;
}
}
