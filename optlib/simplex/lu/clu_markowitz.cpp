/*
 * clu_markowitz.cpp - the CLU elimination kernel: factors the basis matrix
 * into L columns and U rows by pivots taken singletons first, then by
 * Markowitz count under a threshold test whose tolerances are powers of two.
 *
 * The active submatrix lives in the gap of the engine's work area: each
 * element takes four int slots (row, column, next in its row list, next in
 * its column list) and its value in the double slot of the first. A dead
 * element has row -1 and stays in its lists until a walk of the list purges
 * it; once it is out of both lists its slots go to the free list.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "simplex/lu/clu.h"

namespace pxi {

void *clu_arena_alloc(clu_arena *a, size_t s) {
  if (!a) return ::operator new(s, std::nothrow);
  const size_t unit = sizeof(std::max_align_t);
  size_t units = (s + unit - 1) / unit;
  size_t cap = a->buf.size();
  if (units * unit >= (cap - std::min(cap, a->used)) * unit) return nullptr;
  void *p = a->buf.data() + a->used;
  a->used += units;
  return p;
}

size_t clu_arena_need(int m) {
  const size_t k = static_cast<size_t>(m) + 2;
  return 18 * (k * sizeof(int) + sizeof(std::max_align_t)) +
         (k * sizeof(double) + sizeof(std::max_align_t)) + sizeof(std::max_align_t);
}

namespace {

constexpr int kDetached = -2;  // next link of an element taken out of that list

struct Kernel {
  int m = 0;
  int *ip = nullptr;
  double *dp = nullptr;
  int front = 0, back = 0, reserve = 0, etop = 0;
  int freelist = -1;
  double x = 0.0;
  int nlev = 4;
  double thrmax = 16.0;
  double thr[31] = {};
  // lists, counts and buckets (count -1: pivotal)
  int *rowhead, *colhead, *rcnt, *ccnt;
  int *rbnext, *rbprev, *cbnext, *cbprev, *rbhead, *cbhead;
  int *map;
  double *colmax;
  // candidate list
  int *cslot, *cr, *cc, *clev, *tslot, *tr, *tc;
  int ncand = 0, cpos = 0;
  long long g = 0, m2 = 0;
  int k = 0;

  // element fields
  int &erow(int s) { return ip[s]; }
  int &ecol(int s) { return ip[s + 1]; }
  int &enr(int s) { return ip[s + 2]; }
  int &enc(int s) { return ip[s + 3]; }
  bool dead(int s) const { return ip[s] < 0 || ip[s + 1] < 0; }
  void kill(int s) { ip[s] = -1; }

  void release(int s) {
    ip[s] = ip[s + 1] = -1;
    ip[s + 2] = freelist;
    freelist = s;
  }
};

// Carves k elements from the gap and chains them into the free list.
// 1 when the gap is too small.
[[nodiscard]] int clu_pool_grow(Kernel &K, int k) {
  if (static_cast<long long>(K.etop) + 4LL * k > static_cast<long long>(K.back) + 1) return 1;
  for (int t = 0; t < k; ++t) {
    int s = K.etop;
    K.etop += 4;
    K.release(s);
  }
  return 0;
}

void clu_bucket_push(int *head, int *next, int *prev, int idx, int cnt) {
  prev[idx] = -1;
  next[idx] = head[cnt];
  if (head[cnt] >= 0) prev[head[cnt]] = idx;
  head[cnt] = idx;
}

void clu_bucket_unlink(int *head, int *next, int *prev, int idx, int cnt) {
  if (prev[idx] >= 0) next[prev[idx]] = next[idx];
  else head[cnt] = next[idx];
  if (next[idx] >= 0) prev[next[idx]] = prev[idx];
  next[idx] = prev[idx] = -1;
}

// Takes a dead element out of one of its lists; frees it when it is out of
// both. by_row: the list is a row list.
inline void detach(Kernel &K, int s, bool by_row) {
  if (by_row) {
    K.enr(s) = kDetached;
    if (K.enc(s) == kDetached) K.release(s);
  } else {
    K.enc(s) = kDetached;
    if (K.enr(s) == kDetached) K.release(s);
  }
}

// Purge of a row list (by_row) or a column list: dead elements leave it.
void clu_purge_list(Kernel &K, int *head, bool by_row) {
  int *link = head;
  while (*link >= 0) {
    int s = *link;
    int nx = by_row ? K.enr(s) : K.enc(s);
    if (K.dead(s)) {
      *link = nx;
      detach(K, s, by_row);
    } else {
      link = by_row ? &K.enr(s) : &K.enc(s);
    }
  }
}

// Purge of a column list that returns the largest live |value|.
double clu_purge_list_max(Kernel &K, int c) {
  double mx = 0.0;
  int *link = &K.colhead[c];
  while (*link >= 0) {
    int s = *link;
    int nx = K.enc(s);
    if (K.dead(s)) {
      *link = nx;
      detach(K, s, false);
    } else {
      mx = std::max(mx, std::fabs(K.dp[s]));
      link = &K.enc(s);
    }
  }
  return mx;
}

// Purge that maps every live element of the list: by its column for a row
// list, by its row for a column list.
void clu_purge_list_map(Kernel &K, int *head, bool by_row) {
  int *link = head;
  while (*link >= 0) {
    int s = *link;
    int nx = by_row ? K.enr(s) : K.enc(s);
    if (K.dead(s)) {
      *link = nx;
      detach(K, s, by_row);
    } else {
      K.map[by_row ? K.ecol(s) : K.erow(s)] = s;
      link = by_row ? &K.enr(s) : &K.enc(s);
    }
  }
}

// Detaches the whole list of a pivotal row or column (all of it dead).
void detach_all(Kernel &K, int *head, bool by_row) {
  int s = *head;
  *head = -1;
  while (s >= 0) {
    int nx = by_row ? K.enr(s) : K.enc(s);
    detach(K, s, by_row);
    s = nx;
  }
}

// A new element (i, j, v) linked at the front of its row and column lists.
// 4 when the gap cannot supply it.
[[nodiscard]] int new_element(Kernel &K, int i, int j, double v) {
  if (K.freelist < 0 && clu_pool_grow(K, K.m) != 0) return CLU_OUT_OF_SPACE;
  int s = K.freelist;
  K.freelist = K.ip[s + 2];
  K.erow(s) = i;
  K.ecol(s) = j;
  K.dp[s] = v;
  K.enr(s) = K.rowhead[i];
  K.rowhead[i] = s;
  K.enc(s) = K.colhead[j];
  K.colhead[j] = s;
  return 0;
}

[[nodiscard]] inline int push_u(Kernel &K, int j, double v) {
  if (K.front >= K.reserve) return CLU_OUT_OF_SPACE;
  K.ip[K.front] = j;
  K.dp[K.front] = v;
  ++K.front;
  return 0;
}

[[nodiscard]] inline int push_l(Kernel &K, int i, double v) {
  if (K.back < K.etop) return CLU_OUT_OF_SPACE;
  K.ip[K.back] = i;
  K.dp[K.back] = v;
  --K.back;
  return 0;
}

inline void row_out(Kernel &K, int r) { clu_bucket_unlink(K.rbhead, K.rbnext, K.rbprev, r, K.rcnt[r]); }
inline void row_in(Kernel &K, int r) { clu_bucket_push(K.rbhead, K.rbnext, K.rbprev, r, K.rcnt[r]); }
inline void col_out(Kernel &K, int c) { clu_bucket_unlink(K.cbhead, K.cbnext, K.cbprev, c, K.ccnt[c]); }
inline void col_in(Kernel &K, int c) { clu_bucket_push(K.cbhead, K.cbnext, K.cbprev, c, K.ccnt[c]); }

// Stability level of a candidate with |value| a in a column of maximum cm.
int level_of(const Kernel &K, double cm, double a) {
  for (int t = 0; t < K.nlev - 1; ++t)
    if (cm < K.thr[t] * a) return t;
  return K.nlev - 1;
}

// Whether element (value a) of a column passes the relative test.
inline bool relative_ok(const Kernel &K, double cm, double a) { return cm < K.thrmax * a; }

// Column maximum, recomputed when it has been invalidated.
inline double colmax_of(Kernel &K, int c) {
  if (K.colmax[c] == 0.0) K.colmax[c] = clu_purge_list_max(K, c);
  return K.colmax[c];
}

// Best-candidate choice shared by the column and the row sweeps.
struct Best {
  int s = -1;
  double ratio = -1.0;
};

void consider(Kernel &K, Best &b, int s, long long F, double ratio) {
  if (F < K.g) {
    K.ncand = 0;
    if (K.k < 10) K.g = F;
    b.s = s;
    b.ratio = ratio;
  } else if (F == K.g && ratio > b.ratio) {
    if (K.ncand == K.m) K.ncand = 0;
    b.s = s;
    b.ratio = ratio;
  }
}

// Candidate search under the current bound g; 1 when the list overflows.
[[nodiscard]] int search(Kernel &K) {
  K.ncand = 0;
  const int m = K.m;
  for (long long o = 1; o < m && o * o <= K.g; ++o) {
    for (int c = K.cbhead[o + 1]; c >= 0; c = K.cbnext[c]) {
      double cm = clu_purge_list_max(K, c);
      K.colmax[c] = cm;
      Best b;
      for (int s = K.colhead[c]; s >= 0; s = K.enc(s)) {
        double a = std::fabs(K.dp[s]);
        if (!relative_ok(K, cm, a)) continue;
        consider(K, b, s, static_cast<long long>(K.rcnt[K.erow(s)] - 1) * o, a / cm);
      }
      if (b.s >= 0) {
        if (K.ncand >= m) return CLU_SINGULAR;
        K.cslot[K.ncand] = b.s;
        K.cr[K.ncand] = K.erow(b.s);
        K.cc[K.ncand] = c;
        K.clev[K.ncand++] = level_of(K, cm, std::fabs(K.dp[b.s]));
      }
    }
    if (K.g <= o * o) break;
    for (int r = K.rbhead[o + 1]; r >= 0; r = K.rbnext[r]) {
      clu_purge_list(K, &K.rowhead[r], true);
      Best b;
      for (int s = K.rowhead[r]; s >= 0; s = K.enr(s)) {
        int j = K.ecol(s);
        if (K.ccnt[j] - 1 >= o) continue;
        double cm = colmax_of(K, j);
        double a = std::fabs(K.dp[s]);
        if (!relative_ok(K, cm, a)) continue;
        consider(K, b, s, static_cast<long long>(K.ccnt[j] - 1) * o, a / cm);
      }
      if (b.s >= 0) {
        // a full list here is a fault of the bookkeeping, reported as singular
        if (K.ncand >= m) return CLU_SINGULAR;
        K.cslot[K.ncand] = b.s;
        K.cr[K.ncand] = r;
        K.cc[K.ncand] = K.ecol(b.s);
        K.clev[K.ncand++] = level_of(K, K.colmax[K.ecol(b.s)], std::fabs(K.dp[b.s]));
      }
    }
  }
  // counting sort by stability level, stable within a level
  int cnt[32] = {};
  for (int t = 0; t < K.ncand; ++t) ++cnt[K.clev[t] + 1];
  for (int l = 1; l <= K.nlev; ++l) cnt[l] += cnt[l - 1];
  for (int t = 0; t < K.ncand; ++t) {
    int d = cnt[K.clev[t]]++;
    K.tslot[d] = K.cslot[t];
    K.tr[d] = K.cr[t];
    K.tc[d] = K.cc[t];
  }
  for (int t = 0; t < K.ncand; ++t) {
    K.cslot[t] = K.tslot[t];
    K.cr[t] = K.tr[t];
    K.cc[t] = K.tc[t];
  }
  K.cpos = 0;
  return 0;
}

// First acceptable candidate from position from; -1 when none.
int scan(Kernel &K, int from, bool bounded) {
  for (int t = from; t < K.ncand; ++t) {
    int s = K.cslot[t], r = K.cr[t], c = K.cc[t];
    if (K.rcnt[r] < 0 || K.ccnt[c] < 0) continue;
    if (K.erow(s) != r || K.ecol(s) != c) continue;  // the element is gone
    if (bounded && static_cast<long long>(K.rcnt[r] - 1) * (K.ccnt[c] - 1) > K.g) continue;
    double cm = colmax_of(K, c);
    double a = std::fabs(K.dp[s]);
    if (!(relative_ok(K, cm, a) && cm > K.x)) continue;
    return t;
  }
  return -1;
}

// Moves a row's count down by one after one of its elements died.
[[nodiscard]] inline int row_dec(Kernel &K, int i, bool in_bucket) {
  if (in_bucket) row_out(K, i);
  --K.rcnt[i];
  if (K.rcnt[i] <= 0) return CLU_SINGULAR;
  if (in_bucket) row_in(K, i);
  return 0;
}

[[nodiscard]] inline int col_dec(Kernel &K, int j, bool in_bucket) {
  if (in_bucket) col_out(K, j);
  --K.ccnt[j];
  if (K.ccnt[j] <= 0) return CLU_SINGULAR;
  if (in_bucket) col_in(K, j);
  return 0;
}

// Marks row r and column c pivotal and lets go of their lists.
void make_pivotal(Kernel &K, int r, int c) {
  K.rcnt[r] = -1;
  K.ccnt[c] = -1;
  detach_all(K, &K.rowhead[r], true);
  detach_all(K, &K.colhead[c], false);
}

// Pivot on a column singleton (r, c).
[[nodiscard]] int pivot_col_singleton(Kernel &K, int c, int *ubeg, int *ulen, int *lbeg, int *llen) {
  clu_purge_list(K, &K.colhead[c], false);
  int s = K.colhead[c];
  if (s < 0) return CLU_SINGULAR;
  int r = K.erow(s);
  double p = K.dp[s];
  if (p == 0.0) return CLU_SINGULAR;
  row_out(K, r);
  col_out(K, c);
  int top = K.back;
  if (push_l(K, r, 1.0)) return CLU_OUT_OF_SPACE;
  lbeg[r] = K.back + 1;
  llen[r] = top - K.back;
  ubeg[r] = K.front;
  if (push_u(K, c, p)) return CLU_OUT_OF_SPACE;
  K.kill(s);
  for (int e = K.rowhead[r]; e >= 0; e = K.enr(e)) {
    if (K.dead(e)) continue;
    int j = K.ecol(e);
    double u = K.dp[e];
    if (push_u(K, j, u)) return CLU_OUT_OF_SPACE;
    K.kill(e);
    if (K.colmax[j] != 0.0 && K.colmax[j] <= std::fabs(u) + K.x) K.colmax[j] = 0.0;
    if (col_dec(K, j, true)) return CLU_SINGULAR;
  }
  ulen[r] = K.front - ubeg[r];
  make_pivotal(K, r, c);
  return 0;
}

// Pivot on a row singleton (r, c).
[[nodiscard]] int pivot_row_singleton(Kernel &K, int r, int *ubeg, int *ulen, int *lbeg, int *llen, int *cout) {
  clu_purge_list(K, &K.rowhead[r], true);
  int s = K.rowhead[r];
  if (s < 0) return CLU_SINGULAR;
  int c = K.ecol(s);
  double p = K.dp[s];
  K.kill(s);
  if (p == 0.0) return CLU_SINGULAR;
  *cout = c;
  row_out(K, r);
  col_out(K, c);
  ubeg[r] = K.front;
  if (push_u(K, c, p)) return CLU_OUT_OF_SPACE;
  ulen[r] = 1;
  int top = K.back;
  if (push_l(K, r, 1.0)) return CLU_OUT_OF_SPACE;
  for (int e = K.colhead[c]; e >= 0; e = K.enc(e)) {
    if (K.dead(e)) continue;
    int i = K.erow(e);
    if (push_l(K, i, K.dp[e] / p)) return CLU_OUT_OF_SPACE;
    K.kill(e);
    if (row_dec(K, i, true)) return CLU_SINGULAR;
  }
  lbeg[r] = K.back + 1;
  llen[r] = top - K.back;
  make_pivotal(K, r, c);
  return 0;
}

// Applies delta to element (i, j) found through the map, or creates it as
// fill; counts follow. Rows and columns touched are out of their buckets.
[[nodiscard]] int apply_delta(Kernel &K, int i, int j, double delta, int mapped) {
  if (mapped >= 0) {
    double v = K.dp[mapped] + delta;
    K.dp[mapped] = v;
    if (std::fabs(v) < K.x) {
      K.kill(mapped);
      --K.rcnt[i];
      --K.ccnt[j];
      return 1;  // the caller clears the map entry
    }
    return 0;
  }
  if (std::fabs(delta) < K.x) return 0;
  if (new_element(K, i, j, delta)) return CLU_OUT_OF_SPACE;
  ++K.rcnt[i];
  ++K.ccnt[j];
  return 0;
}

// Elimination of an accepted pivot (r, c) held in element s.
[[nodiscard]] int eliminate(Kernel &K, int s, int *ubeg, int *ulen, int *lbeg, int *llen) {
  const int r = K.erow(s), c = K.ecol(s);
  const double p = K.dp[s];
  row_out(K, r);
  col_out(K, c);
  const bool col_shorter = K.ccnt[c] < K.rcnt[r];
  K.kill(s);
  int top = K.back;
  if (col_shorter) {
    // U row first, then the L entries one row at a time
    ubeg[r] = K.front;
    if (push_u(K, c, p)) return CLU_OUT_OF_SPACE;
    for (int e = K.rowhead[r]; e >= 0; e = K.enr(e)) {
      if (K.dead(e)) continue;
      int j = K.ecol(e);
      if (push_u(K, j, K.dp[e])) return CLU_OUT_OF_SPACE;
      K.kill(e);
      col_out(K, j);
      --K.ccnt[j];
    }
    ulen[r] = K.front - ubeg[r];
    const int u0 = ubeg[r] + 1, u1 = ubeg[r] + ulen[r];
    if (push_l(K, r, 1.0)) return CLU_OUT_OF_SPACE;
    for (int e = K.colhead[c]; e >= 0; e = K.enc(e)) {
      if (K.dead(e)) continue;
      const int i = K.erow(e);
      const double l = K.dp[e] / p;
      if (push_l(K, i, l)) return CLU_OUT_OF_SPACE;
      K.kill(e);
      row_out(K, i);
      --K.rcnt[i];
      clu_purge_list_map(K, &K.rowhead[i], true);
      for (int t = u0; t < u1; ++t) {
        const int j = K.ip[t];
        int rc = apply_delta(K, i, j, -l * K.dp[t], K.map[j]);
        if (rc == CLU_OUT_OF_SPACE) return rc;
        if (rc == 1) K.map[j] = -1;
      }
      for (int q = K.rowhead[i]; q >= 0; q = K.enr(q))
        if (K.ecol(q) >= 0) K.map[K.ecol(q)] = -1;
      if (K.rcnt[i] <= 0) return CLU_SINGULAR;
      row_in(K, i);
    }
    for (int t = u0; t < u1; ++t) {
      const int j = K.ip[t];
      if (K.ccnt[j] <= 0) return CLU_SINGULAR;
      K.colmax[j] = 0.0;
      col_in(K, j);
    }
  } else {
    // L column first, then U row, then the update one column at a time
    if (push_l(K, r, 1.0)) return CLU_OUT_OF_SPACE;
    for (int e = K.colhead[c]; e >= 0; e = K.enc(e)) {
      if (K.dead(e)) continue;
      const int i = K.erow(e);
      if (push_l(K, i, K.dp[e])) return CLU_OUT_OF_SPACE;
      K.kill(e);
      row_out(K, i);
      --K.rcnt[i];
    }
    const int l0 = K.back + 1, l1 = top;  // off-diagonal L entries
    for (int t = l0; t < l1; ++t) K.dp[t] /= p;
    ubeg[r] = K.front;
    if (push_u(K, c, p)) return CLU_OUT_OF_SPACE;
    for (int e = K.rowhead[r]; e >= 0; e = K.enr(e)) {
      if (K.dead(e)) continue;
      int j = K.ecol(e);
      if (push_u(K, j, K.dp[e])) return CLU_OUT_OF_SPACE;
      K.kill(e);
      col_out(K, j);
      --K.ccnt[j];
    }
    ulen[r] = K.front - ubeg[r];
    for (int t = ubeg[r] + 1; t < ubeg[r] + ulen[r]; ++t) {
      const int j = K.ip[t];
      const double u = K.dp[t];
      clu_purge_list_map(K, &K.colhead[j], false);
      for (int q = l0; q < l1; ++q) {
        const int i = K.ip[q];
        int rc = apply_delta(K, i, j, -K.dp[q] * u, K.map[i]);
        if (rc == CLU_OUT_OF_SPACE) return rc;
        if (rc == 1) K.map[i] = -1;
      }
      for (int q = K.colhead[j]; q >= 0; q = K.enc(q))
        if (K.erow(q) >= 0) K.map[K.erow(q)] = -1;
      K.colmax[j] = clu_purge_list_max(K, j);
      if (K.ccnt[j] <= 0) return CLU_SINGULAR;
      col_in(K, j);
    }
    for (int q = l0; q < l1; ++q) {
      const int i = K.ip[q];
      if (K.rcnt[i] <= 0) return CLU_SINGULAR;
      row_in(K, i);
    }
  }
  lbeg[r] = K.back + 1;
  llen[r] = top - K.back;
  make_pivotal(K, r, c);
  return 0;
}

template <typename T>
T *take(clu_arena *a, size_t n) {
  return static_cast<T *>(clu_arena_alloc(a, n * sizeof(T)));
}

// Fill estimate by density a and order m.
double fill_estimate(double a, int m) {
  if (a < 30.0) {
    if (m < 500) return std::pow(a, 2.5);
    if (m < 3000) return std::pow(a, 1.875);
    if (m < 10000) return std::pow(a, 1.25);
    return a;
  }
  return m < 10000 ? std::pow(a, 1.25) : a;
}

}  // namespace

int clu_lu_markowitz(int m, const clu_coltab *col, const int *head, int *lbeg, int *llen,
                     int *ubeg, int *ulen, int *rseq, int *cseq, clu_work *w, clu_arena *arena,
                     double x, int nlev) {
  if (m <= 0) {
    w->front = 0;
    return 0;
  }
  clu_arena local;
  if (!arena) {
    local.buf.resize(clu_arena_need(m) / sizeof(std::max_align_t) + 1);
    arena = &local;
  }
  Kernel K;
  K.m = m;
  K.ip = w->ip.data();
  K.dp = w->dp.data();
  K.x = x;
  K.nlev = std::clamp(nlev, 1, 30);
  for (int t = 0; t < K.nlev; ++t) K.thr[t] = std::ldexp(1.0, t + 1);
  K.thrmax = std::ldexp(1.0, K.nlev);
  K.m2 = static_cast<long long>(m) * m;

  // set-up: sizes and reserve
  long long nnzb = 0;
  for (int k = 0; k < m; ++k) nnzb += col->len[head[k]];
  const double a = static_cast<double>(nnzb) / m;
  // U never needs more than the full upper triangle
  const double ucap = 0.5 * static_cast<double>(m) * (m + 1) + m;
  const double want = std::min(std::floor(2.0 * fill_estimate(a, m) * m), ucap);
  const long long reserve = std::max<long long>(w->cap / 5, static_cast<long long>(want));
  if (reserve >= w->cap) return CLU_OUT_OF_SPACE;
  K.reserve = static_cast<int>(reserve);
  K.front = 0;
  K.back = w->cap - 1;
  K.etop = K.reserve;

  K.rowhead = take<int>(arena, m);
  K.colhead = take<int>(arena, m);
  K.rcnt = take<int>(arena, m);
  K.ccnt = take<int>(arena, m);
  K.rbnext = take<int>(arena, m);
  K.rbprev = take<int>(arena, m);
  K.cbnext = take<int>(arena, m);
  K.cbprev = take<int>(arena, m);
  K.rbhead = take<int>(arena, m + 2);
  K.cbhead = take<int>(arena, m + 2);
  K.map = take<int>(arena, m);
  K.colmax = take<double>(arena, m);
  K.cslot = take<int>(arena, m);
  K.cr = take<int>(arena, m);
  K.cc = take<int>(arena, m);
  K.clev = take<int>(arena, m);
  K.tslot = take<int>(arena, m);
  K.tr = take<int>(arena, m);
  K.tc = take<int>(arena, m);
  if (!K.tc) return CLU_NOMEM;  // the engine sizes the arena; never short in practice
  std::fill(K.rowhead, K.rowhead + m, -1);
  std::fill(K.colhead, K.colhead + m, -1);
  std::fill(K.rcnt, K.rcnt + m, 0);
  std::fill(K.ccnt, K.ccnt + m, 0);
  std::fill(K.map, K.map + m, -1);
  std::fill(K.colmax, K.colmax + m, 0.0);
  std::fill(K.rbhead, K.rbhead + m + 2, -1);
  std::fill(K.cbhead, K.cbhead + m + 2, -1);

  if (nnzb + m > (static_cast<long long>(K.back) + 1 - K.etop) / 4) return CLU_OUT_OF_SPACE;
  if (clu_pool_grow(K, static_cast<int>(m + nnzb)) != 0) return CLU_OUT_OF_SPACE;
  for (int k = 0; k < m; ++k) {
    const int j = head[k];
    const int b = col->beg[j], e = b + col->len[j];
    for (int t = b; t < e; ++t) {
      if (col->val[t] == 0.0) continue;
      const int i = col->ind[t];
      if (i < 0 || i >= m) return CLU_SINGULAR;
      if (new_element(K, i, k, col->val[t])) return CLU_OUT_OF_SPACE;
      ++K.rcnt[i];
      ++K.ccnt[k];
      K.colmax[k] = std::max(K.colmax[k], std::fabs(col->val[t]));
    }
  }
  for (int i = 0; i < m; ++i) {
    if (K.rcnt[i] == 0 || K.ccnt[i] == 0) return CLU_SINGULAR;
    row_in(K, i);
    col_in(K, i);
  }

  for (int npiv = 0; npiv < m; ++npiv) {
    int rc = 0;
    if (K.cbhead[1] >= 0) {
      const int c = K.cbhead[1];
      clu_purge_list(K, &K.colhead[c], false);
      const int r = K.colhead[c] >= 0 ? K.erow(K.colhead[c]) : -1;
      rc = pivot_col_singleton(K, c, ubeg, ulen, lbeg, llen);
      rseq[npiv] = r;
      cseq[npiv] = c;
    } else if (K.rbhead[1] >= 0) {
      const int r = K.rbhead[1];
      int c = -1;
      rc = pivot_row_singleton(K, r, ubeg, ulen, lbeg, llen, &c);
      rseq[npiv] = r;
      cseq[npiv] = c;
    } else {
      if (K.cpos >= K.ncand) {
        K.k = 0;
        K.g = K.m2;
        if (search(K)) return CLU_SINGULAR;
      }
      int t;
      for (;;) {
        t = scan(K, K.cpos, true);
        if (t >= 0) break;
        if (K.g >= K.m2) return CLU_SINGULAR;
        t = scan(K, 0, false);
        if (t >= 0) break;
        ++K.k;
        K.g = K.m2;
        if (search(K)) return CLU_SINGULAR;
      }
      K.cpos = t + 1;
      const int s = K.cslot[t];
      rseq[npiv] = K.erow(s);
      cseq[npiv] = K.ecol(s);
      rc = eliminate(K, s, ubeg, ulen, lbeg, llen);
    }
    if (rc) return rc;
  }
  w->front = K.front;
  w->back = K.back;
  return 0;
}

}  // namespace pxi
