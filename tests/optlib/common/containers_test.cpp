// The ordered dictionary and the linked list: order, balance and node
// identity under mixed insertions and deletions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "common/dict.h"
#include "common/list.h"

namespace {

int cmp_int(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  return x < y ? -1 : (x > y ? 1 : 0);
}

TEST(Dict, RandomInsertDeleteKeepsOrderAndBalance) {
  dict_t *d = dict_create(100000, cmp_int);
  ASSERT_NE(d, nullptr);
  std::mt19937 rng(7);
  std::vector<int> keys(2000);
  for (int i = 0; i < 2000; ++i) keys[i] = i * 3;
  std::shuffle(keys.begin(), keys.end(), rng);
  std::vector<dnode_t> nodes(2000);
  for (int i = 0; i < 2000; ++i) {
    dnode_init(&nodes[i], &keys[i]);
    dict_insert(d, &nodes[i], &keys[i]);
  }
  ASSERT_TRUE(dict_verify(d));
  std::set<int> alive(keys.begin(), keys.end());
  for (int i = 0; i < 2000; i += 2) {
    dnode_t *n = dict_lookup(d, &keys[i]);
    ASSERT_EQ(n, &nodes[i]);  // the node object itself
    dict_delete(d, n);
    EXPECT_FALSE(dnode_is_in_a_dict(n));
    alive.erase(keys[i]);
    if (i % 200 == 0) {
      ASSERT_TRUE(dict_verify(d));
    }
  }
  ASSERT_TRUE(dict_verify(d));
  EXPECT_EQ(dict_count(d), alive.size());
  auto it = alive.begin();
  for (dnode_t *n = dict_first(d); n; n = dict_next(d, n), ++it) EXPECT_EQ(*(const int *)n->key, *it);
  int probe = 301;  // between 300 and 303
  dnode_t *lb = dict_lower_bound(d, &probe), *ub = dict_upper_bound(d, &probe);
  ASSERT_NE(lb, nullptr);
  ASSERT_NE(ub, nullptr);
  EXPECT_GT(*(const int *)lb->key, 301);
  EXPECT_LT(*(const int *)ub->key, 301);
  while (!dict_isempty(d)) dict_delete(d, dict_first(d));
  dict_destroy(d);
}

TEST(Dict, BulkLoadAndMergeGiveValidTrees) {
  for (int n : {0, 1, 2, 3, 7, 8, 100}) {
    dict_t a, b;
    dict_init(&a, 1000, cmp_int);
    dict_init(&b, 1000, cmp_int);
    std::vector<int> ka(n), kb(n);
    std::vector<dnode_t> na(n), nb(n);
    dict_load_t load;
    dict_load_begin(&load, &a);
    for (int i = 0; i < n; ++i) {
      ka[i] = 2 * i;
      dict_load_next(&load, dnode_init(&na[i], nullptr), &ka[i]);
    }
    dict_load_end(&load);
    ASSERT_TRUE(dict_verify(&a)) << n;
    for (int i = 0; i < n; ++i) {
      kb[i] = 2 * i + 1;
      dict_insert(&b, dnode_init(&nb[i], nullptr), &kb[i]);
    }
    dict_merge(&a, &b);
    ASSERT_TRUE(dict_verify(&a)) << n;
    EXPECT_EQ(dict_count(&a), (uint32_t)(2 * n));
    EXPECT_TRUE(dict_isempty(&b));
  }
}

TEST(Dict, TextMapOwnsItsTexts) {
  dict_t *map = pxi_uuid_map_create(10);
  ASSERT_EQ(pxi_uuid_map_set(map, "a", "1"), 0);
  ASSERT_EQ(pxi_uuid_map_set(map, "b", "2"), 0);
  ASSERT_EQ(pxi_uuid_map_set(map, "a", "3"), 0);  // replaces
  EXPECT_STREQ(pxi_uuid_map_lookup(map, "a"), "3");
  ASSERT_EQ(pxi_uuid_map_set(map, "b", nullptr), 0);  // removes
  EXPECT_EQ(pxi_uuid_map_lookup(map, "b"), nullptr);
  EXPECT_EQ(pxi_uuid_map_set(nullptr, "x", "y"), -1);
  pxi_uuid_map_free(&map);
  EXPECT_EQ(map, nullptr);
}

TEST(List, InsertDeleteSortSpliceAndPools) {
  list_t *l = list_create(100);
  std::vector<int> v = {5, 1, 4, 2, 3};
  for (int &x : v) list_append(l, lnode_create(&x));
  ASSERT_TRUE(list_verify(l));
  list_sort(l, cmp_int);
  ASSERT_TRUE(list_is_sorted(l, cmp_int));
  int want = 1;
  for (lnode_t *n = list_first(l); n; n = list_next(l, n)) EXPECT_EQ(*(int *)lnode_get(n), want++);
  list_t dest;
  list_init(&dest, 100);
  lnode_t *second = list_next(l, list_first(l));
  list_transfer(&dest, l, second);
  EXPECT_EQ(list_count(l), 1u);
  EXPECT_EQ(list_count(&dest), 4u);
  ASSERT_TRUE(list_verify(l) && list_verify(&dest));
  list_merge(l, &dest, cmp_int);
  EXPECT_EQ(list_count(l), 5u);
  EXPECT_TRUE(list_is_sorted(l, cmp_int));
  int key = 4;
  lnode_t *f = list_find(l, &key, cmp_int);
  ASSERT_NE(f, nullptr);
  lnode_destroy(list_delete(l, f));
  list_destroy_nodes(l);
  EXPECT_TRUE(list_isempty(l));
  list_destroy(l);
  lnodepool_t *pool = lnode_pool_create(2);
  lnode_t *a = lnode_borrow(pool, &v[0]), *b = lnode_borrow(pool, &v[1]);
  EXPECT_EQ(lnode_borrow(pool, nullptr), nullptr);
  EXPECT_TRUE(lnode_pool_isempty(pool));
  list_t pl;
  list_init(&pl, 10);
  list_append(&pl, a);
  list_append(&pl, b);
  list_return_nodes(&pl, pool);
  EXPECT_FALSE(lnode_pool_isempty(pool));
  lnode_pool_destroy(pool);
}

}  // namespace
