# The voice library is loaded at run time (a machine without it plays on silently); its header is
# needed to build.
pkg_check_modules(ESPEAK REQUIRED espeak-ng)
schoolday_module(NAME engine_audio DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_core Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(engine_audio PRIVATE ${ESPEAK_INCLUDE_DIRS})
