file(REMOVE_RECURSE
  "CMakeFiles/platform_tests.dir/platform/text_draw.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/text_draw.cpp.o.d"
  "CMakeFiles/platform_tests.dir/platform/text_metrics.cpp.o"
  "CMakeFiles/platform_tests.dir/platform/text_metrics.cpp.o.d"
  "CMakeFiles/platform_tests.dir/support/test_main.cpp.o"
  "CMakeFiles/platform_tests.dir/support/test_main.cpp.o.d"
  "platform_tests"
  "platform_tests.pdb"
  "platform_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
