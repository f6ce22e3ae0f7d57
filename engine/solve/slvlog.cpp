// The solver log: the library's log texts routed to the engine's terminal
// or to a text file (OPENSLVLOG, CLOSESLVLOG, SETSLVLOGFN and the callback
// SLVLOGCB the library calls), and SETSLVLOG, which INIT uses to start with
// the log closed and no parameter file.
#include <cctype>
#include <cstring>
#include <string>

#include "core.h"
#include "hostcb.h"
#include "import.h"
#include "neighbours.h"
#include "pexor.h"
#include "runtime.h"
#include "service.h"
#include "tvqtype.h"

namespace {

// One text the library logs: on the terminal each of its lines becomes an
// output line (then the host shows them); in a file it is written as it
// comes. The host's message pump runs each time.
void log_text(TVQTYPE *t, const char *text) {
  if (!t || !text) return;
  if ((t->slvLogOn & 1) != 0) {
    if ((t->slvLogConsole & 1) != 0) {
      const char *p = text;
      while (*p) {
        const char *e = std::strchr(p, '\n');
        std::string line = e ? std::string(p, static_cast<size_t>(e - p)) : std::string(p);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) core_say(t, t->termOut, line.c_str());
        if (!e) break;
        p = e + 1;
      }
      PRINTB();
    } else if (t->slvLogFile != 0) {
      (void)c_fputs(text, &t->slvLogFile);
    }
  }
  WINDOZ();
}

void model_log_cb(pPXmodel, char *text, void *data) { log_text(static_cast<TVQTYPE *>(data), text); }
void env_log_cb(pPXenv, char *text, void *data) { log_text(static_cast<TVQTYPE *>(data), text); }

void set_name(char *field, const char *name, size_t n) {
  std::memset(field, ' ', 800);
  n = std::min<size_t>(n, 799);
  std::memcpy(field, name, n);
  field[n] = '\0';
}

}  // namespace

extern "C" void SLVLOGCB(void *, char *text, void *data) { log_text(static_cast<TVQTYPE *>(data), text); }

int32_t SETSLVLOGFN(TVQTYPE *t) {
  const bool open = (t->slvLogOn & 1) != 0;
  intptr_t data = open ? reinterpret_cast<intptr_t>(t) : 0;
  if (t->pxModel != 0) {
    intptr_t fn = open ? reinterpret_cast<intptr_t>(&model_log_cb) : 0;
    const int32_t rc = pxw_set_model_logfunc(t, &fn, &data);
    if (rc != 0) {
      core_setfield(t->msg.text1, 800, "PXsetModelLogfunc");
      t->pxLastError = rc;
      return 1;
    }
  }
  if (t->pxEnv != 0) {
    intptr_t fn = open ? reinterpret_cast<intptr_t>(&env_log_cb) : 0;
    const int32_t rc = pxw_set_env_logfunc(t, &fn, &data);
    if (rc != 0) {
      core_setfield(t->msg.text1, 800, "PXsetEnvLogfunc");
      t->pxLastError = rc;
      return 1;
    }
  }
  return 0;
}

int32_t OPENSLVLOG(TVQTYPE *t, const char *name, int32_t, int32_t *append, int32_t *keep) {
  if ((t->slvLogOn & 1) != 0) CLOSESLVLOG(t);
  const size_t n = name ? strnlen(name, 799) : 0;
  if (n == 0) {
    set_name(t->msg.text1, "", 0);
    return 1;
  }
  const bool console = n == 3 && std::toupper(static_cast<unsigned char>(name[0])) == 'C' &&
                       std::toupper(static_cast<unsigned char>(name[1])) == 'O' &&
                       std::toupper(static_cast<unsigned char>(name[2])) == 'N';
  if (console) {
    set_name(t->slvLogName, "", 0);
    t->slvLogFile = 0;
    t->slvLogOn = -1;
    t->slvLogConsole = -1;
    t->slvLogKeep = 0;
    return SETSLVLOGFN(t);
  }
  const std::string file(name, n);
  const intptr_t f = c_fopen(file.c_str(), (*append & 1) != 0 ? "a" : "w");
  if (f == 0) {
    set_name(t->msg.text1, file.data(), n);
    return 1;
  }
  set_name(t->slvLogName, file.data(), n);
  t->slvLogFile = f;
  t->slvLogOn = -1;
  t->slvLogConsole = 0;
  t->slvLogKeep = (*keep & 1) != 0 ? -1 : 0;
  return SETSLVLOGFN(t);
}

void CLOSESLVLOG(TVQTYPE *t) {
  if ((t->slvLogOn & 1) == 0 || (t->slvLogKeep & 1) != 0) return;
  if ((t->slvLogConsole & 1) == 0 && t->slvLogFile != 0) (void)c_fclose(&t->slvLogFile);
  t->slvLogFile = 0;
  set_name(t->slvLogName, "", 0);
  t->slvLogOn = t->slvLogKeep = t->slvLogConsole = 0;
  intptr_t fn = 0, data = 0;
  if (t->pxModel != 0) (void)pxw_set_model_logfunc(t, &fn, &data);
  if (t->pxEnv != 0) (void)pxw_set_env_logfunc(t, &fn, &data);
}

void SETSLVLOG(TVQTYPE *t, const char *name, int32_t len) {
  size_t n = 0;
  while (static_cast<int32_t>(n) < len && n < 799 && name[n] != '\0') ++n;
  while (n > 0 && name[n - 1] == ' ') --n;
  if (n == 0) {
    // closed, empty and 0; no parameter file
    t->slvLogOn = t->slvLogKeep = t->slvLogConsole = 0;
    t->slvLogFile = 0;
    set_name(t->slvLogName, "", 0);
    (void)SETPARFILE(t, "", 0);
    return;
  }
  const std::string file(name, n);
  int32_t no = 0;
  (void)OPENSLVLOG(t, file.c_str(), static_cast<int32_t>(n), &no, &no);
}
