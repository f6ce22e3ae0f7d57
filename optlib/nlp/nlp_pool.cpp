/*
 * nlp_pool.cpp - the list-cell pool of the instruction-list record and the
 * operations on its sorted lists: linear (term) lists with one cell per
 * variable in decreasing key order, and two-level quadratic lists whose
 * outer cells hold the head of an inner list in their aux field.
 */
#include <algorithm>
#include <new>

#include "nlp_int.h"

namespace pxnlp {

int nlp_pool_init(CellPool &p, int nvars) {
  size_t m = static_cast<size_t>(std::max(nvars, 1024));
  try {
    p.coef.assign(m, 0.0);
    p.aux.assign(m, 0);
    p.key.assign(m, 0);
    p.next.resize(m);
  } catch (const std::bad_alloc &) {
    return kErrNoMem;
  }
  for (size_t i = 0; i + 1 < m; ++i) p.next[i] = static_cast<int>(i + 1);
  p.next[m - 1] = -1;
  return kOk;
}

int nlp_cell_alloc(CellPool &p, int *cell) {
  if (p.free_head == -1) {
    size_t c = p.next.size();
    size_t m = 2 * std::max<size_t>(c, 1);
    try {
      p.coef.resize(m);
      p.aux.resize(m);
      p.key.resize(m);
      p.next.resize(m);
    } catch (const std::bad_alloc &) {
      return kErrNoMem;
    }
    for (size_t i = c; i + 1 < m; ++i) p.next[i] = static_cast<int>(i + 1);
    p.next[m - 1] = -1;
    p.free_head = static_cast<int>(c);
  }
  int k = p.free_head;
  p.free_head = p.next[k];
  p.next[k] = -1;
  p.high = std::max(p.high, k);
  *cell = k;
  return kOk;
}

int nlp_cell_free(CellPool &p, int cell) {
  if (cell < 0) return cell;
  p.next[cell] = p.free_head;
  p.free_head = cell;
  return cell;
}

void nlp_list_free(CellPool &p, int head) {
  while (head >= 0) {
    int nx = p.next[head];
    nlp_cell_free(p, head);
    head = nx;
  }
}

void nlp_list2_free(CellPool &p, int *head) {
  for (int c = *head; c >= 0; c = p.next[c]) {
    nlp_list_free(p, p.aux[c]);
    p.aux[c] = -1;
  }
  nlp_list_free(p, *head);
  *head = -1;
}

void nlp_list_free_stack(CellPool &p, std::vector<int> &heads, int top) {
  for (int i = std::min<int>(top, static_cast<int>(heads.size()) - 1); i >= 0; --i) {
    if (heads[i] >= 0) nlp_list2_free(p, &heads[i]);
  }
}

int nlp_list_union(CellPool &p, int mode, int *first, int *second, int *result) {
  int F = *first, S = *second;
  if (F < -1 || S < -1) return 1;
  if ((F == -1 || S == -1) && mode == 0) {
    *result = std::max(F, S);
    return kOk;
  }
  auto keyof = [&](int c) { return c < 0 ? -2 : p.key[c]; };
  int f = F, s = S, prev = -1, res = -1;
  bool placed = false;
  while (f >= 0 || s >= 0) {
    if (f >= 0 && s >= 0 && p.key[f] == p.key[s]) {
      if (mode != 0) {
        p.aux[f] = 1;
        p.coef[f] = 1.0;
      } else {
        p.aux[f] = std::max(p.aux[f], p.aux[s]);
        p.coef[f] = p.aux[f] > 0 ? 1.0 : p.coef[f] + p.coef[s];
      }
      int ns = p.next[s];
      nlp_cell_free(p, s);
      s = ns;
      if (p.coef[f] == 0.0) {
        if (prev >= 0) p.next[prev] = -1;
        int nf = p.next[f];
        nlp_cell_free(p, f);
        f = nf;
      }
      continue;
    }
    bool take_f = keyof(f) > keyof(s);
    int c = take_f ? f : s;
    if (prev >= 0) p.next[prev] = c;
    if (mode == 0 && placed && (f < 0 || s < 0)) {
      *result = res;
      return kOk;
    }
    if (mode != 0) p.aux[c] = 1;
    if (take_f) f = p.next[f];
    else s = p.next[s];
    if (!placed) {
      res = c;
      placed = true;
    }
    prev = c;
    if (mode == 0 && (take_f ? s < 0 : f < 0)) break;
  }
  if (prev >= 0 && mode != 0) p.next[prev] = -1;
  if (prev >= 0 && mode == 0 && f < 0 && s < 0) p.next[prev] = -1;
  *result = placed ? res : -1;
  return kOk;
}

int nlp_list_copy(CellPool &p, int head, int *copy) {
  int first = -1, last = -1;
  for (int c = head; c >= 0; c = p.next[c]) {
    int n;
    int rc = nlp_cell_alloc(p, &n);
    if (rc != kOk) {
      *copy = first;
      return rc;
    }
    p.key[n] = p.key[c];
    p.aux[n] = p.aux[c];
    p.coef[n] = p.coef[c];
    if (last >= 0) p.next[last] = n;
    else first = n;
    last = n;
  }
  *copy = first;
  return kOk;
}

void nlp_list2_scale(CellPool &p, double factor, int head) {
  for (int i = head; i >= 0; i = p.next[i]) {
    for (int c = p.aux[i]; c >= 0; c = p.next[c]) p.coef[c] *= factor;
  }
}

namespace {
// Appends a cell (key, coef) behind *last (or as *first).
int append_cell(CellPool &p, int *first, int *last, int key, double coef) {
  int n;
  int rc = nlp_cell_alloc(p, &n);
  if (rc != kOk) return rc;
  p.key[n] = key;
  p.aux[n] = 0;
  p.coef[n] = coef;
  if (*last >= 0) p.next[*last] = n;
  else *first = n;
  *last = n;
  return kOk;
}

int affine_copy(CellPool &p, int head, double cst, int *out) {
  int first = -1, last = -1;
  for (int c = head; c >= 0; c = p.next[c]) {
    int rc = append_cell(p, &first, &last, p.key[c], p.coef[c]);
    if (rc != kOk) {
      nlp_list_free(p, first);
      return rc;
    }
  }
  if (cst != 0.0) {
    int rc = append_cell(p, &first, &last, -1, cst);
    if (rc != kOk) {
      nlp_list_free(p, first);
      return rc;
    }
  }
  *out = first;
  return kOk;
}
}  // namespace

int nlp_list_product(CellPool &p, int first, int second, double a, double b, int *result) {
  if (first == -1 || second == -1) return kOk;
  int kF = p.key[first], kS = p.key[second];
  int A = -1, B = -1;
  int rc = affine_copy(p, first, a, &A);
  if (rc != kOk) return rc;
  rc = affine_copy(p, second, b, &B);
  if (rc != kOk) {
    nlp_list_free(p, A);
    return rc;
  }
  auto keyof = [&](int c) { return c < 0 ? -2 : p.key[c]; };
  int outer;
  rc = nlp_cell_alloc(p, &outer);
  if (rc != kOk) goto fail;
  *result = outer;
  p.key[outer] = std::min(kF, kS);
  p.coef[outer] = 1.0;
  p.aux[outer] = -1;
  {
    int pc = A, qc = B;
    while (keyof(pc) > std::min(kF, kS)) pc = p.next[pc];
    while (keyof(qc) > std::min(kF, kS)) qc = p.next[qc];
    p.key[outer] = std::max(keyof(pc), keyof(qc));
    for (;;) {
      int j = std::max(keyof(pc), keyof(qc));
      int part1 = -1, part2 = -1;
      bool m1 = false, m2 = false;
      if (keyof(pc) == j) {
        double alpha = p.coef[pc];
        int l1 = -1, last = -1;
        for (int r = B; r >= 0 && p.key[r] >= j; r = p.next[r]) {
          rc = append_cell(p, &l1, &last, p.key[r], alpha * p.coef[r]);
          if (rc != kOk) goto fail;
        }
        part1 = l1;
        m1 = true;
        pc = p.next[pc];
      }
      if (keyof(qc) == j) {
        double beta = p.coef[qc];
        int l2 = -1, last = -1;
        for (int r = A; r >= 0 && p.key[r] > j; r = p.next[r]) {
          rc = append_cell(p, &l2, &last, p.key[r], beta * p.coef[r]);
          if (rc != kOk) goto fail;
        }
        part2 = l2;
        m2 = true;
        qc = p.next[qc];
      }
      int inner = m1 ? part1 : part2;
      if (m1 && m2) {
        rc = nlp_list_union(p, 0, &part1, &part2, &inner);
        if (rc != kOk) goto fail;
      }
      p.aux[outer] = inner;
      if (pc < 0 && qc < 0) break;
      int nx;
      rc = nlp_cell_alloc(p, &nx);
      if (rc != kOk) goto fail;
      p.key[nx] = std::max(keyof(pc), keyof(qc));
      p.coef[nx] = 1.0;
      p.aux[nx] = -1;
      p.next[outer] = nx;
      outer = nx;
    }
  }
  nlp_list_free(p, A);
  nlp_list_free(p, B);
  return kOk;
fail:
  nlp_list_free(p, A);
  nlp_list_free(p, B);
  return rc;
}

int nlp_quad_merge(CellPool &p, int *ha, int *hb) {
  auto keyof = [&](int c) { return c < 0 ? -2 : p.key[c]; };
  int a = *ha, b = *hb, head = -1, last = -1, rc = kOk;
  while (a >= 0 || b >= 0) {
    int c;
    if (keyof(a) == keyof(b)) {
      int ia = p.aux[a], ib = p.aux[b], res = -1;
      rc = nlp_list_union(p, 0, &ia, &ib, &res);
      p.aux[a] = res;
      int nb = p.next[b];
      nlp_cell_free(p, b);
      b = nb;
      c = a;
      a = p.next[a];
    } else if (keyof(a) > keyof(b)) {
      c = a;
      a = p.next[a];
    } else {
      c = b;
      b = p.next[b];
    }
    if (last >= 0) p.next[last] = c;
    else head = c;
    last = c;
  }
  if (last >= 0) p.next[last] = -1;
  *ha = head;
  *hb = -1;
  return rc;
}

double nlp_div_sign(double a, double b) {
  if ((a > 0 && b < 0) || (a < 0 && b >= 0)) return -1.0;
  return 1.0;
}

}  // namespace pxnlp
