/*
 * gen.h - model generation: packed name tables with their hashes, stop
 * polling, the set storage with its construction and member hashing, and the
 * duplicate-member check. Every argument is passed by reference and every
 * routine receives the work array and the engine state first, as the rest of
 * the engine does; statuses are 0 on success.
 */
#ifndef TAVR_GEN_H
#define TAVR_GEN_H

#include <stdint.h>

struct TVQTYPE;

constexpr int32_t GEN_NAMEW = 64;  // standard width of a stored name

/* ---- Packed name tables and their hashes ---------------------------------- */
void GETNAMEW(const char *table, int32_t *i, int32_t *width, char *buffer, int32_t *length);
void PUTNAME(char *table, int32_t *i, const char *name, int32_t *len);
void PUTNAMEW(char *table, int32_t *i, const char *name, int32_t *len, int32_t *width);
void HASHTEXT(const char *text, int32_t *len, int32_t *size, int32_t *result);
void HASHADD(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, int32_t *count, int32_t *cap, const char *name,
             int32_t *len, int32_t *hashBlk, int32_t *hashSize, int32_t *status);
void HERROR(int32_t *wh, TVQTYPE *t, int32_t *hashBlk, int32_t *hashSize, int32_t *minSize, int32_t *nameBlk,
            int32_t *count, int32_t *status);
void HASHLOOK(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, const char *name, int32_t *len, int32_t *hashBlk,
              int32_t *hashSize, int32_t *result);
void HASHLOOKR(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, const char *name, int32_t *len, int32_t *hashBlk,
               int32_t *hashSize, int32_t *lowest, int32_t *highest, int32_t *result);
void MAKENAME(char *text, int32_t *len, int32_t *prefix, int32_t *changed);
void MAKENAMES(int32_t *wh, TVQTYPE *t, int32_t *nameBlk, int32_t *count, int32_t *prefix, int32_t *blank,
               int32_t *changed);

/* ---- Compile entry ---------------------------------------------------------- */
// COMPILE (exported, declared here for the engine's own callers): -1 when the
// compiled model is in place and current, 0 when an error or stop was reported.
extern "C" int32_t COMPILE(int32_t *wh, TVQTYPE *t, int32_t *viewLevel);
int32_t NEEDTOCOMPILE(int32_t *wh, TVQTYPE *t);
// True when the model must be generated again (exported for the GUI program).
extern "C" int32_t NEEDTOGENERATE(int32_t *wh, TVQTYPE *t);

// Reports executor status `code` of a compile-time calc run as its engine
// message, followed by the model line of the error.
int32_t COMPERRNUM(int32_t *wh, TVQTYPE *t, int32_t *code);
namespace tavr::gen {
int32_t comperr_message(int32_t code);  // the message number COMPERRNUM reports
}

/* ---- Stop polling ----------------------------------------------------------- */
int32_t CHKINTR(TVQTYPE *t);
int32_t NOTESTOP(TVQTYPE *t, int32_t *code);

/* ---- Set storage and construction -------------------------------------------- */
void BUILDSET(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *status);
void BUILDPARENTS(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *status);
int32_t ISSCALARSYM(int32_t *wh, TVQTYPE *t, int32_t *sym);
int32_t NDIMS1(int32_t *wh, TVQTYPE *t, int32_t *sym);
int32_t SET_MEMBER_IN_RANGE(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *k);
int32_t SET_TUPLE_IN_PARENTS(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple);
void FINDMEMBER(int32_t *wh, TVQTYPE *t, const char *name, int32_t *set, int32_t *position);
void MEMBERLABEL(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *member, char *text, int32_t *length,
                 int32_t *status);
/* RLSSETBLKS is declared with the core's neighbours. */

/* ---- Set member hashing ------------------------------------------------------- */
void HASHIVEC(const int32_t *values, int32_t *n, int32_t *size, int32_t *result);
void SET_HASH_INIT(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *status);
void SET_HASH_ADD_MEMBER(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple, int32_t *status);
int32_t SET_HASH_FIND(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple, int32_t *position);
void SET_APPEND_MEMBER(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple, int32_t *status);
void SET_DUP_MEMBER_TEXT(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *member);

/* ---- Member tuples and generated names ---------------------------------------- */
// Member position (attr < 1) or attribute value slot (attr >= 1) of the index
// tuple ending at values[last] (1-based); 0 no such set, -1 not a member or out
// of range, -2 (mode 1) an index whose tag is not negative.
int32_t TUPLEPOS(int32_t *wh, TVQTYPE *t, int32_t *attr, int32_t *set, int32_t *mode, const double *values,
                 const int32_t *tags, int32_t *last);
double GETINLINENUM(TVQTYPE *t, const int32_t *code, double *value);
// The generated row of row symbol *k whose index values are the n values
// ending at values[*last - 1] (n = the symbol's dimension), each truncated;
// with `words` (the row's n loop sets) the recorded frame must be exactly
// those sets and values. 0 when no row matches. Searches from the row after
// the last one found, wrapping around.
int32_t FINDROW(int32_t *wh, TVQTYPE *t, int32_t *k, const int32_t *words, const double *values, int32_t *last);
void PUTINLINENUM(TVQTYPE *t, double *value, int32_t *code);
void NUMNAME(TVQTYPE *t, const char *prefix, int32_t *width, int32_t *number, char *out);
int32_t ISNONE(const char *text, int32_t len);

/* ---- Executor support ------------------------------------------------------------ */
// Stack kinds of the statement executor.
constexpr int32_t KIND_NUM = -16000, KIND_ELEM = -16003, KIND_VARDEP = -16004;
// -1 when the C format template (NUL-terminated within len) suits a number
// (numeric true) or a text; rewrites F to f and S to s in place.
int32_t CHKFMTTEMPLATE(char *tmpl, int32_t len, int32_t *numeric);
void COMBINEKINDS(int32_t *wh, TVQTYPE *t, int32_t *kinds, int32_t *refs, int32_t *n);
void CODEBASE(TVQTYPE *t, int32_t *index);
// status 0 done, 1 a bound beyond the engine infinity, 2 conflicting bounds.
void APPLYBOUNDS(int32_t *wh, TVQTYPE *t, int32_t *element, double *lower, double *upper, int32_t *status);

/* ---- Duplicate-member check ----------------------------------------------------- */
int32_t CHECKSETDUPS(int32_t *wh, TVQTYPE *t, int32_t *derived);

namespace tavr::gen {
// Element i (1-based) of a per-set generator table; 0 when absent.
int32_t tab_get(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i);
// Forgets the generator's block ids without releasing them: for a work
// array that was just set up anew (INTMEM), where the old ids mean nothing.
void forget_blocks(TVQTYPE *t);
// Makes every per-set generator table hold the current set count. 0 or 1.
[[nodiscard]] int32_t ensure_tables(int32_t *wh, TVQTYPE *t);
// The d member numbers of member m of set s (d = NDIMS1): from the member
// block, or by mixed radix for a full set whose members are not stored.
void member_tuple(int32_t *wh, TVQTYPE *t, int32_t s, int32_t m, int32_t *sub);
}  // namespace tavr::gen

#endif
