# The web build's dependencies (the web preset): Emscripten's own libraries (WebGL 2, OpenAL, the
# browser's file systems) and the libraries scripts/web-deps.sh builds from Debian's source
# packages into SCHOOLDAY_WEB_DEPS. The targets carry the names the desktop's finders give them, so
# the modules link the same names in both builds.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "SCHOOLDAY_WEB needs Emscripten's toolchain: configure with the web preset")
endif()
set(SCHOOLDAY_WEB_DEPS "" CACHE PATH "Folder of the web build's libraries (scripts/web-deps.sh --prefix)")
if(NOT EXISTS "${SCHOOLDAY_WEB_DEPS}/.complete")
  message(FATAL_ERROR "SCHOOLDAY_WEB_DEPS='${SCHOOLDAY_WEB_DEPS}' holds no finished build of the web libraries: "
                      "run scripts/web-deps.sh and pass -DSCHOOLDAY_WEB_DEPS=$(scripts/web-deps.sh --prefix)")
endif()
if(SCHOOLDAY_TESTS OR SCHOOLDAY_BENCH)
  message(FATAL_ERROR "the web build has no test or benchmark programs: set SCHOOLDAY_TESTS and SCHOOLDAY_BENCH OFF")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${SCHOOLDAY_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${SCHOOLDAY_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${SCHOOLDAY_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Worker threads (sound synthesis, speech, picture decoding) are browser workers on shared memory:
# every object is compiled for it, and the page must be cross-origin isolated (scripts/web.sh).
add_compile_options(-pthread)
add_link_options(-pthread)

# Headers this Emscripten's C++ library lacks. clang 14 warns on every coroutine that the shim's
# std::experimental types go in LLVM 15, and on the $0 of Emscripten's EM_ASM: neither is ours to fix.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/backend/web/include)
# (After -Wpedantic, which turns the second on again.)
target_compile_options(schoolday_flags INTERFACE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)

# Ours, not the one in Emscripten's own folders, which asks for its downloaded port.
set(SDL2_DIR ${SCHOOLDAY_WEB_DEPS}/lib/cmake/SDL2 CACHE PATH "" FORCE)

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)

add_library(glm_headers INTERFACE)
target_include_directories(glm_headers SYSTEM INTERFACE ${SCHOOLDAY_WEB_DEPS}/include)
add_library(glm::glm ALIAS glm_headers)

add_library(stb_web STATIC IMPORTED)
set_target_properties(stb_web PROPERTIES IMPORTED_LOCATION ${SCHOOLDAY_WEB_DEPS}/lib/libstb.a
                                         INTERFACE_INCLUDE_DIRECTORIES ${SCHOOLDAY_WEB_DEPS}/include/stb)
add_library(PkgConfig::STB ALIAS stb_web)

set(RECAST_INCLUDE_DIR ${SCHOOLDAY_WEB_DEPS}/include/recastnavigation)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${SCHOOLDAY_WEB_DEPS}/lib/libDetourCrowd.a
                      ${SCHOOLDAY_WEB_DEPS}/lib/libDetour.a ${SCHOOLDAY_WEB_DEPS}/lib/libRecast.a)
