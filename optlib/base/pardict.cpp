// Parameter dictionaries: copies of the built-in table in ascending id order,
// with lookups by id (binary search when the count is given), by name (through a
// case-insensitive name index), typed get and set with class and range checks,
// binding of records to live block fields, and printing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <strings.h>

#include "alloc.h"
#include "partable.h"
#include "pexor.h"

namespace {

bool class_refused(const par_list_t *dict, const par_list_t *rec) {
  int dclass = dict[0].xxx_pos;
  if ((dclass & PX_PARCLASS_ENV) && !(rec->xxx_class & PX_PARCLASS_ENV)) return true;
  if ((dclass & PX_PARCLASS_MODEL) && !(rec->xxx_class & PX_PARCLASS_MODEL)) return true;
  return false;
}

// Finds a record by id; NULL when absent (the terminating record never matches).
par_list_t *find(par_list_t *dict, int count, int id) {
  if (!dict || id == 0) return nullptr;
  if (count > 0) {
    int lo = 0, hi = count - 1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      int mid_id = dict[mid].xxx_id;
      if (mid_id < id)
        lo = mid + 1;
      else if (mid_id > id)
        hi = mid - 1;
      else
        return &dict[mid];
    }
    return nullptr;
  }
  for (par_list_t *p = dict; p->xxx_szid; ++p)
    if (p->xxx_id == id) return p;
  return nullptr;
}

}  // namespace

void pxi_builtin_table_prepare() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::stable_sort(pxi_builtin_params, pxi_builtin_params + pxi_builtin_param_count,
                     [](const par_list_t &a, const par_list_t &b) { return a.xxx_id < b.xxx_id; });
    pxi_builtin_params[0].xxx_pos = PX_PARCLASS_ENV;
  });
}

int pxi_pardict_count(const par_list_t *dict) {
  if (!dict) return 0;
  int n = 0;
  while (dict[n].xxx_szid) ++n;
  return n;
}

int pxi_pardict_copy(const par_list_t *src, par_list_t **dst) {
  if (!dst) return PXERR_ILLEGAL_NULL_POINTER;
  int n = pxi_pardict_count(src);
  size_t bytes = sizeof(par_list_t) * (size_t)(n + 1);
  int old_n = *dst ? pxi_pardict_count(*dst) : -1;
  if (!*dst) {
    char *b = nullptr;
    PXI_CALL(pxi_calloc_chars(&b, (long)bytes, __FILE__, __LINE__));
    *dst = (par_list_t *)b;
  } else if (old_n != n) {
    char *b = (char *)*dst;
    PXI_CALL(pxi_realloc_chars(&b, (long)bytes, __FILE__, __LINE__));
    *dst = (par_list_t *)b;
    // new records start unbound
    for (int i = old_n + 1; i <= n; ++i) (*dst)[i].xxx_local = nullptr;
  }
  par_list_t *t = *dst;
  for (int i = 0; i < n; ++i) {
    void *keep = t[i].xxx_local;
    t[i] = src[i];
    t[i].xxx_local = (i <= old_n) ? keep : nullptr;
    if (old_n < 0) t[i].xxx_local = nullptr;
  }
  std::memset(&t[n], 0, sizeof(par_list_t));
  return 0;
}

int pxi_pardict_copy_class(const par_list_t *src, par_list_t **dst, int mask, int *count) {
  if (!dst) return PXERR_ILLEGAL_NULL_POINTER;
  int n = pxi_pardict_count(src), k = 0;
  for (int i = 0; i < n; ++i)
    if (src[i].xxx_class & mask) ++k;
  if (count) *count = k;
  if (k == 0) return 0;
  char *b = (char *)*dst;
  PXI_CALL(pxi_realloc_chars(&b, (long)(sizeof(par_list_t) * (size_t)(k + 1)), __FILE__,
                             __LINE__));
  par_list_t *t = (par_list_t *)b;
  int j = 0;
  for (int i = 0; i < n; ++i)
    if (src[i].xxx_class & mask) {
      t[j] = src[i];
      t[j].xxx_local = nullptr;
      ++j;
    }
  std::memset(&t[k], 0, sizeof(par_list_t));
  *dst = t;
  return 0;
}

void pxi_pardict_free(par_list_t **dict) {
  if (!dict || !*dict) return;
  int n = pxi_pardict_count(*dict);
  for (int i = 0; i < n; ++i) {
    (*dict)[i].xxx_szid = nullptr;
    (*dict)[i].xxx_name = nullptr;
    (*dict)[i].xxx_help = nullptr;
  }
  pxi_free(dict);
}

