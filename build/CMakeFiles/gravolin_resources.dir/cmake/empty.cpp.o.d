CMakeFiles/gravolin_resources.dir/cmake/empty.cpp.o: \
 /work/wt/text-sdl/cmake/empty.cpp /usr/include/stdc-predef.h
