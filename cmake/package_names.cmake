# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE): the
# installer and the zip are named for what they are.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "gravolin-setup-${CPACK_PACKAGE_VERSION}${CPACK_GRAVOLIN_SETUP_SUFFIX}")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "gravolin-${CPACK_PACKAGE_VERSION}${CPACK_GRAVOLIN_ZIP_SUFFIX}")
endif()
