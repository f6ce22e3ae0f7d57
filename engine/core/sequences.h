/*
 * sequences.h - the engine's uniform random generator and the expansion of
 * set-member ranges (MON..FRI, JAN..DEC, A..F, JAN2010..MAR2011, WH1..WH10).
 */
#ifndef TAVR_SEQUENCES_H
#define TAVR_SEQUENCES_H

#include <stdint.h>

double uniform_draw(int32_t *state);
int32_t day_index(const char *text);
int32_t month_index(const char *text);
void year_text(int32_t year, char *text);
/* Bytes the expansion of FROM..TO needs, or -1 (both upper-cased in place). */
int32_t sequence_size(char *from, char *to);
/* Writes the members as NUL-terminated texts one after another; returns their number. */
int32_t sequence_expand(const char *from, const char *to, char *buffer);

#endif
