// Ordered dictionary over a red-black tree with a sentinel node, bulk loading
// and merging, and a text-keyed map built on it. Preconditions are internal
// invariants of the callers and are checked with assertions.
#include "dict.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

dnode_t *nil_of(dict_t *d) { return &d->nilnode; }
dnode_t *root_of(dict_t *d) { return d->nilnode.left; }

dnode_t *default_alloc(void *) { return (dnode_t *)std::malloc(sizeof(dnode_t)); }
void default_free(dnode_t *n, void *) { std::free(n); }

void rotate_left(dict_t *d, dnode_t *upper) {
  dnode_t *nil = nil_of(d), *lower = upper->right;
  upper->right = lower->left;
  lower->left->parent = upper;
  lower->parent = upper->parent;
  if (upper == upper->parent->left)
    upper->parent->left = lower;
  else
    upper->parent->right = lower;
  lower->left = upper;
  upper->parent = lower;
  nil->right = nil;
  nil->parent = nil;
}

void rotate_right(dict_t *d, dnode_t *upper) {
  dnode_t *nil = nil_of(d), *lower = upper->left;
  upper->left = lower->right;
  lower->right->parent = upper;
  lower->parent = upper->parent;
  if (upper == upper->parent->right)
    upper->parent->right = lower;
  else
    upper->parent->left = lower;
  lower->right = upper;
  upper->parent = lower;
  nil->right = nil;
  nil->parent = nil;
}

void free_subtree(dict_t *d, dnode_t *n) {
  if (n == nil_of(d)) return;
  free_subtree(d, n->left);
  free_subtree(d, n->right);
  n->left = n->right = n->parent = nullptr;
  d->freenode(n, d->context);
}

// Black height of a subtree, or -1 when the red-black rules fail.
int black_height(dict_t *d, dnode_t *n) {
  if (n == nil_of(d)) return 1;
  if (n->color == dnode_red && (n->left->color == dnode_red || n->right->color == dnode_red))
    return -1;
  int l = black_height(d, n->left), r = black_height(d, n->right);
  if (l < 0 || r < 0 || l != r) return -1;
  return l + (n->color == dnode_black ? 1 : 0);
}

// Builds a balanced tree over the sorted nodes [lo, hi); nodes at the
// deepest level are red so that every path has the same black count.
dnode_t *build(dict_t *d, std::vector<dnode_t *> &v, int lo, int hi, int depth, int maxdepth,
               dnode_t *parent) {
  if (lo >= hi) return nil_of(d);
  int mid = (lo + hi) / 2;
  dnode_t *n = v[(size_t)mid];
  n->parent = parent;
  n->left = build(d, v, lo, mid, depth + 1, maxdepth, n);
  n->right = build(d, v, mid + 1, hi, depth + 1, maxdepth, n);
  n->color = (depth == maxdepth && maxdepth > 0) ? dnode_red : dnode_black;
  return n;
}

}  // namespace

dict_t *dict_init(dict_t *d, uint32_t maxcount, dict_comp_t compare) {
  d->compare = compare;
  d->allocnode = default_alloc;
  d->freenode = default_free;
  d->context = nullptr;
  d->nodecount = 0;
  d->maxcount = maxcount;
  d->nilnode.left = d->nilnode.right = d->nilnode.parent = &d->nilnode;
  d->nilnode.color = dnode_black;
  d->nilnode.key = nullptr;
  d->nilnode.data = nullptr;
  d->dupes = 0;
  return d;
}

dict_t *dict_create(uint32_t maxcount, dict_comp_t compare) {
  dict_t *d = (dict_t *)std::malloc(sizeof(dict_t));
  return d ? dict_init(d, maxcount, compare) : nullptr;
}

dict_t *dict_init_like(dict_t *d, const dict_t *t) {
  dict_init(d, t->maxcount, t->compare);
  d->allocnode = t->allocnode;
  d->freenode = t->freenode;
  d->context = t->context;
  d->dupes = t->dupes;
  return d;
}

