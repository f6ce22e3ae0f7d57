// Allocation helpers (every failure becomes 2001), the re-based resize of name
// pointer arrays, and the small text helpers of the library.
#include "alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pexor.h"

namespace {

// Guard against byte counts that overflow.
bool byte_count(long n, size_t elem, size_t *bytes) {
  if (n < 0) return false;
  if ((size_t)n > SIZE_MAX / elem) return false;
  *bytes = (size_t)n * elem;
  return true;
}

template <typename T>
int alloc_n(T **p, long n, bool zero) {
  if (!p) return PXERR_ILLEGAL_NULL_POINTER;
  if (n == 0) {
    *p = nullptr;
    return 0;
  }
  size_t bytes;
  if (!byte_count(n, sizeof(T), &bytes)) {
    *p = nullptr;
    return PXERR_OUT_OF_MEMORY;
  }
  void *b = zero ? std::calloc((size_t)n, sizeof(T)) : std::malloc(bytes);
  *p = (T *)b;
  if (!b) return PXERR_OUT_OF_MEMORY;
  return 0;
}

template <typename T>
int realloc_n(T **p, long n) {
  if (!p) return PXERR_ILLEGAL_NULL_POINTER;
  if (n == 0) {
    if (*p) {
      std::free(*p);
    }
    *p = nullptr;
    return 0;
  }
  if (!*p) return alloc_n(p, n, false);
  size_t bytes;
  if (!byte_count(n, sizeof(T), &bytes)) return PXERR_OUT_OF_MEMORY;
  void *b = std::realloc(*p, bytes);
  if (!b) return PXERR_OUT_OF_MEMORY;
  *p = (T *)b;
  return 0;
}

}  // namespace

void pxi_free_block(void *block) {
  if (block) {
    std::free(block);
  }
}

int pxi_calloc_chars(char **p, long n, const char *, int) { return alloc_n(p, n, true); }
int pxi_malloc_chars(char **p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_realloc_chars(char **p, long n, const char *, int) { return realloc_n(p, n); }
int pxi_calloc_ptrs(void ***p, long n, const char *, int) { return alloc_n(p, n, true); }
int pxi_malloc_ptrs(void ***p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_realloc_ptrs(void ***p, long n, const char *, int) { return realloc_n(p, n); }
int pxi_malloc_names(char ***p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_calloc_doubles(double **p, long n, const char *, int) { return alloc_n(p, n, true); }
int pxi_malloc_doubles(double **p, long n) { return alloc_n(p, n, false); }
int pxi_realloc_doubles(double **p, long n, const char *, int) { return realloc_n(p, n); }
int pxi_calloc_ints(int **p, long n, const char *, int) { return alloc_n(p, n, true); }
int pxi_malloc_ints(int **p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_realloc_ints(int **p, long n, const char *, int) { return realloc_n(p, n); }
int pxi_malloc_words(int **p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_malloc_words_b(int **p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_malloc_words_c(int **p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_malloc_words_d(int **p, long n, const char *, int) { return alloc_n(p, n, false); }
int pxi_realloc_words(int **p, long n, const char *, int) { return realloc_n(p, n); }
int pxi_realloc_words_c(int **p, long n, const char *, int) { return realloc_n(p, n); }

// Rebuilds an array of name pointers relative to a moved text buffer: entry i
// keeps its distance from entry 0.
int pxi_realloc_names(char ***p, char *new_base, long old_n, long new_n, const char *f,
                      int line) {
  if (!p) return PXERR_ILLEGAL_NULL_POINTER;
  if (new_n == 0) {
    pxi_free(p);
    return 0;
  }
  if (!*p) return pxi_malloc_names(p, new_n, f, line);
  char **fresh = nullptr;
  int rc = pxi_malloc_names(&fresh, new_n, f, line);
  if (rc) return rc;
  char **old = *p;
  fresh[0] = new_base;
  long keep = old_n < new_n ? old_n : new_n;
  for (long i = 1; i < keep; ++i) fresh[i] = new_base + (old[i] - old[0]);
  pxi_free(p);
  *p = fresh;
  return 0;
}

char *pxi_strtok(char *text, const char *delims, char **cont) {
  char *s = text ? text : (cont ? *cont : nullptr);
  if (!s) return nullptr;
  s += std::strspn(s, delims);
  if (*s == '\0') return nullptr;
  char *end = s + std::strcspn(s, delims);
  if (*end) {
    *end = '\0';
    *cont = end + 1;
  } else {
    *cont = end;
  }
  return s;
}

char *pxi_itoa(int value, char *out, int base) {
  static const char digits[] = "0123456789abcdefghijklmnopqrstuv";
  char buf[40];
  int n = 0;
  if (base < 2 || base > 32) base = 10;
  long long v = value;
  bool neg = v < 0;
  if (neg) v = -v;
  do {
    buf[n++] = digits[v % base];
    v /= base;
  } while (v > 0);
  if (neg) buf[n++] = '-';
  for (int i = 0; i < n; ++i) out[i] = buf[n - 1 - i];
  out[n] = '\0';
  return out;
}

int pxi_platform_letter(char *letter) {
  if (letter) *letter = 'D';
  return 0;
}

int pxi_cmp_int_pair(const void *a, const void *b) {
  const int *x = (const int *)a, *y = (const int *)b;
  if (x[0] != y[0]) return x[0] > y[0] ? 1 : -1;
  return x[1] > y[1] ? 1 : -1;
}

namespace {
// Splits at the later of the last backslash and the last slash.
char *last_separator(char *s) {
  char *b = std::strrchr(s, '\\');
  char *f = std::strrchr(s, '/');
  return b > f ? b : f;
}
void lower_ascii(char *s) {
  for (; *s; ++s)
    if (*s >= 'A' && *s <= 'Z') *s = (char)(*s - 'A' + 'a');
}
void copy_path(char *dst, const char *src) {
  std::strncpy(dst, src, 255);
  dst[255] = '\0';
}
}  // namespace

extern "C" PXAPI int PXbreakPathName(const char *path, char *dirname, char *filename,
                                     char *dir) {
  if (!path || !filename) return PXERR_ILLEGAL_NULL_POINTER;
  char buf[256];
  copy_path(buf, path);
  char *sep = last_separator(buf);
  if (!sep) {
    std::strcpy(filename, buf);
    if (dirname) std::strcpy(dirname, ".");
    if (dir) std::strcpy(dir, ".");
    return 0;
  }
  std::strcpy(filename, sep + 1);
  *sep = '\0';
  if (dir) std::strcpy(dir, buf);
  if (dirname) {
    char *s = std::strrchr(buf, '\\');
    if (!s) s = std::strrchr(buf, '/');
    std::strcpy(dirname, s ? s + 1 : ".");
    lower_ascii(dirname);
  }
  return 0;
}

extern "C" PXAPI int PXbreakFullPathName(const char *path, char *dir, char *filename) {
  if (!path || !dir || !filename) return 0;
  char buf[256];
  copy_path(buf, path);
  char *sep = last_separator(buf);
  if (!sep) {
    std::strcpy(filename, buf);
    std::strcpy(dir, ".");
  } else {
    std::strcpy(filename, sep + 1);
    *sep = '\0';
    std::strcpy(dir, buf);
  }
  lower_ascii(dir);
  return 0;
}
