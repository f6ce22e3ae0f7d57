/*
 * printnames.h - dimensions of sets, member subscripts and the printable
 * names of variables and rows, ‹NAME( M1, M2)›, that every report, message
 * and name transfer shows.
 */
#ifndef TAVR_PRINTNAMES_H
#define TAVR_PRINTNAMES_H

#include <stdint.h>

#include <string>

#include "engine_export.h"

struct TVQTYPE;

// Dimension of set s (at least 1), or -1 when s is not a set number.
int32_t NDIMS(int32_t *wh, TVQTYPE *tvq, int32_t *s);
// Member m of set s as member numbers of its index sets; ndim = -1 for a
// non-set or a set of 49 or more dimensions. sub has room for 48 entries.
void SUBSCRIPTS(int32_t *wh, TVQTYPE *tvq, int32_t *s, int32_t *m, int32_t *ndim, int32_t *sub);
// Printable names; namelen holds the room on entry and the length on return.
void MKVARNAME(int32_t *wh, TVQTYPE *tvq, int32_t *v, char *name, int32_t *namelen);
void MKROWNAME(int32_t *wh, TVQTYPE *tvq, int32_t *r, char *name, int32_t *namelen);

namespace tavr::names {
// Entry i (1-based) of a packed 64-character name table, trailing blanks cut;
// empty when the table does not exist or i is outside 1..count.
std::string table_name(int32_t *wh, TVQTYPE *tvq, int32_t blk, int32_t count, int32_t i);
// Element i (1-based) of an integer table; 0 when the table does not exist.
int32_t int_at(int32_t *wh, TVQTYPE *tvq, int32_t blk, int32_t i);
std::string var_name(int32_t *wh, TVQTYPE *tvq, int32_t v, int32_t room);
std::string row_name(int32_t *wh, TVQTYPE *tvq, int32_t r, int32_t room);
}  // namespace tavr::names

#endif
