# CMake generated Testfile for 
# Source directory: /work/wt/text-sdl/tests
# Build directory: /work/wt/text-sdl/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/text-sdl/build/tests/platform_tests[1]_include.cmake")
