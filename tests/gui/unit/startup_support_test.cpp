// Command-line switches, the work-memory sizing rule and the trace file.
#include "startup_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

using namespace tavro;

TEST(CommandLine, SwitchesByFirstLetter) {
  // A quoted argument reaches the program without its quotes, blanks kept.
  CommandLine cl = ParseCommandLine({"-Lrun.log", "-omy model.tq4", "-T  script.tq", "plain.tq4"});
  EXPECT_TRUE(cl.hasLog);
  EXPECT_EQ(cl.logName, "run.log");
  EXPECT_EQ(cl.openName, "my model.tq4");
  EXPECT_EQ(cl.takeName, "script.tq");
  EXPECT_TRUE(cl.ShowSplash());

  EXPECT_EQ(ParseCommandLine({"/lrun.log"}).logName, "run.log");
  // a later switch of the same kind replaces the earlier name
  EXPECT_EQ(ParseCommandLine({"-Ta", "-tb"}).takeName, "b");
  // a double quote ends the name
  EXPECT_EQ(ParseCommandLine({"-Lrun.log\"x"}).logName, "run.log");
}

TEST(CommandLine, NameInTheNextArgumentIsNotTaken) {
  CommandLine cl = ParseCommandLine({"-L", "run.log"});
  EXPECT_TRUE(cl.hasLog);
  EXPECT_EQ(cl.logName, "");
}

TEST(CommandLine, AbsolutePathIsAPlainArgument) {
  CommandLine cl = ParseCommandLine({"/tmp/take.tq", "/Automation"});
  EXPECT_FALSE(cl.hasTake);
  EXPECT_TRUE(cl.automation);
  EXPECT_FALSE(cl.ShowSplash());
  EXPECT_TRUE(ParseCommandLine({"-Embedding"}).embedding);
  // an absolute path after the switch letter is the switch's value
  EXPECT_EQ(ParseCommandLine({"-T/tmp/take.tq"}).takeName, "/tmp/take.tq");
}

TEST(CommandLine, LongNameIsCutTo255) {
  CommandLine cl = ParseCommandLine({"-O" + std::string(300, 'x')});
  EXPECT_EQ(cl.openName.size(), 255u);
}

TEST(WorkHeap, RequestIsCappedTo32Bits) {
  EXPECT_EQ(WorkHeapRequest(32), 32 * 1048576);
  EXPECT_EQ(WorkHeapRequest(4096), INT32_MAX & ~7);
  EXPECT_EQ(WorkHeapRequest(0), 0);
}

namespace {

/* Memory with a pretend limit: blocks above `limit` bytes cannot be had. */
struct LimitedMemory {
  size_t limit;
  std::set<void *> live;
  HeapAllocator Allocator() {
    return HeapAllocator{[this](size_t n) -> void * {
                           if (n > limit) return nullptr;
                           void *p = std::malloc(n ? n : 1);
                           live.insert(p);
                           return p;
                         },
                         [this](void *p) {
                           live.erase(p);
                           std::free(p);
                         }};
  }
};

}  // namespace

TEST(WorkHeap, WholeRequestWhenAvailable) {
  LimitedMemory mem{64u << 20, {}};
  void *block = nullptr;
  EXPECT_EQ(AllocateWorkHeap(32 << 20, &block, mem.Allocator()), 32 << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(mem.live.size(), 1u);  // only the heap itself stays allocated
  std::free(block);
}

TEST(WorkHeap, FallsBackToAboutHalfAMegabyteBelowTheLargestBlock) {
  const size_t largest = 5'000'000;
  LimitedMemory mem{largest, {}};
  void *block = nullptr;
  const int32_t size = AllocateWorkHeap(32 << 20, &block, mem.Allocator());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size % 8, 0);
  EXPECT_LE(size, static_cast<int32_t>(largest) - 512000);
  EXPECT_GE(size, static_cast<int32_t>(largest) - 512000 - 10008);
  EXPECT_EQ(mem.live.size(), 1u);
  std::free(block);
}

TEST(WorkHeap, TooLittleMemoryGivesNothing) {
  for (size_t limit : {size_t{60000}, size_t{500000}}) {
    LimitedMemory mem{limit, {}};
    void *block = reinterpret_cast<void *>(1);
    EXPECT_EQ(AllocateWorkHeap(32 << 20, &block, mem.Allocator()), 0) << limit;
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(mem.live.empty());
  }
}

TEST(Trace, FirstStepTruncatesOthersAppend) {
  char path[] = "/tmp/tavro_trace_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  { std::ofstream(path) << "old content\n"; }
  WriteTraceStep(path, 100);
  WriteTraceStep(path, 142);
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "100\n142\n");
  std::remove(path);
}
