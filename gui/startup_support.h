/*
 * startup_support.h - the parts of the program's start-up that need no
 * window: reading the command line (-L log file, -O file to open, -T command
 * file, and the embedding/automation switches), sizing the engine's work
 * memory, and the start-up trace file.
 */
#ifndef TAVRO_GUI_STARTUP_SUPPORT_H
#define TAVRO_GUI_STARTUP_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavro {

/* What the command line asks for. A name is "absent" unless its flag is set;
   a switch given with no name (e.g. "-L" followed by a separate argument)
   sets the flag with an empty name, as the user typed it. */
struct CommandLine {
  bool hasLog = false, hasOpen = false, hasTake = false;
  std::string logName, openName, takeName;
  bool embedding = false;   /* started to serve an embedded object */
  bool automation = false;  /* started by an automation client */
  bool ShowSplash() const { return !embedding && !automation; }
};

constexpr size_t kMaxSwitchName = 255;

/* Copies a switch value: leading blanks skipped, characters up to a double
   quote or the end, at most 255 of them. */
std::string ParseQuotedName(const char *text);

/* Reads the arguments (without the program name). A switch starts with "-",
   or with "/" when the rest holds no further "/" (so an absolute path is a
   plain argument, not a switch); its first letter after blanks decides. */
CommandLine ParseCommandLine(const std::vector<std::string> &args);

/* The work-memory request in bytes for a limit in megabytes, as a signed
   32-bit count (large limits are capped to the largest multiple of 8). */
int32_t WorkHeapRequest(int32_t megabytes);

/* Allocation hooks, so that the sizing rule can be exercised with a pretend
   memory limit. */
struct HeapAllocator {
  std::function<void *(size_t)> allocate;
  std::function<void(void *)> release;
};
HeapAllocator SystemAllocator();

/* Obtains the work array: the requested size when it can be had, else about
   512000 bytes less than the largest block found by bisection; 0 (and no
   block) when not even that is above 63999 bytes. */
[[nodiscard]] int32_t AllocateWorkHeap(int32_t request, void **block, const HeapAllocator &alloc);

/* Writes one step number to the trace log: the file is truncated for step
   100 and appended to otherwise. Does nothing with an empty path. */
void WriteTraceStep(const std::string &logPath, int step);

}  // namespace tavro

#endif
