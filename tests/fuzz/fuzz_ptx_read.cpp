// Fuzz target: the PTX text reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "io/io_int.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  pxio::ReadOptions opt;
  opt.print_level = 0;
  pxio::FileModel fm;
  pxio::ReadError err;
  (void)pxio::ptx_read(fm, 1, reinterpret_cast<const char *>(data), static_cast<long>(size), opt,
                       err);
  return 0;
}
