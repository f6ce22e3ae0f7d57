// Fuzz target: the MPS reader in all four types over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "io/io_int.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  pxio::ReadOptions opt;
  opt.print_level = 0;
  for (int type = 0; type < 4; ++type) {
    pxio::FileModel fm;
    pxio::ReadError err;
    (void)pxio::mps_read_text(fm, reinterpret_cast<const char *>(data), size, type, type & 1,
                              type >> 1, opt, err);
  }
  return 0;
}
