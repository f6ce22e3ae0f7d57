/*
 * line_source.cpp - line cutting for the engine's input.
 */
#include "line_source.h"

namespace tavro {

int32_t CopyLine(const char *text, char *buffer, int limit) {
  int32_t n = 0;
  while (n < limit && text[n] && text[n] != '\r' && text[n] != '\n') {
    buffer[n] = text[n];
    ++n;
  }
  return n;
}

int32_t NextScriptLine(const char *script, size_t *cursor, char *buffer, int limit, bool *usedUp) {
  const int32_t n = CopyLine(script + *cursor, buffer, limit);
  size_t next = *cursor + static_cast<size_t>(n);
  const char c = script[next];
  if (n < limit || c == '\r' || c == '\n') {
    while (script[next] == '\r' || script[next] == '\n') ++next;
  }
  *cursor = next;
  *usedUp = script[next] == '\0';
  return n;
}

}  // namespace tavro
