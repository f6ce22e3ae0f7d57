/*
 * apiset.h - optimization-library parameters set by identifier (APISET,
 * @APISET) and their hand-over to the library model (READPXPAR).
 */
#ifndef TAVR_APISET_H
#define TAVR_APISET_H

#include <stdint.h>

struct TVQTYPE;

void APISETCMD(int32_t *wh, TVQTYPE *tvq);
void LISTAPIPARAMS(int32_t *wh, TVQTYPE *tvq);
/* type 0 INT, 1 DOUBLE; status 0, or 1 when the list could not grow. */
void APIPARSTORE(int32_t *wh, TVQTYPE *tvq, int32_t *id, int32_t *type, double *value, int32_t *status);
void APIPARCLEAR(TVQTYPE *tvq);
void READPXPAR(int32_t *wh, TVQTYPE *tvq);
/* The next word of the command line, blank-padded to 32 characters. */
void CMDWORD(TVQTYPE *tvq, char *word32);
void TRIMTEXT(const char *src, int32_t sl, char *dst, int32_t dl, int32_t *flags);
/* Fixed model settings passed to the library model (scalar-build subsystem). */
void SETMODPARAMS(TVQTYPE *tvq);

#endif
