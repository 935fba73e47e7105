
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/text-sdl/tests/platform/text_draw.cpp" "tests/CMakeFiles/platform_tests.dir/platform/text_draw.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/text_draw.cpp.o.d"
  "/work/wt/text-sdl/tests/platform/text_metrics.cpp" "tests/CMakeFiles/platform_tests.dir/platform/text_metrics.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/platform/text_metrics.cpp.o.d"
  "/work/wt/text-sdl/tests/support/test_main.cpp" "tests/CMakeFiles/platform_tests.dir/support/test_main.cpp.o" "gcc" "tests/CMakeFiles/platform_tests.dir/support/test_main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/text-sdl/build/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/text-sdl/build/tests/CMakeFiles/platform_test_resources.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
