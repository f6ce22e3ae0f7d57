/*
 * line_source.h - cutting the lines that the GUI hands to the engine: a line
 * entered in the command window, or the next line of a queued script.
 */
#ifndef TAVRO_GUI_LINE_SOURCE_H
#define TAVRO_GUI_LINE_SOURCE_H

#include <cstddef>
#include <cstdint>

namespace tavro {

/* Copies at most `limit` characters of `text` up to its first CR, LF or NUL
   into `buffer`; returns the number copied. */
int32_t CopyLine(const char *text, char *buffer, int limit);

/* Copies the script line at `*cursor` as CopyLine does and advances the
   cursor past it. A line that ends within the limit has its line end and any
   further CR and LF consumed; a longer line goes on as the next line.
   Returns the length; `*usedUp` tells whether the script is now at its end. */
int32_t NextScriptLine(const char *script, size_t *cursor, char *buffer, int limit, bool *usedUp);

}  // namespace tavro

#endif
