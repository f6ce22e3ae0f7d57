/*
 * usrfn.h - the user-function library (libmyuser.so next to the running
 * program, export MYUSER) behind the language's @USER, and its fallback of
 * asking the user once for a constant.
 */
#ifndef TAVR_USRFN_H
#define TAVR_USRFN_H

#include <stdint.h>

#include "engine_export.h"

struct TVQTYPE;

/* Binds the library into tvq->myuserEntry / myuserHandle, or leaves them 0. */
void usrfn_load(TVQTYPE *tvq);
/* Same as usrfn_load with an explicit library path (tests, hosts). */
void load_myuser(TVQTYPE *tvq, const char *path);
void call_myuser(intptr_t entry, int32_t *n, double *values, double *result);
double USERFN(TVQTYPE *tvq, int32_t *n, double *values);
TVQ_EXPORT void FREELIBRARY(TVQTYPE *tvq);

#endif
