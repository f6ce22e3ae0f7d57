// Fuzz target: the MPI instruction-file parser over arbitrary bytes, in the
// three number-table modes.
#include <cstddef>
#include <cstdint>

#include "io/io_int.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  for (int mode = 0; mode < 3; ++mode) {
    pxio::MpiModel mm;
    pxio::ReadError err;
    (void)pxio::mpi_read_text(mm, reinterpret_cast<const char *>(data), size, mode, err);
  }
  return 0;
}
