/* tavrdb3.h - the database link library's calls, as the engine makes them.
   Arguments by reference; each text is followed by its length (ODBCPUT alone
   takes none). A positive status means failure, explained in the message
   buffer. */
#ifndef TAVRDB3_H
#define TAVRDB3_H
#include <stdint.h>
#if defined(__GNUC__)
#define DB3_API __attribute__((visibility("default")))
#else
#define DB3_API
#endif
#ifdef __cplusplus
extern "C" {
#endif
DB3_API int32_t ODBCINIT(intptr_t *handle);
DB3_API int32_t ODBCDSRC(intptr_t *handle, const char *dsn, int32_t dsnLen, const char *user, int32_t userLen,
                         const char *password, int32_t pwLen, int32_t *status, char *msg, int32_t msgLen);
DB3_API int32_t ODBCEND(intptr_t *handle);
DB3_API int32_t ODBCGETD(intptr_t *handle, double *values, int32_t *capacity, const char *table,
                         int32_t tableLen, const char *columns, int32_t colLen, int32_t *count,
                         int32_t *needed, int32_t *more, const char *e1, int32_t e1Len, const char *e2,
                         int32_t e2Len, int32_t *status, char *msg, int32_t msgLen);
DB3_API int32_t ODBCGETS(intptr_t *handle, char *names, int32_t namesLen, int32_t *capacity, int32_t *width,
                         const char *table, int32_t tableLen, const char *columns, int32_t colLen,
                         int32_t *count, int32_t *needed, int32_t *more, const char *e1, int32_t e1Len,
                         const char *e2, int32_t e2Len, int32_t *status, char *msg, int32_t msgLen);
DB3_API int32_t ODBCPUTD(intptr_t *handle, const double *values, int32_t *count, const char *table,
                         int32_t tableLen, const char *columns, int32_t colLen, int32_t *unused,
                         int32_t *placed, const char *e1, int32_t e1Len, const char *e2, int32_t e2Len,
                         int32_t *filout, int32_t *status, char *msg, int32_t msgLen);
DB3_API int32_t ODBCPUTS(intptr_t *handle, const char *names, int32_t namesLen, int32_t *count,
                         int32_t *width, const char *table, int32_t tableLen, const char *columns,
                         int32_t colLen, int32_t *unused, int32_t *placed, const char *e1, int32_t e1Len,
                         const char *e2, int32_t e2Len, int32_t *filout, int32_t *status, char *msg,
                         int32_t msgLen);
DB3_API int32_t ODBCPUT(intptr_t *handle, const char *table, int32_t *ncols, const char *columns,
                        int32_t *nvalues, const int32_t *kinds, const void *const *values, int32_t *filout,
                        int32_t *rows, int32_t *written, char *msg);
#ifdef __cplusplus
}
#endif
#endif
