/*
 * log_writers_test.cpp - the thread-tagged log line and its stream and
 * buffer forms, the debug log function as the environment log's fallback,
 * the time-stamped debug line and the population dump header.
 */
#include <gtest/gtest.h>

#include <omp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../support/model_fixture.h"
#include "base/optimize.h"
#include "pexor.h"

namespace {

struct Lines {
  std::vector<std::string> text;
};

void collect(pPXmodel, char *line, void *data) { static_cast<Lines *>(data)->text.push_back(line); }

std::string read_all(FILE *f) {
  std::rewind(f);
  std::string s;
  char buf[4096];
  size_t k;
  while ((k = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, k);
  return s;
}

class LogWriters : public pxtest::ModelFixture {};

TEST_F(LogWriters, ThreadTagKeepsTheLineBreakInFront) {
  Lines log;
  EXPECT_EQ(pxi_logmod_thread(model_, 1, "\nNode %d", 5), 0);  // no log function yet
  ASSERT_EQ(PXsetModelLogfunc(model_, collect, &log), 0);
  EXPECT_EQ(pxi_logmod_thread(model_, 0, "quiet"), 0);
  EXPECT_EQ(pxi_logmod_thread(nullptr, 1, "quiet"), 0);
  EXPECT_EQ(pxi_logmod_thread(model_, 1, "\nNode %d", 5), 7);
  EXPECT_EQ(pxi_logmod_thread(model_, 1, "plain"), 5);
  ASSERT_EQ(log.text.size(), 2u);
  EXPECT_EQ(log.text[0], "\nThread00:  Node 5");
  EXPECT_EQ(log.text[1], " Thread00: plain");

  std::vector<std::string> tagged(4);
#pragma omp parallel num_threads(4)
  {
    char buf[300];
    if (pxi_sprintf_thread(buf, 1, "x%d", 1) > 0) {
#pragma omp critical
      tagged[omp_get_thread_num() % 4] = buf;
    }
  }
  if (omp_get_max_threads() >= 4 && !tagged[3].empty()) {
    EXPECT_EQ(tagged[3], "Thread03:x1");
  }
  char buf[300] = "untouched";
  EXPECT_EQ(pxi_sprintf_thread(buf, 0, "x"), 0);
  EXPECT_STREQ(buf, "untouched");

  FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(PXdfprintf(f, 1, "v=%d", 3), 3);
  EXPECT_EQ(PXdfprintf(nullptr, 1, "v=%d", 3), 0);
  EXPECT_EQ(read_all(f), "\nThread00:v=3");
  std::fclose(f);
}

std::vector<std::string> g_dbg;
void dbg_collect(pPXenv, char *line, void *) { g_dbg.push_back(line); }

TEST_F(LogWriters, DebugLogFunctionCatchesEnvironmentLinesWithoutALogFunction) {
  EXPECT_EQ(PXsetDbgLogfunc(nullptr, nullptr), 2010);
  ASSERT_EQ(PXsetDbgLogfunc(dbg_collect, nullptr), 0);
  g_dbg.clear();
  EXPECT_EQ(PXlogenv(nullptr, 1, "to %s", "dbg"), 6);
  EXPECT_EQ(PXlogenv(env_, 1, "env %d", 2), 5);
  ASSERT_EQ(g_dbg.size(), 2u);
  EXPECT_EQ(g_dbg[0], "to dbg");
  EXPECT_EQ(PXsetDbgLogfunc(nullptr, nullptr), 2010);  // the earlier one stays
  EXPECT_EQ(PXlogenv(nullptr, 1, "again"), 5);
  EXPECT_EQ(g_dbg.size(), 3u);
}

TEST_F(LogWriters, DebugLineAndPopulationDump) {
  FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(pxi_debug_log_line(f, 0, "none"), 0);
  EXPECT_EQ(pxi_debug_log_line(f, 1, "msg %d", 7), 5);
  const std::string line = read_all(f);
  EXPECT_EQ(line.rfind("PXdebug|", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 6), "|msg 7");
  std::fclose(f);

  f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const double lo[2] = {0.5, -1.0};
  pxi_dump_population_header(model_, 2, 1, lo, nullptr, 4, f, 1, 10);
  const std::string h = read_all(f);
  EXPECT_NE(h.find("# Population #4 sorted w.r.t p(x) values\n"), std::string::npos);
  EXPECT_NE(h.find("#              1               2               3               4"
                   "               5               6\n"),
            std::string::npos)
      << h;
  size_t nx = 0, ng = 0;
  for (size_t p = h.find("xxxxxxxxxxxxx"); p != std::string::npos; p = h.find("xxxxxxxxxxxxx", p + 1))
    ++nx;
  for (size_t p = h.find("GGGGGGGGGGGGG"); p != std::string::npos; p = h.find("GGGGGGGGGGGGG", p + 1))
    ++ng;
  EXPECT_EQ(nx, 2u);
  EXPECT_EQ(ng, 1u);
  EXPECT_NE(h.find("            0.5              -1"), std::string::npos);
  std::fclose(f);

  // one row: f, p, i, the point and the row value b - a x, evaluated
  load(1, {1, 1}, {{2, 3}}, {10}, "L", {0, 0}, {1e30, 1e30});
  f = std::tmpfile();
  const double x[2] = {1, 2};
  double rv[1] = {0};
  pxi_dump_population_row(model_, 1.0, 2.0, 3.0, x, 2, rv, 1, f, 1);
  EXPECT_DOUBLE_EQ(rv[0], 2.0);
  EXPECT_NE(read_all(f).find("2.000000e+00"), std::string::npos);
  std::fclose(f);
}

}  // namespace
