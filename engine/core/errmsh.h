/*
 * errmsh.h - the engine's numbered messages. Every engine routine that meets
 * an error or warning fills the message value slots of TVQTYPE (the record
 * below, held in TVQTYPE as the member `msg`) and calls ERRMSH with the
 * number; ERRMSH writes the message's lines to the command window (and a
 * second time to a diverted output file) and returns. The caller decides
 * whether its work goes on.
 */
#ifndef TAVR_ERRMSH_H
#define TAVR_ERRMSH_H

#include <stdint.h>

#include "engine_export.h"

struct TVQTYPE;

/* Message value slots and message state. The caller fills the argument
 * slots its message shows before the call; ERRMSH only reads them. */
struct TvqMessageSlots {
  int32_t iarg[4];        /* integer arguments 1..4; iarg[0] is also the source position */
  double narg[32];        /* number arguments 1 onward (message 70: one subscript per dimension) */
  char text1[800];        /* first text argument: file names, commands (blank-padded) */
  char text2[800];        /* second text argument: range, member and object names */
  char routineName[800];  /* name of the last failing library routine (message 191) */
  int32_t lastNumber;     /* number of the last ERRMSH call, written by every call */
  int32_t repeatCount;    /* shared repeat counter of messages 73, 90, 109 and 172 */
  int32_t sourceReading;  /* 1 while the compiler reads model source text */
  int32_t statementFlag;  /* 1 while a model statement is processed (generation, data output) */
  int32_t statementLine;  /* model-text line of that statement */
  int32_t depth;          /* nesting depth of ERRMSH (re-entry from a failing file write) */
};

#ifdef __cplusplus
/* Reports message `number`. workheap is the engine's work array of 4-byte words. */
TVQ_EXPORT void ERRMSH(int32_t *workheap, TVQTYPE *tvq, int32_t *number);

/* Writes |value| with "%.16g" right-aligned in text[0..23]; length receives the
 * character count; returns the count of leading blanks (24 - length). */
TVQ_EXPORT int32_t NUM2TXT(TVQTYPE *tvq, double *value, char *text, int32_t *length);

/* Source-position display: the source line around buffer position `position`
 * with a caret under it, written to `unit`. */
void ERRPOS(TVQTYPE *tvq, intptr_t *unit, int32_t *position);
#endif

#endif /* TAVR_ERRMSH_H */