void dict_set_allocator(dict_t *d, dnode_alloc_t al, dnode_free_t fr, void *context) {
  assert(dict_count(d) == 0);
  assert((al == nullptr && fr == nullptr) || (al != nullptr && fr != nullptr));
  d->allocnode = al ? al : default_alloc;
  d->freenode = fr ? fr : default_free;
  d->context = context;
}

void dict_allow_dupes(dict_t *d) { d->dupes = 1; }

void dict_destroy(dict_t *d) {
  assert(dict_isempty(d));
  std::free(d);
}

void dict_free_nodes(dict_t *d) {
  free_subtree(d, root_of(d));
  d->nodecount = 0;
  d->nilnode.left = &d->nilnode;
}

uint32_t dict_count(const dict_t *d) { return d->nodecount; }
int dict_isempty(const dict_t *d) { return d->nodecount == 0; }
int dict_isfull(const dict_t *d) { return d->nodecount == d->maxcount; }

int dict_contains(dict_t *d, dnode_t *node) {
  for (dnode_t *n = dict_first(d); n; n = dict_next(d, n))
    if (n == node) return 1;
  return 0;
}

int dict_similar(const dict_t *a, const dict_t *b) {
  return a->compare == b->compare && a->allocnode == b->allocnode && a->freenode == b->freenode &&
         a->context == b->context && a->dupes == b->dupes;
}

int dict_verify(dict_t *d) {
  dnode_t *nil = nil_of(d), *root = root_of(d);
  if (nil->color != dnode_black || nil->right != nil) return 0;
  if (root != nil && (root->parent != nil || root->color != dnode_black)) return 0;
  uint32_t count = 0;
  dnode_t *prev = nullptr;
  for (dnode_t *n = dict_first(d); n; n = dict_next(d, n)) {
    if (prev) {
      int c = d->compare(prev->key, n->key);
      if (d->dupes ? c > 0 : c >= 0) return 0;
    }
    prev = n;
    ++count;
  }
  if (count != d->nodecount) return 0;
  return black_height(d, root) > 0;
}

dnode_t *dict_lookup(dict_t *d, const void *key) {
  dnode_t *nil = nil_of(d), *n = root_of(d), *found = nullptr;
  while (n != nil) {
    int c = d->compare(key, n->key);
    if (c < 0)
      n = n->left;
    else if (c > 0)
      n = n->right;
    else {
      if (!d->dupes) return n;
      found = n;
      n = n->left;
    }
  }
  return found;
}

dnode_t *dict_lower_bound(dict_t *d, const void *key) {
  dnode_t *nil = nil_of(d), *n = root_of(d), *best = nullptr;
  while (n != nil) {
    if (d->compare(key, n->key) <= 0) {
      best = n;
      n = n->left;
    } else {
      n = n->right;
    }
  }
  return best;
}

dnode_t *dict_upper_bound(dict_t *d, const void *key) {
  dnode_t *nil = nil_of(d), *n = root_of(d), *best = nullptr;
  while (n != nil) {
    if (d->compare(key, n->key) >= 0) {
      best = n;
      n = n->right;
    } else {
      n = n->left;
    }
  }
  return best;
}

dnode_t *dict_first(dict_t *d) {
  dnode_t *nil = nil_of(d), *n = root_of(d);
  if (n == nil) return nullptr;
  while (n->left != nil) n = n->left;
  return n;
}

dnode_t *dict_last(dict_t *d) {
  dnode_t *nil = nil_of(d), *n = root_of(d);
  if (n == nil) return nullptr;
  while (n->right != nil) n = n->right;
  return n;
}

dnode_t *dict_next(dict_t *d, dnode_t *n) {
  dnode_t *nil = nil_of(d);
  if (n->right != nil) {
    n = n->right;
    while (n->left != nil) n = n->left;
    return n;
  }
  dnode_t *p = n->parent;
  while (p != nil && n == p->right) {
    n = p;
    p = p->parent;
  }
  return p == nil ? nullptr : p;
}

