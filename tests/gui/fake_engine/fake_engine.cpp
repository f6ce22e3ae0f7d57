// A stand-in for the modelling engine, loaded by the GUI program in place of
// the real one (same library name, found first through the library path). It
// records every call the program makes into the file named by
// TAVRO_FAKE_ENGINE_TRACE and runs a tiny command loop: lines come from files
// pushed by TAKE (last pushed first) and then from the host's EVENTLOOP; each
// line is traced and answered with one output line; QUIT (or a quit from the
// host) ends the loop; BUSY works for a few seconds, pumping the host's
// events.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "hostcb.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

struct TVQTYPE {
  intptr_t hostContext;
  int32_t heapWords;
  char filler[4096];
};

namespace {

std::vector<FILE *> g_sources;

void Trace(const std::string &what) {
  const char *path = std::getenv("TAVRO_FAKE_ENGINE_TRACE");
  if (path == nullptr) return;
  if (FILE *f = std::fopen(path, "a")) {
    std::fputs((what + "\n").c_str(), f);
    std::fclose(f);
  }
}

std::string Trimmed(const char *text, size_t n) {
  std::string s(text, n);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return s.substr(b);
}

void Say(const std::string &text) {
  int32_t lineEnd = 1, immediate = 0;
  TEXTOUTF(text.c_str(), 802, &lineEnd, &immediate);
}

}  // namespace

FAKE_EXPORT int32_t SIZEOFTVQTYPE(void) { return sizeof(TVQTYPE); }
FAKE_EXPORT void INIT(TVQTYPE *) { Trace("INIT"); }
FAKE_EXPORT void WNDPARAM(TVQTYPE *) { Trace("WNDPARAM"); }
FAKE_EXPORT void GETCONFIG(TVQTYPE *, const char *d1, int32_t l1, const char *d2, int32_t l2,
                           int32_t *limit, int32_t *found, int32_t *status) {
  Trace("GETCONFIG " + Trimmed(d1, static_cast<size_t>(l1)) + "|" + Trimmed(d2, static_cast<size_t>(l2)) +
        "|" + std::to_string(*limit));
  *found = 0;
  *status = 0;
}
FAKE_EXPORT int32_t TAVRHEAPSZ(TVQTYPE *tvq, int32_t *bytes) {
  Trace("TAVRHEAPSZ " + std::to_string(*bytes));
  tvq->heapWords = (*bytes & ~7) / 4;
  return tvq->heapWords;
}
FAKE_EXPORT void INTMEM(int32_t *heap, TVQTYPE *tvq) {
  heap[tvq->heapWords - 1] = 0;  // the whole array must be there
  Trace("INTMEM");
}
FAKE_EXPORT void TAKE(int32_t *, TVQTYPE *, const char *name, int32_t len) {
  std::string file(name, static_cast<size_t>(len));
  Trace("TAKE " + file);
  if (FILE *f = std::fopen(file.c_str(), "r")) g_sources.push_back(f);
}
FAKE_EXPORT void UNDOMEMTAKE(TVQTYPE *) { Trace("UNDOMEMTAKE"); }
FAKE_EXPORT void RLSCOMPANDGEN(int32_t *, TVQTYPE *) { Trace("RLSCOMPANDGEN"); }
FAKE_EXPORT void FREELIBRARY(TVQTYPE *) { Trace("FREELIBRARY"); }
FAKE_EXPORT int32_t DELETEPEXOR(TVQTYPE *) {
  Trace("DELETEPEXOR");
  return 0;
}
FAKE_EXPORT int32_t LINKTOTAVR(int32_t *, TVQTYPE *, int32_t *, int32_t *code, double *, int32_t *ivalue) {
  // Item 76 is the command-line length; a test may shorten it.
  const char *limit = std::getenv("TAVRO_FAKE_LINE_LIMIT");
  *ivalue = *code == 76 ? (limit ? std::atoi(limit) : 800) : 0;
  return 0;
}

FAKE_EXPORT void COMMND(int32_t *, TVQTYPE *, intptr_t *ctx) {
  Trace("COMMND " + std::to_string(*ctx));
  int32_t busy = 0, idle = -1;
  for (;;) {
    char buf[808];
    std::string line;
    if (!g_sources.empty()) {
      if (!std::fgets(buf, sizeof buf, g_sources.back())) {
        std::fclose(g_sources.back());
        g_sources.pop_back();
        continue;
      }
      line = Trimmed(buf, std::strlen(buf));
    } else {
      SETTAVROSTABILITYFLAG(&idle);
      PRINTB();
      std::memset(buf, ' ', sizeof buf);
      READCL(buf, 808);
      bool blank = true;
      for (size_t i = 0; i < sizeof buf && buf[i]; ++i) blank = blank && buf[i] == ' ';
      if (blank) {
        int32_t lineEnd = 0, immediate = 1;
        TEXTOUTF(": ", 2, &lineEnd, &immediate);
      }
      int32_t count = -1, quit = 0;
      EVENTLOOP(buf, 800, &count, &quit);
      SETTAVROSTABILITYFLAG(&busy);
      if (quit & 1) {
        line = "QUIT";
      } else {
        if (count < 0 || count > 800) {
          Trace("BADCOUNT " + std::to_string(count));
          count = 0;
        }
        line = Trimmed(buf, static_cast<size_t>(count));
        if (!line.empty() && line[0] == ':') line = Trimmed(line.c_str() + 1, line.size() - 1);
      }
    }
    if (line.empty()) continue;
    Trace("LINE " + line);
    std::string upper;
    for (char c : line) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Say("fake engine ran: " + upper);
    PRINTB();
    if (upper == "BUSY") {
      // A long command: keeps the window responsive for a few seconds.
      for (int i = 0; i < 200; ++i) {
        WINDOZ();
        struct timespec ts = {0, 20 * 1000 * 1000};
        nanosleep(&ts, nullptr);
      }
      Trace("BUSY done");
    }
    if (upper == "QUIT") {
      SETTAVROSTABILITYFLAG(&idle);  // the engine is idle again when it returns
      break;
    }
  }
  Trace("COMMND returns");
}