par_list_t *pxi_pardict_find_id(par_list_t *dict, int count, int id, int *err) {
  if (!dict) {
    if (err) *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  par_list_t *r = find(dict, count, id);
  if (err) *err = r ? 0 : PXERR_INVALID_PARAMETER;
  return r;
}

par_list_t *pxi_pardict_find_name(par_list_t *dict, int count, const int *name_index,
                                  const char *name, int *err) {
  if (!dict || !name) {
    if (err) *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  if (name_index && count > 0) {
    int lo = 0, hi = count - 1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      par_list_t *r = &dict[name_index[mid]];
      int c = strcasecmp(r->xxx_szid, name);
      if (c < 0)
        lo = mid + 1;
      else if (c > 0)
        hi = mid - 1;
      else {
        if (err) *err = 0;
        return r;
      }
    }
  } else {
    for (par_list_t *p = dict; p->xxx_szid; ++p)
      if (strcasecmp(p->xxx_szid, name) == 0) {
        if (err) *err = 0;
        return p;
      }
  }
  if (err) *err = PXERR_INVALID_PARAMETER;
  return nullptr;
}

par_list_t *pxi_pardict_at(par_list_t *dict, int count, int pos, int *err) {
  if (!dict) {
    if (err) *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  if (count <= 0) count = pxi_pardict_count(dict);
  if (pos < 0 || pos >= count) {
    if (err) *err = PXERR_INVALID_PARAMETER;
    return nullptr;
  }
  if (err) *err = 0;
  return &dict[pos];
}

par_list_t *pxi_pardict_find_short(par_list_t *dict, const char *text, int *err) {
  if (!dict || !text) {
    if (err) *err = PXERR_ILLEGAL_NULL_POINTER;
    return nullptr;
  }
  for (par_list_t *p = dict; p->xxx_szid; ++p)
    if (p->xxx_name && strcasecmp(p->xxx_name, text) == 0) {
      if (err) *err = 0;
      return p;
    }
  if (err) *err = PXERR_INVALID_PARAMETER;
  return nullptr;
}

const char *pxi_pardict_macro_name(par_list_t *dict, int count, int id) {
  par_list_t *r = find(dict, count, id);
  return r ? r->xxx_szid : nullptr;
}

const char *pxi_pardict_long_desc(par_list_t *dict, int count, int id) {
  par_list_t *r = find(dict, count, id);
  return r ? r->xxx_help : nullptr;
}

const char *pxi_pardict_short_desc(par_list_t *dict, int count, int id) {
  par_list_t *r = find(dict, count, id);
  return r ? r->xxx_name : nullptr;
}

int pxi_pardict_id_of(par_list_t *dict, int count, const int *name_index, const char *name) {
  par_list_t *r = pxi_pardict_find_name(dict, count, name_index, name, nullptr);
  return r ? r->xxx_id : -99;
}

void pxi_pardict_sort_by_name(par_list_t *dict, int count) {
  if (!dict) return;
  if (count <= 0) count = pxi_pardict_count(dict);
  std::stable_sort(dict, dict + count, [](const par_list_t &a, const par_list_t &b) {
    return strcasecmp(a.xxx_szid, b.xxx_szid) < 0;
  });
  for (int i = 0; i < count; ++i) dict[i].xxx_pos = i;
}

void pxi_pardict_name_index(const par_list_t *dict, int n, int *idx) {
  for (int i = 0; i < n; ++i) idx[i] = i;
  std::sort(idx, idx + n, [dict](int a, int b) {
    return strcasecmp(dict[a].xxx_szid, dict[b].xxx_szid) < 0;
  });
}

int pxi_pardict_get_int(par_list_t *dict, int count, int id, int *value) {
  if (!dict || !value) return PXERR_ILLEGAL_NULL_POINTER;
  par_list_t *r = find(dict, count, id);
  if (!r || class_refused(dict, r)) return PXERR_INFO_NOT_AVAILABLE;
  if (r->xxx_local)
    *value = r->xxx_type == PX_DOUBLE_PARAMETER_TYPE ? (int)*(double *)r->xxx_local
                                                     : *(int *)r->xxx_local;
  else
    *value = (int)r->xxx_val;
  return 0;
}

int pxi_pardict_get_dou(par_list_t *dict, int count, int id, double *value) {
  if (!dict || !value) return PXERR_ILLEGAL_NULL_POINTER;
  par_list_t *r = find(dict, count, id);
  if (!r || class_refused(dict, r)) return PXERR_INFO_NOT_AVAILABLE;
  // A bound integer record is read at its own width, never as eight bytes.
  if (r->xxx_local)
    *value = r->xxx_type == PX_INT_PARAMETER_TYPE ? (double)*(int *)r->xxx_local
                                                  : *(double *)r->xxx_local;
  else
    *value = r->xxx_val;
  return 0;
}

namespace {
int set_value(par_list_t *dict, int count, int id, double v, int type) {
  if (!dict) return PXERR_ILLEGAL_NULL_POINTER;
  par_list_t *r = find(dict, count, id);
  if (!r) return PXERR_INVALID_PARAMETER;
  if (class_refused(dict, r) || r->xxx_type != type) return PXERR_UNABLE_TO_SET_PARAM;
  bool ok = (v >= r->xxx_min && v <= r->xxx_max) || v == r->xxx_dfl;
  if (!ok || std::isnan(v)) return PXERR_PARAMETER_OUT_OF_RANGE;
  r->xxx_val = v;
  if (r->xxx_local) {
    if (type == PX_INT_PARAMETER_TYPE)
      *(int *)r->xxx_local = (int)v;
    else
      *(double *)r->xxx_local = v;
  }
  return 0;
}
}  // namespace

int pxi_pardict_set_int(par_list_t *dict, int count, int id, int value) {
  return set_value(dict, count, id, (double)value, PX_INT_PARAMETER_TYPE);
}

int pxi_pardict_set_dou(par_list_t *dict, int count, int id, double value) {
  return set_value(dict, count, id, value, PX_DOUBLE_PARAMETER_TYPE);
}

int pxi_pardict_get_range_int(par_list_t *dict, int count, int id, int *mn, int *mx) {
  if (!dict) return PXERR_ILLEGAL_NULL_POINTER;
  par_list_t *r = find(dict, count, id);
  if (!r || class_refused(dict, r)) return PXERR_INFO_NOT_AVAILABLE;
  if (mn) *mn = (int)r->xxx_min;
  if (mx) *mx = (int)r->xxx_max;
  return 0;
}

int pxi_pardict_get_range_dou(par_list_t *dict, int count, int id, double *mn, double *mx) {
  if (!dict) return PXERR_ILLEGAL_NULL_POINTER;
  par_list_t *r = find(dict, count, id);
  if (!r || class_refused(dict, r)) return PXERR_INFO_NOT_AVAILABLE;
  if (mn) *mn = r->xxx_min;
  if (mx) *mx = r->xxx_max;
  return 0;
}

int pxi_pardict_bind(par_list_t *dict, int count, int id, void *live) {
  if (!dict || !live) return PXERR_ILLEGAL_NULL_POINTER;
  par_list_t *r = find(dict, count, id);
  if (!r) return PXERR_INVALID_PARAMETER;
  r->xxx_local = live;
  r->xxx_val = r->xxx_type == PX_INT_PARAMETER_TYPE ? (double)*(int *)live : *(double *)live;
  return 0;
}

int pxi_pardict_print_values(const par_list_t *dict, FILE *f) {
  if (!dict || !f) return PXERR_ILLEGAL_NULL_POINTER;
  for (const par_list_t *p = dict; p->xxx_szid; ++p)
    std::fprintf(f, "!%-42s = %g\n", p->xxx_szid, p->xxx_val);
  return 0;
}

void pxi_pardict_print_tunable(const par_list_t *dict, int n) {
  if (!dict) return;
  std::printf("\nTunable parameter set\n");
  for (int i = 0; i < n && dict[i].xxx_szid; ++i) {
    const par_list_t &p = dict[i];
    if (p.xxx_step < 0) continue;
    if (p.xxx_type == PX_INT_PARAMETER_TYPE)
      std::printf("\n%32s %15d [%15d, %15d] %15d", p.xxx_szid, (int)p.xxx_dfl, (int)p.xxx_min,
                  (int)p.xxx_max, (int)p.xxx_step);
    else
      std::printf("\n%32s %15g [%15g, %15g] %15g", p.xxx_szid, p.xxx_dfl, p.xxx_min, p.xxx_max,
                  p.xxx_step);
    const int bits[6] = {1, 2, 4, 8192, 1024, 2048};
    for (int b : bits) std::printf(" %d", (p.xxx_class & b) ? 1 : 0);
    std::printf(" (%d)", p.xxx_class);
  }
  std::fflush(stdout);
}
