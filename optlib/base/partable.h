// Parameter records, the built-in parameter table and the dictionaries made
// from it (sorted arrays of records, optionally bound to live block fields).
#ifndef PX_BASE_PARTABLE_H
#define PX_BASE_PARTABLE_H

#include <cstdio>

struct par_list_t {
  int xxx_pos;            // class word of the dictionary (record 0 only)
  int xxx_id;             // identifier; 0 only in the terminating record
  const char *xxx_szid;   // macro name; NULL in the terminating record
  const char *xxx_name;   // short description
  const char *xxx_help;   // long description (may be NULL)
  int xxx_type;           // 4 int, 8 double
  int xxx_class;          // class bits
  double xxx_min;
  double xxx_max;
  double xxx_dfl;
  double xxx_val;
  double xxx_step;        // tuner step; -99 = not tunable
  void *xxx_local;        // live value in a parameter block, or NULL
};

extern par_list_t pxi_builtin_params[];
extern const int pxi_builtin_param_count;

// Sorts the built-in table by id once per process and stores 1024 in record
// 0's class word; thread-safe.
void pxi_builtin_table_prepare();

[[nodiscard]] int pxi_pardict_copy(const par_list_t *src, par_list_t **dst);
[[nodiscard]] int pxi_pardict_copy_class(const par_list_t *src, par_list_t **dst, int mask,
                                         int *count);
void pxi_pardict_free(par_list_t **dict);
int pxi_pardict_count(const par_list_t *dict);
par_list_t *pxi_pardict_find_id(par_list_t *dict, int count, int id, int *err);
par_list_t *pxi_pardict_find_name(par_list_t *dict, int count, const int *name_index,
                                  const char *name, int *err);
par_list_t *pxi_pardict_at(par_list_t *dict, int count, int pos, int *err);
par_list_t *pxi_pardict_find_short(par_list_t *dict, const char *text, int *err);
const char *pxi_pardict_macro_name(par_list_t *dict, int count, int id);
const char *pxi_pardict_long_desc(par_list_t *dict, int count, int id);
int pxi_pardict_id_of(par_list_t *dict, int count, const int *name_index, const char *name);
void pxi_pardict_sort_by_name(par_list_t *dict, int count);
[[nodiscard]] int pxi_pardict_get_int(par_list_t *dict, int count, int id, int *value);
[[nodiscard]] int pxi_pardict_get_dou(par_list_t *dict, int count, int id, double *value);
[[nodiscard]] int pxi_pardict_set_int(par_list_t *dict, int count, int id, int value);
[[nodiscard]] int pxi_pardict_set_dou(par_list_t *dict, int count, int id, double value);
[[nodiscard]] int pxi_pardict_get_range_int(par_list_t *dict, int count, int id, int *mn,
                                            int *mx);
[[nodiscard]] int pxi_pardict_get_range_dou(par_list_t *dict, int count, int id, double *mn,
                                            double *mx);
[[nodiscard]] int pxi_pardict_bind(par_list_t *dict, int count, int id, void *live);
const char *pxi_pardict_short_desc(par_list_t *dict, int count, int id);
[[nodiscard]] int pxi_pardict_print_values(const par_list_t *dict, FILE *f);
void pxi_pardict_print_tunable(const par_list_t *dict, int n);
// Fills idx[0..n-1] with record positions sorted by macro name, ignoring case.
void pxi_pardict_name_index(const par_list_t *dict, int n, int *idx);

#endif
