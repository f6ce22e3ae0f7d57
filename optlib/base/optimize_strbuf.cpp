/*
 * optimize_strbuf.cpp - the growable text buffer in which reports of
 * unknown length are collected (doubling growth; a failed growth leaves the
 * buffer empty instead of failing the caller), and the local model-log
 * printer used beside it.
 */
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/model.h"
#include "base/optimize.h"

namespace {

constexpr int kInitialCapacity = 1024;

// Empties the buffer after a failed growth: no text, capacity 0, length 0.
void drop(pxi_strbuf *b) {
  std::free(b->text);
  b->text = nullptr;
  b->capacity = 0;
  b->length = 0;
}

// Makes room for need bytes (text plus terminator). 1 when there is room,
// 0 after a failed growth (the buffer is then empty).
int grow(pxi_strbuf *b, long long need) {
  if (need < b->capacity) return 1;
  long long cap = 2LL * b->capacity;
  if (cap < need) cap += need;
  if (cap > 2147483646LL) {
    drop(b);
    return 0;
  }
  char *t = static_cast<char *>(std::realloc(b->text, static_cast<size_t>(cap) + 1));
  if (!t) {
    drop(b);
    return 0;
  }
  if (b->length == 0) t[0] = '\0';
  b->text = t;
  b->capacity = static_cast<int>(cap);
  return 1;
}

// Formats at most size characters per try, doubling from 100; at is the
// offset where the text goes. The formatted length, or -1 after a failed
// growth.
int format_at(pxi_strbuf *b, int at, const char *fmt, va_list ap) {
  for (long long size = 100;; size *= 2) {
    if (!grow(b, at + size + 1)) return -1;
    va_list aq;
    va_copy(aq, ap);
    const int r = std::vsnprintf(b->text + at, static_cast<size_t>(size), fmt, aq);
    va_end(aq);
    if (r >= 0 && r < size) {
      b->length = at + r;
      return r;
    }
    if (r < 0 && size > (1LL << 30)) return -1;
  }
}

}  // namespace

pxi_strbuf *pxi_strbuf_new(const char *init) {
  auto *b = static_cast<pxi_strbuf *>(std::calloc(1, sizeof(pxi_strbuf)));
  if (!b) return nullptr;
  const size_t len = init ? std::strlen(init) : 0;
  if (len > 2147483646u) {
    std::free(b);
    return nullptr;
  }
  const int cap = len >= 1023 ? static_cast<int>(len) + 1 : kInitialCapacity;
  b->text = static_cast<char *>(std::calloc(static_cast<size_t>(cap), 1));
  if (!b->text) {
    std::free(b);
    return nullptr;
  }
  b->capacity = cap;
  if (len) std::memcpy(b->text, init, len);
  b->text[len] = '\0';
  b->length = static_cast<int>(len);
  return b;
}

void pxi_strbuf_append(pxi_strbuf *b, const char *s) {
  if (!b || !s) return;
  const size_t add = std::strlen(s);
  const long long need = static_cast<long long>(b->length) + add + 1;
  if (need < b->capacity && !b->text) return;  // an emptied buffer with room keeps nothing
  if (!grow(b, need)) return;
  std::memcpy(b->text + b->length, s, add + 1);
  b->length += static_cast<int>(add);
}

const char *pxi_strbuf_text(const pxi_strbuf *b) { return b ? b->text : nullptr; }

void pxi_strbuf_clear(pxi_strbuf *b) {
  if (!b) return;
  b->length = 0;
  if (b->text) b->text[0] = '\0';
}

void pxi_strbuf_free(pxi_strbuf *b) {
  if (!b) return;
  std::free(b->text);
  std::free(b);
}

int pxi_strbuf_length(const pxi_strbuf *b) { return b ? b->length : 0; }

int pxi_strbuf_reserve(pxi_strbuf *b, int size) {
  if (!b) return 0;
  if (size < b->capacity) return b->capacity;
  return grow(b, size);
}

int pxi_strbuf_putc(pxi_strbuf *b, char c) {
  if (!b || !grow(b, static_cast<long long>(b->length) + 2)) return 0;
  b->text[b->length++] = c;
  b->text[b->length] = '\0';
  return b->length;
}

void pxi_strbuf_set(pxi_strbuf *b, const char *s) {
  if (!b) return;
  pxi_strbuf_clear(b);
  if (!b->text && !grow(b, kInitialCapacity)) return;
  pxi_strbuf_append(b, s ? s : "");
}

void pxi_strbuf_append_n(pxi_strbuf *b, const char *s, int n) {
  if (!b || n <= 0 || !grow(b, static_cast<long long>(b->length) + n + 1)) return;
  // n characters of s; past its end the copy is zero bytes
  const size_t have = s ? strnlen(s, static_cast<size_t>(n)) : 0;
  if (have) std::memcpy(b->text + b->length, s, have);
  std::memset(b->text + b->length + have, 0, static_cast<size_t>(n) - have + 1);
  b->length += n;
}

void pxi_strbuf_prepend(pxi_strbuf *b, const char *s) {
  if (!b || !s) return;
  const size_t add = std::strlen(s);
  if (!grow(b, static_cast<long long>(b->length) + add + 1)) return;
  std::memmove(b->text + add, b->text, static_cast<size_t>(b->length) + 1);
  std::memcpy(b->text, s, add);
  b->length += static_cast<int>(add);
}

void pxi_strbuf_append_list(pxi_strbuf *b, int k, ...) {
  if (!b) return;
  va_list ap;
  va_start(ap, k);
  for (int i = 0; i < k; ++i) {
    const char *s = va_arg(ap, const char *);
    pxi_strbuf_append(b, s);
    if (!b->text) break;  // a failed growth ends the list
  }
  va_end(ap);
}

int pxi_strbuf_printf(pxi_strbuf *b, const char *fmt, ...) {
  if (!b || !fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  const int r = format_at(b, 0, fmt, ap);
  va_end(ap);
  return r < 0 ? 0 : r;
}

int pxi_strbuf_append_printf(pxi_strbuf *b, const char *fmt, ...) {
  if (!b || !fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  const int r = format_at(b, b->length, fmt, ap);
  va_end(ap);
  return r < 0 ? 0 : r;
}

char *pxi_strbuf_dup(const pxi_strbuf *b) {
  if (!b || !b->text) return nullptr;
  char *t = static_cast<char *>(std::malloc(static_cast<size_t>(b->capacity) + 1));
  if (!t) return nullptr;
  std::memcpy(t, b->text, static_cast<size_t>(b->length) + 1);
  return t;
}

char *pxi_strbuf_take(pxi_strbuf *b) {
  if (!b) return nullptr;
  char *t = b->text;
  b->text = static_cast<char *>(std::calloc(kInitialCapacity, 1));
  b->capacity = b->text ? kInitialCapacity : 0;
  b->length = 0;
  return t;
}

char *pxi_strbuf_detach(pxi_strbuf *b) {
  if (!b) return nullptr;
  char *t = b->text;
  std::free(b);
  return t;
}

int pxi_logmod_local(PXmodel *m, int flag, const char *fmt, ...) {
  if (!fmt || !flag || !m || !m->log_fn) return 0;
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return 0;
  m->log_fn(m, buf, m->log_data);
  return n > 511 ? 511 : n;
}
