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

set(SCHOOLDAY_PACKAGE_MAINTAINER "School Day developers <developers@schoolday.invalid>"
    CACHE STRING "Who the Debian package and its changelog name as maintainer")

# The manual page and the changelog are installed gzipped, without a time stamp, as Debian wants.
# The changelog's entry and date go with the metainfo's <release>: change them together.
find_program(SCHOOLDAY_GZIP gzip REQUIRED)
configure_file(${pkg_dir}/schoolday.6.in ${pkg_out}/gz/schoolday.6 @ONLY)
configure_file(${pkg_dir}/changelog.in ${pkg_out}/gz/changelog @ONLY)
set(gz_files)
foreach(name schoolday.6 changelog)
  add_custom_command(OUTPUT ${pkg_out}/${name}.gz
                     COMMAND ${SCHOOLDAY_GZIP} -9nc ${pkg_out}/gz/${name} > ${pkg_out}/${name}.gz
                     DEPENDS ${pkg_out}/gz/${name} VERBATIM)
  list(APPEND gz_files ${pkg_out}/${name}.gz)
endforeach()
add_custom_target(schoolday_docs ALL DEPENDS ${gz_files})

# Debian keeps games in /usr/games; GNUInstallDirs has no such directory. Not every PATH has a
# games directory (~/.local/games is on none), so the desktop entry starts the program by its full
# path, which is known only once the prefix is: the entry is written at install time.
install(TARGETS schoolday RUNTIME DESTINATION games)
install(CODE "
  set(SCHOOLDAY_EXEC \"\${CMAKE_INSTALL_PREFIX}/games/schoolday\")
  configure_file(\"${pkg_dir}/${SCHOOLDAY_APP_ID}.desktop.in\" \"${pkg_out}/installed/${SCHOOLDAY_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
       FILES \"${pkg_out}/installed/${SCHOOLDAY_APP_ID}.desktop\")")
install(FILES ${pkg_out}/schoolday.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The version has no Debian revision, so the package is native: its changelog is changelog.gz, not
# changelog.Debian.gz. The copyright file states the project's own terms (no licence is granted;
# the metainfo says LicenseRef-proprietary).
install(FILES ${pkg_out}/changelog.gz ${pkg_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/schoolday)
install(FILES ${pkg_dir}/schoolday.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SCHOOLDAY_APP_ID}.svg)
install(FILES ${pkg_out}/${SCHOOLDAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Fonts and the voice data come from the system (see the package's dependencies); the game reads
# no other files at run time.

set(CPACK_PACKAGE_NAME schoolday)
set(CPACK_PACKAGE_VENDOR "School Day developers")
set(CPACK_PACKAGE_CONTACT ${SCHOOLDAY_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gentle 3D game for young children about a day at school")
# Debian wants the extended description's lines within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
School Day lets a young child walk a character around a bright, friendly
school and play through twenty short levels: classes, the canteen, the
library, outdoor games and the classroom games of arithmetic, matching,
words, memory cards, balloons, colouring and a combination lock. Pictures
and a spoken voice go with every button, so children who cannot read yet
can play on their own. Links that leave the game sit behind a parental gate.")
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
