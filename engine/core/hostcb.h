/*
 * hostcb.h - the functions the engine imports from the program that loaded
 * it. The GUI program exports all of them for the GUI build of the engine; the
 * callable API exports the twelve marked API for the API build, whose other
 * callbacks are routines of the engine itself (engine/apihost).
 *
 * Every argument is passed by reference; a text is the address of its first
 * character followed at once by its declared length by value. Hosts treat a
 * text as ended by its first NUL. Every callback returns a 32-bit integer that
 * the engine ignores unless its contract says otherwise.
 */
#ifndef TAVR_HOSTCB_H
#define TAVR_HOSTCB_H

#include <stdint.h>

#if defined(__GNUC__)
#define TVQ_CALLBACK __attribute__((visibility("default")))
#else
#define TVQ_CALLBACK
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct TVQTYPE;

/* Text output and input */
TVQ_CALLBACK int32_t TEXTOUTF(const char *text, int32_t len, int32_t *lineEnd, int32_t *immediate);
TVQ_CALLBACK int32_t PRINTB(void);
TVQ_CALLBACK int32_t MORE(void);
TVQ_CALLBACK int32_t READCL(char *buffer, int32_t len);
TVQ_CALLBACK int32_t EVENTLOOP(char *buffer, int32_t len, int32_t *count, int32_t *quit);
TVQ_CALLBACK int32_t GETRSPC(const char *prompt, int32_t plen, char *answer, int32_t alen, int32_t *length);
TVQ_CALLBACK int32_t RECORD(TVQTYPE *tvq, int32_t *mode);
TVQ_CALLBACK int32_t GETCALLINPUT(intptr_t *ctx, char *line, int32_t len, int32_t *length); /* API */

/* Interrupt and event loop */
TVQ_CALLBACK int32_t USERINTERRUPT(intptr_t *ctx, int32_t *flag); /* API */
TVQ_CALLBACK int32_t WINDOZ(void);                                 /* API */
TVQ_CALLBACK int32_t SETFEINTFLAG(int32_t *flag);
TVQ_CALLBACK int32_t SETINTBUTTON(int32_t *on);
TVQ_CALLBACK int32_t UPDATESOLVEBUTTONS(int32_t *mode);
TVQ_CALLBACK int32_t PAWS(TVQTYPE *tvq, const char *text, int32_t len, int32_t *count);

/* Status and progress */
TVQ_CALLBACK int32_t STATUPD(intptr_t *ctx, int32_t *code, int32_t *value);            /* API */
TVQ_CALLBACK int32_t NWATSUPC(intptr_t *ctx, int32_t *ints, double *doubles);         /* API */
TVQ_CALLBACK int32_t WATSUPGEN(intptr_t *ctx, int32_t *ints, double *doubles);        /* API */
TVQ_CALLBACK int32_t CLRSTAT(int32_t *mode);
TVQ_CALLBACK int32_t CLRSTS(int32_t *mode);
TVQ_CALLBACK int32_t STSMEM(int32_t *freeWords, int32_t *totalWords);
TVQ_CALLBACK int32_t GETGENERATESTATUS(int32_t *counts7);
TVQ_CALLBACK int32_t NULLNAME(void);
TVQ_CALLBACK int32_t TSBPOST(TVQTYPE *tvq, int32_t *steps, const char *caption, int32_t len);
TVQ_CALLBACK int32_t TSBUPDT(int32_t *step);
TVQ_CALLBACK int32_t TSBREMV(void);
TVQ_CALLBACK int32_t SETPANE0LOCK2(TVQTYPE *tvq, const char *text, int32_t len);
TVQ_CALLBACK int32_t SETPANE0UNLOCK(const char *text, int32_t len);
TVQ_CALLBACK int32_t DISPLAYSTATUSBAR(int32_t *on);
TVQ_CALLBACK int32_t SHOWSTATUSWINDOW(int32_t *on);
TVQ_CALLBACK int32_t SETTAVROSTABILITYFLAG(int32_t *flag);

