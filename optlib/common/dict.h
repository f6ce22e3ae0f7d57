// Ordered dictionary (red-black tree with a sentinel node) and a text-keyed
// map built on it.
#ifndef PX_COMMON_DICT_H
#define PX_COMMON_DICT_H

#include <cstddef>
#include <cstdint>

enum dnode_color { dnode_red = 0, dnode_black = 1 };

struct dnode_t {
  dnode_t *left;
  dnode_t *right;
  dnode_t *parent;
  int color;
  const void *key;
  void *data;
};

typedef int (*dict_comp_t)(const void *, const void *);
typedef dnode_t *(*dnode_alloc_t)(void *);
typedef void (*dnode_free_t)(dnode_t *, void *);

struct dict_t {
  dnode_t nilnode;
  uint32_t nodecount;
  uint32_t maxcount;
  dict_comp_t compare;
  dnode_alloc_t allocnode;
  dnode_free_t freenode;
  void *context;
  int dupes;
};

struct dict_load_t {
  dict_t *dictptr;
  dnode_t nilnode;
};

dict_t *dict_create(uint32_t maxcount, dict_comp_t compare);
dict_t *dict_init(dict_t *dict, uint32_t maxcount, dict_comp_t compare);
dict_t *dict_init_like(dict_t *dict, const dict_t *tmpl);
void dict_set_allocator(dict_t *dict, dnode_alloc_t al, dnode_free_t fr, void *context);
void dict_allow_dupes(dict_t *dict);
void dict_destroy(dict_t *dict);
void dict_free_nodes(dict_t *dict);
uint32_t dict_count(const dict_t *dict);
int dict_isempty(const dict_t *dict);
int dict_isfull(const dict_t *dict);
int dict_contains(dict_t *dict, dnode_t *node);
int dict_similar(const dict_t *a, const dict_t *b);
int dict_verify(dict_t *dict);
dnode_t *dict_lookup(dict_t *dict, const void *key);
dnode_t *dict_lower_bound(dict_t *dict, const void *key);
dnode_t *dict_upper_bound(dict_t *dict, const void *key);
dnode_t *dict_first(dict_t *dict);
dnode_t *dict_last(dict_t *dict);
dnode_t *dict_next(dict_t *dict, dnode_t *node);
dnode_t *dict_prev(dict_t *dict, dnode_t *node);
void dict_insert(dict_t *dict, dnode_t *node, const void *key);
int dict_alloc_insert(dict_t *dict, const void *key, void *data);
dnode_t *dict_delete(dict_t *dict, dnode_t *node);
void dict_delete_free(dict_t *dict, dnode_t *node);
void dict_process(dict_t *dict, void *context, void (*fn)(dict_t *, dnode_t *, void *));
void dict_load_begin(dict_load_t *load, dict_t *dict);
void dict_load_next(dict_load_t *load, dnode_t *node, const void *key);
void dict_load_end(dict_load_t *load);
void dict_merge(dict_t *dest, dict_t *source);

dnode_t *dnode_create(void *data);
dnode_t *dnode_init(dnode_t *node, void *data);
void dnode_destroy(dnode_t *node);
inline void *dnode_get(const dnode_t *n) { return n->data; }
inline const void *dnode_getkey(const dnode_t *n) { return n->key; }
inline void dnode_put(dnode_t *n, void *data) { n->data = data; }
inline int dnode_is_in_a_dict(const dnode_t *n) { return n->parent && n->left && n->right; }

// Text-keyed map: keys and values are texts owned by the map.
dict_t *pxi_uuid_map_create(uint32_t maxcount);
int pxi_uuid_map_set(dict_t *map, const char *key, const char *value);
const char *pxi_uuid_map_lookup(dict_t *map, const char *key);
void pxi_uuid_map_free(dict_t **holder);
int pxi_ptr_to_text(const void *ptr, char *buf, size_t size);

#endif
