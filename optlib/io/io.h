/*
 * io.h - the public header of the model-file module: the pointer vector, the
 * buffered text stream over plain and gzip files, and the small text and path
 * helpers of the file formats. The name hash table has its own header,
 * io/hashtab.h, because the model record embeds it. The exported PX* file
 * functions are declared in include/pexor.h.
 */
#ifndef PX_IO_IO_H
#define PX_IO_IO_H

#include <stdint.h>
#include <stdio.h>

#include "pexor.h"

#ifdef __cplusplus
#define PXIO_NODISCARD [[nodiscard]]
extern "C" {
#else
#define PXIO_NODISCARD
#endif

/* ---- Pointer vector ------------------------------------------------------ */

typedef void (*pxi_ptrvec_elem_cb)(void *item, int new_index);

typedef struct pxi_ptrvec {
  void **items;
  int capacity;
  int total;
  pxi_ptrvec_elem_cb elem_cb;
} pxi_ptrvec_t;

void pxi_ptrvec_init(pxi_ptrvec_t *vec, pxi_ptrvec_elem_cb cb);
void pxi_ptrvec_push(pxi_ptrvec_t *vec, void *item);
void *pxi_ptrvec_get(const pxi_ptrvec_t *vec, int index);
int pxi_ptrvec_count(const pxi_ptrvec_t *vec);
void pxi_ptrvec_remove(pxi_ptrvec_t *vec, int index);
void pxi_ptrvec_free(pxi_ptrvec_t **vec);

/* ---- Text stream over plain and gzip files ------------------------------- */

enum {
  PXS_NULLDEV = 0x01, /* /dev/null: no file */
  PXS_STDSTREAM = 0x02, /* standard stream, never closed */
  PXS_GZIP = 0x04,
  PXS_OUTPUT = 0x08,
  PXS_EOF = 0x10,
  PXS_ERROR = 0x20
};

typedef struct pxs_stream {
  unsigned char *buf;
  int bufsize;
  int pos;   /* current position in buf */
  int avail; /* bytes available from pos */
  int flags;
  void *handle; /* FILE* or gzFile */
} pxs_stream_t;

/* Opens a stream ("r", "rb" read; "w", "wb", "a", "ab" write). A name whose
 * extension is exactly ".gz" goes through zlib. NULL on failure, with the
 * reason in the environment's last-error text (env may be NULL). */
pxs_stream_t *pxs_open(pPXenv env, const char *name, const char *mode);
/* Copies up to n bytes; 0 at end of file, -1 on error or misuse. */
int pxs_read(pPXenv env, pxs_stream_t *s, void *dst, int n);
/* Reads one line (line feed kept) of at most size-1 bytes; NULL when nothing
 * was read or the read ended at end of file or on an error. */
char *pxs_getc(pPXenv env, char *dst, int size, pxs_stream_t *s);
int pxs_at_eof(const pxs_stream_t *s);
void pxs_rewind(pxs_stream_t *s);
/* Moves the underlying handle by off bytes from its position (buffer empty). */
int pxs_seek_relative(pxs_stream_t *s, long off);
int pxs_write(pPXenv env, pxs_stream_t *s, const void *src, int n);
int pxs_flush(pPXenv env, pxs_stream_t *s);
int pxs_close(pPXenv env, pxs_stream_t *s);
/* The last stream error text kept for an environment (or the shared one). */
const char *pxs_last_error(pPXenv env);

/* ---- Text and path helpers ----------------------------------------------- */

void pxi_change_ext(char *dst, const char *path, const char *ext);
char *pxi_str_replace(const char *s1, const char *s2, const char *s3);
int pxi_strncmp(const char *a, const char *b, size_t n);
int pxi_strcmp(const char *a, const char *b);
int pxi_char_in(int c, const char *text);
int pxi_isDelim(int c);
/* 0 when the text (after leading blanks) holds only digits, + - . e E d D, or
 * is empty or NULL; 2003 otherwise. */
int pxi_check_number_text(const char *text);
/* Reads a whole text file (plain or gzip) into *out (malloc'ed, terminated);
 * *len receives its length. 0, 2002 or 2001. */
/* Replaces the characters " \t\n\r+-<>=!.]" of a name by underscores, in place. */
void pxi_fix_name_chars(char *name);
/* Removes white space at both ends, in place; returns the text. */
char *pxi_rtrim(char *text);
/* 1 when the file's status can be read, else 0. */
int pxi_file_exists(const char *path);
PXIO_NODISCARD int pxi_read_text_file(pPXenv env, const char *name, char **out, long *len);

#ifdef __cplusplus
}
#endif
#endif /* PX_IO_IO_H */
