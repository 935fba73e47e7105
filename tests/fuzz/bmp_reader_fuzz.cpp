// libFuzzer target: any bytes through the BMP reader.
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::RunBmpReaderInput(data, size)) __builtin_trap();
  return 0;
}
