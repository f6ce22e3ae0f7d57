// CLRTEXT: empties a database text of the given capacity.
#include <cstring>

#include "neighbours.h"

void CLRTEXT(char *text, int32_t, int32_t *length, int32_t *cap) {
  *length = 0;
  std::memset(text, ' ', (size_t)*cap);
}