dnode_t *dict_prev(dict_t *d, dnode_t *n) {
  dnode_t *nil = nil_of(d);
  if (n->left != nil) {
    n = n->left;
    while (n->right != nil) n = n->right;
    return n;
  }
  dnode_t *p = n->parent;
  while (p != nil && n == p->left) {
    n = p;
    p = p->parent;
  }
  return p == nil ? nullptr : p;
}

void dict_insert(dict_t *d, dnode_t *node, const void *key) {
  assert(!dict_isfull(d));
  assert(!dnode_is_in_a_dict(node));
  dnode_t *nil = nil_of(d), *where = root_of(d), *parent = nil;
  int c = -1;
  node->key = key;
  while (where != nil) {
    parent = where;
    c = d->compare(key, where->key);
    assert(d->dupes || c != 0);
    where = c < 0 ? where->left : where->right;
  }
  if (parent == nil || c < 0)
    parent->left = node;
  else
    parent->right = node;
  node->parent = parent;
  node->left = node->right = nil;
  ++d->nodecount;
  node->color = dnode_red;
  // Restore the red-black rules up the tree.
  while (node->parent->color == dnode_red) {
    dnode_t *p = node->parent, *g = p->parent;
    if (p == g->left) {
      dnode_t *u = g->right;
      if (u->color == dnode_red) {
        p->color = u->color = dnode_black;
        g->color = dnode_red;
        node = g;
      } else {
        if (node == p->right) {
          rotate_left(d, p);
          node = p;
          p = node->parent;
        }
        p->color = dnode_black;
        g->color = dnode_red;
        rotate_right(d, g);
        break;
      }
    } else {
      dnode_t *u = g->left;
      if (u->color == dnode_red) {
        p->color = u->color = dnode_black;
        g->color = dnode_red;
        node = g;
      } else {
        if (node == p->left) {
          rotate_right(d, p);
          node = p;
          p = node->parent;
        }
        p->color = dnode_black;
        g->color = dnode_red;
        rotate_left(d, g);
        break;
      }
    }
  }
  root_of(d)->color = dnode_black;
}

int dict_alloc_insert(dict_t *d, const void *key, void *data) {
  dnode_t *n = d->allocnode(d->context);
  if (!n) return 0;
  dnode_init(n, data);
  dict_insert(d, n, key);
  return 1;
}

namespace {
// Puts subtree v where subtree u hangs.
void transplant(dict_t *d, dnode_t *u, dnode_t *v) {
  if (u->parent == nil_of(d))
    d->nilnode.left = v;
  else if (u == u->parent->left)
    u->parent->left = v;
  else
    u->parent->right = v;
  v->parent = u->parent;
}

void delete_fixup(dict_t *d, dnode_t *x) {
  while (x != root_of(d) && x->color == dnode_black) {
    dnode_t *p = x->parent;
    if (x == p->left) {
      dnode_t *w = p->right;
      if (w->color == dnode_red) {
        w->color = dnode_black;
        p->color = dnode_red;
        rotate_left(d, p);
        w = p->right;
      }
      if (w->left->color == dnode_black && w->right->color == dnode_black) {
        w->color = dnode_red;
        x = p;
      } else {
        if (w->right->color == dnode_black) {
          w->left->color = dnode_black;
          w->color = dnode_red;
          rotate_right(d, w);
          w = p->right;
        }
        w->color = p->color;
        p->color = dnode_black;
        w->right->color = dnode_black;
        rotate_left(d, p);
        x = root_of(d);
      }
    } else {
      dnode_t *w = p->left;
      if (w->color == dnode_red) {
        w->color = dnode_black;
        p->color = dnode_red;
        rotate_right(d, p);
        w = p->left;
      }
      if (w->right->color == dnode_black && w->left->color == dnode_black) {
        w->color = dnode_red;
        x = p;
      } else {
        if (w->left->color == dnode_black) {
          w->right->color = dnode_black;
          w->color = dnode_red;
          rotate_left(d, w);
          w = p->left;
        }
        w->color = p->color;
        p->color = dnode_black;
        w->left->color = dnode_black;
        rotate_right(d, p);
        x = root_of(d);
      }
    }
  }
  x->color = dnode_black;
}
}  // namespace

