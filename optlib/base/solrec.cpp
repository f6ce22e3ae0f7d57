// Result records of a model: creation, re-sizing and release of the LP/NLP
// solution (sol), the MIP solution (mipsol), the global solution (gopsol), the
// IIS and IUS records, host handles and the block-structure record.
#include <algorithm>
#include <cstring>

#include "alloc.h"
#include "model.h"

namespace {

int posd_total(const PXmodel *m) {
  int t = 0;
  for (int i = 0; i < m->n_posd && m->posd; ++i) t += m->posd[i].n_elems;
  return t;
}

// Cut pool counts (the pool record's first two ints: count and capacity).
void cut_counts(const PXmodel *m, int *count, int *cap) {
  *count = *cap = 0;
  if (m->cutpool) {
    const int *p = (const int *)m->cutpool;
    *count = p[0];
    *cap = p[1];
  }
}

template <typename T>
int zeroed(T **out) {
  char *b = nullptr;
  PXI_CALL(pxi_calloc_chars(&b, sizeof(T), __FILE__, __LINE__));
  *out = (T *)b;
  return 0;
}

void reset_sol(PXmodel *m) {
  sol_t *s = m->sol;
  s->model_status = PX_STATUS_UNKNOWN;
  s->basic_status = PX_STATUS_UNLOADED;
  s->ipm_status = PX_STATUS_UNLOADED;
  s->primal_status = PX_STATUS_UNLOADED;
  s->obj_bound = m->obj_sense * 1e30;
}

// Copies the first n entries of both halves of an old pair allocation of
// capacity old_cap into a new one of capacity new_cap.
void copy_pairs(double *dst, long new_cap, const double *src, long old_cap, long n) {
  if (!src || n <= 0) return;
  std::memcpy(dst, src, sizeof(double) * (size_t)n);
  std::memcpy(dst + new_cap, src + old_cap, sizeof(double) * (size_t)n);
}

int grow_rows(PXmodel *m, sol_t *s, int r) {
  int spare = 0, cc, ccap;
  cut_counts(m, &cc, &ccap);
  if (m->cutpool && ccap > 0) {
    int mm = std::min(ccap - cc, std::max(cc, 1000));
    spare = mm > 100 ? mm : 100;
  }
  if (r != s->size_rows) pxi_free(&s->row_work);
  if (s->cap_rows < r) {
    int cap = std::max(m->con_capacity, r + spare);
    PXI_CALL(pxi_realloc_ints(&s->con_basis, cap, __FILE__, __LINE__));
    double *slack = nullptr, *ipm = nullptr;
    PXI_CALL(pxi_calloc_doubles(&slack, 2L * cap, __FILE__, __LINE__));
    if (pxi_calloc_doubles(&ipm, 2L * cap, __FILE__, __LINE__) != 0) {
      pxi_free(&slack);
      return PXERR_OUT_OF_MEMORY;
    }
    long keep = std::min(s->size_rows, m->n_cons);
    copy_pairs(slack, cap, s->slack, s->cap_rows, keep);
    copy_pairs(ipm, cap, s->ipm_slack, s->cap_rows, keep);
    pxi_free(&s->slack);
    pxi_free(&s->ipm_slack);
    s->slack = slack;
    s->ipm_slack = ipm;
    s->dual = slack + cap;
    s->ipm_dual = ipm + cap;
    s->cap_rows = cap;
  }
  s->size_rows = m->n_cons;
  return 0;
}

int grow_vars(PXmodel *m, sol_t *s) {
  int n = m->n_vars;
  if (n != s->size_vars) {
    if (s->cap_vars < n) {
      int cap = std::max(m->var_capacity, n);
      PXI_CALL(pxi_realloc_ints(&s->var_basis, cap, __FILE__, __LINE__));
      double *rc = nullptr, *ipm = nullptr;
      PXI_CALL(pxi_calloc_doubles(&rc, 2L * cap, __FILE__, __LINE__));
      if (pxi_calloc_doubles(&ipm, 2L * cap, __FILE__, __LINE__) != 0) {
        pxi_free(&rc);
        return PXERR_OUT_OF_MEMORY;
      }
      long keep = std::min(s->size_vars, n);
      copy_pairs(rc, cap, s->redcost, s->cap_vars, keep);
      copy_pairs(ipm, cap, s->ipm_redcost, s->cap_vars, keep);
      pxi_free(&s->redcost);
      pxi_free(&s->ipm_redcost);
      s->redcost = rc;
      s->ipm_redcost = ipm;
      s->primal = rc + cap;
      s->ipm_primal = ipm + cap;
      if (m->n_cones > 0) {
        double *c = nullptr;
        PXI_CALL(pxi_calloc_doubles(&c, cap, __FILE__, __LINE__));
        if (s->cone_redcost) std::memcpy(c, s->cone_redcost, sizeof(double) * (size_t)keep);
        pxi_free(&s->cone_redcost);
        s->cone_redcost = c;
      }
      s->cap_vars = cap;
    }
    s->size_vars = n;
    s->primal_status = PX_STATUS_UNKNOWN;
  } else if (m->n_cones > 0 && !s->cone_redcost) {
    PXI_CALL(pxi_calloc_doubles(&s->cone_redcost, std::max(n, s->cap_vars), __FILE__, __LINE__));
  }
  return 0;
}

int sdp_arrays(PXmodel *m, int *n_sdp, double **p, double **d) {
  if (m->n_posd <= 0) return 0;
  *n_sdp = posd_total(m);
  (void)pxi_calloc_doubles(p, *n_sdp, __FILE__, __LINE__);
  (void)pxi_calloc_doubles(d, *n_sdp, __FILE__, __LINE__);
  return 0;
}

}  // namespace

