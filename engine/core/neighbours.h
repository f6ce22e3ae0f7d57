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
/* The entry of a name (first *len characters) in a hashed name table: the
 * table's name block and its two control words (hash block, hash size). */
void HASHLOOK(int32_t *wh, TVQTYPE *tvq, int32_t *nameBlk, const char *name, int32_t *len, int32_t *hashBlk,
              int32_t *hashSize, int32_t *result);
void DEFVARBND(int32_t *wh, TVQTYPE *tvq, int32_t *slot);
int32_t GETNTHREADS(TVQTYPE *tvq);
TVQ_EXPORT int32_t DELETEPEXOR(TVQTYPE *tvq);

/* Solve driver and reports */
TVQ_EXPORT int32_t SOLVER(int32_t *wh, TVQTYPE *tvq, int32_t *mode, int32_t *a, int32_t *b, int32_t *c,
                          int32_t *d, const char *text, int32_t len, int32_t *flag);
void RESULTSUMMARY(int32_t *wh, TVQTYPE *tvq);
void OUTSOL(int32_t *wh, TVQTYPE *tvq, int32_t *mode, const char *header, int32_t lh, const char *name,
            int32_t ln, int32_t *summary, int32_t *zero);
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
