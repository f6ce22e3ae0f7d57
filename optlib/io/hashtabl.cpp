// Name hash table and pointer vector shared by the model-file readers and the
// model store: names are mapped to their insertion index while the caller's
// name list (pointer array plus one text buffer) is built, one copy per name.
#include <cstdlib>
#include <cstring>

#include "io/hashtab.h"
#include "io/io.h"

namespace {

const int32_t kPrimes[] = {29,      229,     883,     1671,    2791,    4801,    8629,
                           15289,   25303,   34843,   65269,   99709,   129403,  147673,
                           166669,  201403,  222163,  242729,  261431,  303491,  320237,
                           402761,  501131,  602309,  701507,  800999,  900551,  1000619,
                           1100837, 1200359, 1500007, 2000003, 3000017, 4000037, 4500007,
                           5000011, 6000011, 7000003, 8000009, 9000011, 9999991};
const int kPrimeCount = sizeof(kPrimes) / sizeof(kPrimes[0]);

// Walks the name's chain; returns the matching entry or -1. Leaves the chain's
// last entry (or -1 for an empty bucket) in chain_tail.
int find_entry(hashtab_t *tab, const char *name) {
  uint32_t h = hashtab_hash(name) % static_cast<uint32_t>(tab->nbuckets);
  tab->last_bucket = static_cast<int32_t>(h);
  int32_t e = tab->buckets[h];
  tab->chain_tail = -1;
  while (e >= 0) {
    tab->probes++;
    const hashtab_entry_t &en = tab->entries[e];
    if (std::strcmp(tab->names[en.name_index], name) == 0) return e;
    tab->chain_tail = e;
    e = en.next;
  }
  return -1;
}

}  // namespace

extern "C" {

uint32_t hashtab_hash(const char *name) {
  uint32_t h = 0;
  for (const signed char *p = reinterpret_cast<const signed char *>(name); *p; ++p) {
    h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(*p));
    uint32_t g = h & 0xF0000000u;
    if (g != 0) h = (h ^ (g >> 24)) & ~g;
  }
  return h;
}

int hashtab_bucket_count(int n) {
  for (int i = 0; i < kPrimeCount; ++i)
    if (kPrimes[i] >= n) return kPrimes[i];
  return kPrimes[kPrimeCount - 1];
}

void hashtab_clear(hashtab_t *tab) {
  if (!tab) return;
  std::memset(tab, 0, sizeof(*tab));
  tab->chain_tail = -1;
}

int hashtab_create(hashtab_t *tab, char ***names, char **text, int n) {
  if (!tab || !names || !text) return 2015;
  if (n < 0) n = 0;
  tab->names = *names;
  tab->text = *text;
  tab->nbuckets = hashtab_bucket_count(n);
  tab->buckets = static_cast<int32_t *>(std::malloc(sizeof(int32_t) * tab->nbuckets));
  if (!tab->buckets) return 2001;
  for (int i = 0; i < tab->nbuckets; ++i) tab->buckets[i] = -1;
  int64_t ecap64 = (static_cast<int64_t>(n) + 1) / 10 + 1000;
  int ecap = static_cast<int>(ecap64 > n ? n : ecap64);
  tab->entries_cap = 0;
  tab->entries = nullptr;
  if (ecap > 0) {
    tab->entries = static_cast<hashtab_entry_t *>(std::malloc(sizeof(hashtab_entry_t) * ecap));
    if (!tab->entries) return 2001;
    tab->entries_cap = ecap;
  }
  tab->entries_used = 0;
  if (*names) return 2015;
  *names = static_cast<char **>(std::calloc(tab->nbuckets, sizeof(char *)));
  if (!*names) return 2001;
  tab->names = *names;
  tab->names_cap = tab->nbuckets;
  if (*text) return 2015;
  *text = static_cast<char *>(std::calloc(static_cast<size_t>(tab->nbuckets) * 8, 1));
  if (!*text) return 2001;
  tab->text = *text;
  tab->text_cap = tab->nbuckets * 8;
  tab->count = 0;
  tab->text_used = 0;
  tab->probes = 0;
  tab->last_bucket = 0;
  tab->chain_tail = -1;
  return 0;
}

int hashtab_lookup(hashtab_t *tab, const char *name, int *value) {
  if (!tab || !name || !tab->buckets || tab->nbuckets <= 0) return -1;
  int e = find_entry(tab, name);
  if (e < 0) return -1;
  if (value) *value = tab->entries[e].value;
  return tab->entries[e].name_index;
}

