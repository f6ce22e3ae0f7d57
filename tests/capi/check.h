/*
 * check.h - the one assertion of the C test programs: a failed check is
 * reported with its place and counted; main exits non-zero when any failed.
 */
#ifndef PX_TEST_CAPI_CHECK_H
#define PX_TEST_CAPI_CHECK_H

#include <stdio.h>

static int failures = 0;
#define CHECK(cond)                                                             \
  do {                                                                          \
    if (!(cond)) {                                                              \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                               \
    }                                                                           \
  } while (0)

#endif
