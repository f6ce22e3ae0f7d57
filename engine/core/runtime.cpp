/*
 * runtime.cpp - the run-time support layer: element access, heap arrays
 * in pointer cells, file streams, formatting, environment and path queries,
 * OpenMP queries, and the quicksort of record arrays used by the sorting
 * functions of the language.
 */
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <omp.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime.h"

void int_array_get(const int32_t *a, int32_t *i, int32_t *out) { *out = a[*i - 1]; }
void int_ptr_array_get(intptr_t *cell, int32_t *i, int32_t *out) { *out = reinterpret_cast<int32_t *>(*cell)[*i - 1]; }
void int_array_put(int32_t *a, int32_t *i, int32_t *value) { a[*i - 1] = *value; }
void int_ptr_array_put(intptr_t *cell, int32_t *i, int32_t *value) { reinterpret_cast<int32_t *>(*cell)[*i - 1] = *value; }
void dbl_array_get(const double *a, int32_t *i, double *out) { std::memcpy(out, a + (*i - 1), 8); }
void dbl_ptr_array_get(intptr_t *cell, int32_t *i, double *out) { std::memcpy(out, reinterpret_cast<double *>(*cell) + (*i - 1), 8); }
void dbl_array_put(double *a, int32_t *i, double *value) { std::memcpy(a + (*i - 1), value, 8); }
void dbl_ptr_array_put(intptr_t *cell, int32_t *i, double *value) { std::memcpy(reinterpret_cast<double *>(*cell) + (*i - 1), value, 8); }
void char_array_get(const char *a, int32_t *i, char *out) { *out = a[*i - 1]; }
void char_ptr_array_get(intptr_t *cell, int32_t *i, char *out) { *out = reinterpret_cast<char *>(*cell)[*i - 1]; }
void char_array_put(char *a, int32_t *i, char *value) { a[*i - 1] = *value; }
void char_ptr_array_put(intptr_t *cell, int32_t *i, char *value) { reinterpret_cast<char *>(*cell)[*i - 1] = *value; }

void c_iadd(intptr_t *a, intptr_t *b, intptr_t *out) { *out = *a + *b; }
void c_store_int(void *x, intptr_t *out) { *out = reinterpret_cast<intptr_t>(x); }
void c_free_ptr(intptr_t *cell) { std::free(reinterpret_cast<void *>(*cell)); }
int32_t c_realloc_ptr(intptr_t *cell, int64_t *bytes) {
  void *p = std::realloc(reinterpret_cast<void *>(*cell), (size_t)(*bytes > 0 ? *bytes : 1));
  if (!p) return 1;
  *cell = reinterpret_cast<intptr_t>(p);
  return 0;
}
void c_noop(void) {}

void c_fmt_g16(double *value, char *buf) {
  double v = *value == 0.0 ? 0.0 : *value;
  std::sprintf(buf, "%.16g", v);
}
void c_sprintf_dbl(const char *format, double *value, char *buf) {
  double v = *value == 0.0 ? 0.0 : *value;
  std::sprintf(buf, format, v);
}
void c_sprintf_text(const char *format, intptr_t *arg, char *buf) {
  std::sprintf(buf, format, reinterpret_cast<const char *>(*arg));
}
void c_fmt_truncated(int32_t *count, double *value, char *buf) {
  std::sprintf(buf, "%d large number(s) were truncated to a value of: %.3g", *count, *value);
}
void c_append_int(char *buf, int32_t *value) {
  std::string s = std::string(buf) + " " + std::to_string(*value);
  std::strcpy(buf, s.c_str());
}
void c_fmt_version4(char *buf, int32_t *a, int32_t *b, int32_t *c, int32_t *d, const char *text) {
  std::string head(buf);
  std::sprintf(buf, "%s %d.%d.%d.%d (%s)", head.c_str(), *a, *b, *c, *d, text);
}
void c_fmt_version3(char *buf, int32_t *a, int32_t *b, int32_t *c, const char *text) {
  std::string head(buf);
  std::sprintf(buf, "%s %d.%d.%d (%s)", head.c_str(), *a, *b, *c, text);
}
int32_t c_int_width(int32_t *value, char *buf) {
  std::sprintf(buf, "%-10d", *value);
  for (int32_t i = 0; i < 10; ++i)
    if (buf[i] == ' ') return i;
  return 10;
}

