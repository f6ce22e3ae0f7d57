/*
 * startup_support.cpp - command-line switches, work-memory sizing and the
 * start-up trace file of the GUI program.
 */
#include "startup_support.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace tavro {

std::string ParseQuotedName(const char *text) {
  std::string name;
  while (*text == ' ' || *text == '\t') ++text;
  while (*text && *text != '"' && name.size() < kMaxSwitchName) name += *text++;
  return name;
}

namespace {

bool IsSwitch(const std::string &arg) {
  if (arg.size() < 2) return false;
  if (arg[0] == '-') return true;
  return arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string> &args) {
  CommandLine cl;
  for (const std::string &arg : args) {
    if (!IsSwitch(arg)) continue;  // plain file arguments are not acted on
    const char *p = arg.c_str() + 1;
    while (*p == ' ' || *p == '\t') ++p;
    switch (std::toupper(static_cast<unsigned char>(*p))) {
      case 'L':
        cl.hasLog = true;
        cl.logName = ParseQuotedName(p + 1);
        break;
      case 'O':
        cl.hasOpen = true;
        cl.openName = ParseQuotedName(p + 1);
        break;
      case 'T':
        cl.hasTake = true;
        cl.takeName = ParseQuotedName(p + 1);
        break;
      default:
        if (strcasecmp(arg.c_str() + 1, "Embedding") == 0) cl.embedding = true;
        if (strcasecmp(arg.c_str() + 1, "Automation") == 0) cl.automation = true;
        break;
    }
  }
  return cl;
}

int32_t WorkHeapRequest(int32_t megabytes) {
  const int64_t bytes = static_cast<int64_t>(megabytes) * 1048576LL;
  if (bytes > INT32_MAX) return INT32_MAX & ~7;
  return bytes < 0 ? 0 : static_cast<int32_t>(bytes);
}

HeapAllocator SystemAllocator() {
  return HeapAllocator{[](size_t n) { return std::malloc(n); }, [](void *p) { std::free(p); }};
}

int32_t AllocateWorkHeap(int32_t request, void **block, const HeapAllocator &alloc) {
  *block = nullptr;
  constexpr int32_t kProbe = 64000;
  void *probe = alloc.allocate(kProbe);
  if (probe == nullptr) return 0;
  alloc.release(probe);

  if (request > 0) {
    if (void *whole = alloc.allocate(static_cast<size_t>(request))) {
      *block = whole;
      return request;
    }
  }
  int32_t good = kProbe, bad = request, size = kProbe;
  while (bad - good > 10000) {
    size = good / 2 + bad / 2;
    if (void *p = alloc.allocate(static_cast<size_t>(size))) {
      alloc.release(p);
      good = size;
    } else {
      bad = size;
    }
  }
  const int32_t heap = size - 512000;
  if (heap <= 63999) return 0;
  const int32_t rounded = heap & ~7;
  void *p = alloc.allocate(static_cast<size_t>(rounded));
  if (p == nullptr) return 0;
  *block = p;
  return rounded;
}

void WriteTraceStep(const std::string &logPath, int step) {
  if (logPath.empty()) return;
  FILE *f = std::fopen(logPath.c_str(), step == 100 ? "w" : "a");
  if (f == nullptr) return;
  const std::string line = std::to_string(step) + "\n";
  std::fputs(line.c_str(), f);
  std::fclose(f);
}

}  // namespace tavro
