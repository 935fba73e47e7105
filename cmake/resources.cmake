# Resource script handling for both builds.
#
# Linux: the .rc is compiled by the MinGW windres into a standard binary .res,
# which is turned into a C++ array and linked into the executable; the platform
# layer finds it through the symbols PlatformResourceData / PlatformResourceSize.
# windres runs the host's C preprocessor, so only binutils-mingw-w64-i686 and
# cpp are needed: the scripts include no Windows headers (res/rcdefs.h holds
# the style values they use).

find_program(GRAVOLIN_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres)

# Files an .rc pulls in (cursors, icons, manifest, included scripts): list them
# so edits rebuild.
function(gravolin_rc_files rc out)
  get_filename_component(dir ${rc} DIRECTORY)
  file(GLOB deps ${dir}/*.cur ${dir}/*.ico ${dir}/*.manifest ${dir}/*.h ${dir}/*.rc)
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

function(gravolin_rc_dependencies rc)
  get_filename_component(abs ${rc} ABSOLUTE)
  gravolin_rc_files(${abs} deps)
  set_source_files_properties(${abs} PROPERTIES OBJECT_DEPENDS "${deps}")
endfunction()

# gravolin_embed_resources(<target> <rc file>): a static library holding the
# compiled resources of <rc file> for the platform layer to read.
function(gravolin_embed_resources target rc)
  if(NOT GRAVOLIN_WINDRES)
    message(FATAL_ERROR "windres not found: install binutils-mingw-w64-i686")
  endif()
  get_filename_component(name ${rc} NAME_WE)
  get_filename_component(dir ${rc} DIRECTORY)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}_res.cpp)
  gravolin_rc_files(${rc} deps)
  add_custom_command(OUTPUT ${res}
    COMMAND ${GRAVOLIN_WINDRES}
            --preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
            --preprocessor-arg=-E
            -I ${dir}
            -O res -i ${rc} -o ${res}
    DEPENDS ${rc} ${deps}
    WORKING_DIRECTORY ${dir}
    COMMENT "Compiling resources ${name}.rc")
  add_custom_command(OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -DIN=${res} -DOUT=${cpp} -P ${PROJECT_SOURCE_DIR}/cmake/bin2cpp.cmake
    DEPENDS ${res} ${PROJECT_SOURCE_DIR}/cmake/bin2cpp.cmake)
  # An object library: its array is linked in whole, although the layer refers
  # to it only through weak symbols, which never pull members out of an archive.
  add_library(${target} OBJECT ${cpp})
endfunction()
