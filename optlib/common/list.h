// Doubly linked list with a sentinel node, and pools of list nodes.
#ifndef PX_COMMON_LIST_H
#define PX_COMMON_LIST_H

#include <cstdint>

struct lnode_t {
  lnode_t *next;
  lnode_t *prev;
  void *data;
};

struct list_t {
  lnode_t list_nil;
  uint32_t nodecount;
  uint32_t maxcount;
};

struct lnodepool_t {
  lnode_t *nodes;
  lnode_t *free_head;
  uint32_t size;
};

list_t *list_create(uint32_t maxcount);
list_t *list_init(list_t *list, uint32_t maxcount);
void list_destroy(list_t *list);
void list_destroy_nodes(list_t *list);
void list_return_nodes(list_t *list, lnodepool_t *pool);
void list_ins_after(list_t *list, lnode_t *newnode, lnode_t *thisnode);
void list_ins_before(list_t *list, lnode_t *newnode, lnode_t *thisnode);
void list_append(list_t *list, lnode_t *node);
void list_prepend(list_t *list, lnode_t *node);
lnode_t *list_delete(list_t *list, lnode_t *del);
lnode_t *list_del_first(list_t *list);
lnode_t *list_del_last(list_t *list);
lnode_t *list_first(list_t *list);
lnode_t *list_last(list_t *list);
lnode_t *list_next(list_t *list, lnode_t *node);
lnode_t *list_prev(list_t *list, lnode_t *node);
void list_process(list_t *list, void *context, void (*fn)(list_t *, lnode_t *, void *));
lnode_t *list_find(list_t *list, const void *key, int (*compare)(const void *, const void *));
void list_extract(list_t *dest, list_t *source, lnode_t *first, lnode_t *last);
void list_transfer(list_t *dest, list_t *source, lnode_t *first);
void list_merge(list_t *dest, list_t *sour, int (*compare)(const void *, const void *));
void list_sort(list_t *list, int (*compare)(const void *, const void *));
uint32_t list_count(const list_t *list);
int list_isempty(const list_t *list);
int list_isfull(const list_t *list);
int list_contains(list_t *list, lnode_t *node);
int list_verify(list_t *list);
int list_is_sorted(list_t *list, int (*compare)(const void *, const void *));
inline lnode_t *list_nil(list_t *list) { return &list->list_nil; }

lnode_t *lnode_create(void *data);
lnode_t *lnode_init(lnode_t *node, void *data);
void lnode_destroy(lnode_t *node);
inline void lnode_put(lnode_t *node, void *data) { node->data = data; }
inline void *lnode_get(const lnode_t *node) { return node->data; }
inline int lnode_is_in_a_list(const lnode_t *node) { return node->next || node->prev; }

lnodepool_t *lnode_pool_create(uint32_t n);
lnodepool_t *lnode_pool_init(lnodepool_t *pool, lnode_t *nodes, uint32_t n);
void lnode_pool_destroy(lnodepool_t *pool);
int lnode_pool_isfrom(lnodepool_t *pool, lnode_t *node);
int lnode_pool_isempty(lnodepool_t *pool);
lnode_t *lnode_borrow(lnodepool_t *pool, void *data);
void lnode_return(lnodepool_t *pool, lnode_t *node);

#endif
