/*
 * hashtab.h - the name hash table of the file readers and the model store: it
 * maps names to their insertion index while it builds the caller's name list
 * (pointer array plus one text buffer). The model record embeds three tables.
 */
#ifndef PX_IO_HASHTAB_H
#define PX_IO_HASHTAB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define PXHT_NODISCARD [[nodiscard]]
#else
#define PXHT_NODISCARD
#endif

/* ---- Name hash table ----------------------------------------------------- */

/* One chain link: the name's index, the caller's value, the next link (-1 ends). */
typedef struct hashtab_entry {
  int32_t name_index;
  int32_t value;
  int32_t next;
} hashtab_entry_t;

/* Maps names to their insertion index while it builds the caller's name list:
 * the names are copied once into the caller's text buffer and the caller's
 * pointer array points at them. The table owns only buckets and entries. */
struct hashtab_t {
  int32_t probes;       /* chain steps taken (statistics only) */
  int32_t count;        /* names stored; index of the next name */
  int32_t nbuckets;     /* prime, fixed at creation */
  int32_t last_bucket;  /* bucket of the most recent hash */
  char **names;         /* caller's name pointers (entry i -> name i) */
  char *text;           /* caller's text buffer of terminated names */
  int32_t names_cap;    /* capacity of the name-pointer array */
  int32_t text_cap;     /* capacity of the text buffer in bytes */
  int32_t text_used;    /* bytes used in the text buffer */
  int32_t *buckets;     /* first entry per bucket, -1 when empty */
  int32_t chain_tail;   /* entry where the last failed search ended, -1 none */
  hashtab_entry_t *entries;
  int32_t entries_cap;
  int32_t entries_used;
};
typedef struct hashtab_t hashtab_t;

/* Every field zero, chain tail -1, no arrays. Safe on a table never created. */
void hashtab_clear(hashtab_t *tab);
/* Prepares the table for about n names and allocates the caller's name-pointer
 * array and text buffer into *names and *text, which must both be NULL.
 * Returns 0, 2001 (memory) or 2015 (caller's variables already set). */
PXHT_NODISCARD int hashtab_create(hashtab_t *tab, char ***names, char **text, int n);
/* Index of the name (value in *value), or -1 when absent or name is NULL. */
int hashtab_lookup(hashtab_t *tab, const char *name, int *value);
/* Inserts a new name; returns its index, -1 when already present, or 2001
 * (the caller's variables keep the last good arrays). *names and *text are
 * updated whenever the arrays move. */
int hashtab_insert(hashtab_t *tab, const char *name, int value, char ***names, char **text);
/* Frees buckets and entries (not the caller's names). 2015 for a NULL table. */
int hashtab_free(hashtab_t *tab);
/* The bucket count chosen for n expected names. */
int hashtab_bucket_count(int n);
/* The hash of a name (characters taken as signed 8-bit values). */
uint32_t hashtab_hash(const char *name);

#ifdef __cplusplus
}
#endif
#endif /* PX_IO_HASHTAB_H */
