/*
 * setbuild.cpp - set construction and the set queries. The compiler fills
 * the static part of every set (parents, index sets, membership condition,
 * member names of primitive sets); BUILDSET fills the dynamic part: the
 * members of a derived set, generated in one odometer sweep over its parents
 * (last parent fastest) and filtered by its condition, its full-product
 * flag, and its attribute slots in VARTABLE. Ancestors are built first from
 * an explicit stack, so a deep chain of parents needs no recursion.
 */
#include <cstring>
#include <vector>

#include "core.h"
#include "errmsh.h"
#include "hostcb.h"
#include "model/eval.h"
#include "model/gen.h"
#include "model/printnames.h"
#include "model/symtab.h"
#include "neighbours.h"
#include "tvqtype.h"

using namespace tavr::comp;

namespace tavr::gen {

int32_t tab_get(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i) {
  return blk > 0 && i >= 1 ? blk_i(wh, t, blk)[i - 1] : 0;
}

void forget_blocks(TVQTYPE *t) {
  TvqGen &g = t->gen;
  g.memCap = g.hashBlk = g.hashSize = g.insCnt = g.insBlk = g.insCap = g.tabCap = 0;
}

int32_t ensure_tables(int32_t *wh, TVQTYPE *t) {
  TvqGen &g = t->gen;
  int32_t need = num_sets(t->comp) + 1;
  if (g.tabCap >= need && g.memCap > 0) return 0;
  int32_t *tabs[] = {&g.memCap, &g.hashBlk, &g.hashSize, &g.insCnt, &g.insBlk, &g.insCap};
  int32_t newCap = g.tabCap;
  for (int32_t *b : tabs) {
    int32_t cap = *b > 0 ? g.tabCap : 0;
    if (grow_ints(wh, t, *b, cap, need, 64) != 0) return 1;
    newCap = cap;
  }
  g.tabCap = newCap;
  return 0;
}

void member_tuple(int32_t *wh, TVQTYPE *t, int32_t s, int32_t m, int32_t *sub) {
  int32_t ndim = 0;
  SUBSCRIPTS(wh, t, &s, &m, &ndim, sub);
}

}  // namespace tavr::gen

using tavr::gen::tab_get;

