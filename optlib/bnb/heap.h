/*
 * heap.h - the open-node queue of the tree search (internal to the bnb
 * module): a binary heap of node numbers ordered by a comparator the tree
 * chooses, with an unordered side list for nodes set aside while the tree's
 * weight lies above a threshold.
 */
#ifndef PX_BNB_HEAP_H
#define PX_BNB_HEAP_H

#include <cstdint>

// The two fields of a node record the queue reads and writes, reached by node
// number through the pool the caller passes with every call (the pool may be
// reallocated between calls, so the queue keeps numbers, never addresses).
struct bnbheap_pool {
  void *owner;                                // handed to the weight callback
  int *(*heap_pos)(void *owner, int node);    // >= 0 heap index, < 0 side index ~k
  uint8_t *(*flags)(void *owner, int node);   // 0x2 in a queue, 0x4 deferred
};

enum { BNBHEAP_IN_QUEUE = 0x2, BNBHEAP_DEFERRED = 0x4 };

// Nonzero when node a must stand above node b.
typedef int (*bnbheap_compare)(int a, int b, const bnbheap_pool *pool);
// The tree's current weight (read from the pool's owner).
typedef int (*bnbheap_weight)(void *owner);

struct bnbheap_t {
  int initial_size;
  int count;
  int capacity;
  int *heap;
  bnbheap_compare compare;
  int limit;
  int threshold;
  int side_count;
  int front_reference;
  int side_capacity;
  int *side;  // pairs (node number, weight)
  bnbheap_weight weight;
};

// All operations return 0 or an error code: 2001 out of memory, 2002 empty
// queue (pop), 2003 position outside the arrays, 2004 position that does not
// hold the node (remove).
[[nodiscard]] int heap_init(bnbheap_t *q, bnbheap_compare compare, bnbheap_weight weight,
                            int limit);
[[nodiscard]] int heap_insert(bnbheap_t *q, int node, const bnbheap_pool *pool);
[[nodiscard]] int heap_remove(bnbheap_t *q, int node, const bnbheap_pool *pool);
[[nodiscard]] int heap_pop(bnbheap_t *q, int *node, const bnbheap_pool *pool);
int heap_is_empty(const bnbheap_t *q);
[[nodiscard]] int heap_rebuild(bnbheap_t *q, const bnbheap_pool *pool);
[[nodiscard]] int heap_reorder(bnbheap_t *q, bnbheap_compare compare, const bnbheap_pool *pool);
void heap_free(bnbheap_t *q);

#endif
