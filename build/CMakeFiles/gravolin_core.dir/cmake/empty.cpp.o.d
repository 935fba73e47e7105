CMakeFiles/gravolin_core.dir/cmake/empty.cpp.o: \
 /work/wt/text-sdl/cmake/empty.cpp /usr/include/stdc-predef.h
