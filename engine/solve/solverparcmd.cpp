// The solver parameter file: SOLVERPAR names a file into which the solve
// driver writes the library model's parameters before each optimization
// (SETPARFILE keeps the name); GETFILENAME takes a file name from the
// command line for the commands that need one.
#include <algorithm>
#include <cstring>
#include <string>

#include "core.h"
#include "import.h"
#include "neighbours.h"
#include "runtime.h"
#include "tvqtype.h"

void GETFILENAME(TVQTYPE *t, char *buffer, int32_t *length) {
  *length = 0;
  int32_t flag = -1;
  SKIPWORD(t, &flag);
  READREPLY(t, "File name?", 5);
  int32_t k = t->cursor;
  if (k < 1 || k > t->cmdLen) return;
  while (k <= t->cmdLen && (t->cmdCopy[k - 1] == ' ' || t->cmdCopy[k - 1] == '\t')) ++k;
  if (k > t->cmdLen) return;
  const int32_t n = std::min<int32_t>(t->cmdLen - k + 1, 799);
  std::memcpy(buffer, t->cmdCopy + k - 1, static_cast<size_t>(n));
  *length = n;
  t->cmdLen = 0;
}

int32_t SETPARFILE(TVQTYPE *t, const char *name, int32_t) {
  const size_t n = name ? strnlen(name, 800) : 0;
  if (n == 0) {
    t->parFileOn = 0;
    std::memset(t->parFileName, ' ', sizeof t->parFileName);
    t->parFileName[0] = '\0';
    return -1;
  }
  // The file is made (or emptied) now, so that a name that cannot be
  // written is found here; it then keeps the previous setting.
  const std::string file(name, std::min<size_t>(n, 799));
  intptr_t f = c_fopen(file.c_str(), "w");
  if (f == 0) return -1;
  if (c_fclose(&f) != 0) return -1;
  t->parFileOn = -1;
  std::memset(t->parFileName, ' ', sizeof t->parFileName);
  std::memcpy(t->parFileName, file.data(), file.size());
  t->parFileName[file.size()] = '\0';
  return -1;
}

void SOLVERPARCMD(int32_t *, TVQTYPE *t) {
  char buf[800 + 1];
  std::memset(buf, ' ', sizeof buf);
  int32_t len = 0;
  GETFILENAME(t, buf, &len);
  buf[std::max<int32_t>(0, std::min<int32_t>(len, 799))] = '\0';
  (void)SETPARFILE(t, buf, len);
}
