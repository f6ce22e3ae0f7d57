/*
 * symtab.h - the compiled model's symbol tables as the compiler fills them:
 * growable integer tables and packed 64-character name tables in work-array
 * blocks, name lookup over sets, index variables in scope, attributes,
 * scalar variables and row names, and the set helpers the declarations use.
 */
#ifndef TAVR_SYMTAB_H
#define TAVR_SYMTAB_H

#include <stdint.h>

#include <cstddef>
#include <string>

#include "tvqtype.h"

namespace tavr::comp {

// The set tables live in the engine state's per-set tables, which the table
// growth routines of the engine core resize and adjust; the compiler reaches
// them through its own record.
inline TVQTYPE *owner_of(TvqCompiler &c) {
  return reinterpret_cast<TVQTYPE *>(reinterpret_cast<char *>(&c) - offsetof(TVQTYPE, comp));
}
inline const TVQTYPE *owner_of(const TvqCompiler &c) {
  return reinterpret_cast<const TVQTYPE *>(reinterpret_cast<const char *>(&c) - offsetof(TVQTYPE, comp));
}
#define TAVR_SET_TABLE(fn, field)                                              \
  inline int32_t &fn(TvqCompiler &c) { return owner_of(c)->field; }            \
  inline int32_t fn(const TvqCompiler &c) { return owner_of(c)->field; }
TAVR_SET_TABLE(ks_name, setBlk[SB_KSNAME])
TAVR_SET_TABLE(num_sets, setCount)
TAVR_SET_TABLE(lx_stub, setBlk[SB_LXSTUB])
TAVR_SET_TABLE(last_ub, setBlk[SB_LASTUB])
TAVR_SET_TABLE(inx_ntr, setBlk[SB_INXNTR])
TAVR_SET_TABLE(ina_ntr, setBlk[SB_INANTR])
TAVR_SET_TABLE(its_dns, setBlk[SB_ITSDNS])
TAVR_SET_TABLE(ihsm_nmems, setBlk[SB_IHSMNMEMS])
#undef TAVR_SET_TABLE

enum NameKind : int32_t {
  NK_NONE = 0, NK_SET = 1, NK_ROW = 2, NK_INDEX = 3, NK_ATTR = 4, NK_SCALAR = 5, NK_SUBMODEL = 6,
  NK_PROC = 11, NK_PARAM = 12
};

// Element i (1-based) of an integer table; 0 when the table does not exist.
int32_t iget(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i);
void iput(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i, int32_t v);

// Makes an integer table hold at least `need` entries: the capacity becomes
// max(floor, 2 x capacity, need). Status 0, or 41 when there is no room.
[[nodiscard]] int32_t grow_ints(int32_t *wh, TVQTYPE *t, int32_t &blk, int32_t &cap, int32_t need,
                                int32_t floor = 64);

// Name tables: entry i is characters 64(i-1)+1 .. 64i of a character block.
int32_t name_find(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t count, const char *name);
[[nodiscard]] int32_t name_add(int32_t *wh, TVQTYPE *t, int32_t &blk, int32_t &count, int32_t &cap,
                               const char *name, int32_t floor = 64);

// Looks a name (64 characters, blank-padded) up in the fixed order: set,
// index variable in scope, attribute, scalar variable, row name.
void find_name(int32_t *wh, TVQTYPE *t, const char *name, int32_t &kind, int32_t &index);

// Dimension of set s (at least 1) and its number of index positions (0 for
// a primitive set).
int32_t set_dim(int32_t *wh, TVQTYPE *t, int32_t s);
int32_t set_positions(int32_t *wh, TVQTYPE *t, int32_t s);
// The primitive set at index position k (1-based) of set s (s itself when primitive).
int32_t set_index_set(int32_t *wh, TVQTYPE *t, int32_t s, int32_t k);

// Empties every table of the compiled model (a new compilation).
void clear_model_tables(int32_t *wh, TVQTYPE *t);

// Forgets every block id of the compiler's record without releasing it: for
// a work array that was just set up anew, where the old ids mean nothing.
void forget_model_blocks(TVQTYPE *t);

}  // namespace tavr::comp

#endif