int pxi_sol_row_count(const PXmodel *m) {
  int cc, cap;
  cut_counts(m, &cc, &cap);
  return m->n_cons + cc;
}

int pxi_realloc_sol(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->sol) return pxi_alloc_sol(m);
  sol_t *s = m->sol;
  int rc = grow_rows(m, s, pxi_sol_row_count(m));
  if (rc == 0) rc = grow_vars(m, s);
  if (rc != 0) {
    pxi_free_sol(&m->sol);
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}

int pxi_alloc_sol(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->sol) {
    PXI_CALL(zeroed(&m->sol));
    sol_t *s = m->sol;
    s->size_rows = s->size_vars = -1;
    int rc = grow_rows(m, s, pxi_sol_row_count(m));
    if (rc == 0) rc = grow_vars(m, s);
    s->size_rows = m->n_cons;
    s->size_vars = m->n_vars;
    if (rc != 0) {
      pxi_free_sol(&m->sol);
      return PXERR_OUT_OF_MEMORY;
    }
    (void)sdp_arrays(m, &s->n_sdp, &s->sdp_primal, &s->sdp_dual);
  } else {
    PXI_CALL(pxi_realloc_sol(m));
  }
  reset_sol(m);
  return 0;
}

int pxi_alloc_sol_rowpairs(PXmodel *m) {
  if (!m || !m->sol) return 0;
  m->sol->ipm_status = PX_STATUS_UNLOADED;
  return 0;  // the interior-point arrays are made with the record
}

void pxi_free_sol(sol_t **ps) {
  if (!ps || !*ps) return;
  sol_t *s = *ps;
  pxi_free(&s->var_basis);
  pxi_free(&s->con_basis);
  pxi_free(&s->slack);
  pxi_free(&s->redcost);
  pxi_free(&s->cone_redcost);
  pxi_free(&s->ipm_slack);
  pxi_free(&s->ipm_redcost);
  pxi_free(&s->row_work);
  pxi_free(&s->sdp_primal);
  pxi_free(&s->sdp_dual);
  pxi_free(ps);
}

