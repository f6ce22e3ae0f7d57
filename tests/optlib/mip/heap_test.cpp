// The open-node queue: order under its comparator, removal, deferred nodes,
// the side list with its thresholds, and a comparator change.
#include <gtest/gtest.h>

#include <vector>

#include "bnb/heap.h"

namespace {

struct Pool {
  std::vector<int> key, pos;
  std::vector<uint8_t> flags;
  int weight = 0;
  int weight_calls = 0;
  bnbheap_pool view{};
  explicit Pool(std::vector<int> keys) : key(std::move(keys)) {
    pos.assign(key.size(), -99);
    flags.assign(key.size(), 0);
    view.owner = this;
    view.heap_pos = [](void *o, int k) { return &static_cast<Pool *>(o)->pos[k]; };
    view.flags = [](void *o, int k) { return &static_cast<Pool *>(o)->flags[k]; };
  }
};

int smaller_key(int a, int b, const bnbheap_pool *p) {
  const auto *pool = static_cast<const Pool *>(p->owner);
  return pool->key[a] < pool->key[b];
}
int larger_key(int a, int b, const bnbheap_pool *p) {
  const auto *pool = static_cast<const Pool *>(p->owner);
  return pool->key[a] > pool->key[b];
}
int tree_weight(void *o) {
  auto *pool = static_cast<Pool *>(o);
  ++pool->weight_calls;
  return pool->weight;
}

std::vector<int> drain(bnbheap_t *q, Pool &p) {
  std::vector<int> out;
  int k;
  while (heap_pop(q, &k, &p.view) == 0) out.push_back(k);
  return out;
}

TEST(OpenNodeHeap, PopsInComparatorOrderAndRemovesAnywhere) {
  Pool p({50, 10, 40, 20, 30, 10});
  bnbheap_t q;
  ASSERT_EQ(heap_init(&q, smaller_key, tree_weight, 0), 0);
  int out = 77;
  EXPECT_EQ(heap_pop(&q, &out, &p.view), 2002);  // empty: output untouched
  EXPECT_EQ(out, 77);
  for (int k = 0; k < 6; ++k) ASSERT_EQ(heap_insert(&q, k, &p.view), 0);
  EXPECT_EQ(p.flags[2] & BNBHEAP_IN_QUEUE, BNBHEAP_IN_QUEUE);
  ASSERT_EQ(heap_remove(&q, 4, &p.view), 0);  // key 30
  EXPECT_EQ(p.flags[4] & BNBHEAP_IN_QUEUE, 0);
  EXPECT_EQ(heap_remove(&q, 4, &p.view), 0);  // not queued: no change
  const int good = p.pos[2];
  p.pos[2] = p.pos[3];  // a position that holds another node
  EXPECT_EQ(heap_remove(&q, 2, &p.view), 2004);
  p.pos[2] = good;
  // equal keys 10 and 10: the one inserted first comes first
  EXPECT_EQ(drain(&q, p), (std::vector<int>{1, 5, 3, 2, 0}));
  EXPECT_EQ(heap_is_empty(&q), 1);
  EXPECT_EQ(p.weight_calls, 0);  // limit 0: no weight asked
  EXPECT_EQ(q.side, nullptr);
  heap_free(&q);
}

TEST(OpenNodeHeap, DeferredNodesComeLast) {
  Pool p({1, 2, 3});
  bnbheap_t q;
  ASSERT_EQ(heap_init(&q, smaller_key, nullptr, 0), 0);
  for (int k = 0; k < 3; ++k) ASSERT_EQ(heap_insert(&q, k, &p.view), 0);
  p.flags[0] |= BNBHEAP_DEFERRED;
  int k = -1;
  ASSERT_EQ(heap_pop(&q, &k, &p.view), 0);
  EXPECT_NE(k, 0);
  p.flags[1] |= BNBHEAP_DEFERRED;
  p.flags[2] |= BNBHEAP_DEFERRED;
  ASSERT_EQ(heap_pop(&q, &k, &p.view), 0);
  ASSERT_EQ(heap_pop(&q, &k, &p.view), 0);
  EXPECT_TRUE(heap_is_empty(&q));
  heap_free(&q);
}

TEST(OpenNodeHeap, SideListReturnsNodesByThreshold) {
  Pool p({5, 6, 7, 8});
  bnbheap_t q;
  ASSERT_EQ(heap_init(&q, smaller_key, tree_weight, 3), 0);
  const int weights[3] = {10, 12, 30};
  for (int k = 0; k < 3; ++k) {
    p.weight = weights[k];
    ASSERT_EQ(heap_insert(&q, k, &p.view), 0);
  }
  EXPECT_EQ(q.count, 0);
  EXPECT_EQ(q.side_count, 3);
  EXPECT_LT(p.pos[0], 0);
  int k = -1;
  ASSERT_EQ(heap_pop(&q, &k, &p.view), 0);  // reference 10, threshold 13
  EXPECT_EQ(q.threshold, 13);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(q.side_count, 1);  // weight 30 stays aside
  ASSERT_EQ(heap_pop(&q, &k, &p.view), 0);
  EXPECT_EQ(k, 1);
  // reference 30: threshold 33 > max(12, 20), so everything returns and the
  // side list is off until a rebuild
  ASSERT_EQ(heap_pop(&q, &k, &p.view), 0);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(q.threshold, 0);
  p.weight = 100;
  ASSERT_EQ(heap_insert(&q, 3, &p.view), 0);
  EXPECT_EQ(q.count, 1);
  ASSERT_EQ(heap_rebuild(&q, &p.view), 0);
  EXPECT_EQ(q.threshold, 3);
  heap_free(&q);
}

TEST(OpenNodeHeap, ReorderAppliesTheNewComparator) {
  Pool p({3, 1, 4, 1, 5, 9, 2, 6});
  bnbheap_t q;
  ASSERT_EQ(heap_init(&q, smaller_key, nullptr, 0), 0);
  for (int k = 0; k < 8; ++k) ASSERT_EQ(heap_insert(&q, k, &p.view), 0);
  ASSERT_EQ(heap_reorder(&q, larger_key, &p.view), 0);
  std::vector<int> keys;
  for (int k : drain(&q, p)) keys.push_back(p.key[k]);
  EXPECT_EQ(keys, (std::vector<int>{9, 6, 5, 4, 3, 2, 1, 1}));
  heap_free(&q);
}

}  // namespace
