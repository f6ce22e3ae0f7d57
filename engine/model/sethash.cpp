/*
 * sethash.cpp - the member hash of a sparse set: tuple of member numbers to
 * member number, by open addressing with linear probing. Members are
 * numbered in insertion order and never move; the hash grows as soon as the
 * count reaches half the member capacity and is sized four times that
 * capacity, so a hash never holds more than one member per eight slots.
 */
#include <omp.h>

#include <cstring>

#include "core.h"
#include "model/gen.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "tvqtype.h"

using namespace tavr::comp;
using tavr::gen::tab_get;

namespace {

int32_t &cell(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t s) { return blk_i(wh, t, blk)[s - 1]; }

int32_t next_prime(int32_t n) {
  int32_t p = 0;
  NEXTPRIME(&n, &p);
  return p;
}

// Zero-fills a hash block; large tables are split over the engine's threads.
void zero_hash(int32_t *h, int32_t size, int32_t threads) {
#pragma omp parallel for schedule(static) num_threads(threads) if (size > 65536)
  for (int32_t k = 0; k < size; ++k) h[k] = 0;
}

// Resizes (or creates) an integer block to `words`, keeping its contents.
[[nodiscard]] bool resize(int32_t *wh, TVQTYPE *t, int32_t &blk, int32_t words) {
  int32_t type = 2, size = words > 0 ? words : 1, st = 0, id = blk;
  SETBLK(&type, &size, wh, t, &id, &st);
  if (st != 0 || id <= 0) return false;
  blk = id;
  return true;
}

// Puts member m into the first free slot of its probe sequence.
void place(int32_t *wh, TVQTYPE *t, int32_t s, int32_t d, int32_t m) {
  int32_t size = tab_get(wh, t, t->gen.hashSize, s);
  int32_t *hash = blk_i(wh, t, tab_get(wh, t, t->gen.hashBlk, s));
  const int32_t *mem = blk_i(wh, t, tab_get(wh, t, t->comp.tupleBlk, s)) + static_cast<int64_t>(m - 1) * d;
  int32_t h = 0;
  HASHIVEC(mem, &d, &size, &h);
  for (int32_t k = 0; k < size; ++k) {
    if (hash[h - 1] == 0) {
      hash[h - 1] = m;
      return;
    }
    h = h == size ? 1 : h + 1;
  }
}

// Grows member capacity and hash of set s and re-inserts its members.
[[nodiscard]] int32_t grow(int32_t *wh, TVQTYPE *t, int32_t s, int32_t d) {
  TvqGen &g = t->gen;
  TvqCompiler &c = t->comp;
  g.setRehashes += 1;
  int32_t cap = tab_get(wh, t, g.memCap, s);
  int32_t n = tab_get(wh, t, ihsm_nmems(c), s);
  // Members the compiler listed arrive without a capacity word: size for them.
  int32_t base = cap > n ? cap : n;
  int32_t ncap = next_prime(2 * base > 100 ? 2 * base : 100);
  int32_t nsize = next_prime(4 * ncap);
  int32_t mb = tab_get(wh, t, c.tupleBlk, s);
  bool implicit = mb < 1 && n > 0;  // a full set whose members follow by mixed radix
  if (!resize(wh, t, mb, ncap * d)) return 1;
  if (implicit) {
    int32_t sub[48];
    for (int32_t m = 1; m <= n; ++m) {
      tavr::gen::member_tuple(wh, t, s, m, sub);
      std::memcpy(blk_i(wh, t, mb) + static_cast<int64_t>(m - 1) * d, sub, sizeof(int32_t) * d);
    }
  }
  cell(wh, t, c.tupleBlk, s) = mb;
  cell(wh, t, g.memCap, s) = ncap;
  int32_t hb = tab_get(wh, t, g.hashBlk, s);
  if (!resize(wh, t, hb, nsize)) return 1;
  cell(wh, t, g.hashBlk, s) = hb;
  cell(wh, t, g.hashSize, s) = nsize;
  zero_hash(blk_i(wh, t, hb), nsize, GETNTHREADS(t));
  for (int32_t m = 1; m <= n; ++m) place(wh, t, s, d, m);
  return 0;
}

}  // namespace