int pxi_alloc_mipsol(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->mipsol) {
    PXI_CALL(zeroed(&m->mipsol));
    if (pxi_calloc_doubles(&m->mipsol->primal, m->n_vars, __FILE__, __LINE__) != 0) {
      pxi_free_mipsol(&m->mipsol);
      return PXERR_OUT_OF_MEMORY;
    }
    (void)sdp_arrays(m, &m->mipsol->n_sdp, &m->mipsol->sdp_primal, &m->mipsol->sdp_dual);
  } else {
    mipsol_t *s = m->mipsol;
    if (s->redcost) {
      pxi_free(&s->redcost);
      pxi_free(&s->dual);
      pxi_free(&s->con_basis);
      pxi_free(&s->var_basis);
    }
    if (pxi_realloc_doubles(&s->primal, m->n_vars, __FILE__, __LINE__) != 0) {
      pxi_free_mipsol(&m->mipsol);
      return PXERR_OUT_OF_MEMORY;
    }
  }
  mipsol_t *s = m->mipsol;
  s->MIPstatus = PX_STATUS_UNKNOWN;
  s->mip_bound = -m->obj_sense * 1e30;
  s->cutoff_value = 1e30;
  s->cutoff_factor = 1.0;
  s->cutoff_flag = 0;
  return 0;
}

int pxi_realloc_mipsol(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->mipsol) return pxi_alloc_mipsol(m);
  mipsol_t *s = m->mipsol;
  if (s->redcost) {
    pxi_free(&s->redcost);
    pxi_free(&s->dual);
    pxi_free(&s->con_basis);
    pxi_free(&s->var_basis);
  }
  if (pxi_realloc_doubles(&s->primal, m->n_vars, __FILE__, __LINE__) != 0) {
    pxi_free_mipsol(&m->mipsol);
    return PXERR_OUT_OF_MEMORY;
  }
  s->MIPstatus = PX_STATUS_UNKNOWN;
  return 0;
}

void pxi_free_mipsol(mipsol_t **ps) {
  if (!ps || !*ps) return;
  mipsol_t *s = *ps;
  pxi_free(&s->con_basis);
  pxi_free(&s->var_basis);
  pxi_free(&s->primal);
  pxi_free(&s->dual);
  pxi_free(&s->redcost);
  pxi_free(&s->sdp_primal);
  pxi_free(&s->sdp_dual);
  pxi_free(ps);
}

int pxi_alloc_gopsol(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->gopsol) {
    PXI_CALL(zeroed(&m->gopsol));
    if (pxi_calloc_doubles(&m->gopsol->primal, m->n_vars, __FILE__, __LINE__) != 0) {
      pxi_free_gopsol(&m->gopsol);
      return PXERR_OUT_OF_MEMORY;
    }
    (void)sdp_arrays(m, &m->gopsol->n_sdp, &m->gopsol->sdp_primal, &m->gopsol->sdp_dual);
  } else if (pxi_realloc_doubles(&m->gopsol->primal, m->n_vars, __FILE__, __LINE__) != 0) {
    pxi_free_gopsol(&m->gopsol);
    return PXERR_OUT_OF_MEMORY;
  }
  gopsol_t *g = m->gopsol;
  g->GOPstatus = PX_STATUS_UNKNOWN;
  g->bound_a = g->bound_b = g->bound_c = -1.0;
  g->gop_work = nullptr;
  g->gop_flag = 1;
  return 0;
}

int pxi_realloc_gopsol(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (!m->gopsol) return pxi_alloc_gopsol(m);
  if (pxi_realloc_doubles(&m->gopsol->primal, m->n_vars, __FILE__, __LINE__) != 0) {
    pxi_free_gopsol(&m->gopsol);
    return PXERR_OUT_OF_MEMORY;
  }
  return 0;
}

void pxi_free_gopsol(gopsol_t **ps) {
  if (!ps || !*ps) return;
  gopsol_t *g = *ps;
  pxi_free(&g->primal);
  pxi_free(&g->sdp_primal);
  pxi_free(&g->sdp_dual);
  pxi_free(&g->gop_list);
  pxi_free(ps);
}

int pxi_alloc_iis_info(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  (void)pxi_free_iis_info(&m->iis);
  PXI_CALL(zeroed(&m->iis));
  iis_info_t *r = m->iis;
  (void)pxi_calloc_ints(&r->iis_cols, m->n_vars, __FILE__, __LINE__);
  (void)pxi_calloc_ints(&r->iis_int_cols, m->n_vars, __FILE__, __LINE__);
  (void)pxi_calloc_ints(&r->iis_bnd_types, m->n_vars, __FILE__, __LINE__);
  (void)pxi_calloc_ints(&r->iis_rows, m->n_cons, __FILE__, __LINE__);
  if (m->n_sets > 0) (void)pxi_calloc_ints(&r->iis_sets, m->n_sets, __FILE__, __LINE__);
  return 0;
}

