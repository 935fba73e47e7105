# Refuses a quoted include with a folder in it anywhere in the modules or in
# internal/. Each module's include path already holds only include/ and
# internal/, so a bare name finds the including file's own folder or a shared
# header; only a path ("../user/name.h", "gdi/name.h") could reach into
# another module. A header both need belongs in internal/.
#   cmake -DROOT=<platform folder> -DMODULES=gdi,user,... -P check_includes.cmake
string(REPLACE "," ";" MODULES "${MODULES}")
set(offenders "")
foreach(folder ${MODULES} internal)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    # System headers may have folders (<sys/stat.h>), but never climb out of one.
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]*/|<[^>]*\\.\\./)")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${ROOT} ${file})
      string(STRIP "${line}" line)
      string(APPEND offenders "  ${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "A platform module may include only its own headers (by bare name), "
    "internal/ and include/; move what is shared into internal/:\n${offenders}")
endif()
