// Doubly linked list with a sentinel node and node pools. Preconditions are
// internal invariants of the callers and are checked with assertions.
#include "list.h"

#include <cassert>
#include <cstdlib>

list_t *list_init(list_t *list, uint32_t maxcount) {
  assert(maxcount != 0);
  list->list_nil.next = &list->list_nil;
  list->list_nil.prev = &list->list_nil;
  list->list_nil.data = nullptr;
  list->nodecount = 0;
  list->maxcount = maxcount;
  return list;
}

list_t *list_create(uint32_t maxcount) {
  list_t *l = (list_t *)std::malloc(sizeof(list_t));
  return l ? list_init(l, maxcount) : nullptr;
}

void list_destroy(list_t *list) {
  assert(list_isempty(list));
  std::free(list);
}

void list_destroy_nodes(list_t *list) {
  lnode_t *n = list_first(list);
  while (n) {
    lnode_t *nx = list_next(list, n);
    n->next = n->prev = nullptr;
    lnode_destroy(n);
    n = nx;
  }
  list_init(list, list->maxcount);
}

void list_return_nodes(list_t *list, lnodepool_t *pool) {
  lnode_t *n = list_first(list);
  while (n) {
    lnode_t *nx = list_next(list, n);
    assert(lnode_pool_isfrom(pool, n));
    n->next = n->prev = nullptr;
    lnode_return(pool, n);
    n = nx;
  }
  list_init(list, list->maxcount);
}

void list_ins_after(list_t *list, lnode_t *newnode, lnode_t *thisnode) {
  assert(newnode != nullptr && !lnode_is_in_a_list(newnode));
  assert(thisnode == list_nil(list) || list_contains(list, thisnode));
  assert(list->nodecount + 1 > list->nodecount);
  newnode->prev = thisnode;
  newnode->next = thisnode->next;
  thisnode->next->prev = newnode;
  thisnode->next = newnode;
  ++list->nodecount;
  assert(list->nodecount <= list->maxcount);
}

void list_ins_before(list_t *list, lnode_t *newnode, lnode_t *thisnode) {
  assert(newnode != nullptr && !lnode_is_in_a_list(newnode));
  assert(thisnode == list_nil(list) || list_contains(list, thisnode));
  assert(list->nodecount + 1 > list->nodecount);
  newnode->next = thisnode;
  newnode->prev = thisnode->prev;
  thisnode->prev->next = newnode;
  thisnode->prev = newnode;
  ++list->nodecount;
  assert(list->nodecount <= list->maxcount);
}

void list_append(list_t *list, lnode_t *node) { list_ins_before(list, node, list_nil(list)); }
void list_prepend(list_t *list, lnode_t *node) { list_ins_after(list, node, list_nil(list)); }

lnode_t *list_delete(list_t *list, lnode_t *del) {
  assert(list_contains(list, del));
  del->prev->next = del->next;
  del->next->prev = del->prev;
  del->next = del->prev = nullptr;
  --list->nodecount;
  return del;
}

lnode_t *list_del_first(list_t *list) {
  assert(!list_isempty(list));
  return list_delete(list, list->list_nil.next);
}

lnode_t *list_del_last(list_t *list) {
  assert(!list_isempty(list));
  return list_delete(list, list->list_nil.prev);
}

lnode_t *list_first(list_t *list) { return list->nodecount ? list->list_nil.next : nullptr; }
lnode_t *list_last(list_t *list) { return list->nodecount ? list->list_nil.prev : nullptr; }

lnode_t *list_next(list_t *list, lnode_t *node) {
  return node->next == list_nil(list) ? nullptr : node->next;
}

lnode_t *list_prev(list_t *list, lnode_t *node) {
  return node->prev == list_nil(list) ? nullptr : node->prev;
}

void list_process(list_t *list, void *context, void (*fn)(list_t *, lnode_t *, void *)) {
  lnode_t *n = list_first(list);
  while (n) {
    lnode_t *nx = list_next(list, n);
    fn(list, n, context);
    n = nx;
  }
}

lnode_t *list_find(list_t *list, const void *key, int (*compare)(const void *, const void *)) {
  for (lnode_t *n = list_first(list); n; n = list_next(list, n))
    if (compare(n->data, key) == 0) return n;
  return nullptr;
}

void list_extract(list_t *dest, list_t *source, lnode_t *first, lnode_t *last) {
  if (!first || !last) return;
  lnode_t *before = first->prev, *after = last->next;
  before->next = after;
  after->prev = before;
  lnode_t *dlast = dest->list_nil.prev;
  first->prev = dlast;
  dlast->next = first;
  last->next = list_nil(dest);
  dest->list_nil.prev = last;
  uint32_t moved = 1;
  for (lnode_t *n = first; n != last; n = n->next) ++moved;
  assert(moved <= source->nodecount);
  source->nodecount -= moved;
  dest->nodecount += moved;
  assert(dest->nodecount <= dest->maxcount);
}