int pxi_free_iis_info(iis_info_t **p) {
  if (!p || !*p) return 0;
  iis_info_t *r = *p;
  pxi_free(&r->iis_rows);
  pxi_free(&r->iis_cols);
  pxi_free(&r->iis_bnd_types);
  pxi_free(&r->iis_int_cols);
  pxi_free(&r->iis_sets);
  pxi_free(&r->work);
  pxi_free(p);
  return 0;
}

int pxi_alloc_ius_info(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  (void)pxi_free_ius_info(&m->ius);
  PXI_CALL(zeroed(&m->ius));
  m->ius->ius_kind = 2;
  (void)pxi_calloc_ints(&m->ius->ius_cols, m->n_vars, __FILE__, __LINE__);
  return 0;
}

int pxi_free_ius_info(ius_info_t **p) {
  if (!p || !*p) return 0;
  pxi_free(&(*p)->ius_cols);
  pxi_free(&(*p)->work);
  pxi_free(p);
  return 0;
}

int pxi_alloc_host_handles(PXmodel *m) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->host_handles) pxi_free(&m->host_handles->owned);
  pxi_free(&m->host_handles);
  return zeroed(&m->host_handles);
}

int pxi_free_pointer(void **p) {
  pxi_free(p);
  return 0;
}

int pxi_alloc_blockstruct(block_struct **pbs, int n_vars, int n_cons) {
  if (!pbs) return PXERR_ILLEGAL_NULL_POINTER;
  (void)pxi_free_blockstruct(pbs);
  block_struct *bs = nullptr;
  PXI_CALL(zeroed(&bs));
  int rc = 0;
  rc |= pxi_calloc_ints(&bs->col_block, n_vars, __FILE__, __LINE__);
  rc |= pxi_calloc_ints(&bs->row_block, n_cons, __FILE__, __LINE__);
  rc |= pxi_calloc_ints(&bs->block_work, (long)n_vars + n_cons, __FILE__, __LINE__);
  rc |= pxi_calloc_ints(&bs->row_period, n_cons, __FILE__, __LINE__);
  rc |= pxi_calloc_ints(&bs->col_period, n_vars, __FILE__, __LINE__);
  rc |= pxi_calloc_chars(&bs->time_dir, 256, __FILE__, __LINE__);
  rc |= pxi_calloc_chars(&bs->time_file, 256, __FILE__, __LINE__);
  rc |= pxi_calloc_chars(&bs->time_title, 256, __FILE__, __LINE__);
  if (rc != 0) {
    (void)pxi_free_blockstruct(&bs);
    return PXERR_OUT_OF_MEMORY;
  }
  std::strcpy(bs->time_title, "NO_TITLE");
  bs->n_blocks = 0;
  bs->link_type = 1;
  *pbs = bs;
  return 0;
}

int pxi_free_blockstruct(block_struct **pbs) {
  if (!pbs || !*pbs) return 0;
  block_struct *bs = *pbs;
  for (int b = 0; b < bs->n_blocks; ++b) {
    if (bs->block_cols) pxi_free(&bs->block_cols[b]);
    if (bs->block_rows) pxi_free(&bs->block_rows[b]);
  }
  pxi_free(&bs->block_cols);
  pxi_free(&bs->block_rows);
  pxi_free(&bs->col_block);
  pxi_free(&bs->row_block);
  pxi_free(&bs->period_row_start);
  pxi_free(&bs->period_col_start);
  pxi_free(&bs->row_period);
  pxi_free(&bs->col_period);
  pxi_free(&bs->block_n_rows);
  pxi_free(&bs->block_n_cols);
  pxi_free(&bs->block_col_len);
  pxi_free(&bs->block_row_len);
  pxi_free(&bs->block_nnz);
  pxi_free(&bs->block_work);
  pxi_free(&bs->time_dir);
  pxi_free(&bs->time_file);
  pxi_free(&bs->time_title);
  pxi_free(pbs);
  return 0;
}