namespace {

constexpr int32_t kStackCap = 256;

void put(int32_t *wh, TVQTYPE *t, int32_t blk, int32_t i, int32_t v) { blk_i(wh, t, blk)[i - 1] = v; }

void report(int32_t *wh, TVQTYPE *t, int32_t n) { ERRMSH(wh, t, &n); }

// Message n (when not negative) and then message `then`, both naming set s.
void report_set(int32_t *wh, TVQTYPE *t, int32_t s, int32_t n, int32_t then) {
  t->msg.iarg[1] = s;
  if (n >= 0) report(wh, t, n);
  t->msg.iarg[1] = s;
  if (then >= 0) report(wh, t, then);
}

void out_of_memory(int32_t *wh, TVQTYPE *t, int32_t s) { report_set(wh, t, s, 0, 177); }

// The first message of an evaluator error in a membership condition (-1:
// none); message 43 follows except where noted.
int32_t condition_message(int32_t code) {
  switch (code) {
    case 1: case 5: return 69;
    case 2: return 70;
    case 3: return 216;
    case 4: return 217;
    case 6: return 221;
    case 8: return 85;
    case 10: return 212;
    case 11: return 219;
    case 12: return 222;
    case 13: return 140;
    case 14: return 141;
    case 15: return 67;
    case 16: return 236;
    case 17: return 175;
    case 18: return 52;
    default: return -1;
  }
}

int32_t parents_begin(int32_t *wh, TVQTYPE *t, int32_t s) { return tab_get(wh, t, t->comp.parentStart, s); }
int32_t parents_end(int32_t *wh, TVQTYPE *t, int32_t s) {
  int32_t e = tab_get(wh, t, t->comp.parentStart, s + 1);
  return e < parents_begin(wh, t, s) ? parents_begin(wh, t, s) : e;
}
int32_t parent_at(int32_t *wh, TVQTYPE *t, int32_t k) { return tab_get(wh, t, t->comp.setParents, k); }
int32_t members(int32_t *wh, TVQTYPE *t, int32_t s) { return tab_get(wh, t, ihsm_nmems(t->comp), s); }
int32_t built(int32_t *wh, TVQTYPE *t, int32_t s) { return tab_get(wh, t, t->comp.setBuilt, s); }

// Reserves the attribute slots of set s at the high end of VARTABLE.
[[nodiscard]] bool reserve_attributes(int32_t *wh, TVQTYPE *t, int32_t s) {
  TvqCompiler &c = t->comp;
  if (tab_get(wh, t, ina_ntr(c), s) >= 1) return true;
  int32_t attrs = tab_get(wh, t, last_ub(c), s + 1) - tab_get(wh, t, last_ub(c), s);
  int64_t need = static_cast<int64_t>(attrs > 0 ? attrs : 0) * members(wh, t, s);
  if (need <= 0) return true;
  if (need > TVQ_MAXINT / 2) return false;
  int64_t used = static_cast<int64_t>(t->varRegular) + need + t->varTail;
  if (t->varCap <= used) {
    put(wh, t, ina_ntr(c), s, 0);
    int64_t grow = 2 * (used - t->varCap);
    if (grow < 2 * static_cast<int64_t>(t->varCap)) grow = 2 * static_cast<int64_t>(t->varCap);
    if (grow < 256) grow = 256;
    if (grow + t->varCap > TVQ_MAXINT) return false;
    int32_t wanted = static_cast<int32_t>(grow), st = 0;
    GROWVARS(wh, t, &wanted, &st);
    if (st != 0 || t->varCap <= used) return false;
  }
  t->varTail += static_cast<int32_t>(need);
  put(wh, t, ina_ntr(c), s, t->varCap - t->varTail + 1);
  if (c.vars < t->varCap) c.vars = t->varCap;
  return true;
}

// Generates the members of derived set s over its built parents. Returns 0,
// or the failure already reported.
[[nodiscard]] int32_t generate(int32_t *wh, TVQTYPE *t, int32_t s) {
  TvqCompiler &c = t->comp;
  int32_t pb = parents_begin(wh, t, s), pe = parents_end(wh, t, s);
  int32_t np = pe - pb;
  int32_t full = -1;
  bool empty = false;
  for (int32_t k = pb; k < pe; ++k) {
    int32_t p = parent_at(wh, t, k);
    if (tab_get(wh, t, its_dns(c), p) >= 0) full = 0;
    if (members(wh, t, p) < 1) empty = true;
  }
  put(wh, t, its_dns(c), s, full);
  if (empty || np < 1) return 0;
  int32_t d = NDIMS1(wh, t, &s);
  int32_t cb = tab_get(wh, t, c.setCondPtr, s), ce = tab_get(wh, t, c.setCondPtr, s + 1);
  bool cond = c.setCondList > 0 && cb >= 1 && ce > cb;
  std::vector<int32_t> odo(np, 1), count(np), tuple(d), sub(48);
  std::vector<int32_t> parents(np);
  for (int32_t k = 0; k < np; ++k) {
    parents[k] = parent_at(wh, t, pb + k);
    count[k] = members(wh, t, parents[k]);
  }
  int32_t n = 0;
  for (;;) {
    int32_t pos = 0;
    for (int32_t k = 0; k < np; ++k) {
      int32_t p = parents[k];
      if (set_positions(wh, t, p) == 0) {
        tuple[pos++] = odo[k];
      } else {
        int32_t pd = NDIMS1(wh, t, &p);
        tavr::gen::member_tuple(wh, t, p, odo[k], sub.data());
        for (int32_t j = 0; j < pd; ++j) tuple[pos++] = sub[j];
      }
    }
    bool accept = true;
    if (cond) {
      int32_t st = 0, start = cb, end = ce - 1, none = 0, stopPos = 0, lf = 0;
      double aux = 0, value = 0;
      int32_t dep = EVALLIST(wh, t, &c.setCondList, &start, &end, nullptr, &none, tuple.data(), &stopPos, &lf, &st,
                             &aux, &value);
      if ((dep & 1) != 0) {
        report_set(wh, t, s, -1, 42);
        return 1;
      }
      int32_t stop = CHKINTR(t);
      if (stop == 1 || stop == 3 || stop == 4 || stop == 2) {
        report_set(wh, t, s, stop == 2 ? 90 : 73, -1);
        return 1;
      }
      if (st == 7) {
        out_of_memory(wh, t, s);
        return 1;
      }
      if (st == 9) return 1;
      if (st != 0) {
        report_set(wh, t, s, condition_message(st), 43);
        return 1;
      }
      accept = value == value && value != 0.0;
      if (!accept) put(wh, t, its_dns(c), s, 0);
    }
    if (accept) {
      int32_t st = 0;
      if (tab_get(wh, t, its_dns(c), s) == -1)
        SET_APPEND_MEMBER(wh, t, &s, tuple.data(), &st);
      else
        SET_HASH_ADD_MEMBER(wh, t, &s, tuple.data(), &st);
      if (st != 0) {
        out_of_memory(wh, t, s);
        return 1;
      }
      ++n;
    }
    int32_t k = np - 1;
    while (k >= 0 && ++odo[k] > count[k]) odo[k--] = 1;
    if (k < 0) break;
  }
  put(wh, t, ihsm_nmems(c), s, n);
  put(wh, t, inx_ntr(c), s, 0);
  if (tab_get(wh, t, its_dns(c), s) == -1) {
    TvqGen &g = t->gen;
    put(wh, t, g.memCap, s, n);
    int32_t mb = tab_get(wh, t, c.tupleBlk, s);
    if (mb > 0) {
      int32_t type = 2, size = n * d > 0 ? n * d : 1, st = 0;
      SETBLK(&type, &size, wh, t, &mb, &st);
      put(wh, t, c.tupleBlk, s, mb);
    }
    for (int32_t *tab : {&g.hashBlk, &g.insBlk}) {
      int32_t id = tab_get(wh, t, *tab, s);
      if (id > 0) RLSBLK(t, &id);
      put(wh, t, *tab, s, 0);
    }
    put(wh, t, g.hashSize, s, 0);
    put(wh, t, g.insCap, s, 0);
  }
  return 0;
}

}  // namespace

