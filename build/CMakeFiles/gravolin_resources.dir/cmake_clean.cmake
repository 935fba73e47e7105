file(REMOVE_RECURSE
  "CMakeFiles/gravolin_resources.dir/cmake/empty.cpp.o"
  "CMakeFiles/gravolin_resources.dir/cmake/empty.cpp.o.d"
  "libgravolin_resources.a"
  "libgravolin_resources.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/gravolin_resources.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
