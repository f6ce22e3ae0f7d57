/*
 * runtime.h - the run-time support layer under the engine's routines:
 * 1-based element access by address or through a pointer cell, heap arrays
 * in pointer cells, file streams in handle cells, printf-style formatting,
 * environment and path queries, OpenMP queries and record sorting. Every
 * scalar argument is passed by reference; nothing keeps state.
 */
#ifndef TAVR_RUNTIME_H
#define TAVR_RUNTIME_H

#include <stdint.h>

void int_array_get(const int32_t *a, int32_t *i, int32_t *out);
void int_ptr_array_get(intptr_t *cell, int32_t *i, int32_t *out);
void int_array_put(int32_t *a, int32_t *i, int32_t *value);
void int_ptr_array_put(intptr_t *cell, int32_t *i, int32_t *value);
void dbl_array_get(const double *a, int32_t *i, double *out);
void dbl_ptr_array_get(intptr_t *cell, int32_t *i, double *out);
void dbl_array_put(double *a, int32_t *i, double *value);
void dbl_ptr_array_put(intptr_t *cell, int32_t *i, double *value);
void char_array_get(const char *a, int32_t *i, char *out);
void char_ptr_array_get(intptr_t *cell, int32_t *i, char *out);
void char_array_put(char *a, int32_t *i, char *value);
void char_ptr_array_put(intptr_t *cell, int32_t *i, char *value);

void c_iadd(intptr_t *a, intptr_t *b, intptr_t *out);
void c_store_int(void *x, intptr_t *out);
void c_free_ptr(intptr_t *cell);
int32_t c_realloc_ptr(intptr_t *cell, int64_t *bytes);
void c_noop(void);

void c_fmt_g16(double *value, char *buf);
void c_sprintf_dbl(const char *format, double *value, char *buf);
void c_sprintf_text(const char *format, intptr_t *arg, char *buf);
void c_fmt_truncated(int32_t *count, double *value, char *buf);
void c_append_int(char *buf, int32_t *value);
void c_fmt_version4(char *buf, int32_t *a, int32_t *b, int32_t *c, int32_t *d, const char *text);
void c_fmt_version3(char *buf, int32_t *a, int32_t *b, int32_t *c, const char *text);
int32_t c_int_width(int32_t *value, char *buf);

intptr_t c_fopen(const char *name, const char *mode);
int32_t c_fclose(intptr_t *cell);
char *c_fgets(char *buf, int32_t *capacity, intptr_t *cell);
int32_t c_feof(intptr_t *cell);
int32_t c_fputs_line(const char *text, intptr_t *cell);
int32_t c_fputs(const char *text, intptr_t *cell);
int32_t c_file_exists(const char *name);
char *c_fullpath(char *out, const char *name, int32_t *capacity);
int32_t c_program_dir(char *out, int32_t *length);
int32_t c_getenv(const char *name, char *out, int32_t *capacity);
int32_t c_stricmp(const char *a, const char *b);
int32_t c_strcmp(const char *a, const char *b);

int32_t omp_thread_num(void);
int32_t omp_max_threads(void);

/* Sort order: count doubles, 1-based record numbers, first the one sorting first. */
int32_t order_dbl_rows(int32_t *count, int32_t *n, const double *keys, double *order);
int32_t order_str_rows(int32_t *count, int32_t *n, const char *texts, double *order);
void sort_dbl_rows(int32_t *count, int32_t *n, const double *keys, int32_t *records);
int32_t cmp_dbl_rows(int32_t *a, int32_t *b, int32_t *n, const double *keys);
int32_t cmp_str_rows(int32_t *a, int32_t *b, int32_t *n, const char *const *texts);

#endif
