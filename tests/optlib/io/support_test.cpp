// Name hash table, pointer vector, text stream and the text and path helpers.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/hashtab.h"
#include "io/io.h"

TEST(HashTab, BucketCountsAndInsertLookup) {
  EXPECT_EQ(hashtab_bucket_count(0), 29);
  EXPECT_EQ(hashtab_bucket_count(30), 229);
  EXPECT_EQ(hashtab_bucket_count(9999992), 9999991);

  hashtab_t tab;
  hashtab_clear(&tab);
  char **names = nullptr;
  char *text = nullptr;
  ASSERT_EQ(hashtab_create(&tab, &names, &text, 0), 0);
  EXPECT_EQ(tab.nbuckets, 29);
  EXPECT_EQ(tab.entries_cap, 0);
  // enough names to move the text buffer and the pointer array several times
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) words.push_back("name_" + std::to_string(i * 7919));
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(hashtab_insert(&tab, words[i].c_str(), i * 2, &names, &text), i);
  EXPECT_EQ(hashtab_insert(&tab, words[5].c_str(), 0, &names, &text), -1);
  EXPECT_EQ(tab.count, 3000);
  for (int i = 0; i < 3000; ++i) {
    ASSERT_STREQ(names[i], words[i].c_str());  // every pointer still points at its name
    int v = -1;
    ASSERT_EQ(hashtab_lookup(&tab, words[i].c_str(), &v), i);
    EXPECT_EQ(v, i * 2);
  }
  EXPECT_EQ(hashtab_lookup(&tab, "absent", nullptr), -1);
  EXPECT_EQ(hashtab_lookup(&tab, nullptr, nullptr), -1);
  // the caller's variables are already set: a second table refuses them
  hashtab_t other;
  hashtab_clear(&other);
  EXPECT_EQ(hashtab_create(&other, &names, &text, 5), 2015);
  EXPECT_EQ(hashtab_free(&other), 0);
  EXPECT_EQ(hashtab_free(&tab), 0);
  EXPECT_EQ(hashtab_free(nullptr), 2015);
  std::free(names);
  std::free(text);
}

TEST(HashTab, HashTakesCharactersAsSigned) {
  const char high[] = {'a', static_cast<char>(0xE9), 0};
  uint32_t expect = (static_cast<uint32_t>('a') << 4) + static_cast<uint32_t>(-23);
  EXPECT_EQ(hashtab_hash(high), expect);
}

namespace {
std::vector<std::pair<intptr_t, int>> g_moves;
void on_move(void *item, int idx) { g_moves.emplace_back(reinterpret_cast<intptr_t>(item), idx); }
}  // namespace

TEST(PtrVec, RemoveMovesAndShrinks) {
  auto *v = static_cast<pxi_ptrvec_t *>(std::malloc(sizeof(pxi_ptrvec_t)));
  pxi_ptrvec_init(v, on_move);
  for (intptr_t i = 1; i <= 16; ++i) pxi_ptrvec_push(v, reinterpret_cast<void *>(i));
  EXPECT_EQ(v->capacity, 16);
  for (int i = 0; i < 11; ++i) pxi_ptrvec_remove(v, pxi_ptrvec_count(v) - 1);
  ASSERT_EQ(pxi_ptrvec_count(v), 5);
  g_moves.clear();
  pxi_ptrvec_remove(v, 0);  // 5 = 16 / 4 + 1: the array halves
  EXPECT_EQ(v->capacity, 8);
  ASSERT_EQ(g_moves.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g_moves[i].first, i + 2);
    EXPECT_EQ(g_moves[i].second, i);
  }
  EXPECT_EQ(pxi_ptrvec_get(v, 4), nullptr);
  pxi_ptrvec_remove(v, 9);  // outside: nothing happens
  EXPECT_EQ(pxi_ptrvec_count(v), 4);
  pxi_ptrvec_free(&v);
  EXPECT_EQ(v, nullptr);
}

