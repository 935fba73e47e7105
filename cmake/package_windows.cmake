# The Windows packages `cpack` makes in the build folder: the installer
# gravolin-setup-VERSION.exe (NSIS: into Program Files, a Start menu
# shortcut, an uninstaller registered with Windows) and a portable zip of
# the program and its licence. A 64-bit build's are named -x64 and -win64.
install(TARGETS gravolin RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Gravolin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Gravolin)
# The Start menu shortcut: Gravolin, for gravolin.exe in the install folder.
set(CPACK_PACKAGE_EXECUTABLES gravolin Gravolin)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME Gravolin)
set(CPACK_NSIS_DISPLAY_NAME Gravolin)
set(CPACK_NSIS_INSTALLED_ICON_NAME gravolin.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/gravolin.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/gravolin.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_CONTACT ${CPACK_PACKAGE_CONTACT})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The uninstaller removes the program's key under the vendor's; the vendor's
# key, left empty, goes too. Of the uninstall section's hooks, only the one
# for extra shortcuts runs after the program's key is gone.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "DeleteRegKey /ifempty SHCTX \\\"Software\\\\${CPACK_PACKAGE_VENDOR}\\\"")

# A 32-bit program installs into the 32-bit Program Files, a 64-bit one into
# the native one, each with the installer stub of its kind.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_GRAVOLIN_SETUP_SUFFIX -x64)
  set(CPACK_GRAVOLIN_ZIP_SUFFIX -win64)
else()
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
  set(CPACK_NSIS_DEFINES "Target x86-unicode")
  set(CPACK_GRAVOLIN_SETUP_SUFFIX "")
  set(CPACK_GRAVOLIN_ZIP_SUFFIX -win32)
endif()
# Each generator's file name, chosen when cpack runs it.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_names.cmake)