/* Prompts and boxes */
TVQ_CALLBACK int32_t EBOX(int32_t *number);
TVQ_CALLBACK int32_t WARN(const char *text, int32_t len, int32_t *answer);
TVQ_CALLBACK int32_t SIGBOXF(const char *text, int32_t len);                          /* API */
TVQ_CALLBACK int32_t GETRTIC(const char *name, int32_t len, int32_t *mode, double *value, int32_t *cancelled);
TVQ_CALLBACK int32_t GOTOLF(int32_t *line);
TVQ_CALLBACK int32_t MARKASPEXORMODEL(TVQTYPE *tvq);
TVQ_CALLBACK int32_t SIGERROR(intptr_t *ctx, int32_t *number, const char *text);      /* API */

/* Outline and K-best */
TVQ_CALLBACK int32_t NEWOUTLINESREADY(void);
TVQ_CALLBACK int32_t SELECTMULTIMIPSOLUTION(int32_t *index, int32_t *n);

/* Data-address exchange (@POINTER) */
TVQ_CALLBACK int32_t GETPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values); /* API */
TVQ_CALLBACK int32_t PUTPTRVALS(intptr_t *ctx, int32_t *index, int32_t *count, double *values); /* API */
TVQ_CALLBACK int32_t PUTPTRSET(intptr_t *ctx, int32_t *index, int32_t *count, const char *chars); /* API */
TVQ_CALLBACK int32_t GETPTRNAMES(intptr_t *ctx, int32_t *index, int32_t *maxLines, int32_t *width,
                                 char *buffer, int32_t *lines, int32_t *total);      /* API */
TVQ_CALLBACK int32_t RECVAR(const char *name, int32_t len, int64_t *i64, double *value);

/* Charts: a handle is one pointer-sized cell filled by the create call. */
TVQ_CALLBACK int32_t CHARTCREATE(TVQTYPE *tvq, intptr_t *h);
TVQ_CALLBACK int32_t CHARTTYPE(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHARTHEADER(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHARTLEGEND(intptr_t *h, int32_t *mode, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHARTAXISLABELS(intptr_t *h, int32_t *mode, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHARTTEMPLATESTRING(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHARTHISTOBINS(intptr_t *h, int32_t *n);
TVQ_CALLBACK int32_t CHARTDISPLAY(intptr_t *h);
TVQ_CALLBACK int32_t CHARTDELETE(intptr_t *h);
TVQ_CALLBACK int32_t CHART2CREATE(intptr_t *h);
TVQ_CALLBACK int32_t CHART2TYPE(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHART2TITLE(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHART2XAXISTITLE(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHART2YAXISTITLE(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHART2ZAXISTITLE(intptr_t *h, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHART2LEGENDS(intptr_t *h, int32_t *n, const char *text, int32_t len);
TVQ_CALLBACK int32_t CHART2LABELS(intptr_t *h, int32_t *n, const char *labels);
TVQ_CALLBACK int32_t CHART2YAXISLABELS(intptr_t *h, int32_t *n, const char *labels);
TVQ_CALLBACK int32_t CHART2LOADDATA(intptr_t *h, int32_t *n, double *values);
TVQ_CALLBACK int32_t CHART2LOADGROUPDATA(intptr_t *h, int32_t *n, int32_t *groups);
TVQ_CALLBACK int32_t CHART2LOADOBJECTDATA(intptr_t *h, int32_t *n, int32_t *objects);
TVQ_CALLBACK int32_t CHART2HISTOBINS(intptr_t *h, int32_t *n);
TVQ_CALLBACK int32_t CHART2GANTTTASKS(intptr_t *h, int32_t *n);
TVQ_CALLBACK int32_t CHART2STACKEDBARDIR(intptr_t *h, int32_t *n);
TVQ_CALLBACK int32_t CHART2TORNADOBASE(intptr_t *h, double *base);
TVQ_CALLBACK int32_t CHART2SHOW(intptr_t *h);
TVQ_CALLBACK int32_t CHART2DELETE(intptr_t *h);

#ifdef __cplusplus
}
#endif
#endif /* TAVR_HOSTCB_H */
