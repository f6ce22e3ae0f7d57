/*
 * heap.cpp - the open-node queue of the tree search: a binary heap of node
 * numbers under an exchangeable comparator, and a side list where nodes made
 * while the tree's weight is above a threshold wait until the heap runs dry.
 */
#include "bnb/heap.h"

#include <algorithm>

#include "base/alloc.h"

namespace {

int *pos_of(const bnbheap_pool *p, int node) { return p->heap_pos(p->owner, node); }
uint8_t *flags_of(const bnbheap_pool *p, int node) { return p->flags(p->owner, node); }

void place(bnbheap_t *q, int slot, int node, const bnbheap_pool *p) {
  q->heap[slot] = node;
  *pos_of(p, node) = slot;
}

// Raises the node into the heap from slot p (the caller made room at p).
void sift_up(bnbheap_t *q, int p, int node, const bnbheap_pool *pool) {
  while (p > 0) {
    const int parent = (p - 1) / 2;
    if (!q->compare(node, q->heap[parent], pool)) break;
    place(q, p, q->heap[parent], pool);
    p = parent;
  }
  place(q, p, node, pool);
  *flags_of(pool, node) |= BNBHEAP_IN_QUEUE;
}

void sift_down(bnbheap_t *q, int p, const bnbheap_pool *pool) {
  for (;;) {
    int best = p;
    const int l = 2 * p + 1, r = 2 * p + 2;
    if (l < q->count && q->compare(q->heap[l], q->heap[best], pool)) best = l;
    if (r < q->count && q->compare(q->heap[r], q->heap[best], pool)) best = r;
    if (best == p) return;
    const int a = q->heap[p], b = q->heap[best];
    place(q, p, b, pool);
    place(q, best, a, pool);
    p = best;
  }
}

int grow_heap(bnbheap_t *q, int slots) {
  if (q->capacity >= slots) return 0;
  int *h = q->heap;
  if (pxi_realloc_ints(&h, slots, __FILE__, __LINE__) != 0) return 2001;
  q->heap = h;
  q->capacity = slots;
  return 0;
}

int heap_push(bnbheap_t *q, int node, const bnbheap_pool *pool) {
  if (q->count == q->capacity) {
    const int rc = grow_heap(q, 2 * q->capacity + 1);
    if (rc) return rc;
  }
  sift_up(q, q->count++, node, pool);
  return 0;
}

// Removes the entry at heap slot p; the last entry takes its place and sinks.
void take_slot(bnbheap_t *q, int p, const bnbheap_pool *pool) {
  *flags_of(pool, q->heap[p]) &= static_cast<uint8_t>(~BNBHEAP_IN_QUEUE);
  --q->count;
  if (p == q->count) return;
  place(q, p, q->heap[q->count], pool);
  sift_down(q, p, pool);
}

void side_set(bnbheap_t *q, int k, int node, int w, const bnbheap_pool *pool) {
  q->side[2 * k] = node;
  q->side[2 * k + 1] = w;
  *pos_of(pool, node) = ~k;
}

int side_room(bnbheap_t *q) {
  if (q->side_count < q->side_capacity) return 0;
  const int cap = q->side ? 2 * q->side_capacity + 1
                          : std::max(q->initial_size, q->capacity) / 2;
  int *s = q->side;
  const int rc = q->side ? pxi_realloc_ints(&s, 2L * cap, __FILE__, __LINE__)
                         : pxi_calloc_ints(&s, 2L * cap, __FILE__, __LINE__);
  if (rc != 0) {
    if (!q->side) q->limit = -1;
    return 2001;
  }
  q->side = s;
  q->side_capacity = cap;
  return 0;
}

}  // namespace

int heap_init(bnbheap_t *q, bnbheap_compare compare, bnbheap_weight weight, int limit) {
  q->count = 0;
  q->limit = q->threshold = limit;
  q->initial_size = 32001;
  q->side_count = q->front_reference = q->side_capacity = 0;
  q->side = nullptr;
  q->weight = weight;
  q->heap = nullptr;
  q->capacity = 0;
  if (pxi_calloc_ints(&q->heap, q->initial_size, __FILE__, __LINE__) != 0) return 2001;
  q->capacity = q->initial_size;
  q->compare = compare;
  return 0;
}

