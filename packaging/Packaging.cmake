# Installing School Day the way a desktop expects, and the Debian package CPack builds from it.
include(GNUInstallDirs)

set(SCHOOLDAY_APP_ID com.schoolday.game)  # the platform's application identifier
set(pkg_dir ${PROJECT_SOURCE_DIR}/packaging)
set(pkg_out ${PROJECT_BINARY_DIR}/packaging)

# Icons are drawn at build time in the sizes the hicolor theme has.
add_executable(schoolday_make_icon ${pkg_dir}/make_icon.cpp)
target_link_libraries(schoolday_make_icon PRIVATE PkgConfig::STB schoolday_flags)
set(icon_sizes 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  set(png ${pkg_out}/icons/${size}/${SCHOOLDAY_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg_out}/icons/${size}
                     COMMAND schoolday_make_icon ${size} ${png}
                     DEPENDS schoolday_make_icon VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(schoolday_icons ALL DEPENDS ${icon_files})

configure_file(${pkg_dir}/${SCHOOLDAY_APP_ID}.metainfo.xml.in ${pkg_out}/${SCHOOLDAY_APP_ID}.metainfo.xml @ONLY)

install(TARGETS schoolday RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${pkg_dir}/${SCHOOLDAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg_dir}/schoolday.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SCHOOLDAY_APP_ID}.svg)
install(FILES ${pkg_out}/${SCHOOLDAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Fonts and the voice data come from the system (see the package's dependencies); the game reads
# no other files at run time.

set(CPACK_PACKAGE_NAME schoolday)
set(CPACK_PACKAGE_VENDOR "School Day developers")
set(CPACK_PACKAGE_CONTACT "School Day developers <schoolday@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gentle 3D game for young children about a day at school")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the linked libraries. SDL opens the OpenGL ES (or, failing that, desktop GL)
# driver at run time, and the voice library is opened at run time too, so those are named here.
# Text needs the fonts; emoji pictures and the spoken voice go quietly missing without theirs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgles2 | libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, libespeak-ng1, espeak-ng-data")
set(CPACK_GENERATOR DEB)
include(CPack)
