/*
 * engine_link.h - the engine exports the GUI program calls, with their
 * argument lists: every argument by reference, a text followed at once by its
 * length by value. They are referenced weakly so that the program still
 * starts against an engine build that does not carry every routine yet; each
 * caller tests the routine's address before the call.
 */
#ifndef TAVRO_GUI_ENGINE_LINK_H
#define TAVRO_GUI_ENGINE_LINK_H

#include <cstdint>

#include "core.h"
#include "tvqtype.h"

#define TAVRO_ENGINE_IMPORT __attribute__((weak))

/* Routines the engine core declares: the weak redeclarations must match its
   header, so a changed argument list fails the build here. */
extern "C" {
TAVRO_ENGINE_IMPORT int32_t SIZEOFTVQTYPE(void);
TAVRO_ENGINE_IMPORT void INIT(TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT void WNDPARAM(TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT void GETCONFIG(TVQTYPE *tvq, char *dir1, int32_t l1, char *dir2, int32_t l2,
                                   int32_t *pathLimit, int32_t *exists, int32_t *errors);
TAVRO_ENGINE_IMPORT void RETTOLS(TVQTYPE *tvq, int32_t *count, int32_t *types, double *dval, double *ddef,
                                 double *dlo, double *dhi, int32_t *ival, int32_t *idef, int32_t *ilo,
                                 int32_t *ihi);
TAVRO_ENGINE_IMPORT int32_t TAVRHEAPSZ(TVQTYPE *tvq, int32_t *bytes);
TAVRO_ENGINE_IMPORT void INTMEM(int32_t *wh, TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT void COMMND(int32_t *wh, TVQTYPE *tvq, intptr_t *context);
TAVRO_ENGINE_IMPORT void TAKE(int32_t *wh, TVQTYPE *tvq, const char *name, int32_t len);
TAVRO_ENGINE_IMPORT void UNDOMEMTAKE(TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT void RLSCOMPANDGEN(int32_t *wh, TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT int32_t GTLINE(int32_t *wh, TVQTYPE *tvq, int32_t *line, int32_t *position, char *buffer,
                                   int32_t len);
TAVRO_ENGINE_IMPORT int32_t GETSCALARCLASS(int32_t *wh, TVQTYPE *tvq, const char *name, int32_t len);
}

/* Routines declared by other engine parts (or not yet), with the argument
   lists the GUI relies on. */
extern "C" {
TAVRO_ENGINE_IMPORT void FREELIBRARY(TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT int32_t DELETEPEXOR(TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT int32_t LINKTOTAVR(int32_t *workHeap, TVQTYPE *tvq, int32_t *flag, int32_t *code,
                                       double *dvalue, int32_t *ivalue);
TAVRO_ENGINE_IMPORT void CLOCKPAUSESTART(TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT void CLOCKPAUSESTOP(TVQTYPE *tvq);
TAVRO_ENGINE_IMPORT void GTATTR(int32_t *wh, TVQTYPE *tvq, int32_t *index, char *name, int32_t len,
                                int32_t *length);
TAVRO_ENGINE_IMPORT void GTROWN(int32_t *wh, TVQTYPE *tvq, int32_t *index, char *name, int32_t len,
                                int32_t *length);
TAVRO_ENGINE_IMPORT void GTSCLR(int32_t *wh, TVQTYPE *tvq, int32_t *index, char *name, int32_t len,
                                int32_t *length);
TAVRO_ENGINE_IMPORT void GETSETNAME(int32_t *wh, TVQTYPE *tvq, int32_t *index, char *name, int32_t len,
                                    int32_t *length);
}

#endif
