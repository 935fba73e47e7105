# CMake generated Testfile for 
# Source directory: /work/wt/text-sdl
# Build directory: /work/wt/text-sdl/build
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform")
subdirs("tests")