void HASHIVEC(const int32_t *values, int32_t *n, int32_t *size, int32_t *result) {
  uint64_t h = 0, m = static_cast<uint64_t>(*size);
  for (int32_t k = 0; k < *n; ++k) {
    h = h * 256 + static_cast<uint64_t>(static_cast<int64_t>(values[k]));
    if (h >= (uint64_t{1} << 55)) h %= m;
  }
  *result = static_cast<int32_t>((h * 256) % m) + 1;
}

int32_t SET_HASH_FIND(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple, int32_t *position) {
  TvqGen &g = t->gen;
  int32_t s = *set;
  int32_t nmem = tab_get(wh, t, ihsm_nmems(t->comp), s);
  if (nmem >= 1 && tab_get(wh, t, g.hashBlk, s) < 1 && tab_get(wh, t, its_dns(t->comp), s) >= 0 &&
      tab_get(wh, t, t->comp.tupleBlk, s) >= 1 && tavr::gen::ensure_tables(wh, t) == 0) {
    // A sparse set whose members were listed in the model text gets its hash
    // at the first lookup.
    if (grow(wh, t, s, NDIMS1(wh, t, set)) != 0) {
      *position = -1;
      return 0;
    }
  }
  int32_t size = tab_get(wh, t, g.hashSize, s);
  int32_t hb = tab_get(wh, t, g.hashBlk, s);
  if ((tab_get(wh, t, ihsm_nmems(t->comp), s) < 1 && size < 1) || size < 1 || hb < 1) {
    *position = -1;
    return 0;
  }
  g.setLookups += 1;
  int32_t d = NDIMS1(wh, t, set);
  int32_t h = 0;
  HASHIVEC(tuple, &d, &size, &h);
  const int32_t *hash = blk_i(wh, t, hb);
  const int32_t *mem = blk_i(wh, t, tab_get(wh, t, t->comp.tupleBlk, s));
  for (int32_t k = 0; k < size; ++k) {
    int32_t e = hash[h - 1];
    if (e == 0) {
      *position = h;
      return 0;
    }
    if (std::memcmp(mem + static_cast<int64_t>(e - 1) * d, tuple, sizeof(int32_t) * d) == 0) {
      *position = e;
      return -1;
    }
    g.setCollisions += 1;
    h = h == size ? 1 : h + 1;
  }
  *position = -1;
  return 0;
}

void SET_HASH_ADD_MEMBER(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple, int32_t *status) {
  int32_t s = *set;
  TvqGen &g = t->gen;
  TvqCompiler &c = t->comp;
  if (ISSCALARSYM(wh, t, set) != 0) {
    *status = 5;
    return;
  }
  int32_t st = 0;
  BUILDPARENTS(wh, t, set, &st);
  if (st != 0) {
    *status = 3;
    return;
  }
  if (SET_TUPLE_IN_PARENTS(wh, t, set, tuple) == 0) {
    *status = 4;
    return;
  }
  if (tavr::gen::ensure_tables(wh, t) != 0) {
    *status = 1;
    return;
  }
  int32_t d = NDIMS1(wh, t, set);
  int32_t n = tab_get(wh, t, ihsm_nmems(c), s);
  if (n >= tab_get(wh, t, g.memCap, s) / 2 || tab_get(wh, t, g.hashBlk, s) < 1) {
    if (grow(wh, t, s, d) != 0) {
      *status = 1;
      return;
    }
  }
  int32_t pos = 0;
  if (SET_HASH_FIND(wh, t, set, tuple, &pos) != 0) {
    SET_DUP_MEMBER_TEXT(wh, t, set, &pos);
    *status = 2;
    return;
  }
  if (pos < 1) {  // every slot probed: cannot happen under the load rule
    *status = 1;
    return;
  }
  n += 1;
  cell(wh, t, ihsm_nmems(c), s) = n;
  blk_i(wh, t, tab_get(wh, t, g.hashBlk, s))[pos - 1] = n;
  std::memcpy(blk_i(wh, t, tab_get(wh, t, c.tupleBlk, s)) + static_cast<int64_t>(n - 1) * d, tuple,
              sizeof(int32_t) * d);
  *status = 0;
}

