tests/CMakeFiles/platform_test_resources.dir/test_res.cpp.o: \
 /work/wt/text-sdl/build/tests/test_res.cpp /usr/include/stdc-predef.h