void list_transfer(list_t *dest, list_t *source, lnode_t *first) {
  if (!first) return;
  list_extract(dest, source, first, source->list_nil.prev);
}

void list_merge(list_t *dest, list_t *sour, int (*compare)(const void *, const void *)) {
  if (dest == sour) return;
  lnode_t *d = list_first(dest);
  while (!list_isempty(sour)) {
    lnode_t *s = list_first(sour);
    while (d && compare(d->data, s->data) <= 0) d = list_next(dest, d);
    list_delete(sour, s);
    if (d)
      list_ins_before(dest, s, d);
    else
      list_append(dest, s);
  }
}

void list_sort(list_t *list, int (*compare)(const void *, const void *)) {
  if (list->nodecount <= 1) return;
  list_t extra;
  list_init(&extra, list->maxcount);
  uint32_t half = list->nodecount / 2;
  lnode_t *mid = list_first(list);
  for (uint32_t i = 0; i < half; ++i) mid = list_next(list, mid);
  list_transfer(&extra, list, mid);
  list_sort(list, compare);
  list_sort(&extra, compare);
  list_merge(list, &extra, compare);
}

uint32_t list_count(const list_t *list) { return list->nodecount; }
int list_isempty(const list_t *list) { return list->nodecount == 0; }
int list_isfull(const list_t *list) { return list->nodecount == list->maxcount; }

int list_contains(list_t *list, lnode_t *node) {
  for (lnode_t *n = list->list_nil.next; n != list_nil(list); n = n->next)
    if (n == node) return 1;
  return 0;
}

int list_verify(list_t *list) {
  lnode_t *nil = list_nil(list), *n = nil;
  if (nil->next->prev != nil) return 0;
  if (list->nodecount > list->maxcount) return 0;
  for (uint32_t i = 0; i < list->nodecount; ++i) {
    if (n->next->prev != n) return 0;
    n = n->next;
  }
  return n->next == nil;
}

int list_is_sorted(list_t *list, int (*compare)(const void *, const void *)) {
  lnode_t *n = list_first(list);
  while (n) {
    lnode_t *nx = list_next(list, n);
    if (nx && compare(n->data, nx->data) > 0) return 0;
    n = nx;
  }
  return 1;
}

lnode_t *lnode_init(lnode_t *node, void *data) {
  node->next = node->prev = nullptr;
  node->data = data;
  return node;
}

lnode_t *lnode_create(void *data) {
  lnode_t *n = (lnode_t *)std::malloc(sizeof(lnode_t));
  return n ? lnode_init(n, data) : nullptr;
}

void lnode_destroy(lnode_t *node) {
  assert(!lnode_is_in_a_list(node));
  std::free(node);
}

lnodepool_t *lnode_pool_init(lnodepool_t *pool, lnode_t *nodes, uint32_t n) {
  assert(n != 0);
  pool->nodes = nodes;
  pool->free_head = nodes;
  pool->size = n;
  for (uint32_t i = 0; i + 1 < n; ++i) nodes[i].next = &nodes[i + 1];
  nodes[n - 1].next = nullptr;
  // Free nodes look linked so that inserting one breaks the precondition.
  nodes[n - 1].prev = nodes;
  return pool;
}

lnodepool_t *lnode_pool_create(uint32_t n) {
  lnodepool_t *p = (lnodepool_t *)std::malloc(sizeof(lnodepool_t));
  if (!p) return nullptr;
  lnode_t *nodes = (lnode_t *)std::calloc(n, sizeof(lnode_t));
  if (!nodes) {
    std::free(p);
    return nullptr;
  }
  return lnode_pool_init(p, nodes, n);
}

void lnode_pool_destroy(lnodepool_t *pool) {
  std::free(pool->nodes);
  std::free(pool);
}

int lnode_pool_isfrom(lnodepool_t *pool, lnode_t *node) {
  for (uint32_t i = 0; i < pool->size; ++i)
    if (&pool->nodes[i] == node) return 1;
  return 0;
}

int lnode_pool_isempty(lnodepool_t *pool) { return pool->free_head == nullptr; }

lnode_t *lnode_borrow(lnodepool_t *pool, void *data) {
  lnode_t *n = pool->free_head;
  if (!n) return nullptr;
  pool->free_head = n->next;
  return lnode_init(n, data);
}

void lnode_return(lnodepool_t *pool, lnode_t *node) {
  assert(lnode_pool_isfrom(pool, node) && !lnode_is_in_a_list(node));
  node->next = pool->free_head;
  node->prev = node;
  pool->free_head = node;
}
