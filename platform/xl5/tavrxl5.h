/* tavrxl5.h - the spreadsheet link library's calls, as the engine makes them.
   The first argument of every call is the address of the link handle area kept
   in the engine state; texts are NUL-ended; numbers go by address. */
#ifndef TAVRXL5_H
#define TAVRXL5_H
#include <stdint.h>
#if defined(__GNUC__)
#define XLX_API __attribute__((visibility("default")))
#else
#define XLX_API
#endif
#ifdef __cplusplus
extern "C" {
#endif
XLX_API int32_t XLXINIT(void *link);
XLX_API int32_t XLXEXIT(void *link);
XLX_API int32_t XLXOPENFILE(void *link, const char *workbook);
XLX_API int32_t XLXGETNAMEOFACTIVEWORKBOOK(void *link, char *name800);
XLX_API int32_t XLXGETRANGEINFO(void *link, const char *range, char *text800, int32_t *loc1,
                                int32_t *loc2, int32_t *rows, int32_t *cols);
XLX_API int32_t XLXBUILDRANGE(void *link, char *text800, int32_t *loc1, int32_t *loc2, int32_t *rows,
                              int32_t *cols, char *range800);
XLX_API int32_t XLXGETCELLCOUNT(void *link, const char *range, int32_t *cells);
XLX_API int32_t XLXGETSET(void *link, const char *range, char *names, int32_t *capacity,
                          int32_t *width, int32_t *count);
XLX_API int32_t XLXGETVALUES(void *link, const char *range, double *values, int32_t *capacity,
                             int32_t *count, int32_t *cells, int32_t *overflow);
XLX_API int32_t XLXPUTVALUES(void *link, const char *range, const double *values, int32_t *count,
                             int32_t *cells);
XLX_API int32_t XLXPUTSET(void *link, const char *range, const char *names, int32_t *count,
                          int32_t *width, int32_t *cells);
XLX_API int32_t XLXPUTMIXED(void *link, const char *range, int32_t *count, const int32_t *kinds,
                            const void *const *values, int32_t *cells, int32_t *written);
#ifdef __cplusplus
}
#endif
#endif
