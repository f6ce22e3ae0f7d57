// Block and time structure of a model: loading by row and column blocks or by
// period starts, and the query.
#include <cstring>
#include <vector>

#include "alloc.h"
#include "model.h"
#include "param_services.h"

namespace {

int load_steps(PXmodel *m, int nb, const int *rb, const int *cb, int link) {
  PXI_CALL(pxi_alloc_blockstruct(&m->block_struct_rec, m->n_vars, m->n_cons));
  block_struct *bs = m->block_struct_rec;
  bs->n_blocks = nb;
  bs->link_type = link;
  for (int j = 0; j < m->n_vars; ++j) {
    if (cb[j] < 0 || cb[j] >= nb) return PXERR_INDEX_OUT_OF_RANGE;
    bs->col_block[j] = cb[j];
  }
  for (int i = 0; i < m->n_cons; ++i) {
    if (rb[i] < 0 || rb[i] >= nb) return PXERR_INDEX_OUT_OF_RANGE;
    bs->row_block[i] = rb[i];
  }
  PXI_CALL(pxi_calloc_ints(&bs->block_n_cols, nb, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ints(&bs->block_n_rows, nb, __FILE__, __LINE__));
  if (m->n_vars > 0) std::memcpy(bs->col_period, bs->col_block, sizeof(int) * (size_t)m->n_vars);
  if (m->n_cons > 0) std::memcpy(bs->row_period, bs->row_block, sizeof(int) * (size_t)m->n_cons);
  for (int j = 0; j < m->n_vars; ++j) ++bs->block_n_cols[bs->col_block[j]];
  for (int i = 0; i < m->n_cons; ++i) ++bs->block_n_rows[bs->row_block[i]];
  PXI_CALL(pxi_calloc_ptrs((void ***)&bs->block_cols, nb, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ptrs((void ***)&bs->block_rows, nb, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ints(&bs->block_col_len, nb, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ints(&bs->block_row_len, nb, __FILE__, __LINE__));
  PXI_CALL(pxi_calloc_ints(&bs->block_nnz, nb, __FILE__, __LINE__));
  for (int j = 0; j < m->n_vars; ++j) {
    int len = m->col_len ? m->col_len[j] : (m->col_beg ? m->col_beg[j + 1] - m->col_beg[j] : 0);
    bs->block_nnz[bs->col_block[j]] += len;
  }
  for (int b = 0; b < nb; ++b) {
    if (bs->block_n_cols[b] > 0)
      PXI_CALL(pxi_malloc_ints(&bs->block_cols[b], bs->block_n_cols[b], __FILE__, __LINE__));
    if (bs->block_n_rows[b] > 0)
      PXI_CALL(pxi_malloc_ints(&bs->block_rows[b], bs->block_n_rows[b], __FILE__, __LINE__));
  }
  for (int i = 0; i < m->n_cons; ++i) {
    int b = bs->row_block[i];
    bs->block_rows[b][bs->block_row_len[b]++] = i;
  }
  for (int j = 0; j < m->n_vars; ++j) {
    int b = bs->col_block[j];
    bs->block_cols[b][bs->block_col_len[b]++] = j;
  }
  return 0;
}

}  // namespace

int PXloadBlockStructure(pPXmodel m, int nb, int *rb, int *cb, int link) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  int rc = 0;
  if (!rb || !cb) rc = PXERR_ILLEGAL_NULL_POINTER;
  else if (nb <= 0 || link < 0 || link > 6) rc = PXERR_ERROR_IN_INPUT;
  if (rc == 0) rc = pxi_free_blockstruct(&m->block_struct_rec);
  if (rc == 0) rc = load_steps(m, nb, rb, cb, link);
  if (rc != 0) {
    PXlogmod(m, 1, "\nFailed to load block stage structure (error: %d)...", rc);
    (void)pxi_free_blockstruct(&m->block_struct_rec);
    return rc;
  }
  PXlogmod(m, 1, "\nLoaded block stage structure...");
  return 0;
}

int PXloadTemporalBlockStructure(pPXmodel m, int np, int *rstart, int *cstart, int link) {
  if (!m || !rstart || !cstart) return PXERR_ILLEGAL_NULL_POINTER;
  if (np < 0) return PXERR_ERROR_IN_INPUT;
  std::vector<int> work((size_t)m->n_cons + (size_t)m->n_vars, -1);
  for (int j = 0; j < np; ++j) {
    for (int k = rstart[j]; k < rstart[j + 1] && k < m->n_cons; ++k)
      if (k >= 0) work[(size_t)k] = j;
    for (int k = cstart[j]; k < cstart[j + 1] && k < m->n_vars; ++k)
      if (k >= 0) work[(size_t)m->n_cons + (size_t)k] = j;
  }
  PXI_CALL(PXloadBlockStructure(m, np, work.data(), work.data() + m->n_cons, link));
  block_struct *bs = m->block_struct_rec;
  int rc = pxi_malloc_ints(&bs->period_row_start, (long)np + 1, __FILE__, __LINE__);
  if (rc == 0) rc = pxi_malloc_ints(&bs->period_col_start, (long)np + 1, __FILE__, __LINE__);
  if (rc != 0) {
    (void)pxi_free_blockstruct(&m->block_struct_rec);
    return rc;
  }
  std::memcpy(bs->period_row_start, rstart, sizeof(int) * (size_t)(np + 1));
  std::memcpy(bs->period_col_start, cstart, sizeof(int) * (size_t)(np + 1));
  return 0;
}

int PXgetBlockStructure(pPXmodel m, int *nb, int *rb, int *cb, int *link) {
  if (!m) return PXERR_ILLEGAL_NULL_POINTER;
  if (m->model_state == PX_STATUS_UNLOADED || m->data_lock < 0 || !m->block_struct_rec)
    return PXERR_INFO_NOT_AVAILABLE;
  const block_struct *bs = m->block_struct_rec;
  if (nb) *nb = bs->n_blocks;
  if (rb && m->n_cons > 0) std::memcpy(rb, bs->row_block, sizeof(int) * (size_t)m->n_cons);
  if (cb && m->n_vars > 0) std::memcpy(cb, bs->col_block, sizeof(int) * (size_t)m->n_vars);
  if (link) *link = bs->link_type;
  return 0;
}