int hashtab_insert(hashtab_t *tab, const char *name, int value, char ***names, char **text) {
  if (!tab || !name || !tab->buckets) return -1;
  if (find_entry(tab, name) >= 0) return -1;
  int32_t tail = tab->chain_tail;
  uint32_t bucket = static_cast<uint32_t>(tab->last_bucket);
  size_t len = std::strlen(name);
  if (len > 0x3fffffff) return 2001;

  if (tab->count >= tab->names_cap) {
    int32_t ncap = tab->names_cap + 100;
    char **np = static_cast<char **>(std::realloc(tab->names, sizeof(char *) * ncap));
    if (!np) return 2001;
    std::memset(np + tab->names_cap, 0, sizeof(char *) * (ncap - tab->names_cap));
    tab->names = np;
    tab->names_cap = ncap;
    if (names) *names = np;
  }
  if (static_cast<int64_t>(len) + tab->text_used >= tab->text_cap) {
    int64_t ncap64 = static_cast<int64_t>(tab->text_cap) + static_cast<int64_t>(len) + 801;
    if (ncap64 > 0x7fffffff) return 2001;
    uintptr_t old = reinterpret_cast<uintptr_t>(tab->text);
    char *nt = static_cast<char *>(std::realloc(tab->text, static_cast<size_t>(ncap64)));
    if (!nt) return 2001;
    // Re-base every name pointer onto the moved buffer.
    if (reinterpret_cast<uintptr_t>(nt) != old)
      for (int i = 0; i < tab->count; ++i)
        tab->names[i] = nt + (reinterpret_cast<uintptr_t>(tab->names[i]) - old);
    tab->text = nt;
    tab->text_cap = static_cast<int32_t>(ncap64);
    if (text) *text = nt;
  }
  char *dst = tab->text + tab->text_used;
  std::memcpy(dst, name, len + 1);
  tab->names[tab->count] = dst;
  tab->text_used += static_cast<int32_t>(len) + 1;

  if (tab->entries_used >= tab->entries_cap) {
    int64_t ncap64 = static_cast<int64_t>(tab->entries_cap) + tab->entries_cap / 10 + 100000;
    if (ncap64 > 0x7fffffff) return 2001;
    auto *ne = static_cast<hashtab_entry_t *>(
        std::realloc(tab->entries, sizeof(hashtab_entry_t) * static_cast<size_t>(ncap64)));
    if (!ne) return 2001;
    tab->entries = ne;
    tab->entries_cap = static_cast<int32_t>(ncap64);
  }
  int32_t e = tab->entries_used++;
  tab->entries[e].name_index = tab->count;
  tab->entries[e].value = value;
  tab->entries[e].next = -1;
  if (tail < 0)
    tab->buckets[bucket] = e;
  else
    tab->entries[tail].next = e;
  return tab->count++;
}

int hashtab_free(hashtab_t *tab) {
  if (!tab) return 2015;
  std::free(tab->entries);
  std::free(tab->buckets);
  tab->entries = nullptr;
  tab->buckets = nullptr;
  tab->entries_cap = tab->entries_used = 0;
  return 0;
}

/* ---- Pointer vector ---- */

void pxi_ptrvec_init(pxi_ptrvec_t *vec, pxi_ptrvec_elem_cb cb) {
  if (!vec) return;
  vec->items = static_cast<void **>(std::calloc(4, sizeof(void *)));
  vec->capacity = vec->items ? 4 : 0;
  vec->total = 0;
  vec->elem_cb = cb;
}

void pxi_ptrvec_push(pxi_ptrvec_t *vec, void *item) {
  if (!vec) return;
  if (vec->total >= vec->capacity) {
    int ncap = vec->capacity > 0 ? vec->capacity * 2 : 4;
    void **ni = static_cast<void **>(std::realloc(vec->items, sizeof(void *) * ncap));
    if (!ni) return;  // the item is dropped, never stored beyond the capacity
    vec->items = ni;
    vec->capacity = ncap;
  }
  vec->items[vec->total++] = item;
}

void *pxi_ptrvec_get(const pxi_ptrvec_t *vec, int index) {
  if (!vec || index < 0 || index >= vec->total) return nullptr;
  return vec->items[index];
}

int pxi_ptrvec_count(const pxi_ptrvec_t *vec) { return vec ? vec->total : 0; }

void pxi_ptrvec_remove(pxi_ptrvec_t *vec, int index) {
  if (!vec || index < 0 || index >= vec->total) return;
  int before = vec->total;
  for (int i = index; i < vec->total - 1; ++i) {
    vec->items[i] = vec->items[i + 1];
    if (vec->elem_cb) vec->elem_cb(vec->items[i], i);
  }
  vec->items[vec->total - 1] = nullptr;
  vec->total--;
  if (before >= 2 && before == vec->capacity / 4 + 1) {
    int ncap = vec->capacity / 2;
    void **ni = static_cast<void **>(std::realloc(vec->items, sizeof(void *) * ncap));
    if (ni) {
      vec->items = ni;
      vec->capacity = ncap;
    }
  }
}

void pxi_ptrvec_free(pxi_ptrvec_t **vec) {
  if (!vec || !*vec) return;
  std::free((*vec)->items);
  (*vec)->items = nullptr;
  (*vec)->capacity = (*vec)->total = 0;
  std::free(*vec);
  *vec = nullptr;
}

}  // extern "C"