intptr_t c_fopen(const char *name, const char *mode) {
  std::string m;
  for (const char *p = mode; *p; ++p)
    if (*p != 't') m.push_back(*p);
  return reinterpret_cast<intptr_t>(std::fopen(name, m.c_str()));
}
int32_t c_fclose(intptr_t *cell) {
  if (*cell == 0) return -1;
  int32_t r = std::fclose(reinterpret_cast<FILE *>(*cell));
  if (r == 0) *cell = 0;
  return r;
}
char *c_fgets(char *buf, int32_t *capacity, intptr_t *cell) {
  return std::fgets(buf, *capacity, reinterpret_cast<FILE *>(*cell));
}
int32_t c_feof(intptr_t *cell) { return std::feof(reinterpret_cast<FILE *>(*cell)); }
int32_t c_fputs_line(const char *text, intptr_t *cell) {
  FILE *f = reinterpret_cast<FILE *>(*cell);
  if (std::fputs(text, f) < 0 || std::fputs("\n", f) < 0) return -1;
  return 0;
}
// An empty cell writes nothing: the solver log may be closed while the
// library still sends lines to it.
int32_t c_fputs(const char *text, intptr_t *cell) {
  if (*cell == 0) return 0;
  return std::fputs(text, reinterpret_cast<FILE *>(*cell)) < 0 ? -1 : 0;
}
int32_t c_file_exists(const char *name) {
  struct stat st;
  return stat(name, &st) == 0 ? 1 : 0;
}
char *c_fullpath(char *out, const char *name, int32_t *capacity) {
  char *r = realpath(name, nullptr);
  if (!r) return nullptr;
  if ((int32_t)std::strlen(r) >= *capacity) {
    std::free(r);
    return nullptr;
  }
  std::strcpy(out, r);
  std::free(r);
  return out;
}
int32_t c_program_dir(char *out, int32_t *length) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return 0;
  exe[n] = '\0';
  char *slash = std::strrchr(exe, '/');
  if (!slash) return 0;
  slash[1] = '\0';
  std::strcpy(out, exe);
  *length = (int32_t)std::strlen(out);
  return 1;
}
int32_t c_getenv(const char *name, char *out, int32_t *capacity) {
  const char *v = std::getenv(name);
  if (!v || (int32_t)std::strlen(v) >= *capacity) return 1;
  std::strcpy(out, v);
  return 0;
}
int32_t c_stricmp(const char *a, const char *b) { return strcasecmp(a, b); }
int32_t c_strcmp(const char *a, const char *b) {
  int r = std::strcmp(a, b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int32_t omp_thread_num(void) { return omp_get_thread_num(); }
int32_t omp_max_threads(void) { return omp_get_max_threads(); }

int32_t cmp_dbl_rows(int32_t *a, int32_t *b, int32_t *n, const double *keys) {
  for (int32_t c = 0; c < *n; ++c) {
    double x = keys[(size_t)(*a - 1) * *n + c], y = keys[(size_t)(*b - 1) * *n + c];
    if (x < y) return -1;
    if (x > y) return 1;
  }
  return 0;
}

int32_t cmp_str_rows(int32_t *a, int32_t *b, int32_t *n, const char *const *texts) {
  for (int32_t c = 0; c < *n; ++c) {
    int r = std::strcmp(texts[(size_t)(*a - 1) * *n + c], texts[(size_t)(*b - 1) * *n + c]);
    if (r != 0) return r < 0 ? -1 : 1;
  }
  return 0;
}

namespace {
/* Quicksort with the first element as pivot, in place over record numbers. */
template <class Cmp> void quicksort(int32_t *r, int32_t count, Cmp cmp) {
  while (count > 1) {
    int32_t pivot = r[0];
    int32_t j = 0, i = count;
    for (;;) {
      if (j < count) {
        ++j;
        while (j < count && cmp(r[j], pivot) < 0) ++j;
      }
      --i;
      while (cmp(r[i], pivot) > 0) --i;
      if (j < i) std::swap(r[j], r[i]);
      else break;
    }
    std::swap(r[j - 1], r[0]);
    quicksort(r, j - 1, cmp);
    r += j;
    count -= j;
  }
}
}  // namespace

void sort_dbl_rows(int32_t *count, int32_t *n, const double *keys, int32_t *records) {
  quicksort(records, *count, [&](int32_t a, int32_t b) { return cmp_dbl_rows(&a, &b, n, keys); });
}

int32_t order_dbl_rows(int32_t *count, int32_t *n, const double *keys, double *order) {
  std::vector<int32_t> r;
  try {
    r.resize((size_t)*count + 1);
  } catch (...) {
    return 0;
  }
  for (int32_t i = 0; i < *count; ++i) r[i] = i + 1;
  sort_dbl_rows(count, n, keys, r.data());
  for (int32_t i = 0; i < *count; ++i) order[i] = r[i];
  return 1;
}

int32_t order_str_rows(int32_t *count, int32_t *n, const char *texts, double *order) {
  std::vector<int32_t> r;
  std::vector<const char *> ptr;
  try {
    r.resize((size_t)*count + 1);
    ptr.resize((size_t)*count * *n + 1);
  } catch (...) {
    return 0;
  }
  const char *p = texts;
  for (size_t k = 0; k < (size_t)*count * *n; ++k) {
    ptr[k] = p;
    p += std::strlen(p) + 1;
  }
  for (int32_t i = 0; i < *count; ++i) r[i] = i + 1;
  quicksort(r.data(), *count, [&](int32_t a, int32_t b) { return cmp_str_rows(&a, &b, n, ptr.data()); });
  for (int32_t i = 0; i < *count; ++i) order[i] = r[i];
  return 1;
}
