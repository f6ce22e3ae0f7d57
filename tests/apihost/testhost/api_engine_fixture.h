// A fresh engine state of the API build over a work array, with a temporary
// file standing for the API's log file.
#ifndef TAVR_TEST_API_ENGINE_FIXTURE_H
#define TAVR_TEST_API_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "testhost.h"

class ApiEngineTest : public ::testing::Test {
 protected:
  explicit ApiEngineTest(size_t words = 1u << 16) : heap(words) {}
  std::unique_ptr<TVQTYPE> tvq{new TVQTYPE()};
  std::vector<int32_t> heap;
  FILE *out = nullptr;

  void SetUp() override {
    testhost::reset();
    std::memset(tvq.get(), 0, sizeof(TVQTYPE));
    INIT(t());
    t()->bt.totalWords = static_cast<int32_t>(heap.size());
    INTMEM(heap.data(), t());
    out = std::tmpfile();
    ASSERT_NE(out, nullptr);
  }
  void TearDown() override {
    if (out) std::fclose(out);
    out = nullptr;
  }
  TVQTYPE *t() { return tvq.get(); }
  // All engine output goes to the temporary file, as with an API log file.
  void logToFile() { t()->termOut = t()->curOut = reinterpret_cast<intptr_t>(out); }
  std::string written() {
    std::fflush(out);
    std::rewind(out);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) s.append(buf, n);
    return s;
  }
};

#endif
