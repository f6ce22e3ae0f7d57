// Spreadsheet link library. No workbook back end is available in this build:
// the link reports that it cannot start, and every other call fails, which
// sends the engine down its "link unavailable" paths.
#include "tavrxl5.h"

#include <cstring>

extern "C" {
int32_t XLXINIT(void *) { return 0; }
int32_t XLXEXIT(void *) { return 0; }
int32_t XLXOPENFILE(void *, const char *) { return 0; }
int32_t XLXGETNAMEOFACTIVEWORKBOOK(void *, char *name800) {
  if (name800) name800[0] = '\0';
  return 0;
}
int32_t XLXGETRANGEINFO(void *, const char *, char *, int32_t *, int32_t *, int32_t *, int32_t *) { return 3; }
int32_t XLXBUILDRANGE(void *, char *, int32_t *, int32_t *, int32_t *, int32_t *, char *) { return 0; }
int32_t XLXGETCELLCOUNT(void *, const char *, int32_t *cells) {
  if (cells) *cells = 0;
  return 3;
}
int32_t XLXGETSET(void *, const char *, char *, int32_t *, int32_t *, int32_t *count) {
  if (count) *count = 0;
  return 3;
}
int32_t XLXGETVALUES(void *, const char *, double *, int32_t *, int32_t *count, int32_t *cells, int32_t *) {
  if (count) *count = 0;
  if (cells) *cells = 0;
  return 3;
}
int32_t XLXPUTVALUES(void *, const char *, const double *, int32_t *, int32_t *cells) {
  if (cells) *cells = 0;
  return 3;
}
int32_t XLXPUTSET(void *, const char *, const char *, int32_t *, int32_t *, int32_t *cells) {
  if (cells) *cells = 0;
  return 3;
}
int32_t XLXPUTMIXED(void *, const char *, int32_t *, const int32_t *, const void *const *, int32_t *cells,
                    int32_t *written) {
  if (cells) *cells = 0;
  if (written) *written = 0;
  return 3;
}
}
