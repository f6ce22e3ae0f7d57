// The GUI build's own answers to the two data-address callbacks that only the
// callable API provides: the GUI has no named pointer texts to read or fill.
#include "hostcb.h"

extern "C" int32_t GETPTRNAMES(intptr_t *, int32_t *, int32_t *, int32_t *, char *, int32_t *lines,
                               int32_t *total) {
  if (lines) *lines = 0;
  if (total) *total = 0;
  return 1;
}

extern "C" int32_t PUTPTRSET(intptr_t *, int32_t *, int32_t *, const char *) { return 0; }
