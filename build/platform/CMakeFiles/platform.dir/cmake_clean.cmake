file(REMOVE_RECURSE
  "CMakeFiles/platform.dir/gdi/font.cpp.o"
  "CMakeFiles/platform.dir/gdi/font.cpp.o.d"
  "CMakeFiles/platform.dir/gdi/objects_weak.cpp.o"
  "CMakeFiles/platform.dir/gdi/objects_weak.cpp.o.d"
  "CMakeFiles/platform.dir/gdi/text.cpp.o"
  "CMakeFiles/platform.dir/gdi/text.cpp.o.d"
  "CMakeFiles/platform.dir/kernel/codepage.cpp.o"
  "CMakeFiles/platform.dir/kernel/codepage.cpp.o.d"
  "CMakeFiles/platform.dir/kernel/handles.cpp.o"
  "CMakeFiles/platform.dir/kernel/handles.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
