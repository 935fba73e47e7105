// Test entry: the layer's own main calls WinMain, which tests do not have, so
// the tests bring their own main and leave the layer's out of the link.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
