# `cpack -G DEB` in the build folder makes gravolin_VERSION_ARCH.deb from the
# install rules. Its library dependencies are read off the executable by
# dpkg-shlibdeps (from dpkg-dev); the faces are data files fontconfig finds,
# so their packages are named here: Wine's Tahoma for dialogs, Liberation Sans
# for what it lacks. The Windows build's installer and zip are set up in
# package_windows.cmake.
set(CPACK_PACKAGE_NAME gravolin)
set(CPACK_PACKAGE_VENDOR "The Gravolin developers")
set(CPACK_PACKAGE_CONTACT "The Gravolin developers <team@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small raster paint program")
set(CPACK_PACKAGE_DESCRIPTION
  "Start a blank image of any size and colour or open a BMP file, draw with a
pencil, lines, rectangles, ellipses and circles, outlined with a styled pen
and filled with a solid, hatched or pattern brush, read pixel colours and
positions, and save the image as BMP in ten bit depths and compressions.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/package_windows.cmake)
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation2")

include(CPack)
