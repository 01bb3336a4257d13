# The browser front-end (the web preset only). module_parts/ holds the web's own versions of the
# files other modules name DESKTOP; they compile into those modules.
if(NOT SCHOOLDAY_WEB)
  return()
endif()
target_sources(engine_render PRIVATE ${CMAKE_CURRENT_LIST_DIR}/module_parts/font_lookup_web.cpp)
target_sources(engine_net PRIVATE ${CMAKE_CURRENT_LIST_DIR}/module_parts/web_requests_web.cpp)
target_sources(engine_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/module_parts/system_opener_web.cpp)
target_sources(engine_audio PRIVATE ${CMAKE_CURRENT_LIST_DIR}/module_parts/voice_library_web.cpp)
schoolday_module(NAME engine_web DIR ${CMAKE_CURRENT_LIST_DIR} DEPS engine_sdl engine_prefs)
# The page's script side: IndexedDB under the data folder, loaded before main() runs; the
# functions the backend calls.
target_link_options(engine_web INTERFACE -lidbfs.js "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/storage.js"
                    "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/library.js")