void SET_APPEND_MEMBER(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple, int32_t *status) {
  int32_t s = *set;
  TvqGen &g = t->gen;
  TvqCompiler &c = t->comp;
  if (ISSCALARSYM(wh, t, set) != 0) {
    *status = 5;
    return;
  }
  if (tavr::gen::ensure_tables(wh, t) != 0) {
    *status = 1;
    return;
  }
  int32_t d = NDIMS1(wh, t, set);
  int32_t n = tab_get(wh, t, ihsm_nmems(c), s);
  int32_t cap = tab_get(wh, t, g.memCap, s);
  if (cap <= n || tab_get(wh, t, c.tupleBlk, s) < 1) {
    int32_t ncap = 2 * cap > 100 ? 2 * cap : 100;
    if (ncap <= n) ncap = 2 * n;
    int32_t mb = tab_get(wh, t, c.tupleBlk, s);
    bool implicit = mb < 1 && n > 0;  // a full set whose members follow by mixed radix
    if (!resize(wh, t, mb, ncap * d)) {
      *status = 1;
      return;
    }
    if (implicit) {
      int32_t sub[48];
      for (int32_t m = 1; m <= n; ++m) {
        tavr::gen::member_tuple(wh, t, s, m, sub);
        std::memcpy(blk_i(wh, t, mb) + static_cast<int64_t>(m - 1) * d, sub, sizeof(int32_t) * d);
      }
    }
    cell(wh, t, c.tupleBlk, s) = mb;
    cell(wh, t, g.memCap, s) = ncap;
  }
  n += 1;
  cell(wh, t, ihsm_nmems(c), s) = n;
  std::memcpy(blk_i(wh, t, tab_get(wh, t, c.tupleBlk, s)) + static_cast<int64_t>(n - 1) * d, tuple,
              sizeof(int32_t) * d);
  *status = 0;
}

void SET_HASH_INIT(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *status) {
  int32_t s = *set;
  TvqGen &g = t->gen;
  TvqCompiler &c = t->comp;
  *status = 1;
  if (tavr::gen::ensure_tables(wh, t) != 0) return;
  for (int32_t *tab : {&c.tupleBlk, &g.insBlk, &g.hashBlk}) {
    int32_t id = tab_get(wh, t, *tab, s);
    if (id > 0) RLSBLK(t, &id);
    cell(wh, t, *tab, s) = 0;
  }
  for (int32_t tab : {g.insCap, g.memCap, g.hashSize}) cell(wh, t, tab, s) = 0;
  cell(wh, t, ihsm_nmems(c), s) = 0;
  int32_t d = NDIMS1(wh, t, set);
  int32_t mb = 0, ib = 0, hb = 0;
  if (!resize(wh, t, mb, 101 * d)) return;
  cell(wh, t, c.tupleBlk, s) = mb;
  cell(wh, t, g.memCap, s) = 101;
  if (!resize(wh, t, ib, 101)) return;
  cell(wh, t, g.insBlk, s) = ib;
  cell(wh, t, g.insCap, s) = 101;
  if (!resize(wh, t, hb, 409)) return;
  cell(wh, t, g.hashBlk, s) = hb;
  cell(wh, t, g.hashSize, s) = 409;
  zero_hash(blk_i(wh, t, hb), 409, GETNTHREADS(t));
  *status = 0;
}

void SET_DUP_MEMBER_TEXT(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *member) {
  char *buf = t->msg.text2;
  std::memset(buf, ' ', sizeof t->msg.text2);
  int32_t len = static_cast<int32_t>(sizeof t->msg.text2), st = 0;
  MEMBERLABEL(wh, t, set, member, buf, &len, &st);
  t->msg.iarg[0] = len;
  t->msg.iarg[1] = *set;
  t->msg.iarg[2] = len;
}
