#!/bin/sh
# Builds the reader fuzz targets for libFuzzer (Debian clang, libclang-rt-14-dev)
# into the given folder, e.g.:  tests/fuzz/build_libfuzzer.sh /tmp/fuzz
#   /tmp/fuzz/fuzz_mps_read -max_total_time=600 tests/fuzz/corpus/mps
set -e
out=${1:-build-fuzz}
src=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
io="$src/optlib/io"
for t in mps_read lp_read ptx_read mpi_read; do
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$src/optlib" -I"$src/include" \
    "$src/tests/fuzz/fuzz_$t.cpp" "$io/hashtabl.cpp" "$io/mpsread.cpp" "$io/mpswrite.cpp" \
    "$io/textread.cpp" "$io/ptxwrite.cpp" "$io/mpiread.cpp" "$io/mpinames.cpp" "$io/textutil.cpp" "$io/pxstream.cpp" -lz \
    -o "$out/fuzz_$t"
done
