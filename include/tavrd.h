/*
 * tavrd.h - the callable modelling API (libtavrd20.so): a calling program
 * creates an environment, passes data addresses, runs command scripts through
 * the modelling engine and receives progress and errors through callbacks.
 */
#ifndef TAVRD_H
#define TAVRD_H

#include <stdint.h>

#if defined(__GNUC__)
#define TVQAPI __attribute__((visibility("default")))
#else
#define TVQAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif
#endif /* TAVRD_H */
