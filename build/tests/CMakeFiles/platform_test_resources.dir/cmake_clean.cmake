file(REMOVE_RECURSE
  "CMakeFiles/platform_test_resources.dir/test_res.cpp.o"
  "CMakeFiles/platform_test_resources.dir/test_res.cpp.o.d"
  "libplatform_test_resources.a"
  "libplatform_test_resources.pdb"
  "test.res"
  "test_res.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_test_resources.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
