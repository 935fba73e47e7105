file(REMOVE_RECURSE
  "CMakeFiles/gravolin_core.dir/cmake/empty.cpp.o"
  "CMakeFiles/gravolin_core.dir/cmake/empty.cpp.o.d"
  "libgravolin_core.a"
  "libgravolin_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/gravolin_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
