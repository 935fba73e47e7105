# What `cmake --install` puts under its prefix: the program, and what a
# freedesktop desktop needs to list it in its menus (the desktop entry, the
# AppStream metainfo, the icon in the hicolor theme's sizes).
# Everything else the program needs is inside the executable (its resources)
# or in a Debian package (the font, see platform/CMakeLists.txt), so nothing
# installed refers back to the source or build tree.
include(GNUInstallDirs)

set(GRAVOLIN_APP_ID org.example.Gravolin)
# The sizes tools/make_cursors.py draws the icon in.
set(GRAVOLIN_ICON_SIZES 16 32 48 256)

install(TARGETS gravolin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES res/desktop/${GRAVOLIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/desktop/${GRAVOLIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${GRAVOLIN_ICON_SIZES})
  install(FILES res/desktop/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${GRAVOLIN_APP_ID}.png)
endforeach()
# Named as Debian wants a package's licence; just as plain anywhere else.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gravolin RENAME copyright)
