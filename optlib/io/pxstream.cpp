// Buffered text stream over a plain C FILE or a gzip file, so that the model
// readers read ".gz" files with the same code as plain ones.
#include <zlib.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/io.h"
#include "io/io_int.h"

namespace {

constexpr int kBufSize = 512;

// Scratch text shared by all streams: the last failure's reason.
char g_last_error[1024];

void set_error(pPXenv env, const char *fmt, ...) {
  char tmp[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(tmp, sizeof tmp, fmt, ap);
  va_end(ap);
  size_t n = std::strlen(tmp);
  if (n > 0 && tmp[n - 1] == '\n') tmp[n - 1] = '\0';
  std::memcpy(g_last_error, tmp, sizeof tmp);
  pxi_io_env_set_error(env, g_last_error);
}

bool is_gz_name(const char *name) {
  const char *dot = std::strrchr(name, '.');
  return dot && std::strcmp(dot, ".gz") == 0;
}

// Refills the buffer; returns bytes read, 0 at end, -1 on error.
int refill(pPXenv env, pxs_stream_t *s) {
  s->pos = 0;
  s->avail = 0;
  if (s->flags & PXS_NULLDEV) return 0;
  int got;
  if (s->flags & PXS_GZIP) {
    got = gzread(static_cast<gzFile>(s->handle), s->buf, kBufSize);
    if (got < 0) {
      int errnum = 0;
      const char *msg = gzerror(static_cast<gzFile>(s->handle), &errnum);
      if (errnum == Z_ERRNO)
        set_error(env, "%s", std::strerror(errno));
      else
        set_error(env, "%s", msg ? msg : "gzread failed");
      s->flags |= PXS_ERROR;
      return -1;
    }
  } else {
    FILE *f = static_cast<FILE *>(s->handle);
    got = static_cast<int>(std::fread(s->buf, 1, kBufSize, f));
    if (got == 0 && std::ferror(f)) {
      set_error(env, "%s", std::strerror(errno));
      s->flags |= PXS_ERROR;
      return -1;
    }
  }
  s->avail = got;
  return got;
}

}  // namespace

extern "C" {

// The environment record has no text field of its own for stream failures:
// the reason is kept here, one text per process, as the streams share it.
void pxi_io_env_set_error(pPXenv, const char *text) {
  if (text != g_last_error) std::snprintf(g_last_error, sizeof g_last_error, "%s", text);
}
const char *pxi_io_env_get_error(pPXenv) { return g_last_error; }

const char *pxs_last_error(pPXenv env) {
  const char *t = pxi_io_env_get_error(env);
  return t ? t : g_last_error;
}

pxs_stream_t *pxs_open(pPXenv env, const char *name, const char *mode) {
  if (!name || !mode) {
    set_error(env, "pxs_open: missing name or mode");
    return nullptr;
  }
  int flags = 0;
  if (!std::strcmp(mode, "r") || !std::strcmp(mode, "rb")) {
  } else if (!std::strcmp(mode, "w") || !std::strcmp(mode, "wb") || !std::strcmp(mode, "a") ||
             !std::strcmp(mode, "ab")) {
    flags |= PXS_OUTPUT;
  } else {
    // A bad mode text is a programming error; report it instead of ending the process.
    set_error(env, "Error: invalid mode string\n");
    return nullptr;
  }
  void *handle = nullptr;
  if (!std::strcmp(name, "/dev/null")) {
    flags |= PXS_NULLDEV;
  } else if (!std::strcmp(name, "/dev/stdin")) {
    flags |= PXS_STDSTREAM;
    handle = stdin;
  } else if (!std::strcmp(name, "/dev/stdout")) {
    flags |= PXS_STDSTREAM;
    handle = stdout;
  } else if (!std::strcmp(name, "/dev/stderr")) {
    flags |= PXS_STDSTREAM;
    handle = stderr;
  } else if (is_gz_name(name)) {
    const char *gm = mode;
    if (!std::strcmp(mode, "r")) gm = "rb";
    else if (!std::strcmp(mode, "w")) gm = "wb";
    else if (!std::strcmp(mode, "a")) gm = "ab";
    errno = 0;
    gzFile g = gzopen(name, gm);
    if (!g) {
      set_error(env, "%s", errno ? std::strerror(errno) : "gzopen failed");
      return nullptr;
    }
    handle = g;
    flags |= PXS_GZIP;
  } else {
    FILE *f = std::fopen(name, mode);
    if (!f) {
      set_error(env, "%s", std::strerror(errno));
      return nullptr;
    }
    handle = f;
  }
  auto *s = static_cast<pxs_stream_t *>(std::calloc(1, sizeof(pxs_stream_t)));
  unsigned char *buf = static_cast<unsigned char *>(std::calloc(kBufSize, 1));
  if (!s || !buf) {
    std::free(s);
    std::free(buf);
    if (flags & PXS_GZIP) gzclose(static_cast<gzFile>(handle));
    else if (handle && !(flags & PXS_STDSTREAM)) std::fclose(static_cast<FILE *>(handle));
    set_error(env, "Could not allocate enough memory.");
    return nullptr;
  }
  s->buf = buf;
  s->bufsize = kBufSize;
  s->flags = flags;
  s->handle = handle;
  return s;
}

int pxs_read(pPXenv env, pxs_stream_t *s, void *dst, int n) {
  if (!s || !dst) return -1;
  if (s->flags & PXS_OUTPUT) {
    set_error(env, "pxs_read: attempt to read from output stream\n");
    return -1;
  }
  if (n <= 0) {
    set_error(env, "pxs_read: nnn = %d; invalid parameter\n", n);
    return 0;
  }
  auto *out = static_cast<unsigned char *>(dst);
  int copied = 0;
  while (copied < n) {
    if (s->avail == 0) {
      int got = refill(env, s);
      if (got < 0) return -1;
      if (got == 0) break;
    }
    int take = s->avail < n - copied ? s->avail : n - copied;
    std::memcpy(out + copied, s->buf + s->pos, take);
    s->pos += take;
    s->avail -= take;
    copied += take;
  }
  if (copied == 0) s->flags |= PXS_EOF;
  return copied;
}

char *pxs_getc(pPXenv env, char *dst, int size, pxs_stream_t *s) {
  if (!s || !dst) return nullptr;
  if (s->flags & PXS_OUTPUT) {
    set_error(env, "pxs_getc: attempt to read from output stream\n");
    return nullptr;
  }
  if (size < 2) return nullptr;
  int n = 0;
  bool line_end = false;
  while (n < size - 1) {
    char c;
    int r = pxs_read(env, s, &c, 1);
    if (r != 1) {
      dst[n] = '\0';
      return nullptr;  // end of file or error: a last line without line feed is not returned
    }
    dst[n++] = c;
    if (c == '\n') {
      line_end = true;
      break;
    }
  }
  (void)line_end;
  dst[n] = '\0';
  return n > 0 ? dst : nullptr;
}

int pxs_at_eof(const pxs_stream_t *s) { return s && (s->flags & PXS_EOF) ? 1 : 0; }

void pxs_rewind(pxs_stream_t *s) {
  if (!s) return;
  s->pos = 0;
  s->avail = 0;
  s->flags &= ~(PXS_EOF | PXS_ERROR);
  if (s->flags & PXS_NULLDEV) return;
  if (s->flags & PXS_GZIP)
    gzrewind(static_cast<gzFile>(s->handle));
  else
    std::rewind(static_cast<FILE *>(s->handle));
}

int pxs_seek_relative(pxs_stream_t *s, long off) {
  if (!s || (s->flags & PXS_NULLDEV)) return -1;
  // Bytes still in the buffer have not been consumed by the caller.
  off -= s->avail;
  s->pos = 0;
  s->avail = 0;
  s->flags &= ~PXS_EOF;
  if (s->flags & PXS_GZIP)
    return gzseek(static_cast<gzFile>(s->handle), off, SEEK_CUR) < 0 ? -1 : 0;
  return std::fseek(static_cast<FILE *>(s->handle), off, SEEK_CUR);
}

int pxs_write(pPXenv env, pxs_stream_t *s, const void *src, int n) {
  if (!s || !src || !(s->flags & PXS_OUTPUT)) return -1;
  const auto *in = static_cast<const unsigned char *>(src);
  int done = 0;
  while (done < n) {
    int room = s->bufsize - s->avail;
    if (room == 0) {
      if (pxs_flush(env, s) != 0) return -1;
      room = s->bufsize;
    }
    int take = room < n - done ? room : n - done;
    std::memcpy(s->buf + s->avail, in + done, take);
    s->avail += take;
    done += take;
  }
  return done;
}

int pxs_flush(pPXenv env, pxs_stream_t *s) {
  if (!s) return -1;
  if (!(s->flags & PXS_OUTPUT) || s->avail == 0 || (s->flags & PXS_NULLDEV)) {
    if (s->flags & PXS_OUTPUT) s->avail = 0;
    return 0;
  }
  int wrote;
  if (s->flags & PXS_GZIP) {
    wrote = gzwrite(static_cast<gzFile>(s->handle), s->buf, static_cast<unsigned>(s->avail));
  } else {
    wrote = static_cast<int>(std::fwrite(s->buf, 1, s->avail, static_cast<FILE *>(s->handle)));
  }
  if (wrote != s->avail) {
    s->flags |= PXS_ERROR;
    set_error(env, "%s", std::strerror(errno));
    return -1;
  }
  s->avail = 0;
  s->pos = 0;
  return 0;
}

int pxs_close(pPXenv env, pxs_stream_t *s) {
  if (!s) return -1;
  int rc = 0;
  if (s->flags & PXS_OUTPUT) rc = pxs_flush(env, s);
  if (!(s->flags & (PXS_NULLDEV | PXS_STDSTREAM)) && s->handle) {
    if (s->flags & PXS_GZIP) {
      int r = gzclose(static_cast<gzFile>(s->handle));
      if (r == -1) {
        if (rc == 0) set_error(env, "%s", std::strerror(errno));
        rc = -1;
      } else if (r != 0) {
        if (rc == 0) set_error(env, "gzclose returned %d", r);
        rc = -1;
      }
    } else if (std::fclose(static_cast<FILE *>(s->handle)) != 0) {
      if (rc == 0) set_error(env, "%s", std::strerror(errno));
      rc = -1;
    }
  } else if ((s->flags & PXS_STDSTREAM) && (s->flags & PXS_OUTPUT)) {
    std::fflush(static_cast<FILE *>(s->handle));
  }
  std::free(s->buf);
  std::free(s);
  return rc;
}

}  // extern "C"
