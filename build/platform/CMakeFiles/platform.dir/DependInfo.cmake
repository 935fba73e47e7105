
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/text-sdl/platform/gdi/font.cpp" "platform/CMakeFiles/platform.dir/gdi/font.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/gdi/font.cpp.o.d"
  "/work/wt/text-sdl/platform/gdi/objects_weak.cpp" "platform/CMakeFiles/platform.dir/gdi/objects_weak.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/gdi/objects_weak.cpp.o.d"
  "/work/wt/text-sdl/platform/gdi/text.cpp" "platform/CMakeFiles/platform.dir/gdi/text.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/gdi/text.cpp.o.d"
  "/work/wt/text-sdl/platform/kernel/codepage.cpp" "platform/CMakeFiles/platform.dir/kernel/codepage.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/kernel/codepage.cpp.o.d"
  "/work/wt/text-sdl/platform/kernel/handles.cpp" "platform/CMakeFiles/platform.dir/kernel/handles.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/kernel/handles.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
