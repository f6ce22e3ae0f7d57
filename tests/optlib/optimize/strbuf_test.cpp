/*
 * strbuf_test.cpp - the growable text buffer: capacities after creation and
 * growth, clearing, formatted output longer than the first try, prepend,
 * counted appends, and handing the text over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/optimize.h"

namespace {

TEST(StrBuf, CapacityFollowsTheGrowthRule) {
  pxi_strbuf *b = pxi_strbuf_new(std::string(2000, 'a').c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->capacity, 2001);
  EXPECT_EQ(pxi_strbuf_length(b), 2000);
  pxi_strbuf_free(b);

  b = pxi_strbuf_new("0123456789");
  EXPECT_EQ(b->capacity, 1024);
  pxi_strbuf_set(b, std::string(500, 'x').c_str());
  pxi_strbuf_append(b, std::string(600, 'y').c_str());
  EXPECT_EQ(b->capacity, 2048);  // need 1101
  EXPECT_EQ(pxi_strbuf_length(b), 1100);
  pxi_strbuf_append(b, std::string(5000, 'z').c_str());
  EXPECT_EQ(b->capacity, 4096 + 6101);
  const std::string t = pxi_strbuf_text(b);
  EXPECT_EQ(t.size(), 6100u);
  EXPECT_EQ(t.substr(498, 4), "xxyy");

  pxi_strbuf_clear(b);  // keeps the storage, starts again at the front
  EXPECT_EQ(b->capacity, 10197);
  pxi_strbuf_append(b, "abc");
  EXPECT_STREQ(pxi_strbuf_text(b), "abc");
  pxi_strbuf_free(b);
}

TEST(StrBuf, EditingOperations) {
  pxi_strbuf *b = pxi_strbuf_new(nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(pxi_strbuf_text(b), "");
  pxi_strbuf_append(b, "world");
  pxi_strbuf_prepend(b, "hello ");
  EXPECT_EQ(pxi_strbuf_putc(b, '!'), 12);
  EXPECT_STREQ(pxi_strbuf_text(b), "hello world!");
  pxi_strbuf_append_list(b, 3, " a", " b", " c");
  EXPECT_STREQ(pxi_strbuf_text(b), "hello world! a b c");

  // a formatted text longer than the first try of 100 characters
  const std::string longer(350, 'q');
  EXPECT_EQ(pxi_strbuf_printf(b, "<%s>", longer.c_str()), 352);
  EXPECT_EQ(std::string(pxi_strbuf_text(b)), "<" + longer + ">");
  EXPECT_EQ(pxi_strbuf_append_printf(b, "%d-%s", 42, "x"), 4);
  EXPECT_EQ(pxi_strbuf_length(b), 356);

  pxi_strbuf_set(b, "ab");
  pxi_strbuf_append_n(b, "cdef", 2);
  EXPECT_STREQ(pxi_strbuf_text(b), "abcd");
  pxi_strbuf_append_n(b, "e", 3);  // past the end of the text: zero bytes
  EXPECT_EQ(pxi_strbuf_length(b), 7);
  EXPECT_STREQ(pxi_strbuf_text(b), "abcde");

  char *copy = pxi_strbuf_dup(b);
  char *taken = pxi_strbuf_take(b);
  EXPECT_STREQ(copy, "abcde");
  EXPECT_STREQ(taken, "abcde");
  EXPECT_EQ(b->capacity, 1024);
  EXPECT_EQ(pxi_strbuf_length(b), 0);
  std::free(copy);
  std::free(taken);
  pxi_strbuf_append(b, "rest");
  char *own = pxi_strbuf_detach(b);
  EXPECT_STREQ(own, "rest");
  std::free(own);
}

}  // namespace