void BUILDSET(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *status) {
  *status = 0;
  int32_t q = *set;
  if (q < 1 || q > num_sets(t->comp) || built(wh, t, q) >= 1) return;
  *status = 1;
  if (tavr::gen::ensure_tables(wh, t) != 0) {
    out_of_memory(wh, t, q);
    return;
  }
  int32_t stk = 0, type = 2, size = kStackCap, st = 0;
  SETBLK(&type, &size, wh, t, &stk, &st);
  if (st != 0 || stk <= 0) {
    if (stk > 0) RLSBLK(t, &stk);
    out_of_memory(wh, t, q);
    return;
  }
  int32_t top = 1;
  put(wh, t, stk, 1, q);
  auto fail = [&]() {
    RLSBLK(t, &stk);
    *status = 1;
  };
  while (top > 0) {
    int32_t s = tab_get(wh, t, stk, top);
    bool pushed = false;
    for (int32_t k = parents_begin(wh, t, s); k < parents_end(wh, t, s); ++k) {
      int32_t p = parent_at(wh, t, k);
      if (built(wh, t, p) >= 1) continue;
      if (top >= kStackCap) {
        report_set(wh, t, s, 85, 43);
        return fail();
      }
      put(wh, t, stk, ++top, p);
      pushed = true;
    }
    if (pushed) continue;
    --top;
    if (built(wh, t, s) >= 1) continue;  // reached twice through two children
    if (members(wh, t, s) < 1 && set_positions(wh, t, s) > 0) {
      WINDOZ();
      if (generate(wh, t, s) != 0) return fail();
    }
    if (!reserve_attributes(wh, t, s)) {
      out_of_memory(wh, t, s);
      return fail();
    }
    put(wh, t, t->comp.setBuilt, s, 1);
  }
  RLSBLK(t, &stk);
  *status = 0;
}

void BUILDPARENTS(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *status) {
  *status = 0;
  int32_t s = *set;
  for (int32_t k = parents_begin(wh, t, s); k < parents_end(wh, t, s); ++k) {
    int32_t p = parent_at(wh, t, k), st = 0;
    BUILDSET(wh, t, &p, &st);
    if (st != 0) {
      t->msg.iarg[1] = p;
      *status = 1;
      return;
    }
  }
}

int32_t ISSCALARSYM(int32_t *wh, TVQTYPE *t, int32_t *sym) {
  int32_t s = *sym, ns = num_sets(t->comp);
  if (s >= 1 && s <= ns) return set_positions(wh, t, s) == 0 ? -1 : 0;
  // An attribute has the index sets of the set that owns it.
  int32_t owner = tab_get(wh, t, t->comp.idOwnr, s - ns);
  return owner < 1 || set_positions(wh, t, owner) == 0 ? (owner < 1 ? -1 : 0) : 0;
}

int32_t NDIMS1(int32_t *wh, TVQTYPE *t, int32_t *sym) {
  int32_t s = *sym, ns = num_sets(t->comp);
  if (s > ns) s = tab_get(wh, t, t->comp.idOwnr, s - ns);
  return set_dim(wh, t, s);
}

int32_t SET_MEMBER_IN_RANGE(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *k) {
  return *k >= 1 && *k <= members(wh, t, *set) ? -1 : 0;
}