// Removes exactly the node object `del`: a node with two children is replaced
// by its successor node (moved, not copied).
dnode_t *dict_delete(dict_t *d, dnode_t *del) {
  assert(!dict_isempty(d));
  dnode_t *nil = nil_of(d), *x;
  int removed_color = del->color;
  if (del->left == nil) {
    x = del->right;
    transplant(d, del, del->right);
  } else if (del->right == nil) {
    x = del->left;
    transplant(d, del, del->left);
  } else {
    dnode_t *y = del->right;
    while (y->left != nil) y = y->left;
    removed_color = y->color;
    x = y->right;
    if (y->parent == del) {
      x->parent = y;
    } else {
      transplant(d, y, y->right);
      y->right = del->right;
      y->right->parent = y;
    }
    transplant(d, del, y);
    y->left = del->left;
    y->left->parent = y;
    y->color = del->color;
  }
  if (removed_color == dnode_black) delete_fixup(d, x);
  nil->parent = nil;
  nil->right = nil;
  nil->color = dnode_black;
  del->left = del->right = del->parent = nullptr;
  --d->nodecount;
  return del;
}

void dict_delete_free(dict_t *d, dnode_t *node) {
  dict_delete(d, node);
  d->freenode(node, d->context);
}

void dict_process(dict_t *d, void *context, void (*fn)(dict_t *, dnode_t *, void *)) {
  dnode_t *n = dict_first(d);
  while (n) {
    dnode_t *nx = dict_next(d, n);
    fn(d, n, context);
    n = nx;
  }
}

void dict_load_begin(dict_load_t *load, dict_t *d) {
  assert(dict_isempty(d));
  load->dictptr = d;
  load->nilnode.left = load->nilnode.right = &load->nilnode;
}

void dict_load_next(dict_load_t *load, dnode_t *node, const void *key) {
  dict_t *d = load->dictptr;
  dnode_t *nil = &load->nilnode;
  assert(!dnode_is_in_a_dict(node));
  assert(d->nodecount < d->maxcount);
  if (d->nodecount > 0) {
    int c = d->compare(nil->right->key, key);
    assert(d->dupes ? c <= 0 : c < 0);
    (void)c;
  }
  node->key = key;
  node->left = nil;
  node->right = nullptr;
  node->parent = nullptr;
  if (d->nodecount == 0)
    nil->left = node;
  else
    nil->right->left = node;  // chain through left links in load order
  nil->right = node;
  ++d->nodecount;
}

void dict_load_end(dict_load_t *load) {
  dict_t *d = load->dictptr;
  std::vector<dnode_t *> v;
  v.reserve(d->nodecount);
  dnode_t *n = load->nilnode.left;
  for (uint32_t i = 0; i < d->nodecount; ++i) {
    v.push_back(n);
    n = n->left;
  }
  int count = (int)v.size();
  int maxdepth = 0;
  while ((1 << (maxdepth + 1)) - 1 < count) ++maxdepth;
  // A full tree of maxdepth levels needs no red nodes.
  if ((1 << (maxdepth + 1)) - 1 == count) maxdepth = -1;
  dnode_t *root = build(d, v, 0, count, 0, maxdepth < 0 ? 0 : maxdepth, nil_of(d));
  if (maxdepth < 0)
    for (dnode_t *x : v) x->color = dnode_black;
  d->nilnode.left = root;
  d->nilnode.right = d->nilnode.parent = nil_of(d);
  if (root != nil_of(d)) {
    root->parent = nil_of(d);
    root->color = dnode_black;
  }
}