TEST(Stream, PlainGzipAndSpecialNames) {
  std::string dir = ::testing::TempDir();
  std::string gz = dir + "/s.txt.gz";
  gzFile g = gzopen(gz.c_str(), "wb");
  ASSERT_TRUE(g);
  gzputs(g, "a\nb");
  gzclose(g);
  pxs_stream_t *s = pxs_open(nullptr, gz.c_str(), "r");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->flags & PXS_GZIP);
  char line[16];
  ASSERT_NE(pxs_getc(nullptr, line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "a\n");
  EXPECT_EQ(pxs_getc(nullptr, line, sizeof line, s), nullptr);  // no line feed after b
  EXPECT_TRUE(pxs_at_eof(s));
  pxs_rewind(s);
  EXPECT_FALSE(pxs_at_eof(s));
  char c = 0;
  EXPECT_EQ(pxs_read(nullptr, s, &c, 1), 1);
  EXPECT_EQ(c, 'a');
  EXPECT_EQ(pxs_close(nullptr, s), 0);

  // ".GZ" and ".gz.txt" are plain files
  for (const char *suffix : {"/p.GZ", "/p.gz.txt"}) {
    std::string n = dir + suffix;
    FILE *f = std::fopen(n.c_str(), "w");
    std::fputs("x\n", f);
    std::fclose(f);
    pxs_stream_t *p = pxs_open(nullptr, n.c_str(), "r");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->flags & PXS_GZIP);
    ASSERT_NE(pxs_getc(nullptr, line, sizeof line, p), nullptr);
    EXPECT_STREQ(line, "x\n");
    EXPECT_EQ(pxs_close(nullptr, p), 0);
  }
  pxs_stream_t *nul = pxs_open(nullptr, "/dev/null", "r");
  ASSERT_TRUE(nul);
  EXPECT_EQ(pxs_read(nullptr, nul, line, 4), 0);
  EXPECT_TRUE(pxs_at_eof(nul));
  EXPECT_EQ(pxs_close(nullptr, nul), 0);
  pxs_stream_t *out = pxs_open(nullptr, "/dev/stdout", "w");
  ASSERT_TRUE(out);
  EXPECT_EQ(pxs_close(nullptr, out), 0);
  EXPECT_NE(std::fputs("", stdout), EOF);  // standard output is still open
  EXPECT_EQ(pxs_open(nullptr, (dir + "/none/x").c_str(), "r"), nullptr);
  EXPECT_STRNE(pxs_last_error(nullptr), "");
  EXPECT_EQ(pxs_open(nullptr, "/dev/null", "rw+"), nullptr);  // misuse is refused, not fatal
}

TEST(TextUtil, ChangeExtReplaceCompare) {
  struct {
    const char *path, *ext, *out;
  } ext[] = {{"model.txt", ".mps", "model.mps"}, {"model.txt", "mps", "model.mps"},
             {"model", ".mps", "model.mps"},     {"model", "mps", "model.mps"},
             {"dir.old/model", ".mps", "dir.mps"}};
  for (auto &e : ext) {
    char buf[64];
    pxi_change_ext(buf, e.path, e.ext);
    EXPECT_STREQ(buf, e.out) << e.path << " " << e.ext;
  }
  const char *banana = "banana";
  char *r = pxi_str_replace(banana, "a", "bb");
  EXPECT_STREQ(r, "bbbnbbnbb");
  std::free(r);
  EXPECT_EQ(pxi_str_replace(banana, "x", "y"), banana);
  EXPECT_EQ(pxi_str_replace(nullptr, "x", "y"), nullptr);
  EXPECT_EQ(pxi_strcmp(nullptr, "a"), -1);
  EXPECT_EQ(pxi_strcmp("a", nullptr), -1);
  EXPECT_EQ(pxi_strcmp("b", "a"), 1);
  EXPECT_EQ(pxi_strcmp("\xe9", "a"), 1);  // unsigned comparison
  EXPECT_EQ(pxi_check_number_text("  -1.5D+3"), 0);
  EXPECT_EQ(pxi_check_number_text("1.0 "), 2003);
  EXPECT_EQ(pxi_isDelim(';'), 1);
  EXPECT_EQ(pxi_char_in('x', "abc"), 0);
}
