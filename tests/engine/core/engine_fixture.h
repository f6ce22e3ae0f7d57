// A fresh engine state over a small work array, driven by the recording host.
#ifndef TAVR_TEST_ENGINE_FIXTURE_H
#define TAVR_TEST_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "core.h"
#include "neighbours.h"
#include "service.h"
#include "testhost.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhost::reset();
    tvq.reset(static_cast<TVQTYPE *>(std::calloc(1, sizeof(TVQTYPE))));
    t = tvq.get();
    INIT(t);
    t->wsInt[P_ERRDLG] = 0; /* error headers on the terminal, so tests can count them */
    t->parInt[P_ERRDLG] = 0;
    heap.assign(words, 0);
    int32_t bytes = words * 4;
    TAVRHEAPSZ(t, &bytes);
    INTMEM(heap.data(), t);
  }
  void TearDown() override {
    while (t->divDepth > 0) DORVRT(t);
    CLOSECMDFILES(t);
    // As the engine closes down: the compiled and generated model go, and
    // with them the scalar model's own allocations.
    RLSCOMPANDGEN(heap.data(), t);
  }

  /* Runs COMMND over the given lines (QUIT is implied when they run out). */
  void run(const std::vector<std::string> &lines) {
    for (const auto &l : lines) testhost::state().input.push_back(l);
    intptr_t ctx = 7;
    COMMND(heap.data(), t, &ctx);
  }
  std::string out() const { return testhost::state().output; }
  /* Number of times message n was reported. */
  int msgs(int n) const {
    char h[32];
    std::snprintf(h, sizeof h, " [Error Code:%5d]", n);
    int c = 0;
    for (size_t p = out().find(h); p != std::string::npos; p = out().find(h, p + 1)) ++c;
    return c;
  }
  std::string tmp(const std::string &name) const {
    return ::testing::TempDir() + "core_" + std::to_string(::getpid()) + "_" + name;
  }

  struct Free {
    void operator()(TVQTYPE *p) const { std::free(p); }
  };
  std::unique_ptr<TVQTYPE, Free> tvq;
  TVQTYPE *t = nullptr;
  int32_t words = 200000;
  std::vector<int32_t> heap;
};

/* An engine state with room to compile, generate and solve models, released
 * as the engine does at close-down (the library environment last). */
class SolvingEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    words = 1 << 20;
    heap.assign(words, 0);
    int32_t bytes = words * 4;
    TAVRHEAPSZ(t, &bytes);
    INTMEM(heap.data(), t);
  }
  void TearDown() override {
    RLSCOMPANDGEN(heap.data(), t);
    if (t->pxEnv != 0) (void)DELETEPEXOR(t);
    EngineTest::TearDown();
  }
};

/* The same engine state with a library environment and an empty library
 * model in place, as after the engine's first model creation. */
class LibraryEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(CREATEPEXOR(t), 1);
    int32_t err = -1;
    t->pxModel = pxw_create_model(t, &err);
    ASSERT_EQ(err, 0);
  }
  void TearDown() override {
    (void)pxw_delete_model(t);
    (void)pxw_delete_env(t);
    EngineTest::TearDown();
  }
};

#endif
