/*
 * slu_engine.cpp - the SLU engine record: creation and release, integer and
 * double settings with their defaults and ranges, statistics and queries.
 */
#include "simplex/lu/slu.h"

#include <cstddef>
#include <new>

namespace pxi {

namespace {
constexpr double kEpsDefault = 2.22044604925032e-16;
constexpr int kErrNull = 2010, kErrId = 2011, kErrRange = 2024;
}  // namespace

SLU *slu_create(int n, void *user, slu_column_fn getcol, int *err) {
  SLU *e = new (std::nothrow) SLU;
  if (!e) {
    if (err) *err = 2;
    return nullptr;
  }
  try {
    e->n = n;
    e->user = user;
    e->getcol = getcol;
    e->work.assign(static_cast<std::size_t>(n) + 1, 0.0);
    e->work2.assign(static_cast<std::size_t>(n) + 1, 0.0);
  } catch (...) {
    delete e;
    if (err) *err = 2;
    return nullptr;
  }
  if (err) *err = 0;
  return e;
}

void slu_free(SLU **engine) {
  if (!engine || !*engine) return;
  delete *engine;
  *engine = nullptr;
}

int slu_set_iparam(SLU *e, int id, int v) {
  if (!e) return kErrNull;
  switch (id) {
    case SLU_IPAR_NUM_CANDITS:
      if (v == 0) return kErrRange;
      e->num_candits = v < 0 ? 4 : v;
      return 0;
    case SLU_IPAR_MAX_UPDATES: e->max_updates = v < 0 ? 500 : v; return 0;
    case SLU_IPAR_PRINT_LEVEL: e->print_level = v < 0 ? 0 : v; return 0;
    case SLU_IPAR_UPDATE_TYPE: e->update_type = v < 0 ? 1 : v; return 0;
    case SLU_IPAR_USE_PIVCOL: e->use_pivcol = v < 0 ? 0 : v; return 0;
    case SLU_IPAR_MEM_EXP: e->mem_exp = v < 2 ? 5 : v; return 0;
    case SLU_IPAR_MODE: e->mode = v < 0 ? 0 : v; return 0;
    case SLU_IPAR_TIMING: e->timing = v < 0 ? 0 : v; return 0;
    default: return kErrId;
  }
}

int slu_set_dparam(SLU *e, int id, double v) {
  if (!e) return kErrNull;
  switch (id) {
    case SLU_DPAR_EPS_DIAG: e->eps_diag = v < 0 ? kEpsDefault : v; return 0;
    case SLU_DPAR_EPS_NONZ: e->eps_nonz = v < 0 ? kEpsDefault : v; return 0;
    case SLU_DPAR_EPS_PIVABS: e->eps_pivabs = v < 0 ? 1e-8 : v; return 0;
    case SLU_DPAR_EPS_PIVREL:
      e->eps_pivrel = v < 0 ? 0.5 : v;
      if (v >= 0 && v > e->eps_pivcur) e->eps_pivcur = v;
      return 0;
    case SLU_DPAR_INI_RCOND: e->ini_rcond = v < 0 ? 0.01 : v; return 0;
    case SLU_DPAR_SPVTOL_UPDATE: e->spvtol_update = v < 0 ? 0.001 : v; return 0;
    case SLU_DPAR_SPVTOL_FTRAN: e->spvtol_ftran = v < 0 ? 0.2 : v; return 0;
    case SLU_DPAR_SPVTOL_BTRAN: e->spvtol_btran = v < 0 ? 0.1 : v; return 0;
    default: return kErrId;
  }
}

int slu_get_iparam(const SLU *e, int id, int *v) {
  if (!e) return kErrNull;
  int x;
  switch (id) {
    case SLU_IPAR_NUM_CANDITS: x = e->num_candits; break;
    case SLU_IPAR_MAX_UPDATES: x = e->max_updates; break;
    case SLU_IPAR_PRINT_LEVEL: x = e->print_level; break;
    case SLU_IPAR_UPDATE_TYPE: x = e->update_type; break;
    case SLU_IPAR_USE_PIVCOL: x = e->use_pivcol; break;
    case SLU_IPAR_MEM_EXP: x = e->mem_exp; break;
    case SLU_IPAR_MODE: x = e->mode; break;
    case SLU_IPAR_TIMING: x = e->timing; break;
    default: return kErrId;
  }
  if (v) *v = x;
  return 0;
}

int slu_get_dparam(const SLU *e, int id, double *v) {
  if (!e) return kErrNull;
  double x;
  switch (id) {
    case SLU_DPAR_EPS_DIAG: x = e->eps_diag; break;
    case SLU_DPAR_EPS_NONZ: x = e->eps_nonz; break;
    case SLU_DPAR_EPS_PIVABS: x = e->eps_pivabs; break;
    case SLU_DPAR_EPS_PIVREL: x = e->eps_pivrel; break;
    case SLU_DPAR_INI_RCOND: x = e->ini_rcond; break;
    case SLU_DPAR_SPVTOL_UPDATE: x = e->spvtol_update; break;
    case SLU_DPAR_SPVTOL_FTRAN: x = e->spvtol_ftran; break;
    case SLU_DPAR_SPVTOL_BTRAN: x = e->spvtol_btran; break;
    default: return kErrId;
  }
  if (v) *v = x;
  return 0;
}

int slu_get_istat(const SLU *e, int id, int *v) {
  if (!e) return kErrNull;
  int x;
  switch (id) {
    case SLU_STAT_CUR_ITER: x = e->cur_iter; break;
    case SLU_STAT_CUR_LP: x = e->cur_lp; break;
    case SLU_STAT_OK: x = e->ok; break;
    case SLU_STAT_STAB: x = e->stab; break;
    case SLU_STAT_TOT: x = e->tot; break;
    case SLU_STAT_LOOPS: x = e->loops; break;
    default: return kErrId;
  }
  if (v) *v = x;
  return 0;
}

int slu_set_istat(SLU *e, int id, int v) {
  if (!e) return kErrNull;
  switch (id) {
    case SLU_STAT_CUR_ITER: e->cur_iter = v; return 0;
    case SLU_STAT_CUR_LP: e->cur_lp = v; return 0;
    case SLU_STAT_PF_SIGN: e->pf_sign = v; return 0;
    default: return kErrId;
  }
}

int slu_set_dstat(SLU *e, int id, double v) {
  if (!e) return kErrNull;
  if (id != SLU_STAT_PF_PIVOT) return kErrId;
  e->pf_pivot = v;
  return 0;
}

void slu_set_log(SLU *e, slu_log_fn fn, void *user) {
  if (!e) return;
  e->log = fn;
  e->user = user;
}

int slu_status(const SLU *e) { return e ? e->status : SLU_NONE; }
int slu_rank(const SLU *e) { return e ? e->rank : 0; }
int slu_lnonz(const SLU *e) { return e ? e->lnonz : 0; }
int slu_unonz(const SLU *e) { return e ? e->unonz : 0; }
int slu_pnonz(const SLU *e) { return e ? e->pnonz : 0; }
int slu_num_updates(const SLU *e) {
  return e ? e->nupdates : 0;
}

int slu_get_deficiency(const SLU *e, int *ndef) {
  if (!e) return kErrNull;
  if (ndef) *ndef = static_cast<int>(e->defcol.size());
  return 0;
}

int slu_get_dependent(const SLU *e, int *col, int *row, int k) {
  if (!e) return kErrNull;
  if (col) *col = k < static_cast<int>(e->defcol.size()) ? e->defcol[k] : -1;
  if (row) *row = k < static_cast<int>(e->defrow.size()) ? e->defrow[k] : -1;
  return 0;
}

double slu_rcond(const SLU *e) { return e ? e->rcond_est : 1.0; }

}  // namespace pxi
