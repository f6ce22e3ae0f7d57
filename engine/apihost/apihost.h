/*
 * apihost.h - the API build's own engine routines: script input and console
 * output in place of the GUI's command window, the answers to the GUI-only
 * host callbacks, and the error text handed to the calling program. The core
 * reaches TERMINPUT_API and WRITELINEX_API in place of its GUI line reader
 * and line writer when this build provides them.
 */
#ifndef TAVR_APIHOST_H
#define TAVR_APIHOST_H

#include <stdint.h>

#include "tvqtype.h"

extern "C" {
/* Next token of the command line; reads a new line from the caller's script
 * or a command file when the line is used up (same contract as NEXTINPUTCH). */
int32_t TERMINPUT_API(TVQTYPE *tvq, const char *prompt, int32_t *cells, char *line, int32_t *capacity,
                      int32_t *cursor, int32_t *length, int32_t *mode);
/* One output line to the console (unit 0) or a file unit; no paging. */
void WRITELINEX_API(TVQTYPE *tvq, intptr_t *unit, char *text, int32_t len, int32_t *newline);
/* @WARN: writes the text between blank lines; the answer is always 0 (go on). */
void WARNPROMPT_API(TVQTYPE *tvq, const char *text, int32_t tlen, int32_t *start, int32_t *length,
                    int32_t *answer);
/* Asks the script for the value of one unknown variable (an element whose
 * value is at or beyond the engine's infinity); status 1 when the script gave
 * no answer, the value then stays unknown. */
void ASKVALUE_API(int32_t *wh, TVQTYPE *tvq, int32_t *element, int32_t *status);
/* The error-number line of a message, always written in this build. */
}

namespace apihost {

constexpr int32_t kRecordCapacity = 4096;
constexpr int32_t kScriptLine = 802;

/* Reads one reply line from the caller's script for a prompt that is not a
 * command line (pause, syntax question, value prompts): the prompt goes to the
 * console, the reply is left in the command line (upper-cased). */
void readReply(TVQTYPE *tvq, const char *prompt, int32_t promptLen);

/* Writes a C string as one complete line to a unit. */
void writeText(TVQTYPE *tvq, intptr_t unit, const char *text);

}  // namespace apihost

#endif
