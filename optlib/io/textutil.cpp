// Small text and path helpers shared by the file formats and the rest of the
// library: extension change, substring replacement, null-safe comparisons,
// character classes, the number-text check and the whole-file loader.
#include <cstdlib>
#include <cstring>
#include <string>

#include "io/io.h"

extern "C" {

void pxi_change_ext(char *dst, const char *path, const char *ext) {
  if (!dst || !path || !ext) return;
  size_t plen = std::strlen(path);
  std::memmove(dst, path, plen + 1);
  char *dot = std::strrchr(dst, '.');
  bool ext_has_dot = std::strchr(ext, '.') != nullptr;
  if (dot) {
    if (ext_has_dot)
      std::strcpy(dot, ext);
    else
      std::strcpy(dot + 1, ext);
  } else {
    if (!ext_has_dot) std::strcat(dst, ".");
    std::strcat(dst, ext);
  }
}

char *pxi_str_replace(const char *s1, const char *s2, const char *s3) {
  if (!s1 || !s2 || !s3) return nullptr;
  size_t l1 = std::strlen(s1), l2 = std::strlen(s2), l3 = std::strlen(s3);
  if (l1 == 0 || l2 == 0) return const_cast<char *>(s1);
  size_t count = 0;
  for (const char *p = std::strstr(s1, s2); p; p = std::strstr(p + l2, s2)) ++count;
  if (count == 0) return const_cast<char *>(s1);
  // new length = l1 - count*l2 + count*l3, checked for overflow
  size_t base = l1 - count * l2;
  if (l3 != 0 && count > (static_cast<size_t>(-1) - base - 1) / l3) return nullptr;
  size_t nlen = base + count * l3;
  char *out = static_cast<char *>(std::malloc(nlen + 1));
  if (!out) return nullptr;
  char *d = out;
  const char *src = s1;
  for (const char *p = std::strstr(src, s2); p; p = std::strstr(src, s2)) {
    std::memcpy(d, src, p - src);
    d += p - src;
    std::memcpy(d, s3, l3);
    d += l3;
    src = p + l2;
  }
  std::strcpy(d, src);
  return out;
}

int pxi_strncmp(const char *a, const char *b, size_t n) {
  if (!a || !b) return -1;
  return std::strncmp(a, b, n);
}

int pxi_strcmp(const char *a, const char *b) {
  if (!a || !b) return -1;
  const unsigned char *x = reinterpret_cast<const unsigned char *>(a);
  const unsigned char *y = reinterpret_cast<const unsigned char *>(b);
  while (*x && *x == *y) ++x, ++y;
  if (*x < *y) return -1;
  return *x > *y ? 1 : 0;
}

int pxi_char_in(int c, const char *text) {
  if (!text) return 0;
  for (; *text; ++text)
    if (*text == static_cast<char>(c)) return 1;
  return 0;
}

int pxi_isDelim(int c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ';'; }

int pxi_check_number_text(const char *text) {
  if (!text) return 0;
  while (*text == ' ') ++text;
  for (; *text; ++text) {
    char c = *text;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' ||
        c == 'd' || c == 'D')
      continue;
    return 2003;
  }
  return 0;
}

int pxi_read_text_file(pPXenv env, const char *name, char **out, long *len) {
  if (!out) return 2010;
  *out = nullptr;
  pxs_stream_t *s = pxs_open(env, name, "r");
  if (!s) return 2002;
  char line[1026];
  long total = 0;
  while (pxs_getc(env, line, 1026, s)) total += static_cast<long>(std::strlen(line));
  (void)pxs_close(env, s);
  if (len) *len = total;
  char *buf = static_cast<char *>(std::malloc(total + 1));
  if (!buf) return 2001;
  s = pxs_open(env, name, "r");
  if (!s) {
    std::free(buf);
    return 2002;
  }
  long at = 0;
  while (pxs_getc(env, line, 1026, s)) {
    long l = static_cast<long>(std::strlen(line));
    if (at + l > total) l = total - at;  // the file grew between the passes
    std::memcpy(buf + at, line, l);
    at += l;
  }
  buf[at] = '\0';
  if (len) *len = at;
  (void)pxs_close(env, s);
  *out = buf;
  return 0;
}

}  // extern "C"
