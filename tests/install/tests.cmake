# Installing: the files a desktop needs, validated, and the Debian package, unpacked and run.
add_test(NAME install.installed_files
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installed_files.sh ${PROJECT_BINARY_DIR} ${SCHOOLDAY_APP_ID}
                 ${PROJECT_VERSION})
set_tests_properties(install.installed_files PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
# Packaging a sanitizer build makes a package nobody would ship, and stripping it is slow.
if(NOT SCHOOLDAY_SANITIZE)
  add_test(NAME install.debian_package
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/debian_package.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(install.debian_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90 RUN_SERIAL ON)
endif()
