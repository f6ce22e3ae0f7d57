// Map from a parameter identifier to the block field that holds its value.
#ifndef PX_BASE_PARAM_FIELDS_H
#define PX_BASE_PARAM_FIELDS_H

#include <cstddef>

enum pxi_param_rep { PXI_REP_INT = 4, PXI_REP_DOUBLE = 8 };

struct pxi_param_field {
  int id;
  int block;      // pxi_block_kind
  size_t offset;  // byte offset in the block
  int rep;        // how the field is stored
};

const pxi_param_field *pxi_param_field_find(int id);
int pxi_param_field_count();
const pxi_param_field *pxi_param_field_at(int pos);

#endif