int32_t SET_TUPLE_IN_PARENTS(int32_t *wh, TVQTYPE *t, int32_t *set, const int32_t *tuple) {
  int32_t q = *set;
  if (set_positions(wh, t, q) == 0) {
    int32_t k = tuple[0];
    return SET_MEMBER_IN_RANGE(wh, t, set, &k);
  }
  int32_t pos = 0;
  for (int32_t k = parents_begin(wh, t, q); k < parents_end(wh, t, q); ++k) {
    int32_t p = parent_at(wh, t, k);
    int32_t pd = NDIMS1(wh, t, &p);
    if (set_positions(wh, t, p) == 0) {
      // A primitive parent's members are its numbers 1..n: a range test,
      // whatever its full-product mark (it keeps no member hash).
      int32_t v = tuple[pos];
      if (SET_MEMBER_IN_RANGE(wh, t, &p, &v) == 0) return 0;
      pd = 1;
    } else if (tab_get(wh, t, its_dns(t->comp), p) == -1) {
      for (int32_t j = 0; j < pd; ++j) {
        int32_t is = set_index_set(wh, t, p, j + 1), v = tuple[pos + j];
        if (SET_MEMBER_IN_RANGE(wh, t, &is, &v) == 0) return 0;
      }
    } else {
      int32_t where = 0;
      if (SET_HASH_FIND(wh, t, &p, tuple + pos, &where) == 0) return 0;
    }
    pos += pd;
  }
  return -1;
}

void FINDMEMBER(int32_t *wh, TVQTYPE *t, const char *name, int32_t *set, int32_t *position) {
  const TvqCompiler &c = t->comp;
  *position = 0;
  int32_t ns = num_sets(c);
  if (ns < 1 || c.numPrimNames < 1 || *set > ns || c.kpName < 1) return;
  int32_t lo = *set >= 1 ? *set : 1, hi = *set >= 1 ? *set : ns;
  for (int32_t s = lo; s <= hi; ++s) {
    if (set_positions(wh, t, s) != 0) continue;
    int32_t first = tab_get(wh, t, inx_ntr(c), s), n = members(wh, t, s);
    if (first < 1) continue;
    const char *names = blk_c(wh, t, c.kpName);
    for (int32_t k = 1; k <= n; ++k) {
      const char *m = names + static_cast<int64_t>(first + k - 2) * GEN_NAMEW;
      bool same = true;
      for (int32_t j = 0; j < GEN_NAMEW && same; ++j) {
        if (m[j] == ' ' && name[j] == ' ') break;
        same = m[j] == name[j];
      }
      if (same) {
        *position = k;
        if (*set < 1) *set = s;
        return;
      }
    }
  }
}

void MEMBERLABEL(int32_t *wh, TVQTYPE *t, int32_t *set, int32_t *member, char *text, int32_t *length,
                 int32_t *status) {
  const TvqCompiler &c = t->comp;
  int32_t s = *set, cap = *length;
  if (s < 1 || s > num_sets(c)) {
    *length = 0;
    *status = 1;
    return;
  }
  *status = 0;
  int32_t n = 0;
  auto name_of = [&](int32_t q, int32_t k, int32_t &len) -> const char * {
    const char *p = blk_c(wh, t, c.kpName) + static_cast<int64_t>(tab_get(wh, t, inx_ntr(c), q) + k - 2) *
                                                  GEN_NAMEW;
    len = GEN_NAMEW;
    while (len > 0 && p[len - 1] == ' ') --len;
    return p;
  };
  int32_t dims = set_positions(wh, t, s);
  if (dims == 0) {
    int32_t len = 0;
    const char *p = name_of(s, *member, len);
    n = len < cap ? len : cap;
    std::memcpy(text, p, n);
    *length = n;
    return;
  }
  int32_t sub[48];
  tavr::gen::member_tuple(wh, t, s, *member, sub);
  auto add = [&](char ch) {
    if (n >= cap) return false;
    text[n++] = ch;
    return true;
  };
  bool ok = dims < 2 || add('(');
  for (int32_t d = 1; d <= dims && ok; ++d) {
    int32_t len = 0;
    const char *p = name_of(set_index_set(wh, t, s, d), sub[d - 1], len);
    for (int32_t j = 0; j < len && ok; ++j) ok = add(p[j]);
    if (ok && dims >= 2) ok = add(d == dims ? ')' : ',');
  }
  *length = n;
}

void RLSSETBLKS(int32_t *wh, TVQTYPE *t) {
  TvqGen &g = t->gen;
  TvqCompiler &c = t->comp;
  int32_t ns = num_sets(c);
  for (int32_t s = 1; s <= ns && g.tabCap > s; ++s) {
    for (int32_t tab : {g.hashBlk, g.insBlk}) {
      int32_t id = tab_get(wh, t, tab, s);
      if (id > 0) RLSBLK(t, &id);
    }
  }
  for (int32_t *tab : {&g.memCap, &g.hashBlk, &g.hashSize, &g.insCnt, &g.insBlk, &g.insCap}) {
    if (*tab > 0) RLSBLK(t, tab);
    *tab = 0;
  }
  g.tabCap = 0;
}