void dict_merge(dict_t *dest, dict_t *source) {
  assert(dict_similar(dest, source));
  if (dest == source) return;
  std::vector<dnode_t *> all;
  dnode_t *a = dict_first(dest), *b = dict_first(source);
  while (a || b) {
    if (a && (!b || dest->compare(a->key, b->key) < 0)) {
      all.push_back(a);
      a = dict_next(dest, a);
    } else {
      all.push_back(b);
      b = dict_next(source, b);
    }
  }
  for (dnode_t *n : all) n->left = n->right = n->parent = nullptr;
  dest->nodecount = 0;
  dest->nilnode.left = nil_of(dest);
  source->nodecount = 0;
  source->nilnode.left = nil_of(source);
  dict_load_t load;
  dict_load_begin(&load, dest);
  for (dnode_t *n : all) dict_load_next(&load, n, n->key);
  dict_load_end(&load);
}

dnode_t *dnode_init(dnode_t *n, void *data) {
  n->data = data;
  n->key = nullptr;
  n->parent = n->left = n->right = nullptr;
  n->color = dnode_red;
  return n;
}

dnode_t *dnode_create(void *data) {
  dnode_t *n = (dnode_t *)std::malloc(sizeof(dnode_t));
  return n ? dnode_init(n, data) : nullptr;
}

void dnode_destroy(dnode_t *n) {
  assert(!dnode_is_in_a_dict(n));
  std::free(n);
}

// ---- Text-keyed map --------------------------------------------------------

namespace {

int uuid_compare(const void *a, const void *b) {
  const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
  for (;; ++x, ++y) {
    if (*x != *y) return *x < *y ? -1 : 1;
    if (*x == 0) return 0;
  }
}

dnode_t *uuid_alloc(void *) { return (dnode_t *)std::malloc(sizeof(dnode_t)); }

void uuid_free(dnode_t *n, void *) {
  std::free(n->data);
  std::free((void *)n->key);
  std::free(n);
}

char *dup_text(const char *s) {
  size_t n = std::strlen(s) + 1;
  char *t = (char *)std::malloc(n);
  if (t) std::memcpy(t, s, n);
  return t;
}

int g_uuid_verbosity = 0;

}  // namespace

dict_t *pxi_uuid_map_create(uint32_t maxcount) {
  dict_t *d = dict_create(maxcount, uuid_compare);
  if (d) dict_set_allocator(d, uuid_alloc, uuid_free, nullptr);
  return d;
}

int pxi_uuid_map_set(dict_t *map, const char *key, const char *value) {
  if (!map || !key) return -1;
  dnode_t *n = dict_lookup(map, key);
  if (n) dict_delete_free(map, n);
  if (!value) return 0;
  if (dict_isfull(map)) return -1;
  char *k = dup_text(key), *v = dup_text(value);
  dnode_t *node = map->allocnode(map->context);
  if (!k || !v || !node) {
    std::free(k);
    std::free(v);
    std::free(node);
    return -1;
  }
  dnode_init(node, v);
  dict_insert(map, node, k);
  return 0;
}

const char *pxi_uuid_map_lookup(dict_t *map, const char *key) {
  if (!map || !key) return nullptr;
  dnode_t *n = dict_lookup(map, key);
  return n ? (const char *)n->data : nullptr;
}

void pxi_uuid_map_free(dict_t **holder) {
  if (!holder || !*holder) return;
  dict_free_nodes(*holder);
  dict_destroy(*holder);
  *holder = nullptr;
  if (g_uuid_verbosity > 0) std::fputs("Info: free'd uuid map\n", stdout);
}

int pxi_ptr_to_text(const void *ptr, char *buf, size_t size) {
  return std::snprintf(buf, size, "%p", ptr);
}
