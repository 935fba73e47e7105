// libFuzzer target: RLE decoding of any stream, and encode-decode round trips.
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::RunRleInput(data, size)) __builtin_trap();
  return 0;
}
