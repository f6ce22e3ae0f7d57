// Allocation helpers and small text helpers shared by the whole library. Every
// allocation turns a failure into the error code 2001 instead of ending the
// program; callers pass the code on.
#ifndef PX_BASE_ALLOC_H
#define PX_BASE_ALLOC_H

#include <cstddef>

// Allocate (zeroed or uninitialised): count 0 stores NULL and returns 0; a
// failure stores NULL and returns 2001.
// Resize: count 0 frees and stores NULL; a NULL array is allocated; a failed
// resize returns 2001 and leaves the caller's array valid and in place.
[[nodiscard]] int pxi_calloc_chars(char **p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_chars(char **p, long n, const char *file, int line);
[[nodiscard]] int pxi_realloc_chars(char **p, long n, const char *file, int line);
[[nodiscard]] int pxi_calloc_ptrs(void ***p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_ptrs(void ***p, long n, const char *file, int line);
[[nodiscard]] int pxi_realloc_ptrs(void ***p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_names(char ***p, long n, const char *file, int line);
[[nodiscard]] int pxi_realloc_names(char ***p, char *new_base, long old_n, long new_n,
                                    const char *file, int line);
[[nodiscard]] int pxi_calloc_doubles(double **p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_doubles(double **p, long n);
[[nodiscard]] int pxi_realloc_doubles(double **p, long n, const char *file, int line);
[[nodiscard]] int pxi_calloc_ints(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_ints(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_realloc_ints(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_words(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_words_b(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_words_c(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_malloc_words_d(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_realloc_words(int **p, long n, const char *file, int line);
[[nodiscard]] int pxi_realloc_words_c(int **p, long n, const char *file, int line);

// Frees a block made by the helpers and clears the caller's pointer.
template <typename T>
inline void pxi_free(T **p) {
  extern void pxi_free_block(void *);
  if (p && *p) {
    pxi_free_block((void *)*p);
    *p = nullptr;
  }
}
void pxi_free_block(void *block);

// Convenience forms that pass the call site.
#define PXI_CALLOC_INTS(p, n) pxi_calloc_ints(&(p), (n), __FILE__, __LINE__)
#define PXI_MALLOC_INTS(p, n) pxi_malloc_ints(&(p), (n), __FILE__, __LINE__)
#define PXI_REALLOC_INTS(p, n) pxi_realloc_ints(&(p), (n), __FILE__, __LINE__)
#define PXI_CALLOC_DOUBLES(p, n) pxi_calloc_doubles(&(p), (n), __FILE__, __LINE__)
#define PXI_MALLOC_DOUBLES(p, n) pxi_malloc_doubles(&(p), (n))
#define PXI_REALLOC_DOUBLES(p, n) pxi_realloc_doubles(&(p), (n), __FILE__, __LINE__)
#define PXI_CALLOC_CHARS(p, n) pxi_calloc_chars(&(p), (n), __FILE__, __LINE__)
#define PXI_MALLOC_CHARS(p, n) pxi_malloc_chars(&(p), (n), __FILE__, __LINE__)
#define PXI_REALLOC_CHARS(p, n) pxi_realloc_chars(&(p), (n), __FILE__, __LINE__)

// Passes a non-zero status up to the caller.
#define PXI_CALL(expr)            \
  do {                            \
    int pxi_rc_ = (expr);         \
    if (pxi_rc_ != 0) return pxi_rc_; \
  } while (0)

// Re-entrant token splitter: the next token of text (or of the saved
// continuation when text is NULL), NULL when none is left.
char *pxi_strtok(char *text, const char *delims, char **cont);
// Integer to text in base 2..32; returns out.
char *pxi_itoa(int value, char *out, int base);
// Platform letter of this build ('D', 64-bit Linux); returns 0.
int pxi_platform_letter(char *letter);
// Name of the platform a letter stands for ("Linux 64x86" for 'D').
const char *pxi_platform_name(char letter);
// Sort comparator of int pairs: 1 when a > b, else -1 (never 0).
int pxi_cmp_int_pair(const void *a, const void *b);

#endif
