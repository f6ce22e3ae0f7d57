/*
 * neighbours.h - routines of the other engine subsystems that the core calls
 * (compiler, generation, scalar build, solve driver, reports, import, data
 * links, queries, help). Each lives in its subsystem's folder.
 */
#ifndef TAVR_NEIGHBOURS_H
#define TAVR_NEIGHBOURS_H

#include <stdint.h>

#include "engine_export.h"

struct TVQTYPE;

/* Model compiler */
void SKIPWORD(TVQTYPE *tvq, int32_t *flag);
void READQUOTED(TVQTYPE *tvq, char *buf, int32_t len, int32_t *one, int32_t *length);
void READNAMEARG(TVQTYPE *tvq, char *buf, int32_t len, int32_t *one, int32_t *length);
void GETKX2(TVQTYPE *tvq, const char *comment, int32_t lc, const char *text, int32_t lt, int32_t *pos,
            int32_t *end, int32_t *flag, char *ch);

/* Model generation and scalar build */
void SETSYNTAXMODE(TVQTYPE *tvq, int32_t *mode);
void RLSSYMDATA(int32_t *wh, TVQTYPE *tvq);
void RLSGENBLKS(int32_t *wh, TVQTYPE *tvq);
void RLSSETBLKS(int32_t *wh, TVQTYPE *tvq);
void RLSSCALAR(int32_t *wh, TVQTYPE *tvq);
void RLSCBUFS(int32_t *wh, TVQTYPE *tvq);
/* Stores the host's model text (count characters, line ends CR LF, CR or a
 * run of CRs before LF) with its line table; a text equal to the loaded one
 * is not stored again. */
void LOADMODEL(int32_t *wh, TVQTYPE *tvq, const char *text, int32_t *one, int32_t *count);
/* The entry of a name (first *len characters) in a hashed name table: the
 * table's name block and its two control words (hash block, hash size). */
void HASHLOOK(int32_t *wh, TVQTYPE *tvq, int32_t *nameBlk, const char *name, int32_t *len, int32_t *hashBlk,
              int32_t *hashSize, int32_t *result);
void DEFVARBND(int32_t *wh, TVQTYPE *tvq, int32_t *slot);
int32_t GETNTHREADS(TVQTYPE *tvq);
TVQ_EXPORT int32_t DELETEPEXOR(TVQTYPE *tvq);

/* Solve driver and reports. One declaration for every caller:
 * SOLVER(work array, engine state, run mode, submodel count, submodel list,
 *        outline flag, option word (picture size or scenario index), text
 *        and its length (file name for modes 3 and 7, else a blank of length
 *        1), flags (bit 0: restart the engine clock; the interpreter passes
 *        -1)) -> -1 when the mode's work was done, else 0.
 * OUTSOL(work array, engine state, all-values flag (1 full report, 0 nonzero
 *        variables and binding rows only), header text and length, names
 *        text and length (blank-separated attributes or rows; length 0 = all),
 *        summary flag (-1 when the result summary was just written), output
 *        kind (0 text, 1 chart: each value to the host's RECVAR)). */
TVQ_EXPORT int32_t SOLVER(int32_t *wh, TVQTYPE *tvq, int32_t *mode, int32_t *nsub, int32_t *subList,
                          int32_t *outline, int32_t *option, const char *text, int32_t len, int32_t *flags);
TVQ_EXPORT void RESULTSUMMARY(int32_t *wh, TVQTYPE *tvq);
TVQ_EXPORT void OUTSOL(int32_t *wh, TVQTYPE *tvq, int32_t *all, const char *header, int32_t lh, const char *names,
            int32_t ln, int32_t *summary, int32_t *kind);
void RANGEREPORT(int32_t *wh, TVQTYPE *tvq);
void SHOWVERSION(int32_t *wh, TVQTYPE *tvq);
void CLOCKCLEAR(TVQTYPE *tvq);
void CLOCKSECS(double *secs);
void DAYNUMBER(int32_t *day);
void CLRWATSUP(TVQTYPE *tvq);
void TSTOPT(int32_t *wh, TVQTYPE *tvq, int32_t *result);

/* Import, data links, queries */
void IMPORTMODEL(int32_t *wh, TVQTYPE *tvq, int32_t *format, int32_t *fixed);
void SOLVERPARCMD(int32_t *wh, TVQTYPE *tvq);
void SETSLVLOG(TVQTYPE *tvq, const char *name, int32_t len);
void CLOSESLVLOG(TVQTYPE *tvq);
void RLSREADBACK(int32_t *wh, TVQTYPE *tvq);
void ALTCMD(int32_t *wh, TVQTYPE *tvq);
void CLRTEXT(char *text, int32_t len, int32_t *length, int32_t *cap);
void DODEBUG(int32_t *wh, TVQTYPE *tvq, int32_t *a, int32_t *b, int32_t *c);
void DELETEOUTLINE(int32_t *wh, TVQTYPE *tvq);

/* Help text (bound weakly: the interpreter prints no help while it is absent) */
void HELPTEXT(int32_t *wh, TVQTYPE *tvq, int32_t *topic, intptr_t *unit) __attribute__((weak));

#endif
