// Test entry: the layer's own main calls WinMain, which tests do not have, so
// the tests bring their own main and leave the layer's out of the link.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Tests drive windows through the in-memory screen unless told otherwise.
  setenv("PLATFORM_BACKEND", "headless", 0);
  setenv("PILLOW_PYTHON", TEST_DEFAULT_PILLOW_PYTHON, 0);
  setenv("TEST_TOOLS_DIR", TEST_DEFAULT_TOOLS_DIR, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