int heap_insert(bnbheap_t *q, int node, const bnbheap_pool *pool) {
  if (q->limit > 0 && q->threshold > 0 && q->weight) {
    const int w = q->weight(pool->owner);
    if (w > q->threshold) {
      const int rc = side_room(q);
      if (rc) return rc;
      int slot;
      if (q->side_count == 0) {
        q->front_reference = 1;
        slot = 0;
      } else if (q->front_reference == 1 && w < q->side[1]) {
        side_set(q, q->side_count, q->side[0], q->side[1], pool);
        slot = 0;
      } else {
        slot = q->side_count;
      }
      side_set(q, slot, node, w, pool);
      ++q->side_count;
      *flags_of(pool, node) |= BNBHEAP_IN_QUEUE;
      return 0;
    }
  }
  return heap_push(q, node, pool);
}

int heap_remove(bnbheap_t *q, int node, const bnbheap_pool *pool) {
  if (!(*flags_of(pool, node) & BNBHEAP_IN_QUEUE)) return 0;
  const int p = *pos_of(pool, node);
  if (p >= 0) {
    if (p >= q->count) return 2003;
    if (q->heap[p] != node) return 2004;
    take_slot(q, p, pool);
    return 0;
  }
  const int k = ~p;
  if (k >= q->side_count) return 2003;
  if (q->side[2 * k] != node) return 2004;
  *flags_of(pool, node) &= static_cast<uint8_t>(~BNBHEAP_IN_QUEUE);
  --q->side_count;
  if (k != q->side_count)
    side_set(q, k, q->side[2 * q->side_count], q->side[2 * q->side_count + 1], pool);
  if (k == 0) q->front_reference = 0;
  return 0;
}

int heap_pop(bnbheap_t *q, int *node, const bnbheap_pool *pool) {
  const int side = q->side_count > 0 ? q->side_count : 0;
  if (q->count + side < 1) return 2002;
  if (q->count == 0) {
    int r;
    if (q->front_reference || q->side_count == 1) {
      r = q->side[1];
    } else {
      r = q->side[1];
      for (int k = 1; k < q->side_count; ++k) r = std::min(r, q->side[2 * k + 1]);
    }
    q->threshold = r + q->limit;
    if (q->threshold > std::max(4 * q->limit, 20)) q->threshold = 0;
    int kept = 0;
    for (int k = 0; k < q->side_count; ++k) {
      const int nd = q->side[2 * k], w = q->side[2 * k + 1];
      if (q->threshold == 0 || w <= q->threshold) {
        const int rc = heap_push(q, nd, pool);
        if (rc) return rc;
      } else {
        side_set(q, kept++, nd, w, pool);
      }
    }
    q->side_count = kept;
    q->front_reference = 1;
  }
  int p = q->count - 1;
  for (int i = 0; i < q->count; ++i)
    if (!(*flags_of(pool, q->heap[i]) & BNBHEAP_DEFERRED)) {
      p = i;
      break;
    }
  *node = q->heap[p];
  take_slot(q, p, pool);
  return 0;
}

int heap_is_empty(const bnbheap_t *q) { return q->count == 0 && q->side_count <= 0 ? 1 : 0; }

int heap_rebuild(bnbheap_t *q, const bnbheap_pool *pool) {
  q->threshold = q->limit;
  for (int k = 0; k < q->side_count; ++k) {
    const int rc = heap_push(q, q->side[2 * k], pool);
    if (rc) {
      // the entries pushed so far stay in the heap; close up the rest
      int kept = 0;
      for (int j = k; j < q->side_count; ++j)
        side_set(q, kept++, q->side[2 * j], q->side[2 * j + 1], pool);
      q->side_count = kept;
      return rc;
    }
  }
  q->side_count = 0;
  return 0;
}

int heap_reorder(bnbheap_t *q, bnbheap_compare compare, const bnbheap_pool *pool) {
  if (q->count == 0) {
    q->compare = compare;
    return 0;
  }
  if (q->capacity < 2 * q->count) {
    const int rc = grow_heap(q, 2 * q->count + 1);
    if (rc) return rc;
  }
  q->compare = compare;
  const int n = q->count;
  std::copy(q->heap, q->heap + n, q->heap + n);
  q->count = 0;
  for (int i = 0; i < n; ++i) sift_up(q, q->count++, q->heap[n + i], pool);
  return 0;
}

void heap_free(bnbheap_t *q) {
  pxi_free(&q->side);
  pxi_free(&q->heap);
}
